// klicejinak.h — a key of a row of a VUZ store written otherwise, as another program writes it: the
// letter case changed, a blank added at an end or taken away, beside a copy of the row holding the key
// as it was, or alone.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/texthelpers.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::app::klice_vuz {

namespace fs = std::filesystem;

// How a case writes a key of a row of a VUZ store.
enum class TTvar {
  Kopie,    // a copy of the row with the key written otherwise beside it (the last child of the row
            // moved under the copy where `Pod` names the children's table)
  Sama,     // the row's own key written otherwise, alone under its parent
};

struct TPripadKlice {
  const char* Nazev;
  const char* Tabulka;
  const char* Sloupec;
  std::string (*Jinak)(const std::string&);   // the key written otherwise
  int Sirka;                                   // the column widened to this first (0: as it is)
  TTvar Tvar;
  const char* Pod;                             // Kopie: the table of the children one of which moves
  // Kopie: the row's own key written so first (nullptr: as the store holds it), so that the row read
  // first in the table's order is the one with everything under it.
  std::string (*Drzeny)(const std::string&) = nullptr;
};

inline std::string Velka(const std::string& s) { return sys::UpperAscii(s); }
inline std::string Mala(const std::string& s) {
  std::string v = s;
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return v;
}
inline std::string ZmenVelikost(const std::string& s) { return Velka(s) == s ? Mala(s) : Velka(s); }
inline std::string MezeraZa(const std::string& s) { return common::Trimmed(s) + " "; }
inline std::string MezeraPred(const std::string& s) { return " " + common::Trimmed(s); }
inline std::string BezMezer(const std::string& s) { return common::Trimmed(s); }
inline std::string MezeryKolem(const std::string& s) { return " " + common::Trimmed(s) + " "; }

// Writes the case's key otherwise into the table of `data`: `puvodni` the key as the row held it (after
// `Drzeny`), `jiny` as written otherwise.
inline void PisKlicJinak(db::TSession& session, const fs::path& data, const TPripadKlice& c, std::string& puvodni,
                  std::string& jiny) {
  const fs::path tabulka = sys::FindNoCase(data / c.Tabulka);
  if (c.Sirka > 0)
    db::RestructureTable(session, tabulka, {{db::TAlteration::TKind::Widen, {c.Sloupec, db::TFieldType::Alpha, c.Sirka, 0}}});
  std::int64_t idRadku = 0;
  const std::int64_t idKopie = 90001;
  {
    db::TTable t(session);
    t.SetDatabaseName(data.string());
    t.SetTableName(tabulka.filename().string());
    t.Open();
    // The row of the first key whose other form is another text.
    for (t.First(); !t.Eof(); t.Next()) {
      puvodni = t.FieldByName(c.Sloupec).AsString();
      const std::string drzeny = c.Drzeny ? c.Drzeny(puvodni) : puvodni;
      if (c.Jinak(drzeny) != drzeny && !common::Trimmed(puvodni).empty()) break;
    }
    ASSERT_FALSE(t.Eof());
    if (c.Drzeny) {
      t.Edit();
      t.FieldByName(c.Sloupec).SetAsString(c.Drzeny(puvodni));
      t.Post();
      puvodni = t.FieldByName(c.Sloupec).AsString();
    }
    jiny = c.Jinak(puvodni);
    ASSERT_NE(jiny, puvodni);
    idRadku = t.FieldByName("ID").AsInteger();
    if (c.Tvar == TTvar::Sama) {
      t.Edit();
      t.FieldByName(c.Sloupec).SetAsString(jiny);
      t.Post();
    } else {
      db::TRecord r;
      for (int i = 0; i < t.FieldCount(); ++i) r.push_back(t.Fields(i).Value());
      t.Insert();
      for (int i = 0; i < t.FieldCount(); ++i) t.Fields(i).SetValue(r[static_cast<std::size_t>(i)]);
      t.FieldByName("ID").SetAsInteger(idKopie);
      t.FieldByName(c.Sloupec).SetAsString(jiny);
      t.Post();
    }
    t.Close();
  }
  if (c.Pod) {
    // The last child of the row moves under the copy.
    db::TTable t(session);
    t.SetDatabaseName(data.string());
    t.SetTableName(sys::FindNoCase(data / c.Pod).filename().string());
    t.Open();
    std::int64_t posledni = -1;
    for (t.First(); !t.Eof(); t.Next())
      if (t.FieldByName("VAZBA").AsInteger() == idRadku) posledni = t.FieldByName("ID").AsInteger();
    ASSERT_GE(posledni, 0);
    for (t.First(); !t.Eof(); t.Next())
      if (t.FieldByName("ID").AsInteger() == posledni && t.FieldByName("VAZBA").AsInteger() == idRadku) break;
    t.Edit();
    t.FieldByName("VAZBA").SetAsInteger(idKopie);
    t.Post();
    t.Close();
  }
}

}  // namespace dozizi::app::klice_vuz
