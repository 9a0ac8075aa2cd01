#pragma once

// How the sentences and figures of a report page meet, read as the page shows them (markup
// counts as a blank): the first bad seam with the text around it, or "" when there is none.

#include <cstddef>
#include <string>
#include <string_view>

namespace reporttest {

inline std::string badJoin(std::string_view page) {
    std::string shown;
    bool inTag = false;
    for (char c : page) {
        if (c == '<') inTag = true;
        if (!inTag) shown += c;
        if (c == '>') {
            inTag = false;
            shown += ' ';
        }
    }
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto letter = [lower](char c) { return lower(c) || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const char c = shown[i];
        const char after = shown[i + 1];
        const bool glued = (c == '.' && letter(after)) ||                       // "deployed.There"
                           (lower(c) && digit(after)) ||                        // "at00:05:47"
                           (c == ' ' && after == ',') ||                        // "MET , at"
                           (c == ' ' && after == '.' && (i + 2 == shown.size() || !digit(shown[i + 2]))) ||
                           (c == '.' && after == ' ' && shown.compare(i + 1, 4, "  at") == 0);  // "%.  at"
        if (glued) {
            const std::size_t from = i > 40 ? i - 40 : 0;
            return "..." + shown.substr(from, 80) + "...";
        }
    }
    return "";
}

}  // namespace reporttest
