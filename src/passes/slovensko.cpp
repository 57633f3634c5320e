// slovensko.cpp — the foreign stand table into VUZ 98.
#include "passes/slovensko.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/textychyb.h"
#include "common/species.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/batch/operace.h"
#include "model/calc/vypocty_p.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"

namespace dozizi::app {

namespace {

namespace fs = std::filesystem;

// Both ways of stopping share this reason: the check before each row and the last check ahead of
// the commit.
constexpr const char* kSlovenskoZastaveno = "Načítání bylo zastaveno uživatelem.";

// One row of the table: its values as text by upper-cased column name.
class TRadekSlovenska {
 public:
  // The keys are upper-cased while the table is read, so T, N and Prazdne must be asked with
  // upper-case column names; "dc" would find nothing and read as empty.
  std::map<std::string, std::string> Hodnoty;

  // The value of a column; "" when the table has no such column.
  std::string T(const std::string& sloupec) const {
    const auto it = Hodnoty.find(sloupec);
    return it == Hodnoty.end() ? std::string() : it->second;
  }
  std::int32_t N(const std::string& sloupec) const { return common::NaCeleCislo(T(sloupec)); }
  bool Prazdne(const std::string& sloupec) const { return common::Trimmed(T(sloupec)).empty(); }
};

// Only the bytes a to z are changed, so accented letters in UTF-8 pass through intact.
std::string VelkymiAsciiSlovenska(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Copies the whole table into memory and closes it before sorting, so the caller works on the rows
// without holding the table open.
std::vector<TRadekSlovenska> NactiRadkySlovenska(db::TSession& session, const fs::path& tabulka) {
  db::TTable t(session);
  t.SetTableName(tabulka.string());
  t.Open();
  std::vector<std::string> sloupce;
  for (int i = 0; i < t.FieldCount(); ++i) sloupce.push_back(VelkymiAsciiSlovenska(t.Fields(i).FieldName()));
  // DC is the only column demanded, because it numbers the compartments and leads the sort. Any
  // other missing column reads as empty text later.
  if (std::find(sloupce.begin(), sloupce.end(), "DC") == sloupce.end()) {
    t.Close();
    throw stores::EChybaZdroje("V tabulce \"" + tabulka.string() + "\" chybí pole DC.");
  }
  std::vector<TRadekSlovenska> radky;
  for (t.First(); !t.Eof(); t.Next()) {
    TRadekSlovenska r;
    // Names and values are paired by field index, so both loops must walk the fields in the same
    // order.
    for (int i = 0; i < t.FieldCount(); ++i) r.Hodnoty[sloupce[static_cast<std::size_t>(i)]] = t.Fields(i).AsString();
    radky.push_back(std::move(r));
  }
  t.Close();
  // Ordered by compartment, subcompartment, stand group and storey.
  std::stable_sort(radky.begin(), radky.end(), [](const TRadekSlovenska& a, const TRadekSlovenska& b) {
    // DC is compared as a number, so 9 comes before 10, while CP, PS and ET are compared as text,
    // which puts "10" before "9". NactiSlovensko relies on this order: it compares a row only with
    // the element opened last, so the rows of one compartment must stand together. The stable sort
    // keeps rows with four equal keys in table order.
    const std::int32_t da = a.N("DC"), db = b.N("DC");
    if (da != db) return da < db;
    if (a.T("CP") != b.T("CP")) return a.T("CP") < b.T("CP");
    if (a.T("PS") != b.T("PS")) return a.T("PS") < b.T("PS");
    return a.T("ET") < b.T("ET");
  });
  return radky;
}

void CisloDoProperty(model::TObecnyLesniPrvek& p, const char* properta, double hodnota) {
  p.SetPropertyStringByName(properta, framework::FloatToText(hodnota));
}

void NaplnSkupinuZeSlovenska(model::TPorostniSkupina& s, const TRadekSlovenska& r) {
  s.VlastnostiMNCreateKdyzNejsou();
  // PLC is a whole number of hundredths: 1234 becomes 12.34. Dividing by 100.0 rather than 100
  // keeps the fraction.
  const double plocha = r.N("PLC") / 100.0;
  CisloDoProperty(s, "PSK_P", plocha);
  CisloDoProperty(s, "Vymera", plocha);
  const std::string slt = common::SlovenskyTypNaSLT(r.T("LT1"));
  s.SetPropertyStringByName("SLT", slt);
  // LT is the converted SLT with "1" appended, so an SLT of "3K" gives "3K1".
  s.SetPropertyStringByName("LT", slt + "1");
  s.SetPropertyStringByName("KU_KOD", std::to_string(r.N("KU1")));
}

void NaplnEtazZeSlovenska(model::TEtaz& e, const TRadekSlovenska& r) {
  e.VlastnostiMNCreateKdyzNejsou();
  e.SetPropertyStringByName("ZAKM", std::to_string(r.N("ZK")));
  e.SetPropertyStringByName("VEK", std::to_string(r.N("VEK")));
  // VYM is in hundredths like PLC, and the one area fills both storey area properties.
  const double plocha = r.N("VYM") / 100.0;
  CisloDoProperty(e, "ETAZ_PS", plocha);
  CisloDoProperty(e, "ETAZ_PP", plocha);
  e.SetPropertyStringByName("OBMYTI", std::to_string(r.N("RDR")));
  // This value does not come from the row; every storey filled here gets 30.
  e.SetPropertyStringByName("OBN_DOBA", "30");
  // Eight numbered slots, each spread over the columns DR, ZS, OS and HC with the same digit. An
  // empty DR skips its slot without renumbering the rest: with only DR1 and DR3 filled, the
  // elements are keyed "1" and "3".
  for (int i = 1; i <= 8; ++i) {
    const std::string k = std::to_string(i);
    if (r.Prazdne("DR" + k)) continue;
    model::TDrevinaMN* mn = e.GetDrevinaMN();
    mn->SetNovyPrvekVzdy(k);
    model::TDrevina* d = mn->GetAktualni();
    d->VlastnostiMNCreateKdyzNejsou();
    d->SetDR_ZKR(common::SlovenskaDrevinaNaCeskou(r.T("DR" + k)));
    d->SetPropertyStringByName("ZAST", std::to_string(r.N("ZS" + k)));
    const std::string os = r.T("OS" + k);
    // Cuts a fixed-position number out of OS; `od` counts from 1, hence the minus one. For
    // "2431000280000150" the four calls below give 24, 31, 28 and 150; positions 5 to 7 are not
    // read.
    const auto cast = [&os](std::size_t od, std::size_t delka) {
      return std::to_string(common::NaCeleCislo(sys::Utf8Copy(os, od - 1, delka)));
    };
    d->SetPropertyStringByName("VYSKA", cast(1, 2));
    d->SetPropertyStringByName("TLOUSTKA", cast(3, 2));
    d->SetPropertyStringByName("BON_A", cast(8, 2));
    d->SetPropertyStringByName("DR_ZAS_HA", cast(10, 7));
    d->SetPropertyStringByName("DR_ZAS_CEL", std::to_string(r.N("HC" + k)));
    // The total volume counts as entered by hand; the share keeps the default colour.
    d->SetBarva("DR_ZAS_CEL", model::clAqua);
    d->SetBarva("ZAST", model::clInfoBk);
    // The calculation is handed the species itself, so it comes after the values above have been
    // set.
    d->SetPropertyStringByName("ZAS_TAB_HA", std::to_string(model::vypocty::VypoctenaTabulkovaZasoba(*d)));
  }
  for (int i = 1; i <= 5; ++i) {
    const std::string k = std::to_string(i);
    // Blanks are removed first, so a slot holding only spaces counts as empty. Unlike the species
    // above, the new element is keyed by this text and not by the slot number.
    const std::string druh = common::BezMezer(r.T("DZ" + k));
    if (druh.empty()) continue;
    model::TZalesneniMN* mn = e.GetZalesneniMN();
    mn->SetNovyPrvekVzdy(druh);
    model::TZalesneni* z = mn->GetAktualni();
    z->VlastnostiMNCreateKdyzNejsou();
    z->SetZAL_DR(druh);
    CisloDoProperty(*z, "ZAL_P", r.N("ZC" + k) / 100.0);
    // The storey's kind, and with it every afforestation row's; a later flag overrides an earlier one.
    if (r.N("ZP") > 0) e.SetPropertyStringByName("ZAL_DRUH", "1");
    // The flags are read only past the empty-slot check, so a storey without a filled DZ slot gets
    // no ZAL_DRUH here. With ZP and ZT both positive, the storey ends with "3".
    if (r.N("ZO") > 0) e.SetPropertyStringByName("ZAL_DRUH", "2");
    if (r.N("ZT") > 0) e.SetPropertyStringByName("ZAL_DRUH", "3");
  }
}

// The levels a row sets up, from the one named down to the storey.
enum class TOdUrovne { Dilec, Porost, Skupina, Etaz };

// The new element becomes the current one of its list, and the later rows reach it through
// GetAktualni.
model::TDilec* NovyDilec(model::TOddeleni& o, const std::string& dil) {
  o.GetDilecMN()->SetNovyPrvekVzdy(dil);
  model::TDilec* d = o.GetDilecMN()->GetAktualni();
  d->VlastnostiMNCreateKdyzNejsou();
  d->SetDIL(dil);
  return d;
}

// Sets only the key; the property lists are created by NaplnSkupinuZeSlovenska, which has to run
// before the group is used further.
model::TPorostniSkupina* NovaSkupina(model::TPorost& p, const std::string& psk) {
  p.GetPorostniSkupinaMN()->SetNovyPrvekVzdy(psk);
  model::TPorostniSkupina* s = p.GetPorostniSkupinaMN()->GetAktualni();
  s->SetPSK(psk);
  return s;
}

model::TEtaz* NovaEtaz(model::TPorostniSkupina& s, const std::string& etaz) {
  s.GetEtazMN()->SetNovyPrvekVzdy(etaz);
  model::TEtaz* e = s.GetEtazMN()->GetAktualni();
  e->SetETAZ(etaz);
  return e;
}

// Sets up the row's elements below the current ones, from level `od` down.
void ZalozZRadku(model::TOddeleni& o, const TRadekSlovenska& r, TOdUrovne od) {
  // Starting below the subcompartment reuses the current one, so one must already have been set up
  // by an earlier row.
  model::TDilec* d = od == TOdUrovne::Dilec ? NovyDilec(o, DilecNeboZ(r.T("CP"))) : o.GetDilecMN()->GetAktualni();
  model::TPorost* p = nullptr;
  // The comparison depends on the order of the enum's values: Dilec and Porost both open a new
  // stand. The row is not asked for a stand, so each subcompartment gets a single one named "a".
  if (od <= TOdUrovne::Porost) {
    d->GetPorostMN()->SetNovyPrvekVzdy("a");
    p = d->GetPorostMN()->GetAktualni();
    p->VlastnostiMNCreateKdyzNejsou();
    p->SetPOR("a");
  } else {
    p = d->GetPorostMN()->GetAktualni();
  }
  model::TPorostniSkupina* s = NovaSkupina(*p, OznaceniNebo1a(r.T("PS")));
  NaplnSkupinuZeSlovenska(*s, r);
  NaplnEtazZeSlovenska(*NovaEtaz(*s, OznaceniNebo1a(r.T("ET"))), r);
}

// Not derived from std::exception, so a stop is never taken for an error by the general handler.
struct ESlovenskoZastaveno {};

}  // namespace

// Used both when a subcompartment is named and when a row is compared with it, so rows with a
// blank CP match the "Z" opened for them.
std::string DilecNeboZ(std::string_view text) {
  const std::string s = common::BezMezer(text);
  return s.empty() ? "Z" : s;
}

// Stands in for a blank PS as well as a blank ET, on creation and on comparison alike.
std::string OznaceniNebo1a(std::string_view text) {
  const std::string s = common::BezMezer(text);
  return s.empty() ? "1a" : s;
}

TVysledekPrikazu NactiSlovensko(forestunit::TLesniCelek& celek, const fs::path& tabulka, stores::TZdrojDat& cil) {
  std::vector<std::string> odmitnuta;
  int ulozeno = 0;
  std::string duvod;
  bool uspech = false;
  try {
    // The table is read before the destination is touched, so one without DC fails before the user
    // is asked anything.
    const std::vector<TRadekSlovenska> radky = NactiRadkySlovenska(celek.Session(), sys::FindNoCase(tabulka));
    model::TLHC& lhc = *celek.GetLHC();
    // A destination whose data the user kept is appended to: its header stays. The question comes
    // before anything is written, so that the destination is let go of while the user answers; the
    // emptying leaves the code lists, which are written after it.
    const bool pripojeni = !cil.SmazVse(true);
    cil.UlozCiselniky(lhc, {});
    celek.VcetneBarev = stores::vuz::TVcetneBarev::VcetneBarvy1;
    model::TOddeleni* o = nullptr;
    bool hlavicka = pripojeni;
    // Called once a compartment has all its rows. A number the destination already holds is
    // refused and remembered for the closing text, not merged or replaced.
    const auto uloz = [&](model::TOddeleni& odd) {
      model::batch::DoplnPocitaneZakmeneniIntVsude(odd);
      const std::string cislo = std::to_string(odd.GetODD());
      if (cil.MaOddeleni(cislo)) {
        odmitnuta.push_back(cislo);
        ui::Ui().Log("Oddělení " + cislo + " už v \"" + cil.Umisteni() + "\" je, nebylo načteno.");
      } else {
        cil.PridejOddeleni(odd);
        ++ulozeno;
      }
      celek.ZobrazStav("Do ZUR oddeleni " + cislo);
    };
    for (const TRadekSlovenska& r : radky) {
      if (ui::StopRequested()) throw ESlovenskoZastaveno{};
      const std::int32_t dc = r.N("DC");
      // A change of DC is what shows that the previous compartment is complete, so it is saved
      // here before the new one is opened.
      if (!o || dc != o->GetODD()) {
        if (o) uloz(*o);
        lhc.GetOddeleniMN()->SetNovyPrvekVzdy(std::to_string(dc));
        o = lhc.GetOddeleniMN()->GetAktualni();
        o->VlastnostiMNCreateKdyzNejsou();
        o->SetODD(dc);
        // Written once, after the first compartment is opened; a table without rows writes no
        // header.
        if (!hlavicka) {
          cil.UlozHlavicku(lhc);
          hlavicka = true;
        }
        ZalozZRadku(*o, r, TOdUrovne::Dilec);
        continue;
      }
      model::TDilec* d = o->GetDilecMN()->GetAktualni();
      // Keys are compared from the top down, and a change rebuilds everything beneath it. Rows
      // A/1a/1, A/1a/2, A/2a/1, B/1a/1 open in turn all levels, a storey, a group with its storey,
      // and a new subcompartment down to its storey.
      if (d->GetDIL() != DilecNeboZ(r.T("CP"))) {
        ZalozZRadku(*o, r, TOdUrovne::Dilec);
        continue;
      }
      model::TPorost* p = d->GetPorostMN()->GetAktualni();
      model::TPorostniSkupina* s = p->GetPorostniSkupinaMN()->GetAktualni();
      if (common::BezMezer(s->GetPSK()) != OznaceniNebo1a(r.T("PS"))) {
        ZalozZRadku(*o, r, TOdUrovne::Skupina);
        continue;
      }
      model::TEtaz* e = s->GetEtazMN()->GetAktualni();
      // A row equal in all four keys to the one before sets up nothing, so the first of such rows
      // supplies the values.
      if (common::BezMezer(e->GetETAZ()) != OznaceniNebo1a(r.T("ET")))
        NaplnEtazZeSlovenska(*NovaEtaz(*s, OznaceniNebo1a(r.T("ET"))), r);
    }
    // No later row follows to trigger the saving of the last compartment; with an empty table
    // there is none.
    if (o) uloz(*o);
    uspech = true;
  } catch (const ESlovenskoZastaveno&) {
    duvod = kSlovenskoZastaveno;
  } catch (const ui::EPrikazPrerusen& e) {
    duvod = e.what();
  } catch (const std::exception& e) {
    duvod = common::OhlasChybu(e);
  }
  // Up to the commit a Stop (a click still waiting in the window included) leaves the destination as it
  // was; from the commit on it comes too late, and the end box tells it.
  if (uspech && ui::StopBeforeFinishing()) {
    uspech = false;
    duvod = kSlovenskoZastaveno;
  }
  if (!uspech) {
    cil.Rollback();
    return TVysledekPrikazu::Selhal(duvod);
  }
  // A named object, so that the finishing phase lasts through the commit and the end box until the
  // function returns.
  const ui::TFinishingPhase dokonceni(kDokonceniNacteni.Text, kDokonceniNacteni.Pozde);
  // Stands outside the try block, so an error thrown by the commit goes to the caller and is not
  // turned into a failure result here.
  cil.Commit();
  // Lets a click still waiting in the window be handled before TakeLateStop is asked.
  ui::Ui().ProcessPendingEvents();
  ui::Ui().ShowMessage(ui::TakeLateStop() ? std::string("hotovo\n") + kDokonceniNacteni.Pozde : std::string("hotovo"));
  TVysledekPrikazu v;
  // The closing text is set only when something was refused; refused 12 and 15 are listed as "12,
  // 15" after the count of those saved.
  if (!odmitnuta.empty()) {
    std::string seznam;
    for (const std::string& c : odmitnuta) seznam += (seznam.empty() ? "" : ", ") + c;
    v.KoncovyText = "Načteno oddělení: " + std::to_string(ulozeno) + ". Cíl už obsahoval oddělení " + seznam +
                    ", ta nebyla načtena.";
  }
  return v;
}

}  // namespace dozizi::app
