// ovr97.cpp — the VUZ 97 data module: folders, databases, tables, table rules, row operations.
#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "common/textychyb.h"
#include "stores/vuz/ovr97.h"

#include <utility>
#include <system_error>

#include "common/rowid.h"
#include "common/species.h"
#include "common/texthelpers.h"
#include "common/vyplnenitabulky.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablelock.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

TNastaveniOvr& NastaveniOvr() {
  static TNastaveniOvr nastaveni;
  return nastaveni;
}

struct TOvr::TDatabaze {
  db::TDatabase Data, Zud, Ciselnik;
  explicit TDatabaze(db::TSession& s)
      : Data(s, VolneJmenoDatabaze(s, "DB_TX")),
        Zud(s, VolneJmenoDatabaze(s, "DB_ZUD")),
        Ciselnik(s, VolneJmenoDatabaze(s, "DB_CIS")) {}
};

TOvr::TOvr(db::TSession& session, TRezimOtevreni rezim, std::string adresar)
    : TModulVuz(session, rezim), TB_LHC(session), TB_ODD(session), TB_DL(session), TB_Porost(session),
      TB_POR_POZN(session), TB_PREKRYV(session), Tb_BZL(session), TB_SK(session), TB_PS_POZN(session),
      TB_ETAZ(session), TB_DR(session), Tb_Poskoz(session), Tb_jine(session), Tb_OST(session), TB_ID(session),
      TB_TEZOB(session), TB_NAVRH(session), TB_Pror(session), TB_ZAL(session), Tb_navrh1(session),
      tb_Majetky(session), tb_Katastry(session), Tb_HS(session), Tb_OLH(session), TB_ORGUR1(session),
      TB_ORGUR2(session), Tb_MelDrev(session) {
  FDanyAdresar = std::move(adresar);
  for (const std::string& heslo : NastaveniOvr().HeslaTabulek) FSession.AddPassword(heslo);
  UrciAdresar();
  try {
    const auto cteni = ZamkniZdrojProCteni();
    if (FRezim == TRezimOtevreni::Zapis) ZalozPracovniAdresar();
    PripravDatabaze();
    PropojTabulky();
    OtevriZUD();
    OtevriSoubory1();
    HL_NAVRH.DataSource = &TB_NAVRH;
    HL_TezOB.DataSource = &TB_TEZOB;
    for (TKSekvenFind* h : {&HL_NAVRH, &HL_TezOB}) {
      h->DataField = "N_Zkratka_Dreviny";
      h->FindStyle = TFindStyle::FromTop;
    }
  } catch (...) {
    UklidNeuspesnehoOtevreni();
    throw;
  }
}

TOvr::~TOvr() { UkonciPriZaniku(); }

void TOvr::UrciAdresar() {
  sys::TIniFile ini(sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"));
  std::string text = common::CtiNastaveni(ini, "DATABASE", "DATA", "path=\\qzd\\data\\zdroj");
  // Only "NE" exactly keeps the stored folder without asking.
  if (!FDanyAdresar.empty()) {
    text = "PATH=" + FDanyAdresar;
  } else if (ini.ReadString("DATABASE", "MANAGER", "ANO") != "NE") {
    const std::string vyber = common::VyberAdresarDat(false, sys::Utf8Copy(text, 5), "Vyhledej adresář dat taxu97.",
                                                      common::TUkazstGrmZdr::neukazZdroje);
    if (vyber == ui::kNicSeNevybralo) {
      const std::string zprava = "Neuspěšné otevření souboru s údaji.";
      ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
      throw EPrikazPrerusen(zprava);
    }
    text = "PATH=" + vyber;
    common::ZapamatujVNastaveni(ini, "DATABASE", "DATA", text);   // the choice stands when it cannot be saved
  }
  const std::size_t rovno = text.find('=');
  FCestaDat = rovno == std::string::npos ? text : text.substr(rovno + 1);
  AdresareZCesty(text, FAdresarZdroje, FAdresarZUD);
}

void TOvr::PripravDatabaze() {
  FDb = std::make_unique<TDatabaze>(FSession);
  FDb->Data.Params = {"PATH=" + AdresarTabulek().string()};
  FDb->Data.Open();
  // A write session makes the ZUD folder when it is not there; a store read without one is refused
  // (naming the folder) when its database opens.
  ZalozAdresarZUD();
  FDb->Zud.Params = {"PATH=" + FAdresarZUD.string()};
  FDb->Zud.Open();
  const fs::path& nastaveny = NastaveniOvr().AdresarCiselniku;
  FAdresarCiselniku = sys::FindNoCase(nastaveny.empty() ? sys::ProgramFolder() / "CISELNIK" : nastaveny);
  FDb->Ciselnik.Params = {"PATH=" + FAdresarCiselniku.string()};
  std::error_code ec;
  if (fs::is_directory(FAdresarCiselniku, ec)) {
    FDb->Ciselnik.Open();
  } else {
    ui::Ui().ShowMessage("Adresář číselníků \"" + FAdresarCiselniku.string() + "\" neexistuje; číselníky nebudou k dispozici.",
                         ui::TMessageKind::Warning);
  }
}

const std::string& TOvr::JmenoDatabazeDat() const { return FDb->Data.DatabaseName(); }
const std::string& TOvr::JmenoDatabazeZUD() const { return FDb->Zud.DatabaseName(); }
const std::string& TOvr::JmenoDatabazeCiselniku() const { return FDb->Ciselnik.DatabaseName(); }

std::vector<db::TTable*> TOvr::DatoveTabulky() {
  return {&TB_SK,  &TB_ETAZ,   &TB_DR,    &TB_NAVRH, &Tb_navrh1,   &TB_TEZOB,    &TB_ZAL,     &TB_Pror,
          &Tb_Poskoz, &TB_LHC, &TB_ODD,   &TB_DL,    &TB_Porost,   &TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV,
          &Tb_BZL, &Tb_jine,   &Tb_OST,   &TB_ID};
}

std::vector<db::TTable*> TOvr::ZudTabulky() {
  std::vector<db::TTable*> v = {&tb_Majetky, &tb_Katastry, &Tb_HS, &Tb_OLH, &TB_ORGUR1, &TB_ORGUR2, &Tb_MelDrev};
  for (auto& [jmeno, t] : FCiselnikoveTabulky)
    if (jmeno.starts_with("Z:")) v.push_back(t.get());
  return v;
}

void TOvr::ZalozPrazdnouSadu(const fs::path& adresar) {
  ZalozPrazdnouSadu97(FSession, adresar, {});
  // The ZUD folder and its tables as the session makes them: gone again when it ends without its commit.
  ZalozAdresarZUD();
  ZalozChybejiciTabulkyZUD(TabulkySady97());
}

void TOvr::PropojTabulky() {
  const std::pair<db::TTable*, const char*> data[] = {
      {&TB_LHC, "LHC.DB"},       {&TB_ODD, "ODDELENI.DB"},   {&TB_DL, "DILEC.DB"},      {&TB_Porost, "POROST.DB"},
      {&TB_POR_POZN, "POR_POZN.DB"}, {&TB_PREKRYV, "PREKRYV.DB"}, {&Tb_BZL, "BEZLESI.DB"}, {&TB_SK, "PS.DB"},
      {&TB_PS_POZN, "PS_POZN.DB"}, {&TB_ETAZ, "ETAZ.DB"},     {&TB_DR, "DREVINA.DB"},    {&Tb_Poskoz, "POSKOZ.DB"},
      {&Tb_jine, "JINE_POZ.DB"}, {&Tb_OST, "OST_POZ.DB"},    {&TB_ID, "ID.DB"},         {&TB_TEZOB, "NAVRH.DB"},
      {&TB_NAVRH, "NAVRH.DB"},   {&TB_Pror, "NAVRH.DB"},     {&TB_ZAL, "NAVRH.DB"},     {&Tb_navrh1, "NAVRH.DB"}};
  // Every table is read as a table of its kind: a file of other columns in its place stops the
  // opening, naming it and the column it lacks, before a row is read or anything written, instead of
  // reading as a table of empty values or of rows that join nothing.
  for (auto [t, soubor] : data) {
    t->SetDatabaseName(JmenoDatabazeDat());
    t->SetTableName(soubor);
    t->RequiredFields = SloupceDruhu(TabulkySady97(), soubor);
  }
  for (auto [t, soubor] : {std::pair{&tb_Majetky, "MAJETKY.DB"}, {&tb_Katastry, "KATASTRY.DB"}, {&Tb_HS, "TAB_HS.DB"},
                           {&Tb_OLH, "OLH.DB"}, {&TB_ORGUR1, "ORGUR1.DB"}, {&TB_ORGUR2, "ORGUR2.DB"},
                           {&Tb_MelDrev, "MEL_DREV.DB"}}) {
    t->SetDatabaseName(JmenoDatabazeZUD());
    t->SetTableName(soubor);
    // A code list of other columns stops the opening, naming it, instead of reading as empty names.
    t->RequiredFields = SloupceDruhu(TabulkySady97(), soubor);
  }
  // A ZUD folder a store of VUZ 98 shares holds the owners as that store writes them, without the
  // column OLH, which no reader of the owners needs (a forest manager by owner reads as none): the
  // store of VUZ 97 beside it stays readable, its conversion repeatable.
  std::erase(tb_Majetky.RequiredFields, std::string("OLH"));
  // Master–detail: each table shows the rows under its parent's current row.
  TB_DL.SetMasterSource(&TB_ODD, "ID");
  TB_Porost.SetMasterSource(&TB_DL, "ID");
  for (db::TTable* t : {&TB_POR_POZN, &TB_PREKRYV, &Tb_BZL, &TB_SK}) t->SetMasterSource(&TB_Porost, "ID");
  TB_PS_POZN.SetMasterSource(&TB_SK, "ID");
  TB_ETAZ.SetMasterSource(&TB_SK, "ID");
  TB_DR.SetMasterSource(&TB_ETAZ, "ID");
  Tb_Poskoz.SetMasterSource(&TB_DR, "ID");
  for (db::TTable* t : {&TB_TEZOB, &TB_NAVRH, &TB_Pror, &TB_ZAL, &Tb_navrh1}) t->SetMasterSource(&TB_ETAZ, "ID");
  Tb_jine.SetMasterSource(&TB_ODD, "ID");
  Tb_OST.SetMasterSource(&TB_ODD, "ID");

  // The views are ranged on the storey whenever they open and whenever the storey moves or is posted.
  for (db::TTable* v : {&TB_TEZOB, &TB_NAVRH, &TB_Pror}) v->AfterOpen = [this](db::TDataSet&) { NastavRozsahyNavrhu(); };
  // Afdurureztion remembers how it was entered: by the species' share ("1") or by its area ("2").
  TB_ZAL.AfterOpen = [this](db::TDataSet& t) {
    NastavRozsahyNavrhu();
    const auto zadano = [](const char* jak) {
      return [jak](db::TField& f) {
        if (db::TField* zp = f.DataSet().FindField("ZpZadTV")) zp->SetAsFittingText(jak);
      };
    };
    if (db::TField* f = t.FindField("N_Procento")) f->OnChange = zadano("1");
    if (db::TField* f = t.FindField("N_Plocha")) f->OnChange = zadano("2");
  };
  TB_ETAZ.AfterScroll = [this](db::TDataSet&) { NastavRozsahyNavrhu(); };
  TB_ETAZ.AfterPost = [this](db::TDataSet&) { NastavRozsahyNavrhu(); };
  TB_ETAZ.AfterOpen = [this](db::TDataSet& t) {
    if (db::TField* hs = t.FindField("HS")) hs->OnChange = [this](db::TField& f) { PrevezmiHS(f); };
  };

  // Areas to hundredths; a stand group always has a mark.
  const auto zaokrouhli = [](db::TDataSet& t, std::initializer_list<const char*> sloupce) {
    for (const char* n : sloupce)
      if (db::TField* f = t.FindField(n); f && !f->IsNull()) f->SetAsFloat(common::ZaokrouhliNa2(f->AsFloat()));
  };
  TB_SK.BeforePost = [zaokrouhli](db::TDataSet& t) {
    if (db::TField* f = t.FindField("PSK"); f && common::Trimmed(f->AsString()).empty()) f->SetAsString("vv");
    zaokrouhli(t, {"PSK_P0", "PSK_V", "PSK_P"});
  };
  TB_ETAZ.BeforePost = [zaokrouhli](db::TDataSet& t) { zaokrouhli(t, {"ETAZ_PP", "ETAZ_PS"}); };

  // Afdurureztion entered in its view: area to hundredths; only planting kinds 1 to 5 with a species
  // of the growth model are kept.
  TB_ZAL.BeforePost = [this](db::TDataSet& t) {
    if (db::TField* f = t.FindField("N_Plocha"); f && !f->IsNull()) {
      // Rounding is no new entry of the area: its rule keeps still meanwhile.
      auto pravidlo = std::move(f->OnChange);
      f->OnChange = nullptr;
      f->SetAsFloat(common::ZaokrouhliNa2(f->AsFloat()));
      f->OnChange = std::move(pravidlo);
    }
    const std::int64_t druh = t.FieldByName("N_Druh_vykonu").AsInteger();
    if (druh >= 1 && druh <= 5) {
      const std::string kod = common::Trimmed(t.FieldByName("N_Zkratka_dreviny").AsString());
      if (kod.empty() || common::SkupinaDreviny(kod) != common::kSkupinaXXX) return;
      const auto text = [](const db::TTable& x, const char* s) {
        return x.Active() && !x.IsEmpty() ? common::Trimmed(x.FieldByName(s).AsString()) : std::string();
      };
      ui::Ui().ShowMessage("Chybně zales.dřevina " + text(TB_ODD, "ODD") + text(TB_DL, "DIL") + text(TB_Porost, "POR") +
                               " " + text(TB_ETAZ, "ETAZ") + " \"" + kod + "\"",
                           ui::TMessageKind::Error);
    }
    t.Cancel();
    if (!t.IsEmpty()) t.Edit();
  };
  PripojPravidla();
}

void TOvr::PrevezmiHS(db::TField& hs) {
  // A management set brings its rotation, regeneration period, number of regenerations and
  // soil-improving share from TAB_HS; whoever writes these columns afterwards has the last word.
  if (!Tb_HS.Active() || Tb_HS.IsEmpty()) return;
  Tb_HS.FindNearest({db::TValue{hs.AsInteger()}});
  if (Tb_HS.Eof()) return;
  db::TDataSet& etaz = hs.DataSet();
  for (const char* s : {"OBMYTI", "OBN_DOBA", "POC_OBNOVY"})
    if (db::TField* f = etaz.FindField(s)) f->SetAsInteger(Tb_HS.FieldByName(s).AsInteger());
  if (db::TField* f = etaz.FindField("MZD")) f->SetAsInteger(Tb_HS.FieldByName("POD_MEL_DR").AsInteger());
}

void TOvr::PripojPravidla() {
  FPravidla = true;
  // A species row left without its code gives way to the next one; so does an empty proposal row.
  const auto prazdnyPryc = [](const char* sloupec) {
    return [sloupec](db::TDataSet& t) {
      if (!t.IsEmpty() && t.State() == db::TDataSetState::Browse &&
          common::Trimmed(t.FieldByName(sloupec).AsString()).empty())
        t.Delete();
    };
  };
  TB_DR.BeforeInsert = prazdnyPryc("DR_ZKR");
  TB_NAVRH.BeforeInsert = prazdnyPryc("N_Zkratka_dreviny");
  TB_TEZOB.BeforeInsert = prazdnyPryc("N_Zkratka_dreviny");
  // A posted species gets its thinning and main-felling rows when the storey has such proposals for
  // fewer species.
  TB_DR.AfterPost = [this](db::TDataSet& t) {
    const int drevin = TB_ETAZ.Active() && !TB_ETAZ.IsEmpty() ? t.RecordCount() : 0;
    for (db::TTable* v : {&TB_NAVRH, &TB_TEZOB}) {
      if (!v->Active()) continue;
      const int navrhu = v->RecordCount();
      if (navrhu >= 1 && navrhu < drevin) {
        PostujKdyzEdituje(*v);
        v->Insert();
        PridelNoveID(TB_ID, *v, "NAVRH");
      }
    }
    PostujKdyzEdituje(TB_ID);
  };
  for (const auto& [v, kod] : {std::pair{&TB_NAVRH, 11}, {&TB_TEZOB, 10}}) {
    v->AfterInsert = [this, druh = kod](db::TDataSet& t) {
      if (t.RecordCount() >= TB_DR.RecordCount()) {
        ui::Ui().ShowMessage("Nelze přidávat, chybí další dřevina.", ui::TMessageKind::Error);
        t.Cancel();
        if (!t.IsEmpty()) t.Edit();
        return;
      }
      VychoziNavrh(t, druh, TB_ETAZ, TB_DR);
    };
  }
}

void TOvr::OdpojPravidla() {
  FPravidla = false;
  for (db::TTable* t : {&TB_DR, &TB_NAVRH, &TB_TEZOB}) {
    t->BeforeInsert = nullptr;
    t->AfterInsert = nullptr;
    t->AfterPost = nullptr;
  }
}

void TOvr::OtevriZUD() {
  const fs::path zud = FAdresarZUD;
  // A missing ORGUR1 or ORGUR2 is created by a write session (which takes it away again when it ends
  // without its commit) and offered for filling; a reading module leaves it missing, its list empty.
  for (auto [t, vyzva] : {std::pair{&TB_ORGUR1, "Zapiš čiselník správ( lesních závodů )."},
                          {&TB_ORGUR2, "Zapiš čiselník revírů"}}) {
    if (!fs::exists(sys::FindNoCase(zud / t->TableName()))) {
      if (ZalozChybejiciTabulkyZUD(TabulkySady97(), t->TableName())) {
        t->Open();
        common::NabidniTabulkuKVyplneni(*t, vyzva);
      }
      continue;
    }
    t->Open();
  }
  for (db::TTable* t : {&tb_Majetky, &tb_Katastry, &Tb_OLH, &Tb_HS, &Tb_MelDrev})
    if (fs::exists(sys::FindNoCase(zud / t->TableName()))) t->Open();
}

void TOvr::OtevriPlochu(db::TTable& t, const std::vector<std::pair<db::TFieldDef, const char*>>& sloupce) {
  if (t.Active()) return;
  try {
    t.Open();
  } catch (const std::exception& e) {
    // Only a missing column is repaired; a table that cannot be read is left as it is.
    throw EChybaZdroje("Tabulku \"" + t.TableName() + "\" nelze otevřít: " + common::ZaznamenejChybu(e));
  }
  for (const auto& [pole, zprava] : sloupce) {
    if (t.FindField(pole.Name)) continue;
    DoplnSloupce(t, {pole});
    ui::Ui().ShowMessage(zprava, ui::TMessageKind::Warning);
  }
}

void TOvr::OtevriSoubory1() {
  for (db::TTable* t : {&TB_SK, &TB_ETAZ, &TB_DR, &TB_NAVRH, &Tb_navrh1, &TB_TEZOB, &TB_ZAL, &TB_Pror, &Tb_Poskoz,
                        &TB_LHC, &TB_ODD, &TB_DL, &TB_Porost, &TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV})
    if (!t->Active()) t->Open();
  const db::TFieldDef vyuziti{"Vyuziti", db::TFieldType::Alpha, 2, 0};
  OtevriPlochu(Tb_BZL, {{vyuziti, "V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Opravy."}});
  OtevriPlochu(Tb_jine, {{vyuziti, "V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy."},
                         {{"Kategorie", db::TFieldType::Alpha, 14, 0},
                          "V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy."}});
  OtevriPlochu(Tb_OST, {{vyuziti, "V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Opravy."}});
  if (!TB_ID.Active()) TB_ID.Open();
}

void TOvr::ZavriVse() {
  ZavriDataAZud(TB_ID);
  for (auto& [jmeno, t] : FCiselnikoveTabulky)
    if (t->Active()) t->Close();
}

db::TTable* TOvr::TabulkaCiselniku(const std::string& soubor, bool zZUD) {
  std::unique_ptr<db::TTable>& t = FCiselnikoveTabulky[(zZUD ? "Z:" : "C:") + soubor];
  if (!t) {
    t = std::make_unique<db::TTable>(FSession);
    t->SetDatabaseName(zZUD ? JmenoDatabazeZUD() : JmenoDatabazeCiselniku());
    t->SetTableName(soubor);
  }
  const fs::path adresar = zZUD ? AdresarZUD() : FAdresarCiselniku;
  // A table that is not there leaves the look-ups empty; one that is there is read as its kind whole,
  // or its failure stops the command that needs it, naming it.
  if (!t->Active() && fs::exists(sys::FindNoCase(adresar / soubor))) {
    t->RequiredFields = SloupceDruhu(TabulkySady97(), soubor);
    t->Open();
  }
  return t.get();
}

// --- rows

namespace {

struct TPopisRadku97 {
  db::TTable TOvr::*Tabulka;
  db::TTable TOvr::*Rodic;
  const char* Citac;   // counter key in ID.DB; nullptr: the row has no ID
};

const TPopisRadku97& Popis97(TRadek97 druh) {
  static const TPopisRadku97 popisy[] = {
      {&TOvr::TB_ODD, &TOvr::TB_LHC, "ODDELENI"},        {&TOvr::TB_DL, &TOvr::TB_ODD, "DILEC"},
      {&TOvr::TB_Porost, &TOvr::TB_DL, "POROST"},        {&TOvr::TB_SK, &TOvr::TB_Porost, "PS"},
      {&TOvr::TB_POR_POZN, &TOvr::TB_Porost, "POR_POZN"}, {&TOvr::TB_PS_POZN, &TOvr::TB_SK, "PS_POZN"},
      {&TOvr::TB_ETAZ, &TOvr::TB_SK, "ETAZ"},            {&TOvr::TB_DR, &TOvr::TB_ETAZ, "DREVINA"},
      {&TOvr::Tb_navrh1, &TOvr::TB_ETAZ, "NAVRH"},       {&TOvr::TB_PREKRYV, &TOvr::TB_Porost, "PREKRYV"},
      {&TOvr::Tb_Poskoz, &TOvr::TB_DR, nullptr},         {&TOvr::Tb_jine, &TOvr::TB_ODD, "JINE_POZ"},
      {&TOvr::Tb_OST, &TOvr::TB_ODD, "OST_POZ"},         {&TOvr::Tb_BZL, &TOvr::TB_Porost, "BEZLESI"},
  };
  return popisy[static_cast<int>(druh)];
}

}  // namespace

db::TTable& TOvr::TabulkaRadku(TRadek97 druh) { return this->*Popis97(druh).Tabulka; }

void TOvr::PridejRadek(TRadek97 druh, const std::function<void(db::TTable&)>& vypln) {
  const TPopisRadku97& p = Popis97(druh);
  VlozRadek(this->*p.Tabulka, this->*p.Rodic, TB_ID, p.Citac, -1, vypln);
}

void TOvr::NastavRozsahyNavrhu() {
  // Every ID of the kinds: the range ends at the kind, not at an ID.
  const db::TValue etaz = TB_ETAZ.Active() && !TB_ETAZ.IsEmpty() ? TB_ETAZ.FieldByName("ID").Value() : db::TValue{};
  const auto rozsah = [&](db::TTable& v, std::int64_t od, std::int64_t po) {
    if (!v.Active()) return;
    PostujKdyzEdituje(v);
    v.SetRange({etaz, db::TValue{od}}, {etaz, db::TValue{po}});
  };
  rozsah(TB_Pror, kDruhProrezavky, kDruhProrezavky);
  rozsah(TB_TEZOB, kDruhTezbyObnovni, kDruhTezbyObnovni);
  rozsah(TB_NAVRH, kDruhTezbyVychovne, kDruhTezbyVychovne);
  rozsah(TB_ZAL, kDruhZalesneniOd, kDruhZalesneniDo);
}

void TOvr::NastavPorost(std::int64_t odd, const std::string& dil, const std::string& por) {
  const db::TValue lhc = TB_LHC.Active() && !TB_LHC.IsEmpty() ? TB_LHC.FieldByName("ID").Value() : db::TValue{};
  PostujKdyzEdituje(TB_ODD);
  TB_ODD.FindNearest({lhc, db::TValue{odd}});
  if (TB_ODD.Eof()) return;
  TB_DL.FindNearest({TB_ODD.FieldByName("ID").Value(), db::TValue{dil}});
  if (TB_DL.Eof()) return;
  TB_Porost.FindNearest({TB_DL.FieldByName("ID").Value(), db::TValue{por}});
}

// --- deleting

void TOvr::SmazVsechnyRadky(db::TTable& t) {
  if (!t.Active()) t.Open();
  PostujKdyzEdituje(t);
  while (!t.IsEmpty()) {
    t.Last();
    t.Delete();
  }
}

void TOvr::SmazVse() {
  if (!TB_ODD.Active()) TB_ODD.Open();
  PostujKdyzEdituje(TB_ODD);
  while (!TB_ODD.IsEmpty()) {
    TB_ODD.Last();
    SmazOddeleni();
  }
}

void TOvr::SmazOddeleni() {
  if (!TB_DL.Active()) TB_DL.Open();
  PostujKdyzEdituje(TB_DL);
  while (!TB_DL.IsEmpty()) {
    TB_DL.Last();
    SmazDilec();
  }
  SmazVsechnyRadky(Tb_jine);
  SmazVsechnyRadky(Tb_OST);
  TB_ODD.Delete();
}

void TOvr::SmazDilec() {
  PostujKdyzEdituje(TB_Porost);
  while (!TB_Porost.IsEmpty()) {
    TB_Porost.Last();
    SmazPorost();
  }
  TB_DL.Delete();
}

void TOvr::SmazPorost() {
  PostujKdyzEdituje(TB_SK);
  while (!TB_SK.IsEmpty()) {
    TB_SK.Last();
    SmazSkupinu();
  }
  SmazVsechnyRadky(Tb_BZL);
  SmazVsechnyRadky(TB_POR_POZN);
  TB_Porost.Delete();
}

void TOvr::SmazSkupinu() {
  PostujKdyzEdituje(TB_ETAZ);
  for (TB_ETAZ.First(); !TB_ETAZ.Eof(); TB_ETAZ.Next()) {
    SmazTV();
    SmazTO();
    SmazPror();
    SmazZal();
    SmazDrevinu();
  }
  SmazVsechnyRadky(TB_ETAZ);
  SmazVsechnyRadky(TB_PS_POZN);
  TB_SK.Delete();
}

void TOvr::SmazDrevinu() {
  PostujKdyzEdituje(TB_DR);
  for (TB_DR.First(); !TB_DR.Eof(); TB_DR.Next()) SmazPoskoz();
  SmazVsechnyRadky(TB_DR);
}

void TOvr::SmazPoskoz() { SmazVsechnyRadky(Tb_Poskoz); }

void TOvr::SmazTV() {
  NastavRozsahyNavrhu();
  SmazVsechnyRadky(TB_NAVRH);
}
void TOvr::SmazTO() {
  NastavRozsahyNavrhu();
  SmazVsechnyRadky(TB_TEZOB);
}
void TOvr::SmazPror() {
  NastavRozsahyNavrhu();
  SmazVsechnyRadky(TB_Pror);
}
void TOvr::SmazZal() {
  NastavRozsahyNavrhu();
  SmazVsechnyRadky(TB_ZAL);
}

}  // namespace dozizi::stores::vuz
