// textychyb.h — the one place where a failure becomes the Czech text the user reads.
//
// The data layer's errors (EDatabaseError and its kinds) carry what went wrong and where: the file, the
// table, the column, the database. TextChyby words them in Czech, naming each of these that is known.
// A failure of the file system (std::filesystem) is worded in Czech with the path it names. Any other
// exception already carries a text of the program's own, which is returned as it is.
// PodrobnostiChyby gives the library's own wording for the log window, when it says more than the text
// the user read (empty otherwise: a value a table refused, too long for its column or with a character
// its code page lacks, is told whole in Czech).
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace dozizi::ui {
class EPrikazPrerusen;
}

namespace dozizi::common {

std::string TextChyby(const std::exception& e);
// A failure told in the program's own words over the one that caused it (std::throw_with_nested): its
// details are the cause's words.
std::string PodrobnostiChyby(const std::exception& e);

// A refusal for lack of room on the disk that holds `cesta`, told as the user knows the place: the
// folder of `cesta` (or `cesta` itself, a folder), where a temporary file or a working folder beside a
// folder (UniqueTempSibling's names) stands for the file or folder it is made for.
std::string TextPlnehoDisku(const std::filesystem::path& cesta);
// Whether the system's error number tells of a full disk (no room, a quota used up).
bool JePlnyDisk(int chyba);
// Whether a failure is the disk's having no room: a write, a copy or a folder that could not be made
// (the file system's, the data layer's, a text file's or a whole-file write's error).
bool JePlnyDisk(const std::exception& e);
// `cesta` with each temporary name of a file or folder (UniqueTempSibling's) replaced by the name of
// what it is made for.
std::filesystem::path CestaProUzivatele(const std::filesystem::path& cesta);
// Writes the library's own wording to the log window as "Podrobnosti chyby: …", when it says more than
// the text the user reads (nothing otherwise). The wording never holds a password or a bound value:
// the data layer leaves them out.
void ZapisPodrobnostiChyby(const std::exception& e);
// For a failure that a command reports in a text of its own: its details (when they say more) go to the
// log window; answers its text.
std::string ZaznamenejChybu(const std::exception& e);
// Reports a failure: its details (when they say more) go to the log window, its text, after `uvod`
// ("Změny nebyly provedeny: "), to an error box; answers the text shown, which a command gives as its
// reason.
std::string OhlasChybu(const std::exception& e, const std::string& uvod = {});
// A stopped command (ui::EPrikazPrerusen, which no handler of failures takes) gets no box: its text,
// after `uvod`, is the reason its end text gives.
std::string OhlasChybu(const ui::EPrikazPrerusen& e, const std::string& uvod = {});

// --- what cannot be written or read, and why

// Why a file could not be written into the folder, as a clause of a sentence: no permission, a
// read-only or full disk, a folder that is not there, or (any other reason, none given) the system's refusal.
std::string TextDuvoduZapisu(const std::error_code& kod, const std::filesystem::path& slozka);

// Why a file kept between runs could not be written: what about the file itself holds it when
// something does (its own attributes, a mount on it, another user's file in a folder that lets only
// owners change files, a folder in its place), else TextDuvoduZapisu for its folder.
std::string TextDuvoduZapisuSouboru(const std::error_code& kod, const std::filesystem::path& soubor);

// Tells in a warning box that a file the program keeps between runs (the settings, the list of recent
// sources) cannot be saved; each file once per program run, a later failure of it is not told again.
// The command goes on.
void OhlasNeulozeniJednou(const std::filesystem::path& soubor, const std::string& text);

// The folder exists but this user may not read it (or a folder on its way): its listing or the folder
// itself is refused for lack of permission. False for a folder that is not there or can be read.
bool NelzeCistAdresar(const std::filesystem::path& slozka);
// The folder on the path that is refused for lack of permission (the folder itself, or the first one
// on its way the user may not enter); empty when none is.
std::filesystem::path NecitelnyAdresar(const std::filesystem::path& cesta);
// "Adresář "…" nelze číst: chybí oprávnění ke čtení." with what the user can do.
std::string TextNecitelnehoAdresare(const std::filesystem::path& slozka);

}  // namespace dozizi::common
