// spoustec.cpp — the program people start ("dozizi"): it takes the stop signals before anything else
// and then becomes the program itself ("dozizi-program" in its folder), in the same process.
//
// The program itself loads some sixty shared libraries before its first line runs, which on a busy
// machine takes most of a second; SIGINT, SIGTERM or SIGHUP meanwhile would end it as the system ends a
// program (128 + the signal), where the command line stops the command (130, its working folders taken
// away). This launcher is linked statically and runs from its first instruction: it blocks the three
// signals, and a blocked signal waits, through the exec, until the program has set what a signal does
// and unblocks them (PrevezmiSignaly, prikazovyradek.h). The launcher tells the program in the
// environment which of them were blocked already when it was started, so that those stay blocked. A
// signal the caller started it to ignore is left alone (signalyzastaveni.h): it stays ignored.
//
// Only the C library is used here: nothing may need the dynamic loader.
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/sys/duvodsystemu.h"
#include "platform/sys/signalyzastaveni.h"

namespace {

constexpr const char* kProgram = "dozizi-program";
// Must equal kPromennaBlokovanychSignalu (prikazovyradek.h), which this file may not include.
constexpr const char* kPromenna = "DOZIZI_BLOKOVANE_SIGNALY";

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  sigset_t zastaveni, puvodni;
  sigemptyset(&zastaveni);
  for (const int s : dozizi::sys::kSignalyZastaveni)
    if (!dozizi::sys::SignalIgnorovanVolajicim(s)) sigaddset(&zastaveni, s);
  sigprocmask(SIG_BLOCK, &zastaveni, &puvodni);

  char blokovane[32] = "";
  for (const int s : dozizi::sys::kSignalyZastaveni) {
    if (sigismember(&puvodni, s) != 1) continue;
    char cislo[8];
    snprintf(cislo, sizeof cislo, "%s%d", blokovane[0] != '\0' ? " " : "", s);
    strncat(blokovane, cislo, sizeof blokovane - strlen(blokovane) - 1);
  }
  setenv(kPromenna, blokovane, 1);

  // The program is in this launcher's own folder.
  char cesta[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", cesta, sizeof cesta - 1);
  if (n > 0) {
    cesta[n] = '\0';
    char* lomitko = strrchr(cesta, '/');
    if (lomitko != nullptr && static_cast<size_t>(lomitko - cesta) + 1 + strlen(kProgram) < sizeof cesta) {
      strcpy(lomitko + 1, kProgram);
      execv(cesta, argv);
    }
  } else {
    snprintf(cesta, sizeof cesta, "%s", kProgram);
  }
  const int chyba = errno;
  sigprocmask(SIG_SETMASK, &puvodni, nullptr);
  const char* duvod = dozizi::sys::DuvodSystemuC(chyba);
  if (duvod != nullptr) fprintf(stderr, "dozizi: program \"%s\" nelze spustit: %s.\n", cesta, duvod);
  else fprintf(stderr, "dozizi: program \"%s\" nelze spustit: systémová chyba č. %d.\n", cesta, chyba);
  return 1;
}
