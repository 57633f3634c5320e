// sesit_radky.cpp — rows inserted, deleted and copied, and blocks of cells copied: cells, merged areas,
// defined names, page breaks and formula references move with them. A row inserted, or copied from a
// pattern row, is made straight as the text it is kept as.
#include "platform/sheet/sesit.h"

#include "platform/sheet/sesit_private.h"

namespace dozizi::sheet {

const TSesit::TData::TVzorRadku& TSesit::TData::VzorRadku(long cislo, pugi::xml_node p, TVzorRadku& docasny) {
  const bool vzor = RadkyVzoru.count(cislo) != 0;
  if (vzor)
    if (auto it = TextyVzoru.find(cislo); it != TextyVzoru.end() && it->second.Uzel == p.internal_object()) return it->second;
  TVzorRadku& v = vzor ? TextyVzoru[cislo] : docasny;
  v = TVzorRadku();
  v.Uzel = p.internal_object();
  long predchozi = 0;
  for (pugi::xml_node c : p.children()) {
    if (c.type() != pugi::node_element || std::strcmp(c.name(), "c") != 0) return v;
    long cr = 0;
    long cs = 0;
    bunkaNaAdresu(c, cr, cs);
    if (cs <= predchozi || cr != cislo) return v;
    if (predchozi == 0) v.Sloupec1 = cs;
    predchozi = cs;
  }
  v.Sloupec2 = predchozi;
  if (predchozi == 0) {
    v.Pouzitelny = true;
    return v;
  }
  std::string t;
  TZapisDoTextu w(t);
  p.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  const std::size_t e = konecZnacky(t, 0);
  if (e == std::string::npos || t.size() < e + 6 || t.compare(t.size() - 6, 6, "</row>") != 0) return v;
  v.Bunky = t.substr(e, t.size() - 6 - e);
  // Every cell's address, the row number in it.
  char cisloText[24];
  const std::string_view cisloRadku(cisloText, static_cast<std::size_t>(std::to_chars(cisloText, cisloText + sizeof cisloText, cislo).ptr - cisloText));
  const std::string_view b = v.Bunky;
  for (std::size_t i = 0; i < b.size();) {
    if (b[i] != '<' || i + 2 >= b.size() || b[i + 1] != 'c') return v;
    const std::size_t te = konecZnacky(b, i);
    if (te == std::string_view::npos) return v;
    bool adresa = false;
    long sloupec = 0;
    if (!atributyZnacky(b.substr(i + 2, te - i - 2), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
          if (jmeno != "r" || adresa) return;
          std::size_t k = 0;
          while (k < hodnota.size() && hodnota[k] >= 'A' && hodnota[k] <= 'Z') sloupec = sloupec * 26 + (hodnota[k++] - 'A' + 1);
          if (hodnota.substr(k) != cisloRadku || k < 1 || k > 3) return;
          adresa = true;
          v.Cisla.emplace_back(static_cast<std::size_t>(hodnota.data() - b.data()) + k, cisloRadku.size());
        }))
      return v;
    if (!adresa || (b[i + 2] != ' ' && b[i + 2] != '>' && b[i + 2] != '/')) return v;
    const std::size_t od = i;
    if (b[te - 2] == '/') {
      i = te;
    } else {
      const std::size_t k = b.find("</c>", te);
      if (k == std::string_view::npos) return v;
      i = k + 4;
    }
    v.Polohy.push_back({sloupec, od, te, i});
  }
  v.Pouzitelny = true;
  return v;
}

void TSesit::TData::ZnackaRadku(pugi::xml_node r, std::string& out, long cislo) {
  out += "<row";
  bool cisloRadku = cislo != 0;
  for (pugi::xml_attribute a : r.attributes()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    if (cisloRadku && std::strcmp(a.name(), "r") == 0) {
      cisloRadku = false;   // the first "r", as the tree renumbers it
      char text[24];
      out.append(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, cislo).ptr - text));
    } else {
      pripojEscapovane(out, a.value(), true);
    }
    out += '"';
  }
}

void TSesit::TData::RadekJakoText(long cislo, pugi::xml_node r, const TVzorRadku& vzor, std::string_view znacka) {
  // A row made just before and not yet written into is filled after the rows made with it (a report
  // copies the pattern rows of a line, then fills them): its index is kept.
  if (IndexNovehoRadku && IndexText != nullptr && IndexRadek != cislo) ZapamatujIndex(IndexRadek, *IndexText, IndexBunek);
  std::string text;
  // Room for the start tag, the numbers and the first cells a report writes into the row.
  text.reserve(vzor.Bunky.size() + vzor.Cisla.size() * 8 + 320);
  if (!znacka.empty()) {
    text += znacka;
  } else if (r) {
    ZnackaRadku(r, text);
  } else {
    text += "<row r=\"";
    char cisloText[24];
    text.append(cisloText, static_cast<std::size_t>(std::to_chars(cisloText, cisloText + sizeof cisloText, cislo).ptr - cisloText));
    text += '"';
  }
  std::size_t zacatekBunek = 0;
  if (vzor.Sloupec2 == 0) {
    text += "/>";
  } else {
    text += '>';
    zacatekBunek = text.size();
    char cisloText[24];
    const std::size_t delka = static_cast<std::size_t>(std::to_chars(cisloText, cisloText + sizeof cisloText, cislo).ptr - cisloText);
    const TVzorRadku::TKopie& kopie = vzor.KopiePro(delka);
    text += kopie.Bunky;
    for (const std::size_t kde : kopie.Cisla) std::memcpy(text.data() + zacatekBunek + kde, cisloText, delka);
    text += "</row>";
  }
  ZapomenNalezene();
  ZapomenVzor(cislo);
  if (r) {
    Pouziti.erase(r.internal_object());
    Data().remove_child(r);
    Radky.erase(cislo);
  }
  VratBlokS(cislo);
  ZapomenIndex();
  PridanoDoOdlozenych += text.size();
  std::string& ulozeny = Odlozene[cislo];
  ulozeny = std::move(text);
  NecoOdlozeno = true;
  // The new row's index, from where its cells lie in the pattern: each address up to a cell's end has
  // the new number in place of the pattern's.
  if (vzor.Sloupec2 != 0 && vzor.Polohy.size() == vzor.Cisla.size()) {
    IndexBunek.clear();
    for (const TVzorRadku::TBunka& b : vzor.Kopie.Polohy)
      IndexBunek.push_back({b.Sloupec, b.Od + zacatekBunek, b.ZnackaPo + zacatekBunek, b.Po + zacatekBunek});
    IndexKonec = ulozeny.size() - 6;
    IndexRadek = cislo;
    IndexText = &ulozeny;
    IndexNovehoRadku = true;
  }
}

bool TSesit::TData::KopirujRadekJakoText(const TOblast& zdroj, long dr, long ds) {
  if (zdroj.Radek1 != zdroj.Radek2 || dr == 0 || ds != 0 || zdroj.Sloupec1 > zdroj.Sloupec2) return false;
  const long p = zdroj.Radek1;
  const long cil = p + dr;
  if (RadkyVzorcu.count(p) != 0 || RadkyVzorcu.count(cil) != 0) return false;
  ZajistiRadky();
  const auto pIt = Radky.find(p);
  const auto cilIt = Radky.find(cil);
  if (pIt == Radky.end()) return false;
  // The destination is a row of the tree or a row that is nowhere yet (not set aside, in memory or in
  // the scratch file).
  if (cilIt == Radky.end() && BlokS(cil) != Bloky.end()) return false;
  // A destination kept as text keeps its start tag (without its ">"), when all its cells go.
  std::string znacka;
  if (cilIt == Radky.end()) {
    if (const auto t = Odlozene.find(cil); t != Odlozene.end()) {
      std::string& text = t->second;
      if (text.size() > 6 && text.compare(0, 5, "<row ") == 0 && konecZnacky(text, 0) == text.size() &&
          text.compare(text.size() - 2, 2, "/>") == 0) {
        znacka = text.substr(0, text.size() - 2);   // an empty row
      } else {
        if (!IndexujText(cil, text)) return false;
        for (const TBunkaIndexu& b : IndexBunek)
          if (b.Sloupec < zdroj.Sloupec1 || b.Sloupec > zdroj.Sloupec2) return false;
        znacka = text.substr(0, konecZnacky(text, 0) - 1);
      }
    }
  }
  TVzorRadku docasny;
  const TVzorRadku& vzor = VzorRadku(p, pIt->second, docasny);
  if (!vzor.Pouzitelny || (vzor.Sloupec2 != 0 && (vzor.Sloupec1 < zdroj.Sloupec1 || vzor.Sloupec2 > zdroj.Sloupec2))) return false;
  const pugi::xml_node cilUzel = cilIt != Radky.end() ? cilIt->second : pugi::xml_node();
  // Every child of the destination is a cell the copy replaces.
  for (pugi::xml_node c : cilUzel.children()) {
    if (c.type() != pugi::node_element || std::strcmp(c.name(), "c") != 0) return false;
    long cr = 0;
    long cs = 0;
    bunkaNaAdresu(c, cr, cs);
    if (cs < zdroj.Sloupec1 || cs > zdroj.Sloupec2) return false;
  }
  RadekJakoText(cil, cilUzel, vzor, znacka);
  ++OdlozenoOdSetreseni;   // counted as a row set aside, for making the tree afresh
  OdlozNaDisk();
  return true;
}

bool TSesit::TData::KopirujCelyRadekJakoText(long zdroj, pugi::xml_node zdrojUzel, long cil) {
  if (!zdrojUzel || RadkyVzorcu.count(zdroj) != 0 || RadkyVzorcu.count(cil) != 0) return false;
  ZajistiRadky();
  const auto cilIt = Radky.find(cil);
  if (cilIt == Radky.end() && BlokS(cil) != Bloky.end()) return false;
  TVzorRadku docasny;
  const TVzorRadku& vzor = VzorRadku(zdroj, zdrojUzel, docasny);
  if (!vzor.Pouzitelny) return false;
  std::string znacka;
  ZnackaRadku(zdrojUzel, znacka, cil);
  RadekJakoText(cil, cilIt != Radky.end() ? cilIt->second : pugi::xml_node(), vzor, znacka);
  ++OdlozenoOdSetreseni;   // counted as a row set aside, for making the tree afresh
  OdlozNaDisk();
  return true;
}

void TSesit::VlozRadek(long radek) {
  TData& d = *F;
  d.ZlomyPlatne = false;
  d.ZapomenNalezene();
  d.Data();
  d.ZajistiRadky();
  // The pattern rows kept as text from the new row on are renumbered: they are made again when used.
  d.TextyVzoru.erase(d.TextyVzoru.lower_bound(radek), d.TextyVzoru.end());
  std::vector<std::pair<std::string, std::string>> formatNad;
  std::vector<std::pair<long, std::string>> stylyNad;
  bool nadVTextu = false;
  char cislo[24];
  const std::size_t delkaCisla = static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, radek).ptr - cislo);
  bool jakoPosledni = false;   // made as the row inserted last, with the new number
  if (d.MaOdlozene()) {
    // A row inserted below the row inserted last, which is still as it was made, takes the format
    // that row was made with: what a read of its text would give.
    const std::string* nad = d.PosledniVlozeny.Platny ? d.RadekVTextu(radek - 1) : nullptr;
    if (nad != nullptr && *nad == d.PosledniVlozeny.Text) {
      jakoPosledni = d.PosledniVlozeny.DelkaCisla == delkaCisla;
      if (!jakoPosledni) {
        formatNad = d.PosledniVlozeny.Format;
        stylyNad = d.PosledniVlozeny.Styly;
      }
      nadVTextu = true;
    } else {
      nadVTextu = d.FormatZTextu(radek - 1, formatNad, stylyNad);
    }
    if (!nadVTextu) {
      formatNad.clear();
      stylyNad.clear();
      d.Vrat(radek - 1);
    }
    d.PosunOdlozene(radek, 1);
  }
  const auto nadIt = d.Radky.find(radek - 1);
  const pugi::xml_node nad = nadIt != d.Radky.end() ? nadIt->second : pugi::xml_node();
  const auto prvniNiz = d.Radky.lower_bound(radek);
  for (auto it = prvniNiz; it != d.Radky.end(); ++it) d.PrecislujRadek(it->second, it->first + 1);
  TData::PosunRadky(d.Radky, radek, 1);
  TData::PosunRadky(d.RadkyVzorcu, radek, 1);
  TData::PosunRadky(d.RadkyVzoru, radek, 1);
  // The new row takes the format of the row above it, as the spreadsheet programs insert. It is made as
  // the text the tree would write it as (the values of a row of the tree escaped as it escapes them):
  // a report fills it next, in its text.
  if (!nadVTextu && nad) {
    for (const char* a : {"s", "customFormat", "ht", "customHeight"})
      if (pugi::xml_attribute x = nad.attribute(a)) {
        std::string hodnota;
        pripojEscapovane(hodnota, x.value(), true);
        formatNad.emplace_back(a, std::move(hodnota));
      }
    for (pugi::xml_node c : nad.children()) {
      const pugi::xml_attribute styl = c.attribute("s");
      if (!styl || mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      std::string hodnota;
      pripojEscapovane(hodnota, styl.value(), true);
      stylyNad.emplace_back(cs, std::move(hodnota));
    }
  }
  std::string text;
  // Where the new row's cells lie in its text, for the index a report's writes into the row go through;
  // kept only for cells in the order of their columns with plain addresses, as the index reads a text.
  std::vector<TData::TBunkaIndexu> bunky;
  bool pravidelne = radek <= 9999999;
  if (jakoPosledni) {
    TData::TVlozenyRadek& posledni = d.PosledniVlozeny;
    for (const std::size_t kde : posledni.Cisla) std::memcpy(posledni.Text.data() + kde, cislo, delkaCisla);
    text = posledni.Text;
    pravidelne = posledni.Pravidelny;
    bunky = posledni.Bunky;
  } else {
    std::vector<std::size_t> cisla;   // where the number stands
    text.reserve(64 + 24 * stylyNad.size());
    text += "<row r=\"";
    cisla.push_back(text.size());
    text.append(cislo, delkaCisla);
    text += '"';
    for (const auto& [a, hodnota] : formatNad) {
      text += ' ';
      text += a;
      text += "=\"";
      text += hodnota;
      text += '"';
    }
    if (stylyNad.empty()) {
      text += "/>";
    } else {
      text += '>';
      bunky.reserve(stylyNad.size());
      cisla.reserve(stylyNad.size() + 1);
      for (const auto& [cs, styl] : stylyNad) {
        const std::size_t od = text.size();
        text += "<c r=\"";
        text += TAdresa(radek, cs).c_str();
        cisla.push_back(text.size() - delkaCisla);
        text += "\" s=\"";
        text += styl;
        text += "\"/>";
        if (cs < 1 || cs > 16384 || (!bunky.empty() && cs <= bunky.back().Sloupec)) pravidelne = false;
        if (pravidelne) bunky.push_back({cs, od, text.size(), text.size()});
      }
      text += "</row>";
    }
    // Its text reads back as the format it was made with where its cells are in the order of their
    // columns, with plain addresses, and no value holds an escape.
    d.PosledniVlozeny.Platny = stylyNad.empty() || pravidelne;
    for (const auto& [a, hodnota] : formatNad)
      if (hodnota.find('&') != std::string::npos) d.PosledniVlozeny.Platny = false;
    for (const auto& [cs, styl] : stylyNad)
      if (styl.find('&') != std::string::npos) d.PosledniVlozeny.Platny = false;
    if (d.PosledniVlozeny.Platny) {
      d.PosledniVlozeny.Text = text;
      d.PosledniVlozeny.Format = std::move(formatNad);
      d.PosledniVlozeny.Styly = std::move(stylyNad);
      d.PosledniVlozeny.DelkaCisla = delkaCisla;
      d.PosledniVlozeny.Cisla = std::move(cisla);
      d.PosledniVlozeny.Pravidelny = pravidelne;
      d.PosledniVlozeny.Bunky = bunky;
    }
  }
  d.VratBlokS(radek);
  d.ZapomenIndex();
  d.PridanoDoOdlozenych += text.size();
  d.Odlozene[radek] = std::move(text);
  d.NecoOdlozeno = true;
  ++d.OdlozenoOdSetreseni;   // counted as a row set aside, for making the tree afresh
  for (auto& [m, o] : d.Slouceni()) {
    if (o.Radek2 < radek) continue;
    if (o.Radek1 >= radek) ++o.Radek1;
    ++o.Radek2;
    d.NastavSlouceni(m, o);
  }
  d.ProZlomy([&](pugi::xml_node b) {
    if (pugi::xml_attribute id = b.attribute("id"); id.as_int() + 1 >= radek) id.set_value(id.as_int() + 1);
  });
  d.PrepisVzorce(PrepisVlozeni(radek, 1), radek);
  d.ZapomenNalezene();
  d.OdlozNaDisk();
  if (pravidelne && !bunky.empty())
    if (auto it = d.Odlozene.find(radek); it != d.Odlozene.end()) d.ZapamatujIndex(radek, it->second, std::move(bunky));
}

void TSesit::SmazRadky(long prvni, long posledni) {
  if (posledni < prvni) return;
  TData& d = *F;
  const long n = posledni - prvni + 1;
  d.ZlomyPlatne = false;
  d.ZapomenNalezene();
  d.TextyVzoru.erase(d.TextyVzoru.lower_bound(prvni), d.TextyVzoru.end());
  pugi::xml_node data = d.Data();
  d.ZajistiRadky();
  if (d.MaOdlozene()) {
    d.SmazBloky(prvni, posledni);
    d.ZapomenIndex();
    d.Odlozene.erase(d.Odlozene.lower_bound(prvni), d.Odlozene.upper_bound(posledni));
    d.PosunOdlozene(posledni + 1, -n);
  }
  const auto od = d.Radky.lower_bound(prvni);
  const auto po = d.Radky.upper_bound(posledni);
  for (auto it = od; it != po; ++it) data.remove_child(it->second);
  d.Radky.erase(od, po);
  for (auto it = d.Radky.upper_bound(posledni); it != d.Radky.end(); ++it) d.PrecislujRadek(it->second, it->first - n);
  TData::PosunRadky(d.Radky, posledni + 1, -n);
  d.RadkyVzorcu.erase(d.RadkyVzorcu.lower_bound(prvni), d.RadkyVzorcu.upper_bound(posledni));
  TData::PosunRadky(d.RadkyVzorcu, posledni + 1, -n);
  d.RadkyVzoru.erase(d.RadkyVzoru.lower_bound(prvni), d.RadkyVzoru.upper_bound(posledni));
  TData::PosunRadky(d.RadkyVzoru, posledni + 1, -n);
  pugi::xml_node mc = dite(d.Koren(), "mergeCells");
  for (auto& [m, o] : d.Slouceni()) {
    const long r1 = o.Radek1 > posledni ? o.Radek1 - n : (o.Radek1 >= prvni ? prvni : o.Radek1);
    const long r2 = o.Radek2 > posledni ? o.Radek2 - n : (o.Radek2 >= prvni ? prvni - 1 : o.Radek2);
    if (r2 < r1 || (r1 == r2 && o.Sloupec1 == o.Sloupec2)) {
      mc.remove_child(m);
      continue;
    }
    o.Radek1 = r1;
    o.Radek2 = r2;
    d.NastavSlouceni(m, o);
  }
  d.SlouceniPlatne = false;
  if (mc) {
    d.PocetDeti(mc, "count");
    if (!mc.first_child()) d.Koren().remove_child(mc);
  }
  pugi::xml_node rb = dite(d.Koren(), "rowBreaks");
  for (pugi::xml_node b : d.Zlomy()) {
    const long nad = b.attribute("id").as_int() + 1;   // the row the break stands above
    if (nad > prvni && nad <= posledni)
      rb.remove_child(b);
    else if (nad > posledni)
      b.attribute("id").set_value(nad - n - 1);
  }
  d.PrepocitejZlomy();
  d.PrepisVzorce(PrepisSmazani(prvni, posledni));
  d.ZapomenNalezene();
}

void TSesit::KopirujRadky(long prvni, long posledni, long cil) {
  if (posledni < prvni) return;
  TData& d = *F;
  d.ZapomenNalezene();
  d.TextyVzoru.erase(d.TextyVzoru.lower_bound(cil), d.TextyVzoru.upper_bound(cil + (posledni - prvni)));
  d.ZdrojKopie(prvni, posledni);
  // The source rows as they were before the copy: where the destination covers some of them, a copy
  // of them; else the rows themselves, which the copy leaves as they are.
  const bool prekryv = cil <= posledni && cil + (posledni - prvni) >= prvni;
  pugi::xml_document kopie;
  std::vector<pugi::xml_node> zdroje;
  for (long r = prvni; r <= posledni; ++r) {
    pugi::xml_node uzel = d.NajdiZdroj(r);
    zdroje.push_back(uzel && prekryv ? kopie.append_copy(uzel) : uzel);
  }
  const TPrepisOdkazu posun = PrepisPosunu(cil - prvni, 0);
  for (long k = 0; k <= posledni - prvni; ++k) {
    const long zdroj = prvni + k;
    const long kam = cil + k;
    const pugi::xml_node puvodni = zdroje[static_cast<std::size_t>(k)];
    // A row copied clear of its source is made straight as the text it is set aside as.
    if (!prekryv && d.KopirujCelyRadekJakoText(zdroj, puvodni, kam)) continue;
    pugi::xml_node stary = d.NajdiRadek(kam, true);
    if (!puvodni) {
      while (pugi::xml_node c = stary.first_child()) stary.remove_child(c);
      continue;
    }
    pugi::xml_node vlozeny = d.Data().insert_copy_before(puvodni, stary);
    d.Pouziti.erase(stary.internal_object());
    d.Data().remove_child(stary);
    d.Pouzit(vlozeny);
    d.ZapomenNalezene();
    d.Radky[kam] = vlozeny;
    d.PrecislujRadek(vlozeny, kam);
    if (d.RadkyVzorcu.count(zdroj) == 0) continue;   // a row without formulas has none to move
    for (pugi::xml_node c : vlozeny.children())
      if (pugi::xml_node f = dite(c, "f")) {
        f.text().set(PrepisOdkazy(f.text().get(), d.JmenoListu, true, posun).c_str());
        d.RadkyVzorcu.insert(kam);
      }
  }
  // Merged areas wholly inside the source rows are merged at the destination too.
  std::vector<TOblast> nove;
  for (const auto& [m, o] : d.Slouceni()) {
    if (o.Radek1 < prvni || o.Radek2 > posledni) continue;
    TOblast nova = o;
    nova.Radek1 += cil - prvni;
    nova.Radek2 += cil - prvni;
    nove.push_back(nova);
  }
  for (const TOblast& o : nove) SlucBunky(o);
}

void TSesit::KopirujOblast(const TOblast& zdroj, long cilRadek, long cilSloupec) {
  TData& d = *F;
  d.Uklid();
  d.ZapomenNalezene();
  d.ZdrojKopie(zdroj.Radek1, zdroj.Radek2);
  const long dr = cilRadek - zdroj.Radek1;
  const long ds = cilSloupec - zdroj.Sloupec1;
  if (d.KopirujRadekJakoText(zdroj, dr, ds)) return;
  const TPrepisOdkazu posun = PrepisPosunu(dr, ds);
  auto vBloku = [&](pugi::xml_node c, long s1, long s2, long& sloupec) {
    long r = 0;
    bunkaNaAdresu(c, r, sloupec);
    return mistni(c.name()) == "c" && sloupec >= s1 && sloupec <= s2;
  };
  // The source rows, and where the destination covers one of them, a copy of their cells as they were
  // before the destination changes. Rows stay where they are in the tree while the cells are copied.
  const bool prekryv = std::labs(dr) <= zdroj.Radek2 - zdroj.Radek1;
  pugi::xml_document kopie;
  std::vector<std::pair<long, pugi::xml_node>> radky;
  for (long r = zdroj.Radek1; r <= zdroj.Radek2; ++r) {
    pugi::xml_node puvodni = d.NajdiRadek(r, false);
    if (!prekryv) {
      radky.emplace_back(r, puvodni);
      continue;
    }
    pugi::xml_node radek = kopie.append_child("row");
    if (puvodni)
      for (pugi::xml_node c : puvodni.children()) {
        long sloupec = 0;
        if (vBloku(c, zdroj.Sloupec1, zdroj.Sloupec2, sloupec)) radek.append_copy(c);
      }
    radky.emplace_back(r, radek);
  }
  for (const auto& [r, radek] : radky) {
    const bool sVzorci = d.RadkyVzorcu.count(r) != 0;   // a row without formulas has none to move
    pugi::xml_node cil = d.NajdiRadek(r + dr, true);
    std::vector<pugi::xml_node> pryc;
    for (pugi::xml_node c : cil.children()) {
      long sloupec = 0;
      if (vBloku(c, zdroj.Sloupec1 + ds, zdroj.Sloupec2 + ds, sloupec)) pryc.push_back(c);
    }
    for (pugi::xml_node c : pryc) cil.remove_child(c);
    // Cells keep the order of their columns: each copy goes before the first cell right of it.
    pugi::xml_node dalsi = cil.first_child();
    for (pugi::xml_node c : radek.children()) {
      long sloupec = 0;
      if (!vBloku(c, zdroj.Sloupec1, zdroj.Sloupec2, sloupec)) continue;
      const long novy = sloupec + ds;
      long ds2 = 0;
      while (dalsi) {
        long r2 = 0;
        bunkaNaAdresu(dalsi, r2, ds2);
        if (mistni(dalsi.name()) == "c" && ds2 > novy) break;
        dalsi = dalsi.next_sibling();
      }
      pugi::xml_node vlozena = dalsi ? cil.insert_copy_before(c, dalsi) : cil.append_copy(c);
      vlozena.attribute("r").set_value(TAdresa(r + dr, novy).c_str());
      if (!sVzorci) continue;
      if (pugi::xml_node f = dite(vlozena, "f")) {
        f.text().set(PrepisOdkazy(f.text().get(), d.JmenoListu, true, posun).c_str());
        d.RadkyVzorcu.insert(r + dr);
      }
    }
  }
}

}  // namespace dozizi::sheet
