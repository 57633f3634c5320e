// paradox_private.h — what the Paradox reader and writer share; included only by paradox*.cpp.
//
// Little-endian header words, the scrambling of encrypted tables, code-page conversion of texts, and
// the record encodings of field values (the "sortable" big-endian numbers, BCD, dates and times).
// Format notes: shared/formats/paradox.md (sections cited as §n).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/paradox.h"

namespace dozizi::db::paradox {

// ---- Little-endian words of headers and control structures ----
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void Put16(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8); }
inline void Put32(uint8_t* p, uint32_t v) { Put16(p, v & 0xFFFF); Put16(p + 2, v >> 16); }

// ---- Encryption (§7) ----
// One 256-byte chunk, scrambled or unscrambled in place with the parameters p1..p4.
void EncryptChunk(uint8_t* chunk, uint8_t p1, uint8_t p2, uint8_t p3, uint8_t p4);
void DecryptChunk(uint8_t* chunk, uint8_t p1, uint8_t p2, uint8_t p3, uint8_t p4);
// A whole data or index block of a .DB (size a multiple of 256), block numbers from 1.
void EncryptBlock(uint8_t* block, std::size_t size, unsigned blockNumber, uint32_t key);
void DecryptBlock(uint8_t* block, std::size_t size, unsigned blockNumber, uint32_t key);
// A whole .MB (size a multiple of 256), from offset 0.
void EncryptMemoFile(uint8_t* data, std::size_t size, uint32_t key);
void DecryptMemoFile(uint8_t* data, std::size_t size, uint32_t key);

// ---- Code pages (§8) ----
// Converts the texts of one table between its code page and UTF-8. Single-byte code pages go through
// a 256-entry table built once; multi-byte ones (936 ...) through iconv per text.
class TCodec {
 public:
  // Throws EParadoxError (naming `file`) when the code page is unknown to us and to iconv.
  TCodec(int codePage, std::string_view sortOrderId, const std::filesystem::path& file);
  ~TCodec();
  TCodec(const TCodec&) = delete;
  TCodec& operator=(const TCodec&) = delete;
  // Every byte decodes to a character that encodes back to it: a byte the code page leaves undefined
  // becomes the C1 control character of the same value (80..9F) or U+F7A0..U+F7FF (A0..FF).
  std::string Decode(std::string_view bytes) const;
  // The same into `out` (replaced), reusing its buffer.
  void DecodeInto(std::string_view bytes, std::string& out) const;
  // The same as a view: of `bytes` themselves when they are ASCII only, else of text decoded into
  // `buffer` (left with any size, at least the text's); valid while both stay unchanged.
  std::string_view Decoded(std::string_view bytes, std::string& buffer) const;
  // Characters the code page lacks become '?'.
  std::string Encode(std::string_view utf8) const;
  // As Encode; false, with the first character the code page lacks in `missing`, when there was one.
  bool EncodeExact(std::string_view utf8, std::string& out, char32_t& missing) const;

 private:
  struct TImpl;
  // The shared tables of a code page the project converts itself.
  static std::shared_ptr<const TImpl> OwnTables(int codePage);
  std::shared_ptr<const TImpl> FImpl;
};

// The number of leading bytes below 0x80.
std::size_t AsciiPrefix(std::string_view bytes);

// True when `id` names a known language driver that does not use `codePage`.
bool DriverMismatch(std::string_view id, int codePage);

// ---- Record encodings of values (§3) ----
void PutSortableInt(uint8_t* p, int size, int64_t v);           // size 2 or 4; v != minimum
inline int64_t GetSortableInt(const uint8_t* p, int size) {      // caller checks for all-zero NULL
  if (size == 2) return static_cast<int16_t>(static_cast<uint16_t>(((p[0] << 8) | p[1]) ^ 0x8000));
  const uint32_t u = (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                     (static_cast<uint32_t>(p[2]) << 8) | p[3];
  return static_cast<int32_t>(u ^ 0x80000000u);
}
void PutSortableDouble(uint8_t* p, double v);
double GetSortableDouble(const uint8_t* p);
bool IsAllZero(const uint8_t* p, std::size_t size);

// Days with day 1 = 0001-01-01 (proleptic Gregorian).
int64_t DayNumber(const TDate& d);
TDate DateFromDayNumber(int64_t day);
bool IsValidDate(const TDate& d);

// BCD (§3.3): 17 bytes. Decode keeps the digits before the first nibble above 9.
TBcd DecodeBcd(const uint8_t* p, int decimals);
// The same text into `text` (room for kBcdTextSize bytes); its length, 0 for a damaged value.
constexpr std::size_t kBcdTextSize = 35;
std::size_t DecodeBcdText(const uint8_t* p, char* text);
// Encodes a canonical or plain decimal text ("-12.5", "3", "0.125") rounded half away from zero to
// `decimals` places; false when the text is not a number or needs more than 32 digits.
bool EncodeBcd(std::string_view text, int decimals, uint8_t* p);
// Plain decimal text (no exponent) of a finite double, the shortest that reads back as the same double.
std::string DoubleToDecimalText(double v);

// Fixed record size of a field type; 0 for Alpha/Bytes (declared size) and -1 for blob types.
int FixedFieldSize(TFieldType type);
bool IsBlobType(TFieldType type);
// The Paradox type code byte (§3.2) of a type and back; false/0 for an unknown code.
uint8_t TypeCode(TFieldType type);
bool TypeFromCode(uint8_t code, TFieldType& type);
// Field size in the record: BCD 17, blobs leader + 10, Alpha/Bytes as declared.
int RecordFieldSize(const TFieldDef& field);

std::string Describe(const EParadoxError::TWhere& where);

// The companion of a table with extension `ext` (".PX", ".MB"): the exact name if it exists, else a
// file of the same folder whose stem and extension match case-insensitively; empty when none.
std::filesystem::path FindParadoxCompanion(const std::filesystem::path& dbFile, std::string_view ext);

// `file` if it exists, else a file of the same folder whose name matches it case-insensitively, else
// `file` unchanged.
std::filesystem::path ExistingFileCaseInsensitive(const std::filesystem::path& file);

}  // namespace dozizi::db::paradox
