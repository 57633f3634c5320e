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
// BM_NacteniPlochZeStandardu runs the whole area load (store read, P0110 search, fill, store written
// to a second folder) over a store of 500 to 6,600 stands imported from a generated exchange-standard
// folder (the second argument: its stands a compartment, 0 for the shape of a real unit; 500 against
// 5,000 or 6,600 shows how the peak grows with the unit);
// its peak memory is counted from the end of the import made before the timing, once the import's
// freed memory has gone back to the system ("setup_MiB": what was resident then). The third argument
// is the number of map files in the table's folder. BM_KopiePlochZeStandardu runs the same pass frame over
// the same store with nothing done to a compartment (read, written, committed): the area load's figure
// less this one is what the P0110 search and fill cost; BM_CteniPlochZeStandardu is the plain read.
// With DOZIZI_BENCH_PLOCHY set to a folder, the area load's written destination is copied there (outside
// the timing), so that those of two builds can be compared file by file.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "importedstore.h"
#include "peakmemory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "passes/pruchodoprav.h"
#include "passes/tabulkudoodd.h"
#include "passes/topolnacti.h"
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
#include "passes/nactiplochy.h"
#include "passes/ramecpruchodu.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/unitshape.h"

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

// The whole area load over a VUZ 98 store imported from a generated exchange-standard folder (edition
// 2000, its stands spread over the subcompartments of each compartment) and a P0110.DBF of one row per
// stand group, non-forest, other-use and "other" area of the folder's stands, its keys written the ways
// a GIS writes them: DILEC in upper case or padded, POROST padded, SKUPINA with a blank; some rows
// twice, some of stands the store lacks, some with a blank DILEC, a new non-forest area in a few stands.
struct TPlochyZeStandardu {
  fs::path Koren, Zdroj, Cil, Tabulka;
  TPlochyZeStandardu(int porostu, int naOddeleni, int mapovychSouboru)
      : Koren(fs::temp_directory_path() / ("dozizi-plochy-std-" + std::to_string(::getpid()))),
        Zdroj(Koren / "LES" / "zdroj"),
        Cil(Koren / "LES" / "cil"),
        Tabulka(Koren / "GIS" / "P0110.DBF") {
    TridyPruchodu();
    fs::remove_all(Koren);
    fs::create_directories(Zdroj);
    fs::create_directories(Tabulka.parent_path());
    sys::SetProgramFolder(Koren);
    common::SetPlotLimitsFolder(Koren.string());
    common::NactiMezeKodu();
    db::TSession session;
    test::WriteDecisionTypes(session, Koren);
    stores::vuz::ZalozPrazdnouSadu98(session, Zdroj, Koren / "LES" / "ZUD");
    {
      sys::TIniFile ini(Koren / "xjq.ini");
      ini.WriteString("DATABASE", "DATA", "PATH=" + Zdroj.string());
      ini.WriteString("DATABASE", "MANAGER", "NE");
      ini.Save();
    }
    const fs::path ishul = Koren / "ishul";
    bench::ImportujGenerovanyStandard(ishul, porostu, naOddeleni);
    db::TTable t(session);
    t.SetTableName(Tabulka.string());
    t.FieldDefs = {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                   {"POROST", db::TFieldType::Alpha, 5},  {"SKUPINA", db::TFieldType::Alpha, 5},
                   {"PLOCHA", db::TFieldType::Number, 10}, {"CISLO", db::TFieldType::Long, 0},
                   {"KATASTR", db::TFieldType::Long, 0}};
    t.CreateTable();
    t.Open();
    int cislo = 0;
    const auto radek = [&](int odd, const std::string& dil, const std::string& por, const std::string& sk, double plocha) {
      t.Append();
      t.FieldByName("ODDELENI").SetAsInteger(odd);
      t.FieldByName("DILEC").SetAsString(dil);
      t.FieldByName("POROST").SetAsString(por);
      t.FieldByName("SKUPINA").SetAsString(sk);
      t.FieldByName("PLOCHA").SetAsFloat(plocha);
      t.FieldByName("CISLO").SetAsInteger(++cislo);
      t.FieldByName("KATASTR").SetAsInteger(600000 + cislo % 4);
      t.Post();
    };
    const std::vector<test::TMistoPorostu> mista = naOddeleni == 0 ? test::SkutecneRozmisteni(porostu)
                                                                   : std::vector<test::TMistoPorostu>{};
    for (int s = 0; s < porostu; ++s) {
      const test::TMistoPorostu m = naOddeleni == 0 ? mista[s]
                                                    : test::TMistoPorostu{s / naOddeleni, (s % naOddeleni) / 3, s % naOddeleni % 3};
      const int odd = 1 + m.Oddeleni;
      std::string dil(1, static_cast<char>('a' + m.Dilec));
      if (s % 5 == 0) dil = std::string(1, static_cast<char>('A' + m.Dilec));
      else if (s % 5 == 1) dil = " " + dil;
      const std::string por = (s % 3 == 1 ? " " : "") + std::to_string(1 + m.Porost);
      for (int g = 0; g < 1 + s % 2; ++g) {
        const std::string sk = std::to_string(g + 1) + (s % 6 == 2 ? " " : "");
        radek(odd, dil, por, sk, 1.25 + 0.01 * (s % 10));
        if (s % 7 == 0) radek(odd, dil, por, sk, 0.5);
      }
      if (s % 4 == 3) radek(odd, dil, por, "1", 0.05);   // the non-forest area 1 of the folder: a number below the limits
      if (s % 11 == 4) radek(odd, dil, por, "120", 0.3);  // a new non-forest area
      if (s % 13 == 6) radek(odd, dil, "9", "1", 0.7);     // a stand the store lacks
      if (s % 50 == 9) radek(odd, "", por, "1", 0.2);      // no subcompartment
    }
    t.Close();
    // The map sheets the GIS keeps beside its tables.
    for (int i = 0; i < mapovychSouboru; ++i) std::ofstream(Tabulka.parent_path() / ("LIST" + std::to_string(i) + ".SHP"));
    std::ofstream f(Koren / "P0110NAC.INI");
    f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
         "5=BEZLESI=BZL\r\n[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n"
         "4=PSK=SKUPINA\r\n5=BZL=SKUPINA\r\n[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
         "2=BEZLESI=BZL_P\r\n[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n2=BZL_P=SUM:PLOCHA\r\n";
  }
  // Before each run: no destination yet, the program's settings as a new user has them.
  void NovyBeh() const {
    fs::remove_all(Cil);
    {
      sys::TIniFile ini(Koren / "xjq.ini");
      ini.WriteString("DATABASE", "DATA", "PATH=" + (Koren / "jinde").string());
      ini.WriteString("DATABASE", "MANAGER", "ANO");
      ini.Save();
    }
    stores::vuz::NastaveniOvr98() = {};
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
  }
  // The user's answers to the run's questions: the source, the destination and, for the area load
  // itself, the P0110 table.
  void Odpovidej(test::TScriptedUi& ui, bool p0110) const {
    ui.KeepsStatuses(false)
        .ExpectFolder("ze kterého budeš načítat", Zdroj.string())
        .ExpectFolder("Vyhledej adresář dat taxu", Cil.string());
    if (p0110) ui.ExpectFile("Vyhledej P0110.DBF", Tabulka.string());
  }
  ~TPlochyZeStandardu() {
    std::error_code ec;
    fs::remove_all(Koren, ec);
    common::ResetPlotLimits();
    sys::SetProgramFolder({});
  }
};

void BM_NacteniPlochZeStandardu(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TPlochyZeStandardu p(porostu, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  // The peak counted anew from here, once what the import freed has gone back to the system.
  const double setupResident = bench::PeakFromHere();
  int ulozeno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.NovyBeh();
    db::TSession session;
    forestunit::TLesniCelek celek(session);
    test::TScriptedUi ui;
    p.Odpovidej(ui, true);
    state.ResumeTiming();
    const app::TVysledekNacteniPloch v = app::NactiPlochyZP0110(celek);
    state.PauseTiming();
    if (!v.Uspech) state.SkipWithError(v.Duvod.c_str());
    ulozeno = v.Ulozeno;
    if (const char* kam = std::getenv("DOZIZI_BENCH_PLOCHY"); kam != nullptr && *kam != '\0') {
      const fs::path kopie = fs::path(kam) / (std::to_string(porostu) + "-" + std::to_string(state.range(1)) + "-" +
                                              std::to_string(state.range(2)));
      fs::remove_all(kopie);
      fs::create_directories(kopie);
      fs::copy(p.Cil, kopie, fs::copy_options::recursive);
    }
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["saved"] = ulozeno;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["setup_MiB"] = setupResident;
}
// The fairer reference of the area load in the same run: the same pass frame over the same store with
// nothing done to a compartment (read with the colours, written to a second folder, committed), so
// that the area load's figure less this one is what the P0110 search and fill cost.
void BM_KopiePlochZeStandardu(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TPlochyZeStandardu p(porostu, static_cast<int>(state.range(1)), 0);
  const double setupResident = bench::PeakFromHere();
  int ulozeno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.NovyBeh();
    db::TSession session;
    forestunit::TLesniCelek celek(session);
    test::TScriptedUi ui;
    p.Odpovidej(ui, false);
    app::TParametryPruchodu parametry;   // as the area load sets them, without its operation
    parametry.Zdroj = app::TPripravaZdroje::Celek;
    parametry.Cil = app::TPripravaCile::Kratka;
    parametry.SBarvami = true;
    parametry.VMiste = true;
    parametry.Ukladani = app::TUkladani::Vzdy;
    parametry.Kdy = app::TKdyOperace::NaCili;
    state.ResumeTiming();
    const app::TVysledekPruchodu v = app::ProvedPruchod98(celek, parametry);
    state.PauseTiming();
    if (!v.Uspech) state.SkipWithError(v.Duvod.c_str());
    ulozeno = v.Ulozeno;
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["saved"] = ulozeno;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["setup_MiB"] = setupResident;
}
BENCHMARK(BM_KopiePlochZeStandardu)->Args({1320, 0})->Args({6600, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference of the area load in the same run: a plain read of the same store, compartment by
// compartment with the colours, as the load reads its source (nothing searched, filled or written).
void BM_CteniPlochZeStandardu(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TPlochyZeStandardu p(porostu, static_cast<int>(state.range(1)), 0);
  const double setupResident = bench::PeakFromHere();
  int precteno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stores::vuz::NastaveniOvr98() = {};
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    stores::vuz::NastaveniOvr98().RezimNacitani = true;
    {
      sys::TIniFile ini(p.Koren / "xjq.ini");
      ini.WriteString("DATABASE", "DataNacist", "PATH=" + p.Zdroj.string());
      ini.Save();
    }
    db::TSession session;
    test::TScriptedUi ui;
    ui.KeepsStatuses(false);
    state.ResumeTiming();
    {
      stores::vuz::TOvr98 m(session, stores::TRezimOtevreni::Cteni);
      model::TLHC lhc;
      precteno = 0;
      for (m.TB_ODD.First(); !m.TB_ODD.Eof();) {
        model::TOddeleni* o = stores::vuz::NactiOddeleni_DB98(m, stores::vuz::TVcetneBarev::VcetneBarvy1);
        if (!o) break;
        lhc.GetOddeleniMN()->AddElement(o);   // the header holds one compartment at a time
        for (int i = 0; i < o->GetDilecMN()->GetCount(); ++i) precteno += o->GetIDilec(i)->GetPorostMN()->GetCount();
      }
    }
    state.PauseTiming();
    stores::vuz::NastaveniOvr98() = {};
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["read"] = precteno;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["setup_MiB"] = setupResident;
}
BENCHMARK(BM_CteniPlochZeStandardu)->Args({500, 0})->Args({1320, 0})->Args({5000, 0})->Args({6600, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

// The second argument is the stands a compartment; 0: the shape of a real unit (about three).
BENCHMARK(BM_NacteniPlochZeStandardu)
    ->Args({500, 0, 0})
    ->Args({1320, 0, 0})
    ->Args({5000, 0, 0})
    ->Args({6600, 0, 0})
    ->Args({6600, 0, 3000})
    ->Args({1320, 8, 0})
    ->Args({6600, 8, 0})
    ->Args({6600, 60, 0})
    ->Args({6600, 8, 3000})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
