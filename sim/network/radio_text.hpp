#pragma once

// The text side of a radio window, alike in both programs: the received lines, the transmit
// field and the auto phrases of its popup, with the phrase editor's working rows. Who may send
// and what is heard is each program's own (MCCModule::RadioModel, mcc::RadioModel).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zenora::radio {

class RadioText {
public:
    // The popup's title item, never a phrase.
    static constexpr std::string_view kPhraseTitle = "Auto Phrase List";
    // After a line whose text reached no one.
    static constexpr std::string_view kNotSent = " (not sent)";

    // The received lines are kept as a terminal keeps its scroll-back: the newest kMaxLines
    // lines, each cut after kMaxLineBytes bytes (at a whole character, kCutMark after it). A peer
    // that sends radio text without pause then costs a bounded memory and a bounded window.
    static constexpr std::size_t kMaxLines = 500;
    static constexpr std::size_t kMaxLineBytes = 1000;
    static constexpr std::string_view kCutMark = "\u2026";

    RadioText() : phrases{"Over", "Say Again", "Copy"} {}

    // Appends one line: `stamp` and "-" first when a stamp is given (the mission time). The
    // oldest line gives way beyond kMaxLines.
    void appendLine(std::string_view text, std::string_view stamp = {});
    // Appends one line stamped with the mission time `seconds` as `format` writes it. A run of
    // lines in one second (a peer's flood) writes the stamp once.
    void appendStampedLine(std::string_view text, std::int32_t seconds, std::string (*format)(std::int32_t));

    // The popup's item `index` chosen (0 the title, which does nothing): the transmit field
    // becomes the phrase and ": ". Answers whether the field changed.
    bool choosePhrase(std::size_t index);

    // Clear: the received lines, then the transmit field.
    void clear();

    std::string xmitText;              // the transmit field
    std::vector<std::string> phrases;  // the popup's items after the title
    // The kept lines, oldest first, each without its line end.
    const std::deque<std::string>& lines() const { return lines_; }
    // The kept lines as one text, each followed by a line feed.
    std::string received() const;
    // Grows with every change of the received lines, so a window redraws on change.
    std::uint64_t revision() const { return revision_; }

    // What a window has shown of the lines: it adds only the lines appended since.
    struct Shown {
        std::uint64_t clears = ~std::uint64_t{0};  // nothing shown yet
        std::uint64_t appended = 0;
    };
    // The number of newest lines a window that shows `shown` has to add, or kShowAll when it
    // must show all the kept lines afresh (a Clear since, or more lines appended than are
    // kept). Marks `shown` as up to date.
    static constexpr std::size_t kShowAll = ~std::size_t{0};
    std::size_t linesToShow(Shown& shown) const;

private:
    std::deque<std::string> lines_;
    std::uint64_t appended_ = 0;  // lines appended since the start, Clear or not
    std::uint64_t clears_ = 0;
    std::uint64_t revision_ = 0;
    // The last stamp written, of stampSeconds_ by stampFormat_.
    std::string stamp_;
    std::int32_t stampSeconds_ = 0;
    std::string (*stampFormat_)(std::int32_t) = nullptr;
};

// The auto-phrase editor's working rows: a copy of the popup's phrases, written back on Done.
class PhraseEditor {
public:
    explicit PhraseEditor(const RadioText& radio) : rows(radio.phrases) {}
    // Add: "NEW PHRASE" after the last row.
    void add() { rows.emplace_back("NEW PHRASE"); }
    // Delete: the selected row; nothing without a selection (negative or past the end).
    void remove(int selected);
    // Done: the popup holds every row in order, as it stands (empty rows and repeats too).
    void apply(RadioText& radio) const { radio.phrases = rows; }

    std::vector<std::string> rows;
};

}  // namespace zenora::radio
