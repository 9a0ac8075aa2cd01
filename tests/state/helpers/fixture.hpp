/*
 * Puts recording objects behind the shell, radio and panel interfaces, so that a procedure under
 * test leaves traces a test can read. HelpersTest::install passes their addresses, with those of
 * the LinkedModules fields, to globals::installHelperHosts. Shell and radio calls become strings
 * in one EffectLog, which also draws in the sound calls; panel calls go to a list of their own in
 * FakePanels. SetUp resets the shared globals before it installs the hosts, and TearDown replaces
 * them with an empty set before the fixture's members are destroyed.
 */
#pragma once

// Recording fakes of the hosts the shared procedures reach, and a fixture that starts every
// test from the program's start-up state with them installed.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/trace_log.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

namespace helpers_test {

// One ordered log of what the procedures asked of the shell, the radio and the sounds.
class EffectLog {
public:
    explicit EffectLog(testing_support::FakeSound& sound) : sound_(sound) {}
    void add(std::string entry) {
        // Sounds made since the last entry go in first, so they stand before the call being
        // recorded now.
        flushSounds();
        entries_.push_back(std::move(entry));
    }
    const std::vector<std::string>& entries() {
        // Sounds made after the last shell or radio call have no later add to draw them in, so
        // reading does it. That is why this getter is not const.
        flushSounds();
        return entries_;
    }
    void clear() {
        // Sounds already made are drawn in and dropped with the rest; without this they would turn
        // up in the next read.
        flushSounds();
        entries_.clear();
    }

private:
    // Appends the sound calls from soundSeen_ to the present end of the list. With 5 calls there
    // and soundSeen_ at 3, calls 3 and 4 are added and soundSeen_ becomes 5. This relies on the
    // list growing: if a test emptied it, new sounds would be passed over until it outgrew the old
    // count.
    void flushSounds() {
        while (soundSeen_ < sound_.calls.size()) entries_.push_back(sound_.calls[soundSeen_++]);
    }
    testing_support::FakeSound& sound_;
    std::size_t soundSeen_ = 0;
    std::vector<std::string> entries_;
};

class FakeShell final : public globals::ShellHost {
public:
    explicit FakeShell(EffectLog& log) : log_(log) {}
    void showStatusWindow(std::string_view text) override { log_.add("statusWindow:" + std::string(text)); }
    void hideStatusWindow() override { log_.add("statusWindow:hidden"); }
    void setHoldItemText(std::string_view text) override { log_.add("holdItem:" + std::string(text)); }
    bool fastForwardChecked() const override { return fastForward; }
    void refreshMenus() override { log_.add("menus"); }
    void setLoopTimerRunning(bool running) override { log_.add(running ? "timer:on" : "timer:off"); }
    // The kind is dropped here, so the log tells messages apart by their text.
    void postMessage(platform::MessageKind, std::string_view text) override {
        log_.add("message:" + std::string(text));
    }
    void showMissionReport() override {
        log_.add("report");
        // Runs after the entry is logged, so a test can give a function that throws and still find
        // "report" in the log.
        if (reportFailure) reportFailure();
    }
    void setMainPanelCursor(globals::PanelCursor cursor) override {
        log_.add(cursor == globals::PanelCursor::controller ? "cursor:controller" : "cursor:standard");
    }
    void refreshMainPanel() override { log_.add("mainPanel"); }
    std::shared_ptr<zenora::UiObject> openDocumentWindow(std::string_view title, std::int32_t top, std::int32_t left,
                                                          std::int32_t width, std::int32_t height,
                                                          const std::string& text) override {
        // The place is logged in parameter order: top 10, left 20, width 300 and height 200 give
        // "@10,20,300,200". The text is kept apart in documentText, where a later window
        // overwrites it.
        log_.add("document:" + std::string(title) + "@" + std::to_string(top) + "," + std::to_string(left) + "," +
                 std::to_string(width) + "," + std::to_string(height));
        documentText = text;
        return std::make_shared<zenora::UiObject>();
    }

    bool fastForward = false;
    std::function<void()> reportFailure;
    std::string documentText;

private:
    EffectLog& log_;
};

class FakeRadio final : public globals::RadioQueue {
public:
    explicit FakeRadio(EffectLog& log) : log_(log) {}
    // Follows the queue itself, so a test can push a phrase into it to make the radio look busy.
    bool empty() const override { return queue.empty(); }
    bool canTakePhrases() const override { return canTake; }
    void clear() override {
        log_.add("radio:clear");
        queue.clear();
    }
    void queueIntercom(std::string_view phrase) override {
        log_.add("intercom:" + std::string(phrase));
        queue.emplace_back(phrase);
    }
    void speakTime(bool omitSeconds, std::string_view clockText) override {
        log_.add(std::string(omitSeconds ? "time-no-seconds:" : "time:") + std::string(clockText));
        queue.emplace_back(clockText);
    }

    std::deque<std::string> queue;
    bool canTake = true;

private:
    EffectLog& log_;
};

class FakePanels final : public globals::PanelWindowHost {
public:
    struct Window {
        bool visible = false;
        std::int32_t top = 0, left = 0;
        // The -1 stays until setDragOrigin is called, which tells an untouched origin from one set
        // to 0.
        std::int32_t dragTop = -1, dragLeft = -1;
    };
    bool isVisible(globals::PanelWindow p) const override { return at(p).visible; }
    std::int32_t top(globals::PanelWindow p) const override { return at(p).top; }
    std::int32_t left(globals::PanelWindow p) const override { return at(p).left; }
    // The setters change the window without an entry in calls, so places are checked through
    // windows and calls holds the redraw requests.
    void setVisible(globals::PanelWindow p, bool v) override { at(p).visible = v; }
    void setTop(globals::PanelWindow p, std::int32_t t) override { at(p).top = t; }
    void setLeft(globals::PanelWindow p, std::int32_t l) override { at(p).left = l; }
    void refresh(globals::PanelWindow p) override { calls.push_back("refresh:" + name(p)); }
    void updatePanel(globals::PanelWindow p) override { calls.push_back("updatePanel:" + name(p)); }
    void updateIndicators(globals::PanelWindow p) override { calls.push_back("updateIndicators:" + name(p)); }
    void setDragOrigin(globals::PanelWindow p, std::int32_t t, std::int32_t l) override {
        at(p).dragTop = t;
        at(p).dragLeft = l;
    }

    // The enum value is the index, so the panels have to be numbered from 0 to panelWindowCount -
    // 1.
    Window& at(globals::PanelWindow p) { return windows[static_cast<std::size_t>(p)]; }
    const Window& at(globals::PanelWindow p) const { return windows[static_cast<std::size_t>(p)]; }
    static std::string name(globals::PanelWindow p) { return std::string(globals::panelWindowName(p)); }

    std::array<Window, globals::panelWindowCount> windows{};
    std::vector<std::string> calls;
};

// The module properties the procedures reach through their links.
struct LinkedModules {
    globals::WordProperty<globals::FlightPhase> trajectoryState = globals::FlightPhase::pad;
    bool sustainerLoopSndRestore = false, boosterLoopSndRestore = false;
    bool airSndRestore = false, reentrySndRestore = false;
    // The figures start at -1, so one that was not written can be told from one set to 0.
    double reentryAmplitudeFactor = -1.0, gyroError = -1.0;
    double coolingRate = -1.0, coolantRate = -1.0, prevCoolantRate = -1.0;
    int thrusterStops = 0;
};

class HelpersTest : public ::testing::Test {
protected:
    // shell and radio keep a reference to log, and log one to services.sound. The order in which
    // the members are declared, not this list, makes sure that each is built before its user.
    HelpersTest() : log(services.sound), shell(log), radio(log) {}

    void SetUp() override {
        globals::resetSharedState();
        zenora::resetAllPanels();
        // The stored panel sets are emptied here too, so that sets one test defines do not reach
        // the next.
        globals::savePanelVisible = {};
        globals::savePanelTop = {};
        globals::savePanelLeft = {};
        // A reset keeps the roster; each test starts with an empty one.
        globals::numAstro = 0;
        // An empty list still holds a filler at index 0, so astronauts count from 1 and numAstro
        // is the size less one.
        globals::astroName = globals::emptyList<std::string>();
        globals::astroSex = globals::emptyList<std::string>();
        globals::astroStatus = globals::emptyList<std::string>();
        globals::astroAge = globals::emptyList<double>();
        globals::astroHeight = globals::emptyList<double>();
        globals::astroWeight = globals::emptyList<double>();
        globals::astroFlightHours = globals::emptyList<double>();
        globals::astroMissions = globals::emptyList<std::int32_t>();
        globals::astroRating = globals::emptyList<std::int32_t>();
        globals::cancelPendingWaits();
        install();
    }

    void TearDown() override {
        globals::cancelPendingWaits();
        // The installed pointers lead into this fixture, so they have to go before it does.
        globals::installHelperHosts({});
        globals::resetSharedState();
        zenora::resetAllPanels();
    }

    // Builds the whole host set afresh. A test can call it again with false to run the procedures
    // with a null radio.
    void install(bool withRadio = true) {
        globals::HelperHosts hosts;
        hosts.shell = &shell;
        hosts.panels = &panels;
        hosts.radio = withRadio ? &radio : nullptr;
        globals::ModuleLinks& l = hosts.links;
        l.trajectoryState = &modules.trajectoryState;
        l.sustainerLoopSndRestore = &modules.sustainerLoopSndRestore;
        l.boosterLoopSndRestore = &modules.boosterLoopSndRestore;
        l.airSndRestore = &modules.airSndRestore;
        l.reentrySndRestore = &modules.reentrySndRestore;
        l.reentryAmplitudeFactor = &modules.reentryAmplitudeFactor;
        l.gyroError = &modules.gyroError;
        // Counts the calls. The function holds this, so it must not be called once the fixture is
        // gone.
        l.stopThrusterSounds = [this] { ++modules.thrusterStops; };
        l.coolingRate = &modules.coolingRate;
        l.coolantRate = &modules.coolantRate;
        l.prevCoolantRate = &modules.prevCoolantRate;
        globals::installHelperHosts(hosts);
    }

    testing_support::FakeServices services;
    EffectLog log;
    FakeShell shell;
    FakeRadio radio;
    FakePanels panels;
    LinkedModules modules;
};

}  // namespace helpers_test
