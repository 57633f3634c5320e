// navratmajitelu.cpp — owners completed from a return table: a table the user picks, read by an ini of
// column mappings, and the unit's connection to the return table with the mappings of zud.ini.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/otazkyzdroje.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/stringlistelement.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/lesnirekursory.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/sql/udrzbaidc.h"

namespace dozizi::forestunit {

TPripojeniMajitele::TPripojeniMajitele() = default;
TPripojeniMajitele::~TPripojeniMajitele() = default;

namespace {

// The table at the path, opened read only; nil when it does not open.
std::unique_ptr<db::TTable> OtevrenaTabulkaNavratu(db::TSession& session, const std::string& cesta) {
  auto t = std::make_unique<db::TTable>(session);
  t->ReadOnlyTable = true;
  try {
    t->SetTableName(sys::NativePath(cesta).string());
    t->Open();
  } catch (const std::exception&) {
    return nullptr;
  }
  return t;
}

// The file the picker answered; nothing when the user left it or chose no file.
std::optional<std::string> VybranySoubor(const std::string& odpoved) {
  if (odpoved.empty() || odpoved == ui::kNicSeNevybralo) return std::nullopt;
  return odpoved;
}

}  // namespace

void TLesniCelek::NactiZTabulky_Navrat() {
  const std::optional<std::string> soubor = VybranySoubor(
      common::VyhledejSoubor("C:\\", "Vyber tabulku DB,DBF", "*.*", common::TUkazstGrmZdr::ukazZdroje));
  if (!soubor) return;
  std::unique_ptr<db::TTable> t = OtevrenaTabulkaNavratu(Session(), *soubor);
  if (!t) {
    ui::Ui().ShowMessage("Tabulka \"" + *soubor + "\"nejde otevřít.");
    return;
  }
  const std::optional<std::string> ini = VybranySoubor(common::VyhledejSoubor(
      "C:\\", "Vyber soubor .INI pro nacteni tabulky ", "*.ini", common::TUkazstGrmZdr::ukazZdroje));
  if (!ini) return;
  const std::unique_ptr<model::TLesniStringListElement> indexy(
      model::NactiSeznamZIni(*ini, "Z_tabulky_do_Majetku_indexy"));
  const std::unique_ptr<model::TLesniStringListElement> hodnoty(
      model::NactiSeznamZIni(*ini, "Z_tabulky_do_Majetku_Hodnoty"));
  framework::TStringListElement* klice = indexy->GetStringListElement();
  framework::TStringListElement* mapovani = hodnoty->GetStringListElement();
  // Without the mappings (reported by the reader) nothing is read, and nothing is reported done.
  if (klice == nullptr || klice->GetCount() == 0 || mapovani == nullptr) return;
  model::TmajetkyMN* majetky = CiselRovez()->GetmajetkyMN();
  if (majetky != nullptr) {
    const std::string sloupecKlice = common::Trimmed(klice->GetNameAtIndex(0));
    const std::string vlastnostKlice = common::Trimmed(klice->GetString(0));
    // The owners by the key property's number, found whatever order the set is in; of owners with one
    // number the later one answers.
    std::map<std::int32_t, model::Tmajetky*> podleKlice;
    for (int i = 0; i < majetky->GetCount(); ++i)
      if (auto* m = dynamic_cast<model::Tmajetky*>(majetky->Get(i)))
        podleKlice[m->GetPropertyLongIntByName(vlastnostKlice)] = m;
    for (t->First(); !t->Eof(); t->Next()) {
      const db::TField* klic = t->FindField(sloupecKlice);
      if (klic == nullptr) break;
      const std::string textKlice = common::Trimmed(klic->AsString());
      const auto it = podleKlice.find(common::NaCeleCislo(common::JenCisliceNeboNula(textKlice)));
      if (it == podleKlice.end()) continue;
      model::Tmajetky* m = it->second;
      if (common::Trimmed(m->GetPropertyStringByName(vlastnostKlice)) != textKlice) continue;
      for (int i = 0; i < mapovani->GetCount(); ++i)
        if (const db::TField* f = t->FindField(common::Trimmed(mapovani->GetNameAtIndex(i))))
          m->SetPropertyStringByName(common::Trimmed(mapovani->GetString(i)), f->AsString());
    }
  }
  ui::Ui().ShowMessage("Načtení do majetků provedeno.");
}

void TLesniCelek::VytvorPristupKMajiteli(const std::string& /*jmenoACestaTBNavrat*/,
                                         const std::string& /*VJmenoKolonkyCislaMajitele*/) {
  FPripojeniMajitele.reset();
  auto pripojeni = std::make_unique<TPripojeniMajitele>();
  for (;;) {
    const std::string cesta = stores::sql::VyhledejDatabaziNavratu();
    if (cesta.empty()) return;
    if (std::unique_ptr<db::TTable> t = OtevrenaTabulkaNavratu(Session(), cesta)) {
      t->Close();
      pripojeni->Navraty = std::move(t);
      break;
    }
    ui::Ui().ShowMessage("Nelze otevřít tabulku " + cesta);
  }
  const std::string zudIni = sys::NativePath(GetZUDNazev() + "\\zud.ini").string();
  pripojeni->PredpisPripojeniKolonekNavratu.reset(model::NactiSeznamZIni(zudIni, "Pripojeni_Navratu"));
  if (!model::VytvorIndexTabulky(*pripojeni->Navraty,
                                 pripojeni->PredpisPripojeniKolonekNavratu->GetStringListElement(), "NavVlast"))
    return;
  pripojeni->PredpisPripojeniKolonekCiselnikuMajitele.reset(
      model::NactiSeznamZIni(zudIni, "Pripojeni_CiselnikuMajitele"));
  FPripojeniMajitele = std::move(pripojeni);
}

}  // namespace dozizi::forestunit
