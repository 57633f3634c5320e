// pravidla.cpp — the storey rules and the storey's management-set data.
#include "model/calc/pravidla.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "common/yield.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using detail::Jako;
using detail::Prvky;
using detail::TTelo;

namespace {

std::int32_t Vek(TEtaz& e) { return e.HodI(DOZIZI_SLOT(TEtaz, "VEK")); }
double TO_P(TEtaz& e) { return e.HodR(DOZIZI_SLOT(TEtaz, "TO_P")); }


TZpusobVyplneniPovinnehoMZD PravidloMZD(TEtaz& e) {
  if (TLHC* l = detail::LHCNad(e)) return l->ZpusobVyplneniPovinnehoMZD;
  return NastaveniModelu().ZpusobVyplneniPovinnehoMZD;
}


// A whole number from a text with blanks around it; false for anything else.
bool CeleZTextu(const std::string& s, std::int32_t& out) {
  const std::string t = common::Trimmed(s);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  const char* end = t.data() + t.size();
  auto [p, ec] = std::from_chars(b, end, out);
  // The whole text must be used up: "12a" is refused although out already holds 12, so callers
  // must test the result before using out.
  return ec == std::errc() && p == end;
}

}  // namespace

// A species set that exists but has no rows counts the same as no set. An age other than 0 or a
// single species row rules a clearing out, whatever ZAL_DRUH says.
bool JeHolina(TEtaz& e) {
  if (Vek(e) != 0) return false;
  auto* dr = e.MnozinaKdyzJe(TSlotMN::Drevina);
  if (dr && dr->GetCount() > 0) return false;
  const std::string z = e.GetZAL_DRUH();
  return z == "1" || z == "4" || z == "-";
}

bool MusiBytDTO(TEtaz& e) {
  const double to = TO_P(e);
  // Below 80 years any felling volume or area is enough; from 80 on, only a reason code 1 to 6 or
  // an area above 1 ha decides, the last test leaving 1.00 out and taking 1.01 in.
  if (Vek(e) < 80 && (e.Suma("DR_TO") > 0 || to > 0.001)) return true;
  const std::int32_t duvod = common::NaCeleCislo(common::BezMezer(e.HodS(DOZIZI_SLOT(TEtaz, "TO_DUVOD"))));
  if (duvod >= 1 && duvod <= 6) return true;
  return to > 1.001;
}

bool MusiBytMZD(TEtaz& e) {
  const std::int32_t vek = Vek(e);
  const std::int32_t poc = e.HodI(DOZIZI_SLOT(TEtaz, "POC_OBNOVY"));
  const bool holaNeb6 = JeHolina(e) || e.GetZAL_DRUH() == "6";
  const TZpusobVyplneniPovinnehoMZD z = PravidloMZD(e);
  if (z == TZpusobVyplneniPovinnehoMZD::dleTamviky2011) {
    // Under this rule reaching POC_OBNOVY counts only if the management set allows the felling; 0
    // in POC_OBNOVY switches that test off.
    const bool r = vek > 80 || TO_P(e) > 0.004 || (poc > 0 && vek >= poc && PovolenaTezbaDleObmytiHS(e));
    if (!holaNeb6) return r;
    // For a clearing or ZAL_DRUH "6" the result r is passed over: the area decides, 0.08 being too
    // small and 0.09 enough, and a smaller storey needs the value only if one is already held, an
    // entered 0 included.
    if (e.HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS")) >= 0.081) return true;
    return !GetMZDs(e).empty();
  }
  return vek > 80 || TO_P(e) > 0.004 || (poc > 0 && vek >= poc) ||
         (z == TZpusobVyplneniPovinnehoMZD::dleBrondy && e.GetPROC_HS() > 0) || holaNeb6;
}

// −1 in MZD marks a value not entered. It reads as 0 here, so a caller that must tell it from a
// real 0 has to use GetMZDs.
std::int32_t GetMZDi(TEtaz& e) {
  const std::int32_t m = e.HodI(DOZIZI_SLOT(TEtaz, "MZD"));
  return m == -1 ? 0 : m;
}

std::string GetMZDs(TEtaz& e) {
  const std::int32_t m = e.HodI(DOZIZI_SLOT(TEtaz, "MZD"));
  return m == -1 ? std::string() : std::to_string(m);
}

// An empty text clears the value; blanks alone fail the conversion and leave the old one with a
// warning. The text "-1" is stored as the mark itself and reads back empty.
bool SetMZDs(TEtaz& e, const std::string& s) {
  if (s.empty()) {
    e.NastavI(DOZIZI_SLOT(TEtaz, "MZD"), -1);
    return true;
  }
  std::int32_t v = 0;
  if (!CeleZTextu(s, v)) {
    // One bad cell must not stop an import: the old value stays.
    ui::Ui().ShowMessage(e.GetCeleOznaceni() + " MZD \"" + s + "\" není celé číslo, ponechána hodnota " + GetMZDs(e),
                         ui::TMessageKind::Warning);
    return false;
  }
  e.NastavI(DOZIZI_SLOT(TEtaz, "MZD"), v);
  return true;
}

// Judges a text without touching a storey: Text is what would be held, Proc the reason where the
// storey would not give the same back. "1 2" gives "12" with a reason, "12a" gives an empty text
// with a reason, and a plain "12" gives no reason.
TMZDDane MZDDane(const std::string& s) {
  TMZDDane d{common::BezMezer(s), {}};
  std::int32_t v = 0;
  if (d.Text.empty()) return d;
  if (!CeleZTextu(d.Text, v)) {
    d.Proc = sys::ProcNeniCeleCislo(d.Text, INT32_MIN, INT32_MAX) + ", etáž drží MZD jen celým číslem; zůstává prázdné.";
    d.Text.clear();
  } else if (sys::MezeraUvnitr(s)) {
    d.Proc = sys::ProcSpojenych(d.Text);
  } else if (v == -1) {
    d.Proc = "je v etáži značkou nezadaného MZD; zpět se přečte prázdné.";
  }
  return d;
}

// Speaks up only when the held code is the given one in capitals: "sm" held as "SM" gives a
// reason, while equal codes or any other difference give none.
std::string ProcKoduVelkymi(std::string_view dany, std::string_view drzeny) {
  const std::string d = common::Trimmed(dany), h = common::Trimmed(drzeny);
  if (h == d || h != sys::Upper(d)) return {};
  return "kód se drží velkými písmeny; převzato je \"" + h + "\".";
}

// A value the storey holds but does not need is left out of the XML text as well. A needed one
// that was never entered goes out as "0" unless the setting asks for an empty text.
std::string GetMZD_xml(TEtaz& e) {
  if (!MusiBytMZD(e)) return {};
  const std::int32_t m = e.HodI(DOZIZI_SLOT(TEtaz, "MZD"));
  if (m != -1) return std::to_string(m);
  return NastaveniModelu().VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt ? std::string() : "0";
}

bool SetMZD_xml(TEtaz& e, const std::string& s) { return SetMZDs(e, s); }

// Any text other than "A" or nothing is dropped silently and the old value stays. Capitals matter
// because ETAZ_PPzPSK_PdleZUR compares with "A" exactly.
void SetEtVedle(TEtaz& e, const std::string& s) {
  const std::string t = sys::Upper(common::BezMezer(s));
  if (t == "A" || t.empty()) e.NastavS(DOZIZI_SLOT(TEtaz, "EtVedle"), t);
}

bool JeIndex_vxyz(TEtaz& e) { return e.GetETAZ().find_first_of("vxyz") != std::string::npos; }

TCisHs* HospSoubEtaze(TEtaz& e) {
  TCiselRovez* c = detail::CiselRovez(e);
  TCisHsMN* mn = c ? c->GetcisHsMN() : nullptr;
  if (!mn) return nullptr;
  auto* r = dynamic_cast<TCisHs*>(
      mn->PrvekPodleHodnotyProperty("CISLO_HS", std::to_string(e.HodI(DOZIZI_SLOT(TEtaz, "HS")))));
  // The row found, or null, becomes the code list's current row, so even the questions that go
  // through here, such as PovolenaTezbaDleObmytiHS, change that state.
  mn->SetAktualniPrvek(r);
  return r;
}

std::string GetODVOZ_TEZzHS(TEtaz& e) {
  TCisHs* r = HospSoubEtaze(e);
  return r ? r->FODVOZ_TEZ : "D";
}

bool PovolenaTezbaDleObmytiHS(TEtaz& e) {
  TCisHs* r = HospSoubEtaze(e);
  // Only a found row with "N" forbids; a storey whose management set is not in the list is
  // allowed.
  return !(r && r->FPovolenaTezbaPod80DleObmyti == "N");
}

// --- species and afdurureztion rows

void SrovnejDrevinyPodleZastoupeni(TEtaz& e) {
  TDrevinaMN* mn = e.GetDrevinaMN();
  mn->setridPodlePropertyLongInt("ZAST", false);
  const auto rows = Prvky<TDrevina>(mn);
  for (const char* pole : {"JedinaProTO_P", "JedinaProTV_P"}) {
    const int slot = TDrevina::Rozlozeni().SlotPodleJmena(pole);
    bool nekdo = false;
    for (auto* d : rows) nekdo = nekdo || d->HodI(slot) != 0;
    if (!nekdo) continue;
    for (auto* d : rows) d->NastavI(slot, 0);
    // The mark moves to the first row of the new order if some row had it; a storey where no row
    // had it gets none. Having found a mark also proves that rows is not empty.
    rows.front()->NastavI(slot, 1);
  }
}

void SrovnejZalesneniPodleZastoupeni(TEtaz& e) { e.GetZalesneniMN()->setridPodlePropertyLongInt("ZAL_DR_P", false); }

void SmazVicenezJednuJedinouProTV_P(TEtaz& e) {
  const auto rows = Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina));
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i]->NastavI(DOZIZI_SLOT(TDrevina, "JedinaProTV_P"), 0);
}

namespace {

// Codes are compared without blanks and in capitals. When several rows match, the last one is
// returned; with no match the result is null.
template <class T>
T* PodleKodu(TLesniMnozina* mn, int slot, const std::string& zkr) {
  const std::string hledany = sys::Upper(common::BezMezer(zkr));
  T* out = nullptr;
  for (auto* r : Prvky<T>(mn))
    if (sys::Upper(common::BezMezer(r->HodS(slot))) == hledany) out = r;
  return out;
}

template <class T>
bool Dopln1(TLesniMnozina& mn, int slot, const char* coDoplnit) {
  const auto rows = Prvky<T>(&mn);
  T* darce = nullptr;
  int prazdnych = 0;
  for (auto* r : rows) {
    // The >= makes the last of several equal rows the donor.
    if (!darce || r->HodI(slot) >= darce->HodI(slot)) darce = r;
    if (r->HodI(slot) == 0) ++prazdnych;
  }
  if (prazdnych == 0) return false;
  // The donor gives 1 per row served and must keep at least 1 itself; otherwise nothing changes.
  if (darce->HodI(slot) - prazdnych < 1) {
    auto* etaz = dynamic_cast<TEtaz*>(mn.OwnerTypu(TEtaz::ClassInfo()));
    ui::Ui().Log("V etáži " + (etaz ? etaz->GetCeleOznaceni() : std::string()) + " nelze doplnit 1 % do " +
                 std::to_string(prazdnych) + " " + coDoplnit + " bez zastoupení: největší zastoupení je " +
                 std::to_string(darce->HodI(slot)) + " %. Zastoupení ponechána beze změny.");
    return false;
  }
  for (auto* r : rows)
    if (r->HodI(slot) == 0) {
      // The total stays the same: 60, 40, 0, 0 becomes 58, 40, 1, 1. The donor cannot be one of
      // the empty rows, because a donor at 0 was refused above.
      r->NastavI(slot, 1);
      darce->NastavI(slot, darce->HodI(slot) - 1);
    }
  return true;
}

}  // namespace

TDrevina* DrevinaDleDR_ZKR(TEtaz& e, const std::string& zkr) {
  return PodleKodu<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina), DOZIZI_SLOT(TDrevina, "DR_ZKR"), zkr);
}

TZalesneni* ZalesneniDleDR_ZKR(TEtaz& e, const std::string& zkr) {
  return PodleKodu<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni), DOZIZI_SLOT(TZalesneni, "ZAL_DR"), zkr);
}

bool Dopln1procentoDoRadkuBezZastoupeni(TDrevinaMN& mn) {
  return Dopln1<TDrevina>(mn, DOZIZI_SLOT(TDrevina, "ZAST"), "řádků dřevin");
}
bool Dopln1procentoDoRadkuBezZastoupeni(TZalesneniMN& mn) {
  return Dopln1<TZalesneni>(mn, DOZIZI_SLOT(TZalesneni, "ZAL_DR_P"), "řádků zalesnění");
}

// --- storey marks

std::int32_t CisloEtaze(const std::string& oznEtaz) {
  // The first two characters are the number: "08a" gives 8, blanks give 0 and anything not numeric
  // gives −2, so all such marks count as one number in the searches below.
  const std::string c = common::BezMezer(oznEtaz.substr(0, 2));
  if (c.empty()) return 0;
  std::int32_t v = 0;
  return CeleZTextu(c, v) ? v : -2;
}

namespace {

std::vector<TEtaz*> EtazePorostu(TPorost& p) {
  std::vector<TEtaz*> out;
  for (auto* s : Prvky<TPorostniSkupina>(p.MnozinaKdyzJe(TSlotMN::Skupina)))
    for (auto* e : Prvky<TEtaz>(s->MnozinaKdyzJe(TSlotMN::Etaz))) out.push_back(e);
  return out;
}

}  // namespace

int PocetEtaziBezIndexu(TPorost& p, const std::string& oznEtaz) {
  const std::int32_t c = CisloEtaze(oznEtaz);
  int n = 0;
  for (TEtaz* e : EtazePorostu(p)) {
    const std::string& m = e->GetETAZ();
    if (CisloEtaze(m) != c) continue;
    // The third character is the index and a blank there means none. Shorter marks are reported
    // here and not counted, whereas PocetEtaziSIndexem skips them without a word.
    if (m.size() < 3)
      ui::Ui().ShowMessage("V etáži " + e->GetCeleOznaceni() + " krátké označení etáže.*" + m + "*",
                           ui::TMessageKind::Warning);
    else if (m[2] == ' ')
      ++n;
  }
  return n;
}

bool ObsahujeEtazBezIndexu(TPorost& p, const std::string& oznEtaz) { return PocetEtaziBezIndexu(p, oznEtaz) > 0; }

int PocetEtaziSIndexem(TPorost& p, const std::string& oznEtaz) {
  const std::int32_t c = CisloEtaze(oznEtaz);
  int n = 0;
  for (TEtaz* e : EtazePorostu(p)) {
    const std::string& m = e->GetETAZ();
    if (CisloEtaze(m) == c && m.size() > 2 && m[2] != ' ') ++n;
  }
  return n;
}

bool ObsahujeEtazSIndexem(TPorost& p, const std::string& oznEtaz) { return PocetEtaziSIndexem(p, oznEtaz) > 0; }

int PocetEtaziStejnehoOzn(TPorost& p, const std::string& oznEtaz) {
  // Here the whole mark counts, not its number: "8 a" equals "8a", but "08a" does not.
  const std::string hledane = common::BezMezer(oznEtaz);
  int n = 0;
  for (TEtaz* e : EtazePorostu(p))
    if (common::BezMezer(e->GetETAZ()) == hledane) ++n;
  return n;
}

bool ObsahujeMladsiEtazSVyssimIndexem(TPorost& p, const std::string& oznEtaz, std::int32_t vek,
                                      std::string& celeOznSporneEtaze) {
  if (oznEtaz.size() < 3 || oznEtaz[2] == ' ') return false;
  const std::int32_t c = CisloEtaze(oznEtaz);
  for (TEtaz* e : EtazePorostu(p)) {
    const std::string& m = e->GetETAZ();
    if (CisloEtaze(m) != c || m.size() <= 2) continue;
    // The casts keep the byte order the same whether char is signed or not. For "08a" aged 90, a
    // storey "08b" aged 40 is a conflict.
    if (static_cast<unsigned char>(oznEtaz[2]) < static_cast<unsigned char>(m[2]) && Vek(*e) < vek) {
      celeOznSporneEtaze = e->GetCeleOznaceni();
      return true;
    }
  }
  return false;
}

bool ObsahujeShodnouEtaz(TPorost& p, const std::string& oznEtaz) {
  const std::int32_t c = CisloEtaze(oznEtaz);
  int n = 0;
  for (TEtaz* e : EtazePorostu(p)) {
    const std::string& m = e->GetETAZ();
    if (CisloEtaze(m) == c && m.size() > 2 && m == oznEtaz) ++n;
  }
  if (n == 0)
    ui::Ui().ShowMessage("V " + p.GetCeleOznaceni() + " podivná chyba při kontrole jedinečnosti etáže.",
                         ui::TMessageKind::Warning);
  // The storey asked about is expected among those counted, so one match means unique. Two or more
  // answer true, and so does none, after the warning.
  return n != 1;
}

void pridejDrevinuProKolDotAMaly(TEtaz& e) {
  TDrevinaMN* mn = e.GetDrevinaMN();
  const int pred = mn->GetCount();
  mn->SetNovyNeboAktualniPrvek("   ");
  // An unchanged count means that no row was added because a blank one already existed, so nothing
  // is overwritten.
  if (mn->GetCount() == pred) {
    common::ZpravaSPipnutim("Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek.");
    return;
  }
  TDrevina* d = mn->GetAktualni();
  if (!d) return;
  d->SetDR_ZKR("   ");
  d->SetVazba(e.GetRId());
  if (NastaveniModelu().NabizetZast100) {
    const int sZast = DOZIZI_SLOT(TDrevina, "ZAST");
    std::int32_t soucet = 0;
    for (auto* r : Prvky<TDrevina>(mn))
      if (r != d) soucet += r->HodI(sZast);
    d->NastavI(sZast, 100 - soucet);
    d->VlastnostiMNCreateKdyzNejsou();
    d->SetBarva("ZAST", clAqua);
  }
}

bool MaNejvyssiZastZEtaze(TDrevina& d) {
  TEtaz* e = d.OwnerEtaz();
  if (!e) return true;
  const int sZast = DOZIZI_SLOT(TDrevina, "ZAST");
  // Rows with the same code do not compete, which also leaves d itself out. A tie counts against:
  // at 40, 40 and 20 neither of the first two has the highest share.
  for (auto* r : Prvky<TDrevina>(e->MnozinaKdyzJe(TSlotMN::Drevina)))
    if (r->GetDR_ZKR() != d.GetDR_ZKR() && r->HodI(sZast) >= d.HodI(sZast)) return false;
  return true;
}

void ZrusDuplicitniPoskozeni(TPoskozeniMN& mn) {
  std::vector<std::int32_t> videne;
  int i = 0;
  while (i < mn.GetCount()) {
    auto* r = dynamic_cast<TPoskozeni*>(mn.Get(i));
    if (r && std::find(videne.begin(), videne.end(), r->GetPOSKOZ_D()) != videne.end()) {
      // After a removal the next row moves to index i, so i must not advance. The first row of
      // each code stays: 3, 5, 3 becomes 3, 5.
      mn.FreeElementIndex(i);
      continue;
    }
    if (r) videne.push_back(r->GetPOSKOZ_D());
    ++i;
  }
}

namespace detail {

void TelaPravidel(const std::string& trida, std::vector<TTelo>& out) {
  if (trida != "TEtaz") return;
  out.push_back({.Jmeno = "JeHolina", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return JeHolina(Jako<TEtaz>(e)); }});
  out.push_back({.Jmeno = "MusiBytMZD", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return MusiBytMZD(Jako<TEtaz>(e)); }});
  out.push_back({.Jmeno = "MusiBytDTO", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return MusiBytDTO(Jako<TEtaz>(e)); }});
  // Writing goes straight to the field, so writing −1 clears the value, and it then reads as 0.
  out.push_back({.Jmeno = "MZDi", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return GetMZDi(Jako<TEtaz>(e)); },
                 .PisI = [](TLesniPrvek& e, std::int64_t v) { e.NastavI(DOZIZI_SLOT(TEtaz, "MZD"), static_cast<std::int32_t>(v)); }});
  out.push_back({.Jmeno = "MZDs", .CtiS = [](TLesniPrvek& e) { return GetMZDs(Jako<TEtaz>(e)); },
                 .PisS = [](TLesniPrvek& e, const std::string& s) { SetMZDs(Jako<TEtaz>(e), s); }});
  out.push_back({.Jmeno = "MZD_xml", .CtiS = [](TLesniPrvek& e) { return GetMZD_xml(Jako<TEtaz>(e)); },
                 .PisS = [](TLesniPrvek& e, const std::string& s) { SetMZD_xml(Jako<TEtaz>(e), s); }});
  out.push_back({.Jmeno = "EtVedle", .PisS = [](TLesniPrvek& e, const std::string& s) { SetEtVedle(Jako<TEtaz>(e), s); },
                 .NadUlozenym = true});
  out.push_back({.Jmeno = "ODVOZ_TEZzHS", .CtiS = [](TLesniPrvek& e) { return GetODVOZ_TEZzHS(Jako<TEtaz>(e)); }});
  out.push_back({.Jmeno = "JeIndex_vxyz", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return JeIndex_vxyz(Jako<TEtaz>(e)); }});
}

}  // namespace detail

}  // namespace dozizi::model
