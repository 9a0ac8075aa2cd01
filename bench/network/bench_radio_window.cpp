// The simulator's Radio window under radio text without pause, in one process on the offscreen
// platform: what one received line costs the GUI thread (the model, the received area and its
// scroll-back), after `kept` lines have come in. The cost must not grow with the lines before it:
// the window keeps a bounded scroll-back and adds only the new line.
//
// RadioLine/<bytes>/<kept>: a line of <bytes> bytes (80: a typed sentence; 60000: a peer's
// flood) into a window that has received <kept> lines before it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "sim/network/ui/host_windows.hpp"
#include "sim/state/globals.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/systems/comm/comm.hpp"

namespace {

void application() {
    static int argc = 1;
    static char arg0[] = "bench_radio_window";
    static char* argv[] = {arg0, nullptr};
    static const std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
}

void RadioLine(benchmark::State& state) {
    application();
    // The capsule hears UHF: the link up, a station in range, the wheel low.
    commMethods::commStatus = "go";
    commMethods::commInRange = 2;
    zenora::communicationsPanel.uhfVolSwPos = 0;
    globals::enableTimeStamp = true;
    const std::string line(static_cast<std::size_t>(state.range(0)), 'r');
    network::RadioWindow window;
    window.show();
    for (long i = 0; i < state.range(1); ++i) window.radioRecv("UHF", line);
    for (auto _ : state) {
        window.radioRecv("UHF", line);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(RadioLine)->ArgsProduct({{80, 60000}, {0, 400, 4000}})->Unit(benchmark::kMicrosecond);

}  // namespace
