// lesnirekursory.cpp — forest walkers, ini-backed lists, the current index of a table by a list,
// and the file and name counts.
#include "model/lesnirekursory.h"

#include <fnmatch.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "common/texthelpers.h"
#include "framework/groupper.h"
#include "framework/output/inifiletool.h"
#include "framework/stringlistelement.h"
#include "platform/db/table.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TElement;
using framework::TEntity;
using framework::TMetaClass;

namespace {

// A number text in the user's format; anything else is a conversion error that ends the walk.
double CisloVeFormatu(const std::string& text) {
  // The text goes to the parser untrimmed, with the decimal separator set for the user, so the
  // same stored text can convert under one setting and throw under another.
  if (auto v = sys::ParseDecimal(text, sys::DecimalSeparator())) return *v;
  throw std::invalid_argument("'" + text + "' is not a valid floating point value");
}

// Blanks around the number are cut off first, so " 40 " reads as 40; a fraction or other text that
// ParseInteger rejects throws, just as in CisloVeFormatu.
std::int32_t CeleCislo(const std::string& text) {
  if (auto v = sys::ParseInteger(common::Trimmed(text))) return *v;
  throw std::invalid_argument("'" + text + "' is not a valid integer value");
}

}  // namespace

// --- walkers

const TMetaClass& TLesniRekursor::ClassInfo() {
  // The description is built on the first call and kept in a function-local static, so references
  // to it stay valid and later calls get the same object.
  static const TMetaClass meta = framework::TClassBuilder<TLesniRekursor>("TLesniRekursor", "model").Build();
  return meta;
}

const TMetaClass& TRecurursivniGroupper::ClassInfo() {
  static const TMetaClass meta =
      framework::TClassBuilder<TRecurursivniGroupper>("TRecurursivniGroupper", "model").Build();
  return meta;
}

// Runs the one shared groupper on every entity the walk hands over, replacing its input each time.
// Plain elements and null fail the cast and are passed by.
void TRecurursivniGroupper::Process(TElement* e) {
  auto* entita = dynamic_cast<TEntity*>(e);
  if (!entita || !FGroupper) return;
  FGroupper->SetInput(entita);
  FGroupper->DoIt();
}

const TMetaClass& TPocetPrvku::ClassInfo() {
  using C = TPocetPrvku;
  static const TMetaClass meta = framework::TClassBuilder<C>("TPocetPrvku", "model")
                                     .Integer("pocetElement", &C::FPocetElement, &C::FPocetElement)
                                     .Build();
  return meta;
}

// Elements of classes derived from FClass count too. Without a class set the counter stays as it
// was.
void TPocetPrvku::Process(TElement* e) {
  if (e && FClass && e->InheritsFrom(*FClass)) ++FPocetElement;
}

const TMetaClass& TPocetHolin::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TPocetHolin>("TPocetHolin", "model").Build();
  return meta;
}

// Counts only childless elements of the class: either not an entity at all, or an entity holding
// nothing. An entity of the class with two plain elements of the same class adds 2, one for each
// of them and none for itself.
void TPocetHolin::Process(TElement* e) {
  if (!e || !FClass || !e->InheritsFrom(*FClass)) return;
  auto* entita = dynamic_cast<TEntity*>(e);
  if (!entita || entita->GetCount() == 0) ++FPocetElement;
}

const TMetaClass& TPocetPrvkuVEntite::ClassInfo() {
  using C = TPocetPrvkuVEntite;
  static const TMetaClass meta = framework::TClassBuilder<C>("TPocetPrvkuVEntite", "model")
                                     .Integer("pocetElement", &C::FPocetElement, &C::FPocetElement)
                                     .Build();
  return meta;
}

// Counts links to owners rather than elements, so an element with two owners of FEntiClass adds 2.
// An owner that matches is counted once and its own owners are not looked at.
void TPocetPrvkuVEntite::Process(TElement* e) {
  if (!e || !FClass || !FEntiClass || !e->InheritsFrom(*FClass)) return;
  for (int i = 0; i < e->GetOwnersCount(); ++i) {
    TEntity* o = e->GetOwnerEntity(i);
    if (!o) continue;
    if (o->InheritsFrom(*FEntiClass)) {
      ++FPocetElement;
      continue;
    }
    // An owner of another class is looked through by one level: if three of its owners are of
    // FEntiClass, the element adds 3. Anything higher up is not examined.
    for (int j = 0; j < o->GetOwnersCount(); ++j)
      if (TEntity* oo = o->GetOwnerEntity(j); oo && oo->InheritsFrom(*FEntiClass)) ++FPocetElement;
  }
}

const TMetaClass& TVytvorSeznamPodleProperty::ClassInfo() {
  using C = TVytvorSeznamPodleProperty;
  static const TMetaClass meta = framework::TClassBuilder<C>("TVytvorSeznamPodleProperty", "model")
                                     .String("PropertaStr", &C::FPropertaStr, &C::FPropertaStr)
                                     .Build();
  return meta;
}

// Collects each distinct integer value once; the output has to be an integer list, otherwise the
// step does nothing.
void TVytvorSeznamPodleProperty::Process(TElement* e) {
  auto* seznam = dynamic_cast<framework::TIntegerListElement*>(GetOutput());
  if (!e || !seznam || !e->HasPropertyByName(FPropertaStr)) return;
  const std::int32_t v = e->GetPropertyLongIntByName(FPropertaStr);
  // Leaving here on a known value also keeps the item name given by the first element that had it.
  if (seznam->ValueExists(v)) return;
  seznam->AddInteger(v);
  // The item just added: the last one, or where a sorted list put it.
  for (int i = 0; i < seznam->GetCount(); ++i) {
    // The value was absent before AddInteger, so the first match can only be the new item,
    // wherever it stands.
    if (seznam->GetInteger(i) == v) {
      seznam->Get(i)->SetName(e->GetPropertyStringByName(FPropertaStr));
      break;
    }
  }
}

const TMetaClass& TNastavHodnotuProperty::ClassInfo() {
  using C = TNastavHodnotuProperty;
  static const TMetaClass meta = framework::TClassBuilder<C>("TNastavHodnotuProperty", "model")
                                     .String("PropertaStr", &C::FPropertaStr, &C::FPropertaStr)
                                     .String("HodnotaStr", &C::FHodnotaStr, &C::FHodnotaStr)
                                     .Build();
  return meta;
}

// The check limits the write to elements that have the property, so one walk can pass over a tree
// of mixed classes.
void TNastavHodnotuProperty::Process(TElement* e) {
  if (e && e->HasPropertyByName(FPropertaStr)) e->SetPropertyStringByName(FPropertaStr, FHodnotaStr);
}

const TMetaClass& TSumaPodleProperty::ClassInfo() {
  using C = TSumaPodleProperty;
  static const TMetaClass meta = framework::TClassBuilder<C>("TSumaPodleProperty", "model")
                                     .String("PropertaStr", &C::FPropertaStr, &C::FPropertaStr)
                                     .Float("Suma", &C::FSuma, &C::FSuma)
                                     .Build();
  return meta;
}

// The conversion runs before the addition, so a text that throws leaves FSuma with the total of
// the elements before it.
void TSumaPodleProperty::Process(TElement* e) {
  if (e && e->HasPropertyByName(FPropertaStr)) FSuma += CisloVeFormatu(e->GetPropertyStringByName(FPropertaStr));
}

const TMetaClass& TSumVychovaDo40LET::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TSumVychovaDo40LET>("TSumVychovaDo40LET", "model").Build();
  return meta;
}

// The limit is inclusive: VEK 40 is summed, 41 is not. An element with VEK "40", TV_P of 1.5 and
// PRO_P of 2 adds 3.5; either amount may be missing, but without VEK nothing is added.
void TSumVychovaDo40LET::Process(TElement* e) {
  if (!e || !e->HasPropertyByName("VEK")) return;
  if (CeleCislo(e->GetPropertyStringByName("VEK")) > 40) return;
  if (e->HasPropertyByName("TV_P")) FSuma += CisloVeFormatu(e->GetPropertyStringByName("TV_P"));
  if (e->HasPropertyByName("PRO_P")) FSuma += CisloVeFormatu(e->GetPropertyStringByName("PRO_P"));
}

const TMetaClass& TSumRetezecPodleProperty::ClassInfo() {
  using C = TSumRetezecPodleProperty;
  static const TMetaClass meta = framework::TClassBuilder<C>("TSumRetezecPodleProperty", "model")
                                     .String("PropertaStr", &C::FPropertaStr, &C::FPropertaStr)
                                     .String("Retezec", &C::FRetezec, &C::FRetezec)
                                     .String("Oddelovac", &C::FOddelovac, &C::FOddelovac)
                                     .Build();
  return meta;
}

void TSumRetezecPodleProperty::Process(TElement* e) {
  if (!e || !e->HasPropertyByName(FPropertaStr)) return;
  const std::string v = e->GetPropertyStringByName(FPropertaStr);
  // An empty result means no value has been taken yet, so the first one goes in without a
  // separator before it.
  if (FRetezec.empty()) {
    FRetezec = v;
    return;
  }
  // Both sides are wrapped in separators so that only whole items match. With "," and "12,3"
  // collected, the value "2" is sought as ",2," in ",12,3,", is not found, and gives "12,3,2"; a
  // second "12" is dropped.
  if ((FOddelovac + FRetezec + FOddelovac).find(FOddelovac + v + FOddelovac) == std::string::npos)
    FRetezec += FOddelovac + v;
}

const TMetaClass& TMazacTridy::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TMazacTridy>("TMazacTridy", "model").Build();
  return meta;
}

// Works on the children of the visited entity, so the element the walk starts from is not removed
// by its own step.
void TMazacTridy::Process(TElement* e) {
  auto* entita = dynamic_cast<TEntity*>(e);
  if (!entita || !FClass) return;
  // Going from the last child down keeps the lower indexes valid after a removal.
  for (int i = entita->GetCount() - 1; i >= 0; --i) {
    // Should freeing one child take others out as well, the index may lie past the new end; it is
    // then lowered until it fits again.
    if (i >= entita->GetCount()) continue;
    TElement* child = entita->Get(i);
    if (child && child->InheritsFrom(*FClass)) entita->FreeElementIndex(i);
  }
}

// --- operations of the forest element base that run a walker

bool TObecnyLesniPrvek::ExportovatDoStandardu(const std::string& nazevProperty) {
  TLesniStringListElement* seznam = GetSeznamExportStandard();
  if (!seznam) return false;
  // The answer is read from the list's current item, so this must come first; the list keeps that
  // item as current afterwards.
  seznam->SetAktualniPolozka(nazevProperty);
  return seznam->GetAktualniJeVSeznamuAMaAno();
}

void TObecnyLesniPrvek::SmazEntityTridyRekursivne(const TMetaClass& aClass) {
  TMazacTridy mazac;
  mazac.SetAClass(&aClass);
  mazac.SetInput(this);
  mazac.DoIt();
}

std::int32_t TObecnyLesniPrvek::SumaPodleProperty(const std::string& sumProperta) {
  TSumaPodleProperty suma;
  suma.FPropertaStr = sumProperta;
  suma.SetInput(this);
  suma.DoIt();
  // Rounding happens once, on the whole sum: three values of 0.4 give 1.2 and so 1. In the default
  // rounding mode halves go to the even number, 2.5 to 2 and 3.5 to 4. The sum has to fit into 32
  // bits.
  return static_cast<std::int32_t>(std::nearbyint(suma.FSuma));
}

std::string TObecnyLesniPrvek::SumRetezecPodleProperty(const std::string& sumProperta, const std::string& vOddelovac) {
  TSumRetezecPodleProperty retezec;
  retezec.FPropertaStr = sumProperta;
  retezec.FOddelovac = vOddelovac;
  retezec.SetInput(this);
  retezec.DoIt();
  return retezec.FRetezec;
}

framework::TIntegerListElement* TObecnyLesniPrvek::SeznamHodnotTypu(const std::string& sProperty) {
  auto* seznam = new framework::TIntegerListElement();
  TVytvorSeznamPodleProperty tvurce;
  tvurce.FPropertaStr = sProperty;
  tvurce.SetInput(this);
  tvurce.SetOutput(seznam);
  tvurce.DoIt();
  tvurce.SetOutput(nullptr);
  // The list joins this entity only after the walk, so the walker does not meet the list it is
  // filling. The qualified call runs the base version even where AddElement is overridden. Each
  // call adds another list.
  framework::TOwnerEntity::AddElement(seznam);
  return seznam;
}

// --- ini-backed lists and list routines

TLesniStringListElement* NactiSeznamZIni(const std::string& soubor, const std::string& sekce) {
  // The result is never null: when the file or section is missing, the user gets a warning and the
  // caller an empty list.
  auto* seznam = new TLesniStringListElement();
  framework::TIniFileTool ini;
  ini.SetFileName(soubor);
  ini.SetSection(sekce);
  if (framework::TStringListElement* hodnoty = ini.GetValuesElement()) {
    seznam->SetStringListElement(hodnoty);
  } else {
    ui::Ui().ShowMessage("Chybí soubor \"" + soubor + "\" nebo v něm sekce \"" + sekce + "\".",
                         ui::TMessageKind::Warning);
  }
  return seznam;
}

std::string StringVybranych(framework::TStringListElement* seznam, const std::string& nameDleNehozSeVybira,
                            const std::string& oddelovac) {
  if (!seznam) return {};
  const std::string hledane = sys::Upper(common::Trimmed(nameDleNehozSeVybira));
  std::string out;
  // A flag is used instead of testing `out` for emptiness, because the first chosen value may
  // itself be empty: "" and "A" joined by ";" give ";A".
  bool prvni = true;
  for (int i = 0; i < seznam->GetCount(); ++i) {
    if (sys::Upper(common::Trimmed(seznam->GetNameAtIndex(i))) != hledane) continue;
    if (!prvni) out += oddelovac;
    out += seznam->GetString(i);
    prvni = false;
  }
  return out;
}

// An item belongs to the index when its name contains "index:" regardless of case and spaces.
// Values "A" and "B" of such items give "A;B", in list order.
std::string PoleIndexu(framework::TStringListElement* seznam) {
  std::string pole;
  if (!seznam) return pole;
  for (int i = 0; i < seznam->GetCount(); ++i)
    if (sys::Lower(common::BezMezer(seznam->GetNameAtIndex(i))).find("index:") != std::string::npos)
      pole += seznam->GetString(i) + ";";
  // The guard is needed because pop_back on an empty string is undefined; with no index items the
  // result stays empty.
  if (!pole.empty()) pole.pop_back();
  return pole;
}

bool VytvorIndexTabulky(db::TTable& tabulka, framework::TStringListElement* seznam, const std::string& jmenoIndexu) {
  const std::string pole = PoleIndexu(seznam);
  const std::string jmeno = tabulka.TableName();
  try {
    // An open table is closed first so that Open starts afresh. The index fields are set on the
    // open table, and if that fails the table is left open.
    if (tabulka.Active()) tabulka.Close();
    tabulka.Open();
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("Tabulku " + jmeno + " s indexem \"" + pole + "\" nelze otevřít.");
    return false;
  }
  try {
    tabulka.SetIndexFieldNames(pole);
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("V tabulce " + jmeno + " nelze vytvořit index \"" + pole + "\"");
    return false;
  }
  return true;
}

std::int32_t PocetSouboru(const std::string& maska) {
  const std::filesystem::path cesta = sys::NativePath(maska);
  std::filesystem::path slozka = cesta.parent_path();
  // A mask without a folder, such as "*.dbf", has an empty parent path and is looked up in the
  // working directory.
  if (slozka.empty()) slozka = ".";
  slozka = sys::FindNoCase(slozka);
  const std::string vzor = cesta.filename().string();
  std::int32_t pocet = 0;
  // With the error code, a folder that cannot be opened yields an empty iteration and the count 0
  // instead of an exception.
  std::error_code ec;
  for (const auto& polozka : std::filesystem::directory_iterator(slozka, ec)) {
    // The name alone is matched, ignoring case; subfolders with a fitting name are counted as
    // well.
    if (fnmatch(vzor.c_str(), polozka.path().filename().string().c_str(), FNM_CASEFOLD) == 0) ++pocet;
  }
  return pocet;
}

// Counts the items of the first list whose name occurs in the second, compared exactly. The break
// counts each item once, while repeats in the first list all count: A, A, B against A, A, C gives
// 2. Swapping the lists can change the result.
std::int32_t PocetShodnychJmen(framework::TStringListElement* prvni, framework::TStringListElement* druhy,
                               bool hlasit) {
  if (!prvni || !druhy) return 0;
  std::int32_t pocet = 0;
  for (int i = 0; i < prvni->GetCount(); ++i) {
    const std::string jmeno = prvni->GetNameAtIndex(i);
    if (hlasit) ui::Ui().ShowMessage("Cislo elementu " + std::to_string(i) + " " + jmeno);
    for (int j = 0; j < druhy->GetCount(); ++j) {
      if (druhy->GetNameAtIndex(j) == jmeno) {
        ++pocet;
        if (hlasit) ui::Ui().ShowMessage("Element JE TAM " + std::to_string(pocet) + jmeno);
        break;
      }
    }
  }
  return pocet;
}

}  // namespace dozizi::model
