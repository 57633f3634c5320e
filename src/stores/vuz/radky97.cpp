// radky97.cpp — the row mapping of a VUZ 97 table set: one column list per table, walked by the shared
// reader and writer of the VUZ rows, and the rules that are not plain copies.
#include "stores/vuz/radky97.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

using H = THodnota;
using model::TLesniPrvek;

// Reads from the row the table currently stands on. Nothing here moves the cursor, so the caller
// has to place it first. The result goes straight into the element, column by column in list
// order.
void Cti97(TLesniPrvek& e, TOvr& m, db::TTable& t, const TSeznamSloupcu& s) {
  TKontext k{m, t, false};
  CtiRadek(e, k, s, TCast::Data);
}

// Sets the columns, then posts, saves and puts the row in edit state again.
void Pis97(TLesniPrvek& e, TOvr& m, db::TTable& t, const TSeznamSloupcu& s) {
  TKontext k{m, t, false};
  // The columns can be set only while the row is being edited, so this precedes the walk over the
  // list. Callers that have already opened the row, as UlozRadekJP_97 does, keep their pending
  // values, and these are posted together with the rest.
  EditujKdyzNeni(t);
  PisRadek(e, k, s, TCast::Data);
  PostujUlozEdituj(t);
}

// --- plug-in rules

// A code handed to a number column as KodCislemVuz97 gives it: blank (or not digits alone) stays empty.
void PisKodCislem97(db::TField& f, const std::string& kod) {
  const std::string v = KodCislemVuz97(kod);
  // Clearing leaves a null rather than 0. CtiTextCisla depends on it to tell a missing code from
  // the code 0 when the row is read again.
  if (v.empty()) f.Clear();
  else f.SetAsFittingText(v);
}
void PisCislemNeboPrazdne(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  // A column may be written from a different property than the one it is read into. Without
  // VlastnostPis, both directions use Vlastnost.
  PisKodCislem97(f, CtiText(e, s.VlastnostPis ? s.VlastnostPis : s.Vlastnost));
}
// The stand's manager: VUZ 97 keeps three characters of it, as its stores always have; a longer code
// (a manager's eight-digit number) is stored cut, named and counted (NezapsaneVuz).
void PisOlh97(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k) {
  // The cast holds because this rule is listed only in the stand's columns. Putting it in another
  // element's list would make the cast invalid.
  k.Modul.PisTextDoSloupce(k.Tabulka, f, CtiText(e, s.Vlastnost), static_cast<model::TPorost&>(e).GetCeleOznaceni());
}
// A number column read as text: empty stays empty.
void CtiTextCisla(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  PisText(e, s.Vlastnost, f.IsNull() ? std::string() : f.AsString());
}

// The KATEGORIE column is write-only in its list (Cist is false). It gets the integer form of the
// stand's category, while the category elements themselves are read from their own rows by
// NactiRadekKTG_97.
void PisKategorii(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  f.SetAsInteger(e.GetKategorie1Mn()->GetKATEGORIEint());
}

// Organisation levels 1 and 2: level 1 is added when either is above 0, level 2 when it is.
void CtiOrgUrovne97(TLesniPrvek& e, const db::TField&, const TSloupecRadku&, TKontext& k) {
  // Both levels are taken from the row itself, not from the field passed in. The rule therefore
  // hangs on ORG_UROVEN1 alone and ORG_UROVEN2 is listed with Cist false; reading on both columns
  // would add the levels twice.
  auto& porost = static_cast<model::TPorost&>(e);
  const std::int64_t u1 = k.Tabulka.FieldByName("ORG_UROVEN1").AsInteger();
  const std::int64_t u2 = k.Tabulka.FieldByName("ORG_UROVEN2").AsInteger();
  // Adds one level at the end of the set and picks it up again as the last element, so it relies
  // on SetNovyPrvek appending. The number serves as the key, as the value and as the original
  // designation.
  const auto pridej = [&](std::int64_t u) {
    model::TOrg_UrovenMN* mn = porost.GetOrg_UrovenMn();
    mn->SetNovyPrvek(std::to_string(u));
    auto* uroven = static_cast<TLesniPrvek*>(mn->Get(mn->GetCount() - 1));
    PisCele(*uroven, "ORG_UROVEN", u);
    uroven->SetPuvodni_oznaceni(std::to_string(u));
  };
  // The position in the set decides the column on writing, so an empty level 1 is still added when
  // level 2 exists. For 0 and 5 the set becomes 0, 5 and the 5 returns to ORG_UROVEN2; for 3 and 0
  // it holds just 3; for 0 and 0 nothing is added.
  if (u1 > 0 || u2 > 0) pridej(u1);
  if (u2 > 0) pridej(u2);
}
void PisOrgUroven97(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  // The level's position is the last character of the column name: ORG_UROVEN2 gives '2' - '0' =
  // 2, which is index 1 in the set. A column using this rule must therefore end in a single digit
  // from 1 up.
  const int poradi = s.Sloupec[std::char_traits<char>::length(s.Sloupec) - 1] - '0';
  model::TOrg_UrovenMN* mn = static_cast<model::TPorost&>(e).GetOrg_UrovenMn();
  // When the stand has fewer levels than the position asked for, the column is left untouched
  // instead of being set to 0.
  if (mn->GetCount() >= poradi) f.SetAsInteger(static_cast<model::TOrg_Uroven*>(mn->Get(poradi - 1))->GetORG_UROVEN());
}

// The owner columns of the land rows come from the owning stand and are never read back.
void PisMajKod97(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  // A land element without an owning stand gives a blank code, which PisKodCislem97 stores as
  // null.
  model::TPorost* p = static_cast<model::TLesniPlosnyPrvek&>(e).OwnerPorost();
  PisKodCislem97(f, p ? CtiText(*p, "MAJ_KOD") : std::string());
}
void PisMajDruh97(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  model::TPorost* p = static_cast<model::TLesniPlosnyPrvek&>(e).OwnerPorost();
  // Unlike the owner's code, the owner's kind becomes 0, not null, when there is no owning stand.
  f.SetAsInteger(p ? CtiCele(*p, "MAJ_DRUH") : 0);
}

void CtiZpZad97(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  // The property is a whole number while the store keeps this column as text; the felling rows
  // read and write the same column name as a string. Hence the conversion from the field's text.
  PisCele(e, s.Vlastnost, common::NaCeleCislo(f.AsString()));
}
void PisTrim97(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  // The species of a planting row is read as the element's key but written from the plain
  // property, with surrounding blanks removed.
  f.SetAsFittingText(common::Trimmed(CtiText(e, s.Vlastnost)));
}

// --- column lists

const TSloupecRadku kId97{.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false};
// Like the ID column, the link is read into the element but not written back by the lists that
// contain it (Psat is false). Changing it on the element has no effect on the stored row through
// these lists.
const TSloupecRadku kVazba97{.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false};

const TSeznamSloupcu& SloupceODD97() {
  // Built on the first call and shared afterwards, as are the other lists. The returned reference
  // stays valid for the rest of the run, and the list must not be altered.
  static const TSeznamSloupcu s = {{.Sloupec = "ODD", .Hodnota = H::Cele, .Vlastnost = "ODD", .Cti = CtiCisloOddeleni, .Pis = PisKlic}};
  return s;
}

const TSeznamSloupcu& SloupceDIL97() {
  static const TSeznamSloupcu s = {
      kId97, kVazba97, {.Sloupec = "DIL", .Hodnota = H::Text, .Vlastnost = "DIL", .Cti = CtiKlicZVlastnosti, .Pis = PisKlic}};
  return s;
}

const TSeznamSloupcu& SloupcePOR97() {
  // Codes that the model holds as text and the store as numbers use the pair CtiTextCisla and
  // PisCislemNeboPrazdne, so blank and null correspond in both directions. Some names differ
  // between the two sides: ZVL_STATUS goes with ZVL_STATUT and OLH with OLH_98.
  static const TSeznamSloupcu s = {
      kId97,
      kVazba97,
      {.Sloupec = "MAJ_KOD", .Hodnota = H::Text, .Vlastnost = "MAJ_KOD", .Cti = CtiTextCisla, .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "MAJ_DRUH", .Hodnota = H::Cele, .Vlastnost = "MAJ_DRUH"},
      {.Sloupec = "POR", .Hodnota = H::Text, .Vlastnost = "POR", .Cti = CtiKlic, .Pis = PisKlic},
      {.Sloupec = "KATEGORIE", .Hodnota = H::Cele, .Cist = false, .Pis = PisKategorii},
      {.Sloupec = "PAS_OHR", .Hodnota = H::Text, .Vlastnost = "PAS_OHR", .Pis = PisKodJakCte},
      {.Sloupec = "LES_OBL", .Hodnota = H::Text, .Vlastnost = "LES_OBL"},
      {.Sloupec = "KAT_SPEC", .Hodnota = H::Cele, .Vlastnost = "KAT_SPEC"},
      {.Sloupec = "ZVL_STATUS", .Hodnota = H::Text, .Vlastnost = "ZVL_STATUT", .Cti = CtiTextCisla,
       .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "ORG_UROVEN1", .Hodnota = H::Cele, .Cti = CtiOrgUrovne97, .Pis = PisOrgUroven97},
      {.Sloupec = "ORG_UROVEN2", .Hodnota = H::Cele, .Cist = false, .Pis = PisOrgUroven97},
      {.Sloupec = "SDR_POR", .Hodnota = H::Text, .Vlastnost = "SDR_POR"},
      {.Sloupec = "DRUH_POZ", .Hodnota = H::Text, .Vlastnost = "DRUH_POZ", .Cti = CtiTextCisla, .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "OLH", .Hodnota = H::Text, .Vlastnost = "OLH_98", .Pis = PisOlh97},
  };
  return s;
}

const TSeznamSloupcu& SloupceKTG97() {
  static const TSeznamSloupcu s = {
      kId97, kVazba97, {.Sloupec = "Ktg_str", .Hodnota = H::Text, .Vlastnost = "KATEGORIE", .Cti = CtiKlic, .Pis = PisKlic}};
  return s;
}

const TSeznamSloupcu& SloupcePSK97() {
  // The area PSK_P is read into the property of that name but written from Plocha, so a change
  // made to PSK_P alone does not reach the store.
  static const TSeznamSloupcu s = {
      kId97,
      kVazba97,
      {.Sloupec = "PSK", .Hodnota = H::Text, .Vlastnost = "PSK", .Cti = CtiKlic, .Pis = PisKlic},
      {.Sloupec = "LES_URAD", .Hodnota = H::Cele, .Vlastnost = "LLES_URAD"},
      {.Sloupec = "KU_KOD", .Hodnota = H::Cele, .Vlastnost = "KU_KOD"},
      {.Sloupec = "LT", .Hodnota = H::Text, .Vlastnost = "LT"},
      {.Sloupec = "SLT", .Hodnota = H::Text, .Vlastnost = "SLT"},
      {.Sloupec = "PRIB_VZD", .Hodnota = H::Cele, .Vlastnost = "PRIB_VZD"},
      {.Sloupec = "HOSP_TVAR", .Hodnota = H::Text, .Vlastnost = "HOSP_TVAR"},
      {.Sloupec = "TER_TYP", .Hodnota = H::Text, .Vlastnost = "TER_TYP", .Cti = CtiTextCisla, .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "Terenni_skupina", .Hodnota = H::Text, .Vlastnost = "Terenni_skupina"},
      {.Sloupec = "Uzivatel", .Hodnota = H::Cele, .Vlastnost = "Uzivatel"},
      {.Sloupec = "HOSP_ZP", .Hodnota = H::Cele, .Vlastnost = "HOSP_ZP"},
      {.Sloupec = "PSK_P", .Hodnota = H::Real, .Vlastnost = "PSK_P", .VlastnostPis = "Plocha"},
      {.Sloupec = "PSK_P0", .Hodnota = H::Real, .Vlastnost = "PSK_P0"},
      {.Sloupec = "PSK_V", .Hodnota = H::Real, .Vlastnost = "PSK_V"},
      {.Sloupec = "KVAL_P", .Hodnota = H::Cele, .Vlastnost = "KVAL_P"},
      {.Sloupec = "POT_VLAST", .Hodnota = H::Cele, .Vlastnost = "POT_VLAST"},
      {.Sloupec = "SKUPPARC", .Hodnota = H::Text, .Vlastnost = "SKUPPARC"},
      {.Sloupec = "DAN", .Hodnota = H::Text, .Vlastnost = "DAN"},
  };
  return s;
}

// HS is written first: the module's HS rule copies the management set's values, which the storey's
// own then overwrite.
const TSeznamSloupcu& SloupceETAZ97() {
  // The storey's PRO_, TV_ and TO_ values are absent here because they live in proposal rows.
  // NactiRadekETAZ_97 collects them, UlozRadekETAZ_97 writes the first group and UlozRadekDREV_97
  // the other two.
  static const TSeznamSloupcu s = {
      kId97,
      kVazba97,
      {.Sloupec = "ETAZ", .Hodnota = H::Text, .Vlastnost = "ETAZ", .Cti = CtiKlic, .Pis = PisKlic},
      {.Sloupec = "HS", .Hodnota = H::Cele, .Vlastnost = "HS"},
      {.Sloupec = "ETAZ_PP", .Hodnota = H::Real, .Vlastnost = "ETAZ_PP"},
      {.Sloupec = "ETAZ_PS", .Hodnota = H::Real, .Vlastnost = "ETAZ_PS"},
      {.Sloupec = "OBMYTI", .Hodnota = H::Cele, .Vlastnost = "OBMYTI"},
      {.Sloupec = "OBN_DOBA", .Hodnota = H::Cele, .Vlastnost = "OBN_DOBA"},
      {.Sloupec = "POC_OBNOVY", .Hodnota = H::Cele, .Vlastnost = "POC_OBNOVY"},
      {.Sloupec = "VEK", .Hodnota = H::Cele, .Vlastnost = "VEK"},
      {.Sloupec = "ZAKM", .Hodnota = H::Cele, .Vlastnost = "ZAKM"},
      {.Sloupec = "Metoda_zjisteni_zasoby", .Hodnota = H::Cele, .Vlastnost = "M_Z_ZASOBY"},
      {.Sloupec = "Rok_zjisteni_zasoby", .Hodnota = H::Cele, .Vlastnost = "Rok_zjisteni_zasoby"},
      {.Sloupec = "MZD", .Hodnota = H::Text, .Vlastnost = "MZDs", .Cti = CtiMZD, .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "HOSP_TV", .Hodnota = H::Text, .Vlastnost = "HOSP_TV"},
  };
  return s;
}

const TSeznamSloupcu& SloupceDREV97() {
  // Two columns are not named like their properties: DR_ZAS_CELK belongs to DR_ZAS_CEL and
  // PUVOD_DR to DR_PUVOD. GEN_KLAS has a special rule only for reading, IMISE only for writing.
  static const TSeznamSloupcu s = {
      kId97,
      kVazba97,
      {.Sloupec = "DR_ZKR", .Hodnota = H::Text, .Vlastnost = "DR_ZKR", .Cti = CtiKlic, .Pis = PisKlic},
      {.Sloupec = "ZAST", .Hodnota = H::Cele, .Vlastnost = "ZAST"},
      {.Sloupec = "TLOUSTKA", .Hodnota = H::Cele, .Vlastnost = "TLOUSTKA"},
      {.Sloupec = "VYSKA", .Hodnota = H::Cele, .Vlastnost = "VYSKA"},
      {.Sloupec = "BON_A", .Hodnota = H::Cele, .Vlastnost = "BON_A"},
      {.Sloupec = "ZAS_TAB_HA", .Hodnota = H::Cele, .Vlastnost = "ZAS_TAB_HA"},
      {.Sloupec = "DR_ZAS_HA", .Hodnota = H::Cele, .Vlastnost = "DR_ZAS_HA"},
      {.Sloupec = "DR_ZAS_CELK", .Hodnota = H::Cele, .Vlastnost = "DR_ZAS_CEL"},
      {.Sloupec = "POCET_KMENU", .Hodnota = H::Cele, .Vlastnost = "POCET_KMENU"},
      {.Sloupec = "VYCETNI_ZAKLADNA", .Hodnota = H::Real, .Vlastnost = "VYCETNI_ZAKLADNA"},
      {.Sloupec = "GEN_KLAS", .Hodnota = H::Text, .Vlastnost = "GEN_KLAS", .Cti = CtiGenKlas},
      {.Sloupec = "VYB_STR", .Hodnota = H::Text, .Vlastnost = "VYB_STR"},
      {.Sloupec = "PUVOD_DR", .Hodnota = H::Text, .Vlastnost = "DR_PUVOD"},
      {.Sloupec = "IMISE", .Hodnota = H::Text, .Vlastnost = "IMISE", .Pis = PisImise},
      {.Sloupec = "PROC_SOUS", .Hodnota = H::Cele, .Vlastnost = "PROC_SOUS"},
      {.Sloupec = "DR_KVAL", .Hodnota = H::Text, .Vlastnost = "DR_KVAL", .Cti = CtiTextCisla, .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "BON_R", .Hodnota = H::Cele, .Vlastnost = "BON_R"},
      {.Sloupec = "Vi", .Hodnota = H::Real, .Vlastnost = "Vi"},
      {.Sloupec = "METODA_ZJISTENI_PRIRUSTU", .Hodnota = H::Cele, .Vlastnost = "METODA_ZJISTENI_PRIRUSTU"},
      {.Sloupec = "DR_CBP", .Hodnota = H::Cele, .Vlastnost = "DR_CBP"},
      {.Sloupec = "PLOCHA_DREVINY", .Hodnota = H::Real, .Vlastnost = "PLOCHA_DREVINY"},
      {.Sloupec = "ZPZADZAS", .Hodnota = H::Text, .Vlastnost = "ZPZADZAS"},
  };
  return s;
}

const TSeznamSloupcu& SloupcePOSKOZ97() {
  // There is no ID column in this list, which is why NactiRadekPOSKOZ_97 sets the element's own id
  // to 0 before reading.
  static const TSeznamSloupcu s = {
      {.Sloupec = "Vazba", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "Druh_poskozeni", .Hodnota = H::Cele, .Vlastnost = "POSKOZ_D", .Cti = CtiKlic, .Pis = PisKlic},
      {.Sloupec = "Stupen_poskozeni", .Hodnota = H::Cele, .Vlastnost = "POSKOZ_R"},
  };
  return s;
}

const TSeznamSloupcu& SloupceZAL97() {
  // These are columns of a proposal row, so several names match those set in UlozRadekDREV_97. The
  // kind of work is read as plain text, but written as a number or left null.
  static const TSeznamSloupcu s = {
      kId97,
      kVazba97,
      {.Sloupec = "N_Druh_Vykonu", .Hodnota = H::Text, .Vlastnost = "ZAL_DRUH", .Pis = PisCislemNeboPrazdne},
      {.Sloupec = "N_Plocha", .Hodnota = H::Real, .Vlastnost = "ZAL_P"},
      {.Sloupec = "N_Zkratka_dreviny", .Hodnota = H::Text, .Vlastnost = "ZAL_DR", .Cti = CtiKlic, .Pis = PisTrim97},
      {.Sloupec = "N_Procento", .Hodnota = H::Cele, .Vlastnost = "ZAL_DR_P"},
      {.Sloupec = "ZpZadTV", .Hodnota = H::Cele, .Vlastnost = "ZpZadZal", .Cti = CtiZpZad97},
  };
  return s;
}

// The values index the name arrays in SestavPlochu97 and the three lists in SloupcePlochy97. A
// reordered or added kind needs the same change in all of them.
enum TDruhPlochy97 { kBezlesi97, kJiny97, kOstatni97 };

// Builds the list for one kind of land from a shared middle part and a few columns that depend on
// the kind. The list stores bare pointers to the names; they outlive this call because they all
// point to string literals.
TSeznamSloupcu SestavPlochu97(TDruhPlochy97 druh) {
  const char* klic = druh == kBezlesi97 ? "BZL" : druh == kJiny97 ? "JP" : "OST";
  static const char* const p0[] = {"BZL_P0", "JP_P0", "OST_P0"};
  static const char* const p[] = {"BZL_P", "JP_P", "OST_P"};
  static const char* const v[] = {"BZL_V", "JP_V", "OST_V"};
  static const char* const vyuz[] = {"BZL_VYUZ", "JP_VYUZ", "OST_VYUZ"};
  TSeznamSloupcu s = {kId97, kVazba97, {.Sloupec = klic, .Hodnota = H::Cele, .Vlastnost = klic, .Cti = CtiKlic, .Pis = PisKlic}};
  if (druh == kJiny97) s.push_back({.Sloupec = "JP_PUPFL", .Hodnota = H::Text, .Vlastnost = "JP_PUPFL"});
  // The two owner columns have no property and are not read, as their values come from the stand.
  // The area is read into the kind's own property, such as JP_P, but written from Plocha.
  const TSeznamSloupcu dalsi = {
      {.Sloupec = "MAJ_KOD", .Hodnota = H::Text, .Cist = false, .Pis = PisMajKod97},
      {.Sloupec = "MAJ_DRUH", .Hodnota = H::Cele, .Cist = false, .Pis = PisMajDruh97},
      {.Sloupec = "KU_KOD", .Hodnota = H::Cele, .Vlastnost = "KU_KOD"},
      {.Sloupec = "LES_URAD", .Hodnota = H::Cele, .Vlastnost = "LLES_URAD"},
      {.Sloupec = p0[druh], .Hodnota = H::Real, .Vlastnost = p0[druh]},
      {.Sloupec = p[druh], .Hodnota = H::Real, .Vlastnost = p[druh], .VlastnostPis = "Plocha"},
      {.Sloupec = v[druh], .Hodnota = H::Real, .Vlastnost = v[druh]},
      {.Sloupec = "KVAL_P", .Hodnota = H::Cele, .Vlastnost = "KVAL_P"},
  };
  s.insert(s.end(), dalsi.begin(), dalsi.end());
  // Treeless land has no DRUH_POZ in its list, whereas the other two kinds carry it as a number
  // that may be null.
  if (druh != kBezlesi97)
    s.push_back({.Sloupec = "DRUH_POZ", .Hodnota = H::Text, .Vlastnost = "DRUH_POZ", .Cti = CtiTextCisla,
                 .Pis = PisCislemNeboPrazdne});
  s.push_back({.Sloupec = vyuz[druh], .Hodnota = H::Text, .Vlastnost = vyuz[druh], .Pis = PisVolnyText});
  s.push_back({.Sloupec = "POT_VLAST", .Hodnota = H::Cele, .Vlastnost = "POT_VLAST"});
  s.push_back({.Sloupec = "SKUPPARC", .Hodnota = H::Text, .Vlastnost = "SKUPPARC"});
  s.push_back({.Sloupec = "Vyuziti", .Hodnota = H::Text, .Vlastnost = "VYUZITI"});
  return s;
}

const TSeznamSloupcu& SloupcePlochy97(TDruhPlochy97 druh) {
  // The order must follow TDruhPlochy97, since the kind is used directly as the index. All three
  // lists are built on the first call, whichever kind is asked for.
  static const TSeznamSloupcu s[3] = {SestavPlochu97(kBezlesi97), SestavPlochu97(kJiny97), SestavPlochu97(kOstatni97)};
  return s[druh];
}

// Runs a reader; a failure is reported with the element's designation and the element keeps what was
// read before it.
template <class T, class F>
void SeStrazi97(const char* zprava, T& e, F&& f) {
  try {
    f();
  } catch (const db::ETooLong&) {
    // Handlers are tried from the top, so this one has to stay ahead of the general one, which
    // could otherwise reduce the error to a message.
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    // After the message the function returns normally, so the caller goes on with its next step.
    // This is how NactiRadekDREV_97 can still read the fellings after the species row itself has
    // failed.
    ui::Ui().ShowMessage(zprava + e.GetCeleOznaceni(), ui::TMessageKind::Error);
  }
}

// A writer of a land row: a failure removes the row inserted for the element and refuses the command,
// naming the row: the store is written whole or not at all.
template <class T, class F>
void ZapisSeStrazi97(T& e, db::TTable& t, F&& f) {
  try {
    f();
  } catch (...) {
    // The clean-up has its own try block so that a failing Cancel or Delete cannot replace the
    // refusal raised below it.
    try {
      if (t.State() != db::TDataSetState::Browse) t.Cancel();
      if (!t.IsEmpty()) t.Delete();
    } catch (const std::exception&) {
      // The session is not committed: a row that cannot be removed goes with it.
    }
    OdmitniRadek(t, OznaceniRadku(e));
  }
}

// One proposal row for the storey (Tb_navrh1): kind, species, then the columns `vypln` sets.
void NovyNavrh97(TOvr& m, int druh, const std::string& drevina, const std::function<void(db::TTable&)>& vypln) {
  // The row is filled inside the callback and posted only afterwards. The kinds passed in this
  // file are 10 for the main felling, 11 for the thinning and 12 for the storey's PRO_ values.
  m.PridejRadek(TRadek97::Navrh, [&](db::TTable& t) {
    t.FieldByName("N_Druh_vykonu").SetAsInteger(druh);
    t.FieldByName("N_Zkratka_dreviny").SetAsFittingText(drevina);
    vypln(t);
  });
  PostujUlozEdituj(m.Tb_navrh1);
}

// Compared to three decimal places rather than exactly, so that a calculation residue such as
// 0.00001 does not count as a given area and create a proposal row.
bool Nulove97(double v) { return common::ShodneNaMista(3, v, 0); }

// Whether the storey's thinning and main felling have proposal rows in the store: the thinning when the
// storey gives its area, urgency or count of interventions, the main felling when it gives its area or
// urgency.
bool MaProbirku97(model::TEtaz& et) {
  // One given value is enough: a storey with area 0, blank urgency and two interventions still has
  // a thinning. UlozRadekDREV_97 and OhlasNezapsaneVuz97 share this test, so the report matches
  // what is written.
  return !Nulove97(CtiReal(et, "TV_P")) || !common::Trimmed(CtiText(et, "TV_NAL")).empty() || CtiCele(et, "TV_POC") != 0;
}
bool MaTezbu97(model::TEtaz& et) {
  return !Nulove97(CtiReal(et, "TO_P")) || !common::Trimmed(CtiText(et, "TO_NAL")).empty();
}

}  // namespace

void OhlasNezapsaneVuz97(model::TOddeleni& o, TPoctyNezapsanychVuz& pocty, TDaneHodnotyVuz dane) {
  // Starts from the general list of values the store cannot hold and adds the felling volumes that
  // would be lost. Nothing is shown until the whole compartment has been walked, so the user gets
  // a single report.
  TNezapsaneVuz nezapsane = NezapsaneVuz(o, dane, TCilVuz::Vuz97);
  PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
    PrvkyMnoziny<model::TPorost>(d.GetPorostMN(), [&](model::TPorost& p) {
      PrvkyMnoziny<model::TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](model::TPorostniSkupina& s) {
        PrvkyMnoziny<model::TEtaz>(s.GetEtazMN(), [&](model::TEtaz& e) {
          const bool probirka = MaProbirku97(e), tezba = MaTezbu97(e);
          // With both proposals present, every species volume has a row to go to, so the species
          // need not be visited.
          if (probirka && tezba) return;
          PrvkyMnoziny<model::TDrevina>(e.GetDrevinaMN(), [&](model::TDrevina& dr) {
            // Checks each species against both proposals. If the storey has a thinning but no main
            // felling, a species with DR_TV 20 and DR_TO 12 is reported for the 12 alone. A volume
            // of 0 is skipped, because it reads back as 0 anyway.
            for (const auto& [ma, sloupec, druh, udaje] :
                 {std::tuple{probirka, "DR_TV", "výchovné", "plochou, naléhavostí nebo počtem zásahů"},
                  std::tuple{tezba, "DR_TO", "obnovní", "plochou nebo naléhavostí"}})
              if (const std::int64_t objem = CtiCele(dr, sloupec); !ma && objem != 0)
                nezapsane.Udaje.push_back("Dřevina (" + OznaceniRadku(dr) + "): objem těžby " + druh + " " + sloupec +
                                          " " + std::to_string(objem) +
                                          " se do skladu VUZ 97 nezapíše: ten drží objem jen v návrhu těžby etáže s " +
                                          udaje + ", a etáž nemá ani jedno; zpět se přečte 0.");
          });
        });
      });
    });
  });
  OhlasNezapsaneVuz(nezapsane, pocty);
}

// --- compartments to stands

void NactiRadekODD_97(model::TOddeleni& e, TOvr& m) { Cti97(e, m, m.TB_ODD, SloupceODD97()); }
// The readers and writers of ODD, DIL and POR have no guard of their own, so an exception passes
// straight to the caller.
void UlozRadekODD_97(model::TOddeleni& e, TOvr& m) { Pis97(e, m, m.TB_ODD, SloupceODD97()); }
void NactiRadekDIL_97(model::TDilec& e, TOvr& m) { Cti97(e, m, m.TB_DL, SloupceDIL97()); }
void UlozRadekDIL_97(model::TDilec& e, TOvr& m) { Pis97(e, m, m.TB_DL, SloupceDIL97()); }
void NactiRadekPOR_97(model::TPorost& e, TOvr& m) { Cti97(e, m, m.TB_Porost, SloupcePOR97()); }

void UlozRadekPOR_97(model::TPorost& e, TOvr& m) {
  Pis97(e, m, m.TB_Porost, SloupcePOR97());
  // This is a copy, so the blank line added below for an empty text does not appear in the stand
  // itself.
  std::vector<std::string> radky = e.GetPOR_TEXT()->Lines;
  if (radky.empty()) radky.emplace_back();   // a stand without text still has its one note row
  // Each line becomes its own note row, added in the order of the text: three lines give three
  // rows.
  for (const std::string& r : radky) {
    m.PridejRadek(TRadek97::POR_POZN,
                  [&](db::TTable& t) { m.PisTextDoSloupce(t, t.FieldByName("POZNAMKA"), r, e.GetCeleOznaceni()); });
    PostujUlozEdituj(m.TB_POR_POZN);
  }
}

void NactiRadekKTG_97(model::TKategorie1& e, TOvr& m) {
  SeStrazi97("Chyba při načítání kategorie : ", e, [&] { Cti97(e, m, m.TB_PREKRYV, SloupceKTG97()); });
}
void UlozRadekKTG_97(model::TKategorie1& e, TOvr& m) { Pis97(e, m, m.TB_PREKRYV, SloupceKTG97()); }

void NactiRadekPSK_97(model::TPorostniSkupina& e, TOvr& m) {
  Cti97(e, m, m.TB_SK, SloupcePSK97());
  db::TTable& pozn = m.TB_PS_POZN;
  // The writer leaves this table in edit state, so pending changes are posted before the cursor
  // moves.
  PostujKdyzEdituje(pozn);
  pozn.First();
  // Without a note row the text is set to empty, so the element does not keep an older one. When
  // there are more rows, only the first is used.
  PisText(e, "PSK_TEXT", pozn.Eof() ? std::string() : pozn.FieldByName("Poznamka").AsString());
}

void UlozRadekPSK_97(model::TPorostniSkupina& e, TOvr& m) {
  Pis97(e, m, m.TB_SK, SloupcePSK97());
  const std::string text = CtiText(e, "PSK_TEXT");
  // Unlike the stand's text, this one goes into a single row as a whole, and the row is added even
  // when the text is empty.
  m.PridejRadek(TRadek97::PS_POZN,
                [&](db::TTable& t) { m.PisTextDoSloupce(t, t.FieldByName("Poznamka"), text, e.GetCeleOznaceni()); });
  PostujUlozEdituj(m.TB_PS_POZN);
}

// --- storeys and species

void NactiRadekETAZ_97(model::TEtaz& e, TOvr& m) {
  Cti97(e, m, m.TB_ETAZ, SloupceETAZ97());
  // Ties one view of the proposal rows to the storey properties it fills. The three views share
  // the area and urgency columns and differ in the last value, which is a count of interventions
  // or, for the main felling, a reason.
  struct TPohled {
    db::TTable* V;
    const char* Plocha;
    const char* Nal;
    const char* Pocet;   // nullptr: the reason instead
  };
  for (const TPohled& p : {TPohled{&m.TB_Pror, "PRO_P", "PRO_NAL", "PRO_POC"}, {&m.TB_NAVRH, "TV_P", "TV_NAL", "TV_POC"},
                           {&m.TB_TEZOB, "TO_P", "TO_NAL", nullptr}}) {
    db::TTable& v = *p.V;
    // No rows means nothing is proposed. The properties are reset explicitly so that values from
    // an earlier read do not survive.
    if (BezRadku(v)) {
      PisReal(e, p.Plocha, 0);
      PisText(e, p.Nal, "");
      if (p.Pocet) PisCele(e, p.Pocet, 0);
      else PisText(e, "TO_DUVOD", "");
      continue;
    }
    PostujKdyzEdituje(v);
    // The first row is the one that counts: UlozRadekDREV_97 puts the area in the first species
    // row and 0 in those after it. Reading another row would give area 0.
    v.First();
    PisReal(e, p.Plocha, common::Zaokrouhli6(v.FieldByName("N_Plocha").AsFloat()));
    PisText(e, p.Nal, v.FieldByName("N_Nalehavost").AsString());
    if (p.Pocet) PisCele(e, p.Pocet, v.FieldByName("Pocet_Zasahu").AsInteger());
    else PisText(e, "TO_DUVOD", v.FieldByName("Duvod").AsString());
  }
}

void UlozRadekETAZ_97(model::TEtaz& e, TOvr& m) {
  Pis97(e, m, m.TB_ETAZ, SloupceETAZ97());
  const double proP = CtiReal(e, "PRO_P");
  const std::string proNal = common::Trimmed(CtiText(e, "PRO_NAL"));
  const std::int64_t proPoc = CtiCele(e, "PRO_POC");
  // With nothing given, no row is written, and the reader turns the missing row back into zeros
  // and blanks.
  if (Nulove97(proP) && proNal.empty() && proPoc == 0) return;
  // This proposal belongs to the storey as a whole, so it carries the fixed code "000" in place of
  // a species.
  NovyNavrh97(m, 12, "000", [&](db::TTable& t) {
    t.FieldByName("N_Plocha").SetAsFloat(proP);
    t.FieldByName("N_Nalehavost").SetAsFittingText(proNal);
    t.FieldByName("Pocet_Zasahu").SetAsInteger(proPoc);
  });
}

void NactiRadekDREV_97(model::TDrevina& e, TOvr& m) {
  SeStrazi97("Chyba při načítání dřeviny : ", e, [&] { Cti97(e, m, m.TB_DR, SloupceDREV97()); });
  // The species code is the search key for both felling views below, so the species row has to be
  // read first.
  const std::string kod = CtiText(e, "DR_ZKR");
  SeStrazi97("Chyba při načítání těžby výchovné : ", e, [&] {
    // The empty check comes first, so the search runs only when there are rows. A successful
    // search leaves the view on the species' row, from which the fields are then read.
    if (!BezRadku(m.TB_NAVRH) && m.HL_NAVRH.FindText(kod, true)) {
      const db::TTable& v = m.TB_NAVRH;
      // The store holds these as real numbers, the model as whole ones. llround rounds halves away
      // from zero, so 12.5 becomes 13.
      PisCele(e, "DR_TV", std::llround(v.FieldByName("N_Objem").AsFloat()));
      PisCele(e, "N_ProcentoTV", std::llround(v.FieldByName("N_Procento").AsFloat()));
      PisCele(e, "N_ObjemHaTV", std::llround(v.FieldByName("N_ObjemHa").AsFloat()));
      PisText(e, "ZpZadTV", v.FieldByName("ZpZadTV").AsString());
    } else {
      PisCele(e, "DR_TV", 0);
      PisCele(e, "N_ProcentoTV", 0);
      PisCele(e, "N_ObjemHaTV", 0);
      PisText(e, "ZpZadTV", "");
    }
  });
  SeStrazi97("Chyba při načítání těžby obnovní : ", e, [&] {
    // Kept apart from the search result because the two failures differ: an empty view means no
    // main felling is proposed, while a view with rows but without this species calls for the
    // warning.
    const bool prazdny = BezRadku(m.TB_TEZOB);
    if (!prazdny && m.HL_TezOB.FindText(kod, true)) {
      const db::TTable& v = m.TB_TEZOB;
      PisCele(e, "DR_TO", std::llround(v.FieldByName("N_Objem").AsFloat()));
      // Both kinds of felling use the same column ZpZadTV; the kind of the row decides whether it
      // belongs to ZpZadTV or ZpZadTO on the species.
      PisText(e, "ZpZadTO", v.FieldByName("ZpZadTV").AsString());
    } else {
      if (!prazdny)
        ui::Ui().ShowMessage(e.GetCeleOznaceni() + "chybí v TO dřevina . Zruš TO a navrhni jej znovu.",
                             ui::TMessageKind::Warning);
      PisCele(e, "DR_TO", 0);
      PisText(e, "ZpZadTO", "");
    }
    PisCele(e, "DR_TVYB", 0);
  });
}

// The two flags are shared by all species of one storey and say whether the storey's area is still
// to be written. The caller must set both to true before the first species of each storey and pass
// the same variables for the rest.
void UlozRadekDREV_97(model::TDrevina& e, TOvr& m, bool& prvniTV, bool& prvniTO) {
  Pis97(e, m, m.TB_DR, SloupceDREV97());
  model::TEtaz* et = e.OwnerEtaz();
  // A species without an owning storey has its own row saved by now; only the proposals, which
  // need the storey's values, are left out.
  if (!et) return;
  const std::string kod = CtiText(e, "DR_ZKR");
  const double tvP = CtiReal(*et, "TV_P");
  const std::string tvNal = common::Trimmed(CtiText(*et, "TV_NAL"));
  const std::int64_t tvPoc = CtiCele(*et, "TV_POC");
  if (MaProbirku97(*et)) {
    NovyNavrh97(m, 11, kod, [&](db::TTable& t) {
      // The area goes into one row only, so that the rows add up to it: 1.5 over three species is
      // stored as 1.5, 0 and 0. The urgency and the count are repeated in each row.
      t.FieldByName("N_Plocha").SetAsFloat(prvniTV ? tvP : 0);
      t.FieldByName("N_Nalehavost").SetAsFittingText(tvNal);
      t.FieldByName("Pocet_Zasahu").SetAsInteger(tvPoc);
      t.FieldByName("N_Objem").SetAsFloat(static_cast<double>(CtiCele(e, "DR_TV")));
      t.FieldByName("N_Procento").SetAsFloat(static_cast<double>(CtiCele(e, "N_ProcentoTV")));
      t.FieldByName("N_ObjemHa").SetAsFloat(static_cast<double>(CtiCele(e, "N_ObjemHaTV")));
      t.FieldByName("ZpZadTV").SetAsFittingText(CtiText(e, "ZpZadTV"));
    });
    // Cleared only after the row has been written; if writing throws, the area still counts as not
    // stored.
    prvniTV = false;
  }
  const double toP = CtiReal(*et, "TO_P");
  const std::string toNal = common::Trimmed(CtiText(*et, "TO_NAL"));
  // The storey alone decides, so a species with volume 0 gets its row too. Without it,
  // NactiRadekDREV_97 would warn that the species is missing from the main felling.
  if (MaTezbu97(*et)) {
    NovyNavrh97(m, 10, kod, [&](db::TTable& t) {
      t.FieldByName("N_Plocha").SetAsFloat(prvniTO ? toP : 0);
      t.FieldByName("N_Nalehavost").SetAsFittingText(toNal);
      t.FieldByName("N_Objem").SetAsFloat(static_cast<double>(CtiCele(e, "DR_TO")));
      t.FieldByName("ZpZadTV").SetAsFittingText(CtiText(e, "ZpZadTO"));
      // The reason belongs to the storey but is repeated in each species row; reading takes it
      // from the first. A blank reason is stored as null.
      PisKodCislem97(t.FieldByName("Duvod"), CtiText(*et, "TO_DUVOD"));
    });
    prvniTO = false;
  }
}

void NactiRadekPOSKOZ_97(model::TPoskozeni& e, TOvr& m) {
  e.SetRId(0);
  SeStrazi97("Chyba při načítání poškození : ", e, [&] { Cti97(e, m, m.Tb_Poskoz, SloupcePOSKOZ97()); });
}
void UlozRadekPOSKOZ_97(model::TPoskozeni& e, TOvr& m) { Pis97(e, m, m.Tb_Poskoz, SloupcePOSKOZ97()); }

void NactiRadekZAL_97(model::TZalesneni& e, TOvr& m) {
  // The id and link are set outside the guard, so a failure here reaches the caller instead of
  // becoming a message.
  e.SetRId(static_cast<std::int32_t>(m.TB_ZAL.FieldByName("ID").AsInteger()));
  e.SetVazba(static_cast<std::int32_t>(m.TB_ZAL.FieldByName("VAZBA").AsInteger()));
  SeStrazi97("Chyba při načítání zalesnění : ", e, [&] { Cti97(e, m, m.TB_ZAL, SloupceZAL97()); });
}
// Planting is read through TB_ZAL but written to Tb_navrh1, the same table NovyNavrh97 posts to,
// so the kind in N_Druh_Vykonu is what marks the row.
void UlozRadekZAL_97(model::TZalesneni& e, TOvr& m) { Pis97(e, m, m.Tb_navrh1, SloupceZAL97()); }

// --- land

void NactiRadekBZL_97(model::TBezlesi& e, TOvr& m) {
  SeStrazi97("Chyba při načítání bezlesí : ", e, [&] { Cti97(e, m, m.Tb_BZL, SloupcePlochy97(kBezlesi97)); });
}
void UlozRadekBZL_97(model::TBezlesi& e, TOvr& m) {
  // The guard also covers the post and save inside Pis97, so a row refused at that point is
  // cleaned up like one whose column failed.
  ZapisSeStrazi97(e, m.Tb_BZL, [&] { Pis97(e, m, m.Tb_BZL, SloupcePlochy97(kBezlesi97)); });
}

void NactiRadekJP_97(model::TJinyPozemek& e, TOvr& m) {
  SeStrazi97("Chyba při načítání jiného pozemku : ", e, [&] { Cti97(e, m, m.Tb_jine, SloupcePlochy97(kJiny97)); });
  const std::string ktg = common::Trimmed(m.Tb_jine.FieldByName("Kategorie").AsString());
  // The category is not in the column list and is handled separately. A blank one leaves the
  // element's categories as they are.
  if (!ktg.empty()) e.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(ktg);
}
void UlozRadekJP_97(model::TJinyPozemek& e, TOvr& m) {
  ZapisSeStrazi97(e, m.Tb_jine, [&] {
    db::TTable& t = m.Tb_jine;
    // The category is set before Pis97 opens the row for editing, so the row must be opened here.
    // Pis97 then posts the category and the listed columns in one go.
    EditujKdyzNeni(t);
    t.FieldByName("Kategorie").SetAsFittingText(e.GetKategorie1Mn()->GetKategorieVcetnePrekryvu());
    Pis97(e, m, t, SloupcePlochy97(kJiny97));
  });
}

void NactiRadekOST_97(model::TOstatni& e, TOvr& m) {
  SeStrazi97("Chyba při načítání ostatní plochy : ", e, [&] { Cti97(e, m, m.Tb_OST, SloupcePlochy97(kOstatni97)); });
}
void UlozRadekOST_97(model::TOstatni& e, TOvr& m) {
  ZapisSeStrazi97(e, m.Tb_OST, [&] { Pis97(e, m, m.Tb_OST, SloupcePlochy97(kOstatni97)); });
}

}  // namespace dozizi::stores::vuz
