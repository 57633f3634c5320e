// planpece.cpp — the plan-of-care reports.
#include "reports/planpece.h"

#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "reports/excelole.h"
#include "stores/store.h"
#include "stores/vuz/zdroj97.h"

namespace dozizi::reports {

namespace {

using framework::TElement;

// Fills a spreadsheet template with one block of rows per stand group, walking from compartments
// down to species, with the chosen layout's settings deciding which cells are written.
// VystupPlanuPece opens the template, hands the stands to one TPlan and deletes the pattern rows
// at the end. The row counters in TPlan are the shared state: a block first asks for room on the
// page, then copies pattern rows and writes its texts into them. The pattern rows must therefore
// stay in place until the last block is written.
struct TNastaveniPlanu {
  const char* Sablona;
  const char* Vystup;
  // Rows allowed since the last page break. A repeated header counts among them, the header of the
  // first page does not.
  long LimitStrany;
  const char* Konec;   // tail of the progress text
  // Set together with RozlozeniB, which it refines: SkupinaB still writes the groups, with other
  // columns, and Porost adds the land rows.
  bool Rozlozeni11 = false;
  bool RozlozeniB = false;
  bool Vykony = false;
};

TNastaveniPlanu nastaveni(TRozvrzeniPlanuPece r) {
  switch (r) {
    case TRozvrzeniPlanuPece::SVykonyAObjemy: return {"PlanPece2", "PlanPece", 31, " do plánu péče", false, false, true};
    case TRozvrzeniPlanuPece::JenProbirky: return {"PlanPece", "PlanPece", 31, " do plánu péče", false, false, false};
    case TRozvrzeniPlanuPece::DleVyhlasky:
      return {"PlanPeceVyhl", "PlanPeceVyhl", 45, " do plánu péče dle vyhl č.60/2008", false, true, false};
    case TRozvrzeniPlanuPece::DleVyhlasky11:
      return {"PlanPeceVyh11", "PlanPeceVyh11", 45, " do plánu péče dle vyhl č.60/2008", true, true, false};
  }
  // Reached only by a value outside the enumeration, which gets the settings of JenProbirky.
  return {"PlanPece", "PlanPece", 31, " do plánu péče", false, false, false};
}

// The row counters of a report: the current row and the rows on the current page.
class TPlan {
 public:
  explicit TPlan(const TNastaveniPlanu& n) : N(n) {}

  void DalsiRadek() {
    ++Radek;
    ++NaStrane;
  }

  // Before a block of `n` rows: a new page when it would not fit.
  void TestStrany(long n) {
    // With a limit of 31 and 28 rows used, a block of 3 stays (31) and a block of 4 breaks (32). A
    // block is not split: one longer than a page runs past the limit, and the next block then
    // breaks.
    if (n + NaStrane <= N.LimitStrany) return;
    // Zeroed before DalsiRadek, so that the repeated header counts as row 1 of the new page.
    NaStrane = 0;
    // Underlines columns 2 to 14 of the last row of the old page, so it has to run before the row
    // counter moves on.
    podtrhni(Radek, 2, 3, 13);
    DalsiRadek();
    pridejZalomeniStranky(Radek, 1);
    kopirujRadek(4, Radek);
  }

  // The pattern is copied before the caller writes any text, because the copy covers columns 1 to
  // 40 and would overwrite it.
  void RadekZeVzoru(long vzor) {
    DalsiRadek();
    kopirujRadek(vzor, Radek);
  }

  // A storey takes two rows plus one for each species after its first. Storeys with 3 and 1
  // species give 4 + 2 = 6 rows. The page is checked once, for the whole block, so the group stays
  // together if it fits on a page.
  void SkupinaA(TElement& skupina) {
    const std::vector<TElement*> etaze = Prvky(static_cast<model::TPorostniSkupina&>(skupina).GetEtazMN());
    TestStrany(CeleCislo(skupina, "PocetRadkuProPlanPece"));
    RadekZeVzoru(5);
    zapisText(Radek, 2, Hodnota(skupina, "CeleOznaceniKratce"));
    RadekZeVzoru(6);
    // A single storey is not named. The first of several is named in the group's second row, since
    // the group's label already fills column 2 of the row above.
    if (etaze.size() > 1) zapisText(Radek, 2, "Etáž " + Hodnota(*etaze[0], "ETAZ"));
    zapisText(Radek, 4, PlochaText(static_cast<model::TPorostniSkupina&>(skupina).GetPlocha()));
    zapisText(Radek, 5, Hodnota(skupina, "LT"));
    for (std::size_t i = 0; i < etaze.size(); ++i) {
      TElement& etaz = *etaze[i];
      if (i > 0) {
        RadekZeVzoru(5);
        zapisText(Radek, 2, "Etáž " + Hodnota(etaz, "ETAZ"));
        RadekZeVzoru(6);
      }
      zapisText(Radek, 7, Hodnota(etaz, "MZD_xml"));
      zapisText(Radek, 10, Hodnota(etaz, "VEK"));
      if (N.Vykony) zapisText(Radek, 11, Hodnota(etaz, "PlanovanyZasah") + " " + Hodnota(etaz, "ZalesneniDoPece"));
      zapisText(Radek, 12, NalehavostPlanuPece(Hodnota(etaz, "TO_NAL"), Hodnota(etaz, "PRO_NAL"), Hodnota(etaz, "TV_NAL")));
      const std::vector<TElement*> dreviny = Prvky(static_cast<model::TEtaz&>(etaz).GetDrevinaMN());
      for (std::size_t d = 0; d < dreviny.size(); ++d) {
        // The first species shares the row that already holds the storey's own values.
        if (d > 0) RadekZeVzoru(6);
        DrevinaA(*dreviny[d]);
      }
    }
  }

  void DrevinaA(TElement& drevina) {
    const std::string zkr = Hodnota(drevina, "DR_ZKR");
    zapisText(Radek, 8, zkr);
    zapisText(Radek, 9, Hodnota(drevina, "ZAST"));
    if (CeleCislo(drevina, "N_ProcentoTV") > 0)
      zapisText(Radek, 13, zkr + " " + Hodnota(drevina, "N_ProcentoTV") + "%");
    // Goes into the same cell as the percentage above, so with both values positive the volume is
    // what remains.
    if (N.Vykony && CeleCislo(drevina, "DR_TO") > 0) zapisText(Radek, 13, zkr + " " + Hodnota(drevina, "DR_TO") + "m3");
  }

  void DrevinaB(TElement& drevina) {
    zapisText(Radek, 6, Hodnota(drevina, "DR_ZKR"));
    zapisText(Radek, 7, Hodnota(drevina, "ZAST"));
    if (!N.Rozlozeni11) return;
    if (CeleCislo(drevina, "DR_TV") >= 1) zapisText(Radek, 11, Hodnota(drevina, "DR_TV"));
    // Written after DR_TV into the same column, so DR_TO wins when both are at least 1.
    if (CeleCislo(drevina, "DR_TO") >= 1) zapisText(Radek, 11, Hodnota(drevina, "DR_TO"));
  }

  void SkupinaB(TElement& skupina) {
    const std::vector<TElement*> etaze = Prvky(static_cast<model::TPorostniSkupina&>(skupina).GetEtazMN());
    TestStrany(CeleCislo(skupina, "PocetRadkuProPlanPece"));
    RadekZeVzoru(5);
    zapisText(Radek, 2, Hodnota(skupina, "CeleOznaceniKratce"));
    zapisText(Radek, 4, PlochaText(static_cast<model::TPorostniSkupina&>(skupina).GetPlocha()));
    if (N.Rozlozeni11) zapisText(Radek, 9, Hodnota(skupina, "PRIB_VZD"));
    for (std::size_t i = 0; i < etaze.size(); ++i) {
      TElement& etaz = *etaze[i];
      // A single storey uses the group's row; with two or more, each starts a row of its own.
      // Storeys with 3 and 1 species then take 1 + 3 + 1 = 5 rows.
      if (etaze.size() >= 2) {
        RadekZeVzoru(6);
        zapisText(Radek, 4, Hodnota(etaz, "ETAZ_PP"));
      }
      zapisText(Radek, 3, Hodnota(etaz, "ETAZ"));
      zapisText(Radek, 5, Hodnota(etaz, "HS"));
      const std::vector<TElement*> dreviny = Prvky(static_cast<model::TEtaz&>(etaz).GetDrevinaMN());
      if (!dreviny.empty()) DrevinaB(*dreviny[0]);
      // Remembers the storey's first row, because the species loop moves Radek on. The merges and
      // the storey's texts below need both ends: three species starting at row 20 span rows 20 to
      // 22.
      const long prvni = Radek;
      for (std::size_t d = 1; d < dreviny.size(); ++d) {
        RadekZeVzoru(6);
        DrevinaB(*dreviny[d]);
      }
      slucBunkyListu(prvni, 10, Radek, 10);
      slucBunkyListu(prvni, 12, Radek, 12);
      zapisText(prvni, 8, Hodnota(etaz, "PrumernaVyskaProPlanPece"));
      const std::string zasah = Hodnota(etaz, "PlanovanyZasah");
      const std::string zalesneni = Hodnota(etaz, "ZalesneniDoPece");
      // Blanks are stripped only for the test, so two texts made of spaces alone also give "Bez
      // zásahu."
      zapisText(prvni, 10, common::BezMezer(zasah + zalesneni).empty() ? "Bez zásahu." : zasah + " " + zalesneni);
      // Layout B11 uses column 11 for the species volumes, which moves the urgency to 12 and the
      // group's text to 13.
      const long sloupecNaleh = N.Rozlozeni11 ? 12 : 11;
      zapisText(prvni, sloupecNaleh, Hodnota(etaz, "NalehavostProPlanPece"));
      // The text belongs to the group, so it is written once, beside the first storey.
      if (i == 0) zapisText(prvni, sloupecNaleh + 1, Hodnota(skupina, "PSK_TEXT"));
    }
  }

  // `vyuziti` is the name of the property to read, as each kind of land keeps its use under a
  // different one.
  void PozemekB11(TElement& pozemek, const char* vyuziti) {
    TestStrany(1);
    RadekZeVzoru(5);
    zapisText(Radek, 2, Hodnota(pozemek, "CeleOznaceniKratce"));
    zapisText(Radek, 3, Hodnota(pozemek, "Ozn"));
    zapisText(Radek, 4, PlochaText(static_cast<model::TLesniPlosnyPrvek&>(pozemek).GetPlocha()));
    zapisText(Radek, 13, Hodnota(pozemek, vyuziti));
  }

  void Porost(model::TPorost& porost) {
    for (TElement* skupina : Prvky(porost.GetPorostniSkupinaMN())) {
      if (N.RozlozeniB)
        SkupinaB(*skupina);
      else
        SkupinaA(*skupina);
    }
    if (!N.Rozlozeni11) return;
    for (TElement* b : Prvky(porost.GetBezlesiMN())) PozemekB11(*b, "BZL_VYUZ");
    for (TElement* j : Prvky(porost.GetJinyPozemekMN())) PozemekB11(*j, "JP_VYUZ");
    for (TElement* o : Prvky(porost.GetOstatniMN())) PozemekB11(*o, "OST_VYUZ");
  }

  // A reference, not a copy: the settings must outlive the plan.
  const TNastaveniPlanu& N;
  // The last row written. It starts at 9 so that the first DalsiRadek gives row 10, below the
  // pattern rows.
  long Radek = 9;
  long NaStrane = 0;
};

}  // namespace

// For "1", "0", "2" the answer is "2"; for "1", " 0 ", "" it is "1". The chosen text is returned
// with its own blanks, and the result is empty when none qualifies.
std::string NalehavostPlanuPece(const std::string& toNal, const std::string& proNal, const std::string& tvNal) {
  std::string n;
  for (const std::string* s : {&toNal, &proNal, &tvNal}) {
    const std::string bez = common::BezMezer(*s);
    if (!bez.empty() && bez != "0") n = *s;
  }
  return n;
}

TVysledekSestavy VystupPlanuPece(model::TLHC& lhc, stores::TZdrojDat& zdroj, const std::string& zdrojNazev,
                                 TRozvrzeniPlanuPece rozvrzeni) {
  const TNastaveniPlanu n = nastaveni(rozvrzeni);
  return SpustSestavu(std::string(n.Vystup), [&](TVysledekSestavy& vysledek) {
    // Tested before the current workbook is touched, so a refused store leaves it open as it was.
    if (dynamic_cast<stores::vuz::TZdrojVUZ97*>(&zdroj) != nullptr)
      throw std::runtime_error("Pro Vuz97-Paradox nelze provést");
    zavriVsechnySesity();
    otevriSablonu(CestaSablony(n.Sablona), true);
    ulozDoVypoctu(zdrojNazev, "zzz");
    TPlan plan(n);
    zdroj.NaZacatekOddeleni();
    while (zdroj.NactiDalsiOddeleni(lhc)) {
      model::TOddeleni* odd = lhc.GetOddeleni();
      if (odd == nullptr) continue;
      for (TElement* dilec : Prvky(odd->GetDilecMN()))
        for (TElement* porost : Prvky(static_cast<model::TDilec*>(dilec)->GetPorostMN()))
          plan.Porost(*static_cast<model::TPorost*>(porost));
      ui::Ui().ShowStatus("Zpracovávám oddělení " + std::to_string(odd->GetODD()) + n.Konec);
      KontrolaZastaveni();
    }
    lhc.GetOddeleniMN()->FreeAll();
    podtrhni(plan.Radek, 2, 3, 13);
    // The lower rows go first, so that the numbers 1 to 3 still fit the second call. Both calls
    // lower plan.Radek: a last row of 50 becomes 45, then 42. The header ends up in row 1 and the
    // data start in row 2.
    smazRadkyListu(5, 9, plan.Radek);
    smazRadkyListu(1, 3, plan.Radek);
    const std::filesystem::path cesta = CestaVypoctu(zdrojNazev, n.Vystup);
    ulozJako(cesta);
    // Reached only when the save did not throw, so the result lists no file that failed to be
    // written.
    vysledek.Soubory.push_back(cesta);
  });
}

TVysledekSestavy VystupDoExceluProPlanPeceProbirkyTezbyZalesneni(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                                const std::string& zdrojNazev) {
  return VystupPlanuPece(lhc, zdroj, zdrojNazev, TRozvrzeniPlanuPece::SVykonyAObjemy);
}
TVysledekSestavy VystupDoExceluProPlanPeceJenProbirky(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                      const std::string& zdrojNazev) {
  return VystupPlanuPece(lhc, zdroj, zdrojNazev, TRozvrzeniPlanuPece::JenProbirky);
}
TVysledekSestavy VystupDoExceluProPlanPeceDleVyhl(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                  const std::string& zdrojNazev) {
  return VystupPlanuPece(lhc, zdroj, zdrojNazev, TRozvrzeniPlanuPece::DleVyhlasky);
}
TVysledekSestavy VystupDoExceluProPlanPeceDleVyhl11(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                    const std::string& zdrojNazev) {
  return VystupPlanuPece(lhc, zdroj, zdrojNazev, TRozvrzeniPlanuPece::DleVyhlasky11);
}

}  // namespace dozizi::reports
