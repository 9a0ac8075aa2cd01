#pragma once

// The pictures and cursors of the panel windows and the main panel window. Pictures are the
// files the picture generator wrote into the data folder, loaded by name on first use and kept
// for the life of the program; a missing one is told once in the trace log and draws nothing.

#include <QCursor>
#include <QPixmap>

#include <string_view>

namespace panelsui {

// The picture of that name ("Sw20", "seq1PanelPict"); a null pixmap when it is missing.
const QPixmap& panelPixmap(std::string_view name);
// Loads every picture of the table now (the start-up's preload stage).
void preloadPanelPixmaps();

// Over a switch: the open hand.
QCursor openHandCursor();
// Over a hot spot whose panel window is hidden: the magnifier.
QCursor magnifyInCursor();

}  // namespace panelsui
