// hsdlezud_bench.cpp — the management-set derivation over every storey of a 5,000-stand unit, by the
// current and by the older method, with ZUDWin lists of working size: 300 rule rows, 150 matrix rows
// of 36 columns and 20 forest-type rows of 36 columns. Stands carry one or two categories and some a
// special status; each storey has three species rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/calc/hsdlezud.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"

namespace {

using namespace dozizi::model;

// One in-memory unit and its rule lists are built once, then HSdleZUDWinNas is called on every
// storey under either setting of the method switch. Both benchmarks go through Odvozeni, which
// gets the shared unit from Jednotka and sets the global switch before its timed loop. The storeys
// are reached through a flat pointer list, so walking the tree is not part of the measured time.
const char* const kKategorie[] = {"10", "21", "32", "31", "22", "33"};
const char* const kDreviny[] = {"SM", "BK", "JD", "BO", "DB", "MD", "KL", "BR", "JS", "LP"};

struct TJednotka {
  TLHC lhc;
  TOddeleni* odd = nullptr;
  std::vector<TEtaz*> etaze;

  TJednotka() {
    auto* cis = new TCiselRovez();
    cis->SetName("CiselRovez");
    lhc.AddElement(cis);
    for (int r = 0; r < 20; ++r) {
      auto* t = new TLesTypZUD();
      // Cells read digit, letter, row number: row 10, column 21 gives "1B10".
      for (int s = 0; s < kPocetSloupcuKLM; ++s) t->SetSlLesTyp(s, std::to_string(r % 9) + char('A' + s % 20) + std::to_string(r));
      cis->GetLesTypKLMMN()->AddElement(t);
    }
    for (int r = 1; r <= 150; ++r) {
      auto* h = new THospSoubZUD();
      h->FCisRad1 = r;
      // Only even columns are filled; row 2, column 4 gets 100 + 6 + 4 = "110".
      for (int s = 0; s < kPocetSloupcuKLM; s += 2) h->SetSlHospSoub(s, std::to_string(100 + r * 3 + s));
      cis->GetHospSoubKLMMN()->AddElement(h);
    }
    // The three loops make 6 * 5 * 10 = 300 rules. The running counter wraps at 150, so each
    // matrix row is named by two rules: the first rule and the 151st both point to row 1.
    int radek = 0;
    for (int k = 0; k < 6; ++k)
      for (int z = 0; z < 5; ++z)
        for (int d = 0; d < 10; ++d) {
          auto* p = new TDrKtgZUD();
          p->FCisRadku = 1 + (radek++ % 150);
          // The first of the five variants is the bare category, such as "10"; the others add a
          // status after a colon, "10:51" to "10:54".
          p->FKtg_ZvlSt = std::string(kKategorie[k]) + (z == 0 ? "" : ":" + std::to_string(50 + z));
          // The offsets 3 and 5 keep the three species of a rule different: d = 8 gives "JS,BK"
          // here and "BO" below.
          p->FZkrDrev = std::string(kDreviny[d]) + "," + kDreviny[(d + 3) % 10];
          p->FDrevPodpur = kDreviny[(d + 5) % 10];
          cis->GetDrKtgKLMMN()->AddElement(p);
        }
    lhc.GetOddeleniMN()->SetNovyPrvekVzdy("1");
    odd = lhc.GetOddeleniMN()->GetAktualni();
    odd->SetODD(1);
    for (int i = 0; i < 5000; ++i) {
      // A new part starts every 100 stands and stays current for the next 99. Stand 250 thus goes
      // into part "2" as "50", and all 50 parts lie in the one compartment.
      if (i % 100 == 0) odd->GetDilecMN()->SetNovyPrvekVzdy(std::to_string(i / 100));
      TDilec* dil = odd->GetDilecMN()->GetAktualni();
      dil->GetPorostMN()->SetNovyPrvekVzdy(std::to_string(i % 100));
      TPorost* por = dil->GetPorostMN()->GetAktualni();
      // Every third stand gets two categories joined by a slash; i = 3 gives "31/22".
      por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(
          i % 3 == 0 ? std::string(kKategorie[i % 6]) + "/" + kKategorie[(i + 1) % 6] : kKategorie[i % 6]);
      if (i % 4 == 0) por->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu(std::to_string(51 + i % 4));
      auto* s = new TPorostniSkupina();
      por->GetPorostniSkupinaMN()->AddElement(s);
      s->SetPSK("1");
      s->SetPropertyStringByName("LT", std::to_string(i % 9) + char('A' + i % 20) + "1");
      // Even stands get one storey and odd stands two, 7,500 in all.
      for (int e = 0; e < 1 + i % 2; ++e) {
        auto* et = new TEtaz();
        s->GetEtazMN()->AddElement(et);
        et->SetETAZ("0" + std::to_string(e + 1));
        et->SetPropertyStringByName("ChybaHSDleZUD", "ZAPIS CHYBU");
        for (int d = 0; d < 3; ++d) {
          auto* dr = new TDrevina();
          et->GetDrevinaMN()->AddElement(dr);
          // Steps of 3 modulo 10 give a storey three different species: i = 7 yields BR, SM and
          // BO. Their shares of 50, 25 and 25 add up to 100.
          dr->SetDR_ZKR(kDreviny[(i + d * 3) % 10]);
          dr->SetPropertyLongIntByName("ZAST", d == 0 ? 50 : 25);
        }
        // These are plain pointers into the tree under lhc, so storeys must not be removed while
        // the list is in use.
        etaze.push_back(et);
      }
    }
  }
};

// The unit is built on the first call, which Odvozeni makes before its timed loop; later runs
// reuse it.
TJednotka& Jednotka() {
  static TJednotka j;
  return j;
}

void Odvozeni(benchmark::State& state, bool postaru) {
  TJednotka& j = Jednotka();
  // The switch is global and keeps its value after the run, so each run has to set it for itself.
  NastaveniModelu().PocitatHSdleZUDWinPostaru = postaru;
  std::int64_t soucet = 0;
  for (auto _ : state) {
    for (TEtaz* e : j.etaze) {
      // Rewriting the property before each call gives every iteration the same starting text,
      // whatever the previous call left there. The write is included in the measured time.
      e->SetPropertyStringByName("ChybaHSDleZUD", "ZAPIS CHYBU");
      soucet += HSdleZUDWinNas(*e);
    }
    benchmark::DoNotOptimize(soucet);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(j.etaze.size()));
  state.counters["storeys"] = static_cast<double>(j.etaze.size());
  // This is a flag, not a count: 1 when the sum of all results is positive, otherwise 0.
  state.counters["found"] = static_cast<double>(soucet > 0);
}

void BM_HSdleZUDWinNas_Current(benchmark::State& state) { Odvozeni(state, false); }
void BM_HSdleZUDWinNas_Older(benchmark::State& state) { Odvozeni(state, true); }
BENCHMARK(BM_HSdleZUDWinNas_Current)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HSdleZUDWinNas_Older)->Unit(benchmark::kMillisecond);

}  // namespace
