/*
 * Returns the shared program state and the attitude module to a known start before a test body
 * runs, and turns the jets' firing flags into text that one expectation can compare. The state is
 * global rather than held in the fixture, so a test may also call SetUp itself to separate the
 * rows of a table.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/base/failures.hpp"
#include "platform/base/random.hpp"
#include "sim/flight/attitude/attitude.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/init.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"

// Every test starts from the program's start-up state with recording fakes and a fixed seed.
class AttitudeTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::resetSharedState();
        zenora::resetAllPanels();
        attitudeMethods::initVariables();
        attitudeMethods::initState();
        attitudeMethods::failures = {};
        attitudeMethods::updateDynamics = false;
        attitudeMethods::reentryAmplitude = 0.0;
        attitudeMethods::localVerticalStart.reset();
        attitudeMethods::localVerticalWindowStart.reset();
        attitudeMethods::localVerticalPeriscopeStart.reset();
        attitudeMethods::localVerticalFinal.reset();
        attitudeMethods::localVerticalWindowFinal.reset();
        attitudeMethods::localVerticalPeriscopeFinal.reset();
        attitudeMethods::spacecraftOrientation = {};
        attitudeMethods::capsuleWindowCameraOrientation = {};
        attitudeMethods::periscopeCameraOrientation = {};
        zenora::random().seed(42);
        // Cleared last, because the initialisation above stops loops still marked as sounding, and
        // those stops would otherwise count as calls of the test.
        services.sound.calls.clear();
    }

    // Names of the System A jets firing now, in table order, joined by spaces.
    static std::string firingA() {
        // Table order, not lighting order, decides the text: yawRightH comes before yawLeftH even
        // when the left jet was lit first.
        std::string out;
        for (int i = 0; i < attitudeMethods::sysAJetCount; ++i) {
            if (attitudeMethods::sysAJetFiring[i]) {
                if (!out.empty()) out += ' ';
                out += attitudeMethods::sysAJets[i].name;
            }
        }
        return out;
    }
    static std::string firingB() {
        std::string out;
        for (int i = 0; i < attitudeMethods::sysBJetCount; ++i) {
            if (attitudeMethods::sysBJetFiring[i]) {
                if (!out.empty()) out += ' ';
                out += attitudeMethods::sysBJets[i].name;
            }
        }
        return out;
    }

    testing_support::FakeServices services;
};
