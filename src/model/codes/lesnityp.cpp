// lesnityp.cpp — the prevailing site type and target management set of an area element by its forest
// type and its stand's natural forest region, and the names of a stand's special statuses and codes.
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/foresttypelookups.h"
#include "common/texthelpers.h"
#include "model/codes/doplneni.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"

namespace dozizi::model {

using namespace detail;
using C = common::tciselnik;

namespace {

// The element's forest type and its stand's region and subregion, as read.
struct TLesniTyp {
  std::string LT;
  std::string Oblast;
  std::string Podoblast;
};

TLesniTyp LesniTyp(TLesniPlosnyPrvek& e) {
  TLesniTyp t;
  t.LT = e.HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT"));
  if (TPorost* p = e.OwnerPorost()) {
    t.Oblast = p->GetPropertyStringByName("LES_OBL");
    t.Podoblast = p->GetPropertyStringByName("LES_PODOBL");
  }
  return t;
}

// The name of a code in a table of the holder; empty without a holder.
std::string Nazev(TLesniPrvek& e, int slot, const std::string& kod) {
  common::tciselnik* c = e.GetCiselnik();
  if (c == nullptr) return {};
  return Hledej(c, slot, "Kod", kod, "POPIS");
}

// The short-name list, or the full-name list where the holder has no short one.
std::string NazevZkr(TLesniPrvek& e, const std::string& kod) {
  common::tciselnik* c = e.GetCiselnik();
  if (c == nullptr) return {};
  const int slot = c->Tabulka(C::ktb_ZVL_StatZkr) != nullptr ? C::ktb_ZVL_StatZkr : C::ktb_ZVL_Stat;
  return Hledej(c, slot, "Kod", kod, "POPIS");
}

}  // namespace

std::string GetPLTdleLT_z_tabulky(TLesniPlosnyPrvek& e) {
  common::tciselnik* c = e.GetCiselnik();
  if (c == nullptr) return "není čísel";
  const TLesniTyp t = LesniTyp(e);
  return common::NajdiPLT(t.LT, t.Oblast, t.Podoblast, c->tb_PLT_LT());
}

std::string GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(TLesniPlosnyPrvek& e) {
  common::tciselnik* c = e.GetCiselnik();
  if (c == nullptr) return "není čísel";
  const TLesniTyp t = LesniTyp(e);
  std::string p = common::NajdiPLTZkracene(t.LT, t.Oblast, t.Podoblast, c->tb_PLT_LT());
  // A code the site-type list does not know keeps its first two characters only; a code shorter than
  // three characters (an element without a forest type gives "-") has no third one to replace.
  if (sys::Utf8Length(p) >= 3) {
    const std::string nazev = Hledej(c, C::ktb_PLT, "Kod", p, "POPIS");
    if (!nazev.empty() && nazev[0] == '*') p = sys::Utf8Copy(p, 0, 2) + "-";
  }
  return p;
}

std::int32_t GetCIL_HSdleLT_z_tabulky(TLesniPlosnyPrvek& e) {
  common::tciselnik* c = e.GetCiselnik();
  if (c == nullptr) return -11;
  const TLesniTyp t = LesniTyp(e);
  return common::NajdiCIHO(t.LT, t.Oblast, t.Podoblast, c->tb_PLT_LT());
}

std::string GetPorostZVL_STATUT_nazev(TPorost& p) {
  std::string out;
  for (auto* z : Prvky<TZvlSt>(p.MnozinaKdyzJe(TSlotMN::ZvlSt))) {
    const std::string n = NazevZkr(*z, z->GetZVL_STATUT());
    if (common::BezMezer(n).empty()) continue;
    if (!out.empty()) out += " /";
    out += n;
  }
  return out;
}

namespace detail {

void TelaLesnihoTypu(const std::string& trida, std::vector<TTelo>& out) {
  if (trida == "TPorost") {
    out.push_back({.Jmeno = "ZVL_STATUT_nazev", .CtiS = [](TLesniPrvek& e) { return GetPorostZVL_STATUT_nazev(Jako<TPorost>(e)); }});
    out.push_back({.Jmeno = "SDR_POR_nazev", .CtiS = [](TLesniPrvek& e) {
                     return Nazev(e, C::ktb_sdr_por, e.HodS(DOZIZI_SLOT(TPorost, "SDR_POR")));
                   }});
    out.push_back({.Jmeno = "PAS_OHR_nazev", .CtiS = [](TLesniPrvek& e) {
                     return Nazev(e, C::kTb_PaOh, e.GetPropertyStringByName("PAS_OHR"));
                   }});
  } else if (trida == "TZvlSt") {
    for (const char* n : {"ZVL_STATUT_nazev", "ZVL_ST_naz"})
      out.push_back({.Jmeno = n, .CtiS = [](TLesniPrvek& e) { return Nazev(e, C::ktb_ZVL_Stat, Jako<TZvlSt>(e).GetZVL_STATUT()); }});
    for (const char* n : {"ZVL_STATUT_nazevZkr", "ZVL_ST_Zkr"})
      out.push_back({.Jmeno = n, .CtiS = [](TLesniPrvek& e) { return NazevZkr(e, Jako<TZvlSt>(e).GetZVL_STATUT()); }});
  }
}

}  // namespace detail

}  // namespace dozizi::model
