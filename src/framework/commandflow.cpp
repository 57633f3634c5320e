// commandflow.cpp — running scripts of many lines: DoIt, the line loop, block words, script functions
// and smart mode of the interpreter (commandline.h).
//
// Open blocks are the TFlowInfo elements of "Flow_Infos", innermost last. A block whose lines are
// skipped (NewFlowIsShadow) records its ordinary lines into the script function being defined, when
// there is one; so a FUNCTION … END definition is a skipped block that records its body.
#include "framework/commandline.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/textroutines.h"
#include "framework/world.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

// A word from pos (leading blanks, tabs and NULs skipped) up to a blank, tab, NUL or one of `ends`;
// pos moves past it.
std::string TakeWord(const std::string& line, std::size_t& pos, std::string_view ends) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos]) && ends.find(line[pos]) == std::string_view::npos) ++pos;
  return line.substr(start, pos - start);
}

// The script file's lines: UTF-8 (with or without a byte-order mark), else Windows-1250.
std::vector<std::string> ReadScriptFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    bytes.erase(0, 3);
  } else if (sys::Utf8Encode(sys::Utf8Decode(bytes)) != bytes) {
    bytes = sys::ToUtf8(bytes, sys::TCodePage::Cp1250);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Clears Busy however the smart run ends.
class TBusyScope {
 public:
  explicit TBusyScope(TTool& tool) : FTool(tool) { FTool.SetFlag(st_BUSY, true); }
  ~TBusyScope() { FTool.SetFlag(st_BUSY, false); }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  TTool& FTool;
};

}  // namespace

// --- DoIt and the line loop ------------------------------------------------------------------------

void TCommandLine::DoIt() {
  TTool::DoIt();
  FLineNumber = 0;
  try {
    if (!FLine.empty()) {
      ExecuteLine();
    } else if (FLines.empty() && !FFileName.empty()) {
      const std::string file = FActualDirectory + FFileName;
      const std::filesystem::path path = sys::FindNoCase(sys::NativePath(file));
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) {
        FLines = ReadScriptFile(path);
        RunLines();
      } else {
        ReportError("Skriptový soubor " + file + " nenalezen !", 1);
      }
    } else if (!FLines.empty()) {
      RunLines();
    }
  } catch (const std::exception& e) {
    ReportError("Soubor " + FFileName + ", řádek.č." + std::to_string(FLineNumber + 1) + ":\r\n\"" + FLine +
                    "\"\r\r\nChyba: " + e.what(),
                2);
  }
}

void TCommandLine::RunLines() {
  if (FSmartMode) {
    RunSmart();
    return;
  }
  CloseAllBlocks();
  int i = 0;
  while (i < static_cast<int>(FLines.size())) {
    FLineNumber = i;
    FLine = FLines[static_cast<std::size_t>(i)];
    if (FLine.empty()) {
      ++i;
      continue;
    }
    if (CheckFlow(i)) ExecuteLine();
    if (GetBreakWork()) {
      SetBreakWork(false);
      break;
    }
    ui::Ui().ProcessEvents();
  }
  FLineNumber = 0;
  FLine.clear();
}

// Smart mode runs one line per step, each as a plain statement (no block words). The steps were
// meant to be driven by framework messages, which nothing delivers; they run here one after another,
// and Busy is cleared when the run ends, whatever ends it.
void TCommandLine::RunSmart() {
  TBusyScope busy(*this);
  FLineNumber = 0;
  while (on_tm_CMDLNextLine()) {
  }
}

bool TCommandLine::on_tm_CMDLNextLine() {
  const int count = static_cast<int>(FLines.size());
  while (FLineNumber < count && FLines[static_cast<std::size_t>(FLineNumber)].empty()) ++FLineNumber;
  if (FLineNumber >= count) {
    FLineNumber = 0;
    FLine.clear();
    SetFlag(st_BUSY, false);
    if (TWorld* w = World()) {
      if (TTechnology* main = w->GetMainTool()) PostMsg(3, main, false, nullptr);
    }
    return false;
  }
  FLine = FLines[static_cast<std::size_t>(FLineNumber)];
  try {
    ExecuteLine();
  } catch (const std::exception& e) {
    ReportError("Soubor " + FFileName + ", řádek.č." + std::to_string(FLineNumber + 1) + ":\r\n\"" + FLine +
                    "\"\r\r\nChyba: " + e.what(),
                2);
    FLineNumber = count;
    return true;
  }
  ++FLineNumber;
  ui::Ui().ProcessEvents();
  return true;
}

// --- blocks ------------------------------------------------------------------------------------------

void TCommandLine::CloseAllBlocks() {
  if (FFlowInfos != nullptr) FFlowInfos->FreeAll();
}

TFlowInfo* TCommandLine::OpenBlock(TFlowInfoType type) {
  auto* block = new TFlowInfo();
  block->SetFlowType(type);
  GetFlowInfos()->AddElement(block);
  return block;
}

void TCommandLine::CloseBlock(TFlowInfo* block) { GetFlowInfos()->FreeElement(block); }

bool TCommandLine::InSkippedBlock() {
  TFlowInfo* last = GetLastFlowInfo();
  return last != nullptr && last->NewFlowIsShadow();
}

void TCommandLine::Record(TFlowInfo* block) {
  if (block != nullptr && block->GetaFunction() != nullptr) block->GetaFunction()->SetNextLine(FLine);
}

bool TCommandLine::Stop(const std::string& message) {
  ReportError(message + GetErrorPosition(), 0);
  SetBreakWork(true);
  return false;
}

// A block opened inside a skipped block: skipped too, recording into the same function.
void TCommandLine::OpenShadow(TFlowInfoType type) {
  TCommandLine* function = GetLastFlowInfo()->GetaFunction();
  TFlowInfo* block = OpenBlock(type);
  block->SetStatus(fi_Shadow);
  block->SetaFunction(function);
  Record(block);
}

bool TCommandLine::CheckFlow(int& i) {
  ++i;
  if (FLine.rfind("//", 0) == 0) return false;
  if (const std::size_t cut = FLine.find("//"); cut != std::string::npos) FLine.erase(cut);
  std::size_t pos = 0;
  const std::string word = TakeWord(FLine, pos, ".");
  if (word.empty() || word[0] == ';') return false;
  if (word[0] == '*') {
    FComment = !FComment;
    return false;
  }
  if (FComment) return false;
  const std::string upper = sys::UpperAscii(word);
  const std::string rest = FLine.substr(pos);
  if (upper == "FUNCTION") return FlowFunction(rest);
  if (upper == "IF") return FlowIf(rest);
  if (upper == "ELSE") return FlowElse();
  if (upper == "FOR") return FlowFor(rest, i);
  if (upper == "WHILE") {
    if (InSkippedBlock()) {
      OpenShadow(fi_While);
      return false;
    }
    TFlowInfo* block = OpenBlock(fi_While);
    block->SetCondition(Trim(rest));
    if (Process_IF(block->GetCondition())) {
      block->SetStatus(fi_FOR_RUN);
      block->SetFirstLine(i);
    } else {
      block->SetStatus(fi_Shadow);
    }
    return false;
  }
  if (upper == "REPEAT") {
    if (InSkippedBlock()) {
      OpenShadow(fi_Repeat);
      return false;
    }
    TFlowInfo* block = OpenBlock(fi_Repeat);
    block->SetStatus(fi_FOR_RUN);
    block->SetFirstLine(i);
    return false;
  }
  if (upper == "END") return FlowEnd(i);
  if (upper == "UNTIL") return FlowUntil(rest, i);
  if (upper == "EXIT") {
    if (InSkippedBlock()) {
      Record(GetLastFlowInfo());
    } else {
      SetBreakWork(true);
    }
    return false;
  }
  if (upper == "BREAK") return FlowBreak(false);
  if (upper == "CONTINUE") return FlowBreak(true);
  if (InSkippedBlock()) {
    Record(GetLastFlowInfo());
    return false;
  }
  return true;
}

bool TCommandLine::FlowFunction(const std::string& rest) {
  if (InSkippedBlock()) {
    // A definition inside a recorded body: recorded with its END, defined when the body runs.
    OpenShadow(fi_NULL);
    return false;
  }
  std::size_t pos = 0;
  const std::string name = TakeWord(rest, pos, "(.=");
  if (IsFunction(name) != nullptr) return Stop("Duplikované jméno funkce ");
  TCommandLine* function = CreateFunction(name);
  const std::size_t open = FLine.find('(');
  const std::size_t close = FLine.find(')');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    return Stop("Function Závorky - Chybí nebo špatné pořadí ");
  }
  const std::string params = FLine.substr(open + 1, close - open - 1);
  std::size_t start = 0;
  while (start <= params.size()) {
    std::size_t end = params.find_first_of(",;", start);
    if (end == std::string::npos) end = params.size();
    const std::string item = Trim(params.substr(start, end - start));
    start = end + 1;
    if (item.empty()) break;
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) continue;
    const std::string pname = Trim(item.substr(0, colon));
    const std::string ptype = Trim(item.substr(colon + 1));
    TType type = TType::_Other;
    const TMetaClass* cls = nullptr;
    if (!GetVarType(ptype, type, cls)) type = TType::_Other;
    if (type == TType::_Other) {
      ReportError("Proměnná - neznámý typ: " + ptype + " " + GetErrorPosition(), 0);
      SetBreakWork(true);
      return false;
    }
    TTypeElement* existing = function->IsVar(pname);
    if (existing != nullptr && existing->GetTyp() != type) return Stop("Proměnná - redeklarace jiného typu: " + params);
    if (existing == nullptr) function->DeclareVariable(pname, type, cls);
  }
  TFlowInfo* block = OpenBlock(fi_Function);
  block->SetaFunction(function);
  block->SetStatus(fi_Shadow);
  return false;
}

bool TCommandLine::FlowIf(const std::string& rest) {
  const std::string upper = sys::UpperAscii(rest);
  const std::size_t then = upper.find("THEN");
  if (then == std::string::npos) return Stop("Chyba Syntaxe, chybí THEN");
  if (InSkippedBlock()) {
    OpenShadow(fi_IF);
    return false;
  }
  TFlowInfo* block = OpenBlock(fi_IF);
  block->SetStatus(Process_IF(Trim(rest.substr(0, then))) ? fi_IF_RUN : fi_IF_SKIP);
  return false;
}

bool TCommandLine::FlowElse() {
  TFlowInfo* last = GetLastFlowInfo();
  if (last == nullptr || last->GetFlowType() != fi_IF) return Stop("Chyba Syntaxe, chybí IF");
  switch (last->GetStatus()) {
    case fi_IF_RUN: last->SetStatus(fi_ELSE_SKIP); break;
    case fi_IF_SKIP: last->SetStatus(fi_ELSE_RUN); break;
    default:
      last->SetStatus(fi_Shadow);
      Record(last);
      break;
  }
  return false;
}

bool TCommandLine::FlowFor(const std::string& rest, int i) {
  if (InSkippedBlock()) {
    OpenShadow(fi_FOR);
    return false;
  }
  TFlowInfo* block = OpenBlock(fi_FOR);
  std::size_t pos = 0;
  const std::string var = TakeWord(rest, pos, "(.=");
  if (var.empty()) return Stop("Cyklus FOR, chybí proměnná");
  const std::string direction = sys::UpperAscii(TakeWord(rest, pos, "(.="));
  if (direction != "IN" && direction != "OUT") return Stop("Cyklus FOR, chybí IN|OUT");
  const bool in = direction == "IN";
  block->Set_In(in);
  const std::string source = Trim(rest.substr(pos));
  TPropertyInfo info;
  CompileLine(source, info);
  TElement* element = info.Element;
  if (!info.PropertyName.empty()) {
    element = dynamic_cast<TElement*>(HandleObject(StrToIntVal(GetInfoValue(info))));
  }
  auto* entity = dynamic_cast<TEntity*>(element);
  if (in && entity == nullptr) {
    ReportError("Cyklus FOR,\"" + source + "\" není entita " + GetErrorPosition(), 0);
  } else if (!in && element == nullptr) {
    ReportError("Cyklus FOR,\"" + source + "\" not Assigned " + GetErrorPosition(), 0);
  }
  TTypeElement* v = IsVar(var);
  if (v != nullptr && v->GetTyp() != TType::_Pointer) {
    ReportError("Cyklus FOR, redeklarace proměnné \"" + var + "\" jiného typu [" + v->GetTypeAsString() + "] " +
                    GetErrorPosition(),
                0);
    block->SetStatus(fi_Shadow);
    return false;
  }
  if (v == nullptr) v = DeclareVariable(var, TType::_Pointer, &TElement::ClassInfo());
  block->SetVariable(v);
  block->SetActualIndex(0);
  if (in) {
    block->SetEntity(entity);
    if (entity == nullptr || entity->GetCount() == 0) {
      block->SetStatus(fi_Shadow);
      return false;
    }
    v->SetAsPointer(entity->Get(0));
  } else {
    block->Set_Element(element);
    if (element == nullptr || element->GetOwnersCount() == 0) {
      block->SetStatus(fi_Shadow);
      return false;
    }
    v->SetAsPointer(element->GetOwnerEntity(0));
  }
  block->SetStatus(fi_FOR_RUN);
  block->SetFirstLine(i);
  return false;
}

bool TCommandLine::FlowEnd(int& i) {
  TFlowInfo* last = GetLastFlowInfo();
  if (last == nullptr) return Stop("Chyba Syntaxe, chybí [IF,FOR,WHILE,Function] ");
  if (last->GetStatus() == fi_Shadow) {
    if (last->GetFlowType() != fi_Function) Record(last);
    CloseBlock(last);
    return false;
  }
  switch (last->GetFlowType()) {
    case fi_FOR: {
      last->SetStatus(fi_FOR_RUN);
      const int index = last->GetActualIndex() + 1;
      last->SetActualIndex(index);
      TTypeElement* v = last->GetVariable();
      if (last->Get_In()) {
        TEntity* entity = last->GetEntity();
        if (entity == nullptr || v == nullptr || index > entity->GetLastIndex()) {
          CloseBlock(last);
        } else {
          v->SetAsPointer(entity->Get(index));
          i = last->GetFirstLine();
        }
      } else {
        TElement* element = last->Get_Element();
        if (element != nullptr && v != nullptr && index < element->GetOwnersCount()) {
          v->SetAsPointer(element->GetOwnerEntity(index));
          i = last->GetFirstLine();
        } else {
          CloseBlock(last);
        }
      }
      break;
    }
    case fi_While:
      last->SetStatus(fi_FOR_RUN);
      if (Process_IF(last->GetCondition())) {
        i = last->GetFirstLine();
      } else {
        CloseBlock(last);
      }
      break;
    case fi_Repeat:
      break;   // only UNTIL ends it
    default:
      CloseBlock(last);
      break;
  }
  return false;
}

bool TCommandLine::FlowUntil(const std::string& rest, int& i) {
  TFlowInfo* last = GetLastFlowInfo();
  if (last == nullptr || last->GetFlowType() != fi_Repeat) return Stop("Chyba Syntaxe, chybí REPEAT ");
  if (last->GetStatus() == fi_Shadow) {
    Record(last);
    CloseBlock(last);
    return false;
  }
  last->SetStatus(fi_FOR_RUN);
  if (Process_IF(Trim(rest))) {
    CloseBlock(last);
  } else {
    i = last->GetFirstLine();
  }
  return false;
}

bool TCommandLine::FlowBreak(bool isContinue) {
  const char* missing = "Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] ";
  TFlowInfo* last = GetLastFlowInfo();
  if (last == nullptr) return Stop(missing);
  if (last->NewFlowIsShadow()) {
    Record(last);
    return false;
  }
  TOwnerEntity* blocks = GetFlowInfos();
  int loop = blocks->GetLastIndex();
  for (; loop >= 0; --loop) {
    const TFlowInfoType type = static_cast<TFlowInfo*>(blocks->Get(loop))->GetFlowType();
    if (type == fi_FOR || type == fi_While || type == fi_Repeat) break;
  }
  if (loop < 0) return Stop(missing);
  for (int b = blocks->GetLastIndex(); b > loop; --b) static_cast<TFlowInfo*>(blocks->Get(b))->SetStatus(fi_Shadow);
  static_cast<TFlowInfo*>(blocks->Get(loop))->SetStatus(isContinue ? fi_FOR_Continue : fi_Shadow);
  return false;
}

// --- script functions --------------------------------------------------------------------------------

TCommandLine* TCommandLine::CreateFunction(const std::string& name) {
  auto* function = new TCommandLine();
  function->SetName(name);
  function->SetLocVar(true);
  GetFunctions()->AddElement(function);
  FActualFunction = function;
  return function;
}

TCommandLine* TCommandLine::IsFunction(const std::string& name) {
  if (name.empty()) return nullptr;
  auto* function = dynamic_cast<TCommandLine*>(GetFunctions()->FindElementName(name));
  if (function != nullptr) FActualFunction = function;
  return function;
}

void TCommandLine::IncIteration() {
  ++FIteration;
  if (FIteration <= 0) return;
  auto* copy = new TCommandLine();
  copy->SetName(GetName());
  copy->SetLines(FLines);
  copy->SetLocVar(FLocVar);
  TOwnerEntity* locals = GetLocalVars();
  for (int i = 0; i < locals->GetCount(); ++i) {
    if (auto* v = dynamic_cast<TTypeElement*>(locals->Get(i))) {
      if (TTypeElement* c = v->SelfCopy()) copy->GetLocalVars()->AddElement(c);
    }
  }
  GetIterationCopies()->AddElement(copy);
}

void TCommandLine::DecIteration() {
  --FIteration;
  TOwnerEntity* copies = GetIterationCopies();
  if (copies->GetCount() > 0) copies->FreeElementIndex(copies->GetLastIndex());
}

void RegisterScriptClasses(TRovezClasses& reg) {
  reg.Add<TElementVar>();
  reg.Add<TFlowInfo>();
  reg.Add<TCommandLine>();
}

}  // namespace dozizi::framework
