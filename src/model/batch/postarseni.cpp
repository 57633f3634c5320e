// postarseni.cpp — a compartment moved forward in time: ages, heights, diameters and stocks of the
// species rows from the growth models, every colour back to the default.
#include <cmath>
#include <exception>
#include <string>

#include "common/species.h"
#include "framework/output/doublerect.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/ramec.h"
#include "model/levels/pristup_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {


// The site-index curve of a species group: 0 for spruce and fir, 1 for pine, larch and oak, 5 for the
// broadleaves; false for the groups the models do not cover.
bool KrivkaSkupiny(common::TSkupinaDreviny g, common::TSkupinaDreviny& k) {
  if (g == common::kSkupinaSM || g == common::kSkupinaJD) k = common::kSkupinaSM;
  else if (g == common::kSkupinaBO || g == common::kSkupinaMD || g == common::kSkupinaDB) k = common::kSkupinaBO;
  else if (g >= common::kSkupinaBK && g <= common::kSkupinaDG) k = common::kSkupinaBK;
  else return false;
  return true;
}

// One species row aged from a to a + n; tri: the three bands with the diameter floor.
void PostarsiDrevinu(TDrevina& d, TEtaz& e, std::int32_t a, std::int32_t n, bool tri) {
  const common::TSkupinaDreviny g = common::SkupinaDreviny(d.GetDR_ZKR());
  common::TSkupinaDreviny k = 0;
  if (!KrivkaSkupiny(g, k)) return;
  const int kVYSKA = DOZIZI_SLOT(TDrevina, "VYSKA");
  const int kTLOUSTKA = DOZIZI_SLOT(TDrevina, "TLOUSTKA");
  const double vyska = d.HodI(kVYSKA);
  const double tloustka = d.HodI(kTLOUSTKA);
  double h = 0;
  if (a <= 25) {
    h = common::ModelovaHodnotaSkupiny(g, a + n, d.HodI(DOZIZI_SLOT(TDrevina, "BON_A")));
  } else if (!tri || a < 80) {
    const double s = common::BonitaDleVysky(a, 1, k, vyska);
    h = common::VyskaDleBonity(a + n, 1, k, s);
  } else {
    double rozdil = 0;
    const double s = common::BonitaDleModeluSkupiny(g, vyska, a, rozdil);
    h = common::ModelovaHodnotaSkupiny(g, a + n, s);
  }
  // Without a height the old diameter stays; without a diameter it starts from the height.
  double dd = tloustka;
  if (vyska > 0) dd = tloustka * h / vyska;
  if (tloustka == 0) dd = h + 0.5;
  d.NastavI(kVYSKA, framework::RoundToInt32(h));
  std::int32_t t = framework::RoundToInt32(dd);
  if (tri && t < 7) t = 0;
  d.NastavI(kTLOUSTKA, t);
  d.SetObjem("ZAS_TAB_HA", static_cast<std::int32_t>(d.GetPropertyLongIntByName("VypoctenaTabulkovaZasoba")));
  ZasobyZTabulkoveZasoby(d, PlochaPSK(e.OwnerPorostniSkupina()));
}

void Postarsi(TOddeleni& o, std::int32_t n, bool tri) {
  ProPorosty(o, [&](TPorost& p) {
    ProPrvky(p.GetPorostniSkupinaMN(), [&](framework::TElement& x) {
      auto* s = dynamic_cast<TPorostniSkupina*>(&x);
      if (!s) return;
      ProPrvky(s->GetEtazMN(), [&](framework::TElement& y) {
        auto* e = dynamic_cast<TEtaz*>(&y);
        if (!e) return;
        const int kVEK = DOZIZI_SLOT(TEtaz, "VEK");
        const std::int32_t a = e->HodI(kVEK);
        ProDrevinyEtazeHlidane(*e, [&](TDrevina& d) { PostarsiDrevinu(d, *e, a, n, tri); });
        e->NastavI(kVEK, a + n);
        e->smazModrouBarvu();
      });
      s->smazModrouBarvu();
    });
    p.smazModrouBarvu();
  });
}

}  // namespace

void ProDrevinyEtazeHlidane(TEtaz& e, const std::function<void(TDrevina&)>& krok) {
  for (auto* d : Prvky<TDrevina>(e.GetDrevinaMN())) {
    try {
      krok(*d);
    } catch (const std::exception&) {
      ui::Ui().ShowMessage("  Chyba : " + d->GetCeleOznaceni(), ui::TMessageKind::Warning);
    }
    d->smazModrouBarvu();
  }
}

void PostarsiDynStat(TOddeleni& o, std::int32_t OKolikPostarsitVEK) { Postarsi(o, OKolikPostarsitVEK, true); }

void PostarsiDyn(TOddeleni& o, std::int32_t OKolikPostarsitVEK) { Postarsi(o, OKolikPostarsitVEK, false); }

}  // namespace dozizi::model::batch
