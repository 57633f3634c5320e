// sesit_strom.cpp — the worksheet as a tree: rows found by their number and cells by their column (a
// report fills a row cell by cell, in any order), the values, formulas and styles read from cells, the
// formulas and defined names rewritten when rows move, merged areas, manual page breaks, row heights,
// the defined names and where they point.
#include "platform/sheet/sesit.h"

#include "platform/sheet/sesit_private.h"
#include "platform/sys/text.h"

namespace dozizi::sheet {

// Finds and creates rows and cells in the worksheet's XML tree, reads values from them, and keeps
// formulas, defined names, merged areas and page breaks in step with the rows. Cell reads go
// through NajdiBunku, which gets the row from NajdiRadek and looks the column up in the list that
// NactiSloupce builds for one row at a time. Rows kept as text are brought back into the tree
// before their nodes are used. Several results are cached, such as the found row, name positions
// and break rows, so code that moves rows has to drop or renew them.
void TSesit::TData::NactiSloupce(pugi::xml_node r) {
  RadekSloupcu = r;
  Sloupce.clear();
  SloupcePravidelne = true;
  long predchozi = 0;
  for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
    if (mistni(c.name()) != "c") continue;
    long cr = 0;
    long cs = 0;
    bunkaNaAdresu(c, cr, cs);
    if (cs <= predchozi || cs > kSloupcuVSeznamu) {
      SloupcePravidelne = false;
      return;
    }
    Sloupce.resize(static_cast<std::size_t>(cs) + 1);
    Sloupce[static_cast<std::size_t>(cs)] = c;
    predchozi = cs;
  }
}

// Returns the row's node, or an empty node when the row does not exist and zalozit is false. The
// last row found is remembered, so repeated calls for the same row skip the search. The call can
// change the tree even when it only reads, because a row kept as text is brought back into it.
pugi::xml_node TSesit::TData::NajdiRadek(long radek, bool zalozit) {
  // Runs before the shortcut below, so that it also happens for a remembered row: the caller may
  // write into the node it gets.
  ZapomenVzor(radek);
  if (NalezenyUzel && NalezenyRadek == radek) return NalezenyUzel;
  pugi::xml_node data = Data();
  ZajistiRadky();
  // Must come before the search in Radky, which would otherwise miss a row that is still kept as
  // text.
  if (MaOdlozene()) Vrat(radek);
  auto it = Radky.lower_bound(radek);
  if (it != Radky.end() && it->first == radek) {
    Pouzit(it->second);
    NalezenyRadek = radek;
    NalezenyUzel = it->second;
    return it->second;
  }
  if (!zalozit) return {};
  // The iterator stands at the first row with a higher number, so the rows stay in ascending
  // order. With rows 3 and 7 present, a new row 5 goes before 7, and a new row 9 goes at the end.
  pugi::xml_node novy = it != Radky.end() ? data.insert_child_before("row", it->second) : data.append_child("row");
  novy.append_attribute("r") = radek;
  Radky.emplace_hint(it, radek, novy);
  Pouzit(novy);
  // A row just made is filled next.
  NalezenyRadek = radek;
  NalezenyUzel = novy;
  return novy;
}

// Tries three ways in turn: the column list of a regular row, the row's last cell, then a walk
// through the cells. With zalozit false no cell is made, and a missing one gives an empty node.
pugi::xml_node TSesit::TData::NajdiBunku(long radek, long sloupec, bool zalozit) {
  pugi::xml_node r = NajdiRadek(radek, zalozit);
  if (!r) return {};
  // The list is read again only when another row is asked for. Cells added here are therefore
  // entered into it by hand, or the next lookup would add the same cell twice.
  if (RadekSloupcu != r) NactiSloupce(r);
  if (SloupcePravidelne && sloupec >= 1 && sloupec <= kSloupcuVSeznamu) {
    const auto i = static_cast<std::size_t>(sloupec);
    if (i < Sloupce.size() && Sloupce[i]) return Sloupce[i];
    if (!zalozit) return {};
    // The new cell goes before the first cell right of it, else at the row's end.
    pugi::xml_node dalsi;
    // In a row with cells in columns 2 and 6, a new column 4 skips the empty place 5 and goes
    // before 6. For column 9 the loop does not run and the cell is appended.
    for (std::size_t k = i + 1; k < Sloupce.size() && !dalsi; ++k) dalsi = Sloupce[k];
    pugi::xml_node nova = dalsi ? r.insert_child_before("c", dalsi) : r.append_child("c");
    nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
    if (i >= Sloupce.size()) Sloupce.resize(i + 1);
    Sloupce[i] = nova;
    return nova;
  }
  // Rows are mostly filled from left to right: a cell right of the row's last one goes at its end.
  if (pugi::xml_node posledni = r.last_child(); posledni && mistni(posledni.name()) == "c") {
    long pr = 0;
    long ps = 0;
    bunkaNaAdresu(posledni, pr, ps);
    if (ps < sloupec) {
      if (!zalozit) return {};
      pugi::xml_node nova = r.append_child("c");
      nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
      return nova;
    }
  }
  // The walk may start after the cell found last only if that cell is in the same row and strictly
  // left of the wanted column; otherwise it starts at the row's first cell.
  const bool odNapovedy = NapovedaBunka && NapovedaRadek == r && NapovedaSloupec < sloupec;
  auto napoveda = [&](pugi::xml_node c) {
    NapovedaRadek = r;
    NapovedaBunka = c;
    NapovedaSloupec = sloupec;
    return c;
  };
  for (pugi::xml_node c = odNapovedy ? NapovedaBunka.next_sibling() : r.first_child(); c; c = c.next_sibling()) {
    if (mistni(c.name()) != "c") continue;
    long cr = 0;
    long cs = 0;
    bunkaNaAdresu(c, cr, cs);
    if (cs == sloupec) return napoveda(c);
    if (cs > sloupec) {
      if (!zalozit) return {};
      pugi::xml_node nova = r.insert_child_before("c", c);
      nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
      return napoveda(nova);
    }
  }
  if (!zalozit) return {};
  pugi::xml_node nova = r.append_child("c");
  nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
  return napoveda(nova);
}

// Applies prepis to the formulas of the rows listed in RadkyVzorcu and to the defined names. A
// positive vlozenoNad is the number of the inserted row and allows names lying wholly above it to
// be skipped.
void TSesit::TData::PrepisVzorce(const TPrepisOdkazu& prepis, long vlozenoNad) {
  ZajistiRadky();
  if (MaOdlozene())
    for (long r : RadkyVzorcu) Vrat(r);
  for (auto it = RadkyVzorcu.begin(); it != RadkyVzorcu.end();) {
    auto radek = Radky.find(*it);
    bool maVzorec = false;
    if (radek != Radky.end())
      for (pugi::xml_node c : radek->second.children())
        if (pugi::xml_node f = dite(c, "f")) {
          maVzorec = true;
          // A formula element without text has nothing to rewrite, but it still counts as a
          // formula, so its row stays in RadkyVzorcu.
          if (f.text().get()[0] == '\0') continue;
          f.text().set(PrepisOdkazy(f.text().get(), JmenoListu, true, prepis).c_str());
          if (pugi::xml_attribute ref = f.attribute("ref"))
            ref.set_value(PrepisOdkazy(ref.value(), JmenoListu, true, prepis).c_str());
        }
    // Rows that no longer hold a formula, or are not in the tree, drop out of the set here, and
    // later rewritings do not visit them.
    it = maVzorec ? std::next(it) : RadkyVzorcu.erase(it);
  }
  bool jmenaZmenena = false;
  if (pugi::xml_node jmena = dite(Sesit.document_element(), "definedNames")) {
    // Saved entries are matched to names by their position in the list; the comparison of texts
    // below catches an entry that no longer fits.
    std::size_t i = 0;
    for (pugi::xml_node j : jmena.children()) {
      if (i == JmenaNadVlozenim.size()) JmenaNadVlozenim.emplace_back();
      TJmenoNadVlozenim& ulozene = JmenaNadVlozenim[i++];
      const char* text = j.text().get();
      // If the lowest reference of a name is in row 5, an insertion at row 6 or below cannot move
      // it and the name is skipped. An insertion at row 5 moves that reference, so the name is
      // rewritten.
      if (vlozenoNad > 0 && ulozene.Platne && vlozenoNad > ulozene.NejnizsiRadek && ulozene.Text == text) continue;
      // Rewritten noting the lowest-lying row its references name and whether this rewriting moved
      // any of them.
      long nejnizsi = 0;
      bool posunuto = false;
      const TPrepisOdkazu sledovany = [&](const TOdkazA1& a, const TOdkazA1* b) {
        nejnizsi = std::max({nejnizsi, a.Radek, b != nullptr ? b->Radek : 0L});
        auto nova = prepis(a, b);
        auto stejny = [](const TOdkazA1& x, const TOdkazA1& y) {
          return x.Radek == y.Radek && x.Sloupec == y.Sloupec && x.RadekAbs == y.RadekAbs &&
                 x.SloupecAbs == y.SloupecAbs;
        };
        // A reference for which the rewriting returns nothing counts as moved too.
        if (!nova || !stejny(nova->first, a) || (b != nullptr && !stejny(nova->second, *b))) posunuto = true;
        return nova;
      };
      std::string prepsany = PrepisOdkazy(text, JmenoListu, false, sledovany);
      // A text the rewriting writes otherwise (a reference in small letters) is kept from the next
      // rewriting on, which finds it as written here.
      ulozene.Platne = vlozenoNad > 0 && !posunuto && prepsany == text;
      if (ulozene.Platne) {
        ulozene.Text = prepsany;
        ulozene.NejnizsiRadek = nejnizsi;
      }
      if (prepsany != text) jmenaZmenena = true;
      j.text().set(prepsany.c_str());   // `text` is gone from here on
    }
  }
  // Positions kept by PoziceJmena carry the generation they were found in, so raising it makes
  // them all out of date at once.
  if (jmenaZmenena) ++GeneraceJmen;
}

// Entries whose reference cannot be read are left out of the list but stay in the tree. A single
// address such as B3 gives an area of one cell.
std::vector<std::pair<pugi::xml_node, TOblast>> TSesit::TData::NactiSlouceni() {
  std::vector<std::pair<pugi::xml_node, TOblast>> out;
  pugi::xml_node mc = dite(Koren(), "mergeCells");
  if (!mc) return out;
  for (pugi::xml_node m : mc.children()) {
    const std::string ref = m.attribute("ref").value();
    const auto dvoj = ref.find(':');
    TOblast o;
    if (!CtiAdresuA1(ref.substr(0, dvoj), o.Radek1, o.Sloupec1)) continue;
    if (dvoj == std::string::npos) {
      o.Radek2 = o.Radek1;
      o.Sloupec2 = o.Sloupec1;
    } else if (!CtiAdresuA1(ref.substr(dvoj + 1), o.Radek2, o.Sloupec2)) {
      continue;
    }
    out.emplace_back(m, o);
  }
  return out;
}

// Refreshes both counts after breaks were removed, and removes the list itself once it has no
// children.
void TSesit::TData::PrepocitejZlomy() {
  pugi::xml_node rb = dite(Koren(), "rowBreaks");
  if (!rb) return;
  PocetDeti(rb, "count");
  PocetDeti(rb, "manualBreakCount");
  if (!rb.first_child()) Koren().remove_child(rb);
}

int TSesit::PocetJmen() const {
  int n = 0;
  if (pugi::xml_node jmena = dite(F->Sesit.document_element(), "definedNames"))
    for (pugi::xml_node j : jmena.children())
      if (mistni(j.name()) == "definedName") ++n;
  return n;
}

// Names are numbered from 1, counting the same elements as PocetJmen. Zero or a number above that
// count ends in the exception.
std::string TSesit::Jmeno(int i) const {
  int n = 0;
  if (pugi::xml_node jmena = dite(F->Sesit.document_element(), "definedNames"))
    for (pugi::xml_node j : jmena.children())
      if (mistni(j.name()) == "definedName" && ++n == i) return j.attribute("name").value();
  throw ESesit("Sešit nemá jméno číslo " + std::to_string(i) + ".");
}

// Looks the name up regardless of letter case and gives the first cell of its first reference.
// When it returns false, both outputs are 0.
bool TSesit::PoziceJmena(const std::string& jmeno, long& radek, long& sloupec) const {
  radek = sloupec = 0;
  TData& d = *F;
  // The defined names by their upper-cased text (the first of equal ones), made at the first look: the
  // layer changes what names refer to, never which names there are.
  if (!d.JmenaPlatna) {
    if (pugi::xml_node jmena = dite(d.Sesit.document_element(), "definedNames"))
      for (pugi::xml_node j : jmena.children()) d.UzlyJmen.emplace(sys::Upper(j.attribute("name").value()), j);
    d.JmenaPlatna = true;
  }
  // What a name was found at is kept until the names' references change (rows inserted or deleted).
  if (auto ulozena = d.PoziceJmen.find(jmeno); ulozena != d.PoziceJmen.end() && ulozena->second.Generace == d.GeneraceJmen) {
    radek = ulozena->second.Radek;
    sloupec = ulozena->second.Sloupec;
    return ulozena->second.Nalezena;
  }
  TData::TPoziceJmena& pozice = d.PoziceJmen[jmeno];
  // Stored as not found first, so that both early returns below leave a remembered miss, and the
  // next call in the same generation answers without a search.
  pozice = {d.GeneraceJmen, false, 0, 0};
  const auto nalezene = d.UzlyJmen.find(sys::Upper(jmeno));
  if (nalezene == d.UzlyJmen.end()) return false;
  // The first reference of the text: what follows the last "!" before it, up to ":" or ",".
  std::string t = nalezene->second.text().get();
  // For List1!$B$4:$D$9 the search runs back from the colon to the exclamation mark, which leaves
  // $B$4:$D$9; the next steps cut it to $B$4 and then B4, giving row 4, column 2.
  const auto vykricnik = t.rfind('!', t.find_first_of(":,") == std::string::npos ? std::string::npos : t.find_first_of(":,"));
  if (vykricnik != std::string::npos) t = t.substr(vykricnik + 1);
  t = t.substr(0, t.find_first_of(":,"));
  t.erase(std::remove(t.begin(), t.end(), '$'), t.end());
  long r = 0;
  long c = 0;
  if (!CtiAdresuA1(t, r, c)) return false;
  radek = r;
  sloupec = c;
  pozice = {d.GeneraceJmen, true, r, c};
  return true;
}

// Inline text is joined from its direct pieces and its formatted runs, in document order. For
// other types the text of the v element is returned as it stands, and a missing cell gives an
// empty string.
std::string TSesit::Text(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c) return {};
  if (std::string(c.attribute("t").value()) == "inlineStr") {
    std::string out;
    pugi::xml_node is = dite(c, "is");
    for (pugi::xml_node k : is.children()) {
      if (mistni(k.name()) == "t") out += textZXml(k.text().get());
      if (mistni(k.name()) == "r") out += textZXml(dite(k, "t").text().get());
    }
    return out;
  }
  return dite(c, "v").text().get();
}

std::optional<double> TSesit::Cislo(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c) return std::nullopt;
  const std::string t = c.attribute("t").value();
  // A cell without a type is numeric by default in this format; other types, such as text or
  // booleans, give no number even if their value looks like one.
  if (!t.empty() && t != "n") return std::nullopt;
  pugi::xml_node v = dite(c, "v");
  if (!v) return std::nullopt;
  return ctiCislo(v.text().get());
}

std::string TSesit::Vzorec(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  return c ? dite(c, "f").text().get() : "";
}

int TSesit::Styl(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  return c ? c.attribute("s").as_int() : 0;
}

// Corners may come in any order. An area overlapping the new one is removed and the new one grows
// to cover it: B2:C3 merged over an existing A1:B2 becomes A1:C3.
void TSesit::SlucBunky(const TOblast& oblast) {
  TData& d = *F;
  TOblast o = oblast;
  if (o.Radek1 > o.Radek2) std::swap(o.Radek1, o.Radek2);
  if (o.Sloupec1 > o.Sloupec2) std::swap(o.Sloupec1, o.Sloupec2);
  if (o.Radek1 == o.Radek2 && o.Sloupec1 == o.Sloupec2) return;   // one cell is merged with nothing
  auto& slouceni = d.Slouceni();
  pugi::xml_node mc = zajistiDite(d.Koren(), "mergeCells", kPoradiListu);
  // Areas that overlap the new one are taken into it, as merging does.
  std::size_t zustava = 0;
  for (std::size_t i = 0; i < slouceni.size(); ++i) {
    const auto& [m, x] = slouceni[i];
    if (x.Radek2 < o.Radek1 || x.Radek1 > o.Radek2 || x.Sloupec2 < o.Sloupec1 || x.Sloupec1 > o.Sloupec2) {
      // Kept areas are moved to the front of the same vector. The write position never passes the
      // read position, so no unread entry is overwritten.
      slouceni[zustava++] = slouceni[i];
      continue;
    }
    o.Radek1 = std::min(o.Radek1, x.Radek1);
    o.Radek2 = std::max(o.Radek2, x.Radek2);
    o.Sloupec1 = std::min(o.Sloupec1, x.Sloupec1);
    o.Sloupec2 = std::max(o.Sloupec2, x.Sloupec2);
    mc.remove_child(m);
  }
  slouceni.resize(zustava);
  pugi::xml_node m = mc.append_child("mergeCell");
  m.append_attribute("ref") = "";
  d.NastavSlouceni(m, o);
  slouceni.emplace_back(m, o);
  d.PocetDeti(mc, "count");
}

std::vector<TOblast> TSesit::SloucenaOblasti() const {
  std::vector<TOblast> out;
  for (auto& [m, o] : F->Slouceni()) out.push_back(o);
  return out;
}

void TSesit::PridejZalomeni(long radek) {
  // Row 1 has no row above it for a break to follow.
  if (radek <= 1) return;
  TData& d = *F;
  // The breaks' rows and the number of the list's elements are kept between calls, so that a report
  // adding a break per page does not walk the breaks it has added before.
  if (!d.ZlomyPlatne) {
    d.IdZlomu.clear();
    d.PrvkuZlomu = 0;
    for (pugi::xml_node b : d.Zlomy()) d.IdZlomu.insert(b.attribute("id").as_int());
    if (pugi::xml_node rb = dite(d.Koren(), "rowBreaks"))
      for (pugi::xml_node x : rb.children())
        if (x.type() == pugi::node_element) ++d.PrvkuZlomu;
    d.ZlomyPlatne = true;
  }
  // A break is stored under the number of the row above it, so one above row 11 has id 10. A
  // second request for the same row changes nothing.
  if (d.IdZlomu.count(radek - 1) != 0) return;
  pugi::xml_node rb = zajistiDite(d.Koren(), "rowBreaks", kPoradiListu);
  pugi::xml_node b = rb.append_child("brk");
  b.append_attribute("id") = radek - 1;
  b.append_attribute("max") = 16383;
  b.append_attribute("man") = 1;
  d.IdZlomu.insert(radek - 1);
  ++d.PrvkuZlomu;
  for (const char* atribut : {"count", "manualBreakCount"}) {
    if (pugi::xml_attribute a = rb.attribute(atribut))
      a.set_value(d.PrvkuZlomu);
    else
      rb.append_attribute(atribut) = d.PrvkuZlomu;
  }
}

std::vector<long> TSesit::Zalomeni() const {
  std::vector<long> out;
  for (pugi::xml_node b : F->Zlomy()) out.push_back(b.attribute("id").as_int() + 1);
  std::sort(out.begin(), out.end());
  return out;
}

// Takes the row's own height, then the sheet's default, then 15.
double TSesit::VyskaRadku(long radek) const {
  pugi::xml_node r = F->NajdiRadek(radek, false);
  if (r && r.attribute("ht")) return r.attribute("ht").as_double();
  pugi::xml_node pr = dite(F->Koren(), "sheetFormatPr");
  if (pr && pr.attribute("defaultRowHeight")) return pr.attribute("defaultRowHeight").as_double();
  return 15.0;
}

void TSesit::NastavVyskuRadku(long radek, double vyska) {
  pugi::xml_node r = F->NajdiRadek(radek, true);
  for (const char* a : {"ht", "customHeight"})
    if (!r.attribute(a)) r.append_attribute(a);
  r.attribute("ht").set_value(cisloText(vyska).c_str());
  r.attribute("customHeight").set_value("1");
}

// Looks in the tree, in the rows kept as text and in the blocks, without bringing any row back.
// Rows without content do not count, and an empty sheet gives 0.
long TSesit::PosledniRadek() const {
  long n = 0;
  for (pugi::xml_node r : F->Data().children())
    if (mistni(r.name()) == "row" && r.first_child()) n = std::max(n, radekUzlu(r));
  // The rows are ordered by number, so going from the end, the first one with cells is the highest
  // and the search can stop.
  for (auto it = F->Odlozene.rbegin(); it != F->Odlozene.rend(); ++it)
    if (MaBunky(it->second)) {
      n = std::max(n, it->first);
      break;
    }
  for (auto it = F->Bloky.rbegin(); it != F->Bloky.rend(); ++it)
    if (it->second.PosledniPlny > 0) {
      n = std::max(n, it->second.PosledniPlny);
      break;
    }
  return n;
}

}  // namespace dozizi::sheet
