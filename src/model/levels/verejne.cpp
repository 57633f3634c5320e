// verejne.cpp — accessors of the level classes that code reaches but the published properties do not:
// the stand's non-forest sets handed in by a store, the group's two-character storey and the area
// switch written down a subtree.
#include <string>

#include "common/texthelpers.h"
#include "model/lesnirekursory.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"

namespace dozizi::model {

void TPorost::SetBezlesiMN(TBezlesiMN* mn) { NastavMnozinu(TSlotMN::Bezlesi, mn); }
void TPorost::SetJinyPozemekMN(TJinyPozemekMN* mn) { NastavMnozinu(TSlotMN::JinyPozemek, mn); }
void TPorost::SetOstatniMN(TOstatniMN* mn) { NastavMnozinu(TSlotMN::Ostatni, mn); }
void TPorost::SetSmazanyBezlesiMN(TBezlesiMN* mn) { NastavMnozinu(TSlotMN::SmazBezlesi, mn); }
void TPorost::SetSmazanyJinyPozemekMN(TJinyPozemekMN* mn) { NastavMnozinu(TSlotMN::SmazJinyPozemek, mn); }
void TPorost::SetSmazanyOstatniMN(TOstatniMN* mn) { NastavMnozinu(TSlotMN::SmazOstatni, mn); }

TEtaz* TPorostniSkupina::GetDvoumistnaEtaz() {
  TEtazMN* mn = GetEtazMN();
  TEtaz* nalezena = nullptr;
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto* e = dynamic_cast<TEtaz*>(mn->Get(i));
    if (e && sys::Utf8Length(common::BezMezer(e->GetETAZ())) > 1) nalezena = e;
  }
  if (!nalezena && mn->GetCount() > 0) nalezena = dynamic_cast<TEtaz*>(mn->Get(0));
  return nalezena;
}

void TLesniSlozenyPrvek::SetPouzivatPlochuJakoVymeruUVsech(bool b) {
  TNastavHodnotuProperty w;
  w.FPropertaStr = "PouzivatPlochuJakoVymeru";
  w.FHodnotaStr = b ? "true" : "false";
  w.SetInput(this);
  w.DoIt();
}

}  // namespace dozizi::model
