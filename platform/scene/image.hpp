#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace scene {

// A picture in memory: 8-bit red, green, blue and alpha per pixel, rows from the top, alpha
// not premultiplied. The alpha channel is the picture's mask: a mask pixel that is black
// (opaque) is alpha 255, white (transparent) is alpha 0.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    // A picture of the size, every pixel the given colour.
    Image(int w, int h, std::array<std::uint8_t, 4> fill = {0, 0, 0, 255});

    bool empty() const { return width <= 0 || height <= 0; }
    std::array<std::uint8_t, 4> pixel(int x, int y) const;
    void setPixel(int x, int y, std::array<std::uint8_t, 4> value);
};

// The picture with its red, green and blue values passed through a 256-entry table
// (alpha unchanged). Entries are clamped to 0..255.
Image transformChannels(const Image& picture, const std::array<std::int32_t, 256>& table);

// The picture's mask as a grey picture: each pixel's grey is 255 - alpha.
Image maskOf(const Image& picture);

// Draws `mask` into the picture's mask: each pixel's alpha becomes 255 minus the mask pixel's
// grey (the mean of its red, green and blue). The mask must be of the picture's size.
void setMask(Image& picture, const Image& mask);

}  // namespace scene
