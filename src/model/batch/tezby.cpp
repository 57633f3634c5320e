// tezby.cpp — felling, thinning and afdurureztion values repaired against the stand group's area and
// stock, thinnings proposed or scaled, and storeys and afdurureztion rows without content removed.
#include <cmath>
#include <string>

#include "common/texthelpers.h"
#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/ramec.h"
#include "model/levels/pristup_p.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

double R(TEtaz& e, int slot) { return e.HodR(slot); }

// An area close to the group's area (above it by less than 0.031 ha, below by less than 0.011 ha, and
// more than 0.001 ha from it) becomes the group's area; answers whether it did.
bool DorovnejNaSkupinu(TEtaz& e, int slot, double a) {
  // Reads the slot once, so both tests below work on the value as it stood before the change.
  const double x = e.HodR(slot);
  // An unset area (up to 0.001) is never filled in, and one already equal to the group's area
  // answers false. A true answer therefore means that the slot was really rewritten, which
  // OpravTezbyCele uses to decide about the volumes.
  if (x <= 0.001 || std::fabs(x - a) <= 0.001) return false;
  // With a group of 2.00 ha, 2.03 is pulled down and 1.99 pulled up to 2.00, while 2.04 and 1.98
  // stay as they are.
  if ((x > a && x - a < 0.031) || (x < a && a - x < 0.011)) {
    e.NastavR(slot, a);
    return true;
  }
  return false;
}

}  // namespace

// A missing group counts as area 0, so callers pass the storey's owner without testing it.
double PlochaPSK(TPorostniSkupina* s) { return s ? detail::Vypoctena(*s, "PSK_P") : 0.0; }

void OpravProbirky100(TOddeleni& o) {
  ProDreviny(o, [](TDrevina& d) {
    TEtaz& e = *d.OwnerEtaz();
    const int kProc = DOZIZI_SLOT(TDrevina, "N_ProcentoTV");
    const std::int32_t proc = d.HodI(kProc);
    // The volume is recomputed from the percentage only where the thinning area differs from the
    // group's area and the percentage carries the colour that BarvaJeAno accepts. A stock of 50 at
    // 30 percent gives 15.
    if (!common::ShodneNaMista(3, R(e, DOZIZI_SLOT(TEtaz, "TV_P")), PlochaPSK(e.OwnerPorostniSkupina())) &&
        BarvaJeAno(d.GetBarva("N_ProcentoTV")))
      d.SetObjem("DR_TV", framework::RoundToInt32(d.Objem("DR_ZAS_CEL") * proc / 100.0));
    // Stands after the recomputation and overrides it: at 100 percent both thinning volumes are
    // copied from the stock, whatever the colour or the area.
    if (proc == 100) {
      d.SetObjem("N_ObjemHaTV", d.Objem("DR_ZAS_HA"));
      d.SetObjem("DR_TV", d.Objem("DR_ZAS_CEL"));
    }
  });
}

void OpravTezbyCele(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const double a = PlochaPSK(e.OwnerPorostniSkupina());
    // The answer is ignored here because a corrected thinning area changes no volume; only the
    // felling area below decides about the species rows.
    DorovnejNaSkupinu(e, DOZIZI_SLOT(TEtaz, "TV_P"), a);
    // Once the felling area has been moved to the group's area, the whole group is felled, so each
    // species row gets its entire stock as felling. A storey whose area already matched leaves
    // here with its volumes unchanged.
    if (!DorovnejNaSkupinu(e, DOZIZI_SLOT(TEtaz, "TO_P"), a)) return;
    for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) d->SetObjem("DR_TO", d->Objem("DR_ZAS_CEL"));
  });
}

void OpravTezbyDrBile(TOddeleni& o) {
  ProDreviny(o, [](TDrevina& d) {
    if (BarvaJeAno(d.GetBarva("DR_TO"))) return;
    const std::int32_t v = framework::RoundToInt32(d.Objem("DR_ZAS_HA") * R(*d.OwnerEtaz(), DOZIZI_SLOT(TEtaz, "TO_P")));
    // A difference of 1 is taken as rounding. With 200 per ha on 0.5 ha the expected volume is
    // 100, so 99 to 101 stay and 98 is replaced by 100.
    if (std::abs(v - d.Objem("DR_TO")) <= 1) return;
    d.SetObjem("DR_TO", v);
    // The recomputed felling may not exceed the row's total stock: an expected 100 with a stock of
    // 95 ends as 95.
    if (d.Objem("DR_ZAS_CEL") < d.Objem("DR_TO")) d.SetObjem("DR_TO", d.Objem("DR_ZAS_CEL"));
  });
}

void DopTVvsude(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    // Only storeys that already have some thinning volume are proposed anew; a storey without
    // thinning does not gain one here.
    if (e.Suma("DR_TV") > 0) e.navrhniProbirku1();
  });
}

// Takes a fifth off the thinning of every species row. The three values are scaled and rounded
// separately, so 13 becomes 10. Each further run reduces them again: 100 gives 80, then 64.
void UberProbirky(TOddeleni& o) {
  ProDreviny(o, [](TDrevina& d) {
    d.SetObjem("DR_TV", framework::RoundToInt32(d.Objem("DR_TV") * 0.8));
    d.SetObjem("N_ObjemHaTV", framework::RoundToInt32(d.Objem("N_ObjemHaTV") * 0.8));
    const int k = DOZIZI_SLOT(TDrevina, "N_ProcentoTV");
    d.NastavI(k, framework::RoundToInt32(d.HodI(k) * 0.8));
  });
}

void OpravDuvodTez0Ml80LetNa4a6(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const std::int32_t vek = e.HodI(DOZIZI_SLOT(TEtaz, "VEK"));
    if (vek >= 80) return;
    if (!(R(e, DOZIZI_SLOT(TEtaz, "TO_P")) > 0.001 || e.Suma("DR_TO") > 0)) return;
    const int kDuvod = DOZIZI_SLOT(TEtaz, "TO_DUVOD");
    const std::string duvod = e.HodS(kDuvod);
    // A reason that is already filled in is kept; only "0" or a blank text is replaced.
    if (duvod != "0" && !common::BezMezer(duvod).empty()) return;
    // Age 60 with regeneration starting at 81 gives "4"; age 75 with a start at 71 gives "6".
    e.NastavS(kDuvod, vek < e.HodI(DOZIZI_SLOT(TEtaz, "POC_OBNOVY")) ? "4" : "6");
  });
}

void SmazEtazeKdeNejsouKubikyTezby(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    // Storeys go first, so that the walk below also finds the groups that have just lost their
    // last storey. The callback answers true for what is to be freed, and an element of another
    // type is kept.
    for (auto* s : Prvky<TPorostniSkupina>(p.GetPorostniSkupinaMN()))
      PonechJen(s->GetEtazMN(), [](framework::TElement& x) {
        auto* e = dynamic_cast<TEtaz*>(&x);
        return e && e->Suma("DR_TV") == 0 && e->Suma("DR_TO") == 0;
      });
    PonechJen(p.GetPorostniSkupinaMN(), [](framework::TElement& x) {
      auto* s = dynamic_cast<TPorostniSkupina*>(&x);
      return s && s->GetEtazMN()->GetCount() == 0;
    });
  });
}

void smazprazdneZalesneni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    PonechJen(e.GetZalesneniMN(), [](framework::TElement& x) {
      auto* z = dynamic_cast<TZalesneni*>(&x);
      return z && common::BezMezer(z->GetZAL_DR()).empty();
    });
  });
}

void OpravTVDreviny(TOddeleni& o) {
  ProDreviny(o, [](TDrevina& d) { d.vypoctiTVDleZpZadTV(); });
}

void PlHolinyDoZalesneni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    TLesniMnozina* dreviny = e.MnozinaKdyzJe(TSlotMN::Drevina);
    // The species set may not exist yet, and a missing set counts as one without rows.
    if (e.HodI(DOZIZI_SLOT(TEtaz, "VEK")) != 0 || (dreviny && dreviny->GetCount() > 0)) return;
    e.SetZAL_P(R(e, DOZIZI_SLOT(TEtaz, "ETAZ_PP")));
  });
}

void PlTezbyDoZalesneni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const std::string druh = e.GetZAL_DRUHcelkem();
    if (druh == "3" || druh == "4") e.SetZAL_P(R(e, DOZIZI_SLOT(TEtaz, "TO_P")));
  });
}

void doplnPlochyProbirek(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    // The group's area is the base for everything below; the storey's own ETAZ_PS is only filled
    // in when it is practically zero.
    const double a = PlochaPSK(e.OwnerPorostniSkupina());
    const int kPS = DOZIZI_SLOT(TEtaz, "ETAZ_PS");
    if (e.HodR(kPS) < 0.0001) e.NastavR(kPS, a);
    const double to = R(e, DOZIZI_SLOT(TEtaz, "TO_P"));
    if (e.Suma("N_ObjemHaTV") > 0) {
      const int kTV = DOZIZI_SLOT(TEtaz, "TV_P");
      // Thinning gets what the felling leaves, and must be stored before the loop reads it back. A
      // group of 3.00 ha with 0.80 ha felled gives 2.20 ha, and 40 per ha then makes a volume of
      // 88.
      e.NastavR(kTV, a - to);
      for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)))
        d->SetObjem("DR_TV", framework::RoundToInt32(d->Objem("N_ObjemHaTV") * e.HodR(kTV)));
    }
    // Uses the same remainder of the group's area, but depends only on PRO_POC, not on whether the
    // storey is thinned.
    if (e.HodI(DOZIZI_SLOT(TEtaz, "PRO_POC")) > 0) e.NastavR(DOZIZI_SLOT(TEtaz, "PRO_P"), a - to);
  });
}

}  // namespace dozizi::model::batch
