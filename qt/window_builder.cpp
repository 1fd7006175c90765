/*
 * Turns a window's table into Qt widgets on an empty window: the window gets its name, title,
 * fixed size and background, then every line shape and control is made in the table's stacking
 * order and stored at its own table index. Each control gets its geometry, font, palette, focus
 * policy and accessible texts as it is made. Fonts come from a cache that lives for one build, so
 * each size and weight is made once. The tab order is chained only after every control exists.
 */
#include "qt/window_builder.h"

#include "qt/classic_font.h"
#include "qt/classic_look.h"
#include "qt/line_shape.h"
#include "qt/result_label.h"
#include "qt/wrapped_label.h"
#include "qt/wrapping_button.h"

#include "forms/layout.h"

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

QRect toQRect(const forms::PixelRect &rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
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
    // Reached only for a value outside the enumeration; left is the fallback.
    return Qt::AlignLeft;
}

// Each distinct size and weight is made once per window: a font is a fontconfig query and a
// face set up, the costly part of showing a window.
class FontCache
{
public:
    const QFont &font(forms::Font wanted)
    {
        // Keyed by size and weight only, so every control with the same points and boldness gets
        // the same QFont; std::map keeps elements in place, so the returned reference stays valid
        // while the cache lives.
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
    // A control with no fill of its own takes the window's background, so a label without one
    // matches the window around it.
    const QColor fill = toQColor(control.background.value_or(windowBackground));
    colours.setColor(QPalette::Window, fill);
    // A button keeps the classic palette's Button colour unless the table gives it a fill; every
    // other kind paints Base, a field's entry area, in the fill.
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
        // Only a label with its own background fills it; any other is drawn over the window behind
        // it.
        label->setAutoFillBackground(control.background.has_value());
        return label;
    }
    case forms::Kind::ResultLabel: {
        auto *result = new ResultLabel(caption, window);
        result->setAlignment(toQtAlignment(control.align) | Qt::AlignTop);
        // A result label is always filled, in the window's colour when the table gives it none.
        result->setAutoFillBackground(true);
        return result;
    }
    case forms::Kind::Button:
        return new WrappingButton(caption, window);
    }
    return nullptr;
}

} // namespace

std::optional<std::size_t> BuiltControls::indexOf(const QObject *control) const
{
    // A linear search by pointer identity; a line shape or any other widget is not among the
    // controls and gives nothing.
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i] == control)
            return i;
    return std::nullopt;
}

BuiltControls buildWindow(QWidget *window, const forms::Window &table)
{
    window->setObjectName(fromTable(table.name));
    window->setWindowTitle(fromTable(table.title));
    // Fixed to the size forms computes at the design dpi, so the controls' pixel places computed
    // at the same dpi stay inside it.
    const forms::PixelSize inner = forms::innerSize(table, forms::kDesignDpi);
    window->setFixedSize(inner.width, inner.height);
    QPalette windowColours = classicPalette();
    windowColours.setColor(QPalette::Window, toQColor(table.background));
    window->setPalette(windowColours);
    window->setAutoFillBackground(true);

    FontCache fonts;
    // Any widget made without its own font would inherit this one; each control still sets its own
    // below.
    window->setFont(fonts.font(forms::kDefaultFont));

    BuiltControls built;
    // Sized up front so that each piece is stored at its table index, whatever order the stacking
    // loop visits them in.
    built.m_controls.assign(table.controls.size(), nullptr);
    built.m_lines.assign(table.lines.size(), nullptr);
    // Qt stacks siblings in the order they are made, later ones in front.
    for (const forms::Piece &piece : forms::stackingOrder(table)) {
        if (piece.of == forms::Piece::Of::Line) {
            const forms::Line &line = table.lines[piece.index];
            auto *shape = new LineShape(toQRect(forms::strokeRect(line, forms::kDesignDpi)),
                                        toQColor(line.colour), window);
            shape->setObjectName(fromTable(line.name));
            built.m_lines[piece.index] = shape;
            // Line shapes are not controls: they get no font, palette, focus policy or tab place.
            continue;
        }
        const forms::Control &control = table.controls[piece.index];
        QWidget *widget = makeControl(window, control);
        widget->setObjectName(fromTable(control.name));
        widget->setGeometry(toQRect(forms::pixels(control.rect, forms::kDesignDpi)));
        widget->setFont(fonts.font(control.font));
        widget->setPalette(controlPalette(control, table.background));
        widget->setFocusPolicy(forms::takesFocus(control) ? Qt::StrongFocus : Qt::NoFocus);
        // An empty name keeps whatever the widget set itself, as ResultLabel and WrappingButton
        // set theirs from the caption.
        if (!control.accessibleName.empty())
            widget->setAccessibleName(fromTable(control.accessibleName));
        if (!control.accessibleDescription.empty())
            widget->setAccessibleDescription(fromTable(control.accessibleDescription));
        built.m_controls[piece.index] = widget;
    }

    QWidget *previous = nullptr;
    // Links each control to the next in turn: an order of 2, 0, 5 puts 2 before 0, then 0 before
    // 5. Every index listed must be a control made above.
    for (std::size_t index : forms::tabOrder(table)) {
        QWidget *widget = built.m_controls[index];
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return built;
}

} // namespace gelitora::qt
