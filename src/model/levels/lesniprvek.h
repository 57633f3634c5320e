// lesniprvek.h — TLesniPrvek, the base of the level classes, and the stored-value tables they share.
//
// The stored values of a level class are its record layout: a table of fields in field order, each a
// kind (integer, real, text, Boolean) and one or more names. The first name is the field's own; the
// others are aliases that read and write the same value (BZL_V and Vymera). The class registers the
// names in table order, so a property index is the field's position and model files and grid columns
// rely on it; only the first name is stored in model files and copies.
//
// An element keeps its values in three small arrays (integers and Booleans, reals, texts) sized by its
// class's layout and lying one after another in one block (reals, texts, then integers, so that each
// array keeps its alignment), and its child sets in a short list filled on first use, so an element without
// children costs no set at all. A set leaving the element by any path is dropped from that list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/lesnimnozina.h"

namespace dozizi::model {

// Kind of a stored field.
enum class TDruhPole : std::uint8_t { Cele, Realne, Text, Logicke };

// One stored field: its names ("Vymera|PSK_V|BZL_V", the first the field's own) and its kind.
struct TPole {
  const char* Jmena;
  TDruhPole Druh;
};

// The stored layout of one class: the layout of its base, then its own fields.
class TRozlozeni {
 public:
  TRozlozeni(const TRozlozeni* predek, std::vector<TPole> pole);

  const TRozlozeni* Predek() const { return FPredek; }
  const std::vector<TPole>& Pole() const { return FPole; }
  // The slot of own field i in the array of its kind.
  int Slot(int i) const { return FSlot[static_cast<std::size_t>(i)]; }
  int PocetCelych() const { return FCelych; }
  int PocetRealnych() const { return FRealnych; }
  int PocetTextu() const { return FTextu; }
  // The slot of the field with that name (any of its names, exact letters), searched in this layout
  // and its bases; −1 when there is none.
  int SlotPodleJmena(const std::string& jmeno) const;
  // The names of the field, split at "|".
  static std::vector<std::string> Jmena(const TPole& p);

 private:
  const TRozlozeni* FPredek;
  std::vector<TPole> FPole;
  std::vector<int> FSlot;
  std::unordered_map<std::string, int> FPodleJmena;   // own fields' slots by each of their names
  int FCelych = 0;
  int FRealnych = 0;
  int FTextu = 0;
};

// The levels in containment order (stored as numbers).
enum class TUrovenPlneni : int {
  poOddeleni, poDilec, poPorost, poSkupinu, PoEtaz, PoNavrh, PoDrevinu, PoEvidenci, PoPoskoz,
  PoZalesneni, PoJine, PoOstatni, PoBezlesi, poKategorii1, PoZvlSt, PoNeplnit
};
// Level b lies inside level a.
bool JeUrovenVUrovni(TUrovenPlneni a, TUrovenPlneni b);
bool JeUrovenVUrovniNeboStejna(TUrovenPlneni a, TUrovenPlneni b);

// Raised by the indexed child access (GetIDilec, GetIEtaz …) for an index outside the set.
class EIndexMimoMnozinu : public std::out_of_range {
 public:
  EIndexMimoMnozinu(const std::string& mnozina, int index, int pocet);
};

class TKategorie1MN;
class TZvlStMN;
class TOrg_UrovenMN;

// The child sets a level can hold, one number per set (live sets and their deleted twins).
enum class TSlotMN : std::uint8_t {
  Kategorie1, SmazKategorie1, ZvlSt, SmazZvlSt, OrgUroven, SmazOrgUroven,
  Oddeleni, Majitel, Dilec, SmazDilec, Porost, SmazPorost,
  Skupina, SmazSkupina, Bezlesi, SmazBezlesi, JinyPozemek, SmazJinyPozemek, Ostatni, SmazOstatni,
  Etaz, SmazEtaz, CastParcely, Drevina, SmazDrevina, Zalesneni, SmazZalesneni,
  Poskozeni, SmazPoskozeni, NasVlastnik, EVL, NPP, NPR
};

// The child sets of an element by slot, in the order they were put: the first three in the element
// itself (nearly every element holds no more), any further ones in a list of their own.
class TSadyPrvku {
 public:
  TLesniMnozina* Najdi(TSlotMN slot) const;
  bool Obsahuje(const framework::TElement* e) const;
  bool Prazdne() const { return FPocet == 0; }
  void Pridej(TSlotMN slot, TLesniMnozina* mn);
  void OdeberSlot(TSlotMN slot);           // every entry of the slot
  void OdeberSadu(const framework::TElement* e);   // every entry of the set
  void Vycisti();

 private:
  static constexpr int kVMiste = 3;
  // Entry i; entries kVMiste and on are in FDalsi.
  TSlotMN SlotNa(int i) const { return i < kVMiste ? FSloty[i] : (*FDalsi)[static_cast<std::size_t>(i - kVMiste)].first; }
  TLesniMnozina* SadaNa(int i) const {
    return i < kVMiste ? FSady[i] : (*FDalsi)[static_cast<std::size_t>(i - kVMiste)].second;
  }
  void Nastav(int i, TSlotMN slot, TLesniMnozina* mn);
  template <class P>
  void OdeberPodle(P&& pryc);

  TSlotMN FSloty[kVMiste] = {};
  std::uint8_t FPocet = 0;
  TLesniMnozina* FSady[kVMiste] = {};
  std::unique_ptr<std::vector<std::pair<TSlotMN, TLesniMnozina*>>> FDalsi;
};

class TLesniPrvek : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TLesniPrvek, TObecnyLesniPrvek)

 public:
  TLesniPrvek();
  ~TLesniPrvek() override;
  TLesniPrvek(const TLesniPrvek&) = delete;
  TLesniPrvek& operator=(const TLesniPrvek&) = delete;

  static const TRozlozeni& Rozlozeni();

  // --- stored values by slot (the layout of the element's class)
  std::int32_t HodI(int slot) const { return FI[static_cast<std::size_t>(slot)]; }
  void NastavI(int slot, std::int32_t v) { FI[static_cast<std::size_t>(slot)] = v; }
  double HodR(int slot) const { return FR[static_cast<std::size_t>(slot)]; }
  void NastavR(int slot, double v) { FR[static_cast<std::size_t>(slot)] = v; }
  const std::string& HodS(int slot) const { return FS[static_cast<std::size_t>(slot)]; }
  void NastavS(int slot, const std::string& v) { FS[static_cast<std::size_t>(slot)] = v; }
  const TRozlozeni& RozlozeniTridy() const { return *FRozlozeni; }

  bool GetJeNactenCely() const;
  void SetJeNactenCely(bool b);

  // --- child sets (created on first use, held as children)
  TKategorie1MN* GetKategorie1Mn();
  TKategorie1MN* GetSmazanyKategorie1Mn();
  TZvlStMN* GetZvlStMn();
  TZvlStMN* GetSmazanyZvlStMn();
  TOrg_UrovenMN* GetOrg_UrovenMn();
  TOrg_UrovenMN* GetSmazanyOrg_UrovenMn();
  // Kategorie1Mn of an element that may be nil: nil for nil.
  static TKategorie1MN* Kategorie1Mn(TLesniPrvek* prvek) { return prvek ? prvek->GetKategorie1Mn() : nullptr; }

  // The element copy: stored values as the base copies them; the tracked set rebuilt by the class's
  // own list, each row taking the colour and error mark of the source's row of that name.
  TObecnyLesniPrvek* KopieElementu() override;

  // At least one child in one of the element's deleted twin sets (a twin never created is empty).
  bool GetMaSmazany() override;

  // The code-list model sets of the unit, found through the owners.
  framework::TOwnerEntity* GetciselRovez() { return GetciselRovezOwnEnt(); }

  // --- the set list follows children that leave by any path
  void RemoveElement(framework::TElement* e) override;
  void RemoveElementIndex(int i) override;
  void FreeElement(framework::TElement* e) override;
  void FreeElementIndex(int i) override;
  void FreeAll() override;

  // The set held in that slot, nil when it was not created.
  TLesniMnozina* MnozinaKdyzJe(TSlotMN slot) const;

 protected:
  explicit TLesniPrvek(const TRozlozeni& rozlozeni);

  // The set of that slot, created as a child named jmeno on first use.
  template <class MN>
  MN* Mnozina(TSlotMN slot, const char* jmeno) {
    if (TLesniMnozina* mn = MnozinaKdyzJe(slot)) return static_cast<MN*>(mn);
    auto* mn = new MN();
    ZalozMnozinu(slot, mn, jmeno);
    return mn;
  }
  void ZalozMnozinu(TSlotMN slot, TLesniMnozina* mn, const char* jmeno);
  // Puts a set in the slot without making it a child (nil empties the slot).
  void NastavMnozinu(TSlotMN slot, TLesniMnozina* mn);
  // A twin set holds at least one element.
  bool TwinNeprazdny(TSlotMN slot) const;
  // Moves a child from the live set into the twin, or frees it when this element is new.
  void PresunDoSmaz(TSlotMN zive, TLesniMnozina* smazane, framework::TElement* dite);
  // Copies of every element of the set, appended to the target set in order.
  static void KopirujPrvky(TLesniMnozina* zdroj, TLesniMnozina* cil);
  // Creates the tracked set with these names, then the further ones, in order (a name present already
  // is not added twice; with further names the last one added is left current). The name list is
  // built once per pair of arrays and shared by every set made from it.
  void VytvorVlastnosti(const char* const* jmena, int pocet, const char* const* dalsi = nullptr,
                        int pocetDalsich = 0);
  // The element of the set at index i; raises EIndexMimoMnozinu outside the set.
  static framework::TElement* PrvekNaIndexu(TLesniMnozina* mn, int i);

 private:
  void Zapomen(const framework::TElement* e);

  const TRozlozeni* FRozlozeni;
  void* FBlok = nullptr;   // owned: the three arrays below
  std::int32_t* FI = nullptr;
  double* FR = nullptr;
  std::string* FS = nullptr;
  TSadyPrvku FMnoziny;
};

}  // namespace dozizi::model
