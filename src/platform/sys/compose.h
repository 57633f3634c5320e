// compose.h — letters written with their marks apart, composed into the letters the code pages hold.
//
// Some editors write "é" as "e" followed by U+0301 and "č" as "c" followed by U+030C (Unicode's
// decomposed form). A code page holds the composed letter only, so every conversion into a code page
// composes first (FromUtf8Exact, FromUtf8, NearestInCodePage of text.h, and the writers of the exchange
// standard), so that such a letter is stored as the code page's letter, never as the letter and "?".
#pragma once

#include <string>
#include <string_view>

namespace dozizi::sys {

// A Latin letter followed by a combining mark composed into the one character Unicode's canonical
// composition (NFC) makes of them, for every letter of U+00C0 … U+017F (all the letters with marks that
// the single-byte code pages hold); any other character, and a mark no letter of that range takes, is
// left as it is. The text itself when it holds no combining mark.
std::string ComposeLetters(std::string_view text);
// Whether the text holds a combining mark of U+0300 … U+036F (bytes CC 80 … CD AF in UTF-8).
bool HoldsCombiningMark(std::string_view text);
// The text with its letters composed, for a conversion that reads it once: the text itself when it holds
// no combining mark, else `holder`, which then holds the composed text.
std::string_view ComposedLetters(std::string_view text, std::string& holder);

}  // namespace dozizi::sys
