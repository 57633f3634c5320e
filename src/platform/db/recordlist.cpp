// recordlist.cpp — packing records into bytes and back (recordlist.h).
//
// A record is its value count followed by its values. Each value is one byte, its kind (the TValue
// alternative), then its payload: nothing for NULL, 1 byte for a logical, an integer in as few bytes
// as it needs, 8 for a float, 12 for a date, 4 for a time, 16 for a timestamp, and the length with the
// bytes for texts, byte strings and BCD texts. Counts, lengths and integers are written seven bits a
// byte, low bits first, the top bit of a byte telling that another follows (integers zigzagged first,
// so that small negative numbers stay short too).
#include "platform/db/recordlist.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <limits>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/db/databaseerror.h"

namespace dozizi::db {

// An unnamed temporary file that chunks of lists are appended to; gone with its last user (or with the
// process). A process made by fork that goes on writing to an inherited list makes a file of its own:
// the regions written before stay readable through the one both hold.
struct TSpillFile {
  int Fd = -1;
  pid_t Owner = 0;
  uint64_t End = 0;
  ~TSpillFile() {
    if (Fd >= 0) ::close(Fd);
  }
};

namespace {

constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kLargeChunk = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// A list that spills holds this much in memory at most before it writes its chunks to disk, in chunks
// of the second size; records on disk are read back a window at a time, the last few kept.
constexpr std::size_t kSpillFrom = std::size_t{32} << 10;
constexpr std::size_t kSpillChunk = std::size_t{16} << 10;
constexpr std::size_t kWindowSize = std::size_t{4} << 10;
// A window starts at most this far before the record it is read for: a record that runs past the end
// of the window before it (as every few records of a list read in order do) takes a window that starts
// near it, instead of reading that window's bytes again.
constexpr std::size_t kWindowAlign = 512;
// A list read in order keeps up to this many windows. A window is made only while each one there was
// read within the last kWindowIdleReads reads; else the one read longest ago is taken again, so that a
// list read through in order keeps a few. (A window taken again sooner made lists read at a few places
// in turn read their file again and again.)
constexpr std::size_t kWindows = 8;
constexpr uint64_t kWindowIdleReads = 64;
// A list read at scattered places (decided over each run of kMissRun reads that found no window) keeps
// up to kScatteredWindows windows of kScatteredWindowSize instead, in as much memory: a key search
// finds the records its first halving steps compare with (the same at every search) still there, and
// a record read alone reads little more than itself. (Eight windows, of 8 KB, held too few of those
// records: a table rewritten row after row, each row's place sought, read its file thousands of times.)
constexpr std::size_t kScatteredWindowSize = 1024;
constexpr std::size_t kScatteredWindows = kWindows * kWindowSize / kScatteredWindowSize;
constexpr uint32_t kMissRun = 32;
static_assert(kWindowIdleReads >= kWindows, "a text handed out stays while seven more records are read");

// An unnamed file in `folder`, else in the system's temporary folder; nullptr when neither can be made.
std::shared_ptr<TSpillFile> OpenSpillFile(const std::filesystem::path& folder) {
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
#ifdef O_TMPFILE
  if (fd < 0 && !ec) fd = ::open(temp.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  if (fd < 0 && !ec) {
    std::string name = (temp / "dozizi-rows-XXXXXX").string();
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) return nullptr;
  auto file = std::make_shared<TSpillFile>();
  file->Fd = fd;
  file->Owner = ::getpid();
  return file;
}

// Appends `size` bytes; false, the file's end unchanged, when they could not all be written.
bool AppendToSpillFile(TSpillFile& file, const char* bytes, std::size_t size, uint64_t& offset) {
  offset = file.End;
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(file.Fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  file.End += size;
  return true;
}

std::atomic<uint64_t> gReadsBack{0}, gBytesReadBack{0};

void ReadSpillFile(const TSpillFile& file, uint64_t offset, char* out, std::size_t size) {
  gReadsBack.fetch_add(1, std::memory_order_relaxed);
  gBytesReadBack.fetch_add(size, std::memory_order_relaxed);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pread(file.Fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw EDatabaseError(std::string("Rows of a table kept in a temporary file cannot be read back: ") +
                           (n < 0 ? std::strerror(errno) : "the file is shorter than written"));
    done += static_cast<std::size_t>(n);
  }
}

char* AllocateChunk(std::size_t capacity) {
  void* p = nullptr;
  if (capacity == kLargeChunk) {
    p = std::aligned_alloc(kHugePage, capacity);
#ifdef MADV_HUGEPAGE
    if (p != nullptr) ::madvise(p, capacity, MADV_HUGEPAGE);   // a hint: refused, it changes nothing
#endif
  } else {
    p = std::malloc(std::max<std::size_t>(capacity, 1));
  }
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<char*>(p);
}

enum TKind : char { KNull, KBool, KInt, KFloat, KText, KDate, KTime, KTimestamp, KBytes, KBcd };
static_assert(std::variant_size_v<TValue> == 10, "a new kind of value needs its packed form here");

template <typename T>
T Take(const char*& p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  p += sizeof v;
  return v;
}

std::size_t VarintSize(uint64_t v) {
  std::size_t n = 1;
  for (; v >= 0x80; v >>= 7) ++n;
  return n;
}

char* WriteVarint(char* p, uint64_t v) {
  for (; v >= 0x80; v >>= 7) *p++ = static_cast<char>(v | 0x80);
  *p++ = static_cast<char>(v);
  return p;
}

using packed::TakeVarint;
using packed::UnZigZag;

uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }

uint32_t TakeCount(const char*& p) { return static_cast<uint32_t>(TakeVarint(p)); }

TDate TakeDate(const char*& p) {
  TDate d;
  d.Year = Take<int32_t>(p);
  d.Month = Take<int32_t>(p);
  d.Day = Take<int32_t>(p);
  return d;
}

// The bytes of a text, byte string or BCD text of `n` bytes packed: its kind, length and bytes.
std::size_t PackedBytesSize(std::size_t n) {
  if (n > std::numeric_limits<uint32_t>::max()) throw std::length_error("value too long for a record list");
  return 1 + VarintSize(n) + n;
}

// The bytes WriteValue writes for a value. Inlined into each caller: a row posted whole packs every
// value through these two.
[[gnu::always_inline]] inline std::size_t PackedSize(const TValue& v) {
  switch (v.index()) {
    case KBool: return 2;
    case KInt: return 1 + VarintSize(ZigZag(std::get<int64_t>(v)));
    case KFloat: return 9;
    case KText: return PackedBytesSize(std::get<std::string>(v).size());
    case KDate: return 13;
    case KTime: return 5;
    case KTimestamp: return 17;
    case KBytes: return PackedBytesSize(std::get<TBytes>(v).Data.size());
    case KBcd: return PackedBytesSize(std::get<TBcd>(v).Text.size());
    default: return 1;
  }
}

template <typename T>
char* Write(char* p, const T& v) {
  std::memcpy(p, &v, sizeof v);
  return p + sizeof v;
}

char* WriteBytes(char* p, TKind kind, std::string_view bytes) {
  *p++ = kind;
  p = WriteVarint(p, bytes.size());
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  return p + bytes.size();
}

char* WriteDate(char* p, const TDate& d) {
  p = Write(p, static_cast<int32_t>(d.Year));
  p = Write(p, static_cast<int32_t>(d.Month));
  return Write(p, static_cast<int32_t>(d.Day));
}

// Writes a value packed at `p` (PackedSize bytes); returns the end.
[[gnu::always_inline]] inline char* WriteValue(char* p, const TValue& v) {
  switch (v.index()) {
    case KBool:
      *p++ = KBool;
      *p++ = std::get<bool>(v) ? 1 : 0;
      return p;
    case KInt:
      *p++ = KInt;
      return WriteVarint(p, ZigZag(std::get<int64_t>(v)));
    case KFloat:
      *p++ = KFloat;
      return Write(p, std::get<double>(v));
    case KText: return WriteBytes(p, KText, std::get<std::string>(v));
    case KDate:
      *p++ = KDate;
      return WriteDate(p, std::get<TDate>(v));
    case KTime:
      *p++ = KTime;
      return Write(p, std::get<TTime>(v).Milliseconds);
    case KTimestamp:
      *p++ = KTimestamp;
      p = WriteDate(p, std::get<TTimestamp>(v).Date);
      return Write(p, std::get<TTimestamp>(v).Time.Milliseconds);
    case KBytes: return WriteBytes(p, KBytes, std::get<TBytes>(v).Data);
    case KBcd: return WriteBytes(p, KBcd, std::get<TBcd>(v).Text);
    default:
      *p++ = KNull;
      return p;
  }
}

std::string_view TakeBytes(const char*& p) {
  const auto n = static_cast<std::size_t>(TakeVarint(p));
  std::string_view s(p, n);
  p += n;
  return s;
}

TValue TakeValue(const char*& p) {
  switch (*p++) {
    case KBool:
      return *p++ != 0;
    case KInt:
      return UnZigZag(TakeVarint(p));
    case KFloat:
      return Take<double>(p);
    case KText:
      return std::string(TakeBytes(p));
    case KDate:
      return TakeDate(p);
    case KTime:
      return TTime{Take<int32_t>(p)};
    case KTimestamp: {
      const TDate d = TakeDate(p);
      return TTimestamp{d, TTime{Take<int32_t>(p)}};
    }
    case KBytes:
      return TBytes{std::string(TakeBytes(p))};
    case KBcd:
      return TBcd{std::string(TakeBytes(p))};
    default:
      return {};
  }
}

void SkipValue(const char*& p) {
  switch (*p++) {
    case KBool: p += 1; break;
    case KInt: TakeVarint(p); break;
    case KFloat: p += 8; break;
    case KDate: p += 12; break;
    case KTime: p += 4; break;
    case KTimestamp: p += 16; break;
    case KText:
    case KBytes:
    case KBcd: TakeBytes(p); break;
    default: break;
  }
}

// Text-like values are assigned into a string `out` holds already, so that its buffer is reused.
void AssignBytes(TValue& out, std::string_view bytes, TKind kind) {
  std::string* s = nullptr;
  if (kind == KText) {
    s = out.index() == KText ? &std::get<std::string>(out) : &out.emplace<std::string>();
  } else if (kind == KBytes) {
    s = out.index() == KBytes ? &std::get<TBytes>(out).Data : &out.emplace<TBytes>().Data;
  } else {
    s = out.index() == KBcd ? &std::get<TBcd>(out).Text : &out.emplace<TBcd>().Text;
  }
  s->assign(bytes);
}

// A value of the kind `out` holds already is written over in place.
template <class T>
void PutInto(TValue& out, T v) {
  if (T* held = std::get_if<T>(&out)) *held = v;
  else out.emplace<T>(v);
}

void TakeValueInto(const char*& p, TValue& out) {
  const auto kind = static_cast<TKind>(*p);
  switch (kind) {
    case KText:
    case KBytes:
    case KBcd:
      ++p;
      AssignBytes(out, TakeBytes(p), kind);
      return;
    case KInt:
      ++p;
      PutInto<int64_t>(out, UnZigZag(TakeVarint(p)));
      return;
    case KFloat:
      ++p;
      PutInto<double>(out, Take<double>(p));
      return;
    case KBool:
      ++p;
      PutInto<bool>(out, *p++ != 0);
      return;
    case KNull:
      ++p;
      if (out.index() != 0) out.emplace<std::monostate>();
      return;
    default:
      out = TakeValue(p);
  }
}

TRecord TakeRecord(const char* p) {
  const auto n = TakeCount(p);
  TRecord rec;
  rec.reserve(n);
  for (uint32_t i = 0; i < n; ++i) rec.push_back(TakeValue(p));
  return rec;
}

}  // namespace

TRecordList::TRecordList(std::initializer_list<TRecord> records) {
  reserve(records.size());
  for (const TRecord& r : records) push_back(r);
}

TRecordList::TRecordList(const std::vector<TRecord>& records) {
  reserve(records.size());
  for (const TRecord& r : records) push_back(r);
}

void TRecordList::clear() {
  FChunks.clear();
  FOffsets.clear();
  FCount = 0;
  FChunkFirst.clear();
  FChunkHint = 0;
  FRowSize = 0;
  FRowCount = 0;
  FWindows.clear();
  FSpillFile.reset();
  FSpills = !FSpillFolder.empty();
}

void TRecordList::ReleaseReadBack() {
  FWindows.clear();
  FWindows.shrink_to_fit();
  FLastWindow = 0;
}

void TRecordList::pop_back() {
  const std::size_t last = FCount - 1;
  const std::size_t c = ChunkOf(last);
  const uint32_t offset = OffsetOf(last);
  --FCount;
  TOffsetBlock& block = FOffsets.back();
  if (block.Long.empty()) block.Short.pop_back();
  else block.Long.pop_back();
  if (block.Short.empty() && block.Long.empty()) FOffsets.pop_back();
  // Chunks left without records start where the next record goes (the last takes it).
  for (std::size_t k = FChunkFirst.size(); k > 0 && FChunkFirst[k - 1] > FCount; --k) FChunkFirst[k - 1] = FCount;
  TChunk& chunk = FChunks[c];
  if (c + 1 == FChunks.size() && !chunk.OnDisk()) chunk.Truncate(offset);
}

void TRecordList::SpillTo(std::filesystem::path folder) {
  FSpillFolder = folder.empty() ? std::filesystem::path(".") : std::move(folder);
  FSpills = true;
}

TRecordList::TReadBack TRecordList::ReadBackSoFar() {
  return {gReadsBack.load(std::memory_order_relaxed), gBytesReadBack.load(std::memory_order_relaxed)};
}

std::size_t TRecordList::BytesInMemory() const {
  std::size_t bytes = 0;
  for (const TChunk& c : FChunks)
    if (!c.OnDisk()) bytes += c.Size();
  return bytes;
}

void TRecordList::BeginRecord() {
  FRowSize = 0;
  FRowCount = 0;
}

// Seldom called (the row only grows): kept out of line, so that the check of room before it is inlined
// into each append.
[[gnu::noinline]] void TRecordList::GrowRow(std::size_t bytes) {
  FRow.resize(std::max({FRowSize + bytes, 2 * FRow.size(), std::size_t{256}}));
}

void TRecordList::Append(const TValue& value) {
  RowWritten(WriteValue(RowRoom(PackedSize(value)), value));
  ++FRowCount;
}

void TRecordList::AppendText(std::string_view utf8) {
  RowWritten(WriteBytes(RowRoom(PackedBytesSize(utf8.size())), KText, utf8));
  ++FRowCount;
}

void TRecordList::AppendBool(bool v) {
  char* p = RowRoom(2);
  p[0] = KBool;
  p[1] = v ? char{1} : char{0};
  RowWritten(p + 2);
  ++FRowCount;
}

void TRecordList::AppendInt(int64_t v) {
  // Room for the longest (kind and ten bytes of varint): most integers of a table take one or two.
  char* p = RowRoom(11);
  *p = KInt;
  RowWritten(WriteVarint(p + 1, ZigZag(v)));
  ++FRowCount;
}

void TRecordList::AppendFloat(double v) {
  char* p = RowRoom(9);
  *p = KFloat;
  RowWritten(Write(p + 1, v));
  ++FRowCount;
}

void TRecordList::AppendDate(const TDate& v) {
  char* p = RowRoom(13);
  *p = KDate;
  RowWritten(WriteDate(p + 1, v));
  ++FRowCount;
}

void TRecordList::AppendTime(TTime v) {
  char* p = RowRoom(5);
  *p = KTime;
  RowWritten(Write(p + 1, v.Milliseconds));
  ++FRowCount;
}

void TRecordList::AppendTimestamp(const TTimestamp& v) {
  char* p = RowRoom(17);
  *p = KTimestamp;
  RowWritten(Write(WriteDate(p + 1, v.Date), v.Time.Milliseconds));
  ++FRowCount;
}

void TRecordList::AppendBcd(std::string_view text) {
  RowWritten(WriteBytes(RowRoom(PackedBytesSize(text.size())), KBcd, text));
  ++FRowCount;
}

void TRecordList::EndRecord() {
  char* p = Place(VarintSize(FRowCount) + FRowSize);
  p = WriteVarint(p, FRowCount);
  if (FRowSize != 0) std::memcpy(p, FRow.data(), FRowSize);
}

void TRecordList::push_back(const TRecord& record) {
  // Packed straight into its place: the size first, then the values.
  std::size_t size = VarintSize(record.size());
  for (const TValue& v : record) size += PackedSize(v);
  char* p = Place(size);
  p = WriteVarint(p, record.size());
  for (const TValue& v : record) p = WriteValue(p, v);
}

TRecordList::TChunk::TChunk(std::size_t capacity) : FData(AllocateChunk(capacity)), FCapacity(capacity) {}

TRecordList::TChunk::TChunk(char* data, std::size_t capacity) : FData(data), FCapacity(capacity) {}

// A chunk on disk is copied as its place in the file, which both lists then read.
TRecordList::TChunk::TChunk(const TChunk& other)
    : FData(other.OnDisk() ? nullptr : AllocateChunk(other.FSize)), FSize(other.FSize),
      FCapacity(other.OnDisk() ? other.FCapacity : other.FSize), FFile(other.FFile), FFileOffset(other.FFileOffset) {
  if (FData != nullptr && FSize > 0) std::memcpy(FData, other.FData, FSize);
}

TRecordList::TChunk::TChunk(TChunk&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)),
      FCapacity(std::exchange(other.FCapacity, 0)), FFile(std::move(other.FFile)),
      FFileOffset(std::exchange(other.FFileOffset, 0)) {}

TRecordList::TChunk& TRecordList::TChunk::operator=(const TChunk& other) {
  if (this != &other) *this = TChunk(other);
  return *this;
}

TRecordList::TChunk& TRecordList::TChunk::operator=(TChunk&& other) noexcept {
  if (this != &other) {
    std::free(FData);
    FData = std::exchange(other.FData, nullptr);
    FSize = std::exchange(other.FSize, 0);
    FCapacity = std::exchange(other.FCapacity, 0);
    FFile = std::move(other.FFile);
    FFileOffset = std::exchange(other.FFileOffset, 0);
  }
  return *this;
}

TRecordList::TChunk::~TChunk() { std::free(FData); }

char* TRecordList::TChunk::MoveToDisk(std::shared_ptr<TSpillFile> file, uint64_t offset) {
  FFile = std::move(file);
  FFileOffset = offset;
  return std::exchange(FData, nullptr);
}

char* TRecordList::TChunk::Extend(std::size_t size) {
  char* at = FData + FSize;
  FSize += size;
  return at;
}

void TRecordList::Store(const char* bytes, std::size_t size) { std::memcpy(Place(size), bytes, size); }

char* TRecordList::Place(std::size_t size) {
  if (FChunks.empty() || FChunks.back().Size() + size > FChunks.back().Capacity()) {
    if (FChunks.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("record list too long");
    // Each chunk twice the last, up to the large size (the spill size for a list that spills).
    const std::size_t smallest = FSpills ? kSpillChunk : kFirstChunk;
    const std::size_t largest = FSpills ? kSpillChunk : kLargeChunk;
    const std::size_t next = FChunks.empty() ? smallest : std::min(FChunks.back().Capacity() * 2, largest);
    std::size_t capacity = std::max(std::max(next, smallest), size);
    char* reuse = FSpills && BytesInMemory() >= kSpillFrom ? Spill(capacity) : nullptr;
    if (reuse != nullptr)
      FChunks.emplace_back(reuse, capacity);
    else
      FChunks.emplace_back(capacity);
    FChunkFirst.push_back(FCount);
  }
  TChunk& chunk = FChunks.back();
  if (chunk.Size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("record list chunk too large");
  if (FCount % kOffsetsPerBlock == 0) FOffsets.emplace_back().Short.reserve(kOffsetsPerBlock);
  TOffsetBlock& block = FOffsets.back();
  const auto offset = static_cast<uint32_t>(chunk.Size());
  if (!block.Long.empty()) {
    block.Long.push_back(offset);
  } else if (offset <= std::numeric_limits<uint16_t>::max()) {
    block.Short.push_back(static_cast<uint16_t>(offset));
  } else {
    // The first offset past 16 bits: the block holds 32 from now on.
    block.Long.reserve(kOffsetsPerBlock);
    block.Long.assign(block.Short.begin(), block.Short.end());
    block.Long.push_back(offset);
    std::vector<uint16_t>().swap(block.Short);
  }
  ++FCount;
  return chunk.Extend(size);
}

char* TRecordList::Spill(std::size_t& capacity) {
  if (!FSpillFile || FSpillFile->Owner != ::getpid()) FSpillFile = OpenSpillFile(FSpillFolder);
  if (!FSpillFile) {
    FSpills = false;
    return nullptr;
  }
  // The chunks in memory are the last ones: those before went to disk when they were filled.
  std::size_t first = FChunks.size();
  while (first > 0 && !FChunks[first - 1].OnDisk()) --first;
  char* buffer = nullptr;
  std::size_t bufferCapacity = 0;
  for (std::size_t c = first; c < FChunks.size(); ++c) {
    TChunk& chunk = FChunks[c];
    uint64_t offset = 0;
    if (!AppendToSpillFile(*FSpillFile, chunk.Data(), chunk.Size(), offset)) {
      // A full disk: what is still in memory stays there, and so does all that follows.
      FSpills = false;
      break;
    }
    const std::size_t held = chunk.Capacity();
    char* freed = chunk.MoveToDisk(FSpillFile, offset);
    if (held >= capacity && held != kLargeChunk && buffer == nullptr) {
      buffer = freed;
      bufferCapacity = held;
    } else {
      std::free(freed);
    }
  }
  if (buffer != nullptr) capacity = bufferCapacity;
  return buffer;
}

std::size_t TRecordList::ChunkOf(std::size_t r) const {
  // The last chunk whose first record is not after r (a chunk left empty by pop_back is passed over).
  const std::size_t h = FChunkHint;
  if (h < FChunkFirst.size() && FChunkFirst[h] <= r && (h + 1 == FChunkFirst.size() || r < FChunkFirst[h + 1])) return h;
  const auto at = std::upper_bound(FChunkFirst.begin(), FChunkFirst.end(), r);
  FChunkHint = static_cast<std::size_t>(at - FChunkFirst.begin()) - 1;
  return FChunkHint;
}

const char* TRecordList::RecordBytes(std::size_t r) const {
  const TChunk& chunk = FChunks[ChunkOf(r)];
  if (chunk.OnDisk()) return ReadBack(r);
  return chunk.Data() + OffsetOf(r);
}

const char* TRecordList::ReadBack(std::size_t r) const {
  const std::size_t c = ChunkOf(r);
  const TChunk& chunk = FChunks[c];
  // The record ends where the next one of its chunk starts, or with the chunk.
  const std::size_t from = OffsetOf(r);
  const bool nextHere = r + 1 < FCount && (c + 1 == FChunkFirst.size() || r + 1 < FChunkFirst[c + 1]);
  const std::size_t to = nextHere ? OffsetOf(r + 1) : chunk.Size();
  ++FReads;
  // Reads in order mostly stay in the window of the read before.
  if (FLastWindow < FWindows.size()) {
    TWindow& w = FWindows[FLastWindow];
    if (w.Chunk == c && w.From <= from && to <= w.From + w.Bytes.size()) {
      w.Used = FReads;
      return w.Bytes.data() + (from - w.From);
    }
  }
  TWindow* pick = nullptr;
  for (TWindow& w : FWindows) {
    if (w.Chunk == c && w.From <= from && to <= w.From + w.Bytes.size()) {
      w.Used = FReads;
      FLastWindow = static_cast<std::size_t>(&w - FWindows.data());
      return w.Bytes.data() + (from - w.From);
    }
    if (pick == nullptr || w.Used < pick->Used) pick = &w;
  }
  // The list is read at scattered places while more than a quarter of its recent misses were jumps:
  // misses that do not read on from the window read for the miss before (as a walk in order reads on).
  const std::size_t start = from / kWindowAlign * kWindowAlign;
  const bool readsOn = (c == FMissChunk && start >= FMissFrom && start <= FMissEnd) || (c == FMissChunk + 1 && start == 0);
  if (!readsOn) ++FRunJumps;
  if (++FRunMisses == kMissRun) {
    FScattered = FRunJumps * 4 > kMissRun;
    FRunMisses = FRunJumps = 0;
  } else if (FRunJumps * 4 > kMissRun) {
    FScattered = true;
  }
  const bool scattered = FScattered;
  if (!scattered && FWindows.size() > kWindows) {
    // Read in order again: the short windows of the scattered reads go but those read last (a text
    // handed out of one of them stays while seven more records are read), and the memory the windows
    // hold is again that of the few a list read in order keeps.
    std::erase_if(FWindows, [&](const TWindow& w) { return FReads - w.Used >= kWindows; });
    pick = FWindows.empty() ? nullptr : &*std::min_element(FWindows.begin(), FWindows.end(), [](const TWindow& a, const TWindow& b) { return a.Used < b.Used; });
  }
  if (FWindows.size() < (scattered ? kScatteredWindows : kWindows) && (pick == nullptr || FReads - pick->Used < kWindowIdleReads)) {
    FWindows.emplace_back();
    pick = &FWindows.back();
  }
  // From shortly before the record on, a window's length or the whole record, within the chunk.
  const std::size_t length =
      std::min(std::max(to - start, scattered ? kScatteredWindowSize : kWindowSize), chunk.Size() - start);
  FMissChunk = c;
  FMissFrom = start;
  FMissEnd = start + length;
  FLastWindow = static_cast<std::size_t>(pick - FWindows.data());
  pick->Chunk = static_cast<uint32_t>(c);
  pick->From = start;
  pick->Used = FReads;
  // A window of a list read in order, taken for a short one, gives its room back.
  if (pick->Bytes.capacity() > 2 * length) std::vector<char>().swap(pick->Bytes);
  pick->Bytes.resize(length);
  try {
    ReadSpillFile(*chunk.File(), chunk.FileOffset() + start, pick->Bytes.data(), length);
  } catch (...) {
    pick->Bytes.clear();
    throw;
  }
  return pick->Bytes.data() + (from - start);
}

const TRecord TRecordList::operator[](std::size_t r) const { return TakeRecord(RecordBytes(r)); }

const TRecord TRecordList::at(std::size_t r) const {
  if (r >= size()) throw std::out_of_range("record " + std::to_string(r) + " of " + std::to_string(size()));
  return (*this)[r];
}

void TRecordList::Get(std::size_t r, TRecord& out) const {
  const char* p = RecordBytes(r);
  const auto n = TakeCount(p);
  out.resize(n);
  for (uint32_t i = 0; i < n; ++i) TakeValueInto(p, out[i]);
}

static_assert(KNull == 0 && KInt == 2 && KText == 4, "TRecordList::TReader::Next takes these kinds by their numbers");

void TRecordList::TReader::NextOther(TPackedValue& v) {
  const auto kind = static_cast<TKind>(*FAt);
  v.Kind = static_cast<std::size_t>(kind);
  switch (kind) {
    case KInt:
      ++FAt;
      v.Int = UnZigZag(TakeVarint(FAt));
      return;
    case KText:
    case KBytes:
    case KBcd:
      ++FAt;
      v.Bytes = TakeBytes(FAt);
      return;
    case KFloat:
      ++FAt;
      v.Float = Take<double>(FAt);
      return;
    case KBool:
      ++FAt;
      v.Bool = *FAt++ != 0;
      return;
    default:
      SkipValue(FAt);
      return;
  }
}

std::size_t TRecordList::FieldCount(std::size_t r) const {
  const char* p = RecordBytes(r);
  return TakeCount(p);
}

TValue TRecordList::Value(std::size_t r, std::size_t field) const {
  const char* p = RecordBytes(r);
  const auto n = TakeCount(p);
  if (field >= n) return {};
  for (std::size_t i = 0; i < field; ++i) SkipValue(p);
  return TakeValue(p);
}

TValue TValueView::ToValue() const {
  switch (Kind) {
    case KText: return std::string(Bytes);
    case KBytes: return TBytes{std::string(Bytes)};
    case KBcd: return TBcd{std::string(Bytes)};
    default: return Small;
  }
}

TValueView TRecordList::View(std::size_t r, std::size_t field) const {
  const char* p = RecordBytes(r);
  const auto n = TakeCount(p);
  TValueView v;
  if (field >= n) return v;
  for (std::size_t i = 0; i < field; ++i) SkipValue(p);
  v.Kind = static_cast<unsigned char>(*p++);
  switch (v.Kind) {
    case KText:
    case KBytes:
    case KBcd: v.Bytes = TakeBytes(p); break;
    case KBool: v.Small.emplace<bool>(*p != 0); break;
    case KInt: v.Small.emplace<int64_t>(UnZigZag(TakeVarint(p))); break;
    case KFloat: v.Small.emplace<double>(Take<double>(p)); break;
    case KDate: v.Small.emplace<TDate>(TakeDate(p)); break;
    case KTime: v.Small.emplace<TTime>(TTime{Take<int32_t>(p)}); break;
    case KTimestamp: {
      const TDate d = TakeDate(p);
      v.Small.emplace<TTimestamp>(TTimestamp{d, TTime{Take<int32_t>(p)}});
      break;
    }
    default: v.Kind = KNull; break;
  }
  return v;
}

std::size_t TRecordList::RecordSize(std::size_t r) const {
  const char* start = RecordBytes(r);
  const char* p = start;
  const auto n = TakeCount(p);
  for (uint32_t i = 0; i < n; ++i) SkipValue(p);
  return static_cast<std::size_t>(p - start);
}

void TRecordList::AppendFrom(const TRecordList& other, std::size_t r) {
  Store(other.RecordBytes(r), other.RecordSize(r));
}

std::string_view TRecordList::TextAt(std::size_t r, std::size_t field) const {
  const char* p = RecordBytes(r);
  const auto n = TakeCount(p);
  if (field >= n) return {};
  for (std::size_t i = 0; i < field; ++i) SkipValue(p);
  if (*p++ != KText) return {};
  return TakeBytes(p);
}

std::vector<TRecord> TRecordList::ToVector() const {
  std::vector<TRecord> out;
  out.reserve(size());
  for (std::size_t r = 0; r < size(); ++r) out.push_back(TakeRecord(RecordBytes(r)));
  return out;
}

bool operator==(const TRecordList& a, const TRecordList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r)
    if (a[r] != b[r]) return false;
  return true;
}

bool operator==(const TRecordList& a, const std::vector<TRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r)
    if (a[r] != b[r]) return false;
  return true;
}

}  // namespace dozizi::db
