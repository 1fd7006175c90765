#pragma once

// The texts of the core's test tables, written once and read by both runners: the Qt Test
// runners on Linux and the plain runner of the Windows build. Standard C++ only.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace gelitora::core::rows {

// A run of one character, so that a text a megabyte long is described rather than written out.
struct Run {
    char fill = 0;
    std::size_t count = 0;
};

constexpr Run repeat(char fill, std::size_t count)
{
    return {fill, count};
}

inline constexpr std::size_t kMegabyte = 1024 * 1024;

// A row's text: literal pieces and runs, joined.
class Text
{
public:
    constexpr Text(const char *literal) { add(std::string_view(literal)); }
    constexpr Text(std::string_view literal) { add(literal); }
    constexpr Text(Run run) { add(run); }

    template <typename... Pieces>
    static constexpr Text of(Pieces... pieces)
    {
        Text text{std::string_view()};
        text.m_count = 0;
        (text.add(pieces), ...);
        return text;
    }

    std::string str() const
    {
        std::string joined;
        for (std::size_t i = 0; i < m_count; ++i) {
            joined.append(m_pieces[i].literal);
            joined.append(m_pieces[i].run.count, m_pieces[i].run.fill);
        }
        return joined;
    }

private:
    struct Piece {
        std::string_view literal;
        Run run;
    };

    constexpr void add(std::string_view literal) { m_pieces[m_count++] = {literal, {}}; }
    constexpr void add(const char *literal) { add(std::string_view(literal)); }
    constexpr void add(Run run) { m_pieces[m_count++] = {{}, run}; }

    std::array<Piece, 4> m_pieces{};
    std::size_t m_count = 0;
};

// The tables are written for a decimal comma; their decimal-point twins swap ',' and '.', so a
// row that uses "the other separator" stays the other one.
inline constexpr std::array<std::string_view, 2> kSeparators = {",", "."};

inline std::string adapt(std::string commaText, std::string_view separator)
{
    if (separator == ".") {
        for (char &c : commaText) {
            if (c == ',')
                c = '.';
            else if (c == '.')
                c = ',';
        }
    }
    return commaText;
}

} // namespace gelitora::core::rows
