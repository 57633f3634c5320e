// stdtxt.cpp — the text viewer's display-free logic (stdtxt.h).
#include "framework/output/stdtxt.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "framework/output/czechcodepage.h"
#include "framework/output/interpret.h"
#include "framework/output/textfiledevice.h"
#include "framework/output/universalinterpret.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

// Takes CR LF, a lone CR and a lone LF each as one line end, so files with mixed ends split
// evenly. The piece after the last end is added too, even when empty: "a\r\n" gives "a" and "",
// and an empty text gives one empty line. The result therefore has at least one line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(current));
      // The moved-from string has no promised content; clearing it gives the next line a known
      // empty start.
      current.clear();
    } else if (ch == '\n') {
      lines.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(ch);
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

void WriteWhole(const std::filesystem::path& fileName, const std::string& bytes) {
  db::WriteFileWhole(fileName, bytes);
}

}  // namespace

std::string StdtxtStatusText(int line, int column, int position, int length) {
  return std::to_string(line) + "/" + std::to_string(column) + " - " + std::to_string(position) + "/" +
         std::to_string(length);
}

std::optional<std::size_t> FindTextForward(std::string_view text, std::string_view what, std::size_t from) {
  if (what.empty()) return std::nullopt;
  // Both texts are decoded to one unit per character, so `from` and the hit count characters and
  // not bytes: in "Řeka" the k is found at 2, although Ř takes two bytes in UTF-8.
  const std::u32string hay = sys::Utf8Decode(sys::Upper(text));
  const std::u32string needle = sys::Utf8Decode(sys::Upper(what));
  if (from >= hay.size()) return std::nullopt;
  const std::size_t hit = hay.find(needle, from);
  if (hit == std::u32string::npos) return std::nullopt;
  return hit;
}

std::string TextNotFoundMessage(std::string_view what) { return "Text " + std::string(what) + " Nenalezen !"; }

// Only the last extension counts, so "a.txt.rtf" is RTF. A name without an extension is RTF as
// well, and so is a file called just ".txt", which std::filesystem regards as a name with no
// extension.
bool SavesAsPlainText(const std::filesystem::path& fileName) {
  return sys::UpperAscii(fileName.extension().string()) == ".TXT";
}

std::string DefaultExtensionForType(int typeIndex) { return typeIndex == 1 ? "TXT" : "RTF"; }

// Works in two passes: the first gathers the distinct colours in order of appearance, since the
// colour table has to stand before the text that refers to it; the second writes each line with
// its colour number and escaped bytes.
std::string LinesToRtf(const std::vector<TStdtxtLine>& lines) {
  std::vector<TColor> colors;
  for (const auto& line : lines)
    if (std::find(colors.begin(), colors.end(), line.Color) == colors.end()) colors.push_back(line.Color);
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 MS Sans Serif;}}";
  // The bare semicolon is an empty entry 0, the reader's default colour, so the lines' own colours
  // are numbered from 1.
  rtf += "{\\colortbl ;";
  for (TColor c : colors)
    rtf += "\\red" + std::to_string(ColorRed(c)) + "\\green" + std::to_string(ColorGreen(c)) + "\\blue" +
           std::to_string(ColorBlue(c)) + ";";
  rtf += "}\r\n\\f0\\fs20 ";
  static const char* kHex = "0123456789abcdef";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The + 1 steps over the empty entry 0. Lines coloured red, blue, red make a table of two
    // colours and get \cf1, \cf2, \cf1. The search cannot fail, because the first pass put every
    // line's colour in the list.
    const auto index = std::find(colors.begin(), colors.end(), lines[i].Color) - colors.begin() + 1;
    rtf += "\\cf" + std::to_string(index) + " ";
    for (char ch : sys::FromUtf8(lines[i].Text, sys::TCodePage::Cp1250)) {
      const auto b = static_cast<unsigned char>(ch);
      // These three characters are RTF syntax; unescaped, a brace in the text would open or close
      // a group and a backslash would start a control word.
      if (ch == '\\' || ch == '{' || ch == '}') {
        rtf += '\\';
        rtf += ch;
      } else if (b >= 0x80 || b < 0x20) {
        // Control characters and bytes from 80 up go out as two hex digits, which keeps the
        // document pure ASCII: č is E8 in Windows-1250 and becomes \'e8, a tab becomes \'09.
        // RtfToLines turns them back into the same bytes.
        rtf += "\\'";
        rtf += kHex[b >> 4];
        rtf += kHex[b & 15];
      } else {
        rtf += ch;
      }
    }
    // The break stands between lines and not after the last one; otherwise the text read back by
    // RtfToLines would gain an empty line on each save.
    if (i + 1 < lines.size()) rtf += "\\par\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A high surrogate written last, as the replacement character at the end of the text until its low
// half follows.
struct TPendingSurrogate {
  // 0 means that no high half is waiting.
  char32_t High = 0;
  std::size_t End = 0;   // the text's size just after its replacement character
};

// The character of an RTF \u value (a signed 16-bit number; negative values stand for 32768–65535).
// A surrogate pair becomes the one character it encodes; a lone half or a value outside 16 bits
// becomes U+FFFD, so the text stays valid UTF-8.
void AppendRtfUnicode(std::string& text, const std::string& number, TPendingSurrogate& pending) {
  // The longest valid value, "-32768", has six characters. Anything over seven is not parsed at
  // all and gets a number that the range check below rejects.
  long code = number.size() <= 7 ? std::strtol(number.c_str(), nullptr, 10) : -1'000'000;
  // -1 marks a bad value, and the else keeps it from being shifted by 65536 into a valid one. A
  // proper negative is shifted: -10179 becomes 55357, which is D83D, a high surrogate.
  if (code < -32768 || code > 65535) code = -1;   // not a 16-bit value
  else if (code < 0) code += 65536;
  // The halves pair up only if nothing was appended since the high one; a differing size means
  // other text came between, and the low half then counts as lone.
  const bool afterHigh = pending.High != 0 && text.size() == pending.End;
  const char32_t high = pending.High;
  pending = {};
  if (code >= 0xD800 && code <= 0xDBFF) {
    sys::Utf8Append(text, kReplacement);
    pending = {static_cast<char32_t>(code), text.size()};
    return;
  }
  if (code >= 0xDC00 && code <= 0xDFFF) {
    if (!afterHigh) {
      sys::Utf8Append(text, kReplacement);
      return;
    }
    // U+FFFD takes three bytes in UTF-8, hence the 3. For D83D followed by DE00 the sum below is
    // 10000 + F400 + 200 (hex), that is U+1F600.
    text.resize(text.size() - 3);   // the replacement character standing for the high half
    sys::Utf8Append(text, 0x10000 + ((high - 0xD800) << 10) + (static_cast<char32_t>(code) - 0xDC00));
    return;
  }
  sys::Utf8Append(text, code < 0 ? kReplacement : static_cast<char32_t>(code));
}

}  // namespace

std::vector<std::string> RtfToLines(std::string_view rtf) {
  std::string text;      // UTF-8
  std::string pending;   // Windows-1250 bytes not yet decoded
  auto flush = [&] {
    text += sys::ToUtf8(pending, sys::TCodePage::Cp1250);
    pending.clear();
  };
  // Groups whose content is not text: font and colour tables, style sheets, info, \* destinations.
  std::vector<bool> skipStack{false};
  int skipUnicode = 0;
  TPendingSurrogate highSurrogate;
  std::size_t i = 0;
  const std::size_t n = rtf.size();
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  while (i < n) {
    const char ch = rtf[i];
    const bool skipping = skipStack.back();
    if (ch == '{') {
      skipStack.push_back(skipping);
      ++i;
      continue;
    }
    if (ch == '}') {
      // The bottom entry stays even when the document has more closing than opening braces,
      // because skipStack.back() needs an element.
      if (skipStack.size() > 1) skipStack.pop_back();
      ++i;
      continue;
    }
    // Raw line breaks only wrap the RTF source; the breaks of the text come from \par and \line.
    if (ch == '\r' || ch == '\n') {
      ++i;
      continue;
    }
    if (ch != '\\') {
      if (skipUnicode > 0) --skipUnicode;
      else if (!skipping) pending.push_back(ch);
      ++i;
      continue;
    }
    // A control symbol or word.
    if (i + 1 >= n) break;
    const char next = rtf[i + 1];
    if (next == '\\' || next == '{' || next == '}') {
      if (skipUnicode > 0) --skipUnicode;
      else if (!skipping) pending.push_back(next);
      i += 2;
      continue;
    }
    if (next == '\'') {
      const int hi = i + 2 < n ? hexValue(rtf[i + 2]) : -1;
      const int lo = i + 3 < n ? hexValue(rtf[i + 3]) : -1;
      // Advances before the check, so a malformed escape is passed over as a whole. Near the end i
      // may go beyond n, which simply ends the loop.
      i += 4;
      if (hi < 0 || lo < 0) continue;
      if (skipUnicode > 0) --skipUnicode;
      else if (!skipping) pending.push_back(static_cast<char>(hi * 16 + lo));
      continue;
    }
    if (next == '*') {
      // Marks the current group, not a new one: the rest of it up to its closing brace is dropped.
      skipStack.back() = true;
      i += 2;
      continue;
    }
    std::size_t j = i + 1;
    while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
    const std::string word(rtf.substr(i + 1, j - i - 1));
    std::string number;
    if (j < n && (rtf[j] == '-' || (rtf[j] >= '0' && rtf[j] <= '9'))) {
      const std::size_t k = j;
      ++j;
      while (j < n && rtf[j] >= '0' && rtf[j] <= '9') ++j;
      number = std::string(rtf.substr(k, j - k));
    }
    // Just one space belongs to the word: "\fs20 abc" yields "abc", and a second space would be
    // part of the text.
    if (j < n && rtf[j] == ' ') ++j;   // the delimiter of a control word
    i = j;
    if (word.empty()) {   // an unknown control symbol
      ++i;
      continue;
    }
    if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict") {
      // These groups hold data, so their content would otherwise appear as stray text, such as
      // font names at the top of the viewer.
      skipStack.back() = true;
    } else if (skipping) {
      continue;
    } else if (word == "par" || word == "line") {
      pending.push_back('\n');
    } else if (word == "tab") {
      pending.push_back('\t');
    } else if (word == "u" && !number.empty()) {
      // Bytes gathered so far must reach `text` first, both to keep the order of characters and
      // because AppendRtfUnicode tells from the size of `text` whether anything came between two
      // surrogate halves.
      flush();
      AppendRtfUnicode(text, number, highSurrogate);
      skipUnicode = 1;
    }
  }
  flush();
  return SplitLines(text);
}

// The complete file content is built in memory before WriteWhole is called. Line colours survive
// only in the RTF form.
void SaveViewerText(const std::filesystem::path& fileName, const std::vector<TStdtxtLine>& lines) {
  if (!SavesAsPlainText(fileName)) {
    WriteWhole(fileName, LinesToRtf(lines));
    return;
  }
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += sys::FromUtf8(lines[i].Text, sys::TCodePage::Cp1250);
    // No CR LF after the last line: three lines are written with two line ends, which SplitLines
    // reads back as three lines.
    if (i + 1 < lines.size()) bytes += "\r\n";
  }
  WriteWhole(fileName, bytes);
}

std::vector<std::string> LoadViewerText(const std::filesystem::path& fileName) {
  // Binary mode leaves CR and LF as they are in the file, for SplitLines to judge.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("Soubor " + fileName.string() + " nelze otevřít");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Soubor " + fileName.string() + " nelze přečíst");
  // rfind with position 0 tests the beginning alone, without searching the whole file. One blank
  // before the brace is enough for the file to be taken as plain text.
  if (bytes.rfind("{\\rtf", 0) == 0) return RtfToLines(bytes);
  return SplitLines(sys::ToUtf8(bytes, sys::TCodePage::Cp1250));
}

std::string CodePageLabel(int code) {
  switch (code) {
    case kCodePage1250: return "Windows";
    case kCodePage852: return "Latin 2";
    case kCodePageKamenicky: return "Kameníci";
    case kCodePageAscii: return "IBM";
    case kCodePageUndecided: return "několik";
    default: return "unknown";
  }
}

// The detector judges bytes, so the UTF-8 text is first encoded back to Windows-1250, the code
// page in which LoadViewerText decoded a plain file.
std::string DetectCodePageLabel(std::string_view text) { return CodePageLabel(DetectCzechCodePage(sys::FromUtf8(text, sys::TCodePage::Cp1250))); }

namespace {

// Bytes the viewer reads as letters beyond the shared code page 852 letter table: ö as the exchange
// form writes it (93, the 852 code of ô; its Ö, E2, is in the table already), and the genuine code
// page 852 ä and Ö of Slovak text.
struct TExtraLetter {
  unsigned char Byte;
  char32_t Letter;
};
constexpr TExtraLetter kExtra852Letters[] = {{0x93, U'\u00F6'}, {0x84, U'\u00E4'}, {0x99, U'\u00D6'}};

// Gives the table entry for the byte, or nullptr for a byte that is not one of the extra letters.
const TExtraLetter* ExtraLetter(unsigned char b) {
  for (const TExtraLetter& e : kExtra852Letters)
    if (e.Byte == b) return &e;
  return nullptr;
}

// Every byte above 128 is a code page 852 letter the viewer knows.
bool AllViewer852Letters(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b > 128 && !ExtraLetter(b) && !IsCp852CzechText(std::string_view(&ch, 1))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> TranslateLatin2Selection(std::string_view selection) {
  const std::string bytes = sys::FromUtf8(selection, sys::TCodePage::Cp1250);
  const int code = DetectCzechCodePage(bytes);
  // An undecided text is translated only if each of its high bytes is a known 852 letter; a single
  // other one leaves the selection as it is.
  if (code != kCodePage852 && !(code == kCodePageUndecided && AllViewer852Letters(bytes))) return std::nullopt;
  std::string translated;
  Cp852CzechToCp1250(bytes, translated);   // the extra bytes are not in the table: left as they are
  std::string out;
  out.reserve(translated.size() + 8);
  for (std::size_t i = 0; i < translated.size(); ++i) {
    // The original byte decides and the translated one is used only when it is no extra letter, so
    // `bytes` and `translated` must run in step, one byte for one. Byte 93, shown by Windows-1250
    // as an opening quotation mark, comes out as ö.
    if (const TExtraLetter* e = ExtraLetter(static_cast<unsigned char>(bytes[i])))
      sys::Utf8Append(out, e->Letter);
    else
      out += sys::ToUtf8(std::string_view(&translated[i], 1), sys::TCodePage::Cp1250);
  }
  return out;
}

// The result tells only that there was a device: it is true even when no interpreter is found
// among the owners. Each of the two searches stops at its first match, so further interpreters of
// the same kind are not told to break.
bool BreakDeviceWriters(TDevice* device) {
  if (!device) return false;
  const int n = device->GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    if (auto* uni = dynamic_cast<TUniversalInterpret*>(device->GetOwnerEntity(i))) {
      uni->SetBreakWork(true);
      break;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (auto* interpret = dynamic_cast<TInterpret*>(device->GetOwnerEntity(i))) {
      interpret->SetBreakWork(true);
      break;
    }
  }
  return true;
}

}  // namespace dozizi::framework
