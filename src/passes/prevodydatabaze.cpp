// prevodydatabaze.cpp — a forest unit between VUZ 98 and the IDC or DUZ database (see prevodydatabaze.h).
#include "passes/prevodydatabaze.h"

#include <memory>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "passes/prevodyzdroju.h"
#include "platform/db/sqldatabase.h"
#include "platform/ui/interaction.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"

namespace dozizi::app {

const char* TextOdmitnutehoPrihlaseni(TDatabazeLHC druh) {
  return druh == TDatabazeLHC::DUZ ? "V datbázi ZUR nebudou tabulky otevřeny." : "V datbázi LHC nebudou tabulky otevřeny.";
}

TVysledekPrikazu PrihlaseniOdmitnuto(TDatabazeLHC druh) {
  const std::string duvod = TextOdmitnutehoPrihlaseni(druh);
  ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
  return TVysledekPrikazu::Selhal(duvod);
}

TVysledekPrikazu PrenesVuz98doDatabaze(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj98, db::TSqlDatabase& d,
                                       TDatabazeLHC druh, stores::sql::TDialektSQL dialekt) {
  // The key is the header's: read before the destination is opened under it.
  model::TLHC& lhc = *celek.GetLHC();
  zdroj98.NactiHlavicku(lhc);
  const std::int64_t kod = lhc.GetLHC_KOD();
  const std::int64_t id = common::NaCeleCislo(lhc.GetPropertyStringByName("LHC_KOD_ID"));
  const bool duz = druh == TDatabazeLHC::DUZ;
  // The destination's write session holds the database's write lock from here on: what is checked
  // below, and whether the database holds the unit, stays so until the unit is written.
  std::unique_ptr<stores::TZdrojDat> cil;
  if (duz) cil = std::make_unique<stores::sql::TZdrojDUZ>(d, stores::TRezimOtevreni::Zapis, kod, id, dialekt);
  else cil = std::make_unique<stores::sql::TZdrojIDC>(d, stores::TRezimOtevreni::Zapis, kod, id, dialekt);
  // DUZ keys the rows below the header on LHC_ID alone: one identifier names one unit, and the unit of
  // another code under it is neither asked about, nor deleted, nor mixed with this one.
  if (duz) {
    const db::TSqlResult jine = d.Query(
        stores::sql::PrikazProDialekt("select LHC_KOD from ZUR.T_LHC \nwhere (LHC_ID=?)and(LHC_KOD<>?)", dialekt),
        {stores::sql::SqlInt(id), stores::sql::SqlInt(kod)});
    // Either is data of the database that no answer lets the conversion replace.
    if (!jine.Empty())
      return TVysledekPrikazu::CilDrzi("V databázi DUZ je pod LHC_ID " + std::to_string(id) + " jiný LHC (LHC_KOD " +
                                       std::to_string(jine.AsInteger(0, "LHC_KOD")) + "): LHC_KOD " +
                                       std::to_string(kod) + " pod ním nelze uložit, nic nebylo převedeno.");
    // The code under another LHC_ID is the unit stored already: a second copy of it is not made.
    const db::TSqlResult kopie = d.Query(
        stores::sql::PrikazProDialekt("select LHC_ID from ZUR.T_LHC \nwhere (LHC_KOD=?)and(LHC_ID<>?)\norder by LHC_ID", dialekt),
        {stores::sql::SqlInt(kod), stores::sql::SqlInt(id)});
    if (!kopie.Empty()) {
      std::string ids;
      for (std::size_t i = 0; i < kopie.Rows.size(); ++i) ids += (i ? ", " : "") + kopie.AsString(i, "LHC_ID");
      return TVysledekPrikazu::CilDrzi("V databázi DUZ je LHC_KOD " + std::to_string(kod) + " už pod LHC_ID " + ids +
                                       ": pod LHC_ID " + std::to_string(id) +
                                       " by v ní byl podruhé, nic nebylo převedeno. Převeďte ho pod jeho LHC_ID, "
                                       "nebo druhou kopii nejdřív smažte.");
    }
  }
  TParametryPrevodu p;
  p.Vyprazdnit = true;
  p.DataCileZustala = std::string("Databáze ") + (duz ? "DUZ" : "IDC") + " obsahuje data LHC_KOD " +
                      std::to_string(kod) + (duz ? ", LHC_ID " : ", LHC_KOD_ID ") + std::to_string(id) +
                      ", která zůstala, jak byla: nic nebylo převedeno.";
  const TVysledekPrevodu v = PrenesZdrojDoZdroje(celek, zdroj98, *cil, p);
  cil->Close();
  return VysledekPrikazu(v);
}

std::optional<std::int64_t> JedinyKlicIDC(db::TSqlDatabase& d, std::int64_t kod, std::string& duvod) {
  const db::TSqlResult r =
      d.Query("select LHC_KOD_ID from LHC where LHC_KOD = ? order by LHC_KOD_ID", {db::TValue(kod)});
  if (r.Empty()) {
    duvod = "V databázi není LHC " + std::to_string(kod) + ".";
    return std::nullopt;
  }
  if (r.Rows.size() > 1) {
    std::string ids;
    for (std::size_t i = 0; i < r.Rows.size(); ++i) ids += (i ? ", " : "") + r.AsString(i, "LHC_KOD_ID");
    duvod = "V databázi je LHC " + std::to_string(kod) + " s více LHC_KOD_ID (" + ids + ").";
    return std::nullopt;
  }
  return r.AsInteger(0, "LHC_KOD_ID");
}

TSnimekDatabaze::TSnimekDatabaze(db::TSqlDatabase& d) {
  if (d.InTransaction()) return;
  d.StartTransaction(true);
  FDb = &d;
}

TSnimekDatabaze::~TSnimekDatabaze() {
  if (FDb == nullptr || !FDb->InTransaction()) return;
  try {
    FDb->Rollback();
  } catch (const db::ESqlError&) {
    // nothing was written: the connection ends the transaction with it at the latest
  }
}

TVysledekPrikazu PrenesDatabazidoVuz98(forestunit::TLesniCelek& celek, db::TSqlDatabase& d, TDatabazeLHC druh,
                                       std::int64_t kod, std::int64_t id, stores::TZdrojDat& cil98,
                                       stores::sql::TDialektSQL dialekt) {
  // The unit is read as one moment of the database, from the check of its key to its last compartment:
  // another program's change made meanwhile is not read half (it waits until the unit is read).
  const TSnimekDatabaze snimek(d);
  // A key the database does not hold is no unit to convert (nor an empty one): the destination is not
  // emptied, nothing is written. DUZ keys its compartments on LHC_ID alone: the code must be the header's.
  const bool duz = druh == TDatabazeLHC::DUZ;
  bool drzi = false;
  if (duz) {
    // Headers of several codes under the identifier: its compartments are no one code's for sure.
    const db::TSqlResult kody = d.Query(
        stores::sql::PrikazProDialekt("select LHC_KOD from ZUR.T_LHC \nwhere (LHC_ID=?) order by LHC_KOD", dialekt),
        {stores::sql::SqlInt(id)});
    std::string seznam;
    bool jeKod = false;
    for (std::size_t i = 0; i < kody.Rows.size(); ++i) {
      const std::int64_t k = kody.AsInteger(i, "LHC_KOD");
      jeKod = jeKod || k == kod;
      seznam += (i ? ", " : "") + std::to_string(k);
    }
    if (kody.Rows.size() > 1 && jeKod) {
      cil98.Rollback();
      return TVysledekPrikazu::Selhal("V databázi DUZ je pod LHC_ID " + std::to_string(id) + " více LHC (LHC_KOD " +
                                      seznam + "): jejich oddělení nelze rozlišit, nic nebylo převedeno.");
    }
    stores::sql::TZdrojDUZ zdroj(d, stores::TRezimOtevreni::Cteni, kod, id, dialekt);
    drzi = zdroj.MaHlavicku() && !zdroj.SeznamCiselOddeleni().empty();
    zdroj.Close();
  } else {
    stores::sql::TZdrojIDC zdroj(d, stores::TRezimOtevreni::Cteni, kod, id, dialekt);
    drzi = !zdroj.SeznamCiselOddeleni().empty();
    zdroj.Close();
  }
  if (!drzi) {
    cil98.Rollback();
    return TVysledekPrikazu::Selhal(std::string("V databázi ") + (duz ? "DUZ" : "IDC") + " není LHC_KOD " +
                                    std::to_string(kod) + (duz ? ", LHC_ID " : ", LHC_KOD_ID ") + std::to_string(id) +
                                    " s oddělením.");
  }
  if (!duz) return PrenesIDCdoVuz98(celek, &d, std::to_string(kod), std::to_string(id), cil98, dialekt);
  stores::sql::TZdrojDUZ zdroj(d, stores::TRezimOtevreni::Cteni, kod, id, dialekt);
  TVysledekPrikazu v = VysledekPrikazu(PrenesZdrojDoZdroje(celek, zdroj, cil98, {}));
  zdroj.Close();
  return v;
}

}  // namespace dozizi::app
