// obecnylesniprvek.h — TObecnyLesniPrvek, the common base of every object of the forest data model.
//
// A forest element is a framework owner entity (its children, its owners, its name, its published
// properties) that also carries where it came from in its store (Puvodni_oznaceni, RId, Vazba), the
// edited mark, the kind of store (TypDatLHP, taken from the owners and then kept), and the colours of
// its tracked properties (vlastnosti.h). It reaches the context objects of its forest unit (code-list
// holder, code-list model sets, unit header, export item list) by searching its own children first and
// then asking its forest-element owners; whatever those look-ups answer is borrowed, never owned.
//
// Subclasses override the virtual operations listed in the class (the levels override GetMaSmazany and
// VlastnostiMNCreate, the forest unit the context getters). The element owns its tracked-property set,
// which is also one of its children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "model/barvy.h"
#include "model/typdatlhp.h"

namespace dozizi::common {
class tciselnik;
}
namespace dozizi::framework {
class TIntegerListElement;
class TStringListElement;
}

namespace dozizi::model {

class TVlastnostiMN;
class TLesniMnozina;
class TLesniStringListElement;

// The origin designation of an element created in the program.
inline constexpr const char* kNoveVytvoren = "+-=+-=";

class TObecnyLesniPrvek : public framework::TOwnerEntity {
  DOZIZI_CLASS(TObecnyLesniPrvek, framework::TOwnerEntity)

 public:
  TObecnyLesniPrvek();
  ~TObecnyLesniPrvek() override;   // frees the tracked-property set first

  // The name; a set holding the element is told of the change (its look-ups by key follow it).
  void SetName(const std::string& name) override;
  // The name as the framework keeps it (its own, or the class name while it is empty). Final: the sets
  // read a member's name through NameRef without a copy and rely on it being the name.
  std::string GetName() const final;
  // Its own name while it has one (GetName answers exactly that then).
  const std::string* NameRef() const final { return FName.empty() ? nullptr : &FName; }

  // --- store origin and change tracking
  const std::string& GetPuvodni_oznaceni() const { return FPuvodni_oznaceni; }
  void SetPuvodni_oznaceni(const std::string& s) { FPuvodni_oznaceni = s; }
  std::int32_t GetRId() const { return FRId; }
  void SetRId(std::int32_t id) { FRId = id; }
  std::int32_t GetVazba() const { return FVazba; }
  void SetVazba(std::int32_t id) { FVazba = id; }
  bool GetBylEditovan() const { return FBylEditovan; }
  void SetBylEditovan(bool b) { FBylEditovan = b; }   // nothing else: no propagation, no colour
  bool GetSelekt() const { return FSelekt; }
  void SetSelekt(bool b) { FSelekt = b; }
  // Puvodni_oznaceni is exactly "+-=+-=".
  bool BylNoveVytvoren() const { return FPuvodni_oznaceni == kNoveVytvoren; }
  // Edited or new, here or in any forest element below.
  bool BylEditovanNeboNoveVytvorenRekurz();
  // Clears BylEditovan here and in every forest element below; new elements stay new.
  void NastavNebylEditovanVytvorRekurz();

  // Deletions pending in this level (false here; the levels override it).
  virtual bool GetMaSmazany();
  // False for a new element; else MaSmazany, else any forest-element child's MaSmazanyRekurz.
  virtual bool GetMaSmazanyRekurz();

  // --- context look-ups (borrowed results; nil when nothing is found)
  // The last child that is a code-list holder, else the first answer of the forest-element owners.
  virtual common::tciselnik* GetCiselnik();
  // The last child named "CiselRovez", else the first answer of the forest-element owners.
  virtual framework::TOwnerEntity* GetciselRovezOwnEnt();
  // The last child named "TLHC", else the owners are asked in turn and the last answer wins.
  virtual framework::TOwnerEntity* GetLHCOwnEnt();
  // LHC_KOD of LHCOwnEnt read by name; −1 without one.
  std::int32_t GetLHC_KODOwnEnt();
  // The child named "SeznamExportStandard" (case ignored), else the owners, the last answer wins.
  virtual TLesniStringListElement* GetSeznamExportStandard();

  // The first owner of class cls (or derived), else the first answer of the forest-element owners.
  framework::TElement* OwnerTypu(const framework::TMetaClass& cls) const;
  // The set holding the element.
  TLesniMnozina* OwnerLesniMnozina() const;
  // The first child of class cls, else the first answer of the forest-element children.
  framework::TElement* prvniPrvekTypu(const framework::TMetaClass& cls);

  // --- kind of store
  // Own value unless NeniLHP; else the owners' (own fields first, then asked upward); a value found
  // is kept from then on.
  virtual TTypDatLHP GetTypDatLHP();
  void SetTypDatLHP(TTypDatLHP t) { FTypDatLHP = t; }
  TTypDatLHP GetFFTypDatLHP() const { return FTypDatLHP; }
  void SetFFTypDatLHP(TTypDatLHP t) { FTypDatLHP = t; }

  // --- subtree operations
  // Frees every child of class cls (or derived), last first.
  void SmazEntityTridy(const framework::TMetaClass& cls);
  // Empties every forest-element child recursively, then frees the children, last first.
  void VsechnoSmaz();
  // Every typed set in the subtree makes its first element current.
  void nastavAktualniNaPrvni();
  // Recomputes the table growing stock (ZAS_TAB_HA) of every species row in the subtree, with the
  // debarked-volumes switch off while it runs and back as it was afterwards (model/calc).
  void VypoctiVsechnyTabulkoveZasoby();

  // --- subtree walkers (lesnirekursory.cpp)
  // The export item list's answer for the property: an item of that name (upper-cased) with "ANO".
  bool ExportovatDoStandardu(const std::string& nazevProperty);
  // Frees every element of the class in the subtree.
  void SmazEntityTridyRekursivne(const framework::TMetaClass& aClass);
  // The sum of the property over the subtree, to the nearest integer (halves to even).
  std::int32_t SumaPodleProperty(const std::string& sumProperta);
  // The distinct values of the property over the subtree joined by the separator.
  std::string SumRetezecPodleProperty(const std::string& sumProperta, const std::string& vOddelovac);
  // The distinct integer values of the property over the subtree, as a new list added as a child.
  framework::TIntegerListElement* SeznamHodnotTypu(const std::string& sProperty);

  // --- tracked properties (vlastnosti.h)
  // The set, or the child named "TVlastnostiMN" (a loaded model file) remembered from then on; nil
  // when there is none. A set freed meanwhile counts as absent.
  TVlastnostiMN* GetVlastnostiMN();
  void SetVlastnostiMN(TVlastnostiMN* mn);
  // Creates the set (a second one after the message "Pozor, Vlastnosti už jsou vytvořené") with one
  // row per published property declared below TEntity; levels override it with their own list.
  virtual void VlastnostiMNCreate();
  void VlastnostiMNCreateKdyzNejsou();
  // The colour of the tracked property (the row becomes the set's current row); cl3DLight when not
  // tracked or without a set.
  TColor GetBarva(const std::string& properta);
  // Sets the colour of a tracked property; nothing otherwise. Does not mark the element edited.
  void SetBarva(const std::string& properta, TColor barva);
  std::int32_t GetChyba(const std::string& properta);
  void SetChyba(const std::string& properta, std::int32_t chyba);
  // Some row's colour is aqua (asked row by row with BarvaJeAno).
  bool MaModrouBarvu();
  // Every row's colour back to clInfoBk.
  void smazModrouBarvu();

  // A copy of the element's stored published properties and colours that counts as new (RId and
  // Vazba −1, Puvodni_oznaceni "+-=+-="); unowned, the caller owns it and adds it where it belongs.
  virtual TObecnyLesniPrvek* KopieElementu();

  // Writes each item of the list (name=value) into the property name + "_XML", else the property of
  // the name, else skips it; a value that cannot be written is reported and the loop goes on.
  void NactiProperty(framework::TStringListElement* aElement);

  // Diagnostic trail; operations append step markers.
  std::string historie;

 protected:
  // Index of the framework property LastIndex (the last one declared by TEntity).
  static int IndexLastIndex();
  // An element whose origin designation starts as given (made in place, not assigned afterwards).
  explicit TObecnyLesniPrvek(const char* puvodniOznaceni) : FPuvodni_oznaceni(puvodniOznaceni) {}

  TVlastnostiMN* FVlastnostiMN = nullptr;
  std::weak_ptr<int> FVlastnostiZije;   // expires when the set is freed
  TTypDatLHP FTypDatLHP = TTypDatLHP::NeniLHP;
  bool FSelekt = true;
  bool FBylEditovan = false;
  std::string FPuvodni_oznaceni;
  std::int32_t FRId = 0;
  std::int32_t FVazba = 0;
};

// OwnerTypu of an element that may be nil: nil and the message "cau" for nil.
framework::TElement* OwnerTypu(const TObecnyLesniPrvek* prvek, const framework::TMetaClass& cls);

// An ini-backed list of "ANO"/"NE" switches with a current item (which items an export writes).
class TLesniStringListElement : public framework::TOwnerEntity {
  DOZIZI_CLASS(TLesniStringListElement, framework::TOwnerEntity)

 public:
  framework::TStringListElement* GetStringListElement() const { return FStringListElement; }
  // Stores the list and adds it as a child.
  void SetStringListElement(framework::TStringListElement* list);
  const std::string& GetAktualniPolozka() const { return FAktualniPolozka; }
  void SetAktualniPolozka(const std::string& s) { FAktualniPolozka = s; }
  // An item's name equals the current item, letter case ignored.
  bool GetAktualniJeVSeznamu();
  // Upper-cases the current item (kept so), then: an item whose upper-cased name equals it has the
  // value "ANO".
  bool GetAktualniJeVSeznamuAMaAno();

 private:
  framework::TStringListElement* FStringListElement = nullptr;   // a child
  std::string FAktualniPolozka;
};

// Module routines.
// Adds the text unless the list holds it already (exact match).
void PridejJednou(std::vector<std::string>& seznam, const std::string& text);
// The name left-padded with blanks to 3 characters; adds "name=value" unless the list has that name.
void PridejNazevHodnotu(std::vector<std::string>& seznam, const std::string& nazev, const std::string& hodnota);
// A new string-list element holding every line, each also named by its text; nil for nil. Caller owns.
framework::TStringListElement* SeznamNaPrvek(const std::vector<std::string>* seznam);
// Every element of the entity, recursively, gets its upper-cased name.
void JmenaVelkymiRekurz(framework::TEntity* entita);

}  // namespace dozizi::model
