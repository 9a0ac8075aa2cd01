#pragma once

// The mission's weather choice (`weatherMethods`): the rows of the setup window's launch and
// recovery weather popups, 0 "Clear - No Wind", 1 "Scattered - Light Winds", 2 "Broken -
// Moderate Winds", 3 "Overcast - Heavy Winds". The weather file written when the setup is
// done is made from them.

#include <array>
#include <cstdint>
#include <string_view>

namespace weatherMethods {

inline std::int32_t ascentCondition = 0;
inline std::int32_t descentCondition = 0;

inline constexpr std::array<std::string_view, 4> kConditionTexts = {
    "Clear - No Wind", "Scattered - Light Winds", "Broken - Moderate Winds", "Overcast - Heavy Winds"};

}  // namespace weatherMethods
