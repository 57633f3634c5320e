// vymenatext.h — the text forms of the level classes that the stores, the exchange text and the
// reports reach by name: area texts, exchange numbers, the ORP field, multi-valued codes and the
// special statuses of a stand. The same operations for callers in code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::model {

class TLesniPlosnyPrvek;
class TLesniMnozina;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TZvlSt;
class TLHC;

// Area text: two decimals with the user's decimal separator, right-aligned in six characters.
std::string TextPlochy(double plocha);
// Exchange number: fixed decimals, always with ".".
std::string CisloXML(double hodnota, int desetinna);
// Round(x × 100) / 100, halves to the even neighbour.
double NaSetiny(double x);
// Number text: blanks removed, the user's format, retried with "." and "," swapped; 0 when neither.
double CisloZTextu(std::string_view text);

// --- the ORP field of an area element (stored with 200000 added for the six-digit cadastre form)
std::int32_t GetLES_URAD(const TLesniPlosnyPrvek& e);
// By the cadastre mode of the model settings; an empty mode counts as "dleDat".
void SetLES_URAD(TLesniPlosnyPrvek& e, std::int32_t hodnota);
void SetORP(TLesniPlosnyPrvek& e, std::int32_t hodnota);
void SetLES_URAD_Z_KU_KOD(TLesniPlosnyPrvek& e, std::int32_t kodKu);
// The ORP of the cadastral code from the cadastre table; a failed look-up keeps the field and reports.
void NactiORPzKU(TLesniPlosnyPrvek& e, std::int32_t kodKu);
void NactiORPzKU6(TLesniPlosnyPrvek& e, std::int32_t kodKu);

// --- multi-valued codes (TNasobny_LongIntMN over CISLO_LongInt, TNasobny_VlastnikMN over CISLO_TEL)
// The members joined by the separator; empty for a nil set.
std::string NasobneText(TLesniMnozina* mn, const char* oddelovac);
// Frees the members and builds one per part of the text (a last empty part is not used).
void NasobneZTextu(TLesniMnozina& mn, const std::string& text, const char* oddelovac);
// "VymazVse" empties the set; otherwise the digits of the text are added unless present.
void PridejCislo(TLesniMnozina& mn, const std::string& text);
std::string GetCISLO_TEL_XML(TLesniPlosnyPrvek& e);
void smazCisloTel(TPorost& p);

// --- special statuses and look-ups by mark
std::string GetZVL_STATUT_P(TZvlSt& z);
std::string GetZVL_STATUT_XML(TZvlSt& z);
std::string GetPorostZVL_STATUT(TPorost& p, int poradi);                 // poradi 0, 1, 2
void SetPorostZVL_STATUT(TPorost& p, int poradi, const std::string& hodnota);
std::string GetPorostZVL_STATUT_XML(TPorost& p);
void SetPorostZVL_STATUT_XML(TPorost& p, const std::string& hodnota);
void SetZVL_ST_Pridej(TPorost& p, const std::string& hodnota);
TPorostniSkupina* PorostniSkupinaJmenem(TPorost& p, const std::string& znacka);
TEtaz* EtazJmenem(TPorostniSkupina& s, const std::string& znacka);

// The stand's forest region as it holds it (blanks removed) when the LES_OBL getter gives less of it: a
// VUZ store's region is given by its first two characters ("3&" from a DUZ database as "3"). Empty when
// the getter gives all of it.
std::string LesniOblastNadZapsanou(TPorost& p);

// The unit code written into the exchange text: the DUZ code of LHC_ZUR.DB for a DUZ export of a
// state code, the state code of LHC_SSL_ZUR.DB otherwise; the stored code when the table fails.
std::int32_t GetLHC_KOD_XML(TLHC& lhc);

// --- storey descriptions
std::string GetPopisBonVekZakmZast(TEtaz& e);
std::string GetPopisZast(TEtaz& e);
std::string GetODVOZ_TEZ(TEtaz& e);

}  // namespace dozizi::model
