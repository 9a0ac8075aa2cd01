#pragma once

// The name of the variable at an address of a program that exports its symbols, as objdump -C
// names it without its [abi:cxx11] tags: how the listers of the core's writable variables
// (flight_state_saved.cpp, flight_state_fresh.cpp) name what they list.

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace flight_state {

inline std::optional<std::string> variableName(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) return std::nullopt;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                     &std::free);
    std::string text = status == 0 && name ? name.get() : info.dli_sname;
    for (std::size_t at; (at = text.find("[abi:cxx11]")) != std::string::npos;) text.erase(at, 11);
    return text;
}

}  // namespace flight_state
