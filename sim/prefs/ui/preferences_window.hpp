#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "sim/prefs/editor/preferences_editor.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace prefsui {

// The "Preference Editor": a fixed 536 x 380 modal dialog with the pages Simulator, Sound,
// Attitude Controller, Networking and Keyboard, and Save and Cancel. Every control writes its
// preference through the editor the moment the user changes it; the window opens on the page
// shown last. Controls are placed in window coordinates over the tab panel; only the selected
// page's controls are shown.
class PreferencesWin final : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesWin(QWidget* parent = nullptr);
    ~PreferencesWin() override;

    // Shows the window modally and returns when Save, Cancel or the close box has closed it.
    static void showModal(QWidget* parent);

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* difficultyCtl() const { return difficulty_; }
    QComboBox* videoCardResolutionCtl() const { return earthDetail_; }
    QCheckBox* checkBox(const char* name) const;
    QSlider* sndVolCtl() const { return volume_; }
    QComboBox* deviceCtl() const { return device_; }
    QSlider* deviceNullCtl() const { return deadZone_; }
    QLabel* nullDisp() const { return nullDisp_; }
    QPushButton* HIDSetupButton() const { return hidSetup_; }
    QLineEdit* hostAddrFld() const { return hostAddress_; }
    QLineEdit* portFld() const { return port_; }
    QLineEdit* keyAssignFld(int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The Save and Cancel buttons' actions (Return and Escape press them).
    void save_Action();
    void cancel_Action();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSimulatorPage();
    void buildSoundPage();
    void buildControllerPage();
    void buildNetworkingPage();
    void buildKeyboardPage();
    void open();
    void showPage(int index);
    void applyNetworkingRule();
    void keyEdited(int index);
    void portFinished();
    void caution(std::string_view text);
    QLabel* label(int page, const QString& text, int left, int top, int width, int height,
                  Qt::Alignment align = Qt::AlignLeft);
    QCheckBox* check(int page, const char* name, const QString& text, int left, int top, int width, int height);
    void place(int page, QWidget* control, int left, int top, int width, int height);

    prefs::PreferencesEditor editor_;
    QTabWidget* tabs_ = nullptr;
    std::array<std::vector<QWidget*>, 5> pages_;
    QComboBox* difficulty_ = nullptr;
    QComboBox* earthDetail_ = nullptr;
    QSlider* volume_ = nullptr;
    QComboBox* device_ = nullptr;
    QSlider* deadZone_ = nullptr;
    QLabel* nullDisp_ = nullptr;
    QPushButton* hidSetup_ = nullptr;
    QLineEdit* hostAddress_ = nullptr;
    QLineEdit* port_ = nullptr;
    std::array<QLineEdit*, prefs::keyTableSize> keys_{};
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closedByButton_ = false;
};

}  // namespace prefsui
