// The mission's 3D world before Run, through the program's own commands: the New Mission window's
// Done, an opened profile and the command line's default mission build the world of the start
// point at once, so the External View shows the vehicle; Run builds it again with the flight;
// another mission, a cancelled or failed set-up, a refused start and Reset leave one world that
// matches what is set up.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/base/text.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/mission_start.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/part_slots.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace g = globals;
namespace z = zno3DGlobals;

// The mission setup window as the user leaves it: the mode and start point chosen, then Done
// (or the window closed without it).
class ChosenMission final : public missionSetup::SetupWindows {
public:
    void showNewMission() override {
        ++shown;
        if (!done) return;
        missionSetup::missionDefaults();
        g::SimulatorMode = mode;
        g::simStartPoint = startPoint;
        missionSetup::boosterInitDefaults();
        missionSetup::capsuleInitDefaults();
        missionSetup::boosterInitDefaults();
        g::selectedNumAstro = 1;
        missionSetup::finishSetup();
    }
    void showDutyRoster() override {}
    void showMissionProfile() override {}

    std::string mode = "Orbital";
    std::string startPoint = "Launch";
    bool done = true;
    int shown = 0;
};

bool holds(z::ViewId id, const scene::Element* element) {
    for (const auto& item : z::view(id).objects().items()) {
        if (item.get() == element) return true;
    }
    return false;
}

class WorldBeforeRun : public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        openProgram();
        missionSetup::installSetupWindows(&window);
    }
    void TearDown() override {
        missionSetup::installSetupWindows(nullptr);
        FlowTest::TearDown();
    }

    bool command(const char* name) { return app::commandHandlers().at(name)(); }

    void newMission(const std::string& mode, const std::string& startPoint) {
        window.mode = mode;
        window.startPoint = startPoint;
        command("FileNewMission");
    }

    static externalView::externalViewWindow& camera() { return externalView::externalViewWin(); }

    // The External View's camera on its sphere around the followed part, looking at it.
    static void expectCameraOn(int slot, double radius, const std::string& when) {
        const scene::Vector3 centre = z::requirePart(slot).computeBounds().center();
        const scene::Camera& cam = camera().external3dView().camera;
        EXPECT_NEAR((cam.position - centre).length(), radius, 0.05) << when;
        EXPECT_NEAR(cam.forward().dot((centre - cam.position).normalized()), 1.0, 1e-6) << when;
    }

    static std::size_t externalObjects() { return z::view(z::ViewId::external).objects().count(); }

    ChosenMission window;
};

// Each start point's world as Done leaves it, before anything runs: on the pad the pad, launch
// area and booster stand shown below a blue sky with the Earth hidden and the camera 70 units
// from the booster; in orbit the Earth shows under a black sky, the pad and launch area are
// hidden, and the camera circles the capsule.
TEST_F(WorldBeforeRun, DoneBuildsTheStartPointsWorldAndPlacesTheExternalViewsCamera) {
    struct Case {
        const char* mode;
        const char* startPoint;
        bool onPad;
        int followed;
        double radius;
        bool fog;
        double yon;
        bool periscopeOut;
    };
    const Case cases[] = {
        {"Orbital", "Countdown", true, z::part::atlasSustainer, 70, true, 150000, true},
        {"Orbital", "Launch", true, z::part::atlasSustainer, 70, true, 150000, false},
        {"Sub-Orbital", "Launch", true, z::part::redstone, 70, true, 150000, false},
        {"Orbital", "On Orbit", false, z::part::capsule, 10, false, 310000, true},
    };
    for (const Case& c : cases) {
        const std::string when = std::string(c.mode) + " " + c.startPoint;
        newMission(c.mode, c.startPoint);
        ASSERT_TRUE(g::setupMission) << when;
        EXPECT_TRUE(services.dialogs.messages.empty()) << when << ": " << messageTexts().front();

        ASSERT_TRUE(z::pad && z::ascentLand && z::planet && z::spacecraft) << when;
        const scene::View& external = z::view(z::ViewId::external);
        EXPECT_TRUE(holds(z::ViewId::external, z::pad.get())) << when;
        EXPECT_EQ(z::pad->visible, c.onPad) << when;
        EXPECT_EQ(z::ascentLand->visible, c.onPad) << when;
        EXPECT_EQ(z::planet->visible, !c.onPad) << when;
        const zno3dObject& followed = z::requirePart(c.followed);
        EXPECT_TRUE(followed.visible) << when;
        EXPECT_TRUE(holds(z::ViewId::external, &followed)) << when;
        EXPECT_TRUE(z::requirePart(z::part::capsule).visible) << when;
        if (c.onPad) {
            EXPECT_DOUBLE_EQ(z::pad->position.y, z::padOffset) << when << ": the pad below the vehicle";
            EXPECT_GT(external.skyColor.b, 0.9) << when << ": a blue sky on the ground";
        } else {
            EXPECT_LT(external.skyColor.r + external.skyColor.g + external.skyColor.b, 0.05) << when;
            EXPECT_LT(z::planet->position.y, -600000.0) << when << ": the Earth below, at a tenth";
        }
        EXPECT_EQ(external.fogVisible, c.fog) << when;
        EXPECT_EQ(external.yon, c.yon) << when;
        EXPECT_EQ(g::periscopeRetracted, !c.periscopeOut) << when;
        EXPECT_EQ(external.lightCount(), 1u) << when << ": the sun light";
        EXPECT_EQ(camera().cameraRadius, c.radius) << when;
        expectCameraOn(c.followed, c.radius, when);

        // Nothing of the flight has begun.
        EXPECT_EQ(g::status, "off") << when;
        EXPECT_EQ(trajectoryMethods::trajectoryState, "pad") << when;
        EXPECT_EQ(g::currTime, 0) << when;
        EXPECT_EQ(g::eventCount, 0) << when;
        EXPECT_FALSE(shell.everRunning) << when;
    }
}

// Run builds the world again with the flight: the set-up world goes whole, nothing of it is left
// in a view, and the new one holds as many objects. Reset sets the default mission up again and
// its world with it.
TEST_F(WorldBeforeRun, RunAndResetLeaveOneWorld) {
    startupCode::setupDefaultMission("Orbital", "Launch");
    const std::shared_ptr<scene::Group> setUpPad = z::pad;
    ASSERT_TRUE(setUpPad && holds(z::ViewId::external, setUpPad.get()));
    const std::size_t objects = externalObjects();

    ASSERT_TRUE(app::SimulationRun());
    ASSERT_EQ(g::status, "on") << messageTexts().front();
    EXPECT_NE(z::pad, setUpPad);
    EXPECT_FALSE(holds(z::ViewId::external, setUpPad.get()));
    EXPECT_EQ(externalObjects(), objects);
    EXPECT_TRUE(z::pad->visible);
    expectCameraOn(z::part::atlasSustainer, 70, "at the start");
    runFor(15.0);
    ASSERT_NE(trajectoryMethods::trajectoryState, "pad") << "lifted off";

    services.dialogs.answers = {true};
    command("SimulationReset");
    ASSERT_EQ(g::status, "off");
    ASSERT_TRUE(g::setupMission) << "the default mission is set up again";
    EXPECT_EQ(externalObjects(), objects);
    ASSERT_TRUE(z::pad);
    EXPECT_TRUE(z::pad->visible);
    EXPECT_DOUBLE_EQ(z::pad->position.y, z::padOffset) << "back on the pad";
    EXPECT_FALSE(z::requirePart(z::part::atlasSustainer).jettisoned);
    expectCameraOn(z::part::atlasSustainer, 70, "after the reset");
}

// Another mission set up in place of the first: its own pad, capsule and booster, one world.
TEST_F(WorldBeforeRun, AnotherMissionReplacesTheWorld) {
    newMission("Sub-Orbital", "Launch");
    const std::size_t subOrbitalObjects = externalObjects();
    newMission("Orbital", "On Orbit");
    newMission("Sub-Orbital", "Launch");
    EXPECT_EQ(externalObjects(), subOrbitalObjects);
    ASSERT_TRUE(z::pad && z::spacecraft);
    EXPECT_DOUBLE_EQ(z::padOffset, -24.1);
    EXPECT_TRUE(z::pad->visible);
    EXPECT_TRUE(z::requirePart(z::part::redstone).visible);
    EXPECT_FALSE(z::requirePart(z::part::atlasSustainer).jettisoned) << "no orbit's sustainer left behind";
    EXPECT_EQ(std::filesystem::path(z::requirePart(z::part::capsule).shapes()[0]->source).filename(),
              "capsuleCabinFreedom7.obj");
    expectCameraOn(z::part::redstone, 70, "the Redstone");
}

// Whatever leaves no mission set up leaves no world in the views: the window closed without
// Done, an open cancelled or failed, a start refused for the roster.
TEST_F(WorldBeforeRun, NoMissionSetUpLeavesTheViewsEmpty) {
    newMission("Orbital", "Launch");
    ASSERT_GT(externalObjects(), 0u);
    window.done = false;
    command("FileNewMission");
    EXPECT_FALSE(g::setupMission);
    EXPECT_EQ(externalObjects(), 0u) << "closed without Done";

    newMission("Orbital", "Launch");
    command("FileOpenMissionProfile");  // no file chosen
    EXPECT_FALSE(g::setupMission);
    EXPECT_EQ(externalObjects(), 0u) << "open cancelled";

    newMission("Orbital", "Launch");
    const auto notes = folder_ / "notes.xml";
    testing_support::writeText(notes, "<Mission><broken>");
    services.dialogs.files = {notes};
    command("FileOpenMissionProfile");
    EXPECT_FALSE(g::setupMission);
    EXPECT_FALSE(services.dialogs.messages.empty());
    EXPECT_EQ(externalObjects(), 0u) << "a file that does not open";

    services.dialogs.messages.clear();
    newMission("Orbital", "Launch");
    // Every astronaut retired and the roster saved: Run reads the roster again.
    roster::clear();
    reportMethods::saveRoster();
    command("SimulationRun");
    EXPECT_EQ(g::status, "off");
    EXPECT_FALSE(g::setupMission);
    EXPECT_EQ(externalObjects(), 0u) << "a start refused for the roster";
}

// A profile opened from the File menu sets the mission up with its world.
TEST_F(WorldBeforeRun, AnOpenedProfileShowsItsWorld) {
    startupCode::setupDefaultMission("Sub-Orbital", "Launch");
    const auto file = folder_ / "Profile Vega.xml";
    services.dialogs.files = {file};
    command("FileSaveMissionProfile");
    ASSERT_TRUE(std::filesystem::exists(file));
    newMission("Orbital", "On Orbit");

    services.dialogs.files = {file};
    command("FileOpenMissionProfile");
    ASSERT_TRUE(services.dialogs.messages.empty()) << messageTexts().front();
    ASSERT_TRUE(g::setupMission);
    EXPECT_EQ(g::SimulatorMode, "Sub-Orbital");
    ASSERT_TRUE(z::pad && z::planet);
    EXPECT_TRUE(z::pad->visible);
    EXPECT_FALSE(z::planet->visible);
    expectCameraOn(z::part::redstone, 70, "the profile's Redstone");
}

}  // namespace
