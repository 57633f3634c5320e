// tisk.h — the protected areas of a stand as printed descriptions list them: one name to a line, in
// three columns (protected landscape area and national park with their zones; the smaller protected
// areas; the Natura areas), and the rows each needs. What holds for every area element of a stand is
// printed once with the stand, what differs with each stand group. Every line ends with the line mark
// "@$&", except a protected landscape area printed without a zone.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::model {

class TLesniPlosnyPrvek;
class TPorost;
class TPorostniSkupina;

// --- one area element (also published: OCHR_PRIR_Nazvy, OCHR_PRIR_pocet_RadkuProTisk)
std::string OCHR_PRIR_Nazvy(TLesniPlosnyPrvek& e);
// The members of the three code sets plus one for each single code and zone that is not 0.
std::int32_t OCHR_PRIR_pocet_RadkuProTisk(TLesniPlosnyPrvek& e);

// --- the stand: what is the same in all its area elements, named after its first area element
std::string OchrCHKO_NP_Nazvy(TPorost& p);
std::string OchrMChU_Nazvy(TPorost& p);
std::string OchrNatura_Nazvy(TPorost& p);
// The largest number of lines of the stand's three columns; 0 without area elements.
std::int32_t OCHR_PRIR_pocet_RadkuProTisk(TPorost& p);

// --- a stand group: exactly what its stand's texts leave out
std::string OchrCHKO_NP_Nazvy(TPorostniSkupina& s);
std::string OchrMChU_Nazvy(TPorostniSkupina& s);
std::string OchrNatura_Nazvy(TPorostniSkupina& s);
std::int32_t OCHR_PRIR_pocet_RadkuProTisk(TPorostniSkupina& s);

}  // namespace dozizi::model
