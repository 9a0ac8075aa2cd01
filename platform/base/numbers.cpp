/*
 * Turns numbers and truth values into text and back through std::to_chars and std::from_chars,
 * which ignore the locale. parseDouble and parseInt trim blanks, drop one leading plus sign and
 * refuse leftover characters, while leadingNumber accepts whatever follows the number. Unreadable
 * text gives an empty optional, except in leadingDouble, which turns it into 0.
 */
#include "platform/base/numbers.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/text.hpp"
#include "platform/base/user_entries.hpp"

namespace zenora {

namespace {

// The result is a view into the caller's characters and lives no longer than they do; text of
// blanks alone comes back empty.
std::string_view trimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string formatDouble(double value) {
    // to_chars would write these in lower case. parseDouble ignores case, so it reads these
    // spellings back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative zero equals 0.0, so only its sign bit can keep the minus.
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    // The shortest form of a double needs at most 24 characters, as in "-1.7976931348623157e+308".
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), ec == std::errc{} ? end : buf.data());
}

std::string formatInt(long long value) {
    std::array<char, 24> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), ec == std::errc{} ? end : buf.data());
}

std::string formatBool(bool value) { return value ? "true" : "false"; }

std::optional<double> parseDouble(std::string_view text) {
    text = trimBlanks(text);
    // from_chars refuses a leading plus. Only one is dropped, so "++5" still fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    if (equalsIgnoreCase(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (equalsIgnoreCase(text, "inf")) return std::numeric_limits<double>::infinity();
    if (equalsIgnoreCase(text, "-inf")) return -std::numeric_limits<double>::infinity();
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checked before the range error, because from_chars moves ptr past the whole number even when
    // it does not fit: "1e999x" is refused, not read as infinity.
    if (ptr != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large to infinity, as any reader of text would.
        const bool negative = text.front() == '-';
        // On a range error from_chars leaves value untouched, so the exponent's sign decides:
        // "1e-400" gives 0 and "-1e400" gives minus infinity.
        const auto exponent = text.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < text.size() &&
                          text[exponent + 1] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

std::optional<long long> parseInt(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the dot and is refused, and a number too large for long long is refused
    // rather than clamped.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Stricter than parseInt: nothing is trimmed, so " 80" and "+80" are refused, as are "0" and
// "65536".
std::optional<std::int32_t> portFromText(std::string_view text) noexcept {
    std::int32_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::optional<bool> parseBool(std::string_view text) {
    text = trimBlanks(text);
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<double> leadingNumber(std::string_view text) noexcept {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // ptr is not compared with the end, so "12.5 kt" gives 12.5. A number out of range gives
    // nothing.
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

double leadingDouble(std::string_view text) noexcept { return leadingNumber(text).value_or(0.0); }

std::int32_t toInt32(double value) noexcept {
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Both limits are exact as doubles, and clamping first matters because casting a value outside
    // the range is undefined.
    if (value <= lo) return std::numeric_limits<std::int32_t>::min();
    if (value >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

}  // namespace zenora
