#pragma once

// What File > Save Mission would refuse in the flight as it stands: the document a save would
// write, made in memory (no file, no hold), every attribute against the rule Open reads it
// with. Cheap enough to ask at every minute of a whole flight.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sim/loop/main_loop.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/mission/files/mission_file.hpp"
#include "sim/state/globals.hpp"
#include "xml/container.hpp"
#include "xml/element.hpp"
#include "xml/nodes.hpp"

namespace flow {

// Each attribute of `root` and the elements inside it that Open would refuse, as
// "<element> attribute=\"value\": what is wrong" (an attribute without a rule included); empty
// when Open takes every one.
inline std::vector<std::string> attributesOpenRefuses(const zenora::xml::XML2Element& root) {
    std::vector<std::string> out;
    const std::function<void(const zenora::xml::XML2Element&)> walk = [&](const zenora::xml::XML2Element& element) {
        for (std::int32_t i = 1; i <= element.attributeCount(); ++i) {
            const auto attribute = element.getAttribute(i);
            const std::string where =
                "<" + element.getName() + "> " + attribute->getName() + "=\"" + attribute->getValue() + "\": ";
            const auto* rule = missionSaveMethods::valueRuleFor(element.getName(), attribute->getName());
            if (rule == nullptr) {
                out.push_back(where + "no rule");
            } else if (const auto problem = missionSaveMethods::ruleBroken(*rule, attribute->getValue())) {
                out.push_back(where + *problem);
            }
        }
        for (std::int32_t i = 1; i <= element.elementCount(); ++i) walk(*element.getElement(i));
    };
    walk(root);
    return out;
}

// What Open would refuse of the mission document a save would write now; empty when a save
// writes the flight.
inline std::vector<std::string> valuesASaveRefuses() {
    std::optional<missionSaveMethods::LoopPlace> loop;
    if (globals::mlt) loop = missionSaveMethods::LoopPlace{globals::mlt->internalTime, globals::mlt->SecondTimer};
    const auto root = missionSaveMethods::missionDocument(loop)->getElement(1);
    return root ? attributesOpenRefuses(*root) : std::vector<std::string>{};
}

// Asks valuesASaveRefuses at every minute of mission time a flight passes (call it after each
// firing of the loop) and once more after the end (atEnd); keeps the first refusal it met, with
// its second and phase.
class SaveWatch {
public:
    void operator()() {
        if (globals::currTime < next_) return;
        next_ = globals::currTime - globals::currTime % 60 + 60;
        check("second " + std::to_string(globals::currTime));
    }
    void atEnd() { check("after the end at second " + std::to_string(globals::currTime)); }

    // "second N: <element> attribute=...: problem" for the first check that found any; empty
    // when every save would have been written.
    const std::string& firstRefusal() const { return first_; }
    int refusedChecks() const { return refused_; }
    int checks() const { return checks_; }

private:
    void check(const std::string& when) {
        ++checks_;
        const std::vector<std::string> refused = valuesASaveRefuses();
        if (refused.empty()) return;
        ++refused_;
        if (first_.empty()) first_ = when + ": " + refused.front();
    }

    std::int32_t next_ = std::numeric_limits<std::int32_t>::min();
    std::string first_;
    int refused_ = 0;
    int checks_ = 0;
};

}  // namespace flow
