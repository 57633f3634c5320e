// inifile.cpp — ini files kept as lines, changed in place, saved through a temporary file.
#include "platform/sys/inifile.h"

#include "platform/sys/files.h"

#include <cstdio>
#include <random>
#include <system_error>

#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/sys/textsouboru.h"

namespace dozizi::sys {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Blanks, tabs and carriage returns: a CR at the end of a line is a line break written twice ("\r\r\n")
// or the half of one left at the end of the file, never a part of the value. Were it kept, the save that
// ends the file's last line with a break would drop it, and the value would change with every save.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimView(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return std::string(v.substr(1, v.size() - 2));
  }
  return std::string(v);
}

// The value as it goes after "=": quoted when reading it back would otherwise lose blanks at its ends
// or a pair of quotes around it; any other value is written as it is.
std::string ValueText(std::string_view v) {
  const bool needsQuotes = !v.empty() && (Blank(v.front()) || Blank(v.back()) || Unquote(v).size() != v.size());
  if (!needsQuotes) return std::string(v);
  return "\"" + std::string(v) + "\"";
}

}  // namespace

TIniFile::TLine TIniFile::ParseLine(std::string text) {
  TLine line;
  const std::string_view t = TrimView(text);
  if (!t.empty() && t.front() == '[') {
    const std::size_t close = t.find(']');
    if (close != std::string_view::npos) {
      line.IsSection = true;
      line.Name = std::string(TrimView(t.substr(1, close - 1)));
    }
  } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
    const std::size_t eq = t.find('=');
    if (eq != std::string_view::npos) {
      line.Name = std::string(TrimView(t.substr(0, eq)));
      line.IsKey = !line.Name.empty();
      line.Value = Unquote(TrimView(t.substr(eq + 1)));
    }
  }
  line.Text = std::move(text);
  return line;
}

TIniFile::TIniFile(std::filesystem::path path, TCodePage codePage)
    : FPath(FindNoCase(path)), FCodePage(codePage) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FPath, ec)) return;
  // Read with the C library: an ini file is read whole, often (a load reads the suite's file for every
  // compartment), and a stream's set-up costs more than reading a few lines.
  std::string bytes;
  {
    std::FILE* in = std::fopen(FPath.c_str(), "rb");
    if (in == nullptr) throw EIniFileError("Nelze číst soubor \"" + FPath.string() + "\".");
    std::setvbuf(in, nullptr, _IONBF, 0);   // read straight into the block below, no buffer of the stream's
    char blok[4096];
    for (std::size_t n; (n = std::fread(blok, 1, sizeof blok, in)) > 0;) bytes.append(blok, n);
    const bool chyba = std::ferror(in) != 0;
    std::fclose(in);
    if (chyba) throw EIniFileError("Nelze číst soubor \"" + FPath.string() + "\".");
  }
  FExisted = true;

  // The one recognition of a text file, the letters kept as UTF-8 and the line ends as they are.
  TCteniTextu cteni = CteniTextu1250();
  cteni.NaBajty = [](std::string_view t, std::string& out, char32_t&) {
    out.assign(t);
    return true;
  };
  cteni.Vlastni = nullptr;
  TRozpoznanyText rozpoznany = RozpoznejText(bytes, cteni, false);
  if (!rozpoznany.Vada.empty()) throw EIniFileError("Soubor \"" + FPath.string() + "\" " + rozpoznany.Vada + ".");
  FBom = rozpoznany.Kodovani == TKodovaniTextu::Utf8sBom;
  FUtf8 = rozpoznany.Kodovani == TKodovaniTextu::Utf8;
  FUtf16 = rozpoznany.Kodovani == TKodovaniTextu::Utf16LE ? 1 : rozpoznany.Kodovani == TKodovaniTextu::Utf16BE ? 2 : 0;
  FUtf16Bom = FUtf16 != 0 && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"));
  if (rozpoznany.Stranka == &StrankaCp852()) FCodePage = TCodePage::Cp852;
  const std::string text = std::move(rozpoznany.Bajty);
  if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos) FLineBreak = "\n";
  if (text.find('\n') == std::string::npos && text.find('\r') != std::string::npos) FLineBreak = "\r";
  FFinalBreak = text.empty() || text.back() == '\n' || (FLineBreak == "\r" && text.back() == '\r');

  // A line ends at LF, and at a CR that no LF follows (alone or after one more CR: "\r\r\n" is one line
  // break written twice) where a line of the file comes after it: a section, a key, a comment or an
  // empty line. A CR inside a value ("a\rb") is the value's; a CR before an LF is trimmed with the
  // line's blanks.
  const auto radekZa = [&](std::size_t od) {
    const std::size_t konec = text.find_first_of("\r\n", od);
    const std::string_view r = TrimView(std::string_view(text).substr(od, konec == std::string::npos ? konec : konec - od));
    return r.empty() || r.front() == '[' || r.front() == ';' || r.front() == '#' || r.find('=') != std::string_view::npos;
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lf = text[i] == '\n';
    const bool cr = text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n') &&
                    !(i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') && radekZa(i + 1);
    if (!lf && !cr) continue;
    std::size_t lineEnd = i;
    if (lf && lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    FLines.push_back(ParseLine(text.substr(start, lineEnd - start)));
    start = i + 1;
  }
  if (start < text.size()) FLines.push_back(ParseLine(text.substr(start)));
}

std::optional<std::size_t> TIniFile::FindSection(std::string_view section) const {
  const std::string_view want = TrimView(section);
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    if (FLines[i].IsSection && SameText(FLines[i].Name, want)) return i;
  }
  return std::nullopt;
}

std::size_t TIniFile::SectionEnd(std::size_t h) const {
  std::size_t i = h + 1;
  while (i < FLines.size() && !FLines[i].IsSection) ++i;
  return i;
}

std::optional<std::size_t> TIniFile::FindKey(std::string_view section, std::string_view key) const {
  const auto h = FindSection(section);
  if (!h) return std::nullopt;
  const std::string_view want = TrimView(key);
  const std::size_t end = SectionEnd(*h);
  for (std::size_t i = *h + 1; i < end; ++i) {
    if (FLines[i].IsKey && SameText(FLines[i].Name, want)) return i;
  }
  return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const auto i = FindKey(section, key);
  return i ? FLines[*i].Value : std::string(def);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
  const auto i = FindKey(section, key);
  if (!i) return def;
  return ParseInteger(FLines[*i].Value).value_or(def);
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const auto i = FindKey(section, key);
  if (!i) return def;
  const char sep = DecimalSeparator();
  if (auto v = ParseDecimal(FLines[*i].Value, sep)) return *v;
  if (auto v = ParseDecimal(FLines[*i].Value, sep == ',' ? '.' : ',')) return *v;
  return def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const auto i = FindKey(section, key);
  if (!i) return def;
  std::string v;
  for (char c : FLines[*i].Value) {
    if (c != ' ') v.push_back(c);
  }
  if (v.empty()) return def;
  return Upper(v) == "ANO";
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view rawValue) {
  // A value is one line: a line break in it would start a new key or section in the file.
  std::string oneLine(rawValue);
  for (char& c : oneLine) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const std::string_view value = oneLine;
  const std::string k(TrimView(key));
  if (const auto i = FindKey(section, key)) {
    TLine& line = FLines[*i];
    if (line.Value == value) return;   // keep the line as written
    line = ParseLine(line.Name + "=" + ValueText(value));
    FModified = true;
    return;
  }
  FModified = true;
  auto h = FindSection(section);
  if (!h) {
    if (!FLines.empty() && !TrimView(FLines.back().Text).empty()) FLines.push_back(ParseLine(""));
    FLines.push_back(ParseLine("[" + std::string(TrimView(section)) + "]"));
    FLines.push_back(ParseLine(k + "=" + ValueText(value)));
    return;
  }
  // After the last non-blank line of the section, so blank separators stay between sections.
  std::size_t at = SectionEnd(*h);
  while (at > *h + 1 && TrimView(FLines[at - 1].Text).empty()) --at;
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(k + "=" + ValueText(value)));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FormatShortest(value, DecimalSeparator()));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "ANO" : "NE");
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(section).has_value(); }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(section, key).has_value();
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> out;
  for (const TLine& line : FLines) {
    if (!line.IsSection) continue;
    bool seen = false;
    for (const auto& s : out) seen = seen || SameText(s, line.Name);
    if (!seen) out.push_back(line.Name);
  }
  return out;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> out;
  for (auto& [k, v] : ReadSectionValues(section)) out.push_back(k);
  return out;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  const auto h = FindSection(section);
  if (!h) return out;
  const std::size_t end = SectionEnd(*h);
  for (std::size_t i = *h + 1; i < end; ++i) {
    const TLine& line = FLines[i];
    if (!line.IsKey) continue;
    bool seen = false;
    for (const auto& kv : out) seen = seen || SameText(kv.first, line.Name);
    if (!seen) out.emplace_back(line.Name, line.Value);
  }
  return out;
}

void TIniFile::EraseSection(std::string_view section) {
  while (const auto h = FindSection(section)) {
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(*h),
                 FLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*h)));
    FModified = true;
  }
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  while (const auto i = FindKey(section, key)) {
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(*i));
    FModified = true;
  }
}

void TIniFile::Save(bool force) {
  if (!FModified && !force) return;
  std::string text;
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    text += FLines[i].Text;
    if (i + 1 < FLines.size() || FFinalBreak || FModified) text += FLineBreak;
  }
  std::string bytes;
  if (FBom || FUtf8) {
    bytes = (FBom ? std::string(kBom) : std::string()) + text;
  } else if (FUtf16 != 0) {
    const bool be = FUtf16 == 2;
    if (FUtf16Bom) bytes = be ? "\xFE\xFF" : "\xFF\xFE";
    const auto jednotka = [&](char32_t u) {
      const auto hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += be ? std::string{hi, lo} : std::string{lo, hi};
    };
    for (const char32_t c : Utf8Decode(text)) {
      if (c < 0x10000) {
        jednotka(c);
      } else {
        jednotka(0xD800 + ((c - 0x10000) >> 10));
        jednotka(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
  } else {
    // Another text in the file's place (a "?" for the letter) would send the next reader elsewhere.
    char32_t missing = 0;
    if (!FromUtf8Exact(text, FCodePage, bytes, missing)) {
      std::string letter;
      Utf8Append(letter, missing);
      throw EIniFileError("Soubor \"" + FPath.string() + "\" nelze uložit: znak \"" + letter +
                              "\" nelze ve znakové sadě souboru zapsat.",
                          {}, missing);
    }
  }

  try {
    WriteFileAtomically(FPath, bytes);
  } catch (const EFileWriteError& e) {
    throw EIniFileError(e.what(), e.Code());
  }
  FExisted = true;
  FModified = false;
  FFinalBreak = true;
}

}  // namespace dozizi::sys
