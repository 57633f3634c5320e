// kody.h — nature-protection codes of area elements, organisation levels of a stand, the compartment
// identifier of the IDC database and the name look-ups that callers in code need. Every code and name
// is also a published property of its level class (read by name).
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::model {

class TLesniPlosnyPrvek;
class TPorost;
class TOddeleni;

// --- nature protection
// "EVL:5/7; PO:12; " — the kinds present, in their fixed order.
std::string GetOCHR_PRIR(TLesniPlosnyPrvek& e);
// Sets all eleven fields from the combined text (a kind missing from the text is cleared).
void SetOCHR_PRIR(TLesniPlosnyPrvek& e, const std::string& text);
std::string GetOCHR_PRIR_sumava(TLesniPlosnyPrvek& e);
// The codes whose names the code lists lack; empty when every code is known.
std::string GetChybaVOchrPrir(TLesniPlosnyPrvek& e);
void VynulujOchrPrirDleKategPor(TLesniPlosnyPrvek& e);

// --- organisation levels (k = 1, 2, 3)
std::string GetORG_UROVEN(TPorost& p);
void SetORG_UROVEN(TPorost& p, const std::string& text);
std::string GetORG_UROVENk(TPorost& p, int k);
void SetORG_UROVENk(TPorost& p, int k, const std::string& text);
std::string GetORG_UROVENk_nazev(TPorost& p, int k);
std::string GetOLH_nazev(TPorost& p);

// The compartment's identifier in the IDC database: level 1 × 1,000,000 + level 2 × 1,000 + level 3 of
// its first stand (level 1 alone for "LHP 160" data). A level outside 0 … 999 (levels 2 and 3) or a
// result beyond 32 bits is reported and gives 0, so that the compartment is refused.
std::int32_t Id_z_Orgur(TOddeleni& o);

// --- names from the code lists (a name beginning with "*" means the code or its list was not found)
std::string GetIEVL_Nazev(TLesniPlosnyPrvek& e, int i);
std::string GetINPP_Nazev(TLesniPlosnyPrvek& e, int i);
std::string GetINPR_Nazev(TLesniPlosnyPrvek& e, int i);
// The owner kind of the stand's owner from the owners' table; 0 with a message when not found.
std::int32_t GetMAJ_DRUHdleTab(TPorost& p);
// The name of the cadastral territory of the row PoradiAktualnihoVyuziti of the stand's breakdown.
std::string NazevAktualnihoKatastruZeSkupin(TPorost& p);
// The text after the first "-" of a name; the whole name without one.
std::string JenomNazev(const std::string& nazev);

}  // namespace dozizi::model
