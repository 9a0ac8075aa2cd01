#pragma once

// The widgets of the console pages' own kinds: frames, labels, the title, vertical gauges,
// dials, indicator lights, event lights, clocks, command buttons and the world map. Each paints
// from the instruments when the window refreshes the page on show, and asks for a paint only
// when what it shows has changed; the window paints at most once a display frame (DisplayFrame).

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <string>

#include "console/core/command_buttons.hpp"
#include "console/core/pages.hpp"
#include "console/ui/instrument_factory.hpp"
#include "console/core/gauge_geometry.hpp"
#include "sim/recording/ui/tracking_map_widget.hpp"

namespace console {

// The colour and font of the console's labels.
QFont consoleFont(int pixelSize, bool bold = false);

class FrameWidget final : public QWidget {
public:
    FrameWidget(std::string_view kind, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string_view kind_;
};

// A static text; a label bound to the instruments (the booster chambers' captions) follows them.
class LabelWidget final : public QLabel, public LiveItem {
public:
    LabelWidget(const mcc::PageItem& item, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;

private:
    const mcc::PageItem& item_;
};

class VGaugeWidget final : public QWidget, public LiveItem {
public:
    VGaugeWidget(const mcc::PageItem& item, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    int shownRow() const { return row_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const mcc::PageItem& item_;
    int row_ = mcc::geometry::kZeroRow;
};

class HGaugeWidget final : public QWidget, public LiveItem {
public:
    HGaugeWidget(const mcc::PageItem& item, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    double shownValue() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const mcc::PageItem& item_;
    double value_ = 0.0;
};

class IndicatorWidget final : public QWidget, public LiveItem {
public:
    IndicatorWidget(const mcc::PageItem& item, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    mcc::Lamp lamp() const { return lamp_; }
    QString captionText() const;  // the caption lines, joined by a space

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const mcc::PageItem& item_;
    mcc::Lamp lamp_ = mcc::Lamp::off;
    QString line1_, line2_;
};

class EventLightWidget final : public QWidget, public LiveItem {
public:
    EventLightWidget(const mcc::PageItem& item, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    QString colourWord() const { return word_; }
    QColor discColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const mcc::PageItem& item_;
    QString word_;
};

// A mission clock, "HH:MM:SS" in a black window; reusable by any page that shows a time.
class ClockWidget : public QWidget, public LiveItem {
public:
    explicit ClockWidget(const mcc::PageItem* item, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    void setSeconds(std::int32_t seconds);
    std::int32_t seconds() const { return seconds_; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const mcc::PageItem* item_;
    std::int32_t seconds_ = 0;
};

// A hold, abort or page command: sends its on text when a press puts it on and its off text when
// the next lets it off; a toggle button stays down while on. Pressed while the console is not
// connected it stays as it was and says that the command was not sent.
class CommandButtonWidget final : public QPushButton, public LiveItem {
public:
    CommandButtonWidget(const mcc::PageItem& item, const mcc::CommandButtonSetUp& setUp, ConsoleContext& context,
                        QWidget* parent);
    void setUp() override;
    bool isOn() const { return on_; }
    const mcc::CommandButtonSetUp& commands() const { return setUp_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pressed();

    const mcc::CommandButtonSetUp& setUp_;
    ConsoleContext& context_;
    bool on_ = false;
};

// The world map page: the tracking map fed from the console's track, position, stations and
// zones. It is painted again only when what it shows has changed (and, as everything in the
// console window, at most once a display frame: DisplayFrame).
class WorldMapWidget final : public trackingMap::TrackingMapWidget, public LiveItem {
public:
    explicit WorldMapWidget(QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    void setUp() override;

private:
    // What the stations and zones were drawn from: their counts and the mode.
    struct Network {
        std::size_t stations = 0, zones = 0;
        bool orbital = false;
        bool operator==(const Network&) const = default;
    };
    static Network network();
    void loadNetwork();
    // The track drawn: Instruments::trackRevision when it was drawn.
    std::uint64_t trackShown_ = 0;
    Network networkShown_;
    double lat_ = 1e9, lon_ = 1e9;
    bool lit_ = true;
};

}  // namespace console
