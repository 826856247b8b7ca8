// The root of a project's render graph: one render mixer per mixer of the timeline, the canvas
// background, the camera, the OpenGL state all rendering relies on, and the captions over the
// frame. The preview makes one per window, the exporters and grabbers one per export. Built on the
// main thread (elsewhere it gets no mixers); frames are drawn on the caller's thread under the
// project's read lock and the context lock; sound is rendered on the audio-output thread.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/movie/POVMFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace VtMediaLib {
class Media;
class Project;
} // namespace VtMediaLib

namespace VtRenderLib {

class FBOContext;
class POVisualMedia;
class SharedCGLData;

class POTimeline {
public:
    // Mixers synchronised; the caller owns the result.
    static POTimeline* create(std::shared_ptr<VtMediaLib::Project const> project,
                              std::shared_ptr<SharedCGLData> shared);
    virtual ~POTimeline();
    POTimeline(POTimeline const&) = delete;
    POTimeline& operator=(POTimeline const&) = delete;

    // Adds render mixers for mixers that appeared since; main thread only.
    void init();
    std::shared_ptr<VtMediaLib::Project const> const& project() const;
    std::shared_ptr<SharedCGLData> const& sharedCGLData() const;
    int numPOMixers() const;
    float getCanvasWidth() const;
    float getCanvasHeight() const;
    // Those of the first render mixer; VtRenderLibException without mixers.
    AudioSiphon::AudioStreamBasicDescription outputASBD() const;
    std::uint32_t outputLayoutTag() const;

    // Blending for premultiplied colours, rectangle textures, no depth test; with the shared context
    // locked and current.
    void initOpenGL();
    // Without it captions are not drawn.
    bool shouldRenderData() const;
    void setShouldRenderData(bool render);
    // The canvas at the render's scale and offset, in black.
    void drawCanvasBackground(ProjectRenderInfo const& info);
    // The box drawCanvasBackground fills: left, bottom, right, top.
    std::array<int, 4> canvasBackgroundBox(ProjectRenderInfo const& info) const;
    void setupCameraTransform(long long time);
    // time: ticks of the timeline. Camera, background, every mixer's tracks, then the captions.
    void renderVideoToCurrentContext(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                                     ProjectRenderInfo const& info);

    // When the frame at the time (ticks of the timeline) on a canvas-sized render is exactly one
    // movie picture, which picture: one movie clip the only thing shown, drawn as its file gives it
    // (POVMFile::filePictureAsItIs) over the whole canvas, no camera move and no caption over it.
    // Empty for every other frame. Under the project's read lock, like rendering.
    std::optional<MoviePicture> filePictureAt(long long time) const;

    // How many pictures the last frame drawn took from movie and picture files (clips hidden under an
    // opaque picture over the whole canvas take none), and how many decoders are open now.
    std::size_t moviePicturesInLastFrame() const;
    std::size_t openMovieDecoders() const;

    void prepareAudioForPlayback(long long& start, long long& end);
    // The sound of every render mixer summed into the list, which it replaces; silence without
    // mixers. samplePosition at 44100 Hz from the timeline's start.
    void renderAudio(long long samplePosition, std::uint32_t frameCount, AudioSiphon::AudioBufferList* list);
    void prepareToExitRendering();
    std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);

    class POTimelineImpl;

private:
    explicit POTimeline(std::shared_ptr<POTimelineImpl> impl);

    std::shared_ptr<POTimelineImpl> m_impl;
};

} // namespace VtRenderLib
