// ciselniky98.cpp — the code lists of a VUZ 98 set: the module's tables lent to the code-list holder,
// and the text routines of the loader.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "common/rowid.h"
#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/rirovrsh.h"
#include "model/codelists/zudwin.h"
#include "platform/db/databaseerror.h"
#include "platform/db/dberror.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

void NastavCiselnik98(common::tciselnik& c, TOvr98& m) {
  // The holder refers to the module's components; the module stays their owner.
  c.SetTb_HS(&m.Tb_HS);
  c.Settb_Majetky(&m.tb_Majetky);
  c.Settb_Katastry(&m.tb_Katastry);
  c.Settb_OLH(&m.Tb_OLH);
  c.SetTb_OrgUr1(&m.TB_ORGUR1);
  c.SetTb_OrgUr2(&m.TB_ORGUR2);
  c.SetTb_OrgUr3(&m.TB_ORGUR3);
  c.SetTB_Mel_Drev(&m.Tb_MelDrev);
  // The per-stand tables of the ZUD folder, and the forest-type table of the program's code lists.
  c.SetTB_PorPO(m.TabulkaCiselniku("PorPO.DB", true));
  c.SetTB_PorPP(m.TabulkaCiselniku("PorPP.DB", true));
  c.SetTB_PorPR(m.TabulkaCiselniku("PorPR.DB", true));
  c.SetTB_PorNPP(m.TabulkaCiselniku("PorNPP.DB", true));
  c.SetTB_PorNPR(m.TabulkaCiselniku("PorNPR.DB", true));
  c.SetTB_PorSCHU(m.TabulkaCiselniku("PorSCHU.DB", true));
  c.SetTB_PorEVL(m.TabulkaCiselniku("PorEVL.DB", true));
  c.SetTB_PorNP(m.TabulkaCiselniku("PorNP.DB", true));
  c.SetTB_PorCHKO(m.TabulkaCiselniku("PorCHKO.DB", true));
  c.SetTB_PorKtg(m.TabulkaCiselniku("PorKtg.DB", true));
  c.SetTB_PorZvl(m.TabulkaCiselniku("PorZvl.DB", true));
  c.SetTb_PorKtg1(m.TabulkaCiselniku("KATEGPOR.DB", true));
  c.SetTb_PorZvlSt(m.TabulkaCiselniku("ZvlStPOR.DB", true));
  c.Settb_PLT_LT(m.TabulkaCiselniku("PLT_LT.DB", false));
}

db::TTable* TOvr98::TabulkaCiselniku(const std::string& soubor, bool zZUD) {
  std::unique_ptr<db::TTable>& t = FCiselnikoveTabulky[(zZUD ? "Z:" : "C:") + soubor];
  if (!t) {
    t = std::make_unique<db::TTable>(FSession);
    t->SetDatabaseName(zZUD ? JmenoDatabazeZUD() : JmenoDatabazeCiselniku());
    t->SetTableName(soubor);
  }
  const fs::path adresar = zZUD ? AdresarZUD() : sys::ProgramFolder() / "CISELNIK";
  // A table that is not there leaves the look-ups empty; one that is there is read as its kind whole,
  // or its failure stops the command that needs it, naming it.
  if (!t->Active() && fs::exists(sys::FindNoCase(adresar / soubor))) {
    t->RequiredFields = SloupceDruhu(TabulkySady98(), soubor);
    t->Open();
  }
  return t.get();
}

std::string NahradMezery(const std::string& text, const std::string& nahrada) {
  std::string t = common::Trimmed(text), out;
  bool mezera = false;
  for (char ch : t) {
    if (ch == ' ') {
      mezera = true;
      continue;
    }
    if (mezera) out += nahrada;
    mezera = false;
    out += ch;
  }
  return out;
}

std::string NahradZnak(char znak, const std::string& text, const std::string& nahrada) {
  return common::NahradVse(text, std::string_view(&znak, 1), nahrada);
}

std::string LT_SLTzMelDrev(const std::string& lt) {
  // Blanks around a comma belong to it: "1A2, 3B4" separates two types, as "1A2 3B4" and "1A2,3B4" do.
  std::string v;
  const std::string t = common::Trimmed(lt);
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] != ' ' && t[i] != ',') {
      v += t[i++];
      continue;
    }
    std::size_t j = i;
    int carky = 0;
    while (j < t.size() && (t[j] == ' ' || t[j] == ',')) carky += t[j++] == ',';
    v += std::string(static_cast<std::size_t>(carky > 0 ? carky : 1), '$');
    i = j;
  }
  if (v.size() >= 2 && v.compare(v.size() - 2, 2, "$X") == 0) v.resize(v.size() - 2);
  return v;
}

namespace {

template <class E>
E* Pridej(framework::TEntity* mn, const std::string& jmeno) {
  auto* e = new E();
  e->SetName(jmeno);
  mn->AddElement(e);
  return e;
}

std::string Text(db::TTable& t, const char* sloupec) { return t.FieldByName(sloupec).AsString(); }
std::int32_t Cele(db::TTable& t, const char* sloupec) { return static_cast<std::int32_t>(t.FieldByName(sloupec).AsInteger()); }

// A table of the ZUD folder that the module holds no component for, opened for one pass.
struct TZudTabulka {
  db::TTable T;
  TZudTabulka(TOvr98& m, db::TSession& s, const char* soubor) : T(s) {
    T.SetDatabaseName(m.JmenoDatabazeZUD());
    T.SetTableName(soubor);
    T.RequiredFields = SloupceDruhu(TabulkySady98(), soubor);
  }
};

// Opens a table for one pass and closes it again only when it was closed before (the module's tables
// stay open for the code-list holder that refers to them).
class TNaChvili {
 public:
  explicit TNaChvili(db::TTable& t) : FT(t), FOtevrel(!t.Active()) {
    if (FOtevrel) FT.Open();
  }
  ~TNaChvili() {
    if (FOtevrel && FT.Active()) FT.Close();
  }
  TNaChvili(const TNaChvili&) = delete;
  TNaChvili& operator=(const TNaChvili&) = delete;

 private:
  db::TTable& FT;
  bool FOtevrel;
};

void OrgUrovne(db::TTable& t, model::TOrgUrMN* mn) {
  TNaChvili otevrena(t);
  for (t.First(); !t.Eof(); t.Next()) {
    auto* e = Pridej<model::TOrgUr>(mn, Text(t, "KOD") + " - " + Text(t, "POPIS"));
    e->FKod = Text(t, "KOD");
    e->FPopis = Text(t, "POPIS");
  }
}

bool JeSouborZUD(TOvr98& m, const char* soubor) { return fs::exists(sys::FindNoCase(m.AdresarZUD() / soubor)); }

void Nahlas(const std::string& uvod, const std::vector<std::string>& polozky) {
  if (polozky.empty()) return;
  std::string text = uvod;
  for (std::size_t i = 0; i < polozky.size(); ++i) text += (i ? ", " : "") + polozky[i];
  ui::Ui().ShowMessage(text, ui::TMessageKind::Warning);
}

}  // namespace

void NactiCiselnikyDB98(model::TCiselRovez& c, TOvr98& m) {
  db::TSession& session = m.Tb_OLH.Session();
  // 1. Forest managers: the code is the manager's own (ICO_RC) when the table holds it, else KOD.
  if (!c.GetOLHMN()) {
    auto* mn = new model::TOLHMN();
    c.AddElement(mn);
    c.SetOLHMN(mn);
  }
  if (c.GetOLHMN()->GetCount() == 0) {
    db::TTable& t = m.Tb_OLH;
    TNaChvili otevrena(t);
    const db::TField* ico = t.FindField("ICO_RC");
    const db::TField* lic = t.FindField("CIS_LIC") ? t.FindField("CIS_LIC") : t.FindField("OLH_LIC");
    for (t.First(); !t.Eof(); t.Next()) {
      std::string kod = ico ? common::Trimmed(ico->AsString()) : std::string();
      if (kod.empty()) kod = Text(t, "KOD");
      auto* e = Pridej<model::TOLH>(c.GetOLHMN(), kod);
      e->FKOD = kod;
      e->FJMENO = Text(t, "POPIS");
      if (lic) e->FCIS_LIC = lic->AsString();
    }
  }
  // 2. Management sets.
  if (!c.GetcisHsMN()) {
    auto* mn = new model::TCisHsMN();
    c.AddElement(mn);
    c.SetcisHsMN(mn);
  }
  if (c.GetcisHsMN()->GetCount() == 0) {
    db::TTable& t = m.Tb_HS;
    TNaChvili otevrena(t);
    if (!t.FindField("SEST_DTO") && m.ZapisujeZUD()) {
      try {
        m.PridejSEST_DTO();
      } catch (const std::exception&) {
      }
      if (!t.Active()) t.Open();
    }
    // A reading module reads the table as it is: a column it lacks gives its default.
    const db::TField* sest = t.FindField("SEST_DTO");
    const db::TField* odvoz = t.FindField("ODVOZ_TEZ");
    for (t.First(); !t.Eof(); t.Next()) {
      auto* e = Pridej<model::TCisHs>(c.GetcisHsMN(), Text(t, "Cislo_HS"));
      e->FCISLO_HS = Cele(t, "Cislo_HS");
      e->FNAZEV_HS = Text(t, "NAZEV_HS");
      e->FOBMYTI = Cele(t, "OBMYTI");
      e->FOBN_DOBA = Cele(t, "OBN_DOBA");
      e->FMZD = common::NaCeleCislo(Text(t, "POD_MEL_DR"));
      e->FODVOZ_TEZ = odvoz ? odvoz->AsString() : std::string();
      e->SetJdeDoSestavDTO(sest ? sest->AsString() : std::string());
    }
  }
  // 3. Soil-improving species.
  if (model::TMZDHospSoubMN* mn = c.GetMZDHospSoubMN()) {
    db::TTable& t = m.Tb_MelDrev;
    {
      TNaChvili otevrena(t);
      for (t.First(); !t.Eof(); t.Next()) {
        auto* e = Pridej<model::TMZDHospSoub>(mn, Text(t, "Cislo_HS") + " - " + Text(t, "MZD"));
        e->FCISLO_HS = Cele(t, "Cislo_HS");
        e->FMZD = Cele(t, "MZD");
        e->FDR_ZKR = Text(t, "MEL_DR1");
        for (int i = 2; i <= 10; ++i) {
          const std::string v = Text(t, ("MEL_DR" + std::to_string(i)).c_str());
          if (!common::BezMezer(v).empty()) e->FDR_ZKR += "$" + v;
        }
        e->FLT_SLT = LT_SLTzMelDrev(Text(t, "LT"));
      }
    }
    mn->TransformujSe();
  }
  // 4. Contractual protected areas, with the row "Není SCHU" of code 0 when the table has none.
  // A reading module leaves a missing table missing: only the row of code 0 is there then.
  if (model::TCisSCHUMN* mn = c.GetCisSCHUMN()) {
    if (JeSouborZUD(m, "CisSCHU.db")) {
      TZudTabulka z(m, session, "CisSCHU.db");
      z.T.Open();
      for (z.T.First(); !z.T.Eof(); z.T.Next()) {
        auto* e = Pridej<model::TCisSCHU>(mn, Text(z.T, "SCHU_KOD") + " - " + Text(z.T, "SCHU_NAZEV"));
        e->FSCHU_KOD = Cele(z.T, "SCHU_KOD");
        e->FSCHU_NAZEV = Text(z.T, "SCHU_NAZEV");
        e->FSCHU_SML = Text(z.T, "SCHU_SML");
        e->FSCHU_POPIS = Text(z.T, "SCHU_POPIS");
      }
      z.T.Close();
    }
    bool nula = false;
    for (int i = 0; i < mn->GetCount(); ++i) nula = nula || static_cast<model::TCisSCHU*>(mn->Get(i))->FSCHU_KOD == 0;
    if (!nula) {
      auto* e = Pridej<model::TCisSCHU>(mn, "0 - Není SCHU");
      e->FSCHU_NAZEV = "Není SCHU";
      e->FSCHU_SML = "Není";
      e->FSCHU_POPIS = "Plocha není součástí žádného smluvně chráněného území";
    }
  }
  // 5. and 6. Organisation levels; level 3 only when its file is there (and then read whole, or the
  // command stops naming it). A reading module leaves a missing ORGUR1 or ORGUR2 missing: its list is
  // empty.
  if (c.GetOrgUr1MN() && JeSouborZUD(m, "ORGUR1.DB")) OrgUrovne(m.TB_ORGUR1, c.GetOrgUr1MN());
  if (c.GetOrgUr2MN() && JeSouborZUD(m, "ORGUR2.DB")) OrgUrovne(m.TB_ORGUR2, c.GetOrgUr2MN());
  if (c.GetOrgUr3MN() && JeSouborZUD(m, "ORGUR3.DB")) OrgUrovne(m.TB_ORGUR3, c.GetOrgUr3MN());
  // 7. Thinning percentages (older tables by five-year classes): a table that is there is read whole
  // or stops the command, naming it.
  if (c.GetProbirkaKLMMN() && JeSouborZUD(m, "probir.DB")) {
    static const char* const stare[] = {"Proc06_10", "Proc11_15", "Proc16_20", "Proc21_25", "Proc26_30",
                                        "Proc31_35", "Proc36_40", "Proc41_45", "Proc46_50", "Proc51_55",
                                        "Proc56_60", "Proc61_65", "Proc66_70", "Proc71_75", "Proc76_80",
                                        "Proc81_85", "Proc86_90", "Proc91_95", "Proc96_100"};
    {
      TZudTabulka z(m, session, "probir.DB");
      z.T.RequiredFields = {"DREVINA", "PODMINKA"};
      z.T.Open();
      const bool nove = z.T.FindField("ProcTV1") != nullptr;
      if (!nove) z.T.FieldByName(stare[0]);   // neither layout: names the table and the column
      for (z.T.First(); !z.T.Eof(); z.T.Next()) {
        auto* e = Pridej<model::TProbirkaZUD>(c.GetProbirkaKLMMN(), Text(z.T, "DREVINA"));
        e->FDrevina = Text(z.T, "DREVINA");
        e->FPodminka = Text(z.T, "PODMINKA");
        for (int i = 0; i < 19; ++i) {
          const db::TField* f = nove ? z.T.FindField("ProcTV" + std::to_string(i + 1)) : z.T.FindField(stare[i]);
          if (f) e->FProcTV[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(f->AsInteger());
        }
      }
      z.T.Close();
    }
  }
  // 8. National-park stand types.
  if (c.GetRirovRSHMN() && JeSouborZUD(m, "RirovRSH.DB")) {
    TZudTabulka z(m, session, "RirovRSH.DB");
    c.GetRirovRSHMN()->Nactise(z.T);
  }
}

namespace {

// --- writing: a list adds its codes to its table and never takes one away

// The values of every column of the table's current row (or of the row being edited), as texts.
std::vector<std::string> HodnotyRadku(const db::TTable& t) {
  std::vector<std::string> v;
  for (int i = 0; i < t.FieldCount(); ++i) v.push_back(common::Trimmed(t.Fields(i).AsString()));
  return v;
}

// The columns in which two rows of one table differ: "NAZEV_HS: "A" / "B"".
std::string RozdilRadku(const db::TTable& t, const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::string text;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i])
      text += (text.empty() ? "" : ", ") + t.Fields(static_cast<int>(i)).FieldName() + ": \"" + a[i] + "\" / \"" +
              b[i] + "\"";
  return text;
}

// A code-list table of the ZUD folder while a list of the unit is written into it. A code the table
// lacks is added; a code it holds keeps its row where the list gives the same values. Where they differ,
// the table keeps its own row unless the list prevails (`prednost`); either way the code is named, each
// in the log window and all of the table's in one warning. A code the list gives twice keeps its first
// row; a later one that differs is left out (Vynechane). Rows the list does not give stay as they are.
class TSlucovanySeznam {
 public:
  using TVypln = std::function<void(db::TTable&, bool novy)>;

  TSlucovanySeznam(TOvr98& m, db::TTable& t, std::string jmeno, bool prednost,
                   const std::function<std::string(const db::TTable&)>& kodRadku)
      : FM(m), FT(t), FJmeno(std::move(jmeno)), FPrednost(prednost) {
    m.ZavriTabulkuZUD(t);
    m.ChranTabulkuZUD(t.TableName());
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string kod = kodRadku(t);
      if (!kod.empty() && FDrzene.count(kod) == 0) FDrzene[kod] = t.GetBookmark();
    }
  }

  // Writes the list's row of code `kod` (`jmeno` names it in the lists of codes, `radek` in a refusal):
  // `vypln` puts the list's values into the table's row, a new one (`novy`) or the one of the code. A
  // row that cannot be written stops the command, naming it (a key the table holds under another code
  // too: left out and named).
  void Zapis(const std::string& kod, const std::string& jmeno, const std::string& radek, const TVypln& vypln) {
    try {
      ZapisRadek(kod, jmeno, vypln);
    } catch (const db::EKeyViolation&) {
      Zrus();
      FVynechane.push_back(jmeno);
    } catch (...) {
      Zrus();
      OdmitniRadek(FT, radek);
    }
  }

  const std::vector<std::string>& Vynechane() const { return FVynechane; }

  // Names the codes whose contents differ, in one warning.
  void Nahlas() const {
    if (FRuzne.empty()) return;
    vuz::Nahlas("V číselníku " + FJmeno + " ve složce \"" + FM.AdresarZUD().string() +
                    "\" mají tyto kódy jiný obsah než v zapisovaných datech; " +
                    (FPrednost ? "zapsán je obsah z dat (nahrazují se jediná data této složky ZUD)"
                               : "zůstal obsah, jaký měly v ZUD") +
                    " (podrobnosti " + ui::Ui().WhereLogIs() + "): ",
                FRuzne);
  }

 private:
  void Zrus() {
    if (FT.State() == db::TDataSetState::Insert || FT.State() == db::TDataSetState::Edit) FT.Cancel();
  }

  // The list's values in the row of the code, the row left as it was: what the list would make of it.
  std::vector<std::string> PodleSeznamu(const db::TBookmark& kde, const TVypln& vypln) {
    FT.GotoBookmark(kde);
    FT.Edit();
    vypln(FT, false);
    std::vector<std::string> v = HodnotyRadku(FT);
    FT.Cancel();
    return v;
  }

  void ZapisRadek(const std::string& kod, const std::string& radek, const TVypln& vypln) {
    if (const auto dany = FDane.find(kod); dany != FDane.end()) {
      // Given before by the list: the same values again are that row, others are left out.
      if (PodleSeznamu(FDrzene.at(kod), vypln) != dany->second) FVynechane.push_back(radek);
      return;
    }
    const auto drzeny = FDrzene.find(kod);
    if (drzeny == FDrzene.end()) {
      FT.Insert();
      vypln(FT, true);
      std::vector<std::string> hodnoty = HodnotyRadku(FT);
      VlozAZapis(FT);
      FDrzene[kod] = FT.GetBookmark();
      FDane[kod] = std::move(hodnoty);
      return;
    }
    FT.GotoBookmark(drzeny->second);
    const std::vector<std::string> vZUD = HodnotyRadku(FT);
    FT.Edit();
    vypln(FT, false);
    const std::vector<std::string> vDat = HodnotyRadku(FT);
    FDane[kod] = vDat;
    if (vDat == vZUD) {
      FT.Cancel();
      return;
    }
    FRuzne.push_back(radek);
    ui::Ui().Log("Číselník " + FJmeno + " ve složce \"" + FM.AdresarZUD().string() + "\": " + radek +
                 " má v ZUD jiný obsah než v zapisovaných datech (" + RozdilRadku(FT, vZUD, vDat) +
                 "; nejdřív hodnota v ZUD, pak v datech): " +
                 (FPrednost ? "zapsán je obsah z dat." : "zůstává obsah, jaký má v ZUD."));
    if (FPrednost) {
      VlozAZapis(FT);
    } else {
      FT.Cancel();
    }
  }

  TOvr98& FM;
  db::TTable& FT;
  std::string FJmeno;
  bool FPrednost;
  std::map<std::string, db::TBookmark> FDrzene;              // the row of each code the table holds
  std::map<std::string, std::vector<std::string>> FDane;   // the codes the list gave, with its values
  std::vector<std::string> FRuzne;                          // codes whose contents differ
  std::vector<std::string> FVynechane;                      // rows of the list left out
};

std::string KodCisla(const db::TTable& t, const char* sloupec) {
  const db::TField& f = t.FieldByName(sloupec);
  return f.IsNull() ? std::string() : std::to_string(f.AsInteger());
}

// A code as a text: a whole number by its value ("05" is 5), anything else trimmed.
std::string KodTextu(const std::string& text) {
  const std::string t = common::Trimmed(text);
  std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i >= t.size() || t.size() > 18) return t;
  for (std::size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return t;
  return std::to_string(std::stoll(t));
}

// The soil-improving species of the management sets, rows per set: a set the table lacks gets the
// list's rows; a set it holds keeps its rows where the list gives the same ones, and otherwise (named)
// keeps them unless the list prevails, which replaces them.
void ZapisMeliorDreviny(TOvr98& m, model::TMZDHospSoubMN& mn, bool prednost) {
  db::TTable& t = m.Tb_MelDrev;
  m.ZavriTabulkuZUD(t);
  m.ChranTabulkuZUD(t.TableName());
  t.Open();
  auto polozky = [](const std::string& text) {
    std::vector<std::string> v;
    std::string p;
    for (char z : text + "&") {
      if (z != '&' && z != '$' && z != ' ' && z != ',') {
        p += z;
      } else if (!common::Trimmed(p).empty()) {
        v.push_back(common::Trimmed(p));
        p.clear();
      }
    }
    return v;
  };
  // The table's rows of each set.
  std::map<std::int32_t, std::vector<db::TBookmark>> drzene;
  std::map<std::int32_t, std::multiset<std::vector<std::string>>> obsahZUD;
  for (t.First(); !t.Eof(); t.Next()) {
    const auto hs = static_cast<std::int32_t>(t.FieldByName("Cislo_HS").AsInteger());
    drzene[hs].push_back(t.GetBookmark());
    obsahZUD[hs].insert(HodnotyRadku(t));
  }
  // The list's rows of each set, in its order, as the table would hold them.
  struct TRadek {
    int Poradi;
    model::TMZDHospSoub* E;
    std::vector<std::string> Dreviny;
    std::string LT;
    std::vector<std::string> Hodnoty;
  };
  std::vector<std::int32_t> poradi;
  std::map<std::int32_t, std::vector<TRadek>> dane;
  std::map<int, std::string> vynechane;   // by the row's place in the list
  const auto jmeno = [](const model::TMZDHospSoub& e) {
    return std::to_string(e.FCISLO_HS) + " " + e.FDR_ZKR + " " + e.FLT_SLT;
  };
  const auto vypln = [&](const TRadek& r) {
    t.FieldByName("Cislo_HS").SetAsInteger(r.E->FCISLO_HS);
    for (std::size_t d = 0; d < r.Dreviny.size(); ++d)
      t.FieldByName("Mel_dr" + std::to_string(d + 1)).SetAsFittingText(r.Dreviny[d]);
    t.FieldByName("MZD").SetAsInteger(r.E->FMZD);
    t.FieldByName("LT").SetAsFittingText(r.LT);
  };
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* e = static_cast<model::TMZDHospSoub*>(mn.Get(i));
    TRadek r{i, e, polozky(e->FDR_ZKR), {}, {}};
    for (const std::string& p : polozky(e->FLT_SLT)) r.LT += p + " ";
    if (!r.LT.empty()) r.LT += "X";
    if (r.Dreviny.size() > 10) {
      // More species than the table has columns for: the row is left out and named.
      vynechane[i] = jmeno(*e);
      continue;
    }
    try {
      t.Insert();
      vypln(r);
      r.Hodnoty = HodnotyRadku(t);
      t.Cancel();
    } catch (...) {
      if (t.State() == db::TDataSetState::Insert) t.Cancel();
      OdmitniRadek(t, "MZD " + jmeno(*e));
    }
    if (dane.count(e->FCISLO_HS) == 0) poradi.push_back(e->FCISLO_HS);
    dane[e->FCISLO_HS].push_back(std::move(r));
  }
  std::vector<std::string> ruzne;
  for (const std::int32_t hs : poradi) {
    std::vector<TRadek>& radky = dane[hs];
    const auto drzeny = drzene.find(hs);
    if (drzeny != drzene.end()) {
      std::multiset<std::vector<std::string>> obsahDat;
      for (const TRadek& r : radky) obsahDat.insert(r.Hodnoty);
      if (obsahDat == obsahZUD[hs]) continue;
      ruzne.push_back(std::to_string(hs));
      ui::Ui().Log("Číselník MEL_DREV ve složce \"" + m.AdresarZUD().string() + "\": hospodářský soubor " +
                   std::to_string(hs) + " tam má jiné řádky než v zapisovaných datech; " +
                   (prednost ? "zapsány jsou řádky z dat." : "zůstávají řádky, jaké má v ZUD."));
      if (!prednost) continue;
      for (const db::TBookmark& b : drzeny->second) {
        t.GotoBookmark(b);
        t.Delete();
      }
    }
    for (const TRadek& r : radky) {
      try {
        t.Insert();
        vypln(r);
        VlozAZapis(t);
      } catch (const db::EKeyViolation&) {
        // The set and first species twice in the list: the first row stands.
        if (t.State() == db::TDataSetState::Insert) t.Cancel();
        vynechane[r.Poradi] = jmeno(*r.E);
      } catch (...) {
        if (t.State() == db::TDataSetState::Insert) t.Cancel();
        OdmitniRadek(t, "MZD " + jmeno(*r.E));
      }
    }
  }
  if (!ruzne.empty())
    Nahlas("V číselníku MEL_DREV ve složce \"" + m.AdresarZUD().string() +
               "\" mají tyto hospodářské soubory jiné řádky než v zapisovaných datech; " +
               (prednost ? "zapsány jsou řádky z dat (nahrazují se jediná data této složky ZUD)"
                         : "zůstaly řádky, jaké měly v ZUD") +
               " (podrobnosti " + ui::Ui().WhereLogIs() + "): ",
           ruzne);
  std::vector<std::string> seznam;
  for (const auto& [poradi, radek] : vynechane) seznam.push_back(radek);
  Nahlas("Tyto řádky MZD se do tabulky MEL_DREV nepodařilo zapsat: ", seznam);
}

}  // namespace

void UlozCiselnikyDoDB98(model::TCiselRovez& c, TOvr98& m, const TCiselnikyZapisu& ktere) {
  // The lists' values prevail over the table's only where the data replace the only store of the ZUD
  // folder: the codes of other stores sharing it stay as those stores use them.
  const bool prednost = ktere.PrednostZapisovanych && m.JedinyZdrojZUD();
  // 1. Management sets.
  if (model::TCisHsMN* mn = ktere.HospodarskeSoubory ? c.GetcisHsMN() : nullptr) {
    TSlucovanySeznam s(m, m.Tb_HS, "TAB_HS", prednost, [](const db::TTable& t) { return KodCisla(t, "Cislo_HS"); });
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TCisHs*>(mn->Get(i));
      const std::string cislo = std::to_string(e->FCISLO_HS);
      s.Zapis(cislo, cislo, "Cislo_HS " + cislo, [&](db::TTable& t, bool) {
        t.FieldByName("Cislo_HS").SetAsInteger(e->FCISLO_HS);
        m.PisTextDoSloupce(t, t.FieldByName("NAZEV_HS"), e->FNAZEV_HS, "Cislo_HS " + std::to_string(e->FCISLO_HS));
        t.FieldByName("OBMYTI").SetAsInteger(e->FOBMYTI);
        t.FieldByName("OBN_DOBA").SetAsInteger(e->FOBN_DOBA);
        t.FieldByName("POD_MEL_DR").SetAsFittingText(std::to_string(e->FMZD));
        t.FieldByName("ODVOZ_TEZ").SetAsFittingText(e->FODVOZ_TEZ);
        t.FieldByName("SEST_DTO").SetAsFittingText(e->FJdeDoSestavDTO);
      });
    }
    s.Nahlas();
    Nahlas("Tyto hospodářské soubory se do tabulky TAB_HS nepodařilo zapsat: ", s.Vynechane());
  }
  // 2.–4. Organisation levels; a blank description becomes "-" in the table and the element.
  const std::tuple<db::TTable*, model::TOrgUrMN*, const char*> urovne[] = {{&m.TB_ORGUR1, c.GetOrgUr1MN(), "ORGUR1"},
                                                                          {&m.TB_ORGUR2, c.GetOrgUr2MN(), "ORGUR2"},
                                                                          {&m.TB_ORGUR3, c.GetOrgUr3MN(), "ORGUR3"}};
  for (const auto& [t, mn, jmeno] : urovne) {
    if (!ktere.OrgUrovne || !mn || (t == &m.TB_ORGUR3 && mn->GetCount() == 0)) continue;
    TSlucovanySeznam s(m, *t, jmeno, prednost,
                       [](const db::TTable& r) { return KodTextu(r.FieldByName("KOD").AsString()); });
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TOrgUr*>(mn->Get(i));
      if (common::BezMezer(e->FPopis).empty()) e->FPopis = "-";
      s.Zapis(KodTextu(e->FKod), e->FKod + " " + e->FPopis, "KOD " + e->FKod, [&](db::TTable& r, bool) {
        r.FieldByName("KOD").SetAsFittingText(e->FKod);
        m.PisTextDoSloupce(r, r.FieldByName("POPIS"), e->FPopis, "KOD " + e->FKod);
      });
    }
    s.Nahlas();
    Nahlas(std::string("Tyto řádky se do tabulky ") + jmeno + " nepodařilo zapsat: ", s.Vynechane());
  }
  // 5. Cadastral areas with a code.
  if (model::TKodPopisMN* mn = ktere.Katastry ? c.GetKatastryMN() : nullptr) {
    TSlucovanySeznam s(m, m.tb_Katastry, "KATASTRY", prednost,
                       [](const db::TTable& t) { return KodTextu(t.FieldByName("KOD").AsString()); });
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TKodPopis*>(mn->Get(i));
      if (e->FKod.empty()) continue;
      s.Zapis(KodTextu(e->FKod), e->FKod + " " + e->FPopis, "KOD " + e->FKod, [&](db::TTable& t, bool) {
        t.FieldByName("KOD").SetAsFittingText(e->FKod);
        m.PisTextDoSloupce(t, t.FieldByName("POPIS"), e->FPopis, "KOD " + e->FKod);
      });
    }
    s.Nahlas();
    Nahlas("Tyto katastry se do tabulky KATASTRY nepodařilo zapsat: ", s.Vynechane());
  }
  // 6. Managers: the table is widened first, so when that fails its rows stay as they were and the
  // command stops. A manager is found by its own code (ICO_RC, else KOD, as the reader takes it); a
  // new one gets the next free number as KOD.
  if (model::TOLHMN* mn = ktere.LesniHospodari ? c.GetOLHMN() : nullptr) {
    m.RozsirOLH();
    const auto kod = [](const db::TTable& t) {
      const std::string ico = common::Trimmed(t.FieldByName("ICO_RC").AsString());
      return ico.empty() ? common::Trimmed(t.FieldByName("KOD").AsString()) : ico;
    };
    std::int64_t dalsi = 0;
    {
      db::TTable& t = m.Tb_OLH;
      if (!t.Active()) t.Open();
      for (t.First(); !t.Eof(); t.Next()) dalsi = std::max(dalsi, t.FieldByName("KOD").AsInteger() + 1);
    }
    TSlucovanySeznam s(m, m.Tb_OLH, "OLH", prednost, kod);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TOLH*>(mn->Get(i));
      s.Zapis(common::Trimmed(e->FKOD), e->FKOD + " " + e->FJMENO, "ICO_RC " + e->FKOD, [&](db::TTable& t, bool novy) {
        if (novy) t.FieldByName("KOD").SetAsInteger(dalsi++);
        m.PisTextDoSloupce(t, t.FieldByName("POPIS"), e->FJMENO, "ICO_RC " + e->FKOD);
        t.FieldByName("ICO_RC").SetAsFittingText(e->FKOD);
        t.FieldByName("OKR_URAD").SetAsFittingText(e->FOKR_URAD);
        t.FieldByName("CIS_LIC").SetAsFittingText(e->FCIS_LIC);
      });
    }
    s.Nahlas();
    Nahlas("Tito lesní hospodáři se do tabulky OLH nepodařilo zapsat: ", s.Vynechane());
  }
  // 7. Owners, keyed by MAJ_KOD: the first owner of a code is written, every other owner of that code
  // (another kind of ownership) reported once. The owners' set holds an owner once per cadastral area;
  // those repeats are the owner written, not owners left out.
  if (model::TmajetkyMN* mn = ktere.Majetky ? c.GetmajetkyMN() : nullptr) {
    TSlucovanySeznam s(m, m.tb_Majetky, "MAJETKY", prednost,
                       [](const db::TTable& t) { return common::Trimmed(t.FieldByName("MAJ_KOD").AsString()); });
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::Tmajetky*>(mn->Get(i));
      s.Zapis(common::Trimmed(e->FMAJ_KOD), e->FMAJ_DRUH + "/" + e->FMAJ_KOD + " " + e->FMAJ_NAZ,
              "MAJ_KOD " + e->FMAJ_KOD, [&](db::TTable& t, bool) {
                t.FieldByName("MAJ_KOD").SetAsFittingText(e->FMAJ_KOD);
                t.FieldByName("MAJ_DRUH").SetAsFittingText(e->FMAJ_DRUH);
                m.PisTextDoSloupce(t, t.FieldByName("MAJ_NAZ"), e->FMAJ_NAZ, "MAJ_KOD " + e->FMAJ_KOD);
              });
    }
    s.Nahlas();
    std::vector<std::string> vynechane;
    for (const std::string& v : s.Vynechane())
      if (std::find(vynechane.begin(), vynechane.end(), v) == vynechane.end()) vynechane.push_back(v);
    Nahlas("Tabulka MAJETKY má jen jednoho majitele na kód; tito majitelé nebyli zapsáni: ", vynechane);
  }
  // 8. Soil-improving species: a row each, its species in Mel_dr1 to Mel_dr10 and its forest types
  // blank-separated in LT, closed by " X" as the table keeps them. Both lists come separated by "&" or
  // "$" (the unit's own rows) or by blanks (an exchange folder's). A row with more than ten species, or
  // one whose management set and first species the list gives twice, is reported.
  if (model::TMZDHospSoubMN* mn = ktere.MeliorDreviny ? c.GetMZDHospSoubMN() : nullptr)
    ZapisMeliorDreviny(m, *mn, prednost);
}

void TOvr98::RozsirOLH() {
  try {
    ChranTabulkuZUD(Tb_OLH.TableName());
    if (!Tb_OLH.Active()) Tb_OLH.Open();
    DoplnSloupce(Tb_OLH, {{"ICO_RC", db::TFieldType::Alpha, 12, 0},
                          {"OKR_URAD", db::TFieldType::Alpha, 4, 0},
                          {"CIS_LIC", db::TFieldType::Alpha, 12, 0}});
  } catch (const std::exception& e) {
    std::throw_with_nested(EChybaZdroje("Nelze rozšířit tabulku OLH: " + common::TextChyby(e)));
  }
}

void TOvr98::PridejSEST_DTO() { DoplnSloupceZUD(Tb_HS, {{"SEST_DTO", db::TFieldType::Alpha, 2, 0}}); }

}  // namespace dozizi::stores::vuz
