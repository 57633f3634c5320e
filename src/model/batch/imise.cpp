// imise.cpp — imission damage degrees of species rows from the stand's threat zone, the species and
// the storey's age, by the rule sets of one national park.
//
// Four rule tables: the first two only raise a degree already recorded, the last two fill rows whose
// degree reads "0". Within a table a later rule that applies overwrites an earlier one.
#include <climits>
#include <string>

#include "common/designations.h"
#include "common/texthelpers.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/ramec.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"

namespace dozizi::model::batch {

namespace {

// Works out a damage degree for each species row of a compartment and writes it to the row's IMISE
// property. DoplnImise walks the rows, gathers zone, species and age from the stand, the row and
// the storey, and passes them to NovyStupen with the table that PravidlaImisi picks by variant.
// The public functions at the end differ only in the variant and in whether they raise or fill.
// The tables are constant, and nothing is carried from one row to the next.
constexpr std::int32_t kMax = INT_MAX;
// The two limits stand for an open end, so that each rule can be tested with the same pair of
// inclusive age comparisons.
constexpr std::int32_t kMin = INT_MIN;

constexpr const char* kSM = "SM";
constexpr const char* kBO = "BO";
constexpr const char* kDuby = "DB,DBP,DBZ";

// Zones C and B.
constexpr TPravidloImisi kRirov[] = {
    {"C", kSM, kMin, 20, "0"},  {"C", kSM, 21, 80, "0/1"},  {"C", kSM, 81, 120, "1"},   {"C", kSM, 121, kMax, "2"},
    {"C", kBO, kMin, 20, "0"},  {"C", kBO, 21, 70, "0/1"},  {"C", kBO, 71, 120, "1"},   {"C", kBO, 121, kMax, "2"},
    {"C", kDuby, kMin, 40, "0"}, {"C", kDuby, 41, 100, "0/1"}, {"C", kDuby, 101, 130, "1"}, {"C", kDuby, 131, kMax, "2"},
    {"B", kSM, kMin, 20, "0"},  {"B", kSM, 21, 60, "0/1"},  {"B", kSM, 61, 120, "1"},   {"B", kSM, 121, kMax, "2"},
    {"B", kBO, kMin, 20, "0"},  {"B", kBO, 21, 60, "0/1"},  {"B", kBO, 61, 110, "1"},   {"B", kBO, 111, kMax, "2"},
    {"B", kDuby, kMin, 40, "0"}, {"B", kDuby, 41, 90, "0/1"}, {"B", kDuby, 91, 120, "1"}, {"B", kDuby, 121, kMax, "2"},
};

constexpr const char* kJehl1 = "JD,BO,SM";
constexpr const char* kList1 = "DB,BK,JV,OL,BR";

// Row order matters here: the rules with an empty species list are general ones and must stand
// before the species rules that refine them. The KOS rules have an empty zone list and apply in
// any zone, even when the stand has none.
constexpr TPravidloImisi kRirov1[] = {
    {"D", kJehl1, 61, 100, "0/1"},  {"D", kJehl1, 101, kMax, "1"},
    {"D", kList1, 101, kMax, "0/1"},
    {"C", "", 51, kMax, "0/1"},
    {"C", kJehl1, 21, 70, "0/1"},   {"C", kJehl1, 71, 120, "1"},   {"C", kJehl1, 121, kMax, "2"},
    {"C", kList1, 41, 100, "0/1"},  {"C", kList1, 101, 130, "1"},  {"C", kList1, 131, kMax, "2"},
    {"A,B", "", kMin, kMax, "0/1"},
    {"A,B", kJehl1, 51, 80, "1"},   {"A,B", kJehl1, 81, 120, "2"}, {"A,B", kJehl1, 121, 140, "3a"},
    {"A,B", kJehl1, 141, kMax, "3b"},
    {"A,B", kList1, 61, 100, "1"},  {"A,B", kList1, 101, kMax, "2"},
    {"", "KOS", kMin, 30, "0/1"},   {"", "KOS", 31, kMax, "1"},
};

constexpr const char* kJehl2 = "BO,BKS,BOC,SM,VJ,JD";
constexpr const char* kDuby2 = "DB,DBZ";

// The age ranges leave gaps on purpose of the lookup result: in zone C a DB row aged 45 meets no
// rule, and one aged 50 gets "0/1".
constexpr TPravidloImisi kRirov2[] = {
    {"C", kJehl2, 61, kMax, "1"},  {"C", kJehl2, 40, 60, "0/1"},
    {"C", kDuby2, 121, kMax, "2"}, {"C", kDuby2, 71, 120, "1"}, {"C", kDuby2, 50, 70, "0/1"},
    {"D", kJehl2, 61, kMax, "0/1"},
    {"D", kDuby2, 71, kMax, "0/1"},
};

// Differs from kRirov2 in the zone C ages only: SM aged 70 gets "1" there and "0/1" here.
constexpr TPravidloImisi kRirov3[] = {
    {"C", kJehl2, 91, kMax, "1"},  {"C", kJehl2, 60, 90, "0/1"},
    {"C", kDuby2, 141, kMax, "2"}, {"C", kDuby2, 91, 140, "1"}, {"C", kDuby2, 60, 90, "0/1"},
    {"D", kJehl2, 61, kMax, "0/1"},
    {"D", kDuby2, 71, kMax, "0/1"},
};

// Takes the length from the array type, so the count follows when rules are added or removed.
template <std::size_t N>
constexpr int Pocet(const TPravidloImisi (&)[N]) {
  return static_cast<int>(N);
}

// An empty list accepts any value, but an empty value fits only an empty list.
bool Vyhovuje(std::string_view seznam, const std::string& hodnota) {
  return seznam.empty() || (!hodnota.empty() && common::JeVSeznamu(U',', hodnota, seznam));
}

// The new degree of a row by the rules; empty when none applies.
std::string NovyStupen(const TPravidloImisi* pravidla, int pocet, const std::string& pasmo,
                       const std::string& drevina, std::int32_t vek) {
  std::string stupen;
  // Runs through to the last rule without stopping at a hit. In kRirov1, zone C with SM aged 90
  // first gets "0/1" from the general rule and then "1" from the 71 to 120 rule.
  for (int i = 0; i < pocet; ++i) {
    const TPravidloImisi& r = pravidla[i];
    if (Vyhovuje(r.Pasma, pasmo) && Vyhovuje(r.Dreviny, drevina) && vek >= r.VekOd && vek <= r.VekDo)
      stupen = r.Stupen;
  }
  return stupen;
}

// zvysovat: write a degree that outranks the current one; otherwise fill only rows reading "0".
void DoplnImise(TOddeleni& o, int varianta, bool zvysovat) {
  int pocet = 0;
  const TPravidloImisi* pravidla = PravidlaImisi(varianta, pocet);
  ProDreviny(o, [&](TDrevina& d) {
    TEtaz* e = d.OwnerEtaz();
    TPorostniSkupina* s = e ? e->OwnerPorostniSkupina() : nullptr;
    TPorost* p = s ? s->OwnerPorost() : nullptr;
    // The zone is read from the stand, so a row not linked up to one is skipped.
    if (!p) return;
    // Upper-cased because the tables spell the zones in capitals.
    const std::string pasmo = sys::Upper(common::BezMezer(p->HodS(DOZIZI_SLOT(TPorost, "PAS_OHR"))));
    const std::string novy = NovyStupen(pravidla, pocet, pasmo, common::BezMezer(d.GetDR_ZKR()),
                                        e->HodI(DOZIZI_SLOT(TEtaz, "VEK")));
    const std::string soucasny = d.GetPropertyStringByName("IMISE");
    // Filling compares the exact text, so a row reading "0/1" or nothing at all is left alone.
    if (zvysovat ? common::JeKodVetsi(novy, soucasny) : soucasny == "0") d.SetPropertyStringByName("IMISE", novy);
  });
}

}  // namespace

// An unknown variant gives a null table together with a count of 0, so the loop in NovyStupen
// never reads through the pointer.
const TPravidloImisi* PravidlaImisi(int varianta, int& pocet) {
  switch (varianta) {
    case 0: pocet = Pocet(kRirov); return kRirov;
    case 1: pocet = Pocet(kRirov1); return kRirov1;
    case 2: pocet = Pocet(kRirov2); return kRirov2;
    case 3: pocet = Pocet(kRirov3); return kRirov3;
    default: pocet = 0; return nullptr;
  }
}

void DoplnImisRirov(TOddeleni& o) { DoplnImise(o, 0, true); }
void DoplnImisRirov1(TOddeleni& o) { DoplnImise(o, 1, true); }
// Neither fill table yields "0", so a row filled by one of these two variants is no longer open to
// the other: whichever runs first decides.
void DoplnImisRirov2(TOddeleni& o) { DoplnImise(o, 2, false); }
void DoplnImisRirov3(TOddeleni& o) { DoplnImise(o, 3, false); }

}  // namespace dozizi::model::batch
