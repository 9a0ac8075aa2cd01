// The recorder, graphs and tracking map through the program's own wiring: start-up makes the
// map, the Data and Windows commands open the windows, the loop records and feeds the map,
// File > Save Mission Data writes the file, the reset closes and clears everything, and the
// file reads back into the emptied tracks.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <cstdlib>

#include "platform/base/files.hpp"
#include "sim/app/commands.hpp"
#include "sim/app/recorder_commands.hpp"
#include "sim/app/reset.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/recording/data_file.hpp"
#include "sim/recording/map_methods.hpp"
#include "sim/recording/ui/graph_canvas.hpp"
#include "sim/recording/ui/graph_window.hpp"
#include "sim/recording/ui/recorder_windows_qt.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/mission_flow/flow_fixture.hpp"

namespace {

namespace g = globals;
namespace rec = dataRecordingMethods;

// The application object exists before the fixture's windows.
struct WithApplication {
    WithApplication() { app_testing::ensureTestApplication(); }
};

class RecorderFlowTest : private WithApplication, public flow::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        rec::installRecorderWindows(&recorder);
        for (const char* item : {"DataGraph", "WindowsMap"}) app::menu().setChecked(item, false);
        openProgram();
    }
    void TearDown() override {
        g::graphWindows.clear();
        zno3DGlobals::reset3dObjects();
        rec::installRecorderWindows(nullptr);
        FlowTest::TearDown();
    }

    // The 3D world is not built here: the objects the loop's scene step moves stand alone.
    static void standInScene() {
        namespace z = zno3DGlobals;
        for (auto* object : {&z::spacecraft, &z::planet, &z::planetClouds, &z::sun, &z::carrier, &z::chopper,
                             &z::dyeMarker, &z::explosion, &z::epiInd}) {
            *object = std::make_shared<zno3dObject>();
        }
        for (auto* group : {&z::pad, &z::ascentLand, &z::descentLand, &z::descentSea, &z::ascentClouds,
                            &z::AscentCloudsCabin, &z::descentClouds, &z::DescentCloudsCabin, &z::smokeParticleGroup,
                            &z::splashParticleGroup, &z::epiIndBezel}) {
            *group = std::make_shared<scene::Group>();
        }
        z::spacecraft3dObjects.assign(54, nullptr);
        for (std::size_t slot = 1; slot < z::spacecraft3dObjects.size(); ++slot) {
            auto part = std::make_shared<zno3dObject>();
            part->offset = scene::Vector3{};
            part->jettAngle = scene::Quaternion{};
            z::spacecraft3dObjects[slot] = part;
        }
    }

    // Firings 50 ms apart in fast forward: half a simulated second each.
    void flyFast(double simulatedSeconds) {
        if (!zno3DGlobals::spacecraft) standInScene();
        if (g::status == "on") app::SimulationFastFwd();
        const int firings = static_cast<int>(simulatedSeconds / 0.5);
        for (int i = 0; i < firings; ++i) {
            windows.clock.advance(0.05);
            if (shell.timerRunning) g::mlt->fire();
        }
    }

    void chooseEveryChannel() {
        app::DataRecording();
        recordingui::RecorderWindow* window = recorder.recorderWindow();
        ASSERT_NE(window, nullptr);
        window->dataGroupSelectCtl().setCurrentText("Set All");
        window->doneButton().click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    recordingui::GraphWindow* openGraph(const char* type) {
        recordingui::GraphChooser* chooser = recorder.graphChooser();
        chooser->graphSelectCtl().setCurrentText(type);
        chooser->graphCtl().click();
        return static_cast<recordingui::GraphWindowHandle*>(g::graphWindows.back().get())->window();
    }

    QWidget parent;
    recordingui::QtRecorderWindows recorder{
        &parent, {[](std::string_view item, bool on) { app::menu().setChecked(item, on); },
                  [](bool on) { app::menu().setEnabled("FileSaveMissionData", on); }}};
};

TEST_F(RecorderFlowTest, AnOrbitalFlightIsRecordedMappedSavedGraphedResetAndRestored) {
    // Start-up made the map window, hidden, with every layer on.
    EXPECT_FALSE(recorder.mapVisible());
    EXPECT_TRUE(recorder.mapWindow().mccMap().layers().stations);
    EXPECT_EQ(mapMethods::track().points().size(), 2u);

    chooseEveryChannel();
    EXPECT_TRUE(g::enableDataRecording);
    EXPECT_TRUE(g::eventDataRec);

    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_TRUE(app::SimulationRun());
    ASSERT_EQ(g::status, "on");
    app::WindowsMap();
    EXPECT_TRUE(recorder.mapVisible());
    EXPECT_TRUE(app::menu().item("WindowsMap").checked);

    flyFast(200.0);
    for (const auto& m : loopMessages::take()) ADD_FAILURE() << m.text << " | " << m.detail;
    ASSERT_EQ(g::status, "fast");
    const std::size_t seconds = static_cast<std::size_t>(g::currTime - g::currStartTime);
    ASSERT_GT(seconds, 150u);
    EXPECT_EQ(g::altitudeDataTrack.size(), seconds + 1);
    EXPECT_EQ(g::astroBloodPressureDiaDataTrack.size(), seconds + 1);
    // One map point per whole minute, shown by the visible window.
    const std::size_t points = 2 + static_cast<std::size_t>(g::currTime / 60 - 360 / 60);
    EXPECT_EQ(mapMethods::track().points().size(), points);
    EXPECT_EQ(recorder.mapWindow().mccMap().track().size(), points);

    // Closing the map hides it; the track goes on growing and shows again with the menu.
    recorder.mapWindow().close();
    EXPECT_FALSE(app::menu().item("WindowsMap").checked);
    flyFast(60.0);
    EXPECT_EQ(mapMethods::track().points().size(), points + 1);
    app::WindowsMap();
    EXPECT_EQ(recorder.mapWindow().mccMap().track().size(), points + 1);

    // A graph from the chooser shows what was recorded so far.
    app::DataGraph();
    ASSERT_NE(recorder.graphChooser(), nullptr);
    EXPECT_TRUE(app::menu().item("DataGraph").checked);
    recordingui::GraphWindow* altitude = openGraph("Altitude");
    EXPECT_EQ(altitude->windowTitle(), "Altitude");
    EXPECT_EQ(altitude->graph().state().dataTrack.size(), g::altitudeDataTrack.size());

    // File > Save Mission Data: a file that cannot be written is told; then one that can.
    services.dialogs.files.push_back(folder_ / "no such folder" / "flight.txt");
    app::FileSaveMissionData();
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Stop);
    const std::filesystem::path file = folder_ / "flight.txt";
    services.dialogs.files.push_back(file);
    app::FileSaveMissionData();
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = zenora::readWholeFile(file);
    EXPECT_EQ(text.rfind("Zenora! Saved Data\nTime,Longitude,Latitude,Altitude,", 0), 0u);
    const std::vector<double> altitudes(g::altitudeDataTrack.begin(),
                                        g::altitudeDataTrack.begin() + static_cast<long>(g::currTime - 359));
    const std::int32_t lines = g::currTime - g::currStartTime;
    const std::int32_t savedAt = g::currTime, startedAt = g::currStartTime;

    // Reset: the chooser and the graph closed, the map hidden and restarted, nothing chosen.
    services.dialogs.answers = {true};
    app::SimulationReset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(recorder.graphChooser(), nullptr);
    EXPECT_FALSE(app::menu().item("DataGraph").checked);
    EXPECT_TRUE(g::graphWindows.empty());
    EXPECT_FALSE(recorder.mapVisible());
    EXPECT_FALSE(app::menu().item("WindowsMap").checked);
    EXPECT_EQ(mapMethods::track().points().size(), 2u);
    EXPECT_FALSE(g::enableDataRecording);
    EXPECT_EQ(g::altitudeDataTrack.size(), 1u);

    // Under the same channels the file restores the tracks it holds, into the mission opened
    // at the second the data was saved (as File > Open leaves the clock).
    chooseEveryChannel();
    g::currTime = savedAt;
    g::currStartTime = startedAt;
    services.dialogs.files.push_back(file);
    EXPECT_TRUE(rec::loadDataFile());
    EXPECT_EQ(g::altitudeDataTrack.size(), static_cast<std::size_t>(lines) + 1);
    EXPECT_EQ(g::altitudeDataTrack, altitudes);
    EXPECT_EQ(g::astroPulseDataTrack.size(), 1u) << "the biomedical channels are not in the file";
}

// Pictures of the map after one orbit and of three graphs, written when ZENORA_SHOTS names a
// folder (run under xvfb-run to look at them).
TEST_F(RecorderFlowTest, PicturesAfterOneOrbit) {
    const char* shots = std::getenv("ZENORA_SHOTS");
    if (shots == nullptr) GTEST_SKIP() << "ZENORA_SHOTS not set";
    chooseEveryChannel();
    startupCode::setupDefaultMission("Orbital", "On Orbit");
    ASSERT_TRUE(app::SimulationRun());
    app::WindowsMap();
    flyFast(89.0 * 60.0);
    app::WindowsMap();
    app::WindowsMap();
    QCoreApplication::processEvents();
    const QString folder = QString::fromLocal8Bit(shots);
    QDir().mkpath(folder);
    ASSERT_TRUE(recorder.mapWindow().grab().save(folder + "/map.png"));
    app::DataGraph();
    int n = 0;
    for (const char* type : {"Altitude", "Yaw", "Sequenced Events"}) {
        recordingui::GraphWindow* window = openGraph(type);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->grab().save(folder + QStringLiteral("/graph%1.png").arg(++n)));
    }
}

}  // namespace
