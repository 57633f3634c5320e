// hodnotyztabulky.cpp — values from a table in the frame of ProvedPruchod98.
#include "passes/hodnotyztabulky.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "common/textychyb.h"
#include "common/designations.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/textroutines.h"
#include "model/batch/operace.h"
#include "model/batch/opravy.h"
#include "model/lesnimnozina.h"
#include "model/levels/lesniprvek.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using U = model::TUrovenPlneni;

namespace {

// Writes the cells of a table into the elements of a store while the store is copied.
// NactiHodnotyZTabulky reads the table into memory, has RozeberSloupceHodnot check the columns and
// give each value column a level, and sorts the rows. The callback handed to ProvedPruchod98 then
// picks the rows of its compartment by binary search, finds the stand and lets PrvekRadku go down
// to the element to write. The sort must come before the pass, because the search relies on it.
const char* const kKlice[] = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "DREVINA",
                              "POSKOZENI", "ZALESNENI", "BEZLESI", "JINY_POZ", "OSTATNI"};

bool JeKlic(const std::string& s) {
  return std::find_if(std::begin(kKlice), std::end(kKlice), [&](const char* k) { return s == k; }) != std::end(kKlice);
}

const framework::TMetaClass& Trida(U u) {
  switch (u) {
    case U::poSkupinu: return model::TPorostniSkupina::ClassInfo();
    case U::PoEtaz: return model::TEtaz::ClassInfo();
    case U::PoDrevinu: return model::TDrevina::ClassInfo();
    case U::PoPoskoz: return model::TPoskozeni::ClassInfo();
    case U::PoZalesneni: return model::TZalesneni::ClassInfo();
    case U::PoJine: return model::TJinyPozemek::ClassInfo();
    case U::PoOstatni: return model::TOstatni::ClassInfo();
    case U::PoBezlesi: return model::TBezlesi::ClassInfo();
    default: return model::TPorost::ClassInfo();
  }
}

// The levels run from the table's own up to the stand, and the first class with the property wins.
// A name known to both TDrevina and TEtaz therefore goes to TDrevina in a table of level
// PoDrevinu.
std::vector<U> Kandidati(U u) {
  switch (u) {
    case U::poSkupinu: return {U::poSkupinu, U::poPorost};
    case U::PoEtaz: return {U::PoEtaz, U::poSkupinu, U::poPorost};
    case U::PoDrevinu: return {U::PoDrevinu, U::PoEtaz, U::poSkupinu, U::poPorost};
    case U::PoPoskoz: return {U::PoPoskoz, U::PoDrevinu, U::PoEtaz, U::poSkupinu, U::poPorost};
    case U::PoZalesneni: return {U::PoZalesneni, U::poSkupinu, U::poPorost};
    case U::PoJine: return {U::PoJine, U::poPorost};
    case U::PoOstatni: return {U::PoOstatni, U::poPorost};
    case U::PoBezlesi: return {U::PoBezlesi, U::poPorost};
    default: return {U::poPorost};
  }
}

std::string OrezH(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t z = 0;
  while (z < s.size() && s[z] == ' ') ++z;
  return s.substr(z);
}

int CisloOddeleni(const std::string& text) {
  const std::string t = OrezH(text);
  if (t.empty()) return 0;
  const double v = framework::StrToFloatAnySep(t);
  // The cast cuts off a fraction, so 12.0 becomes 12. A value of 0 sends the text on to the second
  // reading, which takes the number from what JenCislice leaves of it.
  return v != 0 ? static_cast<int>(v) : common::NaCeleCislo(common::JenCislice(t));
}

// The element of a set whose key (its name after the set's prefix) is klic, blanks not counted.
framework::TElement* PodleKlice(model::TLesniMnozina* mn, const std::string& klic) {
  const std::string hledany = common::BezMezer(klic);
  for (int i = 0; i < mn->GetCount(); ++i) {
    framework::TElement* e = mn->Get(i);
    const std::string jmeno = e->GetName();
    // Only the first blank parts the prefix from the key: the name "AB 1 2" leaves "1 2", which
    // matches a key written "12". A name without a blank is compared whole.
    const std::size_t mezera = jmeno.find(' ');
    if (common::BezMezer(mezera == std::string::npos ? jmeno : jmeno.substr(mezera + 1)) == hledany) return e;
  }
  return nullptr;
}

struct TRadekHodnot {
  int Odd = 0;
  std::map<std::string, std::string> Hodnoty;   // by column name
};

}  // namespace

TRozborTabulkyHodnot RozeberSloupceHodnot(const std::vector<std::string>& sloupce) {
  TRozborTabulkyHodnot r;
  const auto ma = [&](const char* k) { return std::find(sloupce.begin(), sloupce.end(), k) != sloupce.end(); };
  const bool sk = ma("SKUPINA"), et = ma("ETAZ"), dr = ma("DREVINA"), po = ma("POSKOZENI"), za = ma("ZALESNENI"),
             bz = ma("BEZLESI"), jp = ma("JINY_POZ"), os = ma("OSTATNI");
  // The rules form one chain, so a single message is kept even when several are broken. SKUPINA
  // and DREVINA without ETAZ pass this first test and stop at the second.
  if (po && !dr) r.Chyba = "Pokud je v tabulce sloupec POSKOZENI musí být i sloupec DREVINA";
  else if ((dr || po) && !et) r.Chyba = "Pokud je v tabulce sloupec POSKOZENI,DREVINA nebo ZALESNENi musí být i sloupec ETAZ";
  else if (za && (et || dr || po)) r.Chyba = "Pokud je v tabulce sloupec ZALESNENI a nesmí v ní být sloupce ETAZ,DREVINA,POSKOZENI";
  else if ((et || dr || po || za) && !sk) r.Chyba = "Pokud je v tabulce sloupec ETAZ a nižší musí být i sloupec SKUPINA";
  else if (bz && (sk || et || dr || po || za)) r.Chyba = "Pokud je v tabulce sloupec BEZLESI, nesmí v ní být sloupec SKUPINA a nižší";
  else if (jp && (bz || sk || et || dr || po || za))
    r.Chyba = "Pokud je v tabulce sloupec JINY_POZ, nesmí v ní být sloupec BEZLESI,SKUPINA a nižší";
  else if (os && (jp || bz || sk || et || dr || po || za))
    r.Chyba = "Pokud je v tabulce sloupec OSTATNI, nesmí v ní být sloupec JINY_POZ,BEZLESI,SKUPINA a nižší";
  else if (!ma("POROST")) r.Chyba = "Sloupec POROST musí být v tabulce uveden vždy.";
  else if (!ma("DILEC")) r.Chyba = "Sloupec DILEC musí být v tabulce uveden vždy.";
  else if (!ma("ODDELENI")) r.Chyba = "Sloupec ODDELENI musí být v tabulce uveden vždy.";
  // With a broken rule the level and the column lists stay unfilled, so a caller must look at
  // Chyba first.
  if (!r.Chyba.empty()) return r;

  // The deepest column has to be tested first: SKUPINA, ETAZ and DREVINA together give PoDrevinu,
  // not poSkupinu. The rules above already exclude mixing BEZLESI, JINY_POZ or OSTATNI with one
  // another or with SKUPINA and the columns below it. With none of these columns the level is the
  // stand.
  r.Uroven = po ? U::PoPoskoz : dr ? U::PoDrevinu : za ? U::PoZalesneni : et ? U::PoEtaz : sk ? U::poSkupinu
           : jp ? U::PoJine : os ? U::PoOstatni : bz ? U::PoBezlesi : U::poPorost;
  for (const std::string& s : sloupce) {
    if (JeKlic(s)) continue;
    bool prirazen = false;
    for (const U u : Kandidati(r.Uroven)) {
      // A negative index means that the class has no such property, so the next level up is tried.
      if (Trida(u).PropertyIndex(s) < 0) continue;
      r.Sloupce.push_back({s, u});
      prirazen = true;
      break;
    }
    if (!prirazen) r.Nenactene.push_back(s);
  }
  return r;
}

namespace {

// The element of the row's keys at level u, or nullptr when one on the way is missing.
framework::TElement* PrvekRadku(model::TPorost& p, const TRadekHodnot& r, U u) {
  const auto h = [&r](const char* k) {
    const auto it = r.Hodnoty.find(k);
    return it == r.Hodnoty.end() ? std::string() : it->second;
  };
  // The level u is that of the value column, which may lie above the table's own. A stand property
  // in a table of species rows ends here and is written to the stand, once for each such row.
  if (u == U::poPorost) return &p;
  // These elements are found by number, not by name; an element of another class fails the cast
  // and is passed over.
  const auto plocha = [&](model::TLesniMnozina* mn, const char* k) -> framework::TElement* {
    const int n = common::NaCeleCislo(common::JenCislice(h(k)));
    for (int i = 0; i < mn->GetCount(); ++i)
      if (auto* e = dynamic_cast<model::TLesniPlosnyNeporostniPrvek*>(mn->Get(i)); e && e->Cislo() == n) return e;
    return nullptr;
  };
  if (u == U::PoJine) return plocha(p.GetJinyPozemekMN(), "JINY_POZ");
  if (u == U::PoOstatni) return plocha(p.GetOstatniMN(), "OSTATNI");
  if (u == U::PoBezlesi) return plocha(p.GetBezlesiMN(), "BEZLESI");
  model::TPorostniSkupina* s = nullptr;
  // The cell and the stored designation go through the same two conversions, so neither side may
  // be changed alone.
  const std::string psk = common::BezMezer(common::NormalizujOznaceni(h("SKUPINA")));
  for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount() && !s; ++i) {
    auto* k = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
    if (common::BezMezer(common::NormalizujOznaceni(k->GetPSK())) == psk) s = k;
  }
  // A missing group ends the search for the deeper levels too. The tests of e and d below do the
  // same, so no set is asked of a null parent.
  if (!s || u == U::poSkupinu) return s;
  auto* e = static_cast<model::TEtaz*>(PodleKlice(s->GetEtazMN(), h("ETAZ")));
  if (!e || u == U::PoEtaz) return e;
  if (u == U::PoZalesneni) return PodleKlice(e->GetZalesneniMN(), h("ZALESNENI"));
  auto* d = static_cast<model::TDrevina*>(PodleKlice(e->GetDrevinaMN(), h("DREVINA")));
  if (!d || u == U::PoDrevinu) return d;
  return PodleKlice(d->GetPoskozeniMN(), h("POSKOZENI"));
}

std::optional<fs::path> VyberSouborHodnot() {
  return VyberSouborTabulkyPruchodu("SouborNacteniHodnot", kTitulekSouboruHodnot);
}

}  // namespace

TVysledekPruchodu NactiHodnotyZTabulky(TLesniCelek& celek, fs::path soubor) {
  TVysledekPruchodu v;
  if (soubor.empty()) {
    const std::optional<fs::path> vyber = VyberSouborHodnot();
    if (!vyber) {
      v.Duvod = "Soubor hodnot nebyl vybrán.";
      return v;
    }
    soubor = *vyber;
  }
  // The whole table is read first: its columns decide whether the pass runs at all.
  std::vector<std::string> sloupce;
  std::vector<TRadekHodnot> radky;
  try {
    // The session and the table live only inside this try block, so they are gone before the pass
    // begins.
    db::TSession session;
    db::TTable t(session);
    t.SetTableName(sys::FindNoCase(soubor).string());
    t.ReadOnlyTable = true;
    t.Open();
    for (int i = 0; i < t.FieldCount(); ++i) sloupce.push_back(t.Fields(i).FieldName());
    for (t.First(); !t.Eof(); t.Next()) {
      TRadekHodnot r;
      // Each row gets an entry for each column, even for an empty cell. The later at() calls
      // depend on this.
      for (int i = 0; i < t.FieldCount(); ++i) r.Hodnoty[sloupce[static_cast<std::size_t>(i)]] = t.Fields(i).AsString();
      const auto it = r.Hodnoty.find("ODDELENI");
      // The columns are not checked yet, so ODDELENI may be absent here; the row then counts as
      // compartment 0 until the check below ends the run.
      r.Odd = it == r.Hodnoty.end() ? 0 : CisloOddeleni(it->second);
      radky.push_back(std::move(r));
    }
  } catch (const std::exception& e) {
    v.Duvod = common::OhlasChybu(e);
    return v;
  }
  const TRozborTabulkyHodnot rozbor = RozeberSloupceHodnot(sloupce);
  if (!rozbor.Chyba.empty()) {
    ui::Ui().ShowMessage(rozbor.Chyba, ui::TMessageKind::Warning);
    v.Duvod = rozbor.Chyba;
    return v;
  }
  for (const std::string& s : rozbor.Nenactene) ui::Ui().ShowMessage("Sloupec " + s + " nebude načten.");
  // The compartment number must lead the order, since lower_bound searches by it. DILEC and POROST
  // compare as text, so "10" comes before "9". Being stable, the sort keeps rows of one stand in
  // table order; when two of them name the same element, the later one is written last and its
  // value stays.
  std::stable_sort(radky.begin(), radky.end(), [](const TRadekHodnot& a, const TRadekHodnot& b) {
    // The at() calls cannot fail for DILEC and POROST, because a table without them was turned
    // away above.
    const auto k = [](const TRadekHodnot& r, const char* s) { return OrezH(r.Hodnoty.at(s)); };
    if (a.Odd != b.Odd) return a.Odd < b.Odd;
    if (k(a, "DILEC") != k(b, "DILEC")) return k(a, "DILEC") < k(b, "DILEC");
    return k(a, "POROST") < k(b, "POROST");
  });

  TParametryPruchodu p;
  p.Dokonceni = kDokonceniNacteni;
  p.Zdroj = TPripravaZdroje::HlavickaSHsZUD;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  // The callback holds radky and rozbor by reference, so it may run only while this function is
  // active.
  p.Operace = [&](TOddeleni& o, TLesniCelek& c) {
    c.ZobrazStav("Srovnávám dřevin oddělení " + std::to_string(o.GetODD()));
    // Both batch steps come before the first cell is written, and they run for a compartment
    // without table rows too.
    model::batch::SrovnejDrevinyPodleZastoupeni(o);
    model::batch::SmazXXXvv(o);
    // With rows for compartments 3, 5, 5 and 8 and a compartment numbered 5, the search stops at
    // the second row and the loop ends at 8. For compartment 6 it stops at 8 at once and nothing
    // is written.
    const auto od = std::lower_bound(radky.begin(), radky.end(), o.GetODD(),
                                     [](const TRadekHodnot& r, int odd) { return r.Odd < odd; });
    for (auto it = od; it != radky.end() && it->Odd == o.GetODD(); ++it) {
      const std::string dil = common::BezMezer(it->Hodnoty.at("DILEC")), por = common::BezMezer(it->Hodnoty.at("POROST"));
      model::TPorost* porost = nullptr;
      for (int i = 0; i < o.GetDilecMN()->GetCount() && !porost; ++i) {
        auto* d = static_cast<model::TDilec*>(o.GetDilecMN()->Get(i));
        // The search goes on past a DILEC that matches but lacks the stand, so a later one of the
        // same designation is still looked through.
        if (common::BezMezer(d->GetDIL()) != dil) continue;
        for (int j = 0; j < d->GetPorostMN()->GetCount() && !porost; ++j)
          if (auto* pp = static_cast<model::TPorost*>(d->GetPorostMN()->Get(j)); common::BezMezer(pp->GetPOR()) == por)
            porost = pp;
      }
      // A row whose stand is not in the compartment is left out, and the next row is tried.
      if (!porost) continue;
      // The element is looked up anew for each column, as the levels differ. When a species is
      // missing, only the cells of its level and below are skipped; those for the storey, group or
      // stand are still written.
      for (const TSloupecHodnot& s : rozbor.Sloupce)
        if (framework::TElement* e = PrvekRadku(*porost, *it, s.Uroven)) {
          // The stand text is a list of lines; a table gives it whole.
          const bool textPorostu = s.Uroven == U::poPorost && sys::Upper(s.Jmeno) == "POR_TEXT";
          e->SetPropertyStringByName(textPorostu ? "POR_TEXT_Vse" : s.Jmeno, it->Hodnoty.at(s.Jmeno));
        }
    }
  };
  return ProvedPruchod98(celek, p);
}

}  // namespace dozizi::app
