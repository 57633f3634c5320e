// lesnicelek.h — TLesniCelek, one forest management unit as the program works with it.
//
// The unit holds the header (TLHC, with the one compartment loaded at a time), the code-list holders
// and the selection texts as own elements: each is created on first use, added to the unit's element
// list and freed with the unit. It owns the VUZ 98 data module the way a driver hands it over or the
// lazy accessor creates it, and the DUZ connection form; both are freed by the destructor, the module
// first, the form after its database was closed. The unit hides which kind of store its data came
// from: the source names, the header load, the write-back of an edited compartment and the code lists
// wanted for the cadastres answer by the kind of store (TypDatLHP, kept in the base) and by the last
// module created or handed over (JakBylNacten).
//
// Ownership rules (each for the VUZ 98 module, LOvr98, and the VUZ 97 module, LOvr):
//  (1) The module is held by one owning pointer. SetLOvr98 with another module (or nil) frees the held
//      one; with the module held already it frees nothing.
//  (2) Before a held module is freed, every table slot of the unit's code-list holder that points into
//      that module is emptied, so that the holder never refers to a freed table.
//  (3) The unit's session is the caller's (the constructor with a session) or its own (the
//      framework's constructor); it outlives the module and the holders.
//
// The compartment routines of the VUZ 98 store that the unit calls are reached through
// RutinyOddeleniDB98(), one table of entry points holding the store's routines (tests put their own in);
// an entry left empty makes the operation that needs it answer false and write nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forestunit/obsahzudini.h"
#include "model/obecnylesniprvek.h"

namespace dozizi {
class TFOraZUR;
}
namespace dozizi::common {
class tciselnik;
}
namespace dozizi::db {
class TDataSet;
class TSession;
class TTable;
class TSqlConnections;
}  // namespace dozizi::db
namespace dozizi::model {
class TLHC;
class TOddeleni;
class TCiselRovez;
class TPoznNmdDto;
class Tmajetky;
class TTransforDleMajiteleMN;
class TRadekLHEvidenceMN;
class TRadekRozhodnutiMN;
}  // namespace dozizi::model
namespace dozizi::stats {
class TSouhrnnaMnozina;
class TUznanePorostyMN;
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) class trida;
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
}  // namespace dozizi::stats
namespace dozizi::stores {
class TZdrojDat;
}  // namespace dozizi::stores
namespace dozizi::stores::sql {
class TSeznamLHC;
}  // namespace dozizi::stores::sql
namespace dozizi::stores::vuz {
class TModulVuz;
class TOvr;
class TOvr98;
enum class TVcetneBarev;
}  // namespace dozizi::stores::vuz

namespace dozizi::forestunit {

// The compartment routines of a VUZ 98 store, as the unit calls them: the store's own unless replaced.
// An empty entry makes the operation that needs it answer false without writing.
struct TRutinyOddeleniDB98 {
  // Removes the stored rows of the elements the user deleted inside the compartment; true when every
  // deleted element that had a row was found and deleted.
  bool (*SmazPresunDoSmazOddeleni)(model::TOddeleni& oddeleni, stores::vuz::TOvr98& modul) = nullptr;
  // Saves an edited compartment back (a compartment without rows is appended); true on success.
  bool (*UlozZnovuOddeleni_DB98)(model::TOddeleni& oddeleni, stores::vuz::TOvr98& modul,
                                 stores::vuz::TVcetneBarev barvy) = nullptr;
  // Deletes the stored compartment with all its rows; false when the store does not hold it.
  bool (*SmazOddeleniDleObjektu)(model::TOddeleni& oddeleni, stores::vuz::TOvr98& modul) = nullptr;
  // Reads the compartment of the compartment table's current row with everything below it and moves
  // the table to its next row; the caller owns the compartment.
  model::TOddeleni* (*NactiOddeleni_DB98)(stores::vuz::TOvr98& modul, stores::vuz::TVcetneBarev barvy) = nullptr;
  // Appends the compartment with everything below it as new rows.
  void (*UlozOddeleni_DB98)(model::TOddeleni& oddeleni, stores::vuz::TOvr98& modul,
                            stores::vuz::TVcetneBarev barvy) = nullptr;
};
TRutinyOddeleniDB98& RutinyOddeleniDB98();

class TLesniCelek;
class TpolozkaSeznamuCelku;
class TOddDilPorSkABlokMapyMN;

// The drivers of the stores whose code lives outside this folder, as the unit opens them for a walk by
// kind: set once at start; an entry left empty gives that kind no walk (its sequence ends at once).
struct TOtviraceZdroju {
  // LHP 160 record files <lhcKod>.NNV in `adresar`, read only.
  std::unique_ptr<stores::TZdrojDat> (*LHP160)(const std::string& adresar, int lhcKod) = nullptr;
  // The IDC database (kind OraIDC) and the DUZ database (kind OraZUR) of the unit: its header's LHC_KOD
  // and LHC_KOD_ID, read only.
  std::unique_ptr<stores::TZdrojDat> (*IDC)(TLesniCelek& celek) = nullptr;
  std::unique_ptr<stores::TZdrojDat> (*DUZ)(TLesniCelek& celek) = nullptr;
};
TOtviraceZdroju& OtviraceZdroju();

// The unit's connection to a return table: the table ("Tb_Navrat") and the column mappings read from
// zud.ini.
struct TPripojeniMajitele {
  TPripojeniMajitele();
  ~TPripojeniMajitele();
  std::unique_ptr<db::TTable> Navraty;
  std::unique_ptr<model::TLesniStringListElement> PredpisPripojeniKolonekNavratu;
  std::unique_ptr<model::TLesniStringListElement> PredpisPripojeniKolonekCiselnikuMajitele;
};

// Where a unit writes its progress texts: the program's status text, or nowhere.
enum class TInfoEdit : std::uint8_t { Zadne, StavovyText };

// JakBylNacten values.
inline constexpr const char* kNactenVuz97 = "Vuz97-Paradox";
inline constexpr const char* kNactenVuz98 = "Vuz98-Paradox";
inline constexpr const char* kNactenLHP160 = "LHP160";

class TLesniCelek : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TLesniCelek, model::TObecnyLesniPrvek)

 public:
  // A unit with a session of its own (the framework's constructor: a unit made by class name).
  TLesniCelek();
  // A unit working in the program's session (which must outlive it).
  explicit TLesniCelek(db::TSession& session);
  // Frees the VUZ 98 module, then the DUZ form after closing its database, then the own elements.
  ~TLesniCelek() override;

  db::TSession& Session() const { return *FSession; }

  // --- status texts
  TInfoEdit infoEdit = TInfoEdit::Zadne;
  // Writes the text into the status field when one is bound; otherwise only lets pending events run.
  void ZobrazStav(const std::string& text) const;

  // --- own elements, created on first use
  model::TLHC* GetLHC();
  // Stores the header (not added as an element; the caller keeps its ownership).
  void SetLHC(model::TLHC* lhc) { FLhc = lhc; }
  // The holder of the Paradox code lists.
  common::tciselnik* Ciselnik() { return GetCiselnik(); }
  common::tciselnik* GetCiselnik() override;
  // The code lists as model sets, named "CiselRovez"; the first read also loads the decision types
  // from the program's ciselnik\CisDokum.DB.
  model::TCiselRovez* CiselRovez();
  framework::TOwnerEntity* GetciselRovezOwnEnt() override;
  framework::TOwnerEntity* CiselRovezOwnEnt() { return GetciselRovezOwnEnt(); }
  model::TPoznNmdDto* PoznNmdDto();

  // --- the VUZ 98 data module (rules (1) and (2))
  // The held module; without one, a new one that never asks for its folder (read only).
  // JakBylNacten := "Vuz98-Paradox". Errors of the module's creation reach the caller.
  stores::vuz::TOvr98& LOvr98();
  // As LOvr98, but a new module asks for its folder unless [DATABASE] MANAGER is "NE".
  stores::vuz::TOvr98& GetFLOvr98SManagerem();
  // Takes over the module (nil frees the held one); JakBylNacten := "Vuz98-Paradox".
  void SetLOvr98(stores::vuz::TOvr98* modul);
  // The held module without creating one. (There is no plain replacement of the field: the unit owns
  // the module, so a module is handed over through SetLOvr98 only.)
  stores::vuz::TOvr98* FFOvr98() const { return FLOvr98.get(); }
  // Gives the held module back to the caller without freeing it (none: nil), for a pass that switches
  // the unit between two modules. The holder's slots that point into it stay: a caller that frees it
  // hands it back through SetLOvr98 and frees it there.
  std::unique_ptr<stores::vuz::TOvr98> OdeberLOvr98();

  // --- the VUZ 97 data module (rules (1) and (2))
  // The held module; without one, a new one (read only) that asks for its folder unless [DATABASE]
  // MANAGER is "NE". JakBylNacten := "Vuz97-Paradox". Errors of the module's creation reach the caller.
  stores::vuz::TOvr& LOvr();
  // Takes over the module (nil frees the held one); JakBylNacten := "Vuz97-Paradox".
  void SetLOvr(stores::vuz::TOvr* modul);
  stores::vuz::TOvr* FFOvr() const { return FLOvr.get(); }

  // --- the DUZ connection form (created on first use, over the unit's own connections)
  TFOraZUR& LOraZUR();
  // Frees the DUZ form (rolling back what is still open and closing its connection), so that the next
  // LOraZUR starts a fresh one.
  void UvolniLOraZUR();
  TFOraZUR* FFOraZUR() const { return FLOraZUR.get(); }
  // --- the IDC unit list (created on first use, over the unit's own connections; freed with the unit,
  // which rolls back what a command left open)
  stores::sql::TSeznamLHC& LU_DTB_LES();
  stores::sql::TSeznamLHC* FLU_DTB_LES() const { return FSeznamLHC.get(); }
  // Frees the IDC unit list (and its connection), so that the next LU_DTB_LES starts a fresh one.
  void UvolniLU_DTB_LES();

  // --- fields
  const std::string& GetJakBylNacten() const { return FJakBylNacten; }
  void SetJakBylNacten(const std::string& s) { FJakBylNacten = s; }
  const std::string& GetadresarObecnychDatLHP() const { return FAdresarObecnychDatLHP; }
  void SetadresarObecnychDatLHP(const std::string& s) { FAdresarObecnychDatLHP = s; }
  const std::string& GetAdresarStandardu() const { return FAdresarStandardu; }
  void SetAdresarStandardu(const std::string& s) { FAdresarStandardu = s; }
  const std::string& GetAdrStandardIniFile() const { return FAdrStandardIniFile; }
  void SetAdrStandardIniFile(const std::string& s) { FAdrStandardIniFile = s; }
  const std::string& GetAdresarMapy() const { return FAdresarMapy; }
  void SetAdresarMapy(const std::string& s) { FAdresarMapy = s; }
  bool GetPouzeCteni() const { return FPouzeCteni; }
  void SetPouzeCteni(bool b) { FPouzeCteni = b; }

  // The export folder inside the standard folder: ISHULLCR when the export item ini is ZUR.INI (its
  // file name, letter case ignored), else ISHUL.
  std::string GetAdresarIshulu() const;
  // The data folder of the held VUZ 98 module when JakBylNacten is "Vuz98-Paradox", of the held VUZ 97
  // module when it is "Vuz97-Paradox"; "Pěkná blbost" otherwise (also when no module is held).
  std::string GetZdrojNazev() const;
  // The ZUD folder of the module named by JakBylNacten, as GetZdrojNazev; empty otherwise.
  std::string GetZUDNazev() const;
  // The remembered previous compartment of the header's compartment set as a number; −1 without a
  // header or when it is not a number.
  std::int32_t GetstareOddeleni() const;

  // --- the header and code lists of a VUZ store
  // Reads the header and binds the code-list holder to the module's tables, copies the module's
  // customer-variant switches and MZD rule into the header; AdresarStandardu := ZdrojNazev.
  void NactiSe_DB98();
  // The same for the VUZ 97 module: reads the header and binds the code-list holder to its tables;
  // AdresarStandardu := ZdrojNazev.
  void NactiSe_DB();
  void NactiSe_LHP160();
  // By the kind of store: LHP160, vuz97 and vuz98 load the header; the exchange kinds the header
  // (editions 1999 and 2000) and their first compartment (NactiZeStandarduJenJednoOddeleni); other
  // kinds do nothing.
  void nactiSE();
  // Kinds vuz97 and vuz98: writes the header into the module. Other kinds do nothing.
  void ulozSe();

  // --- store detection
  // Decides which kind of store the folder holds (VadresarObecny; empty: the user picks one, starting
  // at [DATABASE] DATA_OBECNE, the picker's new-folder button shown when vyrobitNovyZdroj; "ALIAS" is
  // the IDC database). The probes look only at names and headers and never throw; they run in a fixed
  // order, a later match overriding an earlier one: LHP 160 record files, an exchange-standard folder,
  // a VUZ table set (LHC.DB and ETAZ.DB opened read-only; nothing in the folder is written or
  // deleted). Sets the kind, adresarObecnychDatLHP, AdresarStandardu (exchange folders) and the
  // header's LHC_KOD where the store shows it, and writes DATA_OBECNE (and DATA for VUZ stores) of the
  // suite ini as the folder found; MANAGER is left alone. The VUZ modules the unit creates afterwards
  // open the detected folder without asking (mazatMANAGER and pouzecteni change nothing of that).
  // VUZ data older than 2011 (ETAZ.DB without PODIL_ET) while VMoznoNacitatData2010aStarsi is false:
  // "Data nejsou kompatibilní s vuz2011.", kind NeniLHP. False when the kind is NeniLHP.
  bool NajdiTypDatLHP(bool vyrobitNovyZdroj, const std::string& VadresarObecny, bool mazatMANAGER,
                      bool pouzecteni, bool VMoznoNacitatData2010aStarsi);
  // False: detection leaves the suite ini alone (the registry scan only looks at the stores it finds).
  bool ZapisovatIniPriDetekci = true;
  // The kind as text ("Vuz98", "IsHul99", …; empty for vuz99 and OraZUR).
  std::string TypDatLHP_nazev() const;
  // Fills LHC_KOD, LHC_NAZ, LHP_OD and LHP_DO of the header from the detected store: LHC.DB of a VUZ
  // store, or the first row of the first of LHC.FST, PP.FST, JP.FST, BZL.FST that has rows. Failures
  // leave the header as far as it got.
  void NactiRychlePolozkyLHC();
  // Opens the VUZ 97 store of the folder as the unit's VUZ 97 module (the held one is freed), without
  // asking and without touching the suite ini.
  void vytvor_OVR_dle_adresare(const std::string& AdrO);
  // The folder the unit's VUZ modules open without asking (set by detection); empty: the suite ini's.
  const std::string& AdresarModuluVuz() const { return FAdresarModuluVuz; }

  // --- the compartment sequence
  // The unit walks its store one compartment at a time through the store of its kind (vuz97, vuz98:
  // the VUZ table set of the detected folder; IsHul98, IsHul99a, isHul2000: the exchange folder
  // AdresarStandardu; LHP160, OraIDC, OraZUR: the drivers of OtviraceZdroju). The header holds the one
  // compartment loaded last. Kinds without a store (vuz99, NeniLHP, a driver not connected) load
  // nothing and their sequence is at its end at once.
  //
  // The folder of the unit's registry item, where the compartment list and the exchange indexes are
  // kept as list files (OddSezn.RUD, PPFST.RUD, BZLFST.RUD, JPFST.RUD) across runs; empty: the unit
  // has no registry item and reads or writes no list file.
  // The folder is the registry item's auxiliary folder when the unit has an item, else the folder set.
  const std::string& GetAdresarPomDat_SC() const;
  void SetAdresarPomDat_SC(const std::string& s) { FAdresarPomDat = s; }
  // The registry item's shared auxiliary folder (list files of the unit's owners and side lists);
  // without an item the folder set above.
  const std::string& GetAdresarSpolecnychPomDat_SC() const;
  // The registry item the unit was taken from (not owned; it must outlive the unit); nil: none.
  TpolozkaSeznamuCelku* PolozkaSeznamuCelkuOdkudPochazi = nullptr;
  // The compartment list: every number once, padded on the left with blanks to width 3 and sorted, so
  // that numbers up to 999 sort as numbers. Read from the list file or built from the store on first
  // use; nil for kinds without a list ("Neumím načíst seznam oddělení.").
  const std::vector<std::string>* SeznamOddeleni();
  // Builds the list from the store afresh (for the exchange kinds with the index pass).
  void ObnovNeboVytvorSeznamOddeleni();
  // Drops the list and gets it again as SeznamOddeleni does.
  void NilujANactiSeznamOddeleni();
  // The list file of the compartment list, and of the list with the exchange indexes.
  void NactiSeznamOddeleni();
  void UlozSeznamOddeleni();
  void nactiCoMuzes();
  void ulozCoMuzes();
  // A list file's lines (a model file whose root is a string list, one line per entry, "name=value"
  // where the entry has a name, as the compartment=offset lines of an index); nothing without a registry
  // item or without the file, or when the file cannot be read. NactiSeznamJakoOdd pads the name part
  // of every entry that has one to width 3 and sorts.
  std::optional<std::vector<std::string>> NactiSeznam1(const std::string& CestaAJmeno, bool VSorted) const;
  std::optional<std::vector<std::string>> NactiSeznamJakoOdd(const std::string& CestaAJmeno) const;
  // Writes the lines as a list file (registry item only).
  void UlozSeznam(const std::vector<std::string>& Seznam, const std::string& CestaAJmeno) const;

  // Loads the list afresh and the first compartment into the header; false when there is none.
  bool nactiPrvniOddeleni();
  // The header and the first compartment only (the list as it is).
  bool nactiPrvniOddeleniBezSeznamu();
  // The next compartment into the header; false at the end. The user's Stop, checked before each
  // compartment, ends the command (ui::EPrikazPrerusen).
  bool nactiOddeleni(bool GaugeVisible = false);
  // True when the sequence has no next compartment.
  bool KonecOddeleni();
  // The compartment of that number, owned by the caller and not in the header; nil when there is none.
  std::unique_ptr<model::TOddeleni> OddeleniDleCislaBezTransformace(std::int32_t IOdd);
  // The same, added to the header (replacing its compartment); nil when there is none.
  model::TOddeleni* OddeleniDleCisla1(std::int32_t IOdd);
  // Loads the compartment before the header's one in the list; nothing at the first entry.
  void nactiPredchazejiciOddeleni();
  // True for an empty list and when the header's compartment is the last entry; false without a list.
  bool PosledniOddeleniRadejiVyhodim();
  // The exchange kinds: the header (edition 1999 and 2000) and the compartment of the first list entry.
  bool NactiZeStandarduJenJednoOddeleni();
  // The store the sequence walks, opened on first use; nil for kinds without one.
  stores::TZdrojDat* ZdrojPruchodu();
  // Closes that store and forgets the list (detection of another store does it too).
  void ZavriZdrojPruchodu();

  // --- the hierarchical cursor (the current elements of the loaded compartment's sets)
  // Moves the current element of the level's set (a TUrovenPlneni value) one on; a set at its last
  // element steps its parent level instead (species rows, record rows and afforestation rows: the
  // storey; damage rows: the species row; other land, other elements, non-forest land and categories:
  // the stand), and the compartment level loads the next compartment. VkonecOddeleni is true only when
  // the sequence had ended (nothing changes then). Levels above the categories do nothing.
  void nastavNaDalsiPodleUrovne1(std::uint8_t UrovenNastaveni, bool& VkonecOddeleni);
  // Loads the compartment after the header's one in the compartment list (without owner
  // transformations) into the header; false without a loaded compartment or at the last entry (the
  // loaded compartment stays). True also when the store has no compartment for the next entry.
  bool NastavDalsiOddeleniCel();
  // The next subcompartment, else the next compartment; the next stand, else the next subcompartment.
  bool NastavDalsiDilecCel();
  bool NastavDalsiPorostCel();

  // --- owners
  // The owner table of a VUZ store (vuz97, vuz98, vuz99): TBSepMaj.DB in the store's data folder; empty
  // for every other kind.
  std::string AdresarTabulky_TBSepMaj();
  // Builds the owners list (CiselRovez's owners set, each owner once by kind and code, sorted by code)
  // with their stands by one walk over the store, one compartment at a time; then completes the
  // owners from the owner table when the store has one. The sequence is at its end afterwards.
  void NactiSeznamMajitelu();
  // Copies the owner-table columns of each row into the owner of the same kind and code (property
  // <column>_C); a table that does not open changes nothing.
  void NactiZTabulky_TBSepMaj();
  // A new owner element keyed MAJ_KOD + MAJ_DRUH × 50000 of the first row, with the compartment of
  // each row's ODD, kept only with what belongs to that owner.
  void NactiMajitele(db::TDataSet& SepMajOdd);
  // A new owner element keyed MAJ_DRUH*MAJ_KOD of the owner row with the row's name and address, and
  // the compartments of the row's stands (each once), kept only with what belongs to that owner; the
  // areas stand for the measured areas when mistoPlochyVymera. Memo1 collects the trace when given.
  void NactiJednohoMajiteleOr(model::Tmajetky* VMajetky, bool mistoPlochyVymera, std::vector<std::string>* Memo1);
  // The owner transformations: read from TransMaj.RUD of the shared auxiliary folder on first use,
  // else an empty list that is not saved.
  model::TTransforDleMajiteleMN* TransforDleMajiteleMN();
  void NactiTransforDleMajitele();
  // Writes the list with 3 backup copies (registry item only); false when nothing was written.
  bool UlozTransforDleMajitele();
  // Of transformations of one stand, keeps the one naming the stand's current owner (else the later).
  void vyhazZTransformceStejne();
  // Applies the transformations to the owners list: new stands move to the owner named, stands to be
  // deleted leave it. Every transformation is checked first; when an owner named is not in the list,
  // nothing changes, the message is shown and VyslTransf is false. OvlivneneMajetky lists the owners
  // changed (they stay in the owners list).
  void opravPorMajitelePodlePorTransformace(std::vector<model::Tmajetky*>& OvlivneneMajetky, bool& VyslTransf,
                                            std::vector<std::string>* Memo);
  void opravPorMajitelePodlePorTransformaceN(std::vector<model::Tmajetky*>& OvlivneneMajetky, bool& VyslTransf,
                                             std::vector<std::string>* Memo);
  // Completes the owners from a table the user picks, by an ini the user picks: its section
  // [Z_tabulky_do_Majetku_indexy] names the key (table column = integer owner property) on its first
  // line, [Z_tabulky_do_Majetku_Hodnoty] the columns copied (table column = owner property). A row goes
  // to the owner whose key property, trimmed, equals the key column's text, trimmed.
  void NactiZTabulky_Navrat();
  // Connects the return table the user picks (asked again while it does not open) with the column
  // mappings [Pripojeni_Navratu] and [Pripojeni_CiselnikuMajitele] of zud.ini in ZUDNazev; a cancelled
  // question or an index the table refuses leaves no connection. The two texts play no part.
  void VytvorPristupKMajiteli(const std::string& jmenoACestaTBNavrat, const std::string& VJmenoKolonkyCislaMajitele);
  // The connection; nil when there is none.
  TPripojeniMajitele* PripojeniMajitele() const { return FPripojeniMajitele.get(); }

  // --- map blocks (the P0110.DBF tables of the blocks under the map folder; cached in the registry
  // item's auxiliary folder)
  // The map folder: the unit's, else its registry item's.
  std::string AdresarMapyBloku() const;
  // The compartment-to-block list ("compartment=block folder"), read from OddBlMap.RUD or built on
  // first use.
  const std::vector<std::string>& OddeleniABlokMapy();
  void nactiOddeleniABlokMapy();
  // Builds the list from the tables and saves it; a compartment found in a second block shows the
  // message naming both and keeps the first.
  void vytvorOddeleniABlokMapy();
  // The block folder of a compartment (plain or padded to width 3); empty when none.
  std::string BlokMapyDleOddeleni(const std::string& Odd);
  // The stand-group index: OddSkBlMap.RUD for maps of type Rovez, OddSkBlMapTP.RUD for Topol, else
  // built from the tables (and saved to OddSkBlMapTP.RUD without backups).
  TOddDilPorSkABlokMapyMN* OddDilPorSkABlokMapy();
  void NactiOddDilPorSkABlokMapy();
  void vytvorOddDilPorSkABlokMapy();
  bool OddDilPorSkABlokMapyExistuje() const;
  // The block folder of a stand group: the compartment-wide entry first, then the group's own (a table
  // without DILEC is found by the stand and group); empty when none.
  std::string BlokMapyDleOddDilPorSk(std::int32_t Odd, const std::string& Dil, const std::string& Por,
                                     const std::string& Sk);

  // --- side lists
  // The ZUD program's print settings from ZUDNazev\ZUD.ini, read on the first call and kept.
  const TObsahZUDIni& ObsahZUDIni();
  // The forest-record rows of the header: read from LHEvidence.RUD of the shared auxiliary folder or
  // created empty on first use, with their code table of works (CisEvid.DB of that folder, else the
  // program's ciselnik\CisEvid.DB) open. Without a registry item the set has no file to write to.
  model::TRadekLHEvidenceMN* RadekLHEvidenceMN();
  void SetRadekLHEvidenceMN(model::TRadekLHEvidenceMN* mn);
  void NactiRadekLHEvidence();
  // Writes the rows with 3 backup copies under the shared-write lock; false when nothing was written.
  bool UlozRadekLHEvidence();
  // The decision rows (Rozhodnu.RUD), read or created on first use; written with 3 backup copies.
  model::TRadekRozhodnutiMN* RadekRozhodnutiMN();
  void NactiRadekRozhodnuti();
  bool UlozRadekRozhodnuti();
  // Posts a note row (field Poznamka) for every field one table has and the other lacks: first the
  // first table's, naming the second, then the second's, naming the first.
  void PorovnejPoleTabulek(db::TTable& prvni, db::TTable& druha, db::TDataSet& poznamky);

  // --- write-back to a VUZ store (kinds vuz97 and vuz98; every other kind answers false)
  // vuz98: deletes the stored rows of the elements deleted inside the compartment and, when that
  // succeeded, saves the compartment back with the unit's colour setting; true when both succeeded.
  // vuz97: the compartment's stored rows (found by its number) are replaced by the compartment.
  bool UlozZnovuOddeleni(model::TOddeleni& VOdd);
  bool SmazODD_dleObjektu(model::TOddeleni& VOdd);

  // --- code lists for the cadastres
  // vuz98: the ZUD folder's model files, then the module's code lists. Exchange-standard kinds: each of
  // the management-set, organisation-level 1 and 2, manager and cadastre sets that is empty is filled
  // from Cis_051 … Cis_055.FST of AdresarStandardu when that file exists. Other kinds: nothing.
  void NactiCiselRovezKvuliKatastru(bool hlasitKdyzNeni);
  // Hands the DUZ form to the code-list sets and tells it the header's LHC_KOD_ID.
  void NactiCiselRovezZOraclu();

  // Whether the VUZ 98 readers and writers carry the colour columns (BezBarvy1 at creation).
  // The summary sets: each is made (switched off) and kept as an own element on its first read, and
  // later reads give the same set.
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) stats::trida* vlastnost();
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
  stats::TUznanePorostyMN* UznanePorostyMN();
  // The calculation set of a property name ("LEtazeDleKtgHSMN"), made on first read like the property;
  // nil for a name that is no calculation set.
  stats::TSouhrnnaMnozina* SadaVypoctu(std::string_view vlastnost);
  // The property names of the calculation sets in the order the calculation feeds them.
  static const std::vector<std::string>& JmenaSadVypoctu();
  // Switches on (or off) the sets of these property names, "UznanePorostyMN" included; every other
  // set keeps its switch. False when a name is no set of the unit (the other names are still served).
  bool ZapniVypocty(const std::vector<std::string>& vlastnosti, bool zapnout = true);
  // How the unit was loaded ("Vuz98-Paradox"), or for a unit detected on a VUZ store and not read yet,
  // how it will be.
  std::string JakBudeNacten();
  // Walks the compartments of a VUZ 97 or VUZ 98 source one at a time through the store and adds each
  // to the calculation sets that are switched on; a source of another kind changes nothing.
  void ProvedVypocty();
  // Walks a VUZ 98 source and adds each compartment to the approved-stand set.
  void provedVypoctyProUznanePorosty(bool TiskAB);
  // Both of the above in one walk of the source: each compartment is added to the calculation sets
  // that are switched on and then, from a VUZ 98 source, to the approved-stand set. The sets end as
  // after ProvedVypocty followed by provedVypoctyProUznanePorosty, for the store is read once.
  void ProvedVypoctyAUznanePorosty(bool TiskAB);
  // Adds a compartment read elsewhere (another store, a generated unit) to the calculation sets that
  // are switched on, with the progress texts of the walk.
  void PripoctiDoVypoctu(model::TOddeleni& odd);
  // Frees the calculation sets but the three harvest-reason ones; a later read makes them anew.
  void smazVypocty();

  stores::vuz::TVcetneBarev VcetneBarev;
  framework::TOwnerEntity* Rastryshovane = nullptr;   // kept for model files; nothing uses it

  // An own element that leaves the list by any path is forgotten by its field (and made anew on the
  // next read).
  void RemoveElement(framework::TElement* e) override;
  void RemoveElementIndex(int i) override;
  void FreeElement(framework::TElement* e) override;
  void FreeElementIndex(int i) override;
  void FreeAll() override;

 private:
  void UvolniModul98();
  void UvolniModul97();
  // Empties the holder's table slots that point into one of the databases or to a table of the module
  // (which may read its ZUD tables from copies of its own by now, under another database name).
  void UvolniSlotyDatabazi(const std::vector<std::string>& jmena, stores::vuz::TModulVuz& modul);
  void Zapomen(const framework::TElement* e);
  void OtevriCiselnikVykonu();
  template <class F>
  void ProjdiZdrojVypoctu(F&& pripocti);
  void PripoctiOddeleniDoVypoctu();
  void ZapomenSadu(const framework::TElement* e);
  void PripoctiOddeleniDoUznanychPorostu(bool TiskAB);

  std::unique_ptr<db::TSession> FVlastniSession;
  db::TSession* FSession = nullptr;
  std::unique_ptr<stores::vuz::TOvr98> FLOvr98;
  std::unique_ptr<stores::vuz::TOvr> FLOvr;
  std::unique_ptr<db::TSqlConnections> FSpojeni;
  std::unique_ptr<TFOraZUR> FLOraZUR;
  std::unique_ptr<stores::sql::TSeznamLHC> FSeznamLHC;
  model::TLHC* FLhc = nullptr;                  // an own element (or the caller's, SetLHC)
  common::tciselnik* FCiselnik = nullptr;       // an own element
  model::TCiselRovez* FciselRovez = nullptr;    // an own element
  model::TPoznNmdDto* FPoznNmdDto = nullptr;    // an own element
  std::string FJakBylNacten;
  bool FPouzeCteni = false;
  std::string FAdresarStandardu;
  std::string FAdresarObecnychDatLHP;
  std::string FAdrStandardIniFile;
  std::string FAdresarMapy;
  std::string FAdresarModuluVuz;
  std::string FAdresarPomDat;
  std::optional<std::vector<std::string>> FSeznamOddeleni;
  std::optional<TObsahZUDIni> FObsahZUDIni;
  std::optional<std::vector<std::string>> FOddeleniABlokMapy;
  model::TRadekRozhodnutiMN* FRadekRozhodnuti1MN = nullptr;   // an own element
  std::unique_ptr<db::TTable> FCiselnikVykonu;                // the record rows' code table of works
  TOddDilPorSkABlokMapyMN* FOddDilPorSkABlokMapy = nullptr;   // an own element
  model::TTransforDleMajiteleMN* FTransforDleMajitele = nullptr;   // an own element, or the empty one below
  std::unique_ptr<model::TTransforDleMajiteleMN> FPrazdneTransformace;
  std::unique_ptr<TPripojeniMajitele> FPripojeniMajitele;
  // The walk: its store, whether the store said it has no more, and a compartment read ahead by
  // KonecOddeleni (stores that cannot tell their end otherwise), held by a header of its own. Declared
  // last: they go before everything the stores may use.
  bool FPruchodSkoncil = false;
  std::unique_ptr<model::TLHC> FPredem;
  std::unique_ptr<stores::TZdrojDat> FZdrojPruchodu;
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) stats::trida* pole = nullptr;   // an own element
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
  stats::TUznanePorostyMN* FUznanePorostyMN = nullptr;   // an own element
};

}  // namespace dozizi::forestunit
