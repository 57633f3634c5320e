// uznaneporosty.cpp — approved seed-source stands and harvest volumes by species and age degree.
#include "stats/uznaneporosty.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/rovezclasses.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stats/seznametazi.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;
using namespace detail;

// --- registrations

const TMetaClass& TUznanePorosty::ClassInfo() {
  using C = TUznanePorosty;
  // Properties are bound straight to the fields for reading and writing, with no method between
  // them. A value written through one does not update others built from it, such as the evidence
  // number or the description texts.
  static const TMetaClass meta =
      TClassBuilder<C>("TUznanePorosty", "stats")
          .String("Drevina", &C::FDrevina, &C::FDrevina)
          .String("oblastProvenience", &C::FoblastProvenience, &C::FoblastProvenience)
          .String("vyskovePasmo", &C::FvyskovePasmo, &C::FvyskovePasmo)
          .Integer("vek", &C::Fvek, &C::Fvek)
          .Integer("bonita", &C::Fbonita, &C::Fbonita)
          .Integer("Zakm", &C::FZakm, &C::FZakm)
          .Integer("Zast", &C::FZast, &C::FZast)
          .Integer("poradoveCisloPorostu", &C::FporadoveCisloPorostu, &C::FporadoveCisloPorostu)
          .String("NoveOznaceniPorSkupiny", &C::FNoveOznaceniPorSkupiny, &C::FNoveOznaceniPorSkupiny)
          .Integer("Oddeleni", &C::FOddeleni, &C::FOddeleni)
          .String("Dilec", &C::FDilec, &C::FDilec)
          .String("Porost", &C::FPorost, &C::FPorost)
          .String("PorostniSkupina", &C::FPorostniSkupina, &C::FPorostniSkupina)
          .String("StareOznaceniPorSkupiny", &C::FStareOznaceniPorSkupiny, &C::FStareOznaceniPorSkupiny)
          .Float("PlochaSkupiny", &C::FPlochaSkupiny, &C::FPlochaSkupiny)
          .Float("PlochaDreviny", &C::FPlochaDreviny, &C::FPlochaDreviny)
          .String("FenotypTrida", &C::FFenotypTrida, &C::FFenotypTrida)
          .String("EvidCisloUznaneJednotky", &C::FEvidCisloUznaneJednotky, &C::FEvidCisloUznaneJednotky)
          .String("PopisBonVekZakmZast", &C::FPopisBonVekZakmZast, &C::FPopisBonVekZakmZast)
          .String("PopisZast", &C::FPopisZast, &C::FPopisZast)
          .Integer("PuvodPorostu", &C::FPuvodPorostu, &C::FPuvodPorostu)
          .String("OchranLhuta", &C::FOchranLhuta, &C::FOchranLhuta)
          .Integer("NavrhOmezMytTez", &C::FNavrhOmezMytTez, &C::FNavrhOmezMytTez)
          .String("Poznamka", &C::FPoznamka, &C::FPoznamka)
          .Integer("Kraj", &C::FKraj, &C::FKraj)
          .Build();
  return meta;
}

const TMetaClass& TUznanePorostyMN::ClassInfo() {
  using C = TUznanePorostyMN;
  // TiskAB and Kraj go through their get and set methods. ZkrUznanychDrevin has no setter because
  // it is gathered from the rows on each read.
  static const TMetaClass meta = TClassBuilder<C>("TUznanePorostyMN", "stats")
                                     .Boolean("TiskAB", &C::GetTiskAB, &C::SetTiskAB)
                                     .Integer("Kraj", &C::GetKraj, &C::SetKraj)
                                     .String("ZkrUznanychDrevin", &C::GetZkrUznanychDrevin, nullptr)
                                     .Build();
  return meta;
}

const TMetaClass& TKubikyTezbyDleDrevin::ClassInfo() {
  using C = TKubikyTezbyDleDrevin;
  static const TMetaClass meta = TClassBuilder<C>("TKubikyTezbyDleDrevin", "stats")
                                     .String("Drev", &C::fDrev, &C::fDrev)
                                     .Integer("Vek_st", &C::FVek_st, &C::FVek_st)
                                     .Integer("Objem_TezSkut", &C::FObjem_TezSkut, &C::FObjem_TezSkut)
                                     .Integer("ObjemTezDleProc", &C::FObjemTezDleProc, &C::FObjemTezDleProc)
                                     .Float("PrumTloustka", &C::FPrumTloustka, &C::FPrumTloustka)
                                     .Float("PrumTloustkaSpoc", &C::FPrumTloustkaSpoc, &C::FPrumTloustkaSpoc)
                                     .Build();
  return meta;
}

const TMetaClass& TKubikyTezbyDleDrevinMN::ClassInfo() {
  // The set publishes no properties of its own; its results are read from its rows or written
  // through Zaznam.
  static const TMetaClass meta = TClassBuilder<TKubikyTezbyDleDrevinMN>("TKubikyTezbyDleDrevinMN", "stats").Build();
  return meta;
}

void RegistrujUznaneAKubiky(framework::TRovezClasses& reg) {
  reg.Add<TUznanePorosty>();
  reg.Add<TUznanePorostyMN>();
  reg.Add<TKubikyTezbyDleDrevin>();
  reg.Add<TKubikyTezbyDleDrevinMN>();
}

// --- approved stands

TUznanePorostyMN::TUznanePorostyMN() {
  FClass = &TUznanePorosty::ClassInfo();
  FPredponaName = "UznPor";
}

void TUznanePorostyMN::PripoctiOddeleni() {
  // Nothing is added while the calculation is switched off or no input compartment is set, and
  // rows already in the set are left alone.
  if (!FProvadetVypocet || !inputOddeleni) return;
  ProPorosty(*inputOddeleni, [&](model::TPorost& p) {
    model::TDilec* dil = p.OwnerDilec();
    model::TOddeleni* odd = dil ? dil->OwnerOddeleni() : nullptr;
    const std::string oblast = CtiText(p, DOZIZI_VLASTNOST("LES_OBL"));
    ProSkupiny(p, [&](model::TPorostniSkupina& s) {
      ProEtaze(s, [&](model::TEtaz& e) {
        model::TDrevinaMN* dreviny = e.GetDrevinaMN();
        // This has to run before the species loop, which reads PLOCHA_DREVINY for the row. It is
        // done once per storey, not per species.
        model::VypocitejPlochyDrevin(*dreviny);
        ProDreviny(e, [&](model::TDrevina& d) {
          const std::string klas = CtiText(d, DOZIZI_VLASTNOST("GEN_KLAS"));
          const std::int32_t vybStr = CtiCele(d, DOZIZI_VLASTNOST("VYB_STRInt"));
          // With FTiskAB on, class A or B or a positive VYB_STRInt is enough; with it off, class C
          // alone counts. A species of class C with VYB_STRInt 2 therefore appears in both kinds
          // of list.
          const bool bere = FTiskAB ? (klas == "A" || klas == "B" || vybStr > 0) : klas == "C";
          if (!bere) return;
          // The row is named and added to the set before its fields are filled, so the rest of
          // this block works on an element the set already has.
          auto* r = new TUznanePorosty();
          r->SetName(FPredponaName + " ");   // named by the prefix and a blank alone
          AddElement(r);
          const std::string zkr = CtiText(d, DOZIZI_VLASTNOST("DR_ZKR"));
          const std::string kraj = CtiText(s, DOZIZI_VLASTNOST("KRAJ"));
          r->FDrevina = zkr;
          r->FoblastProvenience = oblast;
          const std::int32_t lvs = CtiCele(s, DOZIZI_VLASTNOST("LVS"));
          const std::string lt = CtiText(s, DOZIZI_VLASTNOST("LT"));
          // The zone is the LVS number when it is not 0, else the first character of LT, so "3K5"
          // gives "3". With neither it stays empty. The evidence number below uses the result, so
          // this must come first.
          if (lvs != 0) r->FvyskovePasmo = std::to_string(lvs);
          else if (!lt.empty()) r->FvyskovePasmo = sys::Utf8Copy(lt, 0, 1);
          r->Fvek = CtiCele(e, DOZIZI_VLASTNOST("VEK"));
          r->Fbonita = CtiCele(d, DOZIZI_VLASTNOST("BON_A"));
          r->FZakm = CtiCele(e, DOZIZI_VLASTNOST("ZAKM"));
          r->FZast = CtiCele(d, DOZIZI_VLASTNOST("ZAST"));
          // The row is already in the set, so the count includes it and numbering starts at 1.
          r->FporadoveCisloPorostu = GetCount();
          r->FNoveOznaceniPorSkupiny = s.GetCeleOznaceniKratce();
          r->FOddeleni = odd ? odd->GetODD() : 0;
          r->FDilec = dil ? dil->GetDIL() : std::string();
          r->FPorost = p.GetPOR();
          r->FPorostniSkupina = s.GetPSK();
          r->FStareOznaceniPorSkupiny = CtiText(s, DOZIZI_VLASTNOST("StareOzn"));
          r->FPlochaSkupiny = s.GetPlocha();
          r->FPlochaDreviny = CtiRealne(d, DOZIZI_VLASTNOST("PLOCHA_DREVINY"));
          r->FFenotypTrida = klas;
          // Class "B" with VYB_STRInt 0, species "SM", zone "5" and KRAJ "31" give "CZ-2-2B-
          // SM....-..-531". The species is padded on the left to three characters, and the dots
          // are written as they stand.
          r->FEvidCisloUznaneJednotky = std::string(vybStr > 0 ? "CZ-2-1" : "CZ-2-2") + klas + "-" +
                                        common::DoplnZleva(zkr, 3, U' ') + "....-..-" + r->FvyskovePasmo + kraj;
          // The storey's description speaks of its current species row.
          dreviny->SetAktualniPrvek(&d);
          // Both texts are read after the current species has been set, otherwise they could
          // describe another species of the storey. The loop leaves its last matching species as
          // the current one.
          r->FPopisBonVekZakmZast = CtiText(e, DOZIZI_VLASTNOST("PopisBonVekZakmZast"));
          r->FPopisZast = CtiText(e, DOZIZI_VLASTNOST("PopisZast"));
          // PROC_HS 15 with DR_ZAS_CEL 230 gives 34.5, and nearbyint in the default rounding mode
          // takes a half to the even number, here 34. The next line keeps the larger of this and
          // DR_TO: with DR_TO 40 the result is 40.
          const double dleProcenta = std::nearbyint(e.GetPROC_HS() * static_cast<double>(CtiCele(d, DOZIZI_VLASTNOST("DR_ZAS_CEL"))) / 100.0);
          r->FNavrhOmezMytTez = std::max(CtiCele(d, DOZIZI_VLASTNOST("DR_TO")), static_cast<std::int32_t>(dleProcenta));
          r->FKraj = common::NaCeleCislo(kraj);
        });
      });
    });
  });
}

std::string TUznanePorostyMN::GetZkrUznanychDrevin() {
  // The list keeps a comma on both sides of each entry, so the search for ",SM," cannot hit part
  // of a longer code. Rows SM, BO, SM build ",SM,BO,", and cutting the outer commas gives "SM,BO".
  std::string s = ",";
  for (int i = 0; i < GetCount(); ++i) {
    auto* r = dynamic_cast<TUznanePorosty*>(Get(i));
    if (!r) continue;
    if (s.find("," + r->FDrevina + ",") == std::string::npos) s += r->FDrevina + ",";
  }
  // A list that is still the single starting comma means no rows were found, and the result is an
  // empty text.
  return s.size() < 2 ? std::string() : s.substr(1, s.size() - 2);
}

// --- harvest volumes

TKubikyTezbyDleDrevinMN::TKubikyTezbyDleDrevinMN() {
  FClass = &TKubikyTezbyDleDrevin::ClassInfo();
  FPredponaName = "KubTezDrev";
}

void TKubikyTezbyDleDrevinMN::Pripocti(model::TOddeleni& odd) {
  // The look-up follows the set: rebuilt when rows came or went other than through this walk.
  if (FRadky.size() != static_cast<std::size_t>(GetCount())) {
    FRadky.clear();
    // Rows are indexed by species and age degree. emplace keeps the first row for a pair, so a
    // second row with the same pair stays in the set but receives no further volumes.
    for (int i = 0; i < GetCount(); ++i)
      if (auto* r = dynamic_cast<TKubikyTezbyDleDrevin*>(Get(i))) FRadky.emplace(std::make_pair(r->fDrev, r->FVek_st), r);
  }
  ProEtaze(odd, [&](model::TEtaz& e) {
    const std::int32_t stupen = e.GetVekovyStupen();
    ProDreviny(e, [&](model::TDrevina& dr) {
      const double tv = CtiCele(dr, DOZIZI_VLASTNOST("DR_TV")), to = CtiCele(dr, DOZIZI_VLASTNOST("DR_TO"));
      const double stv = CtiCele(dr, DOZIZI_VLASTNOST("SpocteneDR_TV")), sto = CtiCele(dr, DOZIZI_VLASTNOST("SpocteneDR_TO"));
      // A species without a positive volume in either pair makes no row. Later steps rely on this:
      // a new row has at least one pair to average.
      if (!(to > 0 || tv > 0 || stv > 0 || sto > 0)) return;
      // The TV volumes have a mean diameter of their own for each pair, dtv and sdtv, while both
      // TO volumes are weighted by the species diameter d.
      const double dtv = CtiCele(dr, DOZIZI_VLASTNOST("PrumerTloustTV")), d = CtiCele(dr, DOZIZI_VLASTNOST("TLOUSTKA"));
      const double sdtv = CtiCele(dr, DOZIZI_VLASTNOST("PrumerTloustTVzeSpoctenehoProcentaTV"));
      const std::string zkr = CtiText(dr, DOZIZI_VLASTNOST("DR_ZKR"));
      auto it = FRadky.find(std::make_pair(zkr, stupen));
      if (it == FRadky.end()) {
        auto* r = new TKubikyTezbyDleDrevin();
        r->fDrev = zkr;
        r->FVek_st = stupen;
        r->FObjem_TezSkut = static_cast<std::int32_t>(tv + to);
        // The mean diameter is weighted by volume: 10 at 12 and 30 at 28 give (120 + 840) / 40 =
        // 24. The condition keeps a pair without volume from dividing zero by zero; its mean stays
        // as it was.
        if (to > 0 || tv > 0) r->FPrumTloustka = (tv * dtv + to * d) / (tv + to);
        r->FObjemTezDleProc = static_cast<std::int32_t>(stv + sto);
        if (sto > 0 || stv > 0) r->FPrumTloustkaSpoc = (stv * sdtv + sto * d) / (stv + sto);
        r->SetName(FPredponaName + " ");   // named by the prefix and a blank alone
        AddElement(r);
        // The look-up takes the row only if the set really holds it after AddElement, so it does
        // not point to an element outside the set.
        if (PrvekJeVMnozine(r)) FRadky.emplace(std::make_pair(zkr, stupen), r);
        return;
      }
      TKubikyTezbyDleDrevin& r = *it->second;
      // The old volumes must be saved before the next line raises the total, because they are the
      // weight of the old mean diameter.
      const double o = r.FObjem_TezSkut, s = r.FObjemTezDleProc;
      r.FObjem_TezSkut = static_cast<std::int32_t>(o + tv + to);
      if (to > 0 || tv > 0) {
        // A row of 40 with mean 24 that gains a TO of 10 at diameter 34 becomes (960 + 340) / 50 =
        // 26. If the row began with calculated volumes alone, o is 0 and its old mean has no
        // weight.
        const double m = (o * r.FPrumTloustka + tv * dtv + to * d) / (o + tv + to);
        // A mean outside -1 to 100 is reported with the volumes and diameter that led to it, but
        // it is still stored.
        if (m < -1 || m > 100) {
          ui::ReportRowMessage("PrumernaTloustka", r.fDrev + "   " + std::to_string(r.FVek_st) + " DR_TV=" +
                                                       std::to_string(static_cast<std::int64_t>(tv)) + " DR_TO=" +
                                                       std::to_string(static_cast<std::int64_t>(to)) + " TLOUSTKA=" +
                                                       std::to_string(static_cast<std::int64_t>(d)));
        }
        r.FPrumTloustka = m;
      }
      // The calculated volumes are averaged in the same way but on their own total s, so a species
      // can change one mean without touching the other.
      if (sto > 0 || stv > 0) {
        r.FObjemTezDleProc = static_cast<std::int32_t>(s + stv + sto);
        r.FPrumTloustkaSpoc = (s * r.FPrumTloustkaSpoc + stv * sdtv + sto * d) / (s + stv + sto);
      }
    });
  });
}

const TPopisTabulky& TKubikyTezbyDleDrevinMN::PopisTabulky() const {
  static const TPopisTabulky p = [] {
    // The column order must match the value list in Zaznam. Both volumes are real-number columns
    // although the row keeps them as whole numbers.
    TPopisTabulky popis = PopisSeznamu("KubTezDr",
                                       {{"DREV", TTypPole::Text, 4, {}},
                                        {"VEK_ST", TTypPole::Cele, 0, {}},
                                        {"TezSkut", TTypPole::Realne, 0, {}},
                                        {"TezProc", TTypPole::Realne, 0, {}},
                                        {"PrumTlou", TTypPole::Realne, 0, {}},
                                        {"PrumTlVyp", TTypPole::Realne, 0, {}}},
                                       "DREV;VEK_ST");
    popis.TextIndexu.clear();   // this table's index is added without a progress text
    return popis;
  }();
  return p;
}

TZaznam TKubikyTezbyDleDrevinMN::Zaznam(framework::TElement& radek, int) {
  const auto& r = static_cast<const TKubikyTezbyDleDrevin&>(radek);
  // The diameters are rounded to whole numbers only for the table. The row keeps the exact means,
  // since Pripocti goes on weighting them as more compartments are added.
  return {r.GetName(),
          {Text(r.fDrev), Cele(r.FVek_st), Realne(r.FObjem_TezSkut), Realne(r.FObjemTezDleProc),
           Realne(std::nearbyint(r.FPrumTloustka)), Realne(std::nearbyint(r.FPrumTloustkaSpoc))}};
}

}  // namespace dozizi::stats
