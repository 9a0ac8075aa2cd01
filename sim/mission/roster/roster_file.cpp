#include "sim/mission/roster/roster_file.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/file_lock.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/user_files.hpp"
#include "platform/services/services.hpp"
#include "sim/mission/roster/applicant.hpp"
#include "sim/mission/roster/pending_credits.hpp"
#include "sim/mission/roster/roster.hpp"
#include "sim/state/globals.hpp"
#include "platform/base/failure_messages.hpp"
#include "xml/container.hpp"
#include "xml/toolkit_globals.hpp"

namespace roster {

namespace {

using zenora::xml::XML2Attribute;
using zenora::xml::XML2Comment;
using zenora::xml::XML2Container;
using zenora::xml::XML2Element;
using zenora::xml::XML2PInstruction;

constexpr std::string_view fieldListComment =
    "astronaut - name; age - in years; sex - m,f, height - in meters, weight - in kg; "
    "flighthours; missions; rating; status - In Training, Flown, Grounded";

// Who the astronaut is (roster::Astronaut::id). Written last: a version that does not know it
// reads the row as before, and drops it when it writes the file.
constexpr std::string_view kIdentifier = "id";

// The whole file text of these astronauts, carriage-return line breaks.
std::string documentOf(const std::vector<Astronaut>& entries);

struct MissingItem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text as a whole holds no roster: `lack` ends the sentence "the file ...", which names the
// file once it is known (namingFile).
struct NoRoster : MissingItem {
    explicit NoRoster(std::string_view what) : MissingItem("the file " + std::string(what)), lack(what) {}
    std::string lack;
};

const std::string& attribute(const XML2Element& element, std::string_view name) {
    auto found = element.getAttribute(name);
    if (!found) throw MissingItem(std::string(name));
    return found->getValue();
}

// An astronaut no mission could be flown with: a figure that is no number, figures no body flies
// with, or a count of missions or a rating no flights make. He is set aside, as one the program
// cannot have written.
struct UnflyableAstronaut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A figure of the astronaut the way hand-edited roster files have always been read (the leading
// number, the rest ignored), refused when the text holds no number ("", "tall", "nan").
double figure(const XML2Element& element, std::string_view name) {
    const std::string& text = attribute(element, name);
    if (const std::optional<double> value = figureOf(text)) return *value;
    throw UnflyableAstronaut("The astronaut " + attribute(element, "name") + " has no number for " + std::string(name) +
                             ": " + std::string(name) + "=\"" + text + "\"");
}

// The count of missions or the rating, refused when no flights can have made it.
std::int32_t flightRecord(const XML2Element& element, std::string_view name) {
    const FlightRecord record = flightRecordOf(name, attribute(element, name));
    if (!record.value) throw UnflyableAstronaut("The astronaut " + attribute(element, "name") + " " + record.problem);
    return *record.value;
}

bool blank(std::string_view text) {
    for (char c : text) {
        if (!zenora::xml::XML2ToolkitGlobals::isWhiteSpace(c)) return false;
    }
    return true;
}

// One astronaut of the file, or the line that tells why he is set aside (an attribute missing, a
// figure that is no number, figures no body flies with, a flight record no flights make).
Astronaut readAstronaut(const XML2Element& element) {
    Astronaut entry;
    entry.name = attribute(element, "name");
    entry.age = figure(element, "age");
    entry.sex = attribute(element, "sex");
    entry.heightM = figure(element, "height");
    entry.weightKg = figure(element, "weight");
    entry.flightHours = figure(element, "flighthours");
    // Held to the limits earlier versions wrote him within, not to those of a figure typed now.
    if (const auto why = unflyableFigures(entry.age, entry.heightM, entry.weightKg, entry.flightHours, entry.sex,
                                          FigureUnits::roster, kNoneTyped)) {
        throw UnflyableAstronaut("The astronaut " + entry.name + " cannot fly: " + *why);
    }
    entry.missions = flightRecord(element, "missions");
    entry.rating = flightRecord(element, "rating");
    entry.status = attribute(element, "status");
    if (const auto id = element.getAttribute(kIdentifier)) {
        const std::string& text = id->getValue();
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) entry.id = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }
    return entry;
}

// Appends the file's astronauts; each one that cannot be read is left out and told by a line of
// `setAside`.
void readAll(std::string_view text, std::vector<std::string>& setAside, std::vector<Astronaut>& entries) {
    // An empty file holds no roster element: a missing item, not an XML error.
    if (blank(text)) throw NoRoster("is empty");
    // A failure is told once by the caller, with the file's name and what became of it.
    XML2Container document(text, false, XML2Container::ParsingNotice::byCaller);
    auto root = document.getElement("roster");
    if (!root) throw NoRoster("holds no roster element");
    const std::int32_t count = root->elementCount("astronaut");
    for (std::int32_t k = 1; k <= count; ++k) {
        auto element = root->getElement("astronaut", k);
        if (!element) throw MissingItem("an astronaut element is missing");
        try {
            entries.push_back(readAstronaut(*element));
        } catch (const MissingItem& e) {
            const auto name = element->getAttribute("name");
            setAside.push_back("The astronaut " + (name ? name->getValue() : "number " + std::to_string(k)) +
                               " has no attribute " + e.what());
        } catch (const UnflyableAstronaut& e) {
            setAside.emplace_back(e.what());
        }
    }
}

// One message: the first line, the others as its detail.
void show(platform::MessageKind kind, const std::vector<std::string>& lines) {
    std::string rest;
    for (std::size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? "\n" : "") + lines[i];
    try {
        platform::dialogs().showMessage(kind, lines.front(), rest);
    } catch (const zenora::NilObjectException&) {
        // No dialog service: nothing to show the message on.
    }
}

// What the last read of the roster file left for its saves.
zenora::UserFileGuard& fileGuard() {
    static zenora::UserFileGuard guard;
    return guard;
}

// Set while the roster in memory holds changes the file could not take.
bool unsavedChanges = false;

// The roster file as this copy last read or wrote it: what another copy changed in it since
// then is told apart from what this copy changed.
struct KnownFile {
    std::filesystem::path file;
    std::vector<Astronaut> entries;
};
std::optional<KnownFile> lastKnown;

void know(const std::filesystem::path& file) { lastKnown = KnownFile{file, all()}; }
void know(const std::filesystem::path& file, std::vector<Astronaut> asWritten) {
    lastKnown = KnownFile{file, std::move(asWritten)};
}

// The identifiers given by this run to astronauts that a roster file gave none, not taken from
// the roster in memory (identifierGivenAtRead).
std::set<std::string, std::less<>> givenAtRead;

// Gives each astronaut of `read` that the file gives no identifier (or one a row before him has)
// one: that of the astronaut of `known` he is (samePerson, told apart from namesakes by body),
// else a new one. A file an earlier version wrote read again keeps its astronauts who they were.
void giveIdentifiers(std::vector<Astronaut>& read, const std::vector<Astronaut>& known) {
    std::set<std::string, std::less<>> used;
    std::vector<std::size_t> without;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i].id.empty() || !used.insert(read[i].id).second) {
            read[i].id.clear();
            without.push_back(i);
        }
    }
    if (without.empty()) return;
    std::vector<Astronaut> unnamed;
    for (const std::size_t i : without) unnamed.push_back(read[i]);
    std::vector<Astronaut> free;
    for (const Astronaut& a : known) {
        if (!a.id.empty() && !used.contains(a.id)) free.push_back(a);
    }
    const std::vector<std::optional<std::size_t>> match = matchAstronauts(unnamed, free);
    for (std::size_t k = 0; k < without.size(); ++k) {
        read[without[k]].id = match[k] ? free[*match[k]].id : newIdentifier();
        if (!match[k]) givenAtRead.insert(read[without[k]].id);
    }
}

bool givesEveryIdentifier(const std::vector<Astronaut>& asWritten) {
    return std::none_of(asWritten.begin(), asWritten.end(), [](const Astronaut& a) { return a.id.empty(); });
}

// readRoster, the astronauts without an identifier given those of `known` (giveIdentifiers);
// `asWritten`, when given, receives the astronauts as the file gives them.
ReadResult readRosterAs(std::string_view text, std::exception_ptr* failure, const std::vector<Astronaut>& known,
                        std::vector<Astronaut>* asWritten) {
    clear();
    std::exception_ptr caught;
    std::vector<std::string> setAside;
    std::vector<Astronaut> entries;
    try {
        readAll(text, setAside, entries);
    } catch (...) {
        caught = std::current_exception();
    }
    if (!caught) {
        if (asWritten != nullptr) *asWritten = entries;
        giveIdentifiers(entries, known);
        for (const Astronaut& entry : entries) append(entry);
    }
    if (!caught && !setAside.empty()) {
        // The cause names every astronaut left out, one line each.
        std::string lines;
        for (const std::string& line : setAside) {
            lines += (lines.empty() ? "" : "\n") + line + (line.ends_with('.') ? "" : ".");
        }
        if (failure != nullptr) *failure = std::make_exception_ptr(UnflyableAstronaut(lines));
        return ReadResult::AstronautsSetAside;
    }
    if (failure != nullptr) *failure = caught;
    if (!caught) return ReadResult::Complete;
    clear();
    try {
        std::rethrow_exception(caught);
    } catch (const MissingItem&) {
        return ReadResult::MissingItem;
    } catch (...) {
    }
    switch (zenora::classifyFailure(caught)) {
        case zenora::FailureKind::NilObject: return ReadResult::MissingItem;
        case zenora::FailureKind::OutOfBounds: return ReadResult::OutOfBounds;
        case zenora::FailureKind::OutOfMemory: return ReadResult::OutOfMemory;
        case zenora::FailureKind::XmlSyntax: return ReadResult::XmlError;
        default: return ReadResult::Other;
    }
}

std::exception_ptr namingFile(std::exception_ptr failure, const std::filesystem::path& file);

// The roster file as it is now, read without touching the roster: the astronauts that read,
// a line for each one set aside, or the failure of a text that holds no roster.
struct RosterNow {
    std::vector<Astronaut> entries;
    std::vector<std::string> setAside;
    std::exception_ptr failure;

    bool sound() const { return !failure && setAside.empty(); }
};

// Nothing when the file is not there or cannot be read (the load or the save tells that in its
// own way).
std::optional<RosterNow> rosterIn(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::string text;
    try {
        text = zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file));
    } catch (...) {
        return std::nullopt;
    }
    RosterNow now;
    try {
        readAll(text, now.setAside, now.entries);
    } catch (...) {
        now = RosterNow{{}, {}, std::current_exception()};
    }
    return now;
}

// The astronauts of `file` when it is there and reads sound.
std::optional<std::vector<Astronaut>> soundRosterIn(const std::filesystem::path& file) {
    std::optional<RosterNow> now = rosterIn(file);
    if (!now || !now->sound()) return std::nullopt;
    return std::move(now->entries);
}

// A flight credit not yet in the roster file, with the figures it left its astronaut with in
// memory (`shown`) and the ones he had there without it (`without`).
struct HeldCredit {
    FlightCredit credit;
    Astronaut without;
    Astronaut shown;
};
std::vector<HeldCredit> heldCredits;

// Where the held credits are kept against the end of the program (pending_credits.hpp), and why
// they are not when no place took them.
std::filesystem::path pendingFile;
std::exception_ptr pendingFailure;

// Credits that a copy no longer running left, taken into the roster in memory by this copy but
// not yet safe in this copy's own file or the roster file: their files stay locked until then.
std::vector<LeftCredits> unsettled;

void settleLeftCredits() {
    for (LeftCredits& left : unsettled) left.settle();
    unsettled.clear();
}

// The roster file the held credits are for: the one this copy last read or wrote.
std::filesystem::path heldRosterFile();

// Keeps the credits held now in this copy's file of pending credits (none held: the file goes).
void keepHeldCredits() {
    std::vector<FlightCredit> credits;
    for (const HeldCredit& held : heldCredits) credits.push_back(held.credit);
    try {
        pendingFile = keepPendingCredits(heldRosterFile(), credits);
        pendingFailure = nullptr;
        if (!credits.empty()) settleLeftCredits();
    } catch (...) {
        pendingFailure = std::current_exception();
    }
}

// Where the astronaut of a held credit stands in `list`, whatever name or body any copy gave him
// since (samePerson).
std::optional<std::size_t> placeOfPerson(const std::vector<Astronaut>& list, const Astronaut& who) {
    return matchAstronauts({who}, list).front();
}

// Which figures of a held credit were taken out of this copy's roster for a merge; a figure the
// user changed since the credit stays his own and is not credited again.
struct TakenOut {
    bool found = false;
    bool missions = false;
    bool hours = false;
    bool rating = false;
    bool status = false;
};

// Newest first: the credits of one astronaut are taken out in the reverse of the order they
// were put in, each from the figures the one after it left, so that however many he has, all come
// out and each goes back (putBackCredits, oldest first) onto what the other writer left.
std::vector<TakenOut> takeOutCredits(std::vector<Astronaut>& ours) {
    std::vector<TakenOut> taken(heldCredits.size());
    for (std::size_t c = heldCredits.size(); c-- > 0;) {
        const HeldCredit& held = heldCredits[c];
        const std::optional<std::size_t> at = placeOfPerson(ours, held.shown);
        if (!at) continue;
        Astronaut& a = ours[*at];
        const auto out = [](auto& figure, const auto& shown, const auto& without) {
            if (figure != shown) return false;
            figure = without;
            return true;
        };
        taken[c] = {true, out(a.missions, held.shown.missions, held.without.missions),
                    out(a.flightHours, held.shown.flightHours, held.without.flightHours),
                    out(a.rating, held.shown.rating, held.without.rating),
                    out(a.status, held.shown.status, held.without.status)};
    }
    return taken;
}

// Adds the flight of `credit` to astronaut `a`: each figure `which` names.
void addCredit(Astronaut& a, const FlightCredit& credit, const TakenOut& which) {
    if (which.missions) {
        const std::int32_t added = credit.credited.missions - credit.flown.missions;
        if (a.missions <= std::numeric_limits<std::int32_t>::max() - added) a.missions += added;
    }
    if (which.hours) {
        a.flightHours = std::min(a.flightHours + (credit.credited.flightHours - credit.flown.flightHours),
                                 std::max(a.flightHours, kMostFlightHours));
    }
    if (which.rating) a.rating = foldedRating(a.rating, credit.missionRating);
    if (which.status) a.status = credit.credited.status;
}

// Adds each credit taken out to the figures of the merged roster; returns the astronauts whose
// credit found no one (retired by the other copy). A credit whose astronaut this copy no longer
// holds (retired here) is let go with him.
std::vector<Astronaut> putBackCredits(std::vector<Astronaut>& merged, const std::vector<TakenOut>& taken) {
    std::vector<Astronaut> lost;
    std::vector<HeldCredit> kept;
    for (std::size_t c = 0; c < heldCredits.size(); ++c) {
        HeldCredit held = heldCredits[c];
        if (!taken[c].found) continue;
        const std::optional<std::size_t> at = placeOfPerson(merged, held.shown);
        if (!at) {
            lost.push_back(held.shown);
            continue;
        }
        Astronaut& a = merged[*at];
        held.without = a;
        addCredit(a, held.credit, taken[c]);
        held.shown = a;
        kept.push_back(held);
    }
    const bool dropped = kept.size() != heldCredits.size();
    heldCredits = std::move(kept);
    if (dropped) keepHeldCredits();
    return lost;
}

// The caution for a flight whose astronaut another copy retired before the roster file took it.
std::vector<std::string> creditLostLines(const std::string& name) {
    return {"The flight of " + name + " is credited to no one.",
            "Another copy of Zenora! retired " + name +
                " from the roster before the flight was written to the roster file, so the roster keeps the "
                "retirement."};
}

// The astronauts whose held credit the last take-in told as credited to no one.
std::vector<Astronaut> creditsToldLost;

// Takes into the roster what another writer changed in the roster file since this copy last read
// or wrote it, `now` being what it holds now; a held flight credit is added to that. Returns the
// caution lines of each credit that found no one.
std::vector<std::vector<std::string>> takeIn(const std::vector<Astronaut>& now) {
    if (now == lastKnown->entries) return {};
    std::vector<Astronaut> ours = all();
    const std::vector<TakenOut> taken = takeOutCredits(ours);
    std::vector<Astronaut> merged = mergeRosters(lastKnown->entries, now, ours, globals::selectedNumAstro);
    std::vector<std::vector<std::string>> cautions;
    creditsToldLost = putBackCredits(merged, taken);
    for (const Astronaut& lost : creditsToldLost) cautions.push_back(creditLostLines(lost.name));
    replaceAll(merged);
    lastKnown->entries = now;
    return cautions;
}

// Whether `file` is the one this copy last read or wrote: only then can what another writer
// changed in it be told apart from this copy's changes.
bool knows(const std::filesystem::path& file) { return lastKnown && lastKnown->file == file; }

// What another copy wrote to `file` since this copy last read or wrote it, taken in when the file
// reads sound (takeIn).
std::vector<std::vector<std::string>> takeInOtherWriters(const std::filesystem::path& file) {
    creditsToldLost.clear();
    if (!knows(file)) return {};
    const std::optional<std::vector<Astronaut>> now = soundRosterIn(file);
    if (!now) return {};
    return takeIn(*now);
}

// At a save, under the roster's write lock: the roster file as another writer left it since this
// copy last read or wrote it. One that reads sound is taken in (takeIn). One that no longer does
// (an earlier version's row this version sets aside, a hand edit's slip) is met as a load meets
// it: a copy is kept beside it ("roster.xml.damaged", numbered after the first) before the save
// writes over it, the astronauts that read are taken in as from a sound file (none when the text
// holds no roster: the roster is written as this copy holds it), and a caution says what was set
// aside and where the file is kept. Throws zenora::FileException when no copy can be kept: the
// save then writes nothing.
std::vector<std::vector<std::string>> meetFileAtSave(const std::filesystem::path& file) {
    creditsToldLost.clear();
    if (!knows(file)) return {};
    std::optional<RosterNow> now = rosterIn(file);
    if (!now) return {};
    if (now->sound()) return takeIn(now->entries);
    const std::filesystem::path kept = zenora::copyDamagedFile(file);
    std::vector<std::string> told;
    if (now->failure) {
        told = {"The roster file " + file.string() + " cannot be read.",
                zenora::failureCause(namingFile(now->failure, file)),
                "The roster is saved as this copy of Zenora! holds it."};
    } else {
        told = {"Some astronauts in the roster file " + file.string() + " cannot be read."};
        for (const std::string& line : now->setAside) told.push_back(line + (line.ends_with('.') ? "" : "."));
        told.emplace_back("They are left off the roster; the other astronauts of the file are kept.");
    }
    told.push_back("The file that could not be read is kept as " + kept.string() + ".");
    std::vector<std::vector<std::string>> cautions = {told};
    if (!now->failure) {
        for (std::vector<std::string>& caution : takeIn(now->entries)) cautions.push_back(std::move(caution));
    }
    return cautions;
}

// An astronaut as the messages of one kept off the roster file name him: his name and age.
std::string keptOffName(const Astronaut& a) { return a.name + " (" + zenora::formatDouble(a.age) + " years old)"; }

// The caution for a flight that a copy no longer running left, whose astronaut the roster
// (`entries`) does not hold: retired meanwhile, or never written to the file, another astronaut of
// his name standing on it (keptOffTheFile) when that copy ended.
std::vector<std::string> leftCreditLostLines(const Astronaut& flown, const std::vector<Astronaut>& entries) {
    const bool namesake = std::any_of(entries.begin(), entries.end(),
                                      [&flown](const Astronaut& a) { return sameName(a.name, flown.name); });
    if (!namesake) return creditLostLines(flown.name);
    return {"The flight of " + flown.name + " is credited to no one.",
            "The roster file does not hold the " + keptOffName(flown) + " who flew it: the " + flown.name +
                " it holds is another astronaut. He was kept off the file for his name and the copy of Zenora! that "
                "kept the flight ended before he was renamed, or he was retired from the roster."};
}

// At a save, under the roster's write lock: the credits that copies no longer running left for
// `file` (LeftCredits) are added to their astronauts in memory and held like this copy's own, so
// that this save writes them; the files they came from go once this copy's own file of pending
// credits or the roster file has them. Returns the cautions of credits that found no one and of
// files that could not be read.
std::vector<std::vector<std::string>> addLeftCredits(const std::filesystem::path& file) {
    if (!knows(file)) return {};
    LeftCredits left(file);
    std::vector<std::vector<std::string>> cautions = left.cautions();
    if (left.empty()) return cautions;
    std::vector<Astronaut> entries = all();
    for (const FlightCredit& credit : left.credits()) {
        const std::optional<std::size_t> at = placeOfPerson(entries, credit.flown);
        if (!at) {
            cautions.push_back(leftCreditLostLines(credit.flown, entries));
            continue;
        }
        Astronaut& a = entries[*at];
        const Astronaut without = a;
        addCredit(a, credit, {true, true, true, true, true});
        heldCredits.push_back({credit, without, a});
    }
    replaceAll(entries);
    unsettled.push_back(std::move(left));
    keepHeldCredits();
    return cautions;
}

// The astronauts already told as kept off the file for their name (keptOffTheFile), by identifier.
std::set<std::string, std::less<>> toldKeptOff;

// Why the roster file does not take astronaut `a`: another copy wrote another astronaut of his
// name to it (keptOffTheFile), or, for none of his name there, that it does not hold him.
std::string keptOffReason(const Astronaut& a) {
    const bool namesake = lastKnown && std::any_of(lastKnown->entries.begin(), lastKnown->entries.end(),
                                                   [&a](const Astronaut& b) { return sameName(a.name, b.name); });
    if (!namesake) return "The roster file does not hold him.";
    return "Another copy of Zenora! has written another astronaut named " + a.name +
           " to it, and the roster keeps one astronaut to a name.";
}

// Whether astronaut `a` flies the mission set up: Flight Assignments changes him only once that
// mission is reset.
bool fliesTheMission(const Astronaut& a) { return fliesNow(placeOf(a)); }

// The first step of a rename, for an astronaut who flies the mission set up.
constexpr std::string_view kResetFirst = "choose Simulation > Reset, then ";

// The steps that give astronaut `a` a name of his own and have a save write him: Flight
// Assignments changes no astronaut while he flies the mission set up.
std::string renameSteps(const Astronaut& a) {
    return std::string(fliesTheMission(a) ? kResetFirst : "") +
           "in Edit > Flight Assignments double-click his row, type a name of his own under Full Name, press "
           "Submit and press Save";
}

// The caution for astronaut `a`, kept off the roster file because another copy wrote an
// astronaut of his name to it meanwhile.
std::vector<std::string> keptOffLines(const Astronaut& a) {
    const std::string who = keptOffName(a);
    return {"Astronaut " + who + " is not written to the roster file.",
            "Another copy of Zenora! has written another astronaut named " + a.name +
                " to it, and the roster keeps one astronaut to a name. This copy keeps " + who +
                " on its roster until Zenora! quits. To have him written, " + renameSteps(a) + "."};
}

// Where the held credit of this astronaut and flight stands among those held, the newest first.
std::optional<std::size_t> heldPlaceOf(const FlightCredit& credit) {
    for (std::size_t c = heldCredits.size(); c-- > 0;) {
        const FlightCredit& held = heldCredits[c].credit;
        if (held.astronautId() == credit.astronautId() && held.flown == credit.flown &&
            held.credited == credit.credited && held.missionRating == credit.missionRating) {
            return c;
        }
    }
    return std::nullopt;
}

// The astronauts of the roster in memory the file takes: all but those whose name the file
// (`file`, as it is now) holds for another astronaut (roster::nameHeldByAnother); those stay in
// memory, each told once (`cautions`).
std::vector<Astronaut> keptOffTheFile(const std::vector<Astronaut>& file, std::vector<std::vector<std::string>>& cautions,
                                      bool& someKeptOff) {
    const std::vector<Astronaut> ours = all();
    const std::vector<bool> held = nameHeldByAnother(ours, file);
    std::vector<Astronaut> written;
    someKeptOff = false;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (!held[i]) {
            written.push_back(ours[i]);
            continue;
        }
        someKeptOff = true;
        if (toldKeptOff.insert(ours[i].id).second) cautions.push_back(keptOffLines(ours[i]));
    }
    return written;
}

// After a save wrote `written` to the roster file: the held credits it wrote go, with the files
// of pending credits they came from. A credit whose astronaut the file did not take (kept off for
// his name, keptOffTheFile) stays held on him, kept in this copy's file of pending credits, until
// a save writes him; one whose astronaut this copy retired meanwhile goes with him. While an
// astronaut or a credit stays off the file, the roster holds changes the file could not take.
void letWrittenCreditsGo(const std::vector<Astronaut>& written, bool someKeptOff) {
    const std::vector<Astronaut> ours = all();
    std::vector<HeldCredit> unwritten;
    for (const HeldCredit& held : heldCredits) {
        if (!placeOfPerson(written, held.shown) && placeOfPerson(ours, held.shown)) unwritten.push_back(held);
    }
    const bool changed = unwritten.size() != heldCredits.size();
    heldCredits = std::move(unwritten);
    unsavedChanges = someKeptOff || !heldCredits.empty();
    if (changed) keepHeldCredits();
    // The credits taken from other copies' files are in the roster file now, or kept in this
    // copy's own file with the ones still held.
    if (heldCredits.empty() || !pendingFailure) settleLeftCredits();
}

// A save that found the roster's write lock kept by another copy past the wait.
struct RosterFileBusy : zenora::FileException {
    explicit RosterFileBusy(const std::filesystem::path& file)
        : zenora::FileException(zenora::FileAccess::Write, file, EBUSY) {}
};

// The lock that lets one copy at a time read, merge and write the roster file.
std::filesystem::path writeLockOf(const std::filesystem::path& file) {
    return file.parent_path() / (file.filename().string() + ".lock");
}

// This copy among the users of the data folder, from start-up on.
std::optional<zenora::SharedFileUse>& folderUse() {
    static std::optional<zenora::SharedFileUse> use;
    return use;
}

// Once a run, at the first write while another copy shares the data folder.
void tellOtherCopies() {
    static bool told = false;
    if (told || !folderUse() || !folderUse()->othersPresent()) return;
    told = true;
    show(platform::MessageKind::Note,
         {"Another copy of Zenora! AoV is using the data folder " + zenora::dataFolder().string() + ".",
          "Each copy adds its own changes to the roster file as it finds it when it saves, so neither copy's "
          "astronauts are lost; the duty roster shows the other copy's changes when it is opened again."});
}

// The astronauts of a roster file that could be read at last, put before those in memory (the
// ones added while it could not be read), whose selection follows them. False, and the roster
// as it was, when the text does not load.
bool putFileBefore(std::string_view text) {
    const std::vector<Astronaut> added = all();
    const bool read = readRosterAs(text, nullptr, {}, nullptr) == ReadResult::Complete;
    if (!read) clear();
    const std::int32_t fromFile = globals::numAstro;
    for (const Astronaut& entry : added) append(entry);
    if (read && globals::selectedNumAstro >= 1 && globals::selectedNumAstro <= static_cast<std::int32_t>(added.size())) {
        globals::selectedNumAstro += fromFile;
    }
    return read;
}

// The identifiers given at the first read of a file without them (an earlier version wrote it),
// written into it at once, under the lock and only while nobody changed it since the read, so
// that every copy knows its astronauts by the same ones. A file that cannot take them (a
// read-only folder) stays as it is; the next save that succeeds writes them.
void writeIdentifiers(const std::filesystem::path& file, const std::string& bytesRead) {
    try {
        const zenora::ExclusiveFileLock lock(writeLockOf(file), std::chrono::milliseconds(200));
        if (lock.busy() || zenora::readWholeFile(file) != bytesRead) return;
        zenora::writeFileAtomic(file, zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(rosterDocument()));
        know(file);
    } catch (...) {
        // Not written now: nothing is lost, the identifiers stay in memory until a save.
    }
}

// A file that holds no roster, told with the file and its folder.
std::exception_ptr namingFile(std::exception_ptr failure, const std::filesystem::path& file) {
    try {
        std::rethrow_exception(failure);
    } catch (const NoRoster& e) {
        return std::make_exception_ptr(MissingItem("the file " + file.string() + " " + e.lack));
    } catch (...) {
    }
    return failure;
}

// The roster reader's lines of the failure-message table.
std::vector<std::string> routineLines(zenora::ErrorKind kind, std::string_view fileName) {
    return zenora::routineFailureLines(*zenora::routineFailureForm("loadAstronautRoster: "), kind, fileName);
}

}  // namespace

namespace {

std::filesystem::path heldRosterFile() { return lastKnown ? lastKnown->file : rosterFilePath(); }

}  // namespace

void keepUnsavedChanges(bool kept) {
    unsavedChanges = kept;
    if (!kept && !heldCredits.empty()) {
        heldCredits.clear();
        keepHeldCredits();
    }
}

std::filesystem::path heldCreditsFile() { return heldCredits.empty() || pendingFailure ? std::filesystem::path() : pendingFile; }

bool identifierGivenAtRead(std::string_view id) { return givenAtRead.contains(id); }

bool heldCreditsInUsersFolder() {
    const std::filesystem::path kept = heldCreditsFile();
    return !kept.empty() && kept.parent_path() != heldRosterFile().parent_path();
}

std::exception_ptr heldCreditsNotKept() { return heldCredits.empty() ? nullptr : pendingFailure; }

std::int32_t foldedRating(std::int32_t rating, std::int32_t missionRating) {
    const long long sum = static_cast<long long>(rating) + missionRating;
    return zenora::toInt32(static_cast<double>(sum) / 2.0);
}

void holdFlightCredit(const FlightCredit& credit) {
    heldCredits.push_back({credit, credit.flown, credit.credited});
    keepHeldCredits();
}

void withdrawFlightCredit(const FlightCredit& credit) {
    // This astronaut's and flight's own: a save may have added credits of his that other copies
    // left after it, and those stay.
    const std::optional<std::size_t> place = heldPlaceOf(credit);
    if (!place) return;
    const std::size_t c = *place;
    // Every credit comes off the figures, and all but this one go back on in their order, so the
    // ones added on top of it stay shown on him.
    std::vector<Astronaut> ours = all();
    std::vector<TakenOut> taken = takeOutCredits(ours);
    heldCredits.erase(heldCredits.begin() + static_cast<std::ptrdiff_t>(c));
    taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(c));
    putBackCredits(ours, taken);
    replaceAll(ours);
    keepHeldCredits();
    // The others are still to be written.
    if (!heldCredits.empty()) unsavedChanges = true;
}

std::optional<std::vector<std::string>> creditNotWritten(const FlightCredit& credit) {
    const std::optional<std::size_t> place = heldPlaceOf(credit);
    if (!place) return std::nullopt;
    const Astronaut& a = heldCredits[*place].shown;
    return std::vector<std::string>{
        "Astronaut " + keptOffName(a) + " is not written to the roster file, nor is his flight.", keptOffReason(a),
        "This copy keeps him and his flight on its roster until Zenora! quits. To have both written, " +
            renameSteps(a) + "."};
}

std::optional<CreditsLostAtQuit> creditsLostAtQuit() {
    if (heldCredits.empty()) return std::nullopt;
    // One line for each astronaut, with the count of his flights.
    std::vector<std::pair<Astronaut, int>> flights;
    for (const HeldCredit& held : heldCredits) {
        const auto same = std::find_if(flights.begin(), flights.end(),
                                       [&held](const auto& f) { return samePerson(f.first, held.shown); });
        if (same == flights.end()) {
            flights.emplace_back(held.shown, 1);
        } else {
            same->first = held.shown;
            ++same->second;
        }
    }
    CreditsLostAtQuit lost;
    const bool one = flights.size() == 1 && flights.front().second == 1;
    lost.question = one ? "Quit and lose the flight of " + keptOffName(flights.front().first) + "?"
                        : std::string("Quit and lose flights that are not written to the roster file?");
    std::string each;
    for (const auto& [a, count] : flights) {
        each += (count == 1 ? "The flight of " : "The " + std::to_string(count) + " flights of ") + keptOffName(a) +
                (count == 1 ? " is" : " are") + " not written to the roster file, nor is he. " + keptOffReason(a) +
                "\n";
    }
    const bool anyFlying = std::any_of(flights.begin(), flights.end(), [](const auto& f) { return fliesTheMission(f.first); });
    lost.detail = each + (flights.size() == 1
                              ? "Choose No, then " + renameSteps(flights.front().first) + ": the save writes him with " +
                                    (flights.front().second == 1 ? "his flight." : "his flights.")
                              : "Choose No, then " + std::string(anyFlying ? kResetFirst : "") +
                                    "in Edit > Flight Assignments give each of them a name of his own (double-click "
                                    "his row, type the name under Full Name and press Submit) and press Save: the save "
                                    "writes each with his flights.");
    // No one is there to rename him: no later start can credit a flight to an astronaut the
    // roster file does not hold.
    lost.atEnd = std::string(one ? "The flight of " + keptOffName(flights.front().first) + " is lost"
                                 : "Flights that are not written to the roster file are lost") +
                 ": Zenora! ends before " + (flights.size() == 1 ? "he is" : "they are") +
                 " renamed, and no later start can credit a flight to an astronaut the roster file does not hold.";
    lost.atEndDetail = each;
    if (!lost.atEndDetail.empty()) lost.atEndDetail.pop_back();
    return lost;
}

std::vector<std::string> rosterFailureLines(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const RosterFileBusy& e) {
        return {"Another copy of Zenora! is saving the roster file " + e.file().string() + " at this moment."};
    } catch (...) {
    }
    return zenora::fileFailureLines(failure).value_or(std::vector<std::string>{});
}

bool holdsUnsavedChanges() { return unsavedChanges; }

void takeInLeftCredits() {
    const std::filesystem::path file = heldRosterFile();
    if (!knows(file) || !creditsLeftFor(file)) return;
    try {
        reportMethods::saveRoster(file);
    } catch (...) {
        // Held, and kept in this copy's own file: a later save, the quit or the next start
        // writes them.
        keepUnsavedChanges();
    }
}

void joinDataFolderUsers() {
    if (!folderUse()) folderUse().emplace(zenora::dataFolder());
}

std::string rosterNotSavedText(std::exception_ptr failure, std::string_view consequence) {
    std::string text = "Zenora! cannot save the roster.";
    for (const std::string& line : rosterFailureLines(failure)) text += "\n" + line;
    return text + "\n" + std::string(consequence);
}

std::filesystem::path rosterFilePath() {
    const std::string relative = "xml/" + std::string(rosterFileName);
    if (auto found = zenora::findDataFile(relative)) return *found;
    return zenora::dataFolder() / "xml" / rosterFileName;
}

ReadResult readRoster(std::string_view text, std::exception_ptr* failure) {
    return readRosterAs(text, failure, all(), nullptr);
}

std::shared_ptr<XML2Element> astronautElement(const Astronaut& entry, std::string_view tag) {
    auto element = std::make_shared<XML2Element>(std::string(tag));
    element->addObject(std::make_shared<XML2Attribute>("name", entry.name));
    element->addObject(std::make_shared<XML2Attribute>("age", entry.age));
    element->addObject(std::make_shared<XML2Attribute>("sex", entry.sex));
    element->addObject(std::make_shared<XML2Attribute>("height", entry.heightM));
    element->addObject(std::make_shared<XML2Attribute>("weight", entry.weightKg));
    element->addObject(std::make_shared<XML2Attribute>("flighthours", entry.flightHours));
    element->addObject(std::make_shared<XML2Attribute>("missions", entry.missions));
    element->addObject(std::make_shared<XML2Attribute>("rating", entry.rating));
    element->addObject(std::make_shared<XML2Attribute>("status", entry.status));
    element->addObject(std::make_shared<XML2Attribute>(kIdentifier, entry.id));
    return element;
}

Astronaut astronautOf(const XML2Element& element) {
    try {
        return readAstronaut(element);
    } catch (const MissingItem& e) {
        const auto name = element.getAttribute("name");
        throw std::runtime_error("The astronaut " + (name ? name->getValue() : std::string("without a name")) +
                                 " has no attribute " + e.what());
    }
}

std::string rosterDocument() {
    const std::int32_t count = globals::numAstro;
    if (count > 0 && !isValidIndex(count)) {
        throw zenora::OutOfBoundsException("the roster lists do not agree with the roster count");
    }
    return documentOf(all());
}

namespace {

std::string documentOf(const std::vector<Astronaut>& entries) {
    XML2Container document;
    document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document.addObject(
        std::make_shared<XML2Comment>("Zenora! AoV " + globals::znoVersion + " Astronaut Roster"));
    auto root = std::make_shared<XML2Element>("roster");
    root->addObject(std::make_shared<XML2Comment>(fieldListComment));
    for (const Astronaut& entry : entries) root->addObject(astronautElement(entry, "astronaut"));
    document.addObject(root);
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    return document.getXML2String();
}

}  // namespace

}  // namespace roster

namespace roster {

namespace {

// After the roster was read again or merged with another copy's changes: the mission's astronaut
// (`chosen` of `before`, the roster as it was) is followed to his row by who he is, wherever
// another copy's retirements and additions moved him. One the file no longer holds is gone as if
// retired here: the first astronaut takes his place, and a mission set up for him is told which
// astronaut it has now; one `flying` the mission under way keeps his flight (roster::
// retiredWhileFlying) and no astronaut of the roster flies it. Returns the note to show, if any:
// none for a flier whose held credit was just told as credited to no one.
std::vector<std::string> followChosen(const std::vector<Astronaut>& before, std::int32_t chosen, bool setUp,
                                      bool flying) {
    if (chosen < 1 || static_cast<std::size_t>(chosen) > before.size()) return {};
    const Astronaut& was = before[static_cast<std::size_t>(chosen - 1)];
    if (const std::int32_t at = placeOf(was); at != 0) {
        globals::selectedNumAstro = at;
        return {};
    }
    if (flying) {
        // His flight goes on and is reported as his; the retirement stands, so it credits no one.
        globals::selectedNumAstro = 0;
        if (retiredWhileFlying()) return {};
        setRetiredWhileFlying(was);
        const bool toldLost = std::any_of(creditsToldLost.begin(), creditsToldLost.end(),
                                          [&was](const Astronaut& lost) { return samePerson(lost, was); });
        if (toldLost) return {};
        return {retiredWhileFlyingMessage(was.name)};
    }
    globals::selectedNumAstro = 1;
    if (setUp) return {setUpMissionAstronautMessage(was.name, true)};
    return {};
}

}  // namespace

}  // namespace roster

namespace globals {

namespace {

bool loadRosterFile(const std::filesystem::path& file) {
    using roster::ReadResult;
    // What the program does without the file's astronauts: a file moved aside is replaced by an
    // empty roster; one left as it is may be read later (the roster window and each mission read
    // it again).
    constexpr std::string_view emptyRoster = "The roster stays empty until an astronaut is added.";
    constexpr std::string_view emptyUntilRead =
        "The roster stays empty until the file can be read or an astronaut is added.";
    constexpr std::string_view setAside = "They are left off the roster; the other astronauts stay on it.";
    constexpr std::string_view allSetAside =
        "They are left off the roster, which stays empty until an astronaut is added.";
    constexpr std::string_view prefix = "loadAstronautRoster: ";
    // The user's changes that could not be written stay, with what another copy wrote since;
    // the next save tries again.
    if (roster::unsavedChanges) {
        for (const std::vector<std::string>& caution : roster::takeInOtherWriters(file)) {
            roster::show(platform::MessageKind::Caution, caution);
        }
        return true;
    }
    // No credit is held to be told lost by this read: an earlier one's cautions are told.
    roster::creditsToldLost.clear();
    roster::lastKnown.reset();
    zenora::UserFileGuard& guard = roster::fileGuard();
    std::vector<std::string> lines;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        // The delivered roster is gone: part of the program's own files.
        roster::clear();
        guard.loaded(file);
        roster::know(file);
        lines = zenora::missingFileLines(file.string());
    } else if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
        roster::clear();
        lines = guard.notRead(file, std::make_exception_ptr(std::runtime_error("it is not a regular file")),
                              emptyUntilRead, prefix);
    } else {
        std::exception_ptr failure;
        ReadResult result = ReadResult::Other;
        try {
            const std::string bytes = zenora::readWholeFile(file);
            std::vector<roster::Astronaut> asWritten;
            result = roster::readRosterAs(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(bytes), &failure,
                                          roster::all(), &asWritten);
            if (result == ReadResult::Complete) {
                guard.loaded(file);
                const bool identified = roster::givesEveryIdentifier(asWritten);
                roster::know(file, std::move(asWritten));
                if (!identified) roster::writeIdentifiers(file, bytes);
                return true;
            }
        } catch (...) {
            roster::clear();
            failure = std::current_exception();
        }
        const zenora::ErrorKind kind = zenora::errorKindOf(failure);
        if (zenora::isUnreadableFile(failure) || kind == zenora::ErrorKind::OutOfMemory) {
            // There, and perhaps healthy, but not read: not ours to read (no rights, a folder in
            // its place), or too big for the memory left. Told and left as it is; the next save
            // moves it aside before it writes the roster.
            lines = guard.notRead(file, failure, emptyUntilRead, prefix);
        } else {
            // Read but not usable: the routine's first line, the cause, and the file moved aside
            // so that the next save writes a new roster and nothing of the user's is lost.
            // Astronauts that cannot be read are set aside with the file, each named with what is
            // wrong; the others stay on the roster.
            const bool someSetAside = result == ReadResult::AstronautsSetAside;
            const std::string first =
                someSetAside
                    ? std::string(prefix) + (globals::numAstro > 0
                                                 ? "Some astronauts in the roster file " + file.string() + " cannot be read."
                                                 : "No astronaut in the roster file " + file.string() + " can be read.")
                    : roster::routineLines(kind == zenora::ErrorKind::XmlParse ? kind : zenora::ErrorKind::NilObject,
                                           file.string())
                          .front();
            const std::string_view consequence =
                !someSetAside ? emptyRoster : globals::numAstro > 0 ? setAside : allSetAside;
            // The astronauts read (none, or the sound ones) take its place before the message is
            // shown, so that later reads find a sound file rather than a missing one of the
            // program's. One not written leaves the file as it is; the next save tries again.
            lines = guard
                        .damaged(file, first, roster::namingFile(failure, file), consequence,
                                 [&file] {
                                     try {
                                         reportMethods::saveRoster(file);
                                         return true;
                                     } catch (const std::exception&) {
                                         return false;
                                     }
                                 })
                        .lines;
        }
    }
    roster::show(platform::MessageKind::Stop, lines);
    return false;
}

}  // namespace

bool loadAstroRoster(const std::filesystem::path& file) {
    // Another copy may have retired or added astronauts since this copy last read the file: the
    // mission's astronaut is the same person after the read.
    const std::vector<roster::Astronaut> before = roster::all();
    const std::int32_t chosen = globals::selectedNumAstro;
    const bool setUp = roster::assignedToSetUpMission(chosen);
    const bool flying = roster::fliesNow(chosen) && !roster::retiredWhileFlying();
    roster::creditsToldLost.clear();
    const bool loaded = loadRosterFile(file);
    const std::vector<std::string> note = roster::followChosen(before, chosen, setUp, flying);
    if (!note.empty()) roster::show(platform::MessageKind::Note, note);
    return loaded;
}

}  // namespace globals

namespace reportMethods {

void saveRoster(const std::filesystem::path& file) {
    // The whole text is made before the file is touched, and the file is replaced whole.
    std::string text = roster::rosterDocument();
    // Told before the lock is taken: the other copy may be saving while the note is read.
    roster::tellOtherCopies();
    // Messages wait until the lock is given up: the other copy's save must not wait for this
    // copy's user to read them.
    std::vector<std::vector<std::string>> cautions;
    std::vector<std::string> note;
    const auto tell = [&cautions, &note] {
        for (const std::vector<std::string>& caution : cautions) roster::show(platform::MessageKind::Caution, caution);
        if (!note.empty()) roster::show(platform::MessageKind::Note, note);
    };
    // The mission's astronaut is followed through another copy's changes as a reload follows him.
    const std::vector<roster::Astronaut> atStart = roster::all();
    const std::int32_t chosen = globals::selectedNumAstro;
    const bool setUp = roster::assignedToSetUpMission(chosen);
    const bool flying = roster::fliesNow(chosen) && !roster::retiredWhileFlying();
    roster::creditsToldLost.clear();
    try {
        // One copy at a time reads, merges and writes. A folder where the lock cannot be made
        // cannot take the roster either: the write below tells why.
        constexpr auto kPatience = std::chrono::seconds(2);
        const zenora::ExclusiveFileLock lock(roster::writeLockOf(file), kPatience);
        if (lock.busy()) throw roster::RosterFileBusy(file);
        // A roster file the last load left as it is is read again: one that reads sound by now
        // (its rights given back) keeps its astronauts, before those added since; any other goes
        // aside first, and the user learns where.
        bool tookIn = false;
        const auto takeIn = [&tookIn](const std::string& bytes) {
            tookIn = roster::putFileBefore(zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(bytes));
            return tookIn;
        };
        if (std::vector<std::string> kept = roster::fileGuard().beforeSave(file, takeIn); !kept.empty()) {
            cautions.push_back(std::move(kept));
        }
        // What another copy wrote since this one last read the file is kept, and so are the
        // credits that copies no longer running left.
        const auto keep = [&cautions](std::vector<std::vector<std::string>> more) {
            for (std::vector<std::string>& caution : more) cautions.push_back(std::move(caution));
        };
        std::vector<roster::Astronaut> inFile;
        if (!tookIn) {
            keep(roster::meetFileAtSave(file));
            if (roster::knows(file)) inFile = roster::lastKnown->entries;
        }
        keep(roster::addLeftCredits(file));
        note = roster::followChosen(atStart, chosen, setUp, flying);
        bool someKeptOff = false;
        std::vector<roster::Astronaut> written = roster::keptOffTheFile(inFile, cautions, someKeptOff);
        text = roster::documentOf(written);
        zenora::writeFileAtomic(file, zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(text));
        roster::know(file, written);
        roster::letWrittenCreditsGo(written, someKeptOff);
    } catch (...) {
        tell();
        throw;
    }
    tell();
}

}  // namespace reportMethods
