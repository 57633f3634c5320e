// vybery.cpp — the keep-only filters and the selection pass on one compartment.
#include "model/batch/vybery.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "common/texthelpers.h"
#include "common/zobrtable.h"
#include "model/batch/ramec.h"
#include "model/codelists/ciselrovez.h"
#include "model/codes/doplneni.h"
#include "model/codes/kody.h"
#include "model/levels/plochy.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/db/dataset.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

using detail::Prvky;
using framework::TElement;

namespace {

// --- criteria

// Blanks removed and upper-cased.
std::string US(const std::string& s) { return sys::Upper(common::BezMezer(s)); }
// Expects a text whose blanks are already removed; a star with blanks around it would not be
// recognised.
bool HvezdaNeboPrazdne(const std::string& pripraveno) { return pripraveno.empty() || pripraveno == "*"; }

// A whole number read strictly (sign, digits or a hexadecimal form, nothing else).
std::optional<std::int32_t> CeleCislo(const std::string& pripraveno) { return sys::ParseInteger(pripraveno); }

std::string ZpravaNeniCislo(const char* co, const std::string& text) {
  return "Kritérium " + std::string(co) + " \"" + text + "\" není celé číslo.";
}

// The prepared whole-number criterion of a filter; nullopt when the filter has nothing to do. A text
// that is not a whole number is reported and also gives nullopt, so the compartment stays unchanged.
std::optional<std::int32_t> CeleKriterium(const char* co, const std::string& kriterium) {
  const std::string k = US(kriterium);
  if (HvezdaNeboPrazdne(k)) return std::nullopt;
  std::optional<std::int32_t> n = CeleCislo(k);
  // The message quotes the criterion as it was typed, not the prepared copy.
  if (!n) ui::Ui().ShowMessage(ZpravaNeniCislo(co, kriterium), ui::TMessageKind::Warning);
  return n;
}

// --- values

template <class T>
std::int32_t CeleUl(TLesniPrvek& e, const char* jmeno) {
  // T must be the class whose layout holds the name, which may be a base of the element's own
  // class: KU_KOD of a stand group is looked up through TLesniPlosnyPrvek.
  return e.HodI(T::Rozlozeni().SlotPodleJmena(jmeno));
}

std::int32_t Cele(TElement& e, const char* jmeno) { return e.GetPropertyLongIntByName(jmeno); }
std::string Text(TElement& e, const char* jmeno) { return e.GetPropertyStringByName(jmeno); }

// The key of an area element within its stand: a group's PSK, else the element's number.
std::string KlicPrvku(TElement& e) {
  if (auto* s = dynamic_cast<TPorostniSkupina*>(&e)) return s->GetPSK();
  if (auto* n = dynamic_cast<TLesniPlosnyNeporostniPrvek*>(&e)) return n->GetOzn();
  return {};
}

// --- the walks of the three shapes

using TZrusit = std::function<bool(TElement&)>;

// The four sets of area elements of every stand, each in turn.
void PonechPlosne(TOddeleni& o, const TZrusit& zrusit) {
  // The callback answers true for an element that is to be freed. Callers cast the element
  // statically to the area-element class, so this walk must stay limited to these four sets.
  ProPorosty(o, [&](TPorost& p) {
    PonechJen(p.GetPorostniSkupinaMN(), zrusit);
    PonechJen(p.GetBezlesiMN(), zrusit);
    PonechJen(p.GetJinyPozemekMN(), zrusit);
    PonechJen(p.GetOstatniMN(), zrusit);
  });
}

// Every non-forest area, other land and other area of the stand.
void UvolniNeporostni(TPorost& p) {
  p.GetBezlesiMN()->SmazVsechnyPrvkyVMnozine();
  p.GetJinyPozemekMN()->SmazVsechnyPrvkyVMnozine();
  p.GetOstatniMN()->SmazVsechnyPrvkyVMnozine();
}

// The stand groups of every stand; with zbytek also the stand's other area elements.
void PonechSkupiny(TOddeleni& o, const std::function<bool(TPorostniSkupina&)>& zrusit, bool zbytek) {
  // The callback may prune the group's storeys before it answers, as SmazPodleHS does, so it has
  // to be called just once for each group.
  ProPorosty(o, [&](TPorost& p) {
    PonechJen(p.GetPorostniSkupinaMN(), [&](TElement& e) {
      auto* s = dynamic_cast<TPorostniSkupina*>(&e);
      return s && zrusit(*s);
    });
    if (zbytek) UvolniNeporostni(p);
  });
}

// Works from the subcompartments, one level above the stands, because freeing a stand changes the
// very set that holds it.
void PonechPorosty(TOddeleni& o, const std::function<bool(TPorost&)>& zrusit) {
  ProDilce(o, [&](TDilec& d) {
    PonechJen(d.GetPorostMN(), [&](TElement& e) {
      auto* p = dynamic_cast<TPorost*>(&e);
      return p && zrusit(*p);
    });
  });
}

bool BezEtazi(TPorostniSkupina& s) { return s.GetEtazMN()->GetCount() == 0; }

}  // namespace

// --- by office, cadastre, owner and region

void smazJineKURevir(TOddeleni& o, db::TDataSet& tb, const std::string& kurevir) {
  // The districts of each cadastral area, read once.
  std::set<std::pair<std::int32_t, std::string>> reviry;
  // The whole table is read before anything is freed, so a failure while reading is reported and
  // leaves the compartment as it was.
  try {
    tb.First();
    // A table without rows is not an error: the set stays empty and every area element is then
    // freed.
    if (!tb.Eof()) {
      db::TField& kod = tb.FieldByName("KOD_KU");
      db::TField& revir = tb.FieldByName("REVIR");
      // A code kept as text gives its digits; a numeric column its whole number.
      const bool text = kod.DataType() == db::TFieldType::Alpha;
      for (; !tb.Eof(); tb.Next()) {
        const auto ku = text ? common::NaCeleCislo(kod.AsString()) : static_cast<std::int32_t>(kod.AsInteger());
        // Code and district are kept as a pair, so one cadastral area may belong to several
        // districts, and repeated rows collapse into one.
        reviry.emplace(ku, revir.AsString());
      }
    }
  } catch (const std::exception& ex) {
    ui::Ui().ShowMessage("Tabulka revírů dle k.ú.: " + std::string(ex.what()), ui::TMessageKind::Warning);
    return;
  }
  PonechPlosne(o, [&](TElement& e) {
    // The district is compared as passed, blanks included, so the caller's text has to match the
    // table's exactly.
    return !reviry.count({CeleUl<TLesniPlosnyPrvek>(static_cast<TLesniPrvek&>(e), "KU_KOD"), kurevir});
  });
}

void smazJineLES_URADy(TOddeleni& o, std::int32_t lesUrad) {
  PonechPlosne(o, [&](TElement& e) { return Cele(e, "LES_URAD") != lesUrad; });
}

void smazvybIndDedukt(TOddeleni& o, const std::string& vybIndDedukt) {
  std::string chci;
  if (vybIndDedukt == "induktivní") chci = "I";
  else if (vybIndDedukt == "deduktivní") chci = "D";
  else return;
  PonechSkupiny(
      o,
      [&](TPorostniSkupina& s) {
        if (BezEtazi(s)) return false;   // nothing to test: the group stays
        return common::BezMezer(GetODVOZ_TEZ(*s.GetIEtaz(0))) != chci;
      },
      false);
}

void smazJineKatastry(TOddeleni& o, std::int32_t kuKod) {
  PonechPlosne(o, [&](TElement& e) { return CeleUl<TLesniPlosnyPrvek>(static_cast<TLesniPrvek&>(e), "KU_KOD") != kuKod; });
}

void smazDlePlochyMajitelu(TOddeleni& o, const std::string& majitele3ha, TKodPlochaMN* plochy) {
  const std::string k = common::BezMezer(majitele3ha);
  // Without the table of owners' areas the filter does nothing, just as for an unset criterion.
  if (HvezdaNeboPrazdne(k) || !plochy) return;
  const bool nad = k == "Nad3ha";
  if (!nad && k != "Pod3ha") return;
  PonechPorosty(o, [&](TPorost& p) {
    // The row holds the sum that DoplnPlochyMajitelu built. It has to be complete for the whole
    // source before this runs, otherwise large owners look small.
    auto* radek = dynamic_cast<TKodPlocha*>(plochy->prvekDleJmena(p.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD"))));
    // An owner missing from the table cannot be judged, so the stand is reported and kept.
    if (!radek) {
      ui::Ui().ShowMessage(p.GetCeleOznaceni() + " nenalezen majitel", ui::TMessageKind::Warning);
      return false;
    }
    // The extra 0.0001 keeps an owner of exactly 3 ha, with a small summation error, on the lower
    // side.
    const bool vetsi = radek->FPlocha > 3.0001;
    // The answer means "free", hence the reversed look: an owner of 3.5 ha is kept by "Nad3ha" and
    // freed by "Pod3ha".
    return nad ? !vetsi : vetsi;
  });
}

void smazDleKraje(TOddeleni& o, const std::string& kraj) {
  const std::string k = common::BezMezer(kraj);
  if (HvezdaNeboPrazdne(k)) return;
  PonechPlosne(o, [&](TElement& e) { return Text(e, "KRAJ") != k; });
}

void smazDleMaj_Druh(TOddeleni& o, const std::string& majDruh) {
  const std::int32_t n = common::NaCeleCislo(majDruh);
  // Zero stands for no criterion, so stands cannot be selected by owner kind 0.
  if (n == 0) return;
  PonechPorosty(o, [&](TPorost& p) { return CeleUl<TPorost>(p, "MAJ_DRUH") != n; });
}

void smazDleMAJ_KOD(TOddeleni& o, const std::string& majKod) {
  // Only the digits of the criterion count, so "*" leaves nothing and the filter does not run. The
  // stand's own code loses just its blanks before the comparison.
  const std::string k = common::JenCislice(majKod);
  if (k.empty()) return;
  PonechPorosty(o, [&](TPorost& p) { return common::BezMezer(p.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD"))) != k; });
}

void smazDleCislo_TEL(TOddeleni& o, const std::string& cisloTel) {
  const std::string k = common::BezMezer(cisloTel);
  // Only the star switches this filter off; unlike in smazDleKraje, an empty text goes on to the
  // comparison.
  if (k == "*") return;
  PonechPlosne(o, [&](TElement& e) { return common::BezMezer(Text(e, "CISLO_TEL_Lom")) != k; });
}

void Smaz_PonechJenEVL_PO_Zvlst55_56(TOddeleni& o, std::int32_t stariPlanu) {
  ProPorosty(o, [&](TPorost& p) {
    PonechJen(p.GetPorostniSkupinaMN(), [&](TElement& e) {
      auto* s = dynamic_cast<TPorostniSkupina*>(&e);
      if (!s) return false;
      // A group outside the protected areas goes at once, without its storeys being looked at.
      if (!MaEVL_PO_Zvlst55_56(*s)) return true;
      // Half of the group's area with a tolerance of 0.001 ha: for a group of 2.00 ha the limit is
      // 0.999, so a storey of 1.00 ha stays and one of 0.95 ha goes.
      const double polovina = s->GetPlocha() / 2 - 0.001;
      PonechJen(s->GetEtazMN(), [&](TElement& x) {
        auto* et = dynamic_cast<TEtaz*>(&x);
        if (!et) return false;
        // Only the last digit of the set decides: 456 gives 6 and counts as a regeneration set,
        // 451 gives 1 and does not.
        const std::int32_t hs = CeleUl<TEtaz>(*et, "HS") % 10;
        const bool obnovni = hs == 2 || hs == 5 || hs == 6 || hs == 7 || hs == 8 || hs == 9;
        // Failing one of the three conditions is enough to free the storey. For the last one, with
        // a plan age of 5 and regeneration from 100, age 95 stays and age 94 goes.
        return polovina > et->HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PP")) || !obnovni ||
               CeleUl<TEtaz>(*et, "VEK") + stariPlanu < CeleUl<TEtaz>(*et, "POC_OBNOVY");
      });
      // Asked only after the storeys were pruned, so a group survives just when a suitable storey
      // is left in it.
      return BezEtazi(*s);
    });
    UvolniNeporostni(p);
  });
}

void smazCoNejsouVQuery(TOddeleni& o, db::TDataSet& que) {
  PonechPlosne(o, [&](TElement& e) {
    // An element without an owning stand or subcompartment is looked up with empty texts in their
    // place.
    TPorost* p = static_cast<TLesniPlosnyPrvek&>(e).OwnerPorost();
    TDilec* d = p ? p->OwnerDilec() : nullptr;
    const common::TNalezenyPorost n =
        common::NajdiPorostVDotazu(que, d ? d->GetDIL() : std::string(), p ? p->GetPOR() : std::string(), KlicPrvku(e));
    if (!n.Found) return true;
    // The callback also writes: a group that is found takes its old designation from the query
    // row, joined as compartment, subcompartment and stand. The other area elements are kept
    // unchanged.
    if (auto* s = dynamic_cast<TPorostniSkupina*>(&e))
      s->NastavS(DOZIZI_SLOT(TPorostniSkupina, "StareOzn"), n.Oddeleni + n.Dilec + n.Porost);
    return false;
  });
}

void DoplnPlochyMajitelu(TOddeleni& o, TKodPlochaMN& plochy) {
  ProPorosty(o, [&](TPorost& p) {
    const std::string maj = p.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD"));
    // Makes the owner's row the current one, creating it if needed; the next line depends on that.
    plochy.SetNovyNeboAktualniPrvek(maj);
    if (auto* r = dynamic_cast<TKodPlocha*>(plochy.GetAktualniPrvek())) {
      r->FKod = maj;
      // Adds to what the row already holds. One table therefore has to serve all compartments of
      // the source, and passing a compartment twice counts its area twice.
      r->FPlocha += PlochaPUPFL(p);
    }
  });
}

// --- by protection, category, management set and level

void smazJinouOchrPrir(TOddeleni& o, const std::string& ochrPrir, const std::string& specOchr) {
  const std::string druh = US(ochrPrir);
  const std::string kodOchrany = US(specOchr);
  // Only the kind of protection switches the filter off; the protection code is handed on as
  // prepared, even when it is empty.
  if (HvezdaNeboPrazdne(druh)) return;
  PonechPlosne(o, [&](TElement& e) { return !KodVybraneOchrPrirOdpovida(static_cast<TLesniPlosnyPrvek&>(e), druh, kodOchrany); });
}

void smazJinouZonu(TOddeleni& o, const std::string& ochrPrir, const std::string& zona) {
  const std::string druh = US(ochrPrir);
  // The zone keeps its letter case, while the kind of protection is upper-cased.
  const std::string z = common::BezMezer(zona);
  if (HvezdaNeboPrazdne(druh)) return;
  PonechPlosne(o, [&](TElement& e) { return !KodVybraneZonyOdpovida(static_cast<TLesniPlosnyPrvek&>(e), druh, z); });
}

void smazJineKAT_PAR_KOD(TOddeleni& o, const std::string& katParKod) {
  const std::optional<std::int32_t> n = CeleKriterium("KAT_PAR_KOD", katParKod);
  if (!n) return;
  PonechPlosne(o, [&](TElement& e) { return CeleUl<TLesniPlosnyPrvek>(static_cast<TLesniPrvek&>(e), "KAT_PAR_KOD") != *n; });
}

void SmazPskBzlJpOstSNulovouVymerou(TOddeleni& o) {
  PonechPlosne(o, [](TElement& e) {
    // The limit stands in for zero, so that a tiny rounding remainder does not keep an element
    // alive.
    return static_cast<TLesniPrvek&>(e).HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera")) < 0.00001;
  });
}

void SmazProZolmeku(TOddeleni& o) {
  PonechPlosne(o, [](TElement& e) {
    auto& x = static_cast<TLesniPlosnyPrvek&>(e);
    TPorost* p = x.OwnerPorost();
    // The stand's status is tested first and frees all its area elements, whatever their own
    // codes; the two codes below matter only for the remaining stands.
    if (p && (EZvl_st(*p, "20") || EZvl_st(*p, "21") || EZvl_st(*p, "22"))) return true;
    return CeleUl<TLesniPlosnyPrvek>(x, "CHKO_KOD") == 64 || CeleUl<TLesniPlosnyPrvek>(x, "PR_KOD") == 1895;
  });
}

void smazJineUzivatel(TOddeleni& o, const std::string& uzivatel) {
  const std::optional<std::int32_t> n = CeleKriterium("Uživatel", uzivatel);
  if (!n) return;
  // With the last argument false, the non-forest areas, other land and other areas of the stands
  // stay.
  PonechSkupiny(o, [&](TPorostniSkupina& s) { return CeleUl<TPorostniSkupina>(s, "Uzivatel") != *n; }, false);
}

void SmazPodleDruhehoZnakuVPsk(TOddeleni& o, const std::string& druhyZnak) {
  const std::string z = common::BezMezer(druhyZnak);
  if (HvezdaNeboPrazdne(z)) return;
  PonechSkupiny(
      o,
      [&](TPorostniSkupina& s) {
        const std::string psk = common::BezMezer(s.GetPSK());
        // Positions count from 0 and in characters, not bytes, so an accented letter is one
        // character. In "1a5" the second is "a". A criterion longer than one character equals no
        // group's and frees them all, as does a designation that is too short.
        return sys::Utf8Length(psk) < 2 || sys::Utf8Copy(psk, 1, 1) != z;
      },
      true);
}

void SmazPodleCil_HS(TOddeleni& o, const std::string& cilHs) {
  // Only the digits of the criterion are used; "*" has none and so leaves the compartment
  // unchanged.
  const std::string d = common::JenCislice(cilHs);
  if (d.empty()) return;
  const std::int32_t n = common::NaCeleCislo(d);
  PonechSkupiny(o, [&](TPorostniSkupina& s) { return CeleUl<TLesniPlosnyPrvek>(s, "CIL_HS") != n; }, true);
}

void SmazPodleHS(TOddeleni& o, const std::string& hs) {
  const std::string d = common::JenCislice(hs);
  if (d.empty()) return;
  const std::int32_t n = common::NaCeleCislo(d);
  PonechSkupiny(
      o,
      [&](TPorostniSkupina& s) {
        // The storeys of other sets are removed from the group before it is judged, so a kept
        // group holds only storeys of the wanted set. A group that had no storeys from the start
        // goes too.
        PonechJen(s.GetEtazMN(), [&](TElement& e) {
          auto* et = dynamic_cast<TEtaz*>(&e);
          return et && CeleUl<TEtaz>(*et, "HS") != n;
        });
        return BezEtazi(s);
      },
      true);
}

namespace {

// The property comes as text, so the comparison is with the word and not with a logical value.
bool Jehlicnata(TDrevina& d) { return d.GetPropertyStringByName("Jehlicnaty") == "True"; }

}  // namespace

void SmazPodleMZDDleDrevin(TOddeleni& o, std::int32_t podminka) {
  // Adds up ZAST of the counted species in one storey. Shares of 5 and 4 make 9 and meet condition
  // 1, while 10 does not; condition 2 needs at least 51. With another condition number each storey
  // passes.
  auto splnuje = [&](TEtaz& e) {
    std::int32_t s = 0;
    for (TDrevina* d : Prvky<TDrevina>(e.GetDrevinaMN()))
      if (Jehlicnata(*d) || d->GetDR_ZKR() == "DBC" || common::BezMezer(d->GetDR_ZKR()) == "AK")
        s += CeleUl<TDrevina>(*d, "ZAST");
    if (podminka == 1) return s < 10;
    if (podminka == 2) return s > 50;
    return true;
  };
  PonechSkupiny(
      o,
      [&](TPorostniSkupina& s) {
        // One storey that meets the condition keeps the whole group, its other storeys included. A
        // group without storeys has none to meet it and is freed.
        for (TEtaz* e : Prvky<TEtaz>(s.GetEtazMN()))
          if (splnuje(*e)) return false;
        return true;
      },
      true);
}

void VyberJenJehicnanyNeboJenListnace(TOddeleni& o, std::int32_t podminka) {
  PonechSkupiny(
      o,
      [&](TPorostniSkupina& s) {
        // The pruning runs from the inside out: species rows first, then storeys left without
        // species, then groups left without storeys. Each level is judged by what the inner walk
        // left behind.
        PonechJen(s.GetEtazMN(), [&](TElement& x) {
          auto* e = dynamic_cast<TEtaz*>(&x);
          if (!e) return false;
          PonechJen(e->GetDrevinaMN(), [&](TElement& y) {
            auto* d = dynamic_cast<TDrevina*>(&y);
            if (!d) return false;
            if (podminka == 3) return !Jehlicnata(*d);
            if (podminka == 4) return Jehlicnata(*d);
            // Another condition number frees no species row, but storeys and groups that are
            // already empty still go.
            return false;
          });
          return e->GetDrevinaMN()->GetCount() == 0;
        });
        return BezEtazi(s);
      },
      true);
}

void smazJineOLH(TOddeleni& o, const std::string& olh) {
  const std::string k = US(olh);
  // An empty criterion is a real one here: it keeps the stands whose OLH_XML is blank.
  if (k == "*") return;
  PonechPorosty(o, [&](TPorost& p) { return US(Text(p, "OLH_XML")) != k; });
}

void smazJineKategorie(TOddeleni& o, const std::string& kategorie) {
  const std::string k = US(kategorie);
  if (k == "*") return;
  // Compares the stand's whole category text, overlaps included, so a criterion naming just one of
  // several overlapping categories does not match.
  PonechPorosty(o, [&](TPorost& p) { return US(p.GetKategorie1Mn()->GetKategorieVcetnePrekryvu()) != k; });
}

void smazJineZVL_STATUT(TOddeleni& o, const std::string& zvlStatut) {
  const std::string k = US(zvlStatut);
  if (k == "*") return;
  PonechPorosty(o, [&](TPorost& p) { return US(p.GetZvlStMn()->GetZvlStVcetnePrekryvu()) != k; });
}

void smazJineZVL_STATUTbezPrekryvu(TOddeleni& o, const std::string& zvlStatut) {
  const std::string k = US(zvlStatut);
  if (k == "*") return;
  // Here the stand's statuses are compared one by one, and a single match keeps the stand;
  // smazJineZVL_STATUT compares the combined text instead.
  PonechPorosty(o, [&](TPorost& p) {
    for (TZvlSt* z : Prvky<TZvlSt>(p.GetZvlStMn()))
      if (US(z->GetZVL_STATUT()) == k) return false;
    return true;
  });
}

void SmazJineORG_UROVne(TOddeleni& o, const std::string& urov1, const std::string& urov2, const std::string& urov3) {
  const std::string* urovne[] = {&urov1, &urov2, &urov3};
  ProDilce(o, [&](TDilec& d) {
    for (int k = 1; k <= 3; ++k) {
      const std::string& kriterium = *urovne[k - 1];
      // The texts are compared as passed, without removing blanks, so the selection pass strips
      // them beforehand.
      if (kriterium == "*") continue;
      // Each level works on the stands that the previous one left, so the criteria add up: "1",
      // "*", "3" keeps only stands with 1 at the first level and 3 at the third.
      PonechJen(d.GetPorostMN(), [&](TElement& e) {
        auto* p = dynamic_cast<TPorost*>(&e);
        return p && GetORG_UROVENk(*p, k) != kriterium;
      });
    }
  });
}

void smazPrazdnePorostyaDilce(TOddeleni& o) {
  // Stands go first, because the walk below frees subcompartments by their number of stands and
  // must also see those emptied here.
  PonechPorosty(o, [](TPorost& p) { return p.GetPropertyLongIntByName("PocetSkupinBezlaJPaOst") == 0; });
  PonechJen(o.GetDilecMN(), [](TElement& e) {
    auto* d = dynamic_cast<TDilec*>(&e);
    return d && d->GetPorostMN()->GetCount() == 0;
  });
}

// --- the selection pass

std::string ChybneKriterium(const TKriteriaVyberu& k, const db::TDataSet* tbKURevir) {
  // These are the two criteria that go through CeleKriterium. They are prepared in the same way
  // here, so a text accepted now is not refused later in the middle of a pass.
  const std::pair<const char*, const std::string*> cela[] = {{"KAT_PAR_KOD", &k.KAT_PAR_KOD}, {"Uživatel", &k.Uzivatel}};
  for (const auto& [co, text] : cela) {
    const std::string p = US(*text);
    if (!HvezdaNeboPrazdne(p) && !CeleCislo(p)) return ZpravaNeniCislo(co, *text);
  }
  // A missing or closed table, or one lacking either column, matters only when a district is asked
  // for.
  if (!HvezdaNeboPrazdne(common::BezMezer(k.KURevir)) &&
      (!tbKURevir || !tbKURevir->Active() || !tbKURevir->FindField("REVIR") || !tbKURevir->FindField("KOD_KU")))
    return "Pro výběr podle revíru chybí tabulka revírů dle k.ú. (sloupce REVIR a KOD_KU).";
  return {};
}

// When this is true, DoplnPlochyMajitelu has to go through every compartment before the first
// selection, because the filter compares the owner's total and not the area in one compartment.
bool PotrebujePlochyMajitelu(const TKriteriaVyberu& k) { return !HvezdaNeboPrazdne(common::BezMezer(k.Majitele3ha)); }

// Every filter only takes away from what the earlier ones left, so an element has to satisfy all
// active criteria to remain.
void VyberyOddeleni(TOddeleni& o, const TKriteriaVyberu& k, db::TDataSet* tbKURevir, TKodPlochaMN* plochyMajitelu) {
  auto aktivni = [](const std::string& s) { return !HvezdaNeboPrazdne(common::BezMezer(s)); };
  const auto bm = [](const std::string& s) { return common::BezMezer(s); };
  // This filter and the next three are called only for an active criterion, because they do not
  // recognise "*" themselves. A cadastre filter run on "*" would look for whatever number the star
  // converts to.
  if (aktivni(k.KURevir) && tbKURevir) smazJineKURevir(o, *tbKURevir, k.KURevir);
  if (aktivni(k.LES_URAD)) smazJineLES_URADy(o, common::NaCeleCislo(bm(k.LES_URAD)));
  if (aktivni(k.IndDedukt)) smazvybIndDedukt(o, bm(k.IndDedukt));
  if (aktivni(k.KU_KOD)) smazJineKatastry(o, common::NaCeleCislo(bm(k.KU_KOD)));
  // From here on the filters detect an unset criterion on their own, so they are called
  // unconditionally.
  smazDlePlochyMajitelu(o, bm(k.Majitele3ha), plochyMajitelu);
  SmazPodleHS(o, k.HS);
  SmazPodleCil_HS(o, k.Cil_HS);
  SmazPodleDruhehoZnakuVPsk(o, k.DruhyZnak);
  smazDleKraje(o, k.Kraj);
  smazDleMaj_Druh(o, k.Maj_Druh);
  smazDleMAJ_KOD(o, k.MAJ_KOD);
  smazDleCislo_TEL(o, k.Cislo_TEL);
  // Blanks are removed here because the filter recognises only an exact "*" and compares the
  // levels exactly.
  SmazJineORG_UROVne(o, bm(k.OrgUroven1), bm(k.OrgUroven2), bm(k.OrgUroven3));
  smazJineOLH(o, k.OLH);
  smazJineKategorie(o, k.Kategorie);
  smazJineZVL_STATUT(o, k.ZVL_STATUT);
  smazJineZVL_STATUTbezPrekryvu(o, k.ZVL_STATUTbezPrekryvu);
  smazJineKAT_PAR_KOD(o, k.KAT_PAR_KOD);
  smazJineUzivatel(o, k.Uzivatel);
  smazJinouOchrPrir(o, bm(k.OchrPrir), bm(k.SpecOchr));
  smazJinouZonu(o, bm(k.OchrPrir), bm(k.Zona));
  // With a plan age of 0, only storeys whose present age has already reached the start of
  // regeneration count as due.
  if (k.EVL_PO_Zvlst55_56) Smaz_PonechJenEVL_PO_Zvlst55_56(o, 0);
  // Has to stay last: the filters above leave emptied stands and subcompartments in place, and
  // only this call clears them away.
  smazPrazdnePorostyaDilce(o);
}

}  // namespace dozizi::model::batch
