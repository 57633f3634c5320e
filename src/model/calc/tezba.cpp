// tezba.cpp — thinning and felling volumes of species rows and the storey areas that re-derive them.
#include <string>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "common/thinning.h"
#include "model/calc/vypocty_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace vypocty;

namespace {


}  // namespace

// --- thinning

TZpZadTV TDrevina::GetZpZadTVT() {
  // Only text that reads as 2 or 3 selects the per-hectare or whole-volume method; blank,
  // non-numeric or other text falls back to the percentage.
  const std::string t = common::Trimmed(HodS(DOZIZI_POLE(TDrevina, "ZpZadTV")));
  const std::int32_t v = CeleCisloNeboNula(t);
  if (v == 2) return TZpZadTV::TVDleHA;
  if (v == 3) return TZpZadTV::TVDleCEL;
  return TZpZadTV::TVDleProc;
}

// Stores the enum ordinal plus one. The getter compares with the literals 2 and 3, so reordering
// TZpZadTV would change how stored rows are read.
void TDrevina::SetZpZadTVT(TZpZadTV z) {
  NastavS(DOZIZI_POLE(TDrevina, "ZpZadTV"), std::to_string(static_cast<int>(z) + 1));
}

// The value entered by hand stays and the other two are derived from it. With several aqua values
// the later test wins: DR_TV beats N_ObjemHaTV, which beats the percentage. With none, the
// percentage leads.
void TDrevina::vypoctiTVDleZpZadTV() {
  TBezOdkorneni bez;
  TZpZadTV z = TZpZadTV::TVDleProc;
  if (JeModra(*this, "N_ProcentoTV")) z = TZpZadTV::TVDleProc;
  if (JeModra(*this, "N_ObjemHaTV")) z = TZpZadTV::TVDleHA;
  if (JeModra(*this, "DR_TV")) z = TZpZadTV::TVDleCEL;
  SetZpZadTVT(z);
  const int kProc = DOZIZI_POLE(TDrevina, "N_ProcentoTV");
  const double tvp = EtR(OwnerEtaz(), "TV_P");
  const std::int32_t ha = Objem("DR_ZAS_HA");
  const std::int32_t proc0 = HodI(kProc), objHa0 = Objem("N_ObjemHaTV"), tv0 = Objem("DR_TV");
  auto procento = [&](std::int32_t objHa) { return ha <= 0 ? 0 : Round(static_cast<double>(objHa) / ha * 100.0); };
  bool zmena = false;
  switch (z) {
    case TZpZadTV::TVDleProc: {
      // A stock of 200 per hectare, 15 percent and TV_P 2.5 give 30 per hectare and 75 in total.
      // The total starts from the rounded 30, so the two stored volumes agree.
      const std::int32_t objHa = Round(ha * proc0 / 100.0);
      const std::int32_t tv = Round(objHa * tvp);
      zmena = objHa != objHa0 || tv != tv0;
      SetObjem("N_ObjemHaTV", objHa);
      SetObjem("DR_TV", tv);
      break;
    }
    case TZpZadTV::TVDleHA: {
      const std::int32_t proc = procento(objHa0);
      const std::int32_t tv = Round(objHa0 * tvp);
      zmena = proc != proc0 || tv != tv0;
      NastavI(kProc, proc);
      SetObjem("DR_TV", tv);
      break;
    }
    case TZpZadTV::TVDleCEL: {
      // The way back: 75 / 2.5 = 30 per hectare, and 30 of 200 is 15 percent. A TV_P of 0.001 or
      // less gives 0 instead of a division by almost nothing.
      const std::int32_t objHa = tvp <= 0.001 ? 0 : Round(tv0 / tvp);
      const std::int32_t proc = procento(objHa);
      zmena = objHa != objHa0 || proc != proc0;
      SetObjem("N_ObjemHaTV", objHa);
      NastavI(kProc, proc);
      break;
    }
  }
  // Rewriting ZpZadTV alone does not count as a change; only a derived value that came out
  // different marks the row.
  if (zmena) SetBylEditovan(true);
}

void TEtaz::DR_TVPodlePlochy() {
  ProDrevinu(*this, [](TDrevina& d) { d.vypoctiTVDleZpZadTV(); });
}

// TV_P has to be stored before the loop, because the rows read it back through EtR. Once it
// differs, rows are marked edited even if their volumes stay the same.
void TEtaz::SetTV_P_VUZ(double x) {
  const int slot = DOZIZI_POLE(TEtaz, "TV_P");
  if (x == HodR(slot)) return;
  NastavR(slot, x);
  ProDrevinu(*this, [](TDrevina& d) {
    d.vypoctiTVDleZpZadTV();
    d.SetBylEditovan(true);
  });
}

// --- felling

void TDrevina::dopoctiTO() {
  TBezOdkorneni bez;
  const std::string zp = common::Trimmed(HodS(DOZIZI_POLE(TDrevina, "ZpZadTO")));
  // Methods "3" and "1" go on whatever the colour of DR_TO, yet the test before the store still
  // keeps a value entered by hand.
  if (zp != "3" && zp != "1" && !DovolujeVypocet(*this, "DR_TO")) return;
  const TEtaz* e = OwnerEtaz();
  const double plocha = PlochaSkupiny(e);
  if (plocha <= 0.0) return;   // no stand-group area to spread the stock over
  // A whole stock of 600 on 3.0 of area with TO_P 1.0 gives 200.
  const std::int32_t v = Round(Objem("DR_ZAS_CEL") / plocha * EtR(e, "TO_P"));
  if (v != Objem("DR_TO") && !JeModra(*this, "DR_TO")) {
    SetObjem("DR_TO", v);
    SetBylEditovan(true);
  }
}

namespace {
std::string KlicOdpovediTezby(char kod) { return std::string("model.KubikyTezby") + kod; }
}  // namespace

void TEtaz::DR_TOPodlePlochy() {
  TBezOdkorneni bez;
  const std::string zp = GetTO_ZPUSOB();
  if (zp == "4" || zp == "5" || zp == "6") {
    const std::string klic = KlicOdpovediTezby(zp[0]);
    // An empty optional means no answer is remembered for this felling method, so the user is
    // asked. A remembered no ends the method silently; a remembered yes goes on without the
    // dialog.
    std::optional<bool> vsem = common::AnswerForAll(klic);
    if (!vsem) {
      common::TdotazF1 d;
      d.Caption = "Dotaz na výpočet kubíků těžby .";
      d.Label1 = "Etaž :" + GetCeleOznaceni();
      d.Label2 = "Mají se vypočítat kubíky těžby je-li způsob těžby " + zp + "?";
      d.ShowAllButtons();
      d.ShowModal();
      if (d.vsem) common::SetAnswerForAll(klic, d.odpoved);
      if (!d.odpoved) return;
    } else if (!*vsem) {
      return;
    }
  }
  const double to = EtR(this, "TO_P");
  // When the felled area matches the group's area to two places, the row's whole stock is taken
  // directly, with no division by the area.
  if (common::ShodneNaMista(2, to, PlochaSkupiny(this)))
    ProDrevinu(*this, [](TDrevina& d) {
      if (!JeModra(d, "DR_TO")) d.SetObjem("DR_TO", d.Objem("DR_ZAS_CEL"));
    });
  if (to > 0.004) ProDrevinu(*this, [](TDrevina& d) { d.dopoctiTO(); });
}

// Adds a second part to the felled volume, weighted by ProcentoTBH. With 300 per hectare, TO_P
// 0.5, TBH_P 0.4 and 50 percent it is 150 + 60 = 210. Rows that keep their DR_TO are marked edited
// too.
void TEtaz::DoplnDR_TOPoTBH() {
  const double to = EtR(this, "TO_P"), tbh = EtR(this, "TBH_P");
  const std::int32_t proc = EtI(this, "ProcentoTBH");
  ProDrevinu(*this, [&](TDrevina& d) {
    if (DovolujeVypocet(d, "DR_TO")) {
      const double ha = d.Objem("DR_ZAS_HA");
      d.SetObjem("DR_TO", Round(ha * to + ha * tbh * proc / 100.0));
    }
    d.SetBylEditovan(true);
  });
}

// The old TO_P is needed for the ratio and the case choice below, so it is read first and the new
// value is stored last.
void TEtaz::SetTO_P_VUZ(double t) {
  const int slot = DOZIZI_POLE(TEtaz, "TO_P");
  const double t0 = HodR(slot);
  if (t == t0) return;
  if (common::Trimmed(GetZAL_DRUH()) == "3" && DovolujeVypocet(*this, "ZAL_P_VUZ")) {
    const double zal = GetZAL_P();
    if (zal > 0.004) {
      // Keeps ZAL_P in proportion to the felled area: 0.8 with TO_P going from 2.0 to 1.5 becomes
      // 0.6, rounded to hundredths. An old area of almost zero gives no ratio, so the new area is
      // taken as it is.
      SetZAL_P(t0 <= 0.004 ? t : Round(t * zal / t0 * 100.0) / 100.0);
      FZAL_P_VUZ = GetZAL_P();
    }
  }
  const double plocha = PlochaSkupiny(this);
  const double tbh = EtR(this, "TBH_P");
  const std::int32_t proc = EtI(this, "ProcentoTBH");
  ProDrevinu(*this, [&](TDrevina& d) {
    if (!DovolujeVypocet(d, "DR_TO")) return;
    const double ha = d.Objem("DR_ZAS_HA");
    const std::int32_t cel = d.Objem("DR_ZAS_CEL");
    std::int32_t to;
    if (t0 <= 0.001) to = Round(ha * tbh * proc / 100.0);
    else if (common::ShodneNaMista(3, t, plocha)) to = cel;
    else to = Round(t * ha + ha * tbh * proc / 100.0);
    // Per-hectare stock times area can exceed the whole stock: 333 * 2.99 gives 996 against a
    // stock of 990, so 990 is used. The cap does not apply once the area passes the group's by
    // 0.01 or more.
    if (to > cel && t < plocha + 0.01) to = cel;
    d.SetObjem("DR_TO", to);
    d.SetBylEditovan(true);
  });
  NastavR(slot, t);
}

// --- computed thinning values

namespace vypocty {

std::int32_t SpocteneN_ProcentoTV(TDrevina& d) {
  const TEtaz* e = d.OwnerEtaz();
  const TPorostniSkupina* s = e ? e->OwnerPorostniSkupina() : nullptr;
  const std::string lt = s ? s->HodS(DOZIZI_POLE(TLesniPlosnyPrvek, "LT")) : std::string();
  // The second character of LT goes to the table look-up; a blank stands in when the text is
  // shorter or there is no stand group.
  const char pismeno = lt.size() >= 2 ? lt[1] : ' ';
  const std::int32_t zast = ZAST(d);
  return common::ProcentoTVzTabulky(d.KodDrevinyProTabulky(), ZAKM(e), VEK(e), NastaveniModelu().ZasetrovatHodnotnePrimesy,
                                    pismeno, d.HodI(DOZIZI_POLE(TDrevina, "BON_A")), 100 - zast, zast);
}

// Re-derives the per-hectare thinning volume from the value that ZpZadTV names as the source,
// without writing to the row. Codes other than "1" and "3" return the stored volume.
std::int32_t KontrolniN_ObjemHaTV(TDrevina& d) {
  const std::string zp = d.HodS(DOZIZI_POLE(TDrevina, "ZpZadTV"));
  if (zp == "1") return Round(d.Objem("DR_ZAS_HA") / 100.0 * d.HodI(DOZIZI_POLE(TDrevina, "N_ProcentoTV")));
  if (zp == "3") {
    const double tvp = EtR(d.OwnerEtaz(), "TV_P");
    return tvp < 0.001 ? 0 : Round(d.Objem("DR_TV") / tvp);
  }
  return d.Objem("N_ObjemHaTV");
}

}  // namespace vypocty

namespace {
bool ExistujeJedina(TEtaz& e, const char* pole, const char* zprava) {
  bool je = false;
  const int slot = TDrevina::Rozlozeni().SlotPodleJmena(pole);
  ProDrevinu(e, [&](TDrevina& d) {
    if (d.HodI(slot) == 0) return;
    // The loop does not stop at the second marked row, so three marked rows show the message
    // twice.
    if (je) ui::Ui().ShowMessage("Pozor v etáži \"" + e.GetCeleOznaceni() + "\"" + zprava);
    je = true;
  });
  return je;
}
}  // namespace

bool TEtaz::GetExistujeJedinaProTO_P() { return ExistujeJedina(*this, "JedinaProTO_P", " je TO_P zapsána u dvou dřevin"); }
bool TEtaz::GetExistujeJedinaProTV_P() { return ExistujeJedina(*this, "JedinaProTV_P", " je TV_P zapsána u dvou dřevin"); }

}  // namespace dozizi::model
