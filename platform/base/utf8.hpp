#pragma once

// Reading and writing UTF-8, for every room: the XML toolkit's text, the console names a host
// checks and the radio lines a window keeps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenora {

struct CodePoint {
    std::uint32_t value;
    std::size_t length;  // bytes taken from the text
    // A whole, shortest-form UTF-8 sequence: a byte above 127 is never a character alone.
    bool valid() const noexcept { return value < 0x80 || length > 1; }
};

// The code point that starts at `i`. A byte that does not start a valid, shortest-form sequence
// is taken alone, as the Latin-1 character of that byte (not valid()).
inline CodePoint decodeUtf8(std::string_view text, std::size_t i) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, value = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, value = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, value = b0 & 0x07, least = 0x10000;
    } else {
        return {b0, 1};
    }
    if (i + length > text.size()) return {b0, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return {b0, 1};
        value = (value << 6) | (b & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {b0, 1};
    return {value, length};
}

// Whether every byte of `text` belongs to a valid, shortest-form UTF-8 sequence.
inline bool isValidUtf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = decodeUtf8(text, i);
        if (!c.valid()) return false;
        i += c.length;
    }
    return true;
}

// The length of the longest start of `text` of at most `maxBytes` bytes that ends between two
// characters (as decodeUtf8 reads them), so a cut never splits a character.
inline std::size_t utf8Prefix(std::string_view text, std::size_t maxBytes) noexcept {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + decodeUtf8(text, end).length;
        if (next > maxBytes) break;
        end = next;
    }
    return end;
}

inline void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace zenora
