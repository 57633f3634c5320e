// paradox.h — reading and writing whole Paradox tables (.DB with its .PX and .MB).
//
// A table is read into memory at once (ReadParadoxTable) and written back whole (WriteParadoxTable);
// the table layer keeps the rows in memory while a table is open and flushes them through the writer.
// Paradox 3.0 to 7 tables read, field types A D S I $ N L M B F O G T @ + # Y, encrypted or not. The
// writer produces Paradox 3.x/4/5/7 layouts (the version kept from the table it was read from) and
// always writes a consistent .PX for keyed tables and a fresh .MB for tables with blob fields.
//
// Byte-level format notes: shared/formats/paradox.md. Secondary indexes (.Xnn/.Ynn/.XGn/.YGn) are
// neither read nor written; the writer deletes those of the table it replaces, because they would
// no longer match its data.
//
// Values (value.h) per field type, on read and accepted on write:
//   A, M         std::string, UTF-8 (converted from and to the table's code page; every byte reads as a
//                character that writes back as the same byte, and a character the code page lacks is
//                refused on write)
//   S, I, +      int64_t                  N, $   double          #   TBcd (exact decimal text)
//   D            TDate                    T      TTime           @   TTimestamp
//   L            bool                     Y      TBytes (the whole fixed-size field)
//   B, F, O      TBytes (stored bytes; O keeps its 8-byte OLE prefix)
//   G            TBytes (the picture, without the 8-byte graphic prefix)
// NULL is std::monostate. An empty Alpha text and an all-zero Bytes field are stored as NULL, as
// Paradox does. The writer also accepts int64_t for N, $ and #, double for # and integral doubles for
// S, I and +, and std::string for B, F, O, G and Y.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/recordlist.h"
#include "platform/db/value.h"

namespace dozizi::db {

// ---- Errors ----------------------------------------------------------------------------------------

// Any failure reading or writing a Paradox table. The members say where, as far as known (empty or -1
// otherwise); what() repeats them in words.
class EParadoxError : public EDatabaseError {
 public:
  struct TWhere {
    TWhere(std::filesystem::path file = {}, int block = -1, int64_t record = -1, std::string field = {})
        : File(std::move(file)), Block(block), Record(record), Field(std::move(field)) {}
    std::filesystem::path File;
    int Block = -1;        // data or index block number (1-based), -1 when not in a block
    int64_t Record = -1;   // 0-based record number in the order read or given, -1 when none
    std::string Field;     // field name, empty when none
  };
  EParadoxError(const TWhere& where, const std::string& problem, TDbFault fault = TDbFault::Other);
  // The same with facts beyond the place (the value refused and why); file, table, field and record
  // are those of `where`.
  EParadoxError(const TWhere& where, const std::string& problem, TDbErrorFacts facts);
  // A failure of a write of the file at `where` (`cause`: the write's own), with the cause's system
  // error.
  EParadoxError(const TWhere& where, const EDatabaseError& cause);
  const TWhere& Where() const { return FWhere; }
  const std::string& Problem() const { return FProblem; }

 private:
  TWhere FWhere;
  std::string FProblem;
};

// The file is not a Paradox table, or it is damaged or truncated.
class EParadoxCorrupt : public EParadoxError {
 public:
  EParadoxCorrupt(const TWhere& where, const std::string& problem)
      : EParadoxError(where, problem, TDbFault::Damaged) {}
};

// The table is encrypted with a password and none of the passwords given matched.
class EParadoxPassword : public EParadoxError {
 public:
  EParadoxPassword(const TWhere& where, const std::string& problem)
      : EParadoxError(where, problem, TDbFault::Password) {}
};

// Two records of a keyed table have the same primary key. Record is the later of the two (in the
// order given); nothing was written.
class EParadoxKeyViolation : public EParadoxError {
 public:
  EParadoxKeyViolation(const TWhere& where, const std::string& problem)
      : EParadoxError(where, problem, TDbFault::KeyViolation) {}
};

// The table cannot be written as given: bad field definitions, a value of the wrong type or out of
// range, a record of the wrong length, more data than the format holds.
class EParadoxInvalidTable : public EParadoxError {
 public:
  using EParadoxError::EParadoxError;
};

// ---- The table --------------------------------------------------------------------------------------

// Header facts kept so that a table read and written back stays what it was.
// The defaults describe a new Paradox 7 table in the Windows Czech code page ("Pdox ANSI Czech").
struct TParadoxHeader {
  int Version = 12;            // header byte 0x39: 3 = 3.0, 4 = 3.5, 5-9 = 4.x, 10-11 = 5.x, 12 = 7.x.
                               // The writer raises it when the fields need a newer level.
  int CodePage = 1250;         // code page of texts and field names (437 for 3.x tables, which store none)
  int SortOrder = 0xDC;        // header byte 0x29, the language driver's sort byte
  std::string SortOrderId = "anczech";   // the language driver's name ("ascii", "ANSII850", "czech" ...).
                               // When it names a driver of another code page than CodePage, the writer
                               // takes the usual driver of CodePage instead (ParadoxLanguageDriver).
  int BlockSize = 2048;        // bytes per data block: 1024, 2048, 4096, 8192, 16384 or 32768
  uint32_t EncryptionKey = 0;  // password checksum; 0 = not encrypted. Only its low 16 bits scramble data.
  uint32_t AutoIncrement = 0;  // last value handed out to a '+' field
  std::string TableName;       // the name stored in the header (often the table's first file name)
};

struct TParadoxTable {
  std::vector<TFieldDef> Fields;
  int KeyFieldCount = 0;        // the first KeyFieldCount fields form the primary key (0 = unkeyed)
  TRecordList Records;          // in file order: key order for a keyed table; held packed (recordlist.h)
  TParadoxHeader Header;
};

// ---- Reading ----------------------------------------------------------------------------------------

struct TParadoxOpenOptions {
  // Passwords to try on an encrypted table. Data decrypt without a password, but a table whose header
  // carries a password checksum opens only when one of these has that checksum (all 32 bits compared;
  // the password is taken in the table's code page). Tables without a password ignore them.
  std::vector<std::string> Passwords;
  // Code page to decode texts with instead of the header's (tables whose header names the wrong one).
  std::optional<int> CodePage;
  // Read only the header and the field definitions, no records.
  bool HeaderOnly = false;
};

// Reads the whole table. Throws EParadoxCorrupt when the .DB (or a needed .MB) is not a readable
// Paradox table, EParadoxPassword when the password check fails, EParadoxError when a file cannot be
// opened. File names are matched case-insensitively (ps.db for PS.DB) when the exact name is absent.
// The .MB is looked for beside the .DB, matching the name case-insensitively; it is needed only
// when a blob is stored outside the record. The .PX is not read: the .DB's block chain is the data.
TParadoxTable ReadParadoxTable(const std::filesystem::path& dbFile, const TParadoxOpenOptions& options = {});
// The same, handing the records out as TRecords in `records` (replaced; the result's Records stays
// empty), for callers that keep them that way anyway.
TParadoxTable ReadParadoxTable(const std::filesystem::path& dbFile, const TParadoxOpenOptions& options,
                               std::vector<TRecord>& records);
// The same into a packed list of the caller's (cleared first), which keeps its records on disk when
// told to (recordlist.h): a table read this way need never be held whole in memory.
TParadoxTable ReadParadoxTable(const std::filesystem::path& dbFile, const TParadoxOpenOptions& options,
                               TRecordList& records);

// ---- Writing ----------------------------------------------------------------------------------------

struct TParadoxWriteOptions {
  // Encrypt with this password (replacing table.Header.EncryptionKey); an empty string writes the table
  // unencrypted. Unset: keep table.Header.EncryptionKey as it is.
  std::optional<std::string> Password;
};

// Writes the table as dbFile (+ .PX when keyed, + .MB when it has blob fields). Everything is checked and
// encoded first: an invalid table (EParadoxInvalidTable) or a duplicate key (EParadoxKeyViolation) throws
// before any file is touched. Records of a keyed table are written in key order, whatever order they are
// given in. The files are written to temporary siblings under names no other write uses and, only
// when all are complete, each is renamed straight over its original (the .DB last), so that the table
// never goes missing; callers that share the folder hold the table's lock (tablelock.h) meanwhile.
// Then the table's stale companions go: the .PX or .MB it no longer needs and every secondary index
// (.Xnn, .Ynn, .XGn, .YGn). Existing companions are matched case-insensitively and keep their names.
void WriteParadoxTable(const std::filesystem::path& dbFile, const TParadoxTable& table,
                       const TParadoxWriteOptions& options = {});
// The same with `records` written in place of table.Records (which is ignored).
void WriteParadoxTable(const std::filesystem::path& dbFile, const TParadoxTable& table,
                       const std::vector<TRecord>& records, const TParadoxWriteOptions& options = {});
void WriteParadoxTable(const std::filesystem::path& dbFile, const TParadoxTable& table, const TRecordList& records,
                       const TParadoxWriteOptions& options = {});

// Checks one record as WriteParadoxTable would encode it into a table of these fields and header:
// EParadoxInvalidTable naming the field when a value has the wrong type, does not fit, or holds a
// character the code page lacks. Writes nothing.
void CheckParadoxRecord(const std::filesystem::path& dbFile, const std::vector<TFieldDef>& fields,
                        const TParadoxHeader& header, const TRecord& record);

// True when the table's language driver (as the writer will store it) sorts by the Czech alphabet:
// "anczech", "czech", "cskamen" and "DB852CZ0". Keyed Alpha fields of such a table are in that order
// (sys::CompareCzech); those of other drivers in the byte order of the code page.
bool ParadoxCzechSortOrder(const TParadoxHeader& header);

// ---- Probing ----------------------------------------------------------------------------------------

enum class TParadoxFileKind { NotParadox, Table, PrimaryIndex, SecondaryIndex };

struct TParadoxProbe {
  TParadoxFileKind Kind = TParadoxFileKind::NotParadox;
  int Version = 0;          // header byte 0x39
  bool Keyed = false;       // a .DB with a primary key
  bool Encrypted = false;
};

// Looks at the first 0x58 bytes only; never throws. NotParadox for anything that is not plausibly a
// Paradox table or index file (including a missing or unreadable file).
TParadoxProbe ProbeParadoxFile(const std::filesystem::path& file) noexcept;

// The usual language driver of a code page, as Paradox offers it: 1250 "anczech", 852 "czech", 437 and
// 850 "ascii", 1252 "ANSII850", 1251 "ancyrr", 866 "cyrr", 867 "cskamen", 936 "china", 0 "BLROM800".
// Sets header.SortOrderId and header.SortOrder and returns true; false (header unchanged) for a code page
// without one. The sort bytes come from a public list of the drivers; those of ascii, ANSII850 and china
// are confirmed by genuine tables.
bool SetParadoxLanguageDriver(TParadoxHeader& header, int codePage);

// The password checksum stored in the header of an encrypted table (exposed for tests and for a
// session that checks a typed password against a table). `password` is in the table's code page.
uint32_t ParadoxPasswordChecksum(std::string_view password);

}  // namespace dozizi::db
