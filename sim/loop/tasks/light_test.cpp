#include "sim/loop/tasks/light_test.hpp"

#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"

lightTestUpdateClass::lightTestUpdateClass() : telelightLook_("red") { timedTasks::lightsChanged(); }

void lightTestUpdateClass::update(double) {
    // Painted again on every step, so a light whose status changed meanwhile shows the test look.
    telelightLook_ = "test";
    otherLightsLit_ = true;
    timedTasks::lightsChanged();
}

std::optional<std::string_view> lightTestLook(LightKind kind) {
    const auto* test = dynamic_cast<const lightTestUpdateClass*>(globals::ltu.get());
    if (test == nullptr) return std::nullopt;
    switch (kind) {
        case LightKind::telelight:
            return test->telelightLook();
        case LightKind::abort:
            if (test->otherLightsLit()) return std::string_view("red");
            return std::nullopt;
        case LightKind::standby:
        case LightKind::warning:
            if (test->otherLightsLit()) return std::string_view("on");
            return std::nullopt;
    }
    return std::nullopt;
}
