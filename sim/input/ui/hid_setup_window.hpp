#pragma once

// "3D Joystick Setup": picks the game-input device that serves as hand controller, assigns an
// element of it to each of the nine joystick functions and starts the axis calibration. Opened
// modally from the preferences window; each opening is a fresh window. Choices go into
// inputMethods at once; Done resolves the element slots; Cancel, Escape and the close box put
// back the device and the names as they were at the opening.

#include <QDialog>

#include <array>
#include <string>

#include "sim/input/hid_setup.hpp"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace inputui {

class HIDSetupWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HIDSetupWindow(QWidget* parent = nullptr);

    // Builds the window, shows it modally and returns when it closes (the preferences window's
    // "3D Joystick Setup" button).
    static void showModal(QWidget* parent);

    QComboBox* controlPopupMenu(int slot) const { return popups_[static_cast<std::size_t>(slot)]; }
    QListWidget* deviceSelectListBox() const { return devices_; }
    QPlainTextEdit* hidControllerInfo() const { return info_; }
    QPushButton* donePushButton() const { return done_; }
    QPushButton* cancelPushButton() const { return cancel_; }
    QPushButton* calibratePushButton() const { return calibrate_; }
    inputMethods::HidSetupSession& session() { return session_; }

    // The element name each popup shows ("" for the blank row or no selection).
    std::array<std::string, inputMethods::slotCount> popupTexts() const;

    // A click on device row `row`.
    void deviceSelectListBoxCellClick(int row);
    // The Calibrate button: refuses without a pitch, yaw and roll element; else zeroes the
    // extremes and runs the calibration window modally.
    void calibratePushButtonAction();

    void done(int result) override;

private:
    void listHIDDevices();
    void updateHIDElementList();
    void changeHIDControls();
    void setHIDControlAssignments();
    void setControlPopup(const std::string& name, int slot);

    inputMethods::HidSetupSession session_;
    std::array<QComboBox*, inputMethods::slotCount> popups_{};
    std::array<QLabel*, inputMethods::slotCount> labels_{};
    QListWidget* devices_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* calibrate_ = nullptr;
};

}  // namespace inputui
