// textvariants.h — a text file of a code-page format as planners' editors save it again: other line
// ends (LF, CR alone, a mix), UTF-8 with and without a byte-order mark, UTF-16 little and big endian
// with and without one, and the DOS end mark. The bytes are made by iconv (glibc) from the file's
// Windows-1250 bytes, not by the program's own code pages: each byte Windows-1250 leaves unassigned
// reads, as Windows reads it, as the control character of its value.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dozizi::test {

// The file's Windows-1250 bytes (lines ended by CR LF) with each line end `konec`.
std::string SKonciRadku(const std::string& bajty, const std::string& konec);
// The same text in UTF-8 (no mark) and in UTF-16 ("UTF-16LE" or "UTF-16BE", no mark).
std::string Cp1250NaUtf8(const std::string& bajty);
std::string Cp1250NaUtf16(const std::string& bajty, bool bigEndian);

// A text (UTF-8) in another encoding by iconv ("CP1250", "ISO-8859-2", "CP852", "UTF-16LE" ...); throws
// when iconv cannot write a character of it there.
std::string ZUtf8(const std::string& utf8, const char* kodovani);

// A text of letters (UTF-8, lines ended by CR LF) as editors and other programs save it: Windows-1250,
// ISO-8859-2 and code page 852, UTF-8 with and without a mark, UTF-16 LE and BE with and without one
// (all by iconv), each with CR LF, LF, CR and mixed line ends. Each named ("CP852, konce řádků CR" ...).
std::vector<std::pair<std::string, std::string>> KodovaniPismen(const std::string& utf8);

// Every variant above, each named ("UTF-16 BE s BOM", "konce řádků CR" ...), of a file written with
// CR LF line ends in Windows-1250.
std::vector<std::pair<std::string, std::string>> VariantyTextu(const std::string& bajty);

}  // namespace dozizi::test
