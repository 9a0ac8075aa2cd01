#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>
#include <QPointer>

#include "platform/services/dialogs.hpp"

namespace platform::qt {

// The save dialog: Qt's file dialog, taking the name typed in its name field whole, quotes
// included (Qt's own reads quotes there as marks around several names, for opening many
// files). A name that is there already is replaced only after the user says yes.
class SaveFileDialog final : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName);
    // The file to save to, with its folder; empty until accepted.
    QString chosenFile() const;
    void accept() override;

private:
    QString typedFile_;
};

// Message boxes, yes/no questions and the file dialogs with Qt Widgets. The boxes have no
// title; their icon follows the kind (stop, caution, note, none). Dialogs are parented to the
// window set with setParentWindow, or stand alone.
class QtDialogService final : public platform::DialogService {
public:
    void setParentWindow(QWidget* window) { parent_ = window; }

    void showMessage(MessageKind kind, std::string_view text, std::string_view detail) override;
    bool askYesNo(std::string_view question, std::string_view detail) override;
    bool askOkCancel(std::string_view question, std::string_view detail) override;
    bool askYesNoWithIcon(MessageKind icon, std::string_view question, std::string_view detail) override;
    bool askOkCancelWithIcon(MessageKind icon, std::string_view question, std::string_view detail) override;
    std::optional<std::filesystem::path> chooseFileToOpen(std::string_view title, std::string_view filter) override;
    std::optional<std::filesystem::path> chooseFileToSave(std::string_view title,
                                                           std::string_view suggestedName) override;

private:
    // A box with `icon` and the buttons `accept` (the default, true) and `refuse`.
    bool ask(QMessageBox::Icon icon, QMessageBox::StandardButton accept, QMessageBox::StandardButton refuse,
             std::string_view question, std::string_view detail);

    QPointer<QWidget> parent_;
};

}  // namespace platform::qt
