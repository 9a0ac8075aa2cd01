#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zenora {

// Number text for files and wire messages. Never depends on the locale.

// Shortest text that reads back to exactly the same double ("0.1", "1e+30", "-2.5").
// NaN is written "NaN" and infinities "INF" / "-INF".
std::string formatDouble(double value);
std::string formatInt(long long value);
std::string formatBool(bool value);  // "true" / "false"

// Whole text must be a number (surrounding blanks allowed); otherwise nullopt.
std::optional<double> parseDouble(std::string_view text);
std::optional<long long> parseInt(std::string_view text);
// "true"/"false" in any letter case; otherwise nullopt.
std::optional<bool> parseBool(std::string_view text);

// Lenient reading for fields that default to zero when empty or malformed, the way the
// system's files have always been read: leading number taken, the rest ignored.
double leadingDouble(std::string_view text) noexcept;
// The leading number of the text as leadingDouble reads it ("nan" and "inf" included), or
// nothing when the text does not start with one.
std::optional<double> leadingNumber(std::string_view text) noexcept;

// Double to integer: truncate toward zero, clamp to the int32 range, NaN gives 0.
std::int32_t toInt32(double value) noexcept;

}  // namespace zenora
