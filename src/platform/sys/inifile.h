// inifile.h — ini files beside the program and in data folders: read, change in place, save atomically.
//
// TIniFile loads a whole ini file into memory as its lines and keeps them: comments, blank lines,
// unknown lines, the order of sections and keys and the spelling of names survive a Save() untouched;
// only lines of changed keys are rewritten and new keys are added after the last key of their section.
// The file is read by the one recognition of a text file (textsouboru.h): Windows-1250, another code
// page its letters show (ISO-8859-2, 852, Kamenický), UTF-8 with or without a byte-order mark or UTF-16,
// its lines ended by CR LF, LF or CR; inside, every text is UTF-8. A Save() writes it in the encoding
// it came in (a new file, and one in ISO-8859-2 or Kamenický, in the caller's code page, Windows-1250
// unless named). A file whose encoding cannot be told for sure is refused with EIniFileError naming it
// and why.
//
// Rules, as the ini files of the program have always been read:
//  (1) section and key names are matched without regard to letter case (Czech letters included);
//      the first occurrence of a section or key wins, later duplicates are kept but never read;
//  (2) a missing file, section or key gives the caller's default; a key that is present with an empty
//      value gives the empty text (ReadString) but the default for numbers and Booleans;
//  (3) names and values are trimmed of blanks, tabs and carriage returns (so a value reads the same
//      whatever line break ends it, "\r\r\n" or none); a value enclosed in a matching pair of double
//      or single quotes is read without them;
//  (4) lines beginning with ";" or "#" are comments; a line without "=" inside a section is kept but
//      is no key;
//  (5) Booleans are the Czech words "ANO" (true) and "NE" (false): a value is true exactly when, with
//      blanks removed and upper-cased, it is "ANO";
//  (6) a value is written on one line: line breaks in it become blanks;
//  (7) integers use the integer text syntax of numtext.h; floats are read with the user's decimal
//      separator or, failing that, with the other one of "." and ","; both are written with the user's.
//
// Changes live in memory until Save(), which writes a sibling temporary file and renames it over the
// original, so a failed save leaves the old file intact. Nothing is saved by the destructor. A value
// with a character the file's code page cannot hold ("Søren" in a Windows-1250 file) is never written
// as another text: Save() then writes nothing and throws EIniFileError naming the character, the
// changes staying in memory (the file keeps its old value).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sys/text.h"

namespace dozizi::sys {

// A failure to read or write an ini file; the message names the file and what failed. Code() is the
// system's reason when the file system refused (permission denied, no space left); Missing() the
// character that the file's code page cannot hold when that refused the save (0 otherwise).
class EIniFileError : public std::runtime_error {
 public:
  explicit EIniFileError(const std::string& what, std::error_code code = {}, char32_t missing = 0)
      : std::runtime_error(what), FCode(code), FMissing(missing) {}
  const std::error_code& Code() const { return FCode; }
  char32_t Missing() const { return FMissing; }

 private:
  std::error_code FCode;
  char32_t FMissing;
};

class TIniFile {
 public:
  // Opens `path` (its name matched on disk without regard to case, see paths.h). A missing file is an
  // empty ini file that Save() creates. Throws EIniFileError when the file exists but cannot be read.
  explicit TIniFile(std::filesystem::path path, TCodePage codePage = TCodePage::Cp1250);

  const std::filesystem::path& FileName() const { return FPath; }
  bool FileExisted() const { return FExisted; }   // the file was there when opened
  bool Modified() const { return FModified; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
  double ReadFloat(std::string_view section, std::string_view key, double def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteFloat(std::string_view section, std::string_view key, double value);
  void WriteBool(std::string_view section, std::string_view key, bool value);   // "ANO" / "NE"

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  // Section names in file order (each once).
  std::vector<std::string> ReadSections() const;
  // Keys of a section in file order (each once); empty when the section is missing.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // Key and value pairs of a section in file order (each key once, its first value).
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;

  // Removes every occurrence of the section with its lines / the key's lines from the section.
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Writes the file when anything changed (or always, with `force`): a sibling temporary file renamed
  // over the original. Throws EIniFileError on failure; the original is then untouched.
  void Save(bool force = false);

 private:
  struct TLine {
    std::string Text;       // the line as read (UTF-8), or as rewritten
    bool IsSection = false;
    bool IsKey = false;
    std::string Name;       // section name or key, trimmed
    std::string Value;      // key's value, trimmed and unquoted
  };

  static TLine ParseLine(std::string text);
  // Index of the first line of the first occurrence of `section` (its header), or nullopt.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  // One past the last line of the section that starts at header `h`.
  std::size_t SectionEnd(std::size_t h) const;
  std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;

  std::filesystem::path FPath;
  TCodePage FCodePage;
  bool FBom = false;
  // UTF-8 without a mark, or UTF-16 ("UTF-16LE"/"UTF-16BE", with its mark when it had one): written so.
  bool FUtf8 = false;
  int FUtf16 = 0;          // 0 none, 1 little endian, 2 big endian
  bool FUtf16Bom = false;
  bool FExisted = false;
  bool FModified = false;
  std::string FLineBreak = "\r\n";
  bool FFinalBreak = true;
  std::vector<TLine> FLines;
};

}  // namespace dozizi::sys
