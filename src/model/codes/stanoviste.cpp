// stanoviste.cpp — site data of area elements: the forest-type group read from the forest type, the
// prevailing values of a stand and of a compartment (the value covering the largest area of their stand
// groups), the fallbacks of the exchange forms and two small exchange forms.
#include <string>
#include <utility>
#include <vector>

#include "common/texthelpers.h"
#include "model/codes/doplneni.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"

namespace dozizi::model {

using namespace detail;
using P = TLesniPlosnyPrvek;

namespace {

// Summed areas of values in the order they were first met; any number of values.
class TSoucty {
 public:
  void Pridej(const std::string& hodnota, double plocha) {
    for (auto& [h, p] : FHodnoty) {
      if (h == hodnota) {
        p += plocha;
        return;
      }
    }
    FHodnoty.emplace_back(hodnota, plocha);
  }
  // The value of the largest area; on equal areas the one met first. Empty without values.
  std::string Prevladajici() const {
    const std::pair<std::string, double>* max = nullptr;
    for (const auto& v : FHodnoty)
      if (max == nullptr || v.second > max->second) max = &v;
    return max != nullptr ? max->first : std::string();
  }

 private:
  std::vector<std::pair<std::string, double>> FHodnoty;
};

enum class TDruh { SLT, LT, LVS };

// The LVS of a group: the digit its SLT begins with; 0 for an empty SLT or another first character.
std::int32_t LVSzSLT(const std::string& slt) {
  return slt.empty() ? 0 : common::NaCeleCislo(sys::Utf8Copy(slt, 0, 1));
}

void Zapocti(TSoucty& s, TPorostniSkupina& g, TDruh druh) {
  std::string hodnota;
  switch (druh) {
    case TDruh::SLT: hodnota = GetSLT(g); break;
    case TDruh::LT: hodnota = g.HodS(DOZIZI_SLOT(P, "LT")); break;
    case TDruh::LVS: {
      const std::int32_t lvs = LVSzSLT(GetSLT(g));
      if (lvs != 0) hodnota = std::to_string(lvs);
      break;
    }
  }
  // A group without a value takes no part: an empty value never prevails.
  if (hodnota.empty()) return;
  s.Pridej(hodnota, g.GetPlocha());
}

void ZapoctiPorost(TSoucty& s, TPorost& p, TDruh druh) {
  for (auto* g : Prvky<TPorostniSkupina>(p.MnozinaKdyzJe(TSlotMN::Skupina))) Zapocti(s, *g, druh);
}

std::string Prevladajici(TPorost& p, TDruh druh) {
  TSoucty s;
  ZapoctiPorost(s, p, druh);
  return s.Prevladajici();
}

std::string Prevladajici(TOddeleni& o, TDruh druh) {
  TSoucty s;
  for (auto* d : Prvky<TDilec>(o.MnozinaKdyzJe(TSlotMN::Dilec)))
    for (auto* p : Prvky<TPorost>(d->MnozinaKdyzJe(TSlotMN::Porost))) ZapoctiPorost(s, *p, druh);
  return s.Prevladajici();
}

TOddeleni* OddeleniPorostu(TPorost& p) {
  TDilec* d = p.OwnerDilec();
  return d != nullptr ? d->OwnerOddeleni() : nullptr;
}

// SLT of non-forest areas and other land: their own, else the stand's prevailing, else the compartment's.
std::string SLTsNahradou(TLesniPrvek& e) {
  const std::string vlastni = GetSLT(Jako<P>(e));
  if (!vlastni.empty()) return vlastni;
  TPorost* p = Jako<P>(e).OwnerPorost();
  if (p == nullptr) return {};
  std::string s = Prevladajici_SLT(*p);
  if (s.empty())
    if (TOddeleni* o = OddeleniPorostu(*p)) s = Prevladajici_SLT(*o);
  return s;
}

std::string SLTAlias(TLesniPrvek& e) {
  if (dynamic_cast<TBezlesi*>(&e) != nullptr || dynamic_cast<TJinyPozemek*>(&e) != nullptr) return SLTsNahradou(e);
  return GetSLT(Jako<P>(e));
}

}  // namespace

std::string GetSLT(TLesniPlosnyPrvek& e) {
  const std::string& slt = e.HodS(DOZIZI_SLOT(P, "SLT"));
  if (sys::Utf8Length(common::BezMezer(slt)) >= 2) return slt;
  return sys::Utf8Copy(e.HodS(DOZIZI_SLOT(P, "LT")), 0, 2);
}

std::string Prevladajici_SLT(TPorost& p) { return Prevladajici(p, TDruh::SLT); }
std::string Prevladajici_LT(TPorost& p) { return Prevladajici(p, TDruh::LT); }
std::int32_t Prevladajici_LVS(TPorost& p) { return common::NaCeleCislo(Prevladajici(p, TDruh::LVS)); }
std::string Prevladajici_SLT(TOddeleni& o) { return Prevladajici(o, TDruh::SLT); }
std::string Prevladajici_LT(TOddeleni& o) { return Prevladajici(o, TDruh::LT); }
std::int32_t Prevladajici_LVS(TOddeleni& o) { return common::NaCeleCislo(Prevladajici(o, TDruh::LVS)); }

namespace detail {

void TelaStanoviste(const std::string& trida, std::vector<TTelo>& out) {
  if (trida != "TLesniPlosnyPrvek") return;
  out.push_back({.Jmeno = "SLT", .CtiS = [](TLesniPrvek& e) { return GetSLT(Jako<P>(e)); }, .NadUlozenym = true});
  for (const char* n : {"SLT_BZL", "SLT_JP", "SLT_XML"})
    out.push_back({.Jmeno = n, .CtiS = SLTAlias, .NadUlozenym = true});
  out.push_back({.Jmeno = "PLT_XML", .CtiS = [](TLesniPrvek& e) {
                   const std::string& plt = e.HodS(DOZIZI_SLOT(P, "PLT"));
                   if (plt == "***") return std::string("0");
                   return common::BezMezer(plt).empty() ? std::string() : plt;
                 }});
  out.push_back({.Jmeno = "SCHU_KOD_XML", .CtiS = [](TLesniPrvek& e) { return std::to_string(e.HodI(DOZIZI_SLOT(P, "SCHU_KOD"))); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { e.NastavI(DOZIZI_SLOT(P, "SCHU_KOD"), common::NaCeleCislo(v)); }});
  out.push_back({.Jmeno = "LVS_XML", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   const std::int32_t vlastni = e.HodI(DOZIZI_SLOT(P, "LVS"));
                   if (vlastni != 0) return vlastni;
                   TPorost* p = Jako<P>(e).OwnerPorost();
                   if (p == nullptr) return 0;
                   std::int32_t lvs = Prevladajici_LVS(*p);
                   if (lvs == 0)
                     if (TOddeleni* o = OddeleniPorostu(*p)) lvs = Prevladajici_LVS(*o);
                   return lvs;
                 }});
}

}  // namespace detail

}  // namespace dozizi::model
