/*
 * Turns the console flags into the list the arrow keys walk, and keeps the page on show and the
 * list position in step. Stepping reads only the stored list, so a changed flag counts after
 * updateConsoleList has run.
 */
#include "console/core/console_list.hpp"

#include <algorithm>

#include "console/core/console_state.hpp"

namespace mcc {

namespace g = globals;

std::int32_t updateConsoleList() {
    g::consoleList.assign(1, 0);
    const auto flags = g::consoleFlags();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (*flags[i]) g::consoleList.push_back(static_cast<std::int32_t>(i + 1));
    }
    // The search skips element 0, so page 0 also ends in selectPage(0), which puts the position at
    // 0.
    const auto it = std::find(g::consoleList.begin() + 1, g::consoleList.end(), g::currConsole);
    if (it == g::consoleList.end()) {
        selectPage(0);
    } else {
        g::consolePosition = static_cast<std::int32_t>(it - g::consoleList.begin());
    }
    return g::currConsole;
}

void selectPage(std::int32_t page) {
    g::currConsole = page;
    const auto it = std::find(g::consoleList.begin(), g::consoleList.end(), page);
    // A page outside the list leaves the position alone, so the next arrow key steps from the old
    // place.
    if (it != g::consoleList.end()) g::consolePosition = static_cast<std::int32_t>(it - g::consoleList.begin());
}

std::int32_t stepConsole(int direction) {
    // n is the last index. With {0, 1, 5}, n is 2: right from 2 gives 3 and wraps to 0, left from
    // 0 gives -1 and wraps to 2. The clamp covers a position left over from a longer list.
    const auto n = static_cast<std::int32_t>(g::consoleList.size()) - 1;
    std::int32_t position = std::clamp(g::consolePosition, 0, n) + (direction > 0 ? 1 : -1);
    if (position > n) position = 0;
    if (position < 0) position = n;
    g::consolePosition = position;
    g::currConsole = g::consoleList[static_cast<std::size_t>(position)];
    return g::currConsole;
}

}  // namespace mcc
