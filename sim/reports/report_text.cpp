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

// |value| rounded to `scale` (10 or 100), halves away from zero, as a whole count of that unit.
long long scaled(double value, double scale) { return std::llround(std::fabs(value) * scale); }

// One decimal, a minus sign when negative; a 0 before the point only when asked for.
std::string tenths(double value, bool leadingZero) {
    const long long n = scaled(value, 10.0);
    std::string s = (value < 0 && n != 0) ? "-" : "";
    if (n / 10 != 0 || leadingZero) s += std::to_string(n / 10);
    s += '.';
    s += static_cast<char>('0' + n % 10);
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

std::string formatHundredths(double value) {
    const long long n = scaled(value, 100.0);
    std::string s = (value < 0 && n != 0) ? "-" : "";
    if (n / 100 != 0) s += std::to_string(n / 100);
    s += '.';
    s += static_cast<char>('0' + (n / 10) % 10);
    if (n % 10 != 0) s += static_cast<char>('0' + n % 10);
    return s;
}

std::string formatTenths(double value) { return tenths(value, false); }

std::string formatAngle(double value) { return tenths(value, true); }

std::string numberText(double value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value < 0 ? "-INF" : "INF");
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
