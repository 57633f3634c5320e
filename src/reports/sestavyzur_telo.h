// sestavyzur_telo.h — what the bodies of the DUZ reports share (internal to the report run).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reports/sestavyzur.h"

namespace dozizi::framework {
class TElement;
}

namespace dozizi::reports::zur {

// What one report body works on.
struct TKontext {
  const TVstupZUR& Vstup;
  stats::TSouhrnnaMnozina& Sada;
  const TSestavaZUR& Sestava;

  int Pocet() const;
  framework::TElement& Prvek(int i) const;
  // A header value of the unit ("" without a header).
  std::string Hlavicka(const char* vlastnost) const;
};

// Values of a row: a string property unchanged, an integer property as its digits; a real.
std::string T(framework::TElement& e, const char* vlastnost);
double R(framework::TElement& e, const char* vlastnost);
// The nearest integer, halves to the even neighbour.
long Zaokrouhli(double x);
// The text after the first "-" (the whole text without one).
std::string PoPomlcce(const std::string& s);

// True when element i closes its group: it is the last one, or element i + 1 differs in a field.
bool KonecSkupiny(const TKontext& k, int i, const std::vector<const char*>& pole);

// Lines below "Zacatek": texts and numbers at line k and column offset c; a row inserted above "konec";
// a rule under line k over n cells from the column left of "Zacatek".
void TextJ(long k, long c, const std::string& text);
void CisloJ(long k, long c, double x);
void Vloz();
void CaraJ(long k, long n = 14);
// A rule under an absolute row over n cells from column 1.
void Cara(long r, long n);
// A quotient written as a number, or nothing when the divisor is 0.
void Podil(long r, long c, double citatel, double jmenovatel, double nasobek);

// The bodies of reports 1 to 29 and of 30 to 52 but 48.
void SestavaDo29(int cislo, TKontext& k);
void SestavaOd30(int cislo, TKontext& k);
// Saves the current workbook as the report <vystup> of the computation folder (into the working folder
// when the input names one) and appends its path in vypocty; when that fails, shows `textChyby` with
// the path in vypocty and answers false (an older file stays). A full disk throws, naming vypocty: the
// reports after it could not be saved either.
bool UlozSesit(const TVstupZUR& vstup, const std::string& vystup, const std::string& textChyby,
               std::vector<std::filesystem::path>& soubory);
// Report 48 opens and saves its own workbooks, one per threat zone with elements; it appends those saved
// and answers false when one could not be saved.
bool Sestava48(const TVstupZUR& vstup, stats::TSouhrnnaMnozina& sada, std::vector<std::filesystem::path>& soubory);

}  // namespace dozizi::reports::zur
