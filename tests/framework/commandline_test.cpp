// commandline_test.cpp — the script interpreter: paths, declarations, assignments, calls, block words,
// script functions, error reports and smart mode.
#include "framework/commandline.h"

#include <gtest/gtest.h>

#include <fstream>

#include "classes_fixture.h"
#include "framework/entity.h"
#include "framework/expressioncreator.h"
#include "framework/propaccess.h"
#include "framework/world.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::framework {
namespace {

// The world's object model holds A, B and C (owner entities); C holds C1.
class Script : public test::TRegisteredClasses {
 protected:
  // The order matters: the base class registers the framework classes before the world is created,
  // and the interpreter comes last, when there is a model for its paths to walk.
  void SetUp() override {
    TRegisteredClasses::SetUp();
    world = &CreateWorld();
    for (const char* name : {"A", "B", "C"}) Model().AddElement(Named(name));
    static_cast<TEntity*>(Model().Get(2))->AddElement(Named("C1"));
    cmd = std::make_unique<TCommandLine>();
  }
  // Taken down in reverse: the interpreter goes before the world its variables and active element
  // may point into, and the world before the class registry.
  void TearDown() override {
    cmd.reset();
    FreeWorld();
    TRegisteredClasses::TearDown();
  }
  // The element is returned without a holder; the caller passes it to AddElement at once, and
  // nothing here deletes it.
  static TOwnerEntity* Named(const std::string& name) {
    auto* e = new TOwnerEntity();
    e->SetName(name);
    return e;
  }
  TEntity& Model() { return *world->GetObjectModel(); }

  // Runs one line; answers its result line.
  std::string Line(const std::string& line) {
    // Variables stay in the interpreter from one call to the next, so a test can declare X in one
    // line and assign it in another.
    cmd->SetLine(line);
    cmd->DoIt();
    return cmd->GetResultLine();
  }
  // Runs a script of many lines.
  void Run(std::vector<std::string> lines) {
    cmd->SetLines(std::move(lines));
    cmd->DoIt();
  }
  std::string Var(const std::string& name) {
    TTypeElement* v = cmd->IsVar(name);
    return v ? v->GetAsString() : "<none>";
  }

  dozizi::test::TScriptedUi ui;
  TWorld* world = nullptr;
  std::unique_ptr<TCommandLine> cmd;
};

// --- one line

TEST_F(Script, ShowsPropertiesAndElementHandlesAlongAPath) {
  EXPECT_EQ(Line("WORLD.ApplicDir"), world->GetApplicDir());
  EXPECT_EQ(Line("WORLD.ObjectModel.Name"), "Object model");
  EXPECT_EQ(Line("WORLD.ObjectModel.C.C1.Name"), "C1");
  // No published property X: the handle of the element of that name; "$" asks for the property only.
  EXPECT_EQ(Line("WORLD.ObjectModel.B"), std::to_string(ObjectHandle(Model().Get(1))));
  EXPECT_EQ(Line("WORLD.ObjectModel.$B"), "");
  // An unknown name at the end of a path gives "0", the handle of no element, and no error. In the
  // middle of a path it is an error, as the case UnknownElement shows.
  EXPECT_EQ(Line("WORLD.ObjectModel.Nothing"), "0");
  // The search by name ignores letter case: c finds C.
  EXPECT_EQ(Line("WORLD.ObjectModel.FINDELEMENTBYNAME(c).Name"), "C");
}

TEST_F(Script, ListsOnePropertyLinePerElementJoiningNamesWithABlank) {
  // ELEMENT stands for each element of the model in turn. C shows the count 1 because it holds C1.
  Line("WORLD.ObjectModel.ELEMENT.Name|Count");
  EXPECT_EQ(cmd->GetResultLines(), (std::vector<std::string>{"A 0", "B 0", "C 1"}));
}

TEST_F(Script, DeclaresAndAssignsTypedVariables) {
  Line("X:INTEGER");
  // Quotes make a constant and braces an expression that is worked out, so {1 + 2} stores 3.
  Line("X = '5'");
  EXPECT_EQ(Line("X"), "5");
  Line("X = {1 + 2}");
  EXPECT_EQ(Line("X"), "3");
  // A bare word on the right is a property of the active element: the world holds nothing named 5.
  Line("X = 5");
  EXPECT_EQ(Line("X"), "0");
  Line("S:STRING");
  // Double quotes work like single ones, and the blanks inside them are kept.
  Line("S = \" two words \"");
  EXPECT_EQ(Var("S"), " two words ");
}

TEST_F(Script, AnElementVariableHoldsTheElementOfAPath) {
  Line("E:TOwnerEntity");
  // The dot at the end asks for the element itself and not for a property of it. The variable is
  // then found as "e" too, so its name ignores letter case.
  Line("E = WORLD.ObjectModel.");
  EXPECT_EQ(Line("E.Name"), "Object model");
  EXPECT_EQ(cmd->IsVar("e")->GetAsPointer(), &Model());
}

TEST_F(Script, AssignsPropertiesOfOneElementOrOfEveryElementOfAList) {
  Line("WORLD.ObjectModel.A.Name = 'Renamed'");
  EXPECT_EQ(Model().Get(0)->GetName(), "Renamed");
  // With ELEMENT on the left the assignment is repeated for every element of the model.
  Line("WORLD.ObjectModel.ELEMENT.Name = 'same'");
  for (int i = 0; i < Model().GetCount(); ++i) EXPECT_EQ(Model().Get(i)->GetName(), "same");
}

TEST_F(Script, SetsTheActiveElementThatPathsStartFrom) {
  // From here on, paths that do not begin with WORLD start at the model, so a bare Name is the
  // model's name.
  Line("ACTIVEELEMENT = WORLD.ObjectModel");
  EXPECT_EQ(cmd->GetActiveElement(), &Model());
  EXPECT_EQ(Line("Name"), "Object model");
  EXPECT_EQ(Line("ACTIVEELEMENT.C.C1.Name"), "C1");
}

TEST_F(Script, CallsFindAndCreateCommands) {
  Line("ACTIVEELEMENT = WORLD.ObjectModel");
  // The new element goes to the end of the active element, here the model, which had three; hence
  // index 3.
  Line("CREATEELEMENT(TOwnerEntity, D)");
  ASSERT_EQ(Model().GetCount(), 4);
  EXPECT_EQ(Model().Get(3)->GetName(), "D");
  EXPECT_EQ(Line("FINDELEMENTBYCLASS(OwnerEntity).Name"), "A");   // the leading T may be left out
  EXPECT_EQ(Line("FINDELEMENTBYNAME(D).Name"), "D");
}

// The script FREE used to delete the element itself while the entities holding it kept their
// references. It now frees through the holders: nothing keeps a freed element.
TEST_F(Script, FreeTakesTheElementOutOfEveryEntityHoldingIt) {
  TElement* b = Model().Get(1);
  static_cast<TEntity*>(Model().Get(0))->AddElement(b);   // B held twice: by the model and by A
  Line("WORLD.ObjectModel.B.FREE()");
  // The model goes from three elements to two and A from one to none: a single FREE has to clear
  // both holders.
  EXPECT_EQ(Model().GetCount(), 2);
  EXPECT_EQ(Model().IndexOf(b), -1);
  EXPECT_EQ(static_cast<TEntity*>(Model().Get(0))->GetCount(), 0);
}

TEST_F(Script, FreeOfAnElementWithoutOwnerListLeavesItsHolderConsistent) {
  // Such an element cannot tell who holds it, so removing it from A must not depend on asking it.
  auto* plain = new TEntity();   // keeps no owner list
  static_cast<TEntity*>(Model().Get(0))->AddElement(plain);
  // The element has no name for a path to find, so it is made the active element directly.
  cmd->SetActiveElement(plain);
  Line("ACTIVEELEMENT.FREE()");
  EXPECT_EQ(static_cast<TEntity*>(Model().Get(0))->GetCount(), 0);
  EXPECT_EQ(cmd->GetActiveElement(), nullptr);   // the interpreter does not keep a dangling reference
}

TEST_F(Script, FreeRefusesTheWorldAndWhatHoldsTheInterpreter) {
  // With this set, errors are written to the result lines; without it they go to the user as
  // messages.
  cmd->SetByDDE(true);
  Line("WORLD.FREE()");
  ASSERT_EQ(cmd->GetResultLines().size(), 1u);
  EXPECT_NE(cmd->GetResultLine().find("Element"), std::string::npos);
  EXPECT_EQ(World(), world);
}

// ElementToFree set on an entity that does not hold the element: A.P stays alive and held by A.
TEST_F(Script, ElementToFreeThroughAnEntityThatDoesNotHoldItFreesNothing) {
  auto* a = static_cast<TEntity*>(Model().Get(0));
  TOwnerEntity* p = Named("P");
  a->AddElement(p);
  // The path on the right ends with a dot to hand over the element P itself. The model holds A but
  // not P, so the request must change neither of them, and P keeps its one owner.
  Line("WORLD.ObjectModel.ElementToFree = WORLD.ObjectModel.A.P.");
  ASSERT_EQ(a->GetCount(), 1);
  EXPECT_EQ(a->Get(0), p);
  EXPECT_EQ(p->GetName(), "P");
  EXPECT_EQ(p->GetOwnersCount(), 1);
  EXPECT_EQ(Model().GetCount(), 3);
}

// The world refers to its object model, class registry and system register for the whole run:
// freeing one through its holders (FREE) or through the world (ElementToFree) is refused, and the
// world still reaches the same live objects afterwards.
TEST_F(Script, TheWorldsOwnPartsCannotBeFreed) {
  cmd->SetByDDE(true);
  TObjectModel* model = world->GetObjectModel();
  TSystemRegister* reg = world->GetSystemRegister();
  TOwnerEntity* classes = world->GetObjectClasses();
  // Each part is tried both ways. The refusal text is checked for FREE; for ElementToFree the
  // proof is in the pointers compared after the loop.
  for (const char* part : {"ObjectModel", "ObjectClasses", "SystemRegister"}) {
    const std::string free = std::string("WORLD.") + part + ".FREE()";
    Line(free);
    EXPECT_NE(cmd->GetResultLine().find("nelze uvolnit"), std::string::npos) << free;
    Line(std::string("WORLD.ElementToFree = WORLD.") + part + ".");
  }
  EXPECT_EQ(world->GetObjectModel(), model);
  EXPECT_EQ(world->GetSystemRegister(), reg);
  EXPECT_EQ(world->GetObjectClasses(), classes);
  // The pointers alone could match a freed object, so the contents are read as well: three
  // elements, and A still reached by its path.
  EXPECT_EQ(model->GetCount(), 3);
  EXPECT_EQ(Line("WORLD.ObjectModel.A.Name"), "A");
  EXPECT_GE(world->IndexOf(model), 0);
  EXPECT_GE(world->IndexOf(reg), 0);
  EXPECT_GE(world->IndexOf(classes), 0);
  // A setter that replaces a part frees the old one as before.
  auto* other = new TObjectModel();
  // The old model is gone after this call, so the pointer model must not be used any more. The new
  // one is added at the end of the world's elements.
  world->SetObjectModel(other);
  EXPECT_EQ(world->GetObjectModel(), other);
  EXPECT_EQ(world->IndexOf(other), world->GetCount() - 1);
}

// One faulty line: the setup lines run first, then the line itself, and the report is compared
// with the last result line in full.
struct LineErrorCase {
  const char* name;
  std::vector<std::string> setup;
  const char* line;
  const char* report;
};

class ScriptLineError : public Script, public ::testing::WithParamInterface<LineErrorCase> {};

TEST_P(ScriptLineError, IsReportedIntoTheResultLines) {
  // Set before the setup lines, so that an error in one of them lands in the result lines too.
  cmd->SetByDDE(true);
  for (const auto& l : GetParam().setup) Line(l);
  Line(GetParam().line);
  ASSERT_FALSE(cmd->GetResultLines().empty());
  EXPECT_EQ(cmd->GetResultLines().back(), GetParam().report);
}

const LineErrorCase kLineErrors[] = {
    {"ActiveElementAlone", {}, "ACTIVEELEMENT", "ERROR 3: Chyba .. nastavení aktivního elementu: ACTIVEELEMENT"},
    {"ActiveElementList", {}, "ACTIVEELEMENT = WORLD.ELEMENT.Name",
     "ERROR 4: Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT nahraďte názvem property): "
     "ACTIVEELEMENT = WORLD.ELEMENT.Name"},
    {"ActiveElementMissing", {}, "ACTIVEELEMENT = WORLD.Nowhere", "ERROR 5: Chyba .. Nemohu nalézt objekt Nowhere"},
    {"ElementIntoValueVariable", {"X:INTEGER"}, "X = WORLD.ObjectModel.",
     "ERROR 8: Proměnná na levé straně není element: X = WORLD.ObjectModel."},
    {"NoPropertyOnTheLeft", {}, "WORLD.ObjectModel. = 'x'",
     "ERROR 9: Chyba .. Chybný objekt nebo properta na levé straně výrazu : WORLD.ObjectModel. = 'x'"},
    {"RedeclaredWithAnotherType", {"Y:INTEGER"}, "Y:STRING",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"Y:STRING\"\r\r\nChyba: Chybná definice proměnné redeklarace jiného typu: STRING"},
    {"UnknownType", {}, "Z:NUMBER",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"Z:NUMBER\"\r\r\nChyba: Chybná definice proměnné- Neznámý typ: NUMBER"},
    {"UnknownElement", {}, "WORLD.Nowhere.Name",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"WORLD.Nowhere.Name\"\r\r\nChyba: Nemohu nalézt element Nowhere"},
    {"UnknownFunction", {}, "NOSUCH(1)",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"NOSUCH(1)\"\r\r\nChyba: chybná funkce: NOSUCH"},
    {"FreeAllOnANonEntity", {"X:INTEGER"}, "X.FREEALL()",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"X.FREEALL()\"\r\r\nChyba: Objekt na pozici 10 není Entita"},
    {"BadExpression", {"X:INTEGER"}, "X = {1 +}",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"X = {1 +}\"\r\r\nChyba: Ocekavam vyraz"},
    {"JunkAfterCall", {}, "WORLD.ObjectModel.FINDELEMENTBYNAME(A)x",
     "ERROR 2: Soubor , řádek.č.1:\r\n\"WORLD.ObjectModel.FINDELEMENTBYNAME(A)x\"\r\r\nChyba: Syntaktická chyba - na pozici 39 "
     "očekávám \".\" nebo nic"},
};

// The names become parts of test names, where GoogleTest wants letters and digits and no two
// alike, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptLineError, ::testing::ValuesIn(kLineErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// --- many lines

TEST_F(Script, IfElseRunsOneBranch) {
  Run({"X:STRING", "A:STRING", "X = '1'", "IF X = '1' THEN", "A = 'yes'", "ELSE", "A = 'no'", "END"});
  EXPECT_EQ(Var("A"), "yes");
  // X and A are still declared from the first run; only the value of X changes, which sends the
  // run through the other branch.
  Run({"X = '2'", "IF X = '1' THEN", "A = 'yes'", "ELSE", "A = 'no'", "END"});
  EXPECT_EQ(Var("A"), "no");
}

TEST_F(Script, ForInWalksTheElementsOfAnEntityAndSkipsAnEmptyOne) {
  // The loop variable needs no declaration. S grows by one name per pass, in the order of the
  // model: A, AB, ABC.
  Run({"S:STRING", "S = ''", "FOR E IN WORLD.ObjectModel.", "S = {S + E.Name}", "END"});
  EXPECT_EQ(Var("S"), "ABC");
  // A holds nothing, so the body must not run even once and S keeps 'none'.
  Run({"S = 'none'", "FOR F IN WORLD.ObjectModel.A.", "S = 'ran'", "END"});
  EXPECT_EQ(Var("S"), "none");
}

TEST_F(Script, ForOutWalksTheOwnersOfTheActiveElement) {
  TElement* c1 = static_cast<TEntity*>(Model().Get(2))->Get(0);
  // The loop meets the owners in the order in which they took C1: first C in SetUp, then A here,
  // hence "CA".
  static_cast<TEntity*>(Model().Get(0))->AddElement(c1);   // C1 owned by C and by A
  cmd->SetActiveElement(c1);
  Run({"S:STRING", "S = ''", "FOR O OUT ACTIVEELEMENT.", "S = {S + O.Name}", "END"});
  EXPECT_EQ(Var("S"), "CA");
}

TEST_F(Script, BreakEndsTheLoopAndContinueGoesOnWithTheNextElement) {
  // BREAK stands inside an IF and still has to leave the FOR around it, not just the IF. It comes
  // before the line that adds the name, so B is not added; with CONTINUE below, B alone is left
  // out and C follows.
  Run({"S:STRING", "S = ''", "FOR E IN WORLD.ObjectModel.", "IF E.Name = 'B' THEN", "BREAK", "END",
       "S = {S + E.Name}", "END"});
  EXPECT_EQ(Var("S"), "A");
  Run({"S = ''", "FOR E IN WORLD.ObjectModel.", "IF E.Name = 'B' THEN", "CONTINUE", "END", "S = {S + E.Name}",
       "END"});
  EXPECT_EQ(Var("S"), "AC");
}

TEST_F(Script, WhileAndRepeatLoopOnTheirConditions) {
  // WHILE tests before the body: from 0 it counts to 4, and with N > 0 false at the start N stays
  // 0. REPEAT tests after the body, so it runs at least once.
  Run({"N:INTEGER", "N = '0'", "WHILE N < 4", "N = {N + 1}", "END"});
  EXPECT_EQ(Var("N"), "4");
  Run({"N = '0'", "WHILE N > 0", "N = '99'", "END"});
  EXPECT_EQ(Var("N"), "0");
  Run({"N = '10'", "REPEAT", "N = {N + 1}", "UNTIL N > 0"});   // true at once: the body runs once
  EXPECT_EQ(Var("N"), "11");
  Run({"N = '0'", "REPEAT", "N = {N + 1}", "UNTIL N = 3"});
  EXPECT_EQ(Var("N"), "3");
}

TEST_F(Script, CommentsAreSkipped) {
  // Four ways to comment are tried: a whole line after "//", the tail of a line, a line starting
  // with ";", and a block between two lines with "*". What is left adds 'a', 'c' and 'g'.
  Run({"S:STRING", "S = 'a'", "// S = 'b'", "S = {S + 'c'} // S = 'd'", "; S = 'e'", "*", "S = 'f'", "*",
       "S = {S + 'g'}"});
  EXPECT_EQ(Var("S"), "acg");
}

TEST_F(Script, ExitEndsTheRun) {
  Run({"S:STRING", "S = 'a'", "EXIT", "S = 'b'"});
  EXPECT_EQ(Var("S"), "a");
}

TEST_F(Script, AFunctionRunsItsBodyWithItsParametersAndGivesItsLastLine) {
  // The last line of the body, N alone, gives the function its value: the parameter 3 doubled is
  // 6.
  Run({"FUNCTION F(N:INTEGER)", "N = {N * 2}", "N", "END", "R:STRING", "R = F('3')"});
  EXPECT_EQ(Var("R"), "6");
  Line("R = F('5')");   // functions stay defined between runs
  EXPECT_EQ(Var("R"), "10");
}

TEST_F(Script, ARecursiveFunctionHasItsOwnLocalsOnEachLevel) {
  // Each level multiplies by its own N after the inner call returns: 1, 2, 6, 24, 120. With one N
  // shared by all levels it would be 1 by then, and the result would stay 1.
  Run({"FUNCTION FACT(N:INTEGER)", "R:INTEGER", "R = '1'", "IF N > 1 THEN", "R = FACT({N - 1})", "R = {R * N}",
       "END", "R", "END", "X:STRING", "X = FACT('5')"});
  EXPECT_EQ(Var("X"), "120");
  // After the outermost call returns no level is active, which the value -1 stands for.
  EXPECT_EQ(static_cast<TCommandLine*>(cmd->IsFunction("FACT"))->GetIteration(), -1);
}

TEST_F(Script, ARunawayRecursionEndsWithAnErrorInsteadOfACrash) {
  // The function calls itself without a condition, so a limit in the interpreter has to end it.
  // The level count must be back at -1 even after this error, and the message goes to the user
  // because ByDDE is not set.
  Run({"FUNCTION LOOP(N:INTEGER)", "N = LOOP(N)", "END", "X:STRING", "X = LOOP('1')"});
  EXPECT_EQ(cmd->IsFunction("LOOP")->GetIteration(), -1);
  EXPECT_FALSE(ui.Messages().empty());
}

// A script that breaks the block rules: line says which of its lines is at fault, and message is
// the text expected between the error number and the line number.
struct StopCase {
  const char* name;
  std::vector<std::string> lines;
  int line;   // counted from 1
  const char* message;
};

class ScriptStop : public Script, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ScriptStop, EndsTheRunWithTheFileAndLine) {
  cmd->SetByDDE(true);
  std::vector<std::string> lines = GetParam().lines;
  // This extra line is the probe: if the run went on past the fault, S would hold 'after'.
  lines.push_back("S = 'after'");
  // S is declared in a run of its own, so that the lines of the case are still numbered from 1.
  Run({"S:STRING"});
  Run(lines);
  // The case counts from 1 and the vector from 0, hence the minus one.
  const std::string badLine = GetParam().lines[static_cast<std::size_t>(GetParam().line - 1)];
  ASSERT_FALSE(cmd->GetResultLines().empty());
  EXPECT_EQ(cmd->GetResultLines().back(), std::string("ERROR 0: ") + GetParam().message + "\r\n ř.č." +
                                              std::to_string(GetParam().line) + "\r\n" + badLine);
  EXPECT_EQ(Var("S"), "");
}

const StopCase kStops[] = {
    {"EndWithoutBlock", {"END"}, 1, "Chyba Syntaxe, chybí [IF,FOR,WHILE,Function] "},
    {"IfWithoutThen", {"IF 1 = 1"}, 1, "Chyba Syntaxe, chybí THEN"},
    {"ElseWithoutIf", {"ELSE"}, 1, "Chyba Syntaxe, chybí IF"},
    {"UntilWithoutRepeat", {"UNTIL 1 = 1"}, 1, "Chyba Syntaxe, chybí REPEAT "},
    {"BreakOutsideLoop", {"IF 1 = 1 THEN", "BREAK"}, 2, "Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] "},
    {"ForWithoutVariable", {"FOR"}, 1, "Cyklus FOR, chybí proměnná"},
    {"ForWithoutDirection", {"FOR E ACROSS WORLD."}, 1, "Cyklus FOR, chybí IN|OUT"},
    {"FunctionTwice", {"FUNCTION F(N:INTEGER)", "END", "FUNCTION F(N:INTEGER)"}, 3, "Duplikované jméno funkce "},
    {"FunctionWithoutParentheses", {"FUNCTION G"}, 1, "Function Závorky - Chybí nebo špatné pořadí "},
    {"ParameterOfUnknownType", {"FUNCTION H(N:NUMBER)"}, 1, "Proměnná - neznámý typ: NUMBER "},
    {"ParameterRedeclared", {"FUNCTION K(N:INTEGER; N:STRING)"}, 1,
     "Proměnná - redeklarace jiného typu: N:INTEGER; N:STRING"},
};

INSTANTIATE_TEST_SUITE_P(Blocks, ScriptStop, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Script, AnExceptionEndsTheRunAndNamesTheLine) {
  cmd->SetByDDE(true);
  // A path that cannot be resolved ends the run too, but under ERROR 2 and not the ERROR 0 of the
  // block rules. The line before it has taken effect, the one after it has not.
  Run({"S:STRING", "S = 'a'", "WORLD.Nowhere.Name", "S = 'b'"});
  EXPECT_EQ(Var("S"), "a");
  EXPECT_EQ(cmd->GetResultLine(),
            "ERROR 2: Soubor , řádek.č.3:\r\n\"WORLD.Nowhere.Name\"\r\r\nChyba: Nemohu nalézt element Nowhere");
}

TEST_F(Script, ForInOverANonEntityIsReportedAndItsBodySkipped) {
  cmd->SetByDDE(true);
  // This error does not end the run: the body is passed over up to its END and the script goes on,
  // so S becomes 'a' and then 'ac'.
  Run({"S:STRING", "S = 'a'", "FOR E IN WORLD.ApplicHint", "S = 'b'", "END", "S = {S + 'c'}"});
  EXPECT_EQ(Var("S"), "ac");
}

TEST_F(Script, RunsAFileAndReportsAMissingOne) {
  dozizi::test::TTestFolder folder;
  {
    // The inner block closes the stream, so the whole text is on disk before the interpreter opens
    // the file.
    std::ofstream out(folder / "s.txt", std::ios::binary);
    out << "S:STRING\r\nS = 'from file'\r\n";
  }
  cmd->SetFileName((folder / "s.txt").string());
  cmd->DoIt();
  EXPECT_EQ(Var("S"), "from file");
  Line("S = 'changed'");
  // An empty line does not replace the loaded script. DoIt therefore runs the lines of the file
  // once more and S loses 'changed'.
  cmd->SetLine("");
  cmd->DoIt();   // the lines already loaded run again
  EXPECT_EQ(Var("S"), "from file");

  cmd->SetByDDE(true);
  const std::string missing = (folder / "none.txt").string();
  cmd->SetFileName(missing);
  cmd->DoIt();
  EXPECT_EQ(cmd->GetResultLines().back(), "ERROR 1: Skriptový soubor " + missing + " nenalezen !");
}

TEST_F(Script, CallRunsAFileOnItsOwnVariablesAndIncludeSharesThem) {
  dozizi::test::TTestFolder folder;   // the program's folder, where relative names are looked for
  {
    std::ofstream out(folder / "set.txt", std::ios::binary);
    out << "S:STRING\nS = 'set by file'\n";
  }
  // The file declares and sets an S of its own, and the caller's S keeps 'mine'. CALL takes the
  // file name without quotes here, INCLUDE below takes it in quotes.
  Run({"S:STRING", "S = 'mine'", "CALL(set.txt)"});
  EXPECT_EQ(Var("S"), "mine");
  // The file works on the caller's variables this time. S is already declared, which is accepted
  // since the type is the same; another type would be an error.
  Run({"INCLUDE('set.txt')"});
  EXPECT_EQ(Var("S"), "set by file");
}

TEST_F(Script, AScriptThatCallsItselfEndsWithAnErrorInsteadOfACrash) {
  dozizi::test::TTestFolder folder;
  {
    std::ofstream out(folder / "self.txt", std::ios::binary);
    out << "CALL(self.txt)\n";
  }
  // The nesting limit ends the chain of calls but not the outer script, which goes on to set S.
  // The user gets a single message, not one for each level.
  Run({"CALL(self.txt)", "S:STRING", "S = 'after'"});
  EXPECT_EQ(Var("S"), "after");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("Příliš mnoho vnořených skriptů"), std::string::npos);
}

// Smart mode used to run no line at all and leave Busy set; its lines now run, and Busy is clear
// afterwards.
TEST_F(Script, SmartModeRunsEveryLineAndClearsBusy) {
  cmd->SetSmartMode(true);
  // The blank line in the middle must not stop the run.
  Run({"S:STRING", "S = 'one'", "", "S = {S + ' two'}"});
  EXPECT_EQ(Var("S"), "one two");
  EXPECT_FALSE(cmd->HasFlag(st_BUSY));
  cmd->SetByDDE(true);
  // An error ends a run in smart mode as well, so S keeps its old value, and Busy has to be
  // cleared on that way out too.
  Run({"WORLD.Nowhere.Name", "S = 'not run'"});
  EXPECT_EQ(Var("S"), "one two");
  EXPECT_FALSE(cmd->HasFlag(st_BUSY));
}

// The same faulty line as in the case ActiveElementAlone, but without ByDDE: the text goes to the
// user and has no "ERROR 3: " in front.
TEST_F(Script, ErrorsWithoutByDDEGoToTheUser) {
  Line("ACTIVEELEMENT");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "Chyba .. nastavení aktivního elementu: ACTIVEELEMENT");
}

}  // namespace
}  // namespace dozizi::framework
