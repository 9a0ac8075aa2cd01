#include "sim/app/ui/progress_window.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/qt/floating_windows.hpp"

namespace app {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus) {
    setWindowTitle(QString());
    setFixedSize(299, 64);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);
    setAutoFillBackground(true);

    progressText_ = new QLabel(this);
    progressText_->setGeometry(20, 24, 259, 20);
    progressText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette text = progressText_->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    progressText_->setPalette(text);
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);  // 12 points at the 72 dots per inch the window was laid out for
    font.setBold(false);
    progressText_->setFont(font);
    progressText_->setWordWrap(false);
}

void ProgressWindow::showStage(std::string_view text) {
    progressText_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area(QPoint(0, 0), size());
            area.moveCenter(screen->geometry().center());
            setGeometry(area);
        }
        show();
    }
    // The caller goes on working without returning to the event loop, so the window is put
    // on screen now: the window system's map and expose events are taken here (user input
    // stays queued), then the window is painted at once, background first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void ProgressWindow::hideProgress() { hide(); }

ProgressWindow& progressWin() {
    // Made on first use; made again only if something deleted it.
    static QPointer<ProgressWindow> window;
    if (window.isNull()) window = new ProgressWindow(platform::qt::floatingWindowOwner());
    return *window;
}

void installProgressWindow() { installProgressDisplay(&progressWin()); }

}  // namespace app
