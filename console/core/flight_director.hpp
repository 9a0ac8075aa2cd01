#pragma once

// The flight director's page and the flight document windows: the notes pad and its key rule,
// the places the document windows open at and are remembered at, and the list of document
// windows open now, found by their document.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mcc {

// ---- Notes -----------------------------------------------------------------------------------

inline constexpr std::string_view kNotesStart = "For Notes";

// The notes of the flight director's page; "For Notes" when the program starts. They survive
// page changes, connections and new missions and are never stored.
std::string& flightNotes();

// A key typed into the notes, as the text the keyboard gives for it. Typing goes only at the
// end of the notes, wherever the caret was: Backspace and Tab remove the last character (a
// whole UTF-8 character), Return and Enter add a line break, printable text is appended, and
// any other control character is dropped. Answers whether the notes changed.
bool notesKey(std::string& notes, std::string_view keyText);

// ---- Document windows ------------------------------------------------------------------------

// A window's rectangle as the window system reports and accepts it, screen pixels.
struct WindowPlace {
    std::int32_t top = 0, left = 0, width = 0, height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// Start-up: the flight plan window at 100, 100, the checklist at 140, 140, the emergency
// checklist at 180, 180, each 300 x 300.
void initFlightPlanWindows();

// Where a window of this title opens: the place of its kind (documentKind).
WindowPlace openingPlace(std::string_view title);
// The kind a closing window is remembered under: 0 for "Orbital Flight Plan" and
// "Sub-Orbital Flight Plan", 1 for the two checklists, 2 for any other title.
int closingColumn(std::string_view title);
// A closing window's place, kept for the next window of its kind.
void storeClosingPlace(std::string_view title, const WindowPlace& place);

// The document windows open now, each under its title. A title names one document, compared
// without regard to case, so a document asked for again is found among any number of open
// windows.
class OpenDocuments {
public:
    // The window showing this document, if one is open.
    std::optional<int> find(std::string_view title) const;
    // A new window for this document; answers its id.
    int opened(std::string title);
    void closed(int id);
    std::size_t size() const { return open_.size(); }

private:
    struct Entry {
        int id;
        std::string title;
    };
    std::vector<Entry> open_;
    int next_ = 1;
};

}  // namespace mcc
