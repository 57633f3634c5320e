// passes_bench.cpp — the per-compartment work of the repair pass with every repair flag on, and of the
// area load from P0110 (the table rows of a compartment found, the prescription's constants and the
// rows written, missing non-forest elements created), over units of 500 and 5,000 stands generated in
// memory (ten stands to a compartment: two subcompartments of five stands, each stand one group with
// two storeys of three species, a non-forest area on every fifth stand) and a P0110.DBF with a row per
// group and non-forest area. Reading and writing the store is measured by vuzstore_bench. Building a
// compartment is not timed. Reported: the time of one run and the process's peak resident memory
// ("peak_MiB"); run each size in its own process (--benchmark_filter=BM_OpravyVse/5000 …) so that the
// peak belongs to that size alone. Both should grow linearly in time and stay flat in memory, since
// the passes hold one compartment at a time.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/opravy.h"
#include "app/tabulkudoodd.h"
#include "app/topolnacti.h"
#include "common/plotlimits.h"
#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/lesnimnozina.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/program.h"
#include "stores/vuz/sloupce98.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

template <class T>
T* NovyPrvekPruchodu(model::TLesniMnozina* mn, const std::string& klic) {
  mn->SetNovyPrvek(klic);
  return static_cast<T*>(mn->GetAktualniPrvek());
}

// Compartment `cislo` of ten stands into the header.
model::TOddeleni* OddeleniPruchodu(model::TLHC& lhc, int cislo) {
  using stores::vuz::PisCele;
  using stores::vuz::PisReal;
  model::TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(cislo);
  for (int dil = 0; dil < 2; ++dil) {
    auto* d = NovyPrvekPruchodu<model::TDilec>(o->GetDilecMN(), std::string(1, 'a' + dil));
    d->SetDIL(std::string(1, 'a' + dil));
    for (int por = 0; por < 5; ++por) {
      auto* p = NovyPrvekPruchodu<model::TPorost>(d->GetPorostMN(), std::to_string(por + 1));
      p->SetPOR(std::to_string(por + 1));
      if (por == 4) {
        auto* b = NovyPrvekPruchodu<model::TBezlesi>(p->GetBezlesiMN(), "120");
        b->SetBZL(120);
        PisReal(*b, "BZL_P", 0.37);
      }
      auto* s = NovyPrvekPruchodu<model::TPorostniSkupina>(p->GetPorostniSkupinaMN(), "1a");
      s->SetPSK("1a");
      PisReal(*s, "PSK_P", 2.45);
      for (int e = 1; e <= 2; ++e) {
        auto* et = NovyPrvekPruchodu<model::TEtaz>(s->GetEtazMN(), std::to_string(e));
        et->SetETAZ(std::to_string(e));
        PisCele(*et, "VEK", 45 * e);
        PisCele(*et, "HS", 451);
        PisCele(*et, "ZAKM", 9);
        PisReal(*et, "TV_P", 1.2);
        for (int i = 0; i < 3; ++i) {
          static const char* const dreviny[] = {"SM", "BK", "MD"};
          auto* dr = NovyPrvekPruchodu<model::TDrevina>(et->GetDrevinaMN(), dreviny[i]);
          dr->SetDR_ZKR(dreviny[i]);
          PisCele(*dr, "ZAST", i == 0 ? 60 : 20);
          PisCele(*dr, "DR_ZAS_HA", 250);
          PisCele(*dr, "DR_ZAS_CEL", 600);
        }
      }
    }
  }
  return o;
}

void TridyPruchodu() {
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  model::NastaveniModelu().OznamovatNulovouPlochu = false;
}

void BM_OpravyVse(benchmark::State& state) {
  const int oddeleni = static_cast<int>(state.range(0)) / 10;
  TridyPruchodu();
  for (bool& b : app::PriznakyOprav().Priznak) b = true;
  const std::vector<model::batch::TKrok> kroky = model::batch::KrokyPruchodu(model::batch::TPruchod::Oprava);
  db::TSession session;
  forestunit::TLesniCelek celek(session);
  for (auto _ : state) {
    for (int c = 1; c <= oddeleni; ++c) {
      state.PauseTiming();
      model::TOddeleni* o = OddeleniPruchodu(*celek.GetLHC(), c);
      state.ResumeTiming();
      app::ProvedKrokyOprav(*o, celek, kroky, {});
      state.PauseTiming();
      celek.GetLHC()->GetOddeleniMN()->FreeAll();
      state.ResumeTiming();
    }
  }
  app::PriznakyOprav() = {};
  state.counters["stands"] = static_cast<double>(state.range(0));
  state.counters["peak_MiB"] = bench::PeakMiB();
}
BENCHMARK(BM_OpravyVse)->Arg(500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NacteniPloch(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  const int oddeleni = porostu / 10;
  TridyPruchodu();
  const fs::path koren = fs::temp_directory_path() / ("dozizi-plochy-" + std::to_string(::getpid()));
  fs::remove_all(koren);
  fs::create_directories(koren);
  sys::SetProgramFolder(koren);
  common::SetPlotLimitsFolder(koren.string());
  common::NactiMezeKodu();
  const fs::path tabulka = koren / "P0110.DBF";
  {
    db::TSession s;
    db::TTable t(s);
    t.SetTableName(tabulka.string());
    t.FieldDefs = {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                   {"POROST", db::TFieldType::Alpha, 5},  {"SKUPINA", db::TFieldType::Alpha, 5},
                   {"PLOCHA", db::TFieldType::Number, 10}, {"CISLO", db::TFieldType::Long, 0}};
    t.CreateTable();
    t.Open();
    int cislo = 0;
    for (int c = 1; c <= oddeleni; ++c)
      for (int dil = 0; dil < 2; ++dil)
        for (int por = 1; por <= 5; ++por)
          for (const char* sk : {"1a", "120"}) {
            if (std::string(sk) == "120" && por != 5 && por != 1) continue;   // one new non-forest area too
            t.Append();
            t.FieldByName("ODDELENI").SetAsInteger(c);
            t.FieldByName("DILEC").SetAsString(std::string(1, 'a' + dil));
            t.FieldByName("POROST").SetAsString(std::to_string(por));
            t.FieldByName("SKUPINA").SetAsString(sk);
            t.FieldByName("PLOCHA").SetAsFloat(1.75);
            t.FieldByName("CISLO").SetAsInteger(++cislo);
            t.Post();
          }
    t.Close();
  }
  {
    std::ofstream f(koren / "P0110NAC.INI");
    f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
         "5=BEZLESI=BZL\r\n[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n"
         "4=PSK=SKUPINA\r\n5=BZL=SKUPINA\r\n[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
         "2=BEZLESI=BZL_P\r\n[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n2=BZL_P=SUM:PLOCHA\r\n";
  }
  db::TSession session;
  forestunit::TLesniCelek celek(session);
  app::TTabulkuDoOdd plnic;
  plnic.cestaNaIniFile = (koren / "P0110NAC.INI").string();
  plnic.PolozkyVyberuSection = "PolozkyVyberu_P0110_skupina";
  plnic.podminkypolozekVyberuSection = "podminkypolozekVyberu_P0110_skupina";
  plnic.plnenePolozkyVObjektechSection = "plnenePolozkyVObjektech_P0110_skupina";
  plnic.naplneniPolozekSection = "naplneniPolozek_P0110_skupina";
  if (!plnic.nactiZIniFile() || !plnic.UpravPredpisNaplneniPolozek()) state.SkipWithError("prescription");
  for (auto _ : state) {
    for (int c = 1; c <= oddeleni; ++c) {
      state.PauseTiming();
      model::TOddeleni* o = OddeleniPruchodu(*celek.GetLHC(), c);
      state.ResumeTiming();
      app::TRadkyTabulky radky =
          app::NactiRadkyOddeleni(tabulka.string(), c, {}, {}, {}, app::TKolikNacist::nacOddeleni);
      plnic.LOdd = o;
      plnic.TabHodnot = &radky;
      plnic.cestaNaTabulku = tabulka.string();
      if (!plnic.JeVsechnoVPoradku()) state.SkipWithError("table");
      plnic.vytvorVOddBezlesiJineOstatni(app::TKolikNacist::nacOddeleni);
      plnic.TabHodnot = &radky;
      plnic.napln(app::TZpusobNaplneni::Konstantou, app::TKolikNacist::nacOddeleni, {}, {}, {});
      plnic.NaplnZCeleTabulky();
      state.PauseTiming();
      celek.GetLHC()->GetOddeleniMN()->FreeAll();
      state.ResumeTiming();
    }
  }
  fs::remove_all(koren);
  common::ResetPlotLimits();
  sys::SetProgramFolder({});
  state.counters["stands"] = porostu;
  state.counters["peak_MiB"] = bench::PeakMiB();
}
BENCHMARK(BM_NacteniPloch)->Arg(500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
