// textychyb.h — the one place where a failure becomes the Czech text the user reads.
//
// The data layer's errors (EDatabaseError and its kinds) carry what went wrong and where: the file, the
// table, the column, the database. TextChyby words them in Czech, naming each of these that is known.
// Any other exception already carries a text of the program's own, which is returned as it is.
// PodrobnostiChyby gives the library's own wording for the log window, when it says more than the text
// the user read (empty otherwise).
#pragma once

#include <exception>
#include <string>

namespace dozizi::common {

std::string TextChyby(const std::exception& e);
std::string PodrobnostiChyby(const std::exception& e);
// Reports a failure that ends a command: its details (when they say more) go to the log window, its
// text to an error box; answers the text, which the command gives as its reason. A stopped command
// (ui::EPrikazPrerusen) gets no box: its reason stands in the command's end text.
std::string OhlasChybu(const std::exception& e);

}  // namespace dozizi::common
