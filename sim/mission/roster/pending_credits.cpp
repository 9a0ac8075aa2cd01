#include "sim/mission/roster/pending_credits.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/file_lock.hpp"
#include "platform/base/files.hpp"
#include "platform/base/user_files.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/state/globals.hpp"
#include "xml/container.hpp"
#include "xml/toolkit_globals.hpp"

namespace roster {

namespace {

namespace fs = std::filesystem;
using zenora::xml::XML2Attribute;
using zenora::xml::XML2Comment;
using zenora::xml::XML2Container;
using zenora::xml::XML2Element;
using zenora::xml::XML2PInstruction;

constexpr std::string_view kRootName = "pendingcredits";
constexpr std::string_view kSuffix = ".pending";

// The places a file of pending credits may be in, in the order they are tried: beside the
// roster file, then the user's own folder (none when the user has no configuration folder, or
// when the roster's folder is not there: without a data folder there is no roster to credit).
std::vector<fs::path> places(const fs::path& roster) {
    std::vector<fs::path> found = {roster.parent_path()};
    std::error_code error;
    if (const fs::path config = zenora::userConfigFolder();
        !config.empty() && fs::is_directory(roster.parent_path(), error)) {
        found.push_back(config / pendingCreditsFolderName);
    }
    return found;
}

fs::path lockOf(const fs::path& file) { return file.parent_path() / (file.filename().string() + ".lock"); }

// "roster.xml.<process id>.pending" of any copy ("<process id>-2" and on where an earlier copy
// of the same process id left one): the roster file's name, the number, the suffix.
bool isPendingFileOf(const fs::path& roster, const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string prefix = roster.filename().string() + ".";
    if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) || !name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view number =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    return number.find_first_not_of("0123456789-") == std::string_view::npos;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

void removeQuietly(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
}

// This copy's own file and the lock that tells other copies that it still runs.
struct OwnFile {
    fs::path file;
    std::unique_ptr<zenora::ExclusiveFileLock> lock;

    // The file and its lock file removed, then the lock given up: a copy that takes the lock
    // in between finds no file.
    void drop() {
        if (file.empty()) return;
        removeQuietly(file);
        removeQuietly(lockOf(file));
        lock.reset();
        file.clear();
    }
};
OwnFile& own() {
    static OwnFile file;
    return file;
}

// The lock of `file` for this copy, taken before the file is written so that no other copy
// ever finds the file unlocked while this one runs. Throws FileException (a write of `file`)
// when its folder cannot take the lock file.
std::unique_ptr<zenora::ExclusiveFileLock> lockForWriting(const fs::path& file) {
    const fs::path lockFile = lockOf(file);
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw zenora::FileException(zenora::FileAccess::Write, file, errno);
    ::close(fd);
    auto lock = std::make_unique<zenora::ExclusiveFileLock>(lockFile, std::chrono::milliseconds(0));
    if (!lock->held()) throw zenora::FileException(zenora::FileAccess::Write, file, EBUSY);
    return lock;
}

// The files of pending credits of `roster` that no running copy holds, each with its lock now
// held by this copy.
std::vector<std::pair<fs::path, std::unique_ptr<zenora::ExclusiveFileLock>>> unheldFiles(const fs::path& roster) {
    std::vector<std::pair<fs::path, std::unique_ptr<zenora::ExclusiveFileLock>>> files;
    for (const fs::path& place : places(roster)) {
        std::error_code error;
        fs::directory_iterator entries(place, error);
        if (error) continue;
        for (const fs::directory_entry& entry : entries) {
            const fs::path file = entry.path();
            if (!isPendingFileOf(roster, file) || file == own().file) continue;
            if (!entry.is_regular_file(error)) continue;
            auto lock = std::make_unique<zenora::ExclusiveFileLock>(lockOf(file), std::chrono::milliseconds(0));
            // Held by a copy that runs, or in a folder where no lock can be made (and no file
            // removed): left for later.
            if (!lock->held()) continue;
            // Taken and removed by another copy just before the lock was had.
            if (!fs::is_regular_file(file, error)) continue;
            files.emplace_back(file, std::move(lock));
        }
    }
    return files;
}

// A name for this copy's file in `place` that no file has: one an earlier copy of the same
// process id left there is another copy's.
fs::path freeName(const fs::path& roster, const fs::path& place) {
    const std::string stem = roster.filename().string() + "." + std::to_string(::getpid());
    fs::path file = place / (stem + std::string(kSuffix));
    std::error_code error;
    for (int n = 2; fs::symlink_status(file, error).type() != fs::file_type::not_found && !error; ++n) {
        file = place / (stem + "-" + std::to_string(n) + std::string(kSuffix));
    }
    return file;
}

const std::string& attributeOf(const XML2Element& element, std::string_view name) {
    const auto found = element.getAttribute(name);
    if (!found) throw std::runtime_error("The element " + element.getName() + " has no attribute " + std::string(name));
    return found->getValue();
}

Astronaut astronautIn(const XML2Element& credit, std::string_view name, std::int32_t k) {
    const auto element = credit.getElement(name);
    if (!element) throw std::runtime_error("The credit number " + std::to_string(k) + " has no element " + std::string(name));
    return astronautOf(*element);
}

}  // namespace

std::string pendingCreditsDocument(const fs::path& roster, const std::vector<FlightCredit>& credits) {
    XML2Container document;
    document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document.addObject(std::make_shared<XML2Comment>("Zenora! AoV " + globals::znoVersion +
                                                     " Flight credits not yet written to the roster file"));
    auto root = std::make_shared<XML2Element>(std::string(kRootName));
    std::error_code error;
    const fs::path absolute = fs::absolute(roster, error);
    root->addObject(std::make_shared<XML2Attribute>("roster", (error ? roster : absolute).string()));
    for (const FlightCredit& credit : credits) {
        auto element = std::make_shared<XML2Element>("credit");
        element->addObject(std::make_shared<XML2Attribute>("missionrating", credit.missionRating));
        element->addObject(astronautElement(credit.flown, "flown"));
        element->addObject(astronautElement(credit.credited, "credited"));
        root->addObject(element);
    }
    document.addObject(root);
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    return document.getXML2String();
}

PendingCreditsText readPendingCredits(std::string_view text) {
    const XML2Container document(text, false, XML2Container::ParsingNotice::byCaller);
    const auto root = document.getElement(kRootName);
    if (!root) throw std::runtime_error("The file holds no " + std::string(kRootName) + " element");
    PendingCreditsText read{attributeOf(*root, "roster"), {}};
    const std::int32_t count = root->elementCount("credit");
    for (std::int32_t k = 1; k <= count; ++k) {
        const auto element = root->getElement("credit", k);
        if (!element) throw std::runtime_error("A credit element is missing");
        const FlightRecord rating = flightRecordOf("rating", attributeOf(*element, "missionrating"));
        if (!rating.value) throw std::runtime_error("The credit number " + std::to_string(k) + " " + rating.problem);
        read.credits.push_back({astronautIn(*element, "flown", k), astronautIn(*element, "credited", k), *rating.value});
    }
    return read;
}

fs::path keepPendingCredits(const fs::path& roster, const std::vector<FlightCredit>& credits) {
    OwnFile& mine = own();
    if (credits.empty()) {
        mine.drop();
        return {};
    }
    const std::string bytes = zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(pendingCreditsDocument(roster, credits));
    std::exception_ptr failure;
    for (const fs::path& place : places(roster)) {
        const fs::path file = mine.file.parent_path() == place ? mine.file : freeName(roster, place);
        try {
            if (place != roster.parent_path()) zenora::makeFolders(place);
            std::unique_ptr<zenora::ExclusiveFileLock> lock;
            if (file != mine.file) lock = lockForWriting(file);
            zenora::writeFileAtomic(file, bytes);
            if (lock) {
                mine.drop();
                mine = {file, std::move(lock)};
            }
            return file;
        } catch (const zenora::FileException&) {
            if (file != mine.file) removeQuietly(lockOf(file));
            failure = std::current_exception();
        }
    }
    std::rethrow_exception(failure);
}

bool creditsLeftFor(const fs::path& roster) { return !unheldFiles(roster).empty(); }

LeftCredits::LeftCredits(const fs::path& roster) {
    for (auto& [file, lock] : unheldFiles(roster)) {
        std::exception_ptr failure;
        try {
            PendingCreditsText read =
                readPendingCredits(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file)));
            // The user's own folder keeps the credits of every data folder's roster.
            if (file.parent_path() != roster.parent_path() && !sameFile(read.roster, roster)) continue;
            credits_.insert(credits_.end(), read.credits.begin(), read.credits.end());
            found_.push_back({file, std::move(lock)});
            continue;
        } catch (const zenora::FileException&) {
            // Not to be read by this user now: left for a later start.
            continue;
        } catch (...) {
            failure = std::current_exception();
        }
        // Damaged: kept aside and told.
        try {
            const fs::path kept = zenora::keepDamagedCopy(file);
            removeQuietly(lockOf(file));
            cautions_.push_back({"The flights kept in the file " + file.string() + " cannot be read.",
                                 zenora::failureCause(failure),
                                 "They are credited to no one. The file that could not be read is kept as " +
                                     kept.string() + "."});
        } catch (const zenora::FileException&) {
            // Cannot be moved aside: left for a later start.
        }
    }
}

LeftCredits::~LeftCredits() = default;
LeftCredits::LeftCredits(LeftCredits&&) noexcept = default;
LeftCredits& LeftCredits::operator=(LeftCredits&&) noexcept = default;

void LeftCredits::settle() {
    for (Found& found : found_) {
        if (found.file == own().file) continue;
        removeQuietly(found.file);
        removeQuietly(lockOf(found.file));
        found.lock.reset();
    }
    found_.clear();
}

}  // namespace roster
