// kontrolaklicu.h — TMnozinaSKontrolouKlicu: a summary set that makes all its records first, checks
// their primary keys and only then writes them.
//
// Several tables of the storey lists and area lists have a primary index without a running number
// (ZpZZasob, Hol_vxyz, MytZakm6, OddOrgUr, PorPoKtg …): repeated designations, or level texts that
// differ only in blanks, would give two records of one key, and the table would be left half written.
// These sets therefore build each record as a list of field values (Zaznam) in the order of their
// table's fields, compare the index fields of all records as the table will hold them (texts cut to
// their field's width; only a hash of each key is held, and records of one hash are compared whole),
// report every row that shares its key with an earlier one and refuse the table with
// db::EKeyViolation before a single record goes in; the earlier table file stays as it was.
// The same records are then written, so what is checked is exactly what would be stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

// One record of a table: the progress text after "Vkládám " and a value per field of the table
// description, in its order (NULL leaves the field empty).
struct TZaznam {
  std::string Text;
  std::vector<db::TValue> Hodnoty;
};

class TMnozinaSKontrolouKlicu : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TMnozinaSKontrolouKlicu, TSouhrnnaMnozina)

 public:
  TMnozinaSKontrolouKlicu() = default;

 protected:
  // The record of the row at that position of the set (0-based).
  virtual TZaznam Zaznam(framework::TElement& radek, int poradi) = 0;
  // The file name that messages give the table ("ZpZZasob.db").
  virtual std::string NazevTabulky() const = 0;

  void VlozRadky(TZapisTabulky& zapis) override;
};

// The rows whose index fields repeat those of an earlier record: one message per such row (kind
// "DuplicitniKlic"), then db::EKeyViolation naming the table. Nothing when every key is unique or the
// description has no index.
void KontrolujKlice(const TPopisTabulky& popis, const std::vector<TZaznam>& zaznamy, const std::string& tabulka);

// The same check over a hash of each record's key (HashKlice, one per record in set order): only
// records of one hash have their keys (klic, as the table will hold them) compared whole, and text
// gives a record's progress text for the messages. What is reported does not depend on the hashes.
void KontrolujKlicePodleHashu(const std::vector<std::uint64_t>& hashe,
                              const std::function<std::vector<db::TValue>(std::size_t)>& klic,
                              const std::function<std::string(std::size_t)>& text, const std::string& tabulka);
// A hash of a key: equal keys give equal hashes.
std::uint64_t HashKlice(const std::vector<db::TValue>& klic);

}  // namespace dozizi::stats
