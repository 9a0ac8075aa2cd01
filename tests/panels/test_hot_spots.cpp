/*
 * Checks the clickable areas of the main picture: their layout, the lookup from a point to an
 * area, and what opening a panel asks of the window host. The first two work on the hot spot data
 * alone. The third passes spots to openPanel() with a recording host in place of real windows and
 * compares the calls it logged, including their order.
 */
#include "sim/panels/hot_spots.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace zenora::panels;
using globals::PanelWindow;

// Records what a hot spot asks of the panel windows.
class RecordingPanels final : public globals::PanelWindowHost {
public:
    // Reports what setVisible() has shown, so a second openPanel() on the same recorder meets a
    // panel that is already visible.
    bool isVisible(PanelWindow p) const override { return shown.count(p) > 0; }
    std::int32_t top(PanelWindow) const override { return 0; }
    std::int32_t left(PanelWindow) const override { return 0; }
    void setVisible(PanelWindow p, bool visible) override {
        calls.push_back(std::string(visible ? "show " : "hide ") + std::string(globals::panelWindowName(p)));
        if (visible) shown.insert(p);
    }
    // Position and drag requests are accepted but not logged, so the expected call lists cover
    // only visibility, refresh, panel and indicator updates.
    void setTop(PanelWindow, std::int32_t) override {}
    void setLeft(PanelWindow, std::int32_t) override {}
    void refresh(PanelWindow p) override { calls.push_back("refresh " + std::string(globals::panelWindowName(p))); }
    void updatePanel(PanelWindow p) override { calls.push_back("panel " + std::string(globals::panelWindowName(p))); }
    void updateIndicators(PanelWindow p) override {
        calls.push_back("lights " + std::string(globals::panelWindowName(p)));
    }
    void setDragOrigin(PanelWindow, std::int32_t, std::int32_t) override {}

    std::vector<std::string> calls;
    std::set<PanelWindow> shown;
};

// Several spots may open the same panel, so panels are gathered in a set and its size, not the
// number of spots, is compared with the window count.
TEST(HotSpots, FifteenInsideThePictureNoneOverlappingEveryPanelReached) {
    const auto spots = hotSpots();
    ASSERT_EQ(spots.size(), 15u);
    std::set<PanelWindow> panels;
    const Rect picture{0, 0, kMainPictureWidth, kMainPictureHeight};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Rect& r = spots[i].rect;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right() <= picture.right() && r.bottom() <= picture.bottom())
            << spots[i].name;
        // Starting at i + 1 tests each pair once and never compares a spot with itself.
        for (std::size_t j = i + 1; j < spots.size(); ++j) {
            EXPECT_FALSE(r.intersects(spots[j].rect)) << spots[i].name << " and " << spots[j].name;
        }
        panels.insert(spots[i].panel);
    }
    EXPECT_EQ(panels.size(), static_cast<std::size_t>(globals::panelWindowCount));
}

// Edges are exact: x 368 still belongs to seq1Button and x 369 does not. A null name means that no
// spot may be found there.
TEST(HotSpots, APointFindsItsSpotToTheEdgePixel) {
    const struct {
        int x, y;
        const char* name;
    } cases[] = {
        {204, 148, "seq1Button"}, {368, 368, "seq1Button"}, {369, 368, nullptr},   {204, 371, "seq2Button"},
        {0, 0, nullptr},          {1, 288, "fuseButton"},   {1020, 547, "warningButton2"}, {1023, 767, nullptr},
    };
    for (const auto& c : cases) {
        const HotSpot* spot = hotSpotAt(c.x, c.y);
        if (c.name == nullptr) {
            EXPECT_EQ(spot, nullptr) << c.x << "," << c.y;
        } else {
            ASSERT_NE(spot, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(spot->name, c.name);
        }
    }
}

// `focus` is the value openPanel() returns, true here for the attitude and fuse panels only.
// Showing comes first in each list, and the order of the later steps counts too.
TEST(HotSpots, OpeningShowsThePanelAndRunsItsStepsInOrder) {
    const struct {
        const char* spot;
        std::vector<std::string> calls;
        bool focus;
    } cases[] = {
        {"attitudeButton", {"show attitudePanel", "lights attitudePanel"}, true},
        {"seq1Button", {"show seq1Panel", "lights seq1Panel", "panel seq1Panel"}, false},
        {"epiClockButton", {"show epiClockPanel", "refresh epiClockPanel", "panel epiClockPanel"}, false},
        {"communicationButton2", {"show communicationsPanel"}, false},
        {"warningButton2", {"show warningLightsPanel", "lights warningLightsPanel"}, false},
        {"fuseButton", {"show fusePanel"}, true},
        {"capsuleWindowButton", {"show capsuleWindowPanel", "refresh capsuleWindowPanel", "panel capsuleWindowPanel"}, false},
    };
    for (const auto& c : cases) {
        // The pointer outlives the search loop, so it relies on hotSpots() giving access to
        // lasting storage rather than to a temporary copy.
        const HotSpot* spot = nullptr;
        for (const HotSpot& s : hotSpots()) {
            if (s.name == c.spot) spot = &s;
        }
        ASSERT_NE(spot, nullptr) << c.spot;
        // A fresh recorder for each case starts with no panel shown and an empty log.
        RecordingPanels panels;
        EXPECT_EQ(openPanel(*spot, panels), c.focus) << c.spot;
        // A second release on a shown panel shows it again and repeats the steps.
        EXPECT_EQ(openPanel(*spot, panels), c.focus) << c.spot;
        // Both openings write to one log, so the expected list is the case's calls written twice
        // in a row.
        std::vector<std::string> twice = c.calls;
        twice.insert(twice.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(panels.calls, twice) << c.spot;
    }
}

}  // namespace
