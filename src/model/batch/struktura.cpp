// struktura.cpp — subcompartments from stands, empty rows, non-forest areas and texts.
#include "model/batch/struktura.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/batch/ramec.h"
#include "model/codes/tisk.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

int SlotTextuSkupiny() { return DOZIZI_SLOT(TPorostniSkupina, "PSK_TEXT"); }

// The three sets of non-forest areas, other land and other areas of a stand (nil when never created).
std::vector<TLesniMnozina*> NeporostniSady(TPorost& p) {
  return {p.MnozinaKdyzJe(TSlotMN::Bezlesi), p.MnozinaKdyzJe(TSlotMN::JinyPozemek), p.MnozinaKdyzJe(TSlotMN::Ostatni)};
}

// A set that was never created counts as empty, so callers can pass the result of MnozinaKdyzJe
// without a test of their own.
int PocetVSade(TLesniMnozina* mn) { return mn ? mn->GetCount() : 0; }

// Works on the subcompartment at index 0 only; any others in the set stay as they are. Each of its
// stands gets a new subcompartment designated by the stand's designation in upper case, so stands
// a and b give A and B. The old subcompartment goes last, since its stand set is what the loop
// reads.
void DilceZPorostu(TOddeleni& o) {
  TDilecMN* dilce = o.GetDilecMN();
  if (dilce->GetCount() == 0) return;
  auto* s = dynamic_cast<TDilec*>(dilce->Get(0));
  if (!s) return;
  TLesniMnozina* porosty = s->MnozinaKdyzJe(TSlotMN::Porost);
  // With no stand set the count is 0, which ends the loop condition before porosty is
  // dereferenced.
  const int n = PocetVSade(porosty);
  for (int i = 0; i < n && i < porosty->GetCount(); ++i) {
    auto* p = dynamic_cast<TPorost*>(porosty->Get(i));
    if (!p) continue;
    auto* d = new TDilec();
    d->SetPuvodni_oznaceni(kNoveVytvoren);
    d->SetDIL(sys::Upper(p->GetPOR()));
    dilce->AddElement(d);
    d->GetPorostMN()->AddElement(p);
  }
  // The stands now belong to their new subcompartments too and stay with them.
  dilce->FreeElement(s);
}

}  // namespace

void NahrazeniTextu(TOddeleni& o, const std::string& nahrazovany, const std::string& cimNahradit) {
  if (nahrazovany.empty()) return;
  ProPorosty(o, [&](TPorost& p) {
    const std::string t = p.GetPOR_TEXT_Vse();
    const std::string n = common::NahradVse(t, nahrazovany, cimNahradit);
    // The stand text is written back only when the replacement changed it; the group text below is
    // written every time.
    if (n != t) p.SetPropertyStringByName("POR_TEXT_Vse", n);
  });
  ProSkupiny(o, [&](TPorostniSkupina& s) {
    s.NastavS(SlotTextuSkupiny(), common::NahradVse(s.GetPSK_TEXT(), nahrazovany, cimNahradit));
  });
}

// Replaces the old-designation entry instead of piling up a new one on each run. With the old
// designation 3b, "abc Pův.ozn:12a; x" first loses its entry and then ends with " Pův.ozn:3b;". A
// group whose old designation is blank loses the entry and gets no new one.
void DoplnStareOznDoPSK_text(TOddeleni& o) {
  static const std::string kZnacka = "Pův.ozn:";
  ProSkupiny(o, [](TPorostniSkupina& s) {
    std::string text = s.GetPSK_TEXT();
    if (const std::size_t p = text.find(kZnacka); p != std::string::npos) {
      const std::string konec = text.substr(p);
      const std::size_t strednik = konec.find(';');
      // Text after the entry's semicolon is kept. Without a semicolon the entry has no known end,
      // so everything from the marker on is dropped.
      text = text.substr(0, p) + (strednik == std::string::npos ? std::string() : konec.substr(strednik + 1));
    }
    const std::string stare = s.HodS(DOZIZI_SLOT(TPorostniSkupina, "StareOzn"));
    if (!common::BezMezer(stare).empty()) text = common::Trimmed(text) + " " + kZnacka + stare + ";";
    s.NastavS(SlotTextuSkupiny(), text);
  });
}

void smazCisloTel(TOddeleni& o) {
  // The qualifier picks the function for one stand from the enclosing namespace, not this one for
  // the compartment.
  ProPorosty(o, [](TPorost& p) { model::smazCisloTel(p); });
}

void vytvorDilceDlePorostu(TOddeleni& o) {
  if (o.GetDilecMN()->GetCount() >= 2) {
    ui::Ui().ShowMessage("V oddeleni " + std::to_string(o.GetODD()) + " je vice dilcu");
    return;
  }
  Bezpecne(o, [&] { DilceZPorostu(o); });
}

// Unlike vytvorDilceDlePorostu, this does not turn away a compartment with two or more
// subcompartments; the first one is then split and the rest remain.
void doplnDilceKPorostum(TOddeleni& o) {
  Bezpecne(o, [&] { DilceZPorostu(o); });
}

// The walks run from the top level down: species rows added in the second are already there when
// the third starts, so they get a damage row as well.
void DoplnDrevineRadkyDoHolin(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    if (p.GetBezlesiMN()->GetCount() == 0) p.GetBezlesiMN()->SetNovyPrvek("");
    if (p.GetJinyPozemekMN()->GetCount() == 0) {
      p.GetJinyPozemekMN()->SetNovyPrvek("");
      if (TJinyPozemek* j = p.GetJinyPozemekMN()->GetAktualni())
        j->NastavS(DOZIZI_SLOT(TJinyPozemek, "JP_DRUH"), "DJ");
    }
    if (p.GetOstatniMN()->GetCount() == 0) p.GetOstatniMN()->SetNovyPrvek("");
  });
  ProEtaze(o, [](TEtaz& e) {
    if (e.GetDrevinaMN()->GetCount() == 0) e.GetDrevinaMN()->SetNovyPrvek("");
    if (e.GetZalesneniMN()->GetCount() == 0) e.GetZalesneniMN()->SetNovyPrvek("");
  });
  ProDreviny(o, [](TDrevina& d) {
    if (d.GetPoskozeniMN()->GetCount() == 0) d.GetPoskozeniMN()->SetNovyPrvek("");
  });
}

// Other areas (Ostatni) are left out of the count.
std::int32_t pocetBeslesiaJP(TOddeleni& o) {
  std::int32_t n = 0;
  ProPorosty(o, [&](TPorost& p) {
    n += PocetVSade(p.MnozinaKdyzJe(TSlotMN::Bezlesi)) + PocetVSade(p.MnozinaKdyzJe(TSlotMN::JinyPozemek));
  });
  return n;
}

void SmazBezlesiJPaOst(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    for (TLesniMnozina* mn : NeporostniSady(p)) PonechJen(mn, [](framework::TElement&) { return true; });
  });
}

// An element goes only when its Vymera is above 0.001 and its stand's MAJ_DRUH is not 0. With
// MAJ_DRUH 1, an element of 0.05 goes and one of 0.001 stays; with MAJ_DRUH 0 both stay.
void SmazSedaBezlesiJPaOst(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    const std::int32_t druh = p.HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH"));
    for (TLesniMnozina* mn : NeporostniSady(p))
      PonechJen(mn, [druh](framework::TElement& e) {
        auto& x = static_cast<TLesniPlosnyPrvek&>(e);
        return x.HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera")) > 0.001 && druh != 0;
      });
  });
}

// Merges elements of one set that share both Cislo and KU_KOD into the earliest of them; the three
// sets of a stand are never mixed.
void SectiBezlesiaJP(TOddeleni& o) {
  const int kPlocha0 = DOZIZI_SLOT(TLesniPlosnyPrvek, "Plocha0");
  const int kVymera = DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera");
  const int kKU = DOZIZI_SLOT(TLesniPlosnyPrvek, "KU_KOD");
  auto plocha = [](TLesniPlosnyPrvek& e) { return common::ZaokrouhliNaRad(-2, e.GetPlocha()); };
  ProPorosty(o, [&](TPorost& p) {
    for (TLesniMnozina* mn : NeporostniSady(p)) {
      if (!mn) continue;
      int i = 0;
      while (i < mn->GetCount() - 1) {
        auto* a = dynamic_cast<TLesniPlosnyNeporostniPrvek*>(mn->Get(i));
        int shoda = -1;
        for (int j = i + 1; a && j < mn->GetCount(); ++j) {
          auto* b = dynamic_cast<TLesniPlosnyNeporostniPrvek*>(mn->Get(j));
          // There is no break, so the last match wins. Of three equal elements at 0, 1 and 2,
          // index 2 is merged into 0 first, then index 1; i moves on only when no match is left.
          if (b && b->Cislo() == a->Cislo() && b->HodI(kKU) == a->HodI(kKU)) shoda = j;
        }
        if (shoda < 0) {
          ++i;
          continue;
        }
        auto* b = static_cast<TLesniPlosnyNeporostniPrvek*>(mn->Get(shoda));
        // Plocha is the sum of two areas rounded beforehand, while Plocha0 and Vymera are added as
        // stored.
        a->SetPlocha(plocha(*a) + plocha(*b));
        a->NastavR(kPlocha0, a->HodR(kPlocha0) + b->HodR(kPlocha0));
        a->NastavR(kVymera, a->HodR(kVymera) + b->HodR(kVymera));
        // The values of b must be read before this frees it. The freed index is always above i, so
        // a keeps its place.
        mn->FreeElementIndex(shoda);
      }
    }
  });
}

// Decides from the bottom up: the inner walk has already removed the stands when the
// subcompartment's own count is taken, so one left without stands goes too, as does one that never
// had any.
void smazDilceaPorostzKdeJsouJenOstatni(TOddeleni& o) {
  PonechJen(o.GetDilecMN(), [](framework::TElement& e) {
    auto* d = dynamic_cast<TDilec*>(&e);
    if (!d) return false;
    PonechJen(d->MnozinaKdyzJe(TSlotMN::Porost), [](framework::TElement& x) {
      auto* p = dynamic_cast<TPorost*>(&x);
      // Any group, non-forest area or other land keeps the stand, and with it the subcompartment.
      if (!p || PocetVSade(p->MnozinaKdyzJe(TSlotMN::Skupina)) > 0 || PocetVSade(p->MnozinaKdyzJe(TSlotMN::Bezlesi)) > 0 ||
          PocetVSade(p->MnozinaKdyzJe(TSlotMN::JinyPozemek)) > 0)
        return false;
      PonechJen(p->MnozinaKdyzJe(TSlotMN::Ostatni), [](framework::TElement&) { return true; });
      return true;
    });
    return PocetVSade(d->MnozinaKdyzJe(TSlotMN::Porost)) == 0;
  });
}

// Returns the largest line count over the area elements, leaving out TOstatni. When it is 0,
// nothing is shown and 0 is returned.
std::int32_t maxOCHR_PRIR_pocet_RadkuProTisk(TOddeleni& o) {
  std::int32_t nej = 0;
  ProPlosnePrvky(o, [&](TLesniPlosnyPrvek& e) {
    if (dynamic_cast<TOstatni*>(&e)) return;
    nej = std::max(nej, OCHR_PRIR_pocet_RadkuProTisk(e));
  });
  if (nej > 0) ui::Ui().ShowMessage("ODD " + std::to_string(o.GetODD()) + "   " + std::to_string(nej));
  return nej;
}

}  // namespace dozizi::model::batch
