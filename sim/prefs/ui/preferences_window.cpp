/*
 * Builds and runs the modal preference editor. The controls of the five pages are children of the
 * dialog itself, laid over a tab widget whose own pages are empty, and showPage() shows the
 * current tab's controls and hides the rest. The constructor builds the pages first and then calls
 * open(), which fills the controls from the program's current settings. User edits go straight
 * into globals or through editor_ as they are made, so Save and Cancel settle what becomes of
 * changes already handed on. closedByButton_ tells reject() whether the way out has been chosen,
 * which keeps Escape, the buttons and the close box apart.
 */
#include "sim/prefs/ui/preferences_window.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

#include "platform/services/services.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/input/ui/hid_setup_window.hpp"
#include "sim/prefs/preferences.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"

namespace prefsui {

namespace {

// The values serve both as tab indexes and as indexes into pages_, so their order must match the
// order in which the constructor adds the tabs.
enum Page { kSimulator, kSound, kController, kNetworking, kKeyboard };

// Each key field's place (left, top) and its place in the Keyboard page's tab order.
struct KeyField {
    // The position is in dialog coordinates, not relative to the tab page. The tab numbers have
    // gaps and count just by their relative order: the field numbered 2 comes first, followed by
    // those numbered 3, 4 and 6.
    int left, top, tab;
};
// Entry i is the field for inputMethods::keyIn[i], so reordering the rows would attach fields to
// other keys. Entry 0 at (451, 262) stands beside "Abort Command" and entry 7 at (127, 85) beside
// "Up". Entries 10 to 19 are the Use fields of sets 1 to 10, entry 20 is "None", and entries 21 to
// 30 are the Save fields.
constexpr std::array<KeyField, prefs::keyTableSize> kKeyFields{{
    {451, 262, 17}, {251, 133, 9},  {156, 212, 8},  {131, 212, 7},  {127, 133, 4},  {127, 157, 6},
    {127, 109, 3},  {127, 85, 2},   {251, 85, 18},  {251, 109, 19}, {339, 99, 23},  {339, 123, 25},
    {339, 147, 27}, {339, 171, 29}, {339, 195, 31}, {451, 99, 33},  {451, 123, 35}, {451, 147, 37},
    {451, 171, 39}, {451, 195, 41}, {339, 219, 43}, {364, 99, 47},  {364, 123, 48}, {364, 147, 49},
    {364, 171, 50}, {364, 195, 51}, {476, 99, 52},  {476, 123, 53}, {476, 147, 54}, {476, 171, 55},
    {476, 195, 56}, {131, 238, 61}, {156, 238, 62}, {131, 264, 63}, {156, 264, 64}, {131, 289, 65},
    {451, 289, 66},
}};

struct KeyLabel {
    const char* text;
    int left, top, width, height;
    Qt::Alignment align;
};
// Labels are tied to their fields by position alone; moving a field means moving its label here
// too. "Up" ends at 57 + 60 = 117, ten pixels left of its field at 127. The left-aligned labels
// stand to the right of their pair of fields.
const KeyLabel kKeyLabels[] = {
    {"Up", 57, 89, 60, 20, Qt::AlignRight},           {"Down", 57, 113, 60, 20, Qt::AlignRight},
    {"Right", 57, 137, 60, 20, Qt::AlignRight},       {"Left", 57, 161, 60, 20, Qt::AlignRight},
    {"Zoom In", 159, 89, 84, 20, Qt::AlignRight},     {"Zoom Out", 159, 113, 84, 20, Qt::AlignRight},
    {"Reset", 159, 137, 84, 20, Qt::AlignRight},      {"Pitch - Up", 36, 216, 85, 20, Qt::AlignRight},
    {"Pitch - Down", 185, 216, 85, 20, Qt::AlignLeft}, {"Yaw - L", 35, 241, 85, 20, Qt::AlignRight},
    {"Yaw - R", 185, 241, 85, 20, Qt::AlignLeft},     {"Roll - L", 35, 267, 85, 20, Qt::AlignRight},
    {"Roll - R", 185, 267, 85, 20, Qt::AlignLeft},    {"Center", 35, 292, 85, 20, Qt::AlignRight},
    {"None", 290, 220, 40, 20, Qt::AlignRight},       {"Abort Command", 297, 266, 147, 20, Qt::AlignRight},
    {"Roger Acknowledge", 292, 291, 152, 21, Qt::AlignRight},
};

// Passes the length along because a string_view need not end in a null character. The QString
// holds its own copy.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

PreferencesWin::PreferencesWin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Preference Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(536, 380);
    setModal(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);
    setAutoFillBackground(true);

    auto* heading = new QLabel(QStringLiteral("Preference Editor"), this);
    heading->setGeometry(110, 7, 299, 16);
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(16);
    heading->setFont(headingFont);

    // Made before the page controls, which are its siblings and have to lie above it to be seen
    // and clicked.
    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(20, 34, 496, 292);
    for (const char* name : {"Simulator", "Sound", "Attitude Controller", "Networking", "Keyboard"}) {
        tabs_->addTab(new QWidget, QString::fromLatin1(name));
    }
    buildSimulatorPage();
    buildSoundPage();
    buildControllerPage();
    buildNetworkingPage();
    buildKeyboardPage();

    save_ = new QPushButton(QStringLiteral("Save"), this);
    save_->setGeometry(436, 340, 80, 20);
    save_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(345, 340, 80, 20);
    connect(save_, &QPushButton::clicked, this, &PreferencesWin::save_Action);
    connect(cancel_, &QPushButton::clicked, this, &PreferencesWin::cancel_Action);
    // Connected after the tabs are added, because adding the first tab makes it current and would
    // overwrite the remembered tab with 0. The index is stored in a global so that the next window
    // opens at the same page.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        globals::CurrentPreferenceTab = index;
        showPage(index);
    });
    // Comes last because open() uses the controls of all pages as well as both buttons.
    open();
}

PreferencesWin::~PreferencesWin() = default;

// The window lives on the stack: exec() returns once the dialog is closed, and the window and its
// child controls are then destroyed.
void PreferencesWin::showModal(QWidget* parent) {
    PreferencesWin window(parent);
    if (parent != nullptr) {
        // Centres the window on its parent. With a size of 536 by 380 the offset is (268, 190), so
        // a parent centred at (800, 500) puts the window at (532, 310).
        window.move(parent->geometry().center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.exec();
}

// Registers a control with a page. Each call raises its control above those placed earlier, so the
// order of calls is the stacking order. A page control that bypasses this would stay visible on
// the other tabs. pages_ holds plain pointers; the dialog, as Qt parent, owns the controls.
void PreferencesWin::place(int page, QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    control->raise();
    pages_[static_cast<std::size_t>(page)].push_back(control);
}

// The given alignment is horizontal, and vertical centring is added here. A caller that sets the
// alignment again replaces both, as the wrapped notes do to start at the top.
QLabel* PreferencesWin::label(int page, const QString& text, int left, int top, int width, int height,
                              Qt::Alignment align) {
    auto* l = new QLabel(text, this);
    l->setAlignment(align | Qt::AlignVCenter);
    place(page, l, left, top, width, height);
    return l;
}

// The object name is the key by which checkBox() finds the box later, so it must be unique among
// the dialog's check boxes.
QCheckBox* PreferencesWin::check(int page, const char* name, const QString& text, int left, int top, int width,
                                 int height) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    place(page, box, left, top, width, height);
    return box;
}

// Searches direct children, which suffices because check() makes the dialog the parent. The result
// is null for a name no box has, and callers use it without a test, so the page must be built
// first and the name spelt as it was given to check().
QCheckBox* PreferencesWin::checkBox(const char* name) const {
    return findChild<QCheckBox*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void PreferencesWin::buildSimulatorPage() {
    label(kSimulator, QStringLiteral("Difficulty"), 30, 86, 90, 16);
    difficulty_ = new QComboBox(this);
    for (std::string_view item : prefs::kDifficultyItems) difficulty_->addItem(qs(item));
    place(kSimulator, difficulty_, 49, 115, 132, 24);
    label(kSimulator, QStringLiteral("Earth Detail"), 30, 151, 140, 16);
    earthDetail_ = new QComboBox(this);
    for (std::string_view item : prefs::kEarthDetailItems) earthDetail_->addItem(qs(item));
    place(kSimulator, earthDetail_, 49, 179, 173, 24);
    auto* note = label(kSimulator,
                       QStringLiteral("Note: Set to next lowest setting if objects have blank or distorted textures."),
                       30, 215, 249, 52);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    check(kSimulator, "enableMetricCtl", QStringLiteral("Enable Metric Values"), 275, 84, 230, 20);
    check(kSimulator, "enableGridCtl", QStringLiteral("Enable Grids For Graphing"), 275, 116, 230, 20);
    check(kSimulator, "openBrowserCtl", QStringLiteral("Open Report in Browser"), 275, 148, 230, 20);
    check(kSimulator, "enableAutoSwitchCtl", QStringLiteral("Automatic Switch Setup"), 275, 180, 230, 20);
    auto* autoNote = label(kSimulator, QStringLiteral("Note: AutoSwitch is always enabled for Sub Orbital missions."),
                           305, 215, 200, 78);
    autoNote->setWordWrap(true);
    autoNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    check(kSimulator, "CheckboxGlobalCloudsEnabled", QStringLiteral("Enable Global Cloud Cover"), 49, 285, 255, 20);

    // activated and clicked report the user's choices, not setCurrentIndex() or setChecked(), so
    // filling the controls in open() does not run these handlers. The item index passed on is the
    // position in the prefs item list from which the box was filled.
    connect(difficulty_, &QComboBox::activated, this, [this](int item) { editor_.setDifficulty(item); });
    connect(earthDetail_, &QComboBox::activated, this, [this](int item) { editor_.setEarthDetail(item); });
    connect(checkBox("CheckboxGlobalCloudsEnabled"), &QCheckBox::clicked, this,
            [this](bool on) { editor_.setGlobalCloudCover(on); });
    // These ticks write the global directly and are in force before Save is pressed.
    connect(checkBox("enableMetricCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableMetric = on; });
    connect(checkBox("enableGridCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableGrid = on; });
    connect(checkBox("openBrowserCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableOpenBrowser = on; });
    connect(checkBox("enableAutoSwitchCtl"), &QCheckBox::clicked, this,
            [](bool on) { globals::enableAutoSwitch = on; });
}

void PreferencesWin::buildSoundPage() {
    label(kSound, QStringLiteral("Volume"), 31, 65, 96, 20);
    label(kSound, QStringLiteral("Off"), 39, 96, 40, 16, Qt::AlignRight);
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setRange(prefs::kMinVolume, prefs::kMaxVolume);
    volume_->setSingleStep(1);
    volume_->setPageStep(10);
    place(kSound, volume_, 96, 98, 170, 16);
    label(kSound, QStringLiteral("Loud"), 287, 96, 50, 16);
    check(kSound, "enableRadioCtl", QStringLiteral("Enable Auto CapCom"), 30, 155, 227, 15);
    check(kSound, "enableWarningsCtl", QStringLiteral("Enable Ground Station Warnings"), 30, 179, 227, 15);
    check(kSound, "enableSndFXCtl", QStringLiteral("Enable Sound Effects"), 30, 203, 227, 15);

    connect(volume_, &QSlider::sliderMoved, this, [this](int v) { editor_.setVolume(v); });
    // Covers keyboard and page steps. At this signal the slider position has moved but value() has
    // not: a page step up from 100 gives sliderPosition() 110 while value() is still 100.
    connect(volume_, &QSlider::actionTriggered, this, [this](int) { editor_.setVolume(volume_->sliderPosition()); });
    connect(checkBox("enableRadioCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableRadio = on; });
    connect(checkBox("enableWarningsCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableWarnings = on; });
    connect(checkBox("enableSndFXCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableSndFx = on; });
}

void PreferencesWin::buildControllerPage() {
    device_ = new QComboBox(this);
    for (std::string_view item : prefs::kDeviceItems) device_->addItem(qs(item));
    // The placeholder appears while the current index is -1, that is, with no device chosen.
    device_->setPlaceholderText(qs(prefs::kNoDeviceText));
    place(kController, device_, 35, 76, 180, 22);
    label(kController, QStringLiteral("Null Zone"), 227, 111, 72, 16, Qt::AlignRight);
    nullDisp_ = label(kController, QString(), 469, 112, 35, 16, Qt::AlignRight);
    QFont small = nullDisp_->font();
    small.setPixelSize(12);
    nullDisp_->setFont(small);
    check(kController, "reversePitchCtl", QStringLiteral("Pitch Reverse"), 40, 113, 165, 20);
    deadZone_ = new QSlider(Qt::Horizontal, this);
    // The slider counts whole per cent, in line with the stored range 0.01 to 0.25, and the
    // readout beside it shows 7 as "7%".
    deadZone_->setRange(1, 25);
    deadZone_->setSingleStep(1);
    deadZone_->setPageStep(5);
    place(kController, deadZone_, 310, 113, 150, 16);
    label(kController, QStringLiteral("Small"), 310, 134, 60, 16);
    label(kController, QStringLiteral("Large"), 395, 134, 60, 16, Qt::AlignRight);
    check(kController, "reverseYawCtl", QStringLiteral("Yaw Reverse"), 40, 143, 165, 20);
    check(kController, "reverseRollCtl", QStringLiteral("Roll Reverse"), 40, 173, 165, 20);
    hidSetup_ = new QPushButton(QStringLiteral("3D Joystick Setup"), this);
    place(kController, hidSetup_, 36, 225, 189, 20);

    // Item 1 is the joystick entry. open() and showPage() test for the same index, so a change to
    // the order of kDeviceItems has to be followed in all three places.
    connect(device_, &QComboBox::activated, this, [this](int item) {
        editor_.setDevice(item);
        hidSetup_->setVisible(item == 1);
    });
    // Unlike activated and clicked, valueChanged also fires for setValue(), so open() can run this
    // handler while it fills the slider.
    connect(deadZone_, &QSlider::valueChanged, this, [this](int v) {
        nullDisp_->setText(QString::number(v) + QStringLiteral("%"));
        editor_.setDeadZoneSlider(v);
    });
    connect(hidSetup_, &QPushButton::clicked, this, [this] { inputui::HIDSetupWindow::showModal(this); });
    connect(checkBox("reversePitchCtl"), &QCheckBox::clicked, this, [](bool on) { globals::reversePitch = on; });
    connect(checkBox("reverseYawCtl"), &QCheckBox::clicked, this, [](bool on) { globals::reverseYaw = on; });
    connect(checkBox("reverseRollCtl"), &QCheckBox::clicked, this, [](bool on) { globals::reverseRoll = on; });
}

void PreferencesWin::buildNetworkingPage() {
    check(kNetworking, "enableNetworkingCtl", QStringLiteral("Mission Control Networking"), 41, 86, 310, 20);
    check(kNetworking, "enableTimeStampCtl", QStringLiteral("Time Stamp Received Messages"), 41, 118, 310, 20);
    check(kNetworking, "enableAutoIdCtl", QStringLiteral("Auto ID Transmitted Messages"), 41, 150, 310, 20);
    hostAddress_ = new QLineEdit(this);
    place(kNetworking, hostAddress_, 371, 213, 119, 21);
    QFont small = hostAddress_->font();
    small.setPixelSize(12);
    hostAddress_->setFont(small);
    label(kNetworking, QStringLiteral("Host IP Address"), 243, 218, 119, 16, Qt::AlignRight);
    port_ = new QLineEdit(this);
    place(kNetworking, port_, 372, 251, 120, 22);
    label(kNetworking, QStringLiteral("Host Port"), 244, 256, 119, 16, Qt::AlignRight);

    // The global is set first because applyNetworkingRule() reads it rather than the check box.
    connect(checkBox("enableNetworkingCtl"), &QCheckBox::clicked, this, [this](bool on) {
        globals::enableNetworking = on;
        applyNetworkingRule();
    });
    connect(checkBox("enableTimeStampCtl"), &QCheckBox::clicked, this,
            [](bool on) { globals::enableTimeStamp = on; });
    connect(checkBox("enableAutoIdCtl"), &QCheckBox::clicked, this, [](bool on) { globals::enableAutoId = on; });
    connect(hostAddress_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.setHostAddress(text.toStdString()); });
    // Each whole port is in force as it is typed; a text that is none is told when the field is left.
    connect(port_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (prefs::portFromText(text.toStdString())) editor_.setPort(text.toStdString());
    });
    // editingFinished comes on Enter as well as when the field loses the focus.
    connect(port_, &QLineEdit::editingFinished, this, &PreferencesWin::portFinished);
}

void PreferencesWin::buildKeyboardPage() {
    // The group boxes lie beneath the fields and labels they frame.
    const struct {
        const char* caption;
        int left, top, width, height;
    } boxes[] = {{"External View", 29, 65, 250, 124}, {"Panel Sets", 286, 65, 222, 186},
                 {"Attitude Controller", 29, 193, 250, 125}};
    // Placed before the labels and fields because place() raises each newcomer; placed later, the
    // boxes would cover them.
    for (const auto& b : boxes) {
        auto* box = new QGroupBox(QString::fromLatin1(b.caption), this);
        place(kKeyboard, box, b.left, b.top, b.width, b.height);
    }
    for (const KeyLabel& l : kKeyLabels) {
        label(kKeyboard, QString::fromLatin1(l.text), l.left, l.top, l.width, l.height, l.align);
    }
    // Each heading is centred over a pair of columns: 331 to 391 has its middle at 361, above the
    // Use fields at 339 and the Save fields at 364.
    for (int left : {331, 442}) {
        QLabel* heading = label(kKeyboard, QStringLiteral("Use  Save"), left, 81, 60, 20, Qt::AlignHCenter);
        QFont font = heading->font();
        font.setPixelSize(10);
        heading->setFont(font);
    }
    for (int set = 0; set < 10; ++set) {
        // Sets 1 to 5 fill the left column and 6 to 10 the right, 24 pixels a row. For set = 7 the
        // text is "Set 8" at x 402 and y 100 + 24 * 2 = 148, level with its fields at y 147.
        label(kKeyboard, QStringLiteral("Set %1").arg(set + 1), set < 5 ? 292 : 402, 100 + 24 * (set % 5), 40, 20,
              Qt::AlignRight);
    }
    std::array<int, prefs::keyTableSize> order{};
    for (int i = 0; i < prefs::keyTableSize; ++i) {
        auto* field = new QLineEdit(this);
        const KeyField& at = kKeyFields[static_cast<std::size_t>(i)];
        // The Save fields of sets 1 to 5 take a second character, which the rule then refuses.
        if (i < 21 || i > 25) field->setMaxLength(1);
        place(kKeyboard, field, at.left, at.top, 20, 22);
        keys_[static_cast<std::size_t>(i)] = field;
        order[static_cast<std::size_t>(i)] = i;
        // The index is captured by value, since i changes with the loop. textEdited ignores
        // setText(), so keyEdited() can put a text back without being called again.
        connect(field, &QLineEdit::textEdited, this, [this, i] { keyEdited(i); });
    }
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return kKeyFields[static_cast<std::size_t>(a)].tab < kKeyFields[static_cast<std::size_t>(b)].tab;
    });
    // setTabOrder() links two fields at a time, so the chain is built from neighbouring pairs once
    // all fields exist. It starts with entries 7, 6, 4 and 5, which are Up, Down, Right and Left.
    for (std::size_t k = 1; k < order.size(); ++k) {
        setTabOrder(keys_[static_cast<std::size_t>(order[k - 1])], keys_[static_cast<std::size_t>(order[k])]);
    }
}

void PreferencesWin::open() {
    // Save at the right, Cancel 20 pixels left of it.
    save_->move(width() - save_->width() - 20, save_->y());
    // Uses the new position of Save, so the order of the two moves matters. Save lands at 536 - 80
    // - 20 = 436 and Cancel at 436 - 20 - 80 = 336, which replaces the 345 set at construction.
    cancel_->move(save_->x() - 20 - cancel_->width(), cancel_->y());

    // For a negative item the box keeps its present entry, the first one in a newly filled box,
    // and the stored difficulty is not touched.
    if (const int item = prefs::PreferencesEditor::difficultyItem(); item >= 0) difficulty_->setCurrentIndex(item);
    earthDetail_->setCurrentIndex(prefs::PreferencesEditor::earthDetailItem());
    // A stored cloud cover other than "1" becomes "0".
    const bool clouds = zno3DGlobals::globalCloudCover.is(globals::CloudCover::on);
    checkBox("CheckboxGlobalCloudsEnabled")->setChecked(clouds);
    // setChecked() does not emit clicked, so the editor has to be told of the normalised value
    // here. This happens on opening, before any edit.
    editor_.setGlobalCloudCover(clouds);
    const std::pair<const char*, bool> ticks[] = {
        {"enableAutoSwitchCtl", globals::enableAutoSwitch}, {"enableMetricCtl", globals::enableMetric},
        {"enableGridCtl", globals::enableGrid},             {"openBrowserCtl", globals::enableOpenBrowser},
        {"enableRadioCtl", globals::enableRadio},           {"enableSndFXCtl", globals::enableSndFx},
        {"enableWarningsCtl", globals::enableWarnings},     {"enableTimeStampCtl", globals::enableTimeStamp},
        {"enableAutoIdCtl", globals::enableAutoId},         {"enableNetworkingCtl", globals::enableNetworking},
        {"reversePitchCtl", globals::reversePitch},         {"reverseYawCtl", globals::reverseYaw},
        {"reverseRollCtl", globals::reverseRoll},
    };
    for (const auto& [name, on] : ticks) checkBox(name)->setChecked(on);
    hostAddress_->setText(QString::fromStdString(globals::hostAddress));
    port_->setText(QString::number(globals::hostPort));
    applyNetworkingRule();
    // setValue() sets off neither of the volume handlers, so opening the window does not call
    // setVolume().
    volume_->setValue(globals::sndVol);
    deadZone_->setValue(prefs::PreferencesEditor::deadZoneSlider());
    // Needed when the stored value is 1: the slider already stands at 1 after setRange(), so
    // setValue() changes nothing, valueChanged stays silent and the readout would remain empty.
    nullDisp_->setText(QString::number(deadZone_->value()) + QStringLiteral("%"));
    device_->setCurrentIndex(prefs::PreferencesEditor::deviceItem());
    hidSetup_->setVisible(device_->currentIndex() == 1);
    for (int i = 0; i < prefs::keyTableSize; ++i) {
        keys_[static_cast<std::size_t>(i)]->setText(
            QString::fromStdString(prefs::keyText(inputMethods::keyIn[static_cast<std::size_t>(i)])));
    }
    // Bounds a remembered index that no tab has: with five tabs, 7 becomes 4 and -1 becomes 0.
    const int page = std::clamp(static_cast<int>(globals::CurrentPreferenceTab), 0, tabs_->count() - 1);
    tabs_->setCurrentIndex(page);
    // Called explicitly because setCurrentIndex() emits no signal when the page is already
    // current, as with page 0 in a new window. Otherwise showPage() runs twice with the same
    // result.
    showPage(page);
}

// Sets the visibility of all registered controls afresh, whatever it was before. The heading, the
// tabs and the two buttons are not in pages_ and so stay visible.
void PreferencesWin::showPage(int index) {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        for (QWidget* control : pages_[p]) {
            // The joystick button shows only with the joystick chosen.
            if (control == hidSetup_) {
                control->setVisible(static_cast<int>(p) == index && device_->currentIndex() == 1);
            } else {
                control->setVisible(static_cast<int>(p) == index);
            }
        }
    }
}

// With networking on, the host, port, time stamp and auto ID controls can be used, while the
// CapCom and ground station warning boxes on the Sound page cannot; with it off, the reverse
// holds. Disabling a box changes neither its tick nor its global.
void PreferencesWin::applyNetworkingRule() {
    const bool on = globals::enableNetworking;
    for (QWidget* w : std::initializer_list<QWidget*>{hostAddress_, port_, checkBox("enableTimeStampCtl"),
                                                      checkBox("enableAutoIdCtl")}) {
        w->setEnabled(on);
    }
    checkBox("enableRadioCtl")->setEnabled(!on);
    checkBox("enableWarningsCtl")->setEnabled(!on);
}

void PreferencesWin::caution(std::string_view text) {
    platform::dialogs().showMessage(platform::MessageKind::Caution, text, "");
}

// Hands the field's text to the editor at each edit. The editor's answer decides both whether a
// caution is shown and what the field then holds; an unchanged text is not set again, which leaves
// the cursor alone.
void PreferencesWin::keyEdited(int index) {
    QLineEdit* field = keys_[static_cast<std::size_t>(index)];
    const prefs::KeyEntry entry = editor_.setKey(index, field->text().toStdString());
    if (!entry.accepted) {
        caution(entry.message);
        field->setFocus();
    }
    // A refused entry gives the field its previous key back.
    if (field->text().toStdString() != entry.fieldText) field->setText(QString::fromStdString(entry.fieldText));
}

// An empty result means the port was taken. Otherwise the field goes back to globals::hostPort,
// the last port put in force while typing: after 8080, a refused 80800 (above 65535) returns to
// 8080.
void PreferencesWin::portFinished() {
    if (const auto message = editor_.setPort(port_->text().toStdString())) {
        caution(*message);
        port_->setText(QString::number(globals::hostPort));
    }
}

// Runs the port check itself, so a port still being edited is settled before saving. A refused
// port does not stop the save: the field already shows the port in force again. A refused key does
// stop it.
void PreferencesWin::save_Action() {
    portFinished();
    // A key field left empty: told by its name, and the window stays open at that field.
    if (const auto refusal = editor_.saveRefusal()) {
        caution(*refusal);
        // The Keyboard page is made current first so that the field to receive the focus is
        // showing.
        tabs_->setCurrentIndex(kKeyboard);
        // front() needs at least one key without a character, so this branch relies on
        // saveRefusal() refusing for that reason alone. Another kind of refusal would need its own
        // branch.
        const int first = prefs::keysWithoutCharacter(inputMethods::keyIn).front();
        keys_[static_cast<std::size_t>(first)]->setFocus();
        return;
    }
    // Set before the dialog closes, so that a reject() arriving on the way out does not run
    // cancel_Action() after a save.
    closedByButton_ = true;
    editor_.save();
    accept();
}

// Calls the base class's reject() by name: with closedByButton_ set, this class's own reject()
// does nothing, and the dialog would stay open.
void PreferencesWin::cancel_Action() {
    closedByButton_ = true;
    editor_.cancel();
    QDialog::reject();
}

// Qt calls this for Escape. The flag limits it to one cancel; the actual closing is done inside
// cancel_Action().
void PreferencesWin::reject() {
    // Escape presses Cancel.
    if (!closedByButton_) cancel_Action();
}

// Goes to the base class's reject() directly, which ends exec() with the rejected result without
// passing through cancel_Action() and editor_.cancel().
void PreferencesWin::closeEvent(QCloseEvent* event) {
    // The close box closes without Save or Cancel: every edit stays in force, unsaved.
    closedByButton_ = true;
    QDialog::reject();
    event->accept();
}

}  // namespace prefsui
