#include "common/datumy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dozizi::common::datumy_test {

// The one rule of dates: the forms a planner and the databases write (the Czech spacing, a time of day,
// a two-digit year), and what is no day however near it comes.
TEST(DenZTextu, TakesTheFormsOfADayAndNothingElse) {
  struct TCase {
    const char* Text;
    std::optional<std::string> Den;   // "d.m.yyyy"; nullopt: no day
  };
  const TCase cases[] = {
      {"1.1.2000", "1.1.2000"},
      {"01.01.2000", "1.1.2000"},
      {"1. 1. 2000", "1.1.2000"},
      {"31. 12. 2009", "31.12.2009"},
      {"29. 3. 2010", "29.3.2010"},
      {"  1.1.2000  ", "1.1.2000"},
      {"1.1.2000 00:00", "1.1.2000"},
      {"1. 1. 2000 0:00:00", "1.1.2000"},
      {"1.1.2000 13:45:59.125", "1.1.2000"},
      {"1.1.00", "1.1.2000"},
      {"31.12.09", "31.12.2009"},
      {"1.1.49", "1.1.2049"},
      {"1.1.50", "1.1.1950"},
      {"1.1.100", "1.1.100"},
      {"1.1.0100", "1.1.100"},
      {"1.1.0099", "1.1.099"},
      {"0099-01-01", "1.1.099"},
      {"1.1.010", "1.1.010"},
      {"1.1.1", std::nullopt},
      {"1.1.90", "1.1.1990"},
      {"2000-01-01", "1.1.2000"},
      {"2012-02-29T10:20:30", "29.2.2012"},
      {"01-LED-2005", "1.1.2005"},
      {"29-úno-2012 00:00:00", "29.2.2012"},
      {"1-PRO-99", "1.12.1999"},
      {"31.2.2010", std::nullopt},
      {"29.2.2100", std::nullopt},
      {"1.13.2010", std::nullopt},
      {"0.0.2052", std::nullopt},
      {"1.1.0000", std::nullopt},
      {"1962-62-20", std::nullopt},
      {"\x1B" "1.1.2010", std::nullopt},
      {"1.1.2010\t", std::nullopt},
      {"1 .1.2010", std::nullopt},
      {"1.  1.2010", std::nullopt},
      {"1.1. 2 010", std::nullopt},
      {"01 -LED-2005", std::nullopt},
      {"01-LEDEN-2005", std::nullopt},
      {"1.+1.2010", std::nullopt},
      {"-1.1.2010", std::nullopt},
      {"1.1.20100", std::nullopt},
      {"001.1.2010", std::nullopt},
      {"2010", std::nullopt},
      {"1.1.2010 24:00", std::nullopt},
      {"1.1.2010 10:60", std::nullopt},
      {"1.1.2010 10:00+01:00", std::nullopt},
      {"1.1.2010x", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<TDenKalendare> d = DenZTextu(c.Text);
    ASSERT_EQ(d.has_value(), c.Den.has_value());
    if (d) EXPECT_EQ(DenNaText(*d), *c.Den);
  }
  // A NUL inside the text (which the case above cannot give) is no day either.
  EXPECT_FALSE(DenZTextu(std::string_view("1.1\0.2010", 9)));
  EXPECT_EQ(DenNaTextDvojmistne({2005, 1, 2, false}), "02.01.2005");
}

// The shortest form of a day reads back as that day, a year of the first century too ("1.1.0099" is
// the year 99, never 1999), and tells a year of two digits from one written with more.
TEST(DenZTextu, TheShortestFormOfADayReadsBackAsTheSameDay) {
  for (int rok : {1, 9, 10, 49, 50, 99, 100, 999, 1000, 1999, 2000, 9999}) {
    SCOPED_TRACE(rok);
    const TDenKalendare den{rok, 12, 31, false};
    const std::optional<TDenKalendare> zpet = DenZTextu(DenNaText(den));
    ASSERT_TRUE(zpet.has_value()) << DenNaText(den);
    EXPECT_EQ(zpet->Rok, rok) << DenNaText(den);
    EXPECT_FALSE(zpet->RokDvemaCislicemi);
  }
  EXPECT_TRUE(DenZTextu("1.1.99")->RokDvemaCislicemi);
  EXPECT_FALSE(DenZTextu("1.1.1999")->RokDvemaCislicemi);
}

}  // namespace dozizi::common::datumy_test
