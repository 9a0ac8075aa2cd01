// The External View's camera without a window: the part it follows, the sphere it moves on,
// the turn toward the point of interest, the command table and the reset by flight phase.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/failures.hpp"
#include "platform/scene/loaders.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/scene3d/camera/external_view.hpp"
#include "sim/state/part_slots.hpp"
#include "sim/scene3d/model/scene_state.hpp"
#include "sim/state/globals.hpp"
#include "tests/support/fake_services.hpp"

namespace {

namespace z = zno3DGlobals;
namespace ev = externalView;
using scene::Vector3;

// Compares component by component, so a failure names the axis. A tolerance of 0 asks for equal
// values.
void expectNear(const Vector3& a, const Vector3& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A part whose model is a box from `low` to `high`, placed at `at`.
std::shared_ptr<zno3dObject> boxPart(Vector3 low, Vector3 high, Vector3 at) {
    auto shape = std::make_shared<scene::Shape>();
    scene::Mesh mesh;
    // Bits 0, 1 and 2 of i pick low or high for x, y and z, which yields the eight corners; i = 5
    // is high x, low y, high z. No triangles are added, as the tests need the box's extent and
    // draw nothing.
    for (int i = 0; i < 8; ++i) {
        mesh.positions.push_back({static_cast<float>((i & 1) ? high.x : low.x),
                                  static_cast<float>((i & 2) ? high.y : low.y),
                                  static_cast<float>((i & 4) ? high.z : low.z)});
    }
    shape->meshes.push_back(mesh);
    auto part = std::make_shared<zno3dObject>();
    part->addShape(shape);
    part->position = at;
    return part;
}

// Stands in for the real window with a plain flag. It starts hidden, so a test that expects the
// camera to move or the view to redraw has to set isShown first.
class FakeWindow : public ev::WindowHost {
public:
    bool shown() const override { return isShown; }
    void setShown(bool s) override { isShown = s; }
    bool isShown = false;
};

// The booster parts and the capsule in the table, with centres far apart.
const Vector3 kSustainerCentre{0, -12, 0};
// The two booster boxes are symmetric about their own origin, so their centres equal the positions
// they are placed at.
const Vector3 kRedstoneCentre{0, -9, 0.5};
const Vector3 kCapsuleCentre{0.25, 1.5, -0.5};

// Holds the globals, the part table and the window that the camera code reads. The globals outlive
// a test, so SetUp writes the ones used here anew: on the pad, with no cut-off and no abort.
class ExternalViewCamera : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting comes first because it clears the table that the next three lines fill. The
        // capsule's box is lopsided on purpose: its middle (0.25, 0.5, 0) plus its position (0, 1,
        // -0.5) gives kCapsuleCentre, so following the part's position instead of its centre would
        // fail.
        z::reset3dObjects();
        z::spacecraft3dObjects[z::part::atlasSustainer] = boxPart({-1.5, -10, -1.5}, {1.5, 10, 1.5}, kSustainerCentre);
        z::spacecraft3dObjects[z::part::redstone] = boxPart({-1, -8, -1}, {1, 8, 1}, kRedstoneCentre);
        z::spacecraft3dObjects[z::part::capsule] = boxPart({-1, -1, -1}, {1.5, 2, 1}, {0, 1, -0.5});
        globals::SimulatorMode = "Orbital";
        globals::secoTime = globals::kNotYet;
        globals::abortTime = globals::kNotYet;
        globals::becoTime = globals::kNotYet;
        globals::status = "off";
        trajectoryMethods::trajectoryState = globals::FlightPhase::pad;
        // The host goes in as a raw pointer and the quit request captures this, so both must be
        // taken out again in TearDown before the fixture dies.
        ev::installWindowHost(&host_);
        z::setQuitRequest([this] { ++quits_; });
        // Made now, as the program makes it once the part table exists.
        window_ = std::make_unique<ev::externalViewWindow>();
    }
    void TearDown() override {
        ev::installWindowHost(nullptr);
        z::setQuitRequest({});
        z::reset3dObjects();
    }

    ev::externalViewWindow& win() { return *window_; }
    scene::Camera& camera() { return win().external3dView().camera; }

    // Members are destroyed in reverse order, so the window goes before the host and the services
    // declared above it. Keep window_ below them.
    testing_support::FakeServices services_;
    FakeWindow host_;
    std::unique_ptr<ev::externalViewWindow> window_;
    int quits_ = 0;
};

TEST(ExternalViewPOI, ThePartFollowedByModeAndCutOffTimes) {
    struct Case {
        const char* mode;
        int seco;
        int beco;
        int part;
    };
    constexpr int no = globals::kNotYet;
    // The cut-off that counts depends on the mission: seco for Orbital, beco for Sub-Orbital. The
    // other time is ignored, so Orbital with beco 130 still follows the sustainer and Sub-Orbital
    // with seco 302 still follows the redstone. Letter case does not matter, and an unknown or
    // empty mode falls back to the capsule.
    const Case cases[] = {
        {"Orbital", no, no, z::part::atlasSustainer},     {"Orbital", no, 130, z::part::atlasSustainer},
        {"Orbital", 302, 130, z::part::capsule},        {"ORBITAL", no, no, z::part::atlasSustainer},
        {"Sub-Orbital", no, no, z::part::redstone},       {"sub-orbital", no, no, z::part::redstone},
        {"Sub-Orbital", no, 142, z::part::capsule},      {"Sub-Orbital", 302, no, z::part::redstone},
        {"", no, no, z::part::capsule},                   {"Ballistic", no, no, z::part::capsule},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ev::cameraPOIPart(c.mode, c.seco, c.beco), c.part) << c.mode << " " << c.seco << " " << c.beco;
        // onBooster() has to agree with the part chosen, row by row, or the radius would not fit
        // what the camera circles.
        EXPECT_EQ(ev::onBooster(c.mode, c.seco, c.beco), c.part != z::part::capsule) << c.mode;
    }
}

TEST_F(ExternalViewCamera, ThePointOfInterestIsTheCentreOfThePlacedPart) {
    expectNear(ev::cameraPOI(), kSustainerCentre, 1e-9, "sustainer");
    globals::secoTime = 302;
    expectNear(ev::cameraPOI(), kCapsuleCentre, 1e-9, "capsule after SECO");
    // secoTime stays at 302 here, which shows that it does not end the booster phase of this
    // mission.
    globals::SimulatorMode = "Sub-Orbital";
    expectNear(ev::cameraPOI(), kRedstoneCentre, 1e-9, "redstone");
    // The part as it stands in the scene: turned, its box is turned too.
    z::requirePart(z::part::redstone).orientation.setRotateAboutAxis(1, 0, 0, 3.14159265358979);
    // Half a turn about the part's own origin maps the symmetric box onto itself, so the centre
    // must not move.
    expectNear(ev::cameraPOI(), kRedstoneCentre, 1e-6, "redstone upside down");
    // The slot still exists but holds no part. That is no failure: the point of interest becomes
    // the origin, unlike the table cut short in the next test.
    z::spacecraft3dObjects[z::part::redstone].reset();
    expectNear(ev::cameraPOI(), {0, 0, 0}, 0, "empty slot: the scene origin");
}

TEST_F(ExternalViewCamera, ABrokenPartTableIsReportedOnceAndTheCameraStaysWhereItWas) {
    // Shown first, because a hidden window would leave the camera unmoved and the final comparison
    // would prove nothing.
    host_.isShown = true;
    win().resetCamera();
    win().update();
    const Vector3 placed = camera().position;
    expectNear(placed, kSustainerCentre + Vector3{-70, 0, 0}, 1e-6, "placed before the failure");

    z::spacecraft3dObjects.resize(5);  // shorter than the sustainer's slot
    // The command leads to the part lookup, which now runs past the end of the table. The failure
    // ends in one Stop message and one quit request instead of an exception reaching the caller.
    win().externalViewCommand("o");
    ASSERT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(services_.dialogs.messages[0].kind, platform::MessageKind::Stop);
    EXPECT_EQ(services_.dialogs.messages[0].text,
              "selectCameraPOIObject: Zenora! has accessed non-existant data storage.\nPlease re-install Zenora!, "
              "making sure the Zenora! Data folder is in the same folder as Zenora!.");
    EXPECT_EQ(quits_, 1);
    // Both calls hit the same broken table again. The message count must stay at one, and the
    // position is compared exactly because the camera must not be touched.
    win().externalViewCommand("u");
    win().update();
    EXPECT_EQ(services_.dialogs.messages.size(), 1u);
    EXPECT_EQ(camera().position, placed);
}

TEST(ExternalViewPOI, FailureMessagesByKind) {
    // Takes the exception by its concrete type and wraps it, since the text is chosen by type. The
    // exception's own message, such as "bad", does not appear in the result.
    auto text = [](auto failure) { return ev::selectCameraPOIObjectFailureText(std::make_exception_ptr(failure)); };
    EXPECT_EQ(text(zenora::XmlSyntaxException("bad")),
              "selectCameraPOIObject: Zenora! found an XML error in a file. \nSimulation will not run.\nPlease "
              "re-install Zenora!");
    EXPECT_EQ(text(zenora::NilObjectException("none")),
              "selectCameraPOIObject: Zenora! is missing a needed item.\nPlease re-install Zenora!, making sure the "
              "Zenora! Data folder is in the same folder as Zenora!.");
    // A type with no case of its own gets the general text.
    EXPECT_EQ(text(std::runtime_error("?")),
              "selectCameraPOIObject: An unknown Error occurred.\nPlease re-install Zenora!.\nIf this continues, "
              "please go to support page on the web site: https://zenora.example.org/support.");
}

TEST(ExternalViewGeometry, OrbitSphereKeepsTheRadiusAndStartsOnTheMinusXSide) {
    const Vector3 centre{3, -4, 5};
    // The reset angle is pi cut to eight decimals, about 3.6e-9 short. At radius 10 that puts the
    // camera some 3.6e-8 off the X axis, hence 1e-7 here and the wider 25e-8 at radius 25 below.
    expectNear(ev::OrbitSphere(centre, 10, ev::kResetRotateAngle, 0), centre + Vector3{-10, 0, 0}, 1e-7, "reset");
    // The values go below zero and past a full turn because the commands do not wrap the angles.
    for (double b : {-7.0, -1.0, 0.0, 0.3, 2.0, 3.14159265, 9.5}) {
        for (double c : {-3.0, -0.5, 0.0, 0.0786475, 1.5, 4.0}) {
            const Vector3 p = ev::OrbitSphere(centre, 25, b, c);
            EXPECT_NEAR((p - centre).length(), 25.0, 1e-9) << b << " " << c;
            // At the reset angle the camera stays in the vertical plane through the centre along X.
            if (b == ev::kResetRotateAngle) {
                // A positive altitude angle lowers the camera: at c = 1.5 it is 24.9 below the
                // centre and 1.8 to the side. At c = 4 the cosine and the sine are both negative,
                // so it has gone past the pole and stands above, on the +X side.
                expectNear(p - centre, {-25 * std::cos(c), -25 * std::sin(c), 0}, 25e-8, "vertical plane");
            }
            // Level with the centre, the angle carries it around the vertical.
            if (c == 0.0) {
                EXPECT_NEAR(p.y, centre.y, 1e-9) << b;
                // Turning about Y carries +X toward -Z, hence the minus sign on z. atan2 answers
                // within half a turn either way, so the expected angle is wrapped to match: 9.5
                // becomes -3.07.
                EXPECT_NEAR(std::atan2(-(p.z - centre.z), p.x - centre.x), std::remainder(b, 2 * M_PI), 1e-9) << b;
            }
        }
    }
    // "u" (a smaller altitude) lifts the camera; the landing altitude 4 puts it above.
    EXPECT_GT(ev::OrbitSphere(centre, 10, ev::kResetRotateAngle, -ev::kAngleStep).y, centre.y);
    // -10 * sin(4) is about 7.57, which is why the bound is 7.
    EXPECT_GT(ev::OrbitSphere(centre, 10, ev::kResetRotateAngle, ev::kLandingAltitude).y, centre.y + 7);
}

TEST(ExternalViewGeometry, PointObjectAtLooksStraightAtTheTargetWithoutRoll) {
    struct Case {
        Vector3 from;
        Vector3 to;
        double tiltSign;  // sign of the tilt: 0 level, -1 up, +1 down
    };
    // Two rows look straight down and straight up, where the horizontal distance is zero and the
    // heading has no natural value. The last one is a level offset of (3, 0, 4) a million units
    // out, where only the difference of the two points may matter.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 0},        {{5, 1, 5}, {-5, 1, -5}, 0},    {{-10, 0, 0}, {0, 3, 0}, -1},
        {{-10, 0, 0}, {0, -3, 0}, 1},      {{2, -1, 7}, {1, 40, 6.5}, -1}, {{0, 10, 0}, {0, 0, 0}, 1},
        {{0, -10, 0}, {0, 0, 0}, -1},      {{1e6, 2, 1e6}, {1e6 + 3, 2, 1e6 + 4}, 0},
    };
    for (const Case& c : cases) {
        scene::Camera cam;
        cam.position = c.from;
        cam.orientation.setRotateAboutAxis(0, 0, 1, 0.7);  // an earlier roll is replaced
        ev::pointObjectAt(cam, c.to);
        const Vector3 forward = cam.forward();
        const std::string what = "to " + std::to_string(c.to.x) + "," + std::to_string(c.to.y);
        expectNear(forward, (c.to - c.from).normalized(), 1e-9, what);
        // The camera's own X axis must stay horizontal, which also holds for the two vertical
        // rows.
        EXPECT_NEAR(cam.orientation.transform({1, 0, 0}).y, 0.0, 1e-12) << what << ": no roll";
        if (c.tiltSign == 0) {
            EXPECT_NEAR(forward.y, 0.0, 1e-12) << what;
        } else {
            // An upward tilt is negative while an upward forward vector has positive y, so the
            // sign is flipped before comparing.
            EXPECT_GT(forward.y * -c.tiltSign, 0.0) << what;
        }
        // Catches a division by a zero distance, which would spread NaN through the quaternion.
        EXPECT_FALSE(std::isnan(cam.orientation.w)) << what;
    }
}

TEST_F(ExternalViewCamera, TheOpenedWindowLaysOutItsViewAndResetsTheCamera) {
    const scene::View& view = win().external3dView();
    EXPECT_EQ(view.fieldOfView, 35);
    EXPECT_EQ(view.hither, 5);
    EXPECT_EQ(view.yon, 310000);
    EXPECT_FALSE(view.fogVisible);
    // fogStart is a fraction of yon, here 5000 / 310000 or about 0.016. Changing yon alone would
    // shift where the fog begins.
    EXPECT_NEAR(view.fogStart * view.yon, 5000, 1e-9);
    EXPECT_EQ(view.skyColor, (scene::Color{0, 0, 0}));
    EXPECT_EQ(view.ambientLight, 30);
    EXPECT_EQ(view.floodLight, 0);
    EXPECT_TRUE(win().dontQuit);
    // The window made on the pad already has the booster's radius, so its constructor needs the
    // mission globals and the parts in place beforehand.
    EXPECT_EQ(win().cameraRadius, 70);
    EXPECT_EQ(win().cameraRotateAngle, 3.14159265);
    EXPECT_EQ(win().cameraAltitude, 0);
}

TEST_F(ExternalViewCamera, CommandTable) {
    struct Case {
        const char* command;
        double radius;
        double angle;
        double altitude;
    };
    // Start values differ from the reset values, so a command that wrongly resets and a "." that
    // resets too little both show.
    constexpr double r0 = 20, b0 = 1.0, c0 = 0.5, s = ev::kAngleStep;
    const Case cases[] = {
        {"u", r0, b0, c0 - s}, {"U", r0, b0, c0 - s}, {"d", r0, b0, c0 + s}, {"D", r0, b0, c0 + s},
        {"l", r0, b0 + s, c0}, {"L", r0, b0 + s, c0}, {"r", r0, b0 - s, c0}, {"R", r0, b0 - s, c0},
        {"i", r0 - 2.5, b0, c0}, {"I", r0 - 2.5, b0, c0}, {"o", r0 + 2.5, b0, c0}, {"O", r0 + 2.5, b0, c0},
        {"x", r0, b0, c0}, {"", r0, b0, c0}, {"uu", r0, b0, c0}, {"..", r0, b0, c0},
        {".", 70, 3.14159265, 0},
    };
    host_.isShown = true;
    for (const Case& c : cases) {
        win().cameraRadius = r0;
        win().cameraRotateAngle = b0;
        win().cameraAltitude = c0;
        // 50 is neither the default nor a value a command sets, so it tells that "." alone brings
        // back 35.
        win().external3dView().fieldOfView = 50;
        const auto redraws = win().external3dView().updateRequests();
        win().externalViewCommand(c.command);
        EXPECT_DOUBLE_EQ(win().cameraRadius, c.radius) << '"' << c.command << '"';
        EXPECT_DOUBLE_EQ(win().cameraRotateAngle, c.angle) << '"' << c.command << '"';
        EXPECT_DOUBLE_EQ(win().cameraAltitude, c.altitude) << '"' << c.command << '"';
        EXPECT_EQ(win().external3dView().fieldOfView, std::string(c.command) == "." ? 35 : 50) << c.command;
        // Unknown commands change no value but still redraw once, as the known ones do.
        EXPECT_EQ(win().external3dView().updateRequests(), redraws + 1) << '"' << c.command << "\" redraws";
    }
}

TEST_F(ExternalViewCamera, ZoomStopsAtSevenAndAHalfAndHasNoOuterLimit) {
    win().cameraRadius = 70;
    for (int i = 0; i < 10; ++i) win().externalViewCommand("i");
    // Ten steps of 2.5 take 70 down to 45.
    EXPECT_DOUBLE_EQ(win().cameraRadius, 45);
    win().cameraRadius = 10;
    win().externalViewCommand("i");
    EXPECT_DOUBLE_EQ(win().cameraRadius, 7.5);
    win().externalViewCommand("i");
    win().externalViewCommand("i");
    EXPECT_DOUBLE_EQ(win().cameraRadius, 7.5);
    // A step that would pass the limit is cut short, not refused: 8 - 2.5 = 5.5 becomes 7.5.
    win().cameraRadius = 8;
    win().externalViewCommand("i");
    EXPECT_DOUBLE_EQ(win().cameraRadius, 7.5);
    for (int i = 0; i < 4000; ++i) win().externalViewCommand("o");
    // 7.5 + 4000 * 2.5 = 10007.5. These values are exact in binary, so no rounding builds up.
    EXPECT_DOUBLE_EQ(win().cameraRadius, 10007.5);
    // The angles are neither limited nor wrapped.
    for (int i = 0; i < 200; ++i) win().externalViewCommand("l");
    EXPECT_NEAR(win().cameraRotateAngle, 3.14159265 + 200 * ev::kAngleStep, 1e-9);
}

TEST_F(ExternalViewCamera, AHiddenWindowTakesCommandsUnseenAndShowsThemOnItsNextUpdate) {
    // A marker that is not on the camera's sphere, so any placement would overwrite it visibly.
    camera().position = {1, 2, 3};
    const auto redraws = win().external3dView().updateRequests();
    win().externalViewCommand("u");
    win().externalViewCommand("i");
    win().update();
    EXPECT_EQ(camera().position, (Vector3{1, 2, 3})) << "hidden: the camera stays";
    EXPECT_EQ(win().external3dView().updateRequests(), redraws) << "hidden: nothing drawn";
    EXPECT_DOUBLE_EQ(win().cameraRadius, 67.5);

    host_.isShown = true;
    win().update();
    // Both commands given while hidden take effect together: the radius is 70 - 2.5 = 67.5 and the
    // altitude one step up. They cost a single redraw.
    expectNear(camera().position, ev::OrbitSphere(kSustainerCentre, 67.5, 3.14159265, -ev::kAngleStep), 1e-12, "shown");
    expectNear(camera().forward(), (kSustainerCentre - camera().position).normalized(), 1e-9, "looks at it");
    EXPECT_EQ(win().external3dView().updateRequests(), redraws + 1);
}

TEST_F(ExternalViewCamera, ResetByFlightPhase) {
    struct Case {
        const char* mode;
        int seco;
        int beco;
        const char* phase;
        double radius;
        double altitude;
        Vector3 poi;
    };
    constexpr int no = globals::kNotYet;
    // The radius follows the part, 70 for a booster and 10 for the capsule. The altitude of 4
    // needs the landing phase and the capsule together: the last row is landing with the booster
    // still followed, and it keeps 70 and 0.
    const Case cases[] = {
        {"Orbital", no, no, "pad", 70, 0, kSustainerCentre},
        {"Orbital", no, 130, "ascent", 70, 0, kSustainerCentre},
        {"Orbital", 302, 130, "orbit", 10, 0, kCapsuleCentre},
        {"Orbital", 302, 130, "landing", 10, 4, kCapsuleCentre},
        {"orbital", 302, 130, "LANDING", 10, 4, kCapsuleCentre},
        {"Sub-Orbital", no, no, "ascent", 70, 0, kRedstoneCentre},
        {"Sub-Orbital", no, 142, "descent", 10, 0, kCapsuleCentre},
        {"Sub-Orbital", no, 142, "landing", 10, 4, kCapsuleCentre},
        {"Sub-Orbital", no, no, "landing", 70, 0, kRedstoneCentre},
    };
    for (const Case& c : cases) {
        globals::SimulatorMode = c.mode;
        globals::secoTime = c.seco;
        globals::becoTime = c.beco;
        trajectoryMethods::trajectoryState = globals::wordNamed<globals::FlightPhase>(c.phase).value();
        // Each value is first moved off its reset value, so one that resetCamera() forgets would
        // be caught.
        win().cameraRadius = 33;
        win().cameraRotateAngle = -2;
        win().cameraAltitude = 1;
        win().cameraAltitudeIncr = 0.5;
        win().external3dView().fieldOfView = 60;
        win().resetCamera();
        const std::string what = std::string(c.mode) + " " + c.phase + " seco " + std::to_string(c.seco);
        EXPECT_EQ(win().cameraRadius, c.radius) << what;
        EXPECT_EQ(win().cameraAltitude, c.altitude) << what;
        EXPECT_EQ(win().cameraRotateAngle, 3.14159265) << what;
        EXPECT_EQ(win().cameraAltitudeIncr, ev::kAngleStep) << what;
        EXPECT_EQ(win().external3dView().fieldOfView, 35) << what;
        expectNear(win().POI, c.poi, 1e-9, what);
    }
}

TEST_F(ExternalViewCamera, TheCameraMovesToTheCapsuleAtCutOffButKeepsTheBoostersRadiusUntilReset) {
    host_.isShown = true;
    win().externalViewCommand(".");
    expectNear(camera().position, kSustainerCentre + Vector3{-70, 0, 0}, 1e-6, "around the sustainer");
    expectNear(camera().forward(), {1, 0, 0}, 1e-6, "looking along +X");

    globals::secoTime = 302;
    // update() picks the part anew but leaves the radius alone, so at cut-off the camera jumps to
    // the capsule and keeps the 70 it had. The reset is what brings it to 10.
    win().update();
    expectNear(win().POI, kCapsuleCentre, 1e-9, "the capsule");
    expectNear(camera().position, kCapsuleCentre + Vector3{-70, 0, 0}, 1e-6, "still 70 away");

    win().externalViewCommand(".");
    expectNear(camera().position, kCapsuleCentre + Vector3{-10, 0, 0}, 1e-6, "10 away after the reset");

    // On the ground the reset looks down on the capsule.
    trajectoryMethods::trajectoryState = globals::FlightPhase::landing;
    win().externalViewCommand(".");
    // With radius 10 and altitude 4 the camera is 7.57 above the capsule, so the y of its unit
    // view direction is about -0.757.
    EXPECT_GT(camera().position.y, kCapsuleCentre.y + 7);
    EXPECT_LT(camera().forward().y, -0.7);
}

// An abort on the pad blows up the booster that never launched: the camera goes to the capsule
// the escape rocket carries off, in either mission, and its reset takes the capsule's radius.
TEST_F(ExternalViewCamera, AfterAnAbortOnThePadTheCameraFollowsTheCapsule) {
    host_.isShown = true;
    for (const char* mode : {"Orbital", "Sub-Orbital"}) {
        SCOPED_TRACE(mode);
        globals::SimulatorMode = mode;
        // Cleared on each pass, or the second mission would begin with the first one's abort.
        globals::abortTime = globals::kNotYet;
        win().externalViewCommand(".");
        EXPECT_NE(win().cameraRadius, ev::kCapsuleRadius) << "the booster on the pad";

        // No cut-off time is set, so by those alone the booster would still be followed. The abort
        // time is what moves the choice to the capsule.
        globals::abortTime = -5;
        win().externalViewCommand(".");
        expectNear(win().POI, kCapsuleCentre, 1e-9, "the capsule");
        EXPECT_EQ(win().cameraRadius, ev::kCapsuleRadius);
    }
}

// At splashdown the camera, level with the capsule under the chutes, goes up once to look down
// on it; the user's commands in the landing phase are kept from then on.
TEST_F(ExternalViewCamera, AtLandingTheCameraLooksDownOnTheCapsuleOnce) {
    host_.isShown = true;
    globals::SimulatorMode = "Orbital";
    globals::secoTime = 302;
    trajectoryMethods::trajectoryState = globals::FlightPhase::descent;
    win().externalViewCommand(".");
    // "l" turns the camera about the vertical, which leaves its height unchanged.
    win().externalViewCommand("l");
    EXPECT_NEAR(camera().position.y, kCapsuleCentre.y, 1e-9) << "level with the capsule on the chutes";

    trajectoryMethods::trajectoryState = globals::FlightPhase::landing;
    // No reset is given here: update() itself notices that the landing phase has begun and sets
    // the altitude.
    win().update();
    EXPECT_EQ(win().cameraAltitude, ev::kLandingAltitude);
    EXPECT_GT(camera().position.y, kCapsuleCentre.y + 7) << "above the water";
    expectNear(camera().forward(), (kCapsuleCentre - camera().position).normalized(), 1e-9, "looks at the capsule");

    win().externalViewCommand("d");
    // A second update in the same phase must not set the altitude to 4 again, or the step from "d"
    // would be lost.
    win().update();
    EXPECT_EQ(win().cameraAltitude, ev::kLandingAltitude + ev::kAngleStep) << "the user's command stays";
}

}  // namespace
