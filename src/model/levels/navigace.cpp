// navigace.cpp — the current path from the unit header (creating, first-at-last-level, never
// creating), the last elements of the current compartment, child look-ups by key, and designations.
#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"

namespace dozizi::model {

namespace {

// Finds the current elements of the forest tree from the unit header down, and composes
// designations from an element up through its owners. The path accessors each step one level down
// from the accessor above them and differ in the set call that Vzdy, VzdyN or KdyzJe makes at the
// end. They depend on the current element that each set remembers, so changing it in an upper set
// changes what the lower accessors return. PodleKlice therefore puts the remembered element back
// after its search.
template <class T>
T* Vzdy(TLesniMnozina* mn) {
  // The cast is unchecked here and in the two templates below, so T has to be the element class of
  // the set passed in.
  return static_cast<T*>(mn->GetAktualniPrvekVzdy());
}
template <class T>
T* VzdyN(TLesniMnozina* mn) {
  return static_cast<T*>(mn->GetAktualniPrvekVzdyN());
}
template <class T>
T* KdyzJe(TLesniMnozina* mn) {
  return static_cast<T*>(mn->GetAktualniPrvekKdyzJe());
}

}  // namespace

// --- creating

TOddeleni* TLHC::OddeleniVzdy() { return Vzdy<TOddeleni>(GetOddeleniMN()); }
// Goes through OddeleniVzdy, so asking for a subcompartment also provides the compartment above
// it; the accessors below build on this in the same way.
TDilec* TLHC::DilecVzdy() { return Vzdy<TDilec>(OddeleniVzdy()->GetDilecMN()); }
TPorost* TLHC::PorostVzdy() { return Vzdy<TPorost>(DilecVzdy()->GetPorostMN()); }
TPorostniSkupina* TLHC::PorostniSkupinaVzdy() { return Vzdy<TPorostniSkupina>(PorostVzdy()->GetPorostniSkupinaMN()); }
TBezlesi* TLHC::BezlesiVzdy() { return Vzdy<TBezlesi>(PorostVzdy()->GetBezlesiMN()); }
TJinyPozemek* TLHC::JinyPozemekVzdy() { return Vzdy<TJinyPozemek>(PorostVzdy()->GetJinyPozemekMN()); }
TOstatni* TLHC::OstatniVzdy() { return Vzdy<TOstatni>(PorostVzdy()->GetOstatniMN()); }
TZvlSt* TLHC::ZvlStVzdy() { return Vzdy<TZvlSt>(PorostVzdy()->GetZvlStMn()); }
TKategorie1* TLHC::KategorieVzdy() { return Vzdy<TKategorie1>(PorostVzdy()->GetKategorie1Mn()); }
TEtaz* TLHC::EtazVzdy() { return Vzdy<TEtaz>(PorostniSkupinaVzdy()->GetEtazMN()); }
TDrevina* TLHC::DrevinaVzdy() { return Vzdy<TDrevina>(EtazVzdy()->GetDrevinaMN()); }
TZalesneni* TLHC::ZalesneniVzdy() { return Vzdy<TZalesneni>(EtazVzdy()->GetZalesneniMN()); }
// The longest path: compartment, subcompartment, stand, group, storey, species and damage, each
// provided on the way if it is lacking.
TPoskozeni* TLHC::PoskozeniVzdy() { return Vzdy<TPoskozeni>(DrevinaVzdy()->GetPoskozeniMN()); }
TRadekLHEvidence* TLHC::RadekLHEvidenceVzdy() {
  return static_cast<TRadekLHEvidence*>(EtazVzdy()->GetRadekLHEvidenceMN()->GetAktualniPrvekVzdy());
}

// --- first at the last level

TOddeleni* TLHC::OddeleniVzdyN() { return VzdyN<TOddeleni>(GetOddeleniMN()); }
// The levels above use the plain creating accessors, so the current path is followed down to the
// parent and the different rule applies to the last set alone.
TDilec* TLHC::DilecVzdyN() { return VzdyN<TDilec>(OddeleniVzdy()->GetDilecMN()); }
TPorost* TLHC::PorostVzdyN() { return VzdyN<TPorost>(DilecVzdy()->GetPorostMN()); }
TPorostniSkupina* TLHC::PorostniSkupinaVzdyN() { return VzdyN<TPorostniSkupina>(PorostVzdy()->GetPorostniSkupinaMN()); }
TZvlSt* TLHC::ZvlStVzdyN() { return VzdyN<TZvlSt>(PorostVzdy()->GetZvlStMn()); }
TKategorie1* TLHC::KategorieVzdyN() { return VzdyN<TKategorie1>(PorostVzdy()->GetKategorie1Mn()); }
TDrevina* TLHC::DrevinaVzdyN() { return VzdyN<TDrevina>(EtazVzdy()->GetDrevinaMN()); }
TZalesneni* TLHC::ZalesneniVzdyN() { return VzdyN<TZalesneni>(EtazVzdy()->GetZalesneniMN()); }

// --- never creating

TOddeleni* TLHC::OddeleniKdyzJe() { return KdyzJe<TOddeleni>(GetOddeleniMN()); }
// A missing level gives null, and the accessors built on this one test for it before they ask for
// the next set, so a gap anywhere in the path ends in null.
TDilec* TLHC::DileckdyzJe() {
  TOddeleni* o = OddeleniKdyzJe();
  return o ? KdyzJe<TDilec>(o->GetDilecMN()) : nullptr;
}
TPorost* TLHC::PorostkdyzJe() {
  TDilec* d = DileckdyzJe();
  return d ? KdyzJe<TPorost>(d->GetPorostMN()) : nullptr;
}
TPorostniSkupina* TLHC::PorostniSkupinakdyzJe() {
  TPorost* p = PorostkdyzJe();
  return p ? KdyzJe<TPorostniSkupina>(p->GetPorostniSkupinaMN()) : nullptr;
}
// Null when the compartment, subcompartment, stand, group or storey is lacking, as each accessor
// passes the null of the one above it on.
TEtaz* TLHC::EtazkdyzJe() {
  TPorostniSkupina* s = PorostniSkupinakdyzJe();
  return s ? KdyzJe<TEtaz>(s->GetEtazMN()) : nullptr;
}
TDrevina* TLHC::DrevinakdyzJe() {
  TEtaz* e = EtazkdyzJe();
  return e ? KdyzJe<TDrevina>(e->GetDrevinaMN()) : nullptr;
}
TPoskozeni* TLHC::PoskozenikdyzJe() {
  TDrevina* d = DrevinakdyzJe();
  return d ? KdyzJe<TPoskozeni>(d->GetPoskozeniMN()) : nullptr;
}
TZalesneni* TLHC::ZalesnenikdyzJe() {
  TEtaz* e = EtazkdyzJe();
  return e ? KdyzJe<TZalesneni>(e->GetZalesneniMN()) : nullptr;
}
TJinyPozemek* TLHC::JinyPozemekkdyzJe() {
  TPorost* p = PorostkdyzJe();
  return p ? KdyzJe<TJinyPozemek>(p->GetJinyPozemekMN()) : nullptr;
}
TOstatni* TLHC::OstatnikdyzJe() {
  TPorost* p = PorostkdyzJe();
  return p ? KdyzJe<TOstatni>(p->GetOstatniMN()) : nullptr;
}
TBezlesi* TLHC::BezlesikdyzJe() {
  TPorost* p = PorostkdyzJe();
  return p ? KdyzJe<TBezlesi>(p->GetBezlesiMN()) : nullptr;
}
TZvlSt* TLHC::ZvlStkdyzJe() {
  TPorost* p = PorostkdyzJe();
  return p ? KdyzJe<TZvlSt>(p->GetZvlStMn()) : nullptr;
}
TKategorie1* TLHC::KategorieKdyzJe() {
  TPorost* p = PorostkdyzJe();
  return p ? KdyzJe<TKategorie1>(p->GetKategorie1Mn()) : nullptr;
}
TLesniPlosnyPrvek* TLHC::PorostniSkupinakdyzJeNeboPrvniLesniPrvek() {
  // Without a current group the search goes through PorostVzdy, so unlike its neighbours this
  // accessor can create the path down to the stand.
  if (TPorostniSkupina* s = PorostniSkupinakdyzJe()) return s;
  return PorostVzdy()->PrvniLesniPrvek();
}

// --- last elements of the current compartment

TPorost* TLHC::posledniPorost() {
  TOddeleni* o = OddeleniKdyzJe();
  if (!o) return nullptr;
  TDilecMN* dilce = o->GetDilecMN();
  // Empty subcompartments at the end are passed over: with two stands in the first and none in the
  // second, the result is the second stand of the first.
  for (int i = dilce->GetCount() - 1; i >= 0; --i) {
    TPorostMN* porosty = static_cast<TDilec*>(dilce->Get(i))->GetPorostMN();
    if (porosty->GetCount() > 0) return static_cast<TPorost*>(porosty->Get(porosty->GetCount() - 1));
  }
  return nullptr;
}

TPorostniSkupina* TLHC::PosledniPorostniSkupina1() {
  TOddeleni* o = OddeleniKdyzJe();
  if (!o) return nullptr;
  // The current path comes first: its group if there is one, then the last group of its stand. The
  // whole compartment is searched only when both fail.
  if (TPorostniSkupina* s = PorostniSkupinakdyzJe()) return s;
  if (TPorost* p = PorostkdyzJe()) {
    TPorostniSkupinaMN* mn = p->GetPorostniSkupinaMN();
    // A current stand without groups does not end the search; it falls through to the walk below.
    if (mn->GetCount() > 0) return static_cast<TPorostniSkupina*>(mn->Get(mn->GetCount() - 1));
  }
  TDilecMN* dilce = o->GetDilecMN();
  for (int i = dilce->GetCount() - 1; i >= 0; --i) {
    TPorostMN* porosty = static_cast<TDilec*>(dilce->Get(i))->GetPorostMN();
    // Both loops run backwards and skip stands without groups, so the first hit is the last group
    // of the compartment in set order.
    for (int j = porosty->GetCount() - 1; j >= 0; --j) {
      TPorostniSkupinaMN* mn = static_cast<TPorost*>(porosty->Get(j))->GetPorostniSkupinaMN();
      if (mn->GetCount() > 0) return static_cast<TPorostniSkupina*>(mn->Get(mn->GetCount() - 1));
    }
  }
  return nullptr;
}

// --- child by key, the current element kept

namespace {

framework::TElement* PodleKlice(TLesniMnozina* mn, const std::string& klic) {
  // Without a current element there is no key to return to, so "Ahoj" stands in for it. Selecting
  // it leaves nothing current as long as no element has that key.
  const std::string puvodni = mn->GetAktualniPrvek() ? mn->GetJmenoAktualnihoPrvku() : std::string("Ahoj");
  mn->SetJmenoAktualnihoPrvku(klic);
  // Read before the old key is selected again, because that call changes the current element. An
  // unknown key gives null.
  framework::TElement* nalezeny = mn->GetAktualniPrvek();
  mn->SetJmenoAktualnihoPrvku(puvodni);
  return nalezeny;
}

}  // namespace

// Leaves the current subcompartment as it was, so a look-up does not redirect the path accessors
// of the unit header.
TDilec* TOddeleni::DilecJmenem(const std::string& klic) { return static_cast<TDilec*>(PodleKlice(GetDilecMN(), klic)); }
TPorost* TDilec::PorostJmenem(const std::string& klic) { return static_cast<TPorost*>(PodleKlice(GetPorostMN(), klic)); }

// --- designations

std::string TDilec::GetCeleOznaceni() const {
  // An element without an owner gives just its own part; the other designations below handle a
  // missing owner in the same way.
  TOddeleni* o = OwnerOddeleni();
  return o ? o->GetName() + GetDIL() : GetDIL();
}

std::string TDilec::GetCeleOznaceniKratce() const {
  TOddeleni* o = OwnerOddeleni();
  // Uses the compartment's number instead of its name: number 12 and DIL "A" give "12A".
  return o ? std::to_string(o->GetODD()) + GetDIL() : GetDIL();
}

std::string TPorost::GetCeleOznaceni() const {
  TDilec* d = OwnerDilec();
  // The label stands at the front, so the designations built on this one start with "Porost: " as
  // well.
  return "Porost: " + (d ? d->GetCeleOznaceni() : std::string()) + GetPOR();
}

std::string TPorost::GetCeleOznaceniKratce() const {
  TDilec* d = OwnerDilec();
  // Has no label, which lets others put it before their own text: "12A" and POR "b" give "12Ab".
  return (d ? d->GetCeleOznaceniKratce() : std::string()) + GetPOR();
}

std::string TPorostniSkupina::GetCeleOznaceni() const {
  TPorost* p = OwnerPorost();
  // Takes over the full text of the stand: "Porost: 12Ab" and PSK "1" give "Porost: 12Ab Skup: 1".
  // Storeys, species, damage and plantings lengthen this chain level by level.
  return (p ? p->GetCeleOznaceni() : std::string()) + " Skup: " + GetPSK();
}

std::string TPorostniSkupina::GetCeleOznaceniKratce() const {
  TPorost* p = OwnerPorost();
  // Blanks are removed from PSK here, but not in the full form: "12Ab" and "1 a" give "12Ab1a".
  return (p ? p->GetCeleOznaceniKratce() : std::string()) + common::BezMezer(GetPSK());
}

std::string TEtaz::GetCeleOznaceni() const {
  TPorostniSkupina* s = OwnerPorostniSkupina();
  return (s ? s->GetCeleOznaceni() : std::string()) + " Etáž: " + GetETAZ();
}

std::string TDrevina::GetCeleOznaceni() const {
  TEtaz* e = OwnerEtaz();
  return (e ? e->GetCeleOznaceni() : std::string()) + " Drev: " + GetDR_ZKR();
}

std::string TPoskozeni::GetCeleOznaceni() const {
  TDrevina* d = OwnerDrevina();
  return (d ? d->GetCeleOznaceni() : std::string()) + " Posk: " + std::to_string(GetPOSKOZ_D());
}

std::string TZalesneni::GetCeleOznaceni() const {
  TEtaz* e = OwnerEtaz();
  return (e ? e->GetCeleOznaceni() : std::string()) + " Zales: " + GetZAL_DR();
}

std::string TKategorie1::GetCeleOznaceni() const {
  TPorost* p = OwnerPorost();
  // Built on the short form of the stand, so the "Porost: " label is left out: "12Ab Ktg: 3".
  // Special statuses and organisation levels do the same.
  return (p ? p->GetCeleOznaceniKratce() : std::string()) + " Ktg: " + GetKATEGORIE();
}

std::string TZvlSt::GetCeleOznaceni() const {
  TPorost* p = OwnerPorost();
  return (p ? p->GetCeleOznaceniKratce() : std::string()) + " zvl.st.: " + GetZVL_STATUT();
}

std::string TOrg_Uroven::GetCeleOznaceni() const {
  TPorost* p = OwnerPorost();
  return (p ? p->GetCeleOznaceniKratce() : std::string()) + " Org_U: " + std::to_string(GetORG_UROVEN());
}

std::string TLesniPlosnyNeporostniPrvek::OznaceniSPorostem(const char* text) const {
  TPorost* p = OwnerPorost();
  // text goes in exactly as passed, so the caller has to supply the blanks around its label.
  return (p ? p->GetCeleOznaceniKratce() : std::string()) + text + std::to_string(Cislo());
}

std::string TLesniPlosnyNeporostniPrvek::OznaceniKratceSPorostem() const {
  TPorost* p = OwnerPorost();
  // The number follows the stand directly: "12Ab" and 101 give "12Ab101".
  return (p ? p->GetCeleOznaceniKratce() : std::string()) + std::to_string(Cislo());
}

// Finds the class of the element, names it, and calls itself for the owner, so the text reads from
// the top down: "oddělení 12, dílec A, porost b, skupina 1a".
std::string OznaceniProUzivatele(const TLesniPrvek& e) {
  const TLesniPrvek* nad = nullptr;
  std::string tato;
  // The compartment is the top of the text and ends the recursion.
  if (const auto* x = dynamic_cast<const TOddeleni*>(&e)) return "oddělení " + std::to_string(x->GetODD());
  // dynamic_cast accepts derived classes too, so a branch for a class derived from one tested here
  // has to stand before that test.
  if (const auto* x = dynamic_cast<const TDilec*>(&e)) {
    nad = x->OwnerOddeleni();
    tato = "dílec " + common::BezMezer(x->GetDIL());
  } else if (const auto* x = dynamic_cast<const TPorost*>(&e)) {
    nad = x->OwnerDilec();
    tato = "porost " + common::BezMezer(x->GetPOR());
  } else if (const auto* x = dynamic_cast<const TPorostniSkupina*>(&e)) {
    nad = x->OwnerPorost();
    tato = "skupina " + common::BezMezer(x->GetPSK());
  } else if (const auto* x = dynamic_cast<const TBezlesi*>(&e)) {
    nad = x->OwnerPorost();
    tato = "bezlesí " + std::to_string(x->Cislo());
  } else if (const auto* x = dynamic_cast<const TJinyPozemek*>(&e)) {
    nad = x->OwnerPorost();
    tato = "jiný pozemek " + std::to_string(x->Cislo());
  } else if (const auto* x = dynamic_cast<const TOstatni*>(&e)) {
    nad = x->OwnerPorost();
    tato = "ostatní plocha " + std::to_string(x->Cislo());
  } else if (const auto* x = dynamic_cast<const TEtaz*>(&e)) {
    nad = x->OwnerPorostniSkupina();
    tato = "etáž " + common::BezMezer(x->GetETAZ());
  } else if (const auto* x = dynamic_cast<const TDrevina*>(&e)) {
    nad = x->OwnerEtaz();
    tato = "dřevina " + common::BezMezer(x->GetDR_ZKR());
  } else if (const auto* x = dynamic_cast<const TPoskozeni*>(&e)) {
    nad = x->OwnerDrevina();
    tato = "poškození " + std::to_string(x->GetPOSKOZ_D());
  } else if (const auto* x = dynamic_cast<const TZalesneni*>(&e)) {
    nad = x->OwnerEtaz();
    tato = "zalesnění " + common::BezMezer(x->GetZAL_DR());
  } else if (const auto* x = dynamic_cast<const TKategorie1*>(&e)) {
    nad = x->OwnerPorost();
    tato = "kategorie " + common::BezMezer(x->GetKATEGORIE());
  } else {
    // A class not tested above gives its plain name, without the levels over it.
    return e.GetName();
  }
  // nad is null for an element without an owner, and the text then starts at that element.
  return nad ? OznaceniProUzivatele(*nad) + ", " + tato : tato;
}

}  // namespace dozizi::model
