// systemhelpers.h — status text, warning messages, one-line ini access, Paradox lock files, the
// writability test of a folder, the computer name, the program's version texts and the stopwatch.
//
// The status text is the program's only progress mechanism: ZobrazStav writes it through the
// user-interaction seam, which also lets pending window events run. The events that run there cannot
// start a second command inside a running one: the command board refuses while
// ui::IsCommandRunning() is true.
// Paths given as texts are Windows-style texts (sys::NativePath); file names are matched without
// regard to case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dozizi::sys {
class TIniFile;
}

namespace dozizi::common {

// Writes the text into the status field and lets pending window events run.
void ZobrazStav(const std::string& text);
// Without a status field: only lets pending window events run.
void ZobrazStav(const std::string& text, std::nullptr_t);

// The warning beep (the seam has no sound: nothing is played), then a modal warning with the text.
void Pipni32();
void ZpravaSPipnutim(const std::string& text);

// One ini value written and saved at once (sys::TIniFile, Windows-1250); throws sys::EIniFileError
// when the file cannot be written.
void ZapisDoIni(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value);
// Saves what a command remembers for the next time (a chosen folder or file) in the ini. A file that
// cannot be saved (a settings folder the user may not write, a full disk, a letter the file's code
// page lacks) is no reason to stop the command: the user is told once per run which file and why
// (common::OhlasNeulozeniJednou), the file keeps what it held, and the answer is false.
bool UlozNastaveni(sys::TIniFile& ini);
// One value a command remembers (the data folder chosen), written into the ini and saved as
// UlozNastaveni does. When it cannot be saved, the value is kept for the rest of the program run:
// CtiNastaveni answers it, as long as the file still holds what it held when the save failed (a value
// written into the file since then wins). So a later module of the same command or run that takes the
// folder from the ini opens the folder chosen, never the one the file still names.
bool ZapamatujVNastaveni(sys::TIniFile& ini, const std::string& section, const std::string& key,
                         const std::string& value);
std::string CtiNastaveni(const sys::TIniFile& ini, const std::string& section, const std::string& key,
                         const std::string& def);
// The stored value, or `def` when the file or key is absent (or the file cannot be read).
std::string CtiZIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def);

// Deletes "Pdoxusrs.lck" and "Paradox.lck" in the folder, in its ZUD sibling (the text before its last
// "\" followed by "\ZUD") and in the program's ciselnik folder, each only when no running program
// holds it (a lock in use belongs to a live session and stays); failures are ignored.
void SmazParadoxZamky(const std::string& folder);

// True when a small ini file can be written into the folder (and is deleted again); never throws.
bool LzeZapisovat(const std::string& folder);

// The computer's name as the system reports it; the environment variable DOZIZI_COMPUTERNAME, when
// set and not empty, stands in for it (two workstations on one machine, in tests).
std::string JmenoPocitace();

// The running program's version text ("20.1.0.0"), its release description and its major number in
// two characters ("09" for 9.0.13.0). The forms with an argument judge the given version text.
std::string VerzeProgramu();
std::string PopisVerze();
std::string PopisVerze(std::string_view version);
std::string CisloVerzeDvemaZnaky();
std::string CisloVerzeDvemaZnaky(std::string_view version);

// Stopwatch: StartCasomiru keeps the start; ZobrazCasomir gives the time since then as
// hours ":" minutes ":" seconds "," milliseconds ("0:03:07,045") and keeps it as CasomirText().
void StartCasomiru();
std::string ZobrazCasomir();
const std::string& CasomirText();
// The same text for a given number of milliseconds.
std::string CasomirTextZ(long long milliseconds);

}  // namespace dozizi::common
