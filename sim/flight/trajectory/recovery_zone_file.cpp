// Reading the recovery-zone file of the mission mode.

#include "sim/flight/trajectory/recovery_zone_file.hpp"

#include <new>

#include "platform/base/data_folder.hpp"
#include "platform/base/failures.hpp"
#include "platform/base/numbers.hpp"
#include "sim/flight/trajectory/internal.hpp"
#include "sim/flight/trajectory/trajectory.hpp"
#include "sim/state/support_site.hpp"
#include "xml/xml.hpp"

namespace trajectoryMethods {

namespace {

std::string attributeText(const zenora::xml::XML2Element& zone, const char* name) {
    return zone.requireAttribute(name)->getValue();
}

}  // namespace

RecoveryZoneFileError::RecoveryZoneFileError(std::vector<std::string> lines)
    : std::runtime_error(lines.empty() ? std::string() : lines.front()), lines_(std::move(lines)) {}

void loadRecoveryZones() {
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
    const std::string reinstall =
        "Please re-install Zenora!, making sure the Zenora! Data folder is in the same folder as Zenora!.";
    try {
        const auto document = zenora::xml::XML2Container::fromFile(*file);
        const auto root = document->requireElement("recoveryZones");
        const std::int32_t n = root->elementCount("zone");
        for (std::int32_t i = 1; i <= n; ++i) {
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
            recoTime.push_back(0);
        }
    } catch (const zenora::xml::XML2ParsingException&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: Zenora! found an XML2 error in a file: " + fileName + ".",
                                     "Simulation will not run.", "Please re-install Zenora!"});
    } catch (const zenora::OutOfBoundsException&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: Zenora! has accessed non-existant data storage.", reinstall});
    } catch (const zenora::NilObjectException&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: Zenora! is missing a needed item.", reinstall});
    } catch (const zenora::OutOfMemoryException&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: Zenora! has run out of memory.",
                                     "Try restarting your computer, check that Zenora! has enough memory and "
                                     "running only Zenora!."});
    } catch (const std::bad_alloc&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: Zenora! has run out of memory.",
                                     "Try restarting your computer, check that Zenora! has enough memory and "
                                     "running only Zenora!."});
    } catch (const zenora::StackOverflowException&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: Stack Overflow.", "Please re-install Zenora!."});
    } catch (const std::exception&) {
        throw RecoveryZoneFileError({"loadRecoveryZones: An unknown XML2 Error occurred.", "Please re-install Zenora!.",
                                     "If this continues, please go to support page on the web site: " +
                                         std::string(zenora::supportWebSite)});
    }
}

}  // namespace trajectoryMethods
