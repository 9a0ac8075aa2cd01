/*
 * Runs the radio window and the editor of its ready-made phrases on top of the core's radio model.
 * In the window, each control writes to the model and refresh then draws the model back into the
 * two text fields. The editor works on a copy in which list row n stands for entry n of rows_, and
 * each handler keeps the two in step. Only applyRows writes the copy to the model, after which the
 * window rebuilds its popup.
 */
#include "console/ui/radio_window.hpp"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "console/core/console_state.hpp"
#include "console/core/radio.hpp"

namespace console {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont dejaVu(int pixels) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

// Returns the widget so that it can be created, placed and stored in one expression.
template <class W>
W* place(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* caption(QWidget* parent, const char* text, int left, int top) {
    auto* label = place(new QLabel(QString::fromLatin1(text), parent), left, top, 60, 16);
    label->setFont(dejaVu(10));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// The left and right arrow keys step the console list: +1, -1, or 0 for any other key.
int arrowOf(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Right) return +1;
    if (key->key() == Qt::Key_Left) return -1;
    return 0;
}

// A list whose open cell edit can be committed from outside (Done while a cell is edited).
class PhraseList final : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Committing writes the editor's text into its item, which raises itemChanged and so updates
    // the working copy. NoHint closes the editor without opening one on another row. With no edit
    // open, nothing happens.
    void commitOpenEdit() {
        if (QWidget* open = indexWidget(currentIndex())) {
            commitData(open);
            closeEditor(open, QAbstractItemDelegate::NoHint);
        }
    }
};

}  // namespace

RadioWindow::RadioWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("Radio"));
    setFixedSize(446, 335);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(30, 30, 30));
    setPalette(background);

    // Created in tab order.
    xmitFld_ = place(new QLineEdit(this), 20, 207, 406, 44);
    xmitFld_->setFont(dejaVu(12));
    xmitFld_->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; border: 1px solid #808080; }"));
    // Both text fields handle key presses themselves, so the window sees them only through this
    // filter.
    xmitFld_->installEventFilter(this);
    caption(this, "Transmit", 20, 172);
    caption(this, "Receive", 20, 14);
    sendCtl_ = place(new QPushButton(QStringLiteral("Send"), this), 346, 295, 80, 20);
    sendCtl_->setAutoDefault(false);
    autoPhraseCtl_ = place(new QComboBox(this), 20, 262, 306, 20);
    autoPhraseCtl_->setFont(dejaVu(12));
    recvFld_ = place(new QPlainTextEdit(this), 20, 42, 406, 118);
    recvFld_->setReadOnly(true);
    recvFld_->setFont(dejaVu(12));
    recvFld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    recvFld_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    recvFld_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white; border: 1px solid #808080; }"));
    recvFld_->installEventFilter(this);
    // The view is built on the receive field. As a member it is destroyed before the base class
    // deletes the child widgets, so it does not outlive that field.
    lines_ = std::make_unique<network::RadioLinesView>(*recvFld_);
    clearCtl_ = place(new QPushButton(QStringLiteral("Clear"), this), 239, 295, 80, 20);
    clearCtl_->setAutoDefault(false);
    editCtl_ = place(new QPushButton(QStringLiteral("Edit"), this), 346, 263, 80, 20);
    editCtl_->setAutoDefault(false);

    // textEdited reports the user's edits only, so the setText in refresh does not write back to
    // the model.
    connect(xmitFld_, &QLineEdit::textEdited, this,
            [](const QString& text) { mcc::radioModel().xmitText = text.toStdString(); });
    connect(sendCtl_, &QPushButton::clicked, this, &RadioWindow::send);
    connect(clearCtl_, &QPushButton::clicked, this, [this] {
        mcc::radioModel().clear();
        refresh();
    });
    connect(autoPhraseCtl_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Item 0 is the title and chooses nothing.
        if (index <= 0) return;
        // The popup index is passed on with the title counted, so the first phrase is 1, not 0.
        mcc::radioModel().choosePhrase(static_cast<std::size_t>(index));
        // Back to the title, so the popup reads as a menu and not as a chosen value. Setting the
        // index from code does not raise activated, so this handler is not entered again.
        autoPhraseCtl_->setCurrentIndex(0);
        // This must come before the caret moves, since it puts the new text into the field.
        refresh();
        // The caret after the phrase, ready for the rest of the message.
        xmitFld_->setFocus();
        xmitFld_->end(false);
    });
    connect(editCtl_, &QPushButton::clicked, this, [this] { openEditor(); });
    refreshPhrases();
    refresh();
}

void RadioWindow::send() {
    // Text set into the field by code raises no textEdited, so the field is read once more before
    // sending.
    mcc::radioModel().xmitText = xmitFld_->text().toStdString();
    mcc::radioModel().send(mcc::radioChannels(), mcc::globals::currConsole, sendCommand);
    // Draws whatever the model now holds, in the transmit field as well as in the received lines.
    refresh();
}

void RadioWindow::refresh() {
    const mcc::RadioModel& model = mcc::radioModel();
    const QString xmit = q(model.xmitText);
    // setText moves the caret to the end and drops the selection. While the user types, the model
    // already equals the field, so a refresh in mid-word leaves the caret where it is.
    if (xmitFld_->text() != xmit) xmitFld_->setText(xmit);
    lines_->show(model);
}

// The title must stay the first item: the activated handler ignores index 0 and counts phrases
// from 1.
void RadioWindow::refreshPhrases() {
    autoPhraseCtl_->clear();
    autoPhraseCtl_->addItem(q(mcc::RadioModel::kPhraseTitle));
    for (const std::string& phrase : mcc::radioModel().phrases) autoPhraseCtl_->addItem(q(phrase));
    autoPhraseCtl_->setCurrentIndex(0);
}

// An editor still open is closed first, which counts as Cancel and drops its rows. Its deletion
// comes later through the event loop, and editor_ already points to the new one by then. show
// returns at once, so callers get the editor while it is open.
AutoPhraseEditor* RadioWindow::openEditor() {
    if (editor_ != nullptr) editor_->close();
    editor_ = new AutoPhraseEditor(*this);
    editor_->show();
    return editor_;
}

bool RadioWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == xmitFld_ || watched == recvFld_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The arrow keys step the consoles and still move the caret.
        if (const int direction = arrowOf(key); direction != 0 && arrow) arrow(direction);
        if (watched == xmitFld_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            send();
            // Return is consumed in the transmit field only. Arrow keys fall through to the base
            // class, so the field still receives them.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RadioWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit shownChanged(true);
}

// The signal follows the event and not a particular call, so it is raised however the window came
// to be hidden.
void RadioWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit shownChanged(false);
}

// The radio window is the dialog's parent and deletes it at the latest with itself, so the
// reference radio_ stays valid for the editor's life. rows_ is filled from the model here, before
// the list is built from it.
AutoPhraseEditor::AutoPhraseEditor(RadioWindow& radio)
    : QDialog(&radio, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      radio_(radio),
      rows_(mcc::radioModel()) {
    setWindowTitle(QStringLiteral("Auto Phrase Editor"));
    setModal(true);
    // The dialog deletes itself after Done, Cancel or closing. RadioWindow therefore holds it in a
    // QPointer, which turns null, and a plain pointer from openEditor must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(332, 213);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    // The working copy: one editable row per phrase of the popup, the title never listed.
    auto* list = new PhraseList(this);
    phraseList_ = place(list, 0, 0, 332, 180);
    phraseList_->setFont(dejaVu(12));
    phraseList_->setSelectionMode(QAbstractItemView::SingleSelection);
    phraseList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    phraseList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    phraseList_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    for (const std::string& phrase : rows_.rows) {
        auto* item = new QListWidgetItem(q(phrase), phraseList_);
        // List items are not editable by default.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Done at the right, 20 pixels in; Cancel 20 pixels left of it.
    done_ = place(new QPushButton(QStringLiteral("Done"), this), 332 - 69 - 20, 187, 69, 20);
    done_->setDefault(true);
    cancel_ = place(new QPushButton(QStringLiteral("Cancel"), this), done_->x() - 20 - 69, 187, 69, 20);
    auto* remove = place(new QPushButton(QStringLiteral("Delete"), this), 82, 187, 69, 20);
    auto* add = place(new QPushButton(QStringLiteral("Add"), this), 6, 187, 69, 20);
    // In a dialog, a focused button with auto-default would take Return for itself; without it,
    // Done remains the default.
    for (QPushButton* b : {cancel_, remove, add}) b->setAutoDefault(false);

    // Copies a renamed cell into the entry of the same row. It is connected after the list is
    // filled, so the flag changes above do not reach it.
    connect(phraseList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = phraseList_->row(item);
        if (row >= 0 && static_cast<std::size_t>(row) < rows_.rows.size()) {
            rows_.rows[static_cast<std::size_t>(row)] = item->text().toStdString();
        }
    });
    connect(add, &QPushButton::clicked, this, &AutoPhraseEditor::addRow);
    connect(remove, &QPushButton::clicked, this, &AutoPhraseEditor::deleteRow);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(done_, &QPushButton::clicked, this, &AutoPhraseEditor::applyRows);
}

void AutoPhraseEditor::addRow() {
    // The copy grows before the list does. Setting the flags below raises itemChanged for the new
    // row, which must already have its entry in rows_.
    rows_.add();
    auto* item = new QListWidgetItem(q(rows_.rows.back()), phraseList_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void AutoPhraseEditor::deleteRow() {
    const QList<QListWidgetItem*> selected = phraseList_->selectedItems();
    if (selected.isEmpty()) return;
    // The row number has to be read while the item is still in the list; deleting the item takes
    // it out, and the rows below move up.
    rows_.remove(phraseList_->row(selected.front()));
    delete selected.front();
}

// The order matters: the open edit is committed into rows_, the rows go to the model, the popup is
// rebuilt from the model, and accept comes last because it closes the dialog. The cast holds
// because the constructor stores a PhraseList in phraseList_.
void AutoPhraseEditor::applyRows() {
    // A cell still being edited counts with its new text.
    static_cast<PhraseList*>(phraseList_)->commitOpenEdit();
    rows_.apply(mcc::radioModel());
    radio_.refreshPhrases();
    accept();
}

}  // namespace console
