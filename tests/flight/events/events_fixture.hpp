/*
 * Gives event tests a known starting state and replaces what the events reach out to with
 * recorders. SetUp resets the shared globals, then fills ev::links and the helper hosts with
 * lambdas that write into the fixture's own lists. A test arranges state, moves the clock with
 * runTo and reads those lists. TearDown checks recorded phrases and sounds against the generator
 * tables, then removes the lambdas. They capture the fixture by pointer, so they must not outlive
 * it.
 */
#pragma once

// A clean shared state, trajectory, attitude, panels and timeline for each test, with recording
// stand-ins for the radio, the recorder, the 3D model and the timed tasks.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/events.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/events/report_values.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/hosts.hpp"
#include "sim/state/helpers/run_control.hpp"
#include "sim/state/init.hpp"
#include "tests/support/fake_services.hpp"

namespace traj = trajectoryMethods;
namespace att = attitudeMethods;
namespace ev = eventMethods;
namespace ex = experimentMethods;
using zenora::attitudePanel;
using zenora::seq1Panel;
using zenora::seq2Panel;

struct FakePart {
    bool visible = false;
    bool jettisoned = false;
    // Stays -1 until a release sets it, so a part never released differs from one released with a
    // lifetime of zero.
    int lifeTime = -1;
    double velY = 0;
    double velZ = 0;
};

// Holds the arguments of one jett3dObject call. The fields follow the order of that call because
// the record is filled by position, and six doubles in a row would swap without a compiler error.
struct Release {
    int slot;
    int lifeTime;
    double velX, velY, velZ, pitchRate, rollRate, yawRate;
};

// Stands in for the loop's task objects in their slots.
class FakeTask final : public zenora::TimedTask {
public:
    explicit FakeTask(std::string what) : what(std::move(what)) {}
    // Time does not move this task on. It stays unfinished until the test calls finish(), so a
    // test decides when a burn or scan ends.
    void update(double) override {}
    void finish() { setFinished(); }
    std::string what;
};

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Waits and tasks left from earlier go first, so none of them can act on the state that is
        // reset next.
        globals::cancelPendingWaits();
        globals::clearTaskSlots();
        globals::resetSharedState();
        traj::resetState();
        traj::links = traj::Links{};
        att::initVariables();
        att::initState();
        zenora::resetAllPanels();
        ev::resetFlightState();
        ex::clearSamples();
        ex::initBloodPressure();
        ex::attTestOn = false;
        ex::attTestType.clear();
        ex::BeaconTrackingOn = false;
        reportMethods::resetReportValues();
        globals::status = "on";
        globals::enableSndFx = true;
        globals::SimulatorMode = "Orbital";
        // The flight configuration: the sequence programmer's fuse in.
        zenora::communicationsPanel.programrFusePos = 0;
        traj::vehicleArea = 0;
        traj::vehicleCd = 0;

        // GoogleTest builds a new fixture for each test, but a test may call SetUp again in its
        // body, so the lists and counters are emptied here too. The services member is not, and
        // its sound log carries on.
        radio.clear();
        logged.clear();
        parts.clear();
        releases.clear();
        tasks.clear();
        explosions.clear();
        power = 0;
        sea = true;
        padLand = false;
        inRange = 2;

        auto& l = ev::links;
        // Starts from empty links, so no lambda from an earlier setup remains.
        l = ev::Links{};
        // Stored as "band:phrase". TearDown cuts at the first colon to get the phrase back, so a
        // band must not contain one.
        l.recvMsg = [this](const std::string& p, const std::string& band) { radio.push_back(band + ":" + p); };
        l.recvIntercomMsg = [this](const std::string& p) { radio.push_back("intercom:" + p); };
        l.commClear = [this] { radio.push_back("clear"); };
        l.statusReport = [this] { radio.push_back("statusReport"); };
        l.commInRange = [this] { return inRange; };
        l.eventDataRecorder = [this](const std::string& n) { logged.push_back(n); };
        l.powerUpdate = [this] { ++power; };
        // Indexing the map creates a missing part, so asking about an unknown slot answers "not
        // visible" and leaves a default entry in parts.
        l.partVisible = [this](int s) { return parts[s].visible; };
        l.setPartVisible = [this](int s, bool v) { parts[s].visible = v; };
        l.partJettisoned = [this](int s) { return parts[s].jettisoned; };
        l.jett3dObject = [this](int s, int life, double vx, double vy, double vz, double pr, double rr, double yr) {
            // Every request is logged, but the part keeps its first lifetime. Releasing a slot
            // with 10 and then 20 gives two entries in releases and a lifeTime of 10.
            releases.push_back({s, life, vx, vy, vz, pr, rr, yr});
            if (!parts[s].jettisoned) {
                parts[s].jettisoned = true;
                parts[s].lifeTime = life;
            }
        };
        l.setPartVelY = [this](int s, double v) { parts[s].velY = v; };
        l.setPartVelZ = [this](int s, double v) { parts[s].velZ = v; };
        l.descentSeaVisible = [this] { return sea; };
        l.ascentLandVisible = [this] { return padLand; };
        l.startRetrofire = [this] {
            tasks.push_back("retrofire");
            // The slot is filled as well as logged, because code that looks at globals::rfu must
            // find a burn in progress.
            globals::rfu = std::make_unique<FakeTask>("retrofire");
        };
        l.stopRetrofire = [this] {
            // Logged only if a burn task exists, so a stop without a burn leaves no trace. The
            // slot stays filled; a test that needs it empty has to clear it.
            if (globals::rfu) tasks.push_back("stopRetrofire");
        };
        l.startRetroAttitudeCheck = [this] { tasks.push_back("retroAttitudeCheck"); };
        l.stopRetroAttitudeCheck = [this] { tasks.push_back("stopRetroAttitudeCheck"); };
        l.startPeriscope = [this](const std::string& p) { tasks.push_back("periscope " + p); };
        l.startFuelDump = [this] { tasks.push_back("fuelDump"); };
        l.startBarostats = [this] { tasks.push_back("barostats"); };
        l.startParachutes = [this] { tasks.push_back("parachutes"); };
        l.startObjectScan = [this](int slot) {
            tasks.push_back("scan " + std::to_string(slot));
            // A new scan replaces the task in the slot, while the log keeps the slot number of
            // both.
            globals::osu = std::make_unique<FakeTask>("scan");
        };
        l.startBeaconFlash = [this] { tasks.push_back("beaconFlash"); };
        l.loadChecklist = [this](const std::string& f) { tasks.push_back("checklist " + f); };
        l.silenceChecklist = [this] { tasks.push_back("silenceChecklist"); };

        globals::HelperHosts hosts;
        hosts.links.trajectoryState = &traj::trajectoryState;
        hosts.links.placeExplosionAtOrigin = [] {};
        hosts.links.newExplosionTask =
            [this](std::optional<globals::EndReason> given) -> std::unique_ptr<zenora::TimedTask> {
            // A missing reason is logged as an empty string, so explosions still grows by one per
            // task created.
            const std::string reason(given ? globals::wordText(*given) : "");
            explosions.push_back(reason);
            return std::make_unique<FakeTask>("explosion " + reason);
        };
        globals::installHelperHosts(hosts);
    }

    void TearDown() override {
        // Every phrase queued and every sound asked for exists among the generated ones.
        static const std::set<std::string> phrases = firstColumn("tools/phrases/phrases.tsv");
        // Static, so each table is read once per test program and not once per test.
        static const std::set<std::string> sounds = firstColumn("tools/sounds/effects.tsv");
        for (const auto& entry : radio) {
            const auto colon = entry.find(':');
            if (colon == std::string::npos) continue;  // "clear", "statusReport"
            const std::string phrase = entry.substr(colon + 1);
            // EXPECT rather than ASSERT: every missing phrase is reported, and the clean-up at the
            // end still runs.
            EXPECT_TRUE(phrases.count(phrase) == 1) << "no recorded phrase \"" << phrase << "\"";
        }
        for (const auto& call : services.sound.calls) {
            const auto colon = call.find(':');
            if (colon == std::string::npos) continue;
            const std::string sound = call.substr(colon + 1);
            EXPECT_TRUE(sounds.count(sound) == 1) << "no sound effect \"" << sound << "\"";
        }
        // From here on nothing global may refer to this fixture. Hosts and links are replaced by
        // empty ones, then the fake tasks are destroyed.
        globals::installHelperHosts(globals::HelperHosts{});
        ev::links = ev::Links{};
        globals::clearTaskSlots();
        globals::rfu.reset();
    }

    // The names in the first column of a generator's table (comments and blank lines skipped).
    static std::set<std::string> firstColumn(const std::string& relative) {
        std::set<std::string> names;
        // A table that cannot be opened gives an empty set, so the checks fail for every recorded
        // name and do not pass unnoticed.
        std::ifstream in(std::string(ZENORA_SOURCE_DIR) + "/" + relative);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // Without a tab, find returns npos and substr takes the whole line, so a table with a
            // single column works too.
            names.insert(line.substr(0, line.find('\t')));
        }
        return names;
    }

    // The pyrotechnics armed and powered.
    void armSquibs() {
        seq1Panel.squibSwPos = 0;
        globals::isolStatus = "go";
    }

    // Rows of the table with that name, as "time/status".
    std::vector<std::string> rows(const std::string& name) const {
        std::vector<std::string> out;
        // Row 0 is skipped because events are numbered from 1. The scan covers the whole table,
        // not just the rows up to eventCount.
        for (std::size_t i = 1; i < globals::eventName.size(); ++i)
            if (zenora::equalsIgnoreCase(globals::eventName[i], name))
                out.push_back(std::to_string(globals::eventTime[i]) + "/" + globals::eventStatus[i]);
        return out;
    }

    // Advances the clock second by second to `second`, dispatching each as the loop does.
    void runTo(int second) {
        // The clock moves before the dispatch, so the current second is not run again and the
        // target second is included: from 10, runTo(12) dispatches 11 and 12. A target at or
        // before the current time does nothing.
        while (globals::currTime < second) {
            ++globals::currTime;
            // The count is read afresh every second, so rows that an event adds are seen from the
            // next second on.
            ev::updateEvents(globals::eventCount);
            // Comes after the events and reads attTestOn then, so an attitude test switched on by
            // an event gets its first update in the same second.
            ex::attitudeTestUpdate(ex::attTestOn);
        }
    }

    testing_support::FakeServices services;
    std::vector<std::string> radio;
    std::vector<std::string> logged;
    std::map<int, FakePart> parts;
    std::vector<Release> releases;
    std::vector<std::string> tasks;
    std::vector<std::string> explosions;
    int power = 0;
    bool sea = true;
    bool padLand = false;
    int inRange = 2;
};
