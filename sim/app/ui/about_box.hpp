#pragma once

// The about box: the program's picture with its version, credits and legal notice. Shown
// modally by the About command; plays the start-up sound when it opens (with sound effects
// on) and closes when the mouse button is released over it, or with its close button.

#include <QDialog>
#include <QImage>
#include <QLabel>

namespace app {

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* znoAoVVersionText() const { return versionText_; }
    QLabel* StaticText1() const { return legalNotice_; }
    QLabel* StaticText2() const { return credits_; }
    // The backdrop: "splashPict.png" from the data folder's images; null when it is missing.
    const QImage& picture() const { return picture_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* versionText_ = nullptr;
    QLabel* credits_ = nullptr;
    QLabel* legalNotice_ = nullptr;
    QImage picture_;
};

// The one about box, made on first use.
AboutBox& aboutBox();

// The About command's side: shows the box modally, centred on the main screen, and returns
// when it has closed.
void showAboutBox();

}  // namespace app
