// The recorder's Qt windows: picture probes of the tracking map widget and of a graph, the
// graph chooser and graph windows, the recorder window and the map window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QMouseEvent>

#include "sim/recording/graph.hpp"
#include "sim/recording/ui/graph_canvas.hpp"
#include "sim/recording/ui/graph_window.hpp"
#include "sim/recording/ui/recorder_windows_qt.hpp"
#include "sim/recording/ui/tracking_map_widget.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "platform/base/data_folder.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/support/fake_services.hpp"

namespace {

namespace g = globals;
namespace rec = dataRecordingMethods;
using trackingMap::MapPoint;

class RecorderWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        g::resetSharedState();
    }
    void TearDown() override { g::resetSharedState(); }
    testing_support::FakeServices services;
};

void press(QWidget& widget, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

bool near(const QColor& c, int r, int gr, int b, int tol = 40) {
    return std::abs(c.red() - r) <= tol && std::abs(c.green() - gr) <= tol && std::abs(c.blue() - b) <= tol;
}

// Pixels of a colour within a rectangle of the picture.
int countNear(const QImage& image, const QRect& rect, int r, int gr, int b, int tol) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) n += near(image.pixelColor(x, y), r, gr, b, tol) ? 1 : 0;
    }
    return n;
}

TEST_F(RecorderWindowsTest, TheMapDrawsTrackStationsZonesAndCapsuleOverTheWorld) {
    trackingMap::TrackingMapWidget map;
    map.showAllLayers();
    // A track along the equator from 0 to 10 degrees east: a horizontal line at y 93.
    map.setTrack({{0.0, 0.0}, {0.0, 5.0}, {0.0, 10.0}});
    map.setStations({{"CNV", 28.5, -80.6, true}, {"ZZB", -20.0, 40.0, true}, {"OFF", 0.0, 100.0, false}});
    map.setContact(1, false);
    map.setZones({{"A", 40.0, -40.0}});
    map.setCapsulePosition(-30.0, 120.0);
    QImage image = map.renderMap();
    ASSERT_EQ(image.size(), QSize(629, 186));
    if (const char* shots = std::getenv("ZENORA_SHOTS")) image.save(QString::fromLocal8Bit(shots) + "/probe_map.png");

    // The world picture: the middle of the Sahara (20 N, 10 E) is land, not sea.
    const QColor sahara = image.pixelColor(trackingMap::pixel(trackingMap::trackX(10)) + 12,
                                           trackingMap::pixel(trackingMap::trackY(22)));
    EXPECT_GT(sahara.red(), sahara.blue()) << sahara.name().toStdString();
    // The track.
    EXPECT_TRUE(near(image.pixelColor(322, 93), 20, 20, 20, 10)) << image.pixelColor(322, 93).name().toStdString();
    // A station out of contact is green; the one in contact, on its dark second, grey.
    const auto places = trackingMap::stationPlaces({{"CNV", 28.5, -80.6, true}, {"ZZB", -20.0, 40.0, true}});
    const QRect cnv(places[0].circleLeft, places[0].circleTop, 33, 33);
    const QRect zzb(places[1].circleLeft, places[1].circleTop, 33, 33);
    EXPECT_GT(countNear(image, cnv, 0, 200, 0, 10), 60);
    EXPECT_EQ(countNear(image, zzb, 0, 200, 0, 10), 0);
    EXPECT_GT(countNear(image, zzb, 60, 60, 60, 3), 60);
    // Label boxes: west in the bottom row from x 20, east in the top row from x 320.
    EXPECT_TRUE(near(image.pixelColor(21, 169), 230, 230, 170, 5));
    EXPECT_TRUE(near(image.pixelColor(348, 17), 230, 230, 170, 5));
    // The legend box.
    EXPECT_TRUE(near(image.pixelColor(600, 39), 230, 230, 170, 5));
    // The capsule icon's outline around its position.
    const trackingMap::TextPlace icon = trackingMap::capsuleIconPlace(-30.0, 120.0);
    int dark = 0;
    for (int y = icon.y; y < icon.y + 22; ++y) {
        for (int x = icon.x; x < icon.x + 18; ++x) dark += near(image.pixelColor(x, y), 20, 20, 20, 40) ? 1 : 0;
    }
    EXPECT_GT(dark, 10);

    // A press on the station cell switches the station layer off: the circle goes.
    press(map, QPoint(570, 25));
    EXPECT_FALSE(map.layers().stations);
    image = map.renderMap();
    EXPECT_EQ(countNear(image, cnv, 0, 200, 0, 10), 0);
    press(map, QPoint(570, 16));
    EXPECT_FALSE(map.layers().stations) << "outside the band";
    // The console client's map in a sub-orbital mission draws no stations at all.
    map.showAllLayers();
    map.setStationsAndZonesShown(false);
    image = map.renderMap();
    EXPECT_EQ(countNear(image, cnv, 0, 200, 0, 10), 0);
}

TEST_F(RecorderWindowsTest, APitchGraphDrawsItsScaleTraceAndFrame) {
    g::graphType = "Pitch";
    g::enableGrid = true;
    g::pitchDataTrack = {0.0};
    for (int i = 0; i < 99; ++i) g::pitchDataTrack.push_back(90.0);
    recordingui::GraphCanvas canvas;
    canvas.resize(600, 165);  // 150 pixels of scale: 360 degrees at 150/360 pixels each
    canvas.state().yLegend = "Degrees";
    canvas.state().xLegend = "Seconds";
    const QImage image = canvas.picture();

    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "frame";
    EXPECT_EQ(image.pixelColor(599, 164), QColor(Qt::black)) << "frame";
    // The middle grid line (0 degrees) and the trace at 90 degrees: y = 165 - 270 x 150/360.
    EXPECT_EQ(image.pixelColor(300, 165 - 75), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(300, static_cast<int>(165 - 270 * 150.0 / 360.0)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(315, 50), QColor(Qt::white)) << "background between lines";

    // Without grids only short ticks at the left edge: the middle line stops at 4 % of W.
    g::enableGrid = false;
    const QImage ticks = canvas.picture();
    EXPECT_EQ(ticks.pixelColor(10, 90), QColor(128, 128, 128));
    EXPECT_EQ(ticks.pixelColor(300, 90), QColor(Qt::white));
}

TEST_F(RecorderWindowsTest, BloodPressureAndEventGraphsReadTheRecorderAtEachDrawing) {
    // Blood pressure: 40 .. 160 over 150 pixels; seconds without a reading (0) fall below the
    // bottom edge.
    g::astroBloodPressureSysDataTrack = {0.0, 0.0, 120.0, 120.0, 0.0};
    g::astroBloodPressureDiaDataTrack = {0.0, 0.0, 80.0, 80.0, 0.0};
    g::graphType = "blood pressure";
    recordingui::GraphCanvas blood;
    blood.resize(500, 165);
    QImage image = blood.picture();
    const QRect inside(1, 1, 498, 163);
    const int sysY = static_cast<int>(165 - (120 - 40) * 150.0 / 120.0);
    const int diaY = static_cast<int>(165 - (80 - 40) * 150.0 / 120.0);
    EXPECT_EQ(image.pixelColor(250, sysY), QColor(255, 0, 0)) << "systolic between seconds 2 and 3";
    EXPECT_EQ(image.pixelColor(250, diaY), QColor(255, 0, 0)) << "diastolic";
    g::astroBloodPressureSysDataTrack = {0.0, 0.0, 0.0};
    g::astroBloodPressureDiaDataTrack = {0.0, 0.0, 0.0};
    image = blood.picture();
    EXPECT_EQ(countNear(image, inside, 255, 0, 0, 0), 0) << "no reading: both traces below the edge";

    // Events: a red mark at the event's second, drawn from the log as it stands now.
    g::currTime = 9;
    g::eventTimeDataTrack = {0, 5};
    g::eventDataTrack = {"", "Liftoff"};
    g::graphType = "Sequenced Events";
    recordingui::GraphCanvas events;
    events.resize(500, 100);
    image = events.picture();
    EXPECT_EQ(image.pixelColor(250, 90), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(251, 90), QColor(Qt::white));
    g::eventTimeDataTrack.push_back(7);
    g::eventDataTrack.push_back("BECO");
    image = events.picture();
    EXPECT_EQ(image.pixelColor(350, 90), QColor(255, 0, 0)) << "an entry logged after the window opened";
}

TEST_F(RecorderWindowsTest, TheChooserOpensCascadingGraphWindowsTrackedByIdentity) {
    QWidget parent;
    std::vector<std::string> marks;
    recordingui::QtRecorderWindows windows(
        &parent, {[&](std::string_view item, bool on) { marks.push_back(std::string(item) + (on ? " on" : " off")); },
                  [](bool) {}});
    g::rangeDataRec = true;
    g::ascsAcBusDataRec = true;
    g::rangeDataTrack = {0.0, 1000.0, 2000.0};
    g::enableMetric = true;

    windows.showGraphChooser();
    recordingui::GraphChooser* chooser = windows.graphChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(windows.graphChooserVisible());
    ASSERT_EQ(chooser->graphSelectCtl().count(), 2);
    EXPECT_EQ(chooser->graphSelectCtl().itemText(1), "ASCS  Bus AC Volts");
    EXPECT_EQ(chooser->graphSelectCtl().currentIndex(), -1) << "nothing picked";
    EXPECT_TRUE(chooser->enableMetricCtl().isChecked());

    chooser->graphSelectCtl().setCurrentIndex(0);
    EXPECT_EQ(g::graphType, "Range");
    chooser->graphCtl().click();
    chooser->graphCtl().click();
    ASSERT_EQ(g::graphWindows.size(), 2u);
    auto* first = static_cast<recordingui::GraphWindowHandle*>(g::graphWindows[0].get())->window();
    auto* second = static_cast<recordingui::GraphWindowHandle*>(g::graphWindows[1].get())->window();
    EXPECT_EQ(first->windowTitle(), "Range");
    EXPECT_EQ(first->graph().state().yLegend, "Kilometers");
    EXPECT_EQ(first->graph().state().xLegend, "Seconds");
    EXPECT_EQ(first->graph().state().dataTrack, (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(first->pos(), QPoint(15, 40));
    EXPECT_EQ(second->pos(), QPoint(25, 50));
    EXPECT_EQ(second->windowID(), 1);
    EXPECT_TRUE(second->isVisible());

    // The user closes the first: its entry empties, the other stays listed.
    first->close();
    EXPECT_EQ(g::graphWindows[0], nullptr);
    ASSERT_NE(g::graphWindows[1], nullptr);
    EXPECT_EQ(g::graphTop, 40);

    // Metric off: a new window of the same channel shows nautical miles.
    chooser->enableMetricCtl().setChecked(false);
    EXPECT_FALSE(g::enableMetric);
    chooser->graphCtl().click();
    auto* third = static_cast<recordingui::GraphWindowHandle*>(g::graphWindows[2].get())->window();
    EXPECT_EQ(third->graph().state().yLegend, "Nautical Miles");

    // A new mission or a reset empties the list: the old mission's graph windows close.
    QPointer<QWidget> kept(second);
    g::initVariables();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull() || !kept->isVisible());
    EXPECT_EQ(g::graphTop, 30);

    // Closing the chooser takes the menu's check mark away and destroys it.
    chooser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(marks, (std::vector<std::string>{"DataGraph off"}));
    EXPECT_EQ(windows.graphChooser(), nullptr);
    EXPECT_FALSE(windows.graphChooserVisible());
}

TEST_F(RecorderWindowsTest, TheRecorderWindowTicksGroupsAndDoneSetsRecording) {
    QWidget parent;
    std::vector<bool> saveEnabled;
    recordingui::QtRecorderWindows windows(&parent, {[](std::string_view, bool) {},
                                                     [&](bool on) { saveEnabled.push_back(on); }});
    g::pitchDataRec = true;
    windows.showDataRecorder();
    recordingui::RecorderWindow* window = windows.recorderWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Mission Data Recorder");
    EXPECT_TRUE(window->box("pitchDataRecCtl")->isChecked()) << "boxes open on their flags";
    EXPECT_EQ(window->box("AstroBloodPressureDataRecCtl")->geometry(), QRect(200, 266, 180, 20));

    window->box("pitchDataRecCtl")->click();
    EXPECT_FALSE(g::pitchDataRec);
    window->dataGroupSelectCtl().setCurrentText("Biomedical");
    EXPECT_TRUE(window->box("astroPulseDataRecCtl")->isChecked());
    EXPECT_TRUE(g::astroBloodPressureDataRec);
    EXPECT_FALSE(g::enableDataRecording) << "only Done sets the master switch";

    window->doneButton().click();
    EXPECT_TRUE(g::enableDataRecording);
    EXPECT_EQ(saveEnabled, std::vector<bool>{true});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.recorderWindow(), nullptr) << "Done closes and destroys it";
}

TEST_F(RecorderWindowsTest, ClosingTheMapWindowOnlyHidesIt) {
    QWidget parent;
    std::vector<std::string> marks;
    recordingui::QtRecorderWindows windows(
        &parent, {[&](std::string_view item, bool on) { marks.push_back(std::string(item) + (on ? " on" : " off")); },
                  [](bool) {}});
    windows.mapInitialised();
    recordingui::MapWindow& map = windows.mapWindow();
    EXPECT_EQ(map.windowTitle(), "Orbital Tracking Map");
    EXPECT_TRUE(map.mccMap().layers().stations);
    windows.setMapVisible(true);
    EXPECT_TRUE(windows.mapVisible());
    map.close();
    EXPECT_FALSE(windows.mapVisible());
    EXPECT_EQ(marks, (std::vector<std::string>{"WindowsMap off"}));
    EXPECT_EQ(&windows.mapWindow(), &map) << "the same window, kept";
}

}  // namespace
