/*
 * Ties every failure flag to its set time and its controls on the Failures tab through one table,
 * and draws random failure sets from that table. The pick lists name flags as text; pick draws an
 * entry, finds its row with failureRow and writes through the row's pointers straight into
 * globals. generateFailures clears the old set before it chooses lists and time ranges by
 * difficulty and mode. All chance comes from the one source passed in, so the order of the draws
 * is part of the result: moving a draw changes the set that a given random sequence yields.
 */
#include "sim/mission/setup/failures.hpp"

#include <span>

#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "sim/state/globals.hpp"

namespace missionSetup {

namespace g = globals;

namespace {

using G = FailureGroup;

// The time pointer is null and the field name empty for exactly the SequencedEvent rows; code that
// walks the table tests the pointer, not the group. Control names don't always follow the flag:
// cabinPressureFailure has cabinFailureCtl, and jettTowerFailure has towerJettFailureCtl. Keep the
// array size equal to the number of rows, because a row left out would be filled with a null flag
// that clearFailures writes through.
const std::array<FailureRow, 28> kCatalogue{{
    {"ascsFailure", &g::ascsFailure, &g::ascsFailureSetTime, "ascsFailureCtl", "ascsFailureFld", "ASCS Electronics",
     G::System},
    {"programmerFailure", &g::programmerFailure, &g::programmerFailureSetTime, "programmerFailureCtl",
     "programmerFailureFld", "Programmer", G::System},
    {"mainDCFailure", &g::mainDCFailure, &g::mainDCFailureSetTime, "mainDCFailureCtl", "mainDCFailureFld",
     "Main DC Batteries", G::System},
    {"isolatedDCFailure", &g::isolatedDCFailure, &g::isolatedDCFailureSetTime, "isolatedDCFailureCtl",
     "isolatedDCFailureFld", "Isolated DC Battery", G::System},
    {"mainACInverterFailure", &g::mainACInverterFailure, &g::mainACInverterFailureSetTime, "mainACInverterFailureCtl",
     "mainACInverterFailureFld", "Main AC Inverter", G::System},
    {"stbyACInverterFailure", &g::stbyACInverterFailure, &g::stbyACInverterFailureSetTime, "stbyACInverterFailureCtl",
     "stbyACInverterFailureFld", "Standby AC Inverter", G::System},
    {"boosterPitchProgramFailure", &g::boosterPitchProgramFailure, &g::boosterPitchProgramFailureSetTime,
     "boosterPitchProgramFailureCtl", "boosterPitchProgramFailureFld", "Pitch Program", G::Booster},
    {"boosterRollProgramFailure", &g::boosterRollProgramFailure, &g::boosterRollProgramFailureSetTime,
     "boosterRollProgramFailureCtl", "boosterRollProgramFailureFld", "Roll Program", G::Booster},
    {"singleEngineBoosterFailure", &g::singleEngineBoosterFailure, &g::singleEngineBoosterFailureSetTime,
     "singleEngineBoosterFailureCtl", "singleEngineBoosterFailureFld", "Single Booster Engine Failure", G::Booster},
    {"retro1Failure", &g::retro1Failure, nullptr, "retro1FailureCtl", "", "Retro Rocket # 1", G::SequencedEvent},
    {"retro2Failure", &g::retro2Failure, nullptr, "retro2FailureCtl", "", "Retro Rocket # 2", G::SequencedEvent},
    {"retro3Failure", &g::retro3Failure, nullptr, "retro3FailureCtl", "", "Retro Rocket # 3", G::SequencedEvent},
    {"cabinPressureFailure", &g::cabinPressureFailure, &g::cabinPressureFailureSetTime, "cabinFailureCtl",
     "cabinFailureFld", "Cabin Leak", G::System},
    {"o2RegulationFailure", &g::o2RegulationFailure, &g::o2RegulationFailureSetTime, "o2RegulationFailureCtl",
     "o2RegulationFailureFld", "Oxygen Regulation", G::System},
    {"sysAFailure", &g::sysAFailure, &g::sysAFailureSetTime, "sysAFailureCtl", "sysAFailureFld", "System A Thrusters",
     G::System},
    {"sysBFailure", &g::sysBFailure, &g::sysBFailureSetTime, "sysBFailureCtl", "sysBFailureFld", "System B Thrusters",
     G::System},
    {"telemetryFailure", &g::telemetryFailure, &g::telemetryFailureSetTime, "telemetryFailureCtl",
     "telemetryFailureFld", "Telemetry", G::System},
    {"jettTowerFailure", &g::jettTowerFailure, nullptr, "towerJettFailureCtl", "", "Tower Jettision",
     G::SequencedEvent},
    {"sepCapsuleFailure", &g::sepCapsuleFailure, nullptr, "capSepFailureCtl", "", "Capsule Separation",
     G::SequencedEvent},
    {"retroSeqFailure", &g::retroSeqFailure, nullptr, "retroSeqFailureCtl", "", "Retro Sequence Start",
     G::SequencedEvent},
    {"fireRetroFailure", &g::fireRetroFailure, nullptr, "fireRetroFailureCtl", "", "Fire Retro", G::SequencedEvent},
    {"ascs05gFailure", &g::ascs05gFailure, nullptr, "ascs05gFailureCtl", "", "ASCS .05 G Roll", G::SequencedEvent},
    {"retroJettFailure", &g::retroJettFailure, nullptr, "retroJettFailureCtl", "", "Retro Jettision",
     G::SequencedEvent},
    {"drogueFailure", &g::drogueFailure, nullptr, "drogueFailureCtl", "", "Drogue Deploy", G::SequencedEvent},
    {"mainFailure", &g::mainFailure, nullptr, "mainFailureCtl", "", "Main Deploy", G::SequencedEvent},
    {"reserveFailure", &g::reserveFailure, nullptr, "reserveFailureCtl", "", "Reserve Deploy", G::SequencedEvent},
    {"landingBagFailure", &g::landingBagFailure, nullptr, "landingBagFailureCtl", "", "Landing Bag Deploy",
     G::SequencedEvent},
    {"rescueAidsFailure", &g::rescueAidsFailure, nullptr, "rescueAidsFailureCtl", "", "Rescue Aids Deploy",
     G::SequencedEvent},
}};

// One entry of a pick list: the failure, and for a booster failure the time it draws itself
// (seconds from `lo` to `lo + span - 1`); span 0 takes the list's common time.
struct Pick {
    // Must equal a flagName of kCatalogue, case included, since pick writes through the row it
    // finds for it.
    std::string_view flag;
    std::int32_t lo = 0;
    std::int32_t span = 0;
};

// All of these are untimed, so pick's default time of 0 is never stored for them.
constexpr std::array<Pick, 8> kAverageEvents{{{"ascs05gFailure"}, {"drogueFailure"}, {"mainFailure"},
                                              {"landingBagFailure"}, {"fireRetroFailure"}, {"retroSeqFailure"},
                                              {"jettTowerFailure"}, {"sepCapsuleFailure"}}};
// Timed system failures without a range of their own, so whichever is drawn takes the time passed
// to pick.
constexpr std::array<Pick, 6> kAverageSystems{{{"sysBFailure"}, {"ascsFailure"}, {"o2RegulationFailure"},
                                               {"programmerFailure"}, {"mainACInverterFailure"},
                                               {"mainDCFailure"}}};
// Shares no entry with kDifficultEvents2, so one pick from each always arms two different
// failures. retro3Failure is in no list and is never drawn.
constexpr std::array<Pick, 6> kDifficultEvents1{{{"jettTowerFailure"}, {"sepCapsuleFailure"}, {"retroSeqFailure"},
                                                 {"fireRetroFailure"}, {"ascs05gFailure"}, {"retro2Failure"}}};
constexpr std::array<Pick, 7> kDifficultEvents2{{{"retroJettFailure"}, {"drogueFailure"}, {"mainFailure"},
                                                 {"landingBagFailure"}, {"reserveFailure"}, {"rescueAidsFailure"},
                                                 {"retro1Failure"}}};
// Also disjoint from kDifficultOrbital2, so the second pick can't overwrite the time of the first.
constexpr std::array<Pick, 6> kDifficultOrbital1{{{"sysAFailure"}, {"sysBFailure"}, {"o2RegulationFailure"},
                                                  {"mainACInverterFailure"}, {"cabinPressureFailure"},
                                                  {"mainDCFailure"}}};
// The ranges give the pitch program 30 to 129 s, the roll program 5 to 9 s and the single engine
// 30 to 139 s; the other entries take the common time.
constexpr std::array<Pick, 7> kDifficultOrbital2{{{"boosterPitchProgramFailure", 30, 100},
                                                  {"boosterRollProgramFailure", 5, 5},
                                                  {"singleEngineBoosterFailure", 30, 110},
                                                  {"stbyACInverterFailure"},
                                                  {"isolatedDCFailure"},
                                                  {"ascsFailure"},
                                                  {"telemetryFailure"}}};
// Holds the entries of both orbital lists except boosterRollProgramFailure.
constexpr std::array<Pick, 12> kDifficultSubOrbital{{{"sysBFailure"},
                                                     {"ascsFailure"},
                                                     {"o2RegulationFailure"},
                                                     {"sysAFailure"},
                                                     {"mainACInverterFailure"},
                                                     {"mainDCFailure"},
                                                     {"boosterPitchProgramFailure", 30, 100},
                                                     {"singleEngineBoosterFailure", 30, 110},
                                                     {"telemetryFailure"},
                                                     {"stbyACInverterFailure"},
                                                     {"isolatedDCFailure"},
                                                     {"cabinPressureFailure"}}};

// lo + whole part of r x span: lo to lo + span - 1 seconds.
std::int32_t drawTime(zenora::Random& random, std::int32_t lo, std::int32_t span) {
    // The cast drops the fraction, so the upper end is never reached: with lo 720 and span 4680, r
    // = 0.5 gives 3060 and the largest result is 5399.
    return lo + static_cast<std::int32_t>(random.uniform() * span);
}

// Arms the entry whose index is the whole part of r x n; a timed entry gets `time`, or its own
// draw when the entry names one. Returns the entry.
const Pick& pick(zenora::Random& random, std::span<const Pick> list, std::int32_t time = 0) {
    // Each entry is equally likely. With the eight entries of kAverageEvents, r = 0.6 gives 4.8,
    // so index 4, fireRetroFailure. The list must not be empty.
    auto index = static_cast<std::size_t>(random.uniform() * static_cast<double>(list.size()));
    // Keeps the index inside the list should the product reach its size, as a draw of exactly 1
    // would make it.
    if (index >= list.size()) index = list.size() - 1;
    const Pick& entry = list[index];
    const FailureRow* row = failureRow(entry.flag);
    *row->flag = true;
    // An entry with its own range takes a second random number here, after the one for the index,
    // and ignores `time`; an untimed row stores no time at all.
    if (row->time != nullptr) *row->time = entry.span > 0 ? drawTime(random, entry.lo, entry.span) : time;
    return entry;
}

}  // namespace

// The table is const, but its pointers lead to the live globals, so a caller can set flags and
// times through a row.
const std::array<FailureRow, 28>& failureCatalogue() { return kCatalogue; }

// The match is exact, case included. The pointer leads into the static table and stays valid for
// the whole run.
const FailureRow* failureRow(std::string_view flagName) {
    for (const FailureRow& row : kCatalogue) {
        if (row.flagName == flagName) return &row;
    }
    return nullptr;
}

void clearFailures() {
    for (const FailureRow& row : kCatalogue) *row.flag = false;
    for (const FailureRow& row : kCatalogue) {
        // Sequenced-event rows have no time to reset.
        if (row.time != nullptr) *row.time = g::kNotYet;
    }
}

void generateFailures(zenora::Random& random) {
    // pick only sets flags, so without this the failures of an earlier draw would stay armed
    // beside the new ones.
    clearFailures();
    using zenora::equalsIgnoreCase;
    // A mode that is neither word still gets a set: "average" then uses the longer time range, and
    // "difficult" arms only the two event failures and the programmer.
    const bool orbital = equalsIgnoreCase(g::SimulatorMode, "orbital");
    const bool subOrbital = equalsIgnoreCase(g::SimulatorMode, "sub-orbital");
    if (equalsIgnoreCase(g::difficulty, "average")) {
        pick(random, kAverageEvents);
        // Drawn before the system is picked. Sub-orbital gives 180 to 719 s, any other mode 720 to
        // 5399 s.
        const std::int32_t t = subOrbital ? drawTime(random, 180, 540) : drawTime(random, 720, 4680);
        pick(random, kAverageSystems, t);
    } else if (equalsIgnoreCase(g::difficulty, "difficult")) {
        pick(random, kDifficultEvents1);
        pick(random, kDifficultEvents2);
        if (orbital) {
            const std::int32_t t1 = drawTime(random, 720, 4680);
            pick(random, kDifficultOrbital1, t1);
            // Gives 1140 to 7499 s. The number is drawn even when the pick turns out to be a
            // booster failure that ignores it, so an orbital set uses seven random numbers, or
            // eight with a booster failure.
            const std::int32_t t2 = drawTime(random, 1140, 6360);
            pick(random, kDifficultOrbital2, t2);
        }
        if (subOrbital) {
            const std::int32_t t3 = drawTime(random, 180, 540);
            pick(random, kDifficultSubOrbital, t3);
        }
        // Armed without a pick. No "difficult" list contains the programmer, so it always comes on
        // top of the drawn failures. Its time is 120 to 1259 s in orbital mode and 120 to 359 s
        // otherwise.
        g::programmerFailure = true;
        g::programmerFailureSetTime = orbital ? drawTime(random, 120, 1140) : drawTime(random, 120, 240);
    }
}

void generateFailures() { generateFailures(zenora::random()); }

}  // namespace missionSetup
