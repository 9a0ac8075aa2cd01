#include "sim/app/failure_text.hpp"

#include <stdexcept>

#include "platform/base/trace_log.hpp"

#include "sim/app/failure_messages.hpp"
#include "sim/flight/events/data_files.hpp"
#include "sim/flight/trajectory/recovery_zone_file.hpp"
#include "sim/systems/comm/network_file.hpp"

namespace startupCode {

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

std::string failureText(std::string_view routine, std::exception_ptr failure) {
    // The data-file readers carry their whole message already, prefixed with their own name.
    try {
        std::rethrow_exception(failure);
    } catch (const eventMethods::DataFileError& e) {
        return joined(e.lines());
    } catch (const trajectoryMethods::RecoveryZoneFileError& e) {
        return joined(e.lines());
    } catch (const zenora::NetworkFileError& e) {
        return joined(e.lines());
    } catch (...) {
        // Anything else is told as the last-chance handler tells it, by its kind.
        DebugMethods::AddTrace(std::string(routine) + ": failed", 0);
        return app::unhandledFailureMessage(app::errorKindOf(failure)).text();
    }
}

}  // namespace startupCode
