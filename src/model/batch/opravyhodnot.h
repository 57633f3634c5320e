// opravyhodnot.h — the value repairs of a compartment: aging, stocks and value colours, imission
// damage, MZD and management sets, bark and stock reductions, fellings and thinnings, and the
// selection by the MZD decree. Each walks one loaded compartment (ramec.h), changes it in place and
// never throws.
//
// Values are written through their setters or straight into the stored field as each operation's
// comment says; hand-entered (aqua) values are spared only where the name or menitModre says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::model {

class TOddeleni;
class TPorostniSkupina;
class TEtaz;
class TDrevina;

namespace batch {

// The group's area as its PSK_P reads (two decimals); 0 for nil.
double PlochaPSK(TPorostniSkupina* s);

// The stock per hectare (table stock × share × stocking, rounded) and the total stock of the area
// (from the unrounded stock per hectare), through their setters.
void ZasobyZTabulkoveZasoby(TDrevina& d, double plocha);

// --- aging
// Every storey N years older, its species rows' height, diameter and stocks from the growth models
// for the new age (three age bands), every colour of the rows, storeys, groups and stands back to the
// default. Non-forest areas, subcompartments and the compartment are not touched.
void PostarsiDynStat(TOddeleni& o, std::int32_t OKolikPostarsitVEK);
// The older variant with two age bands and no diameter floor.
void PostarsiDyn(TOddeleni& o, std::int32_t OKolikPostarsitVEK);
// Runs krok on each species row of the storey; a failure is shown as "  Chyba : " and the row's
// designation and the walk goes on. Either way the row's colours go back to the default.
void ProDrevinyEtazeHlidane(TEtaz& e, const std::function<void(TDrevina&)>& krok);

// --- stocks and value colours
void DoplnPodleZjistZasob(TOddeleni& o);
void DoplnZpZdPodleBarev(TOddeleni& o);
// konfliktVBarvach is cleared (the checks that would set it never run on rows that reach them).
void DoplnBarvy(TOddeleni& o, bool& konfliktVBarvach);
void DoplnBarvy(TOddeleni& o);
void UberZasobyvZone2AB(TOddeleni& o);
void DoplnVymlDub(TOddeleni& o);
// The stock of the table row (columns TVL, ZASOBA) of each group's TVL into PRIB_VZD, with bark.
void VypZasobaDleTVL(TOddeleni& o, db::TDataSet& VTB_ZasTVL);

// --- imission damage by threat zone, species and age
// One rule: zones and species as lists joined by "," (empty: any), an inclusive age band, a degree.
struct TPravidloImisi {
  std::string_view Pasma;
  std::string_view Dreviny;
  std::int32_t VekOd;
  std::int32_t VekDo;
  std::string_view Stupen;
};
// The rules of DoplnImisRirov, …1, …2, …3 (varianta 0 to 3) in the order they apply; the count in pocet.
const TPravidloImisi* PravidlaImisi(int varianta, int& pocet);
void DoplnImisRirov(TOddeleni& o);
void DoplnImisRirov1(TOddeleni& o);
void DoplnImisRirov2(TOddeleni& o);
void DoplnImisRirov3(TOddeleni& o);

// --- MZD and management sets
void DoplnMZDDleHS(TOddeleni& o);
void DoplnMZDDleHSkde999aNeniModre(TOddeleni& o);
void DoplnMZDSpecialne(TOddeleni& o);
// Each storey's HS derived once: a change is told; when nothing can be derived the old HS stays and
// the storey is reported.
void UpravHSdleZUDWin(TOddeleni& o);

// --- bark repairs and stock reductions
void OpravOdkorneni(TOddeleni& o);
// The stored stocks against the control stocks, summed per kind (the compartment is not changed).
struct TOdkorneni {
  std::int32_t chybneZAS_HAnahoru = 0, chybneZAS_HAdolu = 0, odkorZAS_HA = 0, prikorZAS_HA = 0,
               spravneZAS_HA = 0, chybneZAS_CELnahoru = 0, chybneZAS_CELdolu = 0, odkorZAS_CEL = 0,
               prikorZAS_CEL = 0, spravneZAS_CEL = 0;
};
void Odkorneni(TOddeleni& o, TOdkorneni& vysledek);
// The log line of the load pass: the compartment number and the ten counters with their labels.
std::string OdkorneniRadekLogu(std::int32_t odd, const TOdkorneni& v);
void OdkorniPokudJePrikornnene(TOddeleni& o);
void UberZasobyvZone2C(TOddeleni& o);
void SnizZakmProBruxu(TOddeleni& o);

// --- fellings, thinnings and afdurureztion
void OpravProbirky100(TOddeleni& o);
void OpravTezbyCele(TOddeleni& o);
void OpravTezbyDrBile(TOddeleni& o);
void DopTVvsude(TOddeleni& o);
void UberProbirky(TOddeleni& o);
void OpravDuvodTez0Ml80LetNa4a6(TOddeleni& o);
void SmazEtazeKdeNejsouKubikyTezby(TOddeleni& o);
void smazprazdneZalesneni(TOddeleni& o);
void OpravTVDreviny(TOddeleni& o);
void PlHolinyDoZalesneni(TOddeleni& o);
void PlTezbyDoZalesneni(TOddeleni& o);
void doplnPlochyProbirek(TOddeleni& o);

// --- the MZD decree
// Keeps the stand groups with a storey of age 6–30 (stariPlanu added), group stocking 7 or more and a
// surplus in the band (1: 5–15, 2: 16–25, 3: 26–35, 4: 36 and more, other: any); frees the others and
// every non-forest, other-land and other area.
void SmazPodleMZDDleVladNariz(TOddeleni& o, std::int32_t CisloPodminky, std::int32_t stariPlanu);

}  // namespace batch
}  // namespace dozizi::model
