#pragma once

class QWidget;

namespace app {

// File > Print Setup…: the desktop's page setup dialog, modal over `parent`. The paper, the
// orientation and the margins chosen are kept for the rest of the run and shown again the next
// time the dialog opens.
void showPrintSetup(QWidget* parent);

}  // namespace app
