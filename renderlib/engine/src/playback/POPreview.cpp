#include "engine/playback/POPreview.h"

#include "engine/grabbers/FrameGrabber.h"
#include "engine/grabbers/POFrameGrabber.h"
#include "engine/graph/POTimeline.h"
#include "engine/playback/PORenderQueue.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/PostRenderer.h"
#include "engine/playback/RenderRequest.h"
#include "engine/playback/SceneToViewDrawing.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/DeferredDrawing.h"
#include "rendering/core/DirtyTender.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GLMatrixSetup.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/KryGlErrorLogger.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/ScopedProjectReadAndCGLContextLock.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/movie/MoviePictureThumbnails.h"
#include "rendering/movie/POVMFile.h"
#include "rendering/shaders/SharedCGLData.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <thread>

namespace VtRenderLib {

namespace {

constexpr auto kDisplayPeriod = std::chrono::microseconds(1000000 / 60);
// Clip images (thumbnails) served together in one refresh while stopped.
constexpr int kClipImagesPerRefresh = 4;
constexpr auto kStopPause = std::chrono::microseconds(62500);
// How long frames may be put off in a row for drawing left until after the project is let go: the
// time a seek has to show its frame.
constexpr auto kLongestPutOff = std::chrono::milliseconds(50);

// The render in the framebuffer's pixels: the viewport and the scale that many times larger, the
// offsets (in canvas units) as they are.
ProjectRenderInfo inPixels(ProjectRenderInfo const& points) {
    double const ratio = points.pixelsPerPoint();
    if (ratio == 1.0)
        return points;
    auto const pixels = [ratio](int units) { return static_cast<int>(std::lround(units * ratio)); };
    VtMediaLib::Rect<int> const view = points.viewport();
    return ProjectRenderInfo(points.timeline(), points.scale() * ratio, points.offsetX(), points.offsetY(),
                             VtMediaLib::Rect<int>(pixels(view.x()), pixels(view.y()), pixels(view.width()),
                                                   pixels(view.height())));
}

unsigned gpuTextureLimit() {
    static unsigned const limit = VtRenderLibLimits::getGPUMaxTextureSize();
    return limit;
}

// Reads the bound framebuffer into a new bitmap; nothing when reading raised an OpenGL error.
std::unique_ptr<CPBitmap> readBack(unsigned width, unsigned height, int line) {
    if (GLenum const pending = glGetError(); pending != GL_NO_ERROR)
        KryGlErrorLogger::handleGlError("Clearing glError hides error", pending, "VtRenderLib/src/POPreview",
                                        line);
    auto bitmap = std::make_unique<CPBitmap>(static_cast<int>(width), static_cast<int>(height), 4,
                                             CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, bitmap->pixels());
    if (GLenum const error = glGetError(); error != GL_NO_ERROR) {
        KryGlErrorLogger::handleGlError("Clearing glError", error, "VtRenderLib/src/POPreview", line);
        return nullptr;
    }
    return bitmap;
}

} // namespace

// The display's refresh: a thread that calls the preview at a steady rate until stopped. After a
// refresh that leaves nothing to do (`canRest`) it waits, without a period, for the next wake; a
// wake during the refresh is kept and ends the wait at once.
class POPreview::DisplayLink {
public:
    DisplayLink(std::function<void()> refresh, std::function<bool()> canRest)
        : m_refresh(std::move(refresh)), m_canRest(std::move(canRest)) {}
    ~DisplayLink() { stop(); }

    void start() {
        m_thread = std::thread([this] { run(); });
    }

    void stop() {
        {
            std::lock_guard<std::mutex> const lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (!m_thread.joinable())
            return;
        // A stop from inside a refresh cannot wait for that refresh.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

    // One refresh as soon as the thread is free, besides the steady ones, whose times stay.
    void wake() {
        {
            std::lock_guard<std::mutex> const lock(m_mutex);
            m_woken = true;
        }
        m_wake.notify_all();
    }

private:
    void run() {
        auto next = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit) {
            bool const steady = !m_woken;
            m_woken = false;
            lock.unlock();
            m_refresh();
            bool const rest = m_canRest();
            lock.lock();
            if (rest) {
                m_wake.wait(lock, [this] { return m_quit || m_woken; });
                // The steady refreshes start again from the wake, not from before the rest.
                next = std::chrono::steady_clock::now();
                continue;
            }
            if (steady)
                next += kDisplayPeriod;
            m_wake.wait_until(lock, next, [this] { return m_quit || m_woken; });
        }
    }

    std::function<void()> m_refresh;
    std::function<bool()> m_canRest;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    bool m_woken = false;
};

// A seek is drawn at once rather than at the next refresh: while playback is stopped a move of the
// playhead marks the frame dirty and wakes the display link (the tender's own watching of the
// playhead may come later among the playhead's observers). Main thread, as the playhead tells.
class POPreview::PlayheadWaker : public VtMediaLib::Observer {
public:
    explicit PlayheadWaker(POPreview& preview) : m_preview(preview) { m_preview.playhead()->attach(this); }
    ~PlayheadWaker() override { m_preview.playhead()->detach(this); }
    PlayheadWaker(PlayheadWaker const&) = delete;
    PlayheadWaker& operator=(PlayheadWaker const&) = delete;

    void observerUpdate() override {
        if (m_preview.isPlaying())
            return;
        m_preview.m_tender->setIsDirty();
        m_preview.wakeDisplayLink();
    }

private:
    POPreview& m_preview;
};

// The display link's callback: nothing once stopping, and a failing refresh does not stop the next.
static void videoRenderCallback(POPreview* preview) {
    if (!preview->cvOkToRender())
        return;
    try {
        preview->renderVideo(nullptr);
    } catch (std::exception const& e) {
        VtLog::error("Preview refresh failed: ", e.what());
    } catch (...) {
        VtLog::error("Preview refresh failed");
    }
}

POPreview* POPreview::create(std::shared_ptr<VtMediaLib::Project const> project,
                             std::shared_ptr<VtMediaLib::Project> editableProject, CGLContextObj context,
                             CGLPixelFormatObj pixelFormat, std::shared_ptr<SharedPlayheadData> playhead,
                             std::shared_ptr<SharedPlayState> playState,
                             std::shared_ptr<DirtyTender> tender) {
    std::unique_ptr<POPreview> preview(new POPreview(std::move(project), std::move(editableProject), context,
                                                     pixelFormat, std::move(playhead), std::move(playState),
                                                     std::move(tender)));
    preview->init();
    return preview.release();
}

POPreview::POPreview(std::shared_ptr<VtMediaLib::Project const> project,
                     std::shared_ptr<VtMediaLib::Project> editableProject, CGLContextObj context,
                     CGLPixelFormatObj pixelFormat, std::shared_ptr<SharedPlayheadData> playhead,
                     std::shared_ptr<SharedPlayState> playState, std::shared_ptr<DirtyTender> tender)
    : Preview(project, std::move(playhead), std::move(playState)),
      m_editableProject(std::move(editableProject)), m_sceneFramebuffer(std::make_shared<FBOContext>()),
      m_clipFramebuffer(std::make_shared<FBOContext>()),
      m_movieThumbnails(std::make_unique<MoviePictureThumbnails>()), m_tender(std::move(tender)),
      m_cachedHitTestTime(std::numeric_limits<long long>::min()) {
    {
        // The shared data compiles its programs in the context.
        ScopedCglContextLockAndMakeCurrent const current(context);
        m_shared = std::make_shared<SharedCGLData>(context, pixelFormat);
    }
    m_queue = PORenderQueue::create(project);
    m_renderQueue = m_queue;
    m_movieThumbnails->setFinishedListener([this] { wakeDisplayLink(); });
}

void POPreview::init() {
    m_timeline.reset(POTimeline::create(m_editableProject, m_shared));
    ScopedProjectReadAndCGLContextLockAndMakeCurrent const current(m_editableProject,
                                                                   m_shared->cglContextObj());
    m_timeline->initOpenGL();
    // The library's texture limit is learnt while a context is current.
    VtRenderLibLimits::maxTextureSize();
    std::unique_ptr<DisplayLink> link;
    try {
        link = std::make_unique<DisplayLink>([this] { videoRenderCallback(this); },
                                             [this] { return canRest(); });
    } catch (std::exception const&) {
        throw VtRenderLibException("Error creating the CVDisplayLink");
    }
    try {
        link->start();
    } catch (std::exception const&) {
        throw VtRenderLibException("Error starting the displaylink");
    }
    {
        std::lock_guard<std::mutex> const lock(m_displayLinkMutex);
        m_displayLink = std::move(link);
    }
    m_playheadWaker = std::make_unique<PlayheadWaker>(*this);
    m_tender->addDirtyListener(this, [this] { wakeDisplayLink(); });
    m_queue->setRequestListener([this] { wakeDisplayLink(); });
    // A change told before the listeners were set is drawn all the same.
    wakeDisplayLink();
}

// Only a tender that tells of its changes lets the link rest; while playing, while the first tick of a
// play is owed and while requests or finished thumbnails wait, every refresh has work. Thumbnails that
// are still decoding let it rest: their workers wake it.
bool POPreview::canRest() {
    return m_tender->tellsWhenDirty() && !isPlaying() && m_firstTickOfPlay.load() < 0 &&
           m_queue->getRequestCount() == 0 && !m_movieThumbnails->hasAnswersWaiting();
}

void POPreview::wakeDisplayLink() {
    std::lock_guard<std::mutex> const lock(m_displayLinkMutex);
    if (m_displayLink)
        m_displayLink->wake();
}

POPreview::~POPreview() {
    m_playheadWaker.reset();
    bool running = false;
    {
        std::lock_guard<std::mutex> const lock(m_displayLinkMutex);
        running = m_displayLink != nullptr;
    }
    if (running) {
        VtLog::warn("destroying POPreview without stopping it first - may cause deadlock if rendering is in "
                    "progress!");
        stopRendering();
    }
    // Its workers wake the display link as they finish: they stop before what they reach goes.
    m_movieThumbnails.reset();
    // The playback record goes with the preview: no stream may outlive it.
    m_playback.stop();
    {
        std::lock_guard<std::mutex> const lock(m_postRendererMutex);
        m_postRenderers.clear();
    }
    if (auto const manager = PerformanceCounterManager::globalPerformanceManager()) {
        VtLog::info("POPreview::~POPreview() called");
        manager->logStatisticsAndReset("Preview_Full_Scene_Render", "------Frames rendered: ");
        manager->logStatisticsAndReset("Preview_Thumbnail_Render", "--Thumbnails rendered: ");
    }
    m_editableProject.reset();
    // Framebuffers and textures are released with the context current.
    if (m_shared) {
        CGLContextObj const context = m_shared->cglContextObj();
        ScopedProjectReadAndCGLContextLockAndMakeCurrent const current(project(), context);
        m_frameGrabber.reset();
        m_sceneFramebuffer.reset();
        m_sceneToView.reset();
        m_clipFramebuffer.reset();
        m_clipImageCache.clear();
        m_timeline.reset();
        m_shared.reset();
    }
}

void POPreview::setViewport(VtMediaLib::Rect<int> const& newViewport) {
    VtMediaLib::Rect<int> previous;
    {
        // The display link's thread reads the viewport as it renders, under the context's lock.
        CGLContextObj const context = m_shared ? m_shared->cglContextObj() : nullptr;
        if (context)
            cgl::lockContext(context);
        previous = viewport();
        Preview::setViewport(newViewport);
        if (context)
            cgl::unlockContext(context);
    }
    if (previous.width() != newViewport.width() || previous.height() != newViewport.height())
        m_tender->setIsDirty();
}

void POPreview::setPixelsPerPoint(double pixels) {
    if (!(pixels > 0.0) || !std::isfinite(pixels))
        pixels = 1.0;
    if (m_pixelsPerPoint.exchange(pixels) != pixels)
        m_tender->setIsDirty();
}

void POPreview::play(float rate) {
    // Owed before the stream starts: starting it may fill its first buffers at once.
    m_firstTickOfPlay = playhead()->playheadTime() + 1;
    m_playback.play(rate, *m_editableProject, *m_timeline, *playhead(), *playState());
    if (!isPlaying())
        m_firstTickOfPlay = -1;
    wakeDisplayLink();
    if (m_playback.playsWithoutSound() && m_soundOffNotifier)
        m_soundOffNotifier();
}

void POPreview::stop() {
    m_firstTickOfPlay = -1;
    m_playback.stop();
    // Requests held back while playing are served now.
    wakeDisplayLink();
}

void POPreview::seekTo(long long time) {
    playhead()->setPlayheadTime(time);
}

void POPreview::addPostRenderer(std::shared_ptr<PostRenderer> const& renderer) {
    std::lock_guard<std::mutex> const lock(m_postRendererMutex);
    m_postRenderers.push_back(renderer);
}

void POPreview::removePostRenderer(std::shared_ptr<PostRenderer> const& renderer) {
    std::lock_guard<std::mutex> const lock(m_postRendererMutex);
    m_postRenderers.remove(renderer);
}

bool POPreview::isRendering() {
    std::lock_guard<std::mutex> const lock(m_displayLinkMutex);
    return m_displayLink != nullptr;
}

bool POPreview::stopRendering() {
    m_tender->removeDirtyListener(this);
    m_queue->setRequestListener({});
    std::unique_ptr<DisplayLink> link;
    {
        std::lock_guard<std::mutex> const lock(m_displayLinkMutex);
        if (!m_displayLink)
            return false;
        m_stopFlag = true;
        link = std::move(m_displayLink);
    }
    // Lets a refresh in progress finish before the link stops.
    std::this_thread::sleep_for(kStopPause);
    link->stop();
    link.reset();
    m_exitFlag = false;
    return true;
}

std::int32_t POPreview::renderAudioCallback(std::uint32_t*, void const*, std::uint32_t, std::uint32_t,
                                            AudioSiphon::AudioBufferList*) {
    return 0;
}

void POPreview::prepareToExit() {
    m_timeline->prepareToExitRendering();
}

void POPreview::cvDisplayQtEnter() {
    if (!m_exitFlag && !m_stopFlag)
        m_exitFlag = true;
}

void POPreview::cvDisplayQtExit() {
    if (m_exitFlag && m_stopFlag)
        m_timeline->prepareToExitRendering();
}

void POPreview::renderVideo(CVTimeStamp const*) {
    // Whether to draw is taken before the playhead's time: a seek sets the time before it marks the
    // frame dirty, so one landing between the two reads is drawn now or at the next refresh, never
    // answered with a frame of the time before it.
    bool dirty = m_tender->isDirty();
    long long const time = playhead()->playheadTime();
    stopPlayingIfAtEnd(time);
    // While playing, the playhead's own time says when a frame is due: read here, it need not wait
    // for the main thread to hear of the move, and each tick is drawn once however many notices of it
    // follow. Any other change shows with the next tick.
    if (isPlaying())
        dirty = time != m_lastRenderedTime;
    if (dirty) {
        if (std::optional<long long> const first = firstTickPassedBy(time)) {
            renderFrame(*first);
            // The playhead's own frame follows at the next refresh.
            m_tender->setIsDirty();
        } else {
            renderFrame(time);
        }
    }
    // Every thumbnail the workers have finished is taken in, however many.
    m_movieThumbnails->answerFinished();
    if (!isPlaying())
        serveRequests();
}

// Clips that come into view ask for their thumbnails by the dozen. A movie's picture by its height is
// handed to the shared thumbnails' workers, which decode beside this thread, and every one they have
// finished is taken in at each refresh; handing it over costs next to nothing, so all the thumbnail
// requests queued together go at once. Other clip images are drawn here, a few a refresh: a few small
// pictures take a few milliseconds together, well inside a refresh, so a seek is still drawn at the
// next. A frame or an edit stays one a refresh, so that what it changed is drawn before the next. A
// request no longer wanted (the thumbnail of a clip that left the view) is dropped and counts for
// nothing, here or when a worker comes to it.
void POPreview::serveRequests() {
    int served = 0;
    for (std::shared_ptr<RenderRequest const> request = m_renderQueue->getNextRequest(); request;
         request = m_renderQueue->getNextRequest()) {
        if (!request->isWanted() || askMovieThumbnail(request)) {
            std::shared_ptr<RenderRequest const> const next = m_renderQueue->peekNextRequest();
            if (!next || (served > 0 && next->requestType() != RenderRequest::kRenderMedia))
                return;
            continue;
        }
        request->performRequest(m_editableProject, *this);
        if (request->requestType() != RenderRequest::kRenderMedia || ++served == kClipImagesPerRefresh)
            return;
        std::shared_ptr<RenderRequest const> const next = m_renderQueue->peekNextRequest();
        if (!next || next->requestType() != RenderRequest::kRenderMedia)
            return;
    }
}

bool POPreview::askMovieThumbnail(std::shared_ptr<RenderRequest const> const& request) {
    auto const media = std::dynamic_pointer_cast<PORenderMediaRequest const>(request);
    if (!media || media->width() != 0 || media->height() <= 0 ||
        static_cast<unsigned>(media->height()) > VtRenderLibLimits::renderTextureSize())
        return false;
    std::optional<MoviePicture> const picture =
        moviePictureOf(findVisualMediaforMedia(media->media()), media->time(), 0);
    if (!picture)
        return false;
    auto const height = static_cast<unsigned>(media->height());
    if (std::unique_ptr<CPBitmap> kept = m_movieThumbnails->keptThumbnail(*picture, height, media->flip())) {
        media->deliver(std::move(kept));
        return true;
    }
    m_movieThumbnails->ask(
        *picture, height, media->flip(), [media] { return media->isWanted(); },
        [this, media, height](std::unique_ptr<CPBitmap> thumbnail) {
            // A picture the movie's decoder could not make is drawn from the clip's texture, as before.
            if (!thumbnail) {
                if (std::shared_ptr<POVisualMedia> const object = findVisualMediaforMedia(media->media()))
                    thumbnail = drawnMediaImage(object, media->time(), 0, height, media->flip());
            }
            media->deliver(std::move(thumbnail));
        });
    return true;
}

// A stream that starts fills the first few buffers of its device in a row, within a millisecond, and
// with each one the playhead takes the next tick: the first tick after the start is gone before any
// refresh could show it, and playback would always lack the picture after the one it started on. That
// tick is drawn first, once, when the playhead has already passed it and playback goes on.
std::optional<long long> POPreview::firstTickPassedBy(long long time) {
    long long const first = m_firstTickOfPlay.load();
    if (first < 0 || (isPlaying() && time < first))
        return std::nullopt;
    m_firstTickOfPlay = -1;
    if (!isPlaying() || time == first || time >= m_playback.playbackEnd())
        return std::nullopt;
    return first;
}

void POPreview::stopPlayingIfAtEnd(long long time) {
    if (time >= m_playback.playbackEnd() && isPlaying())
        playState()->stopIfPlaying();
}

void POPreview::renderFrame(long long time) {
    if (!m_shared)
        return;
    auto const started = std::chrono::steady_clock::now();
    ScopedProjectReadAndCGLContextLockAndMakeCurrent current(m_editableProject, m_shared->cglContextObj());
    PerformanceCounter const counter("Preview_Full_Scene_Render");
    ProjectRenderInfo points(m_editableProject->timeline(), scale(), offsetX(), offsetY(), viewport());
    points.setPixelsPerPoint(m_pixelsPerPoint);
    // The picture is drawn in the framebuffer's own pixels, so that text and edges are as fine as
    // the screen shows them; what is drawn over it keeps the view's points.
    ProjectRenderInfo const frame = inPixels(points);
    if (!syncFrameBuffer(frame.viewport()))
        return;
    // A drop shadow's blur takes many passes, each waited for on a software rasterizer: while
    // playback is stopped it is made after the project is let go, so that an edit (a script's set
    // among them) does not wait for it, and the frame is drawn again with it at the next refresh.
    // While changes come faster than that, a frame is still shown within the time a seek has to show
    // one: drawn again at once, with the project taken again, and shown.
    auto const now = std::chrono::steady_clock::now();
    bool const stopped = !isPlaying();
    bool const mayPutOff = stopped && (!m_putOffSince || now - *m_putOffSince < kLongestPutOff);
    auto const later = stopped ? std::make_shared<DeferredDrawing>() : nullptr;
    ProjectRenderInfo scene = frame;
    scene.setDeferredDrawing(later);
    renderSceneToFrameBuffer(time, scene, m_sceneFramebuffer, false);
    if (later && !later->empty()) {
        current.releaseProject();
        if (mayPutOff)
            m_tender->setIsDirty();
        later->run();
        // Waited for here, with the project let go, rather than by the drawing that reads it next.
        glFinish();
        if (mayPutOff) {
            if (!m_putOffSince)
                m_putOffSince = now;
            VtLog::debug("Preview frame at tick ", time, " put off for its drop shadows");
            return;
        }
        // Drawn as it was made, a silhouette that an edit made meanwhile changed is made at the next
        // frame, which the edit asked for.
        current.retakeProject();
        ProjectRenderInfo shown = frame;
        shown.setDeferredDrawing(std::make_shared<DeferredDrawing>(DeferredDrawing::Frame::Shown));
        renderSceneToFrameBuffer(time, shown, m_sceneFramebuffer, false);
    }
    // A software driver draws the scene only when the view's drawing first reads it, which takes a few
    // milliseconds with a drop shadow over the canvas: while frames may be put off, that wait is taken
    // with the project let go, so that an edit does not wait for it. An edit made meanwhile leaves the
    // scene behind what the canvas's overlays would show of it: that frame is not shown, and the next
    // refresh, woken at once, draws it anew.
    if (mayPutOff) {
        VtMediaLib::ReadWriteMutex& project = m_editableProject->mutex();
        std::uint64_t const writes = project.writeHolds();
        current.releaseProject();
        glFinish();
        current.retakeProject();
        if (project.writeHolds() != writes) {
            m_tender->setIsDirty();
            if (!m_putOffSince)
                m_putOffSince = now;
            VtLog::debug("Preview frame at tick ", time, " put off for an edit made while it was drawn");
            return;
        }
    }
    m_putOffSince.reset();
    renderFrameBufferToScreen(time, frame);
    renderCanvasBorder(points);
    performPostRendering(time, points, frame.viewport());
    glFlush();
    // On a software driver much of a frame's drawing is done as it is read back: an edit waiting for
    // the project does not wait for that part.
    current.releaseProject();
    finishPostRendering();
    m_lastRenderedTime = time;
    // Lets a test or a benchmark of the whole program count the frames a window renders and what
    // they cost (VT_LOG=debug).
    VtLog::debug(
        "Preview frame rendered at tick ", time, " in ",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), " ms");
}

bool POPreview::syncFrameBuffer(VtMediaLib::Rect<int> const& view) {
    if (!m_shared || view.width() <= 0 || view.height() <= 0)
        return false;
    m_sceneFramebuffer->updateTexture(static_cast<unsigned>(view.width()),
                                      static_cast<unsigned>(view.height()), m_shared->cglContextObj(),
                                      m_shared->cglPixelFormatObj(), gpuTextureLimit());
    return true;
}

void POPreview::prepareViewForRendering(long long time, VtMediaLib::Rect<int> const& view, double scaleX,
                                        double scaleY, int offsetX, int offsetY) {
    prepareViewForRendering(time, view, view, scaleX, scaleY, offsetX, offsetY);
}

void POPreview::prepareViewForRendering(long long time, VtMediaLib::Rect<int> const& view,
                                        VtMediaLib::Rect<int> const& pixels, double scaleX, double scaleY,
                                        int offsetX, int offsetY) {
    glViewport(pixels.x(), pixels.y(), pixels.width(), pixels.height());
    GLMatrixSetup::setupProjection(m_editableProject->timeline(), view, time);
    GLMatrixSetup::setupModelview(scaleX, scaleY, offsetX, offsetY);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
}

void POPreview::renderSceneToFrameBuffer(long long time, ProjectRenderInfo const& info,
                                         std::shared_ptr<FBOContext> const& framebuffer, bool flip) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer->fboID());
    SceneToViewDrawing::clearToGrey(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    prepareViewForRendering(time, info.viewport(), info.scale(), flip ? -info.scale() : info.scale(),
                            info.offsetX(), info.offsetY());
    m_timeline->renderVideoToCurrentContext(time, framebuffer, info);
}

void POPreview::renderFrameBufferToScreen(long long time, ProjectRenderInfo const& info) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_viewFramebuffer);
    prepareViewForRendering(time, info.viewport(), 1.0, 1.0, 0, 0);
    m_timeline->setupCameraTransform(time);
    if (!m_sceneToView)
        m_sceneToView = std::make_unique<SceneToViewDrawing>();
    m_sceneToView->draw(m_sceneFramebuffer->textureID(), static_cast<int>(m_sceneFramebuffer->width()),
                        static_cast<int>(m_sceneFramebuffer->height()),
                        m_timeline->canvasBackgroundBox(info));
}

std::optional<VtMediaLib::Quad> POPreview::canvasBorderQuad(int canvasWidth, int canvasHeight, double scale,
                                                            int offsetX, int offsetY,
                                                            VtMediaLib::Rect<int> const& view) {
    float const scaledWidth = static_cast<float>(canvasWidth * scale);
    float const scaledHeight = static_cast<float>(canvasHeight * scale);
    // About the view's own centre, as the picture is projected: a view of an odd number of points has
    // it half a point in, which on a screen of two pixels a point is a whole pixel the outline must
    // not lose.
    float const left = static_cast<float>(offsetX * scale + (-0.5 * scaledWidth + view.width() / 2.0));
    float const bottom = static_cast<float>(offsetY * scale + (-0.5 * scaledHeight + view.height() / 2.0));
    float const right = left + scaledWidth;
    float const top = bottom + scaledHeight;
    float const x = static_cast<float>(view.x());
    float const y = static_cast<float>(view.y());
    float const maxX = static_cast<float>(view.x() + view.width());
    float const maxY = static_cast<float>(view.y() + view.height());
    if (x > left - 1 && maxX < right + 1 && y > bottom - 1 && maxY < top + 1)
        return std::nullopt;
    if (x > right + 1 || left - 1 > maxX || y > top + 1 || bottom - 1 > maxY)
        return std::nullopt;
    return VtMediaLib::Quad(VtMediaLib::Point(left - 1, bottom - 1, 0),
                            VtMediaLib::Point(left - 1, top + 1, 0), VtMediaLib::Point(right + 1, top + 1, 0),
                            VtMediaLib::Point(right + 1, bottom - 1, 0));
}

void POPreview::renderCanvasBorder(ProjectRenderInfo const& info) {
    VtMediaLib::Rect<int> const view = info.viewport();
    std::optional<VtMediaLib::Quad> const outline = canvasBorderQuad(
        static_cast<int>(m_timeline->getCanvasWidth()), static_cast<int>(m_timeline->getCanvasHeight()),
        info.scale(), info.offsetX(), info.offsetY(), view);
    if (!outline)
        return;
    ScopedBasicOrthoState const ortho(view.width(), view.height(), info.pixelsPerPoint());
    OpenGLUtil::outlineQuadWithQuads(*outline, VtMediaLib::Color(74, 74, 74, 255), 1.0);
}

void POPreview::performPostRendering(long long time, ProjectRenderInfo const& info,
                                     VtMediaLib::Rect<int> const& pixels) {
    std::lock_guard<std::mutex> const lock(m_postRendererMutex);
    if (m_postRenderers.empty())
        return;
    prepareViewForRendering(time, info.viewport(), pixels, info.scale(), info.scale(), info.offsetX(),
                            info.offsetY());
    m_timeline->setupCameraTransform(time);
    for (auto const& renderer : m_postRenderers)
        renderer->render(time, info);
}

void POPreview::finishPostRendering() {
    std::lock_guard<std::mutex> const lock(m_postRendererMutex);
    for (auto const& renderer : m_postRenderers)
        renderer->finishFrame();
}

std::unique_ptr<CPBitmap> POPreview::createFrameAtTime(long long time, unsigned width, unsigned height,
                                                       bool renderData, bool upright) {
    if (time < 0 || time > m_editableProject->timeline()->endTime() || width < 2 || height < 2)
        return nullptr;
    PerformanceCounter const counter("Preview_Thumbnail_Render");
    bool const previous = m_timeline->shouldRenderData();
    m_timeline->setShouldRenderData(renderData);
    struct Restore {
        POTimeline& timeline;
        bool value;
        ~Restore() { timeline.setShouldRenderData(value); }
    } const restore{*m_timeline, previous};
    if (!m_frameGrabber || m_frameGrabber->width() != width || m_frameGrabber->height() != height) {
        m_frameGrabber.reset();
        m_frameGrabber = POFrameGrabber::create(m_timeline, width, height);
    }
    auto bitmap = std::make_unique<CPBitmap>(static_cast<int>(width), static_cast<int>(height), 4,
                                             CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    m_frameGrabber->imageAtTime(time, bitmap.get(), upright);
    return bitmap;
}

std::unique_ptr<CPBitmap> POPreview::mediaImageAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                      long long time, unsigned width, unsigned height,
                                                      bool flip) {
    unsigned const limit = VtRenderLibLimits::renderTextureSize();
    if ((width == 0 && height == 0) || width > limit || height > limit)
        return nullptr;
    std::shared_ptr<POVisualMedia> const object = findVisualMediaforMedia(clip);
    if (!object)
        return nullptr;
    // A movie's picture by its height comes from the thumbnails every clip of the file shares: decoded
    // once at that size, without the drawing context, and served again to any clip that shows it.
    if (std::optional<MoviePicture> const picture = moviePictureOf(object, time, width)) {
        if (std::unique_ptr<CPBitmap> thumbnail = m_movieThumbnails->thumbnail(*picture, height, flip))
            return thumbnail;
    }
    return drawnMediaImage(object, time, width, height, flip);
}

std::optional<MoviePicture> POPreview::moviePictureOf(std::shared_ptr<POVisualMedia> const& object,
                                                      long long time, unsigned width) {
    auto const movie = std::dynamic_pointer_cast<POVMFile>(object);
    if (!movie || width != 0)
        return std::nullopt;
    ScopedProjectReadAndCGLContextLock const read(m_editableProject, m_shared->cglContextObj());
    if (movie->impl().isOffline())
        return std::nullopt;
    return POVMFile::filePictureOf(*movie->impl().clip(), time);
}

std::unique_ptr<CPBitmap> POPreview::drawnMediaImage(std::shared_ptr<POVisualMedia> const& object,
                                                     long long time, unsigned width, unsigned height,
                                                     bool flip) {
    unsigned const limit = VtRenderLibLimits::renderTextureSize();
    ScopedProjectReadAndCGLContextLockAndMakeCurrent const current(m_editableProject,
                                                                   m_shared->cglContextObj());
    std::shared_ptr<GenericTexture> const texture = object->textureAtTime(time);
    if (!texture || texture->width() == 0 || texture->height() == 0 || texture->textureID() == 0)
        return nullptr;
    double const tw = texture->width();
    double const th = texture->height();
    if (width == 0)
        width = static_cast<unsigned>(std::floor(height * tw / th + 1));
    else if (height == 0)
        height = static_cast<unsigned>(std::floor(width * th / tw + 1));
    if (width == 0 || height == 0)
        return nullptr;
    m_clipFramebuffer->updateTexture(width, height, m_shared->cglContextObj(), m_shared->cglPixelFormatObj(),
                                     limit);
    if (m_clipFramebuffer->width() != width || m_clipFramebuffer->height() != height)
        return nullptr;

    ScopedBasicOrthoState const ortho(static_cast<int>(width), static_cast<int>(height));
    ScopedBindFramebuffer const bound(m_clipFramebuffer->fboID());
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ScopedColor4f const white(1, 1, 1, 1, false);
    ScopedDisableRestore const noBlending(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(width / 2.0, height / 2.0, 0);
    double const fit = std::min(height / th, width / tw);
    glScaled(fit, fit, 1);
    TextureCoordinates coordinates;
    // A decoded movie picture is stored upright, bottom row first, and the read-back gives the rows
    // bottom first too: the bitmap asked for top row first (flip) takes the flipped box then, as one
    // of a texture marked flipped does.
    bool const textureFlipped = texture->flipped() != GenericTexture::kFlipped;
    bool const upright = texture->flipped() == GenericTexture::kNotFlipped;
    if (upright ? flip : flip != textureFlipped)
        coordinates.setAsFlippedBox(static_cast<float>(tw), static_cast<float>(th));
    else
        coordinates.setAsBox(static_cast<float>(tw), static_cast<float>(th));
    {
        ScopedEnableRestore const textures(texture->target());
        texture->bind();
        OpenGLUtil::renderQuadCenteredAtPoint(coordinates, VtMediaLib::Point(0, 0, 0));
        texture->unbind();
    }
    glPopMatrix();
    return readBack(width, height, __LINE__);
}

double POPreview::mediaOpacityAtPt(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                   VtMediaLib::Point const& point, long long time) const {
    auto* const self = const_cast<POPreview*>(this);
    std::shared_ptr<POVisualMedia> const object = self->findVisualMediaforMedia(clip);
    if (!object)
        return 0.0;
    if (!object->canClickThroughTransparency())
        return 1.0;
    if (m_dragging && time == m_cachedHitTestTime) {
        auto const cached = m_clipImageCache.find(object);
        if (cached != m_clipImageCache.end() && cached->second) {
            std::uint32_t const pixel =
                cached->second->pixelAt(static_cast<int>(point.x()), static_cast<int>(point.y()));
            return static_cast<double>((pixel >> 24) & 0xFF) / 255.0;
        }
    }
    return self->privateMediaOpacityAtPt(object, clip, point, time);
}

double POPreview::privateMediaOpacityAtPt(std::shared_ptr<POVisualMedia> const& object,
                                          std::shared_ptr<VtMediaLib::Media const> const& clip,
                                          VtMediaLib::Point const& point, long long time) {
    ScopedProjectReadAndCGLContextLockAndMakeCurrent const current(m_editableProject,
                                                                   m_shared->cglContextObj());
    ProjectRenderInfo const info(m_editableProject->timeline(), scale(), offsetX(), offsetY(), viewport());
    VtMediaLib::Rect<int> const view = info.viewport();
    if (view.width() <= 0 || view.height() <= 0)
        return 0.0;
    m_clipFramebuffer->updateTexture(static_cast<unsigned>(view.width()),
                                     static_cast<unsigned>(view.height()), m_shared->cglContextObj(),
                                     m_shared->cglPixelFormatObj(), VtRenderLibLimits::renderTextureSize());
    ScopedBindFramebuffer const bound(m_clipFramebuffer->fboID());
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    prepareViewForRendering(time, view, info.scale(), info.scale(), info.offsetX(), info.offsetY());
    m_timeline->setupCameraTransform(time);
    object->render(time - clip->startTime(), m_clipFramebuffer, info);
    m_cachedHitTestTime = time;
    unsigned char pixel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(point.x()), static_cast<GLint>(point.y()), 1, 1, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixel);
    double const opacity = pixel[3] / 255.0;
    if (m_dragging) {
        if (std::unique_ptr<CPBitmap> whole =
                readBack(static_cast<unsigned>(view.width()), static_cast<unsigned>(view.height()), __LINE__))
            m_clipImageCache[object] = std::move(whole);
    }
    return opacity;
}

void POPreview::setDraggingOverPreview(bool dragging) {
    m_dragging = dragging;
    m_clipImageCache.clear();
}

VtMediaLib::Quad POPreview::hitTestQuadForMediaAtTime(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                      VtMediaLib::Quad const& quad, long long time) const {
    std::shared_ptr<POVisualMedia> const object = m_timeline->findVisualMediaforMedia(clip);
    if (!object)
        return quad;
    return object->modifiedHitTestQuadAtTime(quad, time);
}

std::shared_ptr<POVisualMedia>
POPreview::findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return m_timeline ? m_timeline->findVisualMediaforMedia(clip) : nullptr;
}

} // namespace VtRenderLib
