// prezcele.cpp — the row view: reaching the element of a column and registering the columns.
#include "rowview/prezcele.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"
#include "platform/sys/text.h"
#include "rowview/kontroly.h"
#include "rowview/navrhy.h"
#include "rowview/prikazy.h"
#include "rowview/prikazy_p.h"
#include "rowview/sloupce.h"
#include "rowview/vypocty.h"

namespace dozizi::rowview {

using framework::TClassBuilder;
using framework::TPersistent;
using framework::TPropInfo;
using model::TLHC;

// One value for all views; the bark-beetle columns look it up at every read, so a change shows at
// once.
std::int32_t TLHCPrezCele::RokKurovce = 0;

// Gives the element that columns of a level are written to, and read from unless the level is
// guarded. The class of each element must agree with MetaUrovne, whose accessors are applied to
// it.
framework::TElement* detail::PrvekVzdy(TLHC& h, TUroven u) {
  switch (u) {
    case TUroven::Hlavicka: return &h;
    case TUroven::Oddeleni: return h.OddeleniVzdy();
    case TUroven::Dilec: return h.DilecVzdy();
    case TUroven::Porost: return h.PorostVzdy();
    case TUroven::PorostniSkupina: return h.PorostniSkupinaVzdy();
    case TUroven::Etaz: return h.EtazVzdy();
    case TUroven::Drevina: return h.DrevinaVzdy();
    case TUroven::Poskozeni: return h.PoskozeniVzdy();
    case TUroven::Zalesneni: return h.ZalesneniVzdy();
    case TUroven::Bezlesi: return h.BezlesiVzdy();
    case TUroven::JinyPozemek: return h.JinyPozemekVzdy();
    case TUroven::Ostatni: return h.OstatniVzdy();
    case TUroven::Kategorie: return h.KategorieVzdy();
    case TUroven::ZvlSt: return h.ZvlStVzdy();
    // The records are optional: without their set the answer is nullptr, which the table columns
    // test for.
    case TUroven::Evidence: return h.RadekLHEvidenceMN ? h.RadekLHEvidenceVzdy() : nullptr;
  }
  return nullptr;
}

namespace {

using detail::PrvekVzdy;

// Held inside a function so that the list exists at the first call, even one made while other
// files' globals are being constructed.
std::vector<TLHCPrezCele::TRegistraceSloupcu>& DalsiSkupiny() {
  static std::vector<TLHCPrezCele::TRegistraceSloupcu> s;
  return s;
}
// Set at the end of ClassInfo; from then on PridejSkupinuSloupcu refuses new groups.
bool gZaregistrovano = false;


bool JeHlidana(TUroven u) {
  return u == TUroven::Drevina || u == TUroven::Poskozeni || u == TUroven::Zalesneni;
}

// The element a read of the level takes: guarded levels only when present (design note 2).
TPersistent* PrvekCteni(TLHC& h, TUroven u, bool hlidany) {
  // An unguarded read takes the same element as a write. A guarded one may yield nullptr, and the
  // column then answers with its empty value.
  if (!hlidany) return PrvekVzdy(h, u);
  switch (u) {
    case TUroven::Drevina: return h.DrevinakdyzJe();
    case TUroven::Poskozeni: return h.PoskozenikdyzJe();
    case TUroven::Zalesneni: return h.ZalesnenikdyzJe();
    default: return PrvekVzdy(h, u);
  }
}

// One registered table column: where it reads and what it reads when the guard finds nothing.
struct TCil {
  TUroven Uroven;
  // True for species, damage and afforestation columns unless the column is marked Nehlidany.
  bool Hlidany;
  const TPropInfo* Vlastnost;   // nil when the level class has no such property
  // Serves integer and Boolean columns, and is also the answer when the property or its getter is
  // missing.
  std::int64_t PrazdneI = 0;
  std::string PrazdneS;
};

// The getters and setters keep bare pointers to these entries, so entries must never be removed.
// Holding them by unique_ptr keeps their addresses when the vector grows.
std::vector<std::unique_ptr<TCil>>& Cile() {
  static std::vector<std::unique_ptr<TCil>> c;
  return c;
}

void RegistrujTabulku(TClassBuilder<TLHCPrezCele>& b) {
  for (const TSloupec& s : SloupceTabulky()) {
    auto cil = std::make_unique<TCil>();
    cil->Uroven = s.Uroven;
    cil->Hlidany = JeHlidana(s.Uroven) && !s.Nehlidany;
    // A name the level class does not know gives nullptr. The column is registered all the same:
    // it reads as empty and ignores writes.
    cil->Vlastnost = MetaUrovne(s.Uroven).FindProperty(s.Cil);
    const std::string_view jmeno = s.Jmeno;
    // Two exceptions to the usual empty values: DR_ZKR reads as three blanks, and the Jehlicnaty
    // columns as 1, or True if Boolean, when there is no row.
    if (jmeno == "DR_ZKR") cil->PrazdneS = "   ";
    if (jmeno == "Jehlicnaty" || jmeno == "Jehlicnaty_ZAL") cil->PrazdneI = 1;
    // Taken before the move, which empties cil but leaves the TCil itself where it was.
    const TCil* c = cil.get();
    Cile().push_back(std::move(cil));
    const bool zapis = s.Pristup == TPristup::CteniZapis;
    switch (s.Typ) {
      case TTypSloupce::Cele:
      case TTypSloupce::Logicke: {
        // The view must be attached to a unit before any read, as LHCpc is followed without a
        // test. The chain of tests then covers a missing row, property and getter in that order.
        auto cti = [c](TLHCPrezCele& v) -> std::int64_t {
          TPersistent* e = PrvekCteni(*v.LHCpc, c->Uroven, c->Hlidany);
          if (!e || !c->Vlastnost || !c->Vlastnost->GetOrd) return c->PrazdneI;
          return c->Vlastnost->GetOrd(*e);
        };
        // Writing goes through PrvekVzdy even for guarded columns, so it may reach an element
        // where a read would find none.
        auto pis = [c](TLHCPrezCele& v, std::int64_t x) {
          TPersistent* e = PrvekVzdy(*v.LHCpc, c->Uroven);
          if (e && c->Vlastnost && c->Vlastnost->SetOrd) c->Vlastnost->SetOrd(*e, x);
        };
        if (s.Typ == TTypSloupce::Cele) {
          if (zapis) b.Integer(s.Jmeno, cti, pis);
          else b.Integer(s.Jmeno, cti, nullptr);
        } else {
          // The Boolean getter wraps the integer one, so PrazdneI applies here too; the setter
          // receives False and True as 0 and 1.
          auto ctiB = [cti](TLHCPrezCele& v) { return cti(v) != 0; };
          if (zapis) b.Boolean(s.Jmeno, ctiB, pis);
          else b.Boolean(s.Jmeno, ctiB, nullptr);
        }
        break;
      }
      case TTypSloupce::Realne: {
        // Reals have no empty value of their own in TCil: a missing row, property or getter reads
        // as 0.0.
        auto cti = [c](TLHCPrezCele& v) -> double {
          TPersistent* e = PrvekCteni(*v.LHCpc, c->Uroven, c->Hlidany);
          if (!e || !c->Vlastnost || !c->Vlastnost->GetFloat) return 0.0;
          return c->Vlastnost->GetFloat(*e);
        };
        auto pis = [c](TLHCPrezCele& v, double x) {
          TPersistent* e = PrvekVzdy(*v.LHCpc, c->Uroven);
          if (e && c->Vlastnost && c->Vlastnost->SetFloat) c->Vlastnost->SetFloat(*e, x);
        };
        if (zapis) b.Float(s.Jmeno, cti, pis);
        else b.Float(s.Jmeno, cti, nullptr);
        break;
      }
      case TTypSloupce::Text: {
        // Same tests as for numbers, with PrazdneS as the answer; it is an empty text for columns
        // other than DR_ZKR.
        auto cti = [c](TLHCPrezCele& v) -> std::string {
          TPersistent* e = PrvekCteni(*v.LHCpc, c->Uroven, c->Hlidany);
          if (!e || !c->Vlastnost || !c->Vlastnost->GetStr) return c->PrazdneS;
          return c->Vlastnost->GetStr(*e);
        };
        auto pis = [c](TLHCPrezCele& v, const std::string& x) {
          TPersistent* e = PrvekVzdy(*v.LHCpc, c->Uroven);
          if (e && c->Vlastnost && c->Vlastnost->SetStr) c->Vlastnost->SetStr(*e, x);
        };
        if (zapis) b.String(s.Jmeno, cti, pis);
        else b.String(s.Jmeno, cti, nullptr);
        break;
      }
    }
  }
}

// --- computed columns

const TPropInfo& Vlastnost(const framework::TMetaClass& m, const char* jmeno) {
  const TPropInfo* p = m.FindProperty(jmeno);
  // A misspelt name stops with an error instead of reading as empty, unlike the table columns.
  // Callers keep the result in a static reference, so the search runs once per place of use.
  if (!p) throw std::logic_error(std::string("row view: no property ") + m.ClassName() + "." + jmeno);
  return *p;
}

// A piece of 255 characters of the owner name (0, 1, 2).
std::string KusJmena(const std::string& jmeno, std::size_t kus) {
  const std::size_t delka = sys::Utf8Length(jmeno);
  // Lengths count characters, not bytes, so accented letters are not split. A name of 300
  // characters gives 255, then 45, then an empty text; one of exactly 255 leaves piece 1 empty.
  if (delka <= kus * 255) return {};
  return sys::Utf8Copy(jmeno, kus * 255, 255);
}

// Rounded to the nearest integer, halves to even.
std::int64_t ZaokrouhliSude(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

bool MaSkupinuADreviny(TLHC& h) {
  // The order matters: the storey is asked for only once the stand is known to have a group.
  return h.PorostVzdy()->GetPorostniSkupinaMN()->GetCount() > 0 && h.EtazVzdy()->GetDrevinaMN()->GetCount() > 0;
}

// Sum over the storey's species rows and their damages of kinds d1 or d2 of POSKOZ_R × ZAST / 100.
double RozsahPoskozeni(model::TEtaz& et, std::int64_t d1, std::int64_t d2, bool procentem) {
  static const TPropInfo& zast = Vlastnost(model::TDrevina::ClassInfo(), "ZAST");
  static const TPropInfo& rozsah = Vlastnost(model::TPoskozeni::ClassInfo(), "POSKOZ_R");
  double suma = 0;
  model::TDrevinaMN* dr = et.GetDrevinaMN();
  for (int i = 0; i < dr->GetCount(); ++i) {
    auto* d = static_cast<model::TDrevina*>(dr->Get(i));
    model::TPoskozeniMN* pm = d->GetPoskozeniMN();
    for (int j = 0; j < pm->GetCount(); ++j) {
      auto* p = static_cast<model::TPoskozeni*>(pm->Get(j));
      const std::int64_t k = p->GetPOSKOZ_D();
      // Passing the same kind as d1 and d2 selects that single kind, and a row is still counted
      // once.
      if (k != d1 && k != d2) continue;
      const double r = static_cast<double>(rozsah.GetOrd(*p));
      const double z = static_cast<double>(zast.GetOrd(*d));
      // The flag chooses the scale. Extent 40 on a species with ZAST 50 adds 20 as a percentage,
      // or 0.2 as a fraction, which the caller must multiply by 100.
      suma += procentem ? (r / 100.0) * (z / 100.0) : r * z / 100.0;
    }
  }
  return suma;
}

// Finds the owner by the pair MAJ_DRUH and MAJ_KOD of the current stand. It is searched anew at
// every read of an owner column, so the columns follow the stand; callers must handle nullptr.
model::Tmajetky* MajitelPorostu(TLHC& h) {
  auto* cis = dynamic_cast<model::TCiselRovez*>(h.GetciselRovez());
  if (!cis || !cis->GetmajetkyMN()) return nullptr;
  model::TPorost* p = h.PorostVzdy();
  return cis->GetmajetkyMN()->NajdiMAJ_DRUH_MAJ_KOD(p->GetPropertyStringByName("MAJ_DRUH"),
                                                  p->GetPropertyStringByName("MAJ_KOD"));
}

// Registers columns that need more than one property read. They are read-only except
// KategorieVcetnePrekryvu and ZAL_P_ETAZ, whose setters are given below.
void RegistrujVypoctene(TClassBuilder<TLHCPrezCele>& b) {
  using V = TLHCPrezCele;
  // header
  b.String("KAVR_KOD", [](V& v) {
    std::string s = v.LHCpc->GetPropertyStringByName("KAVR_KOD");
    // An empty code is shown as "0", so this column never reads as empty.
    return s.empty() ? std::string("0") : s;
  }, nullptr);
  b.String("ZkrUznDr", [](V& v) {
    // The set is optional; the word "nil" tells its absence from an empty list of species.
    return v.UznanePorostyMNpc ? v.UznanePorostyMNpc->GetPropertyStringByName("ZkrUznanychDrevin")
                               : std::string("nil");
  }, nullptr);
  // stand
  b.String("KategorieVcetnePrekryvu",
           [](V& v) { return v.LHCpc->PorostVzdy()->GetKategorie1Mn()->GetKategorieVcetnePrekryvu(); },
           [](V& v, const std::string& s) {
             v.LHCpc->PorostVzdy()->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(s);
           });
  for (std::size_t kus = 0; kus < 3; ++kus)
    b.String("MAJ_NAZ" + std::to_string(kus + 1), [kus](V& v) {
      // Splits the owner name over MAJ_NAZ1 to MAJ_NAZ3; characters beyond 3 × 255 = 765 appear in
      // none of them.
      return KusJmena(v.LHCpc->PorostVzdy()->GetPropertyStringByName("MAJ_NAZ"), kus);
    }, nullptr);
  b.Integer("Vyberny_LES", [](V& v) -> std::int64_t {
    static const TPropInfo& p = Vlastnost(model::TPorost::ClassInfo(), "Vyb_Les");
    return p.GetStr(*v.LHCpc->PorostVzdy()) == "A" ? 1 : 0;
  }, nullptr);
  for (int n = 1; n <= 62; ++n)
    b.Boolean("ExistujeZVL_ST_" + std::to_string(n), [kod = std::to_string(n)](V& v) {
      model::TZvlStMN* mn = v.LHCpc->PorostVzdy()->GetZvlStMn();
      for (int i = 0; i < mn->GetCount(); ++i) {
        auto* z = dynamic_cast<model::TZvlSt*>(mn->Get(i));
        // Compared as texts after trimming: " 7 " matches the column for 7, "07" does not.
        if (z && common::Trimmed(z->GetZVL_STATUT()) == kod) return true;
      }
      return false;
    }, nullptr);
  // owner rows
  struct TMaj { const char* Jmeno; TTypSloupce Typ; const char* Cil; };
  // A null Cil means that the owner's property has the column's own name; only LES_URAD_nazev_C
  // reads another one.
  static const TMaj kMajitel[] = {
      {"LV_C", TTypSloupce::Text, nullptr}, {"PARCIS_C", TTypSloupce::Text, nullptr},
      {"PARPOD_C", TTypSloupce::Text, nullptr}, {"PARDIL_C", TTypSloupce::Text, nullptr},
      {"PARVYM_C", TTypSloupce::Text, nullptr}, {"DRUH_POZ_C", TTypSloupce::Text, nullptr},
      {"PUPFL_C", TTypSloupce::Text, nullptr}, {"RodneCis_C", TTypSloupce::Text, nullptr},
      {"JmePrijm_C", TTypSloupce::Text, nullptr}, {"ICO_C", TTypSloupce::Text, nullptr},
      {"ObchodJm_C", TTypSloupce::Text, nullptr}, {"Zastupce_C", TTypSloupce::Text, nullptr},
      {"AdrObec_C", TTypSloupce::Text, nullptr}, {"AdrUlice_C", TTypSloupce::Text, nullptr},
      {"AdrCDomu_C", TTypSloupce::Text, nullptr}, {"Obec_C", TTypSloupce::Text, nullptr},
      {"OSTATNI_C", TTypSloupce::Text, nullptr}, {"CISJEDN_C", TTypSloupce::Text, nullptr},
      {"DATVYDANI_C", TTypSloupce::Text, nullptr}, {"UZIVATEL_C", TTypSloupce::Text, nullptr},
      {"ZADATEL_C", TTypSloupce::Text, nullptr}, {"CISORG_C", TTypSloupce::Text, nullptr},
      {"ODB_SPR_C", TTypSloupce::Text, nullptr}, {"NAJDATE_C", TTypSloupce::Text, nullptr},
      {"NAJPLAT_C", TTypSloupce::Text, nullptr}, {"CJ_ROZHOD_C", TTypSloupce::Text, nullptr},
      {"NAHRADA_C", TTypSloupce::Text, nullptr}, {"POZN_C", TTypSloupce::Text, nullptr},
      {"UZIV_C", TTypSloupce::Text, nullptr}, {"DOHODA_C", TTypSloupce::Text, nullptr},
      {"CjOU_C", TTypSloupce::Text, nullptr}, {"LES_URAD_nazev_C", TTypSloupce::Text, "LES_URAD_nazev_C1"},
      {"JmePrijmZpln_C", TTypSloupce::Text, nullptr}, {"PSCZpln_C", TTypSloupce::Text, nullptr},
      {"EMailZpln_C", TTypSloupce::Text, nullptr}, {"ObecZpln_C", TTypSloupce::Text, nullptr},
      {"TelefonZpln_C", TTypSloupce::Text, nullptr}, {"UliceZpln_C", TTypSloupce::Text, nullptr},
      {"CDomuZpln_C", TTypSloupce::Text, nullptr}, {"FaxZpln_C", TTypSloupce::Text, nullptr},
      {"VPred_C", TTypSloupce::Text, nullptr}, {"DnePred_C", TTypSloupce::Text, nullptr},
      {"PrilohyPred_C", TTypSloupce::Text, nullptr}, {"ZastOU_C", TTypSloupce::Text, nullptr},
      {"PSC_txt_C", TTypSloupce::Text, nullptr},
      {"TEZB_VYP_C", TTypSloupce::Cele, nullptr}, {"TEZB_MAX_C", TTypSloupce::Cele, nullptr},
      {"PSC_C", TTypSloupce::Cele, nullptr}, {"KOD_C", TTypSloupce::Cele, nullptr},
      {"DOPLKOD_C", TTypSloupce::Cele, nullptr}, {"TEZB_VYCH_C", TTypSloupce::Cele, nullptr},
      {"ZAS_CEL_C", TTypSloupce::Cele, nullptr},
      {"LesniPoz_C", TTypSloupce::Realne, nullptr}, {"JinePoz_C", TTypSloupce::Realne, nullptr},
  };
  for (const TMaj& m : kMajitel) {
    // Looked up once at registration. A missing property leaves p null, and the getters then
    // answer with an empty text or zero.
    const TPropInfo* p = model::Tmajetky::ClassInfo().FindProperty(m.Cil ? m.Cil : m.Jmeno);
    switch (m.Typ) {
      case TTypSloupce::Text:
        b.String(m.Jmeno, [p](V& v) {
          model::Tmajetky* maj = MajitelPorostu(*v.LHCpc);
          return maj && p && p->GetStr ? p->GetStr(*maj) : std::string();
        }, nullptr);
        break;
      case TTypSloupce::Cele:
        b.Integer(m.Jmeno, [p](V& v) -> std::int64_t {
          model::Tmajetky* maj = MajitelPorostu(*v.LHCpc);
          return maj && p && p->GetOrd ? p->GetOrd(*maj) : 0;
        }, nullptr);
        break;
      // In this table only Realne gets here; an entry of another type would be registered as a
      // real number.
      default:
        b.Float(m.Jmeno, [p](V& v) {
          model::Tmajetky* maj = MajitelPorostu(*v.LHCpc);
          return maj && p && p->GetFloat ? p->GetFloat(*maj) : 0.0;
        }, nullptr);
        break;
    }
  }
  // stand group and storey
  b.String("PSK_CELEOZNACENI", [](V& v) {
    model::TPorostniSkupina* s = v.LHCpc->PorostniSkupinaVzdy();
    model::TPorost* p = s->OwnerPorost();
    model::TDilec* d = p ? p->OwnerDilec() : nullptr;
    std::string t = (d ? d->GetCeleOznaceni() : std::string()) + s->GetPSK();
    // Drops the first four characters of the joined designation, then the loop removes the blanks:
    // "ABCD e 12" becomes "e12".
    t = sys::Utf8Copy(t, 4);
    std::string out;
    for (char ch : t)
      if (ch != ' ') out += ch;
    return out;
  }, nullptr);
  b.String("OddDilPorPskEtMinus", [](V& v) { return v.LHCpc->EtazVzdy()->KlicEvidence(); }, nullptr);
  b.Float("ZAL_P_ETAZ", [](V& v) {
    static const TPropInfo& p = Vlastnost(model::TEtaz::ClassInfo(), "ZAL_P_ETAZ");
    return p.GetFloat(*v.LHCpc->EtazVzdy());
  }, [](V& v, double x) {
    // The setter writes ZAL_P while the getter reads ZAL_P_ETAZ, so a value read back need not be
    // the one written.
    static const TPropInfo& p = Vlastnost(model::TEtaz::ClassInfo(), "ZAL_P");
    if (p.SetFloat) p.SetFloat(*v.LHCpc->EtazVzdy(), x);
  });
  // damage extents
  b.Integer("POSKOZ_R26ZaEtaz", [](V& v) -> std::int64_t {
    if (!MaSkupinuADreviny(*v.LHCpc)) return 0;
    // Rounding is done once on the whole sum, not per species, so small shares are not lost. A
    // half goes to the even number: 12.5 gives 12, 13.5 gives 14.
    return ZaokrouhliSude(RozsahPoskozeni(*v.LHCpc->EtazVzdy(), 26, 26, false));
  }, nullptr);
  b.Integer("POSKOZ_R26_17ZaEtaz", [](V& v) -> std::int64_t {
    // Damages of kinds 26 and 17 are added into one sum before rounding.
    if (!MaSkupinuADreviny(*v.LHCpc)) return 0;
    return ZaokrouhliSude(RozsahPoskozeni(*v.LHCpc->EtazVzdy(), 26, 17, false));
  }, nullptr);
  b.Integer("POSKOZ_R26", [](V& v) -> std::int64_t {
    if (!MaSkupinuADreviny(*v.LHCpc)) return 0;
    static const TPropInfo& rozsah = Vlastnost(model::TPoskozeni::ClassInfo(), "POSKOZ_R");
    model::TPoskozeniMN* pm = v.LHCpc->DrevinaVzdy()->GetPoskozeniMN();
    std::int64_t r = 0;
    for (int j = 0; j < pm->GetCount(); ++j) {
      auto* p = static_cast<model::TPoskozeni*>(pm->Get(j));
      // Looks at the current species alone and does not stop at a hit, so with several rows of
      // kind 26 the last one counts. Without one the answer is 0.
      if (p->GetPOSKOZ_D() == 26) r = rozsah.GetOrd(*p);
    }
    return r;
  }, nullptr);
  // Shows the storey's total for the kind of the current damage row, but only at the first species
  // that has this kind. If the first and third species both carry kind 26, the rows of the third
  // read 0.
  b.Integer("POSKOZ_RZaEtaz", [](V& v) -> std::int64_t {
    if (!MaSkupinuADreviny(*v.LHCpc)) return 0;
    model::TPoskozeni* akt = v.LHCpc->PoskozenikdyzJe();
    if (!akt) return 0;
    const std::int64_t druh = akt->GetPOSKOZ_D();
    model::TEtaz* et = v.LHCpc->EtazVzdy();
    model::TDrevina* dr = akt->OwnerDrevina();
    model::TDrevinaMN* mn = et->GetDrevinaMN();
    // Stops at the species that owns the current row, so only the species before it can suppress
    // the total.
    for (int i = 0; i < mn->GetCount() && mn->Get(i) != dr; ++i) {
      model::TPoskozeniMN* pm = static_cast<model::TDrevina*>(mn->Get(i))->GetPoskozeniMN();
      for (int j = 0; j < pm->GetCount(); ++j)
        if (static_cast<model::TPoskozeni*>(pm->Get(j))->GetPOSKOZ_D() == druh) return 0;
    }
    // The sum comes as a fraction and is scaled to percent before rounding: 0.2 gives 20.
    return ZaokrouhliSude(RozsahPoskozeni(*et, druh, druh, true) * 100.0);
  }, nullptr);
  // colour states
  struct TBar { const char* Jmeno; TUroven Uroven; const char* Vlastnost; };
  static const TBar kBarvy[] = {
      {"MAJ_KOD_BAR", TUroven::Porost, "MAJ_KOD"},           {"HOSP_ZP_BAR", TUroven::PorostniSkupina, "HOSP_ZP"},
      {"ETAZ_PS_BAR", TUroven::Etaz, "ETAZ_PS"},             {"MZDs_BAR", TUroven::Etaz, "MZDs"},
      {"ZAST_BAR", TUroven::Drevina, "ZAST"},                {"BON_A_BAR", TUroven::Drevina, "BON_A"},
      {"DR_ZAS_HA_BAR", TUroven::Drevina, "DR_ZAS_HA"},      {"DR_ZAS_CEL_BAR", TUroven::Drevina, "DR_ZAS_CEL"},
      {"POCET_KMENU_BAR", TUroven::Drevina, "POCET_KMENU"},
      {"VYCETNI_ZAKLADNA_BAR", TUroven::Drevina, "VYCETNI_ZAKLADNA"},
  };
  for (const TBar& k : kBarvy)
    b.Integer(k.Jmeno, [k](V& v) -> std::int64_t {
      // The cast and the call without a null test rest on the levels in kBarvy. A new entry needs
      // a level whose element is a TObecnyLesniPrvek and is always present, which Evidence is not.
      auto* e = static_cast<model::TObecnyLesniPrvek*>(PrvekVzdy(*v.LHCpc, k.Uroven));
      return model::BarvaNaKod(e->GetBarva(k.Vlastnost));
    }, nullptr);
  b.Integer("ZAL_P_st_BAR", [](V& v) -> std::int64_t {
    model::TZalesneni* z = v.LHCpc->ZalesnenikdyzJe();
    // Guarded like the other afforestation reads: −1 means that there is no current row.
    return z ? model::BarvaNaKod(z->GetBarva("ZAL_P_st")) : -1;
  }, nullptr);
  b.Integer("AlesponJednoZAL_P_st_BAR", [](V& v) -> std::int64_t {
    model::TZalesneniMN* mn = v.LHCpc->EtazVzdy()->GetZalesneniMN();
    for (int i = 0; i < mn->GetCount(); ++i)
      if (model::BarvaNaKod(static_cast<model::TZalesneni*>(mn->Get(i))->GetBarva("ZAL_P_st")) == 5) return 5;
    return 0;
  }, nullptr);
  // bark-beetle balance of the unit's management records
  enum TVelicina { kKonec, kPrirustek, kUbytek };
  // Shared by the three families of columns below, which differ only in month and quantity. A unit
  // without records, or a sum without that month, reads as 0.
  auto kurovec = [](V& v, int mesic, TVelicina co) -> std::int64_t {
    model::TRadekLHEvidenceMN* ev = v.LHCpc->RadekLHEvidenceMN;
    if (!ev) return 0;
    model::TMesicKurovce* m = ev->GetSoucetKurovce(TLHCPrezCele::RokKurovce)->getMesicKurovce(mesic);
    if (!m) return 0;
    return co == kKonec ? m->fKonecnyStav : co == kPrirustek ? m->fPrirustek : m->fUbytek;
  };
  // Closing balances start at month 0, while increases and decreases exist for months 1 to 12,
  // which makes 13 + 12 + 12 = 37 columns.
  for (int m = 0; m <= 12; ++m)
    b.Integer("KonStavKurovce" + std::to_string(m), [kurovec, m](V& v) { return kurovec(v, m, kKonec); }, nullptr);
  for (int m = 1; m <= 12; ++m)
    b.Integer("PrirustekKurovce" + std::to_string(m), [kurovec, m](V& v) { return kurovec(v, m, kPrirustek); },
              nullptr);
  for (int m = 1; m <= 12; ++m)
    b.Integer("UbytekKurovce" + std::to_string(m), [kurovec, m](V& v) { return kurovec(v, m, kUbytek); }, nullptr);
}

}  // namespace

// Counterpart of PrvekVzdy: accessors found in this class are applied to the element returned
// there, so a new level must be added to both switches with matching types.
const framework::TMetaClass& MetaUrovne(TUroven u) {
  switch (u) {
    case TUroven::Hlavicka: return TLHC::ClassInfo();
    case TUroven::Oddeleni: return model::TOddeleni::ClassInfo();
    case TUroven::Dilec: return model::TDilec::ClassInfo();
    case TUroven::Porost: return model::TPorost::ClassInfo();
    case TUroven::PorostniSkupina: return model::TPorostniSkupina::ClassInfo();
    case TUroven::Etaz: return model::TEtaz::ClassInfo();
    case TUroven::Drevina: return model::TDrevina::ClassInfo();
    case TUroven::Poskozeni: return model::TPoskozeni::ClassInfo();
    case TUroven::Zalesneni: return model::TZalesneni::ClassInfo();
    case TUroven::Bezlesi: return model::TBezlesi::ClassInfo();
    case TUroven::JinyPozemek: return model::TJinyPozemek::ClassInfo();
    case TUroven::Ostatni: return model::TOstatni::ClassInfo();
    case TUroven::Kategorie: return model::TKategorie1::ClassInfo();
    case TUroven::ZvlSt: return model::TZvlSt::ClassInfo();
    case TUroven::Evidence: return model::TRadekLHEvidence::ClassInfo();
  }
  // Reached only by a value outside the enumeration; the result is a reference, so there is no
  // null to return.
  throw std::logic_error("row view: unknown level");
}

TLHCPrezCele::TLHCPrezCele() = default;

void TLHCPrezCele::PridejSkupinuSloupcu(TRegistraceSloupcu registrace) {
  // The class is built once, so a group added later would never get its columns; the error makes
  // the wrong order visible.
  if (gZaregistrovano) throw std::logic_error("TLHCPrezCele: columns registered after the class was first used");
  DalsiSkupiny().push_back(std::move(registrace));
}

const framework::TMetaClass& TLHCPrezCele::ClassInfo() {
  // The initializer runs once, at the first use, and the language makes other threads wait for it.
  static const framework::TMetaClass meta = [] {
    // These four calls only queue their groups, so they must come before the loop over
    // DalsiSkupiny. Groups queued earlier by other code keep their place ahead of them.
    PridejSkupinuPrikazu();
    PridejSkupinuKontrol();
    PridejSkupinuVypoctu();
    PridejSkupinuNavrhu();
    TClassBuilder<TLHCPrezCele> b("TLHCPrezCele", "rowview");
    RegistrujTabulku(b);
    RegistrujVypoctene(b);
    // A group's function must not add further groups: the flag is still false, so the call would
    // be accepted, and the growing vector could move its elements under this loop.
    for (const auto& r : DalsiSkupiny()) r(b);
    // Set after all groups have run and before Build, so every later registration is refused.
    gZaregistrovano = true;
    return b.Build();
  }();
  return meta;
}

}  // namespace dozizi::rowview
