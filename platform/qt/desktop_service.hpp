#pragma once

#include <functional>
#include <string>

#include "platform/services/desktop.hpp"

namespace platform::qt {

// The owner's name from the user database's full-name field: the text before the first comma
// of the GECOS field; empty for no field or an empty one.
std::string ownerNameFromGecos(const char* gecos);

// Opening documents with the desktop's default application (QDesktopServices), the owner's
// name from the user database, and the status text, handed to the status window through the
// handler the application sets.
class QtDesktopService final : public platform::DesktopService {
public:
    bool openDocument(const std::filesystem::path& document) override;
    std::string ownerName() const override;
    void setStatusText(std::string_view text) override;

    void setStatusHandler(std::function<void(const std::string&)> handler) { statusHandler_ = std::move(handler); }
    const std::string& statusText() const { return status_; }

private:
    std::function<void(const std::string&)> statusHandler_;
    std::string status_;
};

}  // namespace platform::qt
