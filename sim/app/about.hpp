#pragma once

// What the about box shows and does, apart from drawing it: the version text, the credits and
// the legal notice, and the start-up sound played each time the box opens. The box runs no
// timer: it closes when it is clicked or closed (ui/about_box.hpp).

#include <string>
#include <string_view>

namespace app {

// The application's version record. Stage: 0 development, 1 alpha, 2 beta, 3 final release.
struct VersionRecord {
    int major = 0;
    int minor = 0;
    int revision = 0;
    int stage = 0;
    int nonRelease = 0;
};

// This program's version; the first two numbers follow the project version in CMakeLists.txt.
inline constexpr VersionRecord kApplicationVersion{0, 1, 0, 0, 1};

// "major.minor.revision" and, by stage, " dev ", " a ", " b " or " fc " with the non-release
// number; an unknown stage adds nothing. {2, 1, 3, 3, 4} reads "2.1.3 fc 4".
std::string versionText(const VersionRecord& version);

// The credits: concept and programming, the spacecraft models, a dedication and a quotation,
// separated by line breaks.
std::string_view aboutCredits();
// One line: the program's years and the holder of its rights.
std::string_view aboutLegalNotice();

// The start-up sound ("zno.wav" in the data folder).
inline constexpr std::string_view kStartSound = "zno";

// The box has opened: plays the start-up sound once when sound effects are on.
void aboutBoxOpened();

}  // namespace app
