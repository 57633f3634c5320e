// typdatlhp.cpp — names and text forms of the forest model's enumerations.
#include "model/typdatlhp.h"

#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

// The index is the ordinal of TTypDatLHP, from 0 "LHP160" to 9 "OraZUR", so a new value needs its
// name at the same position here.
const std::vector<std::string>& TypDatLHPJmena() {
  static const std::vector<std::string> names = {"LHP160", "vuz97", "vuz98",   "IsHul98",   "IsHul99a",
                                                 "OraIDC", "vuz99", "NeniLHP", "isHul2000", "OraZUR"};
  return names;
}

const std::vector<std::string>& TypZmenyJmena() {
  static const std::vector<std::string> names = {"nezmenilse", "bylNoveZaveden", "BudeSmazan1"};
  return names;
}

const std::vector<std::string>& JazykJmena() {
  static const std::vector<std::string> names = {"cesky", "nemecky1", "anglicky1"};
  return names;
}

const std::vector<std::string>& PoziceTiskuJmena() {
  static const std::vector<std::string> names = {"naLevo", "naPravo", "uprostred"};
  return names;
}

// Gives the text form, not the identifier: BudeSmazan1 loses its final 1. The return after the
// switch serves a stored byte outside 0 to 2.
std::string TypZmenyNaText(TTypZmeny typ) {
  switch (typ) {
    case TTypZmeny::nezmenilse: return "nezmenilse";
    case TTypZmeny::bylNoveZaveden: return "bylNoveZaveden";
    case TTypZmeny::BudeSmazan1: return "BudeSmazan";
  }
  return "nezmenilse";
}

// Reads back what TypZmenyNaText writes, in any letter case. The identifier "BudeSmazan1" is not
// accepted: it takes the message path and gives nezmenilse.
TTypZmeny TextNaTypZmeny(std::string_view text) {
  const std::string lower = sys::Lower(text);
  if (lower == "nezmenilse") return TTypZmeny::nezmenilse;
  if (lower == "bylnovezaveden") return TTypZmeny::bylNoveZaveden;
  if (lower == "budesmazan") return TTypZmeny::BudeSmazan1;
  ui::Ui().ShowMessage("Neznám typZmeny =\"" + lower + "\"");
  return TTypZmeny::nezmenilse;
}

// Expects the language names without the final 1, so "nemecky1" from JazykJmena matches nothing
// here and ends as cesky after the message.
TJazyk JazykZTextu(std::string_view text) {
  const std::string upper = sys::Upper(text);
  if (upper == "CESKY") return TJazyk::cesky;
  if (upper == "NEMECKY") return TJazyk::nemecky1;
  if (upper == "ANGLICKY") return TJazyk::anglicky1;
  ui::Ui().ShowMessage("String \"" + upper + "\" není názvem jazyka.");
  return TJazyk::cesky;
}

}  // namespace dozizi::model
