// Row view: column reads, a condition evaluated at every storey of a 5,000-stand unit, and the
// conditional change of a column over every compartment of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/operator.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "model/levels/urovne.h"
#include "rowview/podminky.h"
#include "rowview/prezcele.h"

namespace {

using namespace dozizi::model;
using dozizi::rowview::TLHCPrezCele;

// With 100 compartments the unit has 100 × 50 = 5,000 stands, 5,000 × 4 = 20,000 storeys and
// 20,000 × 3 = 60,000 species rows, the sizes that the benchmarks' own comments count on.
constexpr int kOddeleni = 100;   // of 50 stands: 2 groups × 2 storeys × 3 species each

// A compartment of 50 stands, built through the sets and key setters.
std::unique_ptr<TOddeleni> Oddeleni(int cislo) {
  static const char* const kDreviny[] = {"SM", "BK", "JD"};
  auto odd = std::make_unique<TOddeleni>();
  odd->SetODD(cislo);
  for (int p = 0; p < 50; ++p) {
    const std::string dil(1, static_cast<char>('a' + p / 10));
    // The stands fall into subcompartments a to e of ten each, so a new one is made only at p = 0,
    // 10, 20, 30 and 40. For p = 23 the name is "c" and the stand number is 4.
    TDilec* d = odd->DilecJmenem(dil);
    if (!d) {
      odd->GetDilecMN()->SetNovyPrvekVzdy(dil);
      d = odd->GetDilecMN()->GetAktualni();
      d->SetDIL(dil);
    }
    d->GetPorostMN()->SetNovyPrvekVzdy(std::to_string(p % 10 + 1));
    // The stand is taken by the last index, which relies on the set placing a new element at its
    // end; the other levels take theirs through GetAktualni.
    TPorost* por = static_cast<TPorost*>(d->GetPorostMN()->Get(d->GetPorostMN()->GetCount() - 1));
    por->SetPOR(std::to_string(p % 10 + 1));
    for (int g = 1; g <= 2; ++g) {
      por->GetPorostniSkupinaMN()->SetNovyPrvek(std::to_string(g));
      TPorostniSkupina* s = por->GetPorostniSkupinaMN()->GetAktualni();
      s->SetPSK(std::to_string(g));
      s->SetPropertyStringByName("PSK_P", "2.5");
      for (int e = 1; e <= 2; ++e) {
        s->GetEtazMN()->SetNovyPrvek(std::to_string(e));
        TEtaz* et = s->GetEtazMN()->GetAktualni();
        et->SetETAZ(std::to_string(e));
        // Ages run from 40 to 110 in steps of 10, so VEK > 50 fails where p % 8 is 0 or 1, which
        // is 14 of the 50 stands. ZAKM is 8 or 9 by storey and ZAST 31 or 32 by group, so ZAKM >=
        // 8 and ZAST > 30 hold everywhere.
        et->SetPropertyIntByName("VEK", 40 + 10 * (p % 8));
        et->SetPropertyIntByName("ZAKM", 7 + e);
        for (const char* zkr : kDreviny) {
          et->GetDrevinaMN()->SetNovyPrvek(zkr);
          TDrevina* dr = et->GetDrevinaMN()->GetAktualni();
          dr->SetDR_ZKR(zkr);
          dr->SetPropertyIntByName("ZAST", 30 + g);
        }
      }
    }
  }
  return odd;
}

// The vector owns the compartments while the header only has one attached for a time. The
// benchmarks pair each Pripoj with an Odpoj, so none is still attached when the vector, declared
// last and therefore destroyed first, deletes them.
struct TJednotka {
  TLHC Lhc;
  std::vector<std::unique_ptr<TOddeleni>> Oddeleni;
  explicit TJednotka(int pocet = kOddeleni) {
    // The global qualifier is needed because the member of the same name hides the builder
    // function. Compartment numbers start at 1 but Pripoj takes an index from 0, so Pripoj(0)
    // attaches number 1.
    for (int o = 1; o <= pocet; ++o) Oddeleni.push_back(::Oddeleni(o));
  }
  // The compartment becomes the header's one compartment (detached again by Odpoj).
  TOddeleni& Pripoj(int i) {
    TOddeleni* o = Oddeleni[static_cast<std::size_t>(i)].get();
    Lhc.GetOddeleniMN()->AddElement(o);
    return *o;
  }
  void Odpoj(int i) { Lhc.GetOddeleniMN()->RemoveElement(Oddeleni[static_cast<std::size_t>(i)].get()); }
};

void BM_CteniSloupce(benchmark::State& state) {
  static const char* const kSloupce[] = {"ODD", "VEK", "ZAST", "PSK_P", "DR_ZKR", "Jehlicnaty"};
  const char* jmeno = kSloupce[state.range(0)];
  TJednotka j(1);
  j.Pripoj(0);
  TLHCPrezCele view;
  view.LHCpc = &j.Lhc;
  // The property is looked up once before the loop, so the timing covers the switch on its kind
  // and the getter, not the search by name.
  const dozizi::framework::TPropInfo* p = view.GetClass().FindProperty(jmeno);
  for (auto _ : state) {
    switch (p->Kind) {
      case dozizi::framework::TTypeKind::tkFloat: benchmark::DoNotOptimize(p->GetFloat(view)); break;
      case dozizi::framework::TTypeKind::tkUString: benchmark::DoNotOptimize(p->GetStr(view)); break;
      default: benchmark::DoNotOptimize(p->GetOrd(view)); break;
    }
  }
  state.SetLabel(jmeno);
  j.Odpoj(0);
}
// The range must match the indexes of kSloupce, 0 to 5 for its six names; a new column needs a
// higher upper bound here.
BENCHMARK(BM_CteniSloupce)->DenseRange(0, 5);

// A five-clause condition at every storey (current path set by the walk), 20,000 storeys.
void BM_PodminkaNaKazdeEtazi(benchmark::State& state) {
  TJednotka j;
  TLHCPrezCele view;
  view.LHCpc = &j.Lhc;
  // The condition is built once from its text, so the walk times evaluation alone. By the data of
  // the builder only the age clause decides: 36 of 50 stands pass, which makes 14,400 of the
  // 20,000 storeys.
  auto podminka = dozizi::rowview::VytvorPodminku(
      "(VEK > 50) and (ZAKM >= 8) and (ZAST > 30) and (PSK_P > 1.0) and (ETAZ <> 'X')");
  std::int64_t plati = 0, etazi = 0;
  for (auto _ : state) {
    for (int o = 0; o < kOddeleni; ++o) {
      TOddeleni& odd = j.Pripoj(o);
      TDilecMN* dilce = odd.GetDilecMN();
      for (int a = 0; a < dilce->GetCount(); ++a) {
        // The view is given only the header, so each level must make its element current before
        // the walk goes deeper; otherwise the condition would be evaluated against another
        // storey's path.
        dilce->SetAktualniPrvek(dilce->Get(a));
        TPorostMN* porosty = static_cast<TDilec*>(dilce->Get(a))->GetPorostMN();
        for (int b = 0; b < porosty->GetCount(); ++b) {
          porosty->SetAktualniPrvek(porosty->Get(b));
          TPorostniSkupinaMN* skupiny = static_cast<TPorost*>(porosty->Get(b))->GetPorostniSkupinaMN();
          for (int c = 0; c < skupiny->GetCount(); ++c) {
            skupiny->SetAktualniPrvek(skupiny->Get(c));
            TEtazMN* etaze = static_cast<TPorostniSkupina*>(skupiny->Get(c))->GetEtazMN();
            for (int d = 0; d < etaze->GetCount(); ++d) {
              etaze->SetAktualniPrvek(etaze->Get(d));
              plati += dozizi::rowview::SplnujePodminku(view, podminka.get());
              ++etazi;
            }
          }
        }
      }
      j.Odpoj(o);
    }
  }
  benchmark::DoNotOptimize(plati);
  state.counters["storeys"] = static_cast<double>(etazi) / static_cast<double>(state.iterations());
  // The inverted rate is the measured seconds divided by the storeys: 20,000 storeys in 10 ms give
  // 0.0000005 s, which is 500 ns each.
  state.counters["ns/storey"] = benchmark::Counter(static_cast<double>(etazi), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_PodminkaNaKazdeEtazi)->Unit(benchmark::kMillisecond);

// The conditional change over every compartment of the unit (60,000 species rows tested).
void BM_ZmenHodnotyPodlePodminek(benchmark::State& state) {
  TJednotka j;
  TLHCPrezCele view;
  view.LHCpc = &j.Lhc;
  for (auto _ : state) {
    for (int o = 0; o < kOddeleni; ++o) {
      j.Pripoj(o);
      // The condition goes in as text on every call, so any work on that text is timed too. It
      // does not test TVYB_NAL, so writing "1" leaves the same rows matching in every iteration.
      view.ZmenHodnotyPodlePodminek("(VEK > 50) and (ZAST > 30)", "TVYB_NAL", "1");
      j.Odpoj(o);
    }
  }
}
BENCHMARK(BM_ZmenHodnotyPodlePodminek)->Unit(benchmark::kMillisecond);

// Thinning rows (one per species with a condition, one for all species always) and special-condition
// rows of the management sets, in the unit's code-list holder.
void PridejCiselniky(TLHC& lhc) {
  auto* cis = new TCiselRovez();
  cis->SetName("CiselRovez");
  lhc.AddElement(cis);
  // One counter runs through both sets, which keeps the names distinct: P0 to P3, then S4 to S6.
  // It is already incremented when FUrciHS is formed, so the special rows get 405, 406 and 407.
  int n = 0;
  for (const char* drevina : {"SM", "BK", "JD"}) {
    cis->GetProbirkaKLMMN()->SetNovyPrvekVzdy("P" + std::to_string(n++));
    auto* r = static_cast<TProbirkaZUD*>(cis->GetProbirkaKLMMN()->GetAktualniPrvek());
    r->FDrevina = drevina;
    r->FPodminka = "(VEK > 50) and (ZAST > 30)";
    r->FProcTV.fill(12);
  }
  cis->GetProbirkaKLMMN()->SetNovyPrvekVzdy("P" + std::to_string(n++));
  auto* vzdy = static_cast<TProbirkaZUD*>(cis->GetProbirkaKLMMN()->GetAktualniPrvek());
  vzdy->FDrevina = "SM,BK,JD";
  vzdy->FPodminka = "VZDY";
  vzdy->FProcTV.fill(8);
  for (const char* podminka : {"(ZAST > 31) and (VEK > 60)", "ZAKM = 9", "VEK < 50"}) {
    cis->GetSpecPodHSKLMMN()->SetNovyPrvekVzdy("S" + std::to_string(n++));
    auto* r = static_cast<TSpecPodHSKLM*>(cis->GetSpecPodHSKLMMN()->GetAktualniPrvek());
    r->FPodminHS = podminka;
    r->FUrciHS = std::to_string(400 + n);
    r->FMinZastoupHS = "50";
  }
}

// Writes the command on every storey of the unit (the current path set by the walk); 20,000 storeys.
void PrikazNaKazdeEtazi(benchmark::State& state, const char* prikaz) {
  // The unit and its code lists are built once before the timing, so later iterations run the
  // command on storeys that earlier ones have already been through.
  TJednotka j;
  PridejCiselniky(j.Lhc);
  TLHCPrezCele view;
  view.LHCpc = &j.Lhc;
  std::int64_t etazi = 0;
  for (auto _ : state) {
    for (int o = 0; o < kOddeleni; ++o) {
      TOddeleni& odd = j.Pripoj(o);
      TDilecMN* dilce = odd.GetDilecMN();
      for (int a = 0; a < dilce->GetCount(); ++a) {
        dilce->SetAktualniPrvek(dilce->Get(a));
        TPorostMN* porosty = static_cast<TDilec*>(dilce->Get(a))->GetPorostMN();
        for (int b = 0; b < porosty->GetCount(); ++b) {
          porosty->SetAktualniPrvek(porosty->Get(b));
          TPorostniSkupinaMN* skupiny = static_cast<TPorost*>(porosty->Get(b))->GetPorostniSkupinaMN();
          for (int c = 0; c < skupiny->GetCount(); ++c) {
            skupiny->SetAktualniPrvek(skupiny->Get(c));
            TEtazMN* etaze = static_cast<TPorostniSkupina*>(skupiny->Get(c))->GetEtazMN();
            for (int d = 0; d < etaze->GetCount(); ++d) {
              auto* et = static_cast<TEtaz*>(etaze->Get(d));
              etaze->SetAktualniPrvek(et);
              et->SetPropertyStringByName("ChybaHSDleZUD", "ZAPIS CHYBU");   // no message boxes
              // Writing true to the property named by prikaz is what runs the command, for the
              // storey just made current. The error setting has to be written before it, and its
              // cost is part of the time per storey.
              view.SetPropertyBooleanByName(prikaz, true);
              ++etazi;
            }
          }
        }
      }
      j.Odpoj(o);
    }
  }
  state.counters["ns/storey"] = benchmark::Counter(static_cast<double>(etazi), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
void BM_VypoctiHospSoub(benchmark::State& state) { PrikazNaKazdeEtazi(state, "VypoctiHospSoub"); }
BENCHMARK(BM_VypoctiHospSoub)->Unit(benchmark::kMillisecond);
void BM_NavrhniTVPuv(benchmark::State& state) { PrikazNaKazdeEtazi(state, "NavrhniTVPuv"); }
BENCHMARK(BM_NavrhniTVPuv)->Unit(benchmark::kMillisecond);

}  // namespace
