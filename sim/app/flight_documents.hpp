#pragma once

// The flight document windows (flight plan, checklist, emergency checklist) as the core
// keeps them: at most one window per kind, held in globals::FlightPlanWindows at the kind's
// index, with the last rectangle of each kind in globals::saveFlightPlanWin. The documents are
// read and their windows opened by globals::loadDocument (sim/state/helpers); the Qt window
// is ui/flight_plan_window.hpp.

#include <cstdint>
#include <string_view>

#include "sim/state/timed_task.hpp"

namespace app {

inline constexpr int kDocumentKinds = 3;  // 0 flight plan, 1 checklist, 2 emergency checklist

// An open document window as globals::FlightPlanWindows holds it.
class DocumentWindow : public zenora::UiObject {
public:
    // Closes the window through its own close handling (documentWindowClosed below).
    virtual void close() = 0;
};

// The title of a kind for a mission mode: the sub-orbital title when the mode is
// "Sub-Orbital" (letter case ignored), the orbital title for every other mode.
std::string_view documentTitle(int kind, std::string_view simulatorMode);

// The Windows-menu item of a kind: "HelpFlightPlan", "HelpChecklist", "HelpEmergencyChecklist".
std::string_view documentMenuItem(int kind);

struct DocumentRect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const DocumentRect&) const = default;
};

// The last rectangle of a kind (where its next window opens).
DocumentRect savedDocumentRect(int kind);

// The document window `window`, titled `title`, is closing with rectangle `rect`: the kind
// follows from the title; its menu item loses its check mark, the rectangle is kept for the
// next opening and the kind's slot is emptied. A window that its slot no longer holds (the
// slot was emptied without closing it) changes nothing.
void documentWindowClosed(const DocumentWindow* window, std::string_view title, const DocumentRect& rect);

// Closes the open window of a kind through its own close handling; nothing when none is open.
void closeDocumentWindow(int kind);
// Closes every open document window (the mission reset, before the rectangles are restored).
void closeAllDocumentWindows();

// The flight-document menu command of a kind: closes the open window of that kind (whatever
// the mode it was opened in), or else opens the document of the current mode. The menu item's
// check mark follows the window: it is set only when a window actually opened, so a missing
// or unreadable document leaves it clear.
void toggleFlightDocument(int kind);

}  // namespace app
