// Helpers of the VUZ 97 store tests: the VUZ 98 test surroundings with a VUZ 97 set.
#pragma once

#include <filesystem>

#include "stores/vuz/ovr97.h"
#include "stores/vuz/schema97.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz::test {

// A program folder with xjq.ini naming the data folder, a CISELNIK folder, and the VUZ 97 settings
// reset.
struct TProstredi97 : TProstredi {
  explicit TProstredi97(const char* manager = "NE") : TProstredi(manager) {
    NastaveniOvr() = {};
    fs::create_directories(Program / "CISELNIK");
  }
  void Sada97(TRozlozeni r = TRozlozeni::Vuz2011) { ZalozPrazdnouSadu97(Session, Data, Zud, r); }
};

// Appends a row to a table file with the values given by column name.
inline void PridejRadekSouboru(db::TSession& s, const fs::path& soubor,
                               const std::vector<std::pair<const char*, db::TValue>>& hodnoty) {
  db::TTable t(s);
  t.SetDatabaseName(soubor.parent_path().string());
  t.SetTableName(soubor.filename().string());
  t.Open();
  t.Insert();
  for (const auto& [sloupec, v] : hodnoty) t.FieldByName(sloupec).SetValue(v);
  t.Post();
  t.Close();
}

}  // namespace dozizi::stores::vuz::test
