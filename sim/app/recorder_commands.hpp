#pragma once

// The menu commands of the data recorder, the graphs and the tracking map.

namespace app {

// File > Save Mission Data: writes the recorded-data file; a file that cannot be written is
// reported in a stop message.
bool FileSaveMissionData();
// Data > Mission Data Recorder: the channel choice (the menu offers it only while "off").
bool DataRecording();
// Data > Graphing Tool: the graph chooser on and off, with its check mark.
bool DataGraph();
// Windows > Orbital Tracking Map: the map window shown and hidden, with its check mark.
bool WindowsMap();

}  // namespace app
