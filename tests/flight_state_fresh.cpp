// Prints, one a line and sorted, the variables that the reset every new flight starts from
// (startupCode::initVariables: start-up, Reset, New Mission and Open all run it) gives back
// their start-up values, named as objdump -C names them. Each variable of the table below is
// set off its start value first; the names of those the reset leaves off it are not printed.
// The check of the core's writable variables (flight_state_statics.cmake) holds every variable
// its reviewed list marks "new flight:" to this output. The program exports its symbols, so
// that each address names its variable.

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sim/app/startup.hpp"
#include "sim/input/input_methods.hpp"
#include "sim/systems/ecs/ecs.hpp"
#include "tests/flight_state_names.hpp"
#include "tests/support/fake_services.hpp"

namespace {

// One variable of the table: where it is, a way to set it off its start-up value, and whether
// it holds that value.
struct Row {
    const void* address;
    std::function<void()> setOff;
    std::function<bool()> atStart;
};

double offStart(double start) { return start + 0.6; }
bool offStart(bool start) { return !start; }

template <class T>
Row row(T& variable) {
    const T start = variable;
    return {&variable, [&variable, start] { variable = offStart(start); }, [&variable, start] { return variable == start; }};
}

// The variables a new flight must not take over from the flight before: the user's hand on the
// stick, and the fan sound's loop waiting for its start sound.
std::vector<Row> freshRows() {
    return {row(inputMethods::controllerPitchPos), row(inputMethods::controllerRollPos),
            row(inputMethods::controllerYawPos), row(ecsMethods::fanLoopPending), row(ecsMethods::fanLoopPendingS)};
}

}  // namespace

int main() {
    testing_support::FakeServices services;
    const std::vector<Row> rows = freshRows();
    for (const Row& r : rows) r.setOff();
    startupCode::initVariables();
    std::set<std::string> names;
    for (const Row& r : rows) {
        if (!r.atStart()) continue;
        const auto name = flight_state::variableName(r.address);
        if (!name) {
            std::fprintf(stderr, "a row holds no named variable\n");
            return 1;
        }
        names.insert(*name);
    }
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
    return 0;
}
