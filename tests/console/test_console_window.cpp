#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "console/core/console_state.hpp"
#include "console/core/gauge_geometry.hpp"
#include "console/core/instruments.hpp"
#include "console/core/pages.hpp"
#include "console/ui/console_window.hpp"
#include "console/ui/instrument_widgets.hpp"
#include "platform/base/data_folder.hpp"
#include "tests/app/paint_counter.hpp"
#include "tests/app/qt_test_application.hpp"

TEST(ConsoleWindow, TitledAndQuitsFromTheFileMenu) {
    // The program's one application object, whichever test made it: a second one beside it
    // would leave the program without one after this test.
    app_testing::ensureTestApplication();
    console::ConsoleWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zenora! MCC"));
    QTimer::singleShot(0, window.quitAction(), &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
}

namespace {

namespace g = mcc::globals;

// A message with a value in every field the pages read (see the page table test).
std::string flightTelemetry() {
    std::string t = "telemetry";
    for (int k = 1; k <= 70; ++k) {
        std::string field;
        switch (k) {
            case 2: field = "12.5"; break;
            case 3: field = "181"; break;
            case 4: field = "-20"; break;
            case 5: field = "1.5"; break;
            case 8: field = "11"; break;
            case 9: field = "7"; break;
            case 10: field = "go"; break;
            case 11: field = "ASCS"; break;
            case 12: field = "MP"; break;
            case 26: field = "nogo"; break;
            case 27: field = "go"; break;
            case 28: field = "3600"; break;
            case 29: field = "16920"; break;
            case 34: field = "60000"; break;
            case 35: case 36: field = "ON"; break;
            case 41: field = "F"; break;
            case 59: field = "17500"; break;
            case 63: field = "21.5"; break;
            case 64: field = "-60.25"; break;
            case 65: case 66: field = "0"; break;
            case 67: field = "1"; break;
            default: field = k >= 37 && k <= 44 ? "T" : std::to_string(5.0 + (k % 7) * 3.0);
        }
        t += "," + field;
    }
    return t;
}

}  // namespace

// The pages built from their tables: each item's widget where its table puts it, the kinds of
// other families waiting, the instruments following a decoded message, the page switch, and a
// command button pressed while the console is not connected.
TEST(ConsoleWindow, PagesFromTheTablesFollowTheInstruments) {
    app_testing::ensureTestApplication();
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
    g::SimulatorMode = "Orbital";
    g::currConsole = 0;
    g::hostConnected = false;
    g::hold = 0;
    mcc::initIndicators(mcc::instruments());
    console::ConsoleWindow window;
    window.show();

    // Places: every drawn item at its table rectangle, on its page.
    for (const mcc::Page& page : mcc::consolePages()) {
        for (const mcc::PageItem& item : page.items) {
            QWidget* widget = window.item(item.name, item.index);
            if (widget == nullptr) continue;
            const QPoint inWindow = widget->mapTo(window.centralWidget(), QPoint(0, 0));
            EXPECT_EQ(QRect(inWindow, widget->size()),
                      QRect(item.rect.left, item.rect.top, item.rect.width, item.rect.height))
                << item.name;
        }
    }
    ASSERT_NE(window.item("holdButton", 9), nullptr);
    ASSERT_NE(window.item("MCCMap"), nullptr);
    for (const mcc::PageItem* waiting : window.waitingItems()) {
        for (std::string_view own : {mcc::kind::vGauge, mcc::kind::hGauge, mcc::kind::indicator, mcc::kind::eventLight,
                                     mcc::kind::clock, mcc::kind::commandButton, mcc::kind::label, mcc::kind::frame}) {
            EXPECT_NE(waiting->kind, own) << waiting->name;
        }
    }

    // A decoded message moves the gauges of the page on show only.
    g::telemetryString = flightTelemetry();
    g::currConsole = 1;
    mcc::updateConsole(mcc::instruments(), 1, [] { return 0.5; });
    window.refresh();
    EXPECT_EQ(window.shownPage(), 1);
    EXPECT_EQ(window.titleText(), "ATTITUDE CONTROL SYSTEMS OFFICER");
    auto* pitch = dynamic_cast<console::VGaugeWidget*>(window.item("pitchGauge", 0));
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(pitch->shownRow(), mcc::geometry::pointerRow(12.5, 0.408, 180));
    EXPECT_EQ(dynamic_cast<console::VGaugeWidget*>(window.item("pitchGauge", 1))->shownRow(), mcc::geometry::kZeroRow);
    EXPECT_EQ(dynamic_cast<console::IndicatorWidget*>(window.item("mpInd"))->lamp(), mcc::Lamp::blue);
    EXPECT_EQ(dynamic_cast<console::ClockWidget*>(window.item("metDisp"))->text(), "01:00:00");
    EXPECT_TRUE(window.pageText().contains("MP ON"));

    // The command button does nothing while the console is not connected, and says so.
    auto* hold = dynamic_cast<console::CommandButtonWidget*>(window.item("holdButton", 9));
    ASSERT_NE(hold, nullptr);
    std::vector<std::string> sent;
    window.context().send = [&sent](std::string_view text) {
        sent.emplace_back(text);
        return true;
    };
    hold->click();
    EXPECT_FALSE(hold->isChecked());
    EXPECT_FALSE(hold->isOn());
    EXPECT_EQ(g::hold, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(window.lastNotice().contains("not sent"));
    g::hostConnected = true;
    hold->click();
    EXPECT_TRUE(hold->isChecked());
    EXPECT_EQ(g::hold, 1);
    EXPECT_EQ(sent, std::vector<std::string>{"clientHold,"});
    window.setUpInstruments();
    EXPECT_FALSE(hold->isChecked()) << "set up again: up and off, nothing sent";
    EXPECT_EQ(sent.size(), 1u);
    g::hostConnected = false;
    g::hold = 0;

    // Every page, drawn; written as pictures when ZENORA_SHOTS names a folder.
    const char* shots = std::getenv("ZENORA_SHOTS");
    for (int page = 0; page < mcc::kPageCount; ++page) {
        g::currConsole = page;
        mcc::updateConsole(mcc::instruments(), page, [] { return 0.5; });
        window.refresh();
        EXPECT_EQ(window.shownPage(), page);
        const QImage image = window.grab().toImage();
        if (shots != nullptr) image.save(QStringLiteral("%1/page%2.png").arg(QString::fromLocal8Bit(shots)).arg(page));
    }
    g::currConsole = 0;
    g::telemetryString = g::kBlankTelemetry;
    g::SimulatorMode.clear();
}

// The world map under changes that come faster than the display (a capsule that moves with each
// message of a flood): painted for the first change of a display frame, the changes after it in
// that frame held and painted together at the frame's end; a refresh that
// changes nothing it shows paints nothing.
TEST(ConsoleWindow, TheWorldMapIsPaintedOnceAFrameAndOnlyOnChange) {
    app_testing::ensureTestApplication();
    zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
    console::WorldMapWidget map(nullptr);
    // A frame longer than the test: only endFrame ends it.
    console::DisplayFrame frame(map, 3'600'000);
    map.setUp();
    map.show();
    QCoreApplication::processEvents();
    // The frame its first paint opened ends.
    frame.endFrame();
    QCoreApplication::processEvents();
    const app_testing::PaintCounter counter(map);
    mcc::Instruments& in = mcc::instruments();

    for (int i = 0; i < 10; ++i) {
        map.refresh(in);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0) << "nothing changed";

    for (int i = 1; i <= 10; ++i) {
        g::latitude = i;
        g::longitude = -i;
        map.refresh(in);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 1) << "the first change of the frame";
    frame.endFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 2) << "the changes held, at the frame's end";
    frame.endFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 2) << "nothing held";
    g::latitude = 0;
    g::longitude = 0;
}
