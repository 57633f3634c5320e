// barvy.h — value colours of tracked properties and their stored codes.
//
// Colours are Windows colour values (32-bit): plain RGB, or system colours with the high byte $FF and
// the system colour index in the low byte. They are stored in model files (UklBarva) and, as codes,
// in the stores' colour columns (X_br), so the values below are fixed:
//   clInfoBk  $FF000018  code 0   default colour of a tracked value
//   clWhite   $00FFFFFF  code 1   set by fills and repairs
//   clYellow  $0000FFFF  code 2   set by fills and repairs
//   clAqua    $00FFFF00  code 5   entered by hand: computations leave the value alone
//   cl3DLight $FF000016  code −1  not tracked
#pragma once

#include <cstdint>

namespace dozizi::model {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018u);
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor cl3DLight = static_cast<TColor>(0xFF000016u);

// clYellow 2, clAqua 5, clWhite 1, clInfoBk 0, any other colour (cl3DLight included) −1.
int BarvaNaKod(TColor barva);
// 0 clInfoBk, 1 clWhite, 2 clYellow, 5 clAqua, −1 cl3DLight, any other code black (0).
TColor KodNaBarvu(int kod);
// Entered by hand: clAqua true; clYellow, clWhite, cl3DLight, clInfoBk false; any other colour shows
// "To je ale divná barva políčka." and answers false.
bool BarvaJeAno(TColor barva);
// The program may compute the value: clYellow, clWhite, clInfoBk true; clAqua, cl3DLight false; any
// other colour shows the same message and answers false.
bool BarvaDovolujeVypocet(TColor barva);

}  // namespace dozizi::model
