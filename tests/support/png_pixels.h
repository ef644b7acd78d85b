// Pixels of a PNG picture read back with cairo, for the chart pictures' tests: whether the
// colour of a series lies at or next to a point, give or take the line's smoothing.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace hxk::test {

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

}  // namespace hxk::test
