#pragma once

// "Mission Profile Editor": the modal window of File > New Mission, with the Mission,
// Spacecraft, Booster and Failures tabs. It keeps no mission of its own: every control's handler
// writes its shared property the moment the control changes, by the user or by the window's
// own code (Qt reports both, as the refreshes rely on), and the refreshes write the controls
// from the shared state. Refilling a popup runs no handler; selecting a row does. Done
// finishes the setup (missionSetup::finishSetup) and closes the window.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/mission/setup/steppers.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace missionui {

class NewMissionWindow final : public QDialog {
    Q_OBJECT
public:
    // Builds every control, binds the handlers and runs the opening (mission defaults, the
    // roster, every tab from the shared state). The window is hidden until its caller shows it.
    explicit NewMissionWindow(QWidget* parent = nullptr);
    ~NewMissionWindow() override;

    // File > New Mission: a new window, shown modally; returns when it has closed.
    static void showModal(QWidget* parent);
    // The open window, or null.
    static NewMissionWindow* instance();

    // The control of that name (as the layout names it), or null.
    QWidget* control(std::string_view name) const;
    template <typename T>
    T* control(std::string_view name) const {
        return qobject_cast<T*>(control(name));
    }

    bool modeUpdated() const { return modeUpdated_; }

    // Refreshes one tab from the shared state: 0 Mission, 1 Spacecraft, 2 Booster,
    // 3 Failures; any other index changes nothing.
    void updateTab(int tab);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TimedRow;
    struct TimeField {
        QLineEdit* field;
        std::int32_t* time;
    };

    void buildMissionPage(QWidget* page, QPoint origin);
    void buildSpacecraftPage(QWidget* page, QPoint origin);
    void buildBoosterPage(QWidget* page, QPoint origin);
    void buildFailuresPage(QWidget* page, QPoint origin);
    void setTabOrders();
    void addStepper(QWidget* page, std::string_view name, QRect r, QPoint origin, missionSetup::Stepper stepper);

    // Opening and refreshes.
    void open();
    void refreshMissionTab();
    void updateCapsule();
    void updateBooster();
    void updateFailures();
    bool editorActive() const;  // start-point row 0 or 1

    // Model methods that show what they set.
    void missionDefaults();
    void capsuleInitDefaults();
    void showSpacecraft(int row);
    void failureDefaults();
    void generateFailures();

    // Handlers.
    void modeChanged(int row);
    void difficultyChanged(int row);
    void customWeatherToggled(bool on);
    void spacecraftChanged(int row);
    void stepperClicked(missionSetup::Stepper stepper, missionSetup::StepDirection direction);
    void tabChanged(int tab);
    // A time field losing the focus: a text that is no "HH:MM:SS" time is set back to
    // "00:00:00" and the user told; false then.
    bool commitTime(const TimeField& f, bool tell);
    void doneClicked();

    void setStartPointRows(const QStringList& rows);
    void setRoster();
    void writeBoosterFields(bool sustainer);
    void writeFailureBox(std::string_view flagName);
    void setVisible(std::initializer_list<std::string_view> names, bool visible);
    void setEnabled(std::initializer_list<std::string_view> names, bool enabled);

    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> controls_;
    std::vector<QWidget*> capsuleEditor_;
    std::vector<QWidget*> boosterEditor_;
    std::vector<QWidget*> sustainerOnly_;
    std::vector<TimeField> timeFields_;
    bool modeUpdated_ = false;
    bool telling_ = false;
};

}  // namespace missionui
