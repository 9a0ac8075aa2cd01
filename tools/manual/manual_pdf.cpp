// Typesets the user's manual from Markdown into a PDF:
//   zenora-manual-pdf <manual.md> <output.pdf>
// Qt's own Markdown reader and PDF writer do the work, so the build needs no TeX. Pictures
// (![caption](pictures/name.png)) are found beside the Markdown file and shrunk to the width
// of the text when they are wider.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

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
            // print() lays out a copy of the document, which does not know the base address:
            // the picture goes by its full path, and is handed over already loaded.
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zenora-manual-pdf <manual.md> <output.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 10));
    document.setDefaultStyleSheet(QStringLiteral("h1 { color: #1c2a48; } h2 { color: #1c2a48; } "
                                                 "code { font-family: 'DejaVu Sans Mono'; }"));
    const QFileInfo sourceInfo(source);
    document.setBaseUrl(QUrl::fromLocalFile(sourceInfo.absolutePath() + QLatin1Char('/')));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Zenora! AoV Manual"));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Zenora! AoV Manual"));
    writer.setCreator(QStringLiteral("Zenora! AoV"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // The width print() lays the text out at: the printable width in pixels of 96 per inch,
    // less the 2 cm margin print() keeps on each side of a document without a page size.
    const double pixelsPerInch = 96.0;
    const double textWidth = writer.pageLayout().paintRect(QPageLayout::Inch).width() * pixelsPerInch -
                             2.0 * (2.0 / 2.54) * pixelsPerInch;
    if (!fitPictures(document, textWidth)) return 1;
    document.print(&writer);
    return 0;
}
