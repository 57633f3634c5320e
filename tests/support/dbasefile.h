// dbasefile.h — dBase III tables written byte by byte from the format's public layout, without the
// program's writer or shapelib, so that the program's reader meets tables as other programs leave them.
//
// Layout: a 32-byte header (version 0x03, the date of the last change, the record count, the header's
// and a record's length, the language-driver byte at offset 29), a 32-byte descriptor per column (name
// in 11 bytes, kind letter, width, decimals), the byte 0x0D, the records (a deletion-flag byte, blank for
// a live record, then each column's bytes) and the end-of-file byte 0x1A.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dozizi::test {

struct TDbfColumn {
  std::string Name;   // at most 10 characters
  char Kind = 'C';    // C, N, F, D, L
  int Width = 1;
  int Decimals = 0;
};

// Writes the table. A row's cells are bytes (already in the table's code page); a cell shorter than its
// column is padded as dBase pads it: a text (C) with blanks on the right, a number (N, F) with blanks on
// the left. A cell longer than its column throws: the test would not hold what it says.
void WriteDbaseTable(const std::filesystem::path& file, const std::vector<TDbfColumn>& columns,
                     const std::vector<std::vector<std::string>>& rows, unsigned char languageDriver);

}  // namespace dozizi::test
