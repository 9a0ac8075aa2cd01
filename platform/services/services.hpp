#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/desktop.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/game_input.hpp"
#include "platform/services/sound.hpp"

namespace platform {

// The services the core calls. The application installs the Qt and SDL implementations at
// start-up; tests install recording fakes. Asking for a service that was never installed
// throws zenora::NilObjectException.
struct Services {
    SoundService* sound = nullptr;
    DialogService* dialogs = nullptr;
    DesktopService* desktop = nullptr;
    GameInputService* gameInput = nullptr;
};

void installServices(const Services& services);
const Services& installedServices();

// While it lives, `dialogs` stands in for the installed dialog service (the other services
// stay); the one installed before is put back when it goes.
class DialogsReplaced {
public:
    explicit DialogsReplaced(DialogService& dialogs);
    ~DialogsReplaced();
    DialogsReplaced(const DialogsReplaced&) = delete;
    DialogsReplaced& operator=(const DialogsReplaced&) = delete;

private:
    Services saved_;
};

SoundService& sound();
DialogService& dialogs();
DesktopService& desktop();
GameInputService& gameInput();

// Opens `document` with the desktop's application for it (the web browser, the PDF viewer).
// When none takes it (no desktop service, no such application installed) the user is told in
// a caution message: `notOpened` ("... could not be opened.\nA web browser is needed to read
// it."), with the document's path as its detail. False then. The Help menus and the mission
// report open their documents through it.
bool openDocumentOrTell(const std::filesystem::path& document, std::string_view notOpened);

// The message about a file the user protects (zenora::isWriteProtected): "The file <file> is
// read-only, so Zenora! does not replace it."
std::string readOnlyFileMessage(const std::filesystem::path& file);

// The file dialog of a save the user names (a mission, a profile, the recorded data): a file
// chosen that is read-only is not taken. The user is told so (readOnlyFileMessage, with the
// stop icon) and the dialog comes back at that file for another name, until a name that can be
// written is chosen or the dialog is cancelled (nullopt).
std::optional<std::filesystem::path> chooseFileToWrite(std::string_view title, std::string_view suggestedName);

}  // namespace platform
