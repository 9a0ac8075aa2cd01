#pragma once

// The "Create Mission Report" window: the proposed report name, the unit and browser choices
// (which change the program's settings at once without touching the preferences file), and
// Create, which builds and writes the report.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace reportui {

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);

    QLineEdit* fileNameField() const { return fileName_; }
    QCheckBox* metricBox() const { return metric_; }
    QCheckBox* browserBox() const { return browser_; }
    QPushButton* createButton() const { return create_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void create();

    QLineEdit* fileName_;
    QCheckBox* metric_;
    QCheckBox* browser_;
    QPushButton* create_;
    QPushButton* cancel_;
};

// Shows the window modally (once at a time) and returns when it has closed; while another modal
// window is open (the message that ended the mission) it waits for that one to close.
void showReportWindow(QWidget* parent);

}  // namespace reportui
