// paradoxfield.cpp — record encodings of Paradox field values (§3) and the field-type table.
//
// Numbers are stored big-endian with the sign bit inverted so that raw bytes sort like the values, and
// all-zero bytes are NULL; BCD keeps 32 decimal nibbles; dates count days from 0001-01-01.
#include "platform/db/paradox_private.h"

#include <bit>
#include <charconv>

namespace dozizi::db::paradox {

// Translates field values to and from the bytes they have in a record, and keeps the table that
// links field types to their codes and widths. Nothing here holds state between calls. Zero bytes
// stand for NULL, so callers test for them before decoding: the number decoders would otherwise
// return a meaningless value. Dates pass through a day number and BCD through decimal text, each
// with a function for either direction. The exceptions at the end put the file, block, record and
// field in front of the problem text.
bool IsAllZero(const uint8_t* p, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (p[i] != 0) return false;
  return true;
}

// The value is cut to its low 16 or 32 bits without a check, so the caller tests the range first,
// as TParadoxCounterRow::Write does. As a Short, 5 becomes 80 05 and -1 becomes 7F FF, which sorts
// below it. A size other than 2 writes four bytes.
void PutSortableInt(uint8_t* p, int size, int64_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  if (size == 2) {
    u = (u & 0xFFFF) ^ 0x8000;
    p[0] = static_cast<uint8_t>(u >> 8);
    p[1] = static_cast<uint8_t>(u);
  } else {
    u ^= 0x80000000u;
    p[0] = static_cast<uint8_t>(u >> 24);
    p[1] = static_cast<uint8_t>(u >> 16);
    p[2] = static_cast<uint8_t>(u >> 8);
    p[3] = static_cast<uint8_t>(u);
  }
}

void PutSortableDouble(uint8_t* p, double v) {
  if (v == 0) v = 0;   // -0.0 would sort below +0.0
  uint64_t u = std::bit_cast<uint64_t>(v);
  // A negative number has all its bits inverted, because a larger magnitude must sort lower;
  // others just get the top bit set. So 1.0 starts with BF F0 and -1.0 with 40 0F.
  if (u >> 63) {
    u = ~u;
  } else {
    u |= uint64_t{1} << 63;
  }
  for (int i = 7; i >= 0; --i, u >>= 8) p[i] = static_cast<uint8_t>(u);
}

// Undoes PutSortableDouble: a set top bit marks a value that was not negative. Eight zero bytes
// would come out as NaN, hence the test for NULL beforehand.
double GetSortableDouble(const uint8_t* p) {
  uint64_t u = 0;
  std::memcpy(&u, p, 8);
  if constexpr (std::endian::native == std::endian::little) u = __builtin_bswap64(u);
  if (u >> 63) {
    u &= ~(uint64_t{1} << 63);
  } else {
    u = ~u;
  }
  return std::bit_cast<double>(u);
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
static int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, so a leap day is the last day of its
  // year and shifts no later month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: March gives 0, and 1 February, as month 11, gives (153 * 11 + 2) / 5 =
  // 337.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Makes 0001-01-01 day 1, which leaves 0 free for NULL.
static constexpr int64_t kDay1From1970 = 719163;   // day number of 1970-01-01

int64_t DayNumber(const TDate& d) { return DaysFromCivil(d.Year, d.Month, d.Day) + kDay1From1970; }

TDate DateFromDayNumber(int64_t day) {
  // Moves the origin to 0000-03-01. Day 1 becomes 306, the days from March to December, and the
  // steps below turn it into month index 10, day 1, that is 0001-01-01.
  int64_t z = day - kDay1From1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days, so the last day of a cycle stays in its year: 146096 gives
  // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return TDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsValidDate(const TDate& d) {
  if (d.Year < 1 || d.Year > 9999 || d.Month < 1 || d.Month > 12 || d.Day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (d.Year % 4 == 0 && d.Year % 100 != 0) || d.Year % 400 == 0;
  return d.Day <= kDays[d.Month - 1] + (d.Month == 2 && leap ? 1 : 0);
}

TBcd DecodeBcd(const uint8_t* p, int /*fieldDecimals*/) {
  char text[kBcdTextSize];
  const std::size_t length = DecodeBcdText(p, text);
  if (length == 0) return TBcd{};
  return TBcd{std::string(text, length)};
}

// The first byte holds the sign in its top bit and the number of decimals in its low six; 32
// digits follow, inverted for a negative number. With two decimals, digits ending in ED AF under a
// negative sign are 12 50 and give "-12.5". A length of 0 means damage, as a valid number has at
// least one digit.
std::size_t DecodeBcdText(const uint8_t* p, char* text) {
  const bool positive = (p[0] & 0x80) != 0;
  // The cap keeps intLen from going negative.
  const int d = std::min(p[0] & 0x3F, 32);
  const uint8_t flip = positive ? 0x00 : 0xFF;
  char digits[32];   // up to the first nibble above 9
  // Whole bytes of leading zeros, most of the digits of a usual number, are taken at once.
  int n = 0;
  while (n < 32 && (p[1 + n / 2] ^ flip) == 0) n += 2;
  std::memset(digits, '0', n);
  const int zeros = n;
  for (; n < 32; ++n) {
    const uint8_t b = static_cast<uint8_t>(p[1 + n / 2] ^ flip);
    const int nibble = n % 2 == 0 ? b >> 4 : b & 0x0F;
    // A bad digit after the point only ends the fraction there; one before the point makes the
    // whole value fail below.
    if (nibble > 9) break;
    digits[n] = static_cast<char>('0' + nibble);
  }
  const int intLen = 32 - d;
  // Garbage inside the integer part: the magnitude is unknown. Keep what can be trusted — nothing
  // after the garbage — by treating the value as damaged (caller reports it).
  if (n < intLen) return 0;
  // The run of zeros may reach into the fraction, so it is limited to the integer part.
  int intStart = std::min(zeros, intLen);   // leading zeros of the integer part go, all but "0" itself
  while (intStart < intLen && digits[intStart] == '0') ++intStart;
  int fracEnd = n;    // trailing zeros of the fraction go
  while (fracEnd > intLen && digits[fracEnd - 1] == '0') --fracEnd;
  // Keeps a negative zero from being written as "-0".
  const bool zero = intStart == intLen && fracEnd == intLen;
  std::size_t t = 0;   // at most a sign, 32 digits and a point
  if (!positive && !zero) text[t++] = '-';
  if (intStart == intLen) {
    text[t++] = '0';
  } else {
    std::memcpy(text + t, digits + intStart, intLen - intStart);
    t += intLen - intStart;
  }
  if (fracEnd > intLen) {
    text[t++] = '.';
    std::memcpy(text + t, digits + intLen, fracEnd - intLen);
    t += fracEnd - intLen;
  }
  return t;
}

// Takes an optional sign, digits and one point; exponents and blanks are refused. The output is
// written only after the last check, so p is unchanged when the result is false.
bool EncodeBcd(std::string_view text, int decimals, uint8_t* p) {
  if (decimals < 0 || decimals > 32) return false;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const auto dot = text.find('.');
  std::string_view ip = text.substr(0, dot), fp = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  if (ip.empty() && fp.empty()) return false;
  for (char c : ip)
    if (c < '0' || c > '9') return false;
  for (char c : fp)
    if (c < '0' || c > '9') return false;
  while (ip.size() > 1 && ip[0] == '0') ip.remove_prefix(1);
  // Digits scaled by 10^decimals, rounded half away from zero.
  std::string scaled(ip);
  for (int i = 0; i < decimals; ++i) scaled.push_back(i < static_cast<int>(fp.size()) ? fp[i] : '0');
  // The first dropped digit decides. With two decimals "1.005" becomes 101, that is 1.01, and
  // "9.995" carries through 999 to 1000, that is 10.00.
  if (static_cast<int>(fp.size()) > decimals && fp[decimals] >= '5') {
    int i = static_cast<int>(scaled.size()) - 1;
    for (; i >= 0 && scaled[i] == '9'; --i) scaled[i] = '0';
    if (i < 0) {
      scaled.insert(scaled.begin(), '1');
    } else {
      ++scaled[i];
    }
  }
  // Leading zeros go before the length test, so the limit of 32 applies to significant digits.
  const auto nz = scaled.find_first_not_of('0');
  scaled = nz == std::string::npos ? "" : scaled.substr(nz);
  if (scaled.size() > 32) return false;
  // A value rounded to nothing, such as "-0.004" with two decimals, is stored as a positive zero.
  if (scaled.empty()) negative = false;
  const std::string nibbles = std::string(32 - scaled.size(), '0') + scaled;
  // The 0x40 bit keeps this byte from being 0 for a negative number without decimals, which the
  // reader would take for NULL.
  p[0] = static_cast<uint8_t>((negative ? 0x00 : 0x80) | 0x40 | decimals);
  for (int i = 0; i < 16; ++i) {
    uint8_t b = static_cast<uint8_t>(((nibbles[2 * i] - '0') << 4) | (nibbles[2 * i + 1] - '0'));
    p[1 + i] = negative ? static_cast<uint8_t>(~b) : b;
  }
  return true;
}

std::string DoubleToDecimalText(double v) {
  char buf[400];
  // Gives the shortest digits that read back as the same double, without an exponent. Even the
  // smallest doubles need fewer than 400 characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

namespace {
struct TTypeInfo {
  TFieldType Type;
  uint8_t Code;
  int Size;   // 0: declared, -1: blob
};
// Searched by type and by code, so both must stay unique in it.
constexpr TTypeInfo kTypes[] = {
    {TFieldType::Alpha, 0x01, 0},    {TFieldType::Date, 0x02, 4},     {TFieldType::Short, 0x03, 2},
    {TFieldType::Long, 0x04, 4},     {TFieldType::Money, 0x05, 8},    {TFieldType::Number, 0x06, 8},
    {TFieldType::Logical, 0x09, 1},  {TFieldType::Memo, 0x0C, -1},    {TFieldType::Blob, 0x0D, -1},
    {TFieldType::FmtMemo, 0x0E, -1}, {TFieldType::Ole, 0x0F, -1},     {TFieldType::Graphic, 0x10, -1},
    {TFieldType::Time, 0x14, 4},     {TFieldType::Timestamp, 0x15, 8}, {TFieldType::AutoInc, 0x16, 4},
    {TFieldType::Bcd, 0x17, 17},     {TFieldType::Bytes, 0x18, 0},
};
}  // namespace

// A result of 0 stands both for a width declared per field and for a type missing from the table.
int FixedFieldSize(TFieldType type) {
  for (const auto& t : kTypes)
    if (t.Type == type) return t.Size;
  return 0;
}

bool IsBlobType(TFieldType type) { return FixedFieldSize(type) == -1; }

uint8_t TypeCode(TFieldType type) {
  for (const auto& t : kTypes)
    if (t.Type == type) return t.Code;
  return 0;
}

// On false, type keeps the value it had.
bool TypeFromCode(uint8_t code, TFieldType& type) {
  for (const auto& t : kTypes)
    if (t.Code == code) {
      type = t.Type;
      return true;
    }
  return false;
}

int RecordFieldSize(const TFieldDef& field) {
  const int fixed = FixedFieldSize(field.Type);
  if (fixed > 0) return fixed;
  // A blob field is its declared leader plus ten bytes that include the pointer and the length, so
  // a leader of 20 takes 30 bytes. ParseHeader subtracts the same ten.
  if (fixed < 0) return field.Size + 10;
  return field.Size;
}

// Block and record are -1 when unknown and are then left out, as is an empty field name.
std::string Describe(const EParadoxError::TWhere& w) {
  std::string s = w.File.string();
  if (w.Block >= 0) s += ", block " + std::to_string(w.Block);
  if (w.Record >= 0) s += ", record " + std::to_string(w.Record);
  if (!w.Field.empty()) s += ", field \"" + w.Field + "\"";
  return s;
}

}  // namespace dozizi::db::paradox

namespace dozizi::db {

EParadoxError::EParadoxError(const TWhere& where, const std::string& problem, TDbFault fault)
    : EDatabaseError(paradox::Describe(where) + ": " + problem,
                     TDbErrorFacts{fault, where.File, where.File.filename().string(), where.Field, {}, where.Record, 0, {},
                                   0, {}, {}}),
      FWhere(where),
      FProblem(problem) {}

EParadoxError::EParadoxError(const TWhere& where, const std::string& problem, TDbErrorFacts facts)
    : EDatabaseError(paradox::Describe(where) + ": " + problem,
                     [&] {
                       // The place always comes from where and replaces what the caller put in
                       // these four facts; the others pass through unchanged.
                       facts.File = where.File;
                       facts.Table = where.File.filename().string();
                       facts.Field = where.Field;
                       facts.Record = where.Record;
                       return std::move(facts);
                     }()),
      FWhere(where),
      FProblem(problem) {}

// Adds a place to an error raised elsewhere. Of the cause's facts only SystemError is kept, and
// the fault becomes Other.
EParadoxError::EParadoxError(const TWhere& where, const EDatabaseError& cause)
    : EDatabaseError(paradox::Describe(where) + ": " + cause.what(),
                     TDbErrorFacts{TDbFault::Other, where.File, where.File.filename().string(), where.Field, {},
                                   where.Record, cause.Facts().SystemError, {}, 0, {}, {}}),
      FWhere(where),
      FProblem(cause.what()) {}

}  // namespace dozizi::db
