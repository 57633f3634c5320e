// otazkyzdroje.h — the questions of the data-source picker, as every layer asks them.
//
// A data folder, a folder with the "ALIAS" choice, a table or ini file, a folder without further
// buttons, and several files at once: each routine puts its question to the seam's data-source
// picker (ui::TUserInteraction::ChooseSource / ChooseSourceFiles). The program installs the picker's
// window (app/ui/s_vyhlsoub1.h), which also lists the recent data sources; the stores and the forest
// unit ask through these routines and know nothing of the window.
//
// Results are texts: a folder or file, "ALIAS" (ui::kVybranAlias) or "NicSeNevybralo"
// (ui::kNicSeNevybralo) when nothing was chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dozizi::common {

// Which the picker shows: the grid of recent sources, or not (the routines take it as a byte).
enum class TUkazstGrmZdr : std::uint8_t { ukazZdroje = 0, neukazZdroje = 1 };

// The module switch: while on (at start), a new picker reads the recent list from its file; while
// off it starts with an empty list. Only VyhledejSoubor changes it, around its own question.
bool NacitatZdroje();
void SetNacitatZdroje(bool b);

// VyberAdresarDat: a data folder ("*.DB", no "ALIAS"). VyhledejAdresar: a folder, "ALIAS" offered when
// asked. VyhledejSoubor: a file; the recent list is read only with ukazZdroje. VyhledejAdresarBezTlacitek:
// a folder, neither "ALIAS" nor a new folder.
std::string VyberAdresarDat(bool novyAdresar, const std::string& start, const std::string& titulek,
                            TUkazstGrmZdr zdroje);
std::string VyhledejAdresar(bool novyAdresar, const std::string& start, const std::string& titulek,
                            TUkazstGrmZdr zdroje, bool alias, const std::string& maska);
std::string VyhledejSoubor(const std::string& start, const std::string& titulek, const std::string& maska,
                           TUkazstGrmZdr zdroje);
std::string VyhledejAdresarBezTlacitek(const std::string& start, const std::string& titulek,
                                       const std::string& maska, TUkazstGrmZdr zdroje);

// Several files of one folder at once (the file list in multiple selection, no new folder, no
// "ALIAS"): every file selected, with its full path, in the order of the list; empty when the user
// left without choosing or selected none.
std::vector<std::string> VyhledejSoubory(const std::string& start, const std::string& titulek,
                                         const std::string& maska);

}  // namespace dozizi::common
