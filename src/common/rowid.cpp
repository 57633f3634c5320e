// rowid.cpp — the ID counter of the VUZ table sets.
#include "common/rowid.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi {
namespace {

// An exclusive advisory lock on a file for the lifetime of the object (other processes that take the
// same lock wait). The file itself is not changed.
class TFileLock {
 public:
  explicit TFileLock(const std::filesystem::path& file) : FFd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (FFd < 0) throw db::EDatabaseError("Nelze zamknout tabulku " + file.string());
    while (::flock(FFd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(FFd);
        throw db::EDatabaseError("Nelze zamknout tabulku " + file.string());
      }
    }
  }
  ~TFileLock() {
    ::flock(FFd, LOCK_UN);
    ::close(FFd);
  }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  int FFd;
};

// The next ID of `name`, taken from the counter table and written to disk at once.
int64_t NextId(db::TTable& counter, const std::string& name) {
  TFileLock lock(counter.FilePath());
  // Read the counter afresh under the lock: another workstation may have given out IDs meanwhile.
  if (counter.Active()) counter.Close();
  counter.Open();
  db::TField& tabulka = counter.FieldByName("Tabulka");
  db::TField& id = counter.FieldByName("ID");
  counter.SetIndexFieldNames("Tabulka");
  counter.SetRange({name}, {name});
  if (counter.IsEmpty()) {
    counter.Insert();
    tabulka.SetAsString(name);
    id.SetAsInteger(0);
    counter.Post();
  }
  counter.First();
  const int64_t next = id.AsInteger() + 1;
  counter.Edit();
  id.SetAsInteger(next);
  counter.Post();
  counter.CancelRange();
  counter.Flush();
  return next;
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

void PostujKdyzEdituje(db::TDataSet& dataSet) {
  if (dataSet.State() == db::TDataSetState::Edit || dataSet.State() == db::TDataSetState::Insert) dataSet.Post();
}

std::string NaVelkaAscii(std::string_view text) { return sys::UpperAscii(text); }

}  // namespace dozizi
