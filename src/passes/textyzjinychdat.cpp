// textyzjinychdat.cpp — stand texts from another source, in the frame of ProvedPruchod98 with the second
// store walked beside the first.
#include "passes/textyzjinychdat.h"

#include <filesystem>
#include <system_error>

#include "forestunit/lesnicelek.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TDilec;
using model::TOddeleni;
using model::TPorost;

void PrenesTextyPorostu(TOddeleni& a, TOddeleni& b) {
  model::TLesniMnozina* dilceB = b.GetDilecMN();
  for (int i = 0; i < a.GetDilecMN()->GetCount(); ++i) {
    auto* dA = static_cast<TDilec*>(a.GetDilecMN()->Get(i));
    TDilec* dB = nullptr;
    for (int j = 0; j < dilceB->GetCount() && !dB; ++j)
      if (static_cast<TDilec*>(dilceB->Get(j))->GetDIL() == dA->GetDIL()) dB = static_cast<TDilec*>(dilceB->Get(j));
    if (!dB) continue;
    for (int k = 0; k < dA->GetPorostMN()->GetCount(); ++k) {
      auto* pA = static_cast<TPorost*>(dA->GetPorostMN()->Get(k));
      for (int m = 0; m < dB->GetPorostMN()->GetCount(); ++m) {
        auto* pB = static_cast<TPorost*>(dB->GetPorostMN()->Get(m));
        if (pB->GetPOR() != pA->GetPOR()) continue;
        pA->SetPropertyStringByName("POR_TEXT_Vse", pB->GetPropertyStringByName("POR_TEXT_Vse"));
        break;
      }
    }
  }
}

namespace {

bool StejnyAdresarTextu(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec).lexically_normal() == fs::weakly_canonical(b, ec).lexically_normal();
}

// B's side of the walk: its module, the compartment read last, and whether it has no further row.
class TStranaB {
 public:
  explicit TStranaB(TLesniCelek& B) : FB(B) {}
  ~TStranaB() {
    try {
      FB.SetLOvr98(nullptr);
    } catch (...) {
      // the module has reported its own failure
    }
  }
  TStranaB(const TStranaB&) = delete;
  TStranaB& operator=(const TStranaB&) = delete;

  // B's folder, asked for as a source's is; nothing is opened.
  void Zvol() {
    stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
    n.RezimNacitani = true;
    n.NeptatSeNaAdresar = false;
    n.PovolitNovyAdresar = false;
    FCesta = stores::vuz::TOvr98::ZvolAdresar();
  }
  void Otevri() {
    FB.SetLOvr98(new stores::vuz::TOvr98(FB.Session(), stores::TRezimOtevreni::Cteni, FCesta));
    FB.FFOvr98()->TB_LHC.Edit();
  }
  fs::path Adresar() const { return FB.FFOvr98()->AdresarZdroje(); }
  void Pojmenuj() {
    stores::vuz::TOvr98& m = *FB.FFOvr98();
    m.Name = "Ovr98B";
    m.PrepniDatabaziTabulek(stores::vuz::TOvr98::TDatabazeModulu::Data, "Bp_txV");
    m.PrepniDatabaziTabulek(stores::vuz::TOvr98::TDatabazeModulu::Ciselniky, "Bp_CisV");
    m.PrepniDatabaziTabulek(stores::vuz::TOvr98::TDatabazeModulu::Zud, "Bp_KLMV");
    m.TB_ODD.First();
    Dalsi();
  }
  // The next compartment of B; false (and exhausted) when there is none.
  bool Dalsi() {
    stores::vuz::TOvr98& m = *FB.FFOvr98();
    FAktualni = nullptr;
    if (m.TB_ODD.Eof()) return false;
    TOddeleni* o = forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98(m, FB.VcetneBarev);
    if (!o) return false;
    FB.GetLHC()->GetOddeleniMN()->AddElement(o);
    FB.ZobrazStav("Z taxu 98 načteno oddělení " + std::to_string(o->GetODD()));
    FAktualni = o;
    return true;
  }
  // B's compartment of that number, B moved on past every smaller one; nullptr when B lacks it.
  TOddeleni* Najdi(int odd) {
    while (FAktualni && FAktualni->GetODD() < odd) Dalsi();
    return FAktualni && FAktualni->GetODD() == odd ? FAktualni : nullptr;
  }

 private:
  TLesniCelek& FB;
  TOddeleni* FAktualni = nullptr;
  std::string FCesta;
};

}  // namespace

TVysledekPruchodu NactiTextyZJinychDat(TLesniCelek& A, TLesniCelek& B, std::string& adrA, std::string& adrB) {
  TStranaB b(B);
  fs::path adresarA;
  TParametryPruchodu p;
  p.Dokonceni = kDokonceniNacteni;
  p.Zdroj = TPripravaZdroje::Celek;
  p.Cil = TPripravaCile::Kratka;
  p.SBarvami = true;
  p.Kdy = TKdyOperace::NaCili;
  p.Ukladani = TUkladani::Nikdy;
  p.PredPruchodem = [&](stores::vuz::TOvr98& zdroj, TLesniCelek&) { adresarA = zdroj.AdresarZdroje(); };
  // B's folder is asked for with the two others, before any of the stores is opened.
  p.PoVolbeAdresaru = [&] { b.Zvol(); };
  p.PoPripraveCile = [&](stores::vuz::TOvr98&, stores::vuz::TOvr98&, TLesniCelek&) {
    b.Otevri();
    adrA = adresarA.string();
    adrB = b.Adresar().string();
    if (StejnyAdresarTextu(b.Adresar(), adresarA)) {
      ui::Ui().ShowMessage(kZdrojRovnaSePorovnavanemu, ui::TMessageKind::Warning);
      throw stores::EPrikazPrerusen(kZdrojRovnaSePorovnavanemu);
    }
    b.Pojmenuj();
  };
  // Only the compartments B has too are written, each with B's stand texts.
  p.Operace = [&](TOddeleni& o, TLesniCelek& c) {
    TOddeleni* protejsek = b.Najdi(o.GetODD());
    if (!protejsek) return;
    PrenesTextyPorostu(o, *protejsek);
    forestunit::RutinyOddeleniDB98().UlozOddeleni_DB98(o, *c.FFOvr98(), stores::vuz::TVcetneBarev::VcetneBarvy1);
  };
  return ProvedPruchod98(A, p);
}

}  // namespace dozizi::app
