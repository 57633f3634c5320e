// orp.cpp — areas by municipality with extended competence and by forest manager.
#include "stats/orp.h"

#include <exception>

#include "common/ciselnik.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/levels/plochy.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

namespace {

// Fills the number on the left with "-" to ten places, so 42 becomes "--------42". With one width
// for all, and "-" sorting before the digits, keys compared byte by byte follow the numeric order
// of codes from 0 up.
std::string KlicOrp(std::int32_t orp) { return common::DoplnZleva(std::to_string(orp), 10, U'-'); }

}  // namespace

// --- species and phenotype class

const TMetaClass& TPlochyORP_FenKlas::ClassInfo() {
  using C = TPlochyORP_FenKlas;
  // Built once, at the first call, and shared afterwards. The names given here as text are the
  // ones PopisTabulky uses to tie a column to a field, so a property renamed here must be renamed
  // there too. ORP_LES_OBL has no setter because it is worked out from two other fields.
  static const TMetaClass meta = TClassBuilder<C>("TPlochyORP_FenKlas", "stats")
                                     .Integer("nORP", &C::nORP, &C::nORP)
                                     .String("nORP_Nazev", &C::nORP_Nazev, &C::nORP_Nazev)
                                     .String("nLES_OBL", &C::nLES_OBL, &C::nLES_OBL)
                                     .String("nLES_OBL_Nazev", &C::nLES_OBL_Nazev, &C::nLES_OBL_Nazev)
                                     .String("nDR_ZKR", &C::nDR_ZKR, &C::nDR_ZKR)
                                     .Float("nPlochaA", &C::nPlochaA, &C::nPlochaA)
                                     .Float("nPlochaB", &C::nPlochaB, &C::nPlochaB)
                                     .String("ORP_LES_OBL", &C::GetORP_LES_OBL, nullptr)
                                     .Build();
  return meta;
}

// Both parts are filled with zeros, to 8 and 4 places, so that the joined text keeps them apart:
// nORP 42 with nLES_OBL "7" gives "000000420007". This is not the key Pripocti finds rows by,
// which fills with other characters and also holds the species.
std::string TPlochyORP_FenKlas::GetORP_LES_OBL() const {
  return common::DoplnZleva(std::to_string(nORP), 8, U'0') + common::DoplnZleva(nLES_OBL, 4, U'0');
}

const TMetaClass& TPlochyORP_FenKlasMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyORP_FenKlasMN>("TPlochyORP_FenKlasMN", "stats").Build();
  return meta;
}

TPlochyORP_FenKlasMN::TPlochyORP_FenKlasMN() {
  // This must be the same row class that Pripocti asks Radek for and whose properties PopisTabulky
  // names.
  FClass = &TPlochyORP_FenKlas::ClassInfo();
  FPredponaName = "ORP_FenKlas";
}

const TPopisTabulky& TPlochyORP_FenKlasMN::PopisTabulky() const {
  // Each column gives its name, type, text width (0 for numbers) and the row property it is taken
  // from. The index fields are the same three values that Pripocti builds its row key from, so one
  // row stands for one combination of them. The two names, nORP_Nazev and nLES_OBL_Nazev, stay on
  // the row and have no column.
  static const TPopisTabulky popis{{{"ORP", TTypPole::Cele, 0, "nORP"},
                                    {"DR_ZKR", TTypPole::Text, 3, "nDR_ZKR"},
                                    {"LES_OBL", TTypPole::Text, 3, "nLES_OBL"},
                                    {"PLOCHAA", TTypPole::Realne, 0, "nPlochaA"},
                                    {"PLOCHAB", TTypPole::Realne, 0, "nPlochaB"}},
                                   "ORP;DR_ZKR;LES_OBL", false,
                                   "Tvořím OrpFenKl.db ", "Indexuju OrpGenKl.db ", "Otvírám OrpGenKl.db ",
                                   "Pred close OrpGenKl.db ", "Za close OrpGenKl.db "};
  return popis;
}

// Goes down from stands through stand groups and storeys to single species, taking each value at
// the level that holds it: the LES_OBL code from the stand, the LES_URAD code from the group, the
// class and area from the species. Sums are only added to, so rows keep growing from one
// compartment to the next.
void TPlochyORP_FenKlasMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    const std::string oblast = CtiText(por, DOZIZI_VLASTNOST("LES_OBL"));
    ProSkupiny(por, [&](model::TPorostniSkupina& psk) {
      // Read for each group, not once for the stand, so groups of one stand may add to rows of
      // different codes.
      const std::int32_t orp = CtiCele(psk, DOZIZI_VLASTNOST("LES_URAD"));
      ProEtaze(psk, [&](model::TEtaz& et) {
        // The areas of the storey's species are calculated before the walk below reads
        // PLOCHA_DREVINY from them. A storey without species is passed over, so its species set is
        // not dereferenced.
        if (PocetDrevin(et) > 0) model::VypocitejPlochyDrevin(*et.GetDrevinaMN());
        ProDreviny(et, [&](model::TDrevina& dr) {
          const std::string g = CtiText(dr, DOZIZI_VLASTNOST("GEN_KLAS"));
          // Compares exact letters, so "a" does not count. The return ends only this species' turn
          // and the walk goes on; as it comes before Radek, a species of another class does not
          // make an empty row.
          if (g != "A" && g != "B") return;
          const std::string zkr = CtiText(dr, DOZIZI_VLASTNOST("DR_ZKR"));
          // Each part has its own fixed width, which keeps the parts from running into each other:
          // code 42, species "SM" and area "7" give "--------42", "SM " and "---7" in one text.
          auto& r = Radek<TPlochyORP_FenKlas>(KlicOrp(orp) + common::DoplnZprava(zkr, 3, U' ') +
                                              common::DoplnZleva(oblast, 4, U'-'));
          // The identifying fields are written again for every species that falls in the row.
          // Those in the key come out the same each time, while the two names keep what the last
          // species brought.
          r.nORP = orp;
          r.nORP_Nazev = CtiText(psk, DOZIZI_VLASTNOST("LES_URAD_NazevBezCisla"));
          r.nDR_ZKR = zkr;
          r.nLES_OBL = oblast;
          r.nLES_OBL_Nazev = CtiText(por, DOZIZI_VLASTNOST("LES_OBL_nazev"));
          (g == "A" ? r.nPlochaA : r.nPlochaB) += CtiRealne(dr, DOZIZI_VLASTNOST("PLOCHA_DREVINY"));
        });
      });
    });
  });
}

// --- cadastral parcel kind

const TMetaClass& TPlochyORP_KatParKod::ClassInfo() {
  using C = TPlochyORP_KatParKod;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyORP_KatParKod", "stats")
                                     .Integer("nORP", &C::nORP, &C::nORP)
                                     .String("nORP_Nazev", &C::nORP_Nazev, &C::nORP_Nazev)
                                     .Float("nPlocha11", &C::nPlocha11, &C::nPlocha11)
                                     .Float("nPlocha12", &C::nPlocha12, &C::nPlocha12)
                                     .Float("nPlocha13", &C::nPlocha13, &C::nPlocha13)
                                     .Float("nPlocha14", &C::nPlocha14, &C::nPlocha14)
                                     .Float("nPlochaJC", &C::nPlochaJC, &C::nPlochaJC)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyORP_KatParKodMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyORP_KatParKodMN>("TPlochyORP_KatParKodMN", "stats").Build();
  return meta;
}

TPlochyORP_KatParKodMN::TPlochyORP_KatParKodMN() {
  FClass = &TPlochyORP_KatParKod::ClassInfo();
  FPredponaName = "ORP_KatParKod";
}

const TPopisTabulky& TPlochyORP_KatParKodMN::PopisTabulky() const {
  // A single index field, matching the row key, which is made from the code alone.
  static const TPopisTabulky popis{{{"ORP", TTypPole::Cele, 0, "nORP"},
                                    {"PLOCHA11", TTypPole::Realne, 0, "nPlocha11"},
                                    {"PLOCHA12", TTypPole::Realne, 0, "nPlocha12"},
                                    {"PLOCHA13", TTypPole::Realne, 0, "nPlocha13"},
                                    {"PLOCHA14", TTypPole::Realne, 0, "nPlocha14"},
                                    {"PLOCHAJC", TTypPole::Realne, 0, "nPlochaJC"}},
                                   "ORP", false,
                                   "Tvořím ORPKatPar.db ", "Indexuju ORPKatPar.db ", "Otvírám ORPKatPar.db ",
                                   "Pred close ORPKatPar.db ", "Za close ORPKatPar.db "};
  return popis;
}

void TPlochyORP_KatParKodMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    ProPlosnePrvky(por, [&](model::TLesniPlosnyPrvek& e) {
      // Leaving before Radek also means that a code found only on such areas gets no row.
      if (dynamic_cast<model::TOstatni*>(&e)) return;   // other areas are not counted
      const std::int32_t orp = CtiCele(e, DOZIZI_VLASTNOST("LES_URAD"));
      auto& r = Radek<TPlochyORP_KatParKod>(KlicOrp(orp));
      r.nORP = orp;
      r.nORP_Nazev = CtiText(e, DOZIZI_VLASTNOST("LES_URAD_NazevBezCisla"));
      const double p = e.GetPlocha();
      // Kinds 11 to 14 have their own sums and every other value goes to nPlochaJC, so the five
      // sums together make up the whole area counted. An element of kind 11 with 2.5 and one of
      // kind 10 with 0.5 give nPlocha11 = 2.5 and nPlochaJC = 0.5.
      switch (CtiCele(e, DOZIZI_VLASTNOST("KAT_PAR_KOD"))) {
        case 11: r.nPlocha11 += p; break;
        case 12: r.nPlocha12 += p; break;
        case 13: r.nPlocha13 += p; break;
        case 14: r.nPlocha14 += p; break;
        default: r.nPlochaJC += p; break;
      }
    });
  });
}

// --- kind of land

const TMetaClass& TPlochyORP_SK_BzlJpOst::ClassInfo() {
  using C = TPlochyORP_SK_BzlJpOst;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyORP_SK_BzlJpOst", "stats")
                                     .Integer("nORP", &C::nORP, &C::nORP)
                                     .String("nORP_Nazev", &C::nORP_Nazev, &C::nORP_Nazev)
                                     .Float("nPlochaSkup", &C::nPlochaSkup, &C::nPlochaSkup)
                                     .Float("nPlochaBzl", &C::nPlochaBzl, &C::nPlochaBzl)
                                     .Float("nPlochaJP", &C::nPlochaJP, &C::nPlochaJP)
                                     .Float("nPlochaOst", &C::nPlochaOst, &C::nPlochaOst)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyORP_SK_BzlJpOstMN::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TPlochyORP_SK_BzlJpOstMN>("TPlochyORP_SK_BzlJpOstMN", "stats").Build();
  return meta;
}

TPlochyORP_SK_BzlJpOstMN::TPlochyORP_SK_BzlJpOstMN() {
  FClass = &TPlochyORP_SK_BzlJpOst::ClassInfo();
  FPredponaName = "ORP_SK_BzlJpOst";
}

const TPopisTabulky& TPlochyORP_SK_BzlJpOstMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"ORP", TTypPole::Cele, 0, "nORP"},
                                    {"PLOCHSKU", TTypPole::Realne, 0, "nPlochaSkup"},
                                    {"PLOCHBZL", TTypPole::Realne, 0, "nPlochaBzl"},
                                    {"PLOCHJP", TTypPole::Realne, 0, "nPlochaJP"},
                                    {"PLOCHOST", TTypPole::Realne, 0, "nPlochaOst"}},
                                   "", false,
                                   "Tvořím OrpPlo.db ", "", "Otvírám OrpPlo.db ", "Pred close OrpPlo.db ",
                                   "Za close OrpPlo.db "};
  return popis;
}

void TPlochyORP_SK_BzlJpOstMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    ProPlosnePrvky(por, [&](model::TLesniPlosnyPrvek& e) {
      const std::int32_t orp = CtiCele(e, DOZIZI_VLASTNOST("LES_URAD"));
      // The key is the bare number here, without the filling of KlicOrp. It still gives one row
      // per code, but compared as text "10" comes before "9".
      auto& r = Radek<TPlochyORP_SK_BzlJpOst>(std::to_string(orp));
      r.nORP = orp;
      const double p = e.GetPlocha();
      // The class of the element decides the sum, and the first match wins. The last branch takes
      // whatever is left, so each element's area lands in exactly one of the four sums; other
      // areas, which the parcel kinds leave out, are counted here.
      if (dynamic_cast<model::TPorostniSkupina*>(&e)) {
        // The name is taken from stand groups only, so a row that has met none yet still has the
        // name it was made with.
        r.nORP_Nazev = CtiText(e, DOZIZI_VLASTNOST("LES_URAD_NazevBezCisla"));
        r.nPlochaSkup += p;
      } else if (dynamic_cast<model::TBezlesi*>(&e)) {
        r.nPlochaBzl += p;
      } else if (dynamic_cast<model::TJinyPozemek*>(&e)) {
        r.nPlochaJP += p;
      } else {
        r.nPlochaOst += p;
      }
    });
  });
}

// --- forest manager

const TMetaClass& TPlochyOLH::ClassInfo() {
  using C = TPlochyOLH;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyOLH", "stats")
                                     .String("Kod", &C::Kod, &C::Kod)
                                     .String("POPIS", &C::POPIS, &C::POPIS)
                                     .String("OLH_LIC", &C::OLH_LIC, &C::OLH_LIC)
                                     .String("OLH", &C::OLH, &C::OLH)
                                     .String("OLH_ID", &C::OLH_ID, &C::OLH_ID)
                                     .String("OLH_PRAV_TIT", &C::OLH_PRAV_TIT, &C::OLH_PRAV_TIT)
                                     .Float("PorostniPuda", &C::PorostniPuda, &C::PorostniPuda)
                                     .Float("PlochaPUPFL", &C::PlochaPUPFL, &C::PlochaPUPFL)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyOLHMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyOLHMN>("TPlochyOLHMN", "stats").Build();
  return meta;
}

TPlochyOLHMN::TPlochyOLHMN() {
  FClass = &TPlochyOLH::ClassInfo();
  FPredponaName = "plOLH";
}

const TPopisTabulky& TPlochyOLHMN::PopisTabulky() const {
  // Two columns are named differently from their properties: PUPFL is filled from PlochaPUPFL and
  // PorPuda from PorostniPuda.
  static const TPopisTabulky popis{{{"Kod", TTypPole::Text, 10, "Kod"},
                                    {"POPIS", TTypPole::Text, 20, "POPIS"},
                                    {"OLH_LIC", TTypPole::Text, 30, "OLH_LIC"},
                                    {"OLH", TTypPole::Text, 80, "OLH"},
                                    {"OLH_ID", TTypPole::Text, 10, "OLH_ID"},
                                    {"OLH_PRAV_TIT", TTypPole::Text, 10, "OLH_PRAV_TIT"},
                                    {"PUPFL", TTypPole::Realne, 0, "PlochaPUPFL"},
                                    {"PorPuda", TTypPole::Realne, 0, "PorostniPuda"}},
                                   "Kod", false,
                                   "Tvořím PlochyOLH.db ", "Indexuju PlochyOLH.db ", "Otvírám PlochyOLH.db ",
                                   "Pred close PlochyOLH.db ", "Za close PlochyOLH.db "};
  return popis;
}

namespace {

// A column of the manager's row in the code lists' OLH table, or the look-up's marked text.
std::string SloupecOlh(model::TDilec& dil, const std::string& kod, const std::string& sloupec) {
  // Without code lists the table stays nil and is handed to the look-up as such. The table is
  // fetched outside the try, so only a failure of the look-up itself is turned into marked text.
  common::tciselnik* c = dil.GetCiselnik();
  db::TTable* t = c ? c->Tabulka(common::tciselnik::ktb_OLH) : nullptr;
  try {
    return common::HodnotaZTabulky(t, "Kod", kod, sloupec, true);
  } catch (const std::exception&) {
    // A failed look-up must not stop the adding up, so the code is returned behind a mark: code
    // "12" gives "*zz3*12" in the manager's row.
    return "*zz3*" + kod;
  }
}

}  // namespace

// Works with whole stands and takes both areas from the stand itself, without visiting its groups
// or species.
void TPlochyOLHMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    const std::string kod = CtiText(por, DOZIZI_VLASTNOST("OLH_98"));
    // The key is filled with blanks to 5 places, so "12" becomes "   12", while Kod keeps the code
    // as it was read. Stands with the same code share the row, and its texts are those of the last
    // stand added.
    auto& r = Radek<TPlochyOLH>(common::DoplnZleva(kod, 5, U' '));
    r.Kod = kod;
    r.OLH_LIC = CtiText(por, DOZIZI_VLASTNOST("OLH_LIC"));
    r.OLH_PRAV_TIT = CtiText(por, DOZIZI_VLASTNOST("OLH_PRAV_TIT"));
    r.OLH_ID = CtiText(por, DOZIZI_VLASTNOST("OLH_ID"));
    model::TDilec* dil = por.OwnerDilec();
    // The code lists are reached through the stand's subcompartment. A stand without one gets the
    // mark "*zz1*", which can be told from the "*zz3*" of a failed look-up.
    r.OLH = dil ? SloupecOlh(*dil, kod, "OLH") : "*zz1*" + kod;
    r.POPIS = dil ? SloupecOlh(*dil, kod, "POPIS") : "*zz1*" + kod;
    // The areas are added even when the manager's texts could not be found, so the sums do not
    // depend on the code lists.
    r.PorostniPuda += Plocha(por, model::PorostniPuda);
    r.PlochaPUPFL += Plocha(por, model::PlochaPUPFL);
  });
}

}  // namespace dozizi::stats
