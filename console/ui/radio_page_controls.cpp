#include "console/ui/radio_page_controls.hpp"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <array>

#include "console/core/data_files.hpp"
#include "console/core/flight_director.hpp"
#include "console/ui/console_window.hpp"

namespace console {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont dejaVu(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The four text fields of the flight director's page: dark grey on pale yellow, a border,
// several lines with a vertical scroll bar only.
void styleField(QPlainTextEdit* field) {
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setFont(dejaVu(12, false));
    field->setStyleSheet(QStringLiteral("QPlainTextEdit { color: rgb(63,63,63); background: rgb(255,255,235); "
                                        "border: 1px solid #808080; }"));
}

// An arrow key steps the console list through the console window; answers whether it was one.
bool stepConsoles(QWidget* from, const QKeyEvent* key) {
    const int direction = key->key() == Qt::Key_Right ? +1 : key->key() == Qt::Key_Left ? -1 : 0;
    if (direction == 0) return false;
    if (auto* console = qobject_cast<ConsoleWindow*>(from->window()); console != nullptr && console->arrow) {
        console->arrow(direction);
    }
    return true;
}

int documentKindOf(std::string_view name) {
    if (name == "EditFieldFlightPlan") return 0;
    if (name == "EditFieldEmergChecklist") return 2;
    return 1;
}

}  // namespace

ChannelButton::ChannelButton(std::string_view name, QWidget* parent)
    : QPushButton(parent), button_(mcc::RadioChannels::byName(name)) {
    setText(q(mcc::RadioChannels::caption(button_)));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(dejaVu(10, true));
    setChecked(button_ != mcc::RadioChannels::kCount && mcc::radioChannels().down(button_));
}

void ChannelButton::nextCheckState() {
    if (button_ == mcc::RadioChannels::kCount) return;
    mcc::radioChannels().press(button_);
    syncAll(window());
}

void ChannelButton::syncAll(QWidget* root) {
    if (root == nullptr) return;
    for (ChannelButton* b : root->findChildren<ChannelButton*>()) {
        b->setChecked(b->button_ != mcc::RadioChannels::kCount && mcc::radioChannels().down(b->button_));
    }
}

DocumentField::DocumentField(std::string_view name, QWidget* parent)
    : QPlainTextEdit(parent), kind_(documentKindOf(name)) {
    setReadOnly(true);
    styleField(this);
    refresh();
}

void DocumentField::refresh() {
    const QString text = q(mcc::documentText(kind_));
    if (toPlainText() != text) setPlainText(text);
}

void DocumentField::keyPressEvent(QKeyEvent* event) {
    stepConsoles(this, event);
    event->accept();
}

NotesField::NotesField(QWidget* parent) : QPlainTextEdit(parent) {
    styleField(this);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    refresh();
}

void NotesField::refresh() {
    const QString text = q(mcc::flightNotes());
    if (toPlainText() == text) return;
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void NotesField::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (stepConsoles(this, event)) return;
    type(event->text());
}

void NotesField::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    if (!event->commitString().isEmpty()) type(event->commitString());
}

void NotesField::type(const QString& text) {
    if (!mcc::notesKey(mcc::flightNotes(), text.toStdString())) return;
    refresh();
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

ClearNotesButton::ClearNotesButton(QWidget* parent) : QPushButton(QStringLiteral("Clear"), parent) {
    setFont(dejaVu(12, false));
    connect(this, &QPushButton::clicked, this, [this] {
        mcc::flightNotes().clear();
        for (NotesField* notes : window()->findChildren<NotesField*>()) notes->refresh();
    });
}

void refreshRadioPageControls(QWidget* root) {
    if (root == nullptr) return;
    ChannelButton::syncAll(root);
    for (DocumentField* field : root->findChildren<DocumentField*>()) field->refresh();
    for (NotesField* notes : root->findChildren<NotesField*>()) notes->refresh();
}

}  // namespace console
