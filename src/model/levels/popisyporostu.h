// popisyporostu.h — stand-description records of old plan data and their lines added to the stands'
// free text.
//
// A record is 801 bytes: nine lines, each a length byte followed by 88 bytes of which the first
// "length" are the line's characters (Windows-1250). Line 1 holds the compartment number in its
// characters 9 to 11 and the subcompartment letter in its character 12; lines 2 to 9 are the
// description. A length byte above 88 is read as 88; a record cut short is not read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dozizi::model {

class TOddeleni;

inline constexpr std::size_t kRadkuPopisu = 9;
inline constexpr std::size_t kZnakuRadkuPopisu = 88;
inline constexpr std::size_t kBajtuZaznamuPopisu = kRadkuPopisu * (kZnakuRadkuPopisu + 1);

// One line of a record (its length byte and 88 bytes, or fewer when the record is cut) as UTF-8: the
// first "length" characters, a length above 88 read as 88. The one decoding of the record's text, used
// by the description sets here and by the LHP 160 record source.
std::string RadekZaznamuPopisu(std::string_view radek);

class TOwPopisText {
 public:
  // Reads one record from its bytes; false (the record unchanged) when fewer than 801 bytes are given.
  bool NactiZaznam(std::string_view bajty);
  // Line i (1 … 9) as UTF-8; empty outside that range.
  const std::string& Radek(std::size_t i) const;
  // The digits of characters 9 to 11 of line 1 as a number (0 without digits).
  std::int32_t GetODD() const;
  // Character 12 of line 1 (empty when the line is shorter).
  std::string GetPORDIL() const;

 private:
  std::array<std::string, kRadkuPopisu> FRadky;
};

// The records of one description file, in file order (element prefix "PopTx").
class TOwPopisTextMN {
 public:
  static constexpr const char* kPredpona = "PopTx";
  // Appends every whole record of the file image; answers false when the image ends inside a record
  // (that cut record is not read).
  bool NactiZBajtu(std::string_view data);
  const std::vector<TOwPopisText>& Prvky() const { return FPrvky; }

 private:
  std::vector<TOwPopisText> FPrvky;
};

// Appends to the free text of every stand the lines 2 to 9 of the record of its compartment and
// subcompartment, each after its label; a subcompartment with several records takes the first and
// each further one is reported for each stand. `vzate` (sized as the records, or nil) marks each record
// a stand took. A subcompartment `popsany` answers true for (its compartment number and designation: it
// got its description elsewhere, from the description file beside the records loaded) takes none, so
// that no stand holds a description twice; its records stay untaken.
void doplnTLHPopisyPorostu(TOddeleni& o, const TOwPopisTextMN& popisy, std::vector<bool>* vzate = nullptr,
                           const std::function<bool(std::int32_t, const std::string&)>& popsany = {});

}  // namespace dozizi::model
