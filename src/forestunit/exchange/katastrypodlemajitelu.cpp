// katastrypodlemajitelu.cpp — owners, kinds of ownership and cadastral areas of a unit
// (katastrypodlemajitelu.h).
#include "forestunit/exchange/katastrypodlemajitelu.h"

#include "forestunit/exchange/oddelenizdroje.h"
#include "framework/entity.h"
#include "model/lesnirekursory.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace {

template <class T>
T& Skupina(std::vector<T>& skupiny, const std::string& jmeno) {
  const std::string klic = jmeno.empty() ? std::string(kBezHodnoty) : jmeno;
  for (T& s : skupiny)
    if (sys::SameText(s.Jmeno, klic)) return s;
  skupiny.push_back(T{klic, {}});
  return skupiny.back();
}

// Files every entity of the walk.
class TZaraditKatastry : public model::TLesniRekursor {
 public:
  explicit TZaraditKatastry(TKatastryPodleMajitelu& cil) : FCil(cil) {}
  void Process(framework::TElement* e) override {
    if (!dynamic_cast<framework::TEntity*>(e)) return;
    FCil.Zarad(e->GetPropertyStringByName("MAJ_KOD"), e->GetPropertyStringByName("MAJ_DRUH"),
               e->GetPropertyStringByName("KU_KOD"));
  }

 private:
  TKatastryPodleMajitelu& FCil;
};

}  // namespace

void TKatastryPodleMajitelu::Zarad(const std::string& kod, const std::string& druh, const std::string& katastr) {
  TDruh& d = Skupina(Skupina(Majitele, kod).Druhy, druh);
  const std::string ku = katastr.empty() ? std::string(kBezHodnoty) : katastr;
  for (const std::string& k : d.Katastry)
    if (sys::SameText(k, ku)) return;
  d.Katastry.push_back(ku);
}

void ZaradOddeleni(TKatastryPodleMajitelu& katastry, model::TOddeleni& oddeleni) {
  TZaraditKatastry zarad(katastry);
  zarad.SetInput(&oddeleni);
  zarad.DoIt();
  zarad.SetInput(nullptr);
}

TKatastryPodleMajitelu ObnovKatastryPodleMajitelu(stores::TZdrojDat& zdroj, model::TLHC& lhc,
                                                  const std::function<void()>& poTextu) {
  TKatastryPodleMajitelu katastry;
  ProjdiOddeleni(zdroj, lhc, [&](model::TOddeleni& oddeleni) {
    ui::Ui().ShowStatus(kTextKatastru + std::to_string(oddeleni.GetODD()));
    if (poTextu) poTextu();
    ZaradOddeleni(katastry, oddeleni);
  });
  return katastry;
}

std::int32_t PocetRadkuVMajFstProOsnovy(const TKatastryPodleMajitelu& katastry) {
  std::int32_t pocet = 0;
  for (const auto& majitel : katastry.Majitele)
    for (const auto& druh : majitel.Druhy) {
      if (druh.Jmeno == kBezHodnoty) continue;
      for (const std::string& ku : druh.Katastry)
        if (ku != kBezHodnoty) ++pocet;
    }
  return pocet;
}

}  // namespace dozizi::forestunit::exchange
