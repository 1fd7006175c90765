#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace gelitora::core {

// What a command yields: either the text to show, or the message that refuses the input.
struct Outcome {
    enum class Kind { Accepted, Refused };

    Kind kind;
    std::string text; // the new text when accepted, the message when refused

    static Outcome accepted(std::string newText) { return {Kind::Accepted, std::move(newText)}; }
    static Outcome refused(std::string_view message)
    {
        return {Kind::Refused, std::string(message)};
    }

    bool isAccepted() const { return kind == Kind::Accepted; }
};

} // namespace gelitora::core
