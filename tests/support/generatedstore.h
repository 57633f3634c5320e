// generatedstore.h — a read-only store of compartments built in memory, for tests and benchmarks of
// the passes that read a store compartment by compartment (exports, counts, groupings).
//
// The store holds no compartments: each read builds the next one afresh through the builder given, so
// a pass over a store of any size keeps one compartment in memory, as a real store does. The header is
// filled by its own builder. Writes are refused (std::logic_error).
//
// GenerovanyLes builds a unit of N stands spread over compartments of `StandsPerCompartment` stands in
// one subcompartment "a", or with StandsPerCompartment 0 in the shape of a real unit (unitshape.h: one
// to three subcompartments of one or two stands, about three stands a compartment; of one to three
// stands, about four, with MostStandsPerSubcompartment 3):
// every stand has one or two stand groups, each group one or two storeys with one to three species rows
// (two to four in the real shape);
// every 4th stand has a non-forest element, every 5th an other-use element, every 7th an "other" element;
// owners, kinds of ownership and cadastral areas repeat in short cycles.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/store.h"

namespace dozizi::test {

class TGenerovanyZdroj final : public stores::TZdrojDat {
 public:
  using TTvurceHlavicky = std::function<void(model::TLHC&)>;
  // Builds compartment `index` (from 0) into a new compartment already held by the header.
  using TTvurceOddeleni = std::function<void(model::TOddeleni&, int index)>;

  TGenerovanyZdroj(std::string umisteni, int pocetOddeleni, TTvurceOddeleni oddeleni, TTvurceHlavicky hlavicka = {});

  std::string Umisteni() const override { return FUmisteni; }
  stores::TRezimOtevreni Rezim() const override { return stores::TRezimOtevreni::Cteni; }
  void NactiHlavicku(model::TLHC& lhc) override;
  void UlozHlavicku(model::TLHC&) override;
  void NactiCiselniky(model::TLHC&) override {}
  void UlozCiselniky(model::TLHC&, const stores::TCiselnikyZapisu&) override;
  void NaZacatekOddeleni() override { FDalsi = 0; }
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  // Builds every compartment once for its number.
  std::vector<std::string> SeznamCiselOddeleni() override;
  void PridejOddeleni(model::TOddeleni&) override;
  bool UlozZnovuOddeleni(model::TOddeleni&) override;
  bool SmazOddeleni(model::TOddeleni&) override;
  bool MaOddeleni(std::string_view cislo) override;
  bool SmazOddeleniDleCisla(std::string_view) override;
  bool SmazVse(bool) override;
  void Commit() override {}
  void Rollback() override {}
  void Close() override {}

  // Compartments built so far (over all passes).
  std::int64_t PocetNacteni() const { return FNacteni; }

 private:
  std::string FUmisteni;
  int FPocet;
  TTvurceOddeleni FOddeleni;
  TTvurceHlavicky FHlavicka;
  int FDalsi = 0;
  std::int64_t FNacteni = 0;
};

struct TGenerovanyLes {
  int Stands = 10;
  int StandsPerCompartment = 8;   // 0: the shape of a real unit
  // In the shape of a real unit, the most stands a subcompartment has: 2 gives about three stands a
  // compartment, 3 about four (unitshape.h).
  int MostStandsPerSubcompartment = 2;
  std::int32_t LhcKod = 123456;
  // Proposals: every storey whose stand, group and storey numbers (from 0) sum to 1 modulo 4 has a
  // thinning proposal (area 0.4, urgency "1", 2 interventions, 15 m3 per species row), every one whose
  // sum is 2 modulo 5 a cleaning proposal (area 0.3, urgency "2", 1 intervention), every one whose sum
  // is 3 modulo 6 a main-felling proposal (area 0.6, urgency "1", 40, 50, 60 m3 by species row).
  bool Navrhy = false;
  // Stand texts: every stand has text lines (TextyPorostu below), some with leading, trailing or
  // doubled blanks, some longer than 255 characters with "; " where 255 characters end.
  bool TextyPorostu = false;
  // Nature protection on the area elements and organisation levels on the stands (off: none at all).
  // Every 3rd compartment lies wholly in a bird area under one organisation level; the rest by short
  // cycles: a landscape area with zones on the stands of even number, the second group of a stand in two
  // sites of community importance, national nature monuments and reserves, a national park with zones,
  // nature monuments, reserves and the special statuses of the stand.
  bool Ochrana = false;
};

// The text lines GenerovanyLes gives stand `s` (from 0) with TextyPorostu.
std::vector<std::string> TextPorostu(int s);

// What GenerovanyLes puts into a store, for checks.
struct TObsahLesa {
  int Compartments = 0;
  int Stands = 0;
  int Groups = 0;
  int Storeys = 0;
  int SpeciesRows = 0;
  int NonForest = 0;
  int OtherUse = 0;
  int Other = 0;
  int ThinnedStoreys = 0;    // storeys with a thinning proposal (Navrhy)
  int CleanedStoreys = 0;    // storeys with a cleaning proposal (Navrhy)
  int FelledStoreys = 0;     // storeys with a main-felling proposal (Navrhy)
};

TGenerovanyZdroj GenerovanyLes(const std::string& umisteni, const TGenerovanyLes& les, TObsahLesa* obsah = nullptr);

}  // namespace dozizi::test
