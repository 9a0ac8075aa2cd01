#include "sim/reports/report_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/time_units.hpp"

namespace reportMethods {

namespace {

// The words for a value that is no number, or no finite one.
const char* notFiniteText(double value) { return std::isnan(value) ? "NaN" : (value < 0 ? "-INF" : "INF"); }

// Counts of tenths or hundredths below 2^53 are whole numbers a double holds exactly; a
// larger count would round away the last unit it counts.
constexpr double kExactCount = 9007199254740992.0;

// A whole number in plain digits: its shortest digits that read back as it, then zeros to
// the units, so 1e100 is a 1 and a hundred zeros (not the digits of the double nearest it).
std::string wholeDigits(double whole) {
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));  // "d.ddde+XX"
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = 0;  // only 0 has no units digit of its own
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return digits;
}

// `value` rounded to `decimals` (1 or 2) places, halves away from zero: the whole part without
// leading zeros (none at all when it is 0, unless `leadingZero`), the point, the first decimal,
// and the second only when it is not 0. A minus sign when the rounded value is not 0.
// Every double gives a text: NaN, INF and -INF for what is no finite number.
std::string decimalText(double value, int decimals, bool leadingZero) {
    if (!std::isfinite(value)) return notFiniteText(value);
    const double scale = decimals == 2 ? 100.0 : 10.0;
    const long long unit = decimals == 2 ? 100 : 10;
    const double magnitude = std::fabs(value);
    double whole = 0;
    long long fraction = 0;
    if (magnitude * scale < kExactCount) {
        const long long n = std::llround(magnitude * scale);
        whole = static_cast<double>(n / unit);
        fraction = n % unit;
    } else {
        // The whole part and the fraction apart; so large a double has a few bits of fraction
        // at most, and none at all from 2^52 on.
        whole = std::trunc(magnitude);
        fraction = std::llround((magnitude - whole) * scale);
        if (fraction == unit) {
            whole += 1;
            fraction = 0;
        }
    }
    std::string s = (value < 0 && (whole != 0 || fraction != 0)) ? "-" : "";
    if (whole != 0 || leadingZero) s += wholeDigits(whole);
    s += '.';
    if (decimals == 2) {
        s += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) s += static_cast<char>('0' + fraction % 10);
    } else {
        s += static_cast<char>('0' + fraction);
    }
    return s;
}

bool downrangeFar() { return trajectoryMethods::rangeval > 2000.0; }

}  // namespace

std::string sectionHeading(std::string_view title) {
    std::string s(kSectionOpen);
    s += title;
    s += kSectionClose;
    return s;
}

std::string subHeading(std::string_view title) {
    std::string s(kSubOpen);
    s += title;
    s += kSubClose;
    return s;
}

std::string centredTitle(std::string_view title) {
    std::string s = "<div align=\"center\"><b>";
    s += title;
    s += "</b></div>";
    return s;
}

std::string tableStart(std::initializer_list<std::string_view> heads, std::string_view width) {
    std::string s = "<table width=\"";
    s += width;
    s += "\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\">";
    s += kHeadRowOpen;
    for (std::string_view h : heads) {
        s += kHeadCellOpen;
        s += h;
        s += kHeadCellClose;
    }
    s += kRowClose;
    return s;
}

std::string dataRow(std::initializer_list<std::string_view> cells) {
    std::string s(kRowOpen);
    for (std::string_view c : cells) {
        s += kCellOpen;
        s += c;
        s += kCellClose;
    }
    s += kRowClose;
    return s;
}

std::string html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string formatHundredths(double value) { return decimalText(value, 2, false); }

std::string formatTenths(double value) { return decimalText(value, 1, false); }

std::string formatAngle(double value) { return decimalText(value, 1, true); }

std::string numberText(double value) {
    if (!std::isfinite(value)) return notFiniteText(value);
    char buf[64];
    const double magnitude = std::fabs(value);
    std::to_chars_result r{};
    if (magnitude >= 1e15) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
        return std::string(buf, r.ptr);
    }
    // About seven significant digits, never more than six decimals.
    int wholeDigits = magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(0, std::min(6, 7 - wholeDigits));
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string wholeText(double value) { return numberText(std::round(value)); }

std::string dispLength(double metres) {
    const bool metric = globals::enableMetric;
    if (downrangeFar()) {
        return metric ? formatHundredths(metres * 0.001) + " kilometers"
                      : formatHundredths(globals::m2nm(metres)) + " nautical miles";
    }
    return metric ? formatHundredths(metres) + " meters" : formatHundredths(globals::meters2Feet(metres)) + " feet";
}

std::string dispLengthAbv(double metres) {
    const bool metric = globals::enableMetric;
    if (downrangeFar()) {
        return metric ? formatHundredths(metres * 0.001) + " km" : formatHundredths(globals::m2nm(metres)) + " nm";
    }
    return metric ? formatHundredths(metres) + " m" : formatHundredths(globals::meters2Feet(metres)) + " ft";
}

std::string dispSpeed(double mps) {
    return globals::enableMetric ? formatHundredths(mps) + " meters/second"
                                 : formatHundredths(globals::meters2Feet(mps)) + " feet/second";
}

std::string dispSpeedAbv(double mps) {
    return globals::enableMetric ? formatHundredths(mps) + " m/s" : formatHundredths(globals::meters2Feet(mps)) + " f/s";
}

std::string dispWeight(double kg) {
    return globals::enableMetric ? formatHundredths(kg) + " kg" : formatHundredths(globals::kg2lbsPrecision(kg)) + " lbs";
}

std::string dispTemp(double fahrenheit) {
    return globals::enableMetric ? formatHundredths(globals::f2C(fahrenheit)) + " &deg;C"
                                 : formatHundredths(fahrenheit) + " &deg;F";
}

std::string dispMET(std::int32_t seconds) {
    return seconds < 0 ? "T" + globals::sec2Time(seconds) : globals::sec2Time(seconds) + " MET";
}

std::string dispMETabv(std::int32_t seconds) { return globals::sec2Time(seconds); }

}  // namespace reportMethods
