// sesit_styly.cpp — the style part: cell formats looked up by index, the styles with a bottom border
// made for cells, the decimals a cell's number format shows, and the fonts of a text cell's rich-text
// runs.
#include "platform/sheet/sesit.h"

#include "platform/sheet/sesit_private.h"
#include "platform/sys/text.h"

namespace dozizi::sheet {

namespace {

// The rich-text run properties the layer knows.
struct TUsekInt {
  std::string Text;
  // Keeps a run that carries its own properties apart from one that follows the cell's font;
  // NastavPismo writes rPr back just for the former.
  bool MaPismo = false;
  std::string Pismo;
  // Zero means the run gives no size, and then no sz element is written.
  double Velikost = 0;
  bool Tucne = false;
  bool Kurziva = false;
};

// The decimals of a number format code: digits after the decimal point of its first section (literal
// texts, escapes and brackets skipped), two more for a percentage; −1 for a format without digits.
int DesetinnaMistaFormatu(const std::string& kod) {
  // The scan keeps three facts: whether a digit placeholder came, whether the point has passed,
  // and whether a percent sign stood anywhere in the section. For "#,##0.0%" the 0 after the point
  // makes mista 1 and the percent sign raises the result to 3.
  int mista = 0;
  bool cislice = false, zaTeckou = false, procenta = false;
  for (std::size_t i = 0; i < kod.size(); ++i) {
    const char z = kod[i];
    // A semicolon inside quotes or brackets does not end the section, because the branches below
    // jump over such stretches whole.
    if (z == ';') break;
    if (z == '"') {
      const std::size_t konec = kod.find('"', i + 1);
      if (konec == std::string::npos) break;
      i = konec;
    } else if (z == '\\' || z == '_' || z == '*') {
      // The character after these three is a literal, a width or a fill, so it must not be read as
      // a placeholder or a date letter: the d in "\d" would otherwise end the scan with −1.
      ++i;
    } else if (z == '[') {
      const std::size_t konec = kod.find(']', i + 1);
      if (konec == std::string::npos) break;
      i = konec;
    } else if (z == '0' || z == '#' || z == '?') {
      cislice = true;
      if (zaTeckou) ++mista;
    } else if (z == '.') {
      zaTeckou = true;
    } else if (z == '%') {
      procenta = true;
    } else if (z == 'E' || z == 'e' || z == 'd' || z == 'm' || z == 'y' || z == 'h' || z == 's' || z == '@') {
      // This wins over decimals already counted: "0.00E+00" gives −1, and "General" ends here at
      // its first e.
      return -1;   // exponents, dates and texts fix no decimals of the value
    }
  }
  if (!cislice) return -1;
  // The value 0.1234 under "0.00%" shows as 12.34%, so four decimals of the value itself are
  // visible.
  return mista + (procenta ? 2 : 0);
}

// Reads both forms of an inline string: a bare t becomes one run without properties, each r a run
// of its own. A cell without an is element gives an empty list.
std::vector<TUsekInt> usekyBunky(pugi::xml_node c) {
  std::vector<TUsekInt> out;
  pugi::xml_node is = dite(c, "is");
  for (pugi::xml_node k : is.children()) {
    if (mistni(k.name()) == "t") {
      TUsekInt u;
      u.Text = textZXml(k.text().get());
      out.push_back(u);
    }
    if (mistni(k.name()) != "r") continue;
    TUsekInt u;
    u.Text = textZXml(dite(k, "t").text().get());
    if (pugi::xml_node pr = dite(k, "rPr")) {
      u.MaPismo = true;
      u.Pismo = dite(pr, "rFont").attribute("val").value();
      u.Velikost = dite(pr, "sz").attribute("val").as_double();
      // The element alone, without val, switches the property on; val="0" switches it off.
      if (pugi::xml_node b = dite(pr, "b")) u.Tucne = !b.attribute("val") || b.attribute("val").as_bool();
      if (pugi::xml_node i = dite(pr, "i")) u.Kurziva = !i.attribute("val") || i.attribute("val").as_bool();
    }
    out.push_back(u);
  }
  return out;
}

}  // namespace

void TSesit::TData::NactiStyly() {
  if (StylyNacteny) return;
  // Set before the work, so the load is tried once; if it fails, the small style part built below
  // stays in use.
  StylyNacteny = true;
  if (CastStylu.empty()) {
    CastStylu = slozka(CastSesitu) + "styles.xml";
  }
  auto it = Casti.find(CastStylu);
  // The order of the tests matters: the iterator is read only when the part was found. A part that
  // is there but does not parse takes the same fallback.
  if (it == Casti.end() || !Styly.load_buffer(it->second.data(), it->second.size(), kCteni)) {
    // A package without styles gets the smallest style part a reader accepts.
    const std::string zaklad =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
        "</styleSheet>";
    Styly.load_string(zaklad.c_str(), kCteni);
    StylyZmeneny = true;
    // A part that failed to parse is already in the package, so only an absent one is added.
    if (it == Casti.end()) {
      PridejCast(CastStylu, "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
                 "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
    }
  }
}

pugi::xml_node TSesit::TData::StylBunky(int styl) {
  NactiStyly();
  // The list turns a style index into a direct lookup instead of a walk over cellXfs. Whoever adds
  // an xf must clear SeznamXfPlatny, as SpodniOkraj does, or the new index is not found.
  if (!SeznamXfPlatny) {
    SeznamXf.clear();
    for (pugi::xml_node xf : dite(Styly.document_element(), "cellXfs").children())
      if (mistni(xf.name()) == "xf") SeznamXf.push_back(xf);
    SeznamXfPlatny = true;
  }
  if (styl < 0 || static_cast<std::size_t>(styl) >= SeznamXf.size()) return {};
  return SeznamXf[static_cast<std::size_t>(styl)];
}

// Does not load the styles itself: callers go through NactiStyly or StylBunky first. The id counts
// border elements from zero, and an id out of range gives an empty node.
pugi::xml_node TSesit::TData::Okraj(int id) {
  pugi::xml_node bs = dite(Styly.document_element(), "borders");
  int i = 0;
  for (pugi::xml_node b : bs.children()) {
    if (mistni(b.name()) != "border") continue;
    if (i++ == id) return b;
  }
  return {};
}

// The style is sought from the narrowest place to the widest: the cell, then its row, then its
// column. The result −1 means that nothing fixes the decimals.
int TSesit::DesetinnaMista(long radek, long sloupec) const {
  TData& d = *F;
  int styl = -1;
  if (!d.StylZTextu(radek, sloupec, styl)) {
    if (pugi::xml_node c = d.NajdiBunku(radek, sloupec, false); c && c.attribute("s")) styl = c.attribute("s").as_int();
    if (styl < 0)
      if (pugi::xml_node r = d.NajdiRadek(radek, false); r && r.attribute("customFormat").as_bool() && r.attribute("s"))
        styl = r.attribute("s").as_int();
  }
  if (styl < 0)
    for (pugi::xml_node col : dite(d.Koren(), "cols").children()) {
      if (mistni(col.name()) != "col") continue;
      // Both ends belong to the range: min 2 and max 4 cover columns 2, 3 and 4.
      if (col.attribute("min").as_int() <= sloupec && sloupec <= col.attribute("max").as_int() && col.attribute("style")) {
        styl = col.attribute("style").as_int();
        break;
      }
    }
  if (styl < 0) return -1;
  // A report asks for every number it writes: the decimals of a style are found once.
  const auto ulozena = d.MistaStylu.find(styl);
  // A stored −1 is an answer too, so styles without fixed decimals are not searched again.
  if (ulozena != d.MistaStylu.end()) return ulozena->second;
  const int mista = [&] {
    pugi::xml_node xf = d.StylBunky(styl);
    if (!xf) return -1;
    const int id = xf.attribute("numFmtId").as_int();
    // The built-in number formats that fix decimals.
    switch (id) {
      case 1: case 3: case 37: case 38: return 0;
      case 2: case 4: case 39: case 40: return 2;
      // Percentages count two more here as well, in step with DesetinnaMistaFormatu: 0% gives 2
      // and 0.00% gives 4.
      case 9: return 2;
      case 10: return 4;
      default: break;
    }
    // Ids from 164 up are defined by the workbook in numFmts; the remaining lower ones are built
    // in and fix no decimals here.
    if (id < 164) return -1;
    for (pugi::xml_node f : dite(d.Styly.document_element(), "numFmts").children())
      if (mistni(f.name()) == "numFmt" && f.attribute("numFmtId").as_int() == id)
        return DesetinnaMistaFormatu(f.attribute("formatCode").value());
    return -1;
  }();
  d.MistaStylu.emplace(styl, mista);
  return mista;
}

// Cells share styles, so the cell's xf and border are copied, the copy's bottom side is changed
// and the cell is pointed at the copy. Other cells of the old style keep their look.
void TSesit::SpodniOkraj(long radek, long sloupec, int vaha) {
  TData& d = *F;
  pugi::xml_node c = d.NajdiBunku(radek, sloupec, true);
  // A cell without the attribute reads as 0, the default style, which then serves as the pattern.
  const int styl = c.attribute("s").as_int();
  auto it = d.OkrajoveStyly.find({styl, vaha});
  int novy = 0;
  if (it != d.OkrajoveStyly.end()) {
    novy = it->second;
  } else {
    d.NactiStyly();
    pugi::xml_node koren = d.Styly.document_element();
    pugi::xml_node xfs = dite(koren, "cellXfs");
    pugi::xml_node bs = dite(koren, "borders");
    pugi::xml_node xf = d.StylBunky(styl);
    pugi::xml_node puvodniOkraj = xf ? d.Okraj(xf.attribute("borderId").as_int()) : pugi::xml_node();
    pugi::xml_node okraj = puvodniOkraj ? bs.append_copy(puvodniOkraj) : bs.append_child("border");
    // Guarantees that the bottom side exists for the steps below, also when the border was just
    // created empty.
    for (const char* strana : {"left", "right", "top", "bottom", "diagonal"})
      if (!dite(okraj, strana)) okraj.append_child(strana);
    pugi::xml_node dole = dite(okraj, "bottom");
    while (pugi::xml_node k = dole.first_child()) dole.remove_child(k);
    dole.remove_attribute("style");
    const char* styly = vaha == 1 ? "hair" : vaha == -4138 ? "medium" : vaha == 4 ? "thick" : "thin";
    dole.append_attribute("style") = styly;
    dole.append_child("color").append_attribute("auto") = "1";
    // Counted after the append, so the copy is the last one: three borders before make four now,
    // and its id is 3.
    long pocetOkraju = 0;
    for (pugi::xml_node b : bs.children())
      if (mistni(b.name()) == "border") ++pocetOkraju;
    d.PocetDeti(bs, "count");
    pugi::xml_node noveXf = xf ? xfs.append_copy(xf) : xfs.append_child("xf");
    // Setting a value on a missing attribute does nothing in pugixml, so it has to be appended
    // first.
    if (!noveXf.attribute("borderId")) noveXf.append_attribute("borderId");
    noveXf.attribute("borderId").set_value(pocetOkraju - 1);
    if (!noveXf.attribute("applyBorder")) noveXf.append_attribute("applyBorder");
    noveXf.attribute("applyBorder").set_value("1");
    long pocetXf = 0;
    for (pugi::xml_node x : xfs.children())
      if (mistni(x.name()) == "xf") ++pocetXf;
    d.PocetDeti(xfs, "count");
    novy = static_cast<int>(pocetXf - 1);
    d.SeznamXfPlatny = false;
    // An index that was past the end may have been stored as −1; with ten formats, index 10
    // becomes real with this append.
    d.MistaStylu.clear();
    d.OkrajoveStyly[{styl, vaha}] = novy;
    // The new style with the same weight leads to itself, so a repeated call on the cell adds no
    // further copy.
    d.OkrajoveStyly[{novy, vaha}] = novy;
    d.StylyZmeneny = true;
  }
  if (!c.attribute("s")) c.append_attribute("s");
  c.attribute("s").set_value(novy);
}

std::string TSesit::SpodniOkrajBunky(long radek, long sloupec) const {
  pugi::xml_node xf = F->StylBunky(Styl(radek, sloupec));
  if (!xf) return {};
  pugi::xml_node okraj = F->Okraj(xf.attribute("borderId").as_int());
  return okraj ? dite(okraj, "bottom").attribute("style").value() : "";
}

// Works on inline strings alone; other cells and a length of zero or less are left untouched. The
// position counts from 1, in characters rather than bytes.
void TSesit::NastavPismo(long radek, long sloupec, long prvni, long delka, const std::string& pismo, double velikost,
                         const std::string& rezPisma) {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c || std::string(c.attribute("t").value()) != "inlineStr" || delka <= 0) return;
  std::vector<TUsekInt> useky = usekyBunky(c);
  const std::string rez = sys::Lower(rezPisma);
  const bool tucne = rez.find("bold") != std::string::npos || rez.find("tučn") != std::string::npos;
  const bool kurziva = rez.find("italic") != std::string::npos || rez.find("kurzív") != std::string::npos;
  // The range is half-open and zero-based: prvni 3 and delka 2 give od 2 and po 4.
  const std::size_t od = static_cast<std::size_t>(std::max(1L, prvni) - 1);
  const std::size_t po = od + static_cast<std::size_t>(delka);
  // Split the runs at the two ends, then set the font of the runs between them.
  std::vector<TUsekInt> nove;
  std::size_t pozice = 0;
  for (const TUsekInt& u : useky) {
    const std::size_t n = sys::Utf8Length(u.Text);
    std::size_t z = 0;
    for (std::size_t hranice : {od, po}) {
      // Cuts only strictly inside the run, so no empty piece arises at its edges. With od 2 and po
      // 4, "Hello" becomes "He", "ll" and "o", each keeping the properties of the run it came
      // from.
      if (hranice > pozice + z && hranice < pozice + n) {
        TUsekInt cast = u;
        cast.Text = sys::Utf8Copy(u.Text, z, hranice - pozice - z);
        nove.push_back(cast);
        z = hranice - pozice;
      }
    }
    TUsekInt zbytek = u;
    zbytek.Text = sys::Utf8Copy(u.Text, z);
    nove.push_back(zbytek);
    pozice += n;
  }
  pozice = 0;
  for (TUsekInt& u : nove) {
    const std::size_t n = sys::Utf8Length(u.Text);
    // After the split no piece straddles an end of the range, so a piece is either wholly inside
    // or left as it was.
    if (pozice >= od && pozice + n <= po && n > 0) {
      u.MaPismo = true;
      u.Pismo = pismo;
      u.Velikost = velikost;
      u.Tucne = tucne;
      u.Kurziva = kurziva;
    }
    pozice += n;
  }
  // The runs were copied out as strings beforehand, so the old element can go before the new one
  // is built.
  c.remove_child("is");
  pugi::xml_node is = c.append_child("is");
  for (const TUsekInt& u : nove) {
    if (u.Text.empty()) continue;
    pugi::xml_node r = is.append_child("r");
    if (u.MaPismo) {
      pugi::xml_node pr = r.append_child("rPr");
      if (!u.Pismo.empty()) pr.append_child("rFont").append_attribute("val") = u.Pismo.c_str();
      if (u.Tucne) pr.append_child("b");
      if (u.Kurziva) pr.append_child("i");
      if (u.Velikost > 0) pr.append_child("sz").append_attribute("val") = cisloText(u.Velikost).c_str();
    }
    pugi::xml_node t = r.append_child("t");
    // Pieces often begin or end with a space after a split; without this attribute a reader may
    // drop it.
    t.append_attribute("xml:space") = "preserve";
    t.text().set(textDoXml(u.Text).c_str());
  }
}

std::vector<TSesit::TUsek> TSesit::Useky(long radek, long sloupec) const {
  std::vector<TUsek> out;
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c || std::string(c.attribute("t").value()) != "inlineStr") return out;
  // A run without properties comes out with an empty font name and size 0, since MaPismo is not
  // passed on.
  for (const TUsekInt& u : usekyBunky(c)) out.push_back({u.Text, u.Pismo, u.Velikost, u.Tucne, u.Kurziva});
  return out;
}

}  // namespace dozizi::sheet
