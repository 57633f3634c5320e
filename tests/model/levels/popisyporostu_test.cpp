// popisyporostu_test.cpp — stand-description records read with bounds checks and their lines added to
// the stands' free text.
#include <gtest/gtest.h>

#include <string>

#include "framework/stringlistelement.h"
#include "model/levels/popisyporostu.h"
#include "model/levels/vymenatext_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;

// One record: the lines given (as bytes), the rest empty; each line a length byte and 88 bytes.
std::string Zaznam(const std::vector<std::string>& radky, unsigned char delkaPrvni = 0) {
  // Nine lines of 1 + 88 bytes make a record of 801 bytes. A given line must not exceed 88 bytes,
  // because the unsigned subtraction for the filler would wrap around.
  std::string out;
  for (std::size_t i = 0; i < kRadkuPopisu; ++i) {
    const std::string r = i < radky.size() ? radky[i] : std::string();
    // A nonzero delkaPrvni replaces the true length of the first line, which lets a test write a
    // length byte that does not fit the content.
    const auto delka = static_cast<unsigned char>(i == 0 && delkaPrvni ? delkaPrvni : r.size());
    out += static_cast<char>(delka);
    out += r + std::string(kZnakuRadkuPopisu - r.size(), 'x');   // filler beyond the length is not read
  }
  return out;
}

class PopisyPorostu : public TUrovneTest {};

TEST_F(PopisyPorostu, RecordFieldsAndLengths) {
  TOwPopisText t;
  const std::string z = Zaznam({"12345678012a", "Popis \xE1\x9A", "r3"});
  ASSERT_EQ(z.size(), 801u);
  ASSERT_TRUE(t.NactiZaznam(z));
  // In "12345678012a" the first eight characters are skipped, "012" is read as compartment 12 and
  // "a" as the subcompartment.
  EXPECT_EQ(t.GetODD(), 12);
  EXPECT_EQ(t.GetPORDIL(), "a");
  EXPECT_EQ(t.Radek(2), "Popis áš");   // Windows-1250
  EXPECT_EQ(t.Radek(3), "r3");
  EXPECT_EQ(t.Radek(9), "");
  // Lines are numbered from 1 to 9; a number outside that range gives an empty text instead of
  // reading past the record.
  EXPECT_EQ(t.Radek(0), "");
  EXPECT_EQ(t.Radek(10), "");
}

TEST_F(PopisyPorostu, LengthByteBeyondTheLineIsCutAndShortLinesHaveNoFields) {
  TOwPopisText t;
  ASSERT_TRUE(t.NactiZaznam(Zaznam({"ab"}, 255)));
  EXPECT_EQ(t.Radek(1).size(), kZnakuRadkuPopisu);   // never reads into the next line
  TOwPopisText kratky;
  ASSERT_TRUE(kratky.NactiZaznam(Zaznam({"12345678"})));
  // The line ends after its eighth character, before the compartment number, so the fields read as
  // 0 and empty.
  EXPECT_EQ(kratky.GetODD(), 0);
  EXPECT_EQ(kratky.GetPORDIL(), "");
}

TEST_F(PopisyPorostu, CutRecordIsNotRead) {
  const std::string z = Zaznam({"12345678012a", "cely"});
  TOwPopisText t;
  // One byte short of 801 is enough to refuse the record, and none of its lines is taken over.
  EXPECT_FALSE(t.NactiZaznam(std::string_view(z).substr(0, 800)));
  EXPECT_EQ(t.Radek(2), "");
  TOwPopisTextMN mn;
  // The result is false because of the 400 bytes left over, yet the complete record before them
  // stays in the set.
  EXPECT_FALSE(mn.NactiZBajtu(z + z.substr(0, 400)));
  ASSERT_EQ(mn.Prvky().size(), 1u);
  EXPECT_EQ(mn.Prvky()[0].Radek(2), "cely");
  TOwPopisTextMN cele;
  EXPECT_TRUE(cele.NactiZBajtu(z + z));
  EXPECT_EQ(cele.Prvky().size(), 2u);
}

TEST_F(PopisyPorostu, LinesAddedWithLabelsFirstRecordWins) {
  TStrom t;
  t.odd->SetODD(12);
  TPorost* druhy = PridejPorost(*t.por->OwnerDilec(), "2");
  TDilec* jiny = PridejDilec(*t.odd, "b");
  TPorost* bezTextu = PridejPorost(*jiny, "1");
  TOwPopisTextMN mn;
  ASSERT_TRUE(mn.NactiZBajtu(Zaznam({"12345678012a", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}) +
                             Zaznam({"12345678012a", "jiny"}) + Zaznam({"12345678013b", "jine oddeleni"})));
  TScriptedUi ui;
  // Two records name 12a and two stands lie in subcompartment a, so the message is expected twice.
  // The record for 13b belongs to another compartment and adds nothing.
  ui.ExpectMessage("se vyskytuje více textů.").ExpectMessage("se vyskytuje více textů.");
  doplnTLHPopisyPorostu(*t.odd, mn);
  // The first record line only names the place, so the text starts with the second. Lines without
  // a label are indented by 22 blanks.
  const std::vector<std::string> cekane = {"Popis porostu: L2",     std::string(22, ' ') + "L3",
                                           std::string(22, ' ') + "L4", "Zdravotní stav: L5",
                                           "Plán hosp.opatření: L6", std::string(22, ' ') + "L7",
                                           "Perspektivní záměr: L8", std::string(22, ' ') + "L9"};
  EXPECT_EQ(t.por->GetPOR_TEXT()->Lines, cekane);
  EXPECT_EQ(druhy->GetPOR_TEXT()->Lines, cekane);
  EXPECT_TRUE(bezTextu->GetPOR_TEXT()->Lines.empty());
}

}  // namespace
}  // namespace dozizi::model::test
