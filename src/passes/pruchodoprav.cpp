// pruchodoprav.cpp — the repair flags, the options of the dialog "Typy úprav" and the repair pass.
#include "passes/pruchodoprav.h"

#include <set>

#include "passes/postupyoddeleni.h"
#include "forestunit/lesnicelek.h"
#include "model/batch/opravy.h"
#include "model/batch/opravyhodnot.h"
#include "model/lesnimnozina.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "rowview/prezcele.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

using model::batch::TDruhKroku;
using model::batch::TKrok;
using model::batch::TPruchod;

// Keeps the repair flags, lets a dialog edit them and runs the chosen repair steps on every
// compartment of a unit. The dialog and the pass share one set of flags, created on first use.
// ProvedOpravy fills the frame's parameters: its preparation callback opens the lookup tables the
// chosen steps need, and its operation callback hands each compartment to ProvedKrokyOprav. Flags
// are read again for every compartment, so a flag cleared during preparation keeps its step off
// for the rest of the pass.
TPriznakyOprav& PriznakyOprav() {
  static TPriznakyOprav p;
  return p;
}

namespace {

// Gives write access, and unlike the struct's operator[], which answers false for an index outside
// the array, at() throws. A negative number turns into a huge size_t and throws too.
bool& Priznak(int i) { return PriznakyOprav().Priznak.at(static_cast<std::size_t>(i)); }

// "Doplň HS dle ZUD": the row view's command on every subcompartment, stand, group and storey in turn.
void VypoctiHospSoub(model::TOddeleni& o) {
  model::TLHC* lhc = o.OwnerLHC();
  if (!lhc) return;
  rowview::TLHCPrezCele pohled;
  pohled.LHCpc = lhc;
  model::batch::ProDilce(o, [&](model::TDilec& d) {
    // The property call at the bottom is given no element, so every level marks its current one on
    // the way down. Leaving out one of these calls would let the command work from an element set
    // earlier.
    o.GetDilecMN()->SetAktualniPrvek(&d);
    model::batch::ProPrvky(d.GetPorostMN(), [&](framework::TElement& ep) {
      auto& p = dynamic_cast<model::TPorost&>(ep);
      d.GetPorostMN()->SetAktualniPrvek(&p);
      model::batch::ProPrvky(p.GetPorostniSkupinaMN(), [&](framework::TElement& es) {
        auto& s = dynamic_cast<model::TPorostniSkupina&>(es);
        p.GetPorostniSkupinaMN()->SetAktualniPrvek(&s);
        model::batch::ProPrvky(s.GetEtazMN(), [&](framework::TElement& ee) {
          s.GetEtazMN()->SetAktualniPrvek(&ee);
          pohled.SetPropertyBooleanByName("VypoctiHospSoub", true);
        });
      });
    });
  });
}

void KrokPruchodu(model::TOddeleni& o, const TKrok& k, const TTabulkyOprav& t) {
  const std::string op = k.Operace;
  // Steps are matched by the exact operation name; a name that fits no branch leaves the
  // compartment unchanged without any message.
  if (op == "VypoctiHospSoub") VypoctiHospSoub(o);
  else if (op == "NavrhniProbirkyDeduktivnichBezTezby") NavrhniProbirkyDeduktivnichBezTezby(o);
  else if (op == "DoplnKubikyDoProbirek") DoplnKubikyDoProbirek(o);
  else if (op == "DoplnKubikyDoProbirekBezModrych") DoplnKubikyDoProbirekBezModrych(o);
  else if (op == "PrepoctiKubikyTVvDeduktivnich") PrepoctiKubikyTVvDeduktivnich(o);
  else if (op == "PrepoctiKubikyTVvDeduktivnichBezPP") PrepoctiKubikyTVvDeduktivnichBezPP(o);
  else if (op == "PrepoctiKubikyTVvDedukVybranychOdd") {
    if (!PrepoctiKubikyTVvDedukVybranychOdd(o))
      ui::ReportRowMessage("OddeleniMimoSeznamProbirek",
                           "Oddělení " + std::to_string(o.GetODD()) +
                               " není v seznamu oddělení pro přepočet kubíků probírek v deduktivních; ponecháno beze změny.",
                           ui::TMessageKind::Information);
  } else if (op == "DoplnMAJ_DRUHdleTabulky") DoplnMAJ_DRUHdleTabulky(o);
  else if (op == "zmen9KUdle3q2002") {
    // The table is null when the pass did not open it, and the step then leaves the compartment as
    // it is.
    if (!t.Tb2001KU3q) return;
    bool vPoradku = true;
    model::batch::zmen9KUdle3q2002(o, *t.Tb2001KU3q, vPoradku);
  } else if (op == "OpravKU9Na6aDoplnORP") {
    // Only the 9_6 table is a condition here; the other two are passed on even when null.
    if (!t.Tb9_6Win) return;
    bool vPoradku = true;
    model::batch::OpravKU9Na6aDoplnORP(o, *t.Tb9_6Win, t.TbKU, t.TbObce, vPoradku);
    if (!vPoradku) model::batch::HlasNeprevedeneKatastry(o);
  } else if (op == "Odkorneni") {
    model::batch::TOdkorneni v;
    model::batch::Odkorneni(o, v);
    // The tally line is kept only when the caller supplied a Memo; ProvedOpravy supplies none.
    if (t.Memo) t.Memo->push_back(model::batch::OdkorneniRadekLogu(o.GetODD(), v));
  }
}

// Steps without a box always run; the others when their flag is on.
bool Zvoleno(const TKrok& k) { return k.Priznak < 0 || PriznakyOprav()[k.Priznak]; }

}  // namespace

void ProvedKrokyOprav(model::TOddeleni& o, forestunit::TLesniCelek& celek, const std::vector<TKrok>& kroky,
                      const TTabulkyOprav& tabulky) {
  // Number of the last step run, so that neighbouring steps with the same Poradi announce
  // themselves once: chosen steps numbered 4, 4, 5, all with a text, show two texts. A skipped
  // step does not change it, so the first chosen step of a number still shows its text.
  int ukazanyKrok = -1;
  for (const TKrok& k : kroky) {
    if (!Zvoleno(k)) continue;
    if (k.TextPrubehu && k.Poradi != ukazanyKrok) celek.ZobrazStav(k.TextPrubehu + std::to_string(o.GetODD()));
    ukazanyKrok = k.Poradi;
    if (k.Druh == TDruhKroku::KrokPruchodu)
      model::batch::Bezpecne(o, [&] { KrokPruchodu(o, k, tabulky); });
    else
      model::batch::SpustKrok(o, k);
  }
}

// --- the options

TFSpOpravy::TFSpOpravy() {
  std::set<int> videne;
  for (const TKrok& k : model::batch::KrokyPruchodu(TPruchod::Oprava)) {
    // The negative test comes first, so steps without a flag never enter the set; a second step
    // with a known flag fails the insert. Steps with flags 31, -1, 31 give one box.
    if (k.Priznak < 0 || !videne.insert(k.Priznak).second) continue;
    Policka.push_back({k.Priznak, k.Titulek, false});
  }
  Policka.push_back({kUlozOdkor, "Ukládat odkorněná data", false});
}

// The pointer leads into Policka and is valid only until that vector changes; a flag without a box
// gives null.
TFSpOpravy::TPolicko* TFSpOpravy::Policko(int priznak) {
  for (TPolicko& p : Policka)
    if (p.Priznak == priznak) return &p;
  return nullptr;
}

void TFSpOpravy::FormShow() {
  vysledek = false;
  // The storing switch lives in the VUZ 98 writer's settings; its number -2 would always read as
  // off from the flags.
  for (TPolicko& p : Policka)
    p.Checked = p.Priznak == kUlozOdkor ? stores::vuz::NastaveniOvr98().UkladatOdkornenaData : PriznakyOprav()[p.Priznak];
}

void TFSpOpravy::Klikni(int priznak, bool zaskrtnuto) {
  TPolicko* p = Policko(priznak);
  if (!p) return;
  p->Checked = zaskrtnuto;
  // Must return before the flag array is touched, because index -2 would throw there.
  if (priznak == kUlozOdkor) {
    stores::vuz::NastaveniOvr98().UkladatOdkornenaData = zaskrtnuto;
    return;
  }
  Priznak(priznak) = zaskrtnuto;
  // Acts only when a box was just ticked and the other is ticked as well. Ticking 31 while 30 is
  // on shows the message and clears both the box and the flag of 30; unticking 31 leaves 30 alone.
  const auto vypni = [&](int druhy, const char* zprava) {
    TPolicko* d = Policko(druhy);
    if (!zaskrtnuto || !d || !d->Checked) return;
    ui::Ui().ShowMessage(zprava);
    d->Checked = false;
    Priznak(druhy) = false;
  };
  if (priznak == kPriznakKUaORP) vypni(kPriznakORP, kVypinamORP);
  if (priznak == kPriznakORP) vypni(kPriznakKUaORP, kVypinamKUaORP);
}

void TFSpOpravy::FormClose() {
  for (const TPolicko& p : Policka) {
    if (p.Priznak == kUlozOdkor) stores::vuz::NastaveniOvr98().UkladatOdkornenaData = p.Checked;
    else Priznak(p.Priznak) = p.Checked;
  }
}

void TFSpOpravy::ButOKClick() {
  vysledek = true;
  FormClose();
}

// Clicks have already been stored, so cancelling does not undo them; it differs from OK only in
// vysledek.
void TFSpOpravy::ButStornoClick() {
  vysledek = false;
  FormClose();
}

// --- the repair pass

TVysledekPruchodu ProvedOpravy(forestunit::TLesniCelek& celek) {
  // Both callbacks capture these locals by reference, so they may run only while this function has
  // not returned.
  const std::vector<TKrok> kroky = model::batch::KrokyPruchodu(TPruchod::Oprava);
  TTabulkyOprav tabulky;
  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::HlavickaSCiselniky;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  p.VMiste = true;
  p.Ukladani = TUkladani::JenSDilcem;
  p.TextUkladani = "Ukládám oddělení ";
  p.PoPripraveCile = [&](stores::vuz::TOvr98& zdroj, stores::vuz::TOvr98& cil, forestunit::TLesniCelek&) {
    // A chosen step's warning, once at the start.
    for (const TKrok& k : kroky)
      if (k.Varovani && k.Priznak >= 0 && PriznakyOprav()[k.Priznak]) ui::Ui().ShowMessage(k.Varovani);
    cil.PridejStareOzn();
    cil.PridejCIL_HS();
    if (PriznakyOprav()[kPriznak2001KU3q]) {
      db::TTable* tb = zdroj.TabulkaCiselniku("2001ku3q852.DB", false);
      if (tb && tb->Active()) {
        tabulky.Tb2001KU3q = tb;
      } else {
        // Clearing the shared flag makes ProvedKrokyOprav skip the step together with its progress
        // text. The flag stays off after the pass, and the dialog shows the box unticked when next
        // opened.
        Priznak(kPriznak2001KU3q) = false;
        ui::Ui().ShowMessage(kNelzeOtevrit2001);
      }
    }
    // Tables that do not open stay null without a message, and the flag stays on.
    if (PriznakyOprav()[kPriznakKUaORP]) {
      db::TTable* win = cil.TabulkaCiselniku("9_6_WIN.db", false);
      if (win && win->Active()) tabulky.Tb9_6Win = win;
      db::TTable* ku = cil.TabulkaCiselniku("KU.db", false);
      if (ku && ku->Active()) tabulky.TbKU = ku;
      db::TTable* obce = cil.TabulkaCiselniku("Obce.db", false);
      if (obce && obce->Active()) tabulky.TbObce = obce;
    }
  };
  p.Kdy = TKdyOperace::NaCili;
  p.Operace = [&](model::TOddeleni& o, forestunit::TLesniCelek& celek1) {
    if (model::TLHC* lhc = o.OwnerLHC()) lhc->ZpusobVyplneniPovinnehoMZD = model::NastaveniModelu().ZpusobVyplneniPovinnehoMZD;
    ProvedKrokyOprav(o, celek1, kroky, tabulky);
  };
  return ProvedPruchod98(celek, p);
}

}  // namespace dozizi::app
