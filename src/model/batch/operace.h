// operace.h — the compartment batch operations built so far, by theme. Each walks one loaded
// compartment (ramec.h), changes it in place and never throws.
#pragma once

#include <string>

namespace dozizi::model {

class TOddeleni;
class TPorost;
class TPorostniSkupina;
class TEtaz;

namespace batch {

// --- management-set data from the code lists
void Uprav_Obm_ObnD_PocObn_ZUDWin(TOddeleni& o);
void UpravHosp_zp_dleHSKLMWin(TOddeleni& o);
void SmazMZD(TOddeleni& o);
void DoplnMZDKdeNeni(TOddeleni& o);
void UpravPOC_OBNOVYna1(TOddeleni& o);
void VyberMzdHsLTADoplndoMZDHospSoubMN(TOddeleni& o);

// --- storey order
void SrovnejDrevinyPodleZastoupeni(TOddeleni& o);
void SrovnejZalesneniPodleZastoupeni(TOddeleni& o);

// --- storey areas, shares and stocks from the group's area
void prepoctiETAZ_PPzPSK_PdleZUR(TOddeleni& o);
void prepoctiDR_ZAS_HA(TOddeleni& o);
void prepoctiDR_ZAS_CEL(TOddeleni& o);
void prepoctiPodil_EtAEtaz_PS(TOddeleni& o);
void UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P(TOddeleni& o);
void prepoctiPodil_ET_parcPl_ZakmNaPS_ET(TOddeleni& o);
void prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET(TOddeleni& o);
void ZasobyZeZastAZakm(TOddeleni& o);
void OpravBonity(TOddeleni& o);
void DoplnPocitaneZakmeneniIntVsude(TOddeleni& o);
void SrovnejDR_ZAS_HAaN_ObjemHaTVDreviny(TOddeleni& o);
// Every group 1 ha (measured and first area), every storey area following it.
void NastavPlochyNa1Ha(TOddeleni& o);

// --- planned interventions
void SmazKubikyVProbirkachVcetnePtObl(TOddeleni& o);
void SmazKubikyVProbirkachMimoPtObl(TOddeleni& o);
void SmazKubikyVProbirkachMimoZvlST7azaroven56(TOddeleni& o);
void SmazKubikyVProbirkachNad40(TOddeleni& o);
void SmazKubProbKdyzProcTO(TOddeleni& o);
void SmazKubikyVTezbeObnovni(TOddeleni& o);
void SmazID_TOaID_TV(TOddeleni& o);
void SmazTO_NALiTV_NALKdeNeniPlocha(TOddeleni& o);
void Smaz0TO_NALi(TOddeleni& o);
void PlVychEtaz(TOddeleni& o);
void Nuluj_P0135(TOddeleni& o);
void Nuluj_P0135(TPorostniSkupina& s);
void VlozPlochyZasahu_P0135(TOddeleni& o);
// Cleaning, thinning, felling and afdurureztion cancelled in every storey (each storey marked edited).
void SmazVsechnyZasahy(TOddeleni& o);
void ZrusZalesneniATezby(TOddeleni& o);
// The stand's special statuses joined by "/"; whether they contain "55" or "56" anywhere; whether the
// stand has both the status 7 and the status 56.
std::string ZvlStatutyPorostu(TPorost& p);
bool MaPtaciOblast(TPorost& p);
bool MaZvlSt7aZaroven56(TPorost& p);

}  // namespace batch
}  // namespace dozizi::model
