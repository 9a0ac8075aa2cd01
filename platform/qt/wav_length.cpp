/*
 * Works out a WAV sound's playing time by walking the RIFF chunks in memory, taking the byte rate
 * from the format chunk and dividing the data chunk's size by it. The file version reads the whole
 * file and passes its bytes to the same walk.
 */
#include "platform/qt/wav_length.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::qt {

namespace {

// The casts to unsigned char stop bytes of 0x80 and above from being sign-extended. The caller
// must make sure four bytes are there.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

std::optional<double> wavLengthS(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
            byteRate = le32(bytes, body + 8);
        } else if (id == "data") {
            // The format chunk has to come before the data, and a zero rate would divide by zero.
            if (!byteRate || *byteRate == 0) return std::nullopt;
            // A data chunk cut short (or sized 0xFFFFFFFF by a streaming writer) plays what is there.
            const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
            // For example, 176400 bytes at 88200 bytes a second last 2.0 s.
            return static_cast<double>(present) / *byteRate;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<double> wavFileLengthS(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return wavLengthS(bytes);
}

}  // namespace platform::qt
