/*
 * Builds the radio window and its auto-phrase editor on top of the RadioModel. Input changes the
 * model first, and refresh then redraws the transmit field and the received lines from it. The
 * phrase popup is rebuilt separately by refreshPhrases, at the start and after the editor's Done.
 * The editor keeps its own rows in step with its list widget, index for index, and hands them to
 * the model only on Done.
 */
#include <QComboBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sim/network/ui/host_windows.hpp"

namespace network {

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
    return label;
}

}  // namespace

RadioWindow::RadioWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Radio"));
    setFixedSize(446, 335);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(30, 30, 30));
    setPalette(background);

    recvFld_ = new QPlainTextEdit(this);
    recvFld_->setReadOnly(true);
    recvFld_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets eventFilter see keys pressed in the received text, which would otherwise go to that
    // field alone.
    recvFld_->installEventFilter(this);
    lines_ = std::make_unique<RadioLinesView>(*recvFld_);
    xmitFld_ = new QLineEdit(this);
    autoPhraseCtl_ = new QComboBox(this);
    editCtl_ = new QPushButton(QStringLiteral("Edit"), this);
    clearCtl_ = new QPushButton(QStringLiteral("Clear"), this);
    sendCtl_ = new QPushButton(QStringLiteral("Send"), this);
    sendCtl_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Receive"), this));
    layout->addWidget(recvFld_, 1);
    layout->addWidget(heading(QStringLiteral("Transmit"), this));
    layout->addWidget(xmitFld_);
    auto* phraseRow = new QHBoxLayout;
    phraseRow->addWidget(autoPhraseCtl_, 1);
    phraseRow->addWidget(editCtl_);
    layout->addLayout(phraseRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(clearCtl_);
    buttons->addSpacing(20);
    buttons->addWidget(sendCtl_);
    // The outer layout already adds its right margin, so only the rest is added here to put Send
    // 20 pixels from the window's edge: a margin of 11 leaves 9.
    buttons->addSpacing(20 - layout->contentsMargins().right());
    layout->addLayout(buttons);

    // textEdited reports only the user's typing, not setText, so a redraw by refresh does not come
    // back here.
    connect(xmitFld_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.xmitText = text.toStdString(); });
    connect(xmitFld_, &QLineEdit::returnPressed, this, &RadioWindow::send);
    connect(sendCtl_, &QPushButton::clicked, this, &RadioWindow::send);
    connect(clearCtl_, &QPushButton::clicked, this, [this] {
        model_.clear();
        refresh();
    });
    connect(autoPhraseCtl_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Row 0 is the popup's title, not a phrase.
        if (index <= 0) return;
        // The index is passed with the title row counted, so the first phrase is 1.
        model_.choosePhrase(static_cast<std::size_t>(index));
        // Puts the title back in view; activated is not emitted for a change made by code, so this
        // does not choose anything.
        autoPhraseCtl_->setCurrentIndex(0);
        refresh();
        xmitFld_->setFocus();
    });
    connect(editCtl_, &QPushButton::clicked, this, [this] {
        AutoPhraseEditor editor(*this);
        editor.exec();
    });
    refreshPhrases();
    refresh();
}

void RadioWindow::send() {
    // Read again from the field because text set by code does not pass through textEdited.
    model_.xmitText = xmitFld_->text().toStdString();
    model_.send();
    refresh();
}

void RadioWindow::radioRecv(std::string_view channel, std::string_view text) {
    model_.radioRecv(channel, text);
    refresh();
}

void RadioWindow::refresh() {
    const QString xmit = QString::fromStdString(model_.xmitText);
    // Setting the text moves the cursor to the end, so it is skipped when nothing differs.
    // Otherwise each line received would disturb someone typing in the middle of a message.
    if (xmitFld_->text() != xmit) xmitFld_->setText(xmit);
    lines_->show(model_);
}

void RadioWindow::refreshPhrases() {
    // The title goes in first, so the phrase at position i of the model sits in row i + 1.
    autoPhraseCtl_->clear();
    autoPhraseCtl_->addItem(QString::fromUtf8(MCCModule::RadioModel::kPhraseTitle.data(),
                                              static_cast<int>(MCCModule::RadioModel::kPhraseTitle.size())));
    for (const std::string& phrase : model_.phrases) autoPhraseCtl_->addItem(QString::fromStdString(phrase));
    autoPhraseCtl_->setCurrentIndex(0);
}

void RadioWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
    // Deferred, so that handlers of closed() and the rest of the close still have a live window.
    deleteLater();
}

bool RadioWindow::eventFilter(QObject* watched, QEvent* event) {
    // Cmd+Return in the received text sends, as the Send button would.
    if (watched == recvFld_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the Command key as ControlModifier on macOS. Key_Enter is the keypad's key.
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            sendCtl_->click();
        }
    }
    // The key press is passed on after sending; the field is read-only, so it adds no line there.
    return QWidget::eventFilter(watched, event);
}

AutoPhraseEditor::AutoPhraseEditor(RadioWindow& radio) : QDialog(&radio), radio_(radio), rows_(radio.model()) {
    setWindowTitle(QStringLiteral("Auto Phrase Editor"));
    setFixedSize(366, 220);
    setModal(true);
    phraseList_ = new QListWidget(this);
    phraseList_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& phrase : rows_.rows) {
        auto* item = new QListWidgetItem(QString::fromStdString(phrase), phraseList_);
        // List items cannot be edited unless this flag is set.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* ok = new QPushButton(QStringLiteral("Done"), this);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(phraseList_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addSpacing(20);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // Connected after the list is filled, so building the first rows does not trigger it. Later it
    // copies each edit into the row of the same index, and the range check ignores an item that
    // has no row.
    connect(phraseList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = phraseList_->row(item);
        if (row >= 0 && static_cast<std::size_t>(row) < rows_.rows.size()) {
            rows_.rows[static_cast<std::size_t>(row)] = item->text().toStdString();
        }
    });
    connect(add, &QPushButton::clicked, this, &AutoPhraseEditor::addRow);
    connect(remove, &QPushButton::clicked, this, &AutoPhraseEditor::deleteRow);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &AutoPhraseEditor::applyRows);
}

void AutoPhraseEditor::addRow() {
    // The row is added before its list item because setting the item's flags emits itemChanged,
    // whose handler writes to the row of that index.
    rows_.add();
    auto* item = new QListWidgetItem(QString::fromStdString(rows_.rows.back()), phraseList_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void AutoPhraseEditor::deleteRow() {
    const QList<QListWidgetItem*> selected = phraseList_->selectedItems();
    if (selected.isEmpty()) return;
    // The row index must be read while the item is still in the list; deleting the item then
    // removes it from the widget, and both sides stay aligned.
    rows_.remove(phraseList_->row(selected.front()));
    delete selected.front();
}

void AutoPhraseEditor::applyRows() {
    // An edit still open in the list was committed when the button took the focus.
    rows_.apply(radio_.model());
    // The popup holds copies of the phrases, so it has to be rebuilt after the model has taken the
    // new rows. accept() then ends the exec() started by the Edit button.
    radio_.refreshPhrases();
    accept();
}

}  // namespace network
