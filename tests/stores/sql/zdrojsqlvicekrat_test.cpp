// zdrojsqlvicekrat_test.cpp — the IDC and DUZ readers on databases whose tables have no primary key
// (rows written as literals, as another program keeps them): a row of any level stored twice gives one
// element, read once with everything under it, and is reported; a compartment number stored as a text
// ('053', or '259' beside '53') is read by its value with everything under it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stores/sql/sqlstores_support.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"

namespace dozizi::stores::sql::test {
namespace {

using dozizi::test::TKliceTabulek;
using dozizi::test::TTypySloupcu;

// A compartment as text: each stand with its text lines, categories, land and groups, each group with
// its storeys, each storey with its species (and their damages) and afforestation.
std::string PopisOddeleni(model::TOddeleni& o) {
  const auto v = [](model::TLesniPrvek& e, const char* s) { return common::Trimmed(e.GetPropertyStringByName(s)); };
  std::string out = std::to_string(o.GetODD()) + ":";
  for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i) {
    model::TDilec* d = o.GetIDilec(i);
    for (int j = 0; j < d->GetPorostMN()->GetCount(); ++j) {
      model::TPorost* p = d->GetIPorost(j);
      out += " por " + d->GetDIL() + p->GetPOR() + " [";
      for (const std::string& l : p->GetPOR_TEXT()->Lines) out += l + ";";
      out += "] ktg";
      for (int k = 0; k < p->GetKategorie1Mn()->GetCount(); ++k)
        out += " " + dynamic_cast<model::TKategorie1*>(p->GetKategorie1Mn()->Get(k))->GetKATEGORIE();
      out += " bzl " + std::to_string(p->GetBezlesiMN()->GetCount()) + " jp " +
             std::to_string(p->GetJinyPozemekMN()->GetCount());
      for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k) {
        model::TPorostniSkupina* s = p->GetIPorostniSkupina(k);
        out += " | skup " + common::Trimmed(s->GetPSK());
        for (int m = 0; m < s->GetEtazMN()->GetCount(); ++m) {
          model::TEtaz* e = s->GetIEtaz(m);
          out += " / et " + common::Trimmed(e->GetETAZ()) + " vek " + v(*e, "VEK");
          for (int n = 0; n < e->GetDrevinaMN()->GetCount(); ++n) {
            model::TDrevina* dr = e->GetIDrevina(n);
            out += " dr " + common::Trimmed(dr->GetDR_ZKR()) + " " + v(*dr, "ZAST") + "%";
            for (int q = 0; q < dr->GetPoskozeniMN()->GetCount(); ++q)
              out += " posk " + v(*dr->GetIPoskozeni(q), "POSKOZ_D");
          }
          for (int n = 0; n < e->GetZalesneniMN()->GetCount(); ++n)
            out += " zal " + v(*dynamic_cast<model::TLesniPrvek*>(e->GetZalesneniMN()->Get(n)), "ZAL_DR");
        }
      }
    }
  }
  return out;
}

// Every compartment the walk gives, as text.
std::vector<std::string> PopisPruchodu(TZdrojDat& z) {
  std::vector<std::string> out;
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    out.push_back(PopisOddeleni(*lhc.GetOddeleni()));
    lhc.GetOddeleniMN()->FreeAll();
  }
  return out;
}

class VicekratSql : public TSqlZdrojTest {
 protected:
  void SetUp() override {
    TSqlZdrojTest::SetUp();
    ui::ResetRowMessages();
    // The tables made anew without their keys.
    const db::TSqlResult t = db.Query("select name from sqlite_master where type = 'table'");
    for (std::size_t i = 0; i < t.Rows.size(); ++i) db.Execute("drop table " + t.AsString(i, "name"));
    dozizi::test::VytvorSchemaIDC(db, TTypySloupcu::Deklarovane, TKliceTabulek::Zadne);
    dozizi::test::VytvorSchemaDUZ(db, TTypySloupcu::Deklarovane, TKliceTabulek::Zadne);
  }

  // Every table whose compartment column ODD is declared integer made again with ODD declared text.
  void OddJakoText() {
    const db::TSqlResult t = db.Query("select name, sql from sqlite_master where type = 'table'");
    for (std::size_t i = 0; i < t.Rows.size(); ++i) {
      std::string sql = t.AsString(i, "sql");
      const std::size_t at = sql.find(" ODD integer");
      if (at == std::string::npos) continue;
      sql.replace(at, 12, " ODD text");
      db.Execute("drop table " + t.AsString(i, "name"));
      db.Execute(sql);
    }
  }

  // An IDC compartment: stand a1 (a category, a non-forest and an other land) with group 1 of storeys 1
  // (SM with a damage, BK; afforestation BK) and 2. `odd` is the literal of its number.
  void OddeleniIDC(const std::string& odd, int oddId = 1) {
    const std::string k = "4711,1," + odd + "," + std::to_string(oddId) + ",'a','1'";
    for (const std::string& sql : std::vector<std::string>{
             "insert into POROST (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,MAJ_KOD,OLH,POR_TEXT) values (" + k +
                 ",101,'17','text')",
             "insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) values (" + k + ",0,'10a')",
             "insert into BEZLESI (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,BZL,BZL_ID,BZL_P) values (" + k + ",2,0,0.3)",
             "insert into JINE_POZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,JP,JP_ID,MAJ_KOD) values (" + k + ",1,0,101)",
             "insert into POROST_SKUP (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,PSK_P) values (" + k + ",'1',2.5)",
             "insert into ETAZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,VEK) values (" + k + ",'1','1',40)",
             "insert into ETAZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,VEK) values (" + k + ",'1','2',90)",
             "insert into DREVINA (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,DR_ZKR,DR_ID,ZAST) values (" + k +
                 ",'1','1','SM',0,60)",
             "insert into DREVINA (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,DR_ZKR,DR_ID,ZAST) values (" + k +
                 ",'1','1','BK',1,40)",
             "insert into SKODY (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,DR_ZKR,DR_ID,POSKOZ_D,POSKOZ_R) values (" +
                 k + ",'1','1','SM',0,3,20)",
             "insert into DREV_ZALES (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,ZAL_ID,ZAL_DR,ZAL_DR_P) values (" +
                 k + ",'1','1',0,'BK',100)"})
      db.Execute(sql);
    dozizi::test::DoplnNulyCisel(db);
  }

  // The same compartment in DUZ (unit LHC_ID 3); `odd` is the literal of its number.
  void OddeleniDUZ(const std::string& odd) {
    const std::string k = "3," + odd + ",'a','1',101";
    for (const std::string& sql : std::vector<std::string>{
             "insert into T_ODD (LHC_ID,ODD) values (3," + odd + ")",
             "insert into T_DIL (LHC_ID,ODD,DIL) values (3," + odd + ",'a')",
             "insert into T_POR (LHC_ID,ODD,DIL,POR,MAJ_KOD,OLH,POR_TEXT) values (" + k + ",17,'text')",
             "insert into T_KATEG (LHC_ID,ODD,DIL,POR,MAJ_KOD,PORADI,KATEGORIE) values (" + k + ",0,'10a')",
             "insert into T_BZL (LHC_ID,ODD,DIL,POR,MAJ_KOD,BZL,BZL_P) values (" + k + ",2,0.3)",
             "insert into T_JP (LHC_ID,ODD,DIL,POR,MAJ_KOD,JP) values (" + k + ",1)",
             "insert into T_PSK (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,PSK_P) values (" + k + ",'1',2.5)",
             "insert into T_ETAZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,VEK) values (" + k + ",'1','1',40)",
             "insert into T_ETAZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,VEK) values (" + k + ",'1','2',90)",
             "insert into T_DREVIN (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,ZAST) values (" + k +
                 ",'1','1','SM',0,60)",
             "insert into T_DREVIN (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,ZAST) values (" + k +
                 ",'1','1','BK',0,40)",
             "insert into T_POSKOZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,POSKOZ_D,POSKOZ_R) values (" +
                 k + ",'1','1','SM',0,3,20)",
             "insert into T_ZAL_DR (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ZAL_DR,ZAL_DR_P) values (" + k +
                 ",'1','1','BK',100)"})
      db.Execute(sql);
    dozizi::test::DoplnNulyCisel(db);
  }

  // The log lines that contain the text.
  std::vector<std::string> Hlaseni(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& l : script.Logs())
      if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
  }

  dozizi::test::TScriptedUi script;
};

// What compartment 5 reads as once, whichever row is stored twice.
constexpr const char* kOddeleni5 =
    "5: por a1 [text;] ktg 10a bzl 1 jp 1 | skup 1 / et 1 vek 40 dr SM 60% posk 3 dr BK 40% zal BK / et 2 vek 90";

struct TDvakrat {
  const char* Tabulka;
  const char* Radek;   // the condition that picks the row stored twice
};

TEST_F(VicekratSql, AnIdcRowOfAnyLevelStoredTwiceIsReadOnceWithEverythingUnderItAndReported) {
  const std::vector<TDvakrat> pripady = {
      {"POROST", "POR = '1'"},          {"POROST_SKUP", "PSK = '1'"},   {"ETAZ", "ETAZ = '1'"},
      {"DREVINA", "DR_ZKR = 'SM'"},      {"SKODY", "POSKOZ_D = 3"},      {"DREV_ZALES", "ZAL_DR = 'BK'"},
      {"PREKRYV", "KATEGORIE = '10a'"}, {"BEZLESI", "BZL = 2"},          {"JINE_POZ", "JP = 1"},
  };
  for (const TDvakrat& c : pripady) {
    SCOPED_TRACE(c.Tabulka);
    for (const char* t : {"POROST", "PREKRYV", "BEZLESI", "JINE_POZ", "POROST_SKUP", "ETAZ", "DREVINA", "SKODY",
                          "DREV_ZALES"})
      db.Execute(std::string("delete from ") + t);
    OddeleniIDC("5");
    db.Execute(std::string("insert into ") + c.Tabulka + " select * from " + c.Tabulka + " where " + c.Radek);
    ui::ResetRowMessages();
    const std::size_t logu = script.Logs().size();
    TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
    EXPECT_EQ(PopisPruchodu(z), std::vector<std::string>{kOddeleni5});
    // Read by its number (by queries of its own) alike.
    model::TLHC lhc;
    ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
    EXPECT_EQ(PopisOddeleni(*lhc.GetOddeleni()), kOddeleni5);
    // Reported once each time it is read, naming the table and the row.
    EXPECT_EQ(ui::RowMessageCount(), 2);
    const std::vector<std::string> h = Hlaseni("Tabulka " + std::string(c.Tabulka) + ", řádek LHC_KOD 4711");
    ASSERT_EQ(h.size(), 2u) << (script.Logs().size() > logu ? script.Logs().back() : "");
    EXPECT_NE(h[0].find("vícekrát"), std::string::npos) << h[0];
  }
}

TEST_F(VicekratSql, ADuzRowOfAnyLevelStoredTwiceIsReadOnceWithEverythingUnderItAndReported) {
  const std::vector<TDvakrat> pripady = {
      {"T_ODD", "ODD = 5"},           {"T_DIL", "DIL = 'a'"},          {"T_POR", "POR = '1'"},
      {"T_PSK", "PSK = '1'"},         {"T_ETAZ", "ETAZ = '1'"},        {"T_DREVIN", "DR_ZKR = 'SM'"},
      {"T_POSKOZ", "POSKOZ_D = 3"},   {"T_ZAL_DR", "ZAL_DR = 'BK'"},   {"T_KATEG", "KATEGORIE = '10a'"},
      {"T_BZL", "BZL = 2"},           {"T_JP", "JP = 1"},
  };
  for (const TDvakrat& c : pripady) {
    SCOPED_TRACE(c.Tabulka);
    for (const char* t : {"T_ODD", "T_DIL", "T_POR", "T_KATEG", "T_BZL", "T_JP", "T_PSK", "T_ETAZ", "T_DREVIN",
                          "T_POSKOZ", "T_ZAL_DR"})
      db.Execute(std::string("delete from ") + t);
    OddeleniDUZ("5");
    db.Execute(std::string("insert into ") + c.Tabulka + " select * from " + c.Tabulka + " where " + c.Radek);
    ui::ResetRowMessages();
    TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
    EXPECT_EQ(z.SeznamCiselOddeleni(), std::vector<std::string>{"5"});
    EXPECT_EQ(PopisPruchodu(z), std::vector<std::string>{kOddeleni5});
    EXPECT_EQ(ui::RowMessageCount(), 1);
    const std::vector<std::string> h = Hlaseni("Tabulka " + std::string(c.Tabulka) + ", řádek LHC_ID 3");
    ASSERT_EQ(h.size(), 1u) << (script.Logs().empty() ? "" : script.Logs().back());
    EXPECT_NE(h[0].find("vícekrát"), std::string::npos) << h[0];
  }
}

// Compartments whose numbers are stored as texts in columns declared text: '053' beside 7 stored as a
// number, or '259' beside '53' (a text order that is not the numbers' order). Each is read by its value,
// whole, in the order of the numbers, by the walk and by its number; deleting it deletes its rows.
TEST_F(VicekratSql, ACompartmentNumberStoredAsATextIsReadByItsValue) {
  struct TPripad {
    const char* Nazev;
    std::vector<std::string> Cisla;   // the literals of the numbers
    std::vector<int> Cekane;          // the compartments read, in order
  };
  const std::vector<TPripad> pripady = {
      {"'053' beside 7", {"'053'", "7"}, {7, 53}},
      {"'259' beside '53'", {"'259'", "'53'"}, {53, 259}},
  };
  OddJakoText();
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    for (const char* t : {"POROST", "PREKRYV", "BEZLESI", "JINE_POZ", "POROST_SKUP", "ETAZ", "DREVINA", "SKODY",
                          "DREV_ZALES", "T_ODD", "T_DIL", "T_POR", "T_KATEG", "T_BZL", "T_JP", "T_PSK", "T_ETAZ",
                          "T_DREVIN", "T_POSKOZ", "T_ZAL_DR"})
      db.Execute(std::string("delete from ") + t);
    for (const std::string& cislo : c.Cisla) {
      OddeleniIDC(cislo);
      OddeleniDUZ(cislo);
    }
    std::vector<std::string> cekane;
    for (int odd : c.Cekane) {
      std::string popis = kOddeleni5;
      popis.replace(0, 1, std::to_string(odd));
      cekane.push_back(popis);
    }
    TZdrojIDC idc(db, TRezimOtevreni::Cteni, 4711, 1);
    TZdrojDUZ duz(db, TRezimOtevreni::Cteni, 4711, 3);
    for (TZdrojDat* z : std::initializer_list<TZdrojDat*>{&idc, &duz}) {
      SCOPED_TRACE(z->Umisteni());
      EXPECT_EQ(PopisPruchodu(*z), cekane);
      for (std::size_t i = 0; i < c.Cekane.size(); ++i) {
        const std::string cislo = std::to_string(c.Cekane[i]);
        EXPECT_TRUE(z->MaOddeleni(cislo)) << cislo;
        model::TLHC lhc;
        ASSERT_TRUE(z->NactiOddeleniDleCisla(lhc, cislo)) << cislo;
        EXPECT_EQ(PopisOddeleni(*lhc.GetOddeleni()), cekane[i]);
      }
    }
    EXPECT_EQ(ui::RowMessageCount(), 0);
    // Deleting the compartment stored as a text deletes its rows, every level's.
    const std::string text = std::to_string(c.Cekane.back());
    for (bool duzova : {false, true}) {
      std::unique_ptr<TZdrojDat> z;
      if (duzova) z = std::make_unique<TZdrojDUZ>(db, TRezimOtevreni::Zapis, 4711, 3);
      else z = std::make_unique<TZdrojIDC>(db, TRezimOtevreni::Zapis, 4711, 1);
      EXPECT_TRUE(z->SmazOddeleniDleCisla(text));
      z->Commit();
      if (duzova) z = std::make_unique<TZdrojDUZ>(db, TRezimOtevreni::Cteni, 4711, 3);
      else z = std::make_unique<TZdrojIDC>(db, TRezimOtevreni::Cteni, 4711, 1);
      EXPECT_FALSE(z->MaOddeleni(text));
      EXPECT_EQ(PopisPruchodu(*z), std::vector<std::string>(cekane.begin(), cekane.end() - 1));
    }
    // One compartment's rows are left.
    for (const auto& [t, n] : std::vector<std::pair<const char*, long long>>{
             {"POROST", 1}, {"ETAZ", 2}, {"DREVINA", 2}, {"SKODY", 1}, {"T_ODD", 1}, {"T_POR", 1}, {"T_ETAZ", 2},
             {"T_DREVIN", 2}, {"T_POSKOZ", 1}})
      EXPECT_EQ(db.Query(std::string("select count(*) as N from ") + t).AsInteger(0, "N"), n) << t;
  }
}

}  // namespace
}  // namespace dozizi::stores::sql::test
