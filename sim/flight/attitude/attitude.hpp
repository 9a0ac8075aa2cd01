#pragma once

// The attitude module `attitudeMethods` in one include.
//
// Per loop sub-step, while the run status is "on" or "fast":
//     attitudeUpdate(dt);                       // before the trajectory step
//     ... trajectory step, 3D model update ...
//     if (globals::marked(globals::sepCapsuleTime)) {
//         attitudeDynamicsUpdate(dt);           // before the laws: they read its rates
//         attitudeCtlSysAUpdate(dt, stick);     // System A before System B
//         attitudeCtlSysBUpdate(dt, stick);
//     }
// Once per whole mission second, after the events, the ground track and the orbit count:
//     attitudeDynamics(input);
// and every 31st second nonZeroAttitudeRates(phase, difficulty).

#include "sim/flight/attitude/attitude_state.hpp"
#include "sim/flight/attitude/attitude_update.hpp"
#include "sim/flight/attitude/control_modes.hpp"
#include "sim/flight/attitude/disturbances.hpp"
#include "sim/flight/attitude/local_vertical.hpp"
#include "sim/flight/attitude/quaternion.hpp"
#include "sim/flight/attitude/system_a.hpp"
#include "sim/flight/attitude/system_b.hpp"
#include "sim/flight/attitude/thrust_sounds.hpp"
