// Turns a 16-bit mono PCM WAV file into a seamless loop:
//   zenora-wav-loop <input.wav> <output.wav> [crossfade seconds]
// The tail of the input (crossfade seconds long, 0.25 s unless given) is faded into its head, so the
// last sample of the loop leads smoothly into the first; then the loop is rotated to start at the
// quietest upward zero crossing, so it also starts and ends near zero amplitude. The output is the
// input's length minus the crossfade, written as a plain 44-byte-header PCM WAV.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Wav {
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

bool readWav(const char* path, Wav& wav, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "short format chunk";
                return false;
            }
            const std::uint16_t format = le16(b, body);
            const std::uint16_t channels = le16(b, body + 2);
            const std::uint16_t bits = le16(b, body + 14);
            if ((format != 1 && format != 0xFFFE) || channels != 1 || bits != 16) {
                error = "only 16-bit mono PCM is handled";
                return false;
            }
            wav.rate = le32(b, body + 4);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(le16(b, body + 2 * i));
            return true;
        }
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

bool writeWav(const char* path, const Wav& wav) {
    const auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
    std::string b = "RIFF";
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, wav.rate);
    put32(b, wav.rate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (std::int16_t s : wav.samples) put16(b, static_cast<std::uint16_t>(s));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

std::int16_t clamp16(double v) {
    const double r = std::lround(v);
    if (r > 32767.0) return 32767;
    if (r < -32768.0) return -32768;
    return static_cast<std::int16_t>(r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: zenora-wav-loop <input.wav> <output.wav> [crossfade seconds]\n");
        return 2;
    }
    Wav in;
    std::string error;
    if (!readWav(argv[1], in, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const double fadeS = argc == 4 ? std::atof(argv[3]) : 0.25;
    const std::size_t n = in.samples.size();
    std::size_t fade = static_cast<std::size_t>(fadeS * in.rate);
    if (fade > n / 4) fade = n / 4;
    if (n < 64 || fade < 1) {
        std::fprintf(stderr, "%s: too short to loop\n", argv[1]);
        return 1;
    }
    const std::size_t length = n - fade;

    // The head fades in while the tail that follows the loop's end fades out. Head and tail that
    // are alike (a tone whose period divides the loop) are faded linearly, so their sum keeps its
    // level; unrelated ones (noise) with equal power, so the loudness does not dip.
    double headTail = 0.0, head2 = 0.0, tail2 = 0.0;
    for (std::size_t i = 0; i < fade; ++i) {
        const double h = in.samples[i], t = in.samples[length + i];
        headTail += h * t;
        head2 += h * h;
        tail2 += t * t;
    }
    const bool alike = head2 > 0.0 && tail2 > 0.0 && headTail / std::sqrt(head2 * tail2) > 0.5;
    std::vector<double> loop(length);
    const double halfPi = std::acos(0.0);
    for (std::size_t i = 0; i < length; ++i) {
        if (i < fade) {
            const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
            const double inW = alike ? w : std::sin(w * halfPi);
            const double outW = alike ? 1.0 - w : std::cos(w * halfPi);
            loop[i] = in.samples[i] * inW + in.samples[length + i] * outW;
        } else {
            loop[i] = in.samples[i];
        }
    }

    // The quietest upward zero crossing, taken cyclically, becomes the loop's first sample.
    std::size_t start = 0;
    double best = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k < length; ++k) {
        const double before = loop[(k + length - 1) % length];
        const double here = loop[k];
        if (before <= 0.0 && here > 0.0) {
            const double cost = std::fabs(before) + std::fabs(here);
            if (cost < best) {
                best = cost;
                start = k;
            }
        }
    }

    Wav out;
    out.rate = in.rate;
    out.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i) out.samples[i] = clamp16(loop[(start + i) % length]);
    if (!writeWav(argv[2], out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
