// expressioncreator.cpp — splitting an expression text into operator nodes.
//
// The text is decoded once into code points, so every position is a character position. Each level
// of the recursion works on a range [b, e) of the whole text and reports errors at absolute positions
// (index + 1). A sub-tree built before an error is freed by its unique_ptr on the way out.
#include "framework/expressioncreator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/propoperator.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

constexpr std::size_t npos = std::u32string::npos;

bool IsBlank(char32_t c) { return c == U' '; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
// Letters for the word-boundary tests: "@" and a–z, A–Z (not digits, not "_").
bool IsLetter(char32_t c) { return c == U'@' || IsAsciiLetter(c); }
bool IsIdentStart(char32_t c) { return c == U'@' || c == U'_' || IsAsciiLetter(c); }
// The point belongs to the identifier, so "A.B.C" is taken as one word and treated as a path.
bool IsIdentChar(char32_t c) { return IsIdentStart(c) || IsDigit(c) || c == U'.'; }
char32_t UpperAsciiChar(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }

enum class TOp {
  And, Or,
  Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
  Contains, Starts, Ends, Mod, Div, Is,
  Plus, Minus,
  Times, Divide,
};

// A half-open range: the left operand ends at Start and the right one begins at End. "A <= B"
// gives Start 2 and End 4.
struct TFound {
  TOp Op;
  std::size_t Start;
  std::size_t End;   // one past the operator
};

// Word operators of levels 1 and 3 with their level.
struct TWordOp {
  std::u32string_view Word;
  TOp Op;
  int Level;
};
// The words stand in upper case because WordAt folds the text, not the table. A new word operator
// needs an entry here, a TOp and a case in MakeBinary.
constexpr TWordOp kWordOps[] = {
    {U"AND", TOp::And, 1},          {U"OR", TOp::Or, 1},
    {U"CONTAINSTEXT", TOp::Contains, 3}, {U"STARTSTEXT", TOp::Starts, 3}, {U"ENDSTEXT", TOp::Ends, 3},
    {U"MOD", TOp::Mod, 3},          {U"DIV", TOp::Div, 3},           {U"IS", TOp::Is, 3},
};

// None marks a word that is not a keyword. ParseIdentifier deals with None, Not and Nil itself;
// the others get their node from MakeFunction.
enum class TFunc { None, Class, Ancestor, ExistsProp, Round, Trunc, Cos, Sin, ArcTan, Exp, Frac, Ln, Sqr,
                   Sqrt, Odd, Abs, ToBoolean, ToChar, ToByte, ToFloat, ToString, ToInteger, Not, Nil };

struct TKeyword {
  std::u32string_view Word;
  TFunc Func;
};
// Compared with the whole identifier, so "NOTE" and "ROUND.X" remain ordinary names.
constexpr TKeyword kKeywords[] = {
    {U"CLASS", TFunc::Class},         {U"ANCESTOR", TFunc::Ancestor}, {U"EXISTSPROP", TFunc::ExistsProp},
    {U"ROUND", TFunc::Round},         {U"TRUNC", TFunc::Trunc},       {U"COS", TFunc::Cos},
    {U"SIN", TFunc::Sin},             {U"ARCTAN", TFunc::ArcTan},     {U"EXP", TFunc::Exp},
    {U"FRAC", TFunc::Frac},           {U"LN", TFunc::Ln},             {U"SQR", TFunc::Sqr},
    {U"SQRT", TFunc::Sqrt},           {U"ODD", TFunc::Odd},           {U"ABS", TFunc::Abs},
    {U"TOBOOLEAN", TFunc::ToBoolean}, {U"TOCHAR", TFunc::ToChar},     {U"TOBYTE", TFunc::ToByte},
    {U"TOFLOAT", TFunc::ToFloat},     {U"TOSTRING", TFunc::ToString}, {U"TOINTEGER", TFunc::ToInteger},
    {U"NOT", TFunc::Not},             {U"NIL", TFunc::Nil},
};

// The three text operators share one node class and differ by its argument: 0, 1 or 2. Parse uses
// the result without a null test, so a new TOp must get its case here.
std::unique_ptr<TOperator> MakeBinary(TOp op) {
  switch (op) {
    case TOp::And: return std::make_unique<TAndOperator>();
    case TOp::Or: return std::make_unique<TOrOperator>();
    case TOp::Equal: return std::make_unique<TRovnoOperator>();
    case TOp::NotEqual: return std::make_unique<TRuzneOperator>();
    case TOp::Less: return std::make_unique<TMensiOperator>();
    case TOp::Greater: return std::make_unique<TVetsiOperator>();
    case TOp::LessEqual: return std::make_unique<TMensiRovnoOperator>();
    case TOp::GreaterEqual: return std::make_unique<TVetsiRovnoOperator>();
    case TOp::Contains: return std::make_unique<TSubstrOperator>(0);
    case TOp::Starts: return std::make_unique<TSubstrOperator>(1);
    case TOp::Ends: return std::make_unique<TSubstrOperator>(2);
    case TOp::Mod: return std::make_unique<TModOperator>();
    case TOp::Div: return std::make_unique<TDivOperator>();
    case TOp::Is: return std::make_unique<TIsOperator>();
    case TOp::Plus: return std::make_unique<TPlusOperator>();
    case TOp::Minus: return std::make_unique<TMinusOperator>();
    case TOp::Times: return std::make_unique<TKratOperator>();
    case TOp::Divide: return std::make_unique<TDelenoOperator>();
  }
  return nullptr;
}

// Null for None, Not and Nil. ParseIdentifier returns before this call for those three, which is
// why it can use the result untested.
std::unique_ptr<TOperator> MakeFunction(TFunc f) {
  switch (f) {
    case TFunc::Round: return std::make_unique<TRoundOperator>();
    case TFunc::Trunc: return std::make_unique<TTruncOperator>();
    case TFunc::Cos: return std::make_unique<TCosOperator>();
    case TFunc::Sin: return std::make_unique<TSinOperator>();
    case TFunc::ArcTan: return std::make_unique<TArcTanOperator>();
    case TFunc::Exp: return std::make_unique<TExpOperator>();
    case TFunc::Frac: return std::make_unique<TFracOperator>();
    case TFunc::Ln: return std::make_unique<TLnOperator>();
    case TFunc::Sqr: return std::make_unique<TSqrOperator>();
    case TFunc::Sqrt: return std::make_unique<TSqrtOperator>();
    case TFunc::Odd: return std::make_unique<TOddOperator>();
    case TFunc::Abs: return std::make_unique<TAbsValOperator>();
    case TFunc::ToBoolean: return std::make_unique<TNaBooleanOperator>();
    case TFunc::ToChar: return std::make_unique<TNaCharOperator>();
    case TFunc::ToByte: return std::make_unique<TNaByteOperator>();
    case TFunc::ToFloat: return std::make_unique<TNaFloatOperator>();
    case TFunc::ToString: return std::make_unique<TNaStringOperator>();
    case TFunc::ToInteger: return std::make_unique<TNaIntegerOperator>();
    case TFunc::Class: return std::make_unique<TClassIsOperator>();
    case TFunc::Ancestor: return std::make_unique<TIsAncestorOperator>();
    case TFunc::ExistsProp: return std::make_unique<TPropExistsOperator>();
    default: return nullptr;
  }
}

// Parse cuts a range at its weakest operator and calls itself on both sides; a range without one
// goes to ParseOperand, which calls back into Parse for nested parts. T does not change after
// construction, so an index means the same character at every level of the recursion.
class TParser {
 public:
  TParser(std::u32string text, TEntity* vars, TEntity* localVars)
      : T(std::move(text)), FVars(vars), FLocalVars(localVars) {}

  std::unique_ptr<TOperator> ParseAll() { return Parse(0, T.size()); }

 private:
  // Takes a 0-based index. Callers pass e when something is missing at the end of a range, which
  // reports the position just behind it.
  [[noreturn]] static void Fail(const char* message, std::size_t index) {
    throw SyntaxExcept(message, static_cast<int>(index + 1));
  }

  std::size_t SkipBlanks(std::size_t i, std::size_t e) const {
    while (i < e && IsBlank(T[i])) ++i;
    return i;
  }

  // Position of the ")" matching the "(" at i, within [i, e); quoted text is skipped. npos when none.
  std::size_t MatchParen(std::size_t i, std::size_t e) const {
    int depth = 0;
    for (std::size_t k = i; k < e; ++k) {
      const char32_t c = T[k];
      if (c == U'\'') {
        const std::size_t q = T.find(U'\'', k + 1);
        // The search runs over the whole text, so a quote found at or beyond e lies outside this
        // range and counts as missing.
        if (q == npos || q >= e) return npos;
        k = q;
      } else if (c == U'(') {
        ++depth;
      } else if (c == U')') {
        if (--depth == 0) return k;
      }
    }
    return npos;
  }

  // Expects word in upper case and tests no word boundary; FindOperator does that around the call.
  bool WordAt(std::size_t i, std::size_t e, std::u32string_view word) const {
    if (i + word.size() > e) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (UpperAsciiChar(T[i + k]) != word[k]) return false;
    }
    return true;
  }

  // The binary operator that splits [b, e): the rightmost of the weakest level present.
  std::optional<TFound> FindOperator(std::size_t b, std::size_t e) const {
    // Indexed by level, 1 to 5; slot 0 stays empty. A later find overwrites an earlier one, which
    // leaves the rightmost: "10-4-3" is cut at the second minus and means (10-4)-3 = 3, not
    // 10-(4-3) = 9.
    std::optional<TFound> last[6];
    char32_t prevNonBlank = 0;   // 0: start of the text
    for (std::size_t i = b; i < e; ++i) {
      const char32_t c = T[i];
      if (IsBlank(c)) continue;
      if (c == U'\'') {
        const std::size_t q = T.find(U'\'', i + 1);
        // Without a closing quote the rest of the range counts as literal text, and i = e ends the
        // loop.
        i = (q == npos || q >= e) ? e : q;
        prevNonBlank = U'\'';
        continue;
      }
      if (c == U'(') {
        const std::size_t m = MatchParen(i, e);
        if (m == npos) Fail(kErrExpectClose, e);
        // Operators inside the parentheses are passed over here; they are found when Parse is
        // called on the inner range.
        i = m;
        prevNonBlank = U')';
        continue;
      }
      if (c == U'=' || c == U'<' || c == U'>') {
        TOp op = TOp::Equal;
        std::size_t len = 1;
        const char32_t next = i + 1 < e ? T[i + 1] : 0;
        if (c == U'<' && next == U'=') op = TOp::LessEqual, len = 2;
        else if (c == U'<' && next == U'>') op = TOp::NotEqual, len = 2;
        else if (c == U'<') op = TOp::Less;
        else if (c == U'>' && next == U'=') op = TOp::GreaterEqual, len = 2;
        else if (c == U'>') op = TOp::Greater;
        last[2] = TFound{op, i, i + len};
        // Steps over the second character, so the "=" of "<=" is not recorded again as an operator
        // of its own.
        i += len - 1;
        prevNonBlank = T[i];
        continue;
      }
      if (c == U'+' || c == U'-') {
        // At the start of a range or after + - * / the character is a sign. "2*-3" is thus cut at
        // "*", and "A - -B" at its first minus. After a comparison the sign is recorded as binary,
        // but does no harm: in "A = -3" level 2 is cut first, and the range "-3" then starts
        // afresh.
        const bool binary = prevNonBlank != 0 && prevNonBlank != U'+' && prevNonBlank != U'-' &&
                            prevNonBlank != U'*' && prevNonBlank != U'/';
        if (binary) last[4] = TFound{c == U'+' ? TOp::Plus : TOp::Minus, i, i + 1};
        prevNonBlank = c;
        continue;
      }
      if (c == U'*' || c == U'/') {
        last[5] = TFound{c == U'*' ? TOp::Times : TOp::Divide, i, i + 1};
        prevNonBlank = c;
        continue;
      }
      // A letter in front rules out an operator, else "LAND" would be cut at its AND. Digits are
      // not letters here, so "7MOD2" is cut into 7 and 2.
      if (IsLetter(c) && (i == b || !IsLetter(T[i - 1]))) {
        for (const TWordOp& w : kWordOps) {
          if (!WordAt(i, e, w.Word)) continue;
          const std::size_t after = i + w.Word.size();
          const char32_t next = after < e ? T[after] : 0;
          if (IsLetter(next)) continue;
          // Keeps names such as "IS_OPEN" and "IS2" in one piece.
          if (w.Op == TOp::Is && (IsDigit(next) || next == U'_')) continue;
          last[w.Level] = TFound{w.Op, i, after};
          // Stops on the last letter of the word; the loop's ++i then goes on right behind it.
          i = after - 1;
          break;
        }
        prevNonBlank = T[i];
        continue;
      }
      prevNonBlank = c;
    }
    // The weakest level present wins. "A=1 AND B>2+3" fills levels 1, 2 and 4 and is cut at AND;
    // its right side is then cut at ">", and "2+3" last.
    for (int level = 1; level <= 5; ++level) {
      if (last[level]) return last[level];
    }
    return std::nullopt;
  }

  std::unique_ptr<TOperator> Parse(std::size_t b, std::size_t e) const {
    // Every level of parentheses, signs, NOTs, function arguments and every operator of one chain is
    // one level here, in the tree and in its evaluation: deeper texts are refused before they could
    // exhaust the stack.
    struct TLevel {
      explicit TLevel(int& depth) : Depth(++depth) {}
      // Runs on a throw too, so FDepth is restored whichever way Parse is left.
      ~TLevel() { --Depth; }
      int& Depth;
    } level(FDepth);
    // A chain nests to the left, one level per operator plus one for the last operand: 999 pluses
    // between plain numbers reach level 1000 and pass, 1000 pluses reach 1001 and fail.
    if (FDepth > kMaxExpressionDepth) Fail(kErrTooDeep, b);
    const std::size_t first = SkipBlanks(b, e);
    if (first >= e) Fail(kErrExpectExpression, b);
    if (const auto found = FindOperator(b, e)) {
      // Both sides are checked before a node is built, the right one first. "A *" fails at
      // position 4, "* A" at position 1, and "*" alone at position 2.
      if (SkipBlanks(found->End, e) >= e) Fail(kErrExpectExpression, e);
      if (first >= found->Start) Fail(kErrExpectExpression, b);
      std::unique_ptr<TOperator> node = MakeBinary(found->Op);
      node->SetFirstOperator(Parse(b, found->Start));
      node->SetSecondOperator(Parse(found->End, e));
      return node;
    }
    return ParseOperand(first, e);
  }

  // Anything but blanks in [i, e) is an error of that text at its first character.
  void ExpectEnd(std::size_t i, std::size_t e, const char* message) const {
    const std::size_t k = SkipBlanks(i, e);
    if (k < e) Fail(message, k);
  }

  // T[i] must be a digit, which makes sure digits is not empty below. A minus sign has been passed
  // by the caller and arrives as the flag.
  std::unique_ptr<TOperator> ParseNumber(std::size_t i, std::size_t e, bool negative) const {
    std::size_t j = i;
    int points = 0;
    while (j < e && (IsDigit(T[j]) || T[j] == U'.')) {
      if (T[j] == U'.') ++points;
      ++j;
    }
    if (points > 1) Fail(kErrBadValue, i);
    std::string digits;
    for (std::size_t k = i; k < j; ++k) digits += static_cast<char>(T[k]);
    if (digits.back() == '.') digits.pop_back();   // "5." reads as 5
    double value = 0;
    // from_chars ignores the locale, so the point is the decimal separator on each system. A
    // number too large for a double ends in kErrBadValue.
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) Fail(kErrBadValue, i);
    // Exponents are not read: "1E5" stops at the E and fails at position 2.
    ExpectEnd(j, e, kErrAfterNumber);
    // Negating before the range test keeps -2147483648 an integer, while 2147483648 becomes a
    // float. The test must also precede the cast, which is undefined for a value that does not
    // fit. "2.0" is whole and gives the integer 2.
    if (negative) value = -value;
    // A whole value within 32 bits is an integer constant; a larger one stays a float.
    if (value == std::trunc(value) && value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
      return std::make_unique<TConstOperator>(TExprValue::Int(static_cast<std::int32_t>(value)));
    }
    return std::make_unique<TConstOperator>(TExprValue::Float(value));
  }

  // T[i] must be a non-blank character within the range, and the range must hold no operator that
  // FindOperator would cut at. Parse sees to both.
  std::unique_ptr<TOperator> ParseOperand(std::size_t i, std::size_t e) const {
    const char32_t c = T[i];
    if (c == U'\'') {
      // The next quote closes the literal, as there is no escape for one: "'a''b'" fails at
      // position 4.
      const std::size_t q = T.find(U'\'', i + 1);
      const std::size_t end = (q == npos || q >= e) ? e : q;
      std::string literal = sys::Utf8Encode(std::u32string_view(T).substr(i + 1, end - i - 1));
      if (end < e) ExpectEnd(end + 1, e, kErrSyntax);
      return std::make_unique<TConstOperator>(TExprValue::Str(std::move(literal)));
    }
    if (c == U'(') {
      const std::size_t m = MatchParen(i, e);
      if (m == npos) Fail(kErrExpectClose, e);
      return Parse(i + 1, m);   // text after the ")" is not looked at
    }
    if (c == U'+' || c == U'-') {
      const std::size_t k = SkipBlanks(i + 1, e);
      if (k >= e) Fail(kErrExpectExpression, e);
      if (T[k] == U'\'') Fail(kErrMeaningless, k);
      if (c == U'+') return Parse(i + 1, e);
      // A negative number becomes a constant directly, with no TUnMinusOperator and no further
      // level; "- 5" works the same, since k is past the blanks. A plus sign leaves no node at
      // all.
      if (IsDigit(T[k])) return ParseNumber(k, e, true);
      auto node = std::make_unique<TUnMinusOperator>();
      node->SetFirstOperator(Parse(i + 1, e));
      return node;
    }
    if (IsDigit(c)) return ParseNumber(i, e, false);
    if (IsIdentStart(c)) return ParseIdentifier(i, e);
    Fail(kErrBadChar, i);
  }

  std::unique_ptr<TOperator> ParseIdentifier(std::size_t i, std::size_t e) const {
    std::size_t j = i;
    while (j < e && IsIdentChar(T[j])) ++j;
    std::u32string word;
    // Names reach the keyword table and the lookups in upper case: "Name" is searched for as
    // "NAME".
    for (std::size_t k = i; k < j; ++k) word += UpperAsciiChar(T[k]);
    TFunc func = TFunc::None;
    for (const TKeyword& k : kKeywords) {
      if (k.Word == word) {
        func = k.Func;
        break;
      }
    }
    switch (func) {
      case TFunc::Nil: return std::make_unique<TConstOperator>(TExprValue::Pointer(nullptr));
      case TFunc::Not: {
        if (SkipBlanks(j, e) >= e) Fail(kErrExpectExpression, e);
        auto node = std::make_unique<TNotOperator>();
        // NOT takes the rest of its range, but binary operators have been cut before: "NOT A = B"
        // means (NOT A) = B, and negating the comparison takes parentheses, "NOT (A = B)".
        node->SetFirstOperator(Parse(j, e));
        return node;
      }
      case TFunc::None: {
        ExpectEnd(j, e, kErrSyntax);
        std::string name = sys::Utf8Encode(word);
        // "X.Y" is never a variable: it is a path whose first step may be one.
        TElement* variable = name.find('.') == std::string::npos ? FindVariable(name) : nullptr;
        // The choice between variable and property path is made once, at parsing, not at each
        // evaluation.
        if (variable) return std::make_unique<TVariableOperator>(variable);
        auto node = std::make_unique<TReadPropOperator>(std::move(name));
        node->SetVars(FVars);
        node->SetLocalVars(FLocalVars);
        return node;
      }
      default: break;
    }
    // Function forms: "(" at once, the argument, ")", then nothing.
    if (j >= e || T[j] != U'(') Fail(kErrExpectOpen, j);
    const std::size_t m = MatchParen(j, e);
    if (m == npos) Fail(kErrExpectClose, e);
    std::unique_ptr<TOperator> node = MakeFunction(func);
    // Blanks and letter case of the name are kept: "CLASS( TTool)" passes " TTool" with its
    // leading blank. An empty name raises no error here, whereas "ODD()" fails in Parse.
    if (func == TFunc::Class || func == TFunc::Ancestor || func == TFunc::ExistsProp) {
      // The argument is a name taken literally, not an expression.
      std::string name = sys::Utf8Encode(std::u32string_view(T).substr(j + 1, m - j - 1));
      node->SetFirstOperator(std::make_unique<TConstOperator>(TExprValue::Str(std::move(name))));
    } else {
      node->SetFirstOperator(Parse(j + 1, m));
    }
    ExpectEnd(m + 1, e, kErrSyntax);
    return node;
  }

  TElement* FindVariable(const std::string& name) const { return FindScriptVariable(FLocalVars, FVars, name); }

  std::u32string T;
  TEntity* FVars;
  TEntity* FLocalVars;
  // The current recursion depth, changed through TLevel alone; mutable because Parse is const.
  mutable int FDepth = 0;
};

}  // namespace

TExpressionCreator::~TExpressionCreator() = default;

std::unique_ptr<TOperator> TExpressionCreator::ParseExpression(std::string_view text) const {
  // Each call gets a parser of its own, so the depth starts at 0 and nothing is carried over from
  // an earlier text.
  TParser parser(sys::Utf8Decode(text), FVars, FLocalVars);
  return parser.ParseAll();
}

void TExpressionCreator::DoIt() {
  // Cleared first, so that neither an empty Command nor a throw leaves the previous tree in
  // Output.
  FOutput.reset();
  if (FCommand.empty()) return;
  FOutput = ParseExpression(FCommand);
}

void TCondCreator::DoIt() {
  auto condition = std::make_unique<TCondition>();
  TCondition* raw = condition.get();
  // Stored before parsing, so the condition is in place even if ParseExpression throws; raw stays
  // valid because FOutput owns the same object. The static_casts in Output and TakeOutput rely on
  // FOutput holding a TCondition.
  FOutput = std::move(condition);
  if (FCommand.empty()) return;
  raw->SetFirstOperator(ParseExpression(FCommand));
}

}  // namespace dozizi::framework
