// mnoziny.cpp — operations over whole sets of stands, stand groups and special statuses.
#include "model/levels/mnoziny.h"

#include <string>
#include <vector>

#include "common/designations.h"
#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using detail::Prvky;

namespace {

// Searches, renames, merges and sorts the elements of whole sets. The look-ups flatten the stands
// into one vector of groups or storeys and pass it with a condition to PosledniShoda, which picks
// the last match and tells whether it was the only one. The changing operations work on the sets
// themselves, where the order of removing, inserting and renaming matters. Merging groups ends
// each step by composing the designation anew and, on request, by recomputing the area from the
// storeys.
std::vector<TPorost*> PorostySady(TPorostMN& mn) { return Prvky<TPorost>(&mn); }

std::vector<TPorostniSkupina*> SkupinyPorostu(TPorost& p) {
  return Prvky<TPorostniSkupina>(p.MnozinaKdyzJe(TSlotMN::Skupina));
}

std::vector<TEtaz*> EtazeSkupiny(TPorostniSkupina& s) { return Prvky<TEtaz>(s.MnozinaKdyzJe(TSlotMN::Etaz)); }

// The area of a group as its published property reads it (two decimals, or the measured area when
// the group uses it as its area).
double PlochaSkupinyCtena(TPorostniSkupina& s) {
  // Falls back to GetPlocha when the class has no PSK_P property or the property has no float
  // reader.
  const framework::TPropInfo* p = s.GetClass().FindProperty("PSK_P");
  return (p && p->GetFloat) ? p->GetFloat(s) : s.GetPlocha();
}

// The group's area setter: values of 0.001 ha or less are ignored.
void NastavPlochuSkupiny(TPorostniSkupina& s, double plocha) {
  if (plocha > 0.001) s.SetPlocha(plocha);
}

// Whether the keyword stands in t; its position in p.
bool NajdiKlicoveSlovo(const std::string& t, const std::string& klic, std::size_t& p) {
  p = t.find(klic);
  return p != std::string::npos;
}

}  // namespace

std::string PrvniVolneOznPorostu(TPorostMN& mn) {
  const std::vector<TPorost*> porosty = PorostySady(mn);
  // Tries the characters from "a" to "~", so "{" follows "z"; with a, b and d taken the result is
  // "c". When all of them are taken the result is empty.
  for (char c = 'a'; c < '\x7f'; ++c) {
    const std::string pismeno(1, c);
    bool obsazeno = false;
    for (TPorost* p : porosty) obsazeno = obsazeno || p->GetPOR() == pismeno;
    if (!obsazeno) return pismeno;
  }
  return {};
}

namespace {

// The last of the elements that vyhovuje accepts; jenJedna tells whether no other one was accepted.
template <class T, class F>
T* PosledniShoda(const std::vector<T*>& prvky, F&& vyhovuje, bool& jenJedna) {
  T* nalez = nullptr;
  int pocet = 0;
  // The walk goes on after a match, both to count the matches and because the condition may report
  // something about each element, as JeVzorem does.
  for (T* x : prvky)
    if (vyhovuje(*x)) {
      nalez = x;
      ++pocet;
    }
  jenJedna = pocet <= 1;
  return nalez;
}

// Groups come out stand by stand in set order, and this order decides which match counts as the
// last one.
std::vector<TPorostniSkupina*> VsechnySkupiny(TPorostMN& mn) {
  std::vector<TPorostniSkupina*> out;
  for (TPorost* p : PorostySady(mn))
    for (TPorostniSkupina* s : SkupinyPorostu(*p)) out.push_back(s);
  return out;
}

}  // namespace

TPorostniSkupina* HledanaPSK(TPorostMN& mn, const std::string& psk, bool& jenJedna) {
  // Blanks are removed on both sides, so "1 a" finds "1a"; upper and lower case stay distinct,
  // unlike in VzorovaPSK.
  const std::string hledana = common::BezMezer(psk);
  return PosledniShoda(
      VsechnySkupiny(mn), [&](TPorostniSkupina& s) { return common::BezMezer(s.GetPSK()) == hledana; }, jenJedna);
}

TEtaz* HledanaEtaz(TPorostMN& mn, const std::string& etaz, bool& jenJedna) {
  const std::string hledana = common::BezMezer(etaz);
  std::vector<TEtaz*> etaze;
  for (TPorostniSkupina* s : VsechnySkupiny(mn))
    for (TEtaz* e : EtazeSkupiny(*s)) etaze.push_back(e);
  return PosledniShoda(etaze, [&](TEtaz& e) { return common::BezMezer(e.GetETAZ()) == hledana; }, jenJedna);
}

namespace {

// Whether group s names the designation d (blanks removed, lower case) in its template list.
bool JeVzorem(TPorostniSkupina& s, const std::string& d, bool& chyba) {
  // The text with its blanks is kept beside the stripped one, because only a comparison of the two
  // shows whether the keyword itself was written with blanks.
  const std::string puvodni = sys::Lower(s.GetPSK_TEXT());
  const std::string t = common::BezMezer(puvodni);
  // The accented spelling is tried first; klic keeps the spelling that was found, since its length
  // and the messages below depend on it.
  std::string klic = "také::";
  std::size_t p = 0;
  if (!NajdiKlicoveSlovo(t, klic, p)) {
    klic = "take::";
    if (!NajdiKlicoveSlovo(t, klic, p)) return false;
  }
  // "ta ke::" is found only in the stripped text, so it is reported, yet its list is still read
  // and can give a match.
  if (puvodni.find(klic) == std::string::npos) {
    chyba = true;
    ui::Ui().ShowMessage("V porostní skupině " + s.GetCeleOznaceni() + " ,nesmí být ve slově \"" + klic +
                         "\" mezery.");
  }
  // For "take::1a, 2b; x" the stripped rest is "1a,2b;x", and cutting at the semicolon leaves
  // "1a,2b". Position and keyword length are both counted in bytes, so the accented letter does
  // not shift the cut.
  const std::string seznam = t.substr(p + klic.size());
  const std::size_t konec = seznam.find(';');
  if (konec == std::string::npos) {
    chyba = true;
    ui::Ui().ShowMessage("Chyba u " + s.GetCeleOznaceni() +
                         ". Seznam porostních skupin za \"Take::\" musí být ukončen středníkem.");
    return false;
  }
  const std::string polozky = seznam.substr(0, konec);
  std::size_t od = 0;
  for (;;) {
    const std::size_t carka = polozky.find(',', od);
    // Items are compared whole, so "1" does not match the item "1a"; the last item has no comma
    // after it and runs to the end.
    if (polozky.substr(od, carka == std::string::npos ? std::string::npos : carka - od) == d) return true;
    if (carka == std::string::npos) return false;
    od = carka + 1;
  }
}

}  // namespace

// chyba is set to true on a bad text but not cleared here, so the caller has to set it to false
// first.
TPorostniSkupina* VzorovaPSK(TPorostMN& mn, const std::string& psk, bool& jenJedna, bool& chyba) {
  const std::string d = sys::Lower(common::BezMezer(psk));
  return PosledniShoda(VsechnySkupiny(mn), [&](TPorostniSkupina& s) { return JeVzorem(s, d, chyba); }, jenJedna);
}

void VsunPorMinusZaPorostPosunOznaceni(TPorostMN& mn, TPorost& s) {
  TPorost* m = nullptr;
  for (TPorost* p : PorostySady(mn))
    if (p->GetPOR() == "-") m = p;
  // The membership of s is checked before anything is removed, so a refused call leaves the set
  // untouched.
  if (!m || m == &s || mn.IndexOf(&s) < 0) return;
  mn.RemoveElement(m);
  // Looked up after the removal, because taking out a "-" stand that lies before s moves s down by
  // one.
  const int poz = mn.IndexOf(&s);
  mn.InsertElement(poz, m);
  // Each stand hands its letter to the stand before it and holds "+" meanwhile.
  std::string odlozene;
  const int n = mn.GetCount();
  // With stands a, b, c, "-" and s = b, the order becomes a, "-", b, c. The moved stand then takes
  // "b", the old b takes "c", and the old c is left with "+" until it gets "d" below.
  for (int i = poz + 1; i < n; ++i) {
    auto* p = static_cast<TPorost*>(mn.Get(i));
    odlozene = p->GetPOR();
    p->SetPOR("+");
    static_cast<TPorost*>(mn.Get(i - 1))->SetPOR(odlozene);
  }
  auto* posledni = static_cast<TPorost*>(mn.Get(n - 1));
  // odlozene holds the letter the last stand gave away, so its successor is the next one; an empty
  // letter starts again at "a".
  char dalsi = odlozene.empty() ? 'a' : static_cast<char>(odlozene[0] + 1);
  // After "h" comes "i" and after "k" comes "l"; a confirmed question moves on to "j" or "m".
  if (odlozene == "h" || odlozene == "k") {
    common::TdotazF1 dotaz;
    dotaz.Caption = "Dotaz na označování porostu.";
    dotaz.Label1 = "Označení posledního porostu vychází na \"" + std::string(1, dalsi) + "\".";
    dotaz.Label2 = "Mám toto písmeno přeskočit?";
    if (dotaz.ShowModal()) ++dalsi;
  }
  posledni->SetPOR(std::string(1, dalsi));
  mn.SetAktualniPrvek(m);
  for (int i = poz; i < n; ++i) static_cast<TPorost*>(mn.Get(i))->SetBylEditovan(true);
}

void SmazBileZvlStatuty(TZvlStMN& mn) {
  // Walking down keeps the indexes still to be visited valid when an element is freed.
  for (int i = mn.GetCount() - 1; i >= 0; --i) {
    auto* z = dynamic_cast<TZvlSt*>(mn.Get(i));
    if (z && !BarvaJeAno(z->GetBarva("ZVL_STATUT"))) mn.FreeElementIndex(i);
  }
}

std::int32_t CisloZvlStInduktDopredu(const TZvlSt& z) {
  const std::int32_t v = common::NaCeleCislo(common::JenCislice(z.GetZVL_STATUT()));
  // 2, 6, 10 and 11 become -48, -44, -40 and -39, so they keep their order among themselves and
  // come before the numbers from 0 up.
  return (v == 2 || v == 6 || v == 10 || v == 11) ? v - 50 : v;
}

void SetridInduktDopredu(TZvlStMN& mn) {
  const std::vector<TZvlSt*> st = Prvky<TZvlSt>(&mn);
  // With fewer than two statuses nothing happens, and the current element is not changed either.
  if (st.size() < 2) return;
  bool setrideno = true;
  for (std::size_t i = 0; i + 1 < st.size(); ++i)
    setrideno = setrideno && CisloZvlStInduktDopredu(*st[i]) <= CisloZvlStInduktDopredu(*st[i + 1]);
  // The sort key is named as a property, whose reader TelaMnozin supplies; a rename has to cover
  // both places.
  if (!setrideno) mn.setridPodlePropertyLongInt("cisloZvlStInduktDopredu", true);
  mn.SetAktualniPrvek(mn.Get(0));
}

void SlucSkupinyDleSeznamu(TDilec& d, const std::string& seznam, bool prepocitat) {
  std::string zbytek = seznam;
  // A stand without the first named group leaves the list unconsumed for the next stand. Once a
  // stand has it, the inner loop uses up the whole list, and the next stand then finds no "/" and
  // ends the work.
  for (TPorost* p : Prvky<TPorost>(d.MnozinaKdyzJe(TSlotMN::Porost))) {
    // A list needs at least two names; one without "/" changes nothing.
    const std::size_t lomitko = zbytek.find('/');
    if (lomitko == std::string::npos) return;
    TPorostniSkupinaMN* mn = p->GetPorostniSkupinaMN();
    mn->SetJmenoAktualnihoPrvku(common::NormalizujCastBezNuly(zbytek.substr(0, lomitko)));
    TPorostniSkupina* cil = mn->GetAktualni();
    if (!cil) continue;
    zbytek = zbytek.substr(lomitko + 1);
    for (;;) {
      const std::size_t dalsi = zbytek.find('/');
      // For "1/2/3" the target is 1, the first pass takes "2" and leaves "3", and the second pass
      // finds no further "/" and is the last.
      const std::string jmeno = zbytek.substr(0, dalsi);
      zbytek = dalsi == std::string::npos ? std::string() : zbytek.substr(dalsi + 1);
      mn->SetJmenoAktualnihoPrvku(common::NormalizujCastBezNuly(jmeno));
      TPorostniSkupina* zdroj = mn->GetAktualni();
      // A name that the stand does not have, or that names the target itself, is passed over;
      // otherwise the target would be emptied into itself and freed.
      if (zdroj && zdroj != cil) {
        TEtazMN* zEtazi = zdroj->GetEtazMN();
        for (int i = zEtazi->GetCount() - 1; i >= 0; --i) {
          framework::TElement* e = zEtazi->Get(i);
          // The storey leaves its old set before it enters the new one, so it does not belong to
          // two sets at once.
          zEtazi->RemoveElementIndex(i);
          cil->GetEtazMN()->AddElement(e);
        }
        // Freed once its storeys have moved out, and before the target is renamed, so that its
        // designation is no longer taken if the target is to get it.
        mn->FreeElement(zdroj);
      }
      mn->SetAktualniPrvek(cil);
      cil->SetPSK(cil->GetPSKzEtazi3());
      if (prepocitat) PrepoctiPlochuSkupinyZEtazi(*cil);
      if (dalsi == std::string::npos) break;
    }
  }
}

void PrepoctiPlochuSkupinyZEtazi(TPorostniSkupina& s) {
  const int kPP = DOZIZI_SLOT(TEtaz, "ETAZ_PP");
  const std::vector<TEtaz*> etaze = EtazeSkupiny(s);
  bool nejakaPlocha = false;
  for (TEtaz* e : etaze) nejakaPlocha = nejakaPlocha || e->HodR(kPP) != 0;
  if (!nejakaPlocha) return;
  // Zero is set directly, because NastavPlochuSkupiny would ignore it and the sum would start from
  // the old area.
  s.SetPlocha(0);
  // Each step reads the area back through the published property; partial areas 0.5 and 1.25 lead
  // from 0 over 0.5 to 1.75.
  for (TEtaz* e : etaze) NastavPlochuSkupiny(s, PlochaSkupinyCtena(s) + e->HodR(kPP));
  const double a = PlochaSkupinyCtena(s);
  // Tiny partial areas can still leave a sum of zero, which must not reach the division below.
  if (a == 0) return;
  const int kZakm = DOZIZI_SLOT(TEtaz, "ZAKM");
  for (TEtaz* e : etaze) {
    // A storey with stocking 8 and partial area 1.5 in a group of 2.0 gets 8 * 1.5 / 2.0 = 6.
    e->NastavI(kZakm, framework::RoundToInt32(e->HodI(kZakm) * e->HodR(kPP) / a));
    e->NastavR(DOZIZI_SLOT(TEtaz, "ETAZ_PS"), a);
  }
  s.NastavR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Plocha0"), a);
  s.NastavR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera"), a);
}

TZpusobTisku ZpusobTiskuZeStr(const std::string& text) {
  const std::string t = sys::Lower(text);
  if (t == "tisknout") return TZpusobTisku::tisknout;
  if (t == "netisknout") return TZpusobTisku::netisknout;
  return TZpusobTisku::podleDat;
}

void ZpusobTiskuNaStr(std::uint8_t zpusob, std::string& text) {
  switch (zpusob) {
    case 0: text = "tisknout"; break;
    case 1: text = "netisknout"; break;
    case 2: text = "podle dat"; break;
    default: break;
  }
}

void PriradTransformaciDleMajitele(TOddeleni&, const std::string&) {}

bool vPoliVsudeStejnaHodnota(TPorost& p, const std::string& pole, std::string& hodnota) {
  static const char* const kZnacka = "prvni hodnPole";
  // The marker stands for "no value read yet", so the first element's text replaces it without
  // counting as a difference.
  hodnota = kZnacka;
  bool stejna = true;
  for (TSlotMN slot : {TSlotMN::Skupina, TSlotMN::Bezlesi, TSlotMN::JinyPozemek, TSlotMN::Ostatni}) {
    TLesniMnozina* mn = p.MnozinaKdyzJe(slot);
    // A kind of area for which the stand has no set is skipped and does not affect the result.
    if (!mn) continue;
    for (int i = 0; i < mn->GetCount(); ++i) {
      const std::string t = mn->Get(i)->GetPropertyStringByName(pole);
      if (t == hodnota) continue;
      // For "5", "7", "7" the second text clears the flag and the third cannot set it again;
      // hodnota ends as "7".
      if (hodnota != kZnacka) stejna = false;
      hodnota = t;
    }
  }
  return stejna;
}

}  // namespace dozizi::model

namespace dozizi::model::detail {

void TelaMnozin(const std::string& trida, std::vector<TTelo>& out) {
  // Supplies a body for TZvlSt alone, and just an integer reader; for other class names out stays
  // as it was.
  if (trida != "TZvlSt") return;
  out.push_back({.Jmeno = "CisloZvlStInduktDopredu",
                 .CtiI = [](TLesniPrvek& e) -> std::int64_t { return CisloZvlStInduktDopredu(Jako<TZvlSt>(e)); }});
}

}  // namespace dozizi::model::detail
