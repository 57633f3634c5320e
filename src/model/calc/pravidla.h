// pravidla.h — the storey rules: when a storey must carry MZD and a felling reason (DTO), its MZD in
// the forms the exchange and the stores use, the side-by-side mark, the management-set data of the
// storey, and the ordering and finding of species and afdurureztion rows.
//
// The MZD rule is the unit header's (TLHC::ZpusobVyplneniPovinnehoMZD); a storey outside a unit uses
// the model settings. MZD −1 means "none given".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::model {

class TEtaz;
class TDrevina;
class TZalesneni;
class TDrevinaMN;
class TZalesneniMN;
class TCisHs;
class TPorost;
class TPoskozeniMN;

// --- obligation tests
bool JeHolina(TEtaz& e);
bool MusiBytDTO(TEtaz& e);
bool MusiBytMZD(TEtaz& e);

// --- MZD forms
std::int32_t GetMZDi(TEtaz& e);
std::string GetMZDs(TEtaz& e);
// An empty text stores −1. A text that is not a whole number keeps the old value, tells the user with
// the storey's designation and answers false.
bool SetMZDs(TEtaz& e, const std::string& s);
// What a storey takes of a given MZD text (`Text`, for SetMZDs) and, where it holds it otherwise than
// given, what becomes of it (`Proc`, "" else): blanks inside join the digits ("1 2" is 12); −1, the
// storey's mark of no MZD, reads back empty; a text that is no whole number ("a", "a&b") is taken as no
// MZD, as the other routes read it, not as the MZD the storey held before.
struct TMZDDane {
  std::string Text;
  std::string Proc;
};
TMZDDane MZDDane(const std::string& s);
// What becomes of a code given to a setter that keeps it in capitals (a forest type LT, a tax class DAN),
// `drzeny` being what the element holds after the setter took `dany`: a code given in other letters is
// named with what is kept ("kód se drží velkými písmeny; převzato je "1A"."). "" where the code is kept
// as given (the blanks at its ends aside) or what is held is not the given code in capitals.
std::string ProcKoduVelkymi(std::string_view dany, std::string_view drzeny);
std::string GetMZD_xml(TEtaz& e);
bool SetMZD_xml(TEtaz& e, const std::string& s);
// " a " stores "A", a blank text stores "", anything else is ignored.
void SetEtVedle(TEtaz& e, const std::string& s);
bool JeIndex_vxyz(TEtaz& e);

// --- management-set data (the storey's HS looked up in the unit's management-set list)
// The row of the storey's HS, made the list's current row; nil without a row or a list.
TCisHs* HospSoubEtaze(TEtaz& e);
std::string GetODVOZ_TEZzHS(TEtaz& e);
bool PovolenaTezbaDleObmytiHS(TEtaz& e);
// The minimum MZD share for the group's forest type and the storey's dominant species; 0 for a storey
// of HS 0 without species and afdurureztion; 999 when no prescription applies.

// --- storey marks within a stand (every storey of every group, in set order)
// The storey number of a mark: its first two characters without blanks ("0" when none), −2 when they
// are not a number.
std::int32_t CisloEtaze(const std::string& oznEtaz);
// Storeys of the mark's number without an index (third character a blank); a mark of that number
// shorter than three characters is reported with the storey and not counted.
int PocetEtaziBezIndexu(TPorost& p, const std::string& oznEtaz);
bool ObsahujeEtazBezIndexu(TPorost& p, const std::string& oznEtaz);
int PocetEtaziSIndexem(TPorost& p, const std::string& oznEtaz);
bool ObsahujeEtazSIndexem(TPorost& p, const std::string& oznEtaz);
int PocetEtaziStejnehoOzn(TPorost& p, const std::string& oznEtaz);
// A storey of the same number with a higher index and younger than vek; its designation goes to
// celeOznSporneEtaze.
bool ObsahujeMladsiEtazSVyssimIndexem(TPorost& p, const std::string& oznEtaz, std::int32_t vek,
                                      std::string& celeOznSporneEtaze);
// Another storey bears exactly the mark (a count of 0 is reported and answers true).
bool ObsahujeShodnouEtaz(TPorost& p, const std::string& oznEtaz);

// --- species and afdurureztion rows
void SrovnejDrevinyPodleZastoupeni(TEtaz& e);
void SrovnejZalesneniPodleZastoupeni(TEtaz& e);
void SmazVicenezJednuJedinouProTV_P(TEtaz& e);
TDrevina* DrevinaDleDR_ZKR(TEtaz& e, const std::string& zkr);
TZalesneni* ZalesneniDleDR_ZKR(TEtaz& e, const std::string& zkr);
// Shares of 0 take 1 each from the largest share (the last of equal ones). When that share cannot give
// 1 to every such row and keep at least 1 itself (2, 0, 0, 0; all 0), the set is left unchanged and the
// log window says so with the storey's designation. Answers whether a share was changed.
bool Dopln1procentoDoRadkuBezZastoupeni(TDrevinaMN& mn);
bool Dopln1procentoDoRadkuBezZastoupeni(TZalesneniMN& mn);
// An empty species row for data entry (key three blanks, made current); an existing one is shown
// instead. With the share offer on, the new row takes 100 minus the storey's shares, as entered by hand.
void pridejDrevinuProKolDotAMaly(TEtaz& e);
// No row of the storey with another species has a share equal to or above this row's.
bool MaNejvyssiZastZEtaze(TDrevina& d);
// Frees every damage row whose kind occurred in an earlier row.
void ZrusDuplicitniPoskozeni(TPoskozeniMN& mn);

}  // namespace dozizi::model
