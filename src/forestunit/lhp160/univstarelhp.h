// univstarelhp.h — TUnivStareLHP, the sequential reader of old LHP 160 records.
//
// An LHP 160 record is 160 characters, one per species row of a storey: in a text file (Windows-1250,
// or UTF-8 or UTF-16 as an editor saved it, one record a line, a line ended by CR LF, LF or CR) or as
// the string fields D1 … D65 of a dBase table (a file whose header is a dBase table's, whatever its
// name: JeTabulkaDBase). The reader presents the current record as the 65 fields D1 … D65, cut by character from the line. Beside a text file may lie a description file of
// 801-byte records, one per subcompartment: nine slots of a length byte and 88 characters, the first
// naming the subcompartment (characters 9 to 11 the compartment number, 12 the letter). A
// subcompartment takes the description record that names it, wherever that stands in the file.
//
// The description file of <folder>/<name>.<tail> is <folder>/<name><first two characters of tail>.tlh
// (123.01V: 12301.tlh); only the file name is split, so a folder with "." in its name does not matter.
//
// A text source is read whole when it is opened. One that is not there reads as being at its end; one
// that is there but cannot be read is refused (ESouborLHPOdmitnut), never taken for a shorter one. With
// a text source the end shows only on the Next that finds the file exhausted, so the last record stays
// current until then. A line that is no whole record (exactly 160 characters, none a control character,
// its compartment number a number, its unit code digits or blanks, its subcompartment a letter or
// blank) is passed over, named and counted, never cut to fit; so is a subcompartment that no
// description record names, and, when a walk reaches the end, every description record no
// subcompartment took (another kind of record, a second one of a subcompartment, one of a
// subcompartment the records do not have, a last one cut). Nothing is written; failures are shown
// through the user-interaction seam.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/entity.h"
#include "model/levels/popisyporostu.h"

namespace dozizi::db {
class TSession;
class TTable;
}  // namespace dozizi::db

namespace dozizi::forestunit::lhp160 {

inline constexpr int kPocetPoli = 65;       // D1 … D65
inline constexpr int kDelkaVety = 160;      // characters of a record
inline constexpr int kDelkaPopisu = 801;    // bytes of a description record
inline constexpr int kPocetSlotuPopisu = 9;
inline constexpr int kDelkaSlotuPopisu = 89;   // a length byte and 88 characters

// The first character (1-based) and the length of field Dn (n 1 … 65).
int ZacatekPole(int n);
int DelkaPole(int n);

// One description record: the texts of its nine slots (UTF-8), slot 1 the designation (characters 9–11
// the compartment, 12 the subcompartment), slots 2 to 9 the description lines.
struct TPopisText {
  std::array<std::string, kPocetSlotuPopisu> Sloty;
  // Slot i (1 … 9); empty outside.
  const std::string& Slot(int i) const;
  // Reads the record from its 801 bytes (a length above 88 counts as 88).
  static TPopisText ZBajtu(std::string_view bajty);
};

// Splits an LHP 160 file name at its first "." into the head and the tail less its last character and
// reads both as whole numbers (an optional sign, then digits): 12345.01V gives 12345 and 1. False when
// either is not a number (ABC.01V, 123.XV, a name without "."). Only the file name of a path is used.
bool RozlozJmenoSouboruLHP(std::string_view jmeno, std::int32_t& kodLHC, std::int32_t& cisloCasti);

// A file of an old plan refused before anything is written: it cannot be read (the system's reason is
// in the text), or it holds no record of its kind.
class ESouborLHPOdmitnut : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether 801 bytes are a description record: each of the nine slots a length byte of at most 88 and
// that many characters none of which is a control character; with `sOznacenim`, slot 1 also holds
// the compartment number at its characters 9 to 11 (the key the descriptions are matched by).
bool JeZaznamPopisu(std::string_view bajty, bool sOznacenim);

// What a description file holds: its whole records that are description records and those that are
// not, and the bytes of a last record cut by its end.
struct TObsahPopisuTLH {
  long Zaznamu = 0;
  long Jinych = 0;
  std::size_t UtnutychBajtu = 0;
  // Whether the records are description records for the most part: a file of another kind (a record
  // file, an exchange file, a database) has none or few among many that are not.
  bool JeSouborPopisu() const { return Zaznamu > 0 && Zaznamu >= Jinych; }
};
// Reads a description file whole; refuses (ESouborLHPOdmitnut) one that cannot be read.
TObsahPopisuTLH ObsahPopisuTLH(const std::string& cesta, bool sOznacenim, std::string* bajty = nullptr);

// The description records of the files the user picked, and the records passed over.
struct TPopisyTLH {
  model::TOwPopisTextMN Popisy;
  std::vector<std::pair<std::string, long>> Mista;   // the file and record number of each of Popisy
  std::size_t Vynechane = 0;   // records that are no description record, and last records cut
};

// Names each record of `popisy` that no stand took (`vzate`, as doplnTLHPopisyPorostu marks them: its
// subcompartment is not among the data loaded, or an earlier record described it), with its file and
// number, and answers how many there are.
std::size_t OhlasNevzatePopisyTLH(const TPopisyTLH& popisy, const std::vector<bool>& vzate);

// Lets the user pick description files, several at once (caption "Vyhledej a označ(vymodři) soubory
// textů v popisu porostů - TLH .", mask *.tlh), starting in the folder kept in the suite ini xjq.ini
// [DATABASE] Popisy_TLH, which then keeps the folder chosen; answers every whole record of the files,
// file after file in the order of the list, telling the first line of each to `stav`. Nothing when
// the user chose no file. A file that cannot be read, or that is no description file (it holds no
// description record, or fewer than records of another kind) is refused (ESouborLHPOdmitnut) before
// anything is taken; a record of another kind, and a last record cut by the end of its file, is named
// with its file and number and passed over.
std::optional<TPopisyTLH> NactiPopisyTLH(const std::function<void(const std::string&)>& stav);
// The kind of that question (ui::TQuestionKind).
inline constexpr std::string_view kOtazkaSouboryTLH = "SouboryTLH";

// What a source holds: records (a text file, or a dBase table with the fields D1 to D65, that begins with a whole record, the first it gives the unit's header from, and whose whole
// records are the most part of its lines that are not empty, or of its rows), no records (another kind
// of file: a database, a table, an exchange file, random bytes), or it cannot be read.
enum class TDruhZdrojeLHP { Vety, ZadnaVeta, NelzeCist };
struct TObsahZdrojeLHP {
  TDruhZdrojeLHP Druh = TDruhZdrojeLHP::ZadnaVeta;
  long Vet = 0;      // records found
  long Jinych = 0;   // lines of a text file that are not empty, or rows of a table, that are no record
  std::string Duvod; // why it cannot be read, or why a file holding records is of another kind
  bool Tabulka = false;   // read as a dBase table (JeTabulkaDBase), not as a text file
};

// Whether the file is a dBase table (its header tells it, whatever its name or its folder's: a dBase
// version byte, field descriptors ended by 0Dh, a record as long as its fields; the date of the last
// change, which some programs leave 0/0/0, plays no part): Open reads such a source as a dBase table
// whatever its name, any other as a text file of records. `ec`: why the file could not be opened
// or read (ENOENT: it is not there), {} when its beginning was read.
bool JeTabulkaDBase(const std::string& cesta, std::error_code& ec);

// Reads a source (a text file or a dBase table, as Open tells them) without showing anything; the
// session serves a dBase source (nil: one of its own). A stop while it reads (a wait for another
// program's lock ended) reaches the caller as ui::EPrikazPrerusen.
TObsahZdrojeLHP ObsahZdrojeLHP(const std::string& cesta, db::TSession* session = nullptr);

// Published (found in the object model as "TUnivStareLHP"): D1 … D65 (writing one is accepted and
// changes nothing), Soubor_LHP, SeekRad, Eof1 and PopisFileExistuje (read only).
class TUnivStareLHP : public framework::TOwnerEntity {
  DOZIZI_CLASS(TUnivStareLHP, framework::TOwnerEntity)

 public:
  // The session serves dBase sources (nil: the reader makes its own when it needs one).
  explicit TUnivStareLHP(db::TSession* session = nullptr);
  ~TUnivStareLHP() override;

  const std::string& GetSoubor_LHP() const { return FSoubor_LHP; }
  // The source's path (closes what was open).
  void SetSoubor_LHP(const std::string& cesta);
  // The description file that belongs to a text source's path.
  static std::string JmenoPopisu(const std::string& cesta);

  // Opens the source and loads its first record ("Nemohu otevřít soubor LHP160 "…, "Nemohu otevřít
  // textový soubor "… when the source or its description file is not there or a table cannot be
  // opened); a text source or description file that is there but cannot be read is refused
  // (ESouborLHPOdmitnut). A stop while it opens reaches the caller as ui::EPrikazPrerusen.
  void Open();
  // Back to the first record.
  void First();
  // The next record; at the end Eof1 holds and the last record stays current. A line of a text source
  // that is no whole record is reported once, with the file, its line number and why
  // (ui::ReportRowMessage), and passed over; so is a row of a dBase source that is no record (its
  // compartment number no number, a key field of another form). The Next that
  // finds the end reports the description records no subcompartment took.
  void Next();
  bool Eof1() const;
  void Close();
  bool JeOtevreny() const { return FOtevreny; }

  // Field n (1 … 65) of the current record; empty outside or without a record.
  std::string D(int n) const;
  // The whole number of a field's digits (other characters dropped; 0 when none, or when they make
  // more than 32 bits hold): a field with more than digits and blanks, or a blank inside its digits, is
  // named (sys::CtiCislice).
  std::int32_t Cislo(int n) const;
  // Names the value of field n of the current record with the file, the line and the field, and what
  // became of it (`co`: "je dílec \"A\" zapsaný jinak; …"), once per command, counted as a value read
  // other than given.
  void OhlasPole(int n, std::string_view druh, const std::string& co) const;
  // Names the current record with the file and its line as left out (`text`: why the builder cannot
  // place it), once, and counts it (PocetNezarazenychVet).
  void VynechVetu(std::string_view druh, const std::string& text);
  // The current description record (empty slots when there is none).
  const TPopisText& SPopis() const { return FSPopis; }
  bool PopisFileExistuje() const { return FPopisFileExistuje; }
  // Whether the description file beside the records holds a description of the subcompartment (its
  // compartment number and designation), which its stands take.
  bool MaPopisDilce(std::int32_t odd, const std::string& dil) const;
  // Records read since the source was opened or rewound: a builder sees whether a step moved on.
  std::int64_t PocetNactenych() const { return FPocetNactenych; }
  // The lines of the source passed over because their compartment number is no number, those passed
  // over because they are shorter than a record, and those of another shape (longer than a record, a
  // control character, a key field of another form).
  std::size_t PocetVynechanychRadku() const { return FVynechaneRadky.size(); }
  std::size_t PocetNeuplnychRadku() const { return FNeuplneRadky.size(); }
  std::size_t PocetRadkuJinehoTvaru() const { return FJinyTvarRadky.size(); }
  // Records the builder left out because it could not place them (each is named).
  std::size_t PocetNezarazenychVet() const { return FNezarazeneVety.size(); }
  // Subcompartments left without a description: no description record names them (each is named).
  std::size_t PocetChybejicichPopisu() const { return FChybejiciPopisy.size(); }
  // Description records no subcompartment took, reported when a walk reached the end (each is named).
  std::size_t PocetVynechanychPopisu() const { return FVynechanePopisy.size(); }
  std::int32_t GetSeekRad() const { return FSeekRad; }
  void SetSeekRad(std::int32_t v) { FSeekRad = v; }
  // Whether the description file is read along (on by default; an index pass that reads only the
  // compartment numbers turns it off before Open).
  void SetCistPopis(bool b) { FCistPopis = b; }

 private:
  // A subcompartment: its compartment number and letter.
  using TKlicDilce = std::pair<std::int32_t, std::string>;

  void OtevriText();
  // Finds the subcompartment each description record names.
  void IndexujPopisy();
  void NactiPopis();
  void OhlasNepouzitePopisy();
  // The next line that is not empty (false at the end of the text).
  bool NactiRadek(std::string& bajty);
  // A dBase source: back to its first row that is a record; from the current row on to the first row
  // that is one (each row passed over is named once, as a line of a text source is).
  void PrvniVetaTabulky();
  void PreskocRadkyTabulky();
  // Makes a line of bytes the current line and finds its fields.
  void RozdelRadek(std::string_view bajty);

  db::TSession* FSession;
  std::unique_ptr<db::TSession> FVlastniSession;
  std::unique_ptr<db::TTable> FTable;
  std::string FText;                // the text source's bytes, read whole at Open
  std::size_t FPozice = 0;          // where its next line begins
  std::string FPopisy;              // the description file's bytes
  std::map<TKlicDilce, std::size_t> FPopisDleDilce;   // subcompartment → its description record (from 0)
  std::vector<bool> FPouzitePopisy;                   // the records a subcompartment took in this walk
  std::map<std::size_t, std::string> FVadnePopisy;    // records no subcompartment can take, and why
  TKlicDilce FKlicPopisu;           // the subcompartment whose description is current
  bool FMaKlicPopisu = false;
  std::string FSoubor_LHP;
  std::string FSRadek;                                 // the current line (UTF-8, at most 160 characters)
  std::array<std::size_t, kPocetPoli + 1> FHranice{};   // byte offsets of the field boundaries in FSRadek
  TPopisText FSPopis;
  bool fEof1 = true;
  bool FOtevreny = false;
  bool FMaRadek = false;
  std::int64_t FPocetNactenych = 0;
  long FCisloRadku = 0;                 // of the text file's last line read, or the table's row, from 1
  std::set<long> FVynechaneRadky;       // line numbers passed over, kept when the source is rewound
  std::set<long> FNeuplneRadky;         // likewise, the lines cut short
  std::set<long> FJinyTvarRadky;        // likewise, the lines of another shape
  std::set<long> FNezarazeneVety;       // likewise, the records the builder could not place
  std::set<TKlicDilce> FChybejiciPopisy;   // likewise, the subcompartments that got no description
  std::set<std::size_t> FVynechanePopisy;  // likewise, the description records no subcompartment took
  bool FPopisFileExistuje = false;
  bool FCistPopis = true;
  std::int32_t FSeekRad = 0;
};

}  // namespace dozizi::forestunit::lhp160
