// The console link's codec: framing of merged and split reads, fields, and the telemetry
// message built from a fixed simulation state in its normal and blank forms.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/events/experiments.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/tasks/retro_attitude_check.hpp"
#include "sim/network/telemetry.hpp"
#include "sim/network/wire.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"
#include "sim/systems/comm/comm.hpp"
#include "sim/systems/ecs/ecs.hpp"

namespace {

namespace wire = zenora::wire;
using F = wire::TelemetryField;

// Where a field stands among a message's comma-separated texts (the keyword at 0).
std::size_t at(F field) { return static_cast<std::size_t>(wire::fieldNumber(field)); }

std::vector<std::string> drain(wire::LineBuffer& buffer) {
    std::vector<std::string> out;
    while (auto line = buffer.next()) out.push_back(*line);
    return out;
}

TEST(WireFraming, MergedAndSplitReadsGiveEveryMessageWhole) {
    wire::LineBuffer buffer;
    // Two messages in one read, the third split over three reads.
    ASSERT_TRUE(buffer.append("clientAck,\nclientHold,\nclientRetroTim"));
    EXPECT_EQ(drain(buffer), (std::vector<std::string>{"clientAck,", "clientHold,"}));
    ASSERT_TRUE(buffer.append("erReset,04:"));
    EXPECT_TRUE(drain(buffer).empty()) << "no line feed yet";
    ASSERT_TRUE(buffer.append("40:00\r\n"));
    ASSERT_EQ(buffer.next(), "clientRetroTimerReset,04:40:00");
    EXPECT_EQ(buffer.lastLineBytes(), 32u) << "what it took, CR LF included";
    EXPECT_EQ(buffer.pending(), 0u);
    // An empty line is a message of its own (it names nothing and is ignored by receivers).
    ASSERT_TRUE(buffer.append("\n"));
    EXPECT_EQ(drain(buffer), (std::vector<std::string>{""}));
}

TEST(WireFraming, ALineLongerThanTheLimitAsksForADisconnect) {
    wire::LineBuffer buffer;
    ASSERT_TRUE(buffer.append(std::string(wire::kMaxLineBytes, 'x'))) << "exactly the limit is still a line";
    EXPECT_FALSE(buffer.append("y"));
    EXPECT_EQ(buffer.pending(), 0u);
    // A line counts its own bytes, whether its line feed comes in the read of its last bytes or
    // later, and however the reads cut it.
    const std::string overLimit(wire::kMaxLineBytes + 23, 'z');
    EXPECT_FALSE(buffer.append(overLimit + "\n")) << "in one read with its line feed";
    EXPECT_EQ(buffer.pending(), 0u);
    ASSERT_TRUE(buffer.append(overLimit.substr(0, wire::kMaxLineBytes - 2)));
    EXPECT_FALSE(buffer.append(overLimit.substr(wire::kMaxLineBytes - 2) + "\nclientAck,\n")) << "over two reads";
    ASSERT_TRUE(buffer.append("clientAck,\n" + std::string(wire::kMaxLineBytes, 'x') + "\n"));
    EXPECT_EQ(drain(buffer).size(), 2u) << "a line of exactly the limit after another";
    // Whole lines never count against the limit, however much arrives at once.
    std::string many;
    for (int i = 0; i < 2000; ++i) many += std::string(100, 'a') + "\n";
    EXPECT_TRUE(buffer.append(many));
    EXPECT_EQ(drain(buffer).size(), 2000u);
}

// A line's end (LF, or CR LF) is not part of the line: the limit counts the bytes before it,
// however the reads cut the line and its end. A carriage return that more bytes follow is part
// of the line.
TEST(WireFraming, TheLimitCountsTheLineWithoutItsEnd) {
    const std::string full(wire::kMaxLineBytes, 'x');
    const std::string shorter(wire::kMaxLineBytes - 1, 'x');
    const struct {
        const char* what;
        std::vector<std::string> reads;
        bool taken;
        std::string message;
    } cases[] = {
        {"limit and LF", {full + "\n"}, true, full},
        {"limit and CR LF", {full + "\r\n"}, true, full},
        {"limit, then CR LF", {full, "\r\n"}, true, full},
        {"limit and CR, then LF", {full + "\r", "\n"}, true, full},
        {"limit, CR, then LF", {full, "\r", "\n"}, true, full},
        {"limit and CR, then a byte", {full + "\r", "y\n"}, false, ""},
        {"limit and CR CR LF", {full + "\r\r\n"}, false, ""},
        {"one short and CR CR LF", {shorter + "\r\r\n"}, true, shorter + "\r"},
        {"one over and CR LF", {full + "y\r\n"}, false, ""},
        {"one over, then CR LF", {full + "y", "\r\n"}, false, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        wire::LineBuffer buffer;
        bool taken = true;
        for (const std::string& read : row.reads) taken = taken && buffer.append(read);
        EXPECT_EQ(taken, row.taken);
        if (!row.taken) {
            EXPECT_EQ(buffer.pending(), 0u);
            continue;
        }
        const std::vector<std::string> lines = drain(buffer);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front(), row.message);
        // The next line counts from nothing.
        EXPECT_TRUE(buffer.append(full + "\r\n"));
    }
}

TEST(WireFraming, FrameEndsWithOneLineFeedAndKeepsNoneInside) {
    EXPECT_EQ(wire::frame("radio,UHF,two\nlines"), "radio,UHF,two lines\n");
    EXPECT_EQ(wire::frame(wire::logoffOkayMessage), "logoffOkay\n");
}

TEST(WireFields, FieldsKeywordsAndMessageTexts) {
    EXPECT_EQ(wire::field("clientLogon,Flight,Extra", 2), "Flight");
    // A log-on's name runs to the comma that closes the message, so a comma in it stays.
    EXPECT_EQ(wire::logonName(wire::logonMessage("Smith, J.")), "Smith, J.");
    EXPECT_EQ(wire::logonName("clientLogon,FIDO"), "FIDO");
    EXPECT_EQ(wire::logonName("clientLogon,"), "");
    EXPECT_EQ(wire::logonName("clientLogon"), "");
    EXPECT_EQ(wire::field("clientHold,", 2), "");
    EXPECT_EQ(wire::field("logoffOkay", 2), "");
    EXPECT_EQ(wire::field("a,b", 0), "");
    EXPECT_TRUE(wire::keywordIs("CLIENTHOLD,", wire::keyword::hold));
    // Two messages without a line feed between them read as one: the first keyword decides.
    EXPECT_TRUE(wire::keywordIs("clientAck,clientHold,", wire::keyword::ack));
    EXPECT_EQ(wire::fields("a,b,"), (std::vector<std::string_view>{"a", "b", ""}));

    EXPECT_EQ(wire::logonMessage("FIDO"), "clientLogon,FIDO,");
    EXPECT_EQ(wire::logonOkayMessage("Orbital"), "logonOkay,Orbital");
    EXPECT_EQ(wire::startSimMessage("Sub-Orbital"), "clientStartSim,Sub-Orbital");
    EXPECT_EQ(wire::radioMessage("UHF", "ASTRO-Over"), "radio,UHF,ASTRO-Over");
    EXPECT_EQ(wire::beaconsMessage(true), "clientBeacons,ON");
    EXPECT_EQ(wire::beaconsMessage(false), "clientBeacons,OFF");
    EXPECT_EQ(wire::retroAttitudeBypassMessage(true), "clientRetroAttitudeBypass,Bypass");
    EXPECT_EQ(wire::retroAttitudeBypassMessage(false), "clientRetroAttitudeBypass,Off");
    EXPECT_EQ(wire::retroTimerResetMessage("04:40:00"), "clientRetroTimerReset,04:40:00");
}

TEST(WireFields, RadioTextRunsToTheEndOfTheLineCommasAndAll) {
    const struct {
        std::string_view message;
        std::string_view text;
    } table[] = {
        {"radio,UHF,ASTRO-Roger, all systems go", "ASTRO-Roger, all systems go"},
        {"radio,HF,ASTRO-Over", "ASTRO-Over"},
        {"radio,UHF,,,", ",,"},
        {"radio,Intercom,", ""},
        {"radio,UHF", ""},
        {"radio", ""},
    };
    for (const auto& row : table) EXPECT_EQ(wire::radioText(row.message), row.text) << row.message;
    // What a sender writes is what a receiver shows.
    const std::string typed = "Roger, retro sequence at 04:32:00, over";
    EXPECT_EQ(wire::radioText(wire::radioMessage("UHF", typed)), typed);
}

// One rule for the host's log-on and the console's Preferences: a name must be told apart from
// every other in the list and reach it whole; the names people have are taken as they write them.
TEST(WireFields, ConsoleNamesAreVisibleWholeReadableAndShort) {
    using P = wire::ConsoleNameProblem;
    const std::string longest(wire::kMaxConsoleNameCharacters, 'F');
    const auto times = [](std::size_t n, const std::string& character) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += character;
        return out;
    };
    const std::string astronaut = "\U0001F469\u200D\U0001F680";
    const std::string flag = "\U0001F1EB\U0001F1F7";
    // A region's flag: the black flag, its code in tag characters, the cancel tag.
    const auto tags = [](std::string_view code) {
        std::string text;
        for (const char c : code) text += "\xF3\xA0\x81" + std::string(1, static_cast<char>(0x80 + (c - 0x40)));
        return text;
    };
    const std::string england = "\U0001F3F4" + tags("gbeng") + "\U000E007F";
    const std::string scotland = "\U0001F3F4" + tags("gbsct") + "\U000E007F";
    const std::string wales = "\U0001F3F4" + tags("gbwls") + "\U000E007F";
    // The longest emoji sequences: a kiss of two people of two skin tones.
    const std::string kiss = "\U0001F9D1\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F9D1\U0001F3FC";
    const struct {
        std::string name;
        P problem;
    } table[] = {
        {"FIDO", P::none},
        {"Flight Director", P::none},
        {" CAPCOM ", P::none},
        {"Zo\xC3\xAB", P::none},                   // a letter beyond ASCII
        {"Zoe\xCC\x88", P::none},                  // the same with a combining accent on its letter
        {"\xE6\x9C\x88", P::none},                 // a letter of another script
        {longest, P::none},
        {"\xC3\xA9" + std::string(wire::kMaxConsoleNameCharacters - 1, 'e'), P::none},  // characters, not bytes
        {"\u0639\u0644\u06CC\u200C\u0631\u0636\u0627", P::none},    // a Persian name and its non-joiner
        {"\u0915\u094D\u200D\u0937", P::none},                      // a half form asked for with a joiner
        {astronaut + " Ana", P::none},
        {"\u2764\uFE0F\u200D\U0001F525", P::none},                  // a variation selector before the joiner
        {"Ana \U0001F44D\U0001F3FD", P::none},                      // a skin tone
        {england + " Ana", P::none},                                 // the flags of a country's regions
        {"Ana " + scotland + wales, P::none},
        {"\U0001F3F4\uFE0F" + tags("usca") + "\U000E007F", P::none},  // a presentation selector, another code
        {times(32, england), P::none},                               // one character each
        {times(33, england), P::tooLong},
        // The same Vietnamese name, its accents written on their letters and apart: 27 characters.
        {"Nguy\u1EC5n Th\u1ECB Ng\u1ECDc Ph\u01B0\u01A1ng H\u1EB1ng", P::none},
        {"Nguye\u0302\u0303n Thi\u0323 Ngo\u0323c Phu\u031Bo\u031Bng Ha\u0306\u0300ng", P::none},
        {times(32, "e\u0302\u0303"), P::none},
        {times(33, "e\u0302\u0303"), P::tooLong},
        {times(32, astronaut), P::none},
        {times(33, astronaut), P::tooLong},
        {times(32, flag), P::none},
        {times(32, flag) + "\U0001F1E9", P::tooLong},
        {times(32, "\u1112\u1161\u11AB"), P::none},                 // Hangul syllables of jamo
        {"\u3164Bob\u3000", P::none},                               // a Hangul filler and a wide blank
        {"Bob\uE000", P::none},                                     // a private-use sign beside a name
        {kiss, P::none},
        {"e" + times(wire::kMaxConsoleNameCharacterParts - 1, "\u0301"), P::none},
        {"e" + times(wire::kMaxConsoleNameCharacterParts, "\u0301"), P::crowdedCharacter},  // a letter under a pile
        {times(6, "\U0001F469\u200D") + "\U0001F469", P::crowdedCharacter},  // pictures chained past the list
        {longest + "F", P::tooLong},
        {std::string(60000, 'F'), P::tooLong},
        {"Smith, J.", P::comma},                   // the log-on message would cut it
        {"Zo\xEB", P::notUtf8},                    // Latin-1, not UTF-8
        {"\xFF\xFE", P::notUtf8},
        {"FIDO\xC0\xAF", P::notUtf8},              // an overlong form of "/"
        {"\x80\x80", P::notUtf8},
        {"FI\xED\xA0\x80" "DO", P::notUtf8},        // a lone surrogate
        {"", P::invisible},
        {"   ", P::invisible},
        {"\xC2\xA0", P::invisible},                 // a no-break space
        {"\xE3\x80\x80", P::invisible},             // an ideographic space
        {"\u3164", P::invisible},                   // a Hangul filler
        {"\xCC\x81", P::invisible},                 // a lone combining accent
        {"  \xCC\x81\xEF\xB8\x8F", P::invisible},    // blanks, an accent and a variation selector
        {"\uFFFD", P::unreadable},                  // the replacement character
        {"\u0378", P::unreadable},                  // unassigned
        {"\uE000", P::unreadable},                  // private use
        {"\U0010FFFD\U000F0000", P::unreadable},
        {"\uFFFD \u0378\u0301", P::unreadable},
        {"\uFFFF", P::unreadable},                  // a noncharacter
        {"Ana\u200D", P::strayJoiner},              // at an end
        {"\u200D" "Ana", P::strayJoiner},
        {"Ana\u200D ", P::strayJoiner},             // at the end once trimmed
        {astronaut + "\u200D Ana", P::strayJoiner},  // beside a blank
        {"Ana \u200C" "Bo", P::strayNonJoiner},
        {"A\u200D\u200D" "B", P::strayJoiner},       // beside another joiner
        {"A\u200C\u200D" "B", P::strayNonJoiner},    // the first of the two tells
        {"\u200C", P::strayNonJoiner},
        {"Ana\u200C", P::strayNonJoiner},
        {"\xE2\x80\xAE" "MOCPAC", P::format},        // a right-to-left override: shows as CAPCOM
        {"CAP\xE2\x80\x8B" "COM", P::format},        // a zero-width space inside
        {"CAP\u2060" "COM", P::format},              // a word joiner
        {"\xEF\xBB\xBF" "FIDO", P::format},          // a byte-order mark
        {"\xE2\x80\x8B\xE2\x80\x8B", P::format},    // zero-width spaces alone
        {"\xC2\xAD", P::format},                    // a soft hyphen
        {"FIDO\xE2\x80\xA8", P::format},            // a line separator
        {"\xF3\xA0\x80\x81" "FIDO", P::format},      // a language tag
        // Tags outside a region's flag: after a letter, without their cancel tag, the cancel tag
        // alone, a flag's tags followed by more, a pictograph's tags without a code.
        {"FIDO" + tags("gbeng") + "\U000E007F", P::format},
        {"\U0001F3F4" + tags("gbeng"), P::format},
        {"\U0001F3F4\U000E007F", P::format},
        {scotland + "\U000E0067", P::format},
        {"Ana\U000E007F", P::format},
        // Tags after any other pictograph, or spelling no region's code: they would let two names
        // that show alike be listed as two.
        {"\U0001F44D" + tags("gbsct") + "\U000E007F", P::format},
        {"\U0001F44D\U0001F3FD" + tags("gbsct") + "\U000E007F", P::format},
        {"Bob\U0001F3F4" + tags("admin") + "\U000E007F", P::format},
        {"Bob\U0001F3F4" + tags("GBSCT") + "\U000E007F", P::format},
        {"Bob\U0001F3F4" + tags("gb") + "\U000E0020" + tags("sct") + "\U000E007F", P::format},
        {std::string(1, '\0'), P::control},
        {"FI\tDO", P::control},
        {"FIDO\r", P::control},
        {"\tFIDO", P::control},                     // a tab is no blank to trim
        {std::string("FI\0DO", 5), P::control},
        {"FIDO\x7F", P::control},
        {"FIDO\xC2\x85", P::control},               // a C1 control
        {"\x1B[31mFIDO", P::control},                // a terminal colour sequence
    };
    for (const auto& row : table) {
        const std::string shown = row.name.substr(0, 40);
        EXPECT_EQ(wire::consoleNameProblem(row.name), row.problem) << "\"" << shown << "\" of " << row.name.size() << " bytes";
        EXPECT_EQ(wire::acceptableConsoleName(row.name), row.problem == P::none) << shown;
        EXPECT_EQ(wire::consoleNameProblemText(row.problem).empty(), row.problem == P::none) << shown;
    }
    // The name the rule judges and the host lists: without the blanks around it.
    EXPECT_EQ(wire::consoleName(" Bob"), "Bob");
    EXPECT_EQ(wire::consoleName("Bob\u00A0\u3000"), "Bob");
    EXPECT_EQ(wire::consoleName("  Flight Director "), "Flight Director");
}

TEST(WireFields, NumbersReadLenientlyAndNeverAsNanOrInfinity) {
    EXPECT_DOUBLE_EQ(wire::numberField("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(wire::numberField(""), 0.0);
    EXPECT_DOUBLE_EQ(wire::numberField("-3abc"), -3.0);
    EXPECT_DOUBLE_EQ(wire::numberField("nan"), 0.0);
    EXPECT_DOUBLE_EQ(wire::numberField("inf"), 0.0);
    EXPECT_DOUBLE_EQ(wire::numberField("1e999"), 0.0);
}

// A fixed state: an orbital flight after capsule separation, retro sequence started, beacons
// on, a station in range.
class TelemetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace g = globals;
        namespace am = attitudeMethods;
        namespace tm = trajectoryMethods;
        g::SimulatorMode = "Orbital";
        am::pitch = -34.0;
        am::yaw = 180.5;
        am::roll = 1.25;
        am::pitchRate = 0.5;
        am::yawRate = -0.25;
        am::rollRate = 0.0;
        g::autoFuelQuan = 14.4;
        g::manFuelQuan = 10.5;
        g::ascsStatus = "go";
        g::attitudeControlSysAMode = g::AttitudeMode::ascsRateDamping;
        g::attitudeControlSysBMode = g::AttitudeMode::mp;
        ecsMethods::cabinPress = 5.5;
        ecsMethods::cabinTemp = 90.0;
        ecsMethods::suitPress = 5.0;
        ecsMethods::suitTemp = 70.0;
        g::o2PriQuan = 1.75;
        g::o2SecQuan = 1.8;
        g::coolantQuan = 17.0;
        g::dcAmps = 21.0;
        g::dcVolts = 24.0;
        g::stbyBattVolts = 20.0;
        g::isolBusVolts = 22.0;
        g::ascsBusAcVolts = 125.0;
        g::fansBusAcVolts = 118.0;
        g::dcStatus = "go";
        g::acStatus = "go";
        g::currTime = 1000;
        g::currRetroTime = 16316;
        g::astroPulse = 88.0;
        g::astroBreathRate = 18.0;
        g::astroBloodPressSystole = 120.0;
        g::astroBloodPressDiastole = 80.0;
        experimentMethods::bloodTimer = 0.0;
        tm::trajectoryState = globals::FlightPhase::orbit;
        tm::vehicleFuelMass = 5000.0;
        tm::boosterEngineStatus = "go";
        g::becoTime = 130;
        g::jettTowerTime = 150;
        g::secoTime = 302;
        g::sepCapsuleTime = 304;
        g::retroSeqTime = 990;
        g::retro1Time = g::retro2Time = g::retro3Time = g::retroJettTime = g::kNotYet;
        g::abortTime = g::kNotYet;
        g::drogueTime = g::mainTime = g::rescueAidsTime = g::reserveTime = g::landingBagTime = g::kNotYet;
        g::rac.reset();
        zenora::seq1Panel.abortIndStatus = "off";
        commMethods::commInRange = 2;
        g::telemetryStatus = "go";
        g::beaconsOn = true;
        tm::velocity = 7843.5;
        tm::acceleration = 0.0;
        tm::altitude = 160000.0;
        tm::rangeval = 1200000.0;
        tm::latitude = 28.5;
        tm::longitude = -80.5;
        zenora::seq2Panel.pitchSwPos = 0;
        zenora::seq2Panel.yawSwPos = 1;
        zenora::seq2Panel.rollSwPos = 0;
    }
    void TearDown() override { globals::rac.reset(); }

    static std::vector<std::string> items(const std::string& text) {
        std::vector<std::string> out;
        for (std::string_view f : wire::fields(text)) out.emplace_back(f);
        return out;
    }
};

TEST_F(TelemetryTest, NormalFormFieldTable) {
    const std::string text = MCCModule::telemetryText();
    const std::vector<std::string> f = items(text);
    ASSERT_EQ(f.size(), 69u) << "keyword, 67 fields, and the empty text after the last comma";
    EXPECT_EQ(f[0], "telemetry");
    EXPECT_EQ(f[68], "");
    const struct {
        F field;
        const char* expected;
    } table[] = {
        {F::mode, "Orbital"}, {F::pitch, "-34"}, {F::yaw, "180.5"}, {F::roll, "1.25"}, {F::pitchRate, "0.5"},
        {F::yawRate, "-0.25"}, {F::rollRate, "0"}, {F::autoFuel, "14.4"}, {F::manualFuel, "10.5"},
        {F::ascsStatus, "go"}, {F::sysAMode, "ASCS-Rate Damping"}, {F::sysBMode, "MP"}, {F::cabinPress, "5.5"},
        {F::cabinTemp, "90"}, {F::suitPress, "5"}, {F::suitTemp, "70"}, {F::o2Primary, "1.75"},
        {F::o2Secondary, "1.8"}, {F::coolant, "17"}, {F::dcAmps, "21"}, {F::dcVolts, "24"},
        {F::stbyBattVolts, "20"}, {F::isolBusVolts, "22"}, {F::ascsBusAcVolts, "125"}, {F::fansBusAcVolts, "118"},
        {F::dcStatus, "go"}, {F::acStatus, "go"}, {F::missionTime, "1000"}, {F::retroTime, "16316"},
        {F::pulse, "88"}, {F::breathRate, "18"}, {F::systolic, "0"}, {F::diastolic, "0"},
        {F::boosterPropellant, "0"}, {F::boosterEngines, "OFF"}, {F::sustainerEngine, "OFF"}, {F::liftOff, "T"},
        {F::beco, "T"}, {F::jettTower, "T"}, {F::seco, "T"}, {F::sepCapsule, "T"}, {F::retroSeq, "T"},
        {F::retroAttitude, "F"}, {F::retro1, "F"}, {F::retroJett, "F"}, {F::abort, "F"}, {F::abortLight, "F"},
        {F::towerRocket, "F"}, {F::landingBag, "F"}, {F::uhfLevel, "28"}, {F::hfLevel, "29"},
        {F::telemetryLevel, "27"}, {F::velocity, "7843.5"}, {F::acceleration, "0"}, {F::altitude, "160000"},
        {F::downrange, "1200000"}, {F::latitude, "28.5"}, {F::longitude, "-80.5"}, {F::pitchHandle, "0"},
        {F::yawHandle, "1"}, {F::rollHandle, "0"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(f[at(row.field)], row.expected) << "field " << wire::fieldNumber(row.field);
    }
    // The console reads the same values back through its view.
    const wire::TelemetryView view(text);
    EXPECT_EQ(view.count(), 68);
    EXPECT_DOUBLE_EQ(view.number(F::yaw), 180.5);
    EXPECT_TRUE(view.flag(F::retroSeq));
    EXPECT_FALSE(view.flag(F::retroAttitude));
}

// LIFT OFF tells whether the booster launched: not before the clock passes lift-off's second,
// and never after an abort on the pad, however long the capsule then flies.
TEST_F(TelemetryTest, LiftOffIsTheBoostersLaunch) {
    namespace g = globals;
    const struct {
        std::int32_t time, abortAt;
        const char* liftOff;
    } cases[] = {{-10, g::kNotYet, "F"}, {0, g::kNotYet, "F"}, {1, g::kNotYet, "T"}, {400, -5, "F"},
                 {400, 0, "F"},        {400, 1, "T"},          {400, 60, "T"}};
    for (const auto& c : cases) {
        g::currTime = c.time;
        g::abortTime = c.abortAt;
        EXPECT_EQ(items(MCCModule::telemetryText())[at(F::liftOff)], c.liftOff) << c.time << " abort " << c.abortAt;
    }
}

TEST_F(TelemetryTest, ConditionalFieldsFollowTheirState) {
    namespace g = globals;
    // Beacons off: the four tracking fields are empty, their commas kept.
    g::beaconsOn = false;
    EXPECT_NE(MCCModule::telemetryText().find(",27,,,,,28.5,"), std::string::npos);
    // Edge of a station's range.
    commMethods::commInRange = 1;
    auto f = items(MCCModule::telemetryText());
    EXPECT_EQ(f[at(F::uhfLevel)] + f[at(F::hfLevel)] + f[at(F::telemetryLevel)], "151417");
    // A blood-pressure measurement running.
    experimentMethods::bloodTimer = 5.0;
    f = items(MCCModule::telemetryText());
    EXPECT_EQ(f[at(F::systolic)], "120");
    EXPECT_EQ(f[at(F::diastolic)], "80");
    // A retro attitude check that has found the attitude good.
    auto check = std::make_unique<retroAttitudeCheckClass>();
    check->attitudeGo = true;
    g::rac = std::move(check);
    EXPECT_EQ(items(MCCModule::telemetryText())[at(F::retroAttitude)], "T");
    // An abort lights fields 48 and 50 together; field 49 follows the ABORT light alone.
    g::abortTime = 1000;
    f = items(MCCModule::telemetryText());
    EXPECT_EQ(f[at(F::abort)] + f[at(F::abortLight)] + f[at(F::towerRocket)], "TFT");
    zenora::seq1Panel.abortIndStatus = "RED";
    EXPECT_EQ(items(MCCModule::telemetryText())[at(F::abortLight)], "T");
}

TEST_F(TelemetryTest, BoosterFieldsByPhaseAndMode) {
    namespace g = globals;
    namespace tm = trajectoryMethods;
    g::sepCapsuleTime = g::kNotYet;
    g::secoTime = g::kNotYet;
    g::becoTime = g::kNotYet;
    const struct {
        const char* mode;
        const char* phase;
        std::int32_t beco;
        const char* engineStatus;
        const char* propellant;
        const char* booster;
        const char* sustainer;
    } table[] = {
        {"Orbital", "pad", g::kNotYet, "go", "0", "OFF", "OFF"},
        {"Orbital", "ascent", g::kNotYet, "go", "5000", "ON", "ON"},
        {"Orbital", "ascent", g::kNotYet, "nogo", "5000", "FAIL", "ON"},
        {"Orbital", "ascent", 130, "nogo", "5000", "OFF", "ON"},
        // The sub-orbital page reads its one engine from field 36: the failure goes there too.
        {"Sub-Orbital", "ascent", g::kNotYet, "go", "5000", "ON", "ON"},
        {"Sub-Orbital", "ascent", g::kNotYet, "nogo", "5000", "FAIL", "FAIL"},
        {"Sub-Orbital", "ascent", 140, "nogo", "5000", "OFF", "OFF"},
    };
    for (const auto& row : table) {
        g::SimulatorMode = row.mode;
        tm::trajectoryState = globals::wordNamed<globals::FlightPhase>(row.phase).value();
        g::becoTime = row.beco;
        tm::boosterEngineStatus = row.engineStatus;
        const auto f = items(MCCModule::telemetryText());
        EXPECT_EQ(f[at(F::boosterPropellant)], row.propellant) << row.mode << " " << row.phase << " " << row.engineStatus;
        EXPECT_EQ(f[at(F::boosterEngines)], row.booster) << row.mode << " " << row.phase << " " << row.engineStatus;
        EXPECT_EQ(f[at(F::sustainerEngine)], row.sustainer) << row.mode << " " << row.phase << " " << row.engineStatus;
    }
}

TEST_F(TelemetryTest, BlankFormWhileTheLinkIsDown) {
    for (const auto& [status, inRange] : {std::pair{"nogo", 2}, std::pair{"go", 0}, std::pair{"NoGo", 1}}) {
        globals::telemetryStatus = status;
        commMethods::commInRange = inRange;
        const auto f = items(MCCModule::telemetryText());
        ASSERT_EQ(f.size(), 73u) << status << " " << inRange;
        EXPECT_EQ(f[at(F::mode)], "Orbital");
        for (std::size_t k = at(F::pitch); k <= at(F::acStatus); ++k) EXPECT_EQ(f[k], "0") << k;
        EXPECT_EQ(f[at(F::missionTime)], "1000");
        EXPECT_EQ(f[at(F::retroTime)], "16316");
        for (std::size_t k = at(F::pulse); k <= at(F::boosterPropellant); ++k) EXPECT_EQ(f[k], "0") << k;
        EXPECT_EQ(f[at(F::boosterEngines)] + f[at(F::sustainerEngine)], "OFFOFF");
        for (std::size_t k = at(F::liftOff); k <= at(F::landingBag); ++k) EXPECT_EQ(f[k], "F") << k;
        for (std::size_t k = at(F::uhfLevel); k <= at(F::downrange); ++k) EXPECT_EQ(f[k], "0") << k;
        EXPECT_EQ(f[at(F::latitude)], "28.5");
        EXPECT_EQ(f[at(F::longitude)], "-80.5");
        for (std::size_t k = at(F::pitchHandle); k <= static_cast<std::size_t>(wire::kBlankTelemetryFields); ++k) EXPECT_EQ(f[k], "1") << k;
    }
}

TEST_F(TelemetryTest, StateWordsWithCommasCannotShiftTheFields) {
    // The mode fields carry only the words of their set, each whole in its own field.
    for (const auto& entry : globals::kAttitudeModes) {
        globals::attitudeControlSysAMode = entry.word;
        globals::attitudeControlSysBMode = entry.word;
        const auto f = items(MCCModule::telemetryText());
        EXPECT_EQ(f.size(), 69u) << entry.text;
        EXPECT_EQ(f[at(F::sysAMode)], entry.text);
        EXPECT_EQ(f[at(F::sysBMode)], entry.text);
    }
}

// Whole messages, byte for byte: every field of the normal form with a value of its own, at the
// edge of a station's range and inside it, with and without tracking, and the blank form.
wire::Telemetry everyFieldSet() {
    wire::Telemetry t;
    t.mode = "Orbital";
    t.pitch = -34.25;
    t.yaw = 180.5;
    t.roll = 1e-7;
    t.pitchRate = 0.5;
    t.yawRate = -0.25;
    t.rollRate = 3;
    t.autoFuel = 14.4;
    t.manualFuel = 10.5;
    t.ascsStatus = "go";
    t.sysAMode = "ASCS-Rate Damping";
    t.sysBMode = "RSCS,Rate";
    t.cabinPress = 5.5;
    t.cabinTemp = 90.125;
    t.suitPress = 5.1;
    t.suitTemp = 70;
    t.o2Primary = 1.75;
    t.o2Secondary = 1.8;
    t.coolant = 17;
    t.dcAmps = 21;
    t.dcVolts = 24.5;
    t.stbyBattVolts = 20;
    t.isolBusVolts = 22;
    t.ascsBusAcVolts = 125;
    t.fansBusAcVolts = 118;
    t.dcStatus = "go";
    t.acStatus = "nogo";
    t.missionTime = -3600;
    t.retroTime = 16316;
    t.pulse = 88;
    t.breathRate = 18.5;
    t.systolic = 120;
    t.diastolic = 80;
    t.boosterPropellant = 5000.75;
    t.boosterEngines = "FAIL";
    t.sustainerEngine = "ON";
    for (int i = 0; i < 19; ++i) t.events[i] = i % 3 == 0;
    t.signalLevel = 1;
    t.velocity = 7843.5;
    t.acceleration = -0.05;
    t.altitude = 160000;
    t.downrange = 1200000;
    t.latitude = 28.5;
    t.longitude = -80.5;
    t.pitchHandle = 0;
    t.yawHandle = 1;
    t.rollHandle = -2;
    return t;
}

TEST(TelemetryMessage, WholeMessagesKeepTheirBytes) {
    wire::Telemetry t = everyFieldSet();
    EXPECT_EQ(wire::telemetryMessage(t),
              "telemetry,Orbital,-34.25,180.5,1e-07,0.5,-0.25,3,14.4,10.5,go,ASCS-Rate Damping,RSCS Rate,5.5,"
              "90.125,5.1,70,1.75,1.8,17,21,24.5,20,22,125,118,go,nogo,-3600,16316,88,18.5,120,80,5000.75,FAIL,"
              "ON,T,F,F,T,F,F,T,F,F,T,F,F,T,F,F,T,F,F,T,15,14,17,7843.5,-0.05,160000,1200000,28.5,-80.5,0,1,-2,");
    t.signalLevel = 2;
    t.velocity.reset();
    t.acceleration.reset();
    t.altitude.reset();
    t.downrange.reset();
    EXPECT_EQ(wire::telemetryMessage(t),
              "telemetry,Orbital,-34.25,180.5,1e-07,0.5,-0.25,3,14.4,10.5,go,ASCS-Rate Damping,RSCS Rate,5.5,"
              "90.125,5.1,70,1.75,1.8,17,21,24.5,20,22,125,118,go,nogo,-3600,16316,88,18.5,120,80,5000.75,FAIL,"
              "ON,T,F,F,T,F,F,T,F,F,T,F,F,T,F,F,T,F,F,T,28,29,27,,,,,28.5,-80.5,0,1,-2,");
    EXPECT_EQ(wire::telemetryMessage(wire::Telemetry{}),
              "telemetry,,0,0,0,0,0,0,0,0,,,,0,0,0,0,0,0,0,0,0,0,0,0,0,,,0,0,0,0,0,0,0,OFF,OFF,F,F,F,F,F,F,F,F,"
              "F,F,F,F,F,F,F,F,F,F,F,28,29,27,,,,,0,0,0,0,0,");
    EXPECT_EQ(wire::blankTelemetryMessage("Sub-Orbital", -3600, 16316, 28.5, -80.5),
              "telemetry,Sub-Orbital,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-3600,16316,0,0,0,0,0,"
              "OFF,OFF,F,F,F,F,F,F,F,F,F,F,F,F,F,F,F,F,F,F,F,0,0,0,0,0,0,0,28.5,-80.5,1,1,1,1,1,1,1,");
}

}  // namespace
