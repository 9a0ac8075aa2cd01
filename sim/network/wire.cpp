#include "sim/network/wire.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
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

void appendText(std::string& out, std::string_view text) {
    // A comma or line feed in a state word would shift every later field.
    for (char c : text) out += (c == ',' || c == '\n' || c == '\r') ? ' ' : c;
    out += ',';
}

void appendFlag(std::string& out, bool flag) { out += flag ? "T," : "F,"; }

void appendRepeated(std::string& out, std::string_view field, int count) {
    for (int i = 0; i < count; ++i) {
        out += field;
        out += ',';
    }
}

}  // namespace

std::string frame(std::string_view message) {
    std::string out;
    out.reserve(message.size() + 1);
    for (char c : message) out += (c == '\n' || c == '\r') ? ' ' : c;
    out += '\n';
    return out;
}

bool LineBuffer::append(std::string_view bytes) {
    // Each line counts its own bytes, however the reads cut them: a line that ends in the same
    // read that brings its last bytes is held to the limit as well as one still open. The line's
    // end is not counted: a carriage return that closes the bytes so far may be the first half
    // of a CR LF, and counts only once more bytes follow it.
    for (std::size_t at = 0;;) {
        const std::size_t feed = bytes.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        if (end > at) {
            openBytes_ += end - at;
            openEndsInReturn_ = bytes[end - 1] == '\r';
        }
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
    if (end > start_ && data_[end - 1] == '\r') --end;
    std::string line = data_.substr(start_, end - start_);
    start_ = feed + 1;
    if (start_ == data_.size()) {
        data_.clear();
        start_ = 0;
    }
    return line;
}

void LineBuffer::clear() {
    data_.clear();
    start_ = 0;
    openBytes_ = 0;
    openEndsInReturn_ = false;
}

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

std::string_view radioText(std::string_view message) noexcept {
    const std::size_t keywordEnd = message.find(',');
    if (keywordEnd == std::string_view::npos) return {};
    const std::size_t channelEnd = message.find(',', keywordEnd + 1);
    return channelEnd == std::string_view::npos ? std::string_view{} : message.substr(channelEnd + 1);
}

std::string_view logonName(std::string_view message) noexcept {
    const std::size_t keywordEnd = message.find(',');
    if (keywordEnd == std::string_view::npos) return {};
    std::string_view name = message.substr(keywordEnd + 1);
    if (!name.empty() && name.back() == ',') name.remove_suffix(1);
    return name;
}

namespace {

struct Range {
    std::uint32_t first, last;
};

template <std::size_t N>
bool inRanges(std::uint32_t c, const Range (&ranges)[N]) noexcept {
    for (const Range& range : ranges) {
        if (c >= range.first && c <= range.last) return true;
    }
    return false;
}

// Control characters: C0, DEL and C1.
bool isControl(std::uint32_t c) noexcept { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Format characters: invisible marks that change how the text around them reads (direction
// embeddings and overrides, zero-width spaces and joiners, the byte-order mark, the soft hyphen,
// the tag characters), with the line and paragraph separators.
bool isFormat(std::uint32_t c) noexcept {
    static constexpr Range kRanges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    return inRanges(c, kRanges);
}

// Characters of no visible width of their own: blanks of every width, the Hangul fillers, the
// blank Braille pattern, variation selectors, and the combining marks of the combining blocks,
// which only mark the character before them.
bool hasNoWidth(std::uint32_t c) noexcept {
    static constexpr Range kRanges[] = {
        {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD},
        {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A},
        {0x064B, 0x065F}, {0x0670, 0x0670}, {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5},
        {0x180B, 0x180D}, {0x180F, 0x180F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x200A},
        {0x202F, 0x202F}, {0x205F, 0x205F}, {0x20D0, 0x20FF}, {0x2800, 0x2800}, {0x3000, 0x3000},
        {0x302A, 0x302F}, {0x3099, 0x309A}, {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
        {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0xE0100, 0xE01EF},
    };
    return inRanges(c, kRanges);
}

}  // namespace

ConsoleNameProblem consoleNameProblem(std::string_view name) noexcept {
    bool visible = false;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const CodePoint c = decodeUtf8(name, i);
        if (!c.valid()) return ConsoleNameProblem::notUtf8;
        if (++characters > kMaxConsoleNameCharacters) return ConsoleNameProblem::tooLong;
        if (c.value == ',') return ConsoleNameProblem::comma;
        if (isControl(c.value)) return ConsoleNameProblem::control;
        if (isFormat(c.value)) return ConsoleNameProblem::format;
        visible = visible || !hasNoWidth(c.value);
        i += c.length;
    }
    return visible ? ConsoleNameProblem::none : ConsoleNameProblem::invisible;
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
        case ConsoleNameProblem::comma: return head + "it holds a comma.";
        case ConsoleNameProblem::control: return head + "it holds a control character.";
        case ConsoleNameProblem::format:
            return head + "it holds an invisible formatting character (a direction mark or a zero-width space).";
        case ConsoleNameProblem::invisible: return head + "it has no visible character.";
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

template <class... Fns>
struct Overloaded : Fns... {
    using Fns::operator()...;
};

void appendField(std::string& out, const Telemetry& t, const TelemetrySource& source) {
    std::visit(Overloaded{[&](std::string Telemetry::*word) { appendText(out, t.*word); },
                          [&](double Telemetry::*value) { appendDouble(out, t.*value); },
                          [&](std::int32_t Telemetry::*value) { appendInt(out, t.*value); },
                          [&](std::optional<double> Telemetry::*tracking) {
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

std::string_view TelemetryView::text(int k) const noexcept {
    if (k < 0 || static_cast<std::size_t>(k) >= fields_.size()) return {};
    return fields_[static_cast<std::size_t>(k)];
}

double TelemetryView::number(int k) const noexcept { return numberField(text(k)); }

bool TelemetryView::flag(int k) const noexcept { return equalsIgnoreCase(text(k), "T"); }

}  // namespace zenora::wire
