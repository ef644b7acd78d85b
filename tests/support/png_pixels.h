// Pixels of a PNG picture read back with cairo, for the chart pictures' tests: whether the
// colour of a series lies at or next to a point, give or take the line's smoothing, and
// whether a text was drawn in glyphs or in the boxes of a font that lacks them.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace hxk::test {

using PngImage = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

inline PngImage readPng(const std::string& file) {
    return PngImage(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
}

inline bool colourNear(cairo_surface_t* png, double px, double py, std::uint32_t rgb) {
    unsigned char* pixels = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = static_cast<int>(std::lround(px)) + dx, y = static_cast<int>(std::lround(py)) + dy;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::uint32_t p = *reinterpret_cast<std::uint32_t*>(pixels + y * stride + x * 4) & 0xFFFFFF;
            auto near = [](std::uint32_t a, std::uint32_t b, int shift) {
                return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) <= 24;
            };
            if (near(p, rgb, 0) && near(p, rgb, 8) && near(p, rgb, 16)) return true;
        }
    return false;
}

// Whether two pictures of the same size hold the same pixels in their first `rows` rows.
inline bool sameRows(cairo_surface_t* a, cairo_surface_t* b, int rows) {
    const int stride = cairo_image_surface_get_stride(a);
    if (stride != cairo_image_surface_get_stride(b) || rows > cairo_image_surface_get_height(a) ||
        rows > cairo_image_surface_get_height(b))
        return false;
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows)) == 0;
}

// The text with each character beyond ASCII replaced by one that no font has (U+F0000, of
// a private use plane): drawn, it shows the missing-glyph box wherever the text itself
// would show one if its font lacked the character.
inline std::string withMissingGlyphs(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += utf8[i];
        } else if ((c & 0xC0) == 0xC0) {
            out += "\xF3\xB0\x80\x80";
        }
    }
    return out;
}

}  // namespace hxk::test
