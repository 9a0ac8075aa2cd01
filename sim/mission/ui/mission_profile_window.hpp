#pragma once

// "Current Mission Profile" (Alt+P): one text area with the mission as the shared state held it
// when the window was built. At most one window: asking again brings it to the front with the
// same text; once closed, the next request builds a new text. What is typed into it stays there.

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

    QPlainTextEdit* missionProfileFld() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace missionui
