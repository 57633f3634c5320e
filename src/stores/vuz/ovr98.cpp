// ovr98.cpp — the VUZ 98–2011 data module: folders, databases, switches, write sessions.
#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "stores/vuz/ovr98.h"

#include <utility>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

#include "common/textychyb.h"
#include "common/rowid.h"
#include "common/slozkanastaveni.h"
#include "common/souborytabulek.h"
#include "common/texthelpers.h"
#include "common/vyplnenitabulky.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablelock.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

TNastaveniOvr98& NastaveniOvr98() {
  static TNastaveniOvr98 nastaveni;
  return nastaveni;
}

namespace {

// A switch of ZUD.INI: on exactly when the value, upper-cased and without blanks, is "ANO" (an empty
// value is off, whatever the default).
bool Prepinac(const sys::TIniFile& ini, std::string_view klic, std::string_view vychozi) {
  return sys::Upper(common::BezMezer(ini.ReadString("ObecneParametry", klic, vychozi))) == "ANO";
}

}  // namespace

void NactiZudIni(const fs::path& adresarZUD, model::TNastaveniModelu& p) {
  const sys::TIniFile ini(sys::FindNoCase(adresarZUD / "zud.ini"));
  p.VerzeProPark = Prepinac(ini, "VerzeProNarodniPark", "CHYB");
  p.VerzeProROZEridid = Prepinac(ini, "VerzeProROZEridid", "CHYB");
  p.VerzeProRirov = Prepinac(ini, "VerzeProRIROV", "CHYB");
  p.Katastr6mist9Mist = ini.ReadString("ObecneParametry", "Katastr6mist9Mist", "dleDat");
  p.VerzeProCesSvyc = Prepinac(ini, "VerzeProRaridUvazevazi", "CHYB");
  p.ODVOZ_TEZzHS = Prepinac(ini, "ODVOZ_TEZzHS", "CHYB");
  p.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt =
      Prepinac(ini, "VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt", "CHYB");
  const std::string mzd = ini.ReadString("ObecneParametry", "ZpusobVyplneniPovinnehoMZD", "dleTamviky2011");
  p.ZpusobVyplneniPovinnehoMZD = model::TZpusobVyplneniPovinnehoMZD::normalne;
  if (mzd == "dleBrondy") p.ZpusobVyplneniPovinnehoMZD = model::TZpusobVyplneniPovinnehoMZD::dleBrondy;
  if (mzd == "dleTamviky2011") p.ZpusobVyplneniPovinnehoMZD = model::TZpusobVyplneniPovinnehoMZD::dleTamviky2011;
  p.probirky_Z_Tabulky = Prepinac(ini, "probirky_Z_Tabulky", "CHYB");
  p.ZasetrovatHodnotnePrimesy = Prepinac(ini, "ZasetrovatHodnotnePrimesy", "CHYB");
  p.PocitatHSdleZUDWinPostaru = Prepinac(ini, "PocitatHSdleZUDWinPostaru", "ANO");
  p.triditKategoriePredHSdleKLMWIN = Prepinac(ini, "triditKategoriePredHSdleKLMWIN", "NE");
  p.DoplnovatKtgZvlOchrZeSamostTabulek = Prepinac(ini, "DoplnovatKtgZvlOchrZeSamostTabulek", "ANO");
  p.CelOddZahrn = Prepinac(ini, "CelOddZahrn", "NE");
  p.CiselnikZvlStBezOchrPrir = Prepinac(ini, "CiselnikZvlStBezOchrPrir", "ANO");
}

struct TOvr98::TDatabaze {
  db::TDatabase Data, Ciselnik, Zud;
  explicit TDatabaze(db::TSession& s)
      : Data(s, VolneJmenoDatabaze(s, "DB_TX98")),
        Ciselnik(s, VolneJmenoDatabaze(s, "DB_CIS98")),
        Zud(s, VolneJmenoDatabaze(s, "DB_ZUD98")) {}
};

TOvr98::TOvr98(db::TSession& session, TRezimOtevreni rezim, std::string adresar)
    : TModulVuz(session, rezim), TB_LHC(session), TB_ODD(session), TB_DL(session), TB_Porost(session), TB_SK(session), TB_PS_POZN(session),
      TB_POR_POZN(session), TB_PREKRYV1(session), Tb_ZvlSt(session), Tb_BZL(session), Tb_jine(session),
      Tb_OST(session), TB_ETAZ(session), TB_DR(session), Tb_Poskoz(session), TB_TEZOB(session), TB_NAVRH(session),
      TB_Pror(session), TB_ZAL(session), Tb_navrh1(session), TB_ID(session), TB_ORGUR1(session),
      TB_ORGUR2(session), TB_ORGUR3(session), tb_Majetky(session), tb_Katastry(session), Tb_OLH(session),
      Tb_HS(session), Tb_MelDrev(session) {
  FDanyAdresar = std::move(adresar);
  for (const std::string& heslo : NastaveniOvr98().HeslaTabulek) {
    FSession.RemovePassword(heslo);
    FSession.AddPassword(heslo);
  }
  UrciAdresar();
  try {
    const auto cteni = ZamkniZdrojProCteni();
    if (FRezim == TRezimOtevreni::Zapis) ZalozPracovniAdresar();
    PripravDatabaze();
    NactiZudIni(FAdresarZUD, model::NastaveniModelu());
    if (!fs::exists(sys::FindNoCase(sys::ProgramFolder() / "CISELNIK" / "ZVL_STBzOchr.DB")))
      model::NastaveniModelu().CiselnikZvlStBezOchrPrir = false;
    PropojTabulky();
    OtevriZUD();
    OtevriCiselnikyZUD();
    OtevriSoubory1();
    {
      // Closed and opened again: the second opening takes back what the first read, where nothing
      // changed the file in between.
      const db::TSession::TKeepStores drzene(FSession);
      ZavriSoubory1();
      OtevriSoubory1();
    }
  } catch (...) {
    UklidNeuspesnehoOtevreni();
    throw;
  }
}

TOvr98::~TOvr98() { UkonciPriZaniku(); }

std::string TOvr98::ZvolAdresar() {
  TNastaveniOvr98& n = NastaveniOvr98();
  sys::TIniFile ini(sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"));
  const char* klic = n.RezimNacitani ? "DataNacist" : "DATA";
  std::string text = common::CtiNastaveni(ini, "DATABASE", klic, "path=\\qzd\\data\\zdroj");
  const std::string manager = ini.ReadString("DATABASE", "MANAGER", "ANO");
  if (manager != "NE" && !n.NeptatSeNaAdresar) {
    const std::string dotaz =
        n.RezimNacitani ? "Vyhledej adresář dat taxu ze kterého budeš načítat." : "Vyhledej adresář dat taxu.";
    const std::string vyber = common::VyberAdresarDat(n.PovolitNovyAdresar, sys::Utf8Copy(text, 5), dotaz,
                                                      common::TUkazstGrmZdr::ukazZdroje);
    if (vyber == ui::kNicSeNevybralo) {
      const std::string zprava = "Neúspěšné otevření souboru s údaji.";
      ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
      throw EPrikazPrerusen(zprava);
    }
    text = "PATH=" + vyber;
    common::ZapamatujVNastaveni(ini, "DATABASE", klic, text);   // the choice stands when it cannot be saved
  }
  const std::size_t rovno = text.find('=');
  return rovno == std::string::npos ? text : text.substr(rovno + 1);
}

fs::path TOvr98::SlozkaDat(const std::string& cesta) {
  return SlozkaZaOdkazem(sys::FindNoCase(sys::NativePath(cesta)));
}

void TOvr98::UrciAdresar() {
  TNastaveniOvr98& n = NastaveniOvr98();
  const sys::TIniFile ini(sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"));
  n.TransliterovatTabulku =
      sys::Upper(common::BezMezer(ini.ReadString("DATABASE", "transliterovatTabulku", "NE"))) == "ANO";
  const std::string data = FDanyAdresar.empty() ? ZvolAdresar() : FDanyAdresar;
  FCestaDat = data;
  const std::size_t lomitko = data.find_last_of("\\/");
  const std::string zud = (lomitko == std::string::npos ? std::string() : data.substr(0, lomitko + 1)) + "ZUD";
  FAdresarZdroje = SlozkaDat(data);
  FAdresarZUD = SlozkaDat(zud);
}

void TOvr98::PripravDatabaze() {
  FDb = std::make_unique<TDatabaze>(FSession);
  FDb->Data.Params = {"PATH=" + AdresarTabulek().string()};
  FDb->Data.Open();
  FDb->Ciselnik.Params = {"PATH=" + (sys::ProgramFolder() / "CISELNIK").string()};
  // A write session makes the ZUD folder when it is not there; a store read without one is refused
  // (naming the folder) when its database opens.
  ZalozAdresarZUD();
  FDb->Zud.Params = {"PATH=" + FAdresarZUD.string()};
  FDb->Zud.Open();
}

const std::string& TOvr98::JmenoDatabazeDat() const { return FDb->Data.DatabaseName(); }
const std::string& TOvr98::JmenoDatabazeCiselniku() const { return FDb->Ciselnik.DatabaseName(); }
const std::string& TOvr98::JmenoDatabazeZUD() const { return FDb->Zud.DatabaseName(); }

void TOvr98::PrepniDatabaziTabulek(TDatabazeModulu databaze, const std::string& noveJmeno) {
  db::TDatabase& d = databaze == TDatabazeModulu::Data        ? FDb->Data
                     : databaze == TDatabazeModulu::Ciselniky ? FDb->Ciselnik
                                                               : FDb->Zud;
  const std::string stare = d.DatabaseName();
  if (stare == noveJmeno) return;
  if (db::TDatabase* jina = FSession.FindDatabase(noveJmeno); jina && jina != &d)
    throw db::EDatabaseError("Duplicate database name \"" + noveJmeno + "\"");
  std::vector<db::TTable*> tabulky = DatoveTabulky();
  for (db::TTable* t : ZudTabulky()) tabulky.push_back(t);
  for (auto& [soubor, t] : FCiselnikoveTabulky) tabulky.push_back(t.get());
  std::vector<db::TTable*> presunute, otevrene;
  // The files stay where they were: the tables open again on what they held.
  const db::TSession::TKeepStores drzene(FSession);
  for (db::TTable* t : tabulky) {
    if (t->DatabaseName() != stare) continue;
    presunute.push_back(t);
    if (!t->Active()) continue;
    PostujKdyzEdituje(*t);
    t->Close();
    otevrene.push_back(t);
  }
  const bool spojena = d.Connected();
  d.SetDatabaseName(noveJmeno);
  if (spojena) d.Open();
  for (db::TTable* t : presunute) t->SetDatabaseName(noveJmeno);
  for (db::TTable* t : otevrene) t->Open();
}

void TOvr98::PropojTabulky() {
  const std::pair<db::TTable*, const char*> tabulky[] = {
      {&TB_LHC, "LHC.DB"},        {&TB_ODD, "ODDELENI.DB"},     {&TB_DL, "DILEC.DB"},     {&TB_Porost, "POROST.DB"},
      {&TB_SK, "PS.DB"},          {&TB_PS_POZN, "PS_POZN.DB"},  {&TB_POR_POZN, "POR_POZN.DB"},
      {&TB_PREKRYV1, "PREKRYV.DB"}, {&Tb_ZvlSt, "ZvlSt.DB"},    {&Tb_BZL, "BEZLESI.DB"},  {&Tb_jine, "JINE_POZ.DB"},
      {&Tb_OST, "OST_POZ.DB"},    {&TB_ETAZ, "ETAZ.DB"},        {&TB_DR, "DREVINA.DB"},   {&Tb_Poskoz, "POSKOZ.DB"},
      {&TB_TEZOB, "NAVRH.DB"},    {&TB_NAVRH, "NAVRH.DB"},      {&TB_Pror, "NAVRH.DB"},   {&TB_ZAL, "NAVRH.DB"},
      {&Tb_navrh1, "navrh.db"},   {&TB_ID, "ID.DB"}};
  // Every table is read as a table of its kind: a file of other columns in its place stops the
  // opening, naming it and the column it lacks, instead of reading as a table of empty values.
  for (auto [t, soubor] : tabulky) {
    t->SetDatabaseName(JmenoDatabazeDat());
    t->SetTableName(soubor);
    t->RequiredFields = SloupceDruhu(TabulkySady98(), soubor);
  }
  for (auto [t, soubor] : {std::pair{&TB_ORGUR1, "ORGUR1.DB"}, {&TB_ORGUR2, "ORGUR2.DB"}, {&TB_ORGUR3, "ORGUR3.DB"},
                           {&tb_Majetky, "MAJETKY.DB"}, {&tb_Katastry, "KATASTRY.DB"}, {&Tb_OLH, "OLH.DB"},
                           {&Tb_HS, "TAB_HS.DB"}, {&Tb_MelDrev, "MEL_DREV.DB"}}) {
    t->SetDatabaseName(JmenoDatabazeZUD());
    t->SetTableName(soubor);
    t->RequiredFields = SloupceDruhu(TabulkySady98(), soubor);
  }
  TB_DL.SetMasterSource(&TB_ODD, "ID");
  TB_Porost.SetMasterSource(&TB_DL, "ID");
  for (db::TTable* t : {&TB_SK, &TB_POR_POZN, &TB_PREKRYV1, &Tb_ZvlSt, &Tb_BZL, &Tb_jine, &Tb_OST})
    t->SetMasterSource(&TB_Porost, "ID");
  TB_PS_POZN.SetMasterSource(&TB_SK, "ID");
  TB_ETAZ.SetMasterSource(&TB_SK, "ID");
  TB_DR.SetMasterSource(&TB_ETAZ, "ID");
  Tb_Poskoz.SetMasterSource(&TB_DR, "ID");
  Tb_navrh1.SetMasterSource(&TB_ETAZ, "ID");
  for (db::TTable* v : {&TB_TEZOB, &TB_NAVRH, &TB_ZAL, &TB_Pror})
    v->AfterOpen = [this](db::TDataSet&) { nastavSetrange1(); };
  TB_ETAZ.AfterPost = [this](db::TDataSet&) { nastavSetrange1(); };
  // Areas are kept to hundredths; a stand group always has a mark.
  const auto zaokrouhli = [](db::TDataSet& t, std::initializer_list<const char*> sloupce) {
    for (const char* n : sloupce)
      if (db::TField* f = t.FindField(n); f && !f->IsNull()) f->SetAsFloat(common::ZaokrouhliNa2(f->AsFloat()));
  };
  TB_SK.BeforePost = [zaokrouhli](db::TDataSet& t) {
    if (db::TField* f = t.FindField("PSK"); f && common::Trimmed(f->AsString()).empty()) f->SetAsString("vv");
    zaokrouhli(t, {"PSK_P0", "PSK_V", "PSK_P"});
  };
  TB_ETAZ.BeforePost = [zaokrouhli](db::TDataSet& t) { zaokrouhli(t, {"ETAZ_PP", "ETAZ_PS"}); };
  // A new thinning row starts from the current storey and species. Its ID comes with its first post.
  TB_NAVRH.AfterInsert = [this](db::TDataSet& t) { VychoziNavrh(t, 11); };
  PripojPravidlo(TPravidlo98::DrevinaPoUlozeni);
  PripojPravidlo(TPravidlo98::ZalesneniPredUlozenim);
  // A species row left without its code gives way to the next one.
  TB_DR.BeforeInsert = [](db::TDataSet& t) {
    if (!t.IsEmpty() && t.State() == db::TDataSetState::Browse &&
        common::Trimmed(t.FieldByName("DR_ZKR").AsString()).empty())
      t.Delete();
  };
  TB_ETAZ.AfterScroll = [this](db::TDataSet&) { nastavSetrange1(); };
}

std::vector<db::TTable*> TOvr98::DatoveTabulky() {
  return {&TB_SK,     &TB_ETAZ,    &TB_DR,       &TB_NAVRH,    &Tb_navrh1, &TB_TEZOB, &TB_ZAL,
          &TB_Pror,   &Tb_Poskoz,  &TB_LHC,      &TB_ODD,      &TB_DL,     &TB_Porost, &TB_POR_POZN,
          &TB_PS_POZN, &TB_PREKRYV1, &Tb_ZvlSt,  &Tb_BZL,      &Tb_jine,   &Tb_OST,   &TB_ID};
}

fs::path TOvr98::SouborTabulky(const db::TTable& tabulka) const { return tabulka.FilePath(); }

void TOvr98::OtevriZUD() {
  const fs::path zud = FAdresarZUD;
  // ORGUR1 and ORGUR2: a missing table is created (by a write session, which takes it away again when
  // it ends without its commit) and offered for filling; a reading module leaves it missing, its list
  // empty. One that exists but does not open ends the opening, naming it: a command that read on
  // without it would not do all it says.
  for (auto [t, vyzva] : {std::pair{&TB_ORGUR1, "Zapiš čiselník správ( lesních závodů )."},
                          {&TB_ORGUR2, "Zapiš čiselník revírů"}}) {
    if (!fs::exists(sys::FindNoCase(zud / t->TableName()))) {
      if (ZalozTabulkuZUD(t->TableName())) {
        t->Open();
        common::NabidniTabulkuKVyplneni(*t, vyzva);
      }
      continue;
    }
    t->Open();
  }
  // ORGUR3 is optional: a missing one leaves its list empty, one that is there is read whole or stops.
  if (fs::exists(sys::FindNoCase(zud / "ORGUR3.DB"))) TB_ORGUR3.Open();
  for (const TTabulka98& t : TabulkySady98()) {
    if (!t.VZud || std::string_view(t.Soubor).starts_with("ORGUR")) continue;
    // The unit's code lists are opened by OtevriCiselnikyZUD.
    if (sys::SameTextAscii(t.Soubor, "MAJETKY.DB") || sys::SameTextAscii(t.Soubor, "KATASTRY.DB") ||
        sys::SameTextAscii(t.Soubor, "OLH.DB") || sys::SameTextAscii(t.Soubor, "TAB_HS.DB") ||
        sys::SameTextAscii(t.Soubor, "MEL_DREV.DB"))
      continue;
    if (!fs::exists(sys::FindNoCase(zud / t.Soubor))) {
      ZalozTabulkuZUD(t.Soubor);
      continue;
    }
    db::TTable zkouska(FSession);
    zkouska.SetDatabaseName(JmenoDatabazeZUD());
    zkouska.SetTableName(t.Soubor);
    zkouska.Open();
    zkouska.Close();
  }
}

bool TOvr98::ZalozTabulkuZUD(const std::string& soubor) {
  try {
    return ZalozChybejiciTabulkyZUD(TabulkySady98(), soubor);
  } catch (const db::EDatabaseError& e) {
    const std::string jmeno = sys::SameTextAscii(soubor, "CisSCHU.DB") ? "CisSchu.DB" : soubor;
    std::throw_with_nested(EChybaZdroje("nemuzu vytvorit tabulku \"" + jmeno + "\": " + common::TextChyby(e)));
  }
}

// A new store's ZUD folder also gets the export list of the exchange-standard exports unless it has a
// ZUD.INI.
void TOvr98::ZalozPrazdnouSadu(const fs::path& adresar) {
  ZalozPrazdnouSadu98(FSession, adresar, {});
  // The ZUD folder and its tables as the session makes them: gone again when it ends without its commit.
  ZalozAdresarZUD();
  ZalozChybejiciTabulkyZUD(TabulkySady98());
  std::error_code ec;
  const bool bylIni = fs::exists(sys::FindNoCase(FAdresarZUD / "ZUD.INI"), ec);
  common::DoplnZudIni(FAdresarZUD);
  FZalozenZudIni = !bylIni && fs::exists(sys::FindNoCase(FAdresarZUD / "ZUD.INI"), ec);
}

std::vector<db::TTable*> TOvr98::ZudTabulky() {
  return {&TB_ORGUR1, &TB_ORGUR2, &TB_ORGUR3, &tb_Majetky, &tb_Katastry, &Tb_OLH, &Tb_HS, &Tb_MelDrev};
}

void TOvr98::OtevriCiselnikyZUD() {
  // Owners and cadastral areas; a write session gives KATASTRY its ORP column when it lacks it (a
  // failure leaves it so), and TAB_HS its ODVOZ_TEZ and SEST_DTO: a reading module reads the tables as
  // they are.
  tb_Majetky.Open();
  tb_Katastry.Open();
  try {
    DoplnSloupceZUD(tb_Katastry, {{"ORP", db::TFieldType::Long, 0, 0}});
  } catch (const db::EDatabaseError&) {
  } catch (const EChybaZdroje&) {
  }
  try {
    Tb_OLH.Open();
  } catch (const db::EDatabaseError& e) {
    // The managers are part of what every command reads or writes: without them it would not do all
    // it says.
    std::throw_with_nested(EChybaZdroje("Nelze otevřít tabulku OLH: " + common::TextChyby(e)));
  }
  Tb_HS.Open();
  DoplnSloupceZUD(Tb_HS, {{"ODVOZ_TEZ", db::TFieldType::Alpha, 1, 0}});
  try {
    DoplnSloupceZUD(Tb_HS, {{"SEST_DTO", db::TFieldType::Alpha, 2, 0}});
  } catch (const db::EDatabaseError&) {
  } catch (const EChybaZdroje&) {
  }
  Tb_MelDrev.Open();
}

void TOvr98::ZavriVse() {
  ZavriDataAZud(TB_ID);
}

}  // namespace dozizi::stores::vuz
