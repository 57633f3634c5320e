// The refusal of a VUZ 98 write names the row it could not write, by its designation: a storey's
// proposal value that its column cannot hold names the storey, a species row that fails names the
// species under its storey; nothing of the write reaches the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/textychyb.h"
#include "platform/db/restructure.h"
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

class OdmitnutiRadku : public TTridyModeluTest {};

// The first storey of a compartment.
model::TEtaz* PrvniEtaz(model::TOddeleni& o) {
  model::TEtaz* etaz = nullptr;
  KazdyPodPrvkem(o, [&](model::TObecnyLesniPrvek& e) {
    if (!etaz) etaz = dynamic_cast<model::TEtaz*>(&e);
  });
  return etaz;
}

// A store whose NAVRH.N_Nalehavost holds one character (an older store's own layout): a storey's
// urgency "1,5" of thinning, cleaning or main felling is refused naming the storey, the column, the
// table and the value, and the store is left as it was.
TEST_F(OdmitnutiRadku, AnUrgencyItsColumnCannotHoldIsRefusedNamingTheStorey) {
  for (const char* vlastnost : {"TV_NAL", "PRO_NAL", "TO_NAL"}) {
    SCOPED_TRACE(vlastnost);
    TProstredi p;
    p.Sada();
    const fs::path navrh = sys::FindNoCase(p.Data / "NAVRH.DB");
    db::RestructureTable(p.Session, navrh,
                         {{db::TAlteration::TKind::Drop, db::TFieldDef{"N_Nalehavost", db::TFieldType::Alpha, 0, 0}}});
    db::RestructureTable(p.Session, navrh,
                         {{db::TAlteration::TKind::Add, db::TFieldDef{"N_Nalehavost", db::TFieldType::Alpha, 1, 0}}});
    TScriptedUi ui;
    const auto pred = Otisk(p.Data);
    dozizi::test::TGenerovanyZdroj les = dozizi::test::GenerovanyLes("les", {.Stands = 2, .StandsPerCompartment = 2});
    model::TLHC lhc;
    les.NactiHlavicku(lhc);
    les.NaZacatekOddeleni();
    ASSERT_TRUE(les.NactiDalsiOddeleni(lhc));
    model::TEtaz* etaz = PrvniEtaz(*lhc.GetOddeleni());
    ASSERT_NE(etaz, nullptr);
    etaz->SetPropertyStringByName(vlastnost, "1,5");
    const std::string oznaceni = model::OznaceniProUzivatele(*etaz);
    {
      TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
      z.UlozHlavicku(lhc);
      try {
        z.PridejOddeleni(*lhc.GetOddeleni());
        ADD_FAILURE() << "written without its urgency";
      } catch (const std::exception& e) {
        const std::string text = common::TextChyby(e);
        EXPECT_NE(text.find("\"1,5\""), std::string::npos) << text;
        EXPECT_NE(text.find("N_Nalehavost"), std::string::npos) << text;
        EXPECT_NE(text.find("NAVRH.DB"), std::string::npos) << text;
        EXPECT_NE(text.find(oznaceni), std::string::npos) << text << " | " << oznaceni;
      }
      z.Rollback();
    }
    EXPECT_EQ(Otisk(p.Data), pred);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
