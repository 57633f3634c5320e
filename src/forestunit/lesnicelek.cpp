// lesnicelek.cpp — the forest unit (lesnicelek.h).
#include "forestunit/lesnicelek.h"
#include "forestunit/mapbloky.h"
#include "model/codelists/rozhodnuti.h"

#include <filesystem>

#include "common/ciselnik.h"
#include "common/forazur.h"
#include "common/rowid.h"
#include "common/systemhelpers.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/seznamyexportu.h"
#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "stores/sql/seznamlhc.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky97.h"
#include "stores/vuz/radky98.h"

namespace dozizi::forestunit {

namespace fs = std::filesystem;
using stores::vuz::TOvr98;
using stores::vuz::TVcetneBarev;

// One table of routines, built at the first call and shared by all units. It is handed out by a
// changeable reference, so an entry can be replaced or emptied, which is why the write-back
// methods test their entries before use. The lambdas turn member functions of the module into
// plain calls that take the compartment first.
TRutinyOddeleniDB98& RutinyOddeleniDB98() {
  static TRutinyOddeleniDB98 rutiny{
      [](model::TOddeleni& o, TOvr98& m) { return m.SmazPresunDoSmazOddeleni(o); },
      &stores::vuz::UlozZnovuOddeleni_DB98,
      [](model::TOddeleni& o, TOvr98& m) { return m.SmazOddeleniDleObjektu(o); },
      &stores::vuz::NactiOddeleni_DB98,
      &stores::vuz::UlozOddeleni_DB98,
  };
  return rutiny;
}

namespace {

// The name of the DUZ database in the unit's connections (common/forazur.h).
constexpr const char* kDatabazeZUR = "ZUR_ORAC";

}  // namespace

// The description is built once, at the first call. Properties with nullptr as setter are
// read-only, since their getters work the value out from other state: the folders from the open
// module or the standard's folder, stareOddeleni from the compartment set.
const framework::TMetaClass& TLesniCelek::ClassInfo() {
  using C = TLesniCelek;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TLesniCelek", "forestunit")
          .Object<model::TLHC>("LHC", &C::GetLHC, &C::SetLHC)
          .Stored(false)
          .String("JakBylNacten", &C::GetJakBylNacten, &C::SetJakBylNacten)
          .String("adresarObecnychDatLHP", &C::GetadresarObecnychDatLHP, &C::SetadresarObecnychDatLHP)
          .String("AdresarStandardu", &C::GetAdresarStandardu, &C::SetAdresarStandardu)
          .String("AdrStandardIniFile", &C::GetAdrStandardIniFile, &C::SetAdrStandardIniFile)
          .String("AdresarIshulu", &C::GetAdresarIshulu, nullptr)
          .String("ZdrojNazev", &C::GetZdrojNazev, nullptr)
          .String("ZUDNazev", &C::GetZUDNazev, nullptr)
          .String("AdresarMapy", &C::GetAdresarMapy, &C::SetAdresarMapy)
          .Integer("stareOddeleni", &C::GetstareOddeleni, nullptr)
          .Boolean("PouzeCteni", &C::GetPouzeCteni, &C::SetPouzeCteni)
          .Build();
  return meta;
}

// FSession points at the session owned by FVlastniSession, so that member must be declared before
// FSession; members are initialised in the order of declaration, not of this list.
TLesniCelek::TLesniCelek()
    : FVlastniSession(std::make_unique<db::TSession>()), FSession(FVlastniSession.get()) {
  VcetneBarev = TVcetneBarev::BezBarvy1;
}

// The session is borrowed, so it must outlive the unit, whose modules are opened on it.
TLesniCelek::TLesniCelek(db::TSession& session) : FSession(&session) { VcetneBarev = TVcetneBarev::BezBarvy1; }

// The modules go first, while the code-list holder still exists, because releasing them clears its
// slots. An exception must not leave a destructor, as that would end the program.
TLesniCelek::~TLesniCelek() {
  try {
    UvolniModul98();
    UvolniModul97();
  } catch (...) {
    // a module that fails in its own clean-up has said so; the unit goes on
  }
  UvolniLU_DTB_LES();
  UvolniLOraZUR();
}

void TLesniCelek::UvolniLOraZUR() {
  if (!FLOraZUR) return;
  // The code lists keep a plain pointer to the form. It is cleared only if it points at this form,
  // so a pointer to another one survives.
  if (FciselRovez && FciselRovez->GetLOraZUR() == FLOraZUR.get()) FciselRovez->SetLOraZUR(nullptr);
  // A transaction a command left open was not finished: it never becomes part of the database.
  if (db::TSqlDatabase* d = FLOraZUR->ZUR_Database(); d && d->Connected() && d->InTransaction()) d->Rollback();
  // The connection is closed by name while the form still exists. FSpojeni itself stays, because
  // the IDC unit list uses the same connections.
  if (FSpojeni && FLOraZUR->ZUR_Database()) FSpojeni->Close(kDatabazeZUR);
  FLOraZUR.reset();
}

void TLesniCelek::ZobrazStav(const std::string& text) const {
  if (infoEdit == TInfoEdit::StavovyText) common::ZobrazStav(text);
  else common::ZobrazStav(text, nullptr);
}

// --- own elements

model::TLHC* TLesniCelek::GetLHC() {
  // Created at first use and put into the element list. FLhc is only a second pointer to that
  // element, so whenever the element leaves the list, Zapomen or FreeAll must clear it; the next
  // call then makes a new, empty one. The other lazily made elements below follow the same
  // pattern.
  if (!FLhc) {
    FLhc = new model::TLHC();
    AddElement(FLhc);
  }
  return FLhc;
}

common::tciselnik* TLesniCelek::GetCiselnik() {
  if (!FCiselnik) {
    FCiselnik = new common::tciselnik(Session());
    AddElement(FCiselnik);
  }
  return FCiselnik;
}

model::TCiselRovez* TLesniCelek::CiselRovez() {
  if (!FciselRovez) {
    FciselRovez = new model::TCiselRovez();
    FciselRovez->SetName("CiselRovez");
    AddElement(FciselRovez);
    // Runs only on creation, after the pointer is stored. If it throws, later calls return the
    // object as it is and do not read the table again.
    FciselRovez->zTabulkyTypRozhodnutiMN((sys::ProgramFolder() / "ciselnik" / "CisDokum.DB").string(), Session());
  }
  return FciselRovez;
}

framework::TOwnerEntity* TLesniCelek::GetciselRovezOwnEnt() { return CiselRovez(); }

model::TPoznNmdDto* TLesniCelek::PoznNmdDto() {
  if (!FPoznNmdDto) {
    FPoznNmdDto = new model::TPoznNmdDto();
    FPoznNmdDto->SetName("PoznNmdDto");
    AddElement(FPoznNmdDto);
  }
  return FPoznNmdDto;
}

// Clears each cached pointer that equals e, so that the getters do not hand out an element that
// has left the list. A new cached element needs its line here or in the sets handled by
// ZapomenSadu.
void TLesniCelek::Zapomen(const framework::TElement* e) {
  if (!e) return;
  if (e == FLhc) FLhc = nullptr;
  if (e == FCiselnik) FCiselnik = nullptr;
  if (e == FciselRovez) FciselRovez = nullptr;
  if (e == FPoznNmdDto) FPoznNmdDto = nullptr;
  if (e == FTransforDleMajitele) FTransforDleMajitele = nullptr;
  if (e == FOddDilPorSkABlokMapy) FOddDilPorSkABlokMapy = nullptr;
  if (e == FRadekRozhodnuti1MN) FRadekRozhodnuti1MN = nullptr;
  ZapomenSadu(e);
}

void TLesniCelek::RemoveElement(framework::TElement* e) {
  // Asked before the removal, since afterwards the element is no longer found. An element that is
  // not in this list leaves the cached pointers alone.
  const bool drzen = IndexOf(e) >= 0;
  model::TObecnyLesniPrvek::RemoveElement(e);
  if (drzen) Zapomen(e);
}

void TLesniCelek::RemoveElementIndex(int i) {
  // The pointer must be fetched before the base class removes the entry, because the index then
  // means another element. An index out of range gives null, which Zapomen ignores.
  framework::TElement* e = (i >= 0 && i < GetCount()) ? Get(i) : nullptr;
  model::TObecnyLesniPrvek::RemoveElementIndex(i);
  Zapomen(e);
}

// Unlike removal, the pointers are cleared before the base call, because e no longer points at a
// live object after it.
void TLesniCelek::FreeElement(framework::TElement* e) {
  const bool drzen = IndexOf(e) >= 0;
  if (drzen) Zapomen(e);
  model::TObecnyLesniPrvek::FreeElement(e);
}

void TLesniCelek::FreeElementIndex(int i) {
  Zapomen((i >= 0 && i < GetCount()) ? Get(i) : nullptr);
  model::TObecnyLesniPrvek::FreeElementIndex(i);
}

void TLesniCelek::FreeAll() {
  FLhc = nullptr;
  FCiselnik = nullptr;
  FciselRovez = nullptr;
  FPoznNmdDto = nullptr;
// The macro is expanded for each entry of sadyvypoctu.inc and uses only the pole argument, so a
// set added to that list is cleared here without further change.
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) pole = nullptr;
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
  FUznanePorostyMN = nullptr;
  model::TObecnyLesniPrvek::FreeAll();
}

// --- the VUZ 98 data module

void TLesniCelek::UvolniModul98() {
  // Does nothing without a module, so repeated calls are harmless. The three database names are
  // read from the module before it is destroyed.
  if (!FLOvr98) return;
  // (2) the holder's slots lent by this module go before the module does
  UvolniSlotyDatabazi({FLOvr98->JmenoDatabazeDat(), FLOvr98->JmenoDatabazeCiselniku(), FLOvr98->JmenoDatabazeZUD()},
                      *FLOvr98);
  FLOvr98.reset();
}

// Clears the holder's slots that depend on the module about to go, which would otherwise point at
// destroyed tables. Slots up to and including kFileSlotCount are skipped. A slot is cleared if its
// table belongs to the module itself, or if the table's database name equals one of jmena without
// regard to ASCII letter case.
void TLesniCelek::UvolniSlotyDatabazi(const std::vector<std::string>& jmena, stores::vuz::TModulVuz& modul) {
  if (!FCiselnik) return;
  for (int s = common::tciselnik::kFileSlotCount + 1; s < common::tciselnik::kSlotCount; ++s) {
    const auto slot = static_cast<common::tciselnik::TSlot>(s);
    const db::TTable* t = FCiselnik->Tabulka(slot);
    if (!t) continue;
    if (modul.MaTabulku(t)) {
      FCiselnik->NastavTabulku(slot, nullptr);
      continue;
    }
    for (const std::string& jmeno : jmena)
      if (sys::SameTextAscii(t->DatabaseName(), jmeno)) FCiselnik->NastavTabulku(slot, nullptr);
  }
}

// --- the VUZ 97 data module

void TLesniCelek::UvolniModul97() {
  if (!FLOvr) return;
  UvolniSlotyDatabazi({FLOvr->JmenoDatabazeDat(), FLOvr->JmenoDatabazeCiselniku(), FLOvr->JmenoDatabazeZUD()}, *FLOvr);
  FLOvr.reset();
}

stores::vuz::TOvr& TLesniCelek::LOvr() {
  if (!FLOvr) {
    FLOvr = std::make_unique<stores::vuz::TOvr>(Session(), stores::TRezimOtevreni::Cteni, FAdresarModuluVuz);
    // Set only when the module is created here; a call that finds one already open leaves the load
    // kind as it was.
    FJakBylNacten = kNactenVuz97;
  }
  return *FLOvr;
}

// Takes ownership of the module. Passing the one already held must not release it, hence the
// comparison. Null releases the old module but still sets the load kind, so the folder getters
// test the module as well.
void TLesniCelek::SetLOvr(stores::vuz::TOvr* modul) {
  if (modul != FLOvr.get()) {
    UvolniModul97();
    FLOvr.reset(modul);
  }
  FJakBylNacten = kNactenVuz97;
}

TOvr98& TLesniCelek::LOvr98() {
  if (!FLOvr98) {
    // The flag lives in settings outside the unit and must be set before the constructor runs. It
    // differs from the value in GetFLOvr98SManagerem, and whichever of the two is called first
    // decides: the second one finds the module open and leaves the flag alone.
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    FLOvr98 = std::make_unique<TOvr98>(Session(), stores::TRezimOtevreni::Cteni, FAdresarModuluVuz);
    FJakBylNacten = kNactenVuz98;
  }
  return *FLOvr98;
}

TOvr98& TLesniCelek::GetFLOvr98SManagerem() {
  if (!FLOvr98) {
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = false;
    FLOvr98 = std::make_unique<TOvr98>(Session(), stores::TRezimOtevreni::Cteni, FAdresarModuluVuz);
    FJakBylNacten = kNactenVuz98;
  }
  return *FLOvr98;
}

void TLesniCelek::SetLOvr98(TOvr98* modul) {
  if (modul != FLOvr98.get()) {
    UvolniModul98();
    FLOvr98.reset(modul);
  }
  FJakBylNacten = kNactenVuz98;
}

// Ownership passes to the caller, and the result is null if no module was open. Code-list slots
// are not cleared here, so the module must be kept alive while they still use its tables. The load
// kind also stays.
std::unique_ptr<TOvr98> TLesniCelek::OdeberLOvr98() { return std::move(FLOvr98); }

// --- the DUZ form

TFOraZUR& TLesniCelek::LOraZUR() {
  if (!FLOraZUR) {
    // The connections are made by whichever comes first, this form or the IDC unit list, and both
    // then share them.
    if (!FSpojeni) FSpojeni = std::make_unique<db::TSqlConnections>();
    FLOraZUR = std::make_unique<TFOraZUR>(*FSpojeni);
  }
  return *FLOraZUR;
}

// --- the IDC unit list

stores::sql::TSeznamLHC& TLesniCelek::LU_DTB_LES() {
  if (!FSeznamLHC) {
    if (!FSpojeni) FSpojeni = std::make_unique<db::TSqlConnections>();
    FSeznamLHC = std::make_unique<stores::sql::TSeznamLHC>(*FSpojeni, LoadSqlAliases());
  }
  return *FSeznamLHC;
}

void TLesniCelek::UvolniLU_DTB_LES() { FSeznamLHC.reset(); }

// --- names and folders

std::string TLesniCelek::GetAdresarIshulu() const {
  // The ini file chooses the subfolder: a standard in "data" gives "data/ISHULLCR" when JeZurIni
  // accepts the file, otherwise "data/ISHUL".
  return (sys::NativePath(FAdresarStandardu) / (exchange::JeZurIni(FAdrStandardIniFile) ? "ISHULLCR" : "ISHUL")).string();
}

// Needs both the load kind and the matching open module. In other cases the result is a fixed
// text, not an empty string, so a non-empty result does not prove that there is a source folder.
std::string TLesniCelek::GetZdrojNazev() const {
  if (FJakBylNacten == kNactenVuz98 && FLOvr98) return FLOvr98->AdresarZdroje().string();
  if (FJakBylNacten == kNactenVuz97 && FLOvr) return FLOvr->AdresarZdroje().string();
  return "Pěkná blbost";
}

std::string TLesniCelek::GetZUDNazev() const {
  if (FJakBylNacten == kNactenVuz98 && FLOvr98) return FLOvr98->AdresarZUD().string();
  if (FJakBylNacten == kNactenVuz97 && FLOvr) return FLOvr->AdresarZUD().string();
  return {};
}

std::int32_t TLesniCelek::GetstareOddeleni() const {
  // Reads FLhc directly, since this const getter must not create the header element. A name that
  // is not a number also gives -1.
  if (!FLhc) return -1;
  return sys::ParseInteger(FLhc->GetOddeleniMN()->GetJmenoStarehoPrvku()).value_or(-1);
}

// --- loading the header

void TLesniCelek::NactiSe_DB98() {
  // Set explicitly because LOvr98 does so only when it creates the module; one that was already
  // open would leave an older kind in place.
  FJakBylNacten = kNactenVuz98;
  TOvr98& modul = LOvr98();
  model::TLHC& lhc = *GetLHC();
  stores::vuz::NactiLHCzDB98(lhc, modul);
  stores::vuz::NastavCiselnik98(*Ciselnik(), modul);
  const model::TNastaveniModelu& n = model::NastaveniModelu();
  // The properties are set through their text form, so the flags are passed as "True" and "False".
  const auto ano = [](bool b) { return std::string(b ? "True" : "False"); };
  framework::SetPropTextByName(&lhc, "VerzeProPark1", ano(n.VerzeProPark));
  framework::SetPropTextByName(&lhc, "VerzeProROZEridid", ano(n.VerzeProROZEridid));
  framework::SetPropTextByName(&lhc, "VerzeProRirov", ano(n.VerzeProRirov));
  framework::SetPropTextByName(&lhc, "VerzeProCesSvyc", ano(n.VerzeProCesSvyc));
  lhc.ZpusobVyplneniPovinnehoMZD = n.ZpusobVyplneniPovinnehoMZD;
  // Works only after the module is open and the load kind is set; otherwise the fallback text of
  // GetZdrojNazev would become the folder.
  FAdresarStandardu = GetZdrojNazev();
}

void TLesniCelek::NactiSe_DB() {
  stores::vuz::TOvr& modul = LOvr();
  FJakBylNacten = kNactenVuz97;
  model::TLHC& lhc = *GetLHC();
  // Comes before First, which moves the table away from its current record.
  PostujKdyzEdituje(modul.TB_LHC);
  modul.TB_LHC.First();
  stores::vuz::NactiLHCzVuz97(lhc, modul);
  stores::vuz::NastavCiselnik97(*Ciselnik(), modul);
  FAdresarStandardu = GetZdrojNazev();
}

void TLesniCelek::NactiSe_LHP160() {
  FJakBylNacten = kNactenLHP160;
  model::TLHC& lhc = *GetLHC();
  // This format opens no module and takes no flags from the model settings, so they are switched
  // off here and values from an earlier load do not linger.
  for (const char* p : {"VerzeProPark1", "VerzeProROZEridid", "VerzeProRirov", "VerzeProCesSvyc"})
    framework::SetPropTextByName(&lhc, p, "False");
}

// The kind of data picks the loader, and the three exchange-standard kinds share one. Any other
// kind loads nothing and gives no message.
void TLesniCelek::nactiSE() {
  switch (GetTypDatLHP()) {
    case model::TTypDatLHP::LHP160: NactiSe_LHP160(); break;
    case model::TTypDatLHP::vuz97: NactiSe_DB(); break;
    case model::TTypDatLHP::vuz98: NactiSe_DB98(); break;
    case model::TTypDatLHP::IsHul98:
    case model::TTypDatLHP::IsHul99a:
    case model::TTypDatLHP::isHul2000: NactiZeStandarduJenJednoOddeleni(); break;
    default: break;
  }
}

// Only the two VUZ kinds have a place to write the header to; for other kinds the call does
// nothing.
void TLesniCelek::ulozSe() {
  if (GetTypDatLHP() == model::TTypDatLHP::vuz98) stores::vuz::UlozLHCdoDB98(*GetLHC(), LOvr98());
  if (GetTypDatLHP() == model::TTypDatLHP::vuz97) stores::vuz::UlozLHCdoVuz97(*GetLHC(), LOvr());
}

// --- write-back

bool TLesniCelek::UlozZnovuOddeleni(model::TOddeleni& VOdd) {
  if (GetTypDatLHP() == model::TTypDatLHP::vuz97) return stores::vuz::UlozZnovuOddeleniVuz97(VOdd, LOvr());
  if (GetTypDatLHP() != model::TTypDatLHP::vuz98) return false;
  const TRutinyOddeleniDB98& r = RutinyOddeleniDB98();
  // Both routines are checked before the first one runs, because moving the old rows away without
  // being able to store the new ones would lose the compartment.
  if (!r.SmazPresunDoSmazOddeleni || !r.UlozZnovuOddeleni_DB98) return false;
  TOvr98& modul = LOvr98();
  // When the old rows could not be moved away, nothing new is stored beside them.
  if (!r.SmazPresunDoSmazOddeleni(VOdd, modul)) return false;
  return r.UlozZnovuOddeleni_DB98(VOdd, modul, VcetneBarev);
}

bool TLesniCelek::SmazODD_dleObjektu(model::TOddeleni& VOdd) {
  if (GetTypDatLHP() == model::TTypDatLHP::vuz97) return stores::vuz::SmazOddeleniVuz97(VOdd, LOvr());
  if (GetTypDatLHP() != model::TTypDatLHP::vuz98) return false;
  const TRutinyOddeleniDB98& r = RutinyOddeleniDB98();
  if (!r.SmazOddeleniDleObjektu) return false;
  return r.SmazOddeleniDleObjektu(VOdd, LOvr98());
}

// --- code lists for the cadastres

void TLesniCelek::NactiCiselRovezKvuliKatastru(bool hlasitKdyzNeni) {
  const model::TTypDatLHP druh = GetTypDatLHP();
  if (druh == model::TTypDatLHP::vuz98) {
    model::TCiselRovez& c = *CiselRovez();
    c.nactiSeZVelmu(GetZUDNazev(), hlasitKdyzNeni);
    stores::vuz::NactiCiselnikyDB98(c, LOvr98());
    return;
  }
  if (druh != model::TTypDatLHP::IsHul98 && druh != model::TTypDatLHP::IsHul99a &&
      druh != model::TTypDatLHP::isHul2000)
    return;
  model::TCiselRovez& c = *CiselRovez();
  const fs::path adresar = sys::NativePath(FAdresarStandardu);
  const std::pair<model::TLesniMnozina*, const char*> sady[] = {
      {c.GetcisHsMN(), "Cis_051.FST"}, {c.GetOrgUr1MN(), "Cis_052.FST"}, {c.GetOrgUr2MN(), "Cis_053.FST"},
      {c.GetOLHMN(), "Cis_054.FST"},   {c.GetKatastryMN(), "Cis_055.FST"}};
  for (const auto& [sada, soubor] : sady) {
    // A set that already has elements is kept, so a repeated call does not read its file twice.
    if (!sada || sada->GetPocetPrvku() > 0) continue;
    const fs::path cesta = sys::FindNoCase(adresar / soubor);
    std::error_code ec;
    // A missing file just leaves its set empty; hlasitKdyzNeni has an effect only in the vuz98
    // branch.
    if (!fs::is_regular_file(cesta, ec)) continue;
    exchange::NactiMnozinuZCiselnikuStandardu(cesta, *sada);
  }
}

// Opens the form if needed and lends it to the code lists, which hold it until UvolniLOraZUR takes
// it back. The unit's id comes from the header, so the header should be loaded first; GetLHC would
// otherwise create an empty one.
void TLesniCelek::NactiCiselRovezZOraclu() {
  TFOraZUR& forma = LOraZUR();
  CiselRovez()->SetLOraZUR(&forma);
  forma.VLHC_ID = GetLHC()->GetPropertyStringByName("LHC_KOD_ID");
}

}  // namespace dozizi::forestunit
