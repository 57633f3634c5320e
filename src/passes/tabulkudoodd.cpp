// tabulkudoodd.cpp — the table-to-model filler.
#include "passes/tabulkudoodd.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>

#include "common/plotlimits.h"
#include "common/textychyb.h"
#include "common/texthelpers.h"
#include "framework/textroutines.h"
#include "model/batch/ramec.h"
#include "model/lesnimnozina.h"
#include "model/levels/mnoziny.h"
#include "model/levels/urovne.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"

namespace dozizi::app {

namespace {

// Fills the element tree of the compartment LOdd from the rows of a table, as the ini file
// prescribes. Its sections work in pairs matched by position: selection rows tell which element a
// table row belongs to, filled rows tell which property gets which column, constant or sum.
// nactiZIniFile reads them, UpravPredpisNaplneniPolozek splits the method from the value, and
// JeVsechnoVPoradku checks the outcome against the model and the table, in that order. Napln then
// walks the tree for the current row of TabHodnot; sums need a constant pass before the rows.
// vytvorVOddBezlesiJineOstatni creates non-forest elements the table has and the tree lacks,
// pointing TabHodnot at its own rows meanwhile.
std::string NormPredpis(const std::string& s) { return sys::Upper(common::BezMezer(s)); }

// Trims spaces at both ends and keeps those inside, unlike NormPredpis; tabs stay. A text of
// spaces alone ends with a equal to b and gives an empty string.
std::string OrezPredpis(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// OrezPredpis without the copy.
std::string_view OrezNahled(std::string_view s) {
  // The result points into the caller's text, so it must not outlive it.
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// The level names an ini row may have on its left side, in the normalized form of NormPredpis.
// Vzor needs a branch for every name here: a name without one would be reported by
// KontrolaRadkuUrovne as an unknown property instead of an unknown level.
constexpr const char* kUrovne[] = {"ODDELENI", "DILEC",   "POROST",    "POROSTNISKUPINA", "BEZLESI",   "JINYPOZEMEK",
                                   "OSTATNI",  "ETAZ",    "ZALESNENI", "DREVINA",         "POSKOZENI"};

// Makes an empty element of the level, used just to ask which properties its class knows. The name
// must already be normalized; an unknown one gives null.
std::unique_ptr<framework::TOwnerEntity> Vzor(const std::string& uroven) {
  if (uroven == "ODDELENI") return std::make_unique<model::TOddeleni>();
  if (uroven == "DILEC") return std::make_unique<model::TDilec>();
  if (uroven == "POROST") return std::make_unique<model::TPorost>();
  if (uroven == "POROSTNISKUPINA") return std::make_unique<model::TPorostniSkupina>();
  if (uroven == "BEZLESI") return std::make_unique<model::TBezlesi>();
  if (uroven == "JINYPOZEMEK") return std::make_unique<model::TJinyPozemek>();
  if (uroven == "OSTATNI") return std::make_unique<model::TOstatni>();
  if (uroven == "ETAZ") return std::make_unique<model::TEtaz>();
  if (uroven == "ZALESNENI") return std::make_unique<model::TZalesneni>();
  if (uroven == "DREVINA") return std::make_unique<model::TDrevina>();
  if (uroven == "POSKOZENI") return std::make_unique<model::TPoskozeni>();
  return nullptr;
}

// 0: good; 1: the left side names no level; 2: the level has no such property.
int KontrolaRadkuUrovne(const TRadekPredpisu& r) {
  const std::string l = NormPredpis(r.Levy);
  if (std::find(std::begin(kUrovne), std::end(kUrovne), l) == std::end(kUrovne)) return 1;
  // The left side is compared normalized, but the property name is passed on as it was written in
  // the ini file. The sample element is dropped at the end of the check.
  std::unique_ptr<framework::TOwnerEntity> e = Vzor(l);
  return e && e->HasPropertyByName(r.Pravy) ? 0 : 2;
}

// Reads one ini section into pairs of left and right side, in the order the section gives them.
// That order matters, because the other methods match rows of two sections by their index. A
// missing file and a missing section end in the same warning and false, with out left empty; a
// section that exists but has no rows is a success.
bool NactiSekci(const std::string& soubor, const std::string& sekce, TPredpis& out) {
  out.clear();
  const std::filesystem::path cesta = sys::FindNoCase(sys::NativePath(soubor));
  // With the error code a failing test of the path does not throw; it counts as a missing file.
  std::error_code ec;
  bool ok = std::filesystem::exists(cesta, ec);
  if (ok) {
    const sys::TIniFile ini(cesta);
    ok = ini.SectionExists(sekce);
    if (ok)
      for (const auto& [klic, hodnota] : ini.ReadSectionValues(sekce)) {
        // Empty values are dropped and take no index, so they do not shift the pairing with the
        // other section.
        if (hodnota.empty()) continue;
        // The split is at the first equals sign, so any later one stays in the right side: "A =
        // B=C" gives "A" and "B=C". Without a sign the whole text is the left side and the right
        // side is empty.
        const std::size_t rovna = hodnota.find('=');
        if (rovna == std::string::npos) out.push_back({OrezPredpis(hodnota), {}});
        else out.push_back({OrezPredpis(hodnota.substr(0, rovna)), OrezPredpis(hodnota.substr(rovna + 1))});
      }
  }
  if (!ok)
    ui::Ui().ShowMessage("Chybí soubor \"" + soubor + "\" nebo v něm sekce \"" + sekce + "\".", ui::TMessageKind::Warning);
  return ok;
}

// Fifteen significant digits in the shortest of the fixed and exponent forms, a point for the decimal
// separator whatever the locale.
std::string CisloJakoText(double v) {
  char text[64];
  // Fifteen digits hide the rounding error of binary sums: 0.1 + 0.2 is written as "0.3", not
  // "0.30000000000000004". A failed conversion gives an empty text.
  const auto [konec, chyba] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
  return chyba == std::errc() ? std::string(text, konec) : std::string();
}

}  // namespace

// Tells whether some filled row has this left side, with blanks and letter case ignored on both
// sides.
bool TTabulkuDoOdd::MaPolozkuNaplneni(const std::string& levy) const {
  for (const TRadekPredpisu& r : FPredpisnaplneniPolozek)
    if (NormPredpis(r.Levy) == NormPredpis(levy)) return true;
  return false;
}

bool TTabulkuDoOdd::nactiZIniFile() {
  {
    const std::filesystem::path cesta = sys::FindNoCase(sys::NativePath(cestaNaIniFile));
    std::error_code ec;
    if (std::filesystem::exists(cesta, ec)) {
      // The first letter decides: "Ano" and "true" switch the copying on, while "NE", an empty
      // value or a missing key switch it off. When the file does not exist, the flag keeps the
      // value it had.
      const std::string k = OrezPredpis(sys::TIniFile(cesta).ReadString("KopirovatSkupinyPodleTabulky", "KopirovatSkupiny", "NE"));
      KopirovatSkupinyPodleTabulky = !k.empty() && (sys::Upper(k.substr(0, 1)) == "A" || sys::Upper(k.substr(0, 1)) == "T");
    }
  }
  // The chain stops at the first section that cannot be read, so the user gets one warning and the
  // later rule lists keep their former content. The last section is read twice on purpose: one
  // copy will hold the values and the other the methods, which UpravPredpisNaplneniPolozek
  // separates.
  return NactiSekci(cestaNaIniFile, PolozkyVyberuSection, FPredpisPolozkyVyberu) &&
         NactiSekci(cestaNaIniFile, podminkypolozekVyberuSection, FPredpispodminkypolozekVyberu) &&
         NactiSekci(cestaNaIniFile, plnenePolozkyVObjektechSection, FPredpisplnenePolozkyVObjektech) &&
         NactiSekci(cestaNaIniFile, naplneniPolozekSection, FPredpisnaplneniPolozek) &&
         NactiSekci(cestaNaIniFile, naplneniPolozekSection, FPredpisZpusobuNaplneniPolozek);
}

// Splits the right side of every filled row at its first colon into method and value: "SUM:PLOCHA"
// becomes method SUM and value PLOCHA, and plain "PLOCHA" becomes TAB_FIELD with the same value.
// Run it once after each nactiZIniFile. A second run would find no prefix any more and turn CONST
// and SUM rows into TAB_FIELD.
bool TTabulkuDoOdd::UpravPredpisNaplneniPolozek() {
  bool dobre = true;
  for (std::size_t i = 0; i < FPredpisplnenePolozkyVObjektech.size(); ++i) {
    FPredpisplnenePolozkyVObjektech[i].Levy = NormPredpis(FPredpisplnenePolozkyVObjektech[i].Levy);
    // The three lists are parallel, so a filled row without its partner cannot be interpreted and
    // ends the work at once. An unknown method, by contrast, is reported and the loop goes on, so
    // that one run names all such rows.
    if (i >= FPredpisnaplneniPolozek.size() || i >= FPredpisZpusobuNaplneniPolozek.size()) {
      ui::Ui().ShowMessage("Chyba v P0110nac.ini" + std::string("I=") + std::to_string(i) +
                           "Names=" + FPredpisplnenePolozkyVObjektech[i].Levy);
      return false;
    }
    // Normalizing covers the whole right side, so the value after the colon loses its blanks and
    // is upper-cased too, including the text of a constant.
    const std::string S = NormPredpis(FPredpisnaplneniPolozek[i].Pravy);
    const std::size_t p = S.find(':');
    FPredpisnaplneniPolozek[i].Pravy = p == std::string::npos ? S : S.substr(p + 1);
    const std::string metoda = p == std::string::npos ? "TAB_FIELD" : S.substr(0, p);
    FPredpisZpusobuNaplneniPolozek[i].Pravy = metoda;
    if (metoda != "TAB_FIELD" && metoda != "CONST" && metoda != "SUM") {
      ui::Ui().ShowMessage("V souboru " + cestaNaIniFile + ", na pravé straně sekce " + naplneniPolozekSection +
                           " je u položky \"" + FPredpisnaplneniPolozek[i].Levy + "\" před dvojtečkou nesmyslný údaj \"" +
                           metoda + "\". Může být jen TAB_FIELD,CONST,SUM.");
      dobre = false;
    }
  }
  return dobre;
}

// Remembers the result for each pair of left and right side, since a check creates a sample
// element. The result depends on these two texts alone, so it stays valid when the rules are read
// again.
int TTabulkuDoOdd::KontrolaUrovne(const TRadekPredpisu& r) const {
  for (const auto& [radek, vysledek] : FKontrolyUrovni)
    if (radek.Levy == r.Levy && radek.Pravy == r.Pravy) return vysledek;
  const int vysledek = KontrolaRadkuUrovne(r);
  FKontrolyUrovni.emplace_back(r, vysledek);
  return vysledek;
}

// Checks both pairs of sections and stops at the first wrong row with a message. It needs the
// methods already split off by UpravPredpisNaplneniPolozek; otherwise a right side such as
// "CONST:5" would be looked up as a column name.
bool TTabulkuDoOdd::JeVsechnoVPoradku() {
  const auto kontrola = [&](const TPredpis& vyber, const TPredpis& podminky, const std::string& sekceVyber,
                            const std::string& sekcePodminky, bool plnene) {
    for (std::size_t i = 0; i < vyber.size(); ++i) {
      // Rows are counted from one in the messages. The number is the position among the rows kept
      // by NactiSekci, which left out empty values.
      const std::string N = std::to_string(i + 1);
      switch (KontrolaUrovne(vyber[i])) {
        case 1:
          ui::Ui().ShowMessage("V souboru " + cestaNaIniFile + " sekci " + sekceVyber + " je na řádku " + N +
                               " chybně levá strana \"" + vyber[i].Levy +
                               "\". Může být jen ODDELENI,DILEC,POROST,POROSTNISKUPINA,BEZLESI,JINYPOZEMEK,OSTATNI,ETAZ,"
                               "ZALESNENI,DREVINA,POSKOZENI.");
          return false;
        case 2:
          ui::Ui().ShowMessage("V souboru " + cestaNaIniFile + ", na pravé straně sekce " + sekceVyber +
                               " je polozka \"" + vyber[i].Pravy + "\", která není žádnou lesnicku vlastostí prvku " +
                               vyber[i].Levy + ".");
          return false;
        default:
          break;
      }
      // A shorter section of columns fails here instead of being read past its end.
      if (i >= podminky.size() || NormPredpis(podminky[i].Levy) != NormPredpis(vyber[i].Pravy)) {
        ui::Ui().ShowMessage("V souboru " + cestaNaIniFile + " na řádku " + N + " není levá strana sekce " +
                             sekcePodminky + " rovna pravé straně sekce " + sekceVyber);
        return false;
      }
      // The right side of a constant is the value itself, not a column, so it is not looked for in
      // the table.
      if (plnene && i < FPredpisZpusobuNaplneniPolozek.size() && FPredpisZpusobuNaplneniPolozek[i].Pravy == "CONST")
        continue;
      // A table that is absent or not open is reported in the same way as a missing column.
      if (!TabHodnot || !TabHodnot->Otevrena || !TabHodnot->MaSloupec(podminky[i].Pravy)) {
        ui::Ui().ShowMessage("V souboru " + cestaNaIniFile + ", na pravé straně sekce " + sekcePodminky + " je polozka " +
                             podminky[i].Pravy + ", která není v tabulce " + cestaNaTabulku + ".");
        return false;
      }
    }
    return true;
  };
  return kontrola(FPredpisPolozkyVyberu, FPredpispodminkypolozekVyberu, PolozkyVyberuSection,
                  podminkypolozekVyberuSection, false) &&
         kontrola(FPredpisplnenePolozkyVObjektech, FPredpisnaplneniPolozek, plnenePolozkyVObjektechSection,
                  naplneniPolozekSection, true);
}

// An element matches when every selection row of its level agrees with the table row. A level with
// no selection row therefore matches any element, and the constant pass matches all elements,
// because it does not depend on a row.
bool TTabulkuDoOdd::EntitaVyhovuje(TZpusobNaplneni z, framework::TOwnerEntity& e, std::string_view SObjekt) const {
  if (z == TZpusobNaplneni::Konstantou) return true;
  for (std::size_t i = 0; i < FPredpisPolozkyVyberu.size() && i < FPredpispodminkypolozekVyberu.size(); ++i) {
    if (StejneBezMezer(FPredpisPolozkyVyberu[i].Levy, SObjekt) && !RadekVyberuSedi(e, i)) return false;
  }
  return true;
}

bool TTabulkuDoOdd::RadekVyberuSedi(framework::TOwnerEntity& e, std::size_t i) const {
  const std::string hodnota = e.GetPropertyStringByName(FPredpisPolozkyVyberu[i].Pravy);
  // Without a table the row's value counts as empty, so just an element whose property is empty
  // too will agree.
  const std::string radek = TabHodnot ? TabHodnot->Hodnota(FPredpispodminkypolozekVyberu[i].Pravy) : std::string();
  return StejneBezMezer(hodnota, radek);
}

// Goes through the whole set without stopping, so with several matching elements the last one is
// returned; null means no match or no set.
framework::TOwnerEntity* TTabulkuDoOdd::vyhovujiciEntita(model::TLesniMnozina* mn, const std::string& SObjekt) const {
  framework::TOwnerEntity* posledni = nullptr;
  if (!mn) return nullptr;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<framework::TOwnerEntity*>(mn->Get(i)))
      if (EntitaVyhovuje(TZpusobNaplneni::PolozkamaVyberu_idetifikatorem, *e, SObjekt)) posledni = e;
  return posledni;
}

namespace {

const std::string kTabField = "TAB_FIELD";

// One filled row: property P of e from V (a column of the row, a constant or a sum, as the method M
// says); radek() gives the table row's value of the column V.
template <class FRadek>
void ZmenPolozku(TZpusobNaplneni z, framework::TOwnerEntity& e, const std::string& P, const std::string& V,
                 const std::string& M, const FRadek& radek) {
  // This property is written directly by a SUM row instead of being read, added to and written
  // back. In the constant pass it gets the text "VymazVse" where other sums get "0".
  const bool cisloTel = StejneBezMezer(P, "PRIDEJCISLO_TEL");
  switch (z) {
    case TZpusobNaplneni::ZRadkuTabulky:
      if (M == "TAB_FIELD" || (M == "SUM" && cisloTel)) e.SetPropertyStringByName(P, radek());
      else if (M == "SUM")
        e.SetPropertyStringByName(P, CisloJakoText(framework::StrToFloatAnySep(radek()) +
                                                   framework::StrToFloatAnySep(e.GetPropertyStringByName(P))));
      break;
    case TZpusobNaplneni::Konstantou:
      // The constant pass writes constants and resets sums. TAB_FIELD rows are left alone here,
      // just as CONST rows are left alone in the row pass.
      if (M == "CONST") e.SetPropertyStringByName(P, V);
      else if (M == "SUM") e.SetPropertyStringByName(P, cisloTel ? "VymazVse" : "0");
      break;
    case TZpusobNaplneni::PolozkamaVyberu_idetifikatorem:
      // Used for a newly created element, whose selection properties are copied from the row. The
      // method is ignored, since it belongs to the filled rows and not to the selection rows
      // passed in this case.
      e.SetPropertyStringByName(P, radek());
      break;
  }
}

}  // namespace

void TTabulkuDoOdd::EntituZmenDlePredpisu(TZpusobNaplneni z, framework::TOwnerEntity& e, std::string_view SObjekt,
                                          const TPredpis& plnene, const TPredpis& naplneni) const {
  for (std::size_t i = 0; i < plnene.size() && i < naplneni.size(); ++i) {
    if (!StejneBezMezer(plnene[i].Levy, SObjekt)) continue;
    const std::string& V = naplneni[i].Pravy;
    const std::string& M = i < FPredpisZpusobuNaplneniPolozek.size() ? FPredpisZpusobuNaplneniPolozek[i].Pravy : kTabField;
    // The column is read through a function, so the table is not touched when the method does not
    // need the row's value, as with a constant.
    ZmenPolozku(z, e, plnene[i].Pravy, V, M, [&] { return TabHodnot ? TabHodnot->Hodnota(V) : std::string(); });
  }
}

// The same filling as EntituZmenDlePredpisu, but with the rows of the level and the values of the
// table row found beforehand. The numbers in radky index the filled rows, and hodnoty must hold a
// value for each of them.
void TTabulkuDoOdd::ZmenRadky(TZpusobNaplneni z, framework::TOwnerEntity& e, const std::vector<std::size_t>& radky,
                              const std::vector<std::string>& hodnoty) const {
  for (const std::size_t i : radky) {
    const std::string& M = i < FPredpisZpusobuNaplneniPolozek.size() ? FPredpisZpusobuNaplneniPolozek[i].Pravy : kTabField;
    ZmenPolozku(z, e, FPredpisplnenePolozkyVObjektech[i].Pravy, FPredpisnaplneniPolozek[i].Pravy, M,
                [&]() -> const std::string& { return hodnoty[i]; });
  }
}

// Keeps the remembered rules of the levels in step with the ini rows. FPravidlaPro is a copy of
// the left sides, selection rows first and filled rows after them; a difference in count, order or
// text discards the rules. Right sides need no comparison, as the rules hold row numbers and the
// texts are read from the lists at the time of use.
void TTabulkuDoOdd::OverPravidla() const {
  const std::size_t vyber = std::min(FPredpisPolozkyVyberu.size(), FPredpispodminkypolozekVyberu.size());
  const std::size_t plnene = std::min(FPredpisplnenePolozkyVObjektech.size(), FPredpisnaplneniPolozek.size());
  bool stejne = FPravidlaVyber == vyber && FPravidlaPro.size() == vyber + plnene;
  for (std::size_t i = 0; stejne && i < vyber; ++i) stejne = FPravidlaPro[i] == FPredpisPolozkyVyberu[i].Levy;
  for (std::size_t i = 0; stejne && i < plnene; ++i)
    stejne = FPravidlaPro[vyber + i] == FPredpisplnenePolozkyVObjektech[i].Levy;
  if (!stejne) {
    FPravidla.clear();
    FPravidlaPro.clear();
    for (std::size_t i = 0; i < vyber; ++i) FPravidlaPro.push_back(FPredpisPolozkyVyberu[i].Levy);
    FPravidlaVyber = vyber;
    for (std::size_t i = 0; i < plnene; ++i) FPravidlaPro.push_back(FPredpisplnenePolozkyVObjektech[i].Levy);
  }
}

// Finds the rows that concern a level and remembers them; OverPravidla must have run first. The
// caller gets a reference into FPravidla, and Napln holds several of them while further levels are
// being added, so the container must keep references valid when it grows.
const TTabulkuDoOdd::TPravidlaUrovne& TTabulkuDoOdd::PravidlaUrovne(const char* uroven) const {
  for (const auto& [u, p] : FPravidla)
    if (u == uroven) return p;
  TPravidlaUrovne p;
  for (std::size_t i = 0; i < FPravidlaPro.size(); ++i) {
    if (!StejneBezMezer(FPravidlaPro[i], uroven)) continue;
    // With two selection rows, index 1 is selection row 1 and index 3 is filled row 1, because the
    // filled rows follow the selection rows in FPravidlaPro.
    if (i < FPravidlaVyber) {
      p.Vyber = true;
      p.RadkyVyberu.push_back(i);
    } else {
      p.Plneni = true;
      p.RadkyPlneni.push_back(i - FPravidlaVyber);
    }
  }
  return FPravidla.emplace_back(uroven, std::move(p)).second;
}

bool TTabulkuDoOdd::VyhovujeRadkum(framework::TOwnerEntity& e, const std::vector<std::size_t>& radky) const {
  for (const std::size_t i : radky)
    if (!RadekVyberuSedi(e, i)) return false;
  return true;
}

// Like a check by RadekVyberuSedi for every row in radky, but against values already read from the
// table. An empty list matches.
bool TTabulkuDoOdd::VyhovujeHodnotam(framework::TOwnerEntity& e, const std::vector<std::size_t>& radky,
                                     const std::vector<std::string>& hodnoty) const {
  for (const std::size_t i : radky)
    if (!StejneBezMezer(e.GetPropertyStringByName(FPredpisPolozkyVyberu[i].Pravy), hodnoty[i])) return false;
  return true;
}

// Returns the table columns that identify an element of the level, joined by commas in the order
// of the selection rows, or an empty text when the level has none.
std::string TTabulkuDoOdd::PolozkyVyberuVTabulce(const std::string& nameObjektu) const {
  std::string out;
  for (std::size_t i = 0; i < FPredpisPolozkyVyberu.size() && i < FPredpispodminkypolozekVyberu.size(); ++i) {
    if (!sys::SameText(OrezNahled(FPredpisPolozkyVyberu[i].Levy), OrezNahled(nameObjektu))) continue;
    if (!out.empty()) out += ",";
    out += FPredpispodminkypolozekVyberu[i].Pravy;
  }
  return out;
}

void TTabulkuDoOdd::napln(TZpusobNaplneni z, TKolikNacist k, const std::string& SDil, const std::string& SPor,
                          const std::string& SPsk) {
  Napln(z, k, SDil, SPor, SPsk, nullptr);
}

void TTabulkuDoOdd::Napln(TZpusobNaplneni z, TKolikNacist k, const std::string& SDil, const std::string& SPor,
                          const std::string& SPsk, const TSloupceRadku* sloupce) {
  if (!LOdd) return;
  std::string sloupecPSK;
  if (KopirovatSkupinyPodleTabulky) {
    // The loop does not stop at a match, so the last selection row for PSK supplies the column.
    for (std::size_t i = 0; i < FPredpispodminkypolozekVyberu.size(); ++i)
      if (NormPredpis(FPredpispodminkypolozekVyberu[i].Levy) == "PSK") sloupecPSK = FPredpispodminkypolozekVyberu[i].Pravy;
    // Without this column a missing group cannot be named, so copying is switched off in the
    // object itself. The change lasts for later rows and also decides whether NaplnZCeleTabulky
    // removes the marks at its end.
    if (sloupecPSK.empty() || !TabHodnot || !TabHodnot->MaSloupec(sloupecPSK)) KopirovatSkupinyPodleTabulky = false;
  }
  // A row that belongs to another compartment ends here, before anything in the tree is changed.
  if (!EntitaVyhovuje(z, *LOdd, "ODDELENI")) return;
  Zmen(z, *LOdd, "ODDELENI");
  // An element of a level no selection row names passes, and one of a level no filled row names is
  // left as it is, so neither is compared with the rows for every element. The rules of each level
  // are found once for the row, and so are the row's values of the selection and filled rows.
  OverPravidla();
  const TPravidlaUrovne& pDil = PravidlaUrovne("DILEC");
  const TPravidlaUrovne& pPor = PravidlaUrovne("POROST");
  const TPravidlaUrovne& pPsk = PravidlaUrovne("POROSTNISKUPINA");
  const TPravidlaUrovne& pEt = PravidlaUrovne("ETAZ");
  const TPravidlaUrovne& pDr = PravidlaUrovne("DREVINA");
  const TPravidlaUrovne& pPo = PravidlaUrovne("POSKOZENI");
  const TPravidlaUrovne* const pOstatni[] = {&PravidlaUrovne("BEZLESI"), &PravidlaUrovne("JINYPOZEMEK"),
                                             &PravidlaUrovne("OSTATNI")};
  // In the constant pass these values stay empty. That is enough, because matching is then skipped
  // and ZmenPolozku does not ask for a row value.
  std::vector<std::string> hodnotyVyberu(FPravidlaVyber), hodnotyPlneni(FPravidlaPro.size() - FPravidlaVyber);
  if (z != TZpusobNaplneni::Konstantou && TabHodnot) {
    for (std::size_t i = 0; i < hodnotyVyberu.size(); ++i)
      hodnotyVyberu[i] = sloupce ? TabHodnot->HodnotaNa(sloupce->Vyber[i])
                                 : TabHodnot->Hodnota(FPredpispodminkypolozekVyberu[i].Pravy);
    for (std::size_t i = 0; i < hodnotyPlneni.size(); ++i)
      hodnotyPlneni[i] = sloupce ? TabHodnot->HodnotaNa(sloupce->Plneni[i]) : TabHodnot->Hodnota(FPredpisnaplneniPolozek[i].Pravy);
  }
  // A level is walked only when it or a level below it has something to fill: below a level with
  // nothing to fill, matching an element changes nothing.
  const bool doDrevin = pDr.Plneni || pPo.Plneni;
  const bool doEtazi = pEt.Plneni || doDrevin;
  const bool doSkupin = pPsk.Plneni || doEtazi;
  const bool doOstatnich = pOstatni[0]->Plneni || pOstatni[1]->Plneni || pOstatni[2]->Plneni;
  // Groups are copied in the row pass alone; the constant pass has no row that could ask for a
  // group.
  const bool kopirovat = KopirovatSkupinyPodleTabulky && z == TZpusobNaplneni::ZRadkuTabulky;
  const bool doPorostu = pPor.Plneni || doSkupin || doOstatnich || kopirovat;
  // An element of a level's own class is its entity as it is; any other element is cast.
  const auto entita = [](auto* e) -> framework::TOwnerEntity* {
    if constexpr (std::is_convertible_v<decltype(e), framework::TOwnerEntity*>) return e;
    else return dynamic_cast<framework::TOwnerEntity*>(e);
  };
  const auto vyhovuje = [&](auto* e, const TPravidlaUrovne& p) {
    framework::TOwnerEntity* oe = entita(e);
    if (!oe) return false;
    // Constants and resets must reach every element of the walked part, so the selection is
    // bypassed in that pass.
    return !p.Vyber || z == TZpusobNaplneni::Konstantou || VyhovujeHodnotam(*oe, p.RadkyVyberu, hodnotyVyberu);
  };
  const auto zapis = [&](auto* e, const TPravidlaUrovne& p) {
    if (!p.Plneni) return;
    if (framework::TOwnerEntity* oe = entita(e)) ZmenRadky(z, *oe, p.RadkyPlneni, hodnotyPlneni);
  };
  const auto ProOstatni = [&](model::TLesniMnozina* mn, const TPravidlaUrovne& pr) {
    for (int s = 0; s < mn->GetCount(); ++s)
      if (vyhovuje(mn->Get(s), pr)) zapis(mn->Get(s), pr);
  };
  model::TDilecMN* dilce = LOdd->GetDilecMN();
  for (int i = 0; i < dilce->GetCount(); ++i) {
    auto* d = dynamic_cast<model::TDilec*>(dilce->Get(i));
    if (!d) continue;
    // The narrower the range k, the more names are compared: the subcompartment for anything below
    // the whole compartment, the stand for nacPorost and NacSkupinu, the group for NacSkupinu.
    // These comparisons are exact, unlike those of the selection rows, which ignore blanks.
    if (k != TKolikNacist::nacOddeleni && d->GetDIL() != SDil) continue;
    if (!vyhovuje(d, pDil)) continue;
    zapis(d, pDil);
    if (!doPorostu) continue;
    model::TPorostMN* porosty = d->GetPorostMN();
    for (int j = 0; j < porosty->GetCount(); ++j) {
      auto* p = dynamic_cast<model::TPorost*>(porosty->Get(j));
      if (!p) continue;
      if ((k == TKolikNacist::nacPorost || k == TKolikNacist::NacSkupinu) && p->GetPOR() != SPor) continue;
      if (!vyhovuje(p, pPor)) continue;
      zapis(p, pPor);
      const auto skupinaPlati = [&](framework::TElement* e) {
        auto* s = dynamic_cast<model::TPorostniSkupina*>(e);
        return s && (k != TKolikNacist::NacSkupinu || s->GetPSK() == SPsk);
      };
      // This must come before the walk through the groups, so that a group copied now is matched
      // and filled from the same table row.
      if (kopirovat) {
        bool nalezeno = false;
        model::TPorostniSkupinaMN* sk = p->GetPorostniSkupinaMN();
        // A copy is made just when the row fits no element of the stand, neither a group nor one
        // of the three non-forest kinds tried next.
        for (int s = 0; s < sk->GetCount() && !nalezeno; ++s) nalezeno = skupinaPlati(sk->Get(s)) && vyhovuje(sk->Get(s), pPsk);
        for (auto [mn, pr] : {std::pair<model::TLesniMnozina*, const TPravidlaUrovne*>{p->GetBezlesiMN(), pOstatni[0]},
                              {p->GetJinyPozemekMN(), pOstatni[1]}, {p->GetOstatniMN(), pOstatni[2]}})
          for (int s = 0; s < mn->GetCount() && !nalezeno; ++s) nalezeno = vyhovuje(mn->Get(s), *pr);
        if (!nalezeno) {
          // TabHodnot and the column are certain to exist here, because the check at the start of
          // Napln would otherwise have cleared the copying flag.
          const std::string znacka = OrezPredpis(TabHodnot->Hodnota(sloupecPSK));
          bool jenJedna = true, chyba = false;
          if (model::TPorostniSkupina* vzor = model::VzorovaPSK(*porosty, znacka, jenJedna, chyba)) {
            model::TPorostniSkupina* kopie = vzor->KopiePorostniSkupiny();
            // The copy takes the mark from the row in both its name and its PSK. It would
            // otherwise keep the mark of its pattern and fail the selection below.
            kopie->SetName(znacka);
            kopie->SetPSK(znacka);
            sk->AddElement(kopie);
          }
        }
      }
      if (doSkupin) {
        model::TPorostniSkupinaMN* skupiny = p->GetPorostniSkupinaMN();
        for (int s = 0; s < skupiny->GetCount(); ++s) {
          auto* psk = dynamic_cast<model::TPorostniSkupina*>(skupiny->Get(s));
          // A null cast is caught by skupinaPlati, so psk is not used before it has been checked.
          if (!skupinaPlati(psk) || !vyhovuje(psk, pPsk)) continue;
          zapis(psk, pPsk);
          if (!doEtazi) continue;
          model::TEtazMN* etaze = psk->GetEtazMN();
          for (int e = 0; e < etaze->GetCount(); ++e) {
            auto* et = dynamic_cast<model::TEtaz*>(etaze->Get(e));
            if (!et || !vyhovuje(et, pEt)) continue;
            zapis(et, pEt);
            if (!doDrevin) continue;
            model::TDrevinaMN* dreviny = et->GetDrevinaMN();
            for (int r = 0; r < dreviny->GetCount(); ++r) {
              auto* dr = dynamic_cast<model::TDrevina*>(dreviny->Get(r));
              if (!dr || !vyhovuje(dr, pDr)) continue;
              zapis(dr, pDr);
              if (!pPo.Plneni) continue;
              model::TLesniMnozina* posk = dr->GetPoskozeniMN();
              for (int q = 0; posk && q < posk->GetCount(); ++q)
                if (vyhovuje(posk->Get(q), pPo)) zapis(posk->Get(q), pPo);
            }
          }
        }
      }
      // Only the non-forest levels with something to fill.
      if (pOstatni[0]->Plneni) ProOstatni(p->GetBezlesiMN(), *pOstatni[0]);
      if (pOstatni[1]->Plneni) ProOstatni(p->GetJinyPozemekMN(), *pOstatni[1]);
      if (pOstatni[2]->Plneni) ProOstatni(p->GetOstatniMN(), *pOstatni[2]);
    }
  }
}

// Applies each table row to the whole compartment. The constant pass is not part of it and has to
// be done by the caller when the rules contain sums or constants.
void TTabulkuDoOdd::NaplnZCeleTabulky() {
  if (!TabHodnot) return;
  // Every row has the same columns: those of the selection and filled rows are found once.
  TSloupceRadku sloupce;
  const std::size_t vyber = std::min(FPredpisPolozkyVyberu.size(), FPredpispodminkypolozekVyberu.size());
  const std::size_t plnene = std::min(FPredpisplnenePolozkyVObjektech.size(), FPredpisnaplneniPolozek.size());
  for (std::size_t i = 0; i < vyber; ++i) sloupce.Vyber.push_back(TabHodnot->Index(FPredpispodminkypolozekVyberu[i].Pravy));
  for (std::size_t i = 0; i < plnene; ++i) sloupce.Plneni.push_back(TabHodnot->Index(FPredpisnaplneniPolozek[i].Pravy));
  for (TabHodnot->First(); !TabHodnot->Eof(); TabHodnot->Next())
    Napln(TZpusobNaplneni::ZRadkuTabulky, TKolikNacist::nacOddeleni, {}, {}, {}, &sloupce);
  // Tested after the loop because Napln may have cleared the flag on the way. The marks can be
  // removed just now, when no further row will look for a pattern group.
  if (KopirovatSkupinyPodleTabulky) vymazOddeleniTake();
}

// Finds or creates the path of elements the current row describes, down to the level u. TabHodnot
// must be set, as the text of a new element is read from it. A row of another compartment creates
// nothing.
void TTabulkuDoOdd::vytvorEntituPodleRadkuTabulky(TUrovenPlneni u) {
  if (!LOdd || !EntitaVyhovuje(TZpusobNaplneni::ZRadkuTabulky, *LOdd, "ODDELENI")) return;
  const auto text = [&](const char* uroven) {
    const std::string sloupce = PolozkyVyberuVTabulce(uroven);
    // The first identifying column names the new element; "-" stands in when the level has no such
    // column or the table lacks it.
    const std::string prvni = sloupce.substr(0, sloupce.find(','));
    return !prvni.empty() && TabHodnot->MaSloupec(prvni) ? OrezPredpis(TabHodnot->Hodnota(prvni)) : std::string("-");
  };
  const auto najdiNeboVytvor = [&](model::TLesniMnozina* mn, const char* uroven) -> framework::TOwnerEntity* {
    // An existing element is reused and made current, so repeated rows for the same place create
    // no duplicate.
    if (framework::TOwnerEntity* e = vyhovujiciEntita(mn, uroven)) {
      mn->SetAktualniPrvek(e);
      return e;
    }
    const std::string t = text(uroven);
    mn->SetNovyPrvekVzdy(t);
    auto* nova = dynamic_cast<framework::TOwnerEntity*>(mn->GetAktualniPrvek());
    if (!nova) return nullptr;
    // The marks are set directly as well, since the selection rows may not write them.
    if (auto* d = dynamic_cast<model::TDilec*>(nova)) d->SetDIL(t);
    if (auto* p = dynamic_cast<model::TPorost*>(nova)) p->SetPOR(t);
    // Writes all selection columns into the new element. The next row with the same values will
    // then find it through vyhovujiciEntita.
    EntituZmenDlePredpisu(TZpusobNaplneni::PolozkamaVyberu_idetifikatorem, *nova, uroven, FPredpisPolozkyVyberu,
                          FPredpispodminkypolozekVyberu);
    return nova;
  };
  if (u == TUrovenPlneni::poOddeleni) return;
  auto* d = dynamic_cast<model::TDilec*>(najdiNeboVytvor(LOdd->GetDilecMN(), "DILEC"));
  if (!d || u == TUrovenPlneni::poDilec) return;
  auto* p = dynamic_cast<model::TPorost*>(najdiNeboVytvor(d->GetPorostMN(), "POROST"));
  if (!p || u == TUrovenPlneni::poPorost) return;
  if (u == TUrovenPlneni::PoBezlesi) najdiNeboVytvor(p->GetBezlesiMN(), "BEZLESI");
  if (u == TUrovenPlneni::PoJine) najdiNeboVytvor(p->GetJinyPozemekMN(), "JINYPOZEMEK");
  if (u == TUrovenPlneni::PoOstatni) najdiNeboVytvor(p->GetOstatniMN(), "OSTATNI");
}

// Creates the non-forest elements in three passes, one for each level. Rows are read from the
// table for the part given by k, reduced to distinct identifying values and passed one at a time
// to vytvorEntituPodleRadkuTabulky. A range of a single group has nothing to create here.
void TTabulkuDoOdd::vytvorVOddBezlesiJineOstatni(TKolikNacist k) {
  if (!LOdd || k == TKolikNacist::NacSkupinu) return;
  TRadkyTabulky* puvodni = TabHodnot;
  const std::pair<const char*, TUrovenPlneni> pruchody[] = {
      {"BEZLESI", TUrovenPlneni::PoBezlesi}, {"JINYPOZEMEK", TUrovenPlneni::PoJine}, {"OSTATNI", TUrovenPlneni::PoOstatni}};
  // The rows of a pass are those of the pass before when it asks for the same part of the compartment.
  std::optional<TRadkyTabulky> vse;
  std::string vseDil, vsePor;
  // The identifying columns of the compartment, subcompartment and stand, the same in every pass.
  std::optional<std::vector<std::string>> sloupceOddeleni;
  // The original's table of values stands again however the pass ends.
  struct TVratTabulku {
    TRadkyTabulky*& Tabulka;
    TRadkyTabulky* Puvodni;
    ~TVratTabulku() { Tabulka = Puvodni; }
  } vrat{TabHodnot, puvodni};
  const auto selhani = [&](const char* uroven, const std::string& co, const std::exception& e) {
    return stores::EChybaZdroje("Tabulka \"" + cestaNaTabulku + "\", oddělení " + std::to_string(LOdd->GetODD()) +
                                ", úroveň " + uroven + ": " + co + " (" + common::TextChyby(e) + ").");
  };
  for (const auto& [uroven, plneni] : pruchody) {
    const auto pridejSloupce = [&](std::vector<std::string>& sloupce, const char* u) {
      const std::string seznam = PolozkyVyberuVTabulce(u);
      // Splits the list at commas and skips empty parts: "ODD,DIL" gives "ODD" from 0 to 3,
      // continues at 4, gives "DIL" up to the end at 7 and stops with od equal to 8.
      for (std::size_t od = 0; od < seznam.size();) {
        const std::size_t carka = std::min(seznam.find(',', od), seznam.size());
        if (carka > od) sloupce.push_back(seznam.substr(od, carka - od));
        od = carka + 1;
      }
    };
    if (!sloupceOddeleni) {
      sloupceOddeleni.emplace();
      for (const char* u : {"ODDELENI", "DILEC", "POROST"}) pridejSloupce(*sloupceOddeleni, u);
    }
    // The distinct rows of the identifying columns. A level whose columns leave out the group number
    // creates nothing, so its rows are neither read nor copied.
    TRadkyTabulky odlisne;
    odlisne.Sloupce = *sloupceOddeleni;
    pridejSloupce(odlisne.Sloupce, uroven);
    odlisne.Otevrena = true;
    if (!odlisne.MaSloupec("SKUPINA")) continue;
    // Every row is read before anything is created: a table that cannot be read stops the load with
    // the compartment as it was read.
    try {
      const std::vector<std::string>& sloupce = odlisne.Sloupce;
      // An empty text means no restriction chosen at this level: it is used for the whole
      // compartment and also when there is no current subcompartment.
      const std::string dil = k == TKolikNacist::nacOddeleni ? std::string() : LOdd->GetDilec() ? LOdd->GetDilec()->GetDIL() : "";
      std::string por;
      if (k == TKolikNacist::nacPorost && LOdd->GetDilec() && LOdd->GetDilec()->GetPorostMN()->GetAktualni())
        por = LOdd->GetDilec()->GetPorostMN()->GetAktualni()->GetPOR();
      // The rows are read again when the wanted subcompartment or stand differs from that of the
      // rows held.
      if (!vse || dil != vseDil || por != vsePor) {
        vse.reset();
        vse = NactiRadkyOddeleni(cestaNaTabulku, LOdd->GetODD(), dil, por, {}, k);
        vseDil = dil;
        vsePor = por;
      }
      std::vector<int> indexy;
      for (const std::string& c : sloupce) indexy.push_back(vse->Index(c));
      // Values are compared exactly, so texts differing in blanks remain separate rows. They still
      // lead to one element, because the selection ignores blanks. The rows keep the order of
      // their first appearance.
      std::set<std::vector<std::string>> videne;
      for (const auto& r : vse->Radky) {
        std::vector<std::string> v;
        for (std::size_t c = 0; c < sloupce.size(); ++c) {
          // A missing column is an error as soon as there is a row to read from it; with no rows
          // the pass simply creates nothing. The exception is caught below and gets the table,
          // compartment and level added.
          if (indexy[c] < 0) throw std::runtime_error("chybí sloupec " + sloupce[c]);
          v.push_back(r[static_cast<std::size_t>(indexy[c])]);
        }
        if (videne.insert(v).second) odlisne.Radky.push_back(v);
      }
    } catch (const std::exception& e) {
      throw selhani(uroven, "řádky nelze přečíst", e);
    }
    TabHodnot = &odlisne;
    for (odlisne.First(); !odlisne.Eof(); odlisne.Next()) {
      const std::string sk = OrezPredpis(odlisne.Hodnota("SKUPINA"));
      // The group code decides which of the three kinds the row describes, so a row is skipped in
      // the passes where its code is out of range.
      const bool vRozsahu = plneni == TUrovenPlneni::PoBezlesi ? common::JeKodBezlesi(sk)
                            : plneni == TUrovenPlneni::PoJine  ? common::JeKodJinePozemky(sk)
                                                               : common::JeKodOstatniPlochy(sk);
      if (!vRozsahu) continue;
      // An element the row should create and cannot stops the load: the compartment is never saved
      // with part of the table's land.
      try {
        vytvorEntituPodleRadkuTabulky(plneni);
      } catch (const std::exception& e) {
        std::string radek;
        for (const std::string& c : odlisne.Sloupce) radek += (radek.empty() ? "" : ", ") + c + " " + OrezPredpis(odlisne.Hodnota(c));
        throw selhani(uroven, "řádek (" + radek + ") nelze převzít", e);
      }
    }
    // The distinct rows end with this pass, so the pointer must leave them before the next one
    // begins.
    TabHodnot = puvodni;
  }
}

// Removes from the text of every group its first "také::" or "take::" mark, up to and including
// the next semicolon: "abc také::12;xyz" becomes "abc xyz". A text without the mark or without a
// closing semicolon stays unchanged.
void TTabulkuDoOdd::vymazOddeleniTake() {
  if (!LOdd) return;
  model::batch::ProSkupiny(*LOdd, [](model::TPorostniSkupina& s) {
    std::string text = s.GetPropertyStringByName("PSK_TEXT");
    std::string mala = text;
    // Just the letters A to Z are lowered, byte for byte, so the copy keeps its length and
    // positions found in it are valid in the original text.
    for (char& c : mala)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::size_t od = mala.find("také::");
    if (od == std::string::npos) od = mala.find("take::");
    // Leaves this group alone; the walk goes on with the next one.
    if (od == std::string::npos) return;
    const std::size_t konec = mala.find(';', od);
    if (konec == std::string::npos) return;
    text.erase(od, konec - od + 1);
    s.SetPropertyStringByName("PSK_TEXT", text);
  });
}

}  // namespace dozizi::app
