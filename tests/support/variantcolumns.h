// variantcolumns.h — the customer-variant columns of a VUZ 98 table set (the RIROV unit's and the
// national park's), added to a store's tables and filled through the data layer alone, without the
// program's data module, its upgrade or its writers; and the same columns read back.
//
// The columns are written here as plain text ("FACE A 1, Rok_Sum I": A n a text of n characters, I a
// long integer). Every row of the table gets a value made from the row's designation in the unit
// ("3/a/1" for a stand, "3/a/1/1a" for a stand group, "3/a/1/1a/1" for a storey, found through the
// VAZBA links up to ODDELENI), so that a pass that rewrites the rows with new IDs can be checked row by
// row. Texts of three or more characters begin with a Czech letter. STP is the stand group's mark
// without blanks cut to two characters, as the park variant keeps it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::test::variants {

// The RIROV unit's stand-group columns.
inline constexpr const char* kRirovPS = "FACE A 1, BOTANLOK A 10, ZOOLLOK A 10, StupPrir A 3, TYPMANAG A 12";
// The national park's columns that the program reads and writes with the park switch on.
inline constexpr const char* kParkPS = "MNG_REZIM A 4, STP A 3, DIL_PLO A 3, ST_PR A 4, SP_MNG A 4, NPS_Z_CIS A 5";
inline constexpr const char* kParkPOROST = "ZONACE A 3, CISLO_ZONY I";
inline constexpr const char* kParkETAZ = "STR_VRS A 3";
// The national park's columns that the program adds to a set but never reads.
inline constexpr const char* kParkPSJenPridane =
    "TYP_POR I, PrirStan A 10, Biotop A 10, RSO A 6, Revize A 10, Prioritni A 4, Rok_Sum I, StupPriroz A 3, "
    "KodLokDruh A 10";

// The school forest's columns (read and written with its switch on) and the columns every layout may
// carry beyond the current one: the old designation and target management set of a stand group, the
// storey's tree-class columns and the 2011 sets' stocking colour.
inline constexpr const char* kSkolniPOROST = "Vyb_Les A 1, BezPrir I";
inline constexpr const char* kSkolniDREVINA = "TVyb I, TL8_16 I, TL16_24 I, TL24_36 I, TL36_52 I, TL52_72 I, TL72_plus I";
inline constexpr const char* kDalsiPS = "StareOzn A 25, CIL_HS I";
inline constexpr const char* kDalsiETAZ = "TL_TR A 5, ZAP I, ZAKM_ET_br I";

// Every optional column above, table by table.
struct TSloupceTabulky {
  const char* Soubor;
  std::string Sloupce;
};
inline std::vector<TSloupceTabulky> VsechnySloupce() {
  return {{"PS.DB", std::string(kRirovPS) + ", " + kParkPS + ", " + kParkPSJenPridane + ", " + kDalsiPS},
          {"POROST.DB", std::string(kParkPOROST) + ", " + kSkolniPOROST},
          {"ETAZ.DB", std::string(kParkETAZ) + ", " + kDalsiETAZ},
          {"DREVINA.DB", kSkolniDREVINA}};
}

inline std::vector<db::TFieldDef> Sloupce(const std::string& text) {
  std::vector<db::TFieldDef> v;
  std::stringstream radek(text);
  std::string polozka;
  while (std::getline(radek, polozka, ',')) {
    std::stringstream p(polozka);
    std::string jmeno, typ;
    int sirka = 0;
    p >> jmeno >> typ >> sirka;
    v.push_back({jmeno, typ == "A" ? db::TFieldType::Alpha : db::TFieldType::Long, typ == "A" ? sirka : 0, 0});
  }
  return v;
}

inline std::string BezMezer(std::string s) {
  std::string o;
  for (char c : s)
    if (c != ' ') o += c;
  return o;
}

inline void Otevri(db::TTable& t, const std::filesystem::path& adresar, const char* soubor) {
  const std::filesystem::path f = sys::FindNoCase(adresar / soubor);
  t.SetDatabaseName(f.parent_path().string());
  t.SetTableName(f.filename().string());
  t.Open();
}

// The designation of every row of the table (POROST.DB, PS.DB, ETAZ.DB or DREVINA.DB), by its ID.
inline std::map<std::int64_t, std::string> Oznaceni(db::TSession& session, const std::filesystem::path& adresar,
                                                    const std::string& tabulka) {
  struct TUroven {
    const char* Soubor;
    const char* Klic;
  };
  const std::vector<TUroven> urovne = {
      {"ODDELENI.DB", "ODD"}, {"DILEC.DB", "DIL"}, {"POROST.DB", "POR"}, {"PS.DB", "PSK"}, {"ETAZ.DB", "ETAZ"},
      {"DREVINA.DB", "DR_ZKR"}};
  std::map<std::int64_t, std::string> vyssi;
  for (const TUroven& u : urovne) {
    db::TTable t(session);
    Otevri(t, adresar, u.Soubor);
    std::map<std::int64_t, std::string> tato;
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string klic = BezMezer(t.FieldByName(u.Klic).AsString());
      const std::string nad = std::string(u.Soubor) == "ODDELENI.DB" ? std::string() : vyssi[t.FieldByName("VAZBA").AsInteger()];
      tato[t.FieldByName("ID").AsInteger()] = nad.empty() ? klic : nad + "/" + klic;
    }
    t.Close();
    vyssi = std::move(tato);
    if (sys::SameTextAscii(u.Soubor, tabulka)) break;
  }
  return vyssi;
}

// The value a row of that designation gets in the column (`psk`: the row's PSK, for STP).
inline std::string Hodnota(const db::TFieldDef& s, const std::string& oznaceni, const std::string& psk) {
  if (s.Name == "STP") return sys::Utf8Copy(BezMezer(psk), 0, 2);
  std::uint32_t h = 2166136261u;
  for (char c : s.Name + "|" + oznaceni) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // A colour column holds a colour code the store knows: white, yellow or entered by hand.
  if (s.Name.size() > 3 && s.Name.substr(s.Name.size() - 3) == "_br") return std::to_string("125"[h % 3] - '0');
  if (s.Type != db::TFieldType::Alpha) return std::to_string(1 + h % 9000);
  static const char znaky[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string v = s.Size >= 3 ? "ř" : "";
  const int delka = s.Size >= 3 ? s.Size - 1 : s.Size;
  for (int i = 0; i < delka; ++i, h /= 7) v += znaky[(h + static_cast<std::uint32_t>(i) * 11u) % 36];
  return v;
}

// Adds the columns the table lacks and fills them in every row.
inline void Dopln(db::TSession& session, const std::filesystem::path& adresar, const char* soubor,
                  const std::string& sloupce) {
  const std::vector<db::TFieldDef> pole = Sloupce(sloupce);
  const std::filesystem::path f = sys::FindNoCase(adresar / soubor);
  {
    db::TTable t(session);
    Otevri(t, adresar, soubor);
    std::vector<db::TAlteration> zmeny;
    for (const db::TFieldDef& d : pole)
      if (!t.FindField(d.Name)) zmeny.push_back({db::TAlteration::TKind::Add, d});
    t.Close();
    if (!zmeny.empty()) db::RestructureTable(session, f, zmeny);
  }
  const std::map<std::int64_t, std::string> oznaceni = Oznaceni(session, adresar, soubor);
  db::TTable t(session);
  Otevri(t, adresar, soubor);
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string o = oznaceni.at(t.FieldByName("ID").AsInteger());
    const std::string psk = t.FindField("PSK") ? t.FieldByName("PSK").AsString() : std::string();
    t.Edit();
    for (const db::TFieldDef& d : pole) {
      const std::string v = Hodnota(d, o, psk);
      if (d.Type == db::TFieldType::Alpha) t.FieldByName(d.Name).SetAsString(v);
      else t.FieldByName(d.Name).SetAsInteger(std::stoll(v));
    }
    t.Post();
  }
  t.Close();
}

// Every row's values of the columns, by designation: "COL=value;COL=value" ("COL chybí" for a column
// the table lacks).
inline std::map<std::string, std::string> Precti(db::TSession& session, const std::filesystem::path& adresar,
                                                 const char* soubor, const std::string& sloupce) {
  const std::map<std::int64_t, std::string> oznaceni = Oznaceni(session, adresar, soubor);
  std::map<std::string, std::string> out;
  db::TTable t(session);
  Otevri(t, adresar, soubor);
  for (t.First(); !t.Eof(); t.Next()) {
    std::string radek;
    for (const db::TFieldDef& d : Sloupce(sloupce)) {
      const db::TField* f = t.FindField(d.Name);
      radek += d.Name + (f ? "=" + f->AsString() : std::string(" chybí")) + ";";
    }
    out[oznaceni.at(t.FieldByName("ID").AsInteger())] = radek;
  }
  t.Close();
  return out;
}

// What Dopln writes into the rows of the table as it is now, in the shape of Precti.
inline std::map<std::string, std::string> Ocekavane(db::TSession& session, const std::filesystem::path& adresar,
                                                    const char* soubor, const std::string& sloupce) {
  const std::map<std::int64_t, std::string> oznaceni = Oznaceni(session, adresar, soubor);
  std::map<std::string, std::string> out;
  db::TTable t(session);
  Otevri(t, adresar, soubor);
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string o = oznaceni.at(t.FieldByName("ID").AsInteger());
    const std::string psk = t.FindField("PSK") ? t.FieldByName("PSK").AsString() : std::string();
    std::string radek;
    for (const db::TFieldDef& d : Sloupce(sloupce)) radek += d.Name + "=" + Hodnota(d, o, psk) + ";";
    out[o] = radek;
  }
  t.Close();
  return out;
}

}  // namespace dozizi::test::variants
