/*
 * Decides how a field or a button treats a key, and turns text committed by an input method into
 * the digits a field keeps; CalculatorForm acts on these verdicts.
 */
#include "forms/keys.h"

namespace gelitora::forms {

KeyVerdict judgeFieldKey(const KeyPress &key)
{
    switch (key.kind) {
    case KeyKind::Tab:
    case KeyKind::Editing:
    case KeyKind::None:
        return KeyVerdict::Pass;
    case KeyKind::Enter:
    case KeyKind::Escape:
        return KeyVerdict::Drop;
    case KeyKind::Backspace:
        // Ctrl+Backspace types a control character (127) where the fields come from.
        return key.chord ? KeyVerdict::Drop : KeyVerdict::Pass;
    case KeyKind::Space:
        return key.chord ? KeyVerdict::Drop : KeyVerdict::DropAndHint;
    case KeyKind::Character:
        if (key.chord || isControlCharacter(key.character))
            return KeyVerdict::Drop;
        // Unmodified printable keys are the only input a field takes, and only digits among them;
        // any other printable key brings up the hint.
        return isDigit(key.character) ? KeyVerdict::Pass : KeyVerdict::DropAndHint;
    }
    return KeyVerdict::Drop;
}

ButtonKey judgeButtonKey(const KeyPress &key)
{
    if (key.kind == KeyKind::Enter)
        return key.repeat || key.chord ? ButtonKey::Ignore : ButtonKey::Press;
    return ButtonKey::Native;
}

std::pair<char32_t, std::size_t> nextCodePoint(std::string_view text)
{
    if (text.empty())
        return {0, 0};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The length comes from the UTF-8 lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
    // gives 3 and 11110xxx gives 4. Lead 0xD0 gives 0xD0 >> 5 == 6, so 2, and is then masked with
    // 0x7F >> 2 = 0x1F.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || length > text.size())
        return {0, 1};
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {0, 1};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

CommittedText filterCommittedText(std::string_view utf8)
{
    CommittedText result;
    while (!utf8.empty()) {
        const auto [code, length] = nextCodePoint(utf8);
        if (isDigit(code))
            result.digits.push_back(static_cast<char>(code));
        else if (!isControlCharacter(code))
            result.hint = true;
        // The length is at least 1 for any non-empty text, so the loop always ends.
        utf8.remove_prefix(length);
    }
    return result;
}

} // namespace gelitora::forms
