// katastrypodlemajitelu.cpp — owners, kinds of ownership and cadastral areas of a unit
// (katastrypodlemajitelu.h).
#include "forestunit/exchange/katastrypodlemajitelu.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "forestunit/exchange/oddelenizdroje.h"
#include "framework/classinfo.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "model/lesnirekursory.h"
#include "model/levels/urovne.h"
#include "model/obecnylesniprvek.h"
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

// The element as an entity, nil when it is none. The walk meets a handful of classes among a great
// many elements: whether a class is an entity is found by a dynamic_cast once, then known from the
// element's type.
framework::TEntity* JakoEntita(framework::TElement* e) {
  if (!e) return nullptr;
  thread_local std::vector<std::pair<const std::type_info*, bool>> znamych;
  const std::type_info* typ = &typeid(*e);
  for (const auto& [t, entita] : znamych)
    if (t == typ) return entita ? static_cast<framework::TEntity*>(e) : nullptr;
  auto* entita = dynamic_cast<framework::TEntity*>(e);
  znamych.emplace_back(typ, entita != nullptr);
  return entita;
}

// Files every entity of the walk.
class TZaraditKatastry : public model::TLesniRekursor {
 public:
  explicit TZaraditKatastry(TKatastryPodleMajitelu& cil) : FCil(cil) {}
  void Process(framework::TElement* e) override {
    if (dynamic_cast<framework::TEntity*>(e)) Zarad(*e);
  }
  // The walk of the base (every element visited before its elements, none after), each element's
  // class looked at once.
  void WalkChildren(framework::TElement* e) override {
    if (auto* entita = dynamic_cast<framework::TEntity*>(e); entita && !FNotInside) Projdi(*entita);
  }

 private:
  void Projdi(framework::TEntity& entita) {
    ++FLevel;
    const int n = entita.GetCount();
    for (int i = 0; i < n; ++i) {
      framework::TElement* dite = entita.Get(i);
      framework::TEntity* ditEntita = JakoEntita(dite);
      if (!ditEntita) continue;   // nothing to file and nothing inside
      Zarad(*dite);
      if (!FNotInside) Projdi(*ditEntita);
    }
    --FLevel;
  }
  // Neighbouring elements mostly carry the values the element before them did; those are filed already
  // (nothing but this walk files into FCil while it runs), so filing them again would change nothing.
  void Zarad(framework::TElement& e) {
    const TTrida& t = TridaPrvku(e);
    std::string kod = Text(e, t, 0);
    std::string druh = Text(e, t, 1);
    std::string katastr = Text(e, t, 2);
    if (FMaPosledni && kod == FPosledni[0] && druh == FPosledni[1] && katastr == FPosledni[2]) return;
    // Most elements (sets, species rows, damages) have none of the values: filed once, they need no
    // search again.
    const bool bezHodnot = kod.empty() && druh.empty() && katastr.empty();
    if (!bezHodnot || !FBezHodnotZarazeno) FCil.Zarad(kod, druh, katastr);
    FBezHodnotZarazeno = FBezHodnotZarazeno || bezHodnot;
    FPosledni[0] = std::move(kod);
    FPosledni[1] = std::move(druh);
    FPosledni[2] = std::move(katastr);
    FMaPosledni = true;
  }

  static constexpr const char* kJmena[3] = {"MAJ_KOD", "MAJ_DRUH", "KU_KOD"};
  // The three properties of a class met in the walk, found once. A forest element gives a property's
  // text as the framework does; any other entity is asked by name.
  struct TTrida {
    const framework::TMetaClass* Trida = nullptr;
    bool Lesni = false;
    const framework::TPropInfo* Vlastnosti[3] = {nullptr, nullptr, nullptr};
  };
  // Kept for the walks of all compartments: a walk meets a handful of classes.
  static const TTrida& TridaPrvku(framework::TElement& e) {
    thread_local std::vector<TTrida> tridy;
    const framework::TMetaClass& trida = e.GetClass();
    for (const TTrida& t : tridy)
      if (t.Trida == &trida) return t;
    TTrida t;
    t.Trida = &trida;
    t.Lesni = trida.InheritsFrom(model::TObecnyLesniPrvek::ClassInfo());
    for (int i = 0; i < 3 && t.Lesni; ++i) t.Vlastnosti[i] = trida.FindProperty(kJmena[i]);
    tridy.push_back(t);
    return tridy.back();
  }
  static std::string Text(framework::TElement& e, const TTrida& t, int i) {
    if (!t.Lesni) return e.GetPropertyStringByName(kJmena[i]);
    return t.Vlastnosti[i] ? framework::GetPropText(e, *t.Vlastnosti[i]) : std::string();
  }

  TKatastryPodleMajitelu& FCil;
  std::string FPosledni[3];   // the values last filed by this walk
  bool FMaPosledni = false;
  bool FBezHodnotZarazeno = false;   // an element without any of the values was filed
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
