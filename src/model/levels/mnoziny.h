// mnoziny.h — operations over a whole set of stands, stand groups or special statuses: the first free
// stand letter, groups and storeys found anywhere in a subcompartment, the template group named in a
// group's text, a stand inserted with the letters after it shifted, stand groups merged by a list,
// special statuses cleaned and ordered, the three-way print setting, and whether a property reads the
// same in every area element of a stand.
//
// Keys change only through the key setters, so each element is renamed in its set and a refused key
// (a stand-group designation that the stand already has) leaves the element as it was.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::model {

class TOddeleni;
class TDilec;
class TPorost;
class TPorostMN;
class TPorostniSkupina;
class TEtaz;
class TZvlSt;
class TZvlStMN;

// --- the stands of a subcompartment
// The first letter from "a" upward that no stand has as its POR (as stored, one character).
std::string PrvniVolneOznPorostu(TPorostMN& mn);
// The group, in any stand of the set, whose PSK without blanks equals the designation without blanks;
// the last one when several match (jenJedna false then). Nil and jenJedna true without a match.
TPorostniSkupina* HledanaPSK(TPorostMN& mn, const std::string& psk, bool& jenJedna);
// The same over the storeys of every group, by ETAZ.
TEtaz* HledanaEtaz(TPorostMN& mn, const std::string& etaz, bool& jenJedna);
// The group whose PSK_TEXT lists the designation after "take::" or "také::" (the list ends with ";",
// its items separated by ","); the last one when several do (jenJedna false then). A text that breaks
// the rules is shown and sets chyba; the walk goes on.
TPorostniSkupina* VzorovaPSK(TPorostMN& mn, const std::string& psk, bool& jenJedna, bool& chyba);
// Moves the stand whose POR is "-" to the place of s and shifts the letters from s on by one place; the
// last stand takes the next free letter (the user may skip "i" and "l"). The moved stand becomes current
// and it and every stand after it are marked edited. Nothing happens without the "-" stand or when s is
// not in the set.
void VsunPorMinusZaPorostPosunOznaceni(TPorostMN& mn, TPorost& s);

// --- special statuses
// Frees every status whose ZVL_STATUT colour is not aqua (entered by hand), from the last to the first.
void SmazBileZvlStatuty(TZvlStMN& mn);
// The digits of ZVL_STATUT as a number, less 50 for 2, 6, 10 and 11 (these sort first).
std::int32_t CisloZvlStInduktDopredu(const TZvlSt& z);
// Sorts by CisloZvlStInduktDopredu when the order does not hold; the first status becomes current.
void SetridInduktDopredu(TZvlStMN& mn);

// --- merging stand groups
// Merges the groups named in a "/"-separated list: the first stand of the subcompartment that has the
// first named group keeps it and takes the storeys of the other named groups of that stand (from the
// last to the first), which are freed; its designation is then composed from its storeys. With
// prepocitat, the area is recomputed from the storeys after each name (PrepoctiPlochuSkupinyZEtazi).
void SlucSkupinyDleSeznamu(TDilec& d, const std::string& seznam, bool prepocitat);
// The group's area as the sum of its storeys' partial areas, each storey's stocking scaled to it, and
// the storey, first and measured areas set to it. A group whose storeys all have area 0 is left as it is.
void PrepoctiPlochuSkupinyZEtazi(TPorostniSkupina& s);

// --- the three-way print setting
enum class TZpusobTisku : std::uint8_t { tisknout = 0, netisknout = 1, podleDat = 2 };
// "tisknout", "netisknout" (any case); anything else is "podle dat".
TZpusobTisku ZpusobTiskuZeStr(const std::string& text);
// 0 "tisknout", 1 "netisknout", 2 "podle dat"; another value leaves text unchanged.
void ZpusobTiskuNaStr(std::uint8_t zpusob, std::string& text);

// The forest unit calls this after loading each compartment; owner transformations change nothing.
void PriradTransformaciDleMajitele(TOddeleni& o, const std::string& transformace);

// --- one value in the whole stand
// True when every stand group, non-forest area, other land and other area of the stand reads the same
// text for the property (also when the stand has none); hodnota ends as the last element's text, or
// "prvni hodnPole" without elements.
bool vPoliVsudeStejnaHodnota(TPorost& p, const std::string& pole, std::string& hodnota);

}  // namespace dozizi::model
