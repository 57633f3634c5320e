// ochranaprirody.cpp — areas under nature protection: totals and groups by organisational level.
#include "stats/ochranaprirody.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string_view>
#include <map>
#include <optional>
#include <unordered_map>

#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/codes/kody.h"
#include "model/levels/plochy.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

// --- the protections of an area element

namespace {

// A kind of protection of which an element has at most one, given by the names of the properties
// that hold its code, zone and site name. Zona is null for a kind without zones.
struct TJednoducha {
  const char* Druh;
  const char* Kod;
  const char* Zona;
  const char* Nazev;
};
// The order here is the order in which ProOchranyBezNazvu reports these kinds, and the position is
// the index k shared with the arrays of TVlastnostiOchrany.
const TJednoducha kJednoduche[] = {{"PO", "PO_KOD", nullptr, "PO_Nazev"},
                                   {"CHKO", "CHKO_KOD", "CHKO_Z_KOD", "CHKO_Nazev"},
                                   {"NP", "NP_KOD", "NP_Z_KOD", "NP_Nazev"},
                                   {"PP", "PP_KOD", nullptr, "PP_Nazev"},
                                   {"PR", "PR_KOD", nullptr, "PR_Nazev"},
                                   {"SCHU", "SCHU_KOD", nullptr, "SCHU_Nazev"}};
constexpr int kPocetJednoduchych = static_cast<int>(std::size(kJednoduche));

// The code and zone properties of the single-valued kinds, found once for each class of element.
struct TVlastnostiOchrany {
  // Entry k belongs to kJednoduche[k].
  const framework::TPropInfo* Kod[kPocetJednoduchych] = {};
  // Stays null for the kinds without a zone property.
  const framework::TPropInfo* Zona[kPocetJednoduchych] = {};
};

// Looks the properties up by name once per class and thread and keeps them under the address of
// the class description. The map is thread_local, so no lock is needed; references into an
// unordered_map stay valid when later classes are added.
const TVlastnostiOchrany& VlastnostiOchrany(model::TLesniPlosnyPrvek& e) {
  thread_local std::unordered_map<const TMetaClass*, TVlastnostiOchrany> tridy;
  auto [it, nova] = tridy.try_emplace(&e.GetClass());
  if (nova)
    for (int k = 0; k < kPocetJednoduchych; ++k) {
      it->second.Kod[k] = VlastnostKeCteni(e, kJednoduche[k].Kod);
      if (kJednoduche[k].Zona) it->second.Zona[k] = VlastnostKeCteni(e, kJednoduche[k].Zona);
    }
  return it->second;
}

// Every protection of the element in the order of ProOchrany: f(kind, code, zone, name) where name() gives
// the site's name, read only when asked for.
template <class F>
void ProOchranyBezNazvu(model::TLesniPlosnyPrvek& e, F&& f) {
  using model::TSlotMN;
  // A kind of protection of which an element can have several: the slot of its set and the
  // function that reads the name of the site at a position of that set.
  struct TNasobny {
    const char* Druh;
    TSlotMN Slot;
    std::string (*Nazev)(model::TLesniPlosnyPrvek&, int);
  };
  static const TNasobny kNasobne[] = {{"EVL", TSlotMN::EVL, &model::GetIEVL_Nazev},
                                      {"NPP", TSlotMN::NPP, &model::GetINPP_Nazev},
                                      {"NPR", TSlotMN::NPR, &model::GetINPR_Nazev}};
  for (const TNasobny& n : kNasobne) {
    // An element without this set gives null, which is treated as an empty set.
    model::TLesniMnozina* mn = e.MnozinaKdyzJe(n.Slot);
    const int pocet = mn ? mn->GetCount() : 0;
    for (int i = 0; i < pocet; ++i)
      if (auto* kod = dynamic_cast<model::TNasobny_LongInt*>(mn->Get(i)))
        f(n.Druh, kod->GetCISLO_LongInt(), 0, [&] { return n.Nazev(e, i); });
  }
  // The special status belongs to the stand, so each area element of the stand reports the stand's
  // statuses as its own. An element without a stand has none.
  if (model::TPorost* por = PorostPrvku(e)) {
    model::TLesniMnozina* mn = por->MnozinaKdyzJe(TSlotMN::ZvlSt);
    const int pocet = mn ? mn->GetCount() : 0;
    for (int i = 0; i < pocet; ++i)
      if (auto* zvl = dynamic_cast<model::TZvlSt*>(mn->Get(i)))
        f("ZvlSt", common::NaCeleCislo(zvl->GetZVL_STATUT()), 0, [&] { return CtiText(*zvl, DOZIZI_VLASTNOST("ZVL_STATUT_nazevZkr")); });
  }
  const TVlastnostiOchrany& v = VlastnostiOchrany(e);
  for (int k = 0; k < kPocetJednoduchych; ++k) {
    // Read through the property found beforehand, as this runs for each area element and each of
    // the six kinds.
    const std::int32_t kod = CtiCele(e, v.Kod[k]);
    // A code of 0 or less means that the element has no protection of this kind.
    if (kod <= 0) continue;
    const TJednoducha& j = kJednoduche[k];
    // The zone is read for CHKO and NP, the two kinds that name a zone property; the others pass
    // 0, so that their zone compares equal in the row search.
    f(j.Druh, kod, j.Zona ? CtiCele(e, v.Zona[k]) : 0, [&] { return CtiText(e, j.Nazev); });
  }
}

}  // namespace

// The form for callers that want complete data: the name is read for each protection found. The
// sets below use ProOchranyBezNazvu instead and read it just for a new row.
void ProOchrany(model::TLesniPlosnyPrvek& e, const std::function<void(const TOchrana&)>& f) {
  ProOchranyBezNazvu(e, [&](const char* druh, std::int32_t kod, std::int32_t zona, const auto& nazev) {
    f({druh, kod, zona, nazev()});
  });
}

namespace {

// The area field of the element's class.
template <class R>
double& PlochaTridy(R& r, model::TLesniPlosnyPrvek& prvek) {
  // The result is a reference into the row, so the caller adds to it directly. An element of none
  // of the three classes tested falls to Ost_PL. Works for any row type with these four fields.
  if (dynamic_cast<model::TPorostniSkupina*>(&prvek)) return r.porPuda;
  if (dynamic_cast<model::TBezlesi*>(&prvek)) return r.Bzl_Pl;
  if (dynamic_cast<model::TJinyPozemek*>(&prvek)) return r.Jine_Pl;
  return r.Ost_PL;
}

// The number is the krok reached in najdiNeboVytvorPrvekOchr, which tells at what step the
// exception came.
void HlasChybuOchrany(int krok) {
  ui::ReportRowMessage("OchranaNenalezena", "najdiNeboVytvorPrvekOchr chyba č.:" + std::to_string(krok));
}

// Pads the kind to 5 and the code to 10 characters from the left, so that text order follows the
// numbers: NP, code 12, zone 1 gives "---NP--------121", and code 9 sorts before 12 because '-'
// comes before the digits.
std::string KlicOchrany(const std::string& druh, std::int32_t kod, std::int32_t zona) {
  return common::DoplnZleva(druh, 5, U'-') + common::DoplnZleva(std::to_string(kod), 10, U'-') +
         std::to_string(zona);
}

}  // namespace

// --- totals

const TMetaClass& TPlochyOchrPrir::ClassInfo() {
  using C = TPlochyOchrPrir;
  // OchrPrir_SpecOchr_Zona is computed and has no setter; it is registered so that the sorts can
  // name it as their key.
  static const TMetaClass meta = TClassBuilder<C>("TPlochyOchrPrir", "stats")
                                     .String("OchrPrir", &C::OchrPrir, &C::OchrPrir)
                                     .Integer("SpecOchr", &C::SpecOchr, &C::SpecOchr)
                                     .String("OchrJmeno", &C::OchrJmeno, &C::OchrJmeno)
                                     .Integer("Zona", &C::Zona, &C::Zona)
                                     .Float("porPuda", &C::porPuda, &C::porPuda)
                                     .Float("Bzl_Pl", &C::Bzl_Pl, &C::Bzl_Pl)
                                     .Float("Jine_Pl", &C::Jine_Pl, &C::Jine_Pl)
                                     .Float("Ost_PL", &C::Ost_PL, &C::Ost_PL)
                                     .String("OchrPrir_SpecOchr_Zona", &C::GetOchrPrir_SpecOchr_Zona, nullptr)
                                     .Build();
  return meta;
}

// The sort key of the totals; it holds the same three values by which the rows are told apart.
std::string TPlochyOchrPrir::GetOchrPrir_SpecOchr_Zona() const { return KlicOchrany(OchrPrir, SpecOchr, Zona); }

void TPlochyOchrPrir::PridejPlochu(model::TLesniPlosnyPrvek& prvek, double plocha) {
  PlochaTridy(*this, prvek) += plocha;
}

const TMetaClass& TPlochyOchrPrirMN::ClassInfo() {
  using C = TPlochyOchrPrirMN;
  static const TMetaClass meta =
      TClassBuilder<C>("TPlochyOchrPrirMN", "stats")
          .Boolean("ProvadetVypocet", &C::GetProvadetVypocet, &C::SetProvadetVypocet)
          .Float("plochaLHC", &C::plochaLHC, &C::plochaLHC)
          .Build();
  return meta;
}

TPlochyOchrPrirMN::TPlochyOchrPrirMN() {
  FClass = &TPlochyOchrPrir::ClassInfo();
  FPredponaName = "PlOchrPrir";
}

// The last text of each field names a property registered in ClassInfo, so a property renamed
// there must be renamed here. The computed sort key is not a column.
const TPopisTabulky& TPlochyOchrPrirMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"OchrPrir", TTypPole::Text, 6, "OchrPrir"},
                                    {"SpecOchr", TTypPole::Cele, 0, "SpecOchr"},
                                    {"OchrJmeno", TTypPole::Text, 255, "OchrJmeno"},
                                    {"Zona", TTypPole::Cele, 0, "Zona"},
                                    {"porPuda", TTypPole::Realne, 0, "porPuda"},
                                    {"Bzl_Pl", TTypPole::Realne, 0, "Bzl_Pl"},
                                    {"Jine_Pl", TTypPole::Realne, 0, "Jine_Pl"},
                                    {"Ost_PL", TTypPole::Realne, 0, "Ost_PL"}},
                                   "", false,
                                   "Tvořím PlOchrPrir.db ", "", "Otvírám PlOchrPrir.db ",
                                   "Pred close PlOchrPrir.db ", "Za close PlOchrPrir.db "};
  return popis;
}

void TPlochyOchrPrirMN::Pripocti(model::TOddeleni& odd) {
  // The area of the whole compartment is added whether or not anything in it is protected, so
  // plochaLHC does not depend on the rows.
  plochaLHC += Plocha(odd, model::PlochaPUPFL) + Plocha(odd, model::PlochaOSTATNI);
  ProPorosty(odd, [&](model::TPorost& por) {
    ProPlosnePrvky(por, [&](model::TLesniPlosnyPrvek& e) { PripoctiLesniPlosnyPrvek(e); });
  });
}

// An element under several protections adds its full area to the row of each: 2.5 ha in both an
// EVL and a CHKO gives 2.5 to two rows. The sum of the rows can therefore exceed the real area.
void TPlochyOchrPrirMN::PripoctiLesniPlosnyPrvek(model::TLesniPlosnyPrvek& VPrv) {
  ProOchranyBezNazvu(VPrv, [&](const char* druh, std::int32_t kod, std::int32_t zona, const auto& nazev) {
    // The name is read only for a row to be made.
    TPlochyOchrPrir* r = NajdiRadek(druh, kod, zona);
    // This searches once more, finds nothing and makes the row; calling it directly would have
    // read the name for each protection.
    if (!r) r = najdiNeboVytvorPrvekOchr(druh, kod, zona, nazev());
    // The row is null when making it failed; that has been reported already, and this area is
    // passed over.
    if (r) r->PridejPlochu(VPrv, VPrv.GetPlocha());
  });
}

// Must compare the same three fields as najdiNeboVytvorPrvekOchr. The name is not among them, so
// the name of the first element found stays with the row.
TPlochyOchrPrir* TPlochyOchrPrirMN::NajdiRadek(std::string_view druh, std::int32_t kod, std::int32_t zona) {
  for (int i = GetCount() - 1; i >= 0; --i)
    if (auto* r = detail::Jako<TPlochyOchrPrir>(Get(i)); r && r->OchrPrir == druh && r->SpecOchr == kod && r->Zona == zona)
      return r;
  return nullptr;
}

// Returns the row of this kind, code and zone, or adds one with zero areas. A standard exception
// ends here as a message, so that the counting of the other elements goes on.
TPlochyOchrPrir* TPlochyOchrPrirMN::najdiNeboVytvorPrvekOchr(const std::string& VOchrPrir, std::int32_t VSpecOchr,
                                                              std::int32_t VZona, const std::string& VOchrJmeno) {
  // Set before each step, so the message names the step that failed: 10 means that NovyRadek
  // threw, 11 that naming or adding the row did.
  int krok = 1;
  TPlochyOchrPrir* radek = nullptr;
  try {
    krok = 2;
    for (int i = GetCount() - 1; i >= 0 && !radek; --i) {
      krok = 3;
      auto* r = detail::Jako<TPlochyOchrPrir>(Get(i));
      krok = 4;
      if (r && r->OchrPrir == VOchrPrir && r->SpecOchr == VSpecOchr && r->Zona == VZona) radek = r;
      krok = 7;
    }
    krok = 9;
    if (!radek) {
      krok = 10;
      auto* r = NovyRadek();
      krok = 11;
      r->SetName(FPredponaName + " ");   // every row bears the same name
      AddElement(r);
      // Set as soon as the row is in the set, so the caller gets a row that was added even if
      // filling it throws afterwards.
      radek = r;
      krok = 12;
      r->OchrJmeno = VOchrJmeno;
      r->OchrPrir = VOchrPrir;
      r->SpecOchr = VSpecOchr;
      r->Zona = VZona;
      krok = 16;
      r->porPuda = r->Bzl_Pl = r->Jine_Pl = r->Ost_PL = 0;
      krok = 20;
    }
    krok = 21;
  } catch (const std::exception&) {
    HlasChybuOchrany(krok);
  }
  // Null here means that no row matched and that the failure came before a new one was in the set.
  return radek;
}

// Selects the rows of one kind; blanks and letter case are ignored on both sides, so " chko" finds
// the rows of "CHKO". The selection is sorted by kind, code and zone; as the kind is the same,
// code and zone decide.
std::unique_ptr<TPlochyOchrPrirMN> TPlochyOchrPrirMN::vyberPodleOchrPrir(const std::string& VOchrPrir) {
  auto vyber = std::make_unique<TPlochyOchrPrirMN>();
  const std::string hledany = sys::Upper(common::BezMezer(VOchrPrir));
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TPlochyOchrPrir*>(Get(i)); r && sys::Upper(common::BezMezer(r->OchrPrir)) == hledany)
      vyber->AddElement(r);
  vyber->SetAktualniPrvek(nullptr);
  vyber->setridPodlePropertyString("OchrPrir_SpecOchr_Zona", true);
  return vyber;
}

// Puts the rows in the order of kind, code and zone before they are written; until then they stand
// in the order in which the protections were first met.
void TPlochyOchrPrirMN::PredZapisem() { setridPodlePropertyString("OchrPrir_SpecOchr_Zona", false); }

// --- groups by organisational level

const TMetaClass& TDilPorPSK::ClassInfo() {
  using C = TDilPorPSK;
  static const TMetaClass meta = TClassBuilder<C>("TDilPorPSK", "stats")
                                     .String("Dil", &C::Dil, &C::Dil)
                                     .String("Por", &C::Por, &C::Por)
                                     .String("Psk", &C::Psk, &C::Psk)
                                     .String("DilPor", &C::GetDilPor, nullptr)
                                     .Build();
  return meta;
}

const TMetaClass& TDilPorPskMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TDilPorPskMN>("TDilPorPskMN", "stats").Build();
  return meta;
}

TDilPorPskMN::TDilPorPskMN() {
  FClass = &TDilPorPSK::ClassInfo();
  FPredponaName = "DilPorPSK";
}

const TMetaClass& TSkupinyOchrPrir::ClassInfo() {
  using C = TSkupinyOchrPrir;
  static const TMetaClass meta =
      TClassBuilder<C>("TSkupinyOchrPrir", "stats")
          .String("OchrPrir", &C::OchrPrir, &C::OchrPrir)
          .Integer("SpecOchr", &C::SpecOchr, &C::SpecOchr)
          .String("OchrJmeno", &C::OchrJmeno, &C::OchrJmeno)
          .Integer("Zona", &C::Zona, &C::Zona)
          .String("OrgUR1Och", &C::OrgUR1Och, &C::OrgUR1Och)
          .String("OrgUR2Och", &C::OrgUR2Och, &C::OrgUR2Och)
          .String("OrgUR3Och", &C::OrgUR3Och, &C::OrgUR3Och)
          .String("OrgUR1OchNazev", &C::OrgUR1OchNazev, &C::OrgUR1OchNazev)
          .String("OrgUR2OchNazev", &C::OrgUR2OchNazev, &C::OrgUR2OchNazev)
          .String("OrgUR3OchNazev", &C::OrgUR3OchNazev, &C::OrgUR3OchNazev)
          .Integer("OddOch", &C::OddOch, &C::OddOch)
          .Float("porPuda", &C::porPuda, &C::porPuda)
          .Float("Bzl_Pl", &C::Bzl_Pl, &C::Bzl_Pl)
          .Float("Jine_Pl", &C::Jine_Pl, &C::Jine_Pl)
          .Float("Ost_PL", &C::Ost_PL, &C::Ost_PL)
          .String("ZkrDilPorPSK", &C::ZkrDilPorPSK, &C::ZkrDilPorPSK)
          .String("OrgUROchNazvy", &C::GetOrgUROchNazvy, nullptr)
          .String("OchrPrir_SpecOchr_Zona_Orgur_ODD", &C::GetOchrPrir_SpecOchr_Zona_Orgur_ODD, nullptr)
          .Build();
  return meta;
}

// The row gets its list of units as a child element, and DilPorPskMN points to it. The list may be
// freed later and the pointer set to null, so code that meets rows of earlier compartments or of a
// selection must test it.
TSkupinyOchrPrir::TSkupinyOchrPrir() {
  DilPorPskMN = new TDilPorPskMN();
  AddElement(DilPorPskMN);
}

// Joins the level names with commas: "Sever", "*" and "Jih" give "Sever,Jih".
std::string TSkupinyOchrPrir::GetOrgUROchNazvy() const {
  std::string s;
  for (const std::string* n : {&OrgUR1OchNazev, &OrgUR2OchNazev, &OrgUR3OchNazev}) {
    // Skipped before the comma is added, so a left-out name leaves no double comma.
    if (n->empty() || (*n)[0] == '*') continue;
    if (!s.empty()) s += ",";
    s += *n;
  }
  return s;
}

// Extends the key of the protection by the three level codes and the compartment, padded from the
// left so that compartment 7 ("---7") sorts before 12 ("--12"). Rows of one site and zone thus
// stand together, which the Zmena methods rely on.
std::string TSkupinyOchrPrir::GetOchrPrir_SpecOchr_Zona_Orgur_ODD() const {
  return KlicOchrany(OchrPrir, SpecOchr, Zona) + common::DoplnZleva(OrgUR1Och, 5, U'-') +
         common::DoplnZleva(OrgUR2Och, 5, U'-') + common::DoplnZleva(OrgUR3Och, 5, U'-') +
         common::DoplnZleva(std::to_string(OddOch), 4, U'-');
}

void TSkupinyOchrPrir::PridejPlochu(model::TLesniPlosnyPrvek& prvek, double plocha) {
  PlochaTridy(*this, prvek) += plocha;
}

const TMetaClass& TSkupinyOchrPrirMN::ClassInfo() {
  using C = TSkupinyOchrPrirMN;
  static const TMetaClass meta =
      TClassBuilder<C>("TSkupinyOchrPrirMN", "stats")
          .Boolean("ProvadetVypocet", &C::GetProvadetVypocet, &C::SetProvadetVypocet)
          .Build();
  return meta;
}

// Prepares two stores: the rows can become records, and their units go to the shared list
// FJednotky, which rows refer to by record number.
TSkupinyOchrPrirMN::TSkupinyOchrPrirMN() {
  FClass = &TSkupinyOchrPrir::ClassInfo();
  FPredponaName = "SkOchrPrir";
  OdkladatDoDocasneSlozky(*FJednotky);
  // A compartment looks up only the rows it made itself (from IPrvnihoRadkuODD on).
  OdkladatRadky();
}

// The list of units is not emptied here; the next run notes in FJednotkyOd where its own records
// begin.
void TSkupinyOchrPrirMN::FreeAll() {
  TSouhrnnaMnozina::FreeAll();
  // The highest value stands for "no compartment": every record number lies below it, so
  // PoObnoveni gives no units back.
  FPrvniZaznamOddeleni = static_cast<std::size_t>(-1);
  // The cached names are bound to the addresses of code lists, which need not outlive the data
  // just dropped.
  FNazvyUrovni = {};
}

const TPopisTabulky& TSkupinyOchrPrirMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"OchrPrir", TTypPole::Text, 6, "OchrPrir"},
                                    {"SpecOchr", TTypPole::Cele, 0, "SpecOchr"},
                                    {"OchrJmeno", TTypPole::Text, 255, "OchrJmeno"},
                                    {"Zona", TTypPole::Cele, 0, "Zona"},
                                    {"OrgUr1", TTypPole::Text, 4, "OrgUR1Och"},
                                    {"OrgUr2", TTypPole::Text, 4, "OrgUR2Och"},
                                    {"OrgUr3", TTypPole::Text, 4, "OrgUR3Och"},
                                    {"OrU1Naz", TTypPole::Text, 50, "OrgUR1OchNazev"},
                                    {"OrU2Naz", TTypPole::Text, 50, "OrgUR2OchNazev"},
                                    {"OrU3Naz", TTypPole::Text, 50, "OrgUR3OchNazev"},
                                    {"ODD", TTypPole::Cele, 0, "OddOch"},
                                    {"DilPorPsk", TTypPole::Text, 255, "ZkrDilPorPSK"},
                                    {"porPuda", TTypPole::Realne, 0, "porPuda"},
                                    {"Bzl_Pl", TTypPole::Realne, 0, "Bzl_Pl"},
                                    {"Jine_Pl", TTypPole::Realne, 0, "Jine_Pl"},
                                    {"Ost_PL", TTypPole::Realne, 0, "Ost_PL"}},
                                   "", false,
                                   "Tvořím PlOchrPrir.db ", "", "Otvírám PlOchrPrir.db ",
                                   "Pred close PlOchrPrir.db ", "Za close PlOchrPrir.db "};
  return popis;
}

// Moves the units of a row to the shared list as one record with three texts per unit, so two
// units take six fields. A row without a list, or with units already moved, is left alone.
void TSkupinyOchrPrirMN::OdlozJednotkyRadku(TSkupinyOchrPrir& r) {
  if (!r.DilPorPskMN || r.PocetOdlozenych > 0) return;
  db::TRecordList& jednotky = *FJednotky;
  TDilPorPskMN& L = *r.DilPorPskMN;
  // The number of the record about to begin, so it must be taken before BeginRecord.
  r.PrvniJednotka = jednotky.size();
  jednotky.BeginRecord();
  for (int k = 0; k < L.GetCount(); ++k) {
    auto* z = dynamic_cast<TDilPorPSK*>(L.Get(k));
    if (!z) continue;
    jednotky.AppendText(z->Dil);
    jednotky.AppendText(z->Por);
    jednotky.AppendText(z->Psk);
    // Counts the units really written, so that the record has exactly three times as many fields.
    ++r.PocetOdlozenych;
  }
  jednotky.EndRecord();
  // From here the units exist in the list alone; the row keeps its empty set for as long as nobody
  // frees it.
  L.FreeAll();
}

// Rows before FNeodlozene have had their units moved already, so the work does not grow with the
// number of compartments.
void TSkupinyOchrPrirMN::OdlozJednotky() {
  for (int i = FNeodlozene; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TSkupinyOchrPrir*>(Get(i))) OdlozJednotkyRadku(*r);
  FNeodlozene = GetCount();
}

// The fields of a record do not say where the units are, so a row filled from one gets their place
// here, worked out from the record's number.
void TSkupinyOchrPrirMN::PoNacteni(std::size_t zaznam, framework::TElement& radek) {
  auto* r = dynamic_cast<TSkupinyOchrPrir*>(&radek);
  if (!r) return;
  // In the set itself the units run parallel to the rows: with FJednotkyOd 40, record 5 has its
  // units at 45. The records of a selection are not consecutive, so they have their places listed
  // one by one.
  r->PrvniJednotka = FJednotkyVyberu.empty() ? FJednotkyOd + zaznam : FJednotkyVyberu[zaznam];
  // Three fields make a unit, so a record of six fields gives 2; a place past the end of the list
  // gives 0.
  r->PocetOdlozenych =
      r->PrvniJednotka < FJednotky->size() ? static_cast<int>(FJednotky->FieldCount(r->PrvniJednotka) / 3) : 0;
}

// Undoes the storing for the rows of the compartment added last when they become elements again;
// rows of earlier compartments leave their units in the list. Relies on PrvniJednotka being set
// for the row.
void TSkupinyOchrPrirMN::PoObnoveni(std::size_t zaznam, framework::TElement& radek) {
  auto* r = dynamic_cast<TSkupinyOchrPrir*>(&radek);
  if (!r || zaznam < FPrvniZaznamOddeleni || !r->DilPorPskMN) return;
  // Its compartment is the last one added: the units go back to the row, as the row kept them.
  TDilPorPskMN& L = *r->DilPorPskMN;
  // The limit is the highest value, so the length of the record alone decides how many units come
  // back.
  for (TJednotka& j : OdlozeneJednotky(r->PrvniJednotka, static_cast<std::size_t>(-1))) {
    auto* jednotka = new TDilPorPSK();
    jednotka->Dil = std::move(j.Dil);
    jednotka->Por = std::move(j.Por);
    jednotka->Psk = std::move(j.Psk);
    jednotka->SetName(L.GetPredponaName() + " ");
    L.AddElement(jednotka);
  }
  // Without this, JednotkySkupiny would return the units twice, and OdlozJednotkyRadku would take
  // them for stored and skip the row.
  r->PrvniJednotka = 0;
  r->PocetOdlozenych = 0;
}

void TSkupinyOchrPrirMN::MakeElements() {
  // Comes first because PoNacteni needs FJednotkyVyberu while the rows are filled; the places may
  // be cleared only afterwards.
  TSouhrnnaMnozina::MakeElements();
  if (!FJednotkyVyberu.empty()) {
    // The rows of a selection hold no list of units of their own: their units stay in the set's list.
    for (int i = 0; i < GetCount(); ++i) {
      auto* r = dynamic_cast<TSkupinyOchrPrir*>(Get(i));
      if (r && r->DilPorPskMN) {
        // The constructor gave the row an empty list, which a row of a selection does not use.
        // Other methods test the pointer for null.
        r->FreeElement(r->DilPorPskMN);
        r->DilPorPskMN = nullptr;
      }
    }
    FJednotkyVyberu.clear();
  }
  // The rows hold where their units are from now on.
  FPrvniZaznamOddeleni = static_cast<std::size_t>(-1);
}

void TSkupinyOchrPrirMN::VlozRadky(TZapisTabulky& zapis) {
  TSouhrnnaMnozina::VlozRadky(zapis);
  // The rows read for the table looked their units up: what was read of the list leaves memory.
  FJednotky->ReleaseReadBack();
}

// Reads one record of the list back and takes three texts per unit, at most nejvyse units.
std::vector<TSkupinyOchrPrirMN::TJednotka> TSkupinyOchrPrirMN::OdlozeneJednotky(std::size_t zaznam,
                                                                                std::size_t nejvyse) const {
  std::vector<TJednotka> v;
  db::TRecord jednotky;
  FJednotky->Get(zaznam, jednotky);
  // The last field of the triple must exist: with six fields, k = 1 needs field 5 and is taken, k
  // = 2 would need field 8 and ends the loop.
  for (std::size_t k = 0; k < nejvyse && 3 * k + 2 < jednotky.size(); ++k)
    v.push_back({std::get<std::string>(jednotky[3 * k]), std::get<std::string>(jednotky[3 * k + 1]),
                 std::get<std::string>(jednotky[3 * k + 2])});
  return v;
}

// Gives the units wherever they are at the moment: those in the shared list first, then those
// still held by the row.
std::vector<TSkupinyOchrPrirMN::TJednotka> TSkupinyOchrPrirMN::JednotkySkupiny(TSkupinyOchrPrir& radek) const {
  std::vector<TJednotka> v;
  if (radek.PocetOdlozenych > 0) v = OdlozeneJednotky(radek.PrvniJednotka, static_cast<std::size_t>(radek.PocetOdlozenych));
  if (TDilPorPskMN* L = radek.DilPorPskMN)
    for (int k = 0; k < L->GetCount(); ++k)
      if (auto* z = dynamic_cast<TDilPorPSK*>(L->Get(k))) v.push_back({z->Dil, z->Por, z->Psk});
  return v;
}

void TSkupinyOchrPrirMN::Pripocti(model::TOddeleni& odd) {
  // The units of the compartments before have served their rows' short lists: off to the list.
  OdlozJednotky();
  // NajdiRadek and najdiNeboVytvorPrvekOchr search from here on, so a row of an earlier
  // compartment is not even looked at.
  IPrvnihoRadkuODD = GetCount();
  // While the rows become records after each compartment, the set holds none of the compartments
  // before: their rows come first among all rows.
  const std::size_t zaznamu = PocetZaznamu();
  // A level's name follows from its number and code within the unit's code lists: looked up once.
  ProPorosty(odd, [&](model::TPorost& por) {
    // The stand's levels are read once, for its first protected element, and serve all of them.
    std::optional<TUrovneProOchranu> urovne;
    ProPlosnePrvky(por, [&](model::TLesniPlosnyPrvek& e) { PripoctiPrvek(e, urovne, &FNazvyUrovni); });
  });
  // Listing the compartment means walking all its stands, so it is done once for the new rows
  // together and left out when there are none.
  if (IPrvnihoRadkuODD < GetCount()) {
    const TJednotkyOddeleni jednotky = JednotkyOddeleni(odd);
    // The short texts are made from the units in the rows' own lists, so this must come before
    // those lists are moved and freed below.
    for (int i = IPrvnihoRadkuODD; i < GetCount(); ++i)
      if (auto* r = dynamic_cast<TSkupinyOchrPrir*>(Get(i))) r->ZkrDilPorPSK = ZkratkaJednotek(*r, jednotky);
  }
  // Rows that stay elements keep their units for now; the next compartment or PredZapisem moves
  // them.
  if (!OdkladaRadky()) return;
  // The rows are to become records, which hold no child: their units go to the list now, one record
  // per row in the rows' order, so that record r of the rows finds its units at FJednotkyOd + r.
  if (zaznamu == 0) FJednotkyOd = FJednotky->size();
  // The rows of the compartments before come first among all rows, as records or made again.
  IPrvnihoRadkuODD += static_cast<std::int32_t>(zaznamu);
  // Both values now count among all rows: with 30 records before and a first new row at 0, they
  // become 30.
  FNeodlozene = IPrvnihoRadkuODD;
  FPrvniZaznamOddeleni = static_cast<std::size_t>(-1);
  // Row i has to find its units at FJednotkyOd + zaznamu + i: with 40 and 30, row 2 belongs at 72.
  // The size of the list is compared with that place before each write, because PoNacteni later
  // relies on it.
  for (int i = 0; i < GetCount(); ++i) {
    auto* r = dynamic_cast<TSkupinyOchrPrir*>(Get(i));
    if (!r || !r->DilPorPskMN || r->PocetOdlozenych > 0 ||
        FJednotky->size() != FJednotkyOd + zaznamu + static_cast<std::size_t>(i)) {
      // A row whose units went elsewhere before: the rows stay elements (those before it hold their
      // units in the list already).
      PrestanOdkladat();
      return;
    }
    // The units must be in the list before the row's own set is freed in the next step.
    OdlozJednotkyRadku(*r);
    r->FreeElement(r->DilPorPskMN);
    r->DilPorPskMN = nullptr;
  }
  // Set last, once the units of every new row are stored: from now on PoObnoveni can give them
  // back to this compartment's rows.
  FPrvniZaznamOddeleni = static_cast<std::size_t>(IPrvnihoRadkuODD);
}

// Takes down once what ZkratkaJednotek needs for each row: the number of elements in the
// compartment, its subcompartments and their stands, with the texts to print and the keys to
// compare.
TSkupinyOchrPrirMN::TJednotkyOddeleni TSkupinyOchrPrirMN::JednotkyOddeleni(model::TOddeleni& C) {
  TJednotkyOddeleni j;
  j.Odd = C.GetODD();
  j.Prvku = C.pocetSkupBzlJpOst();
  model::TLesniMnozina* dilce = C.MnozinaKdyzJe(model::TSlotMN::Dilec);
  const int nd = dilce ? dilce->GetCount() : 0;
  for (int i = 0; i < nd; ++i) {
    auto* D = dynamic_cast<model::TDilec*>(dilce->Get(i));
    if (!D) continue;
    TJednotkyOddeleni::TDil& d = j.Dilce.emplace_back();
    d.Dil = D->GetDIL();
    // Made in the same way as the keys in ZkratkaJednotek; a change on one side alone would make
    // the counts there come out as 0.
    d.DilKlic = common::Trimmed(sys::UpperAscii(d.Dil));
    d.Prvku = D->pocetSkupBzlJpOst();
    model::TLesniMnozina* porosty = D->MnozinaKdyzJe(model::TSlotMN::Porost);
    const int np = porosty ? porosty->GetCount() : 0;
    for (int k = 0; k < np; ++k)
      if (auto* S = dynamic_cast<model::TPorost*>(porosty->Get(k))) {
        // The joined text is what gets printed, and the key derived from it is what gets compared,
        // so both are kept.
        std::string dilPor = d.Dil + S->GetPOR();
        std::string klic = common::Trimmed(sys::UpperAscii(dilPor));
        d.Porosty.push_back({std::move(dilPor), std::move(klic), S->pocetSkupBzlJpOst()});
      }
  }
  return j;
}

// Adds a single element outside the run over a compartment: the levels are read for it alone, and
// without a cache of names.
void TSkupinyOchrPrirMN::PripoctiLesniPlosnyPrvek(model::TLesniPlosnyPrvek& VPrv) {
  std::optional<TUrovneProOchranu> urovne;
  PripoctiPrvek(VPrv, urovne, nullptr);
}

// Adds an element to the row of each of its protections and notes it there as a unit. urovne is
// filled at the first need and reused by the other elements of the same stand, so the caller must
// pass a fresh one per stand.
void TSkupinyOchrPrirMN::PripoctiPrvek(model::TLesniPlosnyPrvek& VPrv, std::optional<TUrovneProOchranu>& urovne,
                                       TNazvyUrovni* nazvy) {
  model::TPorost* por = PorostPrvku(VPrv);
  // The levels, the compartment and the stand's designation come from the stand; without it no row
  // can be chosen.
  if (!por) return;
  model::TDilec* dil = por->OwnerDilec();
  model::TOddeleni* odd = dil ? dil->OwnerOddeleni() : nullptr;
  // An element whose stand has no subcompartment or compartment above it is counted under
  // compartment 0.
  const std::int32_t cisloOdd = odd ? odd->GetODD() : 0;
  // A stand group is noted by its designation, another area element by its number; an element of
  // neither class leaves the text empty.
  std::string psk;
  if (auto* s = dynamic_cast<model::TPorostniSkupina*>(&VPrv)) psk = s->GetPSK();
  else if (auto* n = dynamic_cast<model::TLesniPlosnyNeporostniPrvek*>(&VPrv)) psk = std::to_string(n->Cislo());
  ProOchranyBezNazvu(VPrv, [&](const char* druh, std::int32_t kod, std::int32_t zona, const auto& nazev) {
    // Done inside the lambda, so a stand without protected elements does not have its levels read
    // at all.
    if (!urovne) {
      static const char* const kNazvy[] = {"ORG_UROVEN1_nazev", "ORG_UROVEN2_nazev", "ORG_UROVEN3_nazev"};
      urovne.emplace();
      if (nazvy) {
        const void* ciselnik = por->GetCiselnik();
        const void* rovez = por->GetciselRovez();
        // The cached names hold for one pair of code lists; when either differs, the cache is
        // started afresh.
        if (ciselnik != nazvy->Ciselnik || rovez != nazvy->CiselRovez) *nazvy = {ciselnik, rovez, {}};
      }
      // The arrays count from 0, the levels of the stand from 1.
      for (int k = 0; k < 3; ++k) {
        urovne->Kod[k] = UrovenPorostu(*por, k + 1);
        if (!nazvy) {
          urovne->Nazev[k] = CtiText(*por, kNazvy[k]);
          continue;
        }
        // The level is part of the key because the same code can have different names at different
        // levels.
        auto [it, novy] = nazvy->Nazvy.try_emplace({k, urovne->Kod[k]});
        if (novy) it->second = CtiText(*por, kNazvy[k]);
        urovne->Nazev[k] = it->second;
      }
    }
    const TUrovneProOchranu& u = *urovne;
    // The site's name is read only for a row to be made.
    TSkupinyOchrPrir* r = NajdiRadek(druh, kod, zona, u, cisloOdd);
    // Note the order of arguments: here the name comes before the zone, while the method of the
    // same name in TPlochyOchrPrirMN takes the zone first.
    if (!r)
      r = najdiNeboVytvorPrvekOchr(druh, kod, nazev(), zona, u.Kod[0], u.Kod[1], u.Kod[2], cisloOdd, u.Nazev[0],
                                   u.Nazev[1], u.Nazev[2]);
    if (!r) return;
    r->PridejPlochu(VPrv, VPrv.GetPlocha());
    // One unit per element and protection; ZkratkaJednotek compares the number of these units with
    // the number of elements in the compartment, subcompartment or stand.
    auto* zaznam = new TDilPorPSK();
    zaznam->Dil = dil ? dil->GetDIL() : std::string();
    zaznam->Por = por->GetPOR();
    zaznam->Psk = psk;
    // Pripocti frees the lists of a compartment's rows only after all its elements have been
    // added, so the list is there during the run.
    zaznam->SetName(r->DilPorPskMN->GetPredponaName() + " ");
    r->DilPorPskMN->AddElement(zaznam);
  });
}

// Finds or makes the row for one protection, the three level codes and one compartment. The names
// are stored in a new row but not compared. Exceptions are reported with the step reached, as in
// TPlochyOchrPrirMN.
TSkupinyOchrPrir* TSkupinyOchrPrirMN::najdiNeboVytvorPrvekOchr(
    const std::string& VOchrPrir, std::int32_t VSpecOchr, const std::string& VOchrJmeno, std::int32_t VZona,
    const std::string& VOrgUR1Och, const std::string& VOrgUR2Och, const std::string& VOrgUR3Och,
    std::int32_t VOddOch, const std::string& VOrgUR1OchNazev, const std::string& VOrgUR2OchNazev,
    const std::string& VOrgUR3OchNazev) {
  int krok = 1;
  TSkupinyOchrPrir* radek = nullptr;
  try {
    krok = 2;
    // Goes from the newest row down to the first one of the present compartment and stops at the
    // first match.
    for (int i = GetCount() - 1; i >= IPrvnihoRadkuODD && !radek; --i) {
      krok = 3;
      auto* r = detail::Jako<TSkupinyOchrPrir>(Get(i));
      krok = 4;
      if (r && r->OchrPrir == VOchrPrir && r->OrgUR1Och == VOrgUR1Och && r->OrgUR2Och == VOrgUR2Och &&
          r->OrgUR3Och == VOrgUR3Och && r->SpecOchr == VSpecOchr && r->Zona == VZona && r->OddOch == VOddOch)
        radek = r;
      krok = 7;
    }
    krok = 9;
    if (!radek) {
      krok = 10;
      auto* r = NovyRadek();
      krok = 11;
      r->SetName(FPredponaName + " ");   // every row bears the same name
      AddElement(r);
      // As with the totals, a row already added is returned even if filling it fails later on.
      radek = r;
      krok = 12;
      r->OchrJmeno = VOchrJmeno;
      r->OchrPrir = VOchrPrir;
      r->SpecOchr = VSpecOchr;
      krok = 15;
      r->Zona = VZona;
      r->OrgUR1Och = VOrgUR1Och;
      r->OrgUR2Och = VOrgUR2Och;
      r->OrgUR3Och = VOrgUR3Och;
      r->OddOch = VOddOch;
      r->OrgUR1OchNazev = VOrgUR1OchNazev;
      r->OrgUR2OchNazev = VOrgUR2OchNazev;
      r->OrgUR3OchNazev = VOrgUR3OchNazev;
      krok = 16;
      r->porPuda = r->Bzl_Pl = r->Jine_Pl = r->Ost_PL = 0;
      krok = 20;
    }
    krok = 21;
  } catch (const std::exception&) {
    HlasChybuOchrany(krok);
  }
  return radek;
}

// The same comparison as in najdiNeboVytvorPrvekOchr, without making a row; the two conditions
// must be kept alike, or that method would return a row other than the one missed here.
TSkupinyOchrPrir* TSkupinyOchrPrirMN::NajdiRadek(std::string_view druh, std::int32_t kod, std::int32_t zona,
                                                const TUrovneProOchranu& u, std::int32_t odd) {
  for (int i = GetCount() - 1; i >= IPrvnihoRadkuODD; --i)
    if (auto* r = detail::Jako<TSkupinyOchrPrir>(Get(i));
        r && r->OchrPrir == druh && r->OrgUR1Och == u.Kod[0] && r->OrgUR2Och == u.Kod[1] && r->OrgUR3Och == u.Kod[2] &&
        r->SpecOchr == kod && r->Zona == zona && r->OddOch == odd)
      return r;
  return nullptr;
}

// Shortens the units of a row by naming the largest part it covers fully. Say subcompartment A has
// stand 1 with two elements and stand 2 with three, and the row covers both of stand 1 and element
// 3 of stand 2: A counts 3 of 5, A1 2 of 2 and A2 1 of 3, which gives "A1,A2(3)".
std::string TSkupinyOchrPrirMN::ZkratkaJednotek(TSkupinyOchrPrir& R, const TJednotkyOddeleni& C) {
  TDilPorPskMN& L = *R.DilPorPskMN;
  // As many units as the compartment has elements means that it is covered whole, and no list is
  // needed.
  if (L.GetCount() == C.Prvku) return "Celé odd." + std::to_string(C.Odd);
  // The records counted once: by subcompartment and by stand as a search by value compares them
  // (upper case, blanks around left out), and the parts of each stand in the records' order. A row
  // covers a few units: short lists serve.
  struct TPocet {
    std::string Klic;
    int Pocet = 0;
  };
  std::vector<TPocet> podleDilce, podlePorostu;
  std::vector<std::pair<std::string, std::string>> castiPorostu;
  // Adds one to the entry of this key, or appends the key with 1.
  auto pricti = [](std::vector<TPocet>& v, std::string klic) {
    for (TPocet& p : v)
      if (p.Klic == klic) {
        ++p.Pocet;
        return;
      }
    v.push_back({std::move(klic), 1});
  };
  for (int k = 0; k < L.GetCount(); ++k) {
    auto* z = detail::Jako<TDilPorPSK>(L.Get(k));
    if (!z) continue;
    std::string dilPor = z->GetDilPor();
    pricti(podleDilce, common::Trimmed(sys::UpperAscii(z->Dil)));
    pricti(podlePorostu, common::Trimmed(sys::UpperAscii(dilPor)));
    // The parts are kept under the exact text, while the counts above use the upper-case key.
    auto it = std::find_if(castiPorostu.begin(), castiPorostu.end(), [&](const auto& c) { return c.first == dilPor; });
    if (it == castiPorostu.end()) it = castiPorostu.insert(castiPorostu.end(), {std::move(dilPor), std::string()});
    // Each part ends with a comma, such as "1,3,"; the last one is taken off when the parts are
    // printed.
    it->second += common::BezMezer(z->Psk) + ",";
  }
  // A key that no unit has counts as 0.
  auto pocet = [](const std::vector<TPocet>& v, const std::string& klic) {
    for (const TPocet& p : v)
      if (p.Klic == klic) return p.Pocet;
    return 0;
  };
  std::string s;
  for (const TJednotkyOddeleni::TDil& D : C.Dilce) {
    if (pocet(podleDilce, D.DilKlic) == D.Prvku) {
      s += common::BezMezer(D.Dil) + ",";
      continue;
    }
    for (const TJednotkyOddeleni::TPor& S : D.Porosty) {
      const std::string& t = S.DilPor;
      const int kolik = pocet(podlePorostu, S.DilPorKlic);
      if (kolik == S.Prvku) {
        s += common::BezMezer(t) + ",";
      } else if (kolik > 0) {
        std::string casti;
        if (auto it = std::find_if(castiPorostu.begin(), castiPorostu.end(), [&](const auto& c) { return c.first == t; });
            it != castiPorostu.end())
          casti = it->second;
        // Takes off the comma after the last part: "1,3," becomes "1,3".
        if (!casti.empty()) casti.pop_back();
        s += common::BezMezer(t) + "(" + casti + "),";
      }
    }
  }
  // Takes off the comma that follows the last entry, so the text ends without one.
  if (!s.empty() && s.back() == ',') s.pop_back();
  return s;
}

// Selects the rows of one kind, with blanks and letter case ignored, and sorts them by the full
// key. Depending on how this set keeps its rows, the selection takes over records or elements.
std::unique_ptr<TSkupinyOchrPrirMN> TSkupinyOchrPrirMN::vyberPodleOchrPrir(const std::string& VOchrPrir) {
  auto vyber = std::make_unique<TSkupinyOchrPrirMN>();
  const std::string hledany = sys::Upper(common::BezMezer(VOchrPrir));
  auto vybrany = [&](framework::TElement& e) {
    auto* r = dynamic_cast<TSkupinyOchrPrir*>(&e);
    return r && sys::Upper(common::BezMezer(r->OchrPrir)) == hledany;
  };
  if (ElementsOnDemand() && PocetZaznamu() > 0) {
    // The rows kept as records stay records, and so do the selection's: it keeps copies of the records
    // it takes (on disk past a few KB), in the order of the set, and makes its rows, which hold no list
    // of units of their own, only when asked for its elements. Its units stay in the set's list.
    // The kind is read from each record in place, without filling a row from it.
    const int pole = FClass && FClass->InheritsFrom(TSkupinyOchrPrir::ClassInfo()) ? PoleTextuZaznamu("OchrPrir") : -1;
    const int n = PocetRadku();
    std::vector<int> pozice;
    // Where the field cannot be read in place, the whole row is read instead and tested by
    // vybrany.
    for (int i = 0; i < n; ++i)
      if (pole > 0 ? sys::Upper(common::BezMezer(TextZaznamu(i, pole))) == hledany : vybrany(RadekKCteni(i)))
        pozice.push_back(i);
    if (vyber->PrevezmiZaznamy(*this, pozice)) {
      vyber->FJednotkyVyberu.reserve(pozice.size());
      // The position in the set is first turned into the number of its record, since a sort can
      // make them differ; the units lie at FJednotkyOd plus that number, so with 40 and record 7
      // at 47.
      for (const int p : pozice) vyber->FJednotkyVyberu.push_back(FJednotkyOd + ZaznamNaPozici(p));
    }
    UvolniCteneZaznamy();
    FJednotky->ReleaseReadBack();
  } else {
    for (int i = 0; i < GetCount(); ++i)
      if (vybrany(*Get(i))) vyber->AddElement(Get(i));
  }
  // (Records sorted are left with the current row and the key the sort of the elements leaves.)
  if (!vyber->ElementsOnDemand()) vyber->SetAktualniPrvek(nullptr);
  // The places stored in the selected rows are record numbers in this set's list, so the selection
  // has to read from the same list instead of its own.
  vyber->FJednotky = FJednotky;
  // Counts all selected rows as done, so that OdlozJednotky of the selection does not write into
  // the shared list for them.
  vyber->FNeodlozene = vyber->PocetRadku();
  vyber->SetridRadkyPodle("OchrPrir_SpecOchr_Zona_Orgur_ODD", true);
  return vyber;
}

void TSkupinyOchrPrirMN::PredZapisem() {
  // The sort moves the rows: the units of all of them go to the list first, as the next compartment
  // would send them. Rows kept as records have theirs there already, and stay records.
  if (ElementsOnDemand()) FPrvniZaznamOddeleni = static_cast<std::size_t>(-1);
  else OdlozJednotky();
  SetridRadkyPodle("OchrPrir_SpecOchr_Zona_Orgur_ODD", false);
  // After the sort a position no longer tells old rows from new ones, so all of them are marked as
  // done.
  FNeodlozene = PocetRadku();
}

// The changes compare a row with the one before it as the rows are read in order (RadekKCteni), so a
// selection kept as records is read without making its rows.
bool TSkupinyOchrPrirMN::ZmenaOchrLokality(int iv) {
  // The first row has none before it and counts as a change, as does a position outside the set.
  if (iv <= 0 || iv >= PocetRadku()) return true;
  auto* a = dynamic_cast<TSkupinyOchrPrir*>(&RadekKCteni(iv));
  auto* b = dynamic_cast<TSkupinyOchrPrir*>(&RadekKCteni(iv - 1));
  // The code alone is compared, which tells the sites apart within a selection of one kind.
  return !a || !b || a->SpecOchr != b->SpecOchr;
}

// Each of these tests includes the coarser one before it, so a new site also counts as a new zone,
// even when the zone numbers are equal.
bool TSkupinyOchrPrirMN::ZmenaOchrLokalityCiZony(int iv) {
  if (ZmenaOchrLokality(iv)) return true;
  auto* a = dynamic_cast<TSkupinyOchrPrir*>(&RadekKCteni(iv));
  auto* b = dynamic_cast<TSkupinyOchrPrir*>(&RadekKCteni(iv - 1));
  // No test for null is needed: ZmenaOchrLokality has returned true for a missing row or one of
  // another class.
  return a->Zona != b->Zona;
}

// A new site or zone starts a new level too, even when the three codes stay the same.
bool TSkupinyOchrPrirMN::ZmenaOrgUr(int iv) {
  if (ZmenaOchrLokalityCiZony(iv)) return true;
  auto* a = dynamic_cast<TSkupinyOchrPrir*>(&RadekKCteni(iv));
  auto* b = dynamic_cast<TSkupinyOchrPrir*>(&RadekKCteni(iv - 1));
  // The codes are compared, not the names, so two levels that share a name still count as
  // different.
  return a->OrgUR1Och != b->OrgUR1Och || a->OrgUR2Och != b->OrgUR2Och || a->OrgUR3Och != b->OrgUR3Och;
}

}  // namespace dozizi::stats
