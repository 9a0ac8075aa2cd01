#pragma once

// Mission time text and the unit conversions of the displays. No state.
//
// The factors are the decimal literals the program has always used (2.2, 0.45, 4.4, 0.5555,
// ...), not the exact ones, so the reverse pairs do not undo each other exactly. The rounding
// conversions return a whole number held in a double (halves round away from zero).

#include <cstdint>
#include <string>
#include <string_view>

namespace globals {

// The clock's last second (some 31 years into a mission): the loop's clock stops at it and no
// event is set after it, so every second a step makes, with a day's time of day or any task's
// delay added, still fits the 32-bit whole seconds.
inline constexpr std::int32_t kLatestSecond = 1'000'000'000;
// The earliest second a mission's clock shows: an hour before lift-off (the longest countdown
// the count-event files start is 15 minutes). A countdown file that starts earlier is refused
// where it is read.
inline constexpr std::int32_t kEarliestSecond = -3600;
// "Not yet" for an event mark (the marks of globals.hpp): a second the clock never shows, so a
// mark made at any second, lift-off's 0 among them, counts. As far below the clock as its last
// second is above it: a second less a mark, or a mark with a task's delay added, still fits the
// 32-bit whole seconds.
inline constexpr std::int32_t kNotYet = -kLatestSecond;
// The mark has been made: its event happened at that second.
constexpr bool marked(std::int32_t mark) { return mark != kNotYet; }
constexpr bool marked(double mark) { return mark != kNotYet; }
// The longest a timed task waits for its next step, seconds: the tasks count their waits down
// by the step's dt, so a longer count would stop the task for good. The tasks' own waits are a
// fraction of a second, a fireball's 9 s and a checklist item's at most 10 s; a checklist file
// that asks for a longer wait than this is refused where it is read.
inline constexpr std::int32_t kLongestWaitS = 3600;

// "HH:MM:SS" with at least two digits per field (hours of 100 and more keep all their digits),
// "-" in front of a negative time: sec2Time(-5) == "-00:00:05".
std::string sec2Time(std::int32_t seconds);

// Reads "HH:MM:SS": exactly eight characters, two decimal digits per field, ':' as the 3rd and
// 6th characters, minutes and seconds below 60. Anything else gives -1, the only error signal;
// the text may come from a console peer.
std::int32_t time2Sec(std::string_view text);

double kg2lbs(double kg);  // Round(kg x 2.2)
double kg2lbsPrecision(double kg);  // kg x 2.2
double lbs2kg(double lbs);  // Round(lbs x 0.45)
double n2lbs(double newtons);  // Round(N x 0.2248)
double lbs2n(double lbs);  // Round(lbf x 4.4)
double meters2Feet(double m);  // Round(m x 3.281)
double m2in(double m);  // Round(m x 39.37)
double in2m(double inches);  // in x 0.0254
double m2nm(double m);  // m x 0.000539613 (nautical miles)
double f2C(double fahrenheit);  // (F - 32) x 0.5555

// Metres per degree in the 10-degree band of |latitude| (0 at 100 degrees and beyond).
double latlon2m(double latitudeDeg);

}  // namespace globals
