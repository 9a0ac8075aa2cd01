// Reading a settings file value by value: a bad value keeps its target, is noted by element,
// attribute and value, and the values after it are still read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/container.hpp"
#include "xml/value_reader.hpp"

namespace {

using zenora::xml::ValueReader;
using zenora::xml::XML2Container;
using zenora::xml::XML2Element;

// One reader makes all the calls, so its notes pile up in call order and the list checked at the
// end pins that order as well as the wording.
TEST(ValueReader, EachBadValueIsNotedAndKeepsItsTarget) {
    const XML2Container document(
        "<settings><sound volume=\"300\" on=\"TRUE\" level=\"nan\" rate=\"2.5\" name=\"A &amp; B\" "
        "mode=\"fast\" port=\"12x\"/></settings>");
    ValueReader r;
    const auto settings = r.section(&document, "settings");
    const auto sound = r.section(settings.get(), "sound");
    ASSERT_TRUE(sound);

    // Each target starts with a value the document does not hold for it, so a failed read that
    // wrote anyway, or a good read that wrote nothing, would show in the checks below.
    std::int32_t volume = 7, port = 8;
    bool on = false;
    double level = 0.5, rate = 0.0;
    std::string name, mode = "slow", missing = "kept";
    constexpr std::string_view kModes[] = {"slow", "Fast"};
    EXPECT_FALSE(r.integer(sound.get(), "volume", volume, 0, 255));
    // The attribute is asked for as ON though the document spells it on, and its value is TRUE:
    // neither difference in case may stop the read.
    EXPECT_TRUE(r.boolean(sound.get(), "ON", on));
    EXPECT_FALSE(r.real(sound.get(), "level", level));
    EXPECT_TRUE(r.real(sound.get(), "rate", rate, 0, 3));
    EXPECT_TRUE(r.text(sound.get(), "name", name));
    // The document holds fast and the list holds Fast, so a word, unlike a boolean, has to match
    // in case too.
    EXPECT_FALSE(r.word(sound.get(), "mode", kModes, mode));
    // Digits followed by a letter are refused whole; port must not become 12.
    EXPECT_FALSE(r.integer(sound.get(), "port", port));
    EXPECT_FALSE(r.text(sound.get(), "voice", missing));
    // A section noted missing reads nothing more and notes nothing more.
    const auto lights = r.section(settings.get(), "lights");
    // An earlier read set this target to true, so the check for true below also shows that this
    // failed read left it alone.
    EXPECT_FALSE(r.boolean(lights.get(), "on", on));

    EXPECT_EQ(volume, 7);
    EXPECT_TRUE(on);
    EXPECT_EQ(level, 0.5);
    EXPECT_EQ(rate, 2.5);
    EXPECT_EQ(name, "A & B");
    EXPECT_EQ(mode, "slow");
    EXPECT_EQ(port, 8);
    EXPECT_EQ(missing, "kept");
    EXPECT_FALSE(r.sound());
    // Six notes: five from failed reads and one from the section lookup. The read from the missing
    // section returns false but adds none.
    EXPECT_EQ(r.problems(), (std::vector<std::string>{
                                "Outside 0 to 255: volume=\"300\" in <sound>",
                                "Not a finite number: level=\"nan\" in <sound>",
                                "Not one of slow, Fast: mode=\"fast\" in <sound>",
                                "Not a 32-bit integer: port=\"12x\" in <sound>",
                                "The attribute voice is missing in <sound>",
                                "The element lights is missing in <settings>",
                            }));
    // Every note gets a full stop, and line feeds stand only between notes, not after the last.
    EXPECT_STREQ(zenora::xml::BadValuesException(r.problems()).what(),
                 "Outside 0 to 255: volume=\"300\" in <sound>.\n"
                 "Not a finite number: level=\"nan\" in <sound>.\n"
                 "Not one of slow, Fast: mode=\"fast\" in <sound>.\n"
                 "Not a 32-bit integer: port=\"12x\" in <sound>.\n"
                 "The attribute voice is missing in <sound>.\n"
                 "The element lights is missing in <settings>.");
}

// A value quoted in a note is cut short and shows its odd bytes, so a binary file cannot garble
// the message.
TEST(ValueReader, ANoteQuotesAShortPrintableExcerpt) {
    const XML2Container document("<s v=\"" + std::string(60, 'x') + "\" w=\"\xc3\xa9\"/>");
    ValueReader r;
    bool flag = false;
    r.boolean(document.getElement("s").get(), "v", flag);
    r.boolean(document.getElement("s").get(), "w", flag);
    // The checks below index both notes, so the test has to stop here if either is missing.
    ASSERT_EQ(r.problems().size(), 2u);
    EXPECT_EQ(r.problems()[0], "Not true or false: v=\"" + std::string(40, 'x') + "...\" in <s>");
    // The odd bytes may be shown in any form, as long as each character lies in printable ASCII.
    for (char c : r.problems()[1]) EXPECT_TRUE(c >= ' ' && c <= '~') << r.problems()[1];
}

}  // namespace
