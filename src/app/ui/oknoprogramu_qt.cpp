// oknoprogramu_qt.cpp — the program run with its window (oknoprogramu_qt.h).
#include "app/ui/oknoprogramu_qt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/hlavniokno.h"
#include "app/startup.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/s_vyhlsoub1.h"
#include "app/ui/zobrmemo_qt.h"
#include "framework/output/ui/f_stdtxt.h"
#include "framework/ui/f_explorerform.h"
#include "passes/zobrmemo.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/dialogtitle.h"
#include "platform/ui/qt/qtinteraction.h"

namespace dozizi::app {

namespace {

// Qt's own dialogs (file and folder dialogs, standard buttons) in Czech, as the program speaks: Qt's
// Czech translations from where the distribution installs them. Without them Qt speaks English.
void NactiCeskePrekladyQt(QTranslator& qt) {
  if (qt.load(QLocale(QLocale::Czech), QStringLiteral("qt"), QStringLiteral("_"),
              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt);
}

// Ends the process with `rc` once all the program writes is written and closed: the standard streams
// are flushed, and the rest (Qt's windows, fonts, plug-ins and display connection, the class registry)
// is left to the system, which frees it at once, instead of being freed piece by piece.
[[noreturn]] void UkonciProces(int rc) {
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  ::_exit(rc);
}

}  // namespace

int SpustSOknem(int& argc, char** argv, const std::function<void(TFDozizi_hl&)>& poZobrazeni, TKonecBehu konec) {
  QApplication application(argc, argv);
  sys::KeepUserSeparatorAndCNumbers();
  QTranslator qtCesky;
  NactiCeskePrekladyQt(qtCesky);
  // No window manager cuts a dialog's title.
  ui::KeepDialogsAsWideAsTheirTitles();
  // Messages of the start-up (missing volume tables and the like) go to Qt dialogs and the log.
  ui::TQtInteraction windows;
  ui::Install(&windows);
  StartProgram();
  int rc = 0;
  {
    // The model browser and the text-output forms open as Qt windows.
    framework::InstallQtExplorerWindows();
    framework::InstallStdtxtForms();
    // Folders and files of data sources are chosen in the picker with its recent sources.
    rowview::InstallQtSourcePicker();
    // The main window first (it is the main form), then the hidden log window; closing the main
    // window ends the event loop and the program.
    THlavniOkno logika;
    TFDozizi_hl okno(logika);
    windows.SetParent(&okno);
    windows.SetStatusSink([&okno](const std::string& text) { okno.ZobrazStatus(text); });
    // The log window collects the seam's log lines from the start; the main window's "Hlášení"
    // button shows it at any time.
    TZobrMemo memo;
    memo.Titulek = "Hlášení";
    TFSPZobrMemo zobrMemo(memo);
    // Open or not, the log window never keeps the program running once the main window is closed.
    zobrMemo.setAttribute(Qt::WA_QuitOnClose, false);
    zobrMemo.hide();
    windows.SetLogSink([&zobrMemo](const std::string& line) { zobrMemo.PridejRadek(line); });
    okno.NastavOknoHlaseni(&zobrMemo);
    okno.show();
    if (poZobrazeni) poZobrazeni(okno);
    rc = QApplication::exec();
    okno.NastavOknoHlaseni(nullptr);
    windows.SetLogSink({});
    windows.SetStatusSink({});
    windows.SetParent(nullptr);
    ui::InstallSourcePicker({});
  }
  if (konec == TKonecBehu::UkoncitProces) {
    EndProgramObjects();
    ui::Install(nullptr);
    UkonciProces(rc);
  }
  EndProgram();
  ui::Install(nullptr);
  return rc;
}

}  // namespace dozizi::app
