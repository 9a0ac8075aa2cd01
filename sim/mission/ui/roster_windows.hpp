#pragma once

// "Astronaut Duty Roster" (Edit > Flight Assignments) and its "Add/Edit Astronaut" dialog.
// The roster window lists every astronaut of the roster file, read again at each opening;
// Apply adds an astronaut and a double click edits one through the dialog, Retire removes
// the astronaut of the selected row (never the one now flying), Save writes the roster file and
// closes, Cancel closes without writing and puts the roster back as it was at the opening. Each
// row remembers the roster entry it stands for, whatever order a click on a heading sorts the
// list into.

#include <QDialog>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/mission/roster/roster.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace missionui {

class DutyRosterWindow final : public QDialog {
    Q_OBJECT
public:
    explicit DutyRosterWindow(QWidget* parent = nullptr);
    ~DutyRosterWindow() override;

    // Edit > Flight Assignments: the open window brought to the front, or a new one built
    // (reading the roster file) and shown; returns at once.
    static void showWindow(QWidget* parent);
    static DutyRosterWindow* instance();

    QTreeWidget* rosterList() const { return list_; }
    QPushButton* button(const char* name) const;
    QLabel* dateText() const { return date_; }
    QLabel* unitsLabel() const { return units_; }

    bool editMode = false;

    // The roster entry that a list row stands for (1-based), 0 for no row.
    std::int32_t entryOf(QTreeWidgetItem* row) const;

    // The handlers of the buttons and the list.
    void applyClicked();
    void retireClicked();
    void saveClicked();
    void rowDoubleClicked();

    // Cancel and the window's close box: the roster as it was at the opening.
    void reject() override;

    // A row for roster entry n, filled from the roster.
    QTreeWidgetItem* appendRow(std::int32_t n);

private:
    void open();

    QTreeWidget* list_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* units_ = nullptr;
    std::vector<roster::Astronaut> atOpen_;
    std::int32_t selectedAtOpen_ = 1;
};

class AddAstronautWindow final : public QDialog {
    Q_OBJECT
public:
    // For a new entry, or (roster.editMode) for the astronaut of the roster's selected row.
    explicit AddAstronautWindow(DutyRosterWindow& roster);

    // The modal dialog; returns when it has closed.
    static void showModal(DutyRosterWindow& roster);

    QLineEdit* nameField() const { return fields_[0]; }
    QLineEdit* ageField() const { return fields_[1]; }
    QLineEdit* heightField() const { return fields_[2]; }
    QLineEdit* weightField() const { return fields_[3]; }
    QLineEdit* hoursField() const { return fields_[4]; }
    QRadioButton* maleButton() const { return male_; }
    QRadioButton* femaleButton() const { return female_; }
    QLabel* heightUnits() const { return hlabel_; }
    QLabel* weightUnits() const { return wlabel_; }

    bool cancelIt = false;

    // Submit: the limits question when limits fail (Cancel keeps the dialog open), then the
    // roster and the list row written and the dialog closed.
    void submitClicked();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DutyRosterWindow& roster_;
    std::array<QLineEdit*, 5> fields_{};
    // The texts the fields showed at the opening of an edit: a field still showing its text
    // keeps the stored value exactly.
    std::array<QString, 5> shown_;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QLabel* hlabel_ = nullptr;
    QLabel* wlabel_ = nullptr;
    bool closing_ = false;
};

}  // namespace missionui
