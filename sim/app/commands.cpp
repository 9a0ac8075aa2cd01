#include "sim/app/commands.hpp"

#include <filesystem>
#include <string>

#include "platform/base/data_folder.hpp"
#include "platform/base/text.hpp"
#include "platform/services/services.hpp"
#include "sim/state/globals.hpp"

namespace app {

bool FileQuit() {
    using zenora::equalsIgnoreCase;
    const std::string& status = globals::status;
    std::string question;
    if (equalsIgnoreCase(status, "on") || equalsIgnoreCase(status, "pause") || equalsIgnoreCase(status, "fast")) {
        question = "You are currently running a simulation.\n";
    } else if (equalsIgnoreCase(status, "end")) {
        question = "You have finished a simulation.\n";
    }
    question += "Do you really want to quit\nZenora! The Arcs of Velmar?";
    if (!platform::dialogs().askYesNo(question, "")) return true;

    // An empty status stops the loop's simulation work before the windows close.
    globals::status.clear();
    return false;
}

bool HelpFlightManual() {
    const std::filesystem::path manual = zenora::programFolder() / "Zenora! AoV Manual.pdf";
    std::error_code ec;
    if (std::filesystem::exists(manual, ec)) platform::desktop().openDocument(manual);
    return true;
}

}  // namespace app
