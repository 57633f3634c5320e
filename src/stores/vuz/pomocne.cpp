// pomocne.cpp — small routines the VUZ 97 and VUZ 98 row writers and code-list loaders share.
#include "stores/vuz/pomocne.h"

#include <cstdint>

#include "common/rowid.h"
#include "common/systemhelpers.h"
#include "model/levels/urovne.h"
#include "model/obecnylesniprvek.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/modul.h"

namespace dozizi::stores::vuz {

void ZpravaVuz(const std::string& text) { ui::Ui().ShowMessage(text, ui::TMessageKind::Warning); }

std::string VazbaIdRadku(const db::TTable& t) {
  return "vazba=" + t.FieldByName("VAZBA").AsString() + "  id=" + t.FieldByName("ID").AsString();
}

void VezmiIdRadku(model::TObecnyLesniPrvek& e, const db::TTable& t) {
  if (const db::TField* id = t.FindField("ID")) e.SetRId(static_cast<std::int32_t>(id->AsInteger()));
  e.SetVazba(static_cast<std::int32_t>(t.FieldByName("VAZBA").AsInteger()));
}

void ZobrazStavVuz(bool doPole, const std::string& text) {
  if (doPole) common::ZobrazStav(text);
  else common::ZobrazStav(text, nullptr);
}

void NactiBezlesiZRadku(model::TPorost& p, const db::TTable& bzl, const std::function<void(model::TBezlesi&)>& nacti) {
  const std::int64_t cislo = bzl.FieldByName("BZL").AsInteger();
  if (cislo == 0) {
    ZpravaVuz(p.GetCeleOznaceni() + " vyskytuje se chybné označení bezlesi.");
    return;
  }
  model::TBezlesiMN* mn = p.GetBezlesiMN();
  std::string klic = std::to_string(cislo);
  mn->SetNovyPrvek(klic);
  for (char pismeno = 'a'; !mn->GetAktualni() && pismeno <= 'z'; ++pismeno) {
    klic = std::to_string(cislo) + pismeno;
    mn->SetNovyPrvek(klic);
  }
  if (auto* b = mn->GetAktualni()) {
    nacti(*b);
    b->SetName(mn->GetPredponaName() + " " + klic);   // the number's setter named it by the bare number
  }
}

void PrepisTabulku(TModulVuz& m, db::TTable& t) {
  m.ZavriTabulkuZUD(t);
  m.ChranTabulkuZUD(t.TableName());
  t.Open();
  // Emptied in memory: the table is written once, refilled, when it is closed, so that other programs
  // read the old rows or the new ones, never an empty table.
  t.DeleteAllRows();
  t.First();
}

void VlozAZapis(db::TTable& t) {
  t.Post();
  t.FlushRecords();
}

TZalozenyRadek::TZalozenyRadek(const db::TTable& t) : FNovy(t.State() == db::TDataSetState::Insert) {
  if (!FNovy) return;
  FVazba = t.FieldByName("VAZBA").AsInteger();
  FId = t.FieldByName("ID").AsInteger();
}

bool TZalozenyRadek::Neulozen(const db::TTable& t) const { return FNovy && t.State() == db::TDataSetState::Insert; }

void TZalozenyRadek::Obnov(db::TTable& t) const {
  t.Insert();
  t.FieldByName("VAZBA").SetAsInteger(FVazba);
  t.FieldByName("ID").SetAsInteger(FId);
  t.Post();
  t.FlushRecords();
}

}  // namespace dozizi::stores::vuz
