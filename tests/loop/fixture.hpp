/*
 * Puts the process-wide simulation state into a known start before a loop test and takes it down
 * again afterwards. SetUp resets globals, flight models, panels, messages and links, then installs
 * the fake panels as its last step. A test that animates the spacecraft calls linkModel() after
 * SetUp, which fills the emptied task links with lambdas that work on this fixture's own members.
 * Because the globals outlive the fixture, TearDown must clear whatever points into it.
 */
#pragma once

// A clean shared state, loop links and fake services for each test, and a stand-in for the 3D
// spacecraft model's part table that the tasks animate.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/app/failure_messages.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/loop/main_loop.hpp"
#include "sim/loop/task_links.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/init.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/support/fake_services.hpp"

// A part as the tasks see it. The defaults are what a lookup gives for an index the test did not
// set up: hidden, shape 0 and still attached.
struct FakePart {
    bool visible = false;
    int shape = 0;
    timedTasks::PartOffset offset;
    bool jettisoned = false;
};

// The panel windows: which are shown, and how often each repainted its lights.
class FakePanels final : public globals::PanelWindowHost {
public:
    bool isVisible(globals::PanelWindow panel) const override { return shown.count(panel) != 0; }
    std::int32_t top(globals::PanelWindow) const override { return 0; }
    std::int32_t left(globals::PanelWindow) const override { return 0; }
    void setVisible(globals::PanelWindow panel, bool visible) override {
        if (visible) shown.insert(panel); else shown.erase(panel);
    }
    void setTop(globals::PanelWindow, std::int32_t) override {}
    void setLeft(globals::PanelWindow, std::int32_t) override {}
    void refresh(globals::PanelWindow) override {}
    void updatePanel(globals::PanelWindow) override {}
    // Counts from 0, as the map creates the entry on a panel's first repaint.
    void updateIndicators(globals::PanelWindow panel) override { ++repaints[panel]; }
    void setDragOrigin(globals::PanelWindow, std::int32_t, std::int32_t) override {}
    std::set<globals::PanelWindow> shown;
    std::map<globals::PanelWindow, int> repaints;
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::cancelPendingWaits();
        // The hosts stay empty while the state below is reset; this fixture's own panels go in at
        // the end.
        globals::installHelperHosts({});
        app::forgetShownFailures();
        // As the application's wiring installs it.
        loopLinks::tickFailureMessage = [](std::exception_ptr failure) -> std::optional<std::string> {
            // The lambda captures nothing, so it may stay installed after the fixture is gone.
            if (const auto message = app::takeUnhandledFailure(failure)) return message->text();
            return std::nullopt;
        };
        globals::resetSharedState();
        attitudeMethods::initVariables();
        attitudeMethods::initState();
        // No failure caught in the attitude routines yet: the tick tells those not told, and
        // one an earlier test's task caught (a chute aligning no model) would be told here.
        attitudeMethods::failures = {};
        trajectoryMethods::resetState();
        trajectoryMethods::links = trajectoryMethods::Links{};
        zenora::resetAllPanels();
        // Called for its side effect: taking the messages empties the queue, and the result is
        // dropped.
        loopMessages::take();
        timedTasks::links = timedTasks::Links{};
        globals::pu.reset();
        globals::ppu.reset();
        globals::ltu.reset();
        // Set after the resets, so a test starts with the loop on and sound enabled whatever those
        // leave.
        globals::status = "on";
        globals::enableSndFx = true;
        commMethods::initVariables();
        panels.shown.clear();
        panels.repaints.clear();
        globals::HelperHosts hosts;
        hosts.panels = &panels;
        globals::installHelperHosts(hosts);
    }

    void TearDown() override {
        globals::cancelPendingWaits();
        // The installed hosts hold a pointer to panels, a member that dies with the fixture, so
        // they must be removed here.
        globals::installHelperHosts({});
        app::forgetShownFailures();
        globals::resetSharedState();
        globals::pu.reset();
        globals::ppu.reset();
        globals::ltu.reset();
        // The lambdas from linkModel() capture this and would be left pointing at a destroyed
        // fixture.
        timedTasks::links = timedTasks::Links{};
        trajectoryMethods::links = trajectoryMethods::Links{};
        loopMessages::take();
    }

    // Installs the part table stand-in and records the calls of the other links.
    void linkModel() {
        auto& l = timedTasks::links;
        // Looking up parts[s] creates a missing part with its defaults, so a test need not prepare
        // the ones a task merely reads.
        l.partVisible = [this](int s) { return parts[s].visible; };
        l.setPartVisible = [this](int s, bool v) { parts[s].visible = v; };
        l.partShape = [this](int s) { return parts[s].shape; };
        l.setPartShape = [this](int s, int shape) { parts[s].shape = shape; };
        l.partOffset = [this](int s) { return parts[s].offset; };
        l.setPartOffset = [this](int s, const timedTasks::PartOffset& o) { parts[s].offset = o; };
        l.partJettisoned = [this](int s) { return parts[s].jettisoned; };
        l.jettisonPart = [this](int s, int, double, double, double, double, double, double) {
            // A part is listed once, at its first jettison; a repeated call changes nothing. The
            // arguments after the index are ignored.
            if (!parts[s].jettisoned) jettisoned.push_back(s);
            parts[s].jettisoned = true;
        };
        l.explosionScale = [this] { return explosionScale; };
        l.setExplosionScale = [this](double s) { explosionScale = s; };
        l.setExplosionVisible = [this](bool v) { explosionVisible = v; };
        l.setSpacecraftVisible = [this](bool v) { spacecraftVisible = v; };
        l.sunBrightness = [this] { return sun; };
        l.setPeriscopeViewVisible = [this](bool v) { periscopeViewVisible = v; };
        l.calculateSkyColor = [this](double) { ++skyColourCalls; };
        l.redrawPeriscopeView = [this] { ++periscopeRedraws; };
    }

    testing_support::FakeServices services;
    std::map<int, FakePart> parts;
    std::vector<int> jettisoned;
    double explosionScale = 0.0;
    bool explosionVisible = false;
    bool spacecraftVisible = true;
    double sun = 110;
    bool periscopeViewVisible = true;
    int skyColourCalls = 0;
    int periscopeRedraws = 0;
    FakePanels panels;

    // The phrases waiting in the radio's queue, oldest first.
    static std::vector<std::string> intercom() {
        // Copies the queue into a vector, so tests can compare it whole and later steps cannot
        // alter the result.
        return {commMethods::commText.begin(), commMethods::commText.end()};
    }
};
