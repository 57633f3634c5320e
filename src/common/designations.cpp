// designations.cpp — normal forms of designations and codes.
#include "common/designations.h"

#include "common/texthelpers.h"
#include "platform/sys/text.h"

namespace dozizi::common {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::u32string WithoutSpaces(std::u32string_view s) {
  std::u32string out;
  for (char32_t c : s) {
    if (c != U' ') out.push_back(c);
  }
  return out;
}

std::u32string NormalPart(std::u32string_view part) {
  const std::u32string lower = sys::Utf8Decode(sys::Lower(sys::Utf8Encode(part)));
  const std::u32string s = WithoutSpaces(lower);
  if (s.size() == 1) return U" " + s + U" ";
  if (s.size() == 2) return IsDigit(s[1]) ? s + U" " : U" " + s;
  return lower;   // 0 or 3 and more characters: the lower-cased input, inner spaces included
}

bool AsciiText(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// NormalPart of a part of ASCII characters, on its bytes: an ASCII text decodes to itself and only its
// A–Z have lower cases (the stores' designations are such texts, met for every row read).
std::string NormalPartAscii(std::string_view part) {
  // Only the first two characters other than blanks matter unless there are more than two of them: then
  // the answer is the part lower-cased, blanks kept. Counted without copying the part first.
  const auto mala = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  char prvni[2] = {};
  std::size_t znaku = 0;
  for (const char c : part) {
    if (c == ' ') continue;
    if (znaku == 2) {
      znaku = 3;
      break;
    }
    prvni[znaku++] = mala(c);
  }
  if (znaku == 1) return std::string{' ', prvni[0], ' '};
  if (znaku == 2)
    return prvni[1] >= '0' && prvni[1] <= '9' ? std::string{prvni[0], prvni[1], ' '} : std::string{' ', prvni[0], prvni[1]};
  std::string lower(part);
  for (char& c : lower) c = mala(c);
  return lower;
}

template <typename PartFn>
std::string JoinParts(std::string_view designation, PartFn fn) {
  std::u32string t = sys::Utf8Decode(designation);
  std::u32string out;
  std::size_t from = 0;
  while (true) {
    std::size_t at = t.find_first_of(U"/\\", from);
    const std::u32string_view piece =
        std::u32string_view(t).substr(from, at == std::u32string::npos ? std::u32string::npos : at - from);
    out += fn(piece);
    if (at == std::u32string::npos) break;
    out.push_back(U'/');
    from = at + 1;
  }
  return sys::Utf8Encode(out);
}

std::u32string NormalPartWithoutZero(std::u32string_view part) {
  std::u32string s = NormalPart(part);
  if (!s.empty() && s[0] == U'0') s[0] = U' ';
  if (s.empty()) s.push_back(U' ');
  return s;
}

}  // namespace

void NormalizujCast(std::string& part) { part = sys::Utf8Encode(NormalPart(sys::Utf8Decode(part))); }

std::string NormalizovanaCast(std::string_view part) {
  if (AsciiText(part)) return NormalPartAscii(part);
  return sys::Utf8Encode(NormalPart(sys::Utf8Decode(part)));
}

std::string NormalizujCastBezNuly(std::string_view part) {
  return sys::Utf8Encode(NormalPartWithoutZero(sys::Utf8Decode(part)));
}

std::string NormalizujOznaceni(std::string_view designation) {
  if (!AsciiText(designation)) return JoinParts(designation, NormalPart);
  // The parts between the slashes (either kind), joined by "/".
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = designation.find_first_of("/\\", from);
    out += NormalPartAscii(designation.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    out.push_back('/');
    from = at + 1;
  }
  return out;
}

std::string NormalizujOznaceniBezNul(std::string_view designation) {
  return JoinParts(designation, NormalPartWithoutZero);
}

bool JeCastOznaceni(std::string_view part) {
  const std::u32string s = sys::Utf8Decode(part);
  return s.size() == 3 && (s[0] == U' ' || IsDigit(s[0])) && IsDigit(s[1]) &&
         (s[2] == U' ' || (s[2] >= U'a' && s[2] <= U'z'));
}

bool JeCeleOznaceni(std::string_view designation) {
  std::string_view d = designation;
  if (!d.empty() && d.back() == '/') d.remove_suffix(1);
  if (d.empty()) return false;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = d.find('/', from);
    if (!JeCastOznaceni(d.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from))) {
      return false;
    }
    if (at == std::string_view::npos) return true;
    from = at + 1;
  }
}

std::string DalsiPismeno(std::string_view designation) {
  std::u32string s = sys::Utf8Decode(NormalizujOznaceni(designation));
  if (s.empty()) return "a";
  char32_t& last = s.back();
  if (last == U' ') {
    last = U'a';
  } else if (last >= U'a' && last <= U'y') {
    ++last;
  } else {
    s.push_back(U'a');
  }
  return sys::Utf8Encode(s);
}

void NormalizujOddeleni(std::string& compartment) {
  const std::u32string s = WithoutSpaces(sys::Utf8Decode(compartment));
  if (s.size() == 1 || (s.size() == 2 && !IsDigit(s[1]))) compartment = " " + sys::Utf8Encode(s);
  if (compartment != "XXX") compartment = sys::Lower(compartment);
}

void NormalizujOddeleni3(std::string& compartment) {
  NormalizujOddeleni(compartment);
  compartment = DoplnZprava(compartment, 3, U' ');
}

void NormalizujZkratku(std::string& abbreviation) {
  // An ASCII abbreviation (as the codelists' are) is folded in place, as the general way below folds it:
  // its letters upper-cased, its blanks dropped, padded with blanks to three characters.
  if (sys::IsAscii(abbreviation)) {
    std::size_t n = 0;
    for (const char c : abbreviation)
      if (c != ' ') abbreviation[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    abbreviation.resize(n);
    if (n < 3) abbreviation.append(3 - n, ' ');
    return;
  }
  std::string s = BezMezer(sys::Upper(abbreviation));
  const std::size_t len = sys::Utf8Length(s);
  if (len < 3) s += std::string(3 - len, ' ');
  abbreviation = s;
}

std::string NormalizovanaZkratka(std::string_view abbreviation) {
  std::string s(abbreviation);
  NormalizujZkratku(s);
  return s;
}

std::string KlicOznaceni(TUrovenKlice uroven, std::string_view text) {
  switch (uroven) {
    case TUrovenKlice::Skupina: return sys::Upper(NormalizujOznaceni(text));
    case TUrovenKlice::Etaz: return sys::Upper(NormalizovanaCast(text));
    case TUrovenKlice::Drevina: return NormalizovanaZkratka(text);
    default: return sys::Upper(Trimmed(text));
  }
}

bool JeKodLT(std::string_view code) {
  const std::string s = BezMezer(code);
  return s.size() == 3 && IsDigit(static_cast<unsigned char>(s[0])) && s[1] >= 'A' && s[1] <= 'Z' &&
         IsDigit(static_cast<unsigned char>(s[2]));
}

bool JeKodVetsi(std::string_view a, std::string_view b) {
  const std::string x = BezMezer(a);
  const std::string y = BezMezer(b);
  if (x.empty()) return false;
  if (y.empty()) return true;
  if (x == "0") return false;
  if (y == "0") return true;
  return x > y;   // ordinal: byte order of UTF-8 is code-point order
}

}  // namespace dozizi::common
