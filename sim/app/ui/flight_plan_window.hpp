#pragma once

// A flight document window: a floating, resizable window showing one document's text,
// read-only. A new window is made for every opening (globals::loadDocument through the
// shell's openDocumentWindow); when it closes it keeps its rectangle for the next opening,
// empties its slot in globals::FlightPlanWindows and clears its menu item's check mark.

#include <QPlainTextEdit>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sim/state/timed_task.hpp"

namespace app {

class DocumentWindowHandle;

class FlightPlanWin final : public QWidget {
public:
    explicit FlightPlanWin(QWidget* parent = nullptr);
    ~FlightPlanWin() override;

    QPlainTextEdit* textFld() const { return textFld_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class DocumentWindowHandle;
    QPlainTextEdit* textFld_ = nullptr;
    DocumentWindowHandle* handle_ = nullptr;  // the handle in FlightPlanWindows, while it is held
};

// The shell's side of ShellHost::openDocumentWindow: a new document window titled `title` at
// that rectangle (screen pixels of its content area) showing `text`, shown at once. The
// handle belongs in globals::FlightPlanWindows; dropping the handle closes the window.
// `parent` keeps the floating window above the main window.
std::shared_ptr<zenora::UiObject> openFlightPlanWindow(std::string_view title, std::int32_t top, std::int32_t left,
                                                       std::int32_t width, std::int32_t height,
                                                       const std::string& text, QWidget* parent = nullptr);

}  // namespace app
