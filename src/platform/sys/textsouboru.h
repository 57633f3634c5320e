// textsouboru.h — the one recognition of a text file that a format of code-page text reads (the exchange
// standard's files, the catalogue, the records and descriptions of old plans): its encoding and its line
// ends, as a planner's editor may have saved it.
//
// A text file reaches the program as the format's code page, or as an editor re-saved it: UTF-8 with or
// without a byte-order mark, UTF-16 little or big endian with or without one; its lines ended by CR LF,
// a bare LF, a bare CR, or a mix of them. RozpoznejText turns any of these into the form the format's
// readers read: the bytes of the format's code page, every line ended by CR LF (a last line without its
// line end keeps none), so that the readers know one form only. A Unicode text is turned into the code
// page by the format's own conversion; a character it has no byte for makes the file refused, never
// written as another one. Bytes that are neither (UTF-16 cut in half, a UTF-8 file with a byte that is
// no UTF-8) make it refused as well, with the reason.
//
// UTF-8 without a mark is told by its bytes: every byte above 7F part of a whole UTF-8 sequence, at least
// one such sequence, and each character one the format's code page has. A code-page file with letters
// seldom passes that (the letters' bytes alone are no UTF-8). UTF-16 without a mark is told by its zero
// bytes: every other byte of the file's beginning zero, the others not.
//
// A single Ctrl+Z after a file's last line (only line ends after it), the end mark DOS editors write, is
// no part of the text and is left out; anywhere else it stays for the readers to name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dozizi::sys {

enum class TKodovaniTextu { KodovaStranka, Utf8, Utf8sBom, Utf16LE, Utf16BE };

// The name of an encoding as the user is told it ("UTF-16 LE", "kódová stránka souboru" ...).
const char* NazevKodovani(TKodovaniTextu k);

// The format's conversion of a text (UTF-8) to the bytes of its code page: false, with the first
// character it has no byte for in `chybi`, when it cannot carry all of it.
using TPrevodNaBajty = std::function<bool(std::string_view text, std::string& bajty, char32_t& chybi)>;

struct TRozpoznanyText {
  TKodovaniTextu Kodovani = TKodovaniTextu::KodovaStranka;
  // The text in the format's code page, every line ended by CR LF.
  std::string Bajty;
  // Why the file cannot be read as text of the format (empty when it can): in Czech, completing
  // "Soubor "…" ".
  std::string Vada;
};

// The encoding of the bytes alone (the conversion tells whether UTF-8 without a mark is one).
TKodovaniTextu KodovaniTextu(std::string_view bajty, const TPrevodNaBajty& naBajty);

// The file's bytes are taken over: a file in the format's form already is given back as it is. A format
// of fixed-length records without line ends (`konceRadku` false) has its encoding recognised alone: its
// CR and LF bytes, and a Ctrl+Z at its end, stay as they are.
TRozpoznanyText RozpoznejText(std::string bajty, const TPrevodNaBajty& naBajty, bool konceRadku = true);

// The format's code page alone (no other rule of its letters): Windows-1250 exactly.
bool TextNaBajty1250(std::string_view text, std::string& bajty, char32_t& chybi);

}  // namespace dozizi::sys
