#pragma once

// The roster file "roster.xml" in the data folder's xml folder: one `astronaut` element per
// astronaut, every field an attribute, inside the root element `roster`. The last attribute,
// `id`, is who the astronaut is (roster::Astronaut::id); earlier versions write none.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/mission/roster/roster.hpp"

namespace zenora::xml {
class XML2Element;
}

namespace roster {

inline constexpr std::string_view rosterFileName = "roster.xml";

// Where the roster file is read from and written to: the data folder's "xml/roster.xml"
// (found whatever its letter case).
std::filesystem::path rosterFilePath();

enum class ReadResult {
    Complete,
    MissingFile,   // the file does not exist
    XmlError,      // not well-formed XML
    MissingItem,   // no roster element, an attribute missing, an empty file, unreadable file
    OutOfBounds,
    OutOfMemory,
    Other,
    AstronautsSetAside,  // read, but some astronauts could not be and are left out
};

// Replaces the in-memory roster by the one in `text`. An astronaut that cannot be read (an
// attribute missing, a figure that is no number, figures no mission could be flown with, a count
// of missions or a rating no flights make) is left out and the others are kept:
// AstronautsSetAside, and `failure` names each one left out with the attribute and its value, one
// line each. On any other failure the roster is left empty (count
// and lists agree) and `failure`, when given, receives what went wrong (else it is reset).
// An astronaut the file gives no identifier (an earlier version wrote it) takes that of the
// astronaut of the roster in memory he is (roster::samePerson, namesakes told apart by body),
// else a new one. Leaves globals::selectedNumAstro as it is. Shows nothing.
ReadResult readRoster(std::string_view text, std::exception_ptr* failure = nullptr);

// Whether `id` is one that this run gave an astronaut whom a roster file (of an earlier version)
// gave none, and no astronaut of the roster in memory was: who he was before is not known, so one
// that a saved mission knows by another identifier may still be he.
bool identifierGivenAtRead(std::string_view id);

// The whole file text of the in-memory roster, carriage-return line breaks.
std::string rosterDocument();

// One astronaut as an element of ours: the roster file's attributes (name, age, ... status, id)
// on an element named `tag`; and the astronaut read back from such an element, held to the limits
// of a roster row (what is wrong thrown as a std::runtime_error whose text names the astronaut,
// the attribute and its value).
std::shared_ptr<zenora::xml::XML2Element> astronautElement(const Astronaut& entry, std::string_view tag);
Astronaut astronautOf(const zenora::xml::XML2Element& element);

// The roster in memory holds changes of the user's that the roster file could not take (its
// folder read-only, the disk full): until a save succeeds, loads keep the roster in memory
// (taking in only what another copy wrote to the file since) rather than read the file over it,
// so nothing the user entered is lost while the program runs.
void keepUnsavedChanges(bool kept = true);
bool holdsUnsavedChanges();

// Counts this copy among the users of the data folder for as long as it runs (called at
// start-up), so that copies sharing the folder know of each other: the first roster write while
// another copy runs tells the user once.
void joinDataFolderUsers();

// The message for a save that could not write the roster file: "Zenora! cannot save the
// roster.", the file and the cause, and `consequence` (what becomes of the changes).
std::string rosterNotSavedText(std::exception_ptr failure, std::string_view consequence);

// What a failed roster save tells of its cause: the file and the system's cause
// (zenora::fileFailureLines), or that another copy of the program is saving the roster at this
// moment when it kept the file's write lock past the wait. Empty for a failure that is no file's.
std::vector<std::string> rosterFailureLines(std::exception_ptr failure);

// A flight credited to an astronaut of the roster in memory (by a mission report), held until
// the roster file takes it. The credit adds to the figures the file holds when it is written:
// a flight that another copy credited to him meanwhile counts as well, and an astronaut that
// another copy retired meanwhile is not written back (the user is told the flight went to no one).
// The credit follows the astronaut by his identifier (Astronaut::id, carried by both rows), so
// that an edit of his name or body by either copy keeps it his.
struct FlightCredit {
    Astronaut flown;     // as the roster held him before the credit
    Astronaut credited;  // with the flight: one more mission, its hours, "Flown", the new rating
    std::int32_t missionRating = 0;  // the flight's own rating, folded into his

    // Who was credited.
    const std::string& astronautId() const { return flown.id; }
};

// His rating with a flight's rating folded in: the mean of the two, the fraction dropped.
std::int32_t foldedRating(std::int32_t rating, std::int32_t missionRating);

// Holds `credit`, already shown by the roster in memory, until a save writes the roster file;
// withdrawFlightCredit lets that credit go again (its astronaut and flight, found among those held
// by who he is and the figures of the flight): its figures come off him wherever he stands now,
// and the credits held besides (another flight of his, one a save took from a copy no longer
// running) stay on him and held. Loads and saves that take in another copy's changes keep each
// held credit on its astronaut, found by who he is (roster::samePerson); the credits of one
// astronaut add up however many are held. A save lets go the credits it wrote; one whose
// astronaut the file does not take (kept off for his name) stays held until a save writes him.
// keepUnsavedChanges(false) lets every one go. The credits held are kept whole in this copy's
// file of pending credits (roster::keepPendingCredits) whenever they change, so that they
// outlive the program; each save (and the start-up, takeInLeftCredits) adds the credits that a
// copy no longer running left in such a file.
void holdFlightCredit(const FlightCredit& credit);
void withdrawFlightCredit(const FlightCredit& credit);

// Nothing when `credit` is no longer held (a save wrote it); else why the roster file did not
// take it, in lines: that neither the astronaut nor his flight is written to it, why (another
// copy wrote another astronaut of his name to it), and how the user has both written.
std::optional<std::vector<std::string>> creditNotWritten(const FlightCredit& credit);

// At the quit, once its save has written what the roster file takes: the flights still held,
// whose astronauts the file did not take, are lost with the program. Nothing when none is held;
// else the question whether to quit anyway and its detail (each astronaut, his flights and why
// the file does not take him, and the steps that have them written: a rename in Flight
// Assignments, after Simulation > Reset when he flies the mission set up). keepUnsavedChanges(false)
// then lets them go, with this copy's file of pending credits. At an end no one can answer (a
// signal), what is told instead: that they are lost, and each astronaut's flights and why.
struct CreditsLostAtQuit {
    std::string question;
    std::string detail;
    std::string atEnd;
    std::string atEndDetail;
};
std::optional<CreditsLostAtQuit> creditsLostAtQuit();

// Whether the file that keeps the held credits (heldCreditsFile) is in the user's own
// configuration folder, the roster file's folder having refused it: only a start of the program
// by the same user, with the same configuration folder, finds it there.
bool heldCreditsInUsersFolder();

// The file that keeps the credits held now against the end of the program; empty when none is
// held or no place could take them, and then heldCreditsNotKept says why (null when none held).
std::filesystem::path heldCreditsFile();
std::exception_ptr heldCreditsNotKept();

// At start-up, once the roster is read: when a copy of the program that no longer runs left
// flight credits for the roster file (a crash, a kill), they are written to it by a save
// (reportMethods::saveRoster, which tells what found no one). A file that cannot take them yet
// leaves them held, kept in this copy's own file of pending credits, and nothing is told: the
// next save, the quit or the next start writes them.
void takeInLeftCredits();

}  // namespace roster

namespace globals {

// Reads the roster file into the roster. A failure is shown in one message with the stop icon,
// and the roster stays empty until a good file is read or an astronaut added (a mission cannot
// start meanwhile); the program goes on. A missing file is told as a missing file of the
// program's. A file that is there but cannot be read (no rights, a folder in its place, too big
// for the memory left) is told by its name and the cause and left as it is; the next save reads
// it again and moves it aside before it writes unless it now reads sound (saveRoster). A file that was read but did not load is
// kept beside at once by zenora::copyDamagedFile ("roster.xml.damaged", numbered after the
// first) and replaced by the astronauts read (none, or the sound ones) before the message is
// shown; the message names the file, the cause and the copy kept. When the replacement cannot
// be written the file stays as it is, without a copy, and the next save moves it aside first. Astronauts that cannot be read (roster::readRoster) are named in the message and
// left out with the file kept aside; the others stay. While the roster holds unsaved changes
// (roster::keepUnsavedChanges) the roster stays as it is, with only what another copy has
// written to the file since this copy last read or wrote it taken in; nothing is told but a
// held flight credit whose astronaut the other copy retired (roster::holdFlightCredit).
// A file that gives some astronaut no identifier is written again at once with the ones given
// (when nobody changed it since and it can be written). The mission's astronaut
// (globals::selectedNumAstro) stays the same person (roster::matchAstronauts), wherever the read
// moves him; one no longer on the roster (another copy
// retired him) gives his place to the first astronaut, as a retirement here does, and a mission
// set up for him says which astronaut it has now. Returns false after a failure.
bool loadAstroRoster(const std::filesystem::path& file = roster::rosterFilePath());

}  // namespace globals

namespace reportMethods {

// Writes the whole in-memory roster to the roster file, replacing it whole (the old file stays
// intact when anything fails). A roster file that the last load left as it is, is read again:
// when it reads sound by now (its rights given back), its astronauts are put before those in
// memory (added meanwhile) and all are written; else it is first moved aside
// ("roster.xml.damaged", numbered after the first) and a caution message says where; one
// that is there but cannot be read is not written over (zenora::UserFileGuard::beforeSave).
// Throws the failure to its caller (zenora::FileException when the file cannot be moved or
// written or another copy keeps it locked, zenora::OutOfBoundsException when the roster lists
// disagree); a caution of the save (a file moved aside, a flight credited to no one) is shown
// once the lock is given up, before the failure reaches the caller. Several copies may share
// the file: under a lock file beside it ("roster.xml.lock"),
// the file is read as it is now, what another copy changed in it since this copy last read or
// wrote it is taken into the roster (roster::mergeRosters), and the result is written, so no
// write drops another copy's astronauts. A file that no longer reads cleanly by then (a row this
// version sets aside, an XML slip) is kept beside first ("roster.xml.damaged", numbered after
// the first; the save writes nothing when no copy can be kept), its astronauts that read are
// taken in, and a caution tells what was set aside and where the file is kept. The flight credits
// that copies no longer running left (roster::holdFlightCredit) are added before the write. Once
// written the roster holds no unsaved changes but an astronaut the file does not take (another
// astronaut of his name written to it meanwhile, told once) and the flights held on him, which
// stay held and kept in this copy's file of pending credits until a save writes him.
void saveRoster(const std::filesystem::path& file = roster::rosterFilePath());

}  // namespace reportMethods
