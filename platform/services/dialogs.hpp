#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The icon of a message box: stop, caution, note, or none at all (a plain box).
enum class MessageKind { Stop, Caution, Note, Plain };

// Modal questions and messages, and the file dialogs. Called from the UI thread only, never
// from inside the loop tick.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void showMessage(MessageKind kind, std::string_view text, std::string_view detail) = 0;
    // True for "Yes".
    virtual bool askYesNo(std::string_view question, std::string_view detail) = 0;
    // A caution box with OK and Cancel; true for OK.
    virtual bool askOkCancel(std::string_view question, std::string_view detail) = 0;
    // The same questions with another icon than their usual one (the question icon for Yes and
    // No, the caution icon for OK and Cancel): the stop icon for a question that removes or ends
    // something, the note icon for a notice. A service that draws no icons asks the usual way.
    virtual bool askYesNoWithIcon(MessageKind icon, std::string_view question, std::string_view detail) {
        (void)icon;
        return askYesNo(question, detail);
    }
    virtual bool askOkCancelWithIcon(MessageKind icon, std::string_view question, std::string_view detail) {
        (void)icon;
        return askOkCancel(question, detail);
    }
    // The chosen file, or nullopt when cancelled. `filter` is a pattern list ("*.xml").
    virtual std::optional<std::filesystem::path> chooseFileToOpen(std::string_view title,
                                                                   std::string_view filter) = 0;
    virtual std::optional<std::filesystem::path> chooseFileToSave(std::string_view title,
                                                                   std::string_view suggestedName) = 0;
};

// Messages for a time when no one is there to close a box (the program ending on a signal):
// each is written to standard error, "<program>: " and the text, then its detail, its kind
// named where the box would have shown an icon ("Caution: ..."). A question is answered No (or
// Cancel) at once and a file dialog cancelled, each saying so on a line of its own.
class StandardErrorDialogs final : public DialogService {
public:
    explicit StandardErrorDialogs(std::string program) : program_(std::move(program)) {}

    void showMessage(MessageKind kind, std::string_view text, std::string_view detail) override;
    bool askYesNo(std::string_view question, std::string_view detail) override;
    bool askOkCancel(std::string_view question, std::string_view detail) override;
    std::optional<std::filesystem::path> chooseFileToOpen(std::string_view title, std::string_view filter) override;
    std::optional<std::filesystem::path> chooseFileToSave(std::string_view title,
                                                           std::string_view suggestedName) override;

private:
    void write(std::string_view kind, std::string_view text, std::string_view detail) const;

    std::string program_;
};

}  // namespace platform
