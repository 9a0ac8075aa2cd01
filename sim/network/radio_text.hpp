#pragma once

// The text side of a radio window, alike in both programs: the received lines, the transmit
// field and the auto phrases of its popup, with the phrase editor's working rows. Who may send
// and what is heard is each program's own (MCCModule::RadioModel, mcc::RadioModel).

#include <cstdint>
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

    RadioText() : phrases{"Over", "Say Again", "Copy"} {}

    // Appends one line: `stamp` and "-" first when a stamp is given (the mission time).
    void appendLine(std::string_view text, std::string_view stamp = {});

    // The popup's item `index` chosen (0 the title, which does nothing): the transmit field
    // becomes the phrase and ": ". Answers whether the field changed.
    bool choosePhrase(std::size_t index);

    // Clear: the received lines, then the transmit field.
    void clear();

    std::string xmitText;              // the transmit field
    std::vector<std::string> phrases;  // the popup's items after the title
    const std::string& received() const { return received_; }
    // Grows with every change of the received lines, so a window redraws on change.
    std::uint64_t revision() const { return revision_; }

private:
    std::string received_;
    std::uint64_t revision_ = 0;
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
