#include "sim/network/wire.hpp"

#include <cmath>

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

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
    data_.append(bytes);
    // Only the line still waiting for its line feed counts against the limit.
    const std::size_t lastFeed = data_.rfind('\n');
    const std::size_t open = lastFeed == std::string::npos || lastFeed < start_ ? data_.size() - start_
                                                                                  : data_.size() - lastFeed - 1;
    if (open > kMaxLineBytes) {
        clear();
        return false;
    }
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

std::string telemetryMessage(const Telemetry& t) {
    std::string out;
    out.reserve(640);
    out += "telemetry,";
    appendText(out, t.mode);
    for (double v : {t.pitch, t.yaw, t.roll, t.pitchRate, t.yawRate, t.rollRate, t.autoFuel, t.manualFuel}) {
        appendDouble(out, v);
    }
    appendText(out, t.ascsStatus);
    appendText(out, t.sysAMode);
    appendText(out, t.sysBMode);
    for (double v : {t.cabinPress, t.cabinTemp, t.suitPress, t.suitTemp, t.o2Primary, t.o2Secondary, t.coolant,
                     t.dcAmps, t.dcVolts, t.stbyBattVolts, t.isolBusVolts, t.ascsBusAcVolts, t.fansBusAcVolts}) {
        appendDouble(out, v);
    }
    appendText(out, t.dcStatus);
    appendText(out, t.acStatus);
    appendInt(out, t.missionTime);
    appendInt(out, t.retroTime);
    for (double v : {t.pulse, t.breathRate, t.systolic, t.diastolic, t.boosterPropellant}) appendDouble(out, v);
    appendText(out, t.boosterEngines);
    appendText(out, t.sustainerEngine);
    for (bool e : t.events) appendFlag(out, e);
    // Signal levels: the edge of a station's range, or well inside it.
    const bool edge = t.signalLevel == 1;
    out += edge ? "15,14,17," : "28,29,27,";
    for (const std::optional<double>& v : {t.velocity, t.acceleration, t.altitude, t.downrange}) {
        if (v) out += formatDouble(*v);
        out += ',';
    }
    appendDouble(out, t.latitude);
    appendDouble(out, t.longitude);
    appendInt(out, t.pitchHandle);
    appendInt(out, t.yawHandle);
    appendInt(out, t.rollHandle);
    return out;
}

std::string blankTelemetryMessage(std::string_view mode, std::int32_t missionTime, std::int32_t retroTime,
                                  double latitude, double longitude) {
    std::string out;
    out.reserve(256);
    out += "telemetry,";
    appendText(out, mode);
    appendRepeated(out, "0", 26);
    appendInt(out, missionTime);
    appendInt(out, retroTime);
    appendRepeated(out, "0", 5);
    appendRepeated(out, "OFF", 2);
    appendRepeated(out, "F", 19);
    appendRepeated(out, "0", 7);
    appendDouble(out, latitude);
    appendDouble(out, longitude);
    appendRepeated(out, "1", 7);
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
