/*
 * Draws the heart and breath oscilloscopes and works their time base buttons and knobs. All three
 * widget classes hold a reference to the same Instruments object: buttons and knobs change its
 * surgeon settings, and the scope computes its picture from them. A press redraws only the
 * controls concerned; the scope follows when refresh next finds a changed setting or frequency.
 * registerScopeItems looks up each control's name to find its scope and its place in the group.
 */
#include "console/ui/scope_widgets.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "console/core/scope.hpp"
#include "console/ui/console_pictures.hpp"
#include "console/ui/instrument_widgets.hpp"

namespace console {

namespace {

// One row of the name tables. Scope 0 draws the heart frequency and scope 1 the breath frequency;
// index is not read for the scopes themselves.
struct ScopeName {
    std::string_view name;
    int scope;
    int index;  // SEC/DIV button 0 to 4, or the knob
};

// The controls of the two scope groups; the names differ in case between the groups.
constexpr std::array<ScopeName, 2> kScopes{{{"heartBeatScope", 0, 0}, {"breathRateScope", 1, 0}}};
constexpr std::array<ScopeName, 10> kTimeBase{{{"rate2SecBtn", 0, 0},
                                               {"rate1SecBtn", 0, 1},
                                               {"rate05SecBtn", 0, 2},
                                               {"rate025SecBtn", 0, 3},
                                               {"rate125SecBtn", 0, 4},
                                               {"rate2secBtn2", 1, 0},
                                               {"rate1secBtn2", 1, 1},
                                               {"rate05secBtn2", 1, 2},
                                               {"rate025secBtn2", 1, 3},
                                               {"rate125secBtn2", 1, 4}}};
// The index holds the ScopeKnob value as an int, so that one row type serves all three tables;
// registerScopeItems casts it back.
constexpr std::array<ScopeName, 6> kKnobs{{{"yOffsetCntl", 0, static_cast<int>(mcc::ScopeKnob::yOffset)},
                                           {"XOffsetCntl", 0, static_cast<int>(mcc::ScopeKnob::xOffset)},
                                           {"GainCntl", 0, static_cast<int>(mcc::ScopeKnob::gain)},
                                           {"yOffsetCntl2", 1, static_cast<int>(mcc::ScopeKnob::yOffset)},
                                           {"xOffsetCntl2", 1, static_cast<int>(mcc::ScopeKnob::xOffset)},
                                           {"gainCntl2", 1, static_cast<int>(mcc::ScopeKnob::gain)}}};

// The match is exact, case included: "XOffsetCntl" is found but "xOffsetCntl" is not. The pointer
// leads into a constant table that lives as long as the program, and is null for an unknown name.
template <std::size_t N>
const ScopeName* find(const std::array<ScopeName, N>& table, std::string_view name) {
    for (const ScopeName& n : table) {
        if (n.name == name) return &n;
    }
    return nullptr;
}

}  // namespace

ScopeWidget::ScopeWidget(mcc::Instruments& in, int scope, QWidget* parent) : QWidget(parent), in_(in), scope_(scope) {
    // This promises Qt that paintEvent covers every pixel, so Qt does not clear the background
    // first. The black fill in paintEvent keeps that promise and must stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(mcc::kScopeSide, mcc::kScopeSide);
}

void ScopeWidget::refresh(const mcc::Instruments& in) {
    // Called for every decoding of the flight surgeon page (and every set-up): repainted when
    // the trace it draws has changed.
    if (in.revision == revision_) return;
    revision_ = in.revision;
    const mcc::ScopeSettings& settings = in.surgeon.scopes[static_cast<std::size_t>(scope_)];
    const double freq = scope_ == 0 ? in.heartFreq : in.breathFreq;
    // A new revision often concerns other instruments. The trace depends on these settings and
    // this frequency, so equal values need no repaint.
    if (settings == shownSettings_ && freq == shownFreq_) return;
    shownSettings_ = settings;
    shownFreq_ = freq;
    // Counts the repaints asked for; Qt may merge several update calls into one paintEvent.
    ++repaints_;
    update();
}

void ScopeWidget::paintEvent(QPaintEvent*) {
    // Read afresh rather than from shownSettings_, so a paint for another reason, such as the
    // window being uncovered, uses the current values.
    const mcc::ScopeSettings& s = in_.surgeon.scopes[static_cast<std::size_t>(scope_)];
    const double freq = scope_ == 0 ? in_.heartFreq : in_.breathFreq;
    const int side = mcc::kScopeSide;
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 100, 100));
    p.drawEllipse(QRectF(0, 0, side, side));
    p.setBrush(Qt::black);
    // The black disc is inset by 3 pixels on each side, which leaves a grey ring 3 pixels wide.
    p.drawEllipse(QRectF(3, 3, side - 6, side - 6));
    // Smoothing is turned off again so that the one-pixel graticule and trace lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(250, 250, 100));
    for (const mcc::ScopeLine& l : mcc::scopeGraticule(s.center, side)) p.drawLine(l.x0, l.y0, l.x1, l.y1);
    for (const mcc::TraceLine& t : mcc::scopeTrace(s, freq, side)) {
        // Each piece of the trace carries its own green level, so the pen is set per line.
        p.setPen(QColor(0, t.green, 0));
        p.drawLine(t.line.x0, t.line.y0, t.line.x1, t.line.y1);
    }
}

// The button number indexes the captions without a range test, so it must be valid; kTimeBase
// supplies 0 to 4.
TimeBaseButton::TimeBaseButton(mcc::Instruments& in, int scope, int button, QWidget* parent)
    : BevelButton(QString::fromLatin1(mcc::kRateCaptions[static_cast<std::size_t>(button)]), 1, parent),
      in_(in),
      scope_(scope),
      button_(button) {
    setCheckable(true);
    setFont(consoleFont(10, true));
    refresh(in);
    connect(this, &QPushButton::clicked, this, [this] { pressed(); });
}

void TimeBaseButton::refresh(const mcc::Instruments& in) {
    // The checked state is derived from the one stored button number, so at most one button of a
    // scope's column is down after a refresh.
    setChecked(in.surgeon.rateButton[static_cast<std::size_t>(scope_)] == button_);
}

// Qt has already toggled this button when clicked arrives, so a click on the one already down has
// lifted it. Refreshing it along with its siblings from the stored number puts it down again.
void TimeBaseButton::pressed() {
    mcc::pressRateButton(in_.surgeon, scope_, button_);
    // The column shows the time base in force: this one down, the other four up.
    if (parentWidget() != nullptr) {
        for (QObject* child : parentWidget()->children()) {
            // Both columns may share a parent, so buttons of the other scope are passed over.
            if (auto* b = dynamic_cast<TimeBaseButton*>(child); b != nullptr && b->scope_ == scope_) b->refresh(in_);
        }
    }
}

ScopeKnobWidget::ScopeKnobWidget(mcc::Instruments& in, int scope, mcc::ScopeKnob knob, QWidget* parent)
    : QWidget(parent), in_(in), scope_(scope), knob_(knob) {
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
}

// The position is read from the shared settings each time; the widget keeps none of its own.
std::int32_t ScopeKnobWidget::position() const {
    return in_.surgeon.knob[static_cast<std::size_t>(scope_)][static_cast<std::size_t>(knob_)];
}

const QImage& ScopeKnobWidget::picture() const { return consolePicture(mcc::knobPicture(position())); }

void ScopeKnobWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Without a picture the knob draws nothing but still takes presses.
    if (!picture().isNull()) p.drawImage(0, 0, picture());
}

void ScopeKnobWidget::mousePressEvent(QMouseEvent* event) {
    // The left half turns the knob down, the right half up; the scope shows it with its next
    // telemetry message.
    mcc::pressKnob(in_.surgeon, scope_, knob_, static_cast<std::int32_t>(event->position().x()));
    // Only the knob is repainted here, from its new position.
    update();
    event->accept();
}

// A control is made only if its name is in the table and the context has instruments; otherwise
// the factory gets null. The widgets keep a reference to those instruments, which must therefore
// outlive them.
void registerScopeItems(InstrumentFactory& factory) {
    factory.add(mcc::kind::oscilloscope, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext& c) -> QWidget* {
        const ScopeName* n = find(kScopes, item.name);
        return n == nullptr || c.instruments == nullptr ? nullptr : new ScopeWidget(*c.instruments, n->scope, parent);
    });
    factory.add(mcc::kind::timeBaseButton, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext& c) -> QWidget* {
        const ScopeName* n = find(kTimeBase, item.name);
        return n == nullptr || c.instruments == nullptr ? nullptr
                                                        : new TimeBaseButton(*c.instruments, n->scope, n->index, parent);
    });
    factory.add(mcc::kind::scopeKnob, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext& c) -> QWidget* {
        const ScopeName* n = find(kKnobs, item.name);
        return n == nullptr || c.instruments == nullptr
                   ? nullptr
                   : new ScopeKnobWidget(*c.instruments, n->scope, static_cast<mcc::ScopeKnob>(n->index), parent);
    });
}

}  // namespace console
