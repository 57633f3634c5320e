// radeklhevidence.cpp — management records, the annual report and the bark-beetle months.
#include "model/radeklhevidence.h"

#include <cmath>
#include <exception>

#include "common/ciselnik.h"
#include "common/designations.h"
#include "common/texthelpers.h"

namespace dozizi::model {

using framework::TMetaClass;

namespace {

// Nearest integer, halves to the even neighbour.
std::int32_t Zaokrouhli(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Fixed width is what makes the joined keys below sort as text in numeric order: 7 at width 4
// filled with '0' gives "0007", which comes before "0012".
std::string Cislo(std::int32_t v, int sirka, char32_t vypln) {
  return common::DoplnZleva(std::to_string(v), sirka, vypln);
}

// The part of a stand-group text before its first "/".
std::string PredLomitkem(const std::string& psk) { return psk.substr(0, psk.find('/')); }

}  // namespace

// Builds the stand key shared by evidence records and report columns, so that the two can be
// compared as text. Only the first part is filled up, with '-' to 4 characters: "12", "A", "a",
// "5", "5" give "--12Aa55". Blanks around each part are trimmed first, so stray ones do not split
// one stand into two keys.
std::string KlicEtazeMinus(const std::string& odd, const std::string& dil, const std::string& por,
                           const std::string& psk, const std::string& etaz) {
  return common::DoplnZleva(common::Trimmed(odd), 4, U'-') + common::Trimmed(dil) + common::Trimmed(por) +
         common::Trimmed(psk) + common::Trimmed(etaz);
}

// --- TRadekLHEvidence

const TMetaClass& TRadekLHEvidence::ClassInfo() {
  using C = TRadekLHEvidence;
  // Built once, on the first call. PSK and ETAZ are read through their getters but written
  // straight to the fields, so the raw text is kept while readers see the normalised one. Entries
  // with a null setter are computed, read-only and not stored. OddDilPorPskEtMinus is also looked
  // up by its name as text, so renaming it here means changing those look-ups too.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TRadekLHEvidence", "model")
          .Integer("ODD", &C::FODD, &C::FODD)
          .String("DIL", &C::FDIL, &C::FDIL)
          .String("POR", &C::FPOR, &C::FPOR)
          .String("PSK", &C::GetPSK, &C::FPSK)
          .String("ETAZ", &C::GetETAZ, &C::FETAZ)
          .String("MAJ_KOD", &C::FMAJ_KOD, &C::FMAJ_KOD)
          .Integer("MAJ_DRUH", &C::FMAJ_DRUH, &C::FMAJ_DRUH)
          .Integer("CisloDokladu", &C::FCisloDokladu, &C::FCisloDokladu)
          .String("DruhUkonu", &C::FDruhUkonu, &C::FDruhUkonu)
          .Integer("DruhPohybu", &C::FDruhPohybu, &C::FDruhPohybu)
          .Integer("Vykon", &C::FVykon, &C::FVykon)
          .Integer("PodVykon", &C::FPodVykon, &C::FPodVykon)
          .Integer("Rok", &C::FRok, &C::FRok)
          .Integer("Mesic", &C::FMesic, &C::FMesic)
          .Integer("Den", &C::FDen, &C::FDen)
          .String("Drevina", &C::FDrevina, &C::FDrevina)
          .String("JeMZD", &C::FJeMZD, &C::FJeMZD)
          .Integer("RokZadani", &C::FRokZadani, &C::FRokZadani)
          .Integer("MesicZadani", &C::FMesicZadani, &C::FMesicZadani)
          .Integer("DenZadani", &C::FDenZadani, &C::FDenZadani)
          .Integer("ZadaniHodina", &C::FZadaniHodina, &C::FZadaniHodina)
          .Integer("ZadaniMinuta", &C::FZadaniMinuta, &C::FZadaniMinuta)
          .Integer("ZadaniVterina", &C::FZadaniVterina, &C::FZadaniVterina)
          .Float("Plocha", &C::FPlocha, &C::FPlocha)
          .Float("Mnozstvi", &C::FMnozstvi, &C::FMnozstvi)
          .String("Poznamka", &C::FPoznamka, &C::FPoznamka)
          .Integer("PrirustekHoliny", &C::FPrirustekHoliny, &C::FPrirustekHoliny)
          .String("OddDilPorPskEt", &C::GetOddDilPorPskEt, nullptr).Stored(false)
          .String("OddDilPorPskEtMinus", &C::GetOddDilPorPskEtMinus, nullptr).Stored(false)
          .String("VykPodvykDat", &C::GetVykPodvykDat, nullptr).Stored(false)
          .String("RokMesicVykon", &C::GetRokMesicVykon, nullptr).Stored(false)
          .String("CasZadani", &C::GetCasZadani, nullptr).Stored(false)
          .Integer("Kod", &C::GetKod, nullptr).Stored(false)
          .String("NazevCinnosti", &C::GetNazevCinnosti, nullptr).Stored(false)
          .String("Srafa", &C::GetSrafa, nullptr).Stored(false)
          .Build();
  return meta;
}

// The static cast holds because OwnerTypu answers only with an owner of the asked class or one
// derived from it. The result is nil for a record that no such set owns, and callers must test for
// that.
TRadekLHEvidenceMN* TRadekLHEvidence::OwnerRadekLHEvidenceMN() const {
  return static_cast<TRadekLHEvidenceMN*>(OwnerTypu(TRadekLHEvidenceMN::ClassInfo()));
}

std::string TRadekLHEvidence::GetPSK() const { return common::NormalizujOznaceni(FPSK); }

// An empty ETAZ is taken from the PSK text before its first "/": PSK "5/3" gives "5", and a PSK
// without a slash is used whole. The fallback reads the raw FPSK, and the result is normalised
// either way.
std::string TRadekLHEvidence::GetETAZ() const {
  return common::NormalizovanaCast(FETAZ.empty() ? PredLomitkem(FPSK) : FETAZ);
}

// The blank-filled form of the key; unlike KlicEtazeMinus it does not trim DIL and POR.
std::string TRadekLHEvidence::GetOddDilPorPskEt() const {
  return Cislo(FODD, 4, U' ') + FDIL + FPOR + GetPSK() + GetETAZ();
}

std::string TRadekLHEvidence::GetOddDilPorPskEtMinus() const {
  // A failure while the key is being put together yields an empty key, so a caller reading the
  // property gets no exception derived from std::exception.
  try {
    return KlicEtazeMinus(std::to_string(FODD), FDIL, FPOR, GetPSK(), GetETAZ());
  } catch (const std::exception&) {
    return {};
  }
}

// Orders by activity first and then by date: activity 111, sub-activity 5, on 17 April 2023 gives
// "0111" "005" "02023" "004" "017" joined without separators. Text order equals numeric order only
// while the values are non-negative and fit their widths.
std::string TRadekLHEvidence::GetVykPodvykDat() const {
  return Cislo(FVykon, 4, U'0') + Cislo(FPodVykon, 3, U'0') + Cislo(FRok, 5, U'0') + Cislo(FMesic, 3, U'0') +
         Cislo(FDen, 3, U'0');
}

// Same principle with the period leading: April 2023 and activity 111 give "020230040111".
std::string TRadekLHEvidence::GetRokMesicVykon() const {
  return Cislo(FRok, 5, U'0') + Cislo(FMesic, 3, U'0') + Cislo(FVykon, 4, U'0');
}

// Runs from year down to second, so comparing two of these texts compares the moments of entry: 17
// April 2023, 8:05:09 gives "02023004017008005009".
std::string TRadekLHEvidence::GetCasZadani() const {
  return Cislo(FRokZadani, 5, U'0') + Cislo(FMesicZadani, 3, U'0') + Cislo(FDenZadani, 3, U'0') +
         Cislo(FZadaniHodina, 3, U'0') + Cislo(FZadaniMinuta, 3, U'0') + Cislo(FZadaniVterina, 3, U'0');
}

// The description comes from a table held by the owning set, so a record outside a set has no name
// and answers empty.
std::string TRadekLHEvidence::GetNazevCinnosti() const {
  TRadekLHEvidenceMN* mn = OwnerRadekLHEvidenceMN();
  if (!mn) return {};
  return common::HodnotaZTabulky(mn->ciselVykonPodVykon, "Kod", std::to_string(GetKod()), "POPIS", false);
}

// Two cases without a table hit are kept apart: a record with no owning set answers empty, while a
// set that has no activity table answers "*".
std::string TRadekLHEvidence::GetSrafa() const {
  TRadekLHEvidenceMN* mn = OwnerRadekLHEvidenceMN();
  if (!mn) return {};
  if (!mn->ciselVykonPodVykon) return "*";
  return common::HodnotaZTabulky(mn->ciselVykonPodVykon, "Kod", std::to_string(GetKod()), "SRAFA", false);
}

// --- TSloupecRocniVykaz

const TMetaClass& TSloupecRocniVykaz::ClassInfo() {
  using C = TSloupecRocniVykaz;
  // The three computed entries have no setter. A column therefore gets its key only through Odd,
  // DIL, POR, PSK and Etaz, which is how aktualizujRocniVykaz fills a new one.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TSloupecRocniVykaz", "model")
          .Integer("Odd", &C::fOdd, &C::fOdd)
          .String("DIL", &C::fDIL, &C::fDIL)
          .String("POR", &C::fPOR, &C::fPOR)
          .String("PSK", &C::fPSK, &C::fPSK)
          .String("Etaz", &C::GetEtaz, &C::fEtaz)
          .Float("ZalesneniNelesnichPud", &C::fZalesneniNelesnichPud, &C::fZalesneniNelesnichPud)
          .Float("VznikHoliny", &C::fVznikHoliny, &C::fVznikHoliny)
          .Float("Zalesneni", &C::fZalesneni, &C::fZalesneni)
          .Float("ZalesneniMZD", &C::fZalesneniMZD, &C::fZalesneniMZD)
          .Float("Prorezavky", &C::fProrezavky, &C::fProrezavky)
          .Float("Probirky40", &C::fProbirky40, &C::fProbirky40)
          .Integer("PU", &C::fPU, &C::fPU)
          .Integer("MU", &C::fMU, &C::fMU)
          .Integer("PN", &C::fPN, &C::fPN)
          .Integer("MN", &C::fMN, &C::fMN)
          .Integer("Kurovec", &C::fKurovec, &C::fKurovec)
          .Integer("TezbaCelkem", &C::GetTezbaCelkem, nullptr).Stored(false)
          .String("OddDilPorPskEtMinus", &C::GetOddDilPorPskEtMinus, nullptr).Stored(false)
          .String("OddDilPorPskEt", &C::GetOddDilPorPskEt, nullptr).Stored(false)
          .Build();
  return meta;
}

// Same fallback as in the evidence record but without normalising; aktualizujRocniVykaz copies in
// values that are normalised already.
std::string TSloupecRocniVykaz::GetEtaz() const { return fEtaz.empty() ? PredLomitkem(fPSK) : fEtaz; }

std::string TSloupecRocniVykaz::GetOddDilPorPskEt() const {
  return Cislo(fOdd, 4, U' ') + fDIL + fPOR + fPSK + GetEtaz();
}

// Must give the same text as the key of the records summed here, since aktualizujRocniVykaz finds
// the column again by comparing the two.
std::string TSloupecRocniVykaz::GetOddDilPorPskEtMinus() const {
  return KlicEtazeMinus(std::to_string(fOdd), fDIL, fPOR, fPSK, GetEtaz());
}

const TMetaClass& TSloupecRocniVykazMN::ClassInfo() {
  static const TMetaClass meta =
      framework::TClassBuilder<TSloupecRocniVykazMN>("TSloupecRocniVykazMN", "model").Build();
  return meta;
}

TSloupecRocniVykazMN::TSloupecRocniVykazMN() {
  FClass = &TSloupecRocniVykaz::ClassInfo();
  FPredponaName = "RocniVyk";
}

// Nil for an index out of range and also for an element of another class, so loops over the set
// can skip what is not a column.
TSloupecRocniVykaz* TSloupecRocniVykazMN::Sloupec(int i) {
  if (i < 0 || i >= GetCount()) return nullptr;
  return dynamic_cast<TSloupecRocniVykaz*>(Get(i));
}

// --- TMesicKurovce

const TMetaClass& TMesicKurovce::ClassInfo() {
  using C = TMesicKurovce;
  static const TMetaClass meta = framework::TClassBuilder<C>("TMesicKurovce", "model")
                                     .Integer("Ubytek", &C::fUbytek, &C::fUbytek)
                                     .Integer("Prirustek", &C::fPrirustek, &C::fPrirustek)
                                     .Integer("KonecnyStav", &C::fKonecnyStav, &C::fKonecnyStav)
                                     .Build();
  return meta;
}

const TMetaClass& TMesicKurovceMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TMesicKurovceMN>("TMesicKurovceMN", "model").Build();
  return meta;
}

TMesicKurovceMN::TMesicKurovceMN() {
  FClass = &TMesicKurovce::ClassInfo();
  FPredponaName = "Kurovec";
  // Thirteen rows, so that the index is the month number: 0 holds the opening balance and 1 to 12
  // the months. aktualizujKurovce clears and refills these rows instead of recreating them and
  // uses row 0 and the month rows without a nil test, so they must not be removed or reordered.
  for (int i = 0; i <= 12; ++i) SetNovyPrvekVzdy(std::to_string(i));
}

TMesicKurovce* TMesicKurovceMN::getMesicKurovce(int mesic) {
  if (mesic < 0 || mesic >= GetCount()) return nullptr;
  return dynamic_cast<TMesicKurovce*>(Get(mesic));
}

// --- TRadekLHEvidenceMN

const TMetaClass& TRadekLHEvidenceMN::ClassInfo() {
  using C = TRadekLHEvidenceMN;
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TRadekLHEvidenceMN", "model")
          .Enum("Druhtrideni", "TtrideniEvidence", {"EvDlePSK", "EvDleDatumu", "EvDleCasuZadani"}, &C::fdruhtrideni,
                &C::fdruhtrideni)
          .Build();
  return meta;
}

TRadekLHEvidenceMN::TRadekLHEvidenceMN() {
  FClass = &TRadekLHEvidence::ClassInfo();
  FPredponaName = "R_LHEVID";
}

TRadekLHEvidenceMN::~TRadekLHEvidenceMN() = default;

// Nil for a bad index or an element of another class; the loops below rely on this to skip such
// elements.
TRadekLHEvidence* TRadekLHEvidenceMN::Radek(int i) {
  if (i < 0 || i >= GetCount()) return nullptr;
  return dynamic_cast<TRadekLHEvidence*>(Get(i));
}

void TRadekLHEvidenceMN::nastavAktualDleOddDilPorPskEtMinus(const std::string& klic) {
  // A current record that already has the key stays current. Several records can share one stand,
  // and searching again could move the user to a different one of them.
  if (auto* r = dynamic_cast<TRadekLHEvidence*>(FAktualniPrvek); r && r->GetOddDilPorPskEtMinus() == klic) return;
  const int i = GetIndexNejblizsihoPrvkuPodleSetridenePropertyString("OddDilPorPskEtMinus", klic);
  // The search answers with the nearest element, which may belong to a neighbouring stand, so the
  // key is compared before the record is accepted.
  if (TRadekLHEvidence* r = Radek(i); r && r->GetOddDilPorPskEtMinus() == klic) {
    SetAktualniPrvek(r);
    return;
  }
  // With no exact match the empty element becomes current, so the previous stand's record does not
  // stay selected.
  SetAktualniPrvek(GetPrazdny());
}

// The result is borrowed and is refilled in place by a call for another year or owner code, so
// pointers to its columns must not be kept across calls. Only the year and code are compared;
// after records change, aktualizujRocniVykaz has to be called to bring the sums up to date.
TSloupecRocniVykazMN* TRadekLHEvidenceMN::GetRocniVykaz(std::int32_t zaRok, const std::string& vMAJ_KOD) {
  if (!FSloupecRocniVykazMN) FSloupecRocniVykazMN = std::make_unique<TSloupecRocniVykazMN>();
  // Cached for the year and the owner code: another owner's report is computed anew.
  if (FSloupecRocniVykazMN->VypoctenoZaRok != zaRok || FVypoctenoProMAJ_KOD != vMAJ_KOD)
    aktualizujRocniVykaz(zaRok, vMAJ_KOD);
  return FSloupecRocniVykazMN.get();
}

// Kept for one year at a time, under the same borrowing rule as GetRocniVykaz; changed records
// need a call of aktualizujKurovce.
TMesicKurovceMN* TRadekLHEvidenceMN::GetSoucetKurovce(std::int32_t zaRok) {
  if (!FMesicKurovceMN) FMesicKurovceMN = std::make_unique<TMesicKurovceMN>();
  if (FMesicKurovceMN->VypoctenoZaRok != zaRok) aktualizujKurovce(zaRok);
  return FMesicKurovceMN.get();
}

void TRadekLHEvidenceMN::aktualizujRocniVykaz(std::int32_t vrok, const std::string& vMAJ_KOD) {
  if (!FSloupecRocniVykazMN) FSloupecRocniVykazMN = std::make_unique<TSloupecRocniVykazMN>();
  TSloupecRocniVykazMN& vykaz = *FSloupecRocniVykazMN;
  vykaz.SmazVsechnyPrvkyVMnozine();
  vykaz.VypoctenoZaRok = vrok;
  FVypoctenoProMAJ_KOD = vMAJ_KOD;
  for (int i = 0; i < GetCount(); ++i) {
    TRadekLHEvidence* r = Radek(i);
    if (!r || r->FRok != vrok) continue;
    // An empty owner code means the records of all owners.
    if (!vMAJ_KOD.empty() && r->FMAJ_KOD != vMAJ_KOD) continue;
    const std::string klic = r->GetOddDilPorPskEtMinus();
    // Finds or creates the stand's column and makes it current. It is called only inside the
    // branches below, so a record whose activity the report does not count, such as 700, leaves no
    // empty column behind.
    auto sloupec = [&]() -> TSloupecRocniVykaz& {
      vykaz.nastavNeboVytvorAktualDleProperty("OddDilPorPskEtMinus", klic);
      auto* s = static_cast<TSloupecRocniVykaz*>(vykaz.GetAktualniPrvek());
      // A differing key means the column was just created. Its key property cannot be written, so
      // the five parts are set instead; without them the next record of the stand would not find
      // this column.
      if (s->GetOddDilPorPskEtMinus() != klic) {
        s->fOdd = r->FODD;
        s->fDIL = r->FDIL;
        s->fPOR = r->FPOR;
        s->fPSK = r->GetPSK();
        s->fEtaz = r->GetETAZ();
      }
      return *s;
    };
    const std::int32_t v = r->FVykon;
    const std::int32_t p = r->FPodVykon;
    if (v == 11 && p == 51) sloupec().fZalesneniNelesnichPud += r->FPlocha;
    if (v == 10) sloupec().fVznikHoliny += r->FPlocha;
    // Sub-activity 51 went to its own sum above, so no area is counted in both. The MZD area is a
    // part of fZalesneni, not an addition to it: 1.5 with JeMZD "ANO" adds 1.5 to both fields.
    if (v == 11 && p != 51) {
      TSloupecRocniVykaz& s = sloupec();
      s.fZalesneni += r->FPlocha;
      if (r->FJeMZD == "ANO") s.fZalesneniMZD += r->FPlocha;
    }
    if (v == 25) sloupec().fProrezavky += r->FPlocha;
    // One record can feed two sums. Sub-activity 2 adds its area to fProbirky40 and its quantity
    // to fPU; sub-activity 5 with quantity 12.4 adds 12 to both fMN and fKurovec. Quantities are
    // rounded record by record, so two records of 0.5 add 0, not 1.
    if (v == 111) {
      if (p == 2) sloupec().fProbirky40 += r->FPlocha;
      if (p == 1 || p == 2 || p == 3) sloupec().fPU += Zaokrouhli(r->FMnozstvi);
      if (p == 13 || p == 15 || p == 16 || p == 19) sloupec().fMU += Zaokrouhli(r->FMnozstvi);
      if (p == 5 || p == 6 || p == 8 || p == 10 || p == 11) sloupec().fMN += Zaokrouhli(r->FMnozstvi);
      if (p == 5) sloupec().fKurovec += Zaokrouhli(r->FMnozstvi);
    }
  }
  // The total is summed before it joins the set, so it neither counts itself nor takes part in the
  // search by key.
  auto* celkem = new TSloupecRocniVykaz();
  for (int i = 0; i < vykaz.GetCount(); ++i) {
    TSloupecRocniVykaz* s = vykaz.Sloupec(i);
    if (!s) continue;
    celkem->fZalesneniNelesnichPud += s->fZalesneniNelesnichPud;
    celkem->fVznikHoliny += s->fVznikHoliny;
    celkem->fZalesneni += s->fZalesneni;
    celkem->fZalesneniMZD += s->fZalesneniMZD;
    celkem->fProrezavky += s->fProrezavky;
    celkem->fProbirky40 += s->fProbirky40;
    celkem->fPU += s->fPU;
    celkem->fMU += s->fMU;
    celkem->fPN += s->fPN;
    celkem->fMN += s->fMN;
    celkem->fKurovec += s->fKurovec;
  }
  // Index 0 is the total, even when no record matched; the stand columns start at 1.
  vykaz.InsertElement(0, celkem);
}

void TRadekLHEvidenceMN::aktualizujKurovce(std::int32_t vrok) {
  if (!FMesicKurovceMN) FMesicKurovceMN = std::make_unique<TMesicKurovceMN>();
  TMesicKurovceMN& mesice = *FMesicKurovceMN;
  for (int m = 0; m <= 12; ++m) {
    if (TMesicKurovce* row = mesice.getMesicKurovce(m)) row->fUbytek = row->fPrirustek = row->fKonecnyStav = 0;
  }
  mesice.VypoctenoZaRok = vrok;
  // The closing state of row 0 gathers all earlier years and serves as the opening balance of
  // January. Records of later years fall into neither branch below and are ignored.
  TMesicKurovce* pocatek = mesice.getMesicKurovce(0);
  for (int i = 0; i < GetCount(); ++i) {
    TRadekLHEvidence* r = Radek(i);
    if (!r) continue;
    // The same pair, 111 and 5, feeds fKurovec in the annual report; here it lowers the balance,
    // while activity 700 raises it.
    const bool kurovec = r->FVykon == 111 && r->FPodVykon == 5;
    const bool pribytek = r->FVykon == 700;
    if (!kurovec && !pribytek) continue;
    const std::int32_t mnozstvi = Zaokrouhli(r->FMnozstvi);
    if (r->FRok < vrok) {
      if (kurovec) pocatek->fKonecnyStav -= mnozstvi;
      if (pribytek) pocatek->fKonecnyStav += mnozstvi;
    } else if (r->FRok == vrok) {
      int m = r->FMesic;
      // A month's row closes on the 15th: 15 April counts to April, 17 April to May. December has
      // no following row in the year, so 20 December stays in row 12, and row 1 starts on 1
      // January because the previous December is already in the opening balance.
      if (r->FDen > 15 && r->FMesic != 12) ++m;
      TMesicKurovce* mesic = m >= 1 && m <= 12 ? mesice.getMesicKurovce(m) : nullptr;
      if (!mesic) continue;   // a month outside 1–12 has no row
      if (kurovec) mesic->fUbytek += mnozstvi;
      if (pribytek) mesic->fPrirustek += mnozstvi;
    }
  }
  // Must run upwards, since each month starts from the closing state just computed for the one
  // before. With an opening balance of 30, January with 10 added and 25 removed closes at 15, and
  // February with 5 removed at 10.
  for (int m = 1; m <= 12; ++m) {
    TMesicKurovce* predchozi = mesice.getMesicKurovce(m - 1);
    TMesicKurovce* mesic = mesice.getMesicKurovce(m);
    mesic->fKonecnyStav = predchozi->fKonecnyStav + mesic->fPrirustek - mesic->fUbytek;
  }
}

}  // namespace dozizi::model
