// porovnanizdroju.h — the comparison of two VUZ 98 stores that hold nearly the same forest unit: every
// difference is a row of Rozdily.DB, the board's in the program's folder, the command line's in a place
// of its own.
//
// The user first chooses, level by level, which properties are compared (TFPorovnOdd, the choice kept in
// Porovnavat.ini in the program's folder; the command line compares them as the file keeps them). The walk then goes through both stores by compartment number and,
// in each pair of compartments, matches the elements of every level by their element names: an element on
// one side only gives a note row, a property whose text differs on a matched pair a property row.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dozizi::db {
class TSession;
class TTable;
}  // namespace dozizi::db
namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::stores::vuz {
class TModulVuz;
}
namespace dozizi::framework {
class TElement;
class TRovezClasses;
}  // namespace dozizi::framework
namespace dozizi::model {
class TOddeleni;
}

namespace dozizi::app {

// One compared property: its name and whether it is compared.
struct TPorovnavanaProperta {
  std::string PorProperta;
  bool Porovnavat = true;
};

// The fourteen levels, in the order they are built, saved and loaded.
enum class TUrovenPorovnani : int {
  LHC, Oddeleni, Dilec, Porost, PorostniSkupina, Etaz, Drevina, Poskozeni, Zalesneni, Kategorie, ZvlSt,
  JinyPozemek, Bezlesi, Ostatni
};
inline constexpr int kPocetUrovniPorovnani = 14;

// The properties of one level.
struct TPorovnavanaPropertaMN {
  TUrovenPorovnani Uroven{};
  std::string Trida;        // the registered class the properties come from
  std::string NazevProIni;  // the section of Porovnavat.ini
  std::string Popisek;      // the label above the level's check boxes
  std::string Predpona;     // the check boxes' name prefix ("ODD ")
  bool Nalezena = false;    // false: the class is not registered, the level has no properties
  std::vector<TPorovnavanaProperta> Properties;

  TPorovnavanaProperta* Najdi(const std::string& jmeno);
};

// The properties a level offers: every published, stored property of the class from the second one on,
// but the element's bookkeeping (Name, RId, Vazba, areas), in the class's order.
std::vector<std::string> PorovnatelneProperty(framework::TRovezClasses& registr, const std::string& trida);

inline constexpr const char* kSouborPorovnavat = "Porovnavat.ini";
inline constexpr const char* kSouborRozdilu = "Rozdily.DB";

// The property choice ("FPorovnOdd"), a plain window: the fourteen sets built from the class registry and
// one check box per property. A level whose class is not registered gives its message and has no boxes.
class TFPorovnOdd {
 public:
  // One check box of a property; its name is the level's prefix and the property without blanks.
  struct TCheckBoxPorovn {
    std::string Name, Caption;
    int Left = 0, Top = 0, Width = 0, Height = 21;
    TUrovenPorovnani Uroven{};
    std::size_t Index = 0;   // the property within its level
  };
  struct TLabel {
    std::string Name, Caption;
    int Left = 0, Top = 0, Width = 151, Height = 28;
  };

  // Builds the sets from this registry (the run's registry when none is given) and the check boxes.
  explicit TFPorovnOdd(framework::TRovezClasses* registr = nullptr,
                       std::filesystem::path ini = {});

  std::string Caption = "Porovnání dvou zdrojů: vlastnosti k porovnání";
  int ClientWidth = 983, ClientHeight = 705;
  bool FprovadetPorovnavani = false;

  TPorovnavanaPropertaMN& Uroven(TUrovenPorovnani u) { return FUrovne[static_cast<int>(u)]; }
  const TPorovnavanaPropertaMN& Uroven(TUrovenPorovnani u) const { return FUrovne[static_cast<int>(u)]; }
  const std::vector<TCheckBoxPorovn>& CheckBoxy() const { return FCheckBoxy; }
  const std::vector<TLabel>& Labely() const { return FLabely; }
  const TCheckBoxPorovn* CheckBox(const std::string& name) const;
  // The box's state is the property's Porovnavat (the two are bound both ways).
  bool Checked(const TCheckBoxPorovn& box) const;
  void SetChecked(const TCheckBoxPorovn& box, bool checked);

  // Porovnavat.ini: one section per level, one key per property, "ANO" or "NE". A missing key reads as
  // ANO; a value other than ANO (in any case) as NE.
  void NactiVsechnyPorovnProp();
  void UlozVsechnyPorovnProp() const;

  // The buttons.
  void ButPorovnClick();    // "Porovnej": compare, and close
  void Button1Click();      // "Nic neprováděj a ukonči ": close without comparing
  void ButUlozClick() { UlozVsechnyPorovnProp(); }
  void ButNactiClick() { NactiVsechnyPorovnProp(); }
  void ButZapVseClick();    // "Zapni vše"
  void ButVypVseClick();    // "Vypni vše"

  void FormShow();          // loads the choice; nothing is compared until "Porovnej"
  void FormClose();         // saves the choice

  // Shows the window modally (FormShow, the user's work, FormClose) and answers FprovadetPorovnavani.
  bool ShowModal();

 private:
  void CheckboxyzPorovnavanychPropert();
  std::filesystem::path FIni;
  std::vector<TPorovnavanaPropertaMN> FUrovne;
  std::vector<TCheckBoxPorovn> FCheckBoxy;
  std::vector<TLabel> FLabely;
};

// How the choice window is shown: the Qt application installs its window; without one the window
// closes at once (nothing compared). Tests put the user's clicks in its place.
using TZobrazPorovnOdd = std::function<void(TFPorovnOdd&)>;
TZobrazPorovnOdd& ZobrazPorovnOdd();

// Rozdily.DB with its seventeen fields, created anew (replacing an old one) and opened.
void VytvorTabulkuRozdilu(db::TTable& tabulka);

// Where a difference is: the location fields of Rozdily.DB.
struct TMistoRozdilu {
  int Odd = 0;
  std::string Dil, Por, Ktg, ZvlSt, Skup, Etaz, drev, Posk, Zales, Bzl, Jine, Ost;
};

// The property rows of one pair of elements: every compared property whose texts differ (exactly).
void PorovnejVlastnostiPrvku(framework::TElement& a, framework::TElement& b, const TPorovnavanaPropertaMN& mn,
                             const TMistoRozdilu& misto, db::TTable* tabulka);

// The element walk of one pair of compartments.
void PorovnejOddeleni(model::TOddeleni& a, model::TOddeleni& b, db::TTable* tabulka, const std::string& adresarB,
                      const std::string& adresarA, const TFPorovnOdd& vyber);

// The compartment walk: each side answers its next compartment (nullptr when it has none), in rising
// order. A side that has none from the start is exhausted at once; the walk ends when both are.
// ukazat: the read is shown as progress. Answers false when the user stopped the walk.
using TDalsiOddeleni = std::function<model::TOddeleni*(bool ukazat)>;
bool PorovnejRadyOddeleni(const TDalsiOddeleni& dalsiA, const TDalsiOddeleni& dalsiB, db::TTable* tabulka,
                          const std::string& adresarA, const std::string& adresarB, const TFPorovnOdd& vyber);

// The tables of two stores' data folders as their modules read them (a table of an older layout with
// the columns the module's upgrade gives it, a table the store lacks as the module makes it): tables
// missing on either side, columns missing on either side.
void PorovnejTabulkyAdresaru(forestunit::TLesniCelek& celek, const stores::vuz::TModulVuz& a,
                             const stores::vuz::TModulVuz& b, db::TTable* tabulka);

inline constexpr const char* kKontrolaProvedena = "Kontrola rozdílů provedena";
inline constexpr const char* kKontrolaUkoncena = "Kontrola rozdílů předčasně ukončena";
// The end of a comparison that ran through and wrote no difference.
inline constexpr const char* kKontrolaBezRozdilu = "Kontrola rozdílů provedena: žádné rozdíly";

// The comparison of A (the working unit) and B (a second plain unit the caller owns): both stores are
// asked for (a folder already in adrA or adrB is opened without asking), the table files compared,
// then the compartments. adrA and adrB receive the two folders.
// Equal folders: their message, no rows. Answers false when the user stopped the walk.
bool PorovnejDvaZdroje(forestunit::TLesniCelek& A, forestunit::TLesniCelek& B, db::TTable& tabulka,
                       const TFPorovnOdd& vyber, std::string& adrA, std::string& adrB);

// The differences of a comparison as texts: the field names of Rozdily.DB and a row per difference.
struct TRozdilyZdroju {
  bool Dobehlo = false;   // false: the choice was left without "Porovnej", or the user stopped the walk
  std::vector<std::string> Hlavicka;
  std::vector<std::vector<std::string>> Radky;
};

// How the compared properties are chosen: in the choice window (nothing is compared unless it is left
// by "Porovnej"), or as Porovnavat.ini keeps them.
enum class TVyberVlastnosti { Oknem, ZNastaveni };

// Where the table of differences is made: Rozdily.DB in the program's folder (the board shows it after
// the comparison), or a place of its own, a new folder of the system's temporary folder removed with it
// once the rows are read back, so that comparisons run at once, with one settings folder too, never
// share a table (the program folder's Rozdily.DB is not touched).
enum class TTabulkaRozdilu { VeSlozceProgramu, Stranou };

// The comparison command of the board and the command line: the table of differences made anew where
// `tabulka` says, the properties chosen as `vyber` says, a second plain unit made for B, then the
// comparison (PorovnejDvaZdroje); the rows are read back from the table. The status text says how it
// ended: kKontrolaUkoncena, kKontrolaBezRozdilu (no row) or kKontrolaProvedena. adrA and adrB receive the
// two folders (a folder already in either is opened without asking).
TRozdilyZdroju SrovnejDvaZdroje(forestunit::TLesniCelek& A, TVyberVlastnosti vyber, TTabulkaRozdilu tabulka,
                                std::string& adrA, std::string& adrB);

// Writes the differences into a CSV file (";" between fields, a field with ";", a quote or a line end
// quoted), whole or not at all: a file that was there stays as it was when the write fails. Answers
// "" when written, else why not (a full disk naming the file's folder); nothing is left beside it.
std::string ZapisRozdilyCSV(const std::filesystem::path& soubor, const TRozdilyZdroju& rozdily);

}  // namespace dozizi::app
