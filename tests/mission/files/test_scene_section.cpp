// The 3D section: the part table, the cameras and the scene objects through text and back onto
// a world built afresh, and a damaged section that leaves that world as built.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/zno3d_object.hpp"
#include "sim/mission/files/scene_section.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "tests/mission/files/files_fixture.hpp"
#include "xml/xml.hpp"

namespace {

namespace z3 = zno3DGlobals;
namespace ms = missionSaveMethods;

// The scene under test lives in globals, not in the fixture, so each test starts from a world
// built here. The tests then save a scene set with k = 2, overwrite the live one with k = 1 and
// load. A value the load misses shows up as the k = 1 value or the built one.
class SceneSection : public files_test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        buildWorld();
        // The world of an opened mission: fresh parts, spacecraft and pad, built with the
        // scale of the moment.
        ms::rebuild3dWorld = [this] {
            // The counter covers only rebuilds asked for by the load, since SetUp calls buildWorld
            // directly. The scale is noted at the moment of the call, so a load that set it after
            // building would be caught.
            ++rebuilds;
            scaleAtRebuild = z3::vectorScaleFactor;
            buildWorld();
            rebuiltTower = z3::spacecraft3dObjects[5];
            // The world is already replaced when this is returned. False tells the load that the
            // models failed, even though fresh parts stand in the table.
            return modelsLoad;
        };
    }
    // Replaces every shared pointer of the scene, so the parts of the previous world die here
    // unless something else still holds them. New parts carry their default values, such as a
    // lifeTime of 0.0, which the tests use to recognise a part nothing was read onto.
    static void buildWorld() {
        // Slot 0 stays null and the parts fill slots 1 to 53, so a part's number is its index and
        // the table needs 54 entries.
        z3::spacecraft3dObjects.assign(54, nullptr);
        for (int slot = 1; slot <= 53; ++slot) z3::spacecraft3dObjects[static_cast<std::size_t>(slot)] = std::make_shared<zno3dObject>();
        z3::spacecraft = std::make_shared<zno3dObject>();
        z3::pad = std::make_shared<scene::Group>();
        z3::chopper = std::make_shared<zno3dObject>();
        z3::dyeMarker = std::make_shared<zno3dObject>();
    }
    int rebuilds = 0;
    double scaleAtRebuild = 0.0;
    std::shared_ptr<zno3dObject> rebuiltTower;  // the tower part the last rebuild made
    bool modelsLoad = true;
    // The globals outlive the fixture, so the world is dropped here and the part table goes back
    // to its lone null slot. The base class is torn down last, the reverse of SetUp.
    void TearDown() override {
        z3::spacecraft3dObjects.assign(1, nullptr);
        rebuiltTower.reset();
        z3::spacecraft.reset();
        z3::pad.reset();
        z3::chopper.reset();
        z3::dyeMarker.reset();
        z3::chopperStatus.clear();
        FilesTest::TearDown();
    }

    // The section as the file holds it: written, turned into text and parsed again.
    static std::shared_ptr<zenora::xml::XML2Element> throughText(const std::shared_ptr<zenora::xml::XML2Element>& section) {
        // Going through real text means that number formatting, attribute names and parsing are
        // tested too, not just the element tree. The result comes from the parsed copy, so
        // spoiling it leaves the section passed in untouched.
        zenora::xml::XML2Container document;
        document.addObject(section);
        zenora::xml::XML2ToolkitGlobals::useXML2Formatting = true;
        auto read = std::make_shared<zenora::xml::XML2Container>(document.getXML2String());
        return read->requireElement("zno3dObjects");
    }

    // Sets the scene from one factor, so that k = 1 and k = 2 differ in every value: lifeTime is
    // 12.25 or 24.5, and the flags flip between the two. The world must be built first, as slot 5,
    // the spacecraft, the pad, the chopper and the marker are dereferenced.
    static void setScene(double k) {
        z3::vectorScaleFactor = 0.1 * k;
        z3::externalViewCameraXOffset = 3.5 * k;
        z3::view(z3::ViewId::capsuleWindow).camera.position = {1 * k, -2 * k, 2 * k};
        z3::view(z3::ViewId::periscope).camera.orientation = {0.5, 0.5 * k, -0.5, 0.5};
        g_retracted = k > 1;
        globals::periscopeRetracted = g_retracted;
        zno3dObject& tower = *z3::spacecraft3dObjects[5];
        tower.visible = k > 1;
        tower.jettisoned = k > 1;
        tower.lifeTime = 12.25 * k;
        tower.shapeIndex = static_cast<int>(k);
        tower.velY = 30 * k;
        tower.jettAngle = scene::Quaternion{0.7, 0.1 * k, 0.0, 0.7};
        tower.offset = scene::Vector3{0, 10 * k, 0};
        tower.ignoreOrientation = k > 1;
        z3::spacecraft->orientation = {0.9, 0.1 * k, 0.2, 0.3};
        // Runs against the other flags on purpose of the check: a new pad is visible, so only the
        // hidden pad of k = 2 can be told from one freshly built.
        z3::pad->visible = k < 2;
        z3::padOffset = -31 * k;
        // The recovery under way.
        z3::chopper->position.x = 1500 * k;
        z3::chopper->velX = -13 * k;
        z3::chopper->velY = 8 * k;
        z3::chopperStatus = k > 1 ? "descend" : "climb";
        z3::chopperOffset = 40 * k;
        z3::chopperHold = k > 1;
        z3::dyeMarker->setScale(1.5 * k);
        // The scenery switched for the phase, and the globe turned by the clock panel's knobs.
        z3::skyDone = k > 1;
        z3::epiX = 4 * k;
        z3::epiY = -10 * k;
        z3::epiZ = 1 * k;
    }
    static inline bool g_retracted = false;
};

TEST_F(SceneSection, PartsCamerasAndObjectsReadBack) {
    setScene(2);
    const auto section = throughText(ms::save3d());
    EXPECT_EQ(section->requireElement("spacecraft3dObjects")->elementCount("spacecraft3dObject"), 53);
    // Attribute counts pin the written format. A field added to or dropped from the save changes
    // them, and they must then be updated along with the loader.
    EXPECT_EQ(section->requireElement("spacecraft3dObjects")->getElement(1)->attributeCount(), 25);
    EXPECT_EQ(section->requireElement("pad")->attributeCount(), 9) << "a group has no model frame; the pad has its offset";
    EXPECT_FALSE(section->requireElement("pad")->getAttribute("shape"));
    EXPECT_EQ(section->requireElement("spacecraft")->attributeCount(), 9);
    EXPECT_EQ(section->requireElement("chopper")->attributeCount(), 15) << "with the helicopter's flight";
    EXPECT_EQ(section->requireElement("dyeMarker")->attributeCount(), 10) << "with the marker's spread";

    setScene(1);
    // A weak pointer, because a shared one would itself keep the old part alive and expired()
    // could never become true.
    const std::weak_ptr<zno3dObject> before = z3::spacecraft3dObjects[5];
    ASSERT_EQ(ms::load3d(section.get()), ms::SceneRestore::restored);
    EXPECT_EQ(rebuilds, 1);
    // The live scale is 0.1 when the load starts, so 0.2 can only have come from the section, and
    // before the rebuild.
    EXPECT_DOUBLE_EQ(scaleAtRebuild, 0.2) << "the world is built with the saved scale";
    const zno3dObject& tower = *z3::spacecraft3dObjects[5];
    // What the file is read onto is the rebuilt part, whatever address the heap gave it.
    EXPECT_EQ(z3::spacecraft3dObjects[5], rebuiltTower) << "the file is read onto the rebuilt world";
    EXPECT_TRUE(before.expired()) << "the scene before the open is dropped";
    EXPECT_TRUE(tower.visible);
    EXPECT_TRUE(tower.jettisoned);
    EXPECT_DOUBLE_EQ(tower.lifeTime, 24.5);
    EXPECT_EQ(tower.shapeIndex, 2);
    EXPECT_DOUBLE_EQ(tower.velY, 60);
    // Plain equality works because 0.1 * 2 and the literal 0.2 are the same double, provided that
    // the text keeps enough digits.
    EXPECT_EQ(*tower.jettAngle, (scene::Quaternion{0.7, 0.2, 0.0, 0.7}));
    EXPECT_DOUBLE_EQ(tower.offset->y, 20);
    EXPECT_TRUE(tower.ignoreOrientation);
    EXPECT_DOUBLE_EQ(z3::vectorScaleFactor, 0.2);
    EXPECT_DOUBLE_EQ(z3::externalViewCameraXOffset, 7.0);
    EXPECT_DOUBLE_EQ(z3::view(z3::ViewId::capsuleWindow).camera.position.y, -4);
    // The second number in a quaternion's braces is x, so 0.5 * 2 gives 1.0 here.
    EXPECT_DOUBLE_EQ(z3::view(z3::ViewId::periscope).camera.orientation.x, 1.0);
    EXPECT_TRUE(globals::periscopeRetracted);
    EXPECT_DOUBLE_EQ(z3::spacecraft->orientation.x, 0.2);
    EXPECT_FALSE(z3::pad->visible);
    EXPECT_DOUBLE_EQ(z3::padOffset, -62);
    EXPECT_DOUBLE_EQ(z3::chopper->position.x, 3000);
    EXPECT_DOUBLE_EQ(z3::chopper->velX, -26);
    EXPECT_DOUBLE_EQ(z3::chopper->velY, 16);
    EXPECT_EQ(z3::chopperStatus, "descend");
    EXPECT_DOUBLE_EQ(z3::chopperOffset, 80);
    EXPECT_TRUE(z3::chopperHold);
    EXPECT_DOUBLE_EQ(z3::dyeMarker->scale.x, 3.0);
    EXPECT_TRUE(z3::skyDone) << "the scenery is not switched a second time";
    EXPECT_EQ((scene::Vector3{z3::epiX, z3::epiY, z3::epiZ}), (scene::Vector3{8, -20, 2}));
    EXPECT_TRUE(services.dialogs.messages.empty());
}

TEST_F(SceneSection, ADamagedSectionLeavesTheWorldAsBuiltAndTellsTheUser) {
    setScene(2);
    const auto good = throughText(ms::save3d());
    // An empty cause means that only the general form of the message is checked for that row.
    struct Row {
        const char* name;
        std::function<void(zenora::xml::XML2Element&)> spoil;
        std::string cause;  // the first thing wrong, as the message tells it
    };
    const std::vector<Row> rows = {
        {"last part record without its offset", [](zenora::xml::XML2Element& s) {
             // The fault sits in the last of 53 records. A load that wrote each part as it read it
             // would have changed slot 5 by then, which the checks below would show.
             s.requireElement("spacecraft3dObjects")->getElement("spacecraft3dObject", 53)->removeAttribute("offsetZ");
         }, "XML element <spacecraft3dObject> has no attribute offsetZ."},
        {"a part record too few", [](zenora::xml::XML2Element& s) {
             // Renaming keeps the number of children but leaves 52 records under the expected
             // name, against a count of 53.
             s.requireElement("spacecraft3dObjects")->getElement("spacecraft3dObject", 53)->setName("stray");
         }, ""},
        {"no periscope view", [](zenora::xml::XML2Element& s) {
             std::int32_t at = 0;
             s.getElementAndIndex("periscopeView", at);
             s.removeContent(at);
         }, ""},
        {"a position past any number", [](zenora::xml::XML2Element& s) {
             // Well formed as a number, but beyond the range of a double, which ends near 1.8e308.
             s.requireElement("spacecraft3dObjects")->getElement("spacecraft3dObject", 5)->setAttribute("positionY", "1e999");
         }, "Not a finite number: positionY=\"1e999\" in <spacecraft3dObject>."},
        // The part count is told like any other value; the program writes 53.
        {"a part count that is no number", [](zenora::xml::XML2Element& s) {
             // Starts with valid digits, so a parser that stopped at the first bad character would
             // accept it as a number.
             s.requireElement("spacecraft3dObjects")->setAttribute("count", "5e1x");
         }, "Not a 32-bit integer: count=\"5e1x\" in <spacecraft3dObjects>."},
        {"a part count past the part table", [](zenora::xml::XML2Element& s) {
             // The table has 54 entries, but slot 0 holds no part, so 53 is the highest count that
             // fits.
             s.requireElement("spacecraft3dObjects")->setAttribute("count", "54");
         }, "Outside 0 to 53: count=\"54\" in <spacecraft3dObjects>."},
        {"a negative part count", [](zenora::xml::XML2Element& s) {
             // A valid 32-bit integer, so it is the range check that refuses it and not the
             // parsing.
             s.requireElement("spacecraft3dObjects")->setAttribute("count", "-1");
         }, "Outside 0 to 53: count=\"-1\" in <spacecraft3dObjects>."},
        {"a part count beyond 32 bits", [](zenora::xml::XML2Element& s) {
             // This is 2^32 + 53. Cut down to 32 bits it would become 53 and pass as a correct
             // count.
             s.requireElement("spacecraft3dObjects")->setAttribute("count", "4294967349");
         }, "Not a 32-bit integer: count=\"4294967349\" in <spacecraft3dObjects>."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row spoils a section of its own, because the change is made in the element tree
        // itself.
        const auto damaged = throughText(ms::save3d());
        row.spoil(*damaged);
        setScene(1);
        services.dialogs.messages.clear();
        // The counter runs on across the rows, so each is measured from its own start. A damaged
        // section still costs exactly one rebuild.
        const int built = rebuilds;
        const std::filesystem::path file = "/home/pat/Missions/Sigma 7.xml";
        EXPECT_EQ(ms::load3d(damaged.get(), file), ms::SceneRestore::damaged);
        EXPECT_EQ(rebuilds, built + 1);
        ASSERT_EQ(services.dialogs.messages.size(), 1u);
        const std::string& text = services.dialogs.messages[0].text;
        // The file, the first thing wrong in the section, and what is done instead.
        EXPECT_EQ(text.substr(0, text.find('\n')),
                  "The 3D scene of the saved mission /home/pat/Missions/Sigma 7.xml is damaged.");
        if (!row.cause.empty()) {
            EXPECT_EQ(text, ms::scene3dDamagedMessage(file, row.cause));
        }
        // Two line breaks make three lines: the file, the cause and the outcome. This holds the
        // cause to a single line, also in the rows that do not give its wording.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
        EXPECT_TRUE(text.ends_with("\nThe scene is built afresh for the mission.")) << text;
        // Nothing of the file: the world as built, the scale and periscope as they stood.
        EXPECT_DOUBLE_EQ(z3::vectorScaleFactor, 0.1);
        EXPECT_FALSE(z3::spacecraft3dObjects[5]->jettisoned);
        // Neither the 24.5 of a k = 2 save nor the 12.25 set just before the load: the part is
        // new.
        EXPECT_DOUBLE_EQ(z3::spacecraft3dObjects[5]->lifeTime, 0.0);
        EXPECT_TRUE(z3::pad->visible);
        EXPECT_FALSE(globals::periscopeRetracted);
    }
    // A missing section counts as damaged too. The good section, saved before the rows, then shows
    // that earlier failures do not hinder a later load.
    EXPECT_EQ(ms::load3d(nullptr), ms::SceneRestore::damaged);
    EXPECT_EQ(ms::load3d(good.get()), ms::SceneRestore::restored);
}

// The part count says how many records, from slot 1 on, are laid over the world as built; the
// parts above it keep the build's state, and every other value of the section is restored.
TEST_F(SceneSection, ThePartCountRestoresThatManyParts) {
    setScene(2);
    const auto section = throughText(ms::save3d());
    // Counts 4 and 5 lie on either side of the tower: 4 covers slots 1 to 4, and 5 is the first to
    // reach it.
    const struct {
        const char* count;
        bool towerRestored;  // the escape tower, slot 5
        bool lastRestored;   // slot 53
    } rows[] = {{"0", false, false}, {"4", false, false}, {"5", true, false}, {"53", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        section->requireElement("spacecraft3dObjects")->setAttribute("count", row.count);
        // The scene setter gives slot 53 no lifetime of its own, so restored and built would both
        // read 0.0. The 7 makes them differ.
        section->requireElement("spacecraft3dObjects")->getElement("spacecraft3dObject", 53)->setAttribute("lifetime", "7");
        setScene(1);
        services.dialogs.messages.clear();
        ASSERT_EQ(ms::load3d(section.get()), ms::SceneRestore::restored);
        EXPECT_TRUE(services.dialogs.messages.empty());
        EXPECT_EQ(z3::spacecraft3dObjects[5]->jettisoned, row.towerRestored);
        EXPECT_DOUBLE_EQ(z3::spacecraft3dObjects[5]->lifeTime, row.towerRestored ? 24.5 : 0.0);
        EXPECT_DOUBLE_EQ(z3::spacecraft3dObjects[53]->lifeTime, row.lastRestored ? 7.0 : 0.0);
        EXPECT_DOUBLE_EQ(z3::padOffset, -62);
        EXPECT_TRUE(globals::periscopeRetracted);
        EXPECT_DOUBLE_EQ(z3::chopper->velX, -26);
    }
}

TEST_F(SceneSection, ModelsThatDoNotLoadRestoreNothing) {
    setScene(2);
    const auto section = throughText(ms::save3d());
    setScene(1);
    // The hook still builds the world and then reports failure, so slot 5 is expected as built and
    // not with the values of k = 1.
    modelsLoad = false;
    services.dialogs.messages.clear();
    EXPECT_EQ(ms::load3d(section.get()), ms::SceneRestore::spacecraftFailed);
    EXPECT_FALSE(z3::spacecraft3dObjects[5]->jettisoned);
    EXPECT_DOUBLE_EQ(z3::spacecraft3dObjects[5]->lifeTime, 0.0);
    EXPECT_FALSE(globals::periscopeRetracted);
    EXPECT_TRUE(services.dialogs.messages.empty()) << "the loader tells it";
}

}  // namespace
