// The VUZ 98 table set behind the store interface.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/lesnitridy.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"
#include "stores/vuz/zdroj98.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

class ZdrojVUZ98 : public TTridyModeluTest {};

// A header with its code-list sets as the forest unit holds them.
struct THlavicka {
  model::TLHC lhc;
  model::TCiselRovez* sady = new model::TCiselRovez();
  THlavicka() {
    sady->SetName("CiselRovez");
    lhc.AddElement(sady);
  }
};

// The header and the code lists written through the interface reach the store only at Commit, and
// read back the same through a second store.
TEST_F(ZdrojVUZ98, HlavickaACiselnikyTamAZpet) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    EXPECT_EQ(z.Rezim(), TRezimOtevreni::Zapis);
    EXPECT_EQ(z.Umisteni(), p.Data.string());
    THlavicka h;
    PisCele(h.lhc, "LHC_KOD", 4321);
    PisText(h.lhc, "LHC_NAZ", "Žďár");
    PisText(h.lhc, "PUVOD_DAT", "VUZ 98");
    PisText(h.lhc, "LHO", "A");
    auto* hs = new model::TCisHs();
    hs->FCISLO_HS = 13;
    hs->FNAZEV_HS = "smrkový";
    h.sady->GetcisHsMN()->AddElement(hs);
    z.UlozHlavicku(h.lhc);   // into the empty LHC.DB
    z.UlozCiselniky(h.lhc, {});
    EXPECT_TRUE(Radky(p.Session, p.Data / "LHC.DB").empty());
    z.Commit();
    EXPECT_THROW(z.Modul(), EChybaZdroje);   // the store is closed by Commit
  }
  SrovnejSPxlib(p.Session, p.Data / "LHC.DB");
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  THlavicka h;
  z.NactiHlavicku(h.lhc);
  EXPECT_EQ(h.lhc.GetLHC_KOD(), 4321);
  EXPECT_EQ(h.lhc.GetLHC_NAZ(), "Žďár");
  EXPECT_EQ(CtiText(h.lhc, "LHO"), "A");
  z.NactiCiselniky(h.lhc);
  ASSERT_EQ(h.sady->GetcisHsMN()->GetCount(), 1);
  EXPECT_EQ(static_cast<model::TCisHs*>(h.sady->GetcisHsMN()->Get(0))->FNAZEV_HS, "smrkový");
  // A second header write rewrites the one row.
  z.Close();
  {
    TZdrojVUZ98 w(p.Session, TRezimOtevreni::Zapis);
    PisCele(h.lhc, "LHC_KOD", 99);
    w.UlozHlavicku(h.lhc);
    w.Commit();
  }
  const auto lhc = Radky(p.Session, p.Data / "LHC.DB");
  ASSERT_EQ(lhc.size(), 1u);
  EXPECT_EQ(lhc[0][1], "99");
  // Code lists left out of a write keep what the store holds, byte for byte.
  const std::string hsPred = CtiSoubor(p.Zud / "TAB_HS.DB");
  {
    TZdrojVUZ98 w(p.Session, TRezimOtevreni::Zapis);
    h.sady->GetcisHsMN()->FreeAll();
    TCiselnikyZapisu bezHs;
    bezHs.HospodarskeSoubory = false;
    w.UlozCiselniky(h.lhc, bezHs);
    w.Commit();
  }
  EXPECT_EQ(CtiSoubor(p.Zud / "TAB_HS.DB"), hsPred);
}

// What a store cannot do is refused with EChybaZdroje and changes nothing: writing into a store opened
// for reading, reading a header that is not there, code lists without sets, anything after Close.
TEST_F(ZdrojVUZ98, NepovoleneVolaniSeOdmitne) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  const auto pred = Otisk(p.Data);
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  THlavicka h;
  model::TOddeleni* o = h.lhc.OddeleniVzdy();
  EXPECT_THROW(z.NactiHlavicku(h.lhc), EChybaZdroje);   // LHC.DB is empty
  EXPECT_THROW(z.UlozHlavicku(h.lhc), EChybaZdroje);
  EXPECT_THROW(z.UlozCiselniky(h.lhc, {}), EChybaZdroje);
  EXPECT_THROW(z.SmazVse(false), EChybaZdroje);
  EXPECT_THROW(z.PridejOddeleni(*o), EChybaZdroje);
  EXPECT_THROW(z.UlozZnovuOddeleni(*o), EChybaZdroje);
  EXPECT_THROW(z.SmazOddeleni(*o), EChybaZdroje);
  EXPECT_THROW(z.Commit(), EChybaZdroje);
  model::TLHC bezSad;
  EXPECT_THROW(z.NactiCiselniky(bezSad), EChybaZdroje);
  // An empty store has no compartment to walk.
  z.NaZacatekOddeleni();
  EXPECT_FALSE(z.NactiDalsiOddeleni(h.lhc));
  z.Close();
  z.Close();   // a second Close does nothing
  EXPECT_THROW(z.NaZacatekOddeleni(), EChybaZdroje);
  EXPECT_EQ(Otisk(p.Data), pred);
}

// A write session that ends without Commit (Rollback, Close or the destructor) leaves the store as it
// was; SmazVse and SmazOddeleni reach the store only at Commit.
TEST_F(ZdrojVUZ98, ZapisBezCommituNicNezmeni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    for (int odd : {1, 2}) {
      m.PridejRadek(TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
      m.TB_ODD.Post();
    }
    m.Commit();
  }
  const auto pred = Otisk(p.Data);
  for (int zpusob = 0; zpusob < 3; ++zpusob) {
    SCOPED_TRACE(zpusob);
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    EXPECT_TRUE(z.SmazVse(false));
    if (zpusob == 0) z.Rollback();
    if (zpusob == 1) z.Close();
  }
  EXPECT_EQ(Otisk(p.Data), pred);
  EXPECT_EQ(Slozky(p.Les), 2);
  // A compartment found by its store links is deleted; one that is not there answers false.
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    model::TLHC lhc;
    model::TOddeleni* o = lhc.OddeleniVzdy();
    o->SetODD(2);
    o->SetPuvodni_oznaceni("2");
    o->SetVazba(0);
    o->SetRId(2);
    EXPECT_TRUE(z.SmazOddeleni(*o));
    EXPECT_FALSE(z.SmazOddeleni(*o));
    z.Commit();
  }
  const auto radky = Radky(p.Session, p.Data / "ODDELENI.DB");
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0][1], "1");
}

// The compartment list gives every number of ODDELENI once, in the table's order, and reading it in
// the middle of a walk neither moves nor restarts the walk.
// The folders inside a store's folder (computed tables and reports, an export, the user's own) are no
// part of the tables a write session rewrites: a committed or a dropped session leaves every file in
// them as it was.
TEST_F(ZdrojVUZ98, ZapisNechaPodadresareZdrojeJakByly) {
  TProstredi p;
  p.Sada();
  const std::map<std::string, std::string> soubory = {
      {"vypocty/VekStup.DB", std::string("\x03\x00tabulka\0vypoctu", 17)},
      {"vypocty/sestava 1.xlsx", "PK sešit"},
      {"ISHUL2000/LHC.FST", "4321|Žďár|"},
      {"moje/hluboko/vnorene/poznamka.txt", "nechat"},
      {"prazdny/", ""}};
  for (const auto& [cesta, obsah] : soubory) {
    const fs::path f = p.Data / cesta;
    if (cesta.back() == '/') {
      fs::create_directories(f);
      continue;
    }
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << obsah;
  }
  auto obsahSouboru = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  TScriptedUi ui;
  for (const bool potvrdit : {true, false}) {
    {
      TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
      THlavicka h;
      PisCele(h.lhc, "LHC_KOD", potvrdit ? 4321 : 999);
      z.UlozHlavicku(h.lhc);
      if (potvrdit) z.Commit();
      else z.Rollback();
    }
    for (const auto& [cesta, obsah] : soubory) {
      const fs::path f = p.Data / cesta;
      if (cesta.back() == '/') {
        EXPECT_TRUE(fs::is_directory(f)) << cesta << (potvrdit ? " (commit)" : " (rollback)");
      } else {
        ASSERT_TRUE(fs::exists(f)) << cesta << (potvrdit ? " (commit)" : " (rollback)");
        EXPECT_EQ(obsahSouboru(f), obsah) << cesta;
      }
    }
    // No folder of the session is left beside the store.
    for (const auto& e : fs::directory_iterator(p.Les))
      if (e.is_directory()) EXPECT_TRUE(e.path() == p.Data || e.path() == p.Zud) << e.path();
  }
  EXPECT_EQ(Radky(p.Session, p.Data / "LHC.DB").size(), 1u);
}

TEST_F(ZdrojVUZ98, SeznamCiselOddeleniNepohneSPruchodem) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    for (int odd : {12, 3, 105}) {
      m.PridejRadek(TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
      m.TB_ODD.Post();
    }
    m.Commit();
  }
  // The table's own order, as the rows read straight from the file give it.
  std::vector<std::string> vTabulce;
  for (const auto& r : Radky(p.Session, p.Data / "ODDELENI.DB")) vTabulce.push_back(r[1]);
  ASSERT_EQ(vTabulce.size(), 3u);
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(z.SeznamCiselOddeleni(), vTabulce);
  model::TLHC lhc;
  std::vector<std::string> prosle;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    prosle.push_back(std::to_string(lhc.GetOddeleni()->GetODD()));
    EXPECT_EQ(z.SeznamCiselOddeleni(), vTabulce);
  }
  EXPECT_EQ(prosle, vTabulce);
  // A list read before a walk started leaves the walk at the first row.
  TZdrojVUZ98 z2(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(z2.SeznamCiselOddeleni(), vTabulce);
  ASSERT_TRUE(z2.NactiDalsiOddeleni(lhc));
  EXPECT_EQ(std::to_string(lhc.GetOddeleni()->GetODD()), vTabulce[0]);
  // An empty store has an empty list.
  TProstredi prazdny;
  prazdny.Sada();
  TZdrojVUZ98 z3(prazdny.Session, TRezimOtevreni::Cteni);
  EXPECT_TRUE(z3.SeznamCiselOddeleni().empty());
}

// Header and code-list texts as long as an exchange folder brings them (blanks inside kept).
struct TDlouheTexty {
  std::string Nazev = "Lesprojekt Ústí   spol. s r. o., pobočka Žďár nad Sázavou, lesní správa Nové Město na Moravě";
  std::string Vuz = "Lesprojekt Ústí   spol.";
  std::string ZVuz = "Ústav pro hospodářskou úpravu lesů Brandýs nad Labem";
  std::string Majitel = "Městys Nové Veselí, Lesní družstvo obcí Přibyslavicko a Velkomeziříčsko, zastoupené starostou";
  std::string Katastr = "Nové Veselí u Žďáru nad Sázavou – místní část Jiříkovice";
  void Do(THlavicka& h) const {
    PisCele(h.lhc, "LHC_KOD", 4321);
    PisText(h.lhc, "LHC_NAZ", Nazev);
    PisText(h.lhc, "LHP_VUZ", Vuz);
    PisText(h.lhc, "LHP_Z_VUZ", ZVuz);
    for (const char* kod : {"101", "102"}) {
      auto* m = new model::Tmajetky();
      m->FMAJ_KOD = kod;
      m->FMAJ_DRUH = "1";
      m->FMAJ_NAZ = Majitel + " " + kod;
      h.sady->GetmajetkyMN()->AddElement(m);
    }
    auto* k = new model::TKodPopis();
    k->FKod = "600001";
    k->FPopis = Katastr;
    h.sady->GetKatastryMN()->AddElement(k);
  }
};

void ZapisDlouheTexty(TProstredi& p, const TDlouheTexty& texty) {
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  THlavicka h;
  texty.Do(h);
  z.UlozHlavicku(h.lhc);
  z.UlozHlavicku(h.lhc);   // a second write reports nothing more
  z.UlozCiselniky(h.lhc, {});
  z.Commit();
}

// A new store holds the header and code-list texts whole: they come back as written, pxlib reads
// the tables, and nothing is reported.
TEST_F(ZdrojVUZ98, DlouheTextyHlavickySeVejdouDoNovehoSkladu) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  const TDlouheTexty texty;
  ZapisDlouheTexty(p, texty);
  EXPECT_TRUE(ui.Logs().empty()) << ui.Logs().front();
  SrovnejSPxlib(p.Session, p.Data / "LHC.DB");
  SrovnejSPxlib(p.Session, p.Zud / "MAJETKY.DB");
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  THlavicka h;
  z.NactiHlavicku(h.lhc);
  EXPECT_EQ(h.lhc.GetLHC_NAZ(), texty.Nazev);
  EXPECT_EQ(CtiText(h.lhc, "LHP_VUZ"), texty.Vuz);
  EXPECT_EQ(CtiText(h.lhc, "LHP_Z_VUZ"), texty.ZVuz);
  const auto majitele = Radky(p.Session, p.Zud / "MAJETKY.DB");
  ASSERT_EQ(majitele.size(), 2u);
  EXPECT_EQ(majitele[1][2], texty.Majitel + " 102");
  const auto katastry = Radky(p.Session, p.Zud / "KATASTRY.DB");
  ASSERT_EQ(katastry.size(), 1u);
  EXPECT_EQ(katastry[0][1], texty.Katastr);
}

// A store made with narrower columns (LHC_NAZ of 40, LHP_VUZ and LHP_Z_VUZ of 10, owners' names of
// 60, cadastral names of 40 characters) keeps what fits, and every column that cut a text is named
// once in the log window with its table, row and the whole text.
TEST_F(ZdrojVUZ98, TextDelsiNezSloupecSeOhlasiJednouZaSloupec) {
  TProstredi p;
  p.Sada();
  const std::map<std::string, std::map<std::string, int>> uzsi = {
      {"LHC.DB", {{"LHC_NAZ", 40}, {"LHP_VUZ", 10}, {"LHP_Z_VUZ", 10}}},
      {"MAJETKY.DB", {{"MAJ_NAZ", 60}}},
      {"KATASTRY.DB", {{"POPIS", 40}}},
  };
  for (const auto& [soubor, sirky] : uzsi) {
    TTabulka98 t = *NajdiTabulku98(soubor);
    for (TSloupec98& s : t.Sloupce)
      if (s.Nazev && sirky.count(s.Nazev)) s.Sirka = sirky.at(s.Nazev);
    const fs::path adresar = t.VZud ? p.Zud : p.Data;
    fs::remove(adresar / soubor);
    VytvorTabulku98(p.Session, adresar, t);
    ASSERT_EQ(Pole(p.Session, adresar / soubor).size(), t.Sloupce.size());
  }
  TScriptedUi ui;
  const TDlouheTexty texty;
  ZapisDlouheTexty(p, texty);
  const auto lhc = Radky(p.Session, p.Data / "LHC.DB");
  ASSERT_EQ(lhc.size(), 1u);
  EXPECT_EQ(lhc[0][2], sys::Utf8Encode(sys::Utf8Decode(texty.Nazev).substr(0, 40)));
  struct TOhlaseni {
    const char* Tabulka;
    const char* Sloupec;
    std::string Text;
  };
  const TOhlaseni ocekavana[] = {
      {"LHC.DB", "LHC_NAZ", texty.Nazev},
      {"LHC.DB", "LHP_Z_VUZ", texty.ZVuz},
      {"LHC.DB", "LHP_VUZ", texty.Vuz},
      {"KATASTRY.DB", "POPIS", texty.Katastr},
      {"MAJETKY.DB", "MAJ_NAZ", texty.Majitel + " 101"},
  };
  ASSERT_EQ(ui.Logs().size(), std::size(ocekavana)) << ::testing::PrintToString(ui.Logs());
  for (std::size_t i = 0; i < std::size(ocekavana); ++i) {
    const std::string& radek = ui.Logs()[i];
    SCOPED_TRACE(radek);
    EXPECT_NE(radek.find(std::string("tabulka ") + ocekavana[i].Tabulka), std::string::npos);
    EXPECT_NE(radek.find(std::string("sloupec ") + ocekavana[i].Sloupec), std::string::npos);
    EXPECT_NE(radek.find("\"" + ocekavana[i].Text + "\""), std::string::npos);
    EXPECT_NE(radek.find("řádek "), std::string::npos);
  }
  EXPECT_NE(ui.Logs()[4].find("MAJ_KOD 101"), std::string::npos);
}

}  // namespace
}  // namespace dozizi::stores::vuz
