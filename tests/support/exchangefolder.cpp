// exchangefolder.cpp — the synthetic exchange-standard folders of exchangefolder.h.
#include "support/exchangefolder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>

#include "support/unitshape.h"

namespace dozizi::test {

namespace {

// Generates a synthetic exchange folder whose content follows from the options and the stand
// number alone, and offers helpers to read, rewrite and compare such folders. Values flow down
// from unit to stand, group, storey and species: each level copies its parent's named values, adds
// its own, and Row lays them out in a file's column order. While the stands are walked, the owners
// met are collected for MAJ.FST. The code lists are written next, then the data files, and last
// the catalogue, which needs the sizes of the others.
const std::string kCrLf = "\r\n";

// Free texts with stored letter codes: "Lesní úřad Písek", "Obec Horní Čermná", … MAJ.FST gives an
// owner's name with its letters only (an "&" stays); a data file gives it as a free text, "@" and "&"
// made blanks.
const char* const kMajitele[] = {"Obec Horn\xA1 \xAC" "ermn\xA0", "Lesy \x9F" "esk\x82 republiky",
                                 "Jan Nov\xA0k & syn"};
// Works byte for byte on a copy, so the length stays: "A & B" keeps five characters, three of them
// blanks. An "@" left in a value would be taken for the separator and shift the later columns.
std::string VolnyText(std::string text) {
  for (char& c : text)
    if (c == '@' || c == '&') c = ' ';
  return text;
}
// Runs parallel to kMajitele: the same index gives an owner's code and name, and the MAJ.FST rows
// find the name again by the code's position. A new owner needs an entry in both, and the modulus
// that picks the owner has to grow with them.
const char* const kMajKody[] = {"101", "102", "203"};
// Parallel to kNazvyKatastru by index; the same codes and names are spelled out again in the rows
// of cis_055.FST, so a change has to be made in both places.
const char* const kKatastry[] = {"600016", "600024", "600032"};
const char* const kNazvyKatastru[] = {"Hor\xA1n", "Doln\xA1 Lhota", "Stud\xA0nky"};   // as cis_055.FST names them
const char* const kDreviny[] = {"SM", "BK", "JD", "BO", "DB"};
// Parallel to kDreviny by index, and matching the code and abbreviation columns of cis_003.FST.
const char* const kDrevKody[] = {"1", "20", "2", "5", "11"};

// Gives fixed two-decimal text, so 1.5 becomes "1.50" and 0 becomes "0.00". The decimal sign
// follows the C locale in force.
std::string Real2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// These lists fix the names and order of the columns in the file headers. Row looks values up by
// name, so moving a name here moves its value along with it, while a misspelt name gives an empty
// column.
const std::vector<std::string> kUnit = {"LHC_KOD",   "LHC_NAZ",  "LHP_OD",     "LHP_DO",     "ETAT_TV",
                                        "ETAT_TO",   "ETAT",     "ETAT_TVYB",  "LHP_Z_OD",   "LHP_Z_DO",
                                        "LHP_Z_VUZ", "LHP_VUZ",  "TEZ_PROC",   "NOR_PAS",    "LHC_PN_PRO",
                                        "LHC_IND",   "LHC_MAX",  "LHP_LIC",    "LHP_Z_LIC",  "MVYCH_DO40"};
const std::vector<std::string> kStand = {"POR",     "SDR_POR",  "MAJ_KOD",    "MAJ_NAZ",    "MAJ_DRUH",
                                         "ORG_UROVEN", "KATEGORIE", "KAT_SPEC", "PAS_OHR",   "LES_OBL",
                                         "ZVL_STATUT", "OLH_LIC", "OLH",        "POR_TEXT"};
const std::vector<std::string> kGroup = {"PSK",     "PSK_P0",  "PSK_V",  "PSK_P", "KVAL_P",  "KAT_PAR_KOD",
                                         "KU_KOD",  "KU_NAZ",  "LES_URAD", "SLT", "LT",      "TER_TYP",
                                         "PRIB_VZD", "HOSP_ZP", "DAN",   "PSK_TEXT"};
const std::vector<std::string> kStorey = {"ETAZ",     "ETAZ_PS",  "ETAZ_PP",    "HS",       "OBMYTI",  "OBN_DOBA",
                                          "POC_OBNOVY", "PROC_HS", "MZD",       "VEK",      "ZAKM",    "M_TEZ_PROC",
                                          "ODVOZ_TEZ", "M_Z_ZASOBY", "HOSP_TV", "PRO_P",    "PRO_NAL", "PRO_POC",
                                          "TV_P",     "TV_NAL",   "TV_POC",     "TO_P",     "TO_NAL",  "TO_DUVOD",
                                          "TO_ZPUSOB", "TVYB_P",  "TVYB_NAL",   "ZAL_DRUH", "ZAL_P",   "ZAL_DR",
                                          "ZAL_DR_P"};
const std::vector<std::string> kSpecies = {"DR_ZKR",    "DR_KOD",    "DR_PUVOD",  "ZAST",     "VYSKA",   "TLOUSTKA",
                                           "BON_A",     "BON_R",     "GEN_KLAS",  "VYB_STR",  "DR_ZAS_TAB",
                                           "DR_ZAS_HA", "DR_ZAS_CEL", "DR_KVAL",  "IMISE",    "HMOT",    "DR_TV",
                                           "DR_TO",     "DR_TVYB",   "POSKOZ_D",  "POSKOZ_R", "PROC_SOUS"};
const std::vector<std::string> kBzl = {"BZL",   "KU_KOD", "KU_NAZ",      "LES_URAD", "BZL_P0",  "BZL_V",
                                       "BZL_P", "KVAL_P", "KAT_PAR_KOD", "BZL_VYUZ", "BZL_DRUH"};
const std::vector<std::string> kJpBase = {"JP",   "JP_PUPFL", "KU_KOD", "KU_NAZ", "LES_URAD",
                                          "JP_P0", "JP_V",    "JP_P",   "KVAL_P", "KAT_PAR_KOD"};
const std::vector<std::string> kJpExtra = {"DRUH_POZ", "JP_VYUZ", "JP_DRUH"};
const std::vector<std::string> kOst = {"OST",   "KU_KOD", "KU_NAZ",      "LES_URAD", "OST_P0",  "OST_V",
                                       "OST_P", "KVAL_P", "KAT_PAR_KOD", "DRUH_POZ", "OST_VYUZ"};
const std::vector<std::string> kParcel = {"PAR_SKU_KN", "PAR_CIS", "PAR_POD", "PAR_DIL", "CP_P0",
                                          "CP_CAST",    "PAR_P0",  "PAR_V",   "DRUH_POZ"};

// Columns that only the 2000 edition writes.
bool Only2000(const std::string& c) { return c == "OLH_LIC" || c == "M_TEZ_PROC" || c == "ODVOZ_TEZ"; }

// Joins the parts in the order given and drops the Only2000 names for earlier editions: kStand
// gives 14 columns for 2000 and 13 for 1998, where OLH_LIC is left out. Header and rows must use
// the same result, or the values no longer line up with the names.
std::vector<std::string> Columns(int edition, std::initializer_list<const std::vector<std::string>*> parts) {
  std::vector<std::string> out;
  for (const auto* part : parts) {
    for (const auto& c : *part) {
      if (edition < 2000 && Only2000(c)) continue;
      out.push_back(c);
    }
  }
  return out;
}

// The values of one row, by column name.
struct TRowValues {
  std::map<std::string, std::string> V;
  // A name without a value gives an empty text and is not added to the map. Columns that are never
  // set, such as PAS_OHR, are therefore written as empty cells rather than failing.
  std::string operator()(const std::string& c) const {
    const auto it = V.find(c);
    return it == V.end() ? std::string() : it->second;
  }
};

// Gives one cell per column, in column order, and ignores values whose name is not among the
// columns. That lets one set of values serve several files, as with the base row and the parcel
// row of the same land.
std::vector<std::string> Row(const std::vector<std::string>& columns, const TRowValues& values) {
  std::vector<std::string> out;
  out.reserve(columns.size());
  for (const auto& c : columns) out.push_back(values(c));
  return out;
}

// Used both for LHC.FST and for each stand, so the unit's columns repeated in the data rows agree
// with the unit's own file.
void UnitValues(TRowValues& r, const TExchangeFolderOptions& o) {
  r.V["LHC_KOD"] = std::to_string(o.LhcKod);
  // The literal is split after \xFD because a hex escape takes in all hex digits that follow, and
  // the next letters, a and d, are hex digits too. The other split literals in these texts have
  // the same reason.
  r.V["LHC_NAZ"] = "Lesn\xA1 \xA3\xFD" "ad P\xA1sek";
  r.V["LHP_OD"] = o.LhpOd;
  r.V["LHP_DO"] = o.LhpDo;
  r.V["LHP_Z_OD"] = o.LhpZOd;
  r.V["LHP_Z_DO"] = o.LhpZDo;
  r.V["ETAT_TV"] = "1200";
  r.V["ETAT_TO"] = "5400";
  r.V["ETAT"] = "6600";
  r.V["ETAT_TVYB"] = "0";
  r.V["TEZ_PROC"] = "12";
  r.V["NOR_PAS"] = "0";
  r.V["LHC_PN_PRO"] = "0";
  r.V["LHC_IND"] = "0";
  r.V["LHC_MAX"] = "0";
  r.V["LHP_LIC"] = "L-0042";
  r.V["LHP_VUZ"] = o.LhpVuz;
  r.V["LHP_Z_VUZ"] = o.LhpZVuz;
  r.V["MVYCH_DO40"] = "1234.50";
}

}  // namespace

// Writes the lines "@" and "&", the column count, the names, the row count and the rows. Columns A
// and B with one row give @, &, 2, A, B, 1, x@y. A negative rowCount states the real number of
// rows; any other value is written as given, even if it differs from the rows that follow. Cells
// are not escaped.
std::string ExchangeDataFile(const std::vector<std::string>& columns,
                             const std::vector<std::vector<std::string>>& rows, int rowCount) {
  std::string out = "@" + kCrLf + "&" + kCrLf + std::to_string(columns.size()) + kCrLf;
  for (const auto& c : columns) out += c + kCrLf;
  out += std::to_string(rowCount < 0 ? static_cast<int>(rows.size()) : rowCount) + kCrLf;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '@';
      out += row[i];
    }
    out += kCrLf;
  }
  return out;
}

// Unlike a data file, it starts with the list's name, which may be empty but still takes its line,
// and has the "@" line after the headings, just before the row count.
std::string ExchangeCodeListFile(const std::string& name, const std::vector<std::string>& headings,
                                 const std::vector<std::vector<std::string>>& rows) {
  std::string out = name + kCrLf + std::to_string(headings.size()) + kCrLf;
  for (const auto& h : headings) out += h + kCrLf;
  out += "@" + kCrLf + std::to_string(rows.size()) + kCrLf;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '@';
      out += row[i];
    }
    out += kCrLf;
  }
  return out;
}

// Numbers the items from 1: the items A and B under S give [S], 1=A, 2=B. An empty list leaves the
// heading alone.
std::string IniSection(const std::string& name, const std::vector<std::string>& items) {
  std::string s = "[" + name + "]" + kCrLf;
  for (std::size_t i = 0; i < items.size(); ++i) s += std::to_string(i + 1) + "=" + items[i] + kCrLf;
  return s;
}

// Binary mode keeps the line ends exactly as built; text mode on Windows would turn each \r\n into
// \r\r\n. The parent folder must exist, since opening the stream does not create it, and the
// failed write then throws.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller who
// must tell them apart has to check first.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A column that is not there gives Sloupce.size(), one past the last valid index; compare with
// that before using the result on a row.
std::size_t TSouborVymeny::Index(const std::string& sloupec) const {
  return static_cast<std::size_t>(std::find(Sloupce.begin(), Sloupce.end(), sloupec) - Sloupce.begin());
}

// Reads a data file back into its three head lines, column names and split rows. A file that is
// too short, or has a non-digit in the column count, gives an empty result instead of an
// exception.
TSouborVymeny CtiSouborVymeny(const std::filesystem::path& soubor) {
  const std::string bajty = ReadBytes(soubor);
  std::vector<std::string> radky;
  // Steps over each two-byte line end. A closing \r\n adds no empty line at the end, and a last
  // line without one is still taken.
  for (std::size_t od = 0, konec; od < bajty.size(); od = konec + 2) {
    konec = bajty.find("\r\n", od);
    if (konec == std::string::npos) konec = bajty.size();
    radky.push_back(bajty.substr(od, konec - od));
  }
  TSouborVymeny s;
  if (radky.size() < 4 || radky[2].find_first_not_of("0123456789") != std::string::npos) return s;
  const std::size_t sloupcu = std::stoul(radky[2]);
  if (radky.size() < 4 + sloupcu) return s;
  s.Hlava.assign(radky.begin(), radky.begin() + 3);
  s.Sloupce.assign(radky.begin() + 3, radky.begin() + 3 + static_cast<std::ptrdiff_t>(sloupcu));
  for (std::size_t i = 4 + sloupcu; i < radky.size(); ++i) {
    std::vector<std::string> hodnoty;
    // Splits so that empty cells survive: "a@@b" gives three values, "a@" gives two, and an empty
    // line gives one empty value.
    for (std::size_t od = 0;;) {
      const std::size_t konec = radky[i].find('@', od);
      hodnoty.push_back(radky[i].substr(od, konec == std::string::npos ? std::string::npos : konec - od));
      if (konec == std::string::npos) break;
      od = konec + 1;
    }
    s.Radky.push_back(std::move(hodnoty));
  }
  return s;
}

// Only the row count is worked out afresh. The column count stands in the third line of Hlava and
// is written as it is, so whoever adds or removes a column must change that line as well as the
// rows.
void PisSouborVymeny(const std::filesystem::path& soubor, const TSouborVymeny& s) {
  std::string out;
  for (const std::string& r : s.Hlava) out += r + "\r\n";
  for (const std::string& r : s.Sloupce) out += r + "\r\n";
  out += std::to_string(s.Radky.size()) + "\r\n";
  for (const auto& r : s.Radky) {
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "@" : "") + r[i];
    out += "\r\n";
  }
  WriteBytes(soubor, out);
}

// Maps each regular file, by its path relative to the folder, to its bytes. The error code
// overload makes a missing folder an empty map, and an error while walking ends the walk with what
// was gathered so far.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) contents[std::filesystem::relative(it->path(), folder).string()] = ReadBytes(it->path());
  return contents;
}

// Lists removed (-) and altered (~) files together in name order, then the added ones (+). Going
// from {a, b} to {b with other bytes, c} gives "- a", "~ b", "+ c"; equal folders give an empty
// list.
std::vector<std::string> FolderChanges(const std::map<std::string, std::string>& before,
                                       const std::map<std::string, std::string>& after) {
  std::vector<std::string> changes;
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end()) changes.push_back("- " + name);
    else if (it->second != bytes) changes.push_back("~ " + name);
  }
  for (const auto& [name, bytes] : after)
    if (before.count(name) == 0) changes.push_back("+ " + name);
  return changes;
}

TExchangeFolderSummary WriteExchangeFolder(const std::filesystem::path& folder,
                                           const TExchangeFolderOptions& o) {
  // Existing content is kept: FST files already there are overwritten only if the same name is
  // written again, and the others end up in the catalogue too.
  std::filesystem::create_directories(folder);
  TExchangeFolderSummary sum;
  const int ed = o.Edition;
  static const std::vector<std::string> kOddDil = {"ODD", "DIL"};
  const auto pp = Columns(ed, {&kUnit, &kOddDil, &kStand, &kGroup, &kStorey, &kSpecies});
  const auto bzl = Columns(ed, {&kUnit, &kOddDil, &kStand, &kBzl});
  const auto jp = Columns(ed, {&kUnit, &kOddDil, &kStand, &kJpBase, &kJpExtra});
  const auto ost = Columns(ed, {&kUnit, &kOddDil, &kStand, &kOst});
  const auto cpp = Columns(ed, {&kUnit, &kOddDil, &kStand, &kGroup, &kParcel});
  const auto cpb = Columns(ed, {&kUnit, &kOddDil, &kStand, &kBzl, &kParcel});
  const auto cpj = Columns(ed, {&kUnit, &kOddDil, &kStand, &kJpBase, &kParcel});

  std::vector<std::vector<std::string>> ppRows, bzlRows, jpRows, ostRows, cppRows, cpbRows, cpjRows;
  // Owner, kind, cadastral area in the order first met.
  std::vector<std::tuple<std::string, std::string, std::string>> maj;
  // Keeps each combination once, at the place where it was first met. The order of the calls
  // matters, since the rows of MAJ.FST are later grouped by these first meetings.
  auto meet = [&](const std::string& owner, const std::string& kind, const std::string& ku) {
    const auto key = std::make_tuple(owner, kind, ku);
    if (std::find(maj.begin(), maj.end(), key) == maj.end()) maj.push_back(key);
  };

  // In the real shape each stand's place comes from unitshape.h, and a storey has two to four species.
  const bool realShape = o.StandsPerCompartment == 0;
  // Indexed by the stand number in the loop, so it has to hold a place for each stand; it stays
  // empty, and is not touched, in the regular shape.
  const std::vector<TMistoPorostu> places = realShape ? SkutecneRozmisteni(o.Stands) : std::vector<TMistoPorostu>{};
  const int firstSpecies = realShape ? 2 : 1;
  int storeysWritten = 0;
  for (int s = 0; s < o.Stands; ++s) {
    // The division is reached only when StandsPerCompartment is not 0. With 10 per compartment,
    // stand 14 gets compartment 2 and j = 4, which below gives DIL "b" and POR "2".
    const int odd = realShape ? 1 + places[s].Oddeleni : 1 + s / o.StandsPerCompartment;
    const int j = realShape ? 0 : s % o.StandsPerCompartment;
    // Only the last entry is compared, so a compartment is added once per unbroken run of its
    // stands. In the regular shape the number never falls, and each compartment forms one run.
    if (sum.Odd.empty() || sum.Odd.back() != odd) sum.Odd.push_back(odd);
    TRowValues st;
    UnitValues(st, o);
    st.V["ODD"] = std::to_string(odd);
    st.V["DIL"] = std::string(1, static_cast<char>('a' + (realShape ? places[s].Dilec : j / 3)));
    st.V["POR"] = std::to_string(1 + (realShape ? places[s].Porost : j % 3));
    st.V["SDR_POR"] = "0";
    // Five stands in a row share an owner, and after 15 stands the first owner returns. The kind
    // changes every three stands, so one owner can occur with both kinds: stand 0 has owner 101
    // with kind 1, stand 3 the same owner with kind 2.
    const int owner = (s / 5) % 3;
    st.V["MAJ_KOD"] = kMajKody[owner];
    st.V["MAJ_NAZ"] = VolnyText(kMajitele[owner]);
    st.V["MAJ_DRUH"] = std::to_string(1 + (s / 3) % 2);
    st.V["ORG_UROVEN"] = "1&2";
    st.V["KATEGORIE"] = s % 6 == 0 ? "10a&32a" : "10a";
    st.V["KAT_SPEC"] = "0";
    st.V["KAT_PAR_KOD"] = "0";
    st.V["KVAL_P"] = "2";
    st.V["LES_URAD"] = "3101";
    st.V["LES_OBL"] = "10";
    st.V["OLH"] = "12345678";
    st.V["OLH_LIC"] = "OLH-7";
    st.V["POR_TEXT"] = "Porost \x9F" "\xA1slo " + std::to_string(s + 1) + " u pot\xA6" "ka";
    // References into the map stay valid while further keys are added, because std::map does not
    // move its nodes. Changing these two values later in the stand would change what meet records.
    const std::string& ownerCode = st.V["MAJ_KOD"];
    const std::string& kind = st.V["MAJ_DRUH"];

    std::vector<std::string> groupKus;   // met after the non-forest and other-use land, as a stand is walked
    const int groups = 1 + s % 2;
    sum.Groups += groups;
    for (int g = 0; g < groups; ++g) {
      TRowValues gr = st;
      // The second group lies in the next area of the table, so a stand with two groups spans two
      // cadastral areas.
      const std::string ku = kKatastry[(s + g) % 3];
      gr.V["KU_NAZ"] = kNazvyKatastru[(s + g) % 3];
      groupKus.push_back(ku);
      gr.V["PSK"] = std::to_string(g + 1);
      gr.V["PSK_P0"] = Real2(1.5 + g);
      gr.V["PSK_V"] = Real2(1.5 + g);
      // Varies with group and stand: stand 13 with g = 1 gives 1.25 + 0.50 + 0.03 = 1.78. The
      // parcel parts below take over this text as it is.
      gr.V["PSK_P"] = Real2(1.25 + 0.5 * g + 0.01 * (s % 10));
      gr.V["KU_KOD"] = ku;
      gr.V["SLT"] = "3S";
      gr.V["LT"] = "3S1";
      gr.V["TER_TYP"] = "1";
      gr.V["PRIB_VZD"] = "250";
      gr.V["HOSP_ZP"] = "1";
      gr.V["DAN"] = "1";
      gr.V["PSK_TEXT"] = "Skupina " + std::to_string(g + 1) + " m\xA0 \x9F" "\xA0st na svahu";
      // The lower bound of 1 keeps the modulus from being zero. With at most three storeys, stand
      // 4 and g = 0 give 1 + 4 % 3 = 2.
      const int storeys = 1 + (s + g) % std::max(1, o.MostStoreysPerGroup);
      sum.Storeys += storeys;
      for (int e = 0; e < storeys; ++e) {
        TRowValues et = gr;
        et.V["ETAZ"] = " " + std::to_string(e + 1) + " ";   // the stored form of a storey designation
        et.V["ETAZ_PS"] = Real2(0.75 - 0.25 * e);
        et.V["ETAZ_PP"] = Real2(1.0);
        et.V["HS"] = std::to_string(21 + (s + e) % 5);
        et.V["OBMYTI"] = "100";
        et.V["OBN_DOBA"] = "30";
        // Stays between 10 and 129: stand 20 with e = 1 gives 10 + 170 % 120 = 60.
        et.V["VEK"] = std::to_string(10 + (s * 7 + e * 30) % 120);
        et.V["ZAKM"] = "9";
        et.V["POC_OBNOVY"] = "0";
        et.V["M_Z_ZASOBY"] = "1";
        et.V["PRO_P"] = Real2(0);
        et.V["PRO_POC"] = "0";
        et.V["TV_P"] = Real2(0);
        et.V["TV_POC"] = "0";
        et.V["M_TEZ_PROC"] = "0";
        et.V["ODVOZ_TEZ"] = "D";   // as an export derives it for these stands (no category 21, no status)
        et.V["TO_P"] = Real2(0);
        // Every ninth stand, from stand 0 on, has planting. The species and percentages are lists
        // joined by "&" whose entries belong together by position, so SM goes with 60 and BK with
        // 40.
        et.V["ZAL_DRUH"] = s % 9 == 0 ? "1" : "";
        et.V["ZAL_P"] = s % 9 == 0 ? Real2(0.5) : "";
        et.V["ZAL_DR"] = s % 9 == 0 ? "SM&BK" : "";
        et.V["ZAL_DR_P"] = s % 9 == 0 ? "60&40" : "";   // whole percentages
        if (o.SelectionFellings) {
          et.V["TVYB_P"] = Real2(0.5);
          et.V["TVYB_NAL"] = "1";
        }
        // Counts storeys across the whole folder, not per stand: with ClearCutEvery = 3 it picks
        // the third, sixth and so on. The counter moves only when the option is on, because the
        // first condition cuts the test short.
        if (o.ClearCutEvery > 0 && ++storeysWritten % o.ClearCutEvery == 0) {
          // Counts the felling and gives it an area of its own in one step: 0.37, 1.48, 2.59 and
          // so on, so that no two fellings share an area.
          et.V["TO_P"] = Real2(0.37 + 1.11 * sum.ClearCuts++);
          et.V["TO_NAL"] = "1";
          et.V["TO_DUVOD"] = "3";
          et.V["ZAL_DRUH"] = "1";
          et.V["ZAL_P"] = Real2(0.5);
          et.V["ZAL_DR"] = "SM&BK";
          et.V["ZAL_DR_P"] = "60&40";
          ppRows.push_back(Row(pp, et));
          // A clear-cut storey ends here as a single row with empty species columns, so it adds
          // one to PpRows whatever number of species it would have had.
          continue;
        }
        const int species = firstSpecies + (s + g + e) % 3;
        for (int d = 0; d < species; ++d) {
          TRowValues dr = et;
          // A storey has at most four species, fewer than the five in the table, so none repeats
          // within it.
          const int k = (s + d) % 5;
          dr.V["DR_ZKR"] = kDreviny[k];
          dr.V["DR_KOD"] = kDrevKody[k];
          dr.V["DR_PUVOD"] = "A";
          // The first species takes what the others leave, so the shares add up to 100: three
          // species give 80, 10 and 10.
          dr.V["ZAST"] = std::to_string(d == 0 ? 100 - 10 * (species - 1) : 10);
          dr.V["VYSKA"] = std::to_string(5 + (s + d) % 30);
          dr.V["TLOUSTKA"] = std::to_string(8 + (s + d) % 40);
          dr.V["BON_A"] = "28";
          dr.V["BON_R"] = "2";
          dr.V["DR_ZAS_TAB"] = "215";
          dr.V["DR_ZAS_HA"] = "210";
          dr.V["DR_ZAS_CEL"] = "158";
          dr.V["IMISE"] = "0";
          dr.V["GEN_KLAS"] = "A";
          dr.V["DR_TV"] = "0";
          dr.V["DR_TO"] = "0";
          if (o.SelectionFellings) dr.V["DR_TVYB"] = "3";
          if (o.VariedVolumes) {
            // The index of the row about to be added, which makes the volumes differ from row to
            // row yet repeat between runs. For n = 5 they are 225 per DR_ZAS_HA, 268 in
            // DR_ZAS_CEL, 0 in DR_TV and 67 in DR_TO. Any change in the order of the rows changes
            // them.
            const int n = static_cast<int>(ppRows.size());
            dr.V["DR_ZAS_HA"] = std::to_string(40 + (n * 37) % 611);
            dr.V["DR_ZAS_CEL"] = std::to_string(3 + (n * 53) % 2417);
            dr.V["DR_TV"] = std::to_string(n % 3 == 0 ? 1 + (n * 7) % 97 : 0);
            dr.V["DR_TO"] = std::to_string(n % 4 == 1 ? 2 + (n * 13) % 389 : 0);
          }
          dr.V["POSKOZ_D"] = d == 1 ? "3&7" : "";
          dr.V["POSKOZ_R"] = d == 1 ? "1&2" : "";
          dr.V["PROC_SOUS"] = "0";
          ppRows.push_back(Row(pp, dr));
        }
      }
      // The parts of a group differ only in CP_CAST; each repeats the group's whole PSK_P in
      // CP_P0. Before edition 2000 the loop does not run, so CppRows stays 0.
      for (int c = 1; ed >= 2000 && c <= o.ParcelPartsPerGroup; ++c) {
        TRowValues cp = gr;
        cp.V["PAR_SKU_KN"] = "1";
        cp.V["PAR_CIS"] = std::to_string(100 + s);
        cp.V["CP_P0"] = gr.V["PSK_P"];
        cp.V["CP_CAST"] = std::to_string(c);
        cp.V["DRUH_POZ"] = "10";
        cppRows.push_back(Row(cpp, cp));
      }
    }
    // A non-forest (every 4th stand) or other-use (every 5th) element of the stand, in the cadastral
    // area `posun` places on, with its parcel row in edition 2000.
    using Sloupce = std::vector<std::string>;
    using Radky = std::vector<std::vector<std::string>>;
    // klic names both the element's own column and, with a suffix, its three area columns: "BZL"
    // fills BZL, BZL_P0, BZL_V and BZL_P. The entries of dalsi go in before the first row is
    // built, so the base row and the parcel row share them; PAR_CIS is the only value added
    // between the two.
    const auto plocha = [&](int posun, const std::string& klic, double vymera, const Sloupce& sloupce, Radky& radky,
                            const Sloupce& sloupceParcel, Radky& radkyParcel, int parcela,
                            std::initializer_list<std::pair<const char*, std::string>> dalsi) {
      TRowValues r = st;
      const std::string ku = kKatastry[(s + posun) % 3];
      r.V["KU_NAZ"] = kNazvyKatastru[(s + posun) % 3];
      meet(ownerCode, kind, ku);
      r.V[klic] = "1";
      r.V["KU_KOD"] = ku;
      r.V[klic + "_P0"] = r.V[klic + "_V"] = r.V[klic + "_P"] = Real2(vymera);
      for (const auto& [sloupec, hodnota] : dalsi) r.V[sloupec] = hodnota;
      radky.push_back(Row(sloupce, r));
      if (ed >= 2000) {
        r.V["PAR_CIS"] = std::to_string(parcela + s);
        radkyParcel.push_back(Row(sloupceParcel, r));
      }
    };
    // Stand 0 and every twentieth stand after it get both kinds of land. The parcel bases 500 and
    // 700 are increased by the stand number, so stand 8 gets 508.
    if (s % 4 == 0)
      plocha(1, "BZL", 0.12, bzl, bzlRows, cpb, cpbRows, 500,
             {{"BZL_VYUZ", "Cesta k h\xA0ji"}, {"BZL_DRUH", "C"}});
    if (s % 5 == 0)
      plocha(2, "JP", 0.05, jp, jpRows, cpj, cpjRows, 700,
             {{"DRUH_POZ", "14"}, {"JP_VYUZ", "Louka"}, {"JP_DRUH", "L"}});
    // Comes after the land above so that its areas are met first; calling meet inside the group
    // loop would change the order of the MAJ.FST rows.
    for (const std::string& ku : groupKus) meet(ownerCode, kind, ku);
    if (s % 7 == 0 && ed != 1997) {
      TRowValues t = st;
      // This is also the area of the stand's first group, so the meet call below finds the
      // combination already recorded and adds no owner row.
      const std::string ku = kKatastry[s % 3];
      t.V["KU_NAZ"] = kNazvyKatastru[s % 3];
      meet(ownerCode, kind, ku);
      t.V["OST"] = "1";
      t.V["KU_KOD"] = ku;
      t.V["OST_P0"] = t.V["OST_V"] = t.V["OST_P"] = Real2(0.02);
      t.V["OST_VYUZ"] = "Skl\xA0" "dka";
      ostRows.push_back(Row(ost, t));
    }
  }
  sum.Compartments = static_cast<int>(sum.Odd.size());
  sum.Stands = o.Stands;
  sum.PpRows = static_cast<int>(ppRows.size());
  sum.BzlRows = static_cast<int>(bzlRows.size());
  sum.JpRows = static_cast<int>(jpRows.size());
  sum.OstRows = static_cast<int>(ostRows.size());
  sum.CppRows = static_cast<int>(cppRows.size());
  sum.CpbRows = static_cast<int>(cpbRows.size());
  sum.CpjRows = static_cast<int>(cpjRows.size());
  sum.MajRows = static_cast<int>(maj.size());

  // Sends each file through one place so that sum.Files names the files in the order they were
  // written.
  auto write = [&](const std::string& name, const std::string& bytes) {
    WriteBytes(folder / name, bytes);
    sum.Files.push_back(name);
  };
  const std::string lhc = std::to_string(o.LhcKod);
  auto kodPopis = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& [k, p] : rows) out.push_back({k, p});
    return out;
  };

  if (ed == 1997) {
    // The 1997 edition: only the species list is named, the headings are Czech texts; no LHC.FST and
    // no OST.FST, no unit list (cis_018) and none of the lists cis_028 to cis_030.
    write("cis_003.FST", ExchangeCodeListFile("DREVINY", {"K\xA2" "d", "Zkratka", "\xAC" "esk\xEC n\xA0zev", "V\xD8" "deck\xEC n\xA0zev"},
                                              {{"1", "SM", "smrk ztepil\xEC", "Picea abies"},
                                               {"20", "BK", "buk lesn\xA1", "Fagus sylvatica"},
                                               {"2", "JD", "jedle b\xD8l\xA0", "Abies alba"},
                                               {"5", "BO", "borovice lesn\xA1", "Pinus sylvestris"},
                                               {"11", "DB", "dub letn\xA1", "Quercus robur"}}));
    const std::vector<std::pair<const char*, const char*>> seznamy97 = {
        {"cis_004.FST", "Druh pozemku dle KN"},
        {"cis_006.FST", "Druh vlastnictv\xA1"},
        {"cis_007.FST", "Druh zalesn\xD8n\xA1"},
        {"cis_008.FST", nullptr},
        {"cis_009.FST", "Genetick\xA0 klasifikace"},
        {"cis_010.FST", "Hospod\xA0\xFD" "sk\xEC tvar"},
        {"cis_011.FST", "Hospod\xA0\xFD" "sk\xEC zp\x85sob"},
        {"cis_013.FST", "Stupe\xE5 po\xE7kozen\xA1 d\xFD" "eviny imisemi"},
        {"cis_014.FST", "SubKategorie"},
        {"cis_015.FST", "Zp\x85sob zji\xE7t\xD8n\xA1 plochy"},
        {"cis_016.FST", "N\xA0zev lesn\xA1 oblasti"},
        {"cis_017.FST", "Org\xA0n st\xA0tn\xA1 spr\xA0vy les\x85 - Ok\xE9"},
        {"cis_019.FST", "Nal\x82havost hospod\xA0\xFD" "sk\x82ho z\xA0sahu"},
        {"cis_020.FST", "Charakteristika"},
        {"cis_022.FST", "P\x85vod d\xFD" "eviny"},
        {"cis_023.FST", "Druh po\xE7kozen\xA1 d\xFD" "eviny"},
        {"cis_024.FST", "N\xA0zev soboru lesn\xA1" "ch typ\x85"},
        {"cis_025.FST", "Charakter,sklon v %"},
        {"cis_026.FST", "\xE9" "zem\xA1 vy\xA7" "aduj\xA1" "c\xA1 zvl\xA0\xE7tn\xA1 z\xFD" "etel"}};
    for (const auto& [file, popis] : seznamy97) {
      // A null description stands for a list with the plain headings KOD and POPIS instead of
      // Czech ones. The test has to come before popis is turned into a string, which must not be
      // done with a null pointer.
      const std::vector<std::string> nadpisy =
          popis ? std::vector<std::string>{"K\xA2" "d", popis} : std::vector<std::string>{"KOD", "POPIS"};
      const bool ktg = std::string(file) == "cis_014.FST";
      write(file, ExchangeCodeListFile("", nadpisy, ktg ? kodPopis({{"10a", "hospod\xA0\xFD" "sk\xEC"}})
                                                        : kodPopis({{"1", "prvn\xA1"}, {"2", "druh\xEC"}})));
    }
  } else {
  // Code lists of the national lists, then MAJ.FST, then the unit's own lists.
  write("cis_003.FST", ExchangeCodeListFile("DREVINY", {"KOD", "ZKRATKA", "CESKY_NAZEV", "VEDECKY_NAZEV"},
                                            {{"1", "SM", "smrk ztepil\xEC", "Picea abies"},
                                             {"20", "BK", "buk lesn\xA1", "Fagus sylvatica"},
                                             {"2", "JD", "jedle b\xD8l\xA0", "Abies alba"},
                                             {"5", "BO", "borovice lesn\xA1", "Pinus sylvestris"},
                                             {"11", "DB", "dub letn\xA1", "Quercus robur"}}));
  const std::vector<std::pair<const char*, const char*>> simple = {
      {"cis_004.FST", "DRUH_POZ"},  {"cis_006.FST", "DRUH_VLAST"}, {"cis_007.FST", "DRUH_ZAL"},
      {"cis_008.FST", "DUV_TEZBY"}, {"cis_009.FST", "GEN_KLAS"},   {"cis_010.FST", "HOSP_TV"},
      {"cis_011.FST", "HOSP_ZP"},   {"cis_013.FST", "IMISE"},      {"cis_015.FST", "KVAL_P"},
      {"cis_016.FST", "LES_OBL"},   {"cis_017.FST", "LES_URADY"},  {"cis_019.FST", "NALEHAVOST"},
      {"cis_020.FST", "PASMA_OHR"}, {"cis_022.FST", "PUVOD_DR"},   {"cis_023.FST", "SKODY"},
      {"cis_024.FST", "SLT"},       {"cis_026.FST", "ZVL_STATUT"}, {"cis_028.FST", "DRUH_BZL"},
      {"cis_029.FST", "DRUH_JP"},   {"cis_030.FST", "ZPUS_TEZBY"}};
  for (const auto& [file, name] : simple) {
    if (std::string(file) == "cis_014.FST") continue;
    write(file, ExchangeCodeListFile(name, {"KOD", "POPIS"}, kodPopis({{"1", "prvn\xA1"}, {"2", "druh\xEC"}})));
    // cis_014, cis_018 and cis_025 need headings or rows of their own, so they are not in the
    // table; each is written straight after its predecessor to keep sum.Files in number order.
    if (std::string(file) == "cis_013.FST") {
      write("cis_014.FST", ExchangeCodeListFile("KATEGORIE", {"KOD", "SUBKATEGORIE", "KATEGORIE"},
                                                {{"10a", "hospod\xA0\xFD" "sk\xEC", "10"}}));
    }
    if (std::string(file) == "cis_017.FST") {
      write("cis_018.FST", ExchangeCodeListFile("LHC", {"KOD", "POPIS"},
                                                {{lhc, "Lesn\xA1 \xA3\xFD" "ad P\xA1sek"}}));
    }
    if (std::string(file) == "cis_024.FST") {
      write("cis_025.FST", ExchangeCodeListFile("TER_TYPY", {"KOD", "SKLON", "POPIS"},
                                                {{"1", "0-10", "rovina"}}));
    }
  }
  }
  if (ed >= 2000) {
    write("cis_031.FST", ExchangeCodeListFile("M_Z_ZASOBY", {"KOD", "POPIS"}, kodPopis({{"1", "tabulky"}})));
    write("cis_032.FST", ExchangeCodeListFile("ODVOZ_TEZ", {"KOD", "POPIS"}, kodPopis({{"1", "odvozn\xEC"}})));
  }

  // Grouped as the owners were first met, then their kinds as first met; the areas of a kind as met.
  const auto met = maj;
  // Gives the first position of the owner and of the owner with this kind. The loops need no bound
  // because each pair asked for comes from maj itself. Met as 101/1, 102/2, 101/2, the keys are
  // (0,0), (1,1), (0,2), which sorts both kinds of 101 ahead of 102.
  auto firstMet = [&](const std::string& owner, const std::string& kind) {
    std::size_t o = 0, k = 0;
    while (std::get<0>(met[o]) != owner) ++o;
    while (std::get<0>(met[k]) != owner || std::get<1>(met[k]) != kind) ++k;
    return std::make_pair(o, k);
  };
  // Has to be stable: entries with the same owner and kind compare equal, and their areas must
  // stay in the order they were met.
  std::stable_sort(maj.begin(), maj.end(), [&](const auto& a, const auto& b) {
    return firstMet(std::get<0>(a), std::get<1>(a)) < firstMet(std::get<0>(b), std::get<1>(b));
  });
  std::vector<std::vector<std::string>> majRows;
  for (const auto& [owner, kind, ku] : maj) {
    const int i = static_cast<int>(std::find(std::begin(kMajKody), std::end(kMajKody), owner) - std::begin(kMajKody));
    majRows.push_back({lhc, owner, ku, kMajitele[i], kind, "0", "", "", "", "", "", ""});
  }
  write("MAJ.FST", ExchangeDataFile({"LHC_KOD", "MAJ_KOD", "KU_KOD", "MAJ_NAZ", "MAJ_DRUH", "LV", "PARCIS",
                                     "PARPOD", "PARDIL", "PARVYM", "DRUH_POZ", "PUPFL"},
                                    majRows));

  std::vector<std::string> hsHead = {"LHC_KOD", "CISLO_HS", "NAZEV_HS", "OBMYTI", "OBN_DOBA", "MZD"};
  if (ed >= 2000) hsHead.push_back("ODVOZ_TEZ");
  std::vector<std::vector<std::string>> hsRows;
  // Covers the values 21 to 25 that the storeys carry in HS, so each of them is found in this
  // list.
  for (int hs = 21; hs <= 25; ++hs) {
    std::vector<std::string> row = {lhc, std::to_string(hs), "Kysel\xA0 stanovi\xE7t\xD8 " + std::to_string(hs),
                                    "100", "30", "20"};
    // Tied to the same condition as the extra heading above; one without the other would leave the
    // rows and headings with different numbers of columns.
    if (ed >= 2000) row.push_back("1");
    hsRows.push_back(row);
  }
  const bool ed97 = ed == 1997;
  write("cis_051.FST", ExchangeCodeListFile(ed97 ? "" : "HS", hsHead, hsRows));
  write("cis_052.FST",
        ExchangeCodeListFile(ed97 ? "" : "ORG_UR1", {"LHC_KOD", "KOD", "POPIS"}, {{lhc, "1", "Poles\xA1 Sever"}}));
  write("cis_053.FST",
        ExchangeCodeListFile(ed97 ? "" : "ORG_UR2", {"LHC_KOD", "KOD", "POPIS"}, {{lhc, "2", "\xE6" "umava"}}));
  // The code and licence number repeat the OLH and OLH_LIC values of the stands, which must find
  // their entry here.
  const std::vector<std::string> olhHead = {"LHC_KOD", "KOD", "JMENO", "OKR_URAD", "CIS_LIC"};
  const std::vector<std::vector<std::string>> olhRows = {{lhc, "12345678", "Ing. Karel \xAC" "ern\xEC", "3101", "OLH-7"}};
  // The same file name holds different lists by edition: from 2000 on cis_054 is MZD and the OLH
  // list moves to cis_056, while earlier editions keep OLH in cis_054, with three columns in 1997.
  if (ed >= 2000) {
    write("cis_054.FST", ExchangeCodeListFile("MZD", {"LHC_KOD", "CISLO_HS", "MZD", "DR_ZKR", "LT_SLT"},
                                              {{lhc, "21", "20", "BK&JD", "3S&4K"},
                                               {lhc, "21", "15", "DB", "1A"},
                                               {lhc, "23", "30", "DB&LP&HB", "1C1&2C1"}}));
  } else if (ed97) {
    write("cis_054.FST", ExchangeCodeListFile("", {"LHC_KOD", "KOD", "JMENO"}, {{lhc, "12345678", olhRows[0][2]}}));
  } else {
    write("cis_054.FST", ExchangeCodeListFile("OLH", olhHead, olhRows));
  }
  write("cis_055.FST", ExchangeCodeListFile(ed97 ? "" : "KATASTRY",
                                            ed97 ? std::vector<std::string>{"K\xA2" "d", "N\xA0zev katastr\xA0ln\xA1ho \xA3zem\xA1"}
                                                 : std::vector<std::string>{"KOD", "POPIS"},
                                            kodPopis({{"600016", "Hor\xA1n"}, {"600024", "Doln\xA1 Lhota"},
                                                      {"600032", "Stud\xA0nky"}})));
  if (ed >= 2000) write("cis_056.FST", ExchangeCodeListFile("OLH", olhHead, olhRows));

  TRowValues unit;
  UnitValues(unit, o);
  const auto lhcCols = Columns(ed, {&kUnit});
  if (!ed97) write("LHC.FST", ExchangeDataFile(lhcCols, {Row(lhcCols, unit)}));
  // Written even with no rows, as a header with a row count of 0, for example when the folder has
  // no stands.
  write("BZL.FST", ExchangeDataFile(bzl, bzlRows));
  write("JP.FST", ExchangeDataFile(jp, jpRows));
  if (!ed97) write("OST.FST", ExchangeDataFile(ost, ostRows));
  write("PP.FST", ExchangeDataFile(pp, ppRows));
  if (ed >= 2000) {
    write("CPB.FST", ExchangeDataFile(cpb, cpbRows));
    write("CPJ.FST", ExchangeDataFile(cpj, cpjRows));
    write("CPP.FST", ExchangeDataFile(cpp, cppRows));
  }

  // The catalogue: every FST file of the folder but itself, in name order (letter case ignored).
  auto upper = [](std::string n) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 0x7F can have.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return n;
  };
  std::vector<std::filesystem::directory_entry> entries;
  // Runs after the other files are complete, since their sizes are listed. It reads the directory
  // rather than sum.Files, so FST files left from before are counted as well.
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = upper(e.path().filename().string());
    if (upper(e.path().extension().string()) == ".FST" && name != "KATALOG.FST") entries.push_back(e);
  }
  // Names that differ only in letter case compare equal in upper case, so their own spelling
  // decides, which keeps the order the same whatever order the directory gives.
  std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    const std::string na = a.path().filename().string(), nb = b.path().filename().string();
    return upper(na) != upper(nb) ? upper(na) < upper(nb) : na < nb;
  });
  // Edition 2000 and later start with "2000", 1997 has no such line at all, and the rest start
  // with "1999". The "," line and the number of entries follow in each case.
  std::string katalog = (ed >= 2000 ? "2000" + kCrLf : ed97 ? std::string() : "1999" + kCrLf) + "," + kCrLf + std::to_string(entries.size()) + kCrLf;
  for (const auto& e : entries) {
    // Each entry is name, size in bytes and a fixed date, so the catalogue does not depend on the
    // day it is made.
    katalog += e.path().filename().string() + "," + std::to_string(e.file_size()) + ",01.06.2020" + kCrLf;
  }
  write("KATALOG.FST", katalog);
  return sum;
}

}  // namespace dozizi::test
