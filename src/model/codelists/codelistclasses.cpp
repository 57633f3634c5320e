// codelistclasses.cpp — registration of the code-list classes and the forest walkers.
#include "model/codelists/codelistclasses.h"

#include "framework/rovezclasses.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/rirovrsh.h"
#include "model/codelists/rozhodnuti.h"
#include "model/codelists/zudwin.h"
#include "model/lesnirekursory.h"

namespace dozizi::model {

// Adds the code-list classes and the forest walkers to the registry the caller passes in, which is
// the only thing it changes. Most element classes are followed by the set class that holds them,
// so a new pair is easiest to check when kept together. Each class is a template argument of Add,
// which is why the headers defining them are included above.
void RegisterCodeListClasses(framework::TRovezClasses& reg) {
  reg.Add<TCiselRovez>();
  reg.Add<THospSoubZUD>();
  reg.Add<THospSoubKLMMN>();
  reg.Add<TLesTypZUD>();
  reg.Add<TLesTypKLMMN>();
  reg.Add<TDrKtgZUD>();
  reg.Add<TDrKtgKLMMN>();
  reg.Add<TSpecPodHSKLM>();
  reg.Add<TSpecPodHSKLMMN>();
  reg.Add<TProbirkaZUD>();
  reg.Add<TProbirkaKLMMN>();
  reg.Add<TCisHs>();
  reg.Add<TCisHsMN>();
  reg.Add<TRirovRSH>();
  reg.Add<TRirovRSHMN>();
  reg.Add<TMZDHospSoub>();
  reg.Add<TMZDHospSoubMN>();
  reg.Add<TKodPopis>();
  reg.Add<TKodPopisMN>();
  reg.Add<TOrgUr>();
  reg.Add<TOrgUrMN>();
  reg.Add<TCisSCHU>();
  reg.Add<TCisSCHUMN>();
  reg.Add<TTypRozhodnuti>();
  reg.Add<TTypRozhodnutiMN>();
  reg.Add<TKodPlocha>();
  reg.Add<TKodPlochaMN>();
  reg.Add<TKodPlochaZAST>();
  reg.Add<TKodPlochaZASTMN>();
  reg.Add<TVybText>();
  reg.Add<TVybTextMN>();
  // This class and TObsahZUDIni have no set class of their own: the first holds three TVybTextMN
  // lists, the second only plain settings.
  reg.Add<TPoznNmdDto>();
  reg.Add<TObsahZUDIni>();
  reg.Add<Tmajetky>();
  reg.Add<TmajetkyMN>();
  reg.Add<TMajPoPorostech>();
  reg.Add<TMajPoPorostechMN>();
  reg.Add<TOLH>();
  reg.Add<TOLHMN>();
  reg.Add<TTransforDleMajitele>();
  reg.Add<TTransforDleMajiteleMN>();
  reg.Add<TRadekRozhodnuti>();
  reg.Add<TRadekRozhodnutiMN>();
  // From here on come the walkers from lesnirekursory.h, which are not code lists and so have no
  // set classes beside them.
  reg.Add<TRecurursivniGroupper>();
  reg.Add<TPocetPrvku>();
  reg.Add<TPocetHolin>();
  reg.Add<TPocetPrvkuVEntite>();
  reg.Add<TVytvorSeznamPodleProperty>();
  reg.Add<TNastavHodnotuProperty>();
  reg.Add<TSumaPodleProperty>();
  reg.Add<TSumVychovaDo40LET>();
  reg.Add<TSumRetezecPodleProperty>();
  reg.Add<TMazacTridy>();
}

}  // namespace dozizi::model
