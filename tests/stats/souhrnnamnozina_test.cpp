// Tests of the summary set frame: the switch, rows by key, the walk and the table writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// A row and a set made for these tests: the area of each stand group by its forest type, and the
// number of storeys.
class TRamecRadek : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TRamecRadek, model::TObecnyLesniPrvek)
 public:
  std::string FKod;
  std::int32_t FPocet = 0;
  double FPlocha = 0;
};

const framework::TMetaClass& TRamecRadek::ClassInfo() {
  using C = TRamecRadek;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TRamecRadek", "stats")
                                                .String("nKod", &C::FKod, &C::FKod)
                                                .Integer("nPocet", &C::FPocet, &C::FPocet)
                                                .Float("nPlocha", &C::FPlocha, &C::FPlocha)
                                                .Build();
  return meta;
}

class TRamecMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TRamecMN, TSouhrnnaMnozina)
 public:
  TRamecMN() {
    FClass = &TRamecRadek::ClassInfo();
    FPredponaName = "Ramec";
  }
  const TPopisTabulky& PopisTabulky() const override {
    static const TPopisTabulky popis{{{"KOD", TTypPole::Text, 3, "nKod"},
                                      {"POCET", TTypPole::Cele, 0, "nPocet"},
                                      {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
                                     "KOD",
                                     false,
                                     "Tvořím R.db ",
                                     "Indexuju R.db ",
                                     "Otvírám R.db ",
                                     "Pred close R.db ",
                                     "Za close R.db "};
    return popis;
  }
  // Adds an area under a key, as the walk does.
  void PridejKod(const std::string& kod, double plocha) {
    auto& r = Radek<TRamecRadek>(kod);
    r.FKod = kod;
    r.FPlocha += plocha;
  }
  // The row of a key, and a new row of a key, as the sets make them.
  void RadekKlice(const std::string& klic) { (void)Radek<TRamecRadek>(klic); }
  void NovyRadekKlice(const std::string& klic) { NovyRadekVzdy(klic); }

 protected:
  void Pripocti(model::TOddeleni& odd) override {
    ProSkupiny(odd, [&](model::TPorostniSkupina& psk) {
      UkazStav(psk.GetCeleOznaceni());
      const std::string lt = CtiText(psk, "LT");
      auto& r = Radek<TRamecRadek>(lt);
      r.FKod = lt;
      r.FPocet += PocetEtazi(psk);
      r.FPlocha += psk.GetPlocha();
    });
  }
};

const framework::TMetaClass& TRamecMN::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TRamecMN>("TRamecMN", "stats").Build();
  return meta;
}

class TRamecTest : public TStatsTest {
 protected:
  // Compartment 1: stand a1 with groups 1 (5B, 2.5 ha, two storeys) and 2 (5b, 1.25 ha), stand a2 with
  // group 1 (3K, 0.5 ha).
  model::TOddeleni& Vzorek() {
    model::TOddeleni& o = Oddeleni(1);
    model::TPorost& p1 = Porost(o, "a", "1");
    auto& s1 = Skupina(p1, "1", 2.5);
    Nastav(s1, "LT", "5B");
    Etaz(s1, "1", 2.5);
    Etaz(s1, "2", 2.5);
    auto& s2 = Skupina(p1, "2", 1.25);
    Nastav(s2, "LT", "5b");
    auto& s3 = Skupina(Porost(o, "a", "2"), "1", 0.5);
    Nastav(s3, "LT", "3K");
    return o;
  }
};

TEST_F(TRamecTest, SwitchedOffTheSetNeitherAddsNorWritesNorShowsAnything) {
  TRamecMN mn;
  EXPECT_FALSE(mn.GetProvadetVypocet());
  mn.inputOddeleni = &Vzorek();
  mn.PripoctiOddeleni();
  EXPECT_EQ(mn.GetCount(), 0);

  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((folder->Path() / "R.db").string());
  mn.DoTabulky(tb);
  EXPECT_TRUE(std::filesystem::is_empty(folder->Path()));
  EXPECT_TRUE(ui->Statuses().empty());
}

TEST_F(TRamecTest, KeysDifferingInLetterCaseShareOneRowInCreationOrder) {
  TRamecMN mn;
  Pripocti(mn, Vzorek());
  ASSERT_EQ(mn.GetCount(), 2);
  auto* r0 = dynamic_cast<TRamecRadek*>(mn.Get(0));
  auto* r1 = dynamic_cast<TRamecRadek*>(mn.Get(1));
  EXPECT_EQ(r0->GetName(), "Ramec 5B");
  EXPECT_DOUBLE_EQ(r0->FPlocha, 3.75);
  EXPECT_EQ(r0->FPocet, 2);
  EXPECT_EQ(r1->FKod, "3K");
  mn.PridejKod("3k", 1);
  mn.PridejKod("ZZ", 1);
  ASSERT_EQ(mn.GetCount(), 3);
  EXPECT_EQ(r1->FKod, "3k");   // codes are overwritten by the key added last
  EXPECT_DOUBLE_EQ(r1->FPlocha, 1.5);
  EXPECT_TRUE(mn.HledaPodleIndexu());
  // The designations of the groups were shown as they were added.
  ASSERT_EQ(ui->Statuses().size(), 3u);
  EXPECT_NE(ui->Statuses()[0].find("Skup:"), std::string::npos);
}

TEST_F(TRamecTest, CompartmentWithoutSubcompartmentsAddsNothingAndShowsNothing) {
  TRamecMN mn;
  model::TOddeleni& o = Oddeleni(3);
  Pripocti(mn, o);
  Pripocti(mn, o);
  EXPECT_EQ(mn.GetCount(), 0);
  EXPECT_TRUE(ui->Statuses().empty());
  EXPECT_EQ(o.GetCount(), 0);   // the walk made no set below the compartment either
}

TEST_F(TRamecTest, EmptySetWritesFieldsAndIndexWithoutRecords) {
  TRamecMN mn;
  mn.SetProvadetVypocet(true);
  const auto px = Zapis(mn, "R.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"KOD", "POCET", "PLOCHA"}));
  EXPECT_TRUE(px.Records.empty());
  EXPECT_TRUE(std::filesystem::exists(folder->Path() / "R.px") || std::filesystem::exists(folder->Path() / "R.PX"));
  EXPECT_EQ(ui->Statuses(), (std::vector<std::string>{"Tvořím R.db ", "Indexuju R.db ", "Otvírám R.db ",
                                                      "Pred close R.db ", "Za close R.db "}));
}

TEST_F(TRamecTest, RowsReadBackThroughPxlibAndNoTemporaryFileStays) {
  TRamecMN mn;
  Pripocti(mn, Vzorek());
  const auto px = Zapis(mn, "R.db");
  ASSERT_EQ(px.Records.size(), 2u);
  // The primary index keeps the records in key order.
  EXPECT_EQ(Txt(px.Records[0][0]), "3K");
  EXPECT_EQ(Num(px.Records[0][1]), 0);
  EXPECT_DOUBLE_EQ(Num(px.Records[0][2]), 0.5);
  EXPECT_EQ(Txt(px.Records[1][0]), "5B");
  EXPECT_EQ(Num(px.Records[1][1]), 2);
  EXPECT_DOUBLE_EQ(Num(px.Records[1][2]), 3.75);
  EXPECT_NE(std::find(ui->Statuses().begin(), ui->Statuses().end(), "Vkládám Ramec 5B"), ui->Statuses().end());
  for (const auto& e : std::filesystem::directory_iterator(folder->Path()))
    EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << e.path();
  // The set keeps its rows and writes the same table again.
  EXPECT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(Zapis(mn, "R.db").Records.size(), 2u);
}

TEST_F(TRamecTest, FailedWriteLeavesTheEarlierTableAsItWas) {
  TRamecMN mn;
  Pripocti(mn, Vzorek());
  Zapis(mn, "R.db");
  const auto before = std::filesystem::file_size(folder->Path() / "R.db");
  // Two keys that one three-character field cannot tell apart.
  auto& a = *static_cast<TRamecRadek*>((mn.SetNovyPrvekVzdy("ABCD"), mn.GetAktualniPrvek()));
  a.FKod = "ABCD";
  auto& b = *static_cast<TRamecRadek*>((mn.SetNovyPrvekVzdy("ABCE"), mn.GetAktualniPrvek()));
  b.FKod = "ABCE";
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((folder->Path() / "R.db").string());
  EXPECT_ANY_THROW(mn.DoTabulky(tb));
  EXPECT_EQ(std::filesystem::file_size(folder->Path() / "R.db"), before);
  EXPECT_EQ(Precti("R.db").Records.size(), 2u);
  for (const auto& e : std::filesystem::directory_iterator(folder->Path()))
    EXPECT_EQ(e.path().filename().string().find('~'), std::string::npos) << e.path();
}

// The same set without an index, for a table written over one that had an index.
class TRamecBezIndexuMN : public TRamecMN {
  DOZIZI_CLASS(TRamecBezIndexuMN, TRamecMN)
 public:
  const TPopisTabulky& PopisTabulky() const override {
    static const TPopisTabulky popis = [] {
      TPopisTabulky p = TRamecMN().PopisTabulky();
      p.Index.clear();
      return p;
    }();
    return popis;
  }
};

const framework::TMetaClass& TRamecBezIndexuMN::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TRamecBezIndexuMN>("TRamecBezIndexuMN", "stats").Build();
  return meta;
}

TEST_F(TRamecTest, ATableWithoutIndexReplacesTheOldTableAndDropsItsIndex) {
  TRamecMN s;
  s.PridejKod("ZZ", 1);
  s.PridejKod("AA", 2);
  s.SetProvadetVypocet(true);
  Zapis(s, "R.db");
  std::filesystem::rename(folder->Path() / "R.db", folder->Path() / "r.DB");
  bool index = false;
  for (const auto& e : std::filesystem::directory_iterator(folder->Path()))
    index |= e.path().extension() == ".PX" || e.path().extension() == ".px";
  ASSERT_TRUE(index);

  TRamecBezIndexuMN bez;
  bez.PridejKod("ZZ", 5);
  bez.PridejKod("AA", 6);
  bez.SetProvadetVypocet(true);
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((folder->Path() / "R.db").string());
  bez.DoTabulky(tb);
  // File names match without regard to letter case: the table keeps the name it has on disk.
  std::vector<std::string> soubory;
  for (const auto& e : std::filesystem::directory_iterator(folder->Path()))
    if (e.path().extension() != ".lck") soubory.push_back(e.path().filename());   // lock files aside
  EXPECT_EQ(soubory, std::vector<std::string>{"r.DB"});
  const auto px = Precti("r.DB");
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Txt(px.Records[0][0]), "ZZ");   // set order, no key order
}

TEST_F(TRamecTest, ValuesByNameReadEveryKindAndZeroForMissingProperties) {
  TRamecRadek r;
  r.FKod = "12";
  r.FPocet = 7;
  r.FPlocha = 1.5;
  EXPECT_EQ(CtiText(r, "NKOD"), "12");
  EXPECT_EQ(CtiCele(r, "nPocet"), 7);
  EXPECT_EQ(CtiCele(r, "nKod"), 12);
  EXPECT_DOUBLE_EQ(CtiRealne(r, "nPocet"), 7.0);
  EXPECT_DOUBLE_EQ(CtiRealne(r, "nPlocha"), 1.5);
  EXPECT_EQ(CtiCele(r, "nic"), 0);
  EXPECT_EQ(CtiText(r, "nic"), "");
}

// A property found by name is kept for the text of the name, wherever that text is: the same place
// holding another name finds the other one, and a name too long to keep is found each time.
TEST_F(TRamecTest, ValuesByNameFollowTheTextOfTheName) {
  TRamecRadek r;
  r.FKod = "12";
  r.FPocet = 7;
  char jmeno[] = "nKod";
  EXPECT_EQ(CtiCele(r, jmeno), 12);
  jmeno[1] = 'X';
  EXPECT_EQ(CtiCele(r, jmeno), 0);
  EXPECT_EQ(CtiText(r, jmeno), "");
  jmeno[1] = 'K';
  EXPECT_EQ(CtiText(r, jmeno), "12");
  const std::string dlouhe = std::string(50, ' ') + "nPocet";
  EXPECT_EQ(CtiCele(r, dlouhe), 0);
  EXPECT_EQ(CtiCele(r, std::string_view(dlouhe).substr(50)), 7);
}

// The sets find and make their rows by key through the frame: the rows, their names and order, the
// current row and the key kept before it are as the set's own SetNovyNeboAktualniPrvek and
// SetNovyPrvekVzdy leave them, step by step.
TEST_F(TRamecTest, RowsByKeyAreAsTheSetsOwnLookUpAndAppendMakeThem) {
  struct TKrok {
    bool Vzdy;   // a new row whatever the key has (else: the key's row, made when missing)
    std::string Klic;
  };
  const std::vector<std::vector<TKrok>> pripady = {
      {{false, "5B"}, {false, "3K"}, {false, "5b"}, {false, "3K"}},
      {{false, ""}, {false, ""}, {false, " x"}},
      {{false, "Čáp"}, {false, "ČÁP"}, {false, "čáp"}},
      {{true, "a1"}, {true, "a1"}, {false, "a1"}, {true, "b2"}},
      {{true, "Ramec x"}, {true, "Ramecx"}, {true, "ramec y"}, {false, "x"}, {false, "Ramec x"}},
      {{false, "1"}, {true, "2"}, {false, "3"}, {false, "2"}, {true, ""}, {false, "1"}},
  };
  for (std::size_t c = 0; c < pripady.size(); ++c) {
    TRamecMN ramec, vlastni;
    for (std::size_t k = 0; k < pripady[c].size(); ++k) {
      const TKrok& krok = pripady[c][k];
      SCOPED_TRACE("case " + std::to_string(c) + " step " + std::to_string(k) + " key \"" + krok.Klic + "\"");
      if (krok.Vzdy) {
        ramec.NovyRadekKlice(krok.Klic);
        vlastni.SetNovyPrvekVzdy(krok.Klic);
      } else {
        ramec.RadekKlice(krok.Klic);
        vlastni.SetNovyNeboAktualniPrvek(krok.Klic);
      }
      ASSERT_EQ(ramec.GetCount(), vlastni.GetCount());
      for (int i = 0; i < ramec.GetCount(); ++i) EXPECT_EQ(ramec.Get(i)->GetName(), vlastni.Get(i)->GetName());
      EXPECT_EQ(ramec.GetPoradiAktualnihoPrvku(), vlastni.GetPoradiAktualnihoPrvku());
      EXPECT_EQ(ramec.GetJmenoStarehoPrvku(), vlastni.GetJmenoStarehoPrvku());
      EXPECT_EQ(ramec.GetJmenoAktualnihoPrvku(), vlastni.GetJmenoAktualnihoPrvku());
      // A look-up finds the same rows afterwards.
      EXPECT_EQ(ramec.FindElementName("Ramec " + krok.Klic) != nullptr,
                vlastni.FindElementName("Ramec " + krok.Klic) != nullptr);
    }
  }
}

// Areas the sets of a compartment ask for are computed once an element and kind while a
// TOznaceniOddeleni lives: each element and each way of computing keeps its own value, and outside it
// every question computes anew.
int gSpoctenePlochy = 0;
double PlochaSkupinTestu(model::TLesniSlozenyPrvek& e) {
  ++gSpoctenePlochy;
  double s = 0;
  ProSkupiny(static_cast<model::TPorost&>(e), [&](model::TPorostniSkupina& psk) { s += psk.GetPlocha(); });
  return s;
}
double DvojnasobekTestu(model::TLesniSlozenyPrvek& e) { return 2 * PlochaSkupinTestu(e); }

TEST_F(TRamecTest, AreasKeptWhileACompartmentIsFedFollowEachElementAndKind) {
  model::TOddeleni& o = Vzorek();
  model::TPorost& a1 = Porost(o, "a", "1");
  model::TPorost& a2 = Porost(o, "a", "2");
  struct TOtazka {
    model::TPorost* Porost;
    double (*Spocti)(model::TLesniSlozenyPrvek&);
    double Plocha;
  };
  const std::vector<TOtazka> otazky = {{&a1, PlochaSkupinTestu, 3.75}, {&a2, PlochaSkupinTestu, 0.5},
                                       {&a1, DvojnasobekTestu, 7.5},   {&a2, DvojnasobekTestu, 1.0}};
  gSpoctenePlochy = 0;
  for (const TOtazka& q : otazky) EXPECT_DOUBLE_EQ(Plocha(*q.Porost, q.Spocti), q.Plocha);
  EXPECT_EQ(gSpoctenePlochy, 4);
  {
    const TOznaceniOddeleni oznaceni;
    gSpoctenePlochy = 0;
    for (int kolo = 0; kolo < 3; ++kolo)
      for (const TOtazka& q : otazky) EXPECT_DOUBLE_EQ(Plocha(*q.Porost, q.Spocti), q.Plocha) << kolo;
    EXPECT_EQ(gSpoctenePlochy, 4);
  }
  Skupina(a2, "2", 0.25);
  gSpoctenePlochy = 0;
  EXPECT_DOUBLE_EQ(Plocha(a2, PlochaSkupinTestu), 0.75);
  const TOznaceniOddeleni dalsi;
  EXPECT_DOUBLE_EQ(Plocha(a2, DvojnasobekTestu), 1.5);
  EXPECT_DOUBLE_EQ(Plocha(a2, DvojnasobekTestu), 1.5);
  EXPECT_EQ(gSpoctenePlochy, 2);
}

// The owners the sets ask for while a TOznaceniOddeleni lives are each element's own: every storey and
// group keeps its own owner, and a storey moved to another group between two compartments' feeds is
// found under its new one.
TEST_F(TRamecTest, OwnersKeptWhileACompartmentIsFedAreEachElementsOwn) {
  model::TOddeleni& o = Vzorek();
  model::TPorost& a1 = Porost(o, "a", "1");
  model::TPorost& a2 = Porost(o, "a", "2");
  model::TOddeleni& o2 = Oddeleni(2);
  model::TPorost& b1 = Porost(o2, "b", "1");
  model::TPorostniSkupina& s1 = *a1.GetIPorostniSkupina(0);
  model::TPorostniSkupina& s2 = *a1.GetIPorostniSkupina(1);
  model::TPorostniSkupina& s3 = *a2.GetIPorostniSkupina(0);
  model::TPorostniSkupina& s4 = Skupina(b1, "1", 1);
  model::TEtaz& e4 = Etaz(s4, "1", 1);
  struct TEtazSkupiny {
    model::TEtaz* Etaz;
    model::TPorostniSkupina* Skupina;
  };
  const std::vector<TEtazSkupiny> etaze = {{s1.GetIEtaz(0), &s1}, {s1.GetIEtaz(1), &s1}, {&e4, &s4}};
  struct TSkupinaPorostu {
    model::TPorostniSkupina* Skupina;
    model::TPorost* Porost;
  };
  const std::vector<TSkupinaPorostu> skupiny = {{&s1, &a1}, {&s2, &a1}, {&s3, &a2}, {&s4, &b1}};
  auto over = [&](const std::string& kdy) {
    for (const TEtazSkupiny& q : etaze) {
      EXPECT_EQ(SkupinaEtaze(*q.Etaz), q.Skupina) << kdy;
      EXPECT_EQ(SkupinaEtaze(*q.Etaz), q.Etaz->OwnerPorostniSkupina()) << kdy;
    }
    for (const TSkupinaPorostu& q : skupiny) EXPECT_EQ(PorostPrvku(*q.Skupina), q.Porost) << kdy;
  };
  over("without");
  {
    const TOznaceniOddeleni oznaceni;
    for (int kolo = 0; kolo < 2; ++kolo) over("round " + std::to_string(kolo));
  }
  // The storey of compartment 2 moves to group 2 of compartment 1: the next feed finds it there.
  s4.MnozinaKdyzJe(model::TSlotMN::Etaz)->RemoveElement(&e4);
  model::TEtaz& prvni = Etaz(s2, "9", 1);
  s2.MnozinaKdyzJe(model::TSlotMN::Etaz)->AddElement(&e4);
  const TOznaceniOddeleni dalsi;
  EXPECT_EQ(SkupinaEtaze(prvni), &s2);
  EXPECT_EQ(SkupinaEtaze(e4), &s2);
  EXPECT_EQ(SkupinaEtaze(e4), e4.OwnerPorostniSkupina());
}

// A second row class whose properties share names with TRamecRadek's but not their kinds or order, and
// lacks one of them.
class TRamecRadekB : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TRamecRadekB, model::TObecnyLesniPrvek)
 public:
  double FPocet = 0;
  std::string FJiny;
};

const framework::TMetaClass& TRamecRadekB::ClassInfo() {
  using C = TRamecRadekB;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TRamecRadekB", "stats")
                                                .String("nJiny", &C::FJiny, &C::FJiny)
                                                .Float("nPocet", &C::FPocet, &C::FPocet)
                                                .Build();
  return meta;
}

// A place that names a property reads rows of one class after another as the name does: it finds the
// property of each class it reads, and reads 0 or "" where a class lacks it.
TEST_F(TRamecTest, APropertyNamedAtItsPlaceReadsEachClassAsTheName) {
  TRamecRadek a;
  a.FKod = "5B";
  a.FPocet = 7;
  a.FPlocha = 2.5;
  TRamecRadekB b;
  b.FPocet = 3.75;
  b.FJiny = "x";
  TRamecRadek c;
  c.FKod = "3K";
  c.FPocet = -2;
  c.FPlocha = 0.5;
  std::vector<framework::TPersistent*> radky = {&a, &b, &b, &c, &a, &b};
  for (std::size_t i = 0; i < radky.size(); ++i) {
    framework::TPersistent& r = *radky[i];
    SCOPED_TRACE("row " + std::to_string(i) + " of " + r.GetClass().ClassName());
    EXPECT_EQ(CtiCele(r, DOZIZI_VLASTNOST("nPocet")), CtiCele(r, "nPocet"));
    EXPECT_DOUBLE_EQ(CtiRealne(r, DOZIZI_VLASTNOST("nPocet")), CtiRealne(r, "nPocet"));
    EXPECT_EQ(CtiText(r, DOZIZI_VLASTNOST("nKod")), CtiText(r, "nKod"));
    EXPECT_DOUBLE_EQ(CtiRealne(r, DOZIZI_VLASTNOST("nPlocha")), CtiRealne(r, "nPlocha"));
    EXPECT_EQ(CtiText(r, DOZIZI_VLASTNOST("nJiny")), CtiText(r, "nJiny"));
  }
  // The values themselves, as the getters give them.
  auto pocet = [](framework::TPersistent& r) { return CtiRealne(r, DOZIZI_VLASTNOST("nPocet")); };
  EXPECT_DOUBLE_EQ(pocet(a), 7);
  EXPECT_DOUBLE_EQ(pocet(b), 3.75);
  EXPECT_DOUBLE_EQ(pocet(c), -2);
  EXPECT_DOUBLE_EQ(pocet(b), 3.75);
  auto kod = [](framework::TPersistent& r) { return CtiText(r, DOZIZI_VLASTNOST("nKod")); };
  EXPECT_EQ(kod(a), "5B");
  EXPECT_EQ(kod(b), "");
  EXPECT_EQ(kod(c), "3K");
}

// A set whose rows are all new (a storey list's way), fed a script of rows per compartment: each
// with its key, its count, whether it is marked edited (so that the records cannot keep it), and
// whether adding stops with an error after it. Made with or without the rows waiting outside the set.
class TNoveMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TNoveMN, TSouhrnnaMnozina)
 public:
  explicit TNoveMN(bool jenNove = true) {
    FClass = &TRamecRadek::ClassInfo();
    FPredponaName = "Nove";
    OdkladatRadky();
    if (jenNove) RadkyJenNove();
  }
  struct TKrok {
    std::string Klic;
    std::int32_t Pocet = 0;
    bool Editovan = false;
    bool Chyba = false;
  };
  std::vector<TKrok> Kroky;
  const TPopisTabulky& PopisTabulky() const override {
    static const TPopisTabulky popis{{{"KOD", TTypPole::Text, 10, "nKod"}, {"POCET", TTypPole::Cele, 0, "nPocet"}},
                                     "", false, "", "", "", "", ""};
    return popis;
  }

 protected:
  void Pripocti(model::TOddeleni&) override {
    for (const TKrok& k : Kroky) {
      NovyRadekVzdy(k.Klic);
      auto& r = static_cast<TRamecRadek&>(*GetAktualniPrvek());
      r.FKod = k.Klic;
      r.FPocet = k.Pocet;
      if (k.Editovan) r.SetBylEditovan(true);
      if (k.Chyba) throw std::runtime_error("chyba");
    }
  }
};

const framework::TMetaClass& TNoveMN::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TNoveMN>("TNoveMN", "stats").Build();
  return meta;
}

// Rows made outside the set while it keeps its rows as records leave the set as the rows made in it:
// the rows read, the records or elements the set holds, the current row and the key before it after
// each compartment, through keys of the prefix (made in the set), a row the records cannot keep
// (which ends them), an error in the middle of a compartment, and compartments added afterwards.
TEST_F(TRamecTest, NewRowsMadeOutsideTheSetLeaveItAsRowsMadeInIt) {
  using TKrok = TNoveMN::TKrok;
  const std::vector<std::vector<std::vector<TKrok>>> pripady = {
      // plain rows, then a key of the prefix between others, then one the records cannot keep
      {{{"a", 1}, {"b", 2}, {"c", 3}},
       {{"d", 4}, {"Nove x", 5}, {"e", 6}},
       {{"f", 7}, {"g", 8, true}, {"h", 9}},
       {{"i", 10}}},
      // the same key twice, an empty compartment, an error after the second row
      {{{"a", 1}, {"a", 2}},
       {},
       {{"b", 3}, {"c", 4, false, true}, {"d", 5}},
       {{"e", 6}, {"f", 7}}},
      // the first row already not to be kept
      {{{"a", 1, true}, {"b", 2}}, {{"c", 3}}},
  };
  model::TOddeleni& o = Vzorek();
  for (std::size_t c = 0; c < pripady.size(); ++c) {
    TNoveMN venku, vMnozine(false);
    for (TNoveMN* mn : {&venku, &vMnozine}) mn->SetProvadetVypocet(true);
    auto ctene = [](TNoveMN& mn) {
      std::vector<std::string> v;
      for (int i = 0; i < mn.PocetRadku(); ++i) {
        auto& r = static_cast<TRamecRadek&>(mn.RadekKCteni(i));
        v.push_back(r.GetName() + "=" + std::to_string(r.FPocet) + (r.GetBylEditovan() ? "!" : ""));
      }
      return v;
    };
    for (std::size_t k = 0; k < pripady[c].size(); ++k) {
      SCOPED_TRACE("case " + std::to_string(c) + " compartment " + std::to_string(k));
      for (TNoveMN* mn : {&venku, &vMnozine}) {
        mn->Kroky = pripady[c][k];
        mn->inputOddeleni = &o;
        try {
          mn->PripoctiOddeleni();
        } catch (const std::runtime_error&) {
        }
      }
      EXPECT_EQ(venku.ElementsOnDemand(), vMnozine.ElementsOnDemand());
      EXPECT_EQ(venku.GetJmenoStarehoPrvku(), vMnozine.GetJmenoStarehoPrvku());
      EXPECT_EQ(ctene(venku), ctene(vMnozine));
    }
    SCOPED_TRACE("case " + std::to_string(c) + " made again");
    ASSERT_EQ(venku.GetCount(), vMnozine.GetCount());
    for (int i = 0; i < venku.GetCount(); ++i) {
      EXPECT_EQ(venku.Get(i)->GetName(), vMnozine.Get(i)->GetName());
      EXPECT_EQ(venku.Get(i)->GetOwnersCount(), 1);
    }
    EXPECT_EQ(venku.GetPoradiAktualnihoPrvku(), vMnozine.GetPoradiAktualnihoPrvku());
    EXPECT_EQ(venku.GetJmenoStarehoPrvku(), vMnozine.GetJmenoStarehoPrvku());
    EXPECT_EQ(venku.GetJmenoAktualnihoPrvku(), vMnozine.GetJmenoAktualnihoPrvku());
  }
}

}  // namespace
}  // namespace dozizi::stats::test
