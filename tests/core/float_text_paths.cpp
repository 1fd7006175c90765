// The core's two conversion paths, the standard library's and the C library's fallback (the one
// the page's WebAssembly build uses), give the same answers: on random doubles, on random texts
// of up to 800 digits, on exact halfway cases between neighbouring doubles (where a rounding
// error would show first) and around the ends of the double range, under a decimal-point and
// a decimal-comma C locale. Prints the first differences; exit status 1 when any.
#include "core/float_text.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#if !GELITORA_STD_FLOAT_CHARS
int main()
{
    std::puts("this standard library has no floating-point <charconv>: nothing to compare");
    return 0;
}
#else

namespace {

using namespace gelitora::core::detail;

int g_checked = 0;
int g_failed = 0;

const char *rangeName(ScientificReading::Range range)
{
    switch (range) {
    case ScientificReading::Range::Inside:
        return "inside";
    case ScientificReading::Range::Above:
        return "above";
    case ScientificReading::Range::Below:
        return "below";
    case ScientificReading::Range::Invalid:
        return "invalid";
    }
    return "?";
}

void compareRead(const std::string &ascii)
{
    ++g_checked;
    const ScientificReading a = readScientificStd(ascii);
    const ScientificReading b = readScientificC(ascii);
    // Bit for bit, so that a zero of another sign or a NaN could not pass.
    std::uint64_t bitsA = 0, bitsB = 0;
    std::memcpy(&bitsA, &a.value, sizeof bitsA);
    std::memcpy(&bitsB, &b.value, sizeof bitsB);
    if (a.range == b.range && bitsA == bitsB)
        return;
    if (++g_failed <= 20)
        std::printf("read %.80s%s: std %s %.17g, C %s %.17g\n", ascii.c_str(),
                    ascii.size() > 80 ? "…" : "", rangeName(a.range), a.value, rangeName(b.range),
                    b.value);
}

void compareWrite(double value, int fractionDigits)
{
    ++g_checked;
    const std::string a = writeScientificStd(value, fractionDigits);
    const std::string b = writeScientificC(value, fractionDigits);
    if (a == b && !a.empty())
        return;
    if (++g_failed <= 20)
        std::printf("write %.17g (%d): std %s, C %s\n", value, fractionDigits, a.c_str(),
                    b.c_str());
}

// What snprintf wrote, with the C locale's decimal point put back to '.'.
std::string plain(const char *written)
{
    std::string text = written;
    for (char &c : text)
        if (c == ',')
            c = '.';
    return text;
}

// The exact decimal expansion of the point halfway between `value` and the next double up,
// in "d.ddd…e±x" form: long double (64-bit mantissa) holds it exactly.
std::string halfway(double value)
{
    const long double mid =
        (static_cast<long double>(value) + std::nextafter(value, INFINITY)) / 2.0L;
    static char buffer[1200];
    std::snprintf(buffer, sizeof buffer, "%.800Le", mid);
    std::string text = plain(buffer);
    // Trim trailing zeros of the fraction: the expansion is exact well before 800 digits.
    const auto mark = text.find('e');
    std::string mantissa = text.substr(0, mark);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    return mantissa + text.substr(mark);
}

void run(std::mt19937_64 &random)
{
    std::uniform_int_distribution<std::uint64_t> bits(0, 0x7FEFFFFFFFFFFFFFull);
    std::uniform_int_distribution<int> digit(0, 9), nonZero(1, 9), exponent(-330, 330);
    std::uniform_int_distribution<int> shortLength(1, 25), longLength(1, 800), coin(0, 3);

    for (int i = 0; i < 40000; ++i) {
        std::uint64_t pattern = bits(random);
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        for (int digits : {14, 16, 0, 5})
            compareWrite(value, digits);
        // A value's 17 significant digits read back to itself on both paths.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.16e", value);
        compareRead(plain(buffer));
        if (std::isnormal(value) && value < DBL_MAX) {
            const std::string mid = halfway(value);
            compareRead(mid);
            // Just off the halfway point either way.
            compareRead(mid.substr(0, mid.find('e')) + "1" + mid.substr(mid.find('e')));
        }
    }
    // Short decimals, as typed and as pasted, whose 15-digit forms round at a 5.
    for (int i = 0; i < 40000; ++i) {
        std::string text(1, char('0' + nonZero(random)));
        text.push_back('.');
        const int length = coin(random) == 0 ? longLength(random) : shortLength(random);
        for (int d = 1; d < length; ++d)
            text.push_back(char('0' + digit(random)));
        text += "e" + std::to_string(exponent(random));
        compareRead(text);
        const ScientificReading reading = readScientificStd(text);
        if (reading.range == ScientificReading::Range::Inside)
            compareWrite(reading.value, 14);
    }
    // The ends of the range, and texts that are not numbers.
    for (const char *text : {"1.7976931348623157e308",
                             "1.7976931348623158e308",
                             "1.7976931348623159e308",
                             "9.9e308",
                             "2.2250738585072014e-308",
                             "2.2250738585072011e-308",
                             "4.9e-324",
                             "1.e-400",
                             "1.e400",
                             "5.e0",
                             "0.e0",
                             "1.5",
                             "1e",
                             "1e+",
                             "1.5e+3x",
                             "",
                             "e5",
                             ".5e1",
                             "+1.0e1",
                             " 1.0e1",
                             "inf",
                             "nan",
                             "1.0e1 ",
                             "1,5e1",
                             "1.5e-",
                             "-1.5e1",
                             "1.5E1",
                             "1..5",
                             "0x1p3",
                             "1.5e1.5"})
        compareRead(text);
    for (double value :
         {0.0, DBL_MIN, DBL_MAX, DBL_TRUE_MIN, 999999999999999.9, 0.125, 1e15, 1e-5, 0.5, 2.5e-16})
        compareWrite(value, 14);
}

} // namespace

int main()
{
    std::mt19937_64 random(20261213);
    run(random);
    // A C locale with a decimal comma must not change the fallback's answers.
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8"))
        run(random);
    else
        std::puts("no decimal-comma locale installed: checked under \"C\" only");
    std::printf("%d conversions compared, %d differ\n", g_checked, g_failed);
    return g_failed == 0 ? 0 : 1;
}

#endif
