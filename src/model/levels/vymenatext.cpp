// vymenatext.cpp — area texts, exchange texts, the ORP field, multi-valued codes, special statuses
// and storey descriptions of the level classes.
#include "model/levels/vymenatext.h"

#include "model/calc/pravidla.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/bark.h"
#include "common/ciselnik.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/stringlistelement.h"
#include "framework/propaccess.h"
#include "framework/textroutines.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/nastaveni.h"
#include "model/levels/pristup_p.h"
#include "model/typdatlhp.h"
#include "platform/db/table.h"
#include "platform/sys/numtext.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;
using framework::TElement;

// --- shared steps

namespace detail {

namespace {
// The nearest element of class T up the owners (a set's owner is its level), nil when none.
template <class T>
T* Nad(TElement* x) {
  // The element itself is tested first, so a T returns itself. The walk ends when the owners run
  // out or after 32 elements, so a ring of owners cannot hold it forever.
  for (int krok = 0; x && krok < 32; ++krok) {
    // Most owners on the way are of other classes: the metaclass chain tells so for a fraction of
    // what a failed dynamic_cast costs.
    if (x->InheritsFrom(T::ClassInfo()))
      if (auto* t = dynamic_cast<T*>(x)) return t;
    // Only owner number 0 is followed. An element with several owners is placed by its first one,
    // and a T reachable only through another owner is not found.
    x = x->GetOwnersCount() > 0 ? x->GetOwnerEntity(0) : nullptr;
  }
  return nullptr;
}
}  // namespace

// The owner chain is tried first and GetLHCOwnEnt serves as the fallback, for an element whose
// chain does not lead to a TLHC. Both ways can fail, so callers have to test the result for null.
TLHC* LHCNad(TObecnyLesniPrvek& e) {
  if (TLHC* lhc = Nad<TLHC>(&e)) return lhc;
  return dynamic_cast<TLHC*>(e.GetLHCOwnEnt());
}

TPorost* PorostNad(TLesniPrvek& e) { return Nad<TPorost>(&e); }

TCiselRovez* CiselRovez(TLesniPrvek& e) { return dynamic_cast<TCiselRovez*>(e.GetciselRovez()); }

// Failure comes back as text, not as an exception: without a list the code 612345 gives
// "*zz1*612345", after a failed lookup "i1*zz3*612345". Both markers hold an asterisk, and
// NactiORPzKU relies on that to tell them from a real value.
std::string Hledej(common::tciselnik* c, int slot, const std::string& klic, const std::string& kod,
                   const std::string& vysledek) {
  if (!c) return "*zz1*" + kod;
  // A list that is there but cannot be read, or is of other columns, stops the command that reads it.
  db::TTable* tabulka = c->Tabulka(static_cast<common::tciselnik::TSlot>(slot));
  // Only the lookup sits inside the try. The table is fetched before it, so an exception thrown by
  // Tabulka reaches the caller instead of becoming a marker text.
  try {
    return common::HodnotaZTabulky(tabulka, klic, kod, vysledek, false);
  } catch (const std::exception&) {
    return "i1*zz3*" + kod;
  }
}

std::string Hledej(TLesniPrvek& e, int slot, const std::string& klic, const std::string& kod,
                   const std::string& vysledek) {
  return Hledej(e.GetCiselnik(), slot, klic, kod, vysledek);
}

// Empty pieces at the start or in the middle are kept, an empty piece at the end is dropped:
// "a$$b$" gives "a", "", "b", and an empty text gives no pieces. The separator must not be empty,
// because the search position would then never move on.
std::vector<std::string> Rozdel(const std::string& text, const std::string& oddelovac) {
  std::vector<std::string> out;
  std::size_t od = 0;
  while (true) {
    const std::size_t p = text.find(oddelovac, od);
    if (p == std::string::npos) {
      if (od < text.size()) out.push_back(text.substr(od));
      break;
    }
    out.push_back(text.substr(od, p - od));
    od = p + oddelovac.size();
  }
  return out;
}

// Reads through the getter registered under the name, so a computed property is evaluated, where
// HodR would return the stored slot. A missing property and one without a float getter both read
// as 0.
double Vypoctena(TLesniPrvek& e, const char* jmeno) {
  const framework::TPropInfo* p = e.GetClass().FindProperty(jmeno);
  return p && p->GetFloat ? p->GetFloat(e) : 0.0;
}

}  // namespace detail

std::string TextPlochy(double plocha) { return framework::FloatToStrWP(6, 2, plocha); }

// The point is passed explicitly, so exchange numbers carry it as their decimal mark whatever the
// regional settings are.
std::string CisloXML(double hodnota, int desetinna) { return sys::FormatFixed(hodnota, desetinna, '.'); }

// nearbyint follows the current rounding mode, which by default sends exact halves to the even
// neighbour: 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 0.38.
double NaSetiny(double x) { return std::nearbyint(x * 100.0) / 100.0; }

double CisloZTextu(std::string_view text) { return common::NaReal(text); }

// --- the ORP field

namespace {

// LES_URAD and ORP share this one slot. An offset of 200000 on the stored number marks its second
// form, so code that reads the slot directly has to expect both forms.
int SlotORP() { return DOZIZI_SLOT(TLesniPlosnyPrvek, "LLES_URAD"); }

// Reports an unknown cadastre mode once for each text.
void HlasNeznamyRezim(const std::string& rezim) {
  // Only the last reported text is remembered, for the whole run of the program. Setting many
  // elements under one unknown mode gives one message, and a different text is reported again. The
  // flag byl separates "nothing reported yet" from a remembered text.
  static std::string nahlaseny;
  static bool byl = false;
  if (byl && nahlaseny == rezim) return;
  byl = true;
  nahlaseny = rezim;
  ui::Ui().ShowMessage("Neznámé nastavení Katastr6mist9Mist \"" + rezim +
                       "\" v ZUD.INI. Kód ORP se neukládá.");
}

}  // namespace

// Takes the offset off, so callers see the same number for both stored forms: 205103 and 5103 both
// read as 5103.
std::int32_t GetLES_URAD(const TLesniPlosnyPrvek& e) {
  const std::int32_t v = e.HodI(SlotORP());
  return v >= 200000 ? v - 200000 : v;
}

// A value that already carries the offset is stored as it is, before the mode is looked at. For
// smaller values the mode setting decides whether the offset is added, and an unknown mode leaves
// the slot unchanged.
void SetLES_URAD(TLesniPlosnyPrvek& e, std::int32_t hodnota) {
  const int slot = SlotORP();
  if (hodnota >= 200000) {
    e.NastavI(slot, hodnota);
    return;
  }
  // The setting is normalised before it is compared, so letter case does not matter. The message
  // for an unknown mode shows the setting as it was written.
  std::string rezim = sys::Upper(common::BezMezer(NastaveniModelu().Katastr6mist9Mist));
  if (rezim.empty()) rezim = "DLEDAT";   // the default before the VUZ data module has started
  // DLEDAT keeps the form the element already has: writing 1234 over 205103 stores 201234, writing
  // it over 5103 stores 1234. The old value must therefore be read before the slot is overwritten,
  // and an element still holding 0 gets the plain form.
  if (rezim == "DLEDAT") e.NastavI(slot, e.HodI(slot) >= 200000 ? hodnota + 200000 : hodnota);
  else if (rezim == "KU6MIST") e.NastavI(slot, hodnota + 200000);
  else if (rezim == "KU9MIST") e.NastavI(slot, hodnota);
  else HlasNeznamyRezim(NastaveniModelu().Katastr6mist9Mist);
}

// Stores the offset form whatever the mode setting says: 5103 becomes 205103, and 205103 stays.
// Reading goes through GetLES_URAD, which takes the offset off again.
void SetORP(TLesniPlosnyPrvek& e, std::int32_t hodnota) {
  e.NastavI(SlotORP(), hodnota < 200000 ? hodnota + 200000 : hodnota);
}

// Integer division drops the last five digits, so 510312345 gives 5103. A 32-bit code divided this
// way stays below 21475, so the result never reaches the 200000 mark and the plain form is stored,
// past the mode setting.
void SetLES_URAD_Z_KU_KOD(TLesniPlosnyPrvek& e, std::int32_t kodKu) { e.NastavI(SlotORP(), kodKu / 100000); }

// Looks the code up in the list of cadastres and hands the number found to SetLES_URAD, so the
// mode setting applies. On failure the old value stays and the user is told what the lookup
// returned.
void NactiORPzKU(TLesniPlosnyPrvek& e, std::int32_t kodKu) {
  const std::string kod = std::to_string(kodKu);
  common::tciselnik* c = e.GetCiselnik();
  std::string orp;
  if (c) orp = Hledej(c, common::tciselnik::ktb_Katastry, "Kod", kod, "ORP");
  const std::string cislice = common::JenCislice(orp);
  // The asterisk test has to stand beside the digit test: a marker such as "i1*zz3*612345"
  // contains digits of its own and would otherwise be stored as a code.
  if (!c || orp.empty() || orp.find('*') != std::string::npos || cislice.empty()) {
    ui::Ui().ShowMessage("ORP pro katastr " + kod + " nelze zjistit z číselníku katastrů (" +
                         (c ? orp : std::string("číselníky nejsou")) + "). ORP zůstává " +
                         std::to_string(GetLES_URAD(e)) + ".");
    return;
  }
  SetLES_URAD(e, common::NaCeleCislo(cislice));
}

// Without the lists this does nothing and shows no message, unlike NactiORPzKU. The number from
// VypORP also passes through SetLES_URAD and so follows the mode setting.
void NactiORPzKU6(TLesniPlosnyPrvek& e, std::int32_t kodKu) {
  if (common::tciselnik* c = e.GetCiselnik()) SetLES_URAD(e, c->VypORP(kodKu));
}

// --- multi-valued codes

namespace {

// The two kinds of set keep their number under different property names. A set that is not
// TNasobny_VlastnikMN is treated as one of TNasobny_LongInt members, and PridejPrvek makes the
// same choice, so the two must be changed together.
const char* VlastnostCisla(TLesniMnozina& mn) {
  return dynamic_cast<TNasobny_VlastnikMN*>(&mn) ? "CISLO_TEL" : "CISLO_LongInt";
}

// Null and elements of other classes give 0, the same result as a member that really holds 0.
std::int32_t CisloPrvku(TElement* e) {
  if (auto* l = dynamic_cast<TNasobny_LongInt*>(e)) return l->GetCISLO_LongInt();
  if (auto* v = dynamic_cast<TNasobny_Vlastnik*>(e)) return v->GetCISLO_TEL();
  return 0;
}

// A new member of the set's class holding the number, added to the set.
void PridejPrvek(TLesniMnozina& mn, std::int32_t cislo) {
  // The number is set before the member joins the set, so code run by AddElement already sees it,
  // and once more afterwards, so the member ends with this number whatever joining did to it. The
  // set receives the raw pointer and nothing here deletes it.
  if (dynamic_cast<TNasobny_VlastnikMN*>(&mn)) {
    auto* e = new TNasobny_Vlastnik();
    e->SetCISLO_TEL(cislo);
    mn.AddElement(e);
    e->SetCISLO_TEL(cislo);
  } else {
    auto* e = new TNasobny_LongInt();
    e->SetCISLO_LongInt(cislo);
    mn.AddElement(e);
    e->SetCISLO_LongInt(cislo);
  }
}

// A part of a rebuilt text: an integer (blanks around it allowed), else 0.
std::int32_t CeleZCasti(const std::string& cast) {
  // Stricter than a plain conversion, since one wrong character voids the whole part: " -15 "
  // gives -15, while "12a", "+" and "1 2" give 0.
  const std::string t = common::Trimmed(cast);
  if (t.empty()) return 0;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return 0;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    v = v * 10 + (t[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is. The
    // sign is applied only later, which makes -2147483647 the lowest number accepted; -2147483648
    // gives 0.
    if (v > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(t[0] == '-' ? -v : v);
}

}  // namespace

// A null set reads as an empty text, so callers can pass the result of MnozinaKdyzJe without
// testing it.
std::string NasobneText(TLesniMnozina* mn, const char* oddelovac) {
  return mn ? mn->ZaSebouStr(VlastnostCisla(*mn), oddelovac) : std::string();
}

// Replaces the whole contents of the set. Empty or unreadable parts become members with 0 and
// duplicates are kept, so "12$$x$7$" gives 12, 0, 0, 7. Only a trailing empty part is lost, in
// Rozdel.
void NasobneZTextu(TLesniMnozina& mn, const std::string& text, const char* oddelovac) {
  mn.SmazVsechnyPrvkyVMnozine();
  for (const std::string& cast : Rozdel(text, oddelovac)) PridejPrvek(mn, CeleZCasti(cast));
}

// Adds one number to those present, where NasobneZTextu rebuilds the set. The exact text
// "VymazVse" is a command that empties the set and adds nothing.
void PridejCislo(TLesniMnozina& mn, const std::string& text) {
  if (text == "VymazVse") {
    mn.SmazVsechnyPrvkyVMnozine();
    return;
  }
  // A blank text is ignored for owner numbers only. For the other set it goes on to the conversion
  // like any other text.
  if (dynamic_cast<TNasobny_VlastnikMN*>(&mn) && common::BezMezer(text).empty()) return;
  const std::int32_t cislo = common::NaCeleCislo(text);
  // A number already in the set is not added again, so repeated calls with the same text leave one
  // member.
  for (int i = 0; i < mn.GetCount(); ++i)
    if (CisloPrvku(mn.Get(i)) == cislo) return;
  PridejPrvek(mn, cislo);
}

// An element with no owner set and one with an empty set both export "0", so the exchange text is
// never blank.
std::string GetCISLO_TEL_XML(TLesniPlosnyPrvek& e) {
  const std::string s = NasobneText(e.MnozinaKdyzJe(TSlotMN::NasVlastnik), "$");
  return s.empty() ? "0" : s;
}

// Walks the four kinds of areas in the stand and empties their owner sets. The areas themselves
// stay, and one without an owner set is passed over.
void smazCisloTel(TPorost& p) {
  auto smaz = [](TLesniMnozina* mn) {
    for (auto* e : Prvky<TLesniPlosnyPrvek>(mn))
      if (TLesniMnozina* cisla = e->MnozinaKdyzJe(TSlotMN::NasVlastnik)) cisla->SmazVsechnyPrvkyVMnozine();
  };
  smaz(p.GetPorostniSkupinaMN());
  smaz(p.GetBezlesiMN());
  smaz(p.GetJinyPozemekMN());
  smaz(p.GetOstatniMN());
}

const framework::TMetaClass& TNasobny_LongIntMN::ClassInfo() {
  using C = TNasobny_LongIntMN;
  // Built once, on the first call, and shared from then on. The text properties are marked as not
  // stored because they are put together from the members, which hold the numbers.
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TNasobny_LongIntMN", "model")
          .Object<TNasobny_LongInt>("Nasobny_LongInt", &C::GetAktualni, nullptr).Stored(false)
          .String("CISLO_LongIntVcetnePrekryvu", [](C& m) { return NasobneText(&m, "$"); },
                  [](C& m, const std::string& v) {
                    // Text equal to the current contents is not written, so setting back what was
                    // just read keeps the existing member objects. A rebuild would delete them and
                    // create new ones, leaving pointers to the old ones invalid.
                    if (common::BezMezer(v) != NasobneText(&m, "$")) NasobneZTextu(m, v, "$");
                  }).Stored(false)
          .String("CISLO_LongIntVcetnePrekryvuLom", [](C& m) { return NasobneText(&m, "/"); },
                  [](C& m, const std::string& v) {
                    if (common::BezMezer(v) != NasobneText(&m, "/")) NasobneZTextu(m, v, "/");
                  }).Stored(false)
          .String("PridejCislo_LongInt", nullptr, [](C& m, const std::string& v) { PridejCislo(m, v); }).Stored(false)
          .Build();
  return meta;
}

const framework::TMetaClass& TNasobny_VlastnikMN::ClassInfo() {
  using C = TNasobny_VlastnikMN;
  // The same text forms as for TNasobny_LongIntMN, but the writers here do not compare first: each
  // write of CISLO_TELVcetnePrekryvu or its Lom form deletes the members and creates new ones.
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TNasobny_VlastnikMN", "model")
          .Object<TNasobny_Vlastnik>("Nasobny_Vlastnik", &C::GetAktualni, nullptr).Stored(false)
          .String("CISLO_TELVcetnePrekryvu", [](C& m) { return NasobneText(&m, "$"); },
                  [](C& m, const std::string& v) { NasobneZTextu(m, v, "$"); }).Stored(false)
          .String("CISLO_TELVcetnePrekryvuLom", [](C& m) { return NasobneText(&m, "/"); },
                  [](C& m, const std::string& v) { NasobneZTextu(m, v, "/"); }).Stored(false)
          .String("PridejCislo_TEL", nullptr, [](C& m, const std::string& v) { PridejCislo(m, v); }).Stored(false)
          .Build();
  return meta;
}

// --- special statuses

std::string GetZVL_STATUT_P(TZvlSt& z) {
  // Only the exact text "29" is translated. It goes out as "53" unless the LHC above has
  // ExportProZUR set, and a status with no LHC above it counts as not set.
  const std::string& s = z.GetZVL_STATUT();
  if (s != "29") return s;
  TLHC* lhc = LHCNad(z);
  const bool proZur = lhc && lhc->HodI(DOZIZI_SLOT(TLHC, "ExportProZUR")) != 0;
  return proZur ? s : "53";
}

// Gives an empty text when an earlier row of the same set already exports the same status. The
// translated texts are compared, so rows "29" and "53" without ExportProZUR both stand for "53"
// and the second comes out empty.
std::string GetZVL_STATUT_XML(TZvlSt& z) {
  const std::string p = GetZVL_STATUT_P(z);
  if (TLesniMnozina* mn = z.OwnerLesniMnozina()) {
    for (auto* d : Prvky<TZvlSt>(mn)) {
      // Only rows before this one are compared, which lets the first of several equal rows keep
      // its text.
      if (d == &z) break;
      if (GetZVL_STATUT_P(*d) == p) return {};
    }
  }
  return p;
}

// The position counts from 0 and must not be negative. A position past the last row, or a stand
// without the set, gives an empty text, and nothing is created by reading.
std::string GetPorostZVL_STATUT(TPorost& p, int poradi) {
  const auto rady = Prvky<TZvlSt>(p.MnozinaKdyzJe(TSlotMN::ZvlSt));
  return static_cast<int>(rady.size()) > poradi ? rady[static_cast<std::size_t>(poradi)]->GetZVL_STATUT() : std::string();
}

void SetPorostZVL_STATUT(TPorost& p, int poradi, const std::string& hodnota) {
  TZvlStMN* mn = p.GetZvlStMn();
  // Rows before the wanted position are filled with "0", the recursion working down to the first
  // missing one. Writing "6" to position 2 of an empty set adds "0" at 0, "0" at 1 and then "6".
  if (poradi > 0 && mn->GetCount() < poradi) SetPorostZVL_STATUT(p, poradi - 1, "0");
  if (mn->GetCount() == poradi) {
    // A blank value does not add a row at the end of the set. A row that already exists is still
    // overwritten with the blank below.
    if (common::Trimmed(hodnota).empty()) return;
    mn->SetNovyPrvekVzdy(hodnota);
  }
  const auto rady = Prvky<TZvlSt>(mn);
  if (static_cast<int>(rady.size()) > poradi) rady[static_cast<std::size_t>(poradi)]->SetZVL_STATUT(hodnota);
}

// Joins the rows through GetZVL_STATUT_XML, so repeated statuses drop out: rows "29", "53" and "6"
// without ExportProZUR give "53$6". Skipping the empty texts keeps the separators from doubling.
std::string GetPorostZVL_STATUT_XML(TPorost& p) {
  std::string out;
  for (auto* z : Prvky<TZvlSt>(p.MnozinaKdyzJe(TSlotMN::ZvlSt))) {
    const std::string x = GetZVL_STATUT_XML(*z);
    if (x.empty()) continue;
    if (!out.empty()) out += "$";
    out += x;
  }
  return out;
}

void SetPorostZVL_STATUT_XML(TPorost& p, const std::string& hodnota) {
  // Returns before GetZvlStMn is called, so importing a blank status leaves a stand that has no
  // set as it was.
  if (!p.MnozinaKdyzJe(TSlotMN::ZvlSt) && common::Trimmed(hodnota).empty()) return;
  TZvlStMN* mn = p.GetZvlStMn();
  // The old rows go before the blank test, so a blank text clears an existing set, and any other
  // text replaces the rows instead of adding to them.
  mn->SmazVsechnyPrvkyVMnozine();
  if (common::Trimmed(hodnota).empty()) return;
  for (const std::string& kus : Rozdel(hodnota, "$")) {
    // Empty parts are skipped here, unlike in NasobneZTextu: "6$$10" makes two rows, not three.
    if (kus.empty()) continue;
    mn->SetNovyPrvekVzdy(kus);
    if (auto* z = mn->GetAktualni()) z->SetZVL_STATUT(kus);
  }
}

void SetZVL_ST_Pridej(TPorost& p, const std::string& hodnota) {
  const std::string v = common::BezMezer(hodnota);
  // A blank text adds nothing, and the test comes before GetZvlStMn so the set is not asked for in
  // vain.
  if (v.empty()) return;
  TZvlStMN* mn = p.GetZvlStMn();
  mn->SetNovyPrvek(v);
  if (auto* z = mn->GetAktualni()) z->SetZVL_STATUT(v);
}

// Both marks are normalised before they are compared. The loop does not stop at a match, so the
// last of several groups with the same mark is returned, and null when none has it.
TPorostniSkupina* PorostniSkupinaJmenem(TPorost& p, const std::string& znacka) {
  const std::string z = common::BezMezer(znacka);
  TPorostniSkupina* out = nullptr;
  for (auto* s : Prvky<TPorostniSkupina>(p.GetPorostniSkupinaMN()))
    if (common::BezMezer(s->GetPSK()) == z) out = s;
  return out;
}

// Follows the same rule as PorostniSkupinaJmenem, within one group: the last storey with the mark
// wins, and null means there is none.
TEtaz* EtazJmenem(TPorostniSkupina& s, const std::string& znacka) {
  const std::string z = common::BezMezer(znacka);
  TEtaz* out = nullptr;
  for (auto* e : Prvky<TEtaz>(s.GetEtazMN()))
    if (common::BezMezer(e->GetETAZ()) == z) out = e;
  return out;
}

// --- the unit code of the exchange text

namespace {

// The integer of `vysledek` in the row of ciselnik/<soubor> whose `klic` is the code; nothing when the
// table does not open, the code is not in it or the value is not an integer.
std::optional<std::int32_t> KodZTabulky(TLHC& lhc, const char* soubor, const char* klic, std::int32_t kod,
                                        const char* vysledek) {
  common::tciselnik* c = lhc.GetCiselnik();
  if (!c) return std::nullopt;
  // Opening and reading sit in one try, so a table that cannot be opened looks to the caller just
  // like a code with no row. The table is a local object opened anew on each call.
  try {
    db::TTable t(c->Session());
    t.SetTableName((sys::ProgramFolder() / "ciselnik" / soubor).string());
    t.Open();
    const std::string s = common::Trimmed(common::HodnotaZTabulky(&t, klic, std::to_string(kod), vysledek, false));
    // The text is checked before it is converted, so a blank or non-numeric cell gives "nothing"
    // and cannot pass for a valid code.
    if (s.empty() || !common::JeCislo(s)) return std::nullopt;
    return common::NaCeleCislo(s);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Compares the stored region with the one the property reports. The two differ where the property
// shortens it: for vuz99 data a stored "16A" is reported as "16 ", so "16A" is returned here. When
// they agree the result is empty.
std::string LesniOblastNadZapsanou(TPorost& p) {
  const std::string drzena = common::BezMezer(p.HodS(DOZIZI_SLOT(TPorost, "LES_OBL")));
  return drzena == common::BezMezer(p.GetPropertyStringByName("LES_OBL")) ? std::string() : drzena;
}

// Codes are translated at the border of 100000. With ExportProZUR set, 123456 is looked up in
// LHC_ZUR.DB; without it, 12345 is looked up in LHC_SSL_ZUR.DB. The other two combinations return
// the stored code without opening a table.
std::int32_t GetLHC_KOD_XML(TLHC& lhc) {
  const std::int32_t kod = lhc.GetLHC_KOD();
  const bool proZur = lhc.HodI(DOZIZI_SLOT(TLHC, "ExportProZUR")) != 0;
  if (proZur && kod > 99999) {
    // When this lookup fails the user is told and the stored code is exported. In the opposite
    // direction below, a failed lookup returns the stored code with no message.
    if (auto v = KodZTabulky(lhc, "LHC_ZUR.DB", "LHC_KOD", kod, "LHC_KOD_ZUR")) return *v;
    ui::Ui().ShowMessage("V tabulce \"\\ciselnik\\LHC_ZUR.DB\" není uveden LHC_KOD A LHC_KOD_ZUR exportovaného LHC. "
                         "V XML bude uveden LHC_KOD pro státní správu.");
    return kod;
  }
  if (!proZur && kod < 100000) {
    if (auto v = KodZTabulky(lhc, "LHC_SSL_ZUR.DB", "LHC_KOD_ZUR", kod, "LHC_KOD")) return *v;
  }
  return kod;
}

// --- storey descriptions

std::string GetPopisZast(TEtaz& e) {
  std::string out;
  for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) {
    out += d->GetPropertyStringByName("DR_ZKR") + std::to_string(d->HodI(DOZIZI_SLOT(TDrevina, "ZAST"))) + ", ";
  }
  // Each species adds ", " after itself, so the last two characters are cut: "SM70, BK30, "
  // becomes "SM70, BK30". The size test covers a storey without species, where there is nothing to
  // cut.
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

std::string GetPopisBonVekZakmZast(TEtaz& e) {
  // Without a current species row the site index is left out (its place stays blank).
  auto* dreviny = static_cast<TDrevinaMN*>(e.MnozinaKdyzJe(TSlotMN::Drevina));
  TDrevina* akt = dreviny ? dreviny->GetAktualni() : nullptr;
  // The blanks are added whether or not there is a value, so the parts keep their order: "5 80 9
  // SM70, BK30" with a species row and " 80 9 " without one.
  const std::string bon = akt ? std::to_string(akt->HodI(DOZIZI_SLOT(TDrevina, "BON_A"))) : std::string();
  return bon + " " + std::to_string(e.HodI(DOZIZI_SLOT(TEtaz, "VEK"))) + " " +
         std::to_string(e.HodI(DOZIZI_SLOT(TEtaz, "ZAKM"))) + " " + GetPopisZast(e);
}

// The answer is "I" as soon as one condition holds and "D" when none does. The stand's categories
// and statuses are tested first, then the codes of the group. With ODVOZ_TEZzHS set,
// GetODVOZ_TEZzHS decides alone and none of this is read.
std::string GetODVOZ_TEZ(TEtaz& e) {
  if (NastaveniModelu().ODVOZ_TEZzHS) return GetODVOZ_TEZzHS(e);
  TPorostniSkupina* s = e.OwnerPorostniSkupina();
  // A storey without a group above it can still reach its stand through the owner chain. In that
  // case the stand's conditions are tested and those of the group are skipped.
  TPorost* p = s ? s->OwnerPorost() : PorostNad(e);
  if (p) {
    // The prefix decides, so "21" and "21a" both count.
    for (auto* k : Prvky<TKategorie1>(p->MnozinaKdyzJe(TSlotMN::Kategorie1)))
      if (common::BezMezer(k->GetKATEGORIE()).rfind("21", 0) == 0) return "I";
    TLHC* lhc = LHCNad(*p);
    // Status 2 counts unless the LHC reports GetVerzeProCesSvyc. With no LHC above the stand the
    // flag is false, so status 2 counts. The status is read untranslated, not through
    // GetZVL_STATUT_P.
    const bool cesSvyc = lhc && lhc->GetVerzeProCesSvyc();
    for (auto* z : Prvky<TZvlSt>(p->MnozinaKdyzJe(TSlotMN::ZvlSt))) {
      const std::int32_t v = common::NaCeleCislo(common::BezMezer(z->GetZVL_STATUT()));
      if (v == 6 || v == 10 || v == 11 || (v == 2 && !cesSvyc)) return "I";
    }
  }
  if (s) {
    const std::string npr = s->GetPropertyStringByName("NPR_KOD");
    // Any digit other than 0 counts, wherever it stands in the code, so an empty text, "0" and
    // "00" do not. PR_KOD below counts for any positive value, the two zone codes only for exactly
    // 1.
    if (npr.find_first_of("123456789") != std::string::npos) return "I";
    if (s->HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "PR_KOD")) > 0) return "I";
    if (s->HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "CHKO_Z_KOD")) == 1) return "I";
    if (s->HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "NP_Z_KOD")) == 1) return "I";
  }
  return "D";
}

// --- bodies by name

namespace detail {

namespace {

using P = TLesniPlosnyPrvek;

double Vymera(TLesniPrvek& e) { return e.HodR(DOZIZI_SLOT(P, "Vymera")); }
double Plocha0(TLesniPrvek& e) { return e.HodR(DOZIZI_SLOT(P, "Plocha0")); }

std::string PlochaXML(TLesniPrvek& e) {
  auto& p = Jako<P>(e);
  // PouzivatPlochuJakoVymeru on the element selects Vymera as the exported area in place of
  // Plocha.
  const double x = p.HodI(DOZIZI_SLOT(P, "PouzivatPlochuJakoVymeru")) ? Vymera(e) : p.HodR(DOZIZI_SLOT(P, "Plocha"));
  // Values below 0.00005, zero and negative ones included, export as an empty text. The test looks
  // at the unrounded value, so 0.003 still exports as "0.00".
  return x < 0.00005 ? std::string() : CisloXML(NaSetiny(x), 2);
}
std::string VymeraXML(TLesniPrvek& e) {
  const double x = Vymera(e);
  // Rounded to hundredths but written with four decimals, so 1.2345 exports as "1.2300".
  // Plocha0XML does the same.
  return x < 0.00005 ? std::string() : CisloXML(NaSetiny(x), 4);
}
std::string Plocha0XML(TLesniPrvek& e) {
  const double x = Plocha0(e);
  return x < 0.00005 ? std::string() : CisloXML(NaSetiny(x), 4);
}
// Written through SetPlocha, so whatever that setter does takes effect, while PisVymeru and
// PisPlochu0 below write straight to their slots.
void PisPlochu(TLesniPrvek& e, const std::string& s) { Jako<P>(e).SetPlocha(CisloZTextu(s)); }
void PisVymeru(TLesniPrvek& e, const std::string& s) { e.NastavR(DOZIZI_SLOT(P, "Vymera"), CisloZTextu(s)); }
void PisPlochu0(TLesniPrvek& e, const std::string& s) { e.NastavR(DOZIZI_SLOT(P, "Plocha0"), CisloZTextu(s)); }
std::string PlochaSt(TLesniPrvek& e) { return TextPlochy(Jako<P>(e).GetPlocha()); }
std::string VymeraSt(TLesniPrvek& e) { return TextPlochy(Vymera(e)); }

// Each entry ties a property name to functions that read or write it, CtiI and PisI as a number,
// CtiS and PisS as text. An entry that has only a writer acts as a command: setting the property
// runs the function.
void TelaPlosna(std::vector<TTelo>& out) {
  out.push_back({.Jmeno = "LES_URAD", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return GetLES_URAD(Jako<P>(e)); },
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { SetLES_URAD(Jako<P>(e), static_cast<std::int32_t>(v)); }});
  // The aliases copy the last entry, so this loop has to follow directly after LES_URAD. The copy
  // is taken by value because push_back may move the vector's storage.
  for (const char* n : {"LES_URAD_BZL", "LES_URAD_JP", "LES_URAD_OST"}) {
    TTelo t = out.back();
    t.Jmeno = n;
    out.push_back(t);
  }
  // The store forms of the cadastral code: the plain stored value.
  for (const char* n : {"KU_KOD_BZL", "KU_KOD_JP", "KU_KOD_OST"})
    out.push_back({.Jmeno = n, .CtiI = [](TLesniPrvek& e) -> std::int64_t { return e.HodI(DOZIZI_SLOT(P, "KU_KOD")); },
                   .PisI = [](TLesniPrvek& e, std::int64_t v) { e.NastavI(DOZIZI_SLOT(P, "KU_KOD"), static_cast<std::int32_t>(v)); }});
  // Reads the same number as LES_URAD, but writing goes through SetORP and so stores the offset
  // form in each mode.
  out.push_back({.Jmeno = "ORP", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return GetLES_URAD(Jako<P>(e)); },
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { SetORP(Jako<P>(e), static_cast<std::int32_t>(v)); }});
  out.push_back({.Jmeno = "LES_URAD_Z_KU_KOD",
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { SetLES_URAD_Z_KU_KOD(Jako<P>(e), static_cast<std::int32_t>(v)); }});
  out.push_back({.Jmeno = "NactiORPzKU",
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { NactiORPzKU(Jako<P>(e), static_cast<std::int32_t>(v)); }});
  out.push_back({.Jmeno = "NactiORPzKU6",
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { NactiORPzKU6(Jako<P>(e), static_cast<std::int32_t>(v)); }});
  // The names differ by the kind of area, the functions do not: all of them work on slots of the
  // common base class, so a change here reaches all the kinds at once.
  for (const char* n : {"PSK_P_XML", "BZL_P_XML", "JP_P_XML", "OST_P_XML", "OP_P_XML"})
    out.push_back({.Jmeno = n, .CtiS = PlochaXML, .PisS = PisPlochu});
  for (const char* n : {"PSK_P0_XML", "BZL_P0_XML", "JP_P0_XML", "OST_P0_XML", "OP_P0_XML"})
    out.push_back({.Jmeno = n, .CtiS = Plocha0XML, .PisS = PisPlochu0});
  for (const char* n : {"PSK_V_XML", "BZL_V_XML", "JP_V_XML", "OST_V_XML", "OP_V_XML"})
    out.push_back({.Jmeno = n, .CtiS = VymeraXML, .PisS = PisVymeru});
  // These texts use TextPlochy, so a zero area is formatted as a number here, where the XML forms
  // give an empty text.
  for (const char* n : {"BZL_P_st", "JP_P_st", "OST_P_st"}) out.push_back({.Jmeno = n, .CtiS = PlochaSt, .PisS = PisPlochu});
  for (const char* n : {"BZL_V_st", "JP_V_st", "OST_V_st"}) out.push_back({.Jmeno = n, .CtiS = VymeraSt, .PisS = PisVymeru});
  out.push_back({.Jmeno = "KU_KOD_xml", .CtiS = [](TLesniPrvek& e) {
                   const std::int32_t k = e.HodI(DOZIZI_SLOT(P, "KU_KOD"));
                   return k == 0 ? std::string() : std::to_string(k);
                 },
                 .PisS = [](TLesniPrvek& e, const std::string& v) {
                   // The code is also entered in the cadastre list reached through CiselRovez,
                   // when there is one. The element's own slot is written below in either case, so
                   // a missing list does not lose the code.
                   if (TCiselRovez* cr = CiselRovez(e)) {
                     if (TKodPopisMN* mn = cr->GetKatastryMN()) {
                       mn->SetNovyPrvek(v);
                       if (TElement* r = mn->GetAktualniPrvek()) r->SetPropertyStringByName("Kod", v);
                     }
                   }
                   e.NastavI(DOZIZI_SLOT(P, "KU_KOD"), common::NaCeleCislo(v));
                 }});
  {
    // A second name for the entry just added, so it has to stay directly behind KU_KOD_xml.
    TTelo t = out.back();
    t.Jmeno = "KATUZE_KOD";
    out.push_back(t);
  }
  out.push_back({.Jmeno = "LT", .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavS(DOZIZI_SLOT(P, "LT"), sys::Upper(v)); },
                 .NadUlozenym = true});
  // multi-valued numbers
  out.push_back({.Jmeno = "CISLO_TEL_XML", .CtiS = [](TLesniPrvek& e) { return GetCISLO_TEL_XML(Jako<P>(e)); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NasobneZTextu(*Jako<P>(e).GetNasobny_VlastnikMN(), v, "$"); }});
  // Uses "/" where CISLO_TEL_XML uses "$", and an element without owner numbers reads as an empty
  // text here, not as "0".
  for (const char* n : {"CISLO_TEL_Lom", "CISLO_TEL_BZL", "CISLO_TEL_JP", "CISLO_TEL_OST"})
    out.push_back({.Jmeno = n, .CtiS = [](TLesniPrvek& e) { return NasobneText(e.MnozinaKdyzJe(TSlotMN::NasVlastnik), "/"); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { NasobneZTextu(*Jako<P>(e).GetNasobny_VlastnikMN(), v, "/"); }});
  out.push_back({.Jmeno = "PridejCislo_TEL",
                 .PisS = [](TLesniPrvek& e, const std::string& v) { PridejCislo(*Jako<P>(e).GetNasobny_VlastnikMN(), v); }});
}

void TelaPorostu(std::vector<TTelo>& out) {
  using T = TPorost;
  out.push_back({.Jmeno = "PAS_OHR", .CtiS = [](TLesniPrvek& e) {
                   return sys::Upper(common::BezMezer(e.HodS(DOZIZI_SLOT(T, "PAS_OHR"))));
                 }, .NadUlozenym = true});
  out.push_back({.Jmeno = "PAS_OHR_XML", .CtiS = [](TLesniPrvek& e) {
                   const std::string s = sys::Upper(common::BezMezer(e.HodS(DOZIZI_SLOT(T, "PAS_OHR"))));
                   // A missing value and the placeholder "-" both export as "D". The plain PAS_OHR
                   // above returns them unchanged.
                   return (s.empty() || s == "-") ? std::string("D") : s;
                 }, .NadUlozenym = true});
  out.push_back({.Jmeno = "LES_OBL", .CtiS = [](TLesniPrvek& e) {
                   const std::string& s = e.HodS(DOZIZI_SLOT(T, "LES_OBL"));
                   if (e.GetTypDatLHP() != TTypDatLHP::vuz99) return s;
                   // For vuz99 data only the first two characters are shown, followed by a blank:
                   // "16A" reads as "16 ". The slot keeps the full text, which
                   // LesniOblastNadZapsanou relies on.
                   return sys::Utf8Copy(s, 0, 2) + " ";
                 }, .NadUlozenym = true});
  out.push_back({.Jmeno = "LES_OBL_XML", .CtiS = [](TLesniPrvek& e) {
                   // Read through the property and not the slot, so the shortening for vuz99 data
                   // applies to the exported text too.
                   return common::BezMezer(e.GetPropertyStringByName("LES_OBL"));
                 }, .NadUlozenym = true});
  out.push_back({.Jmeno = "LES_PODOBL_XML", .CtiS = [](TLesniPrvek& e) {
                   return common::BezMezer(e.HodS(DOZIZI_SLOT(T, "LES_PODOBL")));
                 }, .NadUlozenym = true});
  out.push_back({.Jmeno = "VLASTNIK", .CtiS = [](TLesniPrvek& e) {
                   // One text made of two slots: MAJ_DRUH 3 and MAJ_KOD "42" give "300042". The
                   // zeros on the left keep the code part at five characters, which the writer
                   // needs to split the text again.
                   return std::to_string(e.HodI(DOZIZI_SLOT(T, "MAJ_DRUH"))) +
                          common::DoplnZleva(e.HodS(DOZIZI_SLOT(T, "MAJ_KOD")), 5, U'0');
                 },
                 .PisS = [](TLesniPrvek& e, const std::string& v) {
                   // The length is checked before either slot is touched, so a wrong text changes
                   // nothing. "300042" is split into 3 and "00042", and the second part keeps its
                   // zeros.
                   if (sys::Utf8Length(v) != 6) {
                     ui::Ui().ShowMessage("U porostu " + Jako<T>(e).GetCeleOznaceni() + " není vlastník \"" + v +
                                          "\" šestimístný.");
                     return;
                   }
                   e.NastavI(DOZIZI_SLOT(T, "MAJ_DRUH"), common::NaCeleCislo(sys::Utf8Copy(v, 0, 1)));
                   e.NastavS(DOZIZI_SLOT(T, "MAJ_KOD"), sys::Utf8Copy(v, 1, 5));
                 }});
  // The three names stand for the rows at positions 0, 1 and 2. Writing a later one to a stand
  // with fewer rows fills the gap with "0", as SetPorostZVL_STATUT describes.
  out.push_back({.Jmeno = "ZVL_STATUT", .CtiS = [](TLesniPrvek& e) { return GetPorostZVL_STATUT(Jako<T>(e), 0); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { SetPorostZVL_STATUT(Jako<T>(e), 0, v); }});
  out.push_back({.Jmeno = "ZVL_STATUT2", .CtiS = [](TLesniPrvek& e) { return GetPorostZVL_STATUT(Jako<T>(e), 1); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { SetPorostZVL_STATUT(Jako<T>(e), 1, v); }});
  out.push_back({.Jmeno = "ZVL_STATUT3", .CtiS = [](TLesniPrvek& e) { return GetPorostZVL_STATUT(Jako<T>(e), 2); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { SetPorostZVL_STATUT(Jako<T>(e), 2, v); }});
  out.push_back({.Jmeno = "ZVL_STATUT_XML", .CtiS = [](TLesniPrvek& e) { return GetPorostZVL_STATUT_XML(Jako<T>(e)); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { SetPorostZVL_STATUT_XML(Jako<T>(e), v); }});
  for (const char* n : {"POR_TEXT_Vse", "POR_TEXT_Xml"})
    out.push_back({.Jmeno = n, .PisS = [](TLesniPrvek& e, const std::string& v) {
                     auto& radky = Jako<T>(e).GetPOR_TEXT()->Lines;
                     radky.clear();
                     std::size_t od = 0;
                     // The line mark has three characters, hence the step of 3. Unlike Rozdel,
                     // this keeps an empty last line: "a@$&" gives "a" and "", and an empty text
                     // gives one empty line.
                     for (std::size_t p = v.find("@$&"); p != std::string::npos; p = v.find("@$&", od)) {
                       radky.push_back(v.substr(od, p - od));
                       od = p + 3;
                     }
                     radky.push_back(v.substr(od));
                   }});
  out.push_back({.Jmeno = "ZVL_ST_Pridej", .PisS = [](TLesniPrvek& e, const std::string& v) { SetZVL_ST_Pridej(Jako<T>(e), v); }});
  // Joins the statuses as stored, with no translation of "29" and no removal of repeats, unlike
  // ZVL_STATUT_XML.
  out.push_back({.Jmeno = "ZVL_STATUTLom", .CtiS = [](TLesniPrvek& e) {
                   TLesniMnozina* mn = e.MnozinaKdyzJe(TSlotMN::ZvlSt);
                   return mn ? mn->ZaSebouStr("ZVL_STATUT", "/") : std::string();
                 }});
  out.push_back({.Jmeno = "ZVL_STATUTMezery", .CtiS = [](TLesniPrvek& e) {
                   TLesniMnozina* mn = e.MnozinaKdyzJe(TSlotMN::ZvlSt);
                   return mn ? mn->ZaSebouStr("ZVL_STATUT", " ") : std::string();
                 }});
}

void TelaSkupiny(std::vector<TTelo>& out) {
  using T = TPorostniSkupina;
  out.push_back({.Jmeno = "PSK_XML", .CtiS = [](TLesniPrvek& e) { return common::BezMezer(Jako<T>(e).GetPSK()); },
                 .NadUlozenym = true});
  out.push_back({.Jmeno = "STAN_RADA", .CtiS = [](TLesniPrvek& e) {
                   const std::string& slt = e.HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "SLT"));
                   // The second character of SLT, counted in characters and not bytes: "5K1" gives
                   // "K". A shorter text gives an empty result.
                   return sys::Utf8Length(slt) < 2 ? std::string() : sys::Utf8Copy(slt, 1, 1);
                 }});
}

// Rounding first with NaSetiny makes exact halves fall the same way as in the area texts. The
// fields below that call CisloXML directly leave rounding to the formatting.
std::string Xml2(double x) { return CisloXML(NaSetiny(x), 2); }


void TelaEtaze(std::vector<TTelo>& out) {
  using T = TEtaz;
  out.push_back({.Jmeno = "ZAKM_XML", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   const std::int32_t zakm = e.HodI(DOZIZI_SLOT(T, "ZAKM"));
                   // A storey with ZAKM 0, VEK 0 and no species rows exports 10. If any one of the
                   // three is present, the stored value goes out, even when it is 0.
                   if (zakm == 0 && e.HodI(DOZIZI_SLOT(T, "VEK")) == 0 && Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)).empty()) return 10;
                   return zakm;
                 },
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { e.NastavI(DOZIZI_SLOT(T, "ZAKM"), static_cast<std::int32_t>(v)); }});
  out.push_back({.Jmeno = "TO_DUVOD", .CtiS = [](TLesniPrvek& e) { return common::BezMezer(e.HodS(DOZIZI_SLOT(T, "TO_DUVOD"))); },
                 .NadUlozenym = true});
  out.push_back({.Jmeno = "TO_NAL", .CtiS = [](TLesniPrvek& e) { return common::BezMezer(e.HodS(DOZIZI_SLOT(T, "TO_NAL"))); },
                 .NadUlozenym = true});
  out.push_back({.Jmeno = "ODVOZ_TEZ", .CtiS = [](TLesniPrvek& e) { return GetODVOZ_TEZ(Jako<T>(e)); }, .NadUlozenym = true});
  // The start value -1 means "not set": the storey's computed felling percentage is read instead.
  out.push_back({.Jmeno = "M_TEZ_PROC", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   const std::int32_t v = e.HodI(DOZIZI_SLOT(T, "M_TEZ_PROC"));
                   // Only -1 is replaced. A stored 0 is a real entry and is returned as it is.
                   return v == -1 ? Jako<T>(e).GetPROC_HS() : v;
                 }, .NadUlozenym = true});
  out.push_back({.Jmeno = "TV_P_XML", .CtiS = [](TLesniPrvek& e) { return Xml2(e.HodR(DOZIZI_SLOT(T, "TV_P"))); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(T, "TV_P"), CisloZTextu(v)); }});
  out.push_back({.Jmeno = "TO_P_XML", .CtiS = [](TLesniPrvek& e) { return Xml2(e.HodR(DOZIZI_SLOT(T, "TO_P"))); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(T, "TO_P"), CisloZTextu(v)); }});
  out.push_back({.Jmeno = "PRO_P_XML", .CtiS = [](TLesniPrvek& e) { return Xml2(e.HodR(DOZIZI_SLOT(T, "PRO_P"))); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(T, "PRO_P"), CisloZTextu(v)); }});
  out.push_back({.Jmeno = "ETAZ_PP_XML", .CtiS = [](TLesniPrvek& e) { return CisloXML(e.HodR(DOZIZI_SLOT(T, "ETAZ_PP")), 2); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) {
                   e.NastavR(DOZIZI_SLOT(T, "ETAZ_PP"), framework::StrToFloatAnySep(common::BezMezer(v)));
                 }});
  out.push_back({.Jmeno = "ETAZ_PS_XML", .CtiS = [](TLesniPrvek& e) { return CisloXML(e.HodR(DOZIZI_SLOT(T, "ETAZ_PS")), 2); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) {
                   e.NastavR(DOZIZI_SLOT(T, "ETAZ_PS"), framework::StrToFloatAnySep(common::BezMezer(v)));
                 }});
  out.push_back({.Jmeno = "TVYB_P_XML", .CtiS = [](TLesniPrvek& e) { return CisloXML(e.HodR(DOZIZI_SLOT(T, "TVYB_P")), 2); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(T, "TVYB_P"), common::NaReal(v)); }});
  out.push_back({.Jmeno = "ZAL_P_xml", .CtiS = [](TLesniPrvek& e) {
                   const double zal = Jako<T>(e).GetZAL_P();
                   // Only an exact zero exports as empty, with no threshold as in the area texts.
                   // The writer goes through SetZAL_P_VUZ and not straight to the slot.
                   return zal == 0 ? std::string() : CisloXML(zal, 2);
                 },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<T>(e).SetZAL_P_VUZ(CisloZTextu(v)); }});
  out.push_back({.Jmeno = "IEtaze", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   // The position of the storey among those of its group, counted from 0, or -1
                   // when it has no group or is not among the group's storeys.
                   TPorostniSkupina* s = Jako<T>(e).OwnerPorostniSkupina();
                   if (!s) return -1;
                   const auto etaze = Prvky<TEtaz>(s->GetEtazMN());
                   for (std::size_t i = 0; i < etaze.size(); ++i)
                     if (etaze[i] == &e) return static_cast<std::int64_t>(i);
                   return -1;
                 }});
  out.push_back({.Jmeno = "PopisBonVekZakmZast", .CtiS = [](TLesniPrvek& e) { return GetPopisBonVekZakmZast(Jako<T>(e)); }});
  out.push_back({.Jmeno = "PopisZast", .CtiS = [](TLesniPrvek& e) { return GetPopisZast(Jako<T>(e)); }});
  out.push_back({.Jmeno = "DrevinaSMaxZast", .CtiS = [](TLesniPrvek& e) {
                   TDrevina* max = nullptr;
                   for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)))
                     if (!max || d->HodI(DOZIZI_SLOT(TDrevina, "ZAST")) > max->HodI(DOZIZI_SLOT(TDrevina, "ZAST"))) max = d;
                   // Planting rows are looked at only when the storey has no species rows, again
                   // with the first of equal shares winning. A storey with neither gives "xxx".
                   if (max) return max->GetPropertyStringByName("DR_ZKR");
                   TZalesneni* zmax = nullptr;
                   for (auto* z : Prvky<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni)))
                     if (!zmax || z->HodI(DOZIZI_SLOT(TZalesneni, "ZAL_DR_P")) > zmax->HodI(DOZIZI_SLOT(TZalesneni, "ZAL_DR_P")))
                       zmax = z;
                   return zmax ? common::Trimmed(zmax->GetZAL_DR()) : std::string("xxx");
                 }});
  out.push_back({.Jmeno = "PocetRadkuDrevVcetnePoskozeni", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   std::int64_t n = 0;
                   for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) {
                     const int p = static_cast<int>(Prvky<TPoskozeni>(d->MnozinaKdyzJe(TSlotMN::Poskozeni)).size());
                     // A species takes one row for itself, which also holds its first damage, and
                     // one more for each further damage. Species with 0, 1 and 3 damages need 1 +
                     // 1 + 3 = 5 rows.
                     n += 1 + (p > 1 ? p - 1 : 0);
                   }
                   return n;
                 }});
  out.push_back({.Jmeno = "PocetPoskozeniVEtazi", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   std::int64_t n = 0;
                   // Counts damages alone, so species with 0, 1 and 3 damages give 4 here.
                   for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) n += static_cast<std::int64_t>(Prvky<TPoskozeni>(d->MnozinaKdyzJe(TSlotMN::Poskozeni)).size());
                   return n;
                 }});
}

void TelaDreviny(std::vector<TTelo>& out) {
  using T = TDrevina;
  out.push_back({.Jmeno = "DR_ZKR", .CtiS = [](TLesniPrvek& e) { return Jako<T>(e).KodDrevinyProTabulky(); },
                 .NadUlozenym = true});
  out.push_back({.Jmeno = "BON_A_XML", .CtiS = [](TLesniPrvek& e) {
                   const std::int32_t b = e.HodI(DOZIZI_SLOT(T, "BON_A"));
                   return b == 0 ? std::string() : std::to_string(b);
                 },
                 .PisS = [](TLesniPrvek& e, const std::string& v) {
                   // Written through the property and not the slot, so the setter of BON_A takes
                   // part. BON_R below is the other way round: read through the property, written
                   // straight to the slot.
                   e.SetPropertyStringByName("BON_A", std::to_string(common::NaCeleCislo(v)));
                 }});
  out.push_back({.Jmeno = "BON_R_XML", .CtiS = [](TLesniPrvek& e) {
                   const std::string b = e.GetPropertyStringByName("BON_R");
                   return b == "0" ? std::string() : b;
                 },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavI(DOZIZI_SLOT(T, "BON_R"), common::NaCeleCislo(v)); }});
  // The species area is recomputed over the storey's rows on reading; a write stores the plain value.
  out.push_back({.Jmeno = "PLOCHA_DREVINY_XML", .CtiS = [](TLesniPrvek& e) { return Xml2(Vypoctena(e, "PLOCHA_DREVINY")); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) {
                   e.NastavR(DOZIZI_SLOT(T, "PLOCHA_DREVINY"), CisloZTextu(v));
                 }});
  // Computed on reading through the HMOT getter and has no writer here, so the volume cannot be
  // set under this name.
  out.push_back({.Jmeno = "HMOT_XML", .CtiS = [](TLesniPrvek& e) { return CisloXML(Vypoctena(e, "HMOT"), 2); }});
  auto spoj = [](TLesniPrvek& e, const char* vlastnost, const char* oddelovac) {
    std::string out;
    for (auto* p : Prvky<TPoskozeni>(e.MnozinaKdyzJe(TSlotMN::Poskozeni))) {
      const std::string x = p->GetPropertyStringByName(vlastnost);
      // Damages without a text are skipped, so no separator stands next to an empty place.
      if (x.empty()) continue;
      if (!out.empty()) out += oddelovac;
      out += x;
    }
    return out;
  };
  // The lambdas below capture nothing, and a local variable could not be used in them without a
  // capture. A static one can, and it also outlives this call, as it must, since the entries run
  // later.
  static auto sSpoj = spoj;
  out.push_back({.Jmeno = "Poskozeni_Slovne_Prelamane", .CtiS = [](TLesniPrvek& e) { return sSpoj(e, "POSKOZ_Slovne", "@$&"); }});
  out.push_back({.Jmeno = "Poskozeni_Ciselne_Prelamane", .CtiS = [](TLesniPrvek& e) { return sSpoj(e, "POSKOZ_ciselne", "@$&"); }});
  out.push_back({.Jmeno = "Poskozeni_Ciselne_sMezerou", .CtiS = [](TLesniPrvek& e) { return sSpoj(e, "POSKOZ_ciselne", " "); }});
}

void TelaOstatnich(const std::string& trida, std::vector<TTelo>& out) {
  if (trida == "TZalesneni") {
    out.push_back({.Jmeno = "ZAL_DR", .CtiS = [](TLesniPrvek& e) { return common::Trimmed(Jako<TZalesneni>(e).GetZAL_DR()); },
                   .NadUlozenym = true});
    out.push_back({.Jmeno = "ZAL_P_st", .CtiS = [](TLesniPrvek& e) { return TextPlochy(e.HodR(DOZIZI_SLOT(TZalesneni, "ZAL_P"))); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(TZalesneni, "ZAL_P"), CisloZTextu(v)); }});
  } else if (trida == "TPoskozeni") {
    out.push_back({.Jmeno = "POSKOZ_D_xml", .CtiS = [](TLesniPrvek& e) {
                     const std::int32_t d = Jako<TPoskozeni>(e).GetPOSKOZ_D();
                     return d == 0 ? std::string() : std::to_string(d);
                   },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TPoskozeni>(e).SetPOSKOZ_D(common::NaCeleCislo(v)); }});
    out.push_back({.Jmeno = "POSKOZ_R_xml", .CtiS = [](TLesniPrvek& e) {
                     const std::int32_t r = e.HodI(DOZIZI_SLOT(TPoskozeni, "POSKOZ_R"));
                     if (r == 0) return std::string();
                     if (e.GetClass().FindProperty("POSKOZ_R10")) return e.GetPropertyStringByName("POSKOZ_R10");
                     // The stored number is ten times the exported one. Exact halves round to the
                     // even neighbour: 25 gives 2 and 35 gives 4. A class that has the property
                     // POSKOZ_R10 supplies the text itself. Writing multiplies by 10, so 3 is
                     // stored as 30.
                     return std::to_string(static_cast<std::int32_t>(std::nearbyint(r / 10.0)));
                   },
                   .PisS = [](TLesniPrvek& e, const std::string& v) {
                     e.NastavI(DOZIZI_SLOT(TPoskozeni, "POSKOZ_R"), common::NaCeleCislo(v) * 10);
                   }});
  } else if (trida == "TZvlSt") {
    out.push_back({.Jmeno = "ZVL_STATUT_P", .CtiS = [](TLesniPrvek& e) { return GetZVL_STATUT_P(Jako<TZvlSt>(e)); }});
    out.push_back({.Jmeno = "ZVL_STATUT_XML", .CtiS = [](TLesniPrvek& e) { return GetZVL_STATUT_XML(Jako<TZvlSt>(e)); }});
  } else if (trida == "TCastParcely") {
    out.push_back({.Jmeno = "CP_P0", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     // The stored real number is exported as a whole count of ten-thousandths:
                     // 0.1234 gives 1234. Rounding before the cast matters, because a product
                     // lying just under a whole number would otherwise lose one.
                     return static_cast<std::int64_t>(std::nearbyint(e.HodR(DOZIZI_SLOT(TCastParcely, "CP_P0r")) * 10000));
                   }});
    out.push_back({.Jmeno = "PAR_P0", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     return static_cast<std::int64_t>(std::nearbyint(Plocha0(e) * 10000));
                   }});
    out.push_back({.Jmeno = "PAR_V", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     return static_cast<std::int64_t>(std::nearbyint(Vymera(e) * 10000));
                   }});
  } else if (trida == "TBezlesi") {
    // Reads the same slot as BZL_VYUZ. The writer is empty, so a value set under this name is
    // accepted and dropped.
    out.push_back({.Jmeno = "BZL_VYUZ1", .CtiS = [](TLesniPrvek& e) { return e.HodS(DOZIZI_SLOT(TBezlesi, "BZL_VYUZ")); },
                   .PisS = [](TLesniPrvek&, const std::string&) {}});
  } else if (trida == "TLHC") {
    out.push_back({.Jmeno = "LHO", .PisS = [](TLesniPrvek& e, const std::string& v) {
                     // Only "A", in either letter case, is stored as "A". Any other text, an empty
                     // one included, is stored as "N".
                     e.NastavS(DOZIZI_SLOT(TLHC, "LHO"), sys::Upper(common::BezMezer(v)) == "A" ? "A" : "N");
                   }, .NadUlozenym = true});
    // Reading translates the code through GetLHC_KOD_XML, while writing stores the number
    // unchanged, so a value read here and written back can replace the stored code with its
    // translation.
    out.push_back({.Jmeno = "LHC_KOD_XML", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return GetLHC_KOD_XML(Jako<TLHC>(e)); },
                   .PisI = [](TLesniPrvek& e, std::int64_t v) { e.NastavI(DOZIZI_SLOT(TLHC, "LHC_KOD"), static_cast<std::int32_t>(v)); }});
    out.push_back({.Jmeno = "MVYCH_DO40_XML", .CtiS = [](TLesniPrvek& e) { return CisloXML(e.HodR(DOZIZI_SLOT(TLHC, "MVYCH_DO40")), 2); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(TLHC, "MVYCH_DO40"), common::NaReal(v)); }});
    out.push_back({.Jmeno = "VYCH_DO40_XML", .CtiS = [](TLesniPrvek& e) { return CisloXML(e.HodR(DOZIZI_SLOT(TLHC, "VYCH_DO40")), 2); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavR(DOZIZI_SLOT(TLHC, "VYCH_DO40"), common::NaReal(v)); }});
  }
}

}  // namespace

// The class name must match exactly, with no search through base classes. TPorostniSkupina matches
// twice and gets the area entries as well as its own, while a name that matches nothing adds no
// entries.
void TelaVymeny(const std::string& trida, std::vector<TTelo>& out) {
  if (trida == "TLesniPlosnyPrvek" || trida == "TPorostniSkupina" || trida == "TBezlesi" || trida == "TJinyPozemek" ||
      trida == "TOstatni" || trida == "TCastParcely")
    TelaPlosna(out);
  if (trida == "TPorost") TelaPorostu(out);
  if (trida == "TPorostniSkupina") TelaSkupiny(out);
  if (trida == "TEtaz") TelaEtaze(out);
  if (trida == "TDrevina") TelaDreviny(out);
  TelaOstatnich(trida, out);
}

// The collectors append to one vector, so the entries stand in the order of the calls. The class
// name must not be null, as a string is built from it.
std::vector<TTelo> DalsiTela(const char* trida) {
  std::vector<TTelo> out;
  const std::string t = trida;
  TelaVymeny(t, out);
  TelaPloch(t, out);
  TelaKodu(t, out);
  TelaPravidel(t, out);
  TelaPlochSkupiny(t, out);
  TelaOdvozeniHS(t, out);
  TelaMnozin(t, out);
  TelaTisku(t, out);
  TelaDoplnene(t, out);
  return out;
}

}  // namespace detail

}  // namespace dozizi::model
