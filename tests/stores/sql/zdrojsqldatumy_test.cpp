// zdrojsqldatumy_test.cpp — the date columns of the IDC and DUZ databases read by one rule, whatever type
// the column is declared with and however the database is reached: the same values in columns
// declared DATE (as the writers' INSERT lines have them), in columns declared with no type, and in
// columns declared DATE read through the ODBC driver for SQLite.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stores/sql/sqlstores_support.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"

namespace dozizi::stores::sql::test {
namespace {

struct TDatum {
  const char* Literal;
  const char* Den;   // as the model keeps it; nullptr: named in the log and left empty
  bool RokDvemaCislicemi = false;   // read as a day, named with the day read
};

const std::vector<TDatum> kDatumy = {
    {"'2012-02-29'", "29.02.2012"},
    {"' 2012-02-29 '", "29.02.2012"},
    {"'2012-02-29 00:00'", "29.02.2012"},
    {"'2012-02-29 23:59:59'", "29.02.2012"},
    {"'2012-02-29T10:20:30.125'", "29.02.2012"},
    {"'01-LED-2018'", "01.01.2018"},
    {"'29-ÚNO-2012'", "29.02.2012"},
    {"'1.1.2005'", "01.01.2005"},
    {"'29. 3. 2010'", "29.03.2010"},
    {"'1.1.05 0:00'", "01.01.2005", true},
    {"'1 .1.2010'", nullptr},
    {"'01 -LED-2005'", nullptr},
    {"'1.  1.2010'", nullptr},
    {"null", ""},
    {"'2012-02-29 24:00:00'", nullptr},
    {"'2012-02-29 25:61:61'", nullptr},
    {"'2012-02-29 -1:00:00'", nullptr},
    {"'2012-02-29 23:59:60'", nullptr},
    {"'2012-02-29 23:-1:00'", nullptr},
    {"'2012-+2-29'", nullptr},
    {"'2012-02-+9'", nullptr},
    {"'+012-02-29'", nullptr},
    {"'-012-02-29'", nullptr},
    {"'2011-02-29'", nullptr},
    {"'2012-02-29 10:20:30+01:00'", nullptr},
    {"'2012-02-29x'", nullptr},
    {"20120229", nullptr},
    {"2012.5", nullptr},
};

// How the database is declared and reached.
struct TCesta {
  const char* Nazev;
  dozizi::test::TTypySloupcu Typy;
  bool Odbc;
};
const TCesta kCesty[] = {
    {"DATE", dozizi::test::TTypySloupcu::Deklarovane, false},
    {"bez typu", dozizi::test::TTypySloupcu::Zadne, false},
    {"DATE přes ODBC", dozizi::test::TTypySloupcu::Deklarovane, true},
};

class DatumySql : public TSqlZdrojTest {
 protected:
  void SetUp() override {
    TSqlZdrojTest::SetUp();
    ui::ResetRowMessages();
  }
  // The log lines from line `od` on that contain every one of the texts.
  std::size_t Hlaseni(std::initializer_list<std::string> texty, std::size_t od) const {
    return static_cast<std::size_t>(std::count_if(script.Logs().begin() + static_cast<std::ptrdiff_t>(od), script.Logs().end(),
                                                  [&](const std::string& l) {
                                                    return std::all_of(texty.begin(), texty.end(), [&](const std::string& t) {
                                                      return l.find(t) != std::string::npos;
                                                    });
                                                  }));
  }
  // A new database file of the path's declaration, holding for value i (from 1) the header of unit i
  // (identifier 1) with both plan dates of that value, and stand "i" of unit 4711 (IDC identifier 1, DUZ
  // 3), compartment 5, subcompartment "a", whose previous plan's date (HIST_LHPOD) has that value.
  // Connected as the path reaches it.
  void Databaze(const TCesta& c, bool duz) {
    const std::string soubor = (folder / (std::string(duz ? "duz-" : "idc-") + c.Nazev + ".sqlite")).string();
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor});
      if (duz) dozizi::test::VytvorSchemaDUZ(d, c.Typy);
      else dozizi::test::VytvorSchemaIDC(d, c.Typy);
      d.StartTransaction();
      const std::string hlavicka = duz ? "T_LHC (LHC_KOD, LHC_ID" : "LHC (LHC_KOD, LHC_KOD_ID";
      if (duz) {
        d.Execute("insert into T_LHC (LHC_KOD, LHC_ID) values (4711, 3)");
        d.Execute("insert into T_ODD (LHC_ID, ODD) values (3, 5)");
        d.Execute("insert into T_DIL (LHC_ID, ODD, DIL) values (3, 5, 'a')");
      } else {
        d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID) values (4711, 1)");
      }
      for (std::size_t i = 0; i < kDatumy.size(); ++i) {
        const std::string n = std::to_string(i + 1), l = kDatumy[i].Literal;
        d.Execute("insert into " + hlavicka + ", LHP_OD, LHP_DO) values (" + n + ", 1, " + l + ", " + l + ")");
        if (duz)
          d.Execute("insert into T_POR (LHC_ID, ODD, DIL, POR, MAJ_KOD, HIST_LHPOD) values (3, 5, 'a', '" + n + "', 101, " +
                    l + ")");
        else
          d.Execute("insert into POROST (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, MAJ_KOD, HIST_LHPOD) values "
                    "(4711, 1, 5, 1, 'a', '" + n + "', 101, " + l + ")");
      }
      dozizi::test::DoplnNulyCisel(d);
      d.Commit();
    }
    FDb = std::make_unique<db::TSqlDatabase>();
    if (c.Odbc) FDb->Connect({db::TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + soubor});
    else FDb->Connect({db::TSqlAlias::TKind::Sqlite, soubor});
  }
  std::unique_ptr<db::TSqlDatabase> FDb;
  dozizi::test::TScriptedUi script;
};

TEST_F(DatumySql, EveryDateColumnReadsEveryValueByOneRuleWhateverItsTypeAndRoute) {
  for (const TCesta& c : kCesty) {
    for (const bool duz : {false, true}) {
      SCOPED_TRACE(std::string(duz ? "DUZ, " : "IDC, ") + c.Nazev);
      Databaze(c, duz);
      const std::string tHlavicky = duz ? "T_LHC" : "LHC", tPorostu = duz ? "T_POR" : "POROST";
      ui::ResetRowMessages();
      const std::size_t logu = script.Logs().size();
      int spatnych = 0;
      // The headers.
      for (std::size_t i = 0; i < kDatumy.size(); ++i) {
        const TDatum& v = kDatumy[i];
        SCOPED_TRACE(v.Literal);
        model::TLHC lhc;
        const auto kod = static_cast<std::int64_t>(i + 1);
        if (duz) TZdrojDUZ(*FDb, TRezimOtevreni::Cteni, kod, 1).NactiHlavicku(lhc);
        else TZdrojIDC(*FDb, TRezimOtevreni::Cteni, kod, 1).NactiHlavicku(lhc);
        for (const char* sloupec : {"LHP_OD", "LHP_DO"}) {
          EXPECT_EQ(lhc.GetPropertyStringByName(sloupec), v.Den ? v.Den : "") << sloupec;
          EXPECT_EQ(Hlaseni({"Tabulka " + tHlavicky + ", sloupec " + std::string(sloupec) + ",",
                             "LHC_KOD " + std::to_string(kod) + ",", "není datum"},
                            logu),
                    v.Den ? 0u : 1u)
              << sloupec;
          spatnych += v.Den ? 0 : 1;
        }
      }
      // The stands.
      std::unique_ptr<TZdrojDat> z;
      if (duz) z = std::make_unique<TZdrojDUZ>(*FDb, TRezimOtevreni::Cteni, 4711, 3);
      else z = std::make_unique<TZdrojIDC>(*FDb, TRezimOtevreni::Cteni, 4711, 1);
      model::TLHC lhc;
      ASSERT_TRUE(z->NactiDalsiOddeleni(lhc));
      model::TDilec* dil = lhc.GetOddeleni()->GetIDilec(0);
      ASSERT_EQ(dil->GetPorostMN()->GetCount(), static_cast<int>(kDatumy.size()));
      for (std::size_t i = 0; i < kDatumy.size(); ++i) {
        const TDatum& v = kDatumy[i];
        SCOPED_TRACE(v.Literal);
        EXPECT_EQ(dil->GetIPorost(static_cast<int>(i))->GetPropertyStringByName("HIST_LHPOD"), v.Den ? v.Den : "");
        EXPECT_EQ(Hlaseni({"Tabulka " + tPorostu + ", sloupec HIST_LHPOD,", "POR \"" + std::to_string(i + 1) + "\"",
                           "není datum"},
                          logu),
                  v.Den ? 0u : 1u);
        spatnych += v.Den ? 0 : 1;
      }
      // A day of a two-digit year is named with the day read, in each of the three columns.
      const auto dvemaCislicemi = static_cast<std::size_t>(
          std::count_if(kDatumy.begin(), kDatumy.end(), [](const TDatum& d) { return d.RokDvemaCislicemi; }));
      EXPECT_EQ(Hlaseni({"má rok dvěma číslicemi, přečten je den 01.01.2005."}, logu), 3 * dvemaCislicemi);
      EXPECT_EQ(ui::RowMessageCount(), spatnych + static_cast<int>(3 * dvemaCislicemi));
      z.reset();
      FDb.reset();
    }
  }
}

// The writers put a date in as no date when its text is no day of the calendar (a plan date kept as its
// year from a narrow column, a day the calendar has not), and say so naming the table, the column and
// the row, counting it; a day goes in as the day, an empty text as no date without a word.
TEST_F(DatumySql, TheWritersReportADateTheyWriteAsNoDate) {
  struct TPripad {
    const char* Text;
    const char* Ulozeno;   // as the column gives it back ("" for NULL)
    bool Hlaseno;
  };
  const TPripad pripady[] = {{"2015", "", true},
                             {"31.2.2010", "", true},
                             {"1.1.2015", "2015-01-01", false},
                             {"", "", false}};
  struct TDatabaze {
    const char* Jmeno;
    const char* Tabulka;
    std::int64_t Id;
  };
  int odd = 7;   // each case writes a compartment of its own
  for (const TDatabaze& d : {TDatabaze{"IDC", "LHC", 1}, TDatabaze{"DUZ", "T_LHC", 3}}) {
    for (const TPripad& c : pripady) {
      ++odd;
      SCOPED_TRACE(std::string(d.Jmeno) + " \"" + c.Text + "\"");
      db.Execute(std::string("delete from ") + d.Tabulka);
      ui::ResetRowMessages();
      const std::size_t logu = script.Logs().size();
      {
        model::TLHC lhc;
        SqlHlavicka(lhc);
        lhc.SetPropertyStringByName("LHP_OD", c.Text);
        model::TOddeleni* o = SqlOddeleni(lhc, odd);
        o->GetIDilec(0)->GetIPorost(0)->SetPropertyStringByName("HIST_LHPOD", c.Text);
        std::unique_ptr<TZdrojDat> z;
        if (std::string(d.Jmeno) == "DUZ") z = std::make_unique<TZdrojDUZ>(db, TRezimOtevreni::Zapis, 4711, d.Id);
        else z = std::make_unique<TZdrojIDC>(db, TRezimOtevreni::Zapis, 4711, d.Id);
        z->UlozHlavicku(lhc);
        z->PridejOddeleni(*o);
        z->Commit();
        // Counted among the values the columns do not hold (IDC keeps the stand's previous plan date too).
        EXPECT_EQ(z->PocetZmenenychHodnot(), c.Hlaseno ? (std::string(d.Jmeno) == "IDC" ? 2 : 1) : 0);
      }
      const std::string klic = "řádek LHC 4711/" + std::to_string(d.Id) + ":";
      EXPECT_EQ(Hlaseni({std::string("Tabulka ") + d.Tabulka + ", sloupec LHP_OD,", klic,
                         std::string("hodnota \"") + c.Text + "\" není den kalendáře, zapsána prázdná."},
                        logu),
                c.Hlaseno ? 1u : 0u);
      const db::TSqlResult r = db.Query(std::string("select cast(LHP_OD as text) as D from ") + d.Tabulka);
      ASSERT_EQ(r.Rows.size(), 1u);
      EXPECT_EQ(db::IsNull(r.Value(0, "D")) ? std::string() : r.AsString(0, "D").substr(0, 10), c.Ulozeno);
      // IDC keeps the stand's previous plan date too (DUZ has no column for it).
      const bool idc = std::string(d.Jmeno) == "IDC";
      EXPECT_EQ(Hlaseni({"Tabulka POROST, sloupec HIST_LHPOD,", "řádek oddělení " + std::to_string(odd) + ", dílec a, porost 1:"},
                        logu),
                idc && c.Hlaseno ? 1u : 0u);
      EXPECT_EQ(ui::RowMessageCount(), c.Hlaseno ? (idc ? 2 : 1) : 0);
    }
  }
}

}  // namespace
}  // namespace dozizi::stores::sql::test
