#pragma once

// Flight credits that the roster file could not take yet (roster::holdFlightCredit) outlive the
// copy of the program that holds them. Each copy keeps the credits it holds in a file of pending
// credits of its own, written whole whenever they change; the credits a copy left when it ended
// without writing them (a crash, a power cut, a kill) are taken into the roster by the next
// start or save of any copy, and its file removed.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/mission/roster/roster_file.hpp"

namespace zenora {
class ExclusiveFileLock;
}

namespace roster {

// The folder of the user's configuration folder (zenora::userConfigFolder) that keeps pending
// credits when the roster file's own folder cannot be written.
inline constexpr std::string_view pendingCreditsFolderName = "Zenora! AoV Pending Credits";

// The text of a file of pending credits for the roster file `roster` (named in it, as the
// user's folder may keep credits for the rosters of several data folders), and the credits read
// back from one (what is wrong thrown as a std::exception that names it).
std::string pendingCreditsDocument(const std::filesystem::path& roster, const std::vector<FlightCredit>& credits);
struct PendingCreditsText {
    std::filesystem::path roster;
    std::vector<FlightCredit> credits;
};
PendingCreditsText readPendingCredits(std::string_view text);

// Writes `credits`, all this copy holds for the roster file `roster`, to this copy's file of
// pending credits: "<roster file's name>.<process id>.pending" beside the roster file, or, when
// that folder cannot take it, in pendingCreditsFolderName of the user's configuration folder.
// The file is written whole (zenora::writeFileAtomic), and this copy's file elsewhere, if any,
// removed once it is. No credits: the file is removed. Returns the file written (empty for
// none); throws zenora::FileException of the last place tried when neither can take it, the
// earlier file then left as it was. From its first file on, this copy holds a lock on
// "<file>.lock" for as long as it runs, so that other copies tell its file from one left by a
// copy that no longer runs.
std::filesystem::path keepPendingCredits(const std::filesystem::path& roster, const std::vector<FlightCredit>& credits);

// The credits that copies no longer running left for the roster file `roster`, in the places
// keepPendingCredits writes. Each file found stays locked against the other copies while this
// object lives, and is removed by settle() once its credits are safe elsewhere (in this copy's
// own file of pending credits, or in the roster file).
class LeftCredits {
public:
    explicit LeftCredits(const std::filesystem::path& roster);
    ~LeftCredits();
    LeftCredits(LeftCredits&&) noexcept;
    LeftCredits& operator=(LeftCredits&&) noexcept;

    bool empty() const { return credits_.empty() && cautions_.empty(); }
    const std::vector<FlightCredit>& credits() const { return credits_; }
    // One caution for each file found that could not be read: it is kept aside
    // ("<name>.damaged", numbered after the first) and what it held told as lost.
    const std::vector<std::vector<std::string>>& cautions() const { return cautions_; }
    // Removes the files whose credits were taken, and gives up their locks.
    void settle();

private:
    struct Found {
        std::filesystem::path file;
        std::unique_ptr<zenora::ExclusiveFileLock> lock;
    };
    std::vector<Found> found_;
    std::vector<FlightCredit> credits_;
    std::vector<std::vector<std::string>> cautions_;
};

// Whether copies no longer running left credits for `roster` (the files are only looked at).
bool creditsLeftFor(const std::filesystem::path& roster);

}  // namespace roster
