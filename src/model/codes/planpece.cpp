// planpece.cpp — what the stand-care plan prints of a storey and a stand group (urgency class, planned
// interventions, afdurureztion by species, mean height, print lines), and the urgency and
// afdurureztion forms of the exchange text.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/codes/doplneni.h"
#include "model/levels/pristup_p.h"

namespace dozizi::model {

using namespace detail;
using T = TEtaz;

namespace {

// Goes through MnozinaKdyzJe, so reading a storey's species asks for the set without demanding
// that it exist. Callers rely on an empty list meaning a storey without species.
std::vector<TDrevina*> Dreviny(TLesniPrvek& e) { return Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)); }

std::int32_t Cele(TLesniPrvek& e, const char* jmeno) { return e.GetPropertyLongIntByName(jmeno); }

// The exchange and management forms of a stored urgency code ("0" … "5", compared exactly).
std::string NalXml(const std::string& kod) {
  // The code is the index: "1" and "4" give "1", the other four give "0". Empty, longer or
  // out-of-range text gives an empty text, and that test also keeps the index within the table.
  static const char* const kXml[] = {"0", "1", "0", "0", "1", "0"};
  return kod.size() == 1 && kod[0] >= '0' && kod[0] <= '5' ? kXml[kod[0] - '0'] : "";
}
std::string NalHosp(const std::string& kod) {
  // Holds the same six values as kTrida in GetNalehavostProPlanPece, indexed the same way ("0"
  // gives "3", "4" gives "2"). The two tables are separate, so a change to one does not reach the
  // other.
  static const char* const kHosp[] = {"3", "1", "2", "3", "2", "1"};
  return kod.size() == 1 && kod[0] >= '0' && kod[0] <= '5' ? kHosp[kod[0] - '0'] : "";
}

// The urgency forms of one stored code, read and written under the stored name's slot.
template <const char* const* Pole>
int SlotNal() {
  // Each template instance has its own static, so the search by name runs once per property and
  // later calls reuse the slot.
  static const int s = T::Rozlozeni().SlotPodleJmena(*Pole);
  return s;
}

// These are named constants because their addresses serve as template arguments; a string literal
// cannot be one.
constexpr const char* kTVYB = "TVYB_NAL";
constexpr const char* kPRO = "PRO_NAL";
constexpr const char* kTO = "TO_NAL";
constexpr const char* kTV = "TV_NAL";

// Adds two properties over one stored code. The lambdas capture nothing: the property reaches them
// through the template argument, and SlotNal turns it into a slot.
template <const char* const* Pole>
void PridejFormyNalehavosti(std::vector<TTelo>& out, const char* xml, const char* hosp) {
  // Reading maps the code, but writing stores the text as it comes: a written "1" is stored as "1"
  // and then reads as "1" in both forms.
  out.push_back({.Jmeno = xml, .CtiS = [](TLesniPrvek& e) { return NalXml(e.HodS(SlotNal<Pole>())); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavS(SlotNal<Pole>(), v); }});
  // Has no write body, so the management form is derived from the stored code and never stored
  // through this entry.
  out.push_back({.Jmeno = hosp, .CtiS = [](TLesniPrvek& e) { return NalHosp(e.HodS(SlotNal<Pole>())); }});
}

std::string ZalDruh(TLesniPrvek& e) { return e.GetPropertyStringByName("ZAL_DRUH"); }

// Czech plural forms: 2 to 4 take one ending, 5 and more the other, so 3 gives "3 části." and 5
// gives "5 částí.". One part or fewer gives an empty text.
std::string PocetCastiSlovne(std::int32_t n) {
  if (n <= 1) return {};
  return std::to_string(n) + (n <= 4 ? " části." : " částí.");
}

}  // namespace

// Goes through the reasons for work in a fixed order: bare storey, PRO, TV, TO. A later planned
// intervention replaces the urgency of an earlier one, even with a less urgent code, unless the
// value is already 1. With PRO_NAL 2 and TV_NAL 3 both planned, the code is 3 and the printed
// class "3"; with PRO_NAL 1 the TV code is not read and the class is "1".
std::string GetNalehavostProPlanPece(TEtaz& e) {
  std::optional<std::int32_t> nal;
  // Also true while nothing is set yet, so the first planned intervention is taken whatever its
  // code.
  auto neniJedna = [&] { return !nal || *nal != 1; };
  if (e.HodI(DOZIZI_SLOT(T, "VEK")) == 0 && Dreviny(e).empty()) nal = 1;
  if (e.HodR(DOZIZI_SLOT(T, "PRO_P")) > 0.001 && neniJedna()) nal = common::NaCeleCislo(e.HodS(DOZIZI_SLOT(T, "PRO_NAL")));
  if (e.HodR(DOZIZI_SLOT(T, "TV_P")) > 0.001 && neniJedna()) nal = common::NaCeleCislo(e.HodS(DOZIZI_SLOT(T, "TV_NAL")));
  if (!e.GetTO_ZPUSOB().empty() && neniJedna()) nal = common::NaCeleCislo(e.HodS(DOZIZI_SLOT(T, "TO_NAL")));
  // Empty when no reason applied or the code lies outside 0 to 5; the range test must precede the
  // indexing below.
  if (!nal || *nal < 0 || *nal > 5) return {};
  static const char* const kTrida[] = {"3", "1", "2", "3", "2", "1"};
  return kTrida[*nal];
}

std::string GetPlanovanyZasah(TEtaz& e) {
  // Every part appended below ends with a comma, which lets the parts be optional in any
  // combination; one pop_back then removes the last comma.
  std::string out;
  if (e.HodR(DOZIZI_SLOT(T, "PRO_P")) > 0.001) out += "prořezávka,";
  if (e.HodR(DOZIZI_SLOT(T, "TV_P")) > 0.001) out += "probírka " + std::to_string(Cele(e, "Etaz_TV")) + " m3,";
  if (!e.GetTO_ZPUSOB().empty())
    out += e.GetPropertyStringByName("TO_ZPUSOB_JenomNazev") + " " + std::to_string(Cele(e, "Etaz_TO")) + " m3,";
  // "0" and "-" count as no reforestation, just like an empty code. The comparison is exact,
  // without trimming.
  const std::string zal = ZalDruh(e);
  if (!zal.empty() && zal != "0" && zal != "-") out += "zalesnění " + e.GetPropertyStringByName("ZAL_DRUH_JenomNazev") + ",";
  if (!out.empty()) out.pop_back();
  return out;
}

namespace detail {

// Appends the computed properties for the class named by trida. Any name other than the two tested
// leaves out unchanged, so the function can be called for every class.
void TelaPlanuPece(const std::string& trida, std::vector<TTelo>& out) {
  if (trida == "TEtaz") {
    out.push_back({.Jmeno = "NalehavostProPlanPece", .CtiS = [](TLesniPrvek& e) { return GetNalehavostProPlanPece(Jako<T>(e)); }});
    out.push_back({.Jmeno = "PlanovanyZasah", .CtiS = [](TLesniPrvek& e) { return GetPlanovanyZasah(Jako<T>(e)); }});
    out.push_back({.Jmeno = "PrumernaVyskaProPlanPece", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     double suma = 0;
                     // Weights each height by its percentage share: 20 at 60 % and 25 at 40 % give
                     // 1200 + 1000 = 2200, printed as 22. The divisor is a fixed 100, so the
                     // result is a mean on condition that the shares add up to 100. No species
                     // gives 0.
                     for (auto* d : Dreviny(e)) suma += static_cast<double>(Cele(*d, "VYSKA")) * Cele(*d, "ZAST");
                     // Under the default rounding mode halves go to the even neighbour: 22.5
                     // becomes 22, 23.5 becomes 24.
                     return static_cast<std::int64_t>(std::nearbyint(suma / 100));
                   }});
    out.push_back({.Jmeno = "ZalesneniDoPece", .CtiS = [](TLesniPrvek& e) {
                     std::string s;
                     for (auto* z : Prvky<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni)))
                       s += z->GetPropertyStringByName("ZAL_DR") + " " + z->GetPropertyStringByName("ZAL_DR_P") + "%, ";
                     // Each entry ends with "%, ", so dropping two characters leaves the closing
                     // percent sign, as in "A 60%, B 40%".
                     if (!s.empty()) s.erase(s.size() - 2);
                     return s;
                   }});
    out.push_back({.Jmeno = "ETAZzkrPopis", .CtiS = [](TLesniPrvek& e) {
                     // The head ends with a space and each species starts with one, so two spaces
                     // stand before the first species: "V80Z9  A 70%D30H25".
                     std::string s = "V" + std::to_string(Cele(e, "VEK")) + "Z" + std::to_string(Cele(e, "ZAKM")) + " ";
                     for (auto* d : Dreviny(e))
                       s += " " + d->GetPropertyStringByName("DR_ZKR") + " " + std::to_string(Cele(*d, "ZAST")) + "%D" +
                            std::to_string(Cele(*d, "TLOUSTKA")) + "H" + std::to_string(Cele(*d, "VYSKA"));
                     return s;
                   }});
    PridejFormyNalehavosti<&kTVYB>(out, "TVYB_NAL_XML", "TVYB_NAL_HOSP");
    PridejFormyNalehavosti<&kPRO>(out, "PRO_NAL_XML", "PRO_NAL_HOSP");
    PridejFormyNalehavosti<&kTO>(out, "TO_NAL_XML", "TO_NAL_HOSP");
    PridejFormyNalehavosti<&kTV>(out, "TV_NAL_XML", "TV_NAL_HOSP");
    // The code is trimmed first. Codes without a letter here, "4" among them, give an empty text.
    // Every return spells out std::string because the lambda's return type is deduced and must be
    // the same in all of them.
    out.push_back({.Jmeno = "ZAL_DRUH_Sumav", .CtiS = [](TLesniPrvek& e) {
                     const std::string z = common::BezMezer(ZalDruh(e));
                     if (z == "1") return std::string("H");
                     if (z == "2") return std::string("V");
                     if (z == "3") return std::string("HP");
                     if (z == "5") return std::string("P");
                     return std::string();
                   }});
    out.push_back({.Jmeno = "ZAL_DRUH_xml", .CtiS = [](TLesniPrvek& e) {
                     const std::string z = ZalDruh(e);
                     return z == "-" ? std::string() : z;
                   },
                   .PisS = [](TLesniPrvek& e, const std::string& v) {
                     // A blank incoming value is ignored. As "-" reads as an empty text, writing
                     // that text back leaves the stored "-" in place.
                     if (!common::BezMezer(v).empty()) e.SetPropertyStringByName("ZAL_DRUH", v);
                   }});
  } else if (trida == "TPorostniSkupina") {
    // A storey takes one line per species plus one, but at least two: no species or one species
    // gives 2 lines, three species give 4. The group's count is the sum over its storeys.
    out.push_back({.Jmeno = "PocetRadkuProPlanPece", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     std::int64_t n = 0;
                     for (auto* et : Prvky<TEtaz>(e.MnozinaKdyzJe(TSlotMN::Etaz)))
                       n += std::max<std::int64_t>(2, static_cast<std::int64_t>(Dreviny(*et).size()) + 1);
                     return n;
                   }});
    out.push_back({.Jmeno = "PocetCastiSlovne", .CtiS = [](TLesniPrvek& e) {
                     return PocetCastiSlovne(e.HodI(DOZIZI_SLOT(TPorostniSkupina, "PocetCasti")));
                   }});
    out.push_back({.Jmeno = "PocetCastiSlovneDleLomnara", .CtiS = [](TLesniPrvek& e) {
                     const std::int32_t n = e.HodI(DOZIZI_SLOT(TPorostniSkupina, "PocetCasti"));
                     // Differs from PocetCastiSlovne just for a single part, which is spelled out
                     // here and left empty there.
                     return n == 1 ? std::string("1 část.") : PocetCastiSlovne(n);
                   }});
  }
}

}  // namespace detail

}  // namespace dozizi::model
