// "Astronaut Duty Roster" and "Add/Edit Astronaut" offscreen, over a roster file of the test's
// own: sorting, retiring after a sort, editing, adding past the limits, saving.

#include <QDate>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "sim/app/commands.hpp"
#include "sim/app/reset.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/ui/roster_windows.hpp"
#include "tests/mission/ui/setup_fixture.hpp"

namespace {

namespace g = globals;
using missionui::AddAstronautWindow;
using missionui::DutyRosterWindow;

class RosterWindowsTest : public setup_testing::SetupWindowsTest {
protected:
    void SetUp() override {
        SetupWindowsTest::SetUp();
        writeRoster(astronaut("Ada Quill", "10", "1.8", "75", 3, 88) + astronaut("Cy \"Ace\" Moor", "35") +
                    astronaut("Bram O'Neil", "9"));
    }
    static QStringList column(QTreeWidget* list, int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
        return out;
    }
    static QTreeWidgetItem* rowNamed(QTreeWidget* list, const QString& name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == name) return list->topLevelItem(i);
        }
        return nullptr;
    }
    // An applicant within the original requirements, submitted.
    static void submitEveLark(AddAstronautWindow& dialog) { submitApplicant(dialog, QStringLiteral("Eve Lark")); }
    static void submitApplicant(AddAstronautWindow& dialog, const QString& name) {
        dialog.nameField()->setText(name);
        dialog.ageField()->setText(QStringLiteral("30"));
        dialog.heightField()->setText(QStringLiteral("66"));
        dialog.weightField()->setText(QStringLiteral("150"));
        dialog.hoursField()->setText(QStringLiteral("1500"));
        dialog.submitClicked();
    }
    // The roster window shown (it deletes itself when closed), the astronaut named retired.
    DutyRosterWindow* openAndRetire(const QString& name) {
        auto* w = new DutyRosterWindow;
        w->show();
        w->rosterList()->setCurrentItem(rowNamed(w->rosterList(), name));
        services_.dialogs.answers = {true};
        w->retireClicked();
        return w;
    }
};

TEST_F(RosterWindowsTest, ListsTheRosterFileAndSortsNumbersAsNumbers) {
    DutyRosterWindow w;
    QTreeWidget* list = w.rosterList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(column(list, 0), (QStringList{"Ada Quill", "Cy \"Ace\" Moor", "Bram O'Neil"})) << "roster order";
    QTreeWidgetItem* ada = rowNamed(list, "Ada Quill");
    EXPECT_EQ(ada->text(3), QStringLiteral("71")) << "inches";
    EXPECT_EQ(ada->text(4), QStringLiteral("165")) << "pounds";
    EXPECT_EQ(ada->text(6), QStringLiteral("3"));
    EXPECT_EQ(w.unitsLabel()->text(), QStringLiteral("Height/inches, Weight/pounds"));
    EXPECT_TRUE(w.dateText()->text().startsWith(QStringLiteral("Status as of ")));
    EXPECT_GT(w.dateText()->text().size(), 13);
    // The longest date of the year fits whole: a right-aligned label cuts the words off on the left.
    const QString longest = QStringLiteral("Status as of ") +
                            QLocale::system().toString(QDate(2026, 9, 30), QLocale::LongFormat);
    EXPECT_LE(w.dateText()->fontMetrics().horizontalAdvance(longest), w.dateText()->width()) << longest.toStdString();
    EXPECT_EQ(w.button("Save")->x(), 540);
    EXPECT_EQ(w.button("Cancel")->x(), 440);

    list->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(list, 1), (QStringList{"9", "10", "35"}));
    list->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(column(list, 0).front(), QStringLiteral("Cy \"Ace\" Moor"));
}

TEST_F(RosterWindowsTest, RetireAfterASortRemovesTheNamedAstronautAndKeepsTheSelection) {
    g::selectedNumAstro = 2;  // Cy
    DutyRosterWindow w;
    QTreeWidget* list = w.rosterList();
    list->sortByColumn(1, Qt::AscendingOrder);  // Bram, Ada, Cy
    list->setCurrentItem(list->topLevelItem(1));
    ASSERT_EQ(list->currentItem()->text(0), QStringLiteral("Ada Quill"));

    services_.dialogs.answers = {false};
    w.retireClicked();
    EXPECT_EQ(g::numAstro, 3);
    ASSERT_EQ(services_.dialogs.questions.size(), 1u);
    EXPECT_EQ(services_.dialogs.questions[0], "Are you sure you want to retire Astronaut Ada Quill?");
    EXPECT_EQ(services_.dialogs.questionIcons[0], platform::MessageKind::Stop);

    services_.dialogs.answers = {true};
    w.retireClicked();
    EXPECT_EQ(g::numAstro, 2);
    EXPECT_EQ(g::astroName[1], "Cy \"Ace\" Moor");
    EXPECT_EQ(g::astroName[2], "Bram O'Neil");
    EXPECT_EQ(g::selectedNumAstro, 1) << "still Cy";
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(rowNamed(list, "Ada Quill"), nullptr);
    // The rows still stand for their astronauts.
    EXPECT_EQ(w.entryOf(rowNamed(list, "Cy \"Ace\" Moor")), 1);
    EXPECT_EQ(w.entryOf(rowNamed(list, "Bram O'Neil")), 2);

    // Retiring with no row selected does nothing.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    w.retireClicked();
    EXPECT_EQ(g::numAstro, 2);
}

TEST_F(RosterWindowsTest, AnEditThatChangesNothingKeepsTheStoredValuesAndTheRecord) {
    DutyRosterWindow w;
    QTreeWidget* list = w.rosterList();
    list->sortByColumn(1, Qt::DescendingOrder);  // Cy, Ada, Bram
    list->setCurrentItem(rowNamed(list, "Ada Quill"));
    w.editMode = true;
    // Her age is below the limits: accepted all the same, both times.
    services_.dialogs.answers = {true, true};
    {
        AddAstronautWindow dialog(w);
        EXPECT_EQ(dialog.nameField()->text(), QStringLiteral("Ada Quill"));
        EXPECT_EQ(dialog.heightField()->text(), QStringLiteral("71"));
        EXPECT_EQ(dialog.weightField()->text(), QStringLiteral("165"));
        EXPECT_TRUE(dialog.maleButton()->isChecked());
        dialog.submitClicked();
    }
    EXPECT_FALSE(w.editMode);
    EXPECT_EQ(g::astroHeight[1], 1.8);
    EXPECT_EQ(g::astroWeight[1], 75.0);
    EXPECT_EQ(g::astroMissions[1], 3);
    EXPECT_EQ(g::astroRating[1], 88);

    // A changed weight is converted with the exact factor; the rest stays.
    list->setCurrentItem(rowNamed(list, "Ada Quill"));
    w.editMode = true;
    {
        AddAstronautWindow dialog(w);
        dialog.weightField()->setText(QStringLiteral("160"));
        dialog.femaleButton()->setChecked(true);
        dialog.submitClicked();
    }
    EXPECT_DOUBLE_EQ(g::astroWeight[1], 160 * 0.45359237);
    EXPECT_EQ(g::astroHeight[1], 1.8);
    EXPECT_EQ(g::astroSex[1], "F");
    EXPECT_EQ(g::astroMissions[1], 3);
    EXPECT_EQ(rowNamed(list, "Ada Quill")->text(4), QStringLiteral("160"));
    EXPECT_EQ(g::numAstro, 3);
}

TEST_F(RosterWindowsTest, ApplicantOutsideTheLimitsIsAskedAboutAndThenAppended) {
    DutyRosterWindow w;
    w.editMode = false;
    AddAstronautWindow dialog(w);
    dialog.nameField()->setText(QStringLiteral("Dee O'Hara"));
    dialog.ageField()->setText(QStringLiteral("40"));
    dialog.heightField()->setText(QStringLiteral("70"));
    dialog.weightField()->setText(QStringLiteral("150"));
    dialog.hoursField()->setText(QStringLiteral("1499.5"));
    services_.dialogs.answers = {false};
    dialog.submitClicked();
    EXPECT_EQ(g::numAstro, 3) << "Cancel keeps the dialog open with nothing written";
    ASSERT_EQ(services_.dialogs.questions.size(), 1u);
    EXPECT_EQ(services_.dialogs.questions[0],
              "This applicant is not within the original requirements for Project Vidized:\n"
              "Age: 21 to 39 years old.\nMinimum flight experience: 1500 hours.\n\nAccept Applicant?");
    EXPECT_EQ(services_.dialogs.questionIcons[0], platform::MessageKind::Note);

    services_.dialogs.answers = {true};
    dialog.submitClicked();
    ASSERT_EQ(g::numAstro, 4);
    EXPECT_EQ(g::astroName[4], "Dee O'Hara");
    EXPECT_DOUBLE_EQ(g::astroHeight[4], 70 * 0.0254);
    EXPECT_DOUBLE_EQ(g::astroWeight[4], 150 * 0.45359237);
    EXPECT_EQ(g::astroMissions[4], 0);
    EXPECT_EQ(g::astroRating[4], 100);
    EXPECT_EQ(g::astroStatus[4], "In Training");
    QTreeWidgetItem* row = rowNamed(w.rosterList(), "Dee O'Hara");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(5), QStringLiteral("1499.5"));
    EXPECT_EQ(row->text(7), QStringLiteral("100"));
    EXPECT_EQ(row->text(8), QStringLiteral("In Training"));
}

// Figures no mission could be flown with are refused where they are typed, before the
// selection limits are asked about: a figure that is no number, an age or weight that leaves
// the body no resting metabolism. Nothing is written, and the dialog stays for a correction.
TEST_F(RosterWindowsTest, FiguresNoMissionCouldFlyWithAreRefusedWithAMessage) {
    struct Case {
        const char* age;
        const char* weight;
        std::string message;
    };
    const std::string unflyable =
        "This applicant cannot fly: at this age, height and weight the body would use no oxygen at rest. Please check "
        "the age and the weight.";
    const Case cases[] = {
        {"35", "", "Please enter the applicant's weight as a number."},
        {"35", "heavy", "Please enter the applicant's weight as a number."},
        {"35", "nan", "Please enter the applicant's weight as a number."},
        {"", "165", "Please enter the applicant's age as a number."},
        {"140", "40", unflyable},
        {"200", "165", "This applicant cannot fly: the age is more than 150 years, more than any astronaut could fly with."},
        {"35", "-5", "This applicant cannot fly: the weight is below zero."},
        {"-5", "165", "This applicant cannot fly: the age is below zero."},
        {"35", "1e300",
         "This applicant cannot fly: the weight is more than 1102 pounds, more than any astronaut could fly with."},
    };
    DutyRosterWindow w;
    QTreeWidget* list = w.rosterList();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.age) + "/" + c.weight);
        list->setCurrentItem(rowNamed(list, "Ada Quill"));
        w.editMode = true;
        services_.dialogs.messages.clear();
        services_.dialogs.questions.clear();
        services_.dialogs.answers = {true};
        AddAstronautWindow dialog(w);
        dialog.ageField()->setText(QString::fromUtf8(c.age));
        dialog.weightField()->setText(QString::fromUtf8(c.weight));
        dialog.submitClicked();
        ASSERT_EQ(services_.dialogs.messages.size(), 1u);
        EXPECT_EQ(services_.dialogs.messages[0].text, c.message);
        EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Stop);
        EXPECT_TRUE(services_.dialogs.questions.empty()) << "refused before the limits are asked about";
        EXPECT_EQ(g::astroAge[1], 10.0);
        EXPECT_EQ(g::astroWeight[1], 75.0);
    }
}

TEST_F(RosterWindowsTest, AnEmptyFieldLeftByTheUserIsNamedOnce) {
    DutyRosterWindow w;
    w.editMode = false;
    AddAstronautWindow dialog(w);
    dialog.show();
    EXPECT_EQ(dialog.heightUnits()->text(), QStringLiteral("inches"));
    focusOut(dialog.nameField());
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text, "Project Vidized requires this information: the applicant's full name.");
    focusOut(dialog.weightField());
    ASSERT_EQ(services_.dialogs.messages.size(), 2u);
    EXPECT_EQ(services_.dialogs.messages[1].text, "Project Vidized requires this information: the applicant's weight.");
    services_.dialogs.messages.pop_back();
    dialog.ageField()->setText(QStringLiteral(" "));
    focusOut(dialog.ageField());
    EXPECT_EQ(services_.dialogs.messages.size(), 1u) << "a blank is not empty";
    dialog.cancelIt = true;
    focusOut(dialog.heightField());
    EXPECT_EQ(services_.dialogs.messages.size(), 1u) << "silent once Cancel is pressed";
}

TEST_F(RosterWindowsTest, SaveWritesTheRosterFileThatReadsBackTheSame) {
    DutyRosterWindow* w = openAndRetire("Bram O'Neil");
    const std::vector<std::string> names(g::astroName.begin(), g::astroName.end());
    w->saveClicked();
    QApplication::processEvents();
    EXPECT_EQ(DutyRosterWindow::instance(), nullptr) << "Save closes the window";
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(std::vector<std::string>(g::astroName.begin(), g::astroName.end()), names);
    EXPECT_EQ(g::astroName[2], "Cy \"Ace\" Moor");
    EXPECT_EQ(g::astroMissions[1], 3);
}

// During a mission its astronaut keeps his flight: Retire and the edit are refused with a message
// naming him, and the roster stays as it was.
TEST_F(RosterWindowsTest, TheAstronautNowFlyingIsNeitherRetiredNorEdited) {
    g::selectedNumAstro = 1;  // Ada
    g::status = "on";
    DutyRosterWindow w;
    QTreeWidget* list = w.rosterList();
    list->setCurrentItem(rowNamed(list, "Ada Quill"));
    services_.dialogs.answers = {true};
    w.retireClicked();
    // An edit dialog opened by mistake is closed, so that the test goes on to fail.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    w.rowDoubleClicked();
    QApplication::processEvents();
    EXPECT_TRUE(services_.dialogs.questions.empty()) << "not even asked";
    ASSERT_EQ(services_.dialogs.messages.size(), 2u);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "Astronaut Ada Quill is flying the current mission and cannot be retired until the mission is reset.");
    EXPECT_EQ(services_.dialogs.messages[1].text,
              "Astronaut Ada Quill is flying the current mission and cannot be changed until the mission is reset.");
    EXPECT_EQ(g::numAstro, 3);
    EXPECT_EQ(g::astroName[1], "Ada Quill");
    EXPECT_EQ(g::selectedNumAstro, 1);
    g::status = "off";
}

// Cancel leaves the roster as the window found it: a retired astronaut comes back, and the
// mission's astronaut is the same person.
TEST_F(RosterWindowsTest, CancelPutsTheRosterBackAsItWasAtTheOpening) {
    g::selectedNumAstro = 2;  // Cy
    DutyRosterWindow* w = openAndRetire("Ada Quill");
    ASSERT_EQ(g::numAstro, 2);
    w->button("Cancel")->click();
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>(g::astroName.begin() + 1, g::astroName.end()),
              (std::vector<std::string>{"Ada Quill", "Cy \"Ace\" Moor", "Bram O'Neil"}));
    EXPECT_EQ(g::selectedNumAstro, 2);
}

// A data folder the user cannot write: Save tells why and keeps the new applicant on the roster
// while the program runs; the roster window opened again still lists him, and a later save that
// can write keeps him for good.
TEST_F(RosterWindowsTest, AnApplicantTheFileCannotTakeStaysWhileTheProgramRuns) {
    const std::filesystem::path file = roster::rosterFilePath();
    auto* w = new DutyRosterWindow;
    w->show();
    {
        AddAstronautWindow dialog(*w);
        submitEveLark(dialog);
    }
    ASSERT_EQ(g::numAstro, 4);
    {
        testing_support::UnwritableFolder readOnly(folder_, file.parent_path());
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        EXPECT_NO_THROW(w->saveClicked());
        EXPECT_TRUE(g::loadAstroRoster());
    }
    QApplication::processEvents();
    EXPECT_EQ(DutyRosterWindow::instance(), nullptr) << "Save closes the window";
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "Zenora! cannot save the roster.\nZenora! could not write the file " + file.string() +
                  ".\nPermission denied.\nYour changes stay on the roster until Zenora! quits; each later save of "
                  "the roster tries again.");
    auto* again = new DutyRosterWindow;
    again->show();
    EXPECT_EQ(again->rosterList()->topLevelItemCount(), 4);
    EXPECT_NE(rowNamed(again->rosterList(), "Eve Lark"), nullptr);
    again->saveClicked();
    QApplication::processEvents();
    roster::clear();
    EXPECT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(g::numAstro, 4) << "written once the folder can be written";
    EXPECT_EQ(g::astroName[4], "Eve Lark");
}

// A save the data folder cannot take, then File > New Mission, Simulation > Reset and File >
// Open (each starts over from the reset variables and reads the roster again): the applicant
// and the others stay on the roster, and the quit, once the folder can be written, writes them
// all.
TEST_F(RosterWindowsTest, TheRosterOfAFailedSaveStaysThroughEachStartOverAndTheQuitWritesIt) {
    const std::filesystem::path file = roster::rosterFilePath();
    const std::vector<std::string> everyone = {"", "Ada Quill", "Cy \"Ace\" Moor", "Bram O'Neil", "Eve Lark"};
    auto* w = new DutyRosterWindow;
    w->show();
    {
        AddAstronautWindow dialog(*w);
        submitEveLark(dialog);
    }
    {
        testing_support::UnwritableFolder readOnly(folder_, file.parent_path());
        if (!readOnly.active()) GTEST_SKIP() << readOnly.reason();
        w->saveClicked();
        QApplication::processEvents();
        ASSERT_TRUE(roster::holdsUnsavedChanges());
        const std::pair<const char*, std::function<void()>> startOvers[] = {
            {"File > New Mission", [] { app::FileNewMission(); }},
            {"Simulation > Reset", [] { startupCode::reset(); }},
            {"File > Open, nothing chosen", [this] {
                 services_.dialogs.files.clear();
                 app::commandHandlers().at("FileOpenMissionProfile")();
             }},
        };
        for (const auto& [what, startOver] : startOvers) {
            SCOPED_TRACE(what);
            startOver();
            EXPECT_EQ(g::astroName, everyone) << "in memory right after";
            EXPECT_TRUE(g::loadAstroRoster());
            EXPECT_EQ(g::astroName, everyone) << "read again";
        }
    }
    services_.dialogs.answers = {true};
    EXPECT_FALSE(app::FileQuit());
    roster::keepUnsavedChanges(false);
    roster::clear();
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(g::astroName, everyone) << "written at the quit";
}

// Another copy of the program saved its own applicant after this window read the roster: this
// window's Save keeps both, and retiring here still retires.
TEST_F(RosterWindowsTest, SaveKeepsTheApplicantAnotherCopySavedMeanwhile) {
    DutyRosterWindow* w = openAndRetire("Bram O'Neil");
    {
        AddAstronautWindow dialog(*w);
        submitEveLark(dialog);
    }
    writeRoster(astronaut("Ada Quill", "10", "1.8", "75", 3, 88) + astronaut("Cy \"Ace\" Moor", "35") +
                astronaut("Bram O'Neil", "9") + astronaut("Gil Farrow", "33"));
    w->saveClicked();
    QApplication::processEvents();
    roster::clear();
    ASSERT_TRUE(g::loadAstroRoster());
    EXPECT_EQ(g::astroName,
              (std::vector<std::string>{"", "Ada Quill", "Cy \"Ace\" Moor", "Eve Lark", "Gil Farrow"}));
}

// A name of nothing but blanks is refused at Submit, naming the field, and nothing is added or
// changed; the edit of a row is refused alike.
TEST_F(RosterWindowsTest, AnApplicantWithoutANameIsRefusedNamingTheField) {
    DutyRosterWindow w;
    for (const bool edit : {false, true}) {
        for (const char* name : {"", "   ", "\t"}) {
            SCOPED_TRACE(std::string(edit ? "edit" : "add") + " \"" + name + "\"");
            services_.dialogs.messages.clear();
            services_.dialogs.answers = {true};
            w.rosterList()->setCurrentItem(rowNamed(w.rosterList(), "Ada Quill"));
            w.editMode = edit;
            AddAstronautWindow dialog(w);
            submitApplicant(dialog, QString::fromUtf8(name));
            ASSERT_EQ(services_.dialogs.messages.size(), 1u);
            EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Stop);
            EXPECT_EQ(services_.dialogs.messages[0].text,
                      "Project Vidized requires this information: the applicant's full name.");
            EXPECT_EQ(g::numAstro, 3);
            EXPECT_EQ(g::astroName[1], "Ada Quill");
        }
    }
}

// A name already on the roster, as a reader reads it (blanks around it, doubled blanks between
// its words and letter case aside), is refused at Submit, naming the astronaut who has it,
// whether added or given to another row by an edit; a row edited under its own name is taken.
TEST_F(RosterWindowsTest, ANameAnotherAstronautHasIsRefusedNamingHim) {
    struct Case {
        bool edit;
        const char* name;
        const char* taken;  // nullptr: the name is taken as typed
    };
    const Case cases[] = {
        {false, "Ada Quill", "Ada Quill"},
        {false, "  Bram O'Neil\t", "Bram O'Neil"},
        {true, "Cy \"Ace\" Moor", "Cy \"Ace\" Moor"},
        {true, " Ada Quill ", nullptr},
        {true, "ADA QUILL", nullptr},
        {false, "ada quill", "Ada Quill"},
        {false, "Ada  Quill", "Ada Quill"},
        {true, "bram  o'neil", "Bram O'Neil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit ? "edit" : "add") + " \"" + c.name + "\"");
        DutyRosterWindow w;
        const std::vector<roster::Astronaut> before = roster::all();
        services_.dialogs.messages.clear();
        services_.dialogs.answers = {true};
        w.rosterList()->setCurrentItem(rowNamed(w.rosterList(), "Ada Quill"));
        w.editMode = c.edit;
        AddAstronautWindow dialog(w);
        submitApplicant(dialog, QString::fromUtf8(c.name));
        if (c.taken != nullptr) {
            ASSERT_EQ(services_.dialogs.messages.size(), 1u);
            EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Stop);
            EXPECT_EQ(services_.dialogs.messages[0].text,
                      "Astronaut " + std::string(c.taken) +
                          " is already on the duty roster. Please give the applicant a name no other astronaut has.");
            EXPECT_EQ(roster::all(), before) << "nothing added or changed";
        } else {
            EXPECT_TRUE(services_.dialogs.messages.empty()) << services_.dialogs.messages.front().text;
            EXPECT_EQ(roster::otherNamed(c.name), 1);
        }
        roster::replaceAll(before);
    }
}

// Retiring the astronaut of a mission set up and not yet run tells which astronaut the mission
// has now; retiring another, or with no mission set up, tells nothing.
TEST_F(RosterWindowsTest, RetiringTheSetUpMissionsAstronautTellsWhoHasTheMissionNow) {
    struct Case {
        bool setUp;
        std::int32_t selected;
        const char* missionName;
        const char* retired;
        std::string told;  // empty: nothing
    };
    const Case cases[] = {
        {true, 1, "Sigma Lark", "Ada Quill",
         "The mission set up, Sigma Lark, had Astronaut Ada Quill. It now has Astronaut Cy \"Ace\" Moor; File > "
         "New Mission chooses another."},
        {true, 3, "", "Bram O'Neil",
         "The mission set up had Astronaut Bram O'Neil. It now has Astronaut Ada Quill; File > New Mission chooses "
         "another."},
        {true, 1, "", "Cy \"Ace\" Moor", ""},
        {false, 1, "", "Ada Quill", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retired);
        roster::keepUnsavedChanges(false);
        ASSERT_TRUE(g::loadAstroRoster());
        g::setupMission = c.setUp;
        g::selectedNumAstro = c.selected;
        g::missionName = c.missionName;
        services_.dialogs.messages.clear();
        DutyRosterWindow* w = openAndRetire(QString::fromStdString(c.retired));
        ASSERT_EQ(g::numAstro, 2);
        if (c.told.empty()) {
            EXPECT_TRUE(services_.dialogs.messages.empty());
        } else {
            ASSERT_EQ(services_.dialogs.messages.size(), 1u);
            EXPECT_EQ(services_.dialogs.messages[0].text, c.told);
        }
        w->button("Cancel")->click();
        QApplication::processEvents();
    }
    g::setupMission = false;
    g::missionName.clear();
}

// An astronaut an earlier version took at 600 kg (1323 lb) is edited like any other: the figures
// left as they were keep their stored values; a weight typed toward today's limit (1319 lb) is
// taken, one past what he weighs is refused at today's limit.
TEST_F(RosterWindowsTest, AnEarlierVersionsHeavyAstronautIsEditedAndATypedWeightKeepsTheLimit) {
    writeRoster(astronaut("Heavy Hob", "35", "1.8", "600"));
    DutyRosterWindow w;
    ASSERT_EQ(g::numAstro, 1);
    EXPECT_TRUE(services_.dialogs.messages.empty());
    struct Edit {
        const char* weight;
        const char* told;
        double weightKg;
    };
    const Edit edits[] = {
        {nullptr, "", 600.0},
        {"1400", "This applicant cannot fly: the weight is more than 1102 pounds, more than any astronaut could fly "
                 "with.", 600.0},
        {"1319", "", 598.28833603},
    };
    for (const auto& [weight, told, weightKg] : edits) {
        SCOPED_TRACE(weight != nullptr ? weight : "age only");
        services_.dialogs.messages.clear();
        services_.dialogs.answers = {true};
        w.rosterList()->setCurrentItem(w.rosterList()->topLevelItem(0));
        w.editMode = true;
        AddAstronautWindow dialog(w);
        dialog.ageField()->setText(QStringLiteral("36"));
        if (weight != nullptr) dialog.weightField()->setText(QString::fromLatin1(weight));
        dialog.submitClicked();
        EXPECT_DOUBLE_EQ(g::astroWeight[1], weightKg);
        if (*told == '\0') {
            EXPECT_EQ(g::astroAge[1], 36);
        } else {
            ASSERT_FALSE(services_.dialogs.messages.empty());
            EXPECT_EQ(services_.dialogs.messages.back().text, told);
        }
    }
}

// Copy A sets up a mission with the second astronaut; copy B retires the first and saves: A's
// Flight Assignments, opening, reads B's roster and the mission keeps its astronaut, with his
// body. When B retires him, A's opening tells which astronaut the mission has now.
TEST_F(RosterWindowsTest, TheSetUpMissionsAstronautIsFollowedAcrossAnotherCopysRetirements) {
    ASSERT_TRUE(g::loadAstroRoster());
    g::setupMission = true;
    g::missionName = "Sigma Lark";
    g::selectedNumAstro = 2;  // Cy
    writeRoster(astronaut("Cy \"Ace\" Moor", "35") + astronaut("Bram O'Neil", "9"));
    services_.dialogs.messages.clear();
    {
        DutyRosterWindow w;
        EXPECT_EQ(g::selectedNumAstro, 1);
        EXPECT_EQ(g::astroName[1], "Cy \"Ace\" Moor");
        EXPECT_EQ(g::astroAge[1], 35);
        EXPECT_TRUE(services_.dialogs.messages.empty());
        w.button("Cancel")->click();
    }
    writeRoster(astronaut("Bram O'Neil", "9"));
    {
        DutyRosterWindow w;
        EXPECT_EQ(g::selectedNumAstro, 1);
        ASSERT_EQ(services_.dialogs.messages.size(), 1u);
        EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Note);
        EXPECT_EQ(services_.dialogs.messages[0].text,
                  "Another copy of Zenora! retired Astronaut Cy \"Ace\" Moor from the roster. The mission set up, "
                  "Sigma Lark, had him. It now has Astronaut Bram O'Neil; File > New Mission chooses another.");
        w.button("Cancel")->click();
    }
    g::setupMission = false;
    g::missionName.clear();
}

TEST_F(RosterWindowsTest, AnEmptyRosterAsksForAnAstronautFirst) {
    writeRoster("");
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<AddAstronautWindow*>(modal);
        ASSERT_NE(dialog, nullptr);
        submitEveLark(*dialog);
    });
    DutyRosterWindow w;
    ASSERT_FALSE(services_.dialogs.messages.empty());
    EXPECT_EQ(services_.dialogs.messages[0].text, "There are no astronauts on the duty roster.\nYou must add at least one.");
    EXPECT_EQ(w.dateText()->text(), QStringLiteral("Status as of "));
    EXPECT_EQ(g::numAstro, 1);
    EXPECT_EQ(w.rosterList()->topLevelItemCount(), 1);
}

}  // namespace
