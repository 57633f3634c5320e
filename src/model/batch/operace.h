// operace.h — the compartment batch operations built so far, by theme. Each walks one loaded
// compartment (ramec.h), changes it in place and never throws.
#pragma once

namespace dozizi::model {

class TOddeleni;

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

}  // namespace batch
}  // namespace dozizi::model
