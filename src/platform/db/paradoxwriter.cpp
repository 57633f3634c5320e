// paradoxwriter.cpp — writes a whole Paradox table (.DB, .PX, .MB) into sibling files and swaps them in.
//
// The field definitions are checked first. Rows given in key order (or of a table without a key) are
// encoded block by block straight into the new .DB under its temporary name, its header written last;
// rows out of order are sorted and checked for duplicate keys before any file is written, by their
// keys alone and then encoded again in key order block by block into the .DB (a table with blobs,
// whose blobs go to the .MB in the order given, is encoded whole in memory and sorted there). The
// .PX and .MB are built in memory and written after the .DB. Layout choices, so that the
// files look like ones the engine rebuilt (§4.4, §5.3, §6):
//   - data blocks are filled to capacity and chained 1 → 2 → … in file order;
//   - the .PX has one leaf entry per data block, index blocks filled to capacity − 1, levels added
//     until one root block remains; the root is the last block;
//   - blobs longer than their leader, and every graphic, go to the .MB: up to 2048 bytes sub-allocated
//     in 16-byte chunks, longer ones in their own block; modification numbers are 1 everywhere (0 for
//     inline blobs);
//   - keyed records are in the language driver's order: Alpha keys by the Czech alphabet for the Czech
//     drivers, else by the bytes of the code page; other key fields by their sortable bytes.
// Invariants: (1) nothing on disk changes before every file is complete under a temporary name;
// (2) the new files replace the old ones in one swap that is either done or undone, whatever moment
// the program dies at (fileswap.h), the .DB renamed last; (3) the stale companions (.PX, .MB,
// secondary indexes) are deleted in that same swap.
#include "platform/db/paradox_private.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <deque>
#include <fstream>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/db/fileswap.h"
#include "platform/db/tablelock.h"
#include "platform/sys/text.h"

namespace dozizi::db {
namespace fs = std::filesystem;
using namespace paradox;

namespace {

// The largest magnitude a short and a long integer field hold (the most negative value of each is
// the file's blank).
constexpr int64_t kShortLimit = 32767;
constexpr int64_t kLongLimit = 2147483647;

constexpr int kMemoBlock = 4096;
constexpr int kSubAllocMax = 2048;    // longer blobs get a block of their own
constexpr int kFirstDataChunk = 0x150 / 16;
constexpr int kChunksPerBlock = 4096 / 16 - kFirstDataChunk;   // 235

std::string TypeName(TFieldType t) { return std::string(1, static_cast<char>(t)); }

// memcmp of the few bytes of a key, inline: eight bytes at a time as big-endian words.
inline int CompareKeyBytes(const uint8_t* a, const uint8_t* b, std::size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b) return *a < *b ? -1 : 1;
  return 0;
}

const char* ValueKind(const TValue& v) {
  static constexpr const char* kNames[] = {"NULL", "bool", "integer", "double", "text", "date",
                                           "time", "timestamp", "bytes", "BCD"};
  return kNames[v.index()];
}

int RequiredVersion(const TParadoxTable& t) {
  int need = 3;
  for (const auto& f : t.Fields) {
    switch (f.Type) {
      case TFieldType::Memo:
      case TFieldType::Blob:
      case TFieldType::FmtMemo:
      case TFieldType::Ole:
      case TFieldType::Graphic: need = std::max(need, 9); break;
      case TFieldType::Long:
      case TFieldType::Logical:
      case TFieldType::AutoInc:
      case TFieldType::Time:
      case TFieldType::Timestamp:
      case TFieldType::Bcd:
      case TFieldType::Bytes: need = std::max(need, 11); break;
      default: break;
    }
  }
  if (t.Header.BlockSize > 4096) need = 12;
  return need;
}

// ---- The .MB being built (§6) ----
class TMemoBuilder {
 public:
  // A builder that only checks what it is given (a record checked before it is posted): it keeps no
  // blocks, so that a check costs no memo file.
  struct TCheckOnly {};
  explicit TMemoBuilder(TCheckOnly) : FCheckOnly(true) {}

  TMemoBuilder() : FData(kMemoBlock, 0) {
    static constexpr uint8_t kHead[] = {0x00, 0x01, 0x00, 0x01, 0x00, 0x82, 0x73, 0x02, 0x00, 0x29, 0x00,
                                        0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x40, 0x00, 0x00, 0x08};
    std::memcpy(FData.data(), kHead, sizeof kHead);
    Put16(FData.data() + 0x29, 0x02A1);
  }

  // Stores a blob and returns its offset|index word; throws std::length_error past 4 GB.
  uint32_t Add(std::string_view blob) {
    const std::size_t len = blob.size();
    if (FCheckOnly) {
      // One record's blobs cannot fill 4 GB together: only the length of each is checked.
      if (len > kSubAllocMax && (len + 9 + kMemoBlock - 1) / kMemoBlock > 0xFFFF)
        throw std::length_error("blob too long for the memo file");
      return 0;
    }
    if (len <= kSubAllocMax) {
      const int chunks = static_cast<int>((len + 15) / 16);
      if (FSubBlock == 0 || FNextSlot < 0 || FNextChunk + chunks > kFirstDataChunk + kChunksPerBlock) {
        FSubBlock = NewBlock(1);
        uint8_t* b = FData.data() + FSubBlock;
        b[0] = 3;
        Put16(b + 1, 1);
        FNextSlot = 63;
        FNextChunk = kFirstDataChunk;
      }
      uint8_t* b = FData.data() + FSubBlock;
      uint8_t* slot = b + 12 + 5 * FNextSlot;
      slot[0] = static_cast<uint8_t>(FNextChunk);
      slot[1] = static_cast<uint8_t>(chunks);
      Put16(slot + 2, 1);
      slot[4] = static_cast<uint8_t>(len % 16 == 0 ? 16 : len % 16);
      std::memcpy(b + FNextChunk * 16, blob.data(), len);
      FNextChunk += chunks;
      return static_cast<uint32_t>(FSubBlock) | static_cast<uint32_t>(FNextSlot--);
    }
    const std::size_t units = (len + 9 + kMemoBlock - 1) / kMemoBlock;
    if (units > 0xFFFF) throw std::length_error("blob too long for the memo file");
    const std::size_t off = NewBlock(units);
    uint8_t* b = FData.data() + off;
    b[0] = 2;
    Put16(b + 1, static_cast<uint32_t>(units));
    Put32(b + 3, static_cast<uint32_t>(len));
    Put16(b + 7, 1);
    std::memcpy(b + 9, blob.data(), len);
    return static_cast<uint32_t>(off) | 0xFF;
  }

  std::vector<uint8_t> Finish(uint32_t key) {
    if (FSubBlock != 0 && FNextSlot >= 0 && FNextChunk < kFirstDataChunk + kChunksPerBlock) {
      Put32(FData.data() + 0x38, static_cast<uint32_t>(FSubBlock) | 2);
      Put32(FData.data() + 0x3C, static_cast<uint32_t>(kFirstDataChunk + kChunksPerBlock - FNextChunk));
    }
    if (key != 0) EncryptMemoFile(FData.data(), FData.size(), key);
    return std::move(FData);
  }

 private:
  std::size_t NewBlock(std::size_t units) {
    const std::size_t off = FData.size();
    if (off + units * kMemoBlock > 0xFFFFFF00ull) throw std::length_error("memo file would exceed 4 GB");
    FData.resize(off + units * kMemoBlock, 0);
    return off;
  }

  bool FCheckOnly = false;
  std::vector<uint8_t> FData;
  std::size_t FSubBlock = 0;
  int FNextSlot = -1;
  int FNextChunk = 0;
};

// ---- Encoding the records ----
class TRecordEncoder {
 public:
  TRecordEncoder(const std::vector<TFieldDef>& fields, const TCodec& codec, const fs::path& file, TMemoBuilder& memo)
      : FFields(fields), FCodec(codec), FFile(file), FMemo(memo) {
    for (const auto& f : fields) FOwnSizes.push_back(RecordFieldSize(f));
  }
  // With the fields' record sizes worked out by the caller and a text buffer of the caller's (both kept
  // alive while the encoder is used), so that an encoder built for one record costs no allocation.
  TRecordEncoder(const std::vector<TFieldDef>& fields, const std::vector<int>& sizes, const TCodec& codec,
                 const fs::path& file, TMemoBuilder& memo, std::string& textBuffer)
      : FFields(fields), FCodec(codec), FFile(file), FMemo(memo), FSizes(&sizes), FText(&textBuffer) {}
  TRecordEncoder(const TRecordEncoder&) = delete;
  TRecordEncoder& operator=(const TRecordEncoder&) = delete;

  // Encodes record `rec` (number `r` in the order given) into `out` (recordSize bytes, zeroed by the caller).
  void Encode(const TRecord& rec, std::size_t r, uint8_t* out) {
    if (rec.size() != FFields.size())
      throw EParadoxInvalidTable({FFile, -1, static_cast<int64_t>(r)},
                                 "record has " + std::to_string(rec.size()) + " values for " +
                                     std::to_string(FFields.size()) + " fields");
    // Held in locals: the record's bytes may alias anything, so the members would be read again for
    // every field.
    const TFieldDef* fields = FFields.data();
    const int* sizes = FSizes->data();
    const TValue* values = rec.data();
    const std::size_t n = rec.size();
    for (std::size_t i = 0; i < n; ++i) {
      Field(fields[i], values[i], out, sizes[i], r);
      out += sizes[i];
    }
  }

  uint32_t MaxAutoInc() const { return FMaxAutoInc; }

  // Encodes record `r` of `list` as Encode does, taking each value where it lies packed, without the
  // record decoded first. Only values that go into their fields as they are, of the kinds a table's
  // rows mostly hold, are encoded so; false on any other (`out` then holds part of the record: the
  // caller zeroes it and goes the general way, which encodes the same bytes or refuses the value).
  bool EncodePacked(const TRecordList& list, std::size_t r, uint8_t* out) {
    TRecordList::TReader values(list, r);
    const std::size_t n = values.Count();
    if (n != FFields.size()) return false;
    const TFieldDef* fields = FFields.data();
    const int* sizes = FSizes->data();
    TPackedValue v;
    for (std::size_t i = 0; i < n; ++i) {
      values.Next(v);
      if (v.Kind != 0 && !PackedField(fields[i], v, out, sizes[i])) return false;
      out += sizes[i];
    }
    return true;
  }

 private:
  [[noreturn]] void Fail(std::size_t r, const TFieldDef& f, const std::string& what) const {
    throw EParadoxInvalidTable({FFile, -1, static_cast<int64_t>(r), f.Name}, what);
  }
  [[noreturn]] void WrongType(std::size_t r, const TFieldDef& f, const TValue& v) const {
    Fail(r, f, std::string("a ") + ValueKind(v) + " value cannot go into a field of type " + TypeName(f.Type));
  }

  // A text in the table's code page; a character the code page lacks is refused.
  // The bytes stay valid until the next text is encoded: one buffer serves every text of the table.
  // A text of ASCII characters alone is the same bytes in every code page: it is its own encoding.
  std::string_view Text(std::size_t r, const TFieldDef& f, const std::string& text) {
    bool ascii = true;
    for (char c : text) ascii &= static_cast<uint8_t>(c) < 0x80;
    if (ascii) return text;
    char32_t missing = 0;
    if (!FCodec.EncodeExact(text, *FText, missing)) {
      std::string letter;
      sys::Utf8Append(letter, missing);
      TDbErrorFacts facts;
      facts.Fault = TDbFault::NotInCodePage;
      facts.Value = text;
      facts.Character = letter;
      throw EParadoxInvalidTable({FFile, -1, static_cast<int64_t>(r), f.Name},
                                 "the table's code page has no character \"" + letter + "\"", std::move(facts));
    }
    return *FText;
  }

  int64_t Integer(std::size_t r, const TFieldDef& f, const TValue& v, int64_t limit) const {
    if (const auto* p = std::get_if<int64_t>(&v); p && *p >= -limit && *p <= limit) return *p;
    return AnyInteger(r, f, v, limit);
  }
  // Integer for a value of any kind; refuses what is not a whole number within the limit.
  [[gnu::noinline]] int64_t AnyInteger(std::size_t r, const TFieldDef& f, const TValue& v, int64_t limit) const {
    int64_t i = 0;
    if (const auto* p = std::get_if<int64_t>(&v)) {
      i = *p;
    } else if (const auto* d = std::get_if<double>(&v); d && std::isfinite(*d) && std::trunc(*d) == *d &&
                                                          std::fabs(*d) <= static_cast<double>(limit)) {
      i = static_cast<int64_t>(*d);
    } else {
      WrongType(r, f, v);
    }
    if (i < -limit || i > limit) {
      TDbErrorFacts facts;
      facts.Fault = TDbFault::OutOfRange;
      facts.Value = std::to_string(i);
      facts.Width = static_cast<int>(limit);
      throw EParadoxInvalidTable({FFile, -1, static_cast<int64_t>(r), f.Name},
                                 std::to_string(i) + " is outside " + std::to_string(-limit) + ".." + std::to_string(limit),
                                 std::move(facts));
    }
    return i;
  }

  void Field(const TFieldDef& f, const TValue& v, uint8_t* p, int size, std::size_t r) {
    if (IsNull(v)) return;   // all zero
    switch (f.Type) {
      case TFieldType::Alpha: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) WrongType(r, f, v);
        const std::string_view bytes = Text(r, f, *s);
        if (bytes.find('\0') != std::string_view::npos) Fail(r, f, "text contains a NUL character");
        if (bytes.size() > static_cast<std::size_t>(size))
          Fail(r, f, "text of " + std::to_string(bytes.size()) + " characters does not fit A" + std::to_string(size));
        std::memcpy(p, bytes.data(), bytes.size());
        return;
      }
      case TFieldType::Bytes: {
        const std::string* s = std::get_if<std::string>(&v);
        if (const auto* b = std::get_if<TBytes>(&v)) s = &b->Data;
        if (!s) WrongType(r, f, v);
        if (s->size() > static_cast<std::size_t>(size))
          Fail(r, f, std::to_string(s->size()) + " bytes do not fit Y" + std::to_string(size));
        std::memcpy(p, s->data(), s->size());
        return;
      }
      case TFieldType::Logical: {
        const auto* b = std::get_if<bool>(&v);
        if (!b) WrongType(r, f, v);
        p[0] = *b ? 0x81 : 0x80;
        return;
      }
      case TFieldType::Short: PutSortableInt(p, 2, Integer(r, f, v, kShortLimit)); return;
      case TFieldType::Long: PutSortableInt(p, 4, Integer(r, f, v, kLongLimit)); return;
      case TFieldType::AutoInc: {
        const int64_t i = Integer(r, f, v, kLongLimit);
        if (i > 0) FMaxAutoInc = std::max<uint32_t>(FMaxAutoInc, static_cast<uint32_t>(i));
        PutSortableInt(p, 4, i);
        return;
      }
      case TFieldType::Number:
      case TFieldType::Money: {
        double d = 0;
        if (const auto* x = std::get_if<double>(&v)) {
          d = *x;
        } else if (const auto* i = std::get_if<int64_t>(&v)) {
          d = static_cast<double>(*i);
        } else {
          WrongType(r, f, v);
        }
        if (!std::isfinite(d)) Fail(r, f, "the number is not finite");
        PutSortableDouble(p, d);
        return;
      }
      case TFieldType::Bcd: {
        std::string own;
        std::string_view text;
        if (const auto* b = std::get_if<TBcd>(&v)) {
          text = b->Text;
        } else if (const auto* d = std::get_if<double>(&v); d && std::isfinite(*d)) {
          own = DoubleToDecimalText(*d);
          text = own;
        } else if (const auto* i = std::get_if<int64_t>(&v)) {
          own = std::to_string(*i);
          text = own;
        } else {
          WrongType(r, f, v);
        }
        if (!EncodeBcd(text, f.Decimals, p))
          Fail(r, f, "\"" + std::string(text) + "\" is not a decimal number of at most 32 digits with " + std::to_string(f.Decimals) +
                         " decimals");
        return;
      }
      case TFieldType::Date: {
        const auto* d = std::get_if<TDate>(&v);
        if (!d) WrongType(r, f, v);
        if (!IsValidDate(*d)) Fail(r, f, "not a valid date from 0001-01-01 to 9999-12-31");
        PutSortableInt(p, 4, DayNumber(*d));
        return;
      }
      case TFieldType::Time: {
        const auto* t = std::get_if<TTime>(&v);
        if (!t) WrongType(r, f, v);
        if (t->Milliseconds < 0 || t->Milliseconds >= 86400000) Fail(r, f, "time of day out of range");
        PutSortableInt(p, 4, t->Milliseconds);
        return;
      }
      case TFieldType::Timestamp: {
        const auto* t = std::get_if<TTimestamp>(&v);
        if (!t) WrongType(r, f, v);
        if (!IsValidDate(t->Date) || t->Time.Milliseconds < 0 || t->Time.Milliseconds >= 86400000)
          Fail(r, f, "not a valid timestamp");
        PutSortableDouble(p, static_cast<double>(DayNumber(t->Date)) * 86400000.0 + t->Time.Milliseconds);
        return;
      }
      case TFieldType::Memo:
      case TFieldType::Blob:
      case TFieldType::FmtMemo:
      case TFieldType::Ole:
      case TFieldType::Graphic:
        Blob(f, v, p, size, r);
        return;
    }
  }

  // A value taken from a packed record (not NULL) into field `f` as Field puts it; false when it is not
  // of a kind the field holds as it is, or would be refused.
  bool PackedField(const TFieldDef& f, const TPackedValue& v, uint8_t* p, int size) {
    constexpr std::size_t kBool = 1, kInt = 2, kFloat = 3, kText = 4;   // the TValue alternatives
    static_assert(std::is_same_v<std::variant_alternative_t<kBool, TValue>, bool> &&
                  std::is_same_v<std::variant_alternative_t<kInt, TValue>, int64_t> &&
                  std::is_same_v<std::variant_alternative_t<kFloat, TValue>, double> &&
                  std::is_same_v<std::variant_alternative_t<kText, TValue>, std::string>);
    switch (f.Type) {
      case TFieldType::Alpha: {
        if (v.Kind != kText) return false;
        std::string_view bytes = v.Bytes;
        if (!sys::IsAscii(bytes)) {
          char32_t missing = 0;
          if (!FCodec.EncodeExact(v.Bytes, *FText, missing)) return false;
          bytes = *FText;
        }
        if (bytes.size() > static_cast<std::size_t>(size) || bytes.find('\0') != std::string_view::npos) return false;
        std::memcpy(p, bytes.data(), bytes.size());
        return true;
      }
      case TFieldType::Logical:
        if (v.Kind != kBool) return false;
        p[0] = v.Bool ? 0x81 : 0x80;
        return true;
      case TFieldType::Short:
        if (v.Kind != kInt || v.Int < -kShortLimit || v.Int > kShortLimit) return false;
        PutSortableInt(p, 2, v.Int);
        return true;
      case TFieldType::Long:
        if (v.Kind != kInt || v.Int < -kLongLimit || v.Int > kLongLimit) return false;
        PutSortableInt(p, 4, v.Int);
        return true;
      case TFieldType::AutoInc:
        if (v.Kind != kInt || v.Int < -kLongLimit || v.Int > kLongLimit) return false;
        if (v.Int > 0) FMaxAutoInc = std::max<uint32_t>(FMaxAutoInc, static_cast<uint32_t>(v.Int));
        PutSortableInt(p, 4, v.Int);
        return true;
      case TFieldType::Number:
      case TFieldType::Money: {
        double d = 0;
        if (v.Kind == kFloat) d = v.Float;
        else if (v.Kind == kInt) d = static_cast<double>(v.Int);
        else return false;
        if (!std::isfinite(d)) return false;
        PutSortableDouble(p, d);
        return true;
      }
      default:
        return false;
    }
  }

  void Blob(const TFieldDef& f, const TValue& v, uint8_t* p, int size, std::size_t r) {
    // The stored bytes: the encoded text, the value's own bytes, or a graphic behind its prefix.
    std::string graphic;
    std::string_view data;
    std::size_t leaderFrom = 0;   // where the leader copy starts in the stored bytes
    if (f.Type == TFieldType::Memo) {
      const auto* s = std::get_if<std::string>(&v);
      if (!s) WrongType(r, f, v);
      data = Text(r, f, *s);
    } else {
      const std::string* s = std::get_if<std::string>(&v);
      if (const auto* b = std::get_if<TBytes>(&v)) s = &b->Data;
      if (!s) WrongType(r, f, v);
      if (f.Type == TFieldType::Graphic && !s->empty()) {
        graphic.assign("\x01\x00\x00\x01", 4);
        graphic.resize(8);
        Put32(reinterpret_cast<uint8_t*>(graphic.data()) + 4, static_cast<uint32_t>(s->size()));
        graphic += *s;
        data = graphic;
        leaderFrom = 8;
      } else {
        data = *s;
      }
    }
    if (data.empty()) return;   // an empty blob is NULL
    if (data.size() > 0xFFFFFFF0u) Fail(r, f, "blob longer than 4 GB");
    const std::size_t leader = size - 10;
    uint32_t pointer = 0;
    uint16_t modNr = 0;
    // A graphic always goes to the .MB: genuine tables never keep one in the record, and readers take
    // an inline graphic's prefix for part of the picture.
    if (data.size() <= leader && f.Type != TFieldType::Graphic) {
      std::memcpy(p, data.data(), data.size());
    } else {
      const std::size_t copy = std::min(leader, data.size() - leaderFrom);
      std::memcpy(p, data.data() + leaderFrom, copy);
      try {
        pointer = FMemo.Add(data);
      } catch (const std::length_error& e) {
        Fail(r, f, e.what());
      }
      modNr = 1;
    }
    Put32(p + leader, pointer);
    Put32(p + leader + 4, static_cast<uint32_t>(data.size()));
    Put16(p + leader + 8, modNr);
  }

  const std::vector<TFieldDef>& FFields;
  const TCodec& FCodec;
  const fs::path& FFile;
  TMemoBuilder& FMemo;
  std::vector<int> FOwnSizes;
  const std::vector<int>* FSizes = &FOwnSizes;
  uint32_t FMaxAutoInc = 0;
  std::string FOwnText;
  std::string* FText = &FOwnText;
};

void CheckDefinition(const TParadoxTable& t, const fs::path& file, const TCodec& codec) {
  auto fail = [&](const std::string& field, const std::string& what) {
    return EParadoxInvalidTable({file, -1, -1, field}, what);
  };
  if (t.Fields.empty() || t.Fields.size() > 255)
    throw fail({}, "a table needs 1 to 255 fields, not " + std::to_string(t.Fields.size()));
  if (t.KeyFieldCount < 0 || t.KeyFieldCount > 16 || t.KeyFieldCount > static_cast<int>(t.Fields.size()))
    throw fail({}, "key field count " + std::to_string(t.KeyFieldCount) + " is not 0 to 16 leading fields");
  const int bs = t.Header.BlockSize;
  if (bs % 1024 != 0 || !(bs == 1024 || bs == 2048 || bs == 3072 || bs == 4096 || bs == 8192 || bs == 16384 || bs == 32768))
    throw fail({}, "block size " + std::to_string(bs) + " is not 1, 2, 4, 8, 16 or 32 KB");
  int recordSize = 0;
  for (std::size_t i = 0; i < t.Fields.size(); ++i) {
    const TFieldDef& f = t.Fields[i];
    const std::string name = codec.Encode(f.Name);
    // Paradox itself creates names of up to 25 characters; longer ones read from other tools' tables
    // are written back as they are.
    if (name.empty() || name.size() > 255 || name.find('\0') != std::string::npos)
      throw fail(f.Name, "a field name has 1 to 255 characters and no NUL");
    for (std::size_t j = 0; j < i; ++j)
      if (sys::SameText(t.Fields[j].Name, f.Name)) throw fail(f.Name, "two fields have this name");
    if (TypeCode(f.Type) == 0) throw fail(f.Name, "unknown field type " + TypeName(f.Type));
    const int fixed = FixedFieldSize(f.Type);
    if (fixed == 0 && (f.Size < 1 || f.Size > 255))
      throw fail(f.Name, "size " + std::to_string(f.Size) + " is not 1 to 255");
    if (fixed < 0) {
      if (f.Size < (f.Type == TFieldType::Memo ? 1 : 0) || f.Size > 240)
        throw fail(f.Name, "blob leader size " + std::to_string(f.Size) + " is not " +
                               (f.Type == TFieldType::Memo ? "1" : "0") + " to 240");
      if (static_cast<int>(i) < t.KeyFieldCount) throw fail(f.Name, "a blob field cannot be a key field");
    }
    if (f.Type == TFieldType::Bcd && (f.Decimals < 0 || f.Decimals > 32))
      throw fail(f.Name, "BCD decimals " + std::to_string(f.Decimals) + " are not 0 to 32");
    recordSize += RecordFieldSize(f);
  }
  if (recordSize > bs - 6)
    throw fail({}, "records of " + std::to_string(recordSize) + " bytes do not fit " + std::to_string(bs) + "-byte blocks");
}

// ---- Headers (§1.5–§1.7, §5.1) ----
struct TLayout {
  int Version = 12;
  int RecordSize = 0;
  int BlockSize = 2048;
  uint32_t NumRecords = 0;
  int Blocks = 0;
  uint32_t Key = 0;
  uint32_t AutoInc = 0;
  TParadoxHeader Driver;   // SortOrder and SortOrderId to write
};

std::vector<uint8_t> DbHeader(const TParadoxTable& t, const TLayout& l, const TCodec& codec, const fs::path& file) {
  const bool extended = l.Version >= 5;
  const int n = static_cast<int>(t.Fields.size());
  const std::size_t nameArea = l.Version >= 12 ? 261 : 79;
  std::vector<uint8_t> h(0x800, 0);
  std::size_t pos = extended ? 0x78 : 0x58;
  auto need = [&](std::size_t bytes) {
    if (pos + bytes > h.size()) h.resize((pos + bytes + 0x7FF) / 0x800 * 0x800, 0);
  };
  need(6 * n + 4 + nameArea);
  for (const auto& f : t.Fields) {
    h[pos++] = TypeCode(f.Type);
    h[pos++] = static_cast<uint8_t>(f.Type == TFieldType::Bcd ? f.Decimals : RecordFieldSize(f));
  }
  pos += 4 + 4 * n;   // RAM pointers
  std::string tableName = codec.Encode(t.Header.TableName.empty() ? file.filename().string() : t.Header.TableName);
  tableName = tableName.substr(0, std::min(tableName.find('\0'), nameArea - 1));
  std::memcpy(h.data() + pos, tableName.data(), tableName.size());
  pos += nameArea;
  for (const auto& f : t.Fields) {
    const std::string name = codec.Encode(f.Name);
    need(name.size() + 1);
    std::memcpy(h.data() + pos, name.data(), name.size());
    pos += name.size() + 1;
  }
  std::size_t real = 0, fieldNumbers = 0, sortId = 0;
  if (extended) {
    need(2 * n);
    fieldNumbers = pos;
    for (int i = 0; i < n; ++i, pos += 2) Put16(h.data() + pos, i + 1);
    const std::string id = l.Driver.SortOrderId.empty() ? "ascii" : l.Driver.SortOrderId.substr(0, 40);
    need(id.size() + 1);
    sortId = pos;
    std::memcpy(h.data() + pos, id.data(), id.size());
    pos += id.size() + 1;
    real = pos;
  } else if (l.Version == 4) {
    need(6);
    pos += 6;
    real = pos;
  } else {
    h.resize(pos);   // Paradox 3.0: the header is exactly what it holds
  }
  uint8_t* d = h.data();
  Put16(d + 0x00, l.RecordSize);
  Put16(d + 0x02, static_cast<uint32_t>(h.size()));
  d[0x04] = t.KeyFieldCount > 0 ? 0 : 2;
  d[0x05] = static_cast<uint8_t>(l.BlockSize / 1024);
  Put32(d + 0x06, l.NumRecords);
  Put16(d + 0x0A, l.Blocks);
  Put16(d + 0x0C, l.Blocks);
  Put16(d + 0x0E, l.Blocks > 0 ? 1 : 0);
  Put16(d + 0x10, l.Blocks);
  Put16(d + 0x12, 3);
  Put16(d + 0x21, n);
  Put16(d + 0x23, t.KeyFieldCount);
  Put32(d + 0x25, extended ? 0xFF00FF00u : l.Key);
  d[0x29] = static_cast<uint8_t>(l.Driver.SortOrder);
  d[0x2D] = 2;   // change count; a keyed table needs at least 2 for its index to count (§5.5)
  d[0x2E] = 1;
  d[0x39] = static_cast<uint8_t>(l.Version);
  Put16(d + 0x3A, l.Blocks);
  Put16(d + 0x3E, l.Key != 0 ? 0 : 0x0F1F);
  Put32(d + 0x49, l.AutoInc);
  Put16(d + 0x51, static_cast<uint32_t>(real));
  if (extended) {
    d[0x56] = 0x20;
    Put16(d + 0x58, 0x100 + l.Version);
    Put16(d + 0x5A, 0x100 + l.Version);
    Put32(d + 0x5C, l.Key);
    Put32(d + 0x60, static_cast<uint32_t>(std::time(nullptr)));
    Put16(d + 0x64, n + 1);
    Put16(d + 0x66, static_cast<uint32_t>(fieldNumbers - 0x58));
    Put16(d + 0x6A, static_cast<uint32_t>(t.Header.CodePage));
    d[0x6C] = 1;
    d[0x6D] = 1;
    Put16(d + 0x6E, static_cast<uint32_t>(sortId - 0x58));
    Put16(d + 0x70, 1);
  }
  return h;
}

// The primary index over the data blocks (§5): levels built bottom-up, root last.
// One data block as the index sees it: the key of its first record (clear bytes) and its record count.
struct TLeaf {
  const uint8_t* Key;
  int64_t Count;
};

// The record count of a data block as the index counts it: from the block's last-record offset, a
// 16-bit word read as signed.
int64_t LeafCount(std::size_t records, int recordSize) {
  const auto offset = static_cast<uint16_t>((records - 1) * static_cast<std::size_t>(recordSize));
  return static_cast<int16_t>(offset) / recordSize + 1;
}

std::vector<uint8_t> BuildIndex(const TParadoxTable& t, const TLayout& l, const std::vector<TLeaf>& leaves,
                                const fs::path& file, const TCodec& codec) {
  int keySize = 0;
  for (int i = 0; i < t.KeyFieldCount; ++i) keySize += RecordFieldSize(t.Fields[i]);
  const int entrySize = keySize + 6;
  int blockSize = std::min(l.BlockSize, 4096);
  while ((blockSize - 6) / entrySize < 3 && blockSize < 32768) blockSize *= 2;
  const int capacity = (blockSize - 6) / entrySize;
  if (capacity < 3) throw EParadoxInvalidTable({file}, "the primary key is too long for an index block");
  const int fill = capacity - 1;

  struct TEntry {
    const uint8_t* Key;
    int Block;
    int64_t Count;
  };
  std::vector<std::vector<uint8_t>> pxBlocks;
  std::vector<TEntry> level;
  std::vector<std::vector<uint8_t>> keys;   // first keys of index blocks (own copies)
  keys.reserve(l.Blocks + 16);
  for (std::size_t b = 0; b < leaves.size(); ++b) level.push_back({leaves[b].Key, static_cast<int>(b + 1), leaves[b].Count});
  uint32_t entries = 0;
  int levels = 0;
  int root = 1;
  while (!level.empty()) {
    ++levels;
    std::vector<TEntry> up;
    for (std::size_t i = 0; i < level.size(); i += fill) {
      const std::size_t m = std::min<std::size_t>(fill, level.size() - i);
      std::vector<uint8_t> blk(blockSize, 0);
      int64_t sum = 0;
      for (std::size_t e = 0; e < m; ++e) {
        uint8_t* p = blk.data() + 6 + e * entrySize;
        std::memcpy(p, level[i + e].Key, keySize);
        PutSortableInt(p + keySize, 2, level[i + e].Block);
        PutSortableInt(p + keySize + 2, 2, std::min<int64_t>(level[i + e].Count, 32767));
        PutSortableInt(p + keySize + 4, 2, 0);
        sum += level[i + e].Count;
      }
      Put16(blk.data() + 4, static_cast<uint32_t>((m - 1) * entrySize));
      entries += static_cast<uint32_t>(m);
      keys.emplace_back(level[i].Key, level[i].Key + keySize);
      pxBlocks.push_back(std::move(blk));
      up.push_back({keys.back().data(), static_cast<int>(pxBlocks.size()), sum});
    }
    if (pxBlocks.size() > 0xFFFF) throw EParadoxInvalidTable({file}, "the primary index needs more than 65535 blocks");
    if (up.size() == 1) {
      root = up[0].Block;
      break;
    }
    level = std::move(up);
  }
  const int nBlocks = static_cast<int>(pxBlocks.size());
  for (int i = 0; i < nBlocks; ++i) {
    Put16(pxBlocks[i].data(), i + 1 < nBlocks ? i + 2 : 0);
    Put16(pxBlocks[i].data() + 2, i);
  }

  const std::size_t nameArea = l.Version >= 12 ? 261 : 79;
  const std::size_t used = 0x58 + 2 * t.KeyFieldCount + 4 + nameArea;
  std::vector<uint8_t> out(l.Version == 3 ? used : 0x800, 0);
  uint8_t* d = out.data();
  Put16(d + 0x00, entrySize);
  Put16(d + 0x02, static_cast<uint32_t>(out.size()));
  d[0x04] = 1;
  d[0x05] = static_cast<uint8_t>(blockSize / 1024);
  Put32(d + 0x06, entries);
  Put16(d + 0x0A, nBlocks);
  Put16(d + 0x0C, nBlocks);
  Put16(d + 0x0E, nBlocks > 0 ? 1 : 0);
  Put16(d + 0x10, nBlocks);
  Put16(d + 0x12, 17);
  Put16(d + 0x1E, root);
  d[0x20] = static_cast<uint8_t>(nBlocks > 0 ? levels : 0);
  Put16(d + 0x21, t.KeyFieldCount);
  d[0x29] = static_cast<uint8_t>(l.Driver.SortOrder);
  d[0x2C] = static_cast<uint8_t>(l.Driver.SortOrder == 0 ? 2 : 2 + l.Driver.SortOrder + 2);   // §5.5
  d[0x39] = static_cast<uint8_t>(l.Version);
  Put16(d + 0x3A, nBlocks);
  Put32(d + 0x49, 1);
  Put16(d + 0x51, l.Version == 3 ? 0 : static_cast<uint32_t>(used));
  std::size_t pos = 0x58;
  for (int i = 0; i < t.KeyFieldCount; ++i) {
    d[pos++] = TypeCode(t.Fields[i].Type);
    d[pos++] = static_cast<uint8_t>(t.Fields[i].Type == TFieldType::Bcd ? t.Fields[i].Decimals : RecordFieldSize(t.Fields[i]));
  }
  pos += 4;
  std::string name = codec.Encode(fs::path(file).replace_extension(".PX").filename().string());
  name = name.substr(0, nameArea - 1);
  std::memcpy(d + pos, name.data(), name.size());
  for (auto& b : pxBlocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

// ---- Files ----
fs::path CompanionPath(const fs::path& db, const std::string& upperExt) {
  if (fs::path found = FindParadoxCompanion(db, upperExt); !found.empty()) return found;
  const std::string ext = db.extension().string();
  const bool lower = !ext.empty() && std::islower(static_cast<unsigned char>(ext.back()));
  fs::path p = db;
  p.replace_extension(lower ? sys::LowerAscii(upperExt) : upperExt);
  return p;
}

bool IsSecondaryIndexExtension(std::string ext) {
  ext = sys::UpperAscii(ext);
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (ext.size() == 4 && (ext[1] == 'X' || ext[1] == 'Y')) {
    if (ext[2] == 'G') return hex(ext[3]);
    return hex(ext[2]) && hex(ext[3]);
  }
  return false;
}

void WriteParadoxFile(const fs::path& path, const std::vector<uint8_t>& head, const std::vector<uint8_t>& body) {
  try {
    WriteWholeFile(path, {&head, &body});
  } catch (const EDatabaseError& e) {
    throw EParadoxError({path}, e);
  }
}

}  // namespace

namespace {

// What checking a record needs beyond the record itself, kept per thread between checks: the codec of
// the last code page, and the record sizes of the layouts of the last few tables, since posts go to a
// handful of tables in turn (a stand's rows, then its compartment's ...). A layout is found by the
// address of its fields and used only while their types and declared sizes, all a record size depends
// on, are still the same.
class TRecordCheck {
 public:
  struct TSizes {
    const TFieldDef* Fields = nullptr;
    std::vector<std::pair<TFieldType, int>> Shape;
    std::vector<int> Sizes;
    std::size_t RecordSize = 0;
  };

  const TCodec& Codec(const fs::path& dbFile, const TParadoxHeader& header) {
    if (!FCodec || FCodePage != header.CodePage || FDriver != header.SortOrderId) {
      FCodec = std::make_unique<TCodec>(header.CodePage, header.SortOrderId, dbFile);
      FCodePage = header.CodePage;
      FDriver = header.SortOrderId;
    }
    return *FCodec;
  }

  const TSizes& Layout(const std::vector<TFieldDef>& fields) {
    TSizes* slot = nullptr;
    for (auto& l : FLayouts)
      if (l.Fields == fields.data() && l.Shape.size() == fields.size()) {
        slot = &l;
        break;
      }
    if (slot != nullptr && SameShape(*slot, fields)) return *slot;
    if (slot == nullptr) {
      if (FLayouts.size() < kLayouts) {
        slot = &FLayouts.emplace_back();
      } else {
        slot = &FLayouts[FNextVictim];
        FNextVictim = (FNextVictim + 1) % kLayouts;
      }
    }
    slot->Fields = fields.data();
    slot->Shape.clear();
    slot->Sizes.clear();
    slot->RecordSize = 0;
    for (const auto& f : fields) {
      slot->Shape.emplace_back(f.Type, f.Size);
      slot->Sizes.push_back(RecordFieldSize(f));
      slot->RecordSize += static_cast<std::size_t>(slot->Sizes.back());
    }
    return *slot;
  }

  // A zeroed record of `size` bytes: the encoder leaves the bytes of a NULL value as they are.
  uint8_t* Raw(std::size_t size) {
    FRaw.assign(size, 0);
    return FRaw.data();
  }
  std::string& Text() { return FText; }

 private:
  static constexpr std::size_t kLayouts = 32;

  static bool SameShape(const TSizes& l, const std::vector<TFieldDef>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].Type != l.Shape[i].first || fields[i].Size != l.Shape[i].second) return false;
    return true;
  }

  std::unique_ptr<TCodec> FCodec;
  int FCodePage = -1;
  std::string FDriver;
  std::vector<TSizes> FLayouts;
  std::size_t FNextVictim = 0;
  std::vector<uint8_t> FRaw;
  std::string FText;
};

// Whether the encoder takes every value of the record as it is, so that encoding it cannot fail: NULL,
// a whole number within its integer field's limits, a number (or a whole number) for a number field, a
// logical for a logical field, a text of ASCII characters without NUL within its text field's size.
// Most posted rows hold nothing else; a row that holds anything else is encoded to be checked.
bool EncodesAsItIs(const std::vector<TFieldDef>& fields, const std::vector<int>& sizes, const TRecord& record) {
  if (record.size() != fields.size()) return false;
  const auto within = [](const TValue& v, int64_t limit) {
    const auto* i = std::get_if<int64_t>(&v);
    return i != nullptr && *i >= -limit && *i <= limit;
  };
  for (std::size_t f = 0; f < record.size(); ++f) {
    const TValue& v = record[f];
    if (IsNull(v)) continue;
    switch (fields[f].Type) {
      case TFieldType::Alpha: {
        const auto* s = std::get_if<std::string>(&v);
        if (s == nullptr || s->size() > static_cast<std::size_t>(sizes[f])) return false;
        for (const char c : *s)
          if (c == '\0' || static_cast<uint8_t>(c) >= 0x80) return false;
        break;
      }
      case TFieldType::Short:
        if (!within(v, kShortLimit)) return false;
        break;
      case TFieldType::Long:
      case TFieldType::AutoInc:
        if (!within(v, kLongLimit)) return false;
        break;
      case TFieldType::Number:
      case TFieldType::Money:
        if (const auto* d = std::get_if<double>(&v)) {
          if (!std::isfinite(*d)) return false;
        } else if (!std::holds_alternative<int64_t>(v)) {
          return false;
        }
        break;
      case TFieldType::Logical:
        if (!std::holds_alternative<bool>(v)) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

void CheckParadoxRecord(const fs::path& dbFile, const std::vector<TFieldDef>& fields, const TParadoxHeader& header,
                        const TRecord& record) {
  thread_local TRecordCheck check;
  const TCodec& codec = check.Codec(dbFile, header);
  const TRecordCheck::TSizes& layout = check.Layout(fields);
  if (EncodesAsItIs(fields, layout.Sizes, record)) return;
  TMemoBuilder memo{TMemoBuilder::TCheckOnly{}};
  TRecordEncoder encoder(fields, layout.Sizes, codec, dbFile, memo, check.Text());
  encoder.Encode(record, 0, check.Raw(layout.RecordSize));
}

namespace {

// The records to write: a packed list or TRecords.
struct TRecordSource {
  const TRecordList* List = nullptr;
  const std::vector<TRecord>* Vector = nullptr;

  std::size_t Size() const { return List != nullptr ? List->size() : Vector->size(); }
  // Record r; one from the list is built in `scratch`.
  const TRecord& Get(std::size_t r, TRecord& scratch) const {
    if (List == nullptr) return (*Vector)[r];
    List->Get(r, scratch);
    return scratch;
  }
  // Encodes record r into `out` (recordSize bytes, zeroed): a record of the list straight from its
  // packed values where the encoder can take them so, else built in `scratch` first.
  void Encode(TRecordEncoder& encoder, std::size_t r, uint8_t* out, std::size_t recordSize, TRecord& scratch) const {
    if (List != nullptr && encoder.EncodePacked(*List, r, out)) return;
    if (List != nullptr) std::fill(out, out + recordSize, uint8_t{0});
    encoder.Encode(Get(r, scratch), r, out);
  }
  std::string_view Text(std::size_t r, std::size_t field) const {
    if (List != nullptr) return List->TextAt(r, field);
    const TRecord& rec = (*Vector)[r];
    const auto* s = field < rec.size() ? std::get_if<std::string>(&rec[field]) : nullptr;
    return s != nullptr ? std::string_view(*s) : std::string_view();
  }
};

// The rank of each row's text in a Czech key field among the field's texts. The texts are put in
// order once, each distinct text once (a key field repeats its texts over many rows). Only equal texts
// compare equal in the Czech order, so equal ranks mean equal texts.
std::vector<uint32_t> CzechRanks(const TRecordSource& records, std::size_t n, std::size_t field) {
  // Each distinct text is kept once: a text read from a list that keeps its rows on disk is valid
  // only until a few more rows are read.
  std::unordered_map<std::string_view, uint32_t> seen;
  std::deque<std::string> owned;
  std::vector<std::string_view> distinct;
  std::vector<uint32_t> ranks(n);
  for (std::size_t r = 0; r < n; ++r) {
    const std::string_view text = records.Text(r, field);
    auto at = seen.find(text);
    if (at == seen.end()) {
      distinct.push_back(owned.emplace_back(text));
      at = seen.emplace(distinct.back(), static_cast<uint32_t>(distinct.size() - 1)).first;
    }
    ranks[r] = at->second;
  }
  std::vector<uint32_t> sorted(distinct.size());
  std::iota(sorted.begin(), sorted.end(), 0u);
  std::sort(sorted.begin(), sorted.end(),
            [&](uint32_t a, uint32_t b) { return sys::CompareCzech(distinct[a], distinct[b]) < 0; });
  std::vector<uint32_t> rankOf(distinct.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) rankOf[sorted[i]] = static_cast<uint32_t>(i);
  for (uint32_t& r : ranks) r = rankOf[r];
  return ranks;
}

// A rank as a big-endian word, which compares as bytes as the rank does.
void PutRank(uint8_t* out, uint32_t rank) {
  out[0] = static_cast<uint8_t>(rank >> 24), out[1] = static_cast<uint8_t>(rank >> 16);
  out[2] = static_cast<uint8_t>(rank >> 8), out[3] = static_cast<uint8_t>(rank);
}

// The order of n rows by their keys, keyBytes each in `keys`, compared as bytes; ties go by row number,
// which keeps rows of equal keys in the order given. Two rows of the same key are a key violation.
std::vector<uint32_t> OrderByKeys(const std::vector<uint8_t>& keys, std::size_t keyBytes, std::size_t n,
                                  const fs::path& dbFile) {
  auto key = [&](std::size_t r) { return keys.data() + r * keyBytes; };
  // Each row's first eight key bytes beside its number: most comparisons of the sort end there.
  struct TSortEntry {
    uint64_t Head;
    uint32_t Row;
  };
  std::vector<TSortEntry> entries(n);
  for (std::size_t r = 0; r < n; ++r) {
    uint8_t head[8] = {};
    std::memcpy(head, key(r), std::min<std::size_t>(keyBytes, 8));
    uint64_t word;
    std::memcpy(&word, head, 8);
    entries[r] = {__builtin_bswap64(word), static_cast<uint32_t>(r)};
  }
  const std::size_t tail = keyBytes > 8 ? keyBytes - 8 : 0;
  auto sameTail = [&](uint32_t a, uint32_t b) { return tail == 0 || CompareKeyBytes(key(a) + 8, key(b) + 8, tail) == 0; };
  std::sort(entries.begin(), entries.end(), [&](const TSortEntry& a, const TSortEntry& b) {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (tail > 0) {
      const int c = CompareKeyBytes(key(a.Row) + 8, key(b.Row) + 8, tail);
      if (c != 0) return c < 0;
    }
    return a.Row < b.Row;
  });
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = entries[i].Row;
  for (std::size_t i = 1; i < n; ++i) {
    if (entries[i - 1].Head == entries[i].Head && sameTail(entries[i - 1].Row, entries[i].Row)) {
      const uint32_t later = std::max(order[i - 1], order[i]), earlier = std::min(order[i - 1], order[i]);
      throw EParadoxKeyViolation({dbFile, -1, later},
                                 "duplicate primary key: the same key as record " + std::to_string(earlier));
    }
  }
  return order;
}

void WriteTable(const fs::path& dbFileGiven, const TParadoxTable& table, const TRecordSource& records,
                const TParadoxWriteOptions& options) {
  const fs::path dbFile = ExistingFileCaseInsensitive(dbFileGiven);
  TParadoxTable const& t = table;
  TLayout l;
  // A table whose language driver does not fit its code page gets the usual driver of the page.
  l.Driver = t.Header;
  if (DriverMismatch(l.Driver.SortOrderId, l.Driver.CodePage)) SetParadoxLanguageDriver(l.Driver, l.Driver.CodePage);
  l.Version = std::max(t.Header.Version, RequiredVersion(t));
  if (l.Version >= 5 && l.Version < 9 && RequiredVersion(t) >= 9) l.Version = 9;
  if (l.Version > 12) l.Version = 12;
  l.BlockSize = t.Header.BlockSize;
  // Paradox 3.x headers store no code page; the texts still use the one the caller gives.
  const TCodec codec(t.Header.CodePage, t.Header.SortOrderId, dbFile);
  CheckDefinition(t, dbFile, codec);
  l.Key = t.Header.EncryptionKey;
  if (options.Password) l.Key = ParadoxPasswordChecksum(codec.Encode(*options.Password));

  for (const auto& f : t.Fields) l.RecordSize += RecordFieldSize(f);
  const std::size_t n = records.Size();
  const int capacity = (l.BlockSize - 6) / l.RecordSize;
  const std::size_t nBlocks = (n + capacity - 1) / capacity;
  std::size_t keySize = 0;
  for (int i = 0; i < t.KeyFieldCount; ++i) keySize += static_cast<std::size_t>(RecordFieldSize(t.Fields[i]));

  // Key order. Alpha keys follow the language driver: the Czech alphabet for the Czech drivers, else
  // the bytes of the code page; other fields their sortable bytes. A key part is a run of key fields
  // compared by their bytes in the record, or one Alpha field compared by the Czech alphabet.
  struct TKeyPart {
    std::size_t Field, Offset, Size;
    bool CzechText;
  };
  std::vector<TKeyPart> parts;
  {
    const bool czech = ParadoxCzechSortOrder(l.Driver);
    std::size_t offset = 0;
    for (int i = 0; i < t.KeyFieldCount; ++i) {
      const auto size = static_cast<std::size_t>(RecordFieldSize(t.Fields[i]));
      const bool czechText = czech && t.Fields[i].Type == TFieldType::Alpha;
      if (!czechText && !parts.empty() && !parts.back().CzechText)
        parts.back().Size += size;
      else
        parts.push_back({static_cast<std::size_t>(i), offset, size, czechText});
      offset += size;
    }
  }
  auto text = [&](uint32_t r, std::size_t field) { return records.Text(r, field); };
  // Rows a and b by their encoded records (their key fields first).
  auto compareKeys = [&](const uint8_t* ka, uint32_t a, const uint8_t* kb, uint32_t b) {
    for (const TKeyPart& k : parts) {
      const int c = k.CzechText ? sys::CompareCzech(text(a, k.Field), text(b, k.Field))
                                : CompareKeyBytes(ka + k.Offset, kb + k.Offset, k.Size);
      if (c != 0) return c;
    }
    return 0;
  };

  // Invariant (1): every file complete under a temporary name.
  const fs::path pxFile = CompanionPath(dbFile, ".PX"), mbFile = CompanionPath(dbFile, ".MB");
  TFileSwap swap(dbFile);
  const fs::path dbTemp = swap.Add(dbFile);
  TMemoBuilder memo;
  std::vector<uint8_t> index;

  // Rows given in rising key order, as a table filled row after row mostly is, go to the file block
  // by block as they are encoded: the table is never held as file bytes. Rows found out of order on
  // the way are encoded again below, in memory, to be sorted.
  bool streamed = false;
  std::vector<uint8_t> header;
  try {
    TLayout estimate = l;
    estimate.Blocks = static_cast<int>(nBlocks);
    estimate.NumRecords = static_cast<uint32_t>(n);
    header = DbHeader(t, estimate, codec, dbFile);
  } catch (const EParadoxError&) {
    header.clear();   // the table is refused below, as it always was
  }
  if (!header.empty() && nBlocks <= 0xFFFF && n <= 0xFFFFFFFFull) {
    // Failures of the file itself are reported as WriteParadoxFile reports them.
    auto io = [&dbTemp](auto&& write) {
      try {
        write();
      } catch (const EParadoxError&) {
        throw;
      } catch (const EDatabaseError& e) {
        throw EParadoxError({dbTemp}, e);
      }
    };
    std::optional<TFileWriter> out;
    io([&] {
      out.emplace(dbTemp, header.size() + nBlocks * static_cast<std::size_t>(l.BlockSize));
      out->Write(header.data(), header.size());
    });
    TRecordEncoder encoder(t.Fields, codec, dbFile, memo);
    // Blocks go to the file some at a time, in one write each.
    const std::size_t blockBytes = static_cast<std::size_t>(l.BlockSize);
    const std::size_t perWrite = std::max<std::size_t>(1, (std::size_t{256} << 10) / blockBytes);
    std::vector<uint8_t> batch(std::min(perWrite, std::max<std::size_t>(nBlocks, 1)) * blockBytes);
    std::vector<uint8_t> firstKeys(nBlocks * keySize);
    std::vector<uint8_t> lastKey(keySize);
    TRecord scratch;
    bool rising = true;
    for (std::size_t b = 0; b < nBlocks && rising; ++b) {
      uint8_t* const block = batch.data() + (b % perWrite) * blockBytes;
      std::fill(block, block + blockBytes, uint8_t{0});
      const std::size_t first = b * capacity, count = std::min<std::size_t>(capacity, n - first);
      for (std::size_t i = 0; i < count && rising; ++i) {
        const std::size_t r = first + i;
        uint8_t* rec = block + 6 + i * static_cast<std::size_t>(l.RecordSize);
        records.Encode(encoder, r, rec, static_cast<std::size_t>(l.RecordSize), scratch);
        if (keySize == 0) continue;
        if (r > 0 && compareKeys(lastKey.data(), static_cast<uint32_t>(r - 1), rec, static_cast<uint32_t>(r)) >= 0)
          rising = false;
        std::memcpy(lastKey.data(), rec, keySize);
      }
      if (!rising) break;
      Put16(block, b + 1 < nBlocks ? static_cast<uint32_t>(b + 2) : 0);
      Put16(block + 2, static_cast<uint32_t>(b));
      Put16(block + 4, static_cast<uint32_t>((count - 1) * l.RecordSize));
      if (keySize > 0) std::memcpy(firstKeys.data() + b * keySize, block + 6, keySize);
      if (l.Key != 0) EncryptBlock(block, l.BlockSize, static_cast<unsigned>(b + 1), l.Key);
      if (b % perWrite == perWrite - 1 || b + 1 == nBlocks)
        io([&] { out->Write(batch.data(), (b % perWrite + 1) * blockBytes); });
    }
    if (rising) {
      l.AutoInc = std::max(t.Header.AutoIncrement, encoder.MaxAutoInc());
      l.Blocks = static_cast<int>(nBlocks);
      l.NumRecords = static_cast<uint32_t>(n);
      const std::vector<uint8_t> final = DbHeader(t, l, codec, dbFile);
      if (final.size() > 0xF800) throw EParadoxInvalidTable({dbFile}, "the field names do not fit a Paradox header");
      if (final.size() != header.size()) throw std::logic_error("Paradox header changed its size");
      io([&] {
        out->WriteAt(0, final.data(), final.size());
        out->Close();
      });
      if (t.KeyFieldCount > 0) {
        std::vector<TLeaf> leaves(nBlocks);
        for (std::size_t b = 0; b < nBlocks; ++b)
          leaves[b] = {firstKeys.data() + b * keySize, LeafCount(std::min<std::size_t>(capacity, n - b * capacity), l.RecordSize)};
        index = BuildIndex(t, l, leaves, dbFile, codec);
      }
      streamed = true;
    }
  }

  const bool hasBlobs = std::any_of(t.Fields.begin(), t.Fields.end(), [](const auto& f) { return IsBlobType(f.Type); });
  if (!streamed && !hasBlobs) {
    // Rows out of key order, of a table without blobs: only their keys are held. Each row is encoded
    // in the order given (which checks every value) and its key kept as bytes that compare as the key
    // does (a Czech text as the big-endian rank of the text among the key's texts, other fields as they
    // are); once the order is known the rows are encoded again in it, block by block, into the file.
    memo = TMemoBuilder();
    TRecordEncoder encoder(t.Fields, codec, dbFile, memo);
    TRecord scratch;
    std::vector<uint8_t> raw(static_cast<std::size_t>(l.RecordSize));
    auto encode = [&](std::size_t r) {
      std::fill(raw.begin(), raw.end(), uint8_t{0});
      records.Encode(encoder, r, raw.data(), raw.size(), scratch);
    };
    std::vector<std::size_t> sortOffset;
    std::size_t keyBytes = 0;
    for (const TKeyPart& k : parts) {
      sortOffset.push_back(keyBytes);
      keyBytes += k.CzechText ? 4 : k.Size;
    }
    std::vector<uint8_t> keys(n * keyBytes);
    for (std::size_t r = 0; r < n; ++r) {
      encode(r);
      for (std::size_t p = 0; p < parts.size(); ++p)
        if (!parts[p].CzechText) std::memcpy(keys.data() + r * keyBytes + sortOffset[p], raw.data() + parts[p].Offset, parts[p].Size);
    }
    l.AutoInc = std::max(t.Header.AutoIncrement, encoder.MaxAutoInc());
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (!parts[p].CzechText) continue;
      const std::vector<uint32_t> ranks = CzechRanks(records, n, parts[p].Field);
      for (std::size_t r = 0; r < n; ++r) PutRank(keys.data() + r * keyBytes + sortOffset[p], ranks[r]);
    }

    // Key order and duplicate keys.
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    if (t.KeyFieldCount > 0) {
      auto key = [&](std::size_t r) { return keys.data() + r * keyBytes; };
      std::size_t rising = 1;
      while (rising < n && CompareKeyBytes(key(rising - 1), key(rising), keyBytes) < 0) ++rising;
      if (rising < n) order = OrderByKeys(keys, keyBytes, n, dbFile);
    }
    keys = {};

    // Data blocks (§4): full, chained in file order.
    if (nBlocks > 0xFFFF) throw EParadoxInvalidTable({dbFile}, "the table needs more than 65535 blocks; use larger blocks");
    if (n > 0xFFFFFFFFull) throw EParadoxInvalidTable({dbFile}, "too many records");
    l.Blocks = static_cast<int>(nBlocks);
    l.NumRecords = static_cast<uint32_t>(n);
    header = DbHeader(t, l, codec, dbFile);
    if (header.size() > 0xF800) throw EParadoxInvalidTable({dbFile}, "the field names do not fit a Paradox header");
    if (t.KeyFieldCount > 0) {   // each block's first key, from its first row encoded again
      std::vector<uint8_t> firstKeys(nBlocks * keySize);
      std::vector<TLeaf> leaves(nBlocks);
      for (std::size_t b = 0; b < nBlocks; ++b) {
        encode(order[b * capacity]);
        std::memcpy(firstKeys.data() + b * keySize, raw.data(), keySize);
        leaves[b] = {firstKeys.data() + b * keySize, LeafCount(std::min<std::size_t>(capacity, n - b * capacity), l.RecordSize)};
      }
      index = BuildIndex(t, l, leaves, dbFile, codec);
    }
    // The blocks some at a time, in one write each.
    const std::size_t blockBytes = static_cast<std::size_t>(l.BlockSize);
    const std::size_t perWrite = std::max<std::size_t>(1, (std::size_t{256} << 10) / blockBytes);
    std::vector<uint8_t> batch(std::min(perWrite, std::max<std::size_t>(nBlocks, 1)) * blockBytes);
    try {
      TFileWriter out(dbTemp, header.size() + nBlocks * blockBytes);
      out.Write(header.data(), header.size());
      for (std::size_t b = 0; b < nBlocks; ++b) {
        uint8_t* const block = batch.data() + (b % perWrite) * blockBytes;
        std::fill(block, block + blockBytes, uint8_t{0});
        const std::size_t first = b * capacity, count = std::min<std::size_t>(capacity, n - first);
        for (std::size_t i = 0; i < count; ++i) {
          const std::size_t r = order[first + i];
          records.Encode(encoder, r, block + 6 + i * static_cast<std::size_t>(l.RecordSize),
                         static_cast<std::size_t>(l.RecordSize), scratch);
        }
        Put16(block, b + 1 < nBlocks ? static_cast<uint32_t>(b + 2) : 0);
        Put16(block + 2, static_cast<uint32_t>(b));
        Put16(block + 4, static_cast<uint32_t>((count - 1) * l.RecordSize));
        if (l.Key != 0) EncryptBlock(block, l.BlockSize, static_cast<unsigned>(b + 1), l.Key);
        if (b % perWrite == perWrite - 1 || b + 1 == nBlocks) out.Write(batch.data(), (b % perWrite + 1) * blockBytes);
      }
      out.Close();
    } catch (const EParadoxError&) {
      throw;
    } catch (const EDatabaseError& e) {
      throw EParadoxError({dbTemp}, e);   // as WriteParadoxFile reports a failed write
    }
  } else if (!streamed) {
    memo = TMemoBuilder();
    // Records are encoded straight into the data blocks (§4), full and in the order given; rows that
    // turn out not to be in key order are moved to their places afterwards.
    std::vector<uint8_t> blocks(nBlocks * l.BlockSize, 0);
    auto slot = [&](std::size_t r) {
      return blocks.data() + (r / capacity) * l.BlockSize + 6 + (r % capacity) * static_cast<std::size_t>(l.RecordSize);
    };
    TRecordEncoder encoder(t.Fields, codec, dbFile, memo);
    TRecord scratch;
    for (std::size_t r = 0; r < n; ++r) encoder.Encode(records.Get(r, scratch), r, slot(r));
    l.AutoInc = std::max(t.Header.AutoIncrement, encoder.MaxAutoInc());

    // Key order and duplicate keys.
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    if (t.KeyFieldCount > 0) {
      auto key = [&](uint32_t r) { return slot(r); };
      auto compare = [&](uint32_t a, uint32_t b) { return compareKeys(key(a), a, key(b), b); };
      // Rows given in rising key order, as a table filled row after row mostly is, need no sort and hold
      // no duplicate; otherwise they are sorted and checked.
      std::size_t rising = 1;
      while (rising < n && compare(order[rising - 1], order[rising]) < 0) ++rising;
      if (rising < n) {
        // Each row's key as bytes that compare as the key does (a Czech text as its rank, the other
        // fields as they are).
        std::size_t keyBytes = 0;
        for (const TKeyPart& k : parts) keyBytes += k.CzechText ? 4 : k.Size;
        std::vector<uint8_t> keys(n * keyBytes);
        std::size_t at = 0;
        for (const TKeyPart& k : parts) {
          if (k.CzechText) {
            const std::vector<uint32_t> ranks = CzechRanks(records, n, k.Field);
            for (std::size_t r = 0; r < n; ++r) PutRank(keys.data() + r * keyBytes + at, ranks[r]);
            at += 4;
          } else {
            for (std::size_t r = 0; r < n; ++r)
              std::memcpy(keys.data() + r * keyBytes + at, key(static_cast<uint32_t>(r)) + k.Offset, k.Size);
            at += k.Size;
          }
        }
        order = OrderByKeys(keys, keyBytes, n, dbFile);
      }
    }

    // Rows put in key order, when they were not given so.
    bool moved = false;
    for (std::size_t i = 0; i < n && !moved; ++i) moved = order[i] != i;
    if (moved) {
      // In place, cycle by cycle of the permutation: place i takes the record at order[i].
      const auto size = static_cast<std::size_t>(l.RecordSize);
      std::vector<uint8_t> held(size);
      std::vector<bool> done(n, false);
      for (std::size_t start = 0; start < n; ++start) {
        if (done[start] || order[start] == start) continue;
        std::memcpy(held.data(), slot(start), size);
        std::size_t at = start;
        for (;;) {
          done[at] = true;
          const std::size_t from = order[at];
          if (from == start) {
            std::memcpy(slot(at), held.data(), size);
            break;
          }
          std::memcpy(slot(at), slot(from), size);
          at = from;
        }
      }
    }

    // Data blocks (§4): full, chained in file order.
    if (nBlocks > 0xFFFF) throw EParadoxInvalidTable({dbFile}, "the table needs more than 65535 blocks; use larger blocks");
    if (n > 0xFFFFFFFFull) throw EParadoxInvalidTable({dbFile}, "too many records");
    l.Blocks = static_cast<int>(nBlocks);
    l.NumRecords = static_cast<uint32_t>(n);
    for (std::size_t b = 0; b < nBlocks; ++b) {
      uint8_t* blk = blocks.data() + b * l.BlockSize;
      const std::size_t first = b * capacity, count = std::min<std::size_t>(capacity, n - first);
      Put16(blk, b + 1 < nBlocks ? static_cast<uint32_t>(b + 2) : 0);
      Put16(blk + 2, static_cast<uint32_t>(b));
      Put16(blk + 4, static_cast<uint32_t>((count - 1) * l.RecordSize));
    }

    header = DbHeader(t, l, codec, dbFile);
    if (header.size() > 0xF800) throw EParadoxInvalidTable({dbFile}, "the field names do not fit a Paradox header");
    if (t.KeyFieldCount > 0) {   // from the clear blocks
      std::vector<TLeaf> leaves(nBlocks);
      for (std::size_t b = 0; b < nBlocks; ++b)
        leaves[b] = {blocks.data() + b * l.BlockSize + 6, LeafCount(std::min<std::size_t>(capacity, n - b * capacity), l.RecordSize)};
      index = BuildIndex(t, l, leaves, dbFile, codec);
    }
    if (l.Key != 0)
      for (std::size_t b = 0; b < nBlocks; ++b)
        EncryptBlock(blocks.data() + b * l.BlockSize, l.BlockSize, static_cast<unsigned>(b + 1), l.Key);
    WriteParadoxFile(dbTemp, header, blocks);
  }
  if (t.KeyFieldCount > 0) WriteParadoxFile(swap.Add(pxFile), index, {});
  if (hasBlobs) WriteParadoxFile(swap.Add(mbFile), memo.Finish(l.Key), {});

  // Invariant (3): stale companions go in the same swap.
  std::error_code ec;
  if (t.KeyFieldCount == 0 && fs::exists(pxFile, ec)) swap.Delete(pxFile);
  if (!hasBlobs && fs::exists(mbFile, ec)) swap.Delete(mbFile);
  const fs::path folder = dbFile.has_parent_path() ? dbFile.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (sys::SameTextAscii(p.stem().string(), dbFile.stem().string()) && IsSecondaryIndexExtension(p.extension().string()))
      swap.Delete(p);
  }
  // Invariant (2).
  try {
    swap.Commit();
  } catch (const EParadoxError&) {
    throw;
  } catch (const EDatabaseError& e) {
    throw EParadoxError({dbFile}, e);
  }
}

}  // namespace

void WriteParadoxTable(const fs::path& dbFile, const TParadoxTable& table, const TParadoxWriteOptions& options) {
  WriteTable(dbFile, table, {&table.Records, nullptr}, options);
}

void WriteParadoxTable(const fs::path& dbFile, const TParadoxTable& table, const std::vector<TRecord>& records,
                       const TParadoxWriteOptions& options) {
  WriteTable(dbFile, table, {nullptr, &records}, options);
}

void WriteParadoxTable(const fs::path& dbFile, const TParadoxTable& table, const TRecordList& records,
                       const TParadoxWriteOptions& options) {
  WriteTable(dbFile, table, {&records, nullptr}, options);
}

}  // namespace dozizi::db
