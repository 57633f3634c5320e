// text.cpp — UTF-8 character routines, letter case, code pages and the decimal separator.
#include "platform/sys/text.h"

#include <clocale>
#include <mutex>

#include "platform/sys/codepage_tables.h"

namespace dozizi::sys {
namespace {

// Decodes one code point at s[i], advancing i; invalid sequences give U+FFFD and advance one byte.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

const char32_t* HighTable(TCodePage cp) {
  switch (cp) {
    case TCodePage::Cp1250: return detail::kCp1250High;
    case TCodePage::Cp852: return detail::kCp852High;
    case TCodePage::Cp437: return detail::kCp437High;
    case TCodePage::Cp850: return detail::kCp850High;
    case TCodePage::Cp1252: return detail::kCp1252High;
    case TCodePage::Utf8: break;
  }
  return nullptr;
}

std::mutex gSeparatorMutex;
char gSeparator = 0;

}  // namespace

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) DecodeAt(s, i);
  return n;
}

std::size_t Utf8Offset(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < index && i < s.size(); ++n) DecodeAt(s, i);
  return i;
}

std::string Utf8Copy(std::string_view s, std::size_t start, std::size_t count) {
  const std::size_t from = Utf8Offset(s, start);
  if (count == std::string::npos) return std::string(s.substr(from));
  std::size_t to = from;
  for (std::size_t n = 0; n < count && to < s.size(); ++n) DecodeAt(s, to);
  return std::string(s.substr(from, to - from));
}

std::size_t Utf8Find(std::string_view s, std::string_view what, std::size_t from) {
  const std::size_t start = Utf8Offset(s, from);
  if (start > s.size()) return std::string::npos;
  const std::size_t pos = s.find(what, start);
  if (pos == std::string_view::npos) return std::string::npos;
  return from + Utf8Length(s.substr(start, pos - start));
}

std::u32string Utf8Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(DecodeAt(s, i));
  return out;
}

void Utf8Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8Encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) Utf8Append(out, c);
  return out;
}

char32_t UpperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return (c == 0xF7) ? c : c - 32;   // Latin-1 à..þ (÷ excluded)
  if (c == 0xFF) return 0x178;                        // ÿ
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs: even upper/odd lower, except 0x139–0x148 and 0x179–0x17E (odd upper).
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 0) ? c - 1 : c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  return c;
}

char32_t LowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE) return (c == 0xD7) ? c : c + 32;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  return c;
}

std::string Upper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeAt(s, i);
    if (c == 0xFFFD && i == start + 1) {
      out.push_back(s[start]);   // keep invalid bytes as they are
    } else {
      Utf8Append(out, UpperChar(c));
    }
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeAt(s, i);
    if (c == 0xFFFD && i == start + 1) {
      out.push_back(s[start]);
    } else {
      Utf8Append(out, LowerChar(c));
    }
  }
  return out;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

bool SameText(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

int CompareText(std::string_view a, std::string_view b) {
  const std::u32string ua = Utf8Decode(Upper(a));
  const std::u32string ub = Utf8Decode(Upper(b));
  const int r = ua.compare(ub);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string ToUtf8(std::string_view bytes, TCodePage from) {
  const char32_t* high = HighTable(from);
  if (high == nullptr) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      const char32_t c = high[b - 0x80];
      Utf8Append(out, c == 0 ? char32_t{0xFFFD} : c);
    }
  }
  return out;
}

std::string FromUtf8(std::string_view text, TCodePage to) {
  const char32_t* high = HighTable(to);
  if (high == nullptr) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = DecodeAt(text, i);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 128; ++k) {
      if (high[k] == c) {
        byte = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(byte);
  }
  return out;
}

char DecimalSeparator() {
  std::lock_guard lock(gSeparatorMutex);
  if (gSeparator == 0) {
    const std::lconv* lc = std::localeconv();
    gSeparator = (lc != nullptr && lc->decimal_point != nullptr && *lc->decimal_point != '\0') ? *lc->decimal_point : '.';
  }
  return gSeparator;
}

void SetDecimalSeparator(char separator) {
  std::lock_guard lock(gSeparatorMutex);
  gSeparator = separator;
}

}  // namespace dozizi::sys
