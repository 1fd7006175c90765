// Every row of the scenario table against the behaviour layer alone, under both decimal
// separators. Prints each failing row and its differences, then "N passed, N failed".

#include "forms/about_form.h"
#include "tests/forms/fake_driver.h"

#include <cstdio>

int main()
{
    using namespace gelitora::forms;
    int passed = 0;
    int failed = 0;
    for (const char *separator : {",", "."}) {
        for (const scenarios::Scenario &row : scenarios::kScenarios) {
            fake::CalculatorWindow window(separator);
            fake::Driver driver(window);
            const auto failures =
                scenarios::run(driver, row, separator, creditLine("the Gelitora developers"));
            if (failures.empty()) {
                ++passed;
                continue;
            }
            ++failed;
            std::printf("FAIL [%s] %s\n", separator, row.name);
            for (const std::string &failure : failures)
                std::printf("    %s\n", failure.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
