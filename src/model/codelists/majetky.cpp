// majetky.cpp — owners, owner stands, forest managers and owner transformations.
#include "model/codelists/majetky.h"

#include <cmath>
#include <optional>

#include "common/designations.h"
#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using common::BezMezer;
using common::Trimmed;
using framework::TElement;
using framework::TMetaClass;

namespace {

// The names tell an owner's manager lists from its own stand list, for n = 2
// "MajPoPorostechOLH2MN". Creation, lookup and the exclusion test in GetMajPoPorostechMN all build
// the name here, so they have to keep agreeing on it.
std::string JmenoSeznamuOLH(int n) { return "MajPoPorostechOLH" + std::to_string(n) + "MN"; }

// A stand designation of a manager list token.
struct TOznaceniPorostu {
  std::int32_t ODD = 0;
  std::string DIL, POR, PSK;
};

// Parses a token; the refusal text when it is not a stand or stand-group designation.
std::optional<std::string> RozeberToken(const std::string& T, TOznaceniPorostu& out) {
  // Work on code points rather than bytes, so that t[i] is a whole character even when the token
  // holds accented letters. The token is read from the left: leading digits, one dílec character,
  // then either a stand letter or a stand-group designation. "12Ab" gives ODD 12, DIL "A", POR
  // "b"; "12A3a" gives ODD 12, DIL "A" and the group text "3a".
  const std::u32string t = sys::Utf8Decode(T);
  std::size_t i = 0;
  while (i < t.size() && t[i] >= U'0' && t[i] <= U'9') ++i;
  if (i == 0) return "Jmeno porostu nebo porostni skupiny \"" + T + "\" musí obsahovat císlo oddělení.";
  // The fields of out are filled as parsing goes on, so after a refusal out may already hold ODD
  // and DIL. Use it only when std::nullopt is returned.
  out.ODD = common::NaCeleCislo(sys::Utf8Encode(t.substr(0, i)));
  if (i >= t.size()) return "Jmeno porostu nebo porostni skupiny \"" + T + "\" musí obsahovat označení dílce.";
  const char32_t dil = t[i];
  if (dil >= U'a' && dil <= U'z')
    return "Jmeno porostu nebo porostni skupiny \"" + T + "\" musí být označení dílce velkým písmenem.";
  out.DIL = sys::Utf8Encode(std::u32string(1, dil));
  ++i;
  std::string por, psk;
  if (i < t.size()) {
    // A digit after the dílec starts a stand group and the whole rest belongs to it. Any other
    // character is a one-character stand name, and what follows it is still taken as a group, so
    // "12Ab3" ends up with both and is refused below.
    if (t[i] >= U'0' && t[i] <= U'9') {
      psk = sys::Utf8Encode(t.substr(i));
    } else {
      por = sys::Utf8Encode(std::u32string(1, t[i]));
      psk = sys::Utf8Encode(t.substr(i + 1));
    }
  }
  if (por.empty() && psk.empty()) return "V \"" + T + "\" musí být jméno porostu nebo porostni skupiny.";
  if (!por.empty() && !psk.empty())
    return "V \"" + T + "\" je jméno porostu \"" + por +
           "\" a zaroveň jméno por.skupiny \"\" Může být uvedeno buď jedno nebo druhé.";
  if (!psk.empty()) {
    // The group is checked in its normalized three-character form: a blank or digit, a digit, then
    // a blank or a small letter. That form, blanks included, is what goes to PSK, so later
    // comparisons with stored rows must ignore blanks.
    const std::u32string n = sys::Utf8Decode(common::NormalizujOznaceni(psk));
    const auto cislice = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    const bool ok = n.size() == 3 && (n[0] == U' ' || cislice(n[0])) && cislice(n[1]) &&
                    (n[2] == U' ' || (n[2] >= U'a' && n[2] <= U'z'));
    if (!ok) return "V \"" + T + "\" je jméno porostní skupiny  \"" + psk + "\" uvedeno chybně. ";
    out.PSK = sys::Utf8Encode(n);
  }
  out.POR = por;
  return std::nullopt;
}

bool JeStejnyPorost(const TMajPoPorostech& r, std::int32_t ODD, const std::string& DIL, const std::string& POR,
                    const std::string& PSK) {
  // TMajPoPorostech::SetPSK stores PSK without blanks while RozeberToken delivers the
  // three-character form, so both sides are stripped before comparing. ODD, DIL and POR must match
  // exactly.
  return r.FODD == ODD && r.FDIL == DIL && r.FPOR == POR && BezMezer(r.FPSK) == BezMezer(PSK);
}

// The row of the list holding that stand (PSK compared without blanks); nil when none.
TMajPoPorostech* RadekPorostu(TMajPoPorostechMN* mn, const TOznaceniPorostu& o) {
  if (!mn) return nullptr;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* r = dynamic_cast<TMajPoPorostech*>(mn->Get(i)); r && JeStejnyPorost(*r, o.ODD, o.DIL, o.POR, o.PSK))
      return r;
  return nullptr;
}

// Splits at blanks and drops empty items, so the leading blank that GetNamePorostuOLH puts before
// its stands and repeated blanks between tokens yield no token.
std::vector<std::string> Tokeny(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t i = text.find(' ', from);
    const std::string t = text.substr(from, i == std::string::npos ? std::string::npos : i - from);
    if (!t.empty()) out.push_back(t);
    if (i == std::string::npos) break;
    from = i + 1;
  }
  return out;
}

// Rounds to four decimal places: 1.23456 becomes 12345.6, then 12346, then 1.2346.
double Na4Mista(double v) { return std::nearbyint(v * 10000) / 10000; }

}  // namespace

// --- TMajPoPorostech

const TMetaClass& TMajPoPorostech::ClassInfo() {
  using C = TMajPoPorostech;
  // The descriptor is built once, on the first call, and shared by all rows. PSK is the one field
  // written through a setter, so a value arriving through the property also loses its blanks. The
  // two joined designations have no setter and are computed on each read.
  static const TMetaClass meta = framework::TClassBuilder<C>("TMajPoPorostech", "model")
                                     .Integer("MAJ_DRUH", &C::FMAJ_DRUH, &C::FMAJ_DRUH)
                                     .String("MAJ_KOD", &C::FMAJ_KOD, &C::FMAJ_KOD)
                                     .Integer("ODD", &C::FODD, &C::FODD)
                                     .String("DIL", &C::FDIL, &C::FDIL)
                                     .String("POR", &C::FPOR, &C::FPOR)
                                     .String("PSK", &C::FPSK, &C::SetPSK)
                                     .String("PSKVsechny", &C::FPSKVsechny, &C::FPSKVsechny)
                                     .Integer("JP1", &C::FJP1, &C::FJP1)
                                     .Integer("KU_KOD", &C::FKU_KOD, &C::FKU_KOD)
                                     .String("OLH", &C::FOLH, &C::FOLH)
                                     .Boolean("JeCely", &C::FJeCely, &C::FJeCely)
                                     .String("ODD_DIL_POR", &C::GetODD_DIL_POR, nullptr).Stored(false)
                                     .String("ODD_DIL_PORtr", &C::GetODD_DIL_PORtr, nullptr).Stored(false)
                                     .Build();
  return meta;
}

void TMajPoPorostech::SetPSK(const std::string& s) { FPSK = BezMezer(s); }

// Joins the parts without separators, for example "12Ab" or "12A3a". SetNamePorostuOLH compares
// and parses texts made of these values, so a change of the format here must be matched in
// RozeberToken.
std::string TMajPoPorostech::GetODD_DIL_POR() const { return std::to_string(FODD) + FDIL + FPOR + FPSK; }

// ODD is padded to four digits, so 12, "A", "b" gives "0012Ab" and text order follows the numeric
// order of ODD up to 9999. PSK is left out, so groups of one stand share the same value.
std::string TMajPoPorostech::GetODD_DIL_PORtr() const {
  return common::DoplnZleva(std::to_string(FODD), 4, U'0') + FDIL + FPOR;
}

const TMetaClass& TMajPoPorostechMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TMajPoPorostechMN>("TMajPoPorostechMN", "model").Build();
  return meta;
}

TMajPoPorostechMN::TMajPoPorostechMN() {
  FClass = &TMajPoPorostech::ClassInfo();
  FPredponaName = "MajPoPor";
}

TMajPoPorostech* TMajPoPorostechMN::NajdiMAJ_DRUH_MAJ_KOD_ODD_DIL_POR_JP_KU_KOD(
    std::int32_t vMAJ_DRUH, const std::string& vMAJ_KOD, std::int32_t vODD, const std::string& vDIL,
    const std::string& vPOR, std::int32_t JP, std::int32_t vKU_KOD) {
  TMajPoPorostech* found = nullptr;
  // The loop runs to the end without a break, which is what makes the last match win. PSK is not
  // among the criteria, so several stand groups of the same ODD, DIL and POR can match.
  for (int i = 0; i < GetCount(); ++i) {
    auto* r = dynamic_cast<TMajPoPorostech*>(Get(i));
    if (!r || r->FMAJ_DRUH != vMAJ_DRUH || r->FMAJ_KOD != vMAJ_KOD || r->FODD != vODD || r->FDIL != vDIL ||
        r->FPOR != vPOR)
      continue;
    // Since −1 switches a criterion off, rows that really hold −1 in JP1 or KU_KOD cannot be asked
    // for separately.
    if (JP != -1 && r->FJP1 != JP) continue;
    if (vKU_KOD != -1 && r->FKU_KOD != vKU_KOD) continue;
    found = r;
  }
  return found;
}

// --- Tmajetky

const TMetaClass& Tmajetky::ClassInfo() {
  using C = Tmajetky;
// Both macros bind a property to one field for reading and writing. Properties that compute,
// convert or share a field are written out in full between them.
#define DOZIZI_S(name, field) .String(name, &C::field, &C::field)
#define DOZIZI_I(name, field) .Integer(name, &C::field, &C::field)
  // MAJ_NAZ_C1 replaces the name and MAJ_NAZ_C2 appends to it, so when both halves are set, C1 has
  // to come first. OLH_C is a second name for the field behind ODB_SPR_C and is therefore marked
  // as not stored. The NamePorostuOLH properties use lambdas because their accessors need the list
  // number.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("Tmajetky", "model")
      DOZIZI_S("MAJ_KOD_C", FMAJ_KOD)
          .String("MAJ_KOD_C0", &C::GetMAJ_KOD_C0, &C::FMAJ_KOD0)
      DOZIZI_S("KU_KOD_C", FKU_KOD)
      DOZIZI_S("MAJ_NAZ_C", FMAJ_NAZ)
          // The name's two halves and the DBF form are views of MAJ_NAZ_C: not stored twice.
          .String("MAJ_NAZ_C1", &C::GetMAJ_NAZ_C1, &C::FMAJ_NAZ).Stored(false)
          .String("MAJ_NAZ_C2", &C::GetMAJ_NAZ_C2, &C::SetMAJ_NAZ_C2).Stored(false)
          .String("MAJ_NAZ_C_DBF", &C::FMAJ_NAZ, &C::SetMAJ_NAZ_C_DBF).Stored(false)
      DOZIZI_S("MAJ_DRUH_C", FMAJ_DRUH)
          .String("OLH_C", &C::FODB_SPR, &C::FODB_SPR).Stored(false)
      DOZIZI_S("LV_C", FLV)
      DOZIZI_S("PARCIS_C", FPARCIS)
      DOZIZI_S("PARPOD_C", FPARPOD)
      DOZIZI_S("PARDIL_C", FPARDIL)
      DOZIZI_S("PARVYM_C", FPARVYM)
      DOZIZI_S("DRUH_POZ_C", FDRUH_POZ)
      DOZIZI_S("PUPFL_C", FPUPFL)
      DOZIZI_I("TEZB_VYP_C", FTEZB_VYP)
      DOZIZI_I("TEZB_MAX_C", FTEZB_MAX)
          .Float("LesniPoz_C", &C::GetLesniPoz_C, &C::FLesniPoz)
          .Float("JinePoz_C", &C::GetJinePoz_C, &C::FJinePoz)
      DOZIZI_S("RodneCis_C", FRodneCis)
      DOZIZI_S("JmePrijm_C", FJmePrijm)
      DOZIZI_S("ICO_C", FICO)
      DOZIZI_S("ObchodJm_C", FObchodJm)
      DOZIZI_S("Zastupce_C", FZastupce)
      DOZIZI_I("PSC_C", FPSC)
      DOZIZI_S("AdrObec_C", FAdrObec)
      DOZIZI_S("AdrUlice_C", FAdrUlice)
      DOZIZI_S("AdrCDomu_C", FAdrCDomu)
      DOZIZI_S("Obec_C", FObec)
      DOZIZI_S("OSTATNI_C", FOSTATNI)
      DOZIZI_I("KOD_C", FKOD)
      DOZIZI_I("DOPLKOD_C", FDOPLKOD)
      DOZIZI_S("CISJEDN_C", FCISJEDN)
      DOZIZI_S("DATVYDANI_C", FDATVYDANI)
      DOZIZI_S("UZIVATEL_C", FUZIVATEL)
      DOZIZI_S("ZADATEL_C", FZADATEL)
      DOZIZI_S("CISORG_C", FCISORG)
      DOZIZI_S("ODB_SPR_C", FODB_SPR)
      DOZIZI_S("NAJDATE_C", FNAJDATE)
      DOZIZI_S("NAJPLAT_C", FNAJPLAT)
      DOZIZI_S("CJ_ROZHOD_C", FCJ_ROZHOD)
      DOZIZI_S("NAHRADA_C", FNAHRADA)
      DOZIZI_S("POZN_C", FPOZN)
      DOZIZI_S("UZIV_C", FUZIV)
      DOZIZI_S("DOHODA_C", FDOHODA)
      DOZIZI_S("CjOU_C", FCjOU)
      DOZIZI_S("LES_URAD_nazev_C1", FLES_URAD_nazev)
      DOZIZI_S("JmePrijmZpln_C", FJmePrijmZpln)
      DOZIZI_S("PSCZpln_C", FPSCZpln)
      DOZIZI_S("EMailZpln_C", FEMailZpln)
      DOZIZI_S("ObecZpln_C", FObecZpln)
      DOZIZI_S("TelefonZpln_C", FTelefonZpln)
      DOZIZI_S("UliceZpln_C", FUliceZpln)
      DOZIZI_S("CDomuZpln_C", FCDomuZpln)
      DOZIZI_S("FaxZpln_C", FFaxZpln)
      DOZIZI_S("VPred_C", FVPred)
      DOZIZI_S("DnePred_C", FDnePred)
      DOZIZI_S("PrilohyPred_C", FPrilohyPred)
      DOZIZI_S("ZastOU_C", FZastOU)
      DOZIZI_I("TEZB_VYCH_C", FTEZB_VYCH)
      DOZIZI_I("ZAS_CEL_C", FZAS_CEL)
          .String("PSC_txt_C", &C::GetPSC_txt_C, &C::SetPSC_txt_C)
      DOZIZI_S("PoznamkaDoMapy_C", FPoznamkaDoMapy)
          .String("NamePorostu", &C::GetNamePorostu, nullptr).Stored(false)
      DOZIZI_S("OLH1_C", OLH1)
          .String("NamePorostuOLH1", [](C& c) { return c.GetNamePorostuOLH(1); },
                  [](C& c, const std::string& v) { c.SetNamePorostuOLH(1, v); }).Stored(false)
      DOZIZI_S("OLH2_C", OLH2)
          .String("NamePorostuOLH2", [](C& c) { return c.GetNamePorostuOLH(2); },
                  [](C& c, const std::string& v) { c.SetNamePorostuOLH(2, v); }).Stored(false)
      DOZIZI_S("OLH3_C", OLH3)
          .String("NamePorostuOLH3", [](C& c) { return c.GetNamePorostuOLH(3); },
                  [](C& c, const std::string& v) { c.SetNamePorostuOLH(3, v); }).Stored(false)
          .Build();
#undef DOZIZI_S
#undef DOZIZI_I
  return meta;
}

Tmajetky::Tmajetky() = default;

// The code is filled with zeros from the left to 15 characters, so the default "99999" reads as
// "000000000099999".
std::string Tmajetky::GetMAJ_KOD_C0() const { return common::DoplnZleva(FMAJ_KOD, 15, U'0'); }

std::string Tmajetky::GetMAJ_NAZ_C1() const {
  // The limit counts characters, not bytes. Up to 254 characters the name stays whole and C2 is
  // empty; from 255 on it is cut after 254, so a name of 300 characters gives halves of 254 and
  // 46. GetMAJ_NAZ_C2 must use the same two numbers, or characters would be lost or repeated
  // between the halves.
  return sys::Utf8Length(FMAJ_NAZ) >= 255 ? sys::Utf8Copy(FMAJ_NAZ, 0, 254) : FMAJ_NAZ;
}

std::string Tmajetky::GetMAJ_NAZ_C2() const {
  return sys::Utf8Length(FMAJ_NAZ) >= 255 ? sys::Utf8Copy(FMAJ_NAZ, 254) : std::string();
}

// Replaces the whole name after converting it from the DBF text form; reading the same property
// returns the name unconverted.
void Tmajetky::SetMAJ_NAZ_C_DBF(const std::string& s) { FMAJ_NAZ = common::DbfTextNaWin(s); }

double Tmajetky::GetLesniPoz_C() const { return Na4Mista(FLesniPoz); }

double Tmajetky::GetJinePoz_C() const { return Na4Mista(FJinePoz); }

std::string Tmajetky::GetPSC_txt_C() const {
  // The text form wins over the number. With no text the number is used, and a result of "0",
  // which is what an unset postcode gives, is shown as empty.
  const std::string v = FPSC_txt.empty() ? std::to_string(FPSC) : FPSC_txt;
  return BezMezer(v) == "0" ? std::string() : v;
}

void Tmajetky::SetPSC_txt_C(const std::string& s) {
  FPSC_txt = s;
  // The whole text is kept, but only the part before the first '@' is converted to the number.
  // Without an '@' all of it is converted.
  const std::size_t at = s.find('@');
  FPSC = common::NaCeleCislo(at == std::string::npos ? s : s.substr(0, at));
}

TMajPoPorostechMN* Tmajetky::GetMajPoPorostechMN() {
  // The remembered pointer is used only while that list is still a child of this owner. If it was
  // removed or replaced, the pointer is dropped and the children are searched again.
  if (FMajPoPorostechMN && IndexOf(FMajPoPorostechMN) >= 0) return FMajPoPorostechMN;
  FMajPoPorostechMN = nullptr;
  // A loaded model file holds the list as a child of its class (the manager lists are named).
  for (int i = 0; i < GetCount(); ++i) {
    auto* mn = dynamic_cast<TMajPoPorostechMN*>(Get(i));
    if (mn && mn->GetName() != JmenoSeznamuOLH(1) && mn->GetName() != JmenoSeznamuOLH(2) &&
        mn->GetName() != JmenoSeznamuOLH(3)) {
      FMajPoPorostechMN = mn;
      return mn;
    }
  }
  // No list was found, so an empty one is made and attached. The getter can therefore change the
  // owner, but its result is never nil and callers use it without a test. The qualified call runs
  // TOwnerEntity's own AddElement whatever a nearer class overrides.
  FMajPoPorostechMN = new TMajPoPorostechMN();
  framework::TOwnerEntity::AddElement(FMajPoPorostechMN);
  return FMajPoPorostechMN;
}

TMajPoPorostechMN* Tmajetky::BMajPoPorostechOLHMN(int n) {
  // Only looks the list up. Readers such as GetNamePorostuOLH and OLH_DLE_MAJ use this form so
  // that reading does not leave empty manager lists in the owner.
  return dynamic_cast<TMajPoPorostechMN*>(FindElementName(JmenoSeznamuOLH(n)));
}

TMajPoPorostechMN* Tmajetky::MajPoPorostechOLHMN(int n) {
  if (TMajPoPorostechMN* mn = BMajPoPorostechOLHMN(n)) return mn;
  auto* mn = new TMajPoPorostechMN();
  // The name is what identifies a manager list. Without it the lookup above would not find the
  // list again, and GetMajPoPorostechMN could take it for the owner's own stand list.
  mn->SetName(JmenoSeznamuOLH(n));
  framework::TOwnerEntity::AddElement(mn);
  return mn;
}

std::string Tmajetky::GetNamePorostu() {
  TMajPoPorostechMN* mn = GetMajPoPorostechMN();
  // Exactly 100 stands are still written out; the replacement text starts at 101. Calling this
  // creates the stand list when the owner has none, and an empty list reads as a single blank.
  if (mn->GetCount() > 100) return "příliš mnoho";
  return " " + mn->ZaSebouStr("ODD_DIL_POR", " ");
}

std::string Tmajetky::GetNamePorostuOLH(int n) {
  TMajPoPorostechMN* mn = BMajPoPorostechOLHMN(n);
  // A missing list reads as an empty text, an existing empty one as " ". There is no limit of 100
  // here, because SetNamePorostuOLH takes this text as the list of stands currently held.
  if (!mn) return {};
  return " " + mn->ZaSebouStr("ODD_DIL_POR", " ");
}

void Tmajetky::SetNamePorostuOLH(int n, const std::string& value) {
  // Writing back the text just read changes nothing and shows no message. Otherwise the work goes
  // in three steps: refuse omitted stands, parse all tokens, and only then move rows between the
  // lists.
  const std::string soucasny = GetNamePorostuOLH(n);
  if (value == soucasny) return;
  const std::string V = Trimmed(value);
  // Stands are moved to another manager, never dropped from a list by omission.
  for (const std::string& polozka : Tokeny(soucasny)) {
    // The added blank closes the last token as well, so "12A3" does not count as present when the
    // text holds only "12A3a".
    if ((V + " ").find(polozka + " ") == std::string::npos) {
      ui::Ui().ShowMessage(
          "V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. Oddělujte mezerou.");
      return;
    }
  }
  const std::vector<std::string> tokeny = Tokeny(V);
  // Holds the parsed form of tokeny at the same index. Everything is parsed before the first row
  // is moved, so the return on a bad token further down cannot leave half of the stands assigned.
  std::vector<TOznaceniPorostu> oznaceni(tokeny.size());
  TMajPoPorostechMN* vlastni = GetMajPoPorostechMN();
  for (std::size_t i = 0; i < tokeny.size(); ++i) {
    if (auto chyba = RozeberToken(tokeny[i], oznaceni[i])) {
      ui::Ui().ShowMessage("Chyba při vkládání porostu u OLH" + std::to_string(n) + ":\"" + *chyba + "\"");
      return;
    }
    // A stand that the owner does not have is only reported. The remaining tokens are still
    // processed, and the loop below skips this one.
    if (!RadekPorostu(vlastni, oznaceni[i])) ui::Ui().ShowMessage(" Porost \"" + tokeny[i] + "\" nepatří majiteli.");
  }
  for (const TOznaceniPorostu& o : oznaceni) {
    TMajPoPorostech* radek = RadekPorostu(vlastni, o);
    if (!radek) continue;
    // The list is created only here, once a stand of this owner is known to go into it, so a text
    // holding only foreign stands does not create an empty list.
    TMajPoPorostechMN* cil = MajPoPorostechOLHMN(n);
    // Covers stands that were in the list before as well as a token written twice, so a row is not
    // added a second time.
    if (cil->PrvekJeVMnozine(radek)) continue;
    cil->AddElement(radek);
    // A newly added row is taken out of the other two lists, so the move leaves it with one
    // manager: "12Ab" held by list 1 and written to list 2 ends up only in list 2. The row itself
    // belongs to the owner's stand list too, so it is removed from the set here and not freed.
    for (int jiny = 1; jiny <= 3; ++jiny) {
      if (jiny == n) continue;
      if (TMajPoPorostechMN* mn = BMajPoPorostechOLHMN(jiny); mn && mn->PrvekJeVMnozine(radek)) mn->RemoveElement(radek);
    }
  }
}

// --- TmajetkyMN

const TMetaClass& TmajetkyMN::ClassInfo() {
  using C = TmajetkyMN;
  static const TMetaClass meta = framework::TClassBuilder<C>("TmajetkyMN", "model")
                                     .String("TridenoPodle", &C::FTridenoPodle, &C::FTridenoPodle)
                                     .Build();
  return meta;
}

TmajetkyMN::TmajetkyMN() {
  FClass = &Tmajetky::ClassInfo();
  FPredponaName = "CiMaj";
}

Tmajetky* TmajetkyMN::NajdiMAJ_DRUH_MAJ_KOD(const std::string& vMAJ_DRUH, const std::string& vMAJ_KOD) {
  // Kind and code are compared as trimmed text on both sides, so padding does not matter but
  // leading zeros do: "5" and "005" are different codes.
  const std::string druh = Trimmed(vMAJ_DRUH);
  const std::string kod = Trimmed(vMAJ_KOD);
  Tmajetky* found = nullptr;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* m = dynamic_cast<Tmajetky*>(Get(i)); m && Trimmed(m->FMAJ_DRUH) == druh && Trimmed(m->FMAJ_KOD) == kod)
      found = m;
  return found;
}

std::string TmajetkyMN::OLH_DLE_MAJ(const std::string& druh, const std::string& kod, std::int32_t ODD,
                                    const std::string& DIL, const std::string& POR, const std::string& PSK) {
  Tmajetky* m = NajdiMAJ_DRUH_MAJ_KOD(druh, kod);
  if (!m) return {};
  std::string olh = m->FODB_SPR;
  // Same order as the manager lists, so list n takes its manager from olhN[n - 1].
  const std::string* olhN[] = {&m->OLH1, &m->OLH2, &m->OLH3};
  for (int n = 1; n <= 3; ++n) {
    TMajPoPorostechMN* mn = m->BMajPoPorostechOLHMN(n);
    if (!mn) continue;
    for (int i = 0; i < mn->GetCount(); ++i)
      if (auto* r = dynamic_cast<TMajPoPorostech*>(mn->Get(i)); r && JeStejnyPorost(*r, ODD, DIL, POR, PSK)) {
        olh = *olhN[n - 1];
        // Leaves only the inner loop; the later lists are still searched and override an earlier
        // hit. A stand found in lists 1 and 3 gets OLH3, and one found in no list keeps the
        // owner's own manager.
        break;
      }
  }
  return olh;
}

void TmajetkyMN::kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(Tmajetky* vMajetky) {
  if (!vMajetky) return;
  Tmajetky* existujici = NajdiMAJ_DRUH_MAJ_KOD(vMajetky->FMAJ_DRUH, vMajetky->FMAJ_KOD);
  if (!existujici) {
    AddElement(vMajetky);
    return;
  }
  // Managers are compared without blanks, so texts that differ only in spacing count as the same
  // one.
  const std::string stary = BezMezer(existujici->FODB_SPR);
  const std::string novy = BezMezer(vMajetky->FODB_SPR);
  if (stary == novy) return;
  // An empty manager never overwrites a filled one: "" with "X" gives "X", and "X" with "" stays
  // "X". Two different ones give "Více OLH", and merging a further manager leaves that text in
  // place, since it differs from any single name.
  if (!stary.empty() && !novy.empty()) existujici->FODB_SPR = "Více OLH";
  else if (stary.empty()) existujici->FODB_SPR = vMajetky->FODB_SPR;
}

// PSK is compared exactly as passed. Rows filled through SetPSK hold it without blanks, so the
// caller should pass it without blanks too.
TMajPoPorostech* NajdiMajetekPorostu(TmajetkyMN& majetky, std::int32_t ODD, const std::string& DIL,
                                     const std::string& POR, const std::string& PSK, Tmajetky*& majitel) {
  TMajPoPorostech* found = nullptr;
  majitel = nullptr;
  for (int i = 0; i < majetky.GetCount(); ++i) {
    auto* m = dynamic_cast<Tmajetky*>(majetky.Get(i));
    if (!m) continue;
    // This getter attaches an empty stand list to an owner that has none, so even a search can add
    // children to the owners.
    TMajPoPorostechMN* mn = m->GetMajPoPorostechMN();
    for (int j = 0; j < mn->GetCount(); ++j) {
      auto* r = dynamic_cast<TMajPoPorostech*>(mn->Get(j));
      if (r && r->FODD == ODD && r->FDIL == DIL && r->FPOR == POR && r->FPSK == PSK) {
        // The row and its owner are set together, so majitel always belongs to the row returned.
        // The search goes on after a hit, and a later owner holding the same designation replaces
        // both.
        found = r;
        majitel = m;
      }
    }
  }
  return found;
}

// --- TOLH

const TMetaClass& TOLH::ClassInfo() {
  using C = TOLH;
  // LHC_KOD has no setter and is not stored; it is obtained through the inherited getter on each
  // read.
  static const TMetaClass meta = framework::TClassBuilder<C>("TOLH", "model")
                                     .String("KOD", &C::FKOD, &C::FKOD)
                                     .String("JMENO", &C::FJMENO, &C::FJMENO)
                                     .String("OKR_URAD", &C::FOKR_URAD, &C::FOKR_URAD)
                                     .String("CIS_LIC", &C::FCIS_LIC, &C::FCIS_LIC)
                                     .Integer("LHC_KOD", &C::GetLHC_KODOwnEnt, nullptr).Stored(false)
                                     .Build();
  return meta;
}

const TMetaClass& TOLHMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TOLHMN>("TOLHMN", "model").Build();
  return meta;
}

TOLHMN::TOLHMN() {
  FClass = &TOLH::ClassInfo();
  FPredponaName = "CiOLH";
}

// --- TTransforDleMajitele

const TMetaClass& TTransforDleMajitele::ClassInfo() {
  using C = TTransforDleMajitele;
  // Unlike in TMajPoPorostech, PSK is bound directly to the field, so its blanks are kept. The
  // change is published as text through Zmena_nazev, while the row itself holds the enum value.
  static const TMetaClass meta = framework::TClassBuilder<C>("TTransforDleMajitele", "model")
                                     .Integer("ODD", &C::FODD, &C::FODD)
                                     .String("DIL", &C::FDIL, &C::FDIL)
                                     .String("POR", &C::FPOR, &C::FPOR)
                                     .String("PSK", &C::FPSK, &C::FPSK)
                                     .Integer("MAJ_DRUH", &C::FMAJ_DRUH, &C::FMAJ_DRUH)
                                     .String("MAJ_KOD", &C::FMAJ_KOD, &C::FMAJ_KOD)
                                     .String("Zmena_nazev", &C::GetZmena_nazev, &C::SetZmena_nazev)
                                     .String("celeOzn", &C::GetceleOzn, nullptr).Stored(false)
                                     .String("OddDilPor", &C::GetOddDilPor, nullptr).Stored(false)
                                     .Build();
  return meta;
}

std::string TTransforDleMajitele::GetceleOzn() const {
  return "M_DR:" + std::to_string(FMAJ_DRUH) + "M_KD:" + FMAJ_KOD + " por:\"" + std::to_string(FODD) + FDIL + FPOR +
         FPSK + "\" Zm:" + GetZmena_nazev();
}

// Adding 10000 gives ODD from 0 to 9999 the same width, so text order equals numeric order: 12,
// "A", "b" gives "10012Ab", which sorts before "10100Ab".
std::string TTransforDleMajitele::GetOddDilPor() const { return std::to_string(FODD + 10000) + FDIL + FPOR; }

const TMetaClass& TTransforDleMajiteleMN::ClassInfo() {
  static const TMetaClass meta =
      framework::TClassBuilder<TTransforDleMajiteleMN>("TTransforDleMajiteleMN", "model").Build();
  return meta;
}

TTransforDleMajiteleMN::TTransforDleMajiteleMN() {
  FClass = &TTransforDleMajitele::ClassInfo();
  FPredponaName = "Transf";
}

void TTransforDleMajiteleMN::vypisSeDoMema(std::vector<std::string>& radky) {
  // The count covers the whole set and the number before each line is the position in it, starting
  // from 0.
  radky.push_back("pocet TTransforDleMajiteleMN =" + std::to_string(GetCount()));
  for (int i = 0; i < GetCount(); ++i)
    if (auto* t = dynamic_cast<TTransforDleMajitele*>(Get(i))) radky.push_back(std::to_string(i) + "." + t->GetceleOzn());
}

}  // namespace dozizi::model
