// ciselniky98.cpp — the code lists of a VUZ 98 set: the module's tables lent to the code-list holder,
// and the text routines of the loader.
#include "common/ciselnik.h"
#include "common/texthelpers.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"

namespace dozizi::stores::vuz {

void NastavCiselnik98(common::tciselnik& c, TOvr98& m) {
  // The holder refers to the module's components; the module stays their owner.
  c.SetTb_HS(&m.Tb_HS);
  c.Settb_Majetky(&m.tb_Majetky);
  c.Settb_Katastry(&m.tb_Katastry);
  c.Settb_OLH(&m.Tb_OLH);
  c.SetTb_OrgUr1(&m.TB_ORGUR1);
  c.SetTb_OrgUr2(&m.TB_ORGUR2);
  c.SetTb_OrgUr3(&m.TB_ORGUR3);
  c.SetTB_Mel_Drev(&m.Tb_MelDrev);
}

std::string NahradMezery(const std::string& text, const std::string& nahrada) {
  std::string t = common::Trimmed(text), out;
  bool mezera = false;
  for (char ch : t) {
    if (ch == ' ') {
      mezera = true;
      continue;
    }
    if (mezera) out += nahrada;
    mezera = false;
    out += ch;
  }
  return out;
}

std::string NahradZnak(char znak, const std::string& text, const std::string& nahrada) {
  std::string out;
  for (char ch : text) {
    if (ch == znak) out += nahrada;
    else out += ch;
  }
  return out;
}

}  // namespace dozizi::stores::vuz
