/*
 * Whole units, keyed by the pair LHC_KOD and LHC_KOD_ID, are emptied, deleted, copied and
 * renumbered here, and two read-only scans list their contents. Emptying, deleting and renumbering
 * pass their steps to one transaction helper that checks for a stop between tables and turns a
 * failure into a rollback. Copying goes row by row over two connections and commits in batches, so
 * its undo is a rollback followed by deletes under the new key. The table lists fix the order of
 * work: parents first when inserting, children first when deleting.
 */
#include "stores/sql/udrzbaidc.h"

#include <filesystem>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "common/textychyb.h"
#include "common/texthelpers.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

// Where the unit's rows are: code and serial number bound.
constexpr const char* kFiltrLHC = " where ((LHC_KOD = ?) and ( LHC_KOD_ID = ?))";

// Tables of a unit in the order a copy fills them (parents first).
const std::vector<std::string>& TabulkyKopieIDC() {
  // This is the exact reverse of TabulkyMazaniIDC. A table added to one list belongs at the
  // mirrored place in the other, otherwise the cleanup of a failed copy would miss rows that the
  // copy had inserted. LHC is absent because KopirujLHC inserts its row before walking the list.
  static const std::vector<std::string> t = {"MAJETEK", "POROST", "BEZLESI", "JINE_POZ", "PREKRYV", "POROST_SKUP",
                                             "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"};
  return t;
}

// The same for the stop request of the user: the operation ends as a failure.
class EPrerusenoIDC : public std::runtime_error {
 public:
  EPrerusenoIDC() : std::runtime_error("Přerušeno.") {}
};

// Meant to be called inside a step run by VJedneTransakciIDC, whose handler turns the exception
// into a rollback and the answer false. It is called between statements, so a stop noticed here
// takes effect before the next table and does not cut a running statement short.
void KontrolaPreruseniIDC() {
  if (ui::StopRequested()) throw EPrerusenoIDC();
}

// Only a value that holds a bool is changed: true becomes 1 and false becomes 0. Any other value
// is returned as it came.
db::TValue HodnotaSloupceIDC(const db::TValue& v) {
  // A boolean binds as the number the numeric columns of the database keep.
  if (const bool* b = std::get_if<bool>(&v)) return db::TValue(static_cast<std::int64_t>(*b ? 1 : 0));
  return v;
}

// Runs `krok` in one transaction of `d`: committed when it ends well, rolled back on any failure or
// stop (the failure is reported, the answer is false).
template <typename F>
bool VJedneTransakciIDC(db::TSqlDatabase& d, F&& krok) {
  // A transaction that is already open is joined, not nested. The commit or rollback below then
  // also covers whatever the caller had done in it before.
  if (!d.InTransaction()) d.StartTransaction();
  try {
    krok();
    // The commit stands inside the try block, so a commit that throws a standard exception is
    // rolled back and reported like a failed statement, and true is returned only after it has
    // succeeded.
    d.Commit();
    return true;
  } catch (const EPrerusenoIDC&) {
    // This handler has to come before the one for std::exception, because EPrerusenoIDC derives
    // from std::runtime_error. In the other order a stop by the user would be reported as an
    // error.
    d.Rollback();
    ui::Ui().ShowStatus("Přerušeno, změny byly vráceny.");
    return false;
  } catch (const ui::EPrikazPrerusen&) {
    // A wait for another program's lock that the user ended: the operation ends as a stop does.
    d.Rollback();
    ui::Ui().ShowStatus("Přerušeno, změny byly vráceny.");
    return false;
  } catch (const std::exception& e) {
    d.Rollback();
    common::OhlasChybu(e, "Změny nebyly provedeny: ");
    return false;
  }
}

// The count is read from the first column, whatever name the database gave it, so the query needs
// no alias. An empty result counts as 0.
long long PocetIDC(db::TSqlDatabase& d, const std::string& sql, const db::TSqlParams& hodnoty) {
  const db::TSqlResult r = d.Query(sql, hodnoty);
  return r.Empty() ? 0 : r.AsInteger(0, r.Columns.at(0).Name);
}

}  // namespace

// Deleting a unit, renumbering it and cleaning up after a failed copy all walk this list, so a
// change here alters all three. Each of them handles LHC itself, after these tables.
const std::vector<std::string>& TabulkyMazaniIDC() {
  static const std::vector<std::string> t = {"SKODY", "DREVINA", "DREV_ZALES", "ETAZ",    "PS_V_KU", "POROST_SKUP",
                                             "PREKRYV", "JINE_POZ", "BEZLESI", "POROST", "MAJETEK"};
  return t;
}

bool KopirujRadekIDC(db::TSqlDatabase& cil, const std::string& tabulka, const db::TSqlResult& zdroj,
                     std::size_t radek, std::int64_t novyKod, std::int64_t noveId, const std::string& oddId,
                     TLogKopieIDC* log) {
  // The INSERT names no columns, so values are matched by position. The source columns must
  // therefore have the same number and order as those of the target table. A source with three
  // columns gives "VALUES (?,?,?)".
  std::string sql = "INSERT into " + tabulka + " VALUES (";
  db::TSqlParams hodnoty;
  const db::TRecord& r = zdroj.Rows.at(radek);
  for (std::size_t i = 0; i < zdroj.Columns.size(); ++i) {
    const std::string jmeno = common::Trimmed(zdroj.Columns[i].Name);
    sql += i ? ",?" : "?";
    // Key columns are recognised by name, trimmed and regardless of case, and get the new key in
    // place of the stored one. A row shorter than the column list gets a default TValue for the
    // rest, which keeps the number of bound values equal to the number of placeholders.
    if (sys::UpperAscii(jmeno) == "LHC_KOD") hodnoty.push_back(SqlInt(novyKod));
    else if (sys::UpperAscii(jmeno) == "LHC_KOD_ID") hodnoty.push_back(SqlInt(noveId));
    else if (sys::UpperAscii(jmeno) == "ODD_ID" && !common::Trimmed(oddId).empty()) hodnoty.push_back(SqlCislo(common::Trimmed(oddId)));
    else hodnoty.push_back(i < r.size() ? HodnotaSloupceIDC(r[i]) : db::TValue{});
  }
  sql += ")";
  try {
    // Only a database error is turned into the answer false. Other exceptions, such as the user
    // ending a wait for a lock, pass through to the caller, and KopirujLHC catches them there.
    cil.ExecutePrepared(sql, hodnoty);
    return true;
  } catch (const db::EDatabaseError& e) {
    // The statement with its placeholders and the table; the row's values stay out of the logs.
    const std::string prikaz = "Nelze provést '" + sql + "' v tabulce " + tabulka;
    if (log) log->push_back(prikaz);
    ui::Ui().Log(prikaz + ": " + common::TextChyby(e));
    common::ZapisPodrobnostiChyby(e);
    return false;
  }
}

TVysledekKopieIDC KopirujTabulkuIDC(const std::string& tabulka, TRezimKopieIDC rezim, TLogKopieIDC* log,
                                    const std::string& oddId, std::int64_t novyKod, std::int64_t noveId,
                                    db::TSqlDatabase& zdroj, const std::string& select,
                                    const db::TSqlParams& hodnoty, db::TSqlDatabase& cil) {
  const bool commity = rezim == TRezimKopieIDC::SCommitem;
  if (commity && log) log->push_back("V tabulce " + tabulka + " začínám kopírovat.");
  ui::Ui().ShowStatus("otvirám tabulku " + tabulka);
  // The whole result is read before the first insert, so the commits below cannot disturb the
  // reading.
  const db::TSqlResult radky = zdroj.Query(select, hodnoty);
  // In the transaction mode this transaction is left open on return, and committing or rolling
  // back is up to the caller.
  if (!cil.InTransaction()) cil.StartTransaction();
  TVysledekKopieIDC v;
  for (std::size_t i = 0; i < radky.Rows.size(); ++i) {
    // A stop returns with the transaction still open in both modes. Rows inserted since the last
    // commit are pending, and the caller decides what becomes of them.
    if (ui::StopRequested()) {
      v.Uplna = false;
      return v;
    }
    if (!KopirujRadekIDC(cil, tabulka, radky, i, novyKod, noveId, oddId, log)) {
      v.Uplna = false;
      ui::ReportRowMessage("KopieIDC", "Řádek " + std::to_string(i + 1) + " tabulky " + tabulka +
                                           " databáze odmítla, nebyl zkopírován.");
      if (commity) return v;   // a unit is copied whole or not at all
      continue;
    }
    // Radku counts inserted rows while the message above uses the position in the source. The two
    // part after a refused row: if row 3 of 5 is refused in the transaction mode, the result is
    // Radku 4 with Uplna false.
    ++v.Radku;
    ui::Ui().ShowStatus("Kopiruju tabulku " + tabulka + " " + std::to_string(v.Radku));
    // With 250 rows, commits come after rows 100 and 200, and the last 50 wait for the commit
    // after the loop. A new transaction has to be opened at once, because the following inserts
    // rely on one.
    if (commity && v.Radku % 100 == 0) {
      if (cil.InTransaction()) {
        ui::Ui().ShowStatus("Zavíráni tabulky commit");
        if (log) log->push_back("V tabulce " + tabulka + " " + std::to_string(v.Radku) + " proveden commit");
        cil.Commit();
      }
      cil.StartTransaction();
    }
  }
  if (commity && cil.InTransaction()) {
    ui::Ui().ShowStatus("Zavíráni tabulky commit");
    cil.Commit();
  }
  ui::Ui().ShowStatus("zavírám tabulku " + tabulka);
  if (commity && log) log->push_back("V tabulce " + tabulka + " jsem všechno zkopíroval.");
  return v;
}

bool VyprazdniTabulkyIDC(db::TSqlDatabase& d) {
  if (!ui::Ui().AskYesNo("Budou smazána data všech LHC v IDC (bez možnosti obnovy).\nMám to opravdu učinit ?"))
    return false;
  // LHC is itself the last entry, so its rows go after those of the other tables and the loop
  // needs no separate step. The statements have no condition and remove the rows of every unit.
  static const std::vector<std::string> poradi = {"SKODY",       "DREVINA",    "DREV_ZALES", "ETAZ",
                                                  "BEZLESI",     "JINE_POZ",   "PARC_PL_JP", "PREKRYV",
                                                  "PS_V_KU",     "POROST_SKUP", "POROST",    "MAJETEK", "LHC"};
  const bool ok = VJedneTransakciIDC(d, [&] {
    for (const auto& t : poradi) {
      KontrolaPreruseniIDC();
      ui::Ui().ShowStatus("Probíhá vyprázdnění tabulky " + t);
      d.Execute("DELETE from " + t);
    }
  });
  if (ok) ui::Ui().ShowStatus("Tabulky jsou prázdné");
  return ok;
}

bool ZrusLHC(db::TSqlDatabase& d, std::int64_t kod, std::int64_t id, const std::string& nazev) {
  const std::string kodText = std::to_string(kod), idText = std::to_string(id);
  if (!ui::Ui().AskYesNo("LHC_KOD:" + kodText + " ID:" + idText + "  " + nazev +
                         "\nbude nenávratně smazán. Mám to opravdu učinit ?"))
    return false;
  const std::string popis = kodText + "*" + nazev;
  const bool ok = VJedneTransakciIDC(d, [&] {
    for (const auto& t : TabulkyMazaniIDC()) {
      KontrolaPreruseniIDC();
      ui::Ui().ShowStatus("Mazání řádků LHC " + popis + (t == "DREVINA" ? " " + idText : std::string()) +
                          " v tabulce  " + t + " ");
      d.Execute("DELETE from " + t + kFiltrLHC, {SqlInt(kod), SqlInt(id)});
    }
    KontrolaPreruseniIDC();
    ui::Ui().ShowStatus("Mažu řádek tabulky LHC");
    // The LHC row goes last, in the same transaction as the data rows. A stop or failure at any
    // earlier table therefore leaves the row and its data in place together.
    d.Execute(std::string("DELETE from LHC") + kFiltrLHC, {SqlInt(kod), SqlInt(id)});
  });
  if (ok) ui::Ui().ShowStatus("LHC smazáno");
  return ok;
}

std::optional<TKlicLHC> KopirujLHC(db::TSqlDatabase& zdroj, db::TSqlDatabase& cil, std::int64_t kod, std::int64_t id,
                                   TLogKopieIDC* log) {
  // The new key is chosen against the target, before any transaction is opened. The cleanup below
  // deletes everything under that key, so it depends on the key having been free in the target.
  const auto novy = VyberNovyKlicIDC(cil, kod, id, TDialektSQL::Sqlite);
  if (!novy) return std::nullopt;
  const db::TSqlParams stary = {SqlInt(kod), SqlInt(id)};
  bool uplna = true;
  try {
    if (!cil.InTransaction()) cil.StartTransaction();
    ui::Ui().ShowStatus("Kopíruju řádek LHC");
    const db::TSqlResult lhc = zdroj.Query(std::string("SELECT * FROM LHC") + kFiltrLHC, stary);
    // A unit without an LHC row counts as an incomplete copy: no table is copied and the function
    // ends with nullopt. The inserted row is not committed here but together with the first commit
    // of the first table.
    uplna = !lhc.Empty() && KopirujRadekIDC(cil, "LHC", lhc, 0, novy->LHC_KOD, novy->LHC_KOD_ID, {}, log);
    for (const auto& t : TabulkyKopieIDC()) {
      if (!uplna) break;
      ui::Ui().ShowStatus("Kopíruju tabulku " + t);
      // Each finished table ends with its own commit, so the next call opens a new transaction.
      // The first incomplete table ends the loop.
      uplna = KopirujTabulkuIDC(t, TRezimKopieIDC::SCommitem, log, {}, novy->LHC_KOD, novy->LHC_KOD_ID, zdroj,
                                "SELECT * FROM " + t + kFiltrLHC, stary, cil)
                  .Uplna;
    }
  } catch (const std::exception& e) {
    uplna = false;
    common::OhlasChybu(e, "Kopírování LHC selhalo: ");
  } catch (const ui::EPrikazPrerusen&) {
    uplna = false;   // a wait the user ended: the half copy goes, as after a failure
  }
  if (uplna) {
    ui::Ui().ShowStatus("Hotovo - zkopírováno LHC");
    return novy;
  }
  // The parts committed so far go again: no half-copied unit stays behind.
  if (cil.InTransaction()) cil.Rollback();
  // A rollback alone is not enough, because earlier batches are already committed. If row 231 of a
  // table is refused, rows 201 to 230 vanish with the rollback, while rows 1 to 200 and the tables
  // before it need these deletes. The stop request is deliberately not tested in this part, since
  // it may be the very reason for the cleanup.
  cil.StartTransaction();
  const std::string neodstranena = "Nedokončenou kopii LHC " + std::to_string(novy->LHC_KOD) + "/" +
                                   std::to_string(novy->LHC_KOD_ID) + " se nepodařilo odstranit: ";
  try {
    // The deletes bind the new key, not the one in `stary`. With the old key they would hit the
    // source unit whenever the target holds it too.
    for (const auto& t : TabulkyMazaniIDC())
      cil.Execute("DELETE from " + t + kFiltrLHC, {SqlInt(novy->LHC_KOD), SqlInt(novy->LHC_KOD_ID)});
    cil.Execute(std::string("DELETE from LHC") + kFiltrLHC, {SqlInt(novy->LHC_KOD), SqlInt(novy->LHC_KOD_ID)});
    cil.Commit();
  } catch (const std::exception& e) {
    cil.Rollback();
    common::OhlasChybu(e, neodstranena);
    return std::nullopt;
  } catch (const ui::EPrikazPrerusen& e) {
    // The half copy stays: the user is told so as of a failure.
    cil.Rollback();
    ui::Ui().ShowMessage(neodstranena + e.what(), ui::TMessageKind::Error);
    return std::nullopt;
  }
  ui::Ui().ShowStatus("Kopírování LHC nebylo dokončeno, kopie byla odstraněna.");
  return std::nullopt;
}

std::optional<TKlicLHC> PrecislujLHC(db::TSqlDatabase& d, std::int64_t kod, std::int64_t id) {
  std::string kodText = std::to_string(kod), idText = std::to_string(id);
  std::optional<TKlicLHC> novy;
  for (;;) {
    novy = TFVybLHCID(kodText, idText);
    if (!novy) return std::nullopt;
    // Only LHC is asked whether the key is taken. Entering the unit's present key again is also
    // refused, since its own LHC row is counted.
    if (PocetIDC(d, "Select count(*) from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)",
                 {SqlInt(novy->LHC_KOD), SqlInt(novy->LHC_KOD_ID)}) == 0)
      break;
    // The refused key becomes the dialog's next starting value, so the user can correct it instead
    // of typing it anew.
    kodText = std::to_string(novy->LHC_KOD);
    idText = std::to_string(novy->LHC_KOD_ID);
    ui::Ui().ShowMessage("Nelze přejmenovat. LHC_KOD \"" + kodText + "\", LHC_KOD_ID \"" + idText +
                             "\" již existuje. Zadej znovu.",
                         ui::TMessageKind::Warning);
  }
  std::vector<std::string> tabulky = TabulkyMazaniIDC();
  tabulky.push_back("LHC");
  const bool ok = VJedneTransakciIDC(d, [&] {
    for (const auto& t : tabulky) {
      KontrolaPreruseniIDC();
      ui::Ui().ShowStatus("Přečíslovávám LHC v tabulce " + t);
      // The new key is bound first and the old one last, in the order of the placeholders. All
      // tables change in one transaction, so a stop between two of them brings back the old key
      // everywhere.
      d.Execute("Update " + t + "\nset LHC_KOD=?, LHC_KOD_ID=?\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)",
                {SqlInt(novy->LHC_KOD), SqlInt(novy->LHC_KOD_ID), SqlInt(kod), SqlInt(id)});
    }
  });
  if (!ok) return std::nullopt;
  ui::Ui().ShowStatus("Přečíslování LHC provedeno ");
  return novy;
}

std::vector<TRadekKontroly> RadkyKontrolyIDC(db::TSqlDatabase& d, std::int64_t kod, std::int64_t id) {
  ui::Ui().ShowStatus("Tvořím tabulku TbKoIDC1");
  const db::TSqlParams klic = {SqlInt(kod), SqlInt(id)};
  const db::TSqlResult etaze =
      d.Query(std::string("select ODD,DIL,POR,PSK,ETAZ from ETAZ") + kFiltrLHC + " order by ODD,DIL,POR,PSK,ETAZ", klic);
  const db::TSqlResult dreviny = d.Query(
      std::string("select ODD,DIL,POR,PSK,ETAZ,DR_ZKR from DREVINA") + kFiltrLHC + " order by ODD,DIL,POR,PSK,ETAZ,DR_ZKR",
      klic);
  std::vector<TRadekKontroly> out;
  // `j` walks the species rows once, beside the storeys, and never goes back. This needs both
  // queries sorted by the same five columns, in an order that agrees with the comparison of the
  // tuples below.
  std::size_t j = 0;
  const auto stejna = [&](std::size_t e, std::size_t dr) {
    return etaze.AsInteger(e, "ODD") == dreviny.AsInteger(dr, "ODD") &&
           etaze.AsString(e, "DIL") == dreviny.AsString(dr, "DIL") &&
           etaze.AsString(e, "POR") == dreviny.AsString(dr, "POR") &&
           etaze.AsString(e, "PSK") == dreviny.AsString(dr, "PSK") &&
           etaze.AsString(e, "ETAZ") == dreviny.AsString(dr, "ETAZ");
  };
  for (std::size_t e = 0; e < etaze.Rows.size(); ++e) {
    TRadekKontroly r;
    r.ODD = etaze.AsInteger(e, "ODD");
    r.DIL = etaze.AsString(e, "DIL");
    r.POR = etaze.AsString(e, "POR");
    // Blanks are removed only in the output row. The matching works on the values as stored, so
    // that it agrees with the sort order of the queries.
    r.PSK = common::BezMezer(etaze.AsString(e, "PSK"));
    r.ETAZ = common::BezMezer(etaze.AsString(e, "ETAZ"));
    // Species rows of storeys that are not there wait for nothing: they are skipped.
    while (j < dreviny.Rows.size() && !stejna(e, j) &&
           std::tuple(dreviny.AsInteger(j, "ODD"), dreviny.AsString(j, "DIL"), dreviny.AsString(j, "POR"),
                      dreviny.AsString(j, "PSK"), dreviny.AsString(j, "ETAZ")) <
               std::tuple(etaze.AsInteger(e, "ODD"), etaze.AsString(e, "DIL"), etaze.AsString(e, "POR"),
                          etaze.AsString(e, "PSK"), etaze.AsString(e, "ETAZ")))
      ++j;
    if (j < dreviny.Rows.size() && stejna(e, j)) {
      // One output row arises for each species, and `j` stops at the first row of another storey.
      // A storey with two species followed by one without any gives IDs 1, 2 and 3, the third with
      // DR_ZKR empty.
      for (; j < dreviny.Rows.size() && stejna(e, j); ++j) {
        r.DR_ZKR = common::BezMezer(dreviny.AsString(j, "DR_ZKR"));
        r.ID = static_cast<std::int64_t>(out.size()) + 1;
        ui::Ui().ShowStatus("Do tbKonIDC " + std::to_string(r.ID));
        out.push_back(r);
      }
    } else {
      r.DR_ZKR.clear();
      r.ID = static_cast<std::int64_t>(out.size()) + 1;
      ui::Ui().ShowStatus("Do tbKonIDC " + std::to_string(r.ID));
      out.push_back(r);
    }
  }
  return out;
}

std::vector<std::string> VybCarka(db::TSqlDatabase& d, const std::function<void(const db::TSqlResult&)>& poBloku,
                                  const std::function<void(const std::string&)>& poRadku) {
  constexpr std::int64_t kOd = 100000, kDo = 1000100, kBlok = 100;
  std::vector<std::string> radky;
  // Blocks are half open: code 100100 belongs to the second block, not the first. The last block
  // starts at 1000000, so 1000099 is the highest code read, and the loop makes 9001 queries.
  for (std::int64_t od = kOd; od + kBlok <= kDo; od += kBlok) {
    const std::int64_t po = od + kBlok;
    ui::Ui().ShowStatus("LHC " + std::to_string(od) + "-" + std::to_string(po));
    const db::TSqlResult r = d.Query(
        "select LHC_KOD,LHC_KOD_ID,ODD,DIL,POR,PSK,PSK_P,PSK_TEXT from POROST_SKUP\n"
        "where LHC_KOD_ID=0 and LHC_KOD>=? and LHC_KOD<?",
        {SqlInt(od), SqlInt(po)});
    // Called for every block, even one without rows, and before the lines found in it are passed
    // to `poRadku`. Either callback may be left empty.
    if (poBloku) poBloku(r);
    for (std::size_t i = 0; i < r.Rows.size(); ++i) {
      if (r.AsString(i, "PSK_TEXT").find('\'') == std::string::npos) continue;
      radky.push_back("or( LHC_KOD=" + r.AsString(i, "LHC_KOD") + " and ODD=" + r.AsString(i, "ODD") + " and DIL='" +
                      r.AsString(i, "DIL") + "' and POR='" + r.AsString(i, "POR") + "' and PSK='" +
                      r.AsString(i, "PSK") + "' )");
      if (poRadku) poRadku(radky.back());
    }
  }
  return radky;
}

std::string VyhledejDatabaziNavratu() {
  const std::filesystem::path sdilena = sys::NativePath("C:\\qzd\\xjq.ini");
  // With the error code, a path that cannot be examined counts as missing and does not throw, so
  // the ini in the program folder is used instead.
  std::error_code chyba;
  const std::filesystem::path cestaIni = std::filesystem::exists(sdilena, chyba)
                                             ? sdilena
                                             : sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  sys::TIniFile ini(cestaIni);
  const std::string navrat = ini.ReadString("DATABASE", "NAVRAT", "C:\\");
  // The folder of the stored path: the text before its last "\" (a drive stays a drive).
  const auto lomitko = navrat.find_last_of('\\');
  // The last "\" is kept: "D:\data\navrat.DBF" gives "D:\data\" and "D:\" stays "D:\". A stored
  // text without any "\" falls back to "C:\".
  const std::string slozka = lomitko == std::string::npos ? std::string("C:\\") : navrat.substr(0, lomitko + 1);
  const std::string soubor =
      common::VyhledejSoubor(slozka, "Vyhledej databázi návraty .", "Navrat.DBF", common::TUkazstGrmZdr::ukazZdroje);
  // A cancelled choice returns before anything is written, so the stored path stays as it was.
  if (soubor.empty() || soubor == ui::kNicSeNevybralo) return {};
  const std::filesystem::path vybrana = sys::NativePath(soubor);
  const std::filesystem::path adresar =
      std::filesystem::is_directory(vybrana, chyba) ? vybrana : vybrana.parent_path();
  // Only the folder of the choice is used. The file name is set here, whether the user picked a
  // folder or a file in it.
  const std::string vysledek = (adresar / "navrat.DBF").string();
  ini.WriteString("DATABASE", "NAVRAT", vysledek);
  common::UlozNastaveni(ini);
  return vysledek;
}

}  // namespace dozizi::stores::sql
