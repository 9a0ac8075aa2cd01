// Reading and writing speed of the XML toolkit over document sizes from 100 KB to 5 MB. The
// time per MB (counter "ms_per_MB") should stay flat as the size grows: reading is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "xml/xml.hpp"

using namespace zenora::xml;

namespace {

// A mission-recording-like document of about `bytes` characters: the version line, a comment,
// a root with orbits, each holding samples with attributes, a text log with entities and
// references, and a CDATA note.
std::string makeDocument(std::size_t bytes) {
    std::string text = "<?xml version=\"1.0\" standalone=\"yes\"?>\r<!--Zenora! AoV bench Recording-->\r<recording>\r";
    for (int orbit = 1; text.size() < bytes; ++orbit) {
        text += "\t<orbit n=\"" + std::to_string(orbit) + "\" mode='Orbital'>\r";
        for (int i = 0; i < 12; ++i) {
            text += "\t\t<sample time=\"" + std::to_string(orbit * 5400 + i * 10) +
                    "\" alt=\"160934.4\" lat=\"-32.25\" lon=\"115.75\" note=\"R&amp;D caf&#233;\"/>\r";
        }
        text += "\t\t<log>Retro sequence &amp; attitude check at T+" + std::to_string(orbit) +
                "\rall &quot;go&quot; &#8364;</log>\r";
        text += "\t\t<![CDATA[raw <note> " + std::to_string(orbit) + "]]>\r";
        text += "\t</orbit>\r";
    }
    text += "</recording>\r";
    return text;
}

// Wall time per MB of source text over all iterations, measured around the benchmark loop.
class PerMegabyte {
public:
    PerMegabyte() : start_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state, std::size_t bytes) const {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(bytes) / 1e6;
        state.counters["ms_per_MB"] = ms / megabytes;
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    }

private:
    std::chrono::steady_clock::time_point start_;
};

void BM_ReadStrict(benchmark::State& state) {
    const std::string text = makeDocument(static_cast<std::size_t>(state.range(0)));
    const PerMegabyte timing;
    for (auto _ : state) {
        XML2Container document(text);
        benchmark::DoNotOptimize(document.contentCount());
    }
    timing.report(state, text.size());
}

void BM_ReadRelaxed(benchmark::State& state) {
    const std::string text = makeDocument(static_cast<std::size_t>(state.range(0)));
    const PerMegabyte timing;
    for (auto _ : state) {
        XML2Container document(text, true);
        benchmark::DoNotOptimize(document.contentCount());
    }
    timing.report(state, text.size());
}

void BM_ReadIncrementally4K(benchmark::State& state) {
    const std::string text = makeDocument(static_cast<std::size_t>(state.range(0)));
    const PerMegabyte timing;
    for (auto _ : state) {
        XML2Container document;
        for (std::size_t at = 0; at < text.size(); at += 4096) {
            document.parseIncrementally(std::string_view(text).substr(at, 4096));
        }
        benchmark::DoNotOptimize(document.isConsistent());
    }
    timing.report(state, text.size());
}

void BM_WriteFormatted(benchmark::State& state) {
    const std::string text = makeDocument(static_cast<std::size_t>(state.range(0)));
    const XML2Container document(text);
    XML2ToolkitGlobals::useXML2Formatting = true;
    const PerMegabyte timing;
    for (auto _ : state) {
        const std::string written = document.getXML2String();
        benchmark::DoNotOptimize(written.data());
    }
    timing.report(state, text.size());
}

}  // namespace

#define ZENORA_XML_SIZES ->Arg(100 << 10)->Arg(500 << 10)->Arg(1 << 20)->Arg(2 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReadStrict) ZENORA_XML_SIZES;
BENCHMARK(BM_ReadRelaxed) ZENORA_XML_SIZES;
BENCHMARK(BM_ReadIncrementally4K) ZENORA_XML_SIZES;
BENCHMARK(BM_WriteFormatted) ZENORA_XML_SIZES;
