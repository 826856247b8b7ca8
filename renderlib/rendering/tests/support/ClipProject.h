// A real project for the clip renderers: files the test writes are loaded as sources and laid on
// the visual tracks through the project's commands, as a user drags them there; and a framebuffer
// whose centre is the canvas origin, one canvas unit a pixel (or several), to draw the clips into
// and read back. One test thread; the drawing part needs the test's context current.
#pragma once

#include "GlTestSupport.h"
#include "medialib/project/InternalProject.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/shaders/SharedCGLData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class CommandHandler;
class Source;
class Track;
class VectorParam;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLibTest {

class ClipProject {
public:
    ClipProject();
    ~ClipProject();

    std::shared_ptr<VtMediaLib::Source const> load(std::string const& path);
    // The source's pictures from mediaStart for duration ticks at start of visual track `track`.
    std::shared_ptr<VtMediaLib::VisualMedia const>
    place(std::shared_ptr<VtMediaLib::Source const> const& source, int track, long long start,
          long long duration, long long mediaStart);
    std::shared_ptr<VtMediaLib::VisualMedia const> clipAt(int track, long long tick) const;
    std::shared_ptr<VtMediaLib::Track const> const& track(int index) const { return m_tracks.at(index); }

    void edit(std::function<void(VtMediaLib::CommandHandler&)> run);
    // Keyframe 0 of each component.
    void setVector(std::shared_ptr<VtMediaLib::VectorParam const> const& vector,
                   std::vector<double> const& values);

    std::shared_ptr<VtMediaLib::InternalProject> const project;

private:
    std::vector<std::shared_ptr<VtMediaLib::Track const>> m_tracks;
};

// Draws into a width x height framebuffer showing the canvas from -width/2 * unitsPerPixel to
// +width/2 * unitsPerPixel (and so for y), premultiplied blending, cleared to transparent.
class CanvasTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void useCanvas(int width, int height, double unitsPerPixel = 1.0);
    void clear();
    // The pixel showing canvas point (x, y).
    Rgba at(double x, double y) const;
    bool drawn(double x, double y) const { return at(x, y)[3] != 0; }
    // The index of an index movie's picture shown at (x, y); -1 for anything else.
    int indexAt(double x = 0, double y = 0) const;

    std::shared_ptr<VtRenderLib::SharedCGLData> shared;
    std::shared_ptr<VtRenderLib::VisualTrackCachedData> trackData =
        VtRenderLib::VisualTrackCachedData::create();
    VtRenderLib::ProjectRenderInfo info;

private:
    std::optional<PlainFramebuffer> m_target;
    int m_width = 0;
    int m_height = 0;
    double m_unitsPerPixel = 1.0;
};

} // namespace VtRenderLibTest
