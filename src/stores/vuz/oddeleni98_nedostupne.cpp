// oddeleni98_nedostupne.cpp — stands in for the compartment routines of oddeleni98.h until they are
// built: every call fails with EChybaZdroje, so a store reports the missing feature instead of
// pretending to read or write. Delete this file when oddeleni98.cpp lands.
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"

namespace dozizi::stores::vuz {

namespace {

[[noreturn]] void Nedostupne() { throw EChybaZdroje("not available"); }

}  // namespace

model::TOddeleni* NactiOddeleni_DB98(TOvr98&, TVcetneBarev) { Nedostupne(); }
model::TOddeleni* NactiOddeleniDB98DleCisla(std::string_view, TOvr98&, TVcetneBarev) { Nedostupne(); }
void UlozOddeleni_DB98(model::TOddeleni&, TOvr98&, TVcetneBarev) { Nedostupne(); }
bool UlozZnovuOddeleni_DB98(model::TOddeleni&, TOvr98&, TVcetneBarev) { Nedostupne(); }

}  // namespace dozizi::stores::vuz
