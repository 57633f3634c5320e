// texty.cpp — the stand's free text and main category, the parts of a stand group's note, short keys,
// counts of area elements, and the compartment operations that make sure of a first stand or of a
// non-forest element.
#include "common/plotlimits.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"

namespace dozizi::model {

// --- stand text

framework::TStringLines* TPorost::GetPOR_TEXT() {
  // Created on first use, so callers may use the result without a null test; merely reading the
  // text of a stand also creates the empty list.
  if (!FPOR_TEXT) FPOR_TEXT = new framework::TStringLines();
  return FPOR_TEXT;
}

std::string TPorost::GetPOR_TEXT_1Radek() {
  const auto& radky = GetPOR_TEXT()->Lines;
  return radky.empty() ? std::string() : radky.front();
}

std::string TPorost::GetPOR_TEXT_Vse() {
  const auto& radky = GetPOR_TEXT()->Lines;
  std::string out;
  for (std::size_t i = 0; i < radky.size(); ++i) {
    const std::size_t cislo = i + 1;   // the line's number
    if (i > 0) out += (cislo == 4 || cislo == 5 || cislo == 7) ? "@$&" : " ";
    out += common::Trimmed(radky[i]);
  }
  return out;
}

std::string TPorost::GetPOR_TEXT_Vse_BezZavin() {
  const auto& radky = GetPOR_TEXT()->Lines;
  std::string out;
  for (std::size_t i = 0; i < radky.size(); ++i) {
    if (i > 0) out += "  ";
    out += common::Trimmed(radky[i]);
  }
  return out;
}

// --- main category and special status

std::string TPorost::GetHlavniKATEGORIE() {
  TKategorie1MN* mn = GetKategorie1Mn();
  if (mn->GetCount() == 0) return {};
  // The first element of the set decides, so the order of the categories carries meaning.
  std::string hlavni = static_cast<TKategorie1*>(mn->Get(0))->GetKATEGORIE();
  auto* lhc = dynamic_cast<TLHC*>(OwnerTypu(TLHC::ClassInfo()));
  const std::string male = sys::Lower(hlavni);
  // With this flag set on the unit, a leading 31a or 31b gives way to a 31c anywhere in the set:
  // 31a, 31c answers "31c". The answer is in lower case however it was stored. Outside a unit the
  // first category stands.
  if (lhc && lhc->GetVerzeProCesSvyc() && (male == "31a" || male == "31b")) {
    for (int i = 0; i < mn->GetCount(); ++i)
      if (sys::Lower(static_cast<TKategorie1*>(mn->Get(i))->GetKATEGORIE()) == "31c") return "31c";
  }
  return hlavni;
}

std::string TPorost::GetHlavniZVL_STATUT() {
  TZvlStMN* mn = GetZvlStMn();
  return mn->GetCount() == 0 ? std::string() : static_cast<TZvlSt*>(mn->Get(0))->GetZVL_STATUT();
}

std::string TPorost::GetCisHlKATEG() {
  // Decoded to code points so that size() counts characters and not UTF-8 bytes. Upper case is
  // needed for the letter arithmetic below.
  const std::u32string k = sys::Utf8Decode(sys::Upper(common::Trimmed(GetHlavniKATEGORIE())));
  if (k.size() == 2) return std::to_string(common::NaCeleCislo(sys::Utf8Encode(k)) * 10);
  // The letter becomes the last digit, A being 65 and so 1: "31c" gives 31 × 10 + 67 - 64 = 313. A
  // two-character category ends in 0, so "10" gives "100".
  if (k.size() == 3)
    return std::to_string(common::NaCeleCislo(sys::Utf8Encode(k.substr(0, 2))) * 10 + static_cast<int>(k[2]) - 64);
  // Any other length, including a stand with no category, has no number.
  return {};
}

// --- stand-group note

namespace {

constexpr std::string_view kNMD = "NMD:";
constexpr std::string_view kDTO = "DTO:";

// The text before the mark, the whole text without it.
std::string Pred(const std::string& text, std::string_view znacka) {
  const auto pos = text.find(znacka);
  return pos == std::string::npos ? text : text.substr(0, pos);
}

}  // namespace

bool TPorostniSkupina::GetJePritomenNMD_DTO() const {
  const std::string& t = GetPSK_TEXT();
  return t.find(kNMD) != std::string::npos || t.find(kDTO) != std::string::npos;
}

std::string TPorostniSkupina::GetPoznamka_Text() const {
  // Cutting at one mark and then at the other ends the text at whichever comes first, so the marks
  // may stand in either order.
  return Pred(Pred(GetPSK_TEXT(), kNMD), kDTO);
}

std::string TPorostniSkupina::GetNMD_Text() const {
  const std::string& t = GetPSK_TEXT();
  const auto pos = t.find(kNMD);
  // The search for the closing mark starts after "NMD:", so a "DTO:" standing earlier does not cut
  // anything. Both "NMD:b DTO:c" and "DTO:c NMD:b" yield b, the first with its trailing space.
  return pos == std::string::npos ? std::string() : Pred(t.substr(pos + kNMD.size()), kDTO);
}

std::string TPorostniSkupina::GetDTO_Text() const {
  const std::string& t = GetPSK_TEXT();
  const auto pos = t.find(kDTO);
  return pos == std::string::npos ? std::string() : Pred(t.substr(pos + kDTO.size()), kNMD);
}

// --- short keys

std::string TPorostniSkupina::GetTYP_POR() const { return sys::Utf8Copy(common::BezMezer(GetPSK()), 0, 1); }
std::string TPorostniSkupina::GetSTP() const { return sys::Utf8Copy(common::BezMezer(GetPSK()), 0, 2); }

std::string TPorostniSkupina::GetTVL() const {
  TPorost* p = OwnerPorost();
  return p ? p->GetPOR() : std::string();
}

std::string TEtaz::GetTAG_NPS() const {
  // These defaults stay for every owner that is not found, so a storey outside the tree still gets
  // a text, beginning with "0_".
  std::int32_t lhc = 0;
  std::string odd, dil, por, psk;
  if (auto* l = dynamic_cast<TLHC*>(OwnerTypu(TLHC::ClassInfo()))) lhc = l->GetLHC_KOD();
  // Each owner is reached through the one below it, so a break in the chain leaves all higher
  // parts empty. Unit 123, compartment 5, subcompartment A, stand a, group 1 and storey 1 give
  // "123_5Aa1_1".
  if (TPorostniSkupina* s = OwnerPorostniSkupina()) {
    psk = s->GetPSK();
    if (TPorost* p = s->OwnerPorost()) {
      por = p->GetPOR();
      if (TDilec* d = p->OwnerDilec()) {
        dil = d->GetDIL();
        if (TOddeleni* o = d->OwnerOddeleni()) odd = std::to_string(o->GetODD());
      }
    }
  }
  return std::to_string(lhc) + "_" + odd + dil + por + common::BezMezer(psk) + "_" + common::BezMezer(GetETAZ());
}

// --- counts

int TPorost::pocetSkupBzlJpOst() {
  return GetPorostniSkupinaMN()->GetCount() + GetBezlesiMN()->GetCount() + GetJinyPozemekMN()->GetCount() +
         GetOstatniMN()->GetCount();
}

int TDilec::pocetSkupBzlJpOst() {
  int n = 0;
  TPorostMN* mn = GetPorostMN();
  // The compartment's count adds up these sums in turn, so a new kind of area element needs
  // counting only in TPorost.
  for (int i = 0; i < mn->GetCount(); ++i) n += static_cast<TPorost*>(mn->Get(i))->pocetSkupBzlJpOst();
  return n;
}

int TOddeleni::pocetSkupBzlJpOst() {
  int n = 0;
  TDilecMN* mn = GetDilecMN();
  for (int i = 0; i < mn->GetCount(); ++i) n += static_cast<TDilec*>(mn->Get(i))->pocetSkupBzlJpOst();
  return n;
}

// --- first stand and missing non-forest elements

namespace {

// A new stand named and keyed "-" in the subcompartment (it becomes the current stand).
void VytvorPomlckovyPorost(TDilec* dilec) {
  auto* p = new TPorost();
  p->SetName("-");
  // The set takes the new stand and nothing here deletes it. The key is written after the stand
  // has joined the set, as in the other creating steps below.
  dilec->GetPorostMN()->AddElement(p);
  p->SetPOR("-");
}

TDilec* VytvorPomlckovyDilec(TOddeleni* odd) {
  auto* d = new TDilec();
  d->SetName("-");
  odd->GetDilecMN()->AddElement(d);
  d->SetDIL("-");
  return d;
}

}  // namespace

void TOddeleni::NastavNeboVytvorPrvniPorost() {
  TDilecMN* dilce = GetDilecMN();
  if (dilce->GetCount() == 0) {
    // The new subcompartment is passed straight on to get its stand, so the compartment ends with
    // one of each, both keyed "-".
    VytvorPomlckovyPorost(VytvorPomlckovyDilec(this));
    return;
  }
  dilce->SetAktualniPrvek(dilce->Get(0));
  // Only the first subcompartment becomes current, but the loop visits all of them, so each one
  // ends up with at least one stand and a current stand of its own.
  for (int i = 0; i < dilce->GetCount(); ++i) {
    auto* d = static_cast<TDilec*>(dilce->Get(i));
    TPorostMN* porosty = d->GetPorostMN();
    if (porosty->GetCount() == 0) {
      VytvorPomlckovyPorost(d);
      continue;
    }
    porosty->SetAktualniPrvek(porosty->Get(0));
    for (int j = 0; j < porosty->GetCount(); ++j) {
      TPorostniSkupinaMN* skupiny = static_cast<TPorost*>(porosty->Get(j))->GetPorostniSkupinaMN();
      // An empty group set is left alone: stands are created when missing, groups are not.
      if (skupiny->GetCount() > 0) skupiny->SetAktualniPrvek(skupiny->Get(0));
    }
  }
}

void TOddeleni::NastavNeboVytvorPrvniPorost1() {
  TDilecMN* dilce = GetDilecMN();
  if (dilce->GetCount() == 0) VytvorPomlckovyDilec(this);
  else dilce->SetAktualniPrvek(dilce->Get(0));
  // Unlike NastavNeboVytvorPrvniPorost, this goes on with the current subcompartment alone; the
  // others may stay without a stand, and no group is selected.
  TDilec* d = dilce->GetAktualni();
  if (!d) return;
  TPorostMN* porosty = d->GetPorostMN();
  if (porosty->GetCount() == 0) VytvorPomlckovyPorost(d);
  else porosty->SetAktualniPrvek(porosty->Get(0));
}

void TOddeleni::DoplnBezlJinOSTKdyzNeni(const std::string& dil, const std::string& por, const std::string& vPskBzlJpO) {
  const std::string cislo = common::JenCislice(vPskBzlJpO);
  // The three kinds exclude each other in this order, so a number that two tests accept is taken
  // as the earlier kind.
  const bool bzl = common::JeKodBezlesi(cislo);
  const bool jp = !bzl && common::JeKodJinePozemky(cislo);
  const bool ost = !bzl && !jp && common::JeKodOstatniPlochy(cislo);
  // Leaving before anything is created keeps an unusable code from adding an empty subcompartment
  // or stand.
  if (!bzl && !jp && !ost) return;
  const std::int32_t hodnota = common::NaCeleCislo(cislo);

  // A subcompartment or stand made here takes the key it was asked for, so that a second call finds it.
  TDilecMN* dilce = GetDilecMN();
  // An empty key means the first subcompartment, and a given one is searched by name. If neither
  // is found, one is created below, without a key when none was asked for; the stand follows the
  // same rule.
  TDilec* d = dil.empty() ? (dilce->GetCount() > 0 ? static_cast<TDilec*>(dilce->Get(0)) : nullptr)
                          : static_cast<TDilec*>(dilce->prvekDleJmena(dil));
  if (!d) {
    d = new TDilec();
    dilce->AddElement(d);
    if (!dil.empty()) d->SetDIL(dil);
  }
  TPorostMN* porosty = d->GetPorostMN();
  TPorost* p = por.empty() ? (porosty->GetCount() > 0 ? static_cast<TPorost*>(porosty->Get(0)) : nullptr)
                           : static_cast<TPorost*>(porosty->prvekDleJmena(por));
  if (!p) {
    p = new TPorost();
    porosty->AddElement(p);
    if (!por.empty()) p->SetPOR(por);
  }
  TLesniMnozina* mn = bzl ? static_cast<TLesniMnozina*>(p->GetBezlesiMN())
                          : jp ? static_cast<TLesniMnozina*>(p->GetJinyPozemekMN())
                               : static_cast<TLesniMnozina*>(p->GetOstatniMN());
  // An element with this number is enough, so repeating the call adds no duplicate.
  for (int i = 0; i < mn->GetCount(); ++i)
    if (static_cast<TLesniPlosnyNeporostniPrvek*>(mn->Get(i))->Cislo() == hodnota) return;
  // Each kind has its own class and key setter, while mn already points to the matching set; the
  // branch here must agree with the choice of mn above.
  if (bzl) {
    auto* e = new TBezlesi();
    mn->AddElement(e);
    e->SetBZL(hodnota);
  } else if (jp) {
    auto* e = new TJinyPozemek();
    mn->AddElement(e);
    e->SetJP(hodnota);
  } else {
    auto* e = new TOstatni();
    mn->AddElement(e);
    e->SetOST(hodnota);
  }
}

}  // namespace dozizi::model
