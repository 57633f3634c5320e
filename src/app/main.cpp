// main.cpp — the program's entry: with a command, the command line (no window, display or not);
// without one, the user-interaction seam, start-up, then the main window's event loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/hlavniokno.h"
#include "app/prikazovyradek.h"
#include "app/startup.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/zobrmemo_qt.h"
#include "passes/zobrmemo.h"
#include "framework/output/ui/f_stdtxt.h"
#include "framework/ui/f_explorerform.h"
#include "platform/sys/program.h"
#include "platform/ui/consoleinteraction.h"
#include "platform/ui/qt/dialogtitle.h"
#include "platform/ui/qt/qtinteraction.h"
#include "app/ui/s_vyhlsoub1.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A display to open windows on: an X or Wayland session, or a Qt platform named explicitly.
bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

// Qt's own dialogs (file and folder dialogs, standard buttons) in Czech, as the program speaks: Qt's
// Czech translations from where the distribution installs them. Without them Qt speaks English.
void NactiCeskePrekladyQt(QTranslator& qt) {
  if (qt.load(QLocale(QLocale::Czech), QStringLiteral("qt"), QStringLiteral("_"),
              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return dozizi::app::SpustPrikazovyRadek(argc, argv);
  // Messages of the start-up (missing volume tables and the like) need somewhere to go: Qt dialogs
  // when there is a display, standard error without one.
  std::unique_ptr<QApplication> application;
  std::unique_ptr<dozizi::ui::TQtInteraction> windows;
  dozizi::ui::TConsoleInteraction console(std::cerr);
  QTranslator qtCesky;
  if (HasDisplay()) {
    application = std::make_unique<QApplication>(argc, argv);
    NactiCeskePrekladyQt(qtCesky);
    // No window manager cuts a dialog's title.
    dozizi::ui::KeepDialogsAsWideAsTheirTitles();
    windows = std::make_unique<dozizi::ui::TQtInteraction>();
    dozizi::ui::Install(windows.get());
  } else {
    dozizi::ui::Install(&console);
  }
  dozizi::app::StartProgram();
  int rc = 0;
  if (application) {
    // The model browser and the text-output forms open as Qt windows.
    dozizi::framework::InstallQtExplorerWindows();
    dozizi::framework::InstallStdtxtForms();
    // Folders and files of data sources are chosen in the picker with its recent sources.
    dozizi::rowview::InstallQtSourcePicker();
    // The main window first (it is the main form), then the hidden log window; closing the main
    // window ends the event loop and the program.
    dozizi::app::THlavniOkno logika;
    dozizi::app::TFDozizi_hl okno(logika);
    windows->SetParent(&okno);
    windows->SetStatusSink([&okno](const std::string& text) { okno.ZobrazStatus(text); });
    // The log window collects the seam's log lines from the start; the main window's "Hlášení"
    // button shows it at any time.
    dozizi::app::TZobrMemo memo;
    memo.Titulek = "Hlášení";
    dozizi::app::TFSPZobrMemo zobrMemo(memo);
    // Open or not, the log window never keeps the program running once the main window is closed.
    zobrMemo.setAttribute(Qt::WA_QuitOnClose, false);
    zobrMemo.hide();
    windows->SetLogSink([&zobrMemo](const std::string& line) { zobrMemo.PridejRadek(line); });
    okno.NastavOknoHlaseni(&zobrMemo);
    okno.show();
    rc = QApplication::exec();
    okno.NastavOknoHlaseni(nullptr);
    windows->SetLogSink({});
    windows->SetStatusSink({});
    windows->SetParent(nullptr);
    dozizi::ui::InstallSourcePicker({});
  } else {
    std::cout << "Dozizi " << dozizi::sys::ProgramVersionText() << '\n';
  }
  dozizi::app::EndProgram();
  dozizi::ui::Install(nullptr);
  return rc;
}
