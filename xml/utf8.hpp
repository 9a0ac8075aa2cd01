#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/utf8.hpp"

// UTF-8 helpers shared by the toolkit's sources; the reading and writing of UTF-8 itself is
// the base library's (platform/base/utf8.hpp).
namespace zenora::xml::detail {

using zenora::appendUtf8;
using zenora::CodePoint;
using zenora::decodeUtf8;

inline bool hasByteAbove127(std::string_view text) noexcept {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 127) return true;
    }
    return false;
}

// Every occurrence of `from` replaced by `to`, in one pass from the left.
inline std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        out.append(text, start, hit - start);
        out += to;
        start = hit + from.size();
    }
    out.append(text, start);
    return out;
}

}  // namespace zenora::xml::detail
