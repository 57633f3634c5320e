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

bool JeKodLT(std::string_view code);
// Whether code a sorts after code b, with the empty code and "0" handled first (see the .cpp).
bool JeKodVetsi(std::string_view a, std::string_view b);

}  // namespace dozizi::common
