// The console program under a host that floods it, in one process on the offscreen platform:
// the application object as the program builds it, its window shown, logged on to a listening
// socket of the bench's own. Each iteration hands the link one read of the host's lines, then
// takes the turns the socket would take, the event loop passing between turns (the window's
// repaint and the user's input); items_per_second counts the host's lines.
//
// RadioFlood/<bytes>/<perRead>: radio lines of <bytes> bytes on the intercom (always heard),
// <perRead> to a read, into a radio window whose scroll-back is already full and drawn.
//
// StartsOnAPage/<page>: mission starts of the two modes in turn, each followed by a turn's worth
// of lines of no known kind, a start and its lines to a read, while page <page> is shown (0 the
// World Map, 6 the Flight Dynamics Officer's plots, 7 the Flight Director's flight documents,
// ...): each turn sets the other mode up.
//
// MixedRadioFloodFirstTelemetry/<reads>: the first second of a radio flood mixed with lines of no
// known kind, as a host sends it: <reads> reads of 64 KiB (radio lines of 150 bytes on the
// intercom, a line of no known kind after every twelve), then a telemetry message, into a radio
// window not yet shown with an empty scroll-back. An iteration's time is the wait of the first
// telemetry after the flood's start (counter firstGapMs).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QInputDevice>
#include <QTcpServer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/core/console_state.hpp"
#include "console/core/menu.hpp"
#include "console/core/pages.hpp"
#include "console/core/radio.hpp"
#include "console/ui/console_app.hpp"
#include "platform/base/data_folder.hpp"
#include "sim/network/radio_text.hpp"
#include "sim/network/wire.hpp"

namespace {

namespace g = mcc::globals;
namespace wire = zenora::wire;

// The console program logged on to an orbital flight, its window on show at the World Map.
// The Console menu's item of a page.
std::string pageItem(int page) {
    for (const mcc::MenuItemDef& item : mcc::consoleMenuItems()) {
        if (item.page == page) return std::string(item.name);
    }
    return "ConsoleWorldMap";
}

struct LoggedOn {
    LoggedOn() {
        app.open();
        app.window().show();
        host.listen(QHostAddress::LocalHost, 0);
        g::hostAddress = "127.0.0.1";
        g::hostPort = host.serverPort();
        g::clientName = "FIDO";
        g::enableAutoReConnect = true;  // no note on the log-on
        app.link().random = [] { return 0.5; };
        app.link().logon();
        app.link().connected();
        app.link().received("logonOkay,Orbital\n");
        app.choose("ConsoleWorldMap");
        QApplication::processEvents();
    }
    ~LoggedOn() { app.link().resetConnection(); }

    // One read of the host's, then every turn it leaves, the event loop passing after each.
    void take(const std::string& read) {
        for (bool more = app.link().received(read); more; more = app.link().serve()) QApplication::processEvents();
        QApplication::processEvents();
    }

    QTcpServer host;
    console::ConsoleApp app{60000, 600000};
};

void RadioFlood(benchmark::State& state) {
    LoggedOn on;
    g::enableTimeStamp = true;
    std::string read;
    for (long i = 0; i < state.range(1); ++i) {
        read += wire::frame("radio,Intercom," + std::string(static_cast<std::size_t>(state.range(0)), 'r'));
    }
    for (std::size_t kept = 0; kept < zenora::radio::RadioText::kMaxLines; kept += static_cast<std::size_t>(state.range(1))) {
        on.take(read);
    }
    for (auto _ : state) on.take(read);
    state.SetItemsProcessed(state.iterations() * state.range(1));
    mcc::radioModel().clear();
}

BENCHMARK(RadioFlood)->ArgsProduct({{20, 200}, {32, 3000}})->Unit(benchmark::kMicrosecond);

void StartsOnAPage(benchmark::State& state) {
    LoggedOn on;
    on.app.choose(pageItem(static_cast<int>(state.range(0))));
    QApplication::processEvents();
    std::string others;
    for (std::size_t i = 0; i < mcc::ConsoleLink::kMessagesPerTurn; ++i) others += "anotherKindOfLine,\n";
    const std::string reads[] = {wire::frame(wire::startSimMessage("Sub-Orbital")) + others,
                                 wire::frame(wire::startSimMessage("Orbital")) + others};
    std::size_t turn = 0;
    for (auto _ : state) on.take(reads[turn++ % 2]);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(mcc::ConsoleLink::kMessagesPerTurn + 1));
}

BENCHMARK(StartsOnAPage)->DenseRange(0, mcc::kPageCount - 1, 1)->Unit(benchmark::kMicrosecond);

void MixedRadioFloodFirstTelemetry(benchmark::State& state) {
    LoggedOn on;
    g::enableTimeStamp = true;
    constexpr std::size_t kReadBytes = 64 * 1024;
    std::string read;
    for (int line = 0; read.size() < kReadBytes; ++line) {
        read += line % 13 == 12 ? std::string("anotherKindOfLine,\n") : wire::frame("radio,Intercom," + std::string(135, 'r'));
    }
    std::int32_t second = 100;
    double gapsMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        on.app.radioWindow().hide();
        mcc::radioModel().clear();
        QApplication::processEvents();
        wire::Telemetry t;
        t.mode = "Orbital";
        t.missionTime = ++second;
        const std::string telemetry = wire::frame(wire::telemetryMessage(t));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < state.range(0); ++i) on.take(read);
        on.take(telemetry);
        gapsMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (g::currTime != second) state.SkipWithError("the telemetry was not shown");
    }
    state.counters["firstGapMs"] = benchmark::Counter(gapsMs, benchmark::Counter::kAvgIterations);
    mcc::radioModel().clear();
}

BENCHMARK(MixedRadioFloodFirstTelemetry)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The preferences file of a run of its own.
    const auto config = std::filesystem::temp_directory_path() / "zenora-bench-console-flood";
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    zenora::setProgramFolder(std::filesystem::path(ZENORA_DATA_DIR_FOR_BENCH).parent_path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pointing devices Qt made for the windows go before the application object, one at a
    // time: a device may own others, which go with it.
    for (qsizetype left = QInputDevice::devices().size(); left > 0; --left) {
        const QList<const QInputDevice*> devices = QInputDevice::devices();
        if (devices.isEmpty()) break;
        delete devices.front();
    }
    return 0;
}
