// lesnitypy.cpp — stand-group areas by forest type and by trophic series.
#include "stats/lesnitypy.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "framework/classinfo.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

namespace {

// The rows are constexpr so that the compiler can count them below; their order is also the order
// of the rows that TPlochyLesnichTypuLomnarMN makes.
constexpr TLesniTyp kTypy[] = {
#include "stats/lesnitypy_tabulka.inc"
};

// Counts the types of one series by comparing the texts byte by byte, in a form that can run at
// compile time.
constexpr int PocetRady(const char* rada) {
  int n = 0;
  for (const TLesniTyp& t : kTypy) {
    const char* a = t.Rada;
    const char* b = rada;
    while (*a && *a == *b) ++a, ++b;
    // Both pointers stand on the closing zero when the texts are equal; a mere prefix leaves a
    // zero against a letter and is not counted.
    if (*a == *b) ++n;
  }
  return n;
}

// The header declares the array with 227 entries and JakoPole reads the indices 0 to 226, so a row
// added or lost must change those places too.
static_assert(std::size(kTypy) == 227);
// The counts add up to 227 (27+68+25+32+35+25+8+7), so a type with a misspelt series, which
// PlochaEkolRady would miss, stops the build.
static_assert(PocetRady("EXTRÉMNÍ") == 27 && PocetRady("EXPONOVANÁ") == 68 && PocetRady("KYSELÁ") == 25 &&
              PocetRady("ŽIVNÁ") == 32 && PocetRady("OGLEJENÁ") == 35 && PocetRady("PODMÁČENÁ") == 25 &&
              PocetRady("RAŠELINNÁ") == 8 && PocetRady("LUŽNÍ") == 7);

// Expands the indices into one initialiser per type, since a built-in array cannot initialise a
// std::array directly.
template <std::size_t... I>
constexpr std::array<TLesniTyp, sizeof...(I)> JakoPole(std::index_sequence<I...>) {
  return {{kTypy[I]...}};
}

}  // namespace

const std::array<TLesniTyp, 227> kLesniTypy = JakoPole(std::make_index_sequence<227>());

const TMetaClass& TPlochyLesnichTypuLomnar::ClassInfo() {
  using C = TPlochyLesnichTypuLomnar;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyLesnichTypuLomnar", "stats")
                                     .String("nLT", &C::nLT, &C::nLT)
                                     .String("nNazevLT", &C::nNazevLT, &C::nNazevLT)
                                     .String("nEkologickaRada", &C::nEkologickaRada, &C::nEkologickaRada)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyLesnichTypuLomnarMN::ClassInfo() {
  using C = TPlochyLesnichTypuLomnarMN;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyLesnichTypuLomnarMN", "stats")
                                     .Float("SumaPlochy", &C::SumaPlochy, &C::SumaPlochy)
                                     .Build();
  return meta;
}

// Makes a row with area 0 for each type at once; Pripocti looks rows up and makes none itself.
TPlochyLesnichTypuLomnarMN::TPlochyLesnichTypuLomnarMN() {
  FClass = &TPlochyLesnichTypuLomnar::ClassInfo();
  FPredponaName = "LT";
  Rezervuj(static_cast<int>(kLesniTypy.size()));
  for (const TLesniTyp& t : kLesniTypy) {
    auto* r = new TPlochyLesnichTypuLomnar();
    r->nLT = t.Kod;
    r->nNazevLT = t.Nazev;
    r->nEkologickaRada = t.Rada;
    r->SetName(FPredponaName + " " + t.Kod);
    AddElement(r);
  }
  SetAktualniPrvek(nullptr);
}

const TPopisTabulky& TPlochyLesnichTypuLomnarMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"LT", TTypPole::Text, 5, "nLT"},
                                    {"NazevLT", TTypPole::Text, 60, "nNazevLT"},
                                    {"EkolRada", TTypPole::Text, 20, "nEkologickaRada"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
                                   "", false,
                                   "Tvořím LT_LT.db ", "", "Otvírám LT_LT.db ", "Pred close LT.db ",
                                   "Za close LT.db "};
  return popis;
}

// Types that no stand group has keep their row with area 0, and this test keeps such rows out of
// the table; exactly 0.0001 is left out too.
bool TPlochyLesnichTypuLomnarMN::ZapsatRadek(framework::TElement& radek) {
  return static_cast<TPlochyLesnichTypuLomnar&>(radek).nPlocha > 0.0001;
}

// HlEkolRada must be spelt as in the type table, accents and capitals included, such as "KYSELÁ".
// Rows too small to be written still count here.
double TPlochyLesnichTypuLomnarMN::PlochaEkolRady(const std::string& HlEkolRada) {
  double s = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TPlochyLesnichTypuLomnar*>(Get(i)); r && r->nEkologickaRada == HlEkolRada)
      s += r->nPlocha;
  return s;
}

void TPlochyLesnichTypuLomnarMN::Pripocti(model::TOddeleni& odd) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
    UkazOznaceni(psk);
    const std::string lt = CtiText(psk, DOZIZI_VLASTNOST("LT"));
    SetJmenoAktualnihoPrvku(lt);
    // The SLT is tried when the LT left no current row; the message below quotes the LT in either
    // case.
    if (!GetAktualniPrvek()) SetJmenoAktualnihoPrvku(CtiText(psk, DOZIZI_VLASTNOST("SLT")));
    auto* r = dynamic_cast<TPlochyLesnichTypuLomnar*>(GetAktualniPrvek());
    if (!r) {
      ui::ReportRowMessage("LesniTypNenalezen",
                           "\"" + lt + "\" nebyl v tabulce nalezen.  :" + psk.GetCeleOznaceni());
      // Leaves the lambda for this group alone: its area enters neither a row nor SumaPlochy, and
      // the next group goes on.
      return;
    }
    // Row and total grow by the same amount, which keeps SumaPlochy equal to the sum of the rows
    // apart from rounding.
    r->nPlocha += psk.GetPlocha();
    SumaPlochy += psk.GetPlocha();
  });
}

// --- trophic series

const std::array<TTrofickaRada, 8> kTrofickeRady = {{
    {"XZY", "Extremni", "Extrémní řada  (X,Z,Y)"},
    {"MKNI", "Kysela", "Kyselá řada  (M,K,N,I)"},
    {"SFCBWH", "Zivna", "Živná řada  (S,F,C,B,W,H)"},
    {"DAJ", "ObohHumus", "Řada obohacená humusem /javorová/(D,A,J)"},
    {"LUV", "ObohVodou", "Řada obohacená vodou /jasanová/(L,U,V)"},
    {"OPQ", "Oglejena", "Oglejená řada  (O,P,Q)"},
    {"TG", "Podmacena", "Podmáčená řada  (T,G)"},
    {"R", "Raselina", "Rašelinná řada  (R)"},
}};

const TMetaClass& TPlochyTrofickychRad::ClassInfo() {
  using C = TPlochyTrofickychRad;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyTrofickychRad", "stats")
                                     .String("nTrofickaRada", &C::nTrofickaRada, &C::nTrofickaRada)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyTrofickychRadMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyTrofickychRadMN>("TPlochyTrofickychRadMN", "stats").Build();
  return meta;
}

TPlochyTrofickychRadMN::TPlochyTrofickychRadMN() {
  FClass = &TPlochyTrofickychRad::ClassInfo();
  FPredponaName = "Trof";
}

const TPopisTabulky& TPlochyTrofickychRadMN::PopisTabulky() const {
  static const TPopisTabulky popis{
      {{"TROF_RAD", TTypPole::Text, 45, "nTrofickaRada"}, {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
      "", false,
      "Tvořím Trof.db ", "", "Otvírám LT_LT.db ", "Pred close TROF.db ", "Za close TROF.db "};
  return popis;
}

// Called before the counting, this fixes the order of the rows; otherwise they would come in the
// order in which the series first turn up in the stand groups.
void TPlochyTrofickychRadMN::inicializace() {
  for (const TTrofickaRada& t : kTrofickeRady) Radek<TPlochyTrofickychRad>(t.Klic).nTrofickaRada = t.Nazev;
}

void TPlochyTrofickychRadMN::Pripocti(model::TOddeleni& odd) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
    UkazOznaceni(psk);
    const std::string lt = CtiText(psk, DOZIZI_VLASTNOST("LT"));
    if (sys::Utf8Length(lt) < 2) return;
    // Positions count from 0, so this is the second character: "3K5" gives "K", which selects the
    // row "Kysela".
    const std::string druhy = sys::Utf8Copy(lt, 1, 1);
    for (const TTrofickaRada& t : kTrofickeRady) {
      // A second character of more than one byte, such as an accented letter, cannot occur in
      // Pismena. Case matters: "k" selects nothing.
      if (druhy.size() != 1 || !std::strchr(t.Pismena, druhy[0])) continue;
      auto& r = Radek<TPlochyTrofickychRad>(t.Klic);
      r.nPlocha += psk.GetPlocha();
      // Set here as well, so that the row has its full name even when inicializace was not called.
      r.nTrofickaRada = t.Nazev;
      return;
    }
    // A type whose second character names no series belongs to none: left out.
  });
}

}  // namespace dozizi::stats
