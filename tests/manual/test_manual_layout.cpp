/*
 * Lays Markdown out on an A4 PDF writer and searches the result for bad page and line breaks. A
 * test calls layOut, which replaces the document and its writer, and then faults, which walks the
 * blocks and tables and returns a text for each break it finds; an empty list means a good layout.
 * The same check runs on generated text of many lengths and on the real manual. A last test covers
 * a picture that cannot be read.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/manual/manual_layout.hpp"

namespace {

class ManualLayout : public ::testing::Test {
protected:
    // Qt needs a QGuiApplication before fonts and text layout work, and allows one per process, so
    // it is created only if none exists. It keeps referring to argc and argv, which therefore have
    // to be static.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_manual";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }

    // Lays `markdown` out on an A4 PDF in a temporary folder, as the manual's generator does.
    void layOut(const QString& markdown, const QUrl& base = {}) {
        // On a second call this line destroys the old document while its old writer still exists;
        // swapping the two assignments would leave that document laid out on a dead device.
        document_ = std::make_unique<QTextDocument>();
        writer_ = std::make_unique<QPdfWriter>(dir_.filePath(QStringLiteral("manual.pdf")));
        writer_->setPageSize(QPageSize(QPageSize::A4));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        ASSERT_TRUE(zenora::manual::layOutManual(*document_, markdown, base, *writer_));
    }

    int pageOf(double y) const {
        // Pages count from 0: with a page height of 1000, a y of 2500 gives page 2.
        return static_cast<int>(std::floor(y / zenora::manual::pageHeight(*document_)));
    }
    // The pages of a block's first and last lines, as printed.
    int firstPage(const QTextBlock& block) const {
        // The block's rectangle is in document coordinates but its lines are placed relative to
        // the block, hence the sum. The block must have at least one line.
        const double top = document_->documentLayout()->blockBoundingRect(block).top();
        return pageOf(top + block.layout()->lineAt(0).y());
    }
    int lastPage(const QTextBlock& block) const {
        const double top = document_->documentLayout()->blockBoundingRect(block).top();
        const QTextLine line = block.layout()->lineAt(block.layout()->lineCount() - 1);
        // The 1 taken off keeps a line that ends exactly on the page boundary on its own page:
        // with a height of 1000, a bottom of 1000 becomes 999 and gives page 0, not 1.
        return pageOf(top + line.y() + line.height() - 1);
    }

    // What the layout must never do, each found as "<what>: <text>".
    std::vector<std::string> faults() const {
        std::vector<std::string> found;
        const auto text = [](const QTextBlock& block) { return block.text().left(40).toStdString(); };
        for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* lines = block.layout();
            if (!block.text().isEmpty() && lines->lineCount() == 0) found.push_back("not laid out: " + text(block));
            // The page helpers read a first and a last line, so a block without lines must not
            // reach them.
            if (lines->lineCount() == 0) continue;
            // A heading printed at the foot of a page, what it heads on the next.
            const QTextBlock next = block.next();
            if (block.blockFormat().headingLevel() > 0 && next.isValid() && next.layout()->lineCount() > 0 &&
                lastPage(block) != firstPage(next)) {
                found.push_back("heading alone: " + text(block));
            }
            // A line that begins inside a word in code type.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Fixed pitch is what marks a fragment as code type here; other text may break
                // anywhere.
                if (!fragment.charFormat().fontFixedPitch()) continue;
                const QString code = fragment.text();
                const int start = fragment.position() - block.position();
                for (int i = 1; i < lines->lineCount(); ++i) {
                    // Both positions count from the start of the block, so this is the line's
                    // start within the fragment. Zero or less, or past the end, means that the
                    // line does not begin inside it.
                    const int at = lines->lineAt(i).textStart() - start;
                    // In "zenora-aov --help" a line starting at 11 follows a space and is fine;
                    // one starting at 7 has "-" before it and "a" after it, so the word is broken.
                    if (at > 0 && at < code.size() && !code.at(at - 1).isSpace() && !code.at(at).isSpace()) {
                        found.push_back("code word broken: " + code.toStdString());
                    }
                }
            }
        }
        for (QTextFrame* frame : document_->rootFrame()->childFrames()) {
            // Child frames need not be tables; the cast gives null for the others.
            auto* table = qobject_cast<QTextTable*>(frame);
            if (table == nullptr) continue;
            const QTextBlock first = table->cellAt(0, 0).firstCursorPosition().block();
            const QTextBlock last = table->cellAt(table->rows() - 1, 0).lastCursorPosition().block();
            // The first column stands for the whole table: the top line of its first cell and the
            // bottom line of its last must share a page.
            if (firstPage(first) != lastPage(last)) found.push_back("table split: " + text(first));
        }
        return found;
    }

    // Members are destroyed in reverse order, so the folder, declared first, is removed only after
    // the document and the writer are gone.
    QTemporaryDir dir_;
    // The document is laid out on the writer: it goes first.
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QTextDocument> document_;
    static QGuiApplication* app_;
};
QGuiApplication* ManualLayout::app_ = nullptr;

// Text enough to fill a page a line at a time: whatever the fonts, one of the lengths puts the
// heading, the table and the command words at the foot of a page.
QString filler(int lines) {
    QString text;
    // The blank line after each sentence makes it a paragraph of its own, so the filler grows in
    // small, even steps.
    for (int i = 0; i < lines; ++i) text += QStringLiteral("A line of text that fills the page, number %1.\n\n").arg(i);
    return text;
}

// One sample of each thing that faults looks for: a heading with text under it, a table of several
// rows, and code words with hyphens and spaces, placed so that lines may end among them.
const QString kTail = QStringLiteral(
    "## A heading\n\n"
    "The text under the heading, long enough to take a few lines of the page when it is set in the "
    "manual's type, so that it is a paragraph and not a single line.\n\n"
    "| key | what it does |\n|---|---|\n"
    "| one | the first row |\n| two | the second row |\n| three | the third row |\n"
    "| four | the fourth row |\n| five | the fifth row |\n| six | the sixth row |\n\n"
    "Start the program as `zenora-aov --mission orbital --start Launch` or ask it `zenora-aov --help` "
    "and `zenora-aov --version`; the words `--mission`, `--start` and `--help` stay whole on their line "
    "wherever the line ends, and so do `zenora-mcc` and `Zenora! AoV Manual.pdf`.\n\n");

TEST_F(ManualLayout, HeadingsTablesAndCodeWordsKeepTogetherWhereverThePageEnds) {
    for (int lines = 40; lines <= 64; ++lines) {
        SCOPED_TRACE("filler lines: " + std::to_string(lines));
        // The tail comes twice, so each length tries its heading, table and code words at two
        // places on the pages.
        layOut(filler(lines) + kTail + kTail);
        EXPECT_EQ(faults(), std::vector<std::string>{});
        // With a single page there would be no page break to test, and an empty fault list would
        // prove little.
        EXPECT_GE(document_->pageCount(), 2);
    }
}

TEST_F(ManualLayout, TheManualHasNoHeadingAloneNoSplitTableAndNoBrokenCommandWord) {
    const QString path = QStringLiteral(ZENORA_SOURCE_DIR "/tools/manual/manual.md");
    QFile source(path);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString markdown = QString::fromUtf8(source.readAll());
    // The base ends in a slash so that relative picture paths resolve inside the manual's folder;
    // without it the last folder name would be replaced.
    layOut(markdown, QUrl::fromLocalFile(QStringLiteral(ZENORA_SOURCE_DIR "/tools/manual/")));
    EXPECT_EQ(faults(), std::vector<std::string>{});
    // Printing uses the writer the document was laid out on, so the page breaks just checked are
    // those of the PDF.
    ASSERT_TRUE(zenora::manual::printManual(*document_, *writer_));
    EXPECT_GT(QFileInfo(dir_.filePath(QStringLiteral("manual.pdf"))).size(), 0);
}

TEST_F(ManualLayout, APictureThatCannotBeReadMakesNoManual) {
    QPdfWriter writer(dir_.filePath(QStringLiteral("holed.pdf")));
    QTextDocument document;
    // The temporary folder holds no such picture, and layOutManual must report that by returning
    // false.
    EXPECT_FALSE(zenora::manual::layOutManual(document, QStringLiteral("![gone](pictures/none.png)\n"),
                                              QUrl::fromLocalFile(dir_.path() + QLatin1Char('/')), writer));
}

}  // namespace
