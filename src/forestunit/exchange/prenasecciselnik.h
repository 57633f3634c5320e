// prenasecciselnik.h — TPrenasecZeStandarduCiselnik, the reader of exchange-standard code-list files,
// and the loaders that fill code-list sets from code-list files and owners from Maj.FST.
//
// A code-list file is: the list's name, the column count, the column headings, the separator line, the
// row count, the rows (values joined by the separator). Code lists are small: the reader takes the whole
// file at once. A line ends at CR LF (a lone CR or LF ends it too). In a row a value ends at the
// separator or at a CR (CR not kept, the character after it taken); a row whose last value does not end
// at its line end gives the message "Chybná délka řádku" with that value, named with the file and the
// row and counted among the values read other than given. A line end before the last value of a row
// that begins its line, whose next line holds exactly the rest of the row (a CR alone inside a row, which the one form of the text
// makes a line end) ends nothing: the value goes on after it, without it, named and counted so.
// A control byte ends, joins and empties nothing (ridiciznaky.h): a line of nothing but control bytes
// (before the name, among the headings, between rows) is passed over, named and counted as a line left
// out; one in a line of the header is left out of it, named and counted.
// The end of the file ends any row; a row that finds nothing left makes Konec hold at once, one that
// found some of its values is kept, marked as cut (RadekUtnut), and Konec holds before the next. A
// column or row count line that is not a decimal number makes the file invalid: a message, no columns,
// no rows, nothing raised; a header cut by the end of the file leaves it without columns and rows too
// (HlavickaUtnuta), and a file that cannot be read reads as one that is not there, its reason kept
// (Chyba). The loaders refuse such a file instead of taking it for an empty one.
// The file is read in the one form of the standard's text (TextSouboruStandardu): UTF-8 or UTF-16 with
// or without a mark, any line ends; one that is none of them (VadaTextu) is refused by the loaders.
// Values are UTF-8 decoded from Windows-1250 with the stored letter codes left as they are.
//
// The loaders fill any target through TCilCiselniku: for each row a new element named by the row
// number, then each column whose name the element publishes, set by name to the value with its letter
// codes turned back. TCilMnozina is that target over a model set (TLesniMnozina).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/entity.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {
class TElement;
class TStringListElement;
}  // namespace dozizi::framework

namespace dozizi::model {
class TLesniMnozina;
}

namespace dozizi::forestunit::exchange {

class TPrenasecZeStandarduCiselnik : public framework::TOwnerEntity {
  DOZIZI_CLASS(TPrenasecZeStandarduCiselnik, framework::TOwnerEntity)

 public:
  // `ticho`: nothing is named to the user, an invalid count neither (a check of the file alone).
  explicit TPrenasecZeStandarduCiselnik(const std::filesystem::path& path, bool ticho = false);

  void NactiRadek();
  bool Konec() const;
  framework::TStringListElement* GetNosicHlavicka();

  const std::string& GetJmenoCiselniku() const { return FJmenoCiselniku; }
  const std::string& GetOddelovacPropert() const { return FOddelovacPropert; }
  std::int32_t GetPocetHodnotHlavicky() const { return FPocetHodnotHlavicky; }
  std::int32_t GetPocetDatovychRadku() const { return FPocetDatovychRadku; }
  std::int32_t GetCisloNactenehoRadku() const { return FCisloNactenehoRadku; }
  const std::string& GetCtenyStr() const { return FCtenyStr; }
  // False when a count line was not a number (the file was reported and reads as empty).
  bool Platny() const { return FPlatny; }
  // Why the file could not be found or read (ENOENT: it is not there); {} when it was read whole.
  const std::error_code& Chyba() const { return FChyba; }
  // Why the file is no text the standard's readers can read (an encoding it is not in whole, a
  // character Windows-1250 lacks): it then reads as empty. Empty when it is.
  const std::string& VadaTextu() const { return FVadaTextu; }
  // True when the file ended inside its header (a header line without its line end): it then reads
  // as empty, without a message.
  bool HlavickaUtnuta() const { return FHlavickaUtnuta; }
  // True when the row read last was cut by the end of the file (a value, the last one too, ended by
  // it and not by a separator or a line end).
  bool RadekUtnut() const { return FRadekUtnut; }
  // Once the rows of the row count are read: the row numbers of the lines after them that are not
  // empty, rows the count leaves out (the rest of the file is read).
  std::vector<std::int32_t> RadkyZaPoctem();

 private:
  bool NactiZnak(char& c);   // false at the end of the file
  // The next line; `ukoncen` (when given) tells whether it ended at a line end or at the file's end.
  std::string CtiRadekSouboru(bool* ukoncen = nullptr);
  // The next line of the header: a line of nothing but control bytes is passed over, the control bytes
  // of another are left out of it (each named unless quiet: ridiciznaky.h); `co` is what it gives.
  std::string CtiRadekHlavicky(bool& ukoncen, const char* co);
  // Passes over the lines of nothing but control bytes before a row (named unless quiet).
  void PreskocRadkyRidicichZnaku();
  // At a line end inside the row, before its last value, column `sloupec`: whether the next line
  // holds exactly the rest of the row (the rest of the value and the row's other values).
  bool RadekPokracuje(int sloupec) const;
  void Neplatny(const std::string& radek);
  // The header; false when a line of it was cut by the end of the file.
  bool NactiHlavicku();

  std::string FJmenoCiselniku;
  std::string FOddelovacPropert;
  int FOddelovac = -1;
  std::int32_t FPocetHodnotHlavicky = 0;
  std::int32_t FPocetDatovychRadku = 0;
  std::int32_t FCisloNactenehoRadku = 0;
  framework::TStringListElement* FNosicHlavicka = nullptr;
  std::string FCtenyStr;
  char FCtenyChar = ' ';
  std::string FSoubStand;      // the file's bytes
  std::size_t FPozice = 0;     // next byte to read
  bool FKonecSouboru = false;  // a row found nothing left
  bool FPlatny = true;
  bool FHlavickaUtnuta = false;
  bool FRadekUtnut = false;
  bool FTicho = false;
  std::error_code FChyba;
  std::string FVadaTextu;
  std::string FJmenoSouboru;
  std::string FCesta;
};

// Where the loaders put the rows.
class TCilCiselniku {
 public:
  virtual ~TCilCiselniku() = default;
  // A new element for one row (named `jmeno`, the row number), or nil to skip the row.
  virtual framework::TElement* NovyPrvek(const std::string& jmeno) = 0;
};

// Rows as new elements of a model set (the set's operation that always adds one).
class TCilMnozina final : public TCilCiselniku {
 public:
  explicit TCilMnozina(model::TLesniMnozina& mnozina) : FMnozina(mnozina) {}
  framework::TElement* NovyPrvek(const std::string& jmeno) override;

 private:
  model::TLesniMnozina& FMnozina;
};

// Fills the target from a code-list file (Cis_051.FST …): column X sets property X.
void NactiMnozinuZCiselnikuStandardu(const std::filesystem::path& path, TCilCiselniku& cil);
void NactiMnozinuZCiselnikuStandardu(const std::filesystem::path& path, model::TLesniMnozina& mnozina);
// Fills the owners from Maj.FST (a data file): column X sets property X_C (MAJ_KOD → MAJ_KOD_C).
void NactiMajetkyZeStandardu(const std::filesystem::path& path, TCilCiselniku& cil);
void NactiMajetkyZeStandardu(const std::filesystem::path& path, model::TLesniMnozina& majetky);

// The answer of VyberAdresarStandardu when the user cancelled the folder dialog (never a folder name):
// the seam's own answer for a question left without a choice.
using ui::kNicSeNevybralo;

// Asks for the exchange-standard folder (starting at [DATABASE] IS_HUL of xjq.ini beside the program,
// "C:\" when that folder does not exist) and writes the choice back; kNicSeNevybralo when cancelled.
std::string VyberAdresarStandardu();

}  // namespace dozizi::forestunit::exchange
