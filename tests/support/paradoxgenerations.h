// paradoxgenerations.h — two generations of the table POROST.DB for the tests of rewrites that another program
// watches or that are killed half way: keyed, with memos (so with an index and a memo file); rows and
// memo lengths differ from one generation to the next, so that a .DB of one generation beside the .MB
// or .PX of another cannot be read as either.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/table.h"

namespace dozizi::db::generations {

inline int RowCount(int64_t generation) { return generation == 1 ? 120 : 170; }

inline std::string Memo(int64_t generation, int64_t id) {
  return std::string(static_cast<std::size_t>(30 + (generation * 53 + id * 17) % 700),
                     static_cast<char>('a' + (id + generation) % 26)) +
         "/" + std::to_string(generation) + "/" + std::to_string(id);
}

// Rewrites POROST.DB in `folder` (created beforehand with ID, GEN and the memo POZN) with a generation.
inline void Write(const std::filesystem::path& folder, int64_t generation) {
  TSession session;
  TTable t(session);
  t.SetDatabaseName(folder.string());
  t.SetTableName("POROST.DB");
  t.Open();
  while (!t.IsEmpty()) t.Delete();   // in memory: the table is written once, at Close
  for (int id = 0; id < RowCount(generation); ++id) {
    t.Insert();
    t.FieldByName("ID").SetAsInteger(id);
    t.FieldByName("GEN").SetAsInteger(generation);
    t.FieldByName("POZN").SetAsString(Memo(generation, id));
    t.Post();
  }
  t.Close();
}

// "old" or "new" when rows (ID, GEN, POZN) hold one generation whole, else what is wrong with them.
inline std::string Of(const std::vector<std::tuple<int64_t, int64_t, std::string>>& rows) {
  if (rows.empty()) return "no rows";
  const int64_t g = std::get<1>(rows.front());
  if (g != 1 && g != 2) return "generation " + std::to_string(g);
  std::set<int64_t> ids;
  for (const auto& [id, gen, memo] : rows) {
    if (gen != g) return "rows of two generations";
    if (memo != Memo(g, id)) return "the memo of row " + std::to_string(id) + " is not of its generation";
    ids.insert(id);
  }
  if (static_cast<int>(rows.size()) != RowCount(g) || static_cast<int>(ids.size()) != RowCount(g) ||
      *ids.rbegin() != RowCount(g) - 1)
    return std::to_string(rows.size()) + " rows of generation " + std::to_string(g);
  return g == 1 ? "old" : "new";
}

}  // namespace dozizi::db::generations
