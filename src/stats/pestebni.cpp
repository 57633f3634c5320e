// pestebni.cpp — afdurureztion by kind, tending areas and the counts of the spatial units.
#include "stats/pestebni.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/classinfo.h"
#include "model/levels/plochy.h"
#include "model/levels/urovne.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

namespace {

// Kod serves both as the row key and as the text that a storey's ZAL_DRUH is matched with, so the
// two have to be spelled alike. The constructor makes the rows in the order given here.
constexpr TDruhZalesneni kDruhy[] = {
    {"1", "Zalesnění na holině z těžby"},
    {"2", "Opakované zalesnění (vylepšení)"},
    {"3", "Zalesňovací úkol z umístěné těžby v LHP"},
    {"4", "Zalesnění na holině z nesouladu kultur (0z)"},
    {"5", "Zalesnění z podsadeb pod porostem"},
};
// The list below picks the entries out by index, so a sixth kind needs this count, that list and
// the array size in both places changed together.
static_assert(std::size(kDruhy) == 5);

}  // namespace

// Built from constexpr entries, so it is filled before any dynamic initialization runs and can
// already be read while other static objects are being constructed.
const std::array<TDruhZalesneni, 5> kDruhyZalesneni = {{kDruhy[0], kDruhy[1], kDruhy[2], kDruhy[3], kDruhy[4]}};

// The metaclass is built on the first call and shared afterwards. PopisTabulky refers to these
// properties by their text names, so a rename has to be made in both places.
const TMetaClass& TPlochyZAl_DRUH::ClassInfo() {
  using C = TPlochyZAl_DRUH;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyZAl_DRUH", "stats")
                                     .String("nZAl_DRUH", &C::nZAl_DRUH, &C::nZAl_DRUH)
                                     .String("nZAl_DRUH_nazev", &C::nZAl_DRUH_nazev, &C::nZAl_DRUH_nazev)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyZAl_DRUHMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyZAl_DRUHMN>("TPlochyZAl_DRUHMN", "stats").Build();
  return meta;
}

// Makes the five rows up front, so a kind that no storey uses is still present with area 0. The
// names are set only here; Pripocti fills in just the code and the area.
TPlochyZAl_DRUHMN::TPlochyZAl_DRUHMN() {
  FClass = &TPlochyZAl_DRUH::ClassInfo();
  FPredponaName = "ZAl_DRUH";
  for (const TDruhZalesneni& d : kDruhyZalesneni) {
    auto& r = Radek<TPlochyZAl_DRUH>(d.Kod);
    r.nZAl_DRUH = d.Kod;
    r.nZAl_DRUH_nazev = d.Nazev;
  }
  // Filling the rows must not leave one of them behind as the current element.
  SetAktualniPrvek(nullptr);
}

// The row also holds the name of the kind, but only its code and area get a column.
const TPopisTabulky& TPlochyZAl_DRUHMN::PopisTabulky() const {
  static const TPopisTabulky popis{
      {{"ZAl_DRUH", TTypPole::Text, 3, "nZAl_DRUH"}, {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
      "ZAl_DRUH", false,
      "Tvořím Zal_DR.db ", "Indexuju Zal_DR.db ", "Otvírám Zal_DR.db ", "Pred close Zal_DR.db ",
      "Za close Zal_DR.db "};
  return popis;
}

void TPlochyZAl_DRUHMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& et) {
    const double zal = CtiRealne(et, DOZIZI_VLASTNOST("ZAL_P"));
    // Leaves this storey only, and the walk goes on with the next one. The limit itself is left
    // out: 0.001 is skipped, 0.002 is counted.
    if (zal <= 0.001) return;
    UkazOznaceni(et);
    const std::string druh = CtiText(et, DOZIZI_VLASTNOST("ZAL_DRUH"));
    // Kind "2" finds the row made by the constructor. A code outside the five gets a row of its
    // own, with its code set here and its name left empty.
    auto& r = Radek<TPlochyZAl_DRUH>(druh);
    r.nZAl_DRUH = druh;
    r.nPlocha += zal;
  });
}

// --- tending

namespace {
// Pripocti repeats these keys as literals; a key spelled differently there would end up in an
// extra row without a name.
constexpr const char* kZasahy[] = {"PROREZAVKA", "PROBIRKAdo40", "PROBIRKAnad40", "CELKEM"};
constexpr const char* kJPRL[] = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "DREVINA"};
}  // namespace

const TMetaClass& TPlochyVychZasah::ClassInfo() {
  using C = TPlochyVychZasah;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyVychZasah", "stats")
                                     .String("nVychZasah", &C::nVychZasah, &C::nVychZasah)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Float("nPlochaNaleh", &C::nPlochaNaleh, &C::nPlochaNaleh)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyVychZasahMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyVychZasahMN>("TPlochyVychZasahMN", "stats").Build();
  return meta;
}

// Unlike the set above, this one starts without its fixed rows; Inicializace makes them.
TPlochyVychZasahMN::TPlochyVychZasahMN() {
  FClass = &TPlochyVychZasah::ClassInfo();
  FPredponaName = "VychZasah";
}

const TPopisTabulky& TPlochyVychZasahMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"VZasah", TTypPole::Text, 30, "nVychZasah"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"},
                                    {"PLOCHANal", TTypPole::Realne, 0, "nPlochaNaleh"}},
                                   "", true,
                                   "Tvořím VychZas.db ", "Indexuju VychZas.db ", "Otvírám VychZas.db ",
                                   "Pred close VychZas.db ", "Za close VychZas.db "};
  return popis;
}

// Has to run before the departments are added: Pripocti only adds to the areas and does not name
// the rows. Run again, it finds the same rows by key and resets them, so a second count does not
// pile up on the first.
void TPlochyVychZasahMN::Inicializace() {
  for (const char* k : kZasahy) Radek<TPlochyVychZasah>(k).nVychZasah = k;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TPlochyVychZasah*>(Get(i))) r->nPlocha = r->nPlochaNaleh = 0;
}

// The urgent area is a part of nPlocha, not an addition to it: 2 ha of urgent cleaning raises both
// fields by 2. Each measure goes to its own row and to CELKEM, so a storey with 2 ha of cleaning
// and 3 ha of thinning adds 5 to the total, even where both cover the same ground.
void TPlochyVychZasahMN::Pripocti(model::TOddeleni& odd) {
  auto pridej = [&](const char* klic, double plocha, bool nalehava) {
    auto& r = Radek<TPlochyVychZasah>(klic);
    r.nPlocha += plocha;
    if (nalehava) r.nPlochaNaleh += plocha;
  };
  ProEtaze(odd, [&](model::TEtaz& et) {
    UkazOznaceni(et);
    const double pro = CtiRealne(et, DOZIZI_VLASTNOST("PRO_P"));
    if (pro > 0) {
      const bool nal = CtiText(et, DOZIZI_VLASTNOST("PRO_NAL")) == "1";
      pridej("PROREZAVKA", pro, nal);
      pridej("CELKEM", pro, nal);
    }
    const double tv = CtiRealne(et, DOZIZI_VLASTNOST("TV_P"));
    if (tv > 0) {
      const bool nal = CtiText(et, DOZIZI_VLASTNOST("TV_NAL")) == "1";
      // Age decides the row for thinning only, and 40 still belongs to the lower one: 40 goes to
      // PROBIRKAdo40, 41 to PROBIRKAnad40.
      pridej(CtiCele(et, DOZIZI_VLASTNOST("VEK")) <= 40 ? "PROBIRKAdo40" : "PROBIRKAnad40", tv, nal);
      pridej("CELKEM", tv, nal);
    }
  });
}

// --- spatial units

const TMetaClass& TPlochyAPocetJPRL::ClassInfo() {
  using C = TPlochyAPocetJPRL;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyAPocetJPRL", "stats")
                                     .String("nJPRL", &C::nJPRL, &C::nJPRL)
                                     .Integer("nPocet", &C::nPocet, &C::nPocet)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyAPocetJPRLMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyAPocetJPRLMN>("TPlochyAPocetJPRLMN", "stats").Build();
  return meta;
}

TPlochyAPocetJPRLMN::TPlochyAPocetJPRLMN() {
  FClass = &TPlochyAPocetJPRL::ClassInfo();
  FPredponaName = "PocetJPRL";
}

const TPopisTabulky& TPlochyAPocetJPRLMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"JPRL", TTypPole::Text, 25, "nJPRL"},
                                    {"POCET", TTypPole::Cele, 0, "nPocet"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
                                   "", false,
                                   "Tvořím PocJPRL.db ", "", "Otvírám PocJPRL.db ", "Pred close PocJPRL.db ",
                                   "Za close PocJPRL.db "};
  return popis;
}

// Needed before the first Pripocti, which adds to counts and areas but sets no names. The second
// loop covers the whole set, so rows beyond the six are zeroed too.
void TPlochyAPocetJPRLMN::Inicializace() {
  for (const char* k : kJPRL) Radek<TPlochyAPocetJPRL>(k).nJPRL = k;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TPlochyAPocetJPRL*>(Get(i))) {
      r->nPocet = 0;
      r->nPlocha = 0;
    }
}

// Goes down level by level and adds one unit for each element met, so a unit with nothing below it
// still counts at its own level.
void TPlochyAPocetJPRLMN::Pripocti(model::TOddeleni& odd) {
  auto pridej = [&](const char* klic, std::int32_t pocet, double plocha) {
    auto& r = Radek<TPlochyAPocetJPRL>(klic);
    r.nPocet += pocet;
    r.nPlocha += plocha;
  };
  pridej("ODDELENI", 1, Plocha(odd, model::PlochaPUPFL));
  // The subset may not exist; a null pointer is taken as zero elements, here and for the stands
  // below.
  model::TLesniMnozina* dilce = odd.MnozinaKdyzJe(model::TSlotMN::Dilec);
  const int nd = dilce ? dilce->GetCount() : 0;
  for (int i = 0; i < nd; ++i) {
    auto* dil = dynamic_cast<model::TDilec*>(dilce->Get(i));
    // An element of another type is passed over together with everything under it.
    if (!dil) continue;
    pridej("DILEC", 1, Plocha(*dil, model::PlochaPUPFL));
    model::TLesniMnozina* porosty = dil->MnozinaKdyzJe(model::TSlotMN::Porost);
    const int np = porosty ? porosty->GetCount() : 0;
    for (int j = 0; j < np; ++j) {
      auto* por = dynamic_cast<model::TPorost*>(porosty->Get(j));
      if (!por) continue;
      pridej("POROST", 1, Plocha(*por, model::PlochaPUPFL));
      // From here down the areas come from the group and storey themselves, not from PlochaPUPFL
      // as on the three levels above, so the area totals of the rows need not agree.
      ProSkupiny(*por, [&](model::TPorostniSkupina& psk) {
        pridej("SKUPINA", 1, psk.GetPlocha());
        ProEtaze(psk, [&](model::TEtaz& et) {
          pridej("ETAZ", 1, CtiRealne(et, DOZIZI_VLASTNOST("ETAZ_PP")));
          // A storey without species counts as one, and no area is added: storeys with 2 and 0
          // species give ETAZ 2 and DREVINA 3, with the DREVINA area left at 0.
          pridej("DREVINA", std::max(1, PocetDrevin(et)), 0);
        });
      });
    }
  }
}

}  // namespace dozizi::stats
