/*
 * Shows message boxes and file dialogs, each built on the stack and run to its end before the call
 * returns, and turns the result into a bool or an optional path. The questions all go through
 * ask(), which differs only in icon and buttons. A file dialog ends in one of two ways: a name
 * without quotes is left to Qt, while a quoted one is resolved by accept() itself and kept in
 * `typedFile_`. chosenFile() looks there first, then at Qt's selection, and an empty result
 * becomes nullopt.
 */
#include "platform/qt/dialog_service.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/base/user_entries.hpp"
#include "platform/qt/floating_windows.hpp"

namespace platform::qt {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The title of a box without one. Qt's X11 and Wayland plugins show the program's name in place
// of an empty title; a blank one stays blank.
const QString kNoTitle = QStringLiteral(" ");

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Stop:
            return QMessageBox::Critical;
        case MessageKind::Caution:
            return QMessageBox::Warning;
        case MessageKind::Note:
            return QMessageBox::Information;
        case MessageKind::Plain:
            break;
    }
    return QMessageBox::NoIcon;
}

std::optional<std::filesystem::path> chosen(const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

}  // namespace

void QtDialogService::showMessage(MessageKind kind, std::string_view message, std::string_view detail) {
    QMessageBox box(iconFor(kind), kNoTitle, text(message), QMessageBox::Ok, parent_);
    if (!detail.empty()) box.setInformativeText(text(detail));
    // Called before exec(), since the helper acts on the box's show event; it is a child of the
    // box and goes with it.
    waitsForAnswer(box);
    box.exec();
}

bool QtDialogService::askYesNo(std::string_view question, std::string_view detail) {
    return ask(QMessageBox::Question, QMessageBox::Yes, QMessageBox::No, question, detail);
}

bool QtDialogService::askOkCancel(std::string_view question, std::string_view detail) {
    return ask(QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Cancel, question, detail);
}

bool QtDialogService::askYesNoWithIcon(MessageKind icon, std::string_view question, std::string_view detail) {
    return ask(iconFor(icon), QMessageBox::Yes, QMessageBox::No, question, detail);
}

bool QtDialogService::askOkCancelWithIcon(MessageKind icon, std::string_view question, std::string_view detail) {
    return ask(iconFor(icon), QMessageBox::Ok, QMessageBox::Cancel, question, detail);
}

bool QtDialogService::ask(QMessageBox::Icon icon, QMessageBox::StandardButton accept,
                          QMessageBox::StandardButton refuse, std::string_view question, std::string_view detail) {
    QMessageBox box(icon, kNoTitle, text(question), accept | refuse, parent_);
    if (!detail.empty()) box.setInformativeText(text(detail));
    box.setDefaultButton(accept);
    waitsForAnswer(box);
    // Anything but the accepting button counts as a refusal, closing the box with Escape included.
    return box.exec() == accept;
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToOpen(std::string_view title, std::string_view filter) {
    OpenFileDialog dialog(parent_, text(title), text(filter));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen(dialog.chosenFile());
}

WholeNameFileDialog::WholeNameFileDialog(QWidget* parent, const QString& title, AcceptMode mode)
    : QFileDialog(parent, title) {
    setAcceptMode(mode);
    // AnyFile lets a save name a file that does not exist yet.
    setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
}

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName)
    : WholeNameFileDialog(parent, title, QFileDialog::AcceptSave) {
    if (!suggestedName.isEmpty()) selectFile(suggestedName);
}

OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& title, const QString& filter)
    : WholeNameFileDialog(parent, title, QFileDialog::AcceptOpen) {
    if (!filter.isEmpty()) setNameFilter(filter);
}

QString WholeNameFileDialog::chosenFile() const {
    if (!typedFile_.isEmpty()) return typedFile_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

// The note under the name field is made once the dialog's own widgets are there.
void WholeNameFileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // The dialog can be shown more than once, but the note is made and connected once. Without the
    // name field or a grid layout there is no note.
    if (tooLong_ != nullptr || field == nullptr || grid == nullptr) return;
    tooLong_ = new QLabel(tr("The name is too long: at most %1 bytes.").arg(zenora::kLongestFileNameBytes), this);
    tooLong_->setObjectName(QStringLiteral("nameTooLong"));
    // The row after the last one in use, spanning every column.
    grid->addWidget(tooLong_, grid->rowCount(), 0, 1, -1);
    connect(field, &QLineEdit::textChanged, this, &WholeNameFileDialog::tellLength);
    // A suggested name was in the field before the connection, so its length is checked here.
    tellLength(field->text());
}

void WholeNameFileDialog::tellLength(const QString& typed) {
    if (tooLong_ == nullptr) return;
    // The limit is in bytes, not characters, and covers the last part of the path only:
    // "/tmp/é.xml" counts as "é.xml", 6 bytes in UTF-8.
    const auto bytes = static_cast<std::size_t>(QFileInfo(typed).fileName().toUtf8().size());
    tooLong_->setVisible(bytes > zenora::kLongestFileNameBytes);
}

void WholeNameFileDialog::accept() {
    // A name kept from an earlier accept would otherwise hide the file Qt selects this time, as
    // chosenFile() prefers it.
    typedFile_.clear();
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = field != nullptr ? field->text() : QString();
    // A file named with quotes is one file: the name typed is taken whole.
    if (!typed.contains(u'"')) {
        QFileDialog::accept();
        return;
    }
    // A relative name is taken from the folder on show, an absolute one stays as it is: 'a
    // "b".xml' in /home/u becomes '/home/u/a "b".xml'.
    const QString file = QDir(directory()).absoluteFilePath(typed);
    const QFileInfo info(file);
    // A folder is entered rather than chosen, and the dialog stays open with an empty name field.
    if (info.isDir()) {
        setDirectory(file);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
        return;
    }
    if (acceptMode() == QFileDialog::AcceptOpen && !info.exists()) {
        // tr() here is the one inherited from QFileDialog, so these texts are looked up among Qt's
        // own translations.
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(typed),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (acceptMode() == QFileDialog::AcceptSave && info.exists() && !testOption(QFileDialog::DontConfirmOverwrite)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        // Enter pressed without reading keeps the existing file.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) return;
    }
    typedFile_ = file;
    // QFileDialog::accept() would read the quotes as marks around names again, so its step is
    // passed over and the dialog closes directly.
    QDialog::accept();
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToSave(std::string_view title,
                                                                        std::string_view suggestedName) {
    SaveFileDialog dialog(parent_, text(title), text(suggestedName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen(dialog.chosenFile());
}

}  // namespace platform::qt
