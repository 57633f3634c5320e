// plochy.h — areas summed over a composite level (unit header, owner, compartment, subcompartment,
// stand), the land-use breakdown and a stand's areas by cadastral territory.
//
// The sums walk the live child sets only: children the user has deleted (the deleted twins) do not
// count. The breakdowns are rebuilt on each call.
#pragma once

#include <string>
#include <vector>

namespace dozizi::model {

class TLesniSlozenyPrvek;
class TPorost;

// Stand soil: the groups' Plocha, the running total rounded to 0.01 before each addition.
double PorostniPuda(TLesniSlozenyPrvek& e);
double PorostniPuda_V(TLesniSlozenyPrvek& e);   // the same over Vymera
double PlochaBEZLESI(TLesniSlozenyPrvek& e);
double PlochaOSTATNI(TLesniSlozenyPrvek& e);
double PlochaLesnichPozemku(TLesniSlozenyPrvek& e);
double PlochaPUPFL(TLesniSlozenyPrvek& e);
double VymeraPUPFL(TLesniSlozenyPrvek& e);
double PlochaJinychPozemku(TLesniSlozenyPrvek& e);

// The land-use codes of the rows 1 … 17.
const std::vector<std::string>& KodyVyuziti();
// The area of land-use row `radek` (1 … 17); an element with an unknown code is reported and skipped.
double PlochaVyuziti(TLesniSlozenyPrvek& e, int radek);
// PlochaVyuziti of the row PoradiAktualnihoVyuziti.
double PlochaAktualnihoVyuziti(TLesniSlozenyPrvek& e);

// A stand's groups by cadastral code, in order of first appearance (as many rows as there are codes).
struct TKatastrPlocha {
  std::string Kod;
  double Plocha = 0;
};
std::vector<TKatastrPlocha> KatastryZeSkupin(TPorost& p);
int PocetKatastruZeSkupin(TPorost& p);
// The row PoradiAktualnihoVyuziti (1-based) of the cadastre breakdown; empty / 0 outside it.
std::string CisloAktualnihoKatastruZeSkupin(TPorost& p);
double PlochaAktualnihoKatastruZeSkupin(TPorost& p);

}  // namespace dozizi::model
