#pragma once

// The console client's application object: the start-up sequence, the menu commands, the
// connecting window with its time-out, the lost-telemetry watchdog, and the preferences,
// about and flight-document windows.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "console/core/connection.hpp"
#include "console/qt/link_socket.hpp"
#include "console/ui/console_window.hpp"
#include "console/ui/document_window.hpp"
#include "console/ui/radio_window.hpp"

class QLabel;
class QPushButton;

namespace console {

// The small window shown while a log-on waits for the host.
class ConnectingWindow final : public QDialog {
    Q_OBJECT
public:
    ConnectingWindow(const QString& text, QWidget* parent);
    QString text() const;
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* label_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class ConsoleApp final : public QObject {
    Q_OBJECT
public:
    // The connect time-out and the watchdog, milliseconds (tests shorten them).
    explicit ConsoleApp(int connectTimeoutMs = 30000, int watchdogMs = 100000, QObject* parent = nullptr);
    ~ConsoleApp() override;

    // The start-up sequence; the window is shown by the caller.
    void open();

    ConsoleWindow& window() { return *window_; }
    mcc::ConsoleLink& link() { return link_; }
    ConnectingWindow* connectingWindow() const { return connecting_; }
    QWidget* preferencesWindow() const { return preferences_; }
    QWidget* aboutWindow() const { return about_; }
    RadioWindow& radioWindow() { return *radio_; }
    DocumentWindows& documentWindows() { return *documents_; }

    // Menu commands by item name.
    void choose(const std::string& item);
    // Quit's question; true when the program may end.
    bool confirmQuit();

private:
    // The link's messages for the user, one box after another.
    void showNotes();
    void redraw();
    void showPage(std::int32_t page);
    void openPreferences();
    void openAbout();
    void toggleRadioWindow();
    // Edit > Copy.
    void copySelection();

    mccqt::LinkSocket socket_;
    mcc::ConsoleLink link_{socket_};
    std::unique_ptr<ConsoleWindow> window_;
    RadioWindow* radio_ = nullptr;  // a floating window of the console window, for the whole run
    std::unique_ptr<DocumentWindows> documents_;
    QTimer connectTimer_;
    QTimer watchdog_;
    QPointer<ConnectingWindow> connecting_;
    QPointer<QWidget> preferences_;
    QPointer<QWidget> about_;
    bool quitConfirmed_ = false;
    std::deque<std::pair<platform::MessageKind, std::string>> notes_;  // waiting for showNotes
    bool notesPosted_ = false;  // showNotes is asked for or under way
};

}  // namespace console
