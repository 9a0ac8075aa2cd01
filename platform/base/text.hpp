#pragma once

#include <string>
#include <string_view>

namespace zenora {

// State words ("on", "Orbital", "go") and data-folder names are compared without regard to
// ASCII letter case; bytes above 127 compare as they are.
char asciiLower(char c) noexcept;
std::string asciiLower(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;
// Three-way comparison without regard to case: negative, zero or positive.
int compareIgnoreCase(std::string_view a, std::string_view b) noexcept;

struct LessIgnoreCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return compareIgnoreCase(a, b) < 0;
    }
};

}  // namespace zenora
