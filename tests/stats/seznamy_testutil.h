// seznamy_testutil.h — compartments built by designation for the tests of the storey and area lists,
// stored values set by name, and a summary table written into a test folder and read back with pxlib.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stats/seznametazi.h"
#include "support/paradox_pxlib.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::stats::test_seznamy {

// The forest classes registered and the model switches at their start values.
class TSeznamyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
    RegistrujSeznamy(reg);
    model::ResetNastaveniModelu(true);
    ui::ResetRowMessages();
  }
  void TearDown() override {
    model::ResetNastaveniModelu(true);
    ui::ResetRowMessages();
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }
  ::dozizi::test::TScriptedUi Ui;
  ::dozizi::test::TTestFolder Slozka;
};

inline void NastavI(model::TLesniPrvek& e, const char* jmeno, std::int32_t v) {
  const int slot = e.RozlozeniTridy().SlotPodleJmena(jmeno);
  ASSERT_GE(slot, 0) << jmeno;
  e.NastavI(slot, v);
}
inline void NastavR(model::TLesniPrvek& e, const char* jmeno, double v) {
  const int slot = e.RozlozeniTridy().SlotPodleJmena(jmeno);
  ASSERT_GE(slot, 0) << jmeno;
  e.NastavR(slot, v);
}
inline void NastavS(model::TLesniPrvek& e, const char* jmeno, const std::string& v) {
  const int slot = e.RozlozeniTridy().SlotPodleJmena(jmeno);
  ASSERT_GE(slot, 0) << jmeno;
  e.NastavS(slot, v);
}

// A compartment of its own (the summary sets take one compartment at a time), built by designation:
// the subcompartment, stand and stand group of a designation are made on first use. Designations are
// stored exactly as given (not in their normal form), as the keys of the lists take them as stored.
class TOddeleniTestu {
 public:
  explicit TOddeleniTestu(std::int32_t cislo) { Odd.SetODD(cislo); }
  model::TOddeleni Odd;

  model::TDilec& Dilec(const std::string& dil) {
    for (int i = 0; i < Odd.GetDilecMN()->GetCount(); ++i)
      if (Odd.GetIDilec(i)->GetDIL() == dil) return *Odd.GetIDilec(i);
    Odd.GetDilecMN()->SetNovyPrvekVzdy(dil);
    model::TDilec* d = Odd.GetDilecMN()->GetAktualni();
    NastavS(*d, "DIL", dil);
    return *d;
  }
  model::TPorost& Porost(const std::string& dil, const std::string& por) {
    model::TDilec& d = Dilec(dil);
    for (int i = 0; i < d.GetPorostMN()->GetCount(); ++i)
      if (d.GetIPorost(i)->GetPOR() == por) return *d.GetIPorost(i);
    d.GetPorostMN()->SetNovyPrvekVzdy(por);
    model::TPorost* p = d.GetPorostMN()->GetAktualni();
    NastavS(*p, "POR", por);
    return *p;
  }
  // A new stand group every time (two groups of one designation are for the duplicate tests).
  model::TPorostniSkupina& NovaSkupina(const std::string& dil, const std::string& por, const std::string& psk,
                                       double plocha = 1.0) {
    model::TPorost& p = Porost(dil, por);
    auto* s = new model::TPorostniSkupina();
    p.GetPorostniSkupinaMN()->AddElement(s);
    NastavS(*s, "PSK", psk);
    s->SetPlocha(plocha);
    return *s;
  }
  model::TPorostniSkupina& Skupina(const std::string& dil, const std::string& por, const std::string& psk,
                                   double plocha = 1.0) {
    model::TPorost& p = Porost(dil, por);
    for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
      model::TPorostniSkupina* s = p.GetIPorostniSkupina(i);
      if (s->GetPSK() == psk) return *s;
    }
    return NovaSkupina(dil, por, psk, plocha);
  }
  static model::TEtaz& Etaz(model::TPorostniSkupina& s, const std::string& etaz, std::int32_t vek = 50) {
    auto* e = new model::TEtaz();
    s.GetEtazMN()->AddElement(e);
    NastavS(*e, "ETAZ", etaz);
    NastavI(*e, "VEK", vek);
    return *e;
  }
  model::TEtaz& Etaz(const std::string& dil, const std::string& por, const std::string& psk, const std::string& etaz,
                     std::int32_t vek = 50) {
    return Etaz(Skupina(dil, por, psk), etaz, vek);
  }
  static model::TDrevina& Drevina(model::TEtaz& e, const std::string& zkr, std::int32_t zast = 100) {
    auto* d = new model::TDrevina();
    e.GetDrevinaMN()->AddElement(d);
    d->SetDR_ZKR(zkr);
    NastavI(*d, "ZAST", zast);
    return *d;
  }
};

// Gives the compartment to the set with its switch on.
inline void Pripocti(TSouhrnnaMnozina& mn, model::TOddeleni& odd) {
  mn.SetProvadetVypocet(true);
  mn.inputOddeleni = &odd;
  mn.PripoctiOddeleni();
}

// The names of the set's rows in set order.
inline std::vector<std::string> JmenaRadku(model::TLesniMnozina& mn) {
  std::vector<std::string> out;
  for (int i = 0; i < mn.GetCount(); ++i) out.push_back(mn.Get(i)->GetName());
  return out;
}

inline framework::TElement& Radek(model::TLesniMnozina& mn, int i) { return *mn.Get(i); }

// Writes the set's table into the test folder and reads it back with pxlib.
inline ::dozizi::test::paradox::TPxlibResult ZapisACti(TSouhrnnaMnozina& mn, const std::filesystem::path& soubor) {
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName(soubor.string());
  mn.DoTabulky(tb);
  return ::dozizi::test::paradox::ReadWithPxlib(soubor, sys::TCodePage::Cp1250, false);
}

// The column of a pxlib result by name.
inline int Sloupec(const ::dozizi::test::paradox::TPxlibResult& r, const std::string& jmeno) {
  for (std::size_t i = 0; i < r.Fields.size(); ++i)
    if (sys::SameTextAscii(r.Fields[i].Name, jmeno)) return static_cast<int>(i);
  ADD_FAILURE() << "no column " << jmeno;
  return 0;
}
inline std::vector<std::string> Jmena(const ::dozizi::test::paradox::TPxlibResult& r) {
  std::vector<std::string> out;
  for (const db::TFieldDef& f : r.Fields) out.push_back(f.Name);
  return out;
}

}  // namespace dozizi::stats::test_seznamy
