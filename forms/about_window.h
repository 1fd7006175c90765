/*
 * Holds the About window as constant tables: four caption texts, seven controls, four frame lines,
 * and the Window that gathers them with its name, title, inner size and background. Tab indices 0
 * to 6 are each used once, and depths 0 to 8, shared by the labels and lines, are each used once,
 * so neither focus order nor drawing order has ties. Label4 starts with an empty caption, which
 * AboutForm fills with the credit line.
 */
#pragma once

// The About window: how to use the program, and the credit line.
// Among the labels and line shapes depth 0 is the frontmost; the buttons lie in front of all.
// Where Label2 overlaps the foot of Label1, Label2's fill hides that strip of the transparent
// Label1.

#include "forms/window_table.h"

namespace gelitora::forms {

// Window background and the fill of every label except the transparent Label1.
inline constexpr Colour kAboutYellow{0xFFFF80};
// Face of both buttons.
inline constexpr Colour kAboutButtonFace{0xFFFFC0};
// Text colour of Label1, Label2 and Label3, and the colour of all four frame lines.
inline constexpr Colour kAboutRed{0xFF0000};

// Caption of Label5, the frontmost label at depth 0; the space runs are part of the caption text
// and set where the following words fall.
inline constexpr auto kAboutHeading =
    caption(spaces<15>(), text("О программе:"), spaces<138>(), text("\" Гелитора\""));

// Caption of Label3; the padding between its two text pieces is counted in spaces, like every run
// here.
inline constexpr auto kAboutPurpose = caption(
    spaces<4>(),
    text("Данная программа предназначена для расчёта скорости введения лекарственных препаратов"),
    spaces<76>(), text("( например - вазопрессоров) в  МКГ/КГ/МИН."));

// Caption of Label1, which has no fill of its own and is first in the tab order.
inline constexpr auto kAboutDoseRate = caption(
    spaces<5>(),
    text("В верхней части имеются четыре поля ввода-  небходимо ввести данные - дозу препарата "
         "(мг), объём раствора (мл), скорость инфузии  (мл/ч) и массу больного (кг). Затем "
         "просто нажать кнопку для расчёта. Округление чисел в результате производится до двух "
         "цифр после запятой. "));

// Caption of Label2, tab index 1, just after Label1.
inline constexpr auto kAboutDrip = caption(
    spaces<7>(),
    text("При отсутствие инфузомата имеется возможность перерасчёта скорости инфузии из кап/мин "
         "в мл/час. В нижнем поле ввода просто нужно ввести с какой скоростью проводится "
         "инфузия ( капли в минуту- кап/мин ). Нажав на кнопку перерасчёта кап/мин в мл/час Вы "
         "получите результат, который будет отображен в верхнем поле  ввода (мл/час)"));

// clang-format off
inline constexpr Control kAboutControls[] = {
    {.name = "Label5", .kind = Kind::Label, .rect = {120, 120, 8175, 495},
     .caption = kAboutHeading.view(), .font = {8.25, true}, .text = {0x000040},
     .background = kAboutYellow, .tabIndex = 6, .depth = 0},
    {.name = "Label3", .kind = Kind::Label, .rect = {120, 600, 8655, 375},
     .caption = kAboutPurpose.view(), .text = kAboutRed, .background = kAboutYellow,
     .tabIndex = 2, .depth = 6},
    {.name = "Label1", .kind = Kind::Label, .rect = {120, 1080, 8655, 855},
     .caption = kAboutDoseRate.view(), .text = kAboutRed, .background = std::nullopt,
     .tabIndex = 0, .depth = 8},
    {.name = "Label2", .kind = Kind::Label, .rect = {120, 1800, 8655, 975},
     .caption = kAboutDrip.view(), .text = kAboutRed, .background = kAboutYellow,
     .tabIndex = 1, .depth = 7},
    {.name = "Command1", .kind = Kind::Button, .rect = {480, 2760, 735, 375}, .caption = "Автор",
     .background = kAboutButtonFace, .align = Align::Centre, .tabIndex = 3},
    {.name = "Label4", .kind = Kind::Label, .rect = {1920, 2880, 5295, 255}, .caption = "",
     .background = kAboutYellow, .tabIndex = 4, .depth = 5},
    {.name = "Command2", .kind = Kind::Button, .rect = {7560, 2760, 615, 375}, .caption = "Ок",
     .background = kAboutButtonFace, .align = Align::Centre, .tabIndex = 5},
};

// A red frame, drawn below the buttons and clipped to the window.
inline constexpr Line kAboutLines[] = {
    {.name = "Line1", .from = {0, 0},       .to = {9000, 0},    .colour = kAboutRed, .widthPixels = 3, .depth = 4},
    {.name = "Line2", .from = {0, 0},       .to = {0, 3480},    .colour = kAboutRed, .widthPixels = 3, .depth = 3},
    {.name = "Line3", .from = {9000, 3600}, .to = {9000, 0},    .colour = kAboutRed, .widthPixels = 3, .depth = 2},
    {.name = "Line4", .from = {0, 3240},    .to = {9000, 3240}, .colour = kAboutRed, .widthPixels = 3, .depth = 1},
};
// clang-format on

inline constexpr Window kAboutWindow{
    .name = "Form2",
    .title = "О программе",
    .inner = {9030, 3255},
    .background = kAboutYellow,
    .controls = kAboutControls,
    .lines = kAboutLines,
};

} // namespace gelitora::forms
