// zdrojlhp160.cpp — the LHP 160 records of one forest unit as a read-only store (zdrojlhp160.h).
#include "forestunit/lhp160/zdrojlhp160.h"

#include <system_error>
#include <utility>

#include "common/texthelpers.h"
#include "forestunit/lhp160/oddelenilhp.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::lhp160 {

namespace fs = std::filesystem;

namespace {

// A compartment number as the index keeps it: padded on the left with blanks to width 3.
std::string Klic(std::int32_t odd) {
  // The left padding makes text order follow number order up to three digits: 7 becomes "  7" and
  // sorts before " 12". Longer numbers keep their width, so 1000 sorts before 999. Each lookup in
  // FSeznamLHP160 must build its key here to match.
  std::string s = std::to_string(odd);
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  return s;
}

void Stav(const std::string& text) { ui::Ui().ShowStatus(text); }

}  // namespace

// Lists the folder once; files that appear later are not seen by this object. FSlozka is computed
// from the member FAdresar, since the parameter has been moved from, so FAdresar must be declared
// ahead of it.
TZdrojLHP160::TZdrojLHP160(std::string adresar, std::int32_t lhcKod)
    : FAdresar(std::move(adresar)),
      FSlozka(sys::FindNoCase(sys::NativePath(FAdresar))),
      FLhcKod(lhcKod),
      FSession(std::make_unique<db::TSession>()) {
  // With the error code a folder that cannot be listed raises no filesystem exception: it leaves
  // FSoubory empty, and a failure part way keeps the files found so far.
  std::error_code ec;
  fs::directory_iterator it(FSlozka, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string jmeno = it->path().filename().string();
    // RozlozJmenoSouboruLHP drops the last character without looking at it, so the V has to be
    // tested here; otherwise 12345.01X would pass as part 1.
    if (jmeno.empty() || (jmeno.back() != 'V' && jmeno.back() != 'v')) continue;
    std::int32_t kod = 0;
    std::int32_t cislo = 0;
    if (!RozlozJmenoSouboruLHP(jmeno, kod, cislo) || kod != FLhcKod) continue;
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    // Two names of one part (123.01V, 0123.1V): the first by name serves.
    auto [pos, nove] = FSoubory.emplace(cislo, jmeno);
    // Directory order is unspecified, so the comparison makes the choice repeatable: 0123.1V wins
    // over 123.01V whichever is met first.
    if (!nove && jmeno < pos->second) pos->second = jmeno;
  }
}

TZdrojLHP160::~TZdrojLHP160() = default;

fs::path TZdrojLHP160::Cesta(const std::string& soubor) const { return FSlozka / soubor; }

// Always throws, which is why the bool methods that call it have no return statement.
void TZdrojLHP160::JenCteni() const {
  throw stores::EChybaZdroje("Data LHP 160 \"" + FAdresar + "\" se jen čtou: zapisovat do nich nelze.");
}

void TZdrojLHP160::UlozHlavicku(model::TLHC&) { JenCteni(); }
void TZdrojLHP160::UlozCiselniky(model::TLHC&, const stores::TCiselnikyZapisu&) { JenCteni(); }
void TZdrojLHP160::PridejOddeleni(model::TOddeleni&) { JenCteni(); }
bool TZdrojLHP160::UlozZnovuOddeleni(model::TOddeleni&) { JenCteni(); }
bool TZdrojLHP160::SmazOddeleni(model::TOddeleni&) { JenCteni(); }
bool TZdrojLHP160::SmazOddeleniDleCisla(std::string_view) { JenCteni(); }
bool TZdrojLHP160::SmazVse(bool) { JenCteni(); }

// Without files the minimum 1000 exceeds the maximum -1, so a loop from one to the other runs no
// times.
std::int32_t TZdrojLHP160::MinCisloPolesi160() const { return FSoubory.empty() ? 1000 : FSoubory.begin()->first; }
std::int32_t TZdrojLHP160::maxCisloPolesi160() const { return FSoubory.empty() ? -1 : FSoubory.rbegin()->first; }

std::string TZdrojLHP160::DalsiSouborLHP160() const {
  std::int32_t kod = 0;
  std::int32_t cislo = 0;
  if (FAktualniSoubor.empty() || !RozlozJmenoSouboruLHP(FAktualniSoubor, kod, cislo)) return {};
  // Part numbers may have gaps: with parts 1, 2 and 5, the file after part 2 is part 5. An empty
  // result means there is no current file or no later one.
  const auto dalsi = FSoubory.upper_bound(cislo);
  return dalsi == FSoubory.end() ? std::string() : dalsi->second;
}

bool TZdrojLHP160::souborLHPJePosledni() const {
  std::int32_t kod = 0;
  std::int32_t cislo = 0;
  if (FAktualniSoubor.empty() || !RozlozJmenoSouboruLHP(FAktualniSoubor, kod, cislo)) return false;
  return cislo == maxCisloPolesi160();
}

// False before the walk starts, and false at the end of any file but the last. Later files may
// still hold no record, so only NactiDalsiOddeleni tells whether another compartment follows.
bool TZdrojLHP160::KonecOddeleni() const {
  if (FSoubory.empty()) return true;
  if (!FZahajeno || !FZdroj) return false;
  return FZdroj->Eof1() && souborLHPJePosledni();
}

void TZdrojLHP160::SetBlokMapy(TBlokMapyDleOddeleni blok, TPopisyZTabulkyLHP popisy) {
  FBlokMapy = std::move(blok);
  FPopisyZBloku = std::move(popisy);
}

// --- the index

void TZdrojLHP160::NactiIndexyZVetyLHP() {
  FSeznamLHP160.clear();
  FSeznamOddeleni.clear();
  for (const auto& [cislo, soubor] : FSoubory) {
    TUnivStareLHP z(FSession.get());
    z.SetCistPopis(false);
    z.SetSoubor_LHP(Cesta(soubor).string());
    z.Open();
    // Cislo builds its result from digits alone, so -1 equals no compartment and the first record
    // is always indexed.
    std::int32_t predchozi = -1;
    for (; !z.Eof1(); z.Next()) {
      const std::int32_t odd = z.Cislo(7);
      if (odd == predchozi) continue;
      predchozi = odd;
      // The first file holding a compartment keeps it. Records numbered 5, 5, 7, 5 add 5 and 7
      // once each, in reading order and unpadded, while the map is sorted by padded key.
      if (FSeznamLHP160.emplace(Klic(odd), cislo).second) FSeznamOddeleni.push_back(std::to_string(odd));
    }
    z.Close();
  }
  // Set only after every file was read: if Open or Next throws, the next request clears the
  // partial lists and builds them again.
  FMaIndex = true;
}

const std::map<std::string, std::int32_t>& TZdrojLHP160::SeznamLHP160() {
  if (!FMaIndex) NactiIndexyZVetyLHP();
  return FSeznamLHP160;
}

std::vector<std::string> TZdrojLHP160::PolozkySeznamuLHP160() {
  std::vector<std::string> polozky;
  for (const auto& [odd, cislo] : SeznamLHP160()) {
    std::string nn = std::to_string(cislo);
    // Compartment 7 in part 2 gives "  7=02"; part numbers of two or more digits stay as they are.
    if (nn.size() < 2) nn.insert(0, 2 - nn.size(), '0');
    polozky.push_back(odd + "=" + nn);
  }
  return polozky;
}

std::vector<std::string> TZdrojLHP160::SeznamCiselOddeleni() {
  if (!FMaIndex) NactiIndexyZVetyLHP();
  return FSeznamOddeleni;
}

bool TZdrojLHP160::MaOddeleni(std::string_view cislo) {
  const std::string t = common::Trimmed(cislo);
  if (!common::JeCislo(t)) return false;
  return SeznamLHP160().count(Klic(common::NaCeleCislo(t))) > 0;
}

// --- the header and the walk

void TZdrojLHP160::NactiHlavicku(model::TLHC& lhc) {
  for (const auto& [cislo, soubor] : FSoubory) {
    TUnivStareLHP z(FSession.get());
    z.SetCistPopis(false);
    z.SetSoubor_LHP(Cesta(soubor).string());
    z.Open();
    // A file without records cannot supply the header, so the next part is tried; when none has a
    // record, lhc stays untouched.
    if (z.Eof1()) continue;
    NactiLHCzVetyLHP(lhc, z, *FSession);
    return;
  }
}

void TZdrojLHP160::OtevriSoubor(const std::string& soubor) {
  if (!FZdroj) FZdroj = std::make_unique<TUnivStareLHP>(FSession.get());
  // Must change together with the reader's source, because DalsiSouborLHP160 and
  // souborLHPJePosledni work out the position of the walk from this name.
  FAktualniSoubor = soubor;
  FZdroj->SetSoubor_LHP(Cesta(soubor).string());
  FZdroj->Open();
}

void TZdrojLHP160::NaZacatekOddeleni() {
  FZahajeno = true;
  FAktualniSoubor.clear();
  if (FZdroj) FZdroj->Close();
  if (!FSoubory.empty()) OtevriSoubor(FSoubory.begin()->second);
}

bool TZdrojLHP160::NactiDalsiOddeleni(model::TLHC& lhc) {
  if (ui::StopRequested()) throw stores::EPrikazPrerusen("Příkaz byl zastaven.");
  if (!FZahajeno) NaZacatekOddeleni();
  if (!FZdroj) return false;
  // A loop, since the next file may itself hold no record; it ends at the first file with one or
  // when no part is left.
  while (FZdroj->Eof1()) {
    const std::string dalsi = DalsiSouborLHP160();
    if (dalsi.empty()) return false;
    OtevriSoubor(dalsi);
  }
  // The reader's position carries over between calls: the next call goes on from the record where
  // NactiOddeleni_LHP leaves it.
  PoNacteni(NactiOddeleni_LHP(lhc, *FZdroj, Stav));
  return true;
}

bool TZdrojLHP160::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  const std::string t = common::Trimmed(cislo);
  if (!common::JeCislo(t)) {
    ui::Ui().ShowMessage("Číslo oddělení \"" + std::string(cislo) + "\" není číslo.", ui::TMessageKind::Warning);
    return false;
  }
  const std::int32_t odd = common::NaCeleCislo(t);
  const auto kde = SeznamLHP160().find(Klic(odd));
  // SeznamLHP160 returns a reference to FSeznamLHP160 itself, building it if needed, so this end
  // iterator belongs to the same map.
  if (kde == FSeznamLHP160.end()) return false;
  const auto soubor = FSoubory.find(kde->second);
  if (soubor == FSoubory.end()) return false;
  // A source of its own, so that the walk stays where it is.
  TUnivStareLHP z(FSession.get());
  z.SetSoubor_LHP(Cesta(soubor->second).string());
  z.Open();
  while (!z.Eof1() && z.Cislo(7) != odd) z.Next();
  // Reached when the file no longer holds the compartment the index recorded for it.
  if (z.Eof1()) return false;
  PoNacteni(NactiOddeleni_LHP(lhc, z, Stav));
  return true;
}

void TZdrojLHP160::PoNacteni(model::TOddeleni& oddeleni) {
  // Both callbacks are needed: one finds the block by padded compartment number, the other loads
  // its descriptions. An empty block name means nothing is loaded.
  if (!FBlokMapy || !FPopisyZBloku) return;
  const std::string blok = FBlokMapy(Klic(oddeleni.GetODD()));
  if (!blok.empty()) FPopisyZBloku(oddeleni, blok + "\\DET.BLK\\P0110.DBF");
}

void TZdrojLHP160::Close() {
  if (FZdroj) FZdroj->Close();
  // Makes the next NactiDalsiOddeleni start again from the first part; the file list and the index
  // are kept.
  FZahajeno = false;
  FAktualniSoubor.clear();
}

std::unique_ptr<stores::TZdrojDat> OtevriZdrojLHP160(const std::string& adresar, int lhcKod) {
  return std::make_unique<TZdrojLHP160>(adresar, lhcKod);
}

}  // namespace dozizi::forestunit::lhp160
