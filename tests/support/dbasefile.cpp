// dbasefile.cpp — dBase III tables written byte by byte (dbasefile.h).
#include "support/dbasefile.h"

#include <fstream>
#include <stdexcept>

namespace dozizi::test {

namespace {

// Builds a whole dBase table in memory and writes it in one go, with the lengths in the header
// worked out from the column widths. Numbers go in lowest byte first: 300 in two bytes becomes
// 0x2C, 0x01.
void Little(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void WriteDbaseTable(const std::filesystem::path& file, const std::vector<TDbfColumn>& columns,
                     const std::vector<std::vector<std::string>>& rows, unsigned char languageDriver) {
  // Starts at 1 for the deletion-flag byte: widths 10 and 5 give 16.
  unsigned recordLength = 1;
  for (const TDbfColumn& c : columns) recordLength += static_cast<unsigned>(c.Width);
  const unsigned headerLength = 32 + 32 * static_cast<unsigned>(columns.size()) + 1;
  std::string out;
  out += '\x03';
  out += static_cast<char>(126);   // 2026-12-17, the year counted from 1900
  out += static_cast<char>(12);
  out += static_cast<char>(17);
  Little(out, static_cast<unsigned>(rows.size()), 4);
  Little(out, headerLength, 2);
  Little(out, recordLength, 2);
  // Twelve bytes are written so far; 17 zeros bring the language driver to offset 29, and two more
  // complete the 32.
  out.append(17, '\0');
  out += static_cast<char>(languageDriver);
  out.append(2, '\0');
  for (const TDbfColumn& c : columns) {
    if (c.Name.empty() || c.Name.size() > 10) throw std::invalid_argument("dBase column name: " + c.Name);
    std::string d = c.Name;
    d.resize(11, '\0');
    d += c.Kind;
    d.append(4, '\0');
    d += static_cast<char>(c.Width);
    d += static_cast<char>(c.Decimals);
    d.resize(32, '\0');
    out += d;
  }
  out += '\x0D';
  for (const std::vector<std::string>& row : rows) {
    if (row.size() != columns.size()) throw std::invalid_argument("dBase row of another number of cells");
    out += ' ';
    for (std::size_t i = 0; i < row.size(); ++i) {
      const TDbfColumn& c = columns[i];
      const std::string& cell = row[i];
      // Must come before the padding, whose unsigned subtraction would wrap for a wider cell.
      if (static_cast<int>(cell.size()) > c.Width)
        throw std::invalid_argument("dBase cell wider than column " + c.Name + ": " + cell);
      const std::string pad(static_cast<std::size_t>(c.Width) - cell.size(), ' ');
      out += c.Kind == 'N' || c.Kind == 'F' ? pad + cell : cell + pad;
    }
  }
  out += '\x1A';
  // Opened only after the checks on names and cells have passed, so a rejected table leaves an
  // existing file untouched.
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace dozizi::test
