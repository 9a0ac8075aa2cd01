#pragma once

// Clicking a panel's controls by name in tests, as the panel window does: press, then release.

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "sim/panels/panel_controls.hpp"

namespace panel_testing {

// The index of the row with that name; a test failure (and row 0) when the table has none.
inline std::size_t rowIndex(const zenora::panels::PanelTable& table, std::string_view name) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (table.rows[i].name == name) return i;
    }
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// A click at (x, y) in the control's own pixels.
inline void click(zenora::panels::PanelTable& table, std::string_view name, int x = 5, int y = 5) {
    const std::size_t row = rowIndex(table, name);
    zenora::panels::press(table, row, x, y);
    zenora::panels::release(table, row);
}

}  // namespace panel_testing
