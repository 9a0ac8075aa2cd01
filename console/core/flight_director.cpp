/*
 * Edits the notes text key by key, and keeps the places and the list of the document windows.
 * Places live in the shared table globals::saveFlightPlanWin, with rows for top, left, width and
 * height and a column per document kind. initFlightPlanWindows fills it, so calling it again
 * discards what storeClosingPlace has kept for openingPlace. OpenDocuments works apart from that
 * table and ties titles to ids.
 */
#include "console/core/flight_director.hpp"

#include <algorithm>

#include "console/core/console_state.hpp"
#include "console/core/data_files.hpp"
#include "platform/base/text.hpp"

namespace mcc {

namespace {

namespace g = globals;
using zenora::equalsIgnoreCase;

// The column of the place table for a kind (0 to 2; anything else is the emergency column).
std::size_t column(int kind) { return kind == 0 || kind == 1 ? static_cast<std::size_t>(kind) : 2; }

}  // namespace

std::string& flightNotes() {
    static std::string notes(kNotesStart);
    return notes;
}

bool notesKey(std::string& notes, std::string_view keyText) {
    if (keyText.empty()) return false;
    if (keyText == "\b" || keyText == "\t") {
        // Empty notes must leave here, because size() - 1 below would wrap round to a huge index.
        if (notes.empty()) return false;
        // Back over the continuation bytes of a UTF-8 character to its first byte.
        std::size_t end = notes.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(notes[end]) & 0xC0) == 0x80) --end;
        // Cuts from the first byte to the end: for a final "é" (0xC3 0xA9) the loop steps back
        // once and both bytes go.
        notes.erase(end);
        return true;
    }
    if (keyText == "\r" || keyText == "\n" || keyText == "\r\n") {
        notes += '\n';
        return true;
    }
    bool changed = false;
    for (char c : keyText) {
        const auto u = static_cast<unsigned char>(c);
        // Tested as unsigned so that UTF-8 bytes from 0x80 up are kept; as negative chars they
        // would count as below 0x20.
        if (u < 0x20 || u == 0x7f) continue;
        notes += c;
        changed = true;
    }
    return changed;
}

void initFlightPlanWindows() {
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t corner = 100 + 40 * static_cast<std::int32_t>(k);
        g::saveFlightPlanWin[0][k] = corner;
        g::saveFlightPlanWin[1][k] = corner;
        g::saveFlightPlanWin[2][k] = 300;
        g::saveFlightPlanWin[3][k] = 300;
    }
}

WindowPlace openingPlace(std::string_view title) {
    const std::size_t k = column(documentKind(title));
    const auto& t = g::saveFlightPlanWin;
    return {t[0][k], t[1][k], t[2][k], t[3][k]};
}

int closingColumn(std::string_view title) {
    if (equalsIgnoreCase(title, "Orbital Flight Plan") || equalsIgnoreCase(title, "Sub-Orbital Flight Plan")) return 0;
    if (equalsIgnoreCase(title, "Orbital Checklist") || equalsIgnoreCase(title, "Sub-Orbital Checklist")) return 1;
    return 2;
}

void storeClosingPlace(std::string_view title, const WindowPlace& place) {
    const std::size_t k = column(closingColumn(title));
    auto& t = g::saveFlightPlanWin;
    t[0][k] = place.top;
    t[1][k] = place.left;
    t[2][k] = place.width;
    t[3][k] = place.height;
}

std::optional<int> OpenDocuments::find(std::string_view title) const {
    const auto it = std::find_if(open_.begin(), open_.end(),
                                 [title](const Entry& e) { return equalsIgnoreCase(e.title, title); });
    if (it == open_.end()) return std::nullopt;
    return it->id;
}

int OpenDocuments::opened(std::string title) {
    open_.push_back({next_, std::move(title)});
    // Ids count up and are not reused, so closing the same id twice cannot remove a newer window.
    return next_++;
}

void OpenDocuments::closed(int id) {
    std::erase_if(open_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace mcc
