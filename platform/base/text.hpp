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

// Text for a message that names something the user typed or a file gave: each control
// character (codes 0 to 31 and 127), which would not show or would break the line, written as
// \xNN; everything else kept as it is.
std::string showControlCharacters(std::string_view text);

struct LessIgnoreCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return compareIgnoreCase(a, b) < 0;
    }
};

}  // namespace zenora
