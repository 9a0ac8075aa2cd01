#pragma once

// "Current Mission Profile" (Alt+P): one text area with the mission as the shared state holds it
// when it was last asked for. At most one window: asking again rebuilds its text from the
// current mission and brings it to the front. What is typed into it stays until then.

#include <QWidget>

class QPlainTextEdit;

namespace missionui {

class MissionProfileWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MissionProfileWindow(QWidget* parent = nullptr);
    ~MissionProfileWindow() override;

    // The open window, or a new one built from the shared state now; hidden until shown.
    static MissionProfileWindow& instance(QWidget* parent);
    static MissionProfileWindow* openWindow();

    // Rebuilds the text from the shared state now (typed text is replaced).
    void refresh();

    QPlainTextEdit* missionProfileFld() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace missionui
