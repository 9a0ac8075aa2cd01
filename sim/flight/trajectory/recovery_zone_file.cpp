// Reading the recovery-zone file of the mission mode.

#include "sim/flight/trajectory/recovery_zone_file.hpp"

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "sim/flight/trajectory/internal.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "xml/xml.hpp"

namespace trajectoryMethods {

namespace {

std::string attributeText(const zenora::xml::XML2Element& zone, const char* name) {
    return zone.requireAttribute(name)->getValue();
}

}  // namespace

void loadRecoveryZones() {
    // Each array restarts with just its unused element 0, so a second load replaces the zones
    // instead of adding to them, and zones count from 1. If the file is missing, the table stays
    // empty and recoZoneCount() gives 0.
    recoID = {std::string()};
    recoLat = {0.0};
    recoLon = {0.0};
    recoPass = {std::string()};
    recoTime = {0};

    const std::string fileName = detail::orbitalMode() ? kOrbitalZoneFile : kSubOrbitalZoneFile;
    const auto file = zenora::findDataFile("xml/" + fileName);
    if (!file) {
        throw RecoveryZoneFileError(
            {"Missing " + fileName + " file.", "Simulation will not run.", "Please re-install Zenora!"});
    }
    try {
        const auto document = zenora::xml::XML2Container::fromFile(
            *file, zenora::xml::XML2Container::ParsingNotice::byCaller);
        const auto root = document->requireElement("recoveryZones");
        const std::int32_t n = root->elementCount("zone");
        for (std::int32_t i = 1; i <= n; ++i) {
            // Elements are asked for from 1 as well, so the third zone in the file lands at index
            // 3 of all five arrays.
            const auto zone = root->requireElement("zone", i);
            // Every attribute is required: read all four before the zone joins the table.
            std::string id = attributeText(*zone, "ID");
            const double lat = zenora::leadingDouble(attributeText(*zone, "latitude"));
            const double lon = zenora::leadingDouble(attributeText(*zone, "longitude"));
            std::string area = attributeText(*zone, "area");
            recoID.push_back(std::move(id));
            recoLat.push_back(lat);
            recoLon.push_back(lon);
            recoPass.push_back(std::move(area));
            // Holds the place so that the arrays stay equally long; calcOrbit later fills in the
            // retrofire times from zone 3 on.
            recoTime.push_back(0);
        }
    } catch (...) {
        // Whatever was thrown while reading leaves as this one type, so the caller needs a single
        // handler. Zones read before the failure stay in the arrays.
        throw RecoveryZoneFileError(
            zenora::routineFailure("loadRecoveryZones", std::current_exception(), fileName).lines());
    }
}

}  // namespace trajectoryMethods
