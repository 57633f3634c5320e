// vedlejsiseznamy.cpp — the side lists a forest unit from the registry keeps in the item's shared
// auxiliary folder: the forest-record rows (LHEvidence.RUD, with their code table of works) and the
// decision rows (Rozhodnu.RUD); and the comparison of two tables' fields.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/rozhodnuti.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"
#include "model/sdileni.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit {

namespace {

namespace fs = std::filesystem;

// Loads, holds and saves two lists of rows kept in the shared auxiliary folder, and notes which
// fields two tables do not share. RadekLHEvidenceMN and RadekRozhodnutiMN load their set on first
// use and fall back to an empty one, so their callers get a set either way; both saves go through
// them. The forest-record set hangs on the header object, the decision set on this unit. The code
// table of works belongs to FCiselnikVykonu, while the forest-record set holds only a plain
// pointer to it, so the two must be replaced together.
constexpr const char* kSouborEvidence = "\\LHEvidence.RUD";
constexpr const char* kSouborRozhodnuti = "\\Rozhodnu.RUD";

bool ExistujeSoubor(const std::string& cesta) {
  // With the error_code overload a path that cannot be queried counts as missing instead of
  // throwing.
  std::error_code chyba;
  return fs::exists(sys::NativePath(cesta), chyba);
}

}  // namespace

// --- forest-record rows

model::TRadekLHEvidenceMN* TLesniCelek::RadekLHEvidenceMN() {
  model::TLHC& lhc = *GetLHC();
  bool nactenoTed = false;
  if (lhc.RadekLHEvidenceMN == nullptr) {
    NactiRadekLHEvidence();
    if (lhc.RadekLHEvidenceMN) lhc.RadekLHEvidenceMN->SetAktualniPrvek(nullptr);
    nactenoTed = true;
  }
  // The loader leaves no set when the shared folder is blank. The set made then gets no file
  // address here, and a save without an address answers false.
  if (lhc.RadekLHEvidenceMN == nullptr) {
    auto* mn = new model::TRadekLHEvidenceMN();
    if (!common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty())
      mn->SetAdresaVelmu(sys::NativePath(GetAdresarSpolecnychPomDat_SC() + kSouborEvidence).string());
    lhc.AddElement(mn);
    lhc.RadekLHEvidenceMN = mn;
    mn->SetAktualniPrvek(nullptr);
  }
  // A missing table is tried again on each read, so a code table that failed to open earlier can
  // still turn up later.
  if (nactenoTed || lhc.RadekLHEvidenceMN->ciselVykonPodVykon == nullptr) OtevriCiselnikVykonu();
  return lhc.RadekLHEvidenceMN;
}

void TLesniCelek::SetRadekLHEvidenceMN(model::TRadekLHEvidenceMN* mn) { GetLHC()->RadekLHEvidenceMN = mn; }

void TLesniCelek::OtevriCiselnikVykonu() {
  model::TRadekLHEvidenceMN* mn = GetLHC()->RadekLHEvidenceMN;
  if (mn == nullptr) return;
  const std::string vlastni = GetAdresarSpolecnychPomDat_SC() + "\\CisEvid.DB";
  // The folder's own table wins over the one shipped with the program. The blank test comes first
  // because a blank folder would turn the path into "\CisEvid.DB", outside the shared folder.
  const fs::path cesta = (!common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty() && ExistujeSoubor(vlastni))
                             ? sys::NativePath(vlastni)
                             : sys::ProgramFolder() / "ciselnik" / "CisEvid.DB";
  auto tabulka = std::make_unique<db::TTable>(Session());
  tabulka->ReadOnlyTable = true;
  try {
    tabulka->SetTableName(sys::FindNoCase(cesta).string());
    tabulka->Open();
  } catch (const std::exception&) {
    // An earlier table and the set's pointer to it stay as they were, since both are replaced only
    // after Open succeeds.
    return;   // no code table of works: the rows show codes only
  }
  // The set is pointed at the new table before the move below destroys the old one, so its pointer
  // does not dangle in between.
  mn->ciselVykonPodVykon = tabulka.get();
  FCiselnikVykonu = std::move(tabulka);
}

void TLesniCelek::NactiRadekLHEvidence() {
  model::TLHC& lhc = *GetLHC();
  // The marks show how far a load got: the name alone means a blank folder, " 1" that the file was
  // being looked for, " 2" that reading it is over.
  historie += "NactiRadekLHEvidence";
  if (lhc.RadekLHEvidenceMN) {
    try {
      model::TRadekLHEvidenceMN* stary = lhc.RadekLHEvidenceMN;
      // Cleared before the set is freed, so the header does not refer to a half-destroyed set even
      // if freeing throws.
      lhc.RadekLHEvidenceMN = nullptr;
      if (lhc.IndexOf(stary) >= 0) lhc.FreeElement(stary);
    } catch (...) {
      // a set that fails while it goes is dropped all the same
    }
  }
  lhc.RadekLHEvidenceMN = nullptr;
  // The table goes after the set, which holds a plain pointer into it.
  FCiselnikVykonu.reset();
  if (common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty()) return;
  const std::string cesta = sys::NativePath(GetAdresarSpolecnychPomDat_SC() + kSouborEvidence).string();
  historie += " 1";
  if (ExistujeSoubor(cesta)) {
    model::TLesniMnozina* mn = model::NactiMnozinuSeSdilenim(cesta);
    if (auto* e = dynamic_cast<model::TRadekLHEvidenceMN*>(mn)) {
      e->SetAdresaVelmu(cesta);
      lhc.AddElement(e);
      lhc.RadekLHEvidenceMN = e;
    } else {
      // The file held another kind of set, or nothing was read; the block below then makes an
      // empty one with the same address.
      delete mn;
    }
  }
  historie += " 2";
  if (lhc.RadekLHEvidenceMN == nullptr) {
    auto* e = new model::TRadekLHEvidenceMN();
    e->SetAdresaVelmu(cesta);
    lhc.AddElement(e);
    lhc.RadekLHEvidenceMN = e;
  }
  OtevriCiselnikVykonu();
}

bool TLesniCelek::UlozRadekLHEvidence() {
  // Reading through the accessor loads rows not read yet, so a save does not start from an empty
  // set when the file already has some.
  model::TRadekLHEvidenceMN* mn = RadekLHEvidenceMN();
  return !mn->GetAdresaVelmu().empty() && mn->UlozDoVelmuPodleAdresy(3);
}

// --- decision rows

model::TRadekRozhodnutiMN* TLesniCelek::RadekRozhodnutiMN() {
  if (FRadekRozhodnuti1MN == nullptr) {
    // Unlike the forest-record loader, this one makes no empty set: a blank folder, a missing file
    // or a file with another kind of set all leave null, and the set is made below.
    NactiRadekRozhodnuti();
    if (FRadekRozhodnuti1MN) FRadekRozhodnuti1MN->SetAktualniPrvek(nullptr);
  }
  if (FRadekRozhodnuti1MN == nullptr) {
    auto* mn = new model::TRadekRozhodnutiMN();
    if (!common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty())
      mn->SetAdresaVelmu(sys::NativePath(GetAdresarSpolecnychPomDat_SC() + kSouborRozhodnuti).string());
    AddElement(mn);
    FRadekRozhodnuti1MN = mn;
    mn->SetAktualniPrvek(nullptr);
  }
  return FRadekRozhodnuti1MN;
}

void TLesniCelek::NactiRadekRozhodnuti() {
  if (FRadekRozhodnuti1MN) {
    try {
      FreeElement(FRadekRozhodnuti1MN);
    } catch (...) {
      // a set that fails while it goes is dropped all the same
    }
  }
  // Needed on every path: the early returns below must not leave the field pointing at the freed
  // set.
  FRadekRozhodnuti1MN = nullptr;
  if (common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty()) return;
  const std::string cesta = sys::NativePath(GetAdresarSpolecnychPomDat_SC() + kSouborRozhodnuti).string();
  if (!ExistujeSoubor(cesta)) return;
  model::TLesniMnozina* mn = model::NactiMnozinuSeSdilenim(cesta);
  auto* r = dynamic_cast<model::TRadekRozhodnutiMN*>(mn);
  if (r == nullptr) {
    delete mn;
    return;
  }
  r->SetAdresaVelmu(cesta);
  AddElement(r);
  FRadekRozhodnuti1MN = r;
}

bool TLesniCelek::UlozRadekRozhodnuti() {
  model::TRadekRozhodnutiMN* mn = RadekRozhodnutiMN();
  return !mn->GetAdresaVelmu().empty() && mn->UlozDoVelmuPodleAdresy(3);
}

// --- fields of two tables

void TLesniCelek::PorovnejPoleTabulek(db::TTable& prvni, db::TTable& druha, db::TDataSet& poznamky) {
  // Notes the fields that ma has and nema lacks. It runs once each way: with fields A, B in the
  // first table and B, C in the second, it notes A as missing from the second, then C as missing
  // from the first. Only names are compared, not types or sizes.
  auto chybi = [&poznamky](db::TTable& ma, db::TTable& nema) {
    for (int i = 0; i < ma.FieldCount(); ++i) {
      const std::string jmeno = ma.Fields(i).FieldName();
      if (nema.FindField(jmeno) != nullptr) continue;
      poznamky.Insert();
      poznamky.FieldByName("Poznamka").SetAsString("V tabulce " + nema.TableName() + " chybí pole " + jmeno);
      poznamky.Post();
    }
  };
  chybi(prvni, druha);
  chybi(druha, prvni);
}

}  // namespace dozizi::forestunit
