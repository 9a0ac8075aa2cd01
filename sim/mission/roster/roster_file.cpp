#include "sim/mission/roster/roster_file.hpp"

#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/services/services.hpp"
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

struct MissingItem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::string& attribute(const XML2Element& element, std::string_view name) {
    auto found = element.getAttribute(name);
    if (!found) throw MissingItem("astronaut without " + std::string(name));
    return found->getValue();
}

// Numbers are read the lenient way hand-edited roster files have always been read: the
// leading number, 0 when there is none. "nan" and "inf" are no numbers of an astronaut.
double real(const XML2Element& element, std::string_view name) {
    const double value = zenora::leadingDouble(attribute(element, name));
    return std::isfinite(value) ? value : 0.0;
}

std::int32_t whole(const XML2Element& element, std::string_view name) {
    return zenora::toInt32(zenora::leadingDouble(attribute(element, name)));
}

bool blank(std::string_view text) {
    for (char c : text) {
        if (!zenora::xml::XML2ToolkitGlobals::isWhiteSpace(c)) return false;
    }
    return true;
}

void readAll(std::string_view text) {
    // An empty file holds no roster element: a missing item, not an XML error.
    if (blank(text)) throw MissingItem("empty roster file");
    XML2Container document(text);
    auto root = document.getElement("roster");
    if (!root) throw MissingItem("no roster element");
    const std::int32_t count = root->elementCount("astronaut");
    for (std::int32_t k = 1; k <= count; ++k) {
        auto element = root->getElement("astronaut", k);
        if (!element) throw MissingItem("astronaut element");
        Astronaut entry;
        entry.name = attribute(*element, "name");
        entry.age = real(*element, "age");
        entry.sex = attribute(*element, "sex");
        entry.heightM = real(*element, "height");
        entry.weightKg = real(*element, "weight");
        entry.flightHours = real(*element, "flighthours");
        entry.missions = whole(*element, "missions");
        entry.rating = whole(*element, "rating");
        entry.status = attribute(*element, "status");
        append(entry);
    }
}

void showStop(std::string_view first, std::string_view rest) {
    try {
        platform::dialogs().showMessage(platform::MessageKind::Stop, first, rest);
    } catch (const zenora::NilObjectException&) {
        // No dialog service: nothing to show the message on.
    }
}

// The roster reader's lines of the failure-message table.
std::vector<std::string> routineLines(zenora::ErrorKind kind, std::string_view fileName) {
    return zenora::routineFailureLines(*zenora::routineFailureForm("loadAstronautRoster: "), kind, fileName);
}

}  // namespace

std::filesystem::path rosterFilePath() {
    const std::string relative = "xml/" + std::string(rosterFileName);
    if (auto found = zenora::findDataFile(relative)) return *found;
    return zenora::dataFolder() / "xml" / rosterFileName;
}

ReadResult readRoster(std::string_view text) {
    clear();
    ReadResult result = ReadResult::Complete;
    try {
        readAll(text);
    } catch (const MissingItem&) {
        result = ReadResult::MissingItem;
    } catch (const zenora::XmlSyntaxException&) {
        result = ReadResult::XmlError;
    } catch (...) {
        switch (zenora::classifyFailure(std::current_exception())) {
            case zenora::FailureKind::NilObject: result = ReadResult::MissingItem; break;
            case zenora::FailureKind::OutOfBounds: result = ReadResult::OutOfBounds; break;
            case zenora::FailureKind::OutOfMemory: result = ReadResult::OutOfMemory; break;
            case zenora::FailureKind::XmlSyntax: result = ReadResult::XmlError; break;
            default: result = ReadResult::Other; break;
        }
    }
    if (result != ReadResult::Complete) clear();
    return result;
}

std::string rosterDocument() {
    const std::int32_t count = globals::numAstro;
    if (count > 0 && !isValidIndex(count)) {
        throw zenora::OutOfBoundsException("the roster lists do not agree with the roster count");
    }
    XML2Container document;
    document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document.addObject(
        std::make_shared<XML2Comment>("Zenora! AoV " + globals::znoVersion + " Astronaut Roster"));
    auto root = std::make_shared<XML2Element>("roster");
    root->addObject(std::make_shared<XML2Comment>(fieldListComment));
    for (std::int32_t k = 1; k <= count; ++k) {
        const Astronaut entry = *astronaut(k);
        auto element = std::make_shared<XML2Element>("astronaut");
        element->addObject(std::make_shared<XML2Attribute>("name", entry.name));
        element->addObject(std::make_shared<XML2Attribute>("age", entry.age));
        element->addObject(std::make_shared<XML2Attribute>("sex", entry.sex));
        element->addObject(std::make_shared<XML2Attribute>("height", entry.heightM));
        element->addObject(std::make_shared<XML2Attribute>("weight", entry.weightKg));
        element->addObject(std::make_shared<XML2Attribute>("flighthours", entry.flightHours));
        element->addObject(std::make_shared<XML2Attribute>("missions", entry.missions));
        element->addObject(std::make_shared<XML2Attribute>("rating", entry.rating));
        element->addObject(std::make_shared<XML2Attribute>("status", entry.status));
        root->addObject(element);
    }
    document.addObject(root);
    zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
    return document.getXML2String();
}

}  // namespace roster

namespace globals {

bool loadAstroRoster(const std::filesystem::path& file) {
    using roster::ReadResult;
    ReadResult result = ReadResult::Complete;
    std::optional<std::vector<std::string>> unreadable;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        roster::clear();
        result = ReadResult::MissingFile;
    } else {
        try {
            const std::string text =
                zenora::xml::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file));
            result = roster::readRoster(text);
        } catch (const std::bad_alloc&) {
            roster::clear();
            result = ReadResult::OutOfMemory;
        } catch (const zenora::FileException&) {
            roster::clear();
            result = ReadResult::MissingItem;
            unreadable = zenora::fileFailureLines(std::current_exception(), "loadAstronautRoster: ");
        }
    }

    if (result == ReadResult::Complete) return true;
    // The roster is the user's own file, edited in the program: a damaged one is told in the
    // routine's lines of the failure-message table and the roster stays empty (no quit).
    const std::string name(roster::rosterFileName);
    std::vector<std::string> lines;
    switch (result) {
        case ReadResult::MissingFile: lines = zenora::missingFileLines(name); break;
        case ReadResult::XmlError: lines = roster::routineLines(zenora::ErrorKind::XmlParse, name); break;
        case ReadResult::OutOfBounds: lines = roster::routineLines(zenora::ErrorKind::OutOfBounds, name); break;
        case ReadResult::OutOfMemory: lines = roster::routineLines(zenora::ErrorKind::OutOfMemory, name); break;
        case ReadResult::MissingItem: lines = roster::routineLines(zenora::ErrorKind::NilObject, name); break;
        case ReadResult::Complete:
        case ReadResult::Other: lines = roster::routineLines(zenora::ErrorKind::Other, name); break;
    }
    // A file that is there but cannot be read is told by its name and the cause.
    if (unreadable) lines = std::move(*unreadable);
    // The next save writes a roster file: the one that did not load is moved aside first, so
    // nothing of the user's is written over.
    if (result != ReadResult::MissingFile) {
        try {
            lines.push_back("The file that could not be read is kept as " + zenora::keepDamagedCopy(file).string() +
                            ".");
        } catch (...) {
            if (auto kept = zenora::fileFailureLines(std::current_exception())) {
                lines.insert(lines.end(), kept->begin(), kept->end());
            }
        }
    }
    std::string rest;
    for (std::size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? "\n" : "") + lines[i];
    roster::showStop(lines.front(), rest);
    return false;
}

}  // namespace globals

namespace reportMethods {

void saveRoster(const std::filesystem::path& file) {
    // The whole text is made before the file is touched, and the file is replaced whole.
    const std::string text = roster::rosterDocument();
    zenora::writeFileAtomic(file, zenora::xml::XML2ToolkitGlobals::utf8ToLatin1(text));
}

}  // namespace reportMethods
