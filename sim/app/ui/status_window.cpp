/*
 * Keeps one small black window with a single line of text, created on first use and reached
 * through statusWin(). Showing replaces the text and reveals the window; placing moves it and
 * leaves it hidden until the next text arrives.
 */
#include "sim/app/ui/status_window.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "platform/qt/floating_windows.hpp"
#include "sim/app/status_progress.hpp"
#include "sim/input/ui/key_forwarding.hpp"

namespace app {

StatusWindow::StatusWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    // Too small for a title bar: dragged by its background.
    platform::qt::dragByBackground(*this);
    setWindowTitle(QString());
    setFixedSize(kStatusWindowWidth, kStatusWindowHeight);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);
    setAutoFillBackground(true);

    statusText_ = new QLabel(QStringLiteral("STATUS"), this);
    statusText_->setGeometry(3, 3, 68, 16);
    statusText_->setAlignment(Qt::AlignCenter);
    QPalette text = statusText_->palette();
    text.setColor(QPalette::WindowText, QColor(127, 255, 240));
    statusText_->setPalette(text);
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);  // 12 points at the 72 dots per inch the window was laid out for
    font.setBold(false);
    statusText_->setFont(font);
    statusText_->setWordWrap(false);
}

void StatusWindow::showText(std::string_view text) {
    // The length is passed along because a string_view need not end in a null.
    statusText_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    show();
}

// Only the screen width decides the position. A window already visible disappears here until
// showText is called again.
void StatusWindow::place(int screenWidth) {
    const WindowPlace at = statusWindowPlace(screenWidth);
    setGeometry(at.left, at.top, kStatusWindowWidth, kStatusWindowHeight);
    hide();
}

void StatusWindow::placeOnMainScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the position is worked out for a width of 1024.
    place(screen != nullptr ? screen->geometry().width() : 1024);
}

void StatusWindow::keyPressEvent(QKeyEvent* event) {
    inputui::forwardKeyPress(*event);
    // Accepted whatever the forwarding did, so Qt does not also pass the key to the parent widget.
    event->accept();
}

StatusWindow& statusWin() {
    // Made on first use; made again only if something deleted it.
    static QPointer<StatusWindow> window;
    if (window.isNull()) window = new StatusWindow(platform::qt::floatingWindowOwner());
    return *window;
}

void showStatusWindow(std::string_view text) { statusWin().showText(text); }

// If no window exists yet, this call creates one and leaves it hidden.
void hideStatusWindow() { statusWin().hide(); }

}  // namespace app
