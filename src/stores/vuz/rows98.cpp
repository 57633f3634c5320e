// rows98.cpp — row operations of the VUZ 98 data module: insertion with IDs, positioning (by key, by
// search and on the row of a model element), the proposal views, the table rules, deletions (by row,
// by model element, the deleted elements of a compartment) and emptying the store.
#include <functional>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "common/rowid.h"
#include "common/species.h"
#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "platform/db/dberror.h"
#include "platform/db/restructure.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

namespace {

struct TPopisRadku {
  db::TTable TOvr98::*Tabulka;
  db::TTable TOvr98::*Rodic;
  const char* Citac;     // counter key in ID.DB; nullptr: the row has no ID
  int DruhVykonu = -1;   // proposal kind set before the ID
};

const TPopisRadku& Popis(TRadek98 druh) {
  static const TPopisRadku popisy[] = {
      {&TOvr98::TB_ODD, &TOvr98::TB_LHC, "ODDELENI"},
      {&TOvr98::TB_DL, &TOvr98::TB_ODD, "DILEC"},
      {&TOvr98::TB_Porost, &TOvr98::TB_DL, "POROST"},
      {&TOvr98::TB_SK, &TOvr98::TB_Porost, "PS"},
      {&TOvr98::TB_POR_POZN, &TOvr98::TB_Porost, "POR_POZN"},
      {&TOvr98::TB_PS_POZN, &TOvr98::TB_SK, "PS_POZN"},
      {&TOvr98::TB_ETAZ, &TOvr98::TB_SK, "ETAZ"},
      {&TOvr98::TB_DR, &TOvr98::TB_ETAZ, "DREVINA"},
      {&TOvr98::Tb_navrh1, &TOvr98::TB_ETAZ, "NAVRH"},
      {&TOvr98::TB_NAVRH, &TOvr98::TB_ETAZ, "NAVRH", 11},
      {&TOvr98::TB_TEZOB, &TOvr98::TB_ETAZ, "NAVRH", 10},
      {&TOvr98::TB_PREKRYV1, &TOvr98::TB_Porost, "PREKRYV"},
      {&TOvr98::Tb_ZvlSt, &TOvr98::TB_Porost, "ZVL_STATUT"},
      {&TOvr98::Tb_Poskoz, &TOvr98::TB_DR, nullptr},
      {&TOvr98::Tb_jine, &TOvr98::TB_Porost, "JINE_POZ"},
      {&TOvr98::Tb_OST, &TOvr98::TB_Porost, "OST_POZ"},
      {&TOvr98::Tb_BZL, &TOvr98::TB_Porost, "BEZLESI"},
  };
  return popisy[static_cast<int>(druh)];
}

// Starts a new row of `t` under the current row of `rodic` (VAZBA, and the kind of work where the
// table has one) and lets `dale` go on with it; should anything fail while the row is still being
// inserted, the insert is cancelled.
template <typename TDale>
void ZacniRadek(db::TTable& t, const db::TTable& rodic, int druhVykonu, const TDale& dale) {
  UkonciEditaci(t);
  t.Insert();
  try {
    t.FieldByName("VAZBA").SetAsInteger(rodic.FieldByName("ID").AsInteger());
    if (druhVykonu >= 0) t.FieldByName("N_Druh_Vykonu").SetAsInteger(druhVykonu);
    dale(t);
  } catch (...) {
    if (t.State() == db::TDataSetState::Insert) t.Cancel();
    throw;
  }
}

}  // namespace

db::TTable& TOvr98::TabulkaRadku(TRadek98 druh) { return this->*Popis(druh).Tabulka; }

void TOvr98::PridejRadek(TRadek98 druh, const std::function<void(db::TTable&)>& vypln) {
  const TPopisRadku& popis = Popis(druh);
  db::TTable& t = this->*popis.Tabulka;
  if (druh == TRadek98::ZvlSt && !t.Active()) {
    if (!fs::exists(sys::FindNoCase(AdresarTabulek() / "ZvlSt.DB")))
      VytvorTabulku98(FSession, AdresarTabulek(), *NajdiTabulku98("ZvlSt.DB"));
    t.Open();
  }
  VlozRadek(t, this->*popis.Rodic, TB_ID, popis.Citac, popis.DruhVykonu, vypln);
}

void TOvr98::ZalozRadek(TRadek98 druh) {
  const TPopisRadku& popis = Popis(druh);
  db::TTable& t = this->*popis.Tabulka;
  if (!popis.Citac || !t.Active()) {
    // A row without an ID, or of a table opened on demand, is posted as PridejRadek posts it.
    PridejRadek(druh);
    return;
  }
  // The rules of a stand group and of a storey row (rounding, the group's mark; the proposal views
  // ranged on the storey, which the new row's post ranges anew) give a row they posted again as it
  // is: an edit that still holds the row as posted ends without posting it once more.
  if ((druh == TRadek98::PS || druh == TRadek98::Etaz) && t.EditsRowAsPosted()) t.Cancel();
  ZacniRadek(t, this->*popis.Rodic, popis.DruhVykonu,
             [&](db::TTable& r) { r.FieldByName("ID").SetAsInteger(DalsiNoveID(TB_ID, r, popis.Citac)); });
}

void VlozRadek(db::TTable& t, const db::TTable& rodic, db::TTable& citace, const char* citac, int druhVykonu,
               const std::function<void(db::TTable&)>& vypln) {
  ZacniRadek(t, rodic, druhVykonu, [&](db::TTable& r) {
    if (vypln) vypln(r);
    if (citac) {
      PridelNoveID(citace, r, citac);
      return;
    }
    try {
      r.Post();
    } catch (const db::EKeyViolation&) {
      // One damage kind per species.
      r.Cancel();
      ui::Ui().ShowMessage(
          "U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek.",
          ui::TMessageKind::Error);
      if (!r.IsEmpty()) r.Edit();
      return;
    }
    r.FlushRecords();
    r.Edit();
  });
}

bool TOvr98::NastavRadek(db::TTable& tabulka, const std::vector<db::TValue>& klic) {
  if (!tabulka.Active()) return false;
  PostujKdyzEdituje(tabulka);
  if (!tabulka.FindKey(klic)) return false;
  return true;
}

bool TOvr98::nastavOddeleni_dleCisla(std::string_view cislo) {
  const std::string text = common::BezMezer(cislo);
  if (!common::JeCislo(text)) {
    ui::ReportRowMessage("CisloOddeleni", "Číslo oddělení \"" + std::string(cislo) + "\" není číslo.",
                         ui::TMessageKind::Error);
    return false;
  }
  if (!TB_ODD.Active()) return false;
  PostujKdyzEdituje(TB_ODD);
  const int64_t vazba = TB_LHC.Active() && !TB_LHC.IsEmpty() ? TB_LHC.FieldByName("ID").AsInteger() : 0;
  const int64_t odd = common::NaCeleCislo(text);
  TB_ODD.FindNearest({db::TValue{vazba}, db::TValue{odd}});
  return !TB_ODD.Eof() && TB_ODD.FieldByName("VAZBA").AsInteger() == vazba &&
         TB_ODD.FieldByName("ODD").AsInteger() == odd;
}

namespace {

// The view's rows are walked with their fields looked up at the first row.
bool NajdiNavrh(db::TTable& v, int druh, const std::function<bool(db::TTable&)>& shoda) {
  if (!v.Active()) return false;
  PostujKdyzEdituje(v);
  const db::TField* druhVykonu = nullptr;
  for (v.First(); !v.Eof(); v.Next()) {
    if (druhVykonu == nullptr) druhVykonu = &v.FieldByName("N_Druh_vykonu");
    if (druhVykonu->AsInteger() == druh && shoda(v)) return true;
  }
  return false;
}

// An ASCII text trimmed as Trimmed trims it (its bytes up to 32 off both ends), as a view of it.
std::string_view OrezanyAscii(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// The row's species code and `drZkr`, both trimmed, are the same. The views walk their rows comparing
// each row's code: ASCII codes (all of them, in practice) are compared in place, without copies.
bool StejnyDruh(const db::TField& pole, std::string_view drZkr) {
  const db::TValue& hodnota = pole.Value();
  const auto* text = std::get_if<std::string>(&hodnota);
  const std::string_view kod = text != nullptr ? std::string_view(*text) : std::string_view();
  if ((text != nullptr || db::IsNull(hodnota)) && sys::IsAscii(kod) && sys::IsAscii(drZkr))
    return OrezanyAscii(kod) == OrezanyAscii(drZkr);
  return common::Trimmed(pole.AsString()) == common::Trimmed(drZkr);
}

// The species code field of a proposal view, looked up at the first row a walk compares.
struct TPoleDruhu {
  const db::TField* Pole = nullptr;
  const db::TField& operator()(db::TTable& v) {
    if (Pole == nullptr) Pole = &v.FieldByName("N_Zkratka_dreviny");
    return *Pole;
  }
};

}  // namespace

bool TOvr98::nastavTezVychObj(std::string_view drZkr) {
  TPoleDruhu pole;
  return NajdiNavrh(TB_NAVRH, 11, [&](db::TTable& v) { return StejnyDruh(pole(v), drZkr); });
}
bool TOvr98::nastavTezVychObjID(std::int64_t id) {
  return NajdiNavrh(TB_NAVRH, 11, [&](db::TTable& v) { return v.FieldByName("ID").AsInteger() == id; });
}
bool TOvr98::nastavTezObnObj(std::string_view drZkr) {
  TPoleDruhu pole;
  return NajdiNavrh(TB_TEZOB, 10, [&](db::TTable& v) { return StejnyDruh(pole(v), drZkr); });
}
bool TOvr98::nastavTezObnObjID(std::int64_t id) {
  return NajdiNavrh(TB_TEZOB, 10, [&](db::TTable& v) { return v.FieldByName("ID").AsInteger() == id; });
}

void TOvr98::nastavSetrange1() {
  const db::TValue etaz = TB_ETAZ.Active() && !TB_ETAZ.IsEmpty() ? TB_ETAZ.FieldByName("ID").Value() : db::TValue{};
  // The bounds of the views' ranges, made once for the four views: only the kind of work differs.
  std::vector<db::TValue> zacatek, konec;
  const auto rozsah = [&](db::TTable& v, std::optional<db::TValue>& nastaveny, int od, int po) {
    if (!v.Active()) return;
    PostujKdyzEdituje(v);
    // Setting the same range again only moves the view to its first row: a view that stands there
    // already is left alone, another is moved there. The view keeps its range across changes of its
    // rows (the rows it shows are chosen by the range at each rebuild), and loses it when it is
    // reopened or re-indexed.
    if (nastaveny && *nastaveny == etaz && v.HasRange()) {
      if (v.IsEmpty() || (v.RecNo() == 0 && v.Bof() && !v.Eof())) return;
      if (!v.AfterScroll) {
        v.First();
        return;
      }
    }
    if (zacatek.empty()) {
      zacatek = {etaz, db::TValue{int64_t{0}}, db::TValue{int64_t{0}}};
      konec = {etaz, db::TValue{int64_t{0}}, db::TValue{int64_t{900000}}};
    }
    zacatek[1] = db::TValue{int64_t{od}};
    konec[1] = db::TValue{int64_t{po}};
    v.SetRange(zacatek, konec);
    nastaveny = etaz;
  };
  rozsah(TB_Pror, FRozsahEtaze[0], kDruhProrezavky, kDruhProrezavky);
  rozsah(TB_TEZOB, FRozsahEtaze[1], kDruhTezbyObnovni, kDruhTezbyObnovni);
  rozsah(TB_NAVRH, FRozsahEtaze[2], kDruhTezbyVychovne, kDruhTezbyVychovne);
  rozsah(TB_ZAL, FRozsahEtaze[3], kDruhZalesneniOd, kDruhZalesneniDo);
}

// --- table rules

void TOvr98::VychoziNavrh(db::TDataSet& t, int druh) { vuz::VychoziNavrh(t, druh, TB_ETAZ, TB_DR); }

void VychoziNavrh(db::TDataSet& t, int druh, const db::TTable& etaz, const db::TTable& drevina) {
  // Thinning: urgency 1 up to the storey's age of 40, else 2. Main felling: urgency 2, and the
  // thinning entry by percentage.
  const bool tezba = druh == 10;
  int nalehavost = 2;
  if (etaz.Active() && !etaz.IsEmpty()) {
    t.FieldByName("VAZBA").SetAsInteger(etaz.FieldByName("ID").AsInteger());
    if (!tezba && etaz.FieldByName("VEK").AsInteger() <= 40) nalehavost = 1;
  }
  if (drevina.Active() && !drevina.IsEmpty())
    t.FieldByName("N_Zkratka_dreviny").SetAsFittingText(drevina.FieldByName("DR_ZKR").AsString());
  t.FieldByName("N_Druh_vykonu").SetAsInteger(druh);
  t.FieldByName("N_Nalehavost").SetAsInteger(nalehavost);
  t.FieldByName("N_Objem").SetAsFloat(0);
  t.FieldByName("N_Plocha").SetAsFloat(0);
  t.FieldByName("Pocet_Zasahu").SetAsInteger(1);
  t.FieldByName("Duvod").SetAsInteger(0);
  if (tezba) t.FieldByName("ZpZadTV").SetAsInteger(1);
}

namespace {

std::string AktualniText(const db::TTable& t, const char* sloupec) {
  return t.Active() && !t.IsEmpty() ? common::Trimmed(t.FieldByName(sloupec).AsString()) : std::string();
}

}  // namespace

void TOvr98::PripojPravidlo(TPravidlo98 pravidlo) {
  switch (pravidlo) {
    case TPravidlo98::DrevinaPoUlozeni:
      TB_DR.AfterPost = [this](db::TDataSet& t) {
        // Proposals hang under the storey: none are added while it is closed (the module closing), nor
        // for a row of another storey, posted after the storey table had moved on (a writer's row left
        // in edit state and ended when the next compartment is read). The views are ranged on the
        // storey before their rows are counted: a view may still show the storey written last.
        int drevin = 0;
        if (TB_ETAZ.Active() && !TB_ETAZ.IsEmpty() &&
            t.FieldByName("VAZBA").AsInteger() == TB_ETAZ.FieldByName("ID").AsInteger()) {
          nastavSetrange1();
          drevin = t.RecordCount();
        }
        for (TRadek98 druh : {TRadek98::NavrhTV, TRadek98::NavrhTO}) {
          db::TTable& v = TabulkaRadku(druh);
          if (!v.Active()) continue;
          const int navrhu = v.RecordCount();
          if (navrhu >= 1 && navrhu < drevin) PridejRadek(druh);
        }
        PostujKdyzEdituje(TB_ID);
        TB_DR.FlushRecords();
      };
      break;
    case TPravidlo98::TezbaPoVlozeni:
      TB_TEZOB.AfterInsert = [this](db::TDataSet& t) { VychoziNavrh(t, 10); };
      break;
    case TPravidlo98::ZalesneniPredUlozenim:
      TB_ZAL.BeforePost = [this](db::TDataSet& t) {
        if (db::TField* f = t.FindField("N_Plocha"); f && !f->IsNull()) f->SetAsFloat(common::ZaokrouhliNa2(f->AsFloat()));
        const std::int64_t druh = t.FieldByName("N_Druh_vykonu").AsInteger();
        if (druh >= 1 && druh <= 5) {
          const std::string kod = common::Trimmed(t.FieldByName("N_Zkratka_dreviny").AsString());
          if (kod.empty() || common::SkupinaDreviny(kod) != common::kSkupinaXXX) return;
          ui::Ui().ShowMessage("Chybně zales.dřevina " + AktualniText(TB_ODD, "ODD") + AktualniText(TB_DL, "DIL") +
                                   AktualniText(TB_Porost, "POR") + " " + AktualniText(TB_ETAZ, "ETAZ") + " \"" + kod + "\"",
                               ui::TMessageKind::Error);
        }
        // The changes are dropped; the post goes on with the row as it was.
        t.Cancel();
        if (!t.IsEmpty()) t.Edit();
      };
      break;
  }
}

void TOvr98::OdpojPravidlo(TPravidlo98 pravidlo) {
  switch (pravidlo) {
    case TPravidlo98::DrevinaPoUlozeni: TB_DR.AfterPost = nullptr; break;
    case TPravidlo98::TezbaPoVlozeni: TB_TEZOB.AfterInsert = nullptr; break;
    case TPravidlo98::ZalesneniPredUlozenim: TB_ZAL.BeforePost = nullptr; break;
  }
}

bool TOvr98::PravidloPripojeno(TPravidlo98 pravidlo) const {
  switch (pravidlo) {
    case TPravidlo98::DrevinaPoUlozeni: return static_cast<bool>(TB_DR.AfterPost);
    case TPravidlo98::TezbaPoVlozeni: return static_cast<bool>(TB_TEZOB.AfterInsert);
    case TPravidlo98::ZalesneniPredUlozenim: return static_cast<bool>(TB_ZAL.BeforePost);
  }
  return false;
}

TBezPravidel::TBezPravidel(TOvr98& modul, std::initializer_list<TPravidlo98> pravidla) : FModul(modul) {
  for (TPravidlo98 p : pravidla) {
    if (!FModul.PravidloPripojeno(p)) continue;
    FModul.OdpojPravidlo(p);
    FOdpojena.push_back(p);
  }
}

TBezPravidel::~TBezPravidel() {
  for (TPravidlo98 p : FOdpojena) FModul.PripojPravidlo(p);
}

void TOvr98::SmazVsechnyRadky(db::TTable& t) {
  if (!t.Active()) t.Open();
  PostujKdyzEdituje(t);
  while (!t.IsEmpty()) {
    t.Last();
    t.Delete();
  }
}

void TOvr98::SmazOddeleni() {
  while (!TB_DL.IsEmpty()) {
    TB_DL.Last();
    SmazDilec();
  }
  TB_ODD.Delete();
}

void TOvr98::SmazDilec() {
  while (!TB_Porost.IsEmpty()) {
    TB_Porost.Last();
    SmazPorost();
  }
  TB_DL.Delete();
}

void TOvr98::SmazPorost() {
  while (!TB_SK.IsEmpty()) {
    TB_SK.Last();
    SmazSkupinu();
  }
  // Every row under the stand goes with it, whether the stand has groups or not; a store without a
  // table of special statuses has none to delete.
  for (db::TTable* t : {&Tb_BZL, &Tb_jine, &Tb_OST, &TB_PREKRYV1, &TB_POR_POZN}) SmazVsechnyRadky(*t);
  if (Tb_ZvlSt.Active()) SmazVsechnyRadky(Tb_ZvlSt);
  TB_Porost.Delete();
}

void TOvr98::SmazSkupinu() {
  while (!TB_ETAZ.IsEmpty()) {
    TB_ETAZ.Last();
    SmazETAZ();
  }
  SmazVsechnyRadky(TB_PS_POZN);
  TB_SK.Delete();
}

void TOvr98::SmazETAZ() {
  if (TB_ETAZ.IsEmpty()) return;
  SmazTV();
  SmazTO();
  SmazPror();
  SmazZal();
  // Proposal rows of any other kind under the storey go too.
  SmazVsechnyRadky(Tb_navrh1);
  SmazDreviny();
  TB_ETAZ.Delete();
}

void TOvr98::SmazDreviny() {
  for (TB_DR.First(); !TB_DR.Eof(); TB_DR.Next()) SmazPoskoz();
  SmazVsechnyRadky(TB_DR);
}

void TOvr98::SmazPoskoz() { SmazVsechnyRadky(Tb_Poskoz); }

void TOvr98::SmazTV() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_NAVRH);
}
void TOvr98::SmazTO() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_TEZOB);
}
void TOvr98::SmazPror() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_Pror);
}
void TOvr98::SmazZal() {
  nastavSetrange1();
  SmazVsechnyRadky(TB_ZAL);
}

void TOvr98::SmazDrevina(std::string_view drZkr, std::int64_t idTV, std::int64_t idTO) {
  PostujKdyzEdituje(TB_DR);
  for (TB_DR.First(); !TB_DR.Eof(); TB_DR.Next()) {
    if (common::Trimmed(TB_DR.FieldByName("DR_ZKR").AsString()) != common::Trimmed(drZkr)) continue;
    SmazDrevinuNaRadku(idTV, idTO);
    return;
  }
  SmazDrevinuNaRadku(idTV, idTO, false);
}

void TOvr98::SmazDrevinuNaRadku(std::int64_t idTV, std::int64_t idTO, bool sRadkem) {
  if (sRadkem) {
    SmazPoskoz();
    TB_DR.Delete();
  }
  nastavSetrange1();
  if (nastavTezVychObjID(idTV)) TB_NAVRH.Delete();
  if (nastavTezObnObjID(idTO)) TB_TEZOB.Delete();
}

// --- positioning on the row of a model element

namespace {

db::TValue C(std::int64_t v) { return db::TValue{v}; }
// A text key as stored: a normalised designation keeps its leading blanks (" 1a"), so only the end is
// trimmed.
db::TValue T(const std::string& s) {
  std::string t = s;
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.pop_back();
  return db::TValue{t};
}
// A key kept as a number whose designation may carry letters ("3a" of a second BZL 3): its digits.
db::TValue Cislice(const std::string& s) { return C(common::NaCeleCislo(common::JenCisliceNeboNula(s))); }

// The key of a text column found in full: FindKey cuts a key to the column's width, so a longer one
// would find another row.
bool StejnyText(const db::TTable& t, const char* sloupec, const std::string& klic) {
  return common::Trimmed(t.FieldByName(sloupec).AsString()) == common::Trimmed(klic);
}

}  // namespace

// A row keyed by its link, its designation and its ID. The designation is looked for as the element
// holds it (a stand group " 1 " is stored with its trailing blank) and then without trailing blanks
// (a row written by another program).
bool TOvr98::NastavRadekOznaceni(db::TTable& tabulka, std::int64_t vazba, const std::string& oznaceni,
                                 std::int64_t id, const char* sloupec) {
  const bool nalezen = NastavRadek(tabulka, {C(vazba), db::TValue{oznaceni}, C(id)}) ||
                       NastavRadek(tabulka, {C(vazba), T(oznaceni), C(id)});
  return nalezen && StejnyText(tabulka, sloupec, oznaceni);
}

bool TOvr98::nastavOddeleniObj(model::TOddeleni& e) {
  const std::string odd = common::Trimmed(e.GetPuvodni_oznaceni());
  if (!common::JeCislo(odd)) return false;
  return NastavRadek(TB_ODD, {C(e.GetVazba()), C(common::NaCeleCislo(odd)), C(e.GetRId())});
}
bool TOvr98::nastavDilecObj(model::TDilec& e) {
  return NastavRadekOznaceni(TB_DL, e.GetVazba(), e.GetPuvodni_oznaceni(), e.GetRId(), "DIL");
}
bool TOvr98::nastavPorostObj(model::TPorost& e) {
  return NastavRadekOznaceni(TB_Porost, e.GetVazba(), e.GetPuvodni_oznaceni(), e.GetRId(), "POR");
}
bool TOvr98::nastavSkupinuObj(model::TPorostniSkupina& e) {
  return NastavRadekOznaceni(TB_SK, e.GetVazba(), e.GetPuvodni_oznaceni(), e.GetRId(), "PSK");
}
bool TOvr98::nastavEtazObj(model::TEtaz& e) {
  return NastavRadekOznaceni(TB_ETAZ, e.GetVazba(), e.GetPuvodni_oznaceni(), e.GetRId(), "ETAZ");
}
bool TOvr98::nastavDrevinuObj(model::TDrevina& e) { return NastavRadek(TB_DR, {C(e.GetVazba()), C(e.GetRId())}); }
bool TOvr98::nastavKategorie1Obj(model::TKategorie1& e) {
  return NastavRadek(TB_PREKRYV1, {C(e.GetVazba()), C(e.GetRId())});
}
bool TOvr98::nastavZvlStObj(model::TZvlSt& e) { return NastavRadek(Tb_ZvlSt, {C(e.GetVazba()), C(e.GetRId())}); }
bool TOvr98::nastavBezlesiObj(model::TBezlesi& e) {
  return NastavRadek(Tb_BZL, {C(e.GetVazba()), Cislice(e.GetPuvodni_oznaceni()), C(e.GetRId())});
}
bool TOvr98::nastavJinyPozemekObj(model::TJinyPozemek& e) {
  return NastavRadek(Tb_jine, {C(e.GetVazba()), Cislice(e.GetPuvodni_oznaceni()), C(e.GetRId())});
}
bool TOvr98::nastavOstatniObj(model::TOstatni& e) {
  return NastavRadek(Tb_OST, {C(e.GetVazba()), Cislice(e.GetPuvodni_oznaceni()), C(e.GetRId())});
}
bool TOvr98::nastavPoskozeniObj(model::TPoskozeni& e) {
  return NastavRadek(Tb_Poskoz, {C(e.GetVazba()), Cislice(e.GetPuvodni_oznaceni())});
}
bool TOvr98::nastavZalesneniObj1(model::TZalesneni& e) {
  return NastavRadek(Tb_navrh1, {C(e.GetVazba()), Cislice(e.GetPuvodni_oznaceni()), C(e.GetRId())});
}

// --- deleting by model element

namespace {

// The elements of a deleted twin (or of a live set) of the element, when the set exists.
template <class E, class F>
void Kazdy(model::TLesniPrvek& rodic, model::TSlotMN slot, F&& f) {
  model::TLesniMnozina* mn = rodic.MnozinaKdyzJe(slot);
  if (!mn) return;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<E*>(mn->Get(i))) f(*e);
}

void Vyprazdni(model::TLesniPrvek& rodic, model::TSlotMN slot) {
  if (model::TLesniMnozina* mn = rodic.MnozinaKdyzJe(slot)) mn->SmazVsechnyPrvkyVMnozine();
}

// A deleted element that cannot be found counts as a failure only when it had a row.
bool MelRadek(const model::TObecnyLesniPrvek& e) { return e.GetRId() != -1; }

}  // namespace

bool TOvr98::SmazOddeleniDleObjektu(model::TOddeleni& oddeleni) {
  if (!nastavOddeleniObj(oddeleni)) return false;
  SmazOddeleni();
  return true;
}

bool TOvr98::SmazPresunDoSmazOddeleni(model::TOddeleni& oddeleni) {
  using model::TSlotMN;
  if (!oddeleni.GetMaSmazanyRekurz()) return true;
  if (!nastavOddeleniObj(oddeleni)) return false;
  bool vysledek = true;
  // A deleted subcompartment that cannot be found fails whether it had a row or not.
  Kazdy<model::TDilec>(oddeleni, TSlotMN::SmazDilec, [&](model::TDilec& d) {
    if (nastavDilecObj(d)) SmazDilec();
    else vysledek = false;
  });
  Vyprazdni(oddeleni, TSlotMN::SmazDilec);
  Kazdy<model::TDilec>(oddeleni, TSlotMN::Dilec, [&](model::TDilec& d) {
    if (!d.GetMaSmazanyRekurz()) return;
    if (!nastavDilecObj(d)) {
      ui::Ui().ShowMessage("Nemužu nastavit dilec " + d.GetCeleOznaceni(), ui::TMessageKind::Warning);
      return;
    }
    Kazdy<model::TPorost>(d, TSlotMN::SmazPorost, [&](model::TPorost& p) {
      if (nastavPorostObj(p)) SmazPorost();
      else if (MelRadek(p)) vysledek = false;
    });
    Vyprazdni(d, TSlotMN::SmazPorost);
    Kazdy<model::TPorost>(d, TSlotMN::Porost, [&](model::TPorost& p) {
      if (!p.GetMaSmazanyRekurz()) return;
      if (!nastavPorostObj(p)) {
        ui::Ui().ShowMessage("Nemužu nastavit porost " + p.GetCeleOznaceni(), ui::TMessageKind::Warning);
        return;
      }
      if (!SmazVPorostu(p)) vysledek = false;
    });
  });
  return vysledek;
}

bool TOvr98::SmazVPorostu(model::TPorost& porost) {
  using model::TSlotMN;
  bool vysledek = true;
  // Rows deleted one by one: the row found is the element's.
  const auto smaz = [&](bool nalezen, db::TTable& t, const model::TObecnyLesniPrvek& e) {
    if (nalezen) t.Delete();
    else if (MelRadek(e)) vysledek = false;
  };
  Kazdy<model::TBezlesi>(porost, TSlotMN::SmazBezlesi, [&](model::TBezlesi& e) { smaz(nastavBezlesiObj(e), Tb_BZL, e); });
  Vyprazdni(porost, TSlotMN::SmazBezlesi);
  Kazdy<model::TJinyPozemek>(porost, TSlotMN::SmazJinyPozemek,
                             [&](model::TJinyPozemek& e) { smaz(nastavJinyPozemekObj(e), Tb_jine, e); });
  Vyprazdni(porost, TSlotMN::SmazJinyPozemek);
  Kazdy<model::TOstatni>(porost, TSlotMN::SmazOstatni, [&](model::TOstatni& e) { smaz(nastavOstatniObj(e), Tb_OST, e); });
  Vyprazdni(porost, TSlotMN::SmazOstatni);
  Kazdy<model::TKategorie1>(porost, TSlotMN::SmazKategorie1,
                            [&](model::TKategorie1& e) { smaz(nastavKategorie1Obj(e), TB_PREKRYV1, e); });
  Vyprazdni(porost, TSlotMN::SmazKategorie1);
  // The stand row keeps the first special status: it is written again.
  Kazdy<model::TZvlSt>(porost, TSlotMN::SmazZvlSt, [&](model::TZvlSt& e) {
    porost.SetBylEditovan(true);
    smaz(nastavZvlStObj(e), Tb_ZvlSt, e);
  });
  Vyprazdni(porost, TSlotMN::SmazZvlSt);
  Kazdy<model::TPorostniSkupina>(porost, TSlotMN::SmazSkupina, [&](model::TPorostniSkupina& e) {
    if (nastavSkupinuObj(e)) SmazSkupinu();
    else if (MelRadek(e)) vysledek = false;
  });
  Vyprazdni(porost, TSlotMN::SmazSkupina);
  Kazdy<model::TPorostniSkupina>(porost, TSlotMN::Skupina, [&](model::TPorostniSkupina& s) {
    if (!s.GetMaSmazanyRekurz()) return;
    if (!nastavSkupinuObj(s)) {
      ui::Ui().ShowMessage("Nemužu nastavit porostní skupinu " + s.GetCeleOznaceni(), ui::TMessageKind::Warning);
      return;
    }
    if (!SmazVeSkupine(s)) vysledek = false;
  });
  return vysledek;
}

bool TOvr98::SmazVeSkupine(model::TPorostniSkupina& skupina) {
  using model::TSlotMN;
  bool vysledek = true;
  Kazdy<model::TEtaz>(skupina, TSlotMN::SmazEtaz, [&](model::TEtaz& e) {
    if (nastavEtazObj(e)) SmazETAZ();
    else if (MelRadek(e)) vysledek = false;
  });
  Vyprazdni(skupina, TSlotMN::SmazEtaz);
  Kazdy<model::TEtaz>(skupina, TSlotMN::Etaz, [&](model::TEtaz& etaz) {
    if (!etaz.GetMaSmazanyRekurz() || !nastavEtazObj(etaz)) return;
    nastavSetrange1();
    // The species row found by its ID is the one deleted: a storey may hold two rows of one code
    // (one of standing dead wood only), so the code alone could take the live one.
    Kazdy<model::TDrevina>(etaz, TSlotMN::SmazDrevina, [&](model::TDrevina& e) {
      if (nastavDrevinuObj(e)) SmazDrevinuNaRadku(CtiCele(e, "Id_TV"), CtiCele(e, "Id_TO"));
      else if (MelRadek(e)) vysledek = false;
    });
    Vyprazdni(etaz, TSlotMN::SmazDrevina);
    Kazdy<model::TDrevina>(etaz, TSlotMN::Drevina, [&](model::TDrevina& d) {
      if (!d.GetMaSmazanyRekurz() || !nastavDrevinuObj(d)) return;
      Kazdy<model::TPoskozeni>(d, TSlotMN::SmazPoskozeni, [&](model::TPoskozeni& e) {
        if (nastavPoskozeniObj(e)) Tb_Poskoz.Delete();
      });
      Vyprazdni(d, TSlotMN::SmazPoskozeni);
    });
    Kazdy<model::TZalesneni>(etaz, TSlotMN::SmazZalesneni, [&](model::TZalesneni& e) {
      if (nastavZalesneniObj1(e)) Tb_navrh1.Delete();
    });
    Vyprazdni(etaz, TSlotMN::SmazZalesneni);
  });
  return vysledek;
}

TSouhlas SouhlasSVymazanim(const std::string& umisteni, int oddeleni) {
  common::TdotazF1 dotaz;
  dotaz.Caption = "Dotaz na úplné vymazání zdroje";
  dotaz.Label3 = "Vymazat všechna data ze zdroje ?";
  dotaz.Label2 = "Data obsahují " + std::to_string(oddeleni) + " různých oddělení.";
  dotaz.Label1 = umisteni;
  // The third button reads "ukončit" here: it stops the command; there is no "Ne všem".
  dotaz.ButAnoVsemVisible = true;
  dotaz.ButAnoVsemCaption = "ukončit";
  const ui::TQuestionKind druh(kOtazkaVymazatZdroj);
  dotaz.ShowModal();
  if (dotaz.odpoved && dotaz.vsem) return TSouhlas::Ukoncit;
  return dotaz.odpoved ? TSouhlas::Ano : TSouhlas::Ne;
}

int TOvr98::OddeleniKDotazuNaVymazani() {
  if (!TB_ODD.Active()) TB_ODD.Open();
  PostujKdyzEdituje(TB_ODD);
  TB_ODD.First();
  const int n = TB_ODD.RecordCount();
  const bool bezDotazu = n < 1 || (n == 1 && TB_ODD.FieldByName("ODD").AsInteger() == 0);
  return bezDotazu ? 0 : n;
}

bool TOvr98::SmazVse(bool zeptat) {
  if (FRezim != TRezimOtevreni::Zapis || FPracovni.empty())
    throw EChybaZdroje("Zdroj \"" + FAdresarZdroje.string() + "\" není otevřen pro zápis.");
  const int n = OddeleniKDotazuNaVymazani();
  if (zeptat && n > 0) {
    const TSouhlas souhlas = SouhlasSVymazanim(FAdresarZdroje.string(), n);
    if (souhlas == TSouhlas::Ukoncit) {
      ZavriSoubory1();
      throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
    }
    if (souhlas == TSouhlas::Ne) return false;
  }
  // Every table of the working folder is emptied and keeps its columns, those of a customer variant
  // among them; what the current layout has and a table lacks is added, so that the writers find every
  // column they need. ID.DB stays, so IDs keep counting.
  if (TB_ID.Active()) ZapisPosledniPouzitaID(TB_ID);
  ZavriSoubory1();
  for (const TTabulka98& popis : TabulkySady98()) {
    if (popis.VZud || sys::SameTextAscii(popis.Soubor, "ID.DB")) continue;
    const fs::path soubor = sys::FindNoCase(FPracovni / popis.Soubor);
    if (!fs::exists(soubor)) {
      VytvorTabulku98(FSession, FPracovni, popis);
      continue;
    }
    db::TTable t(FSession);
    t.SetDatabaseName(soubor.parent_path().string());
    t.SetTableName(soubor.filename().string());
    try {
      t.Open();
    } catch (const db::EDatabaseError&) {
      // A table that does not open has no columns to keep: it starts anew with the current layout.
      try {
        t.DeleteTable();
      } catch (const db::EDatabaseError&) {
        // The table is made anew over it below, or that fails and says why.
      }
      VytvorTabulku98(FSession, FPracovni, popis);
      continue;
    }
    // A table that opens is emptied; should that fail (a full disk), the command stops here.
    t.EmptyTable();
    std::vector<db::TAlteration> chybi;
    for (const db::TFieldDef& d : PoleTabulky(popis, TRozlozeni::Vuz2011))
      if (!t.FindField(d.Name)) chybi.push_back({db::TAlteration::TKind::Add, d});
    t.Close();
    if (!chybi.empty()) db::RestructureTable(FSession, soubor, chybi);
  }
  OtevriSoubory1();
  return true;
}

}  // namespace dozizi::stores::vuz
