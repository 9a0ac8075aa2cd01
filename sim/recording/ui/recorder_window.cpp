/*
 * Builds the recorder dialog from the table that recorderBoxes returns, one check box per row,
 * each tied to the flag its row points to. Ticking a box writes its flag at once. Choosing a group
 * goes the other way: applyRecorderGroup works on the flags, then loadBoxes copies them back into
 * the boxes. Done calls recorderDone and hands its result to the callback.
 */
#include "sim/recording/ui/recorder_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <map>

#include "sim/recording/recorder_choice.hpp"
#include "sim/recording/ui/window_style.hpp"

namespace recordingui {

namespace {

namespace rec = dataRecordingMethods;

}  // namespace

RecorderWindow::RecorderWindow(QWidget* parent, std::function<void(bool)> done)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      groups_(new QComboBox(this)),
      done_(new QPushButton(QStringLiteral("Done"), this)),
      onDone_(std::move(done)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Mission Data Recorder"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(600, 400);
    whiteBackground(*this);
    setFont(windowFont(12));

    auto* title = new QLabel(QStringLiteral("Mission Data Recorder"), this);
    title->setGeometry(190, 7, 220, 18);
    title->setFont(windowFont(16));
    title->setAlignment(Qt::AlignCenter);
    auto* channels = new QLabel(QStringLiteral("Data Channels To Record:"), this);
    channels->setGeometry(9, 33, 204, 16);
    auto* byGroup = new QLabel(QStringLiteral("Select By Group:"), this);
    byGroup->setGeometry(69, 363, 119, 19);
    byGroup->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    groups_->setGeometry(199, 362, 179, 19);
    for (std::string_view item : rec::recorderGroupItems()) {
        groups_->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    }
    // Set before the signal is connected, so opening the window applies no group.
    groups_->setCurrentIndex(0);
    done_->setGeometry(498, 361, 80, 20);
    done_->setDefault(true);

    // The map sorts the widgets by tab number, whatever order the rows come in. Keys 0, 28 and 29
    // are taken here, and a row with one of these numbers would replace that entry.
    std::map<int, QWidget*> tabOrder{{0, channels}, {28, done_}, {29, groups_}};
    for (const rec::RecorderBox& row : rec::recorderBoxes()) {
        auto* box = new QCheckBox(QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())),
                                  this);
        box->setObjectName(QString::fromUtf8(row.control.data(), static_cast<qsizetype>(row.control.size())));
        box->setGeometry(row.left, row.top, 180, 20);
        // The pointer is copied for the lambda, which outlives the loop's row reference. The flag
        // itself must live as long as the window.
        bool* flag = row.flag;
        connect(box, &QCheckBox::toggled, this, [flag](bool on) { *flag = on; });
        // Boxes are kept in row order, because loadBoxes and box find them by row index.
        boxes_.push_back(box);
        tabOrder[row.tab] = box;
    }
    QWidget* previous = nullptr;
    for (const auto& [tab, widget] : tabOrder) {
        // Widgets that take no focus, such as the label at key 0, are passed over, and the chain
        // links their neighbours directly.
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous != nullptr) setTabOrder(previous, widget);
        previous = widget;
    }

    connect(groups_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The boxes are reloaded only when applyRecorderGroup returns true.
        if (rec::applyRecorderGroup(groups_->itemText(index).toStdString())) loadBoxes();
    });
    connect(done_, &QPushButton::clicked, this, [this] {
        // The callback runs before close, since closing schedules the window's deletion.
        const bool recording = rec::recorderDone();
        if (onDone_) onDone_(recording);
        close();
    });
    loadBoxes();
}

// Box i belongs to row i, so recorderBoxes must return the same rows in the same order on each
// call.
void RecorderWindow::loadBoxes() {
    const auto rows = rec::recorderBoxes();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // The flags are the truth: setting a box from its flag writes nothing back.
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(*rows[i].flag);
    }
}

// Finds a box by the control name of its row; an unknown name gives null, which callers have to
// check.
QCheckBox* RecorderWindow::box(std::string_view control) {
    const auto rows = rec::recorderBoxes();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].control == control) return boxes_[i];
    }
    return nullptr;
}

}  // namespace recordingui
