/*
 * Shows the host's logged-on consoles as a flat two-column list. The rows are a snapshot:
 * refreshList rebuilds them from the host, and the owner calls it again when the consoles change.
 * Closing the window announces it and then destroys it.
 */
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "sim/network/console_host.hpp"
#include "sim/network/ui/host_windows.hpp"

namespace network {

ConsoleClientsWindow::ConsoleClientsWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Console Clients"));
    resize(320, 180);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    consoleClientFld_ = new QTreeWidget(this);
    consoleClientFld_->setColumnCount(2);
    consoleClientFld_->setHeaderLabels({QStringLiteral("Controller Name"), QStringLiteral("IP Address")});
    consoleClientFld_->setRootIsDecorated(false);
    consoleClientFld_->setColumnWidth(0, 170);
    consoleClientFld_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without focus in the list, key presses go to the window, where keyPressEvent looks for the
    // close shortcut.
    consoleClientFld_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 15);
    layout->addWidget(consoleClientFld_);
    refreshList();
}

void ConsoleClientsWindow::refreshList() {
    consoleClientFld_->clear();
    const MCCModule::ConsoleHost* host = MCCModule::host();
    // With no host the list stays empty, as it was cleared above.
    if (host == nullptr) return;
    for (const MCCModule::ConsoleClient& client : host->clients()) {
        if (!client.loggedOn) continue;
        // The tree given as parent takes ownership of the row, and clear() deletes it at the next
        // refresh.
        new QTreeWidgetItem(consoleClientFld_,
                            {QString::fromStdString(client.Name), QString::fromStdString(client.address)});
    }
}

void ConsoleClientsWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
    // Deletion waits for the event loop, so the window still exists while the handlers of closed()
    // run.
    deleteLater();
}

void ConsoleClientsWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_W) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace network
