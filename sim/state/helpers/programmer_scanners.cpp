#include "sim/state/helpers/programmer_scanners.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/base/text.hpp"
#include "platform/scene/euler.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/state/globals.hpp"

namespace globals {

namespace {

constexpr std::array<std::string_view, 9> programmerEvents = {
    "jettTower", "sepCapsule", "fiveMinRetroWarning", "retroSeq", "fireRetro",
    "periscopePosition", "jettRetro", "landingBagDeploy", "rescueDeploy",
};

bool isProgrammerEvent(std::string_view name) {
    for (std::string_view event : programmerEvents) {
        if (zenora::equalsIgnoreCase(event, name)) return true;
    }
    return false;
}

bool programmerUnavailable() {
    return zenora::communicationsPanel.programrFusePos == 1 || zenora::equalsIgnoreCase(programmerStatus, "nogo") ||
           zenora::equalsIgnoreCase(dcStatus, "nogo");
}

bool programmerAvailable() {
    return zenora::communicationsPanel.programrFusePos != 1 && zenora::equalsIgnoreCase(programmerStatus, "go") &&
           zenora::equalsIgnoreCase(dcStatus, "go");
}

void setProgrammerEvents(std::string_view word) {
    for (std::size_t i = 1; i < eventName.size() && i < eventStatus.size(); ++i) {
        if (isProgrammerEvent(eventName[i])) eventStatus[i] = std::string(word);
    }
}

// The signed difference target - from wrapped to (-180, 180]: its sign is the shorter way.
double shortestDifference(double target, double from) {
    double d = std::fmod(target - from, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

// One correction step of a gyro toward the true angle, the shorter way round.
void stepToward(double& gyro, double truth, double step) {
    if (gyro == truth) return;
    gyro += shortestDifference(truth, gyro) > 0.0 ? step : -step;
}

// One drift step away from the true angle; an angle equal to the true one goes down.
void driftAway(double& gyro, double truth, double step) { gyro += truth < gyro ? step : -step; }

// The gyros' readings after a step folded as the attitude step folds them: yaw into 0..360,
// pitch and roll into -180..180. A step is far below a turn, so one fold brings them back.
void foldGyros(ScannerModel& m) {
    if (m.gyroYaw > 360.0) m.gyroYaw -= 360.0;
    if (m.gyroYaw < 0.0) m.gyroYaw += 360.0;
    for (double* angle : {&m.gyroRoll, &m.gyroPitch}) {
        if (*angle < -180.0) *angle += 360.0;
        if (*angle > 180.0) *angle -= 360.0;
    }
}

// The first of the three angles of an orientation, as the 3D model's conversion gives it.
double firstEulerAngle(const Quaternion& q) { return zno3DGlobals::firstEulerAngle({q.w, q.x, q.y, q.z}); }

}  // namespace

void programmerStatusUpdate() {
    if (programmerUnavailable()) setProgrammerEvents("nogo");
    if (programmerAvailable()) setProgrammerEvents("go");
}

std::string programmerStatusCheck() { return programmerUnavailable() ? "nogo" : "go"; }

double horizonRefAngle(const Quaternion& spacecraft, const Quaternion& horizonRef) {
    // The reference's angle is worked out again only when the reference changes (in orbit the
    // trajectory turns it every step, elsewhere it stands); the vehicle's own angle is needed
    // only for a negative one.
    static Quaternion lastRef{0.0, 0.0, 0.0, 0.0};
    static double lastAngle = 0.0;
    if (std::memcmp(&horizonRef, &lastRef, sizeof lastRef) != 0) {
        lastRef = horizonRef;
        lastAngle = firstEulerAngle(horizonRef);
    }
    if (lastAngle < 0.0 && firstEulerAngle(spacecraft) >= 0.0) return lastAngle + 360.0;
    return lastAngle;
}

void scannerUpdate(ScannerModel& m, const Quaternion& spacecraft, const Quaternion& horizonRef,
                   std::int32_t gyroSwitchPos) {
    m.horizonRefAngle = horizonRefAngle(spacecraft, horizonRef);
    m.horizonLag = shortestDifference(m.horizonLag + m.followTurn - m.horizonTurn, 0.0);
    m.scannerPitch = shortestDifference(m.pitch + m.horizonLag, 0.0);

    const bool seeHorizon = !m.ignoreScanners && m.roll > -50.0 && m.roll < 50.0 && m.pitch > -50.0 && m.pitch < 50.0;
    const double e = m.gyroError;
    if (seeHorizon) {
        m.orbitalPitchRate = m.orbitalPitchRateConstant;
        stepToward(m.gyroYaw, m.yaw, e);
        stepToward(m.gyroRoll, m.roll, e);
        stepToward(m.gyroPitch, m.pitch, e);
        foldGyros(m);
        return;
    }
    if (m.orbitalPitchRate == m.orbitalPitchRateConstant) m.orbitalPitchRate = 0.0;
    if (gyroSwitchPos == 2) return;
    driftAway(m.gyroYaw, m.yaw, e);
    driftAway(m.gyroRoll, m.roll, e);
    driftAway(m.gyroPitch, m.pitch, e);
    foldGyros(m);
}

}  // namespace globals
