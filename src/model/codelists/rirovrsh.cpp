// rirovrsh.cpp — national-park stand-type rows.
#include "model/codelists/rirovrsh.h"

#include "common/texthelpers.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"

namespace dozizi::model {

using common::BezMezer;
using framework::TMetaClass;

namespace {

// Cuts by UTF-8 characters, not bytes, so an accented letter counts as one and is never split.
std::string Prvni3(const std::string& s) { return sys::Utf8Copy(s, 0, 3); }

}  // namespace

const TMetaClass& TRirovRSH::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TRirovRSH>("TRirovRSH", "model").Build();
  return meta;
}

// Flags are only set here, never cleared, so VynulujJePritomnaVeSK has to run before the same row
// is used for another stand group. Every slot holding the species is marked, blanks ignored.
void TRirovRSH::ZaradDoHL_DR(const std::string& vHl_DR, double vZAST) {
  const std::string hledana = BezMezer(vHl_DR);
  for (int i = 0; i < 4; ++i) {
    if (BezMezer(HL_DR[i]) != hledana) continue;
    if (ZAST_DR[i] == 0) continue;   // no target share: the ratio means nothing
    const double r = vZAST / ZAST_DR[i];
    // With a target of 40, vZAST 30 gives 0.75 and sets both flags, while 20 gives 0.5 and sets
    // only the 50 one. The limits lie just under 0.75 and 0.5, so a ratio that rounds slightly low
    // still passes.
    if (r > 0.749) JePritomnaVeSK75[i] = true;
    if (r > 0.499) JePritomnaVeSK50[i] = true;
  }
}

bool TRirovRSH::JeV_DR(const std::string& vV_DR) const {
  const std::string hledana = BezMezer(vV_DR);
  for (const std::string& v : V_DR)
    if (BezMezer(v) == hledana) return true;
  return false;
}

// Unfilled slots are skipped, so a row without main species returns true.
bool TRirovRSH::VsechnyHlDrBylyPritomny75() const {
  for (int i = 0; i < 4; ++i)
    if (!BezMezer(HL_DR[i]).empty() && !JePritomnaVeSK75[i]) return false;
  return true;
}

bool TRirovRSH::VsechnyHlDrBylyPritomny50() const {
  for (int i = 0; i < 4; ++i)
    if (!BezMezer(HL_DR[i]).empty() && !JePritomnaVeSK50[i]) return false;
  return true;
}

void TRirovRSH::VynulujJePritomnaVeSK() {
  JePritomnaVeSK50.fill(false);
  JePritomnaVeSK75.fill(false);
}

// When several slots hold the species, the last one decides. 0 means either no such main species
// or one without a target share.
std::int32_t TRirovRSH::ZASTdleHl_DR(const std::string& vHl_DR) const {
  const std::string hledana = BezMezer(vHl_DR);
  std::int32_t zast = 0;
  for (int i = 0; i < 4; ++i)
    if (BezMezer(HL_DR[i]) == hledana) zast = ZAST_DR[i];
  return zast;
}

// A share standing in a slot without a species is left out of the sum.
std::int32_t TRirovRSH::SumZASTHl_DR() const {
  std::int32_t sum = 0;
  for (int i = 0; i < 4; ++i)
    if (!BezMezer(HL_DR[i]).empty()) sum += ZAST_DR[i];
  return sum;
}

const TMetaClass& TRirovRSHMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TRirovRSHMN>("TRirovRSHMN", "model").Build();
  return meta;
}

TRirovRSHMN::TRirovRSHMN() {
  FClass = &TRirovRSH::ClassInfo();
  FPredponaName = "RirovRSH";
}

// Rows already in the set stay, so a second call appends the table again. The table ends up closed
// even if the caller had opened it.
void TRirovRSHMN::Nactise(db::TTable& table1) {
  if (!table1.Active()) table1.Open();
  const auto text = [&](const std::string& pole) { return table1.FieldByName(pole).AsString(); };
  for (table1.First(); !table1.Eof(); table1.Next()) {
    auto* r = new TRirovRSH();
    r->TVL = static_cast<std::int32_t>(table1.FieldByName("TVL").AsInteger());
    for (int i = 0; i < 3; ++i) r->MNG[i] = common::NaCeleCislo(text("MNG" + std::to_string(i + 1)));
    for (int i = 0; i < 4; ++i) {
      r->HL_DR[i] = Prvni3(text("HL_DR" + std::to_string(i + 1)));
      r->ZAST_DR[i] = common::NaCeleCislo(text("ZAST_DR" + std::to_string(i + 1)));
    }
    for (int i = 0; i < 7; ++i) r->V_DR[i] = Prvni3(text("V_DR" + std::to_string(i + 1)));
    for (int i = 0; i < 10; ++i) r->SLT_LT[i] = Prvni3(text("SLT_LT" + std::to_string(i + 1)));
    AddElement(r);
  }
  table1.Close();
}

TRirovRSH* TRirovRSHMN::NajdiVhodnyRadek(std::int32_t vTVL, const std::string& vLT, std::int32_t vMNG) {
  // "4K1" is cut to "4K" and so matches a row listing "4K9"; a two-character "4K" is used whole.
  const std::string t = sys::Utf8Length(vLT) < 3 ? vLT : sys::Utf8Copy(vLT, 0, 2);
  TRirovRSH* found = nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    auto* r = dynamic_cast<TRirovRSH*>(Get(i));
    if (!r || r->TVL != vTVL) continue;
    const bool nejakaVarianta = r->MNG[0] != 0 || r->MNG[1] != 0 || r->MNG[2] != 0;
    // A row with all three variants 0 suits any vMNG. Otherwise one of the three must equal it,
    // and an unfilled variant still compares as 0.
    if (nejakaVarianta && vMNG != r->MNG[0] && vMNG != r->MNG[1] && vMNG != r->MNG[2]) continue;
    bool lt = false;
    for (const std::string& s : r->SLT_LT)
      if (sys::Utf8Copy(s, 0, 2) == t) lt = true;
    if (lt) found = r;
  }
  return found;
}

}  // namespace dozizi::model
