#include "sim/network/radio_text.hpp"

namespace zenora::radio {

void RadioText::appendLine(std::string_view text, std::string_view stamp) {
    if (!stamp.empty()) {
        received_ += stamp;
        received_ += '-';
    }
    received_ += text;
    received_ += '\n';
    ++revision_;
}

bool RadioText::choosePhrase(std::size_t index) {
    if (index == 0 || index > phrases.size()) return false;
    xmitText = phrases[index - 1] + ": ";
    return true;
}

void RadioText::clear() {
    received_.clear();
    xmitText.clear();
    ++revision_;
}

void PhraseEditor::remove(int selected) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= rows.size()) return;
    rows.erase(rows.begin() + selected);
}

}  // namespace zenora::radio
