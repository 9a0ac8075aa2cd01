/*
 * Lets the user pick a controller device and give its elements to the joystick functions, with a
 * session object holding the choices behind the widgets. Opening fills the device list, the info
 * text and the popups, and only then selects the saved names, which must find their rows already
 * there. Every later popup change goes straight to the session, and closing tells it to finish or
 * to cancel. Calibration runs in a nested dialog that shares the session's extremes.
 */
#include "sim/input/ui/hid_setup_window.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/input/ui/calibration_window.hpp"

namespace inputui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The message shown after a calibration in which some axes did not move.
std::string unusableMessage(const std::array<bool, inputMethods::axisCount>& unusable) {
    std::vector<std::string> names;
    for (int i = 0; i < inputMethods::axisCount; ++i) {
        // The axis index doubles as the slot index, so the first three slots have to be the axes
        // in calibration order.
        if (unusable[static_cast<std::size_t>(i)]) names.emplace_back(inputMethods::slotLabel(i));
    }
    if (names.empty()) return {};
    std::string list = names[0];
    // The last name is joined with "and", those before it with commas: A, B, C becomes "A, B and
    // C", and two names become "A and B".
    for (std::size_t i = 1; i < names.size(); ++i) list += (i + 1 == names.size() ? " and " : ", ") + names[i];
    if (names.size() == 1) return "The " + list + " axis did not move during calibration; its previous calibration is kept.";
    return "The " + list + " axes did not move during calibration; their previous calibration is kept.";
}

}  // namespace

HIDSetupWindow::HIDSetupWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("3D Joystick Setup"));
    setFixedSize(702, 442);
    setModal(true);

    struct Place { int left, top, width; };
    const Place popupPlaces[] = {{138, 49, 200}, {138, 81, 200},  {138, 113, 200}, {138, 193, 200}, {138, 225, 200},
                                 {464, 49, 200}, {464, 81, 200},  {464, 113, 200}, {464, 145, 200}};
    const Place labelPlaces[] = {{20, 49, 100},  {20, 81, 100},  {20, 113, 100}, {20, 193, 100}, {20, 225, 100},
                                 {370, 49, 80},  {370, 80, 80},  {370, 113, 80}, {370, 145, 80}};
    // The slot number ties everything together: the same index picks the place, the label, the
    // popup and the session's assignment, so both tables above must keep the slot order.
    for (int s = 0; s < inputMethods::slotCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        popups_[i] = new QComboBox(this);
        popups_[i]->setGeometry(popupPlaces[i].left, popupPlaces[i].top, popupPlaces[i].width, 20);
        labels_[i] = new QLabel(q(inputMethods::slotLabel(s)), this);
        labels_[i]->setGeometry(labelPlaces[i].left, labelPlaces[i].top, labelPlaces[i].width, 20);
        labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The slot is captured by value, as the loop variable is gone when the signal arrives. The
        // signal's index is ignored and the text read instead, because the session works with
        // element names.
        connect(popups_[i], &QComboBox::currentIndexChanged, this,
                [this, s](int) { session_.chooseElement(s, popups_[static_cast<std::size_t>(s)]->currentText().toStdString()); });
    }
    auto* external = new QLabel(QStringLiteral("External View"), this);
    external->setGeometry(370, 14, 200, 20);
    auto* controller = new QLabel(QStringLiteral("Attitude Controller"), this);
    controller->setGeometry(15, 14, 186, 21);
    auto* misc = new QLabel(QStringLiteral("Misc. Functions"), this);
    misc->setGeometry(15, 156, 146, 21);

    done_ = new QPushButton(QStringLiteral("Done"), this);
    done_->setGeometry(595, 402, 69, 20);
    done_->setDefault(true);
    info_ = new QPlainTextEdit(this);
    info_->setGeometry(376, 258, 294, 132);
    info_->setReadOnly(true);
    info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    devices_ = new QListWidget(this);
    devices_->setGeometry(20, 309, 332, 81);
    devices_->setSelectionMode(QAbstractItemView::SingleSelection);
    devices_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(501, 402, 69, 20);
    cancel_->setAutoDefault(false);
    calibrate_ = new QPushButton(QStringLiteral("Calibrate"), this);
    calibrate_->setGeometry(370, 219, 90, 20);
    calibrate_->setAutoDefault(false);

    // itemClicked comes from the user's clicks alone, so selecting the current row from code
    // during the opening does not choose the device again.
    connect(devices_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        deviceSelectListBoxCellClick(devices_->row(item));
    });
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(calibrate_, &QPushButton::clicked, this, &HIDSetupWindow::calibratePushButtonAction);

    // The opening: the session has saved the device and names for Cancel.
    if (inputMethods::mGameInputManager != nullptr) inputMethods::mGameInputManager->poll();  // current device list
    // These four calls depend on their order: changeHIDControls empties and refills the popups, so
    // assignments selected before it would be lost.
    listHIDDevices();
    updateHIDElementList();
    changeHIDControls();
    setHIDControlAssignments();
    // Both buttons are placed again from the right edge: Done at 702 - 69 - 20 = 613, then Cancel
    // at 613 - 20 - 69 = 524.
    done_->move(width() - done_->width() - 20, 402);
    cancel_->move(done_->x() - 20 - cancel_->width(), 402);
}

void HIDSetupWindow::showModal(QWidget* parent) {
    HIDSetupWindow window(parent);
    window.exec();
}

std::array<std::string, inputMethods::slotCount> HIDSetupWindow::popupTexts() const {
    std::array<std::string, inputMethods::slotCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = popups_[i]->currentText().toStdString();
    return texts;
}

void HIDSetupWindow::listHIDDevices() {
    // Rows are added in the session's order, so a row number can be handed back to it as a device
    // index.
    for (const std::string& name : session_.deviceNames()) devices_->addItem(q(name));
    // A negative index, or one beyond the devices now listed, leaves the list without a selection
    // made here.
    if (inputMethods::HIDDevice >= 0 && inputMethods::HIDDevice < devices_->count()) {
        devices_->setCurrentRow(inputMethods::HIDDevice);
    }
}

void HIDSetupWindow::updateHIDElementList() {
    // When the session has no text to give, the box keeps what it showed before.
    if (const std::optional<std::string> text = session_.infoText()) info_->setPlainText(q(*text));
}

void HIDSetupWindow::changeHIDControls() {
    // Without a device the popups stay as they are.
    if (!session_.device()) return;
    const std::vector<std::string> names = session_.elementNames();
    for (QComboBox* popup : popups_) {
        const QSignalBlocker quiet(popup);  // refilling writes no assignment
        popup->clear();
        // Row 0 is the blank row, so the device's elements start at row 1; calibration relies on
        // this to spot a popup without an element.
        popup->addItem(QString());
        for (const std::string& name : names) popup->addItem(q(name));
        // With no row selected, a later selection of any row, even the blank one, counts as a
        // change and reaches the handler.
        popup->setCurrentIndex(-1);
    }
}

void HIDSetupWindow::setHIDControlAssignments() {
    // All names are resolved before the first popup is set, since each selection writes back to
    // the session through the change handler.
    const auto shown = session_.resolveSavedAssignments();
    for (int s = 0; s < inputMethods::slotCount; ++s) {
        if (const auto& name = shown[static_cast<std::size_t>(s)]) setControlPopup(*name, s);
    }
}

void HIDSetupWindow::setControlPopup(const std::string& name, int slot) {
    QComboBox* popup = popups_[static_cast<std::size_t>(slot)];
    for (int r = 0; r < popup->count(); ++r) {
        // The first row that matches without regard to case wins. A name the device does not offer
        // selects nothing, and the popup stays blank.
        if (zenora::equalsIgnoreCase(popup->itemText(r).toStdString(), name)) {
            popup->setCurrentIndex(r);  // through the change handler, like the user's choice
            return;
        }
    }
}

void HIDSetupWindow::deviceSelectListBoxCellClick(int row) {
    session_.chooseDevice(row);
    updateHIDElementList();
    // The popups are left blank after a click on a device: saved assignments are looked up at the
    // opening only.
    changeHIDControls();
}

void HIDSetupWindow::calibratePushButtonAction() {
    for (int axis = 0; axis < inputMethods::axisCount; ++axis) {
        // The blank row names no element: calibrating it would sample nothing.
        if (popups_[static_cast<std::size_t>(axis)]->currentIndex() <= 0) {
            platform::dialogs().showMessage(platform::MessageKind::Caution,
                                            "You must select Pitch, Yaw and Roll controls before you can calibrate.", {});
            return;
        }
    }
    // The extremes must be cleared before sampling starts, or those of an earlier run would widen
    // the new range.
    session_.calibration.restart();
    CalibrationWindow calibration(
        session_.calibration,
        [this] {
            const auto texts = popupTexts();
            return std::array<std::string, inputMethods::axisCount>{texts[0], texts[1], texts[2]};
        },
        this);
    calibration.startSampling();
    calibration.exec();
    // The dialog object still exists after exec returns, and its done has applied the calibration
    // by then, so the result can be read here.
    const std::string message = unusableMessage(calibration.unusableAxes());
    if (!message.empty()) platform::dialogs().showMessage(platform::MessageKind::Caution, message, {});
}

void HIDSetupWindow::done(int result) {
    if (result == QDialog::Accepted) {
        // The session is settled before the base call, which hides the dialog and lets exec return
        // to the caller.
        session_.done(popupTexts());
    } else {
        session_.cancel();  // Cancel, Escape and the close box alike
    }
    QDialog::done(result);
}

}  // namespace inputui
