// textychyb.cpp — Czech texts of failures.
#include "common/textychyb.h"

#include <filesystem>
#include <system_error>

#include "platform/db/databaseerror.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {

namespace fs = std::filesystem;

// The wording's helpers, in a namespace of their own so that they meet no other file's helpers.
namespace textychyb {
namespace {

std::string Uvozeno(const std::string& s) { return "\"" + s + "\""; }

// The table as the text names it: its name, else its file's name.
std::string JmenoTabulky(const db::TDbErrorFacts& f) {
  if (!f.Table.empty()) return f.Table;
  return f.File.filename().string();
}

// " (soubor "…")" when the file is known and says more than the table's name.
std::string Soubor(const db::TDbErrorFacts& f) {
  if (f.File.empty() || f.File.string() == JmenoTabulky(f)) return {};
  return " (soubor " + Uvozeno(f.File.string()) + ")";
}

// Where within the table: the record and the column, when known.
std::string MistoVTabulce(const db::TDbErrorFacts& f) {
  std::string t;
  if (f.Record >= 0) t += ", záznam " + std::to_string(f.Record + 1);
  if (!f.Field.empty()) t += ", sloupec " + Uvozeno(f.Field);
  return t;
}

// The database named by its file or data source and, when that differs, its name or alias.
std::string Databaze(const db::TDbErrorFacts& f) {
  const std::string soubor = f.File.empty() ? f.Database : f.File.string();
  std::string t = "Databáze " + Uvozeno(soubor);
  if (!f.File.empty() && !f.Database.empty() && f.Database != soubor) t += " (" + f.Database + ")";
  return t;
}

std::string TextChybejiciTabulky(const db::TDbErrorFacts& f) {
  const std::string tabulka = JmenoTabulky(f);
  const fs::path slozka = f.File.parent_path();
  std::error_code ec;
  if (!slozka.empty() && !fs::is_directory(slozka, ec))
    return "Tabulka " + Uvozeno(tabulka) + " neexistuje: adresář " + Uvozeno(slozka.string()) + " chybí.";
  if (!slozka.empty())
    return "Tabulka " + Uvozeno(tabulka) + " neexistuje: v adresáři " + Uvozeno(slozka.string()) +
           " není soubor " + Uvozeno(f.File.filename().string()) + ".";
  return "Tabulka " + Uvozeno(tabulka) + " neexistuje.";
}

std::string TextDatabaze(const db::TDbErrorFacts& f) {
  const std::string tabulka = f.Table.empty() ? std::string() : Uvozeno(f.Table);
  switch (f.Fault) {
    case db::TDbFault::Damaged:
      return Databaze(f) + " je poškozená" + (tabulka.empty() ? "." : ", tabulku " + tabulka + " nelze číst.");
    case db::TDbFault::CannotConnect:
      return "K databázi " + Uvozeno(f.Database) + " se nelze připojit.";
    case db::TDbFault::MissingTable:
      return Databaze(f) + " nemá tabulku " + (tabulka.empty() ? Uvozeno("?") : tabulka) + ".";
    case db::TDbFault::MissingField:
      return Databaze(f) + ": v tabulce " + (tabulka.empty() ? Uvozeno("?") : tabulka) + " chybí sloupec " +
             Uvozeno(f.Field) + ".";
    case db::TDbFault::KeyViolation:
      return Databaze(f) + ": do tabulky " + (tabulka.empty() ? "" : tabulka + " ") +
             "nelze zapsat řádek, řádek se stejným klíčem už v ní je.";
    default:
      return Databaze(f) + (tabulka.empty() ? " odmítla příkaz." : " odmítla příkaz nad tabulkou " + tabulka + ".");
  }
}

std::string TextDat(const db::EDatabaseError& e) {
  const db::TDbErrorFacts& f = e.Facts();
  if (f.Fault == db::TDbFault::MissingFolder)
    return "Adresář " + Uvozeno(f.File.string()) + " databáze " + Uvozeno(f.Database) + " neexistuje.";
  // An SQL database names no table file.
  if (!f.Database.empty() && f.File.empty()) return TextDatabaze(f);
  const std::string tabulka = Uvozeno(JmenoTabulky(f));
  switch (f.Fault) {
    case db::TDbFault::MissingTable:
      return TextChybejiciTabulky(f);
    case db::TDbFault::MissingField:
      return "V tabulce " + tabulka + Soubor(f) + " chybí sloupec " + Uvozeno(f.Field) + ".";
    case db::TDbFault::MissingIndex:
      return "V tabulce " + tabulka + Soubor(f) + " chybí index " + Uvozeno(f.Field) + ".";
    case db::TDbFault::Damaged:
      return "Tabulka " + tabulka + Soubor(f) + " je poškozená" + MistoVTabulce(f) + ".";
    case db::TDbFault::Password:
      return "Tabulka " + tabulka + Soubor(f) + " je chráněna heslem, které program nezná.";
    case db::TDbFault::KeyViolation:
      return "Do tabulky " + tabulka + Soubor(f) + " nelze zapsat řádek: řádek se stejným klíčem" +
             (f.Field.empty() ? std::string() : " (" + f.Field + ")") + " už v ní je.";
    case db::TDbFault::Busy:
      return "Tabulka " + tabulka + Soubor(f) + " je právě otevřena jinde, nyní ji nelze použít.";
    case db::TDbFault::ReadOnly:
      return "Do tabulky " + tabulka + Soubor(f) + " nelze zapisovat, je jen pro čtení.";
    case db::TDbFault::CannotWrite:
      return "Soubor " + Uvozeno(f.File.string()) + " nelze zapsat: disk je plný, nebo do adresáře nelze zapisovat.";
    case db::TDbFault::SwapInDoubt:
      return "Zápis tabulky " + tabulka + " v adresáři " + Uvozeno(f.File.parent_path().string()) +
             " byl přerušen a jeho záznam " + Uvozeno(f.File.filename().string()) +
             " je poškozený: nelze poznat, zda platí staré, nebo nové soubory tabulky. Všechny soubory zůstaly, "
             "jak byly: staré kopie mají jména \"~….old\", nové \"~….tmp\". Ponechte platné soubory (nebo adresář "
             "obnovte ze zálohy) a záznam " + Uvozeno(f.File.filename().string()) +
             " smažte; do té doby do tabulky nelze zapisovat.";
    case db::TDbFault::MissingFolder:
    case db::TDbFault::CannotConnect:
    case db::TDbFault::Other:
      break;
  }
  return "S tabulkou " + tabulka + Soubor(f) + " nelze pracovat" + MistoVTabulce(f) + ".";
}

bool MaFakta(const db::EDatabaseError& e) {
  const db::TDbErrorFacts& f = e.Facts();
  return f.Fault != db::TDbFault::Other || !f.File.empty() || !f.Table.empty() || !f.Database.empty();
}

}  // namespace
}  // namespace textychyb

std::string TextChyby(const std::exception& e) {
  if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&e); d != nullptr && textychyb::MaFakta(*d))
    return textychyb::TextDat(*d);
  return e.what();
}

std::string PodrobnostiChyby(const std::exception& e) {
  const std::string text = TextChyby(e);
  return text == e.what() ? std::string() : std::string(e.what());
}

std::string OhlasChybu(const std::exception& e) {
  const std::string text = TextChyby(e);
  if (const std::string podrobnosti = PodrobnostiChyby(e); !podrobnosti.empty())
    ui::Ui().Log("Podrobnosti chyby: " + podrobnosti);
  ui::Ui().ShowMessage(text, ui::TMessageKind::Error);
  return text;
}

}  // namespace dozizi::common
