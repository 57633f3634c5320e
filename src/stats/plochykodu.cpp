// plochykodu.cpp — stand-group areas by zone, natural forest area, management set group with forest
// type, and target management set.
#include "stats/plochykodu.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

// --- forest vegetation zone

const TMetaClass& TPlochyLvs::ClassInfo() {
  using C = TPlochyLvs;
  // The text names given here are the ones PopisTabulky uses to tie a column to a property, so
  // both have to change together.
  static const TMetaClass meta = TClassBuilder<C>("TPlochyLvs", "stats")
                                     .String("nLvs", &C::nLvs, &C::nLvs)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyLvsMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyLvsMN>("TPlochyLvsMN", "stats").Build();
  return meta;
}

TPlochyLvsMN::TPlochyLvsMN() {
  FClass = &TPlochyLvs::ClassInfo();
  FPredponaName = "LVS";
}

const TPopisTabulky& TPlochyLvsMN::PopisTabulky() const {
  static const TPopisTabulky popis{
      {{"LVS", TTypPole::Text, 3, "nLvs"}, {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
      "LVS", false,
      "Tvořím CilHS.db ", "Indexuju LVS.db ", "Otvírám LVS.db ", "Pred close LVS.db ", "Za close LVS.db "};
  return popis;
}

// Puts the whole area of each stand group into the row of its zone. The key is the plain decimal
// number without padding, so zone 3 is "3" and zone 10 is "10".
void TPlochyLvsMN::Pripocti(model::TOddeleni& odd) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
    UkazOznaceni(psk);
    const std::string klic = std::to_string(CtiCele(psk, DOZIZI_VLASTNOST("LVS")));
    auto& r = Radek<TPlochyLvs>(klic);
    r.nLvs = klic;
    r.nPlocha += psk.GetPlocha();
  });
}

// --- natural forest area

const TMetaClass& TPlochyPLO::ClassInfo() {
  using C = TPlochyPLO;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyPLO", "stats")
                                     .String("nPLO", &C::nPLO, &C::nPLO)
                                     .String("nPLO_nazev", &C::nPLO_nazev, &C::nPLO_nazev)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyPLOMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyPLOMN>("TPlochyPLOMN", "stats").Build();
  return meta;
}

TPlochyPLOMN::TPlochyPLOMN() {
  FClass = &TPlochyPLO::ClassInfo();
  FPredponaName = "PLO";
}

const TPopisTabulky& TPlochyPLOMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"PLO", TTypPole::Text, 3, "nPLO"},
                                    {"PLO_nazev", TTypPole::Text, 40, "nPLO_nazev"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
                                   "PLO", false,
                                   "Tvořím PLO.db ", "Indexuju PLO.db ", "Otvírám PLO.db ", "Pred close PLO.db ",
                                   "Za close PLO.db "};
  return popis;
}

// The area code and its name are held by the stand while the area comes from the group, hence the
// two nested walks. A stand without groups adds nothing and makes no row.
void TPlochyPLOMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    ProSkupiny(por, [&](model::TPorostniSkupina& psk) {
      UkazOznaceni(psk);
      const std::string klic = CtiText(por, DOZIZI_VLASTNOST("LES_OBL"));
      auto& r = Radek<TPlochyPLO>(klic);
      r.nPLO = klic;
      // Written again for each group, so if stands with one code carry different names, the row
      // keeps the name read last.
      r.nPLO_nazev = CtiText(por, DOZIZI_VLASTNOST("LES_OBL_nazev"));
      r.nPlocha += psk.GetPlocha();
    });
  });
}

// --- management set group and forest type

const TMetaClass& TPlochyLesnichTypu::ClassInfo() {
  using C = TPlochyLesnichTypu;
  // nSLT and CHS_LT have a getter but no setter: they are worked out from nLT and nCHS at each
  // read and cannot be assigned through the metaclass.
  static const TMetaClass meta = TClassBuilder<C>("TPlochyLesnichTypu", "stats")
                                     .String("nLT", &C::nLT, &C::nLT)
                                     .Integer("nCHS", &C::nCHS, &C::nCHS)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .String("nSLT", &C::GetnSLT, nullptr)
                                     .String("CHS_LT", &C::GetCHS_LT, nullptr)
                                     .Build();
  return meta;
}

// Takes the first two characters, not bytes, of the forest type: "3K5" gives "3K".
std::string TPlochyLesnichTypu::GetnSLT() const { return sys::Utf8Copy(nLT, 0, 2); }

// Must build the same text as the row key in Pripocti: nCHS 45 with nLT "3K5" gives "-453K5". The
// padding keeps the number at three places, so the forest type starts at the same position for
// shorter numbers too.
std::string TPlochyLesnichTypu::GetCHS_LT() const {
  return common::DoplnZleva(std::to_string(nCHS), 3, U'-') + nLT;
}

const TMetaClass& TPlochyLesnichTypuMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyLesnichTypuMN>("TPlochyLesnichTypuMN", "stats").Build();
  return meta;
}

TPlochyLesnichTypuMN::TPlochyLesnichTypuMN() {
  FClass = &TPlochyLesnichTypu::ClassInfo();
  FPredponaName = "CHS_LT";
}

// The two index fields, CHS and LT, are the same pair that makes up the row key.
const TPopisTabulky& TPlochyLesnichTypuMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"CHS", TTypPole::Cele, 0, "nCHS"},
                                    {"LT", TTypPole::Text, 3, "nLT"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
                                   "CHS;LT", false,
                                   "Tvořím CHS_LT.db ", "Indexuju CHS_LT.db ", "Otvírám CHS_LT.db ",
                                   "Pred close CHS_LT.db ", "Za close CHS_LT.db "};
  return popis;
}

// Each group goes into one row, chosen by the management set of its first storey together with the
// group's own forest type. Further storeys have no influence, even if their HS differs.
void TPlochyLesnichTypuMN::Pripocti(model::TOddeleni& odd) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
    // This has to come before GetIEtaz(0) is dereferenced below. A group without storeys is
    // reported and left out, so the total of this table can be smaller than that of the zones,
    // where such a group is counted.
    if (PocetEtazi(psk) == 0) {
      ui::ReportRowMessage("SkupinaBezEtaze", psk.GetCeleOznaceni() + "neobsahuje žádnou etáž");
      return;
    }
    // Drops everything above the last three digits, then the last digit: 1451 becomes 451 and then
    // 45. An HS below 10 gives 0, whose key part is "--0".
    const std::int32_t g = (CtiCele(*psk.GetIEtaz(0), DOZIZI_VLASTNOST("HS")) % 1000) / 10;
    const std::string lt = CtiText(psk, DOZIZI_VLASTNOST("LT"));
    // Has to stay in step with GetCHS_LT, which rebuilds this text from the two fields set below.
    auto& r = Radek<TPlochyLesnichTypu>(common::DoplnZleva(std::to_string(g), 3, U'-') + lt);
    r.nLT = lt;
    r.nCHS = g;
    r.nPlocha += psk.GetPlocha();
  });
}

// --- target management set

namespace {

// The codes are two-character text with a leading zero, the form PridejPlochu produces from a
// number. They are also the row keys, so each may appear only once.
constexpr TCilovyHS kCile[] = {
    {"00", "cilový HS nevyplněn"},
    {"01", "mimořádně nepříznivá stanoviště"},
    {"02", "Vysokohorské lesy pod hranicí stromové vegetace"},
    {"03", "Lesy v klečovém vegetačním stupni"},
    {"13", "Přirozená borová stanoviště"},
    {"19", "Lužní stanoviště"},
    {"21", "Exponovaná stanoviště nižších poloh"},
    {"23", "Kyselá stanoviště nižších poloh"},
    {"25", "Živná stanoviště nižších poloh"},
    {"27", "Oglejená chudá stanoviště nižších a středních poloh"},
    {"29", "Olšová stanoviště na podmáčených půdách"},
    {"31", "Vysychavá a sušší acerozní a bazická stanoviště středních poloh"},
    {"35", "Živná bazická stanoviště středních poloh"},
    {"39", "Podmáčená chudá stanoviště"},
    {"41", "Exponovaná stanoviště středních poloh"},
    {"43", "Kyselá stanoviště středních poloh"},
    {"45", "Živná stanoviště středních poloh"},
    {"47", "Oglejená stanoviště středních poloh"},
    {"51", "Exponovaná stanoviště vyšších poloh"},
    {"53", "Kyselá stanoviště vyšších poloh"},
    {"55", "Živná stanoviště vyšších poloh"},
    {"57", "Oglejená stanoviště vyšších poloh"},
    {"59", "Podmáčená stanoviště vyšších a středních poloh"},
    {"71", "Exponovaná stanoviště horských poloh"},
    {"73", "Kyselá stanoviště horských poloh"},
    {"75", "Živná stanoviště horských poloh"},
    {"77", "Oglejená stanoviště horských poloh"},
    {"79", "Podmáčená stanoviště horských poloh"},
};
// The number 28 is repeated in the type of kCiloveHS and in its index sequence; a new entry in the
// list needs all of them changed.
static_assert(std::size(kCile) == 28);

// Expands the index pack into kCile[0], kCile[1] and so on, which copies the plain array into a
// std::array without writing out each element.
template <std::size_t... I>
constexpr std::array<TCilovyHS, sizeof...(I)> JakoPoleCilu(std::index_sequence<I...>) {
  return {{kCile[I]...}};
}

}  // namespace

// The initializer is a constant expression, so the array is complete before any constructor of a
// static object can read it.
const std::array<TCilovyHS, 28> kCiloveHS = JakoPoleCilu(std::make_index_sequence<28>());

const TMetaClass& TPlochyCilHS::ClassInfo() {
  using C = TPlochyCilHS;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyCilHS", "stats")
                                     .String("nCilHS", &C::nCilHS, &C::nCilHS)
                                     .String("nNazevCilHS", &C::nNazevCilHS, &C::nNazevCilHS)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyCilHSpMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyCilHSpMN>("TPlochyCilHSpMN", "stats").Build();
  return meta;
}

// Makes all 28 rows with their names in advance, so target sets without any area are present with
// 0. Names are set nowhere else in this class.
TPlochyCilHSpMN::TPlochyCilHSpMN() {
  FClass = &TPlochyCilHS::ClassInfo();
  FPredponaName = "CilHS";
  Rezervuj(static_cast<int>(kCiloveHS.size()));
  for (const TCilovyHS& c : kCiloveHS) {
    auto& r = Radek<TPlochyCilHS>(c.Kod);
    r.nCilHS = c.Kod;
    r.nNazevCilHS = c.Nazev;
  }
  SetAktualniPrvek(nullptr);
}

// The name of the target set stays in the row and gets no column, unlike the name in the natural
// forest area table.
const TPopisTabulky& TPlochyCilHSpMN::PopisTabulky() const {
  static const TPopisTabulky popis{
      {{"CilHS", TTypPole::Text, 3, "nCilHS"}, {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
      "CilHS", false,
      "Tvořím CilHS.db ", "Indexuju CilHS.db ", "Otvírám CilHS.db ", "Pred close CilHS.db ", "Za close CilHS.db "};
  return popis;
}

// Turns the number into the key form of the fixed rows: 1 becomes "01", and 0 becomes "00", the
// row for a target set not filled in. A number that is not in the list, such as 61, gets a new row
// with its code but no name.
void TPlochyCilHSpMN::PridejPlochu(std::int32_t cilHS, double plocha) {
  const std::string klic = common::DoplnZleva(std::to_string(cilHS), 2, U'0');
  auto& r = Radek<TPlochyCilHS>(klic);
  r.nCilHS = klic;
  r.nPlocha += plocha;
}

const TMetaClass& TPlochyCilHSzLTMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyCilHSzLTMN>("TPlochyCilHSzLTMN", "stats").Build();
  return meta;
}

// Reads the target set from the group itself, so each group is added once and the rows sum to the
// total area of the groups. Groups without storeys count as well.
void TPlochyCilHSzLTMN::Pripocti(model::TOddeleni& odd) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
    UkazOznaceni(psk);
    PridejPlochu(CtiCele(psk, DOZIZI_VLASTNOST("CIL_HS")), psk.GetPlocha());
  });
}

const TMetaClass& TPlochyCilHSzHSMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyCilHSzHSMN>("TPlochyCilHSzHSMN", "stats").Build();
  return meta;
}

// Takes the target sets from the storeys instead. A 2 ha group whose storeys name 45, 45 and 47
// adds 2 ha to row "45" and 2 ha to row "47", so the sum of the rows can exceed the area of the
// groups. A group without storeys adds nothing.
void TPlochyCilHSzHSMN::Pripocti(model::TOddeleni& odd) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
    // Each target set of the group once, in the order its storeys name them: two storeys of one
    // target set must not count the group's area twice.
    std::vector<std::int32_t> cile;
    // Only collects the codes; the areas are added after the walk, once the list holds each code a
    // single time.
    ProEtaze(psk, [&](model::TEtaz& et) {
      UkazOznaceni(et);
      const std::int32_t c = CtiCele(et, DOZIZI_VLASTNOST("CIL_HSzHS"));
      if (std::find(cile.begin(), cile.end(), c) == cile.end()) cile.push_back(c);
    });
    // The full area goes to each target set; it is not divided among them.
    for (std::int32_t c : cile) PridejPlochu(c, psk.GetPlocha());
  });
}

}  // namespace dozizi::stats
