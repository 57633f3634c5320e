// Walking a VUZ 98 store compartment by compartment while writing into it, and what a write-back of
// read compartments leaves in its tables. The stores are filled from a generated unit through the
// appending writer, with notes and child rows added that are unique to their element, so that a row
// written under another element shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/stringlistelement.h"
#include "platform/sys/text.h"
#include "model/levels/urovne.h"
#include "stores/vuz/zdroj98.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

class ZapisZpet98 : public TTridyModeluTest {};

// A store of `oddeleni` compartments (two stands each) written by the appending writer; with
// `navrhyATexty` the generated unit has proposals and stand texts.
void NaplnSklad(TProstredi& p, int oddeleni, bool navrhyATexty = false) {
  dozizi::test::TGenerovanyZdroj les = dozizi::test::GenerovanyLes(
      "les", {.Stands = 2 * oddeleni, .StandsPerCompartment = 2, .Navrhy = navrhyATexty, .TextyPorostu = navrhyATexty});
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  model::TLHC lhc;
  les.NactiHlavicku(lhc);
  z.UlozHlavicku(lhc);
  les.NaZacatekOddeleni();
  while (les.NactiDalsiOddeleni(lhc)) {
    DoplnPoznamky(*lhc.GetOddeleni(), navrhyATexty);
    z.PridejOddeleni(*lhc.GetOddeleni());
  }
  z.Commit();
}

using TTabulky = std::map<std::string, std::vector<std::vector<std::string>>>;

// The rows of every table of the data folder.
TTabulky Tabulky(TProstredi& p) {
  TTabulky t;
  for (const auto& f : std::filesystem::directory_iterator(p.Data))
    if (sys::Upper(f.path().extension().string()) == ".DB") t[sys::Upper(f.path().filename().string())] = Radky(p.Session, f.path());
  return t;
}

// Compares two states table by table and row by row, naming the first rows that differ.
void SrovnejTabulky(const TTabulky& pred, const TTabulky& po) {
  ASSERT_EQ(pred.size(), po.size());
  for (const auto& [jmeno, radky] : pred) {
    SCOPED_TRACE(jmeno);
    const auto& radkyPo = po.at(jmeno);
    ASSERT_EQ(radky.size(), radkyPo.size());
    int rozdilu = 0;
    for (std::size_t r = 0; r < radky.size() && rozdilu < 5; ++r)
      if (radky[r] != radkyPo[r]) {
        ++rozdilu;
        ADD_FAILURE() << "row " << r << " differs: " << ::testing::PrintToString(radky[r]) << " / "
                      << ::testing::PrintToString(radkyPo[r]);
      }
  }
}

// A table file with the time of its last update (header bytes 0x60 to 0x63) blanked: a rewrite
// stamps it, whatever the rows.
std::string BezCasuZmeny(std::string bajty) {
  if (bajty.size() >= 0x64) bajty.replace(0x60, 4, 4, '\0');
  return bajty;
}

// The compartment numbers a walk of a write session reads while `krok` writes into the store after
// each read; the walk is cut off at `strop` steps.
std::vector<int> Projdi(TProstredi& p, const std::function<void(TZdrojVUZ98&, model::TLHC&)>& krok, int strop) {
  std::vector<int> cisla;
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  while (static_cast<int>(cisla.size()) < strop && z.NactiDalsiOddeleni(lhc)) {
    cisla.push_back(lhc.GetOddeleni()->GetODD());
    krok(z, lhc);
  }
  z.Commit();
  return cisla;
}

std::vector<int> OdDo(int od, int po) {
  std::vector<int> v;
  for (int i = od; i <= po; ++i) v.push_back(i);
  return v;
}

std::vector<int> CislaOddeleni(TProstredi& p) {
  std::vector<int> v;
  for (const auto& r : Radky(p.Session, p.Data / "ODDELENI.DB")) v.push_back(std::stoi(r[1]));
  return v;
}

// A walk that reached the end lets the tables free what they read back from disk: a second walk of
// the same store, and a compartment then sought by its number, read every element as the first walk
// did (a store large enough that its tables keep most rows on disk).
TEST_F(ZapisZpet98, DruhyPruchodPrecteOddeleniJakoPrvni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 150, true);
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  auto otisk = [](model::TOddeleni& o) {
    std::string t = std::to_string(o.GetODD());
    KazdyPodPrvkem(o, [&](model::TObecnyLesniPrvek& e) {
      t += std::string(" ") + typeid(e).name() + "#" + std::to_string(e.GetRId());
      if (auto* por = dynamic_cast<model::TPorost*>(&e)) t += "[" + por->GetPOR_TEXT_Vse() + "]";
    });
    return t;
  };
  auto pruchod = [&] {
    std::vector<std::string> otisky;
    model::TLHC lhc;
    z.NaZacatekOddeleni();
    while (z.NactiDalsiOddeleni(lhc)) {
      otisky.push_back(otisk(*lhc.GetOddeleni()));
      lhc.GetOddeleniMN()->FreeAll();
    }
    return otisky;
  };
  const std::vector<std::string> prvni = pruchod();
  ASSERT_EQ(prvni.size(), 150u);
  EXPECT_GT(std::count(prvni[0].begin(), prvni[0].end(), '#'), 10);
  EXPECT_EQ(pruchod(), prvni);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "75"));
  const std::string hledane = otisk(*lhc.GetOddeleni());
  EXPECT_TRUE(std::find(prvni.begin(), prvni.end(), hledane) != prvni.end()) << hledane.substr(0, 200);
}

// A walk reads every compartment of the store once and then answers false, whatever the session
// writes between the reads: a write-back of the compartment read, an append, a delete of the
// compartment read or of one not read yet.
TEST_F(ZapisZpet98, PruchodSkonciIKdyzSeDoSkladuZapisuje) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 6);
  const TTabulky puvodni = Tabulky(p);
  struct TPripad {
    const char* Nazev;
    std::function<void(TZdrojVUZ98&, model::TLHC&)> Krok;
    std::vector<int> Prectena;
    std::vector<int> Zbyla;
  };
  const TPripad pripady[] = {
      {"write-back",
       [](TZdrojVUZ98& z, model::TLHC& lhc) {
         lhc.GetOddeleni()->NastavBylEditovan();
         EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
       },
       OdDo(1, 6), OdDo(1, 6)},
      {"append a copy",
       [](TZdrojVUZ98& z, model::TLHC& lhc) {
         model::TOddeleni* o = lhc.GetOddeleni();
         o->SetODD(o->GetODD() + 100);
         z.PridejOddeleni(*o);
       },
       OdDo(1, 6), [] {
         auto v = OdDo(1, 6);
         for (int i = 101; i <= 106; ++i) v.push_back(i);
         return v;
       }()},
      {"delete the one read",
       [](TZdrojVUZ98& z, model::TLHC& lhc) { EXPECT_TRUE(z.SmazOddeleni(*lhc.GetOddeleni())); },
       OdDo(1, 6), {}},
      {"delete the next but one",
       [](TZdrojVUZ98& z, model::TLHC& lhc) {
         // Compartment 2 deletes compartment 4 through a read by number.
         if (lhc.GetOddeleni()->GetODD() != 2) return;
         model::TLHC jiny;
         ASSERT_TRUE(z.NactiOddeleniDleCisla(jiny, "4"));
         EXPECT_TRUE(z.SmazOddeleni(*jiny.GetOddeleni()));
       },
       {1, 2, 3, 5, 6}, {1, 2, 3, 5, 6}},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    EXPECT_EQ(Projdi(p, c.Krok, 40), c.Prectena);
    EXPECT_EQ(CislaOddeleni(p), c.Zbyla);
    // Back to the store as filled.
    std::filesystem::remove_all(p.Data);
    std::filesystem::create_directories(p.Data);
    p.Sada();
    NaplnSklad(p, 6);
    SrovnejTabulky(puvodni, Tabulky(p));
  }
}

// Read, write back with every element marked edited, read: the tables hold what they held, row for
// row, and a walk over 60 compartments takes 60 steps.
TEST_F(ZapisZpet98, PrepsaniVsehoNechaTabulkyJakByly) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 60);
  const TTabulky pred = Tabulky(p);
  // Every kind of row below a stand is there to be rewritten.
  for (const char* t : {"POR_POZN.DB", "PS_POZN.DB", "PREKRYV.DB", "ZvlSt.DB", "BEZLESI.DB", "JINE_POZ.DB", "OST_POZ.DB", "ETAZ.DB", "DREVINA.DB",
                        "POSKOZ.DB", "NAVRH.DB"})
    EXPECT_FALSE(pred.at(sys::Upper(t)).empty()) << t;
  std::map<std::string, std::string> soubory;
  // Lock files record their holders and a write count: only the tables themselves are compared.
  for (const auto& f : std::filesystem::directory_iterator(p.Data))
    if (f.is_regular_file() && f.path().extension() != ".lck")
      soubory[f.path().filename().string()] = BezCasuZmeny(CtiSoubor(f.path()));
  const std::vector<int> cisla = Projdi(
      p,
      [](TZdrojVUZ98& z, model::TLHC& lhc) {
        lhc.GetOddeleni()->NastavBylEditovan();
        KazdyPodPrvkem(*lhc.GetOddeleni(), [](model::TObecnyLesniPrvek& e) { e.SetBylEditovan(true); });
        EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
      },
      200);
  EXPECT_EQ(cisla, OdDo(1, 60));
  SrovnejTabulky(pred, Tabulky(p));
  // The files too, byte for byte.
  for (const auto& [jmeno, bajty] : soubory)
    EXPECT_TRUE(BezCasuZmeny(CtiSoubor(sys::FindNoCase(p.Data / jmeno))) == bajty) << jmeno;
}

// Changing only the heights of the species and writing every compartment back changes only the
// heights: every note stays with its group and stand, every damage and planting with its row.
TEST_F(ZapisZpet98, ZmenaVyskyNepresuneZadnouPoznamku) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 12);
  TTabulky pred = Tabulky(p);
  std::set<std::string> vysky;
  const std::vector<int> cisla = Projdi(
      p,
      [&](TZdrojVUZ98& z, model::TLHC& lhc) {
        KazdyPodPrvkem(*lhc.GetOddeleni(), [&](model::TObecnyLesniPrvek& e) {
          if (auto* d = dynamic_cast<model::TDrevina*>(&e)) {
            d->SetPropertyStringByName("VYSKA", "33");
            d->SetBylEditovan(true);
          }
        });
        EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
      },
      100);
  EXPECT_EQ(cisla, OdDo(1, 12));
  TTabulky po = Tabulky(p);
  // The heights are the change asked for: every species row has 33, and nothing else differs.
  const auto pole = Pole(p.Session, p.Data / "DREVINA.DB");
  std::size_t vyska = pole.size();
  for (std::size_t i = 0; i < pole.size(); ++i)
    if (sys::Upper(pole[i].Name) == "VYSKA") vyska = i;
  ASSERT_LT(vyska, pole.size());
  for (auto& r : po["DREVINA.DB"]) {
    EXPECT_EQ(r[vyska], "33");
    r[vyska].clear();
  }
  for (auto& r : pred["DREVINA.DB"]) r[vyska].clear();
  SrovnejTabulky(pred, po);
}

// The stand texts of the first compartment read from the store, by stand.
std::map<std::string, std::string> TextyPorostu(TProstredi& p) {
  std::map<std::string, std::string> texty;
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  if (!z.NactiDalsiOddeleni(lhc)) return texty;
  KazdyPodPrvkem(*lhc.GetOddeleni(), [&](model::TObecnyLesniPrvek& e) {
    if (auto* por = dynamic_cast<model::TPorost*>(&e)) texty[por->GetCeleOznaceni()] = por->GetPOR_TEXT_Vse();
  });
  return texty;
}

// Where two long texts part: both from a little before the first difference.
std::string Rozdil(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::size_t od = i < 20 ? 0 : i - 20;
  return "at byte " + std::to_string(i) + ": \"" + a.substr(od, 60) + "\" / \"" + b.substr(od, 60) + "\"";
}

// Words of 5 to 11 letters, some with diacritics, `znaku` bytes or a little more, so that a cut every
// 255 characters lands inside a word.
std::string Slova(std::size_t znaku) {
  std::string t;
  for (int i = 0; t.size() < znaku; ++i) t += std::string(i == 0 ? "" : " ") + "nutná" + std::string(i % 7, 'x');
  return t;
}

// A compartment of one stand with these text lines, appended to an empty store; the stand text as the
// model joins it.
std::string ZapisTextPorostu(TProstredi& p, const std::vector<std::string>& radky) {
  std::string zapsany;
  dozizi::test::TGenerovanyZdroj les = dozizi::test::GenerovanyLes("les", {.Stands = 1, .StandsPerCompartment = 1});
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  model::TLHC lhc;
  les.NaZacatekOddeleni();
  EXPECT_TRUE(les.NactiDalsiOddeleni(lhc));
  KazdyPodPrvkem(*lhc.GetOddeleni(), [&](model::TObecnyLesniPrvek& e) {
    if (auto* por = dynamic_cast<model::TPorost*>(&e)) {
      por->GetPOR_TEXT()->Lines = radky;
      zapsany = por->GetPOR_TEXT_Vse();
    }
  });
  z.PridejOddeleni(*lhc.GetOddeleni());
  z.Commit();
  return zapsany;
}

// Reads the stand, marks it edited and writes it back, `kolikrat` times.
void UlozPorostZnovu(TProstredi& p, int kolikrat) {
  for (int i = 0; i < kolikrat; ++i)
    Projdi(
        p,
        [](TZdrojVUZ98& z, model::TLHC& lhc) {
          KazdyPodPrvkem(*lhc.GetOddeleni(), [](model::TObecnyLesniPrvek& e) {
            if (dynamic_cast<model::TPorost*>(&e)) e.SetBylEditovan(true);
          });
          EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
        },
        10);
}

std::string TextPorostu(TProstredi& p) {
  const auto texty = TextyPorostu(p);
  return texty.size() == 1 ? texty.begin()->second : std::string("(stands: " + std::to_string(texty.size()) + ")");
}

// A stand text longer than one row comes back from every save as it was written: the rows are cut
// where the reader puts the blank (or the "@$&" before the 4th, 5th and 7th line) back, never inside a
// word, and no row starts or ends with a blank the reader would trim.
TEST_F(ZapisZpet98, TextPorostuSeUlozenimNemeni) {
  const std::vector<std::vector<std::string>> texty = {
      {"Porost s dlouhou poznámkou", Slova(700)},
      {"Porost " + Slova(300), "druhý řádek", "třetí", "čtvrtý", "pátý", "šestý " + Slova(400), "sedmý", "osmý " + Slova(600)},
  };
  for (const auto& radky : texty) {
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    const std::string zapsany = ZapisTextPorostu(p, radky);
    ASSERT_GT(sys::Utf8Decode(zapsany).size(), 510u);
    EXPECT_TRUE(TextPorostu(p) == zapsany) << Rozdil(TextPorostu(p), zapsany);
    const auto radkyPoPrvnim = Radky(p.Session, p.Data / "POR_POZN.DB");
    ASSERT_GT(radkyPoPrvnim.size(), 2u);
    for (const auto& r : radkyPoPrvnim) {
      const std::u32string kus = sys::Utf8Decode(r[2]);
      EXPECT_LE(kus.size(), 255u);
      EXPECT_FALSE(kus.empty() || kus.front() == U' ' || kus.back() == U' ') << r[2];
    }
    // Two saves of the stand as read leave the text, and the rows, as the first save wrote them.
    for (int ulozeni = 0; ulozeni < 2; ++ulozeni) {
      UlozPorostZnovu(p, 1);
      EXPECT_TRUE(TextPorostu(p) == zapsany) << Rozdil(TextPorostu(p), zapsany);
      EXPECT_EQ(Radky(p.Session, p.Data / "POR_POZN.DB"), radkyPoPrvnim);
    }
  }
}

// A text of more than three rows whose 4th, 5th and 7th rows cannot start at a line break: those
// rows start at a blank, which the reader turns into the break; no word is cut, and from then on
// every save keeps the text.
TEST_F(ZapisZpet98, TextPorostuBezZalomeniZmeniJenMezery) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  const std::string zapsany = ZapisTextPorostu(p, {Slova(2200)});
  const std::string precteny = TextPorostu(p);
  std::string bezZalomeni = precteny;
  int zalomeni = 0;
  for (std::size_t i; (i = bezZalomeni.find("@$&")) != std::string::npos; ++zalomeni) bezZalomeni.replace(i, 3, " ");
  EXPECT_EQ(zalomeni, 3);
  EXPECT_TRUE(bezZalomeni == zapsany) << Rozdil(bezZalomeni, zapsany);
  UlozPorostZnovu(p, 2);
  EXPECT_TRUE(TextPorostu(p) == precteny) << Rozdil(TextPorostu(p), precteny);
}

// --- a write session's reads, and stand texts, on a unit with proposals and stand texts

// What a compartment read holds, element by element: its designation and the values the proposal
// views and text rows give it.
std::vector<std::string> Vypis(model::TOddeleni& o) {
  std::vector<std::string> v;
  KazdyPodPrvkem(o, [&](model::TObecnyLesniPrvek& e) {
    std::string r = e.GetName();
    const auto hodnoty = [&](std::initializer_list<const char*> jmena) {
      for (const char* j : jmena) r += std::string(" ") + j + "=" + e.GetPropertyStringByName(j);
    };
    if (auto* por = dynamic_cast<model::TPorost*>(&e)) {
      for (const std::string& radek : por->GetPOR_TEXT()->Lines) r += " [" + radek + "]";
    } else if (dynamic_cast<model::TEtaz*>(&e)) {
      hodnoty({"TV_P", "TV_NAL", "TV_POC", "PRO_P", "PRO_NAL", "PRO_POC", "TO_P", "TO_NAL"});
    } else if (dynamic_cast<model::TDrevina*>(&e)) {
      hodnoty({"DR_TV", "DR_TO", "N_ProcentoTV", "ZAST", "VYSKA"});
    } else if (dynamic_cast<model::TZalesneni*>(&e)) {
      hodnoty({"ZAL_DR", "ZAL_P"});
    }
    v.push_back(r);
  });
  return v;
}

// Every compartment of the store read afresh, by number.
std::map<int, std::vector<std::string>> VypisySkladu(TProstredi& p) {
  std::map<int, std::vector<std::string>> v;
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) v[lhc.GetOddeleni()->GetODD()] = Vypis(*lhc.GetOddeleni());
  return v;
}

// Marks edited the species of the storeys that have a thinning proposal; the last storey written is
// then one with thinning rows.
void OznacDrevinyProbirekEditovane(model::TOddeleni& o) {
  KazdyPodPrvkem(o, [](model::TObecnyLesniPrvek& e) {
    auto* d = dynamic_cast<model::TDrevina*>(&e);
    if (d && d->OwnerEtaz() && !d->OwnerEtaz()->GetPropertyStringByName("TV_NAL").empty()) d->SetBylEditovan(true);
  });
}

// The unit's stand texts stored as a store of the other program holds them: each stand's text in
// pieces of 255 characters, cut wherever the 255 characters end, with the piece number in ID. The
// text is the stand's lines as the model joins them.
void TextyPorostuPo255(TProstredi& p) {
  std::map<std::int64_t, std::string> texty;   // POROST.ID -> text
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
    model::TLHC lhc;
    z.NaZacatekOddeleni();
    int s = 0;
    while (z.NactiDalsiOddeleni(lhc))
      KazdyPodPrvkem(*lhc.GetOddeleni(), [&](model::TObecnyLesniPrvek& e) {
        if (auto* por = dynamic_cast<model::TPorost*>(&e)) {
          model::TPorost vzor;
          vzor.GetPOR_TEXT()->Lines = dozizi::test::TextPorostu(s++);
          texty[por->GetRId()] = vzor.GetPOR_TEXT_Vse();
        }
      });
  }
  db::TTable t(p.Session);
  t.SetDatabaseName(p.Data.string());
  t.SetTableName("POR_POZN.DB");
  t.Open();
  while (!t.IsEmpty()) t.Delete();
  for (const auto& [vazba, text] : texty) {
    const std::u32string znaky = sys::Utf8Decode(text);
    std::size_t od = 0;
    for (std::int64_t n = 0;; ++n) {
      t.Insert();
      t.FieldByName("VAZBA").SetAsInteger(vazba);
      t.FieldByName("ID").SetAsInteger(n);
      t.FieldByName("Poznamka").SetAsString(sys::Utf8Encode(znaky.substr(od, 255)));
      t.FieldByName("Poznamka_br").SetAsInteger(0);
      t.Post();
      od += 255;
      if (od >= znaky.size()) break;
    }
  }
  t.Close();
}

// In a write session, a compartment read after another was written back holds its own proposals: a
// storey without thinning rows reads an empty thinning proposal, whatever proposal the storey written
// last had, and writing it back adds no rows. Both as a read by number after a write-back, and as a
// walk that writes back every compartment it reads; a fresh read then gives every compartment as it was.
TEST_F(ZapisZpet98, CteniPoZapisuNevezmeNavrhyJinehoOddeleni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 60, true);
  const TTabulky pred = Tabulky(p);
  const auto puvodni = VypisySkladu(p);
  ASSERT_EQ(puvodni.size(), 60u);
  {
    SCOPED_TRACE("each compartment written back, then the next one read by number");
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    model::TLHC lhc;
    for (int k = 1; k < 60; ++k) {
      ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, std::to_string(k)));
      OznacDrevinyProbirekEditovane(*lhc.GetOddeleni());
      EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
      ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, std::to_string(k + 1)));
      EXPECT_EQ(Vypis(*lhc.GetOddeleni()), puvodni.at(k + 1)) << "compartment " << k + 1 << " read after " << k;
      // Written back as read, it adds no row.
      lhc.GetOddeleni()->NastavBylEditovan();
      KazdyPodPrvkem(*lhc.GetOddeleni(), [](model::TObecnyLesniPrvek& e) { e.SetBylEditovan(true); });
      EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
    }
    z.Commit();
    SrovnejTabulky(pred, Tabulky(p));
  }
  {
    SCOPED_TRACE("a walk writing back every compartment");
    std::map<int, std::vector<std::string>> prectene;
    const std::vector<int> cisla = Projdi(
        p,
        [&](TZdrojVUZ98& z, model::TLHC& lhc) {
          prectene[lhc.GetOddeleni()->GetODD()] = Vypis(*lhc.GetOddeleni());
          OznacDrevinyProbirekEditovane(*lhc.GetOddeleni());
          EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
        },
        200);
    EXPECT_EQ(cisla, OdDo(1, 60));
    for (const auto& [cislo, vypis] : puvodni) EXPECT_EQ(prectene[cislo], vypis) << "compartment " << cislo;
    EXPECT_EQ(VypisySkladu(p), puvodni);
    SrovnejTabulky(pred, Tabulky(p));
  }
}

// Stand texts stored in pieces of 255 characters cut anywhere (a piece may start with a blank, end
// in "; ", hold doubled blanks) are read and written back as they are: the rows stay, and the text
// read after the save is the text read before it.
TEST_F(ZapisZpet98, TextyPorostuZJinehoProgramuSeUlozenimNemeni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 12, true);
  TextyPorostuPo255(p);
  const auto radky = Radky(p.Session, p.Data / "POR_POZN.DB");
  // The pieces are what the case is about: some start with a blank, some end in "; ".
  int sMezerou = 0, stredniky = 0;
  for (const auto& r : radky) {
    sMezerou += !r[2].empty() && r[2].front() == ' ';
    stredniky += r[2].size() > 2 && r[2].compare(r[2].size() - 2, 2, "; ") == 0;
  }
  EXPECT_GT(sMezerou, 0);
  EXPECT_GT(stredniky, 0);
  const auto puvodni = VypisySkladu(p);
  for (int ulozeni = 0; ulozeni < 2; ++ulozeni) {
    SCOPED_TRACE(ulozeni);
    Projdi(
        p,
        [](TZdrojVUZ98& z, model::TLHC& lhc) {
          KazdyPodPrvkem(*lhc.GetOddeleni(), [](model::TObecnyLesniPrvek& e) {
            if (dynamic_cast<model::TPorost*>(&e)) e.SetBylEditovan(true);
          });
          EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
        },
        100);
    EXPECT_EQ(Radky(p.Session, p.Data / "POR_POZN.DB"), radky);
    EXPECT_EQ(VypisySkladu(p), puvodni);
  }
}

// A store of 100 compartments with proposals and stand texts, read and written back unchanged twice,
// holds in every table what it held, as an independent Paradox reader sees the files.
TEST_F(ZapisZpet98, DvojiPrepsaniNechaVsechnyTabulkyPodlePxlib) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  NaplnSklad(p, 100, true);
  TextyPorostuPo255(p);
  const auto pxlib = [&] {
    std::map<std::string, std::vector<db::TRecord>> t;
    for (const auto& f : std::filesystem::directory_iterator(p.Data))
      if (sys::Upper(f.path().extension().string()) == ".DB")
        t[sys::Upper(f.path().filename().string())] =
            dozizi::test::paradox::ReadWithPxlib(f.path(), sys::TCodePage::Cp1250, true).Records;
    return t;
  };
  const auto pred = pxlib();
  for (const char* t : {"NAVRH.DB", "POR_POZN.DB", "DREVINA.DB"}) EXPECT_FALSE(pred.at(t).empty()) << t;
  for (int kolo = 0; kolo < 2; ++kolo) {
    SCOPED_TRACE(kolo);
    const std::vector<int> cisla = Projdi(
        p,
        [](TZdrojVUZ98& z, model::TLHC& lhc) {
          lhc.GetOddeleni()->NastavBylEditovan();
          KazdyPodPrvkem(*lhc.GetOddeleni(), [](model::TObecnyLesniPrvek& e) { e.SetBylEditovan(true); });
          EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
        },
        300);
    EXPECT_EQ(cisla, OdDo(1, 100));
    const auto po = pxlib();
    ASSERT_EQ(po.size(), pred.size());
    for (const auto& [jmeno, radky] : pred) {
      SCOPED_TRACE(jmeno);
      const auto& radkyPo = po.at(jmeno);
      ASSERT_EQ(radkyPo.size(), radky.size());
      int rozdilu = 0;
      for (std::size_t r = 0; r < radky.size() && rozdilu < 5; ++r)
        if (!(radky[r] == radkyPo[r])) {
          ++rozdilu;
          ADD_FAILURE() << "row " << r << " differs";
        }
    }
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
