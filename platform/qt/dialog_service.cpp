#include "platform/qt/dialog_service.hpp"

#include <QFileDialog>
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

std::optional<std::filesystem::path> QtDialogService::chooseFileToSave(std::string_view title,
                                                                        std::string_view suggestedName) {
    return chosen(QFileDialog::getSaveFileName(parent_, text(title), text(suggestedName)));
}

}  // namespace platform::qt
