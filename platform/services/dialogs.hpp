#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class MessageKind { Stop, Caution, Note };

// Modal questions and messages, and the file dialogs. Called from the UI thread only, never
// from inside the loop tick.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void showMessage(MessageKind kind, std::string_view text, std::string_view detail) = 0;
    // True for "Yes".
    virtual bool askYesNo(std::string_view question, std::string_view detail) = 0;
    // The same question with the icon of a message kind in place of the question mark.
    virtual bool askYesNoWithIcon(MessageKind icon, std::string_view question, std::string_view detail) {
        static_cast<void>(icon);
        return askYesNo(question, detail);
    }
    // A caution box with OK and Cancel; true for OK.
    virtual bool askOkCancel(std::string_view question, std::string_view detail) = 0;
    // The chosen file, or nullopt when cancelled. `filter` is a pattern list ("*.xml").
    virtual std::optional<std::filesystem::path> chooseFileToOpen(std::string_view title,
                                                                   std::string_view filter) = 0;
    virtual std::optional<std::filesystem::path> chooseFileToSave(std::string_view title,
                                                                   std::string_view suggestedName) = 0;
};

}  // namespace platform
