#pragma once

// The External View's camera: it orbits a point of interest, the centre of the vehicle part
// being flown (the booster until its engine stops, then the capsule), on a sphere given by a
// radius and two angles that the seven one-letter commands change. This is the core of the
// External View window; the Qt window only shows the view and says whether it is on show.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/scene.hpp"

namespace externalView {

// ---- camera geometry -----------------------------------------------------------------------

// The part slot the camera follows: the Atlas sustainer (10) of an orbital mission until the
// sustainer engine cut-off, the Redstone (15) of a sub-orbital one until the booster engine
// cut-off, else the capsule (1). Times are mission seconds, 0 meaning not yet; the mode is
// compared without regard to case and any other mode gives the capsule.
int cameraPOIPart(std::string_view simulatorMode, int secoTime, int becoTime);
// True while cameraPOIPart gives a booster part.
bool onBooster(std::string_view simulatorMode, int secoTime, int becoTime);

// The point of interest: the centre of the bounds, as placed in the scene, of the part that
// cameraPOIPart chooses for the mission's mode and cut-off times (the capsule for an orbital
// mission whose start point is "On Orbit": its booster is behind it from the start, also before
// Run); (0, 0, 0) when that slot is empty. A part table shorter than the slot throws OutOfBoundsException, a part without
// geometry NilObjectException.
scene::Vector3 cameraPOI();

// The camera position on the sphere of `radius` around `centre`: (radius, 0, 0) turned about
// the vertical (Y) axis by `rotateAngle`, then about Z by `altitude`, plus the centre. With
// rotateAngle pi it lies at centre + (-radius cos altitude, -radius sin altitude, 0), so a
// smaller altitude lifts it.
scene::Vector3 OrbitSphere(const scene::Vector3& centre, double radius, double rotateAngle, double altitude);

// cameraPOI() for the window: after a failure it shows the message of its kind (stop icon),
// asks the program to quit and gives no point.
std::optional<scene::Vector3> selectCameraPOIObject();
// That message (lines joined by "\n").
std::string selectCameraPOIObjectFailureText(std::exception_ptr failure);

// Turns the camera, from where it stands, toward `target`: about the vertical axis, then tilted
// about its own horizontal axis (up for a target above), with no roll. Any earlier orientation
// is replaced.
void pointObjectAt(scene::Camera& camera, const scene::Vector3& target);

// ---- the window ----------------------------------------------------------------------------

// The window as the core sees it. The Qt window installs itself at start-up.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // On show: visible and not minimised.
    virtual bool shown() const = 0;
    virtual void setShown(bool shown) = 0;
};
void installWindowHost(WindowHost* host);
WindowHost* windowHost();

// Step sizes and reset values of the camera commands (radians, scene units).
inline constexpr double kAngleStep = 0.0786475;
inline constexpr double kRadiusStep = 2.5;
inline constexpr double kMinRadius = 7.5;
inline constexpr double kBoosterRadius = 70.0;
inline constexpr double kCapsuleRadius = 10.0;
inline constexpr double kResetRotateAngle = 3.14159265;
inline constexpr double kLandingAltitude = 4.0;
inline constexpr int kFieldOfView = 35;

// The External View window's state and operations. One instance (externalViewWin()), made on
// first use with its view laid out and, when a run status exists, its camera reset.
class externalViewWindow {
public:
    externalViewWindow();

    // The window's 3D view: the external view of the 3D world, whose objects, lights, fog and
    // sky the other parts of the 3D world set.
    scene::View& external3dView();

    // While the window is on show: chooses the point of interest again (so the camera moves
    // from the booster to the capsule by itself at the engine cut-off), places the camera on
    // its sphere, turns it toward the point and asks for a redraw. Nothing while hidden. The
    // first update in the landing phase resets the camera (resetCamera), so it looks down on
    // the landed capsule; the user's commands move it from there.
    void update();

    // Places the camera on its sphere around the point of interest, turned toward it, and asks
    // for a redraw, whether the window is on show or not: the world built before a mission runs
    // is placed at once, so the window shows the vehicle as soon as it is opened.
    void placeCamera();

    // One command, compared without regard to case: "u", "d" (camera up and down by
    // cameraAltitudeIncr), "l", "r" (around the vertical), "i", "o" (closer, never nearer than
    // 7.5; farther, without limit), "." (resetCamera). Anything else changes nothing. Always
    // ends with update().
    void externalViewCommand(std::string_view command);

    // The defaults of the flight phase: angle 3.14159265, altitude 0 (4 in the landing phase
    // once off the booster), field of view 35, radius 70 on the booster and 10 afterwards, and
    // the point of interest. Neither moves the camera nor redraws.
    void resetCamera();

    bool visible() const;

    double cameraRadius = kBoosterRadius;          // scene units from the point of interest
    double cameraRotateAngle = kResetRotateAngle;  // radians about the vertical axis
    double cameraAltitude = 0.0;                   // radians of elevation, about Z
    scene::Vector3 POI;                            // the point of interest, scene units
    double cameraAltitudeIncr = kAngleStep;        // radians per "u" or "d"
    // While true a request to close the window only hides it; the Quit command clears it.
    bool dontQuit = true;

private:
    // Takes the point of interest; false (and from then on) once it could not be found, which
    // leaves the camera where it is.
    bool takePOI();
    bool failed_ = false;
    bool sawLanding_ = false;  // the last update found the landing phase
};

// The window, made on first use.
externalViewWindow& externalViewWin();

}  // namespace externalView
