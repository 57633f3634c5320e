// The one reading of each kind of number given as text, which every route's reader calls (an exchange
// file, an LHP 160 record in either form, a text in a column of the IDC and DUZ databases, a dBase
// field): one table of edge texts for each kind (sign, blanks, hexadecimal, exponent, comma, NaN, Inf,
// empty, one digit beyond), each read as given or refused with the reason its route names it by.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/sys/hodnotydane.h"

namespace dozizi::sys {
namespace {

struct TCele {
  const char* Text;
  std::optional<std::int64_t> Cislo;   // nullopt: refused
  const char* Proc;                    // the reason of a refusal
};

TEST(HodnotyDane, AWholeNumberIsReadAsGivenOrRefusedWithItsReason) {
  constexpr const char* kNeni = "není celé číslo";
  constexpr const char* kMimo = "je celé číslo mimo rozsah sloupce (od -2147483648 do 2147483647)";
  const TCele pripady[] = {
      {"5", 5, nullptr},           {"-5", -5, nullptr},       {"+5", 5, nullptr},        {"  7 ", 7, nullptr},
      {"", 0, nullptr},            {"   ", 0, nullptr},        {"007", 7, nullptr},       {"2147483647", 2147483647, nullptr},
      {"-2147483648", INT32_MIN, nullptr},
      // One digit beyond, and beyond 64 bits.
      {"2147483648", std::nullopt, kMimo}, {"-2147483649", std::nullopt, kMimo},
      {"99999999999999999999", std::nullopt, kMimo},
      // Hexadecimal, a fraction, a comma, an exponent, a sign twice or alone, blanks inside, letters.
      {"0x1A", std::nullopt, kNeni},  {"$1A", std::nullopt, kNeni},  {"0X1a", std::nullopt, kNeni},
      {"x1A", std::nullopt, kNeni},   {"5,0", std::nullopt, kNeni},  {"5.0", std::nullopt, kNeni},
      {"1e3", std::nullopt, kNeni},   {"+-7", std::nullopt, kNeni},  {"-", std::nullopt, kNeni},
      {"1 0", std::nullopt, kNeni},   {"5x", std::nullopt, kNeni},   {"NaN", std::nullopt, kNeni},
      {"Inf", std::nullopt, kNeni},   {"-5\t", std::nullopt, kNeni},
  };
  for (const TCele& p : pripady) {
    SCOPED_TRACE(std::string("\"") + p.Text + "\"");
    EXPECT_EQ(CeleCisloDane(p.Text, INT32_MIN, INT32_MAX), p.Cislo);
    if (p.Proc) EXPECT_EQ(ProcNeniCeleCislo(p.Text, INT32_MIN, INT32_MAX), p.Proc);
  }
}

struct TReal {
  const char* Text;
  std::optional<double> Cislo;
  const char* Proc;
};

TEST(HodnotyDane, ARealIsReadAsGivenOrRefusedWithItsReason) {
  constexpr const char* kNeni = "není číslo";
  constexpr const char* kMimo = "je číslo mimo rozsah reálných čísel";
  const TReal pripady[] = {
      {"1.5", 1.5, nullptr},     {"1,5", 1.5, nullptr},     {"-1.5", -1.5, nullptr},  {"+3.25", 3.25, nullptr},
      {" 2.25 ", 2.25, nullptr}, {"", 0.0, nullptr},        {"  ", 0.0, nullptr},     {".5", 0.5, nullptr},
      {"5.", 5.0, nullptr},      {"1.5E1", 15.0, nullptr},  {"1e-2", 0.01, nullptr},
      {"1.7976931348623157e308", std::numeric_limits<double>::max(), nullptr},
      // One step beyond the largest real (as fifteen digits write it too), either sign.
      {"1e309", std::nullopt, kMimo},  {"-1e309", std::nullopt, kMimo},
      {"1.79769313486232e+308", std::nullopt, kMimo},
      // What is no number.
      {"NaN", std::nullopt, kNeni},    {"Inf", std::nullopt, kNeni},  {"-Infinity", std::nullopt, kNeni},
      {"abc", std::nullopt, kNeni},    {"0x1A", std::nullopt, kNeni}, {"1,000.5", std::nullopt, kNeni},
      {"1.5.2", std::nullopt, kNeni},  {"1e", std::nullopt, kNeni},   {"+-1", std::nullopt, kNeni},
      {".", std::nullopt, kNeni},      {"1 5", std::nullopt, kNeni},
  };
  for (const TReal& p : pripady) {
    SCOPED_TRACE(std::string("\"") + p.Text + "\"");
    EXPECT_EQ(RealDane(p.Text), p.Cislo);
    if (p.Proc) EXPECT_EQ(ProcNeniReal(p.Text), p.Proc);
  }
}

struct TCislice {
  const char* Text;
  std::int64_t Cislo;
  bool Jine, Mimo, Mezera;
};

TEST(HodnotyDane, AColumnOfDigitsTakesItsDigitsAndTellsWhatElseItHeld) {
  const TCislice pripady[] = {
      {"123", 123, false, false, false},  {"  12", 12, false, false, false}, {"", 0, false, false, false},
      {"999999999", 999999999, false, false, false},                        {"2147483647", 2147483647, false, false, false},
      {"-5 ", 5, true, false, false},     {"1a0", 10, true, false, false},   {"1O", 1, true, false, false},
      {"0x1A", 1, true, false, false},    {"5,0", 50, true, false, false},   {"abc", 0, true, false, false},
      {"2147483648", 0, false, true, false}, {"99999999999", 0, false, true, false},
      // Blanks inside the digits join them; blanks at either end pad the field.
      {"5 0", 50, false, false, true},    {" 1 6 ", 16, false, false, true}, {"12  3", 123, false, false, true},
      {"- 5", 5, true, false, true},      {"   ", 0, false, false, false},   {" 7 ", 7, false, false, false},
  };
  for (const TCislice& p : pripady) {
    SCOPED_TRACE(std::string("\"") + p.Text + "\"");
    const TCteniCislic c = CtiCislice(p.Text);
    EXPECT_EQ(c.Cislo, p.Cislo);
    EXPECT_EQ(c.Jine, p.Jine);
    EXPECT_EQ(c.Mimo, p.Mimo);
    EXPECT_EQ(c.Mezera, p.Mezera);
    EXPECT_EQ(c.Mezera, MezeraUvnitr(p.Text));
    EXPECT_EQ(ProcCislic(c).empty(), !p.Jine && !p.Mimo && !p.Mezera);
  }
  EXPECT_EQ(ProcCislic(CtiCislice("5 0")), "má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je 50.");
  EXPECT_EQ(ProcCislic(CtiCislice("-5")), "nese vedle číslic i jiné znaky, sloupec drží jen číslice; převzato je 5.");
  EXPECT_EQ(ProcCislic(CtiCislice("99999999999")), "má víc číslic, než sloupec drží (nejvýš 2147483647); převzato je 0.");
}

}  // namespace
}  // namespace dozizi::sys
