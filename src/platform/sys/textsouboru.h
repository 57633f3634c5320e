// textsouboru.h — the one recognition of a text file that a format of code-page text reads (the exchange
// standard's files, the catalogue, the records and descriptions of old plans, the volume tables, the ini
// and settings files): its encoding and its line ends, as a planner's editor may have saved it.
//
// A text file reaches the program as the format's code page, another code page of Czech letters, or as
// an editor re-saved it: UTF-8 with or without a byte-order mark, UTF-16 little or big endian with or
// without one; its lines ended by CR LF, a bare LF, a bare CR, or a mix of them. RozpoznejText turns any
// of these into the form the format's readers read: the bytes of the format's code page, every line
// ended by CR LF (a last line without its line end keeps none), so that the readers know one form only.
// A text in Unicode or in another code page is turned into the format's by its own conversion; a
// character it has no byte for makes the file refused, never written as another one. Bytes that are
// neither (UTF-16 cut in half, a UTF-8 file with a byte that is no UTF-8) make it refused as well, with
// the reason.
//
// The encoding is decided for the whole file from all of it, never by one character:
//  - a byte-order mark;
//  - else UTF-16 without a mark, told by its zero bytes (every other byte of the file's beginning zero,
//    the others not);
//  - else UTF-8 without a mark, when every byte above 7F is part of a whole UTF-8 sequence and at least
//    one such sequence is there (a code-page file with letters seldom passes that: the letters' bytes
//    alone are no UTF-8, and one that makes whole sequences by chance gives characters beyond a European
//    text's, U+0800 and up, with no letter of the tables); a character the format cannot keep then makes
//    the file refused, as with a mark;
//  - else a file of single bytes, whose code page its letters show by the letter test of the tables
//    (czechcodepage.h, StrankaPodlePismen), among the pages the format's reading names, the first of
//    them its own (the one its files are written in, where the letters allow it). A file that is
//    UTF-8 in part (a letter's UTF-8 bytes beside bytes that are no UTF-8: rows of two files joined, a
//    row pasted), or whose letters tell no page for sure, is refused naming why.
// A format whose files may hold, in Unicode, what an editor showed of its bytes in Windows-1250 (the
// stored letter codes of the exchange standard shown as "Ŕ" for "č") names those readings too: the
// Unicode text's Windows-1250 bytes are judged by the same letter test, the format's own form kept where
// the letters allow it.
//
// A single Ctrl+Z after a file's last line (only line ends after it), the end mark DOS editors write, is
// no part of the text and is left out; anywhere else it stays for the readers to name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/czechcodepage.h"

namespace dozizi::sys {

enum class TKodovaniTextu { KodovaStranka, Utf8, Utf8sBom, Utf16LE, Utf16BE };

// The line (from 1) of the byte at `kde` of a text, every line end style (CR LF, LF, CR) counted.
std::size_t RadekBajtu(std::string_view text, std::size_t kde);

// The name of an encoding as the user is told it ("UTF-16 LE", "kódová stránka souboru" ...).
const char* NazevKodovani(TKodovaniTextu k);

// The format's conversion of a text (UTF-8) to the bytes of its code page: false, with the first
// character it has no byte for in `chybi`, when it cannot carry all of it.
using TPrevodNaBajty = std::function<bool(std::string_view text, std::string& bajty, char32_t& chybi)>;

// How a format reads its text files: the conversion of the letters to its bytes and the code pages a
// file of single bytes may be in.
struct TCteniTextu {
  // The text's letters (UTF-8) to the format's bytes.
  TPrevodNaBajty NaBajty;
  // The pages a file of single bytes may be in, the format's own first; none for a format of binary
  // records (lengths in bytes among the text), whose file of single bytes is taken as it is.
  std::vector<const TStrankaPismen*> Stranky;
  // The page whose bytes are the format's form already: a file in it is kept byte for byte (null: each
  // file's letters go through NaBajty).
  const TStrankaPismen* Vlastni = nullptr;
  // The readings of a Unicode text's Windows-1250 bytes (empty: a Unicode text is its letters), the
  // format's own form (kept as it is) first.
  std::vector<const TStrankaPismen*> PohledyUnicode;
};

// A text file of Windows-1250: a file of single bytes in Windows-1250, ISO-8859-2, code page 852 or
// Kamenický; the letters to Windows-1250 (TextNaBajty1250).
const TCteniTextu& CteniTextu1250();

struct TRozpoznanyText {
  TKodovaniTextu Kodovani = TKodovaniTextu::KodovaStranka;
  // The code page of a file of single bytes (null for Unicode, or when refused).
  const TStrankaPismen* Stranka = nullptr;
  // The text in the format's code page, every line ended by CR LF.
  std::string Bajty;
  // Why the file cannot be read as text of the format (empty when it can): in Czech, completing
  // "Soubor "…" ".
  std::string Vada;
};

// The encoding of the bytes alone: a mark, UTF-16 or UTF-8 without one, else a code page.
TKodovaniTextu KodovaniTextu(std::string_view bajty);

// The file's bytes are taken over: a file in the format's form already is given back as it is. A format
// of fixed-length records without line ends (`konceRadku` false) has its encoding recognised alone: its
// CR and LF bytes, and a Ctrl+Z at its end, stay as they are.
TRozpoznanyText RozpoznejText(std::string bajty, const TCteniTextu& cteni, bool konceRadku = true);
// A text file of Windows-1250 read with another conversion of its letters.
TRozpoznanyText RozpoznejText(std::string bajty, const TPrevodNaBajty& naBajty, bool konceRadku = true);

// The format's code page alone (no other rule of its letters): Windows-1250 exactly.
bool TextNaBajty1250(std::string_view text, std::string& bajty, char32_t& chybi);

}  // namespace dozizi::sys
