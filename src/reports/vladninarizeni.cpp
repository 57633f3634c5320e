// vladninarizeni.cpp — the government-regulation report.
#include "reports/vladninarizeni.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/otazkyzdroje.h"
#include "common/textychyb.h"
#include "common/texthelpers.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/vybery.h"
#include "model/calc/mzdvladnariz.h"
#include "model/levels/urovne.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "reports/excelole.h"
#include "stores/store.h"

namespace dozizi::reports {

namespace fs = std::filesystem;

namespace {

using framework::TElement;

// Used both when the parcel table is stored and when a group is looked up; the two must go through
// the same function or the keys would not meet. " 12 a" and "12A" give one key.
std::string klic(const std::string& s) { return sys::Upper(common::BezMezer(s)); }

// PARCIS and PARPOD compared as numbers when both read as numbers, else as texts.
bool parcelaPred(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b) {
  // Three-way result: negative, zero or positive. As numbers "9" comes before "10", while "12a" is
  // not read to its end and is therefore compared as text, as is whatever stands against it.
  auto porovnej = [](const std::string& x, const std::string& y) {
    char* kx = nullptr;
    char* ky = nullptr;
    const double nx = std::strtod(x.c_str(), &kx);
    const double ny = std::strtod(y.c_str(), &ky);
    // The tests for empty text are needed because strtod leaves its end pointer on the terminator
    // of an empty string, which would then pass for the number 0.
    if (!x.empty() && !y.empty() && *kx == '\0' && *ky == '\0') return nx < ny ? -1 : (nx > ny ? 1 : 0);
    return x.compare(y);
  };
  // PARPOD decides only between parcels whose PARCIS compares equal.
  const int c = porovnej(a.first, b.first);
  return c != 0 ? c < 0 : porovnej(a.second, b.second) < 0;
}

// One lasting empty list, so that functions answering by reference have something valid to refer
// to when there are no parcels.
const std::vector<std::string> kZadneParcely;

// The two column layouts. They share columns 1 to 9, except that column 5 is a number in one and a
// text in the other, and differ from column 10 on.
enum class TDruhListu { ZachovHS, MZD };

// Turns loaded compartments into worksheet rows. The row position lives in the object and not in
// the walk, so one list can take several walks through the store one below the other.
class TListNarizeni {
 public:
  TListNarizeni(TDruhListu druh, std::int32_t stariPlanu, const TParcely* parcely)
      : FDruh(druh), FStari(stariPlanu), FParcely(parcely) {}

  // The next row to be filled; the first list row of the templates is 5.
  long Radek = 5;

  // Writes what the selection left in the compartment. A group without storeys gets no row, and
  // its parcels are then not written either.
  void Oddeleni(model::TOddeleni& odd) {
    for (TElement* d : Prvky(odd.GetDilecMN())) {
      auto& dilec = static_cast<model::TDilec&>(*d);
      for (TElement* p : Prvky(dilec.GetPorostMN())) {
        auto& porost = static_cast<model::TPorost&>(*p);
        for (TElement* s : Prvky(porost.GetPorostniSkupinaMN())) {
          auto& skupina = static_cast<model::TPorostniSkupina&>(*s);
          const std::vector<std::string>& parcely =
              FParcely != nullptr ? FParcely->Skupiny(odd.GetODD(), dilec.GetDIL(), porost.GetPOR(), skupina.GetPSK())
                                  : kZadneParcely;
          bool prvni = true;
          for (TElement* e : Prvky(skupina.GetEtazMN())) {
            auto& etaz = static_cast<model::TEtaz&>(*e);
            RadekEtaze(odd, dilec, porost, skupina, etaz);
            // The group's parcels follow its first storey: the first on the storey's row, each
            // further one on a row of its own.
            if (prvni) {
              // Example: a group starts at row 5 with two storeys and three parcels. The first
              // storey takes row 5, the parcels rows 5, 6 and 7, and the increment after them puts
              // the second storey on row 8.
              for (std::size_t i = 0; i < parcely.size(); ++i) {
                if (i > 0) ++Radek;
                zapisText(Radek, 7, parcely[i]);
              }
            }
            prvni = false;
            ++Radek;
          }
        }
      }
    }
  }

 private:
  // Fills the current row without moving it; the caller advances. Column 7 is left for the
  // parcels.
  void RadekEtaze(model::TOddeleni& odd, model::TDilec& dilec, model::TPorost& porost, model::TPorostniSkupina& skupina,
                  model::TEtaz& etaz) {
    zapisCislo(Radek, 1, false, odd.GetODD());
    zapisText(Radek, 2, dilec.GetDIL());
    zapisText(Radek, 3, porost.GetPOR());
    zapisText(Radek, 4, skupina.GetPSK());
    if (FDruh == TDruhListu::ZachovHS)
      zapisCislo(Radek, 5, false, skupina.GetPlocha());
    else
      zapisText(Radek, 5, PlochaText(skupina.GetPlocha()));
    zapisText(Radek, 6, Hodnota(skupina, "KU_KOD") + " - " + Hodnota(skupina, "NazevKatastru"));
    zapisText(Radek, 8, Hodnota(etaz, "ETAZ"));
    zapisCislo(Radek, 9, false, Realne(etaz, "ETAZ_PP"));
    // The storey's age is shifted by the age of the plan: VEK 80 with stariPlanu 3 is written as
    // 83.
    const double vek = static_cast<double>(CeleCislo(etaz, "VEK") + FStari);
    if (FDruh == TDruhListu::ZachovHS) {
      zapisCislo(Radek, 10, false, CeleCislo(etaz, "HS"));
      zapisCislo(Radek, 11, false, vek);
      zapisCislo(Radek, 12, false, CeleCislo(etaz, "OBMYTI"));
      zapisCislo(Radek, 13, false, CeleCislo(etaz, "OBN_DOBA"));
      return;
    }
    zapisCislo(Radek, 10, false, vek);
    zapisCislo(Radek, 11, false, CeleCislo(etaz, "ZAKM"));
    zapisCislo(Radek, 12, false, CeleCislo(etaz, "HS"));
    const std::vector<TElement*> dreviny = Prvky(etaz.GetDrevinaMN());
    const std::string nejvetsi = Hodnota(etaz, "DrevinaSMaxZast");
    if (!dreviny.empty()) zapisText(Radek, 13, nejvetsi);
    zapisCislo(Radek, 14, false, model::procentoMZDProVladNariz(etaz));
    zapisText(Radek, 15, Hodnota(skupina, "SLT"));
    zapisText(Radek, 16, Hodnota(skupina, "LT"));
    zapisCislo(Radek, 17, false, model::ZakladniMZDDleCilHS(etaz));
    // Column 18 gets the share of the species named in column 13. The first match ends the search,
    // and without one the cell is not written.
    for (TElement* d : dreviny)
      if (Hodnota(*d, "DR_ZKR") == nejvetsi) {
        zapisCislo(Radek, 18, false, CeleCislo(*d, "ZAST"));
        break;
      }
  }

  TDruhListu FDruh;
  std::int32_t FStari;
  // Not owned, and null when there is no parcel table; the table object must outlive the list.
  const TParcely* FParcely;
};

// Walks every compartment of the store through `vyber` (the selection that deletes from the loaded
// compartment what the list leaves out) into the list.
void projdi(model::TLHC& lhc, stores::TZdrojDat& zdroj, TListNarizeni& list,
            const std::function<void(model::TOddeleni&)>& vyber, const std::function<std::string(std::int32_t)>& stav) {
  // Every walk starts from the first compartment again, so the function can be called repeatedly
  // with other selections. The selection deletes from the loaded data, which is why each walk
  // loads afresh.
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    model::TOddeleni* odd = lhc.GetOddeleni();
    if (odd == nullptr) continue;
    // Has to come before the list, which writes everything it finds in the compartment.
    vyber(*odd);
    list.Oddeleni(*odd);
    ui::Ui().ShowStatus(stav(odd->GetODD()));
    KontrolaZastaveni();
  }
  lhc.GetOddeleniMN()->FreeAll();
}

}  // namespace

// Works in two passes: all rows are first gathered by group, then each group is sorted and turned
// into texts. The field references are taken once before the loop and give the values of the
// current row.
TParcely::TParcely(const fs::path& tabulka) {
  db::TSession session;
  db::TTable t(session);
  t.SetTableName(tabulka.string());
  t.ReadOnlyTable = true;
  t.Open();
  db::TField& odd = t.FieldByName("ODDELENI");
  db::TField& dil = t.FieldByName("DILEC");
  db::TField& por = t.FieldByName("POROST");
  db::TField& psk = t.FieldByName("SKUPINA");
  db::TField& cis = t.FieldByName("PARCIS");
  db::TField& pod = t.FieldByName("PARPOD");
  std::map<std::tuple<std::int32_t, std::string, std::string, std::string>, std::vector<std::pair<std::string, std::string>>> radky;
  for (t.First(); !t.Eof(); t.Next()) {
    // ODDELENI is read as a real and cut to a whole number, to match the integer that Skupiny
    // searches by.
    const auto k = std::make_tuple(static_cast<std::int32_t>(odd.AsFloat()), klic(dil.AsString()), klic(por.AsString()),
                                   klic(psk.AsString()));
    radky[k].emplace_back(common::BezMezer(cis.AsString()), common::BezMezer(pod.AsString()));
  }
  t.Close();
  for (auto& [k, parcely] : radky) {
    std::stable_sort(parcely.begin(), parcely.end(), parcelaPred);
    std::vector<std::string>& texty = FParcely[k];
    // A pair is compared only with the one before it, so the sort must come first: 12/1, 12/1,
    // 12/3 gives two texts. Pairs equal in number but written differently, such as 5 and 05, both
    // stay.
    for (std::size_t i = 0; i < parcely.size(); ++i)
      if (i == 0 || parcely[i] != parcely[i - 1]) texty.push_back(parcely[i].first + "/" + parcely[i].second);
  }
}

// The answer refers into this object, or to the shared empty list for an unknown group, so it must
// not be kept longer than the object.
const std::vector<std::string>& TParcely::Skupiny(std::int32_t odd, const std::string& dil, const std::string& por,
                                                  const std::string& psk) const {
  auto it = FParcely.find(std::make_tuple(odd, klic(dil), klic(por), klic(psk)));
  return it != FParcely.end() ? it->second : kZadneParcely;
}

TVysledekSestavy VystupDoExceluProVladniNarizeni(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                 const std::string& zdrojNazev, std::int32_t stariPlanu) {
  TVysledekSestavy celkem;
  // The parcel table: without one the lists have no parcels.
  std::optional<TParcely> parcely;
  std::optional<std::string> vybrana =
      common::VyhledejSoubor("C:\\", "Vyber tabulku P0333.dbf pro doplnění parcel", "*.*", common::TUkazstGrmZdr::ukazZdroje);
  if (vybrana == ui::kNicSeNevybralo) vybrana.reset();
  std::error_code ec;
  // With the error code the check answers false instead of throwing, and the user gets the message
  // below.
  if (vybrana && !vybrana->empty() && fs::is_regular_file(sys::NativePath(*vybrana), ec)) {
    try {
      // If reading throws, the optional stays empty and the lists are made without parcels.
      parcely.emplace(sys::NativePath(*vybrana));
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage("Tabulku \"" + *vybrana + "\" nelze přečíst (" + common::TextChyby(e) + ").  Čísla parcel nebudou doplněna",
                           ui::TMessageKind::Warning);
    }
  } else {
    ui::Ui().ShowMessage("Tabulka \"" + vybrana.value_or("") + "\" neexistuje.  Čísla parcel nebudou doplněna",
                         ui::TMessageKind::Warning);
  }
  const TParcely* p = parcely ? &*parcely : nullptr;
  // Merges one run into the total but only returns its Hotovo, because the callers treat a failure
  // differently.
  auto pridej = [&celkem](const TVysledekSestavy& v) {
    celkem.Soubory.insert(celkem.Soubory.end(), v.Soubory.begin(), v.Soubory.end());
    if (!v.Chyba.empty() && celkem.Chyba.empty()) celkem.Chyba = v.Chyba;
    celkem.Zastaveno = celkem.Zastaveno || v.Zastaveno;
    return v.Hotovo;
  };
  auto zacni = [&](const char* sablona) {
    zavriVsechnySesity();
    otevriSablonu(CestaSablony(sablona), true);
    ulozDoVypoctu(zdrojNazev, "zzz");
  };
  auto uloz = [&](TVysledekSestavy& v, const std::string& jmeno) {
    const fs::path cesta = CestaVypoctu(zdrojNazev, jmeno);
    ulozJako(cesta);
    v.Soubory.push_back(cesta);
  };

  // The storeys kept by the protected-area selection; a failure here leaves the MZD lists to be made.
  bool vse = pridej(SpustSestavu("Zachov_HS", [&](TVysledekSestavy& v) {
    zacni("Zachov_HS");
    TListNarizeni list(TDruhListu::ZachovHS, stariPlanu, p);
    projdi(
        lhc, zdroj, list, [stariPlanu](model::TOddeleni& o) { model::batch::Smaz_PonechJenEVL_PO_Zvlst55_56(o, stariPlanu); },
        [](std::int32_t odd) { return "Zpracovávám oddělení " + std::to_string(odd) + " do vlad.nařízení - Zachov_HS "; });
    uloz(v, "Zachov_HS");
  }));
  // Only a stop ends the operation here; a plain failure is remembered in vse.
  if (celkem.Zastaveno) return celkem;

  // One workbook per condition, then all four in one.
  for (std::int32_t k = 1; k <= 4; ++k) {
    // All these workbooks start from the template MZD_Vornesa; only the saved name carries the
    // number, for instance MZD_Vornesa3.
    const std::string jmeno = "MZD_Vornesa" + std::to_string(k);
    const bool hotovo = pridej(SpustSestavu(jmeno, [&](TVysledekSestavy& v) {
      zacni("MZD_Vornesa");
      TListNarizeni list(TDruhListu::MZD, stariPlanu, p);
      projdi(
          lhc, zdroj, list, [k, stariPlanu](model::TOddeleni& o) { model::batch::SmazPodleMZDDleVladNariz(o, k, stariPlanu); },
          [&jmeno](std::int32_t odd) {
            return "Odděl." + std::to_string(odd) + " do vlad.naříz. - " + jmeno + ".xlsx";
          });
      uloz(v, jmeno);
    }));
    // The files finished so far are still returned.
    if (!hotovo) return celkem;
  }
  // The run stands to the left of && on purpose: with vse first, a failed Zachov_HS would
  // short-circuit and this workbook would not be made.
  vse = pridej(SpustSestavu("MZD_VornesaVse", [&](TVysledekSestavy& v) {
          zacni("MZD_Vornesa");
          // A single list serves all four walks, so each condition continues below the previous
          // one. A storey kept by several conditions appears once for each.
          TListNarizeni list(TDruhListu::MZD, stariPlanu, p);
          for (std::int32_t k = 1; k <= 4; ++k)
            projdi(
                lhc, zdroj, list,
                [k, stariPlanu](model::TOddeleni& o) { model::batch::SmazPodleMZDDleVladNariz(o, k, stariPlanu); },
                [](std::int32_t odd) { return "Zpracovávám oddělení " + std::to_string(odd) + " do MZD_VornesaVse.xlsx"; });
          uloz(v, "MZD_VornesaVse");
        })) && vse;
  celkem.Hotovo = vse;
  return celkem;
}

}  // namespace dozizi::reports
