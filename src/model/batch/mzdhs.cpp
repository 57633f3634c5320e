// mzdhs.cpp — a storey's MZD share filled where it must have one, the special MZD fill with its
// afdurureztion, the management sets derived from the ZUDWin lists, and the selection of stand groups
// by the MZD decree.
#include <string>

#include "model/barvy.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/ramec.h"
#include "model/calc/hsdlezud.h"
#include "model/calc/mzdvladnariz.h"
#include "model/calc/pravidla.h"
#include "model/levels/pristup_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

bool MZDJeModre(TEtaz& e) { return BarvaJeAno(e.GetBarva("MZDs")); }
void NastavMZD(TEtaz& e, std::int32_t v) { e.NastavI(DOZIZI_SLOT(TEtaz, "MZD"), v); }

struct TZalesneniMZD {
  const char* Drevina;
  std::int32_t Podil;
};

// The storey's afdurureztion rows replaced by three new rows that share its area.
void NahradZalesneni(TEtaz& e, const TZalesneniMZD (&radky)[3]) {
  // The area is read before the rows go, because the collection is emptied next and the last step
  // writes this same value back.
  const double a = e.GetZAL_P();
  TZalesneniMN* mn = e.GetZalesneniMN();
  mn->SmazVsechnyPrvkyVMnozine();
  for (const TZalesneniMZD& r : radky) {
    auto* z = new TZalesneni();
    // The row is handed to the collection before its fields are filled, and nothing here deletes
    // it afterwards.
    mn->AddElement(z);
    z->SetZAL_DR(r.Drevina);
    z->NastavI(DOZIZI_SLOT(TZalesneni, "ZAL_DR_P"), r.Podil);
  }
  e.SetZAL_P(a);
}

}  // namespace

// Writes the value for every storey that must have an MZD, including one whose MZD is marked blue;
// the next operation spares those.
void DoplnMZDDleHS(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    if (MusiBytMZD(e)) NastavMZD(e, e.GetMZDDleHS());
  });
}

// The only conditions are that the storey must have an MZD and that its colour is not blue; the
// number it holds now is not compared.
void DoplnMZDDleHSkde999aNeniModre(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    if (MusiBytMZD(e) && !MZDJeModre(e)) NastavMZD(e, e.GetMZDDleHS());
  });
}

void DoplnMZDSpecialne(TOddeleni& o) {
  static const TZalesneniMZD k12[3] = {{"BO", 90}, {"DB", 5}, {"BR", 5}};
  static const TZalesneniMZD k26[3] = {{"BO", 80}, {"DB", 10}, {"BR", 10}};
  ProEtaze(o, [](TEtaz& e) {
    if (!MusiBytMZD(e) || MZDJeModre(e)) return;
    const std::int32_t cil = e.GetCIL_HSzHS();
    // The last two digits of the target set choose the case: 126 leaves 26, so MZD becomes 20. A
    // negative target gives -1, which matches no branch and leaves the storey unchanged.
    const std::int32_t r = cil < 0 ? -1 : cil % 100;
    const TZalesneniMZD(*radky)[3] = nullptr;
    double mez = 0;
    if (r == 12 || r == 13) {
      NastavMZD(e, 10);
      radky = &k12;
      mez = 0.15;
    } else if (r == 26 || r == 27) {
      NastavMZD(e, 20);
      radky = &k26;
      mez = 0.095;
    } else if (r == 40 || r == 41) {
      // This case sets the share only. radky stays null, so the ZAL rows are left as they are.
      NastavMZD(e, 30);
    }
    // New rows replace old ones only where rows already exist and their area lies strictly above
    // the limit. With remainder 12 an area of 0.15 keeps its rows and 0.16 gets BO 90, DB 5, BR 5.
    TLesniMnozina* zal = e.MnozinaKdyzJe(TSlotMN::Zalesneni);
    if (radky && zal && zal->GetCount() > 0 && e.GetZAL_P() > mez) NahradZalesneni(e, *radky);
  });
}

void UpravHSdleZUDWin(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const int kHS = DOZIZI_SLOT(TEtaz, "HS");
    const std::int32_t stary = e.HodI(kHS);
    const std::int32_t novy = HSdleZUDWinNas(e);
    if (novy == 0) {
      // Nothing derived: the storey keeps the management set it has.
      ui::Ui().ShowMessage(e.GetCeleOznaceni() + " HS nelze odvodit, ponechávám " + std::to_string(stary),
                           ui::TMessageKind::Warning);
      return;
    }
    // Only a real change is announced, with the old number before the new one.
    if (novy != stary)
      ui::Ui().ShowMessage(e.GetCeleOznaceni() + " " + std::to_string(stary) + "  " + std::to_string(novy),
                           ui::TMessageKind::Information);
    e.NastavI(kHS, novy);
  });
}

void SmazPodleMZDDleVladNariz(TOddeleni& o, std::int32_t CisloPodminky, std::int32_t stariPlanu) {
  // Bounds are inclusive and meet without gaps for whole numbers: 15 belongs to condition 1 and 16
  // to condition 2. A share below 5 fits none of 1 to 4, while any other condition number accepts
  // every share.
  auto vPasmu = [CisloPodminky](std::int32_t a) {
    switch (CisloPodminky) {
      case 1: return a >= 5 && a <= 15;
      case 2: return a >= 16 && a <= 25;
      case 3: return a >= 26 && a <= 35;
      case 4: return a >= 36;
      default: return true;
    }
  };
  ProPorosty(o, [&](TPorost& p) {
    PonechJen(p.GetPorostniSkupinaMN(), [&](framework::TElement& x) {
      auto* s = dynamic_cast<TPorostniSkupina*>(&x);
      if (!s) return false;
      for (auto* e : Prvky<TEtaz>(s->MnozinaKdyzJe(TSlotMN::Etaz))) {
        // The stored age is moved on by stariPlanu before the test, and 6 and 30 both still count.
        // With stariPlanu 5, a stored age of 25 is examined and 26 is skipped.
        const std::int32_t vek = stariPlanu + e->HodI(DOZIZI_SLOT(TEtaz, "VEK"));
        if (vek < 6 || vek > 30) continue;
        // This value belongs to the whole group, so below 7 it rules out each of its storeys and
        // the predicate ends with true.
        if (s->GetCelZakmZEtazi() < 7) continue;
        if (vPasmu(procentoMZDProVladNariz(*e))) return false;
      }
      return true;
    });
    // These three collections are emptied in every stand, whatever the condition number and
    // whatever happened to the groups.
    p.GetBezlesiMN()->SmazVsechnyPrvkyVMnozine();
    p.GetJinyPozemekMN()->SmazVsechnyPrvkyVMnozine();
    p.GetOstatniMN()->SmazVsechnyPrvkyVMnozine();
  });
}

}  // namespace dozizi::model::batch
