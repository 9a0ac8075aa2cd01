#pragma once

// The received-text area of both programs' radio windows, drawn from a RadioText: it holds the
// same bounded scroll-back as the text (QPlainTextEdit::maximumBlockCount), and a change adds
// only the lines appended since it was last drawn, so a line costs the same however many came
// before it. After a Clear, or when more lines came than kAppendAtMost, it is drawn afresh: a
// line added to the end of the area is laid out at once, some twenty times the cost of a line of
// a text drawn afresh (laid out only as far as it is seen), so a draw costs at most about what
// one of the whole scroll-back does, however many lines came since the last.
//
// The document is current as soon as a line is shown: whoever reads the area reads every line
// received. The picture follows at the display rate: once the area has been painted in a
// display frame, the lines that come later in that frame hold their paint (and the scroll to
// the newest line) until the frame ends, and are then drawn together. A peer that sends radio
// text without pause costs one paint a frame, not one paint a line.

#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include "sim/network/radio_text.hpp"

namespace network {

class RadioLinesView final : public QObject {
public:
    // About 60 Hz, the rate the panels are redrawn at.
    static constexpr int kFrameMs = 16;
    // The most lines a draw adds to the end of the area; more are drawn with the kept lines afresh.
    static constexpr std::size_t kAppendAtMost = zenora::radio::RadioText::kMaxLines / 12;

    explicit RadioLinesView(QPlainTextEdit& area, int frameMs = kFrameMs) : area_(area) {
        // The kept lines and the empty line after the last line feed.
        area_.setMaximumBlockCount(static_cast<int>(zenora::radio::RadioText::kMaxLines) + 1);
        area_.viewport()->installEventFilter(this);
        frame_.setSingleShot(true);
        frame_.setInterval(frameMs);
        QObject::connect(&frame_, &QTimer::timeout, this, [this] { endFrame(); });
    }

    void show(const zenora::radio::RadioText& text) {
        if (text.revision() == revision_) return;
        revision_ = text.revision();
        const auto& lines = text.lines();
        const std::size_t added = text.linesToShow(shown_);
        const bool afresh = added == zenora::radio::RadioText::kShowAll || added > kAppendAtMost;
        QString more;
        for (std::size_t i = afresh ? 0 : lines.size() - added; i < lines.size(); ++i) {
            more += QString::fromStdString(lines[i]);
            more += QLatin1Char('\n');
        }
        if (!frame_.isActive()) frame_.start();
        // The area as a whole: its scroll bar changes with every line too.
        if (paintedThisFrame_ && area_.updatesEnabled()) area_.setUpdatesEnabled(false);
        if (afresh) {
            area_.setPlainText(more);
        } else {
            QTextCursor end(area_.document());
            end.movePosition(QTextCursor::End);
            end.insertText(more);
        }
        if (area_.updatesEnabled()) scrollToEnd();
    }

    // The display frame's end (the frame timer's, or a caller's that draws at once): the lines
    // held since are drawn, the newest in view.
    void endFrame() {
        paintedThisFrame_ = false;
        if (area_.updatesEnabled()) {
            frame_.stop();
            return;
        }
        area_.setUpdatesEnabled(true);
        scrollToEnd();
        // Their paint is the next frame's: lines that follow it in that frame wait for its end.
        frame_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == area_.viewport() && event->type() == QEvent::Paint && frame_.isActive()) paintedThisFrame_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    void scrollToEnd() {
        area_.moveCursor(QTextCursor::End);
        area_.verticalScrollBar()->setValue(area_.verticalScrollBar()->maximum());
    }

    QPlainTextEdit& area_;
    QTimer frame_;
    bool paintedThisFrame_ = false;
    zenora::radio::RadioText::Shown shown_;
    std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace network
