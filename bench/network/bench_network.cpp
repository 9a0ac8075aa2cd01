// The console host with 50 consoles logged on over loopback, in one process.
//
// FastForwardTelemetry: one simulated second in fast forward sends a telemetry message every
// 25 ms of real time (0.25 s of simulated time at ten sub-steps per 2 ms firing); each
// iteration sends 40 at that pace and counts what every console received. "lost" must be 0.
//
// TelemetryPerSubStep: building and broadcasting one telemetry message to the 50 consoles,
// spread over the 125 loop sub-steps of 2 ms between two messages: what the console host
// adds to each sub-step.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "sim/network/console_host.hpp"
#include "sim/network/qt/tcp_host.hpp"
#include "sim/network/wire.hpp"
#include "sim/state/globals.hpp"

namespace {

constexpr int kConsoles = 50;
constexpr int kMessagesPerSecond = 40;
constexpr int kSubStepsPerMessage = 125;

struct Console {
    QTcpSocket socket;
    zenora::wire::LineBuffer buffer;
    long telemetry = 0;
};

void pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    } while (timer.elapsed() < ms);
}

// A host on loopback with kConsoles logged on; lives for the whole program.
struct Setup {
    Setup() {
        static int argc = 1;
        static char arg0[] = "bench_network";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        globals::enableNetworking = true;
        globals::status = "on";
        globals::SimulatorMode = "Orbital";
        host = std::make_unique<network::TcpConsoleHost>(true);
        MCCModule::installHost(&host->host());
        std::string why;
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        globals::hostPort = probe.serverPort();
        probe.close();
        MCCModule::startHosting(why);
        for (int i = 0; i < kConsoles; ++i) {
            auto console = std::make_unique<Console>();
            Console* c = console.get();
            QObject::connect(&c->socket, &QTcpSocket::readyRead, [c] {
                const QByteArray bytes = c->socket.readAll();
                c->buffer.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
                while (auto line = c->buffer.next()) {
                    if (zenora::wire::keywordIs(*line, "telemetry")) ++c->telemetry;
                }
            });
            c->socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(globals::hostPort));
            c->socket.waitForConnected(2000);
            const std::string logon = zenora::wire::frame(zenora::wire::logonMessage("C" + std::to_string(i)));
            c->socket.write(logon.data(), static_cast<qint64>(logon.size()));
            consoles.push_back(std::move(console));
        }
        pump(300);
    }
    std::size_t ready() const {
        std::size_t n = 0;
        for (const auto& c : host->host().clients()) n += c.loggedOn && c.Done ? 1 : 0;
        return n;
    }
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<network::TcpConsoleHost> host;
    std::vector<std::unique_ptr<Console>> consoles;
};

Setup& setup() {
    static Setup s;
    return s;
}

void FastForwardTelemetry(benchmark::State& state) {
    Setup& s = setup();
    long lost = 0;
    for (auto _ : state) {
        for (auto& c : s.consoles) c->telemetry = 0;
        for (int m = 0; m < kMessagesPerSecond; ++m) {
            MCCModule::telemetryUpdate();
            pump(1000 / kMessagesPerSecond);
        }
        pump(50);
        for (const auto& c : s.consoles) lost += kMessagesPerSecond - c->telemetry;
    }
    state.counters["consoles"] = static_cast<double>(s.ready());
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(FastForwardTelemetry)->Iterations(3)->Unit(benchmark::kMillisecond);

void TelemetryPerSubStep(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        MCCModule::telemetryUpdate();
        state.PauseTiming();
        // Let the writes complete so that every console is ready again, as it is 25 ms later.
        QElapsedTimer timer;
        timer.start();
        while (s.ready() < s.consoles.size() && timer.elapsed() < 1000) QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["consoles"] = static_cast<double>(s.ready());
    state.counters["per_substep"] = benchmark::Counter(kSubStepsPerMessage, benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(TelemetryPerSubStep)->Unit(benchmark::kMicrosecond);

}  // namespace
