// navrhy.cpp — proposals and the management set of the current storey. Condition texts of the code
// lists are parsed once per command run and evaluated on a view of the same unit.
#include "rowview/navrhy.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/operator.h"
#include "model/barvy.h"
#include "model/calc/hsdlezud.h"
#include "model/calc/pravidla.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "rowview/podminky.h"
#include "rowview/prezcele.h"
#include "rowview/prikazy_p.h"
#include "rowview/sloupce.h"
#include "platform/ui/interaction.h"

namespace dozizi::rowview {

using framework::TElement;
using model::TLHC;

namespace {

using namespace detail;

// Colours are reset only where the storey keeps its colour set.
void Resetuj(model::TEtaz& e, TElement& prvek, std::initializer_list<const char*> bunky) {
  // The test looks at the storey e even when prvek is one of its species rows. The row's own
  // colour set is then created on the next line, before SetBarva is called on it.
  if (!e.GetVlastnostiMN()) return;
  L(prvek).VlastnostiMNCreateKdyzNejsou();
  for (const char* b : bunky) L(prvek).SetBarva(b, model::clInfoBk);
}

// The cast gives nullptr when the unit has no code lists or they are of another class, so callers
// test the result before asking for a list.
model::TCiselRovez* Ciselniky(TLHC& h) { return dynamic_cast<model::TCiselRovez*>(h.GetciselRovez()); }

bool Zeptej(const std::string& titulek, const std::string& r1, const std::string& r2) {
  common::TdotazF1 d;
  d.Caption = titulek;
  d.Label1 = r1;
  d.Label2 = r2;
  d.Label3 = "";
  return d.ShowModal();
}

// Conditions of one command run: each text parsed on its first use, then kept.
class TPodminkyBehu {
 public:
  // The view keeps the address of h, so this object must not outlive the unit. It reads through
  // the unit's current elements, which is why callers set those before each call of Plati.
  explicit TPodminkyBehu(TLHC& h) { FView.LHCpc = &h; }
  // The index is the identity of a condition: after the first successful parse for i the text is
  // ignored, so one run must keep the same text under the same i. Calling with i = 3 first grows
  // the vector to four slots and parses just the fourth.
  bool Plati(std::size_t i, const std::string& text) {
    if (FPodminky.size() <= i) FPodminky.resize(i + 1);
    // A text that does not parse raises its error before the assignment, so the slot stays null
    // and the next call parses and raises again.
    if (!FPodminky[i]) FPodminky[i] = VytvorPodminku(text);
    return SplnujePodminku(FView, FPodminky[i].get());
  }

 private:
  // Declared before the conditions so that it is destroyed after them: each evaluated condition
  // still holds a pointer to this view as its parameter 0.
  TLHCPrezCele FView;
  std::vector<std::unique_ptr<framework::TCondition>> FPodminky;
};

// --- cleaning and thinning

void TVPlocha(model::TEtaz& e) {
  // The whole storey area is proposed. This helper does not mark the storey as edited; its callers
  // do that.
  NastavReal(e, "TV_P", Real(e, "ETAZ_PS"));
  // The limit belongs to the younger side: age 40 gives "1", age 41 gives "0".
  e.SetPropertyStringByName("TV_NAL", Cele(e, "VEK") <= 40 ? "1" : "0");
  NastavCele(e, "TV_POC", 1);
  Resetuj(e, e, {"TV_P", "TV_POC", "TV_NAL"});
}
// Works like TVPlocha on the PRO_ columns, except that PRO_NAL is "1" at any age and the storey is
// marked as edited here.
void NavrhniPror(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  NastavReal(e, "PRO_P", Real(e, "ETAZ_PS"));
  e.SetPropertyStringByName("PRO_NAL", "1");
  NastavCele(e, "PRO_POC", 1);
  e.SetBylEditovan(true);
  Resetuj(e, e, {"PRO_P", "PRO_POC", "PRO_NAL"});
}
void NavrhniTVJenPlochu(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  e.SetBylEditovan(true);
  TVPlocha(e);
}
void NavrhniTVDleVyhlPuv(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  e.SetBylEditovan(true);
  TVPlocha(e);
  model::TDrevinaMN* mn = e.GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto& d = *static_cast<model::TDrevina*>(mn->Get(i));
    d.SetBylEditovan(true);
    // Read after TVPlocha has written the storey's own columns; the same percentage then drives
    // both volumes of the species.
    const std::int64_t proc = Cele(d, "SpocteneN_ProcentoTV");
    NastavCele(d, "N_ProcentoTV", proc);
    // The product is whole, and dividing by 100.0 keeps the fraction for Rnd. With 15 percent of
    // 240 it is 3600 / 100.0, so 36.
    NastavCele(d, "DR_TV", Rnd(static_cast<double>(proc * Cele(d, "DR_ZAS_CEL")) / 100.0));
    NastavCele(d, "N_ObjemHaTV", Rnd(static_cast<double>(proc * Cele(d, "DR_ZAS_HA")) / 100.0));
    Resetuj(e, d, {"N_ProcentoTV", "DR_TV", "N_ObjemHaTV"});
  }
}
// The model decides which condition texts to ask for and numbers them; the callback passes that
// number on as the cache index. It borrows podminky by reference, so it is valid only during this
// call.
void Probirka(TLHC& h, TElement& p, model::TProbirkaZTabulek druh) {
  TPodminkyBehu podminky(h);
  model::navrhniProbirkuZTabulek(Jako<model::TEtaz>(p), druh, [&podminky](int i, const std::string& text) {
    return podminky.Plati(static_cast<std::size_t>(i), text);
  });
}
void NavrhniTVPuv(TLHC& h, TElement& p) { Probirka(h, p, model::TProbirkaZTabulek::Cela); }
void NavrhniJenKubikyTVTabul(TLHC& h, TElement& p) { Probirka(h, p, model::TProbirkaZTabulek::JenKubiky); }
void NavrhniJenKubikyTVTabulVyhledy(TLHC& h, TElement& p) { Probirka(h, p, model::TProbirkaZTabulek::JenVyhledy); }
void NavrhniKubikyTVTabulVynechModre(TLHC& h, TElement& p) { Probirka(h, p, model::TProbirkaZTabulek::VynechModre); }
// The model setting picks the source of the figures: the tables through Probirka, or the
// percentages already computed on the species rows.
void NavrhniTVDleVyhl(TLHC& h, TElement& p) {
  if (model::NastaveniModelu().probirky_Z_Tabulky) NavrhniTVPuv(h, p);
  else NavrhniTVDleVyhlPuv(h, p);
}

// --- felling and afforestation

void NavrhniTO(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  // This area is the divisor for the species volumes below. Testing it before the first write
  // leaves a refused storey unchanged.
  const double plocha = e.OwnerPorostniSkupina()->GetPlocha();
  if (plocha == 0.0) {
    common::ZpravaSPipnutim("Plocha porostní skupiny je nulová, obnovní těžbu nelze navrhnout.");
    return;
  }
  e.SetPropertyStringByName("TO_NAL", "0");
  const std::int32_t procHS = e.GetPROC_HS();
  const double etazPS = Real(e, "ETAZ_PS");
  // A share of zero or less means the whole storey area. Otherwise percent times area is rounded
  // before the division, which leaves at most two decimals: 30 × 2.5 = 75 gives 0.75.
  NastavReal(e, "TO_P", procHS <= 0 ? etazPS : static_cast<double>(Rnd(procHS * etazPS)) / 100.0);
  e.SetPropertyStringByName("TO_DUVOD", "0");
  e.SetPropertyStringByName("TO_ZPUSOB", "2");
  Resetuj(e, e, {"TO_P_VUZ", "TO_ZPUSOB", "TO_NAL"});
  e.SetBylEditovan(true);
  // Read back from the storey, so the species shares follow the value it really holds after the
  // write.
  const double toP = Real(e, "TO_P");
  model::TDrevinaMN* mn = e.GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto& d = *static_cast<model::TDrevina*>(mn->Get(i));
    d.SetBylEditovan(true);
    // The stock is cut in the ratio of the felled area to the area of the stand group, not of the
    // storey: 200 × 0.75 / 3.0 = 50.
    NastavCele(d, "DR_TO", Rnd(static_cast<double>(Cele(d, "DR_ZAS_CEL")) * toP / plocha));
  }
}

// An unknown name ends in std::logic_error, so callers can use the result without a test.
const TPrikaz& Prikaz(const char* jmeno) {
  for (const TPrikaz& p : PrikazyTabulky())
    if (std::string(p.Jmeno) == jmeno) return p;
  throw std::logic_error(std::string("row view: no command ") + jmeno);
}

void NavrhniZalesneni(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  // An area already entered is kept: nothing is added or overwritten.
  if (e.GetZAL_P_VUZ() >= 0.001) return;
  ProvedPrikaz(Prikaz("PridejZalesneni"), h);
  model::TZalesneniMN* mn = e.GetZalesneniMN();
  if (mn->GetCount() > 0) mn->SetAktualniPrvek(mn->Get(0));
  if (Real(e, "TO_P") > 0.001) {
    e.SetZAL_DRUHvsem("3");
    e.SetZAL_P_VUZ(Real(e, "TO_P"));
  }
  // Tested second on purpose of order: for a storey of age 0 it overrides the felling case above.
  // With TO_P 0.8 and a group area of 2.0 the result is kind "1" on 2.0.
  if (Cele(e, "VEK") == 0) {
    e.SetZAL_DRUHvsem("1");
    e.SetZAL_P_VUZ(h.PorostniSkupinaVzdy()->GetPlocha());
  }
}

// At most one proposal runs, as the accepted texts begin with different letters. "p1" and "v10"
// must match whole, while any text starting with "t" leads to felling; other texts change nothing.
void NavrhniZasahDleZUD(TLHC& h, TElement& p) {
  const std::string zasah = model::zasahDleZUD(Jako<model::TEtaz>(p));
  if (zasah.empty()) return;
  if (zasah == "p1") NavrhniPror(h, p);
  if (zasah == "v10") NavrhniTVDleVyhl(h, p);
  if (zasah[0] == 't') NavrhniTO(h, p);
}

void ZeptejZrusZasahy(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  auto prazdny = [&](const char* n) { return common::Trimmed(e.GetPropertyStringByName(n)).empty(); };
  // Areas below 0.001 count as none, and text columns holding just blanks count as empty.
  const bool bezZasahu = Real(e, "TV_P") < 0.001 && Cele(e, "Etaz_TV") == 0 && Real(e, "TO_P") < 0.001 &&
                         prazdny("TO_NAL") && prazdny("TO_ZPUSOB") && prazdny("TO_DUVOD") && Cele(e, "Etaz_TO") == 0 &&
                         e.GetZAL_P_VUZ() < 0.001 && e.GetZalesneniMN()->GetCount() == 0;
  // The question is asked only when something would be lost. A refusal leaves the storey as it is;
  // without any measure the three cancelling calls run unasked.
  if (!bezZasahu && !Zeptej("Dotaz", "V etáži už je hospodářský zásah.", "Mám jej zrušit a navrhnout dle ZUD?")) return;
  e.ZrusProbirku();
  e.ZrusTezbu();
  e.ZrusZalesneni();
}

// --- management set

void VypoctiHospSoub(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  // Kept for two uses at the end: to see whether the set changed, and to put it back when the user
  // refuses.
  const std::int64_t stary = Cele(e, "HS");
  std::int64_t hs = model::HSdleZUDWinNas(e);
  // Written before the special rows are evaluated, so a condition reading HS sees the new basic
  // value.
  NastavCele(e, "HS", hs);
  model::TCiselRovez* cis = Ciselniky(h);
  model::TSpecPodHSKLMMN* zvlastni = cis ? cis->GetSpecPodHSKLMMN() : nullptr;
  // Borrowed pointers in list order; the position here is also the index under which podminky
  // keeps the row's condition. Without code lists the vector stays empty and the basic value
  // stands.
  std::vector<model::TSpecPodHSKLM*> radky;
  if (zvlastni)
    for (int i = 0; i < zvlastni->GetCount(); ++i) radky.push_back(static_cast<model::TSpecPodHSKLM*>(zvlastni->Get(i)));
  TPodminkyBehu podminky(h);
  model::TDrevinaMN* dreviny = e.GetDrevinaMN();
  // Without species there are no shares to add up, so the last row whose condition holds decides.
  // The catch is inside the loop: a row that raises an error is reported and the next ones are
  // still tried.
  if (dreviny->GetCount() == 0) {
    for (std::size_t i = 0; i < radky.size(); ++i) {
      try {
        if (podminky.Plati(i, radky[i]->FPodminHS)) hs = common::NaCeleCislo(radky[i]->FUrciHS);
      } catch (const std::exception&) {
        common::ZpravaSPipnutim("chyba v podmínce " + radky[i]->FPodminHS);
      }
    }
  } else {
    // The sums live in the code list rows themselves, which outlast this command, so those of the
    // previous storey must be cleared first.
    for (model::TSpecPodHSKLM* r : radky) r->FZastoupHS = 0;
    // Adds the species' ZAST to every row whose condition holds, so one species may count in
    // several rows. The species must already be the current one, since the conditions read it
    // through the view.
    auto secti = [&](model::TDrevina& d) {
      const std::int32_t zast = d.GetPropertyIntByName("ZAST");
      for (std::size_t i = 0; i < radky.size(); ++i)
        if (podminky.Plati(i, radky[i]->FPodminHS)) radky[i]->FZastoupHS += zast;
    };
    for (int i = 0; i < dreviny->GetCount(); ++i) {
      auto& d = *static_cast<model::TDrevina*>(dreviny->Get(i));
      dreviny->SetAktualniPrvek(&d);
      model::TPoskozeniMN* pm = d.GetPoskozeniMN();
      if (pm->GetCount() == 0) {
        secti(d);
        continue;
      }
      // A species counts once, at its first damage row for which some condition holds. With ZAST
      // 60 and two matching damage rows the sum grows by 60, not 120. The loop still runs on, so
      // the last damage row ends up current.
      bool secteno = false;
      for (int j = 0; j < pm->GetCount(); ++j) {
        pm->SetAktualniPrvek(pm->Get(j));
        if (secteno) continue;
        bool nektery = false;
        for (std::size_t k = 0; k < radky.size() && !nektery; ++k) nektery = podminky.Plati(k, radky[k]->FPodminHS);
        if (nektery) {
          secti(d);
          secteno = true;
        }
      }
    }
    if (!radky.empty()) {
      // The share must exceed the row's minimum, and a later row overrides an earlier one: with a
      // sum of 30 in both, minimums 20 and 25 both pass and the second row decides.
      bool nektery = false;
      for (model::TSpecPodHSKLM* r : radky)
        if (r->FZastoupHS > common::NaCeleCislo(r->FMinZastoupHS)) {
          hs = common::NaCeleCislo(r->FUrciHS);
          nektery = true;
        }
      // Fallback when no minimum is exceeded: the largest sum wins if it reaches 50, the earlier
      // row on a tie. Sums 40, 55, 55 choose the second row; a best sum of 49 keeps the basic
      // value.
      if (!nektery) {
        model::TSpecPodHSKLM* nejvetsi = radky[0];
        for (model::TSpecPodHSKLM* r : radky)
          if (r->FZastoupHS > nejvetsi->FZastoupHS) nejvetsi = r;
        if (nejvetsi->FZastoupHS >= 50) hs = common::NaCeleCislo(nejvetsi->FUrciHS);
      }
    }
  }
  NastavCele(e, "HS", hs);
  if (hs == stary) return;
  e.SetBylEditovan(true);
  // The new value is already stored, so a set not entered by hand is replaced without a question.
  // For the others, consent needs only the colour and a refusal writes the old number back.
  if (!Rucne(e, "HS")) return;
  const std::string s = std::to_string(stary), n = std::to_string(hs);
  if (Zeptej("Dotaz na změnu hospodářského souboru.",
             "Hospodářský soubor " + s + " byl zadán ručně, ale dle ZUDWin zde má být soubor " + n + ".",
             "Ma se soubor " + s + " přepsat na " + n + "?")) {
    e.SetBylEditovan(true);
    Obarvi(e, "HS", model::clYellow);
  } else {
    NastavCele(e, "HS", stary);
  }
}

// Besides returning the row, this makes it the current one of the code list, or clears the current
// one when no number matches. The first match wins.
model::TCisHs* RadekHS(TLHC& h, model::TEtaz& e) {
  model::TCiselRovez* cis = Ciselniky(h);
  model::TCisHsMN* mn = cis ? cis->GetcisHsMN() : nullptr;
  if (!mn) return nullptr;
  const std::string hs = std::to_string(Cele(e, "HS"));
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto* r = static_cast<model::TCisHs*>(mn->Get(i));
    if (std::to_string(r->FCISLO_HS) == hs) {
      mn->SetAktualniPrvek(r);
      return r;
    }
  }
  mn->SetAktualniPrvek(nullptr);
  return nullptr;
}
// Uses the HS stored in the storey, so it must run after the set is decided. A set missing from
// the code list puts 0 in all three columns.
void VypoctiObmytiObnDobu(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  model::TCisHs* r = RadekHS(h, e);
  NastavCele(e, "OBMYTI", r ? r->FOBMYTI : 0);
  NastavCele(e, "OBN_DOBA", r ? r->FOBN_DOBA : 0);
  NastavCele(e, "POC_OBNOVY", r ? r->GetPOC_OBNOVY() : 0);
  e.SetBylEditovan(true);
}
void VypoctiHOSP_ZP(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  model::TCisHs* r = RadekHS(h, e);
  // The value goes to the stand group, not the storey, and is 1 when the set is not in the code
  // list.
  NastavCele(*e.OwnerPorostniSkupina(), "HOSP_ZP", r ? r->FHOSP_ZP : 1);
}
void DoplnMZD(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  // A value entered by hand is touched only with consent; turning the cell white then removes its
  // mark before the new proposal.
  if (Rucne(e, "MZDs")) {
    if (!Zeptej("Dotaz", "V etáži už je MZD zadáno ručně.", "Mám jej zrušit a navrhnout dle ZUD?")) return;
    Obarvi(e, "MZDs", model::clWhite);
  }
  if (!model::MusiBytMZD(e)) {
    e.SetPropertyStringByName("MZDs", "");
    return;
  }
  const std::int32_t dleHS = e.GetMZDDleHS();
  // An equal value returns early, so the storey is not marked as edited for nothing.
  if (model::GetMZDi(e) == dleHS) return;
  NastavCele(e, "MZD", dleHS);
  e.SetBylEditovan(true);
}

using C = TCestaPrikazu;
using U = TUroven;

// Every handler here casts its element to model::TEtaz, so an entry must keep the storey level.
// The order is the order of the columns.
const std::vector<TPrikaz> kNavrhy = {
    {"NavrhniPror", U::Etaz, C::Vytvorit, NavrhniPror},
    {"NavrhniTVJenPlochu", U::Etaz, C::Vytvorit, NavrhniTVJenPlochu},
    {"NavrhniTVDleVyhl", U::Etaz, C::Vytvorit, NavrhniTVDleVyhl},
    {"NavrhniTVDleVyhlPuv", U::Etaz, C::Vytvorit, NavrhniTVDleVyhlPuv},
    {"NavrhniTVPuv", U::Etaz, C::Vytvorit, NavrhniTVPuv},
    {"NavrhniJenKubikyTVTabul", U::Etaz, C::Vytvorit, NavrhniJenKubikyTVTabul},
    {"NavrhniJenKubikyTVTabulVyhledy", U::Etaz, C::Vytvorit, NavrhniJenKubikyTVTabulVyhledy},
    {"NavrhniKubikyTVTabulVynechModre", U::Etaz, C::Vytvorit, NavrhniKubikyTVTabulVynechModre},
    {"NavrhniTO", U::Etaz, C::Vytvorit, NavrhniTO},
    {"NavrhniZalesneni", U::Etaz, C::Vytvorit, NavrhniZalesneni},
    {"NavrhniZasahDleZUD", U::Etaz, C::Vytvorit, NavrhniZasahDleZUD},
    {"ZeptejZrusZasahy", U::Etaz, C::KdyzJe, ZeptejZrusZasahy},
    {"VypoctiHospSoub", U::Etaz, C::Vytvorit, VypoctiHospSoub},
    {"VypoctiObmytiObnDobu", U::Etaz, C::Vytvorit, VypoctiObmytiObnDobu},
    {"VypoctiHOSP_ZP", U::Etaz, C::Vytvorit, VypoctiHOSP_ZP},
    {"DoplnMZD", U::Etaz, C::Vytvorit, DoplnMZD},
};

}  // namespace

const std::vector<TPrikaz>& NavrhyTabulky() { return kNavrhy; }

void PridejSkupinuNavrhu() {
  // Repeated calls must not queue the group twice, which would register each column a second time.
  static bool pridano = false;
  if (pridano) return;
  pridano = true;
  // The function is only queued here; it runs when TLHCPrezCele::ClassInfo builds the class.
  TLHCPrezCele::PridejSkupinuSloupcu([](framework::TClassBuilder<TLHCPrezCele>& b) {
    for (const TPrikaz& p : kNavrhy) {
      const TPrikaz* prikaz = &p;
      // The column is a trigger: the written value is ignored, so writing False runs the command
      // too. There is no getter, and a view without a unit does nothing.
      b.Boolean(p.Jmeno, nullptr, [prikaz](TLHCPrezCele& v, bool) {
        if (v.LHCpc) ProvedPrikaz(*prikaz, *v.LHCpc);
      });
    }
    b.Enum("ZpusobVyplneniPovinnehoMZD", "TZpusobVyplneniPovinnehoMZD", {"normalne", "dleBrondy", "dleTamviky2011"},
           nullptr, [](TLHCPrezCele& v, std::int64_t x) {
             // Only 0 to 2 match the three names, so other numbers are dropped before the cast.
             if (v.LHCpc && x >= 0 && x <= 2)
               v.LHCpc->ZpusobVyplneniPovinnehoMZD = static_cast<model::TZpusobVyplneniPovinnehoMZD>(x);
           });
  });
}

}  // namespace dozizi::rowview
