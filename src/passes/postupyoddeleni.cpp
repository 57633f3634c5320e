// postupyoddeleni.cpp — the per-compartment procedures of the repair and selection passes.
#include "passes/postupyoddeleni.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "framework/textroutines.h"
#include "model/barvy.h"
#include "model/batch/ramec.h"
#include "model/codes/kody.h"
#include "model/lesnimnozina.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/dataset.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "rowview/prezcele.h"

namespace dozizi::app {

using model::TDilec;
using model::TDrevina;
using model::TEtaz;
using model::TOddeleni;
using model::TPorost;
using model::TPorostniSkupina;

namespace {

// One storey with the elements above it.
struct TCestaEtaze {
  // The four pointers refer into the compartment's own tree and own nothing, so a path is usable
  // only while no element of that tree is removed.
  TDilec* Dil;
  TPorost* Por;
  TPorostniSkupina* Psk;
  TEtaz* Et;
};

// Elements that are not a T are passed over silently by the cast, so f needs no type check of its
// own.
template <class T>
void ProKazdyPrvek(model::TLesniMnozina* mn, const std::function<void(T&)>& f) {
  model::batch::ProPrvky(mn, [&](framework::TElement& e) {
    if (auto* t = dynamic_cast<T*>(&e)) f(*t);
  });
}

// Four nested walks gather the storeys depth first. A stand or group without storeys adds nothing.
// Callers get a finished list, so they can select storeys first and change them afterwards.
std::vector<TCestaEtaze> EtazeOddeleni(TOddeleni& o) {
  std::vector<TCestaEtaze> out;
  ProKazdyPrvek<TDilec>(o.GetDilecMN(), [&](TDilec& d) {
    ProKazdyPrvek<TPorost>(d.GetPorostMN(), [&](TPorost& p) {
      ProKazdyPrvek<TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](TPorostniSkupina& s) {
        ProKazdyPrvek<TEtaz>(s.GetEtazMN(), [&](TEtaz& e) { out.push_back({&d, &p, &s, &e}); });
      });
    });
  });
  return out;
}

// The real is read through the property's text, so the parsing has to accept either decimal
// separator.
double RealneEtaze(framework::TElement& e, const char* vlastnost) {
  return framework::StrToFloatAnySep(e.GetPropertyStringByName(vlastnost));
}

int CeleEtaze(framework::TElement& e, const char* vlastnost) { return e.GetPropertyIntByName(vlastnost); }

// The code is compared with its blanks taken out, so a padded "D " counts too.
bool Deduktivni(TEtaz& e) { return common::BezMezer(e.GetPropertyStringByName("ODVOZ_TEZ")) == "D"; }

// A thinning area above rounding noise.
bool MaPlochuProbirky(TEtaz& e) { return RealneEtaze(e, "TV_P") > 0.0001; }

// A copies the three precomputed values. B and C compute the volumes from the percentage and
// differ only in rounding: B multiplies the unrounded per-hectare volume by the area, C the
// rounded one. With DR_ZAS_HA 125, 10 percent and TV_P 3, the per-hectare volume is 12.5, stored
// as 12; B then gives 37.5, stored as 38, and C gives 36.
enum class TPravidlo { A, B, C };

// Sets one storey's species rows directly (the tables-for-thinning switch off).
void NastavPrimo(TEtaz& e, TPravidlo pravidlo, bool vynechModre) {
  const double tvP = RealneEtaze(e, "TV_P");
  ProKazdyPrvek<TDrevina>(e.GetDrevinaMN(), [&](TDrevina& d) {
    // One blue value among the three is enough to leave the whole species row as it is, not just
    // the blue field. The three belong together, and rewriting two of them would make them
    // disagree.
    if (vynechModre && (model::BarvaJeAno(d.GetBarva("N_ProcentoTV")) || model::BarvaJeAno(d.GetBarva("N_ObjemHaTV")) ||
                        model::BarvaJeAno(d.GetBarva("DR_TV"))))
      return;
    // Rule A ends here: it uses neither the area nor DR_ZAS_HA and does not set ZpZadTV.
    if (pravidlo == TPravidlo::A) {
      d.SetPropertyIntByName("N_ProcentoTV", CeleEtaze(d, "SpocteneN_ProcentoTV"));
      d.SetPropertyIntByName("N_ObjemHaTV", CeleEtaze(d, "SpocteneN_ObjemHaTV"));
      d.SetPropertyIntByName("DR_TV", CeleEtaze(d, "SpocteneDR_TV"));
      return;
    }
    const int proc = CeleEtaze(d, "SpocteneN_ProcentoTV");
    // Multiplying by 100.0 style reals matters here: the division stays in floating point, so 125
    // at 10 percent keeps its 12.5 for rule B.
    const double naHa = static_cast<double>(CeleEtaze(d, "DR_ZAS_HA")) * proc / 100.0;
    d.SetPropertyIntByName("N_ProcentoTV", proc);
    const int objemHa = static_cast<int>(std::nearbyint(naHa));   // halves to even
    d.SetPropertyIntByName("N_ObjemHaTV", objemHa);
    // B must take naHa, not objemHa, or the rounding error of one hectare would be multiplied by
    // the area.
    const double tv = pravidlo == TPravidlo::B ? naHa * tvP : objemHa * tvP;
    d.SetPropertyIntByName("DR_TV", static_cast<int>(std::nearbyint(tv)));
    d.SetPropertyStringByName("ZpZadTV", "1");
  });
}

// Runs the proposal on the selected storeys: through the row view's command when the thinnings come
// from the tables, else by the direct rule.
void Navrhni(TOddeleni& o, const std::function<bool(const TCestaEtaze&)>& vybrana, const char* prikaz,
             TPravidlo pravidlo, bool vynechModre = false) {
  // The selection is completed before anything is written, so a proposal made on one storey cannot
  // change whether a later one is chosen.
  std::vector<TCestaEtaze> vybrane;
  for (const TCestaEtaze& c : EtazeOddeleni(o))
    if (vybrana(c)) vybrane.push_back(c);
  if (vybrane.empty()) return;
  // The table path also needs the owning LHC for the row view; a compartment without one falls
  // through to the direct rule even when the switch is on. On the table path `pravidlo` and
  // `vynechModre` have no effect, so `prikaz` alone must express the same choice.
  if (model::NastaveniModelu().probirky_Z_Tabulky && o.OwnerLHC()) {
    rowview::TLHCPrezCele pohled;
    pohled.LHCpc = o.OwnerLHC();
    for (const TCestaEtaze& c : vybrane)
      model::batch::Bezpecne(*c.Et, [&] {
        // The command takes no storey as an argument, so the path to it is set as the current
        // element on each level, from the top down. Leaving out a level would let the command meet
        // another storey. The current elements are not put back afterwards.
        o.GetDilecMN()->SetAktualniPrvek(c.Dil);
        c.Dil->GetPorostMN()->SetAktualniPrvek(c.Por);
        c.Por->GetPorostniSkupinaMN()->SetAktualniPrvek(c.Psk);
        c.Psk->GetEtazMN()->SetAktualniPrvek(c.Et);
        pohled.SetPropertyBooleanByName(prikaz, true);
      });
    return;
  }
  for (const TCestaEtaze& c : vybrane) model::batch::Bezpecne(*c.Et, [&] { NastavPrimo(*c.Et, pravidlo, vynechModre); });
}

// The list goes through the same parser as the setting in xjq.ini, so it may hold only whole
// numbers separated by commas, semicolons or blanks.
constexpr const char* kVychoziOddeleni =
    "101,102,103,104,106,107,108,110,111,112,113,114,115,116,117,118,123,124,125,126,127,129,130,131,136,137,"
    "138,139,142,144,145,148,151,209,210,211,212,214,215,218,219,220,221,222,223,224,225,226,227,228,229,230,"
    "231,234,236,249,250,302,303,305,306,307,308,311,312,313,320,321,322,324,330,335,336,337,338,342,343,350,"
    "356,357,426,427,457,458,459,460";

}  // namespace

// --- districts

void VycistiSeznamReviru(TVybReviry& r) {
  // The list and its count are reset together, because pocetRevir mirrors Reviry.size().
  r.Reviry.clear();
  r.pocetRevir = 0;
}

// Districts accumulate over successive calls, one per compartment, so VycistiSeznamReviru has to
// come before the first. Texts are compared exactly, and an empty ORG_UROVEN2 is entered once like
// any other value.
void DoplnSeznamReviru(TOddeleni& o, TVybReviry& r) {
  model::batch::ProPorosty(o, [&](TPorost& p) {
    const std::string revir = p.GetPropertyStringByName("ORG_UROVEN2");
    for (const std::string& r0 : r.Reviry)
      if (r0 == revir) return;
    r.Reviry.push_back(revir);
    r.pocetRevir = static_cast<int>(r.Reviry.size());
  });
}

// --- owners and managers

void DoplnMAJ_DRUHdleTabulky(TOddeleni& o) {
  model::batch::ProPorosty(o, [](TPorost& p) { p.SetPropertyIntByName("MAJ_DRUH", model::GetMAJ_DRUHdleTab(p)); });
}

void DoplnOLHDleKatastru(TOddeleni& o, db::TDataSet& tabulka) {
  model::batch::ProPorosty(o, [&](TPorost& p) {
    ProKazdyPrvek<TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](TPorostniSkupina& s) {
      const std::int64_t ku = s.GetPropertyIntByName("KU_KOD");
      std::string olh;
      // The table is scanned from its first row for every group, so it needs no index, but its
      // cursor is moved. When no row matches, `olh` stays empty and is written as such; a stand
      // without groups keeps its OLH_98.
      for (tabulka.First(); !tabulka.Eof(); tabulka.Next())
        if (tabulka.FieldByName("KU_KOD").AsInteger() == ku) {
          olh = tabulka.FieldByName("OLH").AsString();
          break;
        }
      p.SetPropertyStringByName("OLH_98", olh);
    });
  });
}

void DoplnMAJ_KODdleKatastruALV(TOddeleni& o, db::TDataSet& tabulka, std::vector<std::string>& memo) {
  model::batch::ProPorosty(o, [&](TPorost& p) {
    ProKazdyPrvek<TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](TPorostniSkupina& s) {
      const std::int64_t ku = s.GetPropertyIntByName("KU_KOD");
      std::string listy = s.GetPropertyStringByName("CISLO_TEL_XML");
      // A group without a sheet number is looked up under "0", and the memo line shows it that way
      // too.
      if (listy.empty()) listy = "0";
      // The search may stop on a neighbouring row, so the end of the table and both key fields are
      // checked before the row is used. The values must be given in the index order, KU_KOD and
      // then CISLO_TEL.
      tabulka.FindNearest({db::TValue{ku}, db::TValue{listy}});
      if (!tabulka.Eof() && tabulka.FieldByName("KU_KOD").AsInteger() == ku &&
          tabulka.FieldByName("CISLO_TEL").AsString() == listy) {
        const std::string maj = tabulka.FieldByName("MAJ_KOD").AsString();
        // MAJ_KOD is written only when it differs. It belongs to the stand, so with several groups
        // the last one found in the table decides.
        if (maj != p.GetPropertyStringByName("MAJ_KOD")) p.SetPropertyStringByName("MAJ_KOD", maj);
        return;
      }
      memo.push_back(p.GetCeleOznaceniKratce() + " ku_kod=" + std::to_string(ku) + " LV=\"" + listy +
                     "\" jsem nenašel v tabulce");
    });
  });
}

// --- thinnings

void NavrhniModeloveProbirky(TOddeleni& o) {
  Navrhni(o, [](const TCestaEtaze&) { return true; }, "NavrhniTVDleVyhl", TPravidlo::A);
}

void NavrhniProbirkyDeduktivnichBezTezby(TOddeleni& o) {
  std::vector<TCestaEtaze> vybrane;
  for (const TCestaEtaze& c : EtazeOddeleni(o)) {
    TEtaz& e = *c.Et;
    // The age limit is inclusive: VEK 80 with POC_OBNOVY 80 qualifies, 81 does not. Storeys that
    // already have a thinning volume, or have no growing stock, are left alone.
    if (Deduktivni(e) && CeleEtaze(e, "VEK") <= CeleEtaze(e, "POC_OBNOVY") && CeleEtaze(e, "Etaz_TV") == 0 &&
        CeleEtaze(e, "Etaz_ZAS_CELK") > 0) {
      model::batch::Bezpecne(e, [&] {
        e.navrhniProbirku1();
        e.SetPropertyStringByName("TV_NAL", "0");
      });
      // The storey is remembered because the proposal has just written to it, and testing the
      // condition again could give another answer.
      vybrane.push_back(c);
    }
  }
  // The second step works on exactly the remembered storeys, matched by address; this holds
  // because the tree still has the same elements.
  Navrhni(o,
          [&](const TCestaEtaze& c) {
            for (const TCestaEtaze& v : vybrane)
              if (v.Et == c.Et) return true;
            return false;
          },
          "NavrhniTVDleVyhl", TPravidlo::C);
}

void DoplnKubikyDoProbirek(TOddeleni& o) {
  Navrhni(o, [](const TCestaEtaze& c) { return MaPlochuProbirky(*c.Et); }, "NavrhniJenKubikyTVTabul", TPravidlo::B);
}

void DoplnKubikyDoProbirekBezModrych(TOddeleni& o) {
  // Skipping the blue values is stated twice, by the command for the table path and by the last
  // argument for the direct rule. The two have to be changed together.
  Navrhni(o, [](const TCestaEtaze& c) { return MaPlochuProbirky(*c.Et); }, "NavrhniKubikyTVTabulVynechModre",
          TPravidlo::B, true);
}

void PrepoctiKubikyTVvDeduktivnich(TOddeleni& o) {
  Navrhni(o, [](const TCestaEtaze& c) { return Deduktivni(*c.Et) && MaPlochuProbirky(*c.Et); }, "NavrhniTVDleVyhl",
          TPravidlo::B);
}

void PrepoctiKubikyTVvDeduktivnichBezPP(TOddeleni& o) {
  Navrhni(o,
          [](const TCestaEtaze& c) {
            // PP_KOD is a property of the group, so a nonzero one excludes all storeys of that
            // group.
            return c.Psk->GetPropertyIntByName("PP_KOD") == 0 && Deduktivni(*c.Et) && MaPlochuProbirky(*c.Et);
          },
          "NavrhniTVDleVyhl", TPravidlo::B);
}

bool PrepoctiKubikyTVvDedukVybranychOdd(TOddeleni& o) {
  // The list is built anew on each call, so xjq.ini is read for every compartment, and a bad
  // setting throws before anything in this compartment changes.
  if (!VybranaOddeleniProProbirky().count(o.GetODD())) return false;
  PrepoctiKubikyTVvDeduktivnichBezPP(o);
  return true;
}

const char* VychoziOddeleniProProbirky() { return kVychoziOddeleni; }

std::set<int> VybranaOddeleniProProbirky() {
  std::string text = kVychoziOddeleni;
  const std::filesystem::path cesta = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  // The setting decides which compartments change: a file that cannot be read, or a word of the list
  // that is no compartment number, stops the command instead of changing other compartments.
  const auto odmitni = [&](const std::string& proc) {
    throw ui::EPrikazPrerusen("Přepočet kubíků probírek ve vybraných odděleních nelze provést: " + proc);
  };
  std::error_code ec;
  // Something that exists under the name but is no regular file, such as a folder, is refused
  // here. A missing file is not refused.
  if (std::filesystem::exists(cesta, ec) && !std::filesystem::is_regular_file(cesta, ec))
    odmitni("\"" + cesta.string() + "\" není soubor, který lze přečíst.");
  try {
    const sys::TIniFile ini(cesta);
    // A missing key keeps the built-in list, while a key present with an empty value gives an
    // empty set, so no compartment is recomputed.
    if (ini.ValueExists("Opravy", "OddeleniProPrepocetProbirek"))
      text = ini.ReadString("Opravy", "OddeleniProPrepocetProbirek");
  } catch (const std::exception& e) {
    odmitni("soubor \"" + cesta.string() + "\" nelze přečíst (" + common::TextChyby(e) + ").");
  }
  for (char& c : text)
    if (c == ',' || c == ';') c = ' ';
  std::set<int> out;
  std::istringstream in(text);
  for (std::string s; in >> s;) {
    int cislo = 0;
    // The whole word has to be a number that fits an int: "12a" stops before the "a" and is
    // refused, as is a number too large. A repeated number is merged by the set.
    const auto [konec, chyba] = std::from_chars(s.data(), s.data() + s.size(), cislo);
    if (chyba != std::errc() || konec != s.data() + s.size())
      odmitni("v souboru \"" + cesta.string() + "\" v sekci [Opravy] klíč OddeleniProPrepocetProbirek obsahuje \"" + s +
              "\", což není číslo oddělení.");
    out.insert(cislo);
  }
  return out;
}

}  // namespace dozizi::app
