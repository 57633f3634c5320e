// hsdlezud.cpp — the management-set derivation from the ZUDWin lists (current and older method), the
// planned intervention and the thinning proposal of a storey.
#include "model/calc/hsdlezud.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/calc/vypocty_p.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "model/levels/nastaveni.h"
#include "model/levels/pristup_p.h"
#include "model/vyhodnocovacpodminek.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using common::BezMezer;
using namespace vypocty;

namespace {

// Marker that a caller leaves in ChybaHSDleZUD to have a failure stored there instead of shown;
// Ohlas compares the field with it exactly. Storing the error replaces the marker, so it has to be
// set again before the next derivation that should not open a message.
constexpr const char* kZapisChybu = "ZAPIS CHYBU";

// One row of the tally: species and share.
struct TRadekTally {
  std::string Drevina;
  // A percentage. VitezSlotuHS compares the sums of these shares with 50.
  std::int32_t Podil;
};

// The storey's species rows, or its afdurureztion rows when it has none.
std::vector<TRadekTally> RadkyTally(TEtaz& e) {
  std::vector<TRadekTally> out;
  for (auto* d : detail::Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)))
    out.push_back({BezMezer(d->GetDR_ZKR()), ZAST(*d)});
  // The presence of species rows decides, not their shares, so the two kinds of rows are never
  // mixed in one tally.
  if (!out.empty()) return out;
  for (auto* z : detail::Prvky<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni)))
    out.push_back({BezMezer(z->GetZAL_DR()), z->HodI(DOZIZI_POLE(TZalesneni, "ZAL_DR_P"))});
  return out;
}

// Null when the storey has no stand group or the group has no stand. The rule checks below then
// treat the stand as having no category and no status.
TPorost* PorostEtaze(TEtaz& e) {
  TPorostniSkupina* s = e.OwnerPorostniSkupina();
  return s ? s->OwnerPorost() : nullptr;
}

// A condition text holds on the unit's current row; an empty one always.
bool PodminkaPlati(TEtaz& e, const std::string& podminka) {
  if (BezMezer(podminka).empty()) return true;
  TVyhodnocovacPodminek* v = VyhodnocovacPodminek();
  TLHC* lhc = detail::LHCNad(e);
  // Without an evaluator or a unit the condition counts as not met, so a rule row that carries one
  // is passed over and the search goes on to other rows.
  if (!v || !lhc) return false;
  return v->Plati(*lhc, podminka);
}

// Parts of a text split at a separator, blanks removed, empty parts dropped.
std::vector<std::string> Casti(const std::string& text, char oddelovac) {
  std::vector<std::string> out;
  std::string cast;
  // The extra separator at the end flushes the last part without separate code after the loop:
  // "21/31" is read as "21/31/" and gives "21" and "31". An empty text gives no parts, which the
  // rule checks rely on.
  for (char c : BezMezer(text) + oddelovac) {
    if (c == oddelovac) {
      if (!cast.empty()) out.push_back(cast);
      cast.clear();
    } else {
      cast += c;
    }
  }
  return out;
}

bool MaKategorii(TPorost* p, const std::string& k) {
  return p && p->GetKategorie1Mn()->HodnotaPropertyExistuje("KATEGORIE", k);
}
bool MaZvlSt(TPorost* p, const std::string& z) {
  return p && p->GetZvlStMn()->HodnotaPropertyExistuje("ZVL_STATUT", z);
}

// (a) a category named in some item is the stand's; (b) every status named in any item is the stand's.
bool RadekSedinaKtgZvlSt(const TDrKtgZUD& r, TPorost* p) {
  // Items are separated by commas, and within an item categories stand before the colon and
  // statuses after it, both split at "/". A row without any category text cannot match here,
  // because nothing would set this flag.
  bool kategorie = false;
  for (const std::string& polozka : Casti(r.FKtg_ZvlSt, ',')) {
    std::string ktg;
    std::string zvl;
    common::RozdelNaDve(polozka, ":", ktg, zvl);
    for (const std::string& k : Casti(ktg, '/'))
      if (MaKategorii(p, k)) kategorie = true;
    // A missing status rejects the row even if a category has already matched, and even if the
    // status belongs to an item whose own category did not match.
    for (const std::string& z : Casti(zvl, '/'))
      if (!MaZvlSt(p, z)) return false;
  }
  return kategorie;
}

// A multi-valued code rule: "V" asks for some code, numbers for each of them.
bool SedisNasobnym(const std::string& pravidlo, TLesniMnozina* mn) {
  // An empty rule has no parts and therefore holds, also with a null set. Parts are joined by
  // "and": "V/12" needs a non-empty set that contains code 12.
  for (const std::string& kod : Casti(pravidlo, '/')) {
    if (sys::Upper(kod) == "V") {
      if (!mn || mn->GetCount() == 0) return false;
    } else if (!mn || !mn->HodnotaPropertyExistuje("CISLO_LongInt", kod)) {
      return false;
    }
  }
  return true;
}

// A single code rule: "V" asks for a non-zero code, a number for that code.
bool SediJednoduchy(const std::string& pravidlo, std::int32_t kod) {
  const std::string p = BezMezer(pravidlo);
  if (p.empty()) return true;
  if (sys::Upper(p) == "V") return kod != 0;
  // The comparison is textual, so a rule written "07" does not match code 7.
  return std::to_string(kod) == p;
}

// Each filled rule field must agree, while an empty one asks nothing. Unlike in
// RadekSedinaKtgZvlSt, all listed categories are required: "a/b" holds only for a stand that has
// both a and b.
bool RadekSediOchrane(const TDrKtgZUD& r, TPorost* p, TPorostniSkupina* s) {
  for (const std::string& k : Casti(r.FKtgZUD, '/'))
    if (!MaKategorii(p, k)) return false;
  for (const std::string& z : Casti(r.FZvlStZUD, '/'))
    if (!MaZvlSt(p, z)) return false;
  if (!SedisNasobnym(r.FEVLklm, s ? s->MnozinaKdyzJe(TSlotMN::EVL) : nullptr)) return false;
  if (!SedisNasobnym(r.FNPPklm, s ? s->MnozinaKdyzJe(TSlotMN::NPP) : nullptr)) return false;
  if (!SedisNasobnym(r.FNPRklm, s ? s->MnozinaKdyzJe(TSlotMN::NPR) : nullptr)) return false;
  const std::pair<const std::string*, const char*> jednoduche[] = {
      {&r.FPOklm, "PO_KOD"}, {&r.FCHKOklm, "CHKO_KOD"}, {&r.FNPklm, "NP_KOD"},
      {&r.FPPklm, "PP_KOD"}, {&r.FPRklm, "PR_KOD"},     {&r.FSCHUklm, "SCHU_KOD"}};
  for (const auto& [pravidlo, pole] : jednoduche) {
    // Without a stand group the code reads as 0, which fits an empty rule or a literal "0" but not
    // "V".
    const std::int32_t kod = s ? s->HodI(Slot(TLesniPlosnyPrvek::Rozlozeni(), pole)) : 0;
    if (!SediJednoduchy(*pravidlo, kod)) return false;
  }
  return true;
}

// The forest type's column of the type matrix; the error text names the type as stored. The storey's
// type does not change during one derivation, so the first answer is kept for its other look-ups.
struct TSloupecLT {
  // Kept apart from Sloup so that a failed look-up is remembered too and is not repeated for the
  // next species.
  bool Spocten = false;
  int Sloup = -1;
  std::string Chyba;
};

bool SloupecLT(TCiselRovez& c, TEtaz& e, TSloupecLT& pamet, int& sloup, std::string& chyba) {
  if (!pamet.Spocten) {
    TPorostniSkupina* s = e.OwnerPorostniSkupina();
    const std::string lt = s ? s->HodS(Slot(TLesniPlosnyPrvek::Rozlozeni(), "LT")) : std::string();
    // A negative column means the type was not found. The error is stored next to it, so later
    // calls in the same derivation return the same text.
    pamet.Sloup = c.GetLesTypKLMMN()->CisloSloupeckuDleLT(lt);
    if (pamet.Sloup < 0) pamet.Chyba = "Lesni typ \"" + lt + "\" neni v ZUDWin.";
    pamet.Spocten = true;
  }
  sloup = pamet.Sloup;
  chyba = pamet.Chyba;
  return sloup >= 0;
}

// Steps 4 and 5: the HS of matrix row cisRadku in the column, or the nearest filled cell to its left.
TOdvozeniHS HSzMatice(TCiselRovez& c, std::int32_t cisRadku, int sloup) {
  THospSoubKLMMN* mn = c.GetHospSoubKLMMN();
  // cisRadku is the number written in the rule row, not a position in the list, so it is first
  // turned into an index. The callers have already checked that the matrix exists.
  const int i = mn->radekDleCisRadku(cisRadku);
  auto* r = i >= 0 ? dynamic_cast<THospSoubZUD*>(mn->Get(i)) : nullptr;
  if (!r) return {0, "V ZUDWin neexistuje řádek číslo " + std::to_string(cisRadku)};
  const std::int32_t hs = common::NaCeleCislo(r->nejblizsiLevyHS(sloup));
  // The value is capped but the error text is set as well. Tally goes by the text, so such a
  // result counts as a failed look-up and 9999 does not win as an HS.
  if (hs > 9999) return {9999, "  Hosp.soub=" + std::to_string(hs) + ". Příliš vysoké číslo."};
  return {hs, {}};
}

// The HS of one species by the rule rows searched from the end (current method).
TOdvozeniHS HSDreviny(TEtaz& e, TCiselRovez& c, TSloupecLT& pamet, const std::string& drevina, bool podpurna) {
  TDrKtgKLMMN* pravidla = c.GetDrKtgKLMMN();
  if (!pravidla) return {0, "Chybí údaje v KLMWIN(DrKtgKLMMN)."};
  if (!c.GetHospSoubKLMMN()) return {0, "Chybí údaje v KLMWIN(HospSoubKLMMN)."};
  TPorost* p = PorostEtaze(e);
  TPorostniSkupina* s = e.OwnerPorostniSkupina();
  const bool dohromady = pravidla->GetKTGaZvlStDohromady();
  const TDrKtgZUD* radek = nullptr;
  // Going backwards and stopping at the first fit gives later rows precedence over earlier ones. A
  // general row therefore belongs before the special rows that override it.
  for (int i = pravidla->GetCount() - 1; i >= 0 && !radek; --i) {
    auto* r = dynamic_cast<TDrKtgZUD*>(pravidla->Get(i));
    if (!r || !r->obsahujeDrevinu(drevina, podpurna)) continue;
    // The list itself says which test applies: categories and statuses read together from one
    // field, or separate fields that include the nature protection codes. The condition text is
    // evaluated last, only for rows that passed the other tests.
    const bool sedi = dohromady ? RadekSedinaKtgZvlSt(*r, p) : RadekSediOchrane(*r, p, s);
    if (sedi && PodminkaPlati(e, r->FSpecPodminka)) radek = r;
  }
  if (!radek) return {0, "V KLMWIN jsem nenašel odpovídající řádek pro kategorii, zvl.st. a ochranu přírody."};
  if (!c.GetLesTypKLMMN()) return {0, "Chybí údaje v KLMWIN(LesTypKLMMN)."};
  int sloup = -1;
  std::string chyba;
  if (!SloupecLT(c, e, pamet, sloup, chyba)) return {0, chyba};
  return HSzMatice(c, radek->FCisRadku, sloup);
}

// The HS of one species for a category text (older method); missing lists are shown at once.
TOdvozeniHS HSDrevinyProKategorii(TEtaz& e, TCiselRovez& c, TSloupecLT& pamet, const std::string& kategorie,
                                  const std::string& drevina, bool podpurna) {
  // A missing list returns HS 0 with an empty error text, so Tally does not count it as a failed
  // look-up; the user has already been told by the message.
  if (!c.GetLesTypKLMMN()) {
    ui::Ui().ShowMessage("Chybí údaje v KLMWIN(LesTypKLMMN).", ui::TMessageKind::Warning);
    return {};
  }
  int sloup = -1;
  std::string chyba;
  if (!SloupecLT(c, e, pamet, sloup, chyba)) return {0, chyba};
  TDrKtgKLMMN* pravidla = c.GetDrKtgKLMMN();
  if (!pravidla) {
    ui::Ui().ShowMessage("Chybí údaje v KLMWIN(DrKtgKLMMN).", ui::TMessageKind::Warning);
    return {};
  }
  // CisloRadkuDrKtgZUD: the last row in list order that fits.
  std::int32_t cisRadku = -1;
  const std::string ktg = BezMezer(kategorie);
  // There is no break on purpose of the rule: a later fitting row overwrites the number of an
  // earlier one, the same precedence that HSDreviny gets by searching backwards.
  for (auto* r : detail::Prvky<TDrKtgZUD>(pravidla))
    if (r->obsahujeKategorii(ktg) && r->obsahujeDrevinu(drevina, podpurna) && PodminkaPlati(e, r->FSpecPodminka))
      cisRadku = r->FCisRadku;
  // No row fitted, since −1 is the starting value.
  if (cisRadku == -1)
    return {0, "Pro drevinu \"" + drevina + "\" a kategorii \"" + kategorie +
                   "\" jsem v ZUDWin nenašel odpovídající řádek."};
  if (!c.GetHospSoubKLMMN()) {
    ui::Ui().ShowMessage("Chybí údaje v KLMWIN(HospSoubKLMMN).", ui::TMessageKind::Warning);
    return {};
  }
  return HSzMatice(c, cisRadku, sloup);
}

using THledani = std::function<TOdvozeniHS(const std::string& drevina, bool podpurna)>;

// The tally over the storey's rows with one look-up.
TOdvozeniHS Tally(TEtaz& e, const THledani& hledej) {
  const std::vector<TRadekTally> radky = RadkyTally(e);
  if (radky.empty()) return {};
  std::vector<TSlotHS> tabulka;
  std::string chyby;
  for (const TRadekTally& r : radky) {
    // Each row is looked up twice, as a main and as a supporting species, and the same share is
    // added to each HS found. A row whose two answers agree thus counts double in the combined
    // total.
    TOdvozeniHS h1 = hledej(r.Drevina, false);
    // Failed main look-ups gather in one slot under −1, so they compete with the real HS values by
    // share instead of dropping out.
    if (!h1.Chyba.empty()) {
      chyby += h1.Chyba + " ";
      h1.HS = -1;
    }
    PricistDoSlotuHS(tabulka, h1.HS, r.Podil, true);
    const TOdvozeniHS h2 = hledej(r.Drevina, true);
    // A failed supporting look-up adds nothing and its error text is dropped; it cannot make the
    // derivation fail.
    if (h2.Chyba.empty()) PricistDoSlotuHS(tabulka, h2.HS, r.Podil, false);
  }
  const int v = VitezSlotuHS(tabulka);
  if (v < 0) return {};
  // The collected errors reach the caller only when the failed share wins. With 70 % resolved to
  // one HS and 30 % failed, the HS is returned and the errors are discarded.
  if (tabulka[static_cast<std::size_t>(v)].HS == -1) return {0, chyby};
  return {tabulka[static_cast<std::size_t>(v)].HS, {}};
}

// Steps 3 and 4 of the derivation: a positive HS is the answer, else the error is told or stored.
std::int32_t Ohlas(TEtaz& e, const TOdvozeniHS& h) {
  // A positive HS is returned without looking at the error text. Otherwise the value, normally 0,
  // still goes back to the caller after the failure is reported.
  if (h.HS > 0) return h.HS;
  const int kChyba = DOZIZI_POLE(TEtaz, "ChybaHSDleZUD");
  if (e.HodS(kChyba) == kZapisChybu)
    e.NastavS(kChyba, h.Chyba);
  else
    ui::Ui().ShowMessage(e.GetCeleOznaceni() + " : " + h.Chyba, ui::TMessageKind::Warning);
  return h.HS;
}

}  // namespace

// --- the tally

void PricistDoSlotuHS(std::vector<TSlotHS>& tabulka, std::int32_t hs, std::int32_t podil, bool hlavni) {
  TSlotHS* slot = nullptr;
  // The whole table is searched for hs before an empty slot is considered, so one HS does not get
  // spread over two slots.
  for (TSlotHS& s : tabulka)
    if (s.HS == hs) {
      slot = &s;
      break;
    }
  // An empty slot is taken over with the shares it already holds. A look-up that gave 0 with share
  // 30, followed by HS 45 with share 40, leaves one slot for 45 with a main share of 70.
  if (!slot)
    for (TSlotHS& s : tabulka)
      if (s.HS == 0) {
        slot = &s;
        break;
      }
  // emplace_back may move the table, but the pointer is taken from its result and nothing is added
  // afterwards.
  if (!slot) slot = &tabulka.emplace_back();
  slot->HS = hs;
  (hlavni ? slot->Hlavni : slot->Podpurne) += podil;
}

// With main/supporting shares of 40/0 and 35/40 the largest main share is 40, below 50, so the
// totals 40 and 75 decide and index 1 wins. With 50/0 and 35/40 the first pass already returns
// index 0.
int VitezSlotuHS(const std::vector<TSlotHS>& tabulka) {
  int nej = -1;
  for (std::size_t i = 0; i < tabulka.size(); ++i)
    if (nej < 0 || tabulka[i].Hlavni > tabulka[static_cast<std::size_t>(nej)].Hlavni) nej = static_cast<int>(i);
  if (nej < 0 || tabulka[static_cast<std::size_t>(nej)].Hlavni >= 50) return nej;
  nej = 0;
  for (std::size_t i = 1; i < tabulka.size(); ++i) {
    const TSlotHS& s = tabulka[i];
    const TSlotHS& n = tabulka[static_cast<std::size_t>(nej)];
    const std::int32_t celkem = s.Hlavni + s.Podpurne;
    const std::int32_t celkemNej = n.Hlavni + n.Podpurne;
    // Both comparisons are strict, so on a complete tie the earlier slot stays, which means the
    // order of the storey's rows matters.
    if (celkem > celkemNej || (celkem == celkemNej && s.Hlavni > n.Hlavni)) nej = static_cast<int>(i);
  }
  return nej;
}

// --- the two methods

TOdvozeniHS HSdleZUDWinNasNovy(TEtaz& e) {
  TCiselRovez* c = detail::CiselRovez(e);
  if (!c) return {};
  // Lives for one derivation only; the look-up lambda shares it by reference, and Tally calls that
  // lambda before this function returns.
  TSloupecLT pamet;
  return Tally(e, [&](const std::string& d, bool podpurna) { return HSDreviny(e, *c, pamet, d, podpurna); });
}

TOdvozeniHS HSdleZUDWinStaryHledej(TEtaz& e) {
  // A standard exception from any step becomes an empty answer, HS 0 without a text, and does not
  // reach the caller.
  try {
    TCiselRovez* c = detail::CiselRovez(e);
    if (!c) return {};
    TPorost* p = PorostEtaze(e);
    if (!p) return {};
    // Shared by all attempts below: they change the category text, while the forest type stays the
    // same.
    TSloupecLT pamet;
    auto tally = [&](const std::string& kategorie) {
      return Tally(e, [&](const std::string& d, bool podpurna) {
        return HSDrevinyProKategorii(e, *c, pamet, kategorie, d, podpurna);
      });
    };
    const auto kategorie = detail::Prvky<TKategorie1>(p->GetKategorie1Mn());
    const auto statuty = detail::Prvky<TZvlSt>(p->GetZvlStMn());
    const std::string C = p->GetKategorie1Mn()->GetKategorieVcetnePrekryvu();
    const std::string Z = p->GetZvlStMn()->GetZvlStVcetnePrekryvu();
    // 1: only this attempt's error text goes to the caller.
    const TOdvozeniHS prvni = tally(BezMezer(Z).empty() ? C : C + ":" + Z);
    if (prvni.HS > 0) return prvni;
    // Holds the latest attempt. Each one runs a complete tally over the storey's rows, and the
    // first positive HS ends the search.
    TOdvozeniHS h = prvni;
    auto zkus = [&](const std::string& text) {
      h = tally(text);
      return h.HS > 0;
    };
    for (auto* z : statuty)   // 2
      if (zkus(C + ":" + z->GetZVL_STATUT())) return h;
    if (zkus(C)) return h;   // 3
    // Steps 4 to 7 need at least one category, and front() on an empty list would be undefined.
    if (kategorie.empty()) return {h.HS, prvni.Chyba};
    const std::string prvniKtg = kategorie.front()->GetKATEGORIE();
    for (auto* z : statuty)   // 4
      if (zkus(prvniKtg + ":" + z->GetZVL_STATUT())) return h;
    if (zkus(prvniKtg)) return h;   // 5
    // Widens the search from the first category to all of them. For categories K1, K2 and status
    // Z1, steps 4 and 5 try K1:Z1 and K1, step 6 tries K1:Z1 and K2:Z1, and step 7 tries K1 and
    // K2.
    for (auto* k : kategorie)   // 6
      for (auto* z : statuty)
        if (zkus(k->GetKATEGORIE() + ":" + z->GetZVL_STATUT())) return h;
    for (auto* k : kategorie)   // 7
      if (zkus(k->GetKATEGORIE())) return h;
    return {h.HS, prvni.Chyba};
  } catch (const std::exception&) {
    return {};
  }
}

std::int32_t HSdleZUDWinNasStary(TEtaz& e) { return Ohlas(e, HSdleZUDWinStaryHledej(e)); }

std::int32_t HSdleZUDWinNas(TEtaz& e) {
  // The sort works on the stand's own category set and must run before the derivation, because the
  // older method takes the first category from that set. Calling HSdleZUDWinNasStary directly
  // leaves the order as it is.
  if (NastaveniModelu().triditKategoriePredHSdleKLMWIN)
    if (TPorost* p = PorostEtaze(e)) p->GetKategorie1Mn()->setridPodlePropertyString("KATEGORIE", true);
  if (NastaveniModelu().PocitatHSdleZUDWinPostaru) return HSdleZUDWinNasStary(e);
  return Ohlas(e, HSdleZUDWinNasNovy(e));
}

// --- interventions

std::string zasahDleZUD(TEtaz& e) {
  TCiselRovez* c = detail::CiselRovez(e);
  if (!c) return "neni CiselRovez";
  // Uses the HS stored in the storey and does not derive it, so a newly derived HS must be written
  // to the storey first.
  return c->zasahDleZUD(EtI(&e, "HS"), VEK(&e));
}

void navrhniProrezavkuDleZUD1(TEtaz& e) {
  // The texts for a missing holder or row simply differ from "p1", so in those cases nothing is
  // proposed.
  if (zasahDleZUD(e) == "p1") e.navrhniProrezavku1();
}

namespace {

// Valuable admixtures spared: the thinning percentage of a minor species divided (conifers), halved
// (broadleaves) or doubled (pioneers), as the two groups are allowed; never above 100.
std::int32_t SetrenePrimesi(const std::string& kod, std::int32_t p, bool deleni, bool nasobeni) {
  static const char* const kTretina[] = {"SM", "SMP", "SMC", "SMS", "SMO", "SME", "SMX", "JD", "JDO",
                                         "JDJ", "JDK", "JDV", "JDX", "DG", "BO", "BOC", "VJ", "LMB",
                                         "BOP", "BOX", "BL", "MD", "MDX", "JX", "OR", "ORC"};
  static const char* const kPolovina[] = {"DB", "DBS", "DBZ", "DBC", "DBP", "DBB", "DBX", "CER", "BK", "HB",
                                          "JV", "KL", "BB", "JVJ", "JVX", "JS", "JSA", "JSU", "JL", "JLH",
                                          "JLV", "LTX", "LP", "LPV", "LPS", "OL", "OLS", "OLZ", "TP", "TPC"};
  static const char* const kDvakrat[] = {"AK", "BR", "BRP", "JR", "BRK", "MK", "TR", "STR", "HR", "JB",
                                         "OS", "JIV", "VR"};
  // The three lists share no code, so at most one rule changes p. The division is on integers: 20
  // becomes 6 by a third, and 1 becomes 0. Codes found in no list keep their percentage.
  if (deleni) {
    for (const char* k : kTretina)
      if (kod == k) p /= 3;
    for (const char* k : kPolovina)
      if (kod == k) p /= 2;
  }
  if (nasobeni)
    for (const char* k : kDvakrat)
      if (kod == k) p *= 2;
  // Doubling can pass the limit: 60 gives 120 and is cut to 100.
  return p > 100 ? 100 : p;
}

}  // namespace

void navrhniProbirkuZTabulek(TEtaz& e, TProbirkaZTabulek druh, const TPlatiRadekProbirky& plati) {
  const bool setrit = NastaveniModelu().ZasetrovatHodnotnePrimesy;
  // Done before the species set is looked at, so a storey without species rows still gets its
  // thinning area, urgency and count.
  if (druh == TProbirkaZTabulek::Cela) {
    e.NastavR(DOZIZI_POLE(TEtaz, "TV_P"), ETAZ_PS(&e));
    e.NastavS(DOZIZI_POLE(TEtaz, "TV_NAL"), VEK(&e) <= 40 ? "1" : "0");
    e.NastavI(DOZIZI_POLE(TEtaz, "TV_POC"), 1);
    if (e.GetVlastnostiMN())
      for (const char* n : {"TV_P", "TV_POC", "TV_NAL"}) ResetujBarvu(e, n);
    e.SetBylEditovan(true);
  }
  TLesniMnozina* mn = e.MnozinaKdyzJe(TSlotMN::Drevina);
  if (!mn) return;
  // The loop moves the current element, since condition texts are evaluated on the current row; it
  // is put back at the end.
  framework::TElement* predtim = mn->GetAktualniPrvek();
  TCiselRovez* c = detail::CiselRovez(e);
  TProbirkaKLMMN* probirky = c ? c->GetProbirkaKLMMN() : nullptr;
  const std::int32_t vek = VEK(&e);
  const int kProcento = DOZIZI_POLE(TDrevina, "N_ProcentoTV");
  for (auto* d : detail::Prvky<TDrevina>(mn)) {
    mn->SetAktualniPrvek(d);
    d->SetBylEditovan(true);
    const std::string kod = BezMezer(d->GetDR_ZKR());
    int i = -1;
    for (auto* r : detail::Prvky<TProbirkaZUD>(probirky)) {
      // Counted before the filters, so i stays the row's position among the thinning rows, which
      // is the index the plati callback expects.
      ++i;
      if (!r->obsahujeDrevinu(kod)) continue;
      const std::string podminka = sys::Upper(BezMezer(r->FPodminka));
      // An empty condition and "VZDY" in any letter case hold without asking. There is no break
      // after a fitting row, so a later one overwrites the result of an earlier one.
      if (!podminka.empty() && podminka != "VZDY" &&
          !(plati ? plati(i, r->FPodminka) : PodminkaPlati(e, r->FPodminka)))
        continue;
      const bool modra = JeModra(*d, "N_ProcentoTV") || JeModra(*d, "N_ObjemHaTV") || JeModra(*d, "DR_TV");
      // With VynechModre a row marked blue in any of the three fields keeps its percentage, but
      // the volumes below are still computed from it.
      if (druh != TProbirkaZTabulek::VynechModre || !modra) {
        std::int32_t p = r->ProcTVPodleVeku(vek);
        // Exactly 25 % no longer counts as a minor species.
        const bool mensinova = ZAST(*d) < 25;
        switch (druh) {
          case TProbirkaZTabulek::Cela:
            // Here sparing depends wholly on the setting. JenKubiky and JenVyhledy tie just the
            // division to it and always allow doubling, and VynechModre applies both regardless of
            // it.
            if (setrit && p > 0 && mensinova) p = SetrenePrimesi(kod, p, true, true);
            break;
          case TProbirkaZTabulek::JenKubiky:
            if (p > 0 && mensinova) p = SetrenePrimesi(kod, p, setrit, true);
            break;
          case TProbirkaZTabulek::JenVyhledy:
            // Tests the percentage already stored in the row, not the one just read from the
            // table.
            if (d->HodI(kProcento) > 0 && mensinova) p = SetrenePrimesi(kod, p, setrit, true);
            break;
          case TProbirkaZTabulek::VynechModre:
            if (p > 0 && mensinova) p = SetrenePrimesi(kod, p, true, true);
            break;
        }
        // The outlook goes to a separate member, so the planned percentage and the volumes stay
        // untouched.
        if (druh == TProbirkaZTabulek::JenVyhledy) d->SpocteneN_ProcentoTVVyhled = p;
        else d->NastavI(kProcento, p);
      }
      if (druh == TProbirkaZTabulek::JenVyhledy) continue;
      // Read back from the row, so it is either the value just set or the kept blue one. At 15 %,
      // a total stock of 240 gives a thinning volume of 36.
      const std::int32_t p = d->HodI(kProcento);
      d->SetObjem("DR_TV", Round(p * d->Objem("DR_ZAS_CEL") / 100.0));
      d->SetObjem("N_ObjemHaTV", Round(p * d->Objem("DR_ZAS_HA") / 100.0));
      // VynechModre leaves the colours alone; clearing them would make the next run overwrite the
      // hand-entered rows.
      if (druh != TProbirkaZTabulek::VynechModre && d->GetVlastnostiMN())
        for (const char* n : {"N_ProcentoTV", "DR_TV", "N_ObjemHaTV"}) ResetujBarvu(*d, n);
    }
  }
  mn->SetAktualniPrvek(predtim);
}

// Passing no callback makes each condition go to the installed evaluator.
void navrhniNavrhniTVpuvProEtaz(TEtaz& e) { navrhniProbirkuZTabulek(e, TProbirkaZTabulek::Cela, nullptr); }

}  // namespace dozizi::model

namespace dozizi::model::detail {

void TelaOdvozeniHS(const std::string& trida, std::vector<TTelo>& out) {
  // The bodies below cast the element to TEtaz, so they may be registered for that class only.
  // Reading HSdleZUDWinNas through them runs the whole derivation, including its possible sort and
  // message.
  if (trida != "TEtaz") return;
  out.push_back({.Jmeno = "HSdleZUDWinNas",
                 .CtiI = [](TLesniPrvek& e) -> std::int64_t { return HSdleZUDWinNas(Jako<TEtaz>(e)); }});
  out.push_back({.Jmeno = "HSdleZUDWinNasStary",
                 .CtiI = [](TLesniPrvek& e) -> std::int64_t { return HSdleZUDWinNasStary(Jako<TEtaz>(e)); }});
  out.push_back({.Jmeno = "zasahDleZUD", .CtiS = [](TLesniPrvek& e) { return zasahDleZUD(Jako<TEtaz>(e)); }});
}

}  // namespace dozizi::model::detail
