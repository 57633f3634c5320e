// lesnitridy.cpp — start-up registration of the forest model's element classes.
#include "model/levels/lesnitridy.h"

#include "framework/rovezclasses.h"
#include "model/codelists/codelistclasses.h"
#include "model/levels/nastaveni.h"
#include "model/levels/registrace_p.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"
#include "model/vlastnosti.h"

namespace dozizi::model {

namespace {

// Puts the forest model's classes into the class registry and keeps a list of computed properties
// registered without a body. ZaznamenejBezTela appends to that list and VypocteneBezTela hands it
// out for reading. Both reach it through one function-local static, which is built at the first
// call, so an entry can be recorded however early it comes.
std::vector<std::string>& BezTela() {
  static std::vector<std::string> v;
  return v;
}

}  // namespace

namespace detail {

// Appends in call order without looking for duplicates; "TEtaz" and "X" are stored as "TEtaz.X".
void ZaznamenejBezTela(const char* trida, const std::string& jmeno) { BezTela().push_back(std::string(trida) + "." + jmeno); }

}  // namespace detail

const std::vector<std::string>& VypocteneBezTela() { return BezTela(); }

void RegisterForestClasses(framework::TRovezClasses& reg) {
  reg.Add<TLesniStringListElement>();

  reg.Add<TVlastnosti>();
  reg.Add<TVlastnostiMN>();
  reg.Add<TVlastnostiSloupcu>();
  reg.Add<TVlastnostiSloupcuMN>();
  reg.Add<TObecnyLesniPrvek>();
  reg.Add<TLesniMnozina>();

  RegisterCodeListClasses(reg);

  reg.Add<TRadekLHEvidence>();
  reg.Add<TRadekLHEvidenceMN>();

  reg.Add<TEtaz>();
  reg.Add<TDrevina>();
  reg.Add<TDrevinaMN>();
  reg.Add<TPoskozeni>();
  reg.Add<TZalesneniMN>();
  reg.Add<TZalesneni>();
  reg.Add<TPorostniSkupinaMoje>();
  reg.Add<TZvlSt>();
  reg.Add<TKategorie1>();
  reg.Add<TDilecMoje>();
  reg.Add<TPorostMoje>();
  reg.Add<TOddeleniMoje>();
  reg.Add<TLHCMoje>();
  reg.Add<TBezlesi>();
  reg.Add<TJinyPozemek>();
  reg.Add<TOstatni>();

  // vse stays at its default false here, so the switches outside the start-up group keep their
  // values.
  ResetNastaveniModelu();
}

}  // namespace dozizi::model
