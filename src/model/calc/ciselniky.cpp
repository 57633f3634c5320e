// ciselniky.cpp — the calculations that read the unit's code lists: the melioration species and the
// minimum share of a storey (the melioration table or, for its newer form, the rule of the decree), the
// numeric species code and the region number of a stand's main category; and the tending total of a
// subtree.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/texthelpers.h"
#include "common/yield.h"
#include "model/calc/vypocty_p.h"
#include "model/lesnirekursory.h"
#include "platform/db/dataset.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace vypocty;

namespace {

// One row of the melioration table.
struct TMelRadek {
  std::int32_t hs = 0;
  std::vector<std::string> dreviny;   // upper-cased, blanks removed, empty ones skipped
  std::string lt;
  std::int32_t mzd = 0;
};

// The text as a whole number (an optional sign and digits, blanks removed); nullopt-like flag otherwise.
bool JeCeleCislo(const std::string& t) {
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  if (i >= t.size()) return false;
  return std::all_of(t.begin() + static_cast<std::ptrdiff_t>(i), t.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string Text(db::TTable& t, const std::string& pole) {
  db::TField* f = t.FindField(pole);
  return f ? f->AsString() : std::string();
}

// The rows of the melioration table of the element's code lists, in table order; empty without one.
std::vector<TMelRadek> MelioracniRadky(TLesniPrvek& e) {
  std::vector<TMelRadek> out;
  common::tciselnik* c = e.GetCiselnik();
  db::TTable* t = c ? c->TB_Mel_Drev() : nullptr;
  if (!t) return out;
  if (!t->Active()) t->Open();
  std::vector<std::string> sloupce;
  for (int i = 1; i <= 10; ++i) sloupce.push_back("Mel_DR" + std::to_string(i));
  for (t->First(); !t->Eof(); t->Next()) {
    TMelRadek r;
    r.hs = CeleCisloNeboNula(common::BezMezer(Text(*t, "Cislo_HS")));
    for (const std::string& s : sloupce) {
      const std::string d = sys::Upper(common::BezMezer(Text(*t, s)));
      if (!d.empty()) r.dreviny.push_back(d);
    }
    r.lt = Text(*t, "LT");
    r.mzd = CeleCisloNeboNula(common::BezMezer(Text(*t, "MZD")));
    out.push_back(std::move(r));
  }
  return out;
}

bool MaRadekVRozsahu(const std::vector<TMelRadek>& radky, std::int32_t od, std::int32_t po) {
  return std::any_of(radky.begin(), radky.end(), [&](const TMelRadek& r) { return r.hs >= od && r.hs <= po; });
}

// The forest type of the storey's stand group (trimmed) and the storey's dominant species.
std::string LesniTyp(const TEtaz* e) {
  const TPorostniSkupina* s = e ? e->OwnerPorostniSkupina() : nullptr;
  return s ? common::Trimmed(s->HodS(DOZIZI_POLE(TLesniPlosnyPrvek, "LT"))) : std::string();
}
std::string HlavniDrevina(TEtaz& e) { return e.GetPropertyStringByName("DrevinaSMaxZast"); }

// The rows of the management set hs that the pass (0 = the forest type, 1 = its first two characters
// and a blank, 2 = rows for any type) selects, in table order.
std::vector<const TMelRadek*> Pruchod(const std::vector<TMelRadek>& radky, std::int32_t hs, const std::string& lt,
                                      int pruchod) {
  std::vector<const TMelRadek*> out;
  const std::string zacatek = sys::Utf8Copy(lt, 0, 2) + " ";
  for (const TMelRadek& r : radky) {
    if (r.hs != hs) continue;
    bool ano = false;
    if (pruchod == 0) ano = r.lt.find(lt) != std::string::npos;
    else if (pruchod == 1) ano = r.lt.find(zacatek) != std::string::npos;
    else {
      const std::string b = common::BezMezer(r.lt);
      ano = b.empty() || b == "X";
    }
    if (ano) out.push_back(&r);
  }
  return out;
}

}  // namespace

bool vypocty::ZAL_DRjeMelioracni(TZalesneni& z) {
  TEtaz* e = z.OwnerEtaz();
  const std::string lt = LesniTyp(e);
  const std::vector<TMelRadek> radky = MelioracniRadky(z);
  if (!MaRadekVRozsahu(radky, -1, 1000))
    return common::JeMZDProLT(z.GetZAL_DR(), lt, e ? HlavniDrevina(*e) : std::string());
  const std::string drevina = common::BezMezer(z.GetZAL_DR());
  const std::int32_t hs = EtI(e, "HS");
  for (int p = 0; p < 3; ++p) {
    const std::vector<const TMelRadek*> vybrane = Pruchod(radky, hs, lt, p);
    if (vybrane.empty()) continue;
    for (const TMelRadek* r : vybrane)
      if (std::find(r->dreviny.begin(), r->dreviny.end(), drevina) != r->dreviny.end()) return true;
    return false;
  }
  return false;
}

std::string TEtaz::GetVsechnyMZDr() {
  const std::vector<TMelRadek> radky = MelioracniRadky(*this);
  const std::string lt = LesniTyp(this);
  const std::int32_t hs = EtI(this, "HS");
  std::string out;
  for (int p = 0; p < 3; ++p)
    for (const TMelRadek* r : Pruchod(radky, hs, lt, p))
      for (const std::string& d : r->dreviny) out += (out.empty() ? "" : ",") + d;
  return out;
}

std::int32_t TEtaz::GetMZDDleHS() {
  const std::vector<TMelRadek> radky = MelioracniRadky(*this);
  const std::string lt = LesniTyp(this);
  const std::int32_t hs = EtI(this, "HS");
  if (!MaRadekVRozsahu(radky, -10000, 10000)) {
    const std::string hlavni = HlavniDrevina(*this);
    if (hlavni == "xxx" && hs == 0) return 0;
    return common::MZDProLT(lt, hlavni).podil;
  }
  for (int p = 0; p < 3; ++p) {
    const std::vector<const TMelRadek*> vybrane = Pruchod(radky, hs, lt, p);
    if (!vybrane.empty()) return vybrane.back()->mzd;
  }
  return 0;
}

std::int32_t TDrevina::GetDR_KOD() {
  common::tciselnik* c = GetCiselnik();
  try {
    const std::string s = common::BezMezer(
        common::HodnotaZTabulky(c ? c->tb_DrevCis() : nullptr, "CKOD", KodDrevinyProTabulky(), "NKOD", false));
    return JeCeleCislo(s) ? CeleCisloNeboNula(s) : -1;
  } catch (const db::EDatabaseError&) {
    ui::Ui().ShowMessage("Dřevina: " + GetCeleOznaceni() + " není v pořádku.");
    return 1;
  }
}

std::int32_t TKategorie1MN::GetKATEGORIEint() {
  if (GetCount() == 0) return 0;
  auto* k = dynamic_cast<TKategorie1*>(Get(0));
  TPorost* p = k ? k->OwnerPorost() : nullptr;
  return p ? common::KodOblastiNaCislo(p->GetHlavniKATEGORIE()) : 0;
}

double TLesniSlozenyPrvek::VychovaDo40let() {
  TSumVychovaDo40LET w;
  w.SetInput(this);
  w.DoIt();
  return w.FSuma;
}

}  // namespace dozizi::model
