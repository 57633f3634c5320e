#include "stores/sql/sqlhodnoty.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "common/datumy.h"
#include "common/designations.h"
#include "common/sqlliterals.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "model/calc/pravidla.h"
#include "model/lesnimnozina.h"
#include "model/levels/lesniprvek.h"
#include "model/levels/urovne.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

// The property of that name. The stores set and read the same few names of the same few classes for
// every row, so what a class's name found is kept: by the class and the place of the name, whose text
// must still be the one found (a name given in a buffer may change).
const framework::TPropInfo& VlastnostSql(model::TLesniPrvek& e, const char* jmeno) {
  struct TNalezena {
    const framework::TMetaClass* Trida = nullptr;
    const char* Misto = nullptr;
    std::string Jmeno;
    const framework::TPropInfo* Vlastnost = nullptr;
  };
  constexpr int kBitu = 10;
  constexpr std::size_t kPocet = std::size_t{1} << kBitu;
  thread_local std::array<TNalezena, kPocet> nalezene;
  const framework::TMetaClass& trida = e.GetClass();
  const std::uint64_t a = reinterpret_cast<std::uintptr_t>(&trida), b = reinterpret_cast<std::uintptr_t>(jmeno);
  // Two places for every hash, so that two names of the same hash (which depends on where the names
  // lie) do not push each other out for every row: the one found last is kept first.
  TNalezena* dvojice =
      &nalezene[(((a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL)) >> (64 - kBitu)) & ~std::size_t{1}];
  for (int k = 0; k < 2; ++k) {
    const TNalezena& m = dvojice[k];
    if (m.Trida == &trida && m.Misto == jmeno && std::strcmp(m.Jmeno.c_str(), jmeno) == 0) return *m.Vlastnost;
  }
  const framework::TPropInfo* p = trida.FindProperty(jmeno);
  if (!p) throw std::logic_error(e.ClassName() + " nemá vlastnost " + jmeno);
  std::swap(dvojice[0], dvojice[1]);
  TNalezena& n = dvojice[0];
  n.Trida = &trida;
  n.Misto = jmeno;
  n.Jmeno = jmeno;
  n.Vlastnost = p;
  return *p;
}

// An ordinal property (integer, character, enumeration, set, Int64): written as TPropInfo::Write
// writes its value, without a value slot of every kind.
bool JeOrdinalni(const framework::TPropInfo& p) {
  return framework::IsOrdinalKind(p.Kind) || p.Kind == framework::TTypeKind::tkInt64;
}

bool JeTextova(const framework::TPropInfo& p) {
  return p.Kind == framework::TTypeKind::tkString || p.Kind == framework::TTypeKind::tkLString;
}

// A whole number made of one optional sign and digits only.
bool CeleCislo(std::string_view t, std::int64_t& v) {
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = t.data() + t.size();
  // from_chars takes a minus itself; a plus is passed over here, and a second sign after it is no number.
  if (*b == '+' && ++b != e && *b == '-') return false;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// The value without the blanks (spaces) at its ends; a control byte (NUL, tab, new line) is no blank
// and stays, so that a value that holds one is no number and no day.
std::string_view BezMezerNaKrajichSql(std::string_view t) {
  const std::size_t b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// Whether a result's column has the name (case ignored); the name as it is written, the usual case,
// is found without folding its letters.
[[gnu::always_inline]] inline bool MaJmenoSloupce(const std::string& sloupec, std::string_view jmeno) {
  return sloupec.size() == jmeno.size() && (StejneBajtySql(sloupec, jmeno) || sys::SameTextAscii(sloupec, jmeno));
}

// The value of column `sloupec` in row `radek`, the columns looked through from position `od` on and
// then from the first: the columns of one table (each name once) taken in the table's order are each
// found at the first look. `od` moves past the column found. A row or column that is not there is
// refused as TSqlResult::Value refuses it.
const db::TValue& HodnotaSloupce(const db::TSqlResult& r, std::size_t radek, std::string_view sloupec, std::size_t& od) {
  const std::size_t n = r.Columns.size();
  if (radek < r.Rows.size() && r.Rows[radek].size() == n) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (od + k) % n;
      if (MaJmenoSloupce(r.Columns[i].Name, sloupec)) {
        od = i + 1;
        return r.Rows[radek][i];
      }
    }
  }
  return r.Value(radek, sloupec);
}

std::string TextHodnoty(const db::TValue& v) {
  if (std::holds_alternative<db::TTimestamp>(v) || std::holds_alternative<db::TDate>(v)) return DatumZeSloupce(v);
  return db::TSqlResult::AsString(v);
}

}  // namespace

TDialektSQL DialektDatabaze(const db::TSqlDatabase& d) { return d.IsSqlite() ? TDialektSQL::Sqlite : TDialektSQL::Oracle; }

std::string PoradiZapisu(TDialektSQL dialekt) { return dialekt == TDialektSQL::Sqlite ? "\norder by rowid" : ""; }

std::string PrikazProDialekt(const std::string& sql, TDialektSQL dialekt) {
  if (dialekt == TDialektSQL::Oracle) return sql;
  std::string out = sql;
  for (std::size_t p = out.find("ZUR."); p != std::string::npos; p = out.find("ZUR.", p)) out.erase(p, 4);
  return out;
}

std::string PrikazVlozeni(const std::string& insert, std::size_t pocetHodnot, const std::string& dalsi) {
  std::string s = insert + "\nVALUES      (";
  for (std::size_t i = 0; i < pocetHodnot; ++i) s += i == 0 ? "?" : ",?";
  return s + dalsi + ")";
}

db::TValue SqlInt(std::int64_t v) { return db::TValue(v); }
db::TValue SqlText(const std::string& v) { return db::TValue(v); }
db::TValue SqlTrim(const std::string& v) { return db::TValue(common::Trimmed(v)); }

db::TValue SqlCislo(std::string_view v) {
  const std::string lit = common::CisloProSQL(v);
  if (lit == "null") return {};
  std::int64_t i = 0;
  if (CeleCislo(lit, i)) return db::TValue(i);
  return db::TValue(std::strtod(lit.c_str(), nullptr));
}

db::TValue SqlReal(double v, int desetinnychMist) {
  const double k = std::pow(10.0, desetinnychMist);
  const double zaokrouhlene = std::nearbyint(v * k) / k;
  // A real so large that its hundredths lie beyond the largest real has no fraction to round: it is
  // bound as it is (never as the infinity its product gives).
  if (!std::isfinite(zaokrouhlene) && std::isfinite(v)) return db::TValue(v);
  return db::TValue(zaokrouhlene);
}

db::TValue SqlDatum(std::string_view den) {
  // A text that is no day of the calendar is stored as no date.
  const std::optional<common::TDenKalendare> d = common::DenZTextu(den);
  if (!d) return {};
  return db::TValue(db::TDate{d->Rok, d->Mesic, d->Den});
}

db::TValue SqlIntNeboNull(std::int64_t v) { return v > 0 ? db::TValue(v) : db::TValue{}; }

db::TValue SqlKod(std::string_view v) {
  const std::string t = common::BezMezer(v);
  if (t.empty()) return {};
  std::int64_t i = 0;
  if (CeleCislo(t, i)) return db::TValue(i);
  return db::TValue(t);
}

std::string DatumZeSloupce(const db::TValue& v) {
  const db::TDate* d = nullptr;
  if (const auto* ts = std::get_if<db::TTimestamp>(&v)) d = &ts->Date;
  if (const auto* dd = std::get_if<db::TDate>(&v)) d = dd;
  if (d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d->Day % 100, d->Month % 100, d->Year % 10000);
    return buf;
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    // A date kept as text by the database ("yyyy-mm-dd …").
    int r = 0, m = 0, den = 0;
    if (s->size() >= 10 && std::sscanf(s->c_str(), "%4d-%2d-%2d", &r, &m, &den) == 3) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", den % 100, m % 100, r % 10000);
      return buf;
    }
    return *s;
  }
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  return {};
}

namespace {

// A date kept as a text, by the one rule of dates (common/datumy.h); blanks alone are no value.
std::optional<std::string> DatumZTextu(std::string_view text) {
  if (BezMezerNaKrajichSql(text).empty()) return std::string();
  const std::optional<common::TDenKalendare> d = common::DenZTextu(text);
  if (!d) return std::nullopt;
  return common::DenNaTextDvojmistne(*d);
}

}  // namespace

std::optional<std::string> DatumZeSloupceSql(const db::TValue& v) {
  if (db::IsNull(v)) return std::string();
  const db::TDate* d = nullptr;
  if (const auto* ts = std::get_if<db::TTimestamp>(&v)) d = &ts->Date;
  if (const auto* dd = std::get_if<db::TDate>(&v)) d = dd;
  if (d) {
    if (!common::JeDenKalendare(d->Day, d->Month, d->Year)) return std::nullopt;
    return common::DenNaTextDvojmistne({d->Year, d->Month, d->Day, false});
  }
  if (const auto* s = std::get_if<std::string>(&v)) return DatumZTextu(*s);
  return std::nullopt;
}

namespace {

// A whole number in digits: CeleCislo's form, optionally followed by "." and zeros only.
bool CeleCisloTextu(std::string_view t, std::int64_t& v) {
  if (const std::size_t tecka = t.find('.'); tecka != std::string_view::npos) {
    if (t.find_first_not_of('0', tecka + 1) != std::string_view::npos) return false;
    t = t.substr(0, tecka);
  }
  return CeleCislo(t, v);
}

// What a report says a value is not: "celé číslo do 32 bitů", "celé číslo od 0 do 255".
std::string RozsahCelehoCisla(std::int64_t dolni, std::int64_t horni) {
  if (dolni == INT64_MIN && horni == INT64_MAX) return "celé číslo do 64 bitů";
  if (dolni == INT32_MIN && horni == INT32_MAX) return "celé číslo do 32 bitů";
  if (dolni == kNejmensiCele32Sql && horni == INT32_MAX) return "celé číslo od -2147483647 do 2147483647";
  return "celé číslo od " + std::to_string(dolni) + " do " + std::to_string(horni);
}

// A value CeleCisloSql refuses, named and counted among the values read other than given: a text by
// the reason of the one reading of whole numbers, any other value by the range it is not in.
void HlasCeleCislo(const db::TValue& v, const char* sloupec, const TTabulkaSql& t, const db::TSqlResult& r,
                   std::size_t radek, std::int64_t dolni, std::int64_t horni) {
  const auto* text = std::get_if<std::string>(&v);
  ui::OhlasHodnotu("CeleCisloSQL", "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " +
                                       KlicRadkuSql(t, r, radek) + ": hodnota " + HodnotaProHlaseni(v) + " " +
                                       (text ? sys::ProcNeniCeleCislo(*text, dolni, horni)
                                             : "není " + RozsahCelehoCisla(dolni, horni)) +
                                       ", zůstává prázdná.");
}

// Whether a value of a number column holds no number: NULL, or a text of blanks alone ('', '  ': what a
// database filled from a spreadsheet holds), which the readers take as 0 or as an empty code.
bool PrazdnaHodnotaSql(const db::TValue& v) {
  if (db::IsNull(v)) return true;
  const auto* s = std::get_if<std::string>(&v);
  return s != nullptr && BezMezerNaKrajichSql(*s).empty();
}

bool MaSloupec(const std::vector<const char*>& seznam, const char* sloupec) {
  return std::any_of(seznam.begin(), seznam.end(), [sloupec](const char* s) { return std::strcmp(s, sloupec) == 0; });
}

// A NULL or a blank text of a number column, which the model keeps as 0 (`kod`: as an empty code) and
// every store so writes back otherwise than given: named and counted among the values read other than
// given, unless the writers write that column's 0 as NULL again (TTabulkaSql::NullZpet).
void HlasNullJakoNulu(const db::TValue& v, const char* sloupec, const TTabulkaSql& t, const db::TSqlResult& r,
                      std::size_t radek, bool kod = false) {
  if (!PrazdnaHodnotaSql(v) || MaSloupec(t.NullZpet, sloupec)) return;
  ui::OhlasHodnotu("NullSQL", "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " +
                                  KlicRadkuSql(t, r, radek) + ": hodnota " + HodnotaProHlaseni(v) +
                                  (kod ? " se čte jako prázdná, sklad ji nevrátí, jak je dána."
                                       : " se čte a zapíše dál jako 0."));
}

}  // namespace

std::optional<std::int64_t> CeleCisloSql(const db::TValue& v, std::int64_t dolni, std::int64_t horni) {
  std::int64_t i = 0;
  if (const auto* x = std::get_if<std::int64_t>(&v)) {
    i = *x;
  } else if (db::IsNull(v)) {
    return 0;
  } else if (const auto* r = std::get_if<double>(&v)) {
    // The bounds are powers of two, so exact as doubles; NaN fails the comparison.
    if (!(*r >= -9223372036854775808.0 && *r < 9223372036854775808.0) || std::trunc(*r) != *r) return std::nullopt;
    i = static_cast<std::int64_t>(*r);
  } else if (const auto* b = std::get_if<bool>(&v)) {
    i = *b ? 1 : 0;
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    if (BezMezerNaKrajichSql(*s).empty()) return 0;   // a blank text is no value, as null
    // A text is read by the one reading of whole numbers, as every other route reads one.
    return sys::CeleCisloDane(*s, dolni, horni);
  } else if (const auto* bcd = std::get_if<db::TBcd>(&v)) {
    if (!CeleCisloTextu(bcd->Text, i)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (i < dolni || i > horni) return std::nullopt;
  return i;
}

std::optional<std::int32_t> CeleCislo32Sql(const db::TValue& v) {
  if (db::IsNull(v)) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&v); s && BezMezerNaKrajichSql(*s).empty()) return std::nullopt;
  const std::optional<std::int64_t> i = CeleCisloSql(v, kNejmensiCele32Sql, INT32_MAX);
  if (!i) return std::nullopt;
  return static_cast<std::int32_t>(*i);
}

std::vector<std::string> CeleSloupceTabulek(std::initializer_list<const TTabulkaSql*> tabulky,
                                            std::vector<const char*> TTabulkaSql::*seznam) {
  std::vector<std::string> out;
  for (const TTabulkaSql* t : tabulky)
    for (const char* s : t->*seznam) out.push_back(std::string(t->Jmeno) + "." + s);
  return out;
}

std::string KlicRadkuSql(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek) {
  std::string out;
  for (const char* s : t.Klic) {
    const int i = r.FindColumn(s);
    if (i < 0 || radek >= r.Rows.size() || static_cast<std::size_t>(i) >= r.Rows[radek].size()) continue;
    out += (out.empty() ? "" : ", ") + std::string(s) + " " + HodnotaProHlaseni(r.Rows[radek][static_cast<std::size_t>(i)]);
  }
  return out;
}

std::optional<std::int64_t> CtiCeleSql(const db::TSqlResult& r, std::size_t radek, const char* sloupec,
                                       const TTabulkaSql& t, std::int64_t dolni, std::int64_t horni) {
  const db::TValue& v = SloupecHodnota(r, radek, sloupec);
  const std::optional<std::int64_t> i = CeleCisloSql(v, dolni, horni);
  if (!i) HlasCeleCislo(v, sloupec, t, r, radek, dolni, horni);
  else HlasNullJakoNulu(v, sloupec, t, r, radek);
  return i;
}

void CtiPoradiSql(const db::TSqlResult& r, std::size_t radek, const char* sloupec, const TTabulkaSql& t) {
  const db::TValue& v = SloupecHodnota(r, radek, sloupec);
  if (!PrazdnaHodnotaSql(v) && CeleCisloSql(v)) return;
  ui::OhlasHodnotu("PoradiSQL", "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " +
                                    KlicRadkuSql(t, r, radek) + ": hodnota " + HodnotaProHlaseni(v) +
                                    " není pořadí (celé číslo), řádek se čte, kam ho databáze zařadí, a zapíše se "
                                    "dál s pořadím svého místa.");
}

void OhlasDrevinuSql(const model::TDrevina& d, const db::TSqlResult& r, std::size_t radek, const TTabulkaSql& t) {
  const auto ohlas = [&](const char* klic, const char* sloupec, const std::string& hodnota, const std::string& proc) {
    ui::OhlasHodnotu(klic, "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " +
                               KlicRadkuSql(t, r, radek) + ": hodnota " + hodnota + " " + proc);
  };
  if (const std::optional<std::int64_t> dana = CeleCisloSql(SloupecHodnota(r, radek, "BON_A")))
    if (const std::string proc = d.ProcBON_AJinak(*dana); !proc.empty()) ohlas("BonitaSQL", "BON_A", std::to_string(*dana), proc);
  // The class as the row holds it: the column's text as the database gives it.
  static const int slotGenKlas = model::TDrevina::Rozlozeni().SlotPodleJmena("GEN_KLAS");
  if (const std::string proc = d.ProcGEN_KLASJinak(d.HodS(slotGenKlas)); !proc.empty())
    ohlas("GenKlasSQL", "GEN_KLAS", HodnotaProHlaseni(SloupecHodnota(r, radek, "GEN_KLAS")), proc);
  const db::TValue& imise = SloupecHodnota(r, radek, "IMISE");
  if (const std::string proc = model::TDrevina::ProcIMISEJinak(TextHodnoty(imise)); !proc.empty())
    ohlas("ImiseSQL", "IMISE", HodnotaProHlaseni(imise), proc);
}

bool NovyPrvekSql(model::TLesniMnozina& mn, const std::string& klic) {
  const int pred = mn.GetCount();
  mn.SetNovyNeboAktualniPrvek(klic);
  return mn.GetCount() > pred && mn.GetAktualniPrvek() != nullptr;
}

std::string KlicOznaceniSql(std::string_view sloupec, std::string_view text) {
  using common::TUrovenKlice;
  const TUrovenKlice uroven = sloupec == "DIL"   ? TUrovenKlice::Dilec
                              : sloupec == "POR"  ? TUrovenKlice::Porost
                              : sloupec == "PSK"  ? TUrovenKlice::Skupina
                              : sloupec == "ETAZ" ? TUrovenKlice::Etaz
                              : sloupec == "DR_ZKR" || sloupec == "ZAL_DR" ? TUrovenKlice::Drevina
                                                                           : TUrovenKlice::Jina;
  return common::KlicOznaceni(uroven, text);
}

std::optional<std::string> KlicHodnotySql(std::string_view sloupec, const db::TValue& v) {
  if (db::IsNull(v)) return std::nullopt;
  static constexpr std::string_view kOznaceni[] = {"DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAL_DR", "KATEGORIE"};
  const bool oznaceni = std::find(std::begin(kOznaceni), std::end(kOznaceni), sloupec) != std::end(kOznaceni);
  if (!oznaceni)
    if (const std::optional<std::int64_t> c = CeleCisloSql(v)) return "#" + std::to_string(*c);
  const auto* s = std::get_if<std::string>(&v);
  return KlicOznaceniSql(sloupec, s ? *s : TextHodnoty(v));
}

bool KlicJinehoPrvkuSql(model::TLesniMnozina& mn, const std::string& klic) {
  return model::KlicJinakZapsany(mn, klic, common::TUrovenKlice::Jina).has_value();
}

bool NovyPrvekSql(model::TLesniMnozina& mn, const std::string& klic, bool) {
  if (KlicJinehoPrvkuSql(mn, klic)) return false;
  return NovyPrvekSql(mn, klic);
}

bool JenMistoPorostuSql(model::TPorost& p) {
  return common::Trimmed(p.GetPOR()) == "-" && common::Trimmed(VlText(p, "MAJ_KOD")).empty() &&
         p.GetPorostniSkupinaMN()->GetCount() == 0 && p.GetBezlesiMN()->GetCount() == 0 &&
         p.GetJinyPozemekMN()->GetCount() == 0;
}

bool JenMistoDilceSql(model::TDilec& d) {
  if (common::Trimmed(d.GetDIL()) != "-" || !d.BylNoveVytvoren()) return false;
  model::TOddeleni* o = d.OwnerOddeleni();
  if (!o || o->GetDilecMN()->GetCount() != 1) return false;
  model::TPorostMN* pmn = d.GetPorostMN();
  for (int i = 0; i < pmn->GetCount(); ++i) {
    auto* p = dynamic_cast<model::TPorost*>(pmn->Get(i));
    if (!p || !JenMistoPorostuSql(*p)) return false;
  }
  return true;
}

std::string KlicPoskozeniSql(const db::TValue& druh) {
  if (const std::optional<std::int64_t> i = CeleCisloSql(druh, kNejmensiCele32Sql, INT32_MAX); i && !db::IsNull(druh))
    return std::to_string(*i);
  return TextHodnoty(druh);
}

std::string OznaceniRadkuSql(model::TLesniPrvek& e) {
  if (auto* x = dynamic_cast<model::TLHC*>(&e))
    return "LHC " + std::to_string(VlCele(*x, "LHC_KOD")) + "/" + std::to_string(VlCele(*x, "LHC_KOD_ID"));
  return model::OznaceniProUzivatele(e);
}

namespace {
thread_local TRadkyVedleNactenych* gRadkyVedleNactenych = nullptr;

void PoznamenejRadekVedleNactenych(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek) {
  if (gRadkyVedleNactenych != nullptr)
    gRadkyVedleNactenych->Pridej("tabulka " + std::string(t.Jmeno) + ", řádek " + KlicRadkuSql(t, r, radek));
}
}  // namespace

TRadkyVedleNactenych::TRadkyVedleNactenych() : FVnejsi(gRadkyVedleNactenych) { gRadkyVedleNactenych = this; }
TRadkyVedleNactenych::~TRadkyVedleNactenych() { gRadkyVedleNactenych = FVnejsi; }

void HlasRadekVicekrat(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek, bool jenKlic) {
  if (!jenKlic) PoznamenejRadekVedleNactenych(t, r, radek);
  ui::ReportRowMessage("RadekVicekratSQL", "Tabulka " + std::string(t.Jmeno) + ", řádek " + KlicRadkuSql(t, r, radek) +
                                               ": řádek se stejným klíčem je v tabulce vícekrát, načten je jen "
                                               "první z nich.");
}

void HlasRadekCtenyJako(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek, const std::string& jako) {
  PoznamenejRadekVedleNactenych(t, r, radek);
  ui::ReportRowMessage("RadekCtenyJakoSQL", "Tabulka " + std::string(t.Jmeno) + ", řádek " + KlicRadkuSql(t, r, radek) +
                                                ": klíč se čte jako \"" + jako +
                                                "\", a to je klíč jiného řádku, který je načten; řádek se nenačte "
                                                "(ani nic pod ním), aby se řádky nesmíchaly.");
}

db::TValue SqlDatumPrvku(model::TLesniPrvek& e, const char* vlastnost, const char* tabulka, int& vynechane) {
  const std::string text = VlText(e, vlastnost);
  db::TValue v = SqlDatum(text);
  if (db::IsNull(v) && !common::Trimmed(text).empty()) {
    ++vynechane;
    ui::ReportRowMessage("DatumZapisSQL", "Tabulka " + std::string(tabulka) + ", sloupec " + vlastnost + ", řádek " +
                                              OznaceniRadkuSql(e) + ": hodnota \"" + text +
                                              "\" není den kalendáře, zapsána prázdná.");
  }
  // A year of two digits gets its century by the rule of dates: the day stored is named, as a narrow
  // column of a VUZ store names the day it keeps.
  if (const auto* den = std::get_if<db::TDate>(&v); den != nullptr && common::DenZTextu(text)->RokDvemaCislicemi)
    ui::ReportRowMessage("DatumRokSQL", "Tabulka " + std::string(tabulka) + ", sloupec " + vlastnost + ", řádek " +
                                            OznaceniRadkuSql(e) + ": hodnota \"" + common::Trimmed(text) +
                                            "\" má rok dvěma číslicemi, zapsán je den " +
                                            common::DenNaTextDvojmistne({den->Year, den->Month, den->Day, false}) + ".");
  return v;
}

std::string PoznamkaProSql(const std::vector<std::string>& radky) {
  std::string out;
  for (std::size_t i = 0; i < radky.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += radky[i];
  }
  return out;
}

void PridejRadkyPoznamkySql(std::vector<std::string>& radky, std::string_view text) {
  for (std::size_t od = 0;;) {
    const std::size_t konec = text.find("\r\n", od);
    if (konec == std::string_view::npos) {
      radky.emplace_back(text.substr(od));
      return;
    }
    radky.emplace_back(text.substr(od, konec - od));
    od = konec + 2;
  }
}

std::string HodnotaProHlaseni(const db::TValue& v) {
  if (db::IsNull(v)) return "NULL";
  if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  if (const auto* b = std::get_if<db::TBytes>(&v)) return "blob (" + std::to_string(b->Data.size()) + " B)";
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* r = std::get_if<double>(&v)) {
    // As the program writes reals, where that gives the value back; otherwise every digit it has
    // (7.000000000000001 is no whole number, while its text of 15 digits would read 7).
    std::string text = framework::FloatToText(*r);
    char* konec = nullptr;
    if (const double zpet = std::strtod(text.c_str(), &konec); zpet == *r || *r != *r) return text;
    char buf[40];
    const auto [kde, chyba] = std::to_chars(buf, buf + sizeof buf, *r);
    return chyba == std::errc() ? std::string(buf, kde) : text;
  }
  if (const auto* bcd = std::get_if<db::TBcd>(&v)) return bcd->Text;
  if (std::holds_alternative<db::TTimestamp>(v) || std::holds_alternative<db::TDate>(v)) return DatumZeSloupce(v);
  return "?";
}

std::string KlicRadkuSql(std::initializer_list<const char*> sloupce, const db::TSqlParams& hodnoty) {
  std::string out;
  std::size_t i = 0;
  for (const char* s : sloupce) {
    if (i >= hodnoty.size()) break;
    out += (i ? ", " : "") + std::string(s) + " " + HodnotaProHlaseni(hodnoty[i]);
    ++i;
  }
  return out;
}

void CtiDatumSql(model::TLesniPrvek& e, const char* vlastnost, const db::TSqlResult& r, std::size_t radek,
                 const char* sloupec, const std::string& tabulka, const std::string& klicRadku) {
  CtiDatumSql(e, vlastnost, r, radek, sloupec, tabulka, [&klicRadku] { return klicRadku; });
}

void CtiDatumSql(model::TLesniPrvek& e, const char* vlastnost, const db::TSqlResult& r, std::size_t radek,
                 const char* sloupec, const std::string& tabulka, const std::function<std::string()>& klicRadku) {
  const db::TValue& v = SloupecHodnota(r, radek, sloupec);
  const std::optional<std::string> datum = DatumZeSloupceSql(v);
  if (!datum)
    ui::OhlasHodnotu("DatumSQL", "Tabulka " + tabulka + ", sloupec " + sloupec + ", řádek " + klicRadku() +
                                         ": hodnota " + HodnotaProHlaseni(v) + " není datum, zůstává prázdná.");
  // A year of two digits got its century by the rule of dates: the day read is named, as the writers
  // name the day they store.
  const auto* text = std::get_if<std::string>(&v);
  if (datum && text != nullptr && !datum->empty()) {
    if (const auto den = common::DenZTextu(*text); den && den->RokDvemaCislicemi)
      ui::ReportRowMessage("DatumRokSQL", "Tabulka " + tabulka + ", sloupec " + sloupec + ", řádek " + klicRadku() +
                                              ": hodnota \"" + common::Trimmed(*text) +
                                              "\" má rok dvěma číslicemi, přečten je den " + *datum + ".");
  }
  NastavVlText(e, vlastnost, datum.value_or(std::string()));
}

std::int64_t VlCele(model::TLesniPrvek& e, const char* jmeno) {
  const framework::TPropInfo& p = VlastnostSql(e, jmeno);
  if (p.Kind == framework::TTypeKind::tkFloat) return std::llround(p.Read(e).Float);
  if (JeTextova(p)) return common::NaCeleCislo(p.Read(e).Str);
  return p.Read(e).Ord;
}

std::string VlText(model::TLesniPrvek& e, const char* jmeno) {
  const framework::TPropInfo& p = VlastnostSql(e, jmeno);
  if (JeTextova(p)) return p.Read(e).Str;
  return framework::GetPropTextByIndex(&e, p.Index);
}

double VlReal(model::TLesniPrvek& e, const char* jmeno) {
  const framework::TPropInfo& p = VlastnostSql(e, jmeno);
  if (p.Kind == framework::TTypeKind::tkFloat) return p.Read(e).Float;
  if (JeTextova(p)) return common::NaReal(p.Read(e).Str);
  return static_cast<double>(p.Read(e).Ord);
}

namespace {

// The setters by a property found already. A whole number is set for every value a column list
// reads: without a call of its own.
[[gnu::always_inline]] inline void NastavCele(model::TLesniPrvek& e, const framework::TPropInfo& p, std::int64_t v) {
  if (JeOrdinalni(p)) {
    if (p.SetOrd) p.SetOrd(e, v);
    return;
  }
  framework::TPropValue h;
  if (p.Kind == framework::TTypeKind::tkFloat) h.Float = static_cast<double>(v);
  else if (JeTextova(p)) h.Str = std::to_string(v);
  else h.Ord = v;
  p.Write(e, h);
}

void NastavText(model::TLesniPrvek& e, const framework::TPropInfo& p, const std::string& v) {
  if (p.Kind == framework::TTypeKind::tkString) {
    // As TPropInfo::Write writes a text, without copying it into a value slot first.
    if (p.SetStr) p.SetStr(e, v);
  } else if (JeTextova(p)) {
    framework::TPropValue h;
    h.Str = v;
    p.Write(e, h);
  } else {
    framework::SetPropText(e, p, v);
  }
}

void NastavReal(model::TLesniPrvek& e, const framework::TPropInfo& p, double v) {
  if (p.Kind == framework::TTypeKind::tkFloat) {
    if (p.SetFloat) p.SetFloat(e, v);
    return;
  }
  framework::TPropValue h;
  if (p.Kind == framework::TTypeKind::tkFloat) h.Float = v;
  else if (JeTextova(p)) h.Str = framework::FloatToText(v);
  else h.Ord = std::llround(v);
  p.Write(e, h);
}

}  // namespace

void NastavVlCele(model::TLesniPrvek& e, const char* jmeno, std::int64_t v) {
  NastavCele(e, VlastnostSql(e, jmeno), v);
}

void NastavVlText(model::TLesniPrvek& e, const char* jmeno, const std::string& v) {
  NastavText(e, VlastnostSql(e, jmeno), v);
}

void NastavVlReal(model::TLesniPrvek& e, const char* jmeno, double v) { NastavReal(e, VlastnostSql(e, jmeno), v); }

const db::TValue& SloupecHodnota(const db::TSqlResult& r, std::size_t radek, const char* sloupec) {
  // The places found last for a name (by where the name lies) are tried first: a result of the stores
  // names each column once, so the column of the name there is the one TSqlResult::Value finds. Two
  // places for every hash, so that two names of one hash, or one name asked of results whose columns
  // lie apart, do not push each other out for every row: the one found last is kept first.
  struct TMisto {
    const char* Jmeno = nullptr;
    std::size_t Index = 0;
  };
  constexpr int kBitu = 9;
  constexpr std::size_t kPocet = std::size_t{1} << kBitu;
  thread_local std::array<TMisto, kPocet> mista;
  TMisto* dvojice =
      &mista[((reinterpret_cast<std::uintptr_t>(sloupec) * 0x9E3779B97F4A7C15ULL) >> (64 - kBitu)) & ~std::size_t{1}];
  if (radek < r.Rows.size()) {
    const db::TRecord& radekVysledku = r.Rows[radek];
    for (int k = 0; k < 2; ++k) {
      const TMisto& m = dvojice[k];
      if (m.Jmeno == sloupec && m.Index < r.Columns.size() && m.Index < radekVysledku.size() &&
          MaJmenoSloupce(r.Columns[m.Index].Name, sloupec))
        return radekVysledku[m.Index];
    }
  }
  const db::TValue& v = r.Value(radek, sloupec);
  const db::TRecord& radekVysledku = r.Rows[radek];
  if (&v >= radekVysledku.data() && &v < radekVysledku.data() + radekVysledku.size()) {
    dvojice[1] = dvojice[0];
    dvojice[0] = {sloupec, static_cast<std::size_t>(&v - radekVysledku.data())};
  }
  return v;
}

std::int64_t SloupecCele(const db::TSqlResult& r, std::size_t radek, const char* sloupec) {
  return db::TSqlResult::AsInteger(SloupecHodnota(r, radek, sloupec));
}

namespace {

// A text with its NUL bytes as blanks, each text that held one named: "Tabulka POROST, sloupec
// POR_TEXT, řádek LHC_KOD 4711, ODD 7 …: znak NUL …".
std::string BezNul(std::string text, const std::string& kde) {
  std::replace(text.begin(), text.end(), '\0', ' ');
  ui::ReportRowMessage("NulovyBajtSQL", kde + ": znak NUL (nulový bajt) žádný jiný sklad neuloží, je nahrazen mezerou.");
  return text;
}

}  // namespace

std::string SloupecText(const db::TSqlResult& r, std::size_t radek, const char* sloupec) {
  return TextHodnoty(SloupecHodnota(r, radek, sloupec));
}

std::string SloupecText(const db::TSqlResult& r, std::size_t radek, const char* sloupec, const TTabulkaSql& t) {
  std::string text = TextHodnoty(SloupecHodnota(r, radek, sloupec));
  if (text.find('\0') == std::string::npos) return text;
  return BezNul(std::move(text), "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " + KlicRadkuSql(t, r, radek));
}

TKlicSql KlicSql(const db::TSqlResult& r, std::size_t radek, const char* sloupec, const TTabulkaSql& t) {
  TKlicSql k;
  const db::TValue& v = SloupecHodnota(r, radek, sloupec);
  k.Ulozeny = TextHodnoty(v);
  k.Hodnota = db::IsNull(v) ? db::TValue(k.Ulozeny) : v;
  if (k.Ulozeny.find('\0') == std::string::npos) {
    k.Klic = k.Ulozeny;
    return k;
  }
  k.Klic = BezNul(k.Ulozeny, "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " + KlicRadkuSql(t, r, radek));
  return k;
}

void HlasRadekVicekrat(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek, bool nahrazen,
                       const char* sloupec) {
  if (!nahrazen) {
    HlasRadekVicekrat(t, r, radek);
    return;
  }
  PoznamenejRadekVedleNactenych(t, r, radek);
  ui::ReportRowMessage("KlicSNulouSQL", "Tabulka " + std::string(t.Jmeno) + ", sloupec " + sloupec + ", řádek " +
                                            KlicRadkuSql(t, r, radek) +
                                            ": klíč se znakem NUL nahrazeným mezerou je klíčem jiného řádku, řádek se "
                                            "nenačte (ani nic pod ním), aby se řádky nesmíchaly.");
}

std::optional<double> RealSql(const db::TValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* t = std::get_if<std::string>(&v)) return sys::RealDane(*t);
  if (db::IsNull(v)) return 0.0;
  return std::nullopt;
}

double SloupecReal(const db::TSqlResult& r, std::size_t radek, const char* sloupec) {
  return db::TSqlResult::AsFloat(SloupecHodnota(r, radek, sloupec));
}

std::int64_t SloupecCele(TSloupecVysledku& s, std::size_t radek) { return db::TSqlResult::AsInteger(s.Hodnota(radek)); }

std::string SloupecText(TSloupecVysledku& s, std::size_t radek) { return TextHodnoty(s.Hodnota(radek)); }

bool SloupecNull(const db::TSqlResult& r, std::size_t radek, const char* sloupec) {
  return db::IsNull(SloupecHodnota(r, radek, sloupec));
}

db::TSqlParams SqlPridej(const db::TSqlParams& klic, std::initializer_list<db::TValue> dalsi) {
  db::TSqlParams out;
  out.reserve(klic.size() + dalsi.size());
  out.assign(klic.begin(), klic.end());
  out.insert(out.end(), dalsi);
  return out;
}

db::TSqlParams SqlPridej(db::TSqlParams&& klic, std::initializer_list<db::TValue> dalsi) {
  klic.insert(klic.end(), dalsi);
  return std::move(klic);
}

db::TValue HodInt(model::TLesniPrvek& e, const char* vlastnost) { return SqlInt(VlCele(e, vlastnost)); }
db::TValue HodText(model::TLesniPrvek& e, const char* vlastnost) { return SqlText(VlText(e, vlastnost)); }
db::TValue HodReal2(model::TLesniPrvek& e, const char* vlastnost) { return SqlReal(VlReal(e, vlastnost), 2); }

TCteniSloupcu::TCteniSloupcu(const TTabulkaSql& tabulka, std::initializer_list<TSloupecSql> sloupce)
    : FTabulka(tabulka) {
  FPolozky.reserve(sloupce.size());
  for (const TSloupecSql& s : sloupce) {
    TPolozka& p = FPolozky.emplace_back();
    p.Sloupec = s;
    p.Jmeno = s.Sloupec;
    p.Vlastnost = s.Vlastnost ? s.Vlastnost : s.Sloupec;
    const bool celyVTabulce = MaSloupec(tabulka.Cele, s.Sloupec);
    if (celyVTabulce && s.Druh == 'R')
      throw std::logic_error(std::string(tabulka.Jmeno) + "." + s.Sloupec + " je celé číslo, ne reálné");
    p.Cele = s.Druh == 'I' || celyVTabulce;
    p.Kod = s.Druh == 'S' && MaSloupec(tabulka.Kody, s.Sloupec);
  }
}

void TCteniSloupcu::Cti(model::TLesniPrvek& e, const db::TSqlResult& r, std::size_t radek) {
  const framework::TMetaClass& trida = e.GetClass();
  const std::size_t n = r.Columns.size();
  const bool radekCely = radek < r.Rows.size() && r.Rows[radek].size() == n;
  std::size_t od = 0;
  for (TPolozka& p : FPolozky) {
    // The column where it was last, while that column has the name; else looked for from the place
    // after the column before it.
    const db::TValue* h = nullptr;
    if (radekCely && p.Index < n && MaJmenoSloupce(r.Columns[p.Index].Name, p.Jmeno)) {
      h = &r.Rows[radek][p.Index];
      od = p.Index + 1;
    }
    if (!h) {
      h = &HodnotaSloupce(r, radek, p.Jmeno, od);
      p.Index = radekCely && od > 0 && &r.Rows[radek][od - 1] == h ? od - 1 : static_cast<std::size_t>(-1);
    }
    if (p.Trida != &trida) {
      p.Info = &VlastnostSql(e, p.Vlastnost);
      p.Trida = &trida;
      // An integer property takes its own range; a property of another kind whole numbers of 64 bits.
      const bool celaVlastnost = p.Info->Kind == framework::TTypeKind::tkInteger && p.Info->MinValue < p.Info->MaxValue;
      p.Dolni = celaVlastnost ? std::max(p.Info->MinValue, kNejmensiCele32Sql) : INT64_MIN;
      p.Horni = celaVlastnost ? p.Info->MaxValue : INT64_MAX;
    }
    if (p.Cele && p.Sloupec.Druh == 'S') {
      // An integer column kept as a text: its digits, "" for null or a blank, "" for what is no number.
      std::optional<std::int64_t> c;
      if (PrazdnaHodnotaSql(*h)) {
        NastavText(e, *p.Info, std::string());
        HlasNullJakoNulu(*h, p.Sloupec.Sloupec, FTabulka, r, radek, true);
      } else if ((c = CeleCisloSql(*h, kNejmensiCele32Sql, INT32_MAX)))
        NastavText(e, *p.Info, std::to_string(*c));
      else {
        HlasCeleCislo(*h, p.Sloupec.Sloupec, FTabulka, r, radek, kNejmensiCele32Sql, INT32_MAX);
        NastavText(e, *p.Info, std::string());
      }
      continue;
    }
    switch (p.Cele ? 'I' : p.Sloupec.Druh) {
      case 'I': {
        const std::int64_t dolni = p.Dolni, horni = p.Horni;
        // A whole number in the range, the usual value, is taken at once; any other is read by the one
        // rule of integer columns.
        std::optional<std::int64_t> c;
        if (const auto* x = std::get_if<std::int64_t>(h); x && *x >= dolni && *x <= horni) c = *x;
        else c = CeleCisloSql(*h, dolni, horni);
        if (c) {
          NastavCele(e, *p.Info, *c);
          HlasNullJakoNulu(*h, p.Sloupec.Sloupec, FTabulka, r, radek);
          break;
        }
        HlasCeleCislo(*h, p.Sloupec.Sloupec, FTabulka, r, radek, dolni, horni);
        if (JeTextova(*p.Info)) NastavText(e, *p.Info, std::string());
        else NastavCele(e, *p.Info, 0);
        break;
      }
      case 'R': {
        // A real the store could not keep (infinity, NaN: what another program, or the rounding of a
        // version before, wrote), or a text that is no real, is reported and left empty, so that the
        // rest of the unit is read on.
        if (const std::optional<double> d = RealSql(*h)) {
          NastavReal(e, *p.Info, *d);
          HlasNullJakoNulu(*h, p.Sloupec.Sloupec, FTabulka, r, radek);
          break;
        }
        const auto* text = std::get_if<std::string>(h);
        ui::OhlasHodnotu("NekonecneCisloSQL", "Tabulka " + std::string(FTabulka.Jmeno) + ", sloupec " +
                                                  p.Sloupec.Sloupec + ", řádek " + KlicRadkuSql(FTabulka, r, radek) +
                                                  ": hodnota " + HodnotaProHlaseni(*h) + " " +
                                                  (text ? sys::ProcNeniReal(*text) : std::string("není konečné číslo")) +
                                                  ", zůstává prázdná.");
        NastavReal(e, *p.Info, 0);
        break;
      }
      default:
        // A code the database keeps as a number reads as an empty code where it holds none.
        if (p.Kod) HlasNullJakoNulu(*h, p.Sloupec.Sloupec, FTabulka, r, radek, true);
        // A text is handed to the property as the result holds it, without a copy of its own.
        if (const auto* t = std::get_if<std::string>(h); t != nullptr && t->find('\0') == std::string::npos)
          NastavText(e, *p.Info, *t);
        else if (std::string text = TextHodnoty(*h); text.find('\0') == std::string::npos)
          NastavText(e, *p.Info, text);
        else
          NastavText(e, *p.Info, BezNul(std::move(text), "Tabulka " + std::string(FTabulka.Jmeno) + ", sloupec " +
                                                             p.Sloupec.Sloupec + ", řádek " + KlicRadkuSql(FTabulka, r, radek)));
        if (const auto* t = std::get_if<std::string>(h); t != nullptr && p.Sloupec.Druh == 'V')
          if (const std::string proc = model::ProcKoduVelkymi(*t, e.GetPropertyStringByName(p.Vlastnost)); !proc.empty())
            ui::OhlasHodnotu("VelkaPismenaSQL", "Tabulka " + std::string(FTabulka.Jmeno) + ", sloupec " + p.Sloupec.Sloupec +
                                                    ", řádek " + KlicRadkuSql(FTabulka, r, radek) + ": hodnota " +
                                                    HodnotaProHlaseni(*h) + " " + proc);
        break;
    }
  }
}

void StavSql(const std::string& text) { ui::Ui().ShowStatus(text); }

void StavSql(std::initializer_list<std::string_view> casti) {
  thread_local std::string text;
  text.clear();
  for (const std::string_view c : casti) text += c;
  ui::Ui().ShowStatus(text);
}

}  // namespace dozizi::stores::sql
