// The report's number patterns, unit helpers and markup.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/reports/report.hpp"
#include "sim/reports/report_text.hpp"
#include "sim/state/globals.hpp"

namespace rm = reportMethods;

namespace {

// One value with the text expected from each of the three patterns. Hundredths and tenths drop a
// lone zero before the point and the angle keeps it, so 0.25 reads ".25", ".3" and "0.3". At least
// one digit follows the point, as in "2.0".
struct PatternCase {
    double value;
    const char* hundredths;  // "#.0#"
    const char* tenths;      // "#.0" and "-#.0"
    const char* angle;       // "-0.0x"
};

TEST(ReportNumbers, PatternsTable) {
    // The rows cover the rounding edges: a half goes away from zero (0.25 to .3), a carry runs
    // into the whole part (99.999 to 100.0), and a negative value that rounds to zero loses its
    // sign (-0.001 to .0).
    const PatternCase cases[] = {
        {2.0, "2.0", "2.0", "2.0"},       {2.5, "2.5", "2.5", "2.5"},        {0.25, ".25", ".3", "0.3"},
        {0.5, ".5", ".5", "0.5"},         {7.66, "7.66", "7.7", "7.7"},      {0.0, ".0", ".0", "0.0"},
        {12.0, "12.0", "12.0", "12.0"},   {1234.567, "1234.57", "1234.6", "1234.6"},
        {-8.26, "-8.26", "-8.3", "-8.3"}, {-0.001, ".0", ".0", "0.0"},       {99.999, "100.0", "100.0", "100.0"},
        {0.05, ".05", ".1", "0.1"},       {-34.44, "-34.44", "-34.4", "-34.4"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(rm::formatHundredths(c.value), c.hundredths) << "value=" << c.value;
        EXPECT_EQ(rm::formatTenths(c.value), c.tenths) << "value=" << c.value;
        EXPECT_EQ(rm::formatAngle(c.value), c.angle) << "value=" << c.value;
    }
}

// Any double a figure can hold gives a text: past the counts a rounding to whole numbers holds,
// the value's plain digits; no number and the infinities by name. Around the edge of the
// counts the text still reads back as the value.
TEST(ReportNumbers, EveryDoubleGivesItsText) {
    // The double nearest 1e100 is not exactly a one and a hundred zeros. The text expected is its
    // short decimal form padded with zeros, not the double's exact value.
    const std::string huge = "1" + std::string(100, '0') + ".0";
    const std::string minusHuge = "-" + huge;
    // The rows hold pointers into huge and minusHuge, so those strings must outlive the table.
    // Near 1e15 doubles lie 0.125 apart, so 1e15 + 0.125 is exact, but its hundredths, about 1e17,
    // are past 2^53, where a double no longer holds every whole number. Above 2^53 doubles are 2
    // apart, which is why the row near 1e16 adds 2.
    const PatternCase cases[] = {
        {1e17, "100000000000000000.0", "100000000000000000.0", "100000000000000000.0"},
        {-1e17, "-100000000000000000.0", "-100000000000000000.0", "-100000000000000000.0"},
        {1e100, huge.c_str(), huge.c_str(), huge.c_str()},
        {-1e100, minusHuge.c_str(), minusHuge.c_str(), minusHuge.c_str()},
        // Counts of tenths and hundredths a double no longer holds to the unit.
        {1e15 + 0.125, "1000000000000000.13", "1000000000000000.1", "1000000000000000.1"},
        {-(1e14 + 0.5), "-100000000000000.5", "-100000000000000.5", "-100000000000000.5"},
        {8e16, "80000000000000000.0", "80000000000000000.0", "80000000000000000.0"},
        {1e16 + 2, "10000000000000002.0", "10000000000000002.0", "10000000000000002.0"},
        {9e17, "900000000000000000.0", "900000000000000000.0", "900000000000000000.0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "NaN"},
        {std::numeric_limits<double>::infinity(), "INF", "INF", "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF", "-INF", "-INF"},
        {-0.0, ".0", ".0", "0.0"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(rm::formatHundredths(c.value), c.hundredths) << "value=" << c.value;
        EXPECT_EQ(rm::formatTenths(c.value), c.tenths) << "value=" << c.value;
        EXPECT_EQ(rm::formatAngle(c.value), c.angle) << "value=" << c.value;
    }
    const double largest = std::numeric_limits<double>::max();
    // 9.2e16 in hundredths and 9.2e17 in tenths both come to 9.2e18, just under the signed 64-bit
    // limit of about 9.223e18, and 9.3e18 is past it unscaled. 4503599627370495.5 is 2^52 less a
    // half, the last double that has a fraction.
    for (double v : {largest, -largest, std::numeric_limits<double>::denorm_min(), 9.2e16, 9.2e17, 9.3e18, 4503599627370495.5}) {
        for (const std::string& text : {rm::formatHundredths(v), rm::formatTenths(v), rm::formatAngle(v)}) {
            EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << "value=" << v << " " << text;
            // Half a tenth covers the rounding of small values, so the smallest positive double
            // may read ".0"; the relative part covers the large ones, where doubles lie far apart.
            EXPECT_NEAR(std::strtod(text.c_str(), nullptr), v, std::fabs(v) * 1e-15 + 0.05) << text;
        }
    }
    // These two helpers turn to exponent form for huge values, unlike the patterns above, which
    // write out 1e17 in plain digits. The names for no number and the infinities are the same in
    // both.
    const std::pair<double, const char*> words[] = {
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {-1e100, "-1e+100"},
        {1e17, "1e+17"},
    };
    for (const auto& [value, text] : words) {
        EXPECT_EQ(rm::numberText(value), text) << "value=" << value;
        EXPECT_EQ(rm::wholeText(value), text) << "value=" << value;
    }
}

// The unit helpers pass a figure of any size through their factors to the patterns.
TEST(ReportNumbers, UnitHelpersTakeAnyFigure) {
    for (bool metric : {false, true}) {
        globals::enableMetric = metric;
        // The two ranges fall on either side of the 2000 at which metric lengths change from
        // meters to kilometers, so both conversions see the extreme values.
        for (double range : {0.0, 5000.0}) {
            trajectoryMethods::rangeval = range;
            for (double v : {1e100, -1e100, 1e17, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
                for (const std::string& text : {rm::dispLength(v), rm::dispLengthAbv(v), rm::dispSpeed(v),
                                                rm::dispSpeedAbv(v), rm::dispWeight(v), rm::dispTemp(v)}) {
                    // The figure stands before the first blank and the unit after it: "1.0 kg"
                    // gives "1.0".
                    const std::string figure = text.substr(0, text.find(' '));
                    EXPECT_FALSE(figure.empty()) << text;
                    EXPECT_TRUE(figure.find_first_not_of("-0123456789.") == std::string::npos || figure == "NaN" ||
                                figure == "INF" || figure == "-INF")
                        << "value=" << v << " metric=" << metric << " " << text;
                }
            }
        }
    }
    // This test has no fixture to put the globals back, so it does so itself before the next test
    // reads them.
    globals::enableMetric = false;
    trajectoryMethods::rangeval = 0;
}

// The seam between the text so far and the next piece: sentences and figures meet as sentences
// do, and what already meets so is left as it is.
TEST(ReportPieces, SentencesAndFiguresMeetAsSentencesDo) {
    // The expected result is the whole text after the join, since appendPiece may also change the
    // end of what was there before.
    struct Seam {
        const char* text;
        const char* piece;
        const char* joined;
    };
    // A blank goes in after a sentence's end before a letter, and between a small letter and a
    // figure; blanks before a comma or full stop come out, even those already at the end of the
    // text. The capital in "Emergency O" is what keeps "O2" together, and the digit after the
    // point keeps the blank in "was .5 G".
    const Seam seams[] = {
        {"downlink was lost at", "00:05:47 MET", "downlink was lost at 00:05:47 MET"},
        {"was never deployed.", "There was", "was never deployed. There was"},
        {"was eliminated.", "The ground", "was eliminated. The ground"},
        {"Is it?", "Yes", "Is it? Yes"},
        {"at 00:17:47 MET", " , at which point", "at 00:17:47 MET, at which point"},
        {"at 00:01:00 MET", " . ", "at 00:01:00 MET. "},
        {"at 00:01:00 MET  ", ". Then", "at 00:01:00 MET. Then"},
        // Left as they are: spaced already, a decimal point, markup, a name's ending, a word in
        // capitals before a figure, a figure before a word.
        {"MET. ", "A failure", "MET. A failure"},
        {"acceleration was ", ".5 G", "acceleration was .5 G"},
        {"deployed.", "<p>", "deployed.<p>"},
        {"<p>", "There was", "<p>There was"},
        {"Astronaut Halvard", "'s vital signs", "Astronaut Halvard's vital signs"},
        {"Emergency O", "2 Rate", "Emergency O2 Rate"},
        {"Retro #", "1", "Retro #1"},
        {"", "The launch", "The launch"},
        {"was 45.4", "% at ", "was 45.4% at "},
    };
    for (const Seam& seam : seams) {
        // A copy that can change, because appendPiece edits the text in place.
        std::string text = seam.text;
        rm::appendPiece(text, seam.piece);
        EXPECT_EQ(text, seam.joined) << "\"" << seam.text << "\" + \"" << seam.piece << "\"";
    }
}

TEST(ReportNumbers, DefaultNumberTextAndWholeNumbers) {
    // Up to six decimals with trailing zeros dropped, not six significant digits: a third gives
    // 0.333333 while 123456.7 keeps all seven of its digits. Negative zero reads "0".
    const std::pair<double, const char*> cases[] = {
        {5.0, "5"},      {-2.5, "-2.5"}, {175.0, "175"}, {38.25, "38.25"}, {4, "4"},
        {-12.5, "-12.5"}, {0.0, "0"},     {-0.0, "0"},    {1.0 / 3.0, "0.333333"}, {123456.7, "123456.7"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(rm::numberText(value), text) << "value=" << value;
    EXPECT_EQ(rm::wholeText(-34.4), "-34");
    EXPECT_EQ(rm::wholeText(0.6), "1");
    // Halves go away from zero; rounding to the even neighbour would give 12.
    EXPECT_EQ(rm::wholeText(12.5), "13");
    EXPECT_EQ(rm::wholeText(-0.4), "0");
}

class Units : public ::testing::Test {
protected:
    // The helpers choose units from these two globals, so a value left behind would change the
    // texts of later tests.
    void TearDown() override {
        globals::enableMetric = false;
        trajectoryMethods::rangeval = 0;
    }
};

TEST_F(Units, LengthsFollowTheFinalDownrangeDistance) {
    globals::enableMetric = true;
    // The unit follows the flight's final range, not the length being shown, so lengths on one
    // page share a unit. At exactly 2000 the 150 is still in meters; at 2000.5 it becomes .15
    // kilometers.
    trajectoryMethods::rangeval = 2000;
    EXPECT_EQ(rm::dispLength(150), "150.0 meters");
    EXPECT_EQ(rm::dispLengthAbv(150), "150.0 m");
    trajectoryMethods::rangeval = 2000.5;
    EXPECT_EQ(rm::dispLength(150), ".15 kilometers");
    EXPECT_EQ(rm::dispLengthAbv(150), ".15 km");

    globals::enableMetric = false;
    trajectoryMethods::rangeval = 100;
    // 10 * 3.281 is 32.81, shown as 33.0: feet are rounded to whole ones before the pattern adds
    // its decimal.
    EXPECT_EQ(rm::dispLengthAbv(10), "33.0 ft");
    EXPECT_EQ(rm::dispLength(12 / 3.281), "12.0 feet");
    trajectoryMethods::rangeval = 500000;
    // 100000 / 53.96 puts about 1853 meters in a nautical mile; a factor of 1852 would print 54.0
    // instead.
    EXPECT_EQ(rm::dispLength(100000), "53.96 nautical miles");
    EXPECT_EQ(rm::dispLengthAbv(100000), "53.96 nm");
}

TEST_F(Units, SpeedsMassesAndTemperatures) {
    globals::enableMetric = false;
    EXPECT_EQ(rm::dispWeight(1), "2.2 lbs");
    // Temperatures come in as Fahrenheit, while masses and speeds come in metric. So 50 passes
    // unchanged here and becomes (50 - 32) * 5 / 9 = 10 in metric.
    EXPECT_EQ(rm::dispTemp(50), "50.0 &deg;F");
    EXPECT_EQ(rm::dispSpeed(100), "328.0 feet/second");
    EXPECT_EQ(rm::dispSpeedAbv(100), "328.0 f/s");
    globals::enableMetric = true;
    EXPECT_EQ(rm::dispWeight(1), "1.0 kg");
    EXPECT_EQ(rm::dispTemp(50), "10.0 &deg;C");
    EXPECT_EQ(rm::dispSpeed(7.5), "7.5 meters/second");
    EXPECT_EQ(rm::dispSpeedAbv(7.5), "7.5 m/s");
}

TEST(ReportTimes, MissionTimes) {
    EXPECT_EQ(rm::dispMET(0), "00:00:00 MET");
    // 725 seconds are 12 * 60 + 5. Before launch the time is negative: the long form then starts
    // with "T-" and drops "MET", and the short form has only a minus sign. Hours are not wrapped
    // into days, so 360000 seconds give a three-digit 100.
    EXPECT_EQ(rm::dispMET(725), "00:12:05 MET");
    EXPECT_EQ(rm::dispMET(-90), "T-00:01:30");
    EXPECT_EQ(rm::dispMETabv(725), "00:12:05");
    EXPECT_EQ(rm::dispMETabv(-90), "-00:01:30");
    EXPECT_EQ(rm::dispMETabv(360000), "100:00:00");
}

TEST(ReportMarkup, TablesAndEscaping) {
    // The cell width stays 25% whatever the number of cells.
    EXPECT_EQ(rm::dataRow({"a", "b"}),
              "<tr bgcolor=\"#EEEEEE\"><td width=\"25%\" align=\"center\">a</td><td width=\"25%\" "
              "align=\"center\">b</td></tr>");
    // The text ends after the heading row with the table still open, so whoever uses it must add
    // the rows and the closing tag.
    EXPECT_EQ(rm::tableStart({"X"}, "50%"),
              "<table width=\"50%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\"><tr "
              "bgcolor=\"#003366\"><td width=\"25%\" align=\"center\"><font color=\"#FFFFFF\">X</font></td></tr>");
    // Each character is replaced once, so "<" gives "&lt;" and its ampersand is not escaped again;
    // letters outside ASCII pass through. Text that already holds an entity, such as the "&deg;"
    // from dispTemp, would have its ampersand escaped here and show as code.
    EXPECT_EQ(rm::html("A <b> & \"c\" 'd' Émile"), "A &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39; Émile");
}

}  // namespace
