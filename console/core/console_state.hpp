#pragma once

// The console client's shared state (`globals` of the console): the connection and the mission
// mode the host reports, the last telemetry message and what is decoded from it, the consoles
// the operator offers, the operator's options, the flight documents, the ground stations and
// the recovery zones. One instance per process; the UI reads it to draw and the core writes it.
//
// Lists that hold file entries keep them from index 1; element 0 holds no entry.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mcc::globals {

using int32 = std::int32_t;

inline constexpr const char* kBlankTelemetry = "null,0,0,0,0,0,0,0,";

// Connection and mission mode.
inline bool hostConnected = false;
inline std::string hostAddress;
inline int32 hostPort = 0;
inline std::string clientName;
inline std::string znoMCCVersion;
inline std::string telemetryString;
inline std::string SimulatorMode;
// The link to the host was lost (the host closed or reset the connection, or fell silent past
// the watchdog) and no telemetry has come since: what the instruments show is not current.
inline bool linkLost = false;

// Decoded mission time (s) and capsule position (degrees).
inline int32 currTime = 0;
inline double latitude = 0.0;
inline double longitude = 0.0;

// Console selection. currConsole is the page on show (0 to 10); consolePosition is the place in
// consoleList the arrow keys step from. consoleList[0] is always 0, the world map.
inline std::vector<int32> consoleList{0};
inline int32 currConsole = 0;
inline int32 consolePosition = 0;
inline bool consoleACSEnabled = false, consoleBoosterEnabled = false, consoleCapComEnabled = false,
            consoleELCEnabled = false, consoleENVEnabled = false, consoleFDOEnabled = false,
            consoleFlightEnabled = false, consolePROEnabled = false, consoleRetroEnabled = false,
            consoleSurgeonEnabled = false;

// Options.
inline bool enableMetric = false;
inline bool enableAutoID = false;
inline bool enableTimeStamp = false;
inline bool enableAutoReConnect = false;
inline int32 sndVol = 0;      // the program's own output volume, 0 (silent) to 255
inline int32 sndVolSave = 0;  // the output volume found at start-up, put back at the end

// Console controls.
inline int32 hold = 0;          // hold buttons held down, shared by every page
inline int32 newRetroTime = 0;  // the retrofire time being set on the retrofire page, s

// Flight documents and the places of their windows: saveFlightPlanWin[p][k] is the top (p 0),
// left (1), width (2) or height (3) of the window of kind k (0 flight plan, 1 checklist,
// 2 emergency checklist).
inline std::string FlightPlanText, CheckListText, EmergCheckListText;
inline std::array<std::array<int32, 3>, 4> saveFlightPlanWin{};

// Ground stations and recovery zones of the mode.
inline std::vector<std::string> stationID{std::string()};
inline std::vector<double> stationLat{0.0};
inline std::vector<double> stationLon{0.0};
inline std::vector<bool> stationOnMap{false};
inline std::string currStation;
inline std::vector<std::string> recoID{std::string()};
inline std::vector<double> recoLat{0.0};
inline std::vector<double> recoLon{0.0};
inline std::vector<std::string> recoPass{std::string()};

// The start-up values (the options, the mode, the clocks, the selection).
void initVariables();

// The ten console flags in page order 1 to 10.
std::array<bool*, 10> consoleFlags();

// The mode is orbital ("Orbital" in any letter case).
bool orbital();

}  // namespace mcc::globals

namespace mcc {

// "HH:MM:SS" of |seconds| (hours not limited, at least two digits each), "-" in front when
// negative. Never overflows, the most negative 32-bit value included.
std::string sec2Time(std::int32_t seconds);

// The title of a console page (0 "WORLD MAP" ... 10 "FLIGHT SURGEON"); empty outside 0..10.
std::string_view pageTitle(std::int32_t page);

}  // namespace mcc

namespace mcc {

// The computer owner's full name (the user's account name when the account has none); empty
// when neither is known.
std::string ownerName();

}  // namespace mcc
