// hospsoub.cpp — management-set data copied from the code lists into the storeys and stand groups, the
// storey's MZD cleared or filled, and the storey order by shares.
#include <exception>
#include <string>

#include "model/batch/operace.h"
#include "model/batch/ramec.h"
#include "model/calc/pravidla.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/zudwin.h"
#include "model/levels/pristup_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

// Batch steps that walk one compartment storey by storey or group by group and rewrite its
// management data; they keep no state between calls. The steps copying from the management set
// write 0 when HospSoubEtaze finds no record, so an old value does not survive a missing set.
// Clearing and filling MZD split the storeys by the same test, MusiBytMZD, and so never touch the
// same storey. One step works the other way and adds the storeys' keys to a code list.
void Uprav_Obm_ObnD_PocObn_ZUDWin(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    TCisHs* r = HospSoubEtaze(e);
    e.NastavI(DOZIZI_SLOT(TEtaz, "OBMYTI"), r ? r->FOBMYTI : 0);
    e.NastavI(DOZIZI_SLOT(TEtaz, "OBN_DOBA"), r ? r->FOBN_DOBA : 0);
    e.NastavI(DOZIZI_SLOT(TEtaz, "POC_OBNOVY"), r ? r->GetPOC_OBNOVY() : 0);
  });
}

void UpravHosp_zp_dleHSKLMWin(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    // The first storey of the greatest age.
    TEtaz* nejstarsi = nullptr;
    // The strict comparison keeps the earlier storey on a tie: ages 80, 95, 95 give the second
    // one.
    for (auto* e : detail::Prvky<TEtaz>(s.MnozinaKdyzJe(TSlotMN::Etaz)))
      if (!nejstarsi || e->HodI(DOZIZI_SLOT(TEtaz, "VEK")) > nejstarsi->HodI(DOZIZI_SLOT(TEtaz, "VEK"))) nejstarsi = e;
    if (!nejstarsi) {
      ui::Ui().ShowMessage("V porostní skupině " + s.GetCeleOznaceni() + " neumím nalézt hosp.způsob, etáž=nil",
                           ui::TMessageKind::Warning);
      // Leaves only the lambda, so the groups after this one are still handled.
      return;
    }
    // Caught inside the lambda so that a failed lookup costs one group its update and does not end
    // the whole walk.
    try {
      TCisHs* r = HospSoubEtaze(*nejstarsi);
      s.NastavI(DOZIZI_SLOT(TPorostniSkupina, "HOSP_ZP"), r ? r->FHOSP_ZP : 0);
    } catch (const std::exception&) {
      ui::Ui().ShowMessage("V etáži " + nejstarsi->GetCeleOznaceni() + " neumím nalézt hosp.způsob",
                           ui::TMessageKind::Warning);
    }
  });
}

void SmazMZD(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    if (!MusiBytMZD(e)) SetMZDs(e, "");
  });
}

void DoplnMZDKdeNeni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    // A value already present is kept; only a required and empty MZD is filled from the management
    // set.
    if (!MusiBytMZD(e) || !GetMZDs(e).empty()) return;
    e.NastavI(DOZIZI_SLOT(TEtaz, "MZD"), e.GetMZDDleHS());
  });
}

void UpravPOC_OBNOVYna1(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const int slot = DOZIZI_SLOT(TEtaz, "POC_OBNOVY");
    const std::int32_t p = e.HodI(slot);
    // 20 becomes 21, while 0 and 21 stay, so a second run changes nothing more.
    if (p != 0 && p % 10 == 0) e.NastavI(slot, p + 1);
  });
}

void VyberMzdHsLTADoplndoMZDHospSoubMN(TOddeleni& o) {
  TLHC* lhc = o.OwnerLHC();
  TCiselRovez* c = lhc ? detail::CiselRovez(*lhc) : nullptr;
  TMZDHospSoubMN* mn = c ? c->GetMZDHospSoubMN() : nullptr;
  if (!mn) return;
  ProEtaze(o, [mn](TEtaz& e) {
    TPorostniSkupina* s = e.OwnerPorostniSkupina();
    const std::int32_t hs = e.HodI(DOZIZI_SLOT(TEtaz, "HS"));
    const std::string lt = s ? s->HodS(DOZIZI_SLOT(TPorostniSkupina, "LT")) : std::string();
    // Makes a fresh record on each call; it is called only where the record goes straight into the
    // list.
    auto novy = [&] {
      auto* r = new TMZDHospSoub();
      r->FCISLO_HS = hs;
      r->FLT_SLT = lt;
      return r;
    };
    // An empty list has no neighbour to search for, so the first record is simply appended.
    if (mn->GetCount() == 0) {
      mn->AddElement(novy());
      return;
    }
    // A temporary record builds the key, so it is formed exactly as in the stored records it is
    // compared with.
    TMZDHospSoub klicovy;
    klicovy.FCISLO_HS = hs;
    klicovy.FLT_SLT = lt;
    const std::string klic = klicovy.GetCISLOHS_LTSLT();
    const int a = mn->GetNejblizsiPoradiIPodleSetridenePropertyString("CISLOHS_LTSLT", klic);
    auto* ra = dynamic_cast<TMZDHospSoub*>(mn->Get(a));
    // The key is already listed; storeys sharing a set and forest type add one record between
    // them.
    if (ra && ra->GetCISLOHS_LTSLT() == klic) return;
    auto* r0 = dynamic_cast<TMZDHospSoub*>(mn->Get(0));
    // The list must stay sorted by this key, because the search above relies on it. A new record
    // goes behind the neighbour found, except when its key sorts before the first record: then it
    // takes the position found.
    const bool predPrvni = r0 && klic < r0->GetCISLOHS_LTSLT();
    mn->InsertElement(predPrvni ? a : a + 1, novy());
  });
}

void SrovnejDrevinyPodleZastoupeni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) { model::SrovnejDrevinyPodleZastoupeni(e); });
}

void SrovnejZalesneniPodleZastoupeni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) { model::SrovnejZalesneniPodleZastoupeni(e); });
}

}  // namespace dozizi::model::batch
