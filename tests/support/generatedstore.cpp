// generatedstore.cpp — a store of compartments built in memory (generatedstore.h).
#include "support/generatedstore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "support/unitshape.h"

namespace dozizi::test {

namespace {
// Shared by the writing methods of TGenerovanyZdroj. Because it is [[noreturn]], the ones declared
// bool need no return statement after calling it.
[[noreturn]] void JenCteni() { throw std::logic_error("the generated store is read only"); }

// Characters (not bytes) of a UTF-8 text.
std::size_t Znaku(const std::string& t) {
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "č", two bytes long,
  // adds one.
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

// Words of the stand `s` up to `znaku` characters, then "; " as characters znaku+1 and znaku+2.
std::string SlovaDoStredniku(int s, std::size_t znaku) {
  static const char* const kSlova[] = {"přibližování", "lanovkou", "svah", "kamenitý", "zmlazení", "buku", "okraj"};
  std::string t = "Porost " + std::to_string(s + 1) + ":";
  // Each pass adds a blank and a word until the text has exactly `znaku` characters. A `znaku`
  // shorter than the "Porost N:" prefix adds no words and leaves the text longer than asked.
  for (int i = 0; Znaku(t) < znaku; ++i) {
    std::string slovo = std::string(" ") + kSlova[(s + i) % 7];
    const std::size_t zbyva = znaku - Znaku(t);
    // A word that no longer fits gives way to a blank and a run of x filling the rest: with 4
    // characters left, " lanovkou" (9) becomes " xxx". The loop condition keeps `zbyva` at 1 or
    // more, so `zbyva - 1` cannot wrap around.
    if (Znaku(slovo) > zbyva) slovo = " " + std::string(zbyva - 1, 'x');
    t += slovo;
  }
  return t + "; ";
}

}  // namespace

// Stands cycle through six kinds of text: outer blanks, several lines with inner blanks, long
// lines with "; " around character 255, eight short lines, and no text at all. The result depends
// on `s` alone, so a test can call this again to get the text expected of a stand.
std::vector<std::string> TextPorostu(int s) {
  switch (s % 6) {
    case 0: return {" Žlutě značená hranice vede podél cesty " + std::to_string(s + 1) + " "};
    case 1: return {"Porost " + std::to_string(s + 1), "mezery  zdvojené   i ztrojené", " třetí řádek  "};
    // 255 characters ending in "; ", then the rest of the line.
    case 2: return {SlovaDoStredniku(s, 253) + "půda mělká,  skeletovitá " + SlovaDoStredniku(s + 1, 200)};
    case 3: {
      std::vector<std::string> radky;
      for (int i = 1; i <= 8; ++i) radky.push_back((i % 3 == 0 ? " " : "") + std::string("řádek ") + std::to_string(i) + (i % 2 ? "  " : ""));
      return radky;
    }
    case 4: return {};
    // 255 characters ending in ";", then a blank and the rest of the line.
    default: return {SlovaDoStredniku(s, 254) + "Žlutě značená  cesta", "", "konec"};
  }
}

TGenerovanyZdroj::TGenerovanyZdroj(std::string umisteni, int pocetOddeleni, TTvurceOddeleni oddeleni,
                                   TTvurceHlavicky hlavicka)
    : FUmisteni(std::move(umisteni)),
      FPocet(pocetOddeleni),
      FOddeleni(std::move(oddeleni)),
      FHlavicka(std::move(hlavicka)) {}

void TGenerovanyZdroj::NactiHlavicku(model::TLHC& lhc) {
  // The header builder may be empty; the unit is then left as the caller passed it.
  if (FHlavicka) FHlavicka(lhc);
}

// Builds the compartments in order, one a call, and returns false once `FPocet` have been given.
// The position moves on before the builder runs, while `FNacteni` rises only after it has
// finished, so a builder that throws leaves its compartment uncounted.
bool TGenerovanyZdroj::NactiDalsiOddeleni(model::TLHC& lhc) {
  if (FDalsi >= FPocet) return false;
  auto* oddeleni = new model::TOddeleni();
  lhc.GetOddeleniMN()->AddElement(oddeleni);
  FOddeleni(*oddeleni, FDalsi++);
  ++FNacteni;
  return true;
}

// A compartment's number is known only once the builder has set it, so compartments are built from
// index 0 until one matches. The comparison is of text: "3" finds number 3, "03" does not.
// `FDalsi` is not touched, so a sequential reading goes on where it was.
bool TGenerovanyZdroj::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  for (int i = 0; i < FPocet; ++i) {
    auto* oddeleni = new model::TOddeleni();
    lhc.GetOddeleniMN()->AddElement(oddeleni);
    FOddeleni(*oddeleni, i);
    if (std::to_string(oddeleni->GetODD()) == cislo) return true;
  }
  // With no match the compartments built for the search are dropped from the unit's list.
  lhc.GetOddeleniMN()->FreeAll();
  return false;
}

void TGenerovanyZdroj::UlozHlavicku(model::TLHC&) { JenCteni(); }
void TGenerovanyZdroj::UlozCiselniky(model::TLHC&, const stores::TCiselnikyZapisu&) { JenCteni(); }
void TGenerovanyZdroj::PridejOddeleni(model::TOddeleni&) { JenCteni(); }
bool TGenerovanyZdroj::UlozZnovuOddeleni(model::TOddeleni&) { JenCteni(); }
bool TGenerovanyZdroj::SmazOddeleni(model::TOddeleni&) { JenCteni(); }
bool TGenerovanyZdroj::SmazVse(bool) { JenCteni(); }
bool TGenerovanyZdroj::SmazOddeleniDleCisla(std::string_view) { JenCteni(); }

// Builds the whole forest in a local unit just to read the numbers, so it costs as much as a full
// reading but moves neither `FDalsi` nor `FNacteni`.
std::vector<std::string> TGenerovanyZdroj::SeznamCiselOddeleni() {
  std::vector<std::string> cisla;
  model::TLHC lhc;
  for (int i = 0; i < FPocet; ++i) {
    auto* oddeleni = new model::TOddeleni();
    lhc.GetOddeleniMN()->AddElement(oddeleni);
    FOddeleni(*oddeleni, i);
    cisla.push_back(std::to_string(oddeleni->GetODD()));
  }
  return cisla;
}

bool TGenerovanyZdroj::MaOddeleni(std::string_view cislo) {
  // The search fills a throwaway unit, so asking leaves the caller's data alone.
  model::TLHC lhc;
  return NactiOddeleniDleCisla(lhc, cislo);
}

// Works out the layout, optionally counts the content into `obsah` (which may be null), and
// returns a source whose builders make the compartments on demand. The counting loop and the
// compartment builder hold the same modulo rules twice; a change to one must be made in the other.
TGenerovanyZdroj GenerovanyLes(const std::string& umisteni, const TGenerovanyLes& les, TObsahLesa* obsah) {
  // The real shape: the first stand of each compartment and each stand's place; the even shape: fixed
  // runs of stands in one subcompartment "a".
  const bool skutecny = les.StandsPerCompartment == 0;
  // At least 1, because it is a divisor below even when the real shape is asked for.
  const int naOddeleni = les.StandsPerCompartment > 0 ? les.StandsPerCompartment : 1;
  std::vector<TMistoPorostu> mista;
  std::vector<int> prvni;
  if (skutecny) {
    mista = SkutecneRozmisteni(les.Stands, les.MostStandsPerSubcompartment);
    // Notes the first stand of each compartment. This relies on the places numbering compartments
    // from 0, rising without gaps: stands in compartments 0, 0, 1 give 0 and 2.
    for (int s = 0; s < les.Stands; ++s)
      if (prvni.size() <= static_cast<std::size_t>(mista[s].Oddeleni)) prvni.push_back(s);
    // A closing entry, so that `prvni[index + 1]` is the end of the last compartment too.
    prvni.push_back(les.Stands);
  }
  // The real shape leaves out the closing entry; the even shape rounds up, so 10 stands at 8 a
  // compartment make (10 + 7) / 8 = 2.
  const int oddeleni = skutecny ? static_cast<int>(prvni.size()) - 1 : (les.Stands + naOddeleni - 1) / naOddeleni;
  // Species rows of a storey: one to three in the even shape, two to four in the real one.
  const int prvniDrevin = skutecny ? 2 : 1;
  const bool navrhy = les.Navrhy;
  const bool texty = les.TextyPorostu;
  if (obsah) {
    *obsah = {};
    obsah->Compartments = oddeleni;
    // Count what the builder makes by the same rules, stand by stand.
    for (int s = 0; s < les.Stands; ++s) {
      ++obsah->Stands;
      // For s = 1 there are two groups, the first with two storeys and the second with one. In the
      // even shape they have 2, 3 and 3 species rows; with `navrhy` the first storey is thinned
      // and the other two are cleaned.
      const int skupin = 1 + s % 2;
      for (int g = 0; g < skupin; ++g) {
        ++obsah->Groups;
        const int etazi = 1 + (s + g) % 2;
        for (int e = 0; e < etazi; ++e) {
          ++obsah->Storeys;
          obsah->SpeciesRows += prvniDrevin + (s + g + e) % 3;
          if (navrhy && (s + g + e) % 4 == 1) ++obsah->ThinnedStoreys;
          if (navrhy && (s + g + e) % 5 == 2) ++obsah->CleanedStoreys;
          if (navrhy && (s + g + e) % 6 == 3) ++obsah->FelledStoreys;
        }
      }
      if (s % 4 == 3) ++obsah->NonForest;
      if (s % 5 == 4) ++obsah->OtherUse;
      if (s % 7 == 6) ++obsah->Other;
    }
  }
  // The builders outlive this call, so they capture copies of the options and not the reference
  // `les`.
  const int stands = les.Stands;
  const std::int32_t kod = les.LhcKod;
  const bool ochrana = les.Ochrana;
  return TGenerovanyZdroj(
      umisteni, oddeleni,
      [stands, naOddeleni, navrhy, texty, ochrana, skutecny, prvniDrevin, mista = std::move(mista),
       prvni = std::move(prvni)](model::TOddeleni& o, int index) {
        using namespace model::test;
        o.SetODD(index + 1);
        // The even shape has one subcompartment from the start. In the real shape it stays null
        // until a stand with place 0 opens one, so a compartment's first stand must have place 0.
        model::TDilec* dilec = skutecny ? nullptr : PridejDilec(o, "a");
        static const char* const kDreviny[] = {"SM", "BK", "JD", "BO", "DB"};
        static const char* const kMajitele[] = {"101", "102", "205"};
        // The protections of element `g` (the groups from 0, the other elements from 10) of stand `s`.
        auto chran = [index](model::TLesniPlosnyPrvek& e, int s, int g) {
          auto pis = [&](const char* pole, const std::string& hodnota) { e.SetPropertyStringByName(pole, hodnota); };
          // Depends on the compartment, not the stand: index 0 gives 5100, index 3 gives 5103,
          // index 1 nothing.
          if (index % 3 == 0) pis("PO_KOD", std::to_string(5100 + index % 4));
          if (s % 2 == 0) {
            pis("CHKO_KOD", "7");
            pis("CHKO_Z_KOD", std::to_string(1 + s % 3));
          }
          if (g == 1) pis("EVL_KOD", "2001$" + std::to_string(2002 + s % 2));
          // Numbers from 10 belong to the non-group elements, so this protection falls on stand
          // groups alone.
          if (s % 11 == 0 && g < 10) pis("NPP_KOD", "3100");
          if (s % 13 == 5) pis("NPR_KOD", "3200$3201");
          if (s % 17 == 0) {
            pis("NP_KOD", "9");
            pis("NP_Z_KOD", std::to_string(1 + g % 2));
          }
          if (s % 6 == 1) pis("PP_KOD", "41");
          if (s % 9 == 2 && g == 0) pis("PR_KOD", "42");
          if (s % 10 == 3) pis("SCHU_KOD", "43");
        };
        const int od = skutecny ? prvni[index] : index * naOddeleni;
        // The range is half open, and the last even compartment may be short: with 10 stands at 8
        // the second holds stands 8 and 9.
        const int po = skutecny ? prvni[index + 1] : std::min(stands, (index + 1) * naOddeleni);
        for (int s = od; s < po; ++s) {
          if (skutecny && mista[s].Porost == 0)
            dilec = PridejDilec(o, std::string(1, static_cast<char>('a' + mista[s].Dilec)));
          // Stand numbers start again from 1 in each even compartment, so stand 9 at 8 a
          // compartment is "2".
          model::TPorost* porost =
              PridejPorost(*dilec, std::to_string((skutecny ? mista[s].Porost : s % naOddeleni) + 1));
          // Owners repeat after three stands and kinds after two, so all six pairs occur within
          // six stands.
          porost->SetPropertyStringByName("MAJ_KOD", kMajitele[s % 3]);
          porost->SetPropertyStringByName("MAJ_DRUH", std::to_string(1 + s % 2));
          porost->SetPropertyStringByName("SDR_POR", "A");
          if (texty) porost->GetPOR_TEXT()->Lines = TextPorostu(s);
          if (ochrana) {
            porost->SetPropertyStringByName("ORG_UROVEN1", std::to_string(1 + index % 2));
            // The second level is left out for many stands, so both depths occur. Where present it
            // changes by runs of three: stand 4 gives 11, stand 7 gives 10.
            if (index % 3 != 0 && s % 3 != 0)
              porost->SetPropertyStringByName("ORG_UROVEN2", std::to_string(10 + (s / 3) % 2));
            if (s % 5 == 0) porost->SetPropertyStringByName("ZVL_STATUT", "11");
            if (s % 5 == 1) {
              porost->SetPropertyStringByName("ZVL_STATUT", "21");
              porost->SetPropertyStringByName("ZVL_STATUT2", "32");
            }
          }
          const int skupin = 1 + s % 2;
          for (int g = 0; g < skupin; ++g) {
            model::TPorostniSkupina* skupina = PridejSkupinu(*porost, std::to_string(g + 1));
            skupina->SetPropertyStringByName("KU_KOD", std::to_string(600000 + s % 4));
            skupina->SetPropertyStringByName("Plocha", "1.25");
            skupina->SetPropertyStringByName("SLT", "3S");
            skupina->SetPropertyStringByName("PSK_TEXT", "Porostní skupina č. " + std::to_string(g + 1));
            if (ochrana) chran(*skupina, s, g);
            const int etazi = 1 + (s + g) % 2;
            for (int e = 0; e < etazi; ++e) {
              model::TEtaz* etaz = PridejEtaz(*skupina, std::to_string(e + 1));
              // Ages run from 20 to 100 and wrap: stand 8 has 100 in its first storey and 20 in a
              // second.
              etaz->SetPropertyStringByName("VEK", std::to_string(20 + 10 * ((s + e) % 9)));
              etaz->SetPropertyStringByName("ZAKM", "9");
              etaz->SetPropertyStringByName("ETAZ_PS", "1.25");
              // The three proposals follow separate remainders and may meet in one storey: a sum
              // of 9 gives both thinning and main felling. The species rows below take their
              // volumes from the same flags.
              const bool probirka = navrhy && (s + g + e) % 4 == 1;
              if (probirka) {
                etaz->SetPropertyStringByName("TV_P", "0.4");
                etaz->SetPropertyStringByName("TV_NAL", "1");
                etaz->SetPropertyStringByName("TV_POC", "2");
              }
              const bool tezba = navrhy && (s + g + e) % 6 == 3;
              if (tezba) {
                // The storey keeps its cells' colours, as one read from a store does: the felling
                // reason's colour is written with the felling rows, and never read back.
                etaz->VlastnostiMNCreateKdyzNejsou();
                etaz->SetPropertyStringByName("TO_P", "0.6");
                etaz->SetPropertyStringByName("TO_NAL", "1");
              }
              if (navrhy && (s + g + e) % 5 == 2) {
                etaz->SetPropertyStringByName("PRO_P", "0.3");
                etaz->SetPropertyStringByName("PRO_NAL", "2");
                etaz->SetPropertyStringByName("PRO_POC", "1");
              }
              const int drevin = prvniDrevin + (s + g + e) % 3;
              for (int d = 0; d < drevin; ++d) {
                // At most four species are taken from five names in a row, so none repeats within
                // a storey.
                model::TDrevina* drevina = PridejDrevinu(*etaz, kDreviny[(s + d) % 5]);
                // The first species takes what the others leave, so shares add up to 100: three
                // species give 80, 10, 10.
                drevina->SetPropertyStringByName("ZAST", std::to_string(d == 0 ? 100 - 10 * (drevin - 1) : 10));
                drevina->SetPropertyStringByName("VYSKA", std::to_string(10 + d));
                if (probirka) drevina->SetPropertyStringByName("DR_TV", "15");
                if (tezba) drevina->SetPropertyStringByName("DR_TO", std::to_string(40 + 10 * d));
              }
            }
          }
          // The use is a code of the land-use list, as the kind columns (two or three characters) hold it.
          auto neporostni = [&](model::TLesniPlosnyNeporostniPrvek* p, const char* vyuziti) {
            p->SetPropertyStringByName("KU_KOD", std::to_string(600000 + s % 4));
            p->SetPropertyStringByName("Plocha", "0.5");
            p->SetPropertyStringByName("VYUZITI", vyuziti);
            // Passing 10 or 11 keeps these elements clear of the rules meant for group 0 or 1,
            // while the parity still varies the zone code.
            if (ochrana) chran(*p, s, 10 + s % 2);
          };
          // The three kinds are independent of each other: stand 19 has both non-forest and
          // other-use land, and most stands have none.
          if (s % 4 == 3) {
            auto* b = new model::TBezlesi();
            porost->GetBezlesiMN()->AddElement(b);
            b->SetBZL(1);
            neporostni(b, "NC");
          }
          if (s % 5 == 4) {
            auto* j = new model::TJinyPozemek();
            porost->GetJinyPozemekMN()->AddElement(j);
            j->SetJP(1);
            neporostni(j, "ZP");
          }
          if (s % 7 == 6) {
            auto* x = new model::TOstatni();
            porost->GetOstatniMN()->AddElement(x);
            x->SetOST(1);
            neporostni(x, "SK");
          }
        }
      },
      [kod](model::TLHC& lhc) {
        lhc.SetPropertyStringByName("LHC_KOD", std::to_string(kod));
        lhc.SetPropertyStringByName("LHC_NAZ", "Lesní celek Dozizi");
        lhc.SetPropertyStringByName("ETAT_TO", "12000");
        lhc.SetPropertyStringByName("LHP_OD", "1.1.2020");
        lhc.SetPropertyStringByName("LHP_DO", "31.12.2029");
      });
}

}  // namespace dozizi::test
