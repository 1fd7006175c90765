#pragma once

// The calculator's table with a sixth entry field, Text6, last in the tab order. Nothing but the
// table knows of it: it is filtered, hinted, cleared and reached by Tab because it is a text
// field of the table.

#include "forms/calculator_form.h"
#include "tests/forms/scenario_rows.h"

#include <array>

namespace gelitora::forms::fixtures {

inline constexpr auto kSixFieldControls = [] {
    std::array<Control, std::size(kCalculatorControls) + 1> controls{};
    std::copy(std::begin(kCalculatorControls), std::end(kCalculatorControls), controls.begin());
    controls.back() = {.name = "Text6",
                       .kind = Kind::TextField,
                       .rect = {7560, 1560, 900, 315},
                       .caption = "",
                       .font = kDripFieldFont,
                       .background = kWhite,
                       .align = Align::Centre,
                       .border = Border::Sunken,
                       .tabIndex = 18,
                       .accessibleName = "Шестое поле"};
    return controls;
}();

inline constexpr Window kSixFieldWindow{
    .name = "Form1",
    .title = kCalculatorWindow.title,
    .inner = kCalculatorWindow.inner,
    .background = kCalculatorWindow.background,
    .controls = kSixFieldControls,
    .lines = kCalculatorWindow.lines,
};

inline constexpr CalculatorRoles kSixFieldRoles = calculatorRoles(kSixFieldWindow);

// What the sixth field must show, as scenario rows run on this table.
inline const scenarios::Scenario kSixFieldScenarios[] = {
    {"sixth field filtered and hinted", "type Text6 1,5", "Text6=15; hint=Text6"},
    {"sixth field cleared", "type Text6 42; click Command2", "Text6=; Label9=0"},
    {"sixth field after the close button", "focus Command3; key Command3 Tab", "focus=Text6"},
    {"tab wraps after the sixth field", "focus Text6; key Text6 Tab", "focus=Text1"},
};

} // namespace gelitora::forms::fixtures
