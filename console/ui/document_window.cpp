/*
 * Shows flight documents in read-only tool windows and keeps a register of those open.
 * loadDocument first looks for a window with the title and makes one only if there is none,
 * entering it in open_ and windows_ under the same id. Closing a window stores its place for the
 * next one and emits closed, which removes both entries.
 */
#include "console/ui/document_window.hpp"

#include <QCloseEvent>
#include <QPlainTextEdit>

#include "console/core/data_files.hpp"

namespace console {

FlightPlanWindow::FlightPlanWindow(const QString& title, const QString& text, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
    setWindowTitle(title);
    // Qt deletes the window after it is closed, so pointers to it must not be kept past that; the
    // register holds QPointers.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    textFld_ = new QPlainTextEdit(this);
    textFld_->setReadOnly(true);
    textFld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textFld_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textFld_->setTabChangesFocus(true);
    // No control keeps the keyboard: keys reach the window, which leaves them alone.
    textFld_->setFocusPolicy(Qt::NoFocus);
    textFld_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white; border: 1px solid #808080; }"));
    textFld_->setPlainText(text);

    const mcc::WindowPlace place = mcc::openingPlace(title.toStdString());
    setGeometry(place.left, place.top, place.width, place.height);
    textFld_->setGeometry(0, 0, width(), height() - 10);
}

void FlightPlanWindow::closeEvent(QCloseEvent* event) {
    const QRect r = geometry();
    // The place goes in as top, left, width, height, so top comes before left.
    mcc::storeClosingPlace(windowTitle().toStdString(), {r.top(), r.left(), r.width(), r.height()});
    QWidget::closeEvent(event);
    emit closed();
}

void FlightPlanWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The text follows every edge and leaves a 10-pixel strip free at the bottom.
    textFld_->setGeometry(0, 0, width(), std::max(0, height() - 10));
}

DocumentWindows::~DocumentWindows() {
    // Deleting sends no close event, so closed is not emitted and the map does not change under
    // the loop; these places are not stored either. A window its owner has already destroyed reads
    // as null here.
    for (auto& [id, window] : windows_) delete window.data();
}

FlightPlanWindow* DocumentWindows::find(const std::string& title) const {
    const auto id = open_.find(title);
    if (!id) return nullptr;
    const auto it = windows_.find(*id);
    return it == windows_.end() ? nullptr : it->second.data();
}

FlightPlanWindow* DocumentWindows::loadDocument(const std::string& title) {
    if (FlightPlanWindow* open = find(title)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const QString text = QString::fromStdString(mcc::documentText(mcc::documentKind(title)));
    auto* window = new FlightPlanWindow(QString::fromStdString(title), text, owner_);
    const int id = open_.opened(title);
    windows_[id] = window;
    // The connection captures this, so the register has to exist whenever a window closes; its
    // destructor deletes the remaining windows for that reason too.
    QObject::connect(window, &FlightPlanWindow::closed, window, [this, id] {
        open_.closed(id);
        windows_.erase(id);
    });
    window->show();
    return window;
}

}  // namespace console
