// cilvuz98.h — the VUZ 98 store a conversion writes into, opened alike for the board and the command line.
//
// A destination owns its store for the command: opening it sets the module's switches of a destination
// (NastavCil98), opens the store for writing and marks the unit as read from VUZ 98 ("Vuz98-Paradox").
// A store that cannot be opened (the folder question cancelled: EPrikazPrerusen; the module's other
// failures) reaches the caller and leaves the unit's mark as it was. The conversion commits the store
// itself; Close ends it afterwards, and a destination left without Close (a refusal, an exception)
// rolls back the write session it did not commit, so the store stays as it was.
#pragma once

#include <string>

#include "stores/vuz/zdroj98.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::app {

// The module's switches of a conversion's destination: a store opened for writing whose folder is asked
// for (unless MANAGER of the suite ini is "NE"), a new folder allowed in the question.
void NastavCil98();

class TCilVuz98 {
 public:
  // The board's destination: the folder of xjq.ini [DATABASE] DATA, asked for unless MANAGER is "NE"
  // (the folder chosen is kept there); written with the unit's colours, or with those given.
  explicit TCilVuz98(forestunit::TLesniCelek& celek);
  TCilVuz98(forestunit::TLesniCelek& celek, stores::vuz::TVcetneBarev barvy);
  // The folder given: made with the folders above it when it is not there (a failure to make it throws
  // std::filesystem::filesystem_error); neither asked for nor kept in the suite ini.
  TCilVuz98(forestunit::TLesniCelek& celek, const std::string& slozka);
  TCilVuz98(const TCilVuz98&) = delete;
  TCilVuz98& operator=(const TCilVuz98&) = delete;

  stores::vuz::TZdrojVUZ98& Zdroj() { return FZdroj; }
  // Closes the store (a session not committed is rolled back); a failure to do so reaches the caller.
  void Close() { FZdroj.Close(); }

 private:
  stores::vuz::TZdrojVUZ98 FZdroj;
};

}  // namespace dozizi::app
