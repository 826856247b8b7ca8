// The live preview of one project window. A display link of its own (a render thread paced at the
// display rate, and woken at once by a move of the playhead while playback is stopped) calls
// renderVideo once per refresh; with a tender that tells of its changes it rests while nothing plays,
// waits or changes, and the tender, a queued request, Play or a seek wake it. Each refresh it reads the
// playhead, stops playback at the end of the timeline, renders the frame at the playhead only when the
// dirty tender reports a change (while stopped, a frame that leaves drawing for after the project is let
// go, a drop shadow's blur, or that an edit overtook while the driver drew it, is drawn again at once
// instead of shown), and while playback is stopped serves one queued render request. Playback itself is
// clocked by the audio output (POPlayback). Made and controlled on the main thread; the ThreadRendering
// side may be driven from any thread.
#pragma once

#include "engine/playback/POPlayback.h"
#include "engine/playback/PlaybackDriver.h"
#include "engine/playback/Preview.h"
#include "engine/playback/ThreadRendering.h"
#include "rendering/gl/CGL.h"
#include "rendering/gl/OpenGL.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

struct CVTimeStamp;

namespace VtRenderLib {

class DirtyTender;
class FBOContext;
class FrameGrabber;
class MoviePictureThumbnails;
class POVisualMedia;
class PORenderQueue;
class RenderRequest;
struct MoviePicture;
class POTimeline;
class SceneToViewDrawing;
class SharedCGLData;

class POPreview : public Preview, public PlaybackDriverHandler, public ThreadRendering {
public:
    using PACallbackInfo = VtRenderLib::PACallbackInfo;

    // Rendering on return, or throws having destroyed what it made. The caller owns the result.
    static POPreview* create(std::shared_ptr<VtMediaLib::Project const> project,
                             std::shared_ptr<VtMediaLib::Project> editableProject, CGLContextObj context,
                             CGLPixelFormatObj pixelFormat, std::shared_ptr<SharedPlayheadData> playhead,
                             std::shared_ptr<SharedPlayState> playState, std::shared_ptr<DirtyTender> tender);
    ~POPreview() override;
    POPreview(POPreview const&) = delete;
    POPreview& operator=(POPreview const&) = delete;

    // A change of size marks the view dirty; a move alone does not.
    void setViewport(VtMediaLib::Rect<int> const& viewport) override;
    // How many pixels of the view's framebuffer make one unit of the viewport: the view's device
    // pixel ratio on a scaled screen, where the frame is drawn in the screen's pixels while the
    // viewport, the scale and the overlays stay in the view's points. 1 unless set; a change marks
    // the view dirty. The view sets it with its framebuffer, under the context's lock.
    void setPixelsPerPoint(double pixels) override;
    double pixelsPerPoint() const override { return m_pixelsPerPoint; }

    bool isPlaying() override { return m_playback.isPlaying(); }
    float playRate() override { return m_playback.playRate(); }
    void setPlayRate(float rate) { m_playback.setPlayRate(rate); }
    void play(float rate) override;
    void stop() override;
    void seekTo(long long time) override;
    // Called in `play`, on the main thread, when playback begins without sound because no output could
    // be opened; empty for none. Main thread.
    void setSoundOffNotifier(std::function<void()> notifier) { m_soundOffNotifier = std::move(notifier); }

    void addPostRenderer(std::shared_ptr<PostRenderer> const& renderer) override;
    void removePostRenderer(std::shared_ptr<PostRenderer> const& renderer) override;
    double mediaOpacityAtPt(std::shared_ptr<VtMediaLib::Media const> const& clip,
                            VtMediaLib::Point const& point, long long time) const override;
    void setDraggingOverPreview(bool dragging) override;
    std::unique_ptr<CPBitmap> createFrameAtTime(long long time, unsigned width, unsigned height,
                                                bool renderData, bool upright) override;
    std::unique_ptr<CPBitmap> mediaImageAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                               long long time, unsigned width, unsigned height,
                                               bool flip) override;
    VtMediaLib::Quad hitTestQuadForMediaAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                               VtMediaLib::Quad const& quad, long long time) const override;
    std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    std::shared_ptr<RenderQueue> renderQueue() override { return m_renderQueue; }

    bool isRendering() override;
    bool stopRendering() override;

    std::int32_t renderAudioCallback(std::uint32_t* actionFlags, void const* timeStamp,
                                     std::uint32_t busNumber, std::uint32_t frameCount,
                                     AudioSiphon::AudioBufferList* list) override;

    // One display refresh; the time stamp is not used.
    void renderVideo(CVTimeStamp const* timeStamp);
    void prepareToExit();
    bool cvOkToRender() const { return !m_stopFlag; }
    void cvDisplayQtEnter();
    void cvDisplayQtExit();

    // The framebuffer the view's owner draws the window from; 0 until set. Main thread, before
    // frames are expected there.
    void setViewFramebuffer(GLuint framebuffer) { m_viewFramebuffer = framebuffer; }

    // The outline around the canvas for the view, or none when the viewport lies inside the canvas or
    // wholly outside it.
    static std::optional<VtMediaLib::Quad> canvasBorderQuad(int canvasWidth, int canvasHeight, double scale,
                                                            int offsetX, int offsetY,
                                                            VtMediaLib::Rect<int> const& viewport);

    class DisplayLink;
    class PlayheadWaker;

private:
    POPreview(std::shared_ptr<VtMediaLib::Project const> project,
              std::shared_ptr<VtMediaLib::Project> editableProject, CGLContextObj context,
              CGLPixelFormatObj pixelFormat, std::shared_ptr<SharedPlayheadData> playhead,
              std::shared_ptr<SharedPlayState> playState, std::shared_ptr<DirtyTender> tender);
    void init();

    bool canRest();
    void wakeDisplayLink();
    void stopPlayingIfAtEnd(long long time);
    // While stopped: the queue's next request and, after a clip image, the few clip images queued
    // right behind it.
    void serveRequests();
    // Hands a clip image request of a movie's picture by its height to the shared thumbnails' workers,
    // or answers it from those kept; false for any other request, which is performed here.
    bool askMovieThumbnail(std::shared_ptr<RenderRequest const> const& request);
    // The movie picture a clip image of `object` at `time` shows, when it is a movie's by its height.
    std::optional<MoviePicture> moviePictureOf(std::shared_ptr<POVisualMedia> const& object, long long time,
                                               unsigned width);
    // The clip image drawn from the clip's texture through the clip framebuffer.
    std::unique_ptr<CPBitmap> drawnMediaImage(std::shared_ptr<POVisualMedia> const& object, long long time,
                                              unsigned width, unsigned height, bool flip);
    std::optional<long long> firstTickPassedBy(long long time);
    void renderFrame(long long time);
    bool syncFrameBuffer(VtMediaLib::Rect<int> const& pixels);
    void renderSceneToFrameBuffer(long long time, ProjectRenderInfo const& info,
                                  std::shared_ptr<FBOContext> const& framebuffer, bool flip);
    void renderFrameBufferToScreen(long long time, ProjectRenderInfo const& info);
    void renderCanvasBorder(ProjectRenderInfo const& info);
    // The overlays get the viewport in points, drawn over the frame's pixels.
    void performPostRendering(long long time, ProjectRenderInfo const& info,
                              VtMediaLib::Rect<int> const& pixels);
    // Each post-renderer's finishing step, with the project let go.
    void finishPostRendering();
    void prepareViewForRendering(long long time, VtMediaLib::Rect<int> const& viewport, double scaleX,
                                 double scaleY, int offsetX, int offsetY);
    // The projection of the viewport over the framebuffer's `pixels`.
    void prepareViewForRendering(long long time, VtMediaLib::Rect<int> const& viewport,
                                 VtMediaLib::Rect<int> const& pixels, double scaleX, double scaleY,
                                 int offsetX, int offsetY);
    double privateMediaOpacityAtPt(std::shared_ptr<POVisualMedia> const& object,
                                   std::shared_ptr<VtMediaLib::Media const> const& clip,
                                   VtMediaLib::Point const& point, long long time);

    std::shared_ptr<VtMediaLib::Project> m_editableProject;
    std::shared_ptr<PORenderQueue> m_queue;
    std::shared_ptr<RenderQueue> m_renderQueue;
    std::shared_ptr<FBOContext> m_sceneFramebuffer;
    // Made on the render thread at the first frame; dropped with the context current.
    std::unique_ptr<SceneToViewDrawing> m_sceneToView;
    std::shared_ptr<FrameGrabber> m_frameGrabber;
    std::shared_ptr<FBOContext> m_clipFramebuffer;
    // The clip images of movies asked by height (the timeline's thumbnails): asked and answered on the
    // render thread, decoded on their own workers, which wake the display link as they finish.
    std::unique_ptr<MoviePictureThumbnails> m_movieThumbnails;
    std::shared_ptr<POTimeline> m_timeline;
    std::list<std::shared_ptr<PostRenderer>> m_postRenderers;
    std::unique_ptr<DisplayLink> m_displayLink;
    // Attached to the playhead while the preview is; made once the display link runs.
    std::unique_ptr<PlayheadWaker> m_playheadWaker;
    POPlayback m_playback;
    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<DirtyTender> m_tender;
    std::mutex m_postRendererMutex;
    // Guards the display link's existence against stops from several threads.
    std::mutex m_displayLinkMutex;
    std::atomic<bool> m_dragging{false};
    std::map<std::shared_ptr<POVisualMedia>, std::shared_ptr<CPBitmap>, std::owner_less<>> m_clipImageCache;
    long long m_cachedHitTestTime;
    // The tick after the one playback started from, until a refresh has drawn it or the playhead;
    // -1 when none is owed.
    std::atomic<long long> m_firstTickOfPlay{-1};
    // The time of the frame rendered last; the render thread's alone.
    long long m_lastRenderedTime = std::numeric_limits<long long>::min();
    // When the first of the frames put off in a row since the last one shown was; the render
    // thread's alone.
    std::optional<std::chrono::steady_clock::time_point> m_putOffSince;
    std::atomic<bool> m_stopFlag{false};
    std::atomic<bool> m_exitFlag{false};
    GLuint m_viewFramebuffer = 0;
    std::atomic<double> m_pixelsPerPoint{1.0};
    std::function<void()> m_soundOffNotifier;
};

} // namespace VtRenderLib
