// batch_testutil.h — a unit header with a code-list holder, compartment 1 and small builders for the
// storey values the batch operations read.
#pragma once

#include <map>
#include <string>

#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "model/levels/vymenatext_testutil.h"

namespace dozizi::model::test {

// Stored values by name.
inline int SlotEtaze(const char* jmeno) { return TEtaz::Rozlozeni().SlotPodleJmena(jmeno); }
inline void NastavI(TLesniPrvek& e, const char* jmeno, std::int32_t v) {
  e.NastavI(e.RozlozeniTridy().SlotPodleJmena(jmeno), v);
}
inline void NastavR(TLesniPrvek& e, const char* jmeno, double v) { e.NastavR(e.RozlozeniTridy().SlotPodleJmena(jmeno), v); }
inline void NastavS(TLesniPrvek& e, const char* jmeno, const std::string& v) {
  e.NastavS(e.RozlozeniTridy().SlotPodleJmena(jmeno), v);
}
inline std::int32_t HodI(TLesniPrvek& e, const char* jmeno) { return e.HodI(e.RozlozeniTridy().SlotPodleJmena(jmeno)); }
inline double HodR(TLesniPrvek& e, const char* jmeno) { return e.HodR(e.RozlozeniTridy().SlotPodleJmena(jmeno)); }
inline const std::string& HodS(TLesniPrvek& e, const char* jmeno) {
  return e.HodS(e.RozlozeniTridy().SlotPodleJmena(jmeno));
}

// The tree of TStrom with the unit's code-list holder.
struct TStromSCiselniky : TStrom {
  TCiselRovez* cis = nullptr;
  TStromSCiselniky() {
    cis = new TCiselRovez();
    cis->SetName("CiselRovez");
    lhc.AddElement(cis);
  }
  TCisHs* PridejHS(std::int32_t cislo, std::int32_t obmyti, std::int32_t obnDoba) {
    auto* r = new TCisHs();
    r->FCISLO_HS = cislo;
    r->FOBMYTI = obmyti;
    r->FOBN_DOBA = obnDoba;
    cis->GetcisHsMN()->AddElement(r);
    return r;
  }
  // A new storey in a new group of the stand.
  TEtaz* Etaz(const std::string& psk = "1a", const std::string& etaz = "01") {
    return PridejEtaz(*PridejSkupinu(*por, psk), etaz);
  }
};

// A unit with the three ZUDWin lists, one stand of category 10 and a storey in a group of type 3K9.
struct TZud : TStromSCiselniky {
  TEtaz* et = nullptr;
  TLesTypZUD* typy = nullptr;
  TZud() {
    typy = new TLesTypZUD();
    cis->GetLesTypKLMMN()->AddElement(typy);
    typy->SetSlLesTyp(5, "3K");
    por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10");
    et = Etaz("1", "01");
    NastavS(*et->OwnerPorostniSkupina(), "LT", "3K9");
  }
  // A matrix row with its cells by column.
  THospSoubZUD* Matice(std::int32_t cisRad, const std::map<int, std::string>& bunky) {
    auto* r = new THospSoubZUD();
    r->FCisRad1 = cisRad;
    for (const auto& [s, t] : bunky) r->SetSlHospSoub(s, t);
    cis->GetHospSoubKLMMN()->AddElement(r);
    return r;
  }
  TDrKtgZUD* Pravidlo(std::int32_t cisRadku, const std::string& ktg, const std::string& hlavni,
                      const std::string& podpurne = {}, const std::string& podminka = {}) {
    auto* r = new TDrKtgZUD();
    r->FCisRadku = cisRadku;
    r->FKtg_ZvlSt = ktg;
    r->FZkrDrev = hlavni;
    r->FDrevPodpur = podpurne;
    r->FSpecPodminka = podminka;
    cis->GetDrKtgKLMMN()->AddElement(r);
    return r;
  }
  TDrevina* Drevina(const std::string& kod, std::int32_t zast) {
    TDrevina* d = PridejDrevinu(*et, kod);
    NastavI(*d, "ZAST", zast);
    return d;
  }
};

}  // namespace dozizi::model::test
