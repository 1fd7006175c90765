/*
 * Answers --version and --help before anything else starts. answerCommandLine scans the arguments
 * in order, and the first of the two decides both the text written and the exit status. The help
 * names the program as it was started.
 */
#include "qt/command_line.h"

#include "forms/texts.h"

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
    // Either slash ends the folder, so "/usr/bin/gelitora" gives "gelitora" and
    // "C:\bin\gelitora.exe" gives "gelitora.exe".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void writeVersion(std::ostream &out)
{
    out << identity::kName << ' ' << identity::kVersion << '\n';
}

void writeHelp(std::ostream &out, std::string_view program)
{
    out << forms::kHelpUsage << program << " [--version | --help]\n"
        << identity::kName << forms::kHelpBody;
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
        // Flushing first lets a failed write show in the stream's state, which becomes status 1.
        return out ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace gelitora::qt
