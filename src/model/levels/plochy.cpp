// plochy.cpp — area sums, the land-use breakdown and the cadastre breakdown of a stand.
#include "model/levels/plochy.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;

namespace {

// Every area element below the level, through the live child sets in order.
void ProPlosne(TLesniPrvek& e, const std::function<void(TLesniPlosnyPrvek&)>& f) {
  // A level without one of these sets answers null for it and the walk passes on, so one list
  // serves every level. The order of the slots is also the order in which f gets the elements,
  // which matters to SoucetSkupin and to the order of messages in PlochaVyuziti.
  static const TSlotMN kZive[] = {TSlotMN::Oddeleni, TSlotMN::Majitel, TSlotMN::Dilec, TSlotMN::Porost,
                                  TSlotMN::Skupina, TSlotMN::Bezlesi, TSlotMN::JinyPozemek, TSlotMN::Ostatni};
  for (TSlotMN slot : kZive) {
    TLesniMnozina* mn = e.MnozinaKdyzJe(slot);
    if (!mn) continue;
    for (int i = 0; i < mn->GetCount(); ++i) {
      // The area test comes first: an area element goes to f and is not searched further, while a
      // composite one is walked recursively with the same f. An element that is neither is passed
      // over.
      if (auto* p = dynamic_cast<TLesniPlosnyPrvek*>(mn->Get(i))) f(*p);
      else if (auto* s = dynamic_cast<TLesniSlozenyPrvek*>(mn->Get(i))) ProPlosne(*s, f);
    }
  }
}

double Plocha(TLesniPlosnyPrvek& p) { return p.HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Plocha")); }
double Vymera(TLesniPlosnyPrvek& p) { return p.HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera")); }

double SoucetSkupin(TLesniSlozenyPrvek& e, double (*hodnota)(TLesniPlosnyPrvek&)) {
  double celkem = 0;
  ProPlosne(e, [&](TLesniPlosnyPrvek& p) {
    // The total is rounded before the addition, not after it, so the last area keeps its full
    // precision. Areas 1.004 and 2.004 give 1.00 + 2.004 = 3.004, where a plain sum gives 3.008.
    if (dynamic_cast<TPorostniSkupina*>(&p)) celkem = NaSetiny(celkem) + hodnota(p);
  });
  return celkem;
}

template <class... T>
double Soucet(TLesniSlozenyPrvek& e, double (*hodnota)(TLesniPlosnyPrvek&)) {
  double celkem = 0;
  ProPlosne(e, [&](TLesniPlosnyPrvek& p) {
    // The fold asks whether p is of at least one listed class, so an element is added once even if
    // several match. Nothing is rounded here, unlike in SoucetSkupin.
    if ((dynamic_cast<T*>(&p) || ...)) celkem += hodnota(p);
  });
  return celkem;
}

}  // namespace

double PorostniPuda(TLesniSlozenyPrvek& e) { return SoucetSkupin(e, Plocha); }
double PorostniPuda_V(TLesniSlozenyPrvek& e) { return SoucetSkupin(e, Vymera); }
double PlochaBEZLESI(TLesniSlozenyPrvek& e) { return Soucet<TBezlesi>(e, Plocha); }
double PlochaOSTATNI(TLesniSlozenyPrvek& e) { return Soucet<TOstatni>(e, Plocha); }
double PlochaLesnichPozemku(TLesniSlozenyPrvek& e) { return PorostniPuda(e) + PlochaBEZLESI(e); }
double PlochaPUPFL(TLesniSlozenyPrvek& e) { return Soucet<TPorostniSkupina, TBezlesi, TJinyPozemek>(e, Plocha); }
double VymeraPUPFL(TLesniSlozenyPrvek& e) { return Soucet<TPorostniSkupina, TBezlesi, TJinyPozemek>(e, Vymera); }
// Taken as a difference, not summed over TJinyPozemek, so this and PlochaLesnichPozemku together
// make up PlochaPUPFL. The group total is rounded on the way in only one of the two terms.
double PlochaJinychPozemku(TLesniSlozenyPrvek& e) { return PlochaPUPFL(e) - PlochaLesnichPozemku(e); }

const std::vector<std::string>& KodyVyuziti() {
  // The position sets the row: "RP" is row 1 and "DJ" row 17. Moving a code changes what
  // PlochaVyuziti answers for a given row.
  static const std::vector<std::string> k = {"RP", "NC", "SK", "LS", "SP", "PE", "OP", "SS", "MA",
                                             "KA", "DB", "ZC", "VP", "HP", "ZP", "NP", "DJ"};
  return k;
}

double PlochaVyuziti(TLesniSlozenyPrvek& e, int radek) {
  const auto& kody = KodyVyuziti();
  std::vector<double> radky(kody.size(), 0.0);
  ProPlosne(e, [&](TLesniPlosnyPrvek& p) {
    // Stand groups and TOstatni leave here, before their code is read, so they neither add area
    // nor cause a message.
    if (!dynamic_cast<TBezlesi*>(&p) && !dynamic_cast<TJinyPozemek*>(&p)) return;
    const std::string& kod = p.HodS(DOZIZI_SLOT(TLesniPlosnyNeporostniPrvek, "VYUZITI"));
    for (std::size_t i = 0; i < kody.size(); ++i) {
      if (kody[i] == kod) {
        radky[i] += Plocha(p);
        return;
      }
    }
    // Reached only when no code matched, because a match returns from the lambda. An empty code
    // matches none and is reported too. As all rows are built whichever one is asked for, the
    // message comes again with each call.
    ui::Ui().ShowMessage(p.GetPropertyStringByName("CeleOznaceni") + " je chybné využití " + kod);
  });
  // Rows count from 1 and the vector from 0, so row 1 reads radky[0]. Row 0, a negative row or one
  // above 17 gives 0.
  return (radek >= 1 && radek <= static_cast<int>(radky.size())) ? radky[static_cast<std::size_t>(radek - 1)] : 0.0;
}

double PlochaAktualnihoVyuziti(TLesniSlozenyPrvek& e) { return PlochaVyuziti(e, e.PoradiAktualnihoVyuziti); }

std::vector<TKatastrPlocha> KatastryZeSkupin(TPorost& p) {
  std::vector<TKatastrPlocha> radky;
  for (auto* s : Prvky<TPorostniSkupina>(p.MnozinaKdyzJe(TSlotMN::Skupina))) {
    const std::string kod = std::to_string(s->HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "KU_KOD")));
    bool nasel = false;
    for (auto& r : radky) {
      // Groups with codes 600, 700, 600 and areas 1.5, 2, 0.5 give two rows: 600 with 2.0, then
      // 700 with 2.0.
      if (r.Kod == kod) {
        r.Plocha += Plocha(*s);
        nasel = true;
        break;
      }
    }
    if (!nasel) radky.push_back({kod, Plocha(*s)});
  }
  return radky;
}

int PocetKatastruZeSkupin(TPorost& p) { return static_cast<int>(KatastryZeSkupin(p).size()); }

std::string CisloAktualnihoKatastruZeSkupin(TPorost& p) {
  const auto radky = KatastryZeSkupin(p);
  // The same index selects a land-use row in PlochaAktualnihoVyuziti, so it must be set for the
  // breakdown being read.
  const int i = p.PoradiAktualnihoVyuziti;
  return (i >= 1 && i <= static_cast<int>(radky.size())) ? radky[static_cast<std::size_t>(i - 1)].Kod : std::string();
}

double PlochaAktualnihoKatastruZeSkupin(TPorost& p) {
  const auto radky = KatastryZeSkupin(p);
  // The rows are built anew here, so the area belongs to the code from
  // CisloAktualnihoKatastruZeSkupin only while groups and index stay unchanged between the two
  // calls.
  const int i = p.PoradiAktualnihoVyuziti;
  return (i >= 1 && i <= static_cast<int>(radky.size())) ? radky[static_cast<std::size_t>(i - 1)].Plocha : 0.0;
}

namespace detail {

void TelaPloch(const std::string& trida, std::vector<TTelo>& out) {
  using S = TLesniSlozenyPrvek;
  // Jako casts without a check, so a body may be listed only under a class that really has the
  // type it casts to. The lambdas capture nothing, as TTelo holds plain function pointers.
  if (trida == "TLesniSlozenyPrvek") {
    out.push_back({.Jmeno = "PlochaPUPFL", .CtiR = [](TLesniPrvek& e) { return PlochaPUPFL(Jako<S>(e)); }});
    out.push_back({.Jmeno = "VymeraPUPFL", .CtiR = [](TLesniPrvek& e) { return VymeraPUPFL(Jako<S>(e)); }});
  } else if (trida == "TPorost") {
    out.push_back({.Jmeno = "POR_P", .CtiR = [](TLesniPrvek& e) { return PorostniPuda(Jako<S>(e)); }});
    out.push_back({.Jmeno = "POR_V", .CtiR = [](TLesniPrvek& e) { return PorostniPuda_V(Jako<S>(e)); }});
    out.push_back({.Jmeno = "PocetKatastruZeSkupin",
                   .CtiI = [](TLesniPrvek& e) -> std::int64_t { return PocetKatastruZeSkupin(Jako<TPorost>(e)); }});
  }
}

}  // namespace detail

}  // namespace dozizi::model
