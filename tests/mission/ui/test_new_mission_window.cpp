// The "Mission Profile Editor" offscreen: its opening from the shared state, the mode chosen by
// the user or by code, the Failures tab's arrangement, the time fields, the steppers and Done.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <cstdint>
#include <vector>

#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/mission/setup/steppers.hpp"
#include "sim/mission/ui/new_mission_window.hpp"
#include "platform/base/numbers.hpp"
#include "sim/state/time_units.hpp"
#include "sim/state/weather_choice.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/mission/ui/setup_fixture.hpp"

namespace {

namespace g = globals;
namespace traj = trajectoryMethods;
using missionui::NewMissionWindow;

// Builds the profile editor offscreen and drives it through its named controls, then checks two
// things against each other: what the controls show and what the shared globals hold. The window
// reads those globals while it is constructed, so a test that wants a given starting state sets it
// before creating the window. The base fixture's SetUp resets the state once per test, not per
// turn of a loop inside a test. Controls are set either directly, as code would do it, or through
// choose(), which sends a mouse press first; for the mission type the two have different results.
// Several fields catch up only when their tab comes to the front.
class NewMissionWindowTest : public setup_testing::SetupWindowsTest {
protected:
    // Visible on its page (the page itself may be behind another tab).
    static bool shown(NewMissionWindow& w, std::string_view name) {
        // isHidden() is true only for a control that was itself hidden, whereas isVisible() would
        // be false for everything on a page behind another tab or in a window that was not shown.
        // A name without a control counts as not shown.
        QWidget* c = w.control(name);
        return c != nullptr && !c->isHidden();
    }
    static QComboBox* popup(NewMissionWindow& w, std::string_view name) { return w.control<QComboBox>(name); }
    static QCheckBox* box(NewMissionWindow& w, std::string_view name) { return w.control<QCheckBox>(name); }
    static QLineEdit* text(NewMissionWindow& w, std::string_view name) { return w.control<QLineEdit>(name); }
    // The next of the window's controls in the keyboard order (a control's own parts skipped).
    static QWidget* nextControl(NewMissionWindow& w, std::string_view name) {
        QWidget* next = w.control(name)->nextInFocusChain();
        // Qt's focus chain is a ring, so the walk ends at the latest when it is back at the
        // starting control. A widget is passed over when looking up its own object name does not
        // give that same widget, as for the inner parts of a control, or when its focus policy
        // lacks the Tab bit.
        while (next != w.control(name) && (w.control(next->objectName().toStdString()) != next ||
                                           (next->focusPolicy() & Qt::TabFocus) == 0)) {
            next = next->nextInFocusChain();
        }
        return next;
    }
    // The user picks a row of a popup with the mouse.
    static void choose(NewMissionWindow& w, std::string_view name, int row) {
        // The press has to come before the index change: it is what tells a user's choice from one
        // made by code. Qt signals no index change when the row is already the current one, so
        // picking the current row does nothing.
        press(popup(w, name));
        popup(w, name)->setCurrentIndex(row);
    }
};

TEST_F(NewMissionWindowTest, OpeningShowsTheDefaultMissionAndWhatTheStateKeeps) {
    // What an earlier setup or a profile left: kept are the difficulty, the failures and the
    // metric preference; the mission settings go back to their defaults.
    g::difficulty = "Easy";
    g::SimulatorMode = "Orbital";
    g::simStartPoint = "On Orbit";
    g::missionName = "Old";
    g::selectedNumAstro = 3;
    weatherMethods::ascentCondition = 2;
    g::enableMetric = true;
    g::ascsFailure = true;
    g::ascsFailureSetTime = 600;
    g::drogueFailure = true;

    // Everything set above must be in place before this line, since construction both resets the
    // mission settings and fills the controls from what is kept.
    NewMissionWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mission Profile Editor"));
    EXPECT_EQ(popup(w, "modeCtl")->currentText(), QStringLiteral("Sub-Orbital"));
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
    // Sub-Orbital has a single start point and shows StartingPointText; Orbital has three rows and
    // hides that label.
    ASSERT_EQ(popup(w, "simStartPointCtl")->count(), 1);
    EXPECT_EQ(popup(w, "simStartPointCtl")->currentText(), QStringLiteral("Launch"));
    EXPECT_TRUE(shown(w, "StartingPointText"));
    EXPECT_EQ(text(w, "missName")->text(), QString());
    EXPECT_EQ(popup(w, "rosterListCtl")->count(), 6);
    EXPECT_EQ(popup(w, "rosterListCtl")->currentIndex(), 0);
    // The stored number is the popup's row plus one: row 0 gives 1 here, and row 2 gives 3 in the
    // test of Done.
    EXPECT_EQ(g::selectedNumAstro, 1);
    EXPECT_EQ(popup(w, "ascentWeatherCtl")->currentIndex(), 0);
    EXPECT_EQ(weatherMethods::ascentCondition, 0);
    EXPECT_EQ(popup(w, "difficultyCtl")->currentText(), QStringLiteral("Easy"));
    EXPECT_FALSE(w.control("autoFailureCtl")->isEnabled());
    EXPECT_FALSE(w.control("autoFailureHideCtl")->isEnabled());
    EXPECT_FALSE(w.control("failureText")->isEnabled());
    // Spacecraft and booster of the default mode, in the metric units.
    EXPECT_EQ(popup(w, "spacecraftNumCtl")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(text(w, "capsuleNameFld")->text(), QStringLiteral("Freedom 7"));
    EXPECT_EQ(text(w, "capsuleMassFld")->text(), QStringLiteral("1290"));
    EXPECT_EQ(w.control<QLabel>("spacecraftMassUnits")->text(), QStringLiteral("Kg"));
    EXPECT_EQ(w.control<QLabel>("BoosterName")->text(), QStringLiteral("Redstone"));
    EXPECT_EQ(reportMethods::booster, "Redstone");
    EXPECT_EQ(text(w, "boosterThrustFld")->text(), QStringLiteral("346961"));
    EXPECT_EQ(w.control<QLabel>("boosterThrustUnits")->text(), QStringLiteral("N @ Sea Level"));
    EXPECT_FALSE(shown(w, "sustainThrustFld"));
    EXPECT_FALSE(shown(w, "atlasInfoText"));
    // The failures as the state holds them.
    EXPECT_TRUE(box(w, "ascsFailureCtl")->isChecked());
    EXPECT_EQ(text(w, "ascsFailureFld")->text(), QStringLiteral("00:10:00"));
    EXPECT_TRUE(box(w, "drogueFailureCtl")->isChecked());
    // Filling the field with 00:10:00 must not disturb the stored second, although a change of the
    // field's text is also what stores a time.
    EXPECT_EQ(g::ascsFailureSetTime, 600);
    EXPECT_FALSE(w.modeUpdated());
    // The keyboard order as laid out: the mission type first, then the name.
    EXPECT_EQ(nextControl(w, "modeCtl"), w.control("missName"));
    EXPECT_EQ(nextControl(w, "rosterListCtl"), w.control("autoFailureCtl"));
    // The sub-orbital ground network was read.
    EXPECT_GT(commMethods::stationID.size(), 1u);
}

// The stored name matches no row of the popup, and opening the window must not replace it with the
// name of whichever row is current. Such a name also leaves failure generation enabled, unlike
// "Easy" in the test above.
TEST_F(NewMissionWindowTest, ADifficultyOfNoRowIsLeftAsItIs) {
    g::difficulty = "Hard";
    NewMissionWindow w;
    EXPECT_EQ(g::difficulty, "Hard");
    EXPECT_TRUE(w.control("autoFailureCtl")->isEnabled());
}

TEST_F(NewMissionWindowTest, TheUsersModeChoiceLoadsTheVehicleAndACodeChoiceKeepsIt) {
    NewMissionWindow w;
    w.control("boosterThrustCtl")->findChild<QToolButton*>("boosterThrustCtlUp")->click();
    EXPECT_EQ(traj::boosterThrust, 346961 + 220);
    // The state stays in newtons whatever units are shown: 346961 + 220 = 347181 N, which times
    // 0.2248 is 78046.3 and is shown as 78046 pounds.
    EXPECT_EQ(text(w, "boosterThrustFld")->text(), QStringLiteral("78046"));

    // Chosen by code (as a refresh does): the vehicle values stay.
    popup(w, "modeCtl")->setCurrentIndex(1);
    EXPECT_EQ(g::SimulatorMode, "Orbital");
    EXPECT_EQ(reportMethods::booster, "Atlas");
    // The 220 N added by the stepper is the witness here: had the Atlas defaults been loaded, the
    // thrust would be 1371003. The mode, the booster's name and the start points follow the new
    // mode all the same.
    EXPECT_EQ(traj::boosterThrust, 346961 + 220);
    EXPECT_EQ(traj::capsuleNumber, "7");
    ASSERT_EQ(popup(w, "simStartPointCtl")->count(), 3);
    // "Launch" is row 0 in Sub-Orbital but row 1 in Orbital, where the countdown comes first, so
    // it has to be selected by its text and not by its row.
    EXPECT_EQ(popup(w, "simStartPointCtl")->currentText(), QStringLiteral("Launch"));
    EXPECT_FALSE(shown(w, "StartingPointText"));
    EXPECT_TRUE(shown(w, "sustainThrustFld"));

    // Chosen by the user: the Atlas and spacecraft 13.
    choose(w, "modeCtl", 0);
    // Row 1 was already current from the choice made by code, so the user has to go to row 0 first
    // for this pick to count as a change.
    choose(w, "modeCtl", 1);
    EXPECT_EQ(traj::boosterThrust, 1371003);
    EXPECT_EQ(traj::capsuleNumber, "13");
    EXPECT_EQ(popup(w, "spacecraftNumCtl")->currentText(), QStringLiteral("13"));
    EXPECT_EQ(text(w, "capsuleNameFld")->text(), QStringLiteral("Friendship 7"));
    EXPECT_EQ(text(w, "boosterThrustFld")->text(), QStringLiteral("308201"));
    EXPECT_EQ(w.control<QLabel>("boosterThrustUnits")->text(), QStringLiteral("Lbs. @ Sea Level"));
    EXPECT_FALSE(w.modeUpdated());

    // On Orbit, then back to Sub-Orbital: the start point is "Launch" again.
    popup(w, "simStartPointCtl")->setCurrentIndex(2);
    EXPECT_EQ(g::simStartPoint, "On Orbit");
    choose(w, "modeCtl", 0);
    EXPECT_EQ(g::simStartPoint, "Launch");
    EXPECT_EQ(traj::capsuleNumber, "7");
    choose(w, "modeCtl", 1);
    EXPECT_EQ(popup(w, "simStartPointCtl")->currentText(), QStringLiteral("Launch"));
}

// A change of mission type by the user shows the vehicle with the spacecraft and tower it
// now carries, and so does another spacecraft picked on the Spacecraft tab.
TEST_F(NewMissionWindowTest, TheVehicleMassShownIsTheSumOfTheVehicleShown) {
    // Adds up the live values at each call, so the expected mass follows whatever vehicle the
    // latest step loaded.
    const auto parts = [] {
        return traj::boosterEmptyMass + traj::sustainerEmptyMass + traj::capsuleMass + traj::towerMass +
               traj::vehicleFuelMass;
    };
    g::enableMetric = true;
    NewMissionWindow w;
    struct Step {
        const char* what;
        const char* control;
        int row;
    };
    // The steps build on each other: spacecraft 18 is picked on the Atlas that the first step
    // loaded, and the last step has to bring back the Atlas's own default spacecraft.
    const Step steps[] = {{"to Orbital", "modeCtl", 1},
                          {"spacecraft 18", "spacecraftNumCtl", 3},
                          {"back to Sub-Orbital", "modeCtl", 0},
                          {"Orbital again", "modeCtl", 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        choose(w, step.control, step.row);
        w.control<QTabWidget>("newMissionTabPanel")->setCurrentIndex(2);
        EXPECT_DOUBLE_EQ(traj::vehicleMass, parts());
        EXPECT_EQ(text(w, "VehicleMassFld")->text().toStdString(), missionSetup::boosterMassText(parts()));
        // Going back to the first tab makes the next setCurrentIndex(2) a real change; without it
        // Qt would signal nothing and the booster page would not be refreshed for the next step.
        w.control<QTabWidget>("newMissionTabPanel")->setCurrentIndex(0);
    }
    // The Atlas worked out by hand: propellant 130 * 687 + 172 * 135.36 = 112591.92 kg, empty
    // stages 3050 + 2347, tower 580 and spacecraft 1355 make 119923.92 kg. This catches a part
    // that is wrong in both the state and the sum above.
    EXPECT_EQ(text(w, "VehicleMassFld")->text().toStdString(), missionSetup::boosterMassText(119923.92));
    g::enableMetric = false;
}

TEST_F(NewMissionWindowTest, FailuresTabArrangementByStartPointBoosterAndHideFailures) {
    struct Case {
        const char* what;
        bool orbital;
        int startRow;
        bool hide;
        // Expected: roll row shown, ascent rows enabled, caption, anything shown at all.
        bool rollShown;
        bool ascentEnabled;
        const char* caption;
        bool pageShown;
    };
    const Case cases[] = {
        {"Redstone at launch", false, 0, false, false, true, "Engine Pump Failure", true},
        {"Atlas at countdown", true, 0, false, true, true, "Single Booster Engine Failure", true},
        {"Atlas at launch", true, 1, false, true, true, "Single Booster Engine Failure", true},
        {"Atlas on orbit", true, 2, false, true, false, nullptr, true},
        {"Hide Failures", true, 1, true, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewMissionWindow w;
        // Set after the window has read the state, so in the first case a ticked box below must
        // come from a later refresh. Later cases start with the flags already on, as nothing
        // resets the state between turns.
        g::ascsFailure = true;
        g::jettTowerFailure = true;
        if (c.orbital) choose(w, "modeCtl", 1);
        // The start point must be set after the mode, because a change of mode refills this popup
        // and puts it back at "Launch".
        popup(w, "simStartPointCtl")->setCurrentIndex(c.startRow);
        box(w, "autoFailureHideCtl")->setChecked(c.hide);
        // Read before the Failures tab is brought to the front, as that refresh is what sets the
        // caption; on orbit it has to leave this text alone.
        const QString before = box(w, "singleEngineBoosterFailureCtl")->text();
        w.control<QTabWidget>("newMissionTabPanel")->setCurrentIndex(3);

        EXPECT_EQ(shown(w, "clearFailures"), c.pageShown);
        EXPECT_EQ(shown(w, "ascsFailureCtl"), c.pageShown);
        EXPECT_EQ(shown(w, "retro1FailureCtl"), c.pageShown);
        EXPECT_EQ(shown(w, "SystemFailuresText"), c.pageShown);
        if (!c.pageShown) {
            EXPECT_TRUE(g::ascsFailure) << "hiding changes no failure";
            continue;
        }
        EXPECT_TRUE(box(w, "ascsFailureCtl")->isChecked());
        EXPECT_EQ(shown(w, "boosterRollProgramFailureCtl"), c.rollShown);
        EXPECT_EQ(shown(w, "boosterRollProgramFailureFld"), c.rollShown);
        // The roll row needs both conditions: on the Redstone it is hidden and disabled though the
        // other ascent rows are enabled, and for the Atlas on orbit it is shown but disabled.
        EXPECT_EQ(w.control("boosterRollProgramFailureCtl")->isEnabled(), c.ascentEnabled && c.rollShown);
        for (const char* name : {"singleEngineBoosterFailureCtl", "boosterPitchProgramFailureFld", "towerJettFailureCtl",
                                 "capSepFailureCtl"}) {
            EXPECT_TRUE(shown(w, name)) << name;
            EXPECT_EQ(w.control(name)->isEnabled(), c.ascentEnabled) << name;
        }
        // These failures belong to the return, so they stay available even when the mission starts
        // on orbit and the ascent rows are disabled.
        EXPECT_TRUE(w.control("retroSeqFailureCtl")->isEnabled());
        EXPECT_TRUE(w.control("drogueFailureCtl")->isEnabled());
        const QString caption = box(w, "singleEngineBoosterFailureCtl")->text();
        if (c.caption != nullptr) {
            EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        } else {
            EXPECT_EQ(caption, before) << "on orbit the caption is left as it was";
        }
        if (c.ascentEnabled) {
            EXPECT_TRUE(box(w, "towerJettFailureCtl")->isChecked());
        }
    }
}

TEST_F(NewMissionWindowTest, TimeFieldsStoreWhileTypingAndRefuseABadTimeOnLeaving) {
    NewMissionWindow w;
    QLineEdit* f = text(w, "ascsFailureFld");
    f->clear();
    const std::string typed = "01:30:00";
    for (std::size_t i = 1; i <= typed.size(); ++i) {
        f->setText(QString::fromStdString(typed.substr(0, i)));
        // Each prefix stores -1, so a half-typed time never leaves a plausible second behind. Only
        // the full eight characters give 1 * 3600 + 30 * 60 = 5400.
        EXPECT_EQ(g::ascsFailureSetTime, i < typed.size() ? -1 : 5400) << i;
    }
    focusOut(f);
    EXPECT_TRUE(services_.dialogs.messages.empty());
    EXPECT_EQ(g::ascsFailureSetTime, 5400);

    // One entry for each kind of refusal: an hour of one digit, minutes past 59, and a sign in an
    // entry of the right length. The messages are cleared each turn so that the count of one
    // belongs to that entry alone.
    for (const char* bad : {"1:30:00", "00:60:00", "-1:00:00"}) {
        services_.dialogs.messages.clear();
        f->setText(QString::fromLatin1(bad));
        EXPECT_LT(g::ascsFailureSetTime, 0) << bad;
        focusOut(f);
        EXPECT_EQ(f->text(), QStringLiteral("00:00:00")) << bad;
        EXPECT_EQ(g::ascsFailureSetTime, 0) << bad;
        ASSERT_EQ(services_.dialogs.messages.size(), 1u) << bad;
        EXPECT_EQ(services_.dialogs.messages[0].text, "Please place time in the format HH:MM:SS.");
    }
    f->setText(QStringLiteral("99:59:59"));
    focusOut(f);
    // The latest time eight characters can hold: 99 * 3600 + 59 * 60 + 59 = 359999.
    EXPECT_EQ(g::ascsFailureSetTime, 359999);
    EXPECT_EQ(f->maxLength(), 8);

    // A failure with no second set shows lift-off's, and checking its box arms it there; a box
    // whose failure has a second keeps it.
    EXPECT_FALSE(g::marked(g::sysAFailureSetTime));
    // A failure without a second and one set for second 0 look the same in the field; only the
    // stored value tells them apart, which is why the state is checked as well.
    EXPECT_EQ(text(w, "sysAFailureFld")->text(), QStringLiteral("00:00:00"));
    box(w, "sysAFailureCtl")->setChecked(true);
    EXPECT_TRUE(g::sysAFailure);
    EXPECT_EQ(g::sysAFailureSetTime, 0);
    box(w, "ascsFailureCtl")->setChecked(true);
    EXPECT_EQ(g::ascsFailureSetTime, 359999);
    // Clear Failures: every failure off and without a second, every field back at lift-off's.
    w.control<QPushButton>("clearFailures")->click();
    EXPECT_FALSE(g::ascsFailure);
    EXPECT_FALSE(g::marked(g::ascsFailureSetTime));
    EXPECT_EQ(f->text(), QStringLiteral("00:00:00"));
}

TEST_F(NewMissionWindowTest, GeneratedFailuresShowWhenTheFailuresTabComesToTheFront) {
    NewMissionWindow w;
    popup(w, "difficultyCtl")->setCurrentIndex(2);
    EXPECT_TRUE(w.control("autoFailureCtl")->isEnabled());
    w.control<QPushButton>("autoFailureCtl")->click();
    EXPECT_TRUE(g::programmerFailure);
    EXPECT_FALSE(box(w, "programmerFailureCtl")->isChecked()) << "shown at the next refresh";
    w.control<QTabWidget>("newMissionTabPanel")->setCurrentIndex(3);
    EXPECT_TRUE(box(w, "programmerFailureCtl")->isChecked());
    EXPECT_EQ(text(w, "programmerFailureFld")->text(), QString::fromStdString(g::sec2Time(g::programmerFailureSetTime)));

    w.control<QPushButton>("clearFailures")->click();
    EXPECT_FALSE(g::programmerFailure);
    EXPECT_FALSE(box(w, "programmerFailureCtl")->isChecked());
    EXPECT_EQ(text(w, "programmerFailureFld")->text(), QStringLiteral("00:00:00"));
}

TEST_F(NewMissionWindowTest, GeneratedFailureTimesSurviveDoneShownOrHidden) {
    // Generate then Done, with the Failures tab never brought to the front, brought to the front,
    // and with "Hide Failures" ticked: the drawn times are what the mission starts with.
    struct Case {
        const char* name;
        bool hide;
        bool showTab;
    };
    for (const Case& c : {Case{"tab never shown", false, false}, Case{"tab shown", false, true},
                          Case{"failures hidden", true, true}}) {
        NewMissionWindow w;
        popup(w, "difficultyCtl")->setCurrentIndex(2);
        box(w, "autoFailureHideCtl")->setChecked(c.hide);
        w.control<QPushButton>("autoFailureCtl")->click();
        if (c.showTab) w.control<QTabWidget>("newMissionTabPanel")->setCurrentIndex(3);
        std::vector<std::int32_t> drawn;
        // The times are drawn anew for each case, so they are recorded here and compared after
        // Done. Failures without a time are skipped in this loop and in the one below alike, which
        // keeps the index i in step with the catalogue.
        for (const missionSetup::FailureRow& row : missionSetup::failureCatalogue()) {
            if (row.time != nullptr) drawn.push_back(*row.time);
        }
        // Guards against an empty comparison: if nothing had been drawn, unchanged times would
        // prove nothing.
        ASSERT_GT(g::programmerFailureSetTime, 0) << c.name << ": the programmer is always drawn at Difficult";
        w.control<QPushButton>("Done")->click();
        EXPECT_TRUE(g::setupMission) << c.name;
        std::size_t i = 0;
        for (const missionSetup::FailureRow& row : missionSetup::failureCatalogue()) {
            if (row.time == nullptr) continue;
            EXPECT_EQ(*row.time, drawn[i++]) << c.name << ": " << row.flagName;
        }
    }
}

TEST_F(NewMissionWindowTest, DoneFinishesTheSetupAndCommitsTheFocusedTimeField) {
    NewMissionWindow w;
    text(w, "missName")->setText(QStringLiteral("Dawn"));
    EXPECT_EQ(g::missionName, "Dawn");
    popup(w, "difficultyCtl")->setCurrentIndex(2);
    popup(w, "rosterListCtl")->setCurrentIndex(2);
    popup(w, "descentWeatherCtl")->setCurrentIndex(3);
    box(w, "ascsFailureCtl")->setChecked(true);
    // A time still being typed when Done is pressed: refused, the window stays.
    text(w, "ascsFailureFld")->setText(QStringLiteral("00:1"));
    // A click made by code does not move the focus, so the field gets no focus-out from it and
    // Done itself has to check the entry. The refusal resets the time to 0 instead of leaving the
    // negative value of a half-typed entry.
    w.control<QPushButton>("Done")->click();
    EXPECT_FALSE(g::setupMission);
    EXPECT_EQ(g::ascsFailureSetTime, 0);
    EXPECT_EQ(text(w, "ascsFailureFld")->text(), QStringLiteral("00:00:00"));
    ASSERT_FALSE(services_.dialogs.messages.empty());
    EXPECT_EQ(services_.dialogs.messages.back().text, "Please place time in the format HH:MM:SS.");

    text(w, "ascsFailureFld")->setText(QStringLiteral("00:10:00"));
    w.control<QPushButton>("Done")->click();
    EXPECT_TRUE(g::setupMission);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(g::ascsFailureSetTime, 600);
    EXPECT_EQ(g::selectedNumAstro, 3);
    // The weather is stored as the row itself, without the offset of one that the astronaut number
    // has.
    EXPECT_EQ(weatherMethods::descentCondition, 3);
    EXPECT_EQ(g::difficulty, "Difficult");
    EXPECT_EQ(g::externalHeatInputFactor, 2.0) << "the difficulty's constants applied";
}

TEST_F(NewMissionWindowTest, StepperAtItsEndStaysAndSpacecraftNumberAppliesItsEntry) {
    NewMissionWindow w;
    auto* up = w.control("boosterBurnDurCtl")->findChild<QToolButton*>("boosterBurnDurCtlUp");
    for (int i = 0; i < 15; ++i) up->click();
    // The burn starts at the Redstone's 150 seconds and stops at 160 before the fifteen clicks are
    // used up; the surplus clicks change nothing. The propellant follows the burn time: 160 *
    // 163.3 = 26128 kg, shown in pounds.
    EXPECT_EQ(traj::boosterCutoffTime, 160);
    EXPECT_EQ(text(w, "boosterBurnDurFld")->text(), QStringLiteral("160"));
    EXPECT_EQ(text(w, "vehicleFuelMassFld")->text(),
              QString::fromStdString(zenora::formatDouble(globals::kg2lbs(160 * 163.3))));

    popup(w, "spacecraftNumCtl")->setCurrentIndex(4);
    // Unlike the mission type, a spacecraft number takes effect even when the row is set by code,
    // without a mouse press.
    EXPECT_EQ(traj::capsuleNumber, "16");
    EXPECT_EQ(text(w, "capsuleNameFld")->text(), QStringLiteral("Sigma 7"));
    EXPECT_EQ(text(w, "capsuleMassFld")->text(), QStringLiteral("3023"));
    EXPECT_EQ(w.control<QLabel>("spacecraftMassUnits")->text(), QStringLiteral("Lbs"));
    w.control<QPushButton>("useCapsuleDefaults")->click();
    EXPECT_EQ(popup(w, "spacecraftNumCtl")->currentText(), QStringLiteral("7"));
    // The Sub-Orbital default is spacecraft 7 at 1290 kg, and 1290 * 2.2 = 2838 pounds. Spacecraft
    // 16 above is rounded: 1374 * 2.2 = 3022.8 is shown as 3023.
    EXPECT_EQ(text(w, "capsuleMassFld")->text(), QStringLiteral("2838"));

    // On Orbit: the editors give way to their notes.
    choose(w, "modeCtl", 1);
    popup(w, "simStartPointCtl")->setCurrentIndex(2);
    // Refreshes the two pages directly, without bringing their tabs to the front.
    w.updateTab(1);
    w.updateTab(2);
    EXPECT_TRUE(shown(w, "noCapsuleText"));
    EXPECT_FALSE(shown(w, "spacecraftNumCtl"));
    EXPECT_TRUE(shown(w, "noBoosterText"));
    EXPECT_FALSE(shown(w, "boosterThrustFld"));
    // An index beyond the tabs used in these tests; the call only has to return, and nothing is
    // checked after it.
    w.updateTab(7);
}

}  // namespace
