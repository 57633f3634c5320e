// katastryna6.cpp — the nine-digit cadastral codes of a table rewritten as six-digit codes.
#include "passes/katastryna6.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "common/textychyb.h"
#include "common/texthelpers.h"
#include "model/codelists/ciselrovez.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

// Converts a table in place, one row at a time: the code column is chosen once, then each row's
// code is looked up in the conversion table and the result posted back. A failed lookup or a
// refused post is reported and the walk goes on, while an exception during opening or walking ends
// the command with its text. The set of codes left alone has to outlive the restarts of the walk,
// which would otherwise meet the same codes again.
constexpr std::int64_t kDevitimistny = 10000000;

// Whether the field's text reads as a whole number.
bool CteSeJakoCislo(const db::TField& f) {
  std::string t = f.AsString();
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // A single sign is dropped, so "-12" and " +7 " pass, while "+-5" and a sign alone give false.
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.erase(t.begin());
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

db::TField* PoleKatastru(db::TTable& tb, TTabulkaKatastru druh) {
  if (db::TField* f = tb.FindField("KATASTR")) {
    tb.First();
    // An empty table, or one with text in the first row here, falls through to the other columns.
    if (!tb.Eof() && CteSeJakoCislo(*f)) return f;
  }
  if (db::TField* f = tb.FindField("KU_KOD")) return f;
  if (db::TField* f = tb.FindField("KUKOD")) return f;
  if (druh == TTabulkaKatastru::Libovolna) return tb.FindField("KOD");
  return nullptr;
}

}  // namespace

TVysledekPrikazu PrevedKatastryNa6(db::TSession& session, const std::string& cesta, TTabulkaKatastru druh) {
  db::TTable prevodni(session);
  prevodni.SetTableName((sys::ProgramFolder() / "ciselnik" / "9_6_Win.DB").string());
  db::TTable tb(session);
  tb.SetTableName(sys::NativePath(cesta).string());
  try {
    prevodni.ReadOnlyTable = true;
    prevodni.Open();
    tb.Open();
  } catch (const std::exception& e) {
    return TVysledekPrikazu::Selhal(common::OhlasChybu(e));
  }
  db::TField* pole = PoleKatastru(tb, druh);
  if (pole == nullptr) {
    const std::string text = "V tabulce \"" + cesta + "\" chybí pole pro katastr.";
    ui::Ui().ShowMessage(text);
    tb.Close();
    prevodni.Close();
    return TVysledekPrikazu::Selhal(text);
  }
  const bool sKlicem = tb.KeyFieldCount() > 0;
  std::set<std::int64_t> nechane;   // codes reported and left
  try {
    tb.First();
    while (!tb.Eof()) {
      ui::Ui().ShowStatus(pole->AsString());
      // Text that is no number becomes 0, which the limit below passes over, so AsInteger is
      // called only on text already checked.
      const std::int64_t kod = CteSeJakoCislo(*pole) ? pole->AsInteger() : 0;
      // The limit itself is left: 10000000 is skipped, 10000001 is looked up.
      if (kod <= kDevitimistny || nechane.count(kod) > 0) {
        tb.Next();
        continue;
      }
      bool nalezen = false;
      std::int32_t obec = 0, identcis = 0;
      model::NajdiKatastr(static_cast<std::int32_t>(kod), prevodni, nullptr, nalezen, obec, identcis);
      if (!nalezen) {
        ui::Ui().ShowMessage("Katastr " + std::to_string(kod) + " nelze převést.");
        nechane.insert(kod);
        tb.Next();
        continue;
      }
      tb.Edit();
      pole->SetAsInteger(identcis);
      try {
        tb.Post();
      } catch (const std::exception&) {
        tb.Cancel();
        ui::Ui().ShowMessage("Katastr " + std::to_string(kod) + " byl preveden na \"" + std::to_string(identcis) +
                             " a nelze ho uložit do tabulky. ponechávám původní katastr.");
        // Without this a keyed table would go back to its first row, meet the same code and repeat
        // the refused post without end. The set holds codes, not rows, so further rows with this
        // code are left too.
        nechane.insert(kod);
      }
      // A changed key moves its row: a keyed table is walked again (converted codes no longer qualify).
      if (sKlicem) {
        tb.First();
      } else {
        tb.Next();
      }
    }
    tb.Close();
  } catch (const std::exception& e) {
    return TVysledekPrikazu::Selhal(common::OhlasChybu(e));
  }
  prevodni.Close();
  TVysledekPrikazu v;
  v.KoncovyText = "6-ti místné katastry do  \"" + cesta + "\" doplněny.";
  return v;
}

}  // namespace dozizi::app
