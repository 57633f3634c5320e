// canvastext.h — text drawn right-aligned before a point or centred between two x positions.
//
// The positions are plain arithmetic on text widths (TextVpravoX, TextNaStredX), so they can be
// checked without a display; the canvas forms measure and draw with the canvas's font.
#pragma once

#include <cstdint>
#include <string_view>

namespace dozizi::framework {
class TCanvas;
}

namespace dozizi::common {

// Left edge of a text of `textWidth` that ends one "I"-width (`iWidth`) left of x.
std::int32_t TextVpravoX(std::int32_t x, std::int32_t textWidth, std::int32_t iWidth);
// Left edge of a text of `textWidth` centred between x1 and x2: (x1 + x2 - width) / 2, cut towards zero.
std::int32_t TextNaStredX(std::int32_t x1, std::int32_t x2, std::int32_t textWidth);

void TextVpravo(framework::TCanvas& canvas, std::int32_t x, std::int32_t y, std::string_view text);
void TextNaStred(framework::TCanvas& canvas, std::int32_t x1, std::int32_t x2, std::string_view text, std::int32_t y);

}  // namespace dozizi::common
