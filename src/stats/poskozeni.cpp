// poskozeni.cpp — bark peeling and emission damage.
#include "stats/poskozeni.h"

#include <algorithm>
#include <cmath>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/levels/urovne.h"
#include "platform/db/dataset.h"
#include "platform/sys/text.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

// --- peeling

const TMetaClass& TPlochyDR_Loupani::ClassInfo() {
  using C = TPlochyDR_Loupani;
  static const TMetaClass meta =
      TClassBuilder<C>("TPlochyDR_Loupani", "stats").String("nDR_ZKR", &C::nDR_ZKR, &C::nDR_ZKR).Build();
  return meta;
}

const TMetaClass& TPlochyDR_LoupaniMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyDR_LoupaniMN>("TPlochyDR_LoupaniMN", "stats").Build();
  return meta;
}

// Rows made by this set are of the class held in FClass, so the casts in Pripocti and VlozRadky
// rely on this assignment.
TPlochyDR_LoupaniMN::TPlochyDR_LoupaniMN() {
  FClass = &TPlochyDR_Loupani::ClassInfo();
  FPredponaName = "loup";
}

// The last three columns name no property, because one row object holds 17 areas and stocks;
// VlozRadky writes them by field name instead. The index needs VEK_ST beside DR_ZKR since one
// species can give up to 17 records.
const TPopisTabulky& TPlochyDR_LoupaniMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"DR_ZKR", TTypPole::Text, 3, "nDR_ZKR"},
                                    {"VEK_ST", TTypPole::Cele, 0, ""},
                                    {"ZASOBA", TTypPole::Cele, 0, ""},
                                    {"PLOCHA", TTypPole::Realne, 0, ""}},
                                   "DR_ZKR;VEK_ST", false,
                                   "Tvořím Loupani.db ", "Indexuju CilHS.db ", "Otvírám CilHS.db ",
                                   "Pred close Loupani.db ", "Za close Loupani.db "};
  return popis;
}

// Walks storeys, species and their damage records, and adds the peeled share of each species to
// its row under the storey's age degree. Two matching damage records on one species both add their
// share.
void TPlochyDR_LoupaniMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& et) {
    const std::int32_t stupen = CtiCele(et, DOZIZI_VLASTNOST("VekovyStupen"));
    ProDreviny(et, [&](model::TDrevina& dr) {
      // A species may have no damage set at all; the null then counts as zero records.
      model::TLesniMnozina* posk = dr.MnozinaKdyzJe(model::TSlotMN::Poskozeni);
      const int n = posk ? posk->GetCount() : 0;
      for (int i = 0; i < n; ++i) {
        auto* p = dynamic_cast<model::TPoskozeni*>(posk->Get(i));
        if (!p || CtiCele(*p, DOZIZI_VLASTNOST("POSKOZ_D")) != 26) continue;
        // A storey of degree 0 has no degree among the row's 1 to 17: its peeling adds nothing.
        if (stupen <= 0) continue;
        // Degrees above 17 are gathered in the last slot, so 19 becomes 17. Together with the test
        // above this keeps d within 1 to 17, the range VEK_ST accepts; its at() throws outside it.
        const int d = std::min<std::int32_t>(stupen, TPlochyDR_Loupani::kPocetStupnu);
        const std::string zkr = CtiText(dr, DOZIZI_VLASTNOST("DR_ZKR"));
        // The key is padded with spaces to three characters, while the field keeps the code as
        // read: "SM" is looked up as "SM " and stored as "SM".
        auto& r = Radek<TPlochyDR_Loupani>(common::DoplnZprava(zkr, 3, U' '));
        r.nDR_ZKR = zkr;
        // Held as a double so that the divisions by 100 below keep their fraction: an area of 0.8
        // with an extent of 25 gives 0.2.
        const double rozsah = CtiCele(*p, DOZIZI_VLASTNOST("POSKOZ_R"));
        r.VEK_ST(d).Plocha += CtiRealne(dr, DOZIZI_VLASTNOST("RedukovanaPlochaDrDleZasoby")) * rozsah / 100;
        // Each share is rounded to a whole number before it is added. In the default rounding mode
        // a half goes to the even neighbour: a stock of 10 at 25 percent is 2.5 and adds 2, a
        // stock of 30 is 7.5 and adds 8.
        r.VEK_ST(d).Zasoba += static_cast<std::int32_t>(std::nearbyint(CtiCele(dr, DOZIZI_VLASTNOST("DR_ZAS_CEL")) * rozsah / 100));
      }
    });
  });
}

// Replaces the one-record-per-row writing, because a row here spreads over its degrees. The degree
// number j becomes VEK_ST, and the records of one row are all opened under the same row name.
void TPlochyDR_LoupaniMN::VlozRadky(TZapisTabulky& zapis) {
  for (int i = 0; i < GetCount(); ++i) {
    auto* r = dynamic_cast<TPlochyDR_Loupani*>(Get(i));
    if (!r) continue;
    for (int j = 1; j <= TPlochyDR_Loupani::kPocetStupnu; ++j) {
      const TPlochyDR_Loupani::TStupen& s = r->VEK_ST(j);
      // Tested before the record is opened, so unused degrees leave no trace. A stock of 0 with an
      // area of 0.02 is written; a stock of 0 with an area of 0.0005 is not.
      if (!(s.Zasoba > 0 || s.Plocha > 0.001)) continue;
      db::TDataSet& t = zapis.NovyZaznam(r->GetName());
      t.FieldByName("DR_ZKR").SetAsString(r->nDR_ZKR);
      t.FieldByName("VEK_ST").SetAsInteger(j);
      t.FieldByName("ZASOBA").SetAsInteger(s.Zasoba);
      t.FieldByName("PLOCHA").SetAsFloat(s.Plocha);
    }
  }
}

// --- emission damage

const TMetaClass& TPlochyDR_IMISE::ClassInfo() {
  using C = TPlochyDR_IMISE;
  // PopisTabulky of the set refers to these properties by name, so a rename here has to be
  // repeated there.
  static const TMetaClass meta = TClassBuilder<C>("TPlochyDR_IMISE", "stats")
                                     .String("nDR_ZKR", &C::nDR_ZKR, &C::nDR_ZKR)
                                     .String("nPAS_OHR", &C::nPAS_OHR, &C::nPAS_OHR)
                                     .Float("nPlocha0", &C::nPlocha0, &C::nPlocha0)
                                     .Integer("nZasoba0", &C::nZasoba0, &C::nZasoba0)
                                     .Float("nPlocha01", &C::nPlocha01, &C::nPlocha01)
                                     .Integer("nZasoba01", &C::nZasoba01, &C::nZasoba01)
                                     .Float("nPlocha1", &C::nPlocha1, &C::nPlocha1)
                                     .Integer("nZasoba1", &C::nZasoba1, &C::nZasoba1)
                                     .Float("nPlocha2", &C::nPlocha2, &C::nPlocha2)
                                     .Integer("nZasoba2", &C::nZasoba2, &C::nZasoba2)
                                     .Float("nPlocha3a", &C::nPlocha3a, &C::nPlocha3a)
                                     .Integer("nZasoba3a", &C::nZasoba3a, &C::nZasoba3a)
                                     .Float("nPlocha3b", &C::nPlocha3b, &C::nPlocha3b)
                                     .Integer("nZasoba3b", &C::nZasoba3b, &C::nZasoba3b)
                                     .Float("nPlocha4a", &C::nPlocha4a, &C::nPlocha4a)
                                     .Integer("nZasoba4a", &C::nZasoba4a, &C::nZasoba4a)
                                     .Float("nPlocha4b", &C::nPlocha4b, &C::nPlocha4b)
                                     .Integer("nZasoba4b", &C::nZasoba4b, &C::nZasoba4b)
                                     .Float("PlochaZaPasmo", &C::PlochaZaPasmo, &C::PlochaZaPasmo)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyDR_ImiseMN::ClassInfo() {
  using C = TPlochyDR_ImiseMN;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyDR_ImiseMN", "stats")
                                     .Float("NascitPlochaZaPasmo", &C::NascitPlochaZaPasmo, &C::NascitPlochaZaPasmo)
                                     .Build();
  return meta;
}

TPlochyDR_ImiseMN::TPlochyDR_ImiseMN() {
  FClass = &TPlochyDR_IMISE::ClassInfo();
  FPredponaName = "DR_Imise";
}

// The table starts at class 0/1: the class 0 sums and PlochaZaPasmo stay in the rows and have no
// column.
const TPopisTabulky& TPlochyDR_ImiseMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"PAS_OHR", TTypPole::Text, 2, "nPAS_OHR"},
                                    {"DR_ZKR", TTypPole::Text, 3, "nDR_ZKR"},
                                    {"ZASOBA01", TTypPole::Cele, 0, "nZasoba01"},
                                    {"PLOCHA01", TTypPole::Realne, 0, "nPlocha01"},
                                    {"ZASOBA1", TTypPole::Cele, 0, "nZasoba1"},
                                    {"PLOCHA1", TTypPole::Realne, 0, "nPlocha1"},
                                    {"ZASOBA2", TTypPole::Cele, 0, "nZasoba2"},
                                    {"PLOCHA2", TTypPole::Realne, 0, "nPlocha2"},
                                    {"ZASOBA3a", TTypPole::Cele, 0, "nZasoba3a"},
                                    {"PLOCHA3a", TTypPole::Realne, 0, "nPlocha3a"},
                                    {"ZASOBA3b", TTypPole::Cele, 0, "nZasoba3b"},
                                    {"PLOCHA3b", TTypPole::Realne, 0, "nPlocha3b"},
                                    {"ZASOBA4a", TTypPole::Cele, 0, "nZasoba4a"},
                                    {"PLOCHA4a", TTypPole::Realne, 0, "nPlocha4a"},
                                    {"ZASOBA4b", TTypPole::Cele, 0, "nZasoba4b"},
                                    {"PLOCHA4b", TTypPole::Realne, 0, "nPlocha4b"}},
                                   "PAS_OHR;DR_ZKR", false,
                                   "Tvořím imiseDr.db ", "Indexuju imiseDr.db ", "Otvírám ImiseDr.db ",
                                   "Pred close imiseDr.db ", "Za close imiseDr.db "};
  return popis;
}

// Adds up the current rows on every call and stores nothing; an empty set gives 0.
double TPlochyDR_ImiseMN::SumPlochaZaPasmo() {
  double s = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TPlochyDR_IMISE*>(Get(i))) s += r->PlochaZaPasmo;
  return s;
}

// The zone is read once for each stand and shared by all its storeys. Every species then adds to
// one row per zone and species: its share of the storey area, and its reduced area and stock under
// its damage class.
void TPlochyDR_ImiseMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    const std::string z = common::BezMezer(sys::Upper(CtiText(por, DOZIZI_VLASTNOST("PAS_OHR"))));
    // Padding keeps the zone and species parts of the key apart: zone "A" with species "SM" gives
    // "A-SM-", and an empty zone gives "--SM-". The row's nPAS_OHR keeps the unpadded text.
    const std::string zona = common::DoplnZprava(z, 2, U'-');
    ProSkupiny(por, [&](model::TPorostniSkupina& psk) {
      ProEtaze(psk, [&](model::TEtaz& et) {
        const double pp = CtiRealne(et, DOZIZI_VLASTNOST("ETAZ_PP"));
        if (PocetDrevin(et) == 0) {
          auto& r = Radek<TPlochyDR_IMISE>(zona + "-+-");
          r.nDR_ZKR = "-+-";
          r.nPAS_OHR = z;
          r.PlochaZaPasmo += pp;
          return;
        }
        ProDreviny(et, [&](model::TDrevina& dr) {
          const std::string zkr = CtiText(dr, DOZIZI_VLASTNOST("DR_ZKR"));
          auto& r = Radek<TPlochyDR_IMISE>(zona + common::DoplnZprava(zkr, 3, U'-'));
          r.nDR_ZKR = zkr;
          r.nPAS_OHR = z;
          // ZAST is used as a percentage of the storey area: 60 of 2.5 adds 1.5.
          r.PlochaZaPasmo += CtiCele(dr, DOZIZI_VLASTNOST("ZAST")) * pp / 100;
          const double pl = CtiRealne(dr, DOZIZI_VLASTNOST("RedukovanaPlochaDrDleZasoby"));
          const std::int32_t v = CtiCele(dr, DOZIZI_VLASTNOST("DR_ZAS_CEL"));
          const std::string imise = CtiText(dr, DOZIZI_VLASTNOST("IMISE"));
          const std::string bez = common::BezMezer(imise);
          // An empty damage text counts as class 0. The stripped text serves this test alone; the
          // loop below compares the text as read.
          if (bez == "0" || bez.empty()) {
            r.nPlocha0 += pl;
            r.nZasoba0 += v;
          }
          // Pairs a class code with pointers to the two row fields it feeds, so one loop replaces
          // a branch for each class.
          struct TTrida {
            const char* Kod;
            double TPlochyDR_IMISE::*Plocha;
            std::int32_t TPlochyDR_IMISE::*Zasoba;
          };
          // A further class needs an entry here, its two fields in the row, their properties in
          // ClassInfo and their columns in PopisTabulky.
          static constexpr TTrida kTridy[] = {
              {"0/1", &TPlochyDR_IMISE::nPlocha01, &TPlochyDR_IMISE::nZasoba01},
              {"1", &TPlochyDR_IMISE::nPlocha1, &TPlochyDR_IMISE::nZasoba1},
              {"2", &TPlochyDR_IMISE::nPlocha2, &TPlochyDR_IMISE::nZasoba2},
              {"3a", &TPlochyDR_IMISE::nPlocha3a, &TPlochyDR_IMISE::nZasoba3a},
              {"3b", &TPlochyDR_IMISE::nPlocha3b, &TPlochyDR_IMISE::nZasoba3b},
              {"4a", &TPlochyDR_IMISE::nPlocha4a, &TPlochyDR_IMISE::nZasoba4a},
              {"4b", &TPlochyDR_IMISE::nPlocha4b, &TPlochyDR_IMISE::nZasoba4b},
          };
          // The codes differ from each other, so at most one entry matches. A text that matches
          // none adds to no class, though its area is already in PlochaZaPasmo.
          for (const TTrida& t : kTridy)
            if (imise == t.Kod) {
              // The dot binds tighter than the member pointer operator, so this reads as
              // r.*(t.Plocha): the field of r that the entry points to.
              r.*t.Plocha += pl;
              r.*t.Zasoba += v;
            }
        });
      });
    });
  });
}

}  // namespace dozizi::stats
