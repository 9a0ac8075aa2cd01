#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// What the desktop gives a program besides windows.
class DesktopService {
public:
    virtual ~DesktopService() = default;
    // Opens a document with the desktop's default application; false when it could not.
    virtual bool openDocument(const std::filesystem::path& document) = 0;
    // The full name of the user running the program; empty when unknown.
    virtual std::string ownerName() const = 0;
    // The one-line status text of the simulator's status window.
    virtual void setStatusText(std::string_view text) = 0;
};

}  // namespace platform
