// Lays out the user's manual, written in Markdown, as the pages of a PDF: Qt's own Markdown
// reader and text layout do the work, so the build needs no TeX. Pictures
// (![caption](pictures/name.png)) are found beside the Markdown file and shrunk to the width of
// the text when they are wider.
//
// The pages are laid out here rather than by QTextDocument::print, which knows no "keep with
// next": a heading, a picture and a paragraph that ends in a colon stay on the page of what
// follows them, a table that fits on a page is never split, and a command word in code type
// (`--help`) is never broken across lines.
#pragma once

#include <QString>
#include <QUrl>

class QPagedPaintDevice;
class QTextDocument;

namespace zenora::manual {

// Reads `markdown` into `document` and lays it out in pages of `device` (A4, no margins of its
// own: the manual's margins are the document's). Pictures are looked for from `baseUrl`. False,
// with a message on stderr, when a picture cannot be read: a manual with a hole in it is not made.
bool layOutManual(QTextDocument& document, const QString& markdown, const QUrl& baseUrl,
                  QPagedPaintDevice& device);

// The page height of `document` as laid out by layOutManual, in the device's pixels.
double pageHeight(const QTextDocument& document);

// Draws the laid-out pages on `device`, each with its number at the foot. False when the device
// cannot be painted on.
bool printManual(QTextDocument& document, QPagedPaintDevice& device);

}  // namespace zenora::manual
