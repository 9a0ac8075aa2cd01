// What a flight holds besides its instruments' values travels in the saved mission too: what a
// fuse at OFF took away, the roster credit of a report already shown, the spoken checklist of a
// countdown and a roger it has not yet taken. Each flight is saved with File > Save Mission,
// the simulator reset, the file opened with File > Open and the flight taken on, as a user would.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "sim/app/commands.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/keyboard_commands.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "platform/base/files.hpp"
#include "sim/loop/tasks/checklist.hpp"
#include "sim/panels/comm_panel.hpp"
#include "sim/panels/fuse_panel.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "xml/toolkit_globals.hpp"

namespace g = globals;

namespace {

class SavedFlightState : public flow::FlowTest {
protected:
    bool command(const char* name) { return app::commandHandlers().at(name)(); }

    // File > Save Mission to `name` in the test's folder; the hold then takes effect.
    std::filesystem::path save(const std::string& name) {
        const auto file = folder_ / name;
        services.dialogs.files = {file};
        command("FileSaveMission");
        EXPECT_TRUE(std::filesystem::exists(file));
        runFor(g::holdPhraseWaitLimitS + 0.5);
        return file;
    }

    // Simulation > Reset, then File > Open of `file`.
    void resetAndOpen(const std::filesystem::path& file) {
        services.dialogs.answers = {true};
        app::SimulationReset();
        ASSERT_EQ(g::status, "off");
        services.dialogs.files = {file};
        services.dialogs.messages.clear();
        command("FileOpenMissionProfile");
        ASSERT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
    }

    // Firings 2 ms apart as runFor makes them, each radio phrase heard to its end in the step
    // that plays it (the fake sound service plays a sound until it is stopped).
    void hearFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.002 + 0.5); ++i) {
            runFor(0.002);
            if (!commMethods::currCommSnd.empty()) services.sound.stop(commMethods::currCommSnd);
        }
    }

    // Simulation > Continue; on the pad of a countdown the count picks up once its sound played.
    void continueFlight() {
        app::SimulationHold();
        for (int i = 0; i < 10'000 && g::holdPending(); ++i) runFor(0.002);
        ASSERT_EQ(g::status, "on");
    }
};

// A fuse moved to OFF takes its function away; back at normal it gives back what the mission
// had. Saved and opened while the fuses stand at OFF, the flight still gives it back: the
// retro sequence and the telemetry work again, the manual retrofire is allowed again.
TEST_F(SavedFlightState, FusesSavedAtOffGiveBackAtNormalAfterOpenWhatTheyTookAway) {
    namespace zp = zenora::panels;
    struct Fuse {
        const char* name;
        zp::PanelTable& (*table)();
        int x, towardOffY, towardNormalY;
        const std::int32_t* position;
        std::int32_t normal, off;
        std::function<std::string()> function;  // what the fuse takes away, as text
    };
    const auto flag = [](const bool* value) { return [value] { return std::string(*value ? "failed" : "works"); }; };
    const Fuse fuses[] = {
        {"emerRetroSeqFuse", zp::fuseTable, 14, 20, 5, &zenora::fusePanel.emerRetroSeqFusePos, 0, 1,
         flag(&g::retroSeqFailure)},
        {"tlmHiFreqFuse", zp::fuseTable, 14, 20, 5, &zenora::fusePanel.tlmHiFreqFusePos, 0, 1,
         [] { return g::telemetryStatus; }},
        {"retroManFuse", zp::commTable, 5, 15, 14, &zenora::communicationsPanel.retroManFusePos, 0, 1,
         flag(&g::fireRetroFailure)},
    };
    const auto click = [](const Fuse& fuse, int y) { panel_testing::click(fuse.table(), fuse.name, fuse.x, y); };

    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runFor(20);
    std::vector<std::string> before;
    for (const Fuse& fuse : fuses) {
        for (int i = 0; i < 3 && *fuse.position != fuse.normal; ++i) click(fuse, fuse.towardNormalY);
        ASSERT_EQ(*fuse.position, fuse.normal) << fuse.name;
        before.push_back(fuse.function());
        click(fuse, fuse.towardOffY);
        ASSERT_EQ(*fuse.position, fuse.off) << fuse.name;
        ASSERT_NE(fuse.function(), before.back()) << fuse.name << " at OFF takes its function away";
    }

    const auto file = save("Mission fuses off.xml");
    resetAndOpen(file);
    continueFlight();
    for (std::size_t i = 0; i < std::size(fuses); ++i) {
        const Fuse& fuse = fuses[i];
        EXPECT_EQ(*fuse.position, fuse.off) << fuse.name;
        EXPECT_NE(fuse.function(), before[i]) << fuse.name << " still at OFF after Open";
        click(fuse, fuse.towardNormalY);
        ASSERT_EQ(*fuse.position, fuse.normal) << fuse.name;
        EXPECT_EQ(fuse.function(), before[i]) << fuse.name << " back at normal gives back what the mission had";
    }
}

// The report of an ended flight credits the flight to the astronaut's roster entry once. Saved
// after its report and opened, the ended flight's report shown again credits nothing more.
TEST_F(SavedFlightState, AnEndedFlightSavedAfterItsReportAndOpenedCreditsTheRosterOnce) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_TRUE(app::SimulationRun());
    runFor(30);
    services.dialogs.answers = {true};
    app::SimulationEnd();
    ASSERT_EQ(g::status, "end");
    const int missions = g::astroMissions[1];
    ASSERT_TRUE(reportMethods::createMissionReport("first.htm", false));
    ASSERT_EQ(g::astroMissions[1], missions + 1);
    const auto hours = g::astroFlightHours[1];
    const auto rating = g::astroRating[1];

    const auto file = save("Mission ended.xml");
    resetAndOpen(file);
    ASSERT_EQ(g::status, "end");
    ASSERT_EQ(g::astroMissions[1], missions + 1) << "the roster as the report left it";
    ASSERT_TRUE(reportMethods::createMissionReport("again.htm", false));
    EXPECT_EQ(g::astroMissions[1], missions + 1);
    EXPECT_EQ(g::astroFlightHours[1], hours);
    EXPECT_EQ(g::astroRating[1], rating);
}

// A countdown saved while the spoken checklist waits for the astronaut's roger, given just
// before the save: opened, the checklist stands on the same item, and on Continue the roger
// answers it ("copy") and the next item follows, as in the flight that was not saved.
TEST_F(SavedFlightState, ACountdownSavedWhileTheChecklistWaitsOpensWithTheChecklistAndTheRoger) {
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Countdown");
    ASSERT_TRUE(app::SimulationRun());
    const auto waitingOnASecondItem = [] {
        const ChecklistUpdateClass* list = currentChecklist();
        return list != nullptr && list->ChecklistActive && list->Waiting && list->CurrentItemIndex >= 2 &&
               commMethods::commDone();
    };
    for (int i = 0; i < 300'000 && !waitingOnASecondItem(); ++i) hearFor(0.002);
    ASSERT_TRUE(waitingOnASecondItem()) << g::currTime;
    const std::int32_t item = currentChecklist()->CurrentItemIndex;
    command("TransmitRoger");
    ASSERT_TRUE(commMethods::rogerFlag);

    const auto file = save("Mission countdown.xml");
    resetAndOpen(file);
    const ChecklistUpdateClass* list = currentChecklist();
    ASSERT_NE(list, nullptr) << "the countdown's checklist";
    EXPECT_TRUE(list->ChecklistActive);
    EXPECT_TRUE(list->Waiting);
    EXPECT_EQ(list->CurrentItemIndex, item);
    EXPECT_GT(list->ItemCnt, item) << "its items read again";
    EXPECT_TRUE(commMethods::rogerFlag);

    services.sound.calls.clear();
    continueFlight();
    hearFor(1.0);
    list = currentChecklist();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->CurrentItemIndex, item + 1) << "the roger answered the item without its wait";
    bool copied = false;
    for (const std::string& call : services.sound.calls) copied = copied || call.find("copy") != std::string::npos;
    EXPECT_TRUE(copied) << "the ground's \"copy\" is heard";
}

// A flight aborted at 60 s, in firings 50 ms apart with Fast Fwd, saved at the moment the parts
// released at the abort have spent their lives but still show: the file holds them shown with
// no life left, and opened they show as saved; the mission saved again is the very file.
TEST_F(SavedFlightState, PartsSavedAsTheirLivesEndOpenAsTheyShowed) {
    namespace z3 = zno3DGlobals;
    openProgram();
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    const auto spentButShown = [] {
        std::vector<int> slots;
        for (int slot = 1; slot <= z3::kLastPartSlot; ++slot) {
            const zno3dObject& part = z3::requirePart(slot);
            if (part.jettisoned && part.visible && part.lifeTime < 1e-6) slots.push_back(slot);
        }
        return slots;
    };
    for (int i = 0; i < 100'000 && g::status != "end" && (!g::marked(g::abortTime) || spentButShown().empty()); ++i) {
        if (g::status == "on" && app::menu().item("SimulationFastFwd").enabled) app::SimulationFastFwd();
        windows.clock.advance(0.05);
        g::mlt->fire();
        if (g::currTime >= 60 && !g::marked(g::abortTime)) inputMethods::keyboardInputUpdate("a", {});
    }
    const std::vector<int> spent = spentButShown();
    ASSERT_FALSE(spent.empty()) << "at " << g::currTime << " s";
    for (int slot : spent) EXPECT_EQ(z3::requirePart(slot).lifeTime, 0.0) << "part " << slot;

    const auto file = save("Mission parts spent.xml");
    resetAndOpen(file);
    for (int slot : spent) EXPECT_TRUE(z3::requirePart(slot).visible) << "part " << slot << " shows as saved";
    namespace x = zenora::xml;
    x::XML2ToolkitGlobals::useXML2Formatting = true;
    const missionSaveMethods::LoopPlace loop{g::mlt->internalTime, g::mlt->SecondTimer};
    const std::string again = x::XML2ToolkitGlobals::utf8ToLatin1(
        missionSaveMethods::missionDocument(loop)->getXML2String() + x::XML2ToolkitGlobals::xml2LineBreak());
    EXPECT_TRUE(again == zenora::readWholeFile(file)) << "saved again after Open, the very file";
}

// The axis window as the input code sees it, shown while the object lives, with where each
// marker stands (1 the centre).
struct AxisMarkers final : inputMethods::AxisDisplay {
    static std::map<inputMethods::Axis, double> centred() {
        return {{inputMethods::Axis::Pitch, 1.0}, {inputMethods::Axis::Yaw, 1.0}, {inputMethods::Axis::Roll, 1.0}};
    }
    AxisMarkers() { inputMethods::setAxisDisplay(this); }
    ~AxisMarkers() override { inputMethods::setAxisDisplay(nullptr); }
    AxisMarkers(const AxisMarkers&) = delete;
    AxisMarkers& operator=(const AxisMarkers&) = delete;

    std::map<inputMethods::Axis, double> at = centred();
    bool isVisible() const override { return true; }
    void setGauge(inputMethods::Axis axis, double value) override { at[axis] = value; }
    void centreGauges() override {
        for (auto& [axis, value] : at) value = 1.0;
    }
};

// The keyboard stick is the user's hand, not the flight's: deflected in one flight, it does not
// fly the next. Every new flight starts with it centred and the axis window showing the centre:
// after Simulation > Reset in flight, File > New Mission, and File > Open of a mission saved in
// flight.
TEST_F(SavedFlightState, EveryNewFlightStartsWithTheStickCentred) {
    AxisMarkers markers;
    openProgram();
    startupCode::setupDefaultMission("Orbital", "Launch");
    ASSERT_TRUE(app::SimulationRun());
    runFor(1);
    const auto file = save("Stick.xml");
    continueFlight();

    struct Case {
        const char* name;
        std::function<void()> newFlight;
    };
    const Case cases[] = {
        {"Reset", [this] {
             services.dialogs.answers = {true};
             app::SimulationReset();
         }},
        {"New Mission", [this] { command("FileNewMission"); }},
        {"Open", [this, &file] {
             services.dialogs.files = {file};
             command("FileOpenMissionProfile");
         }},
    };
    const std::map<inputMethods::Axis, double> centred = AxisMarkers::centred();
    for (const Case& c : cases) {
        inputMethods::device = "Keyboard";  // as Preferences > Attitude Controller sets it
        for (const char* key : {"i", "j", "u"}) inputMethods::keyboardInputUpdate(key, {});
        ASSERT_NE(markers.at, centred) << c.name;
        const attitudeMethods::HandController deflected = inputMethods::handController();
        ASSERT_TRUE(deflected.pitchPos != 0 && deflected.rollPos != 0 && deflected.yawPos != 0) << c.name;

        c.newFlight();
        const attitudeMethods::HandController stick = inputMethods::handController();
        EXPECT_EQ(stick.pitchPos, 0.0) << c.name;
        EXPECT_EQ(stick.rollPos, 0.0) << c.name;
        EXPECT_EQ(stick.yawPos, 0.0) << c.name;
        EXPECT_EQ(markers.at, centred) << c.name;
    }
    EXPECT_EQ(g::status, "pause") << "the saved mission is open";
}

}  // namespace
