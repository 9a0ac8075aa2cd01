/*
 * Turns whole mission seconds into clock text and back, and converts display units with fixed
 * decimal factors. sec2Time splits the magnitude of a time into fields and puts the sign in front
 * last; time2Sec checks the shape of the text and then has readField take each pair of digits. The
 * two undo each other only from 0 to 359999 s (99:59:59), since a minus sign or a third hour digit
 * makes the text longer than the eight characters time2Sec takes.
 */
#include "sim/state/time_units.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/base/numbers.hpp"

namespace globals {

namespace {

// Pads without looking at a sign: -5 would give "0-5", so sec2Time passes magnitudes only.
std::string twoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}

// A field of exactly two decimal digits, or -1.
int readField(std::string_view field) {
    if (field.size() != 2) return -1;
    for (char c : field) {
        if (c < '0' || c > '9') return -1;
    }
    return (field[0] - '0') * 10 + (field[1] - '0');
}

}  // namespace

std::string sec2Time(std::int32_t seconds) {
    // 64 bits: the magnitude of the most negative int32 does not fit an int32.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(seconds));
    // 3725 s gives 1 hour, then (3725 - 3600) / 60 = 2 minutes and 5 seconds left: "01:02:05".
    const std::int64_t hours = magnitude / 3600;
    const std::int64_t minutes = (magnitude - 3600 * hours) / 60;
    const std::int64_t secs = magnitude - 3600 * hours - 60 * minutes;
    std::string text = twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
    return seconds < 0 ? "-" + text : text;
}

std::int32_t time2Sec(std::string_view text) {
    // The length is tested first, so the fixed positions read here and below exist in the text.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return -1;
    const int hours = readField(text.substr(0, 2));
    const int minutes = readField(text.substr(3, 2));
    const int secs = readField(text.substr(6, 2));
    if (hours < 0 || minutes < 0 || secs < 0) return -1;
    if (minutes >= 60 || secs >= 60) return -1;
    return hours * 3600 + minutes * 60 + secs;
}

double kg2lbs(double kg) { return std::round(kg * 2.2); }
double kg2lbsPrecision(double kg) { return kg * 2.2; }
double lbs2kg(double lbs) { return std::round(lbs * 0.45); }
double n2lbs(double newtons) { return std::round(newtons * 0.2248); }
double lbs2n(double lbs) { return std::round(lbs * 4.4); }
double meters2Feet(double m) { return std::round(m * 3.281); }
double m2in(double m) { return std::round(m * 39.37); }
double in2m(double inches) { return inches * 0.0254; }
double m2nm(double m) { return m * 0.000539613; }
double f2C(double fahrenheit) { return (fahrenheit - 32.0) * 0.5555; }

double latlon2m(double latitudeDeg) {
    // Length of one degree in each 10-degree band of latitude, 0-9 to 90-99.
    static constexpr std::array<double, 10> metresPerDegree = {
        110570, 110610, 110700, 110850, 111040, 111230, 111410, 111560, 111660, 111690};
    // Integer division picks the band: -28.5 degrees lies in band 2, 110700 m per degree.
    const std::int32_t band = zenora::toInt32(std::fabs(latitudeDeg)) / 10;
    if (band < 0 || band >= static_cast<std::int32_t>(metresPerDegree.size())) return 0.0;
    return metresPerDegree[static_cast<std::size_t>(band)];
}

}  // namespace globals
