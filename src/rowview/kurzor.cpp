// kurzor.cpp — cursor rules read from the world's object model.
#include "rowview/kurzor.h"

#include <exception>
#include <memory>

#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/operator.h"
#include "framework/rovezclasses.h"
#include "framework/world.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "rowview/podminky.h"
#include "rowview/prezcele.h"
#include "platform/ui/interaction.h"

namespace dozizi::rowview {

using framework::TElement;
using framework::TEntity;

// The description is a function-local static, so each class has exactly one, at a fixed address.
// The rule searches below rely on this, as they recognise a class by comparing addresses.
const framework::TMetaClass& TOkynkoTlacitko::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TOkynkoTlacitko>("TOkynkoTlacitko", "rowview").Build();
  return meta;
}
const framework::TMetaClass& TPodminkaSkoku::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TPodminkaSkoku>("TPodminkaSkoku", "rowview")
                                                .String("Podminka", &TPodminkaSkoku::FPodminka, &TPodminkaSkoku::FPodminka)
                                                .Build();
  return meta;
}
const framework::TMetaClass& TPohybKurzoru::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TPohybKurzoru>("TPohybKurzoru", "rowview").Build();
  return meta;
}
const framework::TMetaClass& TAkcePoExitu::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TAkcePoExitu>("TAkcePoExitu", "rowview").Build();
  return meta;
}
const framework::TMetaClass& TAkcePoEntru::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TAkcePoEntru>("TAkcePoEntru", "rowview").Build();
  return meta;
}
const framework::TMetaClass& TAkcePoEntruIhned::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TAkcePoEntruIhned>("TAkcePoEntruIhned", "rowview").Build();
  return meta;
}

void RegisterCursorRuleClasses(framework::TRovezClasses& reg) {
  reg.Add<TOkynkoTlacitko>();
  reg.Add<TPodminkaSkoku>();
  reg.Add<TPohybKurzoru>();
  reg.Add<TAkcePoExitu>();
  reg.Add<TAkcePoEntru>();
  reg.Add<TAkcePoEntruIhned>();
}

namespace {

// A missing world, a missing object model and an unknown name all give nullptr, so callers handle
// them alike.
TElement* ZModelu(const std::string& jmeno) {
  framework::TWorld* w = framework::World();
  framework::TObjectModel* m = w ? w->GetObjectModel() : nullptr;
  return m ? m->FindElementName(jmeno) : nullptr;
}

// The header of the working forest unit; nil without one.
model::TLHC* HlavickaCelku() {
  // The unit is found by element name and its header through the getter of its "LHC" property. Any
  // missing step, or an object of another type, ends in nullptr.
  TElement* celek = ZModelu("TLesniCelek");
  if (!celek) return nullptr;
  const framework::TPropInfo* p = celek->ClassType().FindProperty("LHC");
  if (!p || !p->GetObj) return nullptr;
  return dynamic_cast<model::TLHC*>(p->GetObj(*celek));
}

// The key's rules; nil without rules for it.
TEntity* PravidlaKlice(const std::string& klic) {
  auto* pohyb = dynamic_cast<TEntity*>(ZModelu("PohybKurzoru"));
  if (!pohyb) return nullptr;
  return dynamic_cast<TEntity*>(pohyb->FindElementName(klic));
}

// Used for keywords, so that " Vzdy " and "VZDY" compare as equal.
std::string Normalizuj(const std::string& s) { return sys::Upper(common::BezMezer(s)); }

// Runs all rules of the given class whose condition holds, in list order, and does not stop at the
// first. The result is true once a condition has held, even if ProvedAkci then finds no such
// command.
bool ProvedAkceTridy(const std::string& klic, const framework::TMetaClass& trida) {
  TEntity* pravidla = PravidlaKlice(klic);
  if (!pravidla) return false;
  bool provedeno = false;
  for (int i = 0; i < pravidla->GetCount(); ++i) {
    TElement* e = pravidla->Get(i);
    // The class must match exactly; a derived class does not count. The cast below needs the
    // classes passed in to derive from TPodminkaSkoku.
    if (!e || &e->ClassType() != &trida) continue;
    if (!PlatiPodminkaSkoku(static_cast<TPodminkaSkoku*>(e)->FPodminka)) continue;
    // The rule's element name is the name of the command to run.
    ProvedAkci(e->GetName());
    provedeno = true;
  }
  return provedeno;
}

}  // namespace

bool PlatiPodminkaSkoku(const std::string& podminka) {
  // Tested before the header is looked up, so this keyword holds even without a forest unit, while
  // any other condition is then false.
  if (Normalizuj(podminka) == "VZDY") return true;
  std::unique_ptr<framework::TCondition> c = VytvorPodminku(podminka);
  model::TLHC* h = HlavickaCelku();
  if (!h) return false;
  TLHCPrezCele view;
  view.LHCpc = h;
  return SplnujePodminku(view, c.get());
}

void ProvedAkci(const std::string& akce) {
  model::TLHC* h = HlavickaCelku();
  if (!h) return;
  // Trailing percent signs are not part of the command, so rules named "OzviSeNaLT" and
  // "OzviSeNaLT%" run the same one.
  std::string jmeno = akce;
  while (!jmeno.empty() && jmeno.back() == '%') jmeno.pop_back();
  TLHCPrezCele view;
  view.LHCpc = h;
  const framework::TPropInfo* p = view.ClassType().FindProperty(jmeno);
  if (!p || !p->SetOrd) return;   // no such command: nothing to run
  // Writing the column is what starts the command; the view is only a temporary frame around the
  // header.
  view.SetPropertyBooleanByName(jmeno, true);
}

// Four outcomes: kBezPravidel when the key has no rules, empty text when a rule's direction does
// not fit the pass, the target's name when a condition holds, and otherwise vychozi.
std::string NajdiCilSkoku(const std::string& klic, int pruchod, const std::string& vychozi) {
  TEntity* pravidla = PravidlaKlice(klic);
  if (!pravidla) return kBezPravidel;
  for (int i = 0; i < pravidla->GetCount(); ++i) {
    TElement* e = pravidla->Get(i);
    if (!e || &e->ClassType() != &TPodminkaSkoku::ClassInfo()) continue;
    const std::string& text = static_cast<TPodminkaSkoku*>(e)->FPodminka;
    // The text before the first "::" is the condition and the text after it the direction:
    // "VEK=0::napred" splits into "VEK=0" and "NAPRED". Without "::" the direction is empty.
    const std::size_t dvojtecka = text.find("::");
    const std::string podminka = dvojtecka == std::string::npos ? text : text.substr(0, dvojtecka);
    const std::string smer = dvojtecka == std::string::npos ? std::string() : Normalizuj(text.substr(dvojtecka + 2));
    // Pass 0 goes with the direction NAPRED and other passes with rules without it. A mismatch
    // ends the whole search; the rule is not skipped.
    if ((pruchod == 0) != (smer == "NAPRED")) return {};
    try {
      if (!PlatiPodminkaSkoku(podminka)) continue;
      auto* rodic = dynamic_cast<TEntity*>(e);
      TElement* cil = rodic ? rodic->FindElementClass(TOkynkoTlacitko::ClassInfo()) : nullptr;
      // The target is a child element of the rule. Throwing here leads a rule without one to the
      // same message and default as a condition that cannot be evaluated.
      if (!cil) throw std::runtime_error("no target");
      return cil->GetName();
    } catch (const std::exception&) {
      common::ZpravaSPipnutim("Nedokážu vyhodnotit podminku \"" + podminka + "\".");
      return vychozi;
    }
  }
  return vychozi;
}

bool ProvedAkcePoEntru(const std::string& klic) { return ProvedAkceTridy(klic, TAkcePoEntru::ClassInfo()); }
bool ProvedAkcePoExitu(const std::string& klic) { return ProvedAkceTridy(klic, TAkcePoExitu::ClassInfo()); }
bool ProvedAkcePoEntruIhned(const std::string& klic) { return ProvedAkceTridy(klic, TAkcePoEntruIhned::ClassInfo()); }

// The target reads "control" or "control#property": "Mrizka#DR_ZKR" looks for the control MRIZKA
// regardless of case and passes DR_ZKR on unchanged as the column.
void NastavKurzor(TFormularKurzoru& formular, const std::string& cil, bool otevritSeznam) {
  const std::size_t mriz = cil.find('#');
  const std::string kontrola = sys::Upper(mriz == std::string::npos ? cil : cil.substr(0, mriz));
  const std::string properta = mriz == std::string::npos ? std::string() : cil.substr(mriz + 1);
  for (int i = 0; i < formular.PocetKomponent(); ++i) {
    if (sys::Upper(formular.JmenoKomponenty(i)) != kontrola) continue;
    // A component of the right name that is not a window control is reported and the search goes
    // on; an empty control name is passed over silently.
    if (!formular.JeOkenni(i)) {
      if (!kontrola.empty())
        common::ZpravaSPipnutim("Nastavovaná kontrola \"" + kontrola + "\" neni typu TWinControl");
      continue;
    }
    formular.Aktivuj(i);
    if (formular.JeMrizka(i)) {
      const int sloupec = formular.SloupecDleProperty(i, properta);
      // a property that is no column of the grid keeps the current column
      formular.NastavBunku(i, formular.RadekAktualnihoPrvku(i), sloupec < 0 ? formular.Sloupec(i) : sloupec);
      formular.Aktivuj(i);
    } else if (formular.JeSeznam(i) && otevritSeznam) {
      formular.OtevriSeznam(i);
    }
    // Only the first usable match gets the focus.
    break;
  }
  // Reached whether or not a control was found, so the status is refreshed on every call.
  common::ZobrazStav(common::ZobrazCasomir());
}

}  // namespace dozizi::rowview
