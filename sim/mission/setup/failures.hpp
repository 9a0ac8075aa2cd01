#pragma once

// The 28 failures a mission can suffer, as the mission setup chooses them: cleared all at
// once, or drawn at random by difficulty and mission mode. The flags and times are the shared
// properties of globals; the Failures tab shows them (one check box per flag, one
// "HH:MM:SS" field per time) and the events of a run read them.

#include <array>
#include <cstdint>
#include <string_view>

namespace zenora {
class Random;
}

namespace missionSetup {

enum class FailureGroup { SequencedEvent, System, Booster };

struct FailureRow {
    std::string_view flagName;  // the globals property ("ascsFailure")
    bool* flag;
    std::int32_t* time;           // the set second (...FailureSetTime); null for a sequenced-event failure
    std::string_view boxName;     // the Failures tab's check box ("ascsFailureCtl")
    std::string_view fieldName;   // its time field ("ascsFailureFld"); empty when untimed
    std::string_view caption;     // the check box's caption as laid out
    FailureGroup group;
};

// The catalogue in the shared module's order of the flags.
const std::array<FailureRow, 28>& failureCatalogue();

// The catalogue row of a flag name, or null.
const FailureRow* failureRow(std::string_view flagName);

// Every flag false, then every time 0 (globals::autoFailure, autoFailureHide, the difficulty
// and the mode are left alone).
void clearFailures();

// Clears every failure, then draws a new set from `random` by globals::difficulty and
// globals::SimulatorMode (words compared without regard to case): "Average" arms one
// sequenced-event and one system failure, "Difficult" four (sub-orbital) or five (orbital)
// with the programmer among them, any other difficulty none. Each draw takes one fresh
// uniform number in [0, 1).
void generateFailures(zenora::Random& random);

// The same with the program's one random source.
void generateFailures();

}  // namespace missionSetup
