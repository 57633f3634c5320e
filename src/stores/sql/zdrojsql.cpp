// zdrojsql.cpp — the session and statements shared by the IDC and DUZ stores.
#include "stores/sql/zdrojsql.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

#include "common/forazur.h"
#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

TZdrojSql::TZdrojSql(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t kod, std::int64_t id,
                     TDialektSQL dialekt, const char* nepripojena, std::size_t delkaKliceLHC, const char* hlavicka)
    : FDb(db), FRezim(rezim), FKod(kod), FId(id), FDialekt(dialekt), FDelkaKliceLHC(delkaKliceLHC), FHlavicka(hlavicka) {
  if (!FDb.Connected()) throw EChybaZdroje(nepripojena);
  if (FRezim != TRezimOtevreni::Zapis || FDb.InTransaction()) return;
  ZacniTransakci();
}

void TZdrojSql::ZacniTransakci() {
  FDb.StartTransaction();
  FVlastniTransakce = true;
  try {
    FDb.Execute(PrikazProDialekt(std::string("delete from ") + FHlavicka + " where 1=0", FDialekt));
  } catch (const db::ESqlError&) {
    // a database without the table: its first row refuses the write in its own words
  }
}

std::string TZdrojSql::OtiskTabulek(const std::vector<std::pair<std::string, std::string>>& dotazy,
                                    const db::TSqlParams& klic) {
  // Each table's rows as their number and the sum of their texts' hashes, in whatever order the database
  // gives them: a row added, taken away or changed in any value changes it.
  std::string otisk;
  for (const auto& [jmeno, sql] : dotazy) {
    otisk += jmeno + ":";
    try {
      const db::TSqlResult r = Dotaz(sql, klic);
      std::uint64_t soucet = 0;
      for (const db::TRecord& radek : r.Rows) {
        std::uint64_t h = 14695981039346656037ull;   // FNV-1a over the row's values, each ended by a byte 0
        for (const db::TValue& v : radek) {
          for (const char c : db::TSqlResult::AsString(v) + '\0' + std::to_string(v.index()))
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
          h = (h ^ 0xffu) * 1099511628211ull;
        }
        // mixed (splitmix64's finish) before it is added, so that rows do not cancel each other out
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebull;
        h ^= h >> 31;
        soucet += h;
      }
      otisk += std::to_string(r.Rows.size()) + ":" + std::to_string(soucet);
    } catch (const db::ESqlError&) {
      otisk += "?";   // a table the database lacks: so it stays
    }
    otisk += "\n";
  }
  return otisk;
}

void TZdrojSql::ZeptejSeBezDrzeni(const std::function<bool()>& puvodniDotaz) {
  const std::function<bool()> dotaz = SCtenymZdrojem(puvodniDotaz);
  if (FRezim == TRezimOtevreni::Cteni && FOtevreny && FDb.InSnapshot() && ui::Ui().PersonAnswers()) {
    // A reader in a snapshot of the connection (which writes nothing) ends it and begins another.
    const std::string otisk = OtiskJednotky();
    FDb.Rollback();
    if (!dotaz()) return;
    FDb.StartTransaction(true);
    if (OtiskJednotky() != otisk) throw EChybaZdroje(TextZmenyZdrojeBehemDotazu(Umisteni()));
    return;
  }
  if (FRezim != TRezimOtevreni::Zapis || !FOtevreny || !FVlastniTransakce || FZapisovano || !FDb.InTransaction() ||
      !ui::Ui().PersonAnswers()) {
    dotaz();
    return;
  }
  const std::string otisk = OtiskJednotky();
  FOtevreny = false;
  FDb.Rollback();
  if (!dotaz()) return;
  ZacniTransakci();
  FOtevreny = true;
  if (OtiskJednotky() != otisk) throw EChybaZdroje(TextZmenyBehemDotazu(Umisteni()));
}

TZdrojSql::~TZdrojSql() {
  try {
    Close();
  } catch (...) {
  }
}

db::TSqlDatabase& TZdrojSql::ProZapis() {
  if (!FOtevreny) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" je zavřen.");
  if (FRezim != TRezimOtevreni::Zapis) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" není otevřen pro zápis.");
  return FDb;
}

namespace {

// The table and the columns an INSERT names ("INSERT INTO ZUR.T_LHC (LHC_KOD,LHC_ID, …)"), upper-case,
// the table without its schema; an empty table for any other statement.
std::pair<std::string, std::vector<std::string>> SloupceVlozeni(const std::string& sql) {
  const std::string velke = sys::UpperAscii(sql);
  std::size_t i = velke.find_first_not_of(" \t\r\n");
  if (i == std::string::npos || velke.compare(i, 6, "INSERT") != 0) return {};
  const std::size_t into = velke.find("INTO", i + 6);
  const std::size_t zavorka = velke.find('(', into == std::string::npos ? i : into);
  if (into == std::string::npos || zavorka == std::string::npos) return {};
  std::string tabulka = common::Trimmed(velke.substr(into + 4, zavorka - into - 4));
  if (const std::size_t tecka = tabulka.rfind('.'); tecka != std::string::npos) tabulka.erase(0, tecka + 1);
  const std::size_t konec = velke.find(')', zavorka);
  if (konec == std::string::npos) return {};
  std::vector<std::string> sloupce;
  std::size_t od = zavorka + 1;
  while (od <= konec) {
    std::size_t carka = velke.find(',', od);
    if (carka == std::string::npos || carka > konec) carka = konec;
    sloupce.push_back(common::Trimmed(velke.substr(od, carka - od)));
    od = carka + 1;
  }
  return {tabulka, sloupce};
}

// The precision and scale of a declared type "NUMBER(9,2)", "DECIMAL(5)", "NUMERIC (10, 0)"; nullopt for
// a type that declares none (INTEGER, REAL, NUMBER).
std::optional<std::pair<int, int>> PresnostTypu(const std::string& typ) {
  const std::string t = sys::UpperAscii(typ);
  const std::size_t zavorka = t.find('(');
  if (zavorka == std::string::npos) return std::nullopt;
  const std::string jmeno = common::Trimmed(t.substr(0, zavorka));
  if (jmeno != "NUMBER" && jmeno != "NUMERIC" && jmeno != "DECIMAL" && jmeno != "DEC") return std::nullopt;
  int p = 0, sc = 0;
  char konec = 0;
  if (std::sscanf(t.c_str() + zavorka, "( %d , %d %c", &p, &sc, &konec) == 3 && konec == ')') {
  } else if (std::sscanf(t.c_str() + zavorka, "( %d %c", &p, &konec) == 2 && konec == ')') {
    sc = 0;
  } else {
    return std::nullopt;
  }
  if (p < 1 || p > 38 || sc < -84 || sc > 127) return std::nullopt;
  return std::pair{p, sc};
}

// Why the number `v` does not fit a column of that precision and scale (nullopt: it fits). The column
// holds the number rounded to `scale` decimals, below 10^(precision - scale) in magnitude.
std::optional<std::string> MimoRozsah(const db::TValue& v, const std::optional<std::pair<int, int>>& presnost) {
  double d = 0;
  if (const auto* r = std::get_if<double>(&v)) {
    if (!std::isfinite(*r)) return std::string("není konečné číslo");
    d = *r;
  } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
    d = static_cast<double>(*i);
  } else {
    return std::nullopt;
  }
  if (!presnost) return std::nullopt;
  const auto [p, sc] = *presnost;
  const long double mez = std::pow(10.0L, p - sc);
  const long double k = std::pow(10.0L, sc);
  const long double zaokrouhlene = std::round(static_cast<long double>(d) * k) / k;
  if (std::fabs(zaokrouhlene) < mez) return std::nullopt;
  return "je mimo rozsah sloupce (NUMBER(" + std::to_string(p) + "," + std::to_string(sc) + "))";
}

}  // namespace

const std::map<std::string, std::pair<int, int>>& TZdrojSql::RozsahySloupcu(const std::string& tabulka) {
  if (const auto it = FRozsahySloupcu.find(tabulka); it != FRozsahySloupcu.end()) return it->second;
  std::map<std::string, std::pair<int, int>> rozsahy;
  // An SQLite database keeps each column's declared type as it was written; a server's are not asked
  // for here (it refuses a number out of its column's range itself, and the row is named then).
  if (FDialekt == TDialektSQL::Sqlite) {
    try {
      const db::TSqlResult r = FDb.Query("PRAGMA table_info(\"" + tabulka + "\")");
      for (std::size_t i = 0; i < r.Rows.size(); ++i)
        if (const auto presnost = PresnostTypu(r.AsString(i, "type")))
          rozsahy[sys::UpperAscii(r.AsString(i, "name"))] = *presnost;
    } catch (const db::ESqlError&) {
      // no types known: only what is not finite is left out
    }
  }
  return FRozsahySloupcu.emplace(tabulka, std::move(rozsahy)).first->second;
}

const std::map<std::string, int>& TZdrojSql::SirkySloupcu(const std::string& tabulka, const std::string& schema) {
  if (const auto it = FSirkySloupcu.find(tabulka); it != FSirkySloupcu.end()) return it->second;
  std::map<std::string, int> sirky;
  try {
    sirky = FDb.TextColumnWidths(tabulka, schema);
  } catch (const db::ESqlError&) {
    // no widths known: the server refuses a text too long itself, and the row is named then
  }
  return FSirkySloupcu.emplace(tabulka, std::move(sirky)).first->second;
}

bool TZdrojSql::HodnotyMimoRozsah(const std::string& sql, const db::TSqlParams& hodnoty, db::TSqlParams& upravene) {
  // Mostly every value is an integer, a text or a finite real of a column declared without a
  // precision, on an SQLite file (which keeps a text of any length): then nothing more is looked at.
  bool konecne = true, cisla = false, texty = false;
  for (const db::TValue& v : hodnoty) {
    if (const auto* r = std::get_if<double>(&v); r && !std::isfinite(*r)) konecne = false;
    cisla = cisla || std::holds_alternative<double>(v) || std::holds_alternative<std::int64_t>(v);
    texty = texty || std::holds_alternative<std::string>(v);
  }
  if (konecne && (!cisla || FDialekt != TDialektSQL::Sqlite) && !texty) return false;
  auto vlozeni = FSloupceVlozeni.find(sql);
  if (vlozeni == FSloupceVlozeni.end()) vlozeni = FSloupceVlozeni.emplace(sql, SloupceVlozeni(sql)).first;
  const std::string& tabulka = vlozeni->second.first;
  const std::vector<std::string>& sloupce = vlozeni->second.second;
  static const std::map<std::string, std::pair<int, int>> kZadne;
  static const std::map<std::string, int> kZadneSirky;
  const auto& rozsahy = tabulka.empty() ? kZadne : RozsahySloupcu(tabulka);
  // A server keeps the tables of DUZ in the schema ZUR, which its statements name.
  const bool zur = FDialekt == TDialektSQL::Oracle && sql.find("ZUR.") != std::string::npos;
  const auto& sirky = tabulka.empty() || !texty ? kZadneSirky : SirkySloupcu(tabulka, zur ? "ZUR" : "");
  if (konecne && rozsahy.empty() && sirky.empty()) return false;
  bool mimo = false;
  const auto nahlas = [&](std::size_t i, const std::string& sloupec, const std::string& co) {
    const std::string radek = FZapisovany ? OznaceniRadkuSql(*FZapisovany) : Umisteni();
    ++FZmeneneHodnoty;
    ui::ReportRowMessage("HodnotaMimoRozsahSQL", "Tabulka " + (tabulka.empty() ? std::string("?") : tabulka) + ", sloupec " +
                                                     (sloupec.empty() ? "č. " + std::to_string(i + 1) : sloupec) +
                                                     ", řádek " + radek + ": " + co);
  };
  static const std::string kBezJmena;
  for (std::size_t i = 0; i < hodnoty.size(); ++i) {
    const std::string& sloupec = i < sloupce.size() ? sloupce[i] : kBezJmena;
    // A text longer than the width its column holds texts to is cut to that width.
    if (const auto* text = std::get_if<std::string>(&hodnoty[i])) {
      const auto sirka = sirky.find(sloupec);
      if (sirka == sirky.end()) continue;
      const std::size_t znaku = sys::Utf8Length(*text);
      if (znaku <= static_cast<std::size_t>(sirka->second)) continue;
      if (!mimo) upravene = hodnoty;
      mimo = true;
      upravene[i] = db::TValue(sys::Utf8Copy(*text, 0, static_cast<std::size_t>(sirka->second)));
      nahlas(i, sloupec,
             "text má " + std::to_string(znaku) + " znaků, sloupec databáze jich drží nejvýš " +
                 std::to_string(sirka->second) + ", zapíše se jen jeho prvních " + std::to_string(sirka->second) + ".");
      continue;
    }
    std::optional<std::pair<int, int>> presnost;
    if (const auto it = rozsahy.find(sloupec); it != rozsahy.end()) presnost = it->second;
    const std::optional<std::string> proc = MimoRozsah(hodnoty[i], presnost);
    if (!proc) continue;
    if (!mimo) upravene = hodnoty;
    mimo = true;
    upravene[i] = db::TValue{};
    nahlas(i, sloupec,
           "hodnota " + HodnotaProHlaseni(hodnoty[i]) + " " + *proc + ", do databáze se nezapíše (sloupec zůstává prázdný).");
  }
  return mimo;
}

void TZdrojSql::Proved(const std::string& sql, const db::TSqlParams& vstup) {
  db::TSqlParams upravene;
  const db::TSqlParams& hodnoty = HodnotyMimoRozsah(sql, vstup, upravene) ? upravene : vstup;
  if (FSledovani) FSledovani(sql, hodnoty);
  const std::string prikaz = PrikazProDialekt(sql, FDialekt);
  // Each statement is prepared once for the session; a refused one goes to the SQL log.
  try {
    FZapisovano = true;
    ProZapis().ExecutePrepared(prikaz, hodnoty);
  } catch (const db::ESqlError&) {
    ZapisChybuSQL(prikaz);
    throw;
  }
}

std::string TZdrojSql::TextOdmitnuti(const char* databaze, model::TLesniPrvek& o, const db::ESqlError& e) {
  model::TLesniPrvek& radek = FZapisovany ? *FZapisovany : o;
  return std::string("Databáze ") + databaze + " odmítla řádek " + OznaceniRadkuSql(radek) + ": " + common::TextChyby(e);
}

namespace {

// A statement that the dialect runs as it is need not be copied.
bool BezZmenyProDialekt(const std::string& sql, TDialektSQL dialekt) {
  return dialekt == TDialektSQL::Oracle || sql.find("ZUR.") == std::string::npos;
}

}  // namespace

db::TSqlResult TZdrojSql::Dotaz(const std::string& sql, const db::TSqlParams& hodnoty) {
  if (!FOtevreny) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" je zavřen.");
  if (FSledovani) FSledovani(sql, hodnoty);
  if (BezZmenyProDialekt(sql, FDialekt)) return FDb.QueryPrepared(sql, hodnoty);
  return FDb.QueryPrepared(PrikazProDialekt(sql, FDialekt), hodnoty);
}

void TZdrojSql::Dotaz(const std::string& sql, const db::TSqlParams& hodnoty, db::TSqlResult& vysledek) {
  if (!FOtevreny) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" je zavřen.");
  if (FSledovani) FSledovani(sql, hodnoty);
  if (BezZmenyProDialekt(sql, FDialekt)) FDb.QueryPrepared(sql, hodnoty, vysledek);
  else FDb.QueryPrepared(PrikazProDialekt(sql, FDialekt), hodnoty, vysledek);
}

namespace {

// Two key values that SQLite finds equal exactly when they are equal here: texts (compared byte by
// byte: a text a numeric column holds is no well-formed number, so a bound text equal to it stays a
// text too) or whole numbers. nullopt for any other pair.
[[gnu::always_inline]] inline std::optional<bool> StejnyKlicSql(const db::TValue& ulozena, const db::TValue& hledana) {
  if (const auto* a = std::get_if<std::string>(&ulozena)) {
    if (const auto* b = std::get_if<std::string>(&hledana)) return StejneBajtySql(*a, *b);
    return std::nullopt;
  }
  if (const auto* a = std::get_if<std::int64_t>(&ulozena)) {
    if (const auto* b = std::get_if<std::int64_t>(&hledana)) return *a == *b;
    return std::nullopt;
  }
  return std::nullopt;
}

// The order SQLite gives values of an order by column (null, numbers, texts by their bytes); nullopt
// for values it orders otherwise (dates read from a date column, blobs).
std::optional<int> PoradiSql(const db::TValue& a, const db::TValue& b) {
  auto trida = [](const db::TValue& v) -> int {
    if (db::IsNull(v)) return 0;
    if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v)) return 1;
    if (std::holds_alternative<std::string>(v)) return 2;
    return -1;
  };
  const int ta = trida(a), tb = trida(b);
  if (ta < 0 || tb < 0) return std::nullopt;
  if (ta != tb) return ta < tb ? -1 : 1;
  if (ta == 0) return 0;
  if (ta == 2) {
    const int c = std::get<std::string>(a).compare(std::get<std::string>(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  const auto* ia = std::get_if<std::int64_t>(&a);
  const auto* ib = std::get_if<std::int64_t>(&b);
  if (ia && ib) return *ia < *ib ? -1 : *ia > *ib ? 1 : 0;
  const long double da = ia ? static_cast<long double>(*ia) : std::get<double>(a);
  const long double db = ib ? static_cast<long double>(*ib) : std::get<double>(b);
  if (da != da || db != db) return std::nullopt;
  return da < db ? -1 : da > db ? 1 : 0;
}

// Puts `poradi` (indexes of rows) in the order SQLite gives the rows' values `hodnota(index)`. False
// where that order is not sure (values of equal order, or of kinds SQLite orders otherwise).
template <class F>
bool SeradUrcite(std::vector<std::size_t>& poradi, const F& hodnota) {
  // Mostly in that order already, each value before the next for sure: nothing to sort.
  std::size_t vzestupne = 1;
  while (vzestupne < poradi.size()) {
    const std::optional<int> p = PoradiSql(hodnota(poradi[vzestupne - 1]), hodnota(poradi[vzestupne]));
    if (!p || *p >= 0) break;
    ++vzestupne;
  }
  if (vzestupne >= poradi.size()) return true;
  bool urcite = true;
  std::stable_sort(poradi.begin(), poradi.end(), [&](std::size_t a, std::size_t b) {
    const std::optional<int> p = PoradiSql(hodnota(a), hodnota(b));
    if (!p || *p == 0) urcite = false;
    return p && *p < 0;
  });
  for (std::size_t i = 1; urcite && i < poradi.size(); ++i) {
    const std::optional<int> p = PoradiSql(hodnota(poradi[i - 1]), hodnota(poradi[i]));
    if (!p || *p >= 0) urcite = false;
  }
  return urcite;
}

// The kind SQLite's result gives a column by a value of it, as the database layer names it.
std::optional<db::TFieldType> DruhHodnotySql(const db::TValue& v) {
  if (std::holds_alternative<std::int64_t>(v)) return db::TFieldType::Long;
  if (std::holds_alternative<double>(v)) return db::TFieldType::Number;
  if (std::holds_alternative<std::string>(v)) return db::TFieldType::Alpha;
  if (std::holds_alternative<db::TTimestamp>(v)) return db::TFieldType::Timestamp;
  if (std::holds_alternative<db::TBytes>(v)) return db::TFieldType::Blob;
  return std::nullopt;
}

// The rows of a query whose last column is the rowid, put in the order of the rowid and without that
// column: what the query ordered by rowid gives, the kind of each column taken from its last value
// that is not null as the database layer takes it. False (the result left as it was) where the values
// in that column do not order the rows for sure (a column of the table's own named rowid: values of
// equal order, or of kinds SQLite orders otherwise).
bool SeradDleRowid(db::TSqlResult& r) {
  if (r.Columns.empty()) return false;
  const std::size_t c = r.Columns.size() - 1;
  std::vector<std::size_t> poradi(r.Rows.size());
  bool cela = true;   // every rowid a whole number: compared at once
  for (std::size_t i = 0; i < r.Rows.size(); ++i) {
    if (r.Rows[i].size() != r.Columns.size()) return false;
    poradi[i] = i;
    cela = cela && std::holds_alternative<std::int64_t>(r.Rows[i][c]);
  }
  if (cela) {
    std::sort(poradi.begin(), poradi.end(), [&r, c](std::size_t a, std::size_t b) {
      return std::get<std::int64_t>(r.Rows[a][c]) < std::get<std::int64_t>(r.Rows[b][c]);
    });
    for (std::size_t i = 1; i < poradi.size(); ++i)
      if (std::get<std::int64_t>(r.Rows[poradi[i - 1]][c]) == std::get<std::int64_t>(r.Rows[poradi[i]][c])) return false;
  } else if (!SeradUrcite(poradi, [&r, c](std::size_t i) -> const db::TValue& { return r.Rows[i][c]; })) {
    return false;
  }
  // The rows put in that order in their own list (the place k takes the row poradi[k], cycle by cycle).
  constexpr std::size_t kHotovo = static_cast<std::size_t>(-1);
  for (std::size_t k = 0; k < poradi.size(); ++k) {
    if (poradi[k] == kHotovo) continue;
    if (poradi[k] == k) {
      poradi[k] = kHotovo;
      continue;
    }
    db::TRecord prvni = std::move(r.Rows[k]);
    std::size_t j = k;
    for (;;) {
      const std::size_t odkud = poradi[j];
      poradi[j] = kHotovo;
      if (odkud == k) {
        r.Rows[j] = std::move(prvni);
        break;
      }
      r.Rows[j] = std::move(r.Rows[odkud]);
      j = odkud;
    }
  }
  for (db::TRecord& radek : r.Rows) radek.pop_back();
  r.Columns.pop_back();
  for (std::size_t k = 0; k < r.Columns.size(); ++k) {
    for (std::size_t i = r.Rows.size(); i-- > 0;) {
      if (const std::optional<db::TFieldType> druh = DruhHodnotySql(r.Rows[i][k])) {
        r.Columns[k].Type = *druh;
        break;
      }
    }
  }
  return true;
}

// A digest of key values of the kinds StejnyKlicSql compares (texts and whole numbers): equal for
// keys it finds equal. `hodnota(k)` gives the k-th of the `delka` values.
template <class F>
std::uint64_t OtiskKliceSql(const F& hodnota, std::size_t delka) {
  std::uint64_t h = 1469598103934665603ULL;
  const auto pridej = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ULL; };
  // A whole number goes in at once: one multiply, its high bits folded down.
  const auto pridej64 = [&h](std::uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  };
  for (std::size_t k = 0; k < delka; ++k) {
    const db::TValue& v = hodnota(k);
    if (const auto* t = std::get_if<std::string>(&v)) {
      pridej('s');
      for (unsigned char c : *t) pridej(c);
      pridej(0);
    } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
      pridej('i');
      pridej64(static_cast<std::uint64_t>(*i));
    } else {
      pridej('?');
    }
  }
  return h;
}

// Two values equal as TValue compares them; two whole numbers, the usual case, compared at once.
bool StejnaHodnotaSql(const db::TValue& a, const db::TValue& b) {
  const auto* x = std::get_if<std::int64_t>(&a);
  const auto* y = std::get_if<std::int64_t>(&b);
  if (x && y) return *x == *y;
  return a == b;
}

// "select * from" (any case) opening a query: the rowid can be selected with its rows.
bool VyberVseho(std::string_view sql) {
  constexpr std::string_view kVse = "SELECT * FROM ";
  return sql.size() > kVse.size() && sys::UpperAscii(sql.substr(0, kVse.size())) == kVse;
}

// The same query with the rowid selected after its columns.
std::string SRowid(std::string_view sql) { return "select *, rowid" + std::string(sql.substr(8)); }

// The where line of a level query: the first `pocet` columns of `sloupce` each equal to a bound value.
std::string PodminkaKlice(const char* const* sloupce, std::size_t pocet) {
  std::string s = "\nwhere (";
  for (std::size_t i = 0; i < pocet; ++i) s += std::string(i ? ")and(" : "") + sloupce[i] + "=?";
  return s + ")";
}

}  // namespace

TZdrojSql::TCteniOddeleni::TCteniOddeleni(TZdrojSql& zdroj) {
  if (zdroj.FDialekt != TDialektSQL::Sqlite || zdroj.FRezim != TRezimOtevreni::Cteni || !zdroj.FOtevreny ||
      !zdroj.FDb.Connected() || zdroj.FDb.InTransaction())
    return;
  zdroj.FDb.StartTransaction();
  FDb = &zdroj.FDb;
}

TZdrojSql::TCteniOddeleni::~TCteniOddeleni() {
  // Nothing was written: ending the transaction only lets go of the lock, whichever way it ends.
  if (!FDb || !FDb->InTransaction()) return;
  try {
    FDb->Rollback();
  } catch (const db::ESqlError&) {
    // the connection ends the transaction with it at the latest
  }
}

db::TSqlResult TZdrojSql::DotazVPoradiZapisu(const std::string& sql, const db::TSqlParams& hodnoty) {
  db::TSqlResult r;
  DotazVPoradiZapisu(sql, hodnoty, r);
  return r;
}

void TZdrojSql::DotazVPoradiZapisu(const std::string& sql, const db::TSqlParams& hodnoty, db::TSqlResult& vysledek) {
  if (FDialekt == TDialektSQL::Sqlite && FOtevreny && VyberVseho(sql)) {
    try {
      Dotaz(SRowid(sql), hodnoty, vysledek);
      if (SeradDleRowid(vysledek)) return;
    } catch (const db::ESqlError&) {
      // a table without a rowid: its refusal, or its rows, come from the query as it is
    }
  }
  Dotaz(sql + PoradiZapisu(FDialekt), hodnoty, vysledek);
}

void TZdrojSql::TRadkyUrovne::Zapomen() {
  Nactene = false;
  Pouzitelne = false;
  // The rows read are not asked for again; those of them that were not handed over, and the rows
  // handed over before, lend their room to the next read (its columns keep theirs too).
  std::erase_if(Radky.Rows, [](const db::TRecord& r) { return r.capacity() == 0; });
  for (db::TRecord& r : Volne) Radky.Rows.push_back(std::move(r));
  Volne.clear();
  Delka = 0;
  SloupceKlice.clear();
  SloupecPoradi = -1;
  Druhy.clear();
  Rejstrik.clear();
  Vydane.clear();
}

void TZdrojSql::TRadkyUrovne::VratVysledek() {
  for (db::TRecord& r : Vysledek.Rows) Volne.push_back(std::move(r));
  Vysledek.Rows.clear();
}

void TZdrojSql::ZacniOddeleni() {
  FKlicOddeleni.clear();
  FRadkyDleKlice.clear();
  for (auto& [select, u] : FRadkyOddeleni) {
    u.VratVysledek();
    u.Zapomen();
  }
}

TZdrojSql::TRadkyUrovne& TZdrojSql::Uroven(const char* select) {
  auto misto = std::find_if(FUrovneDleMista.begin(), FUrovneDleMista.end(),
                           [select](const auto& m) { return m.first == select; });
  if (misto == FUrovneDleMista.end() || std::strcmp(misto->second->first.c_str(), select) != 0) {
    auto it = FRadkyOddeleni.find(std::string_view(select));
    if (it == FRadkyOddeleni.end()) it = FRadkyOddeleni.emplace(select, TRadkyUrovne{}).first;
    if (misto == FUrovneDleMista.end()) misto = FUrovneDleMista.emplace(FUrovneDleMista.end(), select, it);
    else misto->second = it;
  }
  return misto->second->second;
}

namespace {

// The table a level's select reads ("select * from T_DIL " gives T_DIL).
std::string TabulkaDotazu(const char* select) {
  const std::string text = select;
  const auto od = sys::UpperAscii(text).find(" FROM ");
  return od == std::string::npos ? std::string() : common::Trimmed(text.substr(od + 6));
}

}  // namespace

const bool* TZdrojSql::CollateTabulky(const char* select) {
  // A table defined with a collation compares texts its own way.
  const std::string tabulka = TabulkaDotazu(select);
  auto collate = FTabulkySCollate.find(tabulka);
  if (collate == FTabulkySCollate.end()) {
    bool ma = true;
    try {
      const db::TSqlResult r =
          FDb.QueryPrepared("select sql from sqlite_master where type='table' and name=?", {db::TValue(tabulka)});
      if (r.Rows.size() == 1) ma = sys::UpperAscii(r.AsString(0, "sql")).find("COLLATE") != std::string::npos;
    } catch (const db::ESqlError&) {
    }
    collate = FTabulkySCollate.emplace(tabulka, ma).first;
  }
  return &collate->second;
}

const TZdrojSql::TTvaryOddeleni* TZdrojSql::TvaryOddeleni(const char* select, const char* const* sloupce,
                                                           const db::TSqlParams& klic, std::size_t delkaOddeleni) {
  if (!TvaryCteni() || !FOtevreny || delkaOddeleni <= FDelkaKliceLHC || klic.size() < FDelkaKliceLHC) return nullptr;
  auto it = FTvaryOddeleni.find(std::string_view(select));
  if (it == FTvaryOddeleni.end()) {
    std::optional<TTvaryOddeleni> tvary;
    const std::string text = select;
    const std::size_t from = sys::UpperAscii(text).find(" FROM ");
    if (from != std::string::npos) {
      std::string sql = "select distinct ";
      for (std::size_t k = FDelkaKliceLHC; k < delkaOddeleni; ++k) sql += std::string(k > FDelkaKliceLHC ? ", " : "") + sloupce[k];
      sql += text.substr(from) + PodminkaKlice(sloupce, FDelkaKliceLHC);
      try {
        const db::TSqlResult r =
            Dotaz(sql, db::TSqlParams(klic.begin(), klic.begin() + static_cast<std::ptrdiff_t>(FDelkaKliceLHC)));
        tvary.emplace();
        for (const db::TRecord& radek : r.Rows) {
          std::vector<std::int64_t> cisla;
          for (const db::TValue& v : radek) {
            tvary->Cela = tvary->Cela && std::holds_alternative<std::int64_t>(v);
            if (const std::optional<std::int32_t> c = CeleCislo32Sql(v)) cisla.push_back(*c);
          }
          if (cisla.size() == radek.size()) tvary->Tvary[cisla].push_back(radek);
        }
      } catch (const db::ESqlError&) {
        // the table's own queries tell why it cannot be asked
        tvary.reset();
      }
    }
    it = FTvaryOddeleni.emplace(select, std::move(tvary)).first;
  }
  return it->second ? &*it->second : nullptr;
}

const std::vector<db::TRecord>* TZdrojSql::JineTvaryOddeleni(TRadkyUrovne& u, const char* select,
                                                             const char* const* sloupce, const db::TSqlParams& klic,
                                                             std::size_t delkaOddeleni) {
  if (klic.size() < delkaOddeleni || !TvaryCteni()) return nullptr;
  if (u.TvaryCteni != FTvaryCteni) {
    u.Tvary = TvaryOddeleni(select, sloupce, klic, delkaOddeleni);
    u.TvaryCteni = FTvaryCteni;
  }
  const TTvaryOddeleni* t = u.Tvary;
  if (t == nullptr) return nullptr;
  // A table that stores every compartment as a whole number holds it in the form a whole number asks.
  if (t->Cela && std::all_of(klic.begin() + static_cast<std::ptrdiff_t>(FDelkaKliceLHC),
                             klic.begin() + static_cast<std::ptrdiff_t>(delkaOddeleni),
                             [](const db::TValue& v) { return std::holds_alternative<std::int64_t>(v); }))
    return nullptr;
  std::vector<std::int64_t> cisla;
  for (std::size_t k = FDelkaKliceLHC; k < delkaOddeleni; ++k) {
    const std::optional<std::int32_t> c = CeleCislo32Sql(klic[k]);
    if (!c) return nullptr;
    cisla.push_back(*c);
  }
  const auto it = t->Tvary.find(cisla);
  if (it == t->Tvary.end()) return nullptr;
  const std::vector<db::TRecord>& tvary = it->second;
  if (tvary.size() == 1 && std::equal(tvary[0].begin(), tvary[0].end(), klic.begin() + static_cast<std::ptrdiff_t>(FDelkaKliceLHC),
                                      StejnaHodnotaSql))
    return nullptr;
  return &tvary;
}

std::pair<std::string, db::TSqlParams> TZdrojSql::KlicDotazu(const char* const* sloupce, std::size_t pocet,
                                                             const db::TSqlParams& klic, std::size_t delkaOddeleni,
                                                             const std::vector<db::TRecord>* tvary) const {
  if (tvary == nullptr) return {PodminkaKlice(sloupce, pocet), db::TSqlParams(klic.begin(), klic.begin() + static_cast<std::ptrdiff_t>(pocet))};
  std::string s = "\nwhere (";
  db::TSqlParams hodnoty;
  for (std::size_t i = 0; i < FDelkaKliceLHC; ++i) {
    s += std::string(i ? ")and(" : "") + sloupce[i] + "=?";
    hodnoty.push_back(klic[i]);
  }
  s += ")and(";
  for (std::size_t t = 0; t < tvary->size(); ++t) {
    s += t ? " or (" : "(";
    for (std::size_t k = FDelkaKliceLHC; k < delkaOddeleni; ++k) {
      s += std::string(k > FDelkaKliceLHC ? " and " : "") + sloupce[k] + "=?";
      hodnoty.push_back((*tvary)[t][k - FDelkaKliceLHC]);
    }
    s += ")";
  }
  for (std::size_t i = delkaOddeleni; i < pocet; ++i) {
    s += std::string(")and(") + sloupce[i] + "=?";
    hodnoty.push_back(klic[i]);
  }
  return {s + ")", std::move(hodnoty)};
}

namespace {

// The values of a row's key columns as the row stores them (kind and value): two rows of one table
// whose texts are equal are both given by a query of those columns, or neither.
std::string PresnyKlicSql(const db::TRecord& radek, const std::vector<int>& sloupce) {
  std::string out;
  for (const int k : sloupce) {
    const db::TValue& v = k >= 0 && static_cast<std::size_t>(k) < radek.size() ? radek[static_cast<std::size_t>(k)] : db::TValue{};
    out += std::to_string(v.index());
    out += ':';
    out += HodnotaProHlaseni(v);
    out += '\x1f';
  }
  return out;
}

}  // namespace

void TZdrojSql::ZacniPruchod() {
  FPrecteneRadky.clear();
  FPrectenaOddeleni.clear();
  FPruchodCely = false;
}

void TZdrojSql::KonecPruchodu(const std::string& podminka, const db::TSqlParams& hodnoty) {
  if (FPruchodCely) return;   // named when the walk ended first
  FPruchodCely = true;
  if (!FJakoCtenar) Sirotci(podminka, hodnoty, false, true);
}

const db::TSqlResult& TZdrojSql::DotazUrovne(const char* select, const char* const* sloupce,
                                             const db::TSqlParams& klic, std::size_t delkaOddeleni,
                                             const char* poradi) {
  const db::TSqlResult& r = DotazUrovneRadky(select, sloupce, klic, delkaOddeleni, poradi);
  // The level's result is its entry's (whichever way it was read): the rows under the key written
  // another way join it.
  if (TRadkyUrovne& u = Uroven(select); &u.Vysledek == &r) {
    const std::size_t sloupcu = u.Vysledek.Columns.size();
    PridejRadkyPodKlicemRodice(select, sloupce, klic, delkaOddeleni, poradi, u.Vysledek);
    if (u.Vysledek.Columns.size() != sloupcu) u.Sloupce = 0;
  }
  // The compartment asked under, and the key columns of every row given.
  std::string oddeleni;
  for (std::size_t k = 0; k < delkaOddeleni && k < klic.size(); ++k) {
    oddeleni += KlicHodnotySql(sloupce[k], klic[k]).value_or("\x1e");
    oddeleni += '\x1f';
  }
  FPrectenaOddeleni.insert(std::move(oddeleni));
  if (r.Rows.empty()) return r;
  std::vector<int> sloupceRadku;
  for (std::size_t k = 0; k < klic.size(); ++k) sloupceRadku.push_back(r.FindColumn(sloupce[k]));
  std::set<std::string>& radky = FPrecteneRadky[TabulkaDotazu(select)];
  for (const db::TRecord& radek : r.Rows) radky.insert(PresnyKlicSql(radek, sloupceRadku));
  return r;
}

void TZdrojSql::PridejRadkyPodKlicemRodice(const char* select, const char* const* sloupce, const db::TSqlParams& klic,
                                           std::size_t delkaOddeleni, const char* poradi, db::TSqlResult& vysledek) {
  if (!FOtevreny || klic.size() <= delkaOddeleni) return;
  const std::size_t delka = klic.size() - delkaOddeleni;
  // A key value by the rule: a NULL is no key of any row, and a text with a NUL byte none this finds
  // (the reader tells such a key from the others apart, and refuses it where it would be another's).
  const auto klicHodnoty = [](const char* sloupec, const db::TValue& v) -> std::optional<std::string> {
    if (const auto* t = std::get_if<std::string>(&v); t && t->find('\0') != std::string::npos) return std::nullopt;
    return KlicHodnotySql(sloupec, v);
  };
  std::string hledany;
  for (std::size_t k = delkaOddeleni; k < klic.size(); ++k) {
    const std::optional<std::string> h = klicHodnoty(sloupce[k], klic[k]);
    if (!h) return;
    hledany += *h + '\x1f';
  }
  // A row's key beyond the compartment by the rule, from its columns `c`.
  const auto klicRadku = [&](const db::TRecord& radek, const std::vector<int>& c) -> std::optional<std::string> {
    std::string out;
    for (std::size_t k = 0; k < delka; ++k) {
      if (c[k] < 0 || static_cast<std::size_t>(c[k]) >= radek.size()) return std::nullopt;
      const std::optional<std::string> h = klicHodnoty(sloupce[delkaOddeleni + k], radek[static_cast<std::size_t>(c[k])]);
      if (!h) return std::nullopt;
      out += *h + '\x1f';
    }
    return out;
  };
  const auto sloupceKlice = [&](const db::TSqlResult& r) {
    std::vector<int> c;
    for (std::size_t k = delkaOddeleni; k < klic.size(); ++k) c.push_back(r.FindColumn(sloupce[k]));
    return c;
  };
  TRadkyDleKlice& d = FRadkyDleKlice[select];
  if (d.Oddeleni.size() != delkaOddeleni || d.Delka != delka ||
      !std::equal(klic.begin(), klic.begin() + static_cast<std::ptrdiff_t>(delkaOddeleni), d.Oddeleni.begin(),
                  StejnaHodnotaSql)) {
    // The compartment's rows of the level, as its queries find the compartment (in every form its
    // table stores it in where those are read).
    d = TRadkyDleKlice{};
    d.Oddeleni.assign(klic.begin(), klic.begin() + static_cast<std::ptrdiff_t>(delkaOddeleni));
    d.Delka = delka;
    const std::vector<db::TRecord>* tvary = JineTvaryOddeleni(Uroven(select), select, sloupce, klic, delkaOddeleni);
    const auto [podminka, hodnoty] = KlicDotazu(sloupce, delkaOddeleni, klic, delkaOddeleni, tvary);
    if (poradi) Dotaz(std::string(select) + podminka + "\norder by " + poradi, hodnoty, d.Radky);
    else DotazVPoradiZapisu(std::string(select) + podminka, hodnoty, d.Radky);
    const std::vector<int> c = sloupceKlice(d.Radky);
    for (std::size_t i = 0; i < d.Radky.Rows.size(); ++i) {
      d.Klice.push_back(klicRadku(d.Radky.Rows[i], c));
      if (d.Klice.back()) d.Rejstrik[*d.Klice.back()].push_back(i);
    }
    d.Vydane.assign(d.Radky.Rows.size(), kNevydany);
  }
  if (d.Radky.Rows.empty()) return;
  // The columns of the compartment's rows in the result, by name.
  std::vector<int> mapa;
  for (const db::TSqlColumn& s : d.Radky.Columns) mapa.push_back(vysledek.Columns.empty() ? -1 : vysledek.FindColumn(s.Name));
  const auto stejnyRadek = [&](const db::TRecord& a, const db::TRecord& b) {
    for (std::size_t c = 0; c < mapa.size() && c < a.size(); ++c)
      if (mapa[c] >= 0 && (static_cast<std::size_t>(mapa[c]) >= b.size() || !(a[c] == b[static_cast<std::size_t>(mapa[c])])))
        return false;
    return true;
  };
  // The rows the query gave are handed over: each is one of the compartment's, not handed over before.
  // One read already under an earlier parent of the same key by the rule (a reader that keeps two
  // elements of one key) is not read a second time.
  const std::vector<int> cVysledku = sloupceKlice(vysledek);
  std::erase_if(vysledek.Rows, [&](const db::TRecord& radek) {
    const std::optional<std::string> k = klicRadku(radek, cVysledku);
    if (!k) return false;
    const auto it = d.Rejstrik.find(*k);
    if (it == d.Rejstrik.end()) return false;
    bool podJinym = false;
    for (const std::size_t i : it->second) {
      if (!stejnyRadek(d.Radky.Rows[i], radek)) continue;
      if (d.Vydane[i] == kNevydany) {
        d.Vydane[i] = kVydanyDotazem;
        return false;
      }
      podJinym = podJinym || d.Vydane[i] == kVydanyPodKlicem;
    }
    return podJinym;
  });
  const auto it = d.Rejstrik.find(hledany);
  if (it == d.Rejstrik.end()) return;
  const std::vector<int> c = sloupceKlice(d.Radky);
  const std::string tabulka = TabulkaDotazu(select);
  const TStromSql& strom = Strom();
  const auto rodic = std::find_if(strom.Rodice.begin(), strom.Rodice.end(),
                                  [&tabulka](const TRodicSql& x) { return tabulka == x.Tabulka; });
  for (const std::size_t i : it->second) {
    if (d.Vydane[i] != kNevydany) continue;
    const db::TRecord& radek = d.Radky.Rows[i];
    // A row whose key is the one asked for, value for value, is the query's own (given or not).
    bool jinak = false;
    for (std::size_t k = 0; k < delka && !jinak; ++k)
      jinak = !StejnaHodnotaSql(radek[static_cast<std::size_t>(c[k])], klic[delkaOddeleni + k]);
    if (!jinak) continue;
    d.Vydane[i] = kVydanyPodKlicem;
    if (vysledek.Columns.empty()) {
      vysledek.Columns = d.Radky.Columns;
      for (std::size_t s = 0; s < mapa.size(); ++s) mapa[s] = static_cast<int>(s);
    }
    db::TRecord novy(vysledek.Columns.size());
    for (std::size_t s = 0; s < mapa.size() && s < radek.size(); ++s)
      if (mapa[s] >= 0 && static_cast<std::size_t>(mapa[s]) < novy.size()) novy[static_cast<std::size_t>(mapa[s])] = radek[s];
    vysledek.Rows.push_back(std::move(novy));
    if (FJakoCtenar) continue;
    std::string oznaceni, rodicuv;
    for (std::size_t k = 0; k < klic.size(); ++k) {
      const int s = d.Radky.FindColumn(sloupce[k]);
      if (s < 0) continue;
      oznaceni += ", " + std::string(sloupce[k]) + " " + HodnotaProHlaseni(radek[static_cast<std::size_t>(s)]);
      if (k >= delkaOddeleni && !StejnaHodnotaSql(radek[static_cast<std::size_t>(s)], klic[k]))
        rodicuv += std::string(rodicuv.empty() ? "" : ", ") + sloupce[k] + " " + HodnotaProHlaseni(klic[k]);
    }
    // The row's own designation, where its table has one beyond the parent's key.
    for (const char* vlastni : {"POR", "PSK", "ETAZ", "DR_ZKR", "ZAL_DR", "KATEGORIE"}) {
      const int s = d.Radky.FindColumn(vlastni);
      if (s >= 0 && oznaceni.find(", " + std::string(vlastni) + " ") == std::string::npos)
        oznaceni += ", " + std::string(vlastni) + " " + HodnotaProHlaseni(radek[static_cast<std::size_t>(s)]);
    }
    ui::OhlasHodnotu("RadekPodKlicemRodiceSQL",
                     "Tabulka " + tabulka + oznaceni + ": řádek patří pod řádek tabulky " +
                         (rodic == strom.Rodice.end() ? std::string("nadřazené úrovně") : std::string(rodic->Rodic)) +
                         " (" + rodicuv + "), jehož klíč je zapsán jinak; čte se pod ním a zpět se zapíše pod jeho klíčem.");
  }
}

const db::TSqlResult& TZdrojSql::DotazUrovneRadky(const char* select, const char* const* sloupce,
                                                  const db::TSqlParams& klic, std::size_t delkaOddeleni,
                                                  const char* poradi) {
  TRadkyUrovne& u = Uroven(select);
  // The forms the level's table stores the compartment in, where they are others than the key's.
  const std::vector<db::TRecord>* tvary = JineTvaryOddeleni(u, select, sloupce, klic, delkaOddeleni);
  // The level's own query, made only where it runs.
  const auto dotaz = [&]() -> const db::TSqlResult& {
    if (tvary != nullptr) {
      auto [podminka, hodnoty] = KlicDotazu(sloupce, klic.size(), klic, delkaOddeleni, tvary);
      std::string s = select + podminka;
      s += poradi ? std::string("\norder by ") + poradi : PoradiZapisu(FDialekt);
      u.Vysledek = Dotaz(s, hodnoty);
      u.Sloupce = 0;
      return u.Vysledek;
    }
    std::string s = select + PodminkaKlice(sloupce, klic.size());
    s += poradi ? std::string("\norder by ") + poradi : PoradiZapisu(FDialekt);
    u.Vysledek = Dotaz(s, klic);
    u.Sloupce = 0;
    return u.Vysledek;
  };
  if (FDialekt != TDialektSQL::Sqlite || !FOtevreny || klic.size() <= delkaOddeleni) return dotaz();
  const auto konecOddeleni = klic.begin() + static_cast<std::ptrdiff_t>(delkaOddeleni);
  if (FKlicOddeleni.size() != delkaOddeleni ||
      !std::equal(klic.begin(), konecOddeleni, FKlicOddeleni.begin(), StejnaHodnotaSql)) {
    for (auto& [sel, urovne] : FRadkyOddeleni) urovne.Zapomen();
    FKlicOddeleni.assign(klic.begin(), konecOddeleni);
  }
  const db::TSqlParams& oddeleni = FKlicOddeleni;
  if (!u.Nactene) {
    u.Nactene = true;
    u.Cislo = ++FPosledniCteni;
    if (!u.Collate) u.Collate = CollateTabulky(select);
    if (FZDavky && KlicDavky(FKlicOddeleni) && RadkyZDavky(u, u.Radky)) {
      // the compartment's rows read ahead: they are what the query below would give
      u.Pouzitelne = true;
    } else if (!*u.Collate) {
      if (u.TextSloupce != sloupce || u.TextDelka != delkaOddeleni || u.DotazPoradi.empty()) {
        const std::string podminka = PodminkaKlice(sloupce, delkaOddeleni);
        u.DotazRowid = VyberVseho(select) ? SRowid(select) + podminka : std::string();
        u.DotazPoradi = std::string(select) + podminka + "\norder by rowid";
        u.TextSloupce = sloupce;
        u.TextDelka = delkaOddeleni;
      }
      // "select * from": the rowid is selected with the rows and they are put in its order here, so
      // that SQLite hands them over in the order of the table's key without sorting them first.
      try {
        if (tvary != nullptr) {
          // the compartment in forms of the table's own: the queries of those forms
          const auto [podminka, hodnoty] = KlicDotazu(sloupce, delkaOddeleni, oddeleni, delkaOddeleni, tvary);
          if (VyberVseho(select)) {
            Dotaz(SRowid(select) + podminka, hodnoty, u.Radky);
            u.Pouzitelne = SeradDleRowid(u.Radky);
          }
          if (!u.Pouzitelne) {
            Dotaz(std::string(select) + podminka + "\norder by rowid", hodnoty, u.Radky);
            u.Pouzitelne = true;
          }
        } else {
          if (!u.DotazRowid.empty()) {
            Dotaz(u.DotazRowid, oddeleni, u.Radky);
            u.Pouzitelne = SeradDleRowid(u.Radky);
          }
          if (!u.Pouzitelne) {
            Dotaz(u.DotazPoradi, oddeleni, u.Radky);
            u.Pouzitelne = true;
          }
        }
      } catch (const db::ESqlError&) {
        // the level is asked query by query, whose refusal reads as it always did
        u.Pouzitelne = false;
      }
    }
    if (u.Pouzitelne) {
      // Every key value of the level's rows must compare here as SQLite compares it. A row's key
      // and order values are read where the row lies, so long as it is not handed over.
      constexpr std::size_t kNeni = static_cast<std::size_t>(-1);
      for (std::size_t k = delkaOddeleni; k < klic.size(); ++k) {
        const int c = u.Radky.FindColumn(sloupce[k]);
        u.SloupceKlice.push_back(c < 0 ? kNeni : static_cast<std::size_t>(c));
      }
      u.SloupecPoradi = poradi ? u.Radky.FindColumn(poradi) : -1;
      if (poradi && u.SloupecPoradi < 0) u.Pouzitelne = false;
      u.Delka = u.SloupceKlice.size();
      for (std::size_t r = 0; u.Pouzitelne && r < u.Radky.Rows.size(); ++r) {
        const db::TRecord& radek = u.Radky.Rows[r];
        for (std::size_t k = 0; u.Pouzitelne && k < u.Delka; ++k)
          if (u.SloupceKlice[k] == kNeni || !StejnyKlicSql(radek[u.SloupceKlice[k]], klic[delkaOddeleni + k]))
            u.Pouzitelne = false;
      }
      u.Vydane.assign(u.Radky.Rows.size(), false);
      if (u.Pouzitelne) {
        // Every row's key has the kind of the key asked for first: keys of those kinds are looked up
        // by their digest.
        for (std::size_t k = delkaOddeleni; k < klic.size(); ++k) u.Druhy.push_back(klic[k].index());
        u.Rejstrik.reserve(u.Vydane.size());
        for (std::size_t r = 0; r < u.Vydane.size(); ++r) {
          const db::TRecord& radek = u.Radky.Rows[r];
          const auto hodnota = [&radek, &u](std::size_t k) -> const db::TValue& { return radek[u.SloupceKlice[k]]; };
          u.Rejstrik.emplace_back(OtiskKliceSql(hodnota, u.Delka), r);
        }
        std::sort(u.Rejstrik.begin(), u.Rejstrik.end());
      }
    }
  }
  if (!u.Pouzitelne) return dotaz();
  const std::size_t radku = u.Vydane.size();
  const std::size_t delka = klic.size() - delkaOddeleni;
  std::vector<std::size_t>& vybrane = u.Vybrane;
  vybrane.clear();
  // A level without rows in the compartment has none of any key.
  if (radku > 0) {
    const auto hledana = [&klic, delkaOddeleni](std::size_t k) -> const db::TValue& { return klic[delkaOddeleni + k]; };
    // Whether the row not handed over yet holds the key asked for (nullopt: values SQLite would
    // compare otherwise).
    const auto shoda = [&](std::size_t r) -> std::optional<bool> {
      const db::TRecord& radek = u.Radky.Rows[r];
      for (std::size_t k = 0; k < delka; ++k) {
        const std::optional<bool> s = StejnyKlicSql(radek[u.SloupceKlice[k]], hledana(k));
        if (!s || !*s) return s;
      }
      return true;
    };
    bool rejstrikem = delka == u.Delka && u.Druhy.size() == delka;
    for (std::size_t k = 0; rejstrikem && k < delka; ++k)
      rejstrikem = hledana(k).index() == u.Druhy[k] &&
                   (std::holds_alternative<std::string>(hledana(k)) || std::holds_alternative<std::int64_t>(hledana(k)));
    if (rejstrikem) {
      // Keys of the kinds of the rows' keys: each compares with each row's key as SQLite compares them,
      // so the rows of an equal key are among the rows of the key's digest.
      const std::uint64_t otisk = OtiskKliceSql(hledana, delka);
      const auto od = std::lower_bound(u.Rejstrik.begin(), u.Rejstrik.end(), std::pair<std::uint64_t, std::size_t>(otisk, 0));
      for (auto i = od; i != u.Rejstrik.end() && i->first == otisk; ++i) {
        const std::size_t r = i->second;
        // A row of the digest handed over already (a parent whose key repeats): the database is asked.
        if (u.Vydane[r]) return dotaz();
        if (shoda(r).value_or(false)) vybrane.push_back(r);
      }
    } else if (delka == u.Delka) {
      // Keys of other kinds are compared row by row, while every row is at hand.
      if (std::find(u.Vydane.begin(), u.Vydane.end(), true) != u.Vydane.end()) return dotaz();
      for (std::size_t r = 0; r < radku; ++r) {
        const std::optional<bool> s = shoda(r);
        if (!s) return dotaz();
        if (*s) vybrane.push_back(r);
      }
    }
    if (poradi) {
      if (u.SloupecPoradi < 0) return dotaz();
      const auto c = static_cast<std::size_t>(u.SloupecPoradi);
      // Rows of equal order come as the database's plan gives them: those the database is asked for.
      if (!SeradUrcite(vybrane, [&u, c](std::size_t i) -> const db::TValue& { return u.Radky.Rows[i][c]; }))
        return dotaz();
    }
  }
  if (u.Sloupce != u.Cislo) {
    // Mostly the columns of the compartment before: only their kinds are taken then.
    if (u.Vysledek.Columns.size() == u.Radky.Columns.size() &&
        std::equal(u.Vysledek.Columns.begin(), u.Vysledek.Columns.end(), u.Radky.Columns.begin(),
                   [](const db::TSqlColumn& a, const db::TSqlColumn& b) { return StejneBajtySql(a.Name, b.Name); })) {
      for (std::size_t k = 0; k < u.Radky.Columns.size(); ++k) u.Vysledek.Columns[k].Type = u.Radky.Columns[k].Type;
    } else {
      u.Vysledek.Columns = u.Radky.Columns;
    }
    u.Sloupce = u.Cislo;
  }
  u.VratVysledek();
  for (std::size_t r : vybrane) {
    u.Vysledek.Rows.push_back(std::move(u.Radky.Rows[r]));
    u.Vydane[r] = true;
  }
  return u.Vysledek;
}

// ------------------------------------------------------------------------------------ reading ahead

namespace {

// The whole number a key value holds, if it holds one.
std::optional<std::int64_t> CeleKliceSql(const db::TValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return std::nullopt;
}

// A digest of the texts of the columns `sloupce` of a row (none is anything but a text: checked before).
std::uint64_t OtiskTextuSql(const db::TRecord& radek, const std::vector<std::size_t>& sloupce) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::size_t c : sloupce) {
    for (unsigned char ch : std::get<std::string>(radek[c])) h = (h ^ ch) * 1099511628211ULL;
    h = (h ^ 0x100) * 1099511628211ULL;
  }
  return h;
}
// How the texts in `sloupce` of row `a` stand to those of row `b`, column by column, byte by byte:
// below 0, 0 (equal) or above 0.
int PorovnejTexty(const db::TRecord& a, const db::TRecord& b, const std::vector<std::size_t>& sloupce) {
  for (std::size_t c : sloupce)
    if (const int x = std::get<std::string>(a[c]).compare(std::get<std::string>(b[c])); x != 0) return x;
  return 0;
}
bool StejneTexty(const db::TRecord& a, const db::TRecord& b, const std::vector<std::size_t>& sloupce) {
  return PorovnejTexty(a, b, sloupce) == 0;
}

// The rows `od` … `konec` of `r` by the digest of their texts in `sloupce` (`otisky` lends its room).
void OtiskyRadku(const db::TSqlResult& r, std::size_t od, std::size_t konec, const std::vector<std::size_t>& sloupce,
                 std::vector<std::pair<std::uint64_t, std::size_t>>& otisky) {
  otisky.clear();
  for (std::size_t i = od; i < konec; ++i) otisky.emplace_back(OtiskTextuSql(r.Rows[i], sloupce), i);
  std::sort(otisky.begin(), otisky.end());
}

// Whether no two of the rows `od` … `konec` hold the same texts in `sloupce`.
bool JedenKazdyKlic(const db::TSqlResult& r, std::size_t od, std::size_t konec, const std::vector<std::size_t>& sloupce,
                    std::vector<std::pair<std::uint64_t, std::size_t>>& otisky) {
  if (konec - od < 2) return true;
  // Mostly the rows come in the order of their texts, each above the one before: none twice.
  std::size_t dalsi = od + 1;
  while (dalsi < konec && PorovnejTexty(r.Rows[dalsi - 1], r.Rows[dalsi], sloupce) < 0) ++dalsi;
  if (dalsi == konec) return true;
  OtiskyRadku(r, od, konec, sloupce, otisky);
  for (std::size_t i = 1; i < otisky.size(); ++i)
    for (std::size_t j = i; j-- > 0 && otisky[j].first == otisky[i].first;)
      if (StejneTexty(r.Rows[otisky[j].second], r.Rows[otisky[i].second], sloupce)) return false;
  return true;
}

// Whether the rows `od` … `konec` of each key (their texts in `sloupce`) are in an order SQLite gives
// for sure by their values in the column `poradi` (none equal, none of a kind it orders otherwise). A
// digest two keys share is taken as unsure.
bool UrcitePoradi(const db::TSqlResult& r, std::size_t od, std::size_t konec, const std::vector<std::size_t>& sloupce,
                  std::size_t poradi, std::vector<std::pair<std::uint64_t, std::size_t>>& otisky) {
  if (konec - od < 2) return true;
  // Mostly the rows come in the order of their texts, the rows of one key one after another, each
  // before the next for sure by its order value: that order is sure.
  std::size_t dalsi = od + 1;
  for (; dalsi < konec; ++dalsi) {
    const int k = PorovnejTexty(r.Rows[dalsi - 1], r.Rows[dalsi], sloupce);
    if (k > 0) break;
    if (k == 0) {
      const std::optional<int> p = PoradiSql(r.Rows[dalsi - 1][poradi], r.Rows[dalsi][poradi]);
      if (!p || *p >= 0) break;
    }
  }
  if (dalsi == konec) return true;
  OtiskyRadku(r, od, konec, sloupce, otisky);
  std::vector<std::size_t> stejne;
  for (std::size_t i = 0; i < otisky.size();) {
    std::size_t j = i + 1;
    while (j < otisky.size() && otisky[j].first == otisky[i].first) ++j;
    stejne.clear();
    for (std::size_t k = i; k < j; ++k) {
      if (!StejneTexty(r.Rows[otisky[i].second], r.Rows[otisky[k].second], sloupce)) return false;
      stejne.push_back(otisky[k].second);
    }
    if (stejne.size() > 1 &&
        !SeradUrcite(stejne, [&r, poradi](std::size_t x) -> const db::TValue& { return r.Rows[x][poradi]; }))
      return false;
    i = j;
  }
  return true;
}

}  // namespace

bool TZdrojSql::KlicDavky(const db::TSqlParams& klic) const {
  if (klic.size() != 4) return false;
  const std::optional<std::int64_t> k[] = {CeleKliceSql(klic[0]), CeleKliceSql(klic[1]), CeleKliceSql(klic[2]),
                                           CeleKliceSql(klic[3])};
  return k[0] == FKod && k[1] == FId && k[2] == FOddeleniDavky.first && k[3] == FOddeleniDavky.second;
}

long long TZdrojSql::ZmenySpojeni() {
  const db::TSqlResult r = FDb.QueryPrepared("select total_changes()", {});
  return r.Rows.empty() || r.Rows[0].empty() ? -1 : db::TSqlResult::AsInteger(r.Rows[0][0]);
}

void TZdrojSql::ZapomenDavku(bool uvolnit) {
  FDavka.clear();
  FDavkaPlatna = false;
  for (auto& [select, u] : FRadkyOddeleni) {
    u.VDavce = false;
    u.Skupiny.clear();
    if (uvolnit) {
      u.Davka = {};
    } else {
      // rows taken out of it hold no room; the others' room serves the next read
      std::erase_if(u.Davka.Rows, [](const db::TRecord& r) { return r.capacity() == 0; });
    }
  }
}

bool TZdrojSql::NactiDavku(const std::vector<TTabulkaDavkySql>& tabulky,
                           const std::vector<std::pair<std::int32_t, std::int32_t>>& oddeleni) {
  ZapomenDavku();
  if (FDialekt != TDialektSQL::Sqlite || FRezim != TRezimOtevreni::Cteni || !FOtevreny || oddeleni.empty()) return false;
  FDavka = oddeleni;
  const auto vDavce = [this](std::int64_t odd, std::int64_t oddId) {
    return std::binary_search(FDavka.begin(), FDavka.end(), std::pair<std::int64_t, std::int64_t>(odd, oddId),
                              [](const auto& a, const auto& b) {
                                return std::pair<std::int64_t, std::int64_t>(a) < std::pair<std::int64_t, std::int64_t>(b);
                              });
  };
  const db::TSqlParams hodnoty = {db::TValue(FKod), db::TValue(FId), db::TValue(std::int64_t{FDavka.front().first}),
                                  db::TValue(std::int64_t{FDavka.back().first})};
  bool platna = true;
  for (const TTabulkaDavkySql& t : tabulky) {
    TRadkyUrovne& u = Uroven(t.Select);
    if (!u.Collate) u.Collate = CollateTabulky(t.Select);
    // A table that stores a compartment in another form than a whole number is not found by ranges of
    // whole numbers: its compartments are asked for one by one.
    const TTvaryOddeleni* tvary = TvaryOddeleni(t.Select, t.Sloupce, hodnoty, FDelkaKliceLHC + 2);
    if (*u.Collate || !VyberVseho(t.Select) || tvary == nullptr || !tvary->Cela) {
      platna = false;
      break;
    }
    // Ordered by the compartment (which a key beginning with the compartment gives without sorting),
    // each compartment's rows put in the order of the rowid here.
    const std::string dotaz = SRowid(t.Select) + "\nwhere (" + t.Sloupce[0] + "=?)and(" + t.Sloupce[1] + "=?)and(" +
                              t.Sloupce[2] + ">=?)and(" + t.Sloupce[2] + "<=?)\norder by " + t.Sloupce[2] + ", " +
                              t.Sloupce[3];
    try {
      Dotaz(dotaz, hodnoty, u.Davka);
    } catch (const db::ESqlError&) {
      // the table is asked compartment by compartment, whose refusal reads as it always did
      platna = false;
      break;
    }
    db::TSqlResult& r = u.Davka;
    // The columns of the compartment, of the key the table is asked by and of the key it asks by.
    const std::size_t delka = std::max(t.DelkaDotazu, t.DelkaRodice);
    std::vector<std::size_t> sl;
    for (std::size_t k = 2; platna && k < delka; ++k) {
      const int c = r.FindColumn(t.Sloupce[k]);
      if (c < 0 || static_cast<std::size_t>(c) + 1 >= r.Columns.size()) platna = false;
      else sl.push_back(static_cast<std::size_t>(c));
    }
    const int poradi = t.Poradi ? r.FindColumn(t.Poradi) : -1;
    if (!platna || (t.Poradi && (poradi < 0 || static_cast<std::size_t>(poradi) + 1 >= r.Columns.size()))) {
      platna = false;
      break;
    }
    // Every row: a compartment of whole numbers, texts in the rest of the key, a whole rowid.
    const std::size_t cRowid = r.Columns.size() - 1;
    for (std::size_t i = 0; platna && i < r.Rows.size(); ++i) {
      const db::TRecord& radek = r.Rows[i];
      if (radek.size() != r.Columns.size() || !std::holds_alternative<std::int64_t>(radek[sl[0]]) ||
          !std::holds_alternative<std::int64_t>(radek[sl[1]]) || !std::holds_alternative<std::int64_t>(radek[cRowid]))
        platna = false;
      for (std::size_t k = 2; platna && k < sl.size(); ++k)
        if (!std::holds_alternative<std::string>(radek[sl[k]])) platna = false;
    }
    if (!platna) break;
    const auto cislo = [&r, &sl](std::size_t i) {
      return std::pair(std::get<std::int64_t>(r.Rows[i][sl[0]]), std::get<std::int64_t>(r.Rows[i][sl[1]]));
    };
    std::vector<db::TRecord> serazene;
    serazene.reserve(r.Rows.size());
    std::vector<std::size_t>& skupina = FRadkySkupiny;
    for (std::size_t od = 0; platna && od < r.Rows.size();) {
      const auto c = cislo(od);
      std::size_t konec = od + 1;
      while (konec < r.Rows.size() && cislo(konec) == c) ++konec;
      if (konec < r.Rows.size() && cislo(konec) < c) platna = false;   // not in the order asked for
      if (platna && vDavce(c.first, c.second)) {
        skupina.clear();
        for (std::size_t i = od; i < konec; ++i) skupina.push_back(i);
        std::sort(skupina.begin(), skupina.end(), [&r, cRowid](std::size_t x, std::size_t y) {
          return std::get<std::int64_t>(r.Rows[x][cRowid]) < std::get<std::int64_t>(r.Rows[y][cRowid]);
        });
        for (std::size_t i = 1; i < skupina.size(); ++i)
          if (std::get<std::int64_t>(r.Rows[skupina[i - 1]][cRowid]) == std::get<std::int64_t>(r.Rows[skupina[i]][cRowid]))
            platna = false;   // rowids that do not order the rows for sure
        for (std::size_t i : skupina) {
          r.Rows[i].pop_back();
          serazene.push_back(std::move(r.Rows[i]));
        }
      }
      od = konec;
    }
    if (!platna) break;
    for (db::TRecord& zbyly : r.Rows)
      if (zbyly.capacity() > 0) r.Spare.push_back(std::move(zbyly));
    r.Rows = std::move(serazene);
    r.Columns.pop_back();
    u.Skupiny.clear();
    // Each row's digest of the key it asks the levels below by and of the key it is asked by.
    const std::vector<std::size_t> rodic(sl.begin() + 2, sl.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(t.DelkaRodice, 4) - 2));
    const std::vector<std::size_t> dotazu(sl.begin() + 2, sl.begin() + static_cast<std::ptrdiff_t>(t.DelkaDotazu - 2));
    for (std::size_t od = 0; platna && od < r.Rows.size();) {
      const auto c = std::pair(std::get<std::int64_t>(r.Rows[od][sl[0]]), std::get<std::int64_t>(r.Rows[od][sl[1]]));
      std::size_t konec = od + 1;
      while (konec < r.Rows.size() && std::pair(std::get<std::int64_t>(r.Rows[konec][sl[0]]),
                                                std::get<std::int64_t>(r.Rows[konec][sl[1]])) == c)
        ++konec;
      u.Skupiny.emplace_back(static_cast<std::int32_t>(c.first), static_cast<std::int32_t>(c.second), od, konec);
      // A parent's key stored twice would ask the levels below twice; levels of equal order come as the
      // database's plan gives them: such a compartment is asked by its own queries.
      if (!rodic.empty() && !JedenKazdyKlic(r, od, konec, rodic, FOtisky)) platna = false;
      if (platna && poradi >= 0 && !UrcitePoradi(r, od, konec, dotazu, static_cast<std::size_t>(poradi), FOtisky))
        platna = false;
      od = konec;
    }
    if (!platna) break;
    u.VDavce = true;
  }
  if (!platna) {
    ZapomenDavku();
    return false;
  }
  FZmenyDavky = ZmenySpojeni();
  FSnimekDavky = FDb.InSnapshot() ? FDb.TransactionSerial() : 0;
  FDavkaPlatna = true;
  return true;
}

bool TZdrojSql::DavkaPlati(std::int32_t odd, std::int32_t oddId) {
  if (!FDavkaPlatna || !FOtevreny || !std::binary_search(FDavka.begin(), FDavka.end(), std::pair(odd, oddId)))
    return false;
  // Rows the connection wrote since, or a transaction of its own, may change what the queries give.
  const bool snimek = FDb.InSnapshot() && FSnimekDavky == FDb.TransactionSerial();
  if ((FDb.InTransaction() && !snimek) || ZmenySpojeni() != FZmenyDavky) {
    ZapomenDavku();
    return false;
  }
  return true;
}

bool TZdrojSql::RadkyZDavky(const char* select, db::TSqlResult& radky) {
  if (!FZDavky) return false;
  return RadkyZDavky(Uroven(select), radky);
}

bool TZdrojSql::RadkyZDavky(TRadkyUrovne& u, db::TSqlResult& radky) {
  if (!u.VDavce || !FDavkaPlatna) return false;
  // The rows held give their room to the batch's next read.
  for (db::TRecord& r : radky.Rows)
    if (r.capacity() > 0) u.Davka.Spare.push_back(std::move(r));
  radky.Rows.clear();
  for (db::TRecord& r : radky.Spare) u.Davka.Spare.push_back(std::move(r));
  radky.Spare.clear();
  if (radky.Columns.size() != u.Davka.Columns.size() ||
      !std::equal(radky.Columns.begin(), radky.Columns.end(), u.Davka.Columns.begin(),
                  [](const db::TSqlColumn& a, const db::TSqlColumn& b) { return StejneBajtySql(a.Name, b.Name); }))
    radky.Columns = u.Davka.Columns;
  const auto it = std::lower_bound(u.Skupiny.begin(), u.Skupiny.end(), FOddeleniDavky, [](const auto& s, const auto& c) {
    return std::pair(std::get<0>(s), std::get<1>(s)) < c;
  });
  if (it == u.Skupiny.end() || std::pair(std::get<0>(*it), std::get<1>(*it)) != FOddeleniDavky) return true;
  for (std::size_t i = std::get<2>(*it); i < std::get<3>(*it); ++i) radky.Rows.push_back(std::move(u.Davka.Rows[i]));
  // The kind of each column as the compartment's own query gives it: that of its last value not null.
  for (std::size_t k = 0; k < radky.Columns.size(); ++k) {
    radky.Columns[k].Type = db::TFieldType::Alpha;
    for (std::size_t i = radky.Rows.size(); i-- > 0;) {
      if (const std::optional<db::TFieldType> druh = DruhHodnotySql(radky.Rows[i][k])) {
        radky.Columns[k].Type = *druh;
        break;
      }
    }
  }
  return true;
}

namespace {

// The refusal of a replacement that would lose or mix the rows `radky` its walk did not read.
EChybaZdroje OdmitnutiNenactenych(const std::string& databaze, const std::string& jednotka,
                                  const std::vector<std::string>& radky) {
  std::string seznam;
  for (const std::string& r : radky) seznam += (seznam.empty() ? "" : "; ") + r;
  return EChybaZdroje("Databáze " + databaze + " obsahuje u " + jednotka +
                      " řádky, které se nenačítají, protože mají klíč řádku, který se načítá (řádek uložený "
                      "vícekrát, klíč se znakem NUL nebo klíč nadřazeného řádku zapsaný jinak): " + seznam +
                      ". Nahrazením jednotky by se ztratily nebo smíchaly s novými řádky, proto se nic "
                      "nesmaže ani nezapíše a databáze zůstává, jak byla. Opravte nebo smažte je v databázi.");
}

}  // namespace

void TZdrojSql::ProjdiJakoCtenar(const char* databaze, const std::string& jednotka,
                                 const std::function<void()>& zuzeni) {
  FDatabazeCtenare = databaze;
  FJednotkaCtenare = jednotka;
  std::vector<std::string> vedle;
  {
    const ui::TMutedRowMessages ticho;
    const TRadkyVedleNactenych zaznam;
    struct TJakoCtenar {
      explicit TJakoCtenar(bool& f) : F(f) { F = true; }
      ~TJakoCtenar() { F = false; }
      bool& F;
    } const jakoCtenar(FJakoCtenar);
    NaZacatekOddeleni();
    if (zuzeni) zuzeni();
    model::TLHC lhc;
    while (NactiDalsiOddeleni(lhc)) lhc.GetOddeleniMN()->FreeAll();
    vedle = zaznam.Radky();
  }
  if (vedle.empty()) return;
  throw OdmitnutiNenactenych(databaze, jednotka, vedle);
}

void TZdrojSql::Commit() {
  ProZapis();
  if (FDb.InTransaction()) FDb.Commit();
  FOtevreny = false;
}

void TZdrojSql::Rollback() {
  if (!FOtevreny) return;
  FOtevreny = false;
  if (FRezim == TRezimOtevreni::Zapis && FDb.Connected() && FDb.InTransaction()) FDb.Rollback();
}


namespace {

// The key of a row's first `n` columns (named `sloupce`) by the rule of a key, KlicHodnotySql; nullopt
// where one is null.
std::optional<std::string> KlicPredkuSql(const db::TRecord& radek, const char* const* sloupce, std::size_t n) {
  std::string out;
  for (std::size_t k = 0; k < n && k < radek.size(); ++k) {
    const std::optional<std::string> h = KlicHodnotySql(sloupce[k], radek[k]);
    if (!h) return std::nullopt;
    out += *h;
    out += '\x1f';
  }
  return out;
}

}  // namespace

TSirotciSql TZdrojSql::Sirotci(const std::string& podminka, const db::TSqlParams& hodnotyPodminky, bool mazani,
                               bool jenNenactene) {
  const TStromSql& strom = Strom();
  const auto vyber = [&](const char* t, std::size_t n) {
    std::string sql = "select ";
    for (std::size_t k = 0; k < n; ++k) sql += std::string(k ? "," : "") + strom.Sloupce[k];
    return Dotaz(sql + " from " + t + "\nwhere " + podminka, hodnotyPodminky);
  };
  // The keys of each table above another, read once for all the tables below it.
  std::map<std::string, std::set<std::string>> klicePredku;
  const auto klice = [&](const char* t, std::size_t n) -> const std::set<std::string>& {
    const auto [it, nove] = klicePredku.try_emplace(t);
    if (nove)
      for (const db::TRecord& r : vyber(t, n).Rows)
        if (std::optional<std::string> k = KlicPredkuSql(r, strom.Sloupce, n)) it->second.insert(std::move(*k));
    return it->second;
  };
  TSirotciSql out;
  // The rows of the compartments the whole walk read that no query of it gave, under a row by the rule.
  const bool nenactene = FPruchodCely && (mazani || jenNenactene);
  std::vector<std::string> nenacteneRadky;
  std::vector<int> vsechnySloupce;
  for (const char* tabulka : strom.Tabulky) {
    auto& [podminkaTabulky, hodnoty] = out[tabulka];
    // The tables above it, the nearest first, each with the columns its rows are found by.
    std::vector<std::pair<const char*, std::size_t>> predci;
    for (const char* t = tabulka;;) {
      const auto r = std::find_if(strom.Rodice.begin(), strom.Rodice.end(),
                                  [t](const TRodicSql& x) { return std::strcmp(x.Tabulka, t) == 0; });
      if (r == strom.Rodice.end()) break;
      predci.emplace_back(r->Rodic, r->Sloupcu);
      t = r->Rodic;
    }
    if (predci.empty()) continue;
    const std::size_t n = predci.front().second;
    std::set<std::string> nazvane;
    vsechnySloupce.resize(n);
    for (std::size_t k = 0; k < n; ++k) vsechnySloupce[k] = static_cast<int>(k);
    const auto precteneTabulky = FPrecteneRadky.find(std::string_view(tabulka));
    for (const db::TRecord& r : vyber(tabulka, n).Rows) {
      std::size_t chybi = predci.size();
      for (std::size_t a = 0; a < predci.size() && chybi == predci.size(); ++a) {
        const std::optional<std::string> k = KlicPredkuSql(r, strom.Sloupce, predci[a].second);
        if (!k || !klice(predci[a].first, predci[a].second).contains(*k)) chybi = a;
      }
      const auto oznaceniRadku = [&] {
        std::string o;
        for (std::size_t k = 0; k < n && k < r.size(); ++k)
          o += (k ? ", " : "") + std::string(strom.Sloupce[k]) + " " + HodnotaProHlaseni(r[k]);
        return o;
      };
      if (chybi == predci.size()) {
        // A row under a row by the rule: read, unless no query of the walk gave it.
        if (!nenactene) continue;
        const std::optional<std::string> oddeleni = KlicPredkuSql(r, strom.Sloupce, strom.DelkaOddeleni);
        if (!oddeleni || !FPrectenaOddeleni.contains(*oddeleni)) continue;
        std::string presny = PresnyKlicSql(r, vsechnySloupce);
        if (precteneTabulky != FPrecteneRadky.end() && precteneTabulky->second.contains(presny)) continue;
        if (!nazvane.insert(std::move(presny)).second) continue;
        if (mazani) {
          nenacteneRadky.push_back("tabulka " + std::string(tabulka) + ", řádek " + oznaceniRadku());
          continue;
        }
        ui::ReportRowMessage("RadekPodJinymKlicemSQL",
                             "Tabulka " + std::string(tabulka) + ", " + oznaceniRadku() + ": řádek patří pod řádek tabulky " +
                                 predci.front().first +
                                 ", jehož klíč je zapsán jinak nebo který se nenačítá jako druhý řádek téhož klíče, "
                                 "proto se nenačítá.");
        continue;
      }
      if (jenNenactene) continue;
      const std::string oznaceni = oznaceniRadku();
      std::string presne = oznaceni;
      for (std::size_t k = 0; k < n && k < r.size(); ++k) presne += '\x1f' + std::to_string(r[k].index());
      if (!nazvane.insert(presne).second) continue;
      std::string cast;
      for (std::size_t k = 0; k < n && k < r.size(); ++k) {
        cast += std::string(k ? ")and(" : "(") + strom.Sloupce[k] + (db::IsNull(r[k]) ? " is null" : "=?");
        if (!db::IsNull(r[k])) hodnoty.push_back(r[k]);
      }
      podminkaTabulky += "and(not(" + cast + ")))";
      // A row of a compartment whose number or identifier is no number is named with its compartment.
      bool oddeleni = true;
      for (std::size_t k = strom.DelkaLHC; k < strom.DelkaOddeleni && k < r.size(); ++k)
        oddeleni = oddeleni && CeleCislo32Sql(r[k]);
      if (oddeleni)
        ui::ReportRowMessage("RadekBezNadrazenehoSQL",
                             "Tabulka " + std::string(tabulka) + ", " + oznaceni +
                                 ": řádek nemá nadřazený řádek v tabulce " + predci[chybi].first + ", proto se nenačítá" +
                                 (mazani ? " a v databázi zůstává, jak byl: nic z něj se nesmaže." : "."));
    }
  }
  if (!nenacteneRadky.empty()) throw OdmitnutiNenactenych(FDatabazeCtenare, FJednotkaCtenare, nenacteneRadky);
  return out;
}

void TZdrojSql::JednotkaZapsanaJinak(const db::TSqlParams& jednotka, bool mazani) {
  if (FDialekt != TDialektSQL::Sqlite) return;   // a server's number columns hold numbers only
  const TStromSql& strom = Strom();
  std::string sloupceJednotky;
  for (std::size_t k = 0; k < strom.DelkaLHC; ++k) sloupceJednotky += std::string(k ? ", " : "") + strom.Sloupce[k];
  for (const char* tabulka : strom.Tabulky) {
    // The forms of the unit's key the table holds (one query its key's index serves), then the rows of
    // each form that is the unit's by the rule but not the whole numbers it is asked by.
    const db::TSqlResult tvary = Dotaz("select distinct " + sloupceJednotky + " from " + tabulka, {});
    for (const db::TRecord& tvar : tvary.Rows) {
      bool jeJednotky = true, stejne = true;
      for (std::size_t k = 0; k < strom.DelkaLHC && k < tvar.size() && jeJednotky; ++k) {
        jeJednotky = KlicHodnotySql(strom.Sloupce[k], tvar[k]) == KlicHodnotySql(strom.Sloupce[k], jednotka[k]);
        stejne = stejne && StejnaHodnotaSql(tvar[k], jednotka[k]);
      }
      if (!jeJednotky || stejne) continue;
      const auto rodic = std::find_if(strom.Rodice.begin(), strom.Rodice.end(),
                                      [tabulka](const TRodicSql& x) { return std::strcmp(x.Tabulka, tabulka) == 0; });
      const std::size_t n = rodic == strom.Rodice.end() ? strom.DelkaOddeleni : rodic->Sloupcu;
      std::string sql = "select ";
      for (std::size_t k = 0; k < n; ++k) sql += std::string(k ? "," : "") + strom.Sloupce[k];
      // Those the unit's own condition does not give, as the database compares them.
      const std::string podminka = PodminkaKlice(strom.Sloupce, strom.DelkaLHC);
      db::TSqlParams hodnoty = tvar;
      hodnoty.insert(hodnoty.end(), jednotka.begin(), jednotka.begin() + static_cast<std::ptrdiff_t>(strom.DelkaLHC));
      const db::TSqlResult r = Dotaz(sql + " from " + tabulka + podminka + "and(not(" + podminka.substr(7) + "))", hodnoty);
      for (const db::TRecord& radek : r.Rows) {
        std::string oznaceni;
        for (std::size_t k = 0; k < n && k < radek.size(); ++k)
          oznaceni += (k ? ", " : "") + std::string(strom.Sloupce[k]) + " " + HodnotaProHlaseni(radek[k]);
        ui::ReportRowMessage("JednotkaJinakSQL",
                             "Tabulka " + std::string(tabulka) + ", " + oznaceni +
                                 ": klíč jednotky je zapsán jinak než celým číslem, řádek se nenačítá" +
                                 (mazani ? " a v databázi zůstává, jak byl: nic z něj se nesmaže." : "."));
      }
    }
  }
}

TSirotciSql TZdrojSql::SirotciOddeleni(const std::string& jednotka, const db::TSqlParams& hodnotyJednotky,
                                       const std::vector<db::TValue>& tvary) {
  db::TSqlParams hodnoty = hodnotyJednotky;
  std::string oddeleni = jednotka + "and(";
  for (std::size_t i = 0; i < tvary.size(); ++i) {
    oddeleni += std::string(i ? " or " : "") + "ODD=?";
    hodnoty.push_back(tvary[i]);
  }
  return Sirotci(oddeleni + ")", hodnoty);
}

void TZdrojSql::Close() { Rollback(); }

}  // namespace dozizi::stores::sql
