// sestavyzur_od30.cpp — the DUZ reports 30 to 52: the task lists with their pages and the area tables.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/datumy.h"
#include "common/texthelpers.h"
#include "framework/element.h"
#include "reports/excelole.h"
#include "reports/sestavyzur_telo.h"
#include "stats/lesnitypy.h"
#include "stats/poskozeni.h"
#include "stats/souhrnnamnozina.h"

namespace dozizi::reports::zur {

namespace {

using framework::TElement;

// Report 30: felling by species and age degree.
void KubikyTezby(TKontext& k) {
  // Only the title is written through zapisVzorec; the body goes through TextJ, where element i
  // lands in row i + 1, so element 0 is in row 1 and its species in column 0.
  zapisVzorec(3, 4, "Těžby dle dřevin a věkových stupňů");
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    TextJ(i + 1, 0, T(e, "Drev"));
    TextJ(i + 1, 1, T(e, "Vek_st"));
    TextJ(i + 1, 2, T(e, "Objem_TezSkut"));
    // The two mean thicknesses are rounded to whole numbers before they become text; the other
    // columns pass on the stored text unchanged.
    TextJ(i + 1, 3, std::to_string(Zaokrouhli(R(e, "PrumTloustka"))));
    TextJ(i + 1, 4, T(e, "ObjemTezDleProc"));
    TextJ(i + 1, 5, std::to_string(Zaokrouhli(R(e, "PrumTloustkaSpoc"))));
  }
}

// Reports 31 to 35: the task lists, five tasks a page, with page, district, administration and unit
// totals and the page header copied onto every new page.
class TSeznamUkolu {
 public:
  // Keeps a reference to the context, so the context must outlive this object. FUkTV is true for
  // report 31 alone and switches on the progress line.
  explicit TSeznamUkolu(TKontext& k) : FK(k), FUkTV(k.Sestava.Cislo == 31) {}

  // Fills the first page header, writes the tasks with totals wherever a page or group ends, and
  // removes the pattern rows last, because each copy up to then reads from them.
  void Pis() {
    zapisText(1, 3, FK.Hlavicka("LHC_KOD") + " - " + FK.Hlavicka("LHC_NAZ"));
    zapisText(1, 16, FK.Hlavicka("LHP_OD"));
    zapisText(1, 18, " - ");
    zapisText(1, 19, FK.Hlavicka("LHP_DO"));
    // An empty set has no element 0, so both header cells keep what the template holds. The four
    // closing totals are still written, as zeros.
    if (FK.Pocet() > 0) {
      zapisText(3, 3, T(FK.Prvek(0), "NSprava"));
      zapisText(3, 6, T(FK.Prvek(0), "NRevir"));
    }
    // The plan's first year: that of its first day, or the year a store of years keeps.
    const std::string od = FK.Hlavicka("LHP_OD");
    // A full date gives its own year. If the text does not parse as a date, the part after the
    // last dot is read as the year.
    const std::optional<common::TDenKalendare> den = common::DenZTextu(od);
    const std::int32_t rok = den ? den->Rok : common::NaCeleCislo(common::ZaPoslednimZnakem(od, U'.'));
    // Ten consecutive years go into columns 10 to 19 of row 6, so 2015 gives 2015 to 2024. This
    // must happen before the first NovaStranka, which copies row 6 to later pages.
    for (int j = 0; j < 10; ++j) zapisText(6, 10 + j, std::to_string(rok + j));
    const int n = FK.Pocet();
    for (int i = 0; i < n; ++i) {
      TElement& e = FK.Prvek(i);
      Stav();
      // A task takes the three pattern rows 7 to 9. Report 32 copies them as one block, the others
      // row by row; report 32 also fills the second row with NText below.
      if (FK.Sestava.Cislo == 32) {
        kopirujRadky(7, 9, FR);
      } else {
        for (long p = 0; p < 3; ++p) kopirujRadek(7 + p, FR + p);
      }
      Stav();
      zapisText(FR, 1, T(e, "NOdd") + " " + T(e, "NDil") + " " + T(e, "NPor") + " " + T(e, "NEtaz"));
      zapisText(FR, 3, T(e, "NVEK"));
      zapisCislo(FR, 4, false, R(e, "NPSK_P"));
      zapisText(FR, 5, T(e, "NZAS_CEL"));
      zapisCislo(FR, 6, false, R(e, "NPlochaTezby"));
      zapisText(FR, 7, T(e, "NObjemTezby"));
      zapisText(FR, 8, T(e, "NNalehavost"));
      zapisText(FR, 9, T(e, "NNasobnost"));
      if (FK.Sestava.Cislo == 32) zapisText(FR + 1, 1, T(e, "NText"));
      const double plocha = R(e, "NPlochaTezby");
      const std::int32_t objem = stats::CtiCele(e, "NObjemTezby");
      // Each task is added to all four levels at once: 0 page, 1 district, 2 administration, 3
      // whole unit. Soucet clears just the level it prints, so nothing has to be carried from a
      // lower total to a higher one.
      for (int j = 0; j < 4; ++j) {
        FPlochy[j] += plocha;
        FObjemy[j] += objem;
      }
      FR += 3;
      ++FUkolu;
      // The last task has no successor to compare with, and its totals are written once after the
      // loop.
      if (i + 1 >= n) continue;
      TElement& dalsi = FK.Prvek(i + 1);
      // The administration is compared as well as the district, so two administrations that use
      // the same district text still end the group.
      const bool jinaSprava = T(dalsi, "NSprava") != T(e, "NSprava");
      if (jinaSprava || T(dalsi, "NRevir") != T(e, "NRevir")) {
        // Totals run from the narrowest level outwards, and Soucet moves FR down one row each
        // time, so the order of calls is the order on the sheet.
        Soucet(nullptr, 0);
        Soucet("celkem za revír : ", 1);
        if (jinaSprava) Soucet("celkem za správu : ", 2);
      } else if (FUkolu >= 5) {
        FR += 2;
        Soucet(nullptr, 0);
      } else {
        continue;
      }
      // Reached only when a page was closed. The next task is passed on because the new header
      // must name its administration and district, not those of the task just written.
      NovaStranka(dalsi);
    }
    Soucet(nullptr, 0);
    Soucet("celkem za revír : ", 1);
    Soucet("celkem za správu : ", 2);
    Soucet("celkem za celé LHC : ", 3);
    Stav();
    // Pattern rows 7 to 12 go only now: rows 7 to 9 served the tasks and row 11 the totals until
    // the last call of Soucet.
    smazRadkyListu(7, 12, FR);
  }

 private:
  // A total line from pattern row 11; the page total keeps the pattern row's label.
  void Soucet(const char* popis, int uroven) {
    // The pattern row is copied first, since the copy would overwrite the label and sums. The
    // level is then zeroed, which starts its next page, district or administration.
    kopirujRadek(11, FR);
    if (popis) zapisText(FR, 1, popis);
    zapisCislo(FR, 6, false, FPlochy[uroven]);
    zapisText(FR, 7, std::to_string(FObjemy[uroven]));
    FPlochy[uroven] = 0;
    FObjemy[uroven] = 0;
    ++FR;
  }
  // Starts a page at FR by repeating header rows 1 to 6. Row 3 of the sheet carries the first
  // task's names, so the copy in FR + 2 is overwritten with those of the next task. FR ends six
  // rows lower, where the next task goes.
  void NovaStranka(TElement& dalsi) {
    FUkolu = 0;
    pridejZalomeniStranky(FR, 1);
    for (long p = 0; p < 4; ++p) kopirujRadek(1 + p, FR + p);
    kopirujRadky(5, 6, FR + 4);
    zapisText(FR + 2, 3, T(dalsi, "NSprava"));
    zapisText(FR + 2, 6, T(dalsi, "NRevir"));
    FR += 6;
  }
  // Report 31 numbers its steps in the progress line.
  void Stav() {
    // Called twice for each task and once at the end. The counter skips 16 and stops at 28: calls
    // 1 to 15 show their own number, call 16 shows 17, and from call 27 on the text stays at 28.
    if (!FUkTV) return;
    if (++FKrok == 16) ++FKrok;
    if (FKrok > 28) FKrok = 28;
    stats::UkazStav("do ukTV.xlt " + std::to_string(FKrok) + " ");
  }

  TKontext& FK;
  const bool FUkTV;
  // Next free row of the sheet. It starts just below the pattern rows, which end at 12.
  long FR = 13;
  // Tasks on the current page; NovaStranka sets it back to zero.
  int FUkolu = 0;
  int FKrok = 0;
  // Running areas, and below them volumes, indexed by the level that Soucet takes.
  double FPlochy[4] = {};
  std::int32_t FObjemy[4] = {};
};

// Header cells of the area tables.
void HlavickaPloch(TKontext& k) {
  zapisText(2, 1, k.Hlavicka("LHC_KOD") + " - " + k.Hlavicka("LHC_NAZ"));
  zapisText(2, 8, "Platnost: " + k.Hlavicka("LHP_OD") + "-" + k.Hlavicka("LHP_DO"));
}

// Report 36: protected landscape areas.
void PlochyPlo(TKontext& k) {
  HlavickaPloch(k);
  // Row 5 is the pattern of the total and row 6 that of a data line, so output begins at row 7.
  // Several of the tables below share this layout.
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nPLO_nazev"));
    zapisText(r, 6, T(e, "nPLO"));
    zapisCislo(r, 7, false, R(e, "nPlocha"));
    ++r;
  }
  // The total must be copied before smazRadkyListu takes away its pattern row.
  kopirujRadek(5, r);
  zapisCislo(r, 7, false, k.Sada.Suma("nPlocha"));
  smazRadkyListu(5, 6, r);
}

// Reports 37 and 38: areas of a code with their share of the whole.
void PlochySPodilem(TKontext& k, const char* kod, long sloupecPlochy) {
  // The caller chooses the key property and the area column, and the share goes in the column to
  // the right: 6 and 7 for report 37, 8 and 9 for report 38.
  HlavickaPloch(k);
  const double celkem = k.Sada.Suma("nPlocha");
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, kod));
    zapisCislo(r, sloupecPlochy, false, R(e, "nPlocha"));
    // The factor 100 turns the share into per cent: 25 out of 200 gives 12.5.
    Podil(r, sloupecPlochy + 1, R(e, "nPlocha"), celkem, 100);
    ++r;
  }
  kopirujRadek(5, r);
  // Column 8 stands for report 38 here; only that table gets the total's label and the ruled line
  // from code.
  if (sloupecPlochy == 8) {
    zapisText(r, 1, "Celkem:");
    zapisCislo(r, 8, false, celkem);
    Cara(r, 9);
  } else {
    zapisCislo(r, sloupecPlochy, false, celkem);
  }
  smazRadkyListu(5, 6, r);
}

// Report 39: forest types under the heading of their ecological series.
void LesniTypyLomnar(TKontext& k) {
  HlavickaPloch(k);
  // The sums per series exist only in this set class. With another class the cast gives null, and
  // the rows are still written with zero for the whole and for the series.
  auto* sada = dynamic_cast<stats::TPlochyLesnichTypuLomnarMN*>(&k.Sada);
  const double celkem = sada ? sada->SumaPlochy : 0;
  long r = 7;
  // A start value meant to differ from any real series, so that the first printed row opens a
  // heading.
  std::string rada = "xxx";
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    // Tiny areas are dropped before the series is compared, so a series made up only of such rows
    // gets no heading.
    if (!(R(e, "nPlocha") > 0.0001)) continue;
    // A heading opens on each change of series, so rows of one series must stand together in the
    // set or the heading would repeat.
    if (T(e, "nEkologickaRada") != rada) {
      kopirujRadek(5, r);
      rada = T(e, "nEkologickaRada");
      const double plochaRady = sada ? sada->PlochaEkolRady(rada) : 0;
      zapisText(r, 1, "ekologická řada " + rada);
      zapisCislo(r, 8, false, plochaRady);
      Podil(r, 9, plochaRady, celkem, 100);
      ++r;
    }
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nLT"));
    zapisText(r, 2, T(e, "nNazevLT"));
    zapisCislo(r, 8, false, R(e, "nPlocha"));
    Podil(r, 9, R(e, "nPlocha"), celkem, 100);
    ++r;
  }
  smazRadkyListu(5, 6, r);
}

// Reports 40 and 41: target management sets.
void CilHS(TKontext& k) {
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    // Rows with an area of 0.001 or less are left out. The total below is asked of the set and not
    // added up from the printed rows.
    if (!(R(e, "nPlocha") > 0.001)) continue;
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nCilHS"));
    zapisText(r, 2, T(e, "nNazevCilHS"));
    zapisCislo(r, 8, false, R(e, "nPlocha"));
    ++r;
  }
  kopirujRadek(5, r);
  zapisCislo(r, 8, false, k.Sada.Suma("nPlocha"));
  smazRadkyListu(5, 6, r);
}

// Report 42: areas by age degree against the normal areas.
void VekoveStupne(TKontext& k) {
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nVEK_ST") + ".");
    zapisCislo(r, 2, false, R(e, "nPlocha"));
    zapisCislo(r, 3, false, R(e, "NormalniPlocha"));
    // The ratio is stored as a fraction and shown in per cent: 0.85 becomes 85.
    zapisCislo(r, 4, false, R(e, "PodilKNormalite") * 100);
    ++r;
  }
  smazRadkyListu(5, 6, r);
}

// The keyed row of a set (made empty when missing).
TElement& Klic(TKontext& k, const char* klic) {
  // The first call makes the keyed element current and the second fetches it, so they must stay in
  // this order. Each call moves the set's current element.
  k.Sada.SetNovyNeboAktualniPrvek(klic);
  return *k.Sada.GetAktualniPrvek();
}

// Report 43: numbers of units and their mean areas.
void PocetJPRL(TKontext& k) {
  static const char* const kKlice[] = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ"};
  // The key's position gives the column, 2 to 6, with the count in row 5 and the area in row 6.
  // For the first four keys the area is divided by the count; ETAZ shows its area undivided.
  for (int j = 0; j < 5; ++j) {
    TElement& e = Klic(k, kKlice[j]);
    const long c = 2 + j;
    zapisText(5, c, T(e, "nPocet"));
    if (j == 4)
      zapisCislo(6, c, false, R(e, "nPlocha"));
    else
      Podil(6, c, R(e, "nPlocha"), R(e, "nPocet"), 1);
  }
  const double drevin = R(Klic(k, "DREVINA"), "nPocet");
  zapisText(8, 3, T(Klic(k, "DREVINA"), "nPocet"));
  // Species records per storey: 120 records on 80 storeys give 1.5.
  Podil(8, 6, drevin, R(Klic(k, "ETAZ"), "nPocet"), 1);
}

// Report 44: afforestation by kind.
void Zalesneni(TKontext& k) {
  long r = 7;
  double s = 0;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    // Data lines and the total share pattern row 5, and the sum is kept here while the rows are
    // written.
    kopirujRadek(5, r);
    zapisText(r, 1, T(e, "nZAl_DRUH"));
    zapisText(r, 2, T(e, "nZAl_DRUH_nazev"));
    zapisCislo(r, 4, false, R(e, "nPlocha"));
    s += R(e, "nPlocha");
    ++r;
  }
  kopirujRadek(5, r);
  zapisText(r, 2, "ZALESNĚNÍ CELKEM");
  zapisCislo(r, 4, false, s);
  // r still points at the total row, so these two calls take the row before it and the total row
  // itself. They use row numbers from before the pattern rows are removed.
  Cara(r - 1, 4);
  Cara(r, 4);
  smazRadkyListu(4, 6, r);
  Cara(3, 4);
}

// Report 45: tending areas.
void VychovneZasahy(TKontext& k) {
  // The order of the keys is the order of columns 2 to 5. CELKEM is read as an element of the set
  // like the others, not summed here.
  static const char* const kKlice[] = {"PROREZAVKA", "PROBIRKAdo40", "PROBIRKANad40", "CELKEM"};
  for (int j = 0; j < 4; ++j) {
    TElement& e = Klic(k, kKlice[j]);
    zapisCislo(5, 2 + j, false, R(e, "nPlocha"));
    zapisCislo(6, 2 + j, false, R(e, "nPlochaNaleh"));
  }
}

// Report 46: areas by municipality with extended powers.
void OrpSkBzlJpOst(TKontext& k) {
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nORP_Nazev"));
    const double skup = R(e, "nPlochaSkup"), bzl = R(e, "nPlochaBzl"), jp = R(e, "nPlochaJP");
    zapisCislo(r, 2, false, skup);
    zapisCislo(r, 3, false, bzl);
    zapisCislo(r, 4, false, jp);
    // Column 5 adds the three areas before it, for example 10 + 2 + 3 = 15; nPlochaOst in column 6
    // stays outside that sum.
    zapisCislo(r, 5, false, skup + bzl + jp);
    zapisCislo(r, 6, false, R(e, "nPlochaOst"));
    ++r;
  }
  smazRadkyListu(5, 6, r);
}

// Report 47: areas by municipality and cadastral kind, with a total line.
void OrpKatParKod(TKontext& k) {
  // Property j goes to column 2 + j and into celkem[j], so the total line lines up with the data.
  static const char* const kPlochy[] = {"nPlocha11", "nPlocha12", "nPlocha13", "nPlocha14", "nPlochaJC"};
  double celkem[5] = {};
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nORP_Nazev"));
    for (int j = 0; j < 5; ++j) {
      zapisCislo(r, 2 + j, false, R(e, kPlochy[j]));
      celkem[j] += R(e, kPlochy[j]);
    }
    ++r;
  }
  kopirujRadek(6, r);
  zapisText(r, 1, "CELKEM");
  for (int j = 0; j < 5; ++j) zapisCislo(r, 2 + j, false, celkem[j]);
  ++r;
  // r is already past the total, so r - 2 is the row before it and r - 1 the total. With two
  // municipalities in rows 7 and 8, the total is in row 9 and the lines go to rows 3, 4, 8 and 9.
  for (long radek : {3L, 4L, r - 2, r - 1}) Cara(radek, 6);
  smazRadkyListu(5, 6, r);
}

// Report 49: areas by the owners' administrators, with each one's fraction of the whole.
void PlochyOLH(TKontext& k) {
  zapisVzorec(2, 1, "LHC: " + k.Hlavicka("LHC_KOD") + " - " + k.Hlavicka("LHC_NAZ"));
  zapisVzorec(2, 7, "Platnost: " + k.Hlavicka("LHP_OD") + " - " + k.Hlavicka("LHP_DO"));
  const double celkem = k.Sada.Suma("PlochaPUPFL");
  // Three pattern rows, 5 to 7, put the first data row at 8; row 5 is the data line and row 7 the
  // total.
  long r = 8;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(5, r);
    zapisText(r, 1, T(e, "OLH_LIC"));
    zapisText(r, 6, T(e, "OLH_ID"));
    zapisCislo(r, 7, false, R(e, "PlochaPUPFL"));
    // The factor is 1, so this column holds a fraction such as 0.25, not 25.
    Podil(r, 10, R(e, "PlochaPUPFL"), celkem, 1);
    ++r;
  }
  kopirujRadek(7, r);
  zapisCislo(r, 7, false, celkem);
  smazRadkyListu(5, 7, r);
}

// Report 50: bark peeling, seven species side by side in blocks of 27 rows.
void Loupani(TKontext& k) {
  // q counts the blocks begun and b is the row offset of the current one. The first element sets b
  // before it is used.
  long q = 0, b = 9;
  for (int i = 0; i < k.Pocet(); ++i) {
    const long j = i % 7;
    if (j == 0) {
      // Block q gets its heading from rows 4 to 6 at row 27 * q + 9, then 17 age degree rows from
      // pattern row 8. The first block fills rows 9 to 28 and the second starts at row 36.
      kopirujVExceluZem(4, 1, 6, 40, 27 * q + 9, 1);
      b = 27 * q;
      for (long st = 1; st <= 17; ++st) {
        kopirujRadek(8, b + 11 + st);
        zapisText(b + 11 + st, 1, std::to_string(st) + ".");
      }
      ++q;
    }
    TElement& e = k.Prvek(i);
    // Each species takes two columns, area then volume. Element 8 is the second species of the
    // second block: b is 27, j is 1, so its name goes to row 37, column 4.
    zapisText(b + 10, 2 * j + 2, T(e, "nDR_ZKR"));
    auto* radek = dynamic_cast<stats::TPlochyDR_Loupani*>(&e);
    // An element of another class has no age degrees to read; its name stays and its cells are
    // left as copied.
    if (!radek) continue;
    for (int st = 1; st <= 17; ++st) {
      zapisCislo(b + 11 + st, 2 * j + 2, false, radek->VEK_ST(st).Plocha);
      zapisText(b + 11 + st, 2 * j + 3, std::to_string(radek->VEK_ST(st).Zasoba));
    }
  }
  long r = 0;
  smazRadkyListu(4, 8, r);
}

// Report 51: one line per storey for an external evaluation.
void VybLHPKvetar(TKontext& k) {
  // Describes one output column: the property to read, whether it is written as a number, and the
  // flag handed to zapisCislo for leaving out a zero.
  struct TSloupec {
    const char* Jmeno;
    bool Cislo;
    bool VynechatNulu;
  };
  // The order here is the column order, starting at 1, so inserting an entry shifts all columns
  // after it. Only nTO_P, nPRO_P and nZAL_P leave out zeros.
  static const TSloupec kSloupce[] = {
      {"nOddeleni", false, false}, {"nDilec", false, false},   {"nPorost", false, false}, {"nPsk", false, false},
      {"nPSK_P", true, false},     {"nEtaz", false, false},    {"nEtaz_PP", true, false}, {"nEtaz_PS", true, false},
      {"nKateg", false, false},    {"nZvl_St", false, false},  {"nLT", false, false},     {"nKU_KOD", false, false},
      {"nKU_NAZ", false, false},   {"nHS", false, false},      {"nVek", false, false},    {"nZakm", false, false},
      {"nZAS_HA", false, false},   {"nZAS_CEL", false, false}, {"nTV_NAL", false, false}, {"nTV_POC", false, false},
      {"nTV_ZAS", false, false},   {"nTV_P", true, false},     {"nTEZ_PROC", false, false}, {"nOBMYTI", false, false},
      {"nOBN_DOBA", false, false}, {"nTO_P", true, true},      {"nTO_ZAS", false, false}, {"nPRO_NAL", false, false},
      {"nPRO_POC", false, false},  {"nPRO_P", true, true},     {"nZAL_DRUH", false, false}, {"nZAL_P", true, true},
      {"nMZD", false, false}};
  long r = 7;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    kopirujRadek(5, r);
    long c = 1;
    for (const TSloupec& s : kSloupce) {
      if (s.Cislo)
        zapisCislo(r, c, s.VynechatNulu, R(e, s.Jmeno));
      else
        zapisText(r, c, T(e, s.Jmeno));
      ++c;
    }
    ++r;
  }
  smazRadkyListu(5, 6, r);
}

// Report 52: species areas by municipality and natural forest region with a subtotal per region.
void OrpFenKlas(TKontext& k) {
  long r = 9;
  // Start values meant to match no real code, so the first row opens both headings.
  std::string obec = "-1", oblast = "XXXX";
  double a = 0, b = 0;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    if (T(e, "nORP") != obec) {
      kopirujRadek(2, r);
      zapisText(r, 1, "ORP " + T(e, "nORP_Nazev"));
      ++r;
      kopirujRadek(4, r);
      ++r;
      // Forgetting the region makes its heading appear again under a new municipality, even when
      // both share the same region.
      oblast = "XXXX";
      obec = T(e, "nORP");
    }
    if (T(e, "nLES_OBL") != oblast) {
      kopirujRadek(7, r);
      zapisText(r, 1, "Přírodní lesní oblast č. " + T(e, "nLES_OBL_Nazev"));
      ++r;
      oblast = T(e, "nLES_OBL");
    }
    kopirujRadek(6, r);
    zapisText(r, 1, T(e, "nDR_ZKR"));
    zapisCislo(r, 6, false, R(e, "nPlochaA"));
    zapisCislo(r, 7, false, R(e, "nPlochaB"));
    a += R(e, "nPlochaA");
    b += R(e, "nPlochaB");
    ++r;
    // The group depends on both keys, as the headings do, so one region in two municipalities gets
    // two subtotals. The sums are cleared after printing for the next group.
    if (KonecSkupiny(k, i, {"nLES_OBL", "nORP"})) {
      kopirujRadek(5, r);
      zapisCislo(r, 6, false, a);
      zapisCislo(r, 7, false, b);
      a = b = 0;
      ++r;
    }
  }
  smazRadkyListu(2, 8, r);
}

}  // namespace

void SestavaOd30(int cislo, TKontext& k) {
  // Picks the writer by report number. 48 has no case because Sestava48 opens and saves its own
  // workbooks; a number without a case outside 31 to 35 writes nothing.
  switch (cislo) {
    case 30: return KubikyTezby(k);
    case 36: return PlochyPlo(k);
    case 37: return PlochySPodilem(k, "nLvs", 6);
    case 38: return PlochySPodilem(k, "nTrofickaRada", 8);
    case 39: return LesniTypyLomnar(k);
    case 40:
    case 41: return CilHS(k);
    case 42: return VekoveStupne(k);
    case 43: return PocetJPRL(k);
    case 44: return Zalesneni(k);
    case 45: return VychovneZasahy(k);
    case 46: return OrpSkBzlJpOst(k);
    case 47: return OrpKatParKod(k);
    case 49: return PlochyOLH(k);
    case 50: return Loupani(k);
    case 51: return VybLHPKvetar(k);
    case 52: return OrpFenKlas(k);
    default:
      if (cislo >= 31 && cislo <= 35) TSeznamUkolu(k).Pis();
  }
}

// Makes one workbook for each threat zone that has rows. The result is false if any save failed,
// but the remaining zones are still written.
bool Sestava48(const TVstupZUR& vstup, stats::TSouhrnnaMnozina& sada, std::vector<std::filesystem::path>& soubory) {
  bool vse = true;
  for (const char* pasmo : {"A", "B", "C", "D", ""}) {
    stats::TPlochyDR_ImiseMN zona;   // holds the unit's rows without owning them
    sada.VsechnyPrvkyPodlePropertyString("nPAS_OHR", pasmo, &zona);
    const int n = zona.GetCount();
    // A zone without rows is skipped before the template is opened, so it leaves no workbook.
    if (n == 0) continue;
    otevriSablonu(CestaSablony("PlDrImise"), true);
    const std::string p = pasmo;
    zapisText(3, 1, p.empty() ? "Pásmo ohrožení nevyplněno" : "Pásmo ohrožení: " + p);
    zapisText(3, 5, "Plocha(ha):");
    zapisCislo(3, 7, false, zona.SumPlochaZaPasmo());
    // Seven pairs of area and volume, written side by side from column 2 to column 15.
    static const char* const kPary[][2] = {{"nPlocha01", "nZasoba01"}, {"nPlocha1", "nZasoba1"},
                                           {"nPlocha2", "nZasoba2"},   {"nPlocha3a", "nZasoba3a"},
                                           {"nPlocha3b", "nZasoba3b"}, {"nPlocha4a", "nZasoba4a"},
                                           {"nPlocha4b", "nZasoba4b"}};
    long r = 9;
    for (int i = 0; i < n; ++i) {
      TElement& e = *zona.Get(i);
      bool nejaka = false;
      // A species is kept if at least one of its seven areas exceeds 0.0001; volumes alone do not
      // keep it.
      for (const auto& par : kPary) nejaka = nejaka || R(e, par[0]) > 0.0001;
      if (!nejaka) continue;
      kopirujRadek(7, r);
      zapisText(r, 1, T(e, "nDR_ZKR"));
      long c = 2;
      for (const auto& par : kPary) {
        zapisCislo(r, c, false, R(e, par[0]));
        zapisText(r, c + 1, T(e, par[1]));
        c += 2;
      }
      ++r;
    }
    smazRadkyListu(7, 8, r);
    // The rows belong to sada, so they are detached before zona goes out of scope. This must come
    // after the last read through zona.
    zona.OdpojVsechnyPrvkyVMnozine();
    // The zone letter keeps the output names apart: zone A is saved as PlDrImiseA.
    const std::string vystup = "PlDrImise" + p;
    if (!UlozSesit(vstup, vystup, "Nepodařilo se uložení do souboru ", soubory)) vse = false;
    // Runs after a failed save too, so the next zone starts with its own freshly opened template.
    zavriVsechnySesity();
  }
  return vse;
}

}  // namespace dozizi::reports::zur
