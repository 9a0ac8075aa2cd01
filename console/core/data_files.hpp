#pragma once

// The console's data files, from the data folder beside the program: the ground network and
// the recovery zones of the mission mode (for the map), and the three flight documents. A
// missing or damaged file is reported in a message and the console keeps running without it.

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/dialogs.hpp"

namespace mcc {

// Replace the station (or zone) lists with the file of globals::SimulatorMode; false after a
// failure, which is reported in one message naming the file (or the folder missing) and saying
// what the console does ("Missing orbitalNetwork.xml file.", "The console goes on without it.")
// and leaves the lists empty. The XML reader tells nothing of its own. The same message about
// the same file or folder is told once, until that file or folder has been found sound.
bool loadNetworkFile();
bool loadRecoveryZones();

// The station whose 10-degree box holds the position (longitude difference taken across the
// 180th meridian); "" when none. Sets globals::currStation when one is found.
std::string currStationID(double longitude, double latitude);

// One document from the data folder's text folder; "" after a reported failure. A missing
// folder is named (the data folder, or the text folder inside it), and the absence of a folder
// or a document is told once, whichever mode or document meets it, until it is found again:
// "Missing file: OrbFlightPlan.txt, in the text folder." and what the console goes on without.
std::string LoadFlightDocumentFile(std::string_view name);
// The three documents of the mode into the globals; false when one could not be read.
bool LoadFlightDocuments();
// The document kind of a window title: 0 flight plan, 2 emergency checklist, else 1.
int documentKind(std::string_view title);
const std::string& documentText(int kind);
// Why the document of `kind` of the mode set up is not held, for the user who asks to see it
// ("Missing file: OrbFlightPlan.txt, in the text folder.", "The flight plan cannot be shown.");
// "" when it is held (an empty file included).
std::string documentUnavailable(int kind);

// How the mode's set-up tells the user of a file it could not read: the message's kind and text.
using TellUser = std::function<void(platform::MessageKind kind, const std::string& text)>;

// The mode's set-up after the host names it ("logonOkay", "clientStartSim"): the plots, the
// booster page, the stations, the zones and the documents. The files of a mode are read at its
// first set-up only, and later set-ups of that mode take what was read then without copying it;
// a read that failed is made again at the next set-up of the mode. A failure is told through
// `tell` (in a message box at once when it is empty), once until its file or folder is found
// sound, however many set-ups meet it.
void setUpForMode(std::string_view mode, const TellUser& tell = {});

}  // namespace mcc
