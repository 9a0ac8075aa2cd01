#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/services.hpp"

namespace testing_support {

// Records every call so a test can check what the core asked of the platform, in order.
class FakeSound final : public platform::SoundService {
public:
    void play(std::string_view name) override;
    void loop(std::string_view name) override;
    void stop(std::string_view name) override;
    void stopAll() override;
    bool isPlaying(std::string_view name) const override;
    void setSoundVolume(std::string_view name, int volume) override { soundVolumes_[std::string(name)] = volume; }
    int soundVolume(std::string_view name) const override;
    void setVolume(int volume) override { volume_ = volume; }
    int volume() const override { return volume_; }

    // "play:name", "loop:name", "stop:name", "stopAll".
    std::vector<std::string> calls;
    // Ends a sound as if its length had passed.
    void finish(std::string_view name);

private:
    std::map<std::string, bool, std::less<>> playing_;
    std::map<std::string, int, std::less<>> soundVolumes_;
    int volume_ = 200;
};

class FakeDialogs final : public platform::DialogService {
public:
    void showMessage(platform::MessageKind kind, std::string_view text, std::string_view detail) override;
    bool askYesNo(std::string_view question, std::string_view detail) override;
    // Recorded and answered like askYesNo (true stands for OK).
    bool askOkCancel(std::string_view question, std::string_view detail) override { return askYesNo(question, detail); }
    // Recorded with their icon in questionIcons, and answered like askYesNo.
    bool askYesNoWithIcon(platform::MessageKind icon, std::string_view question, std::string_view detail) override;
    bool askOkCancelWithIcon(platform::MessageKind icon, std::string_view question, std::string_view detail) override {
        return askYesNoWithIcon(icon, question, detail);
    }
    std::optional<std::filesystem::path> chooseFileToOpen(std::string_view title,
                                                           std::string_view filter) override;
    std::optional<std::filesystem::path> chooseFileToSave(std::string_view title,
                                                           std::string_view suggestedName) override;

    struct Message {
        platform::MessageKind kind;
        std::string text;
        std::string detail;
    };
    std::vector<Message> messages;
    // Runs while a message is on screen, before it is answered, as a real box runs the
    // program's events until the user clicks OK.
    std::function<void(const Message&)> whileShown;
    std::vector<std::string> questions;
    // The icon of each question, in step with `questions`; nullopt for a question with its usual icon.
    std::vector<std::optional<platform::MessageKind>> questionIcons;
    // Answers given in order; "no" once they run out.
    std::deque<bool> answers;
    // Files chosen in order; cancelled once they run out.
    std::deque<std::filesystem::path> files;
    // The name each save dialog was opened with, in order.
    std::vector<std::string> suggestedNames;
};

class FakeDesktop final : public platform::DesktopService {
public:
    bool openDocument(const std::filesystem::path& document) override;
    std::string ownerName() const override { return owner; }
    void setStatusText(std::string_view text) override { statusTexts.emplace_back(text); }

    std::string owner;
    bool openSucceeds = true;
    std::vector<std::filesystem::path> opened;
    std::vector<std::string> statusTexts;
};

class FakeGameInput final : public platform::GameInputService {
public:
    void poll() override { ++polls; }
    std::vector<platform::GameInputDevice> devices() const override { return deviceList; }
    int value(int device, int element) const override;

    std::vector<platform::GameInputDevice> deviceList;
    std::map<std::pair<int, int>, int> values;
    int polls = 0;
};

// Installs a full set of fakes for the life of a test and removes them afterwards.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeSound sound;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeGameInput gameInput;

private:
    platform::Services previous_;
};

}  // namespace testing_support
