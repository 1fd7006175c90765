// Must not build: a control handle is made at compile time from a name the table has, so a
// misspelt name is a compile error rather than a null pointer or an exception at run time.

#include "forms/calculator_form.h"

constexpr auto kMisspelt = gelitora::forms::handle<gelitora::forms::CalculatorWindowKind>(
    gelitora::forms::kCalculatorWindow, "Txet1");

int main()
{
    return int(kMisspelt.index);
}
