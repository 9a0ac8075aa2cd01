/*
 * Pins the map's geometry to exact pixels, using plain values and no window. Latitude and
 * longitude are scaled to pixel positions, the track collects points by the minute, and
 * neighbouring points become line segments unless they jump too far sideways. Legend hits, station
 * labels and zone names are placed by separate functions, each with its own offsets, so changing
 * one does not move the others.
 */
#include <gtest/gtest.h>

#include "sim/recording/tracking_map.hpp"

namespace {

using namespace trackingMap;

TEST(TrackingMap, ProjectionIsFixedInPixels) {
    EXPECT_DOUBLE_EQ(trackX(0.0), 315.0);
    EXPECT_DOUBLE_EQ(trackY(0.0), 93.0);
    // The expected values fit 1.64 pixels per degree east and 1.7 per degree north, with y growing
    // downwards: 315 - 80.6 x 1.64 = 182.8 gives 182, and 93 - 28.6 x 1.7 = 44.4 gives 44.
    EXPECT_EQ(pixel(trackX(kLaunchLon)), 182);
    EXPECT_EQ(pixel(trackY(kLaunchLat)), 44);
    EXPECT_EQ(pixel(trackX(180.0)), 610);
    EXPECT_EQ(pixel(trackX(-180.0)), 19);
    EXPECT_EQ(pixel(trackY(-54.0)), 184);
    // Rounding down would give -1 here, so the two differ for positions left of or above the map.
    EXPECT_EQ(pixel(-0.5), 0) << "the fraction is dropped, toward zero";
    const TextPlace icon = capsuleIconPlace(0.0, 0.0);
    // The icon's corner lies 9 pixels left of and 11 above the projected position (315, 93).
    EXPECT_EQ(icon.x, 306);
    EXPECT_EQ(icon.y, 82);
}

TEST(TrackingMap, TheTrackTakesAPointEachWholeMinuteCountdownIncluded) {
    MapTrack track;
    EXPECT_EQ(track.points(), (std::vector<MapPoint>{{0.0, 0.0}})) << "as constructed";
    track.restart();
    // Restarting replaces the constructed point rather than adding to it.
    EXPECT_EQ(track.points(), (std::vector<MapPoint>(2, MapPoint{28.6, -80.6})));
    const struct {
        int second;
        bool added;
    } rows[] = {{-120, true}, {-61, false}, {-59, false}, {0, true}, {59, false}, {60, true}, {61, false}, {3600, true}};
    std::size_t expected = 2;
    for (const auto& row : rows) {
        EXPECT_EQ(track.sample(row.second, 10.0, 20.0), row.added) << row.second;
        expected += row.added ? 1 : 0;
        EXPECT_EQ(track.points().size(), expected) << row.second;
    }
    EXPECT_EQ(track.points().back(), (MapPoint{10.0, 20.0}));
    track.restart();
    EXPECT_EQ(track.points().size(), 2u);
}

TEST(TrackingMap, SegmentsSkipJumpsOfTwentyPixelsAcrossTheDateLine) {
    // Right after the start: one zero-length segment at the launch site.
    MapTrack track;
    track.restart();
    const std::vector<MapSegment> start = trackSegments(track.points());
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].x1, 182);
    EXPECT_EQ(start[0].y1, 44);
    EXPECT_EQ(start[0].x2, 182);
    EXPECT_EQ(start[0].y2, 44);

    // Five points make four pairs. From 178 to -176 degrees x leaps from about 607 to 26, so that
    // pair is dropped. The last pair moves 12.19 x 1.64 = 19.99 pixels, just under the limit, and
    // is kept despite its 76 degree climb.
    const std::vector<MapPoint> crossing = {{10, 170}, {8, 178}, {6, -176}, {4, -170}, {80, -170 + 12.19}};
    const std::vector<MapSegment> drawn = trackSegments(crossing);
    ASSERT_EQ(drawn.size(), 3u) << "the pair either side of 180 degrees is left out";
    EXPECT_EQ(drawn[0].x1, pixel(trackX(170)));
    EXPECT_EQ(drawn[1].x1, pixel(trackX(-176)));
    EXPECT_EQ(drawn[2].y2, pixel(trackY(80))) << "latitude jumps are never tested";
    // A segment needs two points, so an empty or single-point track gives none.
    EXPECT_TRUE(trackSegments({}).empty());
    EXPECT_TRUE(trackSegments({{0, 0}}).empty());
}

TEST(TrackingMap, LegendCellsInAMapOf629Pixels) {
    // Cells span x 536 to 560, 563 to 584 and 587 to 610, edges included, with two-pixel gaps
    // between them. The band depends on y alone, 17 to 39, which is why (10, 30) is in the band
    // yet hits no cell.
    const struct {
        int x, y;
        bool inBand;
        LegendCell cell;
    } rows[] = {
        {536, 17, true, LegendCell::capsule},   {560, 39, true, LegendCell::capsule},
        {561, 20, true, LegendCell::none},      {562, 20, true, LegendCell::none},
        {563, 20, true, LegendCell::stations},  {584, 20, true, LegendCell::stations},
        {585, 20, true, LegendCell::none},      {586, 20, true, LegendCell::none},
        {587, 20, true, LegendCell::recovery},  {610, 20, true, LegendCell::recovery},
        {611, 20, true, LegendCell::none},      {535, 20, true, LegendCell::none},
        {10, 30, true, LegendCell::none},       {550, 16, false, LegendCell::none},
        {550, 40, false, LegendCell::none},
    };
    for (const auto& row : rows) {
        const LegendHit hit = legendHit(row.x, row.y, kMapWidth);
        EXPECT_EQ(hit.inBand, row.inBand) << row.x << "," << row.y;
        EXPECT_EQ(hit.cell, row.cell) << row.x << "," << row.y;
    }
    EXPECT_TRUE(overLegend(536, 17, kMapWidth));
    EXPECT_TRUE(overLegend(610, 39, kMapWidth));
    EXPECT_FALSE(overLegend(535, 20, kMapWidth));
    EXPECT_FALSE(overLegend(611, 20, kMapWidth));
    EXPECT_FALSE(overLegend(550, 40, kMapWidth));

    MapLayers layers{true, true, true};
    toggleLayer(layers, LegendCell::stations);
    // Toggling no cell must leave the layers alone, so a press in a gap changes nothing.
    toggleLayer(layers, LegendCell::none);
    EXPECT_TRUE(layers.capsule);
    EXPECT_FALSE(layers.stations);
    EXPECT_TRUE(layers.recovery);
}

TEST(TrackingMap, StationLabelsGoInRowsByLongitudeInIndexOrder) {
    std::vector<MapStation> stations;
    stations.push_back({"CNV", 28.5, -80.6, true});
    stations.push_back({"OFF", 0.0, 10.0, false});
    stations.push_back({"GWI", 0.0, 0.0, true});  // 0 degrees: top row
    for (int i = 0; i < 11; ++i) stations.push_back({"E" + std::to_string(i), -10.0, 20.0 + i, true});
    const std::vector<StationPlace> places = stationPlaces(stations);
    // OFF takes no slot, so GWI is place 1 and the eleven eastern stations fill places 2 to 12.
    ASSERT_EQ(places.size(), 13u) << "stations off the map are skipped";
    EXPECT_FALSE(places[0].topRow);
    EXPECT_EQ(places[0].labelX, 22);
    // Circles start from 309 rather than the track's 315, and 8 further left: -132.2 + 301 =
    // 168.8, cut to 168.
    EXPECT_EQ(places[0].circleLeft, pixel(-80.6 * 1.64 + 309 - 8));
    EXPECT_EQ(places[0].circleTop, pixel(28.5 * -1.7 + 93 - 16));
    EXPECT_EQ(places[0].lineX1, 30);
    EXPECT_EQ(places[0].lineY1, 154);
    // The connecting line stops 20 pixels short of the station's height, below it for the bottom
    // row (64.55, cut to 64) and above it for the top row (73).
    EXPECT_EQ(places[0].lineY2, pixel(28.5 * -1.7 + 93 + 20));
    EXPECT_TRUE(places[1].topRow);
    // Each row counts its own labels: GWI is second overall but takes the top row's first
    // position.
    EXPECT_EQ(places[1].labelX, 322);
    EXPECT_EQ(places[1].lineY1, 30);
    EXPECT_EQ(places[1].lineY2, 93 - 20);
    // No wrapping: the twelfth top-row label starts beyond the right edge.
    EXPECT_EQ(places[12].labelX, 322 + 11 * 28);
    EXPECT_EQ(places[12].labelX, 630);
}

TEST(TrackingMap, OneCharacterZoneIdsStartFurtherRight) {
    const TextPlace one = zoneIdPlace({"A", 10.0, -60.0});
    const TextPlace two = zoneIdPlace({"AB", 10.0, -60.0});
    // One character starts at 214.6 and two at 212.1, cut to 214 and 212; the height does not
    // depend on the length.
    EXPECT_EQ(one.x, pixel(-60.0 * 1.64 + 309 + 4));
    EXPECT_EQ(two.x, pixel(-60.0 * 1.64 + 309 + 1.5));
    EXPECT_EQ(one.y, pixel(10.0 * -1.7 + 93 + 3));
}

}  // namespace
