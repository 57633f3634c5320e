// seznamcelku.cpp — the registry of forest units (seznamcelku.h).
#include "forestunit/seznamcelku.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/output/rectangle.h"
#include "framework/rovezclasses.h"
#include "model/lesnirekursory.h"
#include "model/levels/urovne.h"
#include "model/sdileni.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit {

namespace {

namespace fs = std::filesystem;

// Reader and writer share this one section of identifi.ini, so a change here leaves the values of
// existing files unread.
constexpr const char* kSekcePolozky = "LHC_pomocnych_Souboru";
// Both file names begin with a backslash because they are appended straight to a folder text that
// has no trailing separator; sys::NativePath is applied to the joined text.
constexpr const char* kIdentifikace = "\\identifi.ini";
constexpr const char* kSouborObdelniku = "\\Obdelni.Rud";

// Exact comparison: only "ANO" in capitals is true, so "ano", "Ano" or an empty text all count as
// false.
bool JeAno(const std::string& s) { return s == "ANO"; }
const char* AnoNe(bool b) { return b ? "ANO" : "NE"; }
std::int32_t Cislice(const std::string& s) { return common::NaCeleCislo(common::JenCisliceNeboNula(s)); }

fs::path SuiteIni() { return sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"); }

// The key names of a section of the suite ini; a missing section is reported by the list reader.
std::vector<std::string> KliceSekce(const char* sekce) {
  const fs::path cesta = SuiteIni();
  try {
    // A section that exists but has no keys is a valid answer and gives an empty list without any
    // report.
    const sys::TIniFile ini(cesta);
    if (ini.SectionExists(sekce)) return ini.ReadSection(sekce);
  } catch (const std::exception&) {
    // reported below as a missing section
  }
  // Called for its report alone: the returned list is deleted at once and the caller gets an empty
  // vector.
  delete model::NactiSeznamZIni(cesta.string(), sekce);
  return {};
}

}  // namespace

// --- texts of the three-valued switches and the colour

TAnoNeRozhodniSeSam AnoNeZTextu(const std::string& text) {
  const std::string t = sys::Lower(text);
  if (t == "tisknout") return TAnoNeRozhodniSeSam::Ano;
  if (t == "netisknout") return TAnoNeRozhodniSeSam::Ne;
  // "podle dat" needs no test of its own: it lands here with every unknown or empty text, so the
  // three words written by AnoNeNaText come back as the same values.
  return TAnoNeRozhodniSeSam::RozhodniSeSam;
}

std::string AnoNeNaText(TAnoNeRozhodniSeSam a) {
  switch (a) {
    case TAnoNeRozhodniSeSam::Ano: return "tisknout";
    case TAnoNeRozhodniSeSam::Ne: return "netisknout";
    default: return "podle dat";
  }
}

// The names are compared exactly, accents and letter case included, so "Žlutá" gives white. The
// bytes run blue, green, red: 0x00FFFF is blue 0 with green and red full, which is yellow.
std::uint32_t BarvaZTextu(const std::string& text) {
  if (text == "žlutá") return 0x00FFFF;
  if (text == "zelená") return 0x008000;
  if (text == "šedá") return 0xC0C0C0;
  return 0xFFFFFF;   // "bílá" and anything unknown
}

// Only the four colours known to BarvaZTextu have a name. Any other value becomes "neznam", which
// reads back as white.
std::string BarvaNaText(std::uint32_t barva) {
  switch (barva) {
    case 0x00FFFF: return "žlutá";
    case 0x008000: return "zelená";
    case 0xFFFFFF: return "bílá";
    case 0xC0C0C0: return "šedá";
    default: return "neznam";
  }
}

// --- raster folders

const framework::TMetaClass& TAdresarRastru::ClassInfo() {
  using C = TAdresarRastru;
  // Built once, on the first call, and shared by all objects of the class. BarvaRastru goes
  // through its setter, so a colour set by property name gets the same "$" rule as one set in
  // code.
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TAdresarRastru", "forestunit")
                                                .String("adresarRastru", &C::adresarRastru, &C::adresarRastru)
                                                .String("BarvaRastru", &C::GetBarvaRastru, &C::SetBarvaRastru)
                                                .String("VrstvaRastru", &C::VrstvaRastru, &C::VrstvaRastru)
                                                .Build();
  return meta;
}

void TAdresarRastru::SetBarvaRastru(const std::string& s) {
  // "C0C0C0" becomes "$C0C0C0", while "$C0C0C0" and the empty text stay as they are. Setting a
  // value that was read back therefore never piles up a second "$". The empty test must come
  // first, as it guards s[0].
  FBarvaRastru = (!s.empty() && s[0] != '$') ? "$" + s : s;
}

const framework::TMetaClass& TAdresarRastruMN::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TAdresarRastruMN>("TAdresarRastruMN", "forestunit").Build();
  return meta;
}

TAdresarRastruMN::TAdresarRastruMN() {
  // NactizAdresarePomDat casts new elements of this set to TAdresarRastru without a check, so the
  // element class named here has to stay that class or one derived from it.
  FClass = &TAdresarRastru::ClassInfo();
  FPredponaName = "AdrRastr";
}

// --- map rectangles

const framework::TMetaClass& TObdelniky::ClassInfo() {
  using C = TObdelniky;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TObdelniky", "forestunit")
                                                .String("AdresarMapy1", &C::AdresarMapy1, &C::AdresarMapy1)
                                                .Build();
  return meta;
}

// Not a pure query: when no rectangle is there, the call adds one to this object, so the result is
// never null and the next call finds the same one.
framework::TRectEntity* TObdelniky::RecEnti() {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<framework::TRectEntity*>(Get(i))) return r;
  auto* r = new framework::TRectEntity();
  AddElement(r);
  return r;
}

// An element can have several owners: PrekryvajiciSeObdelniky, for one, puts the rectangles of
// items into a further set. The walk therefore takes all owners of one level before going higher,
// and the item is found through the item's own set even when another owner leads nowhere. It ends
// when a level has no owners left, so it relies on ownership without cycles.
TpolozkaSeznamuCelku* TObdelniky::OwnerpolozkaSeznamuCelku() const {
  // Upwards level by level: the rectangle's set, then the item that holds the set.
  std::vector<const framework::TElement*> uroven{this};
  while (!uroven.empty()) {
    std::vector<const framework::TElement*> vyssi;
    for (const framework::TElement* e : uroven)
      for (int i = 0; i < e->GetOwnersCount(); ++i) {
        framework::TEntity* o = e->GetOwnerEntity(i);
        if (auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(o)) return p;
        if (o) vyssi.push_back(o);
      }
    uroven = std::move(vyssi);
  }
  return nullptr;
}

// Asks through RecEnti, so testing an object without a rectangle also creates one. All four bounds
// must still be at their inverted extremes; a single ordinary bound makes the rectangle count as
// filled.
bool TObdelniky::JePrazdny() {
  framework::TRectEntity* r = RecEnti();
  return r->GetMinX() > 1e29 && r->GetMinY() > 1e29 && r->GetMaxX() < -1e29 && r->GetMaxY() < -1e29;
}

const framework::TMetaClass& TObdelnikyMN::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TObdelnikyMN>("TObdelnikyMN", "forestunit").Build();
  return meta;
}

TObdelnikyMN::TObdelnikyMN() {
  FClass = &TObdelniky::ClassInfo();
  FPredponaName = "OBDEL";
}

// A test of contained text, not of path parts: with the map folder "D:\mapy", the folder
// "d:\MAPY\sever" matches, because both sides are upper-cased first.
bool TObdelnikyMN::AdresarJeVObdelnikach(const std::string& VAdresar) {
  const std::string adresar = sys::Upper(VAdresar);
  for (int i = 0; i < GetCount(); ++i)
    if (auto* o = dynamic_cast<TObdelniky*>(Get(i)))
      if (adresar.find(sys::Upper(o->AdresarMapy1)) != std::string::npos) return true;
  return false;
}

// --- an item

const framework::TMetaClass& TpolozkaSeznamuCelku::ClassInfo() {
  using C = TpolozkaSeznamuCelku;
  // The three-valued switches and the colour are held as values but exposed as text, through the
  // same conversions identifi.ini uses, so an unknown text falls back to the same value in both
  // places. The raster and rectangle sets are not properties; they hang on the item as elements.
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TpolozkaSeznamuCelku", "forestunit")
          .Integer("LHC_KOD_Sc", &C::LHC_KOD_Sc, &C::LHC_KOD_Sc)
          .String("LHC_NAZ_Sc", &C::LHC_NAZ_Sc, &C::LHC_NAZ_Sc)
          .String("LHP_OD_Sc", &C::LHP_OD_Sc, &C::LHP_OD_Sc)
          .String("LHP_DO_Sc", &C::LHP_DO_Sc, &C::LHP_DO_Sc)
          .String("adresarObecnychDat_Sc", &C::adresarObecnychDat_Sc, &C::adresarObecnychDat_Sc)
          .String("AdresarMapy_SC", &C::AdresarMapy_SC, &C::AdresarMapy_SC)
          .String("AdresarRastru_SC", &C::AdresarRastru_SC, &C::AdresarRastru_SC)
          .String("AdresarVrstevnic_SC", &C::AdresarVrstevnic_SC, &C::AdresarVrstevnic_SC)
          .String("TypDatLHP_St_SC", &C::TypDatLHP_St_SC, &C::TypDatLHP_St_SC)
          .String("TypMapyLHP_St_SC", &C::TypMapyLHP_St_SC, &C::TypMapyLHP_St_SC)
          .Integer("LHC_KOD_ID_Sc", &C::LHC_KOD_ID_Sc, &C::LHC_KOD_ID_Sc)
          .String("AdresarPomDat_SC", &C::AdresarPomDat_SC, &C::AdresarPomDat_SC)
          .String("AdresarSpolecnychPomDat_SC", &C::AdresarSpolecnychPomDat_SC, &C::AdresarSpolecnychPomDat_SC)
          .Boolean("NasobneRastry_SC", &C::NasobneRastry_SC, &C::NasobneRastry_SC)
          .Boolean("ZobrazovatRastry_SC", &C::ZobrazovatRastry_SC, &C::ZobrazovatRastry_SC)
          .Boolean("ZobrazovatRastryNahore_SC", &C::ZobrazovatRastryNahore_SC, &C::ZobrazovatRastryNahore_SC)
          .Boolean("ZobrazovatVrstevnice_SC", &C::ZobrazovatVrstevnice_SC, &C::ZobrazovatVrstevnice_SC)
          .Boolean("NacitatMapuCelLHC_SC", &C::NacitatMapuCelLHC_SC, &C::NacitatMapuCelLHC_SC)
          .Boolean("NacitatVrstevnice_SC", &C::NacitatVrstevnice_SC, &C::NacitatVrstevnice_SC)
          .Boolean("SouvisleZobrazeni_SC", &C::SouvisleZobrazeni_SC, &C::SouvisleZobrazeni_SC)
          .Integer("VirtualScale_SC", &C::VirtualScale_SC, &C::VirtualScale_SC)
          .Boolean("Osnovy_SC", &C::Osnovy_SC, &C::Osnovy_SC)
          .Boolean("LHEvidence_SC", &C::LHEvidence_SC, &C::LHEvidence_SC)
          .String("Odkornene_SC1", &C::Odkornene_SC1, &C::Odkornene_SC1)
          .Boolean("Viditelny", &C::Viditelny, &C::Viditelny)
          .String("VychDo40Str_SC", [](C& c) { return AnoNeNaText(c.VychDo40_SC); },
                  [](C& c, const std::string& s) { c.VychDo40_SC = AnoNeZTextu(s); })
          .String("RamcSmerStr_SC", [](C& c) { return AnoNeNaText(c.RamcSmern_SC); },
                  [](C& c, const std::string& s) { c.RamcSmern_SC = AnoNeZTextu(s); })
          .String("AdresaNeniSoucastiJmenaStr_SC", [](C& c) { return AnoNeNaText(c.AdresaNeniSoucastiJmena_SC); },
                  [](C& c, const std::string& s) { c.AdresaNeniSoucastiJmena_SC = AnoNeZTextu(s); })
          .String("ColorStr_SC", [](C& c) { return BarvaNaText(c.Color_SC); },
                  [](C& c, const std::string& s) { c.Color_SC = BarvaZTextu(s); })
          .Integer("LHC_KOD_P0110_SC", &C::LHC_KOD_P0110_SC, &C::LHC_KOD_P0110_SC)
          .Build();
  return meta;
}

// Looks at the direct owners only, unlike OwnerpolozkaSeznamuCelku, which climbs through all
// levels.
TpolozkaSeznamuCelkuMN* TpolozkaSeznamuCelku::Registr() const {
  for (int i = 0; i < GetOwnersCount(); ++i)
    if (auto* r = dynamic_cast<TpolozkaSeznamuCelkuMN*>(GetOwnerEntity(i))) return r;
  return nullptr;
}

// AdresarPomDat_SC must be set before the call, as it says where to read and is not itself in the
// file. The values read below are replaced by the file's or by a default, so nothing set earlier
// in those fields survives a second reading.
void TpolozkaSeznamuCelku::NactizAdresarePomDat() {
  const sys::TIniFile ini(sys::NativePath(AdresarPomDat_SC + kIdentifikace));
  auto text = [&ini](const char* klic, const char* vychozi = "") {
    return ini.ReadString(kSekcePolozky, klic, vychozi);
  };
  // The defaults given for the switches, the scale and the colour repeat the initial values of the
  // fields in the class, so an item read without a file equals a new one in these; change both
  // places together.
  auto ano = [&text](const char* klic, const char* vychozi) { return JeAno(text(klic, vychozi)); };
  LHC_KOD_Sc = Cislice(text("LHC_KOD", "0"));
  LHC_NAZ_Sc = text("LHC_NAZ");
  LHP_OD_Sc = text("LHP_OD");
  LHP_DO_Sc = text("LHP_DO");
  adresarObecnychDat_Sc = text("AdresarObecnychDat");
  AdresarMapy_SC = text("AdresarMapy");
  AdresarRastru_SC = text("AdresarRastru");
  AdresarVrstevnic_SC = text("AdresarVrstevnic");
  TypDatLHP_St_SC = text("TypDatLHP_St");
  TypMapyLHP_St_SC = text("TypMapyLHP_St");
  // Needs both texts already read. An item with a map folder but no map type gets "Topol"; without
  // a map folder the type stays empty.
  if (TypMapyLHP_St_SC.empty() && !AdresarMapy_SC.empty()) TypMapyLHP_St_SC = "Topol";
  LHC_KOD_ID_Sc = Cislice(text("LHC_KOD_ID", "0"));
  // Without the key the unit's own auxiliary folder serves as the shared one. A blank text is
  // still possible here and is dealt with where the path of the rectangle file is put together.
  AdresarSpolecnychPomDat_SC = text("AdresarSpolecnychPomDat", AdresarPomDat_SC.c_str());
  // This switch alone accepts any letter case. It does not decide whether the numbered raster
  // folders are read: the loop below runs either way.
  NasobneRastry_SC = sys::Upper(text("NasobneRastry", "NE")) == "ANO";
  ZobrazovatRastry_SC = ano("ZobrazovatRastry", "ANO");
  ZobrazovatRastryNahore_SC = ano("ZobrazovatRastryNahore", "ANO");
  ZobrazovatVrstevnice_SC = ano("ZobrazovatVrstevnice", "ANO");
  NacitatMapuCelLHC_SC = ano("NacitatMapuCelLHC", "NE");
  NacitatVrstevnice_SC = ano("NacitatVrstevnice", "ANO");
  SouvisleZobrazeni_SC = ano("SouvisleZobrazeni", "NE");
  VirtualScale_SC = Cislice(text("VirtualScale", "5000"));
  Osnovy_SC = ano("Pracovat_s_majetky_osnovy", "ANO");
  LHEvidence_SC = ano("Vest_Lesni_hospodarskou_Evidenci", "NE");
  Odkornene_SC1 = text("Zobrazovat_Odkornene", "VYBRAT");
  Viditelny = ano("Viditelny", "ANO");
  VychDo40_SC = AnoNeZTextu(text("Zavazna_vychova_do_40", "tisknout"));
  RamcSmern_SC = AnoNeZTextu(text("Ramcove_Smernice", "tisknout"));
  AdresaNeniSoucastiJmena_SC = AnoNeZTextu(text("AdresaNeniSoucastiJmena", "podle dat"));
  Color_SC = BarvaZTextu(text("Barva_tisku_v_sep_HK", "bílá"));
  LHC_KOD_P0110_SC = Cislice(text("LHC_KOD_P0110", "0"));

  // The old set is freed and a new one made, so reading an item twice does not double its folders.
  // AddElement makes the set an element of the item; AdresarRastruMN is only a direct way to it.
  if (AdresarRastruMN) FreeElement(AdresarRastruMN);
  AdresarRastruMN = new TAdresarRastruMN();
  AddElement(AdresarRastruMN);
  for (int i = 0;; ++i) {
    const std::string n = std::to_string(i);
    const std::string adresar = text(("AdresarRastru" + n).c_str());
    // The first missing or empty folder ends the list. With AdresarRastru0, AdresarRastru1 and
    // AdresarRastru3 filled in, two folders are read. The key without a number is the separate
    // single folder, read above.
    if (adresar.empty()) break;
    AdresarRastruMN->SetNovyPrvekVzdy(std::to_string(i));
    // SetNovyPrvekVzdy leaves the new element as the current one, so it has to be fetched before
    // anything else moves the set.
    auto* r = static_cast<TAdresarRastru*>(AdresarRastruMN->GetAktualniPrvek());
    r->adresarRastru = adresar;
    r->SetBarvaRastru(text(("BarvaRastru" + n).c_str()));
    r->VrstvaRastru = text(("VrstvaRastru" + n).c_str());
  }

  if (ObdelnikyMN) FreeElement(ObdelnikyMN);
  // Cleared at once, because no new set may follow: the file can be absent or hold something else,
  // and the pointer must not keep naming the freed set.
  ObdelnikyMN = nullptr;
  // With AdresarPomDat_SC "C:\pom\101_1.pom" and a blank shared folder this gives
  // "C:\pom\101_1.pom\Obdelni.Rud".
  const std::string obdelniky =
      (common::Trimmed(AdresarSpolecnychPomDat_SC).empty() ? AdresarPomDat_SC : AdresarSpolecnychPomDat_SC) +
      kSouborObdelniku;
  std::error_code chyba;
  // The error code form does not throw; a path that cannot be checked counts as having no file.
  if (fs::exists(sys::NativePath(obdelniky), chyba)) {
    framework::TOwnerEntity* e = model::NactiPrvekZeSouboru(sys::NativePath(obdelniky).string(), false);
    // The file may hold an element of another class. Only a TObdelnikyMN is handed over to the
    // item; anything else still belongs to this method and is deleted, which for a null result
    // does nothing.
    if (auto* mn = dynamic_cast<TObdelnikyMN*>(e)) {
      ObdelnikyMN = mn;
      AddElement(mn);
    } else {
      delete e;
    }
  }
}

void TpolozkaSeznamuCelku::UlozDoPomDat() {
  // The trace grows by a mark after each completed stage, so the message of a failure ends with
  // the last stage that succeeded: a text ending in "12af" means that the saving of the ini
  // failed.
  std::string stopa = AdresarPomDat_SC + kIdentifikace;
  try {
    // Done before the first key is written, because that key is this folder, and the folder and
    // rectangle file at the end depend on it too.
    if (common::Trimmed(AdresarSpolecnychPomDat_SC).empty()) AdresarSpolecnychPomDat_SC = AdresarPomDat_SC;
    sys::TIniFile ini(sys::NativePath(AdresarPomDat_SC + kIdentifikace));
    auto zapis = [&ini](const char* klic, const std::string& hodnota) { ini.WriteString(kSekcePolozky, klic, hodnota); };
    // The section is written afresh, so that its keys stand in the order below.
    ini.EraseSection(kSekcePolozky);
    stopa += "  12b";
    zapis("AdresarSpolecnychPomDat", AdresarSpolecnychPomDat_SC);
    zapis("LHC_KOD", std::to_string(LHC_KOD_Sc));
    zapis("LHC_NAZ", LHC_NAZ_Sc);
    zapis("LHP_OD", LHP_OD_Sc);
    zapis("LHP_DO", LHP_DO_Sc);
    zapis("AdresarObecnychDat", adresarObecnychDat_Sc);
    zapis("AdresarMapy", AdresarMapy_SC);
    zapis("AdresarRastru", AdresarRastru_SC);
    stopa += "  12ac";
    // An item made by the scan and never read has no raster set; it counts as zero folders.
    const int rastru = AdresarRastruMN ? AdresarRastruMN->GetCount() : 0;
    // When the switch is off, no numbered key is written, and since the section was erased, the
    // next reading gives an empty raster set.
    if (NasobneRastry_SC) {
      zapis("NasobneRastry", "ANO");
      for (int i = 0; i < rastru; ++i) {
        auto* r = dynamic_cast<TAdresarRastru*>(AdresarRastruMN->Get(i));
        if (r == nullptr) continue;
        const std::string n = std::to_string(i);
        zapis(("AdresarRastru" + n).c_str(), r->adresarRastru);
        zapis(("BarvaRastru" + n).c_str(), r->GetBarvaRastru());
        zapis(("VrstvaRastru" + n).c_str(), r->VrstvaRastru);
      }
      // The empty entry is the end mark that NactizAdresarePomDat looks for. Two folders give
      // AdresarRastru0, AdresarRastru1 and an empty AdresarRastru2.
      zapis(("AdresarRastru" + std::to_string(rastru)).c_str(), "");
    } else {
      zapis("NasobneRastry", "NE");
    }
    stopa += "  12ad";
    zapis("AdresarVrstevnic", AdresarVrstevnic_SC);
    zapis("TypDatLHP_St", TypDatLHP_St_SC);
    zapis("TypMapyLHP_St", TypMapyLHP_St_SC);
    zapis("LHC_KOD_ID", std::to_string(LHC_KOD_ID_Sc));
    zapis("ZobrazovatRastry", AnoNe(ZobrazovatRastry_SC));
    zapis("ZobrazovatRastryNahore", AnoNe(ZobrazovatRastryNahore_SC));
    zapis("ZobrazovatVrstevnice", AnoNe(ZobrazovatVrstevnice_SC));
    zapis("NacitatMapuCelLHC", AnoNe(NacitatMapuCelLHC_SC));
    zapis("NacitatVrstevnice", AnoNe(NacitatVrstevnice_SC));
    zapis("SouvisleZobrazeni", AnoNe(SouvisleZobrazeni_SC));
    zapis("VirtualScale", std::to_string(VirtualScale_SC));
    zapis("LHC_KOD_P0110", std::to_string(LHC_KOD_P0110_SC));
    stopa += "  12ae";
    zapis("Zavazna_vychova_do_40", AnoNeNaText(VychDo40_SC));
    zapis("Ramcove_Smernice", AnoNeNaText(RamcSmern_SC));
    zapis("AdresaNeniSoucastiJmena", AnoNeNaText(AdresaNeniSoucastiJmena_SC));
    zapis("Barva_tisku_v_sep_HK", BarvaNaText(Color_SC));
    zapis("Pracovat_s_majetky_osnovy", AnoNe(Osnovy_SC));
    zapis("Vest_Lesni_hospodarskou_Evidenci", AnoNe(LHEvidence_SC));
    zapis("Zobrazovat_Odkornene", Odkornene_SC1);
    zapis("Viditelny", AnoNe(Viditelny));
    stopa += "  12af";
    ini.Save();
    stopa += "  12ag";
    // Must precede the saving of the rectangles, which go into this folder. Missing parent folders
    // are created too, and an existing folder is no error.
    fs::create_directories(sys::NativePath(AdresarSpolecnychPomDat_SC));
    stopa += "  12ah";
    // Without a rectangle set nothing is written, so an Obdelni.Rud already in the folder stays. A
    // failed save is turned into an exception to reach the same message as the other failures.
    if (ObdelnikyMN && !model::UlozDoSouboru(ObdelnikyMN,
                                             sys::NativePath(AdresarSpolecnychPomDat_SC + kSouborObdelniku).string(), 3))
      throw std::runtime_error("Obdelni.Rud");
    stopa += "  12ai";
  } catch (const std::exception&) {
    // The failure ends here and is not passed on, so when the whole registry is saved the next
    // items still get their turn.
    ui::Ui().ShowMessage("chyba v UlozDoPomDat " + stopa);
  }
}

// Tries n from 1 upwards: for code 101, with 101_1.pom present and 101_2.pom not, the item gets
// 101_2.pom. LHC_KOD_Sc must be filled in beforehand, since it forms the name. An item outside a
// registry gets its folder under the program's folder.
void TpolozkaSeznamuCelku::ZalozAdresarPomDat() {
  TpolozkaSeznamuCelkuMN* registr = Registr();
  const std::string zaklad = (registr ? registr->SlozkaPomDat() : sys::ProgramFolder().string()) + "\\" +
                             std::to_string(LHC_KOD_Sc);
  for (int n = 1;; ++n) {
    const std::string adresar = zaklad + "_" + std::to_string(n) + ".pom";
    std::error_code chyba;
    if (fs::exists(sys::NativePath(adresar), chyba)) continue;
    // Throws when the folder cannot be made, and does so before AdresarPomDat_SC is set, so the
    // item never names a folder that was not created.
    fs::create_directories(sys::NativePath(adresar));
    AdresarPomDat_SC = adresar;
    return;
  }
}

void TpolozkaSeznamuCelku::UlozDoPomDatVcetneAdresare() {
  std::string stopa = "\"" + AdresarPomDat_SC + "\"";
  try {
    // An item read from its folder is written back to the same place. One found by the scan has no
    // folder yet and gets a numbered one first.
    if (!common::Trimmed(AdresarPomDat_SC).empty()) {
      UlozDoPomDat();
      return;
    }
    stopa += " 11a";
    ZalozAdresarPomDat();
    stopa += "  11b";
    UlozDoPomDat();
    stopa += "  11c";
  } catch (const std::exception&) {
    // Reached mainly when the folder cannot be created, as UlozDoPomDat shows its own message for
    // failures while writing.
    ui::Ui().ShowMessage("UlozDoPomDatVcetneAdresare " + stopa);
  }
}

// --- the registry

const framework::TMetaClass& TpolozkaSeznamuCelkuMN::ClassInfo() {
  using C = TpolozkaSeznamuCelkuMN;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TpolozkaSeznamuCelkuMN", "forestunit")
          .String("AdresarPomDatu", &C::AdresarPomDatu, &C::AdresarPomDatu)
          .Boolean("KontrolovatSdileni", &C::KontrolovatSdileni, &C::KontrolovatSdileni)
          .Boolean("MistoRozhodnutiDokumenty", &C::MistoRozhodnutiDokumenty, &C::MistoRozhodnutiDokumenty)
          .String("TriditLHC", &C::TriditLHC, &C::TriditLHC)
          .String("AdresaMojeMapSQL", &C::AdresaMojeMapSQL, &C::AdresaMojeMapSQL)
          .Build();
  return meta;
}

TpolozkaSeznamuCelkuMN::TpolozkaSeznamuCelkuMN() {
  // NovaPolozka casts the current element to TpolozkaSeznamuCelku without a check and so depends
  // on this element class.
  FClass = &TpolozkaSeznamuCelku::ClassInfo();
  FPredponaName = "POL_LHC";
}

const std::vector<std::string>& TpolozkaSeznamuCelkuMN::ProhledavaneDisky() {
  // The setter also raises the flag, so even an empty or missing section is read, and reported,
  // only once. A caller who sets the list before the first use keeps the ini from being read for
  // it.
  if (!FDiskyNacteny) SetProhledavaneDisky(KliceSekce("ProhledavaneDisky"));
  return FProhledavaneDisky;
}

const std::vector<std::string>& TpolozkaSeznamuCelkuMN::NacitaneFormaty() {
  if (!FFormatyNacteny) SetNacitaneFormaty(KliceSekce("NacitaneFormaty"));
  return FNacitaneFormaty;
}

std::string TpolozkaSeznamuCelkuMN::SlozkaPomDat() const {
  // Trimming serves only the test for blank; a folder that is given is returned exactly as
  // entered.
  return common::Trimmed(AdresarPomDatu).empty() ? sys::ProgramFolder().string() : AdresarPomDatu;
}

TpolozkaSeznamuCelku* TpolozkaSeznamuCelkuMN::NovaPolozka() {
  // The key is the count before the addition: in a registry of three items the new one gets "3".
  SetNovyPrvekVzdy(std::to_string(GetCount()));
  return static_cast<TpolozkaSeznamuCelku*>(GetAktualniPrvek());
}

// Adds to what the registry already holds; it does not empty it first, as NactizAdresaruPomDat
// does.
void TpolozkaSeznamuCelkuMN::nactiZPocitace() {
  const std::vector<std::string> formaty = NacitaneFormaty();
  // Kind names are compared without surrounding blanks and ASCII letter case. An unnamed kind is
  // never taken, and an empty list of formats takes no store at all.
  auto bereSe = [&formaty](const std::string& druh) {
    return !druh.empty() && std::any_of(formaty.begin(), formaty.end(), [&druh](const std::string& f) {
             return sys::UpperAscii(common::Trimmed(f)) == sys::UpperAscii(druh);
           });
  };
  for (const std::string& koren : ProhledavaneDisky()) {
    const fs::path slozka = sys::NativePath(common::Trimmed(koren));
    std::error_code chyba;
    // A root that is missing or cannot be reached is passed over without a message.
    if (!fs::is_directory(slozka, chyba)) continue;
    ui::Ui().ShowStatus("Načítám LHP z disku " + koren);
    std::vector<fs::path> nalezene;
    // Unreadable subfolders are skipped. Advancing with the error code instead of ++ avoids an
    // exception: any other error ends the walk of this root, and the stores found so far are still
    // used.
    for (fs::recursive_directory_iterator it(slozka, fs::directory_options::skip_permission_denied, chyba), konec;
         !chyba && it != konec; it.increment(chyba)) {
      const std::string jmeno = it->path().filename().string();
      if ((jmeno == "LHC.DB" || jmeno == "PP.FST") && it->is_regular_file(chyba)) nalezene.push_back(it->path());
    }
    // All paths are gathered before the first store is opened, which gives the total for the
    // status line. Sorting makes the order of the items independent of the order in which the
    // system lists folders.
    std::sort(nalezene.begin(), nalezene.end());
    for (std::size_t i = 0; i < nalezene.size(); ++i) {
      // Leaves the whole method, so the remaining roots are not scanned either; items already
      // added stay.
      if (ui::StopRequested()) return;
      ui::Ui().ShowStatus("Načítám LHP z disku " + koren + " " + std::to_string(i + 1) + "/" +
                          std::to_string(nalezene.size()));
      // A new probe for each store, so that nothing read from one can carry over into the next.
      TLesniCelek sonda;
      // The scan only looks: the suite ini stays as found.
      sonda.ZapisovatIniPriDetekci = false;
      const std::string adresar = nalezene[i].parent_path().string();
      std::string druh;
      try {
        if (!sonda.NajdiTypDatLHP(false, adresar, true, true, true)) continue;
        druh = sonda.TypDatLHP_nazev();
        // The kind is checked before the quick properties are read, so stores of unwanted kinds
        // cost only the detection.
        if (!bereSe(druh)) continue;
        sonda.NactiRychlePolozkyLHC();
      } catch (const std::exception& e) {
        // A store that cannot be read is left out; the scan goes on with the next one.
        ui::Ui().Log("Načítám LHP z disku: \"" + adresar + "\" " + e.what());
        continue;
      }
      // Created only after everything that may fail in detection and reading has passed, so a
      // skipped store leaves no half-filled item. AdresarPomDat_SC stays empty, which makes a
      // later save create the folder; the other fields not set below keep their initial values.
      TpolozkaSeznamuCelku* p = NovaPolozka();
      model::TLHC* lhc = sonda.GetLHC();
      p->LHC_KOD_Sc = lhc->GetLHC_KOD();
      p->LHC_KOD_ID_Sc = static_cast<std::int32_t>(lhc->GetPropertyLongIntByName("LHC_KOD_ID"));
      p->LHC_NAZ_Sc = common::Trimmed(lhc->GetLHC_NAZ());
      p->LHP_OD_Sc = common::Trimmed(lhc->GetPropertyStringByName("LHP_OD"));
      p->LHP_DO_Sc = common::Trimmed(lhc->GetPropertyStringByName("LHP_DO"));
      p->adresarObecnychDat_Sc = common::Trimmed(sonda.GetadresarObecnychDatLHP());
      p->AdresarMapy_SC = common::Trimmed(sonda.GetAdresarMapy());
      p->TypDatLHP_St_SC = druh;
      p->Viditelny = true;
    }
  }
}

void TpolozkaSeznamuCelkuMN::NactizAdresaruPomDat(bool INeviditelne) {
  // Emptied before the folder is looked at, so a folder that cannot be listed leaves an empty
  // registry.
  SmazVsechnyPrvkyVMnozine();
  const std::string zaklad = SlozkaPomDat();
  std::vector<std::string> jmena;
  std::error_code chyba;
  for (fs::directory_iterator it(sys::NativePath(zaklad), chyba), konec; !chyba && it != konec; it.increment(chyba)) {
    const std::string jmeno = it->path().filename().string();
    // The length test keeps substr in range and leaves out a name that is nothing but ".pom". The
    // ending may be in any letter case.
    if (jmeno.size() > 4 && sys::UpperAscii(jmeno.substr(jmeno.size() - 4)) == ".POM") jmena.push_back(jmeno);
  }
  // Order by text, not by number: "101_10.pom" comes before "101_2.pom".
  std::sort(jmena.begin(), jmena.end());
  for (const std::string& jmeno : jmena) {
    TpolozkaSeznamuCelku* p = NovaPolozka();
    // Has to be set before the reading on the next line, which takes its path from it.
    p->AdresarPomDat_SC = zaklad + "\\" + jmeno;
    p->NactizAdresarePomDat();
    if (!p->Viditelny) {
      if (INeviditelne) {
        // Changed in memory only; identifi.ini gets the new value when the item is next saved.
        p->Viditelny = true;
      } else {
        // The item was only needed to read its switch. It is the newest element, so removing it
        // leaves the count-based keys of the following items without a gap.
        FreeElement(p);
      }
    }
  }
}

void TpolozkaSeznamuCelkuMN::UlozAdresarePomDat() {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(Get(i))) p->UlozDoPomDatVcetneAdresare();
}

// All four values must be equal, texts to the letter. The loop does not stop at a hit, so of
// several matching items the last one is returned; null when there is none.
TpolozkaSeznamuCelku* TpolozkaSeznamuCelkuMN::VyhovujiciPolozka(std::int32_t VLHC_KOD, std::int32_t VLHC_KOD_ID,
                                                                 const std::string& VAdresarObecnychDat,
                                                                 const std::string& VLHP_OD) {
  TpolozkaSeznamuCelku* nalezena = nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(Get(i));
    if (p && p->LHC_KOD_Sc == VLHC_KOD && p->LHC_KOD_ID_Sc == VLHC_KOD_ID &&
        p->adresarObecnychDat_Sc == VAdresarObecnychDat && p->LHP_OD_Sc == VLHP_OD)
      nalezena = p;
  }
  return nalezena;
}

// Grades by code, name, store kind, data folder, unit id and validity dates. Equal code and name
// are judged first, then an equal store, and last a match of the code or the name alone. Same
// code, name, kind and dates but another folder gives LisiSeAdresar, the second best grade.
TPodobnostPolozkyCelku TpolozkaSeznamuCelkuMN::Podobnost(const TpolozkaSeznamuCelku& a,
                                                         const TpolozkaSeznamuCelku& b) {
  using P = TPodobnostPolozkyCelku;
  const bool K = a.LHC_KOD_Sc == b.LHC_KOD_Sc, N = a.LHC_NAZ_Sc == b.LHC_NAZ_Sc;
  const bool T = a.TypDatLHP_St_SC == b.TypDatLHP_St_SC, F = a.adresarObecnychDat_Sc == b.adresarObecnychDat_Sc;
  const bool I = a.LHC_KOD_ID_Sc == b.LHC_KOD_ID_Sc, P_ = a.LHP_OD_Sc == b.LHP_OD_Sc && a.LHP_DO_Sc == b.LHP_DO_Sc;
  // Looking at one side is enough: where O matters, the kinds were already found equal.
  const bool O = a.TypDatLHP_St_SC == "OraIDC";
  const bool S = F && T && !O;
  if (K && N) {
    if (T && F) {
      if (I) return P_ ? P::Shodna : P::lisiSeLHP_OD_DO;
      // Here the ids differ but the dates agree. If the dates differ as well, an equal folder
      // still decides for kinds other than "OraIDC"; for that kind the grade is lisiSeLHP_OD_DO.
      if (P_) return P::LisiSeLHC_KOD_ID;
      return O ? P::lisiSeLHP_OD_DO : P::ShodnyAdresarATypANeniOracle;
    }
    if (T) return P_ ? P::LisiSeAdresar : P::LisiSeAdresarLHP_OD_DO;
    return P_ ? P::LisiSeTypShodnyLHC_KOD_LHC_NAZ_LHP_OD_DO : P::LisiSeTypShodnyLHC_KOD_LHC_NAZ;
  }
  // From here on the code or the name differs. The same folder and kind still outrank a match of
  // only one of them, except for "OraIDC": two such items with the same folder but different code
  // and name end as LisiSeUplne.
  if (S) return P::ShodnyAdresarATypANeniOracle;
  if (K) {
    if (!T) return P::ShodnyLHC_KOD;
    return P_ ? P::ShodnyLHC_KODATypaLHP_OD_DO : P::ShodnyLHC_KODATyp;
  }
  if (N) {
    if (!T) return P::ShodnyLHC_NAZ;
    return P_ ? P::ShodnyLHC_NAZATypaLHP_OD_DO : P::ShodnyLHC_NAZATyp;
  }
  return P::LisiSeUplne;
}

// A smaller enumerator means a closer match, so the order in TPodobnostPolozkyCelku is part of
// this search. Only a strictly better grade replaces the candidate, so the first of equals wins,
// and the loop stops at Shodna. If nothing is alike, the result is null and podobnost stays
// LisiSeUplne.
TpolozkaSeznamuCelku* TpolozkaSeznamuCelkuMN::PodobnaPolozka(const TpolozkaSeznamuCelku& Pol1,
                                                             TPodobnostPolozkyCelku& podobnost) {
  podobnost = TPodobnostPolozkyCelku::LisiSeUplne;
  TpolozkaSeznamuCelku* nejlepsi = nullptr;
  for (int i = 0; i < GetCount() && podobnost > TPodobnostPolozkyCelku::Shodna; ++i) {
    auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(Get(i));
    if (p == nullptr) continue;
    const TPodobnostPolozkyCelku d = Podobnost(*p, Pol1);
    if (d < podobnost) {
      podobnost = d;
      nejlepsi = p;
    }
  }
  return nejlepsi;
}

// --- the unit's auxiliary folders

const std::string& TLesniCelek::GetAdresarPomDat_SC() const {
  // The reference points into the item when there is one, so it follows later changes of the item
  // and must not outlive it.
  return PolozkaSeznamuCelkuOdkudPochazi ? PolozkaSeznamuCelkuOdkudPochazi->AdresarPomDat_SC : FAdresarPomDat;
}

const std::string& TLesniCelek::GetAdresarSpolecnychPomDat_SC() const {
  if (PolozkaSeznamuCelkuOdkudPochazi == nullptr) return FAdresarPomDat;
  const TpolozkaSeznamuCelku& p = *PolozkaSeznamuCelkuOdkudPochazi;
  // The same fallback as when the rectangle file is read, so both look in one place even if the
  // shared folder is blank.
  return common::Trimmed(p.AdresarSpolecnychPomDat_SC).empty() ? p.AdresarPomDat_SC : p.AdresarSpolecnychPomDat_SC;
}

std::unique_ptr<TObdelnikyMN> TpolozkaSeznamuCelkuMN::PrekryvajiciSeObdelniky(TObdelniky* VObdelnik,
                                                                            bool rozlisovatSouvisleZobrazeni) {
  auto vysledek = std::make_unique<TObdelnikyMN>();
  // The result is an empty set here, never null, so callers can go through it without a test.
  if (VObdelnik == nullptr || VObdelnik->JePrazdny()) return vysledek;
  framework::TRectEntity* hledany = VObdelnik->RecEnti();
  const double minX = hledany->GetMinX(), minY = hledany->GetMinY();
  const double maxX = hledany->GetMaxX(), maxY = hledany->GetMaxY();
  for (int i = 0; i < GetCount(); ++i) {
    auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(Get(i));
    if (p == nullptr || p->ObdelnikyMN == nullptr) continue;
    // With the flag set, items without continuous display are passed over whole, whatever their
    // rectangles cover.
    if (rozlisovatSouvisleZobrazeni && !p->SouvisleZobrazeni_SC) continue;
    for (int j = 0; j < p->ObdelnikyMN->GetCount(); ++j) {
      auto* o = dynamic_cast<TObdelniky*>(p->ObdelnikyMN->Get(j));
      if (o == nullptr || o->JePrazdny()) continue;
      // VObdelnik is not singled out: if it belongs to an item of this registry, it is tested like
      // the others and can be in the result itself.
      if (o->RecEnti()->IsOverRegion(minX, minY, maxX, maxY)) vysledek->AddElement(o);
    }
  }
  return vysledek;
}

// Lists each class of this unit that has a ClassInfo, elements as well as their sets; a class
// added above needs its line here too.
void RegisterSeznamCelkuClasses(framework::TRovezClasses& reg) {
  reg.Add<TObdelniky>();
  reg.Add<TObdelnikyMN>();
  reg.Add<TAdresarRastru>();
  reg.Add<TAdresarRastruMN>();
  reg.Add<TpolozkaSeznamuCelku>();
  reg.Add<TpolozkaSeznamuCelkuMN>();
}

}  // namespace dozizi::forestunit
