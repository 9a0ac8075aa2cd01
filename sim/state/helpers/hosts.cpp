/*
 * Holds the one program-wide set of host pointers and module links that the shared procedures read
 * through helperHosts, and names the panel windows.
 */
#include "sim/state/helpers/hosts.hpp"

namespace globals {

namespace {
HelperHosts installed;
}

std::string_view panelWindowName(PanelWindow panel) noexcept {
    // Must keep the order of PanelWindow, whose value is the index; a value out of range gives an
    // empty name.
    static constexpr std::array<std::string_view, panelWindowCount> names = {
        "fusePanel",          "attitudePanel",       "seq1Panel",          "seq2Panel",
        "attitudeInstrumentsPanel", "epiClockPanel", "environmentalPanel", "electricalPanel",
        "warningLightsPanel", "communicationsPanel", "capsuleWindowPanel", "periscopePanel",
    };
    const auto index = static_cast<std::size_t>(panel);
    return index < names.size() ? names[index] : std::string_view{};
}

// Copies the pointers, not the objects, which must outlive their use here.
void installHelperHosts(const HelperHosts& hosts) { installed = hosts; }

const HelperHosts& helperHosts() { return installed; }

}  // namespace globals
