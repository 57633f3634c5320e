// sdileni.cpp — loading and saving model files of forest elements, the write lock of shared sets.
#include "model/sdileni.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/dotazf1.h"
#include "common/systemhelpers.h"
#include "framework/rovezmessage.h"
#include "framework/rudloader.h"
#include "framework/rudsaver.h"
#include "framework/rudstream.h"
#include "model/lesnimnozina.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

namespace fs = std::filesystem;
using framework::TElement;
using framework::TOwnerEntity;

namespace {

// Counts the load scopes now open; a counter rather than a flag, so that the end of an inner load
// does not clear the mark while an outer one still runs.
int gNacitaniModelu = 0;

// The file of a path text on disk (letter case ignored).
fs::path NaDisku(const std::string& cesta) { return sys::FindNoCase(sys::NativePath(cesta)); }

// The error_code overload keeps a failed query from throwing: it reads as "no such file", and so
// does a folder of that name.
bool Existuje(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// `duvod`: nil to show the message of a failure; otherwise no message, the system's reason is put there.
bool UlozDoSouboruS(TElement* prvek, const std::string& cesta, int pocetGeneraci, bool bezZakonceni,
                    std::error_code* duvod = nullptr) {
  // Number of the step under way, shown in the failure message; it has to be advanced before the
  // step it stands for.
  std::string krok = "1";
  ui::Ui().ProcessEvents();
  fs::path docasny;
  bool hlavniPresunut = false;
  const fs::path cil = NaDisku(cesta);
  std::error_code ec;
  try {
    // Thrown inside the try so that a null element ends like any other failure; docasny is still
    // empty then and nothing gets removed.
    if (!prvek) throw std::runtime_error("chybí prvek k uložení");
    if (cil.has_parent_path()) fs::create_directories(cil.parent_path());
    krok = "2";
    framework::TSave saver;
    saver.SetNoGandalf(bezZakonceni);
    // In the target's own folder, so the final rename stays within one file system; "les.rud" is
    // written as ".les.rud.novy". The name is set before the write so that the handler can remove
    // a half-written file.
    docasny = cil.parent_path() / ("." + cil.filename().string() + ".novy");
    saver.SetFileName(docasny.string());
    krok = "3";
    saver.SetInput(prvek);
    krok = "4";
    ui::Ui().ProcessEvents();
    krok = "5";
    saver.DoIt();   // the whole new file, beside the target (design note 1)
    krok = "6";
    ui::Ui().ProcessEvents();
    krok = "7";
    // Runs from the oldest generation down, so each name is vacated before the next newer file
    // needs it. With pocetGeneraci 2, les1.rud first becomes les2.rud, then les.rud becomes
    // les1.rud. With 0 nothing is rotated and the last rename replaces the target directly.
    for (int k = pocetGeneraci - 1; k >= 0; --k) {
      const fs::path zdroj = k == 0 ? cil : NaDisku(CestaGenerace(cesta, std::to_string(k)));
      const fs::path nova = NaDisku(CestaGenerace(cesta, std::to_string(k + 1)));
      if (Existuje(nova)) fs::remove(nova);
      if (Existuje(zdroj)) {
        fs::rename(zdroj, nova);
        // Tells the handler that generation 1 is now the former main file and may be moved back.
        if (k == 0) hlavniPresunut = true;
      }
    }
    krok = "8";
    fs::rename(docasny, cil);
  } catch (const std::exception& e) {
    std::error_code proc;
    // Only these two exception types carry a system code; after any other one proc stays empty,
    // which the caller of UlozDoSouboruBezHlaseni sees as no reason given.
    if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) proc = f->code();
    if (const auto* z = dynamic_cast<const framework::EStreamWriteError*>(&e)) proc = z->Code();
    if (!docasny.empty()) fs::remove(docasny, ec);
    if (hlavniPresunut && !Existuje(cil)) {
      // The last step failed after the main file had become generation 1: put it back.
      fs::rename(NaDisku(CestaGenerace(cesta, "1")), cil, ec);
    }
    ui::Ui().ProcessEvents();
    if (duvod != nullptr) {
      *duvod = proc;
      return false;
    }
    ui::Ui().ShowMessage("Chyba při ukládání do bloku \"" + sys::NativePath(cesta).string() + "\"  č." + krok, ui::TMessageKind::Error);
    return false;
  }
  ui::Ui().ProcessEvents();
  return true;
}

}  // namespace

TNacitaniModeluScope::TNacitaniModeluScope() { ++gNacitaniModelu; }
TNacitaniModeluScope::~TNacitaniModeluScope() { --gNacitaniModelu; }
bool NacitaSeModel() { return gNacitaniModelu > 0; }

namespace {
// The position of the full stop that begins the extension: the last one in the file name, never one of
// a folder name (a folder "data.old" must not cut the path); npos when the name has none.
std::size_t TeckaPripony(const std::string& cesta) {
  // In "C:\data.old\les" the last full stop is at 7 and the last separator at 11, so the name has
  // no extension; in "les.rud" the answer is 3.
  const std::size_t tecka = cesta.rfind('.');
  const std::size_t oddelovac = cesta.find_last_of("\\/");
  if (tecka == std::string::npos || (oddelovac != std::string::npos && tecka < oddelovac)) return std::string::npos;
  return tecka;
}
}  // namespace

std::string CestaGenerace(const std::string& cesta, const std::string& vlozka) {
  const std::size_t tecka = TeckaPripony(cesta);
  if (tecka == std::string::npos) return cesta + vlozka;
  return cesta.substr(0, tecka) + vlozka + cesta.substr(tecka);
}

// "les.rud" gives "les.UZI", so files that differ only in their extension share one lock.
std::string CestaZamku(const std::string& adresa) {
  const std::size_t tecka = TeckaPripony(adresa);
  return (tecka == std::string::npos ? adresa : adresa.substr(0, tecka)) + ".UZI";
}

std::string DrzitelZamku(const std::string& adresa) {
  return common::CtiZIni(CestaZamku(adresa), "Sdileni", "Prave_uziva", kNikdo);
}

void ZapisDrzitele(const std::string& adresa, const std::string& drzitel) {
  common::ZapisDoIni(CestaZamku(adresa), "Sdileni", "Prave_uziva", drzitel);
}

// Picks the file, reads it under the load scope, then checks and unwraps the root. Each failure
// after the read deletes what was loaded, so the caller gets either null or an element it must
// free.
TOwnerEntity* NactiPrvekZeSouboru(const std::string& cesta, bool hlasitChybejici) {
  fs::path soubor = NaDisku(cesta);
  std::string nacitany = cesta;
  const fs::path cekajici = NaDisku(CestaGenerace(cesta, "nn"));
  std::error_code ec;
  if (Existuje(cekajici)) {
    // Times are compared only when both files exist; a pending copy without a main file is taken
    // at once. The comparison is strict, so equal times go to the main file.
    if (!Existuje(soubor) || fs::last_write_time(soubor, ec) < fs::last_write_time(cekajici, ec)) {
      soubor = cekajici;   // the newer pending copy is loaded and left in place
      nacitany = cekajici.string();
    } else {
      fs::remove(cekajici, ec);
    }
  }
  if (!Existuje(soubor)) {
    if (hlasitChybejici)
      ui::Ui().ShowMessage("Soubor \"" + sys::NativePath(cesta).string() + "\" neexistuje.", ui::TMessageKind::Warning);
    return nullptr;
  }
  TElement* root = nullptr;
  {
    // Bound to this block so that the mark is gone before the function returns:
    // NactiMnozinuSeSdilenim calls SetPouzeCteni next, and that call must reach the lock rather
    // than just store the flag.
    TNacitaniModeluScope nacitani;
    framework::TLoad loader;
    loader.SetFileName(soubor.string());
    try {
      loader.DoIt();
      root = loader.GetOutput();
    } catch (const std::exception&) {
      ui::Ui().ShowMessage("Soubor \"" + nacitany + "\" nejde načíst jako RUD.", ui::TMessageKind::Warning);
      return nullptr;
    }
    framework::ShowModelFileWarnings(nacitany, loader.Warnings());
  }
  auto* entity = dynamic_cast<TOwnerEntity*>(root);
  if (!entity) {
    delete root;
    ui::Ui().ShowMessage("Soubor \"" + nacitany + "\" neobsahuje TOwnerEntity.", ui::TMessageKind::Warning);
    return nullptr;
  }
  if (entity->GetName() == "BaUKL") {
    // The wrapper gives its first element; the wrapper itself is freed.
    TElement* first = entity->GetCount() > 0 ? entity->Get(0) : nullptr;
    // The element is still used after the wrapper is deleted, so it has to be detached first.
    if (first) entity->RemoveElement(first);
    delete entity;
    // An empty wrapper leaves first null; the cast then gives null as well and the load ends with
    // the message below.
    entity = dynamic_cast<TOwnerEntity*>(first);
    if (!entity) {
      delete first;
      ui::Ui().ShowMessage("Soubor \"" + nacitany + "\" neobsahuje TOwnerEntity.", ui::TMessageKind::Warning);
      return nullptr;
    }
  }
  return entity;
}

bool UlozDoSouboru(TElement* prvek, const std::string& cesta, int pocetGeneraci) {
  return UlozDoSouboruS(prvek, cesta, pocetGeneraci, false);
}

bool UlozDoSouboruBezZakonceni(TElement* prvek, const std::string& cesta, int pocetGeneraci) {
  return UlozDoSouboruS(prvek, cesta, pocetGeneraci, true);
}

bool UlozDoSouboruBezHlaseni(TElement* prvek, const std::string& cesta, int pocetGeneraci, std::error_code& duvod) {
  // A successful save does not touch duvod, so a code left from an earlier call has to be cleared
  // here.
  duvod.clear();
  return UlozDoSouboruS(prvek, cesta, pocetGeneraci, false, &duvod);
}

TLesniMnozina* NactiMnozinuSeSdilenim(const std::string& cesta) {
  TOwnerEntity* root = NactiPrvekZeSouboru(cesta, true);
  if (!root) return nullptr;
  auto* mn = dynamic_cast<TLesniMnozina*>(root);
  if (!mn) {
    delete root;
    ui::Ui().ShowMessage("Soubor \"" + sys::NativePath(cesta).string() + "\" neobsahuje TLesniMnozina.",
                         ui::TMessageKind::Warning);
    return nullptr;
  }
  // Must precede SetPouzeCteni, which finds the lock through FAdresaVelmu. A free lock differs
  // from this computer's name too, so a set nobody holds opens read-only and its lock stays free.
  mn->SetAdresaVelmu(cesta);
  // The lock protocol runs here, for the path loaded (design note 2).
  mn->SetPouzeCteni(DrzitelZamku(cesta) != common::JmenoPocitace());
  return mn;
}

// --- the lock protocol of a set

bool TLesniMnozina::PotvrdPrepsaniZamku(const std::string& drzitel) {
  common::TdotazF1 dotaz;
  dotaz.Label1 = "Soubor \"" + FAdresaVelmu + "\"";
  dotaz.Label2 = "je uživatelem \"" + drzitel + "\" již otevřen pro zápis.";
  dotaz.Label3 = "Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?";
  return dotaz.ShowModal();
}

// More than a setter: true gives the lock back, false tries to take it. The set can remain
// read-only after false when the user declines the takeover, so callers should read the state
// afterwards.
void TLesniMnozina::SetPouzeCteni(bool b) {
  if (NacitaSeModel()) {
    FPouzeCteni = b;   // a stored value, taken as it is (sdileni.h, design note 2)
    return;
  }
  std::string krok = "0";
  std::string adresa;
  try {
    if (b) {
      krok = "1";
      // Has to come before FPouzeCteni is set, because OdhlasSeZeZapisu returns at once for a
      // read-only set and the lock would stay in this computer's name.
      OdhlasSeZeZapisu();
      krok = "3";
      FPouzeCteni = true;
      return;
    }
    if (!FKontrolovatSdileni) {
      krok = "27";
      FPouzeCteni = false;
      krok = "28";
      return;
    }
    krok = "4";
    adresa = FAdresaVelmu;
    const std::string ja = common::JmenoPocitace();
    const std::string drzitel = DrzitelZamku(adresa);
    // Only a third computer's name leads to the question; a free lock or our own goes straight on
    // to step 8.
    if (drzitel != kNikdo && drzitel != ja) {
      krok = "12";
      if (PotvrdPrepsaniZamku(drzitel)) {
        krok = "20";
        ZapisDrzitele(adresa, ja);
        FPouzeCteni = false;
      } else {
        krok = "26";
        FPouzeCteni = true;
      }
      return;
    }
    krok = "8";
    // Written before the flag is cleared: if the write throws, FPouzeCteni keeps its former value.
    ZapisDrzitele(adresa, ja);
    ui::Ui().ProcessEvents();
    krok = "11";
    FPouzeCteni = false;
  } catch (const std::exception&) {
    ui::Ui().ShowMessage(" chyba v TLesniMnozina.SetPouzeCteni chy=" + krok, ui::TMessageKind::Error);
    // Empty when the failure came before step 4, where the address is filled in.
    ui::Ui().ShowMessage("AO=" + adresa, ui::TMessageKind::Error);
    ui::Ui().ShowMessage("historie=" + historie, ui::TMessageKind::Error);
  }
}

void TLesniMnozina::OdhlasSeZeZapisu() {
  if (FPouzeCteni || !FKontrolovatSdileni) return;
  // Only an entry of our own is released; if another computer took the lock over meanwhile, its
  // name stays.
  if (DrzitelZamku(FAdresaVelmu) == common::JmenoPocitace()) ZapisDrzitele(FAdresaVelmu, kNikdo);
}

bool TLesniMnozina::UlozDoVelmuPodleAdresy(int pocetZaloznichKopii) {
  // Refused without a message; the caller has only the false to go by.
  if (FPouzeCteni) return false;
  if (!FKontrolovatSdileni) return UlozDoSouboru(this, FAdresaVelmu, pocetZaloznichKopii);
  const std::string ja = common::JmenoPocitace();
  const std::string drzitel = DrzitelZamku(FAdresaVelmu);
  // The lock is read again at each save of a shared set, since another computer may have taken it
  // after this one opened the set. Declining the question leaves both file and lock unwritten.
  if (drzitel != kNikdo && drzitel != ja) {
    if (!PotvrdPrepsaniZamku(drzitel)) return false;
    const bool ulozeno = UlozDoSouboru(this, FAdresaVelmu, pocetZaloznichKopii);
    ZapisDrzitele(FAdresaVelmu, ja);
    return ulozeno;
  }
  ZapisDrzitele(FAdresaVelmu, ja);
  return UlozDoSouboru(this, FAdresaVelmu, pocetZaloznichKopii);
}

}  // namespace dozizi::model
