#pragma once

// How the console window makes the widget of a page item: a registry from an item's kind to a
// creator. The page code registers the frames, labels, gauges, lights, clocks, command buttons
// and the world map; the plotters, scopes, retrofire time, radio channel buttons and the flight
// director's fields register their own kinds in registerConsoleItems. An item whose kind has no
// creator is not drawn (the window lists it as waiting).
//
// A creator returns a widget already sized and placed by the caller's rectangle rules: it gets
// the item (rectangle in window pixels) and the parent, whose origin is at `origin` in the
// window; placeItem() puts a widget where its item says.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/instruments.hpp"
#include "console/core/pages.hpp"

namespace console {

// What item widgets reach of the console.
struct ConsoleContext {
    mcc::Instruments* instruments = nullptr;
    // Writes a command to the simulator; false when the console is not connected (nothing sent).
    std::function<bool(std::string_view text)> send;
    // Tells the controller something about a control (a command that was not sent).
    std::function<void(QWidget* control, const QString& text)> notify;
};

// Widgets that show something of the console's state implement this; the window calls it.
class LiveItem {
public:
    virtual ~LiveItem() = default;
    // After a telemetry message is decoded (or the item's page comes into view): repaint when
    // what the item shows has changed. Only the items of the page on show are refreshed.
    virtual void refresh(const mcc::Instruments& in) { (void)in; }
    // At start-up and on Reset Consoles: back to the set-up state.
    virtual void setUp() {}
};

using ItemCreator = std::function<QWidget*(const mcc::PageItem& item, QWidget* parent, ConsoleContext& context)>;

class InstrumentFactory {
public:
    void add(std::string_view kind, ItemCreator creator);
    bool has(std::string_view kind) const;
    // The item's widget, placed; nullptr when its kind has no creator.
    QWidget* create(const mcc::PageItem& item, QWidget* parent, QPoint origin, ConsoleContext& context) const;

private:
    std::map<std::string, ItemCreator, std::less<>> creators_;
};

// Places a widget at its item's rectangle, the parent's origin lying at `origin` in the window.
void placeItem(QWidget* widget, const mcc::PageItem& item, QPoint origin);

// The page code's kinds (frames, labels, gauges, dials, lights, event lights, clocks, command
// buttons, the world map).
void registerPageInstruments(InstrumentFactory& factory);

// Every kind the console knows: each family of items adds its registration here.
void registerConsoleItems(InstrumentFactory& factory);

}  // namespace console
