#include "platform/qt/dialog_service.hpp"

#include <QFileDialog>
#include <QMessageBox>

namespace platform::qt {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Stop:
            return QMessageBox::Critical;
        case MessageKind::Caution:
            return QMessageBox::Warning;
        case MessageKind::Note:
            break;
    }
    return QMessageBox::Information;
}

std::optional<std::filesystem::path> chosen(const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

}  // namespace

void QtDialogService::showMessage(MessageKind kind, std::string_view message, std::string_view detail) {
    QMessageBox box(iconFor(kind), QString(), text(message), QMessageBox::Ok, parent_);
    if (!detail.empty()) box.setInformativeText(text(detail));
    box.exec();
}

namespace {

bool askWith(QMessageBox::Icon icon, std::string_view question, std::string_view detail, QWidget* parent) {
    QMessageBox box(icon, QString(), text(question), QMessageBox::Yes | QMessageBox::No, parent);
    if (!detail.empty()) box.setInformativeText(text(detail));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool QtDialogService::askYesNo(std::string_view question, std::string_view detail) {
    return askWith(QMessageBox::Question, question, detail, parent_);
}

bool QtDialogService::askYesNoWithIcon(MessageKind icon, std::string_view question, std::string_view detail) {
    return askWith(iconFor(icon), question, detail, parent_);
}

bool QtDialogService::askOkCancel(std::string_view question, std::string_view detail) {
    QMessageBox box(QMessageBox::Warning, QString(), text(question), QMessageBox::Ok | QMessageBox::Cancel, parent_);
    if (!detail.empty()) box.setInformativeText(text(detail));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToOpen(std::string_view title, std::string_view filter) {
    return chosen(QFileDialog::getOpenFileName(parent_, text(title), QString(), text(filter)));
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToSave(std::string_view title,
                                                                        std::string_view suggestedName) {
    return chosen(QFileDialog::getSaveFileName(parent_, text(title), text(suggestedName)));
}

}  // namespace platform::qt
