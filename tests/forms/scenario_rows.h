#pragma once

// What the windows do, as rows that every front-end runs: with a stand-in view (tests/forms),
// on the Qt windows offscreen (tests/qt), on the Win32 windows inside one process under Wine
// (tests/win32) and on the page in a browser. Standard C++ only.
//
// `steps`, separated by ';':
//   type F TEXT     types TEXT into field F key by key (a field is focused by clicking it first)
//   key C KEY       presses KEY with control C focused: Enter, Escape, Backspace, Delete, Space,
//                   Tab, Left, Home, End, Ctrl+V, Ctrl+A, Ctrl+Backspace
//   paste F TEXT    puts TEXT into field F at once, as the clipboard would, unfiltered
//   commit F TEXT   an input method or soft keyboard commits TEXT into field F at once
//   click C         clicks control C with the mouse (a button is pressed)
//   focus C         moves the focus to control C
//   wait MS         lets MS milliseconds pass (the hint's clock)
//   clear F         empties field F (select all, delete)
// A control of the About window is written Form2.NAME. TEXT runs to the ';' and may be empty.
//
// `expect`, separated by ';', each NAME=TEXT: a control's text (Text1=200, Label9=4,76,
// Form2.Label4=...), or
//   hint=F|none      where the digit hint is
//   focus=C          which control has the keyboard focus
//   about=open|closed
//   messages=A|B     the texts of the message boxes shown, in order, each dismissed with OK
//                    (none: messages=)
// The texts are written for a decimal comma; under a decimal point the runners swap ',' and '.'
// in the texts of paste, commit and expect (typed keys are keys, never swapped). "{credit}"
// stands for the credit line of the build.

namespace gelitora::forms::scenarios {

struct Scenario {
    const char *name;
    const char *steps;
    const char *expect;
};

#define GELITORA_REFUSAL                                                                           \
    " Необходимо ввести адекватные данные в каждом из четырех верхних полей ввода !!!"
#define GELITORA_DRIP_REFUSAL "  Введите скорость инфузии ( кап /мин ) в нижнем поле!!!"
#define GELITORA_DRIP_TOO_LARGE "  Скорость инфузии не может быть больше 71511276 кап/мин!!!"

inline const Scenario kScenarios[] = {
    // The dose rate
    {"typical dose rate",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 70; click Command1",
     "Label9=4,76; messages="},
    {"dose rate by Enter on the button",
     "type Text1 1; type Text2 1; type Text3 1; type Text4 1; focus Command1; key Command1 Enter",
     "Label9=16,67; focus=Command1; messages="},
    {"dose rate by Space on the button",
     "type Text1 6; type Text2 100; type Text3 3; type Text4 60; focus Command1; key Command1 "
     "Space",
     "Label9=0,05"},
    {"tie in the text rounds as a tie",
     "type Text1 1; type Text2 5; type Text3 3; type Text4 80; click Command1", "Label9=0,12"},
    {"whole result", "type Text1 3; type Text2 10; type Text3 1; type Text4 1; click Command1",
     "Label9=5"},
    {"exponent form rounds to zero",
     "type Text1 1; type Text2 1000000; type Text3 1; type Text4 1000; click Command1", "Label9=0"},
    {"twice gives the same",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 70; click Command1; click Command1",
     "Label9=4,76; messages="},
    {"empty field refused, result kept",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 70; click Command1; clear Text3; "
     "click Command1",
     "Label9=4,76; Text3=; messages=" GELITORA_REFUSAL},
    {"zero mass refused",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 0; click Command1",
     "Label9=0; Text4=0; messages=" GELITORA_REFUSAL},
    {"zeros volume refused",
     "type Text1 200; type Text2 00; type Text3 5; type Text4 70; click Command1",
     "Label9=0; messages=" GELITORA_REFUSAL},
    {"pasted fraction",
     "paste Text1 12,5; paste Text2 2,5; paste Text3 0,5; paste Text4 62,5; click Command1",
     "Label9=0,67"},
    {"pasted letters refused",
     "paste Text1 abc; type Text2 50; type Text3 5; type Text4 70; click Command1",
     "Text1=abc; Label9=0; messages=" GELITORA_REFUSAL},
    {"drip field plays no part",
     "type Text1 1; type Text2 1; type Text3 1; type Text4 1; click Command1",
     "Text5=; Label9=16,67; messages="},

    // The drip conversion
    {"drip rate rounded then truncated", "type Text5 317; click Command5",
     "Text3=952; Text5=317; Label9=0"},
    {"drip rate division truncates", "type Text5 167; click Command5", "Text3=501"},
    {"drip rate then dose rate",
     "type Text1 200; type Text2 50; type Text4 70; type Text5 20; click Command5; click Command1",
     "Text3=60; Label9=57,14"},
    {"drip zeros give zero", "type Text3 9; type Text5 00; click Command5", "Text3=0"},
    {"drip empty refused", "type Text3 9; click Command5",
     "Text3=9; messages=" GELITORA_DRIP_REFUSAL},
    {"drip zero refused", "type Text3 9; type Text5 0; click Command5",
     "Text3=9; messages=" GELITORA_DRIP_REFUSAL},
    {"largest drip rate", "type Text5 71511276; click Command5", "Text3=214748361"},
    {"drip rate too large", "type Text3 9; type Text5 71511277; click Command5",
     "Text3=9; messages=" GELITORA_DRIP_TOO_LARGE},
    {"drip rate beyond any double is too large", "type Text3 9; paste Text5 1E+309; click Command5",
     "Text3=9; messages=" GELITORA_DRIP_TOO_LARGE},
    {"drip rate by Enter", "type Text5 100; focus Command5; key Command5 Enter", "Text3=300"},

    // Clearing
    {"clear after a calculation",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 70; type Text5 9; click Command1; "
     "click Command2",
     "Text1=; Text2=; Text3=; Text4=; Text5=; Label9=0; messages="},
    {"clear an empty window", "click Command2", "Text1=; Label9=0; messages="},
    {"clear by Enter", "type Text1 5; focus Command2; key Command2 Enter", "Text1=; Label9=0"},

    // The digit filter
    {"comma dropped with a hint", "type Text2 1,5", "Text2=15; hint=Text2"},
    {"minus and letters dropped", "type Text1 -3; type Text4 xЖ7", "Text1=3; Text4=7; hint=Text4"},
    {"leading zeros kept", "type Text1 007", "Text1=007; hint=none"},
    {"backspace deletes", "type Text3 123; key Text3 Backspace", "Text3=12; hint=none"},
    {"enter and escape do nothing in a field",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 70; key Text4 Enter; key Text4 "
     "Escape",
     "Text4=70; Label9=0; hint=none; messages="},
    {"ctrl chords type nothing",
     "type Text1 12; key Text1 Ctrl+A; key Text1 Ctrl+V; key Text1 Ctrl+Backspace",
     "Text1=12; hint=none"},
    {"editing keys work",
     "type Text1 123; key Text1 Home; key Text1 Delete; key Text1 End; key Text1 Left; type Text1 "
     "9",
     "Text1=293; hint=none"},
    {"space dropped with a hint", "type Text5 1 2", "Text5=12; hint=Text5"},
    {"committed text keeps its digits", "commit Text1 1,5", "Text1=15; hint=Text1"},
    {"committed digits pass quietly", "commit Text1 42", "Text1=42; hint=none"},

    // The hint's life
    {"hint stays while digits follow", "type Text2 1,; wait 1000; type Text2 5",
     "Text2=15; hint=Text2"},
    {"hint goes after its time", "type Text2 1,5; wait 6000", "hint=none"},
    {"hint still there just before its time", "type Text2 1,5; wait 5999", "hint=Text2"},
    {"each dropped key restarts its time", "type Text2 1,; wait 5000; type Text2 ,; wait 5000",
     "hint=Text2"},
    {"hint goes when its field is emptied", "type Text2 1,; key Text2 Backspace",
     "Text2=; hint=none"},
    {"hint goes when its field is left", "type Text2 1,; focus Text3", "hint=none"},
    {"hint moves to the next field", "type Text2 1,; type Text3 ,", "hint=Text3"},
    {"clear takes the hint away", "type Text5 1,; click Command2", "Text5=; hint=none"},

    // Focus and the About window
    {"focus starts in the first field", "", "focus=Text1; about=closed"},
    {"tab order", "key Text4 Tab", "focus=Command1"},
    {"tab from the close button wraps", "focus Command3; key Command3 Tab", "focus=Text1"},
    {"about opens", "click Command4", "about=open; Form2.Label4=; focus=Form2.Command1"},
    {"about by Enter", "focus Command4; key Command4 Enter", "about=open"},
    {"author shows the credit line", "click Command4; click Form2.Command1; click Form2.Command1",
     "Form2.Label4={credit}"},
    {"ok closes about and the focus comes back",
     "type Text1 12; focus Command4; key Command4 Space; click Form2.Command2",
     "about=closed; focus=Command4; Text1=12"},
    {"about opens afresh",
     "click Command4; click Form2.Command1; click Form2.Command2; click Command4",
     "about=open; Form2.Label4="},
    {"ok by Enter", "click Command4; focus Form2.Command2; key Form2.Command2 Enter",
     "about=closed"},
    {"about keeps the calculator as it was",
     "type Text1 200; type Text2 50; type Text3 5; type Text4 70; click Command1; click Command4; "
     "click Form2.Command2",
     "Text1=200; Label9=4,76; about=closed"},
};

#undef GELITORA_REFUSAL
#undef GELITORA_DRIP_REFUSAL
#undef GELITORA_DRIP_TOO_LARGE

} // namespace gelitora::forms::scenarios
