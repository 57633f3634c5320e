// seznamyexportu.h — which items an export writes into each data file, and the element counts of a
// store.
//
// TSeznamyExportu holds the item lists of one export (the forest unit keeps one and answers its
// SeznamStandard…_FST and SeznamExportStandard properties from it): the eight file lists, read from the
// sections "PolozkyStandarduPP_FST" … of the item ini (AdrStandardIniFile), and the export list,
// section "PolozkyStandardu_ExportDoStandardu" of UnivExp.ini beside the program when it exists, else of
// the item ini when that is ZUR.INI, else of ZUD.INI in the unit's ZUD folder. A list is read on its first
// use and kept; a missing file or section is reported once (NactiSeznamZIni) and gives a list without
// items. Lists are read only for a unit loaded from a VUZ store (JakBylNacten "Vuz97-Paradox" or
// "Vuz98-Paradox"): otherwise none, with the message "Nevím jak byl načten lesní celek." for the PP, JP,
// OST and LHC lists and the export list.
//
// Whether the item ini is ZUR.INI is decided once, from its file name without regard to letter case
// (ExportZUR): it chooses the export list, the folder ISHULLCR and that no MAJ.FST is written.
//
// The counters walk the whole store (oddelenizdroje.h) and count rows as the files count them; they keep
// nothing. The writers no longer need them (a header names the rows actually written), but the forest
// unit offers them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "forestunit/exchange/exportstandard.h"
#include "forestunit/lesnicelek.h"

namespace dozizi::model {
class TLHC;
class TLesniStringListElement;
}  // namespace dozizi::model
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::forestunit::exchange {

// The section of the export list.
inline constexpr const char* kSekceExportnihoSeznamu = "PolozkyStandardu_ExportDoStandardu";

class TSeznamyExportu {
 public:
  TSeznamyExportu(std::string adrStandardIniFile, std::string jakBylNacten, std::string zudNazev);
  ~TSeznamyExportu();
  TSeznamyExportu(const TSeznamyExportu&) = delete;
  TSeznamyExportu& operator=(const TSeznamyExportu&) = delete;

  const std::string& AdrStandardIniFile() const { return FAdrStandardIniFile; }
  // The item ini is ZUR.INI (its file name, letter case ignored).
  bool ExportZUR() const { return FExportZUR; }

  // The file's item list (named "SeznamStandardPP_FST" …), or nil (see above). Not owned by the caller.
  model::TLesniStringListElement* SeznamStandard(TDatovySoubor soubor);
  // The export list (named "SeznamExportStandard"), or nil. Not owned by the caller.
  model::TLesniStringListElement* SeznamExportStandard();

  // The ini files the lists come from, as paths on disk: the file lists' and the export list's.
  std::string SouborSeznamuSouboru() const;
  std::string SouborExportnihoSeznamu() const;

 private:
  bool ZVuz() const;

  std::string FAdrStandardIniFile;
  std::string FJakBylNacten;
  std::string FZUDNazev;
  bool FExportZUR = false;
  std::array<std::unique_ptr<model::TLesniStringListElement>, 8> FSeznamy;
  std::unique_ptr<model::TLesniStringListElement> FExportni;
};

// True when the item ini's file name is ZUR.INI, letter case ignored (a Windows or a native path).
bool JeZurIni(const std::string& adrStandardIniFile);

// Row counts of the store's data files (each a full pass over the store).
std::int32_t PocetDrevinAHolin(stores::TZdrojDat& zdroj, model::TLHC& lhc);      // PP: species rows and empty species sets
std::int32_t PocetSkupin(stores::TZdrojDat& zdroj, model::TLHC& lhc);            // stand groups
std::int32_t PocetBezlesi(stores::TZdrojDat& zdroj, model::TLHC& lhc);           // BZL
std::int32_t PocetJinychPozemku(stores::TZdrojDat& zdroj, model::TLHC& lhc);     // JP
std::int32_t PocetOstatnich(stores::TZdrojDat& zdroj, model::TLHC& lhc);         // OST
std::int32_t PocetCastParcelyVPsk(stores::TZdrojDat& zdroj, model::TLHC& lhc);   // CPP (parts filled first)
std::int32_t PocetCastParcelyVBzl(stores::TZdrojDat& zdroj, model::TLHC& lhc);   // CPB
std::int32_t PocetCastParcelyVJp(stores::TZdrojDat& zdroj, model::TLHC& lhc);    // CPJ

}  // namespace dozizi::forestunit::exchange
