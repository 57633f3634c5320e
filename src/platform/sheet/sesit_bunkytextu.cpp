// sesit_bunkytextu.cpp — the cell writers (texts, numbers, formulas) and the cells of rows kept as text:
// a cell written into such a row goes into its text as the tree would write it, found through an index
// of where the row's cells lie; the format and the styles a new row takes from the row above it, and
// the style a cell's decimals are read from, come from that text too.
#include "platform/sheet/sesit.h"

#include "platform/sheet/sesit_private.h"

namespace dozizi::sheet {

namespace {

// A number as a cell keeps it: at most 15 significant digits, as a spreadsheet keeps a number typed
// into a cell, so that a sum of decimals holds 103.98 and not the tail of its last binary digits
// (103.97999999999999).
void pripojCisloBunky(std::string& out, double x) {
  char buf[64];
  // A whole number of at most 15 digits is its digits in that form: written as such, without the
  // general conversion.
  if (std::fabs(x) < 1e15 && x == std::trunc(x) && !(x == 0 && std::signbit(x))) {
    out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x)).ptr);
    return;
  }
  auto [konec, chyba] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  if (chyba != std::errc()) out += '0';
  else out.append(buf, konec);
}
std::string cisloBunkyText(double x) {
  std::string s;
  pripojCisloBunky(s, x);
  return s;
}

// The forms of a set-aside row's text.
enum class TTvarRadku {
  Jiny,      // not of the form the layer writes: the row must come back into the tree
  Prazdny,   // one closed tag ("<row .../>"), without cells
  Bunky,     // a start tag, cells and the end tag
};

// Walks the cells of a set-aside row's text, as a tree row's cells are walked, in a text of the form the
// layer writes: only cells "c", in the order of their columns, each with its plain address. For each
// cell `kazda`(column, where it starts, where its start tag ends, where it ends) is called; it returns
// false to stop the walk. `konec` is then where the cells end (the row's end tag), or for an empty row
// where its closing "/>" stands. The rest of the text is not looked at once the walk is stopped.
template <class TKazda>
TTvarRadku projdiBunkyTextu(std::string_view t, std::size_t& konec, TKazda kazda) {
  if (t.size() < 6 || t.compare(0, 4, "<row") != 0 || (t[4] != ' ' && t[4] != '>' && t[4] != '/')) return TTvarRadku::Jiny;
  const std::size_t e = konecZnacky(t, 0);
  if (e == std::string_view::npos) return TTvarRadku::Jiny;
  if (t[e - 2] == '/') {
    if (e != t.size()) return TTvarRadku::Jiny;
    konec = e - 2;
    return TTvarRadku::Prazdny;
  }
  if (t.size() < e + 6 || t.compare(t.size() - 6, 6, "</row>") != 0) return TTvarRadku::Jiny;
  const std::size_t konecBunek = t.size() - 6;
  konec = konecBunek;
  std::size_t i = e;
  long predchozi = 0;
  while (i < konecBunek) {
    if (t[i] != '<' || i + 2 >= t.size() || t[i + 1] != 'c' || (t[i + 2] != ' ' && t[i + 2] != '>' && t[i + 2] != '/'))
      return TTvarRadku::Jiny;
    const std::size_t te = konecZnacky(t, i);
    if (te == std::string_view::npos || te > konecBunek) return TTvarRadku::Jiny;
    std::size_t ce = te;
    if (t[te - 2] != '/') {
      const std::size_t k = t.find("</c>", te);
      if (k == std::string_view::npos || k + 4 > konecBunek) return TTvarRadku::Jiny;
      ce = k + 4;
    }
    long sl = 0;
    bool adresa = false;
    if (!atributyZnacky(t.substr(i + 2, te - i - 2), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
          if (jmeno != "r" || adresa) return;
          adresa = true;
          std::size_t k = 0;
          while (k < hodnota.size() && k < 4 && hodnota[k] >= 'A' && hodnota[k] <= 'Z') sl = sl * 26 + (hodnota[k++] - 'A' + 1);
          std::size_t cislic = 0;
          while (k < hodnota.size() && hodnota[k] >= '0' && hodnota[k] <= '9') ++k, ++cislic;
          if (k != hodnota.size() || cislic == 0 || cislic > 7 || sl == 0 || hodnota.size() - cislic > 3) sl = 0;
        }))
      return TTvarRadku::Jiny;
    if (!adresa || sl <= predchozi) return TTvarRadku::Jiny;
    if (!kazda(sl, i, te, ce)) return TTvarRadku::Bunky;
    predchozi = sl;
    i = ce;
  }
  return i == konecBunek ? TTvarRadku::Bunky : TTvarRadku::Jiny;
}

// Finds column `sloupec` in a set-aside row's text as a tree row's cells are found; false when the
// text is not of the form the layer writes, and the row must come back into the tree instead.
bool najdiBunkuVTextu(std::string_view t, long sloupec, TBunkaVTextu& b) {
  std::size_t konec = 0;
  bool uBunky = false;
  const TTvarRadku tvar = projdiBunkyTextu(t, konec, [&](long sl, std::size_t od, std::size_t znackaPo, std::size_t po) {
    if (sl < sloupec) return true;
    b = {};
    b.Od = od;
    b.Po = sl == sloupec ? po : od;
    b.ZnackaPo = znackaPo;
    b.Nalezena = sl == sloupec;
    uBunky = true;
    return false;
  });
  if (tvar == TTvarRadku::Jiny) return false;
  if (!uBunky) {
    b = {};
    b.Od = b.Po = konec;
    b.PrazdnyRadek = tvar == TTvarRadku::Prazdny;
  }
  return true;
}

}  // namespace

bool TSesit::TData::IndexujText(long radek, std::string& text) {
  ZapomenIndex();
  if (auto it = IndexyVlozenych.find(radek); it != IndexyVlozenych.end()) {
    const bool stejny = it->second.Text == text;
    if (stejny) IndexBunek = std::move(it->second.Bunky);
    IndexyVlozenych.erase(it);
    if (stejny) {
      IndexKonec = text.size() - 6;
      IndexRadek = radek;
      IndexText = &text;
      return true;
    }
  }
  IndexBunek.clear();
  std::size_t konec = 0;
  const TTvarRadku tvar = projdiBunkyTextu(text, konec, [&](long sl, std::size_t od, std::size_t znackaPo, std::size_t po) {
    IndexBunek.push_back({sl, od, znackaPo, po});
    return true;
  });
  if (tvar != TTvarRadku::Bunky) return false;   // an empty row is read the long way
  IndexKonec = konec;
  IndexRadek = radek;
  IndexText = &text;
  return true;
}

bool TSesit::TData::BunkaVTextu(long radek, std::string& text, long sloupec, TBunkaVTextu& b, std::size_t& poradi) {
  if ((IndexRadek != radek || IndexText != &text) && !IndexujText(radek, text)) {
    poradi = SIZE_MAX;
    return najdiBunkuVTextu(text, sloupec, b);
  }
  const auto it = std::lower_bound(IndexBunek.begin(), IndexBunek.end(), sloupec,
                                   [](const TBunkaIndexu& x, long s) { return x.Sloupec < s; });
  poradi = static_cast<std::size_t>(it - IndexBunek.begin());
  b = {};
  if (it == IndexBunek.end()) {
    b.Od = b.Po = IndexKonec;
    return true;
  }
  b.Od = it->Od;
  b.ZnackaPo = it->ZnackaPo;
  b.Nalezena = it->Sloupec == sloupec;
  b.Po = b.Nalezena ? it->Po : it->Od;
  return true;
}

std::string* TSesit::TData::RadekVTextu(long radek, bool zalozit) {
  // The row indexed last is such a row while the index stands: the index goes whenever a set-aside
  // row leaves, moves or comes back into the tree, and is made only for a row that takes a write.
  if (IndexText != nullptr && IndexRadek == radek) return IndexText;
  if (Odlozene.empty() || RadkyVzorcu.count(radek) != 0) return nullptr;
  ZajistiRadky();
  if (Radky.count(radek) != 0) return nullptr;
  auto it = Odlozene.lower_bound(radek);
  if (it != Odlozene.end() && it->first == radek) return &it->second;
  if (!zalozit || BlokS(radek) != Bloky.end()) return nullptr;
  std::string text = "<row r=\"";
  char cislo[24];
  text.append(cislo, static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, radek).ptr - cislo));
  text += "\"/>";
  PridanoDoOdlozenych += text.size();
  return &Odlozene.emplace_hint(it, radek, std::move(text))->second;
}

bool TSesit::TData::ZapisDoTextu(long radek, long sloupec, std::string_view zbytek, std::size_t delkaTypu) {
  std::string* t = RadekVTextu(radek, true);
  if (t == nullptr) return false;
  TBunkaVTextu b;
  std::size_t poradi = 0;
  if (!BunkaVTextu(radek, *t, sloupec, b, poradi)) return false;
  // The start of the new cell up to its type: the old cell's start tag without its type, or a new
  // cell's name and address.
  std::size_t zacatek = 0;
  std::string& bunka = NovaBunka;
  bunka.clear();   // its buffer is kept
  if (b.Nalezena) {
    bool maTyp = false;
    std::size_t konecAtributu = 2;   // from the start of the cell
    if (!atributyZnacky(std::string_view(*t).substr(b.Od + 2, b.ZnackaPo - b.Od - 2),
                        [&](std::string_view cely, std::string_view jmeno, std::string_view) {
                          if (jmeno == "t") maTyp = true;
                          konecAtributu = static_cast<std::size_t>(cely.data() + cely.size() - (t->data() + b.Od));
                        }))
      return false;
    if (maTyp) {
      bunka += "<c";
      atributyZnacky(std::string_view(*t).substr(b.Od + 2, b.ZnackaPo - b.Od - 2),
                     [&](std::string_view cely, std::string_view jmeno, std::string_view) {
                       if (jmeno != "t") bunka += cely;
                     });
    } else {
      zacatek = konecAtributu;
    }
  } else {
    bunka += "<c r=\"";
    bunka += TAdresa(radek, sloupec).c_str();
    bunka += '"';
  }
  const std::size_t delka = zacatek + bunka.size() + zbytek.size();   // the new cell's
  const std::size_t znacka = zacatek + bunka.size() + delkaTypu + 1;  // its start tag, to its ">"
  const std::size_t predtim = t->size();
  if (b.PrazdnyRadek) {
    t->resize(b.Od);   // the "/>" closing the empty row goes
    *t += '>';
    *t += bunka;
    *t += zbytek;
    *t += "</row>";
  } else if (zacatek > 0) {
    t->replace(b.Od + zacatek, b.Po - b.Od - zacatek, zbytek);
  } else {
    bunka += zbytek;
    t->replace(b.Od, b.Po - b.Od, bunka);
  }
  if (t->size() > predtim) PridanoDoOdlozenych += t->size() - predtim;
  IndexNovehoRadku = false;
  if (b.PrazdnyRadek || poradi == SIZE_MAX || IndexText != t) {
    ZapomenIndex();
    return true;
  }
  // The index follows the cell written and moves what lies after it.
  const std::ptrdiff_t posun = static_cast<std::ptrdiff_t>(delka) - static_cast<std::ptrdiff_t>(b.Po - b.Od);
  const TBunkaIndexu nova{sloupec, b.Od, b.Od + znacka, b.Od + delka};
  if (b.Nalezena)
    IndexBunek[poradi] = nova;
  else
    IndexBunek.insert(IndexBunek.begin() + static_cast<std::ptrdiff_t>(poradi), nova);
  for (std::size_t k = poradi + 1; k < IndexBunek.size(); ++k) {
    IndexBunek[k].Od = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexBunek[k].Od) + posun);
    IndexBunek[k].ZnackaPo = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexBunek[k].ZnackaPo) + posun);
    IndexBunek[k].Po = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexBunek[k].Po) + posun);
  }
  IndexKonec = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexKonec) + posun);
  return true;
}

bool TSesit::TData::FormatZTextu(long radek, std::vector<std::pair<std::string, std::string>>& atributy,
                                  std::vector<std::pair<long, std::string>>& styly) {
  std::string* t = RadekVTextu(radek);
  if (t == nullptr) return false;
  const std::string_view text = *t;
  // The cells' styles, as the cells are walked everywhere else; a row just filled (the row above a
  // report's new row) has its cells in the index, and only their start tags are read.
  bool ok = true;
  const auto stylBunky = [&](long sl, std::size_t od, std::size_t znackaPo) {
    bool maS = false;
    atributyZnacky(text.substr(od + 2, znackaPo - od - 2), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
      if (jmeno != "s" || maS) return;
      maS = true;
      if (hodnota.find('&') != std::string_view::npos) ok = false;
      else styly.emplace_back(sl, std::string(hodnota));
    });
    return ok;
  };
  if (IndexText == t && IndexRadek == radek) {
    for (const TBunkaIndexu& b : IndexBunek)
      if (!stylBunky(b.Sloupec, b.Od, b.ZnackaPo)) break;
  } else {
    std::size_t konec = 0;
    const TTvarRadku tvar = projdiBunkyTextu(text, konec, [&](long sl, std::size_t od, std::size_t znackaPo, std::size_t) {
      return stylBunky(sl, od, znackaPo);
    });
    if (tvar == TTvarRadku::Jiny) return false;
  }
  if (!ok) return false;
  // The row's own format, from its start tag.
  const std::size_t e = konecZnacky(text, 0);
  std::vector<std::pair<std::string_view, std::string_view>> radek1;
  if (!atributyZnacky(text.substr(4, e - 4), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
        radek1.emplace_back(jmeno, hodnota);
      }))
    return false;
  for (const char* a : {"s", "customFormat", "ht", "customHeight"})
    for (const auto& [jmeno, hodnota] : radek1)
      if (jmeno == a) {
        if (hodnota.find('&') != std::string_view::npos) return false;
        atributy.emplace_back(a, std::string(hodnota));
        break;
      }
  return true;
}

bool TSesit::TData::StylZTextu(long radek, long sloupec, int& styl) {
  std::string* t = RadekVTextu(radek);
  if (t == nullptr) return false;
  TBunkaVTextu b;
  std::size_t poradi = 0;
  if (!BunkaVTextu(radek, *t, sloupec, b, poradi)) return false;
  bool ok = true;
  auto cislo = [&](std::string_view h, int& out) {
    // Plain digits only: anything else is read the tree's way.
    if (h.empty() || h.size() > 9 || h.find_first_not_of("0123456789") != std::string_view::npos) {
      ok = false;
      return;
    }
    out = std::atoi(std::string(h).c_str());
  };
  styl = -1;
  if (b.Nalezena) {
    bool maS = false;
    if (!atributyZnacky(std::string_view(*t).substr(b.Od + 2, b.ZnackaPo - b.Od - 2),
                        [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
                          if (jmeno == "s" && !maS) {
                            maS = true;
                            cislo(hodnota, styl);
                          }
                        }))
      return false;
  }
  if (!ok) return false;
  if (styl >= 0) return true;
  const std::size_t e = konecZnacky(*t, 0);
  if (e == std::string::npos) return false;
  bool vlastni = false;
  bool maS = false;
  bool maFormat = false;
  int stylRadku = -1;
  if (!atributyZnacky(std::string_view(*t).substr(4, e - 4), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
        if (jmeno == "customFormat" && !maFormat) {
          maFormat = true;
          // As pugixml reads a boolean: by its first character.
          vlastni = !hodnota.empty() && std::strchr("1tTyY", hodnota[0]) != nullptr;
          if (hodnota.find('&') != std::string_view::npos) ok = false;
        } else if (jmeno == "s" && !maS) {
          maS = true;
          cislo(hodnota, stylRadku);
        }
      }))
    return false;
  if (!ok) return false;
  if (vlastni && maS) styl = stylRadku;
  return true;
}

void TSesit::ZapisText(long radek, long sloupec, const std::string& text) {
  F->Uklid();
  if (!F->Odlozene.empty()) {
    static constexpr std::string_view kTyp = " t=\"inlineStr\"";
    std::string& obsah = F->ObsahBunky;
    obsah.clear();   // its buffer is kept
    obsah += kTyp;
    obsah += "><is><t xml:space=\"preserve\">";
    pripojEscapovane(obsah, textBezUprav(text) ? text : textDoXml(text), false);
    obsah += "</t></is></c>";
    if (F->ZapisDoTextu(radek, sloupec, obsah, kTyp.size())) return;
  }
  pugi::xml_node c = F->CistaBunka(radek, sloupec);
  c.append_attribute("t") = "inlineStr";
  pugi::xml_node t = c.append_child("is").append_child("t");
  t.append_attribute("xml:space") = "preserve";
  if (textBezUprav(text))
    t.text().set(text.c_str(), text.size());
  else
    t.text().set(textDoXml(text).c_str());
}

void TSesit::ZapisCislo(long radek, long sloupec, double cislo) {
  F->Uklid();
  if (!F->Odlozene.empty()) {
    if (!std::isfinite(cislo)) {
      if (F->ZapisDoTextu(radek, sloupec, " t=\"e\"><v>#NUM!</v></c>", 6)) return;
    } else {
      std::string& obsah = F->ObsahBunky;
      obsah.clear();
      obsah += "><v>";
      pripojCisloBunky(obsah, cislo);
      obsah += "</v></c>";
      if (F->ZapisDoTextu(radek, sloupec, obsah, 0)) return;
    }
  }
  pugi::xml_node c = F->CistaBunka(radek, sloupec);
  if (!std::isfinite(cislo)) {
    c.append_attribute("t") = "e";
    c.append_child("v").text().set("#NUM!");
    return;
  }
  c.append_child("v").text().set(cisloBunkyText(cislo).c_str());
}

void TSesit::ZapisVzorecR1C1(long radek, long sloupec, const std::string& text) {
  if (text.empty() || text[0] != '=') {
    if (std::optional<double> x = ctiCislo(text))
      ZapisCislo(radek, sloupec, *x);
    else
      ZapisText(radek, sloupec, text);
    return;
  }
  pugi::xml_node c = F->CistaBunka(radek, sloupec);
  c.append_child("f").text().set(R1C1naA1(text.substr(1), radek, sloupec).c_str());
  F->RadkyVzorcu.insert(radek);
}

}  // namespace dozizi::sheet
