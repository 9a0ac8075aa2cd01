#pragma once

// The console's radio window and its auto-phrase editor. The window shows the radio text that
// reaches this console and sends typed text on the channel chosen with the capsule
// communicator's channel buttons; both windows draw the core's radio state (console/core/
// radio.hpp) and forward their controls' input to it.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "console/core/radio.hpp"
#include "sim/network/ui/radio_lines_view.hpp"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace console {

class AutoPhraseEditor;

class RadioWindow final : public QWidget {
    Q_OBJECT
public:
    // A floating window above `owner` (the console window); created hidden.
    explicit RadioWindow(QWidget* owner = nullptr);

    // Send and Return in the transmit field.
    void send();
    // Draws the received lines and the transmit field from the core (a host's radio text
    // included, which the link puts there).
    void refresh();
    // Rebuilds the popup from the core's phrases, the title item selected.
    void refreshPhrases();
    // Edit: a fresh auto-phrase editor, modal.
    AutoPhraseEditor* openEditor();

    QLineEdit* xmitField() const { return xmitFld_; }
    QPlainTextEdit* recvField() const { return recvFld_; }
    QComboBox* phraseMenu() const { return autoPhraseCtl_; }
    QPushButton* sendButton() const { return sendCtl_; }
    QPushButton* clearButton() const { return clearCtl_; }
    QPushButton* editButton() const { return editCtl_; }
    AutoPhraseEditor* editor() const { return editor_; }

    // The left and right arrow keys in either field: +1 right, -1 left (the console list).
    std::function<void(int)> arrow;
    // Writes one message on the link (it drops it while logged off).
    std::function<void(std::string_view)> sendCommand;

signals:
    void shownChanged(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* xmitFld_ = nullptr;
    QPlainTextEdit* recvFld_ = nullptr;
    QComboBox* autoPhraseCtl_ = nullptr;
    QPushButton* sendCtl_ = nullptr;
    QPushButton* clearCtl_ = nullptr;
    QPushButton* editCtl_ = nullptr;
    QPointer<AutoPhraseEditor> editor_;
    std::unique_ptr<network::RadioLinesView> lines_;
};

// The phrases of the radio window's popup, edited in a list: Add, Delete, renaming in place
// (double-click or F2), then Done applies the list or Cancel (Escape, the close box) drops it.
class AutoPhraseEditor final : public QDialog {
    Q_OBJECT
public:
    explicit AutoPhraseEditor(RadioWindow& radio);

    void addRow();
    void deleteRow();
    // Done: the popup holds the rows in order, an edit still open included.
    void applyRows();

    QListWidget* list() const { return phraseList_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    RadioWindow& radio_;
    mcc::PhraseEditor rows_;  // the working copy, written back on Done
    QListWidget* phraseList_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace console
