#pragma once

// Cloud layers from pictures: billboard layers of cumulus pictures for the External View and
// one flat deck picture for the capsule window, built for a cover word of the weather file.
// Each picture is its own mask through the inversion table: bright cloud is opaque, the black
// background drops out.

#include <memory>
#include <string_view>

#include "platform/scene/scene.hpp"

namespace zno3DGlobals {

// Entry k of the inversion table becomes 255 - k.
void BuildInversionMap();

// Reads the pictures of images/clouds (billboards) and images/clouds/cabin (the scattered,
// broken and overcast decks, in name order) into InitialCumulusClouds and InitialCirrusClouds,
// replacing what an earlier reading left. Only names ending in ".png" (any case) are read, in
// name order; nothing is deleted. A missing folder or a picture that does not open is told to
// the user and skipped.
void LoadInitialCumulus();
void LoadInitialCirrus();

// The layer for a cover word ("scattered", "broken", "overcast" and the same with "-cabin"),
// at the altitude in metres; no group for any other word or when the layer cannot be built.
std::shared_ptr<scene::Group> CreateClouds(std::string_view type, double altitude);

// A billboard layer: copies of the cumulus pictures scattered in rows over the square of
// `extent` metres around the layer's origin; `coverage` sets the spacing. No group (after the
// message "Cumulus clouds not properly loaded.") without pictures.
std::shared_ptr<scene::Group> GenerateCumulusLayer(double altitude, double scale, double extent, double coverage);

// A flat layer: deck picture number `kind` laid horizontally at scale + 1. No group (after a
// message) when there is no such picture.
std::shared_ptr<scene::Group> GenerateCirrusLayer(double altitude, int scale, int kind);

// Turns a billboard to face the point: a yaw about Y toward it, then a pitch about its own X.
// A point on the billboard itself leaves the billboard as it is.
void PointToObject(scene::Element& billboard, const scene::Vector3& target);

// The cosine and sine of half an angle a in -pi..pi, from sin a and cos a (a unit vector).
struct HalfAngle {
    double cos = 1.0;
    double sin = 0.0;
};
HalfAngle halfAngle(double sine, double cosine);

}  // namespace zno3DGlobals
