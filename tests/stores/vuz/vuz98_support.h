// Helpers of the VUZ 98 store tests: a program folder with its suite ini and a data folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/dotazf1.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "framework/stringlistelement.h"
#include "platform/db/paradox.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "platform/sys/paths.h"
#include "support/paradox_pxlib.h"
#include "support/testfolder.h"
#include <gtest/gtest.h>

namespace dozizi::stores::vuz::test {

namespace fs = std::filesystem;

// Tests that build model elements: the framework's and the forest model's classes registered, the
// model's settings and pending messages reset afterwards.
class TTridyModeluTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
  }
  void TearDown() override {
    model::ResetNastaveniModelu(true);
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }
};

// Every forest element below `e`, depth first, each before its children.
template <class F>
void KazdyPodPrvkem(framework::TEntity& e, F&& f) {
  if (e.ElementsOnDemand() || !e.Elements()) return;
  for (framework::TElement* dite : e.Elements()->Items()) {
    auto* prvek = dynamic_cast<model::TObecnyLesniPrvek*>(dite);
    if (!prvek) continue;
    f(*prvek);
    KazdyPodPrvkem(*prvek, f);
  }
}

// Adds what the generated unit lacks: a stand text of three lines (unless `textyPorostu` keeps the
// unit's own), a group note, a damage per species, a planting per storey; each names its element.
inline void DoplnPoznamky(model::TOddeleni& o, bool textyPorostu = false) {
  int poradi = 0;
  KazdyPodPrvkem(o, [&](model::TObecnyLesniPrvek& e) {
    ++poradi;
    if (auto* p = dynamic_cast<model::TPorost*>(&e)) {
      auto& radky = p->GetPOR_TEXT()->Lines;
      if (!textyPorostu) radky = {"Porost " + p->GetCeleOznaceni(), "řádek " + std::to_string(poradi), "prořezávka nutná"};
      if (p->GetKategorie1Mn()->GetCount() == 0) {
        p->GetKategorie1Mn()->SetNovyPrvek(poradi % 2 ? "10" : "32a");
        if (poradi % 3 == 0) p->GetKategorie1Mn()->SetNovyPrvek("21c");
      }
      if (p->GetZvlStMn()->GetCount() == 0) p->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu(poradi % 2 ? "53" : "61");
    } else if (auto* s = dynamic_cast<model::TPorostniSkupina*>(&e)) {
      s->SetPropertyStringByName("PSK_TEXT", "Poznámka skupiny " + s->GetCeleOznaceni() + " č. " + std::to_string(poradi));
    } else if (auto* et = dynamic_cast<model::TEtaz*>(&e)) {
      if (et->GetZalesneniMN()->GetCount() > 0) return;
      auto* z = new model::TZalesneni();
      et->GetZalesneniMN()->AddElement(z);
      z->SetZAL_DR(poradi % 2 ? "SM" : "BK");
      z->SetPropertyStringByName("ZAL_P", std::to_string(poradi % 7) + ".25");
      z->SetPropertyStringByName("ZAL_DR_P", std::to_string(poradi % 90 + 1));
    } else if (auto* d = dynamic_cast<model::TDrevina*>(&e)) {
      if (d->GetPoskozeniMN()->GetCount() > 0) return;
      auto* posk = new model::TPoskozeni();
      d->GetPoskozeniMN()->AddElement(posk);
      posk->SetPOSKOZ_D(1 + poradi % 9);
      posk->SetPropertyStringByName("POSKOZ_R", std::to_string(1 + poradi % 4));
    }
  });
}

// A program folder (the test folder) with xjq.ini naming `data` (PATH=…, MANAGER as given), and the
// module-wide settings reset.
struct TProstredi {
  dozizi::test::TTestFolder Program;
  fs::path Les = Program / "LES";
  fs::path Data = Les / "zdroj";
  fs::path Zud = Les / "ZUD";
  db::TSession Session;

  explicit TProstredi(const char* manager = "NE") {
    NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    fs::create_directories(Data);
    sys::TIniFile ini(Program / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + Data.string());
    if (manager) ini.WriteString("DATABASE", "MANAGER", manager);
    ini.Save();
  }
  void ZudIni(const std::string& obsah) {
    fs::create_directories(Zud);
    std::ofstream(Zud / "zud.ini") << "[ObecneParametry]\n" << obsah;
  }
  void Sada(TRozlozeni r = TRozlozeni::Vuz2011) { ZalozPrazdnouSadu98(Session, Data, Zud, r); }
};

// Rewrites every table of the folder in code page 852, as the stores of the DOS programs are.
inline void DoKodoveStranky852(const fs::path& slozka) {
  for (const auto& e : fs::directory_iterator(slozka)) {
    if (!sys::SameTextAscii(e.path().extension().string(), ".DB")) continue;
    db::TParadoxTable t = db::ReadParadoxTable(e.path());
    t.Header.CodePage = 852;
    t.Header.SortOrderId = "czech";
    db::WriteParadoxTable(e.path(), t);
  }
}

// Size and modification time of every file of a folder. A lock file counts by name only: every program
// that works in the folder notes itself in it meanwhile.
inline std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Otisk(const fs::path& adresar) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> o;
  for (const auto& p : fs::directory_iterator(adresar)) {
    if (!p.is_regular_file()) continue;
    if (p.path().extension() == ".lck") o[p.path().filename().string()] = {};
    else o[p.path().filename().string()] = {p.file_size(), p.last_write_time()};
  }
  return o;
}

// Folders in a folder (the lock files beside a store's folder do not count).
inline long Slozky(const fs::path& adresar) {
  long n = 0;
  for (const auto& p : fs::directory_iterator(adresar)) n += p.is_directory();
  return n;
}

inline std::string CtiSoubor(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Rows of a table file as texts, for comparisons.
inline std::vector<std::vector<std::string>> Radky(db::TSession& s, const fs::path& soubor) {
  db::TTable t(s);
  t.SetDatabaseName(soubor.parent_path().string());
  t.SetTableName(soubor.filename().string());
  t.Open();
  std::vector<std::vector<std::string>> r;
  for (t.First(); !t.Eof(); t.Next()) {
    r.emplace_back();
    for (int i = 0; i < t.FieldCount(); ++i) r.back().push_back(t.Fields(i).AsString());
  }
  t.Close();
  return r;
}

inline std::vector<db::TFieldDef> Pole(db::TSession& s, const fs::path& soubor) {
  db::TTable t(s);
  t.SetDatabaseName(soubor.parent_path().string());
  t.SetTableName(soubor.filename().string());
  t.Open();
  auto p = t.FieldDefList();
  t.Close();
  return p;
}

// The table file read by pxlib, an independent Paradox reader, holds the same fields and values as
// our reader gives.
inline void SrovnejSPxlib(db::TSession& s, const fs::path& soubor) {
  const fs::path f = sys::FindNoCase(soubor);
  SCOPED_TRACE(f.filename().string());
  const auto px = dozizi::test::paradox::ReadWithPxlib(f, sys::TCodePage::Cp1250, true);
  const auto pole = Pole(s, f);
  ASSERT_EQ(px.Fields.size(), pole.size());
  for (std::size_t i = 0; i < pole.size(); ++i) EXPECT_TRUE(sys::SameTextAscii(px.Fields[i].Name, pole[i].Name));
  db::TTable t(s);
  t.SetDatabaseName(f.parent_path().string());
  t.SetTableName(f.filename().string());
  t.Open();
  ASSERT_EQ(px.Records.size(), static_cast<std::size_t>(t.RecordCount()));
  std::size_t r = 0;
  for (t.First(); !t.Eof(); t.Next(), ++r)
    for (int i = 0; i < t.FieldCount(); ++i) EXPECT_EQ(px.Records[r][i], t.Fields(i).Value()) << pole[i].Name;
  t.Close();
}

}  // namespace dozizi::stores::vuz::test
