// vlastnosti.h — tracked properties (colour and error mark per property) and grid column descriptions.
//
// TVlastnostiMN holds one TVlastnosti row per tracked property of its element, named "VLAS " + the
// property name, found through the set's key index (case-insensitive), so a colour look-up costs no
// scan of the rows. The rows publish UklBarva (the colour, stored in model files) and barva_cis (its
// code). TVlastnostiSloupcuMN describes the columns of the data-entry grid with the same set machinery.
//
// Compact form: a set built from its class's list of tracked names (TSeznamSledovanych, one shared
// object per class) keeps only a colour and an error mark per name, in the list's order. The rows are
// made the first time the set is walked or reached by name as an entity (a model file written, an
// element path, the row view: the framework's elements-on-demand hook); from then on the rows hold the
// marks. Barva, SetBarva, Chyba and SetChyba answer from whichever form the set is in, so callers never
// see the difference. The current row of a compact set is the position of the last name asked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/entity.h"
#include "model/barvy.h"
#include "model/lesnimnozina.h"
#include "model/typdatlhp.h"
#include "platform/sys/text.h"

namespace dozizi::model {

// The row of one tracked property.
class TVlastnosti : public framework::TOwnerEntity {
  DOZIZI_CLASS(TVlastnosti, framework::TOwnerEntity)

 public:
  void SetName(const std::string& name) override;   // reported to the set

  TColor GetUklBarva() const { return barva; }
  void SetUklBarva(TColor b) { barva = b; }
  int GetBarva_cis() const { return BarvaNaKod(barva); }

  TColor barva = clInfoBk;
  std::int32_t chyba = 0;
  std::int32_t Typ_Fontu = 0;
};

// The tracked names of a class in the order of its set: each name once (case ignored, the first
// spelling kept), found by position without regard to case. Built once per class and never freed.
class TSeznamSledovanych {
 public:
  // The names in order; a name already listed (case ignored) is skipped. Aktualni is the position of
  // the row a set built from the list leaves current (−1: none).
  TSeznamSledovanych(const std::vector<std::string>& nazvy, bool posledniAktualni);

  int Pocet() const { return static_cast<int>(FNazvy.size()); }
  const std::string& Nazev(int i) const { return FNazvy[static_cast<std::size_t>(i)]; }
  // Position of the name (case ignored); −1 when it is not listed.
  int Poradi(std::string_view nazev) const;
  int Aktualni() const { return FAktualni; }

  // The list of every published property of cls declared below TEntity (shared per class).
  static const TSeznamSledovanych& PodleTridy(const framework::TMetaClass& cls);
  // The list of the names, then the further ones (shared per pair of arrays, which must be static);
  // with further names the last one is left current, else none.
  static const TSeznamSledovanych& ZJmen(const char* const* jmena, int pocet, const char* const* dalsi,
                                         int pocetDalsich);

 private:
  std::vector<std::string> FNazvy;
  std::unordered_map<std::string, int, sys::AsciiCaseHash, sys::AsciiCaseEqual> FPoradi;   // upper-cased keys
  int FAktualni = -1;
};

class TVlastnostiMN : public TLesniMnozina {
  DOZIZI_CLASS(TVlastnostiMN, TLesniMnozina)

 public:
  TVlastnostiMN();
  ~TVlastnostiMN() override;

  // Makes an empty set the compact set of the list (default colour, no mark), its rows made on demand.
  void VytvorKompaktne(const TSeznamSledovanych& seznam);
  // The set is still in the compact form.
  bool JeKompaktni() const { return FSeznam != nullptr; }
  const TSeznamSledovanych* Seznam() const { return FSeznam; }

  // The row of the property, nil when it is not tracked (a compact set makes its rows).
  TVlastnosti* Radek(const std::string& properta);
  // The marks of a tracked property, which becomes the current row; cl3DLight and 0 when untracked,
  // writes to an untracked name do nothing.
  TColor Barva(const std::string& properta);
  void SetBarva(const std::string& properta, TColor barva);
  std::int32_t Chyba(const std::string& properta);
  void SetChyba(const std::string& properta, std::int32_t chyba);
  // Barva and SetBarva of a compact set by the name's position in Seznam() (Poradi; −1: untracked),
  // for callers that look the same names up row after row.
  TColor BarvaNaPozici(int pozice);
  void SetBarvaNaPozici(int pozice, TColor barva);
  // Some row's colour is aqua, asked row by row with BarvaJeAno (each odd colour gives its message).
  bool MaModrou();
  // Takes the colours (and with chyby the error marks) of a set of the same class list while both are
  // compact; false otherwise (nothing taken).
  bool PrevezmiZnacky(const TVlastnostiMN& zdroj, bool chyby);
  // The first row becomes current (an empty set: nothing changes), without making the rows.
  void AktualniNaPrvni();
  // Takes the colour and error mark of every row of the source by name (rows of one class list match
  // by position unless the source was changed); the current row stays. Two compact sets of one list
  // take the marks whole, a compact target makes no rows.
  void PrevezmiZnackyRadku(TVlastnostiMN& zdroj);
  // Every row's colour back to clInfoBk (nothing on nil: the static form).
  void dejVsechyBarvyBile();
  static void dejVsechyBarvyBile(TVlastnostiMN* mn);

  void FreeAll() override;   // a compact set drops its marks too

  // Expires when the set is freed (the element's link checks it).
  std::weak_ptr<int> Zivot() const { return FZivot; }

 protected:
  void MakeElements() override;   // the rows of the compact form, in the list's order

 private:
  struct TZnacky {
    TColor barva = clInfoBk;
    std::int32_t chyba = 0;
  };
  // Position of a tracked name in the compact form (made current); −1 when untracked.
  int Pozice(const std::string& properta);
  // Makes that position current (the current one becomes the old one) and gives it back.
  int NaPozici(int pozice);
  void ZahodKompaktni();

  std::shared_ptr<int> FZivot = std::make_shared<int>(0);
  const TSeznamSledovanych* FSeznam = nullptr;   // the compact form's list, nil once rows exist
  std::vector<TZnacky> FZnacky;
  int FAktualniPozice = -1;
  int FStaraPozice = -2;   // the row current before (JmenoStarehoPrvku); −1 none, −2 nothing recorded
};

// The description of one grid column. The accessors are safe on a nil column (static forms):
// Nadpis and NazevProperty read "neni", the indexes and width −1, viditelny false; setters do nothing.
class TVlastnostiSloupcu : public framework::TOwnerEntity {
  DOZIZI_CLASS(TVlastnostiSloupcu, framework::TOwnerEntity)

 public:
  void SetName(const std::string& name) override;   // reported to the set

  static std::string Nadpis(const TVlastnostiSloupcu* s) { return s ? s->FNadpis : "neni"; }
  static void SetNadpis(TVlastnostiSloupcu* s, const std::string& v) { if (s) s->FNadpis = v; }
  static std::string NazevProperty(const TVlastnostiSloupcu* s) { return s ? s->FNazevProperty : "neni"; }
  static void SetNazevProperty(TVlastnostiSloupcu* s, const std::string& v) { if (s) s->FNazevProperty = v; }
  static int IndexVGridu(const TVlastnostiSloupcu* s) { return s ? s->FIndexVGridu : -1; }
  static void SetIndexVGridu(TVlastnostiSloupcu* s, int v) { if (s) s->FIndexVGridu = v; }
  static int IndexPropertyVElementu(const TVlastnostiSloupcu* s) { return s ? s->FIndexPropertyVElementu : -1; }
  static void SetIndexPropertyVElementu(TVlastnostiSloupcu* s, int v) { if (s) s->FIndexPropertyVElementu = v; }
  static int Sirka(const TVlastnostiSloupcu* s) { return s ? s->FSirka : -1; }
  static void SetSirka(TVlastnostiSloupcu* s, int v) { if (s) s->FSirka = v; }
  static bool viditelny(const TVlastnostiSloupcu* s) { return s ? s->FViditelny : false; }
  static void Setviditelny(TVlastnostiSloupcu* s, bool v) { if (s) s->FViditelny = v; }

  TPoziceTisku PoziceTisku = TPoziceTisku::naLevo;
  std::int32_t PocetZnaku = 0;
  std::int32_t DesMista = 0;
  char TypPolozky = ' ';

 private:
  std::string FNadpis;
  std::string FNazevProperty;
  std::int32_t FIndexVGridu = 0;
  std::int32_t FIndexPropertyVElementu = 0;
  std::int32_t FSirka = 0;
  bool FViditelny = false;
};

class TVlastnostiSloupcuMN : public TLesniMnozina {
  DOZIZI_CLASS(TVlastnostiSloupcuMN, TLesniMnozina)

 public:
  TVlastnostiSloupcuMN();
  // A set with one visible column per published property of cls declared below TEntity, in order:
  // heading and property its name, grid index 0, 1, …, its index among all properties, width 80,
  // aligned left. The caller owns it.
  static TVlastnostiSloupcuMN* CreatePodle(const framework::TMetaClass& cls);

  TVlastnostiSloupcu* Sloupec(int i);
  // Numbers the visible columns 0, 1, …; hidden ones get −1.
  void IndexujSe();
  int pocetViditelnychPolozek = 0;
};

}  // namespace dozizi::model
