#pragma once

// Panel-position sets: ten stored arrangements of the twelve floating panel windows (shown or
// not, top, left), switched with one key, and their file "panels.xml" in the data folder's
// xml folder, with the delivered defaults in "defaultPanels.xml".
//
// The store is globals::savePanelVisible / savePanelTop / savePanelLeft, indexed by set 0..9
// and panel in the order of globals::PanelWindow. The windows are reached through the panel
// window host; without one the window operations do nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/state/globals.hpp"
#include "xml/container.hpp"

namespace globals {

// The reset cascade: panel i hidden at (top, left).
struct PanelPlace {
    std::int32_t top;
    std::int32_t left;
};
extern const std::array<PanelPlace, panelCount> panelCascade;

// Applies the set named by currentPanelSet ("0".."9") to the windows: each panel gets its
// stored visibility and position, except that the clock panel and the capsule window stored
// hidden are hidden where they stand, and shown ones are redrawn at once. Then the drag
// bookkeeping follows. Any other currentPanelSet does nothing.
void restoreCurrentPanelSet();

// Stores the windows into the set named by currentPanelSet and confirms with the note
// "Panel Set <digit> Saved.". Nothing is written to disk here; the set counts as the user's own
// until "panels.xml" is read again (startupCode::savePanelPositionSet).
void defineCurrentPanelSet();

// No set selected ("none"); every panel hidden at its cascade place; drag bookkeeping follows.
// The store is kept.
void resetPanelSet();

// Copies every window's position into its drag bookkeeping.
void updatePanelPositions();

// The ten sets of a panel-set file, as read (sets and panels the file lacks are hidden at 0, 0).
struct PanelSets {
    std::array<std::array<bool, panelCount>, panelSetCount> visible{};
    std::array<std::array<std::int32_t, panelCount>, panelSetCount> top{};
    std::array<std::array<std::int32_t, panelCount>, panelSetCount> left{};
    bool operator==(const PanelSets&) const = default;
};

// Reads a panel-set document: root `panelSet`, its `set` elements in document order (the
// `setNum` attribute is not read), in each its `panel` elements in panel order with the
// attributes `visible`, `top`, `left`. An eleventh set is read and dropped. Throws
// zenora::xml::XML2ParsingException for text that is not well-formed,
// zenora::OutOfBoundsException for a twelfth set or a thirteenth panel, and
// zenora::NilObjectException for a missing root, element or attribute (an element of another
// name among the sets or panels counts as a missing one). `notice`: whether the XML toolkit tells
// a syntax error itself (the program's own defaults) or leaves it to the caller (the user's file).
// `setsInFile`, when given, receives how many of the ten sets the document holds.
// A panel whose `top` or `left` is not a whole number from kLowestPanelCoordinate to
// kHighestPanelCoordinate ("abc", "NaN", "1e300") is refused: it keeps its visibility and takes
// its cascade place, and `refusedRows`, when given, receives a line naming the set, the panel
// and the first bad attribute with its value.
PanelSets parsePanelSets(std::string_view xmlText,
                         zenora::xml::XML2Container::ParsingNotice notice =
                             zenora::xml::XML2Container::ParsingNotice::byToolkit,
                         int* setsInFile = nullptr, std::vector<std::string>* refusedRows = nullptr);

// The places a panel-set file may give: window positions in 16 bits, as X11 keeps them.
inline constexpr std::int32_t kLowestPanelCoordinate = -32768;
inline constexpr std::int32_t kHighestPanelCoordinate = 32767;

// The panel-set document of ten sets, formatted (carriage returns, tab indents).
std::string formatPanelSets(const PanelSets& sets);

// The store as a PanelSets, and back.
PanelSets storedPanelSets();
void storePanelSets(const PanelSets& sets);

}  // namespace globals

namespace startupCode {

// Fills the store from `fileName` ("panels.xml" or "defaultPanels.xml") in the data folder's
// xml folder. True when the store was filled from a file. Without an xml folder it throws
// zenora::RoutineFailure ("loadPanelPosition: Missing folder: Zenora! Data." / "Simulation will
// not run." / "Please re-install Zenora!"), which ends the program: start-up shows it and quits,
// elsewhere the last-chance handler shows it and asks the program to quit.
//
// Rows whose place no window can have (parsePanelSets) are told in one caution message naming
// the file, and those panels stand in their cascade places.
// "panels.xml": read when it is there and sound. When it is missing the defaults are read and
// written to "panels.xml". When it is there but cannot be read (no rights, a folder in its place)
// one stop message names the file and the cause, the defaults are used in memory and the file
// is left untouched: no save of this run writes over it unread, the next one reads it again
// first (savePanelPositionSet, zenora::UserFileGuard). When it was read but does not load
// (damaged) one stop message names the file, the cause and the copy kept: a copy is kept beside
// by zenora::copyDamagedFile ("panels.xml.damaged", numbered after the first) and the defaults
// replace the file (in the store and on disk) before the message is shown; start-up goes on.
// When no copy can be kept, or the defaults cannot be written, it stays untouched; the next
// save tries again to move it. When the defaults cannot be read either, the
// store is left empty (every panel hidden at 0, 0).
// "defaultPanels.xml": the store is replaced only when the file reads (all ten sets then count
// as the user's own); otherwise the missing or damaged file is reported and the store is left
// as it was.
bool loadPanelPositionSet(std::string_view fileName);

// Writes the store's ten sets to "panels.xml" at once (a temporary file renamed into place).
// A "panels.xml" that the start-up left as it is is read again first. When it reads whole and
// holds sound panel sets (its rights given back meanwhile) nothing is told: each set it holds
// is taken into the store and written, except the sets the user made since the start-up (defined
// from the windows, or all ten by the default panel set command), which win. Otherwise (still
// unreadable, or damaged) it is moved aside ("panels.xml.damaged", numbered after the first) and
// a caution message says where, once the new file is written; when it cannot be moved nothing is
// written and the failure is told as below. True when the file was written.
// A missing xml folder gives the stop message "Missing folder: Zenora! Data. Please
// re-install Zenora!" and writes nothing. A file that cannot be written (a read-only folder, a
// full disk) does not end anything: the program runs on with the sets in memory and says once,
// naming the file and the cause, that the panel sets cannot be saved; later failures are only
// traced until a save succeeds. A missing folder found while writing throws
// zenora::FileException.
bool savePanelPositionSet();

// At quit: the panel sets written (savePanelPositionSet) only when the user made sets that no
// save has written yet, when the start-up left "panels.xml" unread (it is settled then) or when
// there is none; nothing is written, and nothing told, otherwise. A failure to write sets the
// user made is always told, saying that they are lost; any other failure is told as by
// savePanelPositionSet (once a run).
void savePanelSetsAtQuit();

// The Windows menu's default panel set, after the user has confirmed: every panel hidden in
// the cascade, then the default sets replace the user's and are written to "panels.xml".
// When "defaultPanels.xml" cannot be read, the user's sets and "panels.xml" stay untouched.
void applyDefaultPanelSet();

}  // namespace startupCode
