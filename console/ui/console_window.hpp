#pragma once

// The console client's main window: the menu bar, the header with the console's title and the
// four mission clocks, and the page panel with the world map and the ten consoles, each built
// from its page table by the instrument factory. The arrow keys step through the offered
// consoles. Closing the window asks as Quit does.

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/ui/display_frame.hpp"
#include "console/ui/instrument_factory.hpp"

class QLabel;
class QStackedWidget;

namespace console {

class ConsoleWindow : public QMainWindow {
    Q_OBJECT
public:
    using Handlers = std::map<std::string, std::function<void()>>;
    explicit ConsoleWindow(Handlers handlers = {}, QWidget* parent = nullptr);

    QAction* action(const std::string& name) const;
    QAction* quitAction() const { return action("FileQuit"); }
    // The enabling pass; `connecting` keeps Log On off while an attempt runs.
    void refreshMenus(bool connecting);
    // Shows the page globals::currConsole names, its title, and redraws what changed on it and
    // in the header from the instruments.
    void refresh();
    // Every item back to its set-up state (start-up, Reset Consoles); nothing is sent.
    void setUpInstruments();

    // A page item's widget by name and member index (-1 for a single control); nullptr when the
    // item is not drawn.
    QWidget* item(std::string_view name, int index = -1) const;
    // The page shown.
    int shownPage() const;
    // Items whose kind has no widget maker yet, in page order.
    const std::vector<const mcc::PageItem*>& waitingItems() const { return waiting_; }

    // What the page on show shows, one line per instrument ("MAIN BATT FAILURE  RED").
    QString pageText() const;
    QString titleText() const;
    // The window shows that the link to the host is lost: "LINK LOST" beside the title, and the
    // clocks and the page dimmed, so that no value on them passes for current.
    bool linkLostShown() const;

    // The window's display frame: everything in it is painted at most once a frame.
    DisplayFrame& displayFrame() { return *frame_; }

    // What item widgets reach of the console; the application fills in send.
    ConsoleContext& context() { return context_; }
    // The last thing a control told the controller (a command that was not sent).
    QString lastNotice() const { return lastNotice_; }

    // Asked before the window closes (the close box, the desktop's quit): true lets it close.
    std::function<bool()> mayClose;
    // An arrow key: +1 right, -1 left.
    std::function<void(int)> arrow;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Items = std::vector<std::pair<const mcc::PageItem*, QWidget*>>;
    Items build(QWidget* parent, std::span<const mcc::PageItem> items, QPoint origin);

    std::map<std::string, QAction*> actions_;
    ConsoleContext context_;
    InstrumentFactory factory_;
    QLabel* title_ = nullptr;
    QLabel* linkLost_ = nullptr;
    QWidget* veil_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    DisplayFrame* frame_ = nullptr;
    Items header_;
    std::vector<Items> pageItems_;
    std::vector<const mcc::PageItem*> waiting_;
    QString lastNotice_;
    bool connecting_ = false;
};

}  // namespace console
