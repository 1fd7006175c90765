#include "core/float_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if GELITORA_STD_FLOAT_CHARS
#include <charconv>
#include <iterator>
#include <system_error>
#endif

namespace gelitora::core::detail {
namespace {

ScientificReading classify(double value)
{
    if (std::isinf(value))
        return {ScientificReading::Range::Above};
    // Subnormal or vanished: it would lose digits, so it is not read as something else.
    if (!std::isnormal(value))
        return {ScientificReading::Range::Below};
    return {ScientificReading::Range::Inside, value};
}

// Out of range either way: the exponent's sign says which way.
ScientificReading outOfRange(std::string_view ascii)
{
    const auto mark = ascii.find('e');
    const bool negative =
        mark != std::string_view::npos && mark + 1 < ascii.size() && ascii[mark + 1] == '-';
    return {negative ? ScientificReading::Range::Below : ScientificReading::Range::Above};
}

// Only the plain form both paths read alike: digits, optionally a point and digits, optionally
// "e", a sign and digits. Each library also takes forms of its own (a leading point or sign,
// spaces, "inf", "nan", hex) that no number text produces.
bool isPlainScientific(std::string_view ascii)
{
    const auto digits = [&](std::size_t at) {
        while (at < ascii.size() && ascii[at] >= '0' && ascii[at] <= '9')
            ++at;
        return at;
    };
    std::size_t at = digits(0);
    if (at == 0)
        return false;
    if (at < ascii.size() && ascii[at] == '.')
        at = digits(at + 1);
    if (at == ascii.size())
        return true;
    if (ascii[at] != 'e')
        return false;
    ++at;
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-'))
        ++at;
    const std::size_t exponentStart = at;
    at = digits(at);
    return at > exponentStart && at == ascii.size();
}

} // namespace

ScientificReading readScientificC(std::string_view ascii)
{
    if (!isPlainScientific(ascii))
        return {};
    // strtod reads the C locale's decimal point, which a program may have changed.
    const std::string_view point = std::localeconv()->decimal_point;
    std::string text;
    text.reserve(ascii.size() + point.size());
    for (char c : ascii) {
        if (c == '.')
            text += point;
        else
            text.push_back(c);
    }
    errno = 0;
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return {};
    if (errno == ERANGE)
        return outOfRange(ascii);
    return classify(value);
}

std::string writeScientificC(double magnitude, int fractionDigits)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", fractionDigits, magnitude);
    if (length <= 0 || length >= static_cast<int>(sizeof buffer))
        return {};
    // The first digit, the locale's decimal point, the fraction digits, then "e±XX": put back
    // a plain point.
    const std::string_view written(buffer, static_cast<std::size_t>(length));
    const std::size_t mark = written.find('e');
    std::string text(written.substr(0, 1));
    if (fractionDigits > 0) {
        text.push_back('.');
        text.append(written.substr(mark - static_cast<std::size_t>(fractionDigits),
                                   static_cast<std::size_t>(fractionDigits)));
    }
    text.append(written.substr(mark));
    return text;
}

#if GELITORA_STD_FLOAT_CHARS

ScientificReading readScientificStd(std::string_view ascii)
{
    if (!isPlainScientific(ascii))
        return {};
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        return outOfRange(ascii);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return {};
    return classify(value);
}

std::string writeScientificStd(double magnitude, int fractionDigits)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), magnitude,
                                            std::chars_format::scientific, fractionDigits);
    if (error != std::errc())
        return {};
    return std::string(buffer, end);
}

#endif

ScientificReading readScientific(std::string_view ascii)
{
#if GELITORA_STD_FLOAT_CHARS && !defined(GELITORA_FORCE_C_FLOAT_CHARS)
    return readScientificStd(ascii);
#else
    return readScientificC(ascii);
#endif
}

std::string writeScientific(double magnitude, int fractionDigits)
{
#if GELITORA_STD_FLOAT_CHARS && !defined(GELITORA_FORCE_C_FLOAT_CHARS)
    return writeScientificStd(magnitude, fractionDigits);
#else
    return writeScientificC(magnitude, fractionDigits);
#endif
}

} // namespace gelitora::core::detail
