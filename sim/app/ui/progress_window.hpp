#pragma once

// The progress window: one line naming the stage of a long operation (program start, mission
// start, opening a saved mission or profile, a new Earth model), hidden when it ends.

#include <QLabel>
#include <QWidget>

#include <string_view>

#include "sim/app/status_progress.hpp"

namespace app {

class ProgressWindow final : public QWidget, public ProgressDisplay {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    QLabel* progressText() const { return progressText_; }

    // Sets the text, shows the window centred on the main screen and draws it before
    // returning: the long work that follows does not return to the event loop in between.
    void showStage(std::string_view text) override;
    void hideProgress() override;

private:
    QLabel* progressText_ = nullptr;
};

// The one progress window, created hidden on first use and kept for the whole run.
ProgressWindow& progressWin();

// Makes the progress window the one the core's showProgressStage and hideProgress reach.
void installProgressWindow();

}  // namespace app
