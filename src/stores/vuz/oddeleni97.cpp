// oddeleni97.cpp — the VUZ 97 header row, whole compartments (reading and appending) and code lists.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/designations.h"
#include "common/rowid.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "model/calc/pravidla.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/radky97.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

using model::TLesniPrvek;

// Callable handed down the reading steps, so that each can send its text to ZobrazStavVuz under
// one shared switch. NactiOddeleni_db takes the switch from its caller, NactiOddeleniVuz97DleCisla
// turns it off and UlozCeleOddeleni97 turns it on.
struct TStav97 {
  bool DoPole;
  void operator()(const std::string& text) const { ZobrazStavVuz(DoPole, text); }
};

// --- reading

void NactiDreviny97(model::TEtaz& et, TOvr& m) {
  db::TTable& t = m.TB_DR;
  model::TDrevinaMN* mn = et.GetDrevinaMN();
  for (t.First(); !t.Eof(); t.Next()) {
    // The normalized code is the key of the set, so rows that spell one species differently meet
    // on the same element. The spelling of the row itself is needed again only for the messages
    // below.
    const std::string kod = common::NormalizovanaZkratka(t.FieldByName("DR_ZKR").AsString());
    // Only exactly 100 makes a row a snag; a row with 99 is still handled as living.
    const bool souse = t.FieldByName("PROC_SOUS").AsInteger() == 100;
    std::string klic = kod;
    // After SetNovyPrvek a null current element is taken to mean that the key is already in use.
    // The same reading of null serves the other sets in this file.
    mn->SetNovyPrvek(klic);
    bool sloucena = false;
    if (!mn->GetAktualni()) {
      // The code is taken: a snag species (PROC_SOUS 100) makes way under the code followed by "s";
      // a living row following a living row of the code replaces its values.
      mn->SetJmenoAktualnihoPrvku(kod);
      // The earlier holder is a snag, so it gives up the plain code and the present row takes it.
      // With BK at 100 followed by BK at 0, the first is renamed to BKs and the second becomes BK.
      if (model::TDrevina* byla = mn->GetAktualni(); byla && CtiCele(*byla, "PROC_SOUS") == 100) {
        byla->SetName(mn->GetPredponaName() + " " + common::Trimmed(kod) + "s DREV");
        mn->SetNovyPrvek(kod);
      }
      // Here the code is still held by a living row read earlier, so the snag row takes the
      // suffixed key instead. With BK at 0 followed by BK at 100, the second row is created as
      // BKs. The BylNoveVytvoren test keeps out the case where the step above has just made a new
      // element.
      if (souse && mn->GetAktualni() && !mn->GetAktualni()->BylNoveVytvoren()) {
        klic = common::Trimmed(kod) + "s";
        mn->SetNovyPrvek(klic);
      }
      // True only when a living row meets a living holder: both snag cases end either with a newly
      // created element or with none.
      sloucena = mn->GetAktualni() && !mn->GetAktualni()->BylNoveVytvoren();
    }
    model::TDrevina* d = mn->GetAktualni();
    // No element is left when the suffixed key is taken as well, for instance by a second snag row
    // after a living row of the same code. The row is skipped either way; the duplicate message is
    // added only if RadekJinakZapsany returned false. The continue also passes over the damage
    // rows of that species.
    if (!d) {
      if (!RadekJinakZapsany(m, *mn, t, "DR_ZKR", t.FieldByName("DR_ZKR").AsString(), common::TUrovenKlice::Drevina,
                             "dřeviny", model::OznaceniProUzivatele(et)))
        m.VynechRadek(et.GetCeleOznaceni() + " vyskytuje se duplicitní drevina. " + VazbaIdRadku(t));
      continue;
    }
    if (sloucena) {
      // The row may write the code otherwise than the one before it ("bk" beside "BK").
      const std::string zapsany = t.FieldByName("DR_ZKR").AsString();
      const std::string& drzeny = d->GetPuvodni_oznaceni();
      // The message is put together before the row is loaded into the same element, while the
      // element still describes the earlier row.
      m.VynechRadek("Tabulka DREVINA.DB, sloupec DR_ZKR: " + d->GetCeleOznaceni() + " vyskytuje se opakovaně" +
                    (zapsany != drzeny ? ", klíč \"" + zapsany + "\" je klíč \"" + drzeny + "\" řádku před ním zapsaný jinak"
                                       : std::string()) +
                    "; hodnoty řádku " + VazbaIdRadku(t) + " nahradily předchozí.");
    }
    NactiRadekDREV_97(*d, m);
    // The suffixed name is set after the row has been loaded and before the damage rows are read,
    // so messages about them already refer to the renamed element.
    if (klic != kod) d->SetName(mn->GetPredponaName() + " " + klic);
    db::TTable& p = m.Tb_Poskoz;
    // Damage rows are added to whatever element was chosen above. When a living row replaced an
    // earlier one, the damage of both rows gathers in one set, and a type already present is
    // reported instead of being loaded twice.
    for (p.First(); !p.Eof(); p.Next()) {
      const std::string druh = p.FieldByName("Druh_poskozeni").AsString();
      model::TPoskozeniMN* pmn = d->GetPoskozeniMN();
      pmn->SetNovyPrvek(druh);
      if (auto* e = pmn->GetAktualni()) NactiRadekPOSKOZ_97(*e, m);
      else m.VynechRadek(d->GetCeleOznaceni() + " vyskytuje se duplicitní označení poškození " + druh + ". vazba=" + p.FieldByName("Vazba").AsString());
    }
  }
  // Reading leaves the last handled species current, so the set is put back on its first one. An
  // empty set is left alone.
  if (mn->GetCount() > 0) mn->SetAktualniPrvek(mn->Get(0));
}

// Reads the storeys of one group, and under each storey first its reforestation rows and then its
// species. The inner loops do not filter by parent themselves: they count on the detail tables
// following the row on which TB_ETAZ stands, so that table must not be moved inside the loop.
void NactiEtaze97(model::TPorostniSkupina& s, TOvr& m) {
  db::TTable& t = m.TB_ETAZ;
  for (t.First(); !t.Eof(); t.Next()) {
    m.NastavRozsahyNavrhu();
    model::TEtazMN* mn = s.GetEtazMN();
    const std::string klic = t.FieldByName("ETAZ").AsString();
    // Two checks guard the key. This one catches a key that is the same by the rule of keys but
    // written otherwise; the null test after SetNovyPrvek catches a plain repetition. A storey
    // refused by either is left out with everything under it.
    if (RadekJinakZapsany(m, *mn, t, "ETAZ", klic,
                          common::TUrovenKlice::Etaz, "etáže", model::OznaceniProUzivatele(s))) continue;
    mn->SetNovyPrvek(klic);
    model::TEtaz* et = mn->GetAktualni();
    if (!et) {
      m.VynechRadek(s.GetCeleOznaceni() + klic + " vyskytuje se duplicitní označení etáže." + "vazba=" +
             t.FieldByName("VAZBA").AsString() + "  id=" + t.FieldByName("ID").AsString());
      continue;
    }
    NactiRadekETAZ_97(*et, m);
    db::TTable& z = m.TB_ZAL;
    for (z.First(); !z.Eof(); z.Next()) {
      model::TZalesneniMN* zmn = et->GetZalesneniMN();
      zmn->SetNovyPrvek(z.FieldByName("N_Zkratka_dreviny").AsString());
      // Reforestation rows are keyed by the species abbreviation, and a repeated one is reported
      // and left out. It does not replace the earlier values as a living species row does in
      // NactiDreviny97.
      if (auto* zal = zmn->GetAktualni()) NactiRadekZAL_97(*zal, m);
      else m.VynechRadek(et->GetCeleOznaceni() + " vyskytuje se duplicitní drevina k zalesnění. " + VazbaIdRadku(z));
    }
    NactiDreviny97(*et, m);
  }
}

// Fills one stand from the row on which TB_Porost stands: its own columns, notes, categories,
// treeless areas and then groups, each with its storeys. The subcompartment is passed only for the
// status text.
void NactiPorost97(model::TPorost& p, TOvr& m, const TStav97& stav, model::TDilec& d) {
  NactiRadekPOR_97(p, m);
  stav("Za NactiPolozkyPorostu_db " + d.GetCeleOznaceni());
  db::TTable& pozn = m.TB_POR_POZN;
  for (pozn.First(); !pozn.Eof(); pozn.Next()) p.GetPOR_TEXT()->Lines.push_back(pozn.FieldByName("POZNAMKA").AsString());
  // The stand's categories are read up to a second row of one mark; that row and every one after it
  // are left out, each named.
  db::TTable& ktg = m.TB_PREKRYV;
  bool dvojiOznaceni = false;
  for (ktg.First(); !ktg.Eof(); ktg.Next()) {
    const std::string klic = ktg.FieldByName("Ktg_str").AsString();
    // With the marks A, B, A, C the first two are loaded, the second A is reported as a duplicate,
    // and C is reported as not read although its own mark is unique.
    if (dvojiOznaceni) {
      m.VynechRadek(p.GetCeleOznaceni() + " KTG:\"" + klic +
                    "\" se nenačte, čtení kategorií porostu skončilo u duplicitního označení. " + VazbaIdRadku(ktg));
      continue;
    }
    model::TKategorie1MN* mn = p.GetKategorie1Mn();
    if (RadekJinakZapsany(m, *mn, ktg, "Ktg_str", klic,
                          common::TUrovenKlice::Jina, "kategorie", model::OznaceniProUzivatele(p))) {
      // A mark that only differs in spelling from one read before ends the reading of categories
      // just as an exact repetition does.
      dvojiOznaceni = true;
      continue;
    }
    mn->SetNovyPrvek(klic);
    if (auto* k = mn->GetAktualni()) {
      NactiRadekKTG_97(*k, m);
    } else {
      m.VynechRadek(p.GetCeleOznaceni() + " KTG:\"" + klic + "\" vyskytuje se duplicitní označení kategorie v překryvu. " + VazbaIdRadku(ktg));
      dvojiOznaceni = true;
    }
  }
  db::TTable& bzl = m.Tb_BZL;
  for (bzl.First(); !bzl.Eof(); bzl.Next())
    NactiBezlesiZRadku(m, p, bzl, [&](model::TBezlesi& e) { NactiRadekBZL_97(e, m); });
  db::TTable& ps = m.TB_SK;
  for (ps.First(); !ps.Eof(); ps.Next()) {
    model::TPorostniSkupinaMN* mn = p.GetPorostniSkupinaMN();
    const std::string klic = ps.FieldByName("PSK").AsString();
    if (RadekJinakZapsany(m, *mn, ps, "PSK", klic,
                          common::TUrovenKlice::Skupina, "skupiny", model::OznaceniProUzivatele(p))) continue;
    mn->SetNovyPrvek(klic);
    model::TPorostniSkupina* s = mn->GetAktualni();
    // A refused group is skipped before NactiEtaze97, so its storeys, species and proposals are
    // not read either.
    if (!s) {
      m.VynechRadek(p.GetCeleOznaceni() + " vyskytuje se duplicitní označení porostní skupiny. " + VazbaIdRadku(ps));
      continue;
    }
    NactiRadekPSK_97(*s, m);
    NactiEtaze97(*s, m);
  }
}

// The stand other land and remaining area of the compartment go to: the first stand of the row's
// owner, else the compartment's first stand.
model::TPorost* CilovyPorost(model::TOddeleni& o, const db::TTable& t, model::TPorost* prvni) {
  // Owners match only if both the code and the kind agree. The code is compared as a number, so a
  // stand holding 012 matches a row holding 12. A row with a null code matches only a stand whose
  // code is blank, and a stand whose code is not a number matches no row.
  const db::TField& kod = t.FieldByName("MAJ_KOD");
  const std::int64_t druh = t.FieldByName("MAJ_DRUH").AsInteger();
  model::TPorost* nalezeny = nullptr;
  PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
    PrvkyMnoziny<model::TPorost>(d.GetPorostMN(), [&](model::TPorost& p) {
      // The walk over the set goes on after a match, so this return is what keeps the first
      // matching stand from being replaced by a later one.
      if (nalezeny) return;
      const std::string k = common::BezMezer(CtiText(p, "MAJ_KOD"));
      const bool stejnyKod = kod.IsNull() ? k.empty() : (!k.empty() && common::JeCislo(k) && common::NaReal(k) == kod.AsFloat());
      if (stejnyKod && CtiCele(p, "MAJ_DRUH") == druh) nalezeny = &p;
    });
  });
  // The result is null when nothing matched and the compartment has no first stand; both loops in
  // Nacti test for that.
  return nalezeny ? nalezeny : prvni;
}

// Builds the whole compartment from the row on which TB_ODD stands and returns it to the caller,
// who then owns it. Null means that the table has no rows or stands past its end. Other land and
// remaining area come last, because CilovyPorost can choose their stand only once all stands and
// their owners are loaded.
model::TOddeleni* Nacti(TOvr& m, const TStav97& stav) {
  db::TTable& t = m.TB_ODD;
  if (BezRadku(t) || t.Eof()) return nullptr;
  PostujKdyzEdituje(t);
  stav("V NactiOddeleni_db ");
  auto* o = new model::TOddeleni();
  // Until it is returned, the compartment is held only by the raw pointer, so an exception from a
  // loader must delete it before passing on.
  try {
    NactiRadekODD_97(*o, m);
    stav("Za NactiPolozkyOddeleni_db " + std::to_string(o->GetODD()));
    db::TTable& dl = m.TB_DL;
    for (dl.First(); !dl.Eof(); dl.Next()) {
      model::TDilecMN* dmn = o->GetDilecMN();
      const std::string klic = dl.FieldByName("DIL").AsString();
      // A subcompartment row holds nothing but its key: a row whose key is by the rule of a key that
      // of a subcompartment read before gives that subcompartment its stands.
      const bool jinak =
          RadekJinakZapsany(m, *dmn, dl, "DIL", klic,
                            common::TUrovenKlice::Dilec, "dílce", model::OznaceniProUzivatele(*o), true);
      // When the key was recognised as one read before, no new element is made and the row itself
      // is not loaded; the current element is then the earlier subcompartment, and the stands
      // below are added to it.
      if (!jinak) dmn->SetNovyPrvek(klic);
      model::TDilec* d = dmn->GetAktualni();
      if (!d) continue;
      if (!jinak) NactiRadekDIL_97(*d, m);
      stav("Za NactiPolozkyDilce_db " + d->GetCeleOznaceni());
      db::TTable& por = m.TB_Porost;
      for (por.First(); !por.Eof(); por.Next()) {
        model::TPorostMN* pmn = d->GetPorostMN();
        const std::string cisloPorostu = por.FieldByName("POR").AsString();
        // Numbers of stands are checked within one subcompartment only, so the same number may
        // occur again in another one.
        if (RadekJinakZapsany(m, *pmn, por, "POR", cisloPorostu,
                              common::TUrovenKlice::Porost, "porostu", model::OznaceniProUzivatele(*d))) continue;
        pmn->SetNovyPrvek(cisloPorostu);
        model::TPorost* p = pmn->GetAktualni();
        if (!p) {
          m.VynechRadek(d->GetCeleOznaceni() + " vyskytuje se duplicitní označení porostu. " + VazbaIdRadku(por));
          continue;
        }
        NactiPorost97(*p, m, stav, *d);
      }
    }
    dl.First();
    // The call comes before prvni is taken, since prvni is simply the current stand of the current
    // subcompartment. It stays null if either set has no current element, and the land rows then
    // have only an owner match to rely on.
    o->NastavNeboVytvorPrvniPorost();
    model::TPorost* prvni = nullptr;
    if (auto* d = o->GetDilecMN()->GetAktualni()) prvni = d->GetPorostMN()->GetAktualni();
    db::TTable& jp = m.Tb_jine;
    // Land rows of a compartment without a stand have no stand to go under: each is left out, named.
    const auto bezPorostu = [&](const db::TTable& t, const char* klic) {
      m.VynechRadek("ODD " + std::to_string(o->GetODD()) + " " + klic + " " + t.FieldByName(klic).AsString() +
                    " se nenačte, oddělení nemá porost, pod který by patřil. " + VazbaIdRadku(t));
    };
    for (jp.First(); !jp.Eof(); jp.Next()) {
      // The stand is chosen anew for each row, so the land of one compartment can be spread over
      // several stands according to its owners.
      model::TPorost* p = CilovyPorost(*o, jp, prvni);
      if (!p) {
        bezPorostu(jp, "JP");
        continue;
      }
      model::TJinyPozemekMN* mn = p->GetJinyPozemekMN();
      // Other land is entered through SetNovyPrvekVzdy and has no duplicate message, unlike the
      // remaining area below, where a repeated mark is left out.
      mn->SetNovyPrvekVzdy(jp.FieldByName("JP").AsString());
      if (auto* j = mn->GetAktualni()) {
        stav("Za jinypozemek " + j->GetCeleOznaceni());
        NactiRadekJP_97(*j, m);
      }
    }
    db::TTable& ost = m.Tb_OST;
    for (ost.First(); !ost.Eof(); ost.Next()) {
      stav("Pred ostatni ");
      model::TPorost* p = CilovyPorost(*o, ost, prvni);
      if (!p) {
        bezPorostu(ost, "OST");
        continue;
      }
      model::TOstatniMN* mn = p->GetOstatniMN();
      const std::string klic = ost.FieldByName("OST").AsString();
      // A mark must be unique only within its target stand: two rows with the same mark but
      // different owners can both be loaded if the owners lead to different stands.
      mn->SetNovyPrvek(klic);
      model::TOstatni* e = mn->GetAktualni();
      if (!e) {
        m.VynechRadek(p->GetCeleOznaceni() + " OST " + klic + " vyskytuje se duplicitní označení ostatní plochy; řádek se nenačte. " +
               VazbaIdRadku(ost));
        continue;
      }
      stav("Za Ostatni " + e->GetCeleOznaceni());
      NactiRadekOST_97(*e, m);
    }
  } catch (...) {
    delete o;
    throw;
  }
  o->SetName("ODD " + std::to_string(o->GetODD()));
  return o;
}

// --- writing

// The writer of a whole compartment, below.
void UlozCeleOddeleni97(model::TOddeleni& o, TOvr& m);

// Turns a request to stop into an exception. It is called before the row of a subcompartment or of
// a stand is added, so the writing loops here break off between stands and not inside one. The
// exception leaves UlozCeleOddeleni97 through the callback given to ZapisOddeleni.
void Zastav() {
  if (ui::StopRequested()) throw EPrikazPrerusen("Příkaz byl zastaven.");
}

// The writers share one order: mark the element as being written, add a row of its kind, take over
// the row's id, then fill the columns. Children follow only after that, because they hang under
// the row just added and may need its id.
void UlozEtaz97(model::TEtaz& et, TOvr& m) {
  const TZapisovanyPrvek psany(et);
  m.PridejRadek(TRadek97::Etaz);
  VezmiIdRadku(et, m.TB_ETAZ);
  UlozRadekETAZ_97(et, m);
  // One pair of flags serves all species of the storey and starts as true again for the next
  // storey; declaring it inside the walk would make each species count as the first.
  bool prvniTV = true, prvniTO = true;
  PrvkyMnoziny<model::TDrevina>(et.GetDrevinaMN(), [&](model::TDrevina& d) {
    const TZapisovanyPrvek psany(d);
    m.PridejRadek(TRadek97::Drev);
    VezmiIdRadku(d, m.TB_DR);
    UlozRadekDREV_97(d, m, prvniTV, prvniTO);
    // Repeated damage types are removed from the model's own set before the walk, so the element
    // being saved changes too, not only the rows written from it.
    if (model::TPoskozeniMN* pmn = d.GetPoskozeniMN()) model::ZrusDuplicitniPoskozeni(*pmn);
    PrvkyMnoziny<model::TPoskozeni>(d.GetPoskozeniMN(), [&](model::TPoskozeni& p) {
      const TZapisovanyPrvek psany(p);
      const std::int64_t druh = p.GetPOSKOZ_D();
      // The type is set from within PridejRadek, as part of adding the row, and not afterwards
      // with the other columns.
      m.PridejRadek(TRadek97::Posk, [druh](db::TTable& t) { t.FieldByName("Druh_poskozeni").SetAsInteger(druh); });
      // The link uses the id that the species received from VezmiIdRadku above, so it cannot be
      // set before the species row exists.
      p.SetVazba(d.GetRId());
      UlozRadekPOSKOZ_97(p, m);
    });
  });
  PrvkyMnoziny<model::TZalesneni>(et.GetZalesneniMN(), [&](model::TZalesneni& z) {
    const TZapisovanyPrvek psany(z);
    const std::string druh = common::BezMezer(CtiText(z, "ZAL_DRUH"));
    // The kind of proposal is also given while the row is being added. It matters later as well:
    // ProjdiNenesene97 makes it part of the row's key, and NeneseneSloupce97 chooses the kept
    // columns by it.
    m.PridejRadek(TRadek97::Navrh, [&](db::TTable& t) {
      t.FieldByName("N_Druh_vykonu").SetAsInteger(common::NaCeleCislo(druh));
    });
    VezmiIdRadku(z, m.Tb_navrh1);
    UlozRadekZAL_97(z, m);
  });
}

void UlozPorost97(model::TPorost& p, TOvr& m) {
  const TZapisovanyPrvek psany(p);
  m.PridejRadek(TRadek97::Por);
  VezmiIdRadku(p, m.TB_Porost);
  UlozRadekPOR_97(p, m);
  PrvkyMnoziny<model::TKategorie1>(p.GetKategorie1Mn(), [&](model::TKategorie1& k) {
    const TZapisovanyPrvek psany(k);
    m.PridejRadek(TRadek97::Prekryv);
    VezmiIdRadku(k, m.TB_PREKRYV);
    UlozRadekKTG_97(k, m);
  });
  PrvkyMnoziny<model::TBezlesi>(p.GetBezlesiMN(), [&](model::TBezlesi& b) {
    const TZapisovanyPrvek psany(b);
    m.PridejRadek(TRadek97::Bezlesi);
    VezmiIdRadku(b, m.Tb_BZL);
    UlozRadekBZL_97(b, m);
  });
  PrvkyMnoziny<model::TPorostniSkupina>(p.GetPorostniSkupinaMN(), [&](model::TPorostniSkupina& s) {
    const TZapisovanyPrvek psany(s);
    m.PridejRadek(TRadek97::PS);
    VezmiIdRadku(s, m.TB_SK);
    UlozRadekPSK_97(s, m);
    // Storeys are written inside the callback of their group, while the row just added to TB_SK is
    // still the one they belong to. Writing all groups first would put every storey under the last
    // one.
    PrvkyMnoziny<model::TEtaz>(s.GetEtazMN(), [&](model::TEtaz& et) { UlozEtaz97(et, m); });
  });
  // Other land and remaining area hang under the compartment.
  PrvkyMnoziny<model::TJinyPozemek>(p.GetJinyPozemekMN(), [&](model::TJinyPozemek& j) {
    const TZapisovanyPrvek psany(j);
    m.PridejRadek(TRadek97::JinyPozemek);
    VezmiIdRadku(j, m.Tb_jine);
    UlozRadekJP_97(j, m);
  });
  PrvkyMnoziny<model::TOstatni>(p.GetOstatniMN(), [&](model::TOstatni& o) {
    const TZapisovanyPrvek psany(o);
    m.PridejRadek(TRadek97::Ostatni);
    VezmiIdRadku(o, m.Tb_OST);
    UlozRadekOST_97(o, m);
  });
}

// --- code lists

template <class T>
T* PridejPrvek(model::TLesniMnozina* mn, const std::string& jmeno) {
  // Makes an element, names it and hands it to the set; the returned pointer is only for filling
  // it in. No check for a name already in use is made here.
  auto* e = new T();
  e->SetName(jmeno);
  mn->AddElement(e);
  return e;
}

std::string Text97(const db::TTable& t, const char* s) {
  // A column the table lacks reads as empty text, so code lists with fewer columns can still be
  // loaded.
  const db::TField* f = t.FindField(s);
  return f ? common::Trimmed(f->AsString()) : std::string();
}

}  // namespace

// --- header

void NactiLHCzVuz97(model::TLHC& lhc, TOvr& m) {
  db::TTable& t = m.TB_LHC;
  // The code comes from a floating-point column and is rounded to the nearest whole number,
  // because plain truncation would turn 1234.9999 into 1234.
  PisCele(lhc, "LHC_KOD", std::llround(t.FieldByName("LHC_KOD").AsFloat()));
  for (const char* s : {"LHC_NAZ", "LHP_OD", "LHP_DO"}) PisText(lhc, s, t.FieldByName(s).AsString());
  const db::TField* to = t.FindField("ETAT_TO");
  const db::TField* tv = t.FindField("ETAT_TV");
  // The two values stand or fall together: if either column is missing, both become -1, even
  // though the other could be read.
  PisCele(lhc, "ETAT_TO", to && tv ? std::llround(to->AsFloat()) : -1);
  PisCele(lhc, "ETAT_TV", to && tv ? std::llround(tv->AsFloat()) : -1);
  const std::string puvod = common::Trimmed(t.FieldByName("Puv_Dat").AsString());
  // An empty origin or 0 becomes VUZ 97. Trimming serves only this test; any other text is stored
  // as it was read.
  PisText(lhc, "PUVOD_DAT", puvod.empty() || puvod == "0" ? std::string("VUZ 97") : t.FieldByName("Puv_Dat").AsString());
}

void UlozLHCdoVuz97(model::TLHC& lhc, TOvr& m) {
  db::TTable& t = m.TB_LHC;
  // A table already in insert state has its unfinished row filled in. Otherwise the first row is
  // edited, or a new one is made if there is none, so the header stays a single row.
  if (t.State() != db::TDataSetState::Insert) {
    PostujKdyzEdituje(t);
    t.First();
    if (t.IsEmpty()) {
      t.Insert();
      PridelNoveID(m.TB_ID, t, "LHC");
      // The row is put into edit state again after PridelNoveID, since the assignments below need
      // an editable row.
      t.Edit();
    } else {
      t.Edit();
    }
  }
  t.FieldByName("LHC_KOD").SetAsFloat(static_cast<double>(CtiCele(lhc, "LHC_KOD")));
  m.PisTextDoSloupce(t, t.FieldByName("LHC_NAZ"), CtiText(lhc, "LHC_NAZ"), "1");
  for (const char* s : {"LHP_OD", "LHP_DO"}) PisDatumPlanu(t.FieldByName(s), CtiText(lhc, s));
  for (const char* s : {"ETAT_TO", "ETAT_TV", "ETAT"}) {
    db::TField* f = t.FindField(s);
    // If ETAT_TV is missing, for example, ETAT_TO is written but ETAT is not, even where the table
    // has that column.
    if (!f) break;   // the first missing one ends the group
    f->SetAsFloat(static_cast<double>(CtiCele(lhc, s)));
  }
  t.FieldByName("Puv_Dat").SetAsFittingText(CtiText(lhc, "PUVOD_DAT"));
  t.Post();
}

// --- compartments

model::TOddeleni* NactiOddeleni_db(TOvr& m, bool sPoleStavu) { return Nacti(m, TStav97{sPoleStavu}); }

model::TOddeleni* NactiOddeleniVuz97DleCisla(std::string_view cislo, TOvr& m) {
  db::TTable& t = m.TB_ODD;
  // A number that is blank or not numeric is refused before the table is moved.
  if (BezRadku(t) || !common::JeCislo(common::BezMezer(cislo))) return nullptr;
  const db::TValue lhc = !BezRadku(m.TB_LHC) ? m.TB_LHC.FieldByName("ID").Value() : db::TValue{};
  PostujKdyzEdituje(t);
  t.FindNearest({lhc, db::TValue{static_cast<std::int64_t>(common::NaCeleCislo(common::BezMezer(cislo)))}});
  // FindNearest stops at the nearest following row when there is no exact one: looking for 15
  // among 14 and 17 lands on 17. The parent and the number are therefore compared again. The
  // number is compared as text with the argument as given, so 015 does not match a row holding 15.
  if (t.Eof() || t.FieldByName("VAZBA").Value() != lhc || t.FieldByName("ODD").AsString() != cislo) return nullptr;
  return Nacti(m, TStav97{false});
}

void UlozOddeleni_db(model::TOddeleni& o, TOvr& m) {
  ZapisOddeleni(o, [&] { UlozCeleOddeleni97(o, m); });
}

namespace {

void UlozCeleOddeleni97(model::TOddeleni& o, TOvr& m) {
  const TStav97 stav{true};
  // A local object, so it ends with the function on every way out, also when Zastav throws in the
  // middle of the write.
  TBezPravidel97 bezPravidel(m);
  m.PridejRadek(TRadek97::Odd);
  VezmiIdRadku(o, m.TB_ODD);
  UlozRadekODD_97(o, m);
  PrvkyMnoziny<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& d) {
    const TZapisovanyPrvek psany(d);
    Zastav();
    m.PridejRadek(TRadek97::Dil);
    VezmiIdRadku(d, m.TB_DL);
    UlozRadekDIL_97(d, m);
    PrvkyMnoziny<model::TPorost>(d.GetPorostMN(), [&](model::TPorost& p) {
      stav("Pred uloz porost  " + p.GetCeleOznaceni());
      Zastav();
      UlozPorost97(p, m);
    });
  });
}

}  // namespace

// --- write-back: what the model does not carry

namespace {

// The columns of a row that the model neither reads nor writes; a write-back that replaces the row
// keeps their values. For a proposal row they depend on its kind.
std::vector<const char*> NeneseneSloupce97(TRadek97 druh, const db::TTable& t) {
  switch (druh) {
    case TRadek97::Por: return {"Ktg_str"};
    case TRadek97::PS: return {"MAJ_KOD", "OLH"};
    case TRadek97::Etaz: return {"HOSP_ZP"};
    case TRadek97::Navrh: {
      // The kind is read from the row itself, so the table must stand on the proposal in question.
      // Kinds outside 0 to 7 and 10 to 12 have no columns listed here and nothing of theirs is
      // kept.
      const std::int64_t vykon = t.FieldByName("N_Druh_vykonu").AsInteger();
      if (vykon == 10) return {"N_Procento", "N_ObjemHa", "Pocet_Zasahu", "Druh"};
      if (vykon == 11) return {"Duvod", "Druh"};
      if (vykon == 12) return {"N_Objem", "N_Procento", "N_ObjemHa", "Duvod", "Druh", "ZpZadTV"};
      if (vykon >= 0 && vykon <= 7) return {"N_Nalehavost", "N_Objem", "N_ObjemHa", "Pocet_Zasahu", "Duvod", "Druh"};
      return {};
    }
    default: return {};
  }
}

// The rows of the compartment on which ODDELENI stands that hold columns the model does not carry,
// each under a key made of the marks of its row and of the rows above it (the n-th row of a mark
// under one parent numbered), which a row written anew for the same element has too.
void ProjdiNenesene97(TOvr& m, const std::function<void(TRadek97, db::TTable&, const std::string&)>& f) {
  const auto text = [](const db::TTable& t, const char* sloupec) { return common::Trimmed(t.FieldByName(sloupec).AsString()); };
  // "<parent>/<mark>#<n>": n counts the rows of that mark under the parent.
  const auto klic = [](std::map<std::string, int>& poradi, const std::string& rodic, const std::string& oznaceni) {
    const std::string k = rodic + "/" + oznaceni;
    // The count starts at 0. A first subcompartment A gives /A#0, its stand 1 gives /A#0/1#0, and
    // a second row of stand 1 under it gives /A#0/1#1. The number pairs rows correctly only if
    // rows sharing a mark come in the same order in both walks.
    return k + "#" + std::to_string(poradi[k]++);
  };
  // The writer leaves its last rows in edit state.
  for (db::TTable* t : {&m.TB_ODD, &m.TB_DL, &m.TB_Porost, &m.TB_POR_POZN, &m.TB_PREKRYV, &m.Tb_BZL, &m.TB_SK,
                        &m.TB_PS_POZN, &m.TB_ETAZ, &m.TB_DR, &m.Tb_Poskoz, &m.Tb_navrh1, &m.TB_NAVRH, &m.TB_TEZOB,
                        &m.TB_Pror, &m.TB_ZAL, &m.Tb_jine, &m.Tb_OST})
    if (t->Active()) PostujKdyzEdituje(*t);
  // One map serves the whole walk. Since each key begins with the full key of its parent, counts
  // under different parents cannot mix.
  std::map<std::string, int> poradi;
  for (m.TB_DL.First(); !m.TB_DL.Eof(); m.TB_DL.Next()) {
    const std::string dil = klic(poradi, "", text(m.TB_DL, "DIL"));
    for (m.TB_Porost.First(); !m.TB_Porost.Eof(); m.TB_Porost.Next()) {
      const std::string por = klic(poradi, dil, text(m.TB_Porost, "POR"));
      // The callback receives the table standing on the row. It may edit and post that row, but
      // must not move the table, because the loops go on from its position.
      f(TRadek97::Por, m.TB_Porost, por);
      for (m.TB_SK.First(); !m.TB_SK.Eof(); m.TB_SK.Next()) {
        const std::string psk = klic(poradi, por, text(m.TB_SK, "PSK"));
        f(TRadek97::PS, m.TB_SK, psk);
        for (m.TB_ETAZ.First(); !m.TB_ETAZ.Eof(); m.TB_ETAZ.Next()) {
          const std::string etaz = klic(poradi, psk, text(m.TB_ETAZ, "ETAZ"));
          f(TRadek97::Etaz, m.TB_ETAZ, etaz);
          db::TTable& n = m.Tb_navrh1;
          for (n.First(); !n.Eof(); n.Next())
            f(TRadek97::Navrh, n, klic(poradi, etaz, text(n, "N_Druh_vykonu") + " " + text(n, "N_Zkratka_dreviny")));
        }
      }
    }
  }
}

using TNenesene97 = std::map<std::string, std::vector<std::pair<const char*, db::TValue>>>;

// Copies the values out before the old rows are deleted. Rows without any such column get no
// entry, so an empty result means that there is nothing to put back.
TNenesene97 ZapamatujNenesene97(TOvr& m) {
  TNenesene97 v;
  ProjdiNenesene97(m, [&](TRadek97 druh, db::TTable& t, const std::string& klic) {
    // The column names are string literals, so the pointers kept in the map stay valid after the
    // vector returned here is gone. Columns the table lacks are passed over.
    for (const char* sloupec : NeneseneSloupce97(druh, t))
      if (const db::TField* f = t.FindField(sloupec)) v[klic].push_back({sloupec, f->Value()});
  });
  return v;
}

void VratNenesene97(TOvr& m, const TNenesene97& v) {
  ProjdiNenesene97(m, [&](TRadek97, db::TTable& t, const std::string& klic) {
    const auto it = v.find(klic);
    // A row without a remembered counterpart, such as a newly added storey, is left as the writer
    // made it. Values remembered for an element no longer in the model are dropped.
    if (it == v.end()) return;
    t.Edit();
    for (const auto& [sloupec, hodnota] : it->second) t.FieldByName(sloupec).SetValue(hodnota);
    t.Post();
  });
}

}  // namespace

bool NajdiOddeleni97(TOvr& m, std::int64_t odd) {
  db::TTable& t = m.TB_ODD;
  // A range left on the table could hide the wanted compartment, so it is lifted before the
  // search.
  t.CancelRange();
  PostujKdyzEdituje(t);
  const db::TValue lhc = !BezRadku(m.TB_LHC) ? m.TB_LHC.FieldByName("ID").Value() : db::TValue{};
  t.FindNearest({lhc, db::TValue{odd}});
  // On success TB_ODD stands on the compartment, which SmazAktualniOddeleni97 and the walks over
  // kept columns rely on. On failure the table has been moved all the same. The comparison is
  // needed because FindNearest may stop at another compartment or another parent.
  return !t.Eof() && t.FieldByName("VAZBA").Value() == lhc && t.FieldByName("ODD").AsInteger() == odd;
}

void SmazAktualniOddeleni97(TOvr& m) {
  // The category rows hang under the stands, which the module's delete leaves them without.
  PostujKdyzEdituje(m.TB_DL);
  // This has to come before SmazOddeleni: the category rows are reached by standing on each stand
  // in turn, which is no longer possible once the stands are deleted. TB_ODD must already stand on
  // the compartment to be deleted.
  for (m.TB_DL.First(); !m.TB_DL.Eof(); m.TB_DL.Next())
    for (m.TB_Porost.First(); !m.TB_Porost.Eof(); m.TB_Porost.Next()) m.SmazVsechnyRadky(m.TB_PREKRYV);
  m.SmazOddeleni();
}

bool SmazOddeleniVuz97(model::TOddeleni& oddeleni, TOvr& m) {
  if (!NajdiOddeleni97(m, oddeleni.GetODD())) return false;
  SmazAktualniOddeleni97(m);
  return true;
}

// Replaces the stored compartment with the model's: remember the columns the model does not carry,
// delete, write anew, then put the columns back. A compartment not yet stored is simply written,
// and the result is true in that case as well.
bool UlozZnovuOddeleniVuz97(model::TOddeleni& oddeleni, TOvr& m) {
  TNenesene97 nenesene;
  if (NajdiOddeleni97(m, oddeleni.GetODD())) {
    nenesene = ZapamatujNenesene97(m);
    SmazAktualniOddeleni97(m);
  }
  UlozOddeleni_db(oddeleni, m);
  // The compartment is searched for again, because the walk that restores the values starts from
  // the row on which TB_ODD stands, and the old row is gone.
  if (!nenesene.empty() && NajdiOddeleni97(m, oddeleni.GetODD())) VratNenesene97(m, nenesene);
  return true;
}

// --- code lists

void NastavCiselnik97(common::tciselnik& c, TOvr& m) {
  // The code list object receives pointers to tables that belong to m, so it must not use them
  // after m is gone.
  c.SetTb_HS(&m.Tb_HS);
  c.Settb_Majetky(&m.tb_Majetky);
  c.Settb_Katastry(&m.tb_Katastry);
  c.Settb_OLH(&m.Tb_OLH);
  c.SetTb_OrgUr1(&m.TB_ORGUR1);
  c.SetTb_OrgUr2(&m.TB_ORGUR2);
  c.SetTB_Mel_Drev(&m.Tb_MelDrev);
  c.SetTb_PorKtg1(m.TabulkaCiselniku("KATEGPOR.DB", true));
}

void NactiCiselnikyVuz97(model::TCiselRovez& c, TOvr& m) {
  // A set made here is registered twice, as an element of c and as its manager list, so that both
  // ways of reaching it lead to the same object.
  if (!c.GetOLHMN()) {
    auto* mn = new model::TOLHMN();
    c.AddElement(mn);
    c.SetOLHMN(mn);
  }
  // The table is read only into an empty set, so a repeated call neither doubles the managers nor
  // overwrites those already loaded. The stand-type list below follows the same rule.
  if (c.GetOLHMN()->GetCount() == 0 && m.Tb_OLH.Active()) {
    db::TTable& t = m.Tb_OLH;
    for (t.First(); !t.Eof(); t.Next()) {
      // The manager's own code is in ICO_RC; Kod is only its place in the list.
      std::string kod = Text97(t, "ICO_RC");
      if (kod.empty()) kod = Text97(t, "Kod");
      auto* e = PridejPrvek<model::TOLH>(c.GetOLHMN(), kod);
      e->FKOD = kod;
      e->FJMENO = Text97(t, "POPIS");
      e->FOKR_URAD = Text97(t, "OKR_URAD");
      e->FCIS_LIC = Text97(t, "CIS_LIC");
    }
  }
  if (!c.GetcisHsMN()) {
    auto* mn = new model::TCisHsMN();
    c.AddElement(mn);
    c.SetcisHsMN(mn);
  }
  if (c.GetcisHsMN()->GetCount() == 0 && m.Tb_HS.Active()) {
    db::TTable& t = m.Tb_HS;
    for (t.First(); !t.Eof(); t.Next()) {
      auto* e = PridejPrvek<model::TCisHs>(c.GetcisHsMN(), Text97(t, "CISLO_HS"));
      e->FCISLO_HS = static_cast<std::int32_t>(t.FieldByName("CISLO_HS").AsInteger());
      e->FNAZEV_HS = Text97(t, "NAZEV_HS");
      e->FOBMYTI = static_cast<std::int32_t>(std::llround(t.FieldByName("OBMYTI").AsFloat()));
      e->FOBN_DOBA = static_cast<std::int32_t>(std::llround(t.FieldByName("OBN_DOBA").AsFloat()));
      e->FMZD = static_cast<std::int32_t>(std::llround(t.FieldByName("POD_MEL_DR").AsFloat()));
    }
  }
  for (auto [t, mn] : {std::pair{&m.TB_ORGUR1, c.GetOrgUr1MN()}, {&m.TB_ORGUR2, c.GetOrgUr2MN()}}) {
    // Unlike the two lists above, a missing set is not created here; its level is skipped, as it
    // is when the table is not open.
    if (!mn || !t->Active()) continue;
    for (t->First(); !t->Eof(); t->Next()) {
      auto* e = PridejPrvek<model::TOrgUr>(mn, Text97(*t, "KOD") + " - " + Text97(*t, "POPIS"));
      e->FKod = Text97(*t, "KOD");
      e->FPopis = Text97(*t, "POPIS");
    }
  }
}

// Writes the lists selected in ktere. A list that is not selected or has no set leaves its table
// untouched, whereas a set that exists but is empty still goes through PrepisTabulku. Owners are
// the exception: their table is added to and not rewritten.
void UlozCiselnikyDoVuz97(model::TCiselRovez& c, TOvr& m, const TCiselnikyZapisu& ktere) {
  if (model::TCisHsMN* mn = ktere.HospodarskeSoubory ? c.GetcisHsMN() : nullptr) {
    db::TTable& t = m.Tb_HS;
    PrepisTabulku(m, t);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TCisHs*>(mn->Get(i));
      t.Insert();
      t.FieldByName("CISLO_HS").SetAsInteger(e->FCISLO_HS);
      m.PisTextDoSloupce(t, t.FieldByName("NAZEV_HS"), e->FNAZEV_HS, "CISLO_HS " + std::to_string(e->FCISLO_HS));
      t.FieldByName("OBMYTI").SetAsFloat(e->FOBMYTI);
      t.FieldByName("OBN_DOBA").SetAsFloat(e->FOBN_DOBA);
      t.FieldByName("POD_MEL_DR").SetAsFloat(e->FMZD);
      VlozAZapis(t);
    }
  }
  if (ktere.OrgUrovne) {
    for (auto [t, mn] : {std::pair{&m.TB_ORGUR1, c.GetOrgUr1MN()}, {&m.TB_ORGUR2, c.GetOrgUr2MN()}}) {
      if (!mn) continue;
      PrepisTabulku(m, *t);
      for (int i = 0; i < mn->GetCount(); ++i) {
        auto* e = static_cast<model::TOrgUr*>(mn->Get(i));
        t->Insert();
        t->FieldByName("KOD").SetAsFittingText(e->FKod);
        // A description that is empty or only spaces is written as a dash, so the column does not
        // stay blank.
        m.PisTextDoSloupce(*t, t->FieldByName("POPIS"), common::BezMezer(e->FPopis).empty() ? std::string("-") : e->FPopis,
                           "KOD " + e->FKod);
        VlozAZapis(*t);
      }
    }
  }
  if (model::TKodPopisMN* mn = ktere.Katastry ? c.GetKatastryMN() : nullptr) {
    PrepisTabulku(m, m.tb_Katastry);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TKodPopis*>(mn->Get(i));
      // Cadastral entries whose code is not a number once spaces are removed are left out without
      // a message.
      if (!common::JeCislo(common::BezMezer(e->FKod))) continue;
      m.tb_Katastry.Insert();
      m.tb_Katastry.FieldByName("Kod").SetAsFittingText(common::BezMezer(e->FKod));
      m.PisTextDoSloupce(m.tb_Katastry, m.tb_Katastry.FieldByName("POPIS"), e->FPopis, "KOD " + e->FKod);
      VlozAZapis(m.tb_Katastry);
    }
  }
  // Managers: Kod is the place in the list, the manager's own code goes to ICO_RC (and is read back
  // from there).
  if (model::TOLHMN* mn = ktere.LesniHospodari ? c.GetOLHMN() : nullptr) {
    db::TTable& t = m.Tb_OLH;
    PrepisTabulku(m, t);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::TOLH*>(mn->Get(i));
      t.Insert();
      // The place counts from 0. A third manager without a code of his own is stored with Kod 2
      // and an empty ICO_RC, and NactiCiselnikyVuz97 then falls back to 2 as his code.
      t.FieldByName("Kod").SetAsInteger(i);
      m.PisTextDoSloupce(t, t.FieldByName("POPIS"), e->FJMENO, "ICO_RC " + e->FKOD);
      t.FieldByName("ICO_RC").SetAsFittingText(e->FKOD);
      t.FieldByName("OKR_URAD").SetAsFittingText(e->FOKR_URAD);
      t.FieldByName("CIS_LIC").SetAsFittingText(e->FCIS_LIC);
      VlozAZapis(t);
    }
  }
  // Owners: only a code the table lacks is added.
  if (model::TmajetkyMN* mn = ktere.Majetky ? c.GetmajetkyMN() : nullptr) {
    db::TTable& t = m.tb_Majetky;
    // The table is closed and handed to ChranTabulkuZUD before it is opened for the additions; the
    // key search below needs it open.
    m.ZavriTabulkuZUD(t);
    m.ChranTabulkuZUD(t.TableName());
    t.Open();
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* e = static_cast<model::Tmajetky*>(mn->Get(i));
      const std::string kod = common::BezMezer(e->FMAJ_KOD);
      // The code is looked up as a number, so 0012 counts as present when the table has 12. An
      // owner already there is skipped whole, and a changed name or kind in the model does not
      // reach the table.
      if (!common::JeCislo(kod) || t.FindKey({db::TValue{common::NaReal(kod)}})) continue;
      t.Insert();
      t.FieldByName("MAJ_KOD").SetAsFittingText(kod);
      // A kind that is not a number leaves the column unset, but the owner is still added.
      if (common::JeCislo(common::BezMezer(e->FMAJ_DRUH))) t.FieldByName("MAJ_DRUH").SetAsFittingText(common::BezMezer(e->FMAJ_DRUH));
      m.PisTextDoSloupce(t, t.FieldByName("MAJ_NAZ"), e->FMAJ_NAZ, "MAJ_KOD " + kod);
      VlozAZapis(t);
    }
  }
}

}  // namespace dozizi::stores::vuz
