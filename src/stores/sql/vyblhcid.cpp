/*
 * Prompts for a unit key as two texts and parses them strictly; the two import choosers wrap that
 * prompt in a loop which counts rows already holding the key and returns only when the count is
 * zero or the user cancels.
 */
#include "stores/sql/vyblhcid.h"

#include <charconv>

#include "common/texthelpers.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

// std::from_chars takes a minus but no plus, so one leading plus is skipped by hand; a lone "+"
// then leaves nothing to parse and fails.
bool CeleCisloLHC(const std::string& t, std::int64_t& v) {
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = t.data() + t.size();
  if (*b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  // Both tests are needed: "12a" parses as 12 but stops before the end, and a number beyond 64
  // bits gives an error code.
  return r.ec == std::errc() && r.ptr == e;
}

long long PocetKlicu(db::TSqlDatabase& d, const std::string& sql, const db::TSqlParams& hodnoty) {
  const db::TSqlResult r = d.Query(sql, hodnoty);
  // The count has no alias in the queries, so its column is taken by position and its name read
  // from the result.
  return r.Empty() ? 0 : r.AsInteger(0, r.Columns.at(0).Name);
}

std::string ZpravaExistuje(const TKlicLHC& k) {
  return "Nelze zkopírovat. LHC_KOD \"" + std::to_string(k.LHC_KOD) + "\", LHC_KOD_ID \"" + std::to_string(k.LHC_KOD_ID) +
         "\" již existuje. Zadej znovu.";
}

}  // namespace

std::optional<TKlicLHC> TFVybLHCID(const std::string& lhcKod, const std::string& lhcKodId) {
  std::string kod = lhcKod, id = lhcKodId;
  for (;;) {
    const auto k = ui::Ui().AskText("LHC_KOD :", kod, "Zadej LHC");
    if (!k) return std::nullopt;
    const auto i = ui::Ui().AskText("LHC_KOD_ID :", id, "Zadej LHC");
    if (!i) return std::nullopt;
    // The trimmed entries replace the starting texts, so after a refusal the user corrects what
    // was typed.
    kod = common::Trimmed(*k);
    id = common::Trimmed(*i);
    TKlicLHC klic;
    if (CeleCisloLHC(kod, klic.LHC_KOD) && CeleCisloLHC(id, klic.LHC_KOD_ID)) return klic;
    ui::Ui().ShowMessage("Zadání není v pořádku.", ui::TMessageKind::Warning, "Zadej LHC");
  }
}

std::optional<TKlicLHC> VyberNovyKlicIDC(db::TSqlDatabase& d, std::int64_t lhcKod, std::int64_t lhcKodId,
                                         TDialektSQL dialekt) {
  std::string kod = std::to_string(lhcKod), id = std::to_string(lhcKodId);
  for (;;) {
    const auto klic = TFVybLHCID(kod, id);
    if (!klic) return std::nullopt;
    if (PocetKlicu(d, PrikazProDialekt("Select count(*) from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", dialekt),
                   {SqlInt(klic->LHC_KOD), SqlInt(klic->LHC_KOD_ID)}) == 0)
      return klic;
    ui::Ui().ShowMessage(ZpravaExistuje(*klic), ui::TMessageKind::Warning);
    // The next round opens with the refused pair as parsed, so "+007" comes back as "7".
    kod = std::to_string(klic->LHC_KOD);
    id = std::to_string(klic->LHC_KOD_ID);
  }
}

std::optional<TKlicLHC> VyberNovyKlicDUZ(db::TSqlDatabase& d, std::int64_t lhcKod, std::int64_t lhcId,
                                         TDialektSQL dialekt) {
  std::string kod = std::to_string(lhcKod), id = std::to_string(lhcId);
  for (;;) {
    const auto klic = TFVybLHCID(kod, id);
    if (!klic) return std::nullopt;
    // The code is left out of the condition: with 3/12 stored, 5/12 is refused too, while 3/13
    // passes if no row has identifier 13.
    if (PocetKlicu(d, PrikazProDialekt("Select count(*) from ZUR.T_LHC\nwhere (LHC_ID=?)", dialekt),
                   {SqlInt(klic->LHC_KOD_ID)}) == 0)
      return klic;
    ui::Ui().ShowMessage(ZpravaExistuje(*klic), ui::TMessageKind::Warning);
    kod = std::to_string(klic->LHC_KOD);
    id = std::to_string(klic->LHC_KOD_ID);
  }
}

}  // namespace dozizi::stores::sql
