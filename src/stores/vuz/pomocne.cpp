// pomocne.cpp — small routines the VUZ 97 and VUZ 98 row writers and code-list loaders share.
#include "stores/vuz/pomocne.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "common/datumy.h"
#include "common/rowid.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "model/levels/urovne.h"
#include "model/levels/vymenatext.h"
#include "model/obecnylesniprvek.h"
#include "platform/db/table.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

void ZpravaVuz(const std::string& text) { ui::Ui().ShowMessage(text, ui::TMessageKind::Warning); }

void PisDatumPlanu(db::TField& f, const std::string& text) {
  // A value that fits is kept as written. One that does not is read as a day, by the one rule of
  // dates: its shortest form where the column holds it, else its year where the column holds one.
  const std::size_t od = text.find_first_not_of(' ');
  const std::string_view hodnota =
      od == std::string::npos ? std::string_view() : std::string_view(text).substr(od, text.find_last_not_of(' ') - od + 1);
  const auto sirka = static_cast<std::size_t>(f.Size());
  if (f.DataType() == db::TFieldType::Alpha && sirka >= 4 && sys::Utf8Length(hodnota) > sirka) {
    const std::optional<common::TDenKalendare> den = common::DenZTextu(hodnota);
    const std::string kratce = den ? common::DenNaText(*den) : std::string();
    const bool cely = den && kratce.size() <= sirka;
    // A column of four to seven characters holds years, as older stores keep them there.
    if (cely || (den && sirka < 8)) {
      // A year below 1000 keeps four digits, so that it never reads as a year of two ("0099", not "99").
      char rok[16];
      std::snprintf(rok, sizeof rok, "%04d", den->Rok);
      const std::string ulozeno = cely ? kratce : std::string(rok);
      f.SetAsString(ulozeno);
      ui::Ui().Log("Sloupec " + f.FieldName() + " tabulky LHC.DB má " + std::to_string(f.Size()) +
                   (f.Size() < 5 ? " znaky" : " znaků") +
                   (cely ? ": místo hodnoty \"" + std::string(hodnota) + "\" je v něm uložen den " + ulozeno
                         : " a drží roky: místo data \"" + std::string(hodnota) + "\" je v něm uložen rok " + ulozeno) +
                   ".");
      return;
    }
  }
  f.SetAsFittingText(text);
}

namespace {

// The history and old-form values of the stand that the store does not keep, one text each.
void NezapsaneUdajePorostu(model::TPorost& p, std::vector<std::string>& out) {
  std::string oznaceni;
  const auto pojmenuj = [&](const char* sloupec, const std::string& hodnota) {
    if (oznaceni.empty()) oznaceni = OznaceniRadku(p);
    out.push_back("Porost (" + oznaceni + "): údaj " + sloupec + " " + hodnota +
                  " se do skladu VUZ nezapíše, ten pro něj nemá místo.");
  };
  // An old-form text is kept where an element under the stand holds the very same in `vlastnost`.
  const auto drzi = [](model::TLesniMnozina* mn, const char* vlastnost, const std::string& hodnota) {
    bool ano = false;
    PrvkyMnoziny<model::TLesniPrvek>(mn, [&](model::TLesniPrvek& e) { ano = ano || common::Trimmed(CtiText(e, vlastnost)) == hodnota; });
    return ano;
  };
  for (const char* sloupec : {"HIST_ROZD", "HIST_LHC", "HIST_LHPOD", "KATEG_ST", "DRUH_UZIV_ST", "TER_SK_POR_ST"}) {
    const std::string_view s(sloupec);
    if (s == "HIST_LHC" || s == "DRUH_UZIV_ST") {
      const std::int64_t cislo = CtiCele(p, sloupec);
      if (cislo == 0 || (s == "DRUH_UZIV_ST" && cislo == CtiCele(p, "MAJ_DRUH"))) continue;
      pojmenuj(sloupec, std::to_string(cislo));
      continue;
    }
    const std::string text = common::Trimmed(CtiText(p, sloupec));
    if (text.empty()) continue;
    if (s == "KATEG_ST" && drzi(p.GetKategorie1Mn(), "KATEGORIE", text)) continue;
    if (s == "TER_SK_POR_ST" && drzi(p.GetPorostniSkupinaMN(), "Terenni_skupina", text)) continue;
    pojmenuj(sloupec, "\"" + CtiText(p, sloupec) + "\"");
  }
}

}  // namespace

void NezapsaneStareUdaje(model::TPorostniSkupina& s, model::TEtaz& e, std::vector<std::string>& udaje) {
  // One given is named, unless the store keeps the same value elsewhere: the terrain type of the group,
  // an urgency of the storey's proposals, the kind of the damage.
  const auto drziText = [](model::TLesniPrvek& prvek, std::initializer_list<const char*> sloupce, std::int64_t hodnota) {
    for (const char* sloupec : sloupce)
      if (common::Trimmed(CtiText(prvek, sloupec)) == std::to_string(hodnota)) return true;
    return false;
  };
  const auto nezapsany = [&](model::TLesniPrvek& prvek, const std::string& kde, const char* sloupec, bool drzi) {
    if (const std::int64_t hodnota = CtiCele(prvek, sloupec); hodnota != 0 && !drzi)
      udaje.push_back(kde + ": údaj " + sloupec + " " + std::to_string(hodnota) +
                      " se do skladu VUZ nezapíše, ten pro něj nemá místo; zpět se přečte 0.");
  };
  const std::string etaz = "Etáž (" + OznaceniRadku(e) + ")";
  nezapsany(e, etaz, "ZP_TEZ_ST", false);
  nezapsany(e, etaz, "TER_TYP_ST", drziText(s, {"TER_TYP"}, CtiCele(e, "TER_TYP_ST")));
  nezapsany(e, etaz, "NALEH_ST", drziText(e, {"PRO_NAL", "TV_NAL", "TO_NAL"}, CtiCele(e, "NALEH_ST")));
  PrvkyMnoziny<model::TDrevina>(e.GetDrevinaMN(), [&](model::TDrevina& dr) {
    PrvkyMnoziny<model::TPoskozeni>(dr.GetPoskozeniMN(), [&](model::TPoskozeni& ps) {
      nezapsany(ps, "Poškození (" + OznaceniRadku(ps) + ")", "POSKOZ_ST", CtiCele(ps, "POSKOZ_ST") == CtiCele(ps, "POSKOZ_D"));
    });
  });
}

std::string KodCislemVuz97(std::string_view text) {
  const std::string v = common::BezMezer(std::string(text));
  if (v.empty() || !common::JeCislo(v)) return {};
  const std::size_t prvni = v.find_first_not_of('0');
  return prvni == std::string::npos ? std::string("0") : v.substr(prvni);
}

TNezapsaneVuz NezapsaneVuz(model::TOddeleni& o, TDaneHodnotyVuz dane, TCilVuz cil) {
  TNezapsaneVuz nezapsane;
  // The destination's column of that table; nullptr where it has none.
  const std::vector<TTabulka98>& tabulky = cil == TCilVuz::Vuz97 ? TabulkySady97() : TabulkySady98();
  const auto sloupecSady = [](const std::vector<TTabulka98>& sada, std::string_view soubor,
                              std::string_view jmeno) -> const TSloupec98* {
    const TTabulka98* t = NajdiTabulkuVSade(sada, soubor);
    if (!t) return nullptr;
    for (const TSloupec98& s : t->Sloupce)
      if (s.Nazev && sys::UpperAscii(s.Nazev) == sys::UpperAscii(std::string(jmeno))) return &s;
    return nullptr;
  };
  const auto sloupecCile = [&](std::string_view soubor, std::string_view jmeno) { return sloupecSady(tabulky, soubor, jmeno); };
  const auto cislem = [&](std::string_view soubor, std::string_view jmeno) {
    const TSloupec98* s = sloupecCile(soubor, jmeno);
    return s && s->Typ != db::TFieldType::Alpha;
  };
  std::vector<std::string>& tezby = nezapsane.Tezby;
  // The values of one felling that the element holds, "TO_P 2.23, TO_NAL 1": none, no felling.
  const auto hodnoty = [](model::TLesniPrvek& e, std::initializer_list<std::pair<const char*, char>> sloupce) {
    std::string out;
    for (const auto& [jmeno, druh] : sloupce) {
      std::string v;
      if (druh == 'R') {
        const double p = CtiReal(e, jmeno);
        if (!common::ShodneNaMista(3, p, 0)) v = common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, p);
      } else if (druh == 'I') {
        if (CtiCele(e, jmeno) != 0) v = std::to_string(CtiCele(e, jmeno));
      } else {
        v = common::Trimmed(CtiText(e, jmeno));
      }
      if (!v.empty()) out += (out.empty() ? "" : ", ") + std::string(jmeno) + " " + v;
    }
    return out;
  };
  PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
    PrvkyMnoziny<model::TPorost>(d.GetPorostMN(), [&](model::TPorost& p) {
      NezapsaneUdajePorostu(p, nezapsane.Porosty);
      // A code the store keeps otherwise than given, named with what became of it.
      const auto jinak = [&](model::TLesniPrvek& radek, const char* co, const char* sloupec, const std::string& v,
                             const std::string& proc) {
        nezapsane.Porosty.push_back(std::string(co) + " (" + OznaceniRadku(radek) + "): údaj " + sloupec + " \"" + v +
                                    "\" se do skladu VUZ nezapíše, jak je dán: " + proc);
      };
      // The codes the store keeps as their digits alone (a group's terrain type, the kind of other land, of
      // an afforestation), read by the one reading of a column of digits: a sign, a letter or a blank
      // inside one is lost.
      const auto jenCislice = [&](model::TLesniPrvek& prvek, const char* co, const char* sloupec) {
        const std::string v = CtiText(prvek, sloupec);
        if (const sys::TCteniCislic c = sys::CtiCislice(v); c.Ohlasit()) jinak(prvek, co, sloupec, v, sys::ProcCislic(c));
      };
      // The codes kept without their blanks (a felling's urgency, reason and way, a species' imission
      // zone, a special status), as held before their readers take the blanks out: a blank inside one
      // joins its characters. A special status is named by its stand, whose row of the store keeps it.
      const auto bezMezer = [&]<class T>(T& prvek, model::TLesniPrvek& radek, const char* co, const char* sloupec) {
        const std::string v = prvek.HodS(T::Rozlozeni().SlotPodleJmena(sloupec));
        if (sys::MezeraUvnitr(v)) jinak(radek, co, sloupec, v, sys::ProcSpojenych(common::BezMezer(v)));
      };
      // A code the store keeps as its getter reads it (the protection zone in capitals without blanks):
      // one given that reads otherwise is named with what is read back.
      const auto jakCte = [&]<class T>(T& prvek, const char* co, const char* sloupec) {
        const std::string v = prvek.HodS(T::Rozlozeni().SlotPodleJmena(sloupec));
        if (const std::string zpet = common::Trimmed(CtiText(prvek, sloupec));
            !common::Trimmed(v).empty() && zpet != common::Trimmed(v))
          jinak(prvek, co, sloupec, v, "zpět se přečte \"" + zpet + "\".");
      };
      // A code the destination keeps in a number column (KodCislemVuz97), named as that number reads it
      // back. Where the column is a text, the code's own rule (`jinakNez`), if any.
      const auto kodVSloupci = [&](model::TLesniPrvek& prvek, const char* co, const char* sloupec, const char* soubor,
                                   const char* sloupecCile, const std::function<void()>& jinakNez = {}) {
        if (!cislem(soubor, sloupecCile)) {
          if (jinakNez) jinakNez();
          return;
        }
        const std::string v = CtiText(prvek, sloupec);
        if (const std::string zpet = KodCislemVuz97(v); !common::Trimmed(v).empty() && zpet != common::Trimmed(v))
          jinak(prvek, co, sloupec, v, "zpět se přečte \"" + zpet + "\".");
      };
      jakCte(p, "Porost", "PAS_OHR");
      kodVSloupci(p, "Porost", "MAJ_KOD", "POROST.DB", "MAJ_KOD");
      kodVSloupci(p, "Porost", "DRUH_POZ", "POROST.DB", "DRUH_POZ");
      // A text the destination keeps in a text column narrower than a VUZ 98 store's (a stand's manager, the
      // use of land): its writer keeps the first characters. A text longer than a VUZ 98 store's own column
      // is cut by either store alike, and its writer names it (TModulVuz::PisTextDoSloupce).
      const auto uzsiSloupec = [&](model::TLesniPrvek& prvek, const char* co, const char* vlastnost, const char* soubor,
                                   const char* sloupec) {
        const TSloupec98* s = sloupecCile(soubor, sloupec);
        if (!s || s->Typ != db::TFieldType::Alpha) return;
        const TSloupec98* s98 = sloupecSady(TabulkySady98(), soubor, sloupec);
        const std::size_t sirka98 =
            s98 && s98->Typ == db::TFieldType::Alpha ? static_cast<std::size_t>(s98->Sirka) : std::string::npos;
        const std::string v = common::Trimmed(CtiText(prvek, vlastnost));
        const std::u32string znaky = sys::Utf8Decode(v);
        if (znaky.size() > static_cast<std::size_t>(s->Sirka) && znaky.size() <= sirka98)
          jinak(prvek, co, sloupec, v,
                "sloupec má šířku " + std::to_string(s->Sirka) + (s->Sirka == 1 ? " znak" : s->Sirka < 5 ? " znaky" : " znaků") +
                    "; zpět se přečte \"" +
                    common::Trimmed(sys::Utf8Encode(znaky.substr(0, static_cast<std::size_t>(s->Sirka)))) + "\".");
      };
      uzsiSloupec(p, "Porost", "OLH_98", "POROST.DB", "OLH");
      // The special statuses: a store without their own table keeps the first in a column of the stand.
      const bool jedenStatus = NajdiTabulkuVSade(tabulky, "ZvlSt.DB") == nullptr;
      int poradiStatusu = 0;
      PrvkyMnoziny<model::TZvlSt>(p.MnozinaKdyzJe(model::TSlotMN::ZvlSt), [&](model::TZvlSt& z) {
        const std::string v = z.GetZVL_STATUT();
        if (!jedenStatus) bezMezer(z, p, "Porost", "ZVL_STATUT");
        else if (poradiStatusu == 0) kodVSloupci(p, "Porost", "ZVL_STATUT", "POROST.DB", "ZVL_STATUS");
        else if (!common::Trimmed(v).empty())
          jinak(p, "Porost", "ZVL_STATUT", v, "sklad drží jen první zvláštní status porostu; zpět se nepřečte.");
        ++poradiStatusu;
      });
      PrvkyMnoziny<model::TBezlesi>(p.MnozinaKdyzJe(model::TSlotMN::Bezlesi),
                                    [&](model::TBezlesi& b) { uzsiSloupec(b, "Bezlesí", "BZL_VYUZ", "BEZLESI.DB", "BZL_VYUZ"); });
      PrvkyMnoziny<model::TJinyPozemek>(p.GetJinyPozemekMN(), [&](model::TJinyPozemek& j) {
        kodVSloupci(j, "Jiný pozemek", "DRUH_POZ", "JINE_POZ.DB", "DRUH_POZ", [&] { jenCislice(j, "Jiný pozemek", "DRUH_POZ"); });
        uzsiSloupec(j, "Jiný pozemek", "JP_VYUZ", "JINE_POZ.DB", "JP_VYUZ");
      });
      PrvkyMnoziny<model::TOstatni>(p.MnozinaKdyzJe(model::TSlotMN::Ostatni), [&](model::TOstatni& op) {
        kodVSloupci(op, "Ostatní plocha", "DRUH_POZ", "OST_POZ.DB", "DRUH_POZ");
        uzsiSloupec(op, "Ostatní plocha", "OST_VYUZ", "OST_POZ.DB", "OST_VYUZ");
      });
      PrvkyMnoziny<model::TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](model::TPorostniSkupina& s) {
        kodVSloupci(s, "Skupina", "TER_TYP", "PS.DB", "TER_TYP", [&] { jenCislice(s, "Skupina", "TER_TYP"); });
        PrvkyMnoziny<model::TEtaz>(s.GetEtazMN(), [&](model::TEtaz& e) {
          const std::string oznaceni = OznaceniRadku(e);
          bezMezer(e, e, "Etáž", "TO_NAL");
          kodVSloupci(e, "Etáž", "TO_DUVOD", "NAVRH.DB", "Duvod", [&] { bezMezer(e, e, "Etáž", "TO_DUVOD"); });
          if (sloupecCile("ETAZ.DB", "TO_ZPUSOB")) bezMezer(e, e, "Etáž", "TO_ZPUSOB");
          else if (const std::string v = CtiText(e, "TO_ZPUSOB"); !common::Trimmed(v).empty())
            jinak(e, "Etáž", "TO_ZPUSOB", v, "sklad pro něj nemá sloupec; zpět se nepřečte.");
          PrvkyMnoziny<model::TDrevina>(e.GetDrevinaMN(), [&](model::TDrevina& dr) {
            bezMezer(dr, dr, "Dřevina", "IMISE");
            kodVSloupci(dr, "Dřevina", "DR_KVAL", "DREVINA.DB", "DR_KVAL");
          });
          const bool bezDrevin = e.GetDrevinaMN()->GetCount() == 0;
          if (bezDrevin) {
            for (const auto& [druh, text] :
                 {std::pair{"výchovná", hodnoty(e, {{"TV_P", 'R'}, {"TV_NAL", 'S'}, {"TV_POC", 'I'}})},
                  std::pair{"obnovní", hodnoty(e, {{"TO_P", 'R'}, {"TO_NAL", 'S'}, {"TO_DUVOD", 'S'}})}})
              if (!text.empty())
                tezby.push_back("Etáž bez dřevin (" + oznaceni + "): těžba " + druh + " " + text +
                                " se do skladu VUZ nezapíše, ten ukládá těžby po dřevinách.");
          }
          // The store keeps a storey's thinning or main-felling area in the row of one species, and only
          // an area above 0.001: one below nought reads back as none.
          if (!bezDrevin && cil == TCilVuz::Vuz98)
            for (const auto& [druh, sloupec] : {std::pair{"výchovné", "TV_P"}, std::pair{"obnovní", "TO_P"}})
              if (const double p = CtiReal(e, sloupec); p < 0 && !common::ShodneNaMista(3, p, 0))
                nezapsane.Udaje.push_back("Etáž (" + oznaceni + "): plocha těžby " + druh + " " + sloupec + " " +
                                          common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, p) +
                                          " se do skladu VUZ nezapíše, ten drží jen kladné plochy těžeb; zpět se "
                                          "přečte 0.");
          // No table of the store holds a selection felling, neither the storey's nor a species'.
          constexpr const char* kVyberna = " se do skladu VUZ nezapíše, ten pro těžbu výběrnou nemá místo.";
          if (const std::string text = hodnoty(e, {{"TVYB_P", 'R'}, {"TVYB_NAL", 'S'}}); !text.empty())
            tezby.push_back(std::string(bezDrevin ? "Etáž bez dřevin (" : "Etáž (") + oznaceni +
                            "): těžba výběrná " + text + kVyberna);
          if (dane.StareUdaje) NezapsaneStareUdaje(s, e, nezapsane.Udaje);
          // A species' relative site index: the store keeps the one computed from its absolute site
          // index and age, and reads that back.
          static const int slotBonR = model::TDrevina::Rozlozeni().SlotPodleJmena("BON_R");
          PrvkyMnoziny<model::TDrevina>(e.GetDrevinaMN(), [&](model::TDrevina& dr) {
            if (const std::string text = hodnoty(dr, {{"DR_TVYB", 'I'}}); !text.empty())
              tezby.push_back("Dřevina (" + OznaceniRadku(dr) + "): těžba výběrná " + text + kVyberna);
            if (const std::int32_t dana = dr.HodI(slotBonR); dane.BonitaDana && dana != 0) {
              const std::int64_t vypoctena = CtiCele(dr, "BON_R");
              if (dana != vypoctena)
                nezapsane.Udaje.push_back("Dřevina (" + OznaceniRadku(dr) + "): relativní bonita BON_R " +
                                          std::to_string(dana) + " se do skladu VUZ nezapíše, ten ji ukládá "
                                          "vypočtenou; zpět se přečte vypočtená " + std::to_string(vypoctena) + ".");
            }
          });
          // The storey's felling percentage and derivation: the store reads back what they are computed
          // or derived as, so a given value that differs is lost.
          static const int slotProc = model::TEtaz::Rozlozeni().SlotPodleJmena("M_TEZ_PROC");
          static const int slotOdvoz = model::TEtaz::Rozlozeni().SlotPodleJmena("ODVOZ_TEZ");
          constexpr const char* kBezMista = " se do skladu VUZ nezapíše, ten pro ně nemá místo; zpět se přečte ";
          if (const std::int32_t proc = e.HodI(slotProc); proc != -1 && proc != 0) {
            const std::int32_t vypoctene = e.GetPROC_HS();
            if (proc != vypoctene)
              nezapsane.Udaje.push_back("Etáž (" + oznaceni + "): procento těžby M_TEZ_PROC " + std::to_string(proc) + kBezMista +
                                  "vypočtené " + std::to_string(vypoctene) + ".");
          }
          if (const std::string odvoz = common::Trimmed(e.HodS(slotOdvoz)); !odvoz.empty()) {
            const std::string odvozene = model::GetODVOZ_TEZ(e);
            if (odvoz != odvozene)
              nezapsane.Udaje.push_back("Etáž (" + oznaceni + "): odvození těžby ODVOZ_TEZ " + odvoz + kBezMista +
                                  "odvozené " + odvozene + ".");
          }
          // The afforestation: the store keeps it in the rows of its species only, each with its area and
          // the digits of its kind; the storey's own area and kind come back as those rows give them.
          model::TZalesneni* prvni = nullptr;
          PrvkyMnoziny<model::TZalesneni>(e.GetZalesneniMN(), [&](model::TZalesneni& z) {
            if (!prvni) prvni = &z;
          });
          const auto plocha = [](double p) { return common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, p); };
          // The store tells a storey's proposals apart by their kind of work, which an afforestation row
          // takes from the digits of its kind: a kind whose digits give no kind of afforestation is read
          // back as the proposal that kind is, or as none, and the row's afforestation is lost.
          const auto druhRadku = [](model::TZalesneni& z) { return common::NaCeleCislo(CtiText(z, "ZAL_DRUH")); };
          const auto zpetZalesneni = [&](model::TZalesneni& z) {
            const std::int32_t druh = druhRadku(z);
            return druh >= kDruhZalesneniOd && druh <= kDruhZalesneniDo;
          };
          PrvkyMnoziny<model::TZalesneni>(e.GetZalesneniMN(), [&](model::TZalesneni& z) {
            if (zpetZalesneni(z)) return jenCislice(z, "Zalesnění", "ZAL_DRUH");
            const std::int32_t druh = druhRadku(z);
            const char* const navrh = druh == kDruhProrezavky     ? "prořezávka PRO_P"
                                      : druh == kDruhTezbyVychovne ? "těžba výchovná TV_P"
                                      : druh == kDruhTezbyObnovni  ? "těžba obnovní TO_P"
                                                                   : nullptr;
            nezapsane.Udaje.push_back("Zalesnění (" + OznaceniRadku(z) + "): údaj ZAL_DRUH \"" +
                                      CtiText(z, "ZAL_DRUH") + "\" se do skladu VUZ zapíše jako druh výkonu " +
                                      std::to_string(druh) + ", který zalesnění není; plocha ZAL_P " +
                                      plocha(CtiReal(z, "ZAL_P")) +
                                      (navrh ? " se zpět přečte jako " + std::string(navrh) + ", ne jako zalesnění."
                                             : " se zpět nepřečte, sklad takový druh výkonu nemá."));
          });
          if (const double dana = e.GetZAL_P_VUZ(), zpet = e.GetZAL_P(); !common::ShodneNaMista(2, dana, zpet))
            nezapsane.Udaje.push_back("Etáž (" + oznaceni + "): plocha zalesnění ZAL_P " + plocha(dana) +
                                      " se do skladu VUZ nezapíše, ten drží zalesnění jen po dřevinách k zalesnění; "
                                      "zpět se přečte " + (prvni ? "součet jejich ploch " : "") + plocha(zpet) + ".");
          const std::string druh = common::Trimmed(e.GetZAL_DRUHcelkem());
          const std::string druhZpet = prvni ? common::JenCisliceNeboNula(CtiText(*prvni, "ZAL_DRUH")) : "-";
          if (druh != druhZpet && !(druh.empty() && !prvni) && !(prvni && !zpetZalesneni(*prvni)))
            nezapsane.Udaje.push_back("Etáž (" + oznaceni + "): druh zalesnění ZAL_DRUH " + druh +
                                      " se do skladu VUZ nezapíše, ten drží jen číslice druhu u dřevin k zalesnění; "
                                      "zpět se přečte " + druhZpet + ".");
        });
      });
    });
  });
  return nezapsane;
}

void OhlasNezapsaneVuz(model::TOddeleni& o, TPoctyNezapsanychVuz& pocty, TDaneHodnotyVuz dane, TCilVuz cil) {
  OhlasNezapsaneVuz(NezapsaneVuz(o, dane, cil), pocty);
}

void OhlasNezapsaneVuz(const TNezapsaneVuz& nezapsane, TPoctyNezapsanychVuz& pocty) {
  for (const auto& [radky, pocet] : {std::pair{&nezapsane.Tezby, &pocty.Tezby}, std::pair{&nezapsane.Udaje, &pocty.Udaje},
                                     std::pair{&nezapsane.Porosty, &pocty.Porosty}})
    for (const std::string& radek : *radky) {
      ui::Ui().LogRow(radek);
      ++*pocet;
    }
}

std::vector<std::string> RadkyNezapsanychVuz(const TPoctyNezapsanychVuz& pocty) {
  std::vector<std::string> out;
  for (const auto& [zacatek, pocet] : {std::pair{"Nezapsané těžby", pocty.Tezby}, std::pair{"Nezapsané údaje etáží", pocty.Udaje},
                                       std::pair{"Nezapsané údaje porostů", pocty.Porosty}})
    if (pocet > 0) out.push_back(std::string(zacatek) + ", pro které sklad VUZ nemá místo: " + std::to_string(pocet));
  return out;
}

std::string VazbaIdRadku(const db::TTable& t) {
  return "vazba=" + t.FieldByName("VAZBA").AsString() + "  id=" + t.FieldByName("ID").AsString();
}

bool RadekJinakZapsany(TModulVuz& m, model::TLesniMnozina& mn, const db::TTable& t, const char* sloupec,
                       const std::string& klic, common::TUrovenKlice uroven, const char* jmeno, const std::string& kde,
                       bool nacist) {
  // The element the key is by the rule, or the one of its very name; how the store held its key.
  if (!model::KlicJinakZapsany(mn, klic, uroven)) mn.SetJmenoAktualnihoPrvku(klic);
  const auto* e = dynamic_cast<const model::TObecnyLesniPrvek*>(mn.GetAktualniPrvek());
  if (!e) return false;
  const std::string& drzeny = e->GetPuvodni_oznaceni();
  const bool stejne = drzeny == klic;
  if (stejne && !nacist) return false;   // a row repeated as it is, which the reader names itself
  const std::string tabulka = sys::UpperAscii(std::filesystem::path(t.TableName()).filename().string());
  const std::string text = "Tabulka " + tabulka + ", sloupec " + sloupec + ", " + kde + ": klíč \"" + klic + "\" " +
                           (stejne ? "opakuje klíč řádku před ním" : "je klíč \"" + drzeny + "\" řádku před ním zapsaný jinak") +
                           (nacist ? "; řádek se načte do " + std::string(jmeno) + " \"" + drzeny + "\". "
                                   : "; řádek se vším pod ním se nenačte. ") +
                           VazbaIdRadku(t);
  if (nacist) ui::OhlasHodnotuJednou("KlicJinakVuz", text, text);
  else m.VynechRadek(text);
  return true;
}

void VezmiIdRadku(model::TObecnyLesniPrvek& e, const db::TTable& t) {
  if (const db::TField* id = t.FindField("ID")) e.SetRId(static_cast<std::int32_t>(id->AsInteger()));
  e.SetVazba(static_cast<std::int32_t>(t.FieldByName("VAZBA").AsInteger()));
}

namespace {

[[noreturn]] void OdmitniRadekTabulky(const db::TTable* t, const std::string& radek) {
  try {
    throw;
  } catch (const EChybaZdroje&) {
    throw;
  } catch (const db::ETooLong& chyba) {
    if (!chyba.Facts().Row.empty()) throw;
    db::TDbErrorFacts f = chyba.Facts();
    f.Row = radek;
    throw db::ETooLong(std::string(chyba.what()) + " (" + radek + ")", std::move(f));
  } catch (const std::exception& chyba) {
    // A value its table's code page cannot hold, or a number outside its column's range, is told as a
    // text too long is: the row named in it.
    if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&chyba);
        d != nullptr && (d->Facts().Fault == db::TDbFault::NotInCodePage || d->Facts().Fault == db::TDbFault::OutOfRange) &&
        d->Facts().Row.empty()) {
      db::TDbErrorFacts f = d->Facts();
      f.Row = radek;
      throw db::EDatabaseError(std::string(chyba.what()) + " (" + radek + ")", std::move(f));
    }
    std::string tabulka;
    if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&chyba)) tabulka = d->Facts().Table;
    if (tabulka.empty() && t != nullptr) tabulka = t->Active() ? t->OpenFilePath().filename().string() : t->TableName();
    std::throw_with_nested(EChybaZdroje("Řádek " + radek +
                                        (tabulka.empty() ? std::string() : " tabulky \"" + tabulka + "\"") +
                                        " nelze zapsat: " + common::TextChyby(chyba)));
  }
}

}  // namespace

void OdmitniRadek(const db::TTable& t, const std::string& radek) { OdmitniRadekTabulky(&t, radek); }

void OdmitniRadek(const std::string& radek) { OdmitniRadekTabulky(nullptr, radek); }

namespace {
// The element whose row a failed write was writing, noted by the innermost writer the failure left.
thread_local const model::TLesniPrvek* gNezapsany = nullptr;
}  // namespace

TZapisovanyPrvek::TZapisovanyPrvek(const model::TLesniPrvek& e) : FPrvek(e), FVyjimek(std::uncaught_exceptions()) {}

TZapisovanyPrvek::~TZapisovanyPrvek() {
  if (std::uncaught_exceptions() > FVyjimek && gNezapsany == nullptr) gNezapsany = &FPrvek;
}

void ZapisOddeleni(const model::TOddeleni& o, const std::function<void()>& zapis) {
  gNezapsany = nullptr;
  try {
    zapis();
  } catch (...) {
    const model::TLesniPrvek* e = gNezapsany != nullptr ? gNezapsany : &o;
    gNezapsany = nullptr;
    OdmitniRadek(OznaceniRadku(*e));
  }
  gNezapsany = nullptr;
}

void ZobrazStavVuz(bool doPole, const std::string& text) {
  if (doPole) common::ZobrazStav(text);
  else common::ZobrazStav(text, nullptr);
}

void NactiBezlesiZRadku(TModulVuz& m, model::TPorost& p, const db::TTable& bzl,
                        const std::function<void(model::TBezlesi&)>& nacti) {
  const std::int64_t cislo = bzl.FieldByName("BZL").AsInteger();
  if (cislo == 0) {
    m.VynechRadek(p.GetCeleOznaceni() + " vyskytuje se chybné označení bezlesi; řádek se nenačte. " + VazbaIdRadku(bzl));
    return;
  }
  model::TBezlesiMN* mn = p.GetBezlesiMN();
  std::string klic = std::to_string(cislo);
  mn->SetNovyPrvek(klic);
  for (char pismeno = 'a'; !mn->GetAktualni() && pismeno <= 'z'; ++pismeno) {
    klic = std::to_string(cislo) + pismeno;
    mn->SetNovyPrvek(klic);
  }
  if (auto* b = mn->GetAktualni()) {
    nacti(*b);
    b->SetName(mn->GetPredponaName() + " " + klic);   // the number's setter named it by the bare number
  } else {
    m.VynechRadek(p.GetCeleOznaceni() + " BZL " + std::to_string(cislo) +
                  " vyskytuje se vícekrát, než kolik písmen je k rozlišení; řádek se nenačte. " + VazbaIdRadku(bzl));
  }
}

void PrepisTabulku(TModulVuz& m, db::TTable& t) {
  m.ZavriTabulkuZUD(t);
  m.ChranTabulkuZUD(t.TableName());
  t.Open();
  // Emptied in memory: the table is written once, refilled, when it is closed, so that other programs
  // read the old rows or the new ones, never an empty table.
  t.DeleteAllRows();
  t.First();
}

void VlozAZapis(db::TTable& t) {
  t.Post();
  t.FlushRecords();
}

}  // namespace dozizi::stores::vuz
