// foresttypelookups.cpp — PLT by forest type and the per-stand category table.
#include "common/foresttypelookups.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "common/texthelpers.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"

namespace dozizi::common {

namespace {

// The PLT codes whose third letter does not distinguish them.
constexpr std::array<std::string_view, 89> kZkracovanePLT{
    "0Kd", "0Kb", "0Ks", "0Mq", "0Mb", "0Pr", "0Rv", "0Ri", "0Yb", "0Yv", "0Yr", "0Zv", "0Zp", "0Zs", "1Gi",
    "1Lq", "1Ms", "1Mq", "1Op", "1Xh", "1Xi", "1Zi", "1Zs", "2Bl", "2DV", "2Dw", "2Hl", "2Kp", "2Kh", "2Lc",
    "2Lk", "2Sp", "2Sl", "2Zs", "3Bh", "3Bj", "3Dw", "3Dj", "3Hj", "3Jh", "3Kp", "3Ks", "3Kh", "3Kj", "3Lp",
    "3Sp", "3Sj", "3Su", "3Yi", "3Zs", "4Kp", "4Ks", "4Kh", "4Sp", "4Sh", "5Fx", "5Ks", "5Kd", "5Pd", "5Qr",
    "5Zs", "6Kd", "6Lr", "6Md", "6Nj", "6Pd", "6Qd", "6Td", "6Yj", "6Zj", "7Zs", "8Qv", "8Ri", "8Rv", "8Tv",
    "8Vg", "8Vv", "8Yv", "8Zk", "8Zt", "9Ki", "9Rv", "9Ri", "9Yy", "9Yb", "9Yg", "9Zk", "9Zi", "9Zg"};

// An empty part is found in any text; NajdiRadekPLT turns away an empty forest type or region
// before it gets here.
bool Obsahuje(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A text key value: empty texts are stored as NULL, so they are searched as NULL.
db::TValue Klic(std::string_view text) { return text.empty() ? db::TValue{} : db::TValue{std::string(text)}; }

// The field of the best-fitting row, or nullopt-like empty with found = false.
bool NajdiRadekPLT(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast,
                   db::TTable* tabulka, const char* pole, std::string& vysledek) {
  const std::string t = sys::Upper(BezMezer(lesniTyp));
  const std::string o = BezMezer(oblast);
  const std::string s = sys::Lower(BezMezer(podoblast));
  vysledek.clear();
  if (t.empty() || o.empty() || tabulka == nullptr) return false;
  // Only a failure to open counts as nothing found; a data error raised later, while rows are
  // read, reaches the caller.
  try {
    if (!tabulka->Active()) tabulka->Open();
  } catch (const db::EDatabaseError&) {
    return false;
  }
  // For "3K" the range runs from "3K" with no PLO to "3Kz" with "999", so longer types such as
  // "3K1" are graded too.
  tabulka->SetRange({Klic(t), db::TValue{}}, {Klic(t + "z"), Klic("999")});
  tabulka->First();
  int level = 0;
  const db::TField& poleLT = tabulka->FieldByName("LT");
  const db::TField& polePLO = tabulka->FieldByName("PLO");
  const db::TField& poleVysledek = tabulka->FieldByName(pole);
  while (!tabulka->Eof()) {
    const std::string lt = poleLT.AsString();
    const std::string ltBez = BezMezer(lt);
    const std::string plo = BezMezer(polePLO.AsString());
    auto take = [&](int l) {
      vysledek = poleVysledek.AsString();
      level = l;
    };
    // The tests run from the best grade down. Each lower one lets an equal grade overwrite the
    // result but not a worse one: at level 4, a row fit for 4 replaces it and a row fit for 3 does
    // not. Within one row, the first test that takes raises level and so blocks the rest. Changing
    // the order or the limits changes which row wins.
    if (ltBez == t && plo == s) take(6);
    if (ltBez == t && plo == o && level < 6) take(5);
    if (Obsahuje(lt, t) && plo == s && level < 5) take(4);
    if (Obsahuje(lt, t) && plo == o && level < 4) take(3);
    if (ltBez == t && Obsahuje(plo, o) && level < 3) take(2);
    if (Obsahuje(lt, t) && Obsahuje(plo, o) && level < 2) take(1);
    tabulka->Next();
  }
  return level > 0;
}

// Applies the range of one level (ID −1 … HorniMezID) and answers whether it has rows.
bool Uroven(db::TTable& t, std::string_view odd, std::string_view dil, std::string_view por) {
  // Both ends carry the same ODD, DIL and POR, so only ID varies. An empty dil or por becomes NULL
  // and thus selects the rows entered for the whole subcompartment or compartment.
  t.SetRange({Klic(odd), Klic(dil), Klic(por), db::TValue{int64_t{-1}}},
             {Klic(odd), Klic(dil), Klic(por), db::TValue{HorniMezID(t)}});
  t.First();
  return !t.IsEmpty();
}

// Chooses the rows of a stand (see the header) and hands each to `radek`; false when there are none.
bool ProjdiRadkyPorostu(std::string_view odd, std::string_view dil, std::string_view por, db::TTable* tabulka,
                        const std::function<void(db::TTable&)>& radek) {
  if (tabulka == nullptr) return false;
  db::TTable& t = *tabulka;
  if (!t.Active()) t.Open();
  // This call also leaves the range of the chosen level on the table, and the loop below walks
  // exactly that range.
  if (UrovenRadkuPorostu(odd, dil, por, t) == TUrovenRadku::Zadna) return false;
  // The callback gets the table standing on the current row and must not move the cursor or change
  // the range, or rows would be skipped.
  for (t.First(); !t.Eof(); t.Next()) radek(t);
  return true;
}

}  // namespace

std::string NajdiPLT(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast,
                     db::TTable* tabulka) {
  std::string vysledek;
  // The result can be ignored: vysledek is cleared at the start of the search and stays empty when
  // nothing fits.
  NajdiRadekPLT(lesniTyp, oblast, podoblast, tabulka, "PLT", vysledek);
  return vysledek;
}

int NajdiCIHO(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast, db::TTable* tabulka) {
  std::string vysledek;
  NajdiRadekPLT(lesniTyp, oblast, podoblast, tabulka, "CIHO", vysledek);
  return NaCeleCislo(vysledek);
}

std::string NajdiPLTZkracene(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast,
                             db::TTable* tabulka) {
  std::string plt = NajdiPLT(lesniTyp, oblast, podoblast, tabulka);
  // With no row found, a forest type "3K1" gives "3K-".
  if (plt.empty()) plt = sys::Utf8Copy(lesniTyp, 0, 2) + "-";
  return ZkratKodPLT(plt);
}

std::string ZkratKodPLT(std::string_view plt) {
  std::string kod = sys::Utf8Copy(plt, 0, 3);
  // Reached only for a listed code, which is three one-byte characters, so index 2 is its third
  // letter: "8Qv" becomes "8Q-".
  if (std::find(kZkracovanePLT.begin(), kZkracovanePLT.end(), kod) != kZkracovanePLT.end()) kod[2] = '-';
  return kod;
}

std::int64_t HorniMezID(const db::TTable& t) {
  const db::TField* id = t.FindField("ID");
  // A short integer ends at 32767, so 99999 would not fit such a key. A table without an ID field
  // gets 99999.
  return id != nullptr && id->DataType() == db::TFieldType::Short ? 30999 : 99999;
}

TUrovenRadku UrovenRadkuPorostu(std::string_view odd, std::string_view dil, std::string_view por, db::TTable& t) {
  // First the whole compartment is tested, with any subcompartment and stand; when it has no rows,
  // the three narrower ranges need not be tried.
  t.SetRange({Klic(odd), db::TValue{}, db::TValue{}, db::TValue{int64_t{-1}}},
             {Klic(odd), Klic("Z"), Klic("z"), db::TValue{HorniMezID(t)}});
  t.First();
  if (!t.IsEmpty()) {
    // Narrowest level first, and each call replaces the range, so returning at the first hit
    // leaves the right rows applied. A compartment may have rows only for other stands; then all
    // three fail and the unit's rows are used.
    if (Uroven(t, odd, dil, por)) return TUrovenRadku::Porost;
    if (Uroven(t, odd, dil, {})) return TUrovenRadku::Dilec;
    if (Uroven(t, odd, {}, {})) return TUrovenRadku::Oddeleni;
  }
  return Uroven(t, "0", {}, {}) ? TUrovenRadku::Celek : TUrovenRadku::Zadna;
}

std::string NastavRozsahPorostu(std::string_view odd, std::string_view dil, std::string_view por,
                                db::TTable* tabulka) {
  std::string text;
  const bool rows = ProjdiRadkyPorostu(odd, dil, por, tabulka, [&](db::TTable& t) {
    // Rows skipped at the start leave the text empty, so no slash is put in front of the first
    // category.
    if (!text.empty()) text += "/";
    const std::string kategorie = BezMezer(t.FieldByName("Kategorie").AsString());
    if (!kategorie.empty() && kategorie != "0") text += kategorie;
  });
  // Both a nullptr table and a stand without rows at any level end here; rows that hold no
  // category get the same "10" below.
  if (!rows) return "10";
  text = UnikatniPolozky(U'/', text);
  return BezMezer(text).empty() ? "10" : text;
}

std::string NastavRozsahPorostu2(std::string_view odd, std::string_view dil, std::string_view por,
                                 db::TTable* tabulka) {
  std::string text;
  ProjdiRadkyPorostu(odd, dil, por, tabulka, [&](db::TTable& t) {
    const db::TField* poznamka = t.FindField("Poznamka");
    if (poznamka == nullptr) return;
    text += poznamka->AsString();
    // A note that already ends in ";" gets no second one, and an empty note adds nothing: "a;", ""
    // and "b" give "a;b;".
    if (!text.empty() && text.back() != ';') text += ";";
  });
  return text;
}

std::string NastavRozsahPorostu3(std::string_view odd, std::string_view dil, std::string_view por,
                                 db::TTable* tabulka) {
  std::string text;
  ProjdiRadkyPorostu(odd, dil, por, tabulka, [&](db::TTable& t) {
    const std::string value = t.FieldByName("Org_Uroven2").AsString();
    const std::string bez = BezMezer(value);
    // Skipped before the separator is added, so an empty or "0" code leaves no gap between
    // slashes. The test uses the text without blanks, but the code is added as stored.
    if (bez.empty() || bez == "0") return;
    if (!text.empty()) text += "/";
    text += value;
  });
  if (BezMezer(text) == "0") text.clear();
  return UnikatniPolozky(U'/', text);
}

}  // namespace dozizi::common
