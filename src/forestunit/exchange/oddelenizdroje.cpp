// oddelenizdroje.cpp — the compartment walk of the export passes (oddelenizdroje.h).
#include "forestunit/exchange/oddelenizdroje.h"

#include "model/levels/urovne.h"
#include "stores/store.h"

namespace dozizi::forestunit::exchange {

using model::TSlotMN;

void ProjdiOddeleni(stores::TZdrojDat& zdroj, model::TLHC& lhc, const std::function<void(model::TOddeleni&)>& krok) {
  struct TUvolni {
    model::TLHC& Lhc;
    ~TUvolni() { Lhc.GetOddeleniMN()->FreeAll(); }
  } uvolni{lhc};
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    if (model::TOddeleni* oddeleni = lhc.GetOddeleni()) krok(*oddeleni);
  }
}

void DoplnCastParcely(model::TOddeleni& oddeleni) {
  auto kazdy = [](model::TLesniPrvek* prvek, TSlotMN slot, auto&& f) {
    model::TLesniMnozina* mn = prvek ? prvek->MnozinaKdyzJe(slot) : nullptr;
    for (int i = 0; mn && i < mn->GetCount(); ++i)
      if (auto* dite = dynamic_cast<model::TLesniPrvek*>(mn->Get(i))) f(dite);
  };
  kazdy(&oddeleni, TSlotMN::Dilec, [&](model::TLesniPrvek* dilec) {
    kazdy(dilec, TSlotMN::Porost, [&](model::TLesniPrvek* porost) {
      kazdy(porost, TSlotMN::Skupina, [](model::TLesniPrvek* e) { static_cast<model::TPorostniSkupina*>(e)->GetCastParcely(); });
      for (TSlotMN slot : {TSlotMN::Bezlesi, TSlotMN::JinyPozemek})
        kazdy(porost, slot, [](model::TLesniPrvek* e) {
          static_cast<model::TLesniPlosnyNeporostniPrvek*>(e)->GetCastParcely();
        });
    });
  });
}

}  // namespace dozizi::forestunit::exchange
