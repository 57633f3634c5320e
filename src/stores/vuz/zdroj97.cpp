// zdroj97.cpp — the VUZ 97 table set behind the store interface.
#include "stores/vuz/zdroj97.h"

#include <map>
#include <utility>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/radky97.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

// Serves one VUZ 97 table set as a store, passing header, code list and compartment calls to the
// data module it owns. Reads take the module from Modul; writes take it from ProZapis, which
// refuses a read session and notes that writing was asked for. A walk is a list of compartment
// numbers with a position, so each step finds its row in TB_ODD again by number. Commit or
// Rollback gives the module up, and calls that need it afterwards throw EChybaZdroje.
model::TCiselRovez& SadyCiselniku97(model::TLHC& lhc) {
  auto* sady = dynamic_cast<model::TCiselRovez*>(lhc.GetciselRovezOwnEnt());
  if (!sady) throw EChybaZdroje("Hlavička lesního celku nemá sady číselníků.");
  return *sady;
}

// With no header row the result is an empty value, so the ID field is not read from a table that
// has no current row.
db::TValue IdHlavicky97(TOvr& m) { return BezRadku(m.TB_LHC) ? db::TValue{} : m.TB_LHC.FieldByName("ID").Value(); }

}  // namespace

TZdrojVUZ97::TZdrojVUZ97(db::TSession& session, TRezimOtevreni rezim, std::string adresar)
    : FRezim(rezim), FModul(std::make_unique<TOvr>(session, rezim, std::move(adresar))), FUmisteni(FModul->AdresarZdroje().string()) {}

TZdrojVUZ97::~TZdrojVUZ97() {
  // A destructor must not let an exception out, as that would end the program; an error from the
  // rollback is dropped here.
  try {
    Close();
  } catch (...) {
  }
}

TOvr& TZdrojVUZ97::Modul() {
  if (!FModul) throw EChybaZdroje("Zdroj \"" + FUmisteni + "\" je zavřen.");
  return *FModul;
}

TOvr& TZdrojVUZ97::ProZapis() {
  TOvr& m = Modul();
  if (FRezim != TRezimOtevreni::Zapis) throw EChybaZdroje("Zdroj \"" + FUmisteni + "\" není otevřen pro zápis.");
  // Set before the caller writes anything: from here on ZeptejSeBezDrzeni counts the session as
  // one that has written.
  FZapisovano = true;
  return m;
}

std::string TZdrojVUZ97::Umisteni() const { return FUmisteni; }

void TZdrojVUZ97::NactiHlavicku(model::TLHC& lhc) {
  TOvr& m = Modul();
  PostujKdyzEdituje(m.TB_LHC);
  m.TB_LHC.First();
  if (m.TB_LHC.IsEmpty()) throw EChybaZdroje("Zdroj \"" + FUmisteni + "\" nemá hlavičku (tabulka LHC je prázdná).");
  NactiLHCzVuz97(lhc, m);
}

void TZdrojVUZ97::UlozHlavicku(model::TLHC& lhc) { UlozLHCdoVuz97(lhc, ProZapis()); }

void TZdrojVUZ97::NactiCiselniky(model::TLHC& lhc) { NactiCiselnikyVuz97(SadyCiselniku97(lhc), Modul()); }

void TZdrojVUZ97::UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) {
  UlozCiselnikyDoVuz97(SadyCiselniku97(lhc), ProZapis(), ktere);
}

void TZdrojVUZ97::ZalozPruchod(TOvr& m) {
  // The numbers are taken at the start: a write-back replaces a compartment's rows (new IDs, the
  // cursor moved), so the walk goes by numbers, not by the table's cursor.
  FPruchod.clear();
  FDalsiVPruchodu = 0;
  // Set even when no compartment is found, so an empty walk counts as started and is not built
  // again on the next read.
  FPruchodZalozen = true;
  db::TTable& t = m.TB_ODD;
  PostujKdyzEdituje(t);
  // The header's compartments are the key range of its ID.
  if (BezRadku(m.TB_LHC)) t.CancelRange();
  else t.SetRange({IdHlavicky97(m)}, {IdHlavicky97(m)});
  if (!BezRadku(t))
    for (t.First(); !t.Eof(); t.Next()) FPruchod.push_back(t.FieldByName("ODD").AsInteger());
  // The range is lifted so that later lookups by number see the whole table again.
  t.CancelRange();
}

void TZdrojVUZ97::NaZacatekOddeleni() { ZalozPruchod(Modul()); }

bool TZdrojVUZ97::NactiDalsiOddeleni(model::TLHC& lhc) {
  TOvr& m = Modul();
  if (!FPruchodZalozen) ZalozPruchod(m);
  // The position moves on before the lookup result is known, so a missing number is not tried
  // twice. With numbers 1, 2, 3 and 2 deleted after the first read, the second call fails on 2,
  // goes on to 3 and returns it.
  while (FDalsiVPruchodu < FPruchod.size()) {
    // Compartments deleted since the walk started are passed over.
    if (!NajdiOddeleni97(m, FPruchod[FDalsiVPruchodu++])) continue;
    model::TOddeleni* o = NactiOddeleni_db(m);
    if (!o) return false;
    lhc.GetOddeleniMN()->AddElement(o);
    return true;
  }
  return false;
}

bool TZdrojVUZ97::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  TOvr& m = Modul();
  m.TB_ODD.CancelRange();
  model::TOddeleni* o = NactiOddeleniVuz97DleCisla(cislo, m);
  if (!o) return false;
  lhc.GetOddeleniMN()->AddElement(o);
  return true;
}

std::vector<std::string> TZdrojVUZ97::SeznamCiselOddeleni() {
  // The compartments of the header row, as the walk takes them; the walk keeps its own numbers.
  TOvr& m = Modul();
  db::TTable& t = m.TB_ODD;
  std::vector<std::string> cisla;
  PostujKdyzEdituje(t);
  if (BezRadku(m.TB_LHC)) t.CancelRange();
  else t.SetRange({IdHlavicky97(m)}, {IdHlavicky97(m)});
  if (!BezRadku(t))
    for (t.First(); !t.Eof(); t.Next()) cisla.push_back(common::Trimmed(t.FieldByName("ODD").AsString()));
  t.CancelRange();
  return cisla;
}

void TZdrojVUZ97::PridejOddeleni(model::TOddeleni& oddeleni) {
  TOvr& m = ProZapis();
  m.TB_ODD.CancelRange();
  UlozOddeleni_db(oddeleni, m);
}

bool TZdrojVUZ97::UlozZnovuOddeleni(model::TOddeleni& oddeleni) { return UlozZnovuOddeleniVuz97(oddeleni, ProZapis()); }

bool TZdrojVUZ97::SmazOddeleni(model::TOddeleni& oddeleni) { return SmazOddeleniVuz97(oddeleni, ProZapis()); }

bool TZdrojVUZ97::MaOddeleni(std::string_view cislo) {
  const std::string c = common::BezMezer(cislo);
  // Text that is not a number is answered before the module is touched, so this case returns false
  // even on a closed store.
  if (!common::JeCislo(c)) return false;
  return NajdiOddeleni97(Modul(), common::NaCeleCislo(c));
}

bool TZdrojVUZ97::SmazOddeleniDleCisla(std::string_view cislo) {
  TOvr& m = ProZapis();
  // MaOddeleni does more than test: it leaves TB_ODD on the row found, and the delete below works
  // on that current row. Nothing may move the cursor between the two.
  if (!MaOddeleni(cislo)) return false;
  SmazAktualniOddeleni97(m);
  return true;
}

bool TZdrojVUZ97::SmazVse(bool zeptat) {
  // The compartments of a walk are gone with the store's content; the next walk starts afresh.
  FPruchodZalozen = false;
  // A read session is refused here, before any question is put. A write session skips the call
  // because ProZapis would set FZapisovano, and the module could then not be given up while the
  // user answers.
  if (FRezim != TRezimOtevreni::Zapis) ProZapis();
  TOvr& m = Modul();
  m.TB_ODD.CancelRange();
  PostujKdyzEdituje(m.TB_ODD);
  m.TB_ODD.First();
  const int n = m.TB_ODD.RecordCount();
  // An empty table, or a single row numbered 0, is cleared without asking. One row numbered 5
  // gives n = 1 and does ask.
  const bool bezDotazu = n < 1 || (n == 1 && m.TB_ODD.FieldByName("ODD").AsInteger() == 0);
  if (zeptat && !bezDotazu) {
    TSouhlas souhlas = TSouhlas::Ne;
    ZeptejSeBezDrzeni([&] {
      souhlas = SouhlasSVymazanim(FUmisteni, n);
      return souhlas != TSouhlas::Ukoncit;
    });
    if (souhlas == TSouhlas::Ukoncit) throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
    if (souhlas == TSouhlas::Ne) return false;
  }
  // The module is fetched again, since the question may have replaced it and the reference m may
  // no longer be valid.
  ProZapis().SmazVse();
  return true;
}

void TZdrojVUZ97::ZeptejSeBezDrzeni(const std::function<bool()>& dotaz) {
  // A walk begun before starts anew on the module taken again.
  if (ZeptejSeBezModulu(FModul, FRezim == TRezimOtevreni::Cteni || !FZapisovano, FUmisteni, SCtenymZdrojem(dotaz)))
    FPruchodZalozen = false;
}

void TZdrojVUZ97::Commit() {
  ProZapis().Commit();
  // Dropping the module after a successful commit leaves Close and the destructor nothing to roll
  // back. If the commit throws, the module stays and they still roll it back.
  FModul.reset();
}

void TZdrojVUZ97::Rollback() {
  if (!FModul) return;
  // The module is moved out first, so the store is already closed if the rollback throws, and a
  // repeated call returns at once.
  std::unique_ptr<TOvr> m = std::move(FModul);
  if (FRezim == TRezimOtevreni::Zapis) m->Rollback();
}

void TZdrojVUZ97::Close() { Rollback(); }

}  // namespace dozizi::stores::vuz
