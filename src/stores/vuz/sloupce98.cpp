// sloupce98.cpp — the one reader and writer of the row routines' column lists.
#include "stores/vuz/sloupce98.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/calc/pravidla.h"
#include "model/levels/lesniprvek.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/vlastnosti.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"

namespace dozizi::stores::vuz {

struct TMapySloupcu {
  using TKlic = std::pair<const db::TTable*, const TSeznamSloupcu*>;
  std::map<TKlic, TNalezeneSloupce> Mapy;
  std::map<const db::TTable*, bool> Sledovane;
  // The answer given last: a writer asks for the same table and list for each row it writes.
  TKlic PosledniKlic{};
  const TNalezeneSloupce* Posledni = nullptr;
};

std::shared_ptr<TMapySloupcu> NoveMapySloupcu() { return std::make_shared<TMapySloupcu>(); }

namespace {

bool Povolen(TKdy kdy) {
  // Asked for every column of every row: the model's switches are looked at only for the columns of
  // a variant.
  switch (kdy) {
    case TKdy::Vzdy:
    case TKdy::KdyzJe: return true;
    case TKdy::RozeRidid: return model::NastaveniModelu().VerzeProROZEridid;
    case TKdy::Park:
    case TKdy::ParkKdyzJe: return model::NastaveniModelu().VerzeProPark;
    case TKdy::Nikdy: return false;
  }
  return false;
}

bool Volitelny(TKdy kdy) {
  return kdy == TKdy::KdyzJe || kdy == TKdy::ParkKdyzJe;
}

// The property of a name in the element's class. The writers ask for the same few names row after row:
// the answer is kept by class and by the name's address, and taken only while the name there is still
// the one it was found for.
const framework::TPropInfo& Vlastnost(model::TLesniPrvek& e, const char* jmeno) {
  struct TNalezena {
    const framework::TMetaClass* Trida = nullptr;
    const char* Adresa = nullptr;
    std::string Jmeno;
    const framework::TPropInfo* Vlastnost = nullptr;
  };
  static std::array<TNalezena, 512> nalezene;
  const framework::TMetaClass& trida = e.GetClass();
  const std::size_t h =
      (std::hash<const void*>()(&trida) * 31u + std::hash<const void*>()(jmeno)) % nalezene.size();
  TNalezena& n = nalezene[h];
  if (n.Trida == &trida && n.Adresa == jmeno && std::strcmp(n.Jmeno.c_str(), jmeno) == 0) return *n.Vlastnost;
  const framework::TPropInfo* p = trida.FindProperty(jmeno);
  if (!p) throw std::logic_error(e.ClassName() + " nemá vlastnost " + jmeno);
  n = {&trida, jmeno, jmeno, p};
  return *p;
}

}  // namespace

namespace {

enum TJmenoBarvy : std::size_t { kBarvaPis, kBarvaCti, kBarvaCti2, kJmenBarvy };

// The position of entry i's colour name in the compact tracked-name list, found once per list.
int PoziceBarvy(const TNalezeneSloupce& n, const model::TSeznamSledovanych& l, std::size_t i, TJmenoBarvy ktere,
                const char* jmeno) {
  if (n.SeznamBarev != &l) {
    n.SeznamBarev = &l;
    n.PoziceBarev.assign(n.Data.size() * kJmenBarvy, -2);
  }
  int& p = n.PoziceBarev[i * kJmenBarvy + ktere];
  if (p == -2) p = l.Poradi(jmeno);
  return p;
}

// The colour of a row read: by position into a compact set, by name otherwise.
void NastavBarvu(model::TVlastnostiMN* mn, const TNalezeneSloupce& n, std::size_t i, TJmenoBarvy ktere,
                 const char* jmeno, model::TColor barva) {
  if (!mn) return;
  if (const model::TSeznamSledovanych* l = mn->Seznam())
    mn->SetBarvaNaPozici(PoziceBarvy(n, *l, i, ktere, jmeno), barva);
  else
    mn->SetBarva(jmeno, barva);
}

}  // namespace

const TNalezeneSloupce& NajdiSloupce(TModulVuz& m, db::TTable& t, const TSeznamSloupcu& seznam) {
  std::shared_ptr<TMapySloupcu>& mapy = m.MapySloupcu();
  if (!mapy) mapy = NoveMapySloupcu();
  const auto klic = std::make_pair(static_cast<const db::TTable*>(&t), &seznam);
  if (mapy->Posledni != nullptr && mapy->PosledniKlic == klic) return *mapy->Posledni;
  if (auto it = mapy->Mapy.find(klic); it != mapy->Mapy.end()) {
    mapy->PosledniKlic = klic;
    mapy->Posledni = &it->second;
    return it->second;
  }
  if (!mapy->Sledovane[&t]) {
    // Closing the table (for good or for a change of its columns) forgets what was found in it.
    mapy->Sledovane[&t] = true;
    std::weak_ptr<TMapySloupcu> slaby = mapy;
    auto predchozi = std::move(t.AfterClose);
    t.AfterClose = [slaby, predchozi](db::TDataSet& d) {
      if (auto mp = slaby.lock()) {
        for (auto it = mp->Mapy.begin(); it != mp->Mapy.end();)
          it = it->first.first == &d ? mp->Mapy.erase(it) : std::next(it);
        mp->Posledni = nullptr;
      }
      if (predchozi) predchozi(d);
    };
  }
  TNalezeneSloupce n;
  for (const TSloupecRadku& s : seznam) {
    n.Data.push_back(s.Sloupec ? t.FindField(s.Sloupec) : nullptr);
    n.Barvy.push_back(s.Barva ? t.FindField(s.Barva) : nullptr);
    n.Brany.push_back(!s.Brana || t.FindField(s.Brana));
    n.BarvyBrany.push_back(n.Brany.back() && (!s.BarvaBrana || t.FindField(s.BarvaBrana)));
  }
  const TNalezeneSloupce& nove = mapy->Mapy.emplace(klic, std::move(n)).first->second;
  mapy->PosledniKlic = klic;
  mapy->Posledni = &nove;
  return nove;
}

std::int64_t CtiCele(model::TLesniPrvek& e, const char* jmeno) { return CtiCele(e, Vlastnost(e, jmeno)); }
std::string CtiText(model::TLesniPrvek& e, const char* jmeno) { return CtiText(e, Vlastnost(e, jmeno)); }
double CtiReal(model::TLesniPrvek& e, const char* jmeno) { return CtiReal(e, Vlastnost(e, jmeno)); }
void PisCele(model::TLesniPrvek& e, const char* jmeno, std::int64_t v) { PisCele(e, Vlastnost(e, jmeno), v); }
void PisText(model::TLesniPrvek& e, const char* jmeno, const std::string& v) { PisText(e, Vlastnost(e, jmeno), v); }
void PisReal(model::TLesniPrvek& e, const char* jmeno, double v) { PisReal(e, Vlastnost(e, jmeno), v); }

namespace {

// The property of entry `i` (`pis`: the one written from) in the element's class `trida`, which the row
// routines ask the element for once a row; the properties found are kept for the class last seen.
const framework::TPropInfo& VlastnostZaznamu(const TNalezeneSloupce& n, model::TLesniPrvek& e,
                                             const framework::TMetaClass& trida, const TSeznamSloupcu& seznam,
                                             std::size_t i, bool pis) {
  if (n.Trida != &trida) {
    n.Trida = &trida;
    n.Vlastnosti.assign(seznam.size(), nullptr);
    n.VlastnostiPis.assign(seznam.size(), nullptr);
  }
  const TSloupecRadku& s = seznam[i];
  const framework::TPropInfo*& p = pis ? n.VlastnostiPis[i] : n.Vlastnosti[i];
  if (p == nullptr) p = &Vlastnost(e, pis && s.VlastnostPis ? s.VlastnostPis : s.Vlastnost);
  return *p;
}

}  // namespace

namespace {

// The getters of a property straight, without a value slot made for every read: what TPropInfo::Read
// gives (zero or empty without a getter, and for the kinds without such a value).
double CtiFloat(model::TLesniPrvek& e, const framework::TPropInfo& p) { return p.GetFloat ? p.GetFloat(e) : 0.0; }
std::string CtiStr(model::TLesniPrvek& e, const framework::TPropInfo& p) {
  return p.GetStr ? p.GetStr(e) : std::string();
}
std::int64_t CtiOrd(model::TLesniPrvek& e, const framework::TPropInfo& p) {
  switch (p.Kind) {
    case framework::TTypeKind::tkWString:
    case framework::TTypeKind::tkUString:
    case framework::TTypeKind::tkClass:
    case framework::TTypeKind::tkMethod: return 0;
    default: return p.GetOrd ? p.GetOrd(e) : 0;
  }
}

}  // namespace

std::int64_t CtiCele(model::TLesniPrvek& e, const framework::TPropInfo& p) {
  switch (p.Kind) {
    case framework::TTypeKind::tkFloat: return std::llround(CtiFloat(e, p));
    case framework::TTypeKind::tkString:
    case framework::TTypeKind::tkLString: return common::NaCeleCislo(CtiStr(e, p));
    default: return CtiOrd(e, p);
  }
}

// The property's text as GetPropTextByIndex gives it: `p` is the property at its index in the element's class.
std::string CtiText(model::TLesniPrvek& e, const framework::TPropInfo& p) { return framework::GetPropText(e, p); }

double CtiReal(model::TLesniPrvek& e, const framework::TPropInfo& p) {
  if (p.Kind == framework::TTypeKind::tkFloat) return CtiFloat(e, p);
  if (p.Kind == framework::TTypeKind::tkString || p.Kind == framework::TTypeKind::tkLString)
    return common::NaReal(CtiStr(e, p));
  return static_cast<double>(CtiOrd(e, p));
}

namespace {

// The setters of the kinds the row routines write mostly, called straight as TPropInfo::Write calls
// them, without a value slot made for every write; false for the other kinds, which go through Write.
bool PisPrimo(model::TLesniPrvek& e, const framework::TPropInfo& p, std::int64_t v) {
  switch (p.Kind) {
    case framework::TTypeKind::tkFloat:
      if (p.SetFloat) p.SetFloat(e, static_cast<double>(v));
      return true;
    case framework::TTypeKind::tkString:
      if (p.SetStr) p.SetStr(e, std::to_string(v));
      return true;
    case framework::TTypeKind::tkInteger:
    case framework::TTypeKind::tkChar:
    case framework::TTypeKind::tkEnumeration:
    case framework::TTypeKind::tkSet:
    case framework::TTypeKind::tkWChar:
    case framework::TTypeKind::tkInt64:
      if (p.SetOrd) p.SetOrd(e, v);
      return true;
    default: return false;
  }
}

}  // namespace

void PisCele(model::TLesniPrvek& e, const framework::TPropInfo& p, std::int64_t v) {
  if (PisPrimo(e, p, v)) return;
  framework::TPropValue h;
  if (p.Kind == framework::TTypeKind::tkFloat) h.Float = static_cast<double>(v);
  else if (p.Kind == framework::TTypeKind::tkString || p.Kind == framework::TTypeKind::tkLString) h.Str = std::to_string(v);
  else h.Ord = v;
  p.Write(e, h);
}

void PisText(model::TLesniPrvek& e, const framework::TPropInfo& p, const std::string& v) {
  if (p.Kind == framework::TTypeKind::tkString) {
    // What Write does with the value: the setter gets the text itself.
    if (p.SetStr) p.SetStr(e, v);
    return;
  }
  if (p.Kind == framework::TTypeKind::tkLString) {
    framework::TPropValue h;
    h.Str = v;
    p.Write(e, h);
  } else {
    // As SetPropTextByIndex sets it: `p` is the property at its index in the element's class.
    framework::SetPropText(e, p, v);
  }
}

void PisReal(model::TLesniPrvek& e, const framework::TPropInfo& p, double v) {
  if (p.Kind == framework::TTypeKind::tkFloat) {
    if (p.SetFloat) p.SetFloat(e, v);
    return;
  }
  framework::TPropValue h;
  if (p.Kind == framework::TTypeKind::tkFloat) h.Float = v;
  else if (p.Kind == framework::TTypeKind::tkString || p.Kind == framework::TTypeKind::tkLString) h.Str = framework::FloatToText(v);
  else h.Ord = std::llround(v);
  p.Write(e, h);
}

void PostujUlozEdituj(db::TTable& t) {
  t.Post();
  t.FlushRecords();
  t.Edit();
}

void UkonciEditaci(db::TTable& t) {
  if (t.State() == db::TDataSetState::Edit && !t.Modified() && !t.BeforePost && !t.AfterPost && !t.BeforeCancel &&
      !t.AfterCancel) {
    t.Cancel();
    return;
  }
  PostujKdyzEdituje(t);
}

void EditujKdyzNeni(db::TTable& t) {
  if (t.State() != db::TDataSetState::Insert && t.State() != db::TDataSetState::Edit) t.Edit();
}

void CtiKlic(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  // The column is read once: the property's setter does not touch the row.
  if (s.Hodnota == THodnota::Cele) {
    const std::int64_t v = f.AsInteger();
    PisCele(e, s.Vlastnost, v);
    e.SetPuvodni_oznaceni(std::to_string(v));
  } else {
    const std::string v = f.AsString();
    PisText(e, s.Vlastnost, v);
    e.SetPuvodni_oznaceni(v);
  }
}

void CtiCisloOddeleni(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k) {
  e.SetName(common::Trimmed(f.AsString()));
  CtiKlic(e, f, s, k);
}

void CtiKlicZVlastnosti(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  PisText(e, s.Vlastnost, f.AsString());
  e.SetPuvodni_oznaceni(CtiText(e, s.Vlastnost));
}

void PisKlic(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  if (s.Hodnota == THodnota::Cele) {
    const std::int64_t v = CtiCele(e, s.Vlastnost);
    f.SetAsInteger(v);
    e.SetPuvodni_oznaceni(std::to_string(v));
  } else {
    // A mark the command did not change goes back as the store held it ("1" stays "1", not " 1"); a
    // new or changed one is written in its own form. Either goes into the user's column as it is
    // meant: without its padding blanks where the column is narrower (" 1" into one character as
    // "1"), or the row is refused.
    const std::string v = CtiText(e, s.Vlastnost);
    const std::string& drzena = e.GetPuvodni_oznaceni();
    const bool bezeZmeny = !e.BylNoveVytvoren() && !drzena.empty() && drzena != v &&
                           common::Trimmed(drzena) == common::Trimmed(v);
    const std::string zapis = bezeZmeny ? drzena : v;
    f.SetAsFittingText(zapis);
    e.SetPuvodni_oznaceni(zapis);
  }
}

namespace {

// Names a value of the row read otherwise than given (`proc`, what became of it) with the table, the
// column and the row, and counts it among the values read other than given.
void OhlasHodnotuRadku(std::string_view druh, const model::TLesniPrvek& e, const std::string& v,
                       const TSloupecRadku& s, const TKontext& k, const std::string& proc) {
  ui::OhlasHodnotu(druh, "Tabulka " + sys::UpperAscii(std::filesystem::path(k.Tabulka.TableName()).filename().string()) +
                             ", sloupec " + s.Sloupec + ", " + OznaceniRadku(e) + ": hodnota \"" + v + "\" " + proc +
                             " " + VazbaIdRadku(k.Tabulka));
}

}  // namespace

void CtiGenKlas(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k) {
  const std::string v = f.AsString();
  PisText(e, s.Vlastnost, v);
  const auto* d = dynamic_cast<const model::TDrevina*>(&e);
  if (const std::string proc = d ? d->ProcGEN_KLASJinak(v) : std::string(); !proc.empty())
    OhlasHodnotuRadku("GenKlasVuz", e, v, s, k, proc);
}

void CtiMZD(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k) {
  const std::string v = f.IsNull() ? std::string() : f.AsString();
  const model::TMZDDane mzd = model::MZDDane(v);
  PisText(e, s.Vlastnost, mzd.Text);
  if (!mzd.Proc.empty()) OhlasHodnotuRadku("MZDVuz", e, v, s, k, mzd.Proc);
}

void PisImise(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  const std::string v = CtiText(e, s.Vlastnost);
  f.SetAsFittingText(v == "0/1" ? std::string("01") : v);
}

void PisKodJakCte(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  try {
    f.SetAsFittingText(CtiText(e, s.Vlastnost));
  } catch (const db::ETooLong& x) {
    const int slot = e.RozlozeniTridy().SlotPodleJmena(s.Vlastnost);
    if (slot < 0) throw;
    db::TDbErrorFacts fakta = x.Facts();
    fakta.Value = common::Trimmed(e.HodS(slot));
    throw db::ETooLong(x.what(), std::move(fakta));
  }
}

void PisCeleDoSloupce(db::TField& f, std::int64_t v) {
  if (f.DataType() == db::TFieldType::Alpha) f.SetAsFittingText(std::to_string(v));
  else f.SetAsInteger(v);
}

void CtiBarvuSloupce(model::TLesniPrvek& e, const char* vlastnost, const db::TTable& t, const char* sloupec) {
  if (const db::TField* f = t.FindField(sloupec))
    e.SetBarva(vlastnost, model::KodNaBarvu(static_cast<int>(f->AsInteger())));
}

void PisBarvuSloupce(model::TLesniPrvek& e, const char* vlastnost, db::TTable& t, const char* sloupec) {
  if (db::TField* f = t.FindField(sloupec)) f->SetAsInteger(model::BarvaNaKod(e.GetBarva(vlastnost)));
}

bool BezRadku(const db::TTable& t) { return !t.Active() || t.IsEmpty(); }

void ZachytChybu(const std::string& zprava, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception&) {
    ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
  }
}

void CtiRadek(model::TLesniPrvek& e, TKontext& k, const TSeznamSloupcu& seznam, TCast cast) {
  const TNalezeneSloupce& n = NajdiSloupce(k.Modul, k.Tabulka, seznam);
  const framework::TMetaClass& trida = e.GetClass();
  const auto vlastnost = [&](std::size_t i) -> const framework::TPropInfo& {
    return VlastnostZaznamu(n, e, trida, seznam, i, false);
  };
  for (std::size_t i = 0; i < seznam.size() && cast != TCast::Barvy; ++i) {
    const TSloupecRadku& s = seznam[i];
    if (!s.Sloupec || !s.Cist || !Povolen(s.Kdy) || !n.Brany[i]) continue;
    const db::TField* f = n.Data[i];
    if (!f) {
      if (Volitelny(s.Kdy)) continue;
      f = &k.Tabulka.FieldByName(s.Sloupec);   // the table's own error names the column
    }
    if (s.Cti) {
      s.Cti(e, *f, s, k);
      continue;
    }
    switch (s.Hodnota) {
      case THodnota::Cele: PisCele(e, vlastnost(i), f->AsInteger()); break;
      case THodnota::Text: {
        // A text column's value is given to the setter as the row holds it, without a copy.
        const db::TValue& v = f->Value();
        if (const auto* text = std::get_if<std::string>(&v))
          PisText(e, vlastnost(i), *text);
        else
          PisText(e, vlastnost(i), f->AsString());
        break;
      }
      case THodnota::Real: PisReal(e, vlastnost(i), common::Zaokrouhli6(f->AsFloat())); break;
      case THodnota::Zadna: break;
    }
  }
  if (!k.Barvy || cast == TCast::Data) return;
  e.VlastnostiMNCreateKdyzNejsou();
  // The element's tracked-property set, looked for once per row (setting a colour keeps the set).
  model::TVlastnostiMN* vlastnosti = e.GetVlastnostiMN();
  for (std::size_t i = 0; i < seznam.size(); ++i) {
    const TSloupecRadku& s = seznam[i];
    if (!s.Barva || !s.BarvaCist || s.BarvaKdy == TBarvaKdy::Zadna || !n.BarvyBrany[i]) continue;
    if (s.Sloupec && s.Kdy != TKdy::Nikdy && (!Povolen(s.Kdy) || (Volitelny(s.Kdy) && !n.Data[i]))) continue;
    const db::TField* f = n.Barvy[i];
    if (!f) {
      if (s.BarvaKdy == TBarvaKdy::KdyzJe) continue;
      f = &k.Tabulka.FieldByName(s.Barva);
    }
    const model::TColor barva = model::KodNaBarvu(static_cast<int>(f->AsInteger()));
    NastavBarvu(vlastnosti, n, i, kBarvaCti, s.BarvaCti ? s.BarvaCti : s.Vlastnost, barva);
    if (s.BarvaCti2) NastavBarvu(vlastnosti, n, i, kBarvaCti2, s.BarvaCti2, barva);
  }
}

std::string OznaceniRadku(const model::TLesniPrvek& e) { return model::OznaceniProUzivatele(e); }

namespace {

void PisRadekBezOznaceni(model::TLesniPrvek& e, TKontext& k, const TSeznamSloupcu& seznam, TCast cast);

}  // namespace

void PisVolnyText(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k) {
  k.Modul.PisTextDoSloupce(k.Tabulka, f, CtiText(e, s.VlastnostPis ? s.VlastnostPis : s.Vlastnost), OznaceniRadku(e));
}

void PisRadek(model::TLesniPrvek& e, TKontext& k, const TSeznamSloupcu& seznam, TCast cast) {
  try {
    PisRadekBezOznaceni(e, k, seznam, cast);
  } catch (const db::ETooLong& chyba) {
    // A value the column cannot hold names the row it belongs to.
    if (!chyba.Facts().Row.empty()) throw;
    db::TDbErrorFacts f = chyba.Facts();
    f.Row = OznaceniRadku(e);
    throw db::ETooLong(std::string(chyba.what()) + " (" + f.Row + ")", std::move(f));
  }
}

namespace {

void PisRadekBezOznaceni(model::TLesniPrvek& e, TKontext& k, const TSeznamSloupcu& seznam, TCast cast) {
  const TNalezeneSloupce& n = NajdiSloupce(k.Modul, k.Tabulka, seznam);
  const framework::TMetaClass& trida = e.GetClass();
  const auto vlastnostPis = [&](std::size_t i) -> const framework::TPropInfo& {
    return VlastnostZaznamu(n, e, trida, seznam, i, true);
  };
  for (std::size_t i = 0; i < seznam.size() && cast != TCast::Barvy; ++i) {
    const TSloupecRadku& s = seznam[i];
    if (!s.Sloupec || !s.Psat || !Povolen(s.Kdy) || !n.Brany[i]) continue;
    db::TField* f = n.Data[i];
    if (!f) {
      if (Volitelny(s.Kdy)) continue;
      f = &k.Tabulka.FieldByName(s.Sloupec);
    }
    if (s.Pis) {
      s.Pis(e, *f, s, k);
      continue;
    }
    switch (s.Hodnota) {
      case THodnota::Cele: PisCeleDoSloupce(*f, CtiCele(e, vlastnostPis(i))); break;
      case THodnota::Text: f->SetAsFittingText(CtiText(e, vlastnostPis(i))); break;
      case THodnota::Real: {
        double v = CtiReal(e, vlastnostPis(i));
        if (s.Zaokrouhleni == TZaokrouhleni::NaSetiny) v = common::ZaokrouhliNa2(v);
        if (s.Zaokrouhleni == TZaokrouhleni::NaSetinyOdNuly) v = common::ZaokrouhliNaRad(-2, v);
        f->SetAsFloat(v);
        break;
      }
      case THodnota::Zadna: break;
    }
  }
  if (!k.Barvy || cast == TCast::Data) return;
  // The element's tracked-property set, looked for once per row (GetBarva would look for each column).
  model::TVlastnostiMN* vlastnosti = e.GetVlastnostiMN();
  std::string jmenoBarvy;
  for (std::size_t i = 0; i < seznam.size(); ++i) {
    const TSloupecRadku& s = seznam[i];
    if (!s.Barva || !s.BarvaPsat || s.BarvaKdy == TBarvaKdy::Zadna || !n.BarvyBrany[i]) continue;
    if (s.Sloupec && s.Kdy != TKdy::Nikdy && (!Povolen(s.Kdy) || (Volitelny(s.Kdy) && !n.Data[i]))) continue;
    db::TField* f = n.Barvy[i];
    if (!f) {
      if (s.BarvaKdy == TBarvaKdy::KdyzJe) continue;
      f = &k.Tabulka.FieldByName(s.Barva);
    }
    if (!vlastnosti) {
      f->SetAsInteger(model::BarvaNaKod(model::cl3DLight));
      continue;
    }
    const char* jmeno = s.BarvaPis ? s.BarvaPis : s.BarvaCti ? s.BarvaCti : s.Vlastnost;
    if (const model::TSeznamSledovanych* l = vlastnosti->Seznam()) {
      f->SetAsInteger(model::BarvaNaKod(vlastnosti->BarvaNaPozici(PoziceBarvy(n, *l, i, kBarvaPis, jmeno))));
      continue;
    }
    jmenoBarvy = jmeno;
    f->SetAsInteger(model::BarvaNaKod(vlastnosti->Barva(jmenoBarvy)));
  }
}

}  // namespace

}  // namespace dozizi::stores::vuz
