#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>
#include <QPointer>

#include "platform/services/dialogs.hpp"

namespace platform::qt {

// Qt's file dialog taking the name typed in its name field whole, quotes included (Qt's own
// reads quotes there as marks around several names, for opening many files): 'my "quoted"
// mission.xml' is that file, not "quoted". A typed name longer than a file name may be is told
// under the field while Qt keeps the button greyed.
class WholeNameFileDialog : public QFileDialog {
public:
    // The file chosen, with its folder; empty until accepted.
    QString chosenFile() const;
    void accept() override;

protected:
    WholeNameFileDialog(QWidget* parent, const QString& title, AcceptMode mode);
    void showEvent(QShowEvent* event) override;

private:
    void tellLength(const QString& typed);

    QString typedFile_;
    QPointer<QLabel> tooLong_;
};

// The save dialog. A name that is there already is replaced only after the user says yes.
class SaveFileDialog final : public WholeNameFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName);
};

// The open dialog, showing the files `filter` names ("*.xml"). A typed name that is not there
// is told, and the dialog stays open.
class OpenFileDialog final : public WholeNameFileDialog {
public:
    OpenFileDialog(QWidget* parent, const QString& title, const QString& filter);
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
