// tela.cpp — the published accessors of the calculations: which stored fields they read and write in
// place of the plain value, and the bodies of the computed properties, per level class.
#include <cmath>
#include <string>
#include <vector>

#include "common/bark.h"
#include "common/ciselnik.h"
#include "common/species.h"
#include "common/texthelpers.h"
#include "framework/textroutines.h"
#include "model/calc/vypocty_p.h"
#include "model/lesnirekursory.h"
#include "model/levels/registrace_p.h"
#include "model/vlastnosti.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {


using namespace vypocty;
using detail::TTelo;

namespace {

// These three casts check nothing. They hold because TelaVypoctu hands out each table by class
// name, so a row using D, E or S may stand only in the table of that class.
TDrevina& D(TLesniPrvek& e) { return static_cast<TDrevina&>(e); }
TEtaz& E(TLesniPrvek& e) { return static_cast<TEtaz&>(e); }
TPorostniSkupina& S(TLesniPrvek& e) { return static_cast<TPorostniSkupina&>(e); }

// The name serves both as the published name and as the field read and written. It is pasted into
// lambdas that capture nothing, so it has to be a literal; a local variable would not compile.
#define OBJEM(n)                                                                                    \
  TTelo{.Jmeno = n, .CtiI = [](TLesniPrvek& e) -> std::int64_t { return D(e).Objem(n); },             \
        .PisI = [](TLesniPrvek& e, std::int64_t v) { D(e).SetObjem(n, static_cast<std::int32_t>(v)); }, \
        .NadUlozenym = true}

// A stock setter that writes only a value that differs from what the getter reads.
#define OBJEM_ED(jmeno, pole)                                                                  \
  TTelo{.Jmeno = jmeno, .CtiI = [](TLesniPrvek& e) -> std::int64_t { return D(e).Objem(pole); }, \
        .PisI = [](TLesniPrvek& e, std::int64_t v) {                                           \
          if (D(e).Objem(pole) == v) return;                                                   \
          D(e).SetObjem(pole, static_cast<std::int32_t>(v));                                   \
          e.SetBylEditovan(true);                                                              \
        }}

// The expression is pasted into the lambda and evaluated on every read, so it can use `e`; nothing
// is kept between reads and the row has no writer. Longer bodies are written as a [&] lambda
// called on the spot. In such a body a comma outside parentheses, as in "double a, b;", would
// split the macro's arguments.
#define CTI_I(jmeno, vyraz) TTelo{.Jmeno = jmeno, .CtiI = [](TLesniPrvek& e) -> std::int64_t { return (vyraz); }}
#define CTI_R(jmeno, vyraz) TTelo{.Jmeno = jmeno, .CtiR = [](TLesniPrvek& e) -> double { return (vyraz); }}
#define CTI_S(jmeno, vyraz) TTelo{.Jmeno = jmeno, .CtiS = [](TLesniPrvek& e) -> std::string { return (vyraz); }}
#define ETAZ_SUMA(jmeno, pole) CTI_I(jmeno, E(e).Suma(pole))

int TableStock(TLesniPrvek& e) { return VypoctenaTabulkovaZasoba(D(e)); }

// ZPZADZAS decides which stock is the given one. Codes 1, 4 and 6 return the stored hectare stock,
// 2 and 3 derive it from the stored total, and 0 or a blank code computes it from the tables. What
// matches none of these is reported to the user and then computed from the tables too, so a read
// of this value can open a message.
std::int32_t KontrolniHa(TDrevina& d) {
  const std::string z = d.HodS(DOZIZI_POLE(TDrevina, "ZPZADZAS"));
  const double ps = ETAZ_PS(d.OwnerEtaz());
  if (z == "1" || z == "4" || z == "6") return d.Objem("DR_ZAS_HA");
  // A total of 300 on an area of 2.5 gives 120. The area test keeps out a division by zero;
  // without an area these codes run on to the message below.
  if ((z == "2" || z == "3") && ps > 0) return Round(d.Objem("DR_ZAS_CEL") / ps);
  if (z == "0" || common::BezMezer(z).empty()) return VypoctenaDR_ZAS_HAzTabulek(d);
  ui::Ui().ShowMessage(d.GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám DR_ZAS_HA z tabulek.");
  return VypoctenaDR_ZAS_HAzTabulek(d);
}

// Counterpart of KontrolniHa for the whole storey: codes 1 and 4 multiply the stored hectare stock
// by the storey's area (120 × 2.5 = 300), while 2 and 3 return the stored total as it is and need
// no area. Both functions read the stock fields without changing them.
std::int32_t KontrolniCel(TDrevina& d) {
  const std::string z = d.HodS(DOZIZI_POLE(TDrevina, "ZPZADZAS"));
  const double ps = ETAZ_PS(d.OwnerEtaz());
  if (z == "1" || z == "4") return Round(d.Objem("DR_ZAS_HA") * ps);
  if (z == "2" || z == "3") return d.Objem("DR_ZAS_CEL");
  if (z == "0" || common::BezMezer(z).empty()) return VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS(d);
  ui::Ui().ShowMessage(d.GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek.");
  return VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS(d);
}

// The code is in the species code table of the unit's code lists (always in order without them; an
// empty code never).
bool KodVPoradku(TLesniPrvek& e, const std::string& kod) {
  common::tciselnik* c = e.GetCiselnik();
  // This test stands before the one for a blank code, so without code lists a blank code passes as
  // well.
  if (!c) return true;
  if (common::Trimmed(kod).empty()) return false;
  return common::JeHodnotaVTabulce(c->tb_DrevCis(), "CKOD", kod, true, false);
}

// One blue field of the five is enough. ZAS_TAB_HA is not among them, so a table stock entered by
// hand does not count here.
bool ModraVZasobach(TDrevina& d) {
  for (const char* n : {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"})
    if (JeModra(d, n)) return true;
  return false;
}

// The stored text goes in untrimmed, so a class stored with blanks around it is treated as unknown
// and derived from age.
std::string GenKlas(const TDrevina& d) { return d.GEN_KLASTextu(d.HodS(DOZIZI_POLE(TDrevina, "GEN_KLAS"))); }

// Only the exact text "V" reads as 99; other texts go through the number conversion. The writers
// of VYB_STRInt and VYB_STR_XML store plain digits, so writing 99 leaves "99" in the field and not
// "V".
std::int32_t VybStr(TDrevina& d) {
  const std::string v = d.HodS(DOZIZI_POLE(TDrevina, "VYB_STR"));
  if (v == "V") return 99;
  return CeleCisloNeboNula(v);
}

// The subtree total of a property by name (every element that has it; only storeys carry the summed
// ones), rounded.
// The walk skips the colour rows of the tracked sets and what lies below a species row: neither holds
// a storey value.
class TSumaUrovni final : public TSumaPodleProperty {
 public:
  bool GoInside(framework::TElement* e) override {
    return !dynamic_cast<TVlastnostiMN*>(e) && !dynamic_cast<TDrevina*>(e);
  }
};

// Walks the subtree on every read and rounds once, after the last addend. The property is found by
// its text, so the names used in the TLesniPrvek table must match those published for storeys
// further down; renaming one there means renaming it here as well.
std::int32_t Celkem(TLesniPrvek& e, const char* properta) {
  TSumaUrovni w;
  w.FPropertaStr = properta;
  w.SetInput(&e);
  w.DoIt();
  return Round(w.FSuma);
}

// Uses the collecting walker as it is, without the limits TSumaUrovni sets, and joins what it
// finds with a comma and a blank.
std::string CislaTel(TLesniPrvek& e) {
  TSumRetezecPodleProperty w;
  w.FPropertaStr = "CISLO_TEL";
  w.FOddelovac = ", ";
  w.SetInput(&e);
  w.DoIt();
  return w.FRetezec;
}

#define CELKEM(jmeno, pole) CTI_I(jmeno, Celkem(e, pole))

}  // namespace

// The age above which a species row's class is C: 30 for the short-lived broadleaves, 40 for the
// introduced conifers, 60 otherwise.
int TDrevina::MezVekuGEN_KLAS() const {
  // Codes are compared whole once their blanks are removed, so a longer code that merely begins
  // like a listed one gets 60.
  const std::string kod = common::BezMezer(GetDR_ZKR());
  for (const char* k : {"OL", "OLZ", "OLS", "BR", "BRX", "BRP", "TP", "TPC", "TPS", "TPX", "OS"})
    if (kod == k) return 30;
  for (const char* k : {"DG", "JDO", "VJ"})
    if (kod == k) return 40;
  return 60;
}

// A stored A, B, S or D wins in either letter case. Anything else, a stored "C" included, is
// replaced by what the age says: for BR, with its limit of 30, a storey aged 31 reads "C" and one
// aged 30 reads empty. The text is not trimmed here, and ProcGEN_KLASJinak relies on that to
// detect blanks.
std::string TDrevina::GEN_KLASTextu(const std::string& ulozena) const {
  const std::string t = sys::Upper(ulozena);
  if (t == "A" || t == "B" || t == "S" || t == "D") return t;
  return VEK(OwnerEtaz()) > MezVekuGEN_KLAS() ? "C" : "";
}

// Tells in words how a given class will read back when it differs from what was given, and answers
// "" for a blank class or one that reads back the same. It asks GEN_KLASTextu itself, so the
// explanation follows the reading rule if that changes. Nothing is stored.
std::string TDrevina::ProcGEN_KLASJinak(const std::string& dana) const {
  const std::string trida = common::Trimmed(dana);
  if (trida.empty()) return {};
  // The class is read back with its blanks but compared without them, so " C " in a storey old
  // enough for C needs no explanation.
  const std::string zpet = GEN_KLASTextu(dana);
  if (zpet == trida) return {};
  const std::string u = sys::Upper(trida);
  // Covers "b" read as "B", and also "c" where the age gives "C" anyway.
  if (zpet == u) return "se čte velkým písmenem; zpět se přečte \"" + zpet + "\".";
  const std::string vek = std::to_string(VEK(OwnerEtaz())), mez = std::to_string(MezVekuGEN_KLAS());
  // A class of A, B, S or D reads so only without blanks around it.
  const bool sMezerami = GEN_KLASTextu(trida) == u;
  return (sMezerami ? "má kolem třídy " + u + " mezery, s nimi není A, B, S ani D" : std::string("není A, B, S ani D")) +
         "; jiná třída se odvozuje z věku etáže: zpět se přečte " +
         (zpet.empty() ? "prázdná (věk " + vek + " let není nad " + mez + ")."
                       : "\"" + zpet + "\" (věk " + vek + " let je nad " + mez + ").");
}

namespace detail {

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference. A class name not compared at the end of the function gets the shared empty table. The
// name must not be null, because a std::string is made from it.
const std::vector<TTelo>& TelaVypoctu(const char* trida) {
  static const std::vector<TTelo> prazdne;
  // These totals work on an element of any level, since Celkem takes the element it is given as
  // the top of the walk. TezbyCelkem walks the subtree twice, once for each kind of felling, and
  // adds two sums already rounded.
  static const std::vector<TTelo> prvek = {
      CELKEM("POCET_KMENUCelkem", "Etaz_POCET_KMENU"), CELKEM("VYCETNI_ZAKLADNACelkem", "Etaz_VYCETNI_ZAKLADNA"),
      CELKEM("TVybCelkem", "Etaz_TVyb"), CELKEM("TL8_16Celkem", "Etaz_TL8_16"), CELKEM("TL16_24Celkem", "Etaz_TL16_24"),
      CELKEM("TL24_36Celkem", "Etaz_TL24_36"), CELKEM("TL36_52Celkem", "Etaz_TL36_52"), CELKEM("TL52_72Celkem", "Etaz_TL52_72"),
      CELKEM("TL72_plusCelkem", "Etaz_TL72_plus"), CELKEM("ZasobaCelkem", "Etaz_ZAS_CELK"),
      CELKEM("HektarovaZasobaCelkem", "Etaz_ZAS_HA"), CELKEM("SouseCelkem", "Etaz_OBJ_SOUS"),
      CELKEM("TezbyVychovne", "Etaz_TV"),
      CTI_I("TezbyCelkem", Celkem(e, "Etaz_TO") + Celkem(e, "Etaz_TV")), CTI_S("Cisla_Tel", CislaTel(e))};

  // Two rows do not read back what was written: Skup_PomRek_DomVyst reads 0 whatever is stored,
  // and Pripocti_Pl_P0135 reads the same area as Pl_Zasahu_P0135 while writing through a setter of
  // its own.
  static const std::vector<TTelo> skupina = {
      {.Jmeno = "Skup_TO_P", .CtiR = [](TLesniPrvek& e) { return S(e).GetSkup_TO_P(); },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetSkup_TO_P(x); }},
      {.Jmeno = "Skup_TV_P", .CtiR = [](TLesniPrvek& e) { return S(e).GetSkup_TV_P(); },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetSkup_TV_P(x); }},
      {.Jmeno = "Skup_PRO_P", .CtiR = [](TLesniPrvek& e) { return S(e).GetSkup_PRO_P(); },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetSkup_PRO_P(x); }},
      {.Jmeno = "Skup_TV_PRO_P", .CtiR = [](TLesniPrvek& e) { return S(e).GetSkup_TV_PRO_P(); },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetSkup_TV_PRO_P(x); }},
      {.Jmeno = "Skup_PomRek_DomVyst", .CtiR = [](TLesniPrvek&) { return 0.0; },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetSkup_PomRek_DomVyst(x); }},
      {.Jmeno = "Pl_Zasahu_P0135", .CtiR = [](TLesniPrvek& e) { return S(e).GetPl_Zasahu_P0135(); },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetPl_Zasahu_P0135(x); }},
      {.Jmeno = "Pripocti_Pl_P0135", .CtiR = [](TLesniPrvek& e) { return S(e).GetPl_Zasahu_P0135(); },
       .PisR = [](TLesniPrvek& e, double x) { S(e).SetPripocti_Pl_P0135(x); }},
      CTI_I("CelZakmZEtazi", S(e).GetCelZakmZEtazi()),
      CTI_R("PSK_PzEtaz_PP", S(e).GetPSK_PzEtaz_PP()),
      CTI_S("PSKzEtaziProKont1", S(e).GetPSKzEtaziProKont1()),
      CTI_S("PSKzEtazi3", S(e).GetPSKzEtazi3())};
  // TV_P_VUZ and TO_P_VUZ read the plain stored TV_P and TO_P but write through their own setters.
  // TO_P_ZAL, TO_NAL_P0135 and TO_ZPUSOB_P0135 have a writer and no reader. The sums name species
  // properties, and some of these, such as OBJ_SOUS, are computed rows of the species table and
  // not stored fields.
  static const std::vector<TTelo> etaz = {
      {.Jmeno = "TO_ZPUSOB", .CtiS = [](TLesniPrvek& e) { return E(e).GetTO_ZPUSOB(); }, .NadUlozenym = true},
      {.Jmeno = "ZAL_DRUH", .CtiS = [](TLesniPrvek& e) { return E(e).GetZAL_DRUHcelkem(); },
       .PisS = [](TLesniPrvek& e, const std::string& s) { E(e).SetZAL_DRUHvsem(s); }},
      CTI_S("ZAL_DRUH_ETAZ", E(e).GetZAL_DRUHcelkem()),
      {.Jmeno = "ZAL_P", .CtiR = [](TLesniPrvek& e) { return E(e).GetZAL_P(); },
       .PisR = [](TLesniPrvek& e, double x) { E(e).SetZAL_P(x); }},
      CTI_R("ZAL_P_ETAZ", E(e).GetZAL_P()),
      {.Jmeno = "ZAL_P_VUZ", .CtiR = [](TLesniPrvek& e) { return E(e).GetZAL_P_VUZ(); },
       .PisR = [](TLesniPrvek& e, double x) { E(e).SetZAL_P_VUZ(x); }},
      {.Jmeno = "TO_P_ZAL", .PisR = [](TLesniPrvek& e, double x) { E(e).SetTO_P_ZAL(x); }},
      {.Jmeno = "TV_P_VUZ", .CtiR = [](TLesniPrvek& e) { return e.HodR(DOZIZI_POLE(TEtaz, "TV_P")); },
       .PisR = [](TLesniPrvek& e, double x) { E(e).SetTV_P_VUZ(x); }},
      {.Jmeno = "TO_P_VUZ", .CtiR = [](TLesniPrvek& e) { return e.HodR(DOZIZI_POLE(TEtaz, "TO_P")); },
       .PisR = [](TLesniPrvek& e, double x) { E(e).SetTO_P_VUZ(x); }},
      {.Jmeno = "TO_NAL_P0135", .PisS = [](TLesniPrvek& e, const std::string& s) { E(e).SetTO_NAL_P0135(s); }},
      {.Jmeno = "TO_ZPUSOB_P0135", .PisS = [](TLesniPrvek& e, const std::string& s) { E(e).SetTO_ZPUSOB_P0135(s); }},
      CTI_I("PRO_NALi", E(e).GetPRO_NALi()), CTI_I("TV_NALi", E(e).GetTV_NALi()),
      CTI_I("MZDDleHS", E(e).GetMZDDleHS()), CTI_S("VsechnyMZDr", E(e).GetVsechnyMZDr()),
      CTI_I("DruhVykonu", E(e).GetDruhVykonu()), CTI_I("VekovyStupen", E(e).GetVekovyStupen()),
      CTI_I("NejmensiTabulkovaZasoba", E(e).GetNejmensiTabulkovaZasoba()),
      ETAZ_SUMA("Etaz_ZAS_CELK", "DR_ZAS_CEL"), ETAZ_SUMA("ZastoupeniDrevin", "ZAST"),
      ETAZ_SUMA("Etaz_POCET_KMENU", "POCET_KMENU"), ETAZ_SUMA("Etaz_VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA"),
      ETAZ_SUMA("Etaz_TVyb", "TVyb"), ETAZ_SUMA("Etaz_TL8_16", "TL8_16"), ETAZ_SUMA("Etaz_TL16_24", "TL16_24"),
      ETAZ_SUMA("Etaz_TL24_36", "TL24_36"), ETAZ_SUMA("Etaz_TL36_52", "TL36_52"),
      ETAZ_SUMA("Etaz_TL52_72", "TL52_72"), ETAZ_SUMA("Etaz_TL72_plus", "TL72_plus"),
      ETAZ_SUMA("Etaz_ZAS_HA", "DR_ZAS_HA"), ETAZ_SUMA("Etaz_OBJ_SOUS", "OBJ_SOUS"),
      ETAZ_SUMA("EtazN_ObjemHaTV", "N_ObjemHaTV"), ETAZ_SUMA("Etaz_TV", "DR_TV"), ETAZ_SUMA("Etaz_TO", "DR_TO"),
      ETAZ_SUMA("EtazZAS_CELzeZASTaZAKM", "DR_ZAS_CELzeZASTaZAKM"),
      {.Jmeno = "Etaz_ZAS_CELKRozpocit", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return E(e).Suma("DR_ZAS_CEL"); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { E(e).SetEtaz_ZAS_CELKRozpocit(static_cast<std::int32_t>(v)); }},
      {.Jmeno = "Etaz_ZAS_HARozpocit", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return E(e).Suma("DR_ZAS_HA"); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { E(e).SetEtaz_ZAS_HARozpocit(static_cast<std::int32_t>(v)); }},
      CTI_I("ZastoupeniDrevinZal", [&] {
        double s = 0;
        // A storey without a planting set sums to 0; the set is only asked for if it exists.
        if (TLesniMnozina* mn = E(e).MnozinaKdyzJe(TSlotMN::Zalesneni))
          for (int i = 0; i < mn->GetCount(); ++i)
            if (auto* z = dynamic_cast<TZalesneni*>(mn->Get(i))) s += z->HodI(DOZIZI_POLE(TZalesneni, "ZAL_DR_P"));
        return Round(s);
      }()),
      CTI_R("RedukovanaPlochaT0", E(e).GetRedukovanaPlochaT0()),
      CTI_R("RedukovanaPlochaEtDleZasoby", E(e).GetRedukovanaPlochaEtDleZasoby()),
      CTI_R("PocitaneZakmeneniFlo", E(e).GetPocitaneZakmeneniFlo()),
      CTI_I("PocitaneZakmeneniInt", Round(E(e).GetPocitaneZakmeneniFlo())),
      CTI_I("MZDzeZales", E(e).GetMZDzeZales()), CTI_I("PROC_HS", E(e).GetPROC_HS()),
      CTI_I("ProcentoTODleObmObn", E(e).GetPROC_HS()), CTI_I("CIL_HSzHS", E(e).GetCIL_HSzHS()),
      CTI_I("CIL_HSzHS_TVL", E(e).GetCIL_HSzHS_TVL()),
      CTI_I("ExistujeJedinaProTO_P", E(e).GetExistujeJedinaProTO_P() ? 1 : 0),
      CTI_I("ExistujeJedinaProTV_P", E(e).GetExistujeJedinaProTV_P() ? 1 : 0)};
  // Each row here lies over a stored field or works on one, and is marked by NadUlozenym. A row
  // may give just one direction: BON_A has only a writer, while DR_CBP, BON_R and GEN_KLAS have
  // only a reader.
  static const std::vector<TTelo> drevinaUlozene = {
      OBJEM("TVyb"), OBJEM("TL8_16"), OBJEM("TL16_24"), OBJEM("TL24_36"), OBJEM("TL36_52"), OBJEM("TL52_72"),
      OBJEM("TL72_plus"), OBJEM("ZAS_TAB_HA"), OBJEM("DR_ZAS_HA"), OBJEM("DR_ZAS_CEL"), OBJEM("DR_TO"),
      OBJEM("DR_TV"), OBJEM("N_ObjemHaTV"),
      {.Jmeno = "BON_A", .PisI = [](TLesniPrvek& e, std::int64_t v) { SetBON_A(D(e), v); }, .NadUlozenym = true},
      {.Jmeno = "DR_CBP", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return OmezCBP(D(e), BeznyPrirSkut(D(e))); },
       .NadUlozenym = true},
      {.Jmeno = "BON_R", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
         // The relative index is worked out on each read from the species' table code, the
         // storey's age and BON_A, so a change of age or of BON_A shows at once without a separate
         // update.
         return common::RelativniBonitaDleTabulky(D(e).KodDrevinyProTabulky(), VEK(D(e).OwnerEtaz()),
                                                  D(e).HodI(DOZIZI_POLE(TDrevina, "BON_A")));
       }, .NadUlozenym = true},
      {.Jmeno = "IMISE", .CtiS = [](TLesniPrvek& e) { return IMISE(D(e)); },
       .PisS = [](TLesniPrvek& e, const std::string& s) { SetIMISE(D(e), s); }, .NadUlozenym = true},
      {.Jmeno = "GEN_KLAS", .CtiS = [](TLesniPrvek& e) { return GenKlas(D(e)); }, .NadUlozenym = true},
      {.Jmeno = "POCET_KMENUed", .PisI = [](TLesniPrvek& e, std::int64_t v) {
         const int slot = DOZIZI_POLE(TDrevina, "POCET_KMENU");
         // An unchanged value returns before the edit mark is set: entering 120 over a stored 120
         // does not make the row count as edited. The value goes to the field POCET_KMENU, not to
         // one named like the property.
         if (e.HodI(slot) == v) return;
         e.NastavI(slot, static_cast<std::int32_t>(v));
         e.SetBylEditovan(true);
       }, .NadUlozenym = true},
      {.Jmeno = "VYCETNI_ZAKLADNAed", .PisR = [](TLesniPrvek& e, double v) {
         const int slot = DOZIZI_POLE(TDrevina, "VYCETNI_ZAKLADNA");
         // The comparison is exact, so a difference in the last binary digit already counts as an
         // edit.
         if (e.HodR(slot) == v) return;
         e.NastavR(slot, v);
         e.SetBylEditovan(true);
       }, .NadUlozenym = true},
      {.Jmeno = "PLOCHA_DREVINY", .CtiR = [](TLesniPrvek& e) -> double {
         // Reading one row's area recomputes and stores the areas of all species in its set,
         // because the rounding remainder can be placed only when every row is known. A row
         // outside a species set returns the area last stored.
         if (auto* mn = dynamic_cast<TDrevinaMN*>(D(e).OwnerLesniMnozina())) VypocitejPlochyDrevin(*mn);
         return e.HodR(DOZIZI_POLE(TDrevina, "PLOCHA_DREVINY"));
       }, .NadUlozenym = true}};
  // Starts as a copy of drevinaUlozene and appends the computed rows, so drevinaUlozene has to be
  // declared before it.
  static const std::vector<TTelo> drevina = [] {
    std::vector<TTelo> v = drevinaUlozene;
    const std::vector<TTelo> vypoctene = {
      {.Jmeno = "DR_ZAS_TAB", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return D(e).Objem("ZAS_TAB_HA"); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { D(e).SetObjem("ZAS_TAB_HA", static_cast<std::int32_t>(v)); }},
      OBJEM_ED("DR_ZAS_TABed", "ZAS_TAB_HA"), OBJEM_ED("DR_ZAS_HAed", "DR_ZAS_HA"),
      OBJEM_ED("DR_ZAS_CELed", "DR_ZAS_CEL"),
      {.Jmeno = "DR_ZAS_HA_VUZ", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return D(e).Objem("DR_ZAS_HA"); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) {
         D(e).SetObjem("DR_ZAS_HA", static_cast<std::int32_t>(v));
         // The loop changes colours only; the four sibling fields get no new value from it.
         for (const char* n : {"ZAST_VUZ", "DR_ZAS_CEL_VUZ", "POCET_KMENU_VUZ", "VYCETNI_ZAKLADNA_VUZ"})
           e.SetBarva(n, clInfoBk);
       }},
      {.Jmeno = "DR_ZAS_CEL_VUZ", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return D(e).Objem("DR_ZAS_CEL"); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { D(e).SetObjem("DR_ZAS_CEL", static_cast<std::int32_t>(v)); }},
      CTI_I("POCET_KMENUVypocteny", POCET_KMENUVypocteny(D(e))),
      CTI_R("VYCETNI_ZAKLADNATabul", VYCETNI_ZAKLADNATabul(D(e))),
      CTI_R("HMOT", HMOT(D(e))), CTI_R("HMOT_vratTab1", HMOT_vratTab1(D(e))),
      {.Jmeno = "OBJ_SOUS", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
         // The dry volume is not stored; it is PROC_SOUS percent of the total stock, so 15 percent
         // of 200 reads 30, and it moves whenever the stock does.
         return Round(D(e).Objem("DR_ZAS_CEL") * e.HodI(DOZIZI_POLE(TDrevina, "PROC_SOUS")) / 100.0);
       },
       .PisI = [](TLesniPrvek& e, std::int64_t v) {
         const std::int32_t cel = D(e).Objem("DR_ZAS_CEL");
         // Stored as a whole percentage, so a written volume may read back changed: 7 of 300 is
         // 2.33, kept as 2, and reads as 6. A total of 0 stores 0 percent and avoids the division.
         e.NastavI(DOZIZI_POLE(TDrevina, "PROC_SOUS"), cel == 0 ? 0 : Round(static_cast<double>(v) / cel * 100.0));
       }},
      {.Jmeno = "BON_RVyhl", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return BON_RVyhl(D(e)); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { SetBON_RVyhl(D(e), v); }},
      CTI_I("BON_AVypoctena", BON_AVypoctena(D(e), nullptr)),
      CTI_I("VyskaAVekVPoradku", [&] {
        // The call is made for its second result; the returned index is dropped. A deviation of
        // 1.9 answers 1, while 2 or −2 answers 0.
        double r = 0;
        BON_AVypoctena(D(e), &r);
        return std::abs(r) < 2 ? 1 : 0;
      }()),
      CTI_I("PrumerTloustTV", PrumerTloustTV(D(e))),
      CTI_I("PrumerTloustTVzeSpoctenehoProcentaTV", [&] {
        // The factor runs from 0.7 towards 1 as the thinning percentage rises. At 20 percent and a
        // TLOUSTKA of 30 it is 0.2 × 0.3 + 0.7 = 0.76, giving 22.8, rounded to 23. Without stock
        // or percentage the answer is 0.
        const std::int32_t p = SpocteneN_ProcentoTV(D(e));
        if (D(e).Objem("DR_ZAS_CEL") == 0 || p == 0) return 0;
        return Round((p / 100.0 * 0.3 + 0.7) * e.HodI(DOZIZI_POLE(TDrevina, "TLOUSTKA")));
      }()),
      CTI_I("DR_KOD", D(e).GetDR_KOD()),
      CTI_I("KontrolniN_ObjemHaTV", KontrolniN_ObjemHaTV(D(e))),
      CTI_I("SpocteneN_ProcentoTV", SpocteneN_ProcentoTV(D(e))),
      CTI_I("SpocteneN_ObjemHaTV", Round(SpocteneN_ProcentoTV(D(e)) * D(e).Objem("DR_ZAS_HA") / 100.0)),
      CTI_I("SpocteneDR_TV", Round(SpocteneN_ProcentoTV(D(e)) * D(e).Objem("DR_ZAS_CEL") / 100.0)),
      CTI_I("Jehlicnaty", common::JeJehlican(common::Trimmed(D(e).GetDR_ZKR())) ? 1 : 0),
      CTI_R("RedukovanaPlochaDrDleZasoby", RedukovanaPlochaDrDleZasoby(D(e))),
      CTI_I("DR_ZKRvPoradku", KodVPoradku(e, D(e).GetDR_ZKR()) ? 1 : 0),
      CTI_I("ZastoupenizRedukPl", [&] {
        const TEtaz* et = D(e).OwnerEtaz();
        // Stocking is in tenths: 8 on an area of 2.5 makes a reduced storey area of 2.0, of which
        // a species with 0.5 holds 25 percent. A storey without stocking or area answers 0, as the
        // next line would otherwise divide by zero.
        const double a = ZAKM(et) * ETAZ_PS(et) / 10.0;
        return a <= 0.0001 ? 0 : Round(RedukovanaPlochaDrDleZasoby(D(e)) * 100.0 / a);
      }()),
      CTI_R("RedukovanaPlochaDrevT0", RedukovanaPlochaDrevT0(D(e))),
      CTI_I("VypoctenaTabulkovaZasoba", TableStock(e)),
      CTI_I("VypoctenaDR_ZAS_HAzTabulek", VypoctenaDR_ZAS_HAzTabulek(D(e))),
      CTI_I("VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS", VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS(D(e))),
      CTI_I("KontrolniDR_ZAS_HADleETAZ_PS", KontrolniHa(D(e))), CTI_I("KontrolniDR_ZAS_CEL", KontrolniCel(D(e))),
      CTI_I("BeznyPrirTab", HodnotyRustu(D(e)).beznyPrirust), CTI_I("BeznyPrirSkut", BeznyPrirSkut(D(e))),
      CTI_I("CPPTab", HodnotyRustu(D(e)).prumernaProdukce),
      CTI_I("CPPSkut", Round(HodnotyRustu(D(e)).prumernaProdukce * RedukovanaPlocha(D(e)))),
      CTI_I("DR_CPP", Round(HodnotyRustu(D(e)).prumernaProdukce * RedukovanaPlocha(D(e)))),
      CTI_I("PMPTab", HodnotyRustu(D(e)).prumernyPrirust),
      CTI_I("PMPSkut", Round(HodnotyRustu(D(e)).prumernyPrirust * RedukovanaPlocha(D(e)))),
      CTI_I("DR_PMP", Round(HodnotyRustu(D(e)).prumernyPrirust * RedukovanaPlocha(D(e)))),
      CTI_R("RedukovanaPlocha", RedukovanaPlocha(D(e))),
      CTI_R("StihlKoef", [&] {
        const std::int32_t t = e.HodI(DOZIZI_POLE(TDrevina, "TLOUSTKA"));
        // The cast keeps the fraction: 24 over 30 gives 0.8, where whole-number division would
        // give 0. Without a thickness the ratio is taken as 1.
        return t > 0 ? static_cast<double>(e.HodI(DOZIZI_POLE(TDrevina, "VYSKA"))) / t : 1.0;
      }()),
      CTI_I("DR_ZAS_CELzeZASTaZAKM", [&] {
        const TEtaz* et = D(e).OwnerEtaz();
        // The same product as in ZasobyZeZastAZakm, but over ETAZ_PS and not the group's area, and
        // it is returned without being stored. It is rounded once at the end: 300 × 0.5 × 0.8 ×
        // 2.5 = 300.
        return Round(D(e).Objem("ZAS_TAB_HA") * (ZAST(D(e)) / 100.0) * (ZAKM(et) / 10.0) * ETAZ_PS(et));
      }()),
      CTI_I("MamodrouBarvuVZasobach", ModraVZasobach(D(e)) ? 1 : 0), CTI_I("MamodrouBarvuVProbirkach", 0),
      CTI_I("SpocteneDR_TO", [&] {
        TEtaz* et = D(e).OwnerEtaz();
        // The felling percentage belongs to the storey and applies to each of its species alike:
        // 30 percent of a stock of 250 gives 75. A row without a storey answers 0.
        return et ? Round(et->GetPROC_HS() * D(e).Objem("DR_ZAS_CEL") / 100.0) : 0;
      }()),
      {.Jmeno = "VYB_STRInt", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return VybStr(D(e)); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { e.NastavS(DOZIZI_POLE(TDrevina, "VYB_STR"), std::to_string(v)); }},
      {.Jmeno = "VYB_STR_XML", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return VybStr(D(e)); },
       .PisI = [](TLesniPrvek& e, std::int64_t v) { e.NastavS(DOZIZI_POLE(TDrevina, "VYB_STR"), std::to_string(v)); }}};
    v.insert(v.end(), vypoctene.begin(), vypoctene.end());
    return v;
  }();
  // Jehlicnaty and Jehlicnaty_ZAL are two names for one answer. The flags are published as 1 and
  // 0.
  static const std::vector<TTelo> zalesneni = {
      CTI_I("Jehlicnaty", common::JeJehlican(common::Trimmed(static_cast<TZalesneni&>(e).GetZAL_DR())) ? 1 : 0),
      CTI_I("Jehlicnaty_ZAL", common::JeJehlican(common::Trimmed(static_cast<TZalesneni&>(e).GetZAL_DR())) ? 1 : 0),
      CTI_I("ZAL_DRjeMelioracni", ZAL_DRjeMelioracni(static_cast<TZalesneni&>(e)) ? 1 : 0),
      CTI_I("ZAL_DRvPoradku", KodVPoradku(e, static_cast<TZalesneni&>(e).GetZAL_DR()) ? 1 : 0)};
  // The body does not know under which name it was called, so all six names read the same area of
  // the element.
  static const std::vector<TTelo> plosny = [] {
    std::vector<TTelo> v;
    for (const char* n : {"Plocha", "PSK_P", "BZL_P", "JP_P", "OST_P", "OP_P"})
      v.push_back({.Jmeno = n, .CtiR = [](TLesniPrvek& e) -> double {
                     // The field positions are looked up on the first read and then kept. The flag
                     // PouzivatPlochuJakoVymeru picks the source: Vymera when it is set, Plocha
                     // when it is 0.
                     static const int kJako = DOZIZI_POLE(TLesniPlosnyPrvek, "PouzivatPlochuJakoVymeru");
                     static const int kVymera = DOZIZI_POLE(TLesniPlosnyPrvek, "Vymera");
                     static const int kPlocha = DOZIZI_POLE(TLesniPlosnyPrvek, "Plocha");
                     return common::ZaokrouhliNaRad(-2, e.HodR(e.HodI(kJako) != 0 ? kVymera : kPlocha));
                   }, .NadUlozenym = true});
    return v;
  }();
  static const std::vector<TTelo> kategorie = {CTI_I("KAT_SPEC", [&]() -> std::int64_t {
    // The value belongs to the stand, so a category row without one answers 0.
    TPorost* p = static_cast<TKategorie1&>(e).OwnerPorost();
    return p ? p->HodI(DOZIZI_POLE(TPorost, "KAT_SPEC")) : 0;
  }())};
  static const std::vector<TTelo> poskozeni = {
      {.Jmeno = "POSKOZ_R10", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
         // Reads the percentage in tens, never as 0: 34 gives 3, while 3 rounds to 0 and is raised
         // to 1. Writing 3 stores 30, so the exact percentage is lost when a value is read and
         // written back.
         const std::int32_t r = Round(e.HodI(DOZIZI_POLE(TPoskozeni, "POSKOZ_R")) / 10.0);
         return r == 0 ? 1 : r;
       },
       .PisI = [](TLesniPrvek& e, std::int64_t v) {
         e.NastavI(DOZIZI_POLE(TPoskozeni, "POSKOZ_R"), static_cast<std::int32_t>(v * 10));
       }}};
  // The name must match exactly; a derived class does not fall back to its base here. A new table
  // needs its own line below, otherwise its class gets the empty one.
  const std::string t = trida;
  if (t == "TLesniPrvek") return prvek;
  if (t == "TPorostniSkupina") return skupina;
  if (t == "TEtaz") return etaz;
  if (t == "TDrevina") return drevina;
  if (t == "TZalesneni") return zalesneni;
  if (t == "TPoskozeni") return poskozeni;
  if (t == "TKategorie1") return kategorie;
  if (t == "TLesniPlosnyPrvek") return plosny;
  return prazdne;
}

}  // namespace detail

// --- species areas

void VypocitejPlochyDrevin(TDrevinaMN& mn) {
  // Gives each species its share of the storey's area in hundredths and puts the difference on the
  // largest, so the areas add up to the whole. With an area of 1.01 and shares 33, 33 and 34 the
  // rows get 0.33, 0.33 and 0.34, and the missing 0.01 raises the last to 0.35. Shares that do not
  // make 100 are balanced the same way: 60 and 30 of an area of 1 become 0.70 and 0.30.
  if (mn.GetCount() == 0) return;
  const int kPlocha = DOZIZI_POLE(TDrevina, "PLOCHA_DREVINY");
  TDrevina* max = nullptr;
  double soucet = 0;
  double pp = 0;
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* d = dynamic_cast<TDrevina*>(mn.Get(i));
    if (!d) continue;
    // Kept outside the loop because the correction after it needs the area. The last row's value
    // is the one used there, which presumes that all rows belong to one storey.
    pp = ETAZ_PP(d->OwnerEtaz());
    const double p = Round(ZAST(*d) * pp) / 100.0;
    d->NastavR(kPlocha, p);
    soucet += p;
    // The strict comparison leaves the first of equally large rows as the one that takes the
    // difference.
    if (!max || p > max->HodR(kPlocha)) max = d;
  }
  if (max) max->NastavR(kPlocha, max->HodR(kPlocha) + pp - soucet);
}

std::int32_t SumaDrevinDruhu(TDrevinaMN& mn, const char* pole, bool jehlicnate) {
  // Adds up volumes through Objem, as the published properties read them. Whatever JeJehlican does
  // not recognise as a conifer counts with the other kind, so the two calls together cover every
  // species row once.
  std::int32_t s = 0;
  for (int i = 0; i < mn.GetCount(); ++i)
    if (auto* d = dynamic_cast<TDrevina*>(mn.Get(i)))
      if (common::JeJehlican(common::Trimmed(d->GetDR_ZKR())) == jehlicnate) s += d->Objem(pole);
  return s;
}

double PlochaZalesneniDruhu(TZalesneniMN& mn, bool jehlicnate) {
  // The same split for planting rows, adding the stored ZAL_P without rounding; an empty set gives
  // 0.
  double s = 0;
  for (int i = 0; i < mn.GetCount(); ++i)
    if (auto* z = dynamic_cast<TZalesneni*>(mn.Get(i)))
      if (common::JeJehlican(common::Trimmed(z->GetZAL_DR())) == jehlicnate) s += z->HodR(DOZIZI_POLE(TZalesneni, "ZAL_P"));
  return s;
}

}  // namespace dozizi::model
