// paradoxcounter.h — one number of one row of a keyed Paradox table, read and changed in place: the
// counters of a counter table (a text key and a number per row, such as ID.DB), whose rows change far
// more often than the table gains rows.
//
// Only the number's bytes are written, by one write that lies within one 512-byte sector of the file,
// and the file is synced before the caller goes on. A program killed at any moment thus leaves the old
// number or the new one and the rest of the file untouched, and so does a power cut on a local disk
// (a disk writes a sector whole or not at all). The key, the order of the rows and the primary index
// do not change, so the .PX stays valid. Other programs tell the change by the table's write count
// (TTableLock::CountWrite) and its modification time, as after a rewrite.
//
// The caller holds the table's exclusive lock (tablelock.h) from Find to Write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dozizi::db {

class TParadoxCounterRow {
 public:
  // The row of `dbFile` whose first field, the only key field, a text field named `keyField`, holds
  // exactly `key` (cut to the field's width, as stored keys are), and its field `numberField` (Short,
  // Long or Number). std::nullopt when the row cannot be read or changed this way: no such row, a file
  // that is not a plain keyed Paradox table (encrypted, damaged, another key, another type of field),
  // a key that is empty or not plain ASCII, a number that is not a whole number, or a number whose
  // bytes cross a sector. The caller then reads and writes the table whole. Never throws.
  static std::optional<TParadoxCounterRow> Find(const std::filesystem::path& dbFile, std::string_view keyField,
                                                std::string_view key, std::string_view numberField);

  TParadoxCounterRow(TParadoxCounterRow&& other) noexcept;
  TParadoxCounterRow& operator=(TParadoxCounterRow&& other) noexcept;
  TParadoxCounterRow(const TParadoxCounterRow&) = delete;
  TParadoxCounterRow& operator=(const TParadoxCounterRow&) = delete;
  ~TParadoxCounterRow();

  // The number as it was read; an empty field reads 0.
  int64_t Value() const { return FValue; }

  // Writes `value` over the number, syncs the file and counts the write. False, with nothing written,
  // when the field cannot hold the value (a Short or Long out of its range); EDatabaseError naming
  // the table when the write or the sync fails.
  bool Write(int64_t value);

 private:
  TParadoxCounterRow() = default;
  std::filesystem::path FFile;
  int FFd = -1;
  uint64_t FOffset = 0;   // of the number's bytes in the file
  int FType = 0;          // the Paradox type code of the number's field
  int64_t FValue = 0;
};

// For tests of a program killed while it changes a counter in place: the process writes the name of
// its `step`-th step (counted from 1 over every later change: "read the row", "write the number",
// "sync", "count the write", "done") into `report` and kills itself (SIGKILL) there. 0 disarms.
void ArmKillAtCounterStep(int step, const std::filesystem::path& report);

}  // namespace dozizi::db
