// ridiciznaky.h — the one rule of a control byte in a file of the standard (a data file or a code list).
//
// A file of the standard is text: its lines end at CR LF, and a tab is the one control character a
// value may hold. Any other control byte (a NUL, a Ctrl+Z, …) is no part of its text: another program
// left it there (two DOS files joined, the first one's end mark between them; a NUL a program wrote
// at a file's start). Such a byte ends, joins and empties nothing:
//  - a line that holds nothing but such bytes (blanks beside them) is no line of the file: the readers
//    pass it over, wherever it stands (in the header, between rows), and name it with its file and its
//    line, counted among the rows left out (ui::ReportLeftOutRow);
//  - in a line of the header (a code list's name, a column's name or heading, a count) the bytes are
//    left out of the line, which is named with its file and its line and what it reads as, counted
//    among the values read other than given (ui::OhlasHodnotu).
// Both are named only while a command runs (the command that reads the file names them, once), never
// while a folder's kind is told outside one. A NUL byte in a value of a row is read by the rule of
// NulovyBajtNaMezeru (standardformat.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dozizi::forestunit::exchange {

// A byte below 20h other than the tab, CR and LF.
bool JeRidiciBajt(unsigned char c);
// Whether the line (without its line end) holds a control byte and besides it nothing but blanks.
bool JeRadekRidicichZnaku(std::string_view radek);
// Where the line that begins at `od` of a text in the standard's form ends (past its line end) when it
// is a line of nothing but control bytes; `od` itself for any other line.
std::size_t ZaRadkemRidicichZnaku(std::string_view text, std::size_t od);
// The line (from 1) of a text in the standard's form (lines ended by CR LF) that holds the offset.
long RadekSouboru(std::string_view text, std::size_t pozice);

// Names a line of nothing but control bytes that a reader passed over: the file's path, the line, and
// where it stands: `predRadkem`, the row of data it stands before (0: in the header). A line is named
// and counted once per command, however often the command reads the file.
void OhlasRadekRidicichZnaku(const std::string& cesta, long radekSouboru, std::string_view radek, long predRadkem);

// Leaves the control bytes out of a line of a header; when it held one and `ohlasit` is set, names it
// once per command (the file's path, its line, `co`: what the line gives, "jméno sloupce") with what it reads as. True when the
// line held one.
bool HlavickaBezRidicichZnaku(std::string& radek, const std::string& cesta, long radekSouboru, const char* co,
                              bool ohlasit);

}  // namespace dozizi::forestunit::exchange
