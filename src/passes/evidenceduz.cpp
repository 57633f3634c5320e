// evidenceduz.cpp — the felling-evidence load in the frame of ProvedPruchod98.
#include "passes/evidenceduz.h"

#include <algorithm>
#include <cmath>

#include "common/textychyb.h"
#include "common/designations.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/textroutines.h"
#include "model/batch/operace.h"
#include "model/batch/opravy.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using T = TTabulkaEvidence;

// The name is upper-cased before the look-up because NactiTabulkyEvidence stores its keys
// upper-cased. A column the table does not have reads as empty text, which Cislo then turns into
// 0.
std::string TRadekEvidence::Hodnota(const char* sloupec) const {
  const auto it = Hodnoty.find(sys::UpperAscii(sloupec));
  return it == Hodnoty.end() ? std::string() : it->second;
}

namespace {

std::string Orez(const std::string& s) { return framework::Trim(s); }

// Blank text counts as 0, so a sum can start from a property that was never filled in.
double Cislo(const std::string& s) {
  const std::string t = Orez(s);
  return t.empty() ? 0.0 : framework::StrToFloatAnySep(t);
}

double CtiCislo(framework::TElement& e, const char* vlastnost) {
  return Cislo(e.GetPropertyStringByName(vlastnost));
}

// The running total lives in the property's own text: it is read, increased and written back, so
// several rows for one storey add up.
void PridejCislo(framework::TElement& e, const char* vlastnost, double kolik) {
  e.SetPropertyStringByName(vlastnost, framework::FloatToStrWP(0, 4, CtiCislo(e, vlastnost) + kolik));
}

// Counts and volumes are whole numbers.
void PridejCele(framework::TElement& e, const char* vlastnost, double kolik) {
  // Rounding comes after the addition: "12" plus 3 is written as "15", without decimals.
  e.SetPropertyStringByName(vlastnost, std::to_string(std::lround(CtiCislo(e, vlastnost) + kolik)));
}

// Finds the species row by its code or adds a new one, so the caller always gets a row to add to.
// Spaces are stripped from the stored code only; kod must arrive without them, or every call would
// add another row.
model::TDrevina* DrevinaEtaze(model::TEtaz& e, const std::string& kod) {
  for (int i = 0; i < e.GetDrevinaMN()->GetCount(); ++i) {
    auto* d = static_cast<model::TDrevina*>(e.GetDrevinaMN()->Get(i));
    if (common::BezMezer(d->GetDR_ZKR()) == kod) return d;
  }
  auto* d = new model::TDrevina();
  e.GetDrevinaMN()->AddElement(d);
  d->SetDR_ZKR(kod);
  return d;
}

model::TZalesneni* ZalesneniEtaze(model::TEtaz& e, const std::string& kod) {
  for (int i = 0; i < e.GetZalesneniMN()->GetCount(); ++i) {
    auto* z = static_cast<model::TZalesneni*>(e.GetZalesneniMN()->Get(i));
    if (common::BezMezer(z->GetZAL_DR()) == kod) return z;
  }
  auto* z = new model::TZalesneni();
  e.GetZalesneniMN()->AddElement(z);
  z->SetZAL_DR(kod);
  return z;
}

// Walks down from the department to the storey named by the row, then adds the row's figures
// there. Any level not found gives a warning and drops the row before anything has been changed.
// Only the first stand of a matching DIL is searched.
void ZapisRadek(TOddeleni& o, const TRadekEvidence& r) {
  const std::string odd = Orez(r.Hodnota("ODDELENI")), dil = Orez(r.Hodnota("DILEC"));
  model::TDilec* d = nullptr;
  for (int i = 0; i < o.GetDilecMN()->GetCount() && !d; ++i)
    if (auto* x = static_cast<model::TDilec*>(o.GetDilecMN()->Get(i)); common::BezMezer(x->GetDIL()) == common::BezMezer(dil))
      d = x;
  if (!d) {
    ui::Ui().ShowRowMessage("V Oddeleni " + odd + " není dilec \"" + dil + "\"", ui::TMessageKind::Warning);
    return;
  }
  if (d->GetPorostMN()->GetCount() == 0) {
    ui::Ui().ShowRowMessage("V Oddeleni " + odd + " není dilec \"" + dil + "\"", ui::TMessageKind::Warning);
    return;
  }
  auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(0));
  // Both sides of the comparison go through the same normalisation, here and for ETAZ below, so a
  // difference in notation alone does not lose the row.
  const std::string psk = common::NormalizujOznaceniBezNul(r.Hodnota("PORSKUP"));
  model::TPorostniSkupina* s = nullptr;
  for (int i = 0; i < p->GetPorostniSkupinaMN()->GetCount() && !s; ++i)
    if (auto* x = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(i));
        common::NormalizujOznaceniBezNul(x->GetPSK()) == psk)
      s = x;
  if (!s) {
    ui::Ui().ShowRowMessage("V porostu " + p->GetCeleOznaceniKratce() + " není skupina \"" + psk + "\"",
                            ui::TMessageKind::Warning);
    return;
  }
  const std::string etaz = common::NormalizujCastBezNuly(r.Hodnota("ETAZ"));
  model::TEtaz* e = nullptr;
  for (int i = 0; i < s->GetEtazMN()->GetCount() && !e; ++i)
    if (auto* x = static_cast<model::TEtaz*>(s->GetEtazMN()->Get(i)); common::NormalizujCastBezNuly(x->GetETAZ()) == etaz)
      e = x;
  if (!e) {
    ui::Ui().ShowRowMessage("Ve skupině " + s->GetPropertyStringByName("CeleOznaceniKratce") + " není etaz \"" + etaz +
                                "\"",
                            ui::TMessageKind::Warning);
    return;
  }
  const double plocha = Cislo(r.Hodnota("LHE_Plocha"));
  // The volume is rounded per row before it is added: rows of 2.4 and 2.4 add 2 + 2 = 4, not 5.
  const double mnozstvi = std::round(Cislo(r.Hodnota("LHE_Mnoz")));
  const std::string drevina = common::BezMezer(r.Hodnota("LHE_Drev"));
  switch (r.Tabulka) {
    case T::MytniTezby:
      PridejCislo(*e, "TO_P", plocha);
      // Unlike the area, the kind is overwritten, so the last row written for the storey decides
      // it; a blank one becomes "1".
      e->SetPropertyStringByName("TO_ZPUSOB", Orez(r.Hodnota("LHE_druh_tez")));
      if (Orez(e->GetPropertyStringByName("TO_ZPUSOB")).empty()) e->SetPropertyStringByName("TO_ZPUSOB", "1");
      PridejCele(*DrevinaEtaze(*e, drevina), "DR_TO", mnozstvi);
      break;
    case T::Probirky:
      PridejCislo(*e, "TV_P", plocha);
      e->SetPropertyStringByName("TV_NAL", "1");
      PridejCele(*DrevinaEtaze(*e, drevina), "DR_TV", mnozstvi);
      break;
    case T::Prorezavky:
      PridejCislo(*e, "PRO_P", plocha);
      e->SetPropertyStringByName("PRO_NAL", "1");
      // Each row counts as one, whatever its area: three rows on an empty PRO_POC leave 3.
      PridejCele(*e, "PRO_POC", 1);
      break;
    case T::Zalesneni: {
      e->SetPropertyStringByName("ZAL_DRUH", "1");
      model::TZalesneni* z = ZalesneniEtaze(*e, drevina);
      // A row with LHE_Podvyk of 601 or more adds its area only while the species has practically
      // none yet. From an empty ZAL_P, a 610 row of 0.50 gives 0.50, a second 610 row of 0.30 is
      // passed over, and a 100 row of 0.30 gives 0.80. The result therefore depends on the order
      // of the rows.
      if (Cislo(r.Hodnota("LHE_Podvyk")) < 601 || CtiCislo(*z, "ZAL_P") <= 0.005) {
        PridejCislo(*z, "ZAL_P", plocha);
        e->SetPropertyStringByName("ZAL_DRUH", "1");
      }
      break;
    }
  }
}

// Blank text answers −1 before any conversion is tried.
int CisloOddeleniEvidence(const std::string& text) {
  const std::string t = Orez(text);
  if (t.empty()) return -1;
  return common::NaCeleCislo(common::JenCislice(t));
}

}  // namespace

// Reads all the tables into memory, one after another in the order of kTabulkyEvidence. An
// exception from any of them leaves the function, and the rows read so far are lost with it.
std::vector<TRadekEvidence> NactiTabulkyEvidence(const fs::path& adresar) {
  std::vector<TRadekEvidence> vse;
  db::TSession session;
  for (std::size_t k = 0; k < kTabulkyEvidence.size(); ++k) {
    db::TTable t(session);
    t.SetTableName(sys::FindNoCase(adresar / kTabulkyEvidence[k]).string());
    t.ReadOnlyTable = true;
    t.Open();
    std::vector<std::string> sloupce;
    for (int i = 0; i < t.FieldCount(); ++i) sloupce.push_back(sys::UpperAscii(t.Fields(i).FieldName()));
    std::vector<TRadekEvidence> radky;
    for (t.First(); !t.Eof(); t.Next()) {
      TRadekEvidence r;
      // The position in kTabulkyEvidence becomes the enumerator, so the array and TTabulkaEvidence
      // must keep the same order; otherwise ZapisRadek would book rows under the wrong operation.
      r.Tabulka = static_cast<TTabulkaEvidence>(k);
      for (int i = 0; i < t.FieldCount(); ++i) r.Hodnoty[sloupce[static_cast<std::size_t>(i)]] = t.Fields(i).AsString();
      radky.push_back(std::move(r));
    }
    t.Close();
    // The keys compare as text, so "10" comes before "9". Stability keeps the table's order among
    // rows of the same department and DILEC, which matters where ZapisRadek lets a later row
    // overwrite or skip.
    std::stable_sort(radky.begin(), radky.end(), [](const TRadekEvidence& a, const TRadekEvidence& b) {
      const std::string oa = Orez(a.Hodnota("ODDELENI")), ob = Orez(b.Hodnota("ODDELENI"));
      if (oa != ob) return oa < ob;
      return Orez(a.Hodnota("DILEC")) < Orez(b.Hodnota("DILEC"));
    });
    vse.insert(vse.end(), radky.begin(), radky.end());
  }
  return vse;
}

// Goes through the whole list for each department given. Rows of a department that is never passed
// in are not written and give no message.
void ZapisEvidenci(TOddeleni& o, const std::vector<TRadekEvidence>& radky) {
  for (const TRadekEvidence& r : radky)
    if (CisloOddeleniEvidence(r.Hodnota("ODDELENI")) == o.GetODD()) ZapisRadek(o, r);
}

TVysledekPruchodu NactiEvidenciDUZ(TLesniCelek& celek, fs::path adresar) {
  TVysledekPruchodu v;
  if (adresar.empty()) {
    const std::optional<std::string> vyber = ui::Ui().ChooseFolder(kTitulekAdresareEvidence);
    if (!vyber || vyber->empty()) {
      v.Duvod = "Adresář evidence nebyl vybrán.";
      return v;
    }
    adresar = *vyber;
  }
  std::vector<TRadekEvidence> radky;
  // Reading finishes before the pass starts, so a table that fails to open ends the command with a
  // reason in Duvod and no department processed.
  try {
    radky = NactiTabulkyEvidence(adresar);
  } catch (const std::exception& e) {
    v.Duvod = common::OhlasChybu(e);
    return v;
  }
  TParametryPruchodu p;
  p.Dokonceni = kDokonceniNacteni;
  p.Zdroj = TPripravaZdroje::HlavickaSHsZUD;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  // ZapisEvidenci must stay last: it adds to the values it finds, so the steps before it settle
  // what the sums start from. The lambda holds radky by reference, which is valid while this
  // function is running.
  p.Operace = [&](TOddeleni& o, TLesniCelek& c) {
    model::batch::SmazVsechnyZasahy(o);
    c.ZobrazStav("nacitám evidenci dřevin oddělení " + std::to_string(o.GetODD()));
    model::batch::SrovnejDrevinyPodleZastoupeni(o);
    model::batch::SmazXXXvv(o);
    ZapisEvidenci(o, radky);
  };
  return ProvedPruchod98(celek, p);
}

}  // namespace dozizi::app
