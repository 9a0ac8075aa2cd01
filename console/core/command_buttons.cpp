/*
 * Keeps the command buttons in one constant table; a row found by name supplies the two texts
 * pressCommandButton chooses between.
 */
#include "console/core/command_buttons.hpp"

namespace mcc {

namespace {

// The hold row's texts must match the literals in pressCommandButton, or holds go uncounted. Push
// buttons repeat one text, so either state sends it.
constexpr CommandButtonSetUp kButtons[] = {
    {"holdButton", "HOLD", "clientHold,", "clientContinue,", "mccIndicatorYellowPict", true},
    {"abortButton", "ABORT", "clientAbort,", "clientAbort,", "mccIndicatorRedPict", false},
    {"retroSeqButton", "SEND", "clientRetroSeqStart,", "clientRetroSeqStart,", "mccIndicatorYellowPict", false},
    {"retroAttButton", "SEND", "clientRetroAttitudeBypass,Bypass", "clientRetroAttitudeBypass,Off",
     "mccIndicatorYellowPict", true},
    {"reserveDeployButton", "SEND", "clientReserveDeploy,", "clientReserveDeploy,", "mccIndicatorYellowPict", false},
    {"beaconsButton", "SEND", "clientBeacons,ON", "clientBeacons,OFF", "mccIndicatorBluePict", true},
};

}  // namespace

std::span<const CommandButtonSetUp> commandButtonSetUps() { return kButtons; }

// The match is case-sensitive; the pointer leads into the static table and stays valid.
const CommandButtonSetUp* findCommandButton(std::string_view name) {
    for (const CommandButtonSetUp& b : kButtons) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

}  // namespace mcc
