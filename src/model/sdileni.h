// sdileni.h — model files of forest elements: load, save with backup generations, and the write
// lock of shared typed sets.
//
// A model file name.ext keeps its older generations as name1.ext, name2.ext, … (the number before
// the last full stop of the file name, appended without one; a full stop in a folder name never
// counts, so the lock and the generations stay beside the file); a newer pending copy namenn.ext replaces the file at the
// next load. A shared set (KontrolovatSdileni) keeps beside its file the lock <file up to its last full
// stop>.UZI, an ini file read by every workstation: [Sdileni] Prave_uziva = the computer allowed to
// write, or "nikdo". The lock is advisory: the takeover question is the only arbitration.
//
// Design notes:
//  (1) A save writes the new file completely beside the target first; only then are the generations
//      rotated and the new file renamed into place. A failed save leaves the file and its generations
//      as they were, shows the message with its step and answers false.
//  (2) While NactiPrvekZeSouboru reads a file, the sets read take their stored address and sharing
//      switches as plain values (TNacitaniModeluScope): no question and no lock write happen during
//      the load, and nothing is written at a path that came from the file. NactiMnozinuSeSdilenim then
//      runs the lock protocol for the path actually loaded.
#pragma once

#include <string>
#include <system_error>

#include "framework/entity.h"

namespace dozizi::model {

class TLesniMnozina;

// The value of a free lock.
inline constexpr const char* kNikdo = "nikdo";

// Marks that a model file is being read (design note 2); nests.
class TNacitaniModeluScope {
 public:
  TNacitaniModeluScope();
  ~TNacitaniModeluScope();
  TNacitaniModeluScope(const TNacitaniModeluScope&) = delete;
  TNacitaniModeluScope& operator=(const TNacitaniModeluScope&) = delete;
};
bool NacitaSeModel();

// The root owner entity of a model file (a "BaUKL" wrapper gives its first element and is freed); the
// caller owns it. Nil with a message when the file is missing (only when `hlasitChybejici`), cannot
// be read, or holds no owner entity. A newer pending copy (namenn.ext) is loaded instead and kept; an
// older or equally old one is deleted.
framework::TOwnerEntity* NactiPrvekZeSouboru(const std::string& cesta, bool hlasitChybejici);

// Saves the tree to the file keeping `pocetGeneraci` older generations (design note 1). True when
// the file was written; false after the message "Chyba při ukládání do bloku "<path>"  č.<step>".
bool UlozDoSouboru(framework::TElement* prvek, const std::string& cesta, int pocetGeneraci);
// The same without the end-marker element.
bool UlozDoSouboruBezZakonceni(framework::TElement* prvek, const std::string& cesta, int pocetGeneraci);
// The same save without a message, for a caller that words the failure itself: false with the
// system's reason in `duvod` (permission denied, no space left; empty when the system gave none).
bool UlozDoSouboruBezHlaseni(framework::TElement* prvek, const std::string& cesta, int pocetGeneraci,
                             std::error_code& duvod);

// Loads a shared set and settles its read-only state from the lock: writable (and the lock renewed)
// when this computer holds it, read-only otherwise. Nil, the lock untouched, when the file cannot be
// loaded or holds no typed set (the latter is freed).
TLesniMnozina* NactiMnozinuSeSdilenim(const std::string& cesta);

// The lock file of a model file path, and the holder it names ("nikdo" when absent).
std::string CestaZamku(const std::string& adresa);
std::string DrzitelZamku(const std::string& adresa);
void ZapisDrzitele(const std::string& adresa, const std::string& drzitel);

// The path with the generation (or "nn") inserted before its last full stop.
std::string CestaGenerace(const std::string& cesta, const std::string& vlozka);

}  // namespace dozizi::model
