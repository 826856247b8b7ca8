// Shared by the callout tests: a y-up bitmap to draw on and read back pixel by pixel, and the
// building of vector drawings as the model holds them.
#pragma once

#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/vector/VectorNode.h"
#include "rendering/core/CGUtil.h"
#include "support/TestLockOwner.h"

#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtRenderLibTest {

using Pixel = std::array<int, 4>;

// A bitmap of R, G, B, A bytes with its y-up context; read it after finish().
class Canvas {
public:
    Canvas(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height * 4, 0) {
        m_context = VtRenderLib::CGUtil::createCGBitmapContext(m_pixels.data(), width, height);
    }
    cairo_t* cairo() const { return m_context->cairo(); }
    VtRenderLib::CGBitmapContext* context() const { return m_context.get(); }
    void finish() { m_context.reset(); }
    // (x, y) in the drawing's y-up pixels, (0, 0) the lower-left pixel.
    Pixel at(int x, int y) const {
        std::size_t const i = (static_cast<std::size_t>(m_height - 1 - y) * m_width + x) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
    }
    bool painted(int x, int y) const { return at(x, y)[3] > 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::vector<unsigned char> const& bytes() const { return m_pixels; }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_pixels;
    std::unique_ptr<VtRenderLib::CGBitmapContext> m_context;
};

inline bool near(Pixel const& a, Pixel const& b, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

inline std::string show(Pixel const& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

using NumberValues = std::initializer_list<std::pair<char const*, double>>;
using TextValues = std::initializer_list<std::pair<char const*, char const*>>;

// Makes nodes of drawings under one lock owner.
class DrawingBuilder {
public:
    DrawingBuilder() : m_lock(VtTest::TestLockOwner::create()) {}
    std::weak_ptr<VtMediaLib::ThreadSafe const> lock() const { return m_lock; }
    std::shared_ptr<VtTest::TestLockOwner> lockOwner() const { return m_lock; }

    // With a parent the parent's child list holds the node; take a root into a refcount_ptr.
    VtMediaLib::VectorNode* node(std::string const& kind, VtMediaLib::VectorNode* parent,
                                 NumberValues numbers, TextValues texts = {},
                                 std::string const& name = std::string()) const {
        VtMediaLib::VectorNode* made = parent ? VtMediaLib::VectorNode::create(m_lock, kind, parent)
                                              : VtMediaLib::VectorNode::create(m_lock, kind, name);
        if (parent && !name.empty())
            throw std::logic_error("named children are made without a parent and added");
        for (auto const& [key, value] : numbers)
            made->addValue<double>(m_lock, key, value);
        for (auto const& [key, value] : texts)
            made->addValue<std::string>(m_lock, key, value);
        return made;
    }

private:
    std::shared_ptr<VtTest::TestLockOwner> m_lock;
};

} // namespace VtRenderLibTest
