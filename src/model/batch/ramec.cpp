// ramec.cpp — the walks, the guard, the questions and the passes' calling lists.
#include "model/batch/ramec.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/operace.h"
#include "model/batch/opravy.h"
#include "model/batch/struktura.h"
#include "model/batch/vybery.h"
#include "model/calc/plochyskupiny.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

// Runs operations over one loaded compartment and decides which named steps a pass takes and in
// what order. The walks go down from subcompartment to stand, stand group, storey and row, and put
// the callback for each element under the guard Chranene: a failure becomes a warning headed by
// the designation from CeleOznaceni and the walk goes on, while a stop leaves all levels at once.
// Kroky holds the steps of the passes as rows that name an operation; KrokyPruchodu and
// KrokyOpravSNactenim choose rows from it, and SpustKrok turns a name into a call through Najdi
// and Registr. These tables are built on first use and then shared unchanged. Ticks and criteria
// are not tested here, so the caller decides whether a row applies before passing it to SpustKrok.
std::string CeleOznaceni(framework::TElement& e) {
  // The compartment is named by its number alone: number 12 gives "Oddělení 12". The other levels
  // supply their own full designation.
  if (auto* x = dynamic_cast<TOddeleni*>(&e)) return "Oddělení " + std::to_string(x->GetODD());
  if (auto* x = dynamic_cast<TDilec*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TPorost*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TPorostniSkupina*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TBezlesi*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TJinyPozemek*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TOstatni*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TEtaz*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TDrevina*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TZalesneni*>(&e)) return x->GetCeleOznaceni();
  if (auto* x = dynamic_cast<TPoskozeni*>(&e)) return x->GetCeleOznaceni();
  // An element of a type not tested above still gets a heading, its plain name, so a new level
  // needs its own branch to be reported by its designation.
  return e.GetName();
}

namespace {

// Called from the catch branches of Chranene. Anything thrown while the message is put together or
// shown leaves that guard and lands in the guard of the level above, if there is one.
void OhlasChybu(framework::TElement& e, const std::string& text) {
  ui::Ui().ShowMessage(CeleOznaceni(e) + " " + text, ui::TMessageKind::Warning);
}

// Bezpecne of a callable of any type: the walks call theirs directly, not each through a std::function.
// A stop (the Stop button, a question answered "ukončit" or refused) is no problem of the element: it
// ends the walk and reaches the command, which ends once.
template <class F>
void Chranene(framework::TElement& e, const F& f) {
  // Nothing is rolled back: values that f changed before it threw stay changed. Guards nest with
  // the walks, so the innermost one takes the error: when the second of three species rows throws,
  // it alone is reported, the third is still handled and the storey's own callback never sees the
  // failure.
  try {
    // f runs at once, within this call, so callers may pass lambdas that capture their locals by
    // reference.
    f();
  } catch (const ui::EPrikazPrerusen&) {
    // This branch has to stay ahead of the general ones. The last branch catches everything, so
    // without it a stop would be shown as a warning and the walk would go on to the next element.
    // Since each outer guard rethrows it too, a stop deep in a species row ends the whole
    // compartment.
    throw;
  } catch (const std::exception& ex) {
    // The text of the exception goes to the user as it is, after the designation, so operations
    // should throw messages that read well there.
    OhlasChybu(e, ex.what());
  } catch (...) {
    // Something thrown that is not a std::exception carries no text to show, hence the fixed
    // wording; the walk goes on here as well.
    OhlasChybu(e, "neznámá chyba");
  }
}

// ProPrvky of a callable of any type.
template <class F>
void KazdyPrvek(TLesniMnozina* mn, const F& f) {
  // A missing set counts as an empty one, so walks need no test of their own before going down a
  // level.
  if (!mn) return;
  // The count is taken once, so elements that a callback adds at the end are not visited in the
  // same walk; a callback that adds a row per element would otherwise never finish.
  const int n = mn->GetCount();
  // The second test covers a set that shrinks under the walk: with 5 elements at the start and 3
  // left after the second callback, the loop ends at index 3 instead of reading past the end. The
  // index is not moved back after a removal, so a callback that takes out elements of the set
  // being walked can miss some; PonechJen is the way to free by a condition.
  for (int i = 0; i < n && i < mn->GetCount(); ++i)
    if (framework::TElement* e = mn->Get(i)) Chranene(*e, [&] { f(*e); });
}

// The elements of a set that are a T.
template <class T, class F>
void Pro(TLesniMnozina* mn, const F& f) {
  // Elements of another type are passed over without a message. The cast also lets T be a base
  // class, which is how ProPlosnePrvky takes four different sets as TLesniPlosnyPrvek.
  KazdyPrvek(mn, [&](framework::TElement& e) {
    if (auto* t = dynamic_cast<T*>(&e)) f(*t);
  });
}

// The walks down the levels; each level's callback runs under the guard for its own element.
template <class F>
void DilceT(TOddeleni& o, const F& f) {
  // The set is fetched from the compartment outside any guard of this walk, so an error there
  // reaches the caller directly; SpustKrok catches it for the compartment.
  Pro<TDilec>(o.GetDilecMN(), f);
}
template <class F>
void PorostyT(TOddeleni& o, const F& f) {
  // The stands are fetched and walked inside the callback of their subcompartment. If fetching
  // them fails, that subcompartment is reported and the next one is still walked; the deeper walks
  // below are built the same way.
  DilceT(o, [&](TDilec& d) { Pro<TPorost>(d.GetPorostMN(), f); });
}
template <class F>
void SkupinyT(TOddeleni& o, const F& f) {
  // Covers stand groups only; non-forest, other-land and other areas lie in separate sets of the
  // stand and are reached through ProPlosnePrvky.
  PorostyT(o, [&](TPorost& p) { Pro<TPorostniSkupina>(p.GetPorostniSkupinaMN(), f); });
}
template <class F>
void EtazeT(TOddeleni& o, const F& f) {
  // Storeys exist only below stand groups here, so the species and TZalesneni walks that build on
  // this one never touch the other kinds of area.
  SkupinyT(o, [&](TPorostniSkupina& s) { Pro<TEtaz>(s.GetEtazMN(), f); });
}

}  // namespace

// The form for callers outside this file. An empty std::function does not crash: calling it throws
// std::bad_function_call, which the guard reports as a warning for e.
void Bezpecne(framework::TElement& e, const std::function<void()>& f) { Chranene(e, f); }

// Gives the callback the untyped element, so the caller casts it and deals with a type it does not
// expect; the typed walks do this through Pro.
void ProPrvky(TLesniMnozina* mn, const std::function<void(framework::TElement&)>& f) { KazdyPrvek(mn, f); }

void ProDilce(TOddeleni& o, const std::function<void(TDilec&)>& f) { DilceT(o, f); }

void ProPorosty(TOddeleni& o, const std::function<void(TPorost&)>& f) { PorostyT(o, f); }

// The callback may walk further down by itself, for instance with ProPrvky over the storeys;
// errors there are then reported for the lower element and do not cut short the work on the group.
void ProSkupiny(TOddeleni& o, const std::function<void(TPorostniSkupina&)>& f) { SkupinyT(o, f); }

// Within a stand the order is fixed: stand groups, non-forest, other land, other areas, and then
// the next stand. A failing element does not keep the later sets from being walked, as it is
// caught at its own guard; only a failure in fetching a set skips the rest of that stand.
void ProPlosnePrvky(TOddeleni& o, const std::function<void(TLesniPlosnyPrvek&)>& f) {
  PorostyT(o, [&](TPorost& p) {
    Pro<TLesniPlosnyPrvek>(p.GetPorostniSkupinaMN(), f);
    Pro<TLesniPlosnyPrvek>(p.GetBezlesiMN(), f);
    Pro<TLesniPlosnyPrvek>(p.GetJinyPozemekMN(), f);
    Pro<TLesniPlosnyPrvek>(p.GetOstatniMN(), f);
  });
}

void ProEtaze(TOddeleni& o, const std::function<void(TEtaz&)>& f) { EtazeT(o, f); }

// Goes storey by storey. A callback that needs totals for a storey cannot tell where one ends, so
// such work belongs in ProEtaze with an inner loop over the rows.
void ProDreviny(TOddeleni& o, const std::function<void(TDrevina&)>& f) {
  EtazeT(o, [&](TEtaz& e) { Pro<TDrevina>(e.GetDrevinaMN(), f); });
}

// The same descent as ProDreviny, but over the storey's TZalesneni set; a storey without that set
// is simply passed over.
void ProZalesneni(TOddeleni& o, const std::function<void(TZalesneni&)>& f) {
  EtazeT(o, [&](TEtaz& e) { Pro<TZalesneni>(e.GetZalesneniMN(), f); });
}

// Despite the name, the condition says what is to go, not what is to stay: elements for which
// zrusit returns true are freed. A missing set is left alone.
void PonechJen(TLesniMnozina* mn, const std::function<bool(framework::TElement&)>& zrusit) {
  if (!mn) return;
  mn->UvolniPodle([&](framework::TElement& e) {
    // Starts as false so that a condition that throws keeps its element: the guard reports the
    // error, the assignment never happens and the element stays. Starting from true would delete
    // data because of an error.
    bool pryc = false;
    // A stop is not held back here; it passes out through UvolniPodle in the middle of the
    // selection, so the elements after that point are not judged.
    Chranene(e, [&] { pryc = zrusit(e); });
    return pryc;
  });
}

// Only a lone star means "everything". An empty criterion does not, and neither does a star next
// to other text, such as "*,5".
bool KriteriumVse(const std::string& kriterium) { return common::BezMezer(kriterium) == "*"; }

// Puts the designation on a line of its own above the question, so that compartment 12 is asked
// about as "Oddělení 12" and then the text. The key goes on unchanged to AskYesNoForAll; questions
// meant to be answered separately must not share one.
bool Dotaz(const char* klic, framework::TElement& e, const std::string& otazka, const std::string& titulek) {
  return common::AskYesNoForAll(klic, CeleOznaceni(e) + "\n" + otazka, titulek);
}

// --- operations by name

namespace {

// One operation and the way to call it. Exactly one of the two pointers is set: SpustKrok takes
// SModrymi if it is there and otherwise calls Bez without testing it, so an entry with neither
// would crash.
struct TZaznam {
  // Has to be a string literal or live as long as the program, because the index in Najdi keeps a
  // view of these characters and not a copy.
  const char* Jmeno;
  void (*Bez)(TOddeleni&);
  // For operations with a switch, such as DoplnLVS; the flag comes from the Argument of the step,
  // so a single entry serves both the "true" and the "false" row of the calling list.
  void (*SModrymi)(TOddeleni&, bool);
};

// Returned by reference to a static that is never changed after it is built. Najdi keeps pointers
// to its entries, so adding entries at run time could move them and leave those pointers dangling.
const std::vector<TZaznam>& Registr() {
  // A new operation needs a row here under exactly the name that Kroky uses, letter case included;
  // a step whose name is not found does nothing and gives no message. Names declared in several
  // forms, such as DoplnBarvy, need the static_cast to pick the one taking just the compartment.
  // DoplnTskZTerTyp is wrapped because it wants a flag; the wrapper reads VerzeProROZEridid on
  // each call, so a changed setting counts from the next compartment.
  static const std::vector<TZaznam> r = {
      {"Uprav_Obm_ObnD_PocObn_ZUDWin", &Uprav_Obm_ObnD_PocObn_ZUDWin, nullptr},
      {"UpravHosp_zp_dleHSKLMWin", &UpravHosp_zp_dleHSKLMWin, nullptr},
      {"SmazMZD", &SmazMZD, nullptr},
      {"DoplnMZDKdeNeni", &DoplnMZDKdeNeni, nullptr},
      {"UpravPOC_OBNOVYna1", &UpravPOC_OBNOVYna1, nullptr},
      {"VyberMzdHsLTADoplndoMZDHospSoubMN", &VyberMzdHsLTADoplndoMZDHospSoubMN, nullptr},
      {"SrovnejDrevinyPodleZastoupeni", &SrovnejDrevinyPodleZastoupeni, nullptr},
      {"SrovnejZalesneniPodleZastoupeni", &SrovnejZalesneniPodleZastoupeni, nullptr},
      {"prepoctiETAZ_PPzPSK_PdleZUR", &prepoctiETAZ_PPzPSK_PdleZUR, nullptr},
      {"prepoctiDR_ZAS_HA", &prepoctiDR_ZAS_HA, nullptr},
      {"prepoctiDR_ZAS_CEL", &prepoctiDR_ZAS_CEL, nullptr},
      {"prepoctiPodil_EtAEtaz_PS", &prepoctiPodil_EtAEtaz_PS, nullptr},
      {"UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P", &UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P, nullptr},
      {"prepoctiPodil_ET_parcPl_ZakmNaPS_ET", &prepoctiPodil_ET_parcPl_ZakmNaPS_ET, nullptr},
      {"prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET", &prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET, nullptr},
      {"ZasobyZeZastAZakm", &ZasobyZeZastAZakm, nullptr},
      {"OpravBonity", &OpravBonity, nullptr},
      {"DoplnPocitaneZakmeneniIntVsude", &DoplnPocitaneZakmeneniIntVsude, nullptr},
      {"SrovnejDR_ZAS_HAaN_ObjemHaTVDreviny", &SrovnejDR_ZAS_HAaN_ObjemHaTVDreviny, nullptr},
      {"NastavPlochyNa1Ha", &NastavPlochyNa1Ha, nullptr},
      {"VlozPlochyZasahu_P0135", &VlozPlochyZasahu_P0135, nullptr},
      {"SmazVsechnyZasahy", &SmazVsechnyZasahy, nullptr},
      {"ZrusZalesneniATezby", &ZrusZalesneniATezby, nullptr},
      {"NastavBarvynaMenitVse", &NastavBarvynaMenitVse, nullptr},
      {"NastavZdaMenitPodleBarev", &NastavZdaMenitPodleBarev, nullptr},
      {"nastavZdaMenitPlochy", &nastavZdaMenitPlochy, nullptr},
      {"doplnPodil_TO_P", &doplnPodil_TO_P, nullptr},
      {"SmazKubikyVProbirkachVcetnePtObl", &SmazKubikyVProbirkachVcetnePtObl, nullptr},
      {"SmazKubikyVProbirkachMimoPtObl", &SmazKubikyVProbirkachMimoPtObl, nullptr},
      {"SmazKubikyVProbirkachMimoZvlST7azaroven56", &SmazKubikyVProbirkachMimoZvlST7azaroven56, nullptr},
      {"SmazKubikyVProbirkachNad40", &SmazKubikyVProbirkachNad40, nullptr},
      {"SmazKubProbKdyzProcTO", &SmazKubProbKdyzProcTO, nullptr},
      {"SmazKubikyVTezbeObnovni", &SmazKubikyVTezbeObnovni, nullptr},
      {"SmazID_TOaID_TV", &SmazID_TOaID_TV, nullptr},
      {"SmazTO_NALiTV_NALKdeNeniPlocha", &SmazTO_NALiTV_NALKdeNeniPlocha, nullptr},
      {"Smaz0TO_NALi", &Smaz0TO_NALi, nullptr},
      {"PlVychEtaz", &PlVychEtaz, nullptr},
      {"Nuluj_P0135", static_cast<void (*)(TOddeleni&)>(&Nuluj_P0135), nullptr},
      // value repairs
      {"DoplnPodleZjistZasob", &DoplnPodleZjistZasob, nullptr},
      {"DoplnZpZdPodleBarev", &DoplnZpZdPodleBarev, nullptr},
      {"UberZasobyvZone2AB", &UberZasobyvZone2AB, nullptr},
      {"DoplnVymlDub", &DoplnVymlDub, nullptr},
      {"DoplnImisRirov", &DoplnImisRirov, nullptr},
      {"DoplnImisRirov1", &DoplnImisRirov1, nullptr},
      {"DoplnImisRirov2", &DoplnImisRirov2, nullptr},
      {"DoplnImisRirov3", &DoplnImisRirov3, nullptr},
      {"DoplnMZDDleHS", &DoplnMZDDleHS, nullptr},
      {"DoplnMZDDleHSkde999aNeniModre", &DoplnMZDDleHSkde999aNeniModre, nullptr},
      {"DoplnMZDSpecialne", &DoplnMZDSpecialne, nullptr},
      {"UpravHSdleZUDWin", &UpravHSdleZUDWin, nullptr},
      {"OpravOdkorneni", &OpravOdkorneni, nullptr},
      {"OdkorniPokudJePrikornnene", &OdkorniPokudJePrikornnene, nullptr},
      {"UberZasobyvZone2C", &UberZasobyvZone2C, nullptr},
      {"SnizZakmProBruxu", &SnizZakmProBruxu, nullptr},
      {"OpravProbirky100", &OpravProbirky100, nullptr},
      {"OpravTezbyCele", &OpravTezbyCele, nullptr},
      {"OpravTezbyDrBile", &OpravTezbyDrBile, nullptr},
      {"DopTVvsude", &DopTVvsude, nullptr},
      {"UberProbirky", &UberProbirky, nullptr},
      {"OpravDuvodTez0Ml80LetNa4a6", &OpravDuvodTez0Ml80LetNa4a6, nullptr},
      {"SmazEtazeKdeNejsouKubikyTezby", &SmazEtazeKdeNejsouKubikyTezby, nullptr},
      {"smazprazdneZalesneni", &smazprazdneZalesneni, nullptr},
      {"OpravTVDreviny", &OpravTVDreviny, nullptr},
      {"PlHolinyDoZalesneni", &PlHolinyDoZalesneni, nullptr},
      {"PlTezbyDoZalesneni", &PlTezbyDoZalesneni, nullptr},
      {"doplnPlochyProbirek", &doplnPlochyProbirek, nullptr},
      {"DoplnBarvy", static_cast<void (*)(TOddeleni&)>(&DoplnBarvy), nullptr},
      // structure, designations, site and status codes
      {"DoplnStareOznDoPSK_text", &DoplnStareOznDoPSK_text, nullptr},
      {"doplnDilceKPorostum", &doplnDilceKPorostum, nullptr},
      {"smazCisloTel", static_cast<void (*)(TOddeleni&)>(&smazCisloTel), nullptr},
      {"UpravORG_UROVEN3NaJednoMisto", &UpravORG_UROVEN3NaJednoMisto, nullptr},
      {"UberNulyVPSK", &UberNulyVPSK, nullptr},
      {"Uber0vOznPSK", &Uber0vOznPSK, nullptr},
      {"SmazXXXvv", &SmazXXXvv, nullptr},
      {"OpravRovnase", &OpravRovnase, nullptr},
      {"PorostyDleDilcu", &PorostyDleDilcu, nullptr},
      {"OpravZedover", &OpravZedover, nullptr},
      {"DoplnCIL_HSzHS", &DoplnCIL_HSzHS, nullptr},
      {"DoplnTer_typDleLT", &DoplnTer_typDleLT, nullptr},
      {"DoplnTskZTerTyp", +[](TOddeleni& o) { DoplnTskZTerTyp(o, NastaveniModelu().VerzeProROZEridid); }, nullptr},
      {"DoplnORPzKU", &DoplnORPzKU, nullptr},
      {"DoplnORPdleKU6", &DoplnORPdleKU6, nullptr},
      {"DoplnDanDleKat", &DoplnDanDleKat, nullptr},
      {"MajitelNa9Mist", &MajitelNa9Mist, nullptr},
      {"DoplnOchranuProSumavu", &DoplnOchranuProSumavu, nullptr},
      {"DoplnSLTDoBZLJP", nullptr, &DoplnSLTDoBZLJP},
      {"DoplnLVS", nullptr, &DoplnLVS},
      {"SmazPskBzlJpOstSNulovouVymerou", &SmazPskBzlJpOstSNulovouVymerou, nullptr},
      {"smazPrazdnePorostyaDilce", &smazPrazdnePorostyaDilce, nullptr},
      // stand fills from the side tables
      {"DoplnKateg", &DoplnKateg, nullptr},
      {"DoplnOchrPrir", static_cast<void (*)(TOddeleni&)>(&DoplnOchrPrir), nullptr},
      {"DoplnOchrPrirJenBzlJineOst", static_cast<void (*)(TOddeleni&)>(&DoplnOchrPrirJenBzlJineOst), nullptr},
      {"DoplnPoznamkuDleKategPor", static_cast<void (*)(TOddeleni&)>(&DoplnPoznamkuDleKategPor), nullptr},
      {"DoplnZvlST", &DoplnZvlST, nullptr},
      {"DoplnZvlSTBezSmazaniModrych", static_cast<void (*)(TOddeleni&)>(&DoplnZvlSTBezSmazaniModrych), nullptr},
      {"DoplnZvlSTBezSmazaniVsech", &DoplnZvlSTBezSmazaniVsech, nullptr},
      {"DoplnPLTzLT", static_cast<void (*)(TOddeleni&)>(&DoplnPLTzLT), nullptr},
      {"DoplnPLTzLTAbyVyhovelMirbe", static_cast<void (*)(TOddeleni&)>(&DoplnPLTzLTAbyVyhovelMirbe), nullptr},
      {"DoplnCIL_HSzLT", static_cast<void (*)(TOddeleni&)>(&DoplnCIL_HSzLT), nullptr},
      {"DoplnLTDoBZLJP", nullptr, &DoplnLTDoBZLJP},
      {"DoplnOchrPrirText", static_cast<void (*)(TOddeleni&)>(&DoplnOchrPrirText), nullptr},
      {"SmazNulyVNasOchrPrir", static_cast<void (*)(TOddeleni&)>(&SmazNulyVNasOchrPrir), nullptr},
      {"SmazZruseneStatutyOchPrir", static_cast<void (*)(TOddeleni&)>(&SmazZruseneStatutyOchPrir), nullptr},
  };
  return r;
}

// The operations by name, indexed once: a pass looks up its steps for every compartment. A name
// registered twice is found as its first entry.
const TZaznam* Najdi(std::string_view jmeno) {
  // Built on the first lookup by a lambda that runs once; the initialisation of a local static is
  // also guarded by the language when several threads arrive together.
  static const std::unordered_map<std::string_view, const TZaznam*> podleJmena = [] {
    std::unordered_map<std::string_view, const TZaznam*> m;
    // The loop variable must stay a reference. Taking the address of a copy would store a pointer
    // that is dead after the first turn. emplace leaves an existing key alone, which is what makes
    // the first entry win.
    for (const TZaznam& z : Registr()) m.emplace(z.Jmeno, &z);
    return m;
  }();
  const auto it = podleJmena.find(jmeno);
  return it != podleJmena.end() ? it->second : nullptr;
}

}  // namespace

// Tells whether SpustKrok could find the name. False is also the right answer for steps that a
// pass carries out itself, such as zmen9KUdle3q2002, so it is no proof that a row of Kroky is
// misspelt.
bool OperaceExistuje(const std::string& jmeno) { return Najdi(jmeno) != nullptr; }

// Keeps the order of registration, not the alphabet or the order in which passes run; the names
// are copied, so the caller may sort or change the list.
std::vector<std::string> JmenaOperaci() {
  std::vector<std::string> out;
  for (const TZaznam& z : Registr()) out.emplace_back(z.Jmeno);
  return out;
}

// Runs the operation of one row on one compartment. Of the kinds of step only KrokPruchodu is told
// apart: a ticked, an unconditional and a criterion row are all simply run, so calling this for a
// row that the user did not tick changes the data.
void SpustKrok(TOddeleni& o, const TKrok& k) {
  // Such a row marks a place in the order where the pass does the work itself. It returns before
  // the lookup, so it stays without effect here even if an operation of the same name is
  // registered.
  if (k.Druh == TDruhKroku::KrokPruchodu) return;
  // A row without an operation and a row with an unknown name end the same way, in a silent
  // return, and the pass goes on with its next step.
  const TZaznam* z = k.Operace ? Najdi(k.Operace) : nullptr;
  if (!z) return;
  // Only the exact text "true" switches the flag on; null, "false" or "True" all give false. The
  // DoplnLVS row of step 71 therefore runs with true and that of step 72 with false. Operations
  // without a switch ignore the value.
  const bool arg = k.Argument && std::string_view(k.Argument) == "true";
  // The outermost guard, for errors that no walk inside the operation has caught: they are
  // reported under the compartment and the following steps can still run. A stop goes on to the
  // caller.
  Bezpecne(o, [&] {
    if (z->SModrymi)
      z->SModrymi(o, arg);
    else
      z->Bez(o);
  });
}

// --- the calling lists

namespace {

// These short names exist to keep the rows of the table below readable; they mean nothing outside
// it.
constexpr TPruchod O = TPruchod::Oprava;
constexpr TDruhKroku Z = TDruhKroku::Zaskrtnuto;
constexpr TDruhKroku V = TDruhKroku::Vzdy;
// Used for steps that need more than the compartment, for instance the tables and the flag that
// zmen9KUdle3q2002 takes, and so do not fit either call form in TZaznam.
constexpr TDruhKroku P = TDruhKroku::KrokPruchodu;
constexpr TDruhKroku K = TDruhKroku::KdyzKriterium;

}  // namespace

// The single source of the order of steps for all passes. Callers get the shared table itself and
// must copy a row, as KrokyOpravSNactenim does, before changing its texts.
const std::vector<TKrok>& Kroky() {
  // Fields are filled by position, so a field added in the middle of TKrok shifts every row.
  // Within a pass the rows stand in running order, and two rows may share a number: step 28 frees
  // areas first and then runs smazPrazdnePorostyaDilce. The last field places a repair row in the
  // loading pass: negative leaves it out, a positive number replaces its own and 0 keeps it.
  // DoplnPodleZjistZasob is listed as steps 17 and 84, but the -1 of the latter keeps it from
  // running twice there.
  static const std::vector<TKrok> k = {
      // The in-place repair pass: first without condition, then the ticked steps in dialog order.
      {O, 0, "", "SmazID_TOaID_TV", V, nullptr, nullptr, -1, nullptr, nullptr, -1},
      // Lowers stocking and stocks again on every run, so it runs only when chosen.
      {O, 0, "Sniž zakmenění a zásoby HS 451 nad 80 let", "SnizZakmProBruxu", Z, nullptr,
       "BACHA BACHA snižejeme zakmenění a zásoby", kPriznakSnizeniZakmeneni, nullptr, nullptr, -1},
      {O, 1, "Sprav odkorněná data", "OpravOdkorneni", Z, nullptr, nullptr, 16, "Upravuji odkornenna data , oddělení "},
      {O, 2, "Uprav poč.obnovy na 1", "UpravPOC_OBNOVYna1", Z, nullptr, nullptr, 0, "Upravuji POC_OBNOVY na 1 , oddělení "},
      {O, 3, "Nastav plochy na 1 ha", "NastavPlochyNa1Ha", Z, nullptr, nullptr, 83, "Nastavuji Plochy na 1ha , oddělení "},
      {O, 4, "Srovnej drev. dle zast.", "SrovnejDrevinyPodleZastoupeni", Z, nullptr, nullptr, 1, "Srovnávám dřevin oddělení "},
      {O, 5, "Srovnej drev.zal. dle zast.", "SrovnejZalesneniPodleZastoupeni", Z, nullptr, nullptr, 17,
       "Srovnávám zalesneni oddělení "},
      {O, 6, "Doplň kategorie", "DoplnKateg", Z, nullptr, nullptr, 21, "Doplňuju kateg oddělení "},
      {O, 7, "Doplň ochranu přírody", "DoplnOchrPrir", Z, nullptr, nullptr, 48, "Doplňuju OchrPrir oddělení "},
      {O, 8, "Doplň ochr.přír. jen bzl.jp.ost.", "DoplnOchrPrirJenBzlJineOst", Z, nullptr, nullptr, 80,
       "Doplňuju OchrPrir oddělení ", "Doplňuju OchrPrirJenBzlJineOst oddělení "},
      {O, 9, "Doplň poznamku z kategPor", "DoplnPoznamkuDleKategPor", Z, nullptr, nullptr, 52,
       "Doplňuju PoznamkuDleKategPor oddělení "},
      {O, 10, "Doplň NP a zóny pro Šumavu", "DoplnOchranuProSumavu", Z, nullptr, nullptr, 53, "Doplňuju ochProSum oddělení "},
      {O, 11, "Doplň zvláštní st.", "DoplnZvlST", Z, nullptr, nullptr, 22, "Doplňuju zvlSt oddělení "},
      {O, 12, "Kod majitele na 9 míst", "MajitelNa9Mist", Z, nullptr, nullptr, 72, " MajitelNa9Mist "},
      {O, 13, "Revír (ORG_UR3) na jedno místo", "UpravORG_UROVEN3NaJednoMisto", Z, nullptr, nullptr, 73,
       " UpravORG_UROVEN3NaJednoMisto "},
      {O, 14, "Doplň zvl. st., nemaž ručně zadané", "DoplnZvlSTBezSmazaniModrych", Z, nullptr, nullptr, 37,
       "Doplňuju zvlSt bez modr oddělení "},
      {O, 15, "Důvod těžby 0 pod 80 let na 4 a 6", "OpravDuvodTez0Ml80LetNa4a6", Z, nullptr, nullptr, 41,
       "OpravDuvodTez0Ml80LetNa4a6 , oddělení "},
      {O, 16, "Doplň zvl. st., ponech všechny", "DoplnZvlSTBezSmazaniVsech", Z, nullptr, nullptr, 42,
       "DoplnZvlSTBezSmazaniVsech  oddělení "},
      {O, 17, "Doplň barvy dle M_Z_Zasob", "DoplnPodleZjistZasob", Z, nullptr, nullptr, 23, "Doplňuju barDleMZjZas oddělení "},
      {O, 18, "Doplň imise pro rirov ", "DoplnImisRirov", Z, nullptr, nullptr, 24, "Doplňuju ImisRirov oddělení "},
      {O, 19, "Doplň imise pro rirov 1", "DoplnImisRirov1", Z, nullptr, nullptr, 25, "Doplňuju ImisRirov1 oddělení "},
      {O, 20, "Doplň imise pro rirov 2", "DoplnImisRirov2", Z, nullptr, nullptr, 26, "Doplňuju ImisRirov2 oddělení "},
      {O, 21, "Doplň imise pro rirov 3", "DoplnImisRirov3", Z, nullptr, nullptr, 27, "Doplňuju ImisRirov3 oddělení "},
      {O, 22, "Doplň obec s roz. půs. z KÚ ", "DoplnORPzKU", Z, nullptr, nullptr, 28, "Doplňuju ORPzKU oddělení "},
      {O, 23, "Smaž kubíky v probírkách nad 40 let.", "SmazKubikyVProbirkachNad40", Z, nullptr, nullptr, 20,
       "Mažu kubíky probirky nad 40. oddělení ", "Mažu kubíky probirky nad 40 let. Oddělení "},
      {O, 24, "Smaž kubíky v těžbách obnovních", "SmazKubikyVTezbeObnovni", Z, nullptr, nullptr, 85,
       "Mažu kubíky v těžbách obnovních "},
      {O, 25, "Smaž kubíky v probírkách pokud je procento TO", "SmazKubProbKdyzProcTO", Z, nullptr, nullptr, 74,
       "Mažu kubíky probirky tam, kde je procento těžby "},
      {O, 26, "Doplň TER_TYP dle LT", "DoplnTer_typDleLT", Z, nullptr, nullptr, 75, "Doplňuju Ter_typ dle LT "},
      {O, 27, "Doplň pův.ozn. do PSK_TEXT", "DoplnStareOznDoPSK_text", Z, nullptr, nullptr, 76,
       "Doplňuju Stare ozn. do PSK_text "},
      {O, 28, "Smaž PskBzlJpOst s 0 výměrou", "SmazPskBzlJpOstSNulovouVymerou", Z, nullptr, nullptr, 82},
      {O, 28, "Smaž PskBzlJpOst s 0 výměrou", "smazPrazdnePorostyaDilce", Z, nullptr, nullptr, 82},
      {O, 29, "Smaž kubíky v probírkách. V ptačích  obl. 55,56 ponechat", "SmazKubikyVProbirkachMimoPtObl", Z,
       nullptr, nullptr, 19, "Mažu kubíky probirky. oddělení "},
      {O, 30, "Smaž kubíky v probírkách. Zvl.st 7 současně s 56 ponechat", "SmazKubikyVProbirkachMimoZvlST7azaroven56",
       Z, nullptr, nullptr, 47, "Mažu kubíky probirky. oddělení "},
      {O, 31, "Smaž kubíky v probírkách.", "SmazKubikyVProbirkachVcetnePtObl", Z, nullptr, nullptr, 18,
       "Mažu kubíky probirky. oddělení "},
      {O, 32, "Smaz skupiny XXX vv.", "SmazXXXvv", Z, nullptr, nullptr, 2, "Mažu XXXvv oddělení "},
      {O, 33, "Smaz znak \"=\"", "OpravRovnase", Z, nullptr, nullptr, 3, "Mažu \"=\" v oddělení "},
      {O, 34, "Doplň HS dle ZUD", "VypoctiHospSoub", P, nullptr, nullptr, 5, "UpravHSdleZUD a podmínek "},
      {O, 35, "Obn.d.,obmytí,poč.obn", "Uprav_Obm_ObnD_PocObn_ZUDWin", Z, nullptr, nullptr, 4,
       "UpravPocObnObmytObnDdleZUDWin "},
      {O, 36, "Hosp.způsob dle HS", "UpravHosp_zp_dleHSKLMWin", Z, nullptr, nullptr, 6, "UpravHosp_zp_dleHSKLMWin "},
      {O, 37, "Uprav LHC Vodid", "OpravZedover", Z, nullptr, nullptr, 7, "Upravuji Zedover "},
      {O, 38, "Smaž MZD kde nemá být", "SmazMZD", Z, nullptr, nullptr, 8, "Mažu MZD "},
      {O, 39, "Doplň pl.hol. do zalesnění", "PlHolinyDoZalesneni", Z, nullptr, nullptr, 9, "Doplňuju hol. do zal. "},
      {O, 40, "Doplň pl.těžby do zal.", "PlTezbyDoZalesneni", Z, nullptr, nullptr, 10, "Doplňuju TO do zal. "},
      {O, 41, "Doplň pl. probírek.", "doplnPlochyProbirek", Z, nullptr, nullptr, 15, "Doplňuju plochy probirek. "},
      {O, 42, "Doplň MZD", "DoplnMZDDleHS", Z, nullptr, nullptr, 11, "Doplňuju MZD "},
      {O, 43, "Doplň MZD, nech modré", "DoplnMZDDleHSkde999aNeniModre", Z, nullptr, nullptr, 39, "Doplňuju MZDmodr ",
       "Doplňuju MZD "},
      {O, 44, "Snížení zásob ve II.AB(pro NP Šumava)", "UberZasobyvZone2AB", Z, nullptr, nullptr, 12},
      {O, 45, "Snížení zásob ve II.C (pro NP Šumava)", "UberZasobyvZone2C", Z, nullptr, nullptr, 13},
      {O, 46, "Navrhni probírky všude", "DoplnKubikyDoProbirek", P, nullptr, nullptr, 14, nullptr, nullptr, 47},
      {O, 46, "Navrhni probírky všude", "DopTVvsude", Z, nullptr, nullptr, 14, nullptr, nullptr, 47},
      {O, 47, "Navrhni probírky v induktivních a bez pl. mýtních ", "NavrhniProbirkyDeduktivnichBezTezby", P, nullptr,
       nullptr, 38, nullptr, nullptr, 46},
      {O, 48, "Doplň kubíky do probírek (i v modrých)", "DoplnKubikyDoProbirek", P, nullptr, nullptr, 34},
      {O, 49, "Doplň kubíky do probírek.  Modré nechat. ", "DoplnKubikyDoProbirekBezModrych", P, nullptr, nullptr, 51},
      {O, 50, "Přepočti kubíky v probírkách v deduktivních", "PrepoctiKubikyTVvDeduktivnich", P, nullptr, nullptr, 46},
      {O, 51, "Přepočti kubíky v probírkách v deduktivních. Vynech PP", "PrepoctiKubikyTVvDeduktivnichBezPP", P, nullptr,
       nullptr, 63},
      {O, 52, "Přepočti kubíky v probírkách v deduktivních. Vynech PP Dorvikka", "PrepoctiKubikyTVvDedukVybranychOdd",
       P, nullptr, nullptr, 77},
      {O, 53, "Přepočítej absolutní bonity", "OpravBonity", Z, nullptr, nullptr, 78, nullptr, nullptr, 54},
      {O, 54, "Přepočti parciální plochy dle skut.pl.etáže.", "prepoctiETAZ_PPzPSK_PdleZUR", Z, nullptr, nullptr, 64,
       nullptr, nullptr, 53},
      {O, 55, "Přepočti zásobu na 1ha dle skut.pl.etáže.", "prepoctiDR_ZAS_HA", Z, nullptr, nullptr, 65},
      {O, 56, "Přepočti celk. zásobu dle skut.pl.etáže.", "prepoctiDR_ZAS_CEL", Z, nullptr, nullptr, 66},
      {O, 57, "Vypočti Podil_Et a Etaz_PS", "prepoctiPodil_EtAEtaz_PS", Z, nullptr, nullptr, 67},
      {O, 58, "U 1 etážových PSK dej PODIL_ET=100  a  ETAZ_PS=PSK_P", "UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P", Z,
       nullptr, nullptr, 79},
      {O, 59, "Označení PSK z etáží", "Uber0vOznPSK", Z, nullptr, nullptr, 54},
      {O, 60, "Uprav těžby celých skupin", "OpravTezbyCele", Z, nullptr, nullptr, 29},
      {O, 61, "Oprav bílé kubíky těžeb", "OpravTezbyDrBile", Z, nullptr, nullptr, 43},
      {O, 62, "U prob 100% dej probír = zásoba drev ", "OpravProbirky100", Z, nullptr, nullptr, 44},
      {O, 63, "Uber nuly v označení PSK", "UberNulyVPSK", Z, nullptr, nullptr, 45},
      {O, 64, "Vypočti znovu zásoby", "ZasobyZeZastAZakm", Z, nullptr, nullptr, 36},
      {O, 65, "Změň 9 míst KU dle 2001 KU3q ", "zmen9KUdle3q2002", P, nullptr, nullptr, 33},
      {O, 66, "Doplň ter. skupinu.", "DoplnTskZTerTyp", Z, nullptr, nullptr, 35},
      {O, 67, "Doplň pouze ORP", "DoplnORPdleKU6", Z, nullptr, nullptr, 31},
      {O, 68, "Doplň 6-ti míst. KÚ a ORP", "OpravKU9Na6aDoplnORP", P, nullptr, nullptr, 30},
      {O, 69, "Doplň LT včetně modrých  do BZL,JP", "DoplnLTDoBZLJP", Z, "true", nullptr, 62},
      {O, 70, "Doplň LT modré ponechat  do BZL,JP", "DoplnLTDoBZLJP", Z, "false", nullptr, 61},
      {O, 71, "Doplň LVS včetně modrých", "DoplnLVS", Z, "true", nullptr, 58},
      {O, 72, "Doplň LVS  modré ponechat", "DoplnLVS", Z, "false", nullptr, 57},
      {O, 73, "Doplň SLT včetně modrých   do BZL,JP", "DoplnSLTDoBZLJP", Z, "true", nullptr, 60},
      {O, 74, "Doplň SLT  modré ponechat  do BZL,JP", "DoplnSLTDoBZLJP", Z, "false", nullptr, 59},
      {O, 75, "Doplň PLT z LT dle DUZ", "DoplnPLTzLT", Z, nullptr, nullptr, 49, "Doplňuju DoplnPLTzLT oddělení "},
      {O, 76, "Doplň PLT z LT dle standardu", "DoplnPLTzLTAbyVyhovelMirbe", Z, nullptr, nullptr, 50,
       "Doplňuju DoplnPLTzLTMirba oddělení "},
      {O, 77, "Doplň CIL_HS z LT", "DoplnCIL_HSzLT", Z, nullptr, nullptr, 68, "Doplňuju DoplnCIL_HSzLT oddělení "},
      {O, 78, "Doplň CIL_HS z HS", "DoplnCIL_HSzHS", Z, nullptr, nullptr, 69, "Doplňuju DoplnCIL_HSzHS oddělení "},
      {O, 79, "Smaz nuly v TO_NAL", "Smaz0TO_NALi", Z, nullptr, nullptr, 70, "Doplňuju Smaz0TO_NAL oddělení "},
      {O, 80, "Smaz nal. TO a TV.kde neni plocha", "SmazTO_NALiTV_NALKdeNeniPlocha", Z, nullptr, nullptr, 81,
       "Doplňuju SmazTO_NALiTV_NALKdeNeniPlocha oddělení "},
      {O, 81, "Uprav plochy vých. zásahů v etažích", "PlVychEtaz", Z, nullptr, nullptr, 71, "Doplňuju PlVychEtaz oddělení "},
      {O, 82, "Daň do lesů ochran. a zvl. určení.", "DoplnDanDleKat", Z, nullptr, nullptr, 32},
      {O, 83, "Doplň MAJ_DRUH z tabulky Majetky", "DoplnMAJ_DRUHdleTabulky", P, nullptr, nullptr, 84},
      {O, 84, "Doplň barvy dle M_Z_Zasob", "DoplnPodleZjistZasob", Z, nullptr, nullptr, 23, "Doplňuju barDleMZjZas oddělení ",
       nullptr, -1},
      {O, 85, "Uprav zásoby výmladkového dubu.", "DoplnVymlDub", Z, nullptr, nullptr, 40, "Doplňuju VymlDub  oddělení ", ""},
      {O, 86, "Přejmenuj porosty dle dílců", "PorostyDleDilcu", Z, nullptr, nullptr, 55, "Doplňuju PorostyDleDilcu  oddělení "},
      {O, 87, "Přejmenuj dílce dle porostů", "doplnDilceKPorostum", Z, nullptr, nullptr, 56,
       "Doplňuju PorostyDleDilcu  oddělení "},
      // The pass that first loads areas: these without condition, then the repair list above in its own
      // order, with the stock tally after step 41.
      // once, without the stocking cut).
      {TPruchod::NacteniPloch, 0, "", "SmazID_TOaID_TV", V, nullptr, nullptr},
      {TPruchod::NacteniPloch, 0, "PridejCislo_TEL", "smazCisloTel", K, nullptr, nullptr},
      {TPruchod::NacteniPloch, 0, "", "DoplnBarvy", V, nullptr, nullptr},
      {TPruchod::NacteniPloch, 0, "", "DoplnPodleZjistZasob", V, nullptr, nullptr},
      {TPruchod::NacteniPloch, 0, "", "nastavZdaMenitPlochy", V, nullptr, nullptr},
      {TPruchod::NacteniPloch, 0, "", "doplnPodil_TO_P", V, nullptr, nullptr},
      {TPruchod::NacteniPloch, 41, "", "Odkorneni", P, nullptr, nullptr},
      // The selection pass.
      {TPruchod::Vybery, 0, "", "smazJineKURevir", K, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineLES_URADy", K, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazvybIndDedukt", K, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineKatastry", K, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazDlePlochyMajitelu", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "SmazPodleHS", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "SmazPodleCil_HS", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "SmazPodleDruhehoZnakuVPsk", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazDleKraje", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazDleMaj_Druh", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazDleMAJ_KOD", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazDleCislo_TEL", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "SmazJineORG_UROVne", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineOLH", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineKategorie", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineZVL_STATUT", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineZVL_STATUTbezPrekryvu", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineKAT_PAR_KOD", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJineUzivatel", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJinouOchrPrir", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazJinouZonu", V, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "Smaz_PonechJenEVL_PO_Zvlst55_56", Z, nullptr, nullptr},
      {TPruchod::Vybery, 0, "", "smazPrazdnePorostyaDilce", V, nullptr, nullptr},
      // The pass of loaded area values.
      {TPruchod::PlochyHodnot, 0, "", "SmazID_TOaID_TV", V, nullptr, nullptr},
      {TPruchod::PlochyHodnot, 0, "PridejCislo_TEL", "smazCisloTel", K, nullptr, nullptr},
      {TPruchod::PlochyHodnot, 0, "", "DoplnBarvy", V, nullptr, nullptr},
      {TPruchod::PlochyHodnot, 0, "", "DoplnPodleZjistZasob", V, nullptr, nullptr},
      {TPruchod::PlochyHodnot, 0, "", "nastavZdaMenitPlochy", V, nullptr, nullptr},
      {TPruchod::PlochyHodnot, 0, "", "doplnPodil_TO_P", V, nullptr, nullptr},
      // The felling-map pass.
      {TPruchod::MapaTezeb, 0, "", "SmazID_TOaID_TV", V, nullptr, nullptr},
      {TPruchod::MapaTezeb, 0, "", "Nuluj_P0135", V, nullptr, nullptr},
      {TPruchod::MapaTezeb, 0, "", "VlozPlochyZasahu_P0135", V, nullptr, nullptr},
  };
  return k;
}

// Gives the repair steps as the area-loading pass runs them: some left out, some in another place,
// some with another progress text, and the load's stock tally put in between. The load's own rows
// numbered 0 are not in the result; the caller gets those from KrokyPruchodu, which returns the
// tally row as well.
std::vector<TKrok> KrokyOpravSNactenim() {
  // A row together with its sort key. The key is kept apart because the place in this list can
  // differ from the number written in the row.
  struct TPolozka {
    int Poradi;
    int Vlozeni;   // 0: a repair step; 1: the load's own step after the repair step of that number
    // A copy, so that the progress text can be exchanged without touching the shared table.
    TKrok Krok;
  };
  std::vector<TPolozka> v;
  // Collects in table order, and the sort relies on that for rows with equal keys.
  for (const TKrok& k : Kroky()) {
    // Above 0 only the Odkorneni row qualifies, with 41. It gets the key (41, 1), behind
    // doplnPlochyProbirek with (41, 0) and ahead of step 42. The next line then drops the row from
    // the repair branch because its pass is different.
    if (k.Pruchod == TPruchod::NacteniPloch && k.Poradi > 0) v.push_back({k.Poradi, 1, k});
    // The negative place leaves out SmazID_TOaID_TV, which the load already has among its own
    // first rows, and SnizZakmProBruxu, which would lower the stocks again.
    if (k.Pruchod != TPruchod::Oprava || k.PoradiNacteni < 0) continue;
    TKrok kopie = k;
    // Three cases: null keeps the text of the repair pass, a filled text replaces it, and an empty
    // one removes it, as for DoplnVymlDub, which then runs without a progress text.
    if (k.TextNacteni) kopie.TextPrubehu = *k.TextNacteni ? k.TextNacteni : nullptr;
    // Swaps neighbours where the two passes differ: both rows of step 46 get the key 47 and step
    // 47 gets 46, so NavrhniProbirkyDeduktivnichBezTezby comes first; steps 53 and 54 change
    // places in the same way. The number inside the copied row stays as it was, so the result must
    // be run in the order given and not sorted by Poradi again.
    v.push_back({k.PoradiNacteni > 0 ? k.PoradiNacteni : k.Poradi, 0, kopie});
  }
  // The sort has to be stable. The two rows of step 28, and the two of step 46, have the same key,
  // and a plain sort would be free to turn them round.
  std::stable_sort(v.begin(), v.end(),
                   [](const TPolozka& a, const TPolozka& b) { return a.Poradi != b.Poradi ? a.Poradi < b.Poradi : a.Vlozeni < b.Vlozeni; });
  std::vector<TKrok> out;
  for (const TPolozka& p : v) out.push_back(p.Krok);
  return out;
}

// Returns copies of the rows of one pass in table order, without sorting. Nothing is filtered by
// kind: rows that SpustKrok ignores and rows that depend on a tick or a criterion are included.
// For Oprava this also gives the rows that the loading list leaves out.
std::vector<TKrok> KrokyPruchodu(TPruchod p) {
  std::vector<TKrok> out;
  for (const TKrok& k : Kroky())
    if (k.Pruchod == p) out.push_back(k);
  return out;
}

}  // namespace dozizi::model::batch
