// vyblhp.cpp — the selected plan data list.
#include "stats/vyblhp.h"

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/levels/urovne.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

// The registered names are the link between the fields and the table: PopisTabulky refers to them
// by text. A new column therefore needs a field in the class, a property here, an entry in
// PopisTabulky and an assignment in Pripocti.
const TMetaClass& TVybLHPKvetar::ClassInfo() {
  using C = TVybLHPKvetar;
  static const TMetaClass meta = TClassBuilder<C>("TVybLHPKvetar", "stats")
                                     .Integer("nOddeleni", &C::nOddeleni, &C::nOddeleni)
                                     .String("nDilec", &C::nDilec, &C::nDilec)
                                     .String("nPorost", &C::nPorost, &C::nPorost)
                                     .String("nPsk", &C::nPsk, &C::nPsk)
                                     .String("nEtaz", &C::nEtaz, &C::nEtaz)
                                     .Float("nPSK_P", &C::nPSK_P, &C::nPSK_P)
                                     .Float("nEtaz_PP", &C::nEtaz_PP, &C::nEtaz_PP)
                                     .Float("nEtaz_PS", &C::nEtaz_PS, &C::nEtaz_PS)
                                     .String("nKateg", &C::nKateg, &C::nKateg)
                                     .String("nZvl_St", &C::nZvl_St, &C::nZvl_St)
                                     .String("nLT", &C::nLT, &C::nLT)
                                     .Integer("nKU_KOD", &C::nKU_KOD, &C::nKU_KOD)
                                     .String("nKU_NAZ", &C::nKU_NAZ, &C::nKU_NAZ)
                                     .Integer("nHS", &C::nHS, &C::nHS)
                                     .Integer("nVek", &C::nVek, &C::nVek)
                                     .Integer("nZakm", &C::nZakm, &C::nZakm)
                                     .Integer("nZAS_HA", &C::nZAS_HA, &C::nZAS_HA)
                                     .Integer("nZAS_CEL", &C::nZAS_CEL, &C::nZAS_CEL)
                                     .String("nPRO_NAL", &C::nPRO_NAL, &C::nPRO_NAL)
                                     .Integer("nPRO_POC", &C::nPRO_POC, &C::nPRO_POC)
                                     .Float("nPRO_P", &C::nPRO_P, &C::nPRO_P)
                                     .String("nTV_NAL", &C::nTV_NAL, &C::nTV_NAL)
                                     .Integer("nTV_POC", &C::nTV_POC, &C::nTV_POC)
                                     .Integer("nTV_ZAS", &C::nTV_ZAS, &C::nTV_ZAS)
                                     .Float("nTV_P", &C::nTV_P, &C::nTV_P)
                                     .Integer("nTEZ_PROC", &C::nTEZ_PROC, &C::nTEZ_PROC)
                                     .Integer("nOBMYTI", &C::nOBMYTI, &C::nOBMYTI)
                                     .Integer("nOBN_DOBA", &C::nOBN_DOBA, &C::nOBN_DOBA)
                                     .Integer("nTO_ZAS", &C::nTO_ZAS, &C::nTO_ZAS)
                                     .Float("nTO_P", &C::nTO_P, &C::nTO_P)
                                     .String("nMZD", &C::nMZD, &C::nMZD)
                                     .String("nZAL_DRUH", &C::nZAL_DRUH, &C::nZAL_DRUH)
                                     .Float("nZAL_P", &C::nZAL_P, &C::nZAL_P)
                                     .Build();
  return meta;
}

const TMetaClass& TVybLHPKvetarMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TVybLHPKvetarMN>("TVybLHPKvetarMN", "stats").Build();
  return meta;
}

// The prefix set here is also what RadekOddeleni expects at the start of a row name. The last call
// turns on the putting aside of rows by compartment number, which works only together with that
// override.
TVybLHPKvetarMN::TVybLHPKvetarMN() {
  FClass = &TVybLHPKvetar::ClassInfo();
  FPredponaName = "VybLHPKvt";
  OdkladatRadkyPodleCisla();
}

// Tells whether a row name belongs to the given compartment. A name is the prefix, a blank and the
// key from KlicEtaze, which begins with the compartment number and a bar. The bar in the compared
// text matters: "VybLHPKvt 1|" does not match a row of compartment 12, whose name starts with
// "VybLHPKvt 12|". A change of the key's beginning or of the separator has to be made in both
// methods.
bool TVybLHPKvetarMN::RadekOddeleni(const std::string& jmeno, std::int32_t cislo) const {
  return jmeno.starts_with(FPredponaName + " " + std::to_string(cislo) + "|");
}

const TPopisTabulky& TVybLHPKvetarMN::PopisTabulky() const {
  // Each entry gives the column, its type, the width for texts (0 for the other types) and the
  // property it is filled from. KU_KOD is a real column although its property is an integer.
  static const TPopisTabulky popis{{{"Oddeleni", TTypPole::Cele, 0, "nOddeleni"},
                                    {"Dilec", TTypPole::Text, 2, "nDilec"},
                                    {"Porost", TTypPole::Text, 2, "nPorost"},
                                    {"Psk", TTypPole::Text, 15, "nPsk"},
                                    {"Etaz", TTypPole::Text, 4, "nEtaz"},
                                    {"PSK_P", TTypPole::Realne, 0, "nPSK_P"},
                                    {"Etaz_PP", TTypPole::Realne, 0, "nEtaz_PP"},
                                    {"Etaz_PS", TTypPole::Realne, 0, "nEtaz_PS"},
                                    {"Kateg", TTypPole::Text, 15, "nKateg"},
                                    {"Zvl_St", TTypPole::Text, 15, "nZvl_St"},
                                    {"LT", TTypPole::Text, 4, "nLT"},
                                    {"KU_KOD", TTypPole::Realne, 0, "nKU_KOD"},
                                    {"KU_NAZ", TTypPole::Text, 15, "nKU_NAZ"},
                                    {"HS", TTypPole::Cele, 0, "nHS"},
                                    {"Vek", TTypPole::Cele, 0, "nVek"},
                                    {"Zakm", TTypPole::Cele, 0, "nZakm"},
                                    {"ZAS_HA", TTypPole::Cele, 0, "nZAS_HA"},
                                    {"ZAS_CEL", TTypPole::Cele, 0, "nZAS_CEL"},
                                    {"PRO_NAL", TTypPole::Text, 2, "nPRO_NAL"},
                                    {"PRO_POC", TTypPole::Cele, 0, "nPRO_POC"},
                                    {"PRO_P", TTypPole::Realne, 0, "nPRO_P"},
                                    {"TV_NAL", TTypPole::Text, 2, "nTV_NAL"},
                                    {"TV_POC", TTypPole::Cele, 0, "nTV_POC"},
                                    {"TV_ZAS", TTypPole::Cele, 0, "nTV_ZAS"},
                                    {"TV_P", TTypPole::Realne, 0, "nTV_P"},
                                    {"TEZ_PROC", TTypPole::Cele, 0, "nTEZ_PROC"},
                                    {"OBMYTI", TTypPole::Cele, 0, "nOBMYTI"},
                                    {"OBN_DOBA", TTypPole::Cele, 0, "nOBN_DOBA"},
                                    {"TO_ZAS", TTypPole::Cele, 0, "nTO_ZAS"},
                                    {"TO_P", TTypPole::Realne, 0, "nTO_P"},
                                    {"MZD", TTypPole::Text, 4, "nMZD"},
                                    {"ZAL_DRUH", TTypPole::Text, 2, "nZAL_DRUH"},
                                    {"ZAL_P", TTypPole::Realne, 0, "nZAL_P"}},
                                   "", false,
                                   "Tvořím VybLHPKvt.db ", "", "Otvírám ImiseDr.db ", "Pred close VybLHPKvt.db ",
                                   "Za close imiseDr.db "};
  return popis;
}

// Climbs from the storey through its group, stand and subcompartment to the compartment. Each
// owner is asked for only if the level below it was found, so one missing link leaves all the
// levels above it empty as well. The key needs nothing but the storey, so it can be built outside
// the walk in Pripocti.
std::string TVybLHPKvetarMN::KlicEtaze(model::TEtaz& et) {
  model::TPorostniSkupina* psk = SkupinaEtaze(et);
  model::TPorost* por = psk ? PorostPrvku(*psk) : nullptr;
  model::TDilec* dil = por ? por->OwnerDilec() : nullptr;
  model::TOddeleni* odd = dil ? dil->OwnerOddeleni() : nullptr;
  // Without a compartment the key starts with the bar, and RadekOddeleni then matches it to no
  // number.
  std::string k = odd ? std::to_string(odd->GetODD()) : std::string();
  // A missing level adds an empty part but keeps its bar, so the parts stay in their places.
  // Compartment 12, subcompartment A, stand b, group "5 a" and storey 5 give "12|A|b|5a|5".
  // Without the bars, compartment 1 with "2A" and compartment 12 with "A" would run together.
  for (const std::string& cast : {dil ? dil->GetDIL() : std::string(), por ? por->GetPOR() : std::string(),
                                  psk ? psk->GetPSK() : std::string(), et.GetETAZ()})
    k += "|" + common::BezMezer(cast);
  return k;
}

// Walks the stands, their groups and their storeys, and fills one row per storey. The values are
// assigned and not summed, so adding the same compartment again refreshes its rows instead of
// doubling the areas.
void TVybLHPKvetarMN::Pripocti(model::TOddeleni& odd) {
  ProPorosty(odd, [&](model::TPorost& por) {
    model::TDilec* dil = por.OwnerDilec();
    // Both sets belong to the stand, so their texts are taken once here and repeated in the row of
    // each storey below it. If the stand has no such set, the pointer is null and the text stays
    // empty.
    auto* kateg = dynamic_cast<model::TKategorie1MN*>(por.MnozinaKdyzJe(model::TSlotMN::Kategorie1));
    auto* zvl = dynamic_cast<model::TZvlStMN*>(por.MnozinaKdyzJe(model::TSlotMN::ZvlSt));
    const std::string kategorie = kateg ? kateg->GetKategorieVcetnePrekryvu() : std::string();
    const std::string statuty = zvl ? zvl->GetZvlStVcetnePrekryvu() : std::string();
    ProSkupiny(por, [&](model::TPorostniSkupina& psk) {
      ProEtaze(psk, [&](model::TEtaz& et) {
        // The key is built without blanks, while the fields below keep the designations as they
        // are. Groups "5 a" and "5a" of one stand therefore share a row for storeys of the same
        // designation, and the later one's values stay.
        auto& r = Radek<TVybLHPKvetar>(KlicEtaze(et));
        r.nOddeleni = odd.GetODD();
        r.nDilec = dil ? dil->GetDIL() : std::string();
        r.nPorost = por.GetPOR();
        r.nPsk = psk.GetPSK();
        r.nEtaz = et.GetETAZ();
        // This is the area of the whole group, repeated for each of its storeys. Summing the
        // column counts it more than once: a group of 3.2 with two storeys adds 6.4.
        r.nPSK_P = psk.GetPlocha();
        r.nEtaz_PP = CtiRealne(et, DOZIZI_VLASTNOST("ETAZ_PP"));
        r.nEtaz_PS = CtiRealne(et, DOZIZI_VLASTNOST("ETAZ_PS"));
        r.nKateg = kategorie;
        r.nZvl_St = statuty;
        // The next three values are read from the group, so storeys of one group share them. From
        // HS on, the values are the storey's own.
        r.nLT = CtiText(psk, DOZIZI_VLASTNOST("LT"));
        r.nKU_KOD = CtiCele(psk, DOZIZI_VLASTNOST("KU_KOD"));
        r.nKU_NAZ = CtiText(psk, DOZIZI_VLASTNOST("NazevKatastru"));
        r.nHS = CtiCele(et, DOZIZI_VLASTNOST("HS"));
        r.nVek = CtiCele(et, DOZIZI_VLASTNOST("VEK"));
        r.nZakm = CtiCele(et, DOZIZI_VLASTNOST("ZAKM"));
        // The property names from the model do not always follow the field names: nZAS_CEL comes
        // from Etaz_ZAS_CELK, nTV_ZAS from Etaz_TV, nTEZ_PROC from M_TEZ_PROC, nTO_ZAS from
        // Etaz_TO and nMZD from MZD_xml.
        r.nZAS_HA = CtiCele(et, DOZIZI_VLASTNOST("Etaz_ZAS_HA"));
        r.nZAS_CEL = CtiCele(et, DOZIZI_VLASTNOST("Etaz_ZAS_CELK"));
        r.nPRO_NAL = CtiText(et, DOZIZI_VLASTNOST("PRO_NAL"));
        r.nPRO_POC = CtiCele(et, DOZIZI_VLASTNOST("PRO_POC"));
        r.nPRO_P = CtiRealne(et, DOZIZI_VLASTNOST("PRO_P"));
        r.nTV_NAL = CtiText(et, DOZIZI_VLASTNOST("TV_NAL"));
        r.nTV_POC = CtiCele(et, DOZIZI_VLASTNOST("TV_POC"));
        r.nTV_ZAS = CtiCele(et, DOZIZI_VLASTNOST("Etaz_TV"));
        r.nTV_P = CtiRealne(et, DOZIZI_VLASTNOST("TV_P"));
        r.nTEZ_PROC = CtiCele(et, DOZIZI_VLASTNOST("M_TEZ_PROC"));
        r.nOBMYTI = CtiCele(et, DOZIZI_VLASTNOST("OBMYTI"));
        r.nOBN_DOBA = CtiCele(et, DOZIZI_VLASTNOST("OBN_DOBA"));
        r.nTO_ZAS = CtiCele(et, DOZIZI_VLASTNOST("Etaz_TO"));
        r.nTO_P = CtiRealne(et, DOZIZI_VLASTNOST("TO_P"));
        r.nMZD = CtiText(et, DOZIZI_VLASTNOST("MZD_xml"));
        r.nZAL_DRUH = CtiText(et, DOZIZI_VLASTNOST("ZAL_DRUH"));
        r.nZAL_P = CtiRealne(et, DOZIZI_VLASTNOST("ZAL_P"));
      });
    });
  });
}

}  // namespace dozizi::stats
