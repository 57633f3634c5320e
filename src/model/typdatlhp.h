// typdatlhp.h — the enumerations declared with the forest element base and their text forms.
//
// All four are one-byte enumerations whose value names are published-property vocabulary: model files
// and property access by name give and take them by the names in the *Jmena tables below, so neither
// the order nor the spelling may change (the third change kind is named `BudeSmazan1`, while its text
// form is "BudeSmazan").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dozizi::model {

// Kind of data store a forest element belongs to; NeniLHP: not set on this element (taken from the
// owners, obecnylesniprvek.h).
enum class TTypDatLHP : std::uint8_t {
  LHP160 = 0, vuz97 = 1, vuz98 = 2, IsHul98 = 3, IsHul99a = 4, OraIDC = 5, vuz99 = 6, NeniLHP = 7,
  isHul2000 = 8, OraZUR = 9
};

// Kind of change of a code-list row.
enum class TTypZmeny : std::uint8_t { nezmenilse = 0, bylNoveZaveden = 1, BudeSmazan1 = 2 };

// Language of a text.
enum class TJazyk : std::uint8_t { cesky = 0, nemecky1 = 1, anglicky1 = 2 };

// Alignment of a printed or displayed column.
enum class TPoziceTisku : std::uint8_t { naLevo = 0, naPravo = 1, uprostred = 2 };

// Identifiers by ordinal, as published properties register them.
const std::vector<std::string>& TypDatLHPJmena();
const std::vector<std::string>& TypZmenyJmena();
const std::vector<std::string>& JazykJmena();
const std::vector<std::string>& PoziceTiskuJmena();

// 0 "nezmenilse", 1 "bylNoveZaveden", 2 "BudeSmazan".
std::string TypZmenyNaText(TTypZmeny typ);
// The lower-cased text against "nezmenilse", "bylnovezaveden", "budesmazan"; any other text shows
// "Neznám typZmeny =" and the lower-cased text in double quotes, and gives nezmenilse.
TTypZmeny TextNaTypZmeny(std::string_view text);
// The upper-cased text against "CESKY", "NEMECKY", "ANGLICKY"; any other text shows "String ", the
// upper-cased text in double quotes and " není názvem jazyka.", and gives cesky.
TJazyk JazykZTextu(std::string_view text);

}  // namespace dozizi::model
