// topolnacti.h — tTopolNacti, the search for the GIS area table of one compartment: P0110.DBF (areas of
// stand groups, non-forest and other land) or P0135.DBF (the felling map).
//
// The search offers the folder remembered in the suite ini ([DATABASE] TOPOL), lets the user pick
// another one, reads the compartment's rows of the table, checks the columns the loads need and that
// the compartment is there, and asks "Vyhledat jinou tabulku výměr?" until a good table is found or the
// user gives up. The rows are filtered and ordered here, never by building query text, so a mark
// holding a quote is only a mark.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dozizi::app {

// Whether two texts are equal with blanks removed and letters in upper case, as column names and
// identifying values of the GIS tables are compared.
bool StejneBezMezer(std::string_view a, std::string_view b);

// How much of a compartment the area search reads.
enum class TKolikNacist { nacOddeleni, nacDilec, nacPorost, NacSkupinu };

// The rows of a table read for one compartment: the column names in table order and each row's values
// as text. A cursor walks them as the loads and the filler read a dataset.
class TRadkyTabulky {
 public:
  std::vector<std::string> Sloupce;
  std::vector<std::vector<std::string>> Radky;
  bool Otevrena = false;

  bool MaSloupec(const std::string& jmeno) const { return Index(jmeno) >= 0; }
  int Index(const std::string& jmeno) const;   // case ignored; -1 when missing
  void First() { FPozice = 0; }
  void Next() { ++FPozice; }
  bool Eof() const { return FPozice >= Radky.size(); }
  // The current row's value of a column ("" when the column or the row is missing).
  std::string Hodnota(const std::string& sloupec) const;
  // The same by the column's index (as Index gives it).
  std::string HodnotaNa(int sloupec) const;
  void Zavri();

 private:
  std::size_t FPozice = 0;
};

// Module-wide switches of the search. PtatSeNaChybejiciOddeleni: a P0110 table without the compartment
// raises the question (off at start; the area load turns it on; "Ne všem" turns it off). NeVsemP0135: the
// answer "Ne všem" to a P0135 question; from then on every P0135 search that does not succeed outright
// ends without the picker or a question.
struct TPrepinaceTopolu {
  bool PtatSeNaChybejiciOddeleni = false;
  bool NeVsemP0135 = false;
};
TPrepinaceTopolu& PrepinaceTopolu();

class tTopolNacti {
 public:
  TRadkyTabulky Q_P0110;
  TRadkyTabulky Q_P0110BzlJineOst;
  TRadkyTabulky Q_P0135;
  // The full path of the last table accepted (the .dbf file itself).
  std::string AdresarTopolu;

  bool VyhledejP0110(int ODD, const std::string& DIL, const std::string& POR, const std::string& PSK, bool ZeptejSe,
                     TKolikNacist KolikNacist);
  bool VyhledejP0135(int ODD, bool ZeptejSe);

  // Result codes of one try: 0 good, 1 the table cannot be read, 2 no area column (PLOCHA or VYMERA),
  // 3 no row of the compartment, 4 no column CISLO.
  int JeOK = 0;
  std::string topAdr;
  bool Koncime = false;

 private:
  void JedenPokus(bool p0135, int ODD, const std::string& DIL, const std::string& POR, const std::string& PSK,
                  bool ZeptejSe, TKolikNacist KolikNacist);
};

// Reads the rows of one compartment from a GIS table (ODDELENI compared as a number; DILEC, POROST and
// SKUPINA as texts, SKUPINA without blanks), ordered by DILEC, POROST, SKUPINA. Throws when the table
// cannot be read.
TRadkyTabulky NactiRadkyOddeleni(const std::string& soubor, int ODD, const std::string& DIL, const std::string& POR,
                                 const std::string& PSK, TKolikNacist KolikNacist);

}  // namespace dozizi::app
