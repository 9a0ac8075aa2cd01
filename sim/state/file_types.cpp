/*
 * Turns a file type's semicolon-separated extensions into a file dialog's wildcard list, so
 * .htm;.html becomes *.htm *.html.
 */
#include "sim/state/file_types.hpp"

namespace FileTypes {

namespace {

template <typename Visit>
void forEachExtension(const FileType& type, Visit visit) {
    std::string_view rest = type.extensions;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        // For the last extension end is npos, and substr then takes all that remains.
        visit(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace

std::string filterPattern(const FileType& type) {
    std::string pattern;
    forEachExtension(type, [&pattern](std::string_view extension) {
        if (!pattern.empty()) pattern += ' ';
        pattern += '*';
        pattern += extension;
    });
    return pattern;
}

}  // namespace FileTypes
