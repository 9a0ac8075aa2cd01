#include "platform/base/failures.hpp"

#include <new>

namespace zenora {

FailureKind classifyFailure(std::exception_ptr failure) noexcept {
    if (!failure) return FailureKind::Other;
    try {
        std::rethrow_exception(failure);
    } catch (const Failure& f) {
        return f.kind();
    } catch (const std::bad_alloc&) {
        return FailureKind::OutOfMemory;
    } catch (const std::out_of_range&) {
        return FailureKind::OutOfBounds;
    } catch (...) {
        return FailureKind::Other;
    }
}

std::string failureText(std::exception_ptr failure) {
    if (!failure) return "unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace zenora
