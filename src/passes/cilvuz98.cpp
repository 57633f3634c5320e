// cilvuz98.cpp — the VUZ 98 store a conversion writes into.
#include "passes/cilvuz98.h"

#include <filesystem>
#include <system_error>

#include "forestunit/lesnicelek.h"
#include "platform/sys/files.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

namespace {

namespace fs = std::filesystem;

// The session of a destination about to be opened: a store a killed save moved aside given back first,
// the folder given made when it is not there, the module's switches set.
db::TSession& PripravOtevreni(forestunit::TLesniCelek& celek, const std::string& slozka) {
  std::error_code ec;
  if (!slozka.empty()) stores::vuz::VratOdlozenyZdroj(slozka);
  if (!slozka.empty() && !fs::is_directory(slozka, ec)) sys::CreateSharedFolders(slozka);
  NastavCil98();
  return celek.Session();
}

}  // namespace

void NastavCil98() {
  stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
  n.RezimNacitani = false;
  n.NeptatSeNaAdresar = false;
  n.PovolitNovyAdresar = true;
}

TCilVuz98::TCilVuz98(forestunit::TLesniCelek& celek) : TCilVuz98(celek, celek.VcetneBarev) {}

TCilVuz98::TCilVuz98(forestunit::TLesniCelek& celek, stores::vuz::TVcetneBarev barvy)
    : FZdroj(PripravOtevreni(celek, {}), stores::TRezimOtevreni::Zapis, barvy) {
  celek.SetJakBylNacten(forestunit::kNactenVuz98);
}

TCilVuz98::TCilVuz98(forestunit::TLesniCelek& celek, const std::string& slozka)
    : FZdroj(PripravOtevreni(celek, slozka), stores::TRezimOtevreni::Zapis, celek.VcetneBarev, slozka) {
  celek.SetJakBylNacten(forestunit::kNactenVuz98);
}

}  // namespace dozizi::app
