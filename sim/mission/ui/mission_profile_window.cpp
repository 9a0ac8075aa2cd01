/*
 * Shows the mission profile text in a single window: the constructor registers itself in a
 * file-level pointer, which instance() and openWindow() hand out, and closing deletes the window,
 * so the destructor empties the pointer again.
 */
#include "sim/mission/ui/mission_profile_window.hpp"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "sim/mission/setup/profile_summary.hpp"

namespace missionui {

namespace {

MissionProfileWindow* current = nullptr;

}  // namespace

MissionProfileWindow::MissionProfileWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Current Mission Profile"));
    resize(400, 280);
    setMinimumSize(64, 64);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("missionProfileFld"));
    text_->setTabChangesFocus(true);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text area fills the window but a 14-pixel strip along the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 14);
    layout->addWidget(text_);
    refresh();
}

void MissionProfileWindow::refresh() {
    text_->setPlainText(QString::fromStdString(missionSetup::missionProfileText()));
}

MissionProfileWindow::~MissionProfileWindow() {
    // A newer window may have registered since; its entry must stay.
    if (current == this) current = nullptr;
}

MissionProfileWindow& MissionProfileWindow::instance(QWidget* parent) {
    // The constructor stores the pointer itself. A window already open comes back as it is,
    // without a refresh, and `parent` is ignored.
    if (current == nullptr) new MissionProfileWindow(parent);
    return *current;
}

MissionProfileWindow* MissionProfileWindow::openWindow() { return current; }

}  // namespace missionui
