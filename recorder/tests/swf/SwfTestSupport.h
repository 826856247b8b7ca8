// What the SWF tests share: pictures they draw and hand to the writer, and a resources folder of
// their choice (with or without the player template) for the time of a test.
#pragma once

#include "support/TestFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace SwfTest {

// 32-bit pixels, top row first, bytes blue, green, red, alpha.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;

    Picture(int w, int h, uint32_t rgb = 0x204060) : width(w), height(h), bgra(size_t(w) * size_t(h) * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set(x, y, rgb);
    }
    void set(int x, int y, uint32_t rgb) {
        uint8_t* p = bgra.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        p[0] = uint8_t(rgb);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb >> 16);
        p[3] = 0xFF;
    }
    uint32_t rgb(int x, int y) const {
        uint8_t const* p = bgra.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    void fill(int x0, int y0, int x1, int y1, uint32_t color) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                set(x, y, color);
    }
    // The rows bottom-up, as the writer takes them with a positive height.
    std::vector<uint8_t> bottomUp() const {
        std::vector<uint8_t> out(bgra.size());
        size_t const row = size_t(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(bgra.data() + size_t(y) * row, row, out.data() + size_t(height - 1 - y) * row);
        return out;
    }
};

// Points the resources folder at a folder of the test's for as long as it lives.
class ResourcesFolder {
public:
    explicit ResourcesFolder(std::filesystem::path folder) {
        if (char const* old = std::getenv("VELTRANO_RESOURCES"))
            m_previous = old;
        setenv("VELTRANO_RESOURCES", folder.c_str(), 1);
    }
    ~ResourcesFolder() {
        if (m_previous)
            setenv("VELTRANO_RESOURCES", m_previous->c_str(), 1);
        else
            unsetenv("VELTRANO_RESOURCES");
    }

private:
    std::optional<std::string> m_previous;
};

} // namespace SwfTest
