#include "sim/loop/tasks/light_test.hpp"

#include "sim/loop/task_links.hpp"
#include "sim/state/globals.hpp"

namespace {

// Every panel with a light that the test paints.
void repaintTestedPanels() {
    for (globals::PanelWindow panel : {globals::PanelWindow::attitude, globals::PanelWindow::seq2, globals::PanelWindow::seq1,
                                       globals::PanelWindow::electrical, globals::PanelWindow::warningLights}) {
        timedTasks::lightsChanged(panel);
    }
}

}  // namespace

lightTestUpdateClass::lightTestUpdateClass() : telelightLook_("red") { repaintTestedPanels(); }

void lightTestUpdateClass::update(double) {
    // Painted again on every step, so a light whose status changed meanwhile shows the test look.
    telelightLook_ = "test";
    otherLightsLit_ = true;
    repaintTestedPanels();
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
