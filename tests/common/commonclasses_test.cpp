// commonclasses_test.cpp — the helper library's element classes made by name, as model files make them.
#include "common/commonclasses.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/databaseclass.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"

namespace dozizi::common {
namespace {

TEST(CommonClasses, DatabaseClassMadeByNameTakesItsSettingsByName) {
  framework::TRovezClasses reg;
  RegisterCommonClasses(reg);
  std::unique_ptr<framework::TPersistent> made(reg.FindClass("TDatabaseClass").Create());
  auto* cls = dynamic_cast<TDatabaseClass*>(made.get());
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(framework::SetPropTextByName(cls, "DataSource", "Cis_LT.db"));
  EXPECT_TRUE(framework::SetPropTextByName(cls, "AdressField", "KOD"));
  EXPECT_TRUE(framework::SetPropTextByName(cls, "DataSourceType", "dstSQL"));
  EXPECT_EQ(cls->GetDataSource(), "Cis_LT.db");
  EXPECT_EQ(cls->GetAdressField(), "KOD");
  EXPECT_EQ(cls->GetDataSourceType(), TDSType::dstSQL);
  EXPECT_EQ(framework::GetPropTextByName(cls, "DataSourceType"), "dstSQL");
  EXPECT_EQ(reg.GetClass("TVirtualElement"), nullptr);   // rows are never made by name
}

}  // namespace
}  // namespace dozizi::common
