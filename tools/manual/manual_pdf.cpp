// Typesets the user's manual from Markdown into a PDF:
//   zenora-manual-pdf <manual.md> <output.pdf>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

#include "manual_layout.hpp"

// Passes one document and one PDF writer through layout and then painting, returning 2 for wrong
// usage and 1 when a step fails. The application object comes first because Qt's fonts need it.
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
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Zenora! AoV Manual"));
    writer.setCreator(QStringLiteral("Zenora! AoV"));
    // Size and margins are set before the layout, which takes its pages from this writer.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    QTextDocument document;
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Zenora! AoV Manual"));
    // The closing slash marks a folder: without it, pictures/a.png would resolve beside the
    // folder, not inside it.
    const QUrl base = QUrl::fromLocalFile(QFileInfo(source).absolutePath() + QLatin1Char('/'));
    if (!zenora::manual::layOutManual(document, QString::fromUtf8(source.readAll()), base, writer)) return 1;
    return zenora::manual::printManual(document, writer) ? 0 : 1;
}
