/*
 * Ties the console together: menu choices, the host link, the timers and the windows meet in
 * ConsoleApp. Menu items and page arrows come in through callbacks and act on the shared settings
 * in mcc::globals or on the link, while the link answers through its hooks, which refresh the
 * windows, run the timers and queue messages. The constructor does the wiring, and open() must
 * follow it to set up the state and draw it. The preferences window edits the same globals
 * directly and keeps copies to undo its changes. The dialogs delete themselves when closed, so a
 * new one is made each time one is needed.
 */
#include "console/ui/console_app.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <array>

#include "console/core/console_list.hpp"
#include "console/core/console_state.hpp"
#include "console/core/data_files.hpp"
#include "console/core/flight_director.hpp"
#include "console/core/instruments.hpp"
#include "console/core/menu.hpp"
#include "console/core/preferences_file.hpp"
#include "console/core/radio.hpp"
#include "console/ui/console_pictures.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/user_entries.hpp"
#include "platform/services/services.hpp"
#include "sim/network/wire.hpp"
#include "xml/toolkit_globals.hpp"

namespace console {

namespace {

namespace g = mcc::globals;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Every question of the console (quit, log off) has the stop icon, Yes and No, and no title.
bool ask(const std::string& question) {
    // Without a dialog service the answer counts as No, so neither a quit nor a log-off goes ahead
    // unasked.
    return platform::installedServices().dialogs != nullptr &&
           platform::dialogs().askYesNoWithIcon(platform::MessageKind::Stop, question, "");
}

// Only the value handed to the sound service is limited: with g::sndVol at 300 the service gets
// 255 and the setting itself stays 300.
void applyVolume() {
    if (platform::installedServices().sound != nullptr) platform::sound().setVolume(std::clamp(g::sndVol, 0, 255));
}

// The preferences window: every control writes its value at once; Save keeps them in the
// file, Cancel puts back every value the window changed and writes nothing.
class PreferencesWindow final : public QDialog {
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 437;

public:
    PreferencesWindow(QWidget* parent, std::function<void()> saved) : QDialog(parent), saved_(std::move(saved)) {
        setWindowTitle(QStringLiteral("Preferences"));
        setModal(true);
        // The values the window may change, kept for Cancel.
        flags_ = {};
        // The copies are in the order of consoleFlags(), which reject() relies on when it writes
        // them back by index.
        for (std::size_t i = 0; i < 10; ++i) flags_[i] = *g::consoleFlags()[i];
        kept_ = {g::hostAddress, g::clientName};
        keptPort_ = settledPort_ = g::hostPort;
        keptVolume_ = g::sndVol;
        keptBools_ = {g::enableMetric, g::enableAutoReConnect, g::enableAutoID, g::enableTimeStamp};
        // Filled in after the copy above was taken, so Cancel puts the empty name back and the
        // suggestion is kept only by Save.
        if (g::clientName.empty()) g::clientName = mcc::ownerName();

        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(QStringLiteral("Zenora! Vidized  Vidized Control Center Preferences"), this);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);

        auto* consoles = new QGroupBox(QStringLiteral("Consoles"), this);
        auto* grid = new QGridLayout(consoles);
        // Left column then right column, as the flags are laid out.
        const std::array<std::pair<int, const char*>, 10> boxes = {{{0, "Attitude Control Systems Officer"},
                                                                    {6, "Flight Director"},
                                                                    {9, "Flight Surgeon"},
                                                                    {4, "Environmental Systems Officer"},
                                                                    {3, "Electrical Systems Officer"},
                                                                    {2, "Capsule Communicator"},
                                                                    {8, "Retrofire Controller"},
                                                                    {5, "Flight Dynamics Officer"},
                                                                    {7, "Capsule Procedures Officer"},
                                                                    {1, "Booster Telemetry Officer"}}};
        // The number in each pair is the flag's index in consoleFlags(), and the position in the
        // list gives the place in the grid, five to a column. Entry 6, the Retrofire Controller,
        // drives flag 8 and goes to row 1, column 1. Reordering the list moves the boxes only, as
        // long as each number stays with its caption.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            bool* flag = g::consoleFlags()[static_cast<std::size_t>(boxes[i].first)];
            auto* box = check(consoles, boxes[i].second, *flag, [flag](bool on) { *flag = on; });
            grid->addWidget(box, static_cast<int>(i % 5), static_cast<int>(i / 5));
        }
        layout->addWidget(consoles);

        auto* connection = new QGroupBox(QStringLiteral("Connection"), this);
        auto* c = new QGridLayout(connection);
        host_ = new QLineEdit(q(g::hostAddress), connection);
        // textEdited reports the user's typing and not setText, so text the window itself puts
        // into a field is not written back to the settings through these connections.
        connect(host_, &QLineEdit::textEdited, this, [](const QString& t) { g::hostAddress = t.toStdString(); });
        port_ = new QLineEdit(QString::number(g::hostPort), connection);
        port_->setObjectName(QStringLiteral("hostPort"));
        // Each whole port is in force as it is typed; a text that is none is told when the field
        // is left (or at Save), and the port the field held before (not a number its typing
        // passed through: "7000" on the way to "70000") is in force and shown again.
        connect(port_, &QLineEdit::textEdited, this, [](const QString& t) {
            if (const auto port = zenora::portFromText(t.toStdString())) g::hostPort = *port;
        });
        connect(port_, &QLineEdit::editingFinished, this, [this] { portFinished(); });
        name_ = new QLineEdit(q(g::clientName), connection);
        connect(name_, &QLineEdit::textEdited, this, [](const QString& t) { g::clientName = t.toStdString(); });
        c->addWidget(new QLabel(QStringLiteral("Host IP Address"), connection), 0, 0, Qt::AlignRight);
        c->addWidget(host_, 0, 1);
        c->addWidget(new QLabel(QStringLiteral("Port"), connection), 0, 2, Qt::AlignRight);
        c->addWidget(port_, 0, 3);
        c->addWidget(check(connection, "Automatically re-connect to Host", g::enableAutoReConnect,
                           [](bool on) { g::enableAutoReConnect = on; }),
                     1, 1, 1, 3);
        c->addWidget(new QLabel(QStringLiteral("Flight Controller Name"), connection), 2, 0, Qt::AlignRight);
        c->addWidget(name_, 2, 1);
        auto* hint = new QLabel(QStringLiteral("Appears in client list on host computer."), connection);
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("font-size: 10px;"));
        c->addWidget(hint, 2, 2, 1, 2);
        layout->addWidget(connection);

        auto* radio = new QGroupBox(QStringLiteral("Radio"), this);
        auto* r = new QHBoxLayout(radio);
        r->addWidget(check(radio, "ID Transmissions", g::enableAutoID, [](bool on) { g::enableAutoID = on; }));
        r->addWidget(check(radio, "Time Stamp Receptions", g::enableTimeStamp, [](bool on) { g::enableTimeStamp = on; }));
        layout->addWidget(radio);

        auto* misc = new QGroupBox(QStringLiteral("Misc"), this);
        auto* m = new QHBoxLayout(misc);
        m->addWidget(check(misc, "Enable Metric", g::enableMetric, [](bool on) { g::enableMetric = on; }));
        m->addWidget(new QLabel(QStringLiteral("Sound Volume"), misc));
        m->addWidget(new QLabel(QStringLiteral("Off"), misc));
        volume_ = new QSlider(Qt::Horizontal, misc);
        volume_->setRange(0, 255);
        volume_->setPageStep(10);
        // Set before the signal is connected: opening the window neither changes g::sndVol, even
        // when it lies outside the slider's range, nor sets the volume.
        volume_->setValue(std::clamp(g::sndVol, 0, 255));
        connect(volume_, &QSlider::valueChanged, this, [](int v) {
            g::sndVol = v;
            applyVolume();
        });
        m->addWidget(volume_, 1);
        m->addWidget(new QLabel(QStringLiteral("Loud"), misc));
        layout->addWidget(misc);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        auto* save = new QPushButton(QStringLiteral("Save"), this);
        save->setDefault(true);
        buttons->addWidget(cancel);
        buttons->addSpacing(20);
        buttons->addWidget(save);
        layout->addLayout(buttons);
        connect(save, &QPushButton::clicked, this, [this] { saveAndClose(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setAttribute(Qt::WA_DeleteOnClose);
        // At least its usual size, wider or taller when the fonts need it: no caption is cut.
        const QSize needed = layout->sizeHint();
        setFixedSize(std::max(kWidth, needed.width()), std::max(kHeight, needed.height()));
    }

    // Undoes everything the controls wrote since the window opened. The Cancel button, the Escape
    // key and closing the window all arrive here, since QDialog's slot is virtual and its close
    // event calls it. The volume is applied again because moving the slider has already changed
    // what is heard.
    void reject() override {
        for (std::size_t i = 0; i < 10; ++i) *g::consoleFlags()[i] = flags_[i];
        g::hostAddress = kept_[0];
        g::clientName = kept_[1];
        g::hostPort = keptPort_;
        g::sndVol = keptVolume_;
        g::enableMetric = keptBools_[0];
        g::enableAutoReConnect = keptBools_[1];
        g::enableAutoID = keptBools_[2];
        g::enableTimeStamp = keptBools_[3];
        applyVolume();
        QDialog::reject();
    }

    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* name_ = nullptr;
    QSlider* volume_ = nullptr;

private:
    // The box gets its state before the signal is connected, so `set` runs for later changes only
    // and not while the window is being built.
    QCheckBox* check(QWidget* parent, const char* caption, bool value, std::function<void(bool)> set) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
        box->setChecked(value);
        connect(box, &QCheckBox::toggled, this, [set = std::move(set)](bool on) { set(on); });
        return box;
    }

    // Settles the port when the field is left and again at Save. A valid text is already in
    // g::hostPort through textEdited, so it only becomes the new fallback. Say 5000 is settled and
    // the user types 70000: g::hostPort stands at 7000 from the fourth digit, and here it goes
    // back to 5000, as does the field. A second call then finds the settled number and shows no
    // second message.
    void portFinished() {
        const QString typed = port_->text();
        // The settled number passes even if portFromText would refuse it, so a port that was
        // loaded that way and left alone raises no message.
        if (typed == QString::number(settledPort_) || zenora::portFromText(typed.toStdString())) {
            settledPort_ = g::hostPort;
            return;
        }
        if (platform::installedServices().dialogs != nullptr) {
            platform::dialogs().showMessage(platform::MessageKind::Caution, zenora::kPortRangeMessage, "");
        }
        g::hostPort = settledPort_;
        port_->setText(QString::number(g::hostPort));
    }

    // A bad port does not stop the save, since portFinished() has put the last settled one back by
    // then. A bad name does: nothing is written, the window stays open, and Cancel can still
    // restore the values from its opening.
    void saveAndClose() {
        portFinished();
        // The name is kept as the host would list it, without the blanks around it. A name the
        // host would refuse is told now, not at the next log-on; the window stays open on it.
        g::clientName = std::string(zenora::wire::consoleName(g::clientName));
        name_->setText(q(g::clientName));
        if (const auto problem = zenora::wire::consoleNameProblem(g::clientName);
            problem != zenora::wire::ConsoleNameProblem::none) {
            if (platform::installedServices().dialogs != nullptr) {
                platform::dialogs().showMessage(platform::MessageKind::Stop,
                                                zenora::wire::consoleNameProblemText(problem), "");
            }
            name_->setFocus();
            name_->selectAll();
            return;
        }
        // A failed write is reported by the writer; the window closes all the same.
        mcc::savePreferenceFile(mcc::preferencesFile());
        // Closing only schedules the window's deletion for the event loop, so its members can
        // still be used in the lines below. The callback comes after the write and the close, and
        // it finds the new flags in the globals.
        accept();
        if (saved_) saved_();
        applyVolume();
    }

    std::function<void()> saved_;
    std::array<bool, 10> flags_{};
    // Host address, then client name; the constructor and reject() must agree on this order.
    std::array<std::string, 2> kept_;
    // Stays as it was at opening, for Cancel, while settledPort_ moves on with every port accepted
    // in the field.
    std::int32_t keptPort_ = 0;
    std::int32_t settledPort_ = 0;  // the port the field held when last left
    std::int32_t keptVolume_ = 0;
    // Metric, re-connect, transmission ID and time stamp, in the order that reject() reads them.
    std::array<bool, 4> keptBools_{};
};

// The about window: the picture, the title line, the version and the credits; a click closes it.
class AboutWindow final : public QWidget {
public:
    AboutWindow() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
        setFixedSize(500, 400);
        setAttribute(Qt::WA_DeleteOnClose);
        picture_ = consolePicture("mccSplashPict");
        const auto label = [this](const QRect& at, int pixels, bool bold, Qt::Alignment align, const QString& text) {
            auto* l = new QLabel(text, this);
            l->setGeometry(at);
            l->setAlignment(align);
            l->setWordWrap(true);
            QFont font(QStringLiteral("Helvetica"));
            font.setPixelSize(pixels);
            font.setBold(bold);
            l->setFont(font);
            l->setStyleSheet(QStringLiteral("color: white;"));
            return l;
        };
        label(QRect(59, 352, 383, 28), 12, false, Qt::AlignCenter,
              QStringLiteral("Concept, design, programming: Halvard Essling\n"
                             "\u00A9 2024-2026 Velmar Flight Desk. All rights reserved."));
        label(QRect(87, 302, 327, 29), 24, true, Qt::AlignCenter, QStringLiteral("Vidized Control Center"));
        // The last part is fixed at 0: major 2 and minor 1 would read 2.1.0.
        version_ = label(QRect(20, 97, 176, 17), 14, false, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1.%2.0").arg(ZENORA_VERSION_MAJOR).arg(ZENORA_VERSION_MINOR));
    }
    QLabel* version_ = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // If the picture could not be had, the white labels stand on the plain black ground.
        if (!picture_.isNull()) painter.drawImage(rect(), picture_);
    }
    // Labels pass mouse presses on to their parent, so a click on the text closes the window as
    // well.
    void mousePressEvent(QMouseEvent*) override { close(); }

private:
    QImage picture_;
};

}  // namespace

// Only builds the box. Its Cancel button does nothing until the owner connects it, which
// ConsoleApp does in the showConnecting hook.
ConnectingWindow::ConnectingWindow(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    setModal(true);
    setFixedSize(352, 120);
    label_ = new QLabel(text, this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancel_);
    layout->addLayout(row);
    setAttribute(Qt::WA_DeleteOnClose);
}

QString ConnectingWindow::text() const { return label_->text(); }

// Wires the parts together without touching the settings or the host. The socket is given its link
// first, as that must happen before any connect. Both timers are single-shot and run only when the
// link asks through its hooks; starting one that is already running begins its full interval
// again.
ConsoleApp::ConsoleApp(int connectTimeoutMs, int watchdogMs, QObject* parent) : QObject(parent) {
    socket_.attach(link_);
    connectTimer_.setSingleShot(true);
    connectTimer_.setInterval(connectTimeoutMs);
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(watchdogMs);
    connect(&connectTimer_, &QTimer::timeout, this, [this] { link_.connectTimedOut(); });
    connect(&watchdog_, &QTimer::timeout, this, [this] { link_.watchdogExpired(); });

    ConsoleWindow::Handlers handlers;
    // Every item that can be chosen gets a handler carrying its own copy of the name. Menus and
    // separators have nothing to choose, and the four edit commands left out here have no branch
    // in choose() either.
    for (const mcc::MenuItemDef& item : mcc::consoleMenuItems()) {
        if (item.kind == mcc::MenuKind::Menu || item.kind == mcc::MenuKind::Separator) continue;
        const std::string name(item.name);
        if (name == "EditUndo" || name == "EditCut" || name == "EditPaste" || name == "EditClear") continue;
        handlers[name] = [this, name] { choose(name); };
    }
    window_ = std::make_unique<ConsoleWindow>(std::move(handlers));
    // After the user has agreed to quit, closing the window does not ask a second time.
    window_->mayClose = [this] { return quitConfirmed_ || confirmQuit(); };
    window_->arrow = [this](int direction) { showPage(mcc::stepConsole(direction)); };
    documents_ = std::make_unique<DocumentWindows>(window_.get());

    // The radio window: hidden until the Window menu or a radio message shows it; the menu
    // item is checked exactly while it is on screen.
    radio_ = new RadioWindow(window_.get());
    radio_->arrow = window_->arrow;
    // Goes straight to the link, whereas the pages' send function further down first checks for a
    // host and returns false when none is connected.
    radio_->sendCommand = [this](std::string_view message) { link_.sendCommand(message); };
    // The check mark follows the window's own signal rather than the menu choice, so it is also
    // right when a radio message shows the window.
    if (QAction* item = window_->action("RadioWindow")) {
        item->setCheckable(true);
        connect(radio_, &RadioWindow::shownChanged, item, &QAction::setChecked);
    }

    link_.hooks.showConnecting = [this](const std::string& text) {
        // A box left from an earlier attempt is closed first, so there is at most one on screen
        // and connecting_ refers to the newest.
        if (connecting_ != nullptr) connecting_->close();
        connecting_ = new ConnectingWindow(q(text), window_.get());
        QObject::connect(connecting_->cancelButton(), &QPushButton::clicked, this, [this] { link_.cancelConnecting(); });
        connecting_->show();
    };
    link_.hooks.closeConnecting = [this] {
        if (connecting_ != nullptr) connecting_->close();
    };
    link_.hooks.connectTimer = [this](bool run) { run ? connectTimer_.start() : connectTimer_.stop(); };
    link_.hooks.watchdog = [this](bool run) { run ? watchdog_.start() : watchdog_.stop(); };
    window_->context().send = [this](std::string_view text) {
        if (!g::hostConnected) return false;
        link_.sendCommand(text);
        return true;
    };
    link_.hooks.decoded = [this] { window_->refresh(); };
    link_.hooks.radio = [this] {
        radio_->show();
        radio_->refresh();
    };
    link_.hooks.changed = [this] { redraw(); };
    // Messages are queued rather than shown on the spot, because a box runs its own event loop and
    // would do so in the middle of the link's work. One posted call serves the whole queue: while
    // notesPosted_ is set, further messages are only appended.
    link_.hooks.noteLater = [this](platform::MessageKind kind, const std::string& text) {
        notes_.emplace_back(kind, text);
        if (notesPosted_) return;
        notesPosted_ = true;
        QMetaObject::invokeMethod(this, [this] { showNotes(); }, Qt::QueuedConnection);
    };
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        if (platform::installedServices().sound != nullptr) platform::sound().setVolume(g::sndVolSave);
    });
}

// The hooks capture this object and reach its windows, so they are cleared before anything is
// taken down. The document windows and dialogs go next, while the main window they were created
// with still exists. The about window has no parent, so nothing else would delete it here.
ConsoleApp::~ConsoleApp() {
    link_.hooks = {};
    documents_.reset();
    delete connecting_.data();
    delete preferences_.data();
    delete about_.data();
}

// Call once the services are installed and before the window is shown. The console list is built
// after the preferences are loaded, as it depends on the console flags, and the redraw comes last
// so that menus and page show what all the steps before it have left.
void ConsoleApp::open() {
    zenora::xml::XML2ToolkitGlobals::setXML2LineBreakMac();
    g::initVariables();
    mcc::initPreferences();
    mcc::initIndicators(mcc::instruments());
    mcc::radioChannels().releaseAll();
    window_->setUpInstruments();
    link_.resetConnection();
    mcc::initFlightPlanWindows();
    radio_->hide();
    mcc::LoadFlightDocuments();
    mcc::updateConsoleList();
    redraw();
}

// Runs until the queue is empty and clears notesPosted_ only then, so a message arriving while a
// box is open joins this loop instead of opening a box on top. Without a dialog service the
// messages are dropped.
void ConsoleApp::showNotes() {
    // Each box waits for the user in an event loop of its own, in which the host's messages are
    // still taken in turns; a message told meanwhile follows once it is answered.
    while (!notes_.empty()) {
        // Taken out of the queue before the box opens, since the queue may grow while the box
        // waits.
        const auto [kind, text] = std::move(notes_.front());
        notes_.pop_front();
        if (platform::installedServices().dialogs != nullptr) platform::dialogs().showMessage(kind, text, "");
    }
    notesPosted_ = false;
}

void ConsoleApp::redraw() {
    window_->refreshMenus(link_.connecting());
    window_->refresh();
}

void ConsoleApp::showPage(std::int32_t page) {
    mcc::updateConsole(mcc::instruments(), page, link_.random);
    window_->refresh();
}

// Returns true only after a Yes, and then quitConfirmed_ is set so that the window's own close
// goes through.
bool ConsoleApp::confirmQuit() {
    std::string question;
    if (g::hostConnected) question = "You currently connected\nto an Zenora! simulation.\n";
    question += "Do you really want to quit\nZenora! Vidized Control Center?";
    if (!ask(question)) return false;
    // The connection is looked at again, because the host may have ended it while the question was
    // open.
    if (g::hostConnected) link_.logoff();
    quitConfirmed_ = true;
    return true;
}

// Carries out a menu item by name. Items with a page number of 0 or more switch to that page and
// return at once; the rest are matched by name below and end in a full redraw, even when the user
// answered No.
void ConsoleApp::choose(const std::string& item) {
    for (const mcc::MenuItemDef& def : mcc::consoleMenuItems()) {
        if (def.name == item && def.page >= 0) {
            mcc::selectPage(def.page);
            showPage(def.page);
            return;
        }
    }
    if (item == "FileQuit") {
        if (quitConfirmed_ || confirmQuit()) window_->close();
    } else if (item == "ConnectLogon") {
        link_.logon();
    } else if (item == "ConnectLogoff") {
        if (ask("Log Off Zenora! Host?\n" + mcc::ConsoleLink::hostLines())) link_.logoff();
    } else if (item == "ConnectReset") {
        // The instruments show their set-up state until the next message: the last one is not
        // decoded again.
        link_.resetConsoles();
        window_->setUpInstruments();
        window_->refresh();
    } else if (item == "EditCopy") {
        copySelection();
    } else if (item == "RadioWindow") {
        toggleRadioWindow();
    } else if (item == "EditPreferences") {
        openPreferences();
    } else if (item == "About") {
        openAbout();
    } else if (item == "HelpFlightPlan" || item == "HelpChecklist" || item == "HelpEmergencyChecklist") {
        // The title also selects the document: outside orbital mode HelpChecklist gives
        // "Sub-Orbital Checklist", which is used both for the availability check and for loading.
        const std::string mode = g::orbital() ? "Orbital " : "Sub-Orbital ";
        const std::string title = mode + (item == "HelpFlightPlan"  ? "Flight Plan"
                                          : item == "HelpChecklist" ? "Checklist"
                                                                    : "Emergency Checklist");
        // A document the data folder did not give is told, not shown as an empty window.
        if (const std::string problem = mcc::documentUnavailable(mcc::documentKind(title)); !problem.empty()) {
            if (platform::installedServices().dialogs != nullptr) {
                platform::dialogs().showMessage(platform::MessageKind::Caution, problem, "");
            }
        } else {
            documents_->loadDocument(title);
        }
    } else if (item == "HelpFlightManual") {
        mcc::openHelpPages();
    }
    redraw();
}

void ConsoleApp::copySelection() {
    // The text field with the keyboard focus: the flight director's notes and documents, or a
    // field of another window of the console.
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget in the application, the main window's own last focused child is used
    // instead.
    if (focus == nullptr) focus = window_->focusWidget();
    // The three kinds of field share no common copy(), so each is tried in turn; with anything
    // else in focus nothing is copied.
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        line->copy();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
        text->copy();
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        rich->copy();
    }
}

void ConsoleApp::openPreferences() {
    // Only one window may edit the settings at a time: a second would take the first one's unsaved
    // changes as the values to restore on Cancel.
    if (preferences_ != nullptr && preferences_->isVisible()) {
        preferences_->raise();
        return;
    }
    auto* window = new PreferencesWindow(window_.get(), [this] {
        // The page on screen is remembered first, because updating the list may move the current
        // console, for example when its box was cleared. Only then is the page switched; the
        // redraw brings the menus up to date in either case.
        const std::int32_t shown = g::currConsole;
        if (mcc::updateConsoleList() != shown) showPage(g::currConsole);
        redraw();
    });
    preferences_ = window;
    window->show();
}

void ConsoleApp::openAbout() {
    // A window just closed can still exist until its deferred deletion, so a hidden one is
    // replaced rather than shown again.
    if (about_ == nullptr || !about_->isVisible()) about_ = new AboutWindow;
    about_->show();
    about_->raise();
}

void ConsoleApp::toggleRadioWindow() {
    if (radio_->isVisible()) {
        radio_->hide();
        // Hands the keyboard back to the main window, which might otherwise stay inactive once the
        // radio window is gone.
        window_->activateWindow();
        return;
    }
    radio_->show();
    radio_->raise();
}

}  // namespace console
