#include "qt/window_builder.h"

#include "qt/classic_font.h"
#include "qt/classic_look.h"
#include "qt/line_shape.h"
#include "qt/result_label.h"
#include "qt/twips.h"
#include "qt/wrapped_label.h"
#include "qt/wrapping_button.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace gelitora::qt {

namespace {

QColor toQColor(forms::Colour colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

QRect toPixels(forms::TwipsRect rect)
{
    return twipsToPixels(rect.left, rect.top, rect.width, rect.height);
}

Qt::Alignment toQtAlignment(forms::Align align)
{
    switch (align) {
    case forms::Align::Left:
        return Qt::AlignLeft;
    case forms::Align::Centre:
        return Qt::AlignHCenter;
    case forms::Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Each distinct size and weight is made once per window: a font is a fontconfig query and a
// face set up, the costly part of showing a window.
class FontCache
{
public:
    const QFont &font(forms::Font wanted)
    {
        const auto key = std::make_pair(wanted.points, wanted.bold);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end())
            found = m_fonts.emplace(key, classicFont(wanted.points, wanted.bold)).first;
        return found->second;
    }

private:
    std::map<std::pair<double, bool>, QFont> m_fonts;
};

// The classic palette with the table's colours: the text in every text role, the fill in every
// background role, so that no colour is left to the desktop's theme.
QPalette controlPalette(const forms::Control &control, forms::Colour windowBackground)
{
    QPalette colours = classicPalette();
    const QColor text = toQColor(control.text);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(QPalette::Active, role, text);
        colours.setColor(QPalette::Inactive, role, text);
    }
    const QColor fill = toQColor(control.background.value_or(windowBackground));
    colours.setColor(QPalette::Window, fill);
    if (control.kind == forms::Kind::Button) {
        if (control.background)
            colours.setColor(QPalette::Button, fill);
    } else {
        colours.setColor(QPalette::Base, fill);
    }
    return colours;
}

QWidget *makeControl(QWidget *window, const forms::Control &control)
{
    const QString caption = fromTable(control.caption);
    switch (control.kind) {
    case forms::Kind::TextField: {
        auto *field = new QLineEdit(caption, window);
        field->setAlignment(toQtAlignment(control.align) | Qt::AlignTop);
        field->setMaxLength(std::numeric_limits<int>::max()); // no length limit
        return field;
    }
    case forms::Kind::Label: {
        auto *label = new WrappedLabel(window);
        label->setText(caption);
        label->setAlignment(toQtAlignment(control.align) | Qt::AlignTop);
        label->setAutoFillBackground(control.background.has_value());
        return label;
    }
    case forms::Kind::ResultLabel: {
        auto *result = new ResultLabel(caption, window);
        result->setAlignment(toQtAlignment(control.align) | Qt::AlignTop);
        result->setAutoFillBackground(true);
        return result;
    }
    case forms::Kind::Button:
        return new WrappingButton(caption, window);
    }
    return nullptr;
}

} // namespace

BuiltControls buildWindow(QWidget *window, const forms::Window &table)
{
    window->setObjectName(fromTable(table.name));
    window->setWindowTitle(fromTable(table.title));
    window->setFixedSize(twipsToPixels(table.inner.width), twipsToPixels(table.inner.height));
    QPalette windowColours = classicPalette();
    windowColours.setColor(QPalette::Window, toQColor(table.background));
    window->setPalette(windowColours);
    window->setAutoFillBackground(true);

    FontCache fonts;
    window->setFont(fonts.font(forms::kDefaultFont));

    // Qt stacks siblings in the order they are made, later ones in front: the labels and line
    // shapes first, deepest first, then the fields and buttons.
    struct Backdrop {
        int depth;
        const forms::Control *control;
        const forms::Line *line;
    };
    std::vector<Backdrop> backdrop;
    for (const forms::Control &control : table.controls) {
        if (control.kind == forms::Kind::Label || control.kind == forms::Kind::ResultLabel)
            backdrop.push_back({control.depth, &control, nullptr});
    }
    for (const forms::Line &line : table.lines)
        backdrop.push_back({line.depth, nullptr, &line});
    std::stable_sort(backdrop.begin(), backdrop.end(),
                     [](const Backdrop &a, const Backdrop &b) { return a.depth > b.depth; });

    std::vector<const forms::Control *> inFront;
    for (const forms::Control &control : table.controls) {
        if (control.kind == forms::Kind::TextField || control.kind == forms::Kind::Button)
            inFront.push_back(&control);
    }

    BuiltControls built;
    const auto place = [&](const forms::Control &control) {
        QWidget *widget = makeControl(window, control);
        widget->setObjectName(fromTable(control.name));
        widget->setGeometry(toPixels(control.rect));
        widget->setFont(fonts.font(control.font));
        widget->setPalette(controlPalette(control, table.background));
        if (!control.accessibleName.empty())
            widget->setAccessibleName(fromTable(control.accessibleName));
        if (!control.accessibleDescription.empty())
            widget->setAccessibleDescription(fromTable(control.accessibleDescription));
        built.m_byName.insert(widget->objectName(), widget);
        return widget;
    };
    for (const Backdrop &item : backdrop) {
        if (item.control) {
            QWidget *label = place(*item.control);
            label->setFocusPolicy(Qt::NoFocus);
        } else {
            const forms::Line &line = *item.line;
            auto *shape = new LineShape(twipsToPixels(line.from.x, line.from.y),
                                        twipsToPixels(line.to.x, line.to.y), toQColor(line.colour),
                                        line.widthPixels, window);
            shape->setObjectName(fromTable(line.name));
            built.m_byName.insert(shape->objectName(), shape);
        }
    }

    // Focus moves by tab index; labels keep theirs only to fill the numbering.
    std::stable_sort(inFront.begin(), inFront.end(),
                     [](const auto *a, const auto *b) { return a->tabIndex < b->tabIndex; });
    QWidget *previous = nullptr;
    for (const forms::Control *control : inFront) {
        QWidget *widget = place(*control);
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return built;
}

} // namespace gelitora::qt
