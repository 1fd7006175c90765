// Every row of the scenario table against the behaviour layer alone, under both decimal
// separators. Prints each failing row and its differences, then "N passed, N failed".

#include "forms/about_form.h"
#include "tests/forms/fake_driver.h"
#include "tests/forms/six_field_table.h"

#include <cstdio>

int main()
{
    using namespace gelitora::forms;
    int passed = 0;
    int failed = 0;
    const auto check = [&](const scenarios::Scenario &row, const char *separator,
                           const Window &table, const CalculatorRoles &roles) {
        fake::CalculatorWindow window(separator, table, roles);
        fake::Driver driver(window);
        const auto failures =
            scenarios::run(driver, row, separator, creditLine("the Gelitora developers"));
        if (failures.empty()) {
            ++passed;
            return;
        }
        ++failed;
        std::printf("FAIL [%s] %s\n", separator, row.name);
        for (const std::string &failure : failures)
            std::printf("    %s\n", failure.c_str());
    };
    for (const char *separator : {",", "."}) {
        for (const scenarios::Scenario &row : scenarios::kScenarios)
            check(row, separator, kCalculatorWindow, kCalculatorRoles);
        // A table with a sixth field needs no change of the behaviour.
        for (const scenarios::Scenario &row : fixtures::kSixFieldScenarios)
            check(row, separator, fixtures::kSixFieldWindow, fixtures::kSixFieldRoles);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
