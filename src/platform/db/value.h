// value.h — field definitions, field values and records shared by every table format.
//
// The Paradox and dBase readers and writers produce and consume these; the table layer (cursors,
// indexes, ranges, local SQL) works on them without knowing the file format. Texts are UTF-8: each
// format converts from and to its own code page at its boundary.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace dozizi::db {

// Field types, named after the Paradox field kinds (the letter is Paradox's own type code). dBase
// fields map onto them: C → Alpha, N/F → Number (or Long when they have no decimals and fit),
// D → Date, L → Logical, M → Memo.
enum class TFieldType : char {
  Alpha = 'A',
  Date = 'D',
  Short = 'S',
  Long = 'I',
  Money = '$',
  Number = 'N',
  Logical = 'L',
  Memo = 'M',
  Blob = 'B',
  FmtMemo = 'F',
  Ole = 'O',
  Graphic = 'G',
  Time = 'T',
  Timestamp = '@',
  AutoInc = '+',
  Bcd = '#',
  Bytes = 'Y',
};

struct TFieldDef {
  std::string Name;
  TFieldType Type = TFieldType::Alpha;
  int Size = 0;       // declared width: characters of Alpha, bytes of Bytes, leader size of blobs,
                      // digits of dBase numbers; 0 where the type has a fixed size
  int Decimals = 0;   // decimal places of Bcd and of dBase numbers
};

// Calendar values, independent of any file format's epoch.
struct TDate {
  int Year = 0, Month = 0, Day = 0;
  friend bool operator==(const TDate&, const TDate&) = default;
  friend auto operator<=>(const TDate&, const TDate&) = default;
};
struct TTime {
  int32_t Milliseconds = 0;   // since midnight
  friend bool operator==(const TTime&, const TTime&) = default;
  friend auto operator<=>(const TTime&, const TTime&) = default;
};
struct TTimestamp {
  TDate Date;
  TTime Time;
  friend bool operator==(const TTimestamp&, const TTimestamp&) = default;
  friend auto operator<=>(const TTimestamp&, const TTimestamp&) = default;
};
// Raw bytes of Bytes, Blob, OLE and Graphic fields.
struct TBytes {
  std::string Data;
  friend bool operator==(const TBytes&, const TBytes&) = default;
  friend auto operator<=>(const TBytes&, const TBytes&) = default;
};

// One field's value. monostate is NULL (an empty field). Alpha, Memo and FmtMemo hold UTF-8 text;
// Short, Long and AutoInc hold int64_t; Number, Money and Bcd hold double; Logical holds bool.
using TValue = std::variant<std::monostate, bool, int64_t, double, std::string, TDate, TTime, TTimestamp, TBytes>;

inline bool IsNull(const TValue& v) { return std::holds_alternative<std::monostate>(v); }

using TRecord = std::vector<TValue>;   // one value per field, in field order

}  // namespace dozizi::db
