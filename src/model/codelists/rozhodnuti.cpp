// rozhodnuti.cpp — decision rows and their conversion to document kinds.
#include "model/codelists/rozhodnuti.h"

#include "common/texthelpers.h"
#include "model/codelists/ciselrovez.h"

namespace dozizi::model {

using framework::TMetaClass;

// DruhRozh is read through GetDruhRozh, so an empty kind is seen as "S", while writing goes
// straight to the field. The properties without a setter are computed on each read and marked as
// not stored.
const TMetaClass& TRadekRozhodnuti::ClassInfo() {
  using C = TRadekRozhodnuti;
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TRadekRozhodnuti", "model")
          .Integer("ODD", &C::FODD, &C::FODD)
          .String("DIL", &C::FDIL, &C::FDIL)
          .String("POR", &C::FPOR, &C::FPOR)
          .String("PSK", &C::FPSK, &C::FPSK)
          .String("MAJ_KOD", &C::FMAJ_KOD, &C::FMAJ_KOD)
          .Integer("MAJ_DRUH", &C::FMAJ_DRUH, &C::FMAJ_DRUH)
          .String("CisJedn", &C::FCisJedn, &C::FCisJedn)
          .String("DruhRozh", &C::GetDruhRozh, &C::FDruhRozh)
          .Integer("TypRozh", &C::FTypRozh, &C::FTypRozh)
          .String("TypRozh_nazev", &C::GetTypRozh_nazev, nullptr).Stored(false)
          .String("Vec", &C::FVec, &C::FVec)
          .String("Zadatel", &C::FZadatel, &C::FZadatel)
          .String("Datum_Podani", &C::FDatum_Podani, &C::FDatum_Podani)
          .String("Datum_vydani", &C::FDatum_vydani, &C::FDatum_vydani)
          .String("Datum_Doruceni", &C::FDatum_Doruceni, &C::FDatum_Doruceni)
          .String("Datum_Odvolani", &C::FDatum_Odvolani, &C::FDatum_Odvolani)
          .String("Datum_Vyrizeni_Odvolani", &C::FDatum_Vyrizeni_Odvolani, &C::FDatum_Vyrizeni_Odvolani)
          .String("Datum_Pravni_moc", &C::FDatum_Pravni_moc, &C::FDatum_Pravni_moc)
          .String("Platnost_OD", &C::FPlatnost_OD, &C::FPlatnost_OD)
          .String("Platnost_DO", &C::FPlatnost_DO, &C::FPlatnost_DO)
          .String("Poznamka", &C::FPoznamka, &C::FPoznamka)
          .String("OddDilPorPsk", &C::GetOddDilPorPsk, nullptr).Stored(false)
          .String("OddDilPorPskMinus", &C::GetOddDilPorPskMinus, nullptr).Stored(false)
          .String("JedinecnyTyp", &C::GetJedinecnyTyp, nullptr).Stored(false)
          .Build();
  return meta;
}

// Kind "R" with type 6 gives "R6"; an empty kind with type 1 gives "S1". This is the key
// GetTypRozh_nazev looks up, so both must change together.
std::string TRadekRozhodnuti::GetJedinecnyTyp() const {
  return common::BezMezer(GetDruhRozh() + std::to_string(FTypRozh));
}

// The text "nil" is returned when the row has no TCiselRovez holder or the holder has no list of
// decision types. Otherwise the key is searched in the JedinecnyTyp column and POPIS is read.
std::string TRadekRozhodnuti::GetTypRozh_nazev() {
  auto* holder = dynamic_cast<TCiselRovez*>(GetciselRovezOwnEnt());
  if (!holder || !holder->GetTypRozhodnutiMN()) return "nil";
  return holder->GetTypRozhodnutiMN()->jakoPodleCiselniku("JedinecnyTyp", GetJedinecnyTyp(), "POPIS");
}

// Padding the number to 4 places keeps the parts after it aligned: 12 with "A", "a", "1" gives two
// blanks and then "12Aa1".
std::string TRadekRozhodnuti::GetOddDilPorPsk() const {
  return common::DoplnZleva(std::to_string(FODD), 4, U' ') + FDIL + FPOR + FPSK;
}

// Same layout with "-" as the filler, so 12, "A", "a", "1" gives "--12Aa1".
std::string TRadekRozhodnuti::GetOddDilPorPskMinus() const {
  return common::DoplnZleva(std::to_string(FODD), 4, U'-') + FDIL + FPOR + FPSK;
}

void TRadekRozhodnuti::kovnertujZRozhodnutiDoDokumentu() {
  // This test makes the conversion run once per row, since the new kinds are never "S". Without it
  // a row turned from type 1 into "R" 6 would be read as old type 6 on the next call and become
  // "P" 13.
  if (GetDruhRozh() != "S") return;
  struct TPrevod {
    const char* druh;
    std::int32_t typ;
  };
  // The position is the old type minus 1, so the order of entries must not change: old type 4
  // becomes "P" 9, old type 7 becomes "O" 3.
  static const TPrevod prevody[] = {{"R", 6}, {"R", 17}, {"R", 13}, {"P", 9}, {"P", 10}, {"P", 13}, {"O", 3}};
  // Keeps the index inside the table; a row with another number stays as it is, still of kind "S".
  if (FTypRozh < 1 || FTypRozh > 7) return;
  const TPrevod& p = prevody[FTypRozh - 1];
  FDruhRozh = p.druh;
  FTypRozh = p.typ;
}

const TMetaClass& TRadekRozhodnutiMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TRadekRozhodnutiMN>("TRadekRozhodnutiMN", "model").Build();
  return meta;
}

TRadekRozhodnutiMN::TRadekRozhodnutiMN() {
  FClass = &TRadekRozhodnuti::ClassInfo();
  FPredponaName = "R_ROZHOD";
}

// Can be repeated without effect on rows already converted; elements of another class are skipped.
void TRadekRozhodnutiMN::kovnertujZRozhodnutiDoDokumentu() {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* r = dynamic_cast<TRadekRozhodnuti*>(Get(i))) r->kovnertujZRozhodnutiDoDokumentu();
}

}  // namespace dozizi::model
