/*
 * Passes a document to the desktop's opener, reads the owner's name from the user database, and
 * stores each status text before handing it to the handler.
 */
#include "platform/qt/desktop_service.hpp"

#include <QDesktopServices>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform::qt {

std::string ownerNameFromGecos(const char* gecos) {
    if (gecos == nullptr) return {};
    std::string name(gecos);
    if (const auto comma = name.find(','); comma != std::string::npos) name.erase(comma);
    return name;
}

bool QtDesktopService::openDocument(const std::filesystem::path& document) {
    std::error_code ec;
    // With `ec`, a missing or unreadable path gives false rather than an exception.
    if (!std::filesystem::is_regular_file(document, ec)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(document.string())));
}

std::string QtDesktopService::ownerName() const {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    // `pw_gecos` points into `buffer`, so the name is copied out before the buffer goes.
    return ownerNameFromGecos(found->pw_gecos);
}

void QtDesktopService::setStatusText(std::string_view text) {
    status_ = std::string(text);
    if (statusHandler_) statusHandler_(status_);
}

}  // namespace platform::qt
