#include "sim/reports/ui/report_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "platform/qt/floating_windows.hpp"
#include "sim/reports/report_file.hpp"
#include "sim/state/globals.hpp"

namespace reportui {

namespace {

constexpr int kWidth = 364;
constexpr int kHeight = 166;

bool windowOpen = false;

std::filesystem::path documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}  // namespace

ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Create Mission Report");
    setFixedSize(kWidth, kHeight);
    setStyleSheet("QDialog { background: #FFFFFF; } QLabel, QCheckBox { color: black; }");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // It waits for an answer: above every window of the program, panels included, and the one
    // that takes the keys.
    platform::qt::waitsForAnswer(*this);

    QFont font12 = font();
    font12.setPixelSize(12);

    auto* label = new QLabel("File Name", this);
    label->setGeometry(13, 13, 77, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(font12);

    fileName_ = new QLineEdit(this);
    fileName_->setGeometry(101, 10, 248, 22);
    fileName_->setFont(font12);
    const QString shortDate = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    reportMethods::documentsFolder = &documents;
    fileName_->setText(QString::fromStdString(
        reportMethods::proposedReportName(shortDate.toStdString(), reportMethods::reportsFolder())));

    metric_ = new QCheckBox("Metric Values", this);
    metric_->setGeometry(25, 41, 200, 20);
    metric_->setFont(font12);
    metric_->setChecked(globals::enableMetric);
    connect(metric_, &QCheckBox::toggled, this, [](bool on) { globals::enableMetric = on; });

    browser_ = new QCheckBox("Open Report in Browser", this);
    browser_->setGeometry(25, 73, 200, 20);
    browser_->setFont(font12);
    browser_->setChecked(globals::enableOpenBrowser);
    connect(browser_, &QCheckBox::toggled, this, [](bool on) { globals::enableOpenBrowser = on; });

    auto* note = new QLabel("Settings override but do not change Preferences.", this);
    note->setGeometry(27, 102, 271, 16);
    QFont font10 = font();
    font10.setPixelSize(10);
    note->setFont(font10);
    note->setWordWrap(true);

    // Buttons from the right edge, 20 pixels apart.
    create_ = new QPushButton("Create", this);
    create_->setFont(font12);
    create_->setGeometry(kWidth - 60 - 20, 137, 60, 20);
    create_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setFont(font12);
    cancel_->setGeometry(create_->x() - 60 - 20, 137, 60, 20);
    connect(create_, &QPushButton::clicked, this, &ReportWindow::create);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(create_, cancel_);
    setTabOrder(cancel_, fileName_);
    setTabOrder(fileName_, metric_);
    setTabOrder(metric_, browser_);
    fileName_->setFocus();
}

void ReportWindow::create() {
    // The name as written, with the report's extension when it was typed without.
    const std::string name = reportMethods::withReportExtension(fileName_->text().toStdString());
    fileName_->setText(QString::fromStdString(name));
    if (reportMethods::createMissionReport(name, browser_->isChecked())) {
        accept();
        return;
    }
    // Not written (a report of that name kept, or a failure already told): the window stays
    // open for another name, or for Cancel.
    fileName_->setFocus();
    fileName_->selectAll();
}

void showReportWindow(QWidget* parent) {
    if (windowOpen) return;
    // A message that ended the mission is read first: the window follows once it is closed.
    if (QApplication::activeModalWidget() != nullptr) {
        QObject* context = parent != nullptr ? static_cast<QObject*>(parent) : qApp;
        QTimer::singleShot(200, context, [parent] { showReportWindow(parent); });
        return;
    }
    windowOpen = true;
    ReportWindow window(parent);
    window.exec();
    windowOpen = false;
}

}  // namespace reportui
