// celeztextu_test.cpp — a computed integer property that reads its stored value's text: every whole
// number of the 32-bit range comes back as it is, and a text that is no whole number or lies beyond the
// range is refused with the property and the text, never read as 0 or as its leading digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/levels/registrace_p.h"
#include "model/levels/urovne.h"

namespace dozizi::model::test {
namespace {

TEST(CeleZTextu, WholeNumbersOfTheRangeReadAsTheyAre) {
  struct TPripad {
    const char* Text;
    std::int64_t Cislo;
  };
  for (const TPripad& p : {TPripad{"", 0}, {"   ", 0}, {"0", 0}, {"17", 17}, {" 42 ", 42}, {"+8", 8}, {"-35", -35},
                           {"2147483647", 2147483647}, {"-2147483648", -2147483648LL}, {"007", 7}}) {
    SCOPED_TRACE(p.Text);
    EXPECT_EQ(detail::CeleZTextu("ETAT_TO_XML", p.Text), p.Cislo);
  }
}

TEST(CeleZTextu, OtherTextsAreRefusedNamingThePropertyAndTheText) {
  struct TPripad {
    const char* Text;
    bool MimoRozsah;
  };
  for (const TPripad& p : {TPripad{"2147483648", true}, {"-2147483649", true}, {"99999999999999999999", true},
                           {"12abc", false}, {"1.5", false}, {"1,5", false}, {"abc", false}, {"--3", false},
                           {"+", false}, {"3 4", false}}) {
    SCOPED_TRACE(p.Text);
    try {
      detail::CeleZTextu("ETAT_TO_XML", p.Text);
      ADD_FAILURE() << "read as a number";
    } catch (const std::range_error& e) {
      EXPECT_TRUE(p.MimoRozsah) << e.what();
      EXPECT_NE(std::string(e.what()).find("mimo rozsah"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + p.Text + "\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("ETAT_TO_XML"), std::string::npos) << e.what();
    } catch (const std::invalid_argument& e) {
      EXPECT_FALSE(p.MimoRozsah) << e.what();
      EXPECT_NE(std::string(e.what()).find("není celé číslo"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + p.Text + "\""), std::string::npos) << e.what();
    }
  }
}

// The exchange forms of the header's allowed cuts are read through their stored values' text.
TEST(CeleZTextu, TheHeadersExchangeFormsReadTheStoredValues) {
  TLHC lhc;
  for (const std::int32_t v : {0, 1234, -7, 2147483647}) {
    lhc.SetPropertyIntByName("ETAT_TO", v);
    lhc.SetPropertyIntByName("ETAT_TV", v / 2);
    EXPECT_EQ(lhc.GetPropertyIntByName("ETAT_TO_XML"), v);
    EXPECT_EQ(lhc.GetPropertyIntByName("ETAT_TV_XML"), v / 2);
  }
}

}  // namespace
}  // namespace dozizi::model::test
