// pruchody.cpp — stand passes that apply one routine to each of the stand's area elements, the removal of
// cancelled special statuses and of zero protection codes, and the small tests on protection codes,
// categories and special statuses that the filters and the management-set rules use.
#include <exception>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/codes/doplneni.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;

namespace {

// The stand's area elements: the groups (with `skupiny`), then non-forest areas, other land and, with
// `ostatni`, other areas, each set in order.
std::vector<TLesniPlosnyPrvek*> PlosnePrvky(TPorost& p, bool skupiny, bool ostatni) {
  // The result is a list of plain pointers to elements that stay in their sets. A pass may change
  // the elements or their inner sets, but must not free an element of these four sets while
  // walking the list.
  std::vector<TLesniPlosnyPrvek*> out;
  auto pridej = [&](TLesniMnozina* mn) {
    for (auto* e : Prvky<TLesniPlosnyPrvek>(mn)) out.push_back(e);
  };
  if (skupiny) pridej(p.MnozinaKdyzJe(TSlotMN::Skupina));
  pridej(p.MnozinaKdyzJe(TSlotMN::Bezlesi));
  pridej(p.MnozinaKdyzJe(TSlotMN::JinyPozemek));
  if (ostatni) pridej(p.MnozinaKdyzJe(TSlotMN::Ostatni));
  return out;
}

std::vector<TLesniPlosnyPrvek*> Vsechny(TPorost& p) { return PlosnePrvky(p, true, true); }
// Leaves out the other areas: the forest-type passes (PLT and CIL_HS) use this list, the
// protection passes use Vsechny.
std::vector<TLesniPlosnyPrvek*> PrvniTri(TPorost& p) { return PlosnePrvky(p, true, false); }

// GetCeleOznaceni is called on each concrete type in turn, and an element of any further type
// falls back to its name. The result goes into the error message of SmazNulyVNasOchrPrir.
std::string Kratky(TLesniPlosnyPrvek& e) {
  if (auto* s = dynamic_cast<TPorostniSkupina*>(&e)) return s->GetCeleOznaceni();
  if (auto* b = dynamic_cast<TBezlesi*>(&e)) return b->GetCeleOznaceni();
  if (auto* j = dynamic_cast<TJinyPozemek*>(&e)) return j->GetCeleOznaceni();
  if (auto* o = dynamic_cast<TOstatni*>(&e)) return o->GetCeleOznaceni();
  return e.GetName();
}

// The ranges include both ends, so 13 is cancelled and 14 is kept, 28 to 31 are cancelled and 27
// and 32 are kept. Code 99 depends on the flag, which SmazZruseneStatutyOchPrirProPodyji sets.
bool JeZrusenyStatut(std::int32_t kod, bool sPodyji) {
  if (kod >= 1 && kod <= 13) return true;
  if (kod >= 28 && kod <= 31) return true;
  if (kod == 44 || kod == 45 || kod == 55 || kod == 56 || kod == 57) return true;
  return sPodyji && kod == 99;
}

void SmazZrusene(TPorost& p, bool sPodyji) {
  TLesniMnozina* mn = p.MnozinaKdyzJe(TSlotMN::ZvlSt);
  if (mn == nullptr) return;
  // Walks from the end because freeing an element shifts those behind it; the indexes still to
  // come stay valid.
  for (int i = mn->GetCount() - 1; i >= 0; --i) {
    auto* z = dynamic_cast<TZvlSt*>(mn->Get(i));
    // Members of another type stay in the set: the null test comes before the status is read.
    if (z != nullptr && JeZrusenyStatut(common::NaCeleCislo(z->GetZVL_STATUT()), sPodyji)) mn->FreeElementIndex(i);
  }
}

// Whether some member's property equals the value, both upper-cased and trimmed.
bool MaHodnotu(TLesniMnozina& mn, const char* properta, const std::string& hodnota) {
  return mn.HodnotaPropertyExistuje(properta, hodnota);
}

}  // namespace

void DoplnPLTzLT(TPorost& p) {
  // The look-up's answer is stored as it comes, so a value entered earlier does not survive this
  // pass.
  for (auto* e : PrvniTri(p)) e->NastavS(DOZIZI_SLOT(TLesniPlosnyPrvek, "PLT"), GetPLTdleLT_z_tabulky(*e));
}

// Fills the same PLT field as DoplnPLTzLT from a different look-up; when both run, the later one
// decides.
void DoplnPLTzLTAbyVyhovelMirbe(TPorost& p) {
  for (auto* e : PrvniTri(p))
    e->NastavS(DOZIZI_SLOT(TLesniPlosnyPrvek, "PLT"), GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(*e));
}

void DoplnCIL_HSzLT(TPorost& p) {
  for (auto* e : PrvniTri(p)) e->NastavI(DOZIZI_SLOT(TLesniPlosnyPrvek, "CIL_HS"), GetCIL_HSdleLT_z_tabulky(*e));
}

void DoplnOchrPrirText(TPorost& p) {
  for (auto* e : Vsechny(p)) DoplnOchrPrirText(*e);
}

void DoplnOchrPrir(TPorost& p) {
  for (auto* e : Vsechny(p)) DoplnOchrPrirDleKategPor(*e, true);
}

// Same fill as DoplnOchrPrir with the groups left out, so their protection codes stay as they are.
void DoplnOchrPrirJenBzlJineOst(TPorost& p) {
  for (auto* e : PlosnePrvky(p, false, true)) DoplnOchrPrirDleKategPor(*e, true);
}

void DoplnPoznamkuDleKategPor(TPorost& p) {
  // The stand's own remark is filled before the elements are visited. Special-status texts go in
  // ahead of category texts, and since both are appended to the same remark, this order is the
  // order in which they appear there.
  if (NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek) {
    DoplnZVLDlePorText(p, false);
    DoplnKTGDlePorText(p, false);
  }
  for (auto* e : Vsechny(p)) DoplnPoznamkuDleKategPor(*e);
}

void SmazNulyVNasOchrPrir(TPorost& p) {
  std::string kde;
  try {
    for (auto* e : Vsechny(p)) {
      // Keeps track of progress for the message below: a failure inside an element is reported as
      // "pred" with its mark, and "za" names the last element finished. An exception ends the
      // whole pass, so elements after the failing one keep their zeros.
      kde = "pred " + Kratky(*e);
      SmazNulyVNasOchrPrirVPrvku(*e);
      kde = "za " + Kratky(*e);
    }
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("Chyba v SmazNulyVNasOchrPrir " + kde);
  }
}

void SmazZruseneStatutyOchPrir(TPorost& p) { SmazZrusene(p, false); }
void SmazZruseneStatutyOchPrirProPodyji(TPorost& p) { SmazZrusene(p, true); }

void SmazNulyVNasOchrPrirVPrvku(TLesniPlosnyPrvek& e) {
  // These three kinds are held as sets of numbers, so a zero is a member to be removed rather than
  // a field to be reset.
  for (TSlotMN slot : {TSlotMN::EVL, TSlotMN::NPP, TSlotMN::NPR}) {
    TLesniMnozina* mn = e.MnozinaKdyzJe(slot);
    if (mn == nullptr) continue;
    // Runs backwards so that freeing a member does not move those still to be tested.
    for (int i = mn->GetCount() - 1; i >= 0; --i) {
      auto* n = dynamic_cast<TNasobny_LongInt*>(mn->Get(i));
      if (n == nullptr || n->GetCISLO_LongInt() != 0) continue;
      // The set may still point to this member as its current one; the pointer is cleared first,
      // as it would otherwise refer to a freed object.
      if (mn->GetAktualniPrvek() == n) mn->SetAktualniPrvek(nullptr);
      mn->FreeElementIndex(i);
    }
  }
}

// VybOchr names the kind of protection, trimmed and in any letter case. EVL, NPP and NPR are read
// as text, the other kinds from an integer slot whose name is built from the kind. An unknown kind
// leaves the code empty, which matches nothing but an empty VSpecOchr.
bool KodVybraneOchrPrirOdpovida(TLesniPlosnyPrvek& e, const std::string& VybOchr, const std::string& VSpecOchr) {
  const std::string druh = sys::Upper(common::BezMezer(VybOchr));
  std::string kod;
  if (druh == "EVL" || druh == "NPP" || druh == "NPR") {
    kod = e.GetPropertyStringByName(druh + "_KOD");
  } else if (druh == "PO" || druh == "CHKO" || druh == "NP" || druh == "PP" || druh == "PR" || druh == "SCHU") {
    kod = std::to_string(e.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena(druh + "_KOD")));
  }
  // The star asks for any code at all; an integer slot without a code reads "0", so that counts as
  // none.
  if (VSpecOchr == "*") return !kod.empty() && kod != "0";
  // The "$" on both sides makes the match a whole code: 12 is not found in "$112$", but it is
  // found in "$5$12$".
  return ("$" + kod + "$").find("$" + VSpecOchr + "$") != std::string::npos;
}

bool KodVybraneZonyOdpovida(TLesniPlosnyPrvek& e, const std::string& VybOchr, const std::string& VZona) {
  const std::string druh = sys::Upper(common::BezMezer(VybOchr));
  std::int32_t zona = 0;
  if (druh == "CHKO") zona = e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "CHKO_Z_KOD"));
  else if (druh == "NP") zona = e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "NP_Z_KOD"));
  // The star and the empty text accept every element, whatever the kind. Otherwise the zone is
  // compared as text, and kinds other than CHKO and NP take part with zone 0.
  if (VZona == "*" || VZona.empty()) return true;
  return VZona == std::to_string(zona);
}

// True if one of three sources says so: status 55 or 56 on the stand, a filled EVL list on the
// element, or a nonzero PO code. An element without a stand skips the first test and is still
// judged by the other two.
bool MaEVL_PO_Zvlst55_56(TLesniPlosnyPrvek& e) {
  if (TPorost* p = e.OwnerPorost(); p != nullptr && (EZvl_st(*p, "55") || EZvl_st(*p, "56"))) return true;
  if (!common::BezMezer(e.GetPropertyStringByName("EVL_KODLom")).empty()) return true;
  return e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "PO_KOD")) != 0;
}

bool jeVSeznamu(TNasobny_LongIntMN& mn, const std::string& HlLongInt) { return MaHodnotu(mn, "CISLO_LongInt", HlLongInt); }
bool ObsahujeKategorii(TKategorie1MN& mn, const std::string& hlKateg) { return MaHodnotu(mn, "KATEGORIE", hlKateg); }
bool ObsahujeZvlSt(TZvlStMN& mn, const std::string& HlZvlSt) { return MaHodnotu(mn, "ZVL_STATUT", HlZvlSt); }

// A stand whose status set does not exist, or is of another type, has no status; the question does
// not fail on it.
bool EZvl_st(TPorost& p, const std::string& HLZvl_st) {
  auto* mn = dynamic_cast<TZvlStMN*>(p.MnozinaKdyzJe(TSlotMN::ZvlSt));
  return mn != nullptr && ObsahujeZvlSt(*mn, HLZvl_st);
}

void SetCHKO_Z_POR(TPorost& p, std::int32_t zona) {
  for (auto* e : Vsechny(p)) e->NastavI(DOZIZI_SLOT(TLesniPlosnyPrvek, "CHKO_Z_KOD"), zona);
}

namespace detail {

void TelaPruchodu(const std::string& trida, std::vector<TTelo>& out) {
  if (trida != "TPorost") return;
  // The stand holds no zone of its own here: reading gives 0, while writing hands the zone to
  // every area element of the stand, the other areas included.
  out.push_back({.Jmeno = "CHKO_Z_POR", .CtiI = [](TLesniPrvek&) -> std::int64_t { return 0; },
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { SetCHKO_Z_POR(Jako<TPorost>(e), static_cast<std::int32_t>(v)); }});
  // Has just a write body, as one stand value stands for many elements; the text is passed to each
  // element's own property. KU_KODpor below works the same way.
  out.push_back({.Jmeno = "CIS_TELpor", .PisS = [](TLesniPrvek& e, const std::string& v) {
                   for (auto* x : Vsechny(Jako<TPorost>(e))) x->SetPropertyStringByName("CISLO_TEL_Lom", v);
                 }});
  out.push_back({.Jmeno = "KU_KODpor", .PisS = [](TLesniPrvek& e, const std::string& v) {
                   for (auto* x : Vsechny(Jako<TPorost>(e))) x->SetPropertyStringByName("KU_KOD_xml", v);
                 }});
}

}  // namespace detail

}  // namespace dozizi::model
