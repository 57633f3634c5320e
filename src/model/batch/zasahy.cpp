// zasahy.cpp — planned interventions of the storeys: thinning and felling volumes cleared, record
// identifiers and urgencies without an area cleared, tending areas of side-by-side storeys, and the
// felling-map values of the stand groups cleared.
#include <cmath>
#include <string>

#include "common/texthelpers.h"
#include "model/batch/operace.h"
#include "model/batch/ramec.h"
#include "model/calc/pravidla.h"
#include "model/calc/prepoctyetaze.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"

namespace dozizi::model::batch {

using detail::Prvky;

std::string ZvlStatutyPorostu(TPorost& p) { return p.GetZvlStMn()->ZaSebouStr("ZVL_STATUT", "/"); }

// The test is made on all status codes of the stand joined into one text, so the position of the
// code and the number of rows do not matter.
bool MaPtaciOblast(TPorost& p) {
  const std::string s = ZvlStatutyPorostu(p);
  return s.find("55") != std::string::npos || s.find("56") != std::string::npos;
}

// The two codes may stand in different rows, so each is remembered separately. They are compared
// whole after blanks are removed, since a text search for 7 would also hit a code such as 57.
bool MaZvlSt7aZaroven56(TPorost& p) {
  bool s7 = false;
  bool s56 = false;
  for (auto* z : Prvky<TZvlSt>(p.GetZvlStMn())) {
    const std::string k = common::BezMezer(z->GetZVL_STATUT());
    s7 = s7 || k == "7";
    s56 = s56 || k == "56";
  }
  return s7 && s56;
}

namespace {

bool Deduktivni(TEtaz& e) { return GetODVOZ_TEZ(e) == "D"; }

TPorost* PorostEtaze(TEtaz& e) {
  TPorostniSkupina* s = e.OwnerPorostniSkupina();
  return s ? s->OwnerPorost() : nullptr;
}

// Thinning volumes cleared in the deductive storeys that pass the stand's test.
template <class F>
void SmazProbirky(TOddeleni& o, F&& vybrat) {
  ProEtaze(o, [&](TEtaz& e) {
    TPorost* p = PorostEtaze(e);
    // The stand pointer is tested first because vybrat takes it by reference; a storey without a
    // group or stand keeps its volumes.
    if (p && Deduktivni(e) && vybrat(e, *p)) e.SmazKubikyVProbirce();
  });
}

}  // namespace

void SmazKubikyVProbirkachVcetnePtObl(TOddeleni& o) {
  SmazProbirky(o, [](TEtaz&, TPorost&) { return true; });
}

void SmazKubikyVProbirkachMimoPtObl(TOddeleni& o) {
  SmazProbirky(o, [](TEtaz&, TPorost& p) { return !MaPtaciOblast(p); });
}

void SmazKubikyVProbirkachMimoZvlST7azaroven56(TOddeleni& o) {
  SmazProbirky(o, [](TEtaz&, TPorost& p) { return !MaZvlSt7aZaroven56(p); });
}

void SmazKubikyVProbirkachNad40(TOddeleni& o) {
  // The limit is strict: at age 40 the volumes stay, at 41 they go, unless the stand has one of
  // the bird codes.
  SmazProbirky(o, [](TEtaz& e, TPorost& p) { return !MaPtaciOblast(p) && e.HodI(DOZIZI_SLOT(TEtaz, "VEK")) > 40; });
}

void SmazKubProbKdyzProcTO(TOddeleni& o) {
  SmazProbirky(o, [](TEtaz& e, TPorost& p) { return !MaPtaciOblast(p) && e.GetPROC_HS() > 0; });
}

void SmazKubikyVTezbeObnovni(TOddeleni& o) {
  // Unlike the thinning variants this takes storeys of any removal method. Only the species
  // volumes go; the felling area and urgency stay.
  ProEtaze(o, [](TEtaz& e) { e.SmazKubikyVTezbe(); });
}

void SmazID_TOaID_TV(TOddeleni& o) {
  ProDreviny(o, [](TDrevina& d) {
    d.NastavI(DOZIZI_SLOT(TDrevina, "Id_TV"), 0);
    d.NastavI(DOZIZI_SLOT(TDrevina, "Id_TO"), 0);
  });
}

void SmazTO_NALiTV_NALKdeNeniPlocha(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    // The urgency goes only when both area and volume are missing: TO_P of 0 with DR_TO of 12
    // keeps it. Areas are real numbers, hence the 0.001 tolerance.
    if (e.HodR(DOZIZI_SLOT(TEtaz, "TO_P")) < 0.001 && e.Suma("DR_TO") == 0) e.NastavS(DOZIZI_SLOT(TEtaz, "TO_NAL"), "");
    if (e.HodR(DOZIZI_SLOT(TEtaz, "TV_P")) < 0.001 && e.Suma("DR_TV") == 0) e.NastavS(DOZIZI_SLOT(TEtaz, "TV_NAL"), "");
  });
}

void Smaz0TO_NALi(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    if (common::BezMezer(e.HodS(DOZIZI_SLOT(TEtaz, "TO_NAL"))) == "0") e.NastavS(DOZIZI_SLOT(TEtaz, "TO_NAL"), "");
  });
}

void PlVychEtaz(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    TPorostniSkupina* s = e.OwnerPorostniSkupina();
    if (!s || s->GetEtazMN()->GetCount() <= 1 || e.HodS(DOZIZI_SLOT(TEtaz, "EtVedle")) != "A") return;
    const double ps = e.HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS"));
    // ZAKM counts in tenths: 7 on an area of 2.0 gives 1.4.
    const double podil = e.HodI(DOZIZI_SLOT(TEtaz, "ZAKM")) / 10.0 * ps;
    // Only an area that still equals the whole storey area to five decimals is reduced, so a
    // differing value is kept and a second run does not normally reduce it again.
    for (int slot : {DOZIZI_SLOT(TEtaz, "PRO_P"), DOZIZI_SLOT(TEtaz, "TV_P")})
      if (std::nearbyint(e.HodR(slot) * 1e5) == std::nearbyint(ps * 1e5)) e.NastavR(slot, podil);
  });
}

void Nuluj_P0135(TPorostniSkupina& s) {
  for (const char* pole : {"TO_P_P0135", "TV_P_P0135", "PRO_P_P0135", "TV_PRO_P_P0135", "PomRek_DomVyst_P0135"}) {
    const int slot = TPorostniSkupina::Rozlozeni().SlotPodleJmena(pole);
    // A name that the layout does not know yields a negative slot and is skipped.
    if (slot >= 0) s.NastavR(slot, 0);
  }
  for (double& p : s.FPlochyP0135) p = 0;
}

void Nuluj_P0135(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) { Nuluj_P0135(s); });
}

void VlozPlochyZasahu_P0135(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    model::VlozPlochyZasahu_P0135(s);
    vlozKubikyTO_P0135(s);
  });
}

void SmazVsechnyZasahy(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    // Each call clears its own fields, and ZrusProbirku and ZrusTezbu also clear the species
    // volumes, so no separate volume step is needed.
    e.ZrusProrezavku();
    e.ZrusProbirku();
    e.ZrusTezbu();
    e.ZrusZalesneni();
  });
}

void ZrusZalesneniATezby(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    e.ZrusTezbu();
    e.ZrusZalesneni();
  });
}

}  // namespace dozizi::model::batch
