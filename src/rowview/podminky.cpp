// podminky.cpp — conditions on the row view and the conditional change of a column.
#include "rowview/podminky.h"

#include <unordered_map>

#include "framework/classinfo.h"
#include "framework/expressioncreator.h"
#include "framework/propaccess.h"
#include "framework/textroutines.h"
#include "model/levels/urovne.h"
#include "model/vyhodnocovacpodminek.h"
#include "platform/sys/numtext.h"
#include "platform/ui/interaction.h"
#include "rowview/prezcele.h"

namespace dozizi::rowview {

using framework::TPropInfo;
using framework::TTypeKind;

// The creator lives for this call only; TakeOutput hands the parsed condition to the caller, who
// may evaluate it many times.
std::unique_ptr<framework::TCondition> VytvorPodminku(const std::string& text) {
  framework::TCondCreator creator;
  creator.SetCommand(text);
  creator.DoIt();
  return creator.TakeOutput();
}

bool SplnujePodminku(TLHCPrezCele& view, framework::TCondition* podminka) {
  if (!podminka) return true;
  // The condition keeps this pointer after the call. A condition that outlives the view must have
  // parameter 0 reset, as TVyhodnocovacRadku does.
  podminka->SetParamItem(0, &view);
  return podminka->IsTrue();
}

namespace {

// A number column given a text that is neither empty nor a number.
bool NeniCislemProSloupec(const TPropInfo& p, const std::string& text) {
  // An empty text passes for every kind of column; "12a" is refused for an integer one.
  if (text.empty()) return false;
  switch (p.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
      return !sys::ParseInteger(text).has_value();
    case TTypeKind::tkFloat:
      return !framework::IsFloatString(text);
    default:
      return false;
  }
}

// Walks the rows of the current compartment; each row is tested once, at its childless level or at
// its damage rows, with the levels above it current.
class TPruchod {
 public:
  // The value is held by reference, so the walk must end before the caller's text does.
  TPruchod(TLHCPrezCele& view, framework::TCondition* podminka, int vlastnost, const std::string& hodnota)
      : FView(view), FPodminka(podminka), FVlastnost(vlastnost), FHodnota(hodnota) {}

  // Each element is made current before the walk goes below it, because the view finds its columns
  // through the current elements. A TDilec without stands is not tested at all.
  void Oddeleni(model::TOddeleni& odd) {
    model::TDilecMN* dilce = odd.GetDilecMN();
    for (int i = 0; i < dilce->GetCount(); ++i) {
      auto* d = static_cast<model::TDilec*>(dilce->Get(i));
      dilce->SetAktualniPrvek(d);
      model::TPorostMN* porosty = d->GetPorostMN();
      for (int j = 0; j < porosty->GetCount(); ++j) {
        auto* p = static_cast<model::TPorost*>(porosty->Get(j));
        porosty->SetAktualniPrvek(p);
        Porost(*p);
      }
    }
  }

 private:
  // Test and write use the same view, so later rows see earlier changes. A column of an upper
  // level can be written repeatedly: a storey with three species and no damage is tested three
  // times.
  void Testuj() {
    if (SplnujePodminku(FView, FPodminka)) framework::SetPropTextByIndex(&FView, FVlastnost, FHodnota);
  }

  void Porost(model::TPorost& p) {
    model::TPorostniSkupinaMN* skupiny = p.GetPorostniSkupinaMN();
    // A stand without groups is tested as a row of its own, and its other areas are still walked
    // below: with two TBezlesi rows that makes three tests.
    if (skupiny->GetCount() == 0) Testuj();
    for (int i = 0; i < skupiny->GetCount(); ++i) {
      auto* s = static_cast<model::TPorostniSkupina*>(skupiny->Get(i));
      skupiny->SetAktualniPrvek(s);
      model::TEtazMN* etaze = s->GetEtazMN();
      if (etaze->GetCount() == 0) Testuj();
      for (int j = 0; j < etaze->GetCount(); ++j) {
        auto* e = static_cast<model::TEtaz*>(etaze->Get(j));
        etaze->SetAktualniPrvek(e);
        model::TDrevinaMN* dreviny = e->GetDrevinaMN();
        if (dreviny->GetCount() == 0) Testuj();
        for (int k = 0; k < dreviny->GetCount(); ++k) {
          auto* d = static_cast<model::TDrevina*>(dreviny->Get(k));
          dreviny->SetAktualniPrvek(d);
          model::TPoskozeniMN* poskozeni = d->GetPoskozeniMN();
          // A species without damage gives one test, otherwise each damage row gives one. Three
          // species of which one has two damage rows make 1 + 1 + 2 = 4.
          if (poskozeni->GetCount() == 0) Testuj();
          for (int m = 0; m < poskozeni->GetCount(); ++m) {
            poskozeni->SetAktualniPrvek(poskozeni->Get(m));
            Testuj();
          }
        }
      }
    }
    // These sets hang directly on the stand. While they are walked, the group, storey and species
    // visited last stay current.
    Plochy(*p.GetBezlesiMN());
    Plochy(*p.GetJinyPozemekMN());
    Plochy(*p.GetOstatniMN());
  }

  void Plochy(model::TLesniMnozina& mn) {
    for (int i = 0; i < mn.GetCount(); ++i) {
      mn.SetAktualniPrvek(mn.Get(i));
      Testuj();
    }
  }

  TLHCPrezCele& FView;
  framework::TCondition* FPodminka;
  int FVlastnost;
  const std::string& FHodnota;
};

// Conditions are parsed once per text: the model asks the same few texts for every storey.
class TVyhodnocovacRadku final : public model::TVyhodnocovacPodminek {
 public:
  bool Plati(model::TLHC& lhc, const std::string& podminka) override {
    auto it = FPodminky.find(podminka);
    // The text is parsed before it is stored, so one that raises a syntax error leaves no entry
    // behind.
    if (it == FPodminky.end()) it = FPodminky.emplace(podminka, VytvorPodminku(podminka)).first;
    TLHCPrezCele view;
    view.LHCpc = &lhc;
    const bool plati = SplnujePodminku(view, it->second.get());
    it->second->SetParamItem(0, nullptr);   // the view ends here
    return plati;
  }

 private:
  // Entries are kept as long as the evaluator lives; the map grows with the number of different
  // texts.
  std::unordered_map<std::string, std::unique_ptr<framework::TCondition>> FPodminky;
};

}  // namespace

void PripojVyhodnocovacPodminek() {
  // Static because the model is given its bare address; a second call installs the same object
  // again.
  static TVyhodnocovacRadku vyhodnocovac;
  model::NastavVyhodnocovacPodminek(&vyhodnocovac);
}

void TLHCPrezCele::ZmenHodnotyPodlePodminek(const std::string& PodminHS, const std::string& JmenoProperty,
                                            const std::string& AStringProperty) {
  // Parsed first, so a syntax error is raised even when the column turns out to be unknown or
  // read-only; those two cases return silently.
  std::unique_ptr<framework::TCondition> podminka = VytvorPodminku(PodminHS);
  const framework::TMetaClass& meta = GetClass();
  const int index = meta.PropertyIndex(JmenoProperty);
  if (index < 0) return;
  const TPropInfo& p = *meta.Properties()[static_cast<std::size_t>(index)];
  if (!p.HasSetter()) return;
  // One typo must not overwrite the column on every row: refuse it before the walk.
  if (NeniCislemProSloupec(p, AStringProperty)) {
    ui::Ui().ShowMessage("Error filling property " + p.Name + " by string " + AStringProperty,
                         ui::TMessageKind::Error);
    return;
  }
  model::TOddeleni* odd = LHCpc ? LHCpc->GetOddeleni() : nullptr;
  if (!odd) return;
  // The walk moves the current elements of the unit and does not put them back, so afterwards the
  // view shows the last row visited.
  TPruchod(*this, podminka.get(), index, AStringProperty).Oddeleni(*odd);
}

}  // namespace dozizi::rowview
