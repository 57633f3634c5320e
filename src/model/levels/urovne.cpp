// urovne.cpp — the level classes: construction, keys and names, child sets and their deleted twins,
// change marks, copies and indexed child access; the typed sets of the levels.
#include "model/levels/urovne.h"

#include "common/designations.h"
#include "common/species.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "model/codelists/majetky.h"
#include "model/levels/nastaveni.h"
#include "model/radeklhevidence.h"
#include "platform/sys/text.h"

namespace dozizi::model {

using framework::TElement;

namespace {

// The slot of a stored field of class T, looked up once per call site.
#define SLOT(T, jmeno)                                                  \
  ([]() -> int {                                                        \
    static const int s = T::Rozlozeni().SlotPodleJmena(jmeno);          \
    return s;                                                           \
  }())

// Names the element after the owning set's prefix and the key; outside a set with the fixed prefix
// when one is given, else the name stays.
void Pojmenuj(TObecnyLesniPrvek& e, const std::string& klic, const char* pevnaPredpona) {
  // The owning set comes first: its prefix is used even when a fixed one is given, so the fixed
  // prefix matters only for an element that stands alone. With neither, the key changes and the
  // name is left as it was.
  if (TLesniMnozina* mn = e.OwnerLesniMnozina()) {
    // An element read from a store was made by this key and is named so already: its name is compared
    // part by part instead of being built to find that it does not change.
    const std::string& predpona = mn->GetPredponaName();
    // NameRef can give null for an element without a name; the test then fails and the name is
    // built below.
    const std::string* jmeno = e.NameRef();
    // The length is compared first, which also keeps the index of the blank in range. With the
    // prefix "ODD" and the key "12" the name must have 3 + 1 + 2 = 6 characters and read "ODD 12".
    if (jmeno && jmeno->size() == predpona.size() + 1 + klic.size() && jmeno->starts_with(predpona) &&
        (*jmeno)[predpona.size()] == ' ' && jmeno->ends_with(klic))
      return;
    e.SetName(mn->JmenoSKlicem(klic));
  } else if (pevnaPredpona) e.SetName(std::string(pevnaPredpona) + " " + klic);
}

template <class T>
T* Aktualni(TLesniMnozina* mn) {
  return mn ? static_cast<T*>(mn->GetAktualniPrvek()) : nullptr;
}

}  // namespace

// --- constructors

TLesniSlozenyPrvek::TLesniSlozenyPrvek() : TLesniPrvek(Rozlozeni()) {}

// Each constructor hands the layout of its own class to the base, because the accessors below find
// their slots in that layout. A class that passed its parent's layout would lack its own fields.
TLHC::TLHC() : TLesniSlozenyPrvek(Rozlozeni()) {}

TMajitel::TMajitel() : TLesniSlozenyPrvek(Rozlozeni()) {}

// The original designation starts as the text "-1", so a department that never got one differs
// from one whose designation is empty.
TOddeleni::TOddeleni() : TLesniSlozenyPrvek(Rozlozeni()) { FPuvodni_oznaceni = "-1"; }

TDilec::TDilec() : TLesniSlozenyPrvek(Rozlozeni()) {}

TPorost::TPorost() : TLesniSlozenyPrvek(Rozlozeni()) {}

// The stand owns its text object and frees it here. The pointer stays null for a stand without a
// text, and deleting null does nothing.
TPorost::~TPorost() { delete FPOR_TEXT; }

TLesniPlosnyPrvek::TLesniPlosnyPrvek() : TLesniPlosnyPrvek(Rozlozeni()) {}

// Takes the layout from the derived class and only passes it on, so groups, parcel parts and the
// non-stand areas share this level without losing their own fields.
TLesniPlosnyPrvek::TLesniPlosnyPrvek(const TRozlozeni& r) : TLesniPrvek(r) {}

// A new group starts with the area 1.0; the other area classes set no area of their own in their
// constructors.
TPorostniSkupina::TPorostniSkupina() : TLesniPlosnyPrvek(Rozlozeni()) { SetPlocha(1.0); }

TCastParcely::TCastParcely() : TLesniPlosnyPrvek(Rozlozeni()) {}

TLesniPlosnyNeporostniPrvek::TLesniPlosnyNeporostniPrvek() : TLesniPlosnyPrvek(Rozlozeni()) {}

TBezlesi::TBezlesi() : TLesniPlosnyNeporostniPrvek(Rozlozeni()) {}

TJinyPozemek::TJinyPozemek() : TLesniPlosnyNeporostniPrvek(Rozlozeni()) {}

TOstatni::TOstatni() : TLesniPlosnyNeporostniPrvek(Rozlozeni()) {}

TEtaz::TEtaz() : TLesniPrvek(Rozlozeni()) {
  // These two fields need starting values other than zero, and they can be written only in the
  // body, when the base has already been built with the layout.
  NastavI(SLOT(TEtaz, "M_TEZ_PROC"), -1);
  NastavI(SLOT(TEtaz, "PODIL_ET"), 100);
}

TEtaz::~TEtaz() = default;

TDrevina::TDrevina() : TLesniPrvek(Rozlozeni()) {}

TZalesneni::TZalesneni() : TLesniPrvek(Rozlozeni()) {}

TPoskozeni::TPoskozeni() : TLesniPrvek(Rozlozeni()) {}

TKategorie1::TKategorie1() : TLesniPrvek(Rozlozeni()) {}

TZvlSt::TZvlSt() : TLesniPrvek(Rozlozeni()) {}

TOrg_Uroven::TOrg_Uroven() : TLesniPrvek(Rozlozeni()) {}

// --- keys

std::int32_t TLHC::GetLHC_KOD() const { return HodI(SLOT(TLHC, "LHC_KOD")); }
std::string TLHC::GetLHC_NAZ() const { return HodS(SLOT(TLHC, "LHC_NAZ")); }
// Flags are stored as integers, and any value other than 0 reads as true.
bool TLHC::GetVerzeProCesSvyc() const { return HodI(SLOT(TLHC, "VerzeProCesSvyc")) != 0; }

std::int32_t TOddeleni::GetODD() const { return HodI(SLOT(TOddeleni, "ODD")); }

bool TOddeleni::GetUlozeno() const { return HodI(SLOT(TOddeleni, "Ulozeno")) != 0; }
// Writes exactly 1 or 0, while the getter accepts any non-zero value as true.
void TOddeleni::SetUlozeno(bool b) { NastavI(SLOT(TOddeleni, "Ulozeno"), b ? 1 : 0); }

// Stores the number, then brings the name into line with it: 12 in a department set gives "ODD
// 12". Without a set the name stays, since no fixed prefix is passed.
void TOddeleni::SetODD(std::int32_t odd) {
  NastavI(SLOT(TOddeleni, "ODD"), odd);
  Pojmenuj(*this, std::to_string(odd), nullptr);
}

// The reference leads to the stored text itself, so a caller that needs the old value after a
// change has to copy it first.
const std::string& TDilec::GetDIL() const { return HodS(SLOT(TDilec, "DIL")); }

// The fixed prefix equals the one of TDilecMN, so a section named before it joins a set has the
// same name as one named inside it: "DIL A" for the key "A".
void TDilec::SetDIL(const std::string& dil) {
  NastavS(SLOT(TDilec, "DIL"), dil);
  Pojmenuj(*this, dil, "DIL");
}

const std::string& TPorost::GetPOR() const { return HodS(SLOT(TPorost, "POR")); }

void TPorost::SetPOR(const std::string& por) {
  // A blank designation is ignored as a whole: neither the value nor the name changes. The trimmed
  // text serves only for this test; what is stored below keeps its blanks.
  if (common::Trimmed(por).empty()) return;
  NastavS(SLOT(TPorost, "POR"), por);
  Pojmenuj(*this, por, "POR");
}

// The slot is found in the layout of TLesniPlosnyPrvek but used on objects built with the layouts
// of its derived classes, so a base field must keep the same slot number in all of them.
double TLesniPlosnyPrvek::GetPlocha() const { return HodR(SLOT(TLesniPlosnyPrvek, "Plocha")); }
void TLesniPlosnyPrvek::SetPlocha(double p) { NastavR(SLOT(TLesniPlosnyPrvek, "Plocha"), p); }

const std::string& TPorostniSkupina::GetPSK() const { return HodS(SLOT(TPorostniSkupina, "PSK")); }
const std::string& TPorostniSkupina::GetPSK_TEXT() const { return HodS(SLOT(TPorostniSkupina, "PSK_TEXT")); }

// Changes the key only when no other group of the set has it. Nothing is returned, so a caller
// that must know whether the key was accepted has to read it back with GetPSK.
void TPorostniSkupina::SetPSK(const std::string& psk) {
  // Normalised before the comparison and the storing, in the same way as TPorostniSkupinaMN
  // normalises the keys it is given.
  const std::string hodnota = common::NormalizujOznaceni(psk);
  TLesniMnozina* mn = OwnerLesniMnozina();
  // Without a set there is nothing to collide with, so the key is taken at once, under the same
  // prefix the set would give.
  if (!mn) {
    NastavS(SLOT(TPorostniSkupina, "PSK"), hodnota);
    SetName("SKUP " + hodnota);
    return;
  }
  // Another group of the set with the key (compared as the set's look-ups compare: upper-cased and
  // trimmed); the group itself does not count, so "10" may become "10 ".
  bool jina = false;
  // An unchanged key needs no search of the set; it still goes through the storing and naming
  // below, which brings a differing name into line.
  if (hodnota != GetPSK()) {
    // Two ASCII keys (as nearly all are) compare without upper-cased copies; any other through them.
    const std::string klic = common::Trimmed(hodnota);
    // Tested once before the loop, as the new key does not change while the groups are walked
    // through.
    const bool asciiKlic = sys::IsAscii(klic);
    std::string velkyKlic;
    // The walk stops at the first collision. With "10a" already in the set, a new "10A" is
    // refused, because case does not count.
    for (int i = 0; i < mn->GetCount() && !jina; ++i)
      if (auto* s = dynamic_cast<TPorostniSkupina*>(mn->Get(i)); s && s != this) {
        // Trimmed on this side too, so that blanks around a stored key cannot hide a collision.
        const std::string jeho = common::Trimmed(s->GetPSK());
        if (asciiKlic && sys::IsAscii(jeho)) {
          jina = sys::SameTextAscii(jeho, klic);
        } else {
          // The upper-cased key is made only when the first non-ASCII comparison asks for it, and
          // is then reused for the groups that follow.
          if (velkyKlic.empty()) velkyKlic = sys::Upper(klic);
          jina = sys::Upper(jeho) == velkyKlic;
        }
      }
  }
  // The refusal comes before anything is written, so the group keeps both its old key and its old
  // name.
  if (jina) {
    common::ZpravaSPipnutim("Porostní skupina \"" + hodnota + "\" už existuje. Stávající skupina nebude přejmenována.");
    return;
  }
  // Value and name change together; a name left behind would no longer agree with the key.
  NastavS(SLOT(TPorostniSkupina, "PSK"), hodnota);
  SetName(mn->JmenoSKlicem(hodnota));
}

const std::string& TEtaz::GetETAZ() const { return HodS(SLOT(TEtaz, "ETAZ")); }

// The key is normalised by the same function that TEtazMN applies to its keys, so a storey set
// here and one asked for through the set use one form.
void TEtaz::SetETAZ(const std::string& etaz) {
  const std::string hodnota = common::NormalizovanaCast(etaz);
  NastavS(SLOT(TEtaz, "ETAZ"), hodnota);
  Pojmenuj(*this, hodnota, nullptr);
}

const std::string& TZalesneni::GetZAL_DR() const { return HodS(SLOT(TZalesneni, "ZAL_DR")); }

// The normalised abbreviation goes into both the stored value and the name, so the two cannot
// differ in spelling.
void TZalesneni::SetZAL_DR(const std::string& zkr) {
  const std::string hodnota = common::NormalizovanaZkratka(zkr);
  NastavS(SLOT(TZalesneni, "ZAL_DR"), hodnota);
  Pojmenuj(*this, hodnota, nullptr);
}

const std::string& TDrevina::GetDR_ZKR() const { return HodS(SLOT(TDrevina, "DR_ZKR")); }

// Changing the species also affects its volumes, so the recalculation is part of the setter and
// runs between the storing and the naming.
void TDrevina::SetDR_ZKR(const std::string& zkr) {
  const std::string hodnota = common::NormalizovanaZkratka(zkr);
  // This has to be a copy: GetDR_ZKR returns a reference to the stored text, which the next line
  // overwrites.
  const std::string stary = GetDR_ZKR();
  NastavS(SLOT(TDrevina, "DR_ZKR"), hodnota);
  // Called when the new abbreviation is already stored and given the old one, so that both sides
  // of the change are at hand. Moved above the storing, it would see the old species twice.
  PrepocitejObjemyPoKodu(stary);
  Pojmenuj(*this, hodnota, nullptr);
}

std::int32_t TPoskozeni::GetPOSKOZ_D() const { return HodI(SLOT(TPoskozeni, "POSKOZ_D")); }

// The number serves as the key, so it is turned into text for the name: 5 in a damage set gives
// "POSK 5".
void TPoskozeni::SetPOSKOZ_D(std::int32_t v) {
  NastavI(SLOT(TPoskozeni, "POSKOZ_D"), v);
  Pojmenuj(*this, std::to_string(v), nullptr);
}

std::int32_t TBezlesi::GetBZL() const { return HodI(SLOT(TBezlesi, "BZL")); }

void TBezlesi::SetBZL(std::int32_t v) {
  NastavI(SLOT(TBezlesi, "BZL"), v);
  Pojmenuj(*this, std::to_string(v), nullptr);
}

std::int32_t TJinyPozemek::GetJP() const { return HodI(SLOT(TJinyPozemek, "JP")); }

void TJinyPozemek::SetJP(std::int32_t v) {
  NastavI(SLOT(TJinyPozemek, "JP"), v);
  Pojmenuj(*this, std::to_string(v), nullptr);
}

std::int32_t TOstatni::GetOST() const { return HodI(SLOT(TOstatni, "OST")); }

void TOstatni::SetOST(std::int32_t v) {
  NastavI(SLOT(TOstatni, "OST"), v);
  Pojmenuj(*this, std::to_string(v), nullptr);
}

const std::string& TKategorie1::GetKATEGORIE() const { return HodS(SLOT(TKategorie1, "KATEGORIE")); }

const std::string& TZvlSt::GetZVL_STATUT() const { return HodS(SLOT(TZvlSt, "ZVL_STATUT")); }

// The text is used as given for both the name and the value, with no normalising as the species
// abbreviations have.
void TZvlSt::SetZVL_STATUT(const std::string& s) {
  Pojmenuj(*this, s, nullptr);
  NastavS(SLOT(TZvlSt, "ZVL_STATUT"), s);
}

std::int32_t TOrg_Uroven::GetORG_UROVEN() const { return HodI(SLOT(TOrg_Uroven, "ORG_UROVEN")); }

// The number lives in a plain member, not in a slot of the layout. The name follows it only inside
// a set, as prefix, blank and number: "NasLongInt 7" for 7.
void TNasobny_LongInt::SetCISLO_LongInt(std::int32_t v) {
  if (TLesniMnozina* mn = OwnerLesniMnozina()) SetName(mn->GetPredponaName() + " " + std::to_string(v));
  FCislo = v;
}

// Works as the setter above, with the prefix of the owners' set: 7 gives "NasVlast 7".
void TNasobny_Vlastnik::SetCISLO_TEL(std::int32_t v) {
  if (TLesniMnozina* mn = OwnerLesniMnozina()) SetName(mn->GetPredponaName() + " " + std::to_string(v));
  FCislo = v;
}

// --- child sets

TOddeleniMN* TLHC::GetOddeleniMN() {
  // A set already in the slot is returned untouched. The setting below is therefore applied when
  // the set is first fetched and is not forced back on later calls.
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Oddeleni)) return static_cast<TOddeleniMN*>(mn);
  auto* mn = Mnozina<TOddeleniMN>(TSlotMN::Oddeleni, "OddeleniMN");
  // Set before the set is handed out, so that no caller meets it without the setting.
  mn->SetNechavatJenJedenPrvek(true);
  return mn;
}

TMajitelMN* TLHC::GetMajitelMN() {
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Majitel)) return static_cast<TMajitelMN*>(mn);
  auto* mn = Mnozina<TMajitelMN>(TSlotMN::Majitel, "MajitelMN");
  mn->SetNechavatJenJedenPrvek(true);
  return mn;
}

// Gives the current department, not the first one; the result is null while the set has no current
// element, so callers must test it.
TOddeleni* TLHC::GetOddeleni() { return GetOddeleniMN()->GetAktualni(); }
TMajitel* TLHC::GetMajitel() { return GetMajitelMN()->GetAktualni(); }

TOddeleniMN* TMajitel::GetOddeleniMN() { return Mnozina<TOddeleniMN>(TSlotMN::Oddeleni, "OddeleniMN"); }
// Puts the given set into the slot that GetOddeleniMN and GetOddeleni read, so both work with it
// from then on.
void TMajitel::SetOddeleniMN(TOddeleniMN* mn) { NastavMnozinu(TSlotMN::Oddeleni, mn); }
TOddeleni* TMajitel::GetOddeleni() { return GetOddeleniMN()->GetAktualni(); }

TDilecMN* TOddeleni::GetDilecMN() { return Mnozina<TDilecMN>(TSlotMN::Dilec, "DilecMN"); }
// The deleted twin is a set of the same class in a slot and under a name of its own, so deleted
// sections never mix with the live ones in indexes or counts.
TDilecMN* TOddeleni::GetSmazanyDilecMN() { return Mnozina<TDilecMN>(TSlotMN::SmazDilec, "SmazanyDilecMN"); }
TDilec* TOddeleni::GetDilec() { return GetDilecMN()->GetAktualni(); }

TPorostMN* TDilec::GetPorostMN() { return Mnozina<TPorostMN>(TSlotMN::Porost, "PorostMN"); }
void TDilec::SetPorostMN(TPorostMN* mn) { NastavMnozinu(TSlotMN::Porost, mn); }
TPorostMN* TDilec::GetSmazanyPorostMN() { return Mnozina<TPorostMN>(TSlotMN::SmazPorost, "SmazanyPorostMN"); }
TPorost* TDilec::GetPorost() { return GetPorostMN()->GetAktualni(); }

TPorostniSkupinaMN* TPorost::GetPorostniSkupinaMN() {
  return Mnozina<TPorostniSkupinaMN>(TSlotMN::Skupina, "PorostniSkupinaMN");
}
TPorostniSkupinaMN* TPorost::GetSmazanyPorostniSkupinaMN() {
  return Mnozina<TPorostniSkupinaMN>(TSlotMN::SmazSkupina, "SmazanyPorostniSkupinaMN");
}
TBezlesiMN* TPorost::GetBezlesiMN() { return Mnozina<TBezlesiMN>(TSlotMN::Bezlesi, "BezlesiMN"); }
TBezlesiMN* TPorost::GetSmazanyBezlesiMN() { return Mnozina<TBezlesiMN>(TSlotMN::SmazBezlesi, "SmazanyBezlesiMN"); }
TJinyPozemekMN* TPorost::GetJinyPozemekMN() { return Mnozina<TJinyPozemekMN>(TSlotMN::JinyPozemek, "JinyPozemekMN"); }
TJinyPozemekMN* TPorost::GetSmazanyJinyPozemekMN() {
  return Mnozina<TJinyPozemekMN>(TSlotMN::SmazJinyPozemek, "SmazanyJinyPozemekMN");
}
TOstatniMN* TPorost::GetOstatniMN() { return Mnozina<TOstatniMN>(TSlotMN::Ostatni, "OstatniMN"); }
TOstatniMN* TPorost::GetSmazanyOstatniMN() { return Mnozina<TOstatniMN>(TSlotMN::SmazOstatni, "SmazanyOstatniMN"); }
TPorostniSkupina* TPorost::GetPorostniSkupina() { return GetPorostniSkupinaMN()->GetAktualni(); }
TBezlesi* TPorost::GetBezlesi() { return GetBezlesiMN()->GetAktualni(); }
TJinyPozemek* TPorost::GetJinyPozemek() { return GetJinyPozemekMN()->GetAktualni(); }
TOstatni* TPorost::GetOstatni() { return GetOstatniMN()->GetAktualni(); }

// Finds the first area of the stand in a fixed order of kinds: groups, then the BZL, JP and OST
// sets. With no group and two BZL elements it gives the first of those two; with all four sets
// empty it gives null.
TLesniPlosnyPrvek* TPorost::PrvniLesniPrvek() {
  TLesniMnozina* sady[] = {GetPorostniSkupinaMN(), GetBezlesiMN(), GetJinyPozemekMN(), GetOstatniMN()};
  // The cast to the common area class holds because the four sets have element classes derived
  // from it. A set of any other class must not be added to this list.
  for (TLesniMnozina* mn : sady)
    if (mn->GetCount() > 0) return static_cast<TLesniPlosnyPrvek*>(mn->Get(0));
  return nullptr;
}

TNasobny_VlastnikMN* TLesniPlosnyPrvek::GetNasobny_VlastnikMN() {
  return Mnozina<TNasobny_VlastnikMN>(TSlotMN::NasVlastnik, "Nasobny_VlastnikMN");
}
// These three sets share one class, so only the slot and the name tell them apart. Both must stay
// distinct, or two kinds of codes would end up in one set.
TNasobny_LongIntMN* TLesniPlosnyPrvek::GetEVL_KODmn() { return Mnozina<TNasobny_LongIntMN>(TSlotMN::EVL, "EVL_KODmn"); }
TNasobny_LongIntMN* TLesniPlosnyPrvek::GetNPP_KODmn() { return Mnozina<TNasobny_LongIntMN>(TSlotMN::NPP, "NPP_KODmn"); }
TNasobny_LongIntMN* TLesniPlosnyPrvek::GetNPR_KODmn() { return Mnozina<TNasobny_LongIntMN>(TSlotMN::NPR, "NPR_KODmn"); }

TEtazMN* TPorostniSkupina::GetEtazMN() { return Mnozina<TEtazMN>(TSlotMN::Etaz, "EtazMN"); }
TEtazMN* TPorostniSkupina::GetSmazanyEtazMN() { return Mnozina<TEtazMN>(TSlotMN::SmazEtaz, "SmazanyEtazMN"); }
TEtaz* TPorostniSkupina::GetEtaz() { return GetEtazMN()->GetAktualni(); }
// Groups and non-stand areas use the same slot and name for their parcel parts, though each class
// has its own getter.
TCastParcelyMN* TPorostniSkupina::GetCastParcelyMN() {
  return Mnozina<TCastParcelyMN>(TSlotMN::CastParcely, "CastParcelyMN");
}
TCastParcely* TPorostniSkupina::GetCastParcely() { return GetCastParcelyMN()->GetAktualni(); }

TCastParcelyMN* TLesniPlosnyNeporostniPrvek::GetCastParcelyMN() {
  return Mnozina<TCastParcelyMN>(TSlotMN::CastParcely, "CastParcelyMN");
}
TCastParcely* TLesniPlosnyNeporostniPrvek::GetCastParcely() { return GetCastParcelyMN()->GetAktualni(); }

// Looks in three places, and the order matters: the slot, then a child named by the class, then
// the usual set. Without the middle step a storey that was read from a file would show an empty
// set beside its real species.
TDrevinaMN* TEtaz::GetDrevinaMN() {
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Drevina)) return static_cast<TDrevinaMN*>(mn);
  // A storey read from a model file holds its species set under the set's class name.
  if (auto* zeSouboru = dynamic_cast<TDrevinaMN*>(FindElementName("TDrevinaMN"))) {
    // With the slot filled, the next call ends at the first test and does not search by name
    // again.
    NastavMnozinu(TSlotMN::Drevina, zeSouboru);   // a child already
    return zeSouboru;
  }
  return Mnozina<TDrevinaMN>(TSlotMN::Drevina, "DrevinaMN");
}
TDrevinaMN* TEtaz::GetSmazanyDrevinaMN() { return Mnozina<TDrevinaMN>(TSlotMN::SmazDrevina, "SmazanyDrevinaMN"); }
TZalesneniMN* TEtaz::GetZalesneniMN() { return Mnozina<TZalesneniMN>(TSlotMN::Zalesneni, "ZalesneniMN"); }
TZalesneniMN* TEtaz::GetSmazanyZalesneniMN() {
  return Mnozina<TZalesneniMN>(TSlotMN::SmazZalesneni, "SmazanyZalesneniMN");
}
TDrevina* TEtaz::GetDrevina() { return GetDrevinaMN()->GetAktualni(); }
TZalesneni* TEtaz::GetZalesneni() { return GetZalesneniMN()->GetAktualni(); }

TPoskozeniMN* TDrevina::GetPoskozeniMN() { return Mnozina<TPoskozeniMN>(TSlotMN::Poskozeni, "PoskozeniMN"); }
TPoskozeniMN* TDrevina::GetSmazanyPoskozeniMN() {
  return Mnozina<TPoskozeniMN>(TSlotMN::SmazPoskozeni, "SmazanyPoskozeniMN");
}
TPoskozeni* TDrevina::GetPoskozeni() { return GetPoskozeniMN()->GetAktualni(); }

// --- the storey's view of the management records

std::string TEtaz::KlicEvidence() const {
  std::string odd, dil, por, psk;
  if (TPorostniSkupina* s = OwnerPorostniSkupina()) {
    psk = s->GetPSK();
    if (TPorost* p = s->OwnerPorost()) {
      por = p->GetPOR();
      if (TDilec* d = p->OwnerDilec()) {
        dil = d->GetDIL();
        if (TOddeleni* o = d->OwnerOddeleni()) odd = std::to_string(o->GetODD());
      }
    }
  }
  // The result is compared with the property OddDilPorPskEtMinus of the records, so the parts have
  // to be joined here in the same order and form as there.
  return KlicEtazeMinus(odd, dil, por, psk, GetETAZ());
}

// Gives the records that belong to this storey, picked from the main set of the LHC. The selection
// is made on the first call, with the key valid at that time, and later calls return the same set.
TRadekLHEvidenceMN* TEtaz::GetRadekLHEvidenceMN() {
  if (FRadekLHEvidenceMN) return FRadekLHEvidenceMN.get();
  const std::string klic = KlicEvidence();
  FRadekLHEvidenceMN = std::make_unique<TRadekLHEvidenceMN>();
  // A storey that is not under an LHC, or whose LHC has no records, keeps the new empty set, so
  // the result is never null.
  auto* lhc = dynamic_cast<TLHC*>(OwnerTypu(TLHC::ClassInfo()));
  TRadekLHEvidenceMN* hlavni = lhc ? lhc->RadekLHEvidenceMN : nullptr;
  if (hlavni) {
    // The last argument is the set to be filled; the main set is the source of the selection.
    hlavni->VsechnyPrvkyPodleSetridenePropertyString("OddDilPorPskEtMinus", klic, FRadekLHEvidenceMN.get());
    // The current record is cleared first, so that none is left chosen by the filling; it is set
    // again below only if the main set's current record belongs to this storey.
    FRadekLHEvidenceMN->SetAktualniPrvek(nullptr);
    FRadekLHEvidenceMN->ciselVykonPodVykon = hlavni->ciselVykonPodVykon;
    TElement* akt = hlavni->GetAktualniPrvek();
    // The chosen record carries over when its key equals the storey's key. If the main set stands
    // on a record of another storey, this set has no current one.
    if (hlavni->GetCount() > 0 && akt && akt->GetPropertyStringByName("OddDilPorPskEtMinus") == klic)
      FRadekLHEvidenceMN->SetAktualniPrvek(akt);
  }
  return FRadekLHEvidenceMN.get();
}

// --- owners

TLHC* TOddeleni::OwnerLHC() const { return static_cast<TLHC*>(OwnerTypu(TLHC::ClassInfo())); }
Tmajetky* TMajitel::GetMajetky() const {
  // The link is kept as a handle and turned into an object on each call. An object of another
  // class gives null through the dynamic cast.
  return dynamic_cast<Tmajetky*>(framework::HandleObject(FMajetky));
}
// Null is stored as the handle 0.
void TMajitel::SetMajetky(Tmajetky* m) { FMajetky = m ? framework::ObjectHandle(m) : 0; }

TLHC* TMajitel::OwnerLHC() const { return static_cast<TLHC*>(OwnerTypu(TLHC::ClassInfo())); }
TOddeleni* TDilec::OwnerOddeleni() const { return static_cast<TOddeleni*>(OwnerTypu(TOddeleni::ClassInfo())); }
TDilec* TPorost::OwnerDilec() const { return static_cast<TDilec*>(OwnerTypu(TDilec::ClassInfo())); }
// Defined on the common area class, so groups, parcel parts and the non-stand areas all reach
// their stand by this one method.
TPorost* TLesniPlosnyPrvek::OwnerPorost() const { return static_cast<TPorost*>(OwnerTypu(TPorost::ClassInfo())); }
TPorost* TKategorie1::OwnerPorost() const { return static_cast<TPorost*>(OwnerTypu(TPorost::ClassInfo())); }
TPorost* TZvlSt::OwnerPorost() const { return static_cast<TPorost*>(OwnerTypu(TPorost::ClassInfo())); }
TPorost* TOrg_Uroven::OwnerPorost() const { return static_cast<TPorost*>(OwnerTypu(TPorost::ClassInfo())); }
TPorostniSkupina* TEtaz::OwnerPorostniSkupina() const {
  return static_cast<TPorostniSkupina*>(OwnerTypu(TPorostniSkupina::ClassInfo()));
}
TEtaz* TDrevina::OwnerEtaz() const { return static_cast<TEtaz*>(OwnerTypu(TEtaz::ClassInfo())); }
TEtaz* TZalesneni::OwnerEtaz() const { return static_cast<TEtaz*>(OwnerTypu(TEtaz::ClassInfo())); }
TDrevina* TPoskozeni::OwnerDrevina() const { return static_cast<TDrevina*>(OwnerTypu(TDrevina::ClassInfo())); }

// Outside an LHC the code reads as 0, so 0 alone does not prove that an LHC exists.
std::int32_t TOddeleni::GetOwnerLHC_KOD() const {
  TLHC* lhc = OwnerLHC();
  return lhc ? lhc->GetLHC_KOD() : 0;
}

std::string TOddeleni::GetOwnerLHC_NAZ() const {
  TLHC* lhc = OwnerLHC();
  return lhc ? lhc->GetLHC_NAZ() : std::string();
}

// --- deleted twins

bool TOddeleni::GetMaSmazany() { return TLesniPrvek::GetMaSmazany() || TwinNeprazdny(TSlotMN::SmazDilec); }
bool TDilec::GetMaSmazany() { return TLesniPrvek::GetMaSmazany() || TwinNeprazdny(TSlotMN::SmazPorost); }
bool TPorost::GetMaSmazany() {
  return TLesniPrvek::GetMaSmazany() || TwinNeprazdny(TSlotMN::SmazSkupina) || TwinNeprazdny(TSlotMN::SmazBezlesi) ||
         TwinNeprazdny(TSlotMN::SmazJinyPozemek) || TwinNeprazdny(TSlotMN::SmazOstatni);
}
bool TPorostniSkupina::GetMaSmazany() { return TLesniPrvek::GetMaSmazany() || TwinNeprazdny(TSlotMN::SmazEtaz); }
// A storey has two kinds of children that can be deleted, species and plantings, and one deleted
// element of either kind is enough.
bool TEtaz::GetMaSmazany() {
  return TLesniPrvek::GetMaSmazany() || TwinNeprazdny(TSlotMN::SmazDrevina) || TwinNeprazdny(TSlotMN::SmazZalesneni);
}
bool TDrevina::GetMaSmazany() { return TLesniPrvek::GetMaSmazany() || TwinNeprazdny(TSlotMN::SmazPoskozeni); }

// Takes the section out of the live slot into the deleted twin, where it remains as an object. The
// live slot and the twin must be of the same level, since both are passed by hand.
void TOddeleni::PresunDoSmazDilec(TDilec* d) { PresunDoSmaz(TSlotMN::Dilec, GetSmazanyDilecMN(), d); }
void TDilec::PresunDoSmazPorost(TPorost* p) { PresunDoSmaz(TSlotMN::Porost, GetSmazanyPorostMN(), p); }
void TPorost::PresunDoSmazPorostniSkupinu(TPorostniSkupina* e) {
  PresunDoSmaz(TSlotMN::Skupina, GetSmazanyPorostniSkupinaMN(), e);
}
void TPorost::PresunDoSmazBezlesi(TBezlesi* e) { PresunDoSmaz(TSlotMN::Bezlesi, GetSmazanyBezlesiMN(), e); }
void TPorost::PresunDoSmazJinyPozemek(TJinyPozemek* e) {
  PresunDoSmaz(TSlotMN::JinyPozemek, GetSmazanyJinyPozemekMN(), e);
}
void TPorost::PresunDoSmazOstatni(TOstatni* e) { PresunDoSmaz(TSlotMN::Ostatni, GetSmazanyOstatniMN(), e); }
void TPorost::PresunDoSmazKategorie1(TKategorie1* e) {
  PresunDoSmaz(TSlotMN::Kategorie1, GetSmazanyKategorie1Mn(), e);
}
void TPorost::PresunDoSmazZvlSt(TZvlSt* e) { PresunDoSmaz(TSlotMN::ZvlSt, GetSmazanyZvlStMn(), e); }
void TPorost::PresunDoSmazOrg_Uroven(TOrg_Uroven* e) {
  PresunDoSmaz(TSlotMN::OrgUroven, GetSmazanyOrg_UrovenMn(), e);
}
void TPorostniSkupina::PresunDoSmazEtaz(TEtaz* e) { PresunDoSmaz(TSlotMN::Etaz, GetSmazanyEtazMN(), e); }
void TEtaz::PresunDoSmazDrevina(TDrevina* e) {
  // Losing a species counts as an edit of the storey itself. A storey that is newly created is not
  // marked as edited on top of that.
  if (!BylNoveVytvoren()) SetBylEditovan(true);
  PresunDoSmaz(TSlotMN::Drevina, GetSmazanyDrevinaMN(), e);
}
void TEtaz::PresunDoSmazZalesneni(TZalesneni* e) { PresunDoSmaz(TSlotMN::Zalesneni, GetSmazanyZalesneniMN(), e); }
void TDrevina::PresunDoSmazPoskozeni(TPoskozeni* e) {
  PresunDoSmaz(TSlotMN::Poskozeni, GetSmazanyPoskozeniMN(), e);
}

// --- change marks

void TOddeleni::NastavBylEditovan() {
  SetBylEditovan(true);
  TDilecMN* mn = GetDilecMN();
  for (int i = 0; i < mn->GetCount(); ++i) static_cast<TDilec*>(mn->Get(i))->NastavBylEditovan();
}

void TDilec::NastavBylEditovan() {
  SetBylEditovan(true);
  TPorostMN* mn = GetPorostMN();
  for (int i = 0; i < mn->GetCount(); ++i) static_cast<TPorost*>(mn->Get(i))->NastavBylEditovan();
}

void TPorost::NastavBylEditovan() {
  // The stand is marked first, then its groups through their own method, which goes on to storeys,
  // species, damage and plantings.
  SetBylEditovan(true);
  TPorostniSkupinaMN* skup = GetPorostniSkupinaMN();
  for (int i = 0; i < skup->GetCount(); ++i) static_cast<TPorostniSkupina*>(skup->Get(i))->NastavBylEditovan();
  // These three kinds have no marking method of their own, so a direct mark on each element is
  // enough.
  TLesniMnozina* ostatni[] = {GetBezlesiMN(), GetJinyPozemekMN(), GetOstatniMN()};
  for (TLesniMnozina* mn : ostatni)
    for (int i = 0; i < mn->GetCount(); ++i) static_cast<TObecnyLesniPrvek*>(mn->Get(i))->SetBylEditovan(true);
}

// Walks the remaining levels itself in nested loops: storeys, their species with the damage of
// each, then the plantings of the same storey.
void TPorostniSkupina::NastavBylEditovan() {
  SetBylEditovan(true);
  TEtazMN* etaze = GetEtazMN();
  for (int i = 0; i < etaze->GetCount(); ++i) {
    auto* et = static_cast<TEtaz*>(etaze->Get(i));
    et->SetBylEditovan(true);
    TDrevinaMN* dreviny = et->GetDrevinaMN();
    for (int j = 0; j < dreviny->GetCount(); ++j) {
      auto* dr = static_cast<TDrevina*>(dreviny->Get(j));
      dr->SetBylEditovan(true);
      // The damage belongs to the species, so its set is taken anew from each species inside the
      // loop.
      TPoskozeniMN* posk = dr->GetPoskozeniMN();
      for (int k = 0; k < posk->GetCount(); ++k) static_cast<TPoskozeni*>(posk->Get(k))->SetBylEditovan(true);
    }
    TZalesneniMN* zal = et->GetZalesneniMN();
    for (int j = 0; j < zal->GetCount(); ++j) static_cast<TZalesneni*>(zal->Get(j))->SetBylEditovan(true);
  }
}

// --- copies

TOddeleni* TOddeleni::KopieOddeleni() {
  auto* kopie = static_cast<TOddeleni*>(KopieElementu());
  // MnozinaKdyzJe gives null when the slot is empty, so copying does not give the source a set it
  // never had.
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Dilec)) KopirujPrvky(mn, kopie->GetDilecMN());
  return kopie;
}

TDilec* TDilec::KopieDilce() {
  auto* kopie = static_cast<TDilec*>(KopieElementu());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Porost)) KopirujPrvky(mn, kopie->GetPorostMN());
  return kopie;
}

// Copies the stand with its text, its ZVL_STATUT members and its categories but without the areas
// below it. KopiePorostu builds on it, so a field added here appears in both copies.
TPorost* TPorost::KopiePorostuBezPskJpBzl() {
  auto* kopie = static_cast<TPorost*>(KopieElementu());
  // The lines are copied into the text object of the copy. Sharing the pointer would make both
  // destructors delete the same object.
  if (FPOR_TEXT) kopie->GetPOR_TEXT()->Lines = FPOR_TEXT->Lines;
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::ZvlSt)) KopirujPrvky(mn, kopie->GetZvlStMn());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Kategorie1)) KopirujPrvky(mn, kopie->GetKategorie1Mn());
  return kopie;
}

// Adds the four kinds of areas to the copy without them. A new kind of area has to be added here,
// not in the method above.
TPorost* TPorost::KopiePorostu() {
  TPorost* kopie = KopiePorostuBezPskJpBzl();
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Skupina)) KopirujPrvky(mn, kopie->GetPorostniSkupinaMN());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Bezlesi)) KopirujPrvky(mn, kopie->GetBezlesiMN());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::JinyPozemek)) KopirujPrvky(mn, kopie->GetJinyPozemekMN());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Ostatni)) KopirujPrvky(mn, kopie->GetOstatniMN());
  return kopie;
}

TPorostniSkupina* TPorostniSkupina::KopiePorostniSkupiny() {
  auto* kopie = static_cast<TPorostniSkupina*>(KopieElementu());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Etaz)) KopirujPrvky(mn, kopie->GetEtazMN());
  return kopie;
}

// The copy holds the species and the plantings, each taken over only when the source has the set.
TEtaz* TEtaz::KopieEtaze() {
  auto* kopie = static_cast<TEtaz*>(KopieElementu());
  // These two are plain members and are carried over one by one; a new member of this sort needs
  // its own line.
  kopie->FZAL_DRUH = FZAL_DRUH;
  kopie->FZAL_P_VUZ = FZAL_P_VUZ;
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Drevina)) KopirujPrvky(mn, kopie->GetDrevinaMN());
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Zalesneni)) KopirujPrvky(mn, kopie->GetZalesneniMN());
  return kopie;
}

TDrevina* TDrevina::KopieDreviny() {
  auto* kopie = static_cast<TDrevina*>(KopieElementu());
  // Carried over by hand like the plain members of the storey, so that the copy does not lose the
  // computed value.
  kopie->SpocteneN_ProcentoTVVyhled = SpocteneN_ProcentoTVVyhled;
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Poskozeni)) KopirujPrvky(mn, kopie->GetPoskozeniMN());
  return kopie;
}

TZalesneni* TZalesneni::KopieZalesneni() { return static_cast<TZalesneni*>(KopieElementu()); }
TPoskozeni* TPoskozeni::KopiePoskozeni() { return static_cast<TPoskozeni*>(KopieElementu()); }

// --- indexed child access

TDilec* TOddeleni::GetIDilec(int i) { return static_cast<TDilec*>(PrvekNaIndexu(GetDilecMN(), i)); }
TPorost* TDilec::GetIPorost(int i) { return static_cast<TPorost*>(PrvekNaIndexu(GetPorostMN(), i)); }
TPorostniSkupina* TPorost::GetIPorostniSkupina(int i) {
  return static_cast<TPorostniSkupina*>(PrvekNaIndexu(GetPorostniSkupinaMN(), i));
}
TBezlesi* TPorost::GetIBezlesi(int i) { return static_cast<TBezlesi*>(PrvekNaIndexu(GetBezlesiMN(), i)); }
TJinyPozemek* TPorost::GetIJinyPozemek(int i) {
  return static_cast<TJinyPozemek*>(PrvekNaIndexu(GetJinyPozemekMN(), i));
}
TOstatni* TPorost::GetIOstatni(int i) { return static_cast<TOstatni*>(PrvekNaIndexu(GetOstatniMN(), i)); }
TKategorie1* TPorost::GetIKategorie1(int i) {
  return static_cast<TKategorie1*>(PrvekNaIndexu(GetKategorie1Mn(), i));
}
TZvlSt* TPorost::GetIZvlSt(int i) { return static_cast<TZvlSt*>(PrvekNaIndexu(GetZvlStMn(), i)); }
TEtaz* TPorostniSkupina::GetIEtaz(int i) { return static_cast<TEtaz*>(PrvekNaIndexu(GetEtazMN(), i)); }
TDrevina* TEtaz::GetIDrevina(int i) { return static_cast<TDrevina*>(PrvekNaIndexu(GetDrevinaMN(), i)); }
TZalesneni* TEtaz::GetIZalesneni(int i) { return static_cast<TZalesneni*>(PrvekNaIndexu(GetZalesneniMN(), i)); }
TPoskozeni* TDrevina::GetIPoskozeni(int i) { return static_cast<TPoskozeni*>(PrvekNaIndexu(GetPoskozeniMN(), i)); }

// --- set classes

#define DOZIZI_SADA(Sada, Prvek, Predpona)                                          \
  Sada::Sada() {                                                                    \
    FClass = &Prvek::ClassInfo();                                                   \
    FPredponaName = Predpona;                                                       \
  }                                                                                 \
  Prvek* Sada::GetAktualni() const { return static_cast<Prvek*>(FAktualniPrvek); }

// Each line ties a set to its element class and name prefix. "DIL", "POR" and "SKUP" are repeated
// in the setters for elements outside a set, so a change must be made in both places. GetAktualni
// only reads the current element and can give null.
DOZIZI_SADA(TOddeleniMN, TOddeleni, "ODD")
DOZIZI_SADA(TMajitelMN, TMajitel, "MAJ")
DOZIZI_SADA(TDilecMN, TDilec, "DIL")
DOZIZI_SADA(TPorostMN, TPorost, "POR")
DOZIZI_SADA(TBezlesiMN, TBezlesi, "BZL")
DOZIZI_SADA(TJinyPozemekMN, TJinyPozemek, "JINE")
DOZIZI_SADA(TOstatniMN, TOstatni, "OST")
DOZIZI_SADA(TDrevinaMN, TDrevina, "DREV")
DOZIZI_SADA(TZalesneniMN, TZalesneni, "ZAL")
DOZIZI_SADA(TPoskozeniMN, TPoskozeni, "POSK")
DOZIZI_SADA(TNasobny_VlastnikMN, TNasobny_Vlastnik, "NasVlast")
DOZIZI_SADA(TNasobny_LongIntMN, TNasobny_LongInt, "NasLongInt")
DOZIZI_SADA(TEtazMN, TEtaz, "ETAZ")
DOZIZI_SADA(TPorostniSkupinaMN, TPorostniSkupina, "SKUP")
DOZIZI_SADA(TKategorie1MN, TKategorie1, "KTG")
DOZIZI_SADA(TZvlStMN, TZvlSt, "ZVLST")
DOZIZI_SADA(TOrg_UrovenMN, TOrg_Uroven, "ORGU")
#undef DOZIZI_SADA

TCastParcelyMN::TCastParcelyMN() {
  // Written out instead of using the macro because GetAktualni of this set is not const and does
  // not read the member directly.
  FClass = &TCastParcely::ClassInfo();
  FPredponaName = "CParc";
}

// Goes through GetAktualniPrvekVzdyN where the other sets return FAktualniPrvek as it is, so the
// two kinds of getters need not agree when nothing is current.
TCastParcely* TCastParcelyMN::GetAktualni() { return static_cast<TCastParcely*>(GetAktualniPrvekVzdyN()); }

// The key is normalised before the base class sees it, as in TEtaz::SetETAZ. A raw key passed on
// could miss a storey that is stored under the normalised form, or add it a second time.
void TEtazMN::SetNovyPrvek(const std::string& klic) { TLesniMnozina::SetNovyPrvek(common::NormalizovanaCast(klic)); }

void TEtazMN::SetJmenoAktualnihoPrvku(const std::string& klic) {
  TLesniMnozina::SetJmenoAktualnihoPrvku(common::NormalizovanaCast(klic));
}

void TEtazMN::SetNovyNeboAktualniPrvek(const std::string& klic) {
  TLesniMnozina::SetNovyNeboAktualniPrvek(common::NormalizovanaCast(klic));
}

// The group sets use NormalizujOznaceni, the same function as SetPSK; the three methods here must
// keep to it together with that setter.
void TPorostniSkupinaMN::SetNovyPrvek(const std::string& klic) {
  TLesniMnozina::SetNovyPrvek(common::NormalizujOznaceni(klic));
}

void TPorostniSkupinaMN::SetJmenoAktualnihoPrvku(const std::string& klic) {
  TLesniMnozina::SetJmenoAktualnihoPrvku(common::NormalizujOznaceni(klic));
}

void TPorostniSkupinaMN::SetNovyNeboAktualniPrvek(const std::string& klic) {
  TLesniMnozina::SetNovyNeboAktualniPrvek(common::NormalizujOznaceni(klic));
}

// Passes the full name and the key separately to the creation, instead of leaving the naming to
// the base method.
void TOrg_UrovenMN::SetNovyPrvek(const std::string& klic) { PridejNovyPrvek(JmenoSKlicem(klic), klic); }

void TOrg_UrovenMN::SetNovyNeboAktualniPrvek(const std::string& klic) { NovyNeboAktualniPoKrocich(klic); }

// Joins the values of the members with "/": members "a" and "b" give "a/b".
// SetNovaKategorieVcetnePrekryvu splits by the same character, so such a text can be read back.
std::string TKategorie1MN::GetKategorieVcetnePrekryvu() { return ZaSebouStr("KATEGORIE", "/"); }
// This form is for output: neither setter of the set splits by a blank.
std::string TKategorie1MN::GetKategorieVcetnePrekryvuSMezerama() { return ZaSebouStr("KATEGORIE", " "); }
std::string TZvlStMN::GetZvlStVcetnePrekryvu() { return ZaSebouStr("ZVL_STATUT", "/"); }

namespace {

// Frees every element of the row class, then one element per part of the text, named by the prefix
// and the part, with the part written into the property.
void NahradPrvky(TLesniMnozina& mn, const std::string& text, char oddelovac, const std::string& properta) {
  // Goes from the end, because freeing an element moves the later ones down. Elements of other
  // classes in the set are left alone.
  for (int i = mn.GetCount() - 1; i >= 0; --i)
    if (mn.Get(i)->InheritsFrom(*mn.GetFClass())) mn.FreeElementIndex(i);
  // The current element may have been one of those freed, so the pointer is cleared before
  // anything else can use it.
  mn.SetAktualniPrvek(nullptr);
  if (text.empty()) return;   // no value: no member, rather than one with an empty value
  std::size_t from = 0;
  // For "a/b" the first pass finds the separator at 1, takes "a" and goes on from 2; the second
  // finds none, takes "b" and ends. An empty part counts too: "a/" gives "a" and a member with an
  // empty value.
  for (;;) {
    const auto pos = text.find(oddelovac, from);
    const std::string cast = text.substr(from, pos == std::string::npos ? std::string::npos : pos - from);
    mn.SetNovyPrvekVzdy(cast);
    // The element just made is reached as the current one, so nothing may change the current
    // element between the two lines.
    if (TElement* e = mn.GetAktualniPrvek()) e->SetPropertyStringByName(properta, cast);
    if (pos == std::string::npos) break;
    from = pos + 1;
  }
}

}  // namespace

void TKategorie1MN::SetNovaKategorieVcetnePrekryvu(const std::string& text) { NahradPrvky(*this, text, '/', "kategorie"); }
void TKategorie1MN::SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& text) {
  NahradPrvky(*this, text, ',', "kategorie");
}
// Replaces the whole content: the old members are freed, so pointers to them end here.
// SetZvlStVcetnePrekryvuBezMazani is the way to keep them.
void TZvlStMN::SetNovaZvlStVcetnePrekryvu(const std::string& text) { NahradPrvky(*this, text, '/', "ZVL_STATUT"); }
void TZvlStMN::SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& text) {
  NahradPrvky(*this, text, ',', "ZVL_STATUT");
}

// Merges the text into the set and keeps the existing objects. With "a" and "b" in the set and the
// text "b/c" the result is "a", "b", "c", where "a" and "b" are the old objects and only "c" is
// new.
void TZvlStMN::SetZvlStVcetnePrekryvuBezMazani(const std::string& text) {
  TZvlStMN docasna;
  // The old members have to leave the set first, since the replacing below frees every member it
  // finds.
  for (int i = GetCount() - 1; i >= 0; --i) {
    TElement* e = Get(i);
    // Taken out before it is added elsewhere, so an element is in one set at a time; removing does
    // not free it.
    RemoveElementIndex(i);
    docasna.AddElement(e);
  }
  SetNovaZvlStVcetnePrekryvu(text);
  // The temporary set must be emptied before it goes out of scope, so that it holds none of the
  // members that were put back.
  for (int i = docasna.GetCount() - 1; i >= 0; --i) {
    auto* puvodni = static_cast<TZvlSt*>(docasna.Get(i));
    docasna.RemoveElementIndex(i);
    // The new member with the same value gives way to the old one, which keeps its other data. The
    // search runs before the old one is added, or it could find and free that very object.
    if (TElement* novy = PrvekPodleHodnotyProperty("ZVL_STATUT", puvodni->GetZVL_STATUT())) FreeElement(novy);
    AddElement(puvodni);
  }
  // The old members were appended behind the new ones, so the set is put in order by value at the
  // end.
  setridPodlePropertyString("ZVL_STATUT", true);
}

}  // namespace dozizi::model
