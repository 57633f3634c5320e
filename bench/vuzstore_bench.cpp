// vuzstore_bench.cpp — a VUZ 98 store filled through the data module's insertion operations: the rows
// of 500 or 5,000 stands of a realistic shape (per stand one stand row, its note and category, one
// stand group with two storeys of three species each, a thinning proposal per species, a damage on
// every other species, and a non-forest area on every fifth stand; ten stands to a compartment),
// then the commit that writes every table and swaps the working folder in. Reported: the time of one
// run and the process's peak resident memory ("peak_MiB", from /proc/self/status VmHWM). Run each
// size in its own process (--benchmark_filter=BM_VuzVlozeni/500 and .../5000) so the peak belongs to
// that size alone.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/stringlistelement.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/sloupce98.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;
using stores::vuz::TOvr98;
using stores::vuz::TRadek98;

using bench::PeakMiB;

void Porost(TOvr98& m, int cislo) {
  auto text = [](const char* sloupec, std::string hodnota) {
    return [=](db::TTable& t) { t.FieldByName(sloupec).SetAsString(hodnota); };
  };
  m.PridejRadek(TRadek98::Por, text("POR", std::to_string(cislo % 10)));
  m.PridejRadek(TRadek98::POR_POZN, text("POZNAMKA", "Porost s poznámkou číslo " + std::to_string(cislo)));
  m.PridejRadek(TRadek98::Prekryv1, text("KTG_STR", "10a"));
  if (cislo % 5 == 0) m.PridejRadek(TRadek98::Bezlesi, [](db::TTable& t) {
    t.FieldByName("BZL").SetAsInteger(1);
    t.FieldByName("BZL_P").SetAsFloat(0.37);
    t.FieldByName("BZL_VYUZ").SetAsString("louka");
  });
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) {
    t.FieldByName("PSK").SetAsString("1");
    t.FieldByName("PSK_P").SetAsFloat(2.45);
    t.FieldByName("LT").SetAsString("5K");
  });
  for (int e = 1; e <= 2; ++e) {
    m.PridejRadek(TRadek98::Etaz, [e](db::TTable& t) {
      t.FieldByName("ETAZ").SetAsString(std::to_string(e));
      t.FieldByName("VEK").SetAsInteger(40 * e);
      t.FieldByName("HS").SetAsInteger(45);
    });
    m.TB_ETAZ.Post();
    for (int d = 0; d < 3; ++d) {
      static const char* const dreviny[] = {"SM", "BK", "MD"};
      m.PridejRadek(TRadek98::Drev, [d](db::TTable& t) {
        t.FieldByName("DR_ZKR").SetAsString(dreviny[d]);
        t.FieldByName("ZAST").SetAsInteger(d == 0 ? 60 : 20);
        t.FieldByName("DR_ZAS_HA").SetAsInteger(250);
      });
      m.TB_DR.Post();
      if (d % 2 == 0) m.PridejRadek(TRadek98::Posk, [](db::TTable& t) { t.FieldByName("DRUH_POSKOZENI").SetAsInteger(2); });
      m.PridejRadek(TRadek98::NavrhTV, [d](db::TTable& t) {
        t.FieldByName("N_Zkratka_dreviny").SetAsString(dreviny[d]);
        t.FieldByName("N_Objem").SetAsFloat(12.5);
      });
    }
  }
}

// A program folder of its own whose xjq.ini names the data folder LES\zdroj, which the store creates.
void NovyProgram(const fs::path& koren) {
  fs::remove_all(koren);
  fs::create_directories(koren / "LES" / "zdroj");
  sys::SetProgramFolder(koren);
  sys::TIniFile ini(koren / "xjq.ini");
  ini.WriteString("DATABASE", "DATA", "PATH=" + (koren / "LES" / "zdroj").string());
  ini.WriteString("DATABASE", "MANAGER", "NE");
  ini.Save();
}

void BM_VuzVlozeni(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  const fs::path koren = fs::temp_directory_path() / ("dozizi-vuzbench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    NovyProgram(koren);
    db::TSession session;
    state.ResumeTiming();
    {
      TOvr98 m(session, stores::TRezimOtevreni::Zapis);
      // The rows are written as a compartment writer writes them: with the species rule held off, so
      // that the thinning rows are the ones inserted here.
      stores::vuz::TBezPravidel bezPravidel(m, {stores::vuz::TPravidlo98::DrevinaPoUlozeni});
      int stand = 0;
      for (int odd = 1; stand < porostu; ++odd) {
        m.PridejRadek(TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
        for (int dil = 0; dil < 2 && stand < porostu; ++dil) {
          m.PridejRadek(TRadek98::Dil, [dil](db::TTable& t) { t.FieldByName("DIL").SetAsString(std::string(1, 'a' + dil)); });
          for (int por = 0; por < 5 && stand < porostu; ++por) Porost(m, ++stand);
        }
      }
      m.Commit();
    }
    state.PauseTiming();
    fs::remove_all(koren);
    sys::SetProgramFolder({});
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_VuzVlozeni)->Arg(500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- whole compartments through the driver

template <class T>
T* Novy(model::TLesniMnozina* mn, const std::string& klic) {
  mn->SetNovyPrvek(klic);
  return static_cast<T*>(mn->GetAktualniPrvek());
}

// A compartment of the same shape in the model: two subcompartments of five stands, each stand with a
// note, a category, a stand group with two storeys of three species (thinning and felling volumes, a
// damage on every other species), a non-forest area on every fifth stand.
void ModelOddeleni(model::TOddeleni& o, int& stand, int porostu) {
  using stores::vuz::PisCele;
  using stores::vuz::PisReal;
  using stores::vuz::PisText;
  for (int dil = 0; dil < 2 && stand < porostu; ++dil) {
    auto* d = Novy<model::TDilec>(o.GetDilecMN(), std::string(1, 'a' + dil));
    d->SetDIL(std::string(1, 'a' + dil));
    for (int por = 0; por < 5 && stand < porostu; ++por) {
      ++stand;
      auto* p = Novy<model::TPorost>(d->GetPorostMN(), std::to_string(por));
      p->SetPOR(std::to_string(por));
      p->GetPOR_TEXT()->Lines = {"Porost s poznámkou číslo " + std::to_string(stand)};
      PisText(*Novy<model::TKategorie1>(p->GetKategorie1Mn(), "10a"), "KATEGORIE", "10a");
      if (stand % 5 == 0) {
        auto* b = Novy<model::TBezlesi>(p->GetBezlesiMN(), "1");
        b->SetBZL(1);
        PisReal(*b, "BZL_P", 0.37);
      }
      auto* s = Novy<model::TPorostniSkupina>(p->GetPorostniSkupinaMN(), "1");
      s->SetPSK("1");
      PisReal(*s, "PSK_P", 2.45);
      for (int e = 1; e <= 2; ++e) {
        auto* et = Novy<model::TEtaz>(s->GetEtazMN(), std::to_string(e));
        et->SetETAZ(std::to_string(e));
        PisCele(*et, "VEK", 40 * e);
        PisCele(*et, "HS", 45);
        PisReal(*et, "TV_P", 1.2);
        PisReal(*et, "TO_P", 0.5);
        for (int i = 0; i < 3; ++i) {
          static const char* const dreviny[] = {"SM", "BK", "MD"};
          auto* dr = Novy<model::TDrevina>(et->GetDrevinaMN(), dreviny[i]);
          dr->SetDR_ZKR(dreviny[i]);
          PisCele(*dr, "ZAST", i == 0 ? 60 : 20);
          PisCele(*dr, "DR_ZAS_HA", 250);
          PisCele(*dr, "DR_ZAS_CEL", 600);
          PisCele(*dr, "DR_TV", 12);
          PisCele(*dr, "DR_TO", 30);
          if (i % 2 == 0) PisCele(*Novy<model::TPoskozeni>(dr->GetPoskozeniMN(), "2"), "POSKOZ_D", 2);
        }
      }
    }
  }
}

// Units of N stands written compartment by compartment through the driver into a new store, committed,
// and read back compartment by compartment into one header. Run each size in its own process
// (--benchmark_filter=BM_VuzOddeleni/500 …) so that peak_MiB belongs to that size alone.
void BM_VuzOddeleni(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  const fs::path koren = fs::temp_directory_path() / ("dozizi-vuzodd-" + std::to_string(::getpid()));
  int precteno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NovyProgram(koren);
    db::TSession session;
    state.ResumeTiming();
    {
      TOvr98 m(session, stores::TRezimOtevreni::Zapis);
      m.TB_LHC.Insert();
      m.TB_LHC.FieldByName("ID").SetAsInteger(1);
      m.TB_LHC.Post();
      int stand = 0;
      for (int odd = 1; stand < porostu; ++odd) {
        model::TLHC lhc;
        model::TOddeleni* o = lhc.OddeleniVzdy();
        o->SetODD(odd);
        ModelOddeleni(*o, stand, porostu);
        stores::vuz::UlozOddeleni_DB98(*o, m, stores::vuz::TVcetneBarev::BezBarvy1);
      }
      m.Commit();
    }
    {
      TOvr98 m(session, stores::TRezimOtevreni::Cteni);
      model::TLHC lhc;
      precteno = 0;
      for (m.TB_ODD.First(); !m.TB_ODD.Eof();) {
        model::TOddeleni* o = stores::vuz::NactiOddeleni_DB98(m, stores::vuz::TVcetneBarev::BezBarvy1);
        if (o) lhc.GetOddeleniMN()->AddElement(o);   // the header holds one compartment at a time
        for (int i = 0; o && i < o->GetDilecMN()->GetCount(); ++i) precteno += o->GetIDilec(i)->GetPorostMN()->GetCount();
      }
    }
    state.PauseTiming();
    fs::remove_all(koren);
    sys::SetProgramFolder({});
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["read"] = precteno;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_VuzOddeleni)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
