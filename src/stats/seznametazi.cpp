// seznametazi.cpp — the storey list base and the degree, species volume, stock method, clearing and
// under-stocked storey lists.
#include "stats/seznametazi.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/rovezclasses.h"
#include "model/calc/pravidla.h"
#include "model/levels/urovne.h"
#include "stats/seznamyzasahu.h"
#include "stats/souhrnyporostu.h"
#include "stats/uznaneporosty.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;
using namespace detail;

// --- registrations

const TMetaClass& TSeznEtazi::ClassInfo() {
  using C = TSeznEtazi;
  static const TMetaClass meta =
      TClassBuilder<C>("TSeznEtazi", "stats")
          .Integer("NOdd", &C::FNOdd, &C::FNOdd)
          .String("NDil", &C::FNDil, &C::FNDil)
          .String("NPor", &C::FNPor, &C::FNPor)
          .String("NPSK", &C::FNPSK, &C::FNPSK)
          .String("NEtaz", &C::FNEtaz, &C::FNEtaz)
          .Float("NPSK_P", &C::FNPSK_P, &C::FNPSK_P)
          .Float("NEtaz_PS1", &C::FNEtaz_PS, &C::FNEtaz_PS)
          .Float("NEtaz_PP1", &C::FNEtaz_PP, &C::FNEtaz_PP)
          .String("NStareOzn", &C::FNStareOzn, &C::FNStareOzn)
          .Integer("NVek", [](C& r) { return r.VekDleJmena(); }, [](C& r, std::int64_t v) {
            // VekDleJmena returns a reference, so the assignment lands in whichever age field the
            // row class answers with. The property value is 64 bits wide and is narrowed to the
            // field's 32.
            r.VekDleJmena() = static_cast<std::int32_t>(v);
          })
          .Build();
  return meta;
}

const TMetaClass& TViceEtazStup1::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TViceEtazStup1>("TViceEtazStup1", "stats").Build();
  return meta;
}

const TMetaClass& THoliny_vxyz::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<THoliny_vxyz>("THoliny_vxyz", "stats").Build();
  return meta;
}

const TMetaClass& TSeznDrevinHmotn::ClassInfo() {
  using C = TSeznDrevinHmotn;
  static const TMetaClass meta = TClassBuilder<C>("TSeznDrevinHmotn", "stats")
                                     .Integer("NOdd", &C::FNOdd, &C::FNOdd)
                                     .String("NDil", &C::FNDil, &C::FNDil)
                                     .String("NPor", &C::FNPor, &C::FNPor)
                                     .String("NPSK", &C::FNPSK, &C::FNPSK)
                                     .String("NEtaz", &C::FNEtaz, &C::FNEtaz)
                                     .String("NDR_ZKR", &C::FNDR_ZKR, &C::FNDR_ZKR)
                                     .Integer("NZAST", &C::FNZAST, &C::FNZAST)
                                     .Float("NHmotnatost", &C::FNHmotnatost, &C::FNHmotnatost)
                                     .Build();
  return meta;
}

const TMetaClass& TZpusobZjZasob::ClassInfo() {
  using C = TZpusobZjZasob;
  // The combined text has no setter; it is put together from the fields at each read.
  static const TMetaClass meta = TClassBuilder<C>("TZpusobZjZasob", "stats")
                                     .Integer("NM_Z_ZASOBY", &C::FNM_Z_ZASOBY, &C::FNM_Z_ZASOBY)
                                     .String("M_Z_ZASOBYOddDilPorPSK", &C::GetM_Z_ZASOBYOddDilPorPSK, nullptr)
                                     .Build();
  return meta;
}

const TMetaClass& TMytEtZakm6::ClassInfo() {
  using C = TMytEtZakm6;
  static const TMetaClass meta = TClassBuilder<C>("TMytEtZakm6", "stats")
                                     .Integer("NHS", &C::FNHS, &C::FNHS)
                                     .Integer("NZAKM", &C::FNZAKM, &C::FNZAKM)
                                     .Integer("NZas_Celk", &C::FNZas_Celk, &C::FNZas_Celk)
                                     .Float("NPlochaTezby", &C::FNPlochaTezby, &C::FNPlochaTezby)
                                     .Integer("NObjemTezby", &C::FNObjemTezby, &C::FNObjemTezby)
                                     .String("HSODDDILPOR", &C::GetHSODDDILPOR, nullptr)
                                     .Build();
  return meta;
}

// For set classes that declare no properties of their own. The class name itself becomes the
// registered name, so the two cannot drift apart.
#define DOZIZI_MN_INFO(Trida)                                                              \
  const TMetaClass& Trida::ClassInfo() {                                                   \
    static const TMetaClass meta = TClassBuilder<Trida>(#Trida, "stats").Build();          \
    return meta;                                                                           \
  }
DOZIZI_MN_INFO(TSeznamEtaziMN)
DOZIZI_MN_INFO(TViceEtazStupMN)
DOZIZI_MN_INFO(TEtazStup1MN)
DOZIZI_MN_INFO(TViceEtazStup1aMN)
DOZIZI_MN_INFO(TViceEtazStup2aMN)
DOZIZI_MN_INFO(TViceEtazStup3aMN)
DOZIZI_MN_INFO(TViceEtazStup4aMN)
DOZIZI_MN_INFO(TViceEtazStupVseMN)
DOZIZI_MN_INFO(TSeznDrevinHmotnMN)
DOZIZI_MN_INFO(TZpusobZjZasobMN)
DOZIZI_MN_INFO(THoliny_vxyzMN)
DOZIZI_MN_INFO(TMytEtZakm6MN)
#undef DOZIZI_MN_INFO

const TMetaClass& TMnozinaSKontrolouKlicu::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TMnozinaSKontrolouKlicu>("TMnozinaSKontrolouKlicu", "stats").Build();
  return meta;
}

// Base classes of this source are added ahead of the classes derived from them. The three calls at
// the end bring in the lists of the other sources, so a caller needs this one call.
void RegistrujSeznamy(framework::TRovezClasses& reg) {
  reg.Add<TMnozinaSKontrolouKlicu>();
  reg.Add<TSeznEtazi>();
  reg.Add<TSeznamEtaziMN>();
  reg.Add<TViceEtazStup1>();
  reg.Add<TViceEtazStupMN>();
  reg.Add<TEtazStup1MN>();
  reg.Add<TViceEtazStup1aMN>();
  reg.Add<TViceEtazStup2aMN>();
  reg.Add<TViceEtazStup3aMN>();
  reg.Add<TViceEtazStup4aMN>();
  reg.Add<TViceEtazStupVseMN>();
  reg.Add<TSeznDrevinHmotn>();
  reg.Add<TSeznDrevinHmotnMN>();
  reg.Add<TZpusobZjZasob>();
  reg.Add<TZpusobZjZasobMN>();
  reg.Add<THoliny_vxyz>();
  reg.Add<THoliny_vxyzMN>();
  reg.Add<TMytEtZakm6>();
  reg.Add<TMytEtZakm6MN>();
  RegistrujSeznamyZasahu(reg);
  RegistrujSouhrnyPorostu(reg);
  RegistrujUznaneAKubiky(reg);
}

// --- shared

namespace detail {

// The order has to match PridejOznaceni, since the record values carry no field names and are
// paired by position. Each call builds a new vector, which the callers may extend or move from.
std::vector<TPoleTabulky> PoleOznaceni() {
  return {{"ODD", TTypPole::Cele, 0, {}},
          {"DIL", TTypPole::Text, 1, {}},
          {"POR", TTypPole::Text, 1, {}},
          {"PSK", TTypPole::Text, 15, {}},
          {"ETAZ", TTypPole::Text, 4, {}}};
}

// The index text lists field names joined by semicolons, and each has to be among the fields
// passed in. The label "Hol_vxyz" gives "Tvořím Hol_vxyz.db " and its four companions.
TPopisTabulky PopisSeznamu(const std::string& label, std::vector<TPoleTabulky> pole, std::string index) {
  TPopisTabulky p;
  p.Pole = std::move(pole);
  p.Index = std::move(index);
  const std::string soubor = label + ".db ";
  p.TextVytvoreni = "Tvořím " + soubor;
  p.TextIndexu = "Indexuju " + soubor;
  p.TextOtevreni = "Otvírám " + soubor;
  p.TextPredZavrenim = "Pred close " + soubor;
  p.TextPoZavreni = "Za close " + soubor;
  return p;
}

// Appends to what is already there, so a list may put its own leading value first, as the stock
// method and under-stocked lists do.
void PridejOznaceni(std::vector<db::TValue>& h, const TSeznEtazi& r) {
  h.push_back(Cele(r.FNOdd));
  h.push_back(Text(r.FNDil));
  h.push_back(Text(r.FNPor));
  h.push_back(Text(r.FNPSK));
  h.push_back(Text(r.FNEtaz));
}

// Number 7 with width 3 and "-" gives "--7"; 1234 with the same width stays "1234".
std::string Cislo(std::int64_t v, int sirka, char32_t vypln) { return common::DoplnZleva(std::to_string(v), sirka, vypln); }

}  // namespace detail

namespace {

// Climbs from the storey through group, stand and subcompartment to the compartment. Once one
// owner is missing, all levels above it are null too, and their parts keep the defaults: a storey
// without a group yields compartment 0 and its own ETAZ.
TOznaceniEtaze SpoctiOznaceniEtaze(model::TEtaz& e) {
  model::TPorostniSkupina* s = SkupinaEtaze(e);
  model::TPorost* p = s ? PorostPrvku(*s) : nullptr;
  model::TDilec* d = p ? p->OwnerDilec() : nullptr;
  model::TOddeleni* o = d ? d->OwnerOddeleni() : nullptr;
  TOznaceniEtaze z;
  z.Odd = o ? o->GetODD() : 0;
  if (d) z.Dil = d->GetDIL();
  if (p) z.Por = p->GetPOR();
  if (s) z.Psk = s->GetPSK();
  z.Etaz = e.GetETAZ();
  return z;
}

}  // namespace

// The maker function is handed over, so the living TOznaceniOddeleni can call it when it has no
// designation for this storey yet.
TOznaceniEtaze OznaceniEtaze(model::TEtaz& e) {
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) return o->Etaz(e, SpoctiOznaceniEtaze);
  return SpoctiOznaceniEtaze(e);
}

// The result refers either into the living TOznaceniOddeleni or to misto, so it must not be used
// after either of them is gone. misto is written just in the second case.
const TOznaceniEtaze& OznaceniEtaze(model::TEtaz& e, TOznaceniEtaze& misto) {
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) return o->Etaz(e, SpoctiOznaceniEtaze);
  misto = SpoctiOznaceniEtaze(e);
  return misto;
}

void VyplnOznaceni(TSeznEtazi& r, const TOznaceniEtaze& o) {
  r.FNOdd = o.Odd;
  r.FNDil = o.Dil;
  r.FNPor = o.Por;
  r.FNPSK = o.Psk;
  r.FNEtaz = o.Etaz;
}

// The parts follow each other without separators: compartment 12, "B", "3", "7" and "1" give
// "-12B371".
std::string TSeznamEtaziMN::KlicEtaze(const TOznaceniEtaze& o) {
  return Cislo(o.Odd, 3, U'-') + o.Dil + o.Por + o.Psk + o.Etaz;
}

// The new row becomes the current element and is fetched from there. The cast is unchecked, so
// FClass of the calling set has to be TSeznEtazi or a class derived from it; the species volume
// set, whose rows are not, makes its rows itself.
TSeznEtazi& TSeznamEtaziMN::NovyRadek(const TOznaceniEtaze& o, const std::string& klic) {
  NovyRadekVzdy(klic);
  auto& r = static_cast<TSeznEtazi&>(*GetAktualniPrvek());
  VyplnOznaceni(r, o);
  return r;
}

// --- multi-storey and age-degree lists

const std::vector<TVariantaStupne>& TViceEtazStupMN::Varianty() {
  // The classes made by DOZIZI_STUPEN_MN pass a position in this table, so reordering or inserting
  // entries changes what they take. Being static, the entries also stay valid for the FVarianta
  // pointers.
  static const std::vector<TVariantaStupne> v = {
      {"TEtazStup1MN", 1, false},      {"TViceEtazStup1aMN", 1, true}, {"TViceEtazStup2aMN", 2, true},
      {"TViceEtazStup3aMN", 3, true},  {"TViceEtazStup4aMN", 4, true}, {"TViceEtazStupVseMN", 0, true}};
  return v;
}

TViceEtazStupMN::TViceEtazStupMN() {
  FClass = &TViceEtazStup1::ClassInfo();
  FPredponaName = "VicEtSt1";
}

// The default constructor runs first and sets the row class and prefix. The position must be 0 to
// 5, as it is used without a range check.
TViceEtazStupMN::TViceEtazStupMN(int varianta) : TViceEtazStupMN() {
  FVarianta = &Varianty()[static_cast<std::size_t>(varianta)];
}

// Applies the chosen variant's two tests to each storey. With degree 3 and the multi-storey
// condition, a storey of degree 3 is taken from a group of two storeys and left out of a group of
// one.
void TViceEtazStupMN::Pripocti(model::TOddeleni& odd) {
  if (!FVarianta) return;
  const TVariantaStupne v = *FVarianta;
  ProEtaze(odd, [&](model::TEtaz& e) {
    model::TPorostniSkupina* s = SkupinaEtaze(e);
    // A storey without a group cannot meet the multi-storey condition and is left out; a variant
    // without the condition keeps it, with a group area of 0.
    if (v.VicEtazi && (!s || PocetEtazi(*s) <= 1)) return;
    if (v.Stupen != 0 && e.GetVekovyStupen() != v.Stupen) return;
    // The rows are really TViceEtazStup1, which adds no fields, so the base type is enough here.
    TSeznEtazi& r = Novy<TSeznEtazi>(e);
    r.FNPSK_P = s ? s->GetPlocha() : 0.0;
    r.FNEtaz_PS = CtiRealne(e, DOZIZI_VLASTNOST("ETAZ_PS"));
    // Each variant fills one of the two fields: the multi-storey ones leave the age at 0, the
    // plain degree 1 list leaves the old designation empty.
    if (v.VicEtazi) r.FNStareOzn = s ? CtiText(*s, DOZIZI_VLASTNOST("StareOzn")) : std::string();
    else r.FNVEK = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
  });
}

// One description, built on first use, serves all variants. ID closes the index so that rows of
// one designation can be told apart by their order number.
const TPopisTabulky& TViceEtazStupMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = PoleOznaceni();
    pole.push_back({"ID", TTypPole::Cele, 0, {}});
    pole.push_back({"PSK_P", TTypPole::Realne, 0, {}});
    pole.push_back({"ETAZ_PS", TTypPole::Realne, 0, {}});
    pole.push_back({"STARE_OZN", TTypPole::Text, 12, {}});
    return PopisSeznamu("VicEtSt1", std::move(pole), "ODD;DIL;POR;PSK;ETAZ;ID");
  }();
  return p;
}

// The values must follow the field order of PopisTabulky. The age has no column and is reached
// through the row's property.
TZaznam TViceEtazStupMN::Zaznam(framework::TElement& radek, int poradi) {
  const auto& r = static_cast<const TSeznEtazi&>(radek);
  TZaznam z{r.GetName(), {}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Cele(poradi));
  z.Hodnoty.push_back(Realne(r.FNPSK_P));
  z.Hodnoty.push_back(Realne(r.FNEtaz_PS));
  z.Hodnoty.push_back(Text(r.FNStareOzn));
  return z;
}

// --- species volumes

TSeznDrevinHmotnMN::TSeznDrevinHmotnMN() {
  // The row prefix and the table label are set separately: rows are named from "DrevHmotn", the
  // table is "DrevHmot".
  FClass = &TSeznDrevinHmotn::ClassInfo();
  FPredponaName = "DrevHmotn";
}

// Gives one row per species, so a storey with three species above the volume limit gives three
// rows, each repeating the designation.
void TSeznDrevinHmotnMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    ProDreviny(e, [&](model::TDrevina& d) {
      const double hmot = CtiRealne(d, DOZIZI_VLASTNOST("HMOT"));
      // Written as a negated comparison, so a value that is not a number is skipped as well. The
      // limit itself is left out: 0.05 gives no row, 0.06 does.
      if (!(hmot > 0.05)) return;
      const std::string zkr = CtiText(d, DOZIZI_VLASTNOST("DR_ZKR"));
      TOznaceniEtaze misto;
      const TOznaceniEtaze& o = OznaceniEtaze(e, misto);
      // The species code follows the storey key, so species "SM" in storey "--7a121" gives
      // "--7a121SM".
      NovyRadekVzdy(KlicEtaze(o) + zkr);
      auto& r = static_cast<TSeznDrevinHmotn&>(*GetAktualniPrvek());
      // Copied field by field because VyplnOznaceni takes a TSeznEtazi, which this row is not.
      r.FNOdd = o.Odd;
      r.FNDil = o.Dil;
      r.FNPor = o.Por;
      r.FNPSK = o.Psk;
      r.FNEtaz = o.Etaz;
      r.FNDR_ZKR = zkr;
      r.FNHmotnatost = hmot;
      r.FNZAST = CtiCele(d, DOZIZI_VLASTNOST("ZAST"));
    });
  });
}

// ID stands before DR_ZKR in the index, so within a storey the order number decides before the
// species code.
const TPopisTabulky& TSeznDrevinHmotnMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = PoleOznaceni();
    pole.push_back({"ID", TTypPole::Cele, 0, {}});
    pole.push_back({"DR_ZKR", TTypPole::Text, 4, {}});
    pole.push_back({"ZAST", TTypPole::Cele, 0, {}});
    pole.push_back({"Hmotnat", TTypPole::Realne, 0, {}});
    return PopisSeznamu("DrevHmot", std::move(pole), "ODD;DIL;POR;PSK;ETAZ;ID;DR_ZKR");
  }();
  return p;
}

// PridejOznaceni does not accept this row class, so the five designation values are listed here in
// the same order.
TZaznam TSeznDrevinHmotnMN::Zaznam(framework::TElement& radek, int poradi) {
  const auto& r = static_cast<const TSeznDrevinHmotn&>(radek);
  return {r.GetName(),
          {Cele(r.FNOdd), Text(r.FNDil), Text(r.FNPor), Text(r.FNPSK), Text(r.FNEtaz), Cele(poradi), Text(r.FNDR_ZKR),
           Cele(r.FNZAST), Realne(r.FNHmotnatost)}};
}

// --- stock method

std::string TZpusobZjZasob::GetM_Z_ZASOBYOddDilPorPSK() const {
  // The zeros make the text sort as the numbers do while they fit their widths: method 3 in
  // compartment 12 with "a", "1", "2" and "1" gives "030012a121".
  return Cislo(FNM_Z_ZASOBY, 2, U'0') + Cislo(FNOdd, 4, U'0') + FNDil + FNPor + FNPSK + FNEtaz;
}

TZpusobZjZasobMN::TZpusobZjZasobMN() {
  FClass = &TZpusobZjZasob::ClassInfo();
  FPredponaName = "ZpZZasob";
}

void TZpusobZjZasobMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    const std::int32_t m = CtiCele(e, DOZIZI_VLASTNOST("M_Z_ZASOBY"));
    // Values 0 and 4 give no row; every other value does.
    if (m == 0 || m == 4) return;
    auto& r = Novy<TZpusobZjZasob>(e);
    r.FNM_Z_ZASOBY = m;
    model::TPorostniSkupina* s = SkupinaEtaze(e);
    r.FNPSK_P = s ? s->GetPlocha() : 0.0;
  });
}

const TPopisTabulky& TZpusobZjZasobMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = {{"M_Z_ZASOBY", TTypPole::Cele, 0, {}}};
    // M_Z_ZASOBY has to lead, so the shared fields are moved in behind it. The loop keeps the
    // temporary vector alive until it ends.
    for (TPoleTabulky& o : PoleOznaceni()) pole.push_back(std::move(o));
    pole.push_back({"PSK_P", TTypPole::Realne, 0, {}});
    return PopisSeznamu("ZpZZasob", std::move(pole), "M_Z_ZASOBY;ODD;DIL;POR;PSK;ETAZ");
  }();
  return p;
}

// The order number is ignored because this table has no ID column.
TZaznam TZpusobZjZasobMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TZpusobZjZasob&>(radek);
  TZaznam z{r.GetName(), {Cele(r.FNM_Z_ZASOBY)}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Realne(r.FNPSK_P));
  return z;
}

// --- clearings

THoliny_vxyzMN::THoliny_vxyzMN() {
  FClass = &THoliny_vxyz::ClassInfo();
  FPredponaName = "Hol_vxyz";
}

// Takes a storey that has no species, passes JeIndex_vxyz and has age 0; failing one test is
// enough to leave it out.
void THoliny_vxyzMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    if (PocetDrevin(e) != 0 || !model::JeIndex_vxyz(e) || CtiCele(e, DOZIZI_VLASTNOST("VEK")) != 0) return;
    // Besides the designation just the area is filled. The age needs no copy, since the test above
    // fixed it at 0, which is the field's default.
    Novy<TSeznEtazi>(e).FNEtaz_PP = CtiRealne(e, DOZIZI_VLASTNOST("ETAZ_PP"));
  });
}

const TPopisTabulky& THoliny_vxyzMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = PoleOznaceni();
    pole.push_back({"ETAZ_PP", TTypPole::Realne, 0, {}});
    return PopisSeznamu("Hol_vxyz", std::move(pole), "ODD;DIL;POR;PSK;ETAZ");
  }();
  return p;
}

// Six values in all: the five of the designation, then the storey area that Pripocti stored.
TZaznam THoliny_vxyzMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TSeznEtazi&>(radek);
  TZaznam z{r.GetName(), {}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Realne(r.FNEtaz_PP));
  return z;
}

// --- under-stocked storeys

std::string TMytEtZakm6::GetHSODDDILPOR() const {
  // HS 45 in compartment 7 with "a", "1", "2" and "1" gives "00450007a121". Longer numbers are
  // kept whole and then push the rest to the right.
  return Cislo(FNHS, 4, U'0') + Cislo(FNOdd, 4, U'0') + FNDil + FNPor + FNPSK + FNEtaz;
}

TMytEtZakm6MN::TMytEtZakm6MN() {
  FClass = &TMytEtZakm6::ClassInfo();
  FPredponaName = "MytZakm6";
}

// All three tests must pass before a row is made, so a rejected storey leaves nothing in the set.
// ZAKM 6 still passes and 7 does not; age 20 is rejected and 21 passes.
void TMytEtZakm6MN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& e) {
    if (CtiCele(e, DOZIZI_VLASTNOST("ZAKM")) > 6) return;
    if (!model::MusiBytMZD(e)) return;
    if (CtiCele(e, DOZIZI_VLASTNOST("VEK")) <= 20) return;
    // This cast relies on the constructor having set FClass to TMytEtZakm6, whose own fields are
    // filled below.
    auto& r = Novy<TMytEtZakm6>(e);
    r.FNHS = CtiCele(e, DOZIZI_VLASTNOST("HS"));
    r.FNZAKM = CtiCele(e, DOZIZI_VLASTNOST("ZAKM"));
    model::TPorostniSkupina* s = SkupinaEtaze(e);
    r.FNPSK_P = s ? s->GetPlocha() : 0.0;
    r.FNPlochaTezby = CtiRealne(e, DOZIZI_VLASTNOST("TO_P"));
    // The total stock stays in the row, where the property NZas_Celk reaches it; the table has no
    // column for it.
    r.FNZas_Celk = CtiCele(e, DOZIZI_VLASTNOST("Etaz_ZAS_CELK"));
    r.FNObjemTezby = CtiCele(e, DOZIZI_VLASTNOST("Etaz_TO"));
  });
}

// HS leads both the fields and the index, so records are ordered by HS first and by designation
// within it.
const TPopisTabulky& TMytEtZakm6MN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    std::vector<TPoleTabulky> pole = {{"HS", TTypPole::Cele, 0, {}}};
    for (TPoleTabulky& o : PoleOznaceni()) pole.push_back(std::move(o));
    pole.push_back({"ZAKM", TTypPole::Cele, 0, {}});
    pole.push_back({"PSK_P", TTypPole::Realne, 0, {}});
    pole.push_back({"PL_TEZBY", TTypPole::Realne, 0, {}});
    pole.push_back({"OBJ_TEZBY", TTypPole::Cele, 0, {}});
    return PopisSeznamu("MytZakm6", std::move(pole), "HS;ODD;DIL;POR;PSK;ETAZ");
  }();
  return p;
}

// HS goes in ahead of the designation and the four remaining values after it, matching
// PopisTabulky position by position; a new column has to be added in both places.
TZaznam TMytEtZakm6MN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TMytEtZakm6&>(radek);
  TZaznam z{r.GetName(), {Cele(r.FNHS)}};
  PridejOznaceni(z.Hodnoty, r);
  z.Hodnoty.push_back(Cele(r.FNZAKM));
  z.Hodnoty.push_back(Realne(r.FNPSK_P));
  z.Hodnoty.push_back(Realne(r.FNPlochaTezby));
  z.Hodnoty.push_back(Cele(r.FNObjemTezby));
  return z;
}

}  // namespace dozizi::stats
