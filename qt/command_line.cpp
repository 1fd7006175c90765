#include "qt/command_line.h"

#include "generated/identity.h"

#include <string_view>

namespace gelitora::qt {

namespace {

// The program's file name as the user typed it, without its folder.
std::string_view programName(int argc, const char *const argv[])
{
    if (argc < 1 || argv[0] == nullptr || *argv[0] == '\0')
        return "gelitora";
    const std::string_view path = argv[0];
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void writeVersion(std::ostream &out)
{
    out << identity::kName << ' ' << identity::kVersion << '\n';
}

void writeHelp(std::ostream &out, std::string_view program)
{
    out << "Использование: " << program << " [--version | --help]\n"
        << identity::kName
        << " рассчитывает скорость введения препарата в мкг/кг/мин по дозе препарата\n"
           "в бутылке (мг), объёму раствора (мл), скорости инфузии (мл/ч) и массе больного\n"
           "(кг) и пересчитывает скорость капельной инфузии из кап/мин в мл/ч. Все числа\n"
           "вводятся в окне программы.\n"
           "\n"
           "  --version  показать название и версию программы и выйти\n"
           "  --help     показать эту справку и выйти\n"
           "\n"
           "Других параметров программа не принимает; остальные аргументы не учитываются.\n";
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char *const argv[], std::ostream &out)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            break;
        const std::string_view argument = argv[i];
        if (argument == "--version")
            writeVersion(out);
        else if (argument == "--help")
            writeHelp(out, programName(argc, argv));
        else
            continue;
        out.flush();
        return out ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace gelitora::qt
