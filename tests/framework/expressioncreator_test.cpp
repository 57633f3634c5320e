// expressioncreator_test.cpp — parsing expression texts: precedence, literals, errors and positions,
// values of constant expressions, and random texts that must never crash the parser.
#include "framework/expressioncreator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "framework/operator.h"
#include "framework/framework_testutil.h"

namespace dozizi::framework {
namespace {

using testutil::Describe;

// Parses the text and returns the tree as nested text: an operator is its class name with its
// operands in parentheses, an identifier is in upper case, and a constant carries a kind letter,
// as in "i:2" or "f:2.5". A SyntaxExcept passes through to the caller.
std::string Tree(const std::string& text) {
  TExpressionCreator creator;
  return creator.ParseExpression(text)->Dump();
}

// Takes the full path of a condition: command text, DoIt, TakeOutput, Evaluate. No parameter is
// stored in the condition, so the text must not read one; reading a parameter that was not stored
// raises std::out_of_range. Syntax and arithmetic errors pass through to the caller, which the
// error tests rely on.
TExprValue Value(const std::string& text) {
  TCondCreator creator;
  creator.SetCommand(text);
  creator.DoIt();
  auto condition = creator.TakeOutput();
  return condition->Evaluate();
}

// ---- precedence and node shapes ----

struct TreeCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // characters that gtest accepts there; letters and digits will do.
  const char* name;
  std::string text;
  // The expected Dump text, compared as a whole, so class names, commas and letter case all count.
  std::string tree;
};

class ExpressionTree : public ::testing::TestWithParam<TreeCase> {};

// A failed parse shows up here as an uncaught SyntaxExcept, which gtest reports as a failure of
// that one row.
TEST_P(ExpressionTree, ParsesToExpectedNodes) { EXPECT_EQ(Tree(GetParam().text), GetParam().tree); }

// The rows pin down the binding order. AND and OR share one level and group from the left, so "a
// OR b AND c" is (a OR b) AND c. MOD binds more weakly than + and *, so "a + b MOD c" is (a + b)
// MOD c. NOT and the minus sign bind tighter than the operators around them. A whole literal
// becomes an integer if it fits 32 bits: 3000000000 is above 2147483647 and stays a float, while
// -2147483648 just fits because the sign is taken together with the digits.
const TreeCase kTreeCases[] = {
    {"MinusIsLeftAssociative", "a - b - c", "TMinusOperator(TMinusOperator(A,B),C)"},
    {"DivideThenTimes", "a / b * c", "TKratOperator(TDelenoOperator(A,B),C)"},
    {"AndThenOr", "a AND b OR c", "TOrOperator(TAndOperator(A,B),C)"},
    {"OrThenAnd", "a OR b AND c", "TAndOperator(TOrOperator(A,B),C)"},
    {"ModWeakerThanPlus", "a + b MOD c", "TModOperator(TPlusOperator(A,B),C)"},
    {"ModWeakerThanTimes", "a MOD b * c", "TModOperator(A,TKratOperator(B,C))"},
    {"CompareWeakerThanIs", "x IS 'TEtaz' = y", "TRovnoOperator(TIsOperator(X,'TEtaz'),Y)"},
    {"TimesNegativeConstant", "2 * -3", "TKratOperator(i:2,i:-3)"},
    {"MinusNegation", "a - -b", "TMinusOperator(A,TUnMinusOperator(B))"},
    {"SignedConstantWithBlank", "- 5", "i:-5"},
    {"UnaryPlusVanishes", "+a", "A"},
    {"WholeFloatLiteralIsInteger", "1.0", "i:1"},
    {"FloatLiteral", "2.5", "f:2.5"},
    {"TrailingPointIsWhole", "5.", "i:5"},
    {"HugeWholeLiteralStaysFloat", "3000000000", "f:3000000000"},
    {"MostNegativeInteger", "-2147483648", "i:-2147483648"},
    {"UnclosedString", "'abc", "'abc'"},
    {"TextAfterGroupIgnored", "(a) b", "A"},
    {"ClassArgumentIsLiteral", "CLASS(X + Y)", "TClassIsOperator('X + Y')"},
    {"ExistsPropEmpty", "EXISTSPROP()", "TPropExistsOperator('')"},
    {"UnderscoreIsNoLetter", "X_AND_Y", "TAndOperator(X_,_Y)"},
    {"AndyIsIdentifier", "ANDY", "ANDY"},
    {"OrderIsIdentifier", "ORDER", "ORDER"},
    {"IsBeforeDigitIsIdentifier", "IS2", "IS2"},
    {"FindToLevelIsProperty", "FINDTOLEVEL", "FINDTOLEVEL"},
    {"Nil", "NIL", "NIL"},
    {"TrueIsProperty", "TRUE", "TRUE"},
    {"NotBindsTighterThanEquals", "NOT a = b", "TRovnoOperator(TNotOperator(A),B)"},
    {"NotBindsTighterThanAnd", "NOT a AND b", "TAndOperator(TNotOperator(A),B)"},
    {"NegationBindsTighterThanTimes", "-x * y", "TKratOperator(TUnMinusOperator(X),Y)"},
    {"LessEqual", "a<=b", "TMensiRovnoOperator(A,B)"},
    {"NotEqual", "a <> b", "TRuzneOperator(A,B)"},
    {"GreaterEqual", "a >= b", "TVetsiRovnoOperator(A,B)"},
    {"FileCondition", "(Name='LHC.DB') or (Name='PP.FST')",
     "TOrOperator(TRovnoOperator(NAME,'LHC.DB'),TRovnoOperator(NAME,'PP.FST'))"},
    {"OddAndCompare", "ODD(N) AND (A > 2.5)", "TAndOperator(TOddOperator(N),TVetsiOperator(A,f:2.5))"},
    {"TextSearch", "a containstext 'x' or b startstext 'y'",
     "TOrOperator(CONTAINSTEXT(A,'x'),STARTSTEXT(B,'y'))"},
    {"PathIsOneIdentifier", "Etaz.Drevina.dr_zkr = 'SM'", "TRovnoOperator(ETAZ.DREVINA.DR_ZKR,'SM')"},
    {"OperatorsInsideQuotesIgnored", "a = 'x AND (y'", "TRovnoOperator(A,'x AND (y')"},
    {"ParenInsideQuotedGroup", "(a = ')') AND b", "TAndOperator(TRovnoOperator(A,')'),B)"},
    {"FunctionNesting", "ROUND(ABS(a) * 2)", "TRoundOperator(TKratOperator(TAbsValOperator(A),i:2))"},
    {"CzechTextInLiteral", "DR = 'Dub zimní'", "TRovnoOperator(DR,'Dub zimní')"},
};

// Makes one test per row and names it after the row, so a single case can be picked with a gtest
// filter.
INSTANTIATE_TEST_SUITE_P(Parser, ExpressionTree, ::testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- syntax errors and their positions ----

struct ErrorCase {
  const char* name;
  std::string text;
  // Compared with what() character for character, so a change of wording in the parser must be
  // repeated in the table.
  std::string message;
  // Counts from 1 and in characters, not bytes. In "'čáš' x" the literal takes characters 1 to 5
  // and the blank is 6, so the stray x is at 7, although its byte is the tenth.
  int pos;
};

class ExpressionError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionError, RaisesMessageAtPosition) {
  TExpressionCreator creator;
  try {
    creator.ParseExpression(GetParam().text);
    // Reached only if the parse raised nothing. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "no error for «" << GetParam().text << "»";
  } catch (const SyntaxExcept& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
    EXPECT_EQ(e.Pos(), GetParam().pos);
  }
}

// A missing operand at the end of the text is reported one past the last character: "a AND" has
// five characters, so the position is 6. Blanks are skipped before an operand is looked for, which
// is why "a =  " also gives 6. A tab is not a blank. A malformed number is reported at its first
// character, so "a = 1..2" gives 5. A doubled quote does not continue a string: "'it''s'" ends at
// character 4 and the error is at 5. Errors inside arguments and groups are still counted from the
// start of the whole text.
const ErrorCase kErrorCases[] = {
    {"Empty", "", "Ocekavam vyraz", 1},
    {"Blank", "   ", "Ocekavam vyraz", 1},
    {"OperatorAtEnd", "a AND", "Ocekavam vyraz", 6},
    {"OperatorAtEndWithBlanks", "a =  ", "Ocekavam vyraz", 6},
    {"OperatorAtStart", "= b", "Ocekavam vyraz", 1},
    {"NotAlone", "NOT", "Ocekavam vyraz", 4},
    {"SignAlone", "+", "Ocekavam vyraz", 2},
    {"EmptyGroup", "a + ()", "Ocekavam vyraz", 6},
    {"MissingOperandInsideGroup", "a + (b * )", "Ocekavam vyraz", 10},
    {"SignBeforeString", "- 'a'", "Vyraz nema smysl", 3},
    {"TwoPoints", "1.2.3", "Chybna hodnota", 1},
    {"TwoPointsOnRight", "a = 1..2", "Chybna hodnota", 5},
    {"TextAfterNumber", "5 6", "Chyba v sytaxi", 3},
    {"TextAfterString", "'it''s'", "Chyba v syntaxi", 5},
    {"TextAfterIdentifier", "a b", "Chyba v syntaxi", 3},
    {"TabAfterIdentifier", "a\tb", "Chyba v syntaxi", 2},
    {"TextAfterFunction", "ROUND(x) y", "Chyba v syntaxi", 10},
    {"UnknownFunction", "FOO(1)", "Chyba v syntaxi", 4},
    {"FindToLevelCall", "FINDTOLEVEL(1)", "Chyba v syntaxi", 12},
    {"BlankBeforeParen", "ROUND (x)", "Ocekavam: (", 6},
    {"ClassWithoutParen", "CLASS", "Ocekavam: (", 6},
    {"UnclosedGroup", "(a", "Ocekavam: )", 3},
    {"UnclosedFunction", "x = ODD(", "Ocekavam: )", 9},
    {"BadCharacter", "a = #", "Nesmyslny znak", 5},
    {"TabAsOperand", "\tb", "Nesmyslny znak", 1},
    {"CzechLetterAsOperand", "Č = 1", "Nesmyslny znak", 1},
    {"PositionCountsCharacters", "'čáš' x", "Chyba v syntaxi", 7},
    {"PositionInsideArgument", "a AND ODD(b c)", "Chyba v syntaxi", 13},
    {"PositionInsideNot", "NOT (a b)", "Chyba v syntaxi", 8},
};

INSTANTIATE_TEST_SUITE_P(Parser, ExpressionError, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- values of constant expressions ----

struct ValueCase {
  const char* name;
  std::string text;
  // The Describe text of the result: a kind letter, a colon and the value, or "none" when the
  // operator gives no result for these operands.
  std::string value;
};

class ExpressionValue : public ::testing::TestWithParam<ValueCase> {};

// The value is computed by way of TCondCreator, so these rows cover the creator, the parser and
// the operators together.
TEST_P(ExpressionValue, EvaluatesTo) { EXPECT_EQ(Describe(Value(GetParam().text)), GetParam().value); }

// Integer sums wrap in 32 bits, but a product that does not fit turns into a float: 46340 * 46340
// = 2147395600 stays an integer, 46341 * 46341 = 2147488281 is above 2147483647 and does not.
// Equality allows a small tolerance and the orderings do not, so 1 and 1.00000000000001 are both
// equal and ordered. Operands of unsuitable kinds give "none" instead of an exception. AND and OR
// must skip the second operand once the first decides, or the 1 / 0 in those rows would raise
// EMathError.
const ValueCase kValueCases[] = {
    {"StringEqualityIsCaseSensitive", "'A' = 'a'", "b:false"},
    {"StringOrdering", "'abc' < 'abd'", "b:true"},
    // Texts order by UTF-16 code units: U+1F600 is a surrogate pair (D83D DE00), which comes before
    // U+FB01 and U+F900, though its code point is larger; below U+D800 code-point order holds.
    {"BeyondBmpBeforePrivateAndCompatibility", "'😀' < 'ﬁ'", "b:true"},
    {"CompatibilityAfterBeyondBmp", "'ﬁ' > '😀'", "b:true"},
    {"BeyondBmpNotAfterCompatibility", "'😀' >= '\xEF\xA4\x80'", "b:false"},   // U+F900
    {"BeyondBmpLessEqual", "'😀' <= '\xEE\x80\x80'", "b:true"},
    {"BelowSurrogatesBeforeBeyondBmp", "'\xED\x9F\xBF' < '😀'", "b:true"},
    {"BeyondBmpAmongThemselves", "'😀' < '😁'", "b:true"},
    {"OrderDecidedAfterCommonPrefix", "'a😀z' < 'aﬁ'", "b:true"},
    {"CzechLettersByCodeUnit", "'Ž' > 'Z'", "b:true"},
    {"PrefixFirst", "'ab' < 'abc'", "b:true"},
    {"UpperCaseFirst", "'Z' < 'a'", "b:true"},
    {"BeyondBmpEqualsItself", "'😀' = '😀'", "b:true"},
    {"BeyondBmpNotEqualCompatibility", "'😀' <> 'ﬁ'", "b:true"},
    {"CaseSensitiveNotEqual", "'Ž' <> 'ž'", "b:true"},
    {"StringPlusNumberHasNoResult", "'1' + 1", "none"},
    {"EqualWithinTolerance", "1 = 1.00000000000001", "b:true"},
    {"NotEqualIsNegationOfEqual", "1 <> 1.00000000000001", "b:false"},
    {"NotEqualBeyondTolerance", "1 <> 1.0000001", "b:true"},
    {"IntegerEqualsFloat", "2 = 2.0", "b:true"},
    {"OrderingsAreExact", "1 < 1.00000000000001", "b:true"},
    {"DivByZero", "7 DIV 0", "none"},
    {"ModByZero", "7 MOD 0", "none"},
    {"ModKeepsSignOfFirst", "-7 MOD 3", "i:-1"},
    {"DivTruncates", "-7 DIV 2", "i:-3"},
    {"DivOfMostNegativeWraps", "-2147483648 DIV -1", "i:-2147483648"},
    {"ProductBecomesFloat", "100000 * 100000", "f:10000000000"},
    {"ProductFitsInteger", "46340 * 46340", "i:2147395600"},
    {"ProductJustTooLarge", "46341 * 46341", "f:2147488281"},
    {"SumWraps", "2147483647 + 1", "i:-2147483648"},
    {"DifferenceWraps", "-2147483647 - 2", "i:2147483647"},
    {"FloatSum", "1 + 0.5", "f:1.5"},
    {"Quotient", "7 / 2", "f:3.5"},
    {"RoundHalfToEven", "ROUND(2.5)", "i:2"},
    {"RoundHalfToEvenUp", "ROUND(3.5)", "i:4"},
    {"RoundNegative", "ROUND(-2.6)", "i:-3"},
    {"TruncTowardZero", "TRUNC(-2.7)", "i:-2"},
    {"SqrOfWholeIsFloat", "SQR(3)", "f:9"},
    {"LnOfZero", "LN(0)", "none"},
    {"SqrtOfNegative", "SQRT(-1)", "none"},
    {"Sqrt", "SQRT(2.25)", "f:1.5"},
    {"FracKeepsSign", "FRAC(-2.5)", "f:-0.5"},
    {"AbsInteger", "ABS(-5)", "i:5"},
    {"Odd", "ODD(3)", "b:true"},
    {"OddOfNegative", "ODD(-4)", "b:false"},
    {"OddOfFloatHasNoResult", "ODD(1.5)", "none"},
    {"ToCharOfIntegerHasNoResult", "TOCHAR(65)", "none"},
    {"ToCharOfByte", "TOCHAR(TOBYTE(65))", "c:A"},
    {"ToByteKeepsLowByte", "TOBYTE(258)", "y:2"},
    {"ToStringOfNil", "TOSTRING(NIL)", "s:"},
    {"ToStringOfFloat", "TOSTRING(1.5)", "s: 1.50000000000000E+0000"},
    {"ToStringOfBoolean", "TOSTRING(1 = 1)", "s:true"},
    {"ToIntegerOfText", "TOINTEGER(' 12')", "i:12"},
    {"ToIntegerOfBadText", "TOINTEGER('12a')", "i:0"},
    {"ToIntegerOfFloat", "TOINTEGER(2.9)", "i:2"},
    {"ToBooleanOfZero", "TOBOOLEAN(0)", "b:false"},
    {"ToFloat", "TOFLOAT(2)", "f:2"},
    {"Concatenation", "'a' + 'b'", "s:ab"},
    {"ConcatenationWithChar", "'a' + TOCHAR(TOBYTE(66))", "s:aB"},
    {"NotOfIntegerHasNoResult", "NOT 1", "none"},
    {"NotOfBoolean", "NOT (1 = 2)", "b:true"},
    {"BooleanOrderingHasNoResult", "(1 = 1) < (2 = 2)", "none"},
    {"BooleanEquality", "(1 = 1) = (2 = 2)", "b:true"},
    {"MixedKindsHaveNoResult", "'1' = 1", "none"},
    {"NilEqualsNil", "NIL = NIL", "b:true"},
    {"ContainsIgnoresCase", "'Abc' CONTAINSTEXT 'B'", "b:true"},
    {"StartsIgnoresCase", "'Abc' STARTSTEXT 'ab'", "b:true"},
    {"EndsIgnoresCase", "'Abc' ENDSTEXT 'BC'", "b:true"},
    {"EndsWithLongerText", "'a' ENDSTEXT 'abc'", "b:false"},
    {"ContainsCzechIgnoresCase", "'ŽLUŤOUČKÝ' CONTAINSTEXT 'ťou'", "b:true"},
    {"StartsCzechIgnoresCase", "'ŽLUŤOUČKÝ' STARTSTEXT 'žlu'", "b:true"},
    {"EndsCzechWithLongerText", "'Č' ENDSTEXT 'čč'", "b:false"},
    {"EndsWholeText", "'abc' ENDSTEXT 'ABC'", "b:true"},
    {"EmptyTextContainsEmpty", "'' CONTAINSTEXT ''", "b:true"},
    {"ContainsNotFound", "'abcabd' CONTAINSTEXT 'ABE'", "b:false"},
    {"ContainsOfNumberHasNoResult", "1 CONTAINSTEXT '1'", "none"},
    {"AndSkipsSecondWhenFalse", "(1 = 2) AND (1 / 0 = 1)", "b:false"},
    {"OrSkipsSecondWhenTrue", "(1 = 1) OR (1 / 0 = 1)", "b:true"},
    {"AndOfNonBooleanHasNoResult", "1 AND (1 = 1)", "none"},
    {"PrecedenceArithmetic", "2 + 3 * 4 - 10 / 5", "f:12"},
    {"CompareArithmetic", "ODD(7) AND (2.5 * 2 > 4)", "b:true"},
};

INSTANTIATE_TEST_SUITE_P(Operators, ExpressionValue, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows whose evaluation must raise an exception, as opposed to the "none" results above: 7 DIV 0
// has no result, while 7 / 0 raises.
struct MathErrorCase {
  const char* name;
  std::string text;
};

class ExpressionMathError : public ::testing::TestWithParam<MathErrorCase> {};

TEST_P(ExpressionMathError, RaisesArithmeticError) { EXPECT_THROW(Value(GetParam().text), EMathError); }

// EXP(1000) is about 1E434, beyond the largest double of about 1.8E308. EXP(700) is about 1E304
// and fits, so there it is the product that overflows. The rounding rows use values of about 1E20
// and 5E21, which are too large even for a 64-bit integer. Zero by zero must raise too, not yield
// a NaN.
const MathErrorCase kMathErrorCases[] = {
    {"DivisionByZero", "7 / 0"},
    {"ZeroByZero", "0 / 0.0"},
    {"ExpOverflow", "EXP(1000)"},
    {"ProductOverflow", "EXP(700) * EXP(700)"},
    {"RoundBeyondRange", "ROUND(SQR(10000000000.5))"},
    {"TruncBeyondRange", "TRUNC(EXP(50))"},
    {"ToIntegerBeyondRange", "TOINTEGER(-EXP(50))"},
};

INSTANTIATE_TEST_SUITE_P(Operators, ExpressionMathError, ::testing::ValuesIn(kMathErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- creators ----

TEST(TCondCreator, EmptyCommandGivesConditionThatIsNeverTrue) {
  TCondCreator creator;
  creator.DoIt();
  auto condition = creator.TakeOutput();
  // An empty command still produces a condition object, one without an operand. The assertion
  // stops the test here, before the pointer is used.
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->FirstOperator(), nullptr);
  // With parameter 0 stored, a missing parameter cannot be what decides the result; false has to
  // come from the missing operand.
  condition->SetParamItem(0, nullptr);
  EXPECT_FALSE(condition->IsTrue());
}

TEST(TCondCreator, SyntaxErrorLeavesConditionWithoutOperand) {
  TCondCreator creator;
  creator.SetCommand("a AND");
  EXPECT_THROW(creator.DoIt(), SyntaxExcept);
  // The condition is there even though DoIt raised, so a caller that catches the error finds an
  // output without an operand, not a null pointer.
  ASSERT_NE(creator.Output(), nullptr);
  EXPECT_EQ(creator.Output()->FirstOperator(), nullptr);
}

TEST(TCondCreator, NonBooleanResultIsFalse) {
  TCondCreator creator;
  creator.SetCommand("1 + 1");
  creator.DoIt();
  auto condition = creator.TakeOutput();
  // IsTrue needs a boolean result. The integer 2 counts as false here, while Evaluate still
  // returns it unchanged.
  EXPECT_FALSE(condition->IsTrue());
  EXPECT_EQ(Describe(condition->Evaluate()), "i:2");
}

TEST(TExpressionCreator, EmptyCommandGivesNoTree) {
  TExpressionCreator creator;
  creator.DoIt();
  // Unlike TCondCreator, this creator leaves its output null for an empty command. DoIt raises
  // nothing, although ParseExpression given an empty text directly does raise. The same creator
  // then accepts a new command and builds a tree.
  EXPECT_EQ(creator.Output(), nullptr);
  creator.SetCommand("1 + 2");
  creator.DoIt();
  ASSERT_NE(creator.Output(), nullptr);
  EXPECT_EQ(creator.Output()->Dump(), "TPlusOperator(i:1,i:2)");
}

TEST(TCondition, ReadingParameterNeverStoredRaises) {
  TCondCreator creator;
  creator.SetCommand("N = 1");
  creator.DoIt();
  auto condition = creator.TakeOutput();
  // N is read through parameter 0, and no SetParamItem call came before. The std::out_of_range
  // reaches the caller and is not turned into false, so a condition needs its parameters stored
  // first.
  EXPECT_THROW(condition->IsTrue(), std::out_of_range);
}

// GetTypeInfo returns a set of kinds with one bit each, worked out from the tree without
// evaluating it. A product carries both the Integer and the Float bit because its kind depends on
// the size of the result, whereas a sum of integers stays an integer. TypeCheck lets "N > 2" pass,
// though the value of N is not known at this stage.
TEST(TOperator, TypeRulesFollowOperandKinds) {
  TExpressionCreator creator;
  EXPECT_EQ(creator.ParseExpression("1 + 2")->GetTypeInfo(), KindBit(TValueKind::Integer));
  EXPECT_EQ(creator.ParseExpression("1 + 2.5")->GetTypeInfo(), KindBit(TValueKind::Float));
  EXPECT_EQ(creator.ParseExpression("'a' + 'b'")->GetTypeInfo(), KindBit(TValueKind::String));
  EXPECT_EQ(creator.ParseExpression("2 * 3")->GetTypeInfo(),
            KindBit(TValueKind::Integer) | KindBit(TValueKind::Float));
  EXPECT_FALSE(creator.ParseExpression("'a' - 1")->TypeCheck());
  EXPECT_FALSE(creator.ParseExpression("NOT 1")->TypeCheck());
  EXPECT_TRUE(creator.ParseExpression("N > 2")->TypeCheck());
}

// ---- random texts never crash the parser ----

TEST(TExpressionCreator, RandomTextsEitherParseOrRaiseSyntaxErrorsWithinTheText) {
  // The pieces are joined without separators, so new tokens arise at the seams: "a" and "1" make
  // the identifier a1. Malformed numbers, a lone quote, a tab, unknown signs and a two-byte letter
  // are mixed in so that the error paths are reached too.
  static const char* const kPieces[] = {
      "a",  "N",   "Name", "1",  "2.5", "1.2.3", "'x'", "'", "(",    ")",     " ",   "  ",  "+",
      "-",  "*",   "/",    "=",  "<",   ">",     "<>",  "AND", "OR", "NOT ", "MOD", "DIV", "IS",
      "ODD", "ROUND", "CLASS", "(b)", "NIL", ".",  "_",  "@",   "\t",  "#",     "č",   "X.Y", "CONTAINSTEXT",
  };
  // The fixed seed makes a failure repeatable with the same standard library. The generator's
  // sequence is set by the standard, but the way the distributions use it is not.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> pieceCount(0, 12);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  TExpressionCreator creator;
  int parsed = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = pieceCount(random); n > 0; --n) text += kPieces[piece(random)];
    // Each byte becomes one char32_t here, so this is a length in bytes and "č" counts as 2. Error
    // positions count characters, of which there are no more than bytes, so length + 1 holds as an
    // upper bound, with the extra 1 for an error at the end of the text.
    const int length = static_cast<int>(std::u32string(text.begin(), text.end()).size());
    try {
      auto tree = creator.ParseExpression(text);
      ASSERT_NE(tree, nullptr) << text;
      TShortList params;
      // Identifiers are read through parameter 0. Without this entry the read would raise
      // std::out_of_range, which nothing in this loop catches.
      params.SetItem(0, nullptr);
      TEvalContext ctx{params};
      // An arithmetic error is a valid outcome for a parsed text, such as "1/(1-1)". Anything else
      // that escapes ends the test as a failure.
      try {
        tree->Eval(ctx);
      } catch (const EMathError&) {
      }
      ++parsed;
    } catch (const SyntaxExcept& e) {
      ASSERT_GE(e.Pos(), 1) << text;
      ASSERT_LE(e.Pos(), length + 1) << text;
    }
  }
  EXPECT_GT(parsed, 100);   // the loop does reach the evaluator
}

TEST(TExpressionCreator, RandomBytesRaiseOnlySyntaxErrors) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> length(0, 40);
  // Starts at 1, so the texts hold no zero byte. Values from 128 up arrive in random order and are
  // mostly not valid UTF-8, which the parser has to survive.
  std::uniform_int_distribution<int> byte(1, 255);
  TExpressionCreator creator;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += static_cast<char>(byte(random));
    try {
      // The tree is dropped at once: only parsing is tested here, not evaluation.
      creator.ParseExpression(text);
    } catch (const SyntaxExcept& e) {
      ASSERT_GE(e.Pos(), 1);
      ASSERT_LE(e.Pos(), static_cast<int>(text.size()) + 1);
    }
  }
}

// Returns an empty text when n is zero or negative.
std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

struct DeepCase {
  const char* name;
  // Builds the text for a given depth. A plain function pointer is enough because the lambdas in
  // the table capture nothing.
  std::string (*text)(int depth);
  // Null means that the value depends on the depth, so the test works out the expected value
  // itself.
  const char* value;   // at a depth the parser accepts
};

// Each NOT and each minus flips the value, so "b:true" and "i:1" in those two rows hold for an
// even number of levels only. The test uses kMaxExpressionDepth - 10, so the limit has to stay
// even or these rows need new values. The chained row has no nesting in its text, but its
// left-associative tree grows one level deeper with each "+1", so it needs the limit as well.
const DeepCase kDeep[] = {
    {"Parentheses", [](int n) { return Repeat("(", n) + "1" + Repeat(")", n); }, "i:1"},
    {"Nots", [](int n) { return Repeat("NOT ", n) + "(1=1)"; }, "b:true"},
    {"Minuses", [](int n) { return Repeat("-", n) + "1"; }, "i:1"},
    {"Pluses", [](int n) { return Repeat("+", n) + "1"; }, "i:1"},
    {"ChainedOperators", [](int n) { return "0" + Repeat("+1", n); }, nullptr},
    {"FunctionArguments", [](int n) { return Repeat("ABS(", n) + "1" + Repeat(")", n); }, "i:1"},
};

class DeepExpression : public ::testing::TestWithParam<DeepCase> {};

// 20,000 levels (40 KB of text) used to overflow the stack; they are refused as a syntax error, while
// a deep but reasonable text still parses and evaluates.
TEST_P(DeepExpression, IsRefusedBeyondTheLimitAndWorksBelowIt) {
  const DeepCase& c = GetParam();
  // The first depth is just past the limit and checks where refusal starts; the second is far past
  // it and checks that the parser stops before its recursion uses up the stack.
  for (int depth : {kMaxExpressionDepth + 1, 20000}) {
    const std::string text = c.text(depth);
    try {
      Value(text);
      // Records the failure without leaving the test, so the other depth and the accepted depth
      // are still tried.
      ADD_FAILURE() << c.name << " " << depth << " parsed";
    } catch (const SyntaxExcept& e) {
      EXPECT_STREQ(e.what(), kErrTooDeep) << depth;
      EXPECT_GE(e.Pos(), 1);
      EXPECT_LE(e.Pos(), static_cast<int>(text.size()) + 1);
    }
  }
  // The margin leaves room for levels beyond the repeated ones, such as the group and the
  // comparison in "(1=1)" under the NOTs.
  const int fits = kMaxExpressionDepth - 10;
  const TExprValue v = Value(c.text(fits));
  // For the chained row the text is 0 followed by "+1" as many times as fits says, so the sum
  // equals fits.
  EXPECT_EQ(Describe(v), c.value ? std::string(c.value) : "i:" + std::to_string(fits));
}

INSTANTIATE_TEST_SUITE_P(Parser, DeepExpression, ::testing::ValuesIn(kDeep),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dozizi::framework
