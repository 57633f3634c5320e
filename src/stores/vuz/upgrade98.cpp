// upgrade98.cpp — opening the data tables of a VUZ 98 set with the upgrade to the current layout, and
// the column groups added when an operation is about to need them.
//
// Every change of a table's columns goes through the data layer's restructure, which writes the new
// table beside the old one and replaces it only when every change succeeded; changes that also move
// values (widening a land-use text, the national park's storey code) are made on a working copy in the
// program's folder that replaces the table only at the end. Each column is tested on its own before
// it is added, so a second pass adds nothing.
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <system_error>

#include "common/rowid.h"
#include "common/souborytabulek.h"
#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "model/obecnylesniprvek.h"
#include "platform/db/databaseerror.h"
#include "platform/db/restructure.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;
using db::TFieldDef;
using db::TFieldType;

namespace {

TFieldDef Int(const char* n) { return {n, TFieldType::Long, 0, 0}; }
TFieldDef Txt(const char* n, int w) { return {n, TFieldType::Alpha, w, 0}; }
TFieldDef Flt(const char* n) { return {n, TFieldType::Number, 0, 0}; }
TFieldDef Dat(const char* n) { return {n, TFieldType::Date, 0, 0}; }

std::vector<TFieldDef> Integery(std::initializer_list<const char*> nazvy) {
  std::vector<TFieldDef> v;
  for (const char* n : nazvy) v.push_back(Int(n));
  return v;
}

// The colour columns of a table as the set's layout lists them. The layout is fixed: each list is made
// once (the writers ask for them with every compartment they save).
const std::vector<TFieldDef>& BarvyTabulky(const std::string& soubor) {
  static std::map<std::string, std::vector<TFieldDef>> seznamy;
  if (const auto it = seznamy.find(soubor); it != seznamy.end()) return it->second;
  std::vector<TFieldDef> v;
  if (const TTabulka98* t = NajdiTabulku98(soubor))
    for (const TSloupec98& s : t->Sloupce)
      if (s.Vrstva == TVrstva::Barvy) v.push_back({s.JmenoSloupce(), s.Typ, s.Sirka, 0});
  return seznamy.emplace(soubor, std::move(v)).first->second;
}

// Runs `kroky` on a working copy of the table file, which replaces the file only when they all
// succeeded; otherwise the copy is removed and the error passed on.
void ZmenPresKopii(db::TSession& session, const fs::path& soubor, const std::function<void(const fs::path&)>& kroky) {
  const fs::path kopie = common::ZkopirujTabulkuDoAdresareProgramu(soubor);
  try {
    kroky(kopie);
    common::VratTabulkuZAdresareProgramu(soubor, kopie);
  } catch (...) {
    std::error_code ec;
    fs::remove(kopie, ec);
    fs::remove(common::IndexTabulky(kopie), ec);
    throw;
  }
}

// Copies the value of column `zdroj` into column `sloupec` in every row of a table file.
void PrepisSloupec(db::TSession& session, const fs::path& soubor, const std::string& sloupec,
                   const std::string& zdroj) {
  db::TTable t(session);
  t.SetDatabaseName(soubor.parent_path().string());
  t.SetTableName(soubor.filename().string());
  t.Open();
  for (t.First(); !t.Eof(); t.Next()) {
    t.Edit();
    t.FieldByName(sloupec).SetValue(t.FieldByName(zdroj).Value());
    t.Post();
  }
  t.Close();
}

// When the row routines carry a column's values from a source to a destination: always (whenever the
// table has it), under one of the module's switches, or never (the program adds the column, nothing
// reads or writes it).
enum class TNese { Vzdy, Park, RozeRidid, Nikdy };

struct TSloupecVarianty {
  const char* Soubor;
  TFieldDef Pole;
  TNese Nese;
};

// The columns that operations add to a set beyond the current layout (the on-demand groups and the
// customer variants of the opening pass), with what carries their values.
const std::vector<TSloupecVarianty>& SloupceVariant() {
  static const std::vector<TSloupecVarianty> v = [] {
    std::vector<TSloupecVarianty> s;
    const auto pridej = [&s](const char* soubor, TNese nese, std::initializer_list<TFieldDef> pole) {
      for (const TFieldDef& d : pole) s.push_back({soubor, d, nese});
    };
    pridej("PS.DB", TNese::Vzdy,
           {Txt("StareOzn", 25), Int("StareOzn_br"), Int("CIL_HS"), Int("CIL_HS_br"), Txt("MNG_REZIM", 4),
            Int("MNG_REZIM_br"), Txt("FACE", 1), Txt("BOTANLOK", 10), Txt("ZOOLLOK", 10), Txt("StupPrir", 3),
            Txt("TYPMANAG", 12)});
    pridej("PS.DB", TNese::Park, {Txt("STP", 3), Txt("DIL_PLO", 3), Txt("ST_PR", 4), Txt("SP_MNG", 4), Txt("NPS_Z_CIS", 5)});
    pridej("PS.DB", TNese::Nikdy,
           {Int("TYP_POR"), Txt("PrirStan", 10), Txt("Biotop", 10), Txt("RSO", 6), Txt("Revize", 10),
            Txt("Prioritni", 4), Int("Rok_Sum"), Txt("StupPriroz", 3), Txt("KodLokDruh", 10)});
    pridej("ETAZ.DB", TNese::Park, {Txt("STR_VRS", 3)});
    // The stocking colour of the 2011 sets, which the storey writer fills whenever the table has it.
    pridej("ETAZ.DB", TNese::Vzdy, {Int("ZAKM_ET_br")});
    pridej("ETAZ.DB", TNese::Nikdy, {Txt("TL_TR", 5), Int("ZAP")});
    pridej("POROST.DB", TNese::Park, {Txt("ZONACE", 3), Int("CISLO_ZONY")});
    pridej("POROST.DB", TNese::RozeRidid, {Txt("Vyb_Les", 1), Int("BezPrir")});
    pridej("DREVINA.DB", TNese::RozeRidid,
           {Int("TVyb"), Int("TL8_16"), Int("TL16_24"), Int("TL24_36"), Int("TL36_52"), Int("TL52_72"), Int("TL72_plus")});
    for (const char* soubor : {"BEZLESI.DB", "JINE_POZ.DB"})
      pridej(soubor, TNese::Vzdy, {Txt("MNG_REZIM", 4), Int("MNG_REZIM_br")});
    return s;
  }();
  return v;
}

// The tables whose rows the writers make one for each element (the element taking the row's ID), so
// that each row written is known to come from the source row of the element's former ID.
bool RadkyPrvku(const std::string& soubor) {
  for (const char* s : {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "PS.DB", "ETAZ.DB", "DREVINA.DB", "PREKRYV.DB",
                        "ZvlSt.DB", "BEZLESI.DB", "JINE_POZ.DB", "OST_POZ.DB"})
    if (sys::SameTextAscii(s, soubor)) return true;
  return false;
}

// Walks every row of the module's compartment tables through their links (each table shows the rows
// of its parent's current row): compartments, subcompartments, stands with their categories, special
// statuses and land rows, stand groups, storeys and species rows.
// Without `f` the tables are only opened and their rows being edited posted.
void ProjdiRadky(TOvr98& m, const std::function<void(db::TTable&)>& f) {
  for (db::TTable* t : {&m.TB_ODD, &m.TB_DL, &m.TB_Porost, &m.TB_SK, &m.TB_ETAZ, &m.TB_DR, &m.TB_PREKRYV1, &m.Tb_ZvlSt,
                        &m.Tb_BZL, &m.Tb_jine, &m.Tb_OST}) {
    if (!t->Active()) t->Open();
    PostujKdyzEdituje(*t);
  }
  if (!f) return;
  const auto kazdy = [&f](db::TTable& t, const std::function<void()>& pod) {
    for (t.First(); !t.Eof(); t.Next()) {
      f(t);
      if (pod) pod();
    }
  };
  kazdy(m.TB_ODD, [&] {
    kazdy(m.TB_DL, [&] {
      kazdy(m.TB_Porost, [&] {
        for (db::TTable* t : {&m.TB_PREKRYV1, &m.Tb_ZvlSt, &m.Tb_BZL, &m.Tb_jine, &m.Tb_OST}) kazdy(*t, {});
        kazdy(m.TB_SK, [&] { kazdy(m.TB_ETAZ, [&] { kazdy(m.TB_DR, {}); }); });
      });
    });
  });
}

// A value that holds something: neither null, nor a blank text, nor a zero.
bool MaHodnotu(const db::TField& f) {
  if (f.IsNull()) return false;
  const std::string t = common::Trimmed(f.AsString());
  if (t.empty()) return false;
  if (f.DataType() == TFieldType::Alpha) return true;
  return t.find_first_not_of("0.,-+") != std::string::npos;
}

}  // namespace

std::vector<std::string> TOvr98::PrevezmiSloupce(TOvr98& zdroj, bool pridat) {
  const model::TNastaveniModelu& p = model::NastaveniModelu();
  const auto nese = [&p](TNese n) {
    switch (n) {
      case TNese::Vzdy: return true;
      case TNese::Park: return p.VerzeProPark;
      case TNese::RozeRidid: return p.VerzeProROZEridid;
      case TNese::Nikdy: return false;
    }
    return false;
  };
  FPrevzitPoZapisu.clear();
  FPuvodRadku.clear();
  FSledovatPuvod = true;
  std::vector<std::string> neprevzate;
  const std::vector<db::TTable*> cile = DatoveTabulky(), zdroje = zdroj.DatoveTabulky();
  std::set<std::string> hotove;
  for (std::size_t i = 0; i < cile.size() && i < zdroje.size(); ++i) {
    db::TTable& cil = *cile[i];
    const TTabulka98* popis = NajdiTabulku98(fs::path(cil.TableName()).filename().string());
    if (!popis || sys::SameTextAscii(popis->Soubor, "ID.DB") || !hotove.insert(popis->Soubor).second) continue;
    const fs::path soubor = sys::FindNoCase(zdroj.AdresarTabulek() / popis->Soubor);
    if (!fs::exists(soubor)) continue;
    db::TTable t(zdroj.Session());
    t.SetDatabaseName(soubor.parent_path().string());
    t.SetTableName(soubor.filename().string());
    t.Open();
    const std::vector<TFieldDef> sloupceZdroje = t.FieldDefList();
    // A column that no row fills loses nothing when it is not carried.
    const auto vyplnen = [&t](const std::string& sloupec) {
      const db::TField& f = t.FieldByName(sloupec);
      for (t.First(); !t.Eof(); t.Next())
        if (MaHodnotu(f)) return true;
      return false;
    };
    const std::vector<TFieldDef> rozlozeni = PoleTabulky(*popis, TRozlozeni::Vuz2011);
    Otevri(cil);
    std::vector<TFieldDef> pridatSloupce;
    std::string chybi;
    const auto ztracen = [&chybi](const std::string& sloupec) { chybi += (chybi.empty() ? "" : ", ") + sloupec; };
    for (const TFieldDef& d : sloupceZdroje) {
      const auto stejne = [&d](const TFieldDef& z) { return sys::SameTextAscii(z.Name, d.Name); };
      bool znamy = std::any_of(rozlozeni.begin(), rozlozeni.end(), stejne);
      // A column of an older layout only goes over in the column that replaced it.
      const bool stary = !znamy && std::any_of(popis->Sloupce.begin(), popis->Sloupce.end(), [&d](const TSloupec98& s) {
        return sys::SameTextAscii(s.JmenoSloupce(), d.Name);
      });
      bool nesen = true;
      for (const TSloupecVarianty& v : SloupceVariant()) {
        if (!sys::SameTextAscii(v.Soubor, popis->Soubor) || !stejne(v.Pole)) continue;
        znamy = true;
        nesen = nese(v.Nese);
      }
      const bool ma = cil.FindField(d.Name) != nullptr || (znamy && pridat);
      if (znamy && pridat && !cil.FindField(d.Name)) pridatSloupce.push_back(d);
      if (stary || (znamy && nesen && ma)) continue;
      if (!vyplnen(d.Name)) continue;
      // The row routines leave it alone: it goes over row by row once the rows are written.
      if (ma && (znamy || !pridat) && RadkyPrvku(popis->Soubor)) FPrevzitPoZapisu.emplace_back(popis->Soubor, d.Name);
      else ztracen(d.Name);
    }
    t.Close();
    if (!pridatSloupce.empty()) DoplnSloupce(cil, pridatSloupce);
    if (!chybi.empty()) neprevzate.push_back(std::string(popis->Soubor) + ": " + chybi);
  }
  for (const auto& [soubor, sloupec] : FPrevzitPoZapisu) FPuvodRadku[sys::UpperAscii(soubor)];
  return neprevzate;
}

void TOvr98::VezmiIdRadkuPrvku(model::TObecnyLesniPrvek& e, const db::TTable& t) {
  const std::int64_t puvodni = e.GetRId();
  vuz::VezmiIdRadku(e, t);
  if (!FSledovatPuvod || puvodni <= 0 || FPuvodRadku.empty()) return;
  const auto puvod = FPuvodRadku.find(sys::UpperAscii(fs::path(t.TableName()).filename().string()));
  if (puvod != FPuvodRadku.end()) puvod->second.emplace_back(e.GetRId(), puvodni);
}

void TOvr98::PrevezmiNenesene(TOvr98& zdroj) {
  FSledovatPuvod = false;
  std::map<std::string, std::vector<std::string>> sloupce;
  for (const auto& [soubor, sloupec] : FPrevzitPoZapisu) sloupce[soubor].push_back(sloupec);
  FPrevzitPoZapisu.clear();
  // Each table's pairs by the row's ID, of the pairs of one ID the one noted last alone.
  for (auto& [soubor, pary] : FPuvodRadku) {
    std::stable_sort(pary.begin(), pary.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t n = 0;
    for (std::size_t i = 0; i < pary.size(); ++i) {
      if (n > 0 && pary[n - 1].first == pary[i].first) pary[n - 1] = pary[i];
      else pary[n++] = pary[i];
    }
    pary.resize(n);
    pary.shrink_to_fit();
  }
  // The source's values of the columns, by table and the row's ID.
  std::map<std::string, std::map<std::int64_t, std::vector<db::TValue>>> hodnoty;
  for (const auto& [soubor, nazvy] : sloupce) {
    const fs::path cesta = sys::FindNoCase(zdroj.AdresarTabulek() / soubor);
    db::TTable t(zdroj.Session());
    t.SetDatabaseName(cesta.parent_path().string());
    t.SetTableName(cesta.filename().string());
    t.Open();
    std::map<std::int64_t, std::vector<db::TValue>>& radky = hodnoty[sys::UpperAscii(soubor)];
    const db::TField* id = t.FindField("ID");
    for (t.First(); id && !t.Eof(); t.Next()) {
      std::vector<db::TValue>& radek = radky[id->AsInteger()];
      for (const std::string& s : nazvy) radek.push_back(t.FieldByName(s).Value());
    }
    t.Close();
  }
  // With no row noted, no row takes a value: the tables are not walked.
  const bool nicKPrevzeti = std::all_of(FPuvodRadku.begin(), FPuvodRadku.end(), [](const auto& t) { return t.second.empty(); });
  ProjdiRadky(*this, nicKPrevzeti ? std::function<void(db::TTable&)>() : [&](db::TTable& cil) {
    const std::string jmeno = sys::UpperAscii(fs::path(cil.TableName()).filename().string());
    const auto h = hodnoty.find(jmeno);
    const auto puvod = FPuvodRadku.find(jmeno);
    if (h == hodnoty.end() || puvod == FPuvodRadku.end()) return;
    const std::int64_t id = cil.FieldByName("ID").AsInteger();
    const auto z = std::lower_bound(puvod->second.begin(), puvod->second.end(), id,
                                    [](const auto& par, std::int64_t hledane) { return par.first < hledane; });
    if (z == puvod->second.end() || z->first != id) return;
    const auto radek = h->second.find(z->second);
    if (radek == h->second.end()) return;
    const auto nazvy = std::find_if(sloupce.begin(), sloupce.end(),
                                    [&jmeno](const auto& s) { return sys::SameTextAscii(s.first, jmeno); });
    cil.Edit();
    try {
      // A text goes into the user's column as it is meant (db::TField::SetAsFittingText), or the row is
      // refused and named by its ID in the source, where its value is.
      for (std::size_t k = 0; k < nazvy->second.size(); ++k) {
        db::TField& f = cil.FieldByName(nazvy->second[k]);
        if (const auto* text = std::get_if<std::string>(&radek->second[k])) f.SetAsFittingText(*text);
        else f.SetValue(radek->second[k]);
      }
    } catch (const db::ETooLong& chyba) {
      db::TDbErrorFacts f = chyba.Facts();
      f.Row = "ID " + std::to_string(z->second) + " ve zdroji";
      throw db::ETooLong(std::string(chyba.what()) + " (" + f.Row + ")", std::move(f));
    }
    cil.Post();
  });
  FPuvodRadku.clear();
}

void TOvr98::Otevri(db::TTable& tabulka) {
  if (!tabulka.Active()) tabulka.Open();
}

void TOvr98::RozsirTextVyuziti(db::TTable& tabulka, const std::string& sloupec) {
  Otevri(tabulka);
  if (tabulka.FieldByName(sloupec).Size() >= 70) return;
  PostujKdyzEdituje(tabulka);
  tabulka.Close();
  const std::string pom = sloupec + "_pom";
  try {
    const fs::path soubor = SouborKeZmene(tabulka);
    ZmenPresKopii(FSession, soubor, [&](const fs::path& kopie) {
      db::RestructureTable(FSession, kopie, {{db::TAlteration::TKind::Add, Txt(pom.c_str(), 70)}});
      PrepisSloupec(FSession, kopie, pom, sloupec);
      db::RestructureTable(FSession, kopie,
                           {{db::TAlteration::TKind::Drop, {sloupec, TFieldType::Alpha, 0, 0}},
                            {db::TAlteration::TKind::Add, Txt(sloupec.c_str(), 70)}});
      PrepisSloupec(FSession, kopie, sloupec, pom);
      db::RestructureTable(FSession, kopie, {{db::TAlteration::TKind::Drop, {pom, TFieldType::Alpha, 0, 0}}});
    });
  } catch (const std::exception&) {
    // The table keeps its old column; the next pass tries again.
  }
  tabulka.Open();
}

namespace {

// A table that cannot get the columns its rows' values go into: a session that writes would drop
// those values, and is refused; a reading one reads the table as it is.
void OdmitniBezSloupcu(const TOvr98& m, const db::TTable& t, const char* sloupce, const db::EDatabaseError& chyba) {
  if (m.Rezim() != TRezimOtevreni::Zapis) return;
  std::throw_with_nested(EChybaZdroje("Do tabulky \"" + t.TableName() + "\" nelze přidat sloupce " + sloupce +
                                      ", jejich hodnoty by se neuložily: " + common::TextChyby(chyba)));
}

}  // namespace

void TOvr98::OtevriSoubory1() {
  const model::TNastaveniModelu& p = model::NastaveniModelu();
  FVseOtevreno = false;
  Otevri(TB_SK);
  try {
    DoplnSloupce(TB_SK, {Txt("CISLO_TEL", 80), Txt("TXTNEPIS", 255), Int("TXTNEPIS_br"), Int("PocCasti")});
  } catch (const db::EDatabaseError& chyba) {
    OdmitniBezSloupcu(*this, TB_SK, "CISLO_TEL, TXTNEPIS, TXTNEPIS_br, PocCasti", chyba);
  }
  if (p.VerzeProPark) DoplnSloupce(TB_SK, {Txt("MNG_REZIM", 4), Int("MNG_REZIM_br")});

  // ETAZ: a table that does not open gets PROC_HS through a copy and is opened again; when that fails
  // too, the message names the last point reached and the first failure ends the opening (a damaged
  // table is told as such, naming it, rather than by a later read of a module left half open).
  std::string znacka;
  try {
    TB_ETAZ.Open();
  } catch (const db::EDatabaseError&) {
    const std::exception_ptr prvni = std::current_exception();
    try {
      znacka = "BB5";
      if (DoplnSloupce(TB_ETAZ, {Int("PROC_HS")})) znacka = "BB7";
      Otevri(TB_ETAZ);
      znacka = "BB8";
    } catch (const std::exception&) {
      ui::Ui().ShowMessage("Nemohu otevřít tabulku ETAZ.DB. Chyba na " + znacka, ui::TMessageKind::Error);
      std::rethrow_exception(prvni);
    }
  }
  PridejTBH();
  try {
    znacka = "CC1";
    if (!TB_ETAZ.FindField("KVAL_HS") || !TB_ETAZ.FindField("KVAL_HS_BR")) {
      znacka = "\"ALTER TABLE ETAZ ADD KVAL_HS INTEGER\" CC6";
      DoplnSloupce(TB_ETAZ, {Int("KVAL_HS"), Int("KVAL_HS_BR")});
      znacka = "CC13";
    }
    if (!TB_ETAZ.FindField("EtVedle") || !TB_ETAZ.FindField("EtVedle_BR")) {
      znacka = "\"ALTER TABLE ETAZ ADD EtVedle CHAR(1)\" CC6";
      DoplnSloupce(TB_ETAZ, {Txt("EtVedle", 1), Int("EtVedle_BR")});
      znacka = "CC13";
    }
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("Nemohu otevřít tabulku ETAZ.DB chyba " + znacka, ui::TMessageKind::Error);
    return;
  }
  if (p.VerzeProCesSvyc) DoplnSloupce(TB_SK, {Txt("TYPMANAG", 12)});
  if (p.VerzeProPark) {
    if (!TB_ETAZ.FindField("STR_VRS")) {
      TB_ETAZ.Close();
      const fs::path soubor = SouborKeZmene(TB_ETAZ);
      ZmenPresKopii(FSession, soubor, [&](const fs::path& kopie) {
        db::RestructureTable(FSession, kopie, {{db::TAlteration::TKind::Add, Txt("STR_VRS", 3)}});
        PrepisSloupec(FSession, kopie, "STR_VRS", "EKOL_HOD");
      });
      TB_ETAZ.Open();
    }
    DoplnSloupce(TB_Porost, {Txt("ZONACE", 3), Int("CISLO_ZONY")});
  }
  Otevri(TB_DR);
  DoplnSloupce(TB_DR, {Int("GEN_PUVOD"), Txt("GEN_PUVOD_OBLAST", 10), Int("RS_KLON"), Int("GEN_PUVOD_br"),
                       Int("GEN_PUVOD_OBLAST_br"), Int("RS_KLON_br")});
  for (db::TTable* t : {&TB_NAVRH, &Tb_navrh1, &TB_TEZOB, &TB_ZAL, &TB_Pror, &Tb_Poskoz, &TB_LHC}) Otevri(*t);
  DoplnSloupce(TB_LHC, {Int("LHC_KOD_ID"), Dat("KU_DATUM"), Int("LHC_IND_TV"), Int("LHC_IND_TO")});
  for (db::TTable* t : {&TB_ODD, &TB_DL, &TB_Porost}) Otevri(*t);
  DoplnSloupce(TB_Porost, {Txt("LES_PODOBL", 4), Int("LES_PODOBL_br")});
  for (db::TTable* t : {&TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV1}) Otevri(*t);

  // A store of an older layout without the table: a write session makes it in its working folder, a
  // reading module in its own folder (its store holds no special statuses).
  if (!Tb_ZvlSt.Exists()) {
    try {
      VytvorTabulku98(FSession, SouborKeZmene(Tb_ZvlSt).parent_path(), *NajdiTabulku98("ZvlSt.DB"));
    } catch (const db::EDatabaseError&) {
      ui::Ui().ShowMessage("nemuzu vytvorit tabulku \"ZvlSt.DB\"", ui::TMessageKind::Error);
    }
  }
  // Without the table a store holds no special statuses (their writer makes it when it needs it); one
  // that is there is read whole or stops the opening, naming it.
  if (fs::exists(sys::FindNoCase(AdresarTabulek() / "ZvlSt.DB"))) Otevri(Tb_ZvlSt);
  if (Tb_ZvlSt.Active()) {
    try {
      DoplnSloupce(Tb_ZvlSt, {Int("IZVL_STAT")});
    } catch (const db::EDatabaseError& chyba) {
      OdmitniBezSloupcu(*this, Tb_ZvlSt, "IZVL_STAT", chyba);
    }
  }

  const auto pozemky = [&](db::TTable& t, const char* vyuziti, bool mngRezim) {
    Otevri(t);
    DoplnSloupce(t, {Txt("CISLO_TEL", 80), Txt("Vyuziti", 2), Txt("INV_CIS", 6), Int("INV_CIS_br")});
    RozsirTextVyuziti(t, vyuziti);
    if (mngRezim && p.VerzeProPark) DoplnSloupce(t, {Txt("MNG_REZIM", 4), Int("MNG_REZIM_br")});
  };
  pozemky(Tb_BZL, "BZL_VYUZ", true);
  pozemky(Tb_jine, "JP_VYUZ", true);
  pozemky(Tb_OST, "OST_VYUZ", false);
  Otevri(TB_ID);
  PridejPLTaOchrPrir();
  FVseOtevreno = true;
}

void TOvr98::ZavriSoubory1() {
  for (db::TTable* t : {&TB_SK, &TB_ETAZ, &TB_DR, &TB_NAVRH, &Tb_navrh1, &TB_TEZOB, &TB_ZAL, &TB_Pror, &Tb_Poskoz,
                        &TB_LHC, &TB_ODD, &TB_DL, &TB_Porost, &TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV1, &Tb_ZvlSt,
                        &Tb_BZL, &Tb_jine, &Tb_OST, &TB_ID}) {
    if (!t->Active()) continue;
    PostujKdyzEdituje(*t);
    t->Close();
  }
}

bool TOvr98::JeVUZ2011() {
  Otevri(TB_ETAZ);
  return TB_ETAZ.FindField("PODIL_ET") != nullptr;
}

void TOvr98::OtestujZdaVUZ2011() {
  ui::Ui().ProcessEvents();
  if (JeVUZ2011()) return;
  ui::Ui().ShowMessage(kNeniVuz2011, ui::TMessageKind::Error);
  ZavriSoubory1();
  throw EPrikazPrerusen(kNeniVuz2011);
}

void TOvr98::PridejTBH() {
  Otevri(TB_ETAZ);
  DoplnSloupce(TB_ETAZ, {Flt("TBH_P"), Int("TBH_P_br"), Int("ProcentoTBH"), Int("ProcentoTBH_br")});
}

void TOvr98::PridejPLTaOchrPrir() {
  for (db::TTable* t : {&TB_SK, &Tb_BZL, &Tb_jine, &Tb_OST}) Otevri(*t);
  auto ps = Integery({"LVS", "LVS_BR"});
  for (auto& d : OchrannaSkupina(true)) ps.push_back(d);
  DoplnSloupce(TB_SK, ps);

  auto bzl = Integery({"LVS", "LVS_BR"});
  for (auto& d : OchrannaSkupina(true)) bzl.push_back(d);
  for (TFieldDef d : {Txt("LT", 5), Int("LT_BR"), Txt("SLT", 3), Int("SLT_BR"), Int("CIL_HS"), Int("CIL_HS_BR")})
    bzl.push_back(d);
  DoplnSloupce(Tb_BZL, bzl);

  auto jp = Integery({"LVS", "LVS_BR"});
  for (auto& d : OchrannaSkupina(false)) jp.push_back(d);
  for (TFieldDef d : {Txt("LT", 5), Int("LT_BR"), Txt("SLT", 3), Int("SLT_BR"), Txt("PLT", 4), Int("PLT_BR"),
                      Int("CIL_HS"), Int("CIL_HS_BR")})
    jp.push_back(d);
  DoplnSloupce(Tb_jine, jp);

  DoplnSloupce(Tb_OST, OchrannaSkupina(false));
}

void TOvr98::PridejBarvy() {
  const model::TNastaveniModelu& p = model::NastaveniModelu();
  // The columns are looked for only when some table was opened since a call that found them all: a
  // writer calls this for every compartment it saves.
  const auto stav = [&] {
    std::vector<std::uint64_t> v{p.VerzeProROZEridid ? 1u : 0u};
    for (const db::TTable* t : {&TB_ODD, &TB_DL, &TB_Porost, &TB_DR, &Tb_BZL, &Tb_OST, &Tb_jine, &TB_SK, &TB_ETAZ,
                                &TB_NAVRH, &Tb_Poskoz, &TB_PREKRYV1, &Tb_ZvlSt, &TB_POR_POZN, &TB_PS_POZN}) {
      if (!t->Active()) return std::vector<std::uint64_t>();
      v.push_back(t->FieldsBuild());
    }
    return v;
  };
  if (!FBarvyUplne.empty() && stav() == FBarvyUplne) return;
  FBarvyUplne.clear();
  bool pridano = false;
  const auto dopln = [&](db::TTable& t, const std::vector<TFieldDef>& sloupce) {
    if (DoplnSloupce(t, sloupce)) pridano = true;
  };
  dopln(TB_ODD, BarvyTabulky("ODDELENI.DB"));
  dopln(TB_DL, BarvyTabulky("DILEC.DB"));
  if (p.VerzeProROZEridid) {
    dopln(TB_Porost, {Txt("Vyb_Les", 1), Int("BezPrir")});
    dopln(TB_DR, Integery({"TVyb", "TL8_16", "TL16_24", "TL24_36", "TL36_52", "TL52_72", "TL72_plus"}));
  }
  dopln(TB_Porost, BarvyTabulky("POROST.DB"));
  dopln(Tb_BZL, BarvyTabulky("BEZLESI.DB"));
  dopln(Tb_OST, BarvyTabulky("OST_POZ.DB"));
  dopln(Tb_jine, BarvyTabulky("JINE_POZ.DB"));
  dopln(TB_SK, BarvyTabulky("PS.DB"));
  dopln(TB_ETAZ, BarvyTabulky("ETAZ.DB"));
  dopln(TB_DR, BarvyTabulky("DREVINA.DB"));
  dopln(TB_NAVRH, BarvyTabulky("NAVRH.DB"));
  dopln(Tb_Poskoz, BarvyTabulky("POSKOZ.DB"));
  dopln(TB_PREKRYV1, BarvyTabulky("PREKRYV.DB"));
  try {
    dopln(Tb_ZvlSt, BarvyTabulky("ZvlSt.DB"));
  } catch (const db::EDatabaseError&) {
    // Only a table without rows may be made anew; one that holds rows keeps them and the error is
    // reported.
    bool prazdna = true;
    try {
      Otevri(Tb_ZvlSt);
      Tb_ZvlSt.CancelRange();
      prazdna = Tb_ZvlSt.MasterSource() ? false : Tb_ZvlSt.IsEmpty();
    } catch (const db::EDatabaseError&) {
      prazdna = false;
    }
    if (!prazdna) throw;
    Tb_ZvlSt.Close();
    VytvorTabulku98(FSession, SouborKeZmene(Tb_ZvlSt).parent_path(), *NajdiTabulku98("ZvlSt.DB"));
    Tb_ZvlSt.Open();
    pridano = true;
  }
  dopln(TB_POR_POZN, BarvyTabulky("POR_POZN.DB"));
  dopln(TB_PS_POZN, BarvyTabulky("PS_POZN.DB"));
  if (!pridano) FBarvyUplne = stav();
}

void TOvr98::PridejPolozkySkupinyProSumavu() {
  DoplnSloupce(TB_SK, {Int("TYP_POR"), Txt("STP", 3), Txt("DIL_PLO", 3), Txt("ST_PR", 4), Txt("SP_MNG", 4),
                       Txt("NPS_Z_CIS", 5)});
}

void TOvr98::PridejPolozkyEtazeProSumavu() { DoplnSloupce(TB_ETAZ, {Txt("TL_TR", 5), Int("ZAP")}); }

void TOvr98::PridejStareOzn() { DoplnSloupce(TB_SK, {Txt("StareOzn", 25), Int("StareOzn_br")}); }

void TOvr98::PridejCIL_HS() { DoplnSloupce(TB_SK, {Int("CIL_HS"), Int("CIL_HS_br")}); }

void TOvr98::pridejRirovKdyzNeni() {
  DoplnSloupce(TB_SK, {Txt("FACE", 1), Txt("BOTANLOK", 10), Txt("ZOOLLOK", 10), Txt("StupPrir", 3),
                       Txt("TYPMANAG", 12)});
}

void TOvr98::pridejSumavaPrirStan() {
  DoplnSloupce(TB_SK, {Txt("PrirStan", 10), Txt("Biotop", 10), Txt("RSO", 6), Txt("Revize", 10), Txt("Prioritni", 4),
                       Int("Rok_Sum"), Txt("StupPriroz", 3), Txt("KodLokDruh", 10)});
}

void TOvr98::doplnPROC_HSdoEtaze() {
  try {
    DoplnSloupce(TB_ETAZ, {Int("PROC_HS")});
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("Do tabulky etaz nelze přidat kolonku PROC_HS.", ui::TMessageKind::Error);
  }
}

}  // namespace dozizi::stores::vuz
