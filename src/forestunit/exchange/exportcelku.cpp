// exportcelku.cpp — the forest unit's exports from its VUZ 98 and VUZ 97 stores (exportcelku.h).
#include "forestunit/exchange/exportcelku.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "common/textychyb.h"
#include "common/ciselnik.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/session.h"
#include "platform/db/tablelock.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky97.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::forestunit::exchange {

namespace {

using common::tciselnik;

// The table slots that a data module fills, as they were before the export lent its store's tables.
class TZapujceneTabulky {
 public:
  template <class TModul>
  TZapujceneTabulky(tciselnik& ciselnik, TModul& modul) : FCiselnik(ciselnik) {
    for (int s = kPrvni; s < tciselnik::kSlotCount; ++s)
      FPuvodni[static_cast<std::size_t>(s - kPrvni)] = ciselnik.Tabulka(static_cast<tciselnik::TSlot>(s));
    if constexpr (std::is_same_v<TModul, stores::vuz::TOvr98>) stores::vuz::NastavCiselnik98(ciselnik, modul);
    else stores::vuz::NastavCiselnik97(ciselnik, modul);
  }
  ~TZapujceneTabulky() {
    for (int s = kPrvni; s < tciselnik::kSlotCount; ++s)
      FCiselnik.NastavTabulku(static_cast<tciselnik::TSlot>(s), FPuvodni[static_cast<std::size_t>(s - kPrvni)]);
  }
  TZapujceneTabulky(const TZapujceneTabulky&) = delete;
  TZapujceneTabulky& operator=(const TZapujceneTabulky&) = delete;

 private:
  static constexpr int kPrvni = tciselnik::kFileSlotCount + 1;
  tciselnik& FCiselnik;
  std::array<db::TTable*, tciselnik::kSlotCount - kPrvni> FPuvodni{};
};

// The export of a unit from its open VUZ store: the unit's header, code lists and ini file, the store
// and its ZUD folder.
TParametryExportu ParametryExportuZVuz(TLesniCelek& celek, stores::TZdrojDat& zdroj,
                                       const stores::vuz::TModulVuz& modul) {
  TParametryExportu p;
  p.Zdroj = &zdroj;
  p.LHC = celek.GetLHC();
  p.Ciselnik = celek.Ciselnik();
  p.AdrStandardIniFile = celek.GetAdrStandardIniFile();
  p.ZUDNazev = modul.AdresarZUD().string();
  p.AdresarStandardu = zdroj.Umisteni();
  return p;
}

// The folder of a store that the user chose (or the suite ini names), held with the hold of its ZUD
// folder and then the store's shared lock, in the order every command takes them: the store is opened
// again in it under them, so that the export reads one commit with the code lists of that commit, and
// no write session of another program moves the store or rewrites its code lists while the export fills
// its folder there. The tables read to find the folder are kept in `prectene`: the second opening takes
// back each one whose file is still as it was read, and reads the others anew.
struct TZamekVybranehoZdroje {
  std::unique_ptr<stores::vuz::TDrzeniZUD> Ciselniky;
  std::unique_ptr<db::TTableLock> Zdroj;
};

template <class TZdroj, class... TArgs>
TZamekVybranehoZdroje ZamkniVybranyZdroj(std::string& adresar, std::optional<db::TSession::TKeepStores>& prectene,
                                         db::TSession& session, TArgs&&... args) {
  TZamekVybranehoZdroje zamek;
  {
    TZdroj vybrany(session, std::forward<TArgs>(args)...);
    adresar = vybrany.Modul().AdresarZdroje().string();
    // Taken again while the module holds it: the code lists stay those the module read.
    zamek.Ciselniky = std::make_unique<stores::vuz::TDrzeniZUD>(
        vybrany.Modul().AdresarZUD(), stores::vuz::TDrzeniZUD::TStrana::Cteni, vybrany.Modul().AdresarZdroje());
    prectene.emplace(session);
  }
  zamek.Zdroj = std::make_unique<db::TTableLock>(std::filesystem::path(adresar), db::TLockMode::Shared);
  return zamek;
}

TVysledekExportu ZVuz98(TLesniCelek& celek, const TVydaniStandardu& vydani, bool vypnoutNacitani,
                        const std::string& danyAdresar = {}, const std::string& adresarExportu = {}) {
  stores::vuz::TNastaveniOvr98& nastaveni = stores::vuz::NastaveniOvr98();
  if (vypnoutNacitani) nastaveni.RezimNacitani = false;
  nastaveni.NeptatSeNaAdresar = false;
  TVysledekExportu vysledek;
  try {
    std::string adresar;
    std::optional<db::TSession::TKeepStores> prectene;
    const auto zamek = ZamkniVybranyZdroj<stores::vuz::TZdrojVUZ98>(
        adresar, prectene, celek.Session(), stores::TRezimOtevreni::Cteni, celek.VcetneBarev, danyAdresar);
    stores::vuz::TZdrojVUZ98 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, celek.VcetneBarev, adresar);
    prectene.reset();
    celek.SetJakBylNacten(kNactenVuz98);
    celek.SetAdresarStandardu(zdroj.Umisteni());
    TZapujceneTabulky zapujcene(*celek.Ciselnik(), zdroj.Modul());
    TParametryExportu parametry = ParametryExportuZVuz(celek, zdroj, zdroj.Modul());
    parametry.AdresarExportu = adresarExportu;
    vysledek = ExportujDoStandardu(vydani, parametry);
  } catch (const std::exception& e) {
    // The store could not be opened (a set that cannot be read).
    vysledek.Zprava = common::ZaznamenejChybu(e);
  } catch (const ui::EPrikazPrerusen& e) {
    // A cancelled folder question, a stop: no box, the command's end text says it.
    vysledek.Zprava = e.what();
    vysledek.Ohlaseno = true;
  }
  return vysledek;
}

TVysledekExportu ZVuz97(TLesniCelek& celek, const TVydaniStandardu& vydani) {
  TVysledekExportu vysledek;
  try {
    std::string adresar;
    std::optional<db::TSession::TKeepStores> prectene;
    const auto zamek = ZamkniVybranyZdroj<stores::vuz::TZdrojVUZ97>(adresar, prectene, celek.Session(),
                                                                     stores::TRezimOtevreni::Cteni);
    stores::vuz::TZdrojVUZ97 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, adresar);
    prectene.reset();
    celek.SetJakBylNacten(kNactenVuz97);
    celek.SetAdresarStandardu(zdroj.Umisteni());
    TZapujceneTabulky zapujcene(*celek.Ciselnik(), zdroj.Modul());
    vysledek = ExportujDoStandardu(vydani, ParametryExportuZVuz(celek, zdroj, zdroj.Modul()));
  } catch (const std::exception& e) {
    vysledek.Zprava = common::ZaznamenejChybu(e);
  } catch (const ui::EPrikazPrerusen& e) {
    vysledek.Zprava = e.what();
    vysledek.Ohlaseno = true;
  }
  return vysledek;
}

}  // namespace

TVysledekExportu UlozDoStandarduZVuz97(TLesniCelek& celek, const TVydaniStandardu& vydani) { return ZVuz97(celek, vydani); }
TVysledekExportu UlozDoStandardu(TLesniCelek& celek) { return ZVuz97(celek, VydaniStandardu97()); }
TVysledekExportu UlozDoStandarduVUz97doISHUL98(TLesniCelek& celek) {
  return ZVuz97(celek, VydaniStandarduVuz97doIsHul98());
}

TVysledekExportu UlozDoStandardu98(TLesniCelek& celek) { return ZVuz98(celek, VydaniStandardu98(), true); }
TVysledekExportu UlozDoStandardu99(TLesniCelek& celek) { return ZVuz98(celek, VydaniStandardu99(), false); }
TVysledekExportu UlozDoStandardu98ZeSlozky(TLesniCelek& celek, const std::string& adresar,
                                           const std::string& adresarExportu) {
  return ZVuz98(celek, VydaniStandardu98(), true, adresar, adresarExportu);
}
TVysledekExportu UlozDoStandardu99ZeSlozky(TLesniCelek& celek, const std::string& adresar,
                                           const std::string& adresarExportu) {
  return ZVuz98(celek, VydaniStandardu99(), false, adresar, adresarExportu);
}
TVysledekExportu UlozDoStandarduZVuz98(TLesniCelek& celek, const TVydaniStandardu& vydani) {
  return ZVuz98(celek, vydani, true);
}

}  // namespace dozizi::forestunit::exchange
