// vyberyidc.h — the selection editor of the IDC database (window "Výběry"): one unit's compartments,
// stands, stand groups, non-forest and other land listed, and the selected part copied, moved or deleted
// into or from another unit of the database, all inside one open transaction of the editor's own
// connection.
//
// The connection is named "ORAC" + code + "I" + serial number; a second editor for the same unit is
// refused by the clash of connection names. A target view (the window "Kontrola") runs on the editor's
// connection and sees its uncommitted rows. Nothing becomes durable until the user ends the transaction
// and confirms; the end-of-transaction question also lets the user keep the transaction open.
//
// Every statement binds its values: a PSK or a name with an apostrophe is plain data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/forazur.h"
#include "platform/db/sqldatabase.h"
#include "stores/sql/udrzbaidc.h"

namespace dozizi::stores::sql {

// What the selection list shows.
enum class TStavVyberu { vybranoNic = 0, vybranoODD = 1, vybranoPOR = 2, vybranoPSK = 3, vybranoBZL = 4, vybranoJP = 5 };

// A filter with its bound values ("Where (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)…").
struct TFiltrIDC {
  std::string Text;
  db::TSqlParams Hodnoty;
};

// How the end-of-transaction question was answered.
enum class TKonecTransakce { Zapsano, Vraceno, Pokracovat, BezDotazu };

class TVyberyIDC {
 public:
  // Opens the editor for unit `kod`/`id` on a connection of its own, logged in with `login` (the IDC
  // window's). nullptr when that unit has an editor already (the refusal is shown) or the login failed.
  static std::unique_ptr<TVyberyIDC> Otevri(db::TSqlConnections& spojeni, const db::TSqlAliases& aliasy,
                                            const TDatabaseLogin& login, std::int64_t kod, std::int64_t id,
                                            const std::string& nazev);
  ~TVyberyIDC();
  TVyberyIDC(const TVyberyIDC&) = delete;
  TVyberyIDC& operator=(const TVyberyIDC&) = delete;

  static std::string JmenoSpojeni(std::int64_t kod, std::int64_t id);
  std::string Titulek() const;   // "Výběry 4711-1 name" or, in a target view, "Kontrola …"
  db::TSqlDatabase& Databaze() const { return *FDb; }

  // The selection lists ("Výběr ODD" … "Výběr JP"); the first row becomes current.
  void Vyber(TStavVyberu co);
  TStavVyberu StavVyberu() const { return FStav; }
  const db::TSqlResult& QuVyber() const { return FVyber; }
  void NastavRadek(std::size_t radek);
  // Reads the list anew and keeps the current row where it can.
  void obnov();

  // The filter of the selected row in the given unit, with the given ODD_ID.
  TFiltrIDC SWhereProLHC(std::int64_t kod, std::int64_t id, TStavVyberu co, const std::string& oddId) const;
  TFiltrIDC SWhere(TStavVyberu co) const;
  bool RadekVLHCExistuje(std::int64_t kod, std::int64_t id, TStavVyberu co, const std::string& oddId);

  // The target unit ("LHC do kterého se bude kopírovat"); asks for it.
  bool VyberLHCdoKterehoBudesKopirovat();
  bool MaCil() const { return FCil.has_value(); }
  void NastavCil(TKlicLHC cil, const std::string& nazev);
  // The ODD_ID new rows of the selected compartment get in the target (empty: the rows' own).
  std::string ODD_IDNove() const;
  const std::string& LODD_ID() const { return FOddIdNove; }

  // "Kopíruj do jiného LHC", "Přesuň do jiného LHC", "Smaž" and "Smaž por.půdu". Copy and move answer
  // whether the copy was complete.
  bool Kopiruj();
  bool Presun();
  void Smaz(bool jenPorostniPuda);
  bool Mazano() const { return FMazano; }
  const TLogKopieIDC& Log() const { return FLog; }

  // The target view on this editor's connection: it lists the target unit and sees the uncommitted rows.
  std::unique_ptr<TVyberyIDC> OtevriCil();

  // "Ukonči transakci" (also on closing and before choosing a target).
  TKonecTransakce ZaridUkonceniTransakce();
  // Closing: ends the transaction; false when the user chose to keep it open (the editor stays).
  bool Zavri();

 private:
  TVyberyIDC(db::TSqlConnections* spojeni, db::TSqlDatabase* d, std::int64_t kod, std::int64_t id, std::string nazev);
  void KontrolaODDaODD_ID();
  bool KopirujTabulku(const std::string& tabulka, TStavVyberu filtr);
  bool KopirujOdUrovne(bool odPorostu);
  void ZajistiPorost(bool& uplna);
  void SmazOdUrovne(bool odPorostu, bool vse);
  void OtazkaPrazdnyPorost(const std::string& odd, const std::string& oddId, const std::string& dil,
                           const std::string& por);
  std::string Hodnota(const char* sloupec) const;

  db::TSqlConnections* FSpojeni;   // the owner of the connection (nullptr in a target view)
  db::TSqlDatabase* FDb;
  std::int64_t FKod, FId;
  std::string FNazev;
  TStavVyberu FStav = TStavVyberu::vybranoNic;
  db::TSqlResult FVyber;
  std::size_t FRadek = 0;
  std::optional<TKlicLHC> FCil;
  std::string FCilNazev;
  std::string FOdd, FOddIdNove;
  bool FMazano = false;
  bool FZmeneno = false;
  TLogKopieIDC FLog;
};

}  // namespace dozizi::stores::sql
