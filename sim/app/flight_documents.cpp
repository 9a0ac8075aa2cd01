/*
 * Gives each flight document kind its titles and menu item, and opens and closes the document
 * windows by kind. One index selects the row in the kinds table, the window slot and the saved
 * rectangle, so the three must stay in the same order. A toggle either closes the window in the
 * slot or loads the document; closing ends in documentWindowClosed, which clears the check mark,
 * keeps the rectangle and empties the slot.
 */
#include "sim/app/flight_documents.hpp"

#include <array>
#include <memory>

#include "platform/base/failures.hpp"
#include "platform/base/text.hpp"
#include "sim/app/menu_model.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/helpers/window_helpers.hpp"

namespace app {

namespace {

struct DocumentKind {
    std::string_view orbitalTitle;
    std::string_view subOrbitalTitle;
    std::string_view menuItem;
};

constexpr std::array<DocumentKind, kDocumentKinds> kKinds = {{
    {"Orbital Flight Plan", "Sub-Orbital Flight Plan", "HelpFlightPlan"},
    {"Orbital Checklist", "Sub-Orbital Checklist", "HelpChecklist"},
    {"Orbital Emergency Checklist", "Sub-Orbital Emergency Checklist", "HelpEmergencyChecklist"},
}};

// Checks before the cast, because -1 as std::size_t would become a huge index; 0 to 2 pass, 3
// throws.
std::size_t checkedKind(int kind) {
    if (kind < 0 || kind >= kDocumentKinds) {
        throw zenora::OutOfBoundsException("document kind " + std::to_string(kind));
    }
    return static_cast<std::size_t>(kind);
}

}  // namespace

std::string_view documentTitle(int kind, std::string_view simulatorMode) {
    const DocumentKind& k = kKinds[checkedKind(kind)];
    return zenora::equalsIgnoreCase(simulatorMode, "Sub-Orbital") ? k.subOrbitalTitle : k.orbitalTitle;
}

std::string_view documentMenuItem(int kind) { return kKinds[checkedKind(kind)].menuItem; }

DocumentRect savedDocumentRect(int kind) {
    const std::size_t k = checkedKind(kind);
    const auto& saved = globals::saveFlightPlanWin;
    // The first index is the field, the second the kind; documentWindowClosed writes the same
    // order.
    return {saved[0][k], saved[1][k], saved[2][k], saved[3][k]};
}

void documentWindowClosed(const DocumentWindow* window, std::string_view title, const DocumentRect& rect) {
    const auto k = static_cast<std::size_t>(globals::documentSlot(title));
    if (window == nullptr || globals::FlightPlanWindows[k].get() != window) return;
    menu().setChecked(kKinds[k].menuItem, false);
    auto& saved = globals::saveFlightPlanWin;
    saved[0][k] = rect.top;
    saved[1][k] = rect.left;
    saved[2][k] = rect.width;
    saved[3][k] = rect.height;
    // Emptied last: this may release the last owner of the window, and title or rect could belong
    // to it.
    globals::FlightPlanWindows[k].reset();
}

void closeDocumentWindow(int kind) {
    // Held here: the window's close empties the slot while close() still runs.
    const std::shared_ptr<zenora::UiObject> held = globals::FlightPlanWindows[checkedKind(kind)];
    // An empty slot makes the cast give null, so nothing is closed.
    if (auto* window = dynamic_cast<DocumentWindow*>(held.get())) window->close();
}

void closeAllDocumentWindows() {
    for (int kind = 0; kind < kDocumentKinds; ++kind) closeDocumentWindow(kind);
}

void toggleFlightDocument(int kind) {
    const std::size_t k = checkedKind(kind);
    if (globals::FlightPlanWindows[k]) {
        closeDocumentWindow(kind);
        return;
    }
    globals::loadDocument(documentTitle(kind, globals::SimulatorMode));
    menu().setChecked(kKinds[k].menuItem, globals::FlightPlanWindows[k] != nullptr);
}

}  // namespace app
