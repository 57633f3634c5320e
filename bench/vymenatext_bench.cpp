// vymenatext_bench.cpp — the exchange writer's read of a forest unit: the column set of each level read
// by name (exchange texts, multi-valued and protection codes, statuses, levels) for every element of a
// unit of 5,000 stands (100 compartments of 50 stands; 2 groups of 2 storeys of 3 species each, one
// non-forest element per stand), one compartment at a time. Counter: the time per compartment.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "model/levels/urovne.h"

namespace {

using namespace dozizi::model;

// The columns the exchange writer reads, by class.
const std::vector<std::string> kPorost = {"POR", "PAS_OHR_XML", "LES_OBL_XML", "LES_PODOBL_XML", "VLASTNIK",
                                          "MAJ_KOD", "MAJ_DRUH", "ORG_UROVEN", "ORG_UROVEN1", "ORG_UROVEN2",
                                          "ORG_UROVEN3", "OLH_XML", "ZVL_STATUT_XML", "POR_TEXT_Xml", "POR_P"};
const std::vector<std::string> kSkupina = {"PSK_XML", "PSK_P_XML", "PSK_P0_XML", "PSK_V_XML", "KU_KOD_xml",
                                           "LES_URAD", "KVAL_P", "LT", "SLT", "PLT", "EVL_KOD_XML", "NPP_KOD_XML",
                                           "NPR_KOD_XML", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD",
                                           "PP_KOD", "PR_KOD", "SCHU_KOD", "OCHR_PRIR", "CISLO_TEL_XML", "MAJ_KOD"};
const std::vector<std::string> kBezlesi = {"BZL", "BZL_P_XML", "BZL_V_XML", "BZL_P0_XML", "BZL_DRUH", "KU_KOD_xml",
                                           "LES_URAD", "CISLO_TEL_XML", "EVL_KOD_XML", "OCHR_PRIR", "MAJ_KOD"};
const std::vector<std::string> kEtaz = {"ETAZ_XML", "ETAZ_PS_XML", "ETAZ_PP_XML", "VEK", "ZAKM_XML", "HS",
                                        "TV_P_XML", "TO_P_XML", "PRO_P_XML", "ODVOZ_TEZ", "TO_NAL", "TO_DUVOD",
                                        "IEtaze", "PopisBonVekZakmZast"};
const std::vector<std::string> kDrevina = {"DR_ZKR", "ZAST", "BON_A_XML", "BON_R_XML", "VYSKA", "TLOUSTKA",
                                           "Poskozeni_Ciselne_Prelamane"};

// The caller owns the returned tree and has to delete it; the children are handed over to it as
// raw pointers through AddElement. Each child is attached to its parent first and gets its columns
// afterwards. One call makes 5 subcompartments, 50 stands, 50 non-forest elements, 100 groups, 200
// storeys and 600 species.
TOddeleni* Oddeleni(int cislo) {
  static const char* const kDreviny[] = {"SM", "BK", "JD"};
  auto* odd = new TOddeleni();
  odd->SetPropertyStringByName("ODD", std::to_string(cislo));
  TDilec* d = nullptr;
  for (int p = 0; p < 50; ++p) {
    // A new TDilec starts at p = 0, 10, 20, 30 and 40 and is named 'a' to 'e' by p / 10. Because p
    // = 0 takes this branch, d is set before the first stand is added to it.
    if (p % 10 == 0) {
      d = new TDilec();
      odd->GetDilecMN()->AddElement(d);
      d->SetPropertyStringByName("DIL", std::string(1, static_cast<char>('a' + p / 10)));
    }
    auto* por = new TPorost();
    d->GetPorostMN()->AddElement(por);
    // The stand numbers restart in every TDilec: p = 9 gives "10" in 'a', p = 10 gives "1" in 'b'.
    por->SetPropertyStringByName("POR", std::to_string(p % 10 + 1));
    // Only part of what is read later is set here: four of the fifteen names in kPorost get a
    // value, and the others are answered by the model for a stand on which they were not set
    // directly.
    por->SetPropertyStringByName("VLASTNIK", "100101");
    por->SetPropertyStringByName("ORG_UROVEN", "2$15$3");
    por->SetPropertyStringByName("ZVL_STATUT_XML", "29$6");
    auto* b = new TBezlesi();
    por->GetBezlesiMN()->AddElement(b);
    b->SetPropertyStringByName("BZL", "1");
    b->SetPropertyStringByName("BZL_P_XML", "0.35");
    b->SetPropertyStringByName("CISLO_TEL_XML", "12$15");
    for (int g = 0; g < 2; ++g) {
      auto* s = new TPorostniSkupina();
      por->GetPorostniSkupinaMN()->AddElement(s);
      s->SetPropertyStringByName("PSK_XML", std::to_string(g + 1));
      s->SetPropertyStringByName("PSK_P_XML", "2.45");
      s->SetPropertyStringByName("EVL_KOD_XML", "5$7");
      s->SetPropertyStringByName("OCHR_PRIR", "EVL:5/7; PO:12; ");
      for (int et = 0; et < 2; ++et) {
        auto* e = new TEtaz();
        s->GetEtazMN()->AddElement(e);
        e->SetPropertyStringByName("ETAZ_XML", std::to_string(et + 1));
        e->SetPropertyStringByName("ETAZ_PS_XML", "2.45");
        e->SetPropertyStringByName("VEK", "85");
        for (const char* zkr : kDreviny) {
          auto* dr = new TDrevina();
          e->GetDrevinaMN()->AddElement(dr);
          dr->SetPropertyStringByName("DR_ZKR", zkr);
          dr->SetPropertyStringByName("ZAST", "30");
          dr->SetPropertyStringByName("BON_A_XML", "28");
        }
      }
    }
  }
  return odd;
}

// Adds up the lengths of the strings read, so that every read has a result that is used.
struct TCteni {
  std::int64_t Znaku = 0;
  void Sloupce(dozizi::framework::TElement& e, const std::vector<std::string>& sloupce) {
    for (const std::string& s : sloupce) Znaku += static_cast<std::int64_t>(e.GetPropertyStringByName(s).size());
  }
  // Walks depth first, a parent's columns before those of its children. The class of the element
  // picks the column list; an element of another class, such as a TDilec, adds nothing to the sum
  // but is still descended into.
  void Strom(dozizi::framework::TEntity& e) {
    for (int i = 0; i < e.GetCount(); ++i) {
      dozizi::framework::TElement* c = e.Get(i);
      if (dynamic_cast<TPorost*>(c)) Sloupce(*c, kPorost);
      else if (dynamic_cast<TPorostniSkupina*>(c)) Sloupce(*c, kSkupina);
      else if (dynamic_cast<TBezlesi*>(c)) Sloupce(*c, kBezlesi);
      else if (dynamic_cast<TEtaz*>(c)) Sloupce(*c, kEtaz);
      else if (dynamic_cast<TDrevina*>(c)) Sloupce(*c, kDrevina);
      // This test stands outside the else chain on purpose: a stand or a group is both read and
      // entered. Inside the chain the walk would end at the first stand, and its groups, storeys
      // and species would not be read.
      if (auto* ent = dynamic_cast<dozizi::framework::TEntity*>(c)) Strom(*ent);
    }
  }
};

// Argument 0: build only (the share of the build); 1: build and read every column.
void BM_VymenaSloupce5000Porostu(benchmark::State& state) {
  constexpr int kOddeleni = 100;
  const bool cist = state.range(0) != 0;
  std::int64_t znaku = 0;
  for (auto _ : state) {
    for (int o = 1; o <= kOddeleni; ++o) {
      // The tree is freed at the end of each pass, so one compartment is in memory at a time.
      // Building and freeing are both inside the timed loop, for either argument.
      std::unique_ptr<TOddeleni> odd(Oddeleni(o));
      if (cist) {
        TCteni c;
        c.Strom(*odd);
        znaku += c.Znaku;
      }
    }
  }
  // Keeps the sum observable, so the compiler cannot drop the reads as unused work.
  benchmark::DoNotOptimize(znaku);
  // A rate is count divided by seconds, and kInvert turns it round into seconds per compartment:
  // one iteration of 2 s gives 2 / 100 = 0.02.
  state.counters["odd"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOddeleni,
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The build is the same in both runs, so the time of argument 1 less that of argument 0 is the
// cost of reading the columns.
BENCHMARK(BM_VymenaSloupce5000Porostu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
