// samosttabulky.cpp — protection codes, categories, special statuses and remarks of a stand and its area
// elements from the separate per-stand tables (PorPO.DB … PorZvl.DB of the ZUD folder).
//
// A table row addresses an element, a stand, a subcompartment, a compartment or the unit (compartment 0)
// by the key columns it fills; every look-up is a key range on the table's primary index
// ("ODDELENI;DILEC;POROST;PSKBzlJp;ID", or without PSKBzlJp for the category and special-status
// tables), with ID from −1 to 99999 (30999 for a short-integer ID column).
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "common/foresttypelookups.h"
#include "common/texthelpers.h"
#include "model/codes/doplneni.h"
#include "model/codes/kody.h"
#include "model/codes/tabulky_p.h"
#include "model/levels/pristup_p.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;
using C = common::tciselnik;
using db::TTable;
using db::TValue;

namespace {

// The key columns of an element: its stand's and the element's own key.
struct TKlic : TKlicPorostu {
  TKlic() = default;
  TKlic(const TKlicPorostu& k, std::string prvek) : TKlicPorostu(k), Prvek(std::move(prvek)) {}
  std::string Prvek;
};

// Empty texts are stored as NULL, so they are searched as NULL.
TValue KlicText(const std::string& s) { return s.empty() ? TValue{} : TValue{s}; }

// Tells the two index shapes apart. A range needs one value per key column, so Uroven leaves the
// element value out where the column is absent.
bool MaKlicPrvku(const TTable& t) { return t.FindField("PSKBzlJp") != nullptr; }

// Applies the range of a level (1 element … 5 unit) and answers whether it holds rows. Throws when the
// data layer cannot apply it.
bool Uroven(TTable& t, const TKlic& k, int uroven) {
  // Key columns finer than the level are searched as NULL, so a level finds just the rows written
  // for it. For 12, "A", "3", "5" the levels are 12/A/3/5, 12/A/3/NULL, 12/A/NULL/NULL,
  // 12/NULL/NULL/NULL and 0/NULL/NULL/NULL.
  std::vector<TValue> od;
  od.push_back(TValue{std::int64_t{uroven == 5 ? 0 : k.Odd}});
  od.push_back(KlicText(uroven <= 3 ? k.Dil : std::string()));
  od.push_back(KlicText(uroven <= 2 ? k.Por : std::string()));
  // Without this column levels 1 and 2 give the same range. Stand look-ups therefore start at
  // level 2; starting at 1 would read the stand's rows twice.
  if (MaKlicPrvku(t)) od.push_back(KlicText(uroven == 1 ? k.Prvek : std::string()));
  // Copied before the ID is added, so both bounds agree in every column but the ID, and the range
  // covers all rows of exactly one key.
  std::vector<TValue> po = od;
  od.push_back(TValue{std::int64_t{-1}});
  po.push_back(TValue{common::HorniMezID(t)});
  t.SetRange(od, po);
  return !t.IsEmpty();
}

// The nearest level from `od` on that has rows, with its range applied; 0 when none has. A range that
// cannot be applied is reported and ends the look-up with nothing found: the rows the table shows
// then belong to no level of this element.
int NajdiUroven(TTable& t, const TKlic& k, int od) {
  // The range of the level found stays applied on return: callers read their rows through it and
  // then call CancelRange. When nothing is found the last range tried is also still set, so they
  // cancel in that case too.
  for (int u = od; u <= 5; ++u) {
    try {
      if (Uroven(t, k, u)) return u;
    } catch (const std::exception&) {
      ChybaRozsahu(t);
      return 0;
    }
  }
  return 0;
}

// Calls radek for every row of every level from `od` on, level by level; stops at a failed range.
template <class F>
void ProjdiVsechnyUrovne(TTable& t, const TKlic& k, int od, F&& radek) {
  // Unlike NajdiUroven this does not stop at the first level with rows. The order runs from the
  // finest level to the unit, and rows already handed over before a failed range stay with the
  // caller.
  for (int u = od; u <= 5; ++u) {
    try {
      if (!Uroven(t, k, u)) continue;
    } catch (const std::exception&) {
      ChybaRozsahu(t);
      return;
    }
    // The loop depends on the table's cursor and range, so radek may read columns but must not
    // move the table or change its range.
    for (t.First(); !t.Eof(); t.Next()) radek(t);
  }
}

std::string Text(const TTable& t, const char* pole) { return TextSloupce(t, pole); }

std::int32_t Kod(const TTable& t, const char* pole) {
  const db::TField* f = t.FindField(pole);
  if (f == nullptr) return 0;
  try {
    // Rounds rather than cuts, so a code stored in a floating column as 11.9999 is read as 12. A
    // missing column gives 0, and a value that cannot be read as a number is parsed from its text.
    return static_cast<std::int32_t>(std::lround(f->AsFloat()));
  } catch (const std::exception&) {
    return common::NaCeleCislo(f->AsString());
  }
}

// The column's text of every row of the applied range, "/" between them.
std::string SpojRadky(TTable& t, const char* pole) {
  std::string out;
  for (t.First(); !t.Eof(); t.Next()) {
    if (t.RecNo() > 0) out += "/";
    out += Text(t, pole);
  }
  return out;
}

// A substring test, so a remark also counts as present when it is part of a longer one. This keeps
// the fills from adding a text again on a second run or for the next element of the same stand. A
// blank value would count as present everywhere, which is why callers test for blank first.
bool ObsahujeBezMezer(const std::string& text, const std::string& hodnota) {
  return common::BezMezer(text).find(common::BezMezer(hodnota)) != std::string::npos;
}

TKlic KlicPrvku(TLesniPlosnyPrvek& e, TPorost& p) { return TKlic(KlicPorostu(p), KlicPrvkuVTabulkach(e)); }

TTable* Otevrena(common::tciselnik* c, C::TSlot slot) { return OtevrenaTabulka(c, slot); }

void NastavPorText(TPorost& p, const std::string& v) { p.SetPropertyStringByName("POR_TEXT_Vse", v); }
void NastavPskText(TPorostniSkupina& s, const std::string& v) { s.NastavS(DOZIZI_SLOT(TPorostniSkupina, "PSK_TEXT"), v); }

// --- the fills, one routine per kind

void DoplnKod(TLesniPlosnyPrvek& e, C::TSlot slot, const char* pole, int slotKodu, const char* poleZony, int slotZony) {
  // slotZony is -1 for kinds without a zone. If the table cannot be opened the element keeps its
  // codes; if it opens but has no matching row, code and zone are set to 0.
  TPorost* p = e.OwnerPorost();
  TTable* t = p != nullptr ? Otevrena(e.GetCiselnik(), slot) : nullptr;
  if (t == nullptr) return;
  // Packs code and zone into one number for the comparison at the end: code 12 with zone 3 gives
  // 1203. This tells the pairs apart while zones stay within 0 to 99; the 64-bit type leaves room
  // for the multiplication.
  const std::int64_t stary = std::int64_t{e.HodI(slotKodu)} * 100 + (slotZony >= 0 ? e.HodI(slotZony) : 0);
  bool nasel = false;
  najdiVtabulcePoSkupinu(e, *t, nasel);
  // Read before CancelRange, while the table still shows just the rows of the level found.
  const std::int32_t kod = nasel ? Kod(*t, pole) : 0;
  const std::int32_t zona = nasel && poleZony != nullptr ? Kod(*t, poleZony) : 0;
  e.NastavI(slotKodu, kod);
  if (slotZony >= 0) e.NastavI(slotZony, zona);
  t->CancelRange();
  // Marks the element as edited only on a real change, so running the fill again over unchanged
  // tables leaves the flag alone.
  if (std::int64_t{kod} * 100 + zona != stary) e.SetBylEditovan(true);
}

// With celOdd the codes of all levels are joined, from the element up to the unit; without it the
// rows of the nearest level with any are used alone. With no row the empty text is still written
// and replaces the previous set.
void DoplnSadu(TLesniPlosnyPrvek& e, C::TSlot slot, const char* pole, const char* lom, bool celOdd) {
  TPorost* p = e.OwnerPorost();
  TTable* t = p != nullptr ? Otevrena(e.GetCiselnik(), slot) : nullptr;
  if (t == nullptr) return;
  const std::string stary = e.GetPropertyStringByName(lom);
  std::string text;
  if (celOdd) {
    text = najdiVtabulcePoSkupinuSamostatneSLomitkama(e, *t, pole);
  } else {
    bool nasel = false;
    najdiVtabulcePoSkupinu(e, *t, nasel);
    if (nasel) text = SpojRadky(*t, pole);
  }
  e.SetPropertyStringByName(lom, text);
  t->CancelRange();
  // Read back through the same property as stary, so both sides are in the property's own form;
  // comparing with text could report a change of notation as a change of codes.
  if (e.GetPropertyStringByName(lom) != stary) e.SetBylEditovan(true);
}

// Takes the text of a single row at the nearest level, unlike DoplnTextSady, which goes through
// all rows of the range.
void DoplnText(TLesniPlosnyPrvek& e, C::TSlot slot) {
  TPorost* p = e.OwnerPorost();
  TTable* t = p != nullptr ? Otevrena(e.GetCiselnik(), slot) : nullptr;
  if (t == nullptr) return;
  bool nasel = false;
  najdiVtabulcePoSkupinu(e, *t, nasel);
  const std::string text = nasel ? Text(*t, "TEXT") : std::string();
  if (!common::BezMezer(text).empty()) {
    // The row decides where the text goes, not the element. A blank element key means the row
    // holds for the stand or more, so the text goes into the stand's remark; otherwise it goes
    // into the group's own. An element that is not a group has no such remark, and its row is
    // passed over.
    if (common::BezMezer(Text(*t, "PSKBzlJp")).empty()) {
      const std::string por = p->GetPOR_TEXT_Vse();
      // Each element of the stand can reach the same stand-level row; this test lets the text in
      // once.
      if (!ObsahujeBezMezer(por, text)) {
        NastavPorText(*p, por + text + " ");
        p->SetBylEditovan(true);
      }
    } else if (auto* s = dynamic_cast<TPorostniSkupina*>(&e)) {
      const std::string psk = s->GetPSK_TEXT();
      if (!ObsahujeBezMezer(psk, text)) NastavPskText(*s, psk + text + " ");
    }
  }
  t->CancelRange();
}

void DoplnTextSady(TLesniPlosnyPrvek& e, C::TSlot slot, bool celOdd) {
  TPorost* p = e.OwnerPorost();
  TTable* t = p != nullptr ? Otevrena(e.GetCiselnik(), slot) : nullptr;
  if (t == nullptr) return;
  auto* skupina = dynamic_cast<TPorostniSkupina*>(&e);
  const TKlic k = KlicPrvku(e, *p);
  if (celOdd) {
    const std::string por = p->GetPOR_TEXT_Vse();
    std::string novy = por;
    // Adds the texts of levels 2 to 5 to the stand's remark. Level 1 is handled separately below,
    // because those rows speak of one group and belong in that group's remark.
    pridejTextyPorostu(k.Odd, k.Dil, k.Por, novy, "TEXT", *t);
    if (novy != por) {
      NastavPorText(*p, novy);
      p->SetBylEditovan(true);
    }
    if (skupina != nullptr) {
      const std::string psk = skupina->GetPSK_TEXT();
      novy = psk;
      pridejTextySkupiny(k.Odd, k.Dil, k.Por, k.Prvek, novy, "TEXT", *t);
      if (novy != psk) {
        NastavPskText(*skupina, novy);
        skupina->SetBylEditovan(true);
      }
    }
    t->CancelRange();
    return;
  }
  bool nasel = false;
  najdiVtabulcePoSkupinu(e, *t, nasel);
  if (!nasel) {
    t->CancelRange();
    return;
  }
  // All rows in the applied range share one key, so the first row settles for the whole range
  // whether the texts belong to the stand.
  const bool porostni = common::BezMezer(Text(*t, "PSKBzlJp")).empty();
  std::string acc = porostni ? p->GetPOR_TEXT_Vse() : std::string();
  for (t->First(); !t->Eof(); t->Next()) {
    const std::string text = Text(*t, "TEXT");
    if (common::BezMezer(text).empty()) continue;
    if (!common::BezMezer(Text(*t, "PSKBzlJp")).empty()) {
      if (skupina == nullptr) continue;
      // Read afresh for every row, since the row before may have extended the group's remark; the
      // duplicate test then sees that text too.
      acc = skupina->GetPSK_TEXT();
      if (!ObsahujeBezMezer(acc, text)) {
        NastavPskText(*skupina, acc + text + " ");
        skupina->SetBylEditovan(true);
      }
    } else if (!ObsahujeBezMezer(acc, text)) {
      // Stand texts are gathered in acc and written once after the loop. The duplicate test runs
      // against acc, so two rows with the same text add it once.
      acc += text + " ";
    }
  }
  if (porostni) {
    NastavPorText(*p, acc);
    p->SetBylEditovan(true);
  }
  t->CancelRange();
}

// Searches the layout by name; the callers below keep the result in a static, so each name is
// searched once.
int SlotP(const char* jmeno) { return TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena(jmeno); }

// The stand's rows of PorKtg or PorZvl: of all levels (celOdd) or of the nearest one, "/" between them.
std::string PorostniTexty(TPorost& p, C::TSlot slot, const char* pole, bool celOdd) {
  // An unavailable table gives the same empty text as a table without rows. Callers that must tell
  // the two apart test the table first, as DoplnKTGDlePor does.
  TTable* t = Otevrena(p.GetCiselnik(), slot);
  if (t == nullptr) return {};
  const TKlicPorostu k = KlicPorostu(p);
  std::string out;
  if (celOdd) {
    out = najdiVtabulcePoPorostuSamostatneSLomitkama(k.Odd, k.Dil, k.Por, pole, *t);
  } else {
    bool nasel = false;
    najdiVtabulcePoPorostu(k.Odd, k.Dil, k.Por, nasel, *t);
    if (nasel) out = SpojRadky(*t, pole);
  }
  t->CancelRange();
  return out;
}

void DoplnPorostniText(TPorost& p, C::TSlot slot) {
  TTable* t = Otevrena(p.GetCiselnik(), slot);
  if (t == nullptr) return;
  const TKlicPorostu k = KlicPorostu(p);
  const std::string stary = p.GetPOR_TEXT_Vse();
  std::string text = stary;
  // The setting chooses between the texts of all levels from the stand up and those of the nearest
  // level with rows. Both ways extend the existing remark and skip texts it already contains.
  if (NastaveniModelu().CelOddZahrn) {
    pridejTextyPorostu(k.Odd, k.Dil, k.Por, text, "TEXT", *t);
  } else {
    bool nasel = false;
    najdiVtabulcePoPorostu(k.Odd, k.Dil, k.Por, nasel, *t);
    if (nasel) {
      for (t->First(); !t->Eof(); t->Next()) {
        const std::string v = Text(*t, "TEXT");
        if (!common::BezMezer(v).empty() && !ObsahujeBezMezer(text, v)) text += v + " ";
      }
    }
  }
  // The remark and the edit flag are touched only if a text was really added.
  if (text != stary) {
    NastavPorText(p, text);
    p.SetBylEditovan(true);
  }
  t->CancelRange();
}

}  // namespace

namespace detail {

// Climbs from the stand through its owners. Where an owner is missing, the key parts above it keep
// their default values.
TKlicPorostu KlicPorostu(TPorost& p) {
  TKlicPorostu k;
  k.Por = p.GetPOR();
  if (TDilec* d = p.OwnerDilec()) {
    k.Dil = d->GetDIL();
    if (TOddeleni* o = d->OwnerOddeleni()) k.Odd = o->GetODD();
  }
  return k;
}

// A missing column reads as an empty text. A test for a blank PSKBzlJp therefore also holds for
// the category and status tables, which lack the column.
std::string TextSloupce(const TTable& t, const char* pole) {
  const db::TField* f = t.FindField(pole);
  return f != nullptr ? f->AsString() : std::string();
}

// Opens the table on first use and leaves it open for later look-ups. A missing code list, a
// missing table and a failed opening all give nullptr without a message; the fills take this as a
// reason to leave the data alone.
TTable* OtevrenaTabulka(common::tciselnik* c, int slot) {
  TTable* t = c != nullptr ? c->Tabulka(static_cast<C::TSlot>(slot)) : nullptr;
  if (t == nullptr) return nullptr;
  if (!t->Active()) {
    try {
      t->Open();
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return t;
}

void ChybaRozsahu(const TTable& t) {
  // Shows the file name without its folder.
  ui::Ui().ShowMessage("Tabulka :" + std::filesystem::path(t.TableName()).filename().string() + " chyba při ApplyRange");
}

}  // namespace detail

// A group is addressed by its trimmed mark, the three non-stand kinds by their number as text. Any
// other element gives an empty key, which is searched as NULL, so its level 1 range equals that of
// its stand.
std::string KlicPrvkuVTabulkach(TLesniPlosnyPrvek& e) {
  if (auto* s = dynamic_cast<TPorostniSkupina*>(&e)) return common::BezMezer(s->GetPSK());
  if (auto* n = dynamic_cast<TLesniPlosnyNeporostniPrvek*>(&e)) {
    if (dynamic_cast<TBezlesi*>(n) || dynamic_cast<TJinyPozemek*>(n) || dynamic_cast<TOstatni*>(n))
      return std::to_string(n->Cislo());
  }
  return {};
}

// On success the range of the nearest level stays applied to TableV; the caller reads the rows and
// must cancel the range afterwards.
void najdiVtabulcePoSkupinu(TLesniPlosnyPrvek& e, TTable& TableV, bool& NecoSeNaslo) {
  TPorost* p = e.OwnerPorost();
  NecoSeNaslo = p != nullptr && NajdiUroven(TableV, KlicPrvku(e, *p), 1) > 0;
}

std::string najdiVtabulcePoSkupinuSamostatneSLomitkama(TLesniPlosnyPrvek& e, TTable& TableV,
                                                       const std::string& JmenoPole) {
  TPorost* p = e.OwnerPorost();
  if (p == nullptr) return {};
  std::string out;
  ProjdiVsechnyUrovne(TableV, KlicPrvku(e, *p), 1, [&](TTable& t) {
    // The separator depends on what is already gathered, so empty texts at the start leave no "/":
    // an empty text and then "7" give "7", while "7" and then an empty text give "7/".
    if (!out.empty()) out += "/";
    out += Text(t, JmenoPole.c_str());
  });
  return out;
}

void najdiVtabulcePoPorostu(std::int32_t odd, const std::string& dil, const std::string& por, bool& NecoSeNaslo,
                            TTable& TableV) {
  // Starts at level 2, where the element column is searched as NULL; the empty element key passed
  // here is therefore never used.
  NecoSeNaslo = NajdiUroven(TableV, TKlic(TKlicPorostu{odd, dil, por}, {}), 2) > 0;
}

std::string najdiVtabulcePoPorostuSamostatneSLomitkama(std::int32_t odd, const std::string& dil,
                                                       const std::string& por, const std::string& JmenoPole,
                                                       TTable& TableV) {
  std::string out;
  ProjdiVsechnyUrovne(TableV, TKlic(TKlicPorostu{odd, dil, por}, {}), 2, [&](TTable& t) {
    if (!out.empty()) out += "/";
    out += Text(t, JmenoPole.c_str());
  });
  return out;
}

void pridejTextyPorostu(std::int32_t odd, const std::string& dil, const std::string& por, std::string& text,
                        const std::string& JmenoPole, TTable& TableV) {
  // text is both the result and the memory of what is already there: a remark repeated at the
  // stand and the compartment level is added once, in the wording of the finer level.
  ProjdiVsechnyUrovne(TableV, TKlic(TKlicPorostu{odd, dil, por}, {}), 2, [&](TTable& t) {
    const std::string v = Text(t, JmenoPole.c_str());
    if (!common::BezMezer(v).empty() && !ObsahujeBezMezer(text, v)) text += " " + v;
  });
}

// Reads level 1 alone, the rows written for this one element; the wider levels belong to
// pridejTextyPorostu. The range stays applied, and the caller cancels it.
void pridejTextySkupiny(std::int32_t odd, const std::string& dil, const std::string& por, const std::string& klic,
                        std::string& text, const std::string& JmenoPole, TTable& TableV) {
  const TKlic k(TKlicPorostu{odd, dil, por}, klic);
  try {
    if (!Uroven(TableV, k, 1)) return;
  } catch (const std::exception&) {
    ChybaRozsahu(TableV);
    return;
  }
  for (TableV.First(); !TableV.Eof(); TableV.Next()) {
    const std::string v = Text(TableV, JmenoPole.c_str());
    if (!common::BezMezer(v).empty() && !ObsahujeBezMezer(text, v)) text += " " + v;
  }
}

// --- code fills

void DoplnPODlePor(TLesniPlosnyPrvek& e, bool) {
  // The slot is searched by name on the first call and shared by all later ones. The unnamed bool
  // has no effect here or in the other fills of this group.
  static const int s = SlotP("PO_KOD");
  DoplnKod(e, C::kTB_PorPO, "PO_KOD", s, nullptr, -1);
}
void DoplnPPDlePor(TLesniPlosnyPrvek& e, bool) {
  static const int s = SlotP("PP_KOD");
  DoplnKod(e, C::kTB_PorPP, "PP_KOD", s, nullptr, -1);
}
void DoplnPRDlePor(TLesniPlosnyPrvek& e, bool) {
  static const int s = SlotP("PR_KOD");
  DoplnKod(e, C::kTB_PorPR, "PR_KOD", s, nullptr, -1);
}
void DoplnSCHUDlePor(TLesniPlosnyPrvek& e, bool) {
  static const int s = SlotP("SCHU_KOD");
  DoplnKod(e, C::kTB_PorSCHU, "SCHU_KOD", s, nullptr, -1);
}
void DoplnNPDlePor(TLesniPlosnyPrvek& e, bool) {
  static const int s = SlotP("NP_KOD");
  static const int z = SlotP("NP_Z_KOD");
  // Code and zone come from the same row, so a zone is never combined with a code from another
  // level.
  DoplnKod(e, C::kTB_PorNP, "NP_KOD", s, "NP_Z_KOD", z);
}
void DoplnCHKODlePor(TLesniPlosnyPrvek& e, bool) {
  static const int s = SlotP("CHKO_KOD");
  static const int z = SlotP("CHKO_Z_KOD");
  DoplnKod(e, C::kTB_PorCHKO, "CHKO_KOD", s, "CHKO_Z_KOD", z);
}
// The set kinds keep several codes at once in a text joined by "/", so they go through DoplnSadu
// instead of an integer slot.
void DoplnEVLDlePor(TLesniPlosnyPrvek& e, bool, bool celOdd) { DoplnSadu(e, C::kTB_PorEVL, "EVL_KOD", "EVL_KODLom", celOdd); }
void DoplnNPPDlePor(TLesniPlosnyPrvek& e, bool, bool celOdd) { DoplnSadu(e, C::kTB_PorNPP, "NPP_KOD", "NPP_KODLom", celOdd); }
void DoplnNPRDlePor(TLesniPlosnyPrvek& e, bool, bool celOdd) { DoplnSadu(e, C::kTB_PorNPR, "NPR_KOD", "NPR_KODLom", celOdd); }

// --- remark fills

void DoplnPODlePorTEXT(TLesniPlosnyPrvek& e) { DoplnText(e, C::kTB_PorPO); }
void DoplnPPDlePorTEXT(TLesniPlosnyPrvek& e) { DoplnText(e, C::kTB_PorPP); }
void DoplnPRDlePorTEXT(TLesniPlosnyPrvek& e) { DoplnText(e, C::kTB_PorPR); }
void DoplnSCHUDlePorTEXT(TLesniPlosnyPrvek& e) { DoplnText(e, C::kTB_PorSCHU); }
void DoplnNPDlePorTEXT(TLesniPlosnyPrvek& e) { DoplnText(e, C::kTB_PorNP); }
void DoplnCHKODlePorTEXT(TLesniPlosnyPrvek& e) { DoplnText(e, C::kTB_PorCHKO); }
void DoplnEVLDlePorTEXT(TLesniPlosnyPrvek& e, bool celOdd) { DoplnTextSady(e, C::kTB_PorEVL, celOdd); }
void DoplnNPPDlePorTEXT(TLesniPlosnyPrvek& e, bool celOdd) { DoplnTextSady(e, C::kTB_PorNPP, celOdd); }
void DoplnNPRDlePorTEXT(TLesniPlosnyPrvek& e, bool celOdd) { DoplnTextSady(e, C::kTB_PorNPR, celOdd); }

void DoplnOchrPrirDleKategPor2(TLesniPlosnyPrvek& e, bool PtatSePriZmene) {
  // The setting reaches just the three set kinds, NPP, NPR and EVL. The other kinds hold one code
  // and take it from the nearest level whatever the setting says.
  const bool celOdd = NastaveniModelu().CelOddZahrn;
  DoplnPODlePor(e, PtatSePriZmene);
  DoplnPPDlePor(e, PtatSePriZmene);
  DoplnPRDlePor(e, PtatSePriZmene);
  DoplnNPPDlePor(e, PtatSePriZmene, celOdd);
  DoplnNPRDlePor(e, PtatSePriZmene, celOdd);
  DoplnEVLDlePor(e, PtatSePriZmene, celOdd);
  DoplnSCHUDlePor(e, PtatSePriZmene);
  DoplnNPDlePor(e, PtatSePriZmene);
  DoplnCHKODlePor(e, PtatSePriZmene);
}

// Texts are appended in the order of these calls, so the order decides how they follow one another
// in the remarks: PO first, NPR last.
void DoplnOchrPrirText(TLesniPlosnyPrvek& e) {
  const bool celOdd = NastaveniModelu().CelOddZahrn;
  DoplnPODlePorTEXT(e);
  DoplnPPDlePorTEXT(e);
  DoplnPRDlePorTEXT(e);
  DoplnSCHUDlePorTEXT(e);
  DoplnNPDlePorTEXT(e);
  DoplnCHKODlePorTEXT(e);
  DoplnEVLDlePorTEXT(e, celOdd);
  DoplnNPPDlePorTEXT(e, celOdd);
  DoplnNPRDlePorTEXT(e, celOdd);
}

// --- stand categories and special statuses

std::string KTGDlePor(TPorost& p, bool celOdd) {
  const std::string k = PorostniTexty(p, C::kTB_PorKtg, "KTG", celOdd);
  // A stand without a category row gets category 10.
  return k.empty() ? std::string("10") : k;
}

// Has no default: a stand without rows gives an empty text, which DoplnZVLDlePor passes on as the
// new set of statuses.
std::string ZVLDlePor(TPorost& p, bool celOdd) { return PorostniTexty(p, C::kTB_PorZvl, "ZVL_KOD", celOdd); }

void DoplnKTGDlePor(TPorost& p, bool) {
  // Without this test an unavailable table would look like one without rows, and the stand's
  // categories would be replaced by the default 10.
  if (Otevrena(p.GetCiselnik(), C::kTB_PorKtg) == nullptr) return;
  const std::string k = KTGDlePor(p, NastaveniModelu().CelOddZahrn);
  TKategorie1MN* mn = p.GetKategorie1Mn();
  // The set is rebuilt only if the joined text differs from the present one, so an unchanged stand
  // is left alone.
  if (k != mn->GetKategorieVcetnePrekryvu()) mn->SetNovaKategorieVcetnePrekryvu(k);
}

void DoplnZVLDlePor(TPorost& p, bool) {
  // Guards the stand's statuses in the same way: an unavailable table would otherwise read as an
  // empty list and replace them.
  if (Otevrena(p.GetCiselnik(), C::kTB_PorZvl) == nullptr) return;
  const std::string z = ZVLDlePor(p, NastaveniModelu().CelOddZahrn);
  TZvlStMN* mn = p.GetZvlStMn();
  if (z != mn->GetZvlStVcetnePrekryvu()) mn->SetNovaZvlStVcetnePrekryvu(z);
}

void DoplnKTGDlePorText(TPorost& p, bool) { DoplnPorostniText(p, C::kTB_PorKtg); }
void DoplnZVLDlePorText(TPorost& p, bool) { DoplnPorostniText(p, C::kTB_PorZvl); }

}  // namespace dozizi::model
