/*
 * Converts a unit's compartments from the 2010 layout to the 2011 one by recomputing the storeys
 * whose area is smaller or larger than their group's. Prevod2010na2011 only sets up a pass and
 * hands it to ProvedPruchod98; the work is done in two callbacks. The first reads the whole
 * source, logs and counts the partial storeys, and lets the user refuse when the counts suggest
 * the other variant. The second recomputes each compartment and collects the storeys that still
 * need attention. Both callbacks share the result and the second log by reference, so they are
 * valid only during the call.
 */
#include "passes/prevod2011.h"

#include <cstdio>
#include <string>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/barvy.h"
#include "model/batch/operace.h"
#include "model/batch/ramec.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

namespace {

using forestunit::TLesniCelek;
using model::TEtaz;
using model::TOddeleni;

constexpr const char* kTextNacteno2010 = "Z taxu 2010 načteno oddělení ";

// A number of the log lines: width 5, two decimals.
std::string Cislo2011(double x) {
  char b[64];
  std::snprintf(b, sizeof b, "%5.2f", x);
  return b;
}

double PlochaEtaze(TEtaz& e) {
  // The slot is looked up by name once and kept for later calls, since it comes from the layout of
  // the class and not from the single storey.
  static const int slot = TEtaz::Rozlozeni().SlotPodleJmena("ETAZ_PS");
  return e.HodR(slot);
}
int ZakmEtaze(TEtaz& e) {
  static const int slot = TEtaz::Rozlozeni().SlotPodleJmena("ZAKM");
  return e.HodI(slot);
}

// The partial storeys of a compartment (area share differs from the group's at two decimals), each
// with its group's area.
void ProCastecneEtaze(TOddeleni& o, const std::function<void(TEtaz&, double)>& f) {
  model::batch::ProEtaze(o, [&](TEtaz& e) {
    model::TPorostniSkupina* s = e.OwnerPorostniSkupina();
    // A storey without an owning group has no area to be compared with and is left out.
    if (!s) return;
    const double psk = s->GetPlocha();
    if (!common::ShodneNaMista(2, PlochaEtaze(e), psk)) f(e, psk);
  });
}

std::string ZacatekRadku(TEtaz& e, double psk) {
  return e.GetCeleOznaceni() + "   PSK_P=" + Cislo2011(psk) + "   Etaz_PS=" + Cislo2011(PlochaEtaze(e));
}

bool Pokracovat(const std::string& l1, const std::string& l2, const std::string& l3) {
  common::TdotazF1 d;
  d.Caption = "Dotaz: ";
  d.Label1 = l1;
  d.Label2 = l2;
  d.Label3 = l3;
  return d.ShowModal();
}

}  // namespace

TVysledekPrevodu2011 Prevod2010na2011(TLesniCelek& celek, TPrevod2011 druh, const TZobrazeniLogu& zobraz) {
  TVysledekPrevodu2011 v;
  // The variant decides the thresholds, the questions and the recomputation alike, so these have
  // to stay in step.
  const bool prvni = druh == TPrevod2011::Zakmeneni;
  v.PrvniLog = std::make_shared<TZobrMemo>();
  v.PrvniLog->Titulek = kTitulekPrvnihoLogu;
  auto druhy = std::make_shared<TZobrMemo>();
  druhy->Titulek = kTitulekDruhehoLogu;

  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::HlavickaSHsZUD;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  p.JenVuz2011 = true;
  p.TextNacteno = kTextNacteno2010;
  p.TextUkladani = "Ukládám oddělení ";
  p.PredPruchodem = [&](stores::vuz::TOvr98& zdroj, TLesniCelek& c) {
    // The source is read in the older layout, whatever its tables hold.
    zdroj.nutnoNacitatData2010aStarsi = true;
    const forestunit::TRutinyOddeleniDB98& rutiny = forestunit::RutinyOddeleniDB98();
    model::TLHC& lhc = *c.GetLHC();
    // The loop has no Next(): it relies on NactiOddeleni_DB98 to move TB_ODD past the rows it has
    // read. A null answer ends the reading.
    for (zdroj.TB_ODD.First(); !zdroj.TB_ODD.Eof();) {
      if (ui::StopRequested()) throw stores::EPrikazPrerusen("Příkaz byl zastaven uživatelem.");
      TOddeleni* odd = rutiny.NactiOddeleni_DB98(zdroj, c.VcetneBarev);
      if (!odd) break;
      lhc.GetOddeleniMN()->AddElement(odd);
      c.ZobrazStav(kTextNacteno2010 + std::to_string(odd->GetODD()));
      ProCastecneEtaze(*odd, [&](TEtaz& e, double psk) {
        const int zakm = ZakmEtaze(e);
        std::string radek = ZacatekRadku(e, psk);
        if (prvni) radek += "   zakm=" + Cislo2011(zakm);
        v.PrvniLog->PridejRadek(radek);
        if (zakm > 7) ++v.NadSedm;
        // For the first variant a ZAKM of exactly 7 falls into neither count; for the second, 5 to
        // 7 do not. ZAKM 6 therefore adds to Pod only in the first variant.
        if (zakm < (prvni ? 7 : 5)) ++v.Pod;
        // The count is per storey, not per group: a 1.000 ha group with two partial storeys adds
        // two to Skupiny1ha.
        if (prvni) ++(common::ShodneNaMista(3, psk, 1.0) ? v.Skupiny1ha : v.Ostatni);
      });
    }
    // The log is shown before the questions, so that the user can answer them from its rows.
    if (zobraz) zobraz(v.PrvniLog, 0, 0);
    const char* otazka1 = "Má se přesto provést dozizi podle tlačítka (1)?";
    if (prvni) {
      // The dialog opens only when the counts look unusual: Pod 3 against NadSedm 5 asks, equal
      // counts do not. Refusing throws, which leaves the callback before any compartment is
      // recomputed.
      if (v.Pod < v.NadSedm &&
          !Pokracovat("V etážích s plochu menší než je plocha skupiny se neobvykle často vyskytuje zakmenění větší než 7.",
                      "Pravděpodobně se jedná o data zadávaná podle metodiky DUZ 2011. Na ty je vhodnější použít dolní "
                      "tlačítko (2)",
                      otazka1))
        throw stores::EPrikazPrerusen(kPrevod2011Zamitnut);
      // This check is independent of the one above, so the user may have to confirm twice.
      if (v.Ostatni < v.Skupiny1ha &&
          !Pokracovat("V etážích s plochu menší než se často vyskytují skupiny s plochou 1 ha.",
                      "Pravděpodobně ještě nejsou načtené plochy skupin. V takových plochách nelze přepočítat "
                      "zakmenění podle metodiky DUZ 2011.",
                      otazka1))
        throw stores::EPrikazPrerusen(kPrevod2011Zamitnut);
    } else if (v.NadSedm < v.Pod &&
               !Pokracovat("V etážích s plochu menší než je plocha skupiny se neobvykle často vyskytuje zakmenění menší "
                           "než 5.",
                           "Pravděpodobně se jedná o data zadávaná po staru. Na ty je vhodnější použít horní tlačítko (1)",
                           "Má se přesto provést dozizi podle tlačítka (2)?")) {
      throw stores::EPrikazPrerusen(kPrevod2011Zamitnut);
    }
  };
  p.Operace = [&](TOddeleni& o, TLesniCelek&) {
    if (prvni)
      model::batch::prepoctiPodil_ET_parcPl_ZakmNaPS_ET(o);
    else
      model::batch::prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET(o);
    // What the second look sees: the storeys as they are written into the destination.
    ProCastecneEtaze(o, [&](TEtaz& e, double psk) {
      // The colour is read after the recomputation above. Storeys without species rows are not
      // reported.
      const bool modre = e.GetBarva("ZAKM") == model::clAqua;
      if (!modre && e.GetDrevinaMN()->GetCount() > 0)
        druhy->PridejRadek(ZacatekRadku(e, psk) + "   zakmenění není modré.");
      // A storey can get a second row here, because this test does not depend on the colour.
      if (ZakmEtaze(e) > 13)
        druhy->PridejRadek(ZacatekRadku(e, psk) + "   ZAKM=" + Cislo2011(ZakmEtaze(e)) +
                           "   Etaz_ZAS_CELK=" + Cislo2011(e.GetPropertyIntByName("Etaz_ZAS_CELK")));
    });
  };
  v.Pruchod = ProvedPruchod98(celek, p);
  // The second log is handed over only after a successful pass; otherwise DruhyLog stays unset,
  // while the first log and the counts are returned as far as they were filled.
  if (v.Pruchod.Uspech) {
    v.DruhyLog = druhy;
    if (zobraz) zobraz(druhy, 10, 30);
  }
  return v;
}

}  // namespace dozizi::app
