/*
 * Checks the WAV length reader on files built in memory, and the Qt sound service on files in a
 * temporary program folder. The fixture points the global program folder at that temporary one,
 * writes two good sounds and a bad one, and hands the service a clock that moves only when a test
 * advances it. Tests then play, loop or stop sounds, advance the clock and ask what is playing, so
 * the answers rest on sound lengths and not on an audio device. Trace lines from the service are
 * collected, and several tests require that there be none.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/clock.hpp"
#include "platform/base/data_folder.hpp"
#include "platform/qt/sound_service.hpp"
#include "platform/qt/wav_length.hpp"
#include "tests/platform_qt/qt_app.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Registered while statics are initialised, so it is in place before the tests run. GoogleTest
// takes ownership of the pointer, and nothing here may delete it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// A mono 16-bit WAV file of a tone, `seconds` long at `rate` samples per second.
std::string wav(double seconds, int rate = 8000, bool withListChunk = false) {
    // The fraction of a sample is dropped: 1.25 s at 22050 gives 27562, not 27562.5, which is why
    // that length is compared to 1e-4 only.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const auto v = static_cast<std::int16_t>((i % 40) < 20 ? 8000 : -8000);
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
    // PCM, one channel, the rate, the bytes per second, 2 bytes per sample frame and 16 bits: 16
    // bytes in all, the size written before them.
    std::string fmt = u16(1) + u16(1) + u32(static_cast<std::uint32_t>(rate)) +
                      u32(static_cast<std::uint32_t>(rate * 2)) + u16(2) + u16(16);
    std::string chunks = "fmt " + u32(16) + fmt;
    // The declared size leaves out the padding byte, so a reader that steps exactly 3 bytes on
    // misses the start of the data chunk.
    if (withListChunk) chunks += "LIST" + u32(3) + "abc" + std::string(1, '\0');  // odd size, padded
    chunks += "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WavLength, FromTheFormatAndDataChunks) {
    EXPECT_NEAR(*platform::qt::wavLengthS(wav(0.5)), 0.5, 1e-9);
    EXPECT_NEAR(*platform::qt::wavLengthS(wav(1.25, 22050, true)), 1.25, 1e-4);
    std::string cut = wav(1.0);
    cut.resize(cut.size() / 2);  // data cut short: what is there
    // The headers take 44 bytes and a second takes 16000. The 16044 bytes are cut to 8022, which
    // leaves 7978 of data, or about 0.4986 s, although the data chunk still declares 16000.
    EXPECT_NEAR(*platform::qt::wavLengthS(cut), (cut.size() - 44) / 16000.0, 1e-9);
    EXPECT_FALSE(platform::qt::wavLengthS("not a sound at all"));
    EXPECT_FALSE(platform::qt::wavLengthS(""));
    std::string noFormat = wav(0.5);
    // Offset 12 is the name of the format chunk, after RIFF, the size and WAVE. The new name is as
    // long as the old, so no later byte moves.
    noFormat.replace(12, 4, "junk");
    EXPECT_FALSE(platform::qt::wavLengthS(noFormat));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = zenora::programFolder();
        zenora::setProgramFolder(folder_.path());
        // Asked for after the program folder is set, so that the sounds land in the temporary
        // folder.
        const auto data = zenora::dataFolder();
        std::filesystem::create_directories(data / "sounds");
        std::filesystem::create_directories(data / "sounds-comm");
        testing_support::writeText(data / "sounds" / "alarmSnd.wav", wav(0.5));
        testing_support::writeText(data / "sounds-comm" / "tMinus.wav", wav(1.0));
        testing_support::writeText(data / "sounds" / "broken.wav", "RIFF....WAVEjunk");
        sound_.setTrace([this](std::string_view line) { traces_.emplace_back(line); });
    }
    void TearDown() override { zenora::setProgramFolder(previous_); }

    testing_support::TempFolder folder_;
    std::filesystem::path previous_;
    // Declared before the service that holds its address, so it is built first and destroyed last.
    zenora::ManualClock clock_;
    platform::qt::QtSoundService sound_{&clock_};
    std::vector<std::string> traces_;
};

TEST_F(SoundTest, PlayingStateFollowsTheSoundsLength) {
    EXPECT_FALSE(sound_.isPlaying("alarmSnd"));
    sound_.play("alarmSnd");
    QCoreApplication::processEvents();  // the device may or may not open; the state does not care
    EXPECT_TRUE(sound_.isPlaying("alarmSnd"));
    clock_.advance(0.45);
    EXPECT_TRUE(sound_.isPlaying("alarmSnd"));
    clock_.advance(0.1);
    EXPECT_FALSE(sound_.isPlaying("alarmSnd"));

    sound_.play("ALARMSND");  // names ignore letter case on disk
    EXPECT_TRUE(sound_.isPlaying("ALARMSND"));
    sound_.stop("ALARMSND");
    EXPECT_FALSE(sound_.isPlaying("ALARMSND"));

    sound_.play("sounds-comm/tMinus");  // a radio phrase by its folder
    clock_.advance(0.9);
    EXPECT_TRUE(sound_.isPlaying("sounds-comm/tMinus"));
    // The second play comes at 0.9 s of a 1.0 s sound. After another 0.9 s it still plays, which
    // it would not if the first start still counted; at 1.1 s it is over.
    sound_.play("sounds-comm/tMinus");  // playing again starts over
    clock_.advance(0.9);
    EXPECT_TRUE(sound_.isPlaying("sounds-comm/tMinus"));
    clock_.advance(0.2);
    EXPECT_FALSE(sound_.isPlaying("sounds-comm/tMinus"));
    EXPECT_TRUE(traces_.empty());
}

TEST_F(SoundTest, LoopsPlayUntilStopped) {
    sound_.loop("alarmSnd");
    clock_.advance(60);
    EXPECT_TRUE(sound_.isPlaying("alarmSnd"));
    sound_.play("sounds-comm/tMinus");
    sound_.stopAll();
    EXPECT_FALSE(sound_.isPlaying("alarmSnd"));
    EXPECT_FALSE(sound_.isPlaying("sounds-comm/tMinus"));
    sound_.loop("alarmSnd");
    sound_.play("alarmSnd");  // a plain play ends the looping
    clock_.advance(1);
    EXPECT_FALSE(sound_.isPlaying("alarmSnd"));
}

TEST_F(SoundTest, CopiesPlayOnTheirOwnWithTheirOwnVolume) {
    // No file bears these full names: the part before the @ finds alarmSnd.wav, and each full name
    // has a playing state and a volume of its own.
    sound_.loop("alarmSnd@pitchUpL");
    sound_.play("alarmSnd@yawLeftL");
    EXPECT_FALSE(sound_.isPlaying("alarmSnd"));
    EXPECT_TRUE(sound_.isPlaying("alarmSnd@pitchUpL"));
    clock_.advance(1);
    EXPECT_FALSE(sound_.isPlaying("alarmSnd@yawLeftL"));
    EXPECT_TRUE(sound_.isPlaying("alarmSnd@pitchUpL"));
    sound_.stop("alarmSnd@pitchUpL");
    EXPECT_FALSE(sound_.isPlaying("alarmSnd@pitchUpL"));

    EXPECT_EQ(sound_.soundVolume("alarmSnd@pitchUpL"), 100);
    sound_.setSoundVolume("alarmSnd@pitchUpL", 90);
    sound_.setSoundVolume("alarmSnd@rollLeftL", 150);  // not loaded yet: kept, clamped
    EXPECT_EQ(sound_.soundVolume("alarmSnd@pitchUpL"), 90);
    EXPECT_EQ(sound_.soundVolume("alarmSnd@rollLeftL"), 100);
    EXPECT_EQ(sound_.soundVolume("alarmSnd"), 100);
    EXPECT_TRUE(traces_.empty());
}

TEST_F(SoundTest, AMachineWithoutAudioIsToldSoOnceNotOncePerSound) {
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio output";
    // Static because a handler passed as a plain function pointer cannot capture; cleared in case
    // the test runs more than once in a process.
    static std::vector<std::string> qtMessages;
    qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        qtMessages.push_back(text.toStdString());
    });
    // Standard error into a file for the while.
    std::fflush(stderr);
    // Swapping the descriptor itself catches whatever the process writes to standard error,
    // through any stream. The duplicate is what puts it back.
    const int savedError = dup(STDERR_FILENO);
    const std::filesystem::path errorFile = folder_.path() / "stderr.txt";
    const int fileFd = ::open(errorFile.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    dup2(fileFd, STDERR_FILENO);

    for (int i = 0; i < 3; ++i) {
        sound_.play("alarmSnd");
        sound_.loop("alarmSnd@copy" + std::to_string(i));
        sound_.play("sounds-comm/tMinus");
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(sound_.isPlaying("alarmSnd@copy2")) << "silent, but playing as far as the program can tell";

    // Flushed before the swap back, or buffered text would miss the file. The swap comes before
    // the ASSERT below, which returns early on failure.
    std::fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    ::close(fileFd);
    qInstallMessageHandler(previous);
    std::ifstream in(errorFile);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The text after the macro is evaluated only on failure, so front() is not reached while the
    // vector is empty.
    EXPECT_TRUE(qtMessages.empty()) << qtMessages.size() << " messages from Qt, the first: " << qtMessages.front();
    const std::string message = platform::qt::kNoAudioDeviceMessage;
    const auto first = said.find(message);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(message, first + 1), std::string::npos) << "said more than once:\n" << said;
}

TEST_F(SoundTest, MissingSoundsAreSilentAndReportedOnce) {
    for (int i = 0; i < 3; ++i) {
        sound_.play("chopperSnd");
        sound_.loop("chopperSnd");
        EXPECT_FALSE(sound_.isPlaying("chopperSnd"));
    }
    sound_.stop("chopperSnd");
    sound_.play("broken");
    // Seen from the sounds folder this path leads to an existing file, yet it does not play and
    // adds the third trace.
    sound_.play("../sounds/alarmSnd");
    EXPECT_FALSE(sound_.isPlaying("../sounds/alarmSnd"));
    // Six requests for chopperSnd and its stop add one line together. Being an ASSERT, this also
    // guards the indexing below.
    ASSERT_EQ(traces_.size(), 3u);
    EXPECT_EQ(traces_[0], "sound chopperSnd not found");
    EXPECT_EQ(traces_[1], "sound broken is not a readable WAV file");
}

TEST_F(SoundTest, ProgramVolumeIsClampedToTheByteScale) {
    EXPECT_EQ(sound_.volume(), 255);
    // Both ends, their neighbours and the middle. This scale runs to 255, while the volume of a
    // single sound runs to 100.
    for (int v : {0, 1, 128, 254, 255}) {
        sound_.setVolume(v);
        EXPECT_EQ(sound_.volume(), v);
    }
    sound_.setVolume(300);
    EXPECT_EQ(sound_.volume(), 255);
    sound_.setVolume(-5);
    EXPECT_EQ(sound_.volume(), 0);
    sound_.play("alarmSnd");  // silent by volume, still playing
    EXPECT_TRUE(sound_.isPlaying("alarmSnd"));
}

}  // namespace
