#pragma once

#include <optional>
#include <string_view>

#include "sim/state/timed_task.hpp"

// The panel light test: while it runs, the telelights, the ABORT light, the two standby lights
// and the eight warning lights are drawn in their test looks; no stored status changes.
// The panels paint a light from lightTestLook() while it gives a look, else from its stored
// status, so ending the test (dropping globals::ltu) just needs a repaint.
class lightTestUpdateClass final : public zenora::TimedTask {
public:
    // The telelights are painted green and then red: they show red until the first update.
    lightTestUpdateClass();
    void update(double dtS) override;

    // The look the telelights are painted in now: "red" after construction, "test" from the
    // first update on.
    std::string_view telelightLook() const { return telelightLook_; }
    // The ABORT, standby and warning lights are painted in their test looks ("red", "on").
    bool otherLightsLit() const { return otherLightsLit_; }

private:
    std::string_view telelightLook_;
    bool otherLightsLit_ = false;
};

// What a light of the given kind shows while a light test runs (globals::ltu set), or nullopt
// when no test runs: telelights "red" or "test", the ABORT light "red", standby and warning
// lights "on" (nullopt for those before the first update).
enum class LightKind { telelight, abort, standby, warning };
std::optional<std::string_view> lightTestLook(LightKind kind);
