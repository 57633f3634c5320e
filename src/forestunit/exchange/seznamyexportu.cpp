// seznamyexportu.cpp — the export item lists and the element counts of a store (seznamyexportu.h).
#include "forestunit/exchange/seznamyexportu.h"

#include <filesystem>
#include <utility>

#include "forestunit/exchange/oddelenizdroje.h"
#include "model/batch/opravy.h"
#include "model/lesnirekursory.h"
#include "model/levels/urovne.h"
#include "model/obecnylesniprvek.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace {

constexpr const char* kNevim = "Nevím jak byl načten lesní celek.";

// The enumerator's number is the index into the table, so its order has to follow TDatovySoubor;
// nothing checks the range. A new data file needs a name here and a larger FSeznamy, which has
// eight slots indexed by the same number.
const char* JmenoSeznamu(TDatovySoubor s) {
  static const char* const kJmena[] = {"SeznamStandardLHC_FST", "SeznamStandardPP_FST",  "SeznamStandardBZL_FST",
                                       "SeznamStandardJP_FST",  "SeznamStandardOST_FST", "SeznamStandardCPP_FST",
                                       "SeznamStandardCPB_FST", "SeznamStandardCPJ_FST"};
  return kJmena[static_cast<int>(s)];
}

// An ini path as the file system sees it (a Windows text from the command, a name in any case).
std::string CestaIni(const std::string& cesta) { return sys::FindNoCase(sys::NativePath(cesta)).string(); }

}  // namespace

// The path goes through NativePath first, so that filename() also splits a Windows path at its
// backslashes. The whole name is compared: "C:\LHP\zur.ini" matches, "MOJEZUR.INI" does not.
bool JeZurIni(const std::string& adrStandardIniFile) {
  return sys::SameTextAscii(sys::NativePath(adrStandardIniFile).filename().string(), "ZUR.INI");
}

// FExportZUR is worked out from the member, since the parameter has already been moved from. This
// holds only while FAdrStandardIniFile is declared before FExportZUR in the class.
TSeznamyExportu::TSeznamyExportu(std::string adrStandardIniFile, std::string jakBylNacten, std::string zudNazev)
    : FAdrStandardIniFile(std::move(adrStandardIniFile)),
      FJakBylNacten(std::move(jakBylNacten)),
      FZUDNazev(std::move(zudNazev)),
      FExportZUR(JeZurIni(FAdrStandardIniFile)) {}

// Defined here because the unique_ptr members need the complete list type to delete it, and the
// header only declares that type.
TSeznamyExportu::~TSeznamyExportu() = default;

// An exact comparison, letter case included; it gates both kinds of list.
bool TSeznamyExportu::ZVuz() const { return FJakBylNacten == kNactenVuz97 || FJakBylNacten == kNactenVuz98; }

model::TLesniStringListElement* TSeznamyExportu::SeznamStandard(TDatovySoubor soubor) {
  // A reference to the slot itself, so the reset below fills the cache that the next call returns
  // from.
  auto& seznam = FSeznamy[static_cast<std::size_t>(soubor)];
  if (seznam) return seznam.get();
  if (!ZVuz()) {
    // The BZL, CPP, CPB and CPJ lists come back as nullptr without a message, so a caller has to
    // test the result. Nothing is cached here: each further call for the other four shows the
    // message again.
    if (soubor == TDatovySoubor::PP || soubor == TDatovySoubor::JP || soubor == TDatovySoubor::OST ||
        soubor == TDatovySoubor::LHC)
      ui::Ui().ShowMessage(kNevim);
    return nullptr;
  }
  // The slot takes ownership of the list; the pointer returned stays good only as long as this
  // object lives.
  seznam.reset(model::NactiSeznamZIni(SouborSeznamuSouboru(), SekceSeznamuSouboru(soubor)));
  seznam->SetName(JmenoSeznamu(soubor));
  return seznam.get();
}

model::TLesniStringListElement* TSeznamyExportu::SeznamExportStandard() {
  if (FExportni) return FExportni.get();
  if (!ZVuz()) {
    ui::Ui().ShowMessage(kNevim);
    return nullptr;
  }
  // The source ini is chosen at this first use. A UnivExp.ini that appears later changes what
  // SouborExportnihoSeznamu answers, but not the list already kept.
  FExportni.reset(model::NactiSeznamZIni(SouborExportnihoSeznamu(), kSekceExportnihoSeznamu));
  FExportni->SetName("SeznamExportStandard");
  return FExportni.get();
}

std::string TSeznamyExportu::SouborSeznamuSouboru() const { return CestaIni(FAdrStandardIniFile); }

std::string TSeznamyExportu::SouborExportnihoSeznamu() const {
  const std::filesystem::path univ = sys::FindNoCase(sys::ProgramFolder() / "UnivExp.ini");
  std::error_code ec;
  // With the error code a failed test gives false instead of throwing, and the choice falls
  // through to the ini files below.
  if (std::filesystem::is_regular_file(univ, ec)) return univ.string();
  if (FExportZUR) return CestaIni(FAdrStandardIniFile);
  // The backslash is fine on any platform, as CestaIni passes the path through NativePath.
  return CestaIni(FZUDNazev + "\\ZUD.INI");
}

// --- counts

namespace {

// One pass over the store with up to two counting walkers; the sum of their counts.
std::int32_t Pocitej(stores::TZdrojDat& zdroj, model::TLHC& lhc, model::TLesniRekursor& prvni,
                     model::TLesniRekursor* druhy, bool doplnitParcely) {
  ProjdiOddeleni(zdroj, lhc, [&](model::TOddeleni& oddeleni) {
    // Has to come before the walkers run, or they would miss the parcel parts it fills in.
    if (doplnitParcely) model::batch::DoplnCastParcely(oddeleni);
    for (model::TLesniRekursor* r : {&prvni, druhy}) {
      if (!r) continue;
      r->SetInput(&oddeleni);
      r->DoIt();
      // Detaches the walker, so that it holds no pointer to the section once the callback returns.
      r->SetInput(nullptr);
    }
  });
  // A walker of neither type adds 0 without an error, so a new kind of counter needs its own
  // branch here.
  auto pocet = [](model::TLesniRekursor* r) -> std::int32_t {
    if (auto* p = dynamic_cast<model::TPocetPrvku*>(r)) return p->GetpocetElement();
    if (auto* p = dynamic_cast<model::TPocetPrvkuVEntite*>(r)) return p->GetpocetElement();
    return 0;
  };
  // The counts are read once, after the last section, so the walkers must add up from section to
  // section. With 120 from the first and 3 from the second the result is 123.
  return pocet(&prvni) + (druhy ? pocet(druhy) : 0);
}

// The counter is local, so each call starts afresh and nothing carries over from an earlier count.
std::int32_t PocetTridy(stores::TZdrojDat& zdroj, model::TLHC& lhc, const framework::TMetaClass& trida) {
  model::TPocetPrvku pocet;
  pocet.SetAClass(&trida);
  return Pocitej(zdroj, lhc, pocet, nullptr, false);
}

// Counts the parcel parts lying in entities of the given class; the final true has each section's
// parts filled before it is counted.
std::int32_t PocetCasti(stores::TZdrojDat& zdroj, model::TLHC& lhc, const framework::TMetaClass& entita) {
  model::TPocetPrvkuVEntite pocet;
  pocet.SetAClass(&model::TCastParcely::ClassInfo());
  pocet.SetAEntiClass(&entita);
  return Pocitej(zdroj, lhc, pocet, nullptr, true);
}

}  // namespace

// Both walkers share one pass, so the store is read once for the two counts.
std::int32_t PocetDrevinAHolin(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  model::TPocetPrvku dreviny;
  dreviny.SetAClass(&model::TDrevina::ClassInfo());
  model::TPocetHolin holiny;
  holiny.SetAClass(&model::TDrevinaMN::ClassInfo());
  return Pocitej(zdroj, lhc, dreviny, &holiny, false);
}

std::int32_t PocetSkupin(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetTridy(zdroj, lhc, model::TPorostniSkupina::ClassInfo());
}
std::int32_t PocetBezlesi(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetTridy(zdroj, lhc, model::TBezlesi::ClassInfo());
}
std::int32_t PocetJinychPozemku(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetTridy(zdroj, lhc, model::TJinyPozemek::ClassInfo());
}
std::int32_t PocetOstatnich(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetTridy(zdroj, lhc, model::TOstatni::ClassInfo());
}
// This and the two counts after it differ only in the entity class. Each makes its own pass and
// fills the parts again, so asking for all three walks the store three times.
std::int32_t PocetCastParcelyVPsk(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetCasti(zdroj, lhc, model::TPorostniSkupina::ClassInfo());
}
std::int32_t PocetCastParcelyVBzl(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetCasti(zdroj, lhc, model::TBezlesi::ClassInfo());
}
std::int32_t PocetCastParcelyVJp(stores::TZdrojDat& zdroj, model::TLHC& lhc) {
  return PocetCasti(zdroj, lhc, model::TJinyPozemek::ClassInfo());
}

}  // namespace dozizi::forestunit::exchange
