/*
 * Builds the labels, fields, buttons and popups of the fixed-layout windows, handing each to
 * place() for its name and position, and returns them still owned by their parent.
 */
#include "sim/mission/ui/form_layout.hpp"


namespace missionui {

QLabel* label(QWidget* parent, std::string_view name, QRect r, QPoint origin, const QString& text, Align align,
              bool wraps, int pixelSize) {
    auto* l = place(new QLabel(text, parent), name, r, origin);
    Qt::Alignment a = Qt::AlignVCenter;
    if (align == Align::Right) a |= Qt::AlignRight;
    else if (align == Align::Center) a |= Qt::AlignHCenter;
    else a |= Qt::AlignLeft;
    // Wrapped text starts at the top of its box; clearing the centre bit first leaves one vertical
    // flag, and the horizontal one survives.
    if (wraps) a = (a & ~Qt::AlignVCenter) | Qt::AlignTop;
    l->setAlignment(a);
    l->setWordWrap(wraps);
    if (pixelSize > 0) {
        QFont f = l->font();
        f.setPixelSize(pixelSize);
        l->setFont(f);
    }
    return l;
}

QLineEdit* field(QWidget* parent, std::string_view name, QRect r, QPoint origin, bool readOnly, bool border) {
    auto* f = place(new QLineEdit(parent), name, r, origin);
    f->setReadOnly(readOnly);
    f->setFrame(border);
    return f;
}

QPushButton* button(QWidget* parent, std::string_view name, QRect r, QPoint origin, const QString& text) {
    auto* b = place(new QPushButton(text, parent), name, r, origin);
    // Qt would otherwise let a focused button in a dialog take over Enter from the default button.
    b->setAutoDefault(false);
    return b;
}

QComboBox* popup(QWidget* parent, std::string_view name, QRect r, QPoint origin, const QStringList& rows) {
    auto* c = place(new QComboBox(parent), name, r, origin);
    c->addItems(rows);
    return c;
}

}  // namespace missionui
