#pragma once

// The attitude control panel (ASCS mode, gyro and rate-command switches, beacon, retro delay,
// lights, telemetry and rescue switches, the cabin decompress and repress handles and the
// RESCUE AIDS light) and the attitude instruments panel (roll, pitch and yaw dials, the rate
// indicator and the TIME ZERO button). Their state is zenora::attitudePanel and
// zenora::attitudeInstrumentsPanel; these are their control tables and the switches' actions.

#include "sim/panels/panel_controls.hpp"

namespace zenora::panels {

inline constexpr int kAttitudeControlWidth = 510;
inline constexpr int kAttitudeControlHeight = 342;
inline constexpr int kAttitudeInstrumentsWidth = 510;
inline constexpr int kAttitudeInstrumentsHeight = 222;

PanelTable& attitudeControlTable();
PanelTable& attitudeInstrumentsTable();

// Applies the gyro mode the gyro switch stands at: GYRO NORM and FREE release a caging task
// (and silence its motor) and slave or free the gyros; GYRO CAGE starts a fresh caging. Each
// records its event; then the difficulty values are applied again.
void gyroModeSwitch();

// The beacon switch moved to deploy: the flashing beacon leaves the capsule once, in an
// orbital mission under way with the squibs armed and the beacon case still on.
void deployBeacon();

// The two cabin-pressure handles. A pulled handle adds its own share to the cabin leak (or,
// for repress, takes it away and runs the oxygen at the repress flow); pushing it in removes
// only that share again, so a leak a failure opened stays.
void decompressHandleMoved();
void repressHandleMoved();

}  // namespace zenora::panels
