// sesit_odlozene.cpp — rows kept as their XML text: the rows of the tree not used for a while set aside
// and brought back, the tree made afresh so that their memory is freed, the scratch file that takes the
// set-aside text beyond a few hundred KiB in blocks of neighbouring rows, and a row's text renumbered
// when rows above it are inserted or deleted.
#include "platform/sheet/sesit.h"

#include <fcntl.h>

#include "platform/sheet/sesit_private.h"

namespace dozizi::sheet {

namespace {

// Where the row number starts in the plain cell address z..kz ("AB12": one to three letters, then one
// to seven digits, the first not 0); nullptr for any other text.
const char* cisloVAdrese(const char* z, const char* kz) {
  const char* p = z;
  while (p < kz && *p >= 'A' && *p <= 'Z') ++p;
  const std::ptrdiff_t pismen = p - z;
  const char* q = p;
  while (q < kz && *q >= '0' && *q <= '9') ++q;
  if (pismen < 1 || pismen > 3 || q != kz || q == p || q - p > 7 || *p == '0') return nullptr;
  return p;
}

}  // namespace

void TSesit::TData::Odloz(long cislo) {
  auto it = Radky.find(cislo);
  if (it == Radky.end()) return;
  ZapomenNalezene();
  ZapomenVzor(cislo);
  std::string text;
  TZapisDoTextu w(text);
  it->second.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  text.shrink_to_fit();
  Pouziti.erase(it->second.internal_object());
  Data().remove_child(it->second);
  Radky.erase(it);
  VratBlokS(cislo);
  ZapomenIndex();
  PridanoDoOdlozenych += text.size();
  Odlozene[cislo] = std::move(text);
  NecoOdlozeno = true;
}

void TSesit::TData::Vrat(long cislo) {
  if (!Bloky.empty()) {
    // A row in the scratch file comes back with the rows of its block.
    auto b = BlokS(cislo);
    if (b != Bloky.end() && std::binary_search(b->second.Radky.begin(), b->second.Radky.end(),
                                               std::pair<long, std::uint32_t>(cislo - b->second.Posun, 0),
                                               [](const auto& x, const auto& y) { return x.first < y.first; }))
      VratBlok(b);
  }
  // A row past the set-aside ones (a report filling the sheet downwards) is not looked for.
  if (Odlozene.empty() || cislo < Odlozene.begin()->first || cislo > Odlozene.rbegin()->first) return;
  auto it = Odlozene.find(cislo);
  if (it == Odlozene.end()) return;
  pugi::xml_document kus;
  CtiRadek(it->second, kus);
  pugi::xml_node uzel = Data().append_copy(kus.document_element());
  ZapomenIndex();
  Odlozene.erase(it);
  Radky.emplace(cislo, uzel);
}

void TSesit::TData::CtiRadek(const std::string& text, pugi::xml_document& kus) {
  // Without end-of-line normalisation: a carriage return the tree held is written as it is.
  kus.load_buffer(text.data(), text.size(), kCteni & ~pugi::parse_eol);
  // An element the tree held with an empty text ("<t></t>") reads back without one: it gets it again,
  // so that it is written as before.
  std::vector<pugi::xml_node> prazdne;
  std::vector<pugi::xml_node> zasobnik{kus.document_element()};
  while (!zasobnik.empty()) {
    pugi::xml_node e = zasobnik.back();
    zasobnik.pop_back();
    if (!e.first_child()) {
      const std::ptrdiff_t od = e.offset_debug();
      if (od >= 0) {
        std::size_t k = static_cast<std::size_t>(od);
        char uvozovka = 0;
        while (k < text.size() && (uvozovka != 0 || text[k] != '>')) {
          if (uvozovka != 0 && text[k] == uvozovka) uvozovka = 0;
          else if (uvozovka == 0 && (text[k] == '"' || text[k] == '\'')) uvozovka = text[k];
          ++k;
        }
        if (k < text.size() && k > 0 && text[k - 1] != '/') prazdne.push_back(e);
      }
    }
    for (pugi::xml_node d : e.children())
      if (d.type() == pugi::node_element) zasobnik.push_back(d);
  }
  for (pugi::xml_node e : prazdne) e.append_child(pugi::node_pcdata);
}

std::string TSesit::TData::PrecislovanyText(std::string text, long novy) {
  if (PrecislujText(text, novy)) return text;
  pugi::xml_document kus;
  CtiRadek(text, kus);
  PrecislujRadek(kus.document_element(), novy);
  std::string out;
  TZapisDoTextu w(out);
  kus.document_element().print(w, "", pugi::format_raw, pugi::encoding_utf8);
  return out;
}

void TSesit::TData::Uklid() {
  if (!RadkyPlatne) return;
  if (Radky.size() <= Hranice) {
    // Rows made as text pass the tree by, but what is written into the tree meanwhile (formulas
    // moved at every inserted row) leaves its pages as rows set aside do.
    if (OdlozenoOdSetreseni >= 16 * kVeStromu) Setres();
    OdlozNaDisk();
    return;
  }
  std::vector<std::pair<std::uint64_t, long>> kandidati;
  for (const auto& [cislo, uzel] : Radky) {
    if (RadkyVzorcu.count(cislo) != 0) continue;
    auto p = Pouziti.find(uzel.internal_object());
    const std::uint64_t naposledy = RadkyVzoru.count(cislo) != 0 ? UINT64_MAX : p == Pouziti.end() ? 0 : p->second;
    kandidati.emplace_back(naposledy, cislo);
  }
  if (kandidati.size() > kVeStromu) {
    const auto konec = kandidati.end() - static_cast<std::ptrdiff_t>(kVeStromu);
    std::nth_element(kandidati.begin(), konec, kandidati.end());
    for (auto it = kandidati.begin(); it != konec; ++it) Odloz(it->second);
    OdlozenoOdSetreseni += static_cast<std::size_t>(konec - kandidati.begin());
  }
  // The tree frees a page of its memory only when everything on it is gone, so that a few rows left
  // on many pages would keep them all: after many rows are set aside, the tree is made afresh. It is
  // read again from its text, as a row set aside comes back, and not copied node by node: its names
  // and values then lie in the text read, and the cells copied from the pattern rows share them
  // instead of each copy allocating its own.
  if (OdlozenoOdSetreseni >= 16 * kVeStromu) Setres();
  Hranice = std::max(2 * kVeStromu, Radky.size() + kVeStromu);
  OdlozNaDisk();
}

void TSesit::TData::Setres() {
  OdlozenoOdSetreseni = 0;
  {
    std::map<long, std::uint64_t> pouzitiRadku;   // the rows' last use goes with them into the copy
    for (const auto& [cislo, uzel] : Radky)
      if (auto p = Pouziti.find(uzel.internal_object()); p != Pouziti.end()) pouzitiRadku.emplace(cislo, p->second);
    // The old tree goes before the new one is read, so that the two are never held together.
    const std::string text = xmlText(List);
    TextyVzoru.clear();
    List.reset();
    CtiRadek(text, List);
    DataUzel = {};
    ZapomenNalezene();
    RadkyPlatne = false;
    ZajistiRadky();
    Pouziti.clear();
    for (const auto& [cislo, tik] : pouzitiRadku)
      if (auto r = Radky.find(cislo); r != Radky.end()) Pouziti[r->second.internal_object()] = tik;
    SlouceniPlatne = false;
    SlouceniSeznam.clear();
  }
}

void TSesit::TData::OdlozVse() {
  std::vector<long> cisla;
  for (const auto& [cislo, uzel] : Radky) cisla.push_back(cislo);
  for (long c : cisla) Odloz(c);
}

std::string_view TSesit::TData::TextBloku(const TBlok& blok) {
  const auto delka = static_cast<std::size_t>(blok.Delka);
  if (delka > VelikostCteniBloku) {
    CteniBloku = std::make_unique_for_overwrite<char[]>(delka);
    VelikostCteniBloku = delka;
  }
  if (!CeleCteni(::fileno(Odklad), CteniBloku.get(), delka, blok.Pozice))
    throw ESesit("Odložené řádky listu nelze přečíst.");
  return {CteniBloku.get(), delka};
}

void TSesit::TData::VratBlok(std::map<long, TBlok>::iterator b) {
  ZapomenIndex();
  const std::string_view text = TextBloku(b->second);
  PridanoDoOdlozenych += text.size();
  std::size_t od = 0;
  const long posun = b->second.Posun;
  for (const auto& [cislo, delka] : b->second.Radky) {
    if (posun == 0)
      Odlozene.emplace_hint(Odlozene.end(), cislo, text.substr(od, delka));
    else
      Odlozene.emplace_hint(Odlozene.end(), cislo + posun, PrecislovanyText(std::string(text.substr(od, delka)), cislo + posun));
    od += delka;
  }
  Bloky.erase(b);
}

void TSesit::TData::PosunBloky(long od, long posun) {
  if (Bloky.empty()) return;
  std::vector<std::map<long, TBlok>::node_type> uzly;
  for (auto it = Bloky.lower_bound(od); it != Bloky.end();) uzly.push_back(Bloky.extract(it++));
  for (auto& u : uzly) {
    u.key() += posun;
    u.mapped().Posledni += posun;
    if (u.mapped().PosledniPlny > 0) u.mapped().PosledniPlny += posun;
    u.mapped().Posun += posun;
    Bloky.insert(Bloky.end(), std::move(u));
  }
}

void TSesit::TData::SmazBloky(long prvni, long posledni) {
  if (Bloky.empty()) return;
  auto b = BlokS(prvni);
  if (b == Bloky.end()) b = Bloky.lower_bound(prvni);
  while (b != Bloky.end() && b->first <= posledni) {
    auto dalsi = std::next(b);
    if (b->first >= prvni && b->second.Posledni <= posledni)
      Bloky.erase(b);
    else
      VratBlok(b);
    b = dalsi;
  }
}

void TSesit::TData::SrovnejBloky() {
  ZapomenIndex();
  for (auto b = Bloky.begin(); b != Bloky.end();) {
    auto dalsi = std::next(b);
    TBlok& blok = b->second;
    if (blok.Posun != 0) {
      const std::string_view text = TextBloku(blok);
      std::string& novy = NovyTextBloku;   // its buffer is kept for the next block
      novy.clear();
      novy.reserve(text.size() + text.size() / 8);
      std::size_t od = 0;
      for (auto& [cislo, delka] : blok.Radky) {
        // Each row renumbered straight into the block's new text; one of another form goes through
        // its tree.
        const std::size_t zacatekRadku = novy.size();
        if (!PripojPrecislovany(text.substr(od, delka), cislo + blok.Posun, novy))
          novy += PrecislovanyText(std::string(text.substr(od, delka)), cislo + blok.Posun);
        od += delka;
        cislo += blok.Posun;
        delka = static_cast<std::uint32_t>(novy.size() - zacatekRadku);
      }
      if (CelyZapis(::fileno(Odklad), novy.data(), novy.size(), KonecOdkladu)) {
        blok.Pozice = KonecOdkladu;
        blok.Delka = novy.size();
        blok.Posun = 0;
        KonecOdkladu += novy.size();
      } else {
        // The block's rows are written into memory as they are renumbered.
        PridanoDoOdlozenych += novy.size();
        std::size_t z = 0;
        for (const auto& [cislo, delka] : blok.Radky) {
          Odlozene.emplace(cislo, novy.substr(z, delka));
          z += delka;
        }
        Bloky.erase(b);
      }
    }
    b = dalsi;
  }
}

void TSesit::TData::OdlozNaDisk() {
  if (OdkladSelhal) return;
  // Rows leave memory and are renumbered elsewhere too: the sum is an estimate until counted.
  if (NaposledySecteno + PridanoDoOdlozenych <= 2 * kVPameti) return;
  std::size_t vPameti = 0;
  for (const auto& [cislo, text] : Odlozene) vPameti += text.size();
  NaposledySecteno = vPameti;
  PridanoDoOdlozenych = 0;
  if (vPameti <= 2 * kVPameti) return;
  if (Odklad == nullptr) {
    Odklad = std::tmpfile();
    if (Odklad == nullptr) {
      OdkladSelhal = true;
      return;
    }
    // Programs started while the workbook is open do not inherit it.
    ::fcntl(::fileno(Odklad), F_SETFD, FD_CLOEXEC);
  }
  const int fd = ::fileno(Odklad);
  ZapomenIndex();
  std::string& kus = TextNovehoBloku;   // its buffer is kept for the next blocks
  while (vPameti > kVPameti && !Odlozene.empty()) {
    const long prvni = Odlozene.begin()->first;
    const auto dalsiBlok = Bloky.upper_bound(prvni);
    long hranice = dalsiBlok == Bloky.end() ? LONG_MAX : dalsiBlok->first;
    // A block ends before the next row of the tree, so that setting that row aside (at the latest
    // when the workbook is saved) does not bring the block back into memory.
    if (RadkyPlatne)
      if (const auto dalsiRadek = Radky.upper_bound(prvni); dalsiRadek != Radky.end())
        hranice = std::min(hranice, dalsiRadek->first);
    TBlok blok;
    kus.clear();
    auto it = Odlozene.begin();
    while (it != Odlozene.end() && it->first < hranice && kus.size() < kBlok && vPameti - kus.size() > kVPameti) {
      blok.Radky.emplace_back(it->first, static_cast<std::uint32_t>(it->second.size()));
      if (MaBunky(it->second)) blok.PosledniPlny = it->first;
      blok.Posledni = it->first;
      kus += it->second;
      ++it;
    }
    blok.Pozice = KonecOdkladu;
    blok.Delka = kus.size();
    if (!CelyZapis(fd, kus.data(), kus.size(), KonecOdkladu)) {
      OdkladSelhal = true;
      return;
    }
    KonecOdkladu += kus.size();
    vPameti -= kus.size();
    Odlozene.erase(Odlozene.begin(), it);
    blok.Radky.shrink_to_fit();
    Bloky.emplace(prvni, std::move(blok));
  }
  NaposledySecteno = vPameti;
}

bool TSesit::TData::PrecislujText(std::string& t, long novy) {
  std::string out;
  out.reserve(t.size() + 16);
  if (!PripojPrecislovany(t, novy, out)) return false;
  t = std::move(out);
  return true;
}

bool TSesit::TData::PripojPrecislovanyProsty(std::string_view text, long novy, std::string& out) {
  const char* const zacatek = text.data();
  const char* const konec = zacatek + text.size();
  if (text.size() < 10 || std::memcmp(zacatek, "<row r=\"", 8) != 0) return false;
  const char* q = zacatek + 8;
  while (q < konec && *q >= '0' && *q <= '9') ++q;
  if (q == zacatek + 8 || q == konec || *q != '"') return false;
  char cislo[24];
  const std::size_t delkaCisla = static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, novy).ptr - cislo);
  const std::size_t puvodni = out.size();
  out.append(zacatek, 8);
  out.append(cislo, delkaCisla);
  const char* hotovo = q;   // the text before this is in `out`
  const char* i = q;
  bool prosty = true;
  while (prosty && i < konec) {
    const char* lt = static_cast<const char*>(std::memchr(i, '<', static_cast<std::size_t>(konec - i)));
    if (lt == nullptr) break;
    // Every "<" has a ">" after it (checked by the caller), so a character follows it.
    if (lt[1] == '/') {   // an end tag; the ends of a text cell or a number cell together
      const std::size_t zbyva = static_cast<std::size_t>(konec - lt);
      if (zbyva >= kKonecTextu.size() && std::memcmp(lt, kKonecTextu.data(), kKonecTextu.size()) == 0)
        i = lt + kKonecTextu.size();
      else if (zbyva >= kKonecCisla.size() && std::memcmp(lt, kKonecCisla.data(), kKonecCisla.size()) == 0)
        i = lt + kKonecCisla.size();
      else
        i = lt + 2;
      continue;
    }
    // The start of a text cell's text and of a number cell's value, as the layer writes them: tags
    // passed over whole, as they would be one by one below.
    if (lt[1] == 'i' && static_cast<std::size_t>(konec - lt) >= kZacatekTextu.size() &&
        std::memcmp(lt, kZacatekTextu.data(), kZacatekTextu.size()) == 0) {
      i = lt + kZacatekTextu.size();
      continue;
    }
    if (lt[1] == 'v' && lt[2] == '>') {
      i = lt + 3;
      continue;
    }
    if (lt[1] == 'c' && konec - lt > 6 && std::memcmp(lt + 2, " r=\"", 4) == 0) {
      const char* z = lt + 6;
      const char* kz = static_cast<const char*>(std::memchr(z, '"', static_cast<std::size_t>(konec - z)));
      const char* cislice = kz != nullptr ? cisloVAdrese(z, kz) : nullptr;
      prosty = cislice != nullptr;
      if (!prosty) break;
      out.append(hotovo, static_cast<std::size_t>(cislice - hotovo));
      out.append(cislo, delkaCisla);
      hotovo = kz;
      i = kz + 1;
      continue;
    }
    // Any other tag is passed over from its name on, unless it is a cell of another form, has a prefix,
    // or is no element.
    const char* k = lt + 1;
    while (k < konec && *k != ' ' && *k != '/' && *k != '>' && *k != ':') ++k;
    prosty = lt[1] != '!' && lt[1] != '?' && k != konec && *k != ':' && !(k - lt == 2 && lt[1] == 'c');
    i = k;
  }
  if (!prosty) {
    out.resize(puvodni);
    return false;
  }
  out.append(hotovo, static_cast<std::size_t>(konec - hotovo));
  return true;
}

bool TSesit::TData::PripojPrecislovany(std::string_view text, long novy, std::string& out) {
  // A tag left open at the end is no text of this form.
  if (const std::size_t posledni = text.rfind('<'); posledni != std::string_view::npos && text.find('>', posledni) == std::string_view::npos)
    return false;
  if (PripojPrecislovanyProsty(text, novy, out)) return true;
  const std::size_t puvodni = out.size();
  char cislo[24];
  const std::size_t delkaCisla = static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, novy).ptr - cislo);
  const char* const zacatek = text.data();
  const char* const konec = zacatek + text.size();
  const char* i = zacatek;
  const char* hotovo = zacatek;   // the text before this is in `out`
  bool radek = true;              // the first tag is the row's
  while (i < konec) {
    const char* lt = static_cast<const char*>(std::memchr(i, '<', static_cast<std::size_t>(konec - i)));
    if (lt == nullptr) break;
    // An end tag holds no attribute: it is passed over whole.
    if (!radek && lt + 1 < konec && lt[1] == '/') {
      i = lt + 2;
      continue;
    }
    // A cell as the layer writes it, its address first ("<c r=\"AB12\""), is renumbered without
    // looking for its tag's end: the scan goes on after the address, as no "<" stands in a tag.
    if (!radek && konec - lt > 6 && std::memcmp(lt, "<c r=\"", 6) == 0) {
      const char* z = lt + 6;
      const char* kz = static_cast<const char*>(std::memchr(z, '"', static_cast<std::size_t>(konec - z)));
      if (kz != nullptr && std::memchr(z, '>', static_cast<std::size_t>(kz - z)) == nullptr) {
        const char* p = cisloVAdrese(z, kz);
        if (p == nullptr) {
          out.resize(puvodni);
          return false;
        }
        out.append(hotovo, static_cast<std::size_t>(p - hotovo));
        out.append(cislo, delkaCisla);
        hotovo = kz;
        i = kz + 1;
        continue;
      }
    }
    const char* k = lt + 1;
    const char* nazev = k;   // the name without its prefix
    while (k < konec && *k != ' ' && *k != '/' && *k != '>') {
      if (*k == ':' && nazev == lt + 1) nazev = k + 1;
      ++k;
    }
    if (!radek && !(k - nazev == 1 && *nazev == 'c')) {
      i = k;
      continue;
    }
    // Every "<" has a ">" after it (checked above); the attribute and its value lie inside the tag.
    const char* gt = static_cast<const char*>(std::memchr(lt, '>', static_cast<std::size_t>(konec - lt)));
    const std::string_view tag(k, static_cast<std::size_t>(gt - k));
    const std::size_t a = tag.find(" r=\"");
    if (a == std::string_view::npos) {
      if (radek) {
        out.resize(puvodni);
        return false;
      }
      i = gt + 1;
      continue;
    }
    const char* z = k + a + 4;
    const char* kz = static_cast<const char*>(std::memchr(z, '"', static_cast<std::size_t>(gt - z)));
    if (kz == nullptr) {
      out.resize(puvodni);
      return false;
    }
    out.append(hotovo, static_cast<std::size_t>(z - hotovo));
    if (!radek) {
      const char* p = cisloVAdrese(z, kz);
      if (p == nullptr) {
        out.resize(puvodni);
        return false;
      }
      out.append(z, static_cast<std::size_t>(p - z));
    }
    out.append(cislo, delkaCisla);
    hotovo = kz;
    i = gt + 1;
    radek = false;
  }
  out.append(hotovo, static_cast<std::size_t>(konec - hotovo));
  return true;
}

void TSesit::TData::PosunOdlozene(long od, long posun) {
  ZapomenIndex();
  VratBlokPres(od);
  std::vector<long> vratit;
  for (auto it = Odlozene.lower_bound(od); it != Odlozene.end(); ++it)
    if (!PrecislujText(it->second, it->first + posun)) vratit.push_back(it->first);
  for (long c : vratit) Vrat(c);
  PosunRadky(Odlozene, od, posun);
  PosunBloky(od, posun);
}

}  // namespace dozizi::sheet
