// ciselrovez.cpp — the code-list holder, its small element classes and the cadastral look-ups.
#include "model/codelists/ciselrovez.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "common/texthelpers.h"
#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/rirovrsh.h"
#include "model/sdileni.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TElement;
using framework::TMetaClass;

namespace {

// Frees a child set and clears its link.
template <class T>
void UvolniSadu(TCiselRovez& holder, T*& mn) {
  // FreeElement needs a child of the holder, so the link is tested first. Clearing the link
  // afterwards matters because it would otherwise still point at a destroyed set, and callers tell
  // a missing set by nil.
  if (mn) holder.FreeElement(mn);
  mn = nullptr;
}

// The set stored in the file when it is of class T; nil otherwise (a wrong class is reported).
// A file of a folder given as a path text (perhaps a Windows one), with this system's separator.
std::string VeSlozce(const std::string& slozka, const char* soubor) {
  // NativePath converts the folder first, so the operator joins with this system's separator:
  // folder "data" and "LTKLM.RUD" give "data/LTKLM.RUD" on Linux.
  return (sys::NativePath(slozka) / soubor).string();
}

// Loads a whole model file and hands back its root as a detached set. The caller owns the result
// and must add it to a holder, as both nactiSeZVelmu methods do.
template <class T>
T* NactiSadu(const std::string& cesta, bool hlasitKdyzNeni) {
  framework::TOwnerEntity* root = NactiPrvekZeSouboru(cesta, hlasitKdyzNeni);
  if (!root) return nullptr;
  // The file decides the class of its root, so the cast checks it before the set reaches a typed
  // field.
  if (auto* mn = dynamic_cast<T*>(root)) return mn;
  // A wrong class is reported whatever hlasitKdyzNeni says, since that flag covers only the load
  // itself. The root has no owner yet, so it is deleted here.
  ui::Ui().ShowMessage("Soubor \"" + cesta + "\" neobsahuje " + T::ClassInfo().ClassName() + ".");
  delete root;
  return nullptr;
}

// Creates an empty set, names it if a name is given and makes it a child of the holder. The
// returned pointer is only a link, because the holder owns the set.
template <class T>
T* NovaSada(TCiselRovez& holder, const std::string& jmeno = {}) {
  auto* mn = new T();
  if (!jmeno.empty()) mn->SetName(jmeno);
  // The qualified call picks TOwnerEntity's own AddElement, whatever a derived class overrides or
  // hides under that name.
  holder.framework::TOwnerEntity::AddElement(mn);
  return mn;
}

}  // namespace

// --- small classes

const TMetaClass& TKodPopis::ClassInfo() {
  using C = TKodPopis;
  // The static is built on the first call and lives until the program ends. Its address therefore
  // stays valid for the set constructors that keep it in FClass.
  static const TMetaClass meta = framework::TClassBuilder<C>("TKodPopis", "model")
                                     .String("Kod", &C::FKod, &C::FKod)
                                     .String("Popis", &C::FPopis, &C::FPopis)
                                     .Build();
  return meta;
}

const TMetaClass& TKodPopisMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TKodPopisMN>("TKodPopisMN", "model").Build();
  return meta;
}

TKodPopisMN::TKodPopisMN() {
  // FClass ties the set to its element class. Calling ClassInfo here also builds that description
  // if nothing has asked for it before.
  FClass = &TKodPopis::ClassInfo();
  FPredponaName = "KodPop";
}

const TMetaClass& TOrgUr::ClassInfo() {
  // Only LHC_KOD is declared here, because Kod and Popis are declared by the base TKodPopis.
  // LHC_KOD has a getter and no setter, and is marked as not stored since it is derived from the
  // owner.
  static const TMetaClass meta = framework::TClassBuilder<TOrgUr>("TOrgUr", "model")
                                     .Integer("LHC_KOD", &TOrgUr::GetLHC_KODOwnEnt, nullptr)
                                     .Stored(false)
                                     .Build();
  return meta;
}

const TMetaClass& TOrgUrMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TOrgUrMN>("TOrgUrMN", "model").Build();
  return meta;
}

TOrgUrMN::TOrgUrMN() {
  // The TKodPopisMN constructor has already run and set TKodPopis and "KodPop". Both assignments
  // replace those values, and without them this set would keep the base element class.
  FClass = &TOrgUr::ClassInfo();
  FPredponaName = "OrgUr";
}

const TMetaClass& TCisSCHU::ClassInfo() {
  using C = TCisSCHU;
  // The four SCHU properties map straight to fields, while LHC_KOD is read through a getter and
  // cannot be set. Stored(false) follows LHC_KOD and applies to that property.
  static const TMetaClass meta = framework::TClassBuilder<C>("TCisSCHU", "model")
                                     .Integer("SCHU_KOD", &C::FSCHU_KOD, &C::FSCHU_KOD)
                                     .String("SCHU_NAZEV", &C::FSCHU_NAZEV, &C::FSCHU_NAZEV)
                                     .String("SCHU_SML", &C::FSCHU_SML, &C::FSCHU_SML)
                                     .String("SCHU_POPIS", &C::FSCHU_POPIS, &C::FSCHU_POPIS)
                                     .Integer("LHC_KOD", &C::GetLHC_KODOwnEnt, nullptr).Stored(false)
                                     .Build();
  return meta;
}

const TMetaClass& TCisSCHUMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TCisSCHUMN>("TCisSCHUMN", "model").Build();
  return meta;
}

TCisSCHUMN::TCisSCHUMN() {
  FClass = &TCisSCHU::ClassInfo();
  FPredponaName = "SCHU";
}

const TMetaClass& TTypRozhodnuti::ClassInfo() {
  using C = TTypRozhodnuti;
  // JedinecnyTyp is computed from the two fields above it, so it has no setter and is not stored.
  // Changing Typ_Dokum or Kod changes it at the next read.
  static const TMetaClass meta = framework::TClassBuilder<C>("TTypRozhodnuti", "model")
                                     .String("Typ_Dokum", &C::FTyp_Dokum, &C::FTyp_Dokum)
                                     .String("Kod", &C::FKod, &C::FKod)
                                     .String("Popis", &C::FPopis, &C::FPopis)
                                     .String("JedinecnyTyp", &C::GetJedinecnyTyp, nullptr).Stored(false)
                                     .Build();
  return meta;
}

// Blanks are taken out of the code only, and no separator is added: kind "R" with code "12 a"
// gives "R12a". The row key built in zTabulkyTypRozhodnutiMN differs, as it has a dash and keeps
// the blanks.
std::string TTypRozhodnuti::GetJedinecnyTyp() const { return FTyp_Dokum + common::BezMezer(FKod); }

const TMetaClass& TTypRozhodnutiMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TTypRozhodnutiMN>("TTypRozhodnutiMN", "model").Build();
  return meta;
}

TTypRozhodnutiMN::TTypRozhodnutiMN() {
  FClass = &TTypRozhodnuti::ClassInfo();
  FPredponaName = "TypRozh";
}

const TMetaClass& TKodPlocha::ClassInfo() {
  using C = TKodPlocha;
  static const TMetaClass meta = framework::TClassBuilder<C>("TKodPlocha", "model")
                                     .String("Kod", &C::FKod, &C::FKod)
                                     .Float("Plocha", &C::FPlocha, &C::FPlocha)
                                     .Build();
  return meta;
}

const TMetaClass& TKodPlochaMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TKodPlochaMN>("TKodPlochaMN", "model").Build();
  return meta;
}

TKodPlochaMN::TKodPlochaMN() {
  FClass = &TKodPlocha::ClassInfo();
  FPredponaName = "KodPloch";
}

const TMetaClass& TKodPlochaZAST::ClassInfo() {
  using C = TKodPlochaZAST;
  // Adds ZastPl to the Kod and Plocha declared by TKodPlocha.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TKodPlochaZAST", "model").Float("ZastPl", &C::FZastPl, &C::FZastPl).Build();
  return meta;
}

const TMetaClass& TKodPlochaZASTMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TKodPlochaZASTMN>("TKodPlochaZASTMN", "model").Build();
  return meta;
}

TKodPlochaZASTMN::TKodPlochaZASTMN() {
  // This set derives directly from TLesniMnozina, so unlike TOrgUrMN it is not a kind of its base
  // element's set, and a cast to TKodPlochaMN fails.
  FClass = &TKodPlochaZAST::ClassInfo();
  FPredponaName = "PloZast";
}

const TMetaClass& TVybText::ClassInfo() {
  using C = TVybText;
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TVybText", "model").String("VybTxt", &C::FVybTxt, &C::FVybTxt).Build();
  return meta;
}

const TMetaClass& TVybTextMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TVybTextMN>("TVybTextMN", "model").Build();
  return meta;
}

TVybTextMN::TVybTextMN() {
  FClass = &TVybText::ClassInfo();
  FPredponaName = "VybTxt";
}

// --- TCiselRovez

const TMetaClass& TCiselRovez::ClassInfo() {
  // No properties are declared for the sets: they are children of the holder, and the typed fields
  // are only shortcuts to them.
  static const TMetaClass meta = framework::TClassBuilder<TCiselRovez>("TCiselRovez", "model").Build();
  return meta;
}

TCiselRovez::TCiselRovez() {
  // From here on every set exists, though empty. Only a later load or a setter can make one of
  // these links nil.
  FHospSoubKLMMN = NovaSada<THospSoubKLMMN>(*this);
  FLesTypKLMMN = NovaSada<TLesTypKLMMN>(*this);
  FDrKtgKLMMN = NovaSada<TDrKtgKLMMN>(*this);
  FSpecPodHSKLMMN = NovaSada<TSpecPodHSKLMMN>(*this);
  FProbirkaKLMMN = NovaSada<TProbirkaKLMMN>(*this);
  FRirovRSHMN = NovaSada<TRirovRSHMN>(*this);
  FcisHsMN = NovaSada<TCisHsMN>(*this);
  FMZDHospSoubMN = NovaSada<TMZDHospSoubMN>(*this);
  // These three sets share one class, so their names are what tells them apart among the holder's
  // children.
  FOrgUr1MN = NovaSada<TOrgUrMN>(*this, "OrgUr1MN");
  FOrgUr2MN = NovaSada<TOrgUrMN>(*this, "OrgUr2MN");
  FOrgUr3MN = NovaSada<TOrgUrMN>(*this, "OrgUr3MN");
  FCisSCHUMN = NovaSada<TCisSCHUMN>(*this, "CisSCHUMN");
  FOLHMN1 = NovaSada<TOLHMN>(*this);
  FKatastryMN = NovaSada<TKodPopisMN>(*this, "katastryMN");
  FmajetkyMN = NovaSada<TmajetkyMN>(*this);
  FTypRozhodnutiMN = NovaSada<TTypRozhodnutiMN>(*this);
}

void TCiselRovez::SetmajetkyMN(TmajetkyMN* value) {
  // Setting the same set again does nothing. Nil only clears the link and removes no child.
  if (value == FmajetkyMN) return;
  FmajetkyMN = value;
  // The IndexOf test keeps a set that is already a child from being added a second time.
  if (value && IndexOf(value) < 0) framework::TOwnerEntity::AddElement(value);
}

void TCiselRovez::zTabulkyTypRozhodnutiMN(const std::string& odkudDiraJm, db::TSession& session) {
  // Holds the number of the last step reached. It is declared outside the try block so that the
  // handler can still show it.
  std::string krok = "1";
  std::string problemovyKod;
  db::TTable tabulka(session);
  try {
    // The path is split into folder and file: "data/typy.db" opens table "typy.db" in database
    // "data".
    const std::filesystem::path cesta = sys::NativePath(odkudDiraJm);
    tabulka.SetDatabaseName(cesta.parent_path().string());
    tabulka.SetTableName(cesta.filename().string());
    // Set before Open, so the table is opened for reading only.
    tabulka.ReadOnlyTable = true;
    krok = "2";
    tabulka.Open();
    // The columns are looked up once, and each field object then follows the current row. A
    // missing column gives nil: its part of the key is empty and its property is left untouched.
    db::TField* typ = tabulka.FindField("Typ_Dokum");
    db::TField* kod = tabulka.FindField("Kod");
    db::TField* popis = tabulka.FindField("Popis");
    for (tabulka.First(); !tabulka.Eof(); tabulka.Next()) {
      krok = "3";
      // Kind "R" and code "12" give the key "R-12". With a missing Kod column the key would be
      // "R-".
      const std::string klic = (typ ? typ->AsString() : std::string()) + "-" + (kod ? kod->AsString() : std::string());
      FTypRozhodnutiMN->SetNovyPrvek(klic);
      krok = "4";
      // The row's values go to the set's current element, so this must follow SetNovyPrvek
      // directly. The cast skips the row's values if that element is of another class.
      if (auto* t = dynamic_cast<TTypRozhodnuti*>(FTypRozhodnutiMN->GetAktualniPrvek())) {
        krok = "5";
        if (typ) {
          krok = "6";
          t->FTyp_Dokum = typ->AsString();
          krok = "7";
        }
        if (kod) {
          krok = "8";
          // Keeps the code the element held before it is overwritten; this is the value shown as
          // Pkod in the failure message.
          problemovyKod = t->FKod;
          t->FKod = kod->AsString();
          krok = "9";
        }
        if (popis) {
          krok = "10";
          t->FPopis = popis->AsString();
          krok = "11";
        }
        krok = "12";
      }
      krok = "13";
      krok = "14";
    }
    krok = "15";
  } catch (const std::exception&) {
    // The exception stops here, so the caller learns of a failure from the message alone and the
    // elements already made remain in the set.
    ui::Ui().ShowMessage("Problémy v tabulce \"" + odkudDiraJm + "\". Volejte horkou linku. Pkod=" + problemovyKod +
                         " Krok=" + krok);
  }
  try {
    // Runs after success and failure alike. Closing has its own try block, so an error in it
    // cannot leave the method.
    if (tabulka.Active()) tabulka.Close();
  } catch (const std::exception&) {
    // read-only: nothing pending to write
  }
}

void TCiselRovez::nactiSeZVelmu(const std::string& odkudDir, bool hlasitKdyzNeni) {
  // The old sets are freed before any file is read, so a failed load does not bring them back.
  // Pointers taken earlier from the getters are invalid from here on.
  UvolniSadu(*this, FHospSoubKLMMN);
  UvolniSadu(*this, FLesTypKLMMN);
  UvolniSadu(*this, FDrKtgKLMMN);
  UvolniSadu(*this, FSpecPodHSKLMMN);
  UvolniSadu(*this, FcisHsMN);
  // Each set is loaded independently: one bad file leaves its own link nil and the other four are
  // still read.
  FHospSoubKLMMN = NactiSadu<THospSoubKLMMN>(VeSlozce(odkudDir, "HsZUD.RUD"), hlasitKdyzNeni);
  FLesTypKLMMN = NactiSadu<TLesTypKLMMN>(VeSlozce(odkudDir, "LTKLM.RUD"), hlasitKdyzNeni);
  FDrKtgKLMMN = NactiSadu<TDrKtgKLMMN>(VeSlozce(odkudDir, "DrKtgZUD.RUD"), hlasitKdyzNeni);
  FSpecPodHSKLMMN = NactiSadu<TSpecPodHSKLMMN>(VeSlozce(odkudDir, "SpecPKLM.RUD"), hlasitKdyzNeni);
  FcisHsMN = NactiSadu<TCisHsMN>(VeSlozce(odkudDir, "CisHsZUD.RUD"), hlasitKdyzNeni);
  // The loaded sets are still without an owner. Adding them makes the holder responsible for
  // freeing them, and nil links are skipped.
  for (TElement* mn : std::initializer_list<TElement*>{FHospSoubKLMMN, FLesTypKLMMN, FDrKtgKLMMN, FSpecPodHSKLMMN,
                                                       FcisHsMN})
    if (mn) framework::TOwnerEntity::AddElement(mn);
}

bool TCiselRovez::UlozSe(const std::string& kamDir, bool bezZakonceni) {
  // Writes one set in the chosen form. The 2 is the number of generations kept.
  const auto uloz = [&](TElement* mn, const char* soubor) {
    // A nil set counts as success, and a file of that name already in the folder is left as it is.
    if (!mn) return true;   // a set that failed to load has nothing to write
    const std::string cesta = VeSlozce(kamDir, soubor);
    return bezZakonceni ? UlozDoSouboruBezZakonceni(mn, cesta, 2) : UlozDoSouboru(mn, cesta, 2);
  };
  bool ok = uloz(FHospSoubKLMMN, "HsZUD.RUD");
  // The call stands before "&& ok" on purpose: the other way round, the first failure would
  // short-circuit and the remaining sets would not be written.
  ok = uloz(FLesTypKLMMN, "LTKLM.RUD") && ok;
  ok = uloz(FDrKtgKLMMN, "DrKtgZUD.RUD") && ok;
  ok = uloz(FSpecPodHSKLMMN, "SpecPKLM.RUD") && ok;
  ok = uloz(FcisHsMN, "CisHsZUD.RUD") && ok;
  return ok;
}

bool TCiselRovez::ulozSeDoVelmuCIS(const std::string& kamDir) { return UlozSe(kamDir, false); }

bool TCiselRovez::ulozSeDoVelmuCIS2015(const std::string& kamDir) { return UlozSe(kamDir, true); }

void TCiselRovez::SpojSCiselVelmoem(TCiselRovez* prCisOrb) {
  if (!prCisOrb) return;
  // A pair is joined only if both holders have the set, so a list that failed to load on either
  // side is passed over.
  const auto spoj = [](TLesniMnozina* nase, TLesniMnozina* jejich) {
    if (nase && jejich) nase->pripojLesniMnozinu(jejich);
  };
  spoj(FHospSoubKLMMN, prCisOrb->FHospSoubKLMMN);
  spoj(FLesTypKLMMN, prCisOrb->FLesTypKLMMN);
  spoj(FDrKtgKLMMN, prCisOrb->FDrKtgKLMMN);
  spoj(FSpecPodHSKLMMN, prCisOrb->FSpecPodHSKLMMN);
  spoj(FcisHsMN, prCisOrb->FcisHsMN);
}

std::string TCiselRovez::zasahDleZUD(std::int32_t HS, std::int32_t vek) {
  // A nil set and an unlisted HS give the same text, so the caller cannot tell them apart and must
  // compare with it before using the result as a code.
  if (!FcisHsMN) return "neni soubor";
  // The search compares property values as text, so HS 451 is looked up as "451".
  auto* hs = dynamic_cast<TCisHs*>(FcisHsMN->PrvekPodleHodnotyProperty("CISLO_HS", std::to_string(HS)));
  if (!hs) return "neni soubor";
  return hs->zasahDleZUD(vek);
}

// --- TPoznNmdDto

const TMetaClass& TPoznNmdDto::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TPoznNmdDto>("TPoznNmdDto", "model").Build();
  return meta;
}

TPoznNmdDto::TPoznNmdDto() {
  // The three lists share a class and get no names here, so the typed links are what distinguishes
  // them.
  FVybPozn_MN = new TVybTextMN();
  framework::TOwnerEntity::AddElement(FVybPozn_MN);
  FVybNMD_MN = new TVybTextMN();
  framework::TOwnerEntity::AddElement(FVybNMD_MN);
  FVybDTO_MN = new TVybTextMN();
  framework::TOwnerEntity::AddElement(FVybDTO_MN);
}

bool TPoznNmdDto::ulozSeDoVelmu(const std::string& kamDir) {
  // One generation is passed here, against two for the ZUDWin sets. As there, each list is written
  // even if an earlier one failed.
  bool ok = UlozDoSouboru(FVybPozn_MN, VeSlozce(kamDir, "VybPozn.RUD"), 1);
  ok = UlozDoSouboru(FVybNMD_MN, VeSlozce(kamDir, "VybNMD.RUD"), 1) && ok;
  ok = UlozDoSouboru(FVybDTO_MN, VeSlozce(kamDir, "VybDTO.RUD"), 1) && ok;
  return ok;
}

void TPoznNmdDto::nactiSeZVelmu(const std::string& odkudDir) {
  // The loop runs over the addresses of the fields, so it clears the members themselves and not
  // copies of the pointers.
  for (TVybTextMN** mn : {&FVybPozn_MN, &FVybNMD_MN, &FVybDTO_MN}) {
    if (*mn) FreeElement(*mn);
    *mn = nullptr;
  }
  std::error_code ec;
  // VybPozn.RUD decides for all three lists: without it nothing is read and no message appears,
  // even if VybNMD.RUD is there. The file name is matched regardless of case, and the error code
  // form of the test does not throw.
  if (std::filesystem::is_regular_file(sys::FindNoCase(VeSlozce(odkudDir, "VybPozn.RUD")), ec)) {
    FVybPozn_MN = NactiSadu<TVybTextMN>(VeSlozce(odkudDir, "VybPozn.RUD"), true);
    FVybNMD_MN = NactiSadu<TVybTextMN>(VeSlozce(odkudDir, "VybNMD.RUD"), true);
    FVybDTO_MN = NactiSadu<TVybTextMN>(VeSlozce(odkudDir, "VybDTO.RUD"), true);
  }
  // A set that is still missing starts empty, so the three lists always exist.
  for (TVybTextMN** mn : {&FVybPozn_MN, &FVybNMD_MN, &FVybDTO_MN}) {
    // Covers both a skipped load and a single failed file. Every list, loaded or new, is then
    // added as a child, so ulozSeDoVelmu can write all three.
    if (!*mn) *mn = new TVybTextMN();
    framework::TOwnerEntity::AddElement(*mn);
  }
}

// --- TObsahZUDIni

const TMetaClass& TObsahZUDIni::ClassInfo() {
  using C = TObsahZUDIni;
  // Each print setting is exposed under its own property name. The jazyk field is not declared, so
  // it can be reached only from C++ code.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TObsahZUDIni", "model")
          .Integer("Strana1", &C::FStrana1, &C::FStrana1)
          .Integer("Strana_Pozadovana_k_tisku", &C::FStrana_Pozadovana_k_tisku, &C::FStrana_Pozadovana_k_tisku)
          .Integer("PenWidth3", &C::FPenWidth3, &C::FPenWidth3)
          .Boolean("TisknoutMajitele", &C::FTisknoutMajitele, &C::FTisknoutMajitele)
          .Boolean("TisknoutNasobnost", &C::FTisknoutNasobnost, &C::FTisknoutNasobnost)
          .Boolean("mistoDilcePorost", &C::FmistoDilcePorost, &C::FmistoDilcePorost)
          .Boolean("dilecIPorost", &C::FdilecIPorost, &C::FdilecIPorost)
          .Boolean("tiskniEvidenciZUR", &C::FtiskniEvidenciZUR, &C::FtiskniEvidenciZUR)
          .Boolean("tiskniEvidenciObce", &C::FtiskniEvidenciObce, &C::FtiskniEvidenciObce)
          .Integer("levaPrava", &C::FlevaPrava, &C::FlevaPrava)
          .Boolean("tisknoutDruh_maj", &C::FtisknoutDruh_maj, &C::FtisknoutDruh_maj)
          .Boolean("tisknoutOdb_hosp", &C::FtisknoutOdb_hosp, &C::FtisknoutOdb_hosp)
          .Boolean("tisknoutPlDrZal", &C::FtisknoutPlDrZal, &C::FtisknoutPlDrZal)
          .Boolean("Zhustene", &C::FZhustene, &C::FZhustene)
          .Boolean("mistoRelSchw", &C::FmistoRelSchw, &C::FmistoRelSchw)
          .Boolean("vymeru", &C::Fvymeru, &C::Fvymeru)
          .Boolean("nasobneZasahy", &C::FnasobneZasahy, &C::FnasobneZasahy)
          .Boolean("t0vimisich", &C::Ft0vimisich, &C::Ft0vimisich)
          .Boolean("AniDilecAniPorost", &C::FAniDilecAniPorost, &C::FAniDilecAniPorost)
          .Build();
  return meta;
}

// --- cadastral look-ups

void NajdiKatastr(std::int32_t KATUZ, db::TTable& katastry, db::TTable* obce, bool& nalezen, std::int32_t& obec,
                  std::int32_t& IDENTCIS) {
  // The current index must begin with KATUZ. The search may stop on a neighbouring row, so only
  // the comparison below tells whether the code was found.
  katastry.FindNearest({db::TValue{static_cast<int64_t>(KATUZ)}});
  nalezen = katastry.FieldByName("KATUZ").AsInteger() == KATUZ;
  // Filled even when nalezen is false, and then it belongs to another KATUZ; callers must test
  // nalezen first.
  IDENTCIS = static_cast<std::int32_t>(katastry.FieldByName("IDENTCIS").AsInteger());
  // The obce table is not searched here, so it must already stand on the right row. CISORP 1234
  // gives 201234.
  obec = obce ? static_cast<std::int32_t>(obce->FieldByName("CISORP").AsInteger()) + 200000 : 0;
}

std::int32_t NajdiKATUZdleN_KATUZ(std::int32_t N_KATUZ, db::TTable& tabulka) {
  tabulka.FindNearest({db::TValue{static_cast<int64_t>(N_KATUZ)}});
  // With index keys 600 and 610, a search for 605 stops on a row with another key, and the result
  // is -1.
  if (tabulka.FieldByName("N_KATUZ").AsInteger() == N_KATUZ)
    return static_cast<std::int32_t>(tabulka.FieldByName("KATUZ").AsInteger());
  return -1;
}

}  // namespace dozizi::model
