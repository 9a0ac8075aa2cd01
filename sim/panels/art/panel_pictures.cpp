#include "sim/panels/art/panel_pictures.hpp"

#include "sim/panels/art/panel_art.hpp"
#include "sim/panels/art/console_art.hpp"
#include "sim/panels/art/panel_backdrops.hpp"
#include "sim/panels/art/plotter_art.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace zenora::art {

namespace {

constexpr std::string_view P = kPanelPictureFolder;
constexpr double kNoPointer = std::numeric_limits<double>::quiet_NaN();

// The clock panel's window backdrop and the four pieces of its artwork are cut from one
// painting, so that they match pixel for pixel.
template <int X, int Y>
void clockPiece(QPainter& p, const QRectF&) {
    p.save();
    p.translate(-X, -Y);
    paintClockPanel(p);
    p.restore();
}

template <int Position>
void dcVoltsSelector(QPainter& p, const QRectF& r) {
    // Eight positions, 45 degrees apart; the selector wraps from the last to the first.
    paintRotarySelector(p, r, Position, 8, -157.5, 45.0);
}

template <int Position>
void inclinationKnob(QPainter& p, const QRectF& r) {
    paintKnurledKnob(p, r, Position % 2, -60.0 + 30.0 * Position);
}

template <int Phase>
void coolantKnob(QPainter& p, const QRectF& r) {
    paintValveWheel(p, r, Phase);
}

constexpr std::string_view C = kConsolePictureFolder;

template <std::size_t N>
struct FaceName {
    char text[N];
    constexpr FaceName(const char (&s)[N]) { std::copy(s, s + N, text); }
};

template <FaceName Name>
void consoleGaugeFace(QPainter& p, const QRectF& r) {
    paintConsoleGaugeFace(p, r, Name.text);
}

template <ConsoleLamp L>
void consoleLamp(QPainter& p, const QRectF& r) {
    paintConsoleLamp(p, r, L);
}

constexpr PanelPicture kPictures[] = {
    // Telelights of the sequence panels (98 x 30); the panels print the captions.
    {"telelightOff", 98, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Off); }},
    {"telelightRed", 98, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Red); }},
    {"telelightGreen", 98, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Green); }},
    {"telelightTest", 98, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Test); }},
    // The smaller lamps (84 x 30) of the attitude, electrical and warning-lights panels.
    {"indT1Off", 84, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Off); }},
    {"indT1Red", 84, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Red); }},
    {"indT1Green", 84, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Green); }},
    {"indT1Test", 84, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::Test); }},
    {"indT1On", 84, 30, P, true, [](QPainter& p, const QRectF& r) { paintTelelight(p, r, {}, Lamp::On); }},
    // ABORT lamp (50 x 50) and the clock panel's five-minute light (60 x 60).
    {"abortIndOff", 50, 50, P, true,
     [](QPainter& p, const QRectF& r) { paintRoundLamp(p, r, {}, false, QColor(236, 40, 28)); }},
    {"abortIndOn", 50, 50, P, true,
     [](QPainter& p, const QRectF& r) { paintRoundLamp(p, r, {}, true, QColor(236, 40, 28)); }},
    {"ind5MinOff", 60, 60, P, true,
     [](QPainter& p, const QRectF& r) { paintRoundLamp(p, r, QStringLiteral("5 MIN"), false, QColor(255, 176, 30)); }},
    {"ind5MinOn", 60, 60, P, true,
     [](QPainter& p, const QRectF& r) { paintRoundLamp(p, r, QStringLiteral("5 MIN"), true, QColor(255, 176, 30)); }},
    // Name plates in the telelight column of sequence panel 2.
    {"droguePlatePict", 98, 30, P, true, [](QPainter& p, const QRectF& r) { paintNamePlate(p, r, QStringLiteral("DROGUE")); }},
    {"reservePlatePict", 98, 30, P, true,
     [](QPainter& p, const QRectF& r) { paintNamePlate(p, r, QStringLiteral("RESERVE")); }},
    {"snorkelPlatePict", 98, 30, P, true,
     [](QPainter& p, const QRectF& r) { paintNamePlate(p, r, QStringLiteral("SNORKEL")); }},
    // Pull handles of sequence panel 2 (69 x 85): pushed in, pulled out.
    {"yawSwOut", 69, 85, P, false, [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("YAW"), true); }},
    {"yawSwIn", 69, 85, P, false, [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("YAW"), false); }},
    {"rollSwOut", 69, 85, P, false, [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("ROLL"), true); }},
    {"rollSwIn", 69, 85, P, false, [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("ROLL"), false); }},
    {"pitchSwOut", 69, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("PITCH"), true); }},
    {"pitchSwIn", 69, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("PITCH"), false); }},
    // Pull rings (36 x 63).
    {"ringSwOut", 36, 63, P, false, [](QPainter& p, const QRectF& r) { paintPullRing(p, r, true); }},
    {"ringSwIn", 36, 63, P, false, [](QPainter& p, const QRectF& r) { paintPullRing(p, r, false); }},
    // Push buttons: 39 x 39, and the small 26 x 26 light-test button and Morse key.
    {"pushSwOut", 39, 39, P, true, [](QPainter& p, const QRectF& r) { paintPushButton(p, r, false); }},
    {"pushSwIn", 39, 39, P, true, [](QPainter& p, const QRectF& r) { paintPushButton(p, r, true); }},
    {"pushSw2Out", 26, 26, P, true, [](QPainter& p, const QRectF& r) { paintPushButton(p, r, false); }},
    {"pushSw2In", 26, 26, P, true, [](QPainter& p, const QRectF& r) { paintPushButton(p, r, true); }},
    {"manualSwOut", 69, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("MANUAL"), true); }},
    {"manualSwIn", 69, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("MANUAL"), false); }},
    // Earth path indicator knobs: time (44 x 44, two knurl phases), inclination (44 x 44, five
    // pointer positions), and the orbit, polar and wind knobs (30 x 30, two knurl phases).
    {"epiTimeSw0", 44, 44, P, true, [](QPainter& p, const QRectF& r) { paintKnurledKnob(p, r, 0, kNoPointer); }},
    {"epiTimeSw1", 44, 44, P, true, [](QPainter& p, const QRectF& r) { paintKnurledKnob(p, r, 1, kNoPointer); }},
    {"epiIncSw0", 44, 44, P, true, inclinationKnob<0>},
    {"epiIncSw1", 44, 44, P, true, inclinationKnob<1>},
    {"epiIncSw2", 44, 44, P, true, inclinationKnob<2>},
    {"epiIncSw3", 44, 44, P, true, inclinationKnob<3>},
    {"epiIncSw4", 44, 44, P, true, inclinationKnob<4>},
    {"epiSw0", 30, 30, P, true, [](QPainter& p, const QRectF& r) { paintKnurledKnob(p, r, 0, kNoPointer); }},
    {"epiSw1", 30, 30, P, true, [](QPainter& p, const QRectF& r) { paintKnurledKnob(p, r, 1, kNoPointer); }},
    // Emergency oxygen handle (81 x 46): NORM in, EMER pulled out.
    {"emergO2SwOut", 81, 46, P, false,
     [](QPainter& p, const QRectF& r) { paintSideHandle(p, r, QStringLiteral("O2"), true); }},
    {"emergO2SwIn", 81, 46, P, false,
     [](QPainter& p, const QRectF& r) { paintSideHandle(p, r, QStringLiteral("O2"), false); }},
    // Suit and cabin temperature valve wheels (76 x 77), four phases of turn.
    {"coolantSw0", 76, 77, P, false, coolantKnob<0>},
    {"coolantSw1", 76, 77, P, false, coolantKnob<1>},
    {"coolantSw2", 76, 77, P, false, coolantKnob<2>},
    {"coolantSw3", 76, 77, P, false, coolantKnob<3>},
    // Cabin repress and decompress handles of the attitude control panel (50 x 85).
    {"repressSwOut", 50, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("REPR"), true); }},
    {"repressSwIn", 50, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("REPR"), false); }},
    {"decompSwOut", 50, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("DECOMP"), true); }},
    {"decompSwIn", 50, 85, P, false,
     [](QPainter& p, const QRectF& r) { paintPullHandle(p, r, QStringLiteral("DECOMP"), false); }},
    // Toggle switches (62 x 25) lying on their side: three and two positions, left to right.
    {"Sw32", 62, 25, P, false, [](QPainter& p, const QRectF& r) { paintToggleSwitch(p, r, Lever::Right); }},
    {"Sw31", 62, 25, P, false, [](QPainter& p, const QRectF& r) { paintToggleSwitch(p, r, Lever::Centre); }},
    {"Sw30", 62, 25, P, false, [](QPainter& p, const QRectF& r) { paintToggleSwitch(p, r, Lever::Left); }},
    {"Sw21", 62, 25, P, false, [](QPainter& p, const QRectF& r) { paintToggleSwitch(p, r, Lever::Right); }},
    {"Sw20", 62, 25, P, false, [](QPainter& p, const QRectF& r) { paintToggleSwitch(p, r, Lever::Left); }},
    // Three-position fuses (28 x 28).
    {"fuse2", 28, 28, P, true, [](QPainter& p, const QRectF& r) { paintFuse(p, r, 2); }},
    {"fuse1", 28, 28, P, true, [](QPainter& p, const QRectF& r) { paintFuse(p, r, 1); }},
    {"fuse0", 28, 28, P, true, [](QPainter& p, const QRectF& r) { paintFuse(p, r, 0); }},
    // Volume thumbwheels (17 x 37), two rib phases.
    {"volume1", 17, 37, P, true, [](QPainter& p, const QRectF& r) { paintThumbwheel(p, r, 1); }},
    {"volume0", 17, 37, P, true, [](QPainter& p, const QRectF& r) { paintThumbwheel(p, r, 0); }},
    // DC voltmeter selector (60 x 60), eight positions.
    {"dcVoltSw0", 60, 60, P, true, dcVoltsSelector<0>},
    {"dcVoltSw1", 60, 60, P, true, dcVoltsSelector<1>},
    {"dcVoltSw2", 60, 60, P, true, dcVoltsSelector<2>},
    {"dcVoltSw3", 60, 60, P, true, dcVoltsSelector<3>},
    {"dcVoltSw4", 60, 60, P, true, dcVoltsSelector<4>},
    {"dcVoltSw5", 60, 60, P, true, dcVoltsSelector<5>},
    {"dcVoltSw6", 60, 60, P, true, dcVoltsSelector<6>},
    {"dcVoltSw7", 60, 60, P, true, dcVoltsSelector<7>},
    // Panel backdrops.
    {"attitudeControlPanelPict", 510, 342, P, true, [](QPainter& p, const QRectF&) { paintAttitudeControlPanel(p); }},
    {"warningLightsPanelPict", 510, 342, P, true, [](QPainter& p, const QRectF&) { paintWarningLightsPanel(p); }},
    {"fusePanelPict", 512, 342, P, true, [](QPainter& p, const QRectF&) { paintFusePanel(p); }},
    {"environmentalPanelPict", 510, 342, P, true, [](QPainter& p, const QRectF&) { paintEnvironmentalPanel(p); }},
    {"electricalPanelpict", 510, 342, P, true, [](QPainter& p, const QRectF&) { paintElectricalPanel(p); }},
    {"attitudeInstrumentsPict", 510, 222, P, true,
     [](QPainter& p, const QRectF&) { paintAttitudeInstrumentsPanel(p); }},
    {"epiClockPanelPict", 510, 342, P, true, clockPiece<0, 0>},
    {"epiBottomPict", 102, 85, P, true, clockPiece<73, 259>},
    {"epiLeftPict", 73, 346, P, true, clockPiece<0, 0>},
    {"epiRightPict", 339, 352, P, true, clockPiece<174, 0>},
    {"epiTopPict", 102, 75, P, true, clockPiece<73, 0>},
    {"communicationPanelPict", 510, 342, P, true, [](QPainter& p, const QRectF&) { paintCommunicationsPanel(p); }},
    {"seq1PanelPict", 510, 342, P, true, [](QPainter& p, const QRectF&) { paintSequencePanel1(p); }},
    {"seq2PanelPict", 510, 370, P, true, [](QPainter& p, const QRectF&) { paintSequencePanel2(p); }},
    // The clock panel's retrofire handle (115 x 129) with the window of its time label.
    {"retroHandleSw2", 115, 129, P, true,
     [](QPainter& p, const QRectF& r) { paintRetroHandle(p, r, QRectF(26, 3, 76, 16)); }},
    // The console client's gauge faces, dial, lamps, event light socket and splash (its scope
    // knobs wear the Earth path indicator's epiSw0 and epiSw1 above: one name, one picture).
    {"pitchRollGaugePict", 45, 160, C, true, consoleGaugeFace<"pitchRollGaugePict">},
    {"yawGaugePict", 45, 160, C, true, consoleGaugeFace<"yawGaugePict">},
    {"rateGaugePict", 45, 160, C, true, consoleGaugeFace<"rateGaugePict">},
    {"quanGaugePict", 45, 160, C, true, consoleGaugeFace<"quanGaugePict">},
    {"psiGaugePict", 45, 160, C, true, consoleGaugeFace<"psiGaugePict">},
    {"cabinTempGaugePict", 45, 160, C, true, consoleGaugeFace<"cabinTempGaugePict">},
    {"suitTempGaugePict", 45, 160, C, true, consoleGaugeFace<"suitTempGaugePict">},
    {"dcAmpsGaugePict", 45, 160, C, true, consoleGaugeFace<"dcAmpsGaugePict">},
    {"dcGaugePict", 45, 160, C, true, consoleGaugeFace<"dcGaugePict">},
    {"acGaugePict", 45, 160, C, true, consoleGaugeFace<"acGaugePict">},
    {"hGaugePict", 106, 106, C, true, paintConsoleDial},
    {"mccIndicatorOffPict", 90, 60, C, true, consoleLamp<ConsoleLamp::Off>},
    {"mccIndicatorYellowPict", 90, 60, C, true, consoleLamp<ConsoleLamp::Yellow>},
    {"mccIndicatorBluePict", 90, 60, C, true, consoleLamp<ConsoleLamp::Blue>},
    {"mccIndicatorRedPict", 90, 60, C, true, consoleLamp<ConsoleLamp::Red>},
    {"eventIndBgPict", 20, 19, C, true, paintEventLightSocket},
    {"mccSplashPict", 500, 400, C, true, paintConsoleSplash},
    // The console's plotter backdrop (180 x 180).
    {"plotterBgPict", 180, 180, C, true, paintPlotterBackdrop},
    // The main window's picture and the about box's picture.
    {"mainPanel1024Pict", 1024, 768, P, true, [](QPainter& p, const QRectF&) { paintMainPanel(p); }},
    {"splashPict", 480, 500, kSplashPictureFolder, true, [](QPainter& p, const QRectF&) { paintSplash(p); }},
};

// The build takes the last picture written as the sign that all were written.
static_assert(std::size(kPictures) > 0 && kPictures[std::size(kPictures) - 1].name == "splashPict");

}  // namespace

std::span<const PanelPicture> panelPictures() { return kPictures; }

const PanelPicture* findPanelPicture(std::string_view name) {
    for (const PanelPicture& picture : kPictures) {
        if (picture.name == name) return &picture;
    }
    return nullptr;
}

QString panelPictureFile(const PanelPicture& picture) {
    return QString::fromUtf8(picture.folder.data(), static_cast<qsizetype>(picture.folder.size())) +
           QLatin1Char('/') + QString::fromUtf8(picture.name.data(), static_cast<qsizetype>(picture.name.size())) +
           QStringLiteral(".png");
}

QImage renderPanelPicture(const PanelPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setClipRect(QRectF(0, 0, picture.width, picture.height));
        picture.paint(p, QRectF(0, 0, picture.width, picture.height));
    }
    return image.convertToFormat(picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

}  // namespace zenora::art
