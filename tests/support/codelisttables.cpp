// codelisttables.cpp — the program's code-list tables made from an exchange folder's code lists.
#include "support/codelisttables.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/ciselnik.h"
#include "forestunit/exchange/exportstandard.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "framework/stringlistelement.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/exchangefolder.h"

namespace dozizi::test {

namespace {

namespace fs = std::filesystem;
using common::tciselnik;

struct TTabulkaTridy {
  std::string Soubor;                  // empty: a store's own list
  std::vector<std::string> KlicAJmeno; // the class's key and name fields
};

// The ciselnik file a code list is written from: the holder's class for it is built over stand-in
// tables named after the files, so its data source names the file.
TTabulkaTridy TabulkaTridy(db::TSession& session, const forestunit::exchange::TCiselnikStandardu& c) {
  std::vector<std::unique_ptr<db::TTable>> zastupci;
  TTabulkaTridy out;
  {
    tciselnik hledac(session);
    for (int s = 0; s < tciselnik::kFileSlotCount; ++s) {
      const auto slot = static_cast<tciselnik::TSlot>(s);
      zastupci.push_back(std::make_unique<db::TTable>(session));
      zastupci.back()->SetTableName(tciselnik::Soubor(slot));
      hledac.NastavTabulku(slot, zastupci.back().get());
    }
    // Without a class the file name stays empty, and WriteProgramCodeLists then skips the list.
    // The names are taken inside the block, while the holder and its tables still exist.
    if (common::TDatabaseClass* trida = c.Trida(hledac)) {
      out.Soubor = trida->GetDataSource();
      for (const std::string& pole : {trida->GetAdressField(), trida->GetNameField()})
        if (!pole.empty()) out.KlicAJmeno.push_back(pole);
    }
  }
  return out;
}

}  // namespace

void WriteProgramCodeLists(db::TSession& session, const fs::path& programFolder, const fs::path& exchangeFolder,
                           const forestunit::exchange::TVydaniStandardu& edition) {
  const fs::path ciselnik = programFolder / "ciselnik";
  fs::create_directories(ciselnik);
  for (const forestunit::exchange::TCiselnikStandardu& c : edition.Ciselniky) {
    if (!c.Trida) continue;
    const TTabulkaTridy tabulka = TabulkaTridy(session, c);
    const fs::path vstup = sys::FindNoCase(exchangeFolder / c.Soubor);
    if (tabulka.Soubor.empty() || !fs::exists(vstup)) continue;

    // The class's key and name fields the list does not write hold the list's code.
    std::vector<std::string> kodem;
    for (const std::string& pole : tabulka.KlicAJmeno) {
      const bool vypsane = std::any_of(c.Sloupce.begin(), c.Sloupce.end(),
                                       [&](const auto& s) { return sys::SameTextAscii(s.Pole, pole); });
      // If the class has the key Kod and the name Popis and the list writes only Popis, kodem
      // becomes {Kod}. The search in kodem keeps a class that uses one field for both from
      // defining it twice.
      if (!vypsane && std::find(kodem.begin(), kodem.end(), pole) == kodem.end()) kodem.push_back(pole);
    }
    db::TTable t(session);
    t.SetDatabaseName(ciselnik.string());
    t.SetTableName(tabulka.Soubor);
    for (const auto& s : c.Sloupce) t.FieldDefs.push_back({s.Pole, db::TFieldType::Alpha, 120, 0});
    for (const auto& pole : kodem) t.FieldDefs.push_back({pole, db::TFieldType::Alpha, 120, 0});
    t.CreateTable();
    t.Open();
    forestunit::exchange::TPrenasecZeStandarduCiselnik r(vstup);
    framework::TStringListElement* radek = r.GetNosicHlavicka();
    // With KodCelku set, the row's first value is passed over and the columns start at index 1, so
    // a list of two columns needs at least three values in a row instead of two.
    const int prvni = c.KodCelku ? 1 : 0;
    for (;;) {
      // The end is tested after the read, so the call that meets the end appends no record. radek
      // is fetched once, before the loop, and shows the current row after each read.
      r.NactiRadek();
      if (r.Konec()) break;
      if (radek->GetCount() < prvni + static_cast<int>(c.Sloupce.size()))
        throw std::runtime_error(vstup.string() + ": a row with fewer values than the list's columns");
      t.Append();
      for (std::size_t i = 0; i < c.Sloupce.size(); ++i)
        t.FieldByName(c.Sloupce[i].Pole).SetAsString(
            forestunit::exchange::PrevodPismena(radek->GetString(prvni + static_cast<int>(i))));
      // The code is the value at prvni, stored as read, without PrevodPismena.
      for (const auto& pole : kodem) t.FieldByName(pole).SetAsString(radek->GetString(prvni));
      t.Post();
    }
    t.Close();
  }
}

void WriteProgramCodeListsAndCadastres(db::TSession& session, const fs::path& programFolder,
                                       const fs::path& exchangeFolder,
                                       const forestunit::exchange::TVydaniStandardu& edition) {
  WriteProgramCodeLists(session, programFolder, exchangeFolder, edition);
  const fs::path vstup = exchangeFolder / "cis_055.FST";
  db::TTable ku(session);
  // The full path goes into the table name here, with no database name set. The ciselnik folder
  // exists by now because WriteProgramCodeLists creates it, even when it writes no list.
  ku.SetTableName((programFolder / "ciselnik" / "KU6.DB").string());
  ku.FieldDefs = {{"Kod", db::TFieldType::Alpha, 10, 0}, {"POPIS", db::TFieldType::Alpha, 60, 0}};
  ku.CreateTable();
  ku.Open();
  forestunit::exchange::TPrenasecZeStandarduCiselnik r(vstup);
  framework::TStringListElement* radek = r.GetNosicHlavicka();
  for (;;) {
    r.NactiRadek();
    if (r.Konec()) break;
    if (radek->GetCount() < 2) throw std::runtime_error(vstup.string() + ": a cadastre without its name");
    ku.Append();
    ku.FieldByName("Kod").SetAsString(radek->GetString(0));
    ku.FieldByName("POPIS").SetAsString(forestunit::exchange::PrevodPismena(radek->GetString(1)));
    ku.Post();
  }
  ku.Close();
}

TExchangeFolderSummary WriteExchangeFolderWithCodeLists(db::TSession& session, const fs::path& programFolder,
                                                        const fs::path& exchangeFolder, int stands, int edition) {
  TExchangeFolderOptions options;
  options.Stands = stands;
  options.Edition = edition;
  const TExchangeFolderSummary summary = WriteExchangeFolder(exchangeFolder, options);
  // Edition 2000 is read with VydaniStandardu99 and any other value with VydaniStandardu98.
  WriteProgramCodeListsAndCadastres(session, programFolder, exchangeFolder,
                                    edition == 2000 ? forestunit::exchange::VydaniStandardu99()
                                                    : forestunit::exchange::VydaniStandardu98());
  return summary;
}

void WriteExportItemLists(const fs::path& exchangeFolder, const fs::path& itemIni, const fs::path& zudIni) {
  namespace ex = forestunit::exchange;
  std::string polozky;
  std::vector<std::string> vse;
  for (ex::TDatovySoubor s : {ex::TDatovySoubor::LHC, ex::TDatovySoubor::PP, ex::TDatovySoubor::BZL, ex::TDatovySoubor::JP,
                              ex::TDatovySoubor::OST, ex::TDatovySoubor::CPP, ex::TDatovySoubor::CPB,
                              ex::TDatovySoubor::CPJ}) {
    const fs::path f = sys::FindNoCase(exchangeFolder / ex::JmenoDatovehoSouboru(s));
    if (!fs::exists(f)) continue;
    ex::TPrenasecZeStandarduData r(f);
    std::vector<std::string> sloupce;
    // No row is read here: the carrier gives the column names as soon as the reader is built.
    framework::TStringListElement* nosic = r.GetNosicHlavicka();
    for (int i = 0; i < nosic->GetCount(); ++i) sloupce.push_back(nosic->GetNameAtIndex(i));
    polozky += IniSection(ex::SekceSeznamuSouboru(s), sloupce);
    // A column that several files share, such as LHC_KOD, enters vse when first met and keeps that
    // place, so the order of the files above sets the order of the export list.
    for (const auto& c : sloupce)
      if (std::find(vse.begin(), vse.end(), c) == vse.end()) vse.push_back(c);
  }
  WriteBytes(itemIni, polozky);
  WriteBytes(zudIni, IniSection("PolozkyStandardu_ExportDoStandardu", vse));
}

}  // namespace dozizi::test
