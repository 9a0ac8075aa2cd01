// Every number a saved mission holds, at each end of the rule Open reads it with: a mission
// saved through File > Save Mission in one state of a flight (the countdown, the ascent, in
// orbit, the final descent, after the end), edited to one value on a limit, opened with File >
// Open and flown on for three minutes with Fast Fwd, as a user would. Open may refuse the file
// with a message; a file it takes flies on without a failure of the loop, and the document a
// save would write passes Open's rules at every minute and at the end.
//
// Each value at each end is flown in one of the states, the states taking turns; a value that
// only some states step is flown in those. Each state is flown in several ctest entries, each
// taking every n-th value, so `ctest -j` spreads them. A case that does not finish within its
// bound stops the program with its state, attribute and value printed.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/base/files.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/random.hpp"
#include "platform/base/text.hpp"
#include "platform/scene/asset_loader.hpp"
#include "platform/scene/assets/model_files.hpp"
#include "sim/app/commands.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/loop/loop_messages.hpp"
#include "sim/mission/files/checked_values.hpp"
#include "sim/panels/clock_panel.hpp"
#include "sim/panels/sequence2_panel.hpp"
#include "sim/state/panel_state.hpp"
#include "sim/scene3d/model/scene_update.hpp"
#include "tests/mission_flow/flow_fixture.hpp"
#include "tests/mission_flow/saved_values.hpp"
#include "tests/panels/panel_clicks.hpp"
#include "xml/container.hpp"
#include "xml/toolkit_globals.hpp"

namespace {

namespace g = globals;
namespace tm_ = trajectoryMethods;
namespace x = zenora::xml;
using zenora::equalsIgnoreCase;

// How long each opened mission flies on, in mission seconds, and the firings' step (Fast Fwd
// takes ten sub-steps of it per firing).
constexpr double kFlyOnS = 180;
constexpr double kFiringS = 0.05;
// A case takes about a second, the flight to the state of its save a few minutes, on a busy
// machine; one still running after its bound has hung.
constexpr auto kCaseBound = std::chrono::seconds(120);
constexpr auto kSaveBound = std::chrono::seconds(1200);

// Stops the whole program, naming the case, when a case runs past its bound: a loop that never
// ends cannot be failed from inside.
class HangGuard {
public:
    HangGuard()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!quit_) {
                  if (what_.empty()) {
                      changed_.wait(lock);
                  } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && !what_.empty() &&
                             std::chrono::steady_clock::now() >= deadline_) {
                      std::fprintf(stderr, "\nHUNG: %s did not finish within %lld s\n", what_.c_str(),
                                   static_cast<long long>(bound_.count()));
                      std::fflush(stderr);
                      std::_Exit(3);
                  }
              }
          }) {}
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // A case begins, to end within `bound` (its name printed if it does not); an empty name:
    // none runs.
    void watch(std::string what, std::chrono::seconds bound = kCaseBound) {
        {
            std::lock_guard lock(mutex_);
            what_ = std::move(what);
            bound_ = bound;
            deadline_ = std::chrono::steady_clock::now() + bound;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string what_;
    std::chrono::seconds bound_{};
    std::chrono::steady_clock::time_point deadline_;
    bool quit_ = false;
    std::thread thread_;
};

// The model loader of the program, reading each model and picture file once: every case
// builds the mission's world twice (Reset, then Open), and the files' decoding would cost most
// of its time. Each load gives a copy of the first reading, so what one flight changes in its
// shapes and pictures never reaches the next.
class ReadOnceLoader final : public scene::AssetLoader {
public:
    std::shared_ptr<scene::Shape> loadShape(const std::filesystem::path& file) override {
        return copyOf(shapes_, file, [this](const auto& f) { return files_.loadShape(f); });
    }
    std::shared_ptr<scene::Shape> shapeFromText(std::string_view objText, std::string_view what,
                                                std::string_view mtlText) override {
        return files_.shapeFromText(objText, what, mtlText);
    }
    std::shared_ptr<scene::Image> loadImage(const std::filesystem::path& file) override {
        return copyOf(images_, file, [this](const auto& f) { return files_.loadImage(f); });
    }

private:
    template <typename T, typename Read>
    static std::shared_ptr<T> copyOf(std::map<std::filesystem::path, std::shared_ptr<T>>& read,
                                     const std::filesystem::path& file, const Read& readFile) {
        auto found = read.find(file);
        if (found == read.end()) found = read.emplace(file, readFile(file)).first;
        return std::make_shared<T>(*found->second);
    }

    scene::assets::FileAssetLoader files_;
    std::map<std::filesystem::path, std::shared_ptr<scene::Shape>> shapes_;
    std::map<std::filesystem::path, std::shared_ptr<scene::Image>> images_;
};

// A state of a flight to save in: the default mission of `mode` from `startPoint`, flown for
// `flownS` mission seconds (or to its end when `toTheEnd`), then saved. With a `retroTime` the
// retrofire time is changed to it ("HH:MM:SS") through the clock panel's dialog right after
// the start, JETT RETRO is pressed once the retrofire has been judged good (its light green: an
// orbit start leaves the jettison to the astronaut), and the flight is flown into phase `into`
// before its `flownS`.
struct FlightState {
    const char* name;
    const char* mode;
    const char* startPoint;
    double flownS;
    bool toTheEnd = false;
    const char* retroTime = nullptr;
    g::FlightPhase into = g::FlightPhase::pad;
};

// The final descent: from the orbit, retrofire a minute after the start, the re-entry, then
// a few seconds under the drogue's height on the way down.
constexpr FlightState kStates[] = {
    {"Countdown", "Orbital", "Countdown", 30},
    {"Ascent", "Orbital", "Launch", 60},
    {"Orbit", "Orbital", "On Orbit", 60},
    {"Descent", "Orbital", "On Orbit", 5, false, "00:07:00", g::FlightPhase::descent},
    {"AfterTheEnd", "Sub-Orbital", "Launch", 0, true},
};

// Values that only some states step, flown in those (at each end of their rule) in place of the
// state their name gives them: the Earth's turn (ascent, orbit), the propellant a burn takes
// (ascent), the conic the orbit is flown on (orbit), the oscillation and the horizontal
// acceleration the descent carries (descent).
struct SteppedValue {
    const char* element;
    const char* attribute;
    std::vector<const char*> states;
};

const std::vector<SteppedValue> kSteppedValues = {
    {"planet", "orientationW", {"Ascent", "Orbit"}},
    {"planet", "orientationY", {"Ascent", "Orbit"}},
    {"spacecraft", "VehicleFuelMass", {"Ascent"}},
    {"vehicleState", "orbitalSemiLatus", {"Orbit"}},
    {"vehicleState", "orbitalEcc", {"Orbit"}},
    {"vehicleState", "reentryAmplitude", {"Descent"}},
    {"vehicleState", "reentryAmplitudeFactor", {"Descent"}},
    {"vehicleState", "accelerationX", {"Descent"}},
};

// One edited file: every `attribute` of the elements named `element` set to `value`.
struct ValueCase {
    std::string element;
    std::string attribute;
    std::string value;

    std::string name() const { return "<" + element + "> " + attribute + "=\"" + value + "\""; }
};

// A limit as the writer writes a number: whole numbers in plain digits.
std::string limitText(double limit) {
    if (std::abs(limit) < 1e15 && limit == std::trunc(limit)) return zenora::formatInt(static_cast<long long>(limit));
    return zenora::formatDouble(limit);
}

// Each numeric attribute of the document (one case for every element name and attribute) at
// each finite end of its row, and the random generator's place at its most draws, in
// document order.
std::vector<ValueCase> casesOf(const x::XML2Element& root) {
    std::vector<ValueCase> cases;
    std::set<std::pair<std::string, std::string>> seen;
    const std::function<void(const x::XML2Element&)> walk = [&](const x::XML2Element& element) {
        for (std::int32_t i = 1; i <= element.attributeCount(); ++i) {
            const std::string attribute = element.getAttribute(i)->getName();
            if (!seen.emplace(zenora::asciiLower(element.getName()), zenora::asciiLower(attribute)).second) continue;
            const auto* rule = missionSaveMethods::valueRuleFor(element.getName(), attribute);
            if (rule == nullptr) continue;
            if (rule->kind == missionSaveMethods::RuleKind::randomPlace) {
                cases.push_back({element.getName(), attribute, "1:" + std::to_string(zenora::kMostDraws)});
            }
            if (rule->kind != missionSaveMethods::RuleKind::number) continue;
            for (double end : {rule->lowest, rule->highest}) {
                if (std::isfinite(end)) cases.push_back({element.getName(), attribute, limitText(end)});
            }
        }
        for (std::int32_t i = 1; i <= element.elementCount(); ++i) walk(*element.getElement(i));
    };
    walk(root);
    return cases;
}

// Which state flies a case: every value at each end is flown in one of the states, the states
// taking turns by the case's name, so that the table stays within a few minutes of the
// sanitizers' build (a case costs about a second there: the Reset and the Open each build the
// mission's world). A value whose element the chosen state's file lacks (a part or event that
// only one state has) is not flown.
int stateFlying(const ValueCase& edit) {
    unsigned sum = 0;
    for (char c : zenora::asciiLower(edit.element + " " + edit.attribute + " " + edit.value)) {
        sum = sum * 31 + static_cast<unsigned char>(c);
    }
    return static_cast<int>(sum % std::size(kStates));
}

// Whether state `stateIndex` flies a case: the states that step its value, or else the one its
// name gives it.
bool flies(const ValueCase& edit, int stateIndex) {
    for (const SteppedValue& stepped : kSteppedValues) {
        if (!equalsIgnoreCase(stepped.element, edit.element) || !equalsIgnoreCase(stepped.attribute, edit.attribute)) {
            continue;
        }
        for (const char* state : stepped.states) {
            if (equalsIgnoreCase(state, kStates[stateIndex].name)) return true;
        }
        return false;
    }
    return stateFlying(edit) == stateIndex;
}

// The document's text with the case's value in every place it names.
std::string editedText(const std::string& text, const ValueCase& edit) {
    x::XML2Container document(text);
    const std::function<void(x::XML2Element&)> walk = [&](x::XML2Element& element) {
        if (equalsIgnoreCase(element.getName(), edit.element)) {
            for (std::int32_t i = 1; i <= element.attributeCount(); ++i) {
                const auto attribute = element.getAttribute(i);
                if (equalsIgnoreCase(attribute->getName(), edit.attribute)) attribute->setData(edit.value);
            }
        }
        for (std::int32_t i = 1; i <= element.elementCount(); ++i) walk(*element.getElement(i));
    };
    walk(document);
    return document.getXML2String();
}

// The state and which of its shards: every kShards-th case from the shard's own. The build
// gives the count, as it makes a ctest entry for each shard of each state.
using Shard = std::tuple<int, int>;
constexpr int kShards = ZENORA_VALUE_SHARDS;

class SavedValueLimits : public flow::FlowTest, public ::testing::WithParamInterface<Shard> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        scene::installAssetLoader(&loader);
        openProgram();
        x::XML2ToolkitGlobals::useXML2Formatting = true;
    }

    static bool flying() { return equalsIgnoreCase(g::status, "on") || equalsIgnoreCase(g::status, "fast"); }

    // Firings kFiringS apart while the mission flies and `more` holds, Fast Fwd pressed whenever
    // it is offered off the pad, the 3D picture brought up to date after each firing as the
    // display's redraw does; `afterFiring` sees every firing.
    void fly(const std::function<bool()>& more, const std::function<void()>& afterFiring = {}) {
        for (int i = 0; i < 1'000'000 && flying() && more(); ++i) {
            if (equalsIgnoreCase(g::status, "on") && !equalsIgnoreCase(trajectoryMethods::trajectoryState, "pad") &&
                app::menu().item("SimulationFastFwd").enabled) {
                app::SimulationFastFwd();
            }
            windows.clock.advance(kFiringS);
            zno3DGlobals::updatePicture();
            g::mlt->fire();
            if (afterFiring) afterFiring();
        }
    }

    void reset() {
        services.dialogs.answers = {true};
        app::SimulationReset();
        services.dialogs.answers.clear();
        services.dialogs.messages.clear();
        log.clear();
    }

    // The text of the mission as File > Save Mission writes it in `state`.
    std::string savedIn(const FlightState& state) {
        zenora::random().seed(kSeed);
        windows.clock.set(0.0);
        startupCode::setupDefaultMission(state.mode, state.startPoint);
        EXPECT_TRUE(app::SimulationRun());
        if (state.retroTime != nullptr) {
            const zenora::panels::RetroTimeChange change = zenora::panels::changeRetroTime(state.retroTime);
            EXPECT_TRUE(change.accepted) << change.message;
            fly([&] { return !tm_::trajectoryState.is(state.into); },
                [] {
                    if (equalsIgnoreCase(zenora::seq1Panel.fireRetroIndStatus, "green") && !g::marked(g::retroJettTime)) {
                        panel_testing::click(zenora::panels::seq2Table(), "jettRetroSw");
                    }
                });
            if (!tm_::trajectoryState.is(state.into)) {
                ADD_FAILURE() << "the flight is " << tm_::trajectoryState.text() << " at second " << g::currTime
                              << ": " << g::endMissionReason;
                reset();
                return {};
            }
        }
        const int from = g::currTime;
        fly([&] { return state.toTheEnd || g::currTime < from + state.flownS; });
        const auto file = folder_ / (std::string(state.name) + ".xml");
        services.dialogs.files = {file};
        EXPECT_TRUE(app::commandHandlers().at("FileSaveMission")());
        if (!state.toTheEnd) runFor(g::holdPhraseWaitLimitS + 0.5);
        EXPECT_EQ(g::status, state.toTheEnd ? "end" : "pause");
        reset();
        return x::XML2ToolkitGlobals::latin1ToUtf8(zenora::readWholeFile(file));
    }

    // What went wrong when the mission of `text` is opened and flown on, empty when nothing
    // did; "refused: ..." when Open refused the file.
    std::string openAndFlyOn(const std::string& text) {
        const auto file = folder_ / "Edited.xml";
        testing_support::writeText(file, x::XML2ToolkitGlobals::utf8ToLatin1(text));
        services.dialogs.files = {file};
        app::commandHandlers().at("FileOpenMissionProfile")();
        if (g::status != "pause" && g::status != "end") {
            return "refused: " + (services.dialogs.messages.empty() ? std::string("(no message)")
                                                                    : services.dialogs.messages.front().text);
        }
        std::string fault;
        if (!services.dialogs.messages.empty()) fault = "opened with a message: " + services.dialogs.messages.front().text;
        flow::SaveWatch saves;
        saves();
        if (g::status == "pause") {
            app::SimulationHold();
            const int from = g::currTime;
            fly([from] { return g::currTime < from + kFlyOnS; }, [&saves] { saves(); });
        }
        saves.atEnd();
        for (const loopMessages::Message& m : loopMessages::take()) {
            if (fault.empty()) fault = "the loop stopped: " + m.text + " " + m.detail;
        }
        if (fault.empty() && !saves.firstRefusal().empty()) {
            fault = "save refused at " + saves.firstRefusal() + " (" + std::to_string(saves.refusedChecks()) + " of " +
                    std::to_string(saves.checks()) + " checks)";
        }
        if (g::status == "pause" || g::status == "end" || flying()) return fault;
        return fault.empty() ? "the flight stands at status \"" + g::status + "\"" : fault;
    }

    ReadOnceLoader loader;
    HangGuard guard;
};

TEST_P(SavedValueLimits, EveryValueOnALimitOfItsRuleFliesOnAndSaves) {
    const auto [stateIndex, shard] = GetParam();
    const FlightState& state = kStates[stateIndex];
    guard.watch(std::string("the save in the ") + state.name, kSaveBound);
    const std::string saved = savedIn(state);
    ASSERT_FALSE(saved.empty());
    const auto root = x::XML2Container(saved).getElement(1);
    ASSERT_NE(root, nullptr);
    const std::vector<ValueCase> cases = casesOf(*root);

    // The file as saved: opens and flies on (the table's cases would all be refused otherwise).
    guard.watch(std::string(state.name) + ", the file as saved");
    ASSERT_EQ(openAndFlyOn(saved), "");
    reset();

    std::vector<std::string> faults;
    int taken = 0;
    int refused = 0;
    int asSaved = 0;
    const std::string unedited = x::XML2Container(saved).getXML2String();
    for (std::size_t i = static_cast<std::size_t>(shard); i < cases.size(); i += kShards) {
        const ValueCase& edit = cases[i];
        if (!flies(edit, stateIndex)) continue;
        const std::string text = editedText(saved, edit);
        // Every place already holds the value: the file as saved, flown above.
        if (text == unedited) {
            ++asSaved;
            continue;
        }
        guard.watch(std::string(state.name) + ": " + edit.name());
        const std::string fault = openAndFlyOn(text);
        if (fault.starts_with("refused: ")) {
            ++refused;
        } else {
            ++taken;
            if (!fault.empty()) faults.push_back(edit.name() + ": " + fault);
        }
        reset();
    }
    guard.watch("");
    std::printf("%s, shard %d of %d: %d values opened and flown on, %d refused by Open, %d as saved, %zu faults\n",
                state.name, shard + 1, kShards, taken, refused, asSaved, faults.size());
    EXPECT_GT(taken, refused) << "Open takes most values on a limit of their rule";
    for (const std::string& fault : faults) ADD_FAILURE() << state.name << ": " << fault;
}

std::string shardName(const ::testing::TestParamInfo<Shard>& info) {
    return std::string(kStates[std::get<0>(info.param)].name) + "_" + std::to_string(std::get<1>(info.param) + 1);
}

INSTANTIATE_TEST_SUITE_P(States, SavedValueLimits,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kStates))),
                                            ::testing::Range(0, kShards)),
                         shardName);

}  // namespace
