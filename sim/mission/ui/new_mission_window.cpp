/*
 * Runs the modal, four-page editor in which a mission is set up. The constructor builds the pages
 * from fixed window coordinates, registers their controls by name in controls_, connects the
 * handlers and lets open() load the defaults. Handlers write straight into globals,
 * trajectoryMethods, weatherMethods and the failure flags and times, so Done only checks the time
 * fields and finishes the setup, and closing otherwise rolls nothing back. Code that selects a row
 * runs the same handler as the user, so refreshes either rely on that or block it. The
 * starting-point row decides whether the spacecraft and booster editors show.
 */
#include "sim/mission/ui/new_mission_window.hpp"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "platform/base/trace_log.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/mission/setup/failures.hpp"
#include "sim/mission/setup/mode_files.hpp"
#include "sim/mission/setup/setup_steps.hpp"
#include "sim/mission/setup/vehicle_defaults.hpp"
#include "sim/mission/ui/form_layout.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"
#include "sim/state/weather_choice.hpp"

namespace missionui {

namespace g = globals;
namespace traj = trajectoryMethods;
using missionSetup::StepDirection;
using missionSetup::Stepper;
using zenora::equalsIgnoreCase;

namespace {

// The window that exists now, or null. The constructor sets it and the destructor clears it, so
// instance() never hands out a destroyed window.
NewMissionWindow* openWindow = nullptr;

// For controls that sit directly on the window: with a zero origin their rectangles are used
// unshifted.
constexpr QPoint kWindowOrigin{0, 0};
// The row number itself is stored as the ascent or descent condition, 0 to 3, so the order of
// these texts is part of the data.
const QStringList kWeatherRows = {"Clear - No Wind", "Scattered - Light Winds", "Broken - Moderate Winds",
                                  "Overcast - Heavy Winds"};
// The texts are stored in simStartPoint and found again by rowOf. The order matters too:
// editorActive and updateFailures take row 2 as the start on orbit.
const QStringList kOrbitalStartRows = {"Countdown", "Launch", "On Orbit"};
constexpr std::string_view kTimeFormatMessage = "Please place time in the format HH:MM:SS.";

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Selects a row as code does: the popup's handler runs when the row changes.
void select(QComboBox* popup, int row) {
    // A row of -1, as rowOf returns for an unknown word, or one past the end leaves the popup as
    // it is. Selecting the row already shown emits no signal, so callers that need the handler's
    // work in that case must do it themselves.
    if (row >= 0 && row < popup->count()) popup->setCurrentIndex(row);
}

// A key that can choose a popup's row (not one that only moves the focus or closes).
bool choosesByKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Every other key counts, modifier keys included, even if it leaves the row unchanged. The
    // result therefore says that the user may be choosing, not that a row was chosen.
    return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter &&
           key != Qt::Key_Escape;
}

// Finds the first row equal to the word without regard to case, or -1. The case rule matters
// because the mode and the difficulty are compared in this way elsewhere as well, for example with
// "orbital" and "easy".
int rowOf(const QStringList& rows, const std::string& word) {
    for (int i = 0; i < rows.size(); ++i) {
        if (equalsIgnoreCase(rows[i].toStdString(), word)) return i;
    }
    return -1;
}

}  // namespace

// ---- Construction --------------------------------------------------------------------------

NewMissionWindow::NewMissionWindow(QWidget* parent) : QDialog(parent) {
    openWindow = this;
    setWindowTitle(QStringLiteral("Mission Profile Editor"));
    // Every control lies at a fixed rectangle, so there is no layout that could follow a resize.
    setFixedSize(564, 536);
    setModal(true);
    // showModal keeps the window on the stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    tabs_ = place(new QTabWidget(this), "newMissionTabPanel", QRect(14, 37, 530, 447), kWindowOrigin);
    controls_.push_back(tabs_);
    const char* names[] = {"Mission", "Spacecraft", "Booster", "Failures"};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        // Created without a parent; addTab hands the page to the tab widget, which then owns it
        // and the controls on it.
        pages[i] = new QWidget;
        pages[i]->setAutoFillBackground(true);
        tabs_->addTab(pages[i], QString::fromLatin1(names[i]));
    }
    // Positions in the tables are window positions; a page starts below the tab bar.
    const QPoint origin(14 + 2, 37 + tabs_->tabBar()->sizeHint().height() + 2);
    // Each page gets the same origin, which place() subtracts. With a tab bar 30 pixels high the
    // origin is (16, 69), so the mission name field at window position (188, 77) lands at (172, 8)
    // on its page.
    buildMissionPage(pages[0], origin);
    buildSpacecraftPage(pages[1], origin);
    buildBoosterPage(pages[2], origin);
    buildFailuresPage(pages[3], origin);

    auto* done = button(this, "Done", QRect(464, 496, 80, 20), kWindowOrigin, QStringLiteral("Done"));
    // button() switched the auto-default off, as for the other buttons; Done gets it back and is
    // the one Enter presses.
    done->setDefault(true);
    done->setAutoDefault(true);
    connect(done, &QPushButton::clicked, this, [this] { doneClicked(); });
    controls_.push_back(done);
    controls_.push_back(label(this, "StaticText11", QRect(160, 7, 220, 18), kWindowOrigin,
                              QStringLiteral("Mission Profile Editor"), Align::Center, false, kText16));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { tabChanged(tab); });
    // Looks every control up by name, so all four pages and Done must be registered by now.
    setTabOrders();

    // Comes last, because it fills controls on all pages and counts on their handlers being
    // connected.
    open();
}

NewMissionWindow::~NewMissionWindow() {
    if (openWindow == this) openWindow = nullptr;
}

NewMissionWindow* NewMissionWindow::instance() { return openWindow; }

void NewMissionWindow::showModal(QWidget* parent) {
    // The window lives on the stack for the length of exec(), and its destructor then clears
    // openWindow. The dialog's result is dropped, since the choices are already in the shared
    // state.
    NewMissionWindow window(parent);
    window.exec();
}

// Returns the first registered control with exactly this object name, case included, or null.
// Helpers such as setVisible and setEnabled use the result untested, so a control that is looked
// up must have been pushed into controls_ under the same spelling.
QWidget* NewMissionWindow::control(std::string_view name) const {
    const QString wanted = qs(name);
    for (QWidget* w : controls_) {
        if (w->objectName() == wanted) return w;
    }
    return nullptr;
}

void NewMissionWindow::buildMissionPage(QWidget* page, QPoint o) {
    auto keep = [this](QWidget* w) {
        controls_.push_back(w);
        return w;
    };
    auto* name = field(page, "missName", QRect(188, 77, 170, 22), o);
    keep(name);
    // Runs for each edit and also when refreshMissionTab sets the text, which then writes the same
    // name back.
    connect(name, &QLineEdit::textChanged, this, [](const QString& text) { g::missionName = text.toStdString(); });
    keep(label(page, "StaticText2", QRect(31, 80, 150, 16), o, QStringLiteral("Mission Name"), Align::Right));
    keep(label(page, "modeText", QRect(343, 116, 180, 38), o,
               QStringLiteral("Note:  Spacecraft and Booster will change."), Align::Left, true));
    auto* mode = popup(page, "modeCtl", QRect(186, 121, 145, 20), o, {"Sub-Orbital", "Orbital"});
    keep(mode);
    // The filter notes the user's own click or key before the row changes, which lets modeChanged
    // tell a choice by the user from a row selected by code.
    mode->installEventFilter(this);
    connect(mode, &QComboBox::currentIndexChanged, this, [this](int row) { modeChanged(row); });
    keep(label(page, "StaticText3", QRect(31, 123, 150, 16), o, QStringLiteral("Mission Type"), Align::Right));
    keep(label(page, "StartingPointText", QRect(358, 160, 178, 37), o,
               QStringLiteral("Sub-Orbital Missions start at  Launch"), Align::Left, true));
    // Starts without rows because they depend on the mode; setStartPointRows fills them in. The
    // handler skips row -1, so an empty popup cannot overwrite the stored starting point.
    auto* start = popup(page, "simStartPointCtl", QRect(186, 165, 160, 20), o, {});
    keep(start);
    connect(start, &QComboBox::currentIndexChanged, this, [start](int row) {
        if (row >= 0) g::simStartPoint = start->itemText(row).toStdString();
    });
    keep(label(page, "StaticText1", QRect(31, 167, 150, 16), o, QStringLiteral("Mission Starting Point"),
               Align::Right));
    auto* roster = popup(page, "rosterListCtl", QRect(186, 207, 220, 20), o, {});
    keep(roster);
    connect(roster, &QComboBox::currentIndexChanged, this, [](int row) {
        // Popup rows count from 0 and astronauts from 1: row 0 stores 1. setRoster subtracts the 1
        // again.
        if (row >= 0) g::selectedNumAstro = row + 1;
    });
    keep(label(page, "StaticText14", QRect(31, 209, 150, 15), o, QStringLiteral("Mission Astronaut"), Align::Right));
    keep(label(page, "StaticText5", QRect(310, 240, 218, 52), o,
               QStringLiteral("Note:  This overides the Difficulty setting in the Preferences dialog box."),
               Align::Left, true));
    auto* difficulty = popup(page, "difficultyCtl", QRect(186, 252, 110, 24), o, {"Easy", "Average", "Difficult"});
    keep(difficulty);
    connect(difficulty, &QComboBox::currentIndexChanged, this, [this](int row) { difficultyChanged(row); });
    keep(label(page, "StaticText4", QRect(31, 256, 150, 16), o, QStringLiteral("Mission Difficulty"), Align::Right));
    auto* ascent = popup(page, "ascentWeatherCtl", QRect(186, 308, 240, 20), o, kWeatherRows);
    keep(ascent);
    // The row is the stored value, with no conversion; see the order of kWeatherRows.
    connect(ascent, &QComboBox::currentIndexChanged, this, [](int row) {
        if (row >= 0) weatherMethods::ascentCondition = row;
    });
    keep(label(page, "ascentWeatherText", QRect(31, 310, 150, 16), o, QStringLiteral("Launch Weather"),
               Align::Right));
    auto* descent = popup(page, "descentWeatherCtl", QRect(186, 341, 240, 20), o, kWeatherRows);
    keep(descent);
    connect(descent, &QComboBox::currentIndexChanged, this, [](int row) {
        if (row >= 0) weatherMethods::descentCondition = row;
    });
    keep(label(page, "descentWeatherText", QRect(31, 343, 150, 16), o, QStringLiteral("Recovery Weather"),
               Align::Right));
    // The global cloud cover row is laid out but nothing shows or reads it.
    for (QWidget* unused : {static_cast<QWidget*>(label(page, "StaticText15", QRect(31, 376, 150, 16), o,
                                                        QStringLiteral("Global Cloud Cover"), Align::Right)),
                            static_cast<QWidget*>(popup(page, "globalCloudsCtl", QRect(186, 374, 120, 20), o,
                                                        {"None", "Normal"}))}) {
        keep(unused);
        unused->setEnabled(false);
        unused->hide();
    }
    auto* generate = button(page, "autoFailureCtl", QRect(186, 414, 146, 20), o, QStringLiteral("Generate Failures"));
    keep(generate);
    // The draw fills the shared state only. The Failures page shows it when that tab next comes to
    // the front.
    connect(generate, &QPushButton::clicked, this, [this] { generateFailures(); });
    auto* hide = place(new QCheckBox(QStringLiteral("Hide Failures"), page), "autoFailureHideCtl",
                       QRect(351, 414, 144, 20), o);
    keep(hide);
    // Only notes the wish; updateFailures acts on it when the Failures page is next refreshed.
    connect(hide, &QCheckBox::toggled, this, [](bool on) { g::autoFailureHide = on; });
    keep(label(page, "failureText", QRect(31, 417, 150, 16), o, QStringLiteral("System Failures"), Align::Right));
    auto* defaults = button(page, "useMissionDefaults", QRect(31, 446, 120, 20), o, QStringLiteral("Use Defaults"));
    keep(defaults);
    connect(defaults, &QPushButton::clicked, this, [this] { missionDefaults(); });
    // The weather-file controls carry their setting but nothing shows them.
    auto* weatherFile = field(page, "customWeatherFld", QRect(180, 446, 160, 22), o);
    keep(weatherFile);
    weatherFile->setEnabled(false);
    weatherFile->hide();
    connect(weatherFile, &QLineEdit::textChanged, this,
            [](const QString& text) { g::customWeatherFile = text.toStdString(); });
    auto* custom = place(new QCheckBox(QStringLiteral("Use Weather File"), page), "customWeatherCtl",
                         QRect(356, 447, 155, 21), o);
    keep(custom);
    custom->setEnabled(false);
    custom->hide();
    connect(custom, &QCheckBox::toggled, this, [this](bool on) { customWeatherToggled(on); });
}

void NewMissionWindow::buildSpacecraftPage(QWidget* page, QPoint o) {
    // Registers a control twice: in controls_ for lookup by name, and in capsuleEditor_, whose
    // members updateCapsule shows or hides together.
    auto editor = [this](QWidget* w) {
        controls_.push_back(w);
        capsuleEditor_.push_back(w);
    };
    // The rows must keep the order of kSpacecraft, since the row that
    // missionSetup::capsuleInitDefaults returns is used directly as a popup row: 2 has to be "13"
    // in both.
    auto* number = popup(page, "spacecraftNumCtl", QRect(163, 72, 65, 23), o, {"7", "11", "13", "18", "16", "20"});
    editor(number);
    connect(number, &QComboBox::currentIndexChanged, this, [this](int row) { spacecraftChanged(row); });
    editor(label(page, "spacecraftNumText", QRect(32, 75, 129, 16), o, QStringLiteral("Spacecraft Number")));
    editor(label(page, "spacecraftNameText", QRect(274, 76, 37, 19), o, QStringLiteral("Name")));
    // What is typed here would reach nothing: the spacecraft comes from its number alone.
    editor(field(page, "capsuleNameFld", QRect(314, 77, 179, 16), o, true, false));
    auto* note = label(page, "noCapsuleText", QRect(123, 103, 393, 39), o,
                       QStringLiteral("Spacecraft Editor not active when starting from On Orbit."), Align::Left, true);
    // The note stays out of capsuleEditor_ because it is shown exactly when the editor is hidden.
    note->hide();
    controls_.push_back(note);
    editor(label(page, "spacecraftMassText", QRect(30, 115, 280, 20), o,
                 QStringLiteral("Spacecraft Mass (w/o Escape Tower)"), Align::Right));
    editor(field(page, "capsuleMassFld", QRect(314, 117, 52, 16), o, true, false));
    editor(label(page, "spacecraftMassUnits", QRect(370, 117, 118, 15), o, QString()));
    editor(label(page, "spacecraftConfigText", QRect(131, 151, 180, 22), o, QStringLiteral("Spacecraft Configuration"),
                 Align::Right));
    editor(field(page, "capsuleDescFld", QRect(314, 154, 197, 16), o, true, false));
    auto* defaults = button(page, "useCapsuleDefaults", QRect(31, 446, 120, 20), o, QStringLiteral("Use Defaults"));
    editor(defaults);
    connect(defaults, &QPushButton::clicked, this, [this] { capsuleInitDefaults(); });
}

// Builds a stepper from two arrow buttons in a plain container. Only the container goes into the
// lists, so hiding it hides both arrows. The buttons are named after the control with "Up" and
// "Down" added, and setTabOrders finds the up arrow by that name. Each click passes the captured
// stepper and a direction to stepperClicked.
void NewMissionWindow::addStepper(QWidget* page, std::string_view name, QRect r, QPoint o, Stepper stepper) {
    auto* box = place(new QWidget(page), name, r, o);
    const int half = r.height() / 2;
    auto* upArrow = new QToolButton(box);
    upArrow->setObjectName(qs(name) + QStringLiteral("Up"));
    upArrow->setArrowType(Qt::UpArrow);
    upArrow->setGeometry(0, 0, r.width(), half);
    auto* downArrow = new QToolButton(box);
    downArrow->setObjectName(qs(name) + QStringLiteral("Down"));
    downArrow->setArrowType(Qt::DownArrow);
    // The lower arrow takes the odd pixel: a height of 23 gives 11 above and 12 below.
    downArrow->setGeometry(0, half, r.width(), r.height() - half);
    connect(upArrow, &QToolButton::clicked, this, [this, stepper] { stepperClicked(stepper, StepDirection::Up); });
    connect(downArrow, &QToolButton::clicked, this,
            [this, stepper] { stepperClicked(stepper, StepDirection::Down); });
    controls_.push_back(box);
    boosterEditor_.push_back(box);
    // These three are also listed as sustainer controls, which updateBooster keeps hidden for the
    // Redstone.
    if (stepper == Stepper::sustainWeight || stepper == Stepper::sustainBurnDur || stepper == Stepper::sustainThrust) {
        sustainerOnly_.push_back(box);
    }
}

void NewMissionWindow::buildBoosterPage(QWidget* page, QPoint o) {
    // Each control of the editor goes into boosterEditor_ for showing and hiding as a whole; those
    // marked as sustainer also go into sustainerOnly_, a subset that appears only with the Atlas.
    auto editor = [this](QWidget* w, bool sustainer = false) {
        controls_.push_back(w);
        boosterEditor_.push_back(w);
        if (sustainer) sustainerOnly_.push_back(w);
    };
    auto readOnly = [&](std::string_view name, QRect r, bool sustainer) {
        editor(field(page, name, r, o, true, false), sustainer);
    };
    // The unit texts that depend on the metric preference stay empty here and are filled by
    // writeBoosterFields. A size of 0 keeps the widget's own font, as the "Seconds" labels do.
    auto units = [&](std::string_view name, QRect r, bool sustainer, const QString& text = {}, int size = kText12) {
        editor(label(page, name, r, o, text, Align::Left, false, size), sustainer);
    };
    // A first text only; updateBooster replaces it with the name of the vehicle in use.
    editor(label(page, "BoosterName", QRect(27, 66, 163, 16), o, QStringLiteral("Atlas")));
    auto* note = label(page, "noBoosterText", QRect(140, 90, 375, 28), o,
                       QStringLiteral("Booster Editor not active when starting from On Orbit."), Align::Left, true);
    note->hide();
    controls_.push_back(note);
    editor(label(page, "boosterStageText", QRect(26, 96, 95, 16), o, QStringLiteral("Booster Stage")));
    editor(label(page, "sustainerStageText", QRect(273, 96, 107, 16), o, QStringLiteral("Sustainer Stage")), true);
    editor(label(page, "boosterThrustText", QRect(33, 123, 223, 14), o, QStringLiteral("Thrust")));
    editor(label(page, "engineThrustText", QRect(279, 123, 189, 15), o, QStringLiteral("Thrust")), true);
    addStepper(page, "boosterThrustCtl", QRect(34, 140, 13, 23), o, Stepper::boosterThrust);
    addStepper(page, "sustainThrustCtl", QRect(280, 140, 13, 23), o, Stepper::sustainThrust);
    readOnly("boosterThrustFld", QRect(57, 146, 80, 16), false);
    units("boosterThrustUnits", QRect(140, 146, 118, 15), false);
    readOnly("sustainThrustFld", QRect(303, 146, 80, 16), true);
    units("sustainerThrustUnits", QRect(387, 146, 118, 15), true);
    editor(label(page, "boosterDurText", QRect(33, 173, 145, 17), o, QStringLiteral("Burn Duration")));
    editor(label(page, "burnDurText", QRect(279, 173, 145, 17), o, QStringLiteral("Burn Duration")), true);
    addStepper(page, "boosterBurnDurCtl", QRect(34, 188, 13, 23), o, Stepper::boosterBurnDur);
    addStepper(page, "sustainBurnDurCtl", QRect(280, 188, 13, 23), o, Stepper::sustainBurnDur);
    readOnly("boosterBurnDurFld", QRect(57, 195, 80, 16), false);
    readOnly("sustainBurnDurFld", QRect(303, 195, 80, 16), true);
    units("boosterBurnDurUnits", QRect(140, 196, 118, 15), false, QStringLiteral("Seconds"), 0);
    units("sustainerBurnDurUnits", QRect(387, 196, 118, 15), true, QStringLiteral("Seconds"), 0);
    editor(label(page, "boosterMassText", QRect(32, 225, 145, 17), o, QStringLiteral("Empty Mass")));
    editor(label(page, "fueledWeightText", QRect(279, 225, 140, 17), o, QStringLiteral("Empty Mass")), true);
    addStepper(page, "boosterWeightCtl", QRect(33, 242, 13, 23), o, Stepper::boosterWeight);
    addStepper(page, "sustainWeightCtl", QRect(279, 242, 13, 23), o, Stepper::sustainWeight);
    readOnly("boosterWeightFld", QRect(56, 246, 80, 16), false);
    readOnly("sustainWeightFld", QRect(303, 246, 80, 16), true);
    units("boosterEmptyMassUnits", QRect(140, 247, 118, 15), false);
    units("sustainerEmptyMassUnits", QRect(387, 247, 118, 15), true);
    editor(label(page, "fuelmasstext", QRect(235, 289, 156, 17), o, QStringLiteral("Fuel/LOX Mass"), Align::Right));
    readOnly("vehicleFuelMassFld", QRect(396, 289, 80, 16), false);
    units("vehicleFuelMassUnits", QRect(480, 292, 36, 15), false);
    editor(label(page, "totalvehiclemasstext", QRect(205, 313, 186, 17), o, QStringLiteral("Total Vehicle Mass"),
                 Align::Right));
    readOnly("VehicleMassFld", QRect(396, 313, 80, 16), false);
    units("vehicleMassUnits", QRect(480, 314, 36, 15), false);
    editor(label(page, "atlasInfoText", QRect(148, 346, 367, 46), o,
                 QStringLiteral("Sustainer burns with booster, so liftoff thrust equals booster plus sustainer "
                                "thrust, and liftoff mass equals booster plus sustainer mass for booster burn "
                                "duration."),
                 Align::Left, true),
           true);
    auto* defaults = button(page, "useBoosterDefaults", QRect(31, 446, 120, 20), o, QStringLiteral("Use Defaults"));
    editor(defaults);
    connect(defaults, &QPushButton::clicked, this, [this] {
        // Calls the vehicle functions directly instead of boosterInitDefaults, so the engine
        // status is left alone. They sum the vehicle mass with the spacecraft held now, and
        // updateTab then redraws the page in front.
        if (equalsIgnoreCase(g::SimulatorMode, "orbital")) missionSetup::atlasInitDefaults();
        else missionSetup::redstoneInitDefaults();
        updateTab(tabs_->currentIndex());
    });
}

// Places one failure that has a time: the failure's flag name, the tops of its check box and time
// field in window coordinates, and the width of the box. The tops differ by a pixel in some rows,
// so each is given by itself.
struct NewMissionWindow::TimedRow {
    std::string_view flag;
    int boxTop;
    int fieldTop;
    int boxWidth;
};

void NewMissionWindow::buildFailuresPage(QWidget* page, QPoint o) {
    controls_.push_back(label(page, "ProgEventFailuresText", QRect(32, 68, 190, 18), o,
                              QStringLiteral("Sequenced Event  Failures")));
    controls_.push_back(
        label(page, "SystemFailuresText", QRect(227, 68, 130, 18), o, QStringLiteral("System Failures")));
    controls_.push_back(
        label(page, "BoosterFailuresText", QRect(227, 344, 130, 18), o, QStringLiteral("Booster Failures")));
    auto* clear = button(page, "clearFailures", QRect(31, 446, 120, 20), o, QStringLiteral("Clear Failures"));
    controls_.push_back(clear);
    connect(clear, &QPushButton::clicked, this, [this] { failureDefaults(); });

    // Creates the check box of one failure and ties it to the shared flag. The pointers are copied
    // out of the row first, so the handler holds them by value and needs neither the row nor the
    // locals of this method later.
    auto box = [&](const missionSetup::FailureRow& row, QRect r) {
        auto* b = place(new QCheckBox(qs(row.caption), page), row.boxName, r, o);
        controls_.push_back(b);
        bool* flag = row.flag;
        std::int32_t* time = row.time;
        // Armed with no second set, a timed failure takes lift-off's, which its field shows.
        connect(b, &QCheckBox::toggled, this, [flag, time](bool on) {
            *flag = on;
            // Failures without a time have a null pointer here. Switching a box off clears the
            // flag but keeps the time, so switching it on again brings back the same second.
            if (on && time != nullptr && !g::marked(*time)) *time = 0;
        });
    };
    const std::pair<std::string_view, int> events[] = {
        {"retro1Failure", 91},     {"retro2Failure", 113},    {"retro3Failure", 135},   {"jettTowerFailure", 157},
        {"sepCapsuleFailure", 179}, {"retroSeqFailure", 201}, {"fireRetroFailure", 226}, {"ascs05gFailure", 248},
        {"retroJettFailure", 270}, {"drogueFailure", 293},    {"mainFailure", 315},     {"landingBagFailure", 338},
        {"rescueAidsFailure", 360}, {"reserveFailure", 383}};
    // failureRow is dereferenced without a test, here and below, so each flag name in these tables
    // must be one it finds.
    for (const auto& [flag, top] : events) box(*missionSetup::failureRow(flag), QRect(38, top, 180, 16));

    const TimedRow timed[] = {{"ascsFailure", 91, 92, 185},
                              {"programmerFailure", 113, 114, 185},
                              {"mainDCFailure", 135, 136, 185},
                              {"isolatedDCFailure", 158, 158, 185},
                              {"mainACInverterFailure", 180, 180, 185},
                              {"stbyACInverterFailure", 203, 203, 185},
                              {"cabinPressureFailure", 226, 226, 185},
                              {"o2RegulationFailure", 248, 248, 185},
                              {"sysAFailure", 270, 271, 185},
                              {"sysBFailure", 294, 294, 185},
                              {"telemetryFailure", 316, 316, 185},
                              {"singleEngineBoosterFailure", 368, 368, 220},
                              {"boosterPitchProgramFailure", 391, 391, 185},
                              {"boosterRollProgramFailure", 415, 415, 185}};
    for (const TimedRow& t : timed) {
        const missionSetup::FailureRow& row = *missionSetup::failureRow(t.flag);
        box(row, QRect(307, t.boxTop, t.boxWidth, 16));
        auto* f = field(page, row.fieldName, QRect(235, t.fieldTop, 65, 16), o, false, false);
        // Eight characters are exactly HH:MM:SS.
        f->setMaxLength(8);
        // Set before textChanged is connected; otherwise building the page would store 0 as the
        // time of a failure that has none.
        f->setText(QStringLiteral("00:00:00"));
        // Lets eventFilter see the field lose the focus, which is when its text is checked.
        f->installEventFilter(this);
        controls_.push_back(f);
        std::int32_t* time = row.time;
        // Pairs the field with the time it edits; eventFilter, doneClicked and done walk this list
        // to check the texts.
        timeFields_.push_back({f, time});
        // While the text is no time yet, the failure time holds the negative result; leaving
        // the field or Done never lets it stand.
        connect(f, &QLineEdit::textChanged, this,
                [time](const QString& text) { *time = g::time2Sec(text.toStdString()); });
    }
}

void NewMissionWindow::setTabOrders() {
    // The keyboard order of each page as laid out; a stepper takes the focus with its up arrow.
    const auto chain = [this](std::initializer_list<std::string_view> names) {
        // Links each control to the one before it. The first has no predecessor, so a chain of n
        // names makes n - 1 links, and each call starts a chain of its own.
        QWidget* previous = nullptr;
        for (std::string_view name : names) {
            QWidget* w = control(name);
            // Finds something only for a stepper, whose container holds a child named with "Up";
            // other controls are linked directly.
            if (auto* up = w->findChild<QToolButton*>(qs(name) + QStringLiteral("Up"))) w = up;
            if (previous != nullptr) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    chain({"newMissionTabPanel", "Done"});
    chain({"modeCtl", "missName", "difficultyCtl", "useMissionDefaults", "autoFailureHideCtl", "ascentWeatherCtl",
           "descentWeatherCtl", "customWeatherCtl", "customWeatherFld", "simStartPointCtl", "rosterListCtl",
           "autoFailureCtl"});
    chain({"spacecraftNumCtl", "capsuleMassFld", "capsuleNameFld", "capsuleDescFld", "useCapsuleDefaults"});
    chain({"sustainWeightCtl", "sustainBurnDurCtl", "sustainThrustCtl", "boosterThrustCtl", "boosterBurnDurCtl",
           "boosterWeightCtl", "sustainThrustFld", "boosterThrustFld", "sustainBurnDurFld", "boosterBurnDurFld",
           "sustainWeightFld", "boosterWeightFld", "useBoosterDefaults", "vehicleFuelMassFld", "VehicleMassFld"});
    chain({"retro1FailureCtl", "retro2FailureCtl", "retro3FailureCtl", "towerJettFailureCtl", "capSepFailureCtl",
           "retroSeqFailureCtl", "fireRetroFailureCtl", "ascs05gFailureCtl", "retroJettFailureCtl", "drogueFailureCtl",
           "mainFailureCtl", "landingBagFailureCtl", "rescueAidsFailureCtl", "ascsFailureCtl", "programmerFailureCtl",
           "mainDCFailureCtl", "isolatedDCFailureCtl", "mainACInverterFailureCtl", "stbyACInverterFailureCtl",
           "cabinFailureCtl", "o2RegulationFailureCtl", "sysAFailureCtl", "sysBFailureCtl", "telemetryFailureCtl",
           "ascsFailureFld", "programmerFailureFld", "mainDCFailureFld", "isolatedDCFailureFld",
           "mainACInverterFailureFld", "stbyACInverterFailureFld", "cabinFailureFld", "o2RegulationFailureFld",
           "sysAFailureFld", "sysBFailureFld", "telemetryFailureFld", "boosterRollProgramFailureCtl",
           "boosterPitchProgramFailureCtl", "boosterRollProgramFailureFld", "boosterPitchProgramFailureFld",
           "singleEngineBoosterFailureCtl", "singleEngineBoosterFailureFld", "clearFailures", "reserveFailureCtl"});
}

// ---- Opening and refreshes -----------------------------------------------------------------

void NewMissionWindow::open() {
    DebugMethods::AddTrace("newMissionWin.Event_Open", 0);
    // The shared state is reset before anything is shown. The starting-point popup has no rows at
    // this moment, so the refresh inside skips it, and the lines below fill it.
    missionDefaults();
    setStartPointRows({QStringLiteral("Launch")});
    control("StartingPointText")->show();
    // setStartPointRows leaves no row selected, so choosing row 0 counts as a change and its
    // handler stores "Launch".
    select(control<QComboBox>("simStartPointCtl"), 0);
    missionSetup::boosterInitDefaults();
    missionSetup::loadModeFiles();
    refreshMissionTab();
    // The difficulty's enabling also when its row was already shown, when no handler ran.
    setEnabled({"autoFailureCtl", "autoFailureHideCtl", "failureText"}, !equalsIgnoreCase(g::difficulty, "easy"));
    // The start row must be selected by now, because both editors test it. updateBooster goes
    // before updateFailures, which words its boxes by the booster name stored there.
    updateCapsule();
    updateBooster();
    updateFailures();
}

void NewMissionWindow::updateTab(int tab) {
    // The numbers follow the order in which the constructor added the pages. Any other index, such
    // as -1 for no page, does nothing.
    switch (tab) {
        case 0: refreshMissionTab(); break;
        case 1: updateCapsule(); break;
        case 2: updateBooster(); break;
        case 3: updateFailures(); break;
        default: break;
    }
}

void NewMissionWindow::refreshMissionTab() {
    auto* difficulty = control<QComboBox>("difficultyCtl");
    // A difficulty that matches none of the words gives -1 and leaves the popup's row alone.
    select(difficulty, rowOf({"Easy", "Average", "Difficult"}, g::difficulty));
    control<QCheckBox>("autoFailureHideCtl")->setChecked(g::autoFailureHide);
    // If the row changes, modeChanged runs at once, swaps the starting points and refreshes the
    // other pages. It reloads the vehicle only if modeUpdated_ is set, so values held for the
    // mission normally survive this.
    select(control<QComboBox>("modeCtl"), rowOf({"Sub-Orbital", "Orbital"}, g::SimulatorMode));
    auto* start = control<QComboBox>("simStartPointCtl");
    // Must follow the mode, whose handler may replace the rows. Three rows mean the orbital list
    // is in place; the single "Launch" row needs no lookup.
    if (start->count() == 3) select(start, rowOf(kOrbitalStartRows, g::simStartPoint));
    control<QLineEdit>("missName")->setText(QString::fromStdString(g::missionName));
    setRoster();
    control<QCheckBox>("customWeatherCtl")->setChecked(g::customWeather);
    control<QLineEdit>("customWeatherFld")->setText(QString::fromStdString(g::customWeatherFile));
    select(control<QComboBox>("ascentWeatherCtl"), weatherMethods::ascentCondition);
    select(control<QComboBox>("descentWeatherCtl"), weatherMethods::descentCondition);
    // Called directly because setChecked above emits nothing when the box already had this state,
    // and the weather controls still need their enabling.
    customWeatherToggled(g::customWeather);
}

void NewMissionWindow::setRoster() {
    auto* roster = control<QComboBox>("rosterListCtl");
    {
        // Without the blocker, adding the first name would select row 0 and the handler would
        // overwrite selectedNumAstro with 1, losing the stored choice.
        const QSignalBlocker quiet(roster);
        roster->clear();
        globals::loadAstroRoster();
        // Names count from 1, so entry 0 is skipped. The second test stops the loop at the end of
        // the list if numAstro is larger than the names held.
        for (std::int32_t i = 1; i <= g::numAstro && static_cast<std::size_t>(i) < g::astroName.size(); ++i) {
            roster->addItem(QString::fromStdString(g::astroName[static_cast<std::size_t>(i)]));
        }
        roster->setCurrentIndex(-1);
    }
    // The blocker is gone here, so the handler runs and writes the same number back: 3 selects row
    // 2, which stores 3 again. A number beyond the rows leaves the popup without a selection.
    if (g::numAstro > 0) select(roster, g::selectedNumAstro - 1);
}

void NewMissionWindow::setStartPointRows(const QStringList& rows) {
    auto* start = control<QComboBox>("simStartPointCtl");
    // Adding rows to an empty popup would select the first one and store it as the starting point.
    // Blocked, simStartPoint keeps its value, and modeChanged can still look it up in the new
    // rows.
    const QSignalBlocker quiet(start);
    start->clear();
    start->addItems(rows);
    // With nothing selected, the caller's next select() is always a change and runs the handler.
    start->setCurrentIndex(-1);
}

bool NewMissionWindow::editorActive() const {
    // True for "Launch" in the one-row list and for "Countdown" and "Launch" in the orbital list;
    // false for "On Orbit" and while no row is selected. It reads the popup, so the rows must be
    // set before the pages are refreshed.
    const int row = control<QComboBox>("simStartPointCtl")->currentIndex();
    return row == 0 || row == 1;
}

void NewMissionWindow::updateCapsule() {
    const bool active = editorActive();
    for (QWidget* w : capsuleEditor_) w->setVisible(active);
    control("noCapsuleText")->setVisible(!active);
    // The hidden fields are not rewritten; they are brought up to date by the next call that finds
    // the editor active.
    if (!active) return;
    const int row = rowOf({"7", "11", "13", "18", "16", "20"}, traj::capsuleNumber);
    auto* number = control<QComboBox>("spacecraftNumCtl");
    // A changed row runs spacecraftChanged, which takes the same spacecraft from the table again
    // and writes its name and configuration.
    select(number, row);
    const missionSetup::MassDisplay mass = missionSetup::capsuleMassDisplay();
    // Written here as well, because no handler runs when the row already matched, while the units
    // may have changed.
    control<QLineEdit>("capsuleMassFld")->setText(QString::fromStdString(mass.massText));
    control<QLabel>("spacecraftMassUnits")->setText(QString::fromStdString(mass.unitText));
}

// Writes the vehicle's values and unit labels in the units of the metric preference without
// changing what is stored. With `sustainer` false the sustainer fields keep their old texts, which
// is harmless to the display because updateBooster has hidden them.
void NewMissionWindow::writeBoosterFields(bool sustainer) {
    using missionSetup::boosterMassText;
    using missionSetup::boosterThrustText;
    auto set = [this](std::string_view name, const std::string& text) {
        control<QLineEdit>(name)->setText(QString::fromStdString(text));
    };
    set("boosterThrustFld", boosterThrustText(traj::boosterThrust));
    set("boosterWeightFld", boosterMassText(traj::boosterEmptyMass));
    set("boosterBurnDurFld", zenora::formatInt(traj::boosterCutoffTime));
    if (sustainer) {
        set("sustainThrustFld", boosterThrustText(traj::sustainerThrust));
        set("sustainWeightFld", boosterMassText(traj::sustainerEmptyMass));
        set("sustainBurnDurFld", zenora::formatInt(traj::sustainerCutoffTime));
    }
    set("vehicleFuelMassFld", boosterMassText(traj::vehicleFuelMass));
    set("VehicleMassFld", boosterMassText(traj::vehicleMass));
    const bool metric = g::enableMetric;
    const QString mass = metric ? QStringLiteral("Kg") : QStringLiteral("Lbs");
    control<QLabel>("boosterThrustUnits")
        ->setText(metric ? QStringLiteral("N @ Sea Level")
                         : (sustainer ? QStringLiteral("Lbs. @ Sea Level") : QStringLiteral("Lbs @ Sea Level")));
    if (sustainer) {
        control<QLabel>("sustainerThrustUnits")
            ->setText(metric ? QStringLiteral("N @ Sea Level") : QStringLiteral("Lbs @ Sea Level"));
    }
    control<QLabel>("boosterEmptyMassUnits")->setText(mass);
    if (sustainer) control<QLabel>("sustainerEmptyMassUnits")->setText(mass);
    control<QLabel>("vehicleFuelMassUnits")->setText(mass);
    control<QLabel>("vehicleMassUnits")->setText(mass);
}

void NewMissionWindow::updateBooster() {
    // Returning here also leaves the booster name in reportMethods as it was.
    if (!editorActive()) {
        for (QWidget* w : boosterEditor_) w->hide();
        control("noBoosterText")->show();
        return;
    }
    const bool atlas = equalsIgnoreCase(g::SimulatorMode, "orbital");
    reportMethods::booster = atlas ? "Atlas" : "Redstone";
    control<QLabel>("BoosterName")->setText(QString::fromStdString(reportMethods::booster));
    for (QWidget* w : boosterEditor_) {
        const bool sustainer = std::find(sustainerOnly_.begin(), sustainerOnly_.end(), w) != sustainerOnly_.end();
        // For the Redstone a sustainer control gives false or false and is hidden, while the
        // others show; for the Atlas all of them show.
        w->setVisible(atlas || !sustainer);
    }
    control("noBoosterText")->hide();
    writeBoosterFields(atlas);
}

void NewMissionWindow::writeFailureBox(std::string_view flagName) {
    const missionSetup::FailureRow& row = *missionSetup::failureRow(flagName);
    // If the box changes, its handler writes the same flag back and gives an armed failure without
    // a time second 0. The time field is filled afterwards, so it shows the result of that.
    control<QCheckBox>(row.boxName)->setChecked(*row.flag);
    if (row.time != nullptr) {
        // A failure with no second set shows lift-off's, where it strikes once armed; showing it
        // sets nothing (typing does).
        auto* field = control<QLineEdit>(row.fieldName);
        const QSignalBlocker quiet(field);
        field->setText(QString::fromStdString(g::sec2Time(g::marked(*row.time) ? *row.time : 0)));
    }
}

void NewMissionWindow::setVisible(std::initializer_list<std::string_view> names, bool visible) {
    for (std::string_view name : names) control(name)->setVisible(visible);
}

void NewMissionWindow::setEnabled(std::initializer_list<std::string_view> names, bool enabled) {
    for (std::string_view name : names) control(name)->setEnabled(enabled);
}

void NewMissionWindow::updateFailures() {
    const std::initializer_list<std::string_view> all = {"SystemFailuresText", "BoosterFailuresText", "ProgEventFailuresText", "clearFailures"};
    // With the failures hidden the method stops before reading any of them, so the fields give no
    // hint of what was drawn and the stored flags and times stay untouched.
    if (g::autoFailureHide) {
        setVisible(all, false);
        for (const missionSetup::FailureRow& row : missionSetup::failureCatalogue()) {
            control(row.boxName)->hide();
            if (row.time != nullptr) control(row.fieldName)->hide();
        }
        return;
    }
    setVisible(all, true);
    // Shows every row first; the Redstone branch below then hides the roll program again. In the
    // other order it would reappear.
    for (const missionSetup::FailureRow& row : missionSetup::failureCatalogue()) {
        control(row.boxName)->show();
        if (row.time != nullptr) control(row.fieldName)->show();
    }
    const std::initializer_list<std::string_view> ascentBoxes = {"singleEngineBoosterFailureCtl", "singleEngineBoosterFailureFld",
                              "boosterPitchProgramFailureCtl", "boosterPitchProgramFailureFld",
                              "boosterRollProgramFailureCtl",  "boosterRollProgramFailureFld",
                              "towerJettFailureCtl",           "capSepFailureCtl"};
    // Row 2 is "On Orbit". One row or none selected falls into the other branch, where the ascent
    // failures can be edited.
    const int start = control<QComboBox>("simStartPointCtl")->currentIndex();
    if (start > 1) {
        // On orbit the ascent is over: its failures show what they held, greyed out.
        setEnabled(ascentBoxes, false);
    } else {
        auto* single = control<QCheckBox>("singleEngineBoosterFailureCtl");
        // Depends on the name that updateBooster or modeChanged stored, not on the mode itself, so
        // one of them has to run first after a change of vehicle.
        if (equalsIgnoreCase(reportMethods::booster, "atlas")) {
            single->setText(QStringLiteral("Single Booster Engine Failure"));
            setEnabled({"boosterRollProgramFailureCtl", "boosterRollProgramFailureFld"}, true);
            writeFailureBox("boosterRollProgramFailure");
        } else {
            // The same flag and time serve both vehicles; only the caption differs.
            single->setText(QStringLiteral("Engine Pump Failure"));
            setVisible({"boosterRollProgramFailureCtl", "boosterRollProgramFailureFld"}, false);
            setEnabled({"boosterRollProgramFailureCtl", "boosterRollProgramFailureFld"}, false);
        }
        setEnabled({"singleEngineBoosterFailureCtl", "singleEngineBoosterFailureFld", "boosterPitchProgramFailureCtl",
                    "boosterPitchProgramFailureFld", "towerJettFailureCtl", "capSepFailureCtl"},
                   true);
        // The box names passed to setEnabled and the flag names used here are separate keys, so a
        // new ascent failure has to be entered in both lists.
        for (std::string_view flag :
             {"singleEngineBoosterFailure", "boosterPitchProgramFailure", "jettTowerFailure", "sepCapsuleFailure"}) {
            writeFailureBox(flag);
        }
    }
    // These and the next group are refreshed for every starting point, unlike the ascent failures
    // above.
    for (std::string_view flag : {"retroSeqFailure", "fireRetroFailure", "retro1Failure", "retro2Failure",
                                  "retro3Failure", "ascs05gFailure", "retroJettFailure"}) {
        writeFailureBox(flag);
    }
    for (std::string_view flag : {"ascsFailure", "programmerFailure", "mainDCFailure", "isolatedDCFailure",
                                  "mainACInverterFailure", "stbyACInverterFailure", "cabinPressureFailure",
                                  "o2RegulationFailure", "sysAFailure", "sysBFailure", "telemetryFailure",
                                  "drogueFailure", "mainFailure", "reserveFailure", "landingBagFailure",
                                  "rescueAidsFailure"}) {
        writeFailureBox(flag);
    }
}

// ---- Model methods that show what they set -------------------------------------------------

void NewMissionWindow::missionDefaults() {
    // The model resets the state first. After an orbital mission with number 13 the capsule number
    // is then "7", so the popup moves from row 2 to row 0 and its handler writes the spacecraft
    // fields; updateTab redraws the page in front.
    missionSetup::missionDefaults();
    showSpacecraft(rowOf({"7", "11", "13", "18", "16", "20"}, traj::capsuleNumber));
    updateTab(tabs_->currentIndex());
}

// The model has already taken the spacecraft; showing its row takes the same one once more, which
// gives the same masses.
void NewMissionWindow::capsuleInitDefaults() { showSpacecraft(missionSetup::capsuleInitDefaults()); }

void NewMissionWindow::showSpacecraft(int row) {
    auto* number = control<QComboBox>("spacecraftNumCtl");
    // An unchanged row emits no signal, so the handler is called directly; the name, configuration
    // and mass texts are therefore written in both cases.
    if (number->currentIndex() != row) select(number, row);
    else spacecraftChanged(row);
}

// Clears the failures in the shared state, then rewrites each box and time field from it,
// including those hidden at the moment. The check boxes' handlers run during this and store the
// cleared flags again.
void NewMissionWindow::failureDefaults() {
    missionSetup::clearFailures();
    for (const missionSetup::FailureRow& row : missionSetup::failureCatalogue()) writeFailureBox(row.flagName);
}

void NewMissionWindow::generateFailures() {
    // Clears first so that nothing chosen earlier mixes with the new draw. The boxes are not
    // redrawn after the draw: they show the cleared state until updateFailures runs, and
    // commitTime takes care not to store their old texts.
    failureDefaults();
    missionSetup::generateFailures();
}

// ---- Handlers ------------------------------------------------------------------------------

bool NewMissionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control("modeCtl") && (event->type() == QEvent::MouseButtonPress || choosesByKey(event))) {
        // The user's own gesture: the next change of mode loads that mode's vehicle.
        modeUpdated_ = true;
    } else if (event->type() == QEvent::FocusOut) {
        // A text that is no time is set back to zero and the user told as soon as the field is
        // left.
        for (const TimeField& f : timeFields_) {
            if (watched == f.field) commitTime(f, true);
        }
    }
    // Nothing is swallowed: the control still receives the event that was looked at here.
    return QDialog::eventFilter(watched, event);
}

// Carries a change of mission type through the shared state and all pages. The mode is stored
// first, since the spacecraft defaults and updateBooster read it; then come the vehicle, the
// starting points, the mode's files and the refreshes. Row -1 is ignored.
void NewMissionWindow::modeChanged(int row) {
    if (row < 0) return;
    const std::string mode = control<QComboBox>("modeCtl")->itemText(row).toStdString();
    if (mode == "Sub-Orbital") {
        g::SimulatorMode = "Sub-Orbital";
        reportMethods::booster = "Redstone";
        // Set by the user's click or key on the popup and used up here. When code selects the mode
        // without it, the vehicle and spacecraft values already held are kept.
        if (modeUpdated_) {
            missionSetup::redstoneInitDefaults();
            capsuleInitDefaults();
            modeUpdated_ = false;
        }
        setStartPointRows({QStringLiteral("Launch")});
        control("StartingPointText")->show();
        // Stores "Launch", whatever the starting point was in the orbital mode.
        select(control<QComboBox>("simStartPointCtl"), 0);
    } else {
        g::SimulatorMode = "Orbital";
        reportMethods::booster = "Atlas";
        if (modeUpdated_) {
            missionSetup::atlasInitDefaults();
            capsuleInitDefaults();
            modeUpdated_ = false;
        }
        setStartPointRows(kOrbitalStartRows);
        control("StartingPointText")->hide();
        // Keeps the starting point across the change: "Launch" is found in row 1 of the orbital
        // list.
        select(control<QComboBox>("simStartPointCtl"), rowOf(kOrbitalStartRows, g::simStartPoint));
    }
    missionSetup::loadModeFiles();
    // All three pages are refreshed, not just the one in front, because tabChanged refreshes only
    // the Failures page. The start row selected above decides which editors show.
    updateCapsule();
    updateBooster();
    updateFailures();
}

void NewMissionWindow::difficultyChanged(int row) {
    if (row < 0) return;
    const std::string word = control<QComboBox>("difficultyCtl")->itemText(row).toStdString();
    g::difficulty = word;
    // The exact comparison works because the word comes from the popup's own rows. On "Easy" the
    // three failure controls are greyed out, but flags already set are not cleared.
    setEnabled({"autoFailureCtl", "autoFailureHideCtl", "failureText"}, word != "Easy");
}

void NewMissionWindow::customWeatherToggled(bool on) {
    g::customWeather = on;
    // The file name and the four weather-row controls exclude each other: one side is enabled
    // exactly when the other is not. The chosen conditions stay stored while greyed out.
    control("customWeatherFld")->setEnabled(on);
    setEnabled({"ascentWeatherCtl", "ascentWeatherText", "descentWeatherCtl", "descentWeatherText"}, !on);
}

void NewMissionWindow::spacecraftChanged(int row) {
    if (row < 0) return;
    const std::string number = control<QComboBox>("spacecraftNumCtl")->itemText(row).toStdString();
    // Stores the spacecraft and sums the vehicle mass, so it must precede the reads of traj below.
    // For example, going from number 7 to 13 adds 1355 - 1290 = 65 kg to the sum.
    const missionSetup::MassDisplay mass = missionSetup::capsuleConfigure(number);
    control<QLineEdit>("capsuleNameFld")->setText(QString::fromStdString(traj::capsuleName));
    control<QLineEdit>("capsuleDescFld")->setText(QString::fromStdString(traj::capsuleConfig));
    control<QLineEdit>("capsuleMassFld")->setText(QString::fromStdString(mass.massText));
    control<QLabel>("spacecraftMassUnits")->setText(QString::fromStdString(mass.unitText));
    // The vehicle's total carries the spacecraft just taken.
    const std::string total = missionSetup::boosterMassText(traj::vehicleMass);
    control<QLineEdit>("VehicleMassFld")->setText(QString::fromStdString(total));
}

void NewMissionWindow::stepperClicked(Stepper stepper, StepDirection direction) {
    const missionSetup::StepResult result = missionSetup::step(stepper, direction);
    // No field is touched while the booster defaults are loading, because step() changed nothing.
    if (!result.handled) return;
    // A beep does not end the work: the value was set to the range's end and still has to be
    // shown.
    if (result.beep) QApplication::beep();
    using missionSetup::boosterMassText;
    using missionSetup::boosterThrustText;
    auto set = [this](std::string_view name, const std::string& text) {
        control<QLineEdit>(name)->setText(QString::fromStdString(text));
    };
    // Rewrites just the stepped value, then the mass totals the result names. A thrust click thus
    // changes one field, a burn-duration click three and an empty-mass click two.
    switch (stepper) {
        case Stepper::sustainWeight: set("sustainWeightFld", boosterMassText(traj::sustainerEmptyMass)); break;
        case Stepper::sustainBurnDur: set("sustainBurnDurFld", zenora::formatInt(traj::sustainerCutoffTime)); break;
        case Stepper::sustainThrust: set("sustainThrustFld", boosterThrustText(traj::sustainerThrust)); break;
        case Stepper::boosterThrust: set("boosterThrustFld", boosterThrustText(traj::boosterThrust)); break;
        case Stepper::boosterBurnDur: set("boosterBurnDurFld", zenora::formatInt(traj::boosterCutoffTime)); break;
        case Stepper::boosterWeight: set("boosterWeightFld", boosterMassText(traj::boosterEmptyMass)); break;
    }
    if (result.fuelMassSummed) set("vehicleFuelMassFld", boosterMassText(traj::vehicleFuelMass));
    if (result.vehicleMassSummed) set("VehicleMassFld", boosterMassText(traj::vehicleMass));
}

void NewMissionWindow::tabChanged(int tab) {
    // Generate Failures and Hide Failures change the shared state without touching this page, so
    // it is rebuilt each time it comes to the front.
    if (tab == 3) updateFailures();
}

bool NewMissionWindow::commitTime(const TimeField& f, bool tell) {
    // A good time is already in the shared state: typing stored it. It is not stored again,
    // so times that Generate Failures drew while their fields were not refreshed (the Failures
    // tab not brought to the front, or the failures hidden) stand.
    if (g::time2Sec(f.field->text().toStdString()) >= 0) return true;
    // Setting the text runs the field's textChanged handler, which replaces the negative time in
    // the shared state with that of the new text.
    f.field->setText(QString::fromStdString(g::sec2Time(0)));
    // The message can take the focus from another field while it is up, which leads back here;
    // telling_ keeps such a nested call from opening a second message. The bad text is still reset
    // in that case.
    if (tell && !telling_) {
        telling_ = true;
        platform::dialogs().showMessage(platform::MessageKind::Note, kTimeFormatMessage, "");
        telling_ = false;
    }
    return false;
}

void NewMissionWindow::doneClicked() {
    // Every time field counts, also the one that still has the focus: a time that is no time is
    // set back to zero and the user told, and the window stays open to show it. Good times are
    // in the shared state already (drawn ones too, shown or hidden).
    bool allGood = true;
    // commitTime stands to the left of &&, so it runs for every field even after one has failed.
    // It is told to stay silent, and a single message follows for all of them.
    for (const TimeField& f : timeFields_) allGood = commitTime(f, false) && allGood;
    if (!allGood) {
        platform::dialogs().showMessage(platform::MessageKind::Note, kTimeFormatMessage, "");
        return;
    }
    // Reached only when every time is good. accept() then closes the dialog through done().
    missionSetup::finishSetup();
    accept();
}

void NewMissionWindow::done(int result) {
    // However the window closes, no failure time is left negative.
    for (const TimeField& f : timeFields_) {
        // Resets a bad text without a message, since Escape and the close box also end up here.
        // Good times are left alone.
        if (g::time2Sec(f.field->text().toStdString()) < 0) commitTime(f, false);
    }
    // Closing comes after the resets, so whoever continues after exec() finds the corrected times.
    QDialog::done(result);
}

}  // namespace missionui
