/*
 * Loads flight documents into text windows and passes small panel requests on to the window hosts.
 * In loadDocument the title gives a file name, the name is checked and looked up, the text is read
 * whole, and the title then also picks the window slot. Hosts are fetched from helperHosts at each
 * call and tested for null, so without one the window step is skipped.
 */
#include "sim/state/helpers/window_helpers.hpp"

#include <array>
#include <exception>

#include "platform/base/data_folder.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/globals.hpp"

namespace globals {

namespace {

// The search goes on after the inserted text, so a replacement is not itself searched again.
// `from` must not be empty, because an empty string matches at every position and the loop would
// not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

void caution(const std::string& text) {
    platform::dialogs().showMessage(platform::MessageKind::Caution, text, "");
}

}  // namespace

// "Sub-Orbital Flight Plan" becomes "Sub-OrbitalFlightPlan", then "Sub-OrbFlightPlan", then
// "SubOrbFlightPlan". The replacements are case-sensitive.
std::string documentFileName(std::string_view title) {
    std::string name(title);
    replaceAll(name, " ", "");
    replaceAll(name, "rbital", "rb");
    replaceAll(name, "-", "");
    return name + ".txt";
}

int documentSlot(std::string_view title) {
    using zenora::equalsIgnoreCase;
    if (equalsIgnoreCase(title, "Orbital Flight Plan") || equalsIgnoreCase(title, "Sub-Orbital Flight Plan")) return 0;
    if (equalsIgnoreCase(title, "Orbital Checklist") || equalsIgnoreCase(title, "Sub-Orbital Checklist")) return 1;
    return 2;
}

void loadDocument(std::string_view title) {
    const std::string fileName = documentFileName(title);
    // The name comes from a menu title; it must still be a bare name inside the folder.
    std::optional<std::filesystem::path> file;
    // A name that fails the check leaves `file` empty and so ends in the same caution as an absent
    // file.
    if (zenora::isBareFileName(fileName)) file = zenora::findDataFile("text/" + fileName);
    if (!file) {
        caution("Missing " + fileName + " .");
        return;
    }
    std::string text;
    try {
        text = zenora::readWholeFile(*file);
    } catch (const std::exception&) {
        caution("Could not open " + fileName + " .");
        return;
    }
    // Written after the read has succeeded, so a failed load keeps the earlier text. It is set
    // even when there is no shell.
    flightPlanText = text;
    const auto slot = static_cast<std::size_t>(documentSlot(title));
    if (ShellHost* shell = helperHosts().shell) {
        // The new window takes the place of the one held in this slot. The four rows are passed as
        // top, left, width and height.
        FlightPlanWindows[slot] =
            shell->openDocumentWindow(title, saveFlightPlanWin[0][slot], saveFlightPlanWin[1][slot],
                                      saveFlightPlanWin[2][slot], saveFlightPlanWin[3][slot], flightPlanText);
    }
}

void closePanel() {
    static constexpr std::array<PanelWindow, 12> byNumber = {
        PanelWindow::fuse,          PanelWindow::attitude,      PanelWindow::seq2,
        PanelWindow::epiClock,      PanelWindow::electrical,    PanelWindow::communications,
        PanelWindow::seq1,          PanelWindow::attitudeInstruments, PanelWindow::environmental,
        PanelWindow::warningLights, PanelWindow::capsuleWindow, PanelWindow::periscope,
    };
    // Guards the array index. Panel numbers start at 1 and the table at 0, so panel 3 reads entry
    // 2, seq2.
    if (currPanel < 1 || currPanel > 12) return;
    if (PanelWindowHost* panels = helperHosts().panels) {
        panels->setVisible(byNumber[static_cast<std::size_t>(currPanel - 1)], false);
    }
}

void updateCursor(PanelCursor cursor) {
    if (ShellHost* shell = helperHosts().shell) shell->setMainPanelCursor(cursor);
}

void refreshBackgroundWindow() {
    if (ShellHost* shell = helperHosts().shell) shell->refreshMainPanel();
}

void updateAllIndicators() {
    PanelWindowHost* panels = helperHosts().panels;
    if (panels == nullptr) return;
    for (PanelWindow panel : {PanelWindow::seq1, PanelWindow::seq2, PanelWindow::attitude, PanelWindow::electrical,
                              PanelWindow::warningLights}) {
        panels->updateIndicators(panel);
    }
}

}  // namespace globals
