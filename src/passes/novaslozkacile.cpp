// novaslozkacile.cpp — the folders a command made for its destination (novaslozkacile.h).
#include "passes/novaslozkacile.h"

#include <algorithm>
#include <system_error>

#include "platform/sys/ownfiles.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace fs = std::filesystem;

namespace {

bool Je(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(sys::FindNoCase(p), ec));
}

// A table of a store in the folder itself.
bool MaTabulku(const fs::path& slozka) {
  std::error_code ec;
  for (fs::directory_iterator it(slozka, ec), konec; !ec && it != konec; it.increment(ec))
    if (sys::UpperAscii(it->path().extension().string()) == ".DB") return true;
  return false;
}

// A folder beside a ZUD folder that another store may take its code lists from: one holding a table or
// another copy's lock file.
bool JinySklad(const fs::path& slozka) {
  std::error_code ec;
  for (fs::directory_iterator it(slozka, ec), konec; !ec && it != konec; it.increment(ec)) {
    const std::string jmeno = sys::UpperAscii(it->path().filename().string());
    if (jmeno == "DOZIZI.LCK" || fs::path(jmeno).extension() == ".DB") return true;
  }
  return ec.operator bool();
}

}  // namespace

TNovaSlozkaCile::TNovaSlozkaCile(const fs::path& data) : FData(data), FNove(data) {
  // The store finds its ZUD folder beside the folder as named (a trailing separator included).
  const fs::path zud = (data.parent_path() / "ZUD").lexically_normal();
  if (!Je(zud)) FZud = zud;
}

std::vector<fs::path> TNovaSlozkaCile::OdstranNezapsane() const {
  std::vector<fs::path> odstranene;
  if (MaTabulku(sys::FindNoCase(FData))) return odstranene;
  const auto zalozena = [this](const fs::path& slozka) {
    return (!FZud.empty() && slozka == FZud) || FNove.Contains(slozka);
  };
  const auto odstranena = [&](const fs::path& slozka) {
    odstranene.push_back(slozka);
    ui::Ui().Log("Složka \"" + slozka.string() + "\", kterou příkaz založil pro cílová data, je odstraněna: příkaz "
                 "neproběhl do konce.");
  };
  // The highest folder made that holds nothing of anybody else's goes with what it holds.
  if (const fs::path slozka = FNove.RemoveHighestOwn(zalozena); !slozka.empty()) odstranena(slozka);
  if (FZud.empty()) return odstranene;
  const bool uvnitr = std::any_of(odstranene.begin(), odstranene.end(), [&](const fs::path& p) {
    const auto [a, b] = std::mismatch(p.begin(), p.end(), FZud.begin(), FZud.end());
    return a == p.end();
  });
  if (uvnitr) return odstranene;
  // Not while another store beside it may take its code lists from it.
  std::error_code ec;
  const fs::path vedle = FZud.parent_path();
  for (fs::directory_iterator it(vedle, ec), konec; !ec && it != konec; it.increment(ec)) {
    const fs::path p = it->path().lexically_normal();
    if (p == FZud || !fs::is_directory(it->status(ec))) continue;
    if (zalozena(p) && sys::HoldsOnlyOwn(p, zalozena)) continue;
    if (JinySklad(p)) return odstranene;
  }
  if (ec) return odstranene;
  if (fs::is_directory(fs::symlink_status(FZud, ec)) && sys::RemoveOwnFolder(FZud, zalozena)) odstranena(FZud);
  return odstranene;
}

}  // namespace dozizi::app
