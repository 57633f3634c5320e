// rowid.cpp — the ID counter of the VUZ table sets.
#include "common/rowid.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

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
  int64_t Block = 1;   // the size of the next reservation: it doubles up to kLargestBlock
};
constexpr int64_t kLargestBlock = 16384;

// The reservations of this process by counter file and table name. A child made by fork() must not
// hand out its parent's IDs: it starts without reservations.
using TReservationMap = std::map<std::pair<std::string, std::string>, TReservation>;
TReservationMap& Reservations() {
  static TReservationMap byName;
  static pid_t owner = 0;
  if (owner != ::getpid()) {
    byName.clear();
    owner = ::getpid();
  }
  return byName;
}

std::string FileKey(const fs::path& file) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(file, ec);
  return (ec ? file : p).lexically_normal().string();
}

// Reads the counter of `name` from the file as it is on disk now (in a session of its own, never from
// a copy some dataset of the program holds), hands it to `change` and writes back what `change`
// answers, if anything; all under the counter table's exclusive lock. A missing counter row counts 0
// and is added when a value is written.
void UpdateCounter(db::TTable& counter, const fs::path& file, const std::string& name,
                   const std::function<std::optional<int64_t>(int64_t)>& change) {
  db::TTableLock lock(file, db::TLockMode::Exclusive);
  db::TSession own;
  for (const std::string& password : counter.Session().Passwords()) own.AddPassword(password);
  own.DefaultCodePage = counter.Session().DefaultCodePage;
  db::TTable c(own);
  c.SetTableName(file.string());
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

// The counter table's file and its key among the reservations; the last answer is kept, because the
// importers ask for the same counter table row after row. A database of the same name may since
// stand for another folder (a new data module on the same table object): a named database is
// compared by the settings that give its folder, any other one by the folder found on disk.
const std::pair<fs::path, std::string>& CounterFile(const db::TTable& counter) {
  struct TLast {
    const db::TTable* Table = nullptr;
    std::string Database, Name;
    const db::TDatabase* Named = nullptr;
    std::vector<std::string> Params, AliasParams;
    std::string Alias;
    fs::path Folder;
    std::pair<fs::path, std::string> File;
  };
  static TLast last;
  const db::TSession& session = counter.Session();
  const db::TDatabase* named = session.FindDatabase(counter.DatabaseName());
  std::vector<std::string> aliasParams;
  if (named != nullptr && !named->AliasName.empty() && session.IsAlias(named->AliasName))
    aliasParams = session.AliasParams(named->AliasName);
  const bool same = last.Table == &counter && last.Database == counter.DatabaseName() &&
                    last.Name == counter.TableName() && last.Named == named;
  if (same && named != nullptr && last.Params == named->Params && last.Alias == named->AliasName &&
      last.AliasParams == aliasParams)
    return last.File;
  const fs::path folder = session.DatabaseFolder(counter.DatabaseName());
  if (!same || named != nullptr || last.Folder != folder) {
    const fs::path file = counter.FilePath();
    last = {&counter, counter.DatabaseName(), counter.TableName(), named, {}, {}, {}, folder, {file, FileKey(file)}};
    if (named != nullptr) {
      last.Params = named->Params;
      last.Alias = named->AliasName;
      last.AliasParams = std::move(aliasParams);
    }
  }
  return last.File;
}

// The next ID of `name`: from this program's reservation, or from a new one.
int64_t NextId(db::TTable& counter, const std::string& name) {
  // The counter table is opened as the callers expect; its rows in memory are not used.
  if (!counter.Active()) counter.Open();
  const auto& [file, key] = CounterFile(counter);
  TReservation& r = Reservations()[{key, name}];
  if (r.Next > r.End) {
    int64_t first = 0;
    const int64_t block = r.Block;
    UpdateCounter(counter, file, name, [&](int64_t onDisk) {
      first = onDisk + 1;
      return std::optional<int64_t>(onDisk + block);
    });
    r.Next = first;
    r.End = first + block - 1;
    r.Block = std::min(block * 2, kLargestBlock);
  }
  return r.Next++;
}

}  // namespace

void PridelNoveID(db::TTable& counter, db::TTable& target, const std::string& tableName) {
  const int64_t next = NextId(counter, tableName);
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

void ZapisPosledniPouzitaID(db::TTable& counter) {
  const fs::path file = counter.FilePath();
  const std::string key = FileKey(file);
  TReservationMap& all = Reservations();
  std::vector<std::pair<std::string, TReservation>> mine;
  for (auto it = all.begin(); it != all.end();) {
    if (it->first.first == key) {
      mine.emplace_back(it->first.second, it->second);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [name, r] : mine) {
    if (r.Next > r.End) continue;   // the whole reservation was used
    UpdateCounter(counter, file, name, [&r = r](int64_t onDisk) -> std::optional<int64_t> {
      // Only while no other program has reserved IDs after ours; otherwise the rest stays a gap.
      if (onDisk != r.End) return std::nullopt;
      return r.Next - 1;
    });
  }
}

void PostujKdyzEdituje(db::TDataSet& dataSet) {
  if (dataSet.State() == db::TDataSetState::Edit || dataSet.State() == db::TDataSetState::Insert) dataSet.Post();
}

std::string NaVelkaAscii(std::string_view text) { return sys::UpperAscii(text); }

}  // namespace dozizi
