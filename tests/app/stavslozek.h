// stavslozek.h — what a folder of stores holds, to compare one run of commands with another: every
// table's records exact and every other file's bytes, by path.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/db/tablelock.h"
#include "platform/sys/text.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"

namespace dozizi::app::stavslozek {

namespace fs = std::filesystem;

// What a parent folder of stores holds: every table's records exact, by path, and every other file's
// bytes (an index only by name); the temporary names of ended programs' working folders beside a store
// (which the store's next write session takes away) left out, and the lock files.
inline std::map<std::string, std::string> Stav(const fs::path& slozka) {
  std::map<std::string, std::string> out;
  for (fs::recursive_directory_iterator it(slozka), konec; it != konec; ++it) {
    const fs::path& p = it->path();
    const std::string jmeno = p.filename().string(), klic = fs::relative(p, slozka).string();
    if (jmeno == db::kFolderLockFile) continue;
    if (jmeno.starts_with("~") && jmeno.find(".~") != std::string::npos && !jmeno.starts_with("~ZUD.")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_symlink()) {
      out[klic] = "-> " + fs::read_symlink(p).string();
      it.disable_recursion_pending();
    } else if (it->is_directory()) {
      out[klic + "/"] = "";
    } else {
      const std::string pripona = sys::UpperAscii(p.extension().string());
      out[klic] = pripona == ".DB" ? test::paradox::RecordsAsExactText(p)
                  : pripona == ".PX" || pripona == ".MB" || pripona.starts_with(".X") || pripona.starts_with(".Y") ? ""
                                                                                                                  : test::ReadBytes(p);
    }
  }
  return out;
}

inline std::string Rozdil(const std::map<std::string, std::string>& ma, const std::map<std::string, std::string>& je) {
  std::string out;
  for (const auto& [k, v] : ma)
    if (!je.count(k)) out += "  missing " + k + "\n";
    else if (je.at(k) != v) out += "  differs " + k + "\n    expected:\n" + v + "    found:\n" + je.at(k) + "\n";
  for (const auto& [k, v] : je)
    if (!ma.count(k)) out += "  left over " + k + "\n";
  return out;
}

}  // namespace dozizi::app::stavslozek
