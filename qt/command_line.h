#pragma once

#include <optional>
#include <ostream>

namespace gelitora::qt {

// The command line, read before anything else starts: "--version" writes the program's name
// and version, "--help" a few lines on what it computes; either asks the program to end with
// the returned status (0, or 1 when the text could not be written). With neither, the answer is
// empty and the program starts its window. The first of the two that appears wins; every other
// argument is left alone. Needs no display and touches no file, so it runs before Qt does.
std::optional<int> answerCommandLine(int argc, const char *const argv[], std::ostream &out);

} // namespace gelitora::qt
