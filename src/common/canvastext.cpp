// canvastext.cpp — right-aligned and centred canvas text.
#include "common/canvastext.h"

#include "framework/output/canvas.h"

namespace dozizi::common {

std::int32_t TextVpravoX(std::int32_t x, std::int32_t textWidth, std::int32_t iWidth) {
  return x - textWidth - iWidth;
}

std::int32_t TextNaStredX(std::int32_t x1, std::int32_t x2, std::int32_t textWidth) {
  // With x1 = 10, x2 = 110 and a width of 40 the text starts at 40; one wider than the gap sticks
  // out on both sides.
  return (x1 + x2 - textWidth) / 2;
}

void TextVpravo(framework::TCanvas& canvas, std::int32_t x, std::int32_t y, std::string_view text) {
  // The gap is measured with the canvas's current font, so it follows the text size.
  canvas.TextOut(TextVpravoX(x, canvas.TextWidth(text), canvas.TextWidth("I")), y, text);
}

void TextNaStred(framework::TCanvas& canvas, std::int32_t x1, std::int32_t x2, std::string_view text,
                 std::int32_t y) {
  canvas.TextOut(TextNaStredX(x1, x2, canvas.TextWidth(text)), y, text);
}

}  // namespace dozizi::common
