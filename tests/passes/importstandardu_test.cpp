#include "passes/importstandardu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "platform/sys/reads.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

// A destination that records what the driver asks of it.
class TZaznamovyZdroj final : public stores::TZdrojDat {
 public:
  struct TOdd {
    int Odd = 0, Porosty = 0, Skupiny = 0, Etaze = 0, Dreviny = 0, Bezlesi = 0, Jine = 0;
  };
  std::vector<std::string> Udalosti;
  std::vector<TOdd> Oddeleni;
  bool PonechatData = false;         // the answer to the emptying question
  int ZastavitPoOddeleni = -1;       // requests a stop after this many compartments
  std::string OlhPriZapisu;          // the managers' codes as the code lists were written
  stores::TCiselnikyZapisu Zapsane;  // which lists were written

  std::string Umisteni() const override { return "zaznam"; }
  stores::TRezimOtevreni Rezim() const override { return stores::TRezimOtevreni::Zapis; }
  void NactiHlavicku(model::TLHC&) override { Udalosti.push_back("NactiHlavicku"); }
  void UlozHlavicku(model::TLHC& lhc) override {
    Udalosti.push_back("UlozHlavicku " + std::to_string(lhc.GetLHC_KOD()));
  }
  void NactiCiselniky(model::TLHC&) override { Udalosti.push_back("NactiCiselniky"); }
  void UlozCiselniky(model::TLHC& lhc, const stores::TCiselnikyZapisu& ktere) override {
    Zapsane = ktere;
    Udalosti.push_back("UlozCiselniky");
    OlhPriZapisu.clear();
    auto* c = dynamic_cast<model::TCiselRovez*>(lhc.GetciselRovezOwnEnt());
    model::TOLHMN* olh = c ? c->GetOLHMN() : nullptr;
    for (int i = 0; olh && i < olh->GetCount(); ++i)
      if (auto* m = dynamic_cast<model::TOLH*>(olh->Get(i))) OlhPriZapisu += m->FKOD + " " + m->FJMENO + ";";
  }
  void NaZacatekOddeleni() override {}
  bool NactiDalsiOddeleni(model::TLHC&) override { return false; }
  bool NactiOddeleniDleCisla(model::TLHC&, std::string_view) override { return false; }
  std::vector<std::string> SeznamCiselOddeleni() override { return {}; }
  // What a compartment holds, counted through its tree.
  static TOdd Spocitej(model::TOddeleni& o) {
    TOdd z;
    z.Odd = o.GetODD();
    for (int d = 0; d < o.GetDilecMN()->GetCount(); ++d) {
      model::TDilec* dilec = o.GetIDilec(d);
      for (int p = 0; p < dilec->GetPorostMN()->GetCount(); ++p) {
        model::TPorost* por = dilec->GetIPorost(p);
        ++z.Porosty;
        z.Bezlesi += por->GetBezlesiMN()->GetCount();
        z.Jine += por->GetJinyPozemekMN()->GetCount();
        for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g) {
          model::TPorostniSkupina* sk = por->GetIPorostniSkupina(g);
          ++z.Skupiny;
          for (int e = 0; e < sk->GetEtazMN()->GetCount(); ++e) {
            ++z.Etaze;
            z.Dreviny += sk->GetIEtaz(e)->GetDrevinaMN()->GetCount();
          }
        }
      }
    }
    return z;
  }
  void PridejOddeleni(model::TOddeleni& o) override {
    Udalosti.push_back("Oddeleni " + std::to_string(o.GetODD()));
    const TOdd z = Spocitej(o);
    Oddeleni.push_back(z);
    if (ZastavitPoOddeleni >= 0 && static_cast<int>(Oddeleni.size()) == ZastavitPoOddeleni) ui::RequestStop();
  }
  bool UlozZnovuOddeleni(model::TOddeleni&) override { return false; }
  bool SmazOddeleni(model::TOddeleni&) override { return false; }
  bool MaOddeleni(std::string_view) override { return false; }   // a store without compartments
  bool SmazOddeleniDleCisla(std::string_view) override { return false; }
  bool SmazVse(bool zeptat) override {
    Udalosti.push_back(zeptat ? "SmazVse?" : "SmazVse");
    return !PonechatData;
  }
  void Commit() override {
    Udalosti.push_back("Commit");
    if (ZastavitPriCommitu) ui::RequestStop();   // the user's Stop while the data are written
  }
  bool ZastavitPriCommitu = false;
  void Rollback() override { Udalosti.push_back("Rollback"); }
  void Close() override {}
};

class ImportStandardu : public ::testing::Test {
 protected:
  ImportStandardu() {
    ui::ClearStopRequest();
    test::WriteDecisionTypes(FCelek.Session(), FFolder.Path());
    FCelek.infoEdit = forestunit::TInfoEdit::StavovyText;
  }
  ~ImportStandardu() override { ui::ClearStopRequest(); }

  bool Obsahuje(const std::string& udalost) const {
    return std::find(FCil.Udalosti.begin(), FCil.Udalosti.end(), udalost) != FCil.Udalosti.end();
  }

  test::TTestFolder FFolder;
  test::TScriptedUi FUi;
  forestunit::TLesniCelek FCelek;
  TZaznamovyZdroj FCil;
};

class ImportStandarduEdice : public ImportStandardu, public ::testing::WithParamInterface<int> {};

TEST_P(ImportStandarduEdice, EveryCompartmentIsSavedOnceInOrderWithTheContentOfAllThreeFiles) {
  const auto slozka = FFolder / "ishul";
  const auto sum = test::WriteExchangeFolder(slozka, {.Stands = 40, .Edition = GetParam(), .StandsPerCompartment = 6});
  FUi.ExpectMessage("hotovo");
  const TEdiceImportu edice = GetParam() == 1998 ? TEdiceImportu::Standard98 : TEdiceImportu::Standard2000;
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(edice, FCelek, FCil, slozka.string());
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.UlozenaOddeleni, sum.Compartments);

  ASSERT_EQ(FCil.Oddeleni.size(), sum.Odd.size());
  TZaznamovyZdroj::TOdd celkem;
  for (std::size_t i = 0; i < sum.Odd.size(); ++i) {
    EXPECT_EQ(FCil.Oddeleni[i].Odd, sum.Odd[i]);
    celkem.Porosty += FCil.Oddeleni[i].Porosty;
    celkem.Skupiny += FCil.Oddeleni[i].Skupiny;
    celkem.Etaze += FCil.Oddeleni[i].Etaze;
    celkem.Dreviny += FCil.Oddeleni[i].Dreviny;
    celkem.Bezlesi += FCil.Oddeleni[i].Bezlesi;
    celkem.Jine += FCil.Oddeleni[i].Jine;
  }
  EXPECT_EQ(celkem.Porosty, sum.Stands);
  EXPECT_EQ(celkem.Skupiny, sum.Groups);
  EXPECT_EQ(celkem.Etaze, sum.Storeys);
  EXPECT_EQ(celkem.Dreviny, sum.PpRows);
  EXPECT_EQ(celkem.Bezlesi, sum.BzlRows);
  EXPECT_EQ(celkem.Jine, sum.JpRows);

  // The order of the session: (1998) emptied after the question, which comes before anything of the
  // destination is read, lists read, lists written, the header once before the first compartment, the
  // compartments, the commit.
  ASSERT_GE(FCil.Udalosti.size(), 4u);
  std::vector<std::string> zacatek(FCil.Udalosti.begin(), FCil.Udalosti.begin() + (GetParam() == 1998 ? 4 : 3));
  if (GetParam() == 1998)
    EXPECT_EQ(zacatek, (std::vector<std::string>{"SmazVse?", "NactiCiselniky", "UlozCiselniky", "UlozHlavicku 123456"}));
  else
    EXPECT_EQ(zacatek, (std::vector<std::string>{"NactiCiselniky", "UlozCiselniky", "UlozHlavicku 123456"}));
  EXPECT_EQ(FCil.Udalosti.back(), "Commit");
  EXPECT_FALSE(Obsahuje("Rollback"));
  const std::string posledni = (GetParam() == 1998 ? "Ulozeno oddeleni " : "Do ZUR oddeleni ") +
                               std::to_string(sum.Odd.back());
  // Then the last phase, the commit.
  ASSERT_GE(FUi.Statuses().size(), 2u);
  EXPECT_EQ(FUi.Statuses()[FUi.Statuses().size() - 2], posledni);
  EXPECT_EQ(FUi.Statuses().back(), kImportSeDokoncuje);
  // The managers are the OLH list of the folder whatever its number (Cis_056.FST in edition 2000,
  // where Cis_054.FST is the MZD list).
  EXPECT_FALSE(FCil.OlhPriZapisu.empty());
  // Only edition 2000 gives the MZD list, and only then is it written.
  EXPECT_EQ(FCil.Zapsane.MeliorDreviny, GetParam() == 2000);
}

// End to end: a generated edition-1998 folder, detected and walked by the forest unit, gives the
// compartments the import's merge gives, with the rows the generator wrote.
TEST_F(ImportStandardu, ADetectedFolderWalkedByTheUnitGivesTheCompartmentsOfTheImport) {
  const auto slozka = FFolder / "ishul";
  const auto sum = test::WriteExchangeFolder(slozka, {.Stands = 45, .Edition = 1998, .StandsPerCompartment = 7});
  FUi.ExpectMessage("hotovo");
  ASSERT_TRUE(PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string()).Uspech);
  auto text = [](const TZaznamovyZdroj::TOdd& z) {
    return std::to_string(z.Odd) + ":" + std::to_string(z.Porosty) + "/" + std::to_string(z.Skupiny) + "/" +
           std::to_string(z.Etaze) + "/" + std::to_string(z.Dreviny) + "/" + std::to_string(z.Bezlesi) + "/" +
           std::to_string(z.Jine);
  };
  std::vector<std::string> importovano;
  for (const auto& z : FCil.Oddeleni) importovano.push_back(text(z));

  forestunit::TLesniCelek u(FCelek.Session());
  ASSERT_TRUE(u.NajdiTypDatLHP(false, slozka.string(), false, false, false));
  EXPECT_EQ(u.GetTypDatLHP(), model::TTypDatLHP::IsHul99a);
  std::vector<std::string> prosle;
  TZaznamovyZdroj::TOdd celkem;
  for (bool je = u.nactiPrvniOddeleni(); je; je = !u.KonecOddeleni() && u.nactiOddeleni(true)) {
    const TZaznamovyZdroj::TOdd z = TZaznamovyZdroj::Spocitej(*u.GetLHC()->GetOddeleni());
    prosle.push_back(text(z));
    celkem.Dreviny += z.Dreviny;
    celkem.Bezlesi += z.Bezlesi;
    celkem.Jine += z.Jine;
  }
  EXPECT_EQ(prosle, importovano);
  EXPECT_EQ(static_cast<int>(prosle.size()), sum.Compartments);
  EXPECT_EQ(celkem.Dreviny, sum.PpRows);
  EXPECT_EQ(celkem.Bezlesi, sum.BzlRows);
  EXPECT_EQ(celkem.Jine, sum.JpRows);
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 123456);   // the header from LHC.FST
  // The list holds every compartment once, padded, and each is found again by number.
  ASSERT_NE(u.SeznamOddeleni(), nullptr);
  ASSERT_EQ(u.SeznamOddeleni()->size(), prosle.size());
  for (std::size_t i = 0; i < prosle.size(); ++i) {
    const std::int32_t odd = std::stoi((*u.SeznamOddeleni())[i]);
    ASSERT_NE(u.OddeleniDleCisla1(odd), nullptr) << odd;
    EXPECT_EQ(text(TZaznamovyZdroj::Spocitej(*u.GetLHC()->GetOddeleni())), importovano[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Edice, ImportStandarduEdice, ::testing::Values(1998, 2000),
                         [](const auto& info) { return "Edice" + std::to_string(info.param); });

TEST_F(ImportStandardu, CompartmentOnlyInNonForestLandIsSavedInItsPlace) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 1, .Edition = 1998});
  // PP: compartments 1 and 5; BZL: 3 (alone) and 5; JP: 5 and 7 (alone).
  test::WriteBytes(slozka / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                             {{"1", "A", "1", "1", "1", "SM"}, {"5", "A", "1", "1", "1", "BK"}}));
  test::WriteBytes(slozka / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"},
                                                              {{"3", "A", "1", "1"}, {"5", "A", "1", "2"}}));
  test::WriteBytes(slozka / "JP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "JP"},
                                                             {{"5", "A", "1", "1"}, {"7", "B", "2", "1"}}));
  FUi.ExpectMessage("hotovo");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string());
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_EQ(FCil.Oddeleni.size(), 4u);
  EXPECT_EQ(FCil.Oddeleni[0].Odd, 1);
  EXPECT_EQ(FCil.Oddeleni[1].Odd, 3);
  EXPECT_EQ(FCil.Oddeleni[1].Bezlesi, 1);
  EXPECT_EQ(FCil.Oddeleni[2].Odd, 5);
  EXPECT_EQ(FCil.Oddeleni[2].Dreviny, 1);
  EXPECT_EQ(FCil.Oddeleni[2].Bezlesi, 1);
  EXPECT_EQ(FCil.Oddeleni[2].Jine, 1);
  EXPECT_EQ(FCil.Oddeleni[3].Odd, 7);
  EXPECT_EQ(FCil.Oddeleni[3].Jine, 1);
}

TEST_F(ImportStandardu, DecliningTheEmptyingStillWritesTheCompartments) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 5, .Edition = 1998});
  FCil.PonechatData = true;
  FUi.ExpectMessage("hotovo");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string());
  EXPECT_TRUE(v.Uspech);
  EXPECT_TRUE(Obsahuje("SmazVse?"));
  EXPECT_FALSE(FCil.Oddeleni.empty());
  EXPECT_EQ(FCil.Udalosti.back(), "Commit");
}

TEST_F(ImportStandardu, MissingFolderAndCancelledDialogFailWithTheFolderInTheMessage) {
  FUi.ExpectMessage("Adresář ISHÚL \"" + (FFolder / "neni").string() + "\" neexistuje.");
  TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, (FFolder / "neni").string());
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, "Adresář ISHÚL \"" + (FFolder / "neni").string() + "\" neexistuje.");
  // A cancelled dialog names no folder: the user is told so, never the internal token.
  FUi.ExpectFolder("", std::nullopt);
  FUi.ExpectMessage("Nebyl vybrán žádný adresář.");
  v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil);
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, "Nebyl vybrán žádný adresář.");
  EXPECT_EQ(FUi.Messages().back().find(forestunit::exchange::kNicSeNevybralo), std::string::npos);
  EXPECT_TRUE(FCil.Udalosti.empty());   // nothing asked of the destination
}

TEST_F(ImportStandardu, FolderWithoutDataRowsWritesNothingAndSaysWhyWithoutTheEndBox) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 3, .Edition = 2000});
  for (const char* f : {"PP.FST", "BZL.FST", "JP.FST"})
    test::WriteBytes(slozka / f, test::ExchangeDataFile({"ODD", "DIL", "POR"}, {}));
  FUi.ExpectMessage("neobsahuje žádná data");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  EXPECT_EQ(FUi.Messages().size(), 1u);
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.UlozenaOddeleni, 0);
  EXPECT_FALSE(v.Duvod.empty());
  EXPECT_FALSE(Obsahuje("UlozHlavicku 123456"));
  EXPECT_EQ(FCil.Udalosti.back(), "Rollback");
  EXPECT_FALSE(Obsahuje("Commit"));
}

// Every way an import stops half-way rolls the destination back.
struct TPreruseni {
  const char* Nazev;
  void (*Priprav)(const std::filesystem::path& slozka, TZaznamovyZdroj& cil);
  const char* Zprava;   // a part of the reason, and of the message shown
  bool Box = true;      // shown in a box; a stop the user chose is told by the end text alone
};

const TPreruseni kPreruseni[] = {
    {"SpatneCisloUprostred",
     [](const std::filesystem::path& s, TZaznamovyZdroj&) {
       test::WriteBytes(s / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "VEK"},
                                                             {{"1", "a", "1", "1", "1", "SM", "40"},
                                                              {"2", "a", "1", "1", "1", "SM", "4x0"},
                                                              {"3", "a", "1", "1", "1", "SM", "40"}}));
     },
     "VEK"},
    {"SouborMimoPoradi",
     [](const std::filesystem::path& s, TZaznamovyZdroj&) {
       test::WriteBytes(s / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"},
                                                              {{"1", "a", "1", "1"}, {"4", "a", "1", "1"},
                                                               {"2", "a", "1", "1"}}));
     },
     "\"BZL.FST\" není seřazen podle oddělení: řádek 3"},
    {"Zastaveni", [](const std::filesystem::path&, TZaznamovyZdroj& cil) { cil.ZastavitPoOddeleni = 1; },
     "zastaven", false},
    // A compartment number that is not a number, in any of the three streams.
    {"CisloOddeleniNeniCisloVBZL",
     [](const std::filesystem::path& s, TZaznamovyZdroj&) {
       test::WriteBytes(s / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"},
                                                              {{"1", "a", "1", "1"}, {"2x", "a", "1", "1"}}));
     },
     "\"BZL.FST\", řádek 2, sloupec \"ODD\": hodnota \"2x\""},
    {"CisloOddeleniNeniCisloVPP",
     [](const std::filesystem::path& s, TZaznamovyZdroj&) {
       test::WriteBytes(s / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                             {{"1", "A", "1", "1", "1", "SM"},
                                                              {"1", "A", "1", "1", "1", "BK"},
                                                              {"O3", "A", "1", "1", "1", "SM"}}));
     },
     "\"PP.FST\", řádek 3, sloupec \"ODD\""},
};

class ImportStandarduPreruseni : public ImportStandardu, public ::testing::WithParamInterface<TPreruseni> {};

TEST_P(ImportStandarduPreruseni, RollsTheDestinationBackAndFails) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 20, .Edition = 1998, .StandsPerCompartment = 4});
  GetParam().Priprav(slozka, FCil);
  if (GetParam().Box) FUi.ExpectMessage(GetParam().Zprava);
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string());
  if (!GetParam().Box)
    for (const std::string& m : FUi.Messages()) EXPECT_EQ(m.find(GetParam().Zprava), std::string::npos) << m;
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.UlozenaOddeleni, 0);
  EXPECT_NE(v.Duvod.find(GetParam().Zprava), std::string::npos) << v.Duvod;
  EXPECT_EQ(FCil.Udalosti.back(), "Rollback");
  EXPECT_FALSE(Obsahuje("Commit"));
}

INSTANTIATE_TEST_SUITE_P(Zpusoby, ImportStandarduPreruseni, ::testing::ValuesIn(kPreruseni),
                         [](const auto& info) { return std::string(info.param.Nazev); });

TEST_F(ImportStandardu, ASecondImportReplacesTheCodeListsInsteadOfAddingToThem) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 3, .Edition = 2000});
  FUi.ExpectMessage("hotovo").ExpectMessage("hotovo");
  PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  const std::string prvni = FCil.OlhPriZapisu;
  const int olh = FCelek.CiselRovez()->GetOLHMN()->GetCount();
  const int hs = FCelek.CiselRovez()->GetcisHsMN()->GetCount();
  ASSERT_GT(olh, 0);
  PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  EXPECT_EQ(FCelek.CiselRovez()->GetOLHMN()->GetCount(), olh);
  EXPECT_EQ(FCelek.CiselRovez()->GetcisHsMN()->GetCount(), hs);
  EXPECT_EQ(FCil.OlhPriZapisu, prvni);
}

// A compartment number written with a blank inside is one number for the merge and for the rows: every
// row of it reaches the compartment, which is saved once; each row's value is named with the number
// taken, its digits joined.
TEST_F(ImportStandardu, CompartmentNumberWithABlankInsideKeepsAllItsRows) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 1, .Edition = 1998});
  test::WriteBytes(slozka / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                             {{"1 2", "A", "1", "1", "1", "SM"},
                                                              {"1 2", "A", "1", "1", "1", "BK"}}));
  test::WriteBytes(slozka / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"}, {{"1 2", "A", "1", "1"}}));
  test::WriteBytes(slozka / "JP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "JP"}, {}));
  constexpr const char* kSpojene = "sloupec ODD, hodnota \"1 2\" má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je 12.";
  for (const char* misto : {"Soubor \"PP.FST\", řádek 1", "Soubor \"PP.FST\", řádek 2", "Soubor \"BZL.FST\", řádek 1"})
    FUi.ExpectRowMessage(std::string(kSpojene) + "\n\n" + misto, false);
  FUi.ExpectMessage("hotovo");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string());
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_EQ(FCil.Oddeleni.size(), 1u);
  EXPECT_EQ(FCil.Oddeleni[0].Odd, 12);
  EXPECT_EQ(FCil.Oddeleni[0].Dreviny, 2);
  EXPECT_EQ(FCil.Oddeleni[0].Bezlesi, 1);
  EXPECT_TRUE(FUi.AllAnswered());
}

}  // namespace
}  // namespace dozizi::app

namespace dozizi::app {
namespace {

// What a folder lacks or breaks off is imported as far as it goes, and the user is told in the log
// window (the file, the row, what was left out) and, for rows, in the end text.
struct TMezera {
  const char* Nazev;
  void (*Priprav)(const std::filesystem::path& slozka);
  std::vector<std::string> Zaznam;   // parts of one log line
  int VynechaneRadky;
};

// Takes a file's entry out of the folder's catalogue, as a folder that never had the file lists it.
void VynechZKatalogu(const std::filesystem::path& slozka, const std::string& jmeno) {
  const std::string katalog = test::ReadBytes(slozka / "KATALOG.FST");
  const std::size_t od = katalog.find("\r\n" + jmeno + ",");
  ASSERT_NE(od, std::string::npos) << katalog;
  const std::size_t konec = katalog.find("\r\n", od + 2);
  std::string bez = katalog.substr(0, od) + katalog.substr(konec);
  test::WriteBytes(slozka / "KATALOG.FST", bez);
}

const TMezera kMezery[] = {
    {"ChybiPP",
     [](const std::filesystem::path& s) {
       std::filesystem::remove(s / "PP.FST");
       VynechZKatalogu(s, "PP.FST");
     },
     {"PP.FST", "není"}, 0},
    {"PrazdnePP",
     [](const std::filesystem::path& s) {
       test::WriteBytes(s / "PP.FST", "");
       VynechZKatalogu(s, "PP.FST");
     },
     {"PP.FST", "prázdný"}, 0},
    // A species code the species list does not know is imported as it is, and told.
    {"NeznamaDrevina",
     [](const std::filesystem::path& s) {
       test::WriteBytes(s / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                             {{"1", "a", "1", "1", "1", "SM"},
                                                              {"1", "a", "1", "1", "1", "QQ"},
                                                              {"2", "a", "1", "1", "1", "QQ"}}));
     },
     {"PP.FST", "řádek 2", "\"QQ\""}, 0},
};

class ImportStandarduMezery : public ImportStandardu, public ::testing::WithParamInterface<TMezera> {};

TEST_P(ImportStandarduMezery, AreToldInTheLogAndCountedInTheEndText) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 8, .Edition = 1998, .StandsPerCompartment = 2});
  GetParam().Priprav(slozka);
  FUi.ExpectMessage("hotovo");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string());
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.VynechaneRadky, GetParam().VynechaneRadky);
  bool nalezen = false;
  for (const std::string& radek : FUi.Logs()) {
    bool vse = true;
    for (const std::string& cast : GetParam().Zaznam) vse = vse && radek.find(cast) != std::string::npos;
    nalezen = nalezen || vse;
  }
  EXPECT_TRUE(nalezen) << "log: " << ::testing::PrintToString(FUi.Logs());
  ASSERT_FALSE(FUi.Messages().empty());
  const std::string& konec = FUi.Messages().back();
  if (GetParam().VynechaneRadky > 0) {
    EXPECT_NE(konec.find("Vynechané řádky: " + std::to_string(GetParam().VynechaneRadky)), std::string::npos) << konec;
  }
  // The rows before the break are imported.
  const std::string nazev = GetParam().Nazev;
  if (nazev == "NeznamaDrevina") {
    int dreviny = 0;
    for (const auto& o : FCil.Oddeleni) dreviny += o.Dreviny;
    EXPECT_EQ(dreviny, 3);
    EXPECT_EQ(std::count_if(FUi.Logs().begin(), FUi.Logs().end(),
                            [](const std::string& l) { return l.find("QQ") != std::string::npos; }),
              1);   // once per code
  }
}

INSTANTIATE_TEST_SUITE_P(Pripady, ImportStandarduMezery, ::testing::ValuesIn(kMezery),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// A damaged data file (it ends inside its header or a row, holds fewer rows than its header gives, or
// the catalogue gives it content the folder lacks) is refused, naming the file and what is wrong, and
// nothing is written: the compartments read before it are rolled back with the rest.
struct TPoskozeny {
  const char* Nazev;
  int Edice;
  void (*Priprav)(const std::filesystem::path& slozka);
  const char* Soubor;             // the file named
  std::vector<std::string> Co;    // parts of the reason
  const char* Jak = "je poškozený";   // what the reason says of the file ("není": a file of another kind)
};

// The file `soubor` of the folder given the bytes of the file `jiny` (another file of the folder, or of
// another kind).
void Nahrad(const std::filesystem::path& slozka, const char* soubor, const std::string& bajty) {
  test::WriteBytes(slozka / soubor, bajty);
}
std::string Utni(const std::filesystem::path& soubor, double kde) {
  const std::string b = test::ReadBytes(soubor);
  return b.substr(0, static_cast<std::size_t>(static_cast<double>(b.size()) * kde));
}

// The generated file cut `zbyva` bytes before the line end of its row `radek` (from 1), or just after
// that line end when `zbyva` is 0.
void UriznoVRadku(const std::filesystem::path& soubor, int radek, std::size_t zbyva) {
  const std::string b = test::ReadBytes(soubor);
  std::size_t pos = 0;
  const int sloupcu = std::stoi(b.substr(b.find("\r\n", b.find("\r\n") + 2) + 2));
  for (int i = 0; i < 4 + sloupcu + radek; ++i) pos = b.find("\r\n", pos) + 2;
  test::WriteBytes(soubor, b.substr(0, zbyva == 0 ? pos : pos - 2 - zbyva));
}

const TPoskozeny kPoskozene[] = {
    {"PPKonciUprostredRadku", 2000, [](const std::filesystem::path& s) { UriznoVRadku(s / "PP.FST", 29, 40); },
     "PP.FST", {"končí uprostřed řádku 29"}},
    {"PPBezKonceRadku", 1998,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "PP.FST");
       test::WriteBytes(s / "PP.FST", b.substr(0, b.size() - 2));
     },
     "PP.FST", {"končí uprostřed řádku"}},
    {"PPMaMeneRadkuNezHlavicka", 2000, [](const std::filesystem::path& s) { UriznoVRadku(s / "PP.FST", 28, 0); },
     "PP.FST", {"má jen 28 řádků z"}},
    {"PPKonciVHlavicce", 2000,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "PP.FST");
       test::WriteBytes(s / "PP.FST", b.substr(0, b.find("\r\nDR_ZKR") + 4));
     },
     "PP.FST", {"končí uprostřed hlavičky"}},
    {"PPPrazdnyKatalogDavaObsah", 2000, [](const std::filesystem::path& s) { test::WriteBytes(s / "PP.FST", ""); },
     "PP.FST", {"je prázdný", "KATALOG.FST"}},
    {"PPChybiKatalogHoDava", 1998, [](const std::filesystem::path& s) { std::filesystem::remove(s / "PP.FST"); },
     "PP.FST", {"ve složce není", "KATALOG.FST"}},
    {"BZLKonciUprostredRadku", 2000,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "BZL.FST");
       test::WriteBytes(s / "BZL.FST", b.substr(0, b.size() - 9));
     },
     "BZL.FST", {"končí uprostřed řádku"}},
    {"JPMaMeneRadku", 1998,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "JP.FST");
       test::WriteBytes(s / "JP.FST", b.substr(0, b.rfind("\r\n", b.size() - 3) + 2));
     },
     "JP.FST", {"má jen"}},
    {"LHCKonciUprostredRadku", 2000,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "LHC.FST");
       test::WriteBytes(s / "LHC.FST", b.substr(0, b.size() - 5));
     },
     "LHC.FST", {"končí uprostřed řádku 1"}},
    // Side files the import reads: the owners and the code lists, cut inside a row, at a row's end, in
    // the name line by which a list is found, or empty.
    {"MajKonciUprostredRadku", 2000, [](const std::filesystem::path& s) { Nahrad(s, "MAJ.FST", Utni(s / "MAJ.FST", 0.6)); },
     "MAJ.FST", {"končí uprostřed řádku"}},
    {"MajMaMeneRadku", 1998, [](const std::filesystem::path& s) { UriznoVRadku(s / "MAJ.FST", 1, 0); },
     "MAJ.FST", {"má jen 1 řádků z"}},
    {"Cis051KonciUprostredRadku", 2000,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "cis_051.FST");
       Nahrad(s, "cis_051.FST", b.substr(0, b.rfind("\r\n", b.size() - 3) + 5));
     },
     "cis_051.FST", {"končí uprostřed řádku 5"}},
    {"Cis051MaMeneRadku", 1998,
     [](const std::filesystem::path& s) {
       const std::string b = test::ReadBytes(s / "cis_051.FST");
       Nahrad(s, "cis_051.FST", b.substr(0, b.rfind("\r\n", b.size() - 3) + 2));
     },
     "cis_051.FST", {"má jen 4 řádků z 5"}},
    {"Cis052Prazdny", 2000, [](const std::filesystem::path& s) { Nahrad(s, "cis_052.FST", ""); }, "cis_052.FST",
     {"je prázdný"}},
    {"Cis056UtnutyVeJmenu", 2000, [](const std::filesystem::path& s) { Nahrad(s, "cis_056.FST", "OL"); },
     "cis_056.FST", {"končí uprostřed prvního řádku"}},
    // Files of another kind in a file's place.
    {"PPJeSouborVetLHP", 2000,
     [](const std::filesystem::path& s) {
       Nahrad(s, "PP.FST", test::Lhp160Line({{7, " 12"}, {8, "a"}}) + "\r\n" + test::Lhp160Line({{7, " 12"}, {8, "b"}}) +
                               "\r\n" + test::Lhp160Line({{7, " 13"}, {8, "a"}}) + "\r\n");
     },
     "PP.FST", {"datový soubor standardu"}, "není"},
    {"PPJeBZL", 2000, [](const std::filesystem::path& s) { Nahrad(s, "PP.FST", test::ReadBytes(s / "BZL.FST")); },
     "PP.FST", {"soubor PP.FST: nemá sloupec PSK"}, "není"},
    {"BZLJePP", 1998, [](const std::filesystem::path& s) { Nahrad(s, "BZL.FST", test::ReadBytes(s / "PP.FST")); },
     "BZL.FST", {"soubor BZL.FST: nemá sloupec BZL"}, "není"},
    {"JPJeBZL", 2000, [](const std::filesystem::path& s) { Nahrad(s, "JP.FST", test::ReadBytes(s / "BZL.FST")); },
     "JP.FST", {"soubor JP.FST: nemá sloupec JP"}, "není"},
    {"LHCJePP", 2000, [](const std::filesystem::path& s) { Nahrad(s, "LHC.FST", test::ReadBytes(s / "PP.FST")); },
     "LHC.FST", {"soubor LHC.FST: má sloupec ODD"}, "není"},
    {"MajJePP", 2000, [](const std::filesystem::path& s) { Nahrad(s, "MAJ.FST", test::ReadBytes(s / "PP.FST")); },
     "MAJ.FST", {"soubor MAJ.FST: má sloupec ODD"}, "není"},
    {"Cis052JeJinyCiselnik", 2000,
     [](const std::filesystem::path& s) { Nahrad(s, "cis_052.FST", test::ReadBytes(s / "cis_051.FST")); },
     "cis_052.FST", {"číselník \"ORG_UR1\": je to číselník \"HS\""}, "není"},
    {"Cis051JePP", 2000, [](const std::filesystem::path& s) { Nahrad(s, "cis_051.FST", test::ReadBytes(s / "PP.FST")); },
     "cis_051.FST", {"číselník standardu"}, "není"},
};

class ImportStandarduPoskozeny : public ImportStandardu, public ::testing::WithParamInterface<TPoskozeny> {};

TEST_P(ImportStandarduPoskozeny, IsRefusedNamingTheFileAndNothingIsWritten) {
  const TPoskozeny& p = GetParam();
  const auto slozka = FFolder / "ishul";
  const test::TExchangeFolderSummary obsah =
      test::WriteExchangeFolder(slozka, {.Stands = 60, .Edition = p.Edice, .StandsPerCompartment = 3});
  ASSERT_GE(obsah.PpRows, 60);
  p.Priprav(slozka);
  const std::string soubor = (slozka / p.Soubor).string();
  FUi.ExpectMessage("Soubor \"" + soubor + "\" " + p.Jak);
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(
      p.Edice == 2000 ? TEdiceImportu::Standard2000 : TEdiceImportu::Standard98, FCelek, FCil, slozka.string());
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.UlozenaOddeleni, 0);
  EXPECT_NE(v.Duvod.find("Soubor \"" + soubor + "\" " + p.Jak), std::string::npos) << v.Duvod;
  for (const std::string& co : p.Co) EXPECT_NE(v.Duvod.find(co), std::string::npos) << v.Duvod;
  EXPECT_EQ(FCil.Udalosti, std::vector<std::string>{"Rollback"}) << "nothing asked of the destination";
  // No end box: the refusal is the last word; the files the import would not have read are not named.
  for (const std::string& m : FUi.Messages()) EXPECT_EQ(m.find("hotovo"), std::string::npos) << m;
  for (const std::string& l : FUi.Logs()) EXPECT_EQ(l.find("nečte"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Pripady, ImportStandarduPoskozeny, ::testing::ValuesIn(kPoskozene),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// The folder's files the import does not read, OST.FST ("other" land) and the parcel parts CPP.FST,
// CPB.FST and CPJ.FST (several parts a stand group), are each named in the log window with the file,
// its rows and that it was not read, and the end text counts their rows. A folder without them says
// nothing of them.
TEST_F(ImportStandardu, FilesTheImportDoesNotReadAreToldInTheLogAndCountedInTheEndText) {
  for (const int edice : {1997, 1998, 2000}) {
    SCOPED_TRACE(edice);
    const auto slozka = FFolder / ("ishul" + std::to_string(edice));
    const test::TExchangeFolderSummary obsah = test::WriteExchangeFolder(
        slozka, {.Stands = 30, .Edition = edice, .StandsPerCompartment = 3, .ParcelPartsPerGroup = 3});
    ASSERT_EQ(obsah.OstRows > 0, edice != 1997);
    ASSERT_EQ(obsah.CppRows > 0 && obsah.CpbRows > 0 && obsah.CpjRows > 0, edice == 2000);
    if (edice == 2000) ASSERT_GT(obsah.CppRows, 2 * obsah.Groups);
    const std::pair<const char*, int> soubory[] = {
        {"OST.FST", obsah.OstRows}, {"CPP.FST", obsah.CppRows}, {"CPB.FST", obsah.CpbRows}, {"CPJ.FST", obsah.CpjRows}};
    const std::size_t zaznamu = FUi.Logs().size();
    const std::size_t zprav = FUi.Messages().size();
    FUi.ExpectMessage("hotovo");
    const TEdiceImportu e = edice == 1997   ? TEdiceImportu::Standard97
                            : edice == 1998 ? TEdiceImportu::Standard98
                                            : TEdiceImportu::Standard2000;
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(e, FCelek, FCil, slozka.string());
    ASSERT_TRUE(v.Uspech) << v.Duvod;
    ASSERT_GT(FUi.Messages().size(), zprav);
    const std::string& konec = FUi.Messages().back();
    std::vector<std::string> nectene;
    for (const auto& [jmeno, radku] : soubory) {
      SCOPED_TRACE(jmeno);
      std::vector<std::string> zaznamy;
      for (std::size_t i = zaznamu; i < FUi.Logs().size(); ++i)
        if (FUi.Logs()[i].find(jmeno) != std::string::npos) zaznamy.push_back(FUi.Logs()[i]);
      if (radku == 0) {
        EXPECT_TRUE(zaznamy.empty()) << ::testing::PrintToString(zaznamy);
        EXPECT_EQ(konec.find(jmeno), std::string::npos) << konec;
        continue;
      }
      nectene.push_back(jmeno);
      ASSERT_EQ(zaznamy.size(), 1u) << ::testing::PrintToString(FUi.Logs());
      EXPECT_NE(zaznamy[0].find("\"" + (slozka / jmeno).string() + "\""), std::string::npos) << zaznamy[0];
      EXPECT_NE(zaznamy[0].find("řádků: " + std::to_string(radku) + ")"), std::string::npos) << zaznamy[0];
      EXPECT_NE(zaznamy[0].find("nečte"), std::string::npos) << zaznamy[0];
      EXPECT_NE(konec.find(std::string("Nenačtené řádky ") + jmeno + ": " + std::to_string(radku) + " "),
                std::string::npos)
          << konec;
    }
    std::vector<std::string> vysledek;
    for (const forestunit::exchange::TNectenySoubor& n : v.NecteneSoubory) {
      vysledek.push_back(n.Jmeno);
      for (const auto& [jmeno, radku] : soubory)
        if (n.Jmeno == jmeno) EXPECT_EQ(n.Radku, radku) << jmeno;
    }
    EXPECT_EQ(vysledek, nectene);
  }
}

TEST_F(ImportStandardu, OnlyTheCodeListsTheFolderGivesAreWritten) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 4, .Edition = 1998});
  // The catalogue goes with them: a folder whose catalogue lists a file it lacks is refused.
  for (const char* f : {"cis_055.FST", "MAJ.FST", "cis_051.FST", "KATALOG.FST"}) std::filesystem::remove(slozka / f);
  FUi.ExpectMessage("hotovo");
  ASSERT_TRUE(PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, FCelek, FCil, slozka.string()).Uspech);
  EXPECT_FALSE(FCil.Zapsane.HospodarskeSoubory);
  EXPECT_TRUE(FCil.Zapsane.OrgUrovne);
  EXPECT_TRUE(FCil.Zapsane.LesniHospodari);
  EXPECT_FALSE(FCil.Zapsane.Katastry);
  EXPECT_FALSE(FCil.Zapsane.Majetky);
}

// Stop between rows: the user's Stop while the first row of compartment 1 is read ends the import
// before the second row, so not even that compartment is saved, and everything is rolled back.
TEST_F(ImportStandardu, StopIsCheckedBetweenRows) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 4, .Edition = 2000, .StandsPerCompartment = 4});
  test::WriteBytes(slozka / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                             {{"1", "A", "1", "1", "1", "SM"},
                                                              {"1", "A", "1", "1", "1", "BK"},
                                                              {"1", "A", "2", "1", "1", "SM"},
                                                              {"2", "A", "1", "1", "1", "SM"}}));
  for (const char* prazdny : {"BZL.FST", "JP.FST"})
    test::WriteBytes(slozka / prazdny, test::ExchangeDataFile({"ODD", "DIL", "POR"}, {}));
  FUi.StopAtStatus("Z IS HÚL načítám PP \"1,A,1,1,1,SM\"");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, "Import byl zastaven.");
  // The stop was the user's: the reason goes to the end text, no box has to be dismissed.
  for (const std::string& m : FUi.Messages()) EXPECT_EQ(m.find("zastaven"), std::string::npos) << m;
  EXPECT_TRUE(FCil.Oddeleni.empty());
  EXPECT_EQ(FCil.Udalosti.back(), "Rollback");
  for (const std::string& s : FUi.Statuses()) EXPECT_EQ(s.find("BK"), std::string::npos) << s;
  EXPECT_EQ(FUi.Logs().back().rfind("Import byl zastaven.", 0), 0u);
}

// A Stop while the destination is committed comes too late: the status line already says that the
// import is being finished, the import runs through, its end text says the data were written, and no
// stop request is left over for the next command.
TEST_F(ImportStandardu, AStopDuringTheCommitIsToldItCameTooLateAndTheDataAreWritten) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 4, .Edition = 2000});
  FCil.ZastavitPriCommitu = true;
  FUi.ExpectMessage(kZastaveniPozde);
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(v.ZastaveniPozde);
  EXPECT_TRUE(FUi.AllAnswered());
  ASSERT_FALSE(FUi.Messages().empty());
  EXPECT_EQ(FUi.Messages().back().rfind("hotovo", 0), 0u) << FUi.Messages().back();
  EXPECT_EQ(FCil.Udalosti.back(), "Commit");
  EXPECT_FALSE(ui::StopRequested());
  ASSERT_FALSE(FUi.Statuses().empty());
  EXPECT_EQ(FUi.Statuses().back(), kImportSeDokoncuje);
  EXPECT_EQ(ui::FinishingText(), "") << "the phase ends with the import";
}

// A Stop after the last compartment is read, before the commit, still ends the import with nothing
// written.
TEST_F(ImportStandardu, AStopBeforeTheCommitWritesNothing) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 4, .Edition = 2000, .StandsPerCompartment = 4});
  FCil.ZastavitPoOddeleni = 1;   // the only compartment
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, "Import byl zastaven.");
  for (const std::string& m : FUi.Messages()) EXPECT_EQ(m.find("zastaven"), std::string::npos) << m;
  EXPECT_EQ(FCil.Udalosti.back(), "Rollback");
  EXPECT_EQ(std::count(FCil.Udalosti.begin(), FCil.Udalosti.end(), "Commit"), 0);
}

// Rows a file holds after those of its header's count (three of PP.FST, two of the management sets'
// list): the import reads the counted rows, as the reading rules give it, and names each row left out
// with its file and row in the log window, counting them in the end text.
TEST_F(ImportStandardu, RowsAfterAHeadersCountAreNamedAndCountedAsLeftOut) {
  const auto slozka = FFolder / "ishul";
  const test::TExchangeFolderSummary obsah = test::WriteExchangeFolder(slozka, {.Stands = 12, .Edition = 2000});
  const auto pridej = [&](const char* soubor, int radku) {
    std::string b = test::ReadBytes(slozka / soubor);
    std::size_t od = b.size() - 2;
    for (int i = 0; i < radku; ++i) od = b.rfind("\r\n", od - 1);
    test::WriteBytes(slozka / soubor, b + b.substr(od + 2));
  };
  pridej("PP.FST", 3);
  pridej("cis_051.FST", 2);
  FUi.ExpectRowMessage("Řádek je za posledním řádkem", true).ExpectMessage("hotovo");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string());
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.VynechaneRadky, 5);
  EXPECT_NE(FUi.Messages().back().find("\nVynechané řádky: 5 ("), std::string::npos) << FUi.Messages().back();
  int dreviny = 0;
  for (const auto& o : FCil.Oddeleni) dreviny += o.Dreviny;
  EXPECT_EQ(dreviny, obsah.PpRows) << "the counted rows, and only those";
  std::vector<std::string> pojmenovane;
  for (const std::string& l : FUi.Logs())
    if (l.find("Řádek je za posledním řádkem, který ohlašuje hlavička souboru") != std::string::npos) pojmenovane.push_back(l);
  const std::string pp = "Soubor \"" + (slozka / "PP.FST").string() + "\", řádek ";
  const std::string hs = "Soubor \"" + (slozka / "cis_051.FST").string() + "\", řádek ";
  EXPECT_EQ(pojmenovane, (std::vector<std::string>{
                             pp + std::to_string(obsah.PpRows + 1) + ": Řádek je za posledním řádkem, který ohlašuje "
                                                                     "hlavička souboru (řádků: " +
                                 std::to_string(obsah.PpRows) + "); import ho nepřevezme.",
                             pp + std::to_string(obsah.PpRows + 2) + ": Řádek je za posledním řádkem, který ohlašuje "
                                                                     "hlavička souboru (řádků: " +
                                 std::to_string(obsah.PpRows) + "); import ho nepřevezme.",
                             pp + std::to_string(obsah.PpRows + 3) + ": Řádek je za posledním řádkem, který ohlašuje "
                                                                     "hlavička souboru (řádků: " +
                                 std::to_string(obsah.PpRows) + "); import ho nepřevezme.",
                             hs + "6: Řádek je za posledním řádkem, který ohlašuje hlavička souboru (řádků: 5); import "
                                  "ho nepřevezme.",
                             hs + "7: Řádek je za posledním řádkem, který ohlašuje hlavička souboru (řádků: 5); import "
                                  "ho nepřevezme."}));
}

// Every opening, read and listing of the folder's files fails in turn (the data layer's switch for a
// failing disk): each import ends refused, naming what could not be read, with nothing written; none
// takes a file for a missing or shorter one.
TEST_F(ImportStandardu, EveryOpeningReadOrListingThatFailsEndsTheImportWithNothingWritten) {
  const auto slozka = FFolder / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 6, .Edition = 2000, .StandsPerCompartment = 3});
  struct TVypnuti {
    ~TVypnuti() { sys::ClearReadFault(); }
  } vypnuti;
  sys::SetReadFault(0);
  FUi.ExpectMessage("hotovo");
  ASSERT_TRUE(PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, FCelek, FCil, slozka.string()).Uspech);
  const std::int64_t operaci = sys::ReadOperationCount();
  ASSERT_GT(operaci, 20);
  for (std::int64_t n = 1; n <= operaci; ++n) {
    SCOPED_TRACE("operace " + std::to_string(n) + " z " + std::to_string(operaci));
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    TZaznamovyZdroj cil;
    sys::SetReadFault(n);
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, celek, cil, slozka.string());
    sys::ClearReadFault();
    ASSERT_TRUE(sys::ReadFaultFired());
    EXPECT_FALSE(v.Uspech);
    EXPECT_NE(v.Duvod.find(" nelze číst: "), std::string::npos) << v.Duvod;
    EXPECT_EQ(std::count(cil.Udalosti.begin(), cil.Udalosti.end(), "Commit"), 0);
    EXPECT_EQ(cil.Udalosti.back(), "Rollback");
  }
}

}  // namespace
}  // namespace dozizi::app
