// hlasenihodnot.h — the naming of a value a reader could not take as given.
//
// A value that the one reading of its kind (sys/hodnotydane.h) refuses, or takes other than given (a
// text in a column of numbers, a number beyond its column's range), is reported as a row is
// (ReportRowMessage: the log window, the place and the value) and counted apart, so that the command's
// end text counts the values read other than given and the command ends with status 3.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/interaction.h"

namespace dozizi::ui {

bool OhlasHodnotu(std::string_view druh, const std::string& text, TMessageKind level = TMessageKind::Warning);
// The same once per command for `klic` (the place and the value): a table read again names it once.
bool OhlasHodnotuJednou(std::string_view druh, const std::string& klic, const std::string& text,
                        TMessageKind level = TMessageKind::Warning);
// The values so named by the running (or the last) command.
int PocetOhlasenychHodnot();
// The sentence of an end text that counts them ("" when none were named).
std::string VetaOhlasenychHodnot();

}  // namespace dozizi::ui
