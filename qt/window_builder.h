#pragma once

#include "forms/window_table.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace gelitora::qt {

class LineShape;

// The controls of a window built from its table, by their place in the table.
class BuiltControls
{
public:
    // The control at that place of the table: a QLineEdit for a field, a WrappedLabel, a
    // ResultLabel or a WrappingButton.
    QWidget *at(std::size_t index) const { return m_controls.at(index); }
    template <typename Control, typename WindowKind>
    Control *get(forms::ControlHandle<WindowKind> control) const
    {
        return static_cast<Control *>(at(control.index));
    }
    // Where a control of the window is in the table; nothing for any other widget.
    std::optional<std::size_t> indexOf(const QObject *control) const;
    std::size_t size() const { return m_controls.size(); }
    const std::vector<LineShape *> &lines() const { return m_lines; }

private:
    friend BuiltControls buildWindow(QWidget *window, const forms::Window &table);
    std::vector<QWidget *> m_controls;
    std::vector<LineShape *> m_lines;
};

// Makes the window and every control of its table: names, places (twips at 96 dpi), texts,
// fonts (each distinct one made once), colours over the classic palette, borders, the
// front-to-back order of labels and line shapes below all fields and buttons, and the tab
// order, as forms/layout.h says. The window must be empty; it gets its fixed size, background
// and title here.
BuiltControls buildWindow(QWidget *window, const forms::Window &table);

// The table's text as Qt's.
inline QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

} // namespace gelitora::qt
