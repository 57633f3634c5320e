// porovnanizdroju.cpp — the comparison of two sources: the property choice, Rozdily.DB, the table files of
// the two folders, and the walk over compartments and their elements.
#include "passes/porovnanizdroju.h"

#include "common/textychyb.h"
#include "passes/textyzjinychdat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "forestunit/lesnicelek.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "model/znameciselniky.h"
#include "platform/db/privatefolders.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using framework::TElement;
using framework::TEntity;
using model::TOddeleni;

namespace {

// One row per compared level. The pointers lead to string literals, so rows can be copied freely
// and nothing has to be released. The constructor of the choice window turns a row's position
// straight into its TUrovenPorovnani value, so the rows must stand in the order of that
// enumeration; a row moved alone would give a level another level's class and INI section.
struct TPopisUrovne {
  const char* Trida;
  const char* Sekce;
  const char* Popisek;
  const char* Predpona;
  const char* Chyba;
};

// The levels in their order: class, section of Porovnavat.ini, label, check-box prefix, and the message
// when the class is not registered (as the program has always worded it).
constexpr std::array<TPopisUrovne, kPocetUrovniPorovnani> kUrovnePorovnani{{
    {"TLHCMoje", "LHC", "LHC", "LHC ", "Nenalezen typ TLHCMoje"},
    {"TOddeleniMoje", "Oddeleni", "Oddělení", "ODD ", "Nenalezen typ TOddeleniMoje."},
    {"TDilecMoje", "Dilec", "Dílec", "DIL ", "Nenalezen typ TDilecMoje."},
    {"TPorostMoje", "Porost", "Porost", "POR ", "Nenalezen typ TPorostMoje."},
    {"TPorostniSkupinaMoje", "PorostniSkupina", "Por.skupina", "PSK ", "Nenalezen typ TPorostniSkupinaMoje."},
    {"TEtaz", "Etaz", "Etáž", "ETAZ ", "Nenalezen typ TEtaz."},
    {"TDrevina", "Drevina", "Dřevina", "DR ", "Nenalezen typ TDrevina."},
    {"TPoskozeni", "Poskozeni", "Poškození", "POSK ", "Nenalezen typ TPoskozeni."},
    {"TZalesneni", "Zalesneni", "Zalesnění", "ZAL ", "Nenalezen typ  TZalesneni."},
    {"TKategorie1", "Kategorie", "Kategorie", "Ktg ", "Nenalezen typ  TKategorie1."},
    {"TZvlSt", "ZvlSt", "Zvl.stat.", "ZvlSt ", "Nenalezen typ  TZvlSt ."},
    {"TJinyPozemek", "JinyPozemek", "Jiný pozemek", "JP ", "Nenalezen typ TJinyPozemek ."},
    {"TBezlesi", "Bezlesi", "Bezlesí", "BZL ", "Nenalezen typ TBezlesi ."},
    {"TOstatni", "Ostatni", "Ostatní", "OST ", "Nenalezen typ TOstatni ."},
}};

// The element's bookkeeping, never compared.
constexpr std::array<const char*, 10> kNeporovnavane{"Name",         "RId",        "Vazba",
                                                     "KontrolaP0110", "PouzivatPlochuJakoVymeru",
                                                     "PlochaDleP0110", "VymeraDleP0110", "Plocha0",
                                                     "Vymera",       "Plocha"};

// Check-box names are made of the level's prefix and the property name, and the prefixes end in a
// space: "ODD " and "ODD" give "ODDODD". CheckBox() looks for that form without spaces.
std::string BezMezer(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

// Works byte by byte and keeps ASCII letters and digits, so accented letters, dots and spaces drop
// out: "Dílec" gives "LabDlec" and "Por.skupina" gives "LabPorskupina".
std::string JmenoLabelu(const std::string& caption) {
  std::string r = "Lab";
  for (char c : caption)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) r += c;
  return r;
}

}  // namespace

// The name must match exactly, case included. The pointer leads into Properties, so it is good
// only until that vector grows or is replaced; nullptr means the level does not have the property.
TPorovnavanaProperta* TPorovnavanaPropertaMN::Najdi(const std::string& jmeno) {
  for (TPorovnavanaProperta& p : Properties)
    if (p.PorProperta == jmeno) return &p;
  return nullptr;
}

// The order of the registered class is kept, and it decides the order of the check boxes as well
// as the order in which the differences of one element are written. A class that is not registered
// gives an empty list, the same as a class with nothing to compare, so the constructor tells the
// two apart by its own query.
std::vector<std::string> PorovnatelneProperty(framework::TRovezClasses& registr, const std::string& trida) {
  std::vector<std::string> jmena;
  framework::TRovezClass* c = registr.GetRovezClassByName(trida);
  if (!c) return jmena;
  // The first property, ID, is never stored.
  for (int i = 1; i < c->GetPropCount(); ++i) {
    if (!c->GetPropertyStored(i)) continue;
    const std::string jmeno = c->GetPropertyName(i);
    // Whole names are compared, not beginnings: that is why "Plocha" and "Plocha0" each need an
    // entry of their own, and why a property whose name merely starts with "Plocha" is still
    // compared.
    if (std::find_if(kNeporovnavane.begin(), kNeporovnavane.end(),
                     [&](const char* n) { return jmeno == n; }) != kNeporovnavane.end())
      continue;
    jmena.push_back(jmeno);
  }
  return jmena;
}

// --- the choice window

TFPorovnOdd::TFPorovnOdd(framework::TRovezClasses* registr, fs::path ini)
    : FIni(ini.empty() ? sys::ProgramFolder() / kSouborPorovnavat : std::move(ini)) {
  if (!registr) registr = framework::RegisteredClasses();
  // Sized for the full set of levels before any is filled, so that a level's number is also its
  // index even when some class is not registered.
  FUrovne.resize(kPocetUrovniPorovnani);
  for (int i = 0; i < kPocetUrovniPorovnani; ++i) {
    const TPopisUrovne& popis = kUrovnePorovnani[static_cast<std::size_t>(i)];
    TPorovnavanaPropertaMN& mn = FUrovne[static_cast<std::size_t>(i)];
    mn.Uroven = static_cast<TUrovenPorovnani>(i);
    mn.Trida = popis.Trida;
    mn.Popisek = popis.Popisek;
    mn.Predpona = popis.Predpona;
    mn.Nalezena = registr && registr->GetRovezClassByName(popis.Trida) != nullptr;
    // A level without its class stays in the list with no properties and no INI section. Layout,
    // loading and saving skip it by Nalezena, and the walk finds nothing to compare in it, though
    // the elements of that level are still matched and noted as missing.
    if (!mn.Nalezena) {
      ui::Ui().ShowMessage(popis.Chyba, ui::TMessageKind::Warning);
      continue;
    }
    mn.NazevProIni = popis.Sekce;
    for (const std::string& jmeno : PorovnatelneProperty(*registr, popis.Trida))
      mn.Properties.push_back({jmeno, true});
  }
  // Must come after the levels are filled: each box remembers its property by index, and the
  // positions depend on how many properties each level has.
  CheckboxyzPorovnavanychPropert();
}

// Lays the boxes out in fixed columns, 16 units a row. In a column with a level of three
// properties the label stands at 5 and the boxes at 23, 39 and 55, so the next free place is 71;
// the level below then gets its label at 91 and its first box at 109.
void TFPorovnOdd::CheckboxyzPorovnavanychPropert() {
  using U = TUrovenPorovnani;
  struct TSloupec {
    int Left;
    std::vector<std::pair<U, int>> Urovne;   // level and its boxes' width
  };
  const std::vector<TSloupec> sloupce{
      {10, {{U::LHC, 125}}},
      {140, {{U::Oddeleni, 151}, {U::Dilec, 151}, {U::Porost, 151}, {U::Kategorie, 151}, {U::ZvlSt, 151}}},
      {260, {{U::PorostniSkupina, 125}}},
      {370, {{U::Etaz, 125}}},
      {500, {{U::Drevina, 171}}},
      {680, {{U::Poskozeni, 151}, {U::Zalesneni, 151}, {U::Bezlesi, 125}}},
      {810, {{U::JinyPozemek, 151}, {U::Ostatni, 151}}},
  };
  for (const TSloupec& s : sloupce) {
    // Stays -1 until some level of the column is placed, so when the first one is not registered
    // the next takes the top position instead of leaving a gap.
    int dalsi = -1;   // where the next box of the level before would have stood
    for (std::size_t k = 0; k < s.Urovne.size(); ++k) {
      const auto [u, sirka] = s.Urovne[k];
      const TPorovnavanaPropertaMN& mn = Uroven(u);
      if (!mn.Nalezena) continue;
      // The last level of the column at 810 is set closer to the one above it: after a next free
      // place of 71 its label stands at 81 and its first box at 97, instead of 91 and 109.
      const bool posledniVeSloupci810 = s.Left == 810 && k + 1 == s.Urovne.size();
      int topLabelu = 5, top = 23;
      if (dalsi >= 0) {
        topLabelu = dalsi + (posledniVeSloupci810 ? 10 : 20);
        top = dalsi + (posledniVeSloupci810 ? 26 : 38);
      }
      FLabely.push_back({JmenoLabelu(mn.Popisek), mn.Popisek, s.Left, topLabelu});
      for (std::size_t i = 0; i < mn.Properties.size(); ++i) {
        const std::string& jmeno = mn.Properties[i].PorProperta;
        TCheckBoxPorovn box;
        box.Name = BezMezer(mn.Predpona + jmeno);
        box.Caption = jmeno;
        box.Left = s.Left;
        box.Top = top;
        box.Width = sirka;
        box.Uroven = u;
        // The box holds no state of its own, only the level and this index into its Properties.
        // Adding, removing or sorting properties after the layout would make boxes switch the
        // wrong ones.
        box.Index = i;
        FCheckBoxy.push_back(std::move(box));
        top += 16;
      }
      dalsi = top;
    }
  }
}

const TFPorovnOdd::TCheckBoxPorovn* TFPorovnOdd::CheckBox(const std::string& name) const {
  for (const TCheckBoxPorovn& b : FCheckBoxy)
    if (b.Name == name) return &b;
  return nullptr;
}

// The index goes through at(), so a box that does not fit the level's list throws
// std::out_of_range instead of reading past its end.
bool TFPorovnOdd::Checked(const TCheckBoxPorovn& box) const {
  return Uroven(box.Uroven).Properties.at(box.Index).Porovnavat;
}

void TFPorovnOdd::SetChecked(const TCheckBoxPorovn& box, bool checked) {
  Uroven(box.Uroven).Properties.at(box.Index).Porovnavat = checked;
}

// A property with no entry in the file counts as "ANO", so one newly added to a class is compared
// until somebody switches it off. Letter case does not matter; a value other than ANO switches the
// property off.
void TFPorovnOdd::NactiVsechnyPorovnProp() {
  const sys::TIniFile ini(FIni);
  for (TPorovnavanaPropertaMN& mn : FUrovne) {
    if (!mn.Nalezena) continue;
    for (TPorovnavanaProperta& p : mn.Properties)
      p.Porovnavat = sys::Upper(ini.ReadString(mn.NazevProIni, p.PorProperta, "ANO")) == "ANO";
  }
}

// Writes an entry for each property of the registered levels, the switched-on ones too, so after
// the first save the file spells out the whole choice. Save comes last, once the entries of all
// levels are set, and its failure is left to the caller.
void TFPorovnOdd::UlozVsechnyPorovnProp() const {
  sys::TIniFile ini(FIni);
  for (const TPorovnavanaPropertaMN& mn : FUrovne) {
    if (!mn.Nalezena) continue;
    for (const TPorovnavanaProperta& p : mn.Properties)
      ini.WriteString(mn.NazevProIni, p.PorProperta, p.Porovnavat ? "ANO" : "NE");
  }
  ini.Save();
}

void TFPorovnOdd::ButPorovnClick() { FprovadetPorovnavani = true; }
void TFPorovnOdd::Button1Click() { FprovadetPorovnavani = false; }

void TFPorovnOdd::ButZapVseClick() {
  for (TPorovnavanaPropertaMN& mn : FUrovne)
    for (TPorovnavanaProperta& p : mn.Properties) p.Porovnavat = true;
}

void TFPorovnOdd::ButVypVseClick() {
  for (TPorovnavanaPropertaMN& mn : FUrovne)
    for (TPorovnavanaProperta& p : mn.Properties) p.Porovnavat = false;
}

// The flag is cleared on showing, so a window closed without either button counts as a refusal,
// whatever the previous run ended with.
void TFPorovnOdd::FormShow() {
  NactiVsechnyPorovnProp();
  FprovadetPorovnavani = false;
}

// ShowModal calls this whichever button was pressed, so the choice is kept even when the
// comparison is refused. The exception stops here, because a failed save must not prevent the
// comparison.
void TFPorovnOdd::FormClose() {
  try {
    UlozVsechnyPorovnProp();
  } catch (const std::exception& e) {
    // The choice still holds for this run; only its keeping failed.
    ui::Ui().ShowMessage("Výběr porovnávaných vlastností nelze uložit: " + common::TextChyby(e),
                         ui::TMessageKind::Warning);
  }
}

// The hook by which the user interface supplies the real window; one object for the whole program,
// made on first use. While nothing is set in it, ShowModal shows no window and answers false,
// since nobody could press the button that starts the comparison.
TZobrazPorovnOdd& ZobrazPorovnOdd() {
  static TZobrazPorovnOdd zobraz;
  return zobraz;
}

bool TFPorovnOdd::ShowModal() {
  FormShow();
  if (ZobrazPorovnOdd()) ZobrazPorovnOdd()(*this);
  FormClose();
  return FprovadetPorovnavani;
}

// --- Rozdily.DB

namespace {

// Velikost is the length of a text field in characters. It is 0 for a field that is not text, and
// NastavText takes 0 as "no limit".
struct TPoleRozdilu {
  const char* Jmeno;
  db::TFieldType Typ;
  int Velikost;
};
constexpr std::array<TPoleRozdilu, 17> kPoleRozdilu{{
    {"Poznamka", db::TFieldType::Alpha, 250}, {"Odd", db::TFieldType::Long, 0},
    {"Dil", db::TFieldType::Alpha, 1},        {"Por", db::TFieldType::Alpha, 1},
    {"Ktg", db::TFieldType::Alpha, 3},        {"ZvlSt", db::TFieldType::Alpha, 3},
    {"Skup", db::TFieldType::Alpha, 16},      {"Etaz", db::TFieldType::Alpha, 3},
    {"drev", db::TFieldType::Alpha, 3},       {"Posk", db::TFieldType::Alpha, 3},
    {"Zales", db::TFieldType::Alpha, 3},      {"Bzl", db::TFieldType::Alpha, 3},
    {"Jine", db::TFieldType::Alpha, 3},       {"Ost", db::TFieldType::Alpha, 3},
    {"Vlastnost", db::TFieldType::Alpha, 20}, {"Hodnota1", db::TFieldType::Alpha, 250},
    {"Hodnota2", db::TFieldType::Alpha, 250},
}};

// The field is looked up by its exact name, so "drev" must be written in lower case here as in the
// list; a name not found there would pass the text on uncut. The length is counted in characters,
// not bytes, so a note of 300 characters keeps its first 250 and an accented letter is never
// split.
void NastavText(db::TTable& t, const char* pole, const std::string& text) {
  int velikost = 0;
  for (const TPoleRozdilu& p : kPoleRozdilu)
    if (std::string_view(p.Jmeno) == pole) velikost = p.Velikost;
  // Texts longer than the field are cut to it, whole characters kept.
  t.FieldByName(pole).SetAsString(velikost > 0 && sys::Utf8Length(text) > static_cast<std::size_t>(velikost)
                                      ? sys::Utf8Copy(text, 0, static_cast<std::size_t>(velikost))
                                      : text);
}

// Writes one row of either kind: a note that something is missing, with no property named, or a
// difference, with an empty note and the property with both its values. Without a table it does
// nothing, which lets the walk run without keeping its results.
void PridejRadek(db::TTable* t, const std::string& poznamka, const TMistoRozdilu& m, const std::string& vlastnost = {},
                 const std::string& hodnota1 = {}, const std::string& hodnota2 = {}) {
  if (!t) return;
  t->Append();
  NastavText(*t, "Poznamka", poznamka);
  t->FieldByName("Odd").SetAsInteger(m.Odd);
  // Pointers to the members of m are listed instead of copies of their texts. Marks of levels
  // below the place of the difference are empty and their fields are left untouched, so a row
  // shows how deep in the tree it belongs.
  for (const auto& [pole, text] : std::initializer_list<std::pair<const char*, const std::string*>>{
           {"Dil", &m.Dil}, {"Por", &m.Por}, {"Ktg", &m.Ktg}, {"ZvlSt", &m.ZvlSt}, {"Skup", &m.Skup},
           {"Etaz", &m.Etaz}, {"drev", &m.drev}, {"Posk", &m.Posk}, {"Zales", &m.Zales}, {"Bzl", &m.Bzl},
           {"Jine", &m.Jine}, {"Ost", &m.Ost}})
    if (!text->empty()) NastavText(*t, pole, *text);
  // The two values are written together even when one is empty, because an empty value against a
  // filled one is itself a difference to show.
  if (!vlastnost.empty()) {
    NastavText(*t, "Vlastnost", vlastnost);
    NastavText(*t, "Hodnota1", hodnota1);
    NastavText(*t, "Hodnota2", hodnota2);
  }
  t->Post();
}

}  // namespace

// Leaves the table newly made, empty and open for PridejRadek. An open table is closed before its
// fields are redefined. It has no primary key because rows may repeat: two elements with the same
// marks can differ in the same property.
void VytvorTabulkuRozdilu(db::TTable& tabulka) {
  if (tabulka.Active()) tabulka.Close();
  tabulka.FieldDefs.clear();
  for (const TPoleRozdilu& p : kPoleRozdilu) tabulka.FieldDefs.push_back({p.Jmeno, p.Typ, p.Velikost, 0});
  tabulka.PrimaryKeyFields = 0;
  tabulka.CreateTable();
  tabulka.Open();
}

// --- the walk

void PorovnejVlastnostiPrvku(TElement& a, TElement& b, const TPorovnavanaPropertaMN& mn, const TMistoRozdilu& misto,
                             db::TTable* tabulka) {
  for (const TPorovnavanaProperta& p : mn.Properties) {
    if (!p.Porovnavat) continue;
    const std::string ta = a.GetPropertyStringByName(p.PorProperta);
    const std::string tb = b.GetPropertyStringByName(p.PorProperta);
    // Values are compared as texts, so numbers that differ but print alike give no row.
    if (ta != tb) PridejRadek(tabulka, {}, misto, p.PorProperta, ta, tb);
  }
}

namespace {

// The property indices of one class for the compared properties of a level (-1: the class has no
// such property), found once per class instead of by name for every element.
struct TIndexyTridy {
  // nullptr until the first element comes, so the first call of Pro fills the lists.
  const framework::TMetaClass* Trida = nullptr;
  std::vector<int> Indexy;
  std::vector<const framework::TPropInfo*> Vlastnosti;   // of those indices, nullptr for none

  // The lists are rebuilt only when the class differs from that of the previous element. Both run
  // parallel to mn.Properties, with -1 and nullptr in the place of properties not chosen, so one
  // index serves all three. One object must therefore be used for one level and one unchanged
  // choice: a changed choice would not be noticed while the class stays the same.
  TIndexyTridy& Pro(TElement& e, const TPorovnavanaPropertaMN& mn) {
    const framework::TMetaClass* trida = &e.GetClass();
    if (trida != Trida) {
      Trida = trida;
      Indexy.clear();
      Vlastnosti.clear();
      const auto& vlastnosti = trida->Properties();
      for (const TPorovnavanaProperta& p : mn.Properties) {
        const int i = p.Porovnavat ? framework::GetPropIndex(&e, p.PorProperta) : -1;
        Indexy.push_back(i);
        Vlastnosti.push_back(i >= 0 && static_cast<std::size_t>(i) < vlastnosti.size()
                                 ? vlastnosti[static_cast<std::size_t>(i)]
                                 : nullptr);
      }
    }
    return *this;
  }
};

// Of each level, for side A and side B; they stay good for the whole walk, whose choice of properties
// does not change.
using TIndexyUrovni = std::array<std::array<TIndexyTridy, 2>, kPocetUrovniPorovnani>;

// What the whole walk under one pair of compartments shares, passed down instead of separate
// parameters. It is made of references and a pointer, so it must not outlive the call that builds
// it.
struct TKontextPorovnani {
  db::TTable* Tabulka;
  const std::string& AdresarA;
  const std::string& AdresarB;
  const TFPorovnOdd& Vyber;
  TIndexyUrovni& Indexy;
};

// Whether property `p` of `a` and `pB` of `b`, one property of one class, hold the same number or
// string, so that their texts are the same too and need not be made. False wherever only the texts can
// tell: properties of different classes (or none), other kinds, a getter that fails or a float that is
// not a number.
bool StejnaHodnota(TElement& a, TElement& b, const framework::TPropInfo* p, const framework::TPropInfo* pB) {
  // The descriptors are compared by address: the same one on both sides means the same property of
  // the same class, so the numbers behind it mean the same thing.
  if (!p || p != pB) return false;
  try {
    switch (p->Kind) {
      case framework::TTypeKind::tkInteger:
      case framework::TTypeKind::tkChar:
      case framework::TTypeKind::tkEnumeration:
      case framework::TTypeKind::tkSet:
      case framework::TTypeKind::tkWChar:
        // A descriptor without a getter answers false, which sends the property to the comparison
        // of texts. False never means "different" here, only "not settled".
        return p->GetOrd && p->GetOrd(a) == p->GetOrd(b);
      case framework::TTypeKind::tkFloat: {
        if (!p->GetFloat) return false;
        const double x = p->GetFloat(a);
        return x == p->GetFloat(b) && !std::isnan(x);
      }
      case framework::TTypeKind::tkString:
      case framework::TTypeKind::tkLString:
      case framework::TTypeKind::tkUString:
        // A string is its own text.
        return p->GetStr && p->GetStr(a) == p->GetStr(b);
      default:
        return false;
    }
  } catch (const std::exception&) {
    // A failing getter is not reported here; the caller goes on to ask for the texts, and what
    // happens with the failure is decided there.
    return false;
  }
}

// PorovnejVlastnostiPrvku for the elements of the walk, whose classes give their property texts by
// the property's index as by its name.
void PorovnejVlastnostiUrovne(TKontextPorovnani& k, TUrovenPorovnani u, TElement& a, TElement& b,
                              const TMistoRozdilu& misto) {
  const TPorovnavanaPropertaMN& mn = k.Vyber.Uroven(u);
  auto& indexy = k.Indexy[static_cast<std::size_t>(u)];
  // Each side has its own slot, because the two elements may be of different classes; with one
  // slot shared by both, such a pair would rebuild the lists twice for each element.
  const TIndexyTridy& tA = indexy[0].Pro(a, mn);
  const TIndexyTridy& tB = indexy[1].Pro(b, mn);
  const std::vector<int>& iA = tA.Indexy;
  const std::vector<int>& iB = tB.Indexy;
  for (std::size_t i = 0; i < mn.Properties.size(); ++i) {
    const TPorovnavanaProperta& p = mn.Properties[i];
    if (!p.Porovnavat || StejnaHodnota(a, b, tA.Vlastnosti[i], tB.Vlastnosti[i])) continue;
    // A property the class does not have reads as an empty text, so it differs from the other side
    // only when that side has something in it.
    const std::string ta = iA[i] < 0 ? std::string() : framework::GetPropTextByIndex(&a, iA[i]);
    const std::string tb = iB[i] < 0 ? std::string() : framework::GetPropTextByIndex(&b, iB[i]);
    if (ta != tb) PridejRadek(k.Tabulka, {}, misto, p.PorProperta, ta, tb);
  }
}

using TDoplnMisto = void (*)(TMistoRozdilu&, TElement&);
using TDeti = void (*)(TKontextPorovnani&, TElement&, TElement&, const TMistoRozdilu&);

// The elements of one level under a matched pair of parents: first B's that A lacks, then A's, each
// compared with its counterpart and its children walked, or noted as missing in B.
void PorovnejMnozinu(TKontextPorovnani& k, TEntity* mA, TEntity* mB, TUrovenPorovnani u, const TMistoRozdilu& rodic,
                     TDoplnMisto doplnMisto, const char* predOznacenim, TDeti deti) {
  // Builds the place from the parent's and adds the element's own mark. When CeleOznaceni is empty
  // the element's name stands in, so the note still says what is missing. The children of a
  // missing element are not listed, as the one row covers them.
  const auto poznamka = [&](TElement& e, const std::string& chybiVe) {
    TMistoRozdilu m = rodic;
    doplnMisto(m, e);
    std::string oznaceni = e.GetPropertyStringByName("CeleOznaceni");
    if (oznaceni.empty()) oznaceni = e.GetName();
    PridejRadek(k.Tabulka, predOznacenim + oznaceni + " ve zdroji " + chybiVe + " chybí.", m);
  };
  // A side without the set counts as having an empty one, so the elements of the other side are
  // all noted as missing.
  const int pocetA = mA ? mA->GetCount() : 0;
  const int pocetB = mB ? mB->GetCount() : 0;
  for (int i = 0; i < pocetB; ++i) {
    TElement* eB = mB->Get(i);
    if (!mA || !mA->FindElementName(eB->GetName())) poznamka(*eB, k.AdresarA);
  }
  for (int i = 0; i < pocetA; ++i) {
    TElement* eA = mA->Get(i);
    // Counterparts are found by name, not by position, so a different order of the elements in the
    // two sources is no difference.
    TElement* eB = mB ? mB->FindElementName(eA->GetName()) : nullptr;
    if (!eB) {
      poznamka(*eA, k.AdresarB);
      continue;
    }
    // A fresh copy for each element, so that its mark does not stay in the rows of its siblings or
    // of the parent.
    TMistoRozdilu m = rodic;
    doplnMisto(m, *eA);
    PorovnejVlastnostiUrovne(k, u, *eA, *eB, m);
    if (deti) deti(k, *eA, *eB, m);
  }
}

// The cast is not checked at run time. It holds because each function of children is handed to
// PorovnejMnozinu together with the sets of exactly the class it casts to; a new level must keep
// that pairing.
template <class T>
T& Jako(TElement& e) {
  return static_cast<T&>(e);
}

void DetiDreviny(TKontextPorovnani& k, TElement& a, TElement& b, const TMistoRozdilu& m) {
  PorovnejMnozinu(k, Jako<model::TDrevina>(a).GetPoskozeniMN(), Jako<model::TDrevina>(b).GetPoskozeniMN(),
                  TUrovenPorovnani::Poskozeni, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Posk = e.GetPropertyStringByName("POSKOZ_D"); }, "", nullptr);
}

// The children of a level are walked in the order of these calls, which is also the order of their
// rows in the table: tree species with their damage first, then the reforestation.
void DetiEtaze(TKontextPorovnani& k, TElement& a, TElement& b, const TMistoRozdilu& m) {
  auto& eA = Jako<model::TEtaz>(a);
  auto& eB = Jako<model::TEtaz>(b);
  PorovnejMnozinu(k, eA.GetDrevinaMN(), eB.GetDrevinaMN(), TUrovenPorovnani::Drevina, m,
                  [](TMistoRozdilu& x, TElement& e) { x.drev = e.GetPropertyStringByName("DR_ZKR"); }, "",
                  DetiDreviny);
  PorovnejMnozinu(k, eA.GetZalesneniMN(), eB.GetZalesneniMN(), TUrovenPorovnani::Zalesneni, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Zales = e.GetPropertyStringByName("ZAL_DR"); }, "", nullptr);
}

void DetiSkupiny(TKontextPorovnani& k, TElement& a, TElement& b, const TMistoRozdilu& m) {
  PorovnejMnozinu(k, Jako<model::TPorostniSkupina>(a).GetEtazMN(), Jako<model::TPorostniSkupina>(b).GetEtazMN(),
                  TUrovenPorovnani::Etaz, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Etaz = e.GetPropertyStringByName("ETAZ"); }, "", DetiEtaze);
}

// The first five sets have no children to walk, hence the nullptr; only the stand groups lead
// further down, to storeys, species and damage.
void DetiPorostu(TKontextPorovnani& k, TElement& a, TElement& b, const TMistoRozdilu& m) {
  auto& pA = Jako<model::TPorost>(a);
  auto& pB = Jako<model::TPorost>(b);
  PorovnejMnozinu(k, pA.GetKategorie1Mn(), pB.GetKategorie1Mn(), TUrovenPorovnani::Kategorie, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Ktg = e.GetPropertyStringByName("KATEGORIE"); }, "", nullptr);
  PorovnejMnozinu(k, pA.GetZvlStMn(), pB.GetZvlStMn(), TUrovenPorovnani::ZvlSt, m,
                  [](TMistoRozdilu& x, TElement& e) { x.ZvlSt = e.GetPropertyStringByName("ZVL_STATUT"); }, "",
                  nullptr);
  PorovnejMnozinu(k, pA.GetBezlesiMN(), pB.GetBezlesiMN(), TUrovenPorovnani::Bezlesi, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Bzl = e.GetPropertyStringByName("BZL"); }, "", nullptr);
  PorovnejMnozinu(k, pA.GetJinyPozemekMN(), pB.GetJinyPozemekMN(), TUrovenPorovnani::JinyPozemek, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Jine = e.GetPropertyStringByName("JP"); }, "", nullptr);
  PorovnejMnozinu(k, pA.GetOstatniMN(), pB.GetOstatniMN(), TUrovenPorovnani::Ostatni, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Ost = e.GetPropertyStringByName("OST"); }, "", nullptr);
  PorovnejMnozinu(k, pA.GetPorostniSkupinaMN(), pB.GetPorostniSkupinaMN(), TUrovenPorovnani::PorostniSkupina, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Skup = e.GetPropertyStringByName("PSK"); }, "", DetiSkupiny);
}

void DetiDilce(TKontextPorovnani& k, TElement& a, TElement& b, const TMistoRozdilu& m) {
  PorovnejMnozinu(k, Jako<model::TDilec>(a).GetPorostMN(), Jako<model::TDilec>(b).GetPorostMN(),
                  TUrovenPorovnani::Porost, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Por = e.GetPropertyStringByName("POR"); }, "", DetiPorostu);
}

void PorovnejDvojici(TOddeleni& a, TOddeleni& b, db::TTable* tabulka, const std::string& adresarB,
                     const std::string& adresarA, const TFPorovnOdd& vyber, TIndexyUrovni& indexy) {
  // The comparison only reads the two compartments: the code lists their computed properties ask for
  // are found once per owner while the pair is compared.
  const model::TZnameCiselniky ciselniky;
  // The function takes adresarB before adresarA, while the structure has A first. Both are
  // strings, so the compiler would not notice them exchanged, and the notes would then name the
  // wrong source.
  TKontextPorovnani k{tabulka, adresarA, adresarB, vyber, indexy};
  TMistoRozdilu m;
  m.Odd = a.GetODD();
  PorovnejVlastnostiUrovne(k, TUrovenPorovnani::Oddeleni, a, b, m);
  PorovnejMnozinu(k, a.GetDilecMN(), b.GetDilecMN(), TUrovenPorovnani::Dilec, m,
                  [](TMistoRozdilu& x, TElement& e) { x.Dil = e.GetPropertyStringByName("DIL"); }, "Dílec ",
                  DetiDilce);
}

}  // namespace

void PorovnejOddeleni(TOddeleni& a, TOddeleni& b, db::TTable* tabulka, const std::string& adresarB,
                      const std::string& adresarA, const TFPorovnOdd& vyber) {
  // The index lists live for this one pair; PorovnejRadyOddeleni keeps them across its whole walk
  // instead, so they are not built again for each compartment.
  TIndexyUrovni indexy{};
  PorovnejDvojici(a, b, tabulka, adresarB, adresarA, vyber, indexy);
}

// Merges two rows of compartments, which must both come in ascending order of their numbers. With
// 1, 2, 4 in A and 2, 3, 4 in B it notes 1 as missing in B, compares 2, notes 3 as missing in A
// and compares 4. Out of order, a compartment present in both would be noted as missing in each.
// The argument passed to the callbacks is false after a compartment noted as missing, and true
// otherwise.
bool PorovnejRadyOddeleni(const TDalsiOddeleni& dalsiA, const TDalsiOddeleni& dalsiB, db::TTable* tabulka,
                          const std::string& adresarA, const std::string& adresarB, const TFPorovnOdd& vyber) {
  const auto zcelaChybi = [&](const TOddeleni& o, const std::string& chybiVe) {
    TMistoRozdilu m;
    m.Odd = o.GetODD();
    PridejRadek(tabulka, "Oddělení " + std::to_string(o.GetODD()) + " ve zdroji " + chybiVe + " zcela chybí.", m);
  };
  // A side without a current compartment is exhausted: every compartment the other still has is missing
  // in it, whichever number it carries, and the walk ends once both are.
  TIndexyUrovni indexy{};
  TOddeleni* a = dalsiA(true);
  TOddeleni* b = dalsiB(true);
  while (a || b) {
    // Asked before each step, so a stop takes effect between compartments. The rows written until
    // then stay in the table, and false tells the caller that they are not the whole result.
    if (ui::StopRequested()) return false;
    if (a && b && a->GetODD() == b->GetODD()) {
      PorovnejDvojici(*a, *b, tabulka, adresarB, adresarA, vyber, indexy);
      // The sides move on only after the pair is compared, since asking a side for its next
      // compartment may replace the one the pointer leads to.
      a = dalsiA(true);
      b = dalsiB(true);
    } else if (a && (!b || a->GetODD() < b->GetODD())) {
      zcelaChybi(*a, adresarB);
      a = dalsiA(false);
    } else {
      zcelaChybi(*b, adresarA);
      b = dalsiB(false);
    }
  }
  return true;
}

// --- table files

namespace {

// The pointer leads into the list passed in, which must outlive it, so a temporary list must not
// be given. Only ASCII letters are folded.
const std::string* NajdiBezOhleduNaVelikost(const std::vector<std::string>& jmena, const std::string& jmeno) {
  for (const std::string& j : jmena)
    if (sys::UpperAscii(j) == sys::UpperAscii(jmeno)) return &j;
  return nullptr;
}

// The tables of a store's data folder and those its module reads from copies of its own.
std::vector<std::string> SouboryDB(const stores::vuz::TModulVuz& m) {
  std::vector<std::string> jmena;
  // With the error code the iteration does not throw: a folder that cannot be listed adds nothing,
  // and the list then holds just the tables the module reads from its own copies.
  std::error_code ec;
  for (fs::directory_iterator it(m.AdresarTabulek(), ec), konec; !ec && it != konec; it.increment(ec)) {
    const std::string jmeno = it->path().filename().string();
    if (sys::UpperAscii(it->path().extension().string()) == ".DB") jmena.push_back(jmeno);
  }
  for (const std::string& jmeno : m.VlastniTabulky())
    if (!NajdiBezOhleduNaVelikost(jmena, jmeno)) jmena.push_back(jmeno);
  // A directory is listed in no particular order; sorting makes the rows of the result come in the
  // same order each time.
  std::sort(jmena.begin(), jmena.end());
  return jmena;
}

}  // namespace

void PorovnejTabulkyAdresaru(TLesniCelek& celek, const stores::vuz::TModulVuz& a, const stores::vuz::TModulVuz& b,
                             db::TTable* tabulka) {
  if (!tabulka) return;
  const fs::path adresarA = a.AdresarTabulek(), adresarB = b.AdresarTabulek();
  // Both lists are kept in variables for the whole function because the counterpart found below is
  // a pointer into the second.
  const std::vector<std::string> vA = SouboryDB(a), vB = SouboryDB(b);
  for (const std::string& jmeno : vA) {
    if (const std::string* protejsek = NajdiBezOhleduNaVelikost(vB, jmeno)) {
      db::TTable tA(celek.Session()), tB(celek.Session());
      // The path is asked of the module instead of being joined from the folder and the name,
      // because the module may read a table from a copy of its own. The counterpart goes by its
      // own spelling, as the names may differ in letter case.
      tA.SetTableName(a.CtenySoubor(jmeno).string());
      tB.SetTableName(b.CtenySoubor(*protejsek).string());
      tA.ReadOnlyTable = tB.ReadOnlyTable = true;
      // A table of either side that cannot be read (damaged, cut) ends the comparison, naming it: what
      // the sides hold cannot be told, and its rows read as missing would be differences that are none.
      tA.Open();
      tB.Open();
      celek.PorovnejPoleTabulek(tA, tB, *tabulka);
      continue;
    }
    PridejRadek(tabulka, "Tabulka \"" + jmeno + "\" chybí v adresáři " + adresarB.string(), {});
  }
  for (const std::string& jmeno : vB)
    if (!NajdiBezOhleduNaVelikost(vA, jmeno))
      PridejRadek(tabulka, "Tabulka \"" + jmeno + "\" chybí v adresáři " + adresarA.string(), {});
}

// --- the driver

namespace {

// First asks the file system whether both paths are one folder, which also sees through links.
// When that cannot confirm it, for example because a path does not exist, the normalized paths are
// compared.
bool StejnyAdresarPorovnani(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec).lexically_normal() == fs::weakly_canonical(b, ec).lexically_normal();
}

// One side of the comparison: its unit's module, opened for reading, let go however the comparison ends.
class TStranaPorovnani {
 public:
  explicit TStranaPorovnani(TLesniCelek& c) : FC(c) {}
  ~TStranaPorovnani() {
    // An exception leaving a destructor would end the program, the more so when the comparison is
    // already ending by another one.
    try {
      FC.SetLOvr98(nullptr);
    } catch (...) {
      // the module has reported its own failure
    }
  }
  TStranaPorovnani(const TStranaPorovnani&) = delete;
  TStranaPorovnani& operator=(const TStranaPorovnani&) = delete;

  // A folder given is opened without asking for it.
  void Otevri(bool jakoZdroj, const std::string& adresar) {
    // This is a reference to the settings shared by the program, not a copy, so the changes
    // outlast this call; PorovnejDvaZdroje puts the former values back. They are set before the
    // module is created, so that it opens under them.
    stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
    n.RezimNacitani = jakoZdroj;
    n.NeptatSeNaAdresar = false;
    n.PovolitNovyAdresar = !jakoZdroj;
    FC.SetLOvr98(new stores::vuz::TOvr98(FC.Session(), stores::TRezimOtevreni::Cteni, adresar));
  }
  fs::path Adresar() const { return FC.FFOvr98()->AdresarZdroje(); }
  void Pojmenuj(const char* modul, const char* data, const char* ciselniky, const char* zud) {
    stores::vuz::TOvr98& m = *FC.FFOvr98();
    // Gives the module and its three databases names of this side, so the two modules open in one
    // session are told apart. First() then sets the compartment table to its beginning, where
    // Dalsi starts, so this must be called before the walk.
    m.Name = modul;
    m.PrepniDatabaziTabulek(stores::vuz::TOvr98::TDatabazeModulu::Data, data);
    m.PrepniDatabaziTabulek(stores::vuz::TOvr98::TDatabazeModulu::Ciselniky, ciselniky);
    m.PrepniDatabaziTabulek(stores::vuz::TOvr98::TDatabazeModulu::Zud, zud);
    m.TB_ODD.First();
  }
  // The next compartment, added to the unit's header in place of the one before; nullptr at the end.
  TOddeleni* Dalsi(bool ukazat) {
    stores::vuz::TOvr98& m = *FC.FFOvr98();
    if (m.TB_ODD.Eof()) return nullptr;
    TOddeleni* o = forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98(m, FC.VcetneBarev);
    // A load that gives no compartment ends this side, just as the end of the table does. Nothing
    // in this method moves the table on; the walk relies on the load to do so.
    if (!o) return nullptr;
    FC.GetLHC()->GetOddeleniMN()->AddElement(o);
    if (ukazat) FC.ZobrazStav("Z taxu 98 načteno oddělení " + std::to_string(o->GetODD()));
    return o;
  }

 private:
  TLesniCelek& FC;
};

}  // namespace

bool PorovnejDvaZdroje(TLesniCelek& A, TLesniCelek& B, db::TTable& tabulka, const TFPorovnOdd& vyber,
                       std::string& adrA, std::string& adrB) {
  const stores::vuz::TNastaveniOvr98 nastaveni = stores::vuz::NastaveniOvr98();
  // Restores the settings on each way out, an exception included. It is declared before the two
  // sides, so it is destroyed after them, and their modules are let go while the settings of the
  // comparison still hold.
  struct TObnovNastaveni {
    const stores::vuz::TNastaveniOvr98& N;
    ~TObnovNastaveni() { stores::vuz::NastaveniOvr98() = N; }
  } obnov{nastaveni};
  TStranaPorovnani a(A), b(B);
  a.Otevri(true, adrA);
  a.Pojmenuj("Ovr98A", "Bp_txP", "Bp_CisP", "Bp_KLMP");
  b.Otevri(false, adrB);
  // The caller's strings are overwritten with the folders really opened, which may not be what was
  // passed in. The notes about missing elements name the sources by them.
  adrA = a.Adresar().string();
  adrB = b.Adresar().string();
  if (StejnyAdresarPorovnani(a.Adresar(), b.Adresar())) {
    // Two sources in one folder cannot differ, so nothing is walked. The answer is true with the
    // table still empty and open; the caller closes it.
    ui::Ui().ShowMessage(kZdrojRovnaSePorovnavanemu, ui::TMessageKind::Warning);
    return true;
  }
  // The files are compared before the walk, so their rows stand in the table ahead of those of the
  // compartments.
  PorovnejTabulkyAdresaru(A, *A.FFOvr98(), *B.FFOvr98(), &tabulka);
  b.Pojmenuj("Ovr98B", "Bp_txV", "Bp_CisV", "Bp_KLMV");
  const bool dobehlo = PorovnejRadyOddeleni([&](bool ukazat) { return a.Dalsi(ukazat); },
                                            [&](bool ukazat) { return b.Dalsi(ukazat); }, &tabulka, adrA, adrB,
                                            vyber);
  // Closed here so that the caller can open the same file again for reading.
  tabulka.Close();
  return dobehlo;
}

namespace {

// A field is quoted only when it holds a separator, a quote or a line break, and quotes inside it
// are doubled: a;"b" becomes "a;""b""".
std::string PoleCSV(const std::string& s) {
  if (s.find_first_of(";\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char z : s) out += z == '"' ? std::string("\"\"") : std::string(1, z);
  return out + "\"";
}

}  // namespace

// Answers an empty string on success and otherwise the message for the user, with the details of
// the error recorded. Only a failed file write is turned into a message; other exceptions go on to
// the caller. The whole content is put together in memory before the file is touched.
std::string ZapisRozdilyCSV(const fs::path& soubor, const TRozdilyZdroju& rozdily) {
  std::string obsah;
  const auto zapis = [&obsah](const std::vector<std::string>& r) {
    for (std::size_t i = 0; i < r.size(); ++i) obsah += (i ? ";" : "") + PoleCSV(r[i]);
    obsah += "\r\n";
  };
  zapis(rozdily.Hlavicka);
  for (const auto& r : rozdily.Radky) zapis(r);
  try {
    db::WriteFileWhole(soubor, obsah);
  } catch (const sys::EFileWriteError& e) {
    if (common::JePlnyDisk(e)) {
      common::ZapisPodrobnostiChyby(e);
      return common::TextPlnehoDisku(soubor);
    }
    common::ZapisPodrobnostiChyby(e);
    return "Soubor \"" + soubor.string() + "\" nelze zapsat: " + common::TextDuvoduZapisuSouboru(e.Code(), soubor) + ".";
  }
  return {};
}

TRozdilyZdroju SrovnejDvaZdroje(TLesniCelek& A, TVyberVlastnosti vyberVlastnosti, TTabulkaRozdilu misto,
                                std::string& adrA, std::string& adrB) {
  TLesniCelek B(A.Session());
  B.infoEdit = A.infoEdit;
  // The place of its own: a private folder of the system's temporary folder.
  std::optional<db::TPrivateFolder> vlastni;
  // Declared outside the try block and before the tables, so the folder is still there when the
  // differences are read back and goes only after the tables in it are closed.
  if (misto == TTabulkaRozdilu::Stranou) vlastni.emplace("dozizi-porovnani");
  const std::string soubor = ((vlastni ? vlastni->Path() : sys::ProgramFolder()) / kSouborRozdilu).string();
  TRozdilyZdroju r;
  try {
    db::TTable tabulka(A.Session());
    tabulka.SetTableName(soubor);
    VytvorTabulkuRozdilu(tabulka);
    TFPorovnOdd vyber;
    bool vybrano = true;
    if (vyberVlastnosti == TVyberVlastnosti::Oknem) vybrano = vyber.ShowModal();
    else vyber.NactiVsechnyPorovnProp();
    if (vybrano) r.Dobehlo = PorovnejDvaZdroje(A, B, tabulka, vyber, adrA, adrB);
    // Still open when the choice was refused or both sources were one folder; a finished walk has
    // closed it already.
    if (tabulka.Active()) tabulka.Close();
  } catch (const std::exception& e) {
    // The place of its own goes with the comparison: a full disk names the folder it was made in.
    if (!vlastni || !common::JePlnyDisk(e)) throw;
    common::ZapisPodrobnostiChyby(e);
    // Names the folder above, because the private one is gone by the time the user reads the
    // message.
    throw stores::EChybaZdroje(common::TextPlnehoDisku(vlastni->Path().parent_path()));
  }
  if (r.Dobehlo) {
    db::PauseAtLockStep("read the differences back");
    // The result is taken from the table just written, so the caller gets plain texts that depend
    // neither on the file nor on the session. The header comes from the table's own fields and
    // stays in step with the field list.
    db::TTable rozdily(A.Session());
    rozdily.SetTableName(soubor);
    rozdily.ReadOnlyTable = true;
    rozdily.Open();
    for (int i = 0; i < rozdily.FieldCount(); ++i) r.Hlavicka.push_back(rozdily.Fields(i).FieldName());
    for (rozdily.First(); !rozdily.Eof(); rozdily.Next()) {
      std::vector<std::string> radek;
      for (int i = 0; i < rozdily.FieldCount(); ++i) radek.push_back(rozdily.Fields(i).AsString());
      r.Radky.push_back(std::move(radek));
    }
    rozdily.Close();
  }
  // Three endings are told apart: not finished, finished with no rows, and finished with
  // differences. The rows are read only after a finished run, so an empty list alone would not
  // mean that the sources agree.
  A.ZobrazStav(!r.Dobehlo ? kKontrolaUkoncena : r.Radky.empty() ? kKontrolaBezRozdilu : kKontrolaProvedena);
  return r;
}

}  // namespace dozizi::app
