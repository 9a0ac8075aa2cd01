/*
 * Names the land or sea at a latitude and longitude, with a flag that is true for land. The
 * longitude is first wrapped to -180 to 180, then the point is tested against each land outline,
 * and the first outline holding it gives the name. Only a point outside them all reaches the sea
 * rules, which try named seas before oceans. That order matters, because the sea boxes are rough
 * and run over neighbouring coasts. The tables are constant, so a call depends on its two
 * arguments alone.
 */
#include "sim/reports/landing_waters.hpp"

#include <cmath>
#include <span>
#include <string_view>

namespace reportMethods {

namespace {

// Longitude comes first, so {-17.5, 14.7} is 17.5 west and 14.7 north. The functions taking
// latitude first use the opposite order, and a swap would still compile.
struct Point {
    double lon, lat;
};

// Coarse coastlines from public maps, degrees east and north, cut at 36 degrees north and
// south; each outline runs round its land once.
constexpr Point kAfrica[] = {
    {-17.5, 14.7}, {-16.5, 19.5}, {-16.0, 23.5}, {-13.0, 27.7}, {-9.8, 30.5}, {-9.5, 33.0}, {-6.0, 36.0},
    {10.0, 36.0},  {11.0, 33.5},  {15.0, 32.3},  {19.5, 30.5},  {20.1, 32.5}, {25.0, 31.7}, {32.0, 31.2},
    {32.5, 29.9},  {35.5, 23.9},  {37.2, 19.0},  {39.7, 15.5},  {43.3, 11.6}, {44.5, 10.4}, {51.2, 11.8},
    {51.0, 10.4},  {48.0, 4.5},   {42.5, -0.5},  {40.0, -3.5},  {39.3, -6.8}, {40.4, -10.5}, {40.6, -15.0},
    {35.5, -20.0}, {35.5, -24.0}, {32.9, -26.0}, {32.4, -28.6}, {31.0, -29.9}, {27.5, -33.3}, {25.6, -34.0},
    {22.0, -34.2}, {20.0, -34.8}, {18.4, -34.2}, {18.1, -32.0}, {15.2, -27.0}, {14.5, -22.9}, {11.8, -17.3},
    {13.5, -11.5}, {12.2, -6.0},  {9.5, -2.0},   {9.6, 2.5},    {9.7, 4.0},   {8.5, 4.5},   {6.0, 4.3},
    {3.5, 6.4},    {-1.0, 5.0},   {-4.0, 5.2},   {-7.5, 4.4},   {-11.5, 6.9}, {-13.3, 9.0}, {-15.5, 11.5},
    {-16.8, 13.5},
};
constexpr Point kMadagascar[] = {
    {49.3, -12.0}, {50.5, -15.5}, {49.4, -17.5}, {47.1, -24.9}, {45.2, -25.6},
    {43.6, -23.5}, {44.0, -20.0}, {44.4, -16.2}, {47.5, -13.5},
};
// From the Levant round Arabia, Iran, India and Indochina to the China coast.
constexpr Point kAsia[] = {
    {34.2, 31.3},  {35.9, 36.0},  {121.0, 36.0}, {121.9, 31.0}, {119.6, 26.0}, {113.5, 22.2}, {108.5, 21.6},
    {106.6, 20.0}, {105.8, 18.7}, {109.3, 13.0}, {109.0, 11.5}, {105.0, 8.6},  {101.0, 13.3}, {100.0, 13.3},
    {99.2, 10.0},  {100.3, 6.5},  {103.4, 4.0},  {104.3, 1.4},  {103.5, 1.3},  {101.3, 2.9},  {98.7, 8.0},
    {98.4, 10.0},  {97.6, 16.5},  {94.3, 16.0},  {94.2, 18.8},  {92.3, 20.7},  {91.8, 22.4},  {90.5, 21.9},
    {88.2, 21.7},  {86.9, 20.8},  {85.2, 19.5},  {82.3, 16.6},  {80.3, 15.5},  {80.3, 13.1},  {79.8, 10.3},
    {77.5, 8.1},   {76.3, 9.9},   {74.8, 12.9},  {73.0, 19.0},  {72.6, 21.2},  {70.0, 22.3},  {68.5, 23.5},
    {66.6, 25.4},  {61.6, 25.2},  {57.3, 25.8},  {56.3, 27.2},  {51.4, 27.9},  {50.1, 30.0},  {48.0, 30.0},
    {48.5, 28.5},  {49.6, 26.9},  {51.6, 25.9},  {51.5, 24.3},  {54.5, 24.3},  {56.0, 26.1},  {56.3, 24.9},
    {58.6, 23.6},  {59.8, 22.4},  {57.8, 18.9},  {55.0, 17.0},  {52.2, 15.6},  {48.7, 14.0},  {45.0, 12.8},
    {43.5, 12.7},  {42.6, 15.5},  {41.2, 19.0},  {39.2, 21.5},  {38.5, 23.7},  {36.5, 26.5},  {35.0, 28.0},
    {34.5, 29.5},
};
// The last vertex is not a repeat of the first: the ray test joins the two itself.
constexpr Point kSriLanka[] = {{79.8, 9.8}, {81.9, 7.5}, {81.2, 6.0}, {80.0, 6.1}};
constexpr Point kSumatra[] = {{95.3, 5.6}, {98.0, 4.0}, {104.0, -1.0}, {106.0, -3.0}, {105.8, -5.9}, {104.0, -5.0}, {100.3, -1.0}};
constexpr Point kJava[] = {{105.2, -6.8}, {106.0, -5.9}, {110.4, -6.9}, {114.6, -7.7}, {114.4, -8.7}, {110.0, -8.2}};
constexpr Point kBorneo[] = {{109.0, 1.5}, {111.5, 2.5}, {116.0, 7.0}, {119.2, 5.2}, {118.0, 1.0}, {116.5, -3.5}, {114.5, -4.0}, {110.2, -3.0}};
constexpr Point kNewGuinea[] = {{131.0, -1.3}, {135.0, -3.3}, {141.0, -2.6}, {146.0, -5.0}, {150.5, -10.5}, {147.0, -10.1}, {143.5, -9.0}, {141.0, -9.2}, {138.0, -8.4}, {136.0, -4.6}, {132.5, -4.0}};
// The straight run at 36 south from 139.5 to 150.2 east is the cut, not a coast. Points farther
// south match no outline and are named by the sea rules.
constexpr Point kAustralia[] = {
    {113.5, -22.0}, {114.0, -26.5}, {115.0, -29.5}, {115.7, -33.3}, {115.0, -34.3}, {118.0, -35.0}, {123.5, -33.9},
    {129.0, -31.7}, {131.0, -31.5}, {134.2, -32.7}, {135.6, -34.9}, {137.7, -33.0}, {138.1, -34.8}, {139.5, -36.0},
    {150.2, -36.0}, {151.3, -33.8}, {153.6, -28.2}, {153.0, -25.5}, {151.0, -23.5}, {149.0, -20.5}, {146.0, -18.5},
    {145.4, -15.0}, {143.5, -14.0}, {142.5, -10.7}, {141.6, -12.7}, {141.5, -17.0}, {140.0, -17.7}, {137.0, -16.0},
    {135.9, -15.0}, {136.8, -12.3}, {132.6, -11.5}, {130.3, -12.5}, {129.4, -15.0}, {126.8, -14.0}, {125.0, -15.5},
    {122.2, -17.9}, {119.0, -20.0}, {114.1, -21.8},
};
// The ends {-77.4, 8.7} and {-77.8, 7.2} also appear in the North American outline. Keep them
// equal in both, or a gap or overlap opens at the isthmus.
constexpr Point kSouthAmerica[] = {
    {-77.4, 8.7},   {-75.5, 10.5},  {-71.5, 12.4},  {-68.0, 10.5},  {-62.0, 10.7},  {-60.0, 8.5},   {-57.0, 6.0},
    {-52.0, 5.0},   {-50.0, 1.8},   {-48.5, -1.0},  {-44.0, -2.5},  {-39.0, -3.5},  {-35.2, -5.5},  {-35.0, -9.0},
    {-38.5, -13.0}, {-39.0, -17.8}, {-40.5, -21.5}, {-43.2, -23.0}, {-48.5, -26.0}, {-48.8, -28.5}, {-50.5, -30.5},
    {-52.5, -33.0}, {-53.5, -34.5}, {-57.0, -36.0}, {-72.5, -36.0}, {-71.5, -32.0}, {-71.3, -28.0}, {-70.2, -20.0},
    {-71.3, -17.5}, {-76.0, -14.0}, {-79.5, -7.5},  {-81.3, -4.7},  {-80.0, -2.5},  {-80.5, 0.0},   {-79.0, 1.0},
    {-77.5, 4.0},   {-77.8, 7.2},
};
// North and Central America to the isthmus, with Baja California and Florida.
constexpr Point kNorthAmerica[] = {
    {-121.9, 36.0}, {-120.6, 34.5}, {-118.5, 34.0}, {-117.1, 32.5}, {-115.8, 30.4}, {-114.0, 28.0}, {-112.2, 24.8},
    {-110.0, 22.9}, {-109.5, 23.5}, {-112.5, 29.5}, {-114.8, 31.8}, {-113.0, 31.3}, {-110.9, 27.9}, {-109.2, 25.5},
    {-105.7, 22.6}, {-105.5, 20.5}, {-104.3, 19.1}, {-101.5, 17.9}, {-96.5, 15.7},  {-94.0, 16.1},  {-92.0, 14.5},
    {-87.5, 13.0},  {-85.8, 11.0},  {-85.7, 10.0},  {-84.0, 9.3},   {-82.5, 8.2},   {-80.0, 7.3},   {-79.5, 8.9},
    {-77.8, 7.2},   {-77.4, 8.7},   {-79.5, 9.6},   {-81.5, 9.0},   {-83.6, 10.8},  {-83.3, 15.0},  {-85.0, 16.0},
    {-88.0, 15.8},  {-88.3, 18.5},  {-87.5, 21.5},  {-90.3, 21.0},  {-90.6, 19.7},  {-92.5, 18.6},  {-94.5, 18.1},
    {-96.0, 19.0},  {-97.5, 22.0},  {-97.6, 26.0},  {-97.3, 27.8},  {-94.8, 29.3},  {-93.8, 29.7},  {-89.5, 29.2},
    {-88.1, 30.7},  {-85.5, 29.9},  {-84.0, 30.0},  {-82.8, 28.0},  {-81.2, 25.2},  {-80.1, 25.8},  {-80.6, 28.4},
    {-81.4, 30.5},  {-79.9, 32.7},  {-75.5, 35.2},  {-75.8, 36.0},
};
// The sea boxes cover this island too: without its outline, 22 north, 83 west would be told as the
// Gulf of Mexico.
constexpr Point kCuba[] = {{-84.9, 21.9}, {-81.0, 23.1}, {-77.2, 21.5}, {-74.1, 20.2}, {-77.5, 19.9}, {-80.6, 21.7}};

// The span only views its outline, so the array behind it must outlive the table; the constants
// here last for the whole run.
struct Land {
    std::string_view name;
    std::span<const Point> outline;
};
// Islands before the continents they lie off.
constexpr Land kLands[] = {
    {"Madagascar", kMadagascar}, {"Sri Lanka", kSriLanka},     {"Sumatra", kSumatra},     {"Java", kJava},
    {"Borneo", kBorneo},         {"New Guinea", kNewGuinea},   {"Cuba", kCuba},           {"Africa", kAfrica},
    {"Asia", kAsia},             {"Australia", kAustralia},    {"South America", kSouthAmerica},
    {"North America", kNorthAmerica},
};

// Even-odd ray test.
bool inside(std::span<const Point> outline, double lon, double lat) {
    bool in = false;
    // j trails i by one and starts at the last vertex, which closes the outline.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        // An edge counts when its ends lie on different sides of the latitude and it crosses east
        // of the point. The first condition also rules out level edges, so the division is never
        // by zero. For 80.7 east, 7 north, Sri Lanka's edges cross at about 79.95 and 81.67; only
        // the second is east, so the count is odd and the point is inside.
        const Point& a = outline[i];
        const Point& b = outline[j];
        if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon) in = !in;
    }
    return in;
}

// Both ends are included, so a point on an edge shared by two boxes goes to whichever is tested
// first.
bool within(double v, double low, double high) { return v >= low && v <= high; }

// The Pacific coast of the Americas north of the isthmus: the latitude below which a point at sea
// west of it lies in the Pacific, by straight pieces through the coast's turning points.
double pacificCoastLatitude(double lon) {
    // Longitudes must rise from west to east, since the search takes the first piece whose east
    // end reaches the point.
    constexpr Point coast[] = {{-122.0, 36.0}, {-117.0, 32.5}, {-105.0, 20.0}, {-92.0, 14.5}, {-83.0, 8.5}, {-77.0, 8.5}};
    // West of the line the limit is the pole, which leaves such points on the Pacific side.
    if (lon <= coast[0].lon) return 90.0;
    for (std::size_t i = 1; i < std::size(coast); ++i) {
        if (lon <= coast[i].lon) {
            // At 111 west, halfway from -117 to -105, f is 0.5 and the latitude is 32.5 - 0.5 *
            // 12.5 = 26.25.
            const double f = (lon - coast[i - 1].lon) / (coast[i].lon - coast[i - 1].lon);
            return coast[i - 1].lat + f * (coast[i].lat - coast[i - 1].lat);
        }
    }
    // East of the last turning point each latitude counts as the Atlantic side.
    return -90.0;
}

// The Gulf of California between Baja California and the mainland (their land is told first).
constexpr Point kGulfOfCalifornia[] = {{-115.2, 32.0}, {-112.8, 28.0}, {-110.0, 22.5}, {-105.5, 21.0},
                                       {-105.8, 22.8}, {-109.0, 26.0}, {-112.5, 31.5}};

// Expects a wrapped longitude and a point already found to be off the outlines. The first match
// wins, so a named sea must stay above the ocean that would otherwise claim it.
std::string_view seaAt(double lat, double lon) {
    // The seas the report names apart from their oceans.
    if (within(lat, 18.0, 31.0) && within(lon, -98.0, -81.0) && !(lat < 21.5 && lon > -87.0)) return "Gulf of Mexico";
    // The northern limit drops from 21.5 to 18 degrees at 74 west, leaving waters north of that to
    // the Atlantic. The corner excluded from the Gulf of Mexico lands here: 20 north, 85 west is
    // above the coast line's 9.8 degrees.
    if (within(lat, 8.5, lon < -74.0 ? 21.5 : 18.0) && within(lon, -89.0, -61.5) && lat >= pacificCoastLatitude(lon))
        return "Caribbean Sea";
    if (inside(kGulfOfCalifornia, lon, lat)) return "Gulf of California";
    if (within(lat, 30.0, 46.0) && within(lon, -5.5, 36.5)) return "Mediterranean Sea";
    if (within(lat, 12.5, 30.0) && within(lon, 32.0, 43.5)) return "Red Sea";
    if (within(lat, 23.5, 30.5) && within(lon, 47.5, 56.5)) return "Persian Gulf";
    if (within(lat, 0.0, 23.0) && within(lon, 105.0, 121.0)) return "South China Sea";
    // Without this box the gulf would fall to the Indian Ocean, whose limit at these latitudes is
    // 142 east.
    if (within(lat, -17.5, -10.8) && within(lon, 135.5, 141.6)) return "Gulf of Carpentaria";

    // The oceans: the Atlantic between the Americas and Africa (south of Africa to 20 degrees
    // east), the Indian Ocean from there to the Malay Peninsula, Sumatra, the islands from Java
    // east and Australia, the Pacific beyond.
    if (lat < 8.5 ? within(lon, -68.0, 20.0) : within(lon, -100.0, 20.0) && lat >= pacificCoastLatitude(lon)) {
        // North of 8.5 degrees the coast line divides the oceans: at 90 west it stands near 13.2,
        // so 10 north falls through to the Pacific.
        return "Atlantic Ocean";
    }
    if (lon > 20.0) {
        if (lat <= -10.0) {
            if (lon < 142.0 || (lon < 147.0 && lat < -31.0)) return "Indian Ocean";
        } else {
            // The edge slants southeast through Sumatra: at 3 south it is 100 + 8.5 * 0.5 = 104.25
            // east. It then holds at 105.5 and jumps to 125 from 8 south, below Java.
            const double eastEdge = lat >= 5.5 ? 100.0 : lat > -6.0 ? 100.0 + (5.5 - lat) * 0.5 : lat > -8.0 ? 105.5 : 125.0;
            if (lon < eastEdge) return "Indian Ocean";
        }
    }
    // Takes whatever is left on either side of the date line. A longitude that is not a number
    // fails each comparison and also ends here.
    return "Pacific Ocean";
}

}  // namespace

LandingWaters landingWaters(double latitudeDeg, double longitudeDeg) {
    // The remainder keeps its sign and stays within one turn, so a single shift is enough: 190
    // becomes -170, and -190 becomes 170.
    double lon = std::fmod(longitudeDeg, 360.0);
    if (lon > 180.0) lon -= 360.0;
    if (lon < -180.0) lon += 360.0;
    for (const Land& land : kLands) {
        if (inside(land.outline, lon, latitudeDeg)) return {std::string(land.name), true};
    }
    return {std::string(seaAt(latitudeDeg, lon)), false};
}

}  // namespace reportMethods
