// Prints, as JSON, what the page's tests hold the page to: the scenario rows every front-end
// runs, the credit line of this build, and every control's rectangle and accessible name as
// the tables give them at 96 dpi. Built for the machine that runs the tests, so that the rows
// are read from scenario_rows.h rather than copied.
#include "forms/about_form.h"
#include "forms/about_window.h"
#include "forms/calculator_form.h"
#include "forms/calculator_window.h"
#include "forms/layout.h"
#include "generated/identity.h"
#include "tests/forms/scenario_rows.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace gelitora::forms;

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string window(const Window &table)
{
    std::string out = "{\"name\":" + quoted(table.name) + ",\"controls\":[";
    for (std::size_t i = 0; i < table.controls.size(); ++i) {
        const Control &c = table.controls[i];
        const PixelRect r = pixels(c.rect, kDesignDpi);
        out += (i ? "," : "") + std::string("{\"name\":") + quoted(c.name)
               + ",\"kind\":" + std::to_string(int(c.kind)) + ",\"rect\":[" + std::to_string(r.left)
               + "," + std::to_string(r.top) + "," + std::to_string(r.width) + ","
               + std::to_string(r.height) + "],\"name_for_reader\":"
               + quoted(c.accessibleName.empty() ? c.caption : c.accessibleName) + "}";
    }
    const PixelSize inner = innerSize(table, kDesignDpi);
    return out + "],\"width\":" + std::to_string(inner.width)
           + ",\"height\":" + std::to_string(inner.height) + "}";
}

} // namespace

int main()
{
    std::string out = "{\"credit\":" + quoted(creditLine(gelitora::identity::kAuthor));
    out += ",\"alreadyRunning\":" + quoted(secondStartRefusal().text);
    out += ",\"windows\":[" + window(kCalculatorWindow) + "," + window(kAboutWindow) + "]";
    out += ",\"scenarios\":[";
    bool first = true;
    for (const scenarios::Scenario &row : scenarios::kScenarios) {
        out += (first ? "" : ",") + std::string("{\"name\":") + quoted(row.name)
               + ",\"steps\":" + quoted(row.steps) + ",\"expect\":" + quoted(row.expect) + "}";
        first = false;
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
