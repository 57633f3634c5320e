// ctiradekclass.h — reads values one after another out of one line of text.
//
// TCtiRadekClass keeps the line, a 1-based reading position (in characters) and an error flag. Every
// reading operation does nothing once the flag is set (numbers read 0, texts nothing), so a caller
// reads a whole line and tests DosloKChybe() at the end; NovyString clears it. Nothing throws.
//
// Invariants: (1) StepVp and DejChar never move past position 254: a step from above 253 sets the flag
// instead (the other movers have no such limit); (2) a position below 1 or beyond the end reads as
// character 0; DejChar there sets the flag; (3) DejDekodovanyReal with fewer than four characters left
// sets the flag and reads 0.
#pragma once

#include <cstdint>
#include <string>

#include "framework/textroutines.h"

namespace dozizi::framework {

class TCtiRadekClass {
 public:
  explicit TCtiRadekClass(const std::string& line = {}) { NovyString(line); }

  void NovyString(const std::string& line);
  const std::string& Obsah() const { return FObsah; }
  std::int32_t Ukazovatko() const { return FUkazovatko; }

  bool DosloKChybe() const { return FChybaCteni; }
  bool KonecRadku() const;
  void ZnovuOdZacatkuRadku() { FUkazovatko = 1; }

  void StepVl();
  void StepVp();
  void JdiNa(std::uint8_t p) { FUkazovatko = p; }

  char32_t AktualniZnak() const;
  char32_t DejChar();

  void PreskocMezery();
  void PreskocMnozinu(const TCharSet& set);
  void JdiNaMnozinu(const TCharSet& set);
  void JdiZaZnak(char32_t c);

  std::string DejString(std::int32_t n);
  std::string DejStringPos(std::int32_t from, std::int32_t to) { return {}; }
  std::string DejStringPoZnak(char32_t c);
  std::string DejStringPoMnozinu(const TCharSet& set);
  std::string DejStringPoApostrof();
  std::string DejStringMeziApostrofy();
  std::string DejParametrStr(bool& quoted);

  std::int32_t DejInteger() { return DejLongInt(); }
  std::int32_t DejLongInt();
  double DejReal();       // rounded to the 40 significant bits of the 6-byte real
  double DejExtended();
  double DejDekodovanyReal();
  bool DejBoolean();

 private:
  bool InLine(std::int32_t pos) const { return pos >= 1 && pos <= static_cast<std::int32_t>(FZnaky.size()); }
  char32_t At(std::int32_t pos) const { return InLine(pos) ? FZnaky[static_cast<std::size_t>(pos - 1)] : 0; }
  std::string Piece(std::int32_t from, std::int32_t to) const;   // characters [from, to), clipped
  bool ReadNumberRun(std::string& run);

  std::string FObsah;
  std::u32string FZnaky;
  std::int32_t FUkazovatko = 1;
  bool FChybaCteni = false;
};

}  // namespace dozizi::framework
