// ramec.h — what the compartment batch operations share: the walks over one loaded compartment, the
// guard that keeps an operation from throwing, criteria, the questions, and the passes' calling lists.
//
// The ordinary walk takes each set's count once when its loop starts and fetches the element at each
// index again; an element added meanwhile is not visited, and a loop never reads past the set's
// current count when elements go. A problem of one element is shown with the element's full
// designation and the walk goes on; a stop ends the walk. The keep-only walk frees the elements it drops and keeps the
// index, so the next element is looked at in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dozizi::framework {
class TElement;
}

namespace dozizi::model {

class TLesniMnozina;
class TLesniPrvek;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TLesniPlosnyPrvek;
class TEtaz;
class TDrevina;
class TZalesneni;

namespace batch {

// The element's full designation (CeleOznaceni of its level; the name for other elements).
std::string CeleOznaceni(framework::TElement& e);
// Runs f; a failure is shown with the element's designation and swallowed. A stop (ui::EPrikazPrerusen)
// is passed on to the caller untouched.
void Bezpecne(framework::TElement& e, const std::function<void()>& f);

// --- the ordinary walk; each callback runs under Bezpecne for its element
void ProDilce(TOddeleni& o, const std::function<void(TDilec&)>& f);
void ProPorosty(TOddeleni& o, const std::function<void(TPorost&)>& f);
void ProSkupiny(TOddeleni& o, const std::function<void(TPorostniSkupina&)>& f);
// Stand groups, then non-forest areas, other land and other areas, stand by stand.
void ProPlosnePrvky(TOddeleni& o, const std::function<void(TLesniPlosnyPrvek&)>& f);
void ProEtaze(TOddeleni& o, const std::function<void(TEtaz&)>& f);
void ProDreviny(TOddeleni& o, const std::function<void(TDrevina&)>& f);
void ProZalesneni(TOddeleni& o, const std::function<void(TZalesneni&)>& f);
// One set: each index below the count taken at the start and below the current count.
void ProPrvky(TLesniMnozina* mn, const std::function<void(framework::TElement&)>& f);

// --- the keep-only walk: frees each element for which zrusit answers true. zrusit is asked of every
// element in set order before any of them goes, and the dropped ones then leave the set together
// (TLesniMnozina::UvolniPodle), so that a set of thousands is not shifted once per freed element; a
// decision therefore looks at its own element and what lies below it, never at its siblings.
void PonechJen(TLesniMnozina* mn, const std::function<bool(framework::TElement&)>& zrusit);

// A criterion that selects nothing: "*" after blanks are removed.
bool KriteriumVse(const std::string& kriterium);

// A question about one element through the question store: the for-all answer of the site (klic)
// holds for the rest of the run.
bool Dotaz(const char* klic, framework::TElement& e, const std::string& otazka, const std::string& titulek = {});

// --- operations by name and the passes' calling lists
// Whether an operation of that name exists.
bool OperaceExistuje(const std::string& jmeno);
// Names of the operations that exist, in registration order.
std::vector<std::string> JmenaOperaci();

enum class TPruchod : std::uint8_t {
  Oprava,        // the in-place repair pass ("Typy úprav"), the steps ticked in its dialog
  NacteniPloch,  // the pass that first loads areas: unconditional steps before the repair list
  Vybery,        // the selection pass
  PlochyHodnot,  // the pass of loaded area values
  MapaTezeb      // the felling-map pass
};

// How a step is run.
enum class TDruhKroku : std::uint8_t {
  Vzdy,          // without condition
  Zaskrtnuto,    // when its check box is ticked
  KdyzKriterium, // when its criterion is neither "*" nor empty
  KrokPruchodu   // a step of the pass itself, not an operation of the compartment
};

struct TKrok {
  TPruchod Pruchod;
  int Poradi;              // the number of the step in the repair dialog; 0 outside it
  const char* Titulek;     // the dialog caption (empty for steps without a check box)
  const char* Operace;     // the operation's name (the pass's own step name for KrokPruchodu)
  TDruhKroku Druh;
  const char* Argument;    // "true"/"false" for the operations with menitModre; nil otherwise
  const char* Varovani;    // shown once at the start of the pass when the step is chosen; nil
  // The repair flag of the step's check box (0..85; kPriznakSnizeniZakmeneni for the stocking cut);
  // -1 for steps without a box.
  int Priznak = -1;
  // Shown before the step, followed by the compartment number; nil: nothing is shown.
  const char* TextPrubehu = nullptr;
  // The area load with repairs: its own progress text where it differs (nil: TextPrubehu; "": none),
  // and its own position (0: Poradi; -1: the step is not run there).
  const char* TextNacteni = nullptr;
  int PoradiNacteni = 0;
};

// The number of repair flags of the dialog "Typy úprav", and the flag of the stocking cut's box that
// follows them.
inline constexpr int kPocetPriznakuOprav = 86;
inline constexpr int kPriznakSnizeniZakmeneni = 86;

// The calling lists of every pass in order, as one table.
const std::vector<TKrok>& Kroky();
std::vector<TKrok> KrokyPruchodu(TPruchod p);
// The repair steps in the order the area load with repairs runs them (PoradiNacteni), with that
// load's own unconditional steps placed after their step (rows of TPruchod::NacteniPloch whose
// Poradi is not 0) and its progress texts in TextPrubehu.
std::vector<TKrok> KrokyOpravSNactenim();

// Runs the operation of a step on the compartment; a step of the pass itself or an operation that does
// not exist does nothing. Never throws.
void SpustKrok(TOddeleni& o, const TKrok& k);

}  // namespace batch
}  // namespace dozizi::model
