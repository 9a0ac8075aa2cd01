/*
 * Holds the single table of service pointers through which the core reaches the platform, and
 * builds the checked accessors, the temporary dialog swap, the standard error dialogs and the file
 * helpers on it. installServices() has to fill the table first, as an accessor throws while its
 * pointer is null. The table owns nothing: whoever installs a service must keep it alive for as
 * long as it can be called.
 */
#include "platform/services/services.hpp"

#include "platform/base/failures.hpp"
#include "platform/base/files.hpp"

#include <cstdio>
#include <string>

namespace platform {

namespace {

// Being local to the function, the table is created on first use with null pointers, whatever the
// order of static initialisation.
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

// Replaces all four pointers, so a null one in the argument takes that service away.
void installServices(const Services& services) { current() = services; }

// Refers to the live table: a later install shows through it, and a caller who wants the old state
// must copy it.
const Services& installedServices() { return current(); }

// saved_ is initialised before the body changes the pointer, so it holds the earlier dialog
// service.
DialogsReplaced::DialogsReplaced(DialogService& dialogs) : saved_(current()) { current().dialogs = &dialogs; }

// Restores the whole table, undoing other installs made meanwhile; nested replacements must
// therefore end in reverse order.
DialogsReplaced::~DialogsReplaced() { current() = saved_; }

void StandardErrorDialogs::write(std::string_view kind, std::string_view text, std::string_view detail) const {
    std::string lines = program_ + ": ";
    if (!kind.empty()) lines.append(kind).append(": ");
    lines.append(text);
    if (!detail.empty()) lines.append("\n").append(detail);
    // lines holds at least the ": " after the program name, so back() is valid even for an empty
    // text.
    if (lines.back() != '\n') lines += '\n';
    std::fputs(lines.c_str(), stderr);
    std::fflush(stderr);
}

void StandardErrorDialogs::showMessage(MessageKind kind, std::string_view text, std::string_view detail) {
    // Indexed by MessageKind, so the order must follow the enum. Plain gives an empty word, for
    // which write() leaves out the label.
    constexpr std::string_view kinds[] = {"Stop", "Caution", "Note", ""};
    write(kinds[static_cast<int>(kind)], text, detail);
}

bool StandardErrorDialogs::askYesNo(std::string_view question, std::string_view detail) {
    write("Question", question, detail);
    write("", "No one is there to answer: taken as No.", "");
    return false;
}

bool StandardErrorDialogs::askOkCancel(std::string_view question, std::string_view detail) {
    write("Caution", question, detail);
    write("", "No one is there to answer: taken as Cancel.", "");
    return false;
}

std::optional<std::filesystem::path> StandardErrorDialogs::chooseFileToOpen(std::string_view title,
                                                                            std::string_view) {
    write("", title, "No one is there to choose a file: cancelled.");
    return std::nullopt;
}

std::optional<std::filesystem::path> StandardErrorDialogs::chooseFileToSave(std::string_view title,
                                                                            std::string_view) {
    write("", title, "No one is there to choose a file: cancelled.");
    return std::nullopt;
}

SoundService& sound() { return require(current().sound, "sound"); }
DialogService& dialogs() { return require(current().dialogs, "dialog"); }
DesktopService& desktop() { return require(current().desktop, "desktop"); }
GameInputService& gameInput() { return require(current().gameInput, "game input"); }

bool openDocumentOrTell(const std::filesystem::path& document, std::string_view notOpened) {
    // Reads the pointer directly instead of through desktop(), so a missing service leads to the
    // message below and not to an exception.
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
        // The refused path becomes the next suggestion, so the dialog can return to the same file.
        suggestion = file->string();
    }
}

}  // namespace platform
