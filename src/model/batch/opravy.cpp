// opravy.cpp — designation, text, site, region, status and category repairs of a compartment.
#include "model/batch/opravy.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/designations.h"
#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/batch/ramec.h"
#include "model/codes/kody.h"
#include "model/levels/mnoziny.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

int SlotTextuSkupinyOprav() { return DOZIZI_SLOT(TPorostniSkupina, "PSK_TEXT"); }

void PorostMalymi(TPorost& p) { p.SetPOR(sys::Lower(p.GetPOR())); }

std::vector<TEtaz*> EtazeOpravy(TPorostniSkupina& s) { return Prvky<TEtaz>(s.MnozinaKdyzJe(TSlotMN::Etaz)); }

// Group, non-forest and other-land areas of every stand (other areas are not visited).
void ProSkupinyBzlJp(TOddeleni& o, const std::function<void(TLesniPlosnyPrvek&)>& f) {
  ProPlosnePrvky(o, [&](TLesniPlosnyPrvek& e) {
    if (!dynamic_cast<TOstatni*>(&e)) f(e);
  });
}

}  // namespace

// --- designations and texts

void UpravORG_UROVEN3NaJednoMisto(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    const std::int32_t n = common::NaCeleCislo(common::JenCislice(GetORG_UROVENk(p, 3)));
    // Only the last digit of the number stays, so 12 is stored as "2".
    SetORG_UROVENk(p, 3, std::to_string(std::abs(n % 10)));
  });
}

void UberNulyVPSK(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    std::string psk = s.GetPSK();
    // Just one leading zero is replaced, and by a blank, so the characters after it keep their
    // positions for the normalisation: "012" becomes " 12" and "001" becomes " 01".
    if (!psk.empty() && psk[0] == '0') psk[0] = ' ';
    s.SetPSK(common::NormalizujOznaceni(psk));
  });
  ProEtaze(o, [](TEtaz& e) { e.SetETAZ(common::NormalizujCastBezNuly(e.GetETAZ())); });
}

// The storeys are normalised first because the group's designation is then rebuilt from them; the
// other order would build it from the old storey designations.
void Uber0vOznPSK(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    for (TEtaz* e : EtazeOpravy(s)) e->SetETAZ(common::NormalizujCastBezNuly(e->GetETAZ()));
    s.SetPSK(s.GetPSKzEtazi3());
  });
}

void SmazXXXvv(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    PonechJen(p.MnozinaKdyzJe(TSlotMN::Skupina), [](framework::TElement& e) {
      const std::string psk = sys::Upper(static_cast<TPorostniSkupina&>(e).GetPSK());
      // Case does not matter for either mark. Blanks inside "V V" are ignored as well, while for
      // "XXX" only those at the ends are.
      return common::Trimmed(psk) == "XXX" || common::BezMezer(psk) == "VV";
    });
  });
  // The storeys are walked in a second pass, after the groups of all stands have been dealt with.
  // Here the shorter "XX" is a mark too.
  ProSkupiny(o, [](TPorostniSkupina& s) {
    PonechJen(s.MnozinaKdyzJe(TSlotMN::Etaz), [](framework::TElement& e) {
      const std::string etaz = common::Trimmed(sys::Upper(static_cast<TEtaz&>(e).GetETAZ()));
      return etaz == "XXX" || etaz == "XX";
    });
  });
}

// Besides taking "=" out of texts and designations, this also lower-cases the POR of every stand.
void OpravRovnase(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    PorostMalymi(p);
    p.SetPropertyStringByName("POR_TEXT_Vse", common::OdstranZnak(p.GetPOR_TEXT_Vse(), U'='));
  });
  ProSkupiny(o, [](TPorostniSkupina& s) {
    s.SetPSK(common::OdstranZnak(s.GetPSK(), U'='));
    s.NastavS(SlotTextuSkupinyOprav(), common::OdstranZnak(s.GetPSK_TEXT(), U'='));
  });
  ProEtaze(o, [](TEtaz& e) { e.SetETAZ(common::OdstranZnak(e.GetETAZ(), U'=')); });
}

// The stand takes the lower-cased DIL, so "B" gives "b". A stand without an owning subcompartment
// keeps its POR.
void PorostyDleDilcu(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    if (TDilec* d = p.OwnerDilec()) p.SetPOR(sys::Lower(d->GetDIL()));
  });
}

void OpravZedover(TOddeleni& o) {
  // One designation for every subcompartment would give duplicate keys: only a single one is renamed.
  if (o.GetDilecMN()->GetCount() > 1)
    ui::Ui().ShowMessage("V oddělení " + std::to_string(o.GetODD()) +
                         " je více dílců, jejich označení zůstává beze změny.");
  else
    ProDilce(o, [](TDilec& d) { d.SetDIL("A"); });
  ProPorosty(o, [](TPorost& p) { PorostMalymi(p); });
  ProEtaze(o, [](TEtaz& e) {
    // The codes are compared exactly, blanks included, and the replacement keeps the width of
    // three characters.
    for (TDrevina* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)))
      if (d->GetDR_ZKR() == "BOR") d->SetDR_ZKR("BO ");
    PonechJen(e.MnozinaKdyzJe(TSlotMN::Drevina), [](framework::TElement& x) {
      // The cast is unchecked and relies on this collection holding nothing but TDrevina; the cast
      // for the ZAL rows below relies on TZalesneni in the same way.
      const std::string& zkr = static_cast<TDrevina&>(x).GetDR_ZKR();
      return zkr == "000" || zkr == "???";
    });
    for (TZalesneni* z : Prvky<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni)))
      if (z->GetZAL_DR() == "BOR") z->SetZAL_DR("BO ");
    PonechJen(e.MnozinaKdyzJe(TSlotMN::Zalesneni), [](framework::TElement& x) {
      // The area is a real number, so it is tested against a small limit instead of being compared
      // with zero.
      return static_cast<TZalesneni&>(x).HodR(DOZIZI_SLOT(TZalesneni, "ZAL_P")) < 0.001;
    });
  });
}

// Also lower-cases each stand's POR. The stand text goes through a property by name and the group
// text through its slot, but both use the same decoder.
void OpravVokmilu1(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    PorostMalymi(p);
    p.SetPropertyStringByName("POR_TEXT_Vse", common::DekodujHexCestinu(p.GetPOR_TEXT_Vse()));
  });
  ProSkupiny(o, [](TPorostniSkupina& s) { s.NastavS(SlotTextuSkupinyOprav(), common::DekodujHexCestinu(s.GetPSK_TEXT())); });
}

// --- forest office from the cadastre code lists

void DoplnORPzKU(TOddeleni& o) {
  ProPlosnePrvky(o, [](TLesniPlosnyPrvek& e) {
    const std::string kod = std::to_string(e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "KU_KOD")));
    // Zero is what gets stored when the element has no code list or the answer is rejected, so an
    // office set earlier does not survive a failed lookup.
    std::int32_t orp = 0;
    if (common::tciselnik* c = e.GetCiselnik()) {
      const std::string s = detail::Hledej(c, common::tciselnik::ktb_Katastry, "Kod", kod, "ORP");
      // An answer containing "*" is not read as a number, because dropping the star would leave
      // digits that look like a valid code.
      if (s.find('*') == std::string::npos) orp = common::NaCeleCislo(common::JenCislice(s));
    }
    SetLES_URAD(e, orp);
  });
}

void DoplnORPdleKU6(TOddeleni& o) {
  ProPlosnePrvky(o, [](TLesniPlosnyPrvek& e) { NactiORPzKU6(e, e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "KU_KOD"))); });
}

// --- site, terrain, region, tax and owner codes

namespace {

// Each group's CIL_HS from its storeys in order (the last one wins); a group without storeys is left.
void CilHSzEtazi(TOddeleni& o, std::int32_t (TEtaz::*cil)()) {
  // The getter comes in as a member pointer, so the two operations below share this loop and
  // differ only in how a storey works out its target.
  ProSkupiny(o, [cil](TPorostniSkupina& s) {
    for (TEtaz* e : EtazeOpravy(s)) s.NastavI(DOZIZI_SLOT(TLesniPlosnyPrvek, "CIL_HS"), (e->*cil)());
  });
}

}  // namespace

void VypCIL_HSzHS_TVL(TOddeleni& o) { CilHSzEtazi(o, &TEtaz::GetCIL_HSzHS_TVL); }

void DoplnCIL_HSzHS(TOddeleni& o) { CilHSzEtazi(o, &TEtaz::GetCIL_HSzHS); }

void DoplnTer_typDleLT(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    const int kTer = DOZIZI_SLOT(TPorostniSkupina, "TER_TYP");
    const std::string& lt = s.HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT"));
    // A forest type too short to have a second character clears the terrain type, whereas the
    // letters passed over further down leave it as it was.
    if (sys::Utf8Length(lt) < 2) {
      s.NastavS(kTer, "");
      return;
    }
    // This takes the second byte, not the second character. If an accented letter stands in the
    // first two places, the byte falls outside A to Z and the terrain type stays.
    const char c = lt[1];
    if (c < 'A' || c > 'Z') return;
    if (std::string("AJXYZ").find(c) != std::string::npos) s.NastavS(kTer, "31");
    else if (std::string("GLRTUV").find(c) != std::string::npos) s.NastavS(kTer, "21");
    else if (c != 'E' && c != 'N') s.NastavS(kTer, "11");
  });
}

namespace {

// The terrain group of a terrain type number; nullptr keeps the group as it is.
const char* TerenniSkupina(std::int32_t n, bool verzeProROZEridid) {
  // The two variants treat unlisted numbers differently. This one answers an empty text, which
  // clears the stored group, while the other answers nullptr, which keeps it. The letters differ
  // too: 22 is "D" here and "S" below.
  if (!verzeProROZEridid) {
    if (n >= 11 && n <= 13) return "A";
    if (n == 14) return "B";
    if (n == 15) return "C";
    if (n >= 21 && n <= 25) return "D";
    if (n >= 31 && n <= 35) return "E";
    return "";
  }
  switch (n) {
    case 11: case 21: return "U";
    case 12: case 22: case 32: return "S";
    case 13: case 23: case 31: case 33: return "F";
    case 15: case 16: case 25: case 26: case 35: case 36: case 45: case 46: return "L";
    case 29: case 39: case 49: case 59: case 69: return "E";
    case 41: case 42: case 43: return "K";
    default: return nullptr;
  }
}

// A fixed list of compartment numbers with both ends of each range included: 275 belongs to it,
// 276 does not.
bool LesniOblast10(std::int32_t odd) {
  return odd <= 275 || odd == 430 || odd == 431 || (odd >= 520 && odd <= 523) || (odd >= 539 && odd <= 543) ||
         (odd >= 600 && odd <= 633) || odd == 705 || (odd >= 707 && odd <= 728) || (odd >= 815 && odd <= 839);
}

}  // namespace

void DoplnTskZTerTyp(TOddeleni& o, bool VerzeProROZEridid) {
  ProSkupiny(o, [VerzeProROZEridid](TPorostniSkupina& s) {
    const std::string& ter = s.HodS(DOZIZI_SLOT(TPorostniSkupina, "TER_TYP"));
    // An empty terrain type leaves the group alone in both variants; without this exit its number
    // would go to the lookup, where the first variant can clear the group.
    if (ter.empty()) return;
    const std::int32_t n = common::NaCeleCislo(common::JenCislice(ter));
    if (const char* skupina = TerenniSkupina(n, VerzeProROZEridid))
      s.NastavS(DOZIZI_SLOT(TPorostniSkupina, "Terenni_skupina"), skupina);
  });
}

// Writes only for compartments on the list; the others keep whatever region they have.
void opravLesniOblastDleOddeleni(TOddeleni& o) {
  if (!LesniOblast10(o.GetODD())) return;
  ProPorosty(o, [](TPorost& p) { p.SetPropertyStringByName("LES_OBL", "10"); });
}

void DoplnDanDleKat(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    TPorost* p = s.OwnerPorost();
    if (!p) return;
    const std::string kat = common::BezMezer(p->GetHlavniKATEGORIE());
    const std::string pasmo = sys::Upper(common::BezMezer(p->GetPropertyStringByName("PAS_OHR")));
    // The answer is "N" only for main category "10" with a PAS_OHR other than A or B. Category
    // "10" with "b" gives "A", since the zone is upper-cased first, and a missing category also
    // gives "A".
    const bool danit = kat != "10" || pasmo == "A" || pasmo == "B";
    s.SetPropertyStringByName("DAN", danit ? "A" : "N");
  });
}

void MajitelNa9Mist(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    const int slot = DOZIZI_SLOT(TPorost, "MAJ_KOD");
    // Length and cut are counted in characters, not bytes, so an accented letter is never split in
    // half. Codes of nine or fewer are not written at all.
    if (sys::Utf8Length(p.HodS(slot)) > 9) p.NastavS(slot, sys::Utf8Copy(p.HodS(slot), 0, 9));
  });
}

namespace {

// The element's own SLT: the stored one of at least two characters, else the forest type's first two.
std::string SLTjakCte(TLesniPlosnyPrvek& e) {
  // A stored SLT of one character counts as missing. The result is empty only when the forest type
  // is empty as well.
  const std::string& slt = e.HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "SLT"));
  if (sys::Utf8Length(slt) >= 2) return slt;
  return sys::Utf8Copy(e.HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT")), 0, 2);
}

}  // namespace

void DoplnSLTDoBZLJP(TOddeleni& o, bool menitModre) {
  ProPorosty(o, [menitModre](TPorost& p) {
    for (TSlotMN slot : {TSlotMN::Bezlesi, TSlotMN::JinyPozemek})
      for (TLesniPlosnyPrvek* e : Prvky<TLesniPlosnyPrvek>(p.MnozinaKdyzJe(slot))) {
        // These classes track the colour of their SLT under the name of their kind.
        const char* jmeno = slot == TSlotMN::Bezlesi ? "SLT_BZL" : "SLT_JP";
        // With menitModre false, an element whose value is marked blue is passed over completely,
        // fallback included.
        if (!menitModre && BarvaJeAno(e->GetBarva(jmeno))) continue;
        const int kSLT = DOZIZI_SLOT(TLesniPlosnyPrvek, "SLT");
        const std::string& lt = e->HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT"));
        // A forest type of two or more characters wins over a stored SLT: with LT "3K5" a stored
        // "4K" becomes "3K".
        if (!SLTjakCte(*e).empty() && sys::Utf8Length(lt) >= 2) e->NastavS(kSLT, sys::Utf8Copy(lt, 0, 2));
        // This is reached with an empty answer only when LT is empty and the stored SLT is shorter
        // than two characters; then the value comes from the property of the element's kind.
        if (SLTjakCte(*e).empty())
          e->NastavS(kSLT, e->GetPropertyStringByName(jmeno));
      }
  });
}

void DoplnLVS(TOddeleni& o, bool menitModre) {
  // Only a leading digit counts, so "3K5" gives 3, while a blank, a letter or an empty text gives
  // 0.
  auto cislice = [](const std::string& s) -> std::int32_t {
    return (!s.empty() && s[0] >= '0' && s[0] <= '9') ? s[0] - '0' : 0;
  };
  ProPorosty(o, [&](TPorost& p) {
    for (TSlotMN slot : {TSlotMN::Skupina, TSlotMN::Bezlesi, TSlotMN::JinyPozemek})
      for (TLesniPlosnyPrvek* e : Prvky<TLesniPlosnyPrvek>(p.MnozinaKdyzJe(slot))) {
        const bool skupina = slot == TSlotMN::Skupina;
        const char* barva = skupina ? "LVS" : (slot == TSlotMN::Bezlesi ? "LVS_BZL" : "LVS_JP");
        if (!menitModre && BarvaJeAno(e->GetBarva(barva))) continue;
        const int kLVS = DOZIZI_SLOT(TLesniPlosnyPrvek, "LVS");
        const std::string& lt = e->HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT"));
        // Any non-empty forest type decides here, even one without a leading digit. It then writes
        // 0, the SLT is not consulted, and the last step tries LVS_XML.
        if (!lt.empty()) {
          e->NastavI(kLVS, cislice(lt));
        } else {
          // LT is empty on this path, so for a group this yields the stored SLT if it has at least
          // two characters, and otherwise an empty text that leaves LVS unchanged.
          const std::string slt = skupina ? SLTjakCte(*e)
                                          : e->GetPropertyStringByName(slot == TSlotMN::Bezlesi ? "SLT_BZL" : "SLT_JP");
          if (!slt.empty()) e->NastavI(kLVS, cislice(slt));
        }
        // Zero means that no level was found. The check reads the slot again, so it also catches a
        // zero that was stored before and that neither source replaced.
        if (e->HodI(kLVS) == 0) e->NastavI(kLVS, common::NaCeleCislo(e->GetPropertyStringByName("LVS_XML")));
      }
  });
}

// --- special statuses, national-park codes, categories, owners and parcel parts

void DoplnZvlSTBezSmazaniModrych(TPorost& p, const std::string& zvlSt) {
  TZvlStMN* mn = p.GetZvlStMn();
  // The white statuses are cleared before the new ones are added; in the other order the clearing
  // could take the new ones as well.
  SmazBileZvlStatuty(*mn);
  mn->SetZvlStVcetnePrekryvuBezMazani(zvlSt);
}

void DoplnOchranuProSumavu(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    int zona = -1;
    for (TZvlSt* z : Prvky<TZvlSt>(p.MnozinaKdyzJe(TSlotMN::ZvlSt))) {
      const std::string v = common::Trimmed(z->GetZVL_STATUT());
      // The statuses "1" to "4" become zones 0 to 3 and the highest wins, so a stand with "2" and
      // "4" gets zone 3. The whole trimmed text must match, so "10" is not taken for "1".
      if (v == "1" || v == "2" || v == "3" || v == "4") zona = std::max(zona, v[0] - '1');
    }
    if (zona < 0) return;   // no national-park status: the stand keeps its codes
    const int kNP = DOZIZI_SLOT(TLesniPlosnyPrvek, "NP_KOD");
    const int kZona = DOZIZI_SLOT(TLesniPlosnyPrvek, "NP_Z_KOD");
    // Every area of these three kinds gets the same pair of codes, and earlier values are
    // overwritten; the stand's other areas are not visited.
    for (TSlotMN slot : {TSlotMN::Skupina, TSlotMN::Bezlesi, TSlotMN::JinyPozemek})
      for (TLesniPlosnyPrvek* e : Prvky<TLesniPlosnyPrvek>(p.MnozinaKdyzJe(slot))) {
        e->NastavI(kNP, 42);
        e->NastavI(kZona, zona);
      }
  });
}

void Dopln10kdeNeniKategorie(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    // One existing category of any kind is enough to leave the stand alone.
    if (p.GetKategorie1Mn()->GetCount() == 0) p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10");
  });
}

void DoplnOlH_DleTb_Majetky(TOddeleni& o) {
  // The copy is unconditional, so whatever OLH_XML held before is replaced.
  ProPorosty(o, [](TPorost& p) { p.SetPropertyStringByName("OLH_XML", p.GetPropertyStringByName("OlH_DleTb_Majetky")); });
}

void DoplnCastParcely(TOddeleni& o) {
  ProSkupinyBzlJp(o, [](TLesniPlosnyPrvek& e) {
    // The result of GetCastParcely is dropped, so the call matters only for what the method itself
    // does to the element. It is reached through two classes, hence the two casts; an element of
    // neither is passed over.
    if (auto* s = dynamic_cast<TPorostniSkupina*>(&e)) s->GetCastParcely();
    else if (auto* n = dynamic_cast<TLesniPlosnyNeporostniPrvek*>(&e)) n->GetCastParcely();
  });
}

}  // namespace dozizi::model::batch
