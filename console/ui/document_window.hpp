#pragma once

// The flight document windows: the flight plan, checklist or emergency checklist in a floating
// window of its own, opened from the Window menu. Each kind of document opens where the last
// window of its kind was closed (console/core/flight_director.hpp).

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

#include "console/core/flight_director.hpp"

class QPlainTextEdit;

namespace console {

class FlightPlanWindow final : public QWidget {
    Q_OBJECT
public:
    // A window above `owner` showing `text` under `title`, placed from the place table.
    FlightPlanWindow(const QString& title, const QString& text, QWidget* owner);
    QPlainTextEdit* textField() const { return textFld_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* textFld_ = nullptr;
};

// The document windows open now. Asking for a document that has a window already brings that
// window forward, however many windows are open; a closed window is forgotten.
class DocumentWindows {
public:
    explicit DocumentWindows(QWidget* owner) : owner_(owner) {}
    ~DocumentWindows();
    DocumentWindows(const DocumentWindows&) = delete;
    DocumentWindows& operator=(const DocumentWindows&) = delete;

    // Opens the document of this title (its text by its kind), or finds its window again.
    FlightPlanWindow* loadDocument(const std::string& title);
    FlightPlanWindow* find(const std::string& title) const;
    std::size_t count() const { return open_.size(); }

private:
    QWidget* owner_;
    mcc::OpenDocuments open_;
    std::map<int, QPointer<FlightPlanWindow>> windows_;
};

}  // namespace console
