// lhp160unit.cpp — synthetic LHP 160 units written as plain text (lhp160unit.h).
#include "support/lhp160unit.h"

#include "support/dbasefile.h"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace dozizi::test {

namespace fs = std::filesystem;

namespace {

// The record layout of the old plans: first character (1-based) and length of D1 … D65.
struct TPoleVety {
  int Od;
  int Delka;
};
// The index is the D number itself, so entry 0 is an unused placeholder. The fields follow each
// other without gaps: D7 starts at 14 with length 3, so D8 starts at 17, and D65 fills character
// 160. A changed length must shift each later start, or fields overlap or leave holes.
const TPoleVety kRozlozeni[66] = {
    {0, 0},     {1, 5},     {6, 1},     {7, 2},     {9, 2},     {11, 1},    {12, 2},    {14, 3},    {17, 1},
    {18, 2},    {20, 3},    {23, 2},    {25, 2},    {27, 1},    {28, 1},    {29, 5},    {34, 3},    {37, 4},
    {41, 3},    {44, 3},    {47, 5},    {52, 3},    {55, 2},    {57, 3},    {60, 3},    {63, 4},    {67, 2},
    {69, 2},    {71, 2},    {73, 1},    {74, 4},    {78, 3},    {81, 5},    {86, 2},    {88, 2},    {90, 2},
    {92, 2},    {94, 1},    {95, 2},    {97, 4},    {101, 5},   {106, 3},   {109, 4},   {113, 2},   {115, 4},
    {119, 2},   {121, 1},   {122, 4},   {126, 2},   {128, 1},   {129, 4},   {133, 2},   {135, 1},   {136, 4},
    {140, 2},   {142, 1},   {143, 4},   {147, 2},   {149, 2},   {151, 1},   {152, 2},   {154, 1},   {155, 1},
    {156, 2},   {158, 2},   {160, 1}};
// The fields the program does not use.
const int kNepouzita[] = {11, 12, 15, 29, 41, 57, 58, 63, 65};

// The few Czech letters the descriptions use, as Windows-1250 bytes.
std::string Cp1250(const std::string& utf8) {
  // A letter missing here goes through as its UTF-8 bytes, so a new letter in the description
  // texts needs an entry. No key is the beginning of another, so the order of the entries does not
  // matter.
  static const std::pair<const char*, char> kPismena[] = {
      {"á", '\xE1'}, {"í", '\xED'}, {"é", '\xE9'}, {"ý", '\xFD'}, {"č", '\xE8'}, {"ř", '\xF8'},
      {"š", '\x9A'}, {"ž", '\x9E'}, {"ů", '\xF9'}, {"ě", '\xEC'}, {"Č", '\xC8'}, {"Ž", '\x8E'},
      {"Ď", '\xCF'}, {"ť", '\x9D'}, {"–", '\x96'}, {"„", '\x84'}, {"“", '\x93'}, {"…", '\x85'}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool nalezeno = false;
    for (const auto& [u, b] : kPismena) {
      const std::string s(u);
      if (utf8.compare(i, s.size(), s) == 0) {
        out += b;
        i += s.size();
        nalezeno = true;
        break;
      }
    }
    // A byte that starts none of the listed letters is copied alone, which is right for ASCII.
    if (!nalezeno) out += utf8[i++];
  }
  return out;
}

// Pads but does not cut: 7 in a width of 3 gives "007", while 1234 stays "1234". Lhp160Line would
// later drop the last digits of such a number, so callers keep values within the field's width.
std::string Nuly(std::int64_t v, int delka) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < delka) s.insert(0, static_cast<std::size_t>(delka) - s.size(), '0');
  return s;
}
std::string Vpravo(const std::string& t, int delka) {
  std::string s = t;
  if (static_cast<int>(s.size()) < delka) s.insert(0, static_cast<std::size_t>(delka) - s.size(), ' ');
  return s;
}
std::string Vlevo(const std::string& t, int delka) {
  std::string s = t;
  if (static_cast<int>(s.size()) < delka) s.append(static_cast<std::size_t>(delka) - s.size(), ' ');
  return s;
}

// Fills one record under its D numbers, keeping the text and, for numbers, the value side by side
// so that a test can compare either. It holds a reference, so the record must stay in place while
// the writer is in use.
class TZapisovac {
 public:
  explicit TZapisovac(TLhp160Record& r) : R(r) {}
  // A number zero-padded to the field.
  void N(int pole, std::int64_t v) {
    R.Num[pole] = v;
    R.Text[pole] = Nuly(v, kRozlozeni[pole].Delka);
  }
  // A number right-aligned with blanks.
  void NB(int pole, std::int64_t v) {
    R.Num[pole] = v;
    R.Text[pole] = Vpravo(std::to_string(v), kRozlozeni[pole].Delka);
  }
  // A text (ASCII) padded with blanks.
  void T(int pole, const std::string& t) { R.Text[pole] = Vlevo(t, kRozlozeni[pole].Delka); }
  TLhp160Record& R;
};

}  // namespace

// Gives 0 both for a field left blank and for one written as text: D13 holds a digit but has no
// entry in Num, so it has to be read through T.
std::int64_t TLhp160Record::N(int field) const {
  auto i = Num.find(field);
  return i == Num.end() ? 0 : i->second;
}
// A field that was not written comes back as blanks of its full width, the way the record line
// holds it. The field number must be 1 to 65, as it indexes the layout table.
std::string TLhp160Record::T(int field) const {
  auto i = Text.find(field);
  return i == Text.end() ? std::string(static_cast<std::size_t>(kRozlozeni[field].Delka), ' ') : i->second;
}

std::string Lhp160Line(const std::map<int, std::string>& fields) {
  std::string radek(160, ' ');
  for (const auto& [pole, text] : fields) {
    // Rejects numbers outside the layout before they index it; entry 0 would also give a start of
    // -1.
    if (pole < 1 || pole > 65) throw std::invalid_argument("LHP 160 field out of range");
    const TPoleVety& p = kRozlozeni[pole];
    // The text is cut and padded to exactly the length it replaces, so the line stays at 160
    // characters and later fields do not shift. "SM" for D23 becomes "SM " at offset 56.
    radek.replace(static_cast<std::size_t>(p.Od - 1), static_cast<std::size_t>(p.Delka),
                  Vlevo(text.substr(0, static_cast<std::size_t>(p.Delka)), p.Delka));
  }
  return radek;
}

std::vector<std::string> Lhp160Fields(const std::string& line) {
  if (line.size() != 160) throw std::invalid_argument("an LHP 160 record has 160 characters");
  std::vector<std::string> out;
  // Field n lands at index n - 1 of the result: D1 is element 0 and D65 element 64.
  for (int pole = 1; pole <= 65; ++pole)
    out.push_back(line.substr(static_cast<std::size_t>(kRozlozeni[pole].Od - 1), static_cast<std::size_t>(kRozlozeni[pole].Delka)));
  return out;
}

std::string Lhp160LineOver(const std::map<int, std::string>& fields) {
  std::map<int, std::string> pole = {
      {1, "STARY"}, {2, "0"},    {3, "01"},    {4, "22"},  {5, "3"},    {6, "12"},   {7, "  5"},  {8, "a"},
      {9, "10"},    {10, "105"}, {13, "1"},    {14, "0"},  {16, "  1"}, {17, "0200"}, {18, "040"}, {19, "101"},
      {20, "08010"}, {21, "3K4"}, {22, "07"},  {23, "SM "}, {24, "100"}, {25, "0200"}, {26, "20"}, {27, "25"},
      {28, "22"},   {30, "0300"}, {31, "012"}, {32, "00500"}, {38, "12"}, {60, "05"}, {61, "1"},  {64, "34"}};
  // A given text replaces the plain record's whole field; an empty text blanks it, since
  // Lhp160Line pads it with spaces.
  for (const auto& [n, t] : fields) pole[n] = t;
  return Lhp160Line(pole);
}

void WriteLhp160DbaseTable(const fs::path& file, const std::vector<std::string>& lines, unsigned char languageDriver,
                           const std::map<int, char>& kinds) {
  std::vector<TDbfColumn> sloupce;
  for (int n = 1; n <= 65; ++n) {
    const auto druh = kinds.find(n);
    // The column keeps the record's field width whatever its kind, so a number has room for as
    // many characters as the text had.
    sloupce.push_back({"D" + std::to_string(n), druh == kinds.end() ? 'C' : druh->second, kRozlozeni[n].Delka});
  }
  std::vector<std::vector<std::string>> radky;
  for (const std::string& line : lines) {
    std::vector<std::string> pole = Lhp160Fields(line);
    // Every field listed in kinds loses its outer blanks, even one listed as 'C'; unlisted fields
    // keep theirs. A number outside 1 to 65 throws here as soon as there is a line to convert.
    for (const auto& [n, druh] : kinds) {
      std::string& t = pole.at(static_cast<std::size_t>(n - 1));
      const std::size_t od = t.find_first_not_of(' ');
      // "  5" becomes "5", and a field of blanks alone becomes an empty value. The separate case
      // is needed because substr would throw on npos.
      t = od == std::string::npos ? std::string() : t.substr(od, t.find_last_not_of(' ') - od + 1);
    }
    radky.push_back(std::move(pole));
  }
  fs::create_directories(file.parent_path());
  WriteDbaseTable(file, sloupce, radky, languageDriver);
}

std::array<fs::path, 2> WriteLhp160RecordsBothWays(const fs::path& folder, const std::vector<std::string>& lines,
                                                   const std::map<int, char>& kinds) {
  fs::create_directories(folder);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const std::array<fs::path, 2> cesty = {folder / "1223.01V", folder / "VETY.DBF"};
  // Binary mode keeps CR LF as written on every platform. The temporary stream closes at the end
  // of the statement, so the file is complete before its path is returned.
  std::ofstream(cesty[0], std::ios::binary) << text;
  WriteLhp160DbaseTable(cesty[1], lines, 0x03, kinds);
  return cesty;
}

std::string Lhp160Description(const std::array<std::string, 9>& slots) {
  std::string zaznam;
  for (const std::string& s : slots) {
    // The cut at 88 keeps the padding count below from wrapping around and lets the length fit its
    // byte. It counts bytes, so texts must already be Windows-1250.
    const std::string t = s.substr(0, 88);
    zaznam += static_cast<char>(t.size());
    zaznam += t;
    zaznam.append(88 - t.size(), ' ');
  }
  return zaznam;   // 9 × 89 = 801 bytes
}

TLhp160UnitSummary WriteLhp160Unit(const fs::path& folder, const TLhp160UnitOptions& options) {
  fs::create_directories(folder);
  TLhp160UnitSummary sum;
  // Zero or a negative number counts as one stand a compartment, which keeps the division below
  // valid.
  const int naOddeleni = options.StandsPerCompartment > 0 ? options.StandsPerCompartment : 1;
  // Rounded up, so a remainder gets its own compartment: 10 stands by 4 give (10 + 3) / 4 = 3.
  const int oddeleni = (options.Stands + naOddeleni - 1) / naOddeleni;
  const int casti = static_cast<int>(options.Parts.size());
  if (oddeleni > 999) throw std::invalid_argument("an LHP 160 unit holds at most 999 compartments");
  const std::string kod = Nuly(options.LhcKod, 6);
  int stand = 0;
  int skupina = 0;   // groups over the unit
  int zaznam = 0;    // records over the unit
  for (int c = 0; c < casti; ++c) {
    const int cast = options.Parts[static_cast<std::size_t>(c)];
    const std::string jmeno = std::to_string(options.LhcKod) + "." + Nuly(cast, 2) + "V";
    const std::string popisy = std::to_string(options.LhcKod) + Nuly(cast, 2) + ".tlh";
    std::string text;
    std::string popis;
    // The ranges of neighbouring parts meet without gap or overlap: 3 compartments over 2 parts
    // give 0 to 1 and 1 to 3, so one and two compartments. With more parts than compartments some
    // ranges are empty, and their files are still written, empty.
    const int od = oddeleni * c / casti;
    const int po = oddeleni * (c + 1) / casti;
    for (int o = od; o < po; ++o) {
      // D7 holds three digits: spread the numbers where they fit.
      const std::int32_t odd = 2 + 3 * (oddeleni - 1) <= 999 ? 2 + 3 * o : 1 + o;
      // With 333 compartments the last number is 2 + 3 * 332 = 998 and the wide spacing holds; 334
      // would reach 1001, so they are numbered 1 to 334.
      sum.Compartments.push_back(odd);
      // Here stand counts the stands of all earlier compartments, so the last compartment takes
      // what remains: 10 stands by 4 give 4, 4 and 2.
      const int standu = std::min(naOddeleni, options.Stands - stand);
      for (int s = 0; s < standu; s += 2, ++stand) {
        const bool dvojice = s + 1 < standu;
        // Together with the loop's own step this advances the count by two for a pair and by one
        // for a lone last stand.
        if (dvojice) ++stand;
        const std::string dil(1, static_cast<char>('a' + s / 2));
        // The description record of the subcompartment.
        std::array<std::string, 9> sloty;
        std::array<std::string, 8> radky;
        sloty[0] = "        " + Vpravo(std::to_string(odd), 3) + dil;
        const std::string oz = std::to_string(odd) + dil;
        const std::string stav = options.TypographicNotes ? "Ďáblova rokle – strmý svah, „suť“ … " + oz
                                                          : std::string("Zdravotní stav dobrý");
        const std::string texty[8] = {"Smrková tyčovina " + oz, "zápoj řídký " + oz, "", stav,
                                      "Výchova " + oz,          "",                    "Přirozená obnova " + oz,
                                      "ž"};
        for (int i = 0; i < 8; ++i) {
          radky[static_cast<std::size_t>(i)] = texty[i];
          // The file gets Windows-1250 bytes while the summary keeps the same lines in UTF-8, for
          // comparison with what a reader decodes.
          sloty[static_cast<std::size_t>(i + 1)] = Cp1250(texty[i]);
        }
        sum.Descriptions[{odd, dil}] = radky;
        popis += Lhp160Description(sloty);
        // Owners: the first kind 1 ("1" "05", code 2 "012": MAJ_KOD 51200), the second kind 2.
        const std::int64_t vlastnici[2][3] = {{1, 5, 12}, {2, 1 + odd % 7, 3 + s}};
        const int skupinyPoradi[3][2] = {{0, 1}, {1, 2}, {0, 3}};   // owner, group number
        // A lone stand gets groups 1 and 2, both of the first owner, so it has no interleaving of
        // owners.
        const int pocetSkupin = dvojice ? 3 : 2;
        sum.Stands += dvojice ? 2 : 1;
        for (int g = 0; g < pocetSkupin; ++g) {
          const int vlastnik = dvojice ? skupinyPoradi[g][0] : 0;
          const int cislo = dvojice ? skupinyPoradi[g][1] : g + 1;
          const bool hola = skupina % 5 == 4;
          // A bare group has exactly two records because the planting codes below are a table of
          // two rows indexed by d.
          const int zaznamu = hola ? 2 : 1 + skupina % 3;
          const std::int64_t plocha = 50 + (skupina * 37) % 400;
          ++sum.Groups;
          // Whether a record of the group gives a felling (main or thinning) or a cleaning.
          bool opatreni = false;
          for (int d = 0; d < zaznamu; ++d) {
            const int z = zaznam + d;
            // Looks ahead over the whole group, because D46 has to be on its first record even if
            // only a later one has a measure. The tests mirror the conditions of D47, D39 and D42
            // below and must change with them. Record 6, alone in its group, meets none of them,
            // so its D46 stays blank.
            opatreni = opatreni || hola || z % 5 == 0 || z % 4 == 0 || z % 3 == 1;
          }
          for (int d = 0; d < zaznamu; ++d, ++zaznam) {
            TLhp160Record r;
            r.Part = cast;
            r.StandLetter = static_cast<char>('a' + vlastnik);
            r.Group = cislo;
            r.Bare = hola;
            TZapisovac w(r);
            w.T(1, options.Unit);
            // The six digits are spread over four fields: 123 is padded to "000123" and gives "0",
            // "00", "12" and "3".
            w.T(2, kod.substr(0, 1));
            w.T(3, kod.substr(1, 2));
            w.T(4, kod.substr(3, 2));
            w.T(5, kod.substr(5, 1));
            w.N(6, 12);
            w.NB(7, odd);
            w.T(8, dil);
            w.T(9, skupina % 2 ? "21" : "10");
            w.N(10, vlastnici[vlastnik][0] * 100 + vlastnici[vlastnik][1]);
            w.T(13, std::to_string(1 + skupina % 4));
            w.T(14, std::to_string(zaznam % 10));
            w.NB(16, cislo);
            // D17 to D22 are derived from the group counter, not the record counter, so all
            // records of one group agree on them.
            w.N(17, plocha);
            w.N(18, hola ? 0 : 10 + (skupina * 13) % 120);
            w.N(19, 100 + skupina % 50);
            // Two values packed in five digits: group 0 gives 80 * 100 + 10, written "08010";
            // group 4 gives 120 * 100 + 11, written "12011".
            w.N(20, (80 + (skupina % 5) * 10) * 100 + 10 + skupina % 3);
            w.T(21, skupina % 2 ? "5S1" : "3K4");
            w.N(22, 5 + skupina % 6);
            if (!hola) {
              static const char* const kDreviny[] = {"SM", "BK", "JD", "BO", "DB"};
              // The step by d gives each record of a group a different species, as a group has at
              // most three records and the list has five entries.
              w.T(23, kDreviny[(skupina + d) % 5]);
              // The first species takes what the others leave, so shares add up to 100: three
              // records give 80, 10 and 10.
              w.N(24, d == 0 ? 100 - 10 * (zaznamu - 1) : 10);
              // The division drops fractions, so the parts may sum to less than the group's area:
              // 87 split 90 to 10 gives 78 and 8.
              w.N(25, plocha * (d == 0 ? 100 - 10 * (zaznamu - 1) : 10) / 100);
              w.N(26, 10 + zaznam % 20);
              w.N(27, 12 + zaznam % 30);
              w.N(28, 20 + 2 * (zaznam % 8));
              w.N(30, 200 + zaznam % 300);
              w.N(32, 10 + (zaznam * 7) % 900);
              if (zaznam % 3 == 0) {
                w.N(33, 1 + zaznam % 9);
                w.N(34, 1 + zaznam % 5);
              }
              // Every multiple of 6 is also one of 3, so a second damage does not occur without a
              // first.
              if (zaznam % 6 == 0) {
                w.N(35, 10 + zaznam % 9);
                w.N(36, 2);
              }
              w.N(39, zaznam % 4 == 0 ? 20 : 0);
              w.N(40, zaznam % 4 == 0 ? 35 + zaznam % 50 : 0);
              w.N(42, zaznam % 3 == 1 ? 15 : 0);
              w.N(43, zaznam % 3 == 1 ? 10 + zaznam % 20 : 0);
              w.N(44, zaznam % 3 == 1 ? 5 + zaznam % 40 : 0);
              w.T(45, zaznam % 2 ? "1" : "2");   // a quality class, one character left in the field of two
            }
            w.N(31, vlastnici[vlastnik][2]);
            if (options.OldFormStoreys) w.N(37, zaznam % 4);
            w.N(38, 10 + skupina % 20);
            // In the old form the value follows the record, so records of one group can differ:
            // records 0 to 5 get 1, 2, 3, 2, 1, 3.
            if (options.OldFormStoreys) w.N(46, zaznam % 3 == 2 ? 3 : 1 + zaznam % 2);
            else if (opatreni) w.N(46, 1 + skupina % 2);
            w.N(47, hola || zaznam % 5 == 0 ? 30 : 0);
            if (hola) {
              // The first record plants spruce and beech, the second an old code without an
              // abbreviation (7) and fir.
              const std::int64_t kody[2][2] = {{1, 50}, {7, 10}};
              w.N(48, kody[d][0]);
              w.T(49, "1");
              w.N(50, 40 + d);
              w.N(51, kody[d][1]);
              w.T(52, "2");
              w.N(53, 20 + d);
            } else if (zaznam % 7 == 3) {
              // On a record with a species row only the third triple is filled, leaving the first
              // two blank before it.
              w.N(54, 20);
              w.T(55, "3");
              w.N(56, 12);
            }
            w.N(59, skupina % 2);
            w.N(60, zaznam % 100);
            w.T(61, std::to_string(1 + zaznam % 4));
            w.N(62, zaznam % 7);
            w.N(64, 34);
            // Goes through the record's own texts, so T returns the X's for these fields too.
            for (int n : kNepouzita) w.T(n, std::string(static_cast<std::size_t>(kRozlozeni[n].Delka), 'X'));
            std::map<int, std::string> pole;
            for (const auto& [n, t] : r.Text) pole[n] = t;
            text += Lhp160Line(pole) + "\r\n";
            if (!hola) ++sum.SpeciesRows;
            // The move comes after the line has been built from the texts, since it empties the
            // record.
            sum.Records.push_back(std::move(r));
          }
          // Runs on across compartments and files, so the cycles of bare groups, sizes and species
          // do not restart with each part.
          ++skupina;
        }
      }
    }
    std::ofstream(folder / jmeno, std::ios::binary) << text;
    sum.Files.push_back(jmeno);
    // The summary's Descriptions are filled either way; the option decides only whether the files
    // are written.
    if (options.Descriptions) {
      std::ofstream(folder / popisy, std::ios::binary) << popis;
      sum.DescriptionFiles.push_back(popisy);
    }
  }
  return sum;
}

}  // namespace dozizi::test
