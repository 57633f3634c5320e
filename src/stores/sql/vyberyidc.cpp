/*
 * Lists the rows of one unit at five levels, from ODD down to PSK, BZL and JP, and copies, moves
 * or deletes what the selected row covers. Vyber sets FStav and fills FVyber; SWhere turns row
 * FRadek into the key filter that copying and deleting share. Changes collect in one transaction,
 * together with the chosen target and ODD_ID, until ZaridUkonceniTransakce commits or rolls back
 * and clears that state. A main editor closes its named connection in its destructor, while a
 * target view has a null FSpojeni and borrows the main editor's.
 */
#include "stores/sql/vyberyidc.h"

#include <algorithm>
#include <utility>

#include "common/texthelpers.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

// Takes two values, first the LHC_KOD and then the LHC_KOD_ID. The line breaks keep it apart from
// the select before it and the order by after it.
constexpr const char* kFiltrVyberu = "\nwhere ((LHC_KOD = ?) and ( LHC_KOD_ID = ?))\n";

long long PocetVyberu(db::TSqlDatabase& d, const std::string& sql, const db::TSqlParams& hodnoty) {
  const db::TSqlResult r = d.Query(sql, hodnoty);
  // The count is read through the name of the first column, so it does not matter what the
  // database calls it. No row counts as 0.
  return r.Empty() ? 0 : r.AsInteger(0, r.Columns.at(0).Name);
}

}  // namespace

std::string TVyberyIDC::JmenoSpojeni(std::int64_t kod, std::int64_t id) {
  // The letter between the numbers keeps the names distinct: 12 and 34 give ORAC12I34, 1 and 234
  // give ORAC1I234.
  return "ORAC" + std::to_string(kod) + "I" + std::to_string(id);
}

// The connection name stands for the unit, so finding it already registered means a second editor,
// which is refused before any login. The new editor starts its transaction and reads the ODD list
// at once. If that read throws, the editor's destructor rolls back and closes the connection
// again.
std::unique_ptr<TVyberyIDC> TVyberyIDC::Otevri(db::TSqlConnections& spojeni, const db::TSqlAliases& aliasy,
                                               const TDatabaseLogin& login, std::int64_t kod, std::int64_t id,
                                               const std::string& nazev) {
  static const char* kOdmitnuti = "Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC.";
  const std::string jmeno = JmenoSpojeni(kod, id);
  if (spojeni.Find(jmeno)) {
    ui::Ui().ShowMessage(kOdmitnuti, ui::TMessageKind::Warning);
    return nullptr;
  }
  auto d = std::make_unique<db::TSqlDatabase>();
  if (!ConnectDatabaseNaAno(*d, login, aliasy)) return nullptr;
  db::TSqlDatabase* pripojena = nullptr;
  // An ESqlError from Adopt is answered with the same refusal as a name already in use.
  try {
    pripojena = &spojeni.Adopt(jmeno, std::move(d));
  } catch (const db::ESqlError&) {
    ui::Ui().ShowMessage(kOdmitnuti, ui::TMessageKind::Warning);
    return nullptr;
  }
  std::unique_ptr<TVyberyIDC> v(new TVyberyIDC(&spojeni, pripojena, kod, id, nazev));
  pripojena->StartTransaction();
  v->Vyber(TStavVyberu::vybranoODD);
  return v;
}

TVyberyIDC::TVyberyIDC(db::TSqlConnections* spojeni, db::TSqlDatabase* d, std::int64_t kod, std::int64_t id,
                       std::string nazev)
    : FSpojeni(spojeni), FDb(d), FKod(kod), FId(id), FNazev(std::move(nazev)) {}

// A target view leaves the borrowed connection alone. A main editor rolls back whatever
// ZaridUkonceniTransakce has not committed, then closes the connection under the name it was
// registered with. Exceptions are held back, as they must not leave a destructor.
TVyberyIDC::~TVyberyIDC() {
  if (!FSpojeni) return;
  try {
    if (FDb->InTransaction()) FDb->Rollback();
  } catch (...) {
    // The connection goes anyway; what it held is not committed.
  }
  FSpojeni->Close(JmenoSpojeni(FKod, FId));
}

std::string TVyberyIDC::Titulek() const {
  // A null FSpojeni marks the target view. A main editor for 12 and 34 is titled "Výběry 12-34 "
  // and the unit's name.
  return std::string(FSpojeni ? "Výběry " : "Kontrola ") + std::to_string(FKod) + "-" + std::to_string(FId) + " " + FNazev;
}

// Both text arrays are indexed by the numeric value of co, so their order must match TStavVyberu;
// the empty first entry belongs to vybranoNic. The ODD level needs distinct because POROST can
// hold several rows with the same ODD and ODD_ID.
void TVyberyIDC::Vyber(TStavVyberu co) {
  static const char* const kPrvni[] = {"",
                                       "select distinct ODD,ODD_ID from POROST",
                                       "select ODD,ODD_ID,DIL,POR  from POROST",
                                       "select ODD,ODD_ID,DIL,POR,PSK  from POROST_SKUP",
                                       "select ODD,ODD_ID,DIL,POR,BZL,BZL_ID  from BEZLESI",
                                       "select ODD,ODD_ID,DIL,POR,JP,JP_ID  from JINE_POZ"};
  static const char* const kPosledni[] = {"",
                                          "order by  ODD,ODD_ID",
                                          "order by  ODD,ODD_ID,DIL,POR",
                                          "order by  ODD,ODD_ID,DIL,POR,PSK",
                                          "order by  ODD,ODD_ID,DIL,POR,BZL,BZL_ID",
                                          "order by  ODD,ODD_ID,DIL,POR,JP,JP_ID"};
  FStav = co;
  FRadek = 0;
  // Emptied before the query, so a query that throws leaves an empty list and not the old rows
  // under the new FStav.
  FVyber = db::TSqlResult{};
  if (co == TStavVyberu::vybranoNic) return;
  const auto i = static_cast<int>(co);
  FVyber = FDb->Query(std::string(kPrvni[i]) + kFiltrVyberu + kPosledni[i], {SqlInt(FKod), SqlInt(FId)});
}

void TVyberyIDC::NastavRadek(std::size_t radek) {
  // A row outside the list is ignored and the earlier one stays selected.
  if (radek < FVyber.Rows.size()) FRadek = radek;
}

// Vyber puts FRadek back to 0, so the row is saved first and then limited to the new list. With
// row 6 selected and five rows left, min(6, 4) selects row 4.
void TVyberyIDC::obnov() {
  if (FStav == TStavVyberu::vybranoNic) return;
  const std::size_t radek = FRadek;
  Vyber(FStav);
  if (!FVyber.Rows.empty()) FRadek = std::min(radek, FVyber.Rows.size() - 1);
}

// Gives an empty string for a missing row or column. At the ODD level DIL and POR are therefore
// empty, since that list does not select them.
std::string TVyberyIDC::Hodnota(const char* sloupec) const {
  if (FRadek >= FVyber.Rows.size() || FVyber.FindColumn(sloupec) < 0) return {};
  return FVyber.AsString(FRadek, sloupec);
}

// Builds the filter from the selected row, except that the unit key and the ODD_ID come from the
// arguments, so the same row can be looked up in the target. Text and Hodnoty must grow in step:
// vybranoPSK ends with seven question marks and seven values, vybranoBZL with eight. co may be
// coarser than FStav, as in ZajistiPorost, but not finer, for the list would lack the columns.
// With nothing selected the text is a message and not SQL.
TFiltrIDC TVyberyIDC::SWhereProLHC(std::int64_t kod, std::int64_t id, TStavVyberu co, const std::string& oddId) const {
  if (co == TStavVyberu::vybranoNic || FVyber.Rows.empty()) return {"Nic není vybráno.", {}};
  TFiltrIDC f{"Where (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)and(ODD_ID=?)",
              {SqlInt(kod), SqlInt(id), SqlCislo(Hodnota("ODD")), SqlCislo(common::Trimmed(oddId))}};
  if (co == TStavVyberu::vybranoODD) return f;
  f.Text += "and(DIL=?)and(POR=?)";
  f.Hodnoty.push_back(SqlText(Hodnota("DIL")));
  f.Hodnoty.push_back(SqlText(Hodnota("POR")));
  switch (co) {
    case TStavVyberu::vybranoPSK:
      f.Text += "and(PSK=?)";
      f.Hodnoty.push_back(SqlText(Hodnota("PSK")));
      break;
    case TStavVyberu::vybranoBZL:
      f.Text += "and(BZL=?)and(BZL_ID=?)";
      f.Hodnoty.push_back(SqlCislo(Hodnota("BZL")));
      f.Hodnoty.push_back(SqlCislo(Hodnota("BZL_ID")));
      break;
    case TStavVyberu::vybranoJP:
      f.Text += "and(JP=?)and(JP_ID=?)";
      f.Hodnoty.push_back(SqlCislo(Hodnota("JP")));
      f.Hodnoty.push_back(SqlCislo(Hodnota("JP_ID")));
      break;
    default:
      break;
  }
  return f;
}

TFiltrIDC TVyberyIDC::SWhere(TStavVyberu co) const { return SWhereProLHC(FKod, FId, co, Hodnota("ODD_ID")); }

// Looks in the table of level co for the selected row's key under another unit and ODD_ID. ODD and
// POR both fall to POROST.
bool TVyberyIDC::RadekVLHCExistuje(std::int64_t kod, std::int64_t id, TStavVyberu co, const std::string& oddId) {
  const char* tabulka = co == TStavVyberu::vybranoPSK   ? "POROST_SKUP"
                        : co == TStavVyberu::vybranoBZL ? "BEZLESI"
                        : co == TStavVyberu::vybranoJP  ? "JINE_POZ"
                                                        : "POROST";
  const TFiltrIDC f = SWhereProLHC(kod, id, co, oddId);
  return PocetVyberu(*FDb, std::string("Select count(*) from ") + tabulka + "\n" + f.Text, f.Hodnoty) != 0;
}

// The ODD_ID under which copied rows are stored: the one chosen for the target, or the source
// row's own when none was chosen.
std::string TVyberyIDC::ODD_IDNove() const {
  if (!FOddIdNove.empty()) return FOddIdNove;
  return Hodnota("ODD_ID");
}

void TVyberyIDC::NastavCil(TKlicLHC cil, const std::string& nazev) {
  FCil = cil;
  FCilNazev = nazev;
}

// Ends the running transaction first, because a new target begins a new set of changes; if the
// user prefers to continue, nothing changes. The loop repeats until an existing unit is entered or
// the dialog is cancelled, and offers the last key entered so that it can be corrected.
bool TVyberyIDC::VyberLHCdoKterehoBudesKopirovat() {
  if (ZaridUkonceniTransakce() == TKonecTransakce::Pokracovat) return false;
  if (!FDb->InTransaction()) FDb->StartTransaction();
  std::string kod = std::to_string(FKod), id = std::to_string(FId);
  for (;;) {
    const auto klic = TFVybLHCID(kod, id);
    if (!klic) return false;
    const db::TSqlParams h = {SqlInt(klic->LHC_KOD), SqlInt(klic->LHC_KOD_ID)};
    kod = std::to_string(klic->LHC_KOD);
    id = std::to_string(klic->LHC_KOD_ID);
    if (PocetVyberu(*FDb, "Select count(*) from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", h) == 0) {
      ui::Ui().ShowMessage("Nelze zkopírovat. LHC_KOD \"" + kod + "\", LHC_KOD_ID \"" + id +
                               "\" neexistuje. Zadej znovu.",
                           ui::TMessageKind::Warning);
      continue;
    }
    const db::TSqlResult r = FDb->Query("Select LHC_NAZ from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", h);
    NastavCil(*klic, r.Empty() ? std::string() : r.AsString(0, "LHC_NAZ"));
    return true;
  }
}

// Needs FCil. Asks which ODD_ID in the target should receive the rows when the target already has
// this ODD. FOdd remembers the last ODD checked, so copying further rows of it asks nothing and
// keeps the answer.
void TVyberyIDC::KontrolaODDaODD_ID() {
  const std::string odd = Hodnota("ODD");
  if (FStav == TStavVyberu::vybranoNic || FVyber.Rows.empty() || odd == FOdd) return;
  const db::TSqlResult r = FDb->Query(
      "select distinct ODD_ID from POROST\nwhere ((LHC_KOD = ?) and ( LHC_KOD_ID = ?) and ( ODD = ?))\norder by ODD_ID",
      {SqlInt(FCil->LHC_KOD), SqlInt(FCil->LHC_KOD_ID), SqlCislo(odd)});
  FOdd = odd;
  if (r.Empty()) {
    // The target does not have this ODD yet; an empty value means that the source's ODD_ID is
    // kept.
    FOddIdNove.clear();
    return;
  }
  std::string seznam;
  for (std::size_t i = 0; i < r.Rows.size(); ++i) seznam += (i ? ", " : "") + r.AsString(i, "ODD_ID");
  // With IDs 1 and 3 found, the question lists "1, 3" and offers 1. Cancelling it takes 1 as well.
  const std::string prvni = r.AsString(0, "ODD_ID");
  const auto odpoved = ui::Ui().AskText("Byla nalezena oddělění : " + odd + " s níže uvedenými  ID: " + seznam +
                                            "\nNové nahrávat s ODD_ID:",
                                        prvni, "Výběr ODD_ID");
  FOddIdNove = common::Trimmed(odpoved.value_or(prvni));
}

bool TVyberyIDC::KopirujTabulku(const std::string& tabulka, TStavVyberu filtr) {
  const TFiltrIDC f = SWhere(filtr);
  // FDb is passed as both source and target, so reading and writing happen in the same
  // transaction. The filter selects by the source key; the target key and FOddIdNove are handed
  // over separately.
  return KopirujTabulkuIDC(tabulka, TRezimKopieIDC::VTransakci, &FLog, FOddIdNove, FCil->LHC_KOD, FCil->LHC_KOD_ID,
                           *FDb, "select * from " + tabulka + "\n" + f.Text, f.Hodnoty, *FDb)
      .Uplna;
}

// KopirujTabulku stands before && so that it runs even after an incomplete table; the result is
// true only if all were complete. POROST is copied first here and deleted last in SmazOdUrovne.
bool TVyberyIDC::KopirujOdUrovne(bool odPorostu) {
  bool uplna = true;
  if (odPorostu)
    for (const char* t : {"POROST", "BEZLESI", "JINE_POZ", "PREKRYV"}) uplna = KopirujTabulku(t, FStav) && uplna;
  for (const char* t : {"POROST_SKUP", "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"})
    uplna = KopirujTabulku(t, FStav) && uplna;
  return uplna;
}

// A PSK, BZL or JP row needs its stand in the target. If it is missing there, just that POROST row
// is copied, using the coarser POR filter on the selected row.
void TVyberyIDC::ZajistiPorost(bool& uplna) {
  if (!RadekVLHCExistuje(FCil->LHC_KOD, FCil->LHC_KOD_ID, TStavVyberu::vybranoPOR, ODD_IDNove()))
    uplna = KopirujTabulku("POROST", TStavVyberu::vybranoPOR) && uplna;
}

// Asks for a target if none is set, settles the ODD_ID and then copies by level. False means
// cancelled, refused or incomplete, and Presun relies on that to keep the source. Nothing is
// committed here.
bool TVyberyIDC::Kopiruj() {
  if (!FCil && !VyberLHCdoKterehoBudesKopirovat()) return false;
  KontrolaODDaODD_ID();
  if (!FDb->InTransaction()) FDb->StartTransaction();
  const std::int64_t kod = FCil->LHC_KOD, id = FCil->LHC_KOD_ID;
  bool uplna = true;
  switch (FStav) {
    case TStavVyberu::vybranoNic:
      ui::Ui().ShowMessage("Chyba při výběru pole", ui::TMessageKind::Warning);
      return false;
    case TStavVyberu::vybranoODD:
      FZmeneno = true;
      uplna = KopirujOdUrovne(true);
      ui::Ui().ShowStatus("Hotovo - Kopírování oddělění proběhlo.");
      break;
    case TStavVyberu::vybranoPOR:
      if (RadekVLHCExistuje(kod, id, FStav, ODD_IDNove())) {
        ui::Ui().ShowMessage("Nelze kopírovat, porost už existuje.", ui::TMessageKind::Warning);
        return false;
      }
      FZmeneno = true;
      uplna = KopirujOdUrovne(true);
      ui::Ui().ShowStatus("Hotovo - Kopírování porostu proběhlo.");
      break;
    case TStavVyberu::vybranoPSK:
    case TStavVyberu::vybranoBZL:
    case TStavVyberu::vybranoJP: {
      static const char* const kExistuje[] = {"", "", "", "Nelze kopírovat, PSK už existuje.",
                                              "Nelze kopírovat, BZL už existuje.", "Nelze kopírovat, JP už existuje."};
      static const char* const kHotovo[] = {"", "", "", "Hotovo - Kopírování porostní skupiny proběhlo.",
                                            "Hotovo - Kopírování bezlesí proběhlo.",
                                            "Hotovo - Kopírování jiného pozemku proběhlo."};
      // Both message arrays are indexed by FStav, so PSK, BZL and JP must have the values 3, 4 and
      // 5.
      const auto i = static_cast<int>(FStav);
      FZmeneno = true;
      ZajistiPorost(uplna);
      if (RadekVLHCExistuje(kod, id, FStav, ODD_IDNove())) {
        ui::Ui().ShowMessage(kExistuje[i], ui::TMessageKind::Warning);
        return false;
      }
      // A PSK row takes the tables from POROST_SKUP to SKODY with it, while BZL and JP are one
      // table each. The copy stands before && so that it runs even if the stand was not copied
      // completely.
      if (FStav == TStavVyberu::vybranoPSK) uplna = KopirujOdUrovne(false) && uplna;
      else uplna = KopirujTabulku(FStav == TStavVyberu::vybranoBZL ? "BEZLESI" : "JINE_POZ", FStav) && uplna;
      ui::Ui().ShowStatus(kHotovo[i]);
      break;
    }
  }
  return uplna;
}

// Deletes the source only after a complete copy. After an incomplete one the rows already copied
// stay in the transaction until the user ends it.
bool TVyberyIDC::Presun() {
  if (!Kopiruj()) {
    ui::Ui().ShowMessage("Kopírování nebylo úplné, zdroj nebyl smazán.", ui::TMessageKind::Warning);
    return false;
  }
  Smaz(false);
  return true;
}

// The second group of tables is deleted only when both flags are set. Smaz(false) on an ODD or POR
// row passes true, true and clears both groups; Smaz(true) passes true, false and keeps the
// stands; a PSK row passes false, false, as its filter names the column PSK.
void TVyberyIDC::SmazOdUrovne(bool odPorostu, bool vse) {
  const TFiltrIDC f = SWhere(FStav);
  const auto smaz = [&](const char* t) {
    ui::Ui().ShowStatus(std::string("Mažu ") + t);
    FDb->Execute(std::string("delete from ") + t + "\n" + f.Text, f.Hodnoty);
  };
  for (const char* t : {"POROST_SKUP", "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"}) smaz(t);
  ui::Ui().ShowStatus(" ");
  if (!odPorostu || !vse) return;
  for (const char* t : {"BEZLESI", "JINE_POZ", "PREKRYV", "POROST"}) smaz(t);
  ui::Ui().ShowStatus(" ");
}

// Offers to delete a stand that has nothing left in it. The key comes as arguments and not from
// the selected row, because obnov may already have moved the selection. One row in any of the
// three tables ends it without a question; PREKRYV goes together with POROST.
void TVyberyIDC::OtazkaPrazdnyPorost(const std::string& odd, const std::string& oddId, const std::string& dil,
                                     const std::string& por) {
  std::string filtr = "Where (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)and(ODD_ID=?)";
  db::TSqlParams h = {SqlInt(FKod), SqlInt(FId), SqlCislo(odd), SqlCislo(oddId)};
  if (!dil.empty() || !por.empty()) {
    filtr += "and(DIL=?)and(POR=?)";
    h.push_back(SqlText(dil));
    h.push_back(SqlText(por));
  }
  for (const char* t : {"POROST_SKUP", "BEZLESI", "JINE_POZ"})
    if (PocetVyberu(*FDb, std::string("Select count(*) from ") + t + "\n" + filtr, h) > 0) return;
  if (!ui::Ui().AskYesNo("Porost  " + odd + dil + por + "  neobsahuje žádnou POROST_SKUP,BEZLESI ani JINY_POZ.\n"
                         "Mám jej smazat ?"))
    return;
  FDb->Execute("Delete from POROST\n" + filtr, h);
  FDb->Execute("Delete from PREKRYV\n" + filtr, h);
}

void TVyberyIDC::Smaz(bool jenPorostniPuda) {
  if (FStav == TStavVyberu::vybranoNic || FVyber.Rows.empty()) {
    ui::Ui().ShowMessage("Chyba při výběru pole", ui::TMessageKind::Warning);
    return;
  }
  if (jenPorostniPuda && FStav == TStavVyberu::vybranoBZL) {
    ui::Ui().ShowMessage("Bezlesí není porostní půda.", ui::TMessageKind::Information);
    return;
  }
  if (jenPorostniPuda && FStav == TStavVyberu::vybranoJP) {
    ui::Ui().ShowMessage("Jiný pozemek není porostní půda.", ui::TMessageKind::Information);
    return;
  }
  // Set before the first delete, so the end of the transaction asks the user even if a deletion
  // fails halfway.
  FMazano = true;
  if (!FDb->InTransaction()) FDb->StartTransaction();
  // Saved before obnov, which reads the list again and may leave another row selected.
  const std::string odd = Hodnota("ODD"), oddId = Hodnota("ODD_ID"), dil = Hodnota("DIL"), por = Hodnota("POR");
  switch (FStav) {
    case TStavVyberu::vybranoODD:
    case TStavVyberu::vybranoPOR: {
      SmazOdUrovne(true, !jenPorostniPuda);
      if (jenPorostniPuda) {
        if (FStav == TStavVyberu::vybranoPOR) {
          OtazkaPrazdnyPorost(odd, oddId, dil, por);
        } else {
          // The stands are read into porosty before the first question, so deleting one does not
          // disturb the loop. This comes before obnov because the ODD and POR lists are read from
          // POROST and must show the stands already gone.
          const db::TSqlResult porosty = FDb->Query(
              "Select ODD,ODD_ID,DIL,POR from POROST\nWhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)and(ODD_ID=?)",
              {SqlInt(FKod), SqlInt(FId), SqlCislo(odd), SqlCislo(oddId)});
          for (std::size_t i = 0; i < porosty.Rows.size(); ++i)
            OtazkaPrazdnyPorost(odd, oddId, porosty.AsString(i, "DIL"), porosty.AsString(i, "POR"));
        }
      }
      const bool oddeleni = FStav == TStavVyberu::vybranoODD;
      obnov();
      ui::Ui().ShowStatus(oddeleni ? "Hotovo - Mazání oddělění proběhlo." : "Hotovo - Mazání porostu proběhlo.");
      break;
    }
    case TStavVyberu::vybranoPSK:
      SmazOdUrovne(false, false);
      obnov();
      // Here the question can follow obnov: the list comes from POROST_SKUP, which deleting an
      // empty stand does not change.
      OtazkaPrazdnyPorost(odd, oddId, dil, por);
      ui::Ui().ShowStatus("Hotovo - Mazání porostní skupiny proběhlo.");
      break;
    case TStavVyberu::vybranoBZL:
    case TStavVyberu::vybranoJP: {
      const bool bzl = FStav == TStavVyberu::vybranoBZL;
      const TFiltrIDC f = SWhere(FStav);
      ui::Ui().ShowStatus(bzl ? "Mažu BEZLESI" : "Mažu JINE_POZ");
      FDb->Execute(std::string(bzl ? "delete from BEZLESI" : "delete from JINE_POZ") + "\n" + f.Text, f.Hodnoty);
      obnov();
      OtazkaPrazdnyPorost(odd, oddId, dil, por);
      ui::Ui().ShowStatus(bzl ? "Hotovo - Mazání bezlesí proběhlo." : "Hotovo - Mazání jiného pozemku proběhlo.");
      break;
    }
    case TStavVyberu::vybranoNic:
      break;
  }
}

// The view gets the same FDb and a null FSpojeni, so it sees copied rows before they are committed
// and closes nothing. It must not be used after this editor has gone.
std::unique_ptr<TVyberyIDC> TVyberyIDC::OtevriCil() {
  if (!FCil && !VyberLHCdoKterehoBudesKopirovat()) return nullptr;
  std::unique_ptr<TVyberyIDC> v(new TVyberyIDC(nullptr, FDb, FCil->LHC_KOD, FCil->LHC_KOD_ID, FCilNazev));
  v->Vyber(TStavVyberu::vybranoODD);
  return v;
}

// Asks only when a target was chosen or something was deleted; otherwise an open transaction is
// committed without a question. Pokracovat returns at once with all state kept. Afterwards no
// transaction has to be open, so Kopiruj and Smaz check for one and start it when needed.
TKonecTransakce TVyberyIDC::ZaridUkonceniTransakce() {
  // A target view runs in its editor's transaction: only the editor ends it.
  if (!FSpojeni || !FDb->Connected()) return TKonecTransakce::BezDotazu;
  TKonecTransakce vysledek = TKonecTransakce::BezDotazu;
  if (FCil || FMazano) {
    const auto volba = ui::Ui().AskChoice(
        "Ukončení transakce",
        {{"ANO", "ANO - provést definitivně změny"},
         {"NE", "NE - žádná ze změn nebude provedena"},
         {"POKRACOVAT", "Pokračovat v transakci - zpět do výběrů"}},
        "Ukončení transakce");
    if (volba && *volba == "POKRACOVAT") return TKonecTransakce::Pokracovat;
    if (volba && *volba == "ANO") {
      if (FDb->InTransaction()) FDb->Commit();
      ui::Ui().ShowStatus("provedeno definitvní zapsání změn z poslední transakce.");
      vysledek = TKonecTransakce::Zapsano;
    } else {
      // Reached by NE and also by a dialog closed without a choice. The list is read again because
      // rolled back rows may have reappeared.
      if (FDb->InTransaction()) FDb->Rollback();
      obnov();
      ui::Ui().ShowStatus("Změny z poslední transakce byly opět smazány.");
      vysledek = TKonecTransakce::Vraceno;
    }
  } else if (FDb->InTransaction()) {
    FDb->Commit();
  }
  // The next copy must ask for its target and ODD_ID again instead of using those of the finished
  // transaction.
  FCil.reset();
  FCilNazev.clear();
  FOdd.clear();
  FOddIdNove.clear();
  FMazano = false;
  FZmeneno = false;
  FLog.clear();
  return vysledek;
}

// False means that the user wants to go on, and the window must stay. The connection itself is
// closed by the destructor.
bool TVyberyIDC::Zavri() { return ZaridUkonceniTransakce() != TKonecTransakce::Pokracovat; }

}  // namespace dozizi::stores::sql
