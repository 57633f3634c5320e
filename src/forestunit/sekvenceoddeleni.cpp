// sekvenceoddeleni.cpp — the forest unit's compartment sequence: the list, its list files, and the
// first, next, end, by-number and previous compartment, through the store of the unit's kind.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/exchange/zdrojstandardu.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/lhp160/zdrojlhp160.h"
#include "framework/rudloader.h"
#include "framework/rudsaver.h"
#include "framework/stringlistelement.h"
#include "model/codelists/majetky.h"
#include "model/levels/mnoziny.h"
#include "model/levels/urovne.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::forestunit {

namespace {

namespace fs = std::filesystem;
using model::TTypDatLHP;
using exchange::TIndexSouboru;
using exchange::TZdrojStandardu;

constexpr const char* kSouborSeznamu = "\\OddSezn.RUD";
constexpr const char* kSouboryIndexu[3] = {"\\PPFST.RUD", "\\BZLFST.RUD", "\\JPFST.RUD"};

// A compartment number as the list holds it: padded on the left with blanks to width 3.
std::string Odsad(const std::string& cislo) { return common::DoplnZleva(common::Trimmed(cislo), 3, U' '); }

bool JeStandard(TTypDatLHP typ) {
  return typ == TTypDatLHP::IsHul98 || typ == TTypDatLHP::IsHul99a || typ == TTypDatLHP::isHul2000;
}

// Sorted as text with letter case ignored, each entry once.
void SeradBezDuplicit(std::vector<std::string>& s) {
  auto mensi = [](const std::string& a, const std::string& b) { return sys::UpperAscii(a) < sys::UpperAscii(b); };
  auto stejne = [](const std::string& a, const std::string& b) { return sys::UpperAscii(a) == sys::UpperAscii(b); };
  std::stable_sort(s.begin(), s.end(), mensi);
  s.erase(std::unique(s.begin(), s.end(), stejne), s.end());
}

// The index of a list file ("  7=1234": compartment = byte offset of its first row).
TIndexSouboru IndexZeSeznamu(const std::vector<std::string>& radky) {
  TIndexSouboru index;
  for (const std::string& r : radky) {
    const std::size_t rovna = r.find('=');
    if (rovna == std::string::npos) continue;
    const std::string odd = common::BezMezer(r.substr(0, rovna));
    const std::string seek = common::BezMezer(r.substr(rovna + 1));
    if (!common::JeCislo(odd) || !common::JeCislo(seek)) continue;
    index.emplace(common::NaCeleCislo(odd), exchange::TZacatekOddeleni{std::stoll(seek), 0});
  }
  return index;
}

std::vector<std::string> SeznamZIndexu(const TIndexSouboru& index) {
  std::vector<std::string> radky;
  for (const auto& [odd, misto] : index) radky.push_back(Odsad(std::to_string(odd)) + "=" + std::to_string(misto.Seek));
  SeradBezDuplicit(radky);
  return radky;
}

}  // namespace

TOtviraceZdroju& OtviraceZdroju() {
  static TOtviraceZdroju otvirace = [] {
    TOtviraceZdroju o;
    o.LHP160 = &lhp160::OtevriZdrojLHP160;
    return o;
  }();
  return otvirace;
}

// --- list files

std::optional<std::vector<std::string>> TLesniCelek::NactiSeznam1(const std::string& CestaAJmeno, bool VSorted) const {
  if (GetAdresarPomDat_SC().empty()) return std::nullopt;
  const fs::path cesta = sys::FindNoCase(sys::NativePath(CestaAJmeno));
  std::error_code ec;
  if (!fs::is_regular_file(cesta, ec)) return std::nullopt;
  try {
    framework::TStreamLoader loader;
    loader.SetFileName(cesta.string());
    loader.DoIt();
    std::unique_ptr<framework::TElement> koren(loader.GetOutput());
    auto* list = dynamic_cast<framework::TStringListElement*>(koren.get());
    if (list == nullptr) return std::nullopt;
    std::vector<std::string> radky;
    for (int i = 0; i < list->GetCount(); ++i) radky.push_back(list->GetString(i));
    if (VSorted) SeradBezDuplicit(radky);
    return radky;
  } catch (const std::exception&) {
    // A list file that cannot be read is built again from the store.
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> TLesniCelek::NactiSeznamJakoOdd(const std::string& CestaAJmeno) const {
  std::optional<std::vector<std::string>> s = NactiSeznam1(CestaAJmeno, true);
  if (!s) return s;
  for (std::string& r : *s) {
    const std::size_t rovna = r.find('=');
    if (rovna != std::string::npos) r = Odsad(r.substr(0, rovna)) + r.substr(rovna);
  }
  SeradBezDuplicit(*s);
  return s;
}

void TLesniCelek::UlozSeznam(const std::vector<std::string>& Seznam, const std::string& CestaAJmeno) const {
  if (GetAdresarPomDat_SC().empty()) return;
  framework::TStringListElement list;
  // One line per entry, as its text ("  7", or "  7=1234" for an index).
  for (const std::string& r : Seznam) list.AddString(r);
  framework::TStreamSaver saver;
  saver.SetFileName(sys::NativePath(CestaAJmeno).string());
  saver.SetInput(&list);
  saver.DoIt();
}

void TLesniCelek::NactiSeznamOddeleni() {
  FSeznamOddeleni = NactiSeznamJakoOdd(GetAdresarPomDat_SC() + kSouborSeznamu);
  if (FSeznamOddeleni)
    for (std::string& r : *FSeznamOddeleni) r = Odsad(r);
}

void TLesniCelek::UlozSeznamOddeleni() {
  if (FSeznamOddeleni) UlozSeznam(*FSeznamOddeleni, GetAdresarPomDat_SC() + kSouborSeznamu);
}

void TLesniCelek::nactiCoMuzes() {
  if (GetAdresarPomDat_SC().empty()) return;
  NactiSeznamOddeleni();
  if (!FSeznamOddeleni || !JeStandard(GetTypDatLHP())) return;
  std::optional<std::vector<std::string>> indexy[3];
  for (int i = 0; i < 3; ++i) indexy[i] = NactiSeznamJakoOdd(GetAdresarPomDat_SC() + kSouboryIndexu[i]);
  auto* standard = dynamic_cast<TZdrojStandardu*>(ZdrojPruchodu());
  if (standard != nullptr && indexy[0] && indexy[1] && indexy[2])
    standard->NastavIndex(IndexZeSeznamu(*indexy[0]), IndexZeSeznamu(*indexy[1]), IndexZeSeznamu(*indexy[2]));
}

void TLesniCelek::ulozCoMuzes() {
  if (GetAdresarPomDat_SC().empty()) return;
  try {
    std::error_code ec;
    fs::create_directories(sys::NativePath(GetAdresarPomDat_SC()), ec);
    UlozSeznamOddeleni();
    auto* standard = dynamic_cast<TZdrojStandardu*>(FZdrojPruchodu.get());
    if (standard != nullptr && standard->MaIndex())
      for (int i = 0; i < 3; ++i)
        UlozSeznam(SeznamZIndexu(standard->Index(static_cast<TZdrojStandardu::TSoubor>(i))),
                   GetAdresarPomDat_SC() + kSouboryIndexu[i]);
  } catch (const std::exception& e) {
    // The list files only spare the next run an index pass; the walk goes on without them.
    ui::Ui().Log(std::string("Seznam oddělení se nepodařilo uložit: ") + e.what());
  }
}

// --- the list

const std::vector<std::string>* TLesniCelek::SeznamOddeleni() {
  // The list files first (with the exchange indexes), so that a later run repeats no index pass.
  if (!FSeznamOddeleni) nactiCoMuzes();
  if (!FSeznamOddeleni) {
    ObnovNeboVytvorSeznamOddeleni();
    ulozCoMuzes();
  }
  return FSeznamOddeleni ? &*FSeznamOddeleni : nullptr;
}

void TLesniCelek::NilujANactiSeznamOddeleni() {
  FSeznamOddeleni.reset();
  SeznamOddeleni();
}

void TLesniCelek::ObnovNeboVytvorSeznamOddeleni() {
  FSeznamOddeleni.reset();
  const TTypDatLHP typ = GetTypDatLHP();
  stores::TZdrojDat* zdroj = ZdrojPruchodu();
  if (zdroj == nullptr) {
    // A store that could not be opened has said why; a kind without a store has no list.
    if (!JeStandard(typ) && typ != TTypDatLHP::vuz97 && typ != TTypDatLHP::vuz98)
      ui::Ui().ShowMessage("Neumím načíst seznam oddělení.");
    return;
  }
  if (typ == TTypDatLHP::vuz97) ZobrazStav("Načítám  seznam oddělení z taxu97");
  if (typ == TTypDatLHP::vuz98) ZobrazStav("Načítám  seznam oddělení z taxu98");
  std::vector<std::string> seznam;
  for (const std::string& cislo : zdroj->SeznamCiselOddeleni()) {
    // The DUZ database keeps a compartment 0 for its own use: it is not a compartment of the unit.
    if (typ == TTypDatLHP::OraZUR && common::NaCeleCislo(common::JenCislice(cislo)) == 0) continue;
    seznam.push_back(Odsad(cislo));
  }
  SeradBezDuplicit(seznam);
  FSeznamOddeleni = std::move(seznam);
}

// --- the store of the walk

stores::TZdrojDat* TLesniCelek::ZdrojPruchodu() {
  if (FZdrojPruchodu) return FZdrojPruchodu.get();
  const TTypDatLHP typ = GetTypDatLHP();
  switch (typ) {
    case TTypDatLHP::vuz98:
      FZdrojPruchodu = std::make_unique<stores::vuz::TZdrojVUZ98>(Session(), stores::TRezimOtevreni::Cteni,
                                                                  VcetneBarev, FAdresarModuluVuz);
      break;
    case TTypDatLHP::vuz97:
      FZdrojPruchodu =
          std::make_unique<stores::vuz::TZdrojVUZ97>(Session(), stores::TRezimOtevreni::Cteni, FAdresarModuluVuz);
      break;
    case TTypDatLHP::IsHul98:
    case TTypDatLHP::IsHul99a:
    case TTypDatLHP::isHul2000: {
      std::error_code ec;
      if (FAdresarStandardu.empty() || !fs::is_directory(sys::NativePath(FAdresarStandardu), ec)) {
        ui::Ui().ShowMessage("Adresář ISHÚL \"" + FAdresarStandardu + "\" neexistuje.");
        return nullptr;
      }
      FZdrojPruchodu = std::make_unique<TZdrojStandardu>(
          FAdresarStandardu,
          typ == TTypDatLHP::IsHul98 ? exchange::TRadaStandardu::Standard98 : exchange::TRadaStandardu::Standard99,
          [this](const std::string& text) { ZobrazStav(text); });
      break;
    }
    case TTypDatLHP::LHP160:
      if (OtviraceZdroju().LHP160)
        FZdrojPruchodu = OtviraceZdroju().LHP160(FAdresarObecnychDatLHP, GetLHC()->GetLHC_KOD());
      // A unit from the registry finds the stand descriptions in its map blocks.
      if (auto* lhp = dynamic_cast<lhp160::TZdrojLHP160*>(FZdrojPruchodu.get());
          lhp && !common::Trimmed(GetAdresarPomDat_SC()).empty())
        lhp->SetBlokMapy([this](const std::string& odd) { return BlokMapyDleOddeleni(odd); },
                         [](model::TOddeleni& oddeleni, const std::string& tabulka) {
                           stores::vuz::NactiPopisyZTabulkyLHP(
                               sys::NativePath(tabulka), oddeleni,
                               [](model::TDilec& d, const std::string& s) { model::SlucSkupinyDleSeznamu(d, s, false); });
                         });
      break;
    case TTypDatLHP::OraIDC:
      if (OtviraceZdroju().IDC) FZdrojPruchodu = OtviraceZdroju().IDC(*this);
      break;
    case TTypDatLHP::OraZUR:
      if (OtviraceZdroju().DUZ) FZdrojPruchodu = OtviraceZdroju().DUZ(*this);
      break;
    case TTypDatLHP::vuz99:
    case TTypDatLHP::NeniLHP:
      break;
  }
  FPruchodSkoncil = false;
  return FZdrojPruchodu.get();
}

void TLesniCelek::ZavriZdrojPruchodu() {
  FPredem.reset();
  FPruchodSkoncil = false;
  FSeznamOddeleni.reset();
  if (!FZdrojPruchodu) return;
  std::unique_ptr<stores::TZdrojDat> z = std::move(FZdrojPruchodu);
  z->Close();
}

// --- first, next, end

bool TLesniCelek::nactiPrvniOddeleni() {
  // A new walk: the store is opened afresh, so that the list and the walk see the store as it is now.
  ZavriZdrojPruchodu();
  NilujANactiSeznamOddeleni();
  return nactiPrvniOddeleniBezSeznamu();
}

bool TLesniCelek::nactiPrvniOddeleniBezSeznamu() {
  FPredem.reset();
  FPruchodSkoncil = false;
  stores::TZdrojDat* zdroj = ZdrojPruchodu();
  if (zdroj == nullptr) {
    FPruchodSkoncil = true;
    return false;
  }
  // The header first: a VUZ store's through the unit's module (which binds the code-list holder to
  // its tables), any other store's through the store.
  const TTypDatLHP typ = GetTypDatLHP();
  if (typ == TTypDatLHP::vuz97 || typ == TTypDatLHP::vuz98) {
    nactiSE();
  } else {
    if (typ == TTypDatLHP::LHP160) NactiSe_LHP160();
    zdroj->NactiHlavicku(*GetLHC());
  }
  zdroj->NaZacatekOddeleni();
  return nactiOddeleni(false);
}

bool TLesniCelek::nactiOddeleni(bool /*GaugeVisible*/) {
  if (ui::StopRequested()) throw ui::EPrikazPrerusen("Příkaz ukončen uživatelem.");
  model::TLHC& lhc = *GetLHC();
  if (FPredem) {
    // The compartment read ahead moves into the header (which frees the one held).
    std::unique_ptr<model::TLHC> predem = std::move(FPredem);
    model::TOddeleni* o = predem->GetOddeleni();
    predem->GetOddeleniMN()->RemoveElement(o);
    lhc.GetOddeleniMN()->AddElement(o);
  } else {
    stores::TZdrojDat* zdroj = FPruchodSkoncil ? nullptr : ZdrojPruchodu();
    if (zdroj == nullptr || !zdroj->NactiDalsiOddeleni(lhc)) {
      FPruchodSkoncil = true;
      return false;
    }
  }
  model::TOddeleni* o = lhc.GetOddeleni();
  if (o == nullptr) return false;
  model::PriradTransformaciDleMajitele(*o, TransforDleMajiteleMN()->GetName());
  o->nastavAktualniNaPrvni();
  if (const model::TTypDatLHP typ = GetTypDatLHP(); typ == TTypDatLHP::vuz97 || typ == TTypDatLHP::vuz98)
    ZobrazStav(std::string(typ == TTypDatLHP::vuz97 ? "Z taxu 97" : "Z taxu 98") + " načteno oddělení " +
               std::to_string(o->GetODD()));
  return true;
}

bool TLesniCelek::KonecOddeleni() {
  if (FPredem) return false;
  if (FPruchodSkoncil || !FZdrojPruchodu) return FPruchodSkoncil || GetTypDatLHP() == TTypDatLHP::vuz99 ||
                                                   GetTypDatLHP() == TTypDatLHP::NeniLHP;
  // The exchange folder knows its end: every reader past its last row.
  if (auto* standard = dynamic_cast<TZdrojStandardu*>(FZdrojPruchodu.get())) return standard->Konec();
  // Any other store tells its end only by having no next compartment: the next one is read ahead
  // into a header of its own and handed over by the next nactiOddeleni.
  auto predem = std::make_unique<model::TLHC>();
  if (!FZdrojPruchodu->NactiDalsiOddeleni(*predem) || predem->GetOddeleni() == nullptr) {
    FPruchodSkoncil = true;
    return true;
  }
  FPredem = std::move(predem);
  return false;
}

// --- by number, previous, last

std::unique_ptr<model::TOddeleni> TLesniCelek::OddeleniDleCislaBezTransformace(std::int32_t IOdd) {
  stores::TZdrojDat* zdroj = ZdrojPruchodu();
  if (zdroj == nullptr) return nullptr;
  model::TLHC docasna;
  if (!zdroj->NactiOddeleniDleCisla(docasna, std::to_string(IOdd)) || docasna.GetOddeleni() == nullptr)
    return nullptr;
  std::unique_ptr<model::TOddeleni> o(docasna.GetOddeleni());
  docasna.GetOddeleniMN()->RemoveElement(o.get());
  return o;
}

model::TOddeleni* TLesniCelek::OddeleniDleCisla1(std::int32_t IOdd) {
  stores::TZdrojDat* zdroj = ZdrojPruchodu();
  if (zdroj == nullptr) return nullptr;
  model::TLHC& lhc = *GetLHC();
  const bool nalezeno = zdroj->NactiOddeleniDleCisla(lhc, std::to_string(IOdd));
  // A store whose walk goes on after the number read, found or not (the exchange folder), has a new end.
  if (dynamic_cast<TZdrojStandardu*>(zdroj) != nullptr) FPruchodSkoncil = false;
  model::TOddeleni* o = nalezeno ? lhc.GetOddeleni() : nullptr;
  if (o != nullptr) model::PriradTransformaciDleMajitele(*o, TransforDleMajiteleMN()->GetName());
  return o;
}

void TLesniCelek::nactiPredchazejiciOddeleni() {
  const std::vector<std::string>* seznam = SeznamOddeleni();
  model::TOddeleni* o = GetLHC()->GetOddeleni();
  if (seznam == nullptr || o == nullptr) return;
  const auto it = std::find(seznam->begin(), seznam->end(), Odsad(std::to_string(o->GetODD())));
  if (it == seznam->end() || it == seznam->begin()) return;
  const std::string predchozi = common::Trimmed(*std::prev(it));
  if (OddeleniDleCisla1(common::NaCeleCislo(predchozi)) == nullptr)
    ui::Ui().ShowMessage("Vybrané oddělení neexistuje.");
}

bool TLesniCelek::PosledniOddeleniRadejiVyhodim() {
  if (!FSeznamOddeleni) return false;
  if (FSeznamOddeleni->empty()) return true;
  model::TOddeleni* o = GetLHC()->GetOddeleni();
  return o != nullptr && Odsad(std::to_string(o->GetODD())) == FSeznamOddeleni->back();
}

// --- the exchange kinds' first compartment

bool TLesniCelek::NactiZeStandarduJenJednoOddeleni() {
  ZavriZdrojPruchodu();
  stores::TZdrojDat* zdroj = ZdrojPruchodu();
  if (zdroj == nullptr) return false;
  model::TLHC& lhc = *GetLHC();
  zdroj->NactiHlavicku(lhc);
  NactiCiselRovezKvuliKatastru(false);
  nactiCoMuzes();
  const std::vector<std::string>* seznam = SeznamOddeleni();
  if (seznam == nullptr || seznam->empty()) return false;
  return OddeleniDleCisla1(common::NaCeleCislo(common::Trimmed(seznam->front()))) != nullptr;
}

}  // namespace dozizi::forestunit
