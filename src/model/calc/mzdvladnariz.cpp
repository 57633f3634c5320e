// mzdvladnariz.cpp — the decree's minimum MZD shares and MZD species, and a storey's surplus share.
#include "model/calc/mzdvladnariz.h"

#include "common/texthelpers.h"
#include "model/calc/pravidla.h"
#include "model/calc/vypocty_p.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"

namespace dozizi::model {

using namespace vypocty;

namespace {

// The codes are odd because KodVladNariz yields odd numbers; a row with an even code would not be
// found through it. The array size is fixed by the header constant, and too few rows would leave
// zero-filled ones at the end.
constexpr TDrevinyMZDKodu kDrevinyMZD[kPocetKoduDrevinMZD] = {
    {1, "BK,DB,DBZ,LP,HB,JV,KL,JS,JL,JD,BRK,MK,BB,TS,JR,OL,OLS,KOS"},
    {3, "JR"},
    {13, "BK,DB,DBZ,JR,JD,HB,LP"},
    {19, "LP,JV,KL,HB,BB,BRK,DB,DBZ,BK,JL,JLH,JLV,OL,VR,OS,JD"},
    {21, "BK,DB,DBZ,LP,HB,JS,JL,JLH,JLV,JD,JV,KL,BRK,BB,TS"},
    {23, "BK,DB,DBZ,LP,HB,JD"},
    {25, "BK,LP,HB,JV,KL,JS,JL,JLH,JLV,JD,TR,BRK,BB,DB,DBZ"},
    {27, "BK,DB,DBZ,JD,OS"},
    {29, "DB,OL,VR,JV,KL"},
    {31, "BK,DB,DBZ,LP,JD,HB,JV,KL,BRK,TR,JS,JL,JLH,JLV"},
    {35, "BK,DB,DBZ,JV,KL,JS,LP,JD,JL,JLH,JLV,HB,BRK,TR"},
    {39, "DB,JD,OS"},
    {41, "BK,JD,LP,DB,DBZ,JV,KL,JS,JL,JLH,JLV"},
    {43, "BK,JD,LP,DB,DBZ,HB"},
    {45, "BK,JD,LP,JV,KL,JS,JL,JLH,JLV,DB,DBZ,HB,TR"},
    {47, "BK,JD,DB,DBZ,LP,JV,KL,JS,JL,JLH,JLV,HB"},
    {51, "BK,JD,JV,KL,LP,JS,JL,JLH,JLV"},
    {53, "BK,JD,LP"},
    {55, "BK,JD,JV,KL,JL,JLH,JLV,LP,JS,TR"},
    {57, "BK,JD,JV,KL,JS,JL,JLH,JLV,LP,OS"},
    {59, "BK,JD,DB,DBZ,JV,KL,LP,OL,OS"},
    {71, "BK,JD,JV,KL,JR"},
    {73, "BK,JD,JR"},
    {75, "BK,JD,JV,KL,JR"},
    {77, "BK,JD,JV,KL,JR"},
    {79, "JD,JR"},
};

// −1 is not a share but a sign that the storey's own value applies. Code 3 has species above but
// no row here, so its minimum is 0.
constexpr TMinimumMZDKodu kMinimaMZD[kPocetKoduMinimaMZD] = {
    {1, -1},  {13, 15}, {19, 15}, {71, 15}, {73, 15}, {75, 15}, {21, 30}, {31, 30}, {41, 30},
    {51, 30}, {23, 25}, {43, 25}, {45, 25}, {47, 25}, {53, 25}, {55, 25}, {57, 25}, {25, 20},
    {27, 20}, {59, 20}, {29, 70}, {35, 70}, {39, 10}, {77, 10}, {79, 5}};

}  // namespace

// The index is not checked; it must lie from 0 to kPocetKoduDrevinMZD − 1.
TDrevinyMZDKodu RadekDrevinMZD(int i) { return kDrevinyMZD[i]; }

TMinimumMZDKodu RadekMinimaMZD(int i) { return kMinimaMZD[i]; }

// Takes the hundreds and tens digits and raises an even result by one: 455 gives 45, 461 gives 46
// and then 47, and 1235 gives 23. An HS of 0 ends as code 1.
int KodVladNariz(std::int32_t hs) {
  int c = (hs % 1000) / 10;
  if (c % 2 == 0) ++c;
  return c;
}

int MinProcentoMZD(int kod) {
  for (int i = 0; i < kPocetKoduMinimaMZD; ++i)
    if (RadekMinimaMZD(i).Kod == kod) return RadekMinimaMZD(i).Procento;
  return 0;
}

bool JeDrevinaMZD(int kod, std::string_view drevina) {
  const std::string d = sys::Upper(common::BezMezer(drevina));
  for (const TDrevinyMZDKodu& r : kDrevinyMZD)
    if (r.Kod == kod) return common::JeVSeznamu(U',', d, r.Dreviny);
  return false;
}

// Only a negative minimum falls back to the storey's value; 0 for an unlisted code is kept.
std::int32_t ZakladniMZDDleCilHS(TEtaz& e) {
  const int m = MinProcentoMZD(KodVladNariz(EtI(&e, "HS")));
  return m < 0 ? e.GetMZDDleHS() : m;
}

std::int32_t procentoMZDProVladNariz(TEtaz& e) {
  const int c = KodVladNariz(EtI(&e, "HS"));
  const std::int32_t m = ZakladniMZDDleCilHS(e);
  std::int32_t s = 0;
  for (auto* d : detail::Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) {
    if (!JeDrevinaMZD(c, d->GetDR_ZKR())) continue;
    const std::int32_t z = ZAST(*d);
    // The species with the largest share counts for at most ten points above the minimum. For HS
    // 455 the minimum is 25, so BK with 60 as the largest counts 35, and with LP at 10 the surplus
    // is 45 − 25 = 20.
    s += (MaNejvyssiZastZEtaze(*d) && z > m + 10) ? m + 10 : z;
  }
  // Negative when the minimum is not reached; without any MZD species it is −m.
  return s - m;
}

}  // namespace dozizi::model
