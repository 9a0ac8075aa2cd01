/*
 * Creates the radio and consoles windows on first use and passes the host's news on to them. Both
 * are held by QPointer, which turns null when a closed window deletes itself, so the next request
 * to show it builds a new one.
 */
#include "sim/network/ui/host_windows.hpp"

#include "platform/qt/floating_windows.hpp"

namespace network {

QtNetworkWindows::~QtNetworkWindows() {
    // The windows' signals call lambdas that capture this object, so they must not outlive it.
    // Deleting a null pointer does nothing.
    delete radio_.data();
    delete consoles_.data();
}

void QtNetworkWindows::setRadioVisible(bool visible) {
    if (!visible) {
        // Hiding keeps the window and its model, so the received text is still there when it is
        // shown again.
        if (radio_ != nullptr) radio_->hide();
        return;
    }
    if (radio_ == nullptr) {
        // Owned by the main window, so it opens above it.
        radio_ = new RadioWindow(platform::qt::floatingWindowOwner());
        QObject::connect(radio_, &RadioWindow::closed, [this] {
            if (radioClosed) radioClosed();
        });
    }
    radio_->show();
    radio_->raise();
}

void QtNetworkWindows::setConsolesWindowOpen(bool open) {
    if (!open) {
        if (consoles_ != nullptr) {
            // Closed by the menu: no call back to the menu.
            consoles_->blockSignals(true);
            consoles_->close();
        }
        return;
    }
    if (consoles_ == nullptr) {
        consoles_ = new ConsoleClientsWindow(platform::qt::floatingWindowOwner());
        QObject::connect(consoles_, &ConsoleClientsWindow::closed, [this] {
            if (consolesClosed) consolesClosed();
        });
    }
    // Brings a window that was already open up to date as well.
    consoles_->refreshList();
    consoles_->show();
    consoles_->raise();
}

void QtNetworkWindows::radioRecv(std::string_view channel, std::string_view text) {
    if (radio_ != nullptr) radio_->radioRecv(channel, text);
}

void QtNetworkWindows::consolesChanged() {
    if (consoles_ != nullptr) consoles_->refreshList();
}

}  // namespace network
