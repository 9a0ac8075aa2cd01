#include "sim/app/ui/print_setup.hpp"

#include <QPageSetupDialog>
#include <QPrinter>

namespace app {

namespace {

// The page settings of the run; made on first use, after the application object.
QPrinter& pageSettings() {
    static QPrinter printer;
    return printer;
}

}  // namespace

void showPrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&pageSettings(), parent);
    dialog.setObjectName(QStringLiteral("printSetup"));
    dialog.exec();
}

}  // namespace app
