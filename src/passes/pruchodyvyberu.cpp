// pruchodyvyberu.cpp — the selection passes, the split by district and the conditional edit.
#include "passes/pruchodyvyberu.h"

#include <memory>
#include <stdexcept>
#include <system_error>

#include "common/textychyb.h"
#include "passes/postupyoddeleni.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/struktura.h"
#include "model/codelists/ciselrovez.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "rowview/prezcele.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using model::batch::TKriteriaVyberu;
using TP = TPripravaKriteria;
using TA = TKdyAktivni;

// --- the criteria

const std::vector<TKriteriumDialogu>& KriteriaDialogu() {
  // Built on the first call and kept for the whole run. Row order matters: the n-th row that has a
  // Text member owns the n-th entry of TS_UrOkr::Texty, so moving a row also moves its slot. Rows
  // with the same Poradi, such as the three of 13, name the same filter.
  static const std::vector<TKriteriumDialogu> tabulka = {
      {1, "Ed_KU_REVIR", "Číslo  revíru dle k.u.  :", TP::JakNapsano, TA::NeniHvezda, "smazJineKURevir",
       &TKriteriaVyberu::KURevir, {}},
      {2, "Ed_LES_URAD", "Číslo ORP :", TP::Cislo, TA::NeniHvezda, "smazJineLES_URADy", &TKriteriaVyberu::LES_URAD, {}},
      {3, "CombVybIndDedukt", "Vyber podle výpočtu etátu :", TP::BezMezer, TA::NeniHvezda, "smazvybIndDedukt",
       &TKriteriaVyberu::IndDedukt, {"*", "induktivní", "deduktivní"}},
      {4, "Ed_KU_KOD", "Číslo katastru :", TP::Cislo, TA::NeniHvezda, "smazJineKatastry", &TKriteriaVyberu::KU_KOD, {}},
      {5, "CombMajitele3ha", "Majitele 3 ha :", TP::BezMezer, TA::Vzdy, "smazDlePlochyMajitelu",
       &TKriteriaVyberu::Majitele3ha, {"*", "Nad 3 ha", "Pod 3 ha"}},
      {6, "Ed_vybHS", "Číslo  hosp.soub. (či VTVL) :", TP::JakNapsano, TA::Vzdy, "SmazPodleHS", &TKriteriaVyberu::HS, {}},
      {7, "Ed_vybCil_HS", "Číslo  cíl. hosp.soub. (či TVL) :", TP::JakNapsano, TA::Vzdy, "SmazPodleCil_HS",
       &TKriteriaVyberu::Cil_HS, {}},
      {8, "Ed_druhyZnak", " 2.znak PSK(pro RIROV):", TP::JakNapsano, TA::Vzdy, "SmazPodleDruhehoZnakuVPsk",
       &TKriteriaVyberu::DruhyZnak, {}},
      {9, "Ed_kraj", "Číslo kraje(CZxxxx) :", TP::JakNapsano, TA::Vzdy, "smazDleKraje", &TKriteriaVyberu::Kraj, {}},
      {10, "CombVybMaj_Druh", "Druh vlastnictví (MAJ_DRUH)", TP::JakNapsano, TA::Vzdy, "smazDleMaj_Druh",
       &TKriteriaVyberu::Maj_Druh, {"*", "1", "2", "3", "4", "5", "6", "7"}},
      {11, "Ed_MAJ_KOD", "Číslo majitele   (MAJ_KOD)", TP::JakNapsano, TA::Vzdy, "smazDleMAJ_KOD",
       &TKriteriaVyberu::MAJ_KOD, {}},
      {12, "Ed_cislo_tel", "Číslo LV   (CISLO_TEL)", TP::JakNapsano, TA::Vzdy, "smazDleCislo_TEL",
       &TKriteriaVyberu::Cislo_TEL, {}},
      {13, "Ed_ORG_UR1", "Číslo ORG_UR1(závod,správa) :", TP::BezMezer, TA::Vzdy, "SmazJineORG_UROVne",
       &TKriteriaVyberu::OrgUroven1, {}},
      {13, "Ed_ORG_UR2", "Číslo ORG_UR2 (polesí,revír) :", TP::BezMezer, TA::Vzdy, "SmazJineORG_UROVne",
       &TKriteriaVyberu::OrgUroven2, {}},
      {13, "Ed_org_UR3", "Číslo ORG_UR3(úsek) :", TP::BezMezer, TA::Vzdy, "SmazJineORG_UROVne",
       &TKriteriaVyberu::OrgUroven3, {}},
      {14, "Ed_OLH", "Číslo OLH :", TP::JakNapsano, TA::Vzdy, "smazJineOLH", &TKriteriaVyberu::OLH, {}},
      {15, "Ed_Kategorie", "Kategorie včetně překryvu:", TP::JakNapsano, TA::Vzdy, "smazJineKategorie",
       &TKriteriaVyberu::Kategorie, {}},
      {16, "Ed_ZVL_STATUT", "Zvl.st.  včetně překryvu:", TP::JakNapsano, TA::Vzdy, "smazJineZVL_STATUT",
       &TKriteriaVyberu::ZVL_STATUT, {}},
      {17, "Ed_ZVL_STATUTbezprekryvu", "Zvl.st.  bez překryvu:", TP::JakNapsano, TA::Vzdy,
       "smazJineZVL_STATUTbezPrekryvu", &TKriteriaVyberu::ZVL_STATUTbezPrekryvu, {}},
      {18, "Ed_KAT_PAR_KOD", "KAT_PAR_KOD :", TP::JakNapsano, TA::Vzdy, "smazJineKAT_PAR_KOD",
       &TKriteriaVyberu::KAT_PAR_KOD, {}},
      {19, "Ed_Uzivatel", "Uživatel :", TP::JakNapsano, TA::Vzdy, "smazJineUzivatel", &TKriteriaVyberu::Uzivatel, {}},
      {20, "CombOchrPrir", "OchrPrir", TP::BezMezer, TA::Vzdy, "smazJinouOchrPrir", &TKriteriaVyberu::OchrPrir,
       {"*", "EVL", "NPP", "NPR", "PO", "CHKO", "NP", "PP", "PR", "SCHU"}},
      {20, "Ed_SpecOchr", "SpecOchr", TP::BezMezer, TA::Vzdy, "smazJinouOchrPrir", &TKriteriaVyberu::SpecOchr, {}},
      {21, "Ed_Zona", "Zona", TP::BezMezer, TA::Vzdy, "smazJinouZonu", &TKriteriaVyberu::Zona, {}},
      {22, "ChVybiratEVL_PO_Zvlst55_56",
       "Vybrat mýtné porosty  EVL,PO a zvlst 55,56  pro  soubory  JD,BK,DB,TP ost.list a pařezin", TP::JakNapsano,
       TA::Zaskrtnuto, "Smaz_PonechJenEVL_PO_Zvlst55_56", nullptr, {}},
  };
  return tabulka;
}

// kPocetTextuKriterii must equal the number of rows whose Text is set. With fewer slots,
// Texty.at() would throw for the last rows.
TS_UrOkr::TS_UrOkr() : Texty(kPocetTextuKriterii, "*") {}

std::string& TS_UrOkr::Text(const std::string& ovladac) {
  // Counts text rows only, so a row without a Text member takes no slot. Ed_KU_REVIR is slot 0,
  // Ed_ORG_UR1 slot 12 and Ed_OLH slot 15, although the Poradi of Ed_OLH is 14.
  std::size_t i = 0;
  for (const TKriteriumDialogu& k : KriteriaDialogu()) {
    if (!k.Text) continue;
    if (ovladac == k.Ovladac) return Texty.at(i);
    ++i;
  }
  // The check box's own name ends here too, because its row was skipped; its state is read from
  // ChVybiratEVL_PO_Zvlst55_56.
  throw std::out_of_range("Dialog S_UrOkr nemá ovládací prvek " + ovladac + ".");
}

TKriteriaVyberu TS_UrOkr::Kriteria() const {
  TKriteriaVyberu k;
  std::size_t i = 0;
  for (const TKriteriumDialogu& r : KriteriaDialogu()) {
    // The index moves on only when a text is taken, which keeps the slots in step with Text(). The
    // row's member pointer decides which criterion receives the text.
    if (r.Text) k.*r.Text = Texty.at(i++);
  }
  k.EVL_PO_Zvlst55_56 = ChVybiratEVL_PO_Zvlst55_56;
  return k;
}

TFSPTirbekVyb::TFSPTirbekVyb()
    : Polozky{"Třída I. Navýšený podíl od 5 do15 %", "Třída II. Navýšený podíl od 15 do 25 %",
              "Třída III. Navýšený podíl od 25 do 35 %", "Třída IV. Navýšený podíl nad 35 %"} {}

// Only the captions change; ItemIndex stays. The order of the items must match what
// ProvedVyberDleDrevin expects from Volba(): the two share limits as 1 and 2, conifers as 3,
// broadleaves as 4.
void TFSPTirbekVyb::PrepisNaDreviny() {
  Caption = "Výběr dle dřevin: zvolte výběr";
  Polozky = {"soucet zastoupení jehličnanů, DBC a AK <10", "soucet zastoupení jehličnanů, DBC a AK >50",
             "vyber jen jehličnany", "vyber jen listnáče"};
}

// --- the selections

namespace {

// Common settings of the selections that copy into another store. With JenSDilcem the frame saves
// a compartment only if its set of subcompartments is not empty after the operation has run.
TParametryPruchodu ParametryVyberu() {
  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::Hlavicka;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  p.Ukladani = TUkladani::JenSDilcem;
  return p;
}

// A pass that ends before anything is opened.
TVysledekPruchodu Odmitnuti(const std::string& duvod) {
  ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
  TVysledekPruchodu v;
  v.Duvod = duvod;
  return v;
}

}  // namespace

// The criteria are checked before the frame starts, so a refusal leaves the ini and the stores
// untouched. The callbacks hold k and plochy by reference, which is sound because ProvedPruchod98
// calls them only before it returns.
TVysledekPruchodu ProvedVyberyKriterii(TLesniCelek& celek, const TKriteriaVyberu& k, db::TDataSet* tbKURevir) {
  const std::string chyba = model::batch::ChybneKriterium(k, tbKURevir);
  if (!chyba.empty()) return Odmitnuti(chyba);

  // Stays null when no criterion needs the owners' areas, and the operation then passes null on to
  // VyberyOddeleni.
  std::unique_ptr<model::TKodPlochaMN> plochy;
  TParametryPruchodu p = ParametryVyberu();
  if (model::batch::PotrebujePlochyMajitelu(k)) {
    plochy = std::make_unique<model::TKodPlochaMN>();
    // The owners' areas are summed over the whole store before the first compartment is selected.
    p.PredPruchodem = [&plochy](stores::vuz::TOvr98& zdroj, TLesniCelek& c) {
      const forestunit::TRutinyOddeleniDB98& rutiny = forestunit::RutinyOddeleniDB98();
      model::TLHC& lhc = *c.GetLHC();
      // There is no Next() here: the loop relies on the reader moving TB_ODD past the rows it has
      // read. The frame calls First() again before its own loop, so this extra run costs the pass
      // no compartments.
      for (zdroj.TB_ODD.First(); !zdroj.TB_ODD.Eof();) {
        // The frame catches this exception and returns its text as the reason. The destination has
        // not been chosen yet at this point.
        if (ui::StopRequested()) throw stores::EPrikazPrerusen("Příkaz byl zastaven uživatelem.");
        TOddeleni* odd = rutiny.NactiOddeleni_DB98(zdroj, c.VcetneBarev);
        if (!odd) break;
        // The header's set takes ownership. The compartments read here stay in it until the frame
        // empties the set before reading its first one.
        lhc.GetOddeleniMN()->AddElement(odd);
        c.ZobrazStav("Výpočet ploch majitelů. Oddělení: " + std::to_string(odd->GetODD()));
        model::batch::DoplnPlochyMajitelu(*odd, *plochy);
      }
    };
  }
  // Runs once per compartment, after the areas of the whole store are complete. An owner's total
  // could not be known while the compartments are still being read one by one.
  p.Operace = [&k, tbKURevir, &plochy](TOddeleni& o, TLesniCelek&) {
    model::batch::VyberyOddeleni(o, k, tbKURevir, plochy.get());
  };
  return ProvedPruchod98(celek, p);
}

TVysledekPruchodu ProvedVyberDleVladNariz(TLesniCelek& celek, int trida) {
  TParametryPruchodu p = ParametryVyberu();
  p.Operace = [trida](TOddeleni& o, TLesniCelek&) {
    // The order matters: the filter may leave empty stands and subcompartments behind, and a
    // subcompartment that is still listed would make the frame save the compartment.
    model::batch::SmazPodleMZDDleVladNariz(o, trida, 0);
    model::batch::smazPrazdnePorostyaDilce(o);
  };
  return ProvedPruchod98(celek, p);
}

TVysledekPruchodu ProvedVyberDleDrevin(TLesniCelek& celek, int volba) {
  TParametryPruchodu p = ParametryVyberu();
  p.Operace = [volba](TOddeleni& o, TLesniCelek&) {
    // The choice goes on unchanged to one of two filters. The dialog's third button has ItemIndex
    // 2, Volba() makes it 3, and so it reaches the second filter as 3.
    if (volba <= 2) model::batch::SmazPodleMZDDleDrevin(o, volba);
    else model::batch::VyberJenJehicnanyNeboJenListnace(o, volba);
    model::batch::smazPrazdnePorostyaDilce(o);
  };
  return ProvedPruchod98(celek, p);
}

TVysledekPruchodu ProvedVyberProZolmeku(TLesniCelek& celek) {
  TParametryPruchodu p = ParametryVyberu();
  p.Operace = [](TOddeleni& o, TLesniCelek&) {
    model::batch::SmazProZolmeku(o);
    model::batch::smazPrazdnePorostyaDilce(o);
  };
  return ProvedPruchod98(celek, p);
}

// --- the split by district

std::string JmenoSkladuReviru(const std::string& revir) {
  // The prefix keeps the name from being empty or just dots: an empty district gives "rev_".
  // Different districts can give one name, as "1/2" and "1:2" both become "rev_1_2";
  // RozeberPoRevirech tells them apart.
  std::string jmeno = "rev_";
  for (const char c : revir) {
    // Where char is signed, the bytes of accented letters are negative and would pass for control
    // characters below 0x20. The cast keeps such letters in the name.
    const auto u = static_cast<unsigned char>(c);
    const bool spatny = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                        c == '"' || c == '<' || c == '>' || c == '|';
    jmeno += spatny ? '_' : c;
  }
  return jmeno;
}

namespace {

// DATA and MANAGER of the suite ini as they were before the split, put back however it ends.
class TObnovaIniRozeberu {
 public:
  // Needed besides the frame's own restoring: a pass that runs through leaves its folders in DATA
  // and DataNacist, so after several passes only this outer object still knows the user's values.
  TObnovaIniRozeberu() : FIni(sys::FindNoCase(sys::ProgramFolder() / "xjq.ini")) {
    const sys::TIniFile ini(FIni);
    for (TKlic& k : FKlice) {
      // Byl tells a missing key from one with an empty value, so that the destructor deletes the
      // first and writes back the second.
      k.Byl = ini.ValueExists("DATABASE", k.Klic);
      k.Hodnota = ini.ReadString("DATABASE", k.Klic);
    }
  }
  ~TObnovaIniRozeberu() {
    try {
      sys::TIniFile ini(FIni);
      for (const TKlic& k : FKlice) {
        if (k.Byl) ini.WriteString("DATABASE", k.Klic, k.Hodnota);
        else if (ini.ValueExists("DATABASE", k.Klic)) ini.DeleteKey("DATABASE", k.Klic);
      }
      if (ini.Modified()) ini.Save();
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage("Nelze obnovit nastavení v \"" + FIni.string() + "\": " + common::ZaznamenejChybu(e), ui::TMessageKind::Error);
    }
  }
  TObnovaIniRozeberu(const TObnovaIniRozeberu&) = delete;
  TObnovaIniRozeberu& operator=(const TObnovaIniRozeberu&) = delete;

 private:
  struct TKlic {
    const char* Klic;
    bool Byl = false;
    std::string Hodnota;
  };
  fs::path FIni;
  TKlic FKlice[3] = {{"DATA", false, {}}, {"DataNacist", false, {}}, {"MANAGER", false, {}}};
};

}  // namespace

// Runs one full pass over the source per district, pass i keeping only district i. The list of
// districts grows during pass 0, while district 0 is being written, and the loop then follows the
// completed list. A failed pass ends the split; the stores finished before it stay on disk and in
// the result.
TVysledekRozeberu RozeberPoRevirech(TLesniCelek& celek) {
  TVysledekRozeberu v;
  // Declared before the first pass so that its destructor runs on each way out, including an
  // exception from the frame.
  TObnovaIniRozeberu obnova;
  TVybReviry reviry;
  VycistiSeznamReviru(reviry);
  // Empty until pass 0 opens the source. The frame calls PredPruchodem before AdresarCile, so
  // slozka already finds it filled.
  fs::path adrZdroje;
  // The district's folder, chosen when its pass starts: a name that had to be made safe, or that an
  // earlier district took already, is told.
  const auto slozka = [&](std::size_t i) {
    const std::string& revir = reviry.Reviry[i];
    std::string jmeno = JmenoSkladuReviru(revir);
    // Looks only at folders this split has handed out. A store already on disk under that name
    // does not count here; the frame treats it as an existing destination.
    const auto obsazeno = [&v](const fs::path& a) {
      for (const fs::path& b : v.Sklady)
        if (b == a) return true;
      return false;
    };
    // Numbers start at 2: after "1/2" has taken "rev_1_2", the district "1:2" gets "rev_1_2(2)",
    // and another clash gets "(3)".
    for (int n = 2; obsazeno(adrZdroje.parent_path() / jmeno); ++n)
      jmeno = JmenoSkladuReviru(revir) + "(" + std::to_string(n) + ")";
    const fs::path cil = adrZdroje.parent_path() / jmeno;
    // Comparing with the raw district catches both causes of a changed name, a replaced character
    // and an added number.
    if (jmeno != "rev_" + revir) {
      v.Prejmenovane.push_back(revir);
      ui::Ui().ShowMessage("Revír \"" + revir + "\" je uložen do adresáře \"" + cil.string() +
                               "\", jeho jméno nelze použít jako jméno adresáře.",
                           ui::TMessageKind::Warning);
    }
    // Both lists grow together, once per pass, because the frame asks for the folder once. That
    // keeps v.Sklady[i] valid for the operation of pass i.
    v.Reviry.push_back(revir);
    v.Sklady.push_back(cil);
    return cil;
  };

  // Pass 0 must run while the list is still empty, since it is the pass that fills it. The size is
  // read anew each time round.
  for (std::size_t i = 0; i == 0 || i < reviry.Reviry.size(); ++i) {
    TParametryPruchodu p;
    p.Zdroj = TPripravaZdroje::Celek;
    p.Cil = TPripravaCile::Kratka;
    p.SBarvami = true;
    p.Ukladani = TUkladani::JenSDilcem;
    // Pass 0 leaves the folder unset, so the source is chosen in the usual way; a folder given
    // here makes the frame switch the question off.
    if (i > 0) p.AdresarZdroje = adrZdroje;
    // The first pass learns the source folder and the districts of the first compartment.
    p.PredPruchodem = [&, i](stores::vuz::TOvr98& zdroj, TLesniCelek& c) {
      if (i > 0) return;
      adrZdroje = zdroj.AdresarZdroje();
      const forestunit::TRutinyOddeleniDB98& rutiny = forestunit::RutinyOddeleniDB98();
      zdroj.TB_ODD.First();
      if (zdroj.TB_ODD.Eof()) return;
      // The destination's name needs the first district before the frame's loop has read anything,
      // so one compartment is read ahead. The loop rewinds and reads it again.
      if (TOddeleni* odd = rutiny.NactiOddeleni_DB98(zdroj, c.VcetneBarev)) {
        c.GetLHC()->GetOddeleniMN()->AddElement(odd);
        c.ZobrazStav("Z taxu 98 načteno oddělení " + std::to_string(odd->GetODD()));
        DoplnSeznamReviru(*odd, reviry);
      }
    };
    p.AdresarCile = [&, i]() -> fs::path {
      // Reached only in pass 0, when reading ahead found no district. The frame turns the
      // exception into a failed result, whose reason is handed on below.
      if (i >= reviry.Reviry.size()) throw stores::EPrikazPrerusen("Ve zdroji nejsou žádné porosty.");
      return slozka(i);
    };
    p.Operace = [&, i](TOddeleni& o, TLesniCelek& c) {
      // Must come before the filter, which removes the stands of the other districts and with them
      // the names still to be collected.
      if (i == 0) DoplnSeznamReviru(o, reviry);
      c.ZobrazStav("Načteno \\" + v.Sklady[i].filename().string() + " odd " + std::to_string(o.GetODD()));
      // The district is the second organisation level; "*" leaves the first and third levels
      // unrestricted.
      model::batch::SmazJineORG_UROVne(o, "*", reviry.Reviry[i], "*");
      model::batch::smazPrazdnePorostyaDilce(o);
    };
    const TVysledekPruchodu r = ProvedPruchod98(celek, p);
    if (!r.Uspech) {
      v.Duvod = r.Duvod;
      return v;
    }
  }
  v.Uspech = true;
  return v;
}

// --- the conditional edit

TPosouzeniPodminky PosudTextyPodminky(const TTextyPodminky& t) {
  const auto vyplneno = [](const std::string& s) { return !common::BezMezer(s).empty(); };
  TPosouzeniPodminky v;
  // Counts the filled fields of the frame, 0 to 3. A condition and a value with a property of
  // blanks give 2, which is refused below.
  const int ramecek = int(vyplneno(t.Podminka)) + int(vyplneno(t.Vlastnost)) + int(vyplneno(t.Hodnota));
  if (vyplneno(t.Nahrazovany)) {
    if (ramecek > 0) v.Text = kNahrazeniSRameckem;
    else v.Druh = TDruhUpravy::Nahrazeni;
    return v;
  }
  // Only an empty text or one of blanks gets this far, so a text that is not empty consists of
  // blanks. It is refused whatever the frame holds.
  if (!t.Nahrazovany.empty()) {
    v.Text = kNahrazovanyJenMezery;
    return v;
  }
  // An entirely empty form is accepted as well: the pass then runs without changing any value.
  // Druh starts as Odmitnuto, so a refusal only has to set its text.
  if (ramecek == 0 || ramecek == 3) v.Druh = TDruhUpravy::Podminka;
  else v.Text = kNevyplnenyUdaje;
  return v;
}

TVysledekPruchodu ProvedUpravyPodlePodminky(TLesniCelek& celek, const TTextyPodminky& t) {
  const TPosouzeniPodminky posouzeni = PosudTextyPodminky(t);
  if (posouzeni.Druh == TDruhUpravy::Odmitnuto) return Odmitnuti(posouzeni.Text);
  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::HlavickaSCiselniky;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  // Lets the user pick the source folder as destination. The frame then writes to a new folder
  // beside it and asks afterwards what to do with the old data.
  p.VMiste = true;
  p.TextNacteno = "Pro podminky načteno oddělení ";
  p.TextUkladani = "Ukládám po podmínkách oddělení ";
  const bool nahrazeni = posouzeni.Druh == TDruhUpravy::Nahrazeni;
  p.Operace = [&t, nahrazeni](TOddeleni& o, TLesniCelek& c) {
    if (nahrazeni) {
      model::batch::NahrazeniTextu(o, t.Nahrazovany, t.CimNahradit);
    } else if (!common::BezMezer(t.Podminka).empty()) {
      // The view covers the whole header, but the frame keeps just one compartment in it at a
      // time, so each call edits only the compartment being processed.
      rowview::TLHCPrezCele pohled;
      pohled.LHCpc = c.GetLHC();
      pohled.ZmenHodnotyPodlePodminek(t.Podminka, t.Vlastnost, t.Hodnota);
    }
  };
  return ProvedPruchod98(celek, p);
}

}  // namespace dozizi::app

namespace dozizi::app {

// --- showing the dialogs

TZobrazeniDialoguVyberu& ZobrazeniDialoguVyberu() {
  // One shared object: the window fills in its routines through this reference and the ZeptejSe
  // functions read them. Until then they are empty, and calling an empty std::function would
  // throw, hence the tests below.
  static TZobrazeniDialoguVyberu zobrazeni;
  return zobrazeni;
}

std::optional<TKriteriaVyberu> ZeptejSeNaKriteria() {
  const TZobrazeniDialoguVyberu& z = ZobrazeniDialoguVyberu();
  if (!z.S_UrOkr) return std::nullopt;
  TS_UrOkr dialog;
  dialog.FormShow();
  z.S_UrOkr(dialog);
  // The flag, not the return of the routine, tells a confirmed dialog from one that was closed,
  // since FormShow cleared it beforehand.
  if (!dialog.vybrano) return std::nullopt;
  return dialog.Kriteria();
}

int ZeptejSeNaTridu(bool dreviny) {
  TFSPTirbekVyb dialog;
  if (dreviny) dialog.PrepisNaDreviny();
  // Without a routine the dialog keeps ItemIndex 0 and Volba() gives 1, so the caller cannot tell
  // this from a user's choice of the first item.
  if (const TZobrazeniDialoguVyberu& z = ZobrazeniDialoguVyberu(); z.TirbekVyb) z.TirbekVyb(dialog);
  return dialog.Volba();
}

std::optional<TTextyPodminky> ZeptejSeNaPodminku() {
  const TZobrazeniDialoguVyberu& z = ZobrazeniDialoguVyberu();
  if (!z.PodmUpr) return std::nullopt;
  TFSP_PodmUpr dialog;
  dialog.FormShow();
  z.PodmUpr(dialog);
  if (!dialog.provest) return std::nullopt;
  return dialog.Texty;
}

}  // namespace dozizi::app
