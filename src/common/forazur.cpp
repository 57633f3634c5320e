// forazur.cpp — DUZ connection, name look-ups, logged statements and the settings' logins.
#include "common/forazur.h"

#include <fstream>
#include <stdexcept>

#include "common/textychyb.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi {
namespace {

// Opens the DUZ database with the login and aliases of the settings file, answers name look-ups on
// it and logs refused statements. Connect builds a new database, lets ConnectDatabaseNaAno try the
// settings' login and then those the user types, and hands it to the shared connections only once
// it is connected. The look-ups fetch it from there by name at each call, so Connect must succeed
// first, and VLHC_ID must be set for those that filter by forest unit.
constexpr int kMaxConnectAttempts = 3;

std::filesystem::path SettingsPath() { return sys::ProgramFolder() / kDatabaseSettingsFile; }

// A code as the look-up statements compare it: digits (with an optional sign) bind as a number, as the
// statements always read them; anything else binds as text.
db::TValue CodeValue(const std::string& code) {
  std::string t = code;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const std::size_t digitsFrom = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // At most 18 digits, so std::stoll cannot overflow int64_t. An empty code or a lone sign has no
  // digits and binds as text; " 007" binds as the number 7, "12A" as text.
  bool digits = t.size() > digitsFrom && t.size() - digitsFrom <= 18;
  for (std::size_t i = digitsFrom; digits && i < t.size(); ++i) digits = t[i] >= '0' && t[i] <= '9';
  if (digits) return static_cast<int64_t>(std::stoll(t));
  // Trimming serves the number test only: a text code is bound with its blanks.
  return code;
}

// Splits a statement into its lines (CR LF, LF or CR).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF is one line break; without this skip it would add an empty line.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  // A break at the very end adds no line ("a" CR LF gives one line), while an empty text still
  // gives one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TDatabaseLogin LoadDatabaseLogin(const std::string& section, const TDatabaseLogin& defaults) {
  sys::TIniFile ini(SettingsPath());
  return TDatabaseLogin{ini.ReadString(section, "Alias", defaults.Alias), ini.ReadString(section, "UserName", defaults.UserName),
                        ini.ReadString(section, "Password", defaults.Password)};
}

db::TSqlAliases LoadSqlAliases() {
  db::TSqlAliases aliases;
  sys::TIniFile ini(SettingsPath());
  for (const auto& [name, value] : ini.ReadSectionValues("Aliasy")) {
    // An entry that cannot be parsed is left out without a message; a login naming it then fails
    // as an unknown alias.
    if (auto alias = db::TSqlAliases::Parse(value)) aliases.Set(name, *alias);
  }
  return aliases;
}

void ZapisChybuSQL(const std::string& sql) {
  const auto path = sys::ProgramFolder() / "ChybyORA.TXT";
  // Binary mode keeps the CR LF written below as it is; text mode on Windows would turn it into CR
  // CR LF.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) throw std::runtime_error("Nelze zapsat do souboru " + path.string());
  std::string entry = "\r\n****\r\n";
  for (const auto& line : Lines(sql)) entry += line + "\r\n";
  out << sys::FromUtf8(entry, sys::TCodePage::Cp1250);
  // Flushing here brings a failed write, such as a full disk, to light before the check below.
  out.flush();
  if (!out) throw std::runtime_error("Nelze zapsat do souboru " + path.string());
}

void ProvedSQLSLogem(db::TSqlDatabase& db, const std::string& sql, const db::TSqlParams& params) {
  try {
    db.Execute(sql, params);
  } catch (const db::ESqlError&) {
    ZapisChybuSQL(sql);
    throw;
  }
}

bool ConnectDatabaseNaAno(db::TSqlDatabase& db, const TDatabaseLogin& login, const db::TSqlAliases& aliases) {
  if (db.Connected()) return true;
  TDatabaseLogin attempt = login;
  for (int i = 0; i < kMaxConnectAttempts; ++i) {
    try {
      auto alias = aliases.Find(attempt.Alias);
      // Thrown inside the try, so an unknown alias takes the same path as a refused login: it uses
      // up one attempt and the user may type another alias.
      if (!alias) throw db::ESqlError("Neznámý alias databáze: " + attempt.Alias);
      // A database of an alias is one to read or write: a file that is not there is not made.
      db.Connect(*alias, attempt.UserName, attempt.Password, db::TSqlDatabase::TCreate::Never);
      return true;
    } catch (const db::ESqlError& e) {
      // The driver's reason (a missing file or data source, a refused login) goes to the log window.
      common::OhlasChybu(e);
      ui::Ui().ShowMessage("Databázi nelze připojit. Zkuste to znovu.", ui::TMessageKind::Warning);
    }
    // After the last failure the form is not shown, because its answer could no longer be tried;
    // the user sees it at most twice.
    if (i + 1 == kMaxConnectAttempts) break;
    auto answer = ui::Ui().AskLogin(attempt.Alias, attempt.UserName);
    if (!answer) break;
    attempt = TDatabaseLogin{answer->Alias, answer->UserName, answer->Password};
  }
  return db.Connected();
}

TDatabaseLogin TFOraZUR::DefaultLogin() { return TDatabaseLogin{"ZUR", "ZUR", "QYV"}; }

TFOraZUR::TFOraZUR(db::TSqlConnections& connections) : FConnections(connections) {}

db::TSqlDatabase* TFOraZUR::ZUR_Database() const { return FConnections.Find("ZUR_ORAC"); }

bool TFOraZUR::Connect(const db::TSqlAliases& aliases) {
  if (db::TSqlDatabase* db = ZUR_Database(); db != nullptr) {
    if (db->Connected()) return true;
    // The name is still held by a database that has lost its connection; it is released before a
    // new one is adopted under it.
    FConnections.Close("ZUR_ORAC");
  }
  auto db = std::make_unique<db::TSqlDatabase>();
  // Until this succeeds the database belongs to this function alone; on failure it is destroyed
  // and never enters FConnections.
  if (!ConnectDatabaseNaAno(*db, LoadDatabaseLogin("ZUR", DefaultLogin()), aliases)) return false;
  FConnections.Adopt("ZUR_ORAC", std::move(db));
  return true;
}

std::string TFOraZUR::Lookup(const std::string& sql, const db::TSqlParams& params, const std::string& field,
                             const std::string& code) {
  db::TSqlDatabase* db = ZUR_Database();
  if (db == nullptr) throw db::ESqlError("Databáze ZUR_ORAC není připojena");
  db::TSqlResult r = db->Query(sql, params);
  // A missing row gives the code between dashes, so "12" becomes "-12-". When several rows match,
  // the first one supplies the name.
  if (r.Empty()) return "-" + code + "-";
  return r.AsString(0, field);
}

std::string TFOraZUR::OLH_NAZEV(const std::string& sOLH) {
  return Lookup("select * from C_054 \nwhere (LHC_ID=?)and(KOD=?)", {CodeValue(VLHC_ID), CodeValue(sOLH)}, "JMENO", sOLH);
}

std::string TFOraZUR::MAJ_NAZ(const std::string& sMAJ_KOD, const std::string& sMAJ_DRUH) {
  return Lookup("select * from C_MAJ \nwhere (LHC_ID=?)and(MAJ_KOD=?)and(MAJ_DRUH=?)",
                {CodeValue(VLHC_ID), CodeValue(sMAJ_KOD), CodeValue(sMAJ_DRUH)}, "MAJ_NAZ", sMAJ_KOD);
}

std::string TFOraZUR::ORG_UROVEN_nazev(const std::string& PorOrgUr, const std::string& sORG_ur) {
  // The values bind to the question marks by position, so the list follows the statement, not the
  // order of this method's arguments.
  return Lookup("select * from C_ORG_UR \nwhere (KOD=?)and(LHC_ID=?)and(PORADI=?)",
                {CodeValue(sORG_ur), CodeValue(VLHC_ID), CodeValue(PorOrgUr)}, "POPIS", sORG_ur);
}

std::string TFOraZUR::KU_nazev(const std::string& sKU_KOD) {
  return Lookup("select * from C_KU \nwhere (KOD=?)", {CodeValue(sKU_KOD)}, "POPIS", sKU_KOD);
}

}  // namespace dozizi
