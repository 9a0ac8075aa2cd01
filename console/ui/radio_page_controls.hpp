#pragma once

// The controls of the capsule communicator's and flight director's pages that belong to the
// radio and the flight documents: the seven radio channel buttons, the three document fields,
// the notes and their Clear button. Each is made from its control name and draws the core's
// state (console/core/radio.hpp, console/core/flight_director.hpp); the left and right arrow
// keys in the fields step the console list through the console window.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/radio.hpp"
#include "console/ui/instrument_factory.hpp"

namespace console {

// A toggle button choosing a radio channel ("xmitUHFCtl" ... "monHFCtl"). A press goes to the
// core, which lifts the button's partners; every channel button then shows the core's state.
class ChannelButton final : public QPushButton, public LiveItem {
    Q_OBJECT
public:
    ChannelButton(std::string_view name, QWidget* parent);
    mcc::RadioChannels::Button button() const { return button_; }
    // Every channel button under `root` shows the core's state again.
    static void syncAll(QWidget* root);
    void setUp() override { sync(); }
    void refresh(const mcc::Instruments&) override { sync(); }

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    mcc::RadioChannels::Button button_;
};

// A read-only field showing one flight document ("EditFieldFlightPlan", "EditFieldChecklist",
// "EditFieldEmergChecklist"). Every key is taken: the arrow keys step the console list and
// nothing else happens. Each text shown (the two mission modes' documents) keeps a page of its
// own, filled and laid out once: a new mode brings its page forward rather than refilling the
// field and laying it out again. The page on show changes at most once a display frame: a host
// that starts flights of the two modes in turn, many a frame, has the field follow the newest
// at the frame's end.
class DocumentField final : public QWidget, public LiveItem {
    Q_OBJECT
public:
    DocumentField(std::string_view name, QWidget* parent);
    int kind() const { return kind_; }
    // Shows the document of its kind as the core now holds it.
    void refresh();
    void refresh(const mcc::Instruments&) override { refresh(); }
    // The page on show, with the text shown (its selection is what Edit > Copy takes).
    QPlainTextEdit* shownPage() const { return kept_.back().page; }
    QString toPlainText() const { return shownPage()->toPlainText(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Kept {
        std::string text;
        QPlainTextEdit* page;
    };
    static constexpr std::size_t kKeptTexts = 2;

    // Brings the page of the core's text forward, made if it is new.
    void show(const std::string& text);

    int kind_;
    QStackedLayout* pages_;
    std::vector<Kept> kept_;  // the page on show last
    QTimer frame_;            // runs for a display frame after the page on show changed
    bool due_ = false;        // the core's text changed again within that frame
};

// The flight director's notes ("EditFieldNotes"): typing goes at the end of the notes, whatever
// the caret or selection (mcc::notesKey); the arrow keys step the console list.
class NotesField final : public QPlainTextEdit, public LiveItem {
    Q_OBJECT
public:
    explicit NotesField(QWidget* parent);
    void refresh();
    void refresh(const mcc::Instruments&) override { refresh(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Pasting and dropping would bypass the end-only rule.
    bool canInsertFromMimeData(const QMimeData*) const override { return false; }

private:
    void type(const QString& text);
};

// "Clear" under the notes ("BevelButtonClearNotes"): the notes become empty.
class ClearNotesButton final : public QPushButton {
    Q_OBJECT
public:
    explicit ClearNotesButton(QWidget* parent);
};

// The page items of these kinds: "radioChannelButton", "documentField", "notesField" and
// "clearNotesButton".
void registerRadioPageItems(InstrumentFactory& factory);

}  // namespace console
