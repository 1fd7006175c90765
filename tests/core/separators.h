#pragma once

#include "tests/core/rows/row_text.h"

#include <QByteArray>
#include <QTest>

#include <array>
#include <string>
#include <string_view>

// The core is tested under both decimal separators the program meets: the tables are written
// for a comma and turned into their decimal-point twins by swapping ',' and '.', so a row that
// uses "the other separator" stays the other one.
namespace separators {

inline constexpr std::array<const char *, 2> kBoth = {",", "."};

inline QByteArray adapt(const QByteArray &commaText, std::string_view separator)
{
    return QByteArray::fromStdString(
        gelitora::core::rows::adapt(commaText.toStdString(), separator));
}

inline std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the shared tables, under the given separator.
inline QByteArray rowText(const gelitora::core::rows::Text &commaText, std::string_view separator)
{
    return bytes(gelitora::core::rows::adapt(commaText.str(), separator));
}

} // namespace separators
