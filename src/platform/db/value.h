// value.h — field definitions, field values and records shared by every table format.
//
// The Paradox and dBase readers and writers produce and consume these; the table layer (cursors,
// indexes, ranges, local SQL) works on them without knowing the file format. Texts are UTF-8: each
// format converts from and to its own code page at its boundary.
#pragma once

#include <algorithm>
#include <charconv>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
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

// An exact decimal number (Paradox BCD fields hold up to 32 digits, more than a double keeps).
// Text is the canonical form: optional '-', digits with no leading zeros, an optional '.' and fraction
// without trailing zeros; "0" for zero. Example: "-0.122999999999999998".
struct TBcd {
  std::string Text;
  friend bool operator==(const TBcd&, const TBcd&) = default;
  // Numeric order of canonical texts.
  friend std::strong_ordering operator<=>(const TBcd& a, const TBcd& b) { return CompareDecimalText(a.Text, b.Text); }
  // The nearest double (0 for a text that is not a number).
  double ToDouble() const {
    double d = 0;
    std::from_chars(Text.data(), Text.data() + Text.size(), d);
    return d;
  }

 private:
  static std::strong_ordering CompareMagnitude(std::string_view a, std::string_view b) {
    auto dot = [](std::string_view s) { auto p = s.find('.'); return p == std::string_view::npos ? s.size() : p; };
    const auto ia = dot(a), ib = dot(b);
    if (ia != ib) return ia <=> ib;   // no leading zeros: a longer integer part is larger
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const char ca = i < a.size() ? a[i] : '0', cb = i < b.size() ? b[i] : '0';
      if (ca != cb) return ca <=> cb;
    }
    return std::strong_ordering::equal;
  }
  static std::strong_ordering CompareDecimalText(std::string_view a, std::string_view b) {
    const bool na = !a.empty() && a[0] == '-', nb = !b.empty() && b[0] == '-';
    if (na != nb) return na ? std::strong_ordering::less : std::strong_ordering::greater;
    if (na) return CompareMagnitude(b.substr(1), a.substr(1));
    return CompareMagnitude(a, b);
  }
};

// One field's value. monostate is NULL (an empty field). Alpha and Memo hold UTF-8 text; Short, Long
// and AutoInc hold int64_t; Number and Money hold double; Bcd holds TBcd; Logical holds bool; Bytes,
// Blob, FmtMemo (a binary rich-text stream), Ole and Graphic hold TBytes.
using TValue = std::variant<std::monostate, bool, int64_t, double, std::string, TDate, TTime, TTimestamp, TBytes,
                            TBcd>;

inline bool IsNull(const TValue& v) { return std::holds_alternative<std::monostate>(v); }

using TRecord = std::vector<TValue>;   // one value per field, in field order

}  // namespace dozizi::db
