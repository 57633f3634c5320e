// texthelpers.h — the program-wide text and number routines for codes, designations and numbers.
//
// Plain routines without state, applied to every field of every row on its way into and out of every
// store: their exact rules decide what lands in the tables. Texts are UTF-8; widths and positions
// count characters. "Trimmed" always means characters with a code of 32 or less removed from both
// ends; a "space" is U+0020 only. Rounding by Round is to the nearest integer with halves to the even
// neighbour, except ZaokrouhliNaRad, which rounds halves away from zero. Nothing here shows a message;
// none throws; Mocnina answers 0 for a negative base with an exponent other than 2 to 5.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dozizi::common {

// Removing and keeping characters.
std::string BezMezer(std::string_view text);
std::string BezMezerNeboNula(std::string_view text);
std::string OdstranZnak(std::string_view text, char32_t c);
std::string OdstranKoncovyZnak(std::string_view text, char32_t c);
std::string OdstranKoncoveZnaky(std::string_view text, char32_t c);
std::string JenCislice(std::string_view text);
std::string JenCisliceNeboNula(std::string_view text);
std::string JenCisliceBezNul(std::string_view text);
std::string JenAlfanumericke(std::string_view text);
std::string NaCeskeCislo(std::string_view text);
std::string Trimmed(std::string_view text);   // characters up to U+0020 removed from both ends

// Tests.
bool JeCislo(std::string_view text);
bool JeCisloSLomitky(std::string_view text);
bool JenPismena(std::string_view text);
bool JeAnoText(std::string_view text);
bool JeVSeznamu(char32_t separator, std::string_view item, std::string_view list);

// Padding, cutting and joining.
std::string DoplnZleva(std::string_view text, int width, char32_t fill);
std::string DoplnZprava(std::string_view text, int width, char32_t fill);
std::string PredZnakem(std::string_view text, char32_t c);
std::string ZaZnakem(std::string_view text, char32_t c);
std::string PredPoslednimZnakem(std::string_view text, char32_t c);
std::string ZaPoslednimZnakem(std::string_view text, char32_t c);
std::string ZaPodretezcem(std::string_view text, std::string_view part);
void RozdelNaDve(std::string_view text, std::string_view separator, std::string& head, std::string& tail);
std::string VlozPredPosledniZnak(std::string_view text, char32_t c, std::string_view insertion);
std::string NahradVse(std::string_view text, std::string_view searched, std::string_view replacement);
std::string NtaCastSeznamu(std::string_view text, int n);
void RozdelNaSeznam(std::vector<std::string>& list, std::string_view text);   // separator "@$&"
std::string UnikatniPolozky(char32_t separator, std::string_view list);

// Numbers.
std::int32_t NaCeleCislo(std::string_view text);
double NaReal(std::string_view text);

// The float formats of RealNaTextSTeckou. Fixed: `digits` decimals after the value is rounded to
// `precision` significant digits (scientific form when the integer part has more digits than that);
// General: the shortest form of at most `precision` significant digits.
enum class TFloatFormat { ffGeneral, ffFixed };
std::string RealNaTextSTeckou(TFloatFormat format, int precision, int digits, double value);
std::string CarkaNaTecku(std::string_view text);
bool ShodneNaMista(int decimals, double a, double b);
double Zaokrouhli6(double value);
double ZaokrouhliNa2(double value);
double ZaokrouhliNaRad(std::int8_t exponent, double value);
double Mocnina(double base, double exponent);
std::int32_t MaxInt(std::int32_t a, std::int32_t b);
std::int32_t MinInt(std::int32_t a, std::int32_t b);

}  // namespace dozizi::common
