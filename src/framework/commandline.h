// commandline.h — the script interpreter: lines of a small statement language over the element graph.
//
// TCommandLine is a tool. One line shows a value («WORLD.ObjectModel.Count»), assigns a property or a
// variable («X = '5'», «E.Name = {1 + 2}»), sets the active element («ACTIVEELEMENT = WORLD.ObjectModel»),
// declares a variable («X:INTEGER», «E:TElement») or calls a built-in command, a tool class or a script
// function («FINDELEMENTBYNAME(x)», «R = F('3')»). Scripts of many lines (Lines, or a file) add the block
// words FUNCTION, IF/ELSE, FOR … IN/OUT, WHILE, REPEAT/UNTIL, END, EXIT, BREAK and CONTINUE.
//
// Paths start at the active element, which is held by its handle (propaccess.h): once that element is
// freed the interpreter reads it as nil, never as a dangling reference. Variables are typed value
// elements (typeelement.h) named with the upper-cased variable name, kept in "VAR:" (or "LOCVAR:" for
// script functions). Variables, functions and the active element persist between runs of one
// interpreter (the watch window relies on it).
//
// Errors. A statement error (codes 3–9) is reported and abandons its line; a stop of a block word
// (code 0) ends the run after its line; an exception ends the run and is reported by DoIt with the file
// and line (code 2). Reports go to the user's message box, or with ByDDE into the result lines as
// "ERROR <code>: <text>".
//
// Ownership: "VAR:", "LOCVAR:", "FUNC:", "Flow_Infos" and "ICopies" are elements of the interpreter
// that created them. Entities shared with another interpreter (SetVars, SetFunctions: a script
// function, an INCLUDE) are references only, never owned by the borrower, so the owner graph stays
// free of cycles and each entity is freed by its creator.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/tool.h"
#include "framework/typeelement.h"

namespace dozizi::framework {

class TCommandLine;
class TRovezClasses;

// A script error that ends the run; what() is the Czech message for the user.
class EScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A variable declared with an element class («E:TEtaz»); the class is recorded, not enforced.
class TElementVar : public TPointerElement {
  DOZIZI_CLASS(TElementVar, TPointerElement)

 public:
  const TMetaClass* GetElementClass() const { return FElementClass; }
  void SetElementClass(const TMetaClass* cls) { FElementClass = cls; }
  TTypeElement* SelfCopy() const override;

 private:
  const TMetaClass* FElementClass = nullptr;
};

// The compiled meaning of one side of a line.
struct TPropertyInfo {
  TElement* Element = nullptr;     // the element the path reached (not owned)
  bool List = false;               // the path passed the word ELEMENT
  bool IsConstant = false;         // PropertyName holds a literal value
  bool IsVariable = false;
  TTypeElement* Variable = nullptr;
  std::string PropertyName;
};

// Published enumerations carry a signed underlying type: a word that names none of them sets −1.
enum TFlowInfoType : int { fi_NULL, fi_IF, fi_FOR, fi_While, fi_Repeat, fi_Function };
enum TFlowInfoStatus : int {
  fi_IF_RUN, fi_IF_SKIP, fi_ELSE_RUN, fi_ELSE_SKIP, fi_FOR_Break, fi_FOR_Continue, fi_FOR_RUN, fi_Shadow
};

// One open block of a running script. Entity, element and variable are held by handle, so a body that
// frees them ends the loop instead of reaching freed memory.
class TFlowInfo : public TOwnerElement {
  DOZIZI_CLASS(TFlowInfo, TOwnerElement)

 public:
  TFlowInfoStatus GetStatus() const { return FStatus; }
  void SetStatus(TFlowInfoStatus s) { FStatus = s; }
  TFlowInfoType GetFlowType() const { return FFlowType; }
  void SetFlowType(TFlowInfoType t) { FFlowType = t; }
  int GetActualIndex() const { return FActualIndex; }
  void SetActualIndex(int i) { FActualIndex = i; }
  int GetFirstLine() const { return FFirstLine; }
  void SetFirstLine(int i) { FFirstLine = i; }
  TEntity* GetEntity() const;
  void SetEntity(TEntity* e);
  TTypeElement* GetVariable() const;
  void SetVariable(TTypeElement* v);
  const std::string& GetCondition() const { return FCondition; }
  void SetCondition(const std::string& c) { FCondition = c; }
  TElement* Get_Element() const;
  void Set_Element(TElement* e);
  bool Get_In() const { return F_In; }
  void Set_In(bool b) { F_In = b; }
  TCommandLine* GetaFunction() const { return FaFunction; }
  void SetaFunction(TCommandLine* f) { FaFunction = f; }

  // Whether the lines inside the block are skipped.
  bool NewFlowIsShadow() const;

 private:
  TFlowInfoStatus FStatus = fi_IF_RUN;
  TFlowInfoType FFlowType = fi_NULL;
  int FActualIndex = 0;
  int FFirstLine = 0;
  std::int64_t FEntity = 0;     // handles (propaccess.h)
  std::int64_t FVariable = 0;
  std::string FCondition;
  std::int64_t F_Element = 0;
  bool F_In = true;
  TCommandLine* FaFunction = nullptr;   // held in "FUNC:" of the defining interpreter
};

class TCommandLine : public TTool {
  DOZIZI_CLASS(TCommandLine, TTool)

 public:
  TCommandLine();
  ~TCommandLine() override;

  // --- the script
  const std::string& GetLine() const { return FLine; }
  void SetLine(const std::string& line) { FLine = line; }
  const std::vector<std::string>& GetLines() const { return FLines; }
  void SetLines(std::vector<std::string> lines);   // also clears Line
  void SetNextLine(const std::string& line) { FLines.push_back(line); }
  const std::string& GetActualDirectory() const { return FActualDirectory; }
  void SetActualDirectory(const std::string& dir);   // a trailing "\" is added
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& name);         // clears Line and Lines

  // --- results
  const std::vector<std::string>& GetResultLines() const { return FResult; }
  void SetResultLines(std::vector<std::string> lines) { FResult = std::move(lines); }
  std::string GetResultLine() const { return FResult.empty() ? std::string() : FResult.front(); }
  void SetResultLine(const std::string& line) { FResult.push_back(line); }
  bool GetDeleteResult() const { return FDeleteResult; }
  void SetDeleteResult(bool b) { FDeleteResult = b; }

  // --- state
  // The element paths start from; nil once it has been freed.
  TElement* GetActiveElement() const;
  void SetActiveElement(TElement* e);
  int GetLineNumber() const { return FLineNumber; }
  void SetLineNumber(int n) { FLineNumber = n; }
  TOwnerEntity* GetVars();
  // Borrows vars (not owned; it must outlive its use here). An own "VAR:" is freed first.
  void SetVars(TOwnerEntity* vars);
  TOwnerEntity* GetLocalVars();
  TOwnerEntity* GetFunctions();
  void SetFunctions(TOwnerEntity* functions);   // borrowed, as SetVars
  TOwnerEntity* GetFlowInfos();
  TFlowInfo* GetLastFlowInfo();
  TTypeElement* GetActualVar() const;
  void SetActualVar(TTypeElement* v);
  bool GetByDDE() const { return FByDDE; }
  void SetByDDE(bool b) { FByDDE = b; }
  bool GetComment() const { return FComment; }
  void SetComment(bool b) { FComment = b; }
  bool GetSmartMode() const { return FSmartMode; }
  void SetSmartMode(bool b) { FSmartMode = b; }
  TCommandLine* GetActualFunction() const { return FActualFunction; }
  void SetActualFunction(TCommandLine* f) { FActualFunction = f; }
  bool GetLocVar() const { return FLocVar; }
  void SetLocVar(bool b) { FLocVar = b; }
  int GetIteration() const { return FIteration; }
  void SetIteration(int i) { FIteration = i; }
  TOwnerEntity* GetIterationCopies();
  TCommandLine* LastIterationCopy();

  // --- the tool
  void SetInput(TElement* e) override;   // also the active element
  // Runs Line (one statement), else Lines, else the file ActualDirectory + FileName. Exceptions are
  // reported (code 2) and end the run; nothing leaves DoIt.
  void DoIt() override;
  void HandleMessage(TRovezMessage* message, bool& handled) override;
  std::string NumberToPropertyName(int n) override;   // 0 FileName, 1 ActualDirectory

  // --- one line
  // The variable of that name (upper-cased): "LOCVAR:" first when LocVar, then "VAR:"; nil when none.
  TTypeElement* IsVar(const std::string& name);
  // The declared type of a variable: BOOLEAN, CHAR, FLOAT, INTEGER, STRING (any case), or the name of a
  // registered class beginning with T (an element variable of that class). False for any other text.
  static bool GetVarType(const std::string& text, TType& type, const TMetaClass*& cls);
  // A new variable of the type; nil for a type that is not one (see GetVarType).
  TTypeElement* DeclareVariable(const std::string& name, TType type, const TMetaClass* cls);
  // Resolves a path text from the active element. Throws EScriptError, EPathError, EClassNotFound or
  // SyntaxExcept when the path leads nowhere.
  void CompileLine(const std::string& text, TPropertyInfo& info);
  std::string GetInfoValue(const TPropertyInfo& info);
  void PutInfoResult(const TPropertyInfo& info);
  // Executes Line as one statement; statement errors are reported, compile errors are thrown.
  void ExecuteLine();
  // Evaluates a condition on the active element; SyntaxExcept on a bad text.
  bool Process_IF(const std::string& text);
  // A new unowned element of the registered class; nil and a message box for an unknown class.
  TElement* OnlyCreateElement(const std::string& className, const std::string& name);
  std::string GetErrorPosition() const;
  void ReportError(const std::string& text, int code);

  // --- many lines
  // Handles the block words of Line; moves i to the next line to run; true when Line must be executed.
  bool CheckFlow(int& i);
  void RunLines();
  // One step of smart mode (one line executed as a statement); false once the run is over.
  bool on_tm_CMDLNextLine();
  TCommandLine* CreateFunction(const std::string& name);
  TCommandLine* IsFunction(const std::string& name);
  void IncIteration();
  void DecIteration();

 private:
  struct TCallArgs;
  void Reset();
  void CloseAllBlocks();
  TFlowInfo* OpenBlock(TFlowInfoType type);
  void CloseBlock(TFlowInfo* block);
  bool InSkippedBlock();
  void Record(TFlowInfo* block);
  bool Stop(const std::string& message);
  void OpenShadow(TFlowInfoType type);
  bool FlowFunction(const std::string& rest);
  bool FlowIf(const std::string& rest);
  bool FlowElse();
  bool FlowFor(const std::string& rest, int i);
  bool FlowEnd(int& i);
  bool FlowUntil(const std::string& rest, int& i);
  bool FlowBreak(bool isContinue);
  void PathStep(const std::string& token, bool first, TPropertyInfo& info);
  void LastToken(const std::string& token, bool first, TPropertyInfo& info);
  void Declaration(const std::string& name, const std::string& rest, TPropertyInfo& info);
  std::size_t Call(const std::string& text, const std::string& name, std::size_t pos, TPropertyInfo& info);
  void CallObject(TTool& called, TCommandLine* function, const std::vector<std::string>& args,
                  TElement* input);
  void RunFile(const std::string& file, bool share);
  void FreeElementSafely(TElement* e);
  std::string ArgumentText(const std::string& arg);
  void AssignTo(TElement* target, const std::string& property, TElement* ref, bool isRef,
                const std::vector<std::string>* list, const std::string& text);
  void RunSmart();

  std::string FLine;
  std::vector<std::string> FLines;
  std::string FActualDirectory;
  std::string FFileName;
  std::vector<std::string> FResult;
  bool FDeleteResult = true;
  std::int64_t FActiveElement = 0;   // handle
  int FLineNumber = 0;
  TOwnerEntity* FVars = nullptr;
  TOwnerEntity* FLocalVars = nullptr;
  TOwnerEntity* FFunctions = nullptr;
  TOwnerEntity* FFlowInfos = nullptr;
  TOwnerEntity* FIterationCopies = nullptr;
  std::int64_t FActualVar = 0;       // handle
  bool FByDDE = false;
  bool FComment = false;
  bool FSmartMode = false;
  TCommandLine* FActualFunction = nullptr;
  bool FLocVar = false;
  int FIteration = -1;
  bool ActiveElementSetting = false;
  TPropertyInfo LeftSide;
  TPropertyInfo RightSide;
};

// Registers TElementVar, TFlowInfo and TCommandLine.
void RegisterScriptClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
