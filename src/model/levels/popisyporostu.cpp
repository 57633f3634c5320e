// popisyporostu.cpp — stand-description records and their lines in the stands' free text.
#include "model/levels/popisyporostu.h"

#include <algorithm>

#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/levels/pristup_p.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

// 9 × (1 + 88) = 801. Both readers step by this constant, so a change of line count or width that
// alters the record size stops the build.
static_assert(kBajtuZaznamuPopisu == 801);

std::string RadekZaznamuPopisu(std::string_view radek) {
  if (radek.empty()) return {};
  // Through unsigned char a length byte of 200 stays 200 and is cut to 88; as a signed char it
  // would be negative and turn into a huge size. When fewer bytes follow than the length says,
  // substr takes those present.
  const std::size_t delka = std::min<std::size_t>(static_cast<unsigned char>(radek[0]), kZnakuRadkuPopisu);
  return sys::ToUtf8(radek.substr(1, delka), sys::TCodePage::Cp1250);
}

bool TOwPopisText::NactiZaznam(std::string_view bajty) {
  // Tested before the first line is written, so a failed read leaves the old lines whole.
  if (bajty.size() < kBajtuZaznamuPopisu) return false;
  for (std::size_t i = 0; i < kRadkuPopisu; ++i)
    FRadky[i] = RadekZaznamuPopisu(bajty.substr(i * (kZnakuRadkuPopisu + 1), kZnakuRadkuPopisu + 1));
  return true;
}

const std::string& TOwPopisText::Radek(std::size_t i) const {
  static const std::string kPrazdny;
  return (i >= 1 && i <= kRadkuPopisu) ? FRadky[i - 1] : kPrazdny;
}

std::int32_t TOwPopisText::GetODD() const {
  return common::NaCeleCislo(common::JenCislice(sys::Utf8Copy(FRadky[0], 8, 3)));
}

std::string TOwPopisText::GetPORDIL() const { return sys::Utf8Copy(FRadky[0], 11, 1); }

bool TOwPopisTextMN::NactiZBajtu(std::string_view data) {
  // An image of 1700 bytes gives two records and leaves 98 bytes, hence false; the two records
  // stay in the set.
  while (data.size() >= kBajtuZaznamuPopisu) {
    FPrvky.emplace_back();
    FPrvky.back().NactiZaznam(data.substr(0, kBajtuZaznamuPopisu));
    data.remove_prefix(kBajtuZaznamuPopisu);
  }
  return data.empty();
}

void doplnTLHPopisyPorostu(TOddeleni& o, const TOwPopisTextMN& popisy, std::vector<bool>* vzate,
                           const std::function<bool(std::int32_t, const std::string&)>& popsany) {
  static const std::string kOdsazeni(22, ' ');
  static const std::string kPopisky[kRadkuPopisu] = {
      "", "Popis porostu: ", kOdsazeni, kOdsazeni, "Zdravotní stav: ", "Plán hosp.opatření: ", kOdsazeni,
      "Perspektivní záměr: ", kOdsazeni};
  for (TDilec* d : detail::Prvky<TDilec>(o.MnozinaKdyzJe(TSlotMN::Dilec))) {
    if (popsany && popsany(o.GetODD(), d->GetDIL())) continue;
    for (TPorost* p : detail::Prvky<TPorost>(d->MnozinaKdyzJe(TSlotMN::Porost))) {
      const TOwPopisText* zaznam = nullptr;
      for (std::size_t i = 0; i < popisy.Prvky().size(); ++i) {
        const TOwPopisText& t = popisy.Prvky()[i];
        if (t.GetODD() != o.GetODD() || t.GetPORDIL() != d->GetDIL()) continue;
        // The first match is kept and the search goes on only to report further ones, which are
        // not marked in vzate.
        if (zaznam) {
          ui::Ui().ShowMessage("Pro porost " + p->GetCeleOznaceni() + " se vyskytuje více textů.");
          continue;
        }
        zaznam = &t;
        if (vzate != nullptr && i < vzate->size()) (*vzate)[i] = true;
      }
      if (!zaznam) continue;
      auto& radky = p->GetPOR_TEXT()->Lines;
      // Eight lines are added even where the record's are empty, so each label keeps its place. A
      // second call would append them again.
      for (std::size_t i = 2; i <= kRadkuPopisu; ++i) radky.push_back(kPopisky[i - 1] + zaznam->Radek(i));
    }
  }
}

}  // namespace dozizi::model
