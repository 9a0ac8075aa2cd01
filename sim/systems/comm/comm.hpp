#pragma once

// Communications of the capsule (`commMethods`): the ground network and the radio link to it,
// the one queue of recorded radio and intercom phrases with its player, spoken numbers and the
// countdown, and the astronaut's Transmit reports. Module state that lives as long as the
// program; everything runs on the simulation's one thread and nothing here waits.
//
// What the loop calls:
//   every sub-step (not in fast forward; after the trajectory step, so the station lookup
//   sees this step's position):
//       commMethods::commUpdate();
//   each time the whole-second mission clock advances, after the due events:
//       commMethods::countdownUpdate(globals::currTime);
//   when its 31-second counter passes 30:
//       commMethods::announceStationID();
//       commMethods::altitudeReport(false);      // only while no console clients are hosted
// Others call: the phrase queue (recvMsg, recvIntercomMsg, commClear, commDone) from the event
// handlers and tasks; commStatusUpdate from the antenna fuse, the power model and the
// trajectory; backgroundNoise from the volume thumbwheels; the reports and rogerAcknowledge
// from the Transmit menu and the roger key; loadNetworkFile from the mission set-up and the
// mission loaders; currStationID from the tracking map.
//
// Phrase names are file names in the data folder's "sounds-comm" folder without ".wav"
// ("tMinus", "pitch at", "7", "-"); every name the code queues has a row in
// tools/phrases/phrases.tsv. Sounds go through platform::sound(): a phrase plays as
// "sounds-comm/<name>", the static as the effect sounds "commStaticSnd" and
// "commStaticBackgroundSnd".

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace commMethods {

using int32 = std::int32_t;

// ---- Station table: parallel 1-based lists, element 0 holds nothing ------------------------
// Orbital network: stationLat/stationLon are degrees (north, east positive). Sub-orbital
// network: stationLat is the downrange distance in metres and stationLon keeps element 0 only.
inline std::vector<std::string> stationID{std::string()};
inline std::vector<double> stationLat{0.0};
inline std::vector<double> stationLon{0.0};
inline std::vector<bool> stationOnMap{false};

// ---- Contact and link state ------------------------------------------------------------------
inline int32 commInRange = 2;          // 2 in range, 1 edge of range, 0 no station
inline std::string currStation;        // serving station's index as decimal text; empty = none yet
inline std::string stationAcquired;    // identifier of the station last announced
inline std::string commStatus = "go";  // radio link "go" / "nogo"

// ---- Phrase queue and player -----------------------------------------------------------------
// The queue: front is the next phrase to play. Bounded (kCommTextLimit): while playback is off
// (radio voice preference off) phrases still queue and are never taken.
inline std::deque<std::string> commText;
inline constexpr std::size_t kCommTextLimit = 256;
inline std::string currCommSnd;  // sound name of the phrase playing or last played; empty = none
inline std::string commFreq = "uhf";  // band "uhf" / "hf" in any letter case

// Volumes (0..100) asked for the phrase sound and the two static sounds. The sound service
// plays every sound at the program's own volume; these wait for a per-sound volume there.
inline int32 currCommSndVolume = 100;
inline int32 commStaticSndVolume = 100;
inline int32 commStaticBackgroundSndVolume = 100;

// ---- Reports ---------------------------------------------------------------------------------
inline bool rogerFlag = false;  // the astronaut has acknowledged; cleared by the checklist task

// Sound names.
inline constexpr std::string_view kStaticSnd = "commStaticSnd";
inline constexpr std::string_view kStaticBackgroundSnd = "commStaticBackgroundSnd";
inline constexpr std::string_view kPhraseFolder = "sounds-comm";

// ---- Calls into other parts of the program ---------------------------------------------------
// Whoever builds the program installs these at start-up.
struct CabinReadings {
    double cabinPressPsi = 0.0;  // ecsMethods.cabinPress
    double cabinTempF = 0.0;     // ecsMethods.cabinTemp
};
struct Links {
    // The cabin model's pressure and temperature, read by the ECS and status reports. Those
    // reports throw zenora::NilObjectException while it is not installed.
    std::function<CabinReadings()> cabinReadings;
    // Shows the lines of a failure message in a stop box once the current event or tick is done
    // (the station lookup's failures). Not installed: the lines go to the trace log at level 0.
    std::function<void(const std::vector<std::string>& lines)> showFailure;
};
inline Links links;

// Every property above back to its start value: link "go", coverage 2, band "uhf", queue empty,
// station table cut back to element 0, no serving or announced station, roger clear. Run at
// program start and at every reset, beside globals::initVariables. Leaves `links` alone.
void initVariables();

// Installs this module's handlers into trajectoryMethods::links: the radio status word (set
// "nogo" at the 0.05 g point of re-entry) and its recomputation when re-entry ends.
void installTrajectoryLinks();

// ---- Ground network and station contact -------------------------------------------------------

// Replaces the station table with the network file of globals::SimulatorMode. The table is cut
// back first, so after a failure it holds no station. Throws zenora::NetworkFileError with the
// message lines: the caller (mission set-up, mission and profile loaders) shows them in a stop
// box and ends the program.
void loadNetworkFile();

// The serving station for a position in degrees (longitude first), or "" when none is in
// range. Writes commInRange and, except when an orbital lookup finds no station, currStation;
// then backgroundNoise. A run-time failure is shown once (links.showFailure) and gives "".
std::string currStationID(double longitude, double latitude);

// Queues the identification phrase of a station on the current band ("capId" for "CNV");
// an identifier without a phrase queues nothing, and nothing is queued while hosting consoles.
void recvStationID(const std::string& id);

// The identification phrase of a station identifier (letter case ignored), "" when it has none.
std::string_view stationPhrase(std::string_view id) noexcept;

// Every 31 s: a station newly in range (or at its edge) identifies itself, followed by the
// astronaut's status report.
void announceStationID();

// Recomputes commStatus from the antenna fuse, main DC and the audio bus; then backgroundNoise.
void commStatusUpdate();

// Whether the tracking map can draw station i: marked for the map and with a longitude (the
// sub-orbital network has none, so its stations are not drawn).
bool stationDrawable(int32 i) noexcept;

// ---- Radio phrase queue and playback ----------------------------------------------------------

// A radio phrase on a band ("uhf"/"hf", any case): queued while the link is "go" and the band's
// thumbwheel is below 8, else dropped with a burst of background static. Ignored in fast forward
// and while hosting consoles. Never blocks.
void recvMsg(const std::string& phrase, const std::string& band);
// A launch-pad intercom phrase: queued whatever the link and volume say (same exceptions).
void recvIntercomMsg(const std::string& phrase);
// One step of the player: starts the next phrase once the previous one has ended.
void commUpdate();
// True when no phrase waits (a phrase still sounding does not count).
bool commDone() noexcept;
// Empties the queue; a phrase now sounding plays to its end.
void commClear() noexcept;
// Volume of the current band, 0..100 (100 - 10 x thumbwheel; 0 for an unknown band).
int32 getCommVolume();
// Chooses the looping static for the coverage and link status.
void backgroundNoise();

// ---- Spoken numbers, times and countdown ------------------------------------------------------
// Each phrase goes to the intercom while the vehicle is on the pad, else to the radio on
// commFreq.

// n as a chain of phrases: 347 -> "300", "40", "7"; -5 -> "-", "5". Magnitudes of 1000 and more
// are spoken as thousands ("2", "thousand", "300", ...).
void digits2Speech(int32 n);
// "HH:MM:SS" (as globals::sec2Time writes it) with hour, minute and second words; zero parts are
// left out, seconds too when omitSeconds. A text that is not such a time speaks nothing.
void time2Speech(bool omitSeconds, std::string_view time);
// The countdown on the pad intercom for mission second t (once per whole second).
void countdownUpdate(int32 t);

// ---- Transmit voice reports --------------------------------------------------------------------

bool xmitStatus();
void rogerAcknowledge();
void altitudeReport(bool request);
void attitudeReport();
void ecsReport();
void fuelReport();
void powerReport();
void radioCheckReport();
void retroTimeReport();
void timeHackReport();
void statusReport();

}  // namespace commMethods
