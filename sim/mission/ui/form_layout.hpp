#pragma once

// Small helpers for the fixed-layout windows of the mission setup and the roster: each control
// is placed at its rectangle in the window's content area and named like its control, so the
// window and the tests find it by name.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>

namespace missionui {

// Pixel sizes of the tables' point sizes.
inline constexpr int kText12 = 12;
inline constexpr int kText16 = 16;

enum class Align { Left, Right, Center };

// A control placed at window rectangle `r`, on `parent`, whose top-left corner lies at
// `origin` in window coordinates.
template <typename W>
W* place(W* widget, std::string_view name, QRect r, QPoint origin) {
    widget->setObjectName(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    widget->setGeometry(r.translated(-origin));
    return widget;
}

QLabel* label(QWidget* parent, std::string_view name, QRect r, QPoint origin, const QString& text,
              Align align = Align::Left, bool wraps = false, int pixelSize = 0);
QLineEdit* field(QWidget* parent, std::string_view name, QRect r, QPoint origin, bool readOnly = false,
                 bool border = true);
QPushButton* button(QWidget* parent, std::string_view name, QRect r, QPoint origin, const QString& text);
QComboBox* popup(QWidget* parent, std::string_view name, QRect r, QPoint origin, const QStringList& rows);

}  // namespace missionui
