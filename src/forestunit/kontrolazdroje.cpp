/*
 * Turns the source data of a forest unit, either one PP.FST file or a list of LHP 160 files, into
 * rows of one common shape and compares them with the unit's rows in the IDC database. The two
 * readers share the strict number parsers and drop their whole result at the first faulty number.
 * The comparison takes the rows and the unit code that a reader produced, finds the unit in IDC,
 * and passes both sides through tables on disk before it computes the two lists of differences.
 */
#include "forestunit/kontrolazdroje.h"

#include <charconv>
#include <utility>
#include <cstdint>

#include "common/designations.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/sql/sqlhodnoty.h"

namespace dozizi::forestunit {

namespace {

// A whole number, sign allowed; nothing else around it.
bool CeleCisloKontroly(const std::string& t, std::int64_t& v) {
  // The whole text must be consumed: "12a" returns false although v already holds 12, so v counts
  // only when the result is true.
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars accepts a minus but no plus, so a leading plus is stepped over by hand.
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// A number of any form ("," or "." as the decimal separator).
bool CisloKontroly(std::string t, double& v) {
  // The text is a copy, so the caller's message still shows the comma that was typed. "0,5"
  // becomes "0.5", while "1.000,5" becomes "1.000.5" and fails because parsing stops at the second
  // point.
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// Only shows the message; the caller must end the reading itself by returning nullopt.
void VadaKontroly(const std::string& soubor, long radek, const std::string& co) {
  ui::Ui().ShowMessage("Soubor \"" + soubor + "\", řádek " + std::to_string(radek) + ": " + co +
                           " Kontrola byla ukončena.",
                       ui::TMessageKind::Error);
}

}  // namespace

std::optional<std::vector<stores::sql::TRadekKontroly>> RadkyKontrolyZeStandardu(const std::filesystem::path& ppFst,
                                                                                 std::string& lhcKod) {
  using exchange::TPrenasecZeStandarduData;
  TPrenasecZeStandarduData data(ppFst);
  // Stays -1 when no slot is named LHC_KOD, and lhcKod then keeps the value the caller passed in.
  int slotLHC = -1;
  for (int s = 0; s < TPrenasecZeStandarduData::kPocetVazanychSlotu; ++s)
    if (std::string(TPrenasecZeStandarduData::JmenoSlotu(s)) == "LHC_KOD") slotLHC = s;
  std::vector<stores::sql::TRadekKontroly> out;
  long citac = 1;
  for (;;) {
    ui::Ui().ShowStatus("Kontroluji radek " + std::to_string(citac));
    data.NactiRadek();
    // The end shows only after a read was tried, so this test must stand before any field is
    // taken; otherwise the failed read would be added as a row.
    if (data.Konec()) break;
    stores::sql::TRadekKontroly r;
    const std::string oddText = common::BezMezerNeboNula(data.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotODD));
    if (!CeleCisloKontroly(oddText, r.ODD)) {
      // citac moves on only when a row is accepted, so here it still names the faulty row, counted
      // from 1.
      VadaKontroly(ppFst.string(), citac, "ODD \"" + oddText + "\" není číslo.");
      return std::nullopt;
    }
    r.DIL = data.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotDIL);
    r.POR = data.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotPOR);
    r.PSK = common::BezMezer(data.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotPSK));
    r.ETAZ = common::BezMezer(data.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotETAZ));
    r.DR_ZKR = common::BezMezer(data.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotDR_ZKR));
    r.ID = citac++;
    // Overwritten on each accepted row, so the last one decides.
    if (slotLHC >= 0) lhcKod = common::Trimmed(data.GetStringPodleHodnotyVListu(slotLHC));
    out.push_back(std::move(r));
  }
  ui::Ui().ShowStatus("Zkontrolovano radku " + std::to_string(citac));
  return out;
}

std::optional<std::vector<stores::sql::TRadekKontroly>> RadkyKontrolyLHP160(const std::vector<std::string>& soubory,
                                                                            std::string& lhcKod) {
  std::vector<stores::sql::TRadekKontroly> out;
  bool prvni = true;
  for (const auto& soubor : soubory) {
    std::error_code chyba;
    // With the error_code overload a failed query does not throw but gives false, so an unreadable
    // path is reported like a missing file. Rows gathered from earlier files are dropped too.
    if (!std::filesystem::exists(soubor, chyba)) {
      ui::Ui().ShowMessage("Soubor \"" + soubor + "\"starého LHP byl špatně vybrán.", ui::TMessageKind::Warning);
      return std::nullopt;
    }
    lhp160::TUnivStareLHP zdroj;
    ui::Ui().ShowStatus("Před vytvořením tabulky \"" + soubor + "\"");
    zdroj.SetSoubor_LHP(soubor);
    ui::Ui().ShowStatus("Před otevřením tabulky \"" + soubor + "\"");
    zdroj.Open();
    zdroj.First();
    // Only the first file can supply the code: prvni is cleared even when that file has no
    // records, and lhcKod is then left untouched.
    if (prvni && !zdroj.Eof1()) lhcKod = zdroj.D(2) + zdroj.D(3) + zdroj.D(4) + zdroj.D(5);
    prvni = false;
    std::int64_t citac = 1;
    for (; !zdroj.Eof1(); zdroj.Next()) {
      ui::Ui().ShowStatus("Kontrola starého LHP \"" + soubor + "\" " + zdroj.D(7) + zdroj.D(8) + " " + zdroj.D(16));
      stores::sql::TRadekKontroly r;
      const std::string odd = common::BezMezer(zdroj.D(7));
      const std::string d18 = common::BezMezer(zdroj.D(18));
      double podil = 0;
      if (!CeleCisloKontroly(odd, r.ODD)) {
        VadaKontroly(soubor, static_cast<long>(citac), "ODD \"" + odd + "\" není číslo.");
        return std::nullopt;
      }
      if (!CisloKontroly(d18, podil)) {
        VadaKontroly(soubor, static_cast<long>(citac), "D18 \"" + d18 + "\" není číslo.");
        return std::nullopt;
      }
      r.DIL = zdroj.D(8);
      r.POR = "a";
      r.PSK = common::BezMezer(common::NormalizujCastBezNuly(zdroj.D(16)));
      r.ETAZ = r.PSK;
      // A share of zero or less leaves DR_ZKR empty, which marks a storey without species. D18 "0"
      // gives such a row, "0,4" gives one with the species from D(23).
      if (podil > 0) r.DR_ZKR = common::BezMezer(zdroj.D(23));
      r.ID = citac++;
      out.push_back(std::move(r));
    }
    zdroj.Close();
  }
  return out;
}

std::optional<TVysledekKontrolyIDC> KontrolujIDC(int druh, const std::vector<stores::sql::TRadekKontroly>& zdroj,
                                                 const std::string& lhcKod, const std::string& lhpOd,
                                                 db::TSqlDatabase& idc) {
  using namespace stores::sql;
  // Written before the unit is looked up, so this table is renewed even when the check then ends
  // with nullopt.
  VytvorTabulkuKontroly("TBKonISH.DB", zdroj);
  std::int64_t kod = 0;
  const std::string kodText = common::Trimmed(lhcKod);
  if (!CeleCisloKontroly(kodText, kod)) {
    ui::Ui().ShowMessage("hledam lhc :" + kodText + " ale kód LHC není číslo.", ui::TMessageKind::Warning);
    return std::nullopt;
  }
  // Asking for the unit at or after the code, not just the exact one, lets the message name what
  // was found instead. If 300 is absent and 305 follows, row 0 is 305.
  const db::TSqlResult lhc = idc.Query(
      "select LHC_KOD, LHC_KOD_ID, LHP_OD from LHC where (LHC_KOD > ?) or ((LHC_KOD = ?) and (LHC_KOD_ID >= 0)) "
      "order by LHC_KOD, LHC_KOD_ID",
      {SqlInt(kod), SqlInt(kod)});
  const std::string nalezenyKod = lhc.Empty() ? std::string() : lhc.AsString(0, "LHC_KOD");
  const std::int64_t nalezeneId = lhc.Empty() ? -1 : lhc.AsInteger(0, "LHC_KOD_ID");
  // The codes are compared as text. An empty query result gives an empty code, which cannot match
  // because kodText has already parsed as a number.
  if (druh == kKontrolaLHP160 && nalezenyKod != kodText) {
    ui::Ui().ShowMessage("hledam lhc :" + kodText + " ale nasel jsem lhc :" + nalezenyKod, ui::TMessageKind::Warning);
    return std::nullopt;
  }
  // Serial number 0 is required here; with no row found the id is -1, which fails as well.
  if (druh == kKontrolaStandard && (nalezenyKod != kodText || nalezeneId != 0)) {
    ui::Ui().ShowMessage("hledam lhc :" + kodText + ": OD :" + lhpOd + " ale nasel jsem lhc :" + nalezenyKod +
                             ": OD :" + (lhc.Empty() ? std::string() : lhc.AsString(0, "LHP_OD")),
                         ui::TMessageKind::Warning);
    return std::nullopt;
  }
  VytvorTabulkuKontroly("TBKoIDC1.DB", RadkyKontrolyIDC(idc, kod, nalezeneId));
  // The merge walks both tables in their key order, as they are stored.
  auto idcRadky = CtiTabulkuKontroly(sys::ProgramFolder() / "TBKoIDC1.DB");
  // Both sides are read back from disk instead of using zdroj directly, because the merge needs
  // them in the stored key order.
  auto zdrojRadky = CtiTabulkuKontroly(sys::ProgramFolder() / "TBKonISH.DB");
  ui::Ui().ShowStatus("Tvořím tbNeniVIdc");
  ui::Ui().ShowStatus("Tvořím TbNeniVIsh ");
  const auto [neniVIdc, neniVIsh] = RozdilyKontroly(std::move(zdrojRadky), std::move(idcRadky));
  TVysledekKontrolyIDC v;
  v.NeniVIdc = VytvorTabulkuKontroly("NeniVIdc.DB", neniVIdc);
  v.NeniVIsh = VytvorTabulkuKontroly("NeniVIsh.DB", neniVIsh);
  ui::Ui().ShowStatus("Připravuje se kontroly provedeny.");
  return v;
}

}  // namespace dozizi::forestunit
