// ciselniky98.cpp — the code lists of a VUZ 98 set: the module's tables lent to the code-list holder,
// and the text routines of the loader.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/rowid.h"
#include "common/texthelpers.h"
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
  if (!t->Active() && fs::exists(sys::FindNoCase(adresar / soubor))) {
    try {
      t->Open();
    } catch (const db::EDatabaseError&) {
      // A table that does not open is left closed; the holder's look-up then finds nothing.
    }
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
    if (!t.FindField("SEST_DTO")) {
      try {
        m.PridejSEST_DTO();
      } catch (const std::exception&) {
      }
      if (!t.Active()) t.Open();
    }
    const db::TField* sest = t.FindField("SEST_DTO");
    for (t.First(); !t.Eof(); t.Next()) {
      auto* e = Pridej<model::TCisHs>(c.GetcisHsMN(), Text(t, "Cislo_HS"));
      e->FCISLO_HS = Cele(t, "Cislo_HS");
      e->FNAZEV_HS = Text(t, "NAZEV_HS");
      e->FOBMYTI = Cele(t, "OBMYTI");
      e->FOBN_DOBA = Cele(t, "OBN_DOBA");
      e->FMZD = common::NaCeleCislo(Text(t, "POD_MEL_DR"));
      e->FODVOZ_TEZ = Text(t, "ODVOZ_TEZ");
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
  if (model::TCisSCHUMN* mn = c.GetCisSCHUMN()) {
    TZudTabulka z(m, session, "CisSCHU.db");
    z.T.Open();
    bool nula = false;
    for (z.T.First(); !z.T.Eof(); z.T.Next()) {
      auto* e = Pridej<model::TCisSCHU>(mn, Text(z.T, "SCHU_KOD") + " - " + Text(z.T, "SCHU_NAZEV"));
      e->FSCHU_KOD = Cele(z.T, "SCHU_KOD");
      e->FSCHU_NAZEV = Text(z.T, "SCHU_NAZEV");
      e->FSCHU_SML = Text(z.T, "SCHU_SML");
      e->FSCHU_POPIS = Text(z.T, "SCHU_POPIS");
    }
    z.T.Close();
    for (int i = 0; i < mn->GetCount(); ++i) nula = nula || static_cast<model::TCisSCHU*>(mn->Get(i))->FSCHU_KOD == 0;
    if (!nula) {
      auto* e = Pridej<model::TCisSCHU>(mn, "0 - Není SCHU");
      e->FSCHU_NAZEV = "Není SCHU";
      e->FSCHU_SML = "Není";
      e->FSCHU_POPIS = "Plocha není součástí žádného smluvně chráněného území";
    }
  }
  // 5. and 6. Organisation levels; level 3 only when its file is there, and its failure is ignored.
  if (c.GetOrgUr1MN()) OrgUrovne(m.TB_ORGUR1, c.GetOrgUr1MN());
  if (c.GetOrgUr2MN()) OrgUrovne(m.TB_ORGUR2, c.GetOrgUr2MN());
  if (c.GetOrgUr3MN() && JeSouborZUD(m, "ORGUR3.DB")) {
    try {
      OrgUrovne(m.TB_ORGUR3, c.GetOrgUr3MN());
    } catch (const std::exception&) {
    }
  }
  // 7. Thinning percentages (older tables by five-year classes); any failure is ignored.
  if (c.GetProbirkaKLMMN() && JeSouborZUD(m, "probir.DB")) {
    static const char* const stare[] = {"Proc06_10", "Proc11_15", "Proc16_20", "Proc21_25", "Proc26_30",
                                        "Proc31_35", "Proc36_40", "Proc41_45", "Proc46_50", "Proc51_55",
                                        "Proc56_60", "Proc61_65", "Proc66_70", "Proc71_75", "Proc76_80",
                                        "Proc81_85", "Proc86_90", "Proc91_95", "Proc96_100"};
    try {
      TZudTabulka z(m, session, "probir.DB");
      z.T.Open();
      const bool nove = z.T.FindField("ProcTV1") != nullptr;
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
    } catch (const std::exception&) {
    }
  }
  // 8. National-park stand types.
  if (c.GetRirovRSHMN() && JeSouborZUD(m, "RirovRSH.DB")) {
    TZudTabulka z(m, session, "RirovRSH.DB");
    c.GetRirovRSHMN()->Nactise(z.T);
  }
}

void UlozCiselnikyDoDB98(model::TCiselRovez& c, TOvr98& m, const TCiselnikyZapisu& ktere) {
  // 1. Management sets; a row that cannot be written is reported.
  if (model::TCisHsMN* mn = ktere.HospodarskeSoubory ? c.GetcisHsMN() : nullptr) {
    db::TTable& t = m.Tb_HS;
    PrepisTabulku(m, t);
    std::vector<std::string> vynechane;
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TCisHs*>(mn->Get(i));
      try {
        t.Insert();
        t.FieldByName("Cislo_HS").SetAsInteger(e->FCISLO_HS);
        m.PisTextDoSloupce(t, t.FieldByName("NAZEV_HS"), e->FNAZEV_HS, "Cislo_HS " + std::to_string(e->FCISLO_HS));
        t.FieldByName("OBMYTI").SetAsInteger(e->FOBMYTI);
        t.FieldByName("OBN_DOBA").SetAsInteger(e->FOBN_DOBA);
        t.FieldByName("POD_MEL_DR").SetAsFittingText(std::to_string(e->FMZD));
        t.FieldByName("ODVOZ_TEZ").SetAsFittingText(e->FODVOZ_TEZ);
        t.FieldByName("SEST_DTO").SetAsFittingText(e->FJdeDoSestavDTO);
        VlozAZapis(t);
      } catch (const db::EKeyViolation&) {
        // A number the table holds already: the set is left out and named.
        if (t.State() == db::TDataSetState::Insert) t.Cancel();
        vynechane.push_back(std::to_string(e->FCISLO_HS));
      } catch (...) {
        if (t.State() == db::TDataSetState::Insert) t.Cancel();
        OdmitniRadek(t, "Cislo_HS " + std::to_string(e->FCISLO_HS));
      }
    }
    Nahlas("Tyto hospodářské soubory se do tabulky TAB_HS nepodařilo zapsat: ", vynechane);
  }
  // 2.–4. Organisation levels; a blank description becomes "-" in the table and the element.
  const std::pair<db::TTable*, model::TOrgUrMN*> urovne[] = {
      {&m.TB_ORGUR1, c.GetOrgUr1MN()}, {&m.TB_ORGUR2, c.GetOrgUr2MN()}, {&m.TB_ORGUR3, c.GetOrgUr3MN()}};
  for (const auto& [t, mn] : urovne) {
    if (!ktere.OrgUrovne || !mn || (t == &m.TB_ORGUR3 && mn->GetCount() == 0)) continue;
    PrepisTabulku(m, *t);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TOrgUr*>(mn->Get(i));
      if (common::BezMezer(e->FPopis).empty()) e->FPopis = "-";
      t->Insert();
      t->FieldByName("KOD").SetAsFittingText(e->FKod);
      m.PisTextDoSloupce(*t, t->FieldByName("POPIS"), e->FPopis, "KOD " + e->FKod);
      VlozAZapis(*t);
    }
  }
  // 5. Cadastral areas with a code.
  if (model::TKodPopisMN* mn = ktere.Katastry ? c.GetKatastryMN() : nullptr) {
    PrepisTabulku(m, m.tb_Katastry);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TKodPopis*>(mn->Get(i));
      if (e->FKod.empty()) continue;
      m.tb_Katastry.Insert();
      m.tb_Katastry.FieldByName("KOD").SetAsFittingText(e->FKod);
      m.PisTextDoSloupce(m.tb_Katastry, m.tb_Katastry.FieldByName("POPIS"), e->FPopis, "KOD " + e->FKod);
      VlozAZapis(m.tb_Katastry);
    }
  }
  // 6. Managers: the table is widened first, so when that fails its rows stay as they were. Each
  // manager is written with its position as KOD and its own code in ICO_RC.
  if (model::TOLHMN* mn = ktere.LesniHospodari ? c.GetOLHMN() : nullptr) {
    if (!m.RozsirOLH()) {
      ui::Ui().ShowMessage("Nelze rozšířit tabulku OLH", ui::TMessageKind::Error);
    } else {
      db::TTable& t = m.Tb_OLH;
      PrepisTabulku(m, t);
      for (int i = 0; i < mn->GetCount(); ++i) {
        auto* e = static_cast<model::TOLH*>(mn->Get(i));
        t.Insert();
        t.FieldByName("KOD").SetAsFittingText(std::to_string(i));
        m.PisTextDoSloupce(t, t.FieldByName("POPIS"), e->FJMENO, "ICO_RC " + e->FKOD);
        t.FieldByName("ICO_RC").SetAsFittingText(e->FKOD);
        t.FieldByName("OKR_URAD").SetAsFittingText(e->FOKR_URAD);
        t.FieldByName("CIS_LIC").SetAsFittingText(e->FCIS_LIC);
        VlozAZapis(t);
      }
    }
  }
  // 7. Owners, keyed by MAJ_KOD: the first owner of a code is written, every other owner of that code
  // (another kind of ownership) reported once. The owners' set holds an owner once per cadastral area;
  // those repeats are the owner written, not owners left out.
  if (model::TmajetkyMN* mn = ktere.Majetky ? c.GetmajetkyMN() : nullptr) {
    db::TTable& t = m.tb_Majetky;
    PrepisTabulku(m, t);
    std::vector<std::string> vynechane;
    std::set<std::string> nahlaseni;
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::Tmajetky*>(mn->Get(i));
      if (t.FindKey({db::TValue{e->FMAJ_KOD}})) {
        const bool tentyz = common::Trimmed(t.FieldByName("MAJ_DRUH").AsString()) == common::Trimmed(e->FMAJ_DRUH);
        const std::string majitel = e->FMAJ_DRUH + "/" + e->FMAJ_KOD + " " + e->FMAJ_NAZ;
        if (!tentyz && nahlaseni.insert(majitel).second) vynechane.push_back(majitel);
        continue;
      }
      t.Insert();
      t.FieldByName("MAJ_KOD").SetAsFittingText(e->FMAJ_KOD);
      t.FieldByName("MAJ_DRUH").SetAsFittingText(e->FMAJ_DRUH);
      m.PisTextDoSloupce(t, t.FieldByName("MAJ_NAZ"), e->FMAJ_NAZ, "MAJ_KOD " + e->FMAJ_KOD);
      VlozAZapis(t);
    }
    Nahlas("Tabulka MAJETKY má jen jednoho majitele na kód; tito majitelé nebyli zapsáni: ", vynechane);
  }
  // 8. Soil-improving species: a row each, its species in Mel_dr1 to Mel_dr10 and its forest types
  // blank-separated in LT, closed by " X" as the table keeps them. Both lists come separated by "&" or
  // "$" (the unit's own rows) or by blanks (an exchange folder's). A row with more than ten species, or
  // one whose management set and first species the table holds already, is reported.
  if (model::TMZDHospSoubMN* mn = ktere.MeliorDreviny ? c.GetMZDHospSoubMN() : nullptr) {
    db::TTable& t = m.Tb_MelDrev;
    PrepisTabulku(m, t);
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
    std::vector<std::string> vynechane;
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TMZDHospSoub*>(mn->Get(i));
      const std::vector<std::string> dreviny = polozky(e->FDR_ZKR);
      std::string lt;
      for (const std::string& p : polozky(e->FLT_SLT)) lt += p + " ";
      if (!lt.empty()) lt += "X";
      if (dreviny.size() > 10) {
        // More species than the table has columns for: the row is left out and named.
        vynechane.push_back(std::to_string(e->FCISLO_HS) + " " + e->FDR_ZKR + " " + e->FLT_SLT);
        continue;
      }
      try {
        t.Insert();
        t.FieldByName("Cislo_HS").SetAsInteger(e->FCISLO_HS);
        for (std::size_t d = 0; d < dreviny.size(); ++d)
          t.FieldByName("Mel_dr" + std::to_string(d + 1)).SetAsFittingText(dreviny[d]);
        t.FieldByName("MZD").SetAsInteger(e->FMZD);
        t.FieldByName("LT").SetAsFittingText(lt);
        VlozAZapis(t);
      } catch (const db::EKeyViolation&) {
        if (t.State() == db::TDataSetState::Insert) t.Cancel();
        vynechane.push_back(std::to_string(e->FCISLO_HS) + " " + e->FDR_ZKR + " " + e->FLT_SLT);
      } catch (...) {
        if (t.State() == db::TDataSetState::Insert) t.Cancel();
        OdmitniRadek(t, "MZD " + std::to_string(e->FCISLO_HS) + " " + e->FDR_ZKR + " " + e->FLT_SLT);
      }
    }
    Nahlas("Tyto řádky MZD se do tabulky MEL_DREV nepodařilo zapsat: ", vynechane);
  }
}

bool TOvr98::RozsirOLH() {
  try {
    ChranTabulkuZUD(Tb_OLH.TableName());
    if (!Tb_OLH.Active()) Tb_OLH.Open();
    DoplnSloupce(Tb_OLH, {{"ICO_RC", db::TFieldType::Alpha, 12, 0},
                          {"OKR_URAD", db::TFieldType::Alpha, 4, 0},
                          {"CIS_LIC", db::TFieldType::Alpha, 12, 0}});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TOvr98::PridejSEST_DTO() { DoplnSloupce(Tb_HS, {{"SEST_DTO", db::TFieldType::Alpha, 2, 0}}); }

}  // namespace dozizi::stores::vuz
