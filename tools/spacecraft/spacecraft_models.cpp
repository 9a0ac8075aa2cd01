// Writes the spacecraft's part models (OBJ with MTL): zenora-spacecraft-models <output folder>.
//
// Each model is a recipe of simple solids in the vehicle's body axes: metres, y along the long
// axis toward the escape tower, x the pitch axis, z the yaw axis, origin at the capsule's
// reference point. A part's model is drawn at its part's offset, so every recipe below works
// in the part's own frame: world height minus the part's offset. Proportions follow the
// public dimensions of the vehicles: capsule 1.89 m across the heat shield, Atlas 3.05 m
// across, Redstone 1.78 m across.
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "tools/models/model_builder.hpp"

namespace {

using modelgen::Material;
using modelgen::ModelBuilder;

constexpr double kPi = 3.14159265358979323846;

struct V {
    double x, y, z;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator*(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double length(V a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Heights of the vehicle (world, metres).
constexpr double kShieldBottom = -1.0;  // heat shield face
constexpr double kShieldTop = -0.85;
constexpr double kShieldR = 0.945;
constexpr double kConeTop = 0.55;  // the conical cabin narrows to the recovery section
constexpr double kNeckR = 0.41;
constexpr double kNeckTop = 1.1;   // top of the recovery section, base of the antenna canister
constexpr double kCanTop = 2.2;    // top of the antenna canister
constexpr double kAtlasR = 1.525;
constexpr double kRedstoneR = 0.89;

// Part offsets along y.
constexpr double kFairingY = 1.65;
constexpr double kTowerY = 3.55;
constexpr double kRetroY = -1.1;
constexpr double kCapY = -1.26;
constexpr double kStrapY = -1.125;
constexpr double kSustainerY = -11.875;
constexpr double kSustainerFlameY = -13.0;
constexpr double kBoosterY = -20.6;
constexpr double kBoosterFlameY = -13.1;
constexpr double kRedstoneY = -11.25;

// Radius of the conical cabin at world height y.
double coneRadius(double y) { return kShieldR + (kNeckR - kShieldR) * (y - kShieldTop) / (kConeTop - kShieldTop); }

// Points the builder's +Y axis along `d` for the solids that follow.
void turnTo(ModelBuilder& b, V d) {
    const double len = length(d);
    const double c = d.y / len;
    if (c > 0.999999) {
        b.turn(0, 1, 0, 0.0);
        return;
    }
    if (c < -0.999999) {
        b.turn(1, 0, 0, 180.0);
        return;
    }
    // axis = Y x d
    b.turn(d.z, 0, -d.x, std::acos(c) * 180.0 / kPi);
}

void straight(ModelBuilder& b) { b.turn(0, 1, 0, 0.0); }

// A rod of `radius` from a to p.
void rod(ModelBuilder& b, V a, V p, double radius, int segments = 5) {
    const V d = p - a;
    b.at(a.x, a.y, a.z);
    turnTo(b, d);
    b.cylinder(radius, length(d), segments);
    straight(b);
}

// A flame from the nozzle at `base` along `dir`: a translucent outer plume around a bright core.
void flame(ModelBuilder& b, V base, V dir, double radius, double len, int segments = 12) {
    const V d = dir * (1.0 / length(dir));
    b.use("flameOuter");
    b.at(base.x, base.y, base.z);
    turnTo(b, d);
    b.frustum(radius, radius * 1.35, len * 0.25, segments);
    const V mid = base + d * (len * 0.25);
    b.at(mid.x, mid.y, mid.z);
    b.cone(radius * 1.35, len * 0.75, segments);
    b.use("flameCore");
    b.at(base.x, base.y, base.z);
    b.cone(radius * 0.7, len * 0.55, segments);
    straight(b);
}

// Flames glow in their own colour: the emissive term carries the colour, the small diffuse
// term keeps them warm where the scene lights them too.
void flameMaterials(ModelBuilder& b, double alpha = 0.55) {
    b.addMaterial({"flameOuter", {0.25, 0.08, 0.0}, {0.95, 0.42, 0.08}, alpha, ""});
    b.addMaterial({"flameCore", {0.2, 0.15, 0.1}, {0.85, 0.78, 0.55}, std::min(1.0, alpha + 0.3), ""});
}

void vehicleMaterials(ModelBuilder& b) {
    b.addMaterial({"shingles", {0.16, 0.16, 0.18}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"shield", {0.55, 0.42, 0.3}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"window", {0.1, 0.15, 0.25}, {0.02, 0.03, 0.05}, 1.0, ""});
    b.addMaterial({"metal", {0.75, 0.75, 0.78}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"white", {0.92, 0.92, 0.92}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"dark", {0.08, 0.08, 0.08}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"red", {0.8, 0.12, 0.1}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"orange", {0.95, 0.45, 0.1}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"fabric", {0.9, 0.88, 0.8}, {0, 0, 0}, 1.0, ""});
}

// ---- the capsule ----------------------------------------------------------------------------

void cabin(ModelBuilder& b, bool orbital) {
    vehicleMaterials(b);
    // Heat shield: a shallow dish under the cabin.
    b.use("shield");
    b.at(0, kShieldBottom, 0);
    b.frustum(kShieldR * 0.82, kShieldR, kShieldTop - kShieldBottom, 32);
    // The conical cabin and the cylindrical recovery section, dark shingles.
    b.use("shingles");
    b.at(0, kShieldTop, 0);
    b.frustum(kShieldR * 0.99, kNeckR, kConeTop - kShieldTop, 32);
    b.at(0, kConeTop, 0);
    b.cylinder(kNeckR, kNeckTop - kConeTop, 24);
    // Entry hatch on the -x side.
    b.use("dark");
    const double hatchY = -0.3;
    b.at(-coneRadius(hatchY) + 0.02, hatchY, 0);
    b.turn(0, 0, 1, -atan((kShieldR - kNeckR) / (kConeTop - kShieldTop)) * 180 / kPi);
    b.box(0.04, 0.6, 0.45);
    straight(b);
    b.use("window");
    if (orbital) {
        // The astronaut's trapezoid window on the +z side, leaning with the cone.
        const double wy = 0.05;
        b.at(0, wy, coneRadius(wy) - 0.01);
        b.turn(1, 0, 0, atan((kShieldR - kNeckR) / (kConeTop - kShieldTop)) * 180 / kPi);
        b.box(0.36, 0.45, 0.04);
    } else {
        // Two small side ports.
        for (double sx : {-0.22, 0.22}) {
            const double wy = 0.0;
            b.at(sx, wy, coneRadius(wy) - 0.05);
            b.turn(1, 0, 0, 90 + atan((kShieldR - kNeckR) / (kConeTop - kShieldTop)) * 180 / kPi);
            b.cylinder(0.11, 0.08, 12);
        }
    }
    straight(b);
    // Jet nozzles around the recovery section (pitch and yaw) and near the base (roll).
    b.use("metal");
    for (V d : {V{0, 0, 1}, V{0, 0, -1}, V{1, 0, 0}, V{-1, 0, 0}}) {
        const V base{d.x * (kNeckR - 0.02), 0.75, d.z * (kNeckR - 0.02)};
        rod(b, base, base + d * 0.08, 0.04, 8);
    }
    // A white band at the base of the recovery section.
    b.use("white");
    b.at(0, kConeTop, 0);
    b.cylinder(kNeckR + 0.01, 0.05, 24);
    if (!orbital) {
        b.use("red");
        b.at(0, 0.85, 0);
        b.cylinder(kNeckR + 0.01, 0.04, 24);
    }
}

void antennaFairing(ModelBuilder& b) {
    vehicleMaterials(b);
    // The antenna canister on top of the recovery section, with its horizon-scanner rim.
    const double base = kNeckTop - kFairingY;
    b.use("shingles");
    b.at(0, base, 0);
    b.frustum(0.34, 0.3, kCanTop - kNeckTop - 0.1, 24);
    b.use("metal");
    b.at(0, kCanTop - 0.1 - kFairingY, 0);
    b.frustum(0.3, 0.22, 0.1, 24);
    b.use("dark");
    b.at(0, base + 0.2, 0);
    b.cylinder(0.345, 0.06, 24);
}

void destabilizerFlap(ModelBuilder& b) {
    vehicleMaterials(b);
    // A folding flap on the canister's top, standing up once the tower has gone.
    b.use("metal");
    b.at(0, kCanTop - kFairingY + 0.02, 0);
    b.cylinder(0.22, 0.03, 16);
    b.at(0.12, kCanTop - kFairingY + 0.25, 0);
    b.box(0.02, 0.45, 0.35);
    b.at(-0.12, kCanTop - kFairingY + 0.25, 0);
    b.box(0.02, 0.45, 0.35);
}

void recoveryAntenna(ModelBuilder& b) {
    vehicleMaterials(b);
    // A whip antenna with a small base; raised 1.4 m out of the recovery section after landing.
    b.use("metal");
    b.at(0, 0.95, 0);
    b.cylinder(0.06, 0.12, 10);
    b.at(0, 1.05, 0);
    b.cylinder(0.012, 1.2, 6);
    b.at(0.04, 1.05, 0);
    b.cylinder(0.008, 0.9, 6);
}

void periscopeModel(ModelBuilder& b) {
    vehicleMaterials(b);
    // The periscope head, out through the -z side of the cabin; retracted by moving +z.
    const double y = -0.45;
    const double r = coneRadius(y);
    b.use("metal");
    rod(b, {0, y, -r + 0.25}, {0, y, -r - 0.12}, 0.06, 12);
    b.at(0, y, -r - 0.15);
    b.box(0.16, 0.14, 0.1);
    b.use("window");
    b.at(0, y + 0.02, -r - 0.205);
    b.box(0.1, 0.08, 0.01);
}

void periscopeDoor(ModelBuilder& b, double openDegrees) {
    vehicleMaterials(b);
    // A door hinged at its lower edge below the periscope opening, open by `openDegrees`.
    const double y = -0.45;
    const double hingeY = y - 0.12;
    const double r = coneRadius(hingeY);
    b.use("shingles");
    const double a = openDegrees * kPi / 180.0;
    const double h = 0.26;
    // Closed, the door stands up the cone's side; it opens outward (-z) about the x axis.
    const V hinge{0, hingeY, -r - 0.01};
    const V centre = hinge + V{0, std::cos(a) * h / 2, -std::sin(a) * h / 2};
    b.at(centre.x, centre.y - 0.01, centre.z);
    b.turn(1, 0, 0, -openDegrees);
    b.box(0.22, h, 0.02);
    straight(b);
}

void landingBag(ModelBuilder& b, double drop) {
    vehicleMaterials(b);
    // The perforated landing bag hanging below the heat shield, closed at its foot; the
    // shield itself stays the capsule's own.
    b.use("fabric");
    b.at(0, kShieldBottom - drop, 0);
    b.frustum(kShieldR * 0.97, kShieldR * 0.9, drop, 24);
    b.at(0, kShieldBottom - drop - 0.02, 0);
    b.frustum(kShieldR * 0.8, kShieldR * 0.97, 0.02, 24);
    b.use("metal");
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        const V top{0.92 * std::sin(a), kShieldBottom, 0.92 * std::cos(a)};
        const V bottom{0.95 * std::sin(a), kShieldBottom - drop, 0.95 * std::cos(a)};
        rod(b, bottom, top, 0.01, 4);
    }
}

// ---- parachutes ------------------------------------------------------------------------------

// A canopy of `radius` whose rim is at `rimY`, with `lines` from the attach point; bands of
// alternating colours. radius 0 draws the packed chute as a streamer.
void chute(ModelBuilder& b, double attachY, double rimY, double radius, int lines, bool orangeBands) {
    b.addMaterial({"canopyA", {0.95, 0.95, 0.93}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"canopyB", {0.95, 0.45, 0.1}, {0, 0, 0}, 1.0, ""});
    b.addMaterial({"line", {0.85, 0.85, 0.8}, {0, 0, 0}, 1.0, ""});
    if (radius < 0.3) {
        // Still in its bag, pulled out as a long streamer.
        b.use("line");
        rod(b, {0, attachY, 0}, {0, rimY, 0}, 0.015, 4);
        b.use("canopyA");
        b.at(0, rimY, 0);
        b.frustum(0.12, 0.25, (rimY - attachY) * 0.35, 10);
        return;
    }
    b.use("line");
    for (int i = 0; i < lines; ++i) {
        const double a = 2 * kPi * (i + 0.5) / lines;
        rod(b, {0, attachY, 0}, {radius * std::sin(a), rimY, radius * std::cos(a)}, 0.012, 4);
    }
    // The canopy: bands narrowing toward the crown.
    const int bands = 5;
    const double height = radius * 0.55;
    for (int k = 0; k < bands; ++k) {
        const double t0 = static_cast<double>(k) / bands, t1 = static_cast<double>(k + 1) / bands;
        const double r0 = radius * std::cos(t0 * kPi / 2 * 0.9), r1 = radius * std::cos(t1 * kPi / 2 * 0.9);
        b.use((k % 2 == 0 || !orangeBands) ? "canopyA" : "canopyB");
        b.at(0, rimY + height * std::sin(t0 * kPi / 2), 0);
        b.frustum(r0, std::max(r1, 0.02), height * (std::sin(t1 * kPi / 2) - std::sin(t0 * kPi / 2)), 24);
    }
}

// The drogue: offset 0 once deployed, from the top of the canister.
// Packed (0) it trails as a streamer; from the first opening frame on its canopy shows, growing
// from half its width to full.
void drogue(ModelBuilder& b, double openFraction) {
    const double attach = kCanTop + 0.05;
    const double radius = openFraction <= 0.0 ? 0.0 : 0.35 + 0.55 * openFraction;
    chute(b, attach, attach + 5.5 + 1.5 * openFraction, radius, 8, false);
}

// The main chute: offset 1.25 once deployed.
void mainChute(ModelBuilder& b, double openFraction) {
    const double attach = kNeckTop + 0.1 - 1.25;
    const double radius = 9.6 * openFraction;
    chute(b, attach, attach + 9.0 + 5.0 * openFraction, openFraction < 0.05 ? 0.0 : radius, 16, true);
}

// ---- attitude jets -------------------------------------------------------------------------

// Pitch and yaw jets sit around the recovery section; roll jets near the base, firing
// sideways as a couple. The flame points opposite to the push.
void jetFlame(ModelBuilder& b, std::string_view kind, bool high) {
    flameMaterials(b, high ? 0.6 : 0.45);
    const double len = high ? 0.9 : 0.35;
    const double r = high ? 0.06 : 0.035;
    const double y = 0.75;
    auto around = [&](V d) { flame(b, {d.x * (kNeckR + 0.06), y, d.z * (kNeckR + 0.06)}, d, r, len); };
    if (kind == "PitchUp") around({0, 0, -1});
    if (kind == "PitchDown") around({0, 0, 1});
    if (kind == "YawRight") around({-1, 0, 0});
    if (kind == "YawLeft") around({1, 0, 0});
    const double ry = -0.65, rr = coneRadius(ry) + 0.03;
    if (kind == "RollRight") {
        flame(b, {rr, ry, 0}, {0, 0, -1}, r, len);
        flame(b, {-rr, ry, 0}, {0, 0, 1}, r, len);
    }
    if (kind == "RollLeft") {
        flame(b, {rr, ry, 0}, {0, 0, 1}, r, len);
        flame(b, {-rr, ry, 0}, {0, 0, -1}, r, len);
    }
}

// ---- retropack -------------------------------------------------------------------------------

// The three rockets sit at 120 degrees around the pack's axis: L on +x side, B, R.
V retroNozzle(char rocket) {
    const double a = rocket == 'L' ? kPi / 2 : rocket == 'B' ? kPi / 2 + 2 * kPi / 3 : kPi / 2 + 4 * kPi / 3;
    return {0.22 * std::sin(a), 0, 0.22 * std::cos(a)};
}

void retropack(ModelBuilder& b) {
    vehicleMaterials(b);
    // The pack under the heat shield's centre (part offset -1.1).
    b.use("metal");
    b.at(0, -0.22, 0);
    b.cylinder(0.48, 0.3, 24);
    b.at(0, 0.08, 0);
    b.frustum(0.48, 0.3, 0.05, 24);
    b.use("dark");
    for (char rocket : {'L', 'B', 'R'}) {
        const V n = retroNozzle(rocket);
        b.at(n.x, -0.3, n.z);
        b.frustum(0.09, 0.06, 0.08, 12);
    }
}

void retroFlame(ModelBuilder& b, char rocket) {
    flameMaterials(b, 0.6);
    const V n = retroNozzle(rocket);
    flame(b, {n.x, -0.3, n.z}, {n.x * 0.6, -1, n.z * 0.6}, 0.08, 2.6, 14);
}

void retroCap(ModelBuilder& b, char rocket) {
    vehicleMaterials(b);
    // A cap over the nozzle: part offset -1.26, the nozzle exit is 0.16 m higher.
    const V n = retroNozzle(rocket);
    b.use("red");
    b.at(n.x, kRetroY - 0.3 - kCapY - 0.04, n.z);
    b.cylinder(0.1, 0.04, 12);
}

void retroStrap(ModelBuilder& b, char strap) {
    vehicleMaterials(b);
    // A strap from the pack's rim over the heat shield to the cabin's edge.
    const double a = strap == 'L' ? kPi / 2 : strap == 'R' ? -kPi / 2 : 0.0;
    const V dir{std::sin(a), 0, std::cos(a)};
    const double y0 = kRetroY - kStrapY;                   // pack rim height in the strap frame
    const double yShield = kShieldBottom - kStrapY + 0.02;  // just under the heat shield
    b.use("metal");
    rod(b, dir * 0.47 + V{0, y0, 0}, dir * 0.95 + V{0, yShield, 0}, 0.018, 6);
    rod(b, dir * 0.95 + V{0, yShield, 0}, dir * 0.97 + V{0, kShieldTop - kStrapY + 0.05, 0}, 0.018, 6);
}

// ---- tower, beacon, glow ---------------------------------------------------------------------

void tower(ModelBuilder& b) {
    vehicleMaterials(b);
    // The lattice from the canister's top to the escape motor, then the motor with its three
    // nozzles at the bottom and the jettison motor and nose spike on top (part offset 3.55).
    const double base = kCanTop - kTowerY;
    b.use("red");
    const int legs = 3;
    for (int i = 0; i < legs; ++i) {
        const double a = 2 * kPi * i / legs;
        const V bottom{0.33 * std::sin(a), base, 0.33 * std::cos(a)};
        const V top{0.12 * std::sin(a), -0.05, 0.12 * std::cos(a)};
        rod(b, bottom, top, 0.035, 6);
        // Cross braces toward the next leg.
        const double a2 = 2 * kPi * (i + 1) / legs;
        const V mid{0.22 * std::sin(a2), base * 0.5, 0.22 * std::cos(a2)};
        rod(b, bottom, mid, 0.02, 4);
        rod(b, mid, top, 0.02, 4);
    }
    b.at(0, base, 0);
    b.cylinder(0.35, 0.05, 18);
    b.use("metal");
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 + kPi / 3;
        b.at(0.14 * std::sin(a), -0.1, 0.14 * std::cos(a));
        b.frustum(0.07, 0.05, 0.12, 10);
    }
    b.use("white");
    b.at(0, 0.02, 0);
    b.cylinder(0.13, 1.55, 18);
    b.use("metal");
    b.at(0, 1.57, 0);
    b.frustum(0.13, 0.09, 0.22, 18);
    b.use("red");
    b.at(0, 1.79, 0);
    b.cone(0.09, 0.35, 14);
    b.use("metal");
    b.at(0, 2.1, 0);
    b.cylinder(0.012, 0.45, 6);
}

// The escape motor's three nozzles fire down and outward (slot 4).
void towerFlames(ModelBuilder& b, double len) {
    flameMaterials(b, 0.6);
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 + kPi / 3;
        const V n{0.14 * std::sin(a), -0.1, 0.14 * std::cos(a)};
        flame(b, n, {std::sin(a) * 0.45, -1, std::cos(a) * 0.45}, 0.07, len, 12);
    }
}

// The jettison motor's nozzles near the top fire outward and down (slot 5).
void towerJettFlames(ModelBuilder& b) {
    flameMaterials(b, 0.6);
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3;
        const V n{0.13 * std::sin(a), 1.65, 0.13 * std::cos(a)};
        flame(b, n, {std::sin(a), -0.8, std::cos(a)}, 0.05, 1.1, 10);
    }
}

void beaconCase(ModelBuilder& b) {
    vehicleMaterials(b);
    // A small housing on the retropack strap under the -z edge of the heat shield.
    b.use("metal");
    b.at(0, kShieldBottom - 0.07, -0.75);
    b.box(0.14, 0.1, 0.2);
}

void beacon(ModelBuilder& b, bool on) {
    // The flashing lamp at the light's offset (0, -0.95, -0.75).
    if (on) {
        b.addMaterial({"lamp", {1, 1, 1}, {1, 1, 0.95}, 1.0, ""});
        b.addMaterial({"halo", {1, 1, 0.9}, {0.9, 0.9, 0.85}, 0.35, ""});
        b.use("halo");
        b.at(0, -0.05, 0);
        b.sphere(0.12, 12, 8);
    } else {
        b.addMaterial({"lamp", {0.6, 0.6, 0.62}, {0, 0, 0}, 1.0, ""});
    }
    b.use("lamp");
    b.at(0, -0.05, 0);
    b.sphere(0.04, 10, 6);
}

// The hot gas around the heat shield and the wake trailing past the cabin (slot 37).
void reentryGlow(ModelBuilder& b, int level) {
    const double l = level;
    b.addMaterial({"plasmaCore", {0.2, 0.1, 0.05}, {0.95, 0.7, 0.4}, 0.45 + 0.1 * l, ""});
    b.addMaterial({"plasma", {0.2, 0.05, 0.0}, {0.9, 0.35, 0.08}, 0.22 + 0.07 * l, ""});
    b.addMaterial({"wake", {0.15, 0.03, 0.0}, {0.85, 0.3, 0.06}, 0.1 + 0.05 * l, ""});
    // The shock layer in front of the heat shield, brightest.
    b.use("plasmaCore");
    b.at(0, kShieldBottom - 0.12 - 0.03 * l, 0);
    b.frustum(kShieldR * 0.85, kShieldR * 1.02, 0.1 + 0.03 * l, 32);
    // The hot sheath around the shield's rim.
    b.use("plasma");
    b.at(0, kShieldBottom - 0.2 - 0.04 * l, 0);
    b.frustum(kShieldR * 1.0 + 0.05 * l, kShieldR * 1.12 + 0.1 * l, 0.35 + 0.04 * l, 32);
    // The wake streaming back past the cabin.
    b.use("wake");
    b.at(0, kShieldTop + 0.1, 0);
    b.frustum(kShieldR * 1.12 + 0.1 * l, 0.35 + 0.2 * l, 1.6 + 0.5 * l, 24);
}

// The glow of the hot gas seen through the window (slot 38, drawn at scale 1.75 in the capsule
// window view only; its camera looks along +y through the layers). Translucent layers of
// glowing gas, wide and deep orange outside, smaller and hotter in colour inside, so the window
// fills with a haze that brightens toward its middle; thin streaks of brighter gas stream
// through it. Each level is thicker and brighter than the one before.
void cabinReentryGlow(ModelBuilder& b, int level) {
    const double l = level;
    b.addMaterial({"haze", {0.2, 0.05, 0.0}, {0.85, 0.3, 0.05}, 0.06 + 0.03 * l, ""});
    b.addMaterial({"hazeHot", {0.25, 0.12, 0.03}, {0.95, 0.62, 0.28}, 0.05 + 0.025 * l, ""});
    b.addMaterial({"streak", {0.3, 0.12, 0.03}, {1.0, 0.72, 0.38}, 0.12 + 0.05 * l, ""});
    b.use("haze");
    for (int k = 0; k < 6; ++k) {
        b.at(0, 0.4 + 0.12 * k, 1.14);
        b.frustum(1.0 - 0.11 * k, 0.62 - 0.07 * k, 1.2 + 0.4 * l, 40);
    }
    b.use("hazeHot");
    for (int k = 0; k < 4; ++k) {
        b.at(0, 0.55 + 0.15 * k, 1.14);
        b.frustum(0.42 - 0.07 * k, 0.15, 1.0 + 0.3 * l, 32);
    }
    b.use("streak");
    const int streaks = 8 + 4 * level;
    for (int i = 0; i < streaks; ++i) {
        const double a = 2 * kPi * i / streaks + 0.4 * (i % 3);
        const double rr = 0.3 + 0.15 * (i % 4);
        b.at(rr * std::sin(a), 0.6 + 0.15 * (i % 5), 1.14 + rr * std::cos(a));
        b.box(0.015, 0.6 + 0.3 * l, 0.015);
    }
}

// ---- launch vehicles -------------------------------------------------------------------------

void atlasSustainer(ModelBuilder& b) {
    vehicleMaterials(b);
    const double o = kSustainerY;
    // Adapter from the retropack to the tank, the tank, the sustainer engine and two verniers.
    b.use("metal");
    b.at(0, -3.0 - o, 0);
    b.frustum(kAtlasR, kShieldR, -1.32 - -3.0, 32);
    b.use("white");
    b.at(0, -18.6 - o, 0);
    b.cylinder(kAtlasR, -3.0 - -18.6, 32);
    b.use("dark");
    b.at(0, -7.0 - o, 0);
    b.cylinder(kAtlasR + 0.01, 0.12, 32);
    b.use("metal");
    b.at(0, -19.3 - o, 0);
    b.cylinder(kAtlasR * 0.9, 0.7, 24);
    b.use("dark");
    b.at(0, -20.3 - o, 0);
    b.frustum(0.55, 0.3, 1.0, 16);
    for (double sx : {1.7, -1.7}) {
        b.use("metal");
        b.at(sx, -18.4 - o, 0);
        b.box(0.35, 0.4, 0.35);
        b.use("dark");
        b.at(sx, -18.9 - o, 0);
        b.frustum(0.12, 0.07, 0.3, 10);
    }
}

void atlasBooster(ModelBuilder& b) {
    vehicleMaterials(b);
    const double o = kBoosterY;
    // The booster skirt around the tank's lower end with the two engine fairings (±x).
    b.use("white");
    b.at(0, -21.2 - o, 0);
    b.frustum(kAtlasR * 1.12, kAtlasR, 2.6, 32);
    for (double sx : {1.5, -1.5}) {
        b.use("white");
        b.at(sx * 1.05, -21.2 - o, 0);
        b.frustum(0.75, 0.5, 2.4, 16);
        b.use("dark");
        b.at(sx, -22.0 - o, 0);
        b.frustum(0.6, 0.35, 0.8, 16);
    }
}

// An Atlas engine flame along the part's axis; the same model serves the sustainer (x 0) and
// the two boosters (x ±1.5).
void atlasFlame(ModelBuilder& b, double len) {
    flameMaterials(b, 0.75);
    const double exit = -22.0 - kSustainerFlameY;
    flame(b, {0, exit, 0}, {0, -1, 0}, 0.6, len, 18);
}

void atlasVernierFlames(ModelBuilder& b, int image) {
    flameMaterials(b, 0.55);
    const double lens[] = {1.1, 1.5, 1.3, 1.7};
    for (double sx : {1.7, -1.7}) {
        const double len = lens[image] * (sx > 0 ? 1.0 : 0.9);
        flame(b, {sx, -18.9 - kSustainerY, 0}, {sx > 0 ? 0.08 : -0.08, -1, 0}, 0.1, len, 10);
    }
}

void redstone(ModelBuilder& b) {
    vehicleMaterials(b);
    const double o = kRedstoneY;
    // Adapter ring, the body with its instrument section and tanks, four fins and the nozzle.
    b.use("white");
    b.at(0, -2.2 - o, 0);
    b.frustum(kRedstoneR, kShieldR, -1.32 - -2.2, 32);
    b.at(0, -7.2 - o, 0);
    b.cylinder(kRedstoneR, 5.0, 32);
    b.use("dark");
    b.at(0, -7.2 - o, 0);
    b.cylinder(kRedstoneR + 0.01, 0.15, 32);
    b.use("white");
    b.at(0, -19.2 - o, 0);
    b.cylinder(kRedstoneR, 12.0, 32);
    b.use("dark");
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        b.at((kRedstoneR + 0.35) * std::sin(a), -18.3 - o, (kRedstoneR + 0.35) * std::cos(a));
        b.turn(0, 1, 0, a * 180 / kPi);
        b.box(0.06, 1.8, 0.75);
        straight(b);
    }
    b.use("metal");
    b.at(0, -19.7 - o, 0);
    b.frustum(0.45, 0.3, 0.5, 16);
}

void redstoneFlame(ModelBuilder& b, double len) {
    flameMaterials(b, 0.75);
    flame(b, {0, -19.7 - kRedstoneY, 0}, {0, -1, 0}, 0.5, len, 16);
}

using Recipe = std::function<void(ModelBuilder&)>;

std::map<std::string, Recipe> recipes() {
    std::map<std::string, Recipe> r;
    r["capsuleCabin"] = [](ModelBuilder& b) { cabin(b, true); };
    r["capsuleCabinFreedom7"] = [](ModelBuilder& b) { cabin(b, false); };
    r["capsuleAntennaFairing"] = antennaFairing;
    r["capsuleDestabilzerFlap"] = destabilizerFlap;
    r["capsuleRecoAntenna"] = recoveryAntenna;
    r["capsulePeriscope"] = periscopeModel;
    r["capsulePeriscopeDoorFull"] = [](ModelBuilder& b) { periscopeDoor(b, 90); };
    r["capsulePeriscopeDoor60"] = [](ModelBuilder& b) { periscopeDoor(b, 60); };
    r["capsulePeriscopeDoor30"] = [](ModelBuilder& b) { periscopeDoor(b, 30); };
    r["capsuleLandingBag50"] = [](ModelBuilder& b) { landingBag(b, 0.6); };
    r["capsuleLandingBagFull"] = [](ModelBuilder& b) { landingBag(b, 1.2); };
    r["capsuleDrogue0"] = [](ModelBuilder& b) { drogue(b, 0.0); };
    r["capsuleDrogue25"] = [](ModelBuilder& b) { drogue(b, 0.25); };
    r["capsuleDrogue50"] = [](ModelBuilder& b) { drogue(b, 0.5); };
    r["capsuleDrogueFull"] = [](ModelBuilder& b) { drogue(b, 1.0); };
    r["capsuleMain0"] = [](ModelBuilder& b) { mainChute(b, 0.0); };
    r["capsuleMain20"] = [](ModelBuilder& b) { mainChute(b, 0.08); };
    r["capsuleMain40"] = [](ModelBuilder& b) { mainChute(b, 0.14); };
    r["capsuleMain60"] = [](ModelBuilder& b) { mainChute(b, 0.2); };
    r["capsuleMain80"] = [](ModelBuilder& b) { mainChute(b, 0.6); };
    r["capsuleMainFull"] = [](ModelBuilder& b) { mainChute(b, 1.0); };
    for (const char* kind : {"RollRight", "RollLeft", "YawRight", "YawLeft", "PitchUp", "PitchDown"}) {
        const std::string k = kind;
        r["thrusterFlame" + k] = [k](ModelBuilder& b) { jetFlame(b, k, true); };
        r["lowThrusterFlame" + k] = [k](ModelBuilder& b) { jetFlame(b, k, false); };
    }
    r["capsuleRetro"] = retropack;
    for (char c : {'B', 'L', 'R'}) {
        r[std::string("capsuleRetroFlame") + c] = [c](ModelBuilder& b) { retroFlame(b, c); };
        r[std::string("capsuleRetroCap") + c] = [c](ModelBuilder& b) { retroCap(b, c); };
    }
    for (char c : {'L', 'R', 'T'}) r[std::string("capsuleRetroStrap") + c] = [c](ModelBuilder& b) { retroStrap(b, c); };
    r["capsuleTower"] = tower;
    r["capsuleTowerFlames"] = [](ModelBuilder& b) { towerFlames(b, 2.2); };
    r["capsuleTowerFlames1"] = [](ModelBuilder& b) { towerFlames(b, 2.8); };
    r["capsuleTowerFlames2"] = [](ModelBuilder& b) { towerFlames(b, 2.5); };
    r["capsuleTowerFlames3"] = [](ModelBuilder& b) { towerFlames(b, 3.1); };
    r["capsuleTowerJettFlames"] = towerJettFlames;
    r["beaconCase"] = beaconCase;
    r["beaconOff"] = [](ModelBuilder& b) { beacon(b, false); };
    r["beaconOn"] = [](ModelBuilder& b) { beacon(b, true); };
    for (int i = 0; i < 4; ++i) r["reentryFlame" + std::to_string(i)] = [i](ModelBuilder& b) { reentryGlow(b, i); };
    for (int i = 0; i < 5; ++i) {
        r["cabinReentryFlame" + std::to_string(i)] = [i](ModelBuilder& b) { cabinReentryGlow(b, i); };
    }
    r["atlasSustainer"] = atlasSustainer;
    r["atlasBooster"] = atlasBooster;
    r["atlasflame1"] = [](ModelBuilder& b) { atlasFlame(b, 9.0); };
    r["atlasflame2"] = [](ModelBuilder& b) { atlasFlame(b, 11.0); };
    for (int i = 0; i < 4; ++i) {
        r["atlasVernierFlames" + std::to_string(i + 1)] = [i](ModelBuilder& b) { atlasVernierFlames(b, i); };
    }
    r["redstone"] = redstone;
    r["redstoneFlame1"] = [](ModelBuilder& b) { redstoneFlame(b, 7.0); };
    r["redstoneFlame2"] = [](ModelBuilder& b) { redstoneFlame(b, 8.5); };
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zenora-spacecraft-models <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const auto& [name, recipe] : recipes()) {
        try {
            ModelBuilder b;
            recipe(b);
            b.write(folder, name);
        } catch (const std::exception& e) {
            std::cerr << name << ": " << e.what() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
