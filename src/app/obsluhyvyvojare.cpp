// obsluhyvyvojare.cpp — handlers of the IDC emptying, the copies, the comparison and the developer loads.
#include "app/obsluhyvyvojare.h"

#include <optional>
#include <vector>

#include "common/textychyb.h"
#include "common/zobrtable.h"
#include "passes/cilvuz98.h"
#include "passes/kopie98.h"
#include "passes/lhp160etaze.h"
#include "app/obsluhyprevodu.h"
#include "passes/porovnanizdroju.h"
#include "passes/prevodydatabaze.h"
#include "passes/ramecpruchodu.h"
#include "passes/slovensko.h"
#include "app/tabulkyvyvojare.h"
#include "passes/textyzjinychdat.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "framework/world.h"
#include "model/levels/popisyporostu.h"
#include "platform/db/table.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/udrzbaidc.h"

namespace dozizi::app {

namespace {

// Works on the connection of the unit's own LHC list, so the emptying runs in whatever database
// that list is logged into. Each of the two failures returns its own result, and the
// default-constructed result at the end is what counts as success.
TVysledekPrikazu SmazVseVIDC(forestunit::TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  stores::sql::TSeznamLHC& seznam = c.LU_DTB_LES();
  // The order matters: the database is asked for only after the connection succeeded, and a
  // connection without a database object is treated as a refused login too.
  if (!seznam.Pripoj() || seznam.LHP_DATABASE() == nullptr) {
    c.UvolniLU_DTB_LES();
    return PrihlaseniOdmitnuto(TDatabazeLHC::IDC);
  }
  if (!stores::sql::VyprazdniTabulkyIDC(*seznam.LHP_DATABASE()))
    return TVysledekPrikazu::Selhal("Tabulky IDC nebyly vyprázdněny.");
  return {};
}

TVysledekPrikazu PopisyTLH(forestunit::TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  const std::optional<forestunit::lhp160::TPopisyTLH> popisy =
      forestunit::lhp160::NactiPopisyTLH([&c](const std::string& t) { c.ZobrazStav(t); });
  if (!popisy) return TVysledekPrikazu::Selhal("Nebyl vybrán soubor popisů TLH.");
  // One flag per description record, all false at first. The conversion marks the records that a
  // stand took, and the report below reads the same flags, so the size must match Prvky().
  std::vector<bool> vzate(popisy->Popisy.Prvky().size(), false);
  TVysledekPrikazu v = VysledekPrikazu(NactiTextyTLHdoVuz98(c, popisy->Popisy, &vzate));
  // Counted only after a pass that ran through, and added to what the pass itself left out: with 3
  // records skipped in reading and 2 that no stand took, VynechaneRadky grows by 5.
  if (v.Uspech)
    v.VynechaneRadky += static_cast<int>(popisy->Vynechane + forestunit::lhp160::OhlasNevzatePopisyTLH(*popisy, vzate));
  return v;
}

TVysledekPrikazu LHP160aEtaze(forestunit::TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  // The files are chosen before the destination is constructed, so leaving the choice empty
  // returns without opening a destination.
  const std::vector<std::string> soubory = VyberSouboryLHP160();
  if (soubory.empty()) return TVysledekPrikazu::Selhal("Nebyl vybrán žádný soubor.");
  TCilVuz98 cil(c);
  TVysledekPrikazu v = PrenesLHP160aEtazedoVuz98(c, soubory, cil.Zdroj());
  // The destination is closed before the result gets the row's end text; a failed result takes
  // this path too, while an exception leaves before it.
  cil.Close();
  return SKoncovymTextemRadku(std::move(v), "ButzLHP160aEtaze");
}

// A second forest unit for one command: bound to the status line and found in the world's object model
// while it lives.
class TDruhyCelek {
 public:
  TDruhyCelek() {
    FCelek.infoEdit = forestunit::TInfoEdit::StavovyText;
    // The model receives the address of the member, so a copy of this object would not be
    // registered. Without a world the unit still works, only unregistered.
    if (framework::TWorld* svet = framework::World()) svet->GetObjectModel()->AddElement(&FCelek);
  }
  forestunit::TLesniCelek& Celek() { return FCelek; }

 private:
  forestunit::TLesniCelek FCelek;
};

TVysledekPrikazu Porovnej(forestunit::TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  // Both start empty and are passed to the comparison, then serve as the folders shown with the
  // table.
  std::string adrA, adrB;
  // A comparison that ended early (the choice left without "Porovnej", by its button or its frame)
  // did not run through: the board's end text says so before the comparison's own.
  if (!SrovnejDvaZdroje(c, TVyberVlastnosti::Oknem, TTabulkaRozdilu::VeSlozceProgramu, adrA, adrB).Dobehlo)
    return TVysledekPrikazu::Selhal(kKontrolaUkoncena);
  // The differences in their window, with both folders and the table's file; the status line says
  // how the comparison ended while the window is shown.
  ui::Ui().FlushStatus();
  db::TTable rozdily(c.Session());
  // Must name the same place that TTabulkaRozdilu::VeSlozceProgramu stands for above, otherwise
  // the window would show another table.
  rozdily.SetTableName((sys::ProgramFolder() / kSouborRozdilu).string());
  common::ZobrazTabulkuRozdilu(rozdily, adrA, adrB);
  return {};
}

TVysledekPrikazu TextyZJinychDat(forestunit::TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  // A local, so the second unit lives exactly as long as this command, through the whole transfer
  // of texts.
  TDruhyCelek b;
  std::string adrA, adrB;
  return VysledekPrikazu(NactiTextyZJinychDat(c, b.Celek(), adrA, adrB));
}

TVysledekPrikazu Slovensko(forestunit::TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  const std::optional<std::filesystem::path> tabulka = TabulkaVyvojare(TTabulkaVyvojare::SlovenskePorosty);
  if (!tabulka) {
    // One text serves both the warning window and the failed result, so the two cannot differ.
    const std::string duvod = "Nebyla vybrána tabulka slovenských porostů.";
    ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(duvod);
  }
  TCilVuz98 cil(c, stores::vuz::TVcetneBarev::VcetneBarvy1);
  TVysledekPrikazu v = NactiSlovensko(c, *tabulka, cil.Zdroj());
  cil.Close();
  return v;
}

}  // namespace

// Each lambda keeps its own copy of `celek`, because the parameter is gone once this function
// returns. The unit is asked for at each click, not at installation.
void NastavObsluhyVyvojare(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek) {
  deska.Nastav("ButSmazVse", [celek] { return SmazVseVIDC(celek()); });
  deska.Nastav("Button17", [celek] { return PopisyTLH(celek()); });
  deska.Nastav("ButzLHP160aEtaze", [celek] { return LHP160aEtaze(celek()); });
  deska.Nastav("ButSrovDat", [celek] { return Porovnej(celek()); });
  deska.Nastav("ButNactext", [celek] { return TextyZJinychDat(celek()); });
  deska.Nastav("ButSlovensko", [celek] { return Slovensko(celek()); });
}

TVysledekPrikazu ButNovRozdClick(forestunit::TLesniCelek& celek) {
  // Tested before the scope and the clearing of the stop request, so a refused call does not wipe
  // out a stop meant for the running command. It also writes nothing to the log or status line.
  if (ui::IsCommandRunning()) return TVysledekPrikazu::Selhal("Běží jiný příkaz.");
  TVysledekPrikazu v;
  {
    ui::TCommandScope scope;
    ui::ClearStopRequest();
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    try {
      v = VysledekPrikazu(PrenesVuz98doVuz98Srovnane(celek));
    } catch (const std::exception& e) {
      v = TVysledekPrikazu::Selhal(common::OhlasChybu(e));
    } catch (const ui::EPrikazPrerusen& e) {
      // An interrupted command has its own clause and ends as a failed result like other errors,
      // so the end text below is still written.
      v = TVysledekPrikazu::Selhal(common::OhlasChybu(e));
    }
  }
  // Written after the inner block, when the command scope has already ended.
  const std::string konec = v.Uspech ? "Z taxu98 do taxu98 ukončeno." : TextNeprovedeni(v);
  ui::Ui().Log(konec);
  ui::Ui().ShowStatus(konec);
  return v;
}

}  // namespace dozizi::app
