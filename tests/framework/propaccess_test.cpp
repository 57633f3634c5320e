// propaccess_test.cpp — property texts by name and index, on both decimal separators.
#include "framework/propaccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "framework/commandline.h"
#include "framework/entity.h"
#include "platform/sys/text.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"

namespace dozizi::framework::propaccess_test {
namespace {

// A scoped enumeration without a stated base type rests on int, so the −1 stored for an unknown
// word is a valid value and casts back to −1.
enum class TColour { Red, Green, Blue };

// One published property of every kind the program uses.
class TSample : public TOwnerEntity {
  DOZIZI_CLASS(TSample, TOwnerEntity)

 public:
  int FInt = 0;
  std::uint8_t FByte = 0;
  bool FBool = false;
  TColour FColour = TColour::Red;
  std::uint32_t FSet = 0;
  char16_t FWide = u'a';
  double FFloat = 0;
  std::string FText;
  TElement* FRef = nullptr;
  std::function<void(TElement*)> FOnEvent;
  bool FailOnWrite = false;

  int FSlots[3] = {0, 0, 0};
  // The index is not checked, so i must be 0 to 2.
  int GetSlot(int i) const { return FSlots[i]; }
  void SetSlot(int i, int v) { FSlots[i] = v; }

  // An ordinary exception, unlike the stop thrown by TStopping: property access turns this one
  // into a replacement text on reading and a message box on writing.
  int GetFailing() const { throw std::runtime_error("broken"); }
  void SetFailing(int) { throw std::runtime_error("broken"); }
  const std::function<void(TElement*)>& GetOnEvent() const { return FOnEvent; }
  void SetOnEvent(std::function<void(TElement*)> f) { FOnEvent = std::move(f); }
};

// A value whose reading or writing asks the user, who stops the command.
class TStopping : public TOwnerEntity {
  DOZIZI_CLASS(TStopping, TOwnerEntity)

 public:
  int GetStopping() const { throw dozizi::ui::EPrikazPrerusen("Příkaz byl zastaven uživatelem."); }
  void SetStopping(int) { throw dozizi::ui::EPrikazPrerusen("Příkaz byl zastaven uživatelem."); }
};

}  // namespace

const TMetaClass& TStopping::ClassInfo() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid and
  // later calls get the same object.
  static const TMetaClass meta = TClassBuilder<TStopping>("TStopping", "tests")
                                     .Integer("Stopping", &TStopping::GetStopping, &TStopping::SetStopping)
                                     .Build();
  return meta;
}

const TMetaClass& TSample::ClassInfo() {
  // The order of the calls sets the property indexes. The base classes take 0 to 13, so "Int" gets
  // 14 and "Slot2", the twelfth added here, gets 25. Putting a property before "Int", or adding
  // one to a base class, moves the numbers that the PropertyIndex test expects.
  static const TMetaClass meta =
      TClassBuilder<TSample>("TSample", "tests")
          .Integer("Int", &TSample::FInt, &TSample::FInt)
          .Byte("Small", &TSample::FByte, &TSample::FByte)
          .Boolean("Flag", &TSample::FBool, &TSample::FBool)
          .Enum("Colour", "TColour", {"Red", "Green", "Blue"}, &TSample::FColour, &TSample::FColour)
          .Set("Options", "TOptions", &TSample::FSet, &TSample::FSet)
          .WideChar("Letter", &TSample::FWide, &TSample::FWide)
          .Float("Amount", &TSample::FFloat, &TSample::FFloat)
          .String("Text", &TSample::FText, &TSample::FText)
          .Object<TElement>("Ref", &TSample::FRef, &TSample::FRef)
          .Method<std::function<void(TElement*)>>("OnEvent", "TNotifyEvent", &TSample::GetOnEvent,
                                                  &TSample::SetOnEvent)
          .Integer("Failing", &TSample::GetFailing, &TSample::SetFailing)
          .Integer("Slot2", [](TSample& s) { return s.GetSlot(2); },
                   [](TSample& s, std::int64_t v) { s.SetSlot(2, static_cast<int>(v)); })
          .Build();
  return meta;
}

namespace {

using SeparatorScope = dozizi::test::TSeparatorScope;

TEST(PropertyIndex, BaseClassesComeFirstAndNamesIgnoreAsciiCase) {
  TSample s;
  EXPECT_EQ(GetPropIndex(&s, "id"), 0);
  EXPECT_EQ(GetPropName(&s, 1), "Name");
  // 14 inherited properties come before the first one of TSample, and 14 + 12 own ones give the
  // count of 26 below.
  EXPECT_EQ(GetPropIndex(&s, "INT"), 14);
  EXPECT_EQ(GetPropCount(&s), 26);
  EXPECT_EQ(s.LastPropertyIndex(), 25);
  // An index past the end gives an empty name and no exception.
  EXPECT_EQ(GetPropName(&s, 99), "");
  // A Boolean is reported as an enumeration, so code that branches on the kind cannot tell the two
  // apart by the kind alone.
  EXPECT_EQ(GetPropKindByIndex(&s, GetPropIndex(&s, "Flag")), TTypeKind::tkEnumeration);
}

TEST(PropertyIndex, NonAsciiLettersDoNotFoldCase) {
  // Only a–z fold: a name with a Czech letter in the other case is another name.
  TSample s;
  // −1 stands for a name that was not found; 0 could not serve, being the index of the first
  // property.
  EXPECT_EQ(GetPropIndex(&s, "téxt"), -1);
}

struct TextCase {
  const char* name;
  const char* property;
  const char* text;        // written
  const char* readDot;     // read back with "."
  const char* readComma;   // read back with ","
};

class PropertyText : public ::testing::TestWithParam<std::tuple<TextCase, char>> {};

TEST_P(PropertyText, ReadsBackAsTheLocaleWrites) {
  const auto& [c, sep] = GetParam();
  // Set before the write and kept until after the read, because the separator in force decides how
  // a float is turned into text.
  SeparatorScope scope(sep);
  TSample s;
  // The result says that the property was found, not that the text made sense: "12a" for an
  // integer and "abc" for a float also return true and store 0.
  ASSERT_TRUE(SetPropTextByName(&s, c.property, c.text));
  EXPECT_EQ(GetPropTextByName(&s, c.property), sep == '.' ? c.readDot : c.readComma);
}

// Input rules differ by kind. "$1F" is hexadecimal, 16 + 15 = 31. "12a" gives 0, not 12, because
// the text has to be a number as a whole. A byte keeps the low eight bits, so 258 = 256 + 2 is
// stored as 2. A float is accepted with a comma or a point whichever separator is set; only the
// text read back follows the setting. Eighteen decimal threes come back as fifteen, the number of
// significant digits written.
const TextCase kTextCases[] = {
    {"IntegerNegative", "Int", "-42", "-42", "-42"},
    {"IntegerHex", "Int", "$1F", "31", "31"},
    {"IntegerGarbageIsZero", "Int", "12a", "0", "0"},
    {"ByteKeepsLowBits", "Small", "258", "2", "2"},
    {"BooleanByIdentifier", "Flag", "true", "True", "True"},
    {"BooleanByNumber", "Flag", "0", "False", "False"},
    {"EnumByOrdinal", "Colour", "2", "Blue", "Blue"},
    {"EnumByLowerCaseIdentifier", "Colour", "green", "Green", "Green"},
    {"SetAsBits", "Options", "5", "5", "5"},
    {"WideCharFirstLetter", "Letter", "Řeka", "Ř", "Ř"},
    {"FloatWithComma", "Amount", "3,5", "3.5", "3,5"},
    {"FloatWithDot", "Amount", "3.5", "3.5", "3,5"},
    {"FloatEmptyIsZero", "Amount", "", "0", "0"},
    {"FloatGarbageIsZero", "Amount", "abc", "0", "0"},
    {"FloatFifteenDigits", "Amount", "0.1", "0.1", "0,1"},
    {"FloatThird", "Amount", "0,333333333333333333", "0.333333333333333", "0,333333333333333"},
    {"FloatSmallIsScientific", "Amount", "0.0000015", "1.5E-6", "1,5E-6"},
    {"FloatLargeIsScientific", "Amount", "1e20", "1E20", "1E20"},
    {"FloatNegative", "Amount", "-2.25", "-2.25", "-2,25"},
    {"FloatWhole", "Amount", "1500", "1500", "1500"},
    {"StringAsIs", "Text", "Lesní celek", "Lesní celek", "Lesní celek"},
    {"UnknownHandleIsNil", "Ref", "123456", "0", "0"},
    {"MethodNeverFromText", "OnEvent", "1234;5678", "", ""},
};

// Each row runs under both separators, so 23 rows make 46 tests. The suffix is spelled out because
// a test name in GoogleTest may not contain "." or ",".
INSTANTIATE_TEST_SUITE_P(
    Kinds, PropertyText,
    ::testing::Combine(::testing::ValuesIn(kTextCases), ::testing::Values('.', ',')),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == '.' ? "_Dot" : "_Comma");
    });

TEST(PropertyText, IndexedPropertyThroughCallables) {
  TSample s;
  // The write goes through the lambda that fixes the index at 2; slot 0 is checked as well, to
  // show that the value did not land in another slot.
  SetPropTextByName(&s, "slot2", "17");
  EXPECT_EQ(s.FSlots[2], 17);
  EXPECT_EQ(s.FSlots[0], 0);
  EXPECT_EQ(GetPropTextByName(&s, "Slot2"), "17");
}

TEST(PropertyTextErrors, FailingGetterReadsErrOrdValue) {
  TSample s;
  // The exception does not reach the caller: a fixed text takes the place of the value, so a
  // caller that needs to notice the failure has to compare with it.
  EXPECT_EQ(GetPropTextByName(&s, "Failing"), "Err Ord Value");
}

TEST(PropertyTextErrors, FailingSetterShowsAMessage) {
  dozizi::test::TScriptedUi ui;
  // Registered before the write, since the message comes up inside SetPropTextByName.
  ui.ExpectMessage("Error filling property Failing by string 5");
  TSample s;
  // True even though the setter threw: the property exists, and the failure is told by the message
  // alone.
  EXPECT_TRUE(SetPropTextByName(&s, "Failing", "5"));
}

// A stop met while a value is read or written is no failure of the value: it reaches the command, by
// every way of access, with no text standing for the value and no message box.
TEST(PropertyTextErrors, AStopWhileReadingOrWritingReachesTheCaller) {
  dozizi::test::TScriptedUi ui;
  TStopping s;
  // Each way of access is paired with its name, so that a failure inside the loop shows which of
  // them swallowed the stop.
  const std::pair<const char*, std::function<void()>> cesty[] = {
      {"GetPropTextByName", [&] { GetPropTextByName(&s, "Stopping"); }},
      {"GetPropertyStringByName", [&] { s.GetPropertyStringByName("Stopping"); }},
      {"GetPropertyIntByName", [&] { s.GetPropertyIntByName("Stopping"); }},
      {"GetPropertyLongIntByName", [&] { s.GetPropertyLongIntByName("Stopping"); }},
      {"SetPropTextByName", [&] { SetPropTextByName(&s, "Stopping", "5"); }},
      {"SetPropertyIntByName", [&] { s.SetPropertyIntByName("Stopping", 5); }},
  };
  for (const auto& [cesta, f] : cesty) {
    SCOPED_TRACE(cesta);
    EXPECT_THROW(f(), dozizi::ui::EPrikazPrerusen);
  }
  // Looked at after all six calls, so a message box from any one of them would fail the test.
  EXPECT_TRUE(ui.Messages().empty());
}

TEST(PropertyTextErrors, MissingNamesReadEmptyAndWriteFalse) {
  TSample s;
  EXPECT_EQ(GetPropTextByName(&s, ""), "");
  EXPECT_EQ(GetPropTextByName(&s, "Nothing"), "");
  EXPECT_FALSE(SetPropTextByName(&s, "Nothing", "1"));
  // A null object is accepted here and reads as empty, just like a missing name.
  EXPECT_EQ(GetPropTextByIndex(nullptr, 0), "");
}

TEST(PropertyText, EnumerationFromAnUnknownWordTakesMinusOne) {
  TSample s;
  SetPropTextByName(&s, "Colour", "purple");
  // The field starts as Red, which is 0, so −1 shows that the unknown word was really written and
  // did not leave the old value or fall back to the first one.
  EXPECT_EQ(static_cast<int>(s.FColour), -1);
}

// The program's own writable enumerations: an unknown word reads back as −1, not as a huge unsigned
// value (and the sanitizer build stops on an enumeration value out of range).
TEST(PropertyText, TheProgramsEnumerationsTakeMinusOneFromAnUnknownWord) {
  for (const char* property : {"Status", "FlowType"}) {
    TFlowInfo info;
    SetPropTextByName(&info, property, "fi_IF_RUN");
    SetPropTextByName(&info, property, "nic");
    // Checked as text and as an ordinal, because the sign could be lost on either way: −1 kept in
    // an unsigned byte, for example, would come back as 255.
    EXPECT_EQ(GetPropTextByName(&info, property), "-1") << property;
    EXPECT_EQ(info.GetClass().FindProperty(property)->GetOrd(info), -1) << property;
  }
}

TEST(PropertyText, ReferencesTravelAsHandlesOfLiveObjectsOnly) {
  TSample s;
  // Held by a smart pointer so that it can be destroyed in the middle of the test while the text
  // of its handle lives on.
  auto target = std::make_unique<TOwnerEntity>();
  s.FRef = target.get();
  const std::string handle = GetPropTextByName(&s, "Ref");
  EXPECT_NE(handle, "0");
  TSample other;
  SetPropTextByName(&other, "Ref", handle);
  EXPECT_EQ(other.FRef, target.get());
  target.reset();
  SetPropTextByName(&other, "Ref", handle);   // the object is gone: its handle names nothing
  EXPECT_EQ(other.FRef, nullptr);
  // FRef is a plain pointer and still holds the address of the destroyed target, so it has to be
  // cleared before the property is read again.
  s.FRef = nullptr;
  EXPECT_EQ(GetPropTextByName(&s, "Ref"), "0");
}

TEST(PropertyText, MethodKeepsItsValueWhenItsTextIsWrittenBack) {
  TSample s;
  int calls = 0;
  s.FOnEvent = [&calls](TElement*) { ++calls; };
  // Neither the property's own text nor a foreign one may replace or clear the handler. Code that
  // copies all properties as text therefore leaves events alone, and the call below proves that
  // the first lambda is still in place.
  SetPropTextByName(&s, "OnEvent", GetPropTextByName(&s, "OnEvent"));
  SetPropTextByName(&s, "OnEvent", "1234;5678");
  ASSERT_TRUE(s.FOnEvent);
  s.FOnEvent(nullptr);
  EXPECT_EQ(calls, 1);
}

TEST(PropertyObject, ClassTypedPropertiesOnly) {
  TSample s;
  TOwnerEntity target;
  EXPECT_TRUE(SetPropObjectByName(&s, "Ref", &target));
  EXPECT_EQ(GetPropObjectByName(&s, "ref"), &target);
  // "Int" exists but is not class-typed, and the answer is the same as for a name that does not
  // exist: false on writing, null on reading.
  EXPECT_FALSE(SetPropObjectByName(&s, "Int", &target));
  EXPECT_EQ(GetPropObjectByName(&s, "Int"), nullptr);
  EXPECT_FALSE(SetPropObjectByName(&s, "Nothing", &target));
}

struct LongIntCase {
  const char* name;
  const char* text;
  int value;
};

class PropertyLongInt : public ::testing::TestWithParam<LongIntCase> {};

TEST_P(PropertyLongInt, ReadsTheDigitsOfAStringProperty) {
  TSample s;
  s.FText = GetParam().text;
  // A text that is a whole number keeps its sign, so "-12" gives −12. With letters in it only the
  // digits count: "-12abc" gives 12, and the minus is lost with the letters. No digits at all
  // gives 0.
  EXPECT_EQ(s.GetPropertyLongIntByName("Text"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(ByName, PropertyLongInt,
                         ::testing::Values(LongIntCase{"Clean", "12", 12},
                                           LongIntCase{"TrailingLetters", "12abc", 12},
                                           LongIntCase{"NegativeTrailingLettersLoseTheSign", "-12abc", 12},
                                           LongIntCase{"Negative", "-12", -12},
                                           LongIntCase{"Empty", "", 0},
                                           LongIntCase{"Letters", "abc", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyByName, BooleanRoundTrip) {
  TSample s;
  s.SetPropertyBooleanByName("Flag", true);
  EXPECT_TRUE(s.FBool);
  EXPECT_EQ(s.GetPropertyStringByName("Flag"), "True");
  EXPECT_TRUE(s.GetPropertyBooleanByName("Flag"));
  s.FText = "1";
  // Read as a Boolean, a string property is true for "true" but not for "1", although a Boolean
  // property does take a number as text when it is written.
  EXPECT_FALSE(s.GetPropertyBooleanByName("Text"));
  s.FText = "true";
  EXPECT_TRUE(s.GetPropertyBooleanByName("Text"));
}

TEST(PropertyByName, IntegerRoundTripAndMissingNames) {
  TSample s;
  s.SetPropertyIntByName("int", -7);
  EXPECT_EQ(s.FInt, -7);
  EXPECT_EQ(s.GetPropertyIntByName("Int"), -7);
  EXPECT_TRUE(s.HasPropertyByName("iNt"));
  EXPECT_FALSE(s.HasPropertyByName("Nothing"));
  s.SetPropertyStringByName("Nothing", "1");   // ignored
  // A missing name gives 0, which looks the same as a stored 0; HasPropertyByName is the way to
  // tell them apart.
  EXPECT_EQ(s.GetPropertyLongIntByName("Nothing"), 0);
}

}  // namespace
}  // namespace dozizi::framework::propaccess_test
