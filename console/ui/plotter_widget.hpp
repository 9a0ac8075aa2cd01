#pragma once

// The flight dynamics page's plots and their erase buttons. A plot paints its backdrop, the
// grey ten-by-ten grid and the black trace from its mcc::Plotter; it repaints when its window
// is set up or erased and, on its page, when a telemetry message brings tracking data, each
// time only if what it draws has changed (a point kept, a trace emptied, the grid moved). The
// console window paints at most once a display frame.

#include <QWidget>
#include <cstdint>

#include "console/core/instruments.hpp"
#include "console/ui/bevel_button.hpp"
#include "console/ui/instrument_factory.hpp"

namespace console {

class PlotterWidget final : public QWidget, public LiveItem {
public:
    // `plot` 0 to 3: plotter1 to plotter4.
    PlotterWidget(mcc::Instruments& in, int plot, QWidget* parent);
    void refresh(const mcc::Instruments& in) override;
    const mcc::Plotter& plotter() const;
    int plot() const { return plot_; }
    // How many times the plot has been asked to repaint (a test's window onto the redraw rule).
    long repaints() const { return repaints_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mcc::Instruments& in_;
    int plot_;
    long redraws_ = -1;                         // the decoder's plot redraw count last followed
    std::uint64_t setUps_ = 0;                  // the plot's set-up count last followed
    std::uint64_t drawn_ = ~std::uint64_t{0};  // the plot's drawn revision last painted
    long repaints_ = 0;
};

// The small unlabelled button beside plotter1, plotter3 or plotter4 that drops its trace and
// restarts it from the present moment (plotter2 has none).
class PlotEraseButton final : public BevelButton {
public:
    PlotEraseButton(mcc::Instruments& in, int plot, QWidget* parent);
    void erase();

private:
    mcc::Instruments& in_;
    int plot_;
};

// The plot index (0 to 3) of an item named "plotter1" ... "plotter4" or
// "plotterEraseButton1" ... "plotterEraseButton4"; -1 for any other name.
int plotIndexOf(std::string_view name);

// Registers the plots and their erase buttons.
void registerPlotterItems(InstrumentFactory& factory);

}  // namespace console
