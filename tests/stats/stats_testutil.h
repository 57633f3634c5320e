// stats_testutil.h — the fixture of the summary set tests: the classes registered, a program folder,
// a scripted seam, builders of a compartment tree and a reader of the tables written (pxlib).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/levels/urovne_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "stats/souhrnnamnozina.h"
#include "support/paradox_pxlib.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::stats::test {

using model::test::PridejDilec;
using model::test::PridejDrevinu;
using model::test::PridejEtaz;
using model::test::PridejPorost;
using model::test::PridejSkupinu;

// Row i of a set, of row class R.
template <class R>
R& RadekNa(model::TLesniMnozina& mn, int i) {
  return dynamic_cast<R&>(*mn.Get(i));
}
// The row named prefix, blank and key; the test fails (and throws) when there is none.
template <class R>
R& RadekKlice(model::TLesniMnozina& mn, const std::string& klic) {
  framework::TElement* e = mn.prvekDleJmena(klic);
  if (!e) throw std::runtime_error("no row " + klic);
  return dynamic_cast<R&>(*e);
}

class TStatsTest : public model::test::TUrovneTest {
 protected:
  void SetUp() override {
    model::test::TUrovneTest::SetUp();
    RegisterStatsClasses(framework::EnsureRegisteredClasses());
    folder = std::make_unique<dozizi::test::TTestFolder>();
    ui = std::make_unique<dozizi::test::TScriptedUi>();
  }
  void TearDown() override {
    oddeleni.clear();
    ui.reset();
    folder.reset();
    model::test::TUrovneTest::TearDown();
  }

  // A compartment of that number, owned by the test.
  model::TOddeleni& Oddeleni(std::int32_t odd = 1) {
    oddeleni.push_back(std::make_unique<model::TOddeleni>());
    oddeleni.back()->SetODD(odd);
    return *oddeleni.back();
  }
  // The first stand of the subcompartment and stand given, made when missing.
  static model::TPorost& Porost(model::TOddeleni& o, const std::string& dil = "a", const std::string& por = "1") {
    model::TDilec* d = o.GetDilecMN()->GetCount() ? o.DilecJmenem(dil) : nullptr;
    if (!d) d = PridejDilec(o, dil);
    model::TPorost* p = d->GetPorostMN()->GetCount() ? d->PorostJmenem(por) : nullptr;
    if (!p) p = PridejPorost(*d, por);
    return *p;
  }
  static model::TPorostniSkupina& Skupina(model::TPorost& p, const std::string& psk, double plocha) {
    model::TPorostniSkupina* s = PridejSkupinu(p, psk);
    s->SetPlocha(plocha);
    return *s;
  }
  static model::TEtaz& Etaz(model::TPorostniSkupina& s, const std::string& oz, double pp) {
    model::TEtaz* e = PridejEtaz(s, oz);
    Nastav(*e, "ETAZ_PP", pp);
    return *e;
  }
  static void Nastav(framework::TElement& e, const std::string& n, double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    e.SetPropertyStringByName(n, s.str());
  }
  static void Nastav(framework::TElement& e, const std::string& n, const std::string& v) {
    e.SetPropertyStringByName(n, v);
  }
  static void Nastav(framework::TElement& e, const std::string& n, const char* v) {
    e.SetPropertyStringByName(n, v);
  }

  // Adds the compartment with the switch on.
  static void Pripocti(TSouhrnnaMnozina& mn, model::TOddeleni& o) {
    mn.SetProvadetVypocet(true);
    mn.inputOddeleni = &o;
    mn.PripoctiOddeleni();
  }
  // Writes the set's table into the test folder under that name and reads it back through pxlib.
  dozizi::test::paradox::TPxlibResult Zapis(TSouhrnnaMnozina& mn, const std::string& jmeno) {
    db::TSession session;
    db::TTable tb(session);
    tb.SetTableName((folder->Path() / jmeno).string());
    mn.DoTabulky(tb);
    return Precti(jmeno);
  }
  dozizi::test::paradox::TPxlibResult Precti(const std::string& jmeno) {
    return dozizi::test::paradox::ReadWithPxlib(folder->Path() / jmeno, sys::TCodePage::Cp1250, false);
  }
  // Field names of a table read back.
  static std::vector<std::string> Pole(const dozizi::test::paradox::TPxlibResult& r) {
    std::vector<std::string> v;
    for (const auto& f : r.Fields) v.push_back(f.Name);
    return v;
  }
  static std::string Txt(const db::TValue& v) {
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  }
  static double Num(const db::TValue& v) {
    if (std::holds_alternative<double>(v)) return std::get<double>(v);
    if (std::holds_alternative<int64_t>(v)) return static_cast<double>(std::get<int64_t>(v));
    return 0;
  }
  static bool Null(const db::TValue& v) { return db::IsNull(v); }

  std::unique_ptr<dozizi::test::TTestFolder> folder;
  std::unique_ptr<dozizi::test::TScriptedUi> ui;
  std::vector<std::unique_ptr<model::TOddeleni>> oddeleni;
};

}  // namespace dozizi::stats::test
