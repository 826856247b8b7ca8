#include "engine/graph/POTimeline.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/AudioTrackCachedData.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/graph/POMixer.h"
#include "engine/graph/POVisualTrack.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CGUtil.h"
#include "rendering/core/KryGlErrorLogger.h"
#include "rendering/core/MainThread.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/TextureExtractorCache.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/movie/POVMFile.h"
#include "rendering/shaders/SharedCGLData.h"
#include "rendering/text/CaptionDataRenderer.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <utility>

namespace VtRenderLib {

using VtMediaLib::SafeRational;

class POTimeline::POTimelineImpl {
public:
    POTimelineImpl(std::shared_ptr<VtMediaLib::Project const> project, std::shared_ptr<SharedCGLData> shared)
        : m_project(std::move(project)), m_timeline(m_project->timeline()), m_shared(std::move(shared)),
          m_captionRenderer(std::make_shared<CaptionDataRenderer>(m_timeline->captionAttributes())),
          m_pictures(TextureExtractorCache::create(true)),
          m_sounds(AudioTrackCachedData::create(POMixer::outputFormat())) {}
    // The render objects delete their OpenGL objects with the context current.
    ~POTimelineImpl() {
        {
            ScopedCglContextLockAndMakeCurrent const current(m_shared->cglContextObj());
            m_captionRenderer.reset();
            m_mixers.clear();
            m_pictures.reset();
        }
        m_shared.reset();
        m_timeline.reset();
        m_project.reset();
    }
    POTimelineImpl(POTimelineImpl const&) = delete;
    POTimelineImpl& operator=(POTimelineImpl const&) = delete;

    // Only adds: a render mixer stays as long as the graph.
    void syncMixers() {
        if (!isMainThread())
            return;
        for (std::string const& name : m_timeline->mixerNames()) {
            auto const mixer =
                std::dynamic_pointer_cast<VtMediaLib::GenericMixer const>(m_timeline->mixer(name));
            if (!mixer)
                continue;
            bool const known = std::any_of(m_mixers.begin(), m_mixers.end(),
                                           [&](auto const& entry) { return entry.first == mixer; });
            if (known)
                continue;
            auto finder = std::make_shared<VtMediaLib::ActiveMediaCaptionRangeFinder>(
                mixer, VtMediaLib::ActiveMediaCaptionRangeFinder::GroupHook());
            std::shared_ptr<POMixer> const renderMixer(POMixer::create(
                mixer, std::move(finder), m_shared, m_project->editRate(), m_pictures, m_sounds));
            m_mixers.emplace_back(mixer, renderMixer);
        }
    }

    void initOpenGL() {
        ScopedCglContextLockAndMakeCurrent const current(m_shared->cglContextObj());
        GLenum const error = glGetError();
        if (error != GL_NO_ERROR)
            KryGlErrorLogger::handleGlError("Clearing glError hides error", error,
                                            "VtRenderLib/src/POTimeline", __LINE__);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        glColor4f(1, 1, 1, 1);
        VtMediaLib::Color const transparent(0, 0, 0, 0);
        if (m_shared->multiTextureFBO())
            m_shared->multiTextureFBO()->setClearColor(&transparent);
    }

    std::array<int, 4> canvasBackgroundBox(ProjectRenderInfo const& info) const {
        double const scale = info.scale();
        return centredBox(
            static_cast<int>(canvasWidth() * scale + 0.5), static_cast<int>(canvasHeight() * scale + 0.5),
            static_cast<int>(info.offsetX() * scale + 0.5), static_cast<int>(info.offsetY() * scale + 0.5));
    }

    void drawCanvasBackground(ProjectRenderInfo const& info) { drawBox(canvasBackgroundBox(info), 0, 0, 0); }

    void setupCameraTransform(long long time) {
        POVisualMediaUtil::multiplyMatrixToOpenGL(m_timeline->cameraTransformAtTime(time));
    }

    void renderVideoToCurrentContext(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                                     ProjectRenderInfo const& info) {
        setupCameraTransform(time);
        Hidden const hidden = hiddenAt(time, &info);
        // A movie drawn first may cover the whole frame with its picture as it is: the background's
        // clear waits for its render, which drops it then.
        std::shared_ptr<POVMFile> const first = firstShownMovie(time, hidden);
        std::optional<POVisualMediaUtil::HeldBackClear> heldBackClear;
        drawCanvasRect(static_cast<int>(canvasWidth()), static_cast<int>(canvasHeight()), 0, 0,
                       m_timeline->backgroundColor()->value(), true, first ? &heldBackClear : nullptr);
        if (heldBackClear)
            first->holdBackClearForNextRender(&*heldBackClear);
        std::size_t index = 0;
        for (auto const& entry : m_mixers)
            entry.second->renderVideoToCurrentContext(time, framebuffer, info, hidden.drawnOf(index++));
        if (heldBackClear) {
            first->holdBackClearForNextRender(nullptr);
            heldBackClear->settle();
        }
        renderCaptions(time, canvasWidth(), canvasHeight());
        // The decoders of clips this frame did not draw go, beyond what the budget keeps.
        m_pictures->frameEnded();
    }

    // What is hidden at the time under an opaque picture over the whole canvas (the cover): below it,
    // the tracks of its mixer and every track of the mixers before. When the render shows more than
    // the cover (the editor's view around the canvas, where what lies beyond the canvas shows faintly),
    // only what is known to lie within the cover's pixels. Nothing is hidden while the camera moves
    // or the canvas has a fraction of a pixel.
    struct Hidden {
        bool any = false;
        std::size_t mixer = 0;
        int track = 0;
        // The cover's pixels when the render shows more than them.
        std::optional<VtMediaLib::Quad> cover;
        ProjectRenderInfo const* info = nullptr;

        POMixer::TrackDrawn drawnOf(std::size_t index) const {
            if (!any || index > mixer)
                return nullptr;
            return [this, index](int at, ShownClip const& shown) {
                if (index == mixer && at >= track)
                    return true;
                if (!cover)
                    return false;
                std::optional<VtMediaLib::Quad> const drawn =
                    shown.object ? shown.object->drawnWindowQuad(shown.clipTime, *info) : std::nullopt;
                return !(drawn && within(*drawn, *cover));
            };
        }
        static bool within(VtMediaLib::Quad const& inner, VtMediaLib::Quad const& outer) {
            constexpr double kPixelTolerance = 0.5;
            return inner.minX() >= outer.minX() - kPixelTolerance &&
                   inner.maxX() <= outer.maxX() + kPixelTolerance &&
                   inner.minY() >= outer.minY() - kPixelTolerance &&
                   inner.maxY() <= outer.maxY() + kPixelTolerance;
        }
    };
    // info: the render's, or none for a render of the canvas alone.
    Hidden hiddenAt(long long time, ProjectRenderInfo const* info) const {
        float const width = canvasWidth();
        float const height = canvasHeight();
        if (width != std::trunc(width) || height != std::trunc(height) || !cameraAtRest(time))
            return {};
        std::size_t index = m_mixers.size();
        for (auto entry = m_mixers.rbegin(); entry != m_mixers.rend(); ++entry) {
            --index;
            int const track = entry->second->lastCoveringTrack(time, int(width), int(height));
            if (track < 0)
                continue;
            Hidden hidden{true, index, track, std::nullopt, info};
            if (!info)
                return hidden;
            // The cover's picture, whatever is drawn over it (a recorded cursor).
            ShownClip const shown = entry->second->poVisualTrackWithTrackNumber(track)->shownAt(time);
            auto const movie = std::dynamic_pointer_cast<POVMFile>(shown.object);
            if (!movie)
                return {};
            VtMediaLib::Quad const cover =
                POVisualMediaUtil::windowQuad(shown.clipTime, movie->impl().clip(), *info);
            VtMediaLib::Rect<int> const viewport = info->viewport();
            VtMediaLib::Quad const shownArea(
                VtMediaLib::Rect<double>(viewport.x(), viewport.y(), viewport.width(), viewport.height()));
            if (!Hidden::within(shownArea, cover))
                hidden.cover = cover;
            return hidden;
        }
        return {};
    }

    // What the tracks left to draw show at the time, in drawing order.
    std::vector<ShownClip> shownAt(long long time, Hidden const& hidden) const {
        std::vector<ShownClip> shown;
        std::size_t index = 0;
        for (auto const& entry : m_mixers)
            entry.second->collectShown(time, shown, hidden.drawnOf(index++));
        return shown;
    }

    // The movie clip drawn first at the time, before anything else the mixers draw.
    std::shared_ptr<POVMFile> firstShownMovie(long long time, Hidden const& hidden) const {
        std::vector<ShownClip> const shown = shownAt(time, hidden);
        return shown.empty() ? nullptr : std::dynamic_pointer_cast<POVMFile>(shown.front().object);
    }

    std::optional<MoviePicture> filePictureAt(long long time) const {
        if (!cameraAtRest(time) || captionShownAt(time))
            return std::nullopt;
        // A picture that hides everything beneath it is the frame by itself.
        std::vector<ShownClip> const shown = shownAt(time, hiddenAt(time, nullptr));
        if (shown.size() != 1)
            return std::nullopt;
        auto const movie = std::dynamic_pointer_cast<POVMFile>(shown.front().object);
        float const width = canvasWidth();
        float const height = canvasHeight();
        if (!movie || width != std::trunc(width) || height != std::trunc(height))
            return std::nullopt;
        return movie->filePictureAsItIs(shown.front().clipTime, static_cast<int>(width),
                                        static_cast<int>(height));
    }

    void prepareAudioForPlayback(long long& start, long long& end) {
        for (auto const& entry : m_mixers)
            entry.second->prepareAudioForPlayback(start, end);
    }

    // Each mixer's mix replaces what the buffers hold, so every mixer after the first renders aside
    // and is added: the sound of all mixers is heard.
    void renderAudio(long long samplePosition, std::uint32_t frameCount, AudioSiphon::AudioBufferList* list) {
        if (m_mixers.empty()) {
            AudioSiphon::zeroOutBufferList(list);
            return;
        }
        auto entry = m_mixers.begin();
        entry->second->renderAudio(samplePosition, frameCount, list);
        for (++entry; entry != m_mixers.end(); ++entry) {
            AudioSiphon::AudioBufferList* aside = scratchList(frameCount);
            entry->second->renderAudio(samplePosition, frameCount, aside);
            std::uint32_t const buffers = std::min(list->mNumberBuffers, aside->mNumberBuffers);
            for (std::uint32_t b = 0; b < buffers; ++b) {
                auto* out = static_cast<float*>(list->mBuffers[b].mData);
                auto const* in = static_cast<float const*>(aside->mBuffers[b].mData);
                std::uint32_t const samples =
                    std::min(list->mBuffers[b].mDataByteSize, aside->mBuffers[b].mDataByteSize) /
                    sizeof(float);
                for (std::uint32_t i = 0; i < samples; ++i)
                    out[i] += in[i];
            }
        }
    }

    void prepareToExitRendering() {
        for (auto const& entry : m_mixers)
            entry.second->prepareToExitRendering();
    }

    std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        for (auto const& entry : m_mixers) {
            if (std::shared_ptr<POVisualMedia> object = entry.second->findVisualMediaforMedia(clip))
                return object;
        }
        return nullptr;
    }

    std::shared_ptr<POMixer> firstMixer(char const* what) const {
        if (m_mixers.empty())
            throw VtRenderLibException(std::string("Can't get ") + what + " if there are no mixers");
        return m_mixers.front().second;
    }

    // Held to what a project holds: a side no document reads (an infinity, a number past every
    // picture) would be no pixel count, and drawing it no defined behaviour.
    float canvasWidth() const {
        return static_cast<float>(
            VtMediaLib::DocumentRanges::heldCanvasSide(m_timeline->attributeWidth()->value()));
    }
    float canvasHeight() const {
        return static_cast<float>(
            VtMediaLib::DocumentRanges::heldCanvasSide(m_timeline->attributeHeight()->value()));
    }

    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<CaptionDataRenderer> m_captionRenderer;
    // The pictures of every track's files, shared: a movie on many tracks is decoded once a time.
    std::shared_ptr<TextureExtractorCache> m_pictures;
    // The sound of every track's files: one extraction a file, each clip its client.
    std::shared_ptr<AudioTrackCachedData> m_sounds;
    std::list<std::pair<std::shared_ptr<VtMediaLib::GenericMixer const>, std::shared_ptr<POMixer>>> m_mixers;
    bool m_shouldRenderData = true;

private:
    struct ListFree {
        void operator()(AudioSiphon::AudioBufferList* list) const {
            AudioSiphon::cleanupAudioBufferList(&list);
        }
    };

    // Grows only: the audio thread allocates when a call asks for more frames than any before.
    AudioSiphon::AudioBufferList* scratchList(std::uint32_t frames) {
        if (!m_scratch || frames > m_scratchFrames) {
            AudioSiphon::AudioBufferList* made = nullptr;
            AudioSiphon::createAudioBufferList(frames, m_mixers.front().second->outputASBD(), &made);
            m_scratch.reset(made);
            m_scratchFrames = frames;
        }
        for (std::uint32_t b = 0; b < m_scratch->mNumberBuffers; ++b)
            m_scratch->mBuffers[b].mDataByteSize = frames * sizeof(float);
        return m_scratch.get();
    }

    // w x h centred on (cx, cy), whole halves, in the colour without its alpha; as a clear where it
    // may be one and covers the whole viewport (the canvas of an export).
    // With `heldBack`, a clear is held back there instead of made.
    static void drawCanvasRect(int w, int h, int cx, int cy, VtMediaLib::Color const& color,
                               bool mayClear = false,
                               std::optional<POVisualMediaUtil::HeldBackClear>* heldBack = nullptr) {
        float red = 0;
        float green = 0;
        float blue = 0;
        CGUtil::mediaLibColorToDeviceRGB(color, red, green, blue, nullptr);
        auto const [left, bottom, right, top] = centredBox(w, h, cx, cy);
        if (mayClear && heldBack &&
            POVisualMediaUtil::holdBackClearOfViewportCoveredByBox(left, bottom, right, top, red, green, blue,
                                                                   *heldBack))
            return;
        if (mayClear &&
            POVisualMediaUtil::clearViewportCoveredByBox(left, bottom, right, top, red, green, blue))
            return;
        drawBox({left, bottom, right, top}, red, green, blue);
    }

    // w x h centred on (cx, cy), whole halves: left, bottom, right, top.
    static std::array<int, 4> centredBox(int w, int h, int cx, int cy) {
        return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }

    static void drawBox(std::array<int, 4> const& box, float red, float green, float blue) {
        auto const [left, bottom, right, top] = box;
        ScopedColor4f const colour(red, green, blue, 1.0f, false);
        glBegin(GL_QUADS);
        glVertex2i(left, bottom);
        glVertex2i(right, bottom);
        glVertex2i(right, top);
        glVertex2i(left, top);
        glEnd();
    }

    // Whether the camera looks straight at the canvas from the distance at which the projection shows
    // it one unit a pixel: its view only moves the eye back along z by the distance the projection
    // was made for.
    bool cameraAtRest(long long time) const {
        VtMediaLib::TransformMatrix const view = m_timeline->cameraTransformAtTime(time);
        int const height = static_cast<int>(canvasHeight());
        VtMediaLib::TransformMatrix const projection = m_timeline->projectionTransformAtTime(
            time, VtMediaLib::Rect<int>(0, 0, static_cast<int>(canvasWidth()), height));
        double const distance = projection(1, 1) * height / 2.0;
        for (unsigned row = 0; row < 4; ++row) {
            for (unsigned column = 0; column < 4; ++column) {
                if (row == 2 && column == 3)
                    continue;
                if (view(row, column) != (row == column ? 1.0 : 0.0))
                    return false;
            }
        }
        return std::abs(view(2, 3) + distance) <= 1e-9 * distance;
    }

    // The clip of the mixer whose caption is drawn at the time, and the caption; no clip for none.
    std::pair<std::shared_ptr<VtMediaLib::CaptionableMedia const>, VtMediaLib::CaptionData>
    captionAt(POMixer& mixer, long long time) const {
        std::shared_ptr<POMixer::CaptionMap const> const map = mixer.captionMap();
        if (!map || map->empty())
            return {};
        auto found = map->upper_bound(VtMediaLib::Range<long long>(time, 0));
        if (found != map->begin())
            --found;
        std::shared_ptr<VtMediaLib::CaptionableMedia const> const clip = found->second;
        if (!clip || !clip->hasCaptions())
            return {};
        auto const captions = clip->captions();
        if (!captions || captions->numKeyFrames() == 0)
            return {};
        VtMediaLib::Range<long long> const range = clip->trackRange();
        if (!range.contains(time))
            return {};
        return {clip, clip->parameterValueAtTime(captions, SafeRational(time - range.start()))};
    }

    bool drawsCaptions() const {
        return m_shouldRenderData && m_timeline->captionAttributes()->enabledAttr()->value();
    }

    bool captionShownAt(long long time) const {
        if (!drawsCaptions())
            return false;
        return std::any_of(m_mixers.begin(), m_mixers.end(), [&](auto const& entry) {
            return captionAt(*entry.second, time).first != nullptr;
        });
    }

    void renderCaptions(long long time, float width, float height) {
        if (!drawsCaptions())
            return;
        for (auto const& entry : m_mixers) {
            auto const [clip, caption] = captionAt(*entry.second, time);
            if (clip)
                m_captionRenderer->render(caption, width, height);
        }
    }

    std::unique_ptr<AudioSiphon::AudioBufferList, ListFree> m_scratch;
    std::uint32_t m_scratchFrames = 0;
};

POTimeline::POTimeline(std::shared_ptr<POTimelineImpl> impl) : m_impl(std::move(impl)) {}

POTimeline::~POTimeline() = default;

POTimeline* POTimeline::create(std::shared_ptr<VtMediaLib::Project const> project,
                               std::shared_ptr<SharedCGLData> shared) {
    std::unique_ptr<POTimeline> made(
        new POTimeline(std::make_shared<POTimelineImpl>(std::move(project), std::move(shared))));
    made->init();
    return made.release();
}

void POTimeline::init() {
    m_impl->syncMixers();
}

std::shared_ptr<VtMediaLib::Project const> const& POTimeline::project() const {
    return m_impl->m_project;
}

std::shared_ptr<SharedCGLData> const& POTimeline::sharedCGLData() const {
    return m_impl->m_shared;
}

int POTimeline::numPOMixers() const {
    return static_cast<int>(m_impl->m_mixers.size());
}

float POTimeline::getCanvasWidth() const {
    return m_impl->canvasWidth();
}

float POTimeline::getCanvasHeight() const {
    return m_impl->canvasHeight();
}

AudioSiphon::AudioStreamBasicDescription POTimeline::outputASBD() const {
    return m_impl->firstMixer("outputASBD")->outputASBD();
}

std::uint32_t POTimeline::outputLayoutTag() const {
    return m_impl->firstMixer("outputLayoutTag")->outputLayoutTag();
}

void POTimeline::initOpenGL() {
    m_impl->initOpenGL();
}

bool POTimeline::shouldRenderData() const {
    return m_impl->m_shouldRenderData;
}

void POTimeline::setShouldRenderData(bool render) {
    m_impl->m_shouldRenderData = render;
}

void POTimeline::drawCanvasBackground(ProjectRenderInfo const& info) {
    m_impl->drawCanvasBackground(info);
}

std::array<int, 4> POTimeline::canvasBackgroundBox(ProjectRenderInfo const& info) const {
    return m_impl->canvasBackgroundBox(info);
}

void POTimeline::setupCameraTransform(long long time) {
    m_impl->setupCameraTransform(time);
}

std::size_t POTimeline::moviePicturesInLastFrame() const {
    return m_impl->m_pictures->extractionsInLastFrame();
}

std::size_t POTimeline::openMovieDecoders() const {
    return m_impl->m_pictures->openDecoders();
}

void POTimeline::renderVideoToCurrentContext(long long time,
                                             std::shared_ptr<FBOContext const> const& framebuffer,
                                             ProjectRenderInfo const& info) {
    m_impl->renderVideoToCurrentContext(time, framebuffer, info);
}

std::optional<MoviePicture> POTimeline::filePictureAt(long long time) const {
    return m_impl->filePictureAt(time);
}

void POTimeline::prepareAudioForPlayback(long long& start, long long& end) {
    m_impl->prepareAudioForPlayback(start, end);
}

void POTimeline::renderAudio(long long samplePosition, std::uint32_t frameCount,
                             AudioSiphon::AudioBufferList* list) {
    m_impl->renderAudio(samplePosition, frameCount, list);
}

void POTimeline::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

std::shared_ptr<POVisualMedia>
POTimeline::findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return m_impl->findVisualMediaforMedia(clip);
}

} // namespace VtRenderLib
