// pruchody_testutil.h — a program folder with VUZ 98 stores written through the store's own routines
// from a plain description, and their content read back through the store, for the pass tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/urovne_testutil.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::test_pruchody {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using model::test::PridejDilec;
using model::test::PridejPorost;
using model::test::PridejSkupinu;
using stores::TRezimOtevreni;
using stores::vuz::TOvr98;
using stores::vuz::TVcetneBarev;

inline constexpr const char* kOtazkaZdrojeV = "Vyhledej adresář dat taxu ze kterého budeš načítat.";
inline constexpr const char* kOtazkaCileV = "Vyhledej adresář dat taxu.";

// One stand of a compartment as the store is given it: subcompartment, stand, district (ORG_UROVEN2)
// and its stand groups (none: a stand that is already empty).
struct TPorostVzoru {
  std::string Dil, Por, Revir;
  std::vector<std::string> Skupiny;
};
struct TOddeleniVzoru {
  int Odd;
  std::vector<TPorostVzoru> Porosty;
};

// Stores are found through xjq.ini and the program-wide store settings, so the helpers below set
// both before opening a store and change them again only after its block has closed it. A test
// writes its stores with Sklad, runs a pass, and checks the result with Obsah or ProOddeleni.
class TPruchodyTest : public model::test::TUrovneTest {
 protected:
  void SetUp() override {
    TUrovneTest::SetUp();
    stores::vuz::NastaveniOvr98() = {};
    FCelek.infoEdit = forestunit::TInfoEdit::StavovyText;
  }
  void TearDown() override {
    stores::vuz::NastaveniOvr98() = {};
    // The stop request outlives the test that raised it, and without this a pass in the next test
    // could be stopped by it.
    ui::ClearStopRequest();
    TUrovneTest::TearDown();
  }

  void Ini(const char* klic, const std::string& hodnota) {
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", klic, hodnota);
    ini.Save();
  }
  std::string Ini(const char* klic) { return sys::TIniFile(FProgram / "xjq.ini").ReadString("DATABASE", klic, "<chybí>"); }

  // A store with the header 4711 and the compartments given, written through the store's own routine.
  void Sklad(const fs::path& adresar, const std::vector<TOddeleniVzoru>& vzor,
             const std::function<void(TOddeleni&, model::TPorost&)>& doplnit = {}) {
    fs::create_directories(adresar);
    // The second folder is a sibling of the store, so FZdroj and FCil, which have the same parent,
    // share one ZUD.
    stores::vuz::ZalozPrazdnouSadu98(FSession, adresar, adresar.parent_path() / "ZUD");
    // TOvr98 is given no path, so the ini has to name the folder before the object is made.
    Ini("DATA", "PATH=" + adresar.string());
    Ini("MANAGER", "NE");
    stores::vuz::NastaveniOvr98() = {};
    {
      TOvr98 m(FSession, TRezimOtevreni::Zapis);
      model::TLHC lhc;
      lhc.SetPropertyStringByName("LHC_KOD", "4711");
      m.TB_LHC.Insert();
      stores::vuz::UlozLHCdoDB98(lhc, m);
      for (const TOddeleniVzoru& o : vzor) {
        lhc.GetOddeleniMN()->SetNovyPrvekVzdy(std::to_string(o.Odd));
        TOddeleni* odd = lhc.GetOddeleniMN()->GetAktualni();
        odd->SetODD(o.Odd);
        std::map<std::string, model::TDilec*> dilce;
        for (const TPorostVzoru& p : o.Porosty) {
          // The reference points into the map: a name met for the first time yields null, and the
          // new subcompartment is stored through it. Two stands with Dil "A" therefore share one
          // subcompartment, even when others stand between them.
          model::TDilec*& d = dilce[p.Dil];
          if (!d) d = PridejDilec(*odd, p.Dil);
          model::TPorost* por = PridejPorost(*d, p.Por);
          por->SetPropertyStringByName("ORG_UROVEN2", p.Revir);
          for (const std::string& s : p.Skupiny) PridejSkupinu(*por, s);
          // The callback runs when the stand has its groups but before the compartment is saved,
          // so its changes reach the store. Later stands of the compartment do not exist yet.
          if (doplnit) doplnit(*odd, *por);
        }
        stores::vuz::UlozOddeleni_DB98(*odd, m, TVcetneBarev::VcetneBarvy1);
      }
      m.Commit();
    }
    // The ini is left pointing away from the store just written, so a pass that fails to set its
    // own path does not find it by a leftover setting.
    Ini("DATA", "PATH=" + (FProgram / "jinde").string());
    Ini("MANAGER", "ANO");
  }

  // Runs f on every compartment of a store as the store reads it.
  void ProOddeleni(const fs::path& adresar, const std::function<void(TOddeleni&)>& f) {
    const std::string data = Ini("DataNacist"), manager = Ini("MANAGER");
    Ini("DataNacist", "PATH=" + adresar.string());
    Ini("MANAGER", "NE");
    {
      stores::vuz::NastaveniOvr98() = {};
      // Reading goes with the DataNacist path set above, while Sklad writes through DATA with this
      // mode off.
      stores::vuz::NastaveniOvr98().RezimNacitani = true;
      db::TSession s;
      TOvr98 m(s, TRezimOtevreni::Cteni);
      // The loop has no step of its own: NactiOddeleni_DB98 has to move TB_ODD past the
      // compartment it reads. The compartment is freed at the end of the turn, so f must not keep
      // pointers into it.
      for (m.TB_ODD.First(); !m.TB_ODD.Eof();) {
        std::unique_ptr<TOddeleni> o(stores::vuz::NactiOddeleni_DB98(m, TVcetneBarev::VcetneBarvy1));
        if (!o) break;
        f(*o);
      }
      stores::vuz::NastaveniOvr98() = {};
    }
    Ini("DataNacist", data);
    Ini("MANAGER", manager);
  }

  // Every stand group of a store as "odd/dil/por/psk", and every stand without one as "odd/dil/por/-".
  std::multiset<std::string> Obsah(const fs::path& adresar) {
    const std::string data = Ini("DataNacist"), manager = Ini("MANAGER");
    Ini("DataNacist", "PATH=" + adresar.string());
    Ini("MANAGER", "NE");
    // A multiset keeps duplicates, so a group stored twice shows up twice. Compartment 12 with
    // stand 1 in A gives "12/A/1/1a" for group 1a, or "12/A/1/-" when the stand is empty, which
    // tells an empty stand from a missing one.
    std::multiset<std::string> obsah;
    {
      stores::vuz::NastaveniOvr98() = {};
      stores::vuz::NastaveniOvr98().RezimNacitani = true;
      db::TSession s;
      TOvr98 m(s, TRezimOtevreni::Cteni);
      for (m.TB_ODD.First(); !m.TB_ODD.Eof();) {
        std::unique_ptr<TOddeleni> o(stores::vuz::NactiOddeleni_DB98(m, TVcetneBarev::VcetneBarvy1));
        if (!o) break;
        for (int i = 0; i < o->GetDilecMN()->GetCount(); ++i) {
          auto* d = static_cast<model::TDilec*>(o->GetDilecMN()->Get(i));
          for (int j = 0; j < d->GetPorostMN()->GetCount(); ++j) {
            auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(j));
            const std::string por = std::to_string(o->GetODD()) + "/" + d->GetDIL() + "/" + p->GetPOR() + "/";
            if (p->GetPorostniSkupinaMN()->GetCount() == 0) obsah.insert(por + "-");
            for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k)
              obsah.insert(por + common::BezMezer(static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(k))->GetPSK()));
          }
        }
      }
      stores::vuz::NastaveniOvr98() = {};
    }
    Ini("DataNacist", data);
    Ini("MANAGER", manager);
    return obsah;
  }

  // The order of the members matters: the paths below are built from FProgram and FCelek from
  // FSession. Destruction runs backwards, so the session is gone before the folder object is.
  test::TTestFolder FProgram;
  fs::path FZdroj = FProgram / "LES" / "zdroj";
  fs::path FCil = FProgram / "LES" / "cil";
  db::TSession FSession;
  TLesniCelek FCelek{FSession};
};

}  // namespace dozizi::app::test_pruchody
