/*
 * Keeps the newest radio lines and the counters that let a window add only what it lacks. Stamped
 * lines also go through appendLine, so the limits and counters hold for both kinds. clear empties
 * the lines but leaves appended_ running, and linesToShow notices it by clears_.
 */
#include "sim/network/radio_text.hpp"

#include "platform/base/utf8.hpp"

namespace zenora::radio {

void RadioText::appendLine(std::string_view text, std::string_view stamp) {
    std::string line;
    line.reserve(stamp.size() + 1 + text.size());
    if (!stamp.empty()) {
        line += stamp;
        line += '-';
    }
    line += text;
    // The limit covers the stamp too; the cut mark comes on top of it.
    if (line.size() > kMaxLineBytes) {
        line.resize(zenora::utf8Prefix(line, kMaxLineBytes));
        line += kCutMark;
    }
    if (lines_.size() >= kMaxLines) lines_.pop_front();
    lines_.push_back(std::move(line));
    ++appended_;
    ++revision_;
}

void RadioText::appendStampedLine(std::string_view text, std::int32_t seconds, std::string (*format)(std::int32_t)) {
    // stampFormat_ starts null, so the first call formats even at second 0.
    if (format != stampFormat_ || seconds != stampSeconds_) {
        stamp_ = format(seconds);
        stampSeconds_ = seconds;
        stampFormat_ = format;
    }
    appendLine(text, stamp_);
}

std::string RadioText::received() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

std::size_t RadioText::linesToShow(Shown& shown) const {
    // Compared before shown is overwritten. With 500 lines kept, 10 shown and 13 appended gives 3;
    // 511 appended gives 501, more than are kept, so kShowAll.
    const bool afresh = shown.clears != clears_ || appended_ - shown.appended > lines_.size();
    const std::uint64_t added = appended_ - shown.appended;
    shown = {clears_, appended_};
    return afresh ? kShowAll : static_cast<std::size_t>(added);
}

bool RadioText::choosePhrase(std::size_t index) {
    if (index == 0 || index > phrases.size()) return false;
    xmitText = phrases[index - 1] + ": ";
    return true;
}

void RadioText::clear() {
    lines_.clear();
    ++clears_;
    xmitText.clear();
    ++revision_;
}

void PhraseEditor::remove(int selected) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= rows.size()) return;
    rows.erase(rows.begin() + selected);
}

}  // namespace zenora::radio
