/*
 * Turns messages into bytes for the console link and back, and judges the names people log on
 * with. On the way out a builder makes the text without a line end, and frame() adds it as the
 * last step. On the way in LineBuffer::append() counts and stores what a read gave, next() hands
 * out one line at a time as a string of its own, and field(), fields() and TelemetryView cut that
 * line into views. Those views point into the line, so it must stay alive and unchanged while they
 * are in use. Both telemetry forms walk the same layout table, which fixes the field order for
 * them.
 */
#include "sim/network/wire.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/base/unicode_text.hpp"
#include "platform/base/utf8.hpp"

namespace zenora::wire {

namespace {

void appendDouble(std::string& out, double value) {
    out += formatDouble(value);
    out += ',';
}

void appendInt(std::string& out, long long value) {
    out += formatInt(value);
    out += ',';
}

// Replacement is one for one, so "GO,NOW" goes out as "GO NOW" plus the closing comma and still
// fills a single field.
void appendText(std::string& out, std::string_view text) {
    // A comma or line feed in a state word would shift every later field.
    for (char c : text) out += (c == ',' || c == '\n' || c == '\r') ? ' ' : c;
    out += ',';
}

void appendFlag(std::string& out, bool flag) { out += flag ? "T," : "F,"; }

// A count of zero or less adds nothing.
void appendRepeated(std::string& out, std::string_view field, int count) {
    for (int i = 0; i < count; ++i) {
        out += field;
        out += ',';
    }
}

}  // namespace

// Carriage returns become blanks too: one at the end of the message would otherwise be taken for
// half of a CR LF by next() and dropped. Since each byte is replaced by one byte, the result is
// exactly one byte longer than the message.
std::string frame(std::string_view message) {
    std::string out;
    out.reserve(message.size() + 1);
    for (char c : message) out += (c == '\n' || c == '\r') ? ' ' : c;
    out += '\n';
    return out;
}

// The loop only counts. The bytes are stored after every line among them has passed, so on a
// refusal nothing of this read is kept, and clear() also drops earlier lines not yet handed out.
// Callers that want those must take them with next() first.
bool LineBuffer::append(std::string_view bytes) {
    // Each line counts its own bytes, however the reads cut them: a line that ends in the same
    // read that brings its last bytes is held to the limit as well as one still open. The line's
    // end is not counted: a carriage return that closes the bytes so far may be the first half
    // of a CR LF, and counts only once more bytes follow it.
    for (std::size_t at = 0;;) {
        const std::size_t feed = bytes.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        // When the line feed is the first byte here, nothing is added and openEndsInReturn_ keeps
        // its value from the read before. That is how a CR LF cut between two reads is still seen
        // as one line end.
        if (end > at) {
            openBytes_ += end - at;
            openEndsInReturn_ = bytes[end - 1] == '\r';
        }
        // A line of 65536 bytes and a carriage return counts 65537, less one, and passes; one more
        // byte after the return makes 65538 with nothing to take off, and the line is refused. The
        // flag is set only once a byte has been counted, so the subtraction cannot go below zero.
        if (openBytes_ - (openEndsInReturn_ ? 1 : 0) > kMaxLineBytes) {
            clear();
            return false;
        }
        if (feed == std::string_view::npos) break;
        openBytes_ = 0;
        openEndsInReturn_ = false;
        at = feed + 1;
    }
    data_.append(bytes);
    return true;
}

// Moves start_ past each message instead of erasing it, so a read that brought many lines does not
// shift the rest of the buffer for each one. The erase happens when no whole line is left, so
// callers should go on until they get nothing.
std::optional<std::string> LineBuffer::next() {
    const std::size_t feed = data_.find('\n', start_);
    if (feed == std::string::npos) {
        // Keep the buffer small: drop what has been handed out.
        if (start_ > 0) {
            data_.erase(0, start_);
            start_ = 0;
        }
        return std::nullopt;
    }
    std::size_t end = feed;
    // The first test keeps an empty line from looking at the byte before its own start, which
    // belongs to the previous line or lies outside the buffer. One carriage return at most is
    // dropped.
    if (end > start_ && data_[end - 1] == '\r') --end;
    std::string line = data_.substr(start_, end - start_);
    // Must come before start_ moves on. For "abc" with CR LF the caller gets 3 characters and this
    // holds 5.
    lastLineBytes_ = feed + 1 - start_;
    start_ = feed + 1;
    if (start_ == data_.size()) {
        data_.clear();
        start_ = 0;
    }
    return line;
}

// The counters go with the data: an openBytes_ left over from a dropped line would be charged to
// the next one.
void LineBuffer::clear() {
    data_.clear();
    start_ = 0;
    openBytes_ = 0;
    openEndsInReturn_ = false;
    lastLineBytes_ = 0;
}

// Steps over n-1 commas, then cuts at the next one or at the end. After a closing comma begin
// equals the length, which substr() accepts: field 3 of "a,b," is empty, not an error.
std::string_view field(std::string_view message, int n) noexcept {
    if (n < 1) return {};
    std::size_t begin = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t comma = message.find(',', begin);
        if (comma == std::string_view::npos) return {};
        begin = comma + 1;
    }
    const std::size_t comma = message.find(',', begin);
    return message.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
}

// The result has one text more than the message has commas, so even an empty message gives one
// empty text.
std::vector<std::string_view> fields(std::string_view message) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = message.find(',', begin);
        if (comma == std::string_view::npos) {
            out.push_back(message.substr(begin));
            return out;
        }
        out.push_back(message.substr(begin, comma - begin));
        begin = comma + 1;
    }
}

bool keywordIs(std::string_view message, std::string_view keyword) noexcept {
    return equalsIgnoreCase(field(message, 1), keyword);
}

// Finds two commas and takes the rest uncut: "radio,UHF,Go, no go" gives "Go, no go". The keyword
// is not checked here, so test it with keywordIs() first.
std::string_view radioText(std::string_view message) noexcept {
    const std::size_t keywordEnd = message.find(',');
    if (keywordEnd == std::string_view::npos) return {};
    const std::size_t channelEnd = message.find(',', keywordEnd + 1);
    return channelEnd == std::string_view::npos ? std::string_view{} : message.substr(channelEnd + 1);
}

// One closing comma is taken off at most. "clientLogon,A,B," gives "A,B", which
// consoleNameProblem() then refuses for its comma.
std::string_view logonName(std::string_view message) noexcept {
    const std::size_t keywordEnd = message.find(',');
    if (keywordEnd == std::string_view::npos) return {};
    std::string_view name = message.substr(keywordEnd + 1);
    if (!name.empty() && name.back() == ',') name.remove_suffix(1);
    return name;
}

std::string_view consoleName(std::string_view given) noexcept { return unicode::trimBlanks(given); }

// Walks the name by characters as a reader sees them and, inside each, by code points. The first
// problem met is the one returned; whether anything can be read is settled only after the whole
// name has passed. An empty or all-blank name skips the loop and comes out as invisible.
ConsoleNameProblem consoleNameProblem(std::string_view given) noexcept {
    constexpr std::uint32_t kNonJoiner = 0x200C;
    using unicode::Look;
    // A joiner joins the characters on both sides: a blank, another invisible character or
    // an end of the name is not one it can join.
    const auto joinable = [](Look side) {
        return side == Look::visible || side == Look::mark || side == Look::unreadable;
    };
    const std::string_view name = consoleName(given);
    bool readable = false;
    bool unreadable = false;
    Look before = Look::blank;  // the name's start
    std::size_t characters = 0;
    for (std::size_t begin = 0; begin < name.size();) {
        const std::size_t end = unicode::characterEnd(name, begin);
        // Tested before the character is decoded, so the 33rd character ends the walk whatever it
        // holds.
        if (++characters > kMaxConsoleNameCharacters) return ConsoleNameProblem::tooLong;
        // The tags of a region's flag belong to the flag, like an accent to its letter.
        const bool regionFlag = unicode::regionFlag(name.substr(begin, end - begin));
        std::size_t parts = 0;
        for (std::size_t i = begin; i < end; ++parts) {
            const CodePoint c = decodeUtf8(name, i);
            if (!c.valid()) return ConsoleNameProblem::notUtf8;
            if (c.value == ',') return ConsoleNameProblem::comma;
            // A tag inside a region's flag counts as a mark, so it is not refused as an invisible
            // character and does not make the name readable by itself.
            const Look look = regionFlag && unicode::isTagCharacter(c.value) ? Look::mark : unicode::look(c.value);
            i += c.length;
            switch (look) {
                case Look::control: return ConsoleNameProblem::control;
                case Look::format: return ConsoleNameProblem::format;
                case Look::joiner: {
                    // Looks one code point ahead without moving i, and past the end of this
                    // character if need be, since the joined neighbour may start the next one. At
                    // the end of the name a blank stands in, which is not joinable. Two joiners in
                    // a row fail at the first.
                    const CodePoint after = i < name.size() ? decodeUtf8(name, i) : CodePoint{' ', 1};
                    if (!joinable(before) || !after.valid() || !joinable(unicode::look(after.value))) {
                        return c.value == kNonJoiner ? ConsoleNameProblem::strayNonJoiner
                                                     : ConsoleNameProblem::strayJoiner;
                    }
                    break;
                }
                case Look::visible: readable = true; break;
                case Look::unreadable: unreadable = true; break;
                case Look::blank:
                case Look::mark: break;
            }
            // Kept across characters, so a joiner that opens a character is judged by the last
            // code point of the one before.
            before = look;
        }
        if (parts > kMaxConsoleNameCharacterParts) return ConsoleNameProblem::crowdedCharacter;
        begin = end;
    }
    // One visible character is enough, even among unreadable ones.
    if (readable) return ConsoleNameProblem::none;
    return unreadable ? ConsoleNameProblem::unreadable : ConsoleNameProblem::invisible;
}

bool acceptableConsoleName(std::string_view name) noexcept {
    return consoleNameProblem(name) == ConsoleNameProblem::none;
}

std::string consoleNameProblemText(ConsoleNameProblem problem) {
    const std::string head = "The flight controller name cannot be used: ";
    switch (problem) {
        case ConsoleNameProblem::none: return {};
        case ConsoleNameProblem::notUtf8: return head + "it is not readable text.";
        case ConsoleNameProblem::tooLong:
            return head + "it has more than " + std::to_string(kMaxConsoleNameCharacters) + " characters.";
        case ConsoleNameProblem::crowdedCharacter:
            return head + "one of its characters is built of more than " + std::to_string(kMaxConsoleNameCharacterParts) +
                   " parts (a letter and its accents, or symbols joined into one).";
        case ConsoleNameProblem::comma: return head + "it holds a comma.";
        case ConsoleNameProblem::control: return head + "it holds a control character.";
        case ConsoleNameProblem::format:
            return head + "it holds an invisible formatting character (a direction mark or a zero-width space).";
        case ConsoleNameProblem::strayJoiner:
            return head + "it holds a zero-width joiner that joins nothing (at its start or end, or beside a blank).";
        case ConsoleNameProblem::strayNonJoiner:
            return head +
                   "it holds a zero-width non-joiner that keeps nothing apart (at its start or end, or beside a blank).";
        case ConsoleNameProblem::invisible: return head + "it has no visible character.";
        case ConsoleNameProblem::unreadable:
            return head + "it has no character that can be read (only replacement, unassigned or private-use ones).";
    }
    return {};
}

double numberField(std::string_view text) noexcept {
    const double value = leadingDouble(text);
    // A peer's "nan" or "inf" would reach gauges and clocks unchecked.
    return std::isfinite(value) ? value : 0.0;
}

std::string logonOkayMessage(std::string_view mode) { return "logonOkay," + std::string(mode); }

std::string startSimMessage(std::string_view mode) { return "clientStartSim," + std::string(mode); }

// The text is copied as it is and has to stay last, because radioText() takes everything after the
// second comma. A comma in the channel would move the start of the text.
std::string radioMessage(std::string_view channel, std::string_view text) {
    std::string out = "radio,";
    out += channel;
    out += ',';
    out += text;
    return out;
}

std::string logonMessage(std::string_view consoleName) { return "clientLogon," + std::string(consoleName) + ","; }

std::string retroAttitudeBypassMessage(bool bypass) {
    return bypass ? "clientRetroAttitudeBypass,Bypass" : "clientRetroAttitudeBypass,Off";
}

std::string beaconsMessage(bool on) { return on ? "clientBeacons,ON" : "clientBeacons,OFF"; }

std::string retroTimerResetMessage(std::string_view hhmmss) { return "clientRetroTimerReset," + std::string(hhmmss); }

namespace {

// Joins several lambdas into one object with an overload for each, so std::visit picks the one
// whose parameter fits the type the source holds.
template <class... Fns>
struct Overloaded : Fns... {
    using Fns::operator()...;
};

// Each branch writes one field with one comma, whatever the value, because readers find fields by
// position.
void appendField(std::string& out, const Telemetry& t, const TelemetrySource& source) {
    std::visit(Overloaded{[&](std::string Telemetry::*word) { appendText(out, t.*word); },
                          [&](double Telemetry::*value) { appendDouble(out, t.*value); },
                          [&](std::int32_t Telemetry::*value) { appendInt(out, t.*value); },
                          [&](std::optional<double> Telemetry::*tracking) {
                              // A missing value leaves the field empty but keeps its comma.
                              // number() reads that as 0, so a reader that must tell the two apart
                              // has to look at text().
                              if (t.*tracking) out += formatDouble(*(t.*tracking));
                              out += ',';
                          },
                          [&](EventFlag event) { appendFlag(out, t.events[event.index]); },
                          [&](SignalLevel level) { appendInt(out, t.signalLevel == 1 ? level.atEdge : level.inside); }},
               source);
}

}  // namespace

std::string telemetryMessage(const Telemetry& t) {
    std::string out;
    out.reserve(640);
    out += "telemetry,";
    for (const TelemetryFieldRow& row : kTelemetryLayout) appendField(out, t, row.source);
    return out;
}

// Fills a fresh Telemetry with the five values given and sends a row from it only where the table
// says kSentAsIs. A further row marked that way must read one of these five, or the value comes
// from an unfilled member.
std::string blankTelemetryMessage(std::string_view mode, std::int32_t missionTime, std::int32_t retroTime,
                                  double latitude, double longitude) {
    Telemetry kept;
    kept.mode = mode;
    kept.missionTime = missionTime;
    kept.retroTime = retroTime;
    kept.latitude = latitude;
    kept.longitude = longitude;
    std::string out;
    out.reserve(256);
    out += "telemetry,";
    for (const TelemetryFieldRow& row : kTelemetryLayout) {
        if (row.whileDown == kSentAsIs) {
            appendField(out, kept, row.source);
        } else {
            out += row.whileDown;
            out += ',';
        }
    }
    appendRepeated(out, kBlankTelemetryExtraValue, kBlankTelemetryExtraFields);
    return out;
}

TelemetryView::TelemetryView(std::string_view message) : fields_(fields(message)) {}

// Text 0 is the keyword. A number past the end gives an empty text, so a shorter message reads as
// 0 or false instead of failing.
std::string_view TelemetryView::text(int k) const noexcept {
    if (k < 0 || static_cast<std::size_t>(k) >= fields_.size()) return {};
    return fields_[static_cast<std::size_t>(k)];
}

double TelemetryView::number(int k) const noexcept { return numberField(text(k)); }

bool TelemetryView::flag(int k) const noexcept { return equalsIgnoreCase(text(k), "T"); }

}  // namespace zenora::wire
