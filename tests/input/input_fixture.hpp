#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/input/input_links.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"

// Records what the input code asked of the rest of the program, in order: "abort", "roger",
// "view:u", "defineSet:1", "restoreSet:0", "resetSet", "cursor:controller", "cursor:arrow",
// "profile".
struct LinkRecorder {
    std::vector<std::string> calls;
    void install() {
        auto& l = inputMethods::links();
        l.abortInitiate = [this] { calls.emplace_back("abort"); };
        l.rogerAcknowledge = [this] { calls.emplace_back("roger"); };
        l.externalViewCommand = [this](char c) { calls.push_back(std::string("view:") + c); };
        l.defineCurrentPanelSet = [this] { calls.push_back("defineSet:" + globals::currentPanelSet); };
        l.restoreCurrentPanelSet = [this] { calls.push_back("restoreSet:" + globals::currentPanelSet); };
        l.resetPanelSet = [this] { calls.emplace_back("resetSet"); };
        l.updateCursor = [this](bool controller) { calls.emplace_back(controller ? "cursor:controller" : "cursor:arrow"); };
        l.showMissionProfile = [this] { calls.emplace_back("profile"); };
    }
};

// The axis window as a recording: its visibility and every marker set, as "pitch=1.2".
struct FakeAxisDisplay final : inputMethods::AxisDisplay {
    bool visible = true;
    std::vector<std::string> gauges;
    bool isVisible() const override { return visible; }
    void setGauge(inputMethods::Axis axis, double value) override {
        const char* name = axis == inputMethods::Axis::Pitch ? "pitch" : axis == inputMethods::Axis::Yaw ? "yaw" : "roll";
        gauges.push_back(std::string(name) + "=" + std::to_string(value));
    }
    void centreGauges() override { gauges.emplace_back("centred"); }
};

// Every test starts from the program's start-up input state with fake services installed.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { resetInputState(); }
    void TearDown() override {
        inputMethods::releaseInput();
        inputMethods::setAxisDisplay(nullptr);
        inputMethods::links() = {};
    }

    static void resetInputState() {
        using namespace inputMethods;
        releaseInput();
        device = "Mouse";
        deviceNull = 0.01;
        controllerPitchPos = controllerRollPos = controllerYawPos = 0.0;
        keyboardAssignmentDefaults();
        HIDDevice = 0;
        HIDDeviceName.clear();
        HIDInputAssignments = {};
        ScaleHID = {};
        MinHID = {};
        links() = {};
        setAxisDisplay(nullptr);
        globals::reversePitch = globals::reverseYaw = globals::reverseRoll = false;
        globals::currentPanelSet = "none";
    }

    using Kind = platform::GameInputElement::Kind;
    // A stick as the SDL service lists it: three axes, four buttons and a hat.
    static platform::GameInputDevice stick(std::string name) {
        platform::GameInputDevice d;
        d.name = std::move(name);
        d.elements = {{Kind::Axis, "X Axis", 0, 65535},    {Kind::Axis, "Y Axis", 0, 65535},
                      {Kind::Axis, "Z Axis", 0, 65535},    {Kind::Button, "Button 1", 0, 1},
                      {Kind::Button, "Button 2", 0, 1},    {Kind::Button, "Button 3", 0, 1},
                      {Kind::Button, "Button 4", 0, 1},    {Kind::Hat, "Hat 1", 0, 8}};
        return d;
    }

    testing_support::FakeServices services;
    LinkRecorder recorder;
    FakeAxisDisplay display;
};
