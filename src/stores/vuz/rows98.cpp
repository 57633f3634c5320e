// rows98.cpp — row operations of the VUZ 98 data module: insertion with IDs, positioning, the proposal
// views, deletions and emptying the store.
#include <functional>
#include <string>

#include "common/dotazf1.h"
#include "common/rowid.h"
#include "common/texthelpers.h"
#include "platform/db/dberror.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

namespace {

struct TPopisRadku {
  db::TTable TOvr98::*Tabulka;
  db::TTable TOvr98::*Rodic;
  const char* Citac;     // counter key in ID.DB; nullptr: the row has no ID
  int DruhVykonu = -1;   // proposal kind set before the ID
};

const TPopisRadku& Popis(TRadek98 druh) {
  static const TPopisRadku popisy[] = {
      {&TOvr98::TB_ODD, &TOvr98::TB_LHC, "ODDELENI"},
      {&TOvr98::TB_DL, &TOvr98::TB_ODD, "DILEC"},
      {&TOvr98::TB_Porost, &TOvr98::TB_DL, "POROST"},
      {&TOvr98::TB_SK, &TOvr98::TB_Porost, "PS"},
      {&TOvr98::TB_POR_POZN, &TOvr98::TB_Porost, "POR_POZN"},
      {&TOvr98::TB_PS_POZN, &TOvr98::TB_SK, "PS_POZN"},
      {&TOvr98::TB_ETAZ, &TOvr98::TB_SK, "ETAZ"},
      {&TOvr98::TB_DR, &TOvr98::TB_ETAZ, "DREVINA"},
      {&TOvr98::Tb_navrh1, &TOvr98::TB_ETAZ, "NAVRH"},
      {&TOvr98::TB_NAVRH, &TOvr98::TB_ETAZ, "NAVRH", 11},
      {&TOvr98::TB_TEZOB, &TOvr98::TB_ETAZ, "NAVRH", 10},
      {&TOvr98::TB_PREKRYV1, &TOvr98::TB_Porost, "PREKRYV"},
      {&TOvr98::Tb_ZvlSt, &TOvr98::TB_Porost, "ZVL_STATUT"},
      {&TOvr98::Tb_Poskoz, &TOvr98::TB_DR, nullptr},
      {&TOvr98::Tb_jine, &TOvr98::TB_Porost, "JINE_POZ"},
      {&TOvr98::Tb_OST, &TOvr98::TB_Porost, "OST_POZ"},
      {&TOvr98::Tb_BZL, &TOvr98::TB_Porost, "BEZLESI"},
  };
  return popisy[static_cast<int>(druh)];
}

}  // namespace

db::TTable& TOvr98::TabulkaRadku(TRadek98 druh) { return this->*Popis(druh).Tabulka; }

void TOvr98::PridejRadek(TRadek98 druh, const std::function<void(db::TTable&)>& vypln) {
  const TPopisRadku& popis = Popis(druh);
  db::TTable& t = this->*popis.Tabulka;
  db::TTable& rodic = this->*popis.Rodic;
  if (druh == TRadek98::ZvlSt && !t.Active()) {
    if (!fs::exists(sys::FindNoCase(AdresarTabulek() / "ZvlSt.DB")))
      VytvorTabulku98(FSession, AdresarTabulek(), *NajdiTabulku98("ZvlSt.DB"));
    t.Open();
  }
  PostujKdyzEdituje(t);
  t.Insert();
  try {
    t.FieldByName("VAZBA").SetAsInteger(rodic.FieldByName("ID").AsInteger());
    if (popis.DruhVykonu >= 0) t.FieldByName("N_Druh_Vykonu").SetAsInteger(popis.DruhVykonu);
    if (vypln) vypln(t);
    if (popis.Citac) {
      PridelNoveID(TB_ID, t, popis.Citac);
    } else {
      try {
        t.Post();
      } catch (const db::EKeyViolation&) {
        // One damage kind per species.
        t.Cancel();
        ui::Ui().ShowMessage(
            "U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek.",
            ui::TMessageKind::Error);
        if (!t.IsEmpty()) t.Edit();
        return;
      }
      t.FlushRecords();
      t.Edit();
    }
  } catch (...) {
    if (t.State() == db::TDataSetState::Insert) t.Cancel();
    throw;
  }
}

bool TOvr98::NastavRadek(db::TTable& tabulka, const std::vector<db::TValue>& klic) {
  if (!tabulka.Active()) return false;
  PostujKdyzEdituje(tabulka);
  if (!tabulka.FindKey(klic)) return false;
  return true;
}

bool TOvr98::nastavOddeleni_dleCisla(std::string_view cislo) {
  const std::string text = common::BezMezer(cislo);
  if (!common::JeCislo(text)) {
    ui::Ui().ShowMessage("Číslo oddělení \"" + std::string(cislo) + "\" není číslo.", ui::TMessageKind::Error);
    return false;
  }
  if (!TB_ODD.Active()) return false;
  PostujKdyzEdituje(TB_ODD);
  const int64_t vazba = TB_LHC.Active() && !TB_LHC.IsEmpty() ? TB_LHC.FieldByName("ID").AsInteger() : 0;
  const int64_t odd = common::NaCeleCislo(text);
  TB_ODD.FindNearest({db::TValue{vazba}, db::TValue{odd}});
  return !TB_ODD.Eof() && TB_ODD.FieldByName("VAZBA").AsInteger() == vazba &&
         TB_ODD.FieldByName("ODD").AsInteger() == odd;
}

namespace {

bool NajdiNavrh(db::TTable& v, int druh, const std::function<bool(db::TTable&)>& shoda) {
  if (!v.Active()) return false;
  PostujKdyzEdituje(v);
  for (v.First(); !v.Eof(); v.Next())
    if (v.FieldByName("N_Druh_vykonu").AsInteger() == druh && shoda(v)) return true;
  return false;
}

bool StejnyDruh(db::TTable& v, std::string_view drZkr) {
  return common::Trimmed(v.FieldByName("N_Zkratka_dreviny").AsString()) == common::Trimmed(drZkr);
}

}  // namespace

bool TOvr98::nastavTezVychObj(std::string_view drZkr) {
  return NajdiNavrh(TB_NAVRH, 11, [&](db::TTable& v) { return StejnyDruh(v, drZkr); });
}
bool TOvr98::nastavTezVychObjID(std::int64_t id) {
  return NajdiNavrh(TB_NAVRH, 11, [&](db::TTable& v) { return v.FieldByName("ID").AsInteger() == id; });
}
bool TOvr98::nastavTezObnObj(std::string_view drZkr) {
  return NajdiNavrh(TB_TEZOB, 10, [&](db::TTable& v) { return StejnyDruh(v, drZkr); });
}
bool TOvr98::nastavTezObnObjID(std::int64_t id) {
  return NajdiNavrh(TB_TEZOB, 10, [&](db::TTable& v) { return v.FieldByName("ID").AsInteger() == id; });
}

void TOvr98::nastavSetrange1() {
  const db::TValue etaz = TB_ETAZ.Active() && !TB_ETAZ.IsEmpty() ? TB_ETAZ.FieldByName("ID").Value() : db::TValue{};
  const auto rozsah = [&](db::TTable& v, int od, int po) {
    if (!v.Active()) return;
    PostujKdyzEdituje(v);
    v.SetRange({etaz, db::TValue{int64_t{od}}, db::TValue{int64_t{0}}},
               {etaz, db::TValue{int64_t{po}}, db::TValue{int64_t{900000}}});
  };
  rozsah(TB_Pror, 12, 12);
  rozsah(TB_TEZOB, 10, 10);
  rozsah(TB_NAVRH, 11, 11);
  rozsah(TB_ZAL, 0, 7);
}

void TOvr98::SmazVsechnyRadky(db::TTable& t) {
  if (!t.Active()) t.Open();
  PostujKdyzEdituje(t);
  while (!t.IsEmpty()) {
    t.Last();
    t.Delete();
  }
}

void TOvr98::SmazOddeleni() {
  while (!TB_DL.IsEmpty()) {
    TB_DL.Last();
    SmazDilec();
  }
  TB_ODD.Delete();
}

void TOvr98::SmazDilec() {
  while (!TB_Porost.IsEmpty()) {
    TB_Porost.Last();
    SmazPorost();
  }
  TB_DL.Delete();
}

void TOvr98::SmazPorost() {
  while (!TB_SK.IsEmpty()) {
    TB_SK.Last();
    SmazSkupinu();
    SmazVsechnyRadky(Tb_jine);
    SmazVsechnyRadky(Tb_OST);
  }
  SmazVsechnyRadky(Tb_BZL);
  SmazVsechnyRadky(TB_POR_POZN);
  TB_Porost.Delete();
}

void TOvr98::SmazSkupinu() {
  while (!TB_ETAZ.IsEmpty()) {
    TB_ETAZ.Last();
    SmazETAZ();
  }
  SmazVsechnyRadky(TB_PS_POZN);
  TB_SK.Delete();
}

void TOvr98::SmazETAZ() {
  if (TB_ETAZ.IsEmpty()) return;
  SmazTV();
  SmazTO();
  SmazPror();
  SmazZal();
  SmazDreviny();
  TB_ETAZ.Delete();
}

void TOvr98::SmazDreviny() {
  for (TB_DR.First(); !TB_DR.Eof(); TB_DR.Next()) SmazPoskoz();
  SmazVsechnyRadky(TB_DR);
}

void TOvr98::SmazPoskoz() { SmazVsechnyRadky(Tb_Poskoz); }

void TOvr98::SmazTV() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_NAVRH);
}
void TOvr98::SmazTO() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_TEZOB);
}
void TOvr98::SmazPror() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_Pror);
}
void TOvr98::SmazZal() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_ZAL);
}

void TOvr98::SmazDrevina(std::string_view drZkr, std::int64_t idTV, std::int64_t idTO) {
  PostujKdyzEdituje(TB_DR);
  for (TB_DR.First(); !TB_DR.Eof(); TB_DR.Next()) {
    if (common::Trimmed(TB_DR.FieldByName("DR_ZKR").AsString()) != common::Trimmed(drZkr)) continue;
    SmazPoskoz();
    TB_DR.Delete();
    break;
  }
  nastavSetrange1();
  if (nastavTezVychObjID(idTV)) TB_NAVRH.Delete();
  if (nastavTezObnObjID(idTO)) TB_TEZOB.Delete();
}

bool TUzelSmazani::Prazdny() const {
  if (!Smazane.empty()) return false;
  for (const TUzelSmazani& d : Zive)
    if (!d.Prazdny()) return false;
  return true;
}

bool TOvr98::SmazPresunDoSmazOddeleni(const TUzelSmazani& oddeleni) {
  if (oddeleni.Prazdny()) return true;
  if (!NastavRadek(TB_ODD, oddeleni.Klic)) return false;
  return SmazPodUzlem(oddeleni);
}

bool TOvr98::SmazPodUzlem(const TUzelSmazani& uzel) {
  bool vysledek = true;
  for (const TSmazanyRadek& r : uzel.Smazane) {
    db::TTable& t = TabulkaRadku(r.Druh);
    if (r.Druh == TRadek98::Etaz || r.Druh == TRadek98::Drev || r.Druh == TRadek98::Navrh) nastavSetrange1();
    if (!NastavRadek(t, r.Klic)) {
      // Damages and afdurureztion do not count; a subcompartment always does; the rest only when the
      // element had a row.
      if (r.Druh == TRadek98::Dil || (r.RId != -1 && r.Druh != TRadek98::Posk && r.Druh != TRadek98::Navrh))
        vysledek = false;
      continue;
    }
    switch (r.Druh) {
      case TRadek98::Dil: SmazDilec(); break;
      case TRadek98::Por: SmazPorost(); break;
      case TRadek98::PS: SmazSkupinu(); break;
      case TRadek98::Etaz: SmazETAZ(); break;
      case TRadek98::Drev: SmazDrevina(r.DrZkr, r.IdTV, r.IdTO); break;
      default: t.Delete(); break;
    }
  }
  for (const TUzelSmazani& d : uzel.Zive) {
    if (d.Prazdny()) continue;
    db::TTable& t = TabulkaRadku(d.Druh);
    if (d.Druh == TRadek98::Drev) nastavSetrange1();
    if (!NastavRadek(t, d.Klic)) {
      const char* co = d.Druh == TRadek98::Dil ? "Nemužu nastavit dilec "
                       : d.Druh == TRadek98::Por ? "Nemužu nastavit porost "
                       : d.Druh == TRadek98::PS  ? "Nemužu nastavit porostní skupinu "
                                                 : nullptr;
      if (co) ui::Ui().ShowMessage(co + d.Oznaceni, ui::TMessageKind::Warning);
      continue;
    }
    if (d.Druh == TRadek98::Etaz) nastavSetrange1();
    if (!SmazPodUzlem(d)) vysledek = false;
  }
  return vysledek;
}

bool TOvr98::SmazVse(bool zeptat) {
  if (FRezim != TRezimOtevreni::Zapis || FPracovni.empty())
    throw EChybaZdroje("Zdroj \"" + FAdresarZdroje.string() + "\" není otevřen pro zápis.");
  if (!TB_ODD.Active()) TB_ODD.Open();
  PostujKdyzEdituje(TB_ODD);
  TB_ODD.First();
  const int n = TB_ODD.RecordCount();
  const bool bezDotazu = n < 1 || (n == 1 && TB_ODD.FieldByName("ODD").AsInteger() == 0);
  if (zeptat && !bezDotazu) {
    common::TdotazF1 dotaz;
    dotaz.Caption = "Dotaz na úplné vymazání zdroje";
    dotaz.Label3 = "Vymazat všechna data ze zdroje ?";
    dotaz.Label2 = "Data obsahují " + std::to_string(n) + " různých oddělení.";
    dotaz.Label1 = FAdresarZdroje.string();
    // The third button reads "ukončit" here: it stops the command.
    dotaz.ButAnoVsemVisible = true;
    dotaz.ShowModal();
    if (dotaz.odpoved && dotaz.vsem) {
      ZavriSoubory1();
      throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
    }
    if (!dotaz.odpoved) return false;
  }
  // The working folder becomes an empty set of the current layout; ID.DB stays, so IDs keep counting.
  if (TB_ID.Active()) ZapisPosledniPouzitaID(TB_ID);
  ZavriSoubory1();
  ZalozPrazdnouSadu98(FSession, FPracovni, {}, TRozlozeni::Vuz2011, false);
  OtevriSoubory1();
  return true;
}

}  // namespace dozizi::stores::vuz
