#pragma once

// What the event handlers reach outside the core state and the flight modules: the radio
// phrase queue, the data recorder, the electrical model, the menus, the 3D spacecraft model and
// scenery, and the timed tasks of the loop. Their owners install them at start-up (tests
// install recording fakes). A link that is not installed is not called, and a query that is
// not installed answers "no" / 0: the handler does the rest of its work without it.

#include <functional>
#include <string>

namespace eventMethods {

struct Links {
    // --- radio phrase queue (commMethods) ---
    std::function<void(const std::string& phrase, const std::string& band)> recvMsg;
    std::function<void(const std::string& phrase)> recvIntercomMsg;
    std::function<void()> commClear;
    // The go/no-go voice report at sustainer cut-off.
    std::function<void()> statusReport;
    // commMethods.commInRange: 0 no station, 1 at the edge of range, 2 in range.
    std::function<int()> commInRange;

    // --- data recorder (dataRecordingMethods) ---
    std::function<void(const std::string& name)> eventDataRecorder;
    std::function<void()> attitudeControlModeRecorder;

    // --- electrical model: globals.powerUpdate ---
    std::function<void()> powerUpdate;
    // --- environmental model: ecsMethods.leakRate := psi lost per second ---
    std::function<void(double psiPerS)> setLeakRate;
    // --- panels: a stored light status changed; the panel windows repaint their lights ---
    std::function<void()> lightsChanged;
    // --- menus: the enabled items refreshed from the run state ---
    std::function<void()> refreshMenus;

    // --- 3D spacecraft model: part slots 1..53 ---
    std::function<bool(int slot)> partVisible;
    std::function<void(int slot, bool visible)> setPartVisible;
    std::function<bool(int slot)> partJettisoned;
    // zno3DGlobals.jett3dObject: lifetime in s, drift in m/s, rates in the order pitch, roll, yaw.
    std::function<void(int slot, int lifeTime, double velX, double velY, double velZ, double pitchRate,
                       double rollRate, double yawRate)>
        jett3dObject;
    std::function<void(int slot, int shape)> setPartShape;
    std::function<void(int slot, double y)> setPartOffsetY;
    std::function<void(int slot, double velY)> setPartVelY;
    std::function<void(int slot, double velZ)> setPartVelZ;
    // The part joins the objects of the capsule-window 3D view.
    std::function<void(int slot)> addPartToCapsuleWindow;

    // --- 3D scenery ---
    std::function<void()> startLaunchSmoke;
    // The splash thrown up where the capsule hits the water.
    std::function<void()> startSplash;
    std::function<bool()> descentSeaVisible;
    std::function<bool()> ascentLandVisible;
    // The sea dye marker placed at that Y and shown.
    std::function<void(double y)> showDyeMarker;

    // --- timed tasks of the loop (each replaces the task held in its slot) ---
    std::function<void()> startBarostats;            // globals.bu
    // globals.bu for a flight opened from a file: the switches that already acted (their
    // deployment times set; the landing evaluated when `landingEvaluated`) do not act again.
    std::function<void(bool landingEvaluated)> resumeBarostats;
    std::function<void()> startParachutes;           // globals.pu
    std::function<void()> startRetroAttitudeCheck;   // globals.rac
    std::function<void()> stopRetroAttitudeCheck;    // its stop flag, when one is held
    std::function<void()> startRetrofire;            // globals.rfu
    std::function<void()> stopRetrofire;             // its Stop flag, when one is held
    // The retropack jettison ends the retrofire under way; judged on what burnt when `judge`.
    std::function<void(bool judge)> cutRetrofire;
    std::function<void(const std::string& position)> startPeriscope;  // globals.ppu, "extend"/"retract"
    std::function<void()> startFuelDump;             // globals.fdu
    std::function<void(int slot)> startObjectScan;   // globals.osu
    std::function<void()> startBeaconFlash;          // globals.bfu
    // The spoken checklist in globals.clu: load a checklist file, or speak no further items.
    std::function<void(const std::string& fileName)> loadChecklist;
    std::function<void()> silenceChecklist;
};

inline Links links;

}  // namespace eventMethods
