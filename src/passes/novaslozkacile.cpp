// novaslozkacile.cpp — the folders a command made for its destination (novaslozkacile.h).
#include "passes/novaslozkacile.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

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

// Another copy's lock file anywhere in the folder; a folder that cannot be looked through counts as
// one in use.
bool NekdoVNiPracuje(const fs::path& slozka) {
  std::error_code ec;
  fs::recursive_directory_iterator it(slozka, fs::directory_options::skip_permission_denied, ec);
  if (ec) return true;
  for (const fs::recursive_directory_iterator konec; it != konec; it.increment(ec)) {
    if (ec) return true;
    if (sys::UpperAscii(it->path().filename().string()) == "DOZIZI.LCK") return true;
  }
  return ec.operator bool();
}

}  // namespace

TNovaSlozkaCile::TNovaSlozkaCile(const fs::path& data) : FData(data) {
  // The store finds its ZUD folder beside the folder as named (a trailing separator included).
  const fs::path zud = data.parent_path() / "ZUD";
  if (!Je(zud)) FZud = zud;
  fs::path p = data.lexically_normal();
  if (p.filename().empty()) p = p.parent_path();   // "a/b/" is the folder b
  while (!p.empty() && !Je(p)) {
    FPrvniNova = p;
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
}

std::vector<fs::path> TNovaSlozkaCile::OdstranNezapsane() const {
  std::vector<fs::path> odstranene;
  const fs::path data = sys::FindNoCase(FData);
  if (MaTabulku(data)) return odstranene;
  auto odstran = [&odstranene](const fs::path& slozka) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(slozka, ec)) || NekdoVNiPracuje(slozka)) return;
    if (fs::remove_all(slozka, ec) == static_cast<std::uintmax_t>(-1) || ec) return;
    odstranene.push_back(slozka);
    ui::Ui().Log("Složka \"" + slozka.string() + "\", kterou příkaz založil pro cílová data, je odstraněna: příkaz "
                 "neproběhl do konce.");
  };
  if (!FPrvniNova.empty()) odstran(FPrvniNova);
  if (!FZud.empty()) {
    const fs::path zud = sys::FindNoCase(FZud);
    const auto [a, b] = std::mismatch(FPrvniNova.begin(), FPrvniNova.end(), zud.begin(), zud.end());
    const bool uvnitr = !FPrvniNova.empty() && a == FPrvniNova.end();
    if (!uvnitr) odstran(zud);
  }
  return odstranene;
}

}  // namespace dozizi::app
