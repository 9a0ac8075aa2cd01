#pragma once

// Where the controls lie on their panels: each rectangle that both a panel's control table and
// its backdrop picture use, written once. The table lays the control's row on it (hit testing,
// pictures, needles); the backdrop paints round it (the words over a toggle, the seat under a
// ring, the face under a needle, the name below a button), so a control never drifts off the
// picture painted for it. Moving a control here moves both.
//
// Rectangles are window pixels from the top left corner of the panel; the hot spots are pixels
// of the 1024 x 768 main panel picture. Each panel's rectangles are named after their rows
// ("squibSw" is the row of seq1Panel.squibSwPos); a rectangle that only the table uses (most
// lamps, the views the window draws itself) stays in its row.

#include <array>

namespace zenora::panels {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const noexcept { return left + width; }    // one past the last column
    constexpr int bottom() const noexcept { return top + height; }   // one past the last row
    constexpr bool contains(int x, int y) const noexcept {
        return x >= left && x < right() && y >= top && y < bottom();
    }
    constexpr bool intersects(const Rect& r) const noexcept {
        return left < r.right() && r.left < right() && top < r.bottom() && r.top < bottom();
    }
    bool operator==(const Rect&) const = default;
};

namespace layout {

// Toggles lie on their side in 62 x 25; fuses are 28 x 28; pull rings 36 x 63.

namespace attitudeControl {
inline constexpr Rect ascsModeSelSw{191, 34, 62, 25};
inline constexpr Rect rateCmdSw{306, 34, 62, 25};
inline constexpr Rect ascsGyroSw{422, 34, 62, 25};
inline constexpr Rect decomprSw{196, 95, 50, 85};
inline constexpr Rect repressSw{293, 95, 50, 85};
inline constexpr Rect beaconDeploySw{411, 125, 62, 25};
inline constexpr Rect retroDelaySw{311, 213, 62, 25};
inline constexpr Rect photoLitesSw{224, 266, 62, 25};
inline constexpr Rect cabinLitesSw{300, 272, 62, 25};
inline constexpr Rect hiTlmSw{309, 316, 62, 25};
inline constexpr Rect rescueSw{421, 297, 62, 25};
}  // namespace attitudeControl

namespace attitudeInstruments {
inline constexpr Rect rollGauge{99, 13, 106, 106};
inline constexpr Rect pitchGauge{301, 13, 106, 106};
inline constexpr Rect yawGauge{207, 111, 90, 90};
// The rate indicator's square face; its three bars share it.
inline constexpr Rect rateGauge{207, 20, 90, 90};
inline constexpr Rect timeZeroSw{452, 150, 39, 39};
}  // namespace attitudeInstruments

namespace seq1 {
inline constexpr Rect squibSw{14, 177, 62, 25};
inline constexpr Rect autoRetroJettSw{14, 256, 62, 25};
inline constexpr Rect launchContrlSw{248, 65, 62, 25};
inline constexpr Rect retroAttSw{158, 265, 62, 25};
inline constexpr Rect jettTowerSw{174, 87, 36, 63};
inline constexpr Rect sepCapsuleSw{174, 139, 36, 63};
inline constexpr Rect retroSeqSw{172, 204, 39, 39};
inline constexpr Rect fireRetroSw{172, 303, 39, 39};
inline constexpr Rect longAccelerationGauge{379, 1, 107, 107};
inline constexpr Rect descentRateGauge{381, 234, 107, 107};
// The two fuel needles share one face.
inline constexpr Rect autoFuelGauge{384, 117, 46, 107};
inline constexpr Rect manFuelGauge{434, 117, 46, 107};
}  // namespace seq1

namespace seq2 {
inline constexpr Rect retractScopeSw{160, 45, 62, 25};
inline constexpr Rect snorkelSw{174, 152, 36, 63};
inline constexpr Rect mainSw{174, 213, 36, 63};
inline constexpr Rect reserveSw{174, 272, 36, 63};
inline constexpr Rect landingBagSw{157, 334, 62, 25};
inline constexpr Rect liteTestSw{375, 333, 26, 26};
inline constexpr Rect rateIndSw{430, 332, 62, 25};
inline constexpr Rect altitudeGauge{360, 13, 136, 136};
}  // namespace seq2

namespace fuses {
inline constexpr Rect emerCapSepContlFuse{14, 44, 28, 28};
inline constexpr Rect emerEscapeRcktFuse{61, 44, 28, 28};
inline constexpr Rect towerSepContlFuse{108, 44, 28, 28};
inline constexpr Rect emerTowerSepFuse{155, 44, 28, 28};
inline constexpr Rect emerTowerJettFuse{202, 44, 28, 28};
inline constexpr Rect emerPosgrdFuse{249, 44, 28, 28};
inline constexpr Rect no1RetroRcktFuse{296, 44, 28, 28};
inline constexpr Rect no2RetroRcktFuse{343, 44, 28, 28};
inline constexpr Rect no3RetroRcktFuse{390, 44, 28, 28};
inline constexpr Rect emerRetroSeqFuse{14, 157, 28, 28};
inline constexpr Rect emerRetroJettFuse{61, 157, 28, 28};
inline constexpr Rect ascs05gFuse{108, 157, 28, 28};
inline constexpr Rect emer05gFuse{155, 157, 28, 28};
inline constexpr Rect emerDrogueDeployFuse{202, 157, 28, 28};
inline constexpr Rect emerMainDeployFuse{249, 157, 28, 28};
inline constexpr Rect reserveDeployFuse{296, 157, 28, 28};
inline constexpr Rect emerReserveDeployFuse{343, 157, 28, 28};
inline constexpr Rect spare1Fuse{14, 270, 28, 28};
inline constexpr Rect emerLandBagFuse{61, 270, 28, 28};
inline constexpr Rect emerRescueAidsFuse{108, 270, 28, 28};
inline constexpr Rect spare2Fuse{155, 270, 28, 28};
inline constexpr Rect antSwitchFuse{202, 270, 28, 28};
inline constexpr Rect comdRcvrAFuse{249, 270, 28, 28};
inline constexpr Rect tlmHiFreqFuse{296, 270, 28, 28};
}  // namespace fuses

namespace electrical {
inline constexpr Rect dcVoltsGauge{40, 9, 106, 106};
inline constexpr Rect ammeterGauge{182, 9, 106, 106};
inline constexpr Rect acVoltsGauge{182, 157, 106, 106};
inline constexpr Rect dcVoltsSw{62, 124, 60, 60};
inline constexpr Rect ammeterSw{203, 121, 62, 25};
inline constexpr Rect stbyBattSw{345, 114, 62, 25};
inline constexpr Rect isolBattSw{345, 163, 62, 25};
inline constexpr Rect stbyACWarn{340, 210, 84, 30};
inline constexpr Rect electPwrSw{60, 218, 62, 25};
inline constexpr Rect audioBusSw{60, 287, 62, 25};
inline constexpr Rect acVoltsSw{205, 287, 62, 25};
inline constexpr Rect stbyInvertSw{345, 287, 62, 25};
}  // namespace electrical

namespace epiClock {
inline constexpr Rect EPI3dView{75, 80, 99, 181};
inline constexpr Rect epiTimeSw{26, 57, 44, 44};
inline constexpr Rect epiWindSw{31, 254, 30, 30};
inline constexpr Rect epiPolarSw{186, 66, 30, 30};
inline constexpr Rect epiIncSw{186, 146, 44, 44};
inline constexpr Rect epiOrbitSw{186, 256, 30, 30};
inline constexpr Rect clock{286, 58, 100, 100};
inline constexpr Rect fiveMinInd{434, 42, 60, 60};
inline constexpr Rect retroTimeInd{411, 143, 76, 16};
inline constexpr Rect timeFromLaunchInd{309, 214, 76, 16};
}  // namespace epiClock

namespace comm {
inline constexpr Rect suitFanFuse{320, 34, 28, 28};
inline constexpr Rect envrContrlFuse{374, 34, 28, 28};
inline constexpr Rect retroAttFuse{320, 158, 28, 28};
inline constexpr Rect retroManFuse{374, 158, 28, 28};
inline constexpr Rect programrFuse{320, 282, 28, 28};
inline constexpr Rect bloodPressFuse{375, 282, 28, 28};
inline constexpr Rect bloodPressStartSw{53, 56, 39, 39};
inline constexpr Rect bloodPressStopSw{133, 56, 39, 39};
inline constexpr Rect vorPwrSw{106, 132, 62, 25};
inline constexpr Rect uhfSelSw{37, 205, 62, 25};
inline constexpr Rect transmitSw{130, 204, 62, 25};
inline constexpr Rect beaconSw{223, 204, 62, 25};
inline constexpr Rect uhfDfSw{191, 285, 62, 25};
inline constexpr Rect keySw{41, 291, 26, 26};
// The volume thumbwheels; each wheel's position mark lies on it.
inline constexpr Rect hfVolSw{100, 279, 17, 37};
inline constexpr Rect uhfVolSw{127, 279, 17, 37};
inline constexpr Rect cmdVolSw{154, 279, 17, 37};
}  // namespace comm

namespace warningLights {
// The tone switches beside the eight warning lights, top to bottom.
inline constexpr Rect cabinPressSw{142, 27, 62, 25};
inline constexpr Rect o2QuanSw{142, 67, 62, 25};
inline constexpr Rect o2EmerSw{142, 107, 62, 25};
inline constexpr Rect excessSuitH2oSw{142, 148, 62, 25};
inline constexpr Rect excessCabinH2oSw{142, 188, 62, 25};
inline constexpr Rect fuelQuanSw{142, 229, 62, 25};
inline constexpr Rect retroWarnSw{142, 269, 62, 25};
inline constexpr Rect retroResetSw{142, 310, 62, 25};
inline constexpr std::array<Rect, 8> toneSwitches{cabinPressSw,     o2QuanSw,   o2EmerSw,    excessSuitH2oSw,
                                                  excessCabinH2oSw, fuelQuanSw, retroWarnSw, retroResetSw};
// The warning lights stand in one column, each three rows above its tone switch.
constexpr Rect lightBeside(const Rect& toneSwitch) noexcept { return {35, toneSwitch.top - 3, 84, 30}; }
inline constexpr Rect emergO2Sw{261, 19, 81, 46};
inline constexpr Rect suitTempSw{356, 44, 76, 77};
inline constexpr Rect cabinTempSw{356, 126, 76, 77};
inline constexpr Rect warnLightsSw{288, 312, 62, 25};
}  // namespace warningLights

namespace environmental {
inline constexpr Rect cabinPressGauge{41, 4, 106, 106};
inline constexpr Rect cabinTempGauge{185, 4, 106, 106};
inline constexpr Rect humidityGauge{41, 120, 106, 106};
inline constexpr Rect coolantQuanGauge{186, 121, 106, 106};
inline constexpr Rect suitTempGauge{41, 237, 106, 106};
// The two oxygen needles share one face.
inline constexpr Rect o2PriGauge{192, 237, 46, 107};
inline constexpr Rect o2SecGauge{237, 237, 46, 107};
inline constexpr Rect o2FlowSw{132, 227, 62, 25};
inline constexpr Rect suitFanSw{348, 188, 62, 25};
inline constexpr Rect cabinFanSw{348, 250, 62, 25};
}  // namespace environmental

// The hot spots of the main panel picture, each over the small picture of its panel.
namespace mainPanel {
inline constexpr Rect capsuleWindowButton{385, 0, 168, 154};
inline constexpr Rect attitudeButton{106, 218, 92, 344};
inline constexpr Rect seq1Button{204, 148, 165, 221};
inline constexpr Rect seq2Button{204, 371, 165, 193};
inline constexpr Rect attitudeInstrumentsButton{372, 159, 194, 93};
inline constexpr Rect epiClockButton{372, 253, 194, 114};
inline constexpr Rect periscopeButton{372, 369, 194, 140};
inline constexpr Rect environmentalButton{568, 159, 159, 213};
inline constexpr Rect electricalButton{568, 374, 159, 136};
inline constexpr Rect communicationButton1{568, 511, 159, 37};
inline constexpr Rect warningButton1{730, 264, 72, 179};
inline constexpr Rect communicationButton2{730, 446, 72, 103};
inline constexpr Rect communicationButton3{805, 369, 50, 179};
inline constexpr Rect warningButton2{874, 383, 147, 165};
inline constexpr Rect fuseButton{1, 288, 102, 309};
}  // namespace mainPanel

}  // namespace layout

}  // namespace zenora::panels
