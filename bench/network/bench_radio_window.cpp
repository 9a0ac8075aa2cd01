// The simulator's Radio window under radio text without pause, in one process on the offscreen
// platform: what one received line costs the GUI thread (the model, the received area and its
// scroll-back), after `kept` lines have come in. The cost must not grow with the lines before it:
// the window keeps a bounded scroll-back and adds only the new line.
//
// RadioLine/<bytes>/<kept>: a line of <bytes> bytes (80: a typed sentence; 60000: a peer's
// flood) into a window that has received <kept> lines before it, each line in its own pass of
// the event loop.
//
// RadioFlood/<bytes>/<perTurn>: a peer's flood as the host reads it: turns of <perTurn> lines
// of <bytes> bytes, one pass of the event loop after each, into a window whose scroll-back is
// already full and drawn; items_per_second counts lines.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "sim/network/radio_text.hpp"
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

// The capsule hears UHF: the link up, a station in range, the wheel low.
void hearUhf() {
    commMethods::commStatus = "go";
    commMethods::commInRange = 2;
    zenora::communicationsPanel.uhfVolSwPos = 0;
    globals::enableTimeStamp = true;
}

// A shown window that has received and drawn `kept` lines of `line`.
void receiveBefore(network::RadioWindow& window, const std::string& line, long kept) {
    window.show();
    for (long i = 0; i < kept; ++i) window.radioRecv("UHF", line);
    QApplication::processEvents();
}

void RadioLine(benchmark::State& state) {
    application();
    hearUhf();
    const std::string line(static_cast<std::size_t>(state.range(0)), 'r');
    network::RadioWindow window;
    receiveBefore(window, line, state.range(1));
    for (auto _ : state) {
        window.radioRecv("UHF", line);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(RadioLine)->ArgsProduct({{80, 60000}, {0, 400, 4000}})->Unit(benchmark::kMicrosecond);

void RadioFlood(benchmark::State& state) {
    application();
    hearUhf();
    const std::string line(static_cast<std::size_t>(state.range(0)), 'r');
    const long perTurn = state.range(1);
    network::RadioWindow window;
    receiveBefore(window, line, static_cast<long>(zenora::radio::RadioText::kMaxLines));
    for (auto _ : state) {
        for (long i = 0; i < perTurn; ++i) window.radioRecv("UHF", line);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * perTurn);
}

BENCHMARK(RadioFlood)->ArgsProduct({{80, 60000}, {1, 16}})->Unit(benchmark::kMicrosecond);

}  // namespace
