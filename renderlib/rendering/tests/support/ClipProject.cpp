/*
 * Builds a project through commands and draws into a framebuffer centred on the canvas origin, so
 * clip renderers can be tested on real clips. On the project side, load turns a file into a
 * source, place lays part of it on one of two tracks and hands back the clip found there, and
 * setVector changes parameter values. On the drawing side, useCanvas binds the target and sets the
 * projection, and at and indexAt convert canvas points back to pixels with the same size and
 * scale.
 */
#include "ClipProject.h"

#include "IndexMovies.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <cmath>
#include <stdexcept>

using namespace VtMediaLib;

namespace VtRenderLibTest {

ClipProject::ClipProject() : project(InternalProject::create(ProjectEditRate::EditRate(30, 1))) {
    edit([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        m_tracks.push_back(h.newVisualTrack(-1));
        m_tracks.push_back(h.newVisualTrack(-1));
    });
}

ClipProject::~ClipProject() = default;

// The callers in this file pass lambdas that capture by reference, so the function has to run
// before execute returns.
void ClipProject::edit(std::function<void(CommandHandler&)> run) {
    project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(run)));
}

std::shared_ptr<Source const> ClipProject::load(std::string const& path) {
    auto const command = LoadSourceCmd::create(path);
    project->execute(command);
    if (!command->source())
        throw std::logic_error("ClipProject: " + path + " did not load");
    return command->source();
}

std::shared_ptr<VisualMedia const> ClipProject::place(std::shared_ptr<Source const> const& source, int track,
                                                      long long start, long long duration,
                                                      long long mediaStart) {
    auto const command = AddSourceCmd::create(source, start, Range<long long>(mediaStart, duration));
    auto const own = source->timeline()->visualMixer();
    // Maps the source's own first visual track to the wanted project track; an index other than 0
    // or 1 throws from at() before the command is executed.
    command->addTrackMap<AbstractVisualTrack>(
        std::dynamic_pointer_cast<AbstractVisualTrack const>(own->trackAtIndex(0)),
        std::dynamic_pointer_cast<AbstractVisualTrack const>(m_tracks.at(static_cast<size_t>(track))));
    project->execute(command);
    auto const clip = clipAt(track, start);
    if (!clip)
        throw std::logic_error("ClipProject: the clip was not laid");
    return clip;
}

std::shared_ptr<VisualMedia const> ClipProject::clipAt(int track, long long tick) const {
    return std::dynamic_pointer_cast<VisualMedia const>(
        m_tracks.at(static_cast<size_t>(track))->mediaAtTime(tick).second);
}

void ClipProject::setVector(std::shared_ptr<VectorParam const> const& vector,
                            std::vector<double> const& values) {
    edit([&](CommandHandler&) {
        // Value i goes to component i at time 0; components past the end of values are not
        // touched.
        for (std::size_t i = 0; i < values.size(); ++i)
            std::const_pointer_cast<InterpolatingParam<double>>(vector->at(static_cast<int>(i)))
                ->changeKeyFrame(RationalTime(0), values[i]);
    });
}

void CanvasTest::SetUp() {
    GlTest::SetUp();
    shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
    useCanvas(160, 120);
}

// Unbinds the framebuffer before destroying it, and releases the GL holders before the base
// fixture is torn down.
void CanvasTest::TearDown() {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    m_target.reset();
    shared.reset();
    GlTest::TearDown();
}

void CanvasTest::useCanvas(int width, int height, double unitsPerPixel) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    m_target.reset();
    m_target.emplace(width, height);
    m_width = width;
    m_height = height;
    m_unitsPerPixel = unitsPerPixel;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-width / 2.0 * unitsPerPixel, width / 2.0 * unitsPerPixel, -height / 2.0 * unitsPerPixel,
            height / 2.0 * unitsPerPixel, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    clear();
}

void CanvasTest::clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Inverts the projection of useCanvas. On the 160 by 120 canvas (0, 0) is pixel (80, 60); at two
// units a pixel x = 10 gives column 85. Floor, unlike a plain cast, keeps points just left of the
// canvas out of column 0.
Rgba CanvasTest::at(double x, double y) const {
    return readPixel(static_cast<int>(std::floor(x / m_unitsPerPixel + m_width / 2.0)),
                     static_cast<int>(std::floor(y / m_unitsPerPixel + m_height / 2.0)));
}

int CanvasTest::indexAt(double x, double y) const {
    Rgba const p = at(x, y);
    // A pixel that is not fully opaque may be a blend with the cleared background, so its colour
    // is not looked up.
    if (p[3] != 255)
        return -1;
    return indexOfColour(p[0], p[1], p[2]);
}

} // namespace VtRenderLibTest
