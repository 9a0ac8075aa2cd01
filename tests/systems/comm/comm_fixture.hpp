#pragma once

// A clean communications module and shared state for each test, the recording sound fake, the
// assembled data folder, and the radio set up so that phrases are accepted: link "go", both
// thumbwheels loudest, transmitter on UHF with the voice relay on, telemetry on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/init.hpp"
#include "sim/state/time_units.hpp"
#include "platform/base/failures.hpp"
#include "sim/systems/comm/comm.hpp"
#include "tests/support/fake_services.hpp"

using Phrases = std::vector<std::string>;

class CommTest : public ::testing::Test {
protected:
    void SetUp() override {
        zenora::setProgramFolder(std::filesystem::path(ZENORA_TEST_DATA_DIR).parent_path());
        globals::resetSharedState();
        trajectoryMethods::resetState();
        trajectoryMethods::links = trajectoryMethods::Links{};
        trajectoryMethods::recoID = {""};
        trajectoryMethods::recoLat = {0.0};
        trajectoryMethods::recoLon = {0.0};
        trajectoryMethods::recoPass = {""};
        trajectoryMethods::recoTime = {0};
        trajectoryMethods::recoZoneIndex = 3;
        zenora::resetAllPanels();
        commMethods::initVariables();
        commMethods::links = commMethods::Links{};
        commMethods::links.cabinReadings = [this] { return cabin; };
        commMethods::links.showFailure = [this](const std::vector<std::string>& lines) { failures.push_back(lines); };
        attitudeMethods::pitch = 0;
        attitudeMethods::yaw = 0;
        attitudeMethods::roll = 0;
        globals::status = "on";
        globals::SimulatorMode = "Orbital";
        zenora::fusePanel.antSwitchFusePos = 0;
        zenora::communicationsPanel.vorPwrSwPos = 1;
        zenora::communicationsPanel.transmitSwPos = 2;
        zenora::attitudePanel.hiTlmSwPos = 0;
        oneStation("CNV", trajectoryMethods::latitude, trajectoryMethods::longitude);
        sound().stopAll();
        sound().calls.clear();
    }

    testing_support::FakeSound& sound() { return services.sound; }

    // The phrases queued so far, taken off the queue.
    Phrases taken() {
        Phrases out(commMethods::commText.begin(), commMethods::commText.end());
        commMethods::commClear();
        return out;
    }

    // A one-station orbital network at the given place.
    static void oneStation(const std::string& id, double lat, double lon) {
        commMethods::stationID = {"", id};
        commMethods::stationLat = {0.0, lat};
        commMethods::stationLon = {0.0, lon};
        commMethods::stationOnMap = {false, true};
    }

    testing_support::FakeServices services;
    commMethods::CabinReadings cabin{5.5, 78.0};
    std::vector<std::vector<std::string>> failures;
};
