#pragma once

// The console window's pages as data: one table per page (0 world map, 1 to 10 the flight
// controllers' consoles) and one for the header above them. Each item names its kind, its name
// (and member index within a control set), its rectangle in window pixels, its picture, its
// caption and, for a vertical gauge, its set-up scale and offset. The window builds a widget per
// item from its kind and places it; what an instrument shows comes from the instruments through
// `bind`.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/core/instruments.hpp"

namespace mcc {

// The kinds of items. The first group is drawn by the page code itself; the second by the code
// of the plotters, scopes, retrofire time, radio channels and flight director's page, which
// registers a creator for its kinds.
namespace kind {
inline constexpr std::string_view frame = "frame";                // filled rectangle, 1 px white edge
inline constexpr std::string_view scopeFrame = "scopeFrame";      // black frame with a bevelled edge
inline constexpr std::string_view roundFrame = "roundFrame";      // the page area's rounded frame
inline constexpr std::string_view titleBox = "titleBox";          // the title's rounded box
inline constexpr std::string_view title = "consoleTitle";         // the shown console's title
inline constexpr std::string_view label = "label";                // static text
inline constexpr std::string_view vGauge = "vGauge";              // vertical pointer gauge
inline constexpr std::string_view hGauge = "hGauge";              // signal strength dial
inline constexpr std::string_view indicator = "indicator";        // lamp with one or two caption lines
inline constexpr std::string_view eventLight = "eventInd";        // small event light
inline constexpr std::string_view clock = "digitDisplay";         // mission clock
inline constexpr std::string_view commandButton = "commandButton";  // hold, abort and the page commands
inline constexpr std::string_view worldMap = "map";               // the tracking map

inline constexpr std::string_view plotter = "plotter";
inline constexpr std::string_view plotEraseButton = "plotEraseButton";
inline constexpr std::string_view oscilloscope = "scope";
inline constexpr std::string_view scopeKnob = "scopeKnob";
inline constexpr std::string_view timeBaseButton = "timeBaseButton";
inline constexpr std::string_view retroTimeDisplay = "retroTimeDisplay";
inline constexpr std::string_view retroTimeArrows = "retroTimeArrows";
inline constexpr std::string_view retroTimeSend = "retroTimeSend";
inline constexpr std::string_view radioChannelButton = "radioChannelButton";
inline constexpr std::string_view documentField = "documentField";
inline constexpr std::string_view notesField = "notesField";
inline constexpr std::string_view clearNotesButton = "clearNotesButton";
}  // namespace kind

enum class Align : std::uint8_t { centre, left, right };

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct PageItem {
    std::string_view kind{};
    std::string_view name{};
    int index = -1;            // member of a control set; -1 for a single control
    Rect rect;                 // window pixels
    std::string_view picture{};  // a gauge's face, a command button's icon
    std::string_view text{};     // caption; '\n' breaks a line
    int textSize = 12;
    Align align = Align::centre;
    bool bold = false;
    std::uint32_t colour = 0xFFFFFF;  // text colour, 0xRRGGBB
    double scale = 0.0;   // vertical gauge: pixels per unit
    double offset = 0.0;  // vertical gauge: added to the value before scaling
};

struct Page {
    int number;
    std::string_view title;
    std::span<const PageItem> items;  // in creation order: later items lie above earlier ones
};

inline constexpr int kPageCount = 11;
// The page panel's rectangle in the window; page items are placed relative to it.
inline constexpr Rect kPagePanel{1, 91, 640, 451};
// The window's content size.
inline constexpr int kWindowWidth = 642, kWindowHeight = 520;

// The eleven pages, by number.
std::span<const Page> consolePages();
const Page& consolePage(int number);
// The header band and the page area's frame, seen on every page.
std::span<const PageItem> headerItems();
// An item by name and member index on any page or in the header; nullptr when there is none.
// No two items share both (pages.cpp checks it when it compiles), so the match is the only one.
const PageItem* findItem(std::string_view name, int index = -1);
// The page an item lies on; -1 for the header.
int pageOf(const PageItem& item);

// What an instrument item shows, in the instruments; every pointer null for an item that shows
// nothing decoded.
struct Binding {
    Gauge* gauge = nullptr;             // vGauge
    double* level = nullptr;            // hGauge
    Lamp* lamp = nullptr;               // indicator
    std::string* caption = nullptr;     // indicator: a first caption line that the mode changes; label: its text
    std::string* colour = nullptr;      // eventInd: "green", "red", "off"
    std::int32_t* seconds = nullptr;    // digitDisplay
    bool any() const { return gauge || level || lamp || caption || colour || seconds; }
};
Binding bind(Instruments& in, const PageItem& item);

// The set-up of the instruments the page tables place: every vertical gauge with a scale takes
// its scale and offset and the value 0 (the booster page's chamber and propellant gauges are
// scaled by the mode instead), every dial reads 0, every light is off and every clock holds 0.
// Event lights, captions and whatever no table item shows are left as they are.
void setUpPageInstruments(Instruments& in);

}  // namespace mcc
