// rirov_test.cpp — the national-park mark of a stand group from its species composition and the stand-type
// table, and its entry in the group's notes.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/rirovrsh.h"
#include "model/codes/doplneni.h"
#include "model/codes/doplneni_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

// The fixture gives the group one stand-type row that fits it, so the tests only vary the species.
// The row's TVL 21 answers the group's CIL_HS "21", and its SLT "5B" begins the group's LT "5B1".
// Tests add storeys with Etaz, ask for the mark, and clear the storeys before trying another
// composition.
class Rirov : public TDoplneniTest {
 protected:
  void SetUp() override {
    TDoplneniTest::SetUp();
    auto* cr = new TCiselRovez();
    cr->SetName("CiselRovez");
    FLhc.AddElement(cr);
    cr->GetRirovRSHMN()->SetNovyPrvekVzdy("1");
    // The row has to be created first, because it is then picked up as the current element of the
    // set. FRadek stays valid as long as the set keeps that row.
    FRadek = static_cast<TRirovRSH*>(cr->GetRirovRSHMN()->GetAktualniPrvek());
    FRadek->TVL = 21;
    FRadek->SLT_LT[0] = "5B";
    FRadek->HL_DR = {"BK", "JD", "", ""};
    FRadek->ZAST_DR = {60, 20, 0, 0};
    FRadek->V_DR[0] = "JV";
    SetPropTextByName(FSkup, "CIL_HS", "21");
    SetPropTextByName(FSkup, "LT", "5B1");
  }
  // One storey of the given area share with species rows (code, share, genetic class).
  TEtaz* Etaz(const std::string& etaz, double ps, std::initializer_list<std::tuple<const char*, int, const char*>> dreviny) {
    TEtaz* e = PridejEtaz(*FSkup, etaz);
    SetPropTextByName(e, "ETAZ_PS", std::to_string(ps));
    for (const auto& [kod, zast, gen] : dreviny) {
      TDrevina* d = PridejDrevinu(*e, kod);
      SetPropTextByName(d, "ZAST", std::to_string(zast));
      SetPropTextByName(d, "GEN_KLAS", gen);
    }
    return e;
  }
  TRirovRSH* FRadek = nullptr;
};

TEST_F(Rirov, MarkByTheShareOfMainAndAccompanyingSpecies) {
  Etaz("1", 100, {{"BK", 50, ""}, {"JD", 40, ""}, {"JV", 10, ""}});
  EXPECT_EQ(PrvniMistoPSKDleRirovRSH(*FSkup), "1");   // BK 50/60 and JD 40/20 above 0.749, JV accompanies
  // Without this the old storey would stay in the group and its species would mix with the next
  // composition.
  FSkup->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  Etaz("1", 100, {{"BK", 35, ""}, {"JD", 65, ""}});
  EXPECT_EQ(PrvniMistoPSKDleRirovRSH(*FSkup), "2");   // BK 35/60 above 0.499 only
  FSkup->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  Etaz("1", 100, {{"BK", 20, ""}, {"SM", 80, ""}});
  // BK reaches 20/60 = 0.33, below the 0.499 step, and JD is missing altogether, so the lowest of
  // the three share marks remains.
  EXPECT_EQ(PrvniMistoPSKDleRirovRSH(*FSkup), "3");
}

TEST_F(Rirov, GeneticClassOfTheFirstRowOfASpeciesAnswersFour) {
  Etaz("1", 50, {{"BK", 50, ""}, {"JD", 40, ""}, {"JV", 10, ""}});
  // SM is not among the species of storey 1, so this is its first row and its class "D" decides
  // the mark, whatever the shares say.
  Etaz("2", 50, {{"SM", 100, "D"}});
  EXPECT_EQ(PrvniMistoPSKDleRirovRSH(*FSkup), "4");
  // A later row of a species already listed does not count.
  FSkup->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  Etaz("1", 50, {{"BK", 50, ""}, {"JD", 40, ""}, {"JV", 10, ""}});
  Etaz("2", 50, {{"BK", 100, "D"}});
  EXPECT_NE(PrvniMistoPSKDleRirovRSH(*FSkup), "4");
}

TEST_F(Rirov, EntryInTheNotesIsWrittenOnce) {
  Etaz("1", 100, {{"BK", 35, ""}, {"JD", 65, ""}});
  SetPropTextByName(FSkup, "TxtNepis", "pozn;dalsi");
  PrvniMistoPSKDleRirovDoPozn(*FSkup);
  // The new entry goes in front of the existing notes and is closed by a semicolon, which keeps
  // "pozn" and "dalsi" as separate items.
  EXPECT_EQ(GetPropTextByName(FSkup, "TxtNepis"), "ZnakPSKDleRirov=2;pozn;dalsi");
  FSkup->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  Etaz("1", 100, {{"BK", 20, ""}, {"SM", 80, ""}});
  PrvniMistoPSKDleRirovDoPozn(*FSkup);
  // The second call finds the entry and changes 2 to 3 in place. The rest of the notes is
  // untouched and no second entry appears.
  EXPECT_EQ(GetPropTextByName(FSkup, "TxtNepis"), "ZnakPSKDleRirov=3;pozn;dalsi");
  SetPropTextByName(FSkup, "TxtNepis", "a ZnakPSKDleRirov=1");
  PrvniMistoPSKDleRirovDoPozn(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "TxtNepis"), "a ZnakPSKDleRirov=3;1");
}

TEST_F(Rirov, NoFittingRowAnswersZero) {
  // 45 no longer agrees with the row's TVL 21, and the table holds no other row.
  SetPropTextByName(FSkup, "CIL_HS", "45");
  SetPropTextByName(FSkup, "TxtNepis", "");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("nenasel Radek RSH");
  PrvniMistoPSKDleRirovDoPozn(*FSkup);
  // Zero is written to the notes like a real mark, so a reader of the notes cannot take a missing
  // entry for "no row found".
  EXPECT_EQ(GetPropTextByName(FSkup, "TxtNepis"), "ZnakPSKDleRirov=0;");
}

}  // namespace
}  // namespace dozizi::model::test
