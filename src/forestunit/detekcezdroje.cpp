// detekcezdroje.cpp — what kind of store a folder holds, the kind's name, the quick header items and
// the VUZ 97 store opened by folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <string_view>
#include <variant>
#include <vector>

#include "common/otazkyzdroje.h"
#include "common/latin2table.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/zdrojstandardu.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "platform/db/dataset.h"
#include "platform/db/paradox.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::forestunit {

namespace {

namespace fs = std::filesystem;
using model::TTypDatLHP;

fs::path VeSlozce(const std::string& slozka, const std::string& jmeno) {
  return sys::FindNoCase(sys::NativePath(slozka + "\\" + jmeno));
}

bool SouborExistuje(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// An LHP 160 record file: "<digits>.<digits><one character>", as 123.01V; the digits before the dot
// are the unit code.
bool JeSouborVetLHP(const std::string& jmeno, std::string& kod) {
  const std::size_t tecka = jmeno.find('.');
  if (tecka == std::string::npos) return false;
  const std::string hlava = jmeno.substr(0, tecka);
  const std::string ocas = jmeno.substr(tecka + 1);
  if (ocas.empty() || !common::JeCislo(hlava) || !common::JeCislo(ocas.substr(0, ocas.size() - 1))) return false;
  kod = hlava;
  return true;
}

// Names of the folder's files matching "*.*V", in name order; none when the folder cannot be listed.
std::vector<std::string> SouboryVetLHP(const std::string& slozka) {
  std::vector<std::string> jmena;
  std::error_code ec;
  fs::directory_iterator it(sys::FindNoCase(sys::NativePath(slozka)), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string jmeno = it->path().filename().string();
    if (jmeno.find('.') == std::string::npos || sys::UpperAscii(jmeno).back() != 'V') continue;
    if (!it->is_regular_file(ec)) continue;
    jmena.push_back(jmeno);
  }
  std::sort(jmena.begin(), jmena.end());
  return jmena;
}

// The kind found in a VUZ table set: vuz98 or vuz97 by LHC.DB (with the code of its first row), or
// NeniLHP when the tables cannot be read or ETAZ.DB has no PODIL_ET while older data is not allowed
// (`stara` then says so); a damaged table throws its EDatabaseError. The two tables are read straight from their files, without the shared locks
// of a session: nothing in the folder is written, created or deleted, not even another program's or
// our own lock files.
TTypDatLHP ZkusVuz(const std::string& slozka, bool moznoStarsi, std::string& kod, bool& stara) {
  stara = false;
  db::TParadoxOpenOptions volby;
  volby.Passwords = stores::vuz::NastaveniOvr98().HeslaTabulek;
  for (const std::string& heslo : stores::vuz::NastaveniOvr().HeslaTabulek) volby.Passwords.push_back(heslo);
  try {
    std::vector<db::TRecord> radky;
    const db::TParadoxTable lhc = db::ReadParadoxTable(VeSlozce(slozka, "LHC.DB"), volby, radky);
    auto sloupec = [](const db::TParadoxTable& t, std::string_view jmeno) -> int {
      for (std::size_t i = 0; i < t.Fields.size(); ++i)
        if (sys::Upper(t.Fields[i].Name) == jmeno) return static_cast<int>(i);
      return -1;
    };
    TTypDatLHP typ = sloupec(lhc, "LHC_PN_PRO") >= 0 ? TTypDatLHP::vuz98 : TTypDatLHP::vuz97;
    const int iKod = sloupec(lhc, "LHC_KOD");
    if (!radky.empty() && iKod >= 0) {
      const db::TValue& v = radky.front()[static_cast<std::size_t>(iKod)];
      std::string text;
      if (const auto* s = std::get_if<std::string>(&v)) text = *s;
      else if (const auto* i = std::get_if<std::int64_t>(&v)) text = std::to_string(*i);
      else if (const auto* d = std::get_if<double>(&v)) text = std::to_string(static_cast<std::int64_t>(*d));
      kod = std::to_string(common::NaCeleCislo(text));
    }
    volby.HeaderOnly = true;
    const db::TParadoxTable etaz = db::ReadParadoxTable(VeSlozce(slozka, "ETAZ.DB"), volby);
    if (sloupec(etaz, "PODIL_ET") < 0 && !moznoStarsi) {
      stara = true;
      typ = TTypDatLHP::NeniLHP;
    }
    return typ;
  } catch (const db::EDatabaseError& e) {
    // A table of the set that is damaged (cut short, its counts not its blocks') is told as damaged,
    // naming its file, not taken for a folder without a store.
    if (e.Facts().Fault == db::TDbFault::Damaged) throw;
    kod.clear();
    return TTypDatLHP::NeniLHP;
  } catch (const std::exception&) {
    kod.clear();
    return TTypDatLHP::NeniLHP;
  }
}

}  // namespace

bool TLesniCelek::NajdiTypDatLHP(bool vyrobitNovyZdroj, const std::string& VadresarObecny, bool /*mazatMANAGER*/,
                                 bool /*pouzecteni*/, bool VMoznoNacitatData2010aStarsi) {
  // A walk of the store detected before ends here.
  ZavriZdrojPruchodu();
  const fs::path cestaIni = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  std::string slozka = VadresarObecny;
  if (slozka.empty()) {
    std::string start = "C:";
    try {
      start = sys::TIniFile(cestaIni).ReadString("DATABASE", "DATA_OBECNE", "C:");
    } catch (const std::exception&) {
    }
    slozka = common::VyhledejAdresar(vyrobitNovyZdroj, start, "Obecné hledání", common::TUkazstGrmZdr::ukazZdroje,
                                     true, "*.*");
  }
  slozka = common::Trimmed(slozka);
  if (!slozka.empty() && (slozka.back() == '\\' || slozka.back() == '/')) slozka.pop_back();

  TTypDatLHP typ = TTypDatLHP::NeniLHP;
  if (slozka == "ALIAS") typ = TTypDatLHP::OraIDC;
  if (slozka.find("ZUR-Oracle") != std::string::npos) typ = TTypDatLHP::OraZUR;

  const bool jeSlozka = slozka != "NicSeNevybralo" && typ == TTypDatLHP::NeniLHP;
  // LHP 160 record files.
  if (jeSlozka) {
    std::string prvniKod;
    for (const std::string& jmeno : SouboryVetLHP(slozka)) {
      std::string kod;
      if (!JeSouborVetLHP(jmeno, kod)) continue;
      kod = std::to_string(common::NaCeleCislo(kod));
      if (prvniKod.empty()) {
        prvniKod = kod;
        GetLHC()->SetPropertyStringByName("LHC_KOD", kod);
      } else if (kod != prvniKod) {
        ui::Ui().ShowMessage("V adresáři " + slozka + "jsou data lhc č." + prvniKod + " i lhc č." + kod +
                             ". Načítám pouze lhc č." + prvniKod + " .");
      }
      typ = TTypDatLHP::LHP160;
    }
  }
  // An exchange-standard folder.
  if (jeSlozka && SouborExistuje(VeSlozce(slozka, "PP.FST"))) {
    bool maPOR = false;
    {
      exchange::TPrenasecZeStandarduData jp(VeSlozce(slozka, "JP.FST"));
      maPOR = jp.GetPoradiHodnotyVListu(exchange::TPrenasecZeStandarduData::kSlotPOR) >= 0;
    }
    if (maPOR) {
      // The catalogue read as every reader of the folder reads it; one that cannot be read names no
      // edition here (the import refuses it, naming why).
      std::string rok;
      try {
        rok = exchange::RokKatalogu(sys::NativePath(slozka));
      } catch (const exchange::ESouborStandarduPoskozen&) {
        rok.clear();
      }
      typ = rok == "2000" ? TTypDatLHP::isHul2000 : TTypDatLHP::IsHul99a;
    } else {
      typ = TTypDatLHP::IsHul98;
    }
    SetAdresarStandardu(slozka);
  }
  // A VUZ table set.
  if (jeSlozka && SouborExistuje(VeSlozce(slozka, "OST_POZ.DB"))) {
    std::string kod;
    bool stara = false;
    const TTypDatLHP vuz = ZkusVuz(slozka, VMoznoNacitatData2010aStarsi, kod, stara);
    if (stara) {
      ui::Ui().ShowMessage("Data nejsou kompatibilní s vuz2011.", ui::TMessageKind::Error);
      SetTypDatLHP(TTypDatLHP::NeniLHP);
      return false;
    }
    if (vuz != TTypDatLHP::NeniLHP) {
      typ = vuz;
      if (!kod.empty()) GetLHC()->SetPropertyStringByName("LHC_KOD", kod);
    }
  }

  SetTypDatLHP(typ);
  if (typ == TTypDatLHP::NeniLHP) return false;
  SetadresarObecnychDatLHP(slozka);
  const bool jeVuz = typ == TTypDatLHP::vuz97 || typ == TTypDatLHP::vuz98 || typ == TTypDatLHP::vuz99;
  if (jeVuz) {
    // The unit's modules open this folder; a module held over another folder goes.
    FAdresarModuluVuz = slozka;
    SetLOvr98(nullptr);
    SetLOvr(nullptr);
    FJakBylNacten.clear();
  }
  if (!ZapisovatIniPriDetekci) return true;
  try {
    sys::TIniFile ini(cestaIni);
    ini.WriteString("DATABASE", "DATA_OBECNE", slozka);
    if (jeVuz) ini.WriteString("DATABASE", "DATA", "PATH=" + slozka);
    common::UlozNastaveni(ini);
  } catch (const std::exception&) {
    // The ini is a convenience for the next start; detection stands without it.
  }
  return true;
}

std::string TLesniCelek::TypDatLHP_nazev() const {
  switch (const_cast<TLesniCelek*>(this)->GetTypDatLHP()) {
    case TTypDatLHP::LHP160: return "LHP160";
    case TTypDatLHP::vuz97: return "Vuz97";
    case TTypDatLHP::vuz98: return "Vuz98";
    case TTypDatLHP::IsHul98: return "IsHul98";
    case TTypDatLHP::IsHul99a: return "IsHul99";
    case TTypDatLHP::OraIDC: return "OraIDC";
    case TTypDatLHP::NeniLHP: return "NeniLHP";
    case TTypDatLHP::isHul2000: return "IsHul2000";
    case TTypDatLHP::vuz99:
    case TTypDatLHP::OraZUR: return {};
  }
  return {};
}

void TLesniCelek::NactiRychlePolozkyLHC() {
  model::TLHC& lhc = *GetLHC();
  const TTypDatLHP typ = GetTypDatLHP();
  if (typ == TTypDatLHP::vuz97 || typ == TTypDatLHP::vuz98) {
    try {
      db::TTable t(Session());
      t.SetTableName(VeSlozce(FAdresarObecnychDatLHP, "LHC.DB").string());
      t.ReadOnlyTable = true;
      t.Open();
      t.First();
      if (!t.Eof()) {
        if (db::TField* f = t.FindField("LHC_KOD")) lhc.SetPropertyStringByName("LHC_KOD", std::to_string(f->AsInteger()));
        for (const char* jmeno : {"LHC_NAZ", "LHP_OD", "LHP_DO"})
          if (db::TField* f = t.FindField(jmeno)) lhc.SetPropertyStringByName(jmeno, f->AsString());
      }
      t.Close();
    } catch (const std::exception&) {
    }
    return;
  }
  if (typ != TTypDatLHP::IsHul98 && typ != TTypDatLHP::IsHul99a && typ != TTypDatLHP::isHul2000) return;
  using exchange::TPrenasecZeStandarduData;
  for (const char* soubor : {"LHC.FST", "PP.FST", "JP.FST", "BZL.FST"}) {
    const fs::path cesta = VeSlozce(FAdresarObecnychDatLHP, soubor);
    if (!SouborExistuje(cesta)) continue;
    TPrenasecZeStandarduData ctenar(cesta);
    if (ctenar.GetPocetDatovychRadku() < 1) continue;
    ctenar.NactiRadek();
    if (ctenar.Konec()) continue;
    // The columns by name, through the reader's bound slots.
    auto hodnota = [&ctenar](const std::string& sloupec, bool& ma) {
      for (int slot = 0; slot < TPrenasecZeStandarduData::kPocetVazanychSlotu; ++slot) {
        const char* jmeno = TPrenasecZeStandarduData::JmenoSlotu(slot);
        if (jmeno != nullptr && sloupec == jmeno && ctenar.GetPoradiHodnotyVListu(slot) >= 0) {
          ma = true;
          return ctenar.GetStringPodleHodnotyVListu(slot);
        }
      }
      ma = false;
      return std::string();
    };
    bool ma = false;
    const std::string kod = hodnota("LHC_KOD", ma);
    if (ma) lhc.SetPropertyStringByName("LHC_KOD", std::to_string(common::NaCeleCislo(common::JenCislice(kod))));
    const std::string nazev = hodnota("LHC_NAZ", ma);
    if (ma) lhc.SetPropertyStringByName("LHC_NAZ", common::Latin2NaWin(nazev));
    for (const char* jmeno : {"LHP_OD", "LHP_DO"}) {
      const std::string h = hodnota(jmeno, ma);
      if (ma) lhc.SetPropertyStringByName(jmeno, h);
    }
    return;
  }
}

void TLesniCelek::vytvor_OVR_dle_adresare(const std::string& AdrO) {
  FAdresarModuluVuz = AdrO;
  SetLOvr(nullptr);
  LOvr();
}

}  // namespace dozizi::forestunit
