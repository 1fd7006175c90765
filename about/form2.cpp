#include "form2.h"

#include <QPointer>

Form2::Form2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
}

Form2 *Form2::showOrRaise()
{
    static QPointer<Form2> open;
    if (!open)
        open = new Form2;
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
