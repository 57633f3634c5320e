// ctiradekclass.cpp — the line reader.
#include "framework/ctiradekclass.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::framework {
namespace {

// Walks a reading position over the decoded characters of one line and cuts texts, numbers and
// yes/no values out of it. The movers shift the position whether or not the error flag is set,
// while the value readers give an empty result once it is. Numbers are gathered as a run of
// characters and then handed to the sys parsers, so the position ends behind the run even when
// parsing fails. Readers that stop at a delimiter leave the position on it, and the caller has to
// step over it before reading on.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsSign(char32_t c) { return c == U'+' || c == U'-'; }
// Characters from 256 up belong to no set, and the limit keeps the index within the set's bits.
bool InSet(const TCharSet& set, char32_t c) { return c < 256 && set.test(static_cast<std::size_t>(c)); }

// Rounds to the precision of the 6-byte real: 40 significant bits, exponents 2^-129 .. 2^126.
double ToReal48(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int e = 0;
  const double m = std::frexp(x, &e);   // 0.5 <= |m| < 1
  // Scaling by 2^40 turns the 40 wanted bits into the integer part, which is rounded and scaled
  // back. For 0.1, m is 0.8 and e is -3: 879609302220.8 becomes 879609302221, then is multiplied
  // by 2^-43.
  const double rounded = std::ldexp(std::nearbyint(std::ldexp(m, 40)), e - 40);
  if (std::fabs(rounded) < std::ldexp(1.0, -129)) return 0.0;
  return rounded;
}

}  // namespace

void TCtiRadekClass::NovyString(const std::string& line) {
  FObsah = line;
  // Positions index this decoded copy, so an accented letter counts as one character and not as
  // its UTF-8 bytes.
  FZnaky = sys::Utf8Decode(line);
  FUkazovatko = 1;
  FChybaCteni = false;
}

bool TCtiRadekClass::KonecRadku() const { return FUkazovatko > static_cast<std::int32_t>(FZnaky.size()); }

void TCtiRadekClass::StepVl() {
  // Stepping left from 1 to 0 is still allowed; only a further step sets the flag.
  if (FUkazovatko <= 0) {
    FChybaCteni = true;
  } else {
    --FUkazovatko;
  }
}

void TCtiRadekClass::StepVp() {
  if (FUkazovatko > 253) {
    FChybaCteni = true;
  } else {
    ++FUkazovatko;
  }
}

char32_t TCtiRadekClass::AktualniZnak() const { return At(FUkazovatko); }

char32_t TCtiRadekClass::DejChar() {
  if (FChybaCteni) return 0;
  if (!InLine(FUkazovatko)) {
    FChybaCteni = true;
    return 0;
  }
  const char32_t c = At(FUkazovatko);
  // At 254 the character is still handed out although the flag goes up, so a set flag alone does
  // not mean that nothing was read.
  if (FUkazovatko > 253) {
    FChybaCteni = true;
  } else {
    ++FUkazovatko;
  }
  return c;
}

void TCtiRadekClass::PreskocMezery() {
  if (FUkazovatko < 1) return;
  while (InLine(FUkazovatko) && At(FUkazovatko) == U' ') ++FUkazovatko;
}

void TCtiRadekClass::PreskocMnozinu(const TCharSet& set) {
  if (FUkazovatko < 1) return;
  while (InLine(FUkazovatko) && InSet(set, At(FUkazovatko))) ++FUkazovatko;
}

void TCtiRadekClass::JdiNaMnozinu(const TCharSet& set) {
  if (FUkazovatko < 1) FUkazovatko = 1;
  while (InLine(FUkazovatko) && !InSet(set, At(FUkazovatko))) ++FUkazovatko;
}

void TCtiRadekClass::JdiZaZnak(char32_t c) {
  if (FUkazovatko < 1) FUkazovatko = 1;
  while (InLine(FUkazovatko) && At(FUkazovatko) != c) ++FUkazovatko;
  // When c does not occur, the position stays one past the last character.
  if (InLine(FUkazovatko)) ++FUkazovatko;
}

std::string TCtiRadekClass::Piece(std::int32_t from, std::int32_t to) const {
  const auto size = static_cast<std::int32_t>(FZnaky.size());
  if (from < 1) from = 1;
  if (to > size + 1) to = size + 1;
  // This also guards substr, which throws for a start beyond the end. On "abcd", from 2 to 4 gives
  // "bc".
  if (to <= from) return {};
  return sys::Utf8Encode(std::u32string_view(FZnaky).substr(static_cast<std::size_t>(from - 1),
                                                            static_cast<std::size_t>(to - from)));
}

std::string TCtiRadekClass::DejString(std::int32_t n) {
  if (FChybaCteni || n <= 0) return {};
  // A count near the integer maximum would overflow: the position stops at the largest one, which is
  // beyond the end of any line all the same.
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{FUkazovatko} + n, INT32_MAX);
  std::string s = Piece(FUkazovatko, static_cast<std::int32_t>(end));
  // The position advances by the full count even past the end, without setting the flag. On "abc"
  // at position 2, a count of 5 returns "bc" and moves to 7; the next DejChar then reports the
  // error.
  FUkazovatko = static_cast<std::int32_t>(end);
  return s;
}

std::string TCtiRadekClass::DejStringPoZnak(char32_t c) {
  if (FChybaCteni) return {};
  if (FUkazovatko < 1) FUkazovatko = 1;
  const std::int32_t from = FUkazovatko;
  while (InLine(FUkazovatko) && At(FUkazovatko) != c) ++FUkazovatko;
  return Piece(from, FUkazovatko);
}

std::string TCtiRadekClass::DejStringPoMnozinu(const TCharSet& set) {
  if (FChybaCteni) return {};
  if (FUkazovatko < 1) FUkazovatko = 1;
  const std::int32_t from = FUkazovatko;
  while (InLine(FUkazovatko) && !InSet(set, At(FUkazovatko))) ++FUkazovatko;
  return Piece(from, FUkazovatko);
}

std::string TCtiRadekClass::DejStringPoApostrof() {
  if (FChybaCteni) return {};
  if (FUkazovatko < 1) FUkazovatko = 1;
  std::u32string out;
  while (InLine(FUkazovatko)) {
    const char32_t c = At(FUkazovatko);
    if (c == U'\'') {
      // At answers 0 beyond the end, so an apostrophe in the last place counts as the closing one.
      // The text it''s' gives it's.
      if (At(FUkazovatko + 1) == U'\'') {
        out.push_back(U'\'');
        FUkazovatko += 2;
        continue;
      }
      break;   // the closing apostrophe: the position stays on it
    }
    out.push_back(c);
    ++FUkazovatko;
  }
  return sys::Utf8Encode(out);
}

std::string TCtiRadekClass::DejStringMeziApostrofy() {
  static const TCharSet kApostrof = MakeCharSet("'");
  JdiNaMnozinu(kApostrof);
  StepVp();
  std::string s = DejStringPoApostrof();
  StepVp();
  return s;
}

std::string TCtiRadekClass::DejParametrStr(bool& quoted) {
  const char32_t c = DejChar();
  if (c == U'\'') {
    std::string s = DejStringPoApostrof();
    StepVp();
    quoted = true;
    return s;
  }
  // DejChar has already taken the first character of an unquoted word; stepping back puts it into
  // the result. A blank at the position gives an empty text, as leading blanks are not skipped.
  StepVl();
  quoted = false;
  return DejStringPoZnak(U' ');
}

std::int32_t TCtiRadekClass::DejLongInt() {
  if (FChybaCteni) return 0;
  if (FUkazovatko < 1) FUkazovatko = 1;
  while (InLine(FUkazovatko) && !IsSign(At(FUkazovatko)) && !IsDigit(At(FUkazovatko))) ++FUkazovatko;
  std::string run;
  while (InLine(FUkazovatko)) {
    const char32_t c = At(FUkazovatko);
    const bool afterDigit = !run.empty() && IsDigit(static_cast<char32_t>(run.back()));
    // A sign after a digit starts the next number: 12-5 reads as 12, and the following call reads
    // -5.
    if (IsDigit(c) || (IsSign(c) && !afterDigit)) {
      run.push_back(static_cast<char>(c));
      ++FUkazovatko;
    } else {
      break;
    }
  }
  const auto v = sys::ParseInteger(run);
  if (!v) {
    FChybaCteni = true;
    return 0;
  }
  return *v;
}

bool TCtiRadekClass::ReadNumberRun(std::string& run) {
  if (FUkazovatko < 1) FUkazovatko = 1;
  // Unlike in DejLongInt, a sign after a digit does not end the run, so 12-5 is gathered whole. An
  // exponent letter does end it: 1e5 gives the run 1 and leaves e5.
  auto isNumberChar = [](char32_t c) { return IsDigit(c) || IsSign(c) || c == U'.'; };
  while (InLine(FUkazovatko) && !isNumberChar(At(FUkazovatko))) ++FUkazovatko;
  while (InLine(FUkazovatko) && isNumberChar(At(FUkazovatko))) {
    run.push_back(static_cast<char>(At(FUkazovatko)));
    ++FUkazovatko;
  }
  return !run.empty();
}

double TCtiRadekClass::DejExtended() {
  if (FChybaCteni) return 0;
  std::string run;
  std::optional<double> v;
  if (ReadNumberRun(run)) v = sys::ParseDecimal(run, '.');
  // v is empty both when no number character was found and when the run did not parse.
  if (!v) {
    FChybaCteni = true;
    return 0;
  }
  return *v;
}

double TCtiRadekClass::DejReal() {
  const double v = DejExtended();
  if (FChybaCteni) return 0;
  if (std::fabs(v) >= std::ldexp(1.0, 127)) {   // beyond the 6-byte real's range
    FChybaCteni = true;
    return 0;
  }
  return ToReal48(v);
}

double TCtiRadekClass::DejDekodovanyReal() {
  if (FChybaCteni) return 0;
  std::int64_t x = 0;
  for (std::int32_t k = 0; k < 4; ++k) {
    const char32_t c = At(FUkazovatko + k);
    if (c < U'?' || c > U'~') {
      FChybaCteni = true;
      return 0;
    }
    x = x * 64 + static_cast<std::int64_t>(c - U'?');
  }
  // The position moves only after all four characters have passed, so a failed read leaves it in
  // place.
  FUkazovatko += 4;
  return static_cast<double>(x) / 10.0;
}

bool TCtiRadekClass::DejBoolean() {
  while (!FChybaCteni) {
    const char32_t c = sys::UpperChar(DejChar());
    // The character at position 254 arrives together with the flag and must still be judged, hence
    // the test for 0 as well.
    if (FChybaCteni && c == 0) break;
    switch (c) {
      case U'1':
      case U'A':
      case U'T':
        return true;
      case U'0':
      case U'F':
      case U'N':
        return false;
      default:
        break;
    }
  }
  // Unrecognised characters are skipped, so OFF is decided by its first F. Ending here means that
  // the flag is set, which separates no answer from a read false.
  return false;
}

}  // namespace dozizi::framework
