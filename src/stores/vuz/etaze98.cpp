// etaze98.cpp — storey rows with the storey's proposals, and afdurureztion rows.
#include "stores/vuz/etaze98.h"

#include <string>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

using H = THodnota;
using model::TLesniPrvek;

// Shown and then thrown with the same text from two places in CtiGeneraci: when PODIL_ET is absent
// and the set may not be read as the older layout, and when PODIL_ET is there but ZAKM_ET is not.
constexpr const char* kNekompatibilni = "Data nejsou kompatibilní s vuz2011. Je třeba provést konverzi.";

// Year of the stock survey: two digits in the table, four in the element.
void CtiRok(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  // An empty year is no year (0 in the table is 2000); the writer leaves the column empty for it.
  if (f.IsNull()) {
    PisCele(e, s.Vlastnost, 0);
    return;
  }
  std::int64_t y = f.AsInteger();
  // The two tests run in turn on the same variable: 7 becomes 2007 and then falls outside 50 to
  // 99, so it is not raised twice; 98 becomes 1998. A year already stored with four digits, such
  // as 2007, passes both untouched.
  if (y < 50) y += 2000;
  if (y >= 50 && y < 100) y += 1900;
  PisCele(e, s.Vlastnost, y);
}
void PisRok(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  const std::int64_t y = CtiCele(e, s.Vlastnost);
  if (y <= 0) return;
  // Reverse of CtiRok: 2007 is stored as 7, 1998 as 98, and a year already in two digits stays as
  // it is. Years 1950 to 2049 survive the round trip, because CtiRok splits the centuries at 50.
  f.SetAsInteger(y >= 2000 ? y - 2000 : y > 1000 ? y - 1900 : y);
}

// PODIL_ET, ZAKM_ET, ZAKM and EtVedle are read by the generation rule (NactiRadekETAZ_DB98) and written
// by the list; the stocking colours are written beside it.
const TSeznamSloupcu& SloupceETAZ() {
  // Built on the first call and then shared by reading and writing, so one entry settles both
  // directions of a column. ZAKM_ET and ZAKM both map to the property ZAKM; CtiGeneraci picks
  // which of the two fills it. The last two entries name no value column, just a colour.
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "ETAZ", .Hodnota = H::Text, .Vlastnost = "ETAZ", .Cti = CtiKlic, .Pis = PisKlic, .Barva = "ETAZ_br"},
      {.Sloupec = "HS", .Hodnota = H::Cele, .Vlastnost = "HS", .Barva = "HS_br"},
      {.Sloupec = "ETAZ_PP", .Hodnota = H::Real, .Vlastnost = "ETAZ_PP", .Barva = "ETAZ_PP_br"},
      {.Sloupec = "ETAZ_PS", .Hodnota = H::Real, .Vlastnost = "ETAZ_PS", .Barva = "ETAZ_PS_br"},
      {.Sloupec = "PODIL_ET", .Hodnota = H::Cele, .Vlastnost = "PODIL_ET", .Cist = false, .Kdy = TKdy::KdyzJe,
       .Barva = "PODIL_ET_br", .BarvaKdy = TBarvaKdy::KdyzJe, .BarvaCist = false},
      {.Sloupec = "OBMYTI", .Hodnota = H::Cele, .Vlastnost = "OBMYTI", .Barva = "OBMYTI_br"},
      {.Sloupec = "OBN_DOBA", .Hodnota = H::Cele, .Vlastnost = "OBN_DOBA", .Barva = "OBN_DOBA_br"},
      {.Sloupec = "POC_OBNOVY", .Hodnota = H::Cele, .Vlastnost = "POC_OBNOVY", .Barva = "POC_OBNOVY_br"},
      {.Sloupec = "PROC_HS", .Hodnota = H::Cele, .Vlastnost = "PROC_HS", .Cist = false, .Barva = "PROC_HS_br",
       .BarvaCist = false},
      {.Sloupec = "VEK", .Hodnota = H::Cele, .Vlastnost = "VEK", .Barva = "VEK_br"},
      {.Sloupec = "ZAKM_ET", .Hodnota = H::Cele, .Vlastnost = "ZAKM", .Cist = false, .Kdy = TKdy::KdyzJe},
      {.Sloupec = "ZAKM", .Hodnota = H::Cele, .Vlastnost = "ZAKM", .Cist = false, .Kdy = TKdy::KdyzJe},
      {.Sloupec = "Metoda_zjisteni_zasoby", .Hodnota = H::Cele, .Vlastnost = "M_Z_ZASOBY",
       .Barva = "Metoda_zjisteni_zasoby_br"},
      {.Sloupec = "KVAL_HS", .Hodnota = H::Cele, .Vlastnost = "KVAL_HS", .Barva = "KVAL_HS_br"},
      {.Sloupec = "Rok_zjisteni_zasoby", .Hodnota = H::Cele, .Vlastnost = "Rok_zjisteni_zasoby", .Cti = CtiRok,
       .Pis = PisRok, .Barva = "Rok_zjisteni_zasoby_br"},
      {.Sloupec = "MZD", .Hodnota = H::Text, .Vlastnost = "MZDs", .Cti = CtiMZD, .Barva = "MZD_br"},
      {.Sloupec = "HOSP_TV", .Hodnota = H::Text, .Vlastnost = "HOSP_TV", .Barva = "HOSP_TV_br"},
      {.Sloupec = "EtVedle", .Hodnota = H::Text, .Vlastnost = "EtVedle", .Cist = false, .Barva = "EtVedle_br",
       .BarvaCist = false},
      {.Sloupec = "TO_ZPUSOB", .Hodnota = H::Text, .Vlastnost = "TO_ZPUSOB", .Barva = "TO_ZPUSOB_br"},
      {.Sloupec = "TBH_P", .Hodnota = H::Real, .Vlastnost = "TBH_P", .Kdy = TKdy::KdyzJe, .Barva = "TBH_P_br",
       .BarvaCti = "TBH_P_VUZ", .BarvaKdy = TBarvaKdy::KdyzJe},
      {.Sloupec = "ProcentoTBH", .Hodnota = H::Cele, .Vlastnost = "ProcentoTBH", .Kdy = TKdy::KdyzJe,
       .Barva = "ProcentoTBH_br", .BarvaKdy = TBarvaKdy::KdyzJe},
      {.Sloupec = "STR_VRS", .Hodnota = H::Text, .Vlastnost = "STR_VRS", .Kdy = TKdy::ParkKdyzJe},
      {.Hodnota = H::Zadna, .Vlastnost = "EKOL_HOD", .Barva = "EKOL_HOD_br"},
      {.Hodnota = H::Zadna, .Vlastnost = "ZAL_P_VUZ", .Barva = "ZAL_P_VUZ_br"},
  };
  return s;
}




// The storey's values of one proposal view: area, urgency and count (or reason), with their colours.
struct TNavrhEtaze {
  // These are property names of the storey. The column names are the same for each view and stand
  // in CtiNavrhEtaze.
  const char* Plocha;
  const char* Nalehavost;
  const char* Pocet;      // nullptr: the view keeps a reason instead
  const char* Duvod;      // nullptr: no reason
  // Kept apart from Plocha because the area's colour can belong to another property: thinning has
  // its area in TV_P and its colour in TV_P_VUZ. The urgency needs no such field, as its value and
  // colour share one name.
  const char* BarvaPlochy;
  const char* BarvaPoctu;
};

// Reads the row the view stands on and doesn't move it, so the caller has to place the cursor
// first.
void CtiNavrhEtaze(model::TEtaz& e, db::TTable& v, const TNavrhEtaze& n, bool barvy) {
  // A view without rows still sets the values, to zero and empty text, so the storey doesn't keep
  // figures from an earlier read. Its colours are left alone.
  if (BezRadku(v)) {
    PisReal(e, n.Plocha, 0);
    PisText(e, n.Nalehavost, "");
    if (n.Pocet) PisCele(e, n.Pocet, 0);
    if (n.Duvod) PisText(e, n.Duvod, "");
    return;
  }
  PisReal(e, n.Plocha, common::Zaokrouhli6(v.FieldByName("N_Plocha").AsFloat()));
  PisText(e, n.Nalehavost, v.FieldByName("N_Nalehavost").AsString());
  if (n.Pocet) PisCele(e, n.Pocet, v.FieldByName("Pocet_Zasahu").AsInteger());
  if (n.Duvod) PisText(e, n.Duvod, v.FieldByName("Duvod").AsString());
  if (!barvy) return;
  e.VlastnostiMNCreateKdyzNejsou();
  CtiBarvuSloupce(e, n.BarvaPlochy, v, "N_Plocha_br");
  CtiBarvuSloupce(e, n.Nalehavost, v, "N_Nalehavost_br");
  // Read even when Pocet is nullptr: the TB_TEZOB view has no count property, yet its count colour
  // goes to TO_POC.
  CtiBarvuSloupce(e, n.BarvaPoctu, v, "Pocet_Zasahu_br");
}


// Reads PODIL_ET, stocking and EtVedle by the generation of the set.
void CtiGeneraci(model::TEtaz& e, TOvr98& m, bool barvy) {
  // The layout is decided by the columns found, and the decision is kept in m, not in the storey.
  // Once nutnoNacitatData2010aStarsi is set, later rows skip the PODIL_ET test and go straight to
  // the older branch.
  db::TTable& t = m.TB_ETAZ;
  if (!m.nutnoNacitatData2010aStarsi) {
    const db::TField* podil = t.FindField("PODIL_ET");
    if (podil) {
      PisCele(e, "PODIL_ET", podil->AsInteger());
    } else if (m.MoznoNacitatData2010aStarsi) {
      // No return here: the flag just set leads the same storey into the older branch below.
      m.nutnoNacitatData2010aStarsi = true;
    } else {
      // Reading on would mix layouts: the command stops here, nothing is written.
      ui::Ui().ShowMessage(kNekompatibilni, ui::TMessageKind::Error);
      throw EPrikazPrerusen(kNekompatibilni);
    }
  }
  // The older branch takes the stocking from ZAKM and ends there; PODIL_ET and EtVedle of the
  // storey are not set by it.
  if (m.nutnoNacitatData2010aStarsi) {
    PisCele(e, "ZAKM", t.FieldByName("ZAKM").AsInteger());
    if (barvy) {
      e.VlastnostiMNCreateKdyzNejsou();
      CtiBarvuSloupce(e, "ZAKM", t, "ZAKM_br");
    }
    return;
  }
  // PODIL_ET alone doesn't prove the current layout. The stocking must be in ZAKM_ET as well,
  // otherwise the command ends as it does above.
  const db::TField* zakm = t.FindField("ZAKM_ET");
  if (!zakm) {
    ui::Ui().ShowMessage(kNekompatibilni, ui::TMessageKind::Error);
    throw EPrikazPrerusen(kNekompatibilni);
  }
  PisCele(e, "ZAKM", zakm->AsInteger());
  PisText(e, "EtVedle", t.FieldByName("EtVedle").AsString());
  if (!barvy) return;
  e.VlastnostiMNCreateKdyzNejsou();
  CtiBarvuSloupce(e, "PODIL_ET", t, "PODIL_ET_br");
  // A set of the current layout keeps the stocking colour in ZAKM_br when it has no ZAKM_ET_br.
  CtiBarvuSloupce(e, "ZAKM", t, t.FindField("ZAKM_ET_br") ? "ZAKM_ET_br" : "ZAKM_br");
  CtiBarvuSloupce(e, "EtVedle", t, "EtVedle_br");
}

// Adding columns reopens the table: the caller's row is found again by its ID.
template <class F>
void SeZachovanymRadkem(db::TTable& t, F&& zmena) {
  // -1 means there is no row to return to. The ID is read only from an open table with rows, which
  // is why the two tests come first.
  const std::int64_t id = t.Active() && !t.IsEmpty() ? t.FieldByName("ID").AsInteger() : -1;
  zmena();
  // Nothing to do when there was no row, or when the change left the cursor on the same ID.
  if (id < 0 || (!t.IsEmpty() && t.FieldByName("ID").AsInteger() == id)) return;
  // A pending edit is posted before the cursor moves through the table.
  PostujKdyzEdituje(t);
  for (t.First(); !t.Eof() && t.FieldByName("ID").AsInteger() != id;) t.Next();
}

// The storey's cleaning proposal row of Tb_navrh1: the one with species "000" and kind 12, else a new one.
void NastavRadekProrezavky(TOvr98& m) {
  // Leaves Tb_navrh1 on the row that the caller then fills. TB_Pror only tells whether a cleaning
  // row exists; the search itself runs in Tb_navrh1, over the range the caller has set by
  // nastavSetrange1.
  db::TTable& n = m.Tb_navrh1;
  if (!BezRadku(m.TB_Pror)) {
    PostujKdyzEdituje(n);
    for (n.First(); !n.Eof(); n.Next()) {
      if (common::Trimmed(n.FieldByName("N_Zkratka_dreviny").AsString()) == "000" &&
          n.FieldByName("N_Druh_vykonu").AsInteger() == 12) {
        // Returns with the row in edit state, as the caller sets its fields directly.
        n.Edit();
        return;
      }
    }
  }
  // Reached when TB_Pror has no rows, and also when the search ran to the end without a match.
  m.PridejNavrh();
}

}  // namespace

// The order matters: plain values first, then the columns that depend on the layout, then colours,
// then the three proposal views. An incompatible set is thus refused in CtiGeneraci before the
// proposals are touched.
void NactiRadekETAZ_DB98(model::TEtaz* e, TOvr98& m, TVcetneBarev barvy) {
  if (!e) {
    ui::Ui().ShowMessage("Pozor Etaz=nil", ui::TMessageKind::Warning);
    return;
  }
  const bool b = barvy == TVcetneBarev::VcetneBarvy1;
  TKontext k{m, m.TB_ETAZ, b};
  CtiRadek(*e, k, SloupceETAZ(), TCast::Data);
  CtiGeneraci(*e, m, b);
  CtiRadek(*e, k, SloupceETAZ(), TCast::Barvy);

  // The braces follow the field order of TNavrhEtaze: area, urgency, count, reason, colour of the
  // area, colour of the count.
  CtiNavrhEtaze(*e, m.TB_Pror, {"PRO_P", "PRO_NAL", "PRO_POC", nullptr, "PRO_P", "PRO_POC"}, b);
  // The thinning area stands in one species row: the first row whose area is not 0 (the last row when
  // every one is 0).
  db::TTable& tv = m.TB_NAVRH;
  // An empty view is skipped, as the loop below reads N_Plocha before it tests for the end.
  if (!BezRadku(tv)) {
    PostujKdyzEdituje(tv);
    tv.First();
    // With areas 0, 0 and 1.5 the loop stops on the third row, and its urgency, count and colours
    // are read along with the area.
    while (tv.FieldByName("N_Plocha").AsFloat() == 0) {
      tv.Next();
      // Ends the search when every area is 0; the loop condition alone would not stop at the end
      // of the table.
      if (tv.Eof()) break;
    }
  }
  CtiNavrhEtaze(*e, tv, {"TV_P", "TV_NAL", "TV_POC", nullptr, "TV_P_VUZ", "TV_POC"}, b);
  if (!BezRadku(m.TB_TEZOB)) m.TB_TEZOB.First();
  // This view keeps a reason in place of a count, hence nullptr for Pocet and TO_DUVOD for Duvod.
  CtiNavrhEtaze(*e, m.TB_TEZOB, {"TO_P", "TO_NAL", nullptr, "TO_DUVOD", "TO_P_VUZ", "TO_POC"}, b);
}

// Saves the storey's own row first, then its cleaning proposal. Cleaning is written, or deleted
// when blank; thinning and TO rows are not written here, only deleted when the storey's values for
// them are blank.
void UlozRadekETAZ_DB98(model::TEtaz* e, TOvr98& m, TVcetneBarev barvy) {
  if (!e) {
    ui::Ui().ShowMessage("Pozor Etaz=nil", ui::TMessageKind::Warning);
    return;
  }
  const bool b = barvy == TVcetneBarev::VcetneBarvy1;
  db::TTable& t = m.TB_ETAZ;
  // Moved on before each step, so that the handler at the end passes OdmitniRadek the table that
  // was being worked on when the exception came.
  db::TTable* zapisovana = &t;   // the table whose row is being written
  try {
    // Missing columns are added before the row is put into edit, because the change can move the
    // cursor and SeZachovanymRadkem may post while finding the row again.
    SeZachovanymRadkem(t, [&] {
      if (!t.FindField("PROC_HS")) m.doplnPROC_HSdoEtaze();
      m.PridejTBH();
      if (model::NastaveniModelu().VerzeProPark) m.PridejPolozkyEtazeProSumavu();
    });
    EditujKdyzNeni(t);
    TKontext k{m, t, b};
    PisRadek(*e, k, SloupceETAZ());
    if (b) {
      // Each stocking colour column the table has (a current set may keep only ZAKM_br).
      PisBarvuSloupce(*e, "ZAKM", t, "ZAKM_ET_br");
      PisBarvuSloupce(*e, "ZAKM", t, "ZAKM_br");
    }
    // The storey's row is posted before any proposal table is worked on.
    PostujUlozEdituj(t);

    m.nastavSetrange1();
    const double proP = CtiReal(*e, "PRO_P");
    const std::string proNal = common::Trimmed(CtiText(*e, "PRO_NAL"));
    const std::int64_t proPoc = CtiCele(*e, "PRO_POC");
    // One filled value is enough for a row: area 0 and no urgency but a count of 2 is still
    // written. The area is compared with 0 to three places, so a tiny remainder from calculation
    // doesn't create a proposal.
    if (!common::ShodneNaMista(3, proP, 0) || !proNal.empty() || proPoc != 0) {
      zapisovana = &m.Tb_navrh1;
      NastavRadekProrezavky(m);
      db::TTable& n = m.Tb_navrh1;
      // Species "000" and kind 12 are the pair NastavRadekProrezavky searches for, so the next
      // save finds this row again. Change them in both places together.
      n.FieldByName("N_Zkratka_dreviny").SetAsFittingText("000");
      n.FieldByName("N_Druh_vykonu").SetAsInteger(12);
      n.FieldByName("N_Plocha").SetAsFloat(proP);
      n.FieldByName("N_Nalehavost").SetAsFittingText(proNal);
      n.FieldByName("Pocet_Zasahu").SetAsInteger(proPoc);
      if (b) {
        PisBarvuSloupce(*e, "PRO_P", n, "N_Plocha_br");
        PisBarvuSloupce(*e, "PRO_NAL", n, "N_Nalehavost_br");
        PisBarvuSloupce(*e, "PRO_POC", n, "Pocet_Zasahu_br");
      }
      PostujUlozEdituj(n);
    } else if (!BezRadku(m.TB_Pror)) {
      // All three values are blank but a cleaning row exists, so it is deleted; leaving it would
      // bring the old proposal back at the next read.
      zapisovana = &m.TB_Pror;
      m.SmazPror();
    }

    zapisovana = &m.TB_NAVRH;
    // Area, urgency and count must all be blank, and the view must have a row, before anything is
    // deleted.
    if (common::ShodneNaMista(3, CtiReal(*e, "TV_P"), 0) && common::Trimmed(CtiText(*e, "TV_NAL")).empty() && CtiCele(*e, "TV_POC") == 0 &&
        !BezRadku(m.TB_NAVRH))
      m.SmazTV();
    zapisovana = &m.TB_TEZOB;
    // TO_ZPUSOB is tested too, although it is stored in the storey's own row: a method given
    // without area, urgency or reason is enough to keep the proposal.
    if (common::ShodneNaMista(3, CtiReal(*e, "TO_P"), 0) && common::Trimmed(CtiText(*e, "TO_NAL")).empty() &&
        common::BezMezer(CtiText(*e, "TO_DUVOD")).empty() && common::BezMezer(CtiText(*e, "TO_ZPUSOB")).empty() &&
        !BezRadku(m.TB_TEZOB))
      m.SmazTO();
  } catch (...) {
    // The storey's rows are given up, and the command with them: the store is written whole or not at all.
    for (db::TTable* x : {&t, &m.Tb_navrh1})
      if (x->State() == db::TDataSetState::Edit || x->State() == db::TDataSetState::Insert) x->Cancel();
    OdmitniRadek(*zapisovana, OznaceniRadku(*e));
  }
}

// --- afdurureztion

namespace {

// The text is kept twice, as the property and as Puvodni_oznaceni of the element.
void CtiDruhZalesneni(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  PisText(e, s.Vlastnost, f.AsString());
  e.SetPuvodni_oznaceni(f.AsString());
}
// The column gets the text passed through JenCisliceNeboNula, while the element keeps the
// unfiltered text in Puvodni_oznaceni.
void PisDruhZalesneni(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  const std::string druh = CtiText(e, s.Vlastnost);
  f.SetAsFittingText(common::JenCisliceNeboNula(druh));
  e.SetPuvodni_oznaceni(druh);
}
// The property is a whole number, but the column is read as text and converted.
void CtiZpZad(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  PisCele(e, s.Vlastnost, common::NaCeleCislo(f.AsString()));
}
void PisTrim(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  f.SetAsFittingText(common::Trimmed(CtiText(e, s.Vlastnost)));
}

// Serves two tables: NactiRadekZAL_DB98 reads these columns from TB_ZAL and UlozRadekZAL_DB98
// writes them to Tb_navrh1. The colour of N_Druh_Vykonu is not listed because it belongs to the
// owning storey, not to this element; both functions handle it on their own.
const TSeznamSloupcu& SloupceZAL() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "N_Druh_Vykonu", .Hodnota = H::Text, .Vlastnost = "ZAL_DRUH", .Cti = CtiDruhZalesneni,
       .Pis = PisDruhZalesneni},
      {.Sloupec = "N_Plocha", .Hodnota = H::Real, .Vlastnost = "ZAL_P", .Barva = "N_Plocha_br", .BarvaCti = "ZAL_P_st"},
      {.Sloupec = "N_Zkratka_dreviny", .Hodnota = H::Text, .Vlastnost = "ZAL_DR", .Pis = PisTrim,
       .Barva = "N_Zkratka_dreviny_br"},
      {.Sloupec = "N_Procento", .Hodnota = H::Cele, .Vlastnost = "ZAL_DR_P", .Barva = "N_Procento_br"},
      {.Sloupec = "ZpZadTV", .Hodnota = H::Cele, .Vlastnost = "ZpZadZal", .Cti = CtiZpZad},
  };
  return s;
}

}  // namespace

// A nil element is passed over without a message, unlike in the other row functions here. Apart
// from ETooLong, a standard exception is reported and not passed on, so the caller continues with
// an element that may be only partly filled.
void NactiRadekZAL_DB98(model::TZalesneni* e, TOvr98& m, TVcetneBarev barvy) {
  if (!e) return;
  const bool b = barvy == TVcetneBarev::VcetneBarvy1;
  // Marks the last step begun and is added to the error message: a1 for the values, a7 for the
  // colours, a11 for the colour on the owning storey.
  const char* krok = "a1";
  try {
    TKontext k{m, m.TB_ZAL, b};
    CtiRadek(*e, k, SloupceZAL(), TCast::Data);
    krok = "a7";
    if (b) {
      CtiRadek(*e, k, SloupceZAL(), TCast::Barvy);
      krok = "a11";
      // An element without an owning storey simply has nowhere to put this colour.
      if (model::TEtaz* et = e->OwnerEtaz()) {
        et->VlastnostiMNCreateKdyzNejsou();
        CtiBarvuSloupce(*et, "ZAL_DRUH", m.TB_ZAL, "N_Druh_Vykonu_br");
      }
    }
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    // Shown before the designation is asked for, since GetCeleOznaceni can throw as well and the
    // step would then be lost.
    ui::Ui().ShowMessage(std::string("Chyba při načítání zalesnění : ") + krok, ui::TMessageKind::Error);
    std::string oznaceni;
    try {
      oznaceni = e->GetCeleOznaceni();
    } catch (const db::ETooLong&) {
      throw;   // the store is written whole or not at all
    } catch (const std::exception&) {
      return;   // no designation: the first message stands alone
    }
    ui::Ui().ShowMessage("Chyba při načítání zalesnění : " + oznaceni, ui::TMessageKind::Error);
  }
}

// Writes to the row Tb_navrh1 stands on; finding or adding that row is up to the caller. Failures
// are not swallowed as in reading: every exception ends in OdmitniRadek.
void UlozRadekZAL_DB98(model::TZalesneni* e, TOvr98& m, TVcetneBarev barvy) {
  if (!e) {
    ui::Ui().ShowMessage("Pozor zalesnění=nil", ui::TMessageKind::Warning);
    return;
  }
  db::TTable& t = m.Tb_navrh1;
  try {
    TKontext k{m, t, barvy == TVcetneBarev::VcetneBarvy1};
    EditujKdyzNeni(t);
    PisRadek(*e, k, SloupceZAL(), TCast::Data);
    if (k.Barvy) {
      PisRadek(*e, k, SloupceZAL(), TCast::Barvy);
      // Counterpart of the reading side: the colour is taken from the owning storey, and the
      // column is left alone when there is none.
      if (model::TEtaz* et = e->OwnerEtaz()) PisBarvuSloupce(*et, "ZAL_DRUH", t, "N_Druh_Vykonu_br");
    }
    PostujUlozEdituj(t);
  } catch (...) {
    // The row and its colours are given up, and the command with them.
    if (t.State() == db::TDataSetState::Edit || t.State() == db::TDataSetState::Insert) t.Cancel();
    OdmitniRadek(t, OznaceniRadku(*e));
  }
}

}  // namespace dozizi::stores::vuz
