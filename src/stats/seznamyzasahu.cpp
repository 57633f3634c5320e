// seznamyzasahu.cpp — large fellings, felling reasons, storeys by category or district, thinnings by
// storey and task lists.
#include "stats/seznamyzasahu.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/rovezclasses.h"
#include "model/calc/pravidla.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;
using namespace detail;

namespace {

// A storey without a group gives 0.0, the same as a group whose area is zero.
// TVelkeTezbyMN::Pripocti relies on this, because its test for a tiny area then catches both cases
// before it divides.
double PlochaSkupiny(model::TEtaz& e) {
  model::TPorostniSkupina* s = SkupinaEtaze(e);
  return s ? s->GetPlocha() : 0.0;
}
// Goes from the storey to its group and from there to the stand. The result is null when the
// storey has no group, so callers have to test it, as UrovenEtaze and TEtazeDleKtgHSMN::Pripocti
// do.
model::TPorost* PorostEtaze(model::TEtaz& e) {
  model::TPorostniSkupina* s = SkupinaEtaze(e);
  return s ? PorostPrvku(*s) : nullptr;
}
// The code of the organisational level k of the storey's stand ("" without a stand).
std::string UrovenEtaze(model::TEtaz& e, int k) {
  // The lists below use level 1 for the administration and level 2 for the district.
  model::TPorost* p = PorostEtaze(e);
  return p ? UrovenPorostu(*p, k) : std::string();
}
// An intervention counts as planned when its area is over 0.005 ha or its number over 0.
bool Planovano(model::TEtaz& e, const char* plocha, const char* pocet) {
  // The number is read only when the area alone doesn't decide. An area of 0.004 with a number of
  // 1 still counts as planned, while 0.005 with a number of 0 does not.
  return CtiRealne(e, plocha) > 0.005 || CtiCele(e, pocet) > 0;
}
// Urgency 1: the urgency text without spaces is "1".
bool Nalehavost1(model::TEtaz& e, const char* nal) { return common::BezMezer(CtiText(e, nal)) == "1"; }

}  // namespace

// --- registrations

const TMetaClass& TVelkeTezby::ClassInfo() {
  using C = TVelkeTezby;
  // The description is built on the first call and then kept for the life of the program. That
  // matters because the list constructors store its address in FClass.
  static const TMetaClass meta = TClassBuilder<C>("TVelkeTezby", "stats")
                                     .Integer("NVEK", &C::FNVEK, &C::FNVEK)
                                     .Float("NPlochaTezby", &C::FNPlochaTezby, &C::FNPlochaTezby)
                                     .Integer("NObjemTezby", &C::FNObjemTezby, &C::FNObjemTezby)
                                     .Integer("NProcentoTezby", &C::FNProcentoTezby, &C::FNProcentoTezby)
                                     .Float("NPlochaDleProcenta", &C::FNPlochaDleProcenta, &C::FNPlochaDleProcenta)
                                     .Build();
  return meta;
}

// The property NKraj is bound to the field FKraj; the other properties here carry the name of
// their field without the leading F.
const TMetaClass& TDuvodyTezby::ClassInfo() {
  using C = TDuvodyTezby;
  // The variant row classes for all, under 80 years and over 1 ha register no properties of their
  // own further down, so a new column property belongs here.
  static const TMetaClass meta = TClassBuilder<C>("TDuvodyTezby", "stats")
                                     .Integer("NVEK", &C::FNVEK, &C::FNVEK)
                                     .Integer("NHS", &C::FNHS, &C::FNHS)
                                     .Float("NPlochaTezby", &C::FNPlochaTezby, &C::FNPlochaTezby)
                                     .Integer("NObjemTezby", &C::FNObjemTezby, &C::FNObjemTezby)
                                     .String("NDUVOD", &C::FNDUVOD, &C::FNDUVOD)
                                     .String("NDuvTxt", &C::FNDuvTxt, &C::FNDuvTxt)
                                     .String("NKraj", &C::FKraj, &C::FKraj)
                                     .Build();
  return meta;
}

// NhsNktg has no setter because GetNhsNktg composes it from the other fields at each reading. It
// is therefore up to date after any change to them.
const TMetaClass& TEtazeDleKtgHS::ClassInfo() {
  using C = TEtazeDleKtgHS;
  static const TMetaClass meta = TClassBuilder<C>("TEtazeDleKtgHS", "stats")
                                     .Integer("NHS", &C::FNHS, &C::FNHS)
                                     .String("NKtg", &C::FNKtg, &C::FNKtg)
                                     .String("NhsNktg", &C::GetNhsNktg, nullptr)
                                     .Build();
  return meta;
}

// The administration and the district are text here, whereas TUkoly keeps them as whole numbers.
// The composed NhsNRevir is read-only.
const TMetaClass& TEtazeDleReviruHS::ClassInfo() {
  using C = TEtazeDleReviruHS;
  static const TMetaClass meta = TClassBuilder<C>("TEtazeDleReviruHS", "stats")
                                     .Integer("NHS", &C::FNHS, &C::FNHS)
                                     .String("NRevir", &C::FNRevir, &C::FNRevir)
                                     .String("NSprava", &C::FNSprava, &C::FNSprava)
                                     .String("NhsNRevir", &C::GetNhsNRevir, nullptr)
                                     .Build();
  return meta;
}

const TMetaClass& TProbirkyVEtazich::ClassInfo() {
  using C = TProbirkyVEtazich;
  // Only the thinning area is registered here. The group area FNPSK_P, which Pripocti also fills,
  // reaches the output table through Zaznam.
  static const TMetaClass meta = TClassBuilder<C>("TProbirkyVEtazich", "stats")
                                     .Float("NPlochaProb", &C::FNPlochaProb, &C::FNPlochaProb)
                                     .Build();
  return meta;
}

// One row class serves all the task lists, for fellings as well as thinnings and cuttings. The
// fields named after felling therefore hold the area and volume of whichever intervention
// TUkolyMN::Ukol was asked to record.
const TMetaClass& TUkoly::ClassInfo() {
  using C = TUkoly;
  static const TMetaClass meta = TClassBuilder<C>("TUkoly", "stats")
                                     .Integer("NSprava", &C::FNSprava, &C::FNSprava)
                                     .Integer("NRevir", &C::FNRevir, &C::FNRevir)
                                     .Integer("NVEK", &C::FNVEK, &C::FNVEK)
                                     .Integer("NPROC_HS", &C::FNPROC_HS, &C::FNPROC_HS)
                                     .Integer("NZAS_CEL", &C::FNZAS_CEL, &C::FNZAS_CEL)
                                     .Float("NPlochaTezby", &C::FNPlochaTezby, &C::FNPlochaTezby)
                                     .Integer("NObjemTezby", &C::FNObjemTezby, &C::FNObjemTezby)
                                     .Integer("NNalehavost", &C::FNNalehavost, &C::FNNalehavost)
                                     .Integer("NNasobnost", &C::FNNasobnost, &C::FNNasobnost)
                                     .String("NTypZasahu", &C::FNTypZasahu, &C::FNTypZasahu)
                                     .String("NText", &C::FNText, &C::FNText)
                                     .String("NSpravaRevir", &C::GetNSpravaRevir, nullptr)
                                     .Build();
  return meta;
}

// Defines ClassInfo for a class that adds no properties of its own. #Trida turns the argument into
// text, so the registered name is the C++ class name and renaming the class changes it too.
#define DOZIZI_PRAZDNA_INFO(Trida)                                                \
  const TMetaClass& Trida::ClassInfo() {                                          \
    static const TMetaClass meta = TClassBuilder<Trida>(#Trida, "stats").Build(); \
    return meta;                                                                  \
  }
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyVsechny)
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyPod80let)
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyVetsi1Ha)
DOZIZI_PRAZDNA_INFO(TVelkeTezbyMN)
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyMN)
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyVsechnyMN)
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyPod80letMN)
DOZIZI_PRAZDNA_INFO(TDuvodyTezbyVetsi1HaMN)
DOZIZI_PRAZDNA_INFO(TEtazeDleKtgHSMN)
DOZIZI_PRAZDNA_INFO(TEtazeDleReviruHSMN)
DOZIZI_PRAZDNA_INFO(TProbirkyVEtazichMN)
DOZIZI_PRAZDNA_INFO(TUkolyMN)
DOZIZI_PRAZDNA_INFO(TUkolyTezbyMN)
DOZIZI_PRAZDNA_INFO(TUkolyTVMN)
DOZIZI_PRAZDNA_INFO(TUkolyTVDo40MN)
DOZIZI_PRAZDNA_INFO(TUkolyTVNad40MN)
DOZIZI_PRAZDNA_INFO(TUkolyProrezMN)
#undef DOZIZI_PRAZDNA_INFO

void RegistrujSeznamyZasahu(framework::TRovezClasses& reg) {
  // Covers each class whose ClassInfo is defined above, the row classes as well as the lists. A
  // class added to the macro list needs a line here too.
  reg.Add<TVelkeTezby>();
  reg.Add<TVelkeTezbyMN>();
  reg.Add<TDuvodyTezby>();
  reg.Add<TDuvodyTezbyVsechny>();
  reg.Add<TDuvodyTezbyPod80let>();
  reg.Add<TDuvodyTezbyVetsi1Ha>();
  reg.Add<TDuvodyTezbyMN>();
  reg.Add<TDuvodyTezbyVsechnyMN>();
  reg.Add<TDuvodyTezbyPod80letMN>();
  reg.Add<TDuvodyTezbyVetsi1HaMN>();
  reg.Add<TEtazeDleKtgHS>();
  reg.Add<TEtazeDleReviruHS>();
  reg.Add<TEtazeDleKtgHSMN>();
  reg.Add<TEtazeDleReviruHSMN>();
  reg.Add<TProbirkyVEtazich>();
  reg.Add<TProbirkyVEtazichMN>();
  reg.Add<TUkoly>();
  reg.Add<TUkolyMN>();
  reg.Add<TUkolyTezbyMN>();
  reg.Add<TUkolyTVMN>();
  reg.Add<TUkolyTVDo40MN>();
  reg.Add<TUkolyTVNad40MN>();
  reg.Add<TUkolyProrezMN>();
}

// --- large fellings

TVelkeTezbyMN::TVelkeTezbyMN() {
  FClass = &TVelkeTezby::ClassInfo();
  FPredponaName = "VEL_TEZB";
}

// Adds a row for each storey of the section whose group is large enough and where at least half of
// it is to be felled. The half may be met either by the felling percentage or by the ratio of the
// felling area to the group area.
void TVelkeTezbyMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    const double a = PlochaSkupiny(e);
    // Must stay ahead of the ratio below, which divides by this area. The message comes before any
    // test of the felling, so it also appears for storeys with no felling planned and for those
    // without a group.
    if (a < 0.004) {
      ui::ReportRowMessage("NulovaPlochaPSK", "Pozor plocha PSK rovna nule.   " + e.GetCeleOznaceni());
      return;
    }
    const std::int32_t proc = e.GetPROC_HS();
    const double toP = CtiRealne(e, DOZIZI_VLASTNOST("TO_P"));
    // Either measure is enough. With a group of 4.2, a percentage of 40 and a felling area of 2.3,
    // the ratio is about 54.8 %, so the storey goes on to the size test; with a felling area of
    // 2.0 it is about 47.6 % and the storey is dropped.
    if (proc < 50 && toP / a * 100.0 < 50.0) return;
    // The limit sits just under 4, so an area of 4 passes even when its floating-point value falls
    // slightly short.
    if (a <= 3.999) return;
    auto& r = Novy<TVelkeTezby>(e);
    r.FNVEK = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
    r.FNPSK_P = a;
    r.FNPlochaTezby = toP;
    r.FNObjemTezby = CtiCele(e, DOZIZI_VLASTNOST("Etaz_TO"));
    r.FNProcentoTezby = proc;
    // The area implied by the percentage, kept beside the planned felling area: 60 % of a group of
    // 5.0 gives 3.0, whatever TO_P says.
    r.FNPlochaDleProcenta = proc / 100.0 * a;
  });
}

const TPopisTabulky& TVelkeTezbyMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    // Zaznam supplies its values by position, so a column added, removed or moved here needs the
    // same change there.
    std::vector<TPoleTabulky> pole = PoleOznaceni();
    pole.push_back({"ID", TTypPole::Realne, 0, {}});
    pole.push_back({"VEK", TTypPole::Cele, 0, {}});
    pole.push_back({"PROC_TEZ", TTypPole::Cele, 0, {}});
    pole.push_back({"PL_PROC", TTypPole::Realne, 0, {}});
    pole.push_back({"PL_TEZBY", TTypPole::Realne, 0, {}});
    pole.push_back({"OBJ_TEZBY", TTypPole::Cele, 0, {}});
    // The index columns are given by name and separated by semicolons, so each of them has to be
    // among the columns pushed above.
    return PopisSeznamu("VEL_TEZB", std::move(pole), "ODD;DIL;POR;PSK;ETAZ;ID");
  }();
  return p;
}

TZaznam TVelkeTezbyMN::Zaznam(framework::TElement& radek, int poradi) {
  const auto& r = static_cast<const TVelkeTezby&>(radek);
  TZaznam z{r.GetName(), {}};
  PridejOznaceni(z.Hodnoty, r);
  // The ID column takes the row's position handed in by the caller, not a stored value, and is
  // written as a real number to match its column type.
  z.Hodnoty.push_back(Realne(poradi));
  z.Hodnoty.push_back(Cele(r.FNVEK));
  z.Hodnoty.push_back(Cele(r.FNProcentoTezby));
  z.Hodnoty.push_back(Realne(r.FNPlochaDleProcenta));
  z.Hodnoty.push_back(Realne(r.FNPlochaTezby));
  z.Hodnoty.push_back(Cele(r.FNObjemTezby));
  return z;
}

// --- fellings with their reasons

struct TVariantaDuvodu {
  // What sets one reason list apart from another: this prefix goes to FPredponaName, Popisek names
  // the table description and Soubor is what NazevTabulky returns.
  const char* Predpona;
  const char* Popisek;
  const char* Soubor;
  // May name ID only when SId is true, since otherwise the table has no such column.
  const char* Index;
  bool SId;                           // the table has the ID column
  // Gives the class description of the rows. Pripocti and Zaznam handle rows as TDuvodyTezby
  // whatever is named here, so the class has to derive from it.
  const TMetaClass& (*Radek)();
  bool (*Test)(model::TEtaz& e);      // besides the management set's "goes into the DTO reports"
};

namespace {

// Reads the flag through the storey's property by name, so a renamed property would show up only
// at run time.
bool JdeDoSestavDTO(model::TEtaz& e) { return e.GetPropertyBooleanByName("HS_JdeDoSestavDTO"); }

// The position in this table is the variant number passed to the TDuvodyTezbyMN constructor, and
// PopisTabulky works the number back out from the pointer. Reordering the entries therefore
// changes what each number means. The vector is never altered after it is built, so pointers into
// it stay valid.
const std::vector<TVariantaDuvodu>& VariantyDuvodu() {
  static const std::vector<TVariantaDuvodu> v = {
      {"DUV_TEZBvse", "DUV_TEZBVse", "DUV_TEZBVse.db", "KRAJ;ODD;DIL;POR;PSK;ETAZ;id", true,
       &TDuvodyTezbyVsechny::ClassInfo, [](model::TEtaz& e) { return model::MusiBytDTO(e); }},
      {"DUV_TEZBpod80", "DUV_TEZBpod80", "DUV_TEZBPod80.db", "KRAJ;ODD;DIL;POR;PSK;ETAZ", false,
       &TDuvodyTezbyPod80let::ClassInfo,
       [](model::TEtaz& e) {
         // Age 79 passes and 80 does not. Either a volume or an area is enough, so a felling
         // recorded only by its volume is listed too.
         return CtiCele(e, DOZIZI_VLASTNOST("VEK")) < 80 && (CtiCele(e, DOZIZI_VLASTNOST("Etaz_TO")) > 0 || CtiRealne(e, DOZIZI_VLASTNOST("TO_P")) > 0.001);
       }},
      {"DUV_TEZB1ha", "DUV_TEZB1ha", "DUV_TEZB1ha.db", "KRAJ;ODD;DIL;POR;PSK;ETAZ;ID", true,
       &TDuvodyTezbyVetsi1Ha::ClassInfo, [](model::TEtaz& e) { return CtiRealne(e, DOZIZI_VLASTNOST("TO_P")) > 1.001; }}};
  return v;
}

}  // namespace

// The number indexes the table directly and has to be 0, 1 or 2. FVarianta is initialised first
// because both lines of the body read it.
TDuvodyTezbyMN::TDuvodyTezbyMN(int varianta) : FVarianta(&VariantyDuvodu()[static_cast<std::size_t>(varianta)]) {
  FClass = &FVarianta->Radek();
  FPredponaName = FVarianta->Predpona;
}

// Without a variant the name falls back to the first entry, the list of all fellings; PopisTabulky
// falls back to the same one.
std::string TDuvodyTezbyMN::NazevTabulky() const { return (FVarianta ? FVarianta : &VariantyDuvodu()[0])->Soubor; }

void TDuvodyTezbyMN::Pripocti(model::TOddeleni& odd) {
  // With no variant there is no condition to apply, so nothing is collected.
  if (!FVarianta) return;
  ProEtaze(odd, [&](model::TEtaz& e) {
    // Both conditions must hold. The variant's own test comes first, so the management set's flag
    // is read only for storeys that pass it.
    if (!FVarianta->Test(e) || !JdeDoSestavDTO(e)) return;
    auto& r = Novy<TDuvodyTezby>(e);
    model::TPorostniSkupina* s = SkupinaEtaze(e);
    // The region and the reason text come from the group, the remaining values from the storey. A
    // storey without a group still gets its row, with these two left empty.
    r.FKraj = s ? CtiText(*s, DOZIZI_VLASTNOST("KRAJ")) : std::string();
    r.FNVEK = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
    r.FNHS = CtiCele(e, DOZIZI_VLASTNOST("HS"));
    r.FNPlochaTezby = CtiRealne(e, DOZIZI_VLASTNOST("TO_P"));
    r.FNObjemTezby = CtiCele(e, DOZIZI_VLASTNOST("Etaz_TO"));
    r.FNDUVOD = CtiText(e, DOZIZI_VLASTNOST("TO_DUVOD"));
    r.FNDuvTxt = s ? s->GetDTO_Text() : std::string();
  });
}

const TPopisTabulky& TDuvodyTezbyMN::PopisTabulky() const {
  // One description per variant, in the order of VariantyDuvodu, all built on the first call. The
  // function can then return a reference that stays valid.
  static const std::vector<TPopisTabulky> popisy = [] {
    std::vector<TPopisTabulky> out;
    for (const TVariantaDuvodu& v : VariantyDuvodu()) {
      std::vector<TPoleTabulky> pole = {{"KRAJ", TTypPole::Text, 15, {}}};
      for (TPoleTabulky& o : PoleOznaceni()) pole.push_back(std::move(o));
      if (v.SId) pole.push_back({"ID", TTypPole::Realne, 0, {}});
      pole.push_back({"VEK", TTypPole::Cele, 0, {}});
      pole.push_back({"HS", TTypPole::Cele, 0, {}});
      pole.push_back({"PL_TEZBY", TTypPole::Realne, 0, {}});
      pole.push_back({"OBJ_TEZBY", TTypPole::Cele, 0, {}});
      pole.push_back({"DUVOD", TTypPole::Text, 2, {}});
      pole.push_back({"DUVTXT", TTypPole::Text, 255, {}});
      out.push_back(PopisSeznamu(v.Popisek, std::move(pole), v.Index));
    }
    return out;
  }();
  // Subtracting the start of the table from the pointer gives the variant's position, which is
  // also its position in popisy.
  return popisy[FVarianta ? static_cast<std::size_t>(FVarianta - VariantyDuvodu().data()) : 0];
}

TZaznam TDuvodyTezbyMN::Zaznam(framework::TElement& radek, int poradi) {
  const auto& r = static_cast<const TDuvodyTezby&>(radek);
  TZaznam z{r.GetName(), {Text(r.FKraj)}};
  PridejOznaceni(z.Hodnoty, r);
  // Follows the same switch as the column in PopisTabulky. If the two disagreed, all the values
  // after this one would move by one column.
  if (FVarianta && FVarianta->SId) z.Hodnoty.push_back(Realne(poradi));
  z.Hodnoty.push_back(Cele(r.FNVEK));
  z.Hodnoty.push_back(Cele(r.FNHS));
  z.Hodnoty.push_back(Realne(r.FNPlochaTezby));
  z.Hodnoty.push_back(Cele(r.FNObjemTezby));
  z.Hodnoty.push_back(Text(r.FNDUVOD));
  z.Hodnoty.push_back(Text(r.FNDuvTxt));
  return z;
}

// --- storeys by category or district

std::string TEtazeDleKtgHS::GetNhsNktg() const {
  // A sort key made of parts with fixed widths. The numbers are filled from the left, so as text
  // they order as they do by value: management set 45 becomes "  45" and comes before " 451". The
  // section is filled with zeros.
  return common::DoplnZprava(FNKtg, 3, U' ') + Cislo(FNHS, 4, U' ') + Cislo(FNOdd, 4, U'0') + FNDil + FNPor + FNPSK +
         FNEtaz;
}

std::string TEtazeDleReviruHS::GetNhsNRevir() const {
  // Built like GetNhsNktg, but led by the administration and the district. Both are filled from
  // the left, which keeps codes of one and two digits in numeric order.
  return common::DoplnZleva(FNSprava, 3, U' ') + common::DoplnZleva(FNRevir, 3, U' ') + Cislo(FNHS, 4, U' ') +
         Cislo(FNOdd, 4, U'0') + FNDil + FNPor + FNPSK + FNEtaz;
}

TEtazeDleKtgHSMN::TEtazeDleKtgHSMN() {
  FClass = &TEtazeDleKtgHS::ClassInfo();
  FPredponaName = "EtKtgHS";
}

TEtazeDleReviruHSMN::TEtazeDleReviruHSMN() {
  FClass = &TEtazeDleReviruHS::ClassInfo();
  FPredponaName = "EtRevirHS";
}

// Applies no condition, so each storey that ProEtaze visits gets a row.
void TEtazeDleKtgHSMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    auto& r = Novy<TEtazeDleKtgHS>(e);
    r.FNHS = CtiCele(e, DOZIZI_VLASTNOST("HS"));
    r.FNEtaz_PP = CtiRealne(e, DOZIZI_VLASTNOST("ETAZ_PP"));
    r.FNPSK_P = PlochaSkupiny(e);
    model::TPorost* p = PorostEtaze(e);
    // Without a stand the category keeps the value the new row started with.
    if (p) r.FNKtg = p->GetKategorie1Mn()->GetKategorieVcetnePrekryvu();
  });
}

// Differs from the category list only in its grouping: levels 1 and 2 of the stand's organisation
// replace the category. Both are empty when the storey has no stand.
void TEtazeDleReviruHSMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    auto& r = Novy<TEtazeDleReviruHS>(e);
    r.FNHS = CtiCele(e, DOZIZI_VLASTNOST("HS"));
    r.FNEtaz_PP = CtiRealne(e, DOZIZI_VLASTNOST("ETAZ_PP"));
    r.FNPSK_P = PlochaSkupiny(e);
    r.FNSprava = UrovenEtaze(e, 1);
    r.FNRevir = UrovenEtaze(e, 2);
  });
}

namespace {

// The shared layout of the two lists: the grouping column passed in, the management set, the
// designation and the storey area. Both Zaznam methods below follow this order, so a change here
// affects the pair of them.
std::vector<TPoleTabulky> PoleDleHS(const char* prvni) {
  std::vector<TPoleTabulky> pole = {{prvni, TTypPole::Text, 16, {}}, {"HS", TTypPole::Cele, 0, {}}};
  for (TPoleTabulky& o : PoleOznaceni()) pole.push_back(std::move(o));
  pole.push_back({"ETAZ_PP", TTypPole::Realne, 0, {}});
  return pole;
}

}  // namespace

const TPopisTabulky& TEtazeDleKtgHSMN::PopisTabulky() const {
  static const TPopisTabulky p = PopisSeznamu("EtKtgHS", PoleDleHS("KTG"), "KTG;HS;ODD;DIL;POR;PSK;ETAZ");
  return p;
}

const TPopisTabulky& TEtazeDleReviruHSMN::PopisTabulky() const {
  static const TPopisTabulky p = PopisSeznamu("EtRevirHS", PoleDleHS("REVIR"), "REVIR;HS;ODD;DIL;POR;PSK;ETAZ");
  return p;
}

TZaznam TEtazeDleKtgHSMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TEtazeDleKtgHS&>(radek);
  TZaznam z{r.GetName(), {Text(r.FNKtg), Cele(r.FNHS)}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Realne(r.FNEtaz_PP));
  return z;
}

TZaznam TEtazeDleReviruHSMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TEtazeDleReviruHS&>(radek);
  // The table has a single text column for the grouping, so administration and district are joined
  // with a space. The index on REVIR then sorts by administration first.
  TZaznam z{r.GetName(), {Text(r.FNSprava + " " + r.FNRevir), Cele(r.FNHS)}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Realne(r.FNEtaz_PP));
  return z;
}

// --- thinnings by storey

TProbirkyVEtazichMN::TProbirkyVEtazichMN() {
  FClass = &TProbirkyVEtazich::ClassInfo();
  FPredponaName = "ProbVEt";
}

std::string TProbirkyVEtazichMN::Popisek(TTypProbirkyVEtazich t) {
  // The order has to match the values of TTypProbirkyVEtazich, since the enum value is used
  // directly as the index.
  static const char* const popisky[] = {"Pror", "ProrNal", "Do40", "Do40Nal", "Nad40", "Nad40Nal"};
  return popisky[static_cast<int>(t)];
}

// Turns the chosen type into three switches, cutting or thinning, urgency 1 only, and age up to
// 40, and then filters the storeys by them. The type is read at each call, so it has to be set
// before sections are added; rows already collected are not filtered again.
void TProbirkyVEtazichMN::Pripocti(model::TOddeleni& odd) {
  using T = TTypProbirkyVEtazich;
  const T typ = FTypProbirkyVEtazich;
  const bool prorezavka = typ == T::PlanovaneProrezavky || typ == T::PlanovaneProrezavkyNal1;
  const bool nal1 = typ == T::PlanovaneProrezavkyNal1 || typ == T::ProbirkaDo40Nal1 || typ == T::ProbirkaNad40Nal1;
  const bool do40 = typ == T::ProbirkaDo40 || typ == T::ProbirkaDo40Nal1;
  ProEtaze(odd, [&](model::TEtaz& e) {
    if (prorezavka) {
      // Cuttings have no age condition. The urgency is read only for the urgency 1 list.
      if (!Planovano(e, "PRO_P", "PRO_POC") || (nal1 && !Nalehavost1(e, "PRO_NAL"))) return;
    } else {
      if (!Planovano(e, "TV_P", "TV_POC")) return;
      const std::int32_t vek = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
      // Skips the storeys outside the chosen age group. Age 40 belongs to the "Do40" lists and 41
      // to the "Nad40" ones, so no storey falls into both or between them.
      if (do40 ? vek > 40 : vek <= 40) return;
      if (nal1 && !Nalehavost1(e, "TV_NAL")) return;
    }
    auto& r = Novy<TProbirkyVEtazich>(e);
    // The planned area is taken as it stands, not multiplied by the number of interventions as in
    // TUkolyMN::Ukol.
    r.FNPlochaProb = CtiRealne(e, prorezavka ? "PRO_P" : "TV_P");
    r.FNPSK_P = PlochaSkupiny(e);
  });
}

const TPopisTabulky& TProbirkyVEtazichMN::PopisTabulky() const {
  static const std::vector<TPopisTabulky> popisy = [] {
    std::vector<TPopisTabulky> out;
    // Six is the number of labels in Popisek. A new type needs a label there and a higher limit
    // here, or the lookup at the end would run past the vector.
    for (int t = 0; t < 6; ++t) {
      std::vector<TPoleTabulky> pole = PoleOznaceni();
      pole.push_back({"PLOPROB", TTypPole::Realne, 0, {}});
      pole.push_back({"PLOPSK", TTypPole::Realne, 0, {}});
      out.push_back(PopisSeznamu(Popisek(static_cast<TTypProbirkyVEtazich>(t)), std::move(pole), "ODD;DIL;POR;PSK;ETAZ"));
    }
    return out;
  }();
  return popisy[static_cast<std::size_t>(FTypProbirkyVEtazich)];
}

TZaznam TProbirkyVEtazichMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TProbirkyVEtazich&>(radek);
  TZaznam z{r.GetName(), {}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Realne(r.FNPlochaProb));
  z.Hodnoty.push_back(Realne(r.FNPSK_P));
  return z;
}

// --- task lists

std::string TUkoly::GetNSpravaRevir() const {
  // Zero-filled numbers make the text sort as the numbers do: administration 12, district 7 and
  // section 45 begin the key with "00012", "0007" and "0045".
  return Cislo(FNSprava, 5, U'0') + Cislo(FNRevir, 4, U'0') + Cislo(FNOdd, 4, U'0') + FNDil + FNPor + FNEtaz;
}

struct TVariantaUkolu {
  const char* Predpona;
  const char* Soubor;
};

namespace {

// The values are positions in VariantyUkolu, and Pripocti converts a pointer offset straight into
// this type. Entries in the enum and in the table have to be added or moved together.
enum TVariantaU { kTezby, kTV, kTVDo40, kTVNad40, kPror };

const std::vector<TVariantaUkolu>& VariantyUkolu() {
  static const std::vector<TVariantaUkolu> v = {{"UkolyTez", "UkolyTez.db"},
                                                {"UkolyTV", "UkTV.db"},
                                                {"UkolyTVDo40", "UkDo40.db"},
                                                {"UkolyTVNad40", "UkNad40.db"},
                                                {"UkolyPror", "UkPror.db"}};
  return v;
}

}  // namespace

// Leaves FVarianta unset. Such a list collects nothing in Pripocti, while its file name and
// columns are those of the felling list.
TUkolyMN::TUkolyMN() {
  FClass = &TUkoly::ClassInfo();
  FPredponaName = "UkolyTez";
}

// Delegates first so that FClass is set, then replaces the default prefix with the variant's own.
// The number has to be a valid position in VariantyUkolu, 0 to 4.
TUkolyMN::TUkolyMN(int varianta) : TUkolyMN() {
  FVarianta = &VariantyUkolu()[static_cast<std::size_t>(varianta)];
  FPredponaName = FVarianta->Predpona;
}

std::string TUkolyMN::NazevTabulky() const { return (FVarianta ? FVarianta : &VariantyUkolu()[0])->Soubor; }

// For callers that have only the storey. Ukol uses the other overload because it needs the same
// values again for the row.
std::string TUkolyMN::KlicUkolu(model::TEtaz& e) {
  return KlicUkolu(OznaceniEtaze(e), UrovenEtaze(e, 1), UrovenEtaze(e, 2));
}

std::string TUkolyMN::KlicUkolu(const TOznaceniEtaze& o, const std::string& sprava, const std::string& revir) {
  // The codes are trimmed before being filled to three characters, so spaces around a code don't
  // change the key. The kind of intervention is not part of the key.
  return common::DoplnZleva(common::Trimmed(sprava), 3, U'-') + "-" + common::DoplnZleva(common::Trimmed(revir), 3, U'-') +
         "-" + Cislo(o.Odd, 3, U'-') + o.Dil + o.Por + o.Psk + o.Etaz;
}

// Creates the row and fills it in three steps: values common to all kinds, then area, volume,
// urgency and number by kind, and finally the texts. It tests no condition itself; Pripocti
// decides beforehand whether the storey belongs in the list.
void TUkolyMN::Ukol(model::TEtaz& e, TDruhUkolu druh, const char* typZasahu) {
  // The designation and the stand's levels read once for the key and the row.
  TOznaceniEtaze misto;
  const TOznaceniEtaze& o = OznaceniEtaze(e, misto);
  const std::string sprava = UrovenEtaze(e, 1);
  const std::string revir = UrovenEtaze(e, 2);
  auto& r = static_cast<TUkoly&>(NovyRadek(o, KlicUkolu(o, sprava, revir)));
  // The key keeps the codes as text, but the table's SPRAVA and REVIR columns are whole numbers.
  r.FNSprava = common::NaCeleCislo(sprava);
  r.FNRevir = common::NaCeleCislo(revir);
  r.FNPSK_P = PlochaSkupiny(e);
  r.FNVEK = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
  r.FNPROC_HS = e.GetPROC_HS();
  r.FNZAS_CEL = CtiCele(e, DOZIZI_VLASTNOST("Etaz_ZAS_CELK"));
  switch (druh) {
    case TDruhUkolu::Tezba:
      r.FNPlochaTezby = CtiRealne(e, DOZIZI_VLASTNOST("TO_P"));
      r.FNObjemTezby = CtiCele(e, DOZIZI_VLASTNOST("Etaz_TO"));
      r.FNNalehavost = common::NaCeleCislo(CtiText(e, DOZIZI_VLASTNOST("TO_NAL")));
      // A felling counts as a single intervention, so its area is not multiplied.
      r.FNNasobnost = 1;
      break;
    case TDruhUkolu::Probirka: {
      const std::int32_t poc = CtiCele(e, DOZIZI_VLASTNOST("TV_POC"));
      // The total area over all repeats: 1.5 thinned twice gives 3.0. The volume below is taken
      // without multiplying.
      r.FNPlochaTezby = poc * CtiRealne(e, DOZIZI_VLASTNOST("TV_P"));
      r.FNObjemTezby = CtiCele(e, DOZIZI_VLASTNOST("Etaz_TV"));
      r.FNNalehavost = common::NaCeleCislo(CtiText(e, DOZIZI_VLASTNOST("TV_NAL")));
      r.FNNasobnost = poc;
      break;
    }
    case TDruhUkolu::Prorezavka: {
      const std::int32_t poc = CtiCele(e, DOZIZI_VLASTNOST("PRO_POC"));
      r.FNPlochaTezby = poc * CtiRealne(e, DOZIZI_VLASTNOST("PRO_P"));
      // No volume is recorded for cuttings.
      r.FNObjemTezby = 0;
      r.FNNalehavost = common::NaCeleCislo(CtiText(e, DOZIZI_VLASTNOST("PRO_NAL")));
      r.FNNasobnost = poc;
      break;
    }
  }
  // Null means the list has no ZASAH column; only the combined list passes a name.
  if (typZasahu) r.FNTypZasahu = typZasahu;
  // The group's text is needed only for fellings, since the felling list is the one with a TEXT
  // column.
  if (druh == TDruhUkolu::Tezba) {
    model::TPorostniSkupina* s = SkupinaEtaze(e);
    if (s) r.FNText = s->GetPSK_TEXT();
  }
}

void TUkolyMN::Pripocti(model::TOddeleni& odd) {
  if (!FVarianta) return;
  // The offset in VariantyUkolu becomes the enum value, which is why the two must keep the same
  // order.
  const auto varianta = static_cast<TVariantaU>(FVarianta - VariantyUkolu().data());
  // Each list reads only the values its condition needs (the volumes are summed over the species).
  ProEtaze(odd, [&](model::TEtaz& e) {
    // The volume is read only when the area doesn't already decide, which saves the summing over
    // species. The limits differ from those of Planovano, so this list and the thinnings by storey
    // need not select the same storeys.
    auto probirka = [&] { return CtiRealne(e, DOZIZI_VLASTNOST("TV_P")) > 0.001 || CtiCele(e, DOZIZI_VLASTNOST("Etaz_TV")) > 0; };
    auto prorezavka = [&] { return CtiRealne(e, DOZIZI_VLASTNOST("PRO_P")) > 0.001; };
    switch (varianta) {
      case kTezby:
        // A storey of age 0 is left out before the second condition is evaluated.
        if (CtiCele(e, DOZIZI_VLASTNOST("VEK")) > 0 && model::MusiBytMZD(e)) Ukol(e, TDruhUkolu::Tezba, nullptr);
        break;
      case kTVDo40:
        // Age 40 counts here and 41 in the next case, the same split as in the thinnings by
        // storey.
        if (probirka() && CtiCele(e, DOZIZI_VLASTNOST("VEK")) <= 40) Ukol(e, TDruhUkolu::Probirka, nullptr);
        break;
      case kTVNad40:
        if (probirka() && CtiCele(e, DOZIZI_VLASTNOST("VEK")) > 40) Ukol(e, TDruhUkolu::Probirka, nullptr);
        break;
      case kPror:
        if (prorezavka()) Ukol(e, TDruhUkolu::Prorezavka, nullptr);
        break;
      case kTV: {
        // The two tests are independent, so a storey with both interventions is recorded once for
        // each, cutting first. The name passed along tells them apart in the ZASAH column.
        const bool pror = prorezavka();
        const bool prob = probirka();
        if (pror) Ukol(e, TDruhUkolu::Prorezavka, "Prořezavka");
        if (prob) Ukol(e, TDruhUkolu::Probirka, "Těž.vych.");
        break;
      }
    }
  });
}

const TPopisTabulky& TUkolyMN::PopisTabulky() const {
  // One description per variant, in table order. The variants share all columns up to NASOBNOST
  // and differ only in the last one.
  static const std::vector<TPopisTabulky> popisy = [] {
    std::vector<TPopisTabulky> out;
    for (std::size_t v = 0; v < VariantyUkolu().size(); ++v) {
      std::vector<TPoleTabulky> pole = {{"SPRAVA", TTypPole::Cele, 0, {}}, {"REVIR", TTypPole::Cele, 0, {}}};
      for (TPoleTabulky& o : PoleOznaceni()) pole.push_back(std::move(o));
      for (const char* jmeno : {"ID", "VEK"}) pole.push_back({jmeno, TTypPole::Cele, 0, {}});
      pole.push_back({"PSK_P", TTypPole::Realne, 0, {}});
      for (const char* jmeno : {"ZAS_CEL", "PROC_HS"}) pole.push_back({jmeno, TTypPole::Cele, 0, {}});
      pole.push_back({"PLOCHA_TEZ", TTypPole::Realne, 0, {}});
      for (const char* jmeno : {"OBJEM_TEZ", "NALEHAVOST", "NASOBNOST"}) pole.push_back({jmeno, TTypPole::Cele, 0, {}});
      // The extra column comes last, so the shared part of Zaznam is the same for all variants.
      // Zaznam repeats these two conditions, and they have to be changed together.
      if (v == kTezby) pole.push_back({"TEXT", TTypPole::Text, 255, {}});
      if (v == kTV) pole.push_back({"ZASAH", TTypPole::Text, 12, {}});
      out.push_back(PopisSeznamu("ukolyTez", std::move(pole), "SPRAVA;REVIR;ODD;DIL;POR;PSK;ETAZ;ID"));
    }
    return out;
  }();
  return popisy[FVarianta ? static_cast<std::size_t>(FVarianta - VariantyUkolu().data()) : 0];
}

// Writes the values in the column order of PopisTabulky, beginning with the administration and
// district and taking the ID from the position handed in.
TZaznam TUkolyMN::Zaznam(framework::TElement& radek, int poradi) {
  const auto& r = static_cast<const TUkoly&>(radek);
  TZaznam z{r.GetName(), {Cele(r.FNSprava), Cele(r.FNRevir)}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Cele(poradi));
  z.Hodnoty.push_back(Cele(r.FNVEK));
  z.Hodnoty.push_back(Realne(r.FNPSK_P));
  z.Hodnoty.push_back(Cele(r.FNZAS_CEL));
  z.Hodnoty.push_back(Cele(r.FNPROC_HS));
  z.Hodnoty.push_back(Realne(r.FNPlochaTezby));
  z.Hodnoty.push_back(Cele(r.FNObjemTezby));
  z.Hodnoty.push_back(Cele(r.FNNalehavost));
  z.Hodnoty.push_back(Cele(r.FNNasobnost));
  // Uses the same fallback to the first variant as PopisTabulky, so the number of values agrees
  // with the columns even without a variant.
  const std::size_t v = FVarianta ? static_cast<std::size_t>(FVarianta - VariantyUkolu().data()) : 0;
  if (v == kTezby) z.Hodnoty.push_back(Text(r.FNText));
  if (v == kTV) z.Hodnoty.push_back(Text(r.FNTypZasahu));
  return z;
}

}  // namespace dozizi::stats
