#pragma once

// The mission's weather file: written from the setup's ascent and descent choices, read when
// the 3D world is assembled into the four cloud layers and the wind that drifts them.
//
// The generated file lives in the user's configuration folder ("Zenora! AoV/weather.xml"
// there), never beside the program; a user's own weather file is a bare name in the data
// folder's "xml" folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sim/scene3d/model/scene_update.hpp"
#include "sim/state/weather_choice.hpp"
#include "xml/xml.hpp"

namespace weatherMethods {

// Wind components in m/s (north and east positive), set only by the reader.
inline double ascentWindNS = 0.0;
inline double ascentWindEW = 0.0;
inline double descentWindNS = 0.0;
inline double descentWindEW = 0.0;

// Copies the four winds into the 3D world's per-step input, which drifts the cloud layers by
// them; the rest of the input is left as it is.
void readWinds(zno3DGlobals::SceneStepInput& input);

inline constexpr std::string_view kWeatherFileName = "weather.xml";

// Where the user's own weather file `name` is looked for: the data folder's xml folder. A
// missing one is told by this path.
std::filesystem::path customWeatherPath(std::string_view name);

// customWeatherPath for a message: control characters in the name shown as \xNN, so that a
// name holding one is not told as a file that is there.
std::string shownCustomWeatherPath(std::string_view name);

// The message line for a custom weather file name that is not a bare file name (a path typed
// in full, a folder, ".."): it is not looked for, whether or not a file is there, and the line
// says so rather than call it missing: "The custom weather file name "<name>" is not a file name
// of the folder <xml folder>: a custom weather file is named there without a folder."
std::string customWeatherNameOutsideLine(std::string_view name);

// The generated weather file: <configuration folder>/Zenora! AoV/weather.xml, with the
// configuration folder of the preferences ($XDG_CONFIG_HOME, else ~/.config). While that folder
// cannot be written (a read-only home) the file lives in a folder of the user's own in the
// temporary folder ($XDG_RUNTIME_DIR, else the system's): "Zenora! AoV-<user id>/weather.xml".
std::filesystem::path weatherFilePath();

// The second line of the message for a user's own weather file that has gone.
inline constexpr std::string_view kCustomWeatherMissingNote =
    "The weather chosen at the mission's set-up is flown instead.";

// The wind direction for a uniform draw r in [0, 1): north from 0.75, south from 0.5, west
// from 0.25, else east.
const char* windDirection(double r);
// One wind element for condition 1, 2 or 3 (speed 0.5, 1 or 1.5 m/s) with a random direction.
std::shared_ptr<zenora::xml::XML2Element> createWindXML2(std::int32_t condition, std::string_view state);
// One cloud element at the base altitude plus a random part below 610 m.
std::shared_ptr<zenora::xml::XML2Element> createCloudXML2(std::string_view state, double baseAltitude,
                                                          std::string_view type);
// The whole weather document for the two conditions (0 clear, 1 scattered, 2 broken,
// 3 overcast; any other writes nothing for its phase).
std::shared_ptr<zenora::xml::XML2Container> weatherDocument(std::int32_t ascentCondition, std::int32_t descentCondition);
// Writes weatherDocument to the configuration folder, replacing the earlier file whole; when
// that folder cannot be written, to the temporary folder (weatherFilePath follows). Throws the
// configuration folder's failure when neither can be written.
void createWeatherXML2(std::int32_t ascentCondition, std::int32_t descentCondition);

// The user's own weather file read and checked whole, before anything uses it: well-formed,
// its root element "weather", every cloud with an altitude and every wind with a speed, read as
// the reader reads them (the leading number, 0 when none), of 0 to 100 000 m and 0 to 1000 m/s.
// Throws zenora::FileException when the file cannot be read and a failure whose text is the
// cause (the parser's, or which item is wrong and where) otherwise.
void checkWeatherFile(const std::filesystem::path& file);

// Reads the weather file (the user's own while globals::customWeather is set), rebuilds the
// four cloud layers, sets the wind of each phase that the file gives one and appends the
// layers to the capsule window and External View. A layer whose cloud word is unknown, or
// that cannot be built, stays an empty group. A generated file that has gone is written again
// from ascentCondition and descentCondition first. A missing custom file (told by
// shownCustomWeatherPath), or a custom name that is not a bare file name
// (customWeatherNameOutsideLine), is told with
// kCustomWeatherMissingNote and the generated file, written again from those two, is read instead. A generated file that
// cannot be written (nor a missing custom file's stand-in) shows "loadWeather: Could not open
// file: ..." and asks the program to quit;
// a custom file that is not a weather file (checkWeatherFile) is told by name and cause and the
// program goes on under a clear, calm sky; any other failure shows the loader message of
// "loadWeather" and asks it to quit.
void loadWeather();

}  // namespace weatherMethods
