// rudstream.cpp — the value encoding of model files (see rudstream.h).
#include "framework/rudstream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

// UTF-16 code units of a text given as code points.
void AppendUtf16(std::u16string& out, char32_t c) {
  // Code points above U+FFFF become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
  // ten bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
  if (c >= 0x10000 && c <= 0x10FFFF) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // The bounds test must come before units[i + 1] is read, so a high surrogate at the very end
    // falls through to the lone case. A valid pair is joined and the extra increment skips its
    // second half: 0xD83D 0xDE00 gives U+1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;   // a lone surrogate
    }
    sys::Utf8Append(out, c);
  }
  return out;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  // Counts code units, not characters: "a€" gives 2, and a character above U+FFFF adds 2 on its
  // own.
  for (char32_t c : sys::Utf8Decode(utf8)) n += c >= 0x10000 ? 2 : 1;
  return n;
}

// Converts by moving bits, without floating-point arithmetic, so nothing is rounded. The result is
// a 64-bit significand, low byte first, then 15 exponent bits with the sign on top. 1.0 gives
// exponent 16383 and significand 2^63, that is seven zero bytes, 80, FF, 3F.
void DoubleToExtended(double value, std::uint8_t out[10]) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exp11 = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t mant = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t significand = 0;
  int exp15 = 0;
  if (exp11 == 0x7FF) {   // infinity or NaN
    exp15 = 0x7FFF;
    // The top bit is set for infinity as well; a NaN keeps its payload bits, moved up by 11.
    significand = (std::uint64_t{1} << 63) | (mant << 11);
  } else if (exp11 == 0) {
    // With mant 0 both parts stay 0 and the value is zero; the sign is still added below, so −0.0
    // survives.
    if (mant != 0) {      // a denormal double is a normal extended number
      const int top = 63 - std::countl_zero(mant);   // 0…51
      // The highest set bit moves up to bit 63 and the exponent makes up for it. The smallest
      // denormal has mant 1, so top is 0, the exponent 15309 and the significand 2^63.
      exp15 = top - 1074 + 16383;
      significand = mant << (63 - top);
    }
  } else {
    exp15 = exp11 - 1023 + 16383;
    // A double leaves its leading 1 implicit, the extended format stores it in bit 63. The 52
    // mantissa bits move up by 11 to sit right below it.
    significand = (std::uint64_t{1} << 63) | (mant << 11);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  const unsigned top = static_cast<unsigned>(exp15) | (negative ? 0x8000u : 0u);
  out[8] = static_cast<std::uint8_t>(top & 0xFF);
  out[9] = static_cast<std::uint8_t>(top >> 8);
}

double ExtendedToDouble(const std::uint8_t in[10]) {
  std::uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= std::uint64_t{in[i]} << (8 * i);
  const unsigned top = in[8] | (unsigned{in[9]} << 8);
  const bool negative = (top & 0x8000) != 0;
  const int exp15 = static_cast<int>(top & 0x7FFF);
  double result;
  if (exp15 == 0x7FFF) {
    // The shift drops the explicit leading bit, so infinity is recognised by the remaining 63 bits
    // being zero.
    result = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::quiet_NaN();
  } else if (significand == 0) {
    result = 0.0;
  } else {
    // Round the significand to 53 bits first, then scale: exact for every value a double can hold.
    const int exponent = (exp15 == 0 ? 1 : exp15) - 16383 - 63;
    // Values too large for a double come out as infinity, and those far below its range as zero.
    result = std::ldexp(static_cast<double>(significand), exponent);
  }
  return negative ? -result : result;
}

// --- writer ----------------------------------------------------------------------------------------

void TRudWriter::WriteLE(std::uint64_t value, int bytes) {
  // Shifting fixes the byte order whatever the machine's own is: 300 in two bytes is 2C 01.
  for (int i = 0; i < bytes; ++i) FBuffer.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Picks the shortest form that holds the value: 127 takes one byte after the tag, 128 two, 40000
// four. Negative numbers are stored in two's complement, so −1 is the single byte FF.
void TRudWriter::WriteInteger(std::int32_t value) {
  if (value >= -128 && value <= 127) {
    WriteTag(TRudTag::Int8);
    WriteLE(static_cast<std::uint8_t>(static_cast<std::int8_t>(value)), 1);
  } else if (value >= -32768 && value <= 32767) {
    WriteTag(TRudTag::Int16);
    WriteLE(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
  } else {
    WriteTag(TRudTag::Int32);
    WriteLE(static_cast<std::uint32_t>(value), 4);
  }
}

void TRudWriter::WriteFloat(double value) {
  std::uint8_t bytes[10];
  DoubleToExtended(value, bytes);
  WriteTag(TRudTag::Extended);
  FBuffer.append(reinterpret_cast<const char*>(bytes), 10);
}

void TRudWriter::WriteString(std::string_view text) {
  const std::u32string points = sys::Utf8Decode(text);
  std::u16string units;
  units.reserve(points.size());
  for (char32_t c : points) AppendUtf16(units, c);
  // UTF-8 is chosen when it is strictly shorter than UTF-16. "čaj" is 4 bytes against 6 and goes
  // as UTF-8; "č" is 2 against 2 and "€" 3 against 2, so both go as WString, as does the empty
  // text with count 0.
  if (text.size() < 2 * units.size()) {
    // ReadString decodes String and LString as Cp1250. ASCII bytes mean the same there as in
    // UTF-8, so the plain tags are limited to pure ASCII text.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
      WriteTag(TRudTag::Utf8String);
      WriteLE(text.size(), 4);
    } else if (text.size() <= 255) {
      WriteTag(TRudTag::String);
      WriteLE(text.size(), 1);
    } else {
      WriteTag(TRudTag::LString);
      WriteLE(text.size(), 4);
    }
    FBuffer.append(text);
    return;
  }
  WriteTag(TRudTag::WString);
  // The count here is in code units, not bytes; the data is twice as long.
  WriteLE(units.size(), 4);
  for (char16_t u : units) WriteLE(u, 2);
}

// --- reader ----------------------------------------------------------------------------------------

std::string_view TRudReader::ReadRaw(std::size_t n) {
  // Comparing with the bytes left, instead of adding n to FPos, cannot overflow for a huge n. It
  // relies on FPos staying within the data, which this check in turn preserves.
  if (n > FData.size() - FPos)
    throw EReadError("Čtení za koncem dat (pozice " + std::to_string(FPos) + ", chybí " +
                     std::to_string(n - (FData.size() - FPos)) + " B)");
  // The result is a view into FData and not a copy, so it must not outlive that data.
  std::string_view result = FData.substr(FPos, n);
  FPos += n;
  return result;
}

std::uint64_t TRudReader::ReadLE(int bytes) {
  const std::string_view raw = ReadRaw(static_cast<std::size_t>(bytes));
  std::uint64_t value = 0;
  // The cast to an unsigned byte prevents sign extension, which would fill the higher bits for
  // bytes from 0x80 up.
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(raw[i])} << (8 * i);
  return value;
}

TRudTag TRudReader::ReadTag() { return static_cast<TRudTag>(ReadLE(1)); }

TRudTag TRudReader::PeekTag() const {
  if (FPos >= FData.size()) throw EReadError("Čtení za koncem dat (pozice " + std::to_string(FPos) + ")");
  return static_cast<TRudTag>(static_cast<std::uint8_t>(FData[FPos]));
}

// On true the end tag has been consumed, so a loop driven by this must not call ReadListEnd as
// well. On false the position is unchanged and the next value can be read.
bool TRudReader::EndOfList() {
  if (PeekTag() != TRudTag::Null) return false;
  ++FPos;
  return true;
}

namespace {
// Being noreturn, it lets the default branches of the readers end without a return value.
[[noreturn]] void BadTag(const char* expected, TRudTag tag, std::size_t pos) {
  throw EReadError(std::string("Chybná hodnota na pozici ") + std::to_string(pos) + ": očekáván " +
                   expected + ", nalezen typ " + std::to_string(static_cast<int>(tag)));
}
}  // namespace

void TRudReader::ReadListBegin() {
  // Remembered before the tag is read, so that the error names the place of the tag and not the
  // byte after it.
  const std::size_t pos = FPos;
  const TRudTag tag = ReadTag();
  if (tag != TRudTag::List) BadTag("začátek seznamu", tag, pos);
}

void TRudReader::ReadListEnd() {
  const std::size_t pos = FPos;
  const TRudTag tag = ReadTag();
  if (tag != TRudTag::Null) BadTag("konec seznamu", tag, pos);
}

// The signed casts restore negative values of the narrow forms: byte FF becomes −1, not 255. An
// Int64 tag is refused here, though ReadFloat accepts it.
std::int32_t TRudReader::ReadInteger() {
  const std::size_t pos = FPos;
  switch (const TRudTag tag = ReadTag()) {
    case TRudTag::Int8:
      return static_cast<std::int8_t>(ReadLE(1));
    case TRudTag::Int16:
      return static_cast<std::int16_t>(ReadLE(2));
    case TRudTag::Int32:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLE(4)));
    default:
      BadTag("celé číslo", tag, pos);
  }
}

double TRudReader::ReadFloat() {
  const std::size_t pos = FPos;
  switch (const TRudTag tag = ReadTag()) {
    case TRudTag::Extended: {
      const std::string_view raw = ReadRaw(10);
      std::uint8_t bytes[10];
      std::memcpy(bytes, raw.data(), 10);
      return ExtendedToDouble(bytes);
    }
    case TRudTag::Double:
      return std::bit_cast<double>(ReadLE(8));
    case TRudTag::Int64:
      // Whole numbers beyond 2^53 may be rounded, as a double cannot hold them all.
      return static_cast<double>(static_cast<std::int64_t>(ReadLE(8)));
    case TRudTag::Int8:
    case TRudTag::Int16:
    case TRudTag::Int32:
      // Steps back to the tag, because ReadInteger reads it again itself.
      FPos = pos;
      return ReadInteger();
    default:
      BadTag("reálné číslo", tag, pos);
  }
}

std::string TRudReader::ReadString() {
  const std::size_t pos = FPos;
  switch (const TRudTag tag = ReadTag()) {
    case TRudTag::String:
      return sys::ToUtf8(ReadRaw(ReadLE(1)), sys::TCodePage::Cp1250);
    case TRudTag::LString:
      return sys::ToUtf8(ReadRaw(ReadLE(4)), sys::TCodePage::Cp1250);
    case TRudTag::Utf8String:
      return std::string(ReadRaw(ReadLE(4)));
    case TRudTag::WString: {
      const std::uint64_t count = ReadLE(4);
      // Checked before reserve, so a damaged count cannot ask for gigabytes. With 5 bytes left and
      // count 3, 3 exceeds 5 / 2 = 2, and ReadRaw(6) throws.
      if (count > (FData.size() - FPos) / 2) ReadRaw(count * 2);   // raises: not enough data
      std::u16string units;
      units.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i) units.push_back(static_cast<char16_t>(ReadLE(2)));
      return Utf16ToUtf8(units);
    }
    default:
      BadTag("řetězec", tag, pos);
  }
}

std::string TRudReader::ReadChar() {
  const std::size_t pos = FPos;
  std::string text = ReadString();
  // The length is counted in characters after decoding, so "č" passes although it takes two bytes;
  // an empty string is refused.
  if (sys::Utf8Length(text) != 1)
    throw EReadError("Chybná hodnota na pozici " + std::to_string(pos) + ": očekáván jeden znak");
  return text;
}

}  // namespace dozizi::framework
