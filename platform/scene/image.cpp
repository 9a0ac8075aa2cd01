/*
 * Stores pictures as flat RGBA bytes and works on them either by pixel or in whole passes. Pixel
 * access goes through one bounds-checked offset, while the passes step four bytes at a time over
 * the buffer. maskOf and setMask are opposite directions of the same rule, grey = 255 - alpha, so
 * a mask taken from a picture and set again restores its alpha.
 */
#include "platform/scene/image.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/base/failures.hpp"

namespace scene {

namespace {

std::size_t offsetOf(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        throw zenora::OutOfBoundsException("Pixel outside the picture");
    }
    // The operands are widened before multiplying, so a large picture does not overflow int. Pixel
    // (3, 2) at width 10 gives (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

// Negative sizes become 0, which gives an empty buffer that the fill loop skips.
Image::Image(int w, int h, std::array<std::uint8_t, 4> fill) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(fill.begin(), fill.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

std::array<std::uint8_t, 4> Image::pixel(int x, int y) const {
    const std::size_t o = offsetOf(*this, x, y);
    return {rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]};
}

void Image::setPixel(int x, int y, std::array<std::uint8_t, 4> value) {
    const std::size_t o = offsetOf(*this, x, y);
    std::copy(value.begin(), value.end(), rgba.begin() + static_cast<std::ptrdiff_t>(o));
}

Image transformChannels(const Image& picture, const std::array<std::int32_t, 256>& table) {
    Image out = picture;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // The clamp must come before the narrowing, which would otherwise wrap: an entry of
            // 300 would store 44 instead of 255.
            out.rgba[i + c] = static_cast<std::uint8_t>(std::clamp(table[out.rgba[i + c]], 0, 255));
        }
    }
    return out;
}

Image maskOf(const Image& picture) {
    Image mask(picture.width, picture.height);
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const auto grey = static_cast<std::uint8_t>(255 - picture.rgba[i + 3]);
        mask.rgba[i] = mask.rgba[i + 1] = mask.rgba[i + 2] = grey;
        mask.rgba[i + 3] = 255;
    }
    return mask;
}

void setMask(Image& picture, const Image& mask) {
    // The loop below indexes the mask by the picture's size, so a mismatch is refused before a
    // byte is written.
    if (mask.width != picture.width || mask.height != picture.height) {
        throw zenora::OutOfBoundsException("The mask is not of the picture's size");
    }
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        // The sum is done in int and the division drops the remainder: (10, 10, 12) gives 32 / 3 =
        // 10, so alpha 245.
        const int grey = (mask.rgba[i] + mask.rgba[i + 1] + mask.rgba[i + 2]) / 3;
        picture.rgba[i + 3] = static_cast<std::uint8_t>(255 - grey);
    }
}

}  // namespace scene
