/*
 * Checks the menu model on its own and then the rules that enable its items. The first tests read
 * items by name and watch the revision counter. The enabling tests hand a run status, three flags,
 * a mission type and a flight phase to enableMenuItems, which writes its results into a MenuModel.
 * Most go through pass(), which flattens the model into a map from item name to enabled state;
 * tests that look at captions or check marks keep the model and read it directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/failures.hpp"
#include "sim/app/menu_model.hpp"

using app::MenuEnablingInputs;
using app::MenuModel;

TEST(MenuModel, ItemsByNameWithTheirShortcuts) {
    MenuModel m;
    const char* transmit[] = {"TransmitAltitudeReportReq",  "TransmitAttitudeReportReq", "TransmitFuelReportRequest",
                              "TransmitECSReportRequest",   "TransmitPowerReportRequest", "TransmitRadioCheckRequest",
                              "TransmitRetroTimeRequest",   "TransmitTimeHackRequest",   "TransmitGONOGOStatusRequest"};
    // The shortcut number follows the order of the array: index 0 must have Cmd+1 and index 8
    // Cmd+9, so reordering the names breaks the test.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.item(transmit[i]).shortcut, "Cmd+" + std::to_string(i + 1));
    EXPECT_EQ(m.item("TransmitRoger").shortcut, "Cmd+B");
    EXPECT_EQ(m.item("FileQuit").shortcut, "") << "Quit gets its key at start-up";
    EXPECT_EQ(m.item("WIndowsAxis").caption, "Controller &Position");
    EXPECT_FALSE(m.contains("WindowsAxis"));
    EXPECT_THROW(m.item("WindowsAxis"), zenora::NilObjectException);
    // The caption ends in the single character U+2026; three full stops would not compare equal.
    EXPECT_EQ(m.item("About").caption, "About Zenora!\u2026");
}

TEST(MenuModel, RevisionMovesOnlyOnChange) {
    MenuModel m;
    const auto r0 = m.revision();
    // The item starts unmarked, so this sets the value it already has and must not count as a
    // change.
    m.setChecked("WindowsMap", false);
    EXPECT_EQ(m.revision(), r0);
    m.setChecked("WindowsMap", true);
    // Only growth is required, not a step of exactly one.
    EXPECT_GT(m.revision(), r0);
}

namespace {

// One column of the enabling table: E enabled, D disabled.
std::map<std::string, bool> pass(const MenuEnablingInputs& in) {
    // A fresh model for each call keeps the results of one set of inputs from leaking into the
    // next.
    MenuModel m;
    app::enableMenuItems(m, in);
    std::map<std::string, bool> out;
    for (const auto& item : app::menuItemDefs()) out[std::string(item.name)] = m.item(item.name).enabled;
    return out;
}

}  // namespace

TEST(MenuEnabling, TableByRunState) {
    // Items whose state follows the run status; N, R, S and M inputs all false/sub-orbital here.
    struct Row {
        const char* item;
        // The letter at position s belongs to statuses[s], so both must keep the same order. For
        // example, SimulationFastFwd is "DEEDD": s = 1 ("ON") gives E, s = 3 ("Pause") gives D.
        const char* expected;  // for "off", "on", "fast", "pause", "end"
    } rows[] = {
        {"About", "EEEEE"},           {"FileNewMission", "EDDDD"},        {"FileOpenMissionProfile", "EDDDD"},
        {"FileSaveMissionProfile", "DDDDD"}, {"FileSaveMission", "DEEEE"}, {"FileSaveMissionData", "DDDDD"},
        {"FilePrintSetup", "EEEEE"},  {"FileQuit", "EEEEE"},              {"SimulationRun", "DDDDD"},
        {"SimulationFastFwd", "DEEDD"}, {"SimulationHold", "DEEED"},      {"SimulationEnd", "DEEEE"},
        {"SimulationReset", "DEEEE"}, {"SimulationTransmit", "DEEEE"},    {"TransmitRoger", "EEEEE"},
        {"SimulationHostMCCClients", "DDDDD"}, {"SimulationChangeRetroTime", "DEDDD"},
        {"DataRecording", "EDDDD"},   {"DataGraph", "DDDDD"},             {"WindowsExternalView", "EEEEE"},
        {"WindowsMap", "DDDDD"},      {"WIndowsAxis", "EEEEE"},           {"WindowsRadio", "DDDDD"},
        {"WindowsConsole", "DDDDD"},  {"HelpFlightPlan", "EEEEE"},        {"WindowsDefaultPanelSet", "EEEEE"},
        {"HelpFlightManual", "EEEEE"},
    };
    // The mixed case is deliberate input: "ON" and "Pause" must act like "on" and "pause".
    const char* statuses[] = {"off", "ON", "fast", "Pause", "end"};
    for (int s = 0; s < 5; ++s) {
        const auto result = pass({statuses[s], false, false, false, "Sub-Orbital", "ascent"});
        for (const auto& r : rows) {
            // at() throws for a name that is not in the map, so a misspelled row fails instead of
            // passing as disabled.
            EXPECT_EQ(result.at(r.item), r.expected[s] == 'E') << r.item << " in " << statuses[s];
        }
    }
}

TEST(MenuEnabling, TheFastFwdMarkGoesWhenTheFlightIsOverAndStaysThroughAHold) {
    const struct {
        const char* status;
        bool marked;
    } rows[] = {{"off", false}, {"on", true}, {"fast", true}, {"pause", true}, {"end", false}};
    for (const auto& r : rows) {
        MenuModel m;
        // Marked beforehand, so a mark found afterwards was left alone by the call and a missing
        // one was cleared by it. Under "pause" the mark stays even though the table above has the
        // item disabled there.
        m.setChecked("SimulationFastFwd", true);
        app::enableMenuItems(m, {r.status, false, false, false, "Orbital", "ascent"});
        EXPECT_EQ(m.item("SimulationFastFwd").checked, r.marked) << r.status;
    }
}

TEST(MenuEnabling, TheSixMenusStayOpenInEveryState) {
    for (const char* status : {"off", "on", "fast", "pause", "end", "???"}) {
        const auto result = pass({status, false, false, false, "Orbital", "pad"});
        // Menus are entries of the same definition list as their items, which is why pass()
        // returns them too.
        for (const char* menu : {"UntitledMenu12", "UntitledMenu9", "UntitledMenu4", "Data", "Windows", "UntitledMenu0"}) {
            EXPECT_TRUE(result.at(menu)) << menu << " in " << status;
        }
    }
}

TEST(MenuEnabling, InputsThatSwitchItems) {
    // Set-up mission: Run and Save Mission Profile while idle.
    auto r = pass({"off", true, false, false, "Orbital", "pad"});
    EXPECT_TRUE(r["SimulationRun"]);
    EXPECT_TRUE(r["FileSaveMissionProfile"]);
    // On the pad no fast forward; the orbital map is offered while flying an orbital mission.
    r = pass({"on", true, false, true, "orbital", "PAD"});
    // The table has this item enabled under "on" during "ascent". The phase and mission type are
    // also written in another case here, and must still match.
    EXPECT_FALSE(r["SimulationFastFwd"]);
    EXPECT_TRUE(r["WindowsMap"]);
    EXPECT_TRUE(r["DataGraph"]);
    EXPECT_TRUE(r["FileSaveMissionData"]);
    // Networking swaps the Transmit requests for the radio window and console list.
    r = pass({"pause", true, true, false, "Sub-Orbital", "orbit"});
    EXPECT_FALSE(r["SimulationTransmit"]);
    // Enabled in all five columns of the table, where the second flag is false.
    EXPECT_FALSE(r["TransmitRoger"]);
    EXPECT_TRUE(r["WindowsRadio"]);
    EXPECT_TRUE(r["WindowsConsole"]);
    EXPECT_TRUE(r["SimulationHostMCCClients"]);
    // An unknown status word leaves the settings of every state.
    r = pass({"???", true, false, false, "Orbital", "orbit"});
    EXPECT_TRUE(r["SimulationRun"]);
    // Hold needs a recognised running or paused status, while Run above is enabled without one.
    EXPECT_FALSE(r["SimulationHold"]);
}

TEST(MenuEnabling, EndCaptionAndFastForwardMark) {
    MenuModel m;
    m.setChecked("SimulationFastFwd", true);
    app::enableMenuItems(m, {"end", true, false, false, "Orbital", "landing"});
    EXPECT_EQ(m.item("SimulationEnd").caption, "Mission Report");
    EXPECT_FALSE(m.item("SimulationFastFwd").checked) << "a flight that is over has no fast-forward mark";
    // The same model is used again, to show that the caption is put back after "end" and that the
    // cleared mark does not return.
    app::enableMenuItems(m, {"off", true, false, false, "Orbital", "pad"});
    EXPECT_EQ(m.item("SimulationEnd").caption, "End");
    EXPECT_FALSE(m.item("SimulationFastFwd").checked);
}
