/*
 * Feeds a panel window's clock, labels and globe picture from the mission time, and supplies the
 * modal box in which the retrofire time is retyped. Both periodic entry points run the base
 * class's update and then one shared step, which asks for repaints of the labels or clock when
 * what they show has changed. Those repaints come back through paintView, which picks its drawing
 * by row name. Knob presses are taken here before the base class sees them. The dialog hands its
 * text to changeRetroTime, and the opener installed at the end creates it on demand.
 */
#include "sim/panels/ui/clock_panel_window.hpp"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/services/services.hpp"
#include "sim/panels/clock_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/panels/ui/panel_pixmaps.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace panelsui {

namespace zp = zenora::panels;

namespace {

// The indicator's view: a small globe seen from 5 to 5000 units, 40 degrees, lit flood-on.
void applyEpiViewSettings(const zp::Rect& r) {
    // The view lives in zno3DGlobals, not in the window. Its size is taken from the table row, so
    // the picture is rendered for the same rectangle the 3D widget is given.
    scene::View& v = zno3DGlobals::view(zno3DGlobals::ViewId::epi);
    v.hither = 5;
    v.yon = 5000;
    v.fieldOfView = 40;
    v.skyColor = {0.0, 0.0, 0.0};
    v.ambientLight = 30;
    v.floodLight = 80;
    v.fogVisible = false;
    v.fogStart = 0.0;
    v.width = r.width;
    v.height = r.height;
}

const QFont& labelFont() {
    // Built at the first call and not at load time, because a QFont needs the application object
    // to exist. The size is in pixels, so the text fits its row whatever the screen's dots per
    // inch.
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(15);
        return f;
    }();
    return font;
}

// Gives a pointer to the live string, so the painter reads the text as it stands at that moment.
// Null means the row is not a label, which is how paintView tells the two apart.
const std::string* labelText(std::string_view name) {
    auto& clock = zenora::epiClockPanel;
    if (name == "timeFromLaunchInd") return &clock.timeFromLaunchInd;
    if (name == "timeToRetroInd") return &clock.timeToRetroInd;
    if (name == "retroTimeInd") return &clock.retroTimeInd;
    return nullptr;
}

QRect rowRect(const zp::ControlRow& row) { return {row.rect.left, row.rect.top, row.rect.width, row.rect.height}; }

}  // namespace

ClockPanelWindow::ClockPanelWindow(QWidget* owner) : PanelFrameWindow(zp::epiClockTable(), owner) {
    // The table must hold a row of this name: its rectangle is read at once, for the view's size
    // and again for the widget's place.
    const zp::ControlRow* view = zp::epiClockTable().find("EPI3dView");
    applyEpiViewSettings(view->rect);
    epiView_ = new gl::SceneViewWidget(this);
    epiView_->setGeometry(rowRect(*view));
    epiView_->setView(zno3DGlobals::viewPointer(zno3DGlobals::ViewId::epi));
    // The 3D widget lies over part of the panel and would otherwise take the mouse there. With
    // this set, presses and moves over it reach this window's own handlers.
    epiView_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void ClockPanelWindow::followMissionClock() {
    if (!isVisible()) return;
    // Both labels are joined into one string and compared before and after the update, so a change
    // in either repaints the pair and an unchanged second costs no painting.
    const std::string before = zenora::epiClockPanel.timeFromLaunchInd + zenora::epiClockPanel.timeToRetroInd;
    zp::updateClockLabels();
    if (zenora::epiClockPanel.timeFromLaunchInd + zenora::epiClockPanel.timeToRetroInd != before) {
        for (std::string_view name : {"timeFromLaunchInd", "timeToRetroInd"}) update(rowRect(*table().find(name)));
    }
    // The hands move once a second.
    const std::int64_t shown = static_cast<std::int64_t>(globals::currTime) + globals::launchTimeOffset;
    // The cast drops the fraction: with currTime 12.9 and an offset of 100, shown is 112 and stays
    // so until currTime reaches 13. clockShown_ starts at the lowest 64-bit value, so the first
    // pass while visible asks for a paint.
    if (shown != clockShown_) {
        clockShown_ = shown;
        update(rowRect(*table().find("clock")));
    }
    // A QPointer reads null once the child widget is gone. The globe is redrawn at each visible
    // pass, since nothing here records what it last showed.
    if (!epiView_.isNull()) epiView_->requestRedraw();
}

void ClockPanelWindow::refreshFromState() {
    // The base class compares needles, lamps and the panel's revision but not the text or hands
    // painted by paintView, so the clock step has to follow it.
    PanelFrameWindow::refreshFromState();
    followMissionClock();
}

void ClockPanelWindow::updateGauges() {
    PanelFrameWindow::updateGauges();
    followMissionClock();
}

void ClockPanelWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        for (std::string_view knob : zp::kEpiKnobs) {
            const zp::ControlRow* row = table().find(knob);
            if (row == nullptr || !row->rect.contains(p.x(), p.y())) continue;
            // The press is passed in the knob's own pixels: (215, 98) in the window, on a knob
            // whose corner is (200, 90), becomes (15, 8).
            zp::epiKnobPressed(knob, p.x() - row->rect.left, p.y() - row->rect.top);
            // The wind knob moves the other three knobs too.
            update();
            if (!epiView_.isNull()) epiView_->requestRedraw();
            // Returning before the base class sees the press means no switch is held and no
            // backdrop point is grabbed, so moving on from a knob does not drag the window.
            return;
        }
    }
    PanelFrameWindow::mousePressEvent(event);
}

void ClockPanelWindow::mouseMoveEvent(QMouseEvent* event) {
    // The base class goes first because it sets the arrow wherever the table reports no switch;
    // the hand set below for a knob must come after that to last.
    PanelFrameWindow::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton) return;
    const QPoint p = event->position().toPoint();
    for (std::string_view knob : zp::kEpiKnobs) {
        const zp::ControlRow* row = table().find(knob);
        if (row != nullptr && row->rect.contains(p.x(), p.y())) setCursor(openHandCursor());
    }
}

void ClockPanelWindow::paintView(QPainter& painter, const zp::ControlRow& row) {
    if (row.name == "clock") {
        // The hands come in coordinates of the clock's own row, hence the translate below. The
        // save and restore keep that shift and the pen from reaching the rows painted next with
        // the same painter.
        const zp::ClockHands hands = zp::clockHands(globals::currTime + globals::launchTimeOffset);
        painter.save();
        painter.translate(row.rect.left, row.rect.top);
        const QColor colour(250, 250, 250);
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(hands.minute.x1, hands.minute.y1, hands.minute.x2, hands.minute.y2);
        painter.drawLine(hands.hour.x1, hands.hour.y1, hands.hour.x2, hands.hour.y2);
        painter.setPen(QPen(colour, 1));
        painter.drawLine(hands.second.x1, hands.second.y1, hands.second.x2, hands.second.y2);
        painter.restore();
        return;
    }
    // There is no return after the picture: a knob's mark line is drawn over it by the next step,
    // so the order matters.
    if (const std::string_view picture = zp::epiKnobPicture(row.name); !picture.empty()) {
        painter.drawPixmap(row.rect.left, row.rect.top, panelPixmap(picture));
    }
    if (const std::optional<zp::PixelLine> mark = zp::epiKnobMark(row.name)) {
        painter.save();
        painter.translate(row.rect.left, row.rect.top);
        painter.setPen(QPen(QColor(250, 250, 250), 1));
        painter.drawLine(mark->x1, mark->y1, mark->x2, mark->y2);
        painter.restore();
        return;
    }
    if (const std::string* text = labelText(row.name)) {
        painter.save();
        painter.setFont(labelFont());
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(rowRect(row), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(*text));
        painter.restore();
    }
}

namespace {

// A full fixed-width time field: its mask keeps the colons and types over the digits, and a key
// typed over the whole time selected starts a new time, so a time typed only in part is told as
// one, not finished with the old time's digits.
class TimeField final : public QLineEdit {
public:
    explicit TimeField(QWidget* parent) : QLineEdit(parent) { setInputMask(QStringLiteral("99:99:99")); }

protected:
    // The keys come to the field with the whole time selected, unless a click placed the cursor.
    void focusInEvent(QFocusEvent* event) override {
        // The base class must run first: on a Tab into a masked field it places the cursor itself,
        // which would undo a selection made earlier.
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason) selectAll();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        // Only printable text clears the field, so arrows, Backspace or a copy shortcut leave the
        // time alone. The length is checked against displayText, which counts the mask's colons
        // and blanks (8 characters here), whereas text() leaves blanks out.
        if (!typed.isEmpty() && typed.at(0).isPrint() && hasSelectedText() && selectionStart() == 0 &&
            selectionLength() >= displayText().size()) {
            clear();
        }
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

RetroTimeDialog::RetroTimeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Change Retrograde Time"));
    setModal(true);
    setFixedSize(267, 110);
    // Closing by any route deletes the dialog, so whoever keeps a pointer to it needs one that
    // clears itself, as the opener below does.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* change = new QPushButton(QStringLiteral("Change"), this);
    // Placed from the right edge: 267 - 68 - 20 puts Change at 179, and Cancel, one 20-pixel gap
    // further left, at 91.
    change->setGeometry(width() - 68 - 20, 74, 68, 20);
    change->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(change->x() - 20 - 68, 74, 68, 20);
    // Push buttons in a dialog are auto-default, so a focused Cancel would answer Return. Turned
    // off, Return stays with Change.
    cancel->setAutoDefault(false);
    const struct {
        const char* text;
        QRect rect;
        Qt::Alignment align;
    } labels[] = {{"HH", {166, 39, 20, 20}, Qt::AlignCenter},
                  {"MM", {192, 39, 24, 20}, Qt::AlignCenter},
                  {"SS", {223, 39, 20, 20}, Qt::AlignCenter},
                  {"Current Retro Time:", {12, 13, 135, 20}, Qt::AlignRight | Qt::AlignVCenter}};
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromLatin1(l.text), this);
        label->setGeometry(l.rect);
        label->setAlignment(l.align);
    }
    field_ = new TimeField(this);
    field_->setGeometry(159, 7, 95, 29);
    QFont big = field_->font();
    big.setPixelSize(20);
    field_->setFont(big);
    // The time opens selected, with the keys going to it: typing replaces it.
    field_->setText(QString::fromStdString(globals::sec2Time(globals::currRetroTime)));
    field_->selectAll();
    field_->setFocus();

    // The local button hides the method of the same name, hence the explicit this.
    connect(change, &QPushButton::clicked, this, [this] { this->change(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RetroTimeDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape. Accepting the event here stops that and also keeps the key
    // from travelling on to the parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RetroTimeDialog::change() {
    // One call both checks and applies the time. After a refusal the typed text is still in the
    // field to be corrected.
    const zp::RetroTimeChange result = zp::changeRetroTime(field_->text().toStdString());
    if (!result.accepted) {
        platform::dialogs().showMessage(platform::MessageKind::Caution, result.message, "");
        return false;
    }
    // Accepting hides the dialog and, with delete-on-close set, schedules its deletion for a later
    // turn of the event loop, so returning from here is still valid.
    accept();
    return true;
}

void installRetroTimeDialog(QWidget* owner) {
    // The owner is captured as a plain pointer and used at each opening, so it must live as long
    // as the opener can be called. The static QPointer turns null when the dialog deletes itself,
    // so no closing code has to reset it.
    zp::setRetroTimeDialogOpener([owner] {
        static QPointer<RetroTimeDialog> open;
        if (!open.isNull()) {
            open->raise();
            return;
        }
        open = new RetroTimeDialog(owner);
        // Show returns at once, unlike exec, so the caller carries on while the modal flag keeps
        // input from the other windows.
        open->show();
    });
}

}  // namespace panelsui
