// Prints, one a line and sorted, the variables whose values a saved mission carries through its
// section tables: the variable that holds each row's value (a panel's state for its switches and
// lights, a task's slot for the tasks under way), named as objdump -C names it. The check of the
// core's writable variables (flight_state_statics.cmake) counts these as the flight's saved
// state. The program exports its symbols, so that each row's address names its variable.

#include <cstdio>
#include <set>
#include <string>
#include <variant>

#include "sim/mission/files/list_sections.hpp"
#include "sim/mission/files/running_tasks.hpp"
#include "sim/mission/files/section_fields.hpp"
#include "sim/mission/files/state_sections.hpp"
#include "tests/flight_state_names.hpp"

int main() {
    namespace m = missionSaveMethods;
    std::set<std::string> names;
    int unnamed = 0;
    const auto note = [&](const void* address) {
        if (const auto name = flight_state::variableName(address)) {
            names.insert(*name);
        } else {
            ++unnamed;
        }
    };
    std::vector<m::SectionTable> tables = m::stateSectionTables();
    tables.push_back(m::switchesTable());
    tables.push_back(m::indicatorsTable());
    for (const m::SectionTable& table : tables) {
        for (const m::SectionField& field : table.fields) {
            std::visit([&](auto* target) { note(target); }, field.target);
        }
    }
    for (const auto* slot : m::runningTaskSlots()) note(slot);
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
    if (unnamed != 0) {
        std::fprintf(stderr, "%d rows hold values of no named variable\n", unnamed);
        return 1;
    }
    return 0;
}
