/*
 * Runs the developer's trial commands on one database connection and turns the outcome into
 * message boxes and a bool. Pripojit makes the connection that the other commands need; they test
 * it first and answer false without it. It also notes whether the alias is an ODBC one, which
 * later decides the form of the create statement. Insert and create share Proved, which executes a
 * statement and reports, while Vypis runs its own query.
 */
#include "app/testsql.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

struct TSloupceBezlesi {
  const char* Typ;
  std::vector<const char*> Jmena;
};

// The columns of the test table in their order, grouped by type.
const std::vector<TSloupceBezlesi>& SloupceBezlesi() {
  // A type comes back in several groups because the order of the groups is the order of the
  // columns; merging the groups of one type would move columns.
  static const std::vector<TSloupceBezlesi> s = {
      {"float", {"VAZBA", "BZL", "ID", "MAJ_KOD"}},
      {"smallint(6)", {"MAJ_DRUH"}},
      {"float", {"KU_KOD", "LES_URAD", "BZL_P0", "BZL_P", "BZL_V", "KVAL_P", "DRUH_POZ", "POT_VLAST"}},
      {"varchar(8)", {"SKUPPARC"}},
      {"varchar(2)", {"BZL_DRUH"}},
      {"int(11)", {"BZL_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "BZL_P0_br", "BZL_P_br",
                   "BZL_V_br", "KVAL_P_br", "DRUH_POZ_br", "BZL_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br",
                   "BZL_DRUH_br", "VYUZITI_br"}},
      {"varchar(6)", {"INV_CIS"}},
      {"int(11)", {"INV_CIS_br"}},
      {"varchar(70)", {"BZL_VYUZ"}},
      {"varchar(2)", {"Vyuziti"}},
      {"int(11)", {"LVS", "LVS_BR"}},
      {"varchar(5)", {"PLT"}},
      {"varchar(25)", {"EVL_KOD"}},
      {"int(11)", {"PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD"}},
      {"varchar(25)", {"NPR_KOD"}},
      {"int(11)", {"PP_KOD", "PR_KOD", "SCHU_KOD"}},
      {"int(11)", {"PLT_BR", "EVL_KOD_BR", "PO_KOD_BR", "CHKO_KOD_BR", "CHKO_Z_KOD_BR", "NP_KOD_BR", "NP_Z_KOD_BR",
                   "NPP_KOD_BR", "NPR_KOD_BR", "PP_KOD_BR", "PR_KOD_BR", "SCHU_KOD_BR"}},
      {"varchar(5)", {"LT"}},
      {"int(11)", {"LT_BR"}},
      {"varchar(3)", {"SLT"}},
      {"int(11)", {"SLT_BR"}},
  };
  return s;
}

}  // namespace

TDatabaseLogin TTestSQL::VychoziPrihlaseni() { return TDatabaseLogin{"POKUS", "", ""}; }

std::string TTestSQL::PrikazTabulky(bool sVolbamiTabulky) {
  std::vector<std::string> radky;
  for (const TSloupceBezlesi& s : SloupceBezlesi())
    for (const char* j : s.Jmena) radky.push_back(std::string(j) + " " + s.Typ + " DEFAULT NULL");
  std::string sql = "CREATE TABLE Bezlesi (\n";
  for (std::size_t i = 0; i < radky.size(); ++i) {
    // rfind from position 0 is a prefix test: the line "Vyuziti varchar(2) DEFAULT NULL" gets one
    // more space in front, while the line of "VYUZITI_br" differs in case and does not.
    if (radky[i].rfind("Vyuziti ", 0) == 0) sql += " ";
    sql += radky[i] + (i + 1 < radky.size() ? ",\n" : "\n");
  }
  sql += sVolbamiTabulky ? ") ENGINE=InnoDB DEFAULT CHARSET=utf8" : ")";
  return sql;
}

bool TTestSQL::Pripojeno() const { return FSpojeni && FSpojeni->Connected(); }

bool TTestSQL::Pripojit() {
  // The previous connection is dropped here, before the new one is tried, so a failed attempt
  // leaves none to fall back on.
  FSpojeni = std::make_unique<db::TSqlDatabase>();
  const TDatabaseLogin login = LoadDatabaseLogin("SQL", VychoziPrihlaseni());
  const db::TSqlAliases aliasy = LoadSqlAliases();
  const bool ok = ConnectDatabaseNaAno(*FSpojeni, login, aliasy);
  if (ok) {
    const auto alias = aliasy.Find(login.Alias);
    FOdbc = alias && alias->Kind == db::TSqlAlias::TKind::Odbc;
  }
  ui::Ui().ShowMessage(ok ? kSqlPripojeno : kSqlNepripojeno, ok ? ui::TMessageKind::Information : ui::TMessageKind::Error);
  // Without an object Pripojeno answers false, so an FOdbc left from an earlier success cannot
  // reach a database.
  if (!ok) FSpojeni.reset();
  return ok;
}

bool TTestSQL::Vypis() {
  if (!Pripojeno()) {
    ui::Ui().ShowMessage(kSqlNapredSePripoj);
    return false;
  }
  try {
    // The rows are fetched before the first box is shown; an empty lhc shows no box and still
    // answers true.
    const db::TSqlResult r = FSpojeni->Query("SELECT * FROM lhc");
    for (std::size_t i = 0; i < r.Rows.size(); ++i) ui::Ui().ShowMessage(r.AsString(i, "LHC_KOD"));
  } catch (const db::EDatabaseError& e) {
    ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    return false;
  }
  return true;
}

bool TTestSQL::Proved(const std::string& sql) {
  if (!Pripojeno()) {
    ui::Ui().ShowMessage(kSqlNapredSePripoj);
    return false;
  }
  try {
    FSpojeni->Execute(sql);
  } catch (const db::EDatabaseError& e) {
    ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    return false;
  }
  ui::Ui().ShowMessage(kSqlProvedeno);
  return true;
}

// The values are fixed, so a second click sends the same row again.
bool TTestSQL::Vloz() { return Proved("insert into oddeleni (VAZBA,ODD,ID) values (0,12,2)"); }

bool TTestSQL::VytvorTabulku() { return Proved(PrikazTabulky(FOdbc)); }

}  // namespace dozizi::app
