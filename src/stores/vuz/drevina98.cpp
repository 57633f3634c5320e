// drevina98.cpp — species rows with their thinning and main-felling rows, and damage rows.
#include <array>
#include <cstdint>
#include <string>

#include "common/bark.h"
#include "common/designations.h"
#include "common/ksekvenfind.h"
#include "common/rowid.h"
#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/etaze98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace {

using H = THodnota;
using model::TLesniPrvek;


// Returned by reference because the TPrepinacScope objects below switch the model's own setting,
// not a copy. Whatever reads volumes while such a scope is open follows the value it set.
bool& Odkornovat() { return model::NastaveniModelu().OdkorneneObjemy; }

// The species area is kept as stored: no setter recomputes it.
void CtiPlochuDreviny(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  e.NastavR(e.RozlozeniTridy().SlotPodleJmena(s.Vlastnost), common::Zaokrouhli6(f.AsFloat()));
}

// DR_ZAS_HA, DR_ZAS_CELK, STAV_ZPRAC and HMOT are written by the debark rule.
const TSeznamSloupcu& SloupceDREV() {
  // Built once, on the first call, and shared by the reader and the writer of species rows. Column
  // and property names differ in places: DR_ZAS_CELK goes with DR_ZAS_CEL, PUVOD_DR with DR_PUVOD,
  // STAV_ZPRAC with DR_STAV_ZPRAC. Code that addresses the element must use the property name,
  // code that addresses the table the column name.
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "DR_ZKR", .Hodnota = H::Text, .Vlastnost = "DR_ZKR", .Cti = CtiKlic, .Pis = PisKlic, .Barva = "DR_ZKR_br"},
      {.Sloupec = "ZAST", .Hodnota = H::Cele, .Vlastnost = "ZAST", .Barva = "ZAST_br"},
      {.Sloupec = "TLOUSTKA", .Hodnota = H::Cele, .Vlastnost = "TLOUSTKA", .Barva = "TLOUSTKA_br"},
      {.Sloupec = "VYSKA", .Hodnota = H::Cele, .Vlastnost = "VYSKA", .Barva = "VYSKA_br"},
      {.Sloupec = "BON_A", .Hodnota = H::Cele, .Vlastnost = "BON_A", .Barva = "BON_A_br"},
      {.Sloupec = "ZAS_TAB_HA", .Hodnota = H::Cele, .Vlastnost = "ZAS_TAB_HA", .Barva = "ZAS_TAB_HA_br"},
      {.Sloupec = "DR_ZAS_HA", .Hodnota = H::Cele, .Vlastnost = "DR_ZAS_HA", .Psat = false, .Barva = "DR_ZAS_HA_br"},
      {.Sloupec = "DR_ZAS_CELK", .Hodnota = H::Cele, .Vlastnost = "DR_ZAS_CEL", .Psat = false,
       .Barva = "DR_ZAS_CELK_br"},
      {.Sloupec = "POCET_KMENU", .Hodnota = H::Cele, .Vlastnost = "POCET_KMENU", .Barva = "POCET_KMENU_br"},
      {.Sloupec = "VYCETNI_ZAKLADNA", .Hodnota = H::Real, .Vlastnost = "VYCETNI_ZAKLADNA",
       .Barva = "VYCETNI_ZAKLADNA_br"},
      {.Sloupec = "GEN_KLAS", .Hodnota = H::Text, .Vlastnost = "GEN_KLAS", .Cti = CtiGenKlas, .Barva = "GEN_KLAS_br"},
      {.Sloupec = "VYB_STR", .Hodnota = H::Text, .Vlastnost = "VYB_STR", .Barva = "VYB_STR_br"},
      {.Sloupec = "PUVOD_DR", .Hodnota = H::Text, .Vlastnost = "DR_PUVOD", .Barva = "PUVOD_DR_br"},
      {.Sloupec = "IMISE", .Hodnota = H::Text, .Vlastnost = "IMISE", .Pis = PisImise, .Barva = "IMISE_br"},
      {.Sloupec = "PROC_SOUS", .Hodnota = H::Cele, .Vlastnost = "PROC_SOUS", .Barva = "PROC_SOUS_br"},
      {.Sloupec = "DR_KVAL", .Hodnota = H::Text, .Vlastnost = "DR_KVAL", .Barva = "DR_KVAL_br"},
      {.Sloupec = "BON_R", .Hodnota = H::Cele, .Vlastnost = "BON_R", .Barva = "BON_R_br"},
      {.Sloupec = "Vi", .Hodnota = H::Real, .Vlastnost = "Vi", .Barva = "Vi_br"},
      {.Sloupec = "METODA_ZJISTENI_PRIRUSTU", .Hodnota = H::Cele, .Vlastnost = "METODA_ZJISTENI_PRIRUSTU"},
      {.Sloupec = "DR_CBP", .Hodnota = H::Cele, .Vlastnost = "DR_CBP"},
      {.Sloupec = "PLOCHA_DREVINY", .Hodnota = H::Real, .Vlastnost = "PLOCHA_DREVINY", .Cti = CtiPlochuDreviny,
       .Barva = "PLOCHA_DREVINY_br"},
      {.Sloupec = "ZPZADZAS", .Hodnota = H::Text, .Vlastnost = "ZPZADZAS"},
      {.Sloupec = "STAV_ZPRAC", .Hodnota = H::Text, .Vlastnost = "DR_STAV_ZPRAC", .Psat = false},
      {.Sloupec = "GEN_PUVOD", .Hodnota = H::Cele, .Vlastnost = "GEN_PUVOD", .Barva = "GEN_PUVOD_br"},
      {.Sloupec = "GEN_PUVOD_OBLAST", .Hodnota = H::Text, .Vlastnost = "GEN_PUVOD_OBLAST",
       .Barva = "GEN_PUVOD_OBLAST_br"},
      {.Sloupec = "RS_KLON", .Hodnota = H::Cele, .Vlastnost = "RS_KLON", .Barva = "RS_KLON_br"},
      {.Sloupec = "TVyb", .Hodnota = H::Cele, .Vlastnost = "TVyb", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "TL8_16", .Hodnota = H::Cele, .Vlastnost = "TL8_16", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "TL16_24", .Hodnota = H::Cele, .Vlastnost = "TL16_24", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "TL24_36", .Hodnota = H::Cele, .Vlastnost = "TL24_36", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "TL36_52", .Hodnota = H::Cele, .Vlastnost = "TL36_52", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "TL52_72", .Hodnota = H::Cele, .Vlastnost = "TL52_72", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "TL72_plus", .Hodnota = H::Cele, .Vlastnost = "TL72_plus", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "POC_JEHL", .Hodnota = H::Cele, .Vlastnost = "POC_JEHL", .Barva = "POC_JEHL_br"},
  };
  return s;
}

// There is no ID column here, which is why the reader sets the element's RId to 0 itself.
const TSeznamSloupcu& SloupcePOSKOZ() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "Druh_poskozeni", .Hodnota = H::Cele, .Vlastnost = "POSKOZ_D", .Cti = CtiKlic, .Pis = PisKlic,
       .Barva = "Druh_poskozeni_br"},
      {.Sloupec = "Stupen_poskozeni", .Hodnota = H::Cele, .Vlastnost = "POSKOZ_R", .Barva = "Stupen_poskozeni_br"},
  };
  return s;
}



// Puts the proposal view (kind 11 thinning, 10 main felling) on the row of the species the species
// table stands on. A code that the storey's species rows hold more than once pairs by its ordinal
// among them: the k-th such species row with the k-th proposal row of that code.
bool NajdiNavrhDreviny(TOvr98& m, db::TTable& v, int druh) {
  // A view without rows answers false before the species table is searched, so the readers go
  // straight to their empty values.
  if (BezRadku(v)) return false;
  db::TTable& dr = m.TB_DR;
  const std::string kod = dr.FieldByName("DR_ZKR").AsString();
  TKSekvenFind hlDr;
  hlDr.DataSource = &dr;
  hlDr.DataField = "DR_ZKR";
  TKodyDrevinEtaze* kody = TKodyDrevinEtaze::Pro(m);
  // With one species row of the code, or none counted, the code alone identifies the proposal and
  // a plain lookup is enough. The count comes from the cache registered for this module when there
  // is one, otherwise from a search of the species table. Kind 11 goes to the thinning lookup, any
  // other kind to the main-felling one.
  if ((kody ? kody->Pocet(kod) : hlDr.FindTextCount(kod)) <= 1)
    return druh == 11 ? m.nastavTezVychObj(kod) : m.nastavTezObnObj(kod);

  const std::int64_t id = dr.FieldByName("ID").AsInteger();
  // The search below moves the species table, whose current row the caller is working on, so its
  // place is kept and restored once the ordinal is known.
  const db::TBookmark zpet = dr.GetBookmark();
  // Counts rows of the code from the top until the ID of the starting row comes up. With species
  // rows BK (ID 4), SM (ID 5), BK (ID 6) and the table on ID 6, the first hit is ID 4 and the
  // second ID 6, so poradi ends at 2. Next before the search from the current row keeps it from
  // finding the row just counted again.
  int poradi = 0;
  hlDr.FindStyle = TFindStyle::FromTop;
  while (hlDr.FindText(kod, true)) {
    ++poradi;
    if (dr.FieldByName("ID").AsInteger() == id) break;
    dr.Next();
    hlDr.FindStyle = TFindStyle::FromCurrent;
  }
  dr.GotoBookmark(zpet);

  // A pending edit in the view is posted before the search moves off its row.
  PostujKdyzEdituje(v);
  TKSekvenFind hlNavrh;
  hlNavrh.DataSource = &v;
  hlNavrh.DataField = "N_Zkratka_dreviny";
  hlNavrh.FindStyle = TFindStyle::FromTop;
  // Repeats the same stepping in the proposal view: for poradi 2 it finds the first row of the
  // code from the top, moves one row on and searches again. If the view holds fewer rows of the
  // code than poradi, the answer is false and the species is treated as having no proposal.
  for (int i = 0; i < poradi; ++i) {
    if (i > 0) {
      v.Next();
      hlNavrh.FindStyle = TFindStyle::FromCurrent;
    }
    if (!hlNavrh.FindText(kod, true)) return false;
  }
  return true;
}

// Volumes a row stores debarked come back with bark: the total by its remainder, exactly.
void ObnovObjemy(model::TDrevina& e, const std::string& stav, const char* celkem, const char* naHa) {
  // Inverse of ZbytekOdkorneni: the stored volume is taken back to bark, then the remainder is
  // subtracted and 5 added. If the conversion gives 101 and the remainder is 6, the result is 101
  // - 6 + 5 = 100. A remainder of 0 means the volumes are left as read. The per-hectare volume has
  // no remainder of its own, so it can differ by rounding from the value before saving.
  const int zbytek = common::NaCeleCislo(stav);
  if (zbytek == 0) return;
  const std::string kod = e.KodDrevinyProTabulky();
  PisCele(e, celkem, common::BezKuryNaSKurou(static_cast<int>(CtiCele(e, celkem)), kod) - zbytek + 5);
  if (naHa) PisCele(e, naHa, common::BezKuryNaSKurou(static_cast<int>(CtiCele(e, naHa)), kod));
}

// The columns of a proposal view that the species reader reads, looked up once per opening of the view
// (a column the view lacks is asked for by name where it is read, and fails there as it did).
struct TSloupceNavrhu {
  // The enumerators index both kJmena and Pole, so a new column must take the same position in the
  // enum and in kJmena. Pocet stays last because it gives the arrays their size.
  enum : std::size_t { ID, Objem, Procento, ObjemHa, ZpZadTV, StavZprac, Plocha, Pocet };
  static constexpr std::array<const char*, Pocet> kJmena = {"ID",      "N_Objem",    "N_Procento", "N_ObjemHa",
                                                            "ZpZadTV", "STAV_ZPRAC", "N_Plocha"};
  uint64_t Sestaveni = 0;   // the build of the view's fields they belong to
  std::array<const db::TField*, Pocet> Pole{};
  const db::TField& operator()(db::TTable& v, std::size_t i) const {
    return Pole[i] != nullptr ? *Pole[i] : v.FieldByName(kJmena[i]);
  }
};

// The reference points into a per-thread cache of two entries, and a later call for another build
// may overwrite the entry. Use it for the row at hand and ask again for the next one.
const TSloupceNavrhu& SloupceNavrhu(db::TTable& v) {
  // Two views are read (thinning and main felling); the build of a view's fields is never given to
  // another build of any view.
  thread_local std::array<TSloupceNavrhu, 2> nalezene;
  for (const TSloupceNavrhu& n : nalezene)
    if (n.Sestaveni == v.FieldsBuild()) return n;
  // The entry with the lower build number is replaced: with builds 7 and 9 held, a view at build
  // 12 takes the place of 7.
  TSloupceNavrhu& n = nalezene[0].Sestaveni < nalezene[1].Sestaveni ? nalezene[0] : nalezene[1];
  n.Sestaveni = v.FieldsBuild();
  for (std::size_t i = 0; i < TSloupceNavrhu::Pocet; ++i) n.Pole[i] = v.FindField(TSloupceNavrhu::kJmena[i]);
  return n;
}

// Copies the thinning proposal of the current species row into the element. An error other than
// ETooLong is reported and loading goes on. The empty values at the end are set when no row was
// found; if a read fails after the row was found, the properties already filled keep what was
// read.
void CtiProbirku(model::TDrevina& e, TOvr98& m, bool barvy) {
  db::TTable& v = m.TB_NAVRH;
  bool nalezeno = false;
  try {
    nalezeno = NajdiNavrhDreviny(m, v, 11);
    if (nalezeno) {
      using S = TSloupceNavrhu;
      const S& pole = SloupceNavrhu(v);
      PisCele(e, "Id_TV", pole(v, S::ID).AsInteger());
      // The cast cuts off the fraction, so 12.9 is taken as 12.
      PisCele(e, "DR_TV", static_cast<std::int64_t>(pole(v, S::Objem).AsFloat()));
      PisCele(e, "N_ProcentoTV", pole(v, S::Procento).AsInteger());
      PisCele(e, "N_ObjemHaTV", static_cast<std::int64_t>(pole(v, S::ObjemHa).AsFloat()));
      PisText(e, "ZpZadTV", pole(v, S::ZpZadTV).AsString());
      const std::string stav = pole(v, S::StavZprac).AsString();
      PisText(e, "TV_STAV_ZPRAC", stav);
      // Must follow the reading of both volumes, because it converts them in place in the element.
      ObnovObjemy(e, stav, "DR_TV", "N_ObjemHaTV");
      // An area above 0.001 marks this species as the one whose row carries the storey's area.
      // PlochaRadku uses the mark when the row is saved again.
      PisCele(e, "JedinaProTV_P", pole(v, S::Plocha).AsFloat() > 0.001);
      if (barvy) {
        e.VlastnostiMNCreateKdyzNejsou();
        CtiBarvuSloupce(e, "DR_TV", v, "N_Objem_br");
        CtiBarvuSloupce(e, "N_ProcentoTV", v, "N_Procento_br");
        CtiBarvuSloupce(e, "N_ObjemHaTV", v, "N_ObjemHa_br");
      }
    }
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    ui::ReportRowMessage("NacteniTezbyVychovne", "Chyba při načítání těžby výchovné : " + e.GetCeleOznaceni(),
                         ui::TMessageKind::Error);
  }
  if (!nalezeno) {
    PisCele(e, "DR_TV", 0);
    PisCele(e, "N_ProcentoTV", 0);
    PisCele(e, "N_ObjemHaTV", 0);
    PisText(e, "ZpZadTV", "");
    PisText(e, "TV_STAV_ZPRAC", "");
  }
}

// Works like CtiProbirku on the main-felling view, but has no per-hectare volume, and with colours
// on it can also recolour the owning storey.
void CtiTezbu(model::TDrevina& e, TOvr98& m, bool barvy) {
  db::TTable& v = m.TB_TEZOB;
  bool nalezeno = false;
  try {
    nalezeno = NajdiNavrhDreviny(m, v, 10);
    if (nalezeno) {
      using S = TSloupceNavrhu;
      const S& pole = SloupceNavrhu(v);
      PisCele(e, "Id_TO", pole(v, S::ID).AsInteger());
      PisCele(e, "DR_TO", static_cast<std::int64_t>(pole(v, S::Objem).AsFloat()));
      const std::string zpZad = pole(v, S::ZpZadTV).AsString();
      PisText(e, "ZpZadTO", zpZad);
      PisCele(e, "DR_TVYB", 0);
      const std::string stav = pole(v, S::StavZprac).AsString();
      PisText(e, "TO_STAV_ZPRAC", stav);
      ObnovObjemy(e, stav, "DR_TO", nullptr);
      PisCele(e, "JedinaProTO_P", pole(v, S::Plocha).AsFloat() > 0.001);
      if (barvy) {
        e.VlastnostiMNCreateKdyzNejsou();
        CtiBarvuSloupce(e, "DR_TO", v, "N_Objem_br");
        model::TEtaz* et = e.OwnerEtaz();
        if (et) et->VlastnostiMNCreateKdyzNejsou();
        // The code in ZpZadTV is turned back into colours, the reverse of what PisTezbu does. "2"
        // colours both the species volume and the storey's area, "3" the storey's area alone. This
        // comes after the stored colour of N_Objem is read, so it overrides that colour.
        const model::TColor rucne = model::KodNaBarvu(5);
        if (zpZad == "2") {
          e.SetBarva("DR_TO", rucne);
          if (et) et->SetBarva("TO_P_VUZ", rucne);
        } else if (zpZad == "3" && et) {
          et->SetBarva("TO_P_VUZ", rucne);
        }
      }
    } else if (!BezRadku(v)) {
      // Reached when the view has rows but none for this species, so the proposal and the species
      // list disagree and the user is told. An empty view simply means that no main felling is
      // proposed and gives no message.
      ui::Ui().ShowMessage(e.GetCeleOznaceni() + " chybí v TO dřevina. Zruš TO a navrhni jej znovu.",
                           ui::TMessageKind::Warning);
    }
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    ui::ReportRowMessage("NacteniTezbyObnovni", "Chyba při načítání těžby obnovní : " + e.GetCeleOznaceni(),
                         ui::TMessageKind::Error);
  }
  if (!nalezeno) {
    PisCele(e, "DR_TO", 0);
    PisText(e, "ZpZadTO", "");
    PisCele(e, "DR_TVYB", 0);
    PisText(e, "TO_STAV_ZPRAC", "");
    PisCele(e, "JedinaProTO_P", 0);
  }
}

// One volume of a proposal row or the species row, under the debark rule: debarked with the remainder
// in STAV_ZPRAC while the option is on, else with bark and STAV_ZPRAC empty. Answers the text stored.
std::string PisObjemy(model::TDrevina& e, db::TTable& t, const char* celkem, const char* sloupecCelkem,
                      const char* naHa, const char* sloupecNaHa, const char* hmot) {
  // The order matters. The flag is off first, so that the remainder is worked out from the volume
  // with bark. With the option on, the flag is then switched on, and the volumes read below come
  // out debarked, matching the remainder in STAV_ZPRAC.
  TPrepinacScope odkorneni(Odkornovat(), false);
  std::string stav;
  if (NastaveniOvr98().UkladatOdkornenaData) {
    stav = std::to_string(ZbytekOdkorneni(static_cast<int>(CtiCele(e, celkem)), e.KodDrevinyProTabulky()));
    odkorneni.Nastav(true);
  }
  t.FieldByName("STAV_ZPRAC").SetAsFittingText(stav);
  if (naHa) t.FieldByName(sloupecNaHa).SetAsInteger(CtiCele(e, naHa));
  t.FieldByName(sloupecCelkem).SetAsInteger(CtiCele(e, celkem));
  // Proposal rows pass null here. For the species row the volume goes into HMOT if the table has
  // that column, and is skipped otherwise.
  if (hmot)
    if (db::TField* f = t.FindField("HMOT")) f->SetAsFloat(CtiReal(e, hmot));
  return stav;
}

// The caller must pass kod already normalised, since normalisation here is applied to the storey's
// codes alone.
bool DrevinaEtaze(model::TEtaz& et, const std::string& kod) {
  model::TLesniMnozina* mn = et.GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* d = dynamic_cast<model::TDrevina*>(mn->Get(i)))
      if (common::NormalizovanaZkratka(d->GetDR_ZKR()) == kod) return true;
  return false;
}

// Thinning rows left behind by species the storey no longer has, from the view's current row on.
void SmazSiroteProbirky(model::TEtaz& et, db::TTable& v) {
  if (BezRadku(v)) return;
  PostujKdyzEdituje(v);
  // There is no Next in the loop, because after Delete the following row is the current one. With
  // rows XX, YY, BK and a storey that has just BK, the first two are deleted and the loop stops at
  // BK. It also stops at an orphan whose kind is something other than 10, 11, 0 or empty, so such
  // a row is kept.
  while (!v.Eof() && !v.IsEmpty() &&
         !DrevinaEtaze(et, common::NormalizovanaZkratka(v.FieldByName("N_Zkratka_dreviny").AsString()))) {
    const std::string druh = common::BezMezer(v.FieldByName("N_Druh_vykonu").AsString());
    if (druh != "10" && druh != "11" && druh != "0" && !druh.empty()) break;
    v.Delete();
  }
}

// N_Plocha of a proposal row: the storey's area stands in the one species row that carries it.
double PlochaRadku(model::TDrevina& e, model::TEtaz& et, const char* plocha, const char* existuje, const char* jedina) {
  // Keeps the sum of N_Plocha over the storey's rows equal to its area. With an area of 1.25 and
  // two species, the carrying row stores 1.25 and the other 0. When the storey has no carrier yet,
  // the row being written takes the area and is marked as the carrier, provided the area exceeds
  // 0.001.
  const double p = CtiReal(et, plocha);
  if (CtiCele(et, existuje) != 0) return CtiCele(e, jedina) != 0 ? p : 0;
  if (p > 0.001) {
    PisCele(e, jedina, 1);
    return p;
  }
  return 0;
}

void PisProbirku(model::TDrevina& e, model::TEtaz& et, TOvr98& m, bool barvy) {
  db::TTable& v = m.TB_NAVRH;
  SmazSiroteProbirky(et, v);
  // Whether a thinning exists is decided by the storey, not the species: an area that is not zero
  // to three decimals, an urgency, a number of interventions or a positive Etaz_TV is enough. An
  // area of 0.0004 alone does not count.
  const bool navrh = !common::ShodneNaMista(3, CtiReal(et, "TV_P"), 0) || !common::Trimmed(CtiText(et, "TV_NAL")).empty() ||
                     CtiCele(et, "TV_POC") != 0 || CtiCele(et, "Etaz_TV") > 0;
  const std::int64_t id = CtiCele(e, "Id_TV");
  if (!navrh) {
    // With no thinning on the storey, the row saved for this species earlier is removed.
    if (m.nastavTezVychObjID(id)) v.Delete();
    return;
  }
  if (m.nastavTezVychObjID(id)) {
    v.Edit();
  } else {
    m.PridejNavrhTV();
    // The new row's ID is kept in the element, so that the next save finds this row by ID and
    // edits it instead of adding a second one.
    PisCele(e, "Id_TV", v.FieldByName("ID").AsInteger());
  }
  v.FieldByName("N_Zkratka_dreviny").SetAsFittingText(CtiText(e, "DR_ZKR"));
  v.FieldByName("N_Druh_vykonu").SetAsInteger(11);
  v.FieldByName("N_Plocha").SetAsFloat(PlochaRadku(e, et, "TV_P", "ExistujeJedinaProTV_P", "JedinaProTV_P"));
  v.FieldByName("N_Nalehavost").SetAsFittingText(common::Trimmed(CtiText(et, "TV_NAL")));
  v.FieldByName("Pocet_Zasahu").SetAsInteger(CtiCele(et, "TV_POC"));
  v.FieldByName("N_Procento").SetAsInteger(CtiCele(e, "N_ProcentoTV"));
  v.FieldByName("ZpZadTV").SetAsFittingText(common::Trimmed(CtiText(e, "ZpZadTV")));
  // The text that PisObjemy stored is copied back, so the element's state agrees with the row.
  PisText(e, "TV_STAV_ZPRAC", PisObjemy(e, v, "DR_TV", "N_Objem", "N_ObjemHaTV", "N_ObjemHa", nullptr));
  if (barvy) {
    PisBarvuSloupce(et, "TV_P_VUZ", v, "N_Plocha_br");
    PisBarvuSloupce(et, "TV_NAL", v, "N_Nalehavost_br");
    PisBarvuSloupce(et, "TV_POC", v, "Pocet_Zasahu_br");
    PisBarvuSloupce(e, "DR_TV", v, "N_Objem_br");
    PisBarvuSloupce(e, "N_ProcentoTV", v, "N_Procento_br");
    PisBarvuSloupce(e, "N_ObjemHaTV", v, "N_ObjemHa_br");
  }
  PostujUlozEdituj(v);
}

void PisTezbu(model::TDrevina& e, model::TEtaz& et, TOvr98& m, bool barvy) {
  db::TTable& v = m.TB_TEZOB;
  const std::int64_t id = CtiCele(e, "Id_TO");
  // Main felling counts as absent when area, urgency, reason and method are all empty and Etaz_TO
  // is not positive. The row known by Id_TO is then deleted.
  if (common::ShodneNaMista(3, CtiReal(et, "TO_P"), 0) && common::Trimmed(CtiText(et, "TO_NAL")).empty() &&
      common::BezMezer(CtiText(et, "TO_DUVOD")).empty() && common::BezMezer(CtiText(et, "TO_ZPUSOB")).empty() &&
      CtiCele(et, "Etaz_TO") <= 0) {
    if (m.nastavTezObnObjID(id)) v.Delete();
    return;
  }
  if (m.nastavTezObnObjID(id)) {
    v.Edit();
  } else {
    m.PridejNavrhTO();
    PisCele(e, "Id_TO", v.FieldByName("ID").AsInteger());
  }
  v.FieldByName("N_Zkratka_dreviny").SetAsFittingText(CtiText(e, "DR_ZKR"));
  v.FieldByName("N_Druh_vykonu").SetAsInteger(10);
  v.FieldByName("N_Plocha").SetAsFloat(0);
  if (barvy) {
    const model::TColor rucne = model::KodNaBarvu(5);
    // The code is derived from two colours: "1" when the storey's area lacks the colour of code 5,
    // "2" when the species volume has it as well, "3" when the area alone has it. CtiTezbu reads
    // it back the same way. Without colours the element's existing code is stored.
    std::string zpZad = "1";
    if (et.GetBarva("TO_P_VUZ") == rucne) zpZad = e.GetBarva("DR_TO") == rucne ? "2" : "3";
    PisText(e, "ZpZadTO", zpZad);
  }
  v.FieldByName("N_Plocha").SetAsFloat(PlochaRadku(e, et, "TO_P", "ExistujeJedinaProTO_P", "JedinaProTO_P"));
  v.FieldByName("N_Nalehavost").SetAsFittingText(common::BezMezer(CtiText(et, "TO_NAL")));
  v.FieldByName("ZpZadTV").SetAsFittingText(common::Trimmed(CtiText(e, "ZpZadTO")));
  v.FieldByName("Duvod").SetAsFittingText(common::Trimmed(CtiText(et, "TO_DUVOD")));
  PisText(e, "TO_STAV_ZPRAC", PisObjemy(e, v, "DR_TO", "N_Objem", nullptr, nullptr, nullptr));
  if (barvy) {
    PisBarvuSloupce(et, "TO_P_VUZ", v, "N_Plocha_br");
    PisBarvuSloupce(et, "TO_NAL", v, "N_Nalehavost_br");
    PisBarvuSloupce(e, "DR_TO", v, "N_Objem_br");
    PisBarvuSloupce(et, "TO_DUVOD", v, "Duvod_br");
  }
  PostujUlozEdituj(v);
}

}  // namespace

// Records what is lost by rounding when a volume is debarked and converted back. If 100 with bark
// becomes 91 and returns as 101, the result is 101 - 100 + 5 = 6. The 5 keeps the result above 0
// as long as the return falls at most 4 short, which matters because ObnovObjemy takes 0 as not
// debarked.
int ZbytekOdkorneni(int objemSKurou, const std::string& kod) {
  return common::BezKuryNaSKurou(common::SKurouNaBezKury(objemSKurou, kod), kod) - objemSKurou + 5;
}

namespace {

thread_local TKodyDrevinEtaze* gKodyDrevin = nullptr;

}  // namespace

// Each object puts itself at the head of the thread's chain and remembers the previous head. The
// objects must therefore be destroyed on the same thread, in reverse order of creation, as nested
// local variables are.
TKodyDrevinEtaze::TKodyDrevinEtaze(TOvr98& m) : FM(m), FPredchozi(gKodyDrevin) { gKodyDrevin = this; }

TKodyDrevinEtaze::~TKodyDrevinEtaze() { gKodyDrevin = FPredchozi; }

TKodyDrevinEtaze* TKodyDrevinEtaze::Pro(const TOvr98& m) {
  // Walks from the newest object outwards, so nested objects for other modules are passed over and
  // the innermost one for this module is used.
  for (TKodyDrevinEtaze* k = gKodyDrevin; k != nullptr; k = k->FPredchozi)
    if (&k->FM == &m) return k;
  return nullptr;
}

int TKodyDrevinEtaze::Pocet(const std::string& kod) {
  // The species table is counted once, at the first question, and the counts are then kept.
  // Species rows added, removed or given another code during the object's life are not reflected.
  // A code that was not counted answers 0.
  if (!FSpocteno) {
    TKSekvenFind hledani;
    hledani.DataSource = &FM.TB_DR;
    hledani.DataField = "DR_ZKR";
    FPocty = hledani.TextCounts();
    FSpocteno = true;
  }
  const auto it = FPocty.find(kod);
  return it == FPocty.end() ? 0 : it->second;
}

void NactiRadekDREV_DB98(model::TDrevina& e, TOvr98& m, TVcetneBarev barvy) {
  const bool b = barvy == TVcetneBarev::VcetneBarvy1;
  // The setters store the table's values unchanged.
  TPrepinacScope bezOdkorneni(Odkornovat(), false);
  try {
    TKontext k{m, m.TB_DR, b};
    CtiRadek(e, k, SloupceDREV(), TCast::Data);
    // Needs the state text and both volumes from the data pass just before it.
    ObnovObjemy(e, CtiText(e, "DR_STAV_ZPRAC"), "DR_ZAS_CEL", "DR_ZAS_HA");
    if (b) CtiRadek(e, k, SloupceDREV(), TCast::Barvy);
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    ui::ReportRowMessage("NacteniDreviny", "Chyba při načítání dřeviny : " + e.GetCeleOznaceni(),
                         ui::TMessageKind::Error);
  }
  // The proposals are read even if the species row reported an error, and still within the scope
  // that keeps debarking off.
  CtiProbirku(e, m, b);
  CtiTezbu(e, m, b);
}

void UlozRadekDREV_DB98(model::TDrevina& e, TOvr98& m, TVcetneBarev barvy) {
  const bool b = barvy == TVcetneBarev::VcetneBarvy1;
  db::TTable& t = m.TB_DR;
  // Follows the table being written, so that the refusal in the handler names the one that failed.
  db::TTable* zapisovana = &t;
  try {
    EditujKdyzNeni(t);
    TKontext k{m, t, b};
    PisRadek(e, k, SloupceDREV(), TCast::Data);
    // Fills the columns that the column list leaves unwritten, and must come before the row is
    // posted.
    PisText(e, "DR_STAV_ZPRAC", PisObjemy(e, t, "DR_ZAS_CEL", "DR_ZAS_CELK", "DR_ZAS_HA", "DR_ZAS_HA", "HMOT"));
    if (b) PisRadek(e, k, SloupceDREV(), TCast::Barvy);
    PostujUlozEdituj(t);
    model::TEtaz* et = e.OwnerEtaz();
    // A species without an owning storey has no proposal rows to save, since their area, urgency
    // and other shared values come from the storey.
    if (!et) return;
    m.nastavSetrange1();
    zapisovana = &m.TB_NAVRH;
    PisProbirku(e, *et, m, b);
    zapisovana = &m.TB_TEZOB;
    PisTezbu(e, *et, m, b);
  } catch (...) {
    // The species row and its proposal rows are given up, and the command with them: the store is
    // written whole or not at all.
    for (db::TTable* x : {&t, &m.TB_NAVRH, &m.TB_TEZOB})
      if (x->State() == db::TDataSetState::Edit || x->State() == db::TDataSetState::Insert) x->Cancel();
    OdmitniRadek(*zapisovana, OznaceniRadku(e));
  }
}

void NactiRadekPOSKOZ_DB98(model::TPoskozeni& e, TOvr98& m, TVcetneBarev barvy) {
  // A failure names the damage as it stood before its row was read (TPoskozeni::GetCeleOznaceni of
  // that moment): its species above, which the row does not change, and its code then. The text is
  // made only when it is shown: every damage row of a store is read through here.
  const std::int32_t kodPred = e.GetPOSKOZ_D();
  try {
    TKontext k{m, m.Tb_Poskoz, barvy == TVcetneBarev::VcetneBarvy1};
    CtiRadek(e, k, SloupcePOSKOZ());
    e.SetRId(0);
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    const model::TDrevina* d = e.OwnerDrevina();
    ui::Ui().ShowMessage("Chyba při načítání poškození : " + (d ? d->GetCeleOznaceni() : std::string()) + " Posk: " +
                             std::to_string(kodPred),
                         ui::TMessageKind::Error);
  }
}

// Nothing is caught here, so a failed write reaches the caller as the exception that was thrown.
void UlozRadekPOSKOZ_DB98(model::TPoskozeni& e, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.Tb_Poskoz;
  TKontext k{m, t, barvy == TVcetneBarev::VcetneBarvy1};
  EditujKdyzNeni(t);
  PisRadek(e, k, SloupcePOSKOZ());
  PostujUlozEdituj(t);
}

}  // namespace dozizi::stores::vuz
