// generatedvuz98.h — the input of the benchmarks of the summary sets and the reports: a unit made by the
// test generator (generatedstore.h) written into a new VUZ 98 store of the 2011 layout, beside the
// decision types of the program folder `koren`.
#pragma once

#include <filesystem>
#include <functional>

#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"

namespace dozizi::bench {

// Writes the unit `les` into the store folder `data`; `dopln` may add to each compartment first.
// Answers what the generator made.
inline test::TObsahLesa UlozGenerovanyLes98(db::TSession& session, const std::filesystem::path& koren,
                                            const std::filesystem::path& data, const test::TGenerovanyLes& les,
                                            const std::function<void(model::TOddeleni&)>& dopln = {}) {
  test::WriteDecisionTypes(session, koren);
  stores::vuz::ZalozPrazdnouSadu98(session, data, koren / "LES" / "ZUD", stores::vuz::TRozlozeni::Vuz2011);
  test::TObsahLesa obsah;
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes(data.string(), les, &obsah);
  stores::vuz::TZdrojVUZ98 cil(session, stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::BezBarvy1,
                               data.string());
  model::TLHC lhc;
  zdroj.NactiHlavicku(lhc);
  cil.UlozHlavicku(lhc);
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    if (dopln) dopln(*lhc.GetOddeleni());
    cil.PridejOddeleni(*lhc.GetOddeleni());
    lhc.GetOddeleniMN()->FreeAll();
  }
  cil.Commit();
  cil.Close();
  return obsah;
}

}  // namespace dozizi::bench
