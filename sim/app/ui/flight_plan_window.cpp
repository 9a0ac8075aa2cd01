#include "sim/app/ui/flight_plan_window.hpp"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

#include "sim/app/flight_documents.hpp"

namespace app {

namespace {

QString qText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The text area keeps a 10-pixel strip free below it.
constexpr int kBottomStrip = 10;

}  // namespace

// What globals::FlightPlanWindows holds for an open document window.
class DocumentWindowHandle final : public DocumentWindow {
public:
    explicit DocumentWindowHandle(FlightPlanWin* window) : window_(window) { window->handle_ = this; }

    // Dropped from its slot without a close (the slots emptied at a reset): the window goes too.
    ~DocumentWindowHandle() override {
        if (FlightPlanWin* window = window_.data()) {
            window->handle_ = nullptr;
            window->close();
        }
    }

    void close() override {
        if (FlightPlanWin* window = window_.data()) {
            window->close();
        } else {
            // The window went without closing (its parent was destroyed): the slot is emptied
            // all the same, so the menu item opens a new one.
            documentWindowClosed(this, title_, lastRect_);
        }
    }

    // The window is closing: it no longer belongs to this handle.
    void release(const QString& title, const DocumentRect& rect) {
        title_ = title.toStdString();
        lastRect_ = rect;
        window_.clear();
    }

    void remember(const QString& title, const DocumentRect& rect) {
        title_ = title.toStdString();
        lastRect_ = rect;
    }

private:
    QPointer<FlightPlanWin> window_;
    std::string title_;
    DocumentRect lastRect_;
};

FlightPlanWin::FlightPlanWin(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    resize(300, 300);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);
    setAutoFillBackground(true);
    // The window takes the keyboard focus, none of its controls.
    setFocusPolicy(Qt::StrongFocus);

    textFld_ = new QPlainTextEdit(this);
    textFld_->setGeometry(0, 0, 300, 300 - kBottomStrip);
    textFld_->setReadOnly(true);
    textFld_->setFocusPolicy(Qt::NoFocus);
    textFld_->setTabChangesFocus(true);
    textFld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textFld_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textFld_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textFld_->setFrameShape(QFrame::StyledPanel);
    QPalette text = textFld_->palette();
    text.setColor(QPalette::Base, Qt::white);
    text.setColor(QPalette::Text, Qt::black);
    textFld_->setPalette(text);
}

FlightPlanWin::~FlightPlanWin() = default;

void FlightPlanWin::closeEvent(QCloseEvent* event) {
    const QRect r = geometry();
    const DocumentRect rect{r.top(), r.left(), r.width(), r.height()};
    if (DocumentWindowHandle* handle = handle_) {
        handle_ = nullptr;
        handle->release(windowTitle(), rect);
        // May drop the handle: it is not touched afterwards.
        documentWindowClosed(handle, windowTitle().toStdString(), rect);
    }
    event->accept();
}

void FlightPlanWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    textFld_->setGeometry(0, 0, width(), std::max(0, height() - kBottomStrip));
}

void FlightPlanWin::mousePressEvent(QMouseEvent* event) { event->accept(); }

std::shared_ptr<zenora::UiObject> openFlightPlanWindow(std::string_view title, std::int32_t top, std::int32_t left,
                                                       std::int32_t width, std::int32_t height,
                                                       const std::string& text, QWidget* parent) {
    auto* window = new FlightPlanWin(parent);
    auto handle = std::make_shared<DocumentWindowHandle>(window);
    window->setWindowTitle(qText(title));
    window->setGeometry(left, top, width, height);
    handle->remember(window->windowTitle(), DocumentRect{top, left, width, height});
    window->textFld()->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    window->show();
    return handle;
}

}  // namespace app
