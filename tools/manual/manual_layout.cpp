#include "manual_layout.hpp"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace zenora::manual {

namespace {

// The page in millimetres: A4, with the page number in the bottom margin.
constexpr double kPageMarginMm = 22.0;
constexpr double kBottomMarginMm = 25.0;
// The layout is made at the PDF's own resolution; pictures and margins are given in pixels
// of 96 per inch and scaled to it by Qt's layout.
constexpr double kLayoutPixelsPerInch = 96.0;
constexpr double kMmPerInch = 25.4;

double mmToLayoutPixels(double mm) { return mm / kMmPerInch * kLayoutPixelsPerInch; }

// Gives every picture wider than `maxWidth` that width (the height in proportion). False, with
// a message, when a picture cannot be read: a manual with a hole in it is not built.
bool fitPictures(QTextDocument& document, double maxWidth) {
    bool ok = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QUrl url = document.baseUrl().resolved(QUrl(format.name()));
            const QImage picture(url.toLocalFile());
            if (picture.isNull()) {
                std::fprintf(stderr, "cannot read the picture %s\n", qPrintable(url.toLocalFile()));
                ok = false;
                continue;
            }
            format.setName(url.toString());
            document.addResource(QTextDocument::ImageResource, url, picture);
            const double width = std::min<double>(picture.width(), maxWidth);
            format.setWidth(width);
            format.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return ok;
}

// Qt's layout, laid out again only in part after a change, loses blocks on a paged device: every
// measure and the printing start from a whole new layout.
void layOutAgain(QTextDocument& document) {
    document.markContentsDirty(0, document.characterCount());
    document.documentLayout()->documentSize();
}

// Tables with single ruled borders and a little room in each cell.
void styleTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) continue;
        QTextTableFormat format = table->format();
        format.setBorderCollapse(true);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorder(0.75);
        format.setBorderBrush(QColor(0x70, 0x70, 0x70));
        format.setCellPadding(3);
        format.setCellSpacing(0);
        table->setFormat(format);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBorder(0.75);
                cellFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                cellFormat.setBorderBrush(QColor(0x70, 0x70, 0x70));
                cell.setFormat(cellFormat);
            }
        }
    }
}

// Moves every command word in code type that a line would break inside (`--start`,
// `zenora-aov`) whole to the start of a line of its own, by turning the blank before it into a
// line break. Returns whether anything was moved; the caller repeats until nothing is.
bool keepCodeWordsWhole(QTextDocument& document) {
    layOutAgain(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() < 2) continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().fontFixedPitch()) continue;
            const QString text = fragment.text();
            const int start = fragment.position() - block.position();
            for (int word = 0; word < text.size();) {
                if (text.at(word).isSpace()) {
                    ++word;
                    continue;
                }
                int end = word;
                while (end < text.size() && !text.at(end).isSpace()) ++end;
                for (int i = 1; i < layout->lineCount(); ++i) {
                    const int lineStart = layout->lineAt(i).textStart();
                    if (lineStart <= start + word || lineStart >= start + end) continue;
                    QTextCursor cursor(&document);
                    const int at = block.position() + start + word;
                    if (at > block.position() && document.characterAt(at - 1).isSpace()) {
                        cursor.setPosition(at - 1);
                        cursor.setPosition(at, QTextCursor::KeepAnchor);
                    } else {
                        cursor.setPosition(at);
                    }
                    cursor.insertText(QString(QChar::LineSeparator));
                    return true;
                }
                word = end;
            }
        }
    }
    return false;
}

// One thing of the page flow: a paragraph, a heading, a picture or a whole table.
struct FlowItem {
    QTextBlock block;             // valid for a paragraph
    QTextTable* table = nullptr;  // set for a table
    double top = 0;
    double bottom = 0;
    double leadBottom = 0;  // the bottom of the part that must stay with what keeps with it
    bool keepWithNext = false;
};

bool isPicture(const QTextBlock& block) {
    const QString text = block.text().trimmed();
    return text.size() == 1 && text.at(0) == QChar::ObjectReplacementCharacter;
}

std::vector<FlowItem> flowItems(QTextDocument& document) {
    layOutAgain(document);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    std::vector<FlowItem> items;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        FlowItem item;
        if (QTextFrame* frame = it.currentFrame()) {
            item.table = qobject_cast<QTextTable*>(frame);
            if (item.table == nullptr) continue;
            const QRectF rect = layout->frameBoundingRect(frame);
            item.top = rect.top();
            item.bottom = rect.bottom();
            item.leadBottom = rect.bottom();
        } else {
            item.block = it.currentBlock();
            const QRectF rect = layout->blockBoundingRect(item.block);
            item.top = rect.top();
            item.bottom = rect.bottom();
            // A line that does not fit at the foot of a page is moved to the next one inside
            // its block: the lines tell where the block is printed.
            const QTextLayout* lines = item.block.layout();
            if (lines != nullptr && lines->lineCount() > 0) {
                const QTextLine last = lines->lineAt(lines->lineCount() - 1);
                item.top = rect.top() + lines->lineAt(0).y();
                item.bottom = rect.top() + last.y() + last.height();
            }
            item.leadBottom = item.bottom;
            // Of a paragraph the first two lines go with a heading before it.
            if (lines != nullptr && lines->lineCount() > 2) {
                const QTextLine second = lines->lineAt(1);
                item.leadBottom = rect.top() + second.y() + second.height();
            }
            const QString text = item.block.text().trimmed();
            item.keepWithNext = item.block.blockFormat().headingLevel() > 0 || isPicture(item.block) ||
                                text.endsWith(QLatin1Char(':'));
        }
        items.push_back(item);
    }
    return items;
}

void breakBefore(const FlowItem& item) {
    if (item.table != nullptr) {
        QTextTableFormat format = item.table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        item.table->setFormat(format);
        return;
    }
    QTextBlockFormat format = item.block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(item.block).setBlockFormat(format);
}

// Starts a new page before each run of things that keep together (headings, pictures and
// lead-in paragraphs with what follows them; a whole table) and would otherwise be cut by the
// foot of a page. A run taller than a page is left to flow.
void keepTogether(QTextDocument& document, double pageHeight, double bodyHeight) {
    const auto pageOf = [pageHeight](double y) { return static_cast<int>(y / pageHeight); };
    for (bool moved = true; moved;) {
        moved = false;
        const std::vector<FlowItem> items = flowItems(document);
        for (std::size_t first = 0; first < items.size() && !moved;) {
            std::size_t last = first;
            while (last + 1 < items.size() && items[last].keepWithNext) ++last;
            const bool grouped = last > first || items[first].table != nullptr;
            const double bottom = last > first ? items[last].leadBottom : items[last].bottom;
            // The height the run takes on a page of its own (without the foot of the page it
            // now leaves empty).
            double height = 0;
            for (std::size_t i = first; i <= last; ++i) {
                height += (i == last && last > first ? items[i].leadBottom : items[i].bottom) - items[i].top;
            }
            if (grouped && first > 0 && pageOf(items[first].top) != pageOf(bottom - 1) && height <= bodyHeight) {
                breakBefore(items[first]);
                moved = true;
            }
            first = last + 1;
        }
    }
}

double devicePixelsPerMm(const QPagedPaintDevice& device) { return device.logicalDpiY() / kMmPerInch; }

}  // namespace

bool layOutManual(QTextDocument& document, const QString& markdown, const QUrl& baseUrl,
                  QPagedPaintDevice& device) {
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 10));
    document.setBaseUrl(baseUrl);
    document.setMarkdown(markdown);

    // Laid out on the device itself, a page of the document being a page of paper; the margins
    // are the root frame's, on every page.
    document.documentLayout()->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setLeftMargin(mmToLayoutPixels(kPageMarginMm));
    root.setRightMargin(mmToLayoutPixels(kPageMarginMm));
    root.setTopMargin(mmToLayoutPixels(kPageMarginMm));
    root.setBottomMargin(mmToLayoutPixels(kBottomMarginMm));
    document.rootFrame()->setFrameFormat(root);

    const double textWidth = mmToLayoutPixels(210.0 - 2.0 * kPageMarginMm);
    if (!fitPictures(document, textWidth)) return false;
    styleTables(document);
    while (keepCodeWordsWhole(document)) {
    }
    const double bodyHeight = page.height() - (kPageMarginMm + kBottomMarginMm) * devicePixelsPerMm(device);
    keepTogether(document, page.height(), bodyHeight);
    layOutAgain(document);
    return true;
}

double pageHeight(const QTextDocument& document) { return document.pageSize().height(); }

bool printManual(QTextDocument& document, QPagedPaintDevice& device) {
    const QSizeF page = document.pageSize();
    const double perMm = devicePixelsPerMm(device);
    QPainter painter(&device);
    if (!painter.isActive()) return false;
    const int pages = document.pageCount();
    QFont numberFont = document.defaultFont();
    numberFont.setPointSizeF(9);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) device.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        const QRectF foot(0, page.height() - kBottomMarginMm * perMm, page.width() - kPageMarginMm * perMm,
                          (kBottomMarginMm / 2.0) * perMm);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
    }
    return painter.end();
}

}  // namespace zenora::manual
