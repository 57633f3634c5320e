// majitele.cpp — the forest unit's owners: the owners list with their stands built from the store, the
// owner table of a VUZ store, the compartments of one owner, and the owner transformations (stands
// whose owner changes) kept in TransMaj.RUD of the shared auxiliary folder.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/oddelenizdroje.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "model/sdileni.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"

namespace dozizi::forestunit {

namespace {

using model::TMajPoPorostech;
using model::Tmajetky;
using model::TmajetkyMN;
using model::TTransforDleMajitele;
using model::TTransforDleMajiteleMN;
using model::TTypDatLHP;
using model::TTypZmeny;

// The name starts with its own separator because it is appended straight to the folder from
// GetAdresarSpolecnychPomDat_SC(). Loading and saving both build the path this way, so they meet
// at the same file.
constexpr const char* kSouborTransformaci = "\\TransMaj.RUD";

// The owner-table columns copied into the owner property of the same name with "_C" appended.
constexpr const char* kSloupceTBSepMaj[] = {
    "KU_KOD", "MAJ_NAZ", "LV", "PARCIS", "CJOU", "PARPOD", "PARDIL", "PARVYM", "DRUH_POZ", "PUPFL",
    "TEZB_VYP", "TEZB_MAX", "LesniPoz", "JinePoz", "RodneCis", "JmePrijm", "ICO", "ObchodJm", "Zastupce", "PSC",
    "AdrObec", "AdrUlice", "AdrCDomu", "Obec", "OSTATNI", "KOD", "DOPLKOD", "CISJEDN", "DATVYDANI", "UZIVATEL",
    "ZADATEL", "CISORG", "ODB_SPR", "NAJDATE", "NAJPLAT", "CJ_ROZHOD", "NAHRADA", "POZN", "UZIV", "DOHODA"};

// The stand's current owner record: the last record of any owner with that compartment,
// subcompartment and stand (whatever its stand group); its owner in `majitel`.
TMajPoPorostech* MajetekPorostu(TmajetkyMN& majetky, std::int32_t odd, const std::string& dil,
                                const std::string& por, Tmajetky*& majitel) {
  // The search runs through every owner and never stops at a hit, so a later record overwrites an
  // earlier one. When a stand is recorded under two owners, the one further down the list wins.
  // Without a hit both the result and `majitel` are null.
  TMajPoPorostech* nalezeny = nullptr;
  majitel = nullptr;
  for (int i = 0; i < majetky.GetCount(); ++i) {
    auto* m = dynamic_cast<Tmajetky*>(majetky.Get(i));
    if (m == nullptr) continue;
    model::TMajPoPorostechMN* mn = m->GetMajPoPorostechMN();
    for (int j = 0; j < mn->GetCount(); ++j) {
      auto* r = dynamic_cast<TMajPoPorostech*>(mn->Get(j));
      // Subcompartment and stand are compared trimmed, so "A " and "A" name the same stand.
      if (r && r->FODD == odd && common::Trimmed(r->FDIL) == common::Trimmed(dil) &&
          common::Trimmed(r->FPOR) == common::Trimmed(por)) {
        nalezeny = r;
        majitel = m;
      }
    }
  }
  return nalezeny;
}

// The last owner whose code equals the text (both trimmed); nil when none.
Tmajetky* MajitelDleKodu(TmajetkyMN& majetky, const std::string& kod) {
  // Walking from the end makes the first hit the last owner in the list. The kind is not compared,
  // so with owners 1/25 and 2/25 the code 25 gives whichever stands later.
  for (int i = majetky.GetCount() - 1; i >= 0; --i) {
    auto* m = dynamic_cast<Tmajetky*>(majetky.Get(i));
    if (m && common::Trimmed(m->FMAJ_KOD) == common::Trimmed(kod)) return m;
  }
  return nullptr;
}

// Adds the owner to the affected owners once by kind and code (the set refers to it, the owners list
// keeps it).
void PridejOvlivneny(std::vector<Tmajetky*>& ovlivnene, Tmajetky* m) {
  // Kind and code decide, not the pointer, so two owner objects with the same pair count as one
  // and the first one added stays.
  const auto stejny = [m](const Tmajetky* o) {
    return common::Trimmed(o->FMAJ_DRUH) == common::Trimmed(m->FMAJ_DRUH) &&
           common::Trimmed(o->FMAJ_KOD) == common::Trimmed(m->FMAJ_KOD);
  };
  if (std::none_of(ovlivnene.begin(), ovlivnene.end(), stejny)) ovlivnene.push_back(m);
}

// The transformations with the given change, in the set's order. The pointers still belong to the
// set, so the result is usable only while those elements stay in it.
std::vector<TTransforDleMajitele*> Transformace(TTransforDleMajiteleMN& mn, TTypZmeny zmena) {
  std::vector<TTransforDleMajitele*> out;
  for (int i = 0; i < mn.GetCount(); ++i)
    if (auto* t = dynamic_cast<TTransforDleMajitele*>(mn.Get(i)); t && t->FZmena == zmena) out.push_back(t);
  return out;
}

// The land of a compartment that no transformation gave another owner keeps its own: the transformed
// owner of a stand group, non-forest or other-use element left empty by the load is its owner.
void DoplnTransformovanehoMajitele(model::TOddeleni& oddeleni) {
  // Both callers run this before PonechJenPrvkyMajitele. The visit covers the stand groups,
  // non-forest and other-use elements of every stand in every subcompartment, and a transformed
  // owner that is already filled stays untouched.
  model::TDilecMN* dilce = oddeleni.GetDilecMN();
  for (int d = 0; d < dilce->GetCount(); ++d) {
    model::TPorostMN* porosty = oddeleni.GetIDilec(d)->GetPorostMN();
    for (int p = 0; p < porosty->GetCount(); ++p) {
      model::TPorost* porost = oddeleni.GetIDilec(d)->GetIPorost(p);
      for (model::TLesniMnozina* mn : {static_cast<model::TLesniMnozina*>(porost->GetPorostniSkupinaMN()),
                                       static_cast<model::TLesniMnozina*>(porost->GetBezlesiMN()),
                                       static_cast<model::TLesniMnozina*>(porost->GetJinyPozemekMN())})
        for (int i = 0; i < mn->GetCount(); ++i) {
          framework::TElement* e = mn->Get(i);
          // Only the transformed code is tested. When it is blank, code and kind are copied
          // together, so the pair always comes from one owner.
          if (!common::Trimmed(e->GetPropertyStringByName("MAJ_KODtransf")).empty()) continue;
          e->SetPropertyStringByName("MAJ_KODtransf", e->GetPropertyStringByName("MAJ_KOD"));
          e->SetPropertyStringByName("MAJ_DRUHtransf", e->GetPropertyStringByName("MAJ_DRUH"));
        }
    }
  }
}

}  // namespace

// --- the owners list

std::string TLesniCelek::AdresarTabulky_TBSepMaj() {
  // An empty result means the store has no owner table, and NactiSeznamMajitelu relies on that to
  // skip the table. Only the three VUZ types get a path.
  const TTypDatLHP typ = GetTypDatLHP();
  if (typ != TTypDatLHP::vuz97 && typ != TTypDatLHP::vuz98 && typ != TTypDatLHP::vuz99) return {};
  // The data folder of the module that read the store; before any module, the detected folder.
  const std::string zdroj = (FFOvr98() || FFOvr()) ? GetZdrojNazev() : GetadresarObecnychDatLHP();
  return zdroj + "/TBSepMaj.DB";
}

// Rebuilds the owners list in three steps that depend on their order: known owners are carried
// over without duplicates, the walk through the compartments adds owners with their stands, and
// the owner table fills in details last, because it only completes owners already in the list.
void TLesniCelek::NactiSeznamMajitelu() {
  model::TCiselRovez* cr = CiselRovez();
  // A new owners set holding each owner of the old one once by kind and code; the old one goes.
  TmajetkyMN* stary = cr->GetmajetkyMN();
  // The new set is filled before the code lists take it over. The elements are first copied to a
  // plain vector and detached from the old set, so freeing that set later cannot take the
  // carried-over owners with it.
  auto* novy = new TmajetkyMN();
  if (stary) {
    std::vector<framework::TElement*> prvky;
    for (int i = 0; i < stary->GetCount(); ++i) prvky.push_back(stary->Get(i));
    stary->OdpojVsechnyPrvkyVMnozine();
    for (framework::TElement* e : prvky) {
      auto* m = dynamic_cast<Tmajetky*>(e);
      if (m) novy->kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(m);
      // After the detaching nobody owns the element, so each one must end either in the new set or
      // deleted. For owners 1/25, 1/25 and 2/25 the second is not taken in, IndexOf gives a
      // negative index and it is deleted; the other two move over.
      if (m == nullptr || novy->IndexOf(m) < 0) delete e;
    }
  }
  cr->SetmajetkyMN(novy);
  if (stary) cr->FreeElement(stary);

  // For each compartment `presun` runs first, so `vyber` collects owners from a compartment that
  // `presun` has already changed.
  exchange::TPresunMajiteleZBezlesiDoPorostu presun;
  exchange::TVyberMajiteleOr vyber;
  vyber.MajetkyMN = novy;
  // Only LHP 160 stores turn on this switch of the collecting step; for the other store types it
  // stays off.
  vyber.NacitatPoSkupinach1 = GetTypDatLHP() == TTypDatLHP::LHP160;

  // Without a source for the walk the list keeps just the owners carried over above, and sorting
  // and the owner table still follow.
  if (stores::TZdrojDat* zdroj = ZdrojPruchodu()) {
    // One compartment at a time; the walk of the sequence is at its end afterwards.
    FPredem.reset();
    // The list of compartments serves only the total in the progress text. When there is none, the
    // total shows as 0 and the walk itself is not affected.
    const std::vector<std::string>* seznam = SeznamOddeleni();
    const std::size_t pocet = seznam ? seznam->size() : 0;
    std::size_t hotovo = 0;
    ZobrazStav("Vytvářím seznam majitelů a jejich porostů");
    exchange::ProjdiOddeleni(*zdroj, *GetLHC(), [&](model::TOddeleni& o) {
      // A stop request is noticed between compartments, never inside one, and leaves the whole
      // method by exception.
      if (ui::StopRequested()) throw ui::EPrikazPrerusen("Příkaz ukončen uživatelem.");
      presun.SetInput(&o);
      presun.DoIt();
      vyber.SetInput(&o);
      vyber.DoIt();
      // Both steps outlive this callback, so their input is cleared to keep them from holding a
      // pointer to a compartment they were only lent.
      presun.SetInput(nullptr);
      vyber.SetInput(nullptr);
      ++hotovo;
      ZobrazStav("Vytvářím seznam majitelů a jejich porostů " + std::to_string(hotovo) + "/" + std::to_string(pocet));
    });
    // Marks the shared walk as finished, so that code reading compartments in sequence does not
    // take the source to be still at its start.
    FPruchodSkoncil = true;
  }
  // The sort goes by the code as a number, so 9 comes before 10, which a text sort would turn
  // round.
  if (novy->GetCount() > 0) novy->setridPodlePropertyLongInt("MAJ_KOD_C", true);
  novy->FTridenoPodle = "MAJ_KOD";
  if (!AdresarTabulky_TBSepMaj().empty()) NactiZTabulky_TBSepMaj();
}

// Completes the owners from the owner table of a VUZ store. Rows never create owners: a row whose
// kind and code are not in the list is passed over, so the list must be filled before this runs.
void TLesniCelek::NactiZTabulky_TBSepMaj() {
  TmajetkyMN* majetky = CiselRovez()->GetmajetkyMN();
  if (majetky == nullptr) return;
  // Opened read-only, since the table belongs to the store and is just a source of details here.
  db::TTable t(Session());
  t.ReadOnlyTable = true;
  try {
    t.SetTableName(sys::NativePath(AdresarTabulky_TBSepMaj()).string());
    t.Open();
  } catch (const std::exception&) {
    return;   // a store without an owner table
  }
  for (t.First(); !t.Eof(); t.Next()) {
    const db::TField* druh = t.FindField("MAJ_DRUH");
    const db::TField* kod = t.FindField("MAJ_KOD");
    // The columns are the same for all rows, so a missing key column ends the loop instead of
    // moving on to the next row.
    if (druh == nullptr || kod == nullptr) break;
    Tmajetky* m = majetky->NajdiMAJ_DRUH_MAJ_KOD(druh->AsString(), kod->AsString());
    if (m == nullptr) continue;
    // Columns differ between tables, and one that is missing leaves its property as it was. The
    // value of "LV", for example, goes to the property "LV_C".
    for (const char* sloupec : kSloupceTBSepMaj)
      if (const db::TField* f = t.FindField(sloupec)) m->SetPropertyStringByName(std::string(sloupec) + "_C", f->AsString());
  }
}

// Loads the compartments named by the rows into a new owner entry of the header, each cut down to
// the elements of the owner in its row. The entry's key comes from the first row alone, so the
// rows are expected to belong to one owner. A compartment is added for every row without a check
// for repeats, so each should be named once.
void TLesniCelek::NactiMajitele(db::TDataSet& SepMajOdd) {
  SepMajOdd.First();
  if (SepMajOdd.Eof()) return;
  // Kind and code are packed into one number: kind 1 with code 25 gives 1 * 50000 + 25 = 50025.
  // Codes below 50000 keep different kinds apart.
  const std::int32_t klic = common::NaCeleCislo(SepMajOdd.FieldByName("MAJ_KOD").AsString()) +
                            common::NaCeleCislo(SepMajOdd.FieldByName("MAJ_DRUH").AsString()) * 50000;
  model::TMajitelMN* majitele = GetLHC()->GetMajitelMN();
  majitele->SetNovyPrvekVzdy(std::to_string(klic));
  auto* majitel = dynamic_cast<model::TMajitel*>(majitele->GetAktualniPrvek());
  if (majitel == nullptr) return;
  for (; !SepMajOdd.Eof(); SepMajOdd.Next()) {
    const std::string odd = common::Trimmed(SepMajOdd.FieldByName("ODD").AsString());
    // A compartment that cannot be read is reported and skipped, and the remaining rows are still
    // processed.
    std::unique_ptr<model::TOddeleni> o = OddeleniDleCislaBezTransformace(common::NaCeleCislo(odd));
    if (!o) {
      ui::Ui().ShowMessage("Nemohu načíst oddělení \"" + odd + "\". Po dokončení výpočtu stiskni tlačítko " +
                           "\"Obnov seznam majitelů\" a zopakuj výpočet.");
      continue;
    }
    // Ownership passes from the unique_ptr to the owner's set of compartments. The raw pointer
    // stays valid for the next two steps because the set now keeps the object.
    model::TOddeleni* vlozene = o.release();
    majitel->GetOddeleniMN()->AddElement(vlozene);
    // The empty transformed owners are filled before the filter, so that it sees a complete pair
    // of code and kind on each element.
    DoplnTransformovanehoMajitele(*vlozene);
    exchange::PonechJenPrvkyMajitele(common::NaCeleCislo(SepMajOdd.FieldByName("MAJ_DRUH").AsString()),
                                     common::Trimmed(SepMajOdd.FieldByName("MAJ_KOD").AsString()), vlozene);
  }
  // Set after the loop, when the compartments are in place. It is always on here, whereas
  // NactiJednohoMajiteleOr lets its caller decide.
  GetLHC()->SetPouzivatPlochuJakoVymeruUVsech(true);
}

// Loads one owner from the owners list: a new entry in the header takes the owner's identity and
// address, then every compartment in which the owner has a stand is read once and cut down to the
// owner's elements. The stands come from the records in `VMajetky`, so the owners list must have
// been built first. `Memo1` is an optional log and may be null.
void TLesniCelek::NactiJednohoMajiteleOr(model::Tmajetky* VMajetky, bool mistoPlochyVymera,
                                         std::vector<std::string>* Memo1) {
  if (VMajetky == nullptr) {
    ui::Ui().ShowMessage("Pozor nulové majetky");
    return;
  }
  model::TMajitelMN* majitele = GetLHC()->GetMajitelMN();
  // The key joins kind and code with a star, so kind 1 with code 25 gives "1*25" and cannot be
  // confused with kind 12 and code 5.
  majitele->SetNovyPrvekVzdy(VMajetky->FMAJ_DRUH + "*" + VMajetky->FMAJ_KOD);
  auto* majitel = dynamic_cast<model::TMajitel*>(majitele->GetAktualniPrvek());
  if (majitel == nullptr) return;
  // The entry refers to the owner from the owners list, while the properties below hold copies of
  // its texts.
  majitel->SetMajetky(VMajetky);
  majitel->SetPropertyStringByName("MAJ_DRUH", common::JenCisliceNeboNula(VMajetky->FMAJ_DRUH));
  majitel->SetPropertyStringByName("MAJ_KOD", VMajetky->FMAJ_KOD);
  majitel->SetPropertyStringByName("bJmePrijm", VMajetky->FMAJ_NAZ);
  majitel->SetPropertyStringByName("bRodneCis", VMajetky->FRodneCis);
  majitel->SetPropertyStringByName("bICO", VMajetky->FICO);
  majitel->SetPropertyStringByName("bObchodJm", VMajetky->FObchodJm);
  majitel->SetPropertyStringByName("bZastupce", VMajetky->FZastupce);
  // The postal code is held as a number, so it is turned into text for the string property.
  majitel->SetPropertyStringByName("bAdrPSC", std::to_string(VMajetky->FPSC));
  majitel->SetPropertyStringByName("bAdrObec", VMajetky->FAdrObec);
  majitel->SetPropertyStringByName("bAdrUlice", VMajetky->FAdrUlice);
  majitel->SetPropertyStringByName("bAdrCDomu", VMajetky->FAdrCDomu);
  majitel->SetPropertyStringByName("bLV", VMajetky->FLV);
  majitel->SetPropertyStringByName("bObec", VMajetky->FObec);

  model::TMajPoPorostechMN* porosty = VMajetky->GetMajPoPorostechMN();
  model::TOddeleniMN* oddeleni = majitel->GetOddeleniMN();
  for (int i = 0; i < porosty->GetCount(); ++i) {
    auto* r = dynamic_cast<TMajPoPorostech*>(porosty->Get(i));
    if (r == nullptr) continue;
    const std::string odd = std::to_string(r->FODD);
    if (Memo1) {
      Memo1->push_back(r->GetODD_DIL_POR());
      Memo1->push_back("hleda " + odd);
    }
    // Records are kept per stand, but compartments are loaded whole. For stands 12A1, 12A2 and
    // 14B1 compartment 12 is read at the first record, skipped at the second, and 14 is read at
    // the third.
    bool uzJe = false;
    for (int k = 0; k < oddeleni->GetCount() && !uzJe; ++k)
      if (auto* o = dynamic_cast<model::TOddeleni*>(oddeleni->Get(k))) uzJe = o->GetODD() == r->FODD;
    if (uzJe) continue;
    std::unique_ptr<model::TOddeleni> o = OddeleniDleCislaBezTransformace(r->FODD);
    // A compartment that failed to load is not in the set, so the next stand of the same
    // compartment tries again and reports again.
    if (!o) {
      ui::Ui().ShowMessage("V NactiJednohoMajiteleOr nemohu načíst oddělení \"" + odd + "\".");
      continue;
    }
    if (Memo1) Memo1->push_back("nact " + odd);
    model::TOddeleni* vlozene = o.release();
    oddeleni->AddElement(vlozene);
    DoplnTransformovanehoMajitele(*vlozene);
    // The filter takes kind and code from the stand record, not from `VMajetky`.
    exchange::PonechJenPrvkyMajitele(r->FMAJ_DRUH, r->FMAJ_KOD, vlozene);
  }
  GetLHC()->SetPouzivatPlochuJakoVymeruUVsech(mistoPlochyVymera);
}

// --- the transformations

TTransforDleMajiteleMN* TLesniCelek::TransforDleMajiteleMN() {
  // Loads on first use and never returns null. When nothing could be loaded, an empty set stands
  // in; from then on the pointer is set, so the file is tried again only by an explicit call of
  // NactiTransforDleMajitele.
  if (FTransforDleMajitele == nullptr) NactiTransforDleMajitele();
  if (FTransforDleMajitele == nullptr) {
    FPrazdneTransformace = std::make_unique<TTransforDleMajiteleMN>();
    FTransforDleMajitele = FPrazdneTransformace.get();
  }
  return FTransforDleMajitele;
}

void TLesniCelek::NactiTransforDleMajitele() {
  if (FTransforDleMajitele && FTransforDleMajitele != FPrazdneTransformace.get()) {
    try {
      FreeElement(FTransforDleMajitele);
    } catch (...) {
      // a set that fails while it goes is dropped all the same
    }
  }
  FTransforDleMajitele = nullptr;
  FPrazdneTransformace.reset();
  if (common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty()) return;
  const std::string cesta = sys::NativePath(GetAdresarSpolecnychPomDat_SC() + kSouborTransformaci).string();
  std::error_code chyba;
  if (!std::filesystem::exists(cesta, chyba)) return;
  model::TLesniMnozina* mn = model::NactiMnozinuSeSdilenim(cesta);
  auto* t = dynamic_cast<TTransforDleMajiteleMN*>(mn);
  // A file that holds another kind of set is dropped and treated like a missing one.
  if (t == nullptr) {
    delete mn;
    return;
  }
  t->SetAdresaVelmu(cesta);
  AddElement(t);
  // The pointer must be set before the duplicates are removed: vyhazZTransformceStejne fetches the
  // set through TransforDleMajiteleMN, which would start this load again if it found null.
  FTransforDleMajitele = t;
  vyhazZTransformceStejne();
}

bool TLesniCelek::UlozTransforDleMajitele() {
  if (common::Trimmed(GetAdresarSpolecnychPomDat_SC()).empty()) return false;
  TTransforDleMajiteleMN* t = TransforDleMajiteleMN();
  t->SetAdresaVelmu(sys::NativePath(GetAdresarSpolecnychPomDat_SC() + kSouborTransformaci).string());
  return t->UlozDoVelmuPodleAdresy(3);
}

// Leaves one transformation per stand. Of two for the same stand, the earlier stays if it names
// the stand's owner in the owners list; otherwise the later stays.
void TLesniCelek::vyhazZTransformceStejne() {
  TTransforDleMajiteleMN* mn = TransforDleMajiteleMN();
  if (mn->GetCount() < 2) return;
  // Sorting by stand brings transformations of one stand next to each other, which the loop needs
  // because it compares neighbours only.
  mn->setridPodlePropertyString("OddDilPor", true);
  TmajetkyMN* majetky = CiselRovez()->GetmajetkyMN();
  int i = 0;
  while (i + 1 < mn->GetCount()) {
    auto* a = dynamic_cast<TTransforDleMajitele*>(mn->Get(i));
    auto* b = dynamic_cast<TTransforDleMajitele*>(mn->Get(i + 1));
    if (a == nullptr || b == nullptr || a->FODD != b->FODD || a->FDIL != b->FDIL || a->FPOR != b->FPOR) {
      ++i;
      continue;
    }
    // The index does not move after a removal, so the survivor meets the next neighbour. With
    // owner 25 in the list and transformations to 10, 25 and 30, the pair 10/25 loses 10, then
    // 25/30 loses 30, and 25 remains. Without an owners list the last one remains.
    Tmajetky* majitel = nullptr;
    if (majetky) MajetekPorostu(*majetky, a->FODD, a->FDIL, a->FPOR, majitel);
    if (majitel && common::NaCeleCislo(majitel->FMAJ_DRUH) == a->FMAJ_DRUH &&
        common::Trimmed(majitel->FMAJ_KOD) == common::Trimmed(a->FMAJ_KOD))
      mn->FreeElement(b);
    else
      mn->FreeElement(a);
  }
}

// Carries the transformations over into the owners list: new ones move a stand record to another
// owner, those marked for deletion remove it. `OvlivneneMajetky` receives each touched owner once,
// as pointers into the list. `VyslTransf` is true also when there was nothing to do, and false
// only when an owner is missing, in which case nothing has been changed.
void TLesniCelek::opravPorMajitelePodlePorTransformace(std::vector<model::Tmajetky*>& OvlivneneMajetky,
                                                       bool& VyslTransf, std::vector<std::string>* Memo) {
  VyslTransf = true;
  OvlivneneMajetky.clear();
  TmajetkyMN* majetky = CiselRovez()->GetmajetkyMN();
  TTransforDleMajiteleMN& mn = *TransforDleMajiteleMN();
  // Both selections are taken before any change, and the transformations themselves are only read
  // from here on.
  const std::vector<TTransforDleMajitele*> nove = Transformace(mn, TTypZmeny::bylNoveZaveden);
  const std::vector<TTransforDleMajitele*> mazane = Transformace(mn, TTypZmeny::BudeSmazan1);
  if (nove.empty() && mazane.empty()) return;

  // Every transformation is checked first: one whose owner is not in the list changes nothing at all.
  TmajetkyMN prazdne;
  // Without an owners list an empty one is searched, so every transformation fails the check below
  // and the method ends before any change.
  TmajetkyMN& seznam = majetky ? *majetky : prazdne;
  // The loop does not stop at the first missing owner, so each one gets its message.
  for (TTransforDleMajitele* t : nove)
    if (MajitelDleKodu(seznam, t->FMAJ_KOD) == nullptr) {
      ui::Ui().ShowMessage("Pozor majetek " + t->FMAJ_KOD + " se nepodařilo nalézt v seznamu majitelů ani na podruhé.");
      VyslTransf = false;
    }
  for (TTransforDleMajitele* t : mazane)
    if (MajitelDleKodu(seznam, t->FMAJ_KOD) == nullptr) {
      ui::Ui().ShowMessage("Pozor majetek " + t->FMAJ_KOD + " se nepodařilo nalézt v seznamu majitelů 1.");
      VyslTransf = false;
    }
  if (!VyslTransf) return;

  for (TTransforDleMajitele* t : nove) {
    // The old record goes before the new one is made. The search returns the last match, so in the
    // opposite order it could find and free the record just added. It also makes a move to the
    // same owner work: the record is removed and created anew.
    Tmajetky* puvodni = nullptr;
    if (TMajPoPorostech* r = MajetekPorostu(seznam, t->FODD, t->FDIL, t->FPOR, puvodni)) {
      PridejOvlivneny(OvlivneneMajetky, puvodni);
      puvodni->GetMajPoPorostechMN()->FreeElement(r);
    } else if (!common::Trimmed(t->FPOR).empty()) {
      ui::Ui().ShowMessage("Porost " + std::to_string(t->FODD) + "," + t->FDIL + "," + t->FPOR + " v seznamu majitelů.");
    }
    // Cannot be null, since the check above found this code and no owner has been removed since.
    Tmajetky* cil = MajitelDleKodu(seznam, t->FMAJ_KOD);
    model::TMajPoPorostechMN* porosty = cil->GetMajPoPorostechMN();
    // Compartment 12, subcompartment A and stand 1 give the name "OPR 12,A,1."; the new element is
    // then picked up as the set's current one.
    porosty->SetNovyPrvekVzdy("OPR " + std::to_string(t->FODD) + "," + t->FDIL + "," + t->FPOR + ".");
    if (auto* r = dynamic_cast<TMajPoPorostech*>(porosty->GetAktualniPrvek())) {
      r->FMAJ_DRUH = t->FMAJ_DRUH;
      r->FMAJ_KOD = t->FMAJ_KOD;
      r->FODD = t->FODD;
      r->FDIL = t->FDIL;
      r->FPOR = t->FPOR;
      r->SetPSK(t->FPSK);
    }
    // When the old and the new owner are the same, this second call adds nothing.
    PridejOvlivneny(OvlivneneMajetky, cil);
  }
  // Deletions follow the moves, so they also see records the moves have just created. Only the
  // owner named by the transformation is searched, not the whole list.
  for (TTransforDleMajitele* t : mazane) {
    if (Memo) Memo->push_back(t->GetceleOzn() + " bude smazan v opravPorMajitelePodlePorTrans");
    Tmajetky* m = MajitelDleKodu(seznam, t->FMAJ_KOD);
    PridejOvlivneny(OvlivneneMajetky, m);
    model::TMajPoPorostechMN* porosty = m->GetMajPoPorostechMN();
    // The search runs from the end and stops after one removal, so at most one record goes per
    // transformation, the last that matches.
    for (int j = porosty->GetCount() - 1; j >= 0; --j) {
      auto* r = dynamic_cast<TMajPoPorostech*>(porosty->Get(j));
      if (r && r->FODD == t->FODD && r->FDIL == t->FDIL && r->FPOR == t->FPOR) {
        porosty->FreeElement(r);
        break;
      }
    }
  }
}

// A second name for the same operation, with the same arguments and results.
void TLesniCelek::opravPorMajitelePodlePorTransformaceN(std::vector<model::Tmajetky*>& OvlivneneMajetky,
                                                        bool& VyslTransf, std::vector<std::string>* Memo) {
  opravPorMajitelePodlePorTransformace(OvlivneneMajetky, VyslTransf, Memo);
}

}  // namespace dozizi::forestunit
