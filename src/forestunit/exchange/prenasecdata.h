// prenasecdata.h — TPrenasecZeStandarduData, the reader of exchange-standard data files.
//
// Reads PP.FST, BZL.FST, JP.FST, LHC.FST and Maj.FST row by row into the row carrier "NosicHlavicka",
// a string list of one entry per header column (name upper-cased, value of the current row). The
// reading rules are shared with every other program that writes these files, so they are kept exactly:
//  - the file is read whole and put in the one form of the standard's text (TextSouboruStandardu: UTF-8
//    or UTF-16 with or without a mark, every line-end style), then byte by byte through a block buffer
//    of 80000 bytes; SeekRadku is the offset in that text of the row read last, so a caller can seek
//    back to it (NastavPozici);
//  - past the end of the file every character reads as a blank and the read position keeps growing;
//  - a value ends at the value separator; CR and LF inside a value are dropped, so only the last column
//    ends at the line end and a row with fewer values takes the rest from the next line;
//  - a value is cut after 2000 characters, the rest starting the next column's value;
//  - the row count of the header bounds the reading.
// Rows that are shifted this way (fewer values, more values, a value cut at 2000 characters) are still
// read by these rules, and each is recorded with its file and row number in Vady(); OhlasVady() shows
// them to the user in one message.
// In index mode (cistJenPoODD) a row is read only up to its ODD value and the rest of the line is
// skipped. With konecJenDleRadku the end is decided by the row count, but a row that would begin past
// the end of the file ends the reading all the same, so a bogus count cannot make the reader run on.
// A control byte ends, joins and empties nothing (ridiciznaky.h): a line of nothing but control bytes
// in the header or before a row of the row count is passed over, named and counted as a line left out
// (not when quiet); one in a line of the header (a column's name) is left out of it, named and counted.
// A value holding a NUL byte (no text of a store can keep one) is reported with its file, row and
// column (OhlasNulovyBajt): a free text (JeVolnyText) is read with a blank for each NUL, any other value
// (a mark, a code, a date, a number) as empty; the same bytes in the same column are reported at their
// first row only.
// Values in the carrier are UTF-8 decoded from Windows-1250 with the stored letter codes left as they are
// (callers translate the columns that need it with TextZeStandardu).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/entity.h"
#include "framework/typeelement.h"

namespace dozizi::framework {
class TStringListElement;
}

namespace dozizi::forestunit::exchange {

class TPrenasecZeStandarduData : public framework::TOwnerEntity {
  DOZIZI_CLASS(TPrenasecZeStandarduData, framework::TOwnerEntity)

 public:
  static constexpr int kVelikostBloku = 80000;
  static constexpr int kPocetSlotu = 301;
  static constexpr int kPocetVazanychSlotu = 119;
  // The slots the program asks for.
  static constexpr int kSlotLHC_KOD = 0, kSlotODD = 7, kSlotDIL = 8, kSlotPOR = 9, kSlotMAJ_KOD = 11,
                       kSlotPSK = 22, kSlotKU_KOD = 27, kSlotETAZ = 37, kSlotDR_ZKR = 62, kSlotBZL = 82,
                       kSlotJP = 87;
  // Column name of a bound slot (0–118).
  static const char* JmenoSlotu(int slot);

  // Opens the file and reads its header. A missing or unreadable file gives 0 columns and −1 rows.
  explicit TPrenasecZeStandarduData(const std::filesystem::path& path);
  ~TPrenasecZeStandarduData() override;
  TPrenasecZeStandarduData(const TPrenasecZeStandarduData&) = delete;
  TPrenasecZeStandarduData& operator=(const TPrenasecZeStandarduData&) = delete;

  // Reads the next row into the carrier; callers test Konec afterwards and drop the row when it holds.
  void NactiRadek();
  bool Konec() const;
  // ODD of the current row as a whole decimal number (0 when it is not one or there is no ODD);
  // 32000 at the end.
  std::int32_t GetCisloOddeleni() const;
  // The current value of the column bound to the slot; empty for an unbound slot.
  std::string GetStringPodleHodnotyVListu(int slot) const;
  // The same value appended to `out`, without a copy of its own.
  void PridejHodnotuVListu(std::string& out, int slot) const;
  int GetPoradiHodnotyVListu(int slot) const;
  // Whether the header names the column (an upper-case name), bound to a slot or not.
  bool MaSloupec(std::string_view jmeno) const;

  framework::TStringListElement* GetNosicHlavicka();

  // Fills the buffer from the file's current position.
  void nactiBuf();
  // Seeks the file to a byte offset (a SeekRadku read before) and fills the buffer from there.
  void NastavPozici(std::int64_t seek);
  // The next character (a blank past the end of the file).
  void nactiFCtenyChar();
  char nactiChar1();
  // The rest of the current line, without its CR LF.
  std::string readLnZChar();

  bool GetkonecJenDleRadku() const { return FkonecJenDleRadku; }
  void SetkonecJenDleRadku(bool b) { FkonecJenDleRadku = b; }
  // Reads without naming anything to the user (a NUL byte included): a check of the file alone.
  void SetTicho(bool b) { FTicho = b; }
  bool GetcistJenPoODD() const { return FcistJenPoODD; }
  void SetcistJenPoODD(bool b) { FcistJenPoODD = b; }
  const std::string& GetOddelovacPropert() const { return FOddelovacPropert; }
  const std::string& GetOddelovacMeziNasobnymiHodnotami() const { return FOddelovacMeziNasobnymiHodnotami; }
  std::int32_t GetPocetHodnotHlavicky() const { return FPocetHodnotHlavicky; }
  std::int32_t GetPocetDatovychRadku() const { return FPocetDatovychRadku; }
  std::int32_t GetCisloNactenehoRadku() const { return FCisloNactenehoRadku; }
  void SetCisloNactenehoRadku(std::int32_t n) { FCisloNactenehoRadku = n; }
  const std::string& GetCtenyStr() const { return FCtenyStr; }
  std::int64_t GetSeekRadku() const { return FSeekRadku; }
  // Byte offset of the next character to read.
  std::int64_t Pozice() const { return FseekBuferu + FIBuf; }

  // True when the file was opened; its size in bytes (of its text in the standard's form).
  bool Otevren() const { return FOtevren; }
  std::int64_t VelikostSouboru() const { return FVelikostSouboru; }
  // True when the row read last began inside the file and the file ended inside it (a last row without
  // its line end included): the row reads as the end, so callers drop it.
  bool RadekUtnut() const { return FRadekUtnut; }
  // True when the file ended before its header did (inside the column names or the row count): the
  // reader then has no rows, whatever the file was to hold.
  bool HlavickaUtnuta() const { return FHlavickaUtnuta; }
  // True when the header has the standard's form as far as the file holds it: a separator line that is
  // not empty, and a column count and a row count that are decimal numbers (a line the end of the file
  // cuts is not judged). A file of another kind (a record file of an old plan, a database) has none.
  bool HlavickaVeTvaru() const { return FHlavickaVeTvaru; }
  // Why the file could not be opened or read (ENOENT: it is not there); {} while every read succeeded.
  // A read that failed ends the file for the reading, so callers ask this before they take the file's
  // end for its end.
  const std::error_code& Chyba() const { return FChyba; }
  // Why the file is no text the reader can read (an encoding it is not in whole, a character
  // Windows-1250 lacks): it then reads as one that cannot be opened. Empty when it is.
  const std::string& VadaTextu() const { return FVadaTextu; }

  // Once the rows of the row count are read: the row numbers of the lines after them that hold more
  // than blanks, rows the count leaves out (the rest of the file is read).
  std::vector<std::int32_t> RadkyZaPoctem();

  // The file name as given, and the rows read so far that broke the row layout (see above).
  const std::string& JmenoSouboru() const { return FJmenoSouboru; }
  const std::vector<std::string>& Vady() const { return FVady; }
  // Shows the recorded rows in one message (nothing when there are none).
  void OhlasVady() const;

 private:
  bool ZaKoncemSouboru() const { return Pozice() > FVelikostSouboru; }
  void NactiHlavicku();
  // The next line of the header: a line of nothing but control bytes is passed over, the control bytes
  // of another are left out of it (each named: ridiciznaky.h); `co` is what the line gives.
  std::string RadekHlavicky(const char* co);
  // Passes over the lines of nothing but control bytes before a row (named unless quiet).
  void PreskocRadkyRidicichZnaku();
  void ZaznamenejVadu(const std::string& text);
  // A row that lies whole in the buffer, ends in CR LF with no other line end and has exactly one
  // value a column, none of them near the cut length: its values are the runs between its separators,
  // taken as the byte-by-byte reading would take them. False (nothing read) for any other row.
  bool NactiCelyRadek(bool& obsah);
  // Puts the i-th value just read (into cil, or into FHodnota where cil is null) where it belongs,
  // decoded when `bajty` tells a non-ASCII byte.
  void UlozPrectenou(int i, framework::TStringElement* cil, unsigned char bajty, bool posledniHodnota);
  // The i-th value just read (into cil, or FHodnota) for its NUL byte: a free text with a blank for
  // each NUL, any other value empty (false); reported once.
  bool VyprazdniNulovou(int i, std::string& hodnota);
  // Puts the i-th value of the row into the carrier (as its PutString does).
  void UlozHodnotu(int i, const std::string& hodnota);
  // As UlozHodnotu, taking the text of hodnota without a copy where it can (hodnota is left with some
  // text of no meaning).
  void PredejHodnotu(int i, std::string& hodnota);
  // The carrier's plain value of column i, or nullptr where its entry is something else.
  framework::TStringElement* HodnotaNosice(int i) const;

  bool FkonecJenDleRadku = false;
  bool FcistJenPoODD = false;
  std::string FOddelovacPropert;
  std::string FOddelovacMeziNasobnymiHodnotami;
  int FOddelovac = -1;   // the value separator as a byte; −1 when the first line was empty
  std::int32_t FPocetHodnotHlavicky = 0;
  std::int32_t FPocetDatovychRadku = 0;
  std::int32_t FCisloNactenehoRadku = 0;
  framework::TStringListElement* FNosicHlavicka = nullptr;
  std::string FCtenyStr;
  char FCtenyChar = ' ';
  std::int64_t FSeekRadku = 0;
  bool FRadekZaKoncem = false;   // the row read last began past the end of the file
  bool FRadekUtnut = false;      // the row read last was cut off by the end of the file
  bool FHlavickaUtnuta = false;  // the file ended inside its header
  bool FHlavickaVeTvaru = false;
  std::error_code FChyba;
  bool FTicho = false;
  std::int64_t FseekBuferu = 0;
  std::int64_t FIBuf = 0;
  std::int64_t FnactBuf = 0;
  std::vector<char> FBuf;
  std::array<int, kPocetSlotu> PoradiHodnotyVListu{};
  bool FOtevren = false;
  // The file's text in the standard's form (sys::RozpoznejText), and how much of it the buffer took.
  std::string FText;
  std::size_t FCteno = 0;
  std::string FVadaTextu;
  std::int64_t FVelikostSouboru = 0;
  std::string FJmenoSouboru;
  std::string FCesta;
  std::string FHodnota;   // bytes of the value being read
  // The text of each column's last non-ASCII value read whole, with the bytes it was decoded from.
  struct TDekodovana {
    bool Plati = false;
    std::string Bajty;
    std::string Text;
  };
  std::vector<TDekodovana> FDekodovane;
  std::vector<std::string> FVady;
  std::set<std::int32_t> FVadneRadky;
  std::set<std::pair<int, std::string>> FNuloveHodnoty;   // column and bytes of the NUL values reported
};

// Reports a value of a file of a folder that holds a NUL byte and is read as empty: the column, at the
// place of the file and the row.
void OhlasNulovyBajt(const std::string& soubor, std::int32_t radek, const std::string& sloupec, bool mezerou = false);

// Whether e is one of a row carrier's plain values, an element of class TStringElement itself (as
// its class record tells). An element whose C++ type is that very class is one without the record being
// asked: the walks over a carrier ask it of every value of every row.
inline bool JeHodnotaNosice(const framework::TElement& e) {
  return &typeid(e) == &typeid(framework::TStringElement) ||
         &e.GetClass() == &framework::TStringElement::ClassInfo();
}

}  // namespace dozizi::forestunit::exchange
