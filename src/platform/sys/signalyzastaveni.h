// signalyzastaveni.h — the signals that stop a command (Ctrl+C, a kill, a closed terminal or session)
// and the one rule of which of them the program takes: a signal its caller started it to ignore (a
// script's background job ignores SIGINT, nohup SIGHUP) stays ignored, as with any conventional tool.
// The launcher (spoustec.cpp, the C library alone) and the program go by it alike.
#pragma once

#include <signal.h>

namespace dozizi::sys {

inline constexpr int kSignalyZastaveni[] = {SIGINT, SIGTERM, SIGHUP};

// The caller started the program with the signal ignored: it is neither taken nor held back.
inline bool SignalIgnorovanVolajicim(int signal) {
  struct sigaction ted {};
  return sigaction(signal, nullptr, &ted) == 0 && (ted.sa_flags & SA_SIGINFO) == 0 && ted.sa_handler == SIG_IGN;
}

}  // namespace dozizi::sys
