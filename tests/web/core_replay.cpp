// The core's answers to a file of inputs, one answer a line, for comparing the WebAssembly
// build with the native one. `core_replay generate N SEED` writes N random input lines
// (typed and pasted forms, exponents, long numbers, junk); `core_replay FILE` answers them.
#include "core/dose_rate.h"
#include "core/drip_rate.h"
#include "core/number_text.h"
#include "core/result_rounding.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gelitora::core;

// Splits on tabs and keeps empty fields: "a\t\tb" gives "a", "", "b", and a line without a tab
// gives one part. When find returns npos, substr takes the rest of the line.
std::vector<std::string> split(const std::string &line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

// The shape drawn from 0 to 99 picks the kind of text: below 5 is junk, below 10 is a long number,
// and everything else is 1 to 6 digits. The ordinary case adds a fraction 40% of the time (comma
// 90%, point 10%) and an exponent with a sign and 1 to 3 digits 15% of the time.
std::string randomNumberText(std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> pick(0, 99), digit(0, 9);
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text.push_back(char('0' + digit(random)));
        return text;
    };
    const int shape = pick(random);
    if (shape < 5) { // junk from the characters people paste
        static const char junk[] = "0123456789,.Ee+- x";
        std::string text;
        const int length = 1 + pick(random) % 12;
        for (int i = 0; i < length; ++i)
            text.push_back(junk[std::size_t(pick(random)) % (sizeof junk - 1)]);
        return text;
    }
    if (shape < 10) // long numbers
        return digits(1 + pick(random) * 4) + (pick(random) < 50 ? "," + digits(pick(random)) : "");
    std::string text = digits(1 + pick(random) % 6);
    if (pick(random) < 40)
        text += (pick(random) < 90 ? "," : ".") + digits(1 + pick(random) % 8);
    if (pick(random) < 15)
        text += std::string("E") + (pick(random) < 50 ? "+" : "-") + digits(1 + pick(random) % 3);
    return text;
}

void generate(long count, unsigned long long seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> op(0, 4);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (long i = 0; i < count; ++i) {
        // The decimal separator alternates by line: point on even lines, comma on odd ones.
        const char *sep = (i % 2) ? "," : ".";
        switch (op(random)) {
        case 0:
            std::printf("read\t%s\t%s\n", sep, randomNumberText(random).c_str());
            break;
        case 1:
            // A random 64-bit pattern that answer reads back as a double, so NaNs, infinities and
            // subnormals all occur.
            std::printf("format\t%s\t%" PRIu64 "\n", sep, bits(random));
            break;
        case 2:
            std::printf("dose\t%s\t%s\t%s\t%s\t%s\n", sep, randomNumberText(random).c_str(),
                        randomNumberText(random).c_str(), randomNumberText(random).c_str(),
                        randomNumberText(random).c_str());
            break;
        case 3:
            std::printf("round\t%s\t%s\n", sep, randomNumberText(random).c_str());
            break;
        default:
            std::printf("drip\t%s\t%s\n", sep, randomNumberText(random).c_str());
            break;
        }
    }
}

// The first field names the operation and the second the decimal separator; any operation other
// than the first four is treated as drip. Too few fields make at() throw.
std::string answer(const std::vector<std::string> &p)
{
    const std::string &sep = p.at(1);
    if (p[0] == "read") {
        const NumberReading r = readNumber(p.at(2), sep);
        std::uint64_t bits = 0;
        // The value is printed as its bit pattern so that both builds must agree exactly, NaN
        // payloads and the sign of zero included.
        std::memcpy(&bits, &r.value, sizeof bits);
        return std::to_string(int(r.kind)) + " " + std::to_string(bits);
    }
    if (p[0] == "format") {
        const std::uint64_t bits = std::stoull(p.at(2));
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return formatNumber(value, sep);
    }
    if (p[0] == "dose") {
        const Outcome o = calculateDoseRate({p.at(2), p.at(3), p.at(4), p.at(5)}, sep);
        // The dose caption is also rounded; "-" marks a caption that roundCaption declines.
        const auto rounded = roundCaption(o.text, sep);
        return std::string(o.isAccepted() ? "ok " : "refused ") + o.text + " "
               + rounded.value_or("-");
    }
    if (p[0] == "round")
        return roundCaption(p.at(2), sep).value_or("-");
    const Outcome o = convertDripRate(p.at(2), sep);
    return std::string(o.isAccepted() ? "ok " : "refused ") + o.text;
}

} // namespace

// Exits with 2 on wrong arguments.
int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "generate") {
        generate(std::stol(argv[2]), std::stoull(argv[3]));
        return 0;
    }
    if (argc != 2) {
        std::fputs("usage: core_replay generate N SEED | core_replay FILE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string line;
    // Writes one answer per input line, in input order.
    while (std::getline(in, line))
        std::cout << answer(split(line)) << '\n';
    return 0;
}
