#include "qt/form2.h"

#include "forms/about_window.h"
#include "qt/classic_look.h"
#include "qt/window_builder.h"
#include "qt/wrapped_label.h"
#include "qt/wrapping_button.h"

#include "generated/identity.h"

#include <QPointer>

namespace gelitora::qt {

Form2::Form2(QWidget *parent)
    : QWidget(parent)
{
    makeClassicWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);

    const BuiltControls controls = buildWindow(this, forms::kAboutWindow);
    m_credit = controls.get<WrappedLabel>("Label4");
    auto *author = controls.get<WrappingButton>("Command1");
    connect(author, &QPushButton::clicked, this, [this] { m_credit->setText(creditLine()); });
    connect(controls.get<WrappingButton>("Command2"), &QPushButton::clicked, this, &QWidget::close);
    author->setFocus();
}

QString Form2::creditLine()
{
    return QStringLiteral("Автор: ") + QString::fromUtf8(identity::kAuthor);
}

Form2 *Form2::showOrRaise(const QScreen *screen)
{
    // Only a window still on screen counts as open: one that "Ок" has closed waits for its
    // deferred deletion and must not come back.
    static QPointer<Form2> open;
    if (!open || !open->isVisible()) {
        open = new Form2;
        centreOnAvailableArea(open, screen);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace gelitora::qt
