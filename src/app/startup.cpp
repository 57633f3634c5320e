// startup.cpp — class registration and module start-up of the program.
#include "app/startup.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/commonclasses.h"
#include "common/slozkanastaveni.h"
#include "common/textychyb.h"
#include "common/volumetables.h"
#include "forestunit/forestunitclasses.h"
#include "framework/frameworkclasses.h"
#include "framework/output/outputclasses.h"
#include "framework/rovezclasses.h"
#include "framework/world.h"
#include "model/levels/lesnitridy.h"
#include "platform/db/privatefolders.h"
#include "platform/db/session.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "rowview/kolonkydotazu.h"
#include "app/vyberzdroje.h"

namespace dozizi::app {

void RegisterProgramClasses(framework::TRovezClasses& reg) {
  framework::RegisterFrameworkClasses(reg);
  framework::RegisterOutputClasses(reg);
  common::RegisterCommonClasses(reg);
  model::RegisterForestClasses(reg);   // the forest classes in their order, then the model switches
  rowview::RegisterRowViewClasses(reg);   // the query-column catalogue; the row view evaluates conditions
  rowview::RegisterSourceClasses(reg);   // the data-source picker's list of recent sources
  forestunit::RegisterForestUnitClasses(reg);   // the forest unit and the exchange standard
}

void DoplnSlozkuNastaveni() {
  const std::filesystem::path slozka = sys::ProgramFolder();
  try {
    db::TSession session;
    const std::vector<std::filesystem::path> vytvorene = common::DoplnSlozkuNastaveni(session, slozka);
    if (vytvorene.empty()) return;
    std::string text = "Ve složce nastavení \"" + slozka.string() + "\" program založil, co v ní chybělo:";
    for (std::size_t i = 0; i < vytvorene.size(); ++i)
      text += (i ? ", " : " ") + std::filesystem::relative(vytvorene[i], slozka).string();
    ui::Ui().Log(text);
  } catch (const std::exception& e) {
    // A folder the program cannot write: it starts all the same, and the commands report what they miss.
    const auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&e);
    const std::string proc = f != nullptr ? common::TextDuvoduZapisu(f->code(), f->path1().parent_path()) + "."
                                          : common::TextChyby(e);
    ui::Ui().Log("Složku nastavení \"" + slozka.string() + "\" nelze doplnit o to, co v ní chybí: " + proc);
    common::ZapisPodrobnostiChyby(e);
  } catch (const ui::EPrikazPrerusen& e) {
    // A wait for another program's lock on a table there that the user ended: no command runs yet to stop.
    ui::Ui().Log("Složku nastavení \"" + slozka.string() + "\" nelze doplnit o to, co v ní chybí: " + e.what());
  }
}

void StartProgram() {
  // Before anything else: the private folders that killed commands of this computer left in the
  // system's temporary folder (their copies of databases and tables) go.
  db::RemoveLeftPrivateFolders();
  RegisterProgramClasses(framework::EnsureRegisteredClasses());
  framework::CreateWorld();   // the framework's root, kept for the whole run
  DoplnSlozkuNastaveni();
  common::NactiObjemoveTabulky();
}

void EndProgramObjects() { framework::FreeWorld(); }

void EndProgram() {
  EndProgramObjects();
  framework::FreeRegisteredClasses();
}

}  // namespace dozizi::app
