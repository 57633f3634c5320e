// objemy.cpp — the volumes of a species row under the debarked-volumes switch, their re-conversion
// when a row gets its species code late, the increments, and the mensuration of one species row.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "common/bark.h"
#include "common/ciselnik.h"
#include "common/species.h"
#include "common/texthelpers.h"
#include "common/volumetables.h"
#include "common/yield.h"
#include "model/calc/vypocty_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace vypocty;

namespace vypocty {

common::TSkupinaDreviny Skupina(const TDrevina& d);

double ETAZ_PS(const TEtaz* e) { return e ? e->HodR(DOZIZI_POLE(TEtaz, "ETAZ_PS")) : 0.0; }
double ETAZ_PP(const TEtaz* e) { return e ? e->HodR(DOZIZI_POLE(TEtaz, "ETAZ_PP")) : 0.0; }
std::int32_t VEK(const TEtaz* e) { return e ? e->HodI(DOZIZI_POLE(TEtaz, "VEK")) : 0; }
std::int32_t ZAKM(const TEtaz* e) { return e ? e->HodI(DOZIZI_POLE(TEtaz, "ZAKM")) : 0; }
std::int32_t ZAST(const TDrevina& d) { return d.HodI(DOZIZI_POLE(TDrevina, "ZAST")); }
void SetZAST(TDrevina& d, std::int32_t v) { d.NastavI(DOZIZI_POLE(TDrevina, "ZAST"), v); }

namespace {

// The slot by the layout's and the name text's addresses, remembered in a map.
int SlotZPameti(const TRozlozeni& r, const char* jmeno) {
  struct THash {
    std::size_t operator()(const std::pair<const void*, const void*>& k) const {
      return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
    }
  };
  static std::unordered_map<std::pair<const void*, const void*>, int, THash> pamet;
  const auto klic = std::make_pair(static_cast<const void*>(&r), static_cast<const void*>(jmeno));
  if (auto it = pamet.find(klic); it != pamet.end()) return it->second;
  const int slot = r.SlotPodleJmena(jmeno);
  pamet.emplace(klic, slot);
  return slot;
}

}  // namespace

int Slot(const TRozlozeni& r, const char* jmeno) {
  // The last answers, one per bucket of the name text's address, before the map: a read asks the same
  // few fields of row after row, and the map's hashing is more code than the answer is worth.
  struct TNaposled {
    const TRozlozeni* Rozlozeni = nullptr;
    const char* Jmeno = nullptr;
    int Slot = -1;
  };
  static TNaposled naposled[16];
  const auto adresa = reinterpret_cast<std::uintptr_t>(jmeno);
  TNaposled& z = naposled[((adresa >> 3) ^ (adresa >> 7)) & 15u];
  if (z.Jmeno == jmeno && z.Rozlozeni == &r) return z.Slot;
  const int slot = SlotZPameti(r, jmeno);
  z = {&r, jmeno, slot};
  return slot;
}

std::int32_t CeleCisloNeboNula(const std::string& text) {
  // Blanks before, a sign, then decimal digits to the end of the text; anything else (an empty text
  // too, the usual case) is 0, without an exception thrown for every empty cell.
  const char* p = text.data();
  const char* const konec = p + text.size();
  while (p != konec && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  // from_chars takes a minus but no plus: a plus before a minus stays, and is refused.
  if (konec - p > 1 && *p == '+' && p[1] != '-') ++p;
  long long v = 0;
  const auto [kde, chyba] = std::from_chars(p, konec, v);
  if (chyba != std::errc() || kde != konec || v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<std::int32_t>(v);
}

double EtR(const TEtaz* e, const char* n) { return e ? e->HodR(Slot(TEtaz::Rozlozeni(), n)) : 0.0; }
std::int32_t EtI(const TEtaz* e, const char* n) { return e ? e->HodI(Slot(TEtaz::Rozlozeni(), n)) : 0; }


bool JeModra(TLesniPrvek& e, const char* properta) { return BarvaJeAno(e.GetBarva(properta)); }
bool DovolujeVypocet(TLesniPrvek& e, const char* properta) { return BarvaDovolujeVypocet(e.GetBarva(properta)); }
void ResetujBarvu(TLesniPrvek& e, const char* properta) { e.SetBarva(properta, clInfoBk); }

namespace {
common::TTabulkoveObjemy Model(const TDrevina& d) {
  return common::TabulkoveObjemy(d.KodDrevinyProTabulky(), d.HodI(DOZIZI_POLE(TDrevina, "TLOUSTKA")),
                                 d.HodI(DOZIZI_POLE(TDrevina, "VYSKA")));
}
}  // namespace

double TabulkovaZasobaHa(const TDrevina& d) { return Model(d).zasobaHa; }
double HMOT_vratTab1(const TDrevina& d) { return Model(d).vKor; }
double VYCETNI_ZAKLADNATabul(const TDrevina& d) {
  return common::ZakladnaZTabulek(d.KodDrevinyProTabulky(), d.HodI(DOZIZI_POLE(TDrevina, "TLOUSTKA")),
                                  d.HodI(DOZIZI_POLE(TDrevina, "VYSKA")));
}
std::int32_t VypoctenaTabulkovaZasoba(const TDrevina& d) { return Round(TabulkovaZasobaHa(d)); }

double HMOT(TDrevina& d) {
  int status = 0;
  const std::string kod = d.KodDrevinyProTabulky();
  const double v = common::ObjemDleTabulek(kod, VEK(d.OwnerEtaz()), status, d.HodI(DOZIZI_POLE(TDrevina, "TLOUSTKA")),
                                           d.HodI(DOZIZI_POLE(TDrevina, "VYSKA")));
  const double h = common::ZaokrouhliNa2(v);
  return NastaveniModelu().OdkorneneObjemy ? common::SKurouNaBezKuryReal(kod, h) : h;
}

std::int32_t POCET_KMENUVypocteny(TDrevina& d) {
  TBezOdkorneni bez;
  const double h = HMOT_vratTab1(d);
  if (h <= 0.0001) return 0;
  return Round(d.Objem("DR_ZAS_CEL") / h);
}

std::int32_t VypoctenaDR_ZAS_HAzTabulek(TDrevina& d) {
  return Round(ZAKM(d.OwnerEtaz()) / 10.0 * (ZAST(d) / 100.0 * TabulkovaZasobaHa(d)));
}

std::int32_t VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS(TDrevina& d) {
  const TEtaz* e = d.OwnerEtaz();
  return Round(ZAKM(e) / 10.0 * (ZAST(d) / 100.0 * TabulkovaZasobaHa(d)) * ETAZ_PS(e));
}

double RedukovanaPlochaDrDleZasoby(TDrevina& d) {
  TBezOdkorneni bez;
  const double tab = d.Objem("ZAS_TAB_HA");
  if (tab <= 0.1) return ZAST(d) * ETAZ_PP(d.OwnerEtaz()) / 100.0;
  return d.Objem("DR_ZAS_CEL") / tab;
}

double RedukovanaPlochaDrevT0(TDrevina& d) {
  TBezOdkorneni bez;
  const double tab = d.Objem("ZAS_TAB_HA");
  if (tab <= 0.1) return 0.0;
  return d.Objem("DR_TO") / tab;
}

}  // namespace vypocty

// --- the table stocks of a subtree

namespace {
// The walk below one element; the classes are told apart by their class records, which costs less
// than a cast per element of a compartment.
void TabulkoveZasobyPod(TObecnyLesniPrvek& prvek, const framework::TMetaClass& drevina,
                        const framework::TMetaClass& obecny) {
  if (prvek.InheritsFrom(drevina)) {
    auto& d = static_cast<TDrevina&>(prvek);
    d.SetObjem("ZAS_TAB_HA", VypoctenaTabulkovaZasoba(d));
  }
  const framework::TSuperList* prvky = prvek.Elements();
  if (!prvky) return;
  for (framework::TElement* child : prvky->Items())
    if (child && child->InheritsFrom(obecny))
      TabulkoveZasobyPod(static_cast<TObecnyLesniPrvek&>(*child), drevina, obecny);
}
}  // namespace

void TObecnyLesniPrvek::VypoctiVsechnyTabulkoveZasoby() {
  TBezOdkorneni bez;
  TabulkoveZasobyPod(*this, TDrevina::ClassInfo(), TObecnyLesniPrvek::ClassInfo());
}

// --- volumes under the switch

namespace {
// The fields that hold a volume of the row, all converted by the switch.
const char* const kObjemy[] = {"TVyb",       "TL8_16",    "TL16_24",    "TL24_36",   "TL36_52",
                               "TL52_72",    "TL72_plus", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL",
                               "DR_TO",      "DR_TV",     "N_ObjemHaTV"};
}  // namespace

std::string TDrevina::KodDrevinyProTabulky() const {
  const std::string kod = common::Trimmed(GetDR_ZKR());
  if (HodI(DOZIZI_POLE(TDrevina, "PROC_SOUS")) != 100) return kod;
  return common::JeJehlican(kod) ? "SOJ" : "SOL";
}

std::int32_t TDrevina::Objem(const char* pole) {
  const std::int32_t v = HodI(Slot(Rozlozeni(), pole));
  return NastaveniModelu().OdkorneneObjemy ? common::SKurouNaBezKury(v, KodDrevinyProTabulky()) : v;
}

void TDrevina::SetObjem(const char* pole, std::int32_t v) {
  NastavI(Slot(Rozlozeni(), pole),
          NastaveniModelu().OdkorneneObjemy ? common::BezKuryNaSKurou(v, KodDrevinyProTabulky()) : v);
}

void TDrevina::PrepocitejObjemyPoKodu(const std::string& stary) {
  // Volumes written under the switch before the code arrived were stored over bark with the factor of
  // an empty code: take each back under bark that way and store it over bark for the new code.
  // The switch first: it is off but for a planner who asked for volumes under bark.
  if (!NastaveniModelu().OdkorneneObjemy || !common::Trimmed(stary).empty() || common::Trimmed(GetDR_ZKR()).empty())
    return;
  const std::string kod = KodDrevinyProTabulky();
  const std::string prazdny = HodI(DOZIZI_POLE(TDrevina, "PROC_SOUS")) == 100 ? "SOL" : "";
  for (const char* pole : kObjemy) {
    const int slot = Rozlozeni().SlotPodleJmena(pole);
    NastavI(slot, common::BezKuryNaSKurou(common::SKurouNaBezKury(HodI(slot), prazdny), kod));
  }
}

std::string TDrevina::ProcBON_AJinak(std::int64_t dana) const {
  const std::int32_t drzena = HodI(DOZIZI_POLE(TDrevina, "BON_A"));
  if (dana < 1 || dana > 9 || dana == drzena) return {};
  return "je relativní bonita; převzata je absolutní bonita " + std::to_string(drzena) + ".";
}

std::string TDrevina::ProcIMISEJinak(std::string_view dana) {
  if (!common::BezMezer(dana).empty()) return {};
  return "je prázdné pásmo imisí, které se čte jako \"0\"; zpět se přečte \"0\".";
}

bool TDrevina::BON_AvPoradku() {
  const std::int32_t a = HodI(DOZIZI_POLE(TDrevina, "BON_A"));
  if (a % 2 != 0) return false;
  int od = 0, po = 0;
  if (!common::RozsahBonitSkupiny(Skupina(*this), od, po)) return a == 0;
  return od <= a && a <= po;
}

// --- increments

namespace vypocty {

common::THodnotyRustu HodnotyRustu(TDrevina& d) {
  common::tciselnik* c = d.GetCiselnik();
  if (!c) return {};
  const TEtaz* e = d.OwnerEtaz();
  return c->HodnotyRustu(d.KodDrevinyProTabulky(), VEK(e), e ? e->HodI(DOZIZI_POLE(TEtaz, "OBMYTI")) : 0,
                         d.HodI(DOZIZI_POLE(TDrevina, "BON_A")), NastaveniModelu().OdkorneneObjemy);
}

double RedukovanaPlocha(TDrevina& d) {
  const TEtaz* e = d.OwnerEtaz();
  return ZAKM(e) / 10.0 * ETAZ_PP(e) * ZAST(d) / 100.0;
}

std::int32_t BeznyPrirSkut(TDrevina& d) {
  if (d.Objem("DR_ZAS_CEL") <= 0) return 0;
  return Round(HodnotyRustu(d).beznyPrirust * RedukovanaPlocha(d));
}

std::int32_t OmezCBP(TDrevina& d, std::int32_t cbp) {
  if (cbp < 1000) return cbp;
  ui::Ui().ShowMessage("Ve dřevině " + d.GetCeleOznaceni() + " příliš velký CBP.");
  return 999;
}

std::int32_t PrumerTloustTV(TDrevina& d) {
  const std::int32_t cel = d.Objem("DR_ZAS_CEL");
  const std::int32_t tv = d.Objem("DR_TV");
  if (cel == 0 || tv == 0) return 0;
  return Round((static_cast<double>(tv) / cel * 0.3 + 0.7) * d.HodI(DOZIZI_POLE(TDrevina, "TLOUSTKA")));
}

// --- site index

common::TSkupinaDreviny Skupina(const TDrevina& d) { return common::SkupinaDreviny(d.KodDrevinyProTabulky()); }

void SetBON_RVyhl(TDrevina& d, std::int64_t v) {
  const int slot = DOZIZI_POLE(TDrevina, "BON_A");
  if (v < 0 || v > 9) {
    d.NastavI(slot, 0);
    return;
  }
  const std::string kod = d.KodDrevinyProTabulky();
  if (kod.size() > 4) {
    d.NastavI(slot, 0);
    return;
  }
  d.NastavI(slot, Round(common::AbsolutniBonita(Skupina(d), static_cast<double>(v))));
}

void SetBON_A(TDrevina& d, std::int64_t v) {
  if (v >= 1 && v <= 9) SetBON_RVyhl(d, v);
  else d.NastavI(DOZIZI_POLE(TDrevina, "BON_A"), static_cast<std::int32_t>(v));
}

std::int32_t BON_RVyhl(const TDrevina& d) {
  const common::TSkupinaDreviny g = Skupina(d);
  const std::int32_t a = d.HodI(DOZIZI_POLE(TDrevina, "BON_A"));
  if (g >= common::kSkupinaKR || a < 10 || a > 50 || d.KodDrevinyProTabulky().size() > 4) return 0;
  return Round(common::RelativniBonita(g, a));
}

std::int32_t BON_AVypoctena(const TDrevina& d, double* rozdil) {
  double r = 0;
  const std::int32_t b = common::BonitaDleVekuAVysky(d.KodDrevinyProTabulky(), VEK(d.OwnerEtaz()),
                                                     d.HodI(DOZIZI_POLE(TDrevina, "VYSKA")), r);
  if (rozdil) *rozdil = r;
  return b;
}

std::string IMISE(TDrevina& d) {
  const int slot = DOZIZI_POLE(TDrevina, "IMISE");
  const std::string kod = common::BezMezer(d.HodS(slot));
  d.NastavS(slot, kod);
  std::string v = kod == "01" ? "0/1" : (kod.empty() ? "0" : kod);
  // The edition of the data is asked only for the codes it changes (the walk up to it costs).
  const bool ctyri = v == "4a" || v == "4b";
  if ((ctyri || v == "hol") && d.GetTypDatLHP() == TTypDatLHP::vuz99) v = ctyri ? "4" : "0";
  return v;
}

namespace {
// The text is "0/1" once its blanks are left out (asked of every species read, without a copy).
bool JeNulaLomenoJedna(std::string_view s) {
  constexpr std::string_view hledany = "0/1";
  std::size_t i = 0;
  for (const char c : s) {
    if (c == ' ') continue;
    if (i == hledany.size() || c != hledany[i]) return false;
    ++i;
  }
  return i == hledany.size();
}
}  // namespace

void SetIMISE(TDrevina& d, const std::string& s) {
  d.NastavS(DOZIZI_POLE(TDrevina, "IMISE"), JeNulaLomenoJedna(s) ? "01" : s);
}

}  // namespace vypocty

}  // namespace dozizi::model
