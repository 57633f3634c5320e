// rowid.cpp — the ID counter of the VUZ table sets.
#include "common/rowid.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/paradoxcounter.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi {
namespace {

namespace fs = std::filesystem;

// IDs this program has reserved for one table name: Next..End are still free. A reservation is made
// under the counter table's lock and written to disk at once, so no other program hands them out.
struct TReservation {
  int64_t Next = 1, End = 0;
  int64_t Block = 0;   // the size of the next reservation (0: none made yet); it doubles up to kLargestBlock
  int64_t Given = 0;   // the highest ID handed out
};
constexpr int64_t kLargestBlock = 16384;

// The size of a program's first reservation of a name: a quarter of the IDs the counter has given out
// so far, as a power of two between 1 and kLargestBlock. A large table thus needs few reservations,
// and a new one still starts with single IDs.
int64_t FirstBlock(int64_t onDisk) {
  int64_t block = 1;
  while (block < kLargestBlock && block * 2 <= onDisk / 4) block *= 2;
  return block;
}

// The reservations of this process by counter file, and in each by table name. A child made by fork()
// must not hand out its parent's IDs: it starts without reservations.
using TReservationsOfFile = std::map<std::string, TReservation, std::less<>>;
using TReservationMap = std::map<std::string, TReservationsOfFile, std::less<>>;
// The counter file asked for last: the importers ask for one counter table row after row, for one
// table name after another.
struct TLastFile {
  std::string Key;
  TReservationsOfFile* Reservations = nullptr;   // an entry of the map, which keeps its entries while it lives
};
TLastFile& LastFile() {
  static TLastFile last;
  return last;
}
TReservationMap& Reservations() {
  static TReservationMap byFile;
  static const bool forkClears = [] {
    ::pthread_atfork(nullptr, nullptr, [] {
      LastFile() = {};
      Reservations().clear();
    });
    return true;
  }();
  (void)forkClears;
  return byFile;
}

TReservation& ReservationOf(const std::string& key, const std::string& name) {
  TLastFile& last = LastFile();
  TReservationMap& map = Reservations();   // first: it sets up the clearing at fork
  if (last.Reservations == nullptr || last.Key != key) {
    last.Reservations = &map[key];
    last.Key = key;
  }
  return (*last.Reservations)[name];
}

std::string FileKey(const fs::path& file) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(file, ec);
  return (ec ? file : p).lexically_normal().string();
}

// Reads the counter of `name` from the file as it is on disk now (never from a copy some dataset of
// the program holds), hands it to `change` and writes back what `change` answers, if anything; the
// read and the write under the counter table's exclusive lock, which is taken only for them and given
// back as soon as the row is written. A missing counter row counts 0 and is added when a value is
// written. (`change` may be called twice with the same value.)
//
// A row that is there already is read and written in place: only the counter's bytes change, in one
// write within one disk sector, synced before the lock is given back, so that a program killed at any
// moment (or a power cut) leaves the old counter or the new one and the rest of the file as it was,
// and no other program can read the row between our read and our write (paradoxcounter.h). Where that
// cannot be done (a new row, an encrypted table, a row whose counter crosses a sector), the table is
// read in a session of its own and rewritten whole, through its commit record.
void UpdateCounter(db::TTable& counter, const fs::path& file, const std::string& name,
                   const std::function<std::optional<int64_t>(int64_t)>& change) {
  {
    const db::TTableLock lock(file, db::TLockMode::Exclusive);
    if (std::optional<db::TParadoxCounterRow> row = db::TParadoxCounterRow::Find(file, "Tabulka", name, "ID")) {
      const std::optional<int64_t> value = change(row->Value());
      if (!value || row->Write(*value)) return;
    }
  }
  db::TSession own;
  for (const std::string& password : counter.Session().Passwords()) own.AddPassword(password);
  own.DefaultCodePage = counter.Session().DefaultCodePage;
  db::TTable c(own);
  c.SetTableName(file.string());
  const db::TTableLock lock(file, db::TLockMode::Exclusive);
  c.Open();
  db::TField& tabulka = c.FieldByName("Tabulka");
  db::TField& id = c.FieldByName("ID");
  c.SetIndexFieldNames("Tabulka");
  c.SetRange({name}, {name});
  const bool present = !c.IsEmpty();
  const int64_t onDisk = present ? id.AsInteger() : 0;
  if (const std::optional<int64_t> value = change(onDisk)) {
    if (present) {
      c.Edit();
    } else {
      c.Insert();
      tabulka.SetAsString(name);
    }
    id.SetAsInteger(*value);
    c.Post();
  }
  c.Close();
}

// The key among the reservations of the counter table's open file; the last answer is kept, because
// the importers ask for the same counter table row after row. The file is the one the table was
// opened on: a database pointed at another folder since counts there once the table is opened again.
const std::string& CounterKey(const fs::path& file) {
  static fs::path lastFile;
  static std::string lastKey;
  if (lastKey.empty() || file.native() != lastFile.native()) {
    lastKey = FileKey(file);
    lastFile = file;
  }
  return lastKey;
}

// The highest ID the table of `target` holds, 0 when it holds none (or has no ID column): every row of
// the file as this program holds it, whatever range and master link `target` has, read through a
// dataset of its own on the same file, which shares the rows of `target`.
int64_t HighestId(const db::TTable& target) {
  if (!target.Active() || target.FindField("ID") == nullptr) return 0;
  db::TTable all(target.Session());
  all.SetDatabaseName(target.DatabaseName());
  all.SetTableName(target.TableName());
  all.ReadOnlyTable = true;
  all.Open();
  const db::TField& id = all.FieldByName("ID");
  int64_t highest = 0;
  for (all.First(); !all.Eof(); all.Next()) {
    const db::TValue& v = id.Value();
    if (const auto* i = std::get_if<int64_t>(&v)) highest = std::max(highest, *i);
    else if (const auto* d = std::get_if<double>(&v); d != nullptr && *d > 0 && *d < 9.0e18)
      highest = std::max(highest, static_cast<int64_t>(std::ceil(*d)));
  }
  all.CloseDiscarding();
  return highest;
}

// The next ID of `name` for a row of `target`: from this program's reservation, or from a new one.
// The first reservation of a name in this program starts past the highest ID the table holds, so
// that a counter left behind the table's rows (a table edited by another program, a counter table
// restored from a backup) never hands out an ID in use; so does a later one that finds the counter
// below an ID this program gave out. Otherwise a reservation starts past the counter, as every ID
// since came from it.
int64_t NextId(db::TTable& counter, const db::TTable& target, const std::string& name) {
  // The counter table is opened as the callers expect; its rows in memory are not used.
  if (!counter.Active()) counter.Open();
  const fs::path& file = counter.OpenFilePath();
  TReservation& r = ReservationOf(CounterKey(file), name);
  if (r.Next > r.End) {
    int64_t first = 0, block = 0;
    UpdateCounter(counter, file, name, [&](int64_t onDisk) {
      const int64_t from = r.Block == 0 || onDisk < r.Given ? std::max(onDisk, HighestId(target)) : onDisk;
      block = r.Block > 0 ? r.Block : FirstBlock(from);
      first = from + 1;
      return std::optional<int64_t>(from + block);
    });
    r.Next = first;
    r.End = first + block - 1;
    r.Block = std::min(block * 2, kLargestBlock);
  }
  r.Given = std::max(r.Given, r.Next);
  // An ID its column cannot hold is no ID for a new row: the table is full, as its users say it.
  if (const db::TField* id = target.FindField("ID")) {
    const db::TFieldType typ = id->DataType();
    const int64_t nejvys = typ == db::TFieldType::Short                                       ? INT16_MAX
                           : typ == db::TFieldType::Long || typ == db::TFieldType::AutoInc ? INT32_MAX
                                                                                           : INT64_MAX;
    if (r.Next > nejvys)
      throw std::runtime_error("Tabulka " + name + " nemá pro nový řádek volné ID: čítač v " +
                               file.filename().string() + " je na " + std::to_string(r.Next - 1) +
                               ", sloupec ID pojme nejvýš " + std::to_string(nejvys) + ".");
  }
  return r.Next++;
}

}  // namespace

void PridelNoveID(db::TTable& counter, db::TTable& target, const std::string& tableName) {
  const int64_t next = NextId(counter, target, tableName);
  if (target.State() != db::TDataSetState::Insert) target.Edit();
  target.FieldByName("ID").SetAsInteger(next);
  target.Post();
  // Written record by record where the format can; a Paradox table is rewritten whole only at its
  // Close, so that filling a large table does not rewrite it once per row.
  target.FlushRecords();
  if (target.IsEmpty()) {
    ui::Ui().ShowMessage("Po přidání ID nejsou v tabulce \"" + target.TableName() + " žádné řádky.");
  } else {
    target.Edit();
  }
}

int64_t DalsiNoveID(db::TTable& counter, const db::TTable& target, const std::string& tableName) {
  return NextId(counter, target, tableName);
}

void ZapisPosledniPouzitaID(db::TTable& counter) {
  const fs::path file = counter.FilePath();
  const std::string key = FileKey(file);
  // The block sizes stay: the next reservation of a name goes on growing from where this one ended.
  const auto ofFile = Reservations().find(key);
  if (ofFile == Reservations().end()) return;
  for (auto& [name, r] : ofFile->second) {
    if (r.Next > r.End) continue;   // the whole reservation used
    const int64_t next = r.Next, end = r.End;
    r.Next = 1;
    r.End = 0;
    UpdateCounter(counter, file, name, [next, end](int64_t onDisk) -> std::optional<int64_t> {
      // Only while no other program has reserved IDs after ours; otherwise the rest stays a gap.
      if (onDisk != end) return std::nullopt;
      return next - 1;
    });
  }
}

void PostujKdyzEdituje(db::TDataSet& dataSet) {
  if (dataSet.State() == db::TDataSetState::Edit || dataSet.State() == db::TDataSetState::Insert) dataSet.Post();
}

std::string NaVelkaAscii(std::string_view text) { return sys::UpperAscii(text); }

}  // namespace dozizi
