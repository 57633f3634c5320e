// vyplnenitabulky.h — the table window on a table the program has just created empty, so that the user
// types its rows (the organisation levels of a ZUD folder).
#pragma once

#include <string>

namespace dozizi::db {
class TTable;
}

namespace dozizi::common {

// Shows the table window (caption "Tabulka", `vyzva` above a grid of the table's columns; ui::EditTable)
// and appends the rows the user confirmed to the open table. Every column must be filled; a column of
// the table's key takes no value twice; a number column takes whole numbers the field holds (within
// ±2147483647, ±32767 for a short one), a text column no more characters than it holds and only
// characters of the table's code page. Rows that break these rules (an answer not checked by a
// window) are named in a message and the window comes again with them. Left without "OK", the table
// stays as it is. A row the data layer refuses is reported (TextChyby) and ends the writing; the rows
// before it stay written.
void NabidniTabulkuKVyplneni(db::TTable& tabulka, const std::string& vyzva);

}  // namespace dozizi::common
