// zmenarozdeleni.cpp — the division change passes in the frame of ProvedPruchod98.
#include "passes/zmenarozdeleni.h"

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>

#include "common/textychyb.h"
#include "common/designations.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/textroutines.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TDilec;
using model::TOddeleni;
using model::TPorost;
using model::TPorostniSkupina;

namespace {

// Strips only the space character, and only at the two ends, so blanks inside a mark stay; a text
// made only of blanks becomes empty.
std::string OrezRozdeleni(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t z = 0;
  while (z < s.size() && s[z] == ' ') ++z;
  return s.substr(z);
}

// Compartment numbers may come from a number or a text column, so both spellings end as an int. An
// empty text gives 0, and PrvniVeSkupinach later drops rows whose new compartment is 0.
int CisloZTextu(const std::string& text) {
  const std::string t = OrezRozdeleni(text);
  if (t.empty()) return 0;
  // A number column gives "12" or "12.0"; a text column any digits.
  const double v = framework::StrToFloatAnySep(t);
  // The cast cuts the fraction off, so "12.0" gives 12. A parse result of 0 is not taken as final;
  // the digits found in the text then decide.
  if (v != 0) return static_cast<int>(v);
  return common::NaCeleCislo(common::JenCislice(t));
}

}  // namespace

// Resolves the columns before the first row is read, so a missing needed column raises the
// exception with no row list returned. The rows come back unfiltered in table order; choosing and
// ordering them is left to RadkyOddeleni and RadkyOddeleniPorostu.
std::vector<TRadekRozdeleni> NactiRozdeleni(const fs::path& soubor, TZmenaRozdeleni druh) {
  db::TSession session;
  db::TTable t(session);
  t.SetTableName(sys::FindNoCase(soubor).string());
  t.ReadOnlyTable = true;
  t.Open();
  // Finds a column's index with blanks taken out of the table's name and both names in upper case,
  // so "NOddeleni" also matches "NODDELENI". The first match wins.
  const auto sloupec = [&](const char* jmeno, bool nutny) -> int {
    const std::string hledane = sys::Upper(jmeno);
    for (int i = 0; i < t.FieldCount(); ++i)
      if (sys::Upper(common::BezMezer(t.Fields(i).FieldName())) == hledane) return i;
    if (nutny)
      throw stores::EChybaZdroje("V tabulce " + soubor.string() + " chybí sloupec " + jmeno + ".");
    // -1 marks an optional column the table lacks; the text lambda below turns it into an empty
    // value.
    return -1;
  };
  const bool porosty = druh != TZmenaRozdeleni::Skupiny;
  const bool seSkupinou = druh != TZmenaRozdeleni::PorostySeStarymOznacenim;
  // CISLO is optional for each kind of move: without it the row number in the messages is blank.
  // NDILEC and NPOROST are needed only when whole stands move, because the group move keeps the
  // old marks.
  const int iOdd = sloupec("ODDELENI", true), iDil = sloupec("DILEC", true), iPor = sloupec("POROST", true),
            iSk = sloupec("SKUPINA", seSkupinou), iPl = sloupec("PLOCHA", true), iNOdd = sloupec("NOddeleni", true),
            iNDil = sloupec("NDILEC", porosty), iNPor = sloupec("NPOROST", porosty), iCislo = sloupec("CISLO", false);
  const auto text = [&t](int i) { return i < 0 ? std::string() : t.Fields(i).AsString(); };
  std::vector<TRadekRozdeleni> radky;
  for (t.First(); !t.Eof(); t.Next()) {
    TRadekRozdeleni r;
    r.Oddeleni = CisloZTextu(text(iOdd));
    r.Dilec = text(iDil);
    r.Porost = text(iPor);
    r.Skupina = text(iSk);
    // PLOCHA is a needed column, so its index can be used without the -1 check. A null area counts
    // as 0, which is under the 0.001 limit, so such a row is dropped later.
    r.Plocha = t.Fields(iPl).IsNull() ? 0.0 : t.Fields(iPl).AsFloat();
    r.NOddeleni = CisloZTextu(text(iNOdd));
    r.NDilec = text(iNDil);
    r.NPorost = text(iNPor);
    r.Cislo = OrezRozdeleni(text(iCislo));
    radky.push_back(std::move(r));
  }
  return radky;
}

// Of sorted rows, the first of each run of equal keys among the rows that carry an area and a new
// compartment (a row without them is skipped and does not stand for its run).
namespace {
// Relies on equal keys standing next to each other, since each row is compared only with the last
// one accepted. Accepted rows are moved out, so the caller must not use its vector afterwards.
template <typename FKlic>
std::vector<TRadekRozdeleni> PrvniVeSkupinach(std::vector<TRadekRozdeleni>& serazene, FKlic klicRadku) {
  std::vector<TRadekRozdeleni> pouzite;
  std::string predchozi;
  bool prvni = true;
  for (TRadekRozdeleni& r : serazene) {
    const std::string klic = klicRadku(r);
    // A rejected row leaves predchozi alone, so the next row of the same key gets its chance. With
    // areas 5 (new compartment 0), 3 (to 12) and 1 (to 13) under one key, the row with 3 is taken
    // and the one with 1 is dropped.
    if ((!prvni && klic == predchozi) || r.Plocha < 0.001 || r.NOddeleni == 0) continue;
    prvni = false;
    predchozi = klic;
    pouzite.push_back(std::move(r));
  }
  return pouzite;
}
}  // namespace

std::vector<TRadekRozdeleni> RadkyOddeleni(const std::vector<TRadekRozdeleni>& radky, int odd) {
  std::vector<TRadekRozdeleni> vybrane;
  for (const TRadekRozdeleni& r : radky)
    if (r.Oddeleni == odd) vybrane.push_back(r);
  // Marks are ordered as plain texts, so "10" comes before "2"; the grouping only needs equal
  // marks side by side. The descending area puts the largest row of a key first, which makes it
  // the one that decides the new compartment.
  std::stable_sort(vybrane.begin(), vybrane.end(), [](const TRadekRozdeleni& a, const TRadekRozdeleni& b) {
    if (a.Dilec != b.Dilec) return a.Dilec < b.Dilec;
    if (a.Porost != b.Porost) return a.Porost < b.Porost;
    if (a.Skupina != b.Skupina) return a.Skupina < b.Skupina;
    return a.Plocha > b.Plocha;
  });
  return PrvniVeSkupinach(vybrane, [](const TRadekRozdeleni& r) {
    return std::to_string(r.Oddeleni) + '\x1f' + r.Dilec + '\x1f' + r.Porost + '\x1f' + r.Skupina;
  });
}

// Decides where a whole stand goes by the total area sent to each target. If stand A/1 has rows of
// 0.4 and 0.5 to compartment 12 and one of 0.7 to 13, the sums are 0.9 and 0.7 and the stand goes
// to 12.
std::vector<TRadekRozdeleni> RadkyOddeleniPorostu(const std::vector<TRadekRozdeleni>& radky, int odd) {
  // One row per (DILEC, POROST, NOddeleni, NDILEC, NPOROST), its area the sum of the group's rows.
  std::vector<TRadekRozdeleni> souhrn;
  for (const TRadekRozdeleni& r : radky) {
    if (r.Oddeleni != odd) continue;
    auto je = std::find_if(souhrn.begin(), souhrn.end(), [&r](const TRadekRozdeleni& s) {
      return s.Dilec == r.Dilec && s.Porost == r.Porost && s.NOddeleni == r.NOddeleni && s.NDilec == r.NDilec &&
             s.NPorost == r.NPorost;
    });
    if (je == souhrn.end()) {
      souhrn.push_back(r);
      // The sum stands for several table rows, so the group mark and row number of the first one
      // would mislead. This is also why this move reports its messages by compartment.
      souhrn.back().Skupina.clear();
      souhrn.back().Cislo.clear();
    } else {
      je->Plocha += r.Plocha;
    }
  }
  std::stable_sort(souhrn.begin(), souhrn.end(), [](const TRadekRozdeleni& a, const TRadekRozdeleni& b) {
    if (a.Dilec != b.Dilec) return a.Dilec < b.Dilec;
    if (a.Porost != b.Porost) return a.Porost < b.Porost;
    return a.Plocha > b.Plocha;
  });
  // The compartment is left out of the key because the loop above kept rows of one compartment
  // only.
  return PrvniVeSkupinach(souhrn, [](const TRadekRozdeleni& r) { return r.Dilec + '\x1f' + r.Porost; });
}

std::optional<fs::path> VyberSouborRozdeleni() {
  return VyberSouborTabulkyPruchodu("SouborRozdeleniNoveStare", kTitulekSouboruRozdeleni);
}

namespace {

// Returns the first element of type T that satisfies shoda, or nullptr. Elements of another type
// are passed over, and the pointer leads to the element in the collection, not to a copy.
template <class T>
T* Najdi(model::TLesniMnozina* mn, const std::function<bool(T&)>& shoda) {
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<T*>(mn->Get(i)); e && shoda(*e)) return e;
  return nullptr;
}

TDilec* NajdiDilec(TOddeleni& o, const std::string& dil) {
  const std::string hledany = common::BezMezer(dil);
  return Najdi<TDilec>(o.GetDilecMN(), [&](TDilec& d) { return common::BezMezer(d.GetDIL()) == hledany; });
}
TPorost* NajdiPorost(TDilec& d, const std::string& por) {
  const std::string hledany = common::BezMezer(por);
  return Najdi<TPorost>(d.GetPorostMN(), [&](TPorost& p) { return common::BezMezer(p.GetPOR()) == hledany; });
}
// Group marks go through NormalizujOznaceni on both sides before blanks are removed, unlike the
// subcompartment and stand marks, which only lose their blanks.
TPorostniSkupina* NajdiSkupinu(TPorost& p, const std::string& psk) {
  const std::string hledana = common::BezMezer(common::NormalizujOznaceni(psk));
  return Najdi<TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](TPorostniSkupina& s) {
    return common::BezMezer(common::NormalizujOznaceni(s.GetPSK())) == hledana;
  });
}

// One compartment of the source moved into the new compartments of the destination.
class TPresunOddeleni {
 public:
  // ulozena: the numbers of the new compartments saved so far in the pass.
  TPresunOddeleni(TLesniCelek& celek, TZmenaRozdeleni druh, const std::string& soubor, std::set<int>& ulozena)
      : FCelek(celek), FDruh(druh), FSoubor(soubor), FUlozena(ulozena) {}

  // Walks the chosen rows with one new compartment open at a time, storing it when the target
  // number changes. A row whose old subcompartment is missing is reported and skipped; the
  // remaining rows still run.
  void Proved(TOddeleni& stare, const std::vector<TRadekRozdeleni>& radky) {
    stores::vuz::TOvr98* cil = FCelek.FFOvr98();
    if (!cil) throw stores::EChybaZdroje("Cílová data nejsou otevřena.");
    for (const TRadekRozdeleni& r : radky) {
      // Checked at each row. The exception leaves before Uloz, so the compartment being assembled
      // at that moment is not stored.
      if (ui::StopRequested()) throw stores::EPrikazPrerusen("Příkaz byl zastaven uživatelem.");
      // Rows are ordered by old marks, not by target, so a target can come back: for 12, 13, 12
      // the pass stores 12, then 13, then reads 12 again and extends it. FCislo starts at -1, so
      // the first row opens its compartment.
      if (r.NOddeleni != FCislo) {
        Uloz(*cil);
        Otevri(*cil, r.NOddeleni);
      }
      TDilec* dil = NajdiDilec(stare, r.Dilec);
      if (!dil) {
        if (FDruh == TZmenaRozdeleni::PorostySeStarymOznacenim)
          HlasVOddeleni("dilec", "je DILEC " + r.Dilec + " který není ve zdroji.", r);
        else
          Hlas("dilec", "je DILEC " + r.Dilec + " který není ve zdroji.", r);
        continue;
      }
      switch (FDruh) {
        case TZmenaRozdeleni::Skupiny: PresunSkupinu(*dil, r); break;
        case TZmenaRozdeleni::Porosty: PresunPorost(*dil, r); break;
        case TZmenaRozdeleni::PorostySeStarymOznacenim: PresunPorostSeStarymOznacenim(*dil, r); break;
      }
    }
    // No change of number follows the last row, so its compartment is stored here. With no rows
    // nothing is open and the call does nothing.
    Uloz(*cil);
  }

 private:
  void Hlas(const char* druh, const std::string& text, const TRadekRozdeleni& r) {
    ui::ReportRowMessage(std::string("rozdeleni-") + druh, "V tabulce " + FSoubor + " na řádku č." + r.Cislo + " " + text);
  }

  // The move with old designations names the compartment, not the table's row.
  void HlasVOddeleni(const char* druh, const std::string& text, const TRadekRozdeleni& r) {
    ui::ReportRowMessage(std::string("rozdeleni-") + druh,
                         "V tabulce " + FSoubor + " v oddělení " + std::to_string(r.Oddeleni) + " " + text);
  }

  // Stores the open compartment and closes it; without one it does nothing. FNove points into what
  // FHostitel holds, so both are dropped together, and FCislo goes back to -1 so that the next row
  // must open a compartment again.
  void Uloz(stores::vuz::TOvr98& cil) {
    if (!FNove) return;
    stores::vuz::UlozZnovuOddeleni_DB98(*FNove, cil, FCelek.VcetneBarev);
    FUlozena.insert(FCislo);
    FNove = nullptr;
    FHostitel.reset();
    FCislo = -1;
  }

  // Starts from what the destination already holds under this number, so parts from several old
  // compartments, or from rows that are not adjacent, add up in one new compartment. Only when
  // nothing is found does an empty one with that number begin.
  void Otevri(stores::vuz::TOvr98& cil, int cislo) {
    FHostitel = std::make_unique<model::TLHC>();
    TOddeleni* o = stores::vuz::NactiOddeleniDB98DleCisla(std::to_string(cislo), cil, FCelek.VcetneBarev);
    if (!o) {
      o = new TOddeleni();
      o->SetODD(cislo);
    }
    FHostitel->GetOddeleniMN()->AddElement(o);
    FNove = o;
    FCislo = cislo;
  }

  // Moves one group or non-stand area while keeping its old subcompartment and stand marks; only
  // the compartment changes. The new parents are created from the old ones on first need and found
  // again for later rows.
  void PresunSkupinu(TDilec& staryDil, const TRadekRozdeleni& r) {
    TDilec* novyDil = NajdiDilec(*FNove, r.Dilec);
    if (!novyDil) {
      novyDil = static_cast<TDilec*>(staryDil.KopieElementu());
      FNove->GetDilecMN()->AddElement(novyDil);
    }
    TPorost* staryPor = NajdiPorost(staryDil, r.Porost);
    if (!staryPor) {
      Hlas("porost", "je POROST " + r.Porost + " který není ve zdroji .", r);
      return;
    }
    TPorost* novyPor = NajdiPorost(*novyDil, r.Porost);
    if (!novyPor) {
      // Groups and areas arrive one row at a time, so the new stand starts from
      // KopiePorostuBezPskJpBzl and not from the full KopiePorostu used by the whole-stand moves.
      novyPor = staryPor->KopiePorostuBezPskJpBzl();
      novyDil->GetPorostMN()->AddElement(novyPor);
    }
    const std::string skupina = common::BezMezer(r.Skupina);
    if (skupina.empty()) {
      ui::ReportRowMessage("rozdeleni-bez-skupiny", "Bez vyplněné skupiny to zatím neumím.");
      return;
    }
    // Collects the digits up to the first dot or comma and skips other characters, so "101.5"
    // gives 101 and "4a" gives 4.
    std::string cislice;
    for (const char c : skupina) {
      if (c >= '0' && c <= '9') cislice += c;
      else if (c == '.' || c == ',') break;
    }
    const int n = common::NaCeleCislo(cislice);
    // A number above 99 means a non-stand area, unless the mark has a slash: "4/15" collects to
    // 415 but is still looked up as a stand group.
    if (n > 99 && skupina.find_first_of("/\\") == std::string::npos) {
      // The number picks the collection: 101 falls in GetBezlesiMN, 650 in GetJinyPozemekMN and
      // 901 in GetOstatniMN. The same choice serves the old and the new stand, so a copy lands in
      // the same kind of collection it came from.
      const auto mnozina = [n](TPorost& p) -> model::TLesniMnozina* {
        if (n <= 499) return p.GetBezlesiMN();
        if (n <= 899) return p.GetJinyPozemekMN();
        return p.GetOstatniMN();
      };
      model::TLesniMnozina* mn = mnozina(*staryPor);
      model::TLesniMnozina* nove = mnozina(*novyPor);
      auto* plocha = Najdi<model::TLesniPlosnyNeporostniPrvek>(
          mn, [n](model::TLesniPlosnyNeporostniPrvek& e) { return e.Cislo() == n; });
      if (!plocha) {
        Hlas("plocha", "je SKUPINA " + r.Skupina + " která není ve zdroji ani jako " +
                           (n <= 899 ? "bezlesi." : "Ostatni."), r);
        return;
      }
      nove->AddElement(plocha->KopieElementu());
      return;
    }
    TPorostniSkupina* stara = NajdiSkupinu(*staryPor, skupina);
    if (!stara) {
      Hlas("skupina", "je SKUPINA " + r.Skupina + " která není ve zdroji.", r);
      return;
    }
    TPorostniSkupina* kopie = stara->KopiePorostniSkupiny();
    // The copy keeps the source's mark, not the table's spelling. If the new stand already has
    // such a group, for example from another old compartment, DalsiPismeno moves the mark on until
    // it is free; the test must come before the copy is added, or it would find itself.
    std::string psk = stara->GetPSK();
    while (NajdiSkupinu(*novyPor, psk)) psk = common::DalsiPismeno(psk);
    kopie->SetPSK(psk);
    novyPor->GetPorostniSkupinaMN()->AddElement(kopie);
  }

  // Looks up the source by the old marks and the destination by NDILEC and NPOROST, then copies
  // the stand whole with its contents.
  void PresunPorost(TDilec& staryDil, const TRadekRozdeleni& r) {
    TDilec* novyDil = NajdiDilec(*FNove, r.NDilec);
    if (!novyDil) {
      novyDil = static_cast<TDilec*>(staryDil.KopieElementu());
      // The copy still carries the old mark. It must get the new one, or NajdiDilec would not find
      // it for the next row with the same NDILEC.
      novyDil->SetDIL(common::BezMezer(r.NDilec));
      FNove->GetDilecMN()->AddElement(novyDil);
    }
    TPorost* staryPor = NajdiPorost(staryDil, r.Porost);
    if (!staryPor) {
      Hlas("porost", "je POROST " + r.Porost + " který není ve zdroji .", r);
      return;
    }
    // This move takes whole stands only, so a row that names a group is reported and skipped.
    if (!common::BezMezer(r.Skupina).empty()) {
      ui::ReportRowMessage("rozdeleni-se-skupinou", "Rozdělovat dle skupin zatím neumím.");
      return;
    }
    // The first stand to take a new designation keeps it; a later row with the same target is
    // reported and changes nothing.
    if (TPorost* je = NajdiPorost(*novyDil, r.NPorost)) {
      ui::ReportRowMessage("rozdeleni-porost-dvakrat",
                           "Porost " + je->GetCeleOznaceni() + " je již vytvořen. Pravděpodobně je v tabulce " +
                               FSoubor + " uveden vícekrát v nových.");
      return;
    }
    TPorost* kopie = staryPor->KopiePorostu();
    kopie->SetPOR(common::BezMezer(r.NPorost));
    novyDil->GetPorostMN()->AddElement(kopie);
  }

  // The whole stand goes under its old subcompartment and stand marks (a number when the new
  // subcompartment has that stand already); each of its groups records where it went.
  void PresunPorostSeStarymOznacenim(TDilec& staryDil, const TRadekRozdeleni& r) {
    TDilec* novyDil = NajdiDilec(*FNove, r.Dilec);
    if (!novyDil) {
      novyDil = static_cast<TDilec*>(staryDil.KopieElementu());
      FNove->GetDilecMN()->AddElement(novyDil);
    }
    TPorost* staryPor = NajdiPorost(staryDil, r.Porost);
    if (!staryPor) {
      HlasVOddeleni("porost", "je DILEC " + r.Dilec + " , POROST " + r.Porost + " který není ve zdroji .", r);
      return;
    }
    // Joins the old short designation, a dash and the new marks without their outer blanks: new
    // compartment 12, subcompartment "B " and stand "3" end the text with "-12B3".
    const std::string stareOzn = staryPor->GetCeleOznaceniKratce() + "-" + std::to_string(r.NOddeleni) +
                                 OrezRozdeleni(r.NDilec) + OrezRozdeleni(r.NPorost);
    TPorost* kopie = staryPor->KopiePorostu();
    // The text is written to the groups of the copy, so the source stand stays as it was.
    for (int i = 0; i < kopie->GetPorostniSkupinaMN()->GetCount(); ++i)
      static_cast<TPorostniSkupina*>(kopie->GetPorostniSkupinaMN()->Get(i))->SetPropertyStringByName("StareOzn",
                                                                                                  stareOzn);
    // Two old compartments can bring stands with equal marks into one new subcompartment. The
    // later one then gets the lowest free number from 1: with "1" and "2" taken it becomes "3".
    if (NajdiPorost(*novyDil, staryPor->GetPOR())) {
      int n = 1;
      while (NajdiPorost(*novyDil, std::to_string(n))) ++n;
      kopie->SetPOR(std::to_string(n));
    }
    novyDil->GetPorostMN()->AddElement(kopie);
  }

  TLesniCelek& FCelek;
  TZmenaRozdeleni FDruh;
  std::string FSoubor;
  // Belongs to the whole pass, not to this object: a new TPresunOddeleni is made for each call of
  // the operation, and all of them add to the same set.
  std::set<int>& FUlozena;
  std::unique_ptr<model::TLHC> FHostitel;   // holds the new compartment while it is assembled
  TOddeleni* FNove = nullptr;
  // Number of the compartment in FNove; -1 while none is open.
  int FCislo = -1;
};

}  // namespace

TVysledekPruchodu ProvedZmenuRozdeleni(TLesniCelek& celek, TZmenaRozdeleni druh, fs::path soubor) {
  if (soubor.empty()) {
    const std::optional<fs::path> vyber = VyberSouborRozdeleni();
    if (!vyber) {
      TVysledekPruchodu v;
      v.Duvod = "Soubor rozdělení nebyl vybrán.";
      return v;
    }
    soubor = *vyber;
  }
  // Every row is read before the stores are opened: a table that cannot be read changes nothing.
  std::vector<TRadekRozdeleni> radky;
  // A failed read becomes the reason in the result, so the exception does not reach the caller.
  try {
    radky = NactiRozdeleni(soubor, druh);
  } catch (const std::exception& e) {
    TVysledekPruchodu v;
    v.Duvod = common::OhlasChybu(e);
    return v;
  }
  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::Celek;
  p.Cil = TPripravaCile::Kratka;
  p.SBarvami = true;
  p.Kdy = TKdyOperace::NaCili;
  p.Ukladani = TUkladani::Nikdy;
  // The old designations have a column to go to even in a store made before it existed.
  if (druh == TZmenaRozdeleni::PorostySeStarymOznacenim)
    p.PoPripraveCile = [](stores::vuz::TOvr98&, stores::vuz::TOvr98& cil, TLesniCelek&) { cil.PridejStareOzn(); };
  const std::string jmeno = soubor.string();
  // The frame saves nothing itself here: the pass counts the new compartments it saved, each once
  // however often it was read back and extended.
  std::set<int> ulozena;
  // The lambda refers to local variables of this function, so the parameters must not outlive it.
  // Each call picks from the full row list only the rows of the old compartment it is given.
  p.Operace = [&](TOddeleni& o, TLesniCelek& c) {
    TPresunOddeleni(c, druh, jmeno, ulozena)
        .Proved(o, druh == TZmenaRozdeleni::PorostySeStarymOznacenim ? RadkyOddeleniPorostu(radky, o.GetODD())
                                                                    : RadkyOddeleni(radky, o.GetODD()));
  };
  TVysledekPruchodu v = ProvedPruchod98(celek, p);
  // The set counts a compartment once: 12 stored three times and 13 once add 2. Nothing is added
  // when the pass did not succeed.
  if (v.Uspech) v.Ulozeno += static_cast<int>(ulozena.size());
  return v;
}

}  // namespace dozizi::app
