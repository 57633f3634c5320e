// oddeleni98.cpp — whole compartments: the reader, the appending writer and the write-back.
#include "stores/vuz/oddeleni98.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <system_error>

#include "common/designations.h"
#include "common/rowid.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/barvy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/etaze98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

using model::TLesniPrvek;

// --- reading

void NactiDamage(model::TDrevina& d, TOvr98& m, TVcetneBarev barvy) {
  // Relies on TB_DR standing on the species row whose damages are wanted: the caller reads them
  // inside its species loop, so the rows met here are those of that one species.
  db::TTable& t = m.Tb_Poskoz;
  if (!t.Active()) return;
  for (t.First(); !t.Eof(); t.Next()) {
    const std::int64_t druh = t.FieldByName("Druh_poskozeni").AsInteger();
    // A row with kind 0 and degree 0 describes no damage and is passed over. One with kind 0 and
    // degree 3 is still read, under the key "0".
    if (druh == 0 && t.FieldByName("Stupen_poskozeni").AsInteger() == 0) continue;
    model::TPoskozeniMN* mn = d.GetPoskozeniMN();
    // The kind's number written as text is the key within the species, so a second row of the same
    // kind finds its key taken. No element is then current, and the row is reported instead of
    // overwriting the first.
    mn->SetNovyPrvek(std::to_string(druh));
    if (auto* p = mn->GetAktualni()) {
      NactiRadekPOSKOZ_DB98(*p, m, barvy);
    } else {
      m.VynechRadek(d.GetCeleOznaceni() + std::to_string(druh) + " vyskytuje se duplicitní označení poškození." + " vazba=" +
             t.FieldByName("VAZBA").AsString());
    }
  }
}

// The species of one storey. A living row and its snag row (PROC_SOUS 100) share a code: the snag row
// is keyed by the code followed by "s", whichever comes first.
void NactiDreviny(model::TEtaz& et, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_DR;
  if (!t.Active()) return;
  model::TDrevinaMN* mn = et.GetDrevinaMN();
  TKodyDrevinEtaze kody(m);   // the storey's codes counted once for all its species rows
  for (t.First(); !t.Eof(); t.Next()) {
    // Elements are named by the normalised code, as the code's setter names them.
    const std::string kod = common::NormalizovanaZkratka(t.FieldByName("DR_ZKR").AsString());
    // For the code "SM" the snag key is "SMs". The trim keeps padding in the code from getting
    // between it and the "s".
    const std::string kodSouse = common::Trimmed(kod) + "s";
    const bool souse = t.FieldByName("PROC_SOUS").AsInteger() == 100;
    std::string klic = kod;
    // Each row first tries the bare code, snag or not. A snag row that comes first therefore holds
    // "SM" until a living row of the same code arrives and takes it over.
    mn->SetNovyPrvek(klic);
    if (!mn->GetAktualni()) {
      mn->SetJmenoAktualnihoPrvku(kod);
      // The code is taken, so its holder decides what follows. If the holder is a snag (PROC_SOUS
      // 100), it is renamed from "SM" to "SMs" and the row at hand gets the freed "SM". The name
      // carries the set's prefix and a space, the form in which the set names its elements.
      if (model::TDrevina* byla = mn->GetAktualni(); byla && CtiCele(*byla, "PROC_SOUS") == 100) {
        byla->SetName(mn->GetPredponaName() + " " + kodSouse);
        mn->SetNovyPrvek(kod);
      } else {
        // The lookup above made the existing species current. Unless that is cleared, the tests
        // below would take it for a new element and this row would be loaded over it.
        mn->SetAktualniPrvek(nullptr);
      }
      // The living row came first and keeps "SM", and this snag row is created as "SMs". A second
      // living row gets no element here and goes to the duplicate handling.
      if (!mn->GetAktualni() && souse) {
        klic = kodSouse;
        mn->SetNovyPrvek(klic);
      }
    }
    model::TDrevina* d = mn->GetAktualni();
    if (!d) {
      // Asked only once no key was free, whereas the storeys, groups and stands ask it before they
      // create an element. A true result means that the row needs no duplicate message.
      if (!RadekJinakZapsany(m, *mn, t, "DR_ZKR", t.FieldByName("DR_ZKR").AsString(), common::TUrovenKlice::Drevina,
                             "dřeviny", model::OznaceniProUzivatele(et)))
        m.VynechRadek(et.GetCeleOznaceni() + kod + " vyskytuje se duplicitní drevina." + " " + VazbaIdRadku(t));
      continue;
    }
    NactiRadekDREV_DB98(*d, m, barvy);
    // The code's setter named the element by the bare code.
    if (klic != kod) d->SetName(mn->GetPredponaName() + " " + klic);
    // Damages are read while TB_DR still stands on this species' row; after the next step of the
    // loop they would be those of another species.
    NactiDamage(*d, m, barvy);
  }
  // Leaves the first species current, whichever row was read last. An empty set is left as it is,
  // since it has no element 0.
  if (mn->GetCount() > 0) mn->SetAktualniPrvek(mn->Get(0));
}

void NactiEtaze(model::TPorostniSkupina& s, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_ETAZ;
  if (!t.Active()) return;
  for (t.First(); !t.Eof(); t.Next()) {
    // Repeated for every storey row, before the planting and species rows of that storey are read.
    // ZnovuEtaz makes the same call once it has positioned on a storey.
    m.nastavSetrange1();
    model::TEtazMN* mn = s.GetEtazMN();
    const std::string klic = t.FieldByName("ETAZ").AsString();
    // The key is checked before an element is created. When the check answers true, the row gets
    // no element of its own, and its plantings and species are not read either.
    if (RadekJinakZapsany(m, *mn, t, "ETAZ", klic,
                          common::TUrovenKlice::Etaz, "etáže", model::OznaceniProUzivatele(s))) continue;
    mn->SetNovyPrvek(klic);
    model::TEtaz* et = mn->GetAktualni();
    if (!et) {
      m.VynechRadek(s.GetCeleOznaceni() + klic + " vyskytuje se duplicitní označení etáže." + VazbaIdRadku(t));
      // Skipping the row skips everything under it as well: the plantings and species of a
      // duplicate storey are not added to the storey that was read first.
      continue;
    }
    NactiRadekETAZ_DB98(et, m, barvy);
    db::TTable& z = m.TB_ZAL;
    if (z.Active()) {
      for (z.First(); !z.Eof(); z.Next()) {
        const std::string kod = z.FieldByName("N_Zkratka_dreviny").AsString();
        model::TZalesneniMN* zmn = et->GetZalesneniMN();
        // Plantings are keyed by the species code alone, so a storey holds one planting per code,
        // and a second row with the same code is reported and left out.
        zmn->SetNovyPrvek(kod);
        if (auto* zal = zmn->GetAktualni())
          NactiRadekZAL_DB98(zal, m, barvy);
        else
          m.VynechRadek(et->GetCeleOznaceni() + kod + " vyskytuje se duplicitní drevina k zalesnění." + " " + VazbaIdRadku(z));
      }
    }
    NactiDreviny(*et, m, barvy);
  }
}

void NactiStatuty(model::TPorost& p, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.Tb_ZvlSt;
  if (!t.Active()) return;
  // The block covers the whole loop and not a single row. A failure in the third status row keeps
  // the first two and gives up the rest, and the merge of the first two elements below is then not
  // reached.
  try {
    model::TZvlStMN* mn = p.GetZvlStMn();
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string kod = t.FieldByName("ZVL_STATUT").AsString();
      mn->SetNovyPrvek(kod);
      if (!mn->GetAktualni()) {
        // The code is already in the set. Its holder may take this row's values only while it
        // still counts as newly created; otherwise the row is a true duplicate and is reported.
        mn->SetJmenoAktualnihoPrvku(kod);
        model::TZvlSt* z = mn->GetAktualni();
        if (!z || !z->BylNoveVytvoren()) {
          m.VynechRadek(p.GetCeleOznaceni() + " vyskytuje se duplicitní označení násobného zvl. statutu \"" + kod + "\" " +
                 VazbaIdRadku(t));
          continue;
        }
      }
      NactiRadekZvlSt_DB98(*mn->GetAktualni(), m, barvy);
    }
    // With two or more statuses and a first one that still counts as newly created, the first is
    // folded into the second: its ZVL_STATUT moves over and the element is freed. The value has to
    // be copied before FreeElement, after which `prvni` must not be used.
    if (mn->GetCount() > 1) {
      auto* prvni = static_cast<model::TZvlSt*>(mn->Get(0));
      if (prvni->BylNoveVytvoren()) {
        auto* druhy = static_cast<model::TZvlSt*>(mn->Get(1));
        druhy->SetZVL_STATUT(prvni->GetZVL_STATUT());
        // The merge changed the model and not the tables. Marking the stand and the surviving
        // status as edited makes ZnovuPorost write both when the compartment is next written back.
        p.SetBylEditovan(true);
        druhy->SetBylEditovan(true);
        mn->FreeElement(prvni);
      }
    }
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    // A failure among the special statuses ends them for this stand, and is told as a row's is: the
    // stand is read without the statuses after it.
    ui::Ui().ShowMessage("Chyba při načítání ZvlSt : " + p.GetCeleOznaceni(), ui::TMessageKind::Error);
  }
}

void NactiPlochy(model::TPorost& p, TOvr98& m, TVcetneBarev barvy) {
  // Each of the three tables below is tested on its own, so a set in which one of them is not open
  // still gives the areas of the others.
  db::TTable& bzl = m.Tb_BZL;
  if (bzl.Active()) {
    for (bzl.First(); !bzl.Eof(); bzl.Next())
      NactiBezlesiZRadku(m, p, bzl, [&](model::TBezlesi& e) { NactiRadekBZL_DB98(e, m, barvy); });
  }
  db::TTable& jp = m.Tb_jine;
  if (jp.Active()) {
    for (jp.First(); !jp.Eof(); jp.Next()) {
      model::TJinyPozemekMN* mn = p.GetJinyPozemekMN();
      // Other land and, below it, the remaining areas are created without the key check and the
      // duplicate message that groups and stands have.
      mn->SetNovyPrvekVzdy(jp.FieldByName("JP").AsString());
      if (auto* j = mn->GetAktualni()) NactiRadekJP_DB98(*j, m, barvy);
    }
  }
  db::TTable& ost = m.Tb_OST;
  if (ost.Active()) {
    for (ost.First(); !ost.Eof(); ost.Next()) {
      model::TOstatniMN* mn = p.GetOstatniMN();
      mn->SetNovyPrvekVzdy(ost.FieldByName("OST").AsString());
      if (auto* o = mn->GetAktualni()) NactiRadekOST_DB98(*o, m, barvy);
    }
  }
}

void NactiSkupiny(model::TPorost& p, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_SK;
  if (!t.Active()) return;
  for (t.First(); !t.Eof(); t.Next()) {
    model::TPorostniSkupinaMN* mn = p.GetPorostniSkupinaMN();
    const std::string klic = t.FieldByName("PSK").AsString();
    if (RadekJinakZapsany(m, *mn, t, "PSK", klic,
                          common::TUrovenKlice::Skupina, "skupiny", model::OznaceniProUzivatele(p))) continue;
    mn->SetNovyPrvek(klic);
    model::TPorostniSkupina* s = mn->GetAktualni();
    if (!s) {
      m.VynechRadek(p.GetCeleOznaceni() + klic + " vyskytuje se duplicitní označení porostní skupiny." + VazbaIdRadku(t));
      continue;
    }
    // The group's reader takes its note from the row the note table stands on.
    if (m.TB_PS_POZN.Active()) m.TB_PS_POZN.First();
    // The guard covers only the group's own fields. After a failure the message names the group by
    // its key, VAZBA and ID, the element stays in the stand, and its storeys are still read below.
    try {
      NactiRadekPSK_DB98(*s, m, barvy);
    } catch (const db::ETooLong&) {
      throw;   // the store is written whole or not at all
    } catch (const std::exception&) {
      ZpravaVuz("Nemohu nacist polozky skupiny " + p.GetCeleOznaceni() + " \"" + klic + "\" VAZBA=" +
             t.FieldByName("VAZBA").AsString() + " id=" + t.FieldByName("ID").AsString());
    }
    NactiEtaze(*s, m, barvy);
  }
}

void NactiPorost(model::TPorost& p, TOvr98& m, TVcetneBarev barvy) {
  NactiRadekPOR_DB98(p, m, barvy);
  db::TTable& pozn = m.TB_POR_POZN;
  if (pozn.Active()) {
    pozn.First();
    // The note's colour is taken from its first row only, so it must be read before the loop moves
    // on. The loop has no First of its own and starts from the row set here.
    if (barvy == TVcetneBarev::VcetneBarvy1 && !pozn.Eof()) {
      p.VlastnostiMNCreateKdyzNejsou();
      CtiBarvuSloupce(p, "POR_TEXT_Vse", pozn, "Poznamka_br");
    }
    // Every row of the note table becomes one line of the stand's text, in the order of the table.
    for (; !pozn.Eof(); pozn.Next()) p.GetPOR_TEXT()->Lines.push_back(pozn.FieldByName("POZNAMKA").AsString());
  }
  db::TTable& ktg = m.TB_PREKRYV1;
  if (ktg.Active()) {
    for (ktg.First(); !ktg.Eof(); ktg.Next()) {
      const std::string klic = ktg.FieldByName("KTG_Str").AsString();
      model::TKategorie1MN* mn = p.GetKategorie1Mn();
      if (RadekJinakZapsany(m, *mn, ktg, "KTG_STR", klic,
                            common::TUrovenKlice::Jina, "kategorie", model::OznaceniProUzivatele(p))) continue;
      mn->SetNovyPrvek(klic);
      if (auto* k = mn->GetAktualni())
        NactiRadekKTG_DB98(*k, m);
      else
        m.VynechRadek(p.GetCeleOznaceni() + klic + " vyskytuje se duplicitní označení kategorie v překryvu." + VazbaIdRadku(ktg));
    }
  }
  // The rest of the stand is read while TB_Porost still stands on its row, because all the tables
  // used from here on are read as details of that row.
  NactiStatuty(p, m, barvy);
  NactiPlochy(p, m, barvy);
  NactiSkupiny(p, m, barvy);
}

// The stands of the subcompartment row ODDELENI stands on, into the subcompartment.
void NactiPorostyDilce(model::TDilec& d, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_Porost;
  if (!t.Active()) return;
  for (t.First(); !t.Eof(); t.Next()) {
    model::TPorostMN* mn = d.GetPorostMN();
    const std::string klic = t.FieldByName("POR").AsString();
    if (RadekJinakZapsany(m, *mn, t, "POR", klic,
                          common::TUrovenKlice::Porost, "porostu", model::OznaceniProUzivatele(d))) continue;
    mn->SetNovyPrvek(klic);
    model::TPorost* p = mn->GetAktualni();
    if (!p) {
      m.VynechRadek(d.GetCeleOznaceni() + klic + " vyskytuje se duplicitní označení porostu." + VazbaIdRadku(t));
      continue;
    }
    NactiPorost(*p, m, barvy);
  }
}

void NactiDilec(model::TDilec& d, TOvr98& m, TVcetneBarev barvy) {
  NactiRadekDIL_DB98(d, m, barvy);
  NactiPorostyDilce(d, m, barvy);
}

// --- status texts

// The compartment belongs to a forest unit (an owner of that class somewhere above it).
bool MaLesniCelek(const model::TOddeleni& o) {
  // The walk starts at the compartment's owner and gives up after 64 steps, so an owner chain that
  // loops back on itself cannot hang it. The inner loop climbs the base classes, so an owner of a
  // class derived from TLesniCelek counts too.
  int hloubka = 0;
  for (framework::TEntity* vlastnik = o.GetOwnerEntity(0); vlastnik && hloubka < 64;
       vlastnik = vlastnik->GetOwnerEntity(0), ++hloubka)
    for (const framework::TMetaClass* c = &vlastnik->GetClass(); c; c = c->ClassParent())
      if (c->ClassName() == "TLesniCelek") return true;
  return false;
}

// Built once for a compartment and passed down to the subcompartment writer, so the search for the
// owning forest unit and the formatting of the number are not repeated for each message.
struct TStav {
  bool DoPole;
  std::string Cislo;
  // The text followed by the compartment number.
  void operator()(const std::string& text) const { Primo(text + Cislo); }
  // For texts that already carry their own designation, such as a stand's full one; the call
  // operator would put the compartment number after it.
  void Primo(const std::string& text) const { ZobrazStavVuz(DoPole, text); }
};

// --- writing

void PridejPoskozeni(model::TPoskozeni& p, model::TDrevina& d, TOvr98& m) {
  const TZapisovanyPrvek psany(p);
  const std::int64_t druh = p.GetPOSKOZ_D();
  // The kind is filled in by the callback, as part of adding the row, and not by a later edit. The
  // remaining fields come from UlozRadekPOSKOZ_DB98, which the callers run straight after this.
  m.PridejRadek(TRadek98::Posk, [druh](db::TTable& t) { t.FieldByName("Druh_poskozeni").SetAsInteger(druh); });
  // The damage is linked by the species' RId, so the species must have taken its row's ID before
  // any of its damages is added.
  p.SetVazba(d.GetRId());
}

void UlozDrevinu_DB98(model::TDrevina& d, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(d);
  // The order here is repeated at every level: start the row, let the element take its ID, write
  // the fields, and only then go to the children, whose rows hang on this one.
  m.ZalozRadek(TRadek98::Drev);
  m.VezmiIdRadkuPrvku(d, m.TB_DR);
  // The proposal rows of a new species row are new rows too.
  PisCele(d, "Id_TV", 0);
  PisCele(d, "Id_TO", 0);
  UlozRadekDREV_DB98(d, m, barvy);
  PrvkyMnoziny<model::TPoskozeni>(d.GetPoskozeniMN(), [&](model::TPoskozeni& p) {
    PridejPoskozeni(p, d, m);
    UlozRadekPOSKOZ_DB98(p, m, barvy);
  });
}

void PridejZalesneni(model::TZalesneni& z, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(z);
  // A planting has no table of its own when written: its row is a proposal row, and its ID is
  // taken from Tb_navrh1.
  m.PridejNavrh();
  m.VezmiIdRadkuPrvku(z, m.Tb_navrh1);
  UlozRadekZAL_DB98(&z, m, barvy);
}

void UlozEtaz_DB98(model::TEtaz& et, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(et);
  m.ZalozRadek(TRadek98::Etaz);
  m.VezmiIdRadkuPrvku(et, m.TB_ETAZ);
  UlozRadekETAZ_DB98(&et, m, barvy);
  // The species' areas are computed before the first species row is written, so the rows below
  // store the fresh values and not those left from earlier edits.
  model::VypocitejPlochyDrevin(*et.GetDrevinaMN());
  PrvkyMnoziny<model::TDrevina>(et.GetDrevinaMN(), [&](model::TDrevina& d) { UlozDrevinu_DB98(d, m, barvy); });
  PrvkyMnoziny<model::TZalesneni>(et.GetZalesneniMN(), [&](model::TZalesneni& z) { PridejZalesneni(z, m, barvy); });
}

void UlozSkupinu_DB98(model::TPorostniSkupina& s, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(s);
  // The park variant's writer may reopen the table before it posts: its row is posted first.
  if (model::NastaveniModelu().VerzeProPark) m.PridejRadekPS();
  else m.ZalozRadek(TRadek98::PS);
  m.VezmiIdRadkuPrvku(s, m.TB_SK);
  UlozRadekPSK_DB98(s, m, barvy);
  PrvkyMnoziny<model::TEtaz>(s.GetEtazMN(), [&](model::TEtaz& et) { UlozEtaz_DB98(et, m, barvy); });
}

void UlozPorost_DB98(model::TPorost& p, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(p);
  m.ZalozRadek(TRadek98::Por);
  m.VezmiIdRadkuPrvku(p, m.TB_Porost);
  UlozRadekPOR_DB98(p, m, barvy);
  // The stand's row must exist by now, since the categories, statuses, areas and groups written
  // from here on are its detail rows. Each kind follows the same three steps: start the row, take
  // its ID, write the fields.
  PrvkyMnoziny<model::TKategorie1>(p.GetKategorie1Mn(), [&](model::TKategorie1& k) {
    const TZapisovanyPrvek psany(k);
    m.ZalozRadek(TRadek98::Prekryv1);
    m.VezmiIdRadkuPrvku(k, m.TB_PREKRYV1);
    UlozRadekKTG_DB98(k, m, barvy);
  });
  PrvkyMnoziny<model::TZvlSt>(p.GetZvlStMn(), [&](model::TZvlSt& z) {
    const TZapisovanyPrvek psany(z);
    m.ZalozRadek(TRadek98::ZvlSt);
    m.VezmiIdRadkuPrvku(z, m.Tb_ZvlSt);
    UlozRadekZvlSt_DB98(z, m, barvy);
  });
  PrvkyMnoziny<model::TBezlesi>(p.GetBezlesiMN(), [&](model::TBezlesi& b) {
    const TZapisovanyPrvek psany(b);
    m.ZalozRadek(TRadek98::Bezlesi);
    m.VezmiIdRadkuPrvku(b, m.Tb_BZL);
    UlozRadekBZL_DB98(b, m, barvy);
  });
  PrvkyMnoziny<model::TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](model::TPorostniSkupina& s) { UlozSkupinu_DB98(s, m, barvy); });
  PrvkyMnoziny<model::TJinyPozemek>(p.GetJinyPozemekMN(), [&](model::TJinyPozemek& j) {
    const TZapisovanyPrvek psany(j);
    m.ZalozRadek(TRadek98::JinyPozemek);
    m.VezmiIdRadkuPrvku(j, m.Tb_jine);
    UlozRadekJP_DB98(j, m, barvy);
  });
  PrvkyMnoziny<model::TOstatni>(p.GetOstatniMN(), [&](model::TOstatni& o) {
    const TZapisovanyPrvek psany(o);
    m.ZalozRadek(TRadek98::Ostatni);
    m.VezmiIdRadkuPrvku(o, m.Tb_OST);
    UlozRadekOST_DB98(o, m, barvy);
  });
}

void UlozDilec_DB98(model::TDilec& d, TOvr98& m, TVcetneBarev barvy, const TStav& stav) {
  const TZapisovanyPrvek psany(d);
  m.ZalozRadek(TRadek98::Dil);
  m.VezmiIdRadkuPrvku(d, m.TB_DL);
  UlozRadekDIL_DB98(d, m, barvy);
  PrvkyMnoziny<model::TPorost>(d.GetPorostMN(), [&](model::TPorost& p) {
    stav.Primo("Pred uloz porost  " + p.GetCeleOznaceni());
    UlozPorost_DB98(p, m, barvy);
  });
}

// --- writing back

bool Novy(const model::TObecnyLesniPrvek& e) { return e.BylNoveVytvoren(); }
// Decides whether an element's own row is rewritten. Dotcen also answers for what lies below the
// element and so decides whether a subtree is entered: a stand in which one storey changed is
// touched but need not be edited.
bool Editovan(const model::TObecnyLesniPrvek& e) { return e.GetBylEditovan(); }
bool Dotcen(model::TObecnyLesniPrvek& e) { return e.BylEditovanNeboNoveVytvorenRekurz(); }

// Positioning on an element's row by its store links.
bool Nastav(TOvr98& m, model::TOddeleni& e) { return m.nastavOddeleniObj(e); }
bool Nastav(TOvr98& m, model::TDilec& e) { return m.nastavDilecObj(e); }
bool Nastav(TOvr98& m, model::TPorost& e) { return m.nastavPorostObj(e); }
bool Nastav(TOvr98& m, model::TPorostniSkupina& e) { return m.nastavSkupinuObj(e); }
bool Nastav(TOvr98& m, model::TEtaz& e) { return m.nastavEtazObj(e); }
bool Nastav(TOvr98& m, model::TDrevina& e) { return m.nastavDrevinuObj(e); }
bool Nastav(TOvr98& m, model::TKategorie1& e) { return m.nastavKategorie1Obj(e); }
bool Nastav(TOvr98& m, model::TZvlSt& e) { return m.nastavZvlStObj(e); }
bool Nastav(TOvr98& m, model::TBezlesi& e) { return m.nastavBezlesiObj(e); }
bool Nastav(TOvr98& m, model::TJinyPozemek& e) { return m.nastavJinyPozemekObj(e); }
bool Nastav(TOvr98& m, model::TOstatni& e) { return m.nastavOstatniObj(e); }
bool Nastav(TOvr98& m, model::TPoskozeni& e) { return m.nastavPoskozeniObj(e); }
// Positions for an edit through Tb_navrh1, the table that ZnovuEtaz puts into edit state right
// after this call succeeds.
bool Nastav(TOvr98& m, model::TZalesneni& e) { return m.nastavZalesneniObj1(e); }

// A new element gets its row; a touched one that can be positioned is rewritten when `jenEditovany`
// is off or it is edited.
template <class T>
void ZnovuRadky(model::TLesniMnozina* mn, TOvr98& m, TRadek98 druh, bool jenEditovany,
                void (*pis)(T&, TOvr98&, TVcetneBarev), TVcetneBarev barvy) {
  // `druh` picks both the table and the kind of row added, and `pis` must be the writer for that
  // same table: it fills whatever row stands open there, be it one just added or one just put into
  // edit state.
  db::TTable& t = m.TabulkaRadku(druh);
  PrvkyMnoziny<T>(mn, [&](T& e) {
    const TZapisovanyPrvek psany(e);
    if (Novy(e)) {
      m.PridejRadek(druh);
      m.VezmiIdRadkuPrvku(e, t);
      pis(e, m, barvy);
    } else if ((jenEditovany ? Editovan(e) : Dotcen(e)) && Nastav(m, e)) {
      t.Edit();
      pis(e, m, barvy);
    }
  });
}

void ZnovuDrevinu(model::TDrevina& d, TOvr98& m, TVcetneBarev barvy) {
  // The row being written, named should it fail.
  const model::TLesniPrvek* radek = &d;
  // `radek` and `tabulka` move together. Once the damages are being written, a failure is reported
  // against the damage at hand and its table, not against the species.
  db::TTable* tabulka = &m.TB_DR;
  try {
    // The callers pass every species of a touched storey, so the untouched ones are sorted out
    // here.
    if (!Dotcen(d)) return;
    if (Novy(d)) {
      m.PridejRadekDrev();
      m.VezmiIdRadkuPrvku(d, m.TB_DR);
      PisCele(d, "Id_TV", 0);
      PisCele(d, "Id_TO", 0);
      UlozRadekDREV_DB98(d, m, barvy);
    } else if (!Nastav(m, d)) {
      return;
    } else if (Editovan(d)) {
      m.TB_DR.Edit();
      UlozRadekDREV_DB98(d, m, barvy);
    }
    // Reached by new and edited species and also by one that is only touched, for which nothing
    // was written above: its changed damages still have to be stored.
    PrvkyMnoziny<model::TPoskozeni>(d.GetPoskozeniMN(), [&](model::TPoskozeni& p) {
      radek = &p;
      tabulka = &m.Tb_Poskoz;
      if (Novy(p)) {
        PridejPoskozeni(p, d, m);
        UlozRadekPOSKOZ_DB98(p, m, barvy);
      } else if (Editovan(p)) {
        if (Nastav(m, p)) {
          m.Tb_Poskoz.Edit();
          UlozRadekPOSKOZ_DB98(p, m, barvy);
        }
      }
    });
  } catch (...) {
    // The species and its damages are given up, and the command with them: the store is written whole
    // or not at all.
    for (db::TTable* x : {&m.TB_DR, &m.Tb_Poskoz})
      if (x->State() == db::TDataSetState::Edit || x->State() == db::TDataSetState::Insert) x->Cancel();
    // Called inside the handler, while the caught exception is still the current one, and after
    // the open edits are cancelled, so no half-filled row is left to be posted by a later move.
    OdmitniRadek(*tabulka, OznaceniRadku(*radek));
  }
}

void ZnovuEtaz(model::TEtaz& et, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(et);
  // A new storey does not stop after its row is added. It takes the ID of that row, is positioned
  // by it below like an old one, and then has its plantings and species written by the same code.
  if (Novy(et)) {
    m.PridejRadekEtaz();
    m.VezmiIdRadkuPrvku(et, m.TB_ETAZ);
    UlozRadekETAZ_DB98(&et, m, barvy);
  }
  if (!Nastav(m, et)) return;
  m.nastavSetrange1();
  if (Editovan(et)) {
    m.TB_ETAZ.Edit();
    UlozRadekETAZ_DB98(&et, m, barvy);
    // The storey's proposal values stand in its species' rows.
    PrvkyMnoziny<model::TDrevina>(et.GetDrevinaMN(), [](model::TDrevina& d) { d.SetBylEditovan(true); });
  }
  // Both loops below come after the storey's own row, and the species loop must also follow the
  // marking above: ZnovuDrevinu skips a species that is not touched, so a mark set later would
  // have no effect.
  PrvkyMnoziny<model::TZalesneni>(et.GetZalesneniMN(), [&](model::TZalesneni& z) {
    if (Novy(z)) {
      PridejZalesneni(z, m, barvy);
    } else if (Editovan(z) && Nastav(m, z)) {
      m.Tb_navrh1.Edit();
      UlozRadekZAL_DB98(&z, m, barvy);
    }
  });
  PrvkyMnoziny<model::TDrevina>(et.GetDrevinaMN(), [&](model::TDrevina& d) { ZnovuDrevinu(d, m, barvy); });
}

void ZnovuSkupinu(model::TPorostniSkupina& s, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(s);
  if (Novy(s)) {
    m.PridejRadekPS();
    m.VezmiIdRadkuPrvku(s, m.TB_SK);
    UlozRadekPSK_DB98(s, m, barvy);
  }
  if (!Nastav(m, s)) return;
  // The row is rewritten whenever the group is entered, even if only a storey below it changed.
  // ZnovuPorost and ZnovuDilec rewrite their own rows only when these are edited.
  m.TB_SK.Edit();
  UlozRadekPSK_DB98(s, m, barvy);
  PrvkyMnoziny<model::TEtaz>(s.GetEtazMN(), [&](model::TEtaz& et) {
    if (Dotcen(et)) ZnovuEtaz(et, m, barvy);
  });
}

void ZnovuPorost(model::TPorost& p, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(p);
  if (Novy(p)) {
    m.PridejRadekPor();
    m.VezmiIdRadkuPrvku(p, m.TB_Porost);
    UlozRadekPOR_DB98(p, m, barvy);
  }
  if (!Nastav(m, p)) return;
  if (Editovan(p)) {
    m.TB_Porost.Edit();
    UlozRadekPOR_DB98(p, m, barvy);
  }
  // The `false` of these three calls rewrites an element that is touched anywhere in its subtree;
  // the `true` of the categories asks for an edit of the element itself.
  ZnovuRadky<model::TBezlesi>(p.GetBezlesiMN(), m, TRadek98::Bezlesi, false, UlozRadekBZL_DB98, barvy);
  ZnovuRadky<model::TJinyPozemek>(p.GetJinyPozemekMN(), m, TRadek98::JinyPozemek, false, UlozRadekJP_DB98, barvy);
  ZnovuRadky<model::TOstatni>(p.GetOstatniMN(), m, TRadek98::Ostatni, false, UlozRadekOST_DB98, barvy);
  ZnovuRadky<model::TKategorie1>(p.GetKategorie1Mn(), m, TRadek98::Prekryv1, true, UlozRadekKTG_DB98, barvy);
  PrvkyMnoziny<model::TZvlSt>(p.GetZvlStMn(), [&](model::TZvlSt& z) {
    const bool novy = Novy(z);
    // An old status is dropped here when it is not edited or its row cannot be found, before the
    // stand's row is touched on its behalf.
    if (!novy && !(Editovan(z) && Nastav(m, z))) return;
    // The stand row keeps the first status: it is rewritten with every status written.
    if (Nastav(m, p)) {
      m.TB_Porost.Edit();
      UlozRadekPOR_DB98(p, m, barvy);
    }
    if (novy) {
      // The stand's row was positioned again just above, so the new status row is added under the
      // right stand. An old status has to be sought a second time for the same reason, as the
      // tables have moved since the first search.
      m.PridejRadekZvlSt();
      m.VezmiIdRadkuPrvku(z, m.Tb_ZvlSt);
    } else if (Nastav(m, z)) {
      m.Tb_ZvlSt.Edit();
    } else {
      return;
    }
    UlozRadekZvlSt_DB98(z, m, barvy);
  });
  PrvkyMnoziny<model::TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](model::TPorostniSkupina& s) {
    if (Dotcen(s)) ZnovuSkupinu(s, m, barvy);
  });
}

void ZnovuDilec(model::TDilec& d, TOvr98& m, TVcetneBarev barvy) {
  const TZapisovanyPrvek psany(d);
  if (Novy(d)) {
    m.PridejRadekDil();
    m.VezmiIdRadkuPrvku(d, m.TB_DL);
    UlozRadekDIL_DB98(d, m, barvy);
  }
  // Positions on the subcompartment whether its row is old or was added a moment ago; the stands
  // below are then written under it. If the row is not found, none of its stands is written.
  if (!Nastav(m, d)) return;
  if (Editovan(d)) {
    m.TB_DL.Edit();
    UlozRadekDIL_DB98(d, m, barvy);
  }
  PrvkyMnoziny<model::TPorost>(d.GetPorostMN(), [&](model::TPorost& p) {
    if (Dotcen(p)) ZnovuPorost(p, m, barvy);
  });
}

// The writers of a whole compartment and of a compartment written back, below.
void UlozCeleOddeleni(model::TOddeleni& o, TOvr98& m, TVcetneBarev barvy);
bool ZapisZnovu(model::TOddeleni& o, TOvr98& m, TVcetneBarev barvy);

}  // namespace

model::TOddeleni* NactiOddeleni_DB98(TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_ODD;
  // The end of the table is the normal way out for a caller that reads in a loop: with three rows
  // in ODDELENI, three calls give a compartment each and the fourth gives nullptr.
  if (BezRadku(t) || t.Eof()) return nullptr;
  // The writers leave the rows they wrote last in edit state: a reader would read the edit buffer of
  // another element's row instead of the row it stands on.
  for (db::TTable* d : {&m.TB_ODD, &m.TB_DL, &m.TB_Porost, &m.TB_POR_POZN, &m.TB_PREKRYV1, &m.Tb_ZvlSt, &m.Tb_BZL,
                        &m.Tb_jine, &m.Tb_OST, &m.TB_SK, &m.TB_PS_POZN, &m.TB_ETAZ, &m.TB_DR, &m.Tb_Poskoz,
                        &m.TB_NAVRH, &m.TB_TEZOB, &m.TB_Pror, &m.TB_ZAL, &m.Tb_navrh1})
    if (d->Active()) PostujKdyzEdituje(*d);
  // Held by a plain pointer until it is returned, so the handler below must delete it when any
  // part of the reading throws, an interrupted command included.
  auto* o = new model::TOddeleni();
  try {
    NactiRadekODD_DB98(*o, m, barvy);
    db::TTable& dl = m.TB_DL;
    if (dl.Active()) {
      for (dl.First(); !dl.Eof(); dl.Next()) {
        model::TDilecMN* dmn = o->GetDilecMN();
        const std::string dil = dl.FieldByName("DIL").AsString();
        // A subcompartment row holds nothing but its key: a row whose key is by the rule of a key that
        // of a subcompartment read before gives that subcompartment its stands.
        if (RadekJinakZapsany(m, *dmn, dl, "DIL", dil,
                              common::TUrovenKlice::Dilec, "dílce", model::OznaceniProUzivatele(*o), true)) {
          // The set's current element is here the subcompartment read before, and it gets the
          // stands of this row in addition to its own. NactiDilec is not used, since it would also
          // load the row's fields over it.
          if (auto* d = dmn->GetAktualni()) NactiPorostyDilce(*d, m, barvy);
          continue;
        }
        dmn->SetNovyPrvekVzdy(dil);
        if (auto* d = dmn->GetAktualni()) NactiDilec(*d, m, barvy);
      }
      // The loop left the subcompartments past their end. They and the stands are put back on
      // their first rows, so the tables are not left standing at the end of a range.
      dl.First();
      if (m.TB_Porost.Active()) m.TB_Porost.First();
    }
    o->NastavNeboVytvorPrvniPorost();
  } catch (...) {
    delete o;
    throw;
  }
  // Named as the header's set names its compartment.
  o->SetName("ODD " + std::to_string(o->GetODD()));
  // Moves on only after a complete read. When reading throws, ODDELENI stays on the row that
  // failed.
  t.Next();
  return o;
}

model::TOddeleni* NactiOddeleniDB98DleCisla(std::string_view cislo, TOvr98& m, TVcetneBarev barvy) {
  if (!m.nastavOddeleni_dleCisla(cislo)) return nullptr;
  return NactiOddeleni_DB98(m, barvy);
}

void UlozOddeleni_DB98(model::TOddeleni& o, TOvr98& m, TVcetneBarev barvy) {
  ZapisOddeleni(o, [&] { UlozCeleOddeleni(o, m, barvy); });
}

namespace {

void UlozCeleOddeleni(model::TOddeleni& o, TOvr98& m, TVcetneBarev barvy) {
  const TStav stav{MaLesniCelek(o), std::to_string(o.GetODD())};
  stav("V UlozOddeleni_DB98 ");
  // An older set gets its colour columns before colours are written into it.
  if (barvy == TVcetneBarev::VcetneBarvy1) m.PridejBarvy();
  {
    // The writer makes every proposal row itself.
    TBezPravidel bezPravidel(m, {TPravidlo98::DrevinaPoUlozeni, TPravidlo98::TezbaPoVlozeni});
    // The block bounds the life of `bezPravidel`: it is gone before PripojPravidlo below attaches
    // the felling rule, so suspending the rules and attaching that one do not overlap.
    stav("Pred uloz polozky ");
    m.ZalozRadek(TRadek98::Odd);
    m.VezmiIdRadkuPrvku(o, m.TB_ODD);
    UlozRadekODD_DB98(o, m, barvy);
    stav("Za uloz polozky ");
    PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
      // For compartment 12 and subcompartment "A" this shows "Pred uloz dilec  12 A". Primo is
      // used because the number stands inside the text and not at its end.
      stav.Primo("Pred uloz dilec  " + stav.Cislo + " " + d.GetDIL());
      UlozDilec_DB98(d, m, barvy, stav);
      stav.Primo("Za uloz dilec  " + stav.Cislo + " " + d.GetDIL());
    });
    stav("Pred afterInsert ");
  }
  // From the first compartment written on, a new main-felling row gets its defaults.
  m.PripojPravidlo(TPravidlo98::TezbaPoVlozeni);
  stav("Koncim UlozOddeleni_DB98 ");
}

bool ZapisZnovu(model::TOddeleni& o, TOvr98& m, TVcetneBarev barvy) {
  // Tried before anything is changed: without the compartment's row there is nothing to hang the
  // changes on, so the call ends with the message and no table is touched.
  if (!Nastav(m, o)) {
    ZpravaVuz(" Nepodařilo se mi nastavit oddělení " + std::to_string(o.GetODD()) +
           " pravděpodobně není vyplněna vazba v tabulce ODDELENI.DB. Změny nebudou uloženy.");
    return false;
  }
  // The colour columns are added here whatever `barvy` says, while the writer of a whole
  // compartment adds them only when colours are written. The compartment is then sought again, so
  // that the work below does not lean on a position found before the tables were altered.
  m.PridejBarvy();
  if (!Nastav(m, o)) return false;
  // The writer makes every proposal row itself: the species rule would add a second thinning row for a
  // new species of a storey that has thinning rows.
  TBezPravidel bezPravidel(m, {TPravidlo98::DrevinaPoUlozeni});
  if (Editovan(o)) {
    m.TB_ODD.Edit();
    UlozRadekODD_DB98(o, m, barvy);
  }
  PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
    if (Dotcen(d)) ZnovuDilec(d, m, barvy);
  });
  return true;
}

}  // namespace

bool UlozZnovuOddeleni_DB98(model::TOddeleni& o, TOvr98& m, TVcetneBarev barvy) {
  // An RId of −1 marks a compartment that has no row yet. It is appended whole, so the new and
  // edited marks of its elements are not consulted.
  if (o.GetRId() == -1) {
    UlozOddeleni_DB98(o, m, barvy);
    return true;
  }
  // Stays false unless ZapisZnovu runs to its end, and carries its result out of the callback.
  bool zapsano = false;
  ZapisOddeleni(o, [&] { zapsano = ZapisZnovu(o, m, barvy); });
  return zapsano;
}

std::vector<std::string> SkupinyZTabulkyLHP(const std::filesystem::path& tabulka, int odd, const std::string& dil) {
  std::error_code ec;
  // The error code keeps the test from throwing: a missing or unreachable path gives an empty
  // list, just like a table that fails to open.
  if (!std::filesystem::is_regular_file(tabulka, ec)) return {};
  // The table has a session of its own, apart from the compartment store's. It is declared after
  // the session and therefore destroyed before it.
  db::TSession session;
  db::TTable t(session);
  // The folder serves as the database and the file name as the table: "maps/P0110.DBF" opens table
  // "P0110.DBF" in "maps".
  t.SetDatabaseName(tabulka.parent_path().string());
  t.SetTableName(tabulka.filename().string());
  try {
    t.Open();
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    return {};
  }
  const std::string pismeno = common::Trimmed(dil);
  // SKUPINA holds the list of the groups to merge; the rows come in its order.
  const auto seznamy = [&](const char* sloupec) {
    std::vector<std::string> v;
    const db::TField* f = t.FindField(sloupec);
    const db::TField* o = t.FindField("ODDELENI");
    const db::TField* skupina = t.FindField("SKUPINA");
    // A missing column gives an empty list and no error. A table without POROST thus falls through
    // to the search by DILEC.
    if (!f || !o || !skupina) return v;
    for (t.First(); !t.Eof(); t.Next())
      if (common::NaCeleCislo(common::Trimmed(o->AsString())) == odd && common::Trimmed(f->AsString()) == pismeno)
        v.push_back(skupina->AsString());
    // The lists are ordered as text, not as numbers, so "10" comes before "2". Equal lists are all
    // kept, and each of them reaches the merge.
    std::stable_sort(v.begin(), v.end());
    return v;
  };
  std::vector<std::string> v = seznamy("POROST");
  // DILEC is a fallback for the whole subcompartment: a single match in POROST is enough for DILEC
  // not to be searched, and the results of the two columns are never mixed.
  return v.empty() ? seznamy("DILEC") : v;
}

void NactiPopisyZTabulkyLHP(const std::filesystem::path& tabulka, model::TOddeleni& o,
                            const std::function<void(model::TDilec&, const std::string&)>& sluc) {
  // The table is opened and searched anew for each subcompartment. The lists are complete and the
  // table is closed before `sluc` runs, so the merge may change the stand groups without
  // disturbing the search.
  PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
    for (const std::string& seznam : SkupinyZTabulkyLHP(tabulka, o.GetODD(), d.GetDIL())) sluc(d, seznam);
  });
}

}  // namespace dozizi::stores::vuz
