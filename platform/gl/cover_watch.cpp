/*
 * Asks the X server for visibility notices on chosen windows and turns them into a covered flag
 * per window and a signal. watch() records a window under its native id and widens its event mask;
 * nativeEventFilter() then picks the notices out of the application's native events, updates
 * covered_ and emits uncovered() on the change from covered to showing. Off the xcb platform
 * watch() returns before recording anything, so covered() stays false.
 */
#include "platform/gl/cover_watch.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

namespace gl {

namespace {

xcb_connection_t* xConnection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

CoverWatch::CoverWatch() = default;

CoverWatch& CoverWatch::instance() {
    // QPointer turns null when the application object deletes its child, so a later application
    // object gets a new watch.
    static QPointer<CoverWatch> watch;
    if (watch.isNull()) {
        watch = new CoverWatch();
        watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installNativeEventFilter(watch.data());
    }
    return *watch;
}

void CoverWatch::watch(QWindow* window) {
    xcb_connection_t* connection = xConnection();
    if (window == nullptr || connection == nullptr) return;
    const quintptr id = window->winId();
    // A window whose native window was made anew has another id, so it passes this test and is
    // asked for again.
    if (watched_.value(id) == window) return;
    watched_.insert(id, window);
    covered_.remove(id);
    connect(window, &QObject::destroyed, this, [this, id] {
        watched_.remove(id);
        covered_.remove(id);
    });
    // Adds visibility notices to whatever the window already asks of X.
    const auto xid = static_cast<xcb_window_t>(id);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, xid), nullptr);
    if (attributes == nullptr) return;
    // Setting the mask replaces this client's whole mask, so the bits Qt chose are carried over;
    // without them its input events would stop.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, xid, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

bool CoverWatch::covered(const QWindow* window) const {
    return window != nullptr && covered_.value(window->winId(), false);
}

bool CoverWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; the low seven hold the event code.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* notice = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
    const quintptr id = notice->window;
    QWindow* window = watched_.value(id);
    if (window == nullptr) return false;
    const bool was = covered_.value(id, false);
    const bool now = notice->state == XCB_VISIBILITY_FULLY_OBSCURED;
    covered_.insert(id, now);
    if (was && !now) emit uncovered(window);
    // Qt may read the notice too.
    return false;
}

}  // namespace gl
