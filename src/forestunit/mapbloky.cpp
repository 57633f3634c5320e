// mapbloky.cpp — the map blocks of a forest unit (mapbloky.h) and the unit's look-ups over them.
#include "forestunit/mapbloky.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/seznamcelku.h"
#include "framework/rovezclasses.h"
#include "model/sdileni.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit {

namespace {

namespace fs = std::filesystem;

// The list of compartments and the two indexes by stand group are separate files in the unit's
// auxiliary folder. An index built here is saved under the name kSouborIndexuTopol;
// kSouborIndexuRovez is only read and tested for existence.
constexpr const char* kSouborOddBlMap = "\\OddBlMap.RUD";
constexpr const char* kSouborIndexuRovez = "\\OddSkBlMap.RUD";
constexpr const char* kSouborIndexuTopol = "\\OddSkBlMapTP.RUD";
[[maybe_unused]] constexpr const char* kJmenoSeznamu = "OddeleniABlokMapy_elem";
constexpr const char* kJmenoIndexu = "OddDilPorSkABlokMapy";

// Every P0110.DBF under the map folder (file name compared upper-cased), in path order.
std::vector<fs::path> TabulkyP0110(const std::string& adresarMapy) {
  // An empty folder name gives no tables. The walk reports errors through `chyba` instead of
  // throwing, and an error ends it with the tables found so far.
  std::vector<fs::path> out;
  if (common::Trimmed(adresarMapy).empty()) return out;
  std::error_code chyba;
  for (fs::recursive_directory_iterator it(sys::NativePath(adresarMapy), fs::directory_options::skip_permission_denied,
                                           chyba),
       konec;
       !chyba && it != konec; it.increment(chyba)) {
    if (sys::UpperAscii(it->path().filename().string()) == "P0110.DBF" && it->is_regular_file(chyba))
      out.push_back(it->path());
  }
  // The file system returns entries in no fixed order. Sorting makes the result repeatable, which
  // matters in vytvorOddeleniABlokMapy, where the first block that holds a compartment wins.
  std::sort(out.begin(), out.end());
  return out;
}

// The block folder of a table: two levels above it (<block>\DET.BLK\P0110.DBF belongs to <block>).
std::string BlokTabulky(const fs::path& tabulka) { return tabulka.parent_path().parent_path().string(); }

// Pads with spaces to width 3: "7" becomes "  7", and "123" stays as it is.
std::string Odsad3(const std::string& cislo) { return common::DoplnZleva(common::Trimmed(cislo), 3, U' '); }

}  // namespace

// Compartment 7 with the rest "A12" gives "OddSkBlMap 0007A12". The prefix must match
// FPredponaName of the index set and the one BlokMapyDleOddDilPorSk cuts off, otherwise look-ups
// by name find nothing.
std::string KlicBlokuMapy(std::int32_t odd, const std::string& zbytek) {
  return "OddSkBlMap " + common::DoplnZleva(std::to_string(odd), 4, U'0') + zbytek;
}

// --- the index classes

const framework::TMetaClass& TOddDilPorSkABlokMapy::ClassInfo() {
  using C = TOddDilPorSkABlokMapy;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TOddDilPorSkABlokMapy", "forestunit")
                                                .Integer("SOdd", &C::SOdd, &C::SOdd)
                                                .String("SDil", &C::SDil, &C::SDil)
                                                .String("SPor", &C::SPor, &C::SPor)
                                                .String("SPsk", &C::SPsk, &C::SPsk)
                                                .String("SDirTopolu", &C::SDirTopolu, &C::SDirTopolu)
                                                .String("SDirVelmu", &C::SDirVelmu, &C::SDirVelmu)
                                                .Build();
  return meta;
}

// Computed from the fields as they are now, so whoever changes a key field must set the name
// again, as smrskniOddDilPorSkABlokMapy does.
std::string TOddDilPorSkABlokMapy::JmenoDleKlice() const { return KlicBlokuMapy(SOdd, SDil + SPor + SPsk); }

const framework::TMetaClass& TOddDilPorSkABlokMapyMN::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TOddDilPorSkABlokMapyMN>("TOddDilPorSkABlokMapyMN", "forestunit").Build();
  return meta;
}

TOddDilPorSkABlokMapyMN::TOddDilPorSkABlokMapyMN() {
  FClass = &TOddDilPorSkABlokMapy::ClassInfo();
  FPredponaName = "OddSkBlMap";
}

// Replaces all entries of a compartment by a single one with stars when they share one block
// folder. Entries of a compartment must be neighbours, which the building method ensures by adding
// them in sorted order. For compartment 7 with groups 1 and 2 both in block K1, one entry
// "OddSkBlMap 0007***" remains; with K1 and K2 both entries stay.
void TOddDilPorSkABlokMapyMN::smrskniOddDilPorSkABlokMapy() {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* e = dynamic_cast<TOddDilPorSkABlokMapy*>(Get(i))) e->SetName(e->JmenoDleKlice());
  int i = 0;
  while (i < GetCount()) {
    auto* prvni = dynamic_cast<TOddDilPorSkABlokMapy*>(Get(i));
    if (prvni == nullptr) {
      ++i;
      continue;
    }
    int konec = i + 1;
    bool stejnyBlok = true;
    // The run ends at the first entry of another compartment or class, so `konec` is one past its
    // last entry.
    for (; konec < GetCount(); ++konec) {
      auto* e = dynamic_cast<TOddDilPorSkABlokMapy*>(Get(konec));
      if (e == nullptr || e->SOdd != prvni->SOdd) break;
      if (e->SDirTopolu != prvni->SDirTopolu) stejnyBlok = false;
    }
    if (stejnyBlok) {
      // Removing from the back keeps the lower indexes valid. The first entry stays and takes the
      // stars, and its name is renewed because the key fields changed.
      for (int k = konec - 1; k > i; --k) FreeElementIndex(k);
      prvni->SDil = prvni->SPor = prvni->SPsk = "*";
      prvni->SetName(prvni->JmenoDleKlice());
      ++i;
    } else {
      i = konec;
    }
  }
}

void RegisterMapBlokyClasses(framework::TRovezClasses& reg) {
  reg.Add<TOddDilPorSkABlokMapy>();
  reg.Add<TOddDilPorSkABlokMapyMN>();
}

// --- the unit's look-ups

std::string TLesniCelek::AdresarMapyBloku() const {
  // The unit's own map folder goes first, then that of the entry in the list of units. If neither
  // is known the result is empty, and TabulkyP0110 then finds no tables.
  if (!common::Trimmed(GetAdresarMapy()).empty()) return GetAdresarMapy();
  return PolozkaSeznamuCelkuOdkudPochazi ? PolozkaSeznamuCelkuOdkudPochazi->AdresarMapy_SC : std::string();
}

const std::vector<std::string>& TLesniCelek::OddeleniABlokMapy() {
  // Either path of the load fills the optional, if need be with an empty list, so it can be
  // dereferenced and a unit without blocks is not searched again at each call.
  if (!FOddeleniABlokMapy) nactiOddeleniABlokMapy();
  return *FOddeleniABlokMapy;
}

void TLesniCelek::nactiOddeleniABlokMapy() {
  // A saved list is taken as it is, without a look at the tables. Changes in the map folder show
  // only after vytvorOddeleniABlokMapy has run.
  std::optional<std::vector<std::string>> seznam = NactiSeznamJakoOdd(GetAdresarPomDat_SC() + kSouborOddBlMap);
  if (seznam) {
    FOddeleniABlokMapy = std::move(*seznam);
    return;
  }
  vytvorOddeleniABlokMapy();
}

void TLesniCelek::vytvorOddeleniABlokMapy() {
  // compartment → block, in the order first met; kept sorted by compartment as text
  std::map<std::string, std::string> bloky;
  // Builds the list from all stand tables. A table that cannot be opened is reported and skipped,
  // and one without the compartment column is skipped silently.
  for (const fs::path& tabulka : TabulkyP0110(AdresarMapyBloku())) {
    const std::string blok = BlokTabulky(tabulka);
    db::TTable t(Session());
    t.ReadOnlyTable = true;
    try {
      t.SetTableName(tabulka.string());
      t.Open();
    } catch (const std::exception&) {
      ui::Ui().ShowMessage("Nelze otevrit P0110.");
      continue;
    }
    const db::TField* odd = t.FindField("ODDELENI");
    if (odd == nullptr) continue;
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string cislo = common::Trimmed(odd->AsString());
      if (cislo.empty()) continue;
      // emplace keeps an existing entry, so a compartment met in two blocks stays with the first
      // and the conflict is only reported. Further rows of the same block change nothing.
      auto [it, nove] = bloky.emplace(cislo, blok);
      if (!nove && it->second != blok)
        ui::Ui().ShowMessage("Oddeleni " + cislo + " je zároveň v bloku " + blok + " i v bloku " + it->second);
    }
  }
  std::vector<std::string> radky;
  for (const auto& [odd, blok] : bloky) radky.push_back(odd + "=" + blok);
  // An empty list is kept in memory but not saved, so a later load finds no file from this run and
  // builds it again.
  if (!radky.empty()) UlozSeznam(radky, GetAdresarPomDat_SC() + kSouborOddBlMap);
  FOddeleniABlokMapy = std::move(radky);
}

std::string TLesniCelek::BlokMapyDleOddeleni(const std::string& Odd) {
  const std::vector<std::string>& seznam = OddeleniABlokMapy();
  // The list may hold the number plain or padded, so "7" is looked for as "7=" and then as "  7=".
  // The equals sign keeps 7 from matching 71, and an entry with nothing after it counts as not
  // found.
  for (const std::string& jmeno : {common::Trimmed(Odd), Odsad3(Odd)}) {
    const std::string hledane = jmeno + "=";
    for (const std::string& r : seznam)
      if (r.compare(0, hledane.size(), hledane) == 0 && r.size() > hledane.size()) return r.substr(hledane.size());
  }
  return {};
}

bool TLesniCelek::OddDilPorSkABlokMapyExistuje() const {
  if (common::Trimmed(GetAdresarPomDat_SC()).empty()) return false;
  std::error_code chyba;
  return fs::exists(sys::NativePath(GetAdresarPomDat_SC() + kSouborIndexuRovez), chyba);
}

TOddDilPorSkABlokMapyMN* TLesniCelek::OddDilPorSkABlokMapy() {
  // Loaded or built at first use and then kept; it belongs to the unit through AddElement.
  if (FOddDilPorSkABlokMapy == nullptr) NactiOddDilPorSkABlokMapy();
  return FOddDilPorSkABlokMapy;
}

void TLesniCelek::NactiOddDilPorSkABlokMapy() {
  // The map type is compared without spaces and in upper case. It decides which saved index is
  // read; with another type, or when the file is missing or holds something else, the index is
  // built from the tables.
  const std::string typ = PolozkaSeznamuCelkuOdkudPochazi
                              ? sys::UpperAscii(common::BezMezer(PolozkaSeznamuCelkuOdkudPochazi->TypMapyLHP_St_SC))
                              : std::string();
  const std::string pom = GetAdresarPomDat_SC();
  auto nacti = [this](const std::string& cesta) -> bool {
    std::error_code chyba;
    if (!fs::exists(sys::NativePath(cesta), chyba)) return false;
    framework::TOwnerEntity* e = model::NactiPrvekZeSouboru(sys::NativePath(cesta).string(), false);
    auto* mn = dynamic_cast<TOddDilPorSkABlokMapyMN*>(e);
    if (mn == nullptr) {
      delete e;
      return false;
    }
    // The old index is freed only once the new one has been read and has the right class, so a
    // failed read leaves it in place.
    if (FOddDilPorSkABlokMapy) FreeElement(FOddDilPorSkABlokMapy);
    AddElement(mn);
    FOddDilPorSkABlokMapy = mn;
    return true;
  };
  if (!common::Trimmed(pom).empty()) {
    if (typ == "ROVEZ" && nacti(pom + kSouborIndexuRovez)) return;
    if (typ == "TOPOL" && nacti(pom + kSouborIndexuTopol)) return;
  }
  vytvorOddDilPorSkABlokMapy();
}

void TLesniCelek::vytvorOddDilPorSkABlokMapy() {
  // The old index is freed and its pointer cleared first, so the member does not point to a freed
  // set while the tables are read.
  if (FOddDilPorSkABlokMapy) FreeElement(FOddDilPorSkABlokMapy);
  FOddDilPorSkABlokMapy = nullptr;
  auto mn = std::make_unique<TOddDilPorSkABlokMapyMN>();
  const std::vector<fs::path> tabulky = TabulkyP0110(AdresarMapyBloku());
  if (tabulky.empty()) {
    // No blocks: an empty index, not saved.
    FOddDilPorSkABlokMapy = mn.release();
    AddElement(FOddDilPorSkABlokMapy);
    return;
  }
  // The distinct rows of every table, in the order of (ODD, DIL, POR, PSK, block, running number),
  // held in memory (block folders may be longer than a Paradox column).
  using TRadek = std::tuple<std::int32_t, std::string, std::string, std::string, std::string, int>;
  // The compartment is the first part of the tuple, so iterating the set gives all rows of a
  // compartment in a row, as the merging step needs.
  std::set<TRadek> radky;
  // The running number makes every tuple in `radky` different, so repeats have to be caught by
  // this second set, which leaves the number out.
  std::set<std::tuple<std::int32_t, std::string, std::string, std::string, std::string>> videne;
  int id = 0;
  for (const fs::path& tabulka : tabulky) {
    const std::string blok = BlokTabulky(tabulka);
    db::TTable t(Session());
    t.ReadOnlyTable = true;
    try {
      t.SetTableName(tabulka.string());
      t.Open();
    } catch (const std::exception&) {
      ui::Ui().ShowMessage("Nelze otevrit P0110.");
      continue;
    }
    const db::TField* odd = t.FindField("ODDELENI");
    const db::TField* dil = t.FindField("DILEC");   // missing in older tables
    const db::TField* por = t.FindField("POROST");
    const db::TField* sk = t.FindField("SKUPINA");
    if (odd == nullptr || por == nullptr || sk == nullptr) {
      ui::Ui().ShowMessage("Nelze otevrit P0110.");
      continue;
    }
    for (t.First(); !t.Eof(); t.Next()) {
      const std::int32_t o = common::NaCeleCislo(common::Trimmed(odd->AsString()));
      // In a table without the DILEC column the POROST text takes the subcompartment's place and
      // the stand becomes "-". POROST "A" with group "1" in compartment 7 is thus stored under
      // "0007A-1", the second form BlokMapyDleOddDilPorSk tries.
      const std::string d = dil ? dil->AsString() : por->AsString();
      const std::string p = dil ? por->AsString() : "-";
      const std::string s = common::BezMezer(sk->AsString());
      if (!videne.emplace(o, d, p, s, blok).second) continue;
      radky.emplace(o, d, p, s, blok, ++id);
    }
  }
  for (const auto& [o, d, p, s, blok, cislo] : radky) {
    auto* e = new TOddDilPorSkABlokMapy();
    e->SOdd = o;
    e->SDil = d;
    e->SPor = p;
    e->SPsk = s;
    // Only the folder from the table's path is filled here; SDirVelmu stays as the class sets it
    // up.
    e->SDirTopolu = blok;
    e->SetName(e->JmenoDleKlice());
    mn->AddElement(e);
  }
  mn->SetName(kJmenoIndexu);
  // Merging comes before saving, so the file already holds the shortened index.
  mn->smrskniOddDilPorSkABlokMapy();
  if (!common::Trimmed(GetAdresarPomDat_SC()).empty())
    model::UlozDoSouboru(mn.get(), sys::NativePath(GetAdresarPomDat_SC() + kSouborIndexuTopol).string(), 0);
  // From here the unit owns the index. Until this point the unique_ptr frees it if reading or
  // saving throws.
  FOddDilPorSkABlokMapy = mn.release();
  AddElement(FOddDilPorSkABlokMapy);
}

std::string TLesniCelek::BlokMapyDleOddDilPorSk(std::int32_t Odd, const std::string& Dil, const std::string& Por,
                                                const std::string& Sk) {
  TOddDilPorSkABlokMapyMN* mn = OddDilPorSkABlokMapy();
  if (mn == nullptr) return {};
  const bool rovez = PolozkaSeznamuCelkuOdkudPochazi && PolozkaSeznamuCelkuOdkudPochazi->TypMapyLHP_St_SC == "Rovez";
  // The set is searched by the part after the prefix, and the full name is then compared, so only
  // an exact match counts.
  auto najdi = [mn](const std::string& klic) -> TOddDilPorSkABlokMapy* {
    const std::string cast = klic.substr(std::string("OddSkBlMap ").size());
    auto* e = dynamic_cast<TOddDilPorSkABlokMapy*>(mn->prvekDleJmena(cast));
    return (e && e->GetName() == klic) ? e : nullptr;
  };
  // The key is tried as given and then with "-" in place of the stand and without spaces.
  // Compartment 7, "A", "2", "1" gives "0007A21" and then "0007A-1", the form made from tables
  // without subcompartments.
  auto hledej = [&](const std::string& d, const std::string& p, const std::string& s) -> TOddDilPorSkABlokMapy* {
    if (auto* e = najdi(KlicBlokuMapy(Odd, d + p + s))) return e;
    return najdi("OddSkBlMap " + common::BezMezer(common::DoplnZleva(std::to_string(Odd), 4, U'0') + d + "-" + s));
  };
  // The entry for the whole compartment goes first, because a merged compartment has no entries
  // for its stand groups.
  TOddDilPorSkABlokMapy* e = hledej("*", "*", "*");
  if (e == nullptr) e = hledej(Dil, Por, Sk);
  if (e == nullptr) return {};
  if (!rovez) return e->SDirTopolu;
  // A leading star stands for the map folder of the unit's entry in the list of units: "*\K1"
  // becomes that folder followed by "\K1". The entry cannot be null here, since `rovez` is true
  // only when it exists.
  if (!e->SDirVelmu.empty() && e->SDirVelmu[0] == '*')
    return PolozkaSeznamuCelkuOdkudPochazi->AdresarMapy_SC + e->SDirVelmu.substr(1);
  return e->SDirVelmu;
}

}  // namespace dozizi::forestunit
