// zdrojeprikazu.h — the sources of the commands that write a store, laid out in a test's folder: the
// LHP 160 record files of a unit ("vety"), a VUZ 97 store ("T97/data" beside "T97/ZUD") and an IDC
// database with its tables and no unit ("idc.sqlite").
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "support/lhp160unit.h"
#include "support/sqlstores.h"
#include "support/vuz97store.h"

namespace dozizi::test {

// Lays the sources out below `slozka` (the LHP 160 unit with `porosty` stands) and answers the command
// line of the load of its record files, without its destination.
inline std::vector<std::string> ZalozZdrojePrikazu(db::TSession& session, const std::filesystem::path& slozka,
                                                   int porosty) {
  TLhp160UnitOptions moznosti;
  moznosti.Stands = porosty;
  const TLhp160UnitSummary lhp = WriteLhp160Unit(slozka / "vety", moznosti);
  WriteVuz97Store(session, slozka / "T97" / "data", slozka / "T97" / "ZUD", TVuz97StoreOptions{6});
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (slozka / "idc.sqlite").string()});
    VytvorSchemaIDC(d);
  }
  std::vector<std::string> lhp160 = {"lhp160"};
  for (const std::string& f : lhp.Files) lhp160.insert(lhp160.end(), {"--z", (slozka / "vety" / f).string()});
  return lhp160;
}

}  // namespace dozizi::test
