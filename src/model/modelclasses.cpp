// modelclasses.cpp — registration of the forest model's element classes.
#include "model/modelclasses.h"

#include "framework/rovezclasses.h"
#include "model/codelists/codelistclasses.h"
#include "model/lesnimnozina.h"
#include "model/radeklhevidence.h"
#include "model/vlastnosti.h"

namespace dozizi::model {

// The record classes are each entered together with their MN set class, row first. The code lists
// come last through their own routine, which gets the same registry, so one call to this function
// covers both groups.
void RegisterModelClasses(framework::TRovezClasses& reg) {
  reg.Add<TObecnyLesniPrvek>();
  reg.Add<TLesniStringListElement>();
  reg.Add<TLesniMnozina>();
  reg.Add<TVlastnosti>();
  reg.Add<TVlastnostiMN>();
  reg.Add<TVlastnostiSloupcu>();
  reg.Add<TVlastnostiSloupcuMN>();
  reg.Add<TRadekLHEvidence>();
  reg.Add<TRadekLHEvidenceMN>();
  reg.Add<TSloupecRocniVykaz>();
  reg.Add<TSloupecRocniVykazMN>();
  reg.Add<TMesicKurovce>();
  reg.Add<TMesicKurovceMN>();
  RegisterCodeListClasses(reg);
}

}  // namespace dozizi::model
