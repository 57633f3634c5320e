// vypoctene_test.cpp — the index of the computed properties of the level classes, row by row: each
// published one is reached by name on its class and on every subclass, with its type and only its
// sides and with a body of its own; a code-only one is not published. In the other direction, every property that a level class
// publishes beyond the framework's own is a stored value or a row of the index.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "framework/entity.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "platform/sys/text.h"

namespace dozizi::model::test {
namespace {

using framework::TMetaClass;
using framework::TPropInfo;
using framework::TTypeKind;

enum TStrany { Cti, Pis, Obe };

struct TRadek {
  const char* Trida;
  const char* Jmeno;
  bool JenZKodu;
  const char* Typ;
  TStrany Strany;
};

void PrintTo(const TRadek& r, std::ostream* os) { *os << r.Trida << "." << r.Jmeno; }

#define R(trida, jmeno, verejna, typ, strany) TRadek{trida, jmeno, verejna, typ, strany},
const TRadek kIndex[] = {
#include "vypoctene_index.inc"
};
#undef R

// Rows that wait for accessors being built elsewhere at the same time (the per-stand table fills, the
// code names, the care-plan texts, the management set from the lists, the protection names for
// printing, the stand passes, the set operations); empty once those have landed.
const std::set<std::string> kCekaNaJineCasti = {
    "TPorost.PRIDPOZN", "TPorost.ZVL_STATUT_nazev", "TPorost.PAS_OHR_nazev", "TPorost.SDR_POR_nazev",
    "TPorost.KategorieVcetnePrekryvu_zTabulkyPorostu", "TPorost.ZvlStVcetnePrekryvu_zTabulkyPorostu",
    "TPorost.Texty_Z_KategPor", "TPorost.CHKO_Z_POR", "TPorost.KU_KODpor", "TPorost.CIS_TELpor",
    "TLesniPlosnyPrvek.OCHR_PRIR_Nazvy", "TLesniPlosnyPrvek.OCHR_PRIR_pocet_RadkuProTisk",
    "TPorostniSkupina.PRIDPOZN", "TPorostniSkupina.PocetRadkuProPlanPece",
    "TPorostniSkupina.PocetCastiSlovneDleLomnara", "TPorostniSkupina.PocetCastiSlovne", "TEtaz.PRO_NAL_HOSP",
    "TEtaz.TV_NAL_HOSP", "TEtaz.TO_NAL_HOSP", "TEtaz.PlanovanyZasah", "TEtaz.ZalesneniDoPece",
    "TEtaz.NalehavostProPlanPece", "TEtaz.PrumernaVyskaProPlanPece", "TEtaz.TVYB_NAL_HOSP",
    "TEtaz.ZAL_DRUH_xml", "TEtaz.ZAL_DRUH_Sumav", "TEtaz.HSdleZUDWinNas", "TEtaz.HSdleZUDWinNasStary",
    "TEtaz.zasahDleZUD", "TEtaz.ETAZzkrPopis", "TZvlSt.ZVL_STATUT_nazev", "TZvlSt.ZVL_ST_naz",
    "TZvlSt.ZVL_STATUT_nazevZkr", "TZvlSt.ZVL_ST_Zkr", "TZvlSt.CisloZvlStInduktDopredu"};

struct TTrida {
  const TMetaClass* Meta;
  const TRozlozeni* Ulozene;   // nil for the base, whose stored values are listed below
};

const std::map<std::string, TTrida>& Tridy() {
  static const std::map<std::string, TTrida> t = {
      {"TObecnyLesniPrvek", {&TObecnyLesniPrvek::ClassInfo(), nullptr}},
      {"TLesniPrvek", {&TLesniPrvek::ClassInfo(), &TLesniPrvek::Rozlozeni()}},
      {"TLesniSlozenyPrvek", {&TLesniSlozenyPrvek::ClassInfo(), &TLesniSlozenyPrvek::Rozlozeni()}},
      {"TLHC", {&TLHC::ClassInfo(), &TLHC::Rozlozeni()}},
      {"TMajitel", {&TMajitel::ClassInfo(), &TMajitel::Rozlozeni()}},
      {"TOddeleni", {&TOddeleni::ClassInfo(), &TOddeleni::Rozlozeni()}},
      {"TDilec", {&TDilec::ClassInfo(), &TDilec::Rozlozeni()}},
      {"TPorost", {&TPorost::ClassInfo(), &TPorost::Rozlozeni()}},
      {"TLesniPlosnyPrvek", {&TLesniPlosnyPrvek::ClassInfo(), &TLesniPlosnyPrvek::Rozlozeni()}},
      {"TPorostniSkupina", {&TPorostniSkupina::ClassInfo(), &TPorostniSkupina::Rozlozeni()}},
      {"TCastParcely", {&TCastParcely::ClassInfo(), &TCastParcely::Rozlozeni()}},
      {"TLesniPlosnyNeporostniPrvek", {&TLesniPlosnyNeporostniPrvek::ClassInfo(), &TLesniPlosnyNeporostniPrvek::Rozlozeni()}},
      {"TBezlesi", {&TBezlesi::ClassInfo(), &TBezlesi::Rozlozeni()}},
      {"TJinyPozemek", {&TJinyPozemek::ClassInfo(), &TJinyPozemek::Rozlozeni()}},
      {"TOstatni", {&TOstatni::ClassInfo(), &TOstatni::Rozlozeni()}},
      {"TEtaz", {&TEtaz::ClassInfo(), &TEtaz::Rozlozeni()}},
      {"TDrevina", {&TDrevina::ClassInfo(), &TDrevina::Rozlozeni()}},
      {"TZalesneni", {&TZalesneni::ClassInfo(), &TZalesneni::Rozlozeni()}},
      {"TPoskozeni", {&TPoskozeni::ClassInfo(), &TPoskozeni::Rozlozeni()}},
      {"TKategorie1", {&TKategorie1::ClassInfo(), &TKategorie1::Rozlozeni()}},
      {"TZvlSt", {&TZvlSt::ClassInfo(), &TZvlSt::Rozlozeni()}},
      {"TOrg_Uroven", {&TOrg_Uroven::ClassInfo(), &TOrg_Uroven::Rozlozeni()}},
      // Subclasses that the stores make; they declare nothing of their own.
      {"TLHCMoje", {&TLHCMoje::ClassInfo(), &TLHC::Rozlozeni()}},
      {"TOddeleniMoje", {&TOddeleniMoje::ClassInfo(), &TOddeleni::Rozlozeni()}},
      {"TDilecMoje", {&TDilecMoje::ClassInfo(), &TDilec::Rozlozeni()}},
      {"TPorostMoje", {&TPorostMoje::ClassInfo(), &TPorost::Rozlozeni()}},
      {"TPorostniSkupinaMoje", {&TPorostniSkupinaMoje::ClassInfo(), &TPorostniSkupina::Rozlozeni()}},
  };
  return t;
}

// Stored values published beside the record layouts: those of the base forest element, and the
// compartment's row identifier under its store name.
const std::set<std::string> kUlozeneMimoRozlozeni = {"BylEditovan", "Puvodni_oznaceni", "RId", "Vazba", "ODD_ID"};

bool TypSedi(const TPropInfo& p, const std::string& typ) {
  if (typ == "integer") return p.Kind == TTypeKind::tkInteger || p.Kind == TTypeKind::tkInt64;
  if (typ == "real") return p.Kind == TTypeKind::tkFloat;
  if (typ == "text") return p.Kind == TTypeKind::tkUString || p.Kind == TTypeKind::tkString || p.Kind == TTypeKind::tkLString;
  if (typ == "Boolean") return p.Kind == TTypeKind::tkEnumeration && p.TypeName == "Boolean";
  // The platform's string list is published as TStringLines.
  if (typ == "TStringList") return p.Kind == TTypeKind::tkClass && p.TypeName == "TStringLines";
  if (p.Kind == TTypeKind::tkClass) return p.TypeName == typ;
  return p.Kind == TTypeKind::tkEnumeration && p.TypeName == typ;
}

// Every failure of one row, empty when it passes.
std::string ChybyRadku(const TRadek& r) {
  const auto it = Tridy().find(r.Trida);
  if (it == Tridy().end()) return "no such class";
  const TMetaClass& meta = *it->second.Meta;
  const TPropInfo* p = meta.FindProperty(r.Jmeno);
  std::string chyby;
  if (r.JenZKodu) {
    // Reachable from code only; a published base property of the same name is another property.
    const TPropInfo* zdedena = meta.ClassParent() ? meta.ClassParent()->FindProperty(r.Jmeno) : nullptr;
    if (p && p != zdedena) chyby += " published although code-only;";
    return chyby;
  }
  if (!p) return " not reachable by name;";
  if (!TypSedi(*p, r.Typ)) chyby += " type " + p->TypeName + " instead of " + r.Typ + ";";
  if (r.Strany == Cti && p->HasSetter()) chyby += " read-only but writable;";
  if (r.Strany == Pis && p->HasGetter()) chyby += " command but readable;";
  if (r.Strany != Pis && !p->HasGetter()) chyby += " no read;";
  if (r.Strany != Cti && !p->HasSetter()) chyby += " no write;";
  const std::string klic = std::string(r.Trida) + "." + r.Jmeno;
  for (const std::string& bez : VypocteneBezTela())
    if (bez == klic) chyby += " no body (reads empty, ignores a write);";
  for (const auto& [jmeno, t] : Tridy()) {
    if (t.Meta == &meta || !t.Meta->InheritsFrom(meta)) continue;
    if (!t.Meta->FindProperty(r.Jmeno)) chyby += " not inherited by " + jmeno + ";";
  }
  return chyby;
}

class IndexVypoctenych : public ::testing::TestWithParam<TRadek> {};

TEST_P(IndexVypoctenych, RowHoldsOnItsClass) {
  const TRadek& r = GetParam();
  const std::string chyby = ChybyRadku(r);
  const bool ceka = kCekaNaJineCasti.count(std::string(r.Trida) + "." + r.Jmeno) > 0;
  if (ceka) {
    EXPECT_NE(chyby, "") << "passes now: take it off the waiting list";
  } else {
    EXPECT_EQ(chyby, "") << r.Trida << "." << r.Jmeno;
  }
}

INSTANTIATE_TEST_SUITE_P(Radky, IndexVypoctenych, ::testing::ValuesIn(kIndex),
                         [](const ::testing::TestParamInfo<TRadek>& i) {
                           return std::string(i.param.Trida) + "_" + i.param.Jmeno;
                         });

TEST(IndexVypoctenychOpacne, EveryPublishedPropertyIsStoredOrIndexed) {
  std::map<std::string, std::set<std::string>> indexovane;   // by class, upper-cased
  for (const TRadek& r : kIndex)
    if (!r.JenZKodu) indexovane[r.Trida].insert(sys::UpperAscii(r.Jmeno));
  const TMetaClass& ramec = *TObecnyLesniPrvek::ClassInfo().ClassParent();
  for (const auto& [jmeno, t] : Tridy()) {
    for (const TPropInfo* p : t.Meta->Properties()) {
      if (ramec.FindProperty(p->Name)) continue;   // the framework's own
      bool nalezeno = kUlozeneMimoRozlozeni.count(p->Name) > 0;
      if (!nalezeno && t.Ulozene) nalezeno = t.Ulozene->SlotPodleJmena(p->Name) >= 0;
      for (const TMetaClass* m = t.Meta; !nalezeno && m; m = m->ClassParent())
        nalezeno = indexovane[m->ClassName()].count(sys::UpperAscii(p->Name)) > 0;
      EXPECT_TRUE(nalezeno) << jmeno << "." << p->Name;
    }
  }
}

class VypocteneTela : public TUrovneTest {};

TEST_F(VypocteneTela, StoreFormsOfTheCadastralCodeAreThePlainStoredValue) {
  struct TPripad {
    framework::TElement* Prvek;
    const char* Jmeno;
  };
  TBezlesi b;
  TJinyPozemek j;
  TOstatni o;
  for (const TPripad& c : {TPripad{&b, "KU_KOD_BZL"}, {&j, "KU_KOD_JP"}, {&o, "KU_KOD_OST"}}) {
    c.Prvek->SetPropertyLongIntByName(c.Jmeno, 612345);
    EXPECT_EQ(c.Prvek->GetPropertyLongIntByName("KU_KOD"), 612345) << c.Jmeno;
    c.Prvek->SetPropertyLongIntByName("KU_KOD", 7);
    EXPECT_EQ(c.Prvek->GetPropertyLongIntByName(c.Jmeno), 7) << c.Jmeno;
  }
}

TEST_F(VypocteneTela, StoreyMarkWithVXYZ) {
  TEtaz e;
  for (const char* etaz : {"1v", "x", "2y", "z1"}) {
    e.SetETAZ(etaz);
    EXPECT_EQ(e.GetPropertyStringByName("JeIndex_vxyz"), "True") << etaz;
  }
  for (const char* etaz : {"1", "1a", "2b"}) {
    e.SetETAZ(etaz);
    EXPECT_EQ(e.GetPropertyStringByName("JeIndex_vxyz"), "False") << etaz;
  }
}

}  // namespace
}  // namespace dozizi::model::test
