// obsahzudini.cpp — the ZUD print settings (obsahzudini.h).
#include "forestunit/obsahzudini.h"

#include <optional>
#include <string>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit {

namespace {

constexpr const char* kSekceTisku = "Hosp_Kniha";
// The position in this array is the TLevaPrava value: the loop below casts the index to the enum,
// so index 3, "Oboustranne", gives Oboustranne = 3. Reordering either one alone would change the
// layout that a key selects.
constexpr const char* kKliceRozlozeni[5] = {"Jednostr_jako_leve", "Jen_leve_stranky", "Jen_prave_stranky",
                                            "Oboustranne", "Jednostr_jako_prave"};
// Defaults by the same index. With no layout key in the ini only index 0 reads as yes, which gives
// JednostrJakoLeve.
constexpr const char* kVychoziRozlozeni[5] = {"ANO", "NE", "NE", "NE", "NE"};

}  // namespace

TObsahZUDIni NactiObsahZUDIni(const std::string& iniSoubor) {
  const sys::TIniFile ini(sys::NativePath(iniSoubor));
  auto text = [&ini](const char* klic, const char* vychozi) { return ini.ReadString(kSekceTisku, klic, vychozi); };
  // Numbers and yes/no values both go through text(), so their defaults are written as ini text.
  auto cislo = [&text](const char* klic) { return common::NaCeleCislo(common::JenCisliceNeboNula(text(klic, "0"))); };
  auto ano = [&text](const char* klic, const char* vychozi) { return common::JeAnoText(text(klic, vychozi)); };

  TObsahZUDIni o;
  o.Strana1 = cislo("Cislovat_od_strany");
  o.Strana_Pozadovana_k_tisku = cislo("Tisknout_jen_stranu");
  o.PenWidth3 = cislo("TloustkaSilneCary");
  o.TisknoutMajitele = ano("Tisk_Majitele", "ANO");
  o.TisknoutNasobnost = ano("Tisk_Nasobnost", "ANO");
  o.mistoDilcePorost = ano("Misto_Dilce_Porost", "NE");
  o.dilecIPorost = ano("I_Dilec_I_Porost", "ANO");

  std::optional<TLevaPrava> rozlozeni;
  for (int i = 0; i < 5; ++i) {
    if (!ano(kKliceRozlozeni[i], kVychoziRozlozeni[i])) continue;
    if (rozlozeni) {
      std::string klice;
      for (int k = 0; k < 5; ++k) klice += std::string(k ? ",\"" : "\"") + kKliceRozlozeni[k] + "\"";
      ui::Ui().ShowMessage("Z parametrů " + klice + "  může mít ANO jen jeden.");
    }
    // An ini that sets only Oboustranne=ANO still has index 0 at yes by default: the message
    // appears, then index 3 replaces 0.
    rozlozeni = static_cast<TLevaPrava>(i);
  }
  // The fallback needs an explicit no for Jednostr_jako_leve, since leaving that key out counts as
  // yes.
  o.levaPrava = rozlozeni.value_or(TLevaPrava::JednostrJakoPrave);

  o.tisknoutDruh_maj = ano("Tisk_Druh_maj", "ANO");
  o.tisknoutOdb_hosp = ano("Tisk_OLH", "ANO");
  o.tisknoutPlDrZal = ano("Tisk_Plocha_dreviny_k_zalesneni", "ANO");
  o.Zhustene = ano("Zhusteny_Tisk", "ANO");
  o.mistoRelSchw = ano("Rel_Bon_Dle_Schwappacha", "ANO");
  o.vymeru = ano("Tisk_Vymera", "NE");
  o.nasobneZasahy = ano("Tisk_Nasobnost_Zasahu", "ANO");
  o.t0vimisich = ano("Tisk_Nasobnost_Zasahu", "ANO");
  o.AniDilecAniPorost = ano("Tisk_VEvidenciZUR_DilecPorost", "ANO");
  o.jazyk = model::JazykZTextu(text("Jazyk", "CESKY"));
  // tiskniEvidenciZUR and tiskniEvidenciObce are not read from the ini and keep the struct's
  // false.
  return o;
}

const TObsahZUDIni& TLesniCelek::ObsahZUDIni() {
  // The ini is read on the first call and the result kept, so while it is held later edits to the
  // file go unseen and the layout message is not repeated.
  if (!FObsahZUDIni) FObsahZUDIni = NactiObsahZUDIni(GetZUDNazev() + "\\ZUD.ini");
  return *FObsahZUDIni;
}

}  // namespace dozizi::forestunit
