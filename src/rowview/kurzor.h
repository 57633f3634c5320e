// kurzor.h — cursor rules: where the cursor of a data-entry grid goes after Enter and which row-view
// commands run on Enter and on leaving a cell, held as data.
//
// The rules are framework elements in the world's object model under the element named
// "PohybKurzoru": one child per cell key (grid name + "#" + column property, or the grid name alone
// for leaving the grid), whose elements are that key's rules in order. They are read afresh at every
// use. Conditions are texts of the condition language evaluated on a row view of the working forest
// unit (the object model's element "TLesniCelek"); actions write the view's command properties.
// Nothing here needs a display: moving the cursor goes through TFormularKurzoru, which the
// data-entry form implements.
#pragma once

#include <string>

#include "framework/entity.h"

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::rowview {

// A jump target: its element name is control name + "#" + property name.
class TOkynkoTlacitko : public framework::TOwnerEntity {
  DOZIZI_CLASS(TOkynkoTlacitko, framework::TOwnerEntity)
};

// A jump rule: Podminka is the condition text, "::" and a direction word ("NAPRED": the forward pass);
// its first TOkynkoTlacitko child names the target.
class TPodminkaSkoku : public framework::TOwnerEntity {
  DOZIZI_CLASS(TPodminkaSkoku, framework::TOwnerEntity)

 public:
  std::string FPodminka;
};

// The container of the rules, one child per cell key.
class TPohybKurzoru : public framework::TOwnerEntity {
  DOZIZI_CLASS(TPohybKurzoru, framework::TOwnerEntity)
};

// Actions: the element name less trailing "%" names the command; Podminka is a condition alone.
class TAkcePoExitu : public TPodminkaSkoku {
  DOZIZI_CLASS(TAkcePoExitu, TPodminkaSkoku)
};
class TAkcePoEntru : public TPodminkaSkoku {
  DOZIZI_CLASS(TAkcePoEntru, TPodminkaSkoku)
};
class TAkcePoEntruIhned : public TPodminkaSkoku {
  DOZIZI_CLASS(TAkcePoEntruIhned, TPodminkaSkoku)
};

// Registers the six rule classes, in the order the model files know them.
void RegisterCursorRuleClasses(framework::TRovezClasses& reg);

// What "no rules for the key" answers.
inline constexpr const char* kBezPravidel = "PohybKurzoru=nil";

// "VZDY" (blanks removed, any case) holds; otherwise the condition is evaluated on a row view of the
// working forest unit; without that unit it does not hold. A text that does not parse raises the
// condition language's syntax error.
bool PlatiPodminkaSkoku(const std::string& podminka);
// Writes the command property named by the action (less trailing "%") on a row view of the working
// forest unit; without that unit nothing runs.
void ProvedAkci(const std::string& akce);
// The jump target of the key for pass 0 (forward rules) or 1 (the others): a target, an empty text
// (no jump) or kBezPravidel; `vychozi` is what a walk that finds nothing answers.
std::string NajdiCilSkoku(const std::string& klic, int pruchod, const std::string& vychozi = {});
// Run every action of that kind of the key whose condition holds, in order; true when one ran.
bool ProvedAkcePoEntru(const std::string& klic);
bool ProvedAkcePoExitu(const std::string& klic);
bool ProvedAkcePoEntruIhned(const std::string& klic);

// What moving the cursor needs of a form. Components are numbered in the form's order.
class TFormularKurzoru {
 public:
  virtual ~TFormularKurzoru() = default;
  virtual int PocetKomponent() = 0;
  virtual std::string JmenoKomponenty(int i) = 0;
  virtual bool JeOkenni(int i) = 0;
  // Makes the control visible and the form's active control.
  virtual void Aktivuj(int i) = 0;
  virtual bool JeMrizka(int i) = 0;
  // The grid row of its set's current element (0, the title row, without one).
  virtual int RadekAktualnihoPrvku(int i) = 0;
  // The grid column of the property; −1 when it is no column.
  virtual int SloupecDleProperty(int i, const std::string& properta) = 0;
  virtual int Sloupec(int i) = 0;
  // Sets the grid's current cell without running the exit actions of the cell left.
  virtual void NastavBunku(int i, int radek, int sloupec) = 0;
  virtual bool JeSeznam(int i) = 0;
  virtual void OtevriSeznam(int i) = 0;
};

// Moves the focus to the target (control name + "#" + property name).
void NastavKurzor(TFormularKurzoru& formular, const std::string& cil, bool otevritSeznam);

}  // namespace dozizi::rowview
