#pragma once

#include "forms/window_table.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace gelitora::qt {

// The controls of a window built from its table, by the names the table gives them.
class BuiltControls
{
public:
    // The control of that name, as the kind the table gives it (QLineEdit for a field,
    // WrappedLabel, ResultLabel, WrappingButton, LineShape); a wrong name or kind is a
    // programming error and stops a debug build.
    template <typename Control>
    Control *get(const char *name) const
    {
        auto *control = qobject_cast<Control *>(m_byName.value(QString::fromLatin1(name)));
        Q_ASSERT_X(control, "BuiltControls::get", name);
        return control;
    }

private:
    friend BuiltControls buildWindow(QWidget *window, const forms::Window &table);
    QHash<QString, QWidget *> m_byName;
};

// Makes the window and every control of its table: names, places (twips at 96 dpi), texts,
// fonts (each distinct one made once), colours over the classic palette, borders, the
// front-to-back order of labels and line shapes below all fields and buttons, and the tab
// order. The window must be empty; it gets its fixed size, background and title here.
BuiltControls buildWindow(QWidget *window, const forms::Window &table);

// The table's text as Qt's.
inline QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace gelitora::qt
