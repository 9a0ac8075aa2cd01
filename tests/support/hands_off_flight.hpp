#pragma once

// A whole mission flown hands-off through the program's own wiring (the program of
// program_harness.hpp, opened), sampled after every firing of the loop, and its figures as
// printed lines. Shared by the whole-missions test and the whole-mission benchmark.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_harness.hpp"

namespace flow {

// What a flight showed, sampled after every firing of the loop.
struct Flown {
    bool started = false;            // the status was "on" after Simulation > Run
    bool partTableComplete = false;  // Run built every part of the spacecraft
    std::vector<std::string> phases;
    std::vector<std::string> messages;  // stop messages the loop left for the shell
    // The attitude control modes as they changed (System A then System B).
    std::vector<std::pair<std::string, std::string>> modes;
    double maxSpeed = 0;
    double cutoffAltitude = 0;
    double cutoffSpeed = 0;
    double perigee = 0;
    double apogee = 0;
    double period = 0;
    bool orbitGo = false;
    int retrofireSecond = 0;
    int orbitsAtRetrofire = 0;
    double splashLat = 0;
    double splashLon = 0;
    double fuelA = 0;  // System A's tank before the fuel dump
    bool dumped = false;
    std::string outcome;
    long long subSteps = 0;  // sub-steps the loop ran
};

// A mission flown hands-off through the program's wiring: the default mission of `mode` from
// the launch at `difficulty`, Simulation > Run (which builds the spacecraft's part table from
// the data folder's models), Fast Fwd once off the pad, and the loop fired every `dtS` of the
// clock with every task, the attitude disturbances and the real System A and B control laws,
// until the mission ends, holds or runs past `limitS` of mission time. The program must be
// open (startupCode::open) with `windows` installed.
class HandsOffFlight {
public:
    HandsOffFlight(FakeAppWindows& windows, std::string mode, std::string difficulty, double dtS, double limitS);

    // Sets the mission up and runs it; the first half of fly().
    void start();
    // Fires the loop until the mission stops; returns what the flight showed.
    Flown flyToTheEnd();
    Flown fly() {
        start();
        return flyToTheEnd();
    }

    // When set, called after every firing of the loop (a check of the flight as it stands).
    std::function<void()> afterFiring;

    // The loop driven as the program's timer drives it: the clock moved on by each of these
    // intervals in turn (over again from the first), then the firings due run (fireDue), and the
    // 3D picture brought up to date every second wake-up. Empty: a single firing every `dtS`.
    // Fast Fwd and afterFiring then follow each wake-up.
    std::vector<double> wakeIntervalsS;

    // The flight's figures as printed lines ("suborbital ..." or two "orbital ..." lines, then
    // "control=real difficulty=... dt=... fuel_a=... outcome=...").
    std::string lines(const Flown& flown) const;

private:
    void note();

    FakeAppWindows& windows_;
    std::string mode_;
    std::string difficulty_;
    double dtS_;
    double limitS_;
    Flown flown_;
};

}  // namespace flow
