#pragma once

#include <QPainter>

namespace zenora::art {

// Saves the painter's state with antialiasing and smooth picture scaling on, and restores it when the scope ends, so every
// paint function leaves the painter as it found it.
class SavedPainter {
public:
    explicit SavedPainter(QPainter& p) : p_(p) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    ~SavedPainter() { p_.restore(); }
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;

private:
    QPainter& p_;
};

}  // namespace zenora::art
