#include "console/ui/console_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "console/core/console_state.hpp"
#include "console/core/instruments.hpp"
#include "console/core/menu.hpp"

namespace console {

namespace {

namespace g = mcc::globals;

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QKeySequence shortcut(std::string_view text) {
    if (text.empty()) return {};
    std::string s(text);
    if (s.rfind("Cmd+", 0) == 0) s = "Ctrl+" + s.substr(4);
    return QKeySequence(QString::fromStdString(s));
}

const char* lamp(mcc::Lamp l) {
    switch (l) {
        case mcc::Lamp::yellow: return "YELLOW";
        case mcc::Lamp::blue: return "BLUE";
        case mcc::Lamp::red: return "RED";
        case mcc::Lamp::off: break;
    }
    return "off";
}

QString number(double v) { return QString::number(v, 'f', 2); }

QString line(const char* name, double v) { return QStringLiteral("%1  %2\n").arg(QString::fromLatin1(name), -26).arg(number(v)); }
QString count(const char* name, std::size_t n) {
    return QStringLiteral("%1  %2\n").arg(QString::fromLatin1(name), -26).arg(static_cast<qulonglong>(n));
}
QString line(const char* name, const char* v) {
    return QStringLiteral("%1  %2\n").arg(QString::fromLatin1(name), -26).arg(QString::fromLatin1(v));
}

const char* kEventNames[19] = {"LIFT OFF", "BOOSTER ENGINE CUTOFF", "TOWER JETTISION", "SUSTAINER ENGINE CUTOFF",
                               "SEPARATE CAPSULE", "RETRO SEQ START", "IN RETRO ATTITUDE", "RETRO ROCKET No.1 FIRE",
                               "RETRO ROCKET No.2 FIRE", "RETRO ROCKET No.3 FIRE", "RETRO JETTISION", "PILOT ABORT",
                               "MAY DAY", "TOWER ESCAPE ROCKET", "DROGUE CHUTE DEPLOY", "MAIN CHUTE DEPLOY",
                               "MAIN CHUTE JETTISION", "RESERVE CHUTE DEPLOY", "LANDING BAG DEPLOY"};

// The decoded values of one page, as text until the page's instruments are drawn.
QString describe(int page, const mcc::Instruments& in) {
    QString t;
    switch (page) {
        case 0:
            t += line("LATITUDE", g::latitude);
            t += line("LONGITUDE", g::longitude);
            t += count("GROUND TRACK POINTS", in.groundTrack.size());
            t += count("STATIONS", g::stationID.size() - 1);
            t += count("RECOVERY ZONES", g::recoID.size() - 1);
            break;
        case 1:
            t += line("PITCH", in.pitch[0].value) + line("YAW", in.yaw[0].value) + line("ROLL", in.roll[0].value);
            t += line("PITCH RATE", in.pitchRate[0].value) + line("YAW RATE", in.yawRate[0].value) +
                 line("ROLL RATE", in.rollRate[0].value);
            t += line("SYSTEM A FUEL", in.autoQuan.value) + line("SYSTEM B FUEL", in.manQuan.value);
            t += line("ASCS ON", lamp(in.ascs)) + line("AUX DAMP ON", lamp(in.auxDamp)) + line("RSCS ON", lamp(in.rscs)) +
                 line("MP ON", lamp(in.mp));
            t += line("PITCH AXIS ON", lamp(in.sysAPitch)) + line("YAW AXIS ON", lamp(in.sysAYaw)) +
                 line("ROLL AXIS ON", lamp(in.sysARoll));
            break;
        case 2:
            t += line("PITCH", in.pitch[1].value) + line("YAW", in.yaw[1].value) + line("ROLL", in.roll[1].value);
            t += line("FUEL", in.boosterFuel.value) + line("LOX", in.boosterLox.value);
            t += line((in.sustainerLabel + " CHAMBER").c_str(), in.sustainerChamber.value);
            t += line((in.sustainerLabel + " ENGINE").c_str(), lamp(in.sustainerEngine));
            if (g::orbital()) {
                t += line("LEFT CHAMBER", in.leftChamber.value) + line("LEFT ENGINE", lamp(in.leftEngine));
                t += line("RIGHT CHAMBER", in.rightChamber.value) + line("RIGHT ENGINE", lamp(in.rightEngine));
            }
            break;
        case 3:
            t += line("UHF", in.uhfLevel) + line("HF", in.hfLevel) + line("TELEMETRY", in.telemetryLevel);
            break;
        case 4:
            t += line("DC AMPS", in.dcAmps.value) + line("MAIN DC BUS", in.mainDC.value) +
                 line("STANDBY DC BUS", in.stbyDC.value) + line("ISOLATED DC BUS", in.isolDC.value) +
                 line("FANS AC BUS", in.fansAC.value) + line("ASCS AC BUS", in.ascsAC.value);
            t += line("MAIN BATT FAILURE", lamp(in.mainBattFail)) + line("MAIN INV FAILURE", lamp(in.mainInvFail));
            break;
        case 5:
            t += line("CABIN PRESS", in.cabinPress.value) + line("CABIN TEMP", in.cabinTemp.value) +
                 line("SUIT PRESS", in.suitPress.value) + line("SUIT TEMP", in.suitTemp.value) +
                 line("PRI O2", in.o2Pri.value) + line("SEC O2", in.o2Sec.value) + line("COOLANT QUAN", in.coolant.value);
            break;
        case 6:
            t += line("RADAR LOCK", in.radarLock.empty() ? "-" : in.radarLock.c_str());
            for (std::size_t i = 0; i < in.plots.size(); ++i) {
                t += count(("PLOT " + std::to_string(i + 1) + " POINTS").c_str(), in.plots[i].points().size());
            }
            break;
        case 7:
            // The three flight documents of the mode, their first lines.
            for (const auto& [name, text] : {std::pair{"FLIGHT PLAN", &g::FlightPlanText},
                                             std::pair{"CHECKLIST", &g::CheckListText},
                                             std::pair{"EMERGENCY CHECKLIST", &g::EmergCheckListText}}) {
                t += QString::fromLatin1(name) + QStringLiteral("\n");
                const QStringList lines = QString::fromStdString(*text).split(QRegularExpression(QStringLiteral("[\r\n]+")));
                for (qsizetype i = 0; i < lines.size() && i < 4; ++i) t += QStringLiteral("    ") + lines[i] + QStringLiteral("\n");
            }
            break;
        case 9:
            t += line("NEW RETROGRADE TIME", mcc::sec2Time(g::newRetroTime).c_str());
            break;
        case 8:
            for (std::size_t i = 0; i < in.events.size(); ++i) t += line(kEventNames[i], in.events[i].c_str());
            break;
        case 10:
            t += line("AVG HEART RATE", in.heartRate.value) + line("AVG BREATH RATE", in.breathRate.value) +
                 line("BODY TEMP", in.bodyTemp.value) + line("SYSTOLIC", in.systolic.value) +
                 line("DYSTOLIC", in.diastolic.value);
            break;
        default:
            break;
    }
    return t;
}

QLabel* headerLabel(QWidget* parent, int pixels, const char* colour) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(QString::fromLatin1(colour)).arg(pixels));
    return label;
}

}  // namespace

ConsoleWindow::ConsoleWindow(Handlers handlers, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Zenora! MCC"));
    resize(640, 520);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    setPalette(back);
    setAutoFillBackground(true);

    std::map<std::string_view, QMenu*> menus;
    for (const mcc::MenuItemDef& item : mcc::consoleMenuItems()) {
        if (item.kind == mcc::MenuKind::Menu) {
            menus[item.name] = menuBar()->addMenu(q(item.caption));
            continue;
        }
        QMenu* menu = menus.at(item.parent);
        if (item.kind == mcc::MenuKind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(q(item.caption));
        action->setShortcut(shortcut(item.shortcut));
        if (item.kind == mcc::MenuKind::Quit) action->setMenuRole(QAction::QuitRole);
        if (item.kind == mcc::MenuKind::Preferences) action->setMenuRole(QAction::PreferencesRole);
        if (item.kind == mcc::MenuKind::About) action->setMenuRole(QAction::AboutRole);
        const std::string name(item.name);
        actions_[name] = action;
        const auto handler = handlers.find(name);
        if (handler != handlers.end()) {
            connect(action, &QAction::triggered, this, [h = handler->second] { h(); });
        } else if (item.kind == mcc::MenuKind::Quit) {
            connect(action, &QAction::triggered, this, &QWidget::close);
        }
    }
    for (auto& [name, menu] : menus) {
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshMenus(connecting_); });
    }

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    title_ = headerLabel(central, 14, "black");
    title_->setStyleSheet(QStringLiteral("background: #FFFCA8; border: 2px solid #4F4F4F; border-radius: 4px; "
                                         "color: black; font-size: 14px;"));
    title_->setFixedWidth(260);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    auto* clocks = new QGridLayout;
    const char* captions[4] = {"COUNTDOWN", "MISSION ELAPSED TIME", "RETROGRADE TIME", "TIME TO RETROGRADE"};
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = headerLabel(central, 12, "white");
        caption->setText(QString::fromLatin1(captions[i]));
        clocks->addWidget(caption, 0, i);
        clocks_[i] = headerLabel(central, 22, "#FF5A2A");
        clocks_[i]->setStyleSheet(QStringLiteral("background: black; color: #FF5A2A; font-family: monospace; "
                                                 "font-size: 22px; padding: 2px;"));
        clocks->addWidget(clocks_[i], 1, i);
    }
    layout->addLayout(clocks);
    page_ = new QLabel(central);
    page_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page_->setStyleSheet(QStringLiteral("color: #E0E0E0; font-family: monospace; font-size: 13px; padding: 12px;"));
    layout->addWidget(page_, 1);
    setCentralWidget(central);
    refresh();
    refreshMenus(false);
}

QAction* ConsoleWindow::action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void ConsoleWindow::refreshMenus(bool connecting) {
    connecting_ = connecting;
    for (auto& [name, action] : actions_) {
        if (name == "FileQuit") continue;
        action->setEnabled(mcc::menuItemEnabled(name, connecting));
    }
}

QString ConsoleWindow::titleText() const { return title_->text(); }
QString ConsoleWindow::pageText() const { return page_->text(); }

void ConsoleWindow::refresh() {
    const mcc::Instruments& in = mcc::instruments();
    title_->setText(q(mcc::pageTitle(g::currConsole)));
    const std::int32_t values[4] = {in.countdown, in.elapsed, in.retroTime, in.timeToRetro};
    for (int i = 0; i < 4; ++i) clocks_[i]->setText(QString::fromStdString(mcc::sec2Time(values[i])));
    page_->setText(describe(g::currConsole, in));
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
    if (mayClose && !mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
    if (arrow && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        arrow(event->key() == Qt::Key_Right ? +1 : -1);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace console
