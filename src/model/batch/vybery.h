// vybery.h — the keep-only filters of the selection passes and the selection pass on one compartment.
//
// Each filter keeps the part of one loaded compartment that its criterion asks for and frees the rest
// with the keep-only walk (ramec.h); nothing goes to the deleted twins. A criterion "*" (blanks
// removed) selects nothing and leaves the compartment unchanged. No filter frees a stand or a
// subcompartment that it emptied; smazPrazdnePorostyaDilce, run last, does that.
//
// Three shapes of filter: area elements (the stand groups, non-forest areas, other land and other
// areas of every stand, each set in turn), stand groups only (some then free every non-forest area,
// other land and other area of every stand, whether a group went or not), and stands.
//
// Whole-number criteria (smazJineKAT_PAR_KOD, smazJineUzivatel) are checked before the walk: a text
// that is not a whole number is reported and the compartment is left as it was. A pass checks all its
// criteria once before its first compartment (ChybneKriterium).
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::model {

class TOddeleni;
class TKodPlochaMN;

namespace batch {

// --- by office, cadastre, owner and region
// Area elements whose cadastral area has the district kurevir (exactly) in the table of districts by
// cadastre (columns REVIR, KOD_KU); an area the table lacks is freed. A table without those columns is
// reported and changes nothing.
void smazJineKURevir(TOddeleni& o, db::TDataSet& tbKURevir, const std::string& kurevir);
void smazJineLES_URADy(TOddeleni& o, std::int32_t lesUrad);
// "induktivní" keeps the groups whose first storey computes its cut inductively ("I"), "deduktivní"
// those with "D"; any other text keeps all. A group without storeys is kept.
void smazvybIndDedukt(TOddeleni& o, const std::string& vybIndDedukt);
void smazJineKatastry(TOddeleni& o, std::int32_t kuKod);
// "Nad3ha" keeps the stands whose owner holds more than 3.0001 ha in the unit, "Pod3ha" the others.
void smazDlePlochyMajitelu(TOddeleni& o, const std::string& majitele3ha, TKodPlochaMN* plochyMajitelu);
void smazDleKraje(TOddeleni& o, const std::string& kraj);
void smazDleMaj_Druh(TOddeleni& o, const std::string& majDruh);
void smazDleMAJ_KOD(TOddeleni& o, const std::string& majKod);
// An empty criterion keeps the area elements without a sheet number.
void smazDleCislo_TEL(TOddeleni& o, const std::string& cisloTel);
// Keeps the groups in a bird area or an EVL or of a stand with status 55 or 56, and in them the storeys
// of a regeneration set that are due (age plus the plan's age reaches the start of regeneration) and
// cover at least half the group; frees every non-forest area, other land and other area.
void Smaz_PonechJenEVL_PO_Zvlst55_56(TOddeleni& o, std::int32_t stariPlanu);
// Keeps the area elements that have a row in the query (DILEC, POROST, SKUPINA without blanks); a kept
// group takes its old designation from the last such row.
void smazCoNejsouVQuery(TOddeleni& o, db::TDataSet& que);
// Adds each stand's forest-land area to its owner's row (found or created by MAJ_KOD).
void DoplnPlochyMajitelu(TOddeleni& o, TKodPlochaMN& plochyMajitelu);

// --- by protection, category, management set and level
void smazJinouOchrPrir(TOddeleni& o, const std::string& ochrPrir, const std::string& specOchr);
void smazJinouZonu(TOddeleni& o, const std::string& ochrPrir, const std::string& zona);
void smazJineKAT_PAR_KOD(TOddeleni& o, const std::string& katParKod);
void SmazPskBzlJpOstSNulovouVymerou(TOddeleni& o);
void SmazProZolmeku(TOddeleni& o);
void smazJineUzivatel(TOddeleni& o, const std::string& uzivatel);
void SmazPodleDruhehoZnakuVPsk(TOddeleni& o, const std::string& druhyZnak);
void SmazPodleCil_HS(TOddeleni& o, const std::string& cilHs);
void SmazPodleHS(TOddeleni& o, const std::string& hs);
// Condition 1: a storey with less than 10 % of conifers (with DBC and AK); 2: more than 50 %.
void SmazPodleMZDDleDrevin(TOddeleni& o, std::int32_t cisloPodminky);
// Condition 3 keeps conifers only, 4 broadleaves only.
void VyberJenJehicnanyNeboJenListnace(TOddeleni& o, std::int32_t cisloPodminky);
void smazJineOLH(TOddeleni& o, const std::string& olh);
void smazJineKategorie(TOddeleni& o, const std::string& kategorie);
void smazJineZVL_STATUT(TOddeleni& o, const std::string& zvlStatut);
void smazJineZVL_STATUTbezPrekryvu(TOddeleni& o, const std::string& zvlStatut);
// Each level whose criterion is not exactly "*" keeps the stands whose level equals it exactly.
void SmazJineORG_UROVne(TOddeleni& o, const std::string& urov1, const std::string& urov2, const std::string& urov3);
// Frees the stands without any area element, then the subcompartments without stands.
void smazPrazdnePorostyaDilce(TOddeleni& o);

// --- the selection pass ("Výběry"): the dialog's texts as typed, "*" by default
struct TKriteriaVyberu {
  std::string KURevir = "*";
  std::string LES_URAD = "*";
  std::string IndDedukt = "*";
  std::string KU_KOD = "*";
  std::string Majitele3ha = "*";
  std::string HS = "*";
  std::string Cil_HS = "*";
  std::string DruhyZnak = "*";
  std::string Kraj = "*";
  std::string Maj_Druh = "*";
  std::string MAJ_KOD = "*";
  std::string Cislo_TEL = "*";
  std::string OrgUroven1 = "*";
  std::string OrgUroven2 = "*";
  std::string OrgUroven3 = "*";
  std::string OLH = "*";
  std::string Kategorie = "*";
  std::string ZVL_STATUT = "*";
  std::string ZVL_STATUTbezPrekryvu = "*";
  std::string KAT_PAR_KOD = "*";
  std::string Uzivatel = "*";
  std::string OchrPrir = "*";
  std::string SpecOchr = "*";
  std::string Zona = "*";
  bool EVL_PO_Zvlst55_56 = false;
};

// The message for the first criterion that its filter cannot read, or for a district criterion without
// an open table of districts by cadastre (REVIR, KOD_KU); empty when the pass can run. The pass calls
// it before its first compartment, so that a bad criterion never leaves a store half written.
std::string ChybneKriterium(const TKriteriaVyberu& k, const db::TDataSet* tbKURevir = nullptr);
// Whether the owners' areas must be summed over the whole source before the selection run.
bool PotrebujePlochyMajitelu(const TKriteriaVyberu& k);
// The selection on one compartment: every filter in the pass's order, then smazPrazdnePorostyaDilce.
// tbKURevir is needed only for a district criterion, plochyMajitelu only for an owners' criterion.
void VyberyOddeleni(TOddeleni& o, const TKriteriaVyberu& k, db::TDataSet* tbKURevir, TKodPlochaMN* plochyMajitelu);

}  // namespace batch
}  // namespace dozizi::model
