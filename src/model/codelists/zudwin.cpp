// zudwin.cpp — management-set matrix, forest-type matrix, rule rows, thinning rows and management sets.
#include "model/codelists/zudwin.h"

#include <cmath>

#include "common/texthelpers.h"
#include "common/yield.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using common::BezMezer;
using framework::TMetaClass;

namespace {

// Guards the fixed arrays of both matrices; each accessor checks the column here before it
// indexes.
bool JeSloupec(int sloup) { return sloup >= 0 && sloup < kPocetSloupcuKLM; }

// The list with every blank removed, split at ",", holds the item exactly (an item never holds ",").
// Compared in place: the derivation of management sets asks this for every rule row and species.
bool JePolozkouSeznamu(const std::string& polozka, const std::string& seznam) {
  // Without this early exit the rest would still be correct, as "," ends each item, but the whole
  // list would be scanned for nothing.
  if (polozka.find(',') != std::string::npos) return false;
  std::size_t i = 0;
  for (;;) {
    // k counts the characters of the wanted item matched so far, and shoda drops at the first
    // difference. Searching "BK" in "SM, BK ,JD" fails on "S", then matches "B" and "K" with the
    // blanks around them skipped.
    std::size_t k = 0;
    bool shoda = true;
    for (; i < seznam.size() && seznam[i] != ','; ++i) {
      if (seznam[i] == ' ') continue;
      // The bound on k makes a longer list item fail: "SMX" runs past the end of "SM" and is no
      // match.
      if (shoda && k < polozka.size() && polozka[k] == seznam[i])
        ++k;
      else
        shoda = false;
    }
    // The length test rejects a shorter list item, such as "S" for "SM". An empty wanted item
    // matches an empty list or an empty place between commas.
    if (shoda && k == polozka.size()) return true;
    // The end is tested only after the comparison, so the last item, which has no comma behind it,
    // is still checked.
    if (i >= seznam.size()) return false;
    ++i;
  }
}

// Number rule: "V", empty or digits only.
bool NastavCislo(std::string& pole, const std::string& value, const char* zkratka) {
  // The normalised text is what gets stored, so " v " is kept as "V". An empty value is valid and
  // clears the field; a refused one leaves it untouched and shows a message.
  const std::string v = sys::Upper(BezMezer(value));
  if (v == "V" || v.empty() || (common::JeCislo(v) && common::Trimmed(v) == v)) {
    pole = v;
    return true;
  }
  ui::Ui().ShowMessage(std::string(zkratka) + " může být jen číslo nebo písmeno \"V\".");
  return false;
}

// Number-list rule: "\" is "/", one leading and one trailing "/" dropped; "V", empty, or digits and "/".
bool NastavSeznamCisel(std::string& pole, const std::string& value, const char* zkratka) {
  std::string v = sys::Upper(BezMezer(value));
  // Backslashes are turned first, so one at either end is dropped like a slash. "\12\34\" ends up
  // as "12/34".
  for (char& c : v)
    if (c == '\\') c = '/';
  if (!v.empty() && v.front() == '/') v.erase(0, 1);
  // The second emptiness test is needed because a lone "/" is already gone after the step above;
  // it is then stored as empty.
  if (!v.empty() && v.back() == '/') v.pop_back();
  if (v == "V" || v.empty() || (common::JeCisloSLomitky(v) && common::Trimmed(v) == v)) {
    pole = v;
    return true;
  }
  ui::Ui().ShowMessage(std::string(zkratka) + " může být jen číslo, čísla oddělená lomítkem nebo písmeno \"V\".");
  return false;
}

// Integer division truncating toward zero (as C++ does).
int Nejblizsi(double x) { return static_cast<int>(std::nearbyint(x)); }

// Registers one text property per matrix column, numbered from 0, so the number in the name is the
// column index.
template <class C>
void SloupceKLM(framework::TClassBuilder<C>& b, const std::string& nazev, std::string (C::*get)(int) const,
                void (C::*set)(int, const std::string&)) {
  for (int i = 0; i < kPocetSloupcuKLM; ++i) {
    // The column number and the member pointers are captured by value, because the accessors are
    // kept in the class description and run long after this loop has ended.
    b.String(
        nazev + std::to_string(i), [get, i](C& c) { return (c.*get)(i); },
        [set, i](C& c, const std::string& v) { (c.*set)(i, v); });
  }
}

}  // namespace

// --- THospSoubZUD

const TMetaClass& THospSoubZUD::ClassInfo() {
  using C = THospSoubZUD;
  // The columns are added in a loop, so the description is built inside a lambda that runs once,
  // on the first call.
  static const TMetaClass meta = [] {
    framework::TClassBuilder<C> b("THospSoubZUD", "model");
    b.Integer("CisRad1", &C::FCisRad1, &C::FCisRad1);
    SloupceKLM(b, "SlHospSoub", &C::GetSlHospSoub, &C::SetSlHospSoub);
    return b.Build();
  }();
  return meta;
}

std::string THospSoubZUD::GetSlHospSoub(int sloup) const { return JeSloupec(sloup) ? FSlHospSoub[sloup] : std::string(); }

void THospSoubZUD::SetSlHospSoub(int sloup, const std::string& s) {
  // A text for a column outside the matrix is dropped without a report.
  if (JeSloupec(sloup)) FSlHospSoub[sloup] = s;
}

// With "45" in column 5 and columns 6 and 7 blank, column 7 yields "45". The search stops at
// column 0, whose text is returned even when blank. The text comes back as stored, with its
// blanks.
std::string THospSoubZUD::nejblizsiLevyHS(int sloup) const {
  if (!JeSloupec(sloup)) return {};
  int i = sloup;
  while (i > 0 && BezMezer(FSlHospSoub[i]).empty()) --i;
  return FSlHospSoub[i];
}

const TMetaClass& THospSoubKLMMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<THospSoubKLMMN>("THospSoubKLMMN", "model").Build();
  return meta;
}

THospSoubKLMMN::THospSoubKLMMN() {
  FClass = &THospSoubZUD::ClassInfo();
  FPredponaName = "HospSoubZUD";
}

// The scan does not stop at a hit, so a later row with the same number replaces an earlier one.
// The result is a position in the set, not a row number.
int THospSoubKLMMN::radekDleCisRadku(std::int32_t cisRadku) {
  int found = -1;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<THospSoubZUD*>(Get(i)); r && r->FCisRad1 == cisRadku) found = i;
  return found;
}

// --- TLesTypZUD

const TMetaClass& TLesTypZUD::ClassInfo() {
  using C = TLesTypZUD;
  static const TMetaClass meta = [] {
    framework::TClassBuilder<C> b("TLesTypZUD", "model");
    SloupceKLM(b, "SlLesTyp", &C::GetSlLesTyp, &C::SetSlLesTyp);
    return b.Build();
  }();
  return meta;
}

std::string TLesTypZUD::GetSlLesTyp(int sloup) const { return JeSloupec(sloup) ? FSlLesTyp[sloup] : std::string(); }

void TLesTypZUD::SetSlLesTyp(int sloup, const std::string& s) {
  if (JeSloupec(sloup)) FSlLesTyp[sloup] = s;
}

const TMetaClass& TLesTypKLMMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TLesTypKLMMN>("TLesTypKLMMN", "model").Build();
  return meta;
}

TLesTypKLMMN::TLesTypKLMMN() {
  FClass = &TLesTypZUD::ClassInfo();
  FPredponaName = "LesTypZUD";
}

// Tries the full forest type over the whole matrix before the two-character form, so an exact cell
// wins wherever it stands: "4k1" is looked up as "4K1", then as "4K".
int TLesTypKLMMN::CisloSloupeckuDleLT(const std::string& LT) {
  const auto hledej = [this](const std::string& text) {
    int found = -1;
    for (int i = 0; i < GetCount(); ++i) {
      auto* r = dynamic_cast<TLesTypZUD*>(Get(i));
      if (!r) continue;
      for (int s = 0; s < kPocetSloupcuKLM; ++s)
        if (r->GetSlLesTyp(s) == text) found = s;
    }
    return found;
  };
  const std::string text = sys::Upper(BezMezer(LT));
  const int sloup = hledej(text);
  if (sloup >= 0) return sloup;
  return hledej(sys::Utf8Copy(text, 0, 2));
}

// --- TDrKtgZUD

const TMetaClass& TDrKtgZUD::ClassInfo() {
  using C = TDrKtgZUD;
  // The klm properties are written through the checking setters, so a value set by property name
  // is validated just as in a direct call. The remaining ones go straight to their fields.
  static const TMetaClass meta = framework::TClassBuilder<C>("TDrKtgZUD", "model")
                                     .Integer("CisRadku", &C::FCisRadku, &C::FCisRadku)
                                     .String("Ktg_ZvlSt", &C::FKtg_ZvlSt, &C::FKtg_ZvlSt)
                                     .String("KtgZUD", &C::FKtgZUD, &C::FKtgZUD)
                                     .String("ZvlStZUD", &C::FZvlStZUD, &C::FZvlStZUD)
                                     .String("EVLklm", &C::FEVLklm, &C::SetEVLklm)
                                     .String("POklm", &C::FPOklm, &C::SetPOklm)
                                     .String("CHKOklm", &C::FCHKOklm, &C::SetCHKOklm)
                                     .String("CHKO_Zklm", &C::FCHKO_Zklm, &C::SetCHKO_Zklm)
                                     .String("NPklm", &C::FNPklm, &C::SetNPklm)
                                     .String("NP_Zklm", &C::FNP_Zklm, &C::SetNP_Zklm)
                                     .String("NPPklm", &C::FNPPklm, &C::SetNPPklm)
                                     .String("NPRklm", &C::FNPRklm, &C::SetNPRklm)
                                     .String("PPklm", &C::FPPklm, &C::SetPPklm)
                                     .String("PRklm", &C::FPRklm, &C::SetPRklm)
                                     .String("SCHUklm", &C::FSCHUklm, &C::SetSCHUklm)
                                     .String("ZkrDrev", &C::FZkrDrev, &C::FZkrDrev)
                                     .String("DrevPodpur", &C::FDrevPodpur, &C::FDrevPodpur)
                                     .String("SpecPodminka", &C::FSpecPodminka, &C::FSpecPodminka)
                                     .Build();
  return meta;
}

// The flag chooses between two separate lists, FDrevPodpur and FZkrDrev; a species in the other
// list is not considered.
bool TDrKtgZUD::obsahujeDrevinu(const std::string& drev, bool jeDrevPodpur) const {
  return JePolozkouSeznamu(drev, jeDrevPodpur ? FDrevPodpur : FZkrDrev);
}

bool TDrKtgZUD::obsahujeKategorii(const std::string& zvlSt) const { return JePolozkouSeznamu(zvlSt, FKtg_ZvlSt); }

// EVL, NPP and NPR may hold several numbers joined by "/", the setters from PO on just one or "V".
// The result of the check is dropped here, so a caller learns of a refusal only from the unchanged
// field.
void TDrKtgZUD::SetEVLklm(const std::string& v) { NastavSeznamCisel(FEVLklm, v, "EVL"); }
void TDrKtgZUD::SetNPPklm(const std::string& v) { NastavSeznamCisel(FNPPklm, v, "NPP"); }
void TDrKtgZUD::SetNPRklm(const std::string& v) { NastavSeznamCisel(FNPRklm, v, "NPR"); }
void TDrKtgZUD::SetPOklm(const std::string& v) { NastavCislo(FPOklm, v, "PO"); }
void TDrKtgZUD::SetCHKOklm(const std::string& v) { NastavCislo(FCHKOklm, v, "CHKO"); }
void TDrKtgZUD::SetCHKO_Zklm(const std::string& v) { NastavCislo(FCHKO_Zklm, v, "CHKO_Z"); }
void TDrKtgZUD::SetNPklm(const std::string& v) { NastavCislo(FNPklm, v, "NP"); }
void TDrKtgZUD::SetNP_Zklm(const std::string& v) { NastavCislo(FNP_Zklm, v, "NP_Z"); }
void TDrKtgZUD::SetPPklm(const std::string& v) { NastavCislo(FPPklm, v, "PP"); }
void TDrKtgZUD::SetPRklm(const std::string& v) { NastavCislo(FPRklm, v, "PR"); }
void TDrKtgZUD::SetSCHUklm(const std::string& v) { NastavCislo(FSCHUklm, v, "SCHU"); }

const TMetaClass& TDrKtgKLMMN::ClassInfo() {
  using C = TDrKtgKLMMN;
  // Both properties work on one field: the number gives the raw value, the Boolean its meaning.
  // Writing either changes the other.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TDrKtgKLMMN", "model")
          .Integer("iKTGaZvlStDohromady", &C::FiKTGaZvlStDohromady, &C::FiKTGaZvlStDohromady)
          .Boolean("KTGaZvlStDohromady", &C::GetKTGaZvlStDohromady, &C::SetKTGaZvlStDohromady)
          .Build();
  return meta;
}

TDrKtgKLMMN::TDrKtgKLMMN() {
  FClass = &TDrKtgZUD::ClassInfo();
  FPredponaName = "DrKtgZUD";
  // Stores raw 3 instead of the initial 0. Both read as true, but the raw property shows the
  // difference.
  SetKTGaZvlStDohromady(true);
}

// --- TSpecPodHSKLM

const TMetaClass& TSpecPodHSKLM::ClassInfo() {
  using C = TSpecPodHSKLM;
  static const TMetaClass meta = framework::TClassBuilder<C>("TSpecPodHSKLM", "model")
                                     .String("UrciHS", &C::FUrciHS, &C::FUrciHS)
                                     .String("PodminHS", &C::FPodminHS, &C::FPodminHS)
                                     .Integer("ZastoupHS", &C::FZastoupHS, &C::FZastoupHS)
                                     .String("MinZastoupHS", &C::FMinZastoupHS, &C::FMinZastoupHS)
                                     .Build();
  return meta;
}

const TMetaClass& TSpecPodHSKLMMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TSpecPodHSKLMMN>("TSpecPodHSKLMMN", "model").Build();
  return meta;
}

TSpecPodHSKLMMN::TSpecPodHSKLMMN() {
  FClass = &TSpecPodHSKLM::ClassInfo();
  FPredponaName = "SpecPodHSKLM";
}

// --- TProbirkaZUD

const TMetaClass& TProbirkaZUD::ClassInfo() {
  using C = TProbirkaZUD;
  static const TMetaClass meta = [] {
    framework::TClassBuilder<C> b("TProbirkaZUD", "model");
    b.String("Drevina", &C::FDrevina, &C::FDrevina);
    b.String("Podminka", &C::FPodminka, &C::FPodminka);
    // Property numbers start at 1 and array indexes at 0, so ProcTV1 is FProcTV[0]; P counts like
    // the properties.
    for (int i = 0; i < 19; ++i) {
      b.Integer(
          "ProcTV" + std::to_string(i + 1), [i](C& c) { return c.FProcTV[i]; },
          [i](C& c, std::int64_t v) { c.FProcTV[i] = static_cast<std::int32_t>(v); });
    }
    return b.Build();
  }();
  return meta;
}

bool TProbirkaZUD::obsahujeDrevinu(const std::string& stDrev) const { return JePolozkouSeznamu(stDrev, FDrevina); }

// The clamping lets the two interpolations ask for classes beyond either end of the table without
// checking the age themselves.
std::int32_t TProbirkaZUD::P(int i) const {
  if (i < 1) i = 1;
  if (i > 19) i = 19;
  return FProcTV[i - 1];
}

// Interpolates linearly between P(i), reached at age 5i + 5, and P(i + 1), five years later. Age
// 23 gives v = 18 and i = 3, so with P(3) = 10 and P(4) = 20 the result is (10·2 + 20·3) / 5 = 16.
// The weights add up to 5, so where both indexes clamp to one class its value comes out unchanged,
// as below age 10 and from age 100.
std::int32_t TProbirkaZUD::ProcTVPodleVeku(std::int32_t vVEK) const {
  const int v = vVEK - 5;
  const int i = v / 5;
  // Nejblizsi rounds to the nearest whole number, with halves going to the even one in the default
  // rounding mode.
  return Nejblizsi((P(i) * ((i + 1) * 5.0 - v) + P(i + 1) * (v - i * 5.0)) / 5.0);
}

// Starts one class lower and extends the line through P(i) and P(i + 1) beyond the latter. Age 23
// gives i = 2, so with P(2) = 5 and P(3) = 10 the result is (10·8 − 5·3) / 5 = 13. It agrees with
// ProcTVPodleVeku at ages divisible by 5 from 10 up; between them the result may lie outside the
// two values used.
std::int32_t TProbirkaZUD::ProcTVPodleVekuPostaru(std::int32_t vVEK) const {
  const int v = vVEK - 5;
  const int i = v / 5 - 1;
  return Nejblizsi((P(i + 1) * (v - i * 5.0) + P(i) * ((i + 1) * 5.0 - v)) / 5.0);
}

const TMetaClass& TProbirkaKLMMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TProbirkaKLMMN>("TProbirkaKLMMN", "model").Build();
  return meta;
}

TProbirkaKLMMN::TProbirkaKLMMN() {
  FClass = &TProbirkaZUD::ClassInfo();
  FPredponaName = "ProbirkaZUD";
}

// --- TCisHs

const TMetaClass& TCisHs::ClassInfo() {
  using C = TCisHs;
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TCisHs", "model")
          .Integer("LHC_KOD", &C::GetLHC_KODOwnEnt, nullptr).Stored(false)
          .Integer("CISLO_HS", &C::FCISLO_HS, &C::FCISLO_HS)
          .String("NAZEV_HS", &C::FNAZEV_HS, &C::FNAZEV_HS)
          .Integer("HOSP_ZP", &C::FHOSP_ZP, &C::FHOSP_ZP)
          .Integer("OBMYTI", &C::FOBMYTI, &C::FOBMYTI)
          .Integer("OBN_DOBA", &C::FOBN_DOBA, &C::FOBN_DOBA)
          .Integer("POC_OBNOVY", &C::GetPOC_OBNOVY, nullptr).Stored(false)
          .String("PovolenaTezbaPod80DleObmyti", &C::FPovolenaTezbaPod80DleObmyti, &C::FPovolenaTezbaPod80DleObmyti)
          .String("JdeDoSestavDTO", &C::FJdeDoSestavDTO, &C::SetJdeDoSestavDTO)
          .Integer("MZD", &C::FMZD, &C::FMZD)
          .Integer("POC_PROR", &C::FPOC_PROR, &C::FPOC_PROR)
          .Integer("POC_PROB", &C::FPOC_PROB, &C::FPOC_PROB)
          .Integer("POC_MYTKLID", &C::FPOC_MYTKLID, &C::FPOC_MYTKLID)
          .String("ODVOZ_TEZ", &C::FODVOZ_TEZ, &C::FODVOZ_TEZ)
          .Build();
  return meta;
}

// A felling percentage for the age takes precedence over all thresholds. These are then tested
// from POC_MYTKLID down to POC_PROR, and a threshold of 0 is switched off.
std::string TCisHs::zasahDleZUD(std::int32_t vek) const {
  const int p = common::TabulkovaHodnotaDleVekuATridy(vek, FOBMYTI, FOBN_DOBA);
  if (p > 0) return "t" + std::to_string(p);
  // The order matters because a high age passes the lower thresholds too. With no felling and
  // thresholds 10, 40 and 90 for POC_PROR, POC_PROB and POC_MYTKLID, age 15 gives "p1", 45 "v10",
  // and 95 "o".
  if (FPOC_MYTKLID > 0 && vek >= FPOC_MYTKLID) return "o";
  if (FPOC_PROB > 0 && vek >= FPOC_PROB) return "v10";
  if (FPOC_PROR > 0 && vek >= FPOC_PROR) return "p1";
  return "o";
}

void TCisHs::SetJdeDoSestavDTO(const std::string& value) {
  const std::string v = sys::Upper(BezMezer(value));
  FJdeDoSestavDTO = (!v.empty() && v.front() == 'N') ? "N" : "A";
}

// Integer division does the rounding down to a decade: OBMYTI 110 and OBN_DOBA 30 give 110 − 15 =
// 95, then 90, then 91. An odd OBN_DOBA loses its half year.
std::int32_t TCisHs::GetPOC_OBNOVY() const { return (FOBMYTI - FOBN_DOBA / 2) / 10 * 10 + 1; }

const TMetaClass& TCisHsMN::ClassInfo() {
  using C = TCisHsMN;
  static const TMetaClass meta = framework::TClassBuilder<C>("TCisHsMN", "model")
                                     .String("HScoNejdouDoSestavDTO", &C::GetHScoNejdouDoSestavDTO, nullptr)
                                     .Stored(false)
                                     .Build();
  return meta;
}

TCisHsMN::TCisHsMN() {
  FClass = &TCisHs::ClassInfo();
  FPredponaName = "CiHS";
}

std::string TCisHsMN::GetHScoNejdouDoSestavDTO() {
  std::string out;
  for (int i = 0; i < GetCount(); ++i) {
    auto* hs = dynamic_cast<TCisHs*>(Get(i));
    // A row whose JdeDoSestavDTO was never set holds an empty text and is not listed, the same as
    // "A".
    if (!hs || hs->FJdeDoSestavDTO != "N") continue;
    if (!out.empty()) out += ",";
    out += std::to_string(hs->FCISLO_HS);
  }
  return out;
}

// Each percentage applies to what the earlier decades left: 20 % and then 50 % leave 0.8 · 0.5,
// that is 40, not 30.
double ProcentoPoZasazich(std::int32_t vek, std::int32_t obmyti, std::int32_t obnDoba) {
  // Decades start at ages 1, 11, 21 and count only when age + 10 does not exceed vek. At 30 the
  // first two count, at 31 also the third; at 10 or less none, which leaves 100.
  double x = 1;
  for (int age = 1; age <= vek - 10; age += 10)
    x *= 1 - common::TabulkovaHodnotaDleVekuATridy(age, obmyti, obnDoba) / 100.0;
  return 100 * x;
}

}  // namespace dozizi::model
