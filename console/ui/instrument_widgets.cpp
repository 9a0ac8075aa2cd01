/*
 * Paints the console pages' instruments and supplies the creators that build them. Data is pulled
 * in two steps: refresh() binds the page item to a value in the instruments, compares it with the
 * copy the widget keeps and calls update() on a difference; paintEvent() later draws from that
 * copy alone. A binding without the wanted pointer leaves the widget as it was. Widgets hold
 * references to their page items, which must therefore outlive them. Command buttons work the
 * other way, sending text through the ConsoleContext, and the world map also reads the shared
 * mcc::globals.
 */
#include "console/ui/instrument_widgets.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <QPainterPath>

#include "console/core/console_state.hpp"
#include "console/core/data_files.hpp"
#include "console/core/gauge_geometry.hpp"
#include "console/ui/bevel_button.hpp"
#include "console/ui/console_pictures.hpp"

namespace console {

namespace {

namespace g = mcc::globals;
namespace geo = mcc::geometry;

// Passes the length explicitly because a string_view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

mcc::Binding boundOf(const mcc::Instruments& in, const mcc::PageItem& item) {
    // The binding only reads here; the instruments are not changed through it.
    return mcc::bind(const_cast<mcc::Instruments&>(in), item);
}

Qt::Alignment alignmentOf(mcc::Align a) {
    switch (a) {
        case mcc::Align::left: return Qt::AlignLeft | Qt::AlignVCenter;
        case mcc::Align::right: return Qt::AlignRight | Qt::AlignVCenter;
        // Leaves the switch for the return below, which also covers a value outside the
        // enumeration.
        case mcc::Align::centre: break;
    }
    return Qt::AlignCenter;
}

std::string_view lampPicture(mcc::Lamp lamp) {
    switch (lamp) {
        case mcc::Lamp::yellow: return "mccIndicatorYellowPict";
        case mcc::Lamp::blue: return "mccIndicatorBluePict";
        case mcc::Lamp::red: return "mccIndicatorRedPict";
        case mcc::Lamp::off: break;
    }
    return "mccIndicatorOffPict";
}

// Draws a picture unscaled at the top left, cut to the widget (a missing one is left out).
void drawFace(QPainter& p, std::string_view name, const QSize& size) {
    const QImage& face = consolePicture(name);
    if (!face.isNull()) p.drawImage(QPoint(0, 0), face, QRect(QPoint(0, 0), size));
}

// Text centred across the width with its baseline at a row.
void centredLine(QPainter& p, const QString& text, int width, int baseline) {
    // Text wider than the widget gives a negative x, so both ends are cut alike: width 100 and
    // text 120 start at -10.
    const int x = (width - p.fontMetrics().horizontalAdvance(text)) / 2;
    p.drawText(x, baseline, text);
}

void addPageKinds(InstrumentFactory& f) {
    for (std::string_view k : {mcc::kind::frame, mcc::kind::scopeFrame, mcc::kind::roundFrame, mcc::kind::titleBox}) {
        // The view is captured by value, but FrameWidget keeps it too, so the characters behind a
        // kind name must outlive the factory and the frames.
        f.add(k, [k](const mcc::PageItem&, QWidget* parent, ConsoleContext&) { return new FrameWidget(k, parent); });
    }
    f.add(mcc::kind::label, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) { return new LabelWidget(item, parent); });
    f.add(mcc::kind::title, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) {
        // A plain QLabel, not a LiveItem: it starts empty and no refresh reaches it.
        auto* title = new QLabel(parent);
        title->setFont(consoleFont(item.textSize));
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
        return title;
    });
    f.add(mcc::kind::vGauge, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) { return new VGaugeWidget(item, parent); });
    f.add(mcc::kind::hGauge, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) { return new HGaugeWidget(item, parent); });
    f.add(mcc::kind::indicator,
          [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) { return new IndicatorWidget(item, parent); });
    f.add(mcc::kind::eventLight,
          [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) { return new EventLightWidget(item, parent); });
    f.add(mcc::kind::clock, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext&) { return new ClockWidget(&item, parent); });
    f.add(mcc::kind::commandButton, [](const mcc::PageItem& item, QWidget* parent, ConsoleContext& context) -> QWidget* {
        // A name without a set-up yields no widget, which create() passes on as nullptr. The
        // button keeps a reference to the set-up found, so that entry must outlive it.
        const mcc::CommandButtonSetUp* setUp = mcc::findCommandButton(item.name);
        return setUp == nullptr ? nullptr : new CommandButtonWidget(item, *setUp, context, parent);
    });
    f.add(mcc::kind::worldMap, [](const mcc::PageItem&, QWidget* parent, ConsoleContext&) { return new WorldMapWidget(parent); });
}

}  // namespace

void registerPageInstruments(InstrumentFactory& factory) { addPageKinds(factory); }

QFont consoleFont(int pixelSize, bool bold) {
    QFont font = QFont();
    // Pixels rather than points, so text keeps its proportion to the pixel rectangles of the page
    // items whatever the screen's DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// --- frames ---

FrameWidget::FrameWidget(std::string_view kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // Frames lie around other items; clicks pass through to whatever is underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = QRectF(rect());
    if (kind_ == mcc::kind::roundFrame) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x93, 0x93, 0x93), 5));
        p.setBrush(QColor(0x3F, 0x3F, 0x3F));
        // The pen is centred on the outline, so an inset of half its width (2.5 of 5) keeps the
        // whole stroke inside the widget.
        p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 8, 8);
    } else if (kind_ == mcc::kind::titleBox) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(79, 79, 79), 2));
        p.setBrush(QColor(255, 252, 168));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    } else if (kind_ == mcc::kind::scopeFrame) {
        p.fillRect(rect(), Qt::black);
        p.fillRect(0, 0, width(), 2, QColor(0xC4, 0xC4, 0xC4));
        p.fillRect(0, 0, 2, height(), QColor(0xC4, 0xC4, 0xC4));
        // Drawn after the light edges, so the dark strips win at the two corners they share with
        // them.
        p.fillRect(0, height() - 2, width(), 2, QColor(0x7F, 0x7F, 0x7F));
        p.fillRect(width() - 2, 0, 2, height(), QColor(0x7F, 0x7F, 0x7F));
    } else {
        p.fillRect(rect(), QColor(0x44, 0x44, 0x44));
        p.setPen(Qt::white);
        // A one-pixel outline reaches one pixel beyond the given size; without the -1 the right
        // and bottom edges would be clipped.
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
}

// --- labels ---

// The label's font at its size, made smaller where the platform's font would not fit the text
// in the label's width (the labels were measured for a narrower interface font).
static QFont fittingFont(const QString& text, const mcc::PageItem& item) {
    QFont font = consoleFont(item.textSize, item.bold);
    // Text size 12 tries 12, 11, 10 and 9 and stops at the first that fits. If none does, the font
    // stays at 9 and the text may be cut; a size of 8 or less is used as given.
    for (int px = item.textSize; px > 8; --px) {
        font.setPixelSize(px);
        const QFontMetrics metrics(font);
        int widest = 0;
        // The widest line decides, since a label may hold several.
        for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= item.rect.width) break;
    }
    return font;
}

LabelWidget::LabelWidget(const mcc::PageItem& item, QWidget* parent) : QLabel(parent), item_(item) {
    setText(q(item.text));
    setFont(fittingFont(text(), item));
    setAlignment(alignmentOf(item.align));
    // Pads the colour to six hex digits: 0xFF becomes #0000ff.
    setStyleSheet(QStringLiteral("color: #%1; background: transparent;").arg(item.colour, 6, 16, QLatin1Char('0')));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelWidget::refresh(const mcc::Instruments& in) {
    // No caption bound means a static label, which keeps its constructor text.
    if (const std::string* caption = boundOf(in, item_).caption) {
        const QString text = QString::fromStdString(*caption);
        if (text == this->text()) return;
        // Fitted again from the item's full size, so a short caption after a long one regains the
        // larger font.
        setFont(fittingFont(text, item_));
        setText(text);
    }
}

// --- vertical gauges ---

VGaugeWidget::VGaugeWidget(const mcc::PageItem& item, QWidget* parent) : QWidget(parent), item_(item) {
    // Qt does not clear the background for an opaque widget, so paintEvent() must cover the whole
    // rectangle; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VGaugeWidget::refresh(const mcc::Instruments& in) {
    const mcc::Gauge* gauge = boundOf(in, item_).gauge;
    if (gauge == nullptr) return;
    // Comparing pointer rows instead of raw values skips repaints for changes too small to move
    // the pointer.
    const int row = geo::pointerRow(gauge->value, gauge->scale, gauge->offset);
    if (row == row_) return;
    row_ = row;
    update();
}

void VGaugeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x44, 0x44, 0x44));
    drawFace(p, item_.picture, size());
    const QColor red(250, 0, 0);
    // A pen two pixels wide: each stroke covers one column past its end.
    for (const geo::Stroke& s : geo::pointerStrokes(row_)) p.fillRect(s.fromX, s.row, s.toX - s.fromX + 2, s.height, red);
}

// --- dials ---

HGaugeWidget::HGaugeWidget(const mcc::PageItem& item, QWidget* parent) : QWidget(parent), item_(item) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HGaugeWidget::refresh(const mcc::Instruments& in) {
    const double* level = boundOf(in, item_).level;
    if (level == nullptr) return;
    const geo::Needle was = geo::needle(value_), now = geo::needle(*level);
    // Stored even when the needle's end points are unchanged, so shownValue() stays exact without
    // a repaint.
    value_ = *level;
    if (was.outerX != now.outerX || was.outerY != now.outerY || was.innerX != now.innerX || was.innerY != now.innerY) update();
}

void HGaugeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x44, 0x44, 0x44));
    drawFace(p, item_.picture, size());
    const geo::Needle n = geo::needle(value_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(n.innerX, n.innerY, n.outerX, n.outerY);
}

// --- indicator lights ---

IndicatorWidget::IndicatorWidget(const mcc::PageItem& item, QWidget* parent) : QWidget(parent), item_(item) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // value() gives an empty string for a line that is absent, so a one-line text leaves line2_
    // empty; lines after the second are dropped.
    const QStringList lines = q(item.text).split(QLatin1Char('\n'));
    line1_ = lines.value(0);
    line2_ = lines.value(1);
}

QString IndicatorWidget::captionText() const { return line2_.isEmpty() ? line1_ : line1_ + QLatin1Char(' ') + line2_; }

void IndicatorWidget::refresh(const mcc::Instruments& in) {
    const mcc::Binding b = boundOf(in, item_);
    bool changed = false;
    // Lamp and caption are bound independently; either may be absent, and a change in both costs
    // one repaint.
    if (b.lamp != nullptr && *b.lamp != lamp_) {
        lamp_ = *b.lamp;
        changed = true;
    }
    if (b.caption != nullptr) {
        // A light the mission mode captions: its name over "ON", or no caption at all.
        const QString first = QString::fromStdString(*b.caption);
        // An empty caption clears both lines, so "ON" never stands alone.
        const QString second = first.isEmpty() ? QString() : QStringLiteral("ON");
        if (first != line1_ || second != line2_) {
            line1_ = first;
            line2_ = second;
            changed = true;
        }
    }
    if (changed) update();
}

void IndicatorWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x44, 0x44, 0x44));
    drawFace(p, lampPicture(lamp_), size());
    p.setPen(Qt::black);
    p.setFont(consoleFont(14));
    // A single line sits at row 34, between the two rows used for a pair.
    if (line2_.isEmpty()) {
        centredLine(p, line1_, width(), 34);
    } else {
        centredLine(p, line1_, width(), 30);
        centredLine(p, line2_, width(), 43);
    }
}

// --- event lights ---

EventLightWidget::EventLightWidget(const mcc::PageItem& item, QWidget* parent) : QWidget(parent), item_(item) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EventLightWidget::refresh(const mcc::Instruments& in) {
    const std::string* colour = boundOf(in, item_).colour;
    if (colour == nullptr) return;
    const QString word = QString::fromStdString(*colour);
    if (word == word_) return;
    word_ = word;
    update();
}

QColor EventLightWidget::discColour() const {
    if (word_.compare(QStringLiteral("red"), Qt::CaseInsensitive) == 0) return {240, 0, 0};
    if (word_.compare(QStringLiteral("off"), Qt::CaseInsensitive) == 0) return {20, 20, 20};
    if (word_.compare(QStringLiteral("green"), Qt::CaseInsensitive) == 0) return {0, 240, 0};
    // Any other word gives black, including the empty one held before the first refresh.
    return Qt::black;
}

void EventLightWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x44, 0x44, 0x44));
    drawFace(p, item_.picture, size());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(discColour());
    p.drawEllipse(QRectF(4, 4, 12, 12));
}

// --- clocks ---

ClockWidget::ClockWidget(const mcc::PageItem* item, QWidget* parent) : QWidget(parent), item_(item) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClockWidget::refresh(const mcc::Instruments& in) {
    // A clock made without an item is driven through setSeconds() by its owner.
    if (item_ == nullptr) return;
    if (const std::int32_t* s = boundOf(in, *item_).seconds) setSeconds(*s);
}

void ClockWidget::setSeconds(std::int32_t seconds) {
    if (seconds == seconds_) return;
    seconds_ = seconds;
    update();
}

QString ClockWidget::text() const { return QString::fromStdString(mcc::sec2Time(seconds_)); }

void ClockWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawRect(QRectF(1, 1, width() - 3, height() - 3));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    // The second outline starts where the first ends: two pixels each, nested.
    p.drawRect(QRectF(3, 3, width() - 7, height() - 7));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // Where the named family is not installed, the hint asks for another fixed-width font, so the
    // time does not shift as its digits change.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(QColor(255, 255, 210));
    centredLine(p, text(), width(), 22);
}

// --- command buttons ---

CommandButtonWidget::CommandButtonWidget(const mcc::PageItem& item, const mcc::CommandButtonSetUp& setUp,
                                         ConsoleContext& context, QWidget* parent)
    : QPushButton(parent), setUp_(setUp), context_(context) {
    (void)item;
    // A checkable button flips its own checked state before clicked is emitted; pressed() then
    // corrects it.
    setCheckable(setUp.toggle);
    // Neither a click nor the Tab key moves keyboard focus here.
    setFocusPolicy(Qt::NoFocus);
    setText(q(setUp.label));
    setFont(consoleFont(14, true));
    connect(this, &QPushButton::clicked, this, [this] { pressed(); });
}

void CommandButtonWidget::setUp() {
    // Back up and off; nothing is sent.
    on_ = false;
    // Keeps setChecked() from emitting toggled while the button is reset.
    const QSignalBlocker quiet(this);
    setChecked(false);
    setDown(false);
    update();
}

// Lets pressCommandButton() decide what the press does, then brings the button's look in line with
// on_. The context is held by reference and must outlive the button.
void CommandButtonWidget::pressed() {
    // An empty send callback counts as not connected.
    const bool connected = context_.send != nullptr && g::hostConnected;
    const mcc::Press press = mcc::pressCommandButton(setUp_, on_, g::hold, connected,
                                                     [this](std::string_view text) { context_.send(text); });
    {
        const QSignalBlocker quiet(this);
        // Undoes Qt's own flip when the press was not sent, as on_ is then unchanged; a button
        // that is not a toggle is never left checked.
        setChecked(setUp_.toggle && on_);
    }
    if (press.outcome == mcc::PressOutcome::notSent && context_.notify) {
        context_.notify(this, QStringLiteral("%1 not sent: not connected to Zenora! Host.").arg(q(setUp_.label)));
    }
    update();
}

void CommandButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Down while the mouse holds it, or while a toggle is latched on.
    const bool down = isDown() || isChecked();
    const QRect r = rect();
    // A large bevel: light edges above and left, dark below and right; the other way when down.
    p.fillRect(r, QColor(0xB8, 0xB8, 0xB8));
    paintBevel(p, r, 3, down);
    // The lamp face centred under the caption; lit while the button is down.
    const QImage& icon = consolePicture(down ? setUp_.icon : std::string_view("mccIndicatorOffPict"));
    // Face and caption move one pixel right and down together, as if pushed in.
    const QRect face = r.adjusted(5, 5, -5, -5).translated(down ? 1 : 0, down ? 1 : 0);
    if (!icon.isNull()) p.drawImage(face, icon);
    p.setPen(Qt::black);
    p.setFont(font());
    p.drawText(face, Qt::AlignCenter, text());
}

// --- world map ---

WorldMapWidget::WorldMapWidget(QWidget* parent) : TrackingMapWidget(parent) {}

void WorldMapWidget::loadNetwork() {
    std::vector<trackingMap::MapStation> stations;
    // A sub-orbital network gives its stations' downranges and no longitudes: none is placed.
    for (std::size_t i = 1; i < g::stationID.size() && i < g::stationLat.size() && i < g::stationLon.size(); ++i) {
        // Slot 0 is skipped, so station i lands at position i - 1, the numbering setContact() is
        // given below. A station off the map is still added, with its flag false, to keep the
        // positions aligned.
        stations.push_back({g::stationID[i], g::stationLat[i], g::stationLon[i], i < g::stationOnMap.size() && g::stationOnMap[i]});
    }
    std::vector<trackingMap::MapZone> zones;
    for (std::size_t i = 1; i < g::recoID.size(); ++i) zones.push_back({g::recoID[i], g::recoLat[i], g::recoLon[i]});
    setStations(std::move(stations));
    setZones(std::move(zones));
    setStationsAndZonesShown(g::orbital());
    // Recorded last, so refresh() reloads only when the counts or the mode differ from what was
    // just loaded.
    networkShown_ = network();
}

WorldMapWidget::Network WorldMapWidget::network() { return {g::stationID.size(), g::recoID.size(), g::orbital()}; }

void WorldMapWidget::setUp() {
    // A revision the instruments are not expected to hold, so the refresh below hands over the
    // track again and reaches drawMap(). Without it the reloaded stations could go undrawn, as
    // loadNetwork() has already made the network comparison equal.
    trackShown_ = ~std::uint64_t{0};
    loadNetwork();
    refresh(mcc::instruments());
}

void WorldMapWidget::refresh(const mcc::Instruments& in) {
    bool changed = false;
    if (network() != networkShown_) {
        loadNetwork();
        changed = true;
    }
    if (in.trackRevision != trackShown_) {
        std::vector<trackingMap::MapPoint> track;
        track.reserve(in.groundTrack.size());
        // MapPoint takes y first: a point with x -80 and y 28 becomes {28, -80}.
        for (const mcc::Point& pt : in.groundTrack) track.push_back({pt.y, pt.x});
        setTrack(std::move(track));
        trackShown_ = in.trackRevision;
        changed = true;
    }
    // lat_ and lon_ start at 1e9, outside any real coordinate, so the first refresh always sets
    // the position.
    if (g::latitude != lat_ || g::longitude != lon_) {
        lat_ = g::latitude;
        lon_ = g::longitude;
        setCapsulePosition(lat_, lon_);
        // The station in contact blinks, one phase per message.
        const std::string station = mcc::currStationID(lon_, lat_);
        // Flips only when the position has changed, so the blink stops while the capsule's
        // coordinates stand still.
        lit_ = !lit_;
        // The call's result only tells whether there is contact; the number comes from
        // g::currStation. "3" gives position 2, and -1 means no station.
        setContact(station.empty() ? -1 : std::atoi(g::currStation.c_str()) - 1, lit_);
        changed = true;
    }
    // One redraw covers network, track and position together.
    if (changed) drawMap();
}

}  // namespace console
