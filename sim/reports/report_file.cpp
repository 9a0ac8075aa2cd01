#include "sim/reports/report_file.hpp"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failure_messages.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/text.hpp"
#include "platform/base/user_entries.hpp"
#include "platform/services/services.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/mission/roster/roster_file.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_state.hpp"
#include "sim/state/globals.hpp"

namespace reportMethods {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "createMissionReport: ";

void stop(std::string_view text) {
    platform::dialogs().showMessage(platform::MessageKind::Stop, std::string(kPrefix) + std::string(text), "");
}

bool writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

fs::path userDocuments() {
    if (documentsFolder != nullptr) return documentsFolder();
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / "Documents";
}

bool startsWithReport(const std::string& name) {
    return name.size() >= 7 && zenora::equalsIgnoreCase(std::string_view(name).substr(0, 7), "report_");
}

// The message of an unexpected failure: a file that could not be written is told as such; every
// other kind takes the report's row of the shared failure table.
std::string failureMessage(std::exception_ptr failure) {
    if (zenora::classifyFailure(failure) == zenora::FailureKind::File)
        return std::string(kPrefix) + "Can't write report\n" + zenora::failureText(failure);
    return zenora::routineFailure(kPrefix, failure, "").text();
}

// A picture of the reports folder that is not the data folder's (missing, cut short by a full
// disk, changed) is written again whole, through a temporary file: never left half written.
void restorePicture(const fs::path& source, const fs::path& target) {
    const std::string picture = zenora::readWholeFile(source);
    std::error_code ec;
    if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == picture.size() && !ec &&
        zenora::readWholeFile(target) == picture) {
        return;
    }
    zenora::writeFileAtomic(target, picture);
}

// The report's pictures: every "report_" picture of the data folder's images, put into the
// reports folder's "images" where it is missing or differs. False (with its message shown) when
// the data is missing; a picture that cannot be written throws zenora::FileException.
bool restorePictures(const fs::path& images) {
    const fs::path data = zenora::dataFolder();
    if (!fs::is_directory(data)) {
        stop("Can't find Zenora! Data folder");
        return false;
    }
    const std::optional<fs::path> source = zenora::findFileIgnoreCase(data, "images");
    if (!source || !fs::is_directory(*source)) {
        stop("Can't find Zenora! Data:images folder");
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(*source)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !startsWithReport(name)) continue;
        restorePicture(entry.path(), images / name);
    }
    return true;
}

// The roster file was written, but without the flight: its astronaut is kept off the file (for
// his name), and the flight is held with him. `why` says so (roster::creditNotWritten).
struct CreditNotWritten : std::runtime_error {
    explicit CreditNotWritten(std::vector<std::string> lines)
        : std::runtime_error("the flight is not written to the roster file"), why(std::move(lines)) {}
    std::vector<std::string> why;
};

// Where the held flight is kept until a save writes it, and, when `nextStartWritesIt`, which
// start of the program writes it should this run end first: any start when it is kept beside the
// roster file, only the running user's when it is kept in his own configuration folder.
void tellWhereKept(std::vector<std::string>& lines, bool nextStartWritesIt) {
    const std::filesystem::path kept = roster::heldCreditsFile();
    if (kept.empty()) {
        lines.emplace_back("It could not be kept in a file meanwhile, so it is lost should Zenora! crash or be "
                           "killed before then.");
        const std::vector<std::string> why = roster::rosterFailureLines(roster::heldCreditsNotKept());
        lines.insert(lines.end(), why.begin(), why.end());
    } else if (!nextStartWritesIt) {
        lines.emplace_back("Until then the flight is kept in the file " + kept.string() + ".");
    } else if (roster::heldCreditsInUsersFolder()) {
        lines.emplace_back("Until then the flight is kept in the file " + kept.string() +
                           ", in the configuration folder of the user running Zenora!: should this run crash or be "
                           "killed first, that user's next start of Zenora! writes it to the roster; a start under "
                           "another account or with another home folder does not look there.");
    } else {
        lines.emplace_back("Until then the flight is kept in the file " + kept.string() +
                           ", which the next start of Zenora! writes to the roster should this run crash or be killed "
                           "first.");
    }
}

// The report is written, but the roster could not take the flight: the report's result and
// the roster's failure, each told as what it is. A roster file that could not be written (a
// read-only folder, another copy saving) leaves the flight credited on the roster in memory,
// written later, and kept meanwhile in a file of pending credits when one could be written: the
// message promises the next start only then, and names whose start it is when the file is in the
// user's own folder. A roster file written without the flight's astronaut tells why and how he and
// his flight are written.
void tellRosterNotCredited(const fs::path& report, std::exception_ptr failure) {
    std::vector<std::string> lines = {std::string(kPrefix) + "The report is written: " + report.string() + "."};
    try {
        std::rethrow_exception(failure);
    } catch (const CreditNotWritten& e) {
        lines.emplace_back("The flight is credited on the roster, but the roster file was written without it.");
        lines.insert(lines.end(), e.why.begin(), e.why.end());
        tellWhereKept(lines, false);
        platform::dialogs().showMessage(platform::MessageKind::Caution, zenora::FailureMessage{{}, lines}.text(), "");
        return;
    } catch (...) {
    }
    if (zenora::classifyFailure(failure) == zenora::FailureKind::File) {
        lines.emplace_back("The flight is credited on the roster, but the roster file could not be written.");
        const std::vector<std::string> cause = roster::rosterFailureLines(failure);
        lines.insert(lines.end(), cause.begin(), cause.end());
        lines.emplace_back("The next save of the roster that succeeds writes the flight, or Zenora! does when it quits.");
        tellWhereKept(lines, true);
    } else {
        lines.emplace_back("The astronaut's roster could not be updated with this flight.");
        std::vector<std::string> cause = zenora::routineFailure(kPrefix, failure, "").lines();
        if (!cause.empty() && cause.front().starts_with(kPrefix)) cause.front().erase(0, kPrefix.size());
        lines.insert(lines.end(), cause.begin(), cause.end());
    }
    platform::dialogs().showMessage(platform::MessageKind::Caution, zenora::FailureMessage{{}, lines}.text(), "");
}

// Writes the report's roster entry into the roster and the roster file. When the file cannot
// be written, or is written without him (kept off it for his name: CreditNotWritten), the credit
// stays on the roster in memory, held until a later save (or the quit) writes it; any other
// failure takes this flight off him again and leaves the rest of the roster as the save left it.
void creditRoster(const Report& r) {
    if (!r.creditsRoster) return;
    const std::int32_t n = r.rosterIndex;
    if (!roster::isValidIndex(n)) throw zenora::OutOfBoundsException("creditRoster: astronaut " + std::to_string(n));
    const roster::Astronaut before = *roster::astronaut(n);
    const auto put = [](std::int32_t at, const roster::Astronaut& a) {
        if (!roster::isValidIndex(at)) return;
        const auto k = static_cast<std::size_t>(at);
        globals::astroMissions[k] = a.missions;
        globals::astroStatus[k] = a.status;
        globals::astroFlightHours[k] = a.flightHours;
        globals::astroRating[k] = a.rating;
    };
    put(n, r.astronaut);
    const roster::FlightCredit credit{before, r.astronaut, r.finalRating()};
    roster::holdFlightCredit(credit);
    try {
        saveRoster();
    } catch (const zenora::FileException&) {
        roster::keepUnsavedChanges();
        rosterUpdated = true;
        throw;
    } catch (...) {
        // This flight's credit comes off him, wherever the save's merge moved him; the credits
        // the save took from other copies stay on.
        roster::withdrawFlightCredit(credit);
        throw;
    }
    rosterUpdated = true;
    if (std::optional<std::vector<std::string>> why = roster::creditNotWritten(credit)) throw CreditNotWritten(*why);
}

}  // namespace

fs::path reportsFolder() {
    const fs::path beside = zenora::programFolder() / std::string(kReportsFolderName);
    if (fs::is_directory(beside) ? writable(beside) : writable(zenora::programFolder())) return beside;
    return userDocuments() / std::string(kReportsFolderName);
}

namespace {

// A typed name without the blanks after it, which no one sees in the field.
std::string_view withoutTrailingBlanks(std::string_view typed) {
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
    return typed;
}

}  // namespace

bool isBlankName(std::string_view typed) {
    typed = withoutTrailingBlanks(typed);
    // The name part is judged: blanks before a report's extension are no name either.
    for (const std::string_view extension : {std::string_view(".html"), std::string_view(".htm")}) {
        if (typed.size() >= extension.size() &&
            zenora::equalsIgnoreCase(typed.substr(typed.size() - extension.size()), extension)) {
            typed.remove_suffix(extension.size());
            break;
        }
    }
    return typed.find_first_not_of(" \t") == std::string_view::npos;
}

std::string proposedReportName(std::string_view shortDate, const fs::path& folder) {
    std::string date(shortDate);
    for (char& c : date) {
        if (c == '/') c = '-';
    }
    const std::string stem = "Zenora! Report " + date;
    std::string name = stem + ".htm";
    std::error_code ec;
    for (int n = 2; !folder.empty() && fs::exists(folder / name, ec); ++n) {
        name = stem + " (" + std::to_string(n) + ").htm";
    }
    return name;
}

std::string withReportExtension(std::string_view typed) {
    if (isBlankName(typed)) return {};
    std::string name(withoutTrailingBlanks(typed));
    const auto endsWith = [&name](std::string_view ending) {
        return name.size() >= ending.size() &&
               zenora::equalsIgnoreCase(std::string_view(name).substr(name.size() - ending.size()), ending);
    };
    if (!endsWith(".htm") && !endsWith(".html")) name += ".htm";
    return name;
}

bool createMissionReport(const std::string& fileName, bool openInBrowser) {
    try {
        if (isBlankName(fileName)) {
            stop("Can't save report\nPlease enter a name for the report.");
            return false;
        }
        if (fileName.size() > zenora::kLongestFileNameBytes) {
            stop("Can't save report\nThe report name is too long: at most " +
                 std::to_string(zenora::kLongestFileNameBytes) + " bytes, with its extension.");
            return false;
        }
        if (!zenora::isBareFileName(fileName)) {
            stop("Can't save report\nThe report name must be a file name, without a folder.");
            return false;
        }
        const Report r = buildMissionReport();
        reportBuffer = r.text;
        rating = r.finalRating();

        const fs::path folder = reportsFolder();
        std::error_code ec;
        // A file where the reports folder or its pictures' folder belongs: told as what it is.
        for (const fs::path& place : {folder, folder / "images"}) {
            if (fs::exists(place, ec) && !fs::is_directory(place, ec)) {
                stop("Can't save report\nThe file " + place.string() +
                     " stands where Zenora! keeps its reports in a folder of that name.\nMove or rename that file, "
                     "then create the report again.");
                return false;
            }
        }
        fs::create_directories(folder / "images", ec);
        if (ec) {
            stop("Can't save report\n" + (folder / "images").string() + ": " + ec.message());
            return false;
        }
        try {
            if (!restorePictures(folder / "images")) return false;
        } catch (const zenora::FileException& e) {
            // A full disk or a folder that cannot be written: which picture, and why.
            stop(std::string("Can't save report\n") + e.what());
            return false;
        }

        const fs::path file = folder / fileName;
        if (zenora::isWriteProtected(file)) {
            // The window stays open for another name.
            stop("Can't save report\n" + platform::readOnlyFileMessage(file) + "\nChoose another name for the report.");
            return false;
        }
        if (fs::exists(file) && !platform::dialogs().askYesNo("A report named \"" + fileName + "\" already exists.",
                                                              "Do you want to replace it?")) {
            return false;
        }
        try {
            zenora::writeFileAtomic(file, r.text);
        } catch (const zenora::FileException& e) {
            stop(std::string("Can't write report\n") + e.what());
            return false;
        }
        try {
            creditRoster(r);
        } catch (...) {
            tellRosterNotCredited(file, std::current_exception());
        }
        if (openInBrowser) platform::openDocumentOrTell(file, kReportNotOpenedMessage);
        return true;
    } catch (...) {
        platform::dialogs().showMessage(platform::MessageKind::Stop, failureMessage(std::current_exception()), "");
        return false;
    }
}

}  // namespace reportMethods
