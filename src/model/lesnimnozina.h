// lesnimnozina.h — TLesniMnozina, the typed set of forest elements, and its look-ups and sorts.
//
// A typed set is itself a forest element held as a child of the element whose collection it is. It
// accepts elements of one class (FClass, with descendants), names each one by its prefix, a blank and
// its key (DIL 2, POR 1), and keeps a current element that readers, writers and passes move and read.
// Look-ups by key are case-insensitive (the user locale's upper case), first match in set order.
//
// Design notes:
//  (1) Look-ups by key use an index of the members by upper-cased name, kept by every virtual path
//      that adds, removes or frees a member, and told of renames by the element classes of the model
//      (TObecnyLesniPrvek, the tracked-property rows and grid columns call OznamPrejmenovani). A set
//      that holds an element of another class (which would not report a rename) falls back to the
//      framework's linear search. TEntity::Clear() bypasses the index: sets never call it.
//      A set of a few members (most of a level's sets) keeps no index by name: a look-up compares
//      the keys of its members in set order, which finds the member the index would. The index is
//      made from the members in set order when the set grows past those few or has been searched
//      often, and kept from then on until the set is emptied at once.
//  (2) The current element is a link, not an owner: it is cleared whenever that element leaves the
//      set, whatever path removes or frees it, so it never dangles.
//  (3) While a model file is being read (TNacitaniModeluScope, sdileni.h), AdresaVelmu,
//      KontrolovatSdileni and PouzeCteni are taken as plain values: the write-lock protocol runs only
//      afterwards, for the path actually loaded.
// Sorting, the binary searches and the shared-file operations are in lesnimnozina_hledani.cpp and
// sdileni.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/designations.h"
#include "model/obecnylesniprvek.h"
#include "platform/sys/text.h"

namespace dozizi::model {

// The parts of a text of several values: each up to a separator (the text goes on after the first
// character of the separator found), and what follows the last one unless it is empty. The member sets
// take one part each (TLesniMnozina::SetStringNasobnychHodnot); a reader that reads the parts itself
// cuts them so.
std::vector<std::string_view> CastiNasobnychHodnot(std::string_view text, const std::string& oddelovac);

class TLesniMnozina : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TLesniMnozina, TObecnyLesniPrvek)

 public:
  TLesniMnozina();
  ~TLesniMnozina() override;   // frees the blank element, then the members

  // The row class (nil: any element) and the name prefix; set by each set's constructor.
  const framework::TMetaClass* GetFClass() const { return FClass; }
  void SetFClass(const framework::TMetaClass* cls) { FClass = cls; }
  const std::string& GetPredponaName() const { return FPredponaName; }
  // The name of a member with that key: the prefix, a blank and the key.
  std::string JmenoSKlicem(std::string_view klic) const;
  void SetPredponaName(const std::string& s) { FPredponaName = s; }
  bool GetNechavatJenJedenPrvek() const { return FNechavatJenJedenPrvek; }
  void SetNechavatJenJedenPrvek(bool b) { FNechavatJenJedenPrvek = b; }

  // --- framework entity operations, keeping the key index and the current link (design notes 1, 2)
  // Accepts only FClass: makes it current, prefixes its name unless it begins with the prefix, with
  // NechavatJenJedenPrvek frees the other elements of FClass, appends it and makes it current again.
  // Another class: the message "Prvek "<name>" neni typem pro mnozinu "<set>"" and nothing changes.
  void AddElement(framework::TElement* e) override;
  void InsertElement(int i, framework::TElement* e) override;
  void RemoveElement(framework::TElement* e) override;
  void RemoveElementIndex(int i) override;
  void FreeElement(framework::TElement* e) override;
  void FreeElementIndex(int i) override;
  void FreeAll() override;
  void Put(int i, framework::TElement* e) override;
  framework::TElement* FindElementName(const std::string& name) override;
  // Told by an element of the set that its name changed (design note 1).
  void Preindexuj(framework::TElement* e);

  // Frees (or, when another owner still holds it, only detaches) every member for which pryc answers
  // true, keeping the order of the others. pryc is asked of each member in set order first, and the
  // members it picked then leave the list in one pass, so that dropping many members of a large set
  // costs a walk of the set, not a shift of the list per member. pryc must not add or free members of
  // this set; what it does below a member is its own affair.
  void UvolniPodle(const std::function<bool(framework::TElement&)>& pryc);

  // Whether look-ups by key use the key index (every member reports its renames; design note 1).
  bool HledaPodleIndexu() const { return FNehlasiPrejmenovani == 0; }

  // Room for that many members in the key index (a set filled from a known list grows once).
  void Rezervuj(int pocet);

  // Adds every element of the other set with AddElement (they then belong to both).
  void pripojLesniMnozinu(TLesniMnozina* lesMN);

  // --- creating by key (virtual setters)
  // Creates, names, adds and makes current a new element; an existing key makes the current nil.
  virtual void SetNovyPrvek(const std::string& klic);
  // Always creates a new element named by the text (prefixed by AddElement); duplicates allowed.
  virtual void SetNovyPrvekVzdy(const std::string& text);
  // The element of that key becomes current, nil when there is none.
  virtual void SetJmenoAktualnihoPrvku(const std::string& klic);
  // Find or create: as SetJmenoAktualnihoPrvku, then SetNovyPrvek when no element has the key. A set
  // that overrides either of those overrides this as well (NovyNeboAktualniPoKrocich calls them).
  virtual void SetNovyNeboAktualniPrvek(const std::string& klic);

  // --- current element
  // A set keeping its elements compactly makes them first (the current one is one of them).
  framework::TElement* GetAktualniPrvek() const {
    MakeElementsIfDue();
    return FAktualniPrvek;
  }
  // Keeps the current key as JmenoStarehoPrvku, then links the element (membership not checked).
  void SetAktualniPrvek(framework::TElement* e);
  // The current key; "PrvekNeni" without a current element or for one outside the set.
  std::string GetJmenoAktualnihoPrvku();
  const std::string& GetJmenoStarehoPrvku() const { return FJmenoStarehoPrvku; }
  void SetJmenoStarehoPrvku(const std::string& s) { FJmenoStarehoPrvku = s; }
  // Index of the current element; 0 without one; −1 when it is not in the set.
  int GetPoradiAktualnihoPrvku();
  // Never nil: without a current element, find or create the key "Vzdy".
  framework::TElement* GetAktualniPrvekVzdy();
  // Without a current element: the first one (empty set: as AktualniPrvekVzdy).
  framework::TElement* GetAktualniPrvekVzdyN();
  // Never creates: nil for an empty set; without a current element, the last one.
  framework::TElement* GetAktualniPrvekKdyzJe();
  void IncAktualniPrvek();
  void DecAktualniPrvek();
  bool PrvekJeVMnozine(const framework::TElement* e) const;
  bool AktualniPrvekJeVMnozine() const { return PrvekJeVMnozine(FAktualniPrvek); }
  // The element of that key, current element unchanged; nil when none.
  framework::TElement* prvekDleJmena(const std::string& klic);
  // A blank element of FClass, not a member, owned by the set; created on the first call.
  framework::TElement* GetPrazdny();

  // --- counting and clearing
  int GetPocetPrvku();                 // members of FClass
  int SelektPocet();                   // forest-element members with Selekt
  void SmazVsechnyPrvkyVMnozine();     // frees the members, last first; no current element
  void OdpojVsechnyPrvkyVMnozine();    // detaches the members, last first; no current element

  // --- values over the set (properties by name; numbers in the user's format; a value that is not a
  //     number throws std::invalid_argument from Suma, MaxPrvek and ZaSebouStrFlo)
  void VyplnHromadneHodnotu(const std::string& properta, const std::string& aStr);
  double Suma(const std::string& properta);
  framework::TElement* MaxPrvek(const std::string& properta);
  std::string ZaSebouStr(const std::string& properta, const std::string& oddelovac);
  // Like ZaSebouStr over numbers in fixed form: delka significant digits, desMista places; blanks throw.
  std::string ZaSebouStrFlo(const std::string& properta, const std::string& oddelovac, int desMista, int delka);
  std::string jakoPodleCiselniku(const std::string& poleKtereZname, const std::string& hodnotaPoleKtereZname,
                                 const std::string& poleKtereHledameVCiselniku);

  // --- multi-value texts (the parts of the text as CastiNasobnychHodnot cuts it, one to a member)
  void SetStringNasobnychHodnot(const std::string& properta, const std::string& aStr, const std::string& oddelovac);
  void SetStringNasobnychPrvku(const std::string& aStr, const std::string& oddelovac);

  // --- look-ups by property value (lesnimnozina_hledani.cpp)
  framework::TElement* PrvekPodleHodnotyProperty(const std::string& poleKtereZname,
                                                 const std::string& hodnotaPoleKtereZname);
  framework::TElement* PrvekPodleHodnotyPropertyKontrolneVypisuj(const std::string& poleKtereZname,
                                                                 const std::string& hodnotaPoleKtereZname);
  framework::TElement* PrvekPodleHodnotyPropertyOdZadu(const std::string& poleKtereZname,
                                                       const std::string& hodnotaPoleKtereZname);
  int PocetPrvkuPodleHodnotyProperty(const std::string& poleKtereZname, const std::string& hodnotaPoleKtereZname);
  bool HodnotaPropertyExistuje(const std::string& poleKtereZname, const std::string& hodnotaPoleKtereZname);
  void VsechnyPrvkyPodlePropertyString(const std::string& sProperta, const std::string& hlHodnota, TLesniMnozina* rr);
  framework::TElement* NajdiSubstrVProperte(const std::string& poleKtereZname, const std::string& hledSubstr,
                                            framework::TElement* aktPrvek);
  framework::TElement* NajdiSubstrVPropertach(const std::string& poleKtereZname1, const std::string& hledSubstr1,
                                              const std::string& poleKtereZname2, const std::string& hledSubstr2,
                                              framework::TElement* aktPrvek);
  // Binary searches in a set sorted by the property (the nearest-element index: the last element not
  // greater than the value, 0 when all are greater, −1 for an empty set).
  int GetNejblizsiPoradiIPodleSetridenePropertyString(const std::string& sProperta, const std::string& hlHodnota);
  framework::TElement* GetNejblizsiPrvekPodleSetridenePropertyString(const std::string& sProperta,
                                                                     const std::string& hlHodnota);
  int GetIndexNejblizsihoPrvkuPodleSetridenePropertyString(const std::string& sProperta, const std::string& hlHodnota);
  framework::TElement* GetNejblizsiPrvekPodleSetridenePropertyLongInt(const std::string& sProperta,
                                                                      std::int32_t hlHodnota);
  int GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt(const std::string& sProperta, std::int32_t hlHodnota);
  void VsechnyPrvkyPodleSetridenePropertyString(const std::string& sProperta, const std::string& hlHodnota,
                                                TLesniMnozina* rr);
  void PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyLongInt(const std::string& sProperta, std::int32_t hlHodnota,
                                                                  int& indexPrvniho, int& pocet);
  void PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyString(const std::string& sProperta,
                                                                 const std::string& hlHodnota, int& indexPrvniho,
                                                                 int& pocet);
  int GetNejblizsiPredchazejiciIndexHledaneHodnoty(const std::string& sProperta, const std::string& hlHodnota,
                                                   int index);
  bool ExistujePredchazejiciIndexHledaneHodnoty(const std::string& sProperta, const std::string& hlHodnota,
                                                int index);
  // Sorts (binary insertion / selection); a first element without the property: message, no change.
  void setridPodlePropertyString(const std::string& sProperty, bool vzestupne);
  void setridPodlePropertyLongInt(const std::string& sProperty, bool vzestupne);
  void setridPodlePropertyStringPuvodni(const std::string& sProperty, bool vzestupne);
  void setridPodlePropertyLongIntPuvodni(const std::string& sProperty, bool vzestupne);
  // Current element by a sorted property, appending a new element when the value is absent.
  void nastavNeboVytvorAktualDleProperty(const std::string& vProperta, const std::string& hodnotaProperty);

  // --- shared model files (sdileni.cpp)
  const std::string& GetAdresaVelmu() const { return FAdresaVelmu; }
  void SetAdresaVelmu(const std::string& s) { FAdresaVelmu = s; }
  bool GetKontrolovatSdileni() const { return FKontrolovatSdileni; }
  void SetKontrolovatSdileni(bool b) { FKontrolovatSdileni = b; }
  bool GetPouzeCteni() const { return FPouzeCteni; }
  // True: gives the write right back, then read-only. False: takes the write right (asking when
  // another computer holds it; no answer keeps the set read-only).
  void SetPouzeCteni(bool b);
  // Saves the set to AdresaVelmu with that many backup generations, observing the lock. True when
  // the file was written; false when read-only, refused or failed (a failure is also shown).
  bool UlozDoVelmuPodleAdresy(int pocetZaloznichKopii);
  // Gives the lock back ("nikdo") when this computer holds it; only for a writable shared set.
  void OdhlasSeZeZapisu();

 protected:
  // Creates an element of FClass (nil FClass: a plain forest element); the caller owns it.
  framework::TElement* NovyPrvekTridy() const;
  // The key of a member's name (the part after the prefix and its blank).
  std::string KlicZeJmena(const std::string& jmeno) const;
  // The same key written into a string kept by the caller (its room reused).
  void KlicZeJmenaDo(std::string_view jmeno, std::string& klic) const;
  // GetJmenoAktualnihoPrvku written into a string kept by the caller.
  void JmenoAktualnihoPrvkuDo(std::string& jmeno);
  // The second half of SetNovyPrvek: a new element of FClass named jmeno (the prefix, a blank and klic)
  // added and made current; the caller has found no element of that name, or the set holds a key
  // more than once.
  void PridejNovyPrvek(const std::string& jmeno, std::string_view klic);
  // SetNovyNeboAktualniPrvek through the virtual setters, for a set that overrides them.
  void NovyNeboAktualniPoKrocich(const std::string& klic);

  framework::TElement* FAktualniPrvek = nullptr;   // not owned (design note 2)
  std::string FAdresaVelmu;
  bool FKontrolovatSdileni = false;
  bool FPouzeCteni = false;
  framework::TElement* fPrazdny = nullptr;         // owned, not a member
  std::string FPredponaName;
  std::string FJmenoStarehoPrvku;
  bool FNechavatJenJedenPrvek = false;
  const framework::TMetaClass* FClass = nullptr;

 private:
  friend class TMnozinaHledani;
  void Zaindexuj(framework::TElement* e);
  // Makes the index by name of every member, in set order (design note 1).
  void PostavIndexJmen();
  // The first member in set order whose key equals the key of name (a set without the index).
  framework::TElement* NajdiPodleKliceVPoradi(const std::string& name);
  void Odindexuj(framework::TElement* e);
  void PrvekOdesel(framework::TElement* e);   // Odindexuj and, when it is no member any more, the link
  void AddElementBezPravidel(framework::TElement* e);   // the framework's append, indexed
  // Asks before overwriting another computer's lock; true for yes.
  bool PotvrdPrepsaniZamku(const std::string& drzitel);

  // Members of one key: the first one added and any others (equal names are rare).
  struct TSeJmenem {
    framework::TElement* Prvni = nullptr;
    std::vector<framework::TElement*> Dalsi;
  };
  struct TClen {
    const std::string* Klic = nullptr;   // the key in FPodleJmena (node keys stay in place); nil without it
    int Pocet = 0;                       // how many times the set holds it
  };
  const std::string* PridejKlic(std::string&& klic, framework::TElement* e);   // the key moves into the index
  void OdeberKlic(const std::string* klic, framework::TElement* e);
  // The members' entries by element: looked through in turn while the set holds a few, in a hash map
  // from the first member past those few (until the set is emptied at once), so that the many small
  // sets of a level cost no map each.
  class TClenove {
   public:
    TClen* Najdi(const framework::TElement* e);
    bool Obsahuje(const framework::TElement* e) const;
    std::pair<TClen*, bool> Pridej(const framework::TElement* e);   // the entry, and whether it is new
    void Odeber(const framework::TElement* e);
    void Rezervuj(std::size_t pocet);
    void Vycisti();
    bool VMape() const { return FVMape; }

   private:
    static constexpr std::size_t kPar = 8;
    void DoMapy();
    std::vector<std::pair<const framework::TElement*, TClen>> FPar;
    std::unordered_map<const framework::TElement*, TClen> FMapa;
    bool FVMape = false;
  };
  TClenove FClenove;
  // Upper-cased keys; made once the set grows past a few members or has been searched often, and kept
  // until it is emptied at once (FIndexJmen, design note 1).
  std::unordered_map<std::string, TSeJmenem, sys::AsciiCaseHash, sys::AsciiCaseEqual> FPodleJmena;
  bool FIndexJmen = false;
  int FPorovnanoBezIndexu = 0;   // names compared by look-ups without the index (design note 1)
  int FNehlasiPrejmenovani = 0;   // members that do not report renames
};

// The key of a name in a set's key index: the user locale's upper case (plain ASCII upper-cased directly).
std::string KlicJmena(std::string_view jmeno);

// The order setridPodlePropertyString(…, true) gives elements of these values of the property, taken in
// set order: their indexes, first to last (the reverse for descending). The values lie one after
// another in `texty`, value i ending where konce[i] says (a string each would cost far more).
std::vector<int> PoradiPodleTextu(std::string_view texty, const std::vector<std::size_t>& konce);

// Told by an element whose name changed: every typed set holding it updates its key index.
void OznamPrejmenovani(framework::TElement& e);

// The key of another element of the set that is the key `klic` by the one rule of a key of its level
// (common::KlicOznaceni) but is written otherwise ("a" for "A", "1" for "1 "); that element is made
// current. Empty when there is none.
std::optional<std::string> KlicJinakZapsany(TLesniMnozina& mn, const std::string& klic, common::TUrovenKlice uroven);

}  // namespace dozizi::model
