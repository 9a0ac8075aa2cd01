/*
 * Stands in for the platform's sound, dialog, desktop and game input services, so code under test
 * runs without a device or a user. Sounds, dialogs and opened documents are recorded in public
 * lists, and replies come from queues and values the test fills beforehand. FakeServices installs
 * the four fakes together and puts the earlier set back when it ends.
 */
#include "tests/support/fake_services.hpp"

namespace testing_support {

void FakeSound::play(std::string_view name) {
    calls.push_back("play:" + std::string(name));
    playing_[std::string(name)] = true;
}

void FakeSound::loop(std::string_view name) {
    calls.push_back("loop:" + std::string(name));
    playing_[std::string(name)] = true;
}

void FakeSound::stop(std::string_view name) {
    calls.push_back("stop:" + std::string(name));
    finish(name);
}

void FakeSound::stopAll() {
    calls.emplace_back("stopAll");
    playing_.clear();
}

bool FakeSound::isPlaying(std::string_view name) const {
    const auto it = playing_.find(name);
    return it != playing_.end() && it->second;
}

int FakeSound::soundVolume(std::string_view name) const {
    const auto it = soundVolumes_.find(name);
    return it == soundVolumes_.end() ? 100 : it->second;
}

void FakeSound::finish(std::string_view name) {
    const auto it = playing_.find(name);
    // A name that was never played gets no entry, and nothing is added to calls, so a natural end
    // can be told from a stop.
    if (it != playing_.end()) it->second = false;
}

void FakeDialogs::showMessage(platform::MessageKind kind, std::string_view text, std::string_view detail) {
    messages.push_back({kind, std::string(text), std::string(detail)});
    if (whileShown) {
        // A copy, because whileShown may bring up another message, and the growing vector would
        // leave a reference dangling.
        const Message shown = messages.back();
        whileShown(shown);
    }
}

bool FakeDialogs::askYesNoWithIcon(platform::MessageKind icon, std::string_view question, std::string_view detail) {
    const bool answer = askYesNo(question, detail);
    // askYesNo has just appended nullopt for this question; replacing it keeps one icon per
    // question.
    questionIcons.back() = icon;
    return answer;
}

bool FakeDialogs::askYesNo(std::string_view question, std::string_view) {
    questions.emplace_back(question);
    questionIcons.emplace_back(std::nullopt);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::filesystem::path> FakeDialogs::chooseFileToOpen(std::string_view, std::string_view) {
    if (files.empty()) return std::nullopt;
    auto file = files.front();
    files.pop_front();
    return file;
}

std::optional<std::filesystem::path> FakeDialogs::chooseFileToSave(std::string_view, std::string_view suggestedName) {
    suggestedNames.emplace_back(suggestedName);
    // Open and save dialogs draw on the same queue, so a test fills files in the order both kinds
    // appear.
    return chooseFileToOpen({}, {});
}

bool FakeDesktop::openDocument(const std::filesystem::path& document) {
    opened.push_back(document);
    return openSucceeds;
}

int FakeGameInput::value(int device, int element) const {
    const auto it = values.find({device, element});
    return it == values.end() ? 0 : it->second;
}

// previous_ is read before the body installs pointers to this object's own members, so nested sets
// have to end in reverse order.
FakeServices::FakeServices() : previous_(platform::installedServices()) {
    platform::installServices({&sound, &dialogs, &desktop, &gameInput});
}

FakeServices::~FakeServices() { platform::installServices(previous_); }

}  // namespace testing_support
