// model_bench.cpp — the forest element base under load: find-or-create by key in typed sets, binary
// look-ups in a sorted set of 100,000 management records, and colour look-ups on 20,000 elements with
// 40 tracked properties each. Memory is reported as the heap bytes in use after building the data
// minus before (glibc's mallinfo2; counter "MiB") and per element ("B/elem").
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/batch/ramec.h"
#include "model/batch/vybery.h"
#include "model/codelists/ciselrovez.h"
#include "model/calc/plochyskupiny.h"
#include "model/levels/urovne.h"
#include "model/lesnimnozina.h"
#include "model/radeklhevidence.h"
#include "model/vlastnosti.h"

namespace {

using namespace dozizi::model;

// Heap bytes in use.
double HeapBytes() { return static_cast<double>(::mallinfo2().uordblks); }

std::unique_ptr<TLesniMnozina> NovaMnozina() {
  auto mn = std::make_unique<TLesniMnozina>();
  mn->SetFClass(&TObecnyLesniPrvek::ClassInfo());
  mn->SetPredponaName("POR");
  return mn;
}

// Building a set of n elements, each by find-or-create with a new key.
void BM_NajdiNeboVytvorPlneni(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto mn = NovaMnozina();
    for (int i = 0; i < n; ++i) mn->SetNovyNeboAktualniPrvek(std::to_string(i));
    benchmark::DoNotOptimize(mn->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NajdiNeboVytvorPlneni)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Find-or-create of existing keys (in random order) in a set of n elements.
void BM_NajdiNeboVytvorHledani(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double before = HeapBytes();
  auto mn = NovaMnozina();
  for (int i = 0; i < n; ++i) mn->SetNovyNeboAktualniPrvek(std::to_string(i));
  const double after = HeapBytes();
  std::vector<std::string> keys;
  std::mt19937 random(42);
  for (int i = 0; i < 4096; ++i) keys.push_back(std::to_string(random() % n));
  std::size_t k = 0;
  for (auto _ : state) {
    mn->SetNovyNeboAktualniPrvek(keys[k++ & 4095]);
    benchmark::DoNotOptimize(mn->GetAktualniPrvek());
  }
  state.counters["MiB"] = (after - before) / (1024.0 * 1024.0);
  state.counters["B/elem"] = (after - before) / n;
  if (mn->GetCount() != n) state.SkipWithError("a key was created twice");
}
BENCHMARK(BM_NajdiNeboVytvorHledani)->Arg(1000)->Arg(10000);

// 100,000 management records sorted by their key, searched by key and by compartment number.
struct TEvidence {
  std::unique_ptr<TRadekLHEvidenceMN> Mn = std::make_unique<TRadekLHEvidenceMN>();
  std::vector<std::string> Keys;
  double Bytes = 0;
  explicit TEvidence(int n) {
    const double before = HeapBytes();
    for (int i = 0; i < n; ++i) {
      auto* r = new TRadekLHEvidence();
      r->FODD = i / 20 + 1;
      r->FDIL = std::string(1, static_cast<char>('a' + (i / 5) % 4));
      r->FPOR = std::to_string(1 + i % 5);
      r->FPSK = "1a";
      r->FETAZ = "1";
      r->SetName(std::to_string(i));
      Mn->AddElement(r);
    }
    Bytes = HeapBytes() - before;
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i) Keys.push_back(Mn->Radek(static_cast<int>(random() % n))->GetOddDilPorPskEtMinus());
  }
};

void BM_SetridenaEvidenceKlic(benchmark::State& state) {
  TEvidence ev(static_cast<int>(state.range(0)));
  std::size_t k = 0;
  for (auto _ : state) {
    ev.Mn->nastavAktualDleOddDilPorPskEtMinus(ev.Keys[k++ & 4095]);
    benchmark::DoNotOptimize(ev.Mn->GetAktualniPrvek());
  }
  state.counters["MiB"] = ev.Bytes / (1024.0 * 1024.0);
  state.counters["B/elem"] = ev.Bytes / static_cast<double>(state.range(0));
  if (ev.Mn->GetAktualniPrvek() == ev.Mn->GetPrazdny()) state.SkipWithError("a key was not found");
}
BENCHMARK(BM_SetridenaEvidenceKlic)->Arg(100000);

void BM_SetridenaEvidenceOddeleni(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TEvidence ev(n);
  std::size_t k = 0;
  for (auto _ : state) {
    int index = 0, pocet = 0;
    ev.Mn->PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyLongInt("ODD", static_cast<int>(k++ % (n / 20)) + 1,
                                                                     index, pocet);
    benchmark::DoNotOptimize(index + pocet);
  }
}
BENCHMARK(BM_SetridenaEvidenceOddeleni)->Arg(100000);

// GetBarva over 20,000 elements, each with 40 tracked properties: element after element, each asked
// for all its properties in turn (as a computation asks before each write). Second argument: 0 sets
// made of rows (as a model file brings them), 1 compact sets of one shared name list (as created).
void BM_GetBarva(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool kompaktni = state.range(1) != 0;
  constexpr int kVlastnosti = 40;
  std::vector<std::string> names;
  for (int i = 0; i < kVlastnosti; ++i) names.push_back("VLASTNOST_" + std::to_string(i));
  const TSeznamSledovanych seznam(names, false);
  const double before = HeapBytes();
  auto koren = std::make_unique<TLesniMnozina>();
  std::vector<TObecnyLesniPrvek*> prvky;
  for (int i = 0; i < n; ++i) {
    auto* e = new TObecnyLesniPrvek();
    koren->AddElement(e);
    auto* mn = new TVlastnostiMN();
    e->SetVlastnostiMN(mn);
    e->AddElement(mn);
    if (kompaktni) {
      mn->VytvorKompaktne(seznam);
    } else {
      for (const std::string& name : names) mn->SetNovyPrvek(name);
    }
    e->SetBarva(names[i % kVlastnosti], clAqua);
    prvky.push_back(e);
  }
  const double after = HeapBytes();
  std::size_t k = 0;
  std::int64_t modre = 0;
  for (auto _ : state) {
    TObecnyLesniPrvek* e = prvky[(k / kVlastnosti) % n];
    modre += e->GetBarva(names[k % kVlastnosti]) == clAqua;
    ++k;
  }
  benchmark::DoNotOptimize(modre);
  state.counters["MiB"] = (after - before) / (1024.0 * 1024.0);
  state.counters["B/elem"] = (after - before) / n;
}
BENCHMARK(BM_GetBarva)->Args({20000, 0})->Args({20000, 1});

// A forest unit of 5,000 stands (100 compartments of 50 stands; 2 groups of 2 storeys of 3 species
// each; tracked sets on), built as a store reader builds it: through constructors, key setters and
// properties by name, one compartment at a time. Each compartment is then read (every stored property
// of every element by name) and copied, and freed before the next. Counters: the time per compartment
// ("ms/odd") and the peak heap of one compartment with its copy ("peakMiB/odd").
// The colour of each stored property is asked too, as a store writer with colour columns does; the
// tracked-property sets themselves are not walked (their rows are reached through the colours).
struct TCteniVlastnosti {
  std::int64_t Znaku = 0;
  std::int64_t Modrych = 0;
  void Prvek(TLesniPrvek& e) {
    for (const auto* p : e.GetClass().Properties()) {
      if (p->Stored == dozizi::framework::TStoredRule::Never) continue;
      Znaku += static_cast<std::int64_t>(e.GetPropertyStringByName(p->Name).size());
      Modrych += e.GetBarva(p->Name) == clAqua;
    }
  }
  void Strom(dozizi::framework::TEntity& e) {
    for (int i = 0; i < e.GetCount(); ++i) {
      dozizi::framework::TElement* c = e.Get(i);
      if (auto* prvek = dynamic_cast<TLesniPrvek*>(c)) Prvek(*prvek);
      if (dynamic_cast<TVlastnostiMN*>(c)) continue;
      if (auto* ent = dynamic_cast<dozizi::framework::TEntity*>(c)) Strom(*ent);
    }
  }
};

TOddeleni* PostavOddeleni(int cislo, bool sledovat) {
  static const char* const kDreviny[] = {"SM", "BK", "JD"};
  auto* odd = new TOddeleni();
  odd->SetPropertyStringByName("ODD", std::to_string(cislo));
  for (int p = 0; p < 50; ++p) {
    const std::string dil(1, static_cast<char>('a' + p / 10));
    TDilec* d = odd->DilecJmenem(dil);
    if (!d) {
      d = new TDilec();
      odd->GetDilecMN()->AddElement(d);
      d->SetPropertyStringByName("DIL", dil);
    }
    auto* por = new TPorost();
    d->GetPorostMN()->AddElement(por);
    if (sledovat) por->VlastnostiMNCreate();
    por->SetPropertyStringByName("POR", std::to_string(p % 10 + 1));
    por->SetPropertyStringByName("MAJ_KOD", "101");
    por->SetPropertyStringByName("LES_OBL", "33");
    for (int g = 0; g < 2; ++g) {
      auto* s = new TPorostniSkupina();
      por->GetPorostniSkupinaMN()->AddElement(s);
      if (sledovat) s->VlastnostiMNCreate();
      s->SetPropertyStringByName("PSK", std::to_string(g + 1));
      s->SetPropertyStringByName("PSK_P", "2.45");
      s->SetPropertyStringByName("LT", "5S1");
      s->SetPropertyStringByName("KU_KOD", "612345");
      for (int et = 0; et < 2; ++et) {
        auto* e = new TEtaz();
        s->GetEtazMN()->AddElement(e);
        if (sledovat) e->VlastnostiMNCreate();
        e->SetPropertyStringByName("ETAZ", std::to_string(et + 1));
        e->SetPropertyStringByName("VEK", "85");
        e->SetPropertyStringByName("ZAKM", "9");
        e->SetPropertyStringByName("ETAZ_PS", "2.45");
        for (const char* zkr : kDreviny) {
          auto* dr = new TDrevina();
          e->GetDrevinaMN()->AddElement(dr);
          if (sledovat) dr->VlastnostiMNCreate();
          dr->SetPropertyStringByName("DR_ZKR", zkr);
          dr->SetPropertyStringByName("ZAST", "30");
          dr->SetPropertyStringByName("VYSKA", "27");
          dr->SetPropertyStringByName("TLOUSTKA", "32");
        }
      }
    }
  }
  return odd;
}

// Arguments: 0 builds and frees only, 1 also reads every stored property, 2 also copies; then 1 with
// the tracked sets, 0 without them (to show their share).
void BM_Jednotka5000Porostu(benchmark::State& state) {
  constexpr int kOddeleni = 100;
  const int faze = static_cast<int>(state.range(0));
  const bool sledovat = state.range(1) != 0;
  double spicka = 0;
  std::int64_t znaku = 0;
  bool merit = true;   // the heap is measured on the first compartments only (measuring costs time)
  for (auto _ : state) {
    for (int o = 1; o <= kOddeleni; ++o) {
      const bool tedMerit = merit && o <= 3;
      const double pred = tedMerit ? HeapBytes() : 0;
      std::unique_ptr<TOddeleni> odd(PostavOddeleni(o, sledovat));
      if (faze >= 1) {
        TCteniVlastnosti cteni;
        cteni.Strom(*odd);
        znaku += cteni.Znaku + cteni.Modrych;
      }
      std::unique_ptr<TOddeleni> kopie(faze >= 2 ? odd->KopieOddeleni() : nullptr);
      if (tedMerit) spicka = std::max(spicka, HeapBytes() - pred);
    }
    merit = false;
  }
  benchmark::DoNotOptimize(znaku);
  state.counters["odd"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOddeleni,
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peakMiB/odd"] = spicka / (1024.0 * 1024.0);
}
BENCHMARK(BM_Jednotka5000Porostu)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

// The recomputations of the calculations over the same unit: for every storey the stock, share,
// stocking, thinning and felling recomputation after a change of its area and the share settlement,
// then every subtree and storey total read by name. Building a compartment is not timed.
void BM_Prepocty5000Porostu(benchmark::State& state) {
  constexpr int kOddeleni = 100;
  static const char* const kCelkem[] = {"ZasobaCelkem", "HektarovaZasobaCelkem", "TezbyCelkem", "TezbyVychovne",
                                        "POCET_KMENUCelkem", "VYCETNI_ZAKLADNACelkem", "SouseCelkem"};
  static const char* const kEtaz[] = {"Etaz_ZAS_CELK", "Etaz_ZAS_HA", "Etaz_TV", "Etaz_TO", "Etaz_POCET_KMENU",
                                      "Etaz_VYCETNI_ZAKLADNA", "ZastoupeniDrevin", "PocitaneZakmeneniInt"};
  std::int64_t soucet = 0;
  for (auto _ : state) {
    for (int o = 1; o <= kOddeleni; ++o) {
      state.PauseTiming();
      std::unique_ptr<TOddeleni> odd(PostavOddeleni(o, state.range(0) != 0));
      std::vector<TEtaz*> etaze;
      std::vector<TPorost*> porosty;
      for (int d = 0; d < odd->GetDilecMN()->GetCount(); ++d) {
        auto* dil = static_cast<TDilec*>(odd->GetDilecMN()->Get(d));
        for (int p = 0; p < dil->GetPorostMN()->GetCount(); ++p) {
          auto* por = static_cast<TPorost*>(dil->GetPorostMN()->Get(p));
          porosty.push_back(por);
          for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g) {
            auto* s = static_cast<TPorostniSkupina*>(por->GetPorostniSkupinaMN()->Get(g));
            for (int e = 0; e < s->GetEtazMN()->GetCount(); ++e) etaze.push_back(static_cast<TEtaz*>(s->GetEtazMN()->Get(e)));
          }
        }
      }
      state.ResumeTiming();
      for (TEtaz* e : etaze) {
        e->SetPropertyStringByName("ETAZ_PS", "2.40");
        e->upravZasobyZakmZastDleetaz_PS();
        e->VypoctiZastoupeni();
        e->vypoctiZasoby();
        for (const char* n : kEtaz) soucet += e->GetPropertyLongIntByName(n);
      }
      for (TPorost* p : porosty)
        for (const char* n : kCelkem) soucet += p->GetPropertyLongIntByName(n);
      for (const char* n : kCelkem) soucet += odd->GetPropertyLongIntByName(n);
      state.PauseTiming();
      odd.reset();
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(soucet);
  state.counters["odd"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOddeleni,
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Prepocty5000Porostu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The recomputation steps of the repair pass over a 5,000-stand unit, compartment by compartment as
// the pass runs them: every group's area changed and carried down, then the ticked recomputation steps
// of the pass table (site indexes, reduced areas, stocks per hectare and in total, shares, one-storey
// groups, stocks from share and stocking). Building a compartment is not timed. Argument: the number
// of compartments (50 stands each). Counters: time per compartment ("odd"), the heap of one loaded
// compartment ("peakMiB/odd") and the heap left after the run over the heap before it ("leftKiB"),
// which stays flat whatever the number of compartments.
void BM_OpravaPrepocty(benchmark::State& state) {
  static const char* const kKroky[] = {"OpravBonity", "prepoctiETAZ_PPzPSK_PdleZUR", "prepoctiDR_ZAS_HA",
                                       "prepoctiDR_ZAS_CEL", "prepoctiPodil_EtAEtaz_PS",
                                       "UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P", "ZasobyZeZastAZakm"};
  std::vector<dozizi::model::batch::TKrok> kroky;
  for (const auto& k : dozizi::model::batch::KrokyPruchodu(dozizi::model::batch::TPruchod::Oprava))
    for (const char* n : kKroky)
      if (std::string(k.Operace) == n) kroky.push_back(k);
  const int kOddeleni = static_cast<int>(state.range(0));
  NastaveniModelu().OznamovatNulovouPlochu = false;
  double spicka = 0;
  double zbylo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double start = HeapBytes();
    state.ResumeTiming();
    for (int o = 1; o <= kOddeleni; ++o) {
      state.PauseTiming();
      const double pred = HeapBytes();
      std::unique_ptr<TOddeleni> odd(PostavOddeleni(o, true));
      state.ResumeTiming();
      dozizi::model::batch::ProSkupiny(*odd, [](TPorostniSkupina& s) { SetPSK_P_VUZ(s, 2.5); });
      for (const auto& k : kroky) dozizi::model::batch::SpustKrok(*odd, k);
      state.PauseTiming();
      spicka = std::max(spicka, HeapBytes() - pred);
      odd.reset();
      state.ResumeTiming();
    }
    state.PauseTiming();
    zbylo = HeapBytes() - start;
    state.ResumeTiming();
  }
  state.counters["odd"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOddeleni,
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peakMiB/odd"] = spicka / (1024.0 * 1024.0);
  state.counters["leftKiB"] = zbylo / 1024.0;
}
BENCHMARK(BM_OpravaPrepocty)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The selection pass over the same 5,000-stand unit, compartment by compartment: every filter with a
// criterion that it really tests (half the stand groups go by management set, the other filters keep
// what they test), then the clean-up. The owners' areas are summed over the whole unit first, as the
// pass does for an owners' criterion; building a compartment is not timed. Counter: time per
// compartment ("odd").
void PripravProVybery(TOddeleni& odd) {
  dozizi::model::batch::ProPorosty(odd, [](TPorost& p) {
    p.SetPropertyStringByName("MAJ_DRUH", "1");
    p.SetPropertyStringByName("OLH_98", "5");
    p.SetPropertyStringByName("ORG_UROVEN", "1$3");
    p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10");
    p.GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("7");
  });
  dozizi::model::batch::ProSkupiny(odd, [](TPorostniSkupina& s) {
    s.SetPropertyStringByName("CIL_HS", "45");
    const std::string hs = dozizi::common::BezMezer(s.GetPSK()) == "1" ? "451" : "411";
    for (int i = 0; i < s.GetEtazMN()->GetCount(); ++i) {
      s.GetIEtaz(i)->SetPropertyStringByName("HS", hs);
      s.GetIEtaz(i)->SetPropertyStringByName("ODVOZ_TEZ", "D");
    }
  });
}

void BM_VyberyPruchod(benchmark::State& state) {
  namespace b = dozizi::model::batch;
  constexpr int kOddeleni = 100;
  b::TKriteriaVyberu k;
  k.LES_URAD = "0";
  k.IndDedukt = "deduktivní";
  k.KU_KOD = "612345";
  k.Majitele3ha = "Nad 3 ha";
  k.HS = "451";
  k.Cil_HS = "45";
  k.Maj_Druh = "1";
  k.MAJ_KOD = "101";
  k.Cislo_TEL = "";
  k.OrgUroven1 = "1";
  k.OrgUroven2 = "3";
  k.OLH = "5";
  k.Kategorie = "10";
  k.ZVL_STATUT = "7";
  k.ZVL_STATUTbezPrekryvu = "7";
  k.KAT_PAR_KOD = "0";
  k.Uzivatel = "0";
  NastaveniModelu().OznamovatNulovouPlochu = false;
  std::int64_t zbylo = 0;
  for (auto _ : state) {
    TKodPlochaMN plochy;
    for (int o = 1; o <= kOddeleni; ++o) {
      state.PauseTiming();
      std::unique_ptr<TOddeleni> odd(PostavOddeleni(o, false));
      state.ResumeTiming();
      b::DoplnPlochyMajitelu(*odd, plochy);
      state.PauseTiming();
      odd.reset();
      state.ResumeTiming();
    }
    for (int o = 1; o <= kOddeleni; ++o) {
      state.PauseTiming();
      std::unique_ptr<TOddeleni> odd(PostavOddeleni(o, true));
      PripravProVybery(*odd);
      state.ResumeTiming();
      b::VyberyOddeleni(*odd, k, nullptr, &plochy);
      zbylo += odd->pocetSkupBzlJpOst();
      state.PauseTiming();
      odd.reset();
      state.ResumeTiming();
    }
  }
  if (zbylo != static_cast<std::int64_t>(state.iterations()) * kOddeleni * 50) state.SkipWithError("unexpected selection");
  state.counters["odd"] = benchmark::Counter(static_cast<double>(state.iterations()) * kOddeleni,
                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VyberyPruchod)->Unit(benchmark::kMillisecond);

// Dropping members of one large set by the keep-only walk: every second member, and all but the last.
// The time per member stays flat as the set grows (no shift of the list per freed member).
void BM_PonechJenVelkaMnozina(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool skoroVse = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto mn = NovaMnozina();
    std::vector<dozizi::framework::TElement*> prvky;
    for (int i = 0; i < n; ++i) {
      mn->SetNovyPrvekVzdy(std::to_string(i));
      prvky.push_back(mn->GetAktualniPrvek());
    }
    dozizi::framework::TElement* posledni = prvky.back();
    std::size_t i = 0;
    state.ResumeTiming();
    dozizi::model::batch::PonechJen(mn.get(), [&](dozizi::framework::TElement& e) {
      return skoroVse ? &e != posledni : (i++ % 2) == 0;
    });
    benchmark::DoNotOptimize(mn->GetCount());
    state.PauseTiming();
    mn.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PonechJenVelkaMnozina)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
