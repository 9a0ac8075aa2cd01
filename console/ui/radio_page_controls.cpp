/*
 * Shows the radio channels, flight documents and flight notes on a console page and passes clicks
 * and typing back to the core. The core holds the state and the widgets only mirror it, so input
 * changes the core first and the widgets then read it back through sync or refresh. A change made
 * in one widget is spread to its fellows by searching the window for widgets of the same class.
 * registerRadioPageItems ties the page item kinds to these widgets.
 */
#include "console/ui/radio_page_controls.hpp"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <utility>

#include "console/core/data_files.hpp"
#include "console/core/flight_director.hpp"
#include "console/ui/bevel_button.hpp"
#include "console/ui/console_window.hpp"
#include "console/ui/display_frame.hpp"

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
    // An arrow counts as taken even when the window is no ConsoleWindow or has no handler set, so
    // NotesField never types for it.
    return true;
}

// A name that matches neither test gives kind 1, so an unknown name still shows a document rather
// than failing.
int documentKindOf(std::string_view name) {
    if (name == "EditFieldFlightPlan") return 0;
    if (name == "EditFieldEmergChecklist") return 2;
    return 1;
}

// One text of a document field: read-only, every key taken, the arrows stepping the consoles.
class DocumentPage final : public QPlainTextEdit {
public:
    explicit DocumentPage(QWidget* parent) : QPlainTextEdit(parent) {
        setReadOnly(true);
        styleField(this);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        stepConsoles(this, event);
        // Accepting ends the event here. Left ignored, it would pass to the parent DocumentField,
        // whose own handler would step the consoles a second time.
        event->accept();
    }
};

}  // namespace

ChannelButton::ChannelButton(std::string_view name, QWidget* parent)
    : QPushButton(parent), button_(mcc::RadioChannels::byName(name)) {
    setText(q(mcc::RadioChannels::caption(button_)));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(dejaVu(10, true));
    // The kCount test comes first so that the core is never asked about a button it does not have;
    // such a button stays up.
    setChecked(button_ != mcc::RadioChannels::kCount && mcc::radioChannels().down(button_));
}

// Qt calls this on a click instead of toggling the button. The override does not toggle either:
// the core decides, and because one press may change other channels, the whole window is synced.
void ChannelButton::nextCheckState() {
    if (button_ == mcc::RadioChannels::kCount) return;
    mcc::radioChannels().press(button_);
    syncAll(window());
}

void ChannelButton::sync() {
    setChecked(button_ != mcc::RadioChannels::kCount && mcc::radioChannels().down(button_));
}

void ChannelButton::syncAll(QWidget* root) {
    if (root == nullptr) return;
    for (ChannelButton* b : root->findChildren<ChannelButton*>()) b->sync();
}

void ChannelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // isDown covers the time the mouse is held, before the click has reached the core.
    const bool down = isChecked() || isDown();
    const QRect r = rect();
    // A one-pixel bevel and a darker face while down.
    p.fillRect(r, down ? QColor(0x8C, 0x8C, 0x8C) : QColor(0xC8, 0xC8, 0xC8));
    paintBevel(p, r, 1, down);
    p.setPen(down ? Qt::white : Qt::black);
    p.setFont(font());
    p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

DocumentField::DocumentField(std::string_view name, QWidget* parent)
    : QWidget(parent), kind_(documentKindOf(name)), pages_(new QStackedLayout(this)) {
    pages_->setContentsMargins(0, 0, 0, 0);
    frame_.setSingleShot(true);
    frame_.setInterval(DisplayFrame::kFrameMs);
    // If refresh marked a change during the frame, the newest text is shown and another frame
    // begins. If not, the timer stays stopped and the next change is shown at once.
    connect(&frame_, &QTimer::timeout, this, [this] {
        if (!std::exchange(due_, false)) return;
        show(mcc::documentText(kind_));
        frame_.start();
    });
    // Showing a text here means kept_ is never empty afterwards; refresh and shownPage call back()
    // on it without a test.
    show(mcc::documentText(kind_));
}

void DocumentField::refresh() {
    const std::string& text = mcc::documentText(kind_);
    if (kept_.back().text == text) {
        // A text that returns to the one on show cancels the waiting change: with A shown, B and
        // then A within one frame leave the page alone.
        due_ = false;
        return;
    }
    if (frame_.isActive()) {
        due_ = true;
        return;
    }
    show(text);
    frame_.start();
}

// Keeps kept_ ordered by use, the page on show last and the one unused for longest first.
void DocumentField::show(const std::string& text) {
    if (!kept_.empty() && kept_.back().text == text) return;
    const auto known = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.text == text; });
    if (known != kept_.end()) {
        // Moves the known entry to the back and keeps the others in order: with A and B kept and A
        // wanted, the order becomes B, A.
        std::rotate(known, known + 1, kept_.end());
    } else {
        // With A and B kept, a third text C deletes A's page and leaves B, C. The page on show is
        // at the back, so it is not the one deleted.
        if (kept_.size() == kKeptTexts) {
            delete kept_.front().page;
            kept_.erase(kept_.begin());
        }
        auto* page = new DocumentPage(this);
        page->setPlainText(q(text));
        pages_->addWidget(page);
        kept_.push_back({text, page});
    }
    pages_->setCurrentWidget(kept_.back().page);
    // The proxy has to follow each change of page, so that focus given to the field lands on the
    // visible text.
    setFocusProxy(kept_.back().page);
}

void DocumentField::keyPressEvent(QKeyEvent* event) {
    stepConsoles(this, event);
    event->accept();
}

NotesField::NotesField(QWidget* parent) : QPlainTextEdit(parent) {
    styleField(this);
    // The standard menu's Cut, Delete and Undo would alter the widget's text without altering the
    // notes in the core.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    refresh();
}

void NotesField::refresh() {
    const QString text = q(mcc::flightNotes());
    // Setting equal text again would lose the caret, selection and scroll position for nothing.
    if (toPlainText() == text) return;
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void NotesField::keyPressEvent(QKeyEvent* event) {
    // The base class never sees the key, so the widget inserts nothing by itself; text appears
    // only after notesKey has put it in the notes.
    event->accept();
    if (stepConsoles(this, event)) return;
    type(event->text());
}

void NotesField::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    // Only committed text is typed; the unfinished text of a composition is not passed on.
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
        // The core is emptied before the fields refresh, since they read their text from it.
        mcc::flightNotes().clear();
        for (NotesField* notes : window()->findChildren<NotesField*>()) notes->refresh();
    });
}

void registerRadioPageItems(InstrumentFactory& factory) {
    factory.add(mcc::kind::radioChannelButton, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) {
        return new ChannelButton(item.name, parent);
    });
    factory.add(mcc::kind::documentField, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) {
        return new DocumentField(item.name, parent);
    });
    factory.add(mcc::kind::notesField,
                [](const mcc::PageItem&, QWidget* parent, ConsoleContext&) { return new NotesField(parent); });
    factory.add(mcc::kind::clearNotesButton,
                [](const mcc::PageItem&, QWidget* parent, ConsoleContext&) { return new ClearNotesButton(parent); });
}

}  // namespace console
