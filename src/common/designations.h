// designations.h — the normal form of forest designations, compartments and species abbreviations.
//
// A designation is a text of parts separated by "/" ("\" on input counts as "/"): compartment,
// subcompartment, stand. The normal form of one part has three characters: lower case, no inner
// spaces, a one-character part centred (" 5 "), a two-character part padded on the side away from its
// letter (" 5a", "12 "). The program compares and stores designations only in this form.
// Texts are UTF-8 and measured in characters. Nothing here throws.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::common {

void NormalizujCast(std::string& part);
std::string NormalizovanaCast(std::string_view part);
std::string NormalizujCastBezNuly(std::string_view part);
std::string NormalizujOznaceni(std::string_view designation);
std::string NormalizujOznaceniBezNul(std::string_view designation);
bool JeCastOznaceni(std::string_view part);
bool JeCeleOznaceni(std::string_view designation);
// The next letter suffix of a (non-empty) designation: " 5 " -> " 5a", "12a" -> "12b", "12z" -> "12za".
std::string DalsiPismeno(std::string_view designation);

void NormalizujOddeleni(std::string& compartment);
void NormalizujOddeleni3(std::string& compartment);
void NormalizujZkratku(std::string& abbreviation);
std::string NormalizovanaZkratka(std::string_view abbreviation);

// The levels whose elements are found by a designation or a code.
enum class TUrovenKlice { Dilec, Porost, Skupina, Etaz, Drevina, Jina };
// The one rule of a key: the form in which two designations of a level are one element, and one row
// of every store, for every reader, writer and replacement. A stand group's designation part by part
// in its normal form (NormalizujOznaceni), a storey's as one normal part (NormalizovanaCast), a
// species code in its normal form (NormalizovanaZkratka); any other (a subcompartment, a stand, a
// category) without the blanks at its ends ("1 " is "1"); every one without case ("A" is "a").
std::string KlicOznaceni(TUrovenKlice uroven, std::string_view text);

bool JeKodLT(std::string_view code);
// Whether code a sorts after code b, with the empty code and "0" handled first (see the .cpp).
bool JeKodVetsi(std::string_view a, std::string_view b);

}  // namespace dozizi::common
