// ciselnik.cpp — the code-list holder, its element classes and the code look-ups.
#include "common/ciselnik.h"

#include <exception>
#include <filesystem>

#include "common/rustovatabulkadb.h"
#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"

namespace dozizi::common {

namespace {

const char* const kSoubory[] = {
#define DOZIZI_FILE(name, file) file,
    DOZIZI_CISELNIK_FILE_TABLES(DOZIZI_FILE)
#undef DOZIZI_FILE
};

std::filesystem::path CiselnikSoubor(const std::string& file) {
  return sys::ProgramFolder() / "ciselnik" / file;
}

// The columns a file of the list must have to be read as it, by the list the settings folder creates:
// a list of a code and its description both (the columns of the other lists are asked for by what
// reads them). None for a list the settings folder does not create.
std::vector<std::string> SloupceCiselniku(const std::string& soubor) {
  std::vector<std::string> sloupce;
  for (const TTabulkaCiselniku& t : TabulkyCiselnikuPrvnihoSpusteni())
    if (sys::SameTextAscii(t.Soubor, soubor) && t.Pole.size() == 2)
      for (const db::TFieldDef& pole : t.Pole) sloupce.push_back(pole.Name);
  return sloupce;
}

bool SouborExistuje(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(sys::FindNoCase(path), ec);
}

// The text of a field of the current record; "" when the data set has no such field.
std::string TextPole(const db::TDataSet& ds, const std::string& name) {
  const db::TField* f = ds.FindField(name);
  return f != nullptr ? f->AsString() : std::string();
}

// Moves to the first row (from the top) whose field equals text; false when none.
bool Najdi(db::TTable& t, db::TField& pole, const std::string& text, bool presne) {
  if (t.LocateText(pole, text, !presne)) return true;
  t.Last();   // where a walk over every row would leave the cursor
  return false;
}

}  // namespace

// --- TDatabaseMel_DrevClass

const framework::TMetaClass& TDatabaseMel_DrevClass::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TDatabaseMel_DrevClass>("TDatabaseMel_DrevClass", "common")
          .String("DR_ZKR", &TDatabaseMel_DrevClass::GetDR_ZKR, nullptr).Stored(false)
          .String("LT_SLT", &TDatabaseMel_DrevClass::GetLT_SLT, nullptr).Stored(false)
          .Build();
  return meta;
}

std::string TDatabaseMel_DrevClass::GetDR_ZKR() {
  const db::TDataSet* ds = DSData();
  if (ds == nullptr) return {};
  std::string text = TextPole(*ds, "Mel_DR1");
  for (int i = 2; i <= 10; ++i) {
    const std::string value = TextPole(*ds, "Mel_DR" + std::to_string(i));
    if (!Trimmed(value).empty()) text += "&" + value;
  }
  return text;
}

std::string TDatabaseMel_DrevClass::GetLT_SLT() {
  const db::TDataSet* ds = DSData();
  if (ds == nullptr) return {};
  std::string text = Trimmed(TextPole(*ds, "LT"));
  const std::size_t length = sys::Utf8Length(text);
  text = Trimmed(sys::Utf8Copy(text, 0, length > 0 ? length - 1 : 0));
  std::string out;
  for (char c : text) {
    if (c == ' ') {
      if (!out.empty() && out.back() == '&') continue;
      out += '&';
    } else {
      out += c;
    }
  }
  return out;
}

// --- tciselnik

const framework::TMetaClass& tciselnik::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<tciselnik>("tciselnik", "common")
#define DOZIZI_CLASS_PROP(getter, element, key, name, slot) \
  .Object<TDatabaseClass>(#getter, &tciselnik::getter, nullptr).Stored(false)
      DOZIZI_CISELNIK_CLASSES(DOZIZI_CLASS_PROP)
#undef DOZIZI_CLASS_PROP
      .Object<TDatabaseMel_DrevClass>("Tb_Mel_DrevClass", &tciselnik::Tb_Mel_DrevClass, nullptr).Stored(false)
      .Build();
  return meta;
}

tciselnik::tciselnik(db::TSession& session) : FSession(session) {}

const char* tciselnik::Soubor(TSlot slot) { return kSoubory[static_cast<std::size_t>(slot)]; }

tciselnik::~tciselnik() {
  FreeAll();          // the classes first: they hold tables of their own on the same files
  FClasses.fill(nullptr);
  FSlots.fill(nullptr);
  FOwnTables.clear();
}

db::TTable* tciselnik::Tabulka(TSlot slot) {
  const auto i = static_cast<std::size_t>(slot);
  if (slot < kFileSlotCount) return Otevri(slot);
  return FSlots.at(i);
}

db::TTable* tciselnik::Otevri(TSlot slot) {
  const auto i = static_cast<std::size_t>(slot);
  if (FSlots[i] != nullptr || FZkouselOtevrit[i]) return FSlots[i];
  std::filesystem::path soubor = CiselnikSoubor(kSoubory[i]);
  if (slot == ktb_ZVL_StatZkr && !SouborExistuje(soubor)) soubor = CiselnikSoubor("ZVL_STAT.DB");
  // Only a list that is not there reads as empty (remembered as tried: not looked for again). One that
  // is there is read as a list of its kind: damaged, cut or of other columns, it stops what needs it,
  // naming it, every time it is asked for, as its look-ups would answer as if it held no codes.
  if (!SouborExistuje(soubor)) {
    FZkouselOtevrit[i] = true;
    return nullptr;
  }
  auto table = std::make_unique<db::TTable>(FSession);
  table->SetTableName(soubor.string());
  table->RequiredFields = SloupceCiselniku(soubor.filename().string());
  table->Open();
  FZkouselOtevrit[i] = true;
  FSlots[i] = table.get();
  FOwnTables.push_back(std::move(table));
  return FSlots[i];
}

void tciselnik::OtevriSeznamySlozky() {
  for (int slot = 0; slot < kFileSlotCount; ++slot) Tabulka(static_cast<TSlot>(slot));
}

TDatabaseClass* tciselnik::Trida(TClassSlot which, TSlot slot, const char* element, const char* key,
                                 const char* name) {
  const auto w = static_cast<std::size_t>(which);
  if (FClasses[w] != nullptr) return FClasses[w];
  db::TTable* table = Tabulka(slot);
  if (table == nullptr) return nullptr;
  std::unique_ptr<TDatabaseClass> cls;
  if (which == kcTb_Mel_DrevClass) {
    cls = std::make_unique<TDatabaseMel_DrevClass>();
  } else {
    cls = std::make_unique<TDatabaseClass>();
  }
  cls->SetSession(&FSession);
  cls->SetDataSourceType(TDSType::dstTable);
  cls->SetDataSourcePath(table->DatabaseName());
  cls->SetDataSource(table->TableName());
  cls->SetAdressField(key);
  cls->SetNameField(name);
  if (*element != '\0') cls->SetName(element);
  FClasses[w] = cls.get();
  AddElement(cls.release());
  return FClasses[w];
}

#define DOZIZI_CLASS_GETTER(getter, element, key, name, slot) \
  TDatabaseClass* tciselnik::getter() { return Trida(kc##getter, k##slot, element, key, name); }
DOZIZI_CISELNIK_CLASSES(DOZIZI_CLASS_GETTER)
#undef DOZIZI_CLASS_GETTER

TDatabaseMel_DrevClass* tciselnik::Tb_Mel_DrevClass() {
  return static_cast<TDatabaseMel_DrevClass*>(
      Trida(kcTb_Mel_DrevClass, kTB_Mel_Drev, "Mel_Drev", "Cislo_HS", "Cislo_HS"));
}

int tciselnik::VypORP(int kodKu) {
  if (db::TTable* t = tb_KuOrpKraj()) {
    const std::string orp = HodnotaZTabulky(t, "KU_KOD", std::to_string(kodKu), "ORP", false);
    if (orp.find("*zz") != std::string::npos) return 0;   // the territory is not in the table
    return 200000 + NaCeleCislo(orp);
  }
  db::TTable* ku = tb_KU6b();
  db::TTable* obce = tbObce6();
  if (ku == nullptr || obce == nullptr) return 0;
  if (!ku->Active()) ku->Open();
  if (!obce->Active()) obce->Open();
  if (ku->IsEmpty() || obce->IsEmpty()) return 0;
  ku->FindNearest({db::TValue{static_cast<int64_t>(kodKu)}});
  // The nearest key may be another territory: only the territory itself answers.
  if (NaCeleCislo(ku->FieldByName("KODKU6").AsString()) != kodKu) return 0;
  const std::string kodOb = ku->FieldByName("KODOB").AsString();
  if (obce->FieldByName("KODOB").AsString() != kodOb) {
    obce->FindNearest({ku->FieldByName("KODOB").Value()});
    if (obce->FieldByName("KODOB").AsString() != kodOb) return 0;
  }
  return NaCeleCislo(obce->FieldByName("CISORP").AsString()) + 200000;
}

THodnotyRustu tciselnik::HodnotyRustu(std::string_view zkratka, int vek, int obmyti, int bonita, bool bezKury) {
  db::TTable* t = Tb_RustTab();
  if (t == nullptr) return {};
  TRustovaTabulkaDb tabulka(*t);
  return HodnotyZRustoveTabulky(tabulka, zkratka, vek, obmyti, bonita, bezKury);
}

// --- look-ups

std::string HodnotaZTabulky(db::TTable* tabulka, const std::string& hledane, const std::string& text,
                            const std::string& vysledek, bool presne) {
  if (tabulka == nullptr) return "*zz1*" + text;
  if (!tabulka->Active()) tabulka->Open();
  std::string stage = "i1";
  try {
    db::TField* pole = tabulka->FindField(hledane);
    if (pole != nullptr && Najdi(*tabulka, *pole, text, presne)) {
      stage = "i2";
      std::string result = tabulka->FieldByName(vysledek).AsString();
      stage = "i3";
      return result;
    }
    stage = "i4";
    std::string result = "*zz2*" + text;
    stage = "i5";
    return result;
  } catch (const db::EDatabaseError&) {
    return stage + "*zz3*" + text;
  }
}

bool JeHodnotaVTabulce(db::TTable* tabulka, const std::string& pole, const std::string& text, bool presne,
                       bool proPrazdny) {
  if (text.empty()) return proPrazdny;
  if (tabulka == nullptr) return false;
  if (!tabulka->Active()) tabulka->Open();
  db::TField* f = tabulka->FindField(pole);
  return f != nullptr && Najdi(*tabulka, *f, text, presne);
}

int KodOblastiNaCislo(std::string_view kod) {
  int cislo = NaCeleCislo(sys::Utf8Copy(kod, 0, 2)) * 10;
  const std::string velky = sys::Upper(kod);
  if (sys::Utf8Length(velky) == 3) {
    const char c = velky.back();
    if (c >= 'A' && c <= 'Z') cislo += c - 'A' + 1;
  }
  return cislo;
}

}  // namespace dozizi::common
