// rudstream.h — the value encoding of model files: tagged integers, floats and strings.
//
// A model file (RUD) is a signature of four raw bytes followed by values, each starting with a
// one-byte tag (TRudTag). TRudWriter appends values to a byte buffer; TRudReader reads them back from
// a byte range and never reads past its end. What the values mean (header, class records, element
// records) is the business of the saver and loader (rudsaver.h, rudloader.h).
//
// Multi-byte numbers are little-endian. Floats are 80-bit extended-precision numbers (64-bit
// significand with an explicit leading bit, 15-bit exponent biased by 16383, the sign in the top bit
// of the last two bytes). Strings come in four forms: tag 6 (1-byte length) and tag 12 (4-byte
// length) hold bytes of the Windows ANSI code page (Windows-1250), tag 18 holds UTF-16LE code units,
// tag 20 holds UTF-8; the writer picks the shortest form (WriteString).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace dozizi::framework {

// A model file that cannot be read: wrong signature, damaged or truncated content. The message
// names the file.
class EBadStream : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A model file that could not be written: Code() is the system's reason (permission denied, no space
// left).
class EStreamWriteError : public EBadStream {
 public:
  EStreamWriteError(const std::string& what, std::error_code code) : EBadStream(what), FCode(code) {}
  const std::error_code& Code() const { return FCode; }

 private:
  std::error_code FCode;
};

// A model file name that is empty or otherwise unusable.
class EBadStreamName : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading past the end of the data or meeting a value of the wrong form (what the platform's
// stream reader raises). The loader turns it into EBadStream naming the file and the record.
class EReadError : public EBadStream {
 public:
  using EBadStream::EBadStream;
};

enum class TRudTag : std::uint8_t {
  Null = 0,          // end of a list
  List = 1,          // start of a list
  Int8 = 2,
  Int16 = 3,
  Int32 = 4,
  Extended = 5,      // 80-bit float
  String = 6,        // 1-byte length, ANSI bytes
  LString = 12,      // 4-byte length, ANSI bytes
  WString = 18,      // 4-byte count of UTF-16 code units, UTF-16LE
  Int64 = 19,        // 8-byte signed integer (read as a float only)
  Utf8String = 20,   // 4-byte length, UTF-8 bytes
  Double = 21,       // 8-byte IEEE double (read as a float only)
};

inline constexpr std::string_view kRudSignature = "RUD0";
inline constexpr std::string_view kOldSignature = "TPF0";

// 80-bit extended-precision bytes of a double and back. Conversion is exact for every finite double;
// an extended value outside the double range gives ±infinity, one below it 0 or a denormal.
void DoubleToExtended(double value, std::uint8_t out[10]);
double ExtendedToDouble(const std::uint8_t in[10]);

class TRudWriter {
 public:
  // Appends to `buffer` (not owned; it must outlive the writer).
  explicit TRudWriter(std::string& buffer) : FBuffer(buffer) {}

  void WriteRaw(std::string_view bytes) { FBuffer.append(bytes); }
  void WriteTag(TRudTag tag) { FBuffer.push_back(static_cast<char>(tag)); }
  void WriteListBegin() { WriteTag(TRudTag::List); }
  void WriteListEnd() { WriteTag(TRudTag::Null); }

  // Tag 2 for −128…127, tag 3 for −32768…32767, else tag 4.
  void WriteInteger(std::int32_t value);
  // Tag 5, extended precision.
  void WriteFloat(double value);
  // `text` is UTF-8. With u its bytes and w its UTF-16 length: when u is shorter than 2w bytes, tag
  // 20 for text with non-ASCII characters, tag 6 (≤ 255 bytes) or 12 for plain ASCII; otherwise tag
  // 18 with UTF-16 (the empty string included).
  void WriteString(std::string_view text);

  std::size_t Size() const { return FBuffer.size(); }

 private:
  void WriteLE(std::uint64_t value, int bytes);
  std::string& FBuffer;
};

class TRudReader {
 public:
  // Reads `data` (not owned; it must outlive the reader).
  explicit TRudReader(std::string_view data) : FData(data) {}

  std::size_t Position() const { return FPos; }
  std::size_t Size() const { return FData.size(); }
  bool AtEnd() const { return FPos >= FData.size(); }

  // The next `n` raw bytes; EReadError when fewer are left.
  std::string_view ReadRaw(std::size_t n);
  TRudTag ReadTag();
  TRudTag PeekTag() const;
  // True (and consumed) when the next tag is the end of a list.
  bool EndOfList();
  // Reads tag 1 or tag 0; EReadError for any other value.
  void ReadListBegin();
  void ReadListEnd();

  // Integer of tags 2, 3 or 4; EReadError for another tag.
  std::int32_t ReadInteger();
  // Float of tag 5; also tag 21 (double), tag 19 (int64) and the integer tags.
  double ReadFloat();
  // String of tags 6 and 12 (Windows-1250), 18 (UTF-16LE), 20 (UTF-8), as UTF-8. Invalid UTF-16 or
  // UTF-8 is replaced, not rejected.
  std::string ReadString();
  // A string that must hold one character (the character as UTF-8).
  std::string ReadChar();

 private:
  std::uint64_t ReadLE(int bytes);
  std::string_view FData;
  std::size_t FPos = 0;
};

// Number of UTF-16 code units of a UTF-8 text (invalid bytes count as one unit each).
std::size_t Utf16Length(std::string_view utf8);

}  // namespace dozizi::framework
