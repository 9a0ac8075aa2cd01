// The weather file: the writer's bytes, and the reader's cloud layers and winds.
#include <gtest/gtest.h>

#include <QImage>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/files.hpp"
#include "platform/base/random.hpp"
#include "sim/scene3d/environment/clouds.hpp"
#include "sim/scene3d/environment/weather.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "tests/scene3d/environment/data_fixture.hpp"

namespace {

using environment_testing::DataFolderTest;
namespace z = zno3DGlobals;
namespace w = weatherMethods;

// Writes a plain grey picture, making its folders first; Qt takes the format from the file's
// suffix. A failed ASSERT here leaves this helper but not the SetUp that called it.
void writePicture(const std::filesystem::path& file, int width, int height) {
    std::filesystem::create_directories(file.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
}

// Gives every test its own configuration folder, a few small cloud pictures, calm winds and no
// custom file. The weather state is global, so whatever a test changes beyond this it must put
// back itself.
class Weather : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        // Two cloud pictures, one with an upper-case suffix. With notes.png.txt, which merely
        // contains ".png", they let a test check that exactly two are picked up.
        writePicture(data_ / "images" / "clouds" / "a.png", 4, 2);
        writePicture(data_ / "images" / "clouds" / "b.PNG", 4, 2);
        for (const char* deck : {"1.png", "2.png", "3.png"}) writePicture(data_ / "images" / "clouds" / "cabin" / deck, 8, 8);
        testing_support::writeText(data_ / "images" / "clouds" / "notes.png.txt", "not a picture");
        z::BuildInversionMap();
        globals::customWeather = false;
        globals::customWeatherFile.clear();
        w::ascentWindNS = w::ascentWindEW = w::descentWindNS = w::descentWindEW = 0;
        // New groups for both views, so the layers counted after a load are the ones that load
        // added.
        for (auto id : {z::ViewId::capsuleWindow, z::ViewId::external}) z::view(id).setObjects(std::make_shared<scene::Group>());
    }
    void TearDown() override {
        globals::customWeather = false;
        globals::customWeatherFile.clear();
        ::unsetenv("XDG_CONFIG_HOME");
        DataFolderTest::TearDown();
    }
    // Writes the text as mine.xml in the data folder, selects it as the custom file and loads it.
    // The selection stays in force until TearDown clears it.
    void readCustom(const std::string& text) {
        writeXml("mine.xml", text);
        globals::customWeather = true;
        globals::customWeatherFile = "mine.xml";
        w::loadWeather();
    }
};

TEST_F(Weather, TheWriterPutsTheFileInTheConfigurationFolderWithItsExactBytes) {
    // Draws the two numbers the writer will use, then seeds again so that it draws the same ones.
    // The first decides the wind direction and the second the cloud height, so changing the order
    // of draws in the writer breaks this test.
    zenora::sceneRandom().seed(5);
    const double r1 = zenora::sceneRandom().uniform();
    const double r2 = zenora::sceneRandom().uniform();
    zenora::sceneRandom().seed(5);
    // Ascent condition 2 gives broken cloud from 1200 to 1810 m and a wind of speed 1. Descent
    // condition 0 writes no element at all.
    w::createWeatherXML2(2, 0);
    const auto file = folder_ / "config" / "Zenora! AoV" / "weather.xml";
    EXPECT_EQ(w::weatherFilePath(), file);
    const std::string cr = zenora::xml::XML2ToolkitGlobals::xml2LineBreak();
    const std::string expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>" + cr + "<!--Zenora! AoV  Weather-->" + cr +
        "<!--wind: state - ascent,descent; speed - in meters per second; direction - north,south,east,west-->" + cr +
        "<!--cloud: state - ascent,descent;  altitude - in meters, type - cirrus,scattered,broken,overcast-->" + cr +
        "<weather>" + cr + "\t<wind state=\"ascent\" speed=\"1\" direction=\"" + w::windDirection(r1) + "\"/>" + cr +
        "\t<cloud state=\"ascent\" type=\"broken\" altitude=\"" +
        zenora::xml::Variant(1200 + r2 * 610).stringValue() + "\"/>" + cr + "</weather>" + cr;
    EXPECT_EQ(zenora::readWholeFile(file), expected);
    EXPECT_FALSE(std::filesystem::exists(data_ / "xml" / "weather.xml")) << "never beside the program";

    // The unknown condition 7 writes nothing, just like 0. The file is replaced, and what remains
    // is the heading up to the root, then an empty root element.
    w::createWeatherXML2(0, 7);
    EXPECT_EQ(zenora::readWholeFile(file), expected.substr(0, expected.find("<weather>")) + "<weather/>" + cr);
}

// The lower edge of each quarter belongs to it: 0.25 is already west, while 0.2499 is still east.
TEST_F(Weather, DirectionsByTheDraw) {
    EXPECT_STREQ(w::windDirection(0.75), "north");
    EXPECT_STREQ(w::windDirection(0.5), "south");
    EXPECT_STREQ(w::windDirection(0.25), "west");
    EXPECT_STREQ(w::windDirection(0.0), "east");
    EXPECT_STREQ(w::windDirection(0.2499), "east");
}

TEST_F(Weather, TheReaderBuildsTheLayersAndWindsOfEachPhase) {
    // A value the file does not set, so the check below can tell a wind left alone from one set to
    // 0.
    w::descentWindNS = 3;
    // The second ascent cloud must not replace the first, "landing" is not a phase the reader
    // takes, and the unknown element is passed over. Types, phases and directions match in any
    // letter case, and speed "abc" counts as no speed rather than as an error.
    readCustom("<weather>"
               "<cloud state=\"ascent\" type=\"Broken\" altitude=\"1500.9\"/>"
               "<cloud state=\"ascent\" type=\"overcast\" altitude=\"900\"/>"
               "<cloud state=\"landing\" type=\"cirrus\" altitude=\"5000\"/>"
               "<wind state=\"ASCENT\" speed=\"2\" direction=\"NORTH\"/>"
               "<wind state=\"descent\" speed=\"abc\"/>"
               "<other/></weather>");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(quits_, 0);
    ASSERT_TRUE(z::ascentClouds && z::AscentCloudsCabin && z::descentClouds && z::DescentCloudsCabin);
    ASSERT_GT(z::ascentClouds->count(), 0) << "the first cloud of a phase in the file stays";
    EXPECT_DOUBLE_EQ(z::ascentClouds->item(0)->position.y, 1500) << "whole metres, the fraction dropped";
    ASSERT_EQ(z::AscentCloudsCabin->count(), 1);
    // The cabin layer holds the very object of the deck table, not a copy, so changing its scale
    // or place changes the table's entry too.
    EXPECT_EQ(z::AscentCloudsCabin->item(0), z::InitialCirrusClouds[1]) << "the broken deck";
    EXPECT_DOUBLE_EQ(z::AscentCloudsCabin->item(0)->scale.x, 21);
    EXPECT_EQ(z::descentClouds->count(), 0) << "an unknown cloud word keeps the empty group";
    EXPECT_EQ(z::DescentCloudsCabin->count(), 0);
    EXPECT_DOUBLE_EQ(w::ascentWindNS, 2);
    EXPECT_DOUBLE_EQ(w::ascentWindEW, 0);
    EXPECT_DOUBLE_EQ(w::descentWindNS, 3) << "a wind without a speed changes nothing";
    EXPECT_EQ(z::InitialCumulusClouds.size(), 2u) << "only .png files, any case";

    // Each view gets two layers, ascent before descent: the external view the outside clouds, the
    // capsule window the cabin decks.
    const auto& external = z::view(z::ViewId::external).objects();
    const auto& window = z::view(z::ViewId::capsuleWindow).objects();
    ASSERT_EQ(external.count(), 2);
    EXPECT_EQ(external.item(0), z::ascentClouds);
    EXPECT_EQ(external.item(1), z::descentClouds);
    ASSERT_EQ(window.count(), 2);
    EXPECT_EQ(window.item(0), z::AscentCloudsCabin);
    EXPECT_EQ(window.item(1), z::DescentCloudsCabin);
}

TEST_F(Weather, AClearDayLeavesFourEmptyLayersAndTheWind) {
    // A clear file has no wind element, so a wind set beforehand survives the load. A custom file
    // that cannot be used sets it to 0 instead.
    w::ascentWindEW = -1.5;
    w::createWeatherXML2(0, 0);
    w::loadWeather();
    // A phase without clouds has an empty group and not a null one, so the scenery switch can set
    // its visible flag.
    for (const auto* layer : {&z::ascentClouds, &z::AscentCloudsCabin, &z::descentClouds, &z::DescentCloudsCabin}) {
        ASSERT_TRUE(*layer);
        EXPECT_EQ((*layer)->count(), 0);
    }
    EXPECT_DOUBLE_EQ(w::ascentWindEW, -1.5);
}

TEST_F(Weather, AGeneratedFileThatHasGoneIsWrittenAgainFromTheChoice) {
    // No weather file exists yet in this test's new configuration folder, so the load has to write
    // one from these two conditions.
    w::ascentCondition = 3;
    w::descentCondition = 0;
    w::loadWeather();
    // Put back before the checks because the condition is a global that TearDown does not touch;
    // left at 3 it would reach later tests.
    w::ascentCondition = 0;
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(std::filesystem::exists(w::weatherFilePath()));
    EXPECT_GT(z::ascentClouds->count(), 0);
    // The direction is drawn at random but lies along one axis, so the sum of both sizes is the
    // speed, 1.5 for condition 3, whichever way it blows.
    EXPECT_DOUBLE_EQ(std::abs(w::ascentWindNS) + std::abs(w::ascentWindEW), 1.5);
}

// A custom file that is not there (renamed since the profile was opened) is told by the whole
// path it is looked for at, a control character in the name shown; one named with a folder is
// told as such, not as missing, even when a file is there. The flight goes on with the weather
// chosen at the set-up, and the program with it.
TEST_F(Weather, AMissingCustomFileIsNamedAndTheSetUpsWeatherIsFlown) {
    // A real file, so that "../xml/mine.xml" leads to something that exists and must still be
    // refused for its folder part.
    writeXml("mine.xml", "<weather/>");
    const auto missing = [](const std::string& path) { return "Could not open file: " + path + "."; };
    const auto outside = [this](const std::string& name) {
        return "The custom weather file name \"" + name + "\" is not a file name of the folder " +
               (data_ / "xml").string() + ": a custom weather file is named there without a folder.";
    };
    // The name with a trailing tab is not trimmed to the existing mine.xml. In the last row both
    // complaints could apply, and the one about the folder wins. The doubled backslashes expect
    // the characters \x01 as visible text in the message.
    const struct {
        std::string name;
        std::string told;
    } rows[] = {{"absent.xml", missing((data_ / "xml" / "absent.xml").string())},
                {"../xml/mine.xml", outside("../xml/mine.xml")},
                {"/etc/passwd", outside("/etc/passwd")},
                {"mine.xml\t", missing((data_ / "xml").string() + "/mine.xml\\x09")},
                {"mine\x01.xml", missing((data_ / "xml").string() + "/mine\\x01.xml")},
                {"sub/mine\x01.xml", outside("sub/mine\\x01.xml")}};
    for (const auto& [name, told] : rows) {
        SCOPED_TRACE(name);
        // Messages and quits are cleared for every row, because each must produce exactly one
        // message and no quit.
        services_.dialogs.messages.clear();
        quits_ = 0;
        w::ascentCondition = 3;
        w::descentCondition = 0;
        w::createWeatherXML2(3, 0);
        globals::customWeather = true;
        globals::customWeatherFile = name;
        w::loadWeather();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "loadWeather: " + told + "\nThe weather chosen at the mission's set-up is flown instead.");
        EXPECT_EQ(quits_, 0);
        EXPECT_GT(z::ascentClouds->count(), 0) << "the overcast of the set-up";
        // The winds are set to 0 once in SetUp and not per row. If a load left the other axis
        // standing, a change of direction between rows would raise the sum above 1.5.
        EXPECT_DOUBLE_EQ(std::abs(w::ascentWindNS) + std::abs(w::ascentWindEW), 1.5);
    }
    w::ascentCondition = 0;
}

// The generated file an earlier mission left (a clear sky) is not what the set-up chose: the
// missing custom file's stand-in is the set-up's weather, written over it.
TEST_F(Weather, AMissingCustomFileFliesTheSetUpsWeatherNotAnEarlierMissions) {
    // Leaves a clear-sky file where the generated one belongs. Reading it as it stands would give
    // no clouds, so the count below shows that it was written anew.
    w::createWeatherXML2(0, 0);
    w::ascentCondition = 3;
    w::descentCondition = 0;
    globals::customWeather = true;
    globals::customWeatherFile = "renamed.xml";
    w::loadWeather();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_GT(z::ascentClouds->count(), 0) << "the overcast of the set-up";
    EXPECT_DOUBLE_EQ(std::abs(w::ascentWindNS) + std::abs(w::ascentWindEW), 1.5);
    w::ascentCondition = 0;
}

// A configuration folder that cannot be written (a read-only home; here a file stands where the
// folder should be, which stops the superuser too): the generated file lives in a folder of the
// user's own among the temporary files, and the weather is read from there.
TEST_F(Weather, AnUnwritableConfigurationFolderPutsTheFileInTheTemporaryFolder) {
    // A plain file used as a parent folder makes creating "plain/config" fail whatever the user's
    // rights.
    testing_support::writeText(folder_ / "plain", "x");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because a later setenv may make getenv's pointer invalid. The optional
    // keeps an unset variable apart from an empty one, so the end of the test can restore either.
    const std::optional<std::string> savedRuntime = runtime != nullptr ? std::optional<std::string>(runtime) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", (folder_ / "plain" / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
    std::filesystem::create_directories(folder_ / "run");
    w::createWeatherXML2(3, 0);
    // The folder name ends in the effective user id, for example "Zenora! AoV-1000", which keeps
    // users who share a temporary folder apart.
    const auto elsewhere = folder_ / "run" / ("Zenora! AoV-" + std::to_string(::geteuid())) / "weather.xml";
    EXPECT_EQ(w::weatherFilePath(), elsewhere);
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    // Masked with perms::all, the mode must be exactly 0700: any right for the group or others
    // fails the check.
    EXPECT_EQ(std::filesystem::status(elsewhere.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "for the user alone";
    // Reader and writer must agree on the fallback place; otherwise this load would not find the
    // overcast just written.
    w::loadWeather();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(quits_, 0);
    EXPECT_GT(z::ascentClouds->count(), 0);

    // Writable again: the file goes back to the configuration folder.
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    // The place is chosen again on a new write, so the earlier fallback does not stick.
    w::createWeatherXML2(0, 0);
    EXPECT_EQ(w::weatherFilePath(), folder_ / "config" / "Zenora! AoV" / "weather.xml");
    if (savedRuntime) {
        ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

// A custom file that is there but is no weather file (the roster named by hand, a cloud at an
// infinite height, a wind of no number) is told by name and cause; the program goes on under a
// clear, calm sky.
TEST_F(Weather, ACustomFileThatIsNoWeatherFileIsToldAndTheProgramGoesOn) {
    struct Row {
        const char* text;
        std::string cause;
    };
    // An empty file counts as one whose root has an empty name. The texts "inf" and "NaN" are
    // refused with a message, unlike "abc" in the reader's test above, because they can be read as
    // floating-point values but lie in no range.
    const Row rows[] = {
        {"<?xml version=\"1.0\"?>\n<roster><astronaut name=\"A\"/></roster>",
         "It is not a weather file: its root element is <roster>, not <weather>."},
        {"<climate/>", "It is not a weather file: its root element is <climate>, not <weather>."},
        {"", "It is not a weather file: its root element is <>, not <weather>."},
        {"<weather><cloud state=\"ascent\" type=\"broken\" altitude=\"inf\"/></weather>",
         "<cloud> altitude=\"inf\": not a number from 0 to 100000."},
        {"<weather><wind state=\"ascent\" speed=\"NaN\" direction=\"north\"/></weather>",
         "<wind> speed=\"NaN\": not a number from 0 to 1000."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        services_.dialogs.messages.clear();
        quits_ = 0;
        // A wind from before, so the 0 checked below must have been written by the failed load.
        w::ascentWindNS = 2;
        readCustom(row.text);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "loadWeather: The weather file " + (data_ / "xml" / "mine.xml").string() +
                                     " cannot be used.\n" + row.cause +
                                     "\nThe sky is clear and calm.");
        EXPECT_EQ(quits_, 0);
        // The failed load still leaves both groups in place, empty instead of null, as after a
        // clear day.
        ASSERT_TRUE(z::ascentClouds && z::descentClouds);
        EXPECT_EQ(z::ascentClouds->count(), 0);
        EXPECT_DOUBLE_EQ(w::ascentWindNS, 0.0);
    }
}

}  // namespace
