#pragma once

// Sources of the recorder that belong to the environmental model: its cabin pressure (psi),
// cabin temperature (degrees Fahrenheit) and humidity (percent). The environmental module
// points these at its own properties when it is built into the program.

namespace dataRecordingMethods {

struct CabinSources {
    const double* cabinPressPsi = nullptr;
    const double* cabinTempF = nullptr;
    const double* humidityPercent = nullptr;
};
inline CabinSources cabinSources;

}  // namespace dataRecordingMethods
