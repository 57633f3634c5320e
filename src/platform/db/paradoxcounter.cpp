// paradoxcounter.cpp — a counter of a keyed Paradox table changed in place (format notes:
// shared/formats/paradox.md, sections cited as §n).
#include "platform/db/paradoxcounter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/paradox_private.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"

namespace dozizi::db {

namespace fs = std::filesystem;
using paradox::Get16;
using paradox::Get32;

namespace {

// Looks up one row by its text key, remembers where its number lies in the file, and later
// overwrites just those bytes. Find checks the header, adds up field widths to place the number
// inside a record, then walks the block chain to the row. The object it returns owns the open
// descriptor, and Write reuses that descriptor, the offset and the type code without reading the
// file again, so the table must not change between the two calls. A table Find cannot handle gives
// std::nullopt, while a failed write or sync throws.
constexpr uint64_t kSector = 512;
constexpr uint32_t kCounterV4EncryptionMark = 0xFF00FF00;
// The codes agree with kTypes in paradoxfield.cpp. Short, Long and Number can serve as counters;
// the BCD code is needed only to get the width of such a field right when it stands in the same
// record.
constexpr uint8_t kCounterAlpha = 0x01, kCounterShort = 0x03, kCounterLong = 0x04, kCounterNumber = 0x06, kCounterBcd = 0x17;

struct TCounterKillHook {
  int Step = 0;
  int Taken = 0;
  fs::path Report;
};
TCounterKillHook& CounterKillHook() {
  static TCounterKillHook hook;
  return hook;
}

// Calls are counted only while the hook is armed. With Step 3 the first two calls raise Taken to 1
// and 2 and return, and the third writes its name and kills the process.
void CounterStep(const char* what) {
  TCounterKillHook& hook = CounterKillHook();
  if (hook.Step <= 0 || ++hook.Taken != hook.Step) return;
  {
    // The temporary stream is closed at the end of this statement, which hands the text to the
    // system first; SIGKILL runs no destructors, so an open stream would lose it.
    std::ofstream(hook.Report, std::ios::trunc) << what;
  }
  ::raise(SIGKILL);
}

// Reads `size` bytes at `offset`; false when the file ends before them or cannot be read.
bool ReadAt(int fd, uint64_t offset, void* into, std::size_t size) {
  auto* p = static_cast<uint8_t*>(into);
  while (size > 0) {
    const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    // An interrupted read moved nothing, so it is repeated with the same offset and size.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SameNameAscii(const char* stored, std::size_t length, std::string_view name) {
  return length == name.size() && sys::SameTextAscii(std::string_view(stored, length), name);
}

}  // namespace

std::optional<TParadoxCounterRow> TParadoxCounterRow::Find(const fs::path& dbFile, std::string_view keyField,
                                                           std::string_view key, std::string_view numberField) {
  CounterStep("read the row");
  // The empty test must come first, because back() needs a character. A NUL inside the key would
  // blur into the zero padding the key is compared with.
  if (key.empty() || !sys::IsAscii(key) || key.find('\0') != std::string_view::npos || key.back() == ' ')
    return std::nullopt;
  TParadoxCounterRow row;
  row.FFile = dbFile;
  // Opened for writing already here, so a file that may not be changed gives std::nullopt instead
  // of failing later in Write. From here on each early return closes the descriptor through row's
  // destructor.
  row.FFd = ::open(dbFile.c_str(), O_RDWR | O_CLOEXEC);
  if (row.FFd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(row.FFd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const auto fileSize = static_cast<uint64_t>(st.st_size);

  // The header (§1.5–§1.7): a keyed, unencrypted table whose first field is the text key.
  uint8_t fixed[0x78] = {};
  if (!ReadAt(row.FFd, 0, fixed, 0x58)) return std::nullopt;
  const unsigned recordSize = Get16(fixed), headerSize = Get16(fixed + 2);
  const unsigned blockSize = fixed[5] * 1024u, numFields = Get16(fixed + 0x21), keyFields = Get16(fixed + 0x23);
  const int version = fixed[0x39];
  if (fixed[4] != 0 || keyFields != 1 || version < 3 || version > 15 || numFields < 2 || numFields > 255) return std::nullopt;
  if (fixed[5] != 1 && fixed[5] != 2 && fixed[5] != 4 && fixed[5] != 8 && fixed[5] != 16 && fixed[5] != 32)
    return std::nullopt;
  // Six bytes of each block are its own header, so a record has blockSize - 6 at most. The size
  // codes accepted above make blockSize at least 1024, so the subtraction cannot wrap.
  if (headerSize < 0x58 || headerSize > fileSize || recordSize < 1 || recordSize > blockSize - 6) return std::nullopt;
  std::vector<uint8_t> header(headerSize);
  if (!ReadAt(row.FFd, 0, header.data(), headerSize)) return std::nullopt;
  const uint8_t* h = header.data();
  const bool extended = version >= 5;
  const uint32_t enc1 = Get32(h + 0x25);
  // Two forms count as unencrypted: a zero word, or, from version 5 on, the mark together with a
  // zero key word at 0x5C.
  if (enc1 != 0 && !(extended && enc1 == kCounterV4EncryptionMark && Get32(h + 0x5C) == 0)) return std::nullopt;

  // Field types and sizes, then the names after the table name.
  const std::size_t infoPos = extended ? 0x78 : 0x58;
  const std::size_t nameArea = version >= 12 ? 261 : 79;
  // Skips the type and size pairs, four bytes, four more bytes per field and the table name area.
  // For version 12 with two fields the names start at 120 + 4 + 4 + 8 + 261 = 397.
  std::size_t pos = infoPos + 2 * numFields + 4 + 4 * numFields + nameArea;
  if (pos > headerSize) return std::nullopt;
  int keyIndex = -1, numberIndex = -1;
  unsigned numberOffset = 0, offset = 0;
  for (unsigned i = 0; i < numFields; ++i) {
    const uint8_t code = h[infoPos + 2 * i], size = h[infoPos + 2 * i + 1];
    if (pos >= headerSize) return std::nullopt;
    const char* name = reinterpret_cast<const char*>(h + pos);
    const std::size_t length = strnlen(name, headerSize - pos);
    // A name must end with its NUL inside the header; one that reaches the header's end is
    // refused.
    if (pos + length >= headerSize) return std::nullopt;
    pos += length + 1;
    if (i == 0 && SameNameAscii(name, length, keyField) && code == kCounterAlpha) keyIndex = 0;
    if (numberIndex < 0 && SameNameAscii(name, length, numberField)) {
      // Type and size must agree, since Write derives the byte count from the type alone.
      if (!((code == kCounterShort && size == 2) || (code == kCounterLong && size == 4) ||
            (code == kCounterNumber && size == 8)))
        return std::nullopt;
      numberIndex = static_cast<int>(i);
      numberOffset = offset;
    }
    // The size byte of a BCD field holds its decimals, not its width, which is 17 bytes. In a
    // record of a 20-byte key and a Long, the Long gets offset 20 and the sum ends at 24.
    offset += code == kCounterBcd ? 17 : size;
  }
  // The widths must add up to the record size, or the computed offset could point into another
  // field.
  if (keyIndex != 0 || numberIndex <= 0 || offset != recordSize) return std::nullopt;
  // A key wider than the field is cut to it, as a key value is cut when it is stored or searched.
  const unsigned keySize = h[infoPos + 1];
  if (key.size() > keySize) key = key.substr(0, keySize);
  // Cutting can expose a blank that the first test did not see: "AB CD" in a field of three
  // becomes "AB ".
  if (key.back() == ' ') return std::nullopt;
  row.FType = h[infoPos + 2 * numberIndex];
  const unsigned numberSize = h[infoPos + 2 * numberIndex + 1];

  // A table whose blocks in use do not all lie whole in the file is left to the reading of the whole
  // table, which refuses it when its rows run past the file's end.
  if (headerSize + static_cast<uint64_t>(Get16(h + 0x0A)) * blockSize > fileSize) return std::nullopt;

  // The block chain (§4): the row whose key bytes are the key, padded with zeros.
  std::vector<uint8_t> wanted(keySize, 0);
  std::memcpy(wanted.data(), key.data(), key.size());
  std::vector<uint8_t> block(blockSize);
  unsigned next = Get16(h + 0x0E);
  const unsigned fileBlocks = static_cast<unsigned>((fileSize - headerSize) / blockSize);
  for (unsigned walked = 0; next != 0; ++walked) {
    if (next > fileBlocks || walked >= fileBlocks) return std::nullopt;   // outside the file, or a cycle
    // Block numbers start at 1. With a 2048-byte header and 4096-byte blocks, block 3 starts at
    // 2048 + 2 * 4096 = 10240.
    const uint64_t blockStart = headerSize + static_cast<uint64_t>(next - 1) * blockSize;
    if (!ReadAt(row.FFd, blockStart, block.data(), blockSize)) return std::nullopt;
    const auto addDataSize = static_cast<int16_t>(Get16(block.data() + 4));
    // The stored word is the distance from the first record to the last, so 48 with 24-byte
    // records means three records and 0 means one. A negative word marks an empty block.
    const unsigned records = addDataSize < 0 ? 0 : static_cast<unsigned>(addDataSize) / recordSize + 1;
    if (6 + static_cast<uint64_t>(records) * recordSize > blockSize) return std::nullopt;
    for (unsigned r = 0; r < records; ++r) {
      const uint8_t* record = block.data() + 6 + static_cast<std::size_t>(r) * recordSize;
      // The whole field width is compared, so "AB" does not match a stored "ABC". Unlike the field
      // names, the key is compared byte for byte, case included.
      if (std::memcmp(record, wanted.data(), keySize) != 0) continue;
      const uint8_t* number = record + numberOffset;
      row.FOffset = blockStart + 6 + static_cast<uint64_t>(r) * recordSize + numberOffset;
      // A four-byte number at offset 508 ends at 511 and passes; at 510 it would end at 513, in
      // the next sector, and is refused.
      if (row.FOffset / kSector != (row.FOffset + numberSize - 1) / kSector) return std::nullopt;
      if (paradox::IsAllZero(number, numberSize)) {
        row.FValue = 0;
      } else if (row.FType == kCounterNumber) {
        const double d = paradox::GetSortableDouble(number);
        // Up to 2^53 a double holds each whole number exactly, and the bound keeps llround within
        // int64_t. NaN and the infinities are turned away first.
        if (!std::isfinite(d) || std::fabs(d) > 9007199254740992.0) return std::nullopt;
        row.FValue = std::llround(d);
      } else {
        row.FValue = paradox::GetSortableInt(number, static_cast<int>(numberSize));
      }
      return row;
    }
    next = Get16(block.data());
  }
  return std::nullopt;
}

// The member initializers set FFd to -1 before the assignment runs, so it finds no descriptor of
// its own to close.
TParadoxCounterRow::TParadoxCounterRow(TParadoxCounterRow&& other) noexcept { *this = std::move(other); }

TParadoxCounterRow& TParadoxCounterRow::operator=(TParadoxCounterRow&& other) noexcept {
  if (this != &other) {
    if (FFd >= 0) ::close(FFd);
    FFile = std::move(other.FFile);
    FFd = other.FFd;
    FOffset = other.FOffset;
    FType = other.FType;
    FValue = other.FValue;
    // Ownership has moved: without this both objects would close the same descriptor.
    other.FFd = -1;
  }
  return *this;
}

TParadoxCounterRow::~TParadoxCounterRow() {
  if (FFd >= 0) ::close(FFd);
}

bool TParadoxCounterRow::Write(int64_t value) {
  uint8_t bytes[8] = {};
  std::size_t size = 8;
  if (FType == kCounterNumber) {
    paradox::PutSortableDouble(bytes, static_cast<double>(value));
  } else {
    size = FType == kCounterShort ? 2 : 4;
    const int64_t limit = size == 2 ? INT16_MAX : INT32_MAX;
    // For a Short the accepted range is -32767 to 32767; -32768 would be stored as two zero bytes.
    if (value > limit || value <= -limit - 1) return false;   // the minimum itself reads as an empty field
    paradox::PutSortableInt(bytes, static_cast<int>(size), value);
  }
  auto fail = [&](const char* what) {
    // errno is saved before the strings are built, since those calls may change it.
    const int error = errno;
    TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, FFile);
    facts.SystemError = error != 0 ? error : EIO;
    return EDatabaseError("Table \"" + FFile.string() + "\": the counter could not be " + what + " (" +
                              std::strerror(error) + ")",
                          std::move(facts));
  };
  CounterStep("write the number");
  // One write of at most eight bytes within one sector: it lands whole or not at all.
  ssize_t n = 0;
  do {
    n = ::pwrite(FFd, bytes, size, static_cast<off_t>(FOffset));
  } while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(size)) {
    // A short write sets no errno, so one is supplied for the error text and facts.
    if (n >= 0) errno = EIO;
    throw fail("written");
  }
  CounterStep("sync");
  if (sys::SyncToDiskEnabled(FFile)) {
    int rc = 0;
    do {
      rc = ::fdatasync(FFd);
    } while (rc != 0 && errno == EINTR);
    // These three codes mean that the file or its file system does not support syncing, which is
    // not treated as a failed write.
    if (rc != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) throw fail("synced");
  }
  // Reached only after the sync step. If that step throws, Value() still gives the old number and
  // the write is not counted, although the new bytes may already be in the file.
  FValue = value;
  CounterStep("count the write");
  TTableLock::CountWrite(FFile);
  CounterStep("done");
  return true;
}

void ArmKillAtCounterStep(int step, const fs::path& report) {
  TCounterKillHook& hook = CounterKillHook();
  hook.Step = step;
  // Numbering restarts at each arming. A Find and a successful Write take five steps, so the next
  // Find is step 6; the sync step counts even where syncing is turned off.
  hook.Taken = 0;
  hook.Report = report;
}

}  // namespace dozizi::db
