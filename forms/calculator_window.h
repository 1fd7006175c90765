/*
 * Holds, as compile-time constants, the one table from which every front-end builds the calculator
 * window: eighteen controls and five lines on an inner area of 9015 by 2895 twips. CalculatorForm
 * finds its parts here by control name. Tab indices run from 0 to 17, so the focus passes through
 * Text1 to Text4, then the calculate, clear, help and convert buttons, then the drip field, and
 * ends at the close button.
 */
#pragma once

// The calculator window: every control, its place in twips, its text and its look.
// Fields and buttons lie in front of the labels and line shapes; among those, depth 0 is the
// frontmost. Tab indices of labels only fill the numbering: labels never take the focus.

#include "forms/window_table.h"

namespace gelitora::forms {

// The background of the window, of every label except the result, and of three of the buttons.
inline constexpr Colour kCalculatorGrey{0xE0E0E0};
// Used for the result heading's text and for four of the five lines.
inline constexpr Colour kRed{0xFF0000};

// The font of the four main entry fields, which are 495 twips (33 pixels at the design DPI) tall.
inline constexpr Font kFieldFont{13.5, true};
// The drip field is only 315 twips (21 pixels at the design DPI) tall, so it takes a smaller font.
inline constexpr Font kDripFieldFont{9.75, true};

// The runs of spaces take room when a caption wraps at spaces, so they decide where each word
// falls within the label's 975 twips.
inline constexpr auto kRateCaption = caption(spaces<2>(), text("Скорость"), spaces<7>(),
                                             text("инфузии"), spaces<9>(), text("(мл/час)"));
// The mass label is only 735 twips wide, so its space runs set the line breaks in that narrower
// width.
inline constexpr auto kMassCaption =
    caption(spaces<2>(), text("Масса больного"), spaces<5>(), text("(кг)"));

// clang-format off
inline constexpr Control kCalculatorControls[] = {
    {.name = "Text1", .kind = Kind::TextField, .rect = {240, 360, 975, 495}, .caption = "",
     .font = kFieldFont, .background = kWhite, .align = Align::Centre, .border = Border::Sunken,
     .tabIndex = 0, .accessibleName = "Доза препарата в бутылке (мг)"},
    {.name = "Text2", .kind = Kind::TextField, .rect = {1320, 360, 975, 495}, .caption = "",
     .font = kFieldFont, .background = kWhite, .align = Align::Centre, .border = Border::Sunken,
     .tabIndex = 1, .accessibleName = "Объём раствора в бутылке (мл)"},
    {.name = "Text3", .kind = Kind::TextField, .rect = {2400, 360, 975, 495}, .caption = "",
     .font = kFieldFont, .background = kWhite, .align = Align::Centre, .border = Border::Sunken,
     .tabIndex = 2, .accessibleName = "Скорость инфузии (мл/час)"},
    {.name = "Text4", .kind = Kind::TextField, .rect = {3480, 360, 975, 495}, .caption = "",
     .font = kFieldFont, .background = kWhite, .align = Align::Centre, .border = Border::Sunken,
     .tabIndex = 3, .accessibleName = "Масса больного (кг)"},
    {.name = "Text5", .kind = Kind::TextField, .rect = {4800, 1320, 735, 315}, .caption = "",
     .font = kDripFieldFont, .background = kWhite, .align = Align::Centre, .border = Border::Sunken,
     .tabIndex = 15, .accessibleName = "(кап/мин)"},

    {.name = "Command1", .kind = Kind::Button, .rect = {4560, 360, 1215, 855},
     .caption = "Нажимаем  для расчёта мкг/кг/мин", .background = kCalculatorGrey,
     .align = Align::Centre, .tabIndex = 4},
    {.name = "Command2", .kind = Kind::Button, .rect = {6120, 1560, 1335, 375},
     .caption = "Очистить", .background = kCalculatorGrey, .align = Align::Centre, .tabIndex = 5},
    {.name = "Command3", .kind = Kind::Button, .rect = {8520, 120, 255, 255}, .caption = "x",
     .background = std::nullopt, .align = Align::Centre, .tabIndex = 17,
     .accessibleName = "Закрыть"},
    {.name = "Command4", .kind = Kind::Button, .rect = {8520, 480, 255, 255}, .caption = "?",
     .background = kWhite, .align = Align::Centre, .tabIndex = 13,
     .accessibleName = "О программе"},
    {.name = "Command5", .kind = Kind::Button, .rect = {240, 1560, 4215, 315},
     .caption = "Нажимаем для перерасчёта кап/мин в мл/ч", .background = kCalculatorGrey,
     .align = Align::Centre, .tabIndex = 14},

    {.name = "Label1", .kind = Kind::Label, .rect = {240, 840, 975, 735},
     .caption = "    Доза препарата в бутылке (мг)", .background = kCalculatorGrey,
     .tabIndex = 6, .depth = 12},
    {.name = "Label2", .kind = Kind::Label, .rect = {1320, 840, 975, 735},
     .caption = "  Объём раствора в бутылке (мл)", .background = kCalculatorGrey,
     .tabIndex = 7, .depth = 11},
    {.name = "Label3", .kind = Kind::Label, .rect = {2400, 840, 975, 735},
     .caption = kRateCaption.view(), .background = kCalculatorGrey, .tabIndex = 8, .depth = 10},
    {.name = "Label4", .kind = Kind::Label, .rect = {3600, 840, 735, 735},
     .caption = kMassCaption.view(), .background = kCalculatorGrey, .tabIndex = 9, .depth = 9},
    // The heading starts left of the window's edge, so that its right-aligned text ends at
    // 8055 twips.
    {.name = "Label5", .kind = Kind::Label, .rect = {-480, 1920, 8535, 375},
     .caption = "Гелитора", .font = {13.5, true}, .text = {0x404040},
     .background = kCalculatorGrey, .align = Align::Right, .tabIndex = 10, .depth = 8},
    {.name = "Label7", .kind = Kind::Label, .rect = {6240, 960, 1215, 495},
     .caption = "  Результат (мкг/кг мин)", .font = {8.25, true}, .text = kRed,
     .background = kCalculatorGrey, .tabIndex = 11, .depth = 7},
    {.name = "Label9", .kind = Kind::ResultLabel, .rect = {6000, 360, 1635, 495}, .caption = "0",
     .font = {18, true}, .background = kWhite, .align = Align::Centre, .border = Border::Sunken,
     .tabIndex = 12, .depth = 6, .accessibleDescription = "Результат (мкг/кг мин)"},
    {.name = "Label11", .kind = Kind::Label, .rect = {4800, 1680, 855, 255},
     .caption = "(кап/мин)", .background = kCalculatorGrey, .tabIndex = 16, .depth = 5},
};

// Widths are pixels at the design DPI and are scaled by strokeWidth. At 96 DPI, Line5 covers rows
// 156 to 195 and Line1 covers rows 158 to 162. Line5 has depth 0, so it is drawn after the other
// lines.
inline constexpr Line kCalculatorLines[] = {
    // The thin blue line lies wholly under the red band of Line5 and is never seen.
    {.name = "Line1", .from = {0, 2400}, .to = {8160, 2400}, .colour = {0x0000FF}, .widthPixels = 5, .depth = 4},
    {.name = "Line2", .from = {0, 2880}, .to = {0, 0},       .colour = kRed, .widthPixels = 15, .depth = 3},
    {.name = "Line3", .from = {0, 0},    .to = {9000, 0},    .colour = kRed, .widthPixels = 20, .depth = 2},
    // The wide band on which the close and help buttons sit.
    {.name = "Line4", .from = {8640, 0}, .to = {8640, 2880}, .colour = kRed, .widthPixels = 50, .depth = 1},
    {.name = "Line5", .from = {0, 2640}, .to = {9000, 2640}, .colour = kRed, .widthPixels = 40, .depth = 0},
};
// clang-format on

inline constexpr Window kCalculatorWindow{
    .name = "Form1",
    .title = "Гелитора",
    .inner = {9015, 2895},
    .background = kCalculatorGrey,
    .controls = kCalculatorControls,
    .lines = kCalculatorLines,
};

} // namespace gelitora::forms
