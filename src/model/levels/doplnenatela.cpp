// doplnenatela.cpp — bodies of the computed properties that no other accessor file gives: the counts
// of a stand's area elements.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/levels/pristup_p.h"

namespace dozizi::model::detail {

namespace {

std::int64_t PocetSkupinBezlaJPaOst(TLesniPrvek& e) { return Jako<TPorost>(e).pocetSkupBzlJpOst(); }

std::int64_t NejvyssiPocetzBzlJPOst(TLesniPrvek& e) {
  TPorost& p = Jako<TPorost>(e);
  return std::max({p.GetBezlesiMN()->GetCount(), p.GetJinyPozemekMN()->GetCount(), p.GetOstatniMN()->GetCount()});
}

}  // namespace

void TelaDoplnene(const std::string& trida, std::vector<TTelo>& out) {
  if (trida == "TPorost") {
    out.push_back({.Jmeno = "PocetSkupinBezlaJPaOst", .CtiI = PocetSkupinBezlaJPaOst});
    out.push_back({.Jmeno = "NejvyssiPocetzBzlJPOst", .CtiI = NejvyssiPocetzBzlJPOst});
  }
}

}  // namespace dozizi::model::detail
