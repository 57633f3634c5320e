// hlavicka98.cpp — the header row of a VUZ 98 set (LHC.DB) and the forest unit header TLHC.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "platform/db/dberror.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

using H = THodnota;

void CtiPuvodDat(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku&, TKontext&) {
  const std::string v = common::Trimmed(f.AsString());
  PisText(e, "PUVOD_DAT", v.empty() || v == "0" ? std::string("VUZ 98") : f.AsString());
}

std::string LhoAN(const std::string& text) { return sys::Upper(common::BezMezer(text)) == "A" ? "A" : "N"; }

// A date of the plan into its column (the rule of PisDatumPlanu).
void PisDatum(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  PisDatumPlanu(f, CtiText(e, s.Vlastnost));
}

void CtiLHO(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku&, TKontext&) { PisText(e, "LHO", LhoAN(f.AsString())); }
void PisLHO(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) { f.SetAsFittingText(LhoAN(CtiText(e, "LHO"))); }

// The header's columns. Required on reading: ID to LHP_DO, Puv_Dat, KU_DATUM, LHC_IND_TV and
// LHC_IND_TO; every other column is read when the table has it (LHC_KOD_ID too: the serial number of a
// unit read from an IDC or DUZ database, under which it goes back there). The writer writes each column
// the table has on its own.
const TSeznamSloupcu& SloupceLHC() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId"},
      {.Sloupec = "LHC_KOD", .Hodnota = H::Cele, .Vlastnost = "LHC_KOD"},
      {.Sloupec = "LHC_NAZ", .Hodnota = H::Text, .Vlastnost = "LHC_NAZ"},
      {.Sloupec = "LHP_OD", .Hodnota = H::Text, .Vlastnost = "LHP_OD", .Pis = PisDatum},
      {.Sloupec = "LHP_DO", .Hodnota = H::Text, .Vlastnost = "LHP_DO", .Pis = PisDatum},
      {.Sloupec = "Puv_Dat", .Hodnota = H::Text, .Vlastnost = "PUVOD_DAT", .Cti = CtiPuvodDat},
      {.Sloupec = "ETAT_TO", .Hodnota = H::Cele, .Vlastnost = "ETAT_TO", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "ETAT_TV", .Hodnota = H::Cele, .Vlastnost = "ETAT_TV", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "ETAT", .Hodnota = H::Cele, .Vlastnost = "ETAT", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "ETAT_TVYB", .Hodnota = H::Cele, .Vlastnost = "ETAT_TVYB", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHP_Z_OD", .Hodnota = H::Text, .Vlastnost = "LHP_Z_OD", .Kdy = TKdy::KdyzJe, .Pis = PisDatum},
      {.Sloupec = "LHP_Z_DO", .Hodnota = H::Text, .Vlastnost = "LHP_Z_DO", .Kdy = TKdy::KdyzJe, .Pis = PisDatum},
      {.Sloupec = "LHP_Z_VUZ", .Hodnota = H::Text, .Vlastnost = "LHP_Z_VUZ", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHP_VUZ", .Hodnota = H::Text, .Vlastnost = "LHP_VUZ", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "TEZ_PROC", .Hodnota = H::Cele, .Vlastnost = "TEZ_PROC", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "NOR_PAS", .Hodnota = H::Cele, .Vlastnost = "NOR_PAS", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHC_PN_PRO", .Hodnota = H::Cele, .Vlastnost = "LHC_PN_PRO", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHC_IND", .Hodnota = H::Cele, .Vlastnost = "LHC_IND", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHC_MAX", .Hodnota = H::Cele, .Vlastnost = "LHC_MAX", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHP_LIC", .Hodnota = H::Text, .Vlastnost = "LHP_LIC", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHP_Z_LIC", .Hodnota = H::Text, .Vlastnost = "LHP_Z_LIC", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHP_NEZDAR", .Hodnota = H::Cele, .Vlastnost = "LHP_NEZDAR", .Cist = false, .Kdy = TKdy::KdyzJe},
      {.Sloupec = "MVYCH_DO40", .Hodnota = H::Real, .Vlastnost = "MVYCH_DO40", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "KU_DATUM", .Hodnota = H::Text, .Vlastnost = "KU_DATUM"},
      {.Sloupec = "LHC_IND_TO", .Hodnota = H::Cele, .Vlastnost = "LHC_IND_TO"},
      {.Sloupec = "LHC_IND_TV", .Hodnota = H::Cele, .Vlastnost = "LHC_IND_TV"},
      {.Sloupec = "LHC_KOD_ID", .Hodnota = H::Cele, .Vlastnost = "LHC_KOD_ID", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "LHO", .Hodnota = H::Text, .Vlastnost = "LHO", .Kdy = TKdy::KdyzJe, .Cti = CtiLHO, .Pis = PisLHO},
  };
  return s;
}

// The first columns up to Puv_Dat are written outside the per-column skipping: a failure on them
// reaches the caller (one on ID is ignored).
constexpr std::size_t kPovinnychPriZapisu = 6;

}  // namespace

bool TOvr98::PridejLHO() {
  if (!TB_LHC.Active()) TB_LHC.Open();
  if (TB_LHC.FindField("LHO")) return true;
  // What the caller has in hand: a row inserted and not posted (its values), or the row it stands on.
  const bool vklada = TB_LHC.State() == db::TDataSetState::Insert;
  std::vector<std::pair<std::string, db::TValue>> hodnoty;
  std::optional<db::TValue> id;
  if (vklada) {
    for (int i = 0; i < TB_LHC.FieldCount(); ++i)
      hodnoty.emplace_back(TB_LHC.Fields(i).FieldName(), TB_LHC.Fields(i).Value());
    TB_LHC.Cancel();
  } else if (!TB_LHC.IsEmpty()) {
    PostujKdyzEdituje(TB_LHC);
    id = TB_LHC.FieldByName("ID").Value();
  }
  bool pridano = true;
  try {
    DoplnSloupce(TB_LHC, {db::TFieldDef{"LHO", db::TFieldType::Alpha, 1, 0}});
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    pridano = false;
    ui::Ui().ShowMessage("Nejde přidat LHO do tabulky LHC", ui::TMessageKind::Error);
  }
  if (!TB_LHC.Active()) TB_LHC.Open();
  if (vklada) {
    TB_LHC.Insert();
    for (const auto& [jmeno, hodnota] : hodnoty) TB_LHC.FieldByName(jmeno).SetValue(hodnota);
  } else if (id) {
    TB_LHC.FindKey({*id});
  }
  return pridano;
}

void NactiLHCzDB98(model::TLHC& lhc, TOvr98& m) {
  TKontext k{m, m.TB_LHC, false};
  PisText(lhc, "LHO", "N");
  // A store without the column holds a unit first made in a store: its serial number is 0, whatever
  // unit the header held before.
  PisCele(lhc, "LHC_KOD_ID", 0);
  CtiRadek(lhc, k, SloupceLHC());
}

std::vector<std::string> UlozLHCdoDB98(model::TLHC& lhc, TOvr98& m) {
  m.PridejLHO();
  db::TTable& t = m.TB_LHC;
  if (t.State() != db::TDataSetState::Insert && t.State() != db::TDataSetState::Edit) t.Edit();
  TKontext k{m, t, false};
  const TSeznamSloupcu& seznam = SloupceLHC();
  const TNalezeneSloupce& n = NajdiSloupce(m, t, seznam);
  std::vector<std::string> vynechane;
  for (std::size_t i = 0; i < seznam.size(); ++i) {
    const TSloupecRadku& s = seznam[i];
    if (!s.Psat) continue;
    const bool id = std::string_view(s.Sloupec) == "ID";
    if (i < kPovinnychPriZapisu && !id) {
      db::TField& f = t.FieldByName(s.Sloupec);
      if (s.Pis) s.Pis(lhc, f, s, k);
      else if (s.Hodnota == THodnota::Cele) f.SetAsInteger(CtiCele(lhc, s.Vlastnost));
      else m.PisTextDoSloupce(t, f, CtiText(lhc, s.Vlastnost), "1");
      continue;
    }
    db::TField* f = n.Data[i];
    if (!f) {
      if (!id) vynechane.emplace_back(s.Sloupec);
      continue;
    }
    try {
      if (s.Pis) s.Pis(lhc, *f, s, k);
      else if (s.Hodnota == THodnota::Cele) f->SetAsInteger(CtiCele(lhc, s.Vlastnost));
      else if (s.Hodnota == THodnota::Real) f->SetAsFloat(CtiReal(lhc, s.Vlastnost));
      else m.PisTextDoSloupce(t, *f, CtiText(lhc, s.Vlastnost), "1");
    } catch (const db::ETooLong&) {
      throw;   // the store is written whole or not at all
    } catch (const std::exception&) {
      if (!id) vynechane.emplace_back(s.Sloupec);
    }
  }
  t.Post();
  t.FlushRecords();
  if (!vynechane.empty()) {
    std::string seznamText;
    for (const std::string& v : vynechane) seznamText += (seznamText.empty() ? "" : ", ") + v;
    ui::Ui().ShowMessage("Tyto sloupce tabulky LHC chybí nebo hodnotu nepřijaly, hlavička do nich nebyla uložena: " + seznamText,
                         ui::TMessageKind::Warning);
  }
  return vynechane;
}

}  // namespace dozizi::stores::vuz
