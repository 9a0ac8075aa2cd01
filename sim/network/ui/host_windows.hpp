#pragma once

// The radio window, its auto-phrase editor and the connected-consoles window, with the
// NetworkWindows the menu commands reach them through. The windows draw the core's state
// (RadioModel, ConsoleHost) and forward input; closing a window ends it, hiding keeps it.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "sim/network/network_windows.hpp"
#include "sim/network/radio.hpp"
#include "sim/network/ui/radio_lines_view.hpp"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace network {

class RadioWindow final : public QWidget {
    Q_OBJECT
public:
    explicit RadioWindow(QWidget* parent = nullptr);

    MCCModule::RadioModel& model() { return model_; }
    // A console's radio text, shown as the capsule's radio hears it.
    void radioRecv(std::string_view channel, std::string_view text);
    // Redraws the fields from the model.
    void refresh();

    QLineEdit* xmitField() const { return xmitFld_; }
    QPlainTextEdit* recvField() const { return recvFld_; }
    QComboBox* phraseMenu() const { return autoPhraseCtl_; }
    QPushButton* sendButton() const { return sendCtl_; }
    QPushButton* clearButton() const { return clearCtl_; }
    QPushButton* editButton() const { return editCtl_; }
    void send();
    // Rebuilds the popup from the model's phrases, the title item selected.
    void refreshPhrases();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MCCModule::RadioModel model_;
    QPlainTextEdit* recvFld_ = nullptr;
    QLineEdit* xmitFld_ = nullptr;
    QComboBox* autoPhraseCtl_ = nullptr;
    QPushButton* editCtl_ = nullptr;
    QPushButton* clearCtl_ = nullptr;
    QPushButton* sendCtl_ = nullptr;
    std::unique_ptr<RadioLinesView> lines_;
};

// The auto-phrase editor: a modal dialog over the radio window's phrases.
class AutoPhraseEditor final : public QDialog {
    Q_OBJECT
public:
    explicit AutoPhraseEditor(RadioWindow& radio);
    QListWidget* list() const { return phraseList_; }
    void addRow();
    void deleteRow();
    // Done: the rows become the radio window's phrases.
    void applyRows();

private:
    RadioWindow& radio_;
    MCCModule::PhraseEditor rows_;
    QListWidget* phraseList_ = nullptr;
};

// The consoles logged on: controller name and IP address.
class ConsoleClientsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ConsoleClientsWindow(QWidget* parent = nullptr);
    QTreeWidget* list() const { return consoleClientFld_; }
    // Rebuilds the rows from the host's consoles.
    void refreshList();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidget* consoleClientFld_ = nullptr;
};

// The windows as the menu commands and the host reach them. The callbacks tell the
// application that a window was closed by its own close box (to clear the menu's check).
class QtNetworkWindows final : public MCCModule::NetworkWindows {
public:
    ~QtNetworkWindows() override;
    void setRadioVisible(bool visible) override;
    void setConsolesWindowOpen(bool open) override;

    // A console's radio text for the radio window (the host checks that it is on screen).
    void radioRecv(std::string_view channel, std::string_view text);
    // The host's list changed: the open consoles window follows.
    void consolesChanged();

    RadioWindow* radioWindow() const { return radio_; }
    ConsoleClientsWindow* consolesWindow() const { return consoles_; }

    std::function<void()> radioClosed;
    std::function<void()> consolesClosed;

private:
    QPointer<RadioWindow> radio_;
    QPointer<ConsoleClientsWindow> consoles_;
};

}  // namespace network
