// tableformat.h — the seam between the table layer and the file formats (Paradox, dBase, others).
//
// A format loads a whole table into memory and writes it back. The table layer (tables, cursors,
// key search, ranges, local SQL) works on TTableImage only and never sees file bytes. A format is
// chosen by file extension from the session's list (TSession::RegisterFormat).
//
// Invariants every format keeps:
//   (1) Save() is atomic: it writes sibling temporary files under names no other write uses and renames
//       each straight over its original only when all were written (the main file last), so that the
//       table never goes missing; when it throws, the files of the table are the old ones. Callers
//       hold the table's exclusive lock (tablelock.h) while they save, so that readers holding the
//       shared lock never see the files of two generations.
//   (2) Texts in an image are UTF-8; the format converts from and to the table's code page.
#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/recordlist.h"
#include "platform/db/value.h"
#include "platform/sys/text.h"

namespace dozizi::db {

// How the texts of a table are ordered. One order serves everywhere: the key order of the table's
// file, key search, ranges and the walk of the table layer, and ORDER BY of local SQL.
//   NoCase    texts without regard to letter case, then by bytes (tables of no file, query results);
//   Czech     the Czech alphabet (sys::CompareCzech), for the Czech language drivers;
//   CodePage  the bytes of the texts in the table's code page (sys::CompareInCodePage).
struct TTextOrder {
  enum class TKind { NoCase, Czech, CodePage };
  TKind Kind = TKind::NoCase;
  sys::TCodePage CodePage = sys::TCodePage::Cp1250;
  int Compare(std::string_view a, std::string_view b) const;   // -1, 0, 1
  friend bool operator==(const TTextOrder&, const TTextOrder&) = default;
};

// One table held in memory: its fields, its primary key (the first KeyFieldCount fields) and its rows
// in file order (key order for keyed tables).
struct TTableImage {
  std::vector<TFieldDef> Fields;
  int KeyFieldCount = 0;
  std::vector<TRecord> Records;
  sys::TCodePage CodePage = sys::TCodePage::Cp1250;
  TTextOrder TextOrder;
  std::any Extra;   // facts a format keeps from Load for Save (the Paradox header); empty for new tables
};

// What the table layer hands to Load(): the passwords of the session and the code page to assume
// where the file names none.
struct TLoadContext {
  std::vector<std::string> Passwords;
  sys::TCodePage DefaultCodePage = sys::TCodePage::Cp1250;
};

// One record to write by position: a position below the file's record count replaces that record,
// the others are appended in order of position (fileRecordCount, fileRecordCount + 1, ...).
struct TRecordChange {
  std::size_t Position = 0;
  const TRecord* Record = nullptr;   // not owned
};

class TTableFormat {
 public:
  virtual ~TTableFormat() = default;

  // Short name used in messages ("Paradox", "dBase").
  virtual std::string Name() const = 0;

  // Reads the whole table. Throws EDatabaseError for a missing, damaged or protected file.
  virtual TTableImage Load(const std::filesystem::path& file, const TLoadContext& context) = 0;

  // Writes the whole table (invariant 1); creates it when absent. Throws EDatabaseError; EKeyViolation
  // when the format keeps a primary key and two records share it.
  virtual void Save(const std::filesystem::path& file, const TTableImage& image) = 0;

  // Load and Save with the rows packed (recordlist.h): LoadPacked puts them into `rows` (cleared
  // first; a list that keeps its records on disk goes on doing so) and leaves the image's Records
  // empty; SavePacked writes `rows` in place of image.Records. The
  // defaults go through Load and Save; a format that can, reads and writes packed rows directly, so
  // that a table never has to be held as TRecords.
  virtual TTableImage LoadPacked(const std::filesystem::path& file, const TLoadContext& context, TRecordList& rows);
  virtual void SavePacked(const std::filesystem::path& file, const TTableImage& image, const TRecordList& rows);

  // Writes only the given records of a table whose layout (image.Fields; image.Records is ignored) and
  // other records are unchanged since the last Load/Save, which left fileRecordCount records. Returns
  // false, having written nothing, when the format or the file does not allow it (the caller then
  // calls Save). Throws EDatabaseError when a write fails.
  virtual bool SaveChanges(const std::filesystem::path& file, const TTableImage& image, std::size_t fileRecordCount,
                           const std::vector<TRecordChange>& changes) {
    return false;
  }
  // True when the format can write records one by one at all (SaveChanges may still refuse a file).
  virtual bool WritesRecords() const { return false; }

  // Checks a record as Save would write it (texts in the code page, widths, numbers that fit), so that
  // a bad value is refused when it is posted rather than when the table is written. `fields`, `codePage`
  // and `extra` are those of the table's image. Throws EDatabaseError naming the field. The default
  // accepts everything.
  virtual void CheckRecord(const std::filesystem::path& file, const std::vector<TFieldDef>& fields,
                           sys::TCodePage codePage, const std::any& extra, const TRecord& record) {}
  // Deletes the table's files (the table file and its companions such as indexes and memo files).
  virtual void Remove(const std::filesystem::path& file);
};

// Paradox tables (.DB with .PX and .MB) through ReadParadoxTable/WriteParadoxTable (paradox.h). A new
// table takes the image's code page; EParadoxKeyViolation is reported as EKeyViolation.
std::unique_ptr<TTableFormat> MakeParadoxFormat();

}  // namespace dozizi::db
