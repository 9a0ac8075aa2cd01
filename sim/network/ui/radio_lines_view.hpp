#pragma once

// The received-text area of both programs' radio windows, drawn from a RadioText: it holds the
// same bounded scroll-back as the text (QPlainTextEdit::maximumBlockCount), and a change adds
// only the lines appended since it was last drawn, so a line costs the same however many came
// before it. After a Clear, or when more lines came than are kept, it is drawn afresh.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>

#include "sim/network/radio_text.hpp"

namespace network {

class RadioLinesView {
public:
    explicit RadioLinesView(QPlainTextEdit& area) : area_(area) {
        // The kept lines and the empty line after the last line feed.
        area_.setMaximumBlockCount(static_cast<int>(zenora::radio::RadioText::kMaxLines) + 1);
    }

    void show(const zenora::radio::RadioText& text) {
        if (text.revision() == revision_) return;
        revision_ = text.revision();
        const auto& lines = text.lines();
        const std::size_t added = text.linesToShow(shown_);
        const bool afresh = added == zenora::radio::RadioText::kShowAll;
        QString more;
        for (std::size_t i = afresh ? 0 : lines.size() - added; i < lines.size(); ++i) {
            more += QString::fromStdString(lines[i]);
            more += QLatin1Char('\n');
        }
        if (afresh) {
            area_.setPlainText(more);
        } else {
            QTextCursor end(area_.document());
            end.movePosition(QTextCursor::End);
            end.insertText(more);
        }
        // The newest line in view.
        area_.moveCursor(QTextCursor::End);
        area_.verticalScrollBar()->setValue(area_.verticalScrollBar()->maximum());
    }

private:
    QPlainTextEdit& area_;
    zenora::radio::RadioText::Shown shown_;
    std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace network
