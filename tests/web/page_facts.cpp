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
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace gelitora::forms;

// Only the quote and the backslash are escaped; every other byte, including UTF-8 sequences,
// passes through unchanged.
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

std::string rect(const PixelRect &r)
{
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + ","
           + std::to_string(r.width) + "," + std::to_string(r.height) + "]";
}

// null stands for a control that has no colour of its own.
std::string colour(std::optional<Colour> c)
{
    if (!c)
        return "null";
    return "[" + std::to_string(c->red()) + "," + std::to_string(c->green()) + ","
           + std::to_string(c->blue()) + "]";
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
               + quoted(c.accessibleName.empty() ? c.caption : c.accessibleName)
               + ",\"fontPx\":" + std::to_string(c.font.points * kDesignDpi / 72.0)
               + ",\"bold\":" + (c.font.bold ? "true" : "false") + ",\"color\":" + colour(c.text)
               + ",\"background\":" + colour(c.background) + "}";
    }
    out += "],\"lines\":[";
    for (std::size_t i = 0; i < table.lines.size(); ++i)
        out += (i ? "," : "") + std::string("{\"name\":") + quoted(table.lines[i].name)
               + ",\"rect\":" + rect(strokeRect(table.lines[i], kDesignDpi)) + "}";
    out += "],\"stacking\":[";
    bool first = true;
    // Each piece refers by index into either lines or controls, and the matching name is printed.
    for (const Piece &piece : stackingOrder(table)) {
        out += (first ? "" : ",")
               + quoted(piece.of == Piece::Of::Line ? table.lines[piece.index].name
                                                    : table.controls[piece.index].name);
        first = false;
    }
    out += "],\"tab\":[";
    first = true;
    // tabOrder yields indices into controls.
    for (std::size_t index : tabOrder(table)) {
        out += (first ? "" : ",") + quoted(table.controls[index].name);
        first = false;
    }
    const PixelSize inner = innerSize(table, kDesignDpi);
    return out + "],\"width\":" + std::to_string(inner.width)
           + ",\"height\":" + std::to_string(inner.height) + "}";
}

} // namespace

// The whole result is written to stdout as a single JSON object on one line.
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
