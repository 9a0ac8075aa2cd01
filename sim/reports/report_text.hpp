#pragma once

// The mission report's text: the HTML fragments every section builds its headings, paragraphs
// and tables from, the number patterns of the report, and the unit helpers that turn a length,
// speed, mass, temperature or mission time into report text in metric or imperial units.
// No state; the unit helpers read the metric preference and the final downrange distance.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace reportMethods {

// ---- Markup ---------------------------------------------------------------------------------

inline constexpr std::string_view kSectionOpen = "<font face=\"sans-serif\" color=\"#003366\" size=\"-1\"><b>";
inline constexpr std::string_view kSectionClose = "</b></font><br>";
inline constexpr std::string_view kSubOpen = "<font face=\"sans-serif\" color=\"#003366\" size=\"-1\">";
inline constexpr std::string_view kSubClose = "</font><br>";
inline constexpr std::string_view kPara = "<p>";
inline constexpr std::string_view kBr = "<br>";
inline constexpr std::string_view kTableOpen =
    "<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\">";
inline constexpr std::string_view kHeadRowOpen = "<tr bgcolor=\"#003366\">";
inline constexpr std::string_view kHeadCellOpen = "<td width=\"25%\" align=\"center\"><font color=\"#FFFFFF\">";
inline constexpr std::string_view kHeadCellClose = "</font></td>";
inline constexpr std::string_view kRowOpen = "<tr bgcolor=\"#EEEEEE\">";
inline constexpr std::string_view kCellOpen = "<td width=\"25%\" align=\"center\">";
inline constexpr std::string_view kCellClose = "</td>";
inline constexpr std::string_view kRowClose = "</tr>";
inline constexpr std::string_view kTableClose = "</table>";
// Between a few sentences the report keeps a line ending; in HTML it is white space.
inline constexpr std::string_view kEndOfLine = "\n";

std::string sectionHeading(std::string_view title);
std::string subHeading(std::string_view title);
std::string centredTitle(std::string_view title);
// Table open with the given width ("80%" for every table but the beacon sightings) and a
// heading row of the given cells.
std::string tableStart(std::initializer_list<std::string_view> heads, std::string_view width = "80%");
// One data row of the given cells.
std::string dataRow(std::initializer_list<std::string_view> cells);

// Text taken from user data or data files (names, zone and area texts), made safe for the
// page: & < > " and ' become character references.
std::string html(std::string_view text);

// ---- Numbers --------------------------------------------------------------------------------
// Every double gives a text: "NaN", "INF" and "-INF" for what is no finite number, and a value
// too large to hold a fraction in its plain whole digits (1e17 -> "100000000000000000.0").

// "#.0#": rounded to two decimals; no digit before the point when the whole part is 0, the
// first decimal always, the second only when it is not 0 (2 -> "2.0", 0.25 -> ".25").
// A negative value keeps its minus sign.
std::string formatHundredths(double value);
// "#.0" and "-#.0": rounded to one decimal, no digit before the point when the whole part is 0
// (0.5 -> ".5"); a negative value keeps its minus sign.
std::string formatTenths(double value);
// "-0.0x": one decimal, at least one digit before the point, minus sign when negative.
std::string formatAngle(double value);
// The default number text: no exponent for everyday magnitudes, no trailing zeros, a whole
// value without a decimal point (5.0 -> "5", -2.5 -> "-2.5").
std::string numberText(double value);
// numberText of the value rounded to the nearest whole number (halves away from zero).
std::string wholeText(double value);

// ---- Units ----------------------------------------------------------------------------------

// Lengths choose kilometres or nautical miles when the final downrange distance
// (trajectoryMethods::rangeval) is above 2000 m, else metres or feet, whatever the length.
std::string dispLength(double metres);
std::string dispLengthAbv(double metres);
std::string dispSpeed(double metresPerSecond);
std::string dispSpeedAbv(double metresPerSecond);
std::string dispWeight(double kilograms);
std::string dispTemp(double fahrenheit);
// "HH:MM:SS MET", or "T-HH:MM:SS" before lift-off.
std::string dispMET(std::int32_t seconds);
// "HH:MM:SS" alone ("-HH:MM:SS" when negative).
std::string dispMETabv(std::int32_t seconds);

}  // namespace reportMethods
