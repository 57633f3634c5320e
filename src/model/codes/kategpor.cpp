// kategpor.cpp — protection codes, categories, special statuses and remarks of a stand and its area
// elements from the combined stand table KATEGPOR, the two entry points that choose between it and the
// separate per-stand tables, and the note adding of stands and stand groups.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "common/ciselnik.h"
#include "common/dotazf1.h"
#include "common/foresttypelookups.h"
#include "common/texthelpers.h"
#include "model/codes/doplneni.h"
#include "model/codes/kody.h"
#include "model/codes/tabulky_p.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;
using db::TTable;

namespace {

// The combined table of the element's holder, open; nullptr without one.
TTable* Kategpor(TLesniPrvek& e) { return OtevrenaTabulka(e.GetCiselnik(), common::tciselnik::kTb_PorKtg1); }

std::string Text(const TTable& t, const char* pole) { return TextSloupce(t, pole); }

// The stand's key columns as KATEGPOR holds them (the compartment number as text).
struct TPorostniKlic {
  std::string Odd;
  std::string Dil;
  std::string Por;
};

// The compartment number is turned into plain decimal text without padding, so 12 becomes "12";
// Dil and Por go over as KlicPorostu gives them.
TPorostniKlic KlicKategpor(TPorost& p) {
  const TKlicPorostu k = KlicPorostu(p);
  return {std::to_string(k.Odd), k.Dil, k.Por};
}

// Runs the level search and hands the rows of the found range to `uplatni` in mode "own" (true) or
// "stand" (false): at the stand's own level the element's rows first, the stand's rows only when none
// of them belongs to the element. `uplatni` answers whether a row counted as found.
template <class F>
void ProjdiUrovne(TTable& t, TPorost& p, F&& uplatni) {
  const TPorostniKlic k = KlicKategpor(p);
  common::TUrovenRadku u = common::TUrovenRadku::Zadna;
  // A range the data layer refuses is reported and no row reaches `uplatni`, so the callers carry
  // on exactly as with a stand that has no rows.
  try {
    u = common::UrovenRadkuPorostu(k.Odd, k.Dil, k.Por, t);
  } catch (const std::exception&) {
    ChybaRozsahu(t);
    return;
  }
  if (u == common::TUrovenRadku::Zadna) return;
  // The row position starts again at First() in each pass, which lets the same range be walked
  // twice, first for the element and then for the stand.
  auto projdi = [&](bool vlastni) {
    bool nasel = false;
    // The call stands on the left of ||, so it runs for every row; with the operands swapped the
    // first hit would stop later rows from being applied.
    for (t.First(); !t.Eof(); t.Next()) nasel = uplatni(t, vlastni) || nasel;
    return nasel;
  };
  // Own rows are looked for only when the range found is the stand's own. At a wider level the
  // rows go straight to the "stand" pass, whose answer nobody needs.
  if (u == common::TUrovenRadku::Porost && projdi(true)) return;
  projdi(false);
}

// The slot is looked up by name on each call because the name may be put together at run time, as
// "PR" + "_KOD" is in UplatniOchranu.
void NastavKod(TLesniPlosnyPrvek& e, const char* pole, std::int32_t v) {
  e.NastavI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena(pole), v);
}

// Applies one KATEGPOR row's protected area to the element.
void UplatniOchranu(TLesniPlosnyPrvek& e, const TTable& t) {
  const std::string specOchr = Text(t, "SpecOchr");
  const std::int32_t kod = common::NaCeleCislo(specOchr);
  const std::int32_t zona = common::NaCeleCislo(Text(t, "ZONA"));
  const std::string druh = common::BezMezer(Text(t, "ochrPrir"));
  // The multi-valued kinds (NPR, NPP, EVL) gather codes over several rows, while a single-valued
  // field such as CHKO_KOD keeps the code of the last row applied.
  auto pridej = [&](TNasobny_LongIntMN* mn) { PridejCislo(*mn, common::BezMezer(specOchr)); };
  // A filled ochrPrir decides alone: the branch ends in a return even for a kind not listed here,
  // so Org_Uroven2 is consulted only when ochrPrir is blank.
  if (!druh.empty()) {
    if (druh == "CHKO") {
      NastavKod(e, "CHKO_Z_KOD", zona);
      NastavKod(e, "CHKO_KOD", kod);
    } else if (druh == "NP") {
      NastavKod(e, "NP_Z_KOD", zona);
      NastavKod(e, "NP_KOD", kod);
    } else if (druh == "NPR") {
      pridej(e.GetNPR_KODmn());
    } else if (druh == "NPP") {
      pridej(e.GetNPP_KODmn());
    } else if (druh == "EVL") {
      pridej(e.GetEVL_KODmn());
    } else if (druh == "PR" || druh == "PP" || druh == "PO" || druh == "SCHU") {
      // The field name is built from the kind, "SCHU" giving "SCHU_KOD"; a kind may join this
      // condition only if a field of that name exists.
      NastavKod(e, (druh + "_KOD").c_str(), kod);
    }
    return;
  }
  // A special status that names a protected area.
  const std::int32_t statut = common::NaCeleCislo(Text(t, "Org_Uroven2"));
  // Both ranges include their ends: 4 still sets the NP fields and 5 already the CHKO fields. A
  // number outside the listed ones, such as 9, changes nothing.
  if (statut >= 1 && statut <= 4) {
    NastavKod(e, "NP_KOD", kod);
    NastavKod(e, "NP_Z_KOD", zona);
  } else if (statut >= 5 && statut <= 8) {
    NastavKod(e, "CHKO_KOD", kod);
    NastavKod(e, "CHKO_Z_KOD", zona);
  } else if (statut == 10) {
    pridej(e.GetNPR_KODmn());
  } else if (statut == 11) {
    NastavKod(e, "PR_KOD", kod);
  } else if (statut == 12) {
    pridej(e.GetNPP_KODmn());
  } else if (statut == 13) {
    NastavKod(e, "PP_KOD", kod);
  } else if (statut == 55) {
    pridej(e.GetEVL_KODmn());
  } else if (statut == 56) {
    NastavKod(e, "PO_KOD", kod);
  } else if (statut == 57) {
    NastavKod(e, "SCHU_KOD", kod);
  }
}

// Appends two blanks and the remark unless the text holds it already (exact letters).
void PridejPoznamku(std::string& text, const std::string& poznamka) {
  // This is a plain substring test, so a remark that is part of a longer one already there is not
  // added. An empty text receives the two leading blanks as well.
  if (text.find(poznamka) == std::string::npos) text += "  " + poznamka;
}

}  // namespace

void DoplnOchrPrirDleKategPor(TLesniPlosnyPrvek& e, bool PtatSePriZmene) {
  // DoplnPoznamkuDleKategPor tests the same switch, which keeps the codes and the remarks of an
  // element coming from the same source.
  if (NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek) DoplnOchrPrirDleKategPor2(e, PtatSePriZmene);
  else DoplnOchrPrirDleKategPor1(e, PtatSePriZmene);
}

void DoplnPoznamkuDleKategPor(TLesniPlosnyPrvek& e) {
  if (NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek) DoplnOchrPrirText(e);
  else DoplnPoznamkuDleKategPor1(e);
}

void DoplnOchrPrirDleKategPor1(TLesniPlosnyPrvek& e, bool PtatSePriZmene) {
  TPorost* p = e.OwnerPorost();
  TTable* t = p != nullptr ? Kategpor(e) : nullptr;
  if (t == nullptr) return;
  // The combined text must be taken before the codes are cleared: it is compared with the new one
  // below and is what a refused change is restored from.
  const std::string stary = GetOCHR_PRIR(e);
  VynulujOchrPrirDleKategPor(e);
  // Checked once for the whole table. Without the column every row is rejected below, and the
  // codes stay as VynulujOchrPrirDleKategPor left them.
  const bool maSpecOchr = t->FindField("SpecOchr") != nullptr;
  const std::string klic = KlicPrvkuVTabulkach(e);
  ProjdiUrovne(*t, *p, [&](TTable& r, bool vlastni) {
    if (!maSpecOchr || common::BezMezer(Text(r, "SpecOchr")).empty()) return false;
    const std::string radkovy = common::BezMezer(Text(r, "PskBzlJp"));
    // In the own pass the row's key must be filled and equal to the element's; in the stand pass
    // it must be blank. With rows "1a" and "", element "1a" takes the first row alone, and element
    // "2" takes the second.
    if (vlastni ? (radkovy.empty() || radkovy != klic) : !radkovy.empty()) return false;
    UplatniOchranu(e, r);
    return vlastni;
  });
  const std::string novy = GetOCHR_PRIR(e);
  if (novy != stary) e.SetBylEditovan(true);
  // The new codes stay without a question when "Ano všem" was given earlier, when there was no old
  // value to lose, or when the caller wants no question.
  if (common::AnswerForAll(kOdpovedZmenaOchrany).value_or(false) || stary.empty() || !PtatSePriZmene) return;
  if (stary == novy) return;
  common::TdotazF1 dotaz;
  dotaz.Caption = "Dotaz na změnu .";
  dotaz.Label1 = "Vypočtená hodnota ochrany přírody je jiná než hodnota na obrazovce. Má se změnit?";
  dotaz.Label2 = "Původní hodnota  :" + stary;
  dotaz.Label3 = "Vypočtená hodnota:" + novy;
  dotaz.ButAnoVsemVisible = true;
  dotaz.ShowModal();
  if (dotaz.odpoved) {
    // The answer for all is stored only together with a yes; a no concerns this element alone and
    // the next difference is asked about again.
    if (dotaz.vsem) common::SetAnswerForAll(kOdpovedZmenaOchrany, true);
  } else {
    // Restoring through the combined text sets all the protection fields at once, including those
    // a row has just filled.
    SetOCHR_PRIR(e, stary);
  }
}

void DoplnPoznamkuDleKategPor1(TLesniPlosnyPrvek& e) {
  TPorost* p = e.OwnerPorost();
  TTable* t = p != nullptr ? Kategpor(e) : nullptr;
  if (t == nullptr) return;
  const std::string stary = p->GetPOR_TEXT_Vse();
  // Stand remarks are gathered in this copy and written back once after the walk, and only if
  // something was added.
  std::string porText = stary;
  const std::string klic = KlicPrvkuVTabulkach(e);
  ProjdiUrovne(*t, *p, [&](TTable& r, bool vlastni) {
    const std::string poznamka = Text(r, "Poznamka");
    // A row without a remark does not count as found, so an element whose own rows are all empty
    // still lets the stand's remarks through.
    if (poznamka.empty()) return false;
    const std::string radkovy = common::BezMezer(Text(r, "PskBzlJp"));
    if (!vlastni) {
      if (radkovy.empty()) PridejPoznamku(porText, poznamka);
      return false;
    }
    if (radkovy.empty() || radkovy != klic) return false;
    if (auto* s = dynamic_cast<TPorostniSkupina*>(&e)) {
      // The text is read afresh for every row, so several remarks of one group add up instead of
      // the last one replacing the others.
      std::string text = s->GetPSK_TEXT();
      PridejPoznamku(text, poznamka);
      s->NastavS(DOZIZI_SLOT(TPorostniSkupina, "PSK_TEXT"), text);
    } else if (dynamic_cast<TBezlesi*>(&e) || dynamic_cast<TJinyPozemek*>(&e) || dynamic_cast<TOstatni*>(&e)) {
      // The three non-stand kinds keep their remark in the same VYUZITI slot, resolved once on the
      // first use.
      static const int slot = TLesniPlosnyNeporostniPrvek::Rozlozeni().SlotPodleJmena("VYUZITI");
      std::string text = e.HodS(slot);
      PridejPoznamku(text, poznamka);
      e.NastavS(slot, text);
    } else {
      ui::Ui().ShowMessage("Chyba u plošného prvku");
    }
    return true;
  });
  if (porText != stary) {
    p->SetPropertyStringByName("POR_TEXT_Vse", porText);
    e.SetBylEditovan(true);
  }
}

namespace {

// A stand text from the table's rows by one of the level routines; a range the data layer refuses is
// reported and reads as no rows (bezRadku).
std::string TextPorostu(TPorost& p, std::string (*rutina)(std::string_view, std::string_view, std::string_view, TTable*),
                        const char* bezRadku) {
  // No table gives an empty text, which differs from a refused range: that one gives the caller's
  // bezRadku, for the categories "10".
  TTable* t = Kategpor(p);
  if (t == nullptr) return {};
  const TPorostniKlic k = KlicKategpor(p);
  try {
    return rutina(k.Odd, k.Dil, k.Por, t);
  } catch (const std::exception&) {
    ChybaRozsahu(*t);
    return bezRadku;
  }
}

}  // namespace

std::string GetKategorieVcetnePrekryvu_zTabulkyPorostu(TPorost& p) {
  return TextPorostu(p, common::NastavRozsahPorostu, "10");
}

std::string GetZvlStVcetnePrekryvu_zTabulkyPorostu(TPorost& p) { return TextPorostu(p, common::NastavRozsahPorostu3, ""); }

std::string GetTexty_Z_KategPor(TPorost& p) { return TextPorostu(p, common::NastavRozsahPorostu2, ""); }

void Texty_Z_KategPor_do_Poznamky(TPorost& p) {
  const std::string texty = GetTexty_Z_KategPor(p);
  if (texty.empty()) return;
  std::string s = p.GetPOR_TEXT_Vse();
  // The leading ";" lets the first entry be found as ";entry;" like the others; it is taken off
  // again before the text is stored.
  if (!s.empty() && s[0] != ';') s = ";" + s;
  for (const std::string& cast : Rozdel(texty, ";")) {
    // Comparing with both separators matches whole entries: with "a;b;" in the text and "b;c" from
    // the table, b is skipped, c is added and "a;b;c;" is stored.
    if (s.find(";" + cast + ";") != std::string::npos) continue;
    if (s.empty()) s = ";";
    else if (s.back() != ';') s += ";";
    s += cast + ";";
  }
  if (!s.empty() && s[0] == ';') s.erase(0, 1);
  p.SetPropertyStringByName("POR_TEXT_Vse", s);
}

void SetPRIDPOZN(TPorost& p, const std::string& v) {
  const std::string stary = p.GetPOR_TEXT_Vse();
  // A note already contained anywhere in the text is not repeated; an empty note counts as
  // contained, so it changes nothing.
  if (stary.find(v) == std::string::npos) p.SetPropertyStringByName("POR_TEXT_Vse", stary + " " + v);
}

void SetPRIDPOZN(TPorostniSkupina& s, const std::string& v) {
  if (s.GetPSK_TEXT().find(v) != std::string::npos) return;
  // The text is rebuilt from its parts so that the note lands behind the remark and before the
  // marked parts: remark "a", NMD "5" and note "b" give "a b NMD:5". Blank NMD and DTO parts are
  // left out.
  std::string text = s.GetPoznamka_Text() + " " + v;
  if (const std::string nmd = s.GetNMD_Text(); !common::BezMezer(nmd).empty()) text += " NMD:" + nmd;
  if (const std::string dto = s.GetDTO_Text(); !common::BezMezer(dto).empty()) text += " DTO:" + dto;
  // The length comes from Utf8Length, not from the byte size. A result of 1024 or more is refused
  // with a message and the group's text stays untouched; 1023 still fits.
  if (sys::Utf8Length(text) >= 1024) {
    ui::Ui().ShowMessage("Do poznámky skupiny " + s.GetCeleOznaceni() + " nelze přidat.");
    return;
  }
  s.NastavS(DOZIZI_SLOT(TPorostniSkupina, "PSK_TEXT"), text);
}

namespace detail {

void TelaLesnihoTypu(const std::string& trida, std::vector<TTelo>& out);
void TelaPlanuPece(const std::string& trida, std::vector<TTelo>& out);
void TelaPruchodu(const std::string& trida, std::vector<TTelo>& out);
void TelaStanoviste(const std::string& trida, std::vector<TTelo>& out);

// The bodies of the fills, look-ups, site data and care-plan texts.
void TelaDoplneni(const std::string& trida, std::vector<TTelo>& out) {
  // The bodies from the other sources are appended first, then those of this one; TelaKodu calls
  // this for one class name at a time.
  TelaLesnihoTypu(trida, out);
  TelaPlanuPece(trida, out);
  TelaPruchodu(trida, out);
  TelaStanoviste(trida, out);
  if (trida == "TPorost") {
    out.push_back({.Jmeno = "KategorieVcetnePrekryvu_zTabulkyPorostu",
                   .CtiS = [](TLesniPrvek& e) { return GetKategorieVcetnePrekryvu_zTabulkyPorostu(Jako<TPorost>(e)); }});
    out.push_back({.Jmeno = "ZvlStVcetnePrekryvu_zTabulkyPorostu",
                   .CtiS = [](TLesniPrvek& e) { return GetZvlStVcetnePrekryvu_zTabulkyPorostu(Jako<TPorost>(e)); }});
    out.push_back({.Jmeno = "Texty_Z_KategPor", .CtiS = [](TLesniPrvek& e) { return GetTexty_Z_KategPor(Jako<TPorost>(e)); }});
    // Registered with a writer only: assigning PRIDPOZN appends to the stand's text and does not
    // replace it.
    out.push_back({.Jmeno = "PRIDPOZN", .PisS = [](TLesniPrvek& e, const std::string& v) { SetPRIDPOZN(Jako<TPorost>(e), v); }});
  } else if (trida == "TPorostniSkupina") {
    // The same property name for a group goes through the overload that rebuilds PSK_TEXT and can
    // refuse a text that is too long.
    out.push_back({.Jmeno = "PRIDPOZN",
                   .PisS = [](TLesniPrvek& e, const std::string& v) { SetPRIDPOZN(Jako<TPorostniSkupina>(e), v); }});
  }
}

}  // namespace detail

}  // namespace dozizi::model
