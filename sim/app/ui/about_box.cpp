#include "sim/app/ui/about_box.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "platform/qt/floating_windows.hpp"
#include "platform/base/data_folder.hpp"
#include "sim/app/about.hpp"
#include "platform/base/trace_log.hpp"

namespace app {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 500;

// Font sizes are given in pixels: the layout was drawn at 72 dots per inch, where a point is a
// pixel, and the labels are sized for that.
QLabel* makeLabel(QWidget* parent, const QRect& at, Qt::Alignment alignment, const QColor& colour, int pixels) {
    auto* label = new QLabel(parent);
    label->setGeometry(at);
    label->setAlignment(alignment);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(pixels);
    label->setFont(font);
    return label;
}

QString qText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QImage loadPicture() {
    if (const auto file = zenora::findDataFile("images/splashPict.png")) {
        QImage picture(QString::fromStdString(file->string()));
        if (!picture.isNull()) return picture;
    }
    DebugMethods::AddTrace("aboutBox: images/splashPict.png is missing; the box shows a black backdrop", 0);
    return {};
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(kWidth, kHeight);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);
    setAutoFillBackground(true);
    picture_ = loadPicture();

    versionText_ = makeLabel(this, QRect(20, 97, 176, 17), Qt::AlignLeft | Qt::AlignVCenter, QColor(255, 255, 255), 14);
    credits_ = makeLabel(this, QRect(81, 291, 319, 113), Qt::AlignLeft | Qt::AlignTop, QColor(234, 234, 234), 12);
    credits_->setWordWrap(true);
    credits_->setText(qText(aboutCredits()));
    legalNotice_ = makeLabel(this, QRect(61, 467, 359, 21), Qt::AlignCenter, QColor(255, 255, 255), 10);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Built again at every showing, and the start-up sound played again.
    versionText_->setText(qText(versionText(kApplicationVersion)));
    legalNotice_->setText(qText(aboutLegalNotice()));
    aboutBoxOpened();
}

void AboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    // Taken, so that the release comes here too.
    event->accept();
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    accept();
}

AboutBox& aboutBox() {
    // Made on first use; made again only if something deleted it.
    static QPointer<AboutBox> box;
    // Owned by the main window, so it stays above it.
    if (box.isNull()) box = new AboutBox(platform::qt::floatingWindowOwner());
    return *box;
}

void showAboutBox() {
    AboutBox& box = aboutBox();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area(QPoint(0, 0), box.size());
        area.moveCenter(screen->geometry().center());
        box.setGeometry(area);
    }
    box.exec();
}

}  // namespace app
