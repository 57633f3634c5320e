// expressioncreator.h — the parser of the expression language and the two creators.
//
// A text such as "(Name='LHC.DB') or (Name='PP.FST')" or "ODD(N) AND (A > 2.5)" is parsed once into a
// tree of operator nodes (operator.h, propoperator.h) and then evaluated as often as needed:
//
//   TCondCreator creator;
//   creator.SetCommand("(Name='LHC.DB') or (Name='PP.FST')");
//   creator.DoIt();                                  // SyntaxExcept on a bad text
//   std::unique_ptr<TCondition> cond = creator.TakeOutput();
//   cond->SetParamItem(0, element);
//   if (cond->IsTrue()) ...
//
// Grammar in short. Binary operators are found at the top level of a text (outside quotes and
// parentheses), weakest level first, rightmost occurrence first, so one level associates to the left:
// level 1 AND OR; level 2 = <> < > <= >=; level 3 CONTAINSTEXT STARTSTEXT ENDSTEXT MOD DIV IS; level 4
// binary + -; level 5 * /. What is left is an operand: a 'string', a number (digits with at most one
// point, no sign, no exponent; whole values within 32 bits are integers, larger ones floats), a
// parenthesised expression, a sign, NOT, NIL, a function word with its argument in parentheses, or an
// identifier (a property path, or a script variable). Only the space is a blank.
//
// Positions of syntax errors are 1-based character positions (not bytes) in the whole text.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/operator.h"

namespace dozizi::framework {

class TEntity;

// A syntax error of an expression text: the message and the 1-based character position in the whole
// text at which parsing failed (a part missing at the end: the text's length plus one).
class SyntaxExcept : public std::runtime_error {
 public:
  SyntaxExcept(const std::string& message, int position) : std::runtime_error(message), TPosition(position) {}
  static SyntaxExcept CreatePos(const std::string& message, int position) { return {message, position}; }
  int Pos() const { return TPosition; }

  int TPosition;
};

// Parses expression texts into operator trees.
class TExpressionCreator {
 public:
  TExpressionCreator() = default;
  TExpressionCreator(const TExpressionCreator&) = delete;
  TExpressionCreator& operator=(const TExpressionCreator&) = delete;
  virtual ~TExpressionCreator();

  const std::string& Command() const { return FCommand; }
  void SetCommand(std::string command) { FCommand = std::move(command); }
  // Script variables (not owned; either may be nil). An identifier naming a variable of LocalVars,
  // else of Vars, reads that variable's current value each time the tree is evaluated.
  TEntity* Vars() const { return FVars; }
  void SetVars(TEntity* vars) { FVars = vars; }
  TEntity* LocalVars() const { return FLocalVars; }
  void SetLocalVars(TEntity* vars) { FLocalVars = vars; }

  // Parses Command into a new tree, kept in Output until taken. An empty Command gives no tree.
  // Raises SyntaxExcept; Output is then empty.
  virtual void DoIt();
  TOperator* Output() const { return FOutput.get(); }
  std::unique_ptr<TOperator> TakeOutput() { return std::move(FOutput); }

  // Parses text into a new tree owned by the caller (never nil when it returns). Raises SyntaxExcept.
  virtual std::unique_ptr<TOperator> ParseExpression(std::string_view text) const;

 protected:
  std::string FCommand;
  TEntity* FVars = nullptr;
  TEntity* FLocalVars = nullptr;
  std::unique_ptr<TOperator> FOutput;
};

// Parses a condition: Output is a TCondition named "Condition" whose operand is the parsed tree.
class TCondCreator : public TExpressionCreator {
 public:
  // Output := a new TCondition; an empty Command leaves it without operand (never true). When the
  // text is wrong the SyntaxExcept leaves DoIt and Output holds the condition without operand.
  void DoIt() override;
  TCondition* Output() const { return static_cast<TCondition*>(FOutput.get()); }
  std::unique_ptr<TCondition> TakeOutput() {
    return std::unique_ptr<TCondition>(static_cast<TCondition*>(FOutput.release()));
  }
};

// Syntax error texts.
inline constexpr const char* kErrExpectExpression = "Ocekavam vyraz";
inline constexpr const char* kErrMeaningless = "Vyraz nema smysl";
inline constexpr const char* kErrAfterNumber = "Chyba v sytaxi";
inline constexpr const char* kErrBadValue = "Chybna hodnota";
inline constexpr const char* kErrSyntax = "Chyba v syntaxi";
inline constexpr const char* kErrExpectOpen = "Ocekavam: (";
inline constexpr const char* kErrExpectClose = "Ocekavam: )";
inline constexpr const char* kErrBadChar = "Nesmyslny znak";
inline constexpr const char* kErrExpectIdentifier = "Ocekavam indentifikator";
inline constexpr const char* kErrTooDeep = "Vyraz je prilis hluboko vnoreny";

// The deepest nesting a text may have: levels of parentheses, signs, NOTs and function arguments, and
// binary operators of one chain, counted together.
inline constexpr int kMaxExpressionDepth = 1000;

}  // namespace dozizi::framework
