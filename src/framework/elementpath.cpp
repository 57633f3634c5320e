// elementpath.cpp — evaluation of element paths in their three forms.
#include "framework/elementpath.h"

#include "framework/element.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/textroutines.h"
#include "platform/sys/text.h"

namespace dozizi::framework {
namespace {

// The form decides how a path may end. Text and List finish with the text of a property, List can
// also fan out over an entity's elements, and Element finishes with an object. All three share one
// cursor: tokens are consumed left to right, FCurrent moves with each property step or search, and
// a nil FCurrent stops the walk at the next step.
enum class TForm { Text, List, Element };

const TCharSet& PathDelimiters() {
  static const TCharSet set = MakeCharSet("().");
  return set;
}

// The delimiter's position: one before Next (the end of the text counts as its length plus one).
std::size_t DelimiterPosition(const TToken& t) { return t.Next - 1; }

std::string SyntaxError(std::size_t position, const char* expected) {
  return "Chyba syntaxe. .. na pozici " + std::to_string(position) + " očekávám \"" + expected + "\"";
}

// Elements answer through their virtual method, so a class can override how its properties read;
// other persistent objects go through the property access function.
std::string ValueOf(TPersistent* obj, const std::string& name) {
  if (auto* e = dynamic_cast<TElement*>(obj)) return e->GetPropertyStringByName(name);
  return GetPropTextByName(obj, name);
}

// Walks one path; the three forms differ only at the end and in a few checks.
class TPathWalk {
 public:
  // The walk keeps a reference to the path, so the text must outlive it; the three entry functions
  // build and use the walk within one expression.
  TPathWalk(TElement& self, const std::string& path, TForm form) : FPath(path), FForm(form), FCurrent(&self) {}

  std::string Text() {
    while (FCurrent != nullptr) {
      const TToken t = Next();
      if (t.Delimiter == 0) return ValueOf(FCurrent, t.Token);
      Step(t);
    }
    throw NotFound();
  }

  std::vector<std::string> List() {
    while (FCurrent != nullptr) {
      const TToken t = Next();
      if (t.Delimiter == 0) return {ValueOf(FCurrent, t.Token)};
      // ELEMENT is special only when a dot follows. As the last token it was already read as an
      // ordinary property name.
      if (t.Delimiter == U'.' && sys::UpperAscii(t.Token) == "ELEMENT") return ElementLines();
      Step(t);
    }
    throw NotFound();
  }

  TElement* Element() {
    for (;;) {
      // The check comes before the next token is read, so a search that ends the path can answer
      // nil through Step, while going on from nil throws.
      if (FCurrent == nullptr) throw NotFound();
      const TToken t = Next();
      if (t.Delimiter == 0) return dynamic_cast<TElement*>(GetPropObjectByName(FCurrent, t.Token));
      if (Step(t)) return dynamic_cast<TElement*>(FCurrent);
    }
  }

 private:
  TToken Next() {
    TToken t = NextToken(FPath, PathDelimiters(), FPos);
    FPos = t.Next;
    return t;
  }

  EPathError NotFound() const { return EPathError("Chyba ... nenalezl jsem objekt " + FLastArgument); }

  // One step that is not the last; answers true when the element form ends here.
  bool Step(const TToken& t) {
    if (t.Delimiter == U'(') return FunctionStep(t.Token);
    if (t.Delimiter == U'.') FCurrent = GetPropObjectByName(FCurrent, t.Token);
    return false;   // ")": the token is ignored
  }

  bool FunctionStep(const std::string& function) {
    auto* entity = dynamic_cast<TEntity*>(FCurrent);
    if (entity == nullptr) {
      // FPos is already past the "(", so FPos - 2 points at the character before it: in "A(x)" the
      // "(" is at 2, FPos is 3 and the message says 1.
      throw EPathError("Objekt na pozici " + std::to_string(FPos - 2) + " není Entita ... nelze prohledávat");
    }
    const TToken arg = Next();
    FLastArgument = arg.Token;
    const std::string name = sys::UpperAscii(function);
    // A function name other than the two below leaves this nil, just like a search without a
    // match.
    TElement* found = nullptr;
    if (name == "FINDELEMENTBYNAME") {
      found = entity->FindElementName(arg.Token);
    } else if (name == "FINDELEMENTBYCLASS") {
      found = entity->FindElementClass(FindRegisteredClass(arg.Token));
    }
    if (arg.Delimiter != U')') throw EPathError(SyntaxError(DelimiterPosition(arg), ")"));
    // Reads what stands between ")" and the next delimiter; its text is ignored. For "F(x).Count"
    // it is empty with delimiter ".", and the caller's next token is Count.
    const TToken junk = Next();
    if (FForm != TForm::Element && junk.Delimiter != U'.') {
      throw EPathError(SyntaxError(DelimiterPosition(arg), "."));
    }
    FCurrent = found;
    return FForm == TForm::Element && junk.Delimiter == 0;
  }

  std::vector<std::string> ElementLines() {
    auto* element = dynamic_cast<TElement*>(FCurrent);
    if (element == nullptr) throw EPathError("Poslední objekt není ani Element, natož Entita !");
    auto* entity = dynamic_cast<TEntity*>(element);
    if (entity == nullptr) throw EPathError("Poslední objekt není Entita - nelze vytvořit seznam !");
    const TToken p = Next();
    if (p.Delimiter != 0) {
      std::string d;
      sys::Utf8Append(d, p.Delimiter);
      throw EPathError("Chybné zakončení příkazu: " + d);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < entity->GetCount(); ++i) {
      TElement* e = entity->Get(i);
      // An empty slot still gives a line, so line i belongs to element i.
      lines.push_back(e != nullptr ? e->GetPropertyStringByName(p.Token) : std::string());
    }
    return lines;
  }

  const std::string& FPath;
  TForm FForm;
  TPersistent* FCurrent;
  std::size_t FPos = 1;
  std::string FLastArgument;
};

}  // namespace

std::string ExecuteCommandLine(TElement& self, const std::string& path) {
  return TPathWalk(self, path, TForm::Text).Text();
}

std::vector<std::string> ExecuteCommandLineToList(TElement& self, const std::string& path) {
  return TPathWalk(self, path, TForm::List).List();
}

TElement* ExecuteCommandLineToElement(TElement& self, const std::string& path) {
  return TPathWalk(self, path, TForm::Element).Element();
}

}  // namespace dozizi::framework
