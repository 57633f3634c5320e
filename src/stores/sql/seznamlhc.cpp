/*
 * Keeps a local copy of the LHC rows and an index into it that marks the current unit. Each read
 * of the list goes through NactiSeznam, which needs an open connection, so the callers run Pripoj
 * first. A reload resets the index to the first row, and the callers then move it to the unit they
 * want. The connection itself lives in the shared connection list and is looked up by name at each
 * use.
 */
#include "stores/sql/seznamlhc.h"

#include <memory>
#include <utility>

#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

constexpr const char* kDotazLHC = "select * from LHC\norder by LHC_KOD , LHC_KOD_ID";

void Stav(const std::string& text) { ui::Ui().ShowStatus(text); }

}  // namespace

TDatabaseLogin TSeznamLHC::DefaultLogin() { return TDatabaseLogin{"LHP", "LHP", "qyv"}; }

TSeznamLHC::TSeznamLHC(db::TSqlConnections& spojeni, db::TSqlAliases aliasy)
    : FSpojeni(spojeni), FAliasy(std::move(aliasy)) {}

TSeznamLHC::~TSeznamLHC() {
  try {
    ZavriTabulky();
  } catch (...) {
    // a connection that fails while closing has nothing left to keep
  }
}

db::TSqlDatabase* TSeznamLHC::LHP_DATABASE() const { return FSpojeni.Find(kJmenoSpojeni); }

bool TSeznamLHC::Pripoj() {
  if (db::TSqlDatabase* db = LHP_DATABASE(); db != nullptr) {
    if (db->Connected()) return true;
    FSpojeni.Close(kJmenoSpojeni);
  }
  // Handed to the list only once the login has succeeded, so a failed attempt leaves nothing under
  // the name.
  auto db = std::make_unique<db::TSqlDatabase>();
  if (!ConnectDatabaseNaAno(*db, LoadDatabaseLogin("LHP", DefaultLogin()), FAliasy)) return false;
  FSpojeni.Adopt(kJmenoSpojeni, std::move(db));
  return true;
}

void TSeznamLHC::NactiSeznam() {
  FLHC = LHP_DATABASE()->Query(kDotazLHC);
  FOtevreny = true;
  FAktualni = 0;
}

bool TSeznamLHC::OtevriLHC() {
  // Taken before the reload, which resets the index; the codes alone would not do, as 0 also
  // stands for no current unit.
  const auto predtim = Aktualni();
  const long long kod = LHC_KOD();
  const long long id = LHC_KOD_ID();
  if (!Pripoj()) {
    ui::Ui().ShowMessage("Databáze LHC nebude otevřena.", ui::TMessageKind::Warning);
    return false;
  }
  Stav("Přihašení do databáze");
  db::TSqlDatabase* db = LHP_DATABASE();
  if (!db->InTransaction()) db->StartTransaction();
  Stav("Otvírám tabulku QuLHC");
  NactiSeznam();
  if (predtim) {
    for (std::size_t i = 0; i < FLHC.Rows.size(); ++i) {
      if (FLHC.AsInteger(i, "LHC_KOD") == kod && FLHC.AsInteger(i, "LHC_KOD_ID") == id) {
        FAktualni = i;
        break;
      }
    }
  }
  Stav("Tabulka LHC nastavena.");
  return true;
}

void TSeznamLHC::ZavriTabulky() {
  // The list is emptied first, so it reads as closed even if the rollback throws.
  FOtevreny = false;
  FLHC = db::TSqlResult{};
  FAktualni = 0;
  db::TSqlDatabase* db = LHP_DATABASE();
  if (db == nullptr) return;
  // Whatever a command left open was not finished: it never becomes part of the database.
  if (db->Connected() && db->InTransaction()) db->Rollback();
  FSpojeni.Close(kJmenoSpojeni);
  Stav("Tabulky zavřeny");
}

void TSeznamLHC::nastavQuLHC(long long kod, long long id) {
  if (!Pripoj()) return;
  NactiSeznam();
  const std::size_t n = FLHC.Rows.size();
  if (n == 0) return;
  // Relies on the order of the query. With units 3/1, 5/1, 5/4, a call for 5/2 stops the first
  // loop at 5/1 and the second at 5/4.
  std::size_t i = 0;
  while (i + 1 < n && FLHC.AsInteger(i, "LHC_KOD") < kod) ++i;
  if (FLHC.AsInteger(i, "LHC_KOD") == kod) {
    while (i + 1 < n && FLHC.AsInteger(i, "LHC_KOD") == kod && FLHC.AsInteger(i, "LHC_KOD_ID") < id) ++i;
  }
  FAktualni = i;
}

std::optional<std::size_t> TSeznamLHC::Aktualni() const {
  if (!FOtevreny || FLHC.Rows.empty()) return std::nullopt;
  return FAktualni;
}

void TSeznamLHC::NastavAktualni(std::size_t radek) {
  // A row outside the list is ignored and the current unit stays.
  if (radek < FLHC.Rows.size()) FAktualni = radek;
}

long long TSeznamLHC::LHC_KOD() const {
  const auto i = Aktualni();
  return i ? FLHC.AsInteger(*i, "LHC_KOD") : 0;
}

long long TSeznamLHC::LHC_KOD_ID() const {
  const auto i = Aktualni();
  return i ? FLHC.AsInteger(*i, "LHC_KOD_ID") : 0;
}

}  // namespace dozizi::stores::sql
