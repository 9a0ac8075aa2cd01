// The report window as the end of a mission shows it, and a report page as Qt's HTML view
// shows it (written to the build folder as "report_page.png" for a look).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/reports/ui/report_window.hpp"
#include "tests/app/qt_test_application.hpp"
#include "tests/reports/report_fixture.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
namespace g = globals;

namespace {


class ReportWindowTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        app_testing::ensureTestApplication();
        ReportTest::SetUp();
        fs::create_directories(folder_ / "Zenora! Data" / "images");
        fs::copy_file(fs::path(ZENORA_TEST_DATA_DIR) / "images" / "report_nl.jpg",
                      folder_ / "Zenora! Data" / "images" / "report_nl.jpg");
        fs::create_directories(folder_ / "Zenora! Data" / "xml");
        zenora::setProgramFolder(folder_.path());
        g::currTime = 700;
    }
    testing_support::FakeServices services;
    testing_support::TempFolder folder_;
};

TEST_F(ReportWindowTest, ProposesANameAndCreatesTheReportWithTheChosenSettings) {
    g::enableMetric = false;
    g::enableOpenBrowser = true;
    reportui::ReportWindow w;
    EXPECT_EQ(w.windowTitle(), "Create Mission Report");
    EXPECT_EQ(w.size(), QSize(364, 166));
    EXPECT_TRUE(w.fileNameField()->text().startsWith("Zenora! Report "));
    EXPECT_TRUE(w.fileNameField()->text().endsWith(".htm"));
    EXPECT_FALSE(w.fileNameField()->text().contains('/'));
    EXPECT_FALSE(w.metricBox()->isChecked());
    EXPECT_TRUE(w.browserBox()->isChecked());
    EXPECT_EQ(w.createButton()->x(), 284);
    EXPECT_EQ(w.cancelButton()->x(), 204);
    w.show();
    QApplication::processEvents();
    w.grab().save("report_window.png");

    w.metricBox()->click();
    EXPECT_TRUE(g::enableMetric);
    w.browserBox()->click();
    EXPECT_FALSE(g::enableOpenBrowser);
    w.fileNameField()->setText("window report.htm");
    w.createButton()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const fs::path file = folder_ / "Zenora! Reports" / "window report.htm";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(reporttest::contains(zenora::readWholeFile(file), " kg left in the Manual fuel tank"));
    EXPECT_TRUE(services.desktop.opened.empty());
    g::enableMetric = false;
}

// Create with a roster the user cannot write: the report is written and the window closes, the
// roster's own failure told as the roster's. Create onto a full disk: the picture that could
// not be written is named with the cause, and the window stays for another try.
TEST_F(ReportWindowTest, CreateTellsTheReportAsItIsAndEachFailedFileAsItsOwn) {
    static fs::path failing;
    static int error;
    zenora::writeFaultForTests = [](const fs::path& file) { return file == failing ? error : 0; };
    struct Row {
        const char* what;
        fs::path failing;
        int error;
        bool closes;
        std::string says;
    };
    const fs::path reports = folder_ / "Zenora! Reports";
    const std::vector<Row> rows = {
        {"full disk", reports / "images" / "report_nl.jpg", ENOSPC, false,
         "createMissionReport: Can't save report\nCannot write " + (reports / "images" / "report_nl.jpg").string() +
             ": No space left on device"},
        {"roster not writable", roster::rosterFilePath(), EACCES, true,
         "createMissionReport: The report is written: " + (reports / "r.htm").string() + "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        failing = row.failing;
        error = row.error;
        services.dialogs.messages.clear();
        reportui::ReportWindow w;
        w.show();
        QApplication::processEvents();
        w.fileNameField()->setText("r.htm");
        w.createButton()->click();
        EXPECT_EQ(w.result() == QDialog::Accepted, row.closes);
        EXPECT_EQ(fs::exists(reports / "r.htm"), row.closes);
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].text.rfind(row.says, 0), 0u) << services.dialogs.messages[0].text;
        EXPECT_FALSE(fs::exists(reports / "images" / "report_nl.jpg") &&
                     fs::file_size(reports / "images" / "report_nl.jpg") == 0)
            << "no empty picture is left";
    }
    zenora::writeFaultForTests = nullptr;
}

// Open Report in Browser on a computer without a browser: the report is written, and the user
// is told why it does not show, as Help tells it of its own pages (the detail names the file).
// A name typed without the report's extension is given it, so the file is one a browser opens.
TEST_F(ReportWindowTest, WithoutABrowserTheUserIsToldAndANameWithoutExtensionGetsIt) {
    services.desktop.openSucceeds = false;
    g::enableOpenBrowser = true;
    reportui::ReportWindow w;
    w.show();
    QApplication::processEvents();
    w.fileNameField()->setText("Astro reply 9, loud and clear, all systems go");
    w.createButton()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const fs::path file = folder_ / "Zenora! Reports" / "Astro reply 9, loud and clear, all systems go.htm";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(folder_ / "Zenora! Reports" / "Astro reply 9, loud and clear, all systems go"));
    EXPECT_EQ(services.desktop.opened, std::vector<fs::path>{file});
    ASSERT_EQ(services.dialogs.messages.size(), 1u);
    EXPECT_EQ(services.dialogs.messages[0].kind, platform::MessageKind::Caution);
    EXPECT_EQ(services.dialogs.messages[0].text,
              "The mission report could not be opened.\nA web browser is needed to read it.");
    EXPECT_EQ(services.dialogs.messages[0].detail, file.string());
    g::enableOpenBrowser = false;
}

TEST(ReportName, ANameWithoutTheReportsExtensionGetsIt) {
    const std::pair<const char*, const char*> rows[] = {
        {"flight", "flight.htm"},
        {"flight.htm", "flight.htm"},
        {"Flight.HTML", "Flight.HTML"},
        {"flight.txt", "flight.txt.htm"},
        {"Zenora! Report 12-14-26 (2).htm", "Zenora! Report 12-14-26 (2).htm"},
        {"", ""},
        {"   ", ""},
        {"\t", ""},
        {"   .htm", ""},
        {"  .Html", ""},
        {" flight ", " flight.htm"},
        {"   .htm ", ""},
        {"flight.htm\t", "flight.htm"},
        {" .txt", " .txt.htm"},
    };
    for (const auto& [typed, written] : rows) EXPECT_EQ(reportMethods::withReportExtension(typed), written) << typed;
}

// A name of blanks only is no name: Create says so as for an empty field, writes nothing, and
// the window stays open for a name. Blanks typed before the report's extension are no name
// either.
TEST_F(ReportWindowTest, ANameOfBlanksOnlyIsToldAsNoName) {
    for (const char* typed : {"   ", "   .htm"}) {
        SCOPED_TRACE(typed);
        services.dialogs.messages.clear();
        reportui::ReportWindow w;
        w.show();
        QApplication::processEvents();
        w.fileNameField()->setText(typed);
        w.createButton()->click();
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        EXPECT_EQ(services.dialogs.messages[0].text,
                  "createMissionReport: Can't save report\nPlease enter a name for the report.");
        EXPECT_FALSE(fs::exists(folder_ / "Zenora! Reports" / "   .htm"));
        EXPECT_TRUE(w.fileNameField()->text().isEmpty());
    }
}

TEST_F(ReportWindowTest, CancelMakesNoReport) {
    reportui::ReportWindow w;
    w.cancelButton()->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(folder_ / "Zenora! Reports"));
}

TEST_F(ReportWindowTest, AReportOfTheSameNameIsKeptUnlessTheUserSaysReplace) {
    const fs::path reports = folder_ / "Zenora! Reports";
    fs::create_directories(reports);
    QString first;
    {
        reportui::ReportWindow w;
        first = w.fileNameField()->text();
    }
    zenora::writeFileAtomic(reports / first.toStdString(), "earlier report");

    // The second report of the day is offered a name of its own.
    reportui::ReportWindow w;
    EXPECT_NE(w.fileNameField()->text(), first);
    EXPECT_TRUE(w.fileNameField()->text().endsWith(" (2).htm")) << w.fileNameField()->text().toStdString();
    w.show();
    QApplication::processEvents();

    // No to "replace?": nothing written, the window stays for another name.
    w.fileNameField()->setText(first);
    services.dialogs.answers = {false};
    w.createButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(zenora::readWholeFile(reports / first.toStdString()), "earlier report");
    EXPECT_EQ(w.fileNameField()->selectedText(), first);

    w.fileNameField()->setText("second.htm");
    w.createButton()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(reports / "second.htm"));
    EXPECT_EQ(zenora::readWholeFile(reports / first.toStdString()), "earlier report");
}

TEST_F(ReportWindowTest, WaitsForTheMessageThatEndedTheMission) {
    QDialog message;
    message.setModal(true);
    message.show();
    reportui::showReportWindow(nullptr);  // returns at once: the message is still up
    bool shown = false;
    QTimer::singleShot(0, [&] { message.close(); });
    QTimer::singleShot(600, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<reportui::ReportWindow*>(w); report != nullptr && report->isVisible()) {
                shown = true;
                report->reject();
            }
        }
    });
    QEventLoop wait;
    QTimer::singleShot(900, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_TRUE(shown);
}

// The stored report of the nominal orbital flight, with its emblem, as the HTML view lays it out.
TEST_F(ReportWindowTest, AFlownReportInQtsHtmlView) {
    const fs::path reports = folder_ / "Zenora! Reports";
    fs::create_directories(reports / "images");
    fs::copy_file(folder_ / "Zenora! Data" / "images" / "report_nl.jpg", reports / "images" / "report_nl.jpg");
    fs::copy_file(fs::path(ZENORA_SOURCE_DIR) / "tests" / "reports" / "golden" / "orbital_nominal.htm",
                  reports / "orbital.htm");
    QTextBrowser view;
    view.resize(900, 2400);
    view.setSource(QUrl::fromLocalFile(QString::fromStdString((reports / "orbital.htm").string())));
    view.show();
    QApplication::processEvents();
    const QString text = view.toPlainText();
    for (const char* heading : {"ASTRONAUT BACKGROUND DATA", "LAUNCH AND ASCENT PHASE", "ORBITAL PHASE",
                                "ASTRONAUT TASKS", "RETROGRADE AND REENTRY PHASE", "DESCENT AND LANDING PHASE",
                                "ASTRONAUT EVALUATION"}) {
        EXPECT_TRUE(text.contains(heading)) << heading;
    }
    EXPECT_TRUE(text.contains(QString::fromUtf8("78.0 \u00B0F"))) << "the degree sign";
    const QImage shot = view.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The emblem's gold rim shows at the top right.
    bool gold = false;
    for (int y = 0; y < 250 && !gold; ++y) {
        for (int x = shot.width() / 2; x < shot.width() && !gold; ++x) {
            const QColor c = shot.pixelColor(x, y);
            gold = c.red() > 180 && c.green() > 130 && c.green() < 180 && c.blue() < 90;
        }
    }
    EXPECT_TRUE(gold);
    shot.save("report_page.png");
}

}  // namespace
