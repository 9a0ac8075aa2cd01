#include "platform/services/services.hpp"

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"

namespace platform {

namespace {

Services& current() {
    static Services services;
    return services;
}

template <typename T>
T& require(T* service, const char* name) {
    if (service == nullptr) {
        throw zenora::NilObjectException(std::string("The ") + name + " service is not installed");
    }
    return *service;
}

}  // namespace

void installServices(const Services& services) { current() = services; }

const Services& installedServices() { return current(); }

SoundService& sound() { return require(current().sound, "sound"); }
DialogService& dialogs() { return require(current().dialogs, "dialog"); }
DesktopService& desktop() { return require(current().desktop, "desktop"); }
GameInputService& gameInput() { return require(current().gameInput, "game input"); }

bool openDocumentOrTell(const std::filesystem::path& document, std::string_view notOpened) {
    if (current().desktop != nullptr && current().desktop->openDocument(document)) return true;
    dialogs().showMessage(MessageKind::Caution, notOpened, document.string());
    return false;
}

std::string readOnlyFileMessage(const std::filesystem::path& file) {
    return "The file " + file.string() + " is read-only, so Zenora! does not replace it.";
}

std::optional<std::filesystem::path> chooseFileToWrite(std::string_view title, std::string_view suggestedName) {
    std::string suggestion(suggestedName);
    for (;;) {
        std::optional<std::filesystem::path> file = dialogs().chooseFileToSave(title, suggestion);
        if (!file || !zenora::isWriteProtected(*file)) return file;
        dialogs().showMessage(MessageKind::Stop, readOnlyFileMessage(*file), "Choose another name for the file.");
        suggestion = file->string();
    }
}

}  // namespace platform
