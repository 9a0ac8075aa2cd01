#pragma once

// The flight surgeon page's two oscilloscopes, their SEC/DIV buttons and their knobs. A scope
// paints its round face, the graticule and the trace from the instruments (the rate decoded
// from telemetry and the settings the buttons and knobs change); with each telemetry message
// while its page is on show it repaints if the rate or the settings it draws have changed, so a
// new time base, gain or offset shows with the next message. A knob shows the picture of its
// step count's parity.

#include <QWidget>
#include <cstdint>
#include <limits>

#include "console/core/instruments.hpp"
#include "console/core/scope.hpp"
#include "console/ui/bevel_button.hpp"
#include "console/ui/instrument_factory.hpp"

namespace console {

class ScopeWidget final : public QWidget, public LiveItem {
public:
    // `scope` 0 the heart monitor, 1 the breath monitor.
    ScopeWidget(mcc::Instruments& in, int scope, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    long repaints() const { return repaints_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mcc::Instruments& in_;
    int scope_;
    std::uint64_t revision_ = 0;
    // What the trace was last asked to be painted from.
    mcc::ScopeSettings shownSettings_;
    double shownFreq_ = std::numeric_limits<double>::quiet_NaN();
    long repaints_ = 0;
};

class TimeBaseButton final : public BevelButton, public LiveItem {
public:
    // `button` 0 "2.0" ... 4 "0.125", top to bottom.
    TimeBaseButton(mcc::Instruments& in, int scope, int button, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    void setUp() override { refresh(in_); }

private:
    void pressed();

    mcc::Instruments& in_;
    int scope_;
    int button_;
};

class ScopeKnobWidget final : public QWidget, public LiveItem {
public:
    ScopeKnobWidget(mcc::Instruments& in, int scope, mcc::ScopeKnob knob, QWidget* parent);
    void setUp() override { update(); }
    std::int32_t position() const;
    // The picture for the present step count (null when the data folder lacks it).
    const QImage& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    mcc::Instruments& in_;
    int scope_;
    mcc::ScopeKnob knob_;
};

// Registers the scopes, the SEC/DIV buttons and the knobs.
void registerScopeItems(InstrumentFactory& factory);

}  // namespace console
