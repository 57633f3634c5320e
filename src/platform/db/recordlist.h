// recordlist.h — a list of records held compactly: each record is one run of bytes in a shared buffer.
//
// A TValue takes 40 bytes whatever it holds, so a wide table read into a std::vector<TRecord> costs
// far more memory than its file. A TRecordList keeps each value as a one-byte kind followed by its
// payload only (8 bytes of a number, the bytes of a text, nothing for NULL) and hands out TRecord
// copies when asked. Records are read by value: element access, iteration and comparison build a
// TRecord; the list itself is changed only by appending, removing the last record or clearing.
//
// Storage: records are packed into chunks that grow from 64 KB to 4 MB as the list grows (a record
// larger than that gets a chunk of its own), so that the list grows without moving what it holds; an
// index gives each record's offset in its chunk (2 bytes a record where it fits, else 4) and each chunk's first record. The 4 MB chunks ask the system for huge pages: a large
// table is then read into memory with a few hundred page faults instead of thousands.
//
// A list told to (SpillTo) keeps its records on disk once they outgrow 32 KB: the chunks filled from
// then on, of 16 KB, are written to an unnamed temporary file and freed, and the records in them are
// read back when asked for, a few KB of the file at a time (up to eight windows read last are kept,
// or while the list is read at scattered places, as key searches do, four times as many of a quarter
// the length; a window not read in the last 64 reads is taken again before another is made). Such a list
// holds about the same memory whatever its length. A list is read by one thread at a time. A view or a text handed out for a record on
// disk stays valid until the list changes or seven more records have been read. When the file cannot
// be made or written (a full disk), the list keeps its records in memory instead, nothing lost; a
// record that cannot be read back throws EDatabaseError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace dozizi::db {

// One value of a packed record read in place: a value without bytes of its own (NULL, logical,
// number, date, time) is held as it is, a text, byte string or BCD text as a view of the list's bytes
// (valid until the list changes).
struct TValueView {
  std::size_t Kind = 0;     // the TValue alternative (value.h): 0 NULL, 4 text, 8 bytes, 9 BCD
  TValue Small;             // the value, for the kinds without bytes
  std::string_view Bytes;   // the bytes, for the others
  bool IsNull() const { return Kind == 0; }
  bool IsText() const { return Kind == 4; }
  TValue ToValue() const;
};

struct TSpillFile;   // recordlist.cpp

// The numbers of a packed record: seven bits a byte, the lowest first; a signed one zigzagged.
namespace packed {
inline uint64_t TakeVarint(const char*& p) {
  uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<uint8_t>(*p++);
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return v;
  }
}
inline int64_t UnZigZag(uint64_t u) { return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1)); }
}  // namespace packed

// One value of a packed record as TRecordList::TReader takes it: its kind (the TValue alternative) and,
// by kind, the logical, the number or the bytes. A date, time or timestamp is passed over: only its
// kind is given.
struct TPackedValue {
  std::size_t Kind = 0;
  bool Bool = false;
  int64_t Int = 0;
  double Float = 0;
  std::string_view Bytes;   // a text, byte string or BCD text, in the list's bytes
};

class TRecordList {
 public:
  TRecordList() = default;
  TRecordList(std::initializer_list<TRecord> records);
  explicit TRecordList(const std::vector<TRecord>& records);

  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  void reserve(std::size_t records) { FOffsets.reserve((records + kOffsetsPerBlock - 1) / kOffsetsPerBlock); }
  // Removes every record; a list that keeps its records on disk goes on doing so.
  void clear();
  // Frees the bytes of records on disk read back so far (later reads read them again), for a list read
  // through that waits long for its next reading. Views and texts handed out are no longer valid.
  void ReleaseReadBack();

  // Keeps the records on disk past the bound (see the file comment), the temporary file in `folder`
  // where the file system allows it, else in the system's temporary folder. Records already held
  // stay where they are until the next chunk is filled.
  void SpillTo(std::filesystem::path folder);
  const std::filesystem::path& SpillFolder() const { return FSpillFolder; }
  // Bytes of records held in memory (on disk not counted).
  std::size_t BytesInMemory() const;
  // What the lists of this process have read back from their temporary files so far: the reads and
  // their bytes (for the benchmarks' counters).
  struct TReadBack {
    uint64_t Reads = 0;
    uint64_t Bytes = 0;
  };
  static TReadBack ReadBackSoFar();
  void push_back(const TRecord& record);
  // Removes the last record; its bytes are given back when they lie in memory at the end of the list.
  void pop_back();

  // A copy of record `r` (const, so that changing it by mistake does not compile).
  const TRecord operator[](std::size_t r) const;
  const TRecord at(std::size_t r) const;   // throws std::out_of_range
  // Record `r` into `out`, reusing the strings `out` holds already (for walks that read many records).
  void Get(std::size_t r, TRecord& out) const;
  // One value of record `r` (NULL past its end), without building the others.
  TValue Value(std::size_t r, std::size_t field) const;
  // One value of record `r` read in place (NULL past its end).
  TValueView View(std::size_t r, std::size_t field) const;
  // The values of record `r` taken one after another, each once, without a TRecord built (for a walk
  // that looks at every value of a record once, as a table's writer does). Valid as long as a view of
  // the record would be.
  class TReader {
   public:
    TReader(const TRecordList& list, std::size_t r) : FAt(list.RecordBytes(r)) { FCount = static_cast<std::size_t>(Varint()); }
    std::size_t Count() const { return FCount; }
    // The next of the Count values. NULLs, integers and texts, most of a table's values, are taken
    // here (their packed form: recordlist.cpp), the others by NextOther.
    void Next(TPackedValue& v) {
      switch (*FAt) {
        case 0:
          v.Kind = 0;
          ++FAt;
          return;
        case 2: {
          v.Kind = 2;
          ++FAt;
          v.Int = packed::UnZigZag(Varint());
          return;
        }
        case 4: {
          v.Kind = 4;
          ++FAt;
          const auto n = static_cast<std::size_t>(Varint());
          v.Bytes = std::string_view(FAt, n);
          FAt += n;
          return;
        }
        default: NextOther(v);
      }
    }

   private:
    void NextOther(TPackedValue& v);
    uint64_t Varint() { return packed::TakeVarint(FAt); }
    const char* FAt = nullptr;
    std::size_t FCount = 0;
  };
  // Appends record `r` of `other` as it is packed there.
  void AppendFrom(const TRecordList& other, std::size_t r);
  // The text of a std::string value, pointing into the list (valid until the list changes); empty for
  // other kinds.
  std::string_view TextAt(std::size_t r, std::size_t field) const;
  std::size_t FieldCount(std::size_t r) const;

  // Appending value by value: BeginRecord, Append for each field, EndRecord.
  void BeginRecord();
  void Append(const TValue& value);
  void AppendNull() {
    *RowRoom(1) = 0;   // the kind of NULL, no payload
    ++FRowSize;
    ++FRowCount;
  }
  void AppendText(std::string_view utf8);
  // One value of a known kind, without a TValue built for it (for readers that decode row by row).
  void AppendBool(bool v);
  void AppendInt(int64_t v);
  void AppendFloat(double v);
  void AppendDate(const TDate& v);
  void AppendTime(TTime v);
  void AppendTimestamp(const TTimestamp& v);
  void AppendBcd(std::string_view text);
  void EndRecord();

  // All records as TRecords.
  std::vector<TRecord> ToVector() const;

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = const TRecord;
    const_iterator() = default;
    const_iterator(const TRecordList* list, std::size_t r) : FList(list), FR(r) {}
    const TRecord operator*() const { return (*FList)[FR]; }
    const_iterator& operator++() { ++FR; return *this; }
    const_iterator operator++(int) { auto old = *this; ++FR; return old; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.FR == b.FR; }

   private:
    const TRecordList* FList = nullptr;
    std::size_t FR = 0;
  };
  using iterator = const_iterator;
  using value_type = TRecord;
  using size_type = std::size_t;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  friend bool operator==(const TRecordList& a, const TRecordList& b);
  friend bool operator==(const TRecordList& a, const std::vector<TRecord>& b);

 private:
  static constexpr std::size_t kOffsetsPerBlock = 4096;
  uint32_t OffsetOf(std::size_t r) const {
    const TOffsetBlock& b = FOffsets[r / kOffsetsPerBlock];
    return b.Long.empty() ? b.Short[r % kOffsetsPerBlock] : b.Long[r % kOffsetsPerBlock];
  }
  std::size_t ChunkOf(std::size_t r) const;
  const char* RecordBytes(std::size_t r) const;
  const char* ReadBack(std::size_t r) const;   // RecordBytes of a record on disk
  std::size_t RecordSize(std::size_t r) const;
  void Store(const char* bytes, std::size_t size);
  char* Place(std::size_t size);   // room for a new record of `size` bytes, indexed
  // Writes the chunks held in memory, all full, to the temporary file; the buffer of the last is
  // handed back for the next chunk (nullptr when nothing was written).
  char* Spill(std::size_t& capacity);

  // A run of bytes holding whole records; it never moves while the list lives. A chunk written to
  // the temporary file holds no bytes in memory, only its place in the file.
  class TChunk {
   public:
    explicit TChunk(std::size_t capacity);
    TChunk(char* data, std::size_t capacity);   // takes over a buffer of AllocateChunk
    TChunk(const TChunk& other);
    TChunk(TChunk&& other) noexcept;
    TChunk& operator=(const TChunk& other);
    TChunk& operator=(TChunk&& other) noexcept;
    ~TChunk();
    char* Data() const { return FData; }
    std::size_t Size() const { return FSize; }
    std::size_t Capacity() const { return FCapacity; }
    char* Extend(std::size_t size);   // the place of `size` more bytes (within the capacity)
    void Truncate(std::size_t size) { FSize = size; }
    bool OnDisk() const { return FFile != nullptr; }
    const std::shared_ptr<TSpillFile>& File() const { return FFile; }
    uint64_t FileOffset() const { return FFileOffset; }
    // The chunk's bytes now lie at `offset` of `file`; its buffer is handed back.
    char* MoveToDisk(std::shared_ptr<TSpillFile> file, uint64_t offset);

   private:
    char* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
    std::shared_ptr<TSpillFile> FFile;
    uint64_t FFileOffset = 0;
  };
  // Bytes of chunks on disk read back: a run of one chunk's bytes from From on.
  struct TWindow {
    uint32_t Chunk = 0;
    std::size_t From = 0;
    std::vector<char> Bytes;
    uint64_t Used = 0;   // when last read, to reuse the one read longest ago
  };
  std::vector<TChunk> FChunks;
  // The index: each record's offset in its chunk, in blocks of a fixed number of records (the index
  // grows without being moved), and the number of the first record of each chunk. A block holds its
  // offsets in 16 bits while they fit (as they always do in the small chunks of a list that keeps its
  // records on disk), in 32 from the first that does not.
  struct TOffsetBlock {
    std::vector<uint16_t> Short;
    std::vector<uint32_t> Long;   // empty while the offsets are in Short
  };
  std::vector<TOffsetBlock> FOffsets;
  std::size_t FCount = 0;
  std::vector<std::size_t> FChunkFirst;
  mutable std::size_t FChunkHint = 0;   // the chunk found last
  // The record being appended: its bytes so far are FRow's first FRowSize. FRow only grows (its size
  // is the room), so that a value is written in place after one check of the room left.
  char* RowRoom(std::size_t bytes) {
    if (FRow.size() - FRowSize < bytes) GrowRow(bytes);
    return FRow.data() + FRowSize;
  }
  void GrowRow(std::size_t bytes);
  void RowWritten(const char* end) { FRowSize = static_cast<std::size_t>(end - FRow.data()); }
  std::string FRow;
  std::size_t FRowSize = 0;
  uint32_t FRowCount = 0;      // its values so far
  std::filesystem::path FSpillFolder;     // empty: the records stay in memory
  bool FSpills = false;                   // off again after the file failed
  std::shared_ptr<TSpillFile> FSpillFile; // where chunks go, made at the first
  mutable std::vector<TWindow> FWindows;
  mutable uint64_t FReads = 0;
  mutable std::size_t FLastWindow = 0;   // the window that answered the last read
  // The reads that found no window (misses): where the last one read, and how many of the last run
  // of them did not read on from the one before.
  mutable std::size_t FMissChunk = SIZE_MAX, FMissFrom = 0, FMissEnd = 0;
  mutable uint32_t FRunMisses = 0, FRunJumps = 0;
  mutable bool FScattered = false;
};

}  // namespace dozizi::db
