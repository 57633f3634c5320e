// katastr.cpp — fills from tables keyed by the designation, and the cadastral-code conversions.
//
// A keyed fill goes to the nearest row of the table's active index and then compares the row with the
// element: the compartment number and the subcompartment exactly, the other key fields with blanks
// removed on both sides. Positioning alone never counts as a match.
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/batch/opravy.h"
#include "model/batch/ramec.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/db/dataset.h"
#include "platform/ui/interaction.h"

namespace dozizi::model::batch {

namespace {

// One further key field: its name in the table and the element's value.
struct TKlicTabulky {
  const char* Pole;
  std::string Hodnota;
};

// Positions the table on (ODD, DIL, further keys) and answers whether the row there is the element's;
// otherwise shows text, the element's designation and the key fields of the row the table stands on.
bool NajdiRadek(db::TDataSet& tb, const std::string& text, framework::TElement& prvek, std::int32_t odd,
                const std::string& dil, const std::vector<TKlicTabulky>& dalsi) {
  std::vector<db::TValue> klic = {db::TValue{static_cast<std::int64_t>(odd)}, db::TValue{dil}};
  for (const TKlicTabulky& k : dalsi) klic.emplace_back(k.Hodnota);
  tb.FindNearest(klic);
  bool shoda = !tb.IsEmpty() && tb.FieldByName("ODD").AsInteger() == odd && tb.FieldByName("DIL").AsString() == dil;
  for (std::size_t i = 0; shoda && i < dalsi.size(); ++i)
    shoda = common::BezMezer(tb.FieldByName(dalsi[i].Pole).AsString()) == common::BezMezer(dalsi[i].Hodnota);
  if (shoda) return true;
  std::string zprava = text + CeleOznaceni(prvek);
  zprava += "\"" + tb.FieldByName("ODD").AsString();
  zprava += "\"" + tb.FieldByName("DIL").AsString();
  for (const TKlicTabulky& k : dalsi) zprava += "\"" + tb.FieldByName(k.Pole).AsString();
  ui::Ui().ShowMessage(zprava + "\"");
  return false;
}

std::string DilPorostu(TPorost& p) { return p.OwnerDilec() ? p.OwnerDilec()->GetDIL() : std::string(); }

int SlotKuKod() { return DOZIZI_SLOT(TLesniPlosnyPrvek, "KU_KOD"); }

// A failure of the table (a missing field) ends the operation; the walk's guard would only skip one
// element, so the fills run their own loop.
template <class F>
void ProPorostyTabulky(TOddeleni& o, F&& f) {
  for (TDilec* d : detail::Prvky<TDilec>(o.MnozinaKdyzJe(TSlotMN::Dilec)))
    for (TPorost* p : detail::Prvky<TPorost>(d->MnozinaKdyzJe(TSlotMN::Porost))) f(*p);
}

std::vector<TLesniPlosnyPrvek*> PlosnePrvky(TPorost& p) {
  std::vector<TLesniPlosnyPrvek*> out;
  for (TSlotMN slot : {TSlotMN::Skupina, TSlotMN::Bezlesi, TSlotMN::JinyPozemek, TSlotMN::Ostatni})
    for (TLesniPlosnyPrvek* e : detail::Prvky<TLesniPlosnyPrvek>(p.MnozinaKdyzJe(slot))) out.push_back(e);
  return out;
}

}  // namespace

void DoplnTVdleJurv(TOddeleni& o, db::TDataSet& tb) {
  ProPorostyTabulky(o, [&](TPorost& p) {
    for (TPorostniSkupina* s : detail::Prvky<TPorostniSkupina>(p.MnozinaKdyzJe(TSlotMN::Skupina)))
      for (TEtaz* e : detail::Prvky<TEtaz>(s->MnozinaKdyzJe(TSlotMN::Etaz))) {
        if (GetODVOZ_TEZ(*e) != "I") continue;
        for (TDrevina* d : detail::Prvky<TDrevina>(e->MnozinaKdyzJe(TSlotMN::Drevina))) {
          if (!NajdiRadek(tb, "nenašel jsem drevinu ", *d, o.GetODD(), DilPorostu(p),
                          {{"PSK", s->GetPSK()}, {"ETAZ", e->GetETAZ()}, {"DR_ZKR", d->KodDrevinyProTabulky()}}))
            continue;
          d->NastavI(DOZIZI_SLOT(TDrevina, "N_ProcentoTV"),
                     static_cast<std::int32_t>(tb.FieldByName("N_ProcentoTV").AsInteger()));
          d->SetPropertyStringByName("N_ObjemHaTV", tb.FieldByName("N_ObjemHaTV").AsString());
          d->SetPropertyStringByName("DR_TV", tb.FieldByName("DR_TV").AsString());
        }
      }
  });
}

void DoplnTextyPORiPSK(TOddeleni& o, db::TDataSet& tb) {
  ProPorostyTabulky(o, [&](TPorost& p) {
    for (TPorostniSkupina* s : detail::Prvky<TPorostniSkupina>(p.MnozinaKdyzJe(TSlotMN::Skupina)))
      if (NajdiRadek(tb, "nenašel jsem skupinu ", *s, o.GetODD(), DilPorostu(p), {{"POR", p.GetPOR()}, {"PSK", s->GetPSK()}}))
        s->NastavS(DOZIZI_SLOT(TPorostniSkupina, "PSK_TEXT"), tb.FieldByName("PSK_TEXT").AsString());
  });
}

void DoplnTextyPOR(TOddeleni& o, db::TDataSet& tb) {
  ProPorostyTabulky(o, [&](TPorost& p) {
    if (NajdiRadek(tb, "nenašel jsem skupinu ", p, o.GetODD(), DilPorostu(p), {{"POR", p.GetPOR()}}))
      p.SetPropertyStringByName("POR_TEXT_Vse", tb.FieldByName("POR_TEXT_string").AsString());
  });
}

void zmen9KUdle3q2002(TOddeleni& o, db::TDataSet& tb, bool& oddVPoradku) {
  oddVPoradku = true;
  ProPorostyTabulky(o, [&](TPorost& p) {
    for (TLesniPlosnyPrvek* e : PlosnePrvky(p)) {
      const std::int32_t ku = e->HodI(SlotKuKod());
      tb.FindNearest({db::TValue{static_cast<std::int64_t>(ku)}});
      if (!tb.IsEmpty() && tb.FieldByName("N_KATUZ").AsInteger() == ku)
        e->NastavI(SlotKuKod(), static_cast<std::int32_t>(tb.FieldByName("KATUZ").AsInteger()));
      else
        oddVPoradku = false;   // not in the table: the code stays
    }
  });
}

void OpravKU9Na6aDoplnORP(TOddeleni& o, db::TDataSet& tb9_6Win, db::TDataSet* tbKU, db::TDataSet* tbObce,
                          bool& oddVPoradku) {
  oddVPoradku = true;
  ProPorostyTabulky(o, [&](TPorost& p) {
    for (TLesniPlosnyPrvek* e : PlosnePrvky(p)) {
      const std::int32_t ku = e->HodI(SlotKuKod());
      tb9_6Win.FindNearest({db::TValue{static_cast<std::int64_t>(ku)}});
      if (tb9_6Win.IsEmpty() || tb9_6Win.FieldByName("KATUZ").AsInteger() != ku) {
        oddVPoradku = false;
        continue;
      }
      const std::int64_t identcis = tb9_6Win.FieldByName("IDENTCIS").AsInteger();
      // Only a municipality row that the link gives for this cadastral area counts.
      const bool obec = tbKU && tbObce && !tbKU->IsEmpty() && !tbObce->IsEmpty() &&
                        tbKU->FieldByName("identcis").AsInteger() == identcis &&
                        common::Trimmed(tbObce->FieldByName("KODOB").AsString()) ==
                            common::Trimmed(tbKU->FieldByName("KODOB").AsString());
      if (obec)
        SetLES_URAD(*e, static_cast<std::int32_t>(tbObce->FieldByName("CISORP").AsInteger() + 200000));
      else
        oddVPoradku = false;
      if (ku > 1000000) e->NastavI(SlotKuKod(), static_cast<std::int32_t>(identcis));
    }
  });
}

void HlasNeprevedeneKatastry(TOddeleni& o) {
  ui::Ui().ShowMessage("V oddělení " + std::to_string(o.GetODD()) + " nebyly prevedneny všechny katastry.");
}

}  // namespace dozizi::model::batch
