// zdroj98.cpp — the VUZ 98–2011 table set behind the store interface.
#include "stores/vuz/zdroj98.h"

#include <map>
#include <utility>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::stores::vuz {

namespace {

// Serves one VUZ 98–2011 table set as a store, passing header, code list and compartment calls to
// the data module it owns. Modul gives the module for reading, and ProZapis gives it for writing
// after checking the mode. A walk copies the keys of the compartment rows when it starts, then
// finds each row again by key or ID, so edits made between steps do not disturb it. Commit or
// Rollback gives the module up, and calls that need it afterwards throw EChybaZdroje.
model::TCiselRovez& SadyCiselniku(model::TLHC& lhc) {
  auto* sady = dynamic_cast<model::TCiselRovez*>(lhc.GetciselRovezOwnEnt());
  if (!sady) throw EChybaZdroje("Hlavička lesního celku nemá sady číselníků.");
  return *sady;
}

}  // namespace

TZdrojVUZ98::TZdrojVUZ98(db::TSession& session, TRezimOtevreni rezim, TVcetneBarev barvy, std::string adresar)
    : FRezim(rezim), FBarvy(barvy), FModul(std::make_unique<TOvr98>(session, rezim, std::move(adresar))),
      FUmisteni(FModul->AdresarZdroje().string()) {}

TZdrojVUZ98::~TZdrojVUZ98() {
  // An exception leaving a destructor would end the program, so a failed rollback is dropped here.
  try {
    Close();
  } catch (...) {
  }
}

TOvr98& TZdrojVUZ98::Modul() {
  if (!FModul) throw EChybaZdroje("Zdroj \"" + FUmisteni + "\" je zavřen.");
  return *FModul;
}

TOvr98& TZdrojVUZ98::ProZapis() {
  TOvr98& m = Modul();
  if (FRezim != TRezimOtevreni::Zapis) throw EChybaZdroje("Zdroj \"" + FUmisteni + "\" není otevřen pro zápis.");
  // Marks the session as written even if the caller's write later fails; ZeptejSeBezDrzeni reads
  // this flag.
  FZapisovano = true;
  return m;
}

std::string TZdrojVUZ98::Umisteni() const { return FUmisteni; }

void TZdrojVUZ98::NactiHlavicku(model::TLHC& lhc) {
  TOvr98& m = Modul();
  PostujKdyzEdituje(m.TB_LHC);
  m.TB_LHC.First();
  if (m.TB_LHC.IsEmpty()) throw EChybaZdroje("Zdroj \"" + FUmisteni + "\" nemá hlavičku (tabulka LHC je prázdná).");
  NactiLHCzDB98(lhc, m);
}

void TZdrojVUZ98::UlozHlavicku(model::TLHC& lhc) {
  TOvr98& m = ProZapis();
  PostujKdyzEdituje(m.TB_LHC);
  m.TB_LHC.First();
  // An empty table gets a new row to hold the header; otherwise the cursor stands on the first row
  // and that one is overwritten.
  if (m.TB_LHC.IsEmpty()) m.TB_LHC.Insert();
  UlozLHCdoDB98(lhc, m);
}

void TZdrojVUZ98::NactiCiselniky(model::TLHC& lhc) { NactiCiselnikyDB98(SadyCiselniku(lhc), Modul()); }

void TZdrojVUZ98::UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) {
  UlozCiselnikyDoDB98(SadyCiselniku(lhc), ProZapis(), ktere);
}

// Collects rows from where the cursor stands to the end, not from the first row; NaZacatekOddeleni
// rewinds before calling it. With the cursor on the third of five rows, the walk holds three.
void TZdrojVUZ98::ZalozPruchod(TOvr98& m) {
  db::TTable& t = m.TB_ODD;
  FPruchod.clear();
  FDalsiVPruchodu = 0;
  FPruchodZalozen = true;
  if (!t.Active()) return;
  PostujKdyzEdituje(t);
  if (t.IsEmpty() || t.Eof()) return;
  // The field references are taken once and read the current row, so their values change with each
  // Next in the loop.
  const db::TField& vazba = t.FieldByName("VAZBA");
  const db::TField& odd = t.FieldByName("ODD");
  const db::TField& id = t.FieldByName("ID");
  const db::TBookmark start = t.GetBookmark();
  for (; !t.Eof(); t.Next()) FPruchod.push_back({vazba.AsInteger(), odd.AsInteger(), id.AsInteger()});
  // The cursor goes back to its starting row, so building the walk does not move the table for
  // other callers.
  if (t.BookmarkValid(start)) t.GotoBookmark(start);
}

// Puts TB_ODD on the row of one walk entry and leaves it there for the reader. The full key is
// tried first; if compartment 12 with ID 7 became 14, that lookup misses and the scan finds ID 7
// under the same VAZBA.
bool TZdrojVUZ98::NastavPruchod(TOvr98& m, const TRadekPruchodu& r) {
  db::TTable& t = m.TB_ODD;
  if (!t.Active()) return false;
  if (m.NastavRadek(t, {db::TValue{r.Vazba}, db::TValue{r.Odd}, db::TValue{r.Id}}) &&
      t.FieldByName("ID").AsInteger() == r.Id)
    return true;
  // A compartment renumbered since the walk started is found by its ID.
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName("ID").AsInteger() == r.Id && t.FieldByName("VAZBA").AsInteger() == r.Vazba) return true;
  return false;
}

void TZdrojVUZ98::NaZacatekOddeleni() {
  TOvr98& m = Modul();
  PostujKdyzEdituje(m.TB_ODD);
  m.TB_ODD.First();
  ZalozPruchod(m);
}

void TZdrojVUZ98::Vloz(model::TLHC& lhc, model::TOddeleni* oddeleni) {
  // The header holds one compartment at a time: adding this one frees the one held.
  lhc.GetOddeleniMN()->AddElement(oddeleni);
}

bool TZdrojVUZ98::NactiDalsiOddeleni(model::TLHC& lhc) {
  TOvr98& m = Modul();
  if (!FPruchodZalozen) ZalozPruchod(m);
  // The index advances before the row is looked up, so a deleted row is skipped once and not tried
  // again.
  while (FDalsiVPruchodu < FPruchod.size()) {
    // Rows deleted since the walk started are passed over.
    if (!NastavPruchod(m, FPruchod[FDalsiVPruchodu++])) continue;
    model::TOddeleni* oddeleni = NactiOddeleni_DB98(m, FBarvy);
    if (!oddeleni) return false;
    Vloz(lhc, oddeleni);
    return true;
  }
  // The walk is done: the tables need not keep what they read back from disk for it (summaries are
  // written, reports made, before anything is read again).
  m.UvolniPrectene();
  return false;
}

bool TZdrojVUZ98::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  model::TOddeleni* oddeleni = NactiOddeleniDB98DleCisla(cislo, Modul(), FBarvy);
  if (!oddeleni) return false;
  Vloz(lhc, oddeleni);
  return true;
}

std::vector<std::string> TZdrojVUZ98::SeznamCiselOddeleni() {
  TOvr98& m = Modul();
  db::TTable& t = m.TB_ODD;
  std::vector<std::string> cisla;
  // The list may be asked for before anything has opened the compartment table.
  if (!t.Active()) t.Open();
  PostujKdyzEdituje(t);
  if (t.IsEmpty()) return cisla;
  // The walk keeps its own rows; the table is put back where it stood for a walk not yet started.
  const bool naKonci = t.Eof();
  const db::TBookmark puvodne = t.GetBookmark();
  const db::TField& odd = t.FieldByName("ODD");
  for (t.First(); !t.Eof(); t.Next()) cisla.push_back(common::Trimmed(odd.AsString()));
  // A cursor that was at the end needs no move, as the loop has just left it there; going to a
  // bookmark would put it back on a row.
  if (!naKonci && t.BookmarkValid(puvodne)) t.GotoBookmark(puvodne);
  return cisla;
}

void TZdrojVUZ98::PridejOddeleni(model::TOddeleni& oddeleni) { UlozOddeleni_DB98(oddeleni, ProZapis(), FBarvy); }

bool TZdrojVUZ98::UlozZnovuOddeleni(model::TOddeleni& oddeleni) {
  TOvr98& m = ProZapis();
  // The old rows go first. If that deletion reports false, nothing new is written and the caller
  // gets false.
  if (!m.SmazPresunDoSmazOddeleni(oddeleni)) return false;
  return UlozZnovuOddeleni_DB98(oddeleni, m, FBarvy);
}

bool TZdrojVUZ98::SmazOddeleni(model::TOddeleni& oddeleni) { return ProZapis().SmazOddeleniDleObjektu(oddeleni); }

bool TZdrojVUZ98::MaOddeleni(std::string_view cislo) {
  TOvr98& m = Modul();
  if (!m.TB_ODD.Active()) m.TB_ODD.Open();
  return m.nastavOddeleni_dleCisla(cislo);
}

bool TZdrojVUZ98::SmazOddeleniDleCisla(std::string_view cislo) {
  TOvr98& m = ProZapis();
  // The lookup leaves the table on the compartment found, and SmazOddeleni takes no number, so it
  // depends on that position.
  if (!MaOddeleni(cislo)) return false;
  m.SmazOddeleni();
  return true;
}

bool TZdrojVUZ98::SmazVse(bool zeptat) {
  // The rows of a walk are gone with the store's content; the next walk starts afresh.
  FPruchodZalozen = false;
  // Stops a read session before the user is asked. In a write session ProZapis is left for the
  // end, because its flag would keep the module from being given up during the question.
  if (FRezim != TRezimOtevreni::Zapis) ProZapis();
  if (zeptat) {
    if (const int n = Modul().OddeleniKDotazuNaVymazani(); n > 0) {
      TSouhlas souhlas = TSouhlas::Ne;
      ZeptejSeBezDrzeni([&] {
        souhlas = SouhlasSVymazanim(FUmisteni, n);
        return souhlas != TSouhlas::Ukoncit;
      });
      if (souhlas == TSouhlas::Ukoncit) {
        // The module may be gone after the question, so it is tested before its files are closed.
        if (FModul) FModul->ZavriSoubory1();
        throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
      }
      if (souhlas == TSouhlas::Ne) return false;
    }
  }
  // Taken anew through ProZapis, as the module may have been replaced while the question was open.
  return ProZapis().SmazVse(false);
}

// References to the module or its tables taken before this call must not be used after it. The
// module can be given up in a read session, or in a write session where ProZapis has not yet
// succeeded.
void TZdrojVUZ98::ZeptejSeBezDrzeni(const std::function<bool()>& dotaz) {
  // A walk begun before starts anew on the module taken again.
  if (ZeptejSeBezModulu(FModul, FRezim == TRezimOtevreni::Cteni || !FZapisovano, FUmisteni, SCtenymZdrojem(dotaz)))
    FPruchodZalozen = false;
}

void TZdrojVUZ98::Commit() {
  ProZapis().Commit();
  // With the module gone, the Rollback made by Close or the destructor returns at once; a commit
  // that throws skips this line and leaves the session to be rolled back.
  FModul.reset();
}

void TZdrojVUZ98::Rollback() {
  if (!FModul) return;
  std::unique_ptr<TOvr98> m = std::move(FModul);
  // A read session has nothing to undo; its module is just freed when the local pointer goes out
  // of scope.
  if (FRezim == TRezimOtevreni::Zapis) m->Rollback();
}

void TZdrojVUZ98::Close() { Rollback(); }

}  // namespace dozizi::stores::vuz
