#pragma once

// The radio window's state and behaviour (`RadioWin`): the astronaut's typed radio while the
// simulator hosts consoles. The window (sim/network/ui) shows these fields and calls these
// operations; it keeps nothing of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace MCCModule {

class RadioModel {
public:
    // The popup's title item, never a phrase.
    static constexpr std::string_view kPhraseTitle = "Auto Phrase List";
    static constexpr std::string_view kNotSent = " (not sent)";

    RadioModel();

    // Send, Return in the transmit field, Cmd+Return in the received area. Nothing at all
    // while the capsule cannot transmit. Otherwise "radio" + ",HF," or ",UHF," (the
    // transmitter switch) + "ASTRO-" (auto identification) + the typed text goes to the
    // logged-on consoles, the text is shown as a line and the field emptied. With no console
    // logged on nothing goes out: the line is marked "(not sent)" and the text kept.
    // Answers whether the message went out.
    bool send();

    // A console's radio text (channel "UHF", "HF" or "Intercom"). Shown when the capsule can
    // receive (link "go", a station at least at the edge of range) on UHF or HF with that
    // band's volume wheel below 8; otherwise, with the link down, the static sound plays.
    void radioRecv(std::string_view channel, std::string_view text);

    // Appends one line: the mission time and "-" first when time stamps are on.
    void radioDisplay(std::string_view text);

    // The popup's item `index` chosen (0 the title): the transmit field becomes the phrase
    // and ": ".
    void choosePhrase(std::size_t index);

    // Clear: both the received lines and the transmit field.
    void clear();

    std::string xmitText;                 // the transmit field
    std::vector<std::string> phrases;     // the popup's items after the title
    const std::string& received() const { return received_; }
    // Grows with every change of the received text, so the window redraws on change.
    std::uint64_t revision() const { return revision_; }

private:
    std::string received_;
    std::uint64_t revision_ = 0;
};

// The auto-phrase editor's working rows: a copy of the popup's phrases, edited, and written
// back on Done.
class PhraseEditor {
public:
    explicit PhraseEditor(const RadioModel& radio) : rows(radio.phrases) {}
    void add() { rows.emplace_back("NEW PHRASE"); }
    // Removes the selected row; nothing without a selection.
    void remove(int selected);
    // Done: the popup holds every row in order, unchanged (empty rows and repeats too).
    void apply(RadioModel& radio) const { radio.phrases = rows; }

    std::vector<std::string> rows;
};

}  // namespace MCCModule
