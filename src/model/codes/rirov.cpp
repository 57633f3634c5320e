// rirov.cpp — the first character of a stand group's mark for a national park: how far the group's
// species composition meets the target composition of its stand type (RirovRSH rows of the code lists).
#include <string>
#include <utility>
#include <vector>

#include "common/texthelpers.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/rirovrsh.h"
#include "model/codes/doplneni.h"
#include "model/levels/pristup_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;

namespace {

constexpr const char* kZnak = "ZnakPSKDleRirov=";

struct TDruhPlocha {
  std::string Kod;
  double Plocha = 0;
};

}  // namespace

std::string PrvniMistoPSKDleRadkuRirovRSH(TPorostniSkupina& s, TRirovRSH& radek) {
  std::vector<TDruhPlocha> druhy;
  for (auto* et : Prvky<TEtaz>(s.MnozinaKdyzJe(TSlotMN::Etaz))) {
    const double ps = et->HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS"));
    for (auto* d : Prvky<TDrevina>(et->MnozinaKdyzJe(TSlotMN::Drevina))) {
      const std::string kod = d->GetPropertyStringByName("DR_ZKR");
      TDruhPlocha* druh = nullptr;
      for (TDruhPlocha& x : druhy)
        if (x.Kod == kod) druh = &x;
      if (druh == nullptr) {
        // The first row of a species decides whether the group holds a genetically classified one.
        if (d->GetPropertyStringByName("GEN_KLAS") == "D") return "4";
        druhy.push_back({kod, 0});
        druh = &druhy.back();
      }
      druh->Plocha += d->GetPropertyLongIntByName("ZAST") * ps / 100;
    }
  }
  double suma = 0;
  for (const TDruhPlocha& x : druhy) suma += x.Plocha;
  radek.VynulujJePritomnaVeSK();
  bool doprovodna = false;
  for (const TDruhPlocha& x : druhy) {
    // Without any area the group has no shares: every species counts as absent.
    const double podil = suma > 0 ? x.Plocha / suma * 100 : 0;
    radek.ZaradDoHL_DR(x.Kod, podil);
    doprovodna = radek.JeV_DR(x.Kod) || doprovodna;
  }
  if (radek.VsechnyHlDrBylyPritomny75() && doprovodna) return "1";
  if (radek.VsechnyHlDrBylyPritomny50()) return "2";
  return "3";
}

std::string PrvniMistoPSKDleRirovRSH(TPorostniSkupina& s) {
  TCiselRovez* cr = CiselRovez(s);
  TRirovRSHMN* mn = cr != nullptr ? cr->GetRirovRSHMN() : nullptr;
  TRirovRSH* radek = mn != nullptr ? mn->NajdiVhodnyRadek(s.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "CIL_HS")),
                                                         s.HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT")),
                                                         common::NaCeleCislo(s.HodS(DOZIZI_SLOT(TPorostniSkupina, "TypManag"))))
                                   : nullptr;
  if (radek == nullptr) {
    ui::Ui().ShowMessage("nenasel Radek RSH");
    return "0";
  }
  return PrvniMistoPSKDleRadkuRirovRSH(s, *radek);
}

void PrvniMistoPSKDleRirovDoPozn(TPorostniSkupina& s) {
  const std::string znak = PrvniMistoPSKDleRirovRSH(s);
  const int slot = DOZIZI_SLOT(TPorostniSkupina, "TxtNepis");
  const std::string text = s.HodS(slot);
  const std::string zaznam = std::string(kZnak) + znak + ";";
  const std::size_t pos = text.find(kZnak);
  if (pos == std::string::npos) {
    s.NastavS(slot, zaznam + text);
    return;
  }
  const std::string zbytek = text.substr(pos + std::string(kZnak).size());
  s.NastavS(slot, text.substr(0, pos) + zaznam + common::ZaZnakem(zbytek, U';'));
}

}  // namespace dozizi::model
