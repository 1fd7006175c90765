#pragma once

// The program's own texts that no window table holds: what a second start, a dropped key, the
// "Автор" button and the command line say. The core keeps the refusals of the calculations.

#include <string_view>

namespace gelitora::forms {

// A second start while the program runs is refused with this, under the critical icon.
inline constexpr std::string_view kAlreadyRunning = "Запуск программы уже произведён!!";

// Shown at a field whose typed non-digit was dropped: a dropped comma silently turns "1,5"
// into "15".
inline constexpr std::string_view kDigitHint = "Можно вводить только целые числа цифрами";

// "Автор" shows this, followed by the author's name.
inline constexpr std::string_view kCreditPrefix = "Автор: ";

// Said on standard error when the program finds no display to open its window on.
inline constexpr std::string_view kNoDisplay =
    "Гелитора не может открыть окно: нет доступного дисплея "
    "(проверьте DISPLAY или WAYLAND_DISPLAY).";

// --help: the usage line begins with this and the program's file name; then the program's name
// and kHelpBody.
inline constexpr std::string_view kHelpUsage = "Использование: ";
inline constexpr std::string_view kHelpBody =
    " рассчитывает скорость введения препарата в мкг/кг/мин по дозе препарата\n"
    "в бутылке (мг), объёму раствора (мл), скорости инфузии (мл/ч) и массе больного\n"
    "(кг) и пересчитывает скорость капельной инфузии из кап/мин в мл/ч. Все числа\n"
    "вводятся в окне программы.\n"
    "\n"
    "  --version  показать название и версию программы и выйти\n"
    "  --help     показать эту справку и выйти\n"
    "\n"
    "Других параметров программа не принимает; остальные аргументы не учитываются.\n";

} // namespace gelitora::forms
