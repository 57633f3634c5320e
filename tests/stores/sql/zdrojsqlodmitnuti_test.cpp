// zdrojsqlodmitnuti_test.cpp — a row the IDC or DUZ database refuses (a trigger refuses the rows of one
// element) fails the writing of its compartment with a text that names that row by the designations
// the user gives it, from the compartment down to the element, and leaves the database as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/levels/urovne.h"
#include "stores/sql/sqlstores_support.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"

namespace dozizi::stores::sql::test {
namespace {

struct TOdmitnuti {
  const char* Tabulka;
  const char* Kdy;         // the trigger's condition on the new row
  const char* Oznaceni;    // the row as the refusal names it
};

void OverText(const std::string& text, const char* databaze, const TOdmitnuti& c) {
  EXPECT_EQ(text.rfind(std::string("Databáze ") + databaze + " odmítla řádek " + c.Oznaceni + ": ", 0), 0u) << text;
  // No class name or set prefix where a designation belongs.
  for (const char* cizi : {"TOddeleni", "Porost:", "Skup:"}) EXPECT_EQ(text.find(cizi), std::string::npos) << text;
}

class OdmitnutiSql : public TSqlZdrojTest {
 protected:
  // Writes compartment 7 of the shared builder (its first stand with a special status) into a new
  // session of `TZdroj` while `c.Tabulka` refuses the rows `c.Kdy` picks: the text of the failure.
  template <class TZdroj>
  std::string Odmitnuti(const TOdmitnuti& c, std::int64_t id) {
    db.Execute(std::string("create trigger ODMITNI before insert on ") + c.Tabulka + " when " + c.Kdy +
               " begin select raise(abort, 'odmítnuto'); end");
    std::string text;
    {
      model::TLHC lhc;
      SqlHlavicka(lhc);
      model::TOddeleni* o = SqlOddeleni(lhc);
      o->GetIDilec(0)->GetIPorost(0)->SetPropertyStringByName("ZVL_STATUT", "2");
      TZdroj z(db, TRezimOtevreni::Zapis, 4711, id);
      try {
        z.PridejOddeleni(*o);
        ADD_FAILURE() << "nothing was refused";
      } catch (const EChybaZdroje& e) {
        text = e.what();
      }
      z.Rollback();
    }
    db.Execute("drop trigger ODMITNI");
    return text;
  }
  // Each case refused in turn: the text names the row, and the session leaves `prvni` (the table of
  // the compartment's first row) and the refusing table empty.
  template <class TZdroj>
  void OverOdmitnuti(const std::vector<TOdmitnuti>& pripady, const char* databaze, std::int64_t id, const char* prvni) {
    for (const TOdmitnuti& c : pripady) {
      SCOPED_TRACE(c.Tabulka);
      OverText(Odmitnuti<TZdroj>(c, id), databaze, c);
      EXPECT_EQ(Pocet(prvni), 0);
      EXPECT_EQ(Pocet(c.Tabulka), 0);
    }
  }
};

TEST_F(OdmitnutiSql, AnIdcRefusalNamesTheRowByItsDesignation) {
  const std::vector<TOdmitnuti> pripady = {
      {"MAJETEK", "1", "oddělení 7, dílec a, porost 1"},
      {"POROST", "new.POR = '2'", "oddělení 7, dílec a, porost 2"},
      {"PREKRYV", "new.KATEGORIE = '32'", "oddělení 7, dílec a, porost 1, kategorie 32"},
      {"PS_V_KU", "new.POR = '2'", "oddělení 7, dílec a, porost 2, skupina 2"},
      {"POROST_SKUP", "new.POR = '1'", "oddělení 7, dílec a, porost 1, skupina 1"},
      {"ETAZ", "new.POR = '2'", "oddělení 7, dílec a, porost 2, skupina 2, etáž 1"},
      {"DREVINA", "new.DR_ZKR like 'BK%'", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina BK"},
      {"SKODY", "new.POSKOZ_R = 20", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina SM, poškození 4"},
      {"DREV_ZALES", "1", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, zalesnění SM"},
      {"BEZLESI", "1", "oddělení 7, dílec a, porost 1, bezlesí 2"},
      {"JINE_POZ", "1", "oddělení 7, dílec a, porost 1, jiný pozemek 1"},
  };
  OverOdmitnuti<TZdrojIDC>(pripady, "IDC", 1, "POROST");
}

TEST_F(OdmitnutiSql, ADuzRefusalNamesTheRowByItsDesignation) {
  const std::vector<TOdmitnuti> pripady = {
      {"T_ODD", "1", "oddělení 7"},
      {"T_DIL", "1", "oddělení 7, dílec a"},
      {"T_POR", "new.POR = '2'", "oddělení 7, dílec a, porost 2"},
      {"T_KATEG", "new.KATEGORIE = '32'", "oddělení 7, dílec a, porost 1, kategorie 32"},
      {"T_ZVS", "1", "oddělení 7, dílec a, porost 1"},
      {"T_PSK", "new.POR = '2'", "oddělení 7, dílec a, porost 2, skupina 2"},
      {"T_ETAZ", "new.POR = '1'", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1"},
      {"T_DREVIN", "new.DR_ZKR like 'BK%'", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina BK"},
      {"T_POSKOZ", "new.POSKOZ_D = 4", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina SM, poškození 4"},
      {"T_ZAL_DR", "1", "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, zalesnění SM"},
      {"T_BZL", "1", "oddělení 7, dílec a, porost 1, bezlesí 2"},
      {"T_JP", "1", "oddělení 7, dílec a, porost 1, jiný pozemek 1"},
  };
  OverOdmitnuti<TZdrojDUZ>(pripady, "DUZ", 3, "T_ODD");
}

// The header row refused (a trigger on the unit's table): named by the unit's key as --lhc gives it, and
// the table stays empty.
TEST_F(OdmitnutiSql, ARefusedHeaderRowIsNamedByTheUnitsKey) {
  struct TPripad {
    const char* Databaze;
    const char* Tabulka;
    std::int64_t Id;
  };
  for (const TPripad& c : {TPripad{"IDC", "LHC", 1}, TPripad{"DUZ", "T_LHC", 3}}) {
    SCOPED_TRACE(c.Databaze);
    db.Execute(std::string("create trigger ODMITNI before insert on ") + c.Tabulka +
               " begin select raise(abort, 'odmítnuto'); end");
    {
      model::TLHC lhc;
      SqlHlavicka(lhc);
      std::unique_ptr<TZdrojDat> z;
      if (std::string(c.Databaze) == "DUZ") z = std::make_unique<TZdrojDUZ>(db, TRezimOtevreni::Zapis, 4711, c.Id);
      else z = std::make_unique<TZdrojIDC>(db, TRezimOtevreni::Zapis, 4711, c.Id);
      try {
        z->UlozHlavicku(lhc);
        ADD_FAILURE() << "the header was written";
      } catch (const EChybaZdroje& e) {
        const std::string oznaceni = "LHC 4711/" + std::to_string(c.Id);
        OverText(e.what(), c.Databaze, {c.Tabulka, "1", oznaceni.c_str()});
      }
      z->Rollback();
    }
    db.Execute("drop trigger ODMITNI");
    EXPECT_EQ(Pocet(c.Tabulka), 0);
  }
}

// A stand without an owner code is refused before any of its rows, named the same way.
TEST_F(OdmitnutiSql, AStandWithoutAnOwnerCodeIsNamedByItsDesignation) {
  for (bool duzova : {false, true}) {
    SCOPED_TRACE(duzova ? "DUZ" : "IDC");
    model::TLHC lhc;
    SqlHlavicka(lhc);
    model::TOddeleni* o = SqlOddeleni(lhc);
    o->GetIDilec(0)->GetIPorost(1)->SetPropertyStringByName("MAJ_KOD", "");
    std::unique_ptr<TZdrojDat> z;
    if (duzova) z = std::make_unique<TZdrojDUZ>(db, TRezimOtevreni::Zapis, 4711, 3);
    else z = std::make_unique<TZdrojIDC>(db, TRezimOtevreni::Zapis, 4711, 1);
    try {
      z->PridejOddeleni(*o);
      ADD_FAILURE() << "the stand was written";
    } catch (const EChybaZdroje& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Řádek oddělení 7, dílec a, porost 2: porost nemá platný kód majetku", 0), 0u)
          << e.what();
    }
    z->Rollback();
  }
}

}  // namespace
}  // namespace dozizi::stores::sql::test
