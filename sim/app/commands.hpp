#pragma once

namespace app {

// The menu commands of the application, named after their items. Each answers whether it
// handled the command itself; false lets the framework's own action follow (for Quit: the
// program ends).

// Asks whether to quit, with the question that fits the run state. On Yes it stops the
// simulation's work and answers false so the application ends; on No it answers true.
bool FileQuit();

// Opens "Zenora! AoV Manual.pdf" beside the program with the desktop's PDF viewer; a missing
// manual is ignored.
bool HelpFlightManual();

}  // namespace app
