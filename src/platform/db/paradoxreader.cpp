// paradoxreader.cpp — reads a whole Paradox table (.DB, and its .MB when blobs live there) into memory.
//
// The .DB is read at once and walked along its block chain (§4), the only place records live; the
// .PX is not needed to read. Everything taken from the file is checked before it is used: header
// words, field descriptors, block numbers (with a visited set, so a looping chain ends), record
// counts, blob pointers and MB block headers. Damage throws EParadoxCorrupt naming file, block,
// record and field; nothing is read outside the buffers.
#include "platform/db/paradox_private.h"

#include <algorithm>
#include <fstream>

#include "platform/sys/text.h"

namespace dozizi::db {
namespace fs = std::filesystem;
using namespace paradox;

namespace {

constexpr uint32_t kV4EncryptionMark = 0xFF00FF00;

bool ValidBlockSizeCode(int code) {
  return code == 1 || code == 2 || code == 3 || code == 4 || code == 8 || code == 16 || code == 32;
}

// The whole file, or its first `limit` bytes.
std::vector<uint8_t> ReadWholeFile(const fs::path& file, std::streamoff limit = -1) {
  // A folder opens as a stream on some systems and then reports a nonsense size.
  std::error_code ec;
  if (fs::is_directory(file, ec)) throw EParadoxError({file}, "cannot open the file: it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EParadoxError({file}, "cannot open the file");
  in.seekg(0, std::ios::end);
  auto size = static_cast<std::streamoff>(in.tellg());
  if (size < 0) throw EParadoxError({file}, "cannot read the file");
  if (limit >= 0) size = std::min(size, limit);
  in.seekg(0);
  std::vector<uint8_t> data(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size))
    throw EParadoxError({file}, "cannot read the file");
  return data;
}

// The header as far as the reader needs it (§1.5–§1.7).
struct THeader {
  int RecordSize = 0;
  int HeaderSize = 0;
  int FileType = 0;
  int BlockSize = 0;
  int FirstBlock = 0;
  int NumFields = 0;
  int KeyFields = 0;
  int Version = 0;
  uint32_t Key = 0;
  std::vector<TFieldDef> Fields;
  std::vector<int> FieldSizes;   // bytes in the record
};

}  // namespace

namespace paradox {
fs::path FindParadoxCompanion(const fs::path& dbFile, std::string_view ext) {
  fs::path exact = dbFile;
  exact.replace_extension(std::string(ext));
  std::error_code ec;
  if (fs::is_regular_file(exact, ec)) return exact;
  const fs::path folder = dbFile.has_parent_path() ? dbFile.parent_path() : fs::path(".");
  const std::string stem = dbFile.stem().string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (sys::SameTextAscii(p.stem().string(), stem) && sys::SameTextAscii(p.extension().string(), ext) &&
        it->is_regular_file(ec))
      return p;
  }
  return {};
}

fs::path ExistingFileCaseInsensitive(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return file;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (sys::SameTextAscii(it->path().filename().string(), file.filename().string())) return it->path();
  return file;
}
}  // namespace paradox

namespace {

THeader ParseHeader(const std::vector<uint8_t>& data, const fs::path& file, TParadoxHeader& info) {
  auto bad = [&](const std::string& what) { return EParadoxCorrupt({file}, what); };
  if (data.size() < 0x58)
    throw bad("the file is " + std::to_string(data.size()) + " bytes long, too short for a Paradox header");
  const uint8_t* d = data.data();
  THeader h;
  h.RecordSize = Get16(d);
  h.HeaderSize = Get16(d + 2);
  h.FileType = d[4];
  const int bsCode = d[5];
  h.FirstBlock = Get16(d + 0x0E);
  h.NumFields = Get16(d + 0x21);
  h.KeyFields = Get16(d + 0x23);
  h.Version = d[0x39];
  if (h.FileType == 1 || (h.FileType >= 3 && h.FileType <= 8))
    throw bad("this is a Paradox index file (type " + std::to_string(h.FileType) + "), not a table");
  if (h.FileType != 0 && h.FileType != 2) throw bad("unknown file type " + std::to_string(h.FileType));
  if (h.Version < 3 || h.Version > 15) throw bad("unknown version byte " + std::to_string(h.Version));
  if (!ValidBlockSizeCode(bsCode)) throw bad("unknown block size code " + std::to_string(bsCode));
  h.BlockSize = bsCode * 1024;
  if (h.HeaderSize < 0x58 || static_cast<std::size_t>(h.HeaderSize) > data.size())
    throw bad("header size " + std::to_string(h.HeaderSize) + " does not fit a file of " +
              std::to_string(data.size()) + " bytes");
  if (h.NumFields < 1 || h.NumFields > 255) throw bad("field count " + std::to_string(h.NumFields) + " is not 1 to 255");
  if (h.KeyFields > h.NumFields || (h.FileType == 0) != (h.KeyFields > 0))
    throw bad("key field count " + std::to_string(h.KeyFields) + " does not match file type " +
              std::to_string(h.FileType) + " and " + std::to_string(h.NumFields) + " fields");
  if (h.RecordSize < 1 || h.RecordSize > h.BlockSize - 6)
    throw bad("record size " + std::to_string(h.RecordSize) + " does not fit " + std::to_string(h.BlockSize) +
              "-byte blocks");
  const bool extended = h.Version >= 5;
  const uint32_t enc1 = Get32(d + 0x25);
  h.Key = enc1 == kV4EncryptionMark ? (extended ? Get32(d + 0x5C) : 0) : enc1;

  const std::size_t end = h.HeaderSize;
  std::size_t pos = extended ? 0x78 : 0x58;
  const std::size_t nameArea = h.Version >= 12 ? 261 : 79;
  if (pos + 6 * static_cast<std::size_t>(h.NumFields) + 4 + nameArea > end)
    throw bad("header of " + std::to_string(end) + " bytes is too short for " + std::to_string(h.NumFields) + " fields");
  const std::size_t infoPos = pos;
  pos += 2 * h.NumFields + 4 + 4 * h.NumFields;
  {
    const char* name = reinterpret_cast<const char*>(d + pos);
    info.TableName.assign(name, strnlen(name, nameArea));
  }
  pos += nameArea;
  std::vector<std::string> rawNames;
  for (int i = 0; i < h.NumFields; ++i) {
    if (pos >= end) throw bad("field names run past the end of the header");
    const char* name = reinterpret_cast<const char*>(d + pos);
    const std::size_t len = strnlen(name, end - pos);
    if (pos + len >= end) throw bad("field names run past the end of the header");
    rawNames.emplace_back(name, len);
    pos += len + 1;
  }
  info.Version = h.Version;
  info.BlockSize = h.BlockSize;
  info.EncryptionKey = h.Key;
  info.SortOrder = d[0x29];
  info.AutoIncrement = Get32(d + 0x49);
  info.CodePage = 437;
  info.SortOrderId.clear();
  if (extended) {
    info.CodePage = Get16(d + 0x6A);
    std::size_t sortPos = pos + 2 * h.NumFields;
    const std::size_t stated = Get16(d + 0x6E) + 0x58u;
    if (Get16(d + 0x6E) != 0 && stated < end) sortPos = stated;
    if (sortPos < end) {
      const char* id = reinterpret_cast<const char*>(d + sortPos);
      info.SortOrderId.assign(id, strnlen(id, std::min<std::size_t>(end - sortPos, 64)));
    }
  }

  // Field descriptors (§3.2).
  int sum = 0;
  for (int i = 0; i < h.NumFields; ++i) {
    const uint8_t code = d[infoPos + 2 * i], size = d[infoPos + 2 * i + 1];
    TFieldDef f;
    f.Name = rawNames[i];   // converted to UTF-8 once the code page is known
    auto badField = [&](const std::string& what) { return EParadoxCorrupt({file, -1, -1, f.Name}, what); };
    if (!TypeFromCode(code, f.Type)) throw badField("unknown field type code " + std::to_string(code));
    const int fixed = FixedFieldSize(f.Type);
    int bytes = size;
    if (f.Type == TFieldType::Bcd) {
      if (size > 32) throw badField("BCD field with " + std::to_string(size) + " decimals");
      f.Decimals = size;
      bytes = 17;
    } else if (fixed > 0) {
      if (size != fixed) throw badField("field size " + std::to_string(size) + ", expected " + std::to_string(fixed));
    } else if (fixed < 0) {
      if (size < 10) throw badField("blob field size " + std::to_string(size) + " is below 10");
      f.Size = size - 10;
    } else {
      if (size < 1) throw badField("field size 0");
      f.Size = size;
    }
    sum += bytes;
    h.Fields.push_back(std::move(f));
    h.FieldSizes.push_back(bytes);
  }
  if (sum != h.RecordSize)
    throw bad("fields take " + std::to_string(sum) + " bytes but the record size is " + std::to_string(h.RecordSize));
  return h;
}

// The header's counts held against the file's length: the records it counts must fit in the blocks it
// counts in use, and those blocks must reach as far into the file as their number needs (the chain's
// blocks are distinct, so the last of them in the file is at least block `used`). A table cut short (a
// copy that stopped, a full disk) is refused whole instead of being read in part. What the header
// cannot tell (a chain block's records past the file's end) is checked as the chain is walked.
void CheckCountsAgainstFile(const THeader& h, const uint8_t* d, uint64_t fileSize, const fs::path& file) {
  const uint64_t records = Get32(d + 6), used = Get16(d + 0x0A);
  const uint64_t capacity = static_cast<uint64_t>((h.BlockSize - 6) / h.RecordSize);
  if (records > used * capacity)
    throw EParadoxCorrupt({file}, "the header counts " + std::to_string(records) + " records in " + std::to_string(used) +
                                      " blocks, which hold at most " + std::to_string(used * capacity));
  if (used > 0 && h.HeaderSize + (used - 1) * static_cast<uint64_t>(h.BlockSize) + 6 > fileSize)
    throw EParadoxCorrupt({file}, "the header counts " + std::to_string(used) + " blocks in use, but the file ends after " +
                                      std::to_string(fileSize) + " bytes, inside block " +
                                      std::to_string(fileSize <= static_cast<uint64_t>(h.HeaderSize)
                                                         ? 0
                                                         : (fileSize - h.HeaderSize) / h.BlockSize + 1));
}

// Reads byte ranges of a file, whatever their number, through one open stream; the part of a range
// past the end of the file reads as zeros.
class TFileReader {
 public:
  // `window`: bytes read at once, for readers that go through the file in order; 0 reads just what is asked.
  explicit TFileReader(std::size_t window) : FWindowSize(window) {}
  void Open(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) throw EParadoxError({file}, "cannot open the file: it is a folder");
    FIn.open(file, std::ios::binary);
    if (!FIn) throw EParadoxError({file}, "cannot open the file");
    FIn.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(FIn.tellg());
    if (size < 0) throw EParadoxError({file}, "cannot read the file");
    FSize = static_cast<uint64_t>(size);
    FFile = file;
  }
  uint64_t Size() const { return FSize; }
  // The `size` bytes from `offset`, in place: valid until the next call.
  const uint8_t* View(uint64_t offset, std::size_t size) {
    if (offset < FWindowStart || offset - FWindowStart + size > FWindow.size()) {
      // Blocks are mostly read in file order: one read fills a window that serves the next ones.
      const std::size_t avail = offset >= FSize ? 0 : static_cast<std::size_t>(std::min<uint64_t>(size, FSize - offset));
      const std::size_t want =
          static_cast<std::size_t>(std::min<uint64_t>(std::max<std::size_t>(avail, FWindowSize), FSize - std::min(offset, FSize)));
      FWindow.resize(std::max(want, size));
      if (want > 0) {
        FIn.clear();
        FIn.seekg(static_cast<std::streamoff>(offset));
        if (!FIn.read(reinterpret_cast<char*>(FWindow.data()), static_cast<std::streamsize>(want)))
          throw EParadoxError({FFile}, "cannot read the file");
      }
      std::fill(FWindow.begin() + static_cast<std::ptrdiff_t>(want), FWindow.end(), 0);
      FWindowStart = offset;
    }
    return FWindow.data() + (offset - FWindowStart);
  }

 private:
  std::size_t FWindowSize;
  fs::path FFile;
  std::ifstream FIn;
  uint64_t FSize = 0;
  uint64_t FWindowStart = 0;
  std::vector<uint8_t> FWindow;
};

// Reads blobs out of the .MB on first need (§6), block by block: the file is never held whole.
class TMemoFile {
 public:
  TMemoFile(const fs::path& dbFile, uint32_t key) : FDbFile(dbFile), FKey(key) {}

  // The stored bytes of a blob whose pointer is not inline, valid until the next call; throws
  // EParadoxCorrupt.
  std::string_view Read(uint32_t offsetIndex, uint32_t length, const EParadoxError::TWhere& where) {
    Load(where);
    auto bad = [&](const std::string& what) {
      return EParadoxCorrupt(where, what + " (memo file " + FFile.filename().string() + ")");
    };
    const uint64_t offset = offsetIndex & 0xFFFFFF00u;
    const unsigned index = offsetIndex & 0xFF;
    if (offset == 0 || offset + 4096 > FSize)
      throw bad("blob pointer " + std::to_string(offset) + " lies outside the memo file");
    const uint8_t* b = Fetch(offset, 4096);
    if (index == 0xFF) {
      if (b[0] != 2) throw bad("block at " + std::to_string(offset) + " is not a single-blob block");
      const uint32_t stored = Get32(b + 3);
      if (stored != length)
        throw bad("blob length " + std::to_string(length) + " in the record, " + std::to_string(stored) + " in the memo file");
      const uint64_t units = Get16(b + 1);
      if (units == 0 || length + 9ull > units * 4096)
        throw bad("blob of " + std::to_string(length) + " bytes does not fit its block");
      if (Needs(offset + length + 9) > FReader.Size()) throw bad(PastTheEnd(length));
      b = Fetch(offset, length + 9ull);
      return std::string_view(reinterpret_cast<const char*>(b + 9), length);
    }
    if (index > 63) throw bad("blob slot index " + std::to_string(index) + " is not 0 to 63");
    if (b[0] != 3) throw bad("block at " + std::to_string(offset) + " is not a sub-allocated block");
    const uint8_t* slot = b + 12 + 5 * index;
    const unsigned start = slot[0], chunks = slot[1], last = slot[4];
    if (start == 0 || last == 0 || last > 16 || chunks == 0) throw bad("blob slot " + std::to_string(index) + " is free");
    const uint32_t stored = (chunks - 1) * 16 + last;
    if (stored != length)
      throw bad("blob length " + std::to_string(length) + " in the record, " + std::to_string(stored) + " in slot " +
                std::to_string(index));
    if (start < 0x150 / 16 || start * 16 + length > 4096) throw bad("blob slot " + std::to_string(index) + " runs outside its block");
    if (Needs(offset + start * 16 + length) > FReader.Size()) throw bad(PastTheEnd(length));
    return std::string_view(reinterpret_cast<const char*>(b + start * 16), length);
  }

 private:
  // A memo file cut short: its blocks read as zeros past its end, which no blob may hold. The bytes up
  // to `end` must be in the file, in whole runs of 256 bytes where it is encrypted (each run is
  // decrypted as one).
  uint64_t Needs(uint64_t end) const { return FKey != 0 ? (end + 255) / 256 * 256 : end; }
  std::string PastTheEnd(uint32_t length) const {
    return "blob of " + std::to_string(length) + " bytes runs past the end of the file, after " +
           std::to_string(FReader.Size()) + " bytes";
  }

  void Load(const EParadoxError::TWhere& where) {
    if (FLoaded) return;
    FFile = FindParadoxCompanion(FDbFile, ".MB");
    if (FFile.empty()) throw EParadoxCorrupt(where, "the blob is stored in the memo file, which is missing");
    FReader.Open(FFile);
    FSize = (FReader.Size() + 255) / 256 * 256;   // a short last chunk reads as zeros
    // A small memo file is read whole: its blobs are then found without a read each.
    if (FSize < 4096 || Fetch(0, FSize <= kWholeFile ? FSize : 256)[0] != 0)
      throw EParadoxCorrupt({FFile}, "not a Paradox memo file (no header block)");
    FLoaded = true;
  }

  // `size` bytes from `offset` (a multiple of 4096), decrypted, valid until the next call. The range
  // last read stays at hand: the blobs of one sub-allocated block are mostly read one after another,
  // and blocks mostly in file order.
  const uint8_t* Fetch(uint64_t offset, uint64_t size) {
    size = (size + 255) / 256 * 256;
    if (FKey == 0) return FReader.View(offset, static_cast<std::size_t>(size));
    if (offset >= FBufferOffset && offset - FBufferOffset + size <= FBuffer.size())
      return FBuffer.data() + (offset - FBufferOffset);
    // An encrypted file is decrypted only as far as asked: blobs read out of file order cost no more.
    const uint8_t* bytes = FReader.View(offset, static_cast<std::size_t>(size));
    FBuffer.assign(bytes, bytes + size);
    DecryptMemoFile(FBuffer.data(), FBuffer.size(), FKey);
    FBufferOffset = offset;
    return FBuffer.data();
  }

  fs::path FDbFile, FFile;
  uint32_t FKey;
  bool FLoaded = false;
  static constexpr uint64_t kWholeFile = 1 << 20;
  // Blobs are read in record order, which is mostly but not always the order of the .MB: a run of
  // blocks is read at once, small enough that a jump elsewhere wastes little.
  static constexpr uint64_t kRun = 64 << 10;
  TFileReader FReader{kRun};
  uint64_t FSize = 0;
  uint64_t FBufferOffset = ~uint64_t{0};
  std::vector<uint8_t> FBuffer;
};

class TRecordDecoder {
 public:
  TRecordDecoder(const THeader& h, const TCodec& codec, TMemoFile& memo, const fs::path& file)
      : FHeader(h), FCodec(codec), FMemo(memo), FFile(file) {
    for (std::size_t i = 0; i < h.Fields.size(); ++i) FSlots.push_back({h.Fields[i].Type, h.FieldSizes[i]});
  }

  TRecord Decode(const uint8_t* rec, int block, int64_t recNo) {
    TRecord out;
    out.reserve(FHeader.Fields.size());
    const uint8_t* p = rec;
    for (std::size_t i = 0; i < FHeader.Fields.size(); ++i) {
      const int size = FHeader.FieldSizes[i];
      out.push_back(Field(FHeader.Fields[i], p, size, block, recNo));
      p += size;
    }
    return out;
  }
  // The same, appended to a packed list: each value goes straight into it, texts and memos too, in
  // the form Field gives it.
  void Decode(const uint8_t* rec, int block, int64_t recNo, TRecordList& out) {
    out.BeginRecord();
    const uint8_t* p = rec;
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
      const int size = FSlots[i].Size;
      switch (FSlots[i].Type) {
        case TFieldType::Alpha: {
          const std::size_t len = strnlen(reinterpret_cast<const char*>(p), size);
          if (len == 0) {
            out.AppendNull();
          } else {
            out.AppendText(FCodec.Decoded(std::string_view(reinterpret_cast<const char*>(p), len), FText));
          }
          break;
        }
        case TFieldType::Memo: {
          std::string_view bytes;
          if (!BlobBytes(FHeader.Fields[i], p, size, block, recNo, bytes)) {
            out.AppendNull();
          } else {
            out.AppendText(FCodec.Decoded(bytes, FText));
          }
          break;
        }
        case TFieldType::Short:
          if (p[0] == 0 && p[1] == 0) {
            out.AppendNull();
          } else {
            out.AppendInt(GetSortableInt(p, 2));
          }
          break;
        case TFieldType::Long:
        case TFieldType::AutoInc:
          if (Word32(p) == 0) {
            out.AppendNull();
          } else {
            out.AppendInt(GetSortableInt(p, 4));
          }
          break;
        case TFieldType::Number:
        case TFieldType::Money:
          if (Word64(p) == 0) {
            out.AppendNull();
          } else {
            out.AppendFloat(GetSortableDouble(p));
          }
          break;
        case TFieldType::Logical:
          if (p[0] == 0) {
            out.AppendNull();
          } else {
            out.AppendBool(p[0] != 0x80);
          }
          break;
        case TFieldType::Date:
          if (Word32(p) == 0) {
            out.AppendNull();
          } else {
            out.AppendDate(DateAt(p, FHeader.Fields[i], block, recNo));
          }
          break;
        case TFieldType::Timestamp:
          if (Word64(p) == 0) {
            out.AppendNull();
          } else {
            out.AppendTimestamp(TimestampAt(p, FHeader.Fields[i], block, recNo));
          }
          break;
        case TFieldType::Bcd:
          if (p[0] == 0) {
            out.AppendNull();
          } else {
            char text[kBcdTextSize];
            out.AppendBcd(std::string_view(text, BcdAt(p, text, FHeader.Fields[i], block, recNo)));
          }
          break;
        default:
          out.Append(Field(FHeader.Fields[i], p, size, block, recNo));
          break;
      }
      p += size;
    }
    out.EndRecord();
  }

 private:
  struct TSlot {
    TFieldType Type;
    int Size;   // bytes in the record
  };

  static uint32_t Word32(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
  }
  static uint64_t Word64(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }

  // The values of a date, a timestamp and a BCD number that are not NULL; throw when out of range.
  TDate DateAt(const uint8_t* p, const TFieldDef& f, int block, int64_t recNo) const {
    const int64_t day = GetSortableInt(p, 4);
    if (day < 1 || day > 3652059)
      throw EParadoxCorrupt({FFile, block, recNo, f.Name}, "date day number " + std::to_string(day) + " out of range");
    return DateFromDayNumber(day);
  }
  TTimestamp TimestampAt(const uint8_t* p, const TFieldDef& f, int block, int64_t recNo) const {
    const double v = GetSortableDouble(p);
    if (!(v >= 86400000.0 && v < 3652060.0 * 86400000.0))
      throw EParadoxCorrupt({FFile, block, recNo, f.Name}, "timestamp value out of range");
    const auto ms = static_cast<int64_t>(v + 0.5);   // whole milliseconds
    const int64_t day = ms / 86400000;
    return TTimestamp{DateFromDayNumber(day), TTime{static_cast<int32_t>(ms % 86400000)}};
  }
  // The text of a BCD number into `text` (kBcdTextSize bytes); its length.
  std::size_t BcdAt(const uint8_t* p, char* text, const TFieldDef& f, int block, int64_t recNo) const {
    const std::size_t length = DecodeBcdText(p, text);
    if (length == 0)
      throw EParadoxCorrupt({FFile, block, recNo, f.Name}, "BCD value with a non-decimal digit in its integer part");
    return length;
  }

  TValue Field(const TFieldDef& f, const uint8_t* p, int size, int block, int64_t recNo) {
    auto where = [&] { return EParadoxError::TWhere{FFile, block, recNo, f.Name}; };
    switch (f.Type) {
      case TFieldType::Alpha: {
        const std::size_t len = strnlen(reinterpret_cast<const char*>(p), size);
        if (len == 0) return {};
        return FCodec.Decode(std::string_view(reinterpret_cast<const char*>(p), len));
      }
      case TFieldType::Bytes:
        if (IsAllZero(p, size)) return {};
        return TBytes{std::string(reinterpret_cast<const char*>(p), size)};
      case TFieldType::Logical:
        if (p[0] == 0) return {};
        return p[0] != 0x80;
      case TFieldType::Short:
      case TFieldType::Long:
      case TFieldType::AutoInc:
        if (IsAllZero(p, size)) return {};
        return GetSortableInt(p, size);
      case TFieldType::Date:
        if (IsAllZero(p, 4)) return {};
        return DateAt(p, f, block, recNo);
      case TFieldType::Time: {
        if (IsAllZero(p, 4)) return {};
        const int64_t ms = GetSortableInt(p, 4);
        if (ms < 0 || ms >= 86400000) throw EParadoxCorrupt(where(), "time " + std::to_string(ms) + " ms out of range");
        return TTime{static_cast<int32_t>(ms)};
      }
      case TFieldType::Number:
      case TFieldType::Money:
        if (IsAllZero(p, 8)) return {};
        return GetSortableDouble(p);
      case TFieldType::Timestamp:
        if (IsAllZero(p, 8)) return {};
        return TimestampAt(p, f, block, recNo);
      case TFieldType::Bcd: {
        if (p[0] == 0) return {};
        char text[kBcdTextSize];
        return TBcd{std::string(text, BcdAt(p, text, f, block, recNo))};
      }
      case TFieldType::Memo:
      case TFieldType::Blob:
      case TFieldType::FmtMemo:
      case TFieldType::Ole:
      case TFieldType::Graphic:
        return BlobField(f, p, size, block, recNo);
    }
    return {};
  }

  // The stored bytes of a blob field, in place in the record or in the memo file's buffer (valid
  // until the next blob is read); false for NULL.
  bool BlobBytes(const TFieldDef& f, const uint8_t* p, int size, int block, int64_t recNo, std::string_view& data) {
    const int leader = size - 10;
    const uint32_t offsetIndex = Get32(p + leader);
    const uint32_t length = Get32(p + leader + 4);
    if (length == 0 && offsetIndex == 0) return false;
    if (offsetIndex == 0) {
      if (length > static_cast<uint32_t>(leader))
        throw EParadoxCorrupt({FFile, block, recNo, f.Name}, "blob of " + std::to_string(length) +
                                                                 " bytes said to fit a " + std::to_string(leader) +
                                                                 "-byte leader");
      data = std::string_view(reinterpret_cast<const char*>(p), length);
    } else {
      data = FMemo.Read(offsetIndex, length, {FFile, block, recNo, f.Name});
    }
    return true;
  }

  TValue BlobField(const TFieldDef& f, const uint8_t* p, int size, int block, int64_t recNo) {
    std::string_view bytes;
    if (!BlobBytes(f, p, size, block, recNo, bytes)) return {};
    switch (f.Type) {
      case TFieldType::Memo:
        return FCodec.Decode(bytes);
      case TFieldType::Graphic:
        if (bytes.size() >= 8 && bytes.compare(0, 4, std::string_view("\x01\x00\x00\x01", 4)) == 0) bytes.remove_prefix(8);
        return TBytes{std::string(bytes)};
      default:
        return TBytes{std::string(bytes)};
    }
  }

  const THeader& FHeader;
  const TCodec& FCodec;
  TMemoFile& FMemo;
  const fs::path& FFile;
  std::vector<TSlot> FSlots;   // the fields' types and sizes, for the packed decoding loop
  std::string FText;           // buffer of decoded texts, reused from value to value
};

}  // namespace

namespace {

// Reads into table.Records, or into *records or *packed when given.
TParadoxTable ReadTable(const fs::path& dbFileGiven, const TParadoxOpenOptions& options,
                        std::vector<TRecord>* records, TRecordList* packed = nullptr) {
  if (records != nullptr) records->clear();
  if (packed != nullptr) packed->clear();
  const fs::path dbFile = ExistingFileCaseInsensitive(dbFileGiven);
  // The header first; the data blocks are then read one at a time, so the file is never held whole.
  std::vector<uint8_t> data = ReadWholeFile(dbFile, 0x58);
  if (data.size() == 0x58) data = ReadWholeFile(dbFile, Get16(data.data() + 2));
  TParadoxTable table;
  const THeader h = ParseHeader(data, dbFile, table.Header);
  const TCodec codec(options.CodePage.value_or(table.Header.CodePage), table.Header.SortOrderId, dbFile);
  if (options.CodePage) table.Header.CodePage = *options.CodePage;

  if (h.Key != 0) {
    bool ok = false;
    for (const auto& pw : options.Passwords) ok = ok || ParadoxPasswordChecksum(codec.Encode(pw)) == h.Key;
    if (!ok) throw EParadoxPassword({dbFile}, "the table is protected by a password and none of those given matches");
  }
  table.Fields = h.Fields;
  for (auto& f : table.Fields) f.Name = codec.Decode(f.Name);
  table.KeyFieldCount = h.KeyFields;
  TFileReader body(1 << 20);
  body.Open(dbFile);
  CheckCountsAgainstFile(h, data.data(), body.Size(), dbFile);
  if (options.HeaderOnly) return table;

  // Walk the chain (§4.2). A block may end early in the file past its records (a genuine table's last
  // block may lack its unused tail): the missing tail reads as zeros; records past the end are damage.
  const std::size_t bodySize = static_cast<std::size_t>(body.Size()) - h.HeaderSize;
  const std::size_t blocksInFile = (bodySize + h.BlockSize - 1) / h.BlockSize;
  std::vector<bool> visited(blocksInFile + 1, false);
  std::vector<uint8_t> block(h.BlockSize);
  TMemoFile memo(dbFile, h.Key);
  TRecordDecoder decoder(h, codec, memo, dbFile);
  const int capacity = (h.BlockSize - 6) / h.RecordSize;
  const std::size_t expected = std::min<uint32_t>(Get32(data.data() + 6), static_cast<uint32_t>(blocksInFile * capacity));
  TRecordList& list = packed != nullptr ? *packed : table.Records;
  if (records != nullptr)
    records->reserve(expected);
  else
    list.reserve(expected);
  int n = Get16(data.data() + 0x0E) != 0 ? h.FirstBlock : 0;
  if (h.FirstBlock == 0 && Get16(data.data() + 0x0A) != 0)
    throw EParadoxCorrupt({dbFile}, "the header counts blocks in use but names no first block");
  int64_t recNo = 0;
  std::size_t walked = 0;
  while (n != 0) {
    if (static_cast<std::size_t>(n) > blocksInFile)
      throw EParadoxCorrupt({dbFile, n}, "block lies past the end of the file (" + std::to_string(blocksInFile) +
                                             " blocks)");
    if (visited[n]) throw EParadoxCorrupt({dbFile, n}, "the block chain loops back to this block");
    visited[n] = true;
    ++walked;
    // The bytes of the block that must be in the file: its header and its records, in whole runs of
    // 256 bytes where the table is encrypted (each run is decrypted as one).
    const uint64_t blockStart = h.HeaderSize + static_cast<uint64_t>(n - 1) * h.BlockSize;
    auto needs = [&](uint64_t bytes) { return blockStart + (h.Key != 0 ? (bytes + 255) / 256 * 256 : bytes); };
    if (needs(6) > body.Size())
      throw EParadoxCorrupt({dbFile, n}, "the file ends inside the block's header, after " + std::to_string(body.Size()) + " bytes");
    const uint8_t* bytes = body.View(blockStart, block.size());
    if (h.Key != 0) {
      block.assign(bytes, bytes + block.size());
      DecryptBlock(block.data(), block.size(), n, h.Key);
      bytes = block.data();
    }
    const int next = Get16(bytes);
    const int add = static_cast<int16_t>(Get16(bytes + 4));
    int count = 0;
    if (add >= 0) {
      if (add % h.RecordSize != 0)
        throw EParadoxCorrupt({dbFile, n}, "block record bytes " + std::to_string(add) + " are not a multiple of the record size " +
                                               std::to_string(h.RecordSize));
      count = add / h.RecordSize + 1;
      if (count > capacity)
        throw EParadoxCorrupt({dbFile, n}, std::to_string(count) + " records claimed, the block holds " + std::to_string(capacity));
      if (needs(6 + static_cast<uint64_t>(count) * h.RecordSize) > body.Size())
        throw EParadoxCorrupt({dbFile, n}, "the block's " + std::to_string(count) + " records run past the end of the file, after " +
                                               std::to_string(body.Size()) + " bytes");
    }
    for (int i = 0; i < count; ++i, ++recNo) {
      const uint8_t* rec = bytes + 6 + static_cast<std::size_t>(i) * h.RecordSize;
      if (records != nullptr)
        records->push_back(decoder.Decode(rec, n, recNo));
      else
        decoder.Decode(rec, n, recNo, list);
    }
    n = next;
  }
  const uint64_t counted = Get32(data.data() + 6), used = Get16(data.data() + 0x0A);
  if (static_cast<uint64_t>(recNo) != counted || walked != used)
    throw EParadoxCorrupt({dbFile}, "the header counts " + std::to_string(counted) + " records in " + std::to_string(used) +
                                        " blocks, the block chain holds " + std::to_string(recNo) + " in " +
                                        std::to_string(walked));
  return table;
}

}  // namespace

TParadoxTable ReadParadoxTable(const fs::path& dbFile, const TParadoxOpenOptions& options) {
  return ReadTable(dbFile, options, nullptr);
}

TParadoxTable ReadParadoxTable(const fs::path& dbFile, const TParadoxOpenOptions& options,
                               std::vector<TRecord>& records) {
  return ReadTable(dbFile, options, &records);
}

TParadoxTable ReadParadoxTable(const fs::path& dbFile, const TParadoxOpenOptions& options, TRecordList& records) {
  return ReadTable(dbFile, options, nullptr, &records);
}

TParadoxProbe ProbeParadoxFile(const fs::path& file) noexcept {
  TParadoxProbe probe;
  try {
    std::ifstream in(ExistingFileCaseInsensitive(file), std::ios::binary);
    uint8_t d[0x60] = {};
    if (!in || !in.read(reinterpret_cast<char*>(d), 0x58)) return probe;
    in.read(reinterpret_cast<char*>(d + 0x58), 8);   // the encryption word of newer headers, when present
    const int type = d[4], version = d[0x39], headerSize = Get16(d + 2), recordSize = Get16(d), fields = Get16(d + 0x21);
    if (type > 8 || version < 3 || version > 15 || !ValidBlockSizeCode(d[5]) || headerSize < 0x58 || recordSize == 0 ||
        fields == 0 || fields > 255 || recordSize > d[5] * 1024 - 6)
      return probe;
    probe.Version = version;
    probe.Kind = type == 0 || type == 2 ? TParadoxFileKind::Table
                 : type == 1            ? TParadoxFileKind::PrimaryIndex
                                        : TParadoxFileKind::SecondaryIndex;
    probe.Keyed = type == 0;
    const uint32_t enc1 = Get32(d + 0x25);
    probe.Encrypted = enc1 == kV4EncryptionMark ? version >= 5 && Get32(d + 0x5C) != 0 : enc1 != 0;
    return probe;
  } catch (...) {
    return TParadoxProbe{};   // probing never throws: any failure means "not a Paradox file"
  }
}

}  // namespace dozizi::db
