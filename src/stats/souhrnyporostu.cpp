// souhrnyporostu.cpp — compartments by organisation levels, stands by category, increments by category
// and management set.
#include "stats/souhrnyporostu.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/rovezclasses.h"
#include "model/levels/nastaveni.h"
#include "model/levels/plochy.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stats/seznametazi.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;
using namespace detail;

namespace {

// Builds three kinds of summary rows from compartments: land areas by organisation levels, stands
// by category (a plain form and one split by kind of land), and increments by main category and
// HS. Pripocti of a set walks the stands of one compartment, finds or makes the row for a text key
// and adds the values read from the model to it. PopisTabulky then gives the columns of the output
// table and Zaznam turns a finished row into values in that same column order, so the two have to
// be changed together. The constructors tie a set to its row class and decide how its rows are
// kept, and the static casts in Pripocti and Zaznam rely on that tie.
model::TOddeleni* OddeleniPorostu(model::TPorost& p) {
  model::TDilec* d = p.OwnerDilec();
  return d ? d->OwnerOddeleni() : nullptr;
}
// A stand without a DILEC, or whose DILEC has no compartment, counts under compartment 0, so its
// area still reaches a row instead of being dropped.
std::int32_t CisloOddeleni(model::TPorost& p) {
  model::TOddeleni* o = OddeleniPorostu(p);
  return o ? o->GetODD() : 0;
}
std::string DilPorostu(model::TPorost& p) {
  model::TDilec* d = p.OwnerDilec();
  return d ? d->GetDIL() : std::string();
}

}  // namespace

// --- registrations

const TMetaClass& TOddeleniPoOrgUrovnich::ClassInfo() {
  using C = TOddeleniPoOrgUrovnich;
  // The description is built on the first call and shared by later ones. ORG1ORG2ODD has nullptr
  // in place of a setter because it is put together from the three numbers on each read.
  static const TMetaClass meta = TClassBuilder<C>("TOddeleniPoOrgUrovnich", "stats")
                                     .Integer("NOdd", &C::FNOdd, &C::FNOdd)
                                     .Integer("NORG_UROVEN1", &C::FNORG_UROVEN1, &C::FNORG_UROVEN1)
                                     .Integer("NORG_UROVEN2", &C::FNORG_UROVEN2, &C::FNORG_UROVEN2)
                                     .Float("NPorostniPuda", &C::FNPorostniPuda, &C::FNPorostniPuda)
                                     .Float("NPlBezlesi", &C::FNPlBezlesi, &C::FNPlBezlesi)
                                     .Float("NLesniPuda", &C::FNLesniPuda, &C::FNLesniPuda)
                                     .Float("NPlJinePoz", &C::FNPlJinePoz, &C::FNPlJinePoz)
                                     .Float("NPlPUPFL", &C::FNPlPUPFL, &C::FNPlPUPFL)
                                     .Float("NPlOstatni", &C::FNPlOstatni, &C::FNPlOstatni)
                                     .Float("NPlCelk", &C::FNPlCelk, &C::FNPlCelk)
                                     .String("ORG1ORG2ODD", &C::GetORG1ORG2ODD, nullptr)
                                     .Build();
  return meta;
}

const TMetaClass& TPorostyPoKategoriich::ClassInfo() {
  using C = TPorostyPoKategoriich;
  static const TMetaClass meta = TClassBuilder<C>("TPorostyPoKategoriich", "stats")
                                     .String("NKategorie", &C::FNKategorie, &C::FNKategorie)
                                     .Integer("NOdd", &C::FNOdd, &C::FNOdd)
                                     .String("NDil", &C::FNDil, &C::FNDil)
                                     .String("NPor", &C::FNPor, &C::FNPor)
                                     .Float("NPlocha", &C::FNPlocha, &C::FNPlocha)
                                     .Float("NPrekryv", &C::FNPrekryv, &C::FNPrekryv)
                                     .Build();
  return meta;
}

const TMetaClass& TPorostyPoKategoriichBzlJP::ClassInfo() {
  using C = TPorostyPoKategoriichBzlJP;
  static const TMetaClass meta = TClassBuilder<C>("TPorostyPoKategoriichBzlJP", "stats")
                                     .String("NKategorie", &C::FNKategorie, &C::FNKategorie)
                                     .Integer("NOdd", &C::FNOdd, &C::FNOdd)
                                     .String("NDil", &C::FNDil, &C::FNDil)
                                     .String("NPor", &C::FNPor, &C::FNPor)
                                     .Float("NPlochaPorostni", &C::FNPlochaPorostni, &C::FNPlochaPorostni)
                                     .Float("NPlochaBZL", &C::FNPlochaBZL, &C::FNPlochaBZL)
                                     .Float("NPlochaJP", &C::FNPlochaJP, &C::FNPlochaJP)
                                     .Float("NPlochaPUPFL", &C::FNPlochaPUPFL, &C::FNPlochaPUPFL)
                                     .Float("NPrekryvPorostni", &C::FNPrekryvPorostni, &C::FNPrekryvPorostni)
                                     .Float("NPrekryvBZL", &C::FNPrekryvBZL, &C::FNPrekryvBZL)
                                     .Float("NPrekryvJP", &C::FNPrekryvJP, &C::FNPrekryvJP)
                                     .Float("NPrekryvPUPFL", &C::FNPrekryvPUPFL, &C::FNPrekryvPUPFL)
                                     .Build();
  return meta;
}

const TMetaClass& TPrirustyPoHS_ZvlSt_Ktg::ClassInfo() {
  using C = TPrirustyPoHS_ZvlSt_Ktg;
  // NSumVek is bound to FSumVek, a field whose name lacks the N. NPrumVek and KtgZvlStHs are
  // derived and have no setter. BezKury is not a property here; it reaches the table through
  // Zaznam.
  static const TMetaClass meta = TClassBuilder<C>("TPrirustyPoHS_ZvlSt_Ktg", "stats")
                                     .Integer("NHS", &C::FNHS, &C::FNHS)
                                     .String("NZvlSt", &C::FNZvlSt, &C::FNZvlSt)
                                     .String("NKtg", &C::FNKtg, &C::FNKtg)
                                     .Float("NCPP", &C::FNCPP, &C::FNCPP)
                                     .Float("NPMP", &C::FNPMP, &C::FNPMP)
                                     .Float("NCBP", &C::FNCBP, &C::FNCBP)
                                     .Float("NPrPlo", &C::FNPrPlo, &C::FNPrPlo)
                                     .Float("NSumVek", &C::FSumVek, &C::FSumVek)
                                     .Float("NPrumVek", &C::GetNPrumVek, nullptr)
                                     .String("KtgZvlStHs", &C::GetKtgZvlStHs, nullptr)
                                     .Build();
  return meta;
}

// The macro writes ClassInfo for set classes that publish no properties. The # operator turns the
// class name into the registered text, so the two cannot drift apart when a class is renamed.
#define DOZIZI_PRAZDNA_INFO(Trida)                                                \
  const TMetaClass& Trida::ClassInfo() {                                          \
    static const TMetaClass meta = TClassBuilder<Trida>(#Trida, "stats").Build(); \
    return meta;                                                                  \
  }
DOZIZI_PRAZDNA_INFO(TOddeleniPoOrgUrovnichMN)
DOZIZI_PRAZDNA_INFO(TPorostyPoKategoriichMN)
DOZIZI_PRAZDNA_INFO(TPorostyPoKategoriichBzlJpMN)
DOZIZI_PRAZDNA_INFO(TPrirustyPoHS_ZvlSt_KtgMN)
#undef DOZIZI_PRAZDNA_INFO

void RegistrujSouhrnyPorostu(framework::TRovezClasses& reg) {
  // The four row classes and their four sets are registered one by one, so a new summary needs
  // both of its classes added here.
  reg.Add<TOddeleniPoOrgUrovnich>();
  reg.Add<TOddeleniPoOrgUrovnichMN>();
  reg.Add<TPorostyPoKategoriich>();
  reg.Add<TPorostyPoKategoriichBzlJP>();
  reg.Add<TPorostyPoKategoriichMN>();
  reg.Add<TPorostyPoKategoriichBzlJpMN>();
  reg.Add<TPrirustyPoHS_ZvlSt_Ktg>();
  reg.Add<TPrirustyPoHS_ZvlSt_KtgMN>();
}

// --- compartments by organisation levels

std::string TOddeleniPoOrgUrovnich::GetORG1ORG2ODD() const {
  // Levels 1 and 2 with compartment 15 give "000100020015". With equal widths the text order
  // matches the number order, which holds for values from 0 to 9999.
  return Cislo(FNORG_UROVEN1, 4, U'0') + Cislo(FNORG_UROVEN2, 4, U'0') + Cislo(FNOdd, 4, U'0');
}

TOddeleniPoOrgUrovnichMN::TOddeleniPoOrgUrovnichMN() {
  FClass = &TOddeleniPoOrgUrovnich::ClassInfo();
  FPredponaName = "OddOrgUr";
  // This mode goes with the two overrides below: JenSveRadky says for which compartment numbers it
  // may be used, and RadekOddeleni picks the rows that belong to a number.
  OdkladatRadkyPodleCisla();
}

// Numbers whose padded text is exactly four characters: the end of a key tells them apart; a longer
// number could end like one.
bool TOddeleniPoOrgUrovnichMN::JenSveRadky(std::int32_t cislo) const { return cislo >= 0 && cislo <= 9999; }

// Compartment 15 is searched as "--15", so a key ending in "-115" does not match. A key for 51234
// would end in "1234" and pass for compartment 1234, which is why JenSveRadky stops at 9999.
// Comparing the end leaves any text in front of the key out of play.
bool TOddeleniPoOrgUrovnichMN::RadekOddeleni(const std::string& jmeno, std::int32_t cislo) const {
  return jmeno.ends_with(Cislo(cislo, 4, U'-'));
}

// " 12 " and "+12" both give 12. "3a" gives 3 and "1-2" gives 12, both with nebylCislem set. The
// flag is not cleared here, so the caller has to start it at false.
std::int32_t TOddeleniPoOrgUrovnichMN::CisloUrovne(const std::string& text, bool& nebylCislem) {
  const std::string t = common::BezMezerNeboNula(text);
  std::int32_t v = 0;
  const char* konec = t.data() + t.size();
  // std::from_chars accepts a leading minus but not a plus, so a plus is stepped over by hand.
  const char* zacatek = t.data() + (t[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(zacatek, konec, v);
  // The whole text must be used up: for "3a" the parser stops at the letter, r.ptr differs from
  // konec and the digits branch takes over. A number too large for 32 bits reports an error code
  // and goes the same way.
  if (r.ec == std::errc() && r.ptr == konec && zacatek != konec) return v;
  // Not a whole number: its digits count (a level number is never meant to be anything else).
  nebylCislem = true;
  return common::NaCeleCislo(common::JenCisliceNeboNula(t));
}

void TOddeleniPoOrgUrovnichMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& p) {
    const std::string org1 = UrovenPorostu(p, 1);
    const std::string org2 = UrovenPorostu(p, 2);
    const std::int32_t cislo = CisloOddeleni(p);
    // Levels "1" and "2" in compartment 15 give "--1" + "-2" + "--15", that is "--1-2--15". The
    // compartment must stay last and four wide, because RadekOddeleni recognises a row by that
    // ending. The key takes the level texts, not the numbers read from them.
    auto& r = Radek<TOddeleniPoOrgUrovnich>(common::DoplnZleva(org1, 3, U'-') + common::DoplnZleva(org2, 2, U'-') +
                                            Cislo(cislo, 4, U'-'));
    r.FNOdd = cislo;
    // One flag serves both levels: CisloUrovne can set it but does not reset it, so a bad first
    // level is still reported after a good second one.
    bool nebylCislem = false;
    r.FNORG_UROVEN1 = CisloUrovne(org1, nebylCislem);
    r.FNORG_UROVEN2 = CisloUrovne(org2, nebylCislem);
    // The message is a report and nothing more; the stand's areas are added below in either case.
    // It is sent per stand, so several stands with the same bad level give several messages.
    if (nebylCislem) {
      ui::ReportRowMessage("OrgUrovenNeniCislo", p.GetCeleOznaceni() + ": organizační úroveň \"" + org1 + "\" / \"" +
                                                     org2 + "\" není celé číslo, počítá se jako " +
                                                     std::to_string(r.FNORG_UROVEN1) + " / " +
                                                     std::to_string(r.FNORG_UROVEN2));
    }
    // These two areas are kept in variables because they go into their own columns and again into
    // the total. FNPlCelk is their sum alone: 2.50 and 0.30 add 2.80. The other four areas have
    // their own columns and must not be added to it.
    const double pupfl = Plocha(p, model::PlochaPUPFL);
    const double ostatni = Plocha(p, model::PlochaOSTATNI);
    r.FNPorostniPuda += Plocha(p, model::PorostniPuda);
    r.FNPlBezlesi += Plocha(p, model::PlochaBEZLESI);
    r.FNLesniPuda += Plocha(p, model::PlochaLesnichPozemku);
    r.FNPlJinePoz += Plocha(p, model::PlochaJinychPozemku);
    r.FNPlPUPFL += pupfl;
    r.FNPlOstatni += ostatni;
    r.FNPlCelk += pupfl + ostatni;
  });
}

// The static local is filled once by the lambda, so the returned reference stays valid for later
// callers. The three whole-number columns come first and the seven area columns after them, the
// order in which Zaznam lists its values.
const TPopisTabulky& TOddeleniPoOrgUrovnichMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole;
    for (const char* jmeno : {"ORG_UR1", "ORG_UR2", "ODD"}) pole.push_back({jmeno, TTypPole::Cele, 0, {}});
    for (const char* jmeno : {"PORPUDA", "PLBZL", "LESPUDA", "PLJINE", "PLPUPFL", "PLOST", "PLCElK"})
      pole.push_back({jmeno, TTypPole::Realne, 0, {}});
    return PopisSeznamu("OddOrgUr", std::move(pole), "ORG_UR1;ORG_UR2;ODD");
  }();
  return p;
}

// The first member is a readable text of the row; the list after it holds the ten column values.
// They carry no column names, so a swapped pair would land in the wrong columns without an error.
TZaznam TOddeleniPoOrgUrovnichMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TOddeleniPoOrgUrovnich&>(radek);
  return {std::to_string(r.FNORG_UROVEN1) + " " + std::to_string(r.FNORG_UROVEN2) + " " + std::to_string(r.FNOdd),
          {Cele(r.FNORG_UROVEN1), Cele(r.FNORG_UROVEN2), Cele(r.FNOdd), Realne(r.FNPorostniPuda), Realne(r.FNPlBezlesi),
           Realne(r.FNLesniPuda), Realne(r.FNPlJinePoz), Realne(r.FNPlPUPFL), Realne(r.FNPlOstatni), Realne(r.FNPlCelk)}};
}

// --- stands by category

std::string KlicKategoriePorostu(const std::string& kategorie, std::int32_t odd, const std::string& dil,
                                 const std::string& por) {
  // Category "10", compartment 15, DIL "A" and POR "a" give "10-" + "--15" + "A-" + "a-", that is
  // "10---15A-a-".
  return common::DoplnZprava(kategorie, 3, U'-') + Cislo(odd, 4, U'-') + common::DoplnZprava(dil, 2, U'-') +
         common::DoplnZprava(por, 2, U'-');
}

namespace {

// Each category of the stand in set order (k from 0), or "BezKateg" once for a stand without one.
template <class F>
void ProKategorie(model::TPorost& p, F&& f) {
  // The category set is used without a null check, so a stand has to have one, even if empty. The
  // count is read once before the loop, so the callback must not add or remove categories.
  model::TKategorie1MN* mn = p.GetKategorie1Mn();
  const int pocet = mn->GetCount();
  if (pocet == 0) {
    // The index -1 is the sign for "no category". Callers test k < 0 and not the empty text, since
    // a category can have an empty text as well.
    f(std::string(), -1);
    return;
  }
  for (int k = 0; k < pocet; ++k) {
    auto* kat = dynamic_cast<model::TKategorie1*>(mn->Get(k));
    // An element of another type is passed on with an empty text rather than skipped. It keeps its
    // index, so the element at index 0 still takes the stand's area.
    f(kat ? kat->GetKATEGORIE() : std::string(), k);
  }
}

// "Vkládám " text of a category row.
std::string TextKategorie(const std::string& kat, std::int32_t odd, const std::string& dil, const std::string& por) {
  return kat + " " + std::to_string(odd) + " " + dil + " " + por;
}

}  // namespace

// Both category sets work in this mode: a stand gets new rows on each walk, so no look-up by key
// is needed and rows with the same key, such as "BezKateg", can stand side by side.
TPorostyPoKategoriichMN::TPorostyPoKategoriichMN() {
  FClass = &TPorostyPoKategoriich::ClassInfo();
  FPredponaName = "PorPoKtg";
  OdkladatRadky();   // rows are made, never looked up
  RadkyJenNove();
}

void TPorostyPoKategoriichMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& p) {
    const std::int32_t cislo = CisloOddeleni(p);
    const std::string dil = DilPorostu(p);
    const std::string por = p.GetPOR();
    ProKategorie(p, [&](const std::string& kat, int k) {
      // The new row is fetched back as the current element on the next line, so nothing that moves
      // the current element may come between the two. The cast relies on FClass set in the
      // constructor.
      NovyRadekVzdy(k < 0 ? std::string("BezKateg") : KlicKategoriePorostu(kat, cislo, dil, por));
      auto& r = static_cast<TPorostyPoKategoriich&>(*GetAktualniPrvek());
      r.FNKategorie = k < 0 ? std::string("0") : kat;
      r.FNOdd = cislo;
      r.FNDil = dil;
      r.FNPor = por;
      // A row without a category ends here with zero areas. Otherwise the first category takes the
      // stand's area and later ones take it as overlap: a stand of 2.40 in three categories gives
      // FNPlocha 2.40 once and FNPrekryv 2.40 twice.
      if (k < 0) return;
      (k == 0 ? r.FNPlocha : r.FNPrekryv) = Plocha(p, model::PlochaPUPFL);
    });
  });
}

const TPopisTabulky& TPorostyPoKategoriichMN::PopisTabulky() const {
  static const TPopisTabulky p = PopisSeznamu("PorPoKtg",
                                              {{"KATEG", TTypPole::Text, 4, {}},
                                               {"ODD", TTypPole::Cele, 0, {}},
                                               {"DIL", TTypPole::Text, 1, {}},
                                               {"POR", TTypPole::Text, 1, {}},
                                               {"PLOCHA", TTypPole::Realne, 0, {}},
                                               {"PREKRYV", TTypPole::Realne, 0, {}}},
                                              "KATEG;ODD;DIL;POR");
  return p;
}

TZaznam TPorostyPoKategoriichMN::Zaznam(framework::TElement& radek, int) {
  // A row counts as an overlap from 0.005 up. Below that PLOCHA is written as a number, which is
  // also how a "BezKateg" row gets its 0; from there on it is an empty value.
  const auto& r = static_cast<const TPorostyPoKategoriich&>(radek);
  // The area of an overlap row stays empty: summing PLOCHA by category counts every stand once.
  return {TextKategorie(r.FNKategorie, r.FNOdd, r.FNDil, r.FNPor),
          {Text(r.FNKategorie), Cele(r.FNOdd), Text(r.FNDil), Text(r.FNPor),
           r.FNPrekryv < 0.005 ? Realne(r.FNPlocha) : db::TValue{}, Realne(r.FNPrekryv)}};
}

TPorostyPoKategoriichBzlJpMN::TPorostyPoKategoriichBzlJpMN() {
  FClass = &TPorostyPoKategoriichBzlJP::ClassInfo();
  FPredponaName = "PorPoKtgBzlJp";
  OdkladatRadky();   // rows are made, never looked up
  RadkyJenNove();
}

// Same walk, keys and "0" category as in TPorostyPoKategoriichMN::Pripocti, but with four areas
// per row. A change to how a row is chosen there normally belongs here too.
void TPorostyPoKategoriichBzlJpMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& p) {
    const std::int32_t cislo = CisloOddeleni(p);
    const std::string dil = DilPorostu(p);
    const std::string por = p.GetPOR();
    ProKategorie(p, [&](const std::string& kat, int k) {
      NovyRadekVzdy(k < 0 ? std::string("BezKateg") : KlicKategoriePorostu(kat, cislo, dil, por));
      auto& r = static_cast<TPorostyPoKategoriichBzlJP&>(*GetAktualniPrvek());
      r.FNKategorie = k < 0 ? std::string("0") : kat;
      r.FNOdd = cislo;
      r.FNDil = dil;
      r.FNPor = por;
      if (k < 0) return;
      // The choice is made once per category and sends all four areas to the same side, so a row
      // holds either the areas or the overlaps, not a mixture.
      const bool prvni = k == 0;
      (prvni ? r.FNPlochaPUPFL : r.FNPrekryvPUPFL) = Plocha(p, model::PlochaPUPFL);
      (prvni ? r.FNPlochaPorostni : r.FNPrekryvPorostni) = Plocha(p, model::PorostniPuda);
      (prvni ? r.FNPlochaBZL : r.FNPrekryvBZL) = Plocha(p, model::PlochaBEZLESI);
      (prvni ? r.FNPlochaJP : r.FNPrekryvJP) = Plocha(p, model::PlochaJinychPozemku);
    });
  });
}

const TPopisTabulky& TPorostyPoKategoriichBzlJpMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = {{"KATEG", TTypPole::Text, 4, {}},
                                      {"ODD", TTypPole::Cele, 0, {}},
                                      {"DIL", TTypPole::Text, 1, {}},
                                      {"POR", TTypPole::Text, 1, {}}};
    // The names follow the order PUPFL, Por, Bzl, Jp, first for areas and then for overlaps. The
    // fields in the row class are declared in another order, so match Zaznam and not the class.
    for (const char* jmeno :
         {"PLOCHPUPFL", "PLOCHPor", "PLOCHBzl", "PLOCHJp", "PREKRPUPFL", "PREKRPor", "PREKRBzl", "PREKRJp"})
      pole.push_back({jmeno, TTypPole::Realne, 0, {}});
    return PopisSeznamu("PorKtgBzJ", std::move(pole), "KATEG;ODD;DIL;POR");
  }();
  return p;
}

TZaznam TPorostyPoKategoriichBzlJpMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TPorostyPoKategoriichBzlJP&>(radek);
  // The PUPFL overlap alone decides for all four area columns. An overlap row whose PUPFL area is
  // below 0.005 writes its areas as 0 instead of empty; they were not filled for it, so sums do
  // not change.
  const bool plochy = r.FNPrekryvPUPFL < 0.005;
  auto plocha = [plochy](double v) { return plochy ? Realne(v) : db::TValue{}; };
  return {TextKategorie(r.FNKategorie, r.FNOdd, r.FNDil, r.FNPor),
          {Text(r.FNKategorie), Cele(r.FNOdd), Text(r.FNDil), Text(r.FNPor), plocha(r.FNPlochaPUPFL),
           plocha(r.FNPlochaPorostni), plocha(r.FNPlochaBZL), plocha(r.FNPlochaJP), Realne(r.FNPrekryvPUPFL),
           Realne(r.FNPrekryvPorostni), Realne(r.FNPrekryvBZL), Realne(r.FNPrekryvJP)}};
}

// --- increments by category and management set

double TPrirustyPoHS_ZvlSt_Ktg::GetNPrumVek() const { return FNPrPlo < 0.002 ? 0.0 : FSumVek / FNPrPlo; }

// Category "10" and HS 45 with an empty NZvlSt give "000000000000010", fifteen zeros and "0045".
std::string TPrirustyPoHS_ZvlSt_Ktg::GetKtgZvlStHs() const {
  return common::DoplnZleva(FNKtg, 15, U'0') + common::DoplnZleva(FNZvlSt, 15, U'0') + Cislo(FNHS, 4, U'0');
}

// No waiting mode is set here, unlike in the other sets: the key holds category and HS but no
// compartment, so stands of later compartments go on adding to the same rows.
TPrirustyPoHS_ZvlSt_KtgMN::TPrirustyPoHS_ZvlSt_KtgMN() {
  FClass = &TPrirustyPoHS_ZvlSt_Ktg::ClassInfo();
  FPredponaName = "Prirusty";
}

void TPrirustyPoHS_ZvlSt_KtgMN::Pripocti(model::TOddeleni& odd) {
  const bool bezKury = model::NastaveniModelu().OdkorneneObjemy;
  ProPorosty(odd, [&](model::TPorost& p) {
    // The main category alone is used, so a stand in several categories adds its increments once.
    const std::string ktg = p.GetHlavniKATEGORIE();
    const std::string klicKtg = common::DoplnZprava(ktg, 3, U'-');
    ProSkupiny(p, [&](model::TPorostniSkupina& s) {
      ProEtaze(s, [&](model::TEtaz& e) {
        const std::int32_t hs = CtiCele(e, DOZIZI_VLASTNOST("HS"));
        const std::int32_t vek = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
        // Category "10" and HS 45 give "10---45". HS and age are read from the storey, so all its
        // species share this key and this age.
        const std::string klic = klicKtg + Cislo(hs, 4, U'-');
        ProDreviny(e, [&](model::TDrevina& d) {
          // The row is looked up inside the species loop, so a storey without species leaves no
          // empty row behind.
          auto& r = Radek<TPrirustyPoHS_ZvlSt_Ktg>(klic);
          r.FNHS = hs;
          r.FNZvlSt.clear();
          r.FNKtg = ktg;
          const double redukovana = CtiRealne(d, DOZIZI_VLASTNOST("RedukovanaPlocha"));
          r.FNCBP += CtiCele(d, DOZIZI_VLASTNOST("BeznyPrirSkut"));
          r.FNPMP += CtiCele(d, DOZIZI_VLASTNOST("PMPSkut"));
          r.FNCPP += CtiCele(d, DOZIZI_VLASTNOST("CPPSkut"));
          r.FNPrPlo += redukovana;
          // Age is weighted by reduced area: 0.60 at 80 years and 0.40 at 30 years add 48 and 12,
          // and 60 over an area of 1.00 gives a mean age of 60. Both sums must grow together, or
          // GetNPrumVek is wrong.
          r.FSumVek += redukovana * vek;
          r.BezKury = bezKury;
        });
      });
    });
  });
}

const TPopisTabulky& TPrirustyPoHS_ZvlSt_KtgMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = {{"KATEGORIE", TTypPole::Text, 4, {}},
                                      {"ZVL_STAT", TTypPole::Text, 3, {}},
                                      {"HS", TTypPole::Cele, 0, {}}};
    for (const char* jmeno : {"CPP", "PMP", "CBP", "PrPlo", "SumVek", "PrumVek"})
      pole.push_back({jmeno, TTypPole::Realne, 0, {}});
    pole.push_back({"Bez_Kury", TTypPole::Text, 3, {}});
    // The description is kept in a variable first because its opening text is replaced before it
    // is returned; afterwards it is const.
    TPopisTabulky popis = PopisSeznamu("Prirust", std::move(pole), "KATEGORIE;ZVL_STAT;HS");
    popis.TextOtevreni = "Otvírám  Prirust.db ";
    return popis;
  }();
  return p;
}

TZaznam TPrirustyPoHS_ZvlSt_KtgMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TPrirustyPoHS_ZvlSt_Ktg&>(radek);
  // The mean age is worked out only now, from the finished sums, so it needs no upkeep while rows
  // are being added. The flag is written as "ANO" or "NE", which fits the three characters of
  // Bez_Kury.
  return {std::to_string(r.FNHS) + " " + r.FNZvlSt + " " + r.FNKtg,
          {Text(r.FNKtg), Text(r.FNZvlSt), Cele(r.FNHS), Realne(r.FNCPP), Realne(r.FNPMP), Realne(r.FNCBP),
           Realne(r.FNPrPlo), Realne(r.FSumVek), Realne(r.GetNPrumVek()), Text(r.BezKury ? "ANO" : "NE")}};
}

}  // namespace dozizi::stats
