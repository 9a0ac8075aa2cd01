// What one message from the host costs the console's link (no window: the cost of the link and
// the instruments it decodes into).
//
// Telemetry: a telemetry message read alone, decoded into the instruments and answered.
// Start: a mission start read alone, set up from the mode's data read at the log-on.
// StartInARun: each start of a run of 1000 read together, of which the newest is set up.
// StartsOfBothModesBetweenOtherLines: each start of 1000 that name the two modes in turn, another
// line after each, read together: of each turn's starts, the newest is set up.
// ModeFilesRead: reading the mode's stations, zones and documents from the data folder, which
// every start once cost.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "console/core/connection.hpp"
#include "console/core/console_state.hpp"
#include "console/core/data_files.hpp"
#include "platform/base/data_folder.hpp"
#include "sim/network/wire.hpp"

namespace {

namespace g = mcc::globals;
namespace wire = zenora::wire;

class NoSocket final : public mcc::LinkTransport {
public:
    void connectTo(const std::string&, int) override {}
    void write(const std::string&) override {}
    void closeGracefully() override {}
    void abort() override {}
    void hangUp() override {}
    std::size_t unsentBytes() const override { return 0; }
};

// A link logged on to an orbital flight, page 1 (attitude) on show.
struct LoggedOn {
    LoggedOn() {
        zenora::setProgramFolder(std::filesystem::path(ZENORA_DATA_DIR_FOR_BENCH).parent_path());
        g::initVariables();
        g::hostAddress = "127.0.0.1";
        g::hostPort = 6000;
        g::clientName = "FIDO";
        g::currConsole = 1;
        link.random = [] { return 0.5; };
        link.logon();
        link.connected();
        link.received("logonOkay,Orbital\n");
    }
    NoSocket socket;
    mcc::ConsoleLink link{socket};
};

std::string telemetry(std::int32_t second) {
    wire::Telemetry t;
    t.mode = "Orbital";
    t.missionTime = second;
    t.retroTime = 16000;
    t.velocity = 7800;
    t.altitude = 160000;
    t.latitude = 28.5;
    t.longitude = -80.5;
    return wire::frame(wire::telemetryMessage(t));
}

void Telemetry(benchmark::State& state) {
    LoggedOn on;
    const std::string message = telemetry(100);
    for (auto _ : state) on.link.received(message);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Telemetry);

void Start(benchmark::State& state) {
    LoggedOn on;
    const std::string message = wire::frame(wire::startSimMessage("Orbital"));
    for (auto _ : state) on.link.received(message);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Start);

void StartInARun(benchmark::State& state) {
    LoggedOn on;
    constexpr int kRun = 1000;
    std::string run;
    for (int i = 0; i < kRun; ++i) run += wire::frame(wire::startSimMessage("Orbital"));
    for (auto _ : state) on.link.received(run);
    state.SetItemsProcessed(state.iterations() * kRun);
}
BENCHMARK(StartInARun);

void StartsOfBothModesBetweenOtherLines(benchmark::State& state) {
    LoggedOn on;
    constexpr int kRun = 1000;
    std::string run;
    for (int i = 0; i < kRun; ++i) {
        run += wire::frame(wire::startSimMessage(i % 2 == 0 ? "Sub-Orbital" : "Orbital"));
        run += "anotherKindOfLine,\n";
    }
    for (auto _ : state) {
        for (bool more = on.link.received(run); more; more = on.link.serve()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * kRun);
}
BENCHMARK(StartsOfBothModesBetweenOtherLines);

void ModeFilesRead(benchmark::State& state) {
    LoggedOn on;
    for (auto _ : state) {
        mcc::loadNetworkFile();
        mcc::loadRecoveryZones();
        mcc::LoadFlightDocuments();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ModeFilesRead);

}  // namespace
