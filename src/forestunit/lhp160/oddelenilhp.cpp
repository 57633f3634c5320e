// oddelenilhp.cpp — the unit header and whole compartments from LHP 160 records (oddelenilhp.h).
#include "forestunit/lhp160/oddelenilhp.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <optional>
#include <filesystem>
#include <vector>

#include "common/designations.h"
#include "common/texthelpers.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "model/lesnimnozina.h"
#include "model/levels/mnoziny.h"
#include "model/levels/urovne.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::lhp160 {

namespace {

// --- property helpers

void Text(framework::TElement& e, const char* jmeno, const std::string& v) { e.SetPropertyStringByName(jmeno, v); }
void Cele(framework::TElement& e, const char* jmeno, std::int64_t v) { e.SetPropertyStringByName(jmeno, std::to_string(v)); }
void Realne(framework::TElement& e, const char* jmeno, double v) {
  const framework::TPropInfo* p = e.ClassType().FindProperty(jmeno);
  if (p && p->SetFloat) p->SetFloat(e, v);
  else e.SetPropertyStringByName(jmeno, framework::FloatToText(v));
}
double CtiRealne(framework::TElement& e, const char* jmeno) {
  const framework::TPropInfo* p = e.ClassType().FindProperty(jmeno);
  if (p && p->GetFloat) return p->GetFloat(e);
  return p && p->GetOrd ? static_cast<double>(p->GetOrd(e)) : 0.0;
}
bool NulaNaTriMista(double x) { return common::ShodneNaMista(3, x, 0.0); }
// Nearest whole number, an exact half to the even one.
std::int64_t Zaokrouhli(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// --- the old species codes

struct TStaryKod {
  int Kod;
  const char* Zkratka;
};
constexpr TStaryKod kStareKody[] = {
    {1, "SM"},   {2, "SMP"},  {3, "SMC"},  {4, "SMS"},  {5, "SMO"},  {6, "SME"},  {9, "SMX"},  {10, "JD"},
    {11, "JDO"}, {12, "JDJ"}, {13, "JDK"}, {14, "JDV"}, {16, "JDX"}, {18, "DG"},  {20, "BO"},  {21, "BOC"},
    {22, "BKS"}, {23, "VJ"},  {24, "LMB"}, {25, "BOP"}, {27, "BOX"}, {28, "KOS"}, {29, "BL"},  {30, "MD"},
    {31, "MDX"}, {33, "TS"},  {35, "JAL"}, {39, "JX"},  {40, "DB"},  {41, "DBS"}, {42, "DBZ"}, {43, "DBC"},
    {44, "DBP"}, {45, "DBB"}, {47, "DBX"}, {48, "CER"}, {50, "BK"},  {51, "HB"},  {52, "JV"},  {53, "KL"},
    {54, "BB"},  {55, "JVJ"}, {56, "JVX"}, {57, "JS"},  {58, "JSA"}, {59, "JSU"}, {60, "JL"},  {61, "JLH"},
    {62, "JLV"}, {63, "AK"},  {64, "BR"},  {65, "BRP"}, {66, "JR"},  {67, "BRK"}, {68, "MK"},  {70, "OR"},
    {71, "ORC"}, {72, "PL"},  {74, "TR"},  {75, "STR"}, {76, "HR"},  {77, "JB"},  {79, "LTX"}, {80, "LP"},
    {81, "LPV"}, {82, "LPS"}, {83, "OL"},  {84, "OLS"}, {85, "OLZ"}, {86, "OS"},  {87, "TP"},  {88, "TPC"},
    {89, "TPX"}, {90, "TPS"}, {91, "JIV"}, {92, "VR"},  {93, "KS"},  {94, "KJ"},  {95, "PJ"},  {97, "LMX"},
    {98, "KR"},  {99, "SOU"}};

// --- building one compartment

// A stand of the subcompartment being built and the owner whose records fill it.
struct TStandVlastnika {
  model::TPorost* Porost;
  std::string Kod;
  std::int32_t Druh;
};

class TStavitel {
 public:
  TStavitel(TUnivStareLHP& z, const TStavLHP& stav) : Z(z), FStav(stav) {}

  void Oddeleni(model::TOddeleni& odd);

 private:
  void Stav(const std::string& text) const {
    if (FStav) FStav(text);
  }
  void Hlaseni(const char* druh, const std::string& text) const { ui::ReportRowMessage(druh, text); }
  // The record still belongs to the compartment, subcompartment (and stand group) being built; its
  // subcompartment by the one rule of a key ("a" is the subcompartment "A").
  bool VOddeleni() const { return !Z.Eof1() && Z.Cislo(7) == FODD; }
  bool VDilci() const { return VOddeleni() && common::KlicOznaceni(common::TUrovenKlice::Dilec, Z.D(8)) == FKlicDIL; }
  // A record read into a subcompartment written otherwise, or into one whose records came before those
  // of another subcompartment, is named.
  void DilecJinak() const {
    const bool jinak = Z.D(8) != FDIL;
    if (jinak || FZnovu)
      Z.OhlasPole(8, "lhp160-klic",
                  "je dílec \"" + FDIL + "\"" + (jinak ? " zapsaný jinak" : "") +
                      (FZnovu ? (jinak ? "," : "") + std::string(" načtený už z vět před větami jiného dílce") : "") +
                      "; věta se načte do něj.");
  }
  // The owner code of the record: D10 without its hundreds, then D31 × 100, as texts ("5" "1200").
  std::string KodVlastnika() const {
    return std::to_string(Z.Cislo(10) % 100) + std::to_string(static_cast<std::int64_t>(Z.Cislo(31)) * 100);
  }
  std::int32_t DruhVlastnika() const { return Z.Cislo(10) / 100; }
  // Moves past the current record when a step did not (a record that cannot be placed is skipped).
  void DalsiKdyzStoji(std::int64_t pred) {
    if (!Z.Eof1() && Z.PocetNactenych() == pred) Z.Next();
  }
  TStandVlastnika* StandVlastnika(const std::string& kod, std::int32_t druh) {
    for (TStandVlastnika& s : FStandy)
      if (s.Kod == kod && s.Druh == druh) return &s;
    return nullptr;
  }
  TStandVlastnika* StandPorostu(model::TPorost* p) {
    for (TStandVlastnika& s : FStandy)
      if (s.Porost == p) return &s;
    return nullptr;
  }

  void Dilec(model::TOddeleni& odd);
  void Porost(model::TDilec& dil);
  // The stands of a subcompartment met again, by their owners.
  void VlastnikovyPorosty(model::TPorostMN& mn);
  // Builds stand groups into the current stand while the records are of its owner (an owner met before
  // in the subcompartment going back into that owner's stand).
  void NaplnPorost(model::TPorostMN& mn);
  void EtazSkupina(model::TPorost& por);
  void DrevinaZalesneni(model::TEtaz& et, const std::string& psk);
  void Zalesneni(model::TEtaz& et);
  void Poskozeni(model::TDrevina& dr);
  void Prorezavka(model::TEtaz& et);

  TUnivStareLHP& Z;
  const TStavLHP& FStav;
  std::int32_t FODD = 0;
  std::string FDIL;
  std::string FKlicDIL;   // the key of FDIL
  bool FZnovu = false;    // the subcompartment's records came back after another subcompartment's
  std::vector<TStandVlastnika> FStandy;
};

void TStavitel::Oddeleni(model::TOddeleni& odd) {
  FODD = Z.Cislo(7);
  odd.SetODD(FODD);
  Stav("Z lhp načítám oddělení " + Z.D(7));
  while (VOddeleni()) {
    const std::int64_t pred = Z.PocetNactenych();
    Dilec(odd);
    DalsiKdyzStoji(pred);
  }
}

void TStavitel::Dilec(model::TOddeleni& odd) {
  const std::string dil = Z.D(8);
  model::TDilecMN* mn = odd.GetDilecMN();
  // The compartment has the subcompartment already, written so or otherwise ("A" for "a"): its records
  // came back after another subcompartment's, and are read into it, their owners into their stands.
  const std::optional<std::string> jinak = model::KlicJinakZapsany(*mn, dil, common::TUrovenKlice::Dilec);
  framework::TElement* drzeny = jinak ? mn->GetAktualniPrvek() : mn->prvekDleJmena(dil);
  if (drzeny) mn->SetAktualniPrvek(drzeny);
  else mn->SetNovyPrvek(dil);
  model::TDilec* d = mn->GetAktualni();
  if (!d) {
    Z.VynechVetu("lhp160-dilec", "nelze přidat stejný dílec " + Z.D(7) + "/" + dil + "; věta je vynechána.");
    Z.Next();
    return;
  }
  try {
    FZnovu = drzeny != nullptr;
    if (!FZnovu) d->SetDIL(dil);
    FDIL = d->GetDIL();
    FKlicDIL = common::KlicOznaceni(common::TUrovenKlice::Dilec, FDIL);
    FStandy.clear();
    if (FZnovu) VlastnikovyPorosty(*d->GetPorostMN());
    while (VDilci()) {
      const std::int64_t pred = Z.PocetNactenych();
      // A record of an owner that has a stand in the subcompartment goes on in it.
      if (TStandVlastnika* s = StandVlastnika(KodVlastnika(), DruhVlastnika())) {
        d->GetPorostMN()->SetAktualniPrvek(s->Porost);
        NaplnPorost(*d->GetPorostMN());
      } else {
        Porost(*d);
      }
      DalsiKdyzStoji(pred);
    }
  } catch (const std::exception&) {
    Hlaseni("lhp160-chyba", " Bacha Bacha");
  }
}

void TStavitel::Porost(model::TDilec& dil) {
  model::TPorostMN* mn = dil.GetPorostMN();
  const std::string oznaceni = model::PrvniVolneOznPorostu(*mn);
  mn->SetNovyPrvek(oznaceni);
  model::TPorost* p = mn->GetAktualni();
  if (!p) {
    Hlaseni("lhp160-chyba", " bacha porost je nil");
    return;
  }
  const std::string kod = KodVlastnika();
  const std::int32_t druh = DruhVlastnika();
  try {
    p->SetPOR(oznaceni);
    Stav("Z lhp načítám porost   " + oznaceni);
    Text(*p, "PAS_OHR", Z.D(14));
    Text(*p, "KATEG_ST", Z.D(9));
    Cele(*p, "DRUH_UZIV_ST", druh);
    Text(*p, "TER_SK_POR_ST", Z.D(13));
    Text(*p, "DRUH_POZ", "10");
    Text(*p, "SDR_POR", "N");
    Cele(*p, "MAJ_DRUH", druh);
    Text(*p, "MAJ_KOD", kod);
    // Organisation levels 1 and 2.
    model::TOrg_UrovenMN* org = p->GetOrg_UrovenMn();
    if (org->GetCount() == 0) org->SetNovyPrvek(Z.D(6));
    if (org->GetCount() > 0) Cele(*org->Get(0), "ORG_UROVEN", Z.Cislo(6));
    if (org->GetCount() < 2) org->SetNovyPrvek(Z.D(64));
    if (org->GetCount() > 1) Cele(*org->Get(1), "ORG_UROVEN", Z.Cislo(64));
    // Category.
    model::TKategorie1MN* kat = p->GetKategorie1Mn();
    kat->SetNovyPrvek(Z.D(9));
    if (model::TKategorie1* k = kat->GetAktualni()) Text(*k, "KATEGORIE", Z.D(9));
    // The description lines of the subcompartment's description record.
    if (Z.PopisFileExistuje()) {
      static const char* const kPredpony[] = {"Popis porostu: ", "                      ", "                      ",
                                              "Zdravotní stav: ", "Plán hosp.opatření: ", "                      ",
                                              "Perspektivní záměr: ", "                      "};
      std::vector<std::string>& radky = p->GetPOR_TEXT()->Lines;
      for (int slot = 2; slot <= 9; ++slot) radky.push_back(kPredpony[slot - 2] + Z.SPopis().Slot(slot));
    }
  } catch (const std::exception&) {
    Hlaseni("lhp160-chyba", " bacha plnění NactiPorost_LHP");
  }
  FStandy.push_back({p, kod, druh});
  NaplnPorost(*mn);
}

void TStavitel::VlastnikovyPorosty(model::TPorostMN& mn) {
  for (int i = 0; i < mn.GetCount(); ++i)
    if (auto* p = dynamic_cast<model::TPorost*>(mn.Get(i)))
      FStandy.push_back({p, p->GetPropertyStringByName("MAJ_KOD"),
                         static_cast<std::int32_t>(p->GetPropertyIntByName("MAJ_DRUH"))});
}

void TStavitel::NaplnPorost(model::TPorostMN& mn) {
  try {
    while (VDilci()) {
      model::TPorost* aktualni = mn.GetAktualni();
      const TStandVlastnika* s = StandPorostu(aktualni);
      if (!s || KodVlastnika() != s->Kod || DruhVlastnika() != s->Druh) break;
      const std::int64_t pred = Z.PocetNactenych();
      EtazSkupina(*aktualni);
      DalsiKdyzStoji(pred);
      if (Z.Eof1()) break;
      // A record of an owner met before in the subcompartment goes back into that owner's stand.
      const std::string k = KodVlastnika();
      const std::int32_t d = DruhVlastnika();
      if (k != s->Kod || d != s->Druh) {
        if (TStandVlastnika* jiny = StandVlastnika(k, d)) mn.SetAktualniPrvek(jiny->Porost);
      }
    }
  } catch (const std::exception&) {
    Hlaseni("lhp160-chyba", " bacha cyklus NactiPorost_LHP");
  }
}

void TStavitel::EtazSkupina(model::TPorost& por) {
  try {
    const std::string psk = common::NormalizujCastBezNuly(Z.D(16));
    model::TPorostniSkupinaMN* mn = por.GetPorostniSkupinaMN();
    mn->SetNovyPrvek(psk);
    model::TPorostniSkupina* s = mn->GetAktualni();
    if (!s) {
      Z.VynechVetu("lhp160-skupina", por.GetCeleOznaceni() + " vyskytuje se duplicitní označení porostní skupiny." +
                                         Z.D(16) + "; věta je vynechána.");
      Z.Next();
      return;
    }
    s->SetPSK(psk);
    Stav("Z lhp načítám porSkup    " + s->GetCeleOznaceni());
    const double plocha = Z.Cislo(17) / 100.0;
    Text(*s, "LT", Z.D(21));
    Text(*s, "SLT", sys::Utf8Copy(s->GetPropertyStringByName("LT"), 0, 2));
    Cele(*s, "PRIB_VZD", Z.Cislo(60));
    Text(*s, "TER_TYP", Z.D(38));
    Text(*s, "Terenni_skupina", Z.D(13));
    Realne(*s, "PSK_P", plocha);
    Realne(*s, "Plocha0", plocha);
    Realne(*s, "Vymera", plocha);
    // The storey of the same designation.
    model::TEtazMN* emn = s->GetEtazMN();
    emn->SetNovyPrvek(psk);
    model::TEtaz* et = emn->GetAktualni();
    if (!et) return;
    et->SetETAZ(psk);
    Stav("Z lhp načítám etáž      " + et->GetCeleOznaceni());
    Cele(*et, "VEK", Z.Cislo(18));
    Cele(*et, "HS", Z.Cislo(19) + static_cast<std::int64_t>(Z.Cislo(59)) * 1000);
    Realne(*et, "ETAZ_PP", plocha);
    Realne(*et, "ETAZ_PS", plocha);
    Cele(*et, "OBMYTI", Z.Cislo(20) / 100);
    Cele(*et, "OBN_DOBA", Z.Cislo(20) % 100);
    Cele(*et, "ZAKM", Z.Cislo(22));
    Cele(*et, "ZP_TEZ_ST", Z.Cislo(37));
    Cele(*et, "TER_TYP_ST", Z.Cislo(38));
    Cele(*et, "NALEH_ST", Z.Cislo(46));
    Cele(*et, "M_Z_ZASOBY", Z.Cislo(62));
    Text(*et, "HOSP_TV", "V");
    const std::string klic = common::BezMezer(psk);
    while (VDilci() && common::BezMezer(common::NormalizujCastBezNuly(Z.D(16))) == klic) {
      const std::int64_t pred = Z.PocetNactenych();
      DrevinaZalesneni(*et, klic);
      DalsiKdyzStoji(pred);
    }
    model::ProcentaZalesneniDlePlochyZalesneni(*et->GetZalesneniMN());
  } catch (const std::exception&) {
    Hlaseni("lhp160-chyba", " bacha NactiEtazSkupina");
  }
}

void TStavitel::Prorezavka(model::TEtaz& et) {
  if (NulaNaTriMista(CtiRealne(et, "PRO_P"))) return;
  Text(et, "PRO_NAL", Z.D(46));
  Cele(et, "PRO_POC", 1);
  if (common::BezMezer(et.GetPropertyStringByName("PRO_NAL")) == "3") {
    Text(et, "PRO_NAL", "1");
    Cele(et, "PRO_POC", 2);
  }
}

void TStavitel::DrevinaZalesneni(model::TEtaz& et, const std::string& psk) {
  int krok = 0;
  try {
    if (et.GetPropertyIntByName("VEK") <= 0) {
      // A bare or newly afforested area: no species rows; the records give cleaning and afforestation.
      while (VDilci() && common::BezMezer(common::NormalizujCastBezNuly(Z.D(16))) == psk) {
        DilecJinak();
        Zalesneni(et);
        Realne(et, "PRO_P", CtiRealne(et, "PRO_P") + Z.Cislo(47) / 100.0);
        Prorezavka(et);
        Z.Next();
      }
      return;
    }
    krok = 1;
    DilecJinak();
    model::TDrevinaMN* mn = et.GetDrevinaMN();
    const std::string zkratka = common::Trimmed(Z.D(23));
    // A species the storey has, written so or otherwise ("sm" for "SM"), is one species row: a second
    // record of it cannot be joined to it.
    const std::optional<std::string> jinak = model::KlicJinakZapsany(*mn, zkratka, common::TUrovenKlice::Drevina);
    if (!jinak) mn->SetNovyPrvek(zkratka);
    model::TDrevina* d = jinak ? nullptr : mn->GetAktualni();
    if (d) {
      d->SetDR_ZKR(Z.D(23));
      Stav("Z lhp načítám drevinu  " + d->GetCeleOznaceni());
      krok = 2;
      const std::int32_t plochaSkupiny = Z.Cislo(17);
      const std::int64_t zasobaHa =
          plochaSkupiny <= 0 ? 0 : Zaokrouhli(static_cast<double>(Z.Cislo(32)) / plochaSkupiny * 100.0);
      Cele(*d, "ZAST", Z.Cislo(24));
      Cele(*d, "TLOUSTKA", Z.Cislo(27));
      Cele(*d, "VYSKA", Z.Cislo(26));
      // D28 gives the site class as a number, or the genetic class as a text that is none: the site
      // class is read as a column of digits is, and named so; a genetic class gives no site class, and is
      // named where the species row reads it otherwise.
      // The field is two characters wide: a one-letter class pads it on the right, as a dBase field is
      // padded, and is the class alone in either form.
      std::string d28 = Z.D(28);
      d28.erase(d28.find_last_not_of(' ') + 1);
      const bool trida = !sys::CeleCisloDane(common::BezMezer(d28));
      Cele(*d, "BON_A", trida ? sys::CtiCislice(d28).Cislo : Z.Cislo(28));
      Cele(*d, "ZAS_TAB_HA", Z.Cislo(30));
      Cele(*d, "DR_ZAS_CEL", Z.Cislo(32));
      Cele(*d, "DR_ZAS_HA", zasobaHa);
      krok = 3;
      Cele(*d, "POCET_KMENU", 0);
      Cele(*d, "VYCETNI_ZAKLADNA", 0);
      Text(*d, "GEN_KLAS", d28);
      if (const std::string proc = trida ? d->ProcGEN_KLASJinak(d28) : std::string(); !proc.empty())
        Z.OhlasPole(28, "lhp160-genklas", "jako genetická třída GEN_KLAS " + proc);
      Text(*d, "IMISE", Z.D(61));
      Text(*d, "DR_KVAL", Z.D(45));
      Realne(*d, "PLOCHA_DREVINY", Z.Cislo(25) / 100.0);
      Text(*d, "ZPZADZAS", "8");
      Cele(*d, "DR_TV", Z.Cislo(44));
      Cele(*d, "N_ProcentoTV", Z.Cislo(43));
      Cele(*d, "N_ObjemHaTV", Zaokrouhli(static_cast<double>(zasobaHa) * Z.Cislo(43) / 100.0));
      Text(*d, "ZpZadTV", "3");
      Cele(*d, "DR_TO", Z.Cislo(40));
      Text(*d, "ZpZadTO", "1");
    } else {
      // The species is in the storey already: the record's storey values still count, its species values
      // are left out.
      Z.OhlasPole(23, "lhp160-drevina",
                  "je dřevina \"" + common::Trimmed(jinak ? *jinak : zkratka) +
                      "\", kterou etáž už má z dřívější věty: vyskytuje se duplicitní drevina; údaje dřeviny z této "
                      "věty se nenačtou.");
    }
    krok = 4;
    Realne(et, "PRO_P", CtiRealne(et, "PRO_P") + Z.Cislo(47) / 100.0);
    Prorezavka(et);
    const double tv = CtiRealne(et, "TV_P") + Z.Cislo(42) / 100.0;
    Realne(et, "TV_P", tv);
    if (!NulaNaTriMista(tv)) {
      Text(et, "TV_NAL", Z.D(46));
      Cele(et, "TV_POC", 1);
      if (common::BezMezer(et.GetPropertyStringByName("TV_NAL")) == "3") {
        Text(et, "TV_NAL", "1");
        Cele(et, "TV_POC", 2);
      }
    }
    const double to = CtiRealne(et, "TO_P") + Z.Cislo(39) / 100.0;
    Realne(et, "TO_P", to);
    if (!NulaNaTriMista(to)) {
      Text(et, "TO_NAL", Z.D(46));
      Text(et, "TO_DUVOD", "1");
    }
    krok = 5;
    Zalesneni(et);
    if (d) Poskozeni(*d);
    Z.Next();
  } catch (const std::exception&) {
    Hlaseni("lhp160-chyba", " bacha NactiDrevinaZalesneni chyb=" + std::to_string(krok));
  }
}

void TStavitel::Zalesneni(model::TEtaz& et) {
  static const int kTrojice[3][3] = {{48, 49, 50}, {51, 52, 53}, {54, 55, 56}};
  for (const auto& t : kTrojice) {
    const std::int32_t kod = Z.Cislo(t[0]);
    if (kod == 0) continue;
    const std::string zkratka = ZkratkaStarehoKoduDreviny(kod);
    model::TZalesneniMN* mn = et.GetZalesneniMN();
    mn->SetNovyPrvek(zkratka);
    model::TZalesneni* z = mn->GetAktualni();
    if (!z) {
      Z.OhlasPole(t[0], "lhp160-zalesneni",
                  "je dřevina k zalesnění, kterou etáž už má: vyskytuje se duplicitní drevina k zalesnění; "
                  "zalesnění z pole se nenačte.");
      continue;
    }
    z->SetZAL_DR(zkratka);
    Stav("Z lhp načítám zalesnění  " + z->GetCeleOznaceni());
    Text(*z, "ZAL_DRUH", Z.D(t[1]));
    Realne(*z, "ZAL_P", Z.Cislo(t[2]) / 100.0);
    Cele(*z, "ZpZadZal", 2);
  }
}

void TStavitel::Poskozeni(model::TDrevina& dr) {
  static const int kDvojice[2][2] = {{33, 34}, {35, 36}};
  for (int i = 0; i < 2; ++i) {
    const std::int32_t druh = Z.Cislo(kDvojice[i][0]);
    if (druh == 0) continue;
    model::TPoskozeniMN* mn = dr.GetPoskozeniMN();
    mn->SetNovyPrvek(Z.D(kDvojice[i][0]));
    model::TPoskozeni* p = mn->GetAktualni();
    if (!p) {
      Z.OhlasPole(kDvojice[i][0], "lhp160-poskozeni",
                  "je poškození, které dřevina už má: vyskytuje se duplicitní označení poškození; poškození z "
                  "pole se nenačte.");
      continue;
    }
    Stav(std::string(i == 0 ? "Z lhp načítám 1.poskozeni  " : "Z lhp načítám 2.poskozeni  ") + p->GetCeleOznaceni());
    p->SetPOSKOZ_D(druh);
    // The setter names the row by the bare number; it keeps the code as the record writes it ("09").
    p->SetName(mn->GetPredponaName() + " " + Z.D(kDvojice[i][0]));
    Cele(*p, "POSKOZ_ST", druh);
    Cele(*p, "POSKOZ_R", static_cast<std::int64_t>(Z.Cislo(kDvojice[i][1])) * 10);
  }
}

}  // namespace

std::string ZkratkaStarehoKoduDreviny(std::int32_t kod) {
  for (const TStaryKod& k : kStareKody) {
    if (k.Kod != kod) continue;
    std::string z = k.Zkratka;
    if (z.size() < 3) z += ' ';
    return z;
  }
  return "   ";
}

std::string DnesniDatumText() {
  const std::time_t ted = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm t{};
  localtime_r(&ted, &t);
  return std::to_string(t.tm_mday) + "." + std::to_string(t.tm_mon + 1) + "." + std::to_string(t.tm_year + 1900);
}

void NactiLHCzVetyLHP(model::TLHC& lhc, TUnivStareLHP& zdroj, db::TSession& session, bool* ohlaseno) {
  const std::string kodText = zdroj.D(2) + zdroj.D(3) + zdroj.D(4) + zdroj.D(5);
  const std::int32_t kod = common::NaCeleCislo(kodText);
  Cele(lhc, "LHC_KOD", kod);
  Text(lhc, "LHC_NAZ", "Ze staré věty :" + kodText + "  " + zdroj.D(1));
  Text(lhc, "LHP_OD", DnesniDatumText());
  Text(lhc, "LHP_DO", "");
  Text(lhc, "PUVOD_DAT", "LHP 160");
  // The unit's row of the program's list of units (key: the code as text, A empty).
  try {
    db::TTable t(session);
    t.SetTableName(sys::FindNoCase(sys::ProgramFolder() / "ciselnik" / "SEZLHC00.DB").string());
    t.ReadOnlyTable = true;
    t.Open();
    const db::TField& fKod = t.FieldByName("LHC_KOD");
    const db::TField* fA = t.FindField("A");
    const std::string hledany = std::to_string(kod);
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string k = common::Trimmed(fKod.AsString());
      if (k != hledany && !(common::JeCislo(k) && common::NaCeleCislo(k) == kod)) continue;
      if (fA && !common::Trimmed(fA->AsString()).empty()) continue;
      for (const char* jmeno : {"LHP_OD", "LHP_DO", "LHC_NAZ"})
        if (const db::TField* f = t.FindField(jmeno)) Text(lhc, jmeno, f->IsNull() ? std::string() : f->AsString());
      break;
    }
    t.Close();
  } catch (const std::exception&) {
    if (ohlaseno != nullptr && *ohlaseno) return;
    if (ohlaseno != nullptr) *ohlaseno = true;
    ui::Ui().ShowMessage("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC", ui::TMessageKind::Warning);
  }
}

model::TOddeleni& NactiOddeleni_LHP(model::TLHC& lhc, TUnivStareLHP& zdroj, const TStavLHP& stav) {
  auto* odd = new model::TOddeleni();
  lhc.GetOddeleniMN()->AddElement(odd);
  TStavitel(zdroj, stav).Oddeleni(*odd);
  return *odd;
}

}  // namespace dozizi::forestunit::lhp160
