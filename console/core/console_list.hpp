#pragma once

// The consoles the arrow keys step through, and the page shown. The page on show
// (globals::currConsole) and the place in the list (globals::consolePosition) are kept apart:
// the Console menu may show a page that is not in the list, and the arrow keys never read past
// its end.

#include <cstdint>

namespace mcc {

// Rebuilds globals::consoleList from the console flags (element 0 the world map, then each
// enabled console's page in page order). When the page on show is no longer offered, the
// world map is shown. Answers the page to show.
std::int32_t updateConsoleList();

// Shows a page chosen from the Console menu: globals::currConsole is the page, and the list
// position follows it when the page is in the list.
void selectPage(std::int32_t page);

// An arrow key: +1 right, -1 left, wrapping at both ends of the list. Answers the page now
// shown.
std::int32_t stepConsole(int direction);

}  // namespace mcc
