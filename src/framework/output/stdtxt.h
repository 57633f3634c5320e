// stdtxt.h — the logic of the text viewer window (ui/f_stdtxt.h) that needs no display: searching
// the text, the status-bar text, saving and opening plain text and RTF, the code-page tools and the
// stop command.
//
// The window keeps its text in a Qt rich-text editor; these routines work on the UTF-8 text it hands
// over, counting positions in characters. Files are in the Windows ANSI code page (Windows-1250) with
// CR LF line ends, as the rest of the program's text files. RTF is written as a minimal document (one
// font, the lines' colours) and read back as its text; anything fancier in a foreign RTF file is
// dropped, its text kept.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/output/color.h"

namespace dozizi::framework {

class TDevice;

// "line/column - position/length", line and column counted from 0.
std::string StdtxtStatusText(int line, int column, int position, int length);

// The first occurrence of `what` in `text` at or after character `from`, ignoring case (the user
// locale's upper case); the character index of the hit or nullopt. An empty `what` is never found.
std::optional<std::size_t> FindTextForward(std::string_view text, std::string_view what, std::size_t from);
// "Text " + what + " Nenalezen !"
std::string TextNotFoundMessage(std::string_view what);

// A file name whose extension, upper-cased, is ".TXT" is saved as plain text; any other as RTF.
bool SavesAsPlainText(const std::filesystem::path& fileName);
// The default extension after a change of file type in the save dialog: "TXT" for the first type
// (index 1), "RTF" otherwise.
std::string DefaultExtensionForType(int typeIndex);

// One line of the viewer with its colour.
struct TStdtxtLine {
  std::string Text;
  TColor Color = 0;
};

// Writes the lines as plain text (Windows-1250, CR LF) or RTF by the file name (SavesAsPlainText).
// Throws std::runtime_error naming the file when it cannot be written; the old file then stays.
void SaveViewerText(const std::filesystem::path& fileName, const std::vector<TStdtxtLine>& lines);
// The text of a plain or RTF file (RTF recognised by its "{\rtf" start) as UTF-8 lines. Throws
// std::runtime_error naming the file when it cannot be read.
std::vector<std::string> LoadViewerText(const std::filesystem::path& fileName);

// RTF of the lines and the text of an RTF document (exposed for tests).
std::string LinesToRtf(const std::vector<TStdtxtLine>& lines);
std::vector<std::string> RtfToLines(std::string_view rtf);

// The code-page tools: the text turned into ANSI bytes and judged by DetectCzechCodePage:
// "Windows", "Latin 2", "Kameníci", "IBM", "několik" or "unknown".
std::string CodePageLabel(int code);
std::string DetectCodePageLabel(std::string_view text);
// The selection translated from code page 852 to 1250 when it is judged 852 (or undecided but made
// only of 852 letters); nullopt when it stays as it is.
std::optional<std::string> TranslateLatin2Selection(std::string_view selection);

// The stop command: the first universal interpreter among the device's owners, then the first
// interpreter among them, get BreakWork. False without a device.
bool BreakDeviceWriters(TDevice* device);
inline constexpr const char* kAbortedLine = "***** Přerušeno uživatelem !!!!!! *****";

// The question asked before modified text is dropped.
inline constexpr const char* kSaveChangesQuestion = "Obsah souboru byl změněn ... uložit?";

}  // namespace dozizi::framework
