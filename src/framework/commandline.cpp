// commandline.cpp — the script interpreter: compiling paths, executing lines, running scripts.
#include "framework/commandline.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_set>

#include "framework/elementpath.h"
#include "framework/entity.h"
#include "framework/expressioncreator.h"
#include "framework/pathroutines.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/specialentities.h"
#include "framework/stringlistelement.h"
#include "framework/textroutines.h"
#include "framework/world.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {
namespace {

// Deeper calls of one script function than this are refused (a runaway recursion would otherwise
// exhaust the stack).
constexpr int kMaxCallDepth = 200;
// Likewise for script files that CALL or INCLUDE one another.
constexpr int kMaxFileDepth = 50;
thread_local int tFileDepth = 0;

template <class T>
T* FromHandle(std::int64_t handle) {
  return handle == 0 ? nullptr : dynamic_cast<T*>(HandleObject(handle));
}

const TCharSet& LineSeparators() {
  static const TCharSet set = MakeCharSet("\"'(),.:");
  return set;
}

const TCharSet& Quotes() {
  static const TCharSet set = MakeCharSet("\"'");
  return set;
}

// Whether e is holder or lies below it.
bool Contains(TElement* holder, const TElement* e, std::unordered_set<const TElement*>& seen) {
  if (holder == e) return true;
  auto* entity = dynamic_cast<TEntity*>(holder);
  if (entity == nullptr || !seen.insert(holder).second || entity->Elements() == nullptr) return false;
  for (TElement* child : entity->Elements()->Items()) {
    if (child != nullptr && Contains(child, e, seen)) return true;
  }
  return false;
}

// The entities below root (root included) whose lists hold e.
void FindHolders(TElement* root, const TElement* e, std::unordered_set<const TElement*>& seen,
                 std::vector<TEntity*>& holders) {
  auto* entity = dynamic_cast<TEntity*>(root);
  if (entity == nullptr || root == e || !seen.insert(root).second || entity->Elements() == nullptr) return;
  bool holds = false;
  for (TElement* child : entity->Elements()->Items()) {
    if (child == e) holds = true;
    else if (child != nullptr) FindHolders(child, e, seen, holders);
  }
  if (holds) holders.push_back(entity);
}

TOwnerEntity* NewNamed(TOwnerEntity* entity, const std::string& name) {
  entity->SetName(name);
  return entity;
}

}  // namespace

// --- TElementVar, TFlowInfo ------------------------------------------------------------------------

const TMetaClass& TElementVar::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TElementVar>("TElementVar", "framework").Build();
  return meta;
}

TTypeElement* TElementVar::SelfCopy() const {
  auto* copy = new TElementVar();
  copy->SetName(GetName());
  copy->SetAsPointer(GetAsPointer());
  copy->FElementClass = FElementClass;
  return copy;
}

const TMetaClass& TFlowInfo::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TFlowInfo>("TFlowInfo", "framework")
          .Enum("Status", "TFlowInfoStatus",
                {"fi_IF_RUN", "fi_IF_SKIP", "fi_ELSE_RUN", "fi_ELSE_SKIP", "fi_FOR_Break", "fi_FOR_Continue",
                 "fi_FOR_RUN", "fi_Shadow"},
                &TFlowInfo::GetStatus, &TFlowInfo::SetStatus)
          .Enum("FlowType", "TFlowInfoType", {"fi_NULL", "fi_IF", "fi_FOR", "fi_While", "fi_Repeat", "fi_Function"},
                &TFlowInfo::GetFlowType, &TFlowInfo::SetFlowType)
          .Build();
  return meta;
}

TEntity* TFlowInfo::GetEntity() const { return FromHandle<TEntity>(FEntity); }
void TFlowInfo::SetEntity(TEntity* e) { FEntity = ObjectHandle(e); }
TTypeElement* TFlowInfo::GetVariable() const { return FromHandle<TTypeElement>(FVariable); }
void TFlowInfo::SetVariable(TTypeElement* v) { FVariable = ObjectHandle(v); }
TElement* TFlowInfo::Get_Element() const { return FromHandle<TElement>(F_Element); }
void TFlowInfo::Set_Element(TElement* e) { F_Element = ObjectHandle(e); }

bool TFlowInfo::NewFlowIsShadow() const {
  if (FStatus == fi_Shadow) return true;
  switch (FFlowType) {
    case fi_FOR:
    case fi_While:
    case fi_Repeat:
      return FStatus == fi_FOR_Continue;
    case fi_IF:
      return FStatus == fi_IF_SKIP || FStatus == fi_ELSE_SKIP;
    default:
      return false;
  }
}

// --- TCommandLine: properties and lifetime --------------------------------------------------------

const TMetaClass& TCommandLine::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TCommandLine>("TCommandLine", "framework")
          .String("Line", &TCommandLine::GetLine, &TCommandLine::SetLine)
          .String("NextLine", nullptr, &TCommandLine::SetNextLine).Stored(false)
          .String("ActualDirectory", &TCommandLine::GetActualDirectory, &TCommandLine::SetActualDirectory)
          .String("FileName", &TCommandLine::GetFileName, &TCommandLine::SetFileName)
          .Object<TOwnerEntity>("Vars", &TCommandLine::GetVars, &TCommandLine::SetVars).Stored(false)
          .Object<TOwnerEntity>("LocalVars", &TCommandLine::GetLocalVars, nullptr).Stored(false)
          .Object<TOwnerEntity>("Functions", &TCommandLine::GetFunctions, &TCommandLine::SetFunctions).Stored(false)
          .Object<TOwnerEntity>("FlowInfos", &TCommandLine::GetFlowInfos, nullptr).Stored(false)
          .Object<TFlowInfo>("LastFlowInfo", &TCommandLine::GetLastFlowInfo, nullptr).Stored(false)
          .Object<TTypeElement>("ActualVar", &TCommandLine::GetActualVar, &TCommandLine::SetActualVar).Stored(false)
          .Boolean("ByDDE", &TCommandLine::GetByDDE, &TCommandLine::SetByDDE)
          .Boolean("SmartMode", &TCommandLine::GetSmartMode, &TCommandLine::SetSmartMode)
          // TTool: a class cannot name itself while its own class reference is being built
          .Object<TTool>("ActualFunction", &TCommandLine::GetActualFunction,
                         [](TCommandLine& c, TTool* f) { c.SetActualFunction(dynamic_cast<TCommandLine*>(f)); })
          .Stored(false)
          .Boolean("LocVar", &TCommandLine::GetLocVar, &TCommandLine::SetLocVar)
          .Integer("Iteration", &TCommandLine::GetIteration, &TCommandLine::SetIteration).Stored(false)
          .Object<TOwnerEntity>("IterationCopies", &TCommandLine::GetIterationCopies, nullptr).Stored(false)
          .Object<TTool>("LastIterationCopy", &TCommandLine::LastIterationCopy, nullptr).Stored(false)
          .Build();
  return meta;
}

TCommandLine::TCommandLine() { SetActiveElement(World()); }

TCommandLine::~TCommandLine() {
  // Open blocks refer to functions in "FUNC:"; they go first.
  if (FFlowInfos != nullptr) FFlowInfos->FreeAll();
}

void TCommandLine::SetLines(std::vector<std::string> lines) {
  FLines = std::move(lines);
  FLine.clear();
}

void TCommandLine::SetActualDirectory(const std::string& dir) {
  FActualDirectory = dir;
  EnsureTrailingBackslash(FActualDirectory);
}

void TCommandLine::SetFileName(const std::string& name) {
  FFileName = name;
  FLine.clear();
  FLines.clear();
}

TElement* TCommandLine::GetActiveElement() const { return FromHandle<TElement>(FActiveElement); }
void TCommandLine::SetActiveElement(TElement* e) { FActiveElement = ObjectHandle(e); }
TTypeElement* TCommandLine::GetActualVar() const { return FromHandle<TTypeElement>(FActualVar); }
void TCommandLine::SetActualVar(TTypeElement* v) { FActualVar = ObjectHandle(v); }

TOwnerEntity* TCommandLine::GetVars() {
  if (FVars == nullptr) {
    FVars = NewNamed(new TSortedEntity(), "VAR:");
    AddElement(FVars);
  }
  return FVars;
}

void TCommandLine::SetVars(TOwnerEntity* vars) { ExchangeField(FVars, vars, THold::Refer); }

TOwnerEntity* TCommandLine::GetLocalVars() {
  if (FLocalVars == nullptr) {
    FLocalVars = NewNamed(new TOwnerEntity(), "LOCVAR:");
    AddElement(FLocalVars);
  }
  return FLocalVars;
}

TOwnerEntity* TCommandLine::GetFunctions() {
  if (FFunctions == nullptr) {
    FFunctions = NewNamed(new TSortedEntity(), "FUNC:");
    AddElement(FFunctions);
  }
  return FFunctions;
}

void TCommandLine::SetFunctions(TOwnerEntity* functions) { ExchangeField(FFunctions, functions, THold::Refer); }

TOwnerEntity* TCommandLine::GetFlowInfos() {
  if (FFlowInfos == nullptr) {
    FFlowInfos = NewNamed(new TOwnerEntity(), "Flow_Infos");
    AddElement(FFlowInfos);
  }
  return FFlowInfos;
}

TFlowInfo* TCommandLine::GetLastFlowInfo() {
  TOwnerEntity* blocks = GetFlowInfos();
  return blocks->GetCount() == 0 ? nullptr : static_cast<TFlowInfo*>(blocks->Get(blocks->GetLastIndex()));
}

TOwnerEntity* TCommandLine::GetIterationCopies() {
  if (FIterationCopies == nullptr) {
    FIterationCopies = NewNamed(new TOwnerEntity(), "ICopies");
    AddElement(FIterationCopies);
  }
  return FIterationCopies;
}

TCommandLine* TCommandLine::LastIterationCopy() {
  if (FIteration <= 0) return this;
  TOwnerEntity* copies = GetIterationCopies();
  const int i = FIteration - 1;
  return i < copies->GetCount() ? static_cast<TCommandLine*>(copies->Get(i)) : this;
}

void TCommandLine::SetInput(TElement* e) {
  TTool::SetInput(e);
  if (e != nullptr) SetActiveElement(e);
}

std::string TCommandLine::NumberToPropertyName(int n) {
  if (n == 0) return "FileName";
  if (n == 1) return "ActualDirectory";
  return {};
}

void TCommandLine::HandleMessage(TRovezMessage* message, bool& handled) {
  TTool::HandleMessage(message, handled);
  if (!handled && message != nullptr && message->GetMessage() == 23 && HasFlag(st_BUSY)) {
    on_tm_CMDLNextLine();
    handled = true;
  }
}

// --- variables and reports ------------------------------------------------------------------------

bool TCommandLine::GetVarType(const std::string& text, TType& type, const TMetaClass*& cls) {
  const std::string name = Trim(text);
  const std::string t = sys::Upper(name);
  cls = nullptr;
  if (t == "BOOLEAN") type = TType::_Boolean;
  else if (t == "CHAR") type = TType::_Char;
  else if (t == "FLOAT") type = TType::_Float;
  else if (t == "INTEGER") type = TType::_Integer;
  else if (t == "STRING") type = TType::_String;
  else if (!t.empty() && t[0] == 'T' && (cls = GetRegisteredClass(name)) != nullptr) type = TType::_Pointer;
  else return false;
  return true;
}

TTypeElement* TCommandLine::IsVar(const std::string& name) {
  const std::string upper = sys::Upper(name);
  TElement* found = nullptr;
  if (FLocVar) found = GetLocalVars()->FindElementName(upper);
  if (found == nullptr) found = GetVars()->FindElementName(upper);
  auto* v = dynamic_cast<TTypeElement*>(found);
  if (v != nullptr) SetActualVar(v);
  return v;
}

TTypeElement* TCommandLine::DeclareVariable(const std::string& name, TType type, const TMetaClass* cls) {
  TTypeElement* v = nullptr;
  switch (type) {
    case TType::_Boolean: v = new TBooleanElement(); break;
    case TType::_Char: v = new TCharElement(); break;
    case TType::_Float: v = new TFloatElement(); break;
    case TType::_Integer: v = new TIntegerElement(); break;
    case TType::_String: v = new TStringElement(); break;
    case TType::_Pointer: {
      auto* ev = new TElementVar();
      ev->SetElementClass(cls);
      v = ev;
      break;
    }
    default: return nullptr;
  }
  v->SetName(sys::Upper(name));
  (FLocVar ? GetLocalVars() : GetVars())->AddElement(v);
  SetActualVar(v);
  return v;
}

std::string TCommandLine::GetErrorPosition() const {
  return "\r\n" + FFileName + " ř.č." + std::to_string(FLineNumber + 1) + "\r\n" + FLine;
}

void TCommandLine::ReportError(const std::string& text, int code) {
  if (FByDDE) {
    FResult.push_back("ERROR " + std::to_string(code) + ": " + text);
  } else {
    ui::Ui().ShowMessage(text, ui::TMessageKind::Error);
  }
}

TElement* TCommandLine::OnlyCreateElement(const std::string& className, const std::string& name) {
  const TMetaClass* cls = GetRegisteredClass(className);
  auto* e = cls != nullptr && cls->CanCreate() ? dynamic_cast<TElement*>(cls->Create()) : nullptr;
  if (e == nullptr) {
    ui::Ui().ShowMessage("Neregistrovaná třída " + className + GetErrorPosition(), ui::TMessageKind::Error);
    return nullptr;
  }
  e->SetName(name);
  return e;
}

bool TCommandLine::Process_IF(const std::string& text) {
  TCondCreator creator;
  creator.SetCommand(text);
  creator.SetLocalVars(GetLocalVars());
  creator.SetVars(GetVars());
  creator.DoIt();
  std::unique_ptr<TCondition> cond = creator.TakeOutput();
  if (!cond) return false;
  cond->SetParamItem(0, GetActiveElement());
  return cond->IsTrue();
}

// --- compiling a path ------------------------------------------------------------------------------

void TCommandLine::CompileLine(const std::string& text, TPropertyInfo& info) {
  info = TPropertyInfo{};
  info.Element = GetActiveElement();
  const std::u32string chars = sys::Utf8Decode(text);
  if (chars.size() > 1 && chars[0] == U'{') {
    const std::size_t close = chars.find(U'}', 1);
    const std::string expr = sys::Utf8Encode(chars.substr(1, close == std::u32string::npos ? std::u32string::npos : close - 1));
    TExpressionCreator creator;
    creator.SetLocalVars(GetLocalVars());
    creator.SetVars(GetVars());
    std::unique_ptr<TOperator> tree = creator.ParseExpression(expr);
    TShortList params;
    params.SetItem(0, GetActiveElement());
    TEvalContext ctx{params};
    const TExprValue value = tree->Eval(ctx);
    info.PropertyName = value.Exists() ? value.ToText() : "0";
    info.IsConstant = true;
    return;
  }
  std::size_t pos = 1;
  bool first = true;
  while (info.Element != nullptr) {
    const TToken t = NextToken(text, LineSeparators(), pos);
    pos = t.Next;
    switch (t.Delimiter) {
      case 0:
        LastToken(t.Token, first, info);
        return;
      case U'"':
      case U'\'': {
        const std::size_t from = pos - 1;   // 0-based index after the quote
        const std::size_t close = chars.find(t.Delimiter, from);
        const std::u32string inner =
            from >= chars.size() ? std::u32string() : chars.substr(from, close == std::u32string::npos ? std::u32string::npos : close - from);
        info.PropertyName = t.Delimiter == U'"' ? sys::Utf8Encode(inner) : TrimBlanks(sys::Utf8Encode(inner));
        info.IsConstant = true;
        return;
      }
      case U'.':
        PathStep(t.Token, first, info);
        break;
      case U'(':
        pos = Call(text, t.Token, pos, info);
        break;
      case U':':
        Declaration(t.Token, sys::Utf8Encode(pos - 1 < chars.size() ? chars.substr(pos - 1) : std::u32string()), info);
        return;
      default:   // ")" and "," are ignored
        break;
    }
    first = false;
  }
}

void TCommandLine::LastToken(const std::string& token, bool first, TPropertyInfo& info) {
  const std::string upper = sys::UpperAscii(token);
  if (upper == "VAR") return;
  if (first && upper == "WORLD") {
    info.Element = World();
  } else if (first && upper == "ACTIVEELEMENT") {
    info.Element = GetActiveElement();
  } else if (TTypeElement* v = first ? IsVar(token) : nullptr) {
    info.IsVariable = true;
    info.Variable = v;
    if (v->GetTyp() == TType::_Pointer) info.Element = v->GetAsPointer();
  } else {
    info.PropertyName = token;
  }
}

void TCommandLine::PathStep(const std::string& token, bool first, TPropertyInfo& info) {
  const std::string upper = sys::UpperAscii(token);
  if (upper == "ELEMENT") {
    info.List = true;
    return;
  }
  if (first) {
    if (upper == "WORLD") {
      info.Element = World();
      return;
    }
    if (upper == "ACTIVEELEMENT") {
      info.Element = GetActiveElement();
      return;
    }
    if (upper == "SELF") {
      info.Element = this;
      return;
    }
    if (TTypeElement* v = IsVar(token)) {
      info.Element = v->GetTyp() == TType::_Pointer ? v->GetAsPointer() : v;
      return;
    }
  }
  TElement* current = info.Element;
  TElement* next = dynamic_cast<TElement*>(GetPropObjectByName(current, token));
  if (next == nullptr) {
    const std::string handle = current->GetPropertyStringByName(token);
    if (!handle.empty() && handle.find_first_not_of("0123456789") == std::string::npos) {
      next = FromHandle<TElement>(StrToIntVal(handle));
    }
  }
  if (next == nullptr) {
    if (auto* entity = dynamic_cast<TEntity*>(current)) next = entity->FindElementName(token);
  }
  if (next == nullptr) throw EScriptError("Nemohu nalézt element " + token);
  info.Element = next;
}

void TCommandLine::Declaration(const std::string& name, const std::string& rest, TPropertyInfo& info) {
  const std::string typeText = Trim(rest.substr(0, rest.find(';')));
  TType type = TType::_Other;
  const TMetaClass* cls = nullptr;
  if (!GetVarType(typeText, type, cls)) throw EScriptError("Chybná definice proměnné- Neznámý typ: " + typeText);
  TTypeElement* v = IsVar(name);
  if (v != nullptr && v->GetTyp() != type) {
    throw EScriptError("Chybná definice proměnné redeklarace jiného typu: " + typeText);
  }
  if (v == nullptr) v = DeclareVariable(name, type, cls);
  info.IsVariable = true;
  info.Variable = v;
  if (v->GetTyp() == TType::_Pointer) info.Element = v->GetAsPointer();
}

// The arguments of a call: split at "(", ")" and ","; a quoted section stays whole.
struct TCommandLine::TCallArgs {
  std::vector<std::string> Items;
  char32_t End = 0;          // ")" or 0 at the end of the text
  std::size_t EndPos = 0;    // 1-based position of End (length + 1 at the end)
};

std::size_t TCommandLine::Call(const std::string& text, const std::string& rawName, std::size_t pos,
                               TPropertyInfo& info) {
  const std::u32string chars = sys::Utf8Decode(text);
  const std::size_t openPos = pos - 1;
  TCallArgs args;
  std::u32string item;
  auto flush = [&] {
    std::string s = Trim(sys::Utf8Encode(item));
    if (!s.empty()) args.Items.push_back(std::move(s));
    item.clear();
  };
  std::size_t i = pos - 1;
  for (; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'"' || c == U'\'') {
      const std::size_t close = chars.find(c, i + 1);
      const std::size_t stop = close == std::u32string::npos ? chars.size() - 1 : close;
      item.append(chars, i, stop - i + 1);
      i = stop;
    } else if (c == U')') {
      break;
    } else if (c == U'(' || c == U',') {
      flush();
    } else {
      item.push_back(c);
    }
  }
  flush();
  args.End = i < chars.size() ? chars[i] : 0;
  args.EndPos = i + 1;

  const std::string name = sys::Upper(rawName);
  const std::string arg0 = args.Items.empty() ? std::string() : args.Items[0];
  const std::string arg1 = args.Items.size() > 1 ? args.Items[1] : arg0;
  auto position = [&] { return "Objekt na pozici " + std::to_string(openPos) + " "; };
  auto className = [&] {
    std::string c = arg0;
    return EnsureTPrefix(c);
  };
  TElement* element = info.Element;
  auto* entity = dynamic_cast<TEntity*>(element);

  if (name == "CLOSE") {
    if (TWorld* w = World()) {
      if (TTechnology* main = w->GetMainTool()) PostMsg(2, main, false, nullptr);
    }
  } else if (name == "FREE") {
    FreeElementSafely(element);
    info.Element = nullptr;
  } else if (name == "FREEALL") {
    if (entity == nullptr) throw EScriptError(position() + "není Entita");
    entity->FreeAll();
  } else if (name == "DOIT") {
    auto* tool = dynamic_cast<TTool*>(element);
    if (tool == nullptr) throw EScriptError(position() + "není Tool");
    tool->SetFlag(st_NoProgress, HasFlag(st_NoProgress));
    tool->DoIt();
  } else if (name == "FINDELEMENTBYNAME") {
    if (entity == nullptr) throw EScriptError(position() + "není Entita");
    info.Element = entity->FindElementName(arg0);
  } else if (name == "FINDELEMENTBYCLASS") {
    if (entity == nullptr) throw EScriptError(position() + "není Entita");
    info.Element = entity->FindElementClass(FindRegisteredClass(className()));
  } else if (name == "CREATE") {
    FindRegisteredClass(className());
    info.Element = OnlyCreateElement(className(), arg1);
  } else if (name == "CREATEELEMENT") {
    FindRegisteredClass(className());
    if (entity == nullptr) throw EScriptError(position() + "není Entita");
    entity->CreateElement(className(), arg1);
  } else if (name == "CREATETOOL") {
    FindRegisteredClass(className());
    auto* technology = dynamic_cast<TTechnology*>(element);
    if (technology == nullptr) throw EScriptError(position() + "není Technology");
    technology->CreateTool(className(), arg1);
  } else if (name == "CALL") {
    RunFile(ResolvePath(arg0), false);
  } else if (name == "INCLUDE") {
    TPropertyInfo file;
    CompileLine(arg0, file);
    RunFile(ResolvePath(GetInfoValue(file)), true);
  } else if (TCommandLine* function = IsFunction(rawName)) {
    if (function->GetIteration() + 1 >= kMaxCallDepth) {
      throw EScriptError("Příliš mnoho vnořených volání funkce " + rawName);
    }
    function->IncIteration();
    TCommandLine* running = function->LastIterationCopy();
    running->SetVars(GetVars());
    running->SetFunctions(GetFunctions());
    try {
      CallObject(*running, running, args.Items, element);
    } catch (...) {
      running->SetVars(nullptr);
      running->SetFunctions(nullptr);
      function->DecIteration();
      throw;
    }
    info.Element = nullptr;
    info.PropertyName = running->GetResultLine();
    info.IsConstant = true;
    running->SetVars(nullptr);
    running->SetFunctions(nullptr);
    function->DecIteration();
  } else {
    const TMetaClass* cls = GetRegisteredClass(rawName);
    if (cls == nullptr || !cls->CanCreate() || !cls->InheritsFrom(TTool::ClassInfo())) {
      throw EScriptError("chybná funkce: " + name);
    }
    std::unique_ptr<TTool> tool(static_cast<TTool*>(cls->Create()));
    CallObject(*tool, nullptr, args.Items, element);
    info.Element = tool->GetOutput();
    if (auto* result = dynamic_cast<TResultTool*>(tool.get())) {
      info.PropertyName = result->GetResult();
      info.IsConstant = true;
    }
  }

  if (args.End != U')') {
    throw EScriptError("Syntaktická chyba - na pozici " + std::to_string(args.EndPos) + " očekávám  \")\"");
  }
  std::size_t next = args.EndPos + 1;   // 1-based position after ")"
  while (next - 1 < chars.size() && (chars[next - 1] == U' ' || chars[next - 1] == 0)) ++next;
  if (next - 1 < chars.size()) {
    if (chars[next - 1] != U'.') {
      throw EScriptError("Syntaktická chyba - na pozici " + std::to_string(next) + " očekávám \".\" nebo nic");
    }
    return next + 1;
  }
  return chars.size() + 2;
}

std::string TCommandLine::ArgumentText(const std::string& arg) {
  TPropertyInfo ai;
  CompileLine(arg, ai);
  if (!ai.IsVariable && !ai.IsConstant && ai.PropertyName.empty()) {
    return std::to_string(ObjectHandle(ai.Element));
  }
  return GetInfoValue(ai);
}

void TCommandLine::CallObject(TTool& called, TCommandLine* function, const std::vector<std::string>& args,
                              TElement* input) {
  called.SetFlag(st_NoProgress, HasFlag(st_NoProgress));
  called.SetInput(input != nullptr ? input : GetActiveElement());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const int index = static_cast<int>(i);
    const bool quoted = arg[0] == '"' || arg[0] == '\'';
    const std::size_t colon = arg.find(':');
    if (quoted || colon == std::string::npos) {
      const std::string text = ArgumentText(arg);
      if (function != nullptr) {
        TOwnerEntity* locals = function->GetLocalVars();
        if (index < locals->GetCount()) {
          if (auto* v = dynamic_cast<TTypeElement*>(locals->Get(index))) v->SetAsString(text);
        }
      } else {
        called.SetPropertyNumber(index, text);
      }
    } else {
      const std::string name = Trim(arg.substr(0, colon));
      const std::string value = Trim(arg.substr(colon + 1));
      if (!value.empty() && value[0] == ':') {
        called.SetPropertyNumber(index, arg);
      } else {
        called.SetPropertyStringByName(name, ArgumentText(value));
      }
    }
  }
  called.DoIt();
}

void TCommandLine::RunFile(const std::string& file, bool share) {
  if (tFileDepth >= kMaxFileDepth) throw EScriptError("Příliš mnoho vnořených skriptů: " + file);
  struct TDepth {
    TDepth() { ++tFileDepth; }
    ~TDepth() { --tFileDepth; }
  } depth;
  auto other = std::make_unique<TCommandLine>();
  other->SetFileName(file);
  other->SetActiveElement(GetActiveElement());
  if (share) {
    other->SetVars(GetVars());
    other->SetFunctions(GetFunctions());
  }
  other->DoIt();
  other->SetVars(nullptr);
  other->SetFunctions(nullptr);
}

// Frees e through the entities that hold it, so that none of them keeps a reference to freed memory;
// refuses what would take the interpreter, the world or the running script down with it.
void TCommandLine::FreeElementSafely(TElement* e) {
  if (e == nullptr) return;
  const std::string refused = "Element " + e->GetName() + " nelze uvolnit";
  std::unordered_set<const TElement*> seen;
  if (e == World() || (World() != nullptr && World()->IsOwnPart(e)) || Contains(e, this, seen))
    throw EScriptError(refused);
  if (e->GetOwnersCount() > 0) {
    while (e->GetOwnersCount() > 0) {
      const int count = e->GetOwnersCount();
      TEntity* owner = e->GetOwnerEntity(count - 1);
      if (owner == nullptr || owner->IndexOf(e) < 0) throw EScriptError(refused);
      owner->FreeElement(e);   // the last owner frees it
      if (count == 1) return;
      if (e->GetOwnersCount() >= count) throw EScriptError(refused);   // an owner kept it
    }
    return;
  }
  if (auto* envelope = dynamic_cast<TEnvelopeEntity*>(e); envelope && envelope->GetOwner()) {
    TEntity* owner = envelope->GetOwner();
    if (owner->IndexOf(e) >= 0) {
      owner->FreeElement(e);
      return;
    }
  }
  // An element that keeps no owner list: look for its holders in the world and in this interpreter.
  std::vector<TEntity*> holders;
  seen.clear();
  if (World() != nullptr) FindHolders(World(), e, seen, holders);
  FindHolders(this, e, seen, holders);
  if (holders.size() > 1) throw EScriptError(refused + ": drží ho více entit");
  if (holders.size() == 1) {
    holders.front()->FreeElement(e);
  } else {
    delete e;
  }
}

// --- values and statements -------------------------------------------------------------------------

std::string TCommandLine::GetInfoValue(const TPropertyInfo& info) {
  if (info.IsVariable && info.Variable != nullptr) return info.Variable->GetAsString();
  if (info.IsConstant) return info.PropertyName;
  if (info.Element == nullptr) return {};
  const bool dollar = !info.PropertyName.empty() && info.PropertyName[0] == '$';
  const std::string name = dollar ? info.PropertyName.substr(1) : info.PropertyName;
  std::string text = info.Element->GetPropertyStringByName(name);
  if (text.empty() && !dollar) {
    if (auto* entity = dynamic_cast<TEntity*>(info.Element)) {
      text = std::to_string(ObjectHandle(entity->FindElementName(name)));
    }
  }
  return text;
}

void TCommandLine::PutInfoResult(const TPropertyInfo& info) {
  FResult.clear();
  if (!info.List) {
    FResult.push_back(GetInfoValue(info));
    return;
  }
  auto* entity = dynamic_cast<TEntity*>(info.Element);
  if (entity == nullptr) return;
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = info.PropertyName.find('|', start);
    names.push_back(info.PropertyName.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  for (int i = 0; i < entity->GetCount(); ++i) {
    TElement* e = entity->Get(i);
    std::string line;
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (n > 0) line += ' ';
      if (e != nullptr) line += e->GetPropertyStringByName(names[n]);
    }
    FResult.push_back(std::move(line));
  }
}

void TCommandLine::Reset() {
  ActiveElementSetting = false;
  FResult.clear();
  LeftSide = TPropertyInfo{};
  RightSide = TPropertyInfo{};
}

void TCommandLine::AssignTo(TElement* target, const std::string& property, TElement* ref, bool isRef,
                            const std::vector<std::string>* list, const std::string& text) {
  if (list != nullptr) {
    TStringLines lines(*list);
    SetPropObjectByName(target, property, &lines);
  } else if (isRef) {
    SetPropObjectByName(target, property, ref);
  } else {
    target->SetPropertyStringByName(property, text);
  }
}

void TCommandLine::ExecuteLine() {
  Reset();
  const TSplit split = SplitAtEqualsQuoted(FLine, Quotes());
  const std::string left = Trim(split.Name);
  const std::string right = Trim(split.Value);
  if (sys::UpperAscii(left) != "ACTIVEELEMENT") {
    CompileLine(left, LeftSide);
  } else {
    ActiveElementSetting = true;
    if (!split.Found) {
      ReportError("Chyba .. nastavení aktivního elementu: " + FLine, 3);
      return;
    }
  }
  if (!split.Found) {
    PutInfoResult(LeftSide);
    return;
  }
  CompileLine(right, RightSide);

  if (ActiveElementSetting) {
    if (RightSide.List) {
      ReportError("Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT nahraďte názvem property): " + FLine, 4);
      return;
    }
    if (!RightSide.PropertyName.empty() && !RightSide.IsConstant && !RightSide.IsVariable) {
      TElement* target = dynamic_cast<TElement*>(GetPropObjectByName(RightSide.Element, RightSide.PropertyName));
      if (target == nullptr) {
        if (auto* entity = dynamic_cast<TEntity*>(RightSide.Element)) target = entity->FindElementName(RightSide.PropertyName);
      }
      if (target == nullptr) {
        ReportError("Chyba .. Nemohu nalézt objekt " + RightSide.PropertyName, 5);
        return;
      }
      SetActiveElement(target);
    } else {
      SetActiveElement(RightSide.Element);
    }
    return;
  }

  const bool isRef = (RightSide.IsVariable && RightSide.Variable != nullptr && RightSide.Variable->GetTyp() == TType::_Pointer) ||
                     (RightSide.PropertyName.empty() && !RightSide.IsConstant && !RightSide.IsVariable);
  TElement* ref = RightSide.Element;
  std::string text;
  std::vector<std::string> list;
  const bool isList = !isRef && RightSide.List;
  if (!isRef) {
    PutInfoResult(RightSide);
    text = GetResultLine();
    if (isList) list = FResult;
  }

  if (LeftSide.List) {
    auto* entity = dynamic_cast<TEntity*>(LeftSide.Element);
    if (entity == nullptr) {
      ReportError("Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : " + FLine, 7);
      return;
    }
    for (int i = 0; i < entity->GetCount(); ++i) {
      if (TElement* e = entity->Get(i)) AssignTo(e, LeftSide.PropertyName, ref, isRef, isList ? &list : nullptr, text);
    }
    return;
  }
  if (LeftSide.IsVariable && LeftSide.Variable != nullptr) {
    TTypeElement* v = LeftSide.Variable;
    if (isRef) {
      if (v->GetTyp() != TType::_Pointer) {
        ReportError("Proměnná na levé straně není element: " + FLine, 8);
        return;
      }
      v->SetAsPointer(ref);
      return;
    }
    try {
      v->SetAsString(text);
    } catch (const std::exception&) {
      ReportError("Chyba .. výsledek na pravé straně výrazu: " + FLine, 8);
    }
    return;
  }
  if (LeftSide.Element == nullptr || LeftSide.PropertyName.empty()) {
    ReportError("Chyba .. Chybný objekt nebo properta na levé straně výrazu : " + FLine, 9);
    return;
  }
  AssignTo(LeftSide.Element, LeftSide.PropertyName, ref, isRef, isList ? &list : nullptr, text);
}

}  // namespace dozizi::framework
