#include "platform/qt/dialog_service.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/qt/floating_windows.hpp"

namespace platform::qt {

namespace {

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
    return box.exec() == accept;
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToOpen(std::string_view title, std::string_view filter) {
    return chosen(QFileDialog::getOpenFileName(parent_, text(title), QString(), text(filter)));
}

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedName)
    : QFileDialog(parent, title) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    if (!suggestedName.isEmpty()) selectFile(suggestedName);
}

QString SaveFileDialog::chosenFile() const {
    if (!typedFile_.isEmpty()) return typedFile_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void SaveFileDialog::accept() {
    typedFile_.clear();
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = field != nullptr ? field->text() : QString();
    // Qt's own dialog reads quotes in the name field as marks around several names, for opening
    // many files at once: 'my "quoted" mission.xml' would save as "quoted". A save names one file,
    // so the name typed is taken whole, quotes and all.
    if (!typed.contains(u'"')) {
        QFileDialog::accept();
        return;
    }
    const QString file = QDir(directory()).absoluteFilePath(typed);
    const QFileInfo info(file);
    if (info.isDir()) {
        setDirectory(file);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
        return;
    }
    if (info.exists() && !testOption(QFileDialog::DontConfirmOverwrite)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) return;
    }
    typedFile_ = file;
    QDialog::accept();
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToSave(std::string_view title,
                                                                        std::string_view suggestedName) {
    SaveFileDialog dialog(parent_, text(title), text(suggestedName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen(dialog.chosenFile());
}

}  // namespace platform::qt
