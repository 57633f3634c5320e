// vlastnosti.h — tracked properties (colour and error mark per property) and grid column descriptions.
//
// TVlastnostiMN holds one TVlastnosti row per tracked property of its element, named "VLAS " + the
// property name, found through the set's key index (case-insensitive), so a colour look-up costs no
// scan of the rows. The rows publish UklBarva (the colour, stored in model files) and barva_cis (its
// code). TVlastnostiSloupcuMN describes the columns of the data-entry grid with the same set machinery.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/entity.h"
#include "model/barvy.h"
#include "model/lesnimnozina.h"
#include "model/typdatlhp.h"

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

class TVlastnostiMN : public TLesniMnozina {
  DOZIZI_CLASS(TVlastnostiMN, TLesniMnozina)

 public:
  TVlastnostiMN();
  ~TVlastnostiMN() override;

  // The row of the property, nil when it is not tracked.
  TVlastnosti* Radek(const std::string& properta);
  // Every row's colour back to clInfoBk (nothing on nil: the static form).
  void dejVsechyBarvyBile();
  static void dejVsechyBarvyBile(TVlastnostiMN* mn);

  // Expires when the set is freed (the element's link checks it).
  std::weak_ptr<int> Zivot() const { return FZivot; }

 private:
  std::shared_ptr<int> FZivot = std::make_shared<int>(0);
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
