#include "console/ui/plotter_widget.hpp"

#include <QPainter>

#include "console/core/console_state.hpp"
#include "console/ui/console_pictures.hpp"

namespace console {

namespace {

namespace g = mcc::globals;

// Every live item beside `widget` follows the instruments again (the plot and its range labels
// after an erase).
void refreshSiblings(QWidget* widget, const mcc::Instruments& in) {
    if (widget->parentWidget() == nullptr) return;
    for (QObject* child : widget->parentWidget()->children()) {
        if (auto* live = dynamic_cast<LiveItem*>(child)) live->refresh(in);
    }
}

}  // namespace

int plotIndexOf(std::string_view name) {
    for (std::string_view prefix : {std::string_view("plotterEraseButton"), std::string_view("plotter")}) {
        if (name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix) {
            const char n = name.back();
            return n >= '1' && n <= '4' ? n - '1' : -1;
        }
    }
    return -1;
}

PlotterWidget::PlotterWidget(mcc::Instruments& in, int plot, QWidget* parent)
    : QWidget(parent), in_(in), plot_(plot) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(mcc::Plotter::kSide, mcc::Plotter::kSide);
}

const mcc::Plotter& PlotterWidget::plotter() const { return in_.plots[static_cast<std::size_t>(plot_)]; }

void PlotterWidget::refresh(const mcc::Instruments& in) {
    // The decoder counts the messages that redraw the plots (those with tracking data, while
    // the page is on show), and a new window is drawn at once; either paints the plot only when
    // what it draws has changed since it was painted (a point kept, a trace emptied, the grid
    // moved).
    const std::uint64_t setUps = plotter().setUps();
    if (in.plotRedraws == redraws_ && setUps == setUps_) return;
    redraws_ = in.plotRedraws;
    setUps_ = setUps;
    const std::uint64_t drawn = plotter().drawnRevision();
    if (drawn == drawn_) return;
    drawn_ = drawn;
    ++repaints_;
    update();
}

void PlotterWidget::paintEvent(QPaintEvent*) {
    const mcc::Plotter& plot = plotter();
    QPainter p(this);
    const QImage& backdrop = consolePicture("plotterBgPict");
    if (backdrop.isNull()) {
        p.fillRect(rect(), QColor(236, 240, 226));
    } else {
        p.drawImage(0, 0, backdrop);
    }
    if (!plot.scaled()) return;
    p.setPen(QColor(150, 150, 150));
    const int side = mcc::Plotter::kSide;
    for (int i = 1; i <= mcc::Plotter::kGridLines; ++i) {
        p.drawLine(plot.xint() * i, 0, plot.xint() * i, side);
        p.drawLine(0, plot.yint() * i, side, plot.yint() * i);
    }
    p.setPen(Qt::black);
    for (const mcc::PixelSegment& s : plot.segments()) p.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
}

PlotEraseButton::PlotEraseButton(mcc::Instruments& in, int plot, QWidget* parent)
    : BevelButton(QString(), 1, parent), in_(in), plot_(plot) {
    setToolTip(QStringLiteral("Erase the plot and start it again from now"));
    connect(this, &QPushButton::clicked, this, [this] { erase(); });
}

void PlotEraseButton::erase() {
    mcc::Plotter& plot = in_.plots[static_cast<std::size_t>(plot_)];
    if (plot_ == 3) {
        mcc::eraseGroundTrackPlot(plot, g::longitude);
    } else if (plot_ == 0 || plot_ == 2) {
        mcc::eraseTimePlot(plot, g::currTime);
    } else {
        return;  // the range plot has no erase
    }
    refreshSiblings(this, in_);
}

void registerPlotterItems(InstrumentFactory& factory) {
    factory.add(mcc::kind::plotter, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext& context) -> QWidget* {
        const int plot = plotIndexOf(item.name);
        if (plot < 0 || context.instruments == nullptr) return nullptr;
        return new PlotterWidget(*context.instruments, plot, parent);
    });
    factory.add(mcc::kind::plotEraseButton,
                [](const mcc::PageItem& item, QWidget* parent, ConsoleContext& context) -> QWidget* {
                    const int plot = plotIndexOf(item.name);
                    // plotter2 (range against altitude) has no erase button.
                    if (plot < 0 || plot == 1 || context.instruments == nullptr) return nullptr;
                    return new PlotEraseButton(*context.instruments, plot, parent);
                });
}

}  // namespace console
