// pomocne.h — small routines the VUZ 97 and VUZ 98 row writers and code-list loaders share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/lesnimnozina.h"

namespace dozizi::db {
class TTable;
}  // namespace dozizi::db

namespace dozizi::model {
class TObecnyLesniPrvek;
class TPorost;
class TBezlesi;
}  // namespace dozizi::model

namespace dozizi::stores::vuz {

class TModulVuz;

// A warning to the user.
void ZpravaVuz(const std::string& text);

// "vazba=… id=…" of the current row, for messages about it.
std::string VazbaIdRadku(const db::TTable& t);

// Every element of the set of that class, in order (nothing for no set).
template <class T, class F>
void PrvkyMnoziny(model::TLesniMnozina* mn, F&& f) {
  if (!mn) return;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<T*>(mn->Get(i))) f(*e);
}

// The element takes the IDs of the row just inserted for it.
void VezmiIdRadku(model::TObecnyLesniPrvek& e, const db::TTable& t);

// The text in the status field, or without one (`doPole` false) only pending window events run.
void ZobrazStavVuz(bool doPole, const std::string& text);

// The non-forest element of the current BEZLESI row under the stand, keyed by its number (a number
// already taken gets the first free letter a–z after it): `nacti` reads the row into it, and it is named
// by that key. Number 0 is reported and left out, as is a number with every letter taken.
void NactiBezlesiZRadku(model::TPorost& p, const db::TTable& bzl, const std::function<void(model::TBezlesi&)>& nacti);

// Close, keep a copy for the write session, open and delete every row in memory: the rows written
// afterwards replace the old ones in one write of the table, when it is closed.
void PrepisTabulku(TModulVuz& m, db::TTable& t);

// Posts the row and writes it to the file at once.
void VlozAZapis(db::TTable& t);

// The new row a writer fills, when it is not posted yet (TOvr98::ZalozRadek): its link and ID, taken
// before the writing. Should the writing fail before the row's post, Obnov keeps the row with its link
// and ID alone, as a row posted with its ID before it was filled is kept when its filling is given up.
class TZalozenyRadek {
 public:
  explicit TZalozenyRadek(const db::TTable& t);
  // After the writer's error handling cancelled the row's insert: posts it with VAZBA and ID.
  void Obnov(db::TTable& t) const;
  bool Neulozen(const db::TTable& t) const;   // still the unposted new row

 private:
  bool FNovy = false;
  std::int64_t FVazba = 0, FId = 0;
};

}  // namespace dozizi::stores::vuz
