// mzdhospsoub.cpp — MZD rows: expansion of joined rows, and the rows built from the MZD table.
#include "model/codelists/mzdhospsoub.h"

#include <exception>
#include <vector>

#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "common/yield.h"
#include "model/codelists/ciselrovez.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TMetaClass;

namespace {

// Items of a text split at the separator from the left; an empty text gives one empty item.
std::vector<std::string> Rozdel(const std::string& text, char oddelovac) {
  // Always returns at least one item, so in TransformujSe a row with an empty species or forest
  // type still passes through both loops and is kept. "BO$DB" gives two items, and "BO$" gives
  // "BO" and an empty one.
  std::vector<std::string> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t i = text.find(oddelovac, from);
    if (i == std::string::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, i - from));
    from = i + 1;
  }
}

// Items of a list in which each item is followed by "," (a trailing "," ends the list).
std::vector<std::string> PolozkySCarkou(std::string_view seznam) {
  // Unlike Rozdel, an empty list gives no item, and a last item without its comma is still taken:
  // "BO,DB," and "BO,DB" both give two items.
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < seznam.size()) {
    const std::size_t i = seznam.find(',', from);
    if (i == std::string_view::npos) {
      out.emplace_back(seznam.substr(from));
      break;
    }
    out.emplace_back(seznam.substr(from, i - from));
    from = i + 1;
  }
  return out;
}

// The species of a row's Dr list (its leading "," dropped).
std::vector<std::string> DrevinyRadku(const common::strlt_MZD& radek) {
  std::string_view dr = radek.Dr;
  if (!dr.empty()) dr.remove_prefix(1);
  return PolozkySCarkou(dr);
}

// The row is allocated here and belongs to no set yet; the callers pass it straight to AddElement.
TMZDHospSoub* NovyRadek(std::int32_t hs, std::int32_t mzd, const std::string& lt, const std::string& dr) {
  auto* r = new TMZDHospSoub();
  r->FCISLO_HS = hs;
  r->FMZD = mzd;
  r->FLT_SLT = lt;
  r->FDR_ZKR = dr;
  return r;
}

}  // namespace

const TMetaClass& TMZDHospSoub::ClassInfo() {
  using C = TMZDHospSoub;
  static const TMetaClass meta = framework::TClassBuilder<C>("TMZDHospSoub", "model")
                                     .Integer("CISLO_HS", &C::FCISLO_HS, &C::FCISLO_HS)
                                     .Integer("MZD", &C::FMZD, &C::FMZD)
                                     .String("DR_ZKR", &C::FDR_ZKR, &C::FDR_ZKR)
                                     .String("LT_SLT", &C::FLT_SLT, &C::FLT_SLT)
                                     .Integer("LHC_KOD", &C::GetLHC_KODOwnEnt, nullptr).Stored(false)
                                     .String("CISLOHS_LTSLT", &C::GetCISLOHS_LTSLT, nullptr).Stored(false)
                                     .Build();
  return meta;
}

std::string TMZDHospSoub::GetCISLOHS_LTSLT() const {
  // Fixed widths keep the two parts apart and sortable as text: set 453 with type "3K" gives
  // "00453" followed by "3K" and one blank.
  return common::DoplnZleva(std::to_string(FCISLO_HS), 5, U'0') + common::DoplnZprava(FLT_SLT, 3, U' ');
}

const TMetaClass& TMZDHospSoubMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TMZDHospSoubMN>("TMZDHospSoubMN", "model").Build();
  return meta;
}

TMZDHospSoubMN::TMZDHospSoubMN() {
  FClass = &TMZDHospSoub::ClassInfo();
  FPredponaName = "MzdHS";
}

void TMZDHospSoubMN::TransformujSe() {
  ui::Ui().ProcessEvents();
  // Rows appended lie behind the rows still to be expanded, so each source row is expanded once.
  for (int i = GetCount() - 1; i >= 0; --i) {
    auto* r = dynamic_cast<TMZDHospSoub*>(Get(i));
    if (!r) continue;
    // Each source row becomes the product of its species and types: "BO$DB" with "3K$3S" gives
    // four rows, named after the source row with "_BO_3K" and so on. A row without '$' is also
    // replaced, by a single new row with the longer name.
    for (const std::string& dr : Rozdel(r->FDR_ZKR, '$')) {
      for (const std::string& lt : Rozdel(r->FLT_SLT, '$')) {
        TMZDHospSoub* novy = NovyRadek(r->FCISLO_HS, r->FMZD, lt, dr);
        novy->SetName(r->GetName() + "_" + dr + "_" + lt);
        AddElement(novy);
        ui::Ui().ProcessEvents();
      }
    }
    // The source row may be freed only now, since its fields and name are read throughout both
    // loops. Removing it does not shift the rows at lower positions that are still to be expanded.
    FreeElement(r);
    ui::Ui().ProcessEvents();
  }
}

int VyhlaskovyKodHS(std::int32_t cisloHS) {
  // Takes the tens and hundreds digits and raises an even result to the next odd number: 453 gives
  // 45, 461 gives 46 and so 47, and 1453 gives 45 again because the thousands are cut off.
  int c = (cisloHS % 1000) / 10;
  if (c % 2 == 0) c += 1;
  return c;
}

std::string VariantaHlavniDreviny(std::int32_t cisloHS) {
  // The last digit selects the main species, so 453 gives "BO". An empty result means that only
  // the plain table rows, those with an empty hdr, apply.
  switch (cisloHS % 10) {
    case 3: return "BO";
    case 5: return "DB";
    case 6: return "BK";
    default: return {};
  }
}

// --- rows built from the MZD table

namespace {

// The rows that the MZD table prescribes for one management set.
void DoplnMZDProHS(const TCisHs& hs, TMZDHospSoubMN& cil) {
  const unsigned c = static_cast<unsigned>(VyhlaskovyKodHS(hs.FCISLO_HS));
  const std::string h = VariantaHlavniDreviny(hs.FCISLO_HS);
  for (int j = 1; j <= common::kPocetRadkuMZD; ++j) {
    const common::strlt_MZD radek = common::RadekTabulkyMZD(j);
    // Only plain rows of the matching code start a prescription; the variants are reached from
    // them through the offset k, so a variant row is not used a second time on its own.
    if (radek.oHS != c || !radek.hdr.empty()) continue;
    int k = 0;
    if (!h.empty()) {
      // Looks up to eight rows either way for the variant with the same LT list and the wanted
      // main species; with several, the last one counts. If a plain row 20 has its variant in row
      // 22, k is 2. With no variant k stays 0 and the plain row serves as its own pattern.
      for (int k2 = -8; k2 <= 8; ++k2) {
        const int jj = j + k2;
        if (jj < 1 || jj > common::kPocetRadkuMZD) continue;
        const common::strlt_MZD v = common::RadekTabulkyMZD(jj);
        if (v.LT == radek.LT && v.hdr == h) k = k2;
      }
    }
    const common::strlt_MZD vzor = common::RadekTabulkyMZD(j + k);
    for (const std::string& lt : PolozkySCarkou(vzor.LT))
      for (const std::string& dr : DrevinyRadku(vzor))
        cil.AddElement(NovyRadek(hs.FCISLO_HS, static_cast<std::int32_t>(radek.p), lt, dr));
  }
}

}  // namespace

void TCiselRovez::DoplnMZDHospSoubPuv() { DoplnMZDHospSoub(false); }

void TCiselRovez::DoplnMZDHospSoub(bool ukazovatStav) {
  // Does nothing unless both sets exist. New rows are appended to what the MZD set already holds;
  // it is not emptied first.
  if (!FcisHsMN || !FMZDHospSoubMN) return;
  for (int m = 0; m < FcisHsMN->GetCount(); ++m) {
    auto* hs = dynamic_cast<TCisHs*>(FcisHsMN->Get(m));
    if (!hs) continue;
    if (ukazovatStav) common::ZobrazStav("Tvořím MZD dle HS a LT soubor: " + std::to_string(hs->FCISLO_HS));
    DoplnMZDProHS(*hs, *FMZDHospSoubMN);
  }
}

void TCiselRovez::RozvinMZDHospSoub() {
  if (!FMZDHospSoubMN) return;
  // Results go to a separate set, so the loop over the old one does not meet the rows it has just
  // produced.
  auto* nova = new TMZDHospSoubMN();
  std::string pamatovanyText;
  int pamatovanyRadek = 0;
  // Searches the LT list of table row j. Callers append "," to the text so that a match ends with
  // the item: "3K," is not found in "3K1,".
  const auto obsahuje = [](int j, const std::string& text) {
    return common::RadekTabulkyMZD(j).LT.find(text) != std::string_view::npos;
  };
  for (int i = 0; i < FMZDHospSoubMN->GetCount(); ++i) {
    auto* r = dynamic_cast<TMZDHospSoub*>(FMZDHospSoubMN->Get(i));
    if (!r) continue;
    // 1. the table row of the forest type, else of its site-type group
    int b = 0;
    std::string ulozit;
    for (int j = 1; j <= common::kPocetRadkuMZD; ++j)
      if (obsahuje(j, r->FLT_SLT + ",")) b = j;
    if (b > 0) {
      ulozit = r->FLT_SLT;
    } else {
      const std::string skupina = sys::Utf8Copy(r->FLT_SLT, 0, 2);
      const std::string t = skupina + ",";
      // Remembers the last group searched, so consecutive rows of one group scan the table once.
      // The text always contains at least the comma, so the first comparison with the empty start
      // value never matches.
      if (t != pamatovanyText) {
        pamatovanyText = t;
        pamatovanyRadek = 0;
        for (int j = 1; j <= common::kPocetRadkuMZD; ++j)
          if (obsahuje(j, t)) pamatovanyRadek = j;
      }
      b = pamatovanyRadek;
      // The new row then carries the two-character group and not the full type: when "3K1" is not
      // in the table but "3K" is, "3K" is stored.
      ulozit = skupina;
    }
    // A row whose type and group are both absent from the table has no counterpart in the new set.
    if (b == 0) continue;
    // 2.–3. the variant row near b, else the plain one
    std::string h = VariantaHlavniDreviny(r->FCISLO_HS);
    const std::string_view ltB = common::RadekTabulkyMZD(b).LT;
    std::string stopa;
    int f = 0;
    // Runs at most twice: first for the variant of the main species, then with h empty for the
    // plain row. The second pass always ends the loop because h is empty by then.
    while (true) {
      for (int j = b - 8; j <= b + 8; ++j) {
        if (j < 1 || j > common::kPocetRadkuMZD) continue;
        const common::strlt_MZD v = common::RadekTabulkyMZD(j);
        stopa += "<<" + std::string(v.LT) + "=" + std::string(ltB) + ":::" + std::string(v.hdr) + "=" + h + ">>";
        if (v.LT == ltB && v.hdr == h) f = j;
      }
      if (f > 0 || h.empty()) break;
      h.clear();
    }
    // Happens when row b is itself a variant and no row within eight places has the same LT list
    // with either the wanted species or an empty hdr. The trace in the message lists the rows
    // compared in both passes.
    if (f == 0) {
      ui::Ui().ShowMessage("Často proto, že LT nejsou (ale musí) být stejné pro různé dreviny a jeden ridHS");
      ui::Ui().ShowMessage(" pro hlRozvin=" + std::to_string(b) + "  LT=" + std::string(ltB) + "  ssHDR=\"" + h +
                           "\" nebylo nalezeno ir :" + stopa);
      continue;
    }
    // 4. one row per species of row f
    const common::strlt_MZD radekF = common::RadekTabulkyMZD(f);
    const std::vector<std::string> dreviny = DrevinyRadku(radekF);
    for (std::size_t d = 0; d < dreviny.size(); ++d) {
      // The try covers one species at a time, so a failure does not stop the following ones. The
      // message lists the species from the failed one on: of BO, DB, BK with a failure at DB it
      // shows "DB,BK,".
      try {
        nova->AddElement(NovyRadek(r->FCISLO_HS, static_cast<std::int32_t>(radekF.p), ulozit, dreviny[d]));
      } catch (const std::exception&) {
        std::string zbytek;
        for (std::size_t e = d; e < dreviny.size(); ++e) zbytek += dreviny[e] + ",";
        ui::Ui().ShowMessage("chyba v RozvinMZDHospSoub ss_DR=" + zbytek);
      }
    }
  }
  // The emptied old set stays a child of the holder.
  FMZDHospSoubMN->SmazVsechnyPrvkyVMnozine();
  FMZDHospSoubMN = nova;
  framework::TOwnerEntity::AddElement(nova);
}

}  // namespace dozizi::model
