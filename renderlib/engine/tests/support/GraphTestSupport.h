// A real project rendered through its render graph off-screen: the window-less context, the graph
// built on the test's (main) thread, frames rendered as a grabber renders them (the timeline's
// projection, canvas scale 1) into a framebuffer of the canvas's size and read back; callouts
// drawn as plain coloured rectangles so that what lies where can be read off the pixels.
#pragma once

#include "GlTestSupport.h"
#include "engine/graph/POTimeline.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/core/GLMatrixSetup.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtRenderLibTest {

// Renders the graph's frame at the tick as a grabber does, the timeline's projection with the canvas
// at `scale` in a frame of the framebuffer's size, on the context, and reads it back into `pixels`
// (RGBA, rows from the bottom).
inline void renderFrame(VtRenderLib::CGLContextObj context, VtRenderLib::POTimeline& graph,
                        std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                        PlainFramebuffer const& target, int width, int height, long long time, double scale,
                        std::vector<unsigned char>& pixels) {
    VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(context);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    VtMediaLib::Rect<int> const viewport(0, 0, width, height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    VtRenderLib::GLMatrixSetup::setupProjection(timeline, viewport, time);
    VtRenderLib::GLMatrixSetup::setupModelview(scale, scale, 0, 0);
    VtRenderLib::ProjectRenderInfo const info(timeline, scale, 0, 0, viewport);
    graph.renderVideoToCurrentContext(time, nullptr, info);
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class GraphTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        m_context = VtRenderLib::EmptyOpenGLContext::create();
        ASSERT_NE(m_context, nullptr) << "no OpenGL context on this machine";
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(m_context->cglContextObj(),
                                                                m_context->cglPixelFormatObj());
        m_target.emplace(kWidth, kHeight);
        // A grey canvas tells the canvas from the clear framebuffer around it.
        setBackground(VtMediaLib::Color(40, 40, 40, 255));
    }
    void TearDown() override {
        m_graph.reset();
        if (m_context) {
            VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
            m_target.reset();
            m_shared.reset();
        }
    }

    void build() {
        m_graph.reset(VtRenderLib::POTimeline::create(kinds.project, m_shared));
        m_graph->initOpenGL();
    }

    void setBackground(VtMediaLib::Color const& colour) {
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            std::const_pointer_cast<VtMediaLib::Attribute<VtMediaLib::Color>>(
                kinds.project->timeline()->backgroundColor())
                ->setValue(colour);
        });
    }

    // Renders the frame at the tick; pixels are read with at().
    void render(long long time) {
        renderFrame(m_context->cglContextObj(), *m_graph, kinds.project->timeline(), *m_target, kWidth,
                    kHeight, time, 1.0, m_pixels);
    }

    // The pixel at canvas position (x, y), the canvas centre at the origin, y up.
    Rgba at(int x, int y) const {
        std::size_t const i = (static_cast<std::size_t>(y + kHeight / 2) * kWidth + (x + kWidth / 2)) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
    }

    // A callout on generic track `index` over [start, start + duration): a w x h rectangle of the
    // colour (0-1 components) centred at (x, y).
    std::shared_ptr<VtMediaLib::Callout> rectangle(int index, long long start, long long duration, double w,
                                                   double h, double x, double y, std::array<double, 3> rgb) {
        auto const clip = std::dynamic_pointer_cast<VtMediaLib::Callout>(
            kinds.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Callout, index, start, duration));
        std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(kinds.project);
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> root(
                VtMediaLib::VectorNode::create(lock, "group", ""));
            // The ellipse gives the drawing its extent; the rectangle paints it.
            VtMediaLib::VectorNode* bounds = VtMediaLib::VectorNode::create(lock, "ellipse", root.get());
            for (auto const& [key, value] : std::initializer_list<std::pair<char const*, double>>{
                     {"center-x", 0}, {"center-y", 0}, {"radius-x", w / 2}, {"radius-y", h / 2}})
                bounds->addValue<double>(lock, key, value);
            VtMediaLib::VectorNode* rect = VtMediaLib::VectorNode::create(lock, "rect", root.get());
            for (auto const& [key, value] :
                 std::initializer_list<std::pair<char const*, double>>{{"x", -w / 2},
                                                                       {"y", -h / 2},
                                                                       {"width", w},
                                                                       {"height", h},
                                                                       {"stroke-width", 0},
                                                                       {"fill-red", rgb[0]},
                                                                       {"fill-green", rgb[1]},
                                                                       {"fill-blue", rgb[2]},
                                                                       {"fill-opacity", 1},
                                                                       {"stroke-red", 0},
                                                                       {"stroke-green", 0},
                                                                       {"stroke-blue", 0},
                                                                       {"stroke-opacity", 0}})
                rect->addValue<double>(lock, key, value);
            clip->vectorNode()->setValue(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>(root));
            auto const translation = std::as_const(*clip).translation();
            std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(translation->at(0))
                ->changeKeyFrame(VtMediaLib::RationalTime(0), x);
            std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(translation->at(1))
                ->changeKeyFrame(VtMediaLib::RationalTime(0), y);
        });
        return clip;
    }

    VtTest::RealKindsProject kinds;
    std::shared_ptr<VtRenderLib::EmptyOpenGLContext> m_context;
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    std::optional<PlainFramebuffer> m_target;
    std::unique_ptr<VtRenderLib::POTimeline> m_graph;
    std::vector<unsigned char> m_pixels;
};

inline bool near(Rgba const& a, Rgba const& b, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

inline std::string show(Rgba const& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

} // namespace VtRenderLibTest
