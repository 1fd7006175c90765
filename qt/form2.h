#pragma once

#include "forms/about_form.h"
#include "qt/window_builder.h"

#include <QWidget>

class QScreen;

namespace gelitora::qt {

// The About window drawn with Qt: its controls come from the About window's table, its
// behaviour from forms::AboutForm.
class Form2 : public QWidget, private forms::AboutView
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

    // Shows the About window centred on the given screen's available area, the same area the
    // calculator centres on, so that it covers the calculator: creates it when none is open,
    // otherwise raises the open one. Never makes a second copy.
    static Form2 *showOrRaise(const QScreen *screen);

    // The line "Автор" shows, naming whoever the build says made the program.
    static QString creditLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // forms::AboutView
    std::string text(Handle control) const override;
    void setText(Handle control, std::string_view text) override;
    void setFocus(Handle control) override;
    void closeWindow() override;

    BuiltControls m_controls;
    forms::AboutForm m_form;
};

} // namespace gelitora::qt
