#pragma once

// Whether a trace line of `level` would be written. Callers on the per-step paths test this
// before they build the line's text, so that with recording off a step formats nothing.

#include "sim/app/trace_log.hpp"

namespace commMethods {

inline bool traceOn(int level) noexcept { return DebugMethods::TraceRecord && level <= DebugMethods::TraceLevel; }

}  // namespace commMethods
