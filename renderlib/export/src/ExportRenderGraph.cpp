/*
 * Gives the export pipelines a project's sound format, canvas size, marker times and grabbers,
 * taken from a playback timeline drawn on the exporter's OpenGL context. create asks the installed
 * factory first and builds the timeline graph only when there is none. That graph makes its shared
 * GL data before the timeline that uses it, and every grabber it creates works on that one
 * timeline. The factory is process-wide state behind one mutex.
 */
#include "export/ExportRenderGraph.h"

#include "engine/grabbers/POAsyncFrameGrabber.h"
#include "engine/grabbers/POAudioGrabber.h"
#include "engine/grabbers/POFrameGrabber.h"
#include "engine/graph/KeyFrameMapGenerator.h"
#include "engine/graph/POTimeline.h"
#include "engine/graph/ProjectDimensions.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/QTRenderDestination.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"

#include <bit>
#include <mutex>

namespace VtRenderLib {

namespace {

// A function-local static is built on first use, so a factory can be installed even while other
// static objects are still being initialised.
std::mutex& factoryLock() {
    static std::mutex lock;
    return lock;
}

ExportRenderGraph::Factory& installedFactory() {
    static ExportRenderGraph::Factory factory;
    return factory;
}

// The playback engine's render graph of the project on the exporter's context.
class TimelineExportRenderGraph : public ExportRenderGraph {
public:
    TimelineExportRenderGraph(std::shared_ptr<VtMediaLib::Project const> const& project,
                              std::shared_ptr<QTRenderDestination> context)
        : m_context(std::move(context)) {
        {
            // The inner block ends the lock on the context before the timeline is created.
            ScopedCglContextLockAndMakeCurrent current(m_context->cglContextObj());
            m_shared =
                std::make_shared<SharedCGLData>(m_context->cglContextObj(), m_context->cglPixelFormatObj());
        }
        m_timeline.reset(POTimeline::create(project, m_shared));
    }
    ~TimelineExportRenderGraph() override {
        // Reverse of construction: this object's hold on the timeline goes before its hold on the
        // shared data, which is dropped with the context current in case GL objects go with it.
        m_timeline.reset();
        ScopedCglContextLockAndMakeCurrent current(m_context->cglContextObj());
        m_shared.reset();
    }

    AudioStreamBasicDescription outputASBD() const override {
        AudioSiphon::AudioStreamBasicDescription graph = m_timeline->outputASBD();
        // The same 40 bytes in the same order: the sound graph's description and the writer's.
        static_assert(sizeof graph == sizeof(AudioStreamBasicDescription));
        // Copies the bytes without reading one type through a pointer to the other. The assertion
        // above checks only the size, so reordered fields would still compile and give mixed-up
        // values.
        return std::bit_cast<AudioStreamBasicDescription>(graph);
    }
    std::uint32_t outputLayoutTag() const override { return m_timeline->outputLayoutTag(); }
    void setShouldRenderData(bool render) override { m_timeline->setShouldRenderData(render); }
    int canvasWidth() const override {
        return static_cast<int>(ProjectDimensions::width(m_timeline->project()));
    }
    int canvasHeight() const override {
        return static_cast<int>(ProjectDimensions::height(m_timeline->project()));
    }
    // The ticks of the table-of-contents markers on the timeline and on the clips of every mixer.
    std::set<std::int64_t> tableOfContentsTimes() const override {
        // The set merges repeats and sorts: a marker at tick 500 found through two mixers comes
        // out once.
        std::set<std::int64_t> times;
        std::shared_ptr<VtMediaLib::Project const> const project = m_timeline->project();
        std::shared_ptr<VtMediaLib::Timeline const> const timeline = project->timeline();
        for (std::string const& name : timeline->mixerNames()) {
            VtMediaLib::KeyFrameMapGenerator generator(project, timeline->mixer(name), nullptr);
            generator.addTimelineParameterName("toc");
            generator.addMediaParameterName("toc");
            for (auto const& entry : generator.map())
                times.insert(entry.first);
        }
        return times;
    }

    std::optional<MoviePicture> filePictureAt(std::int64_t time) const override {
        return m_timeline->filePictureAt(time);
    }

    std::shared_ptr<FrameGrabber> createFrameGrabber(unsigned width, unsigned height) override {
        prepareDrawing();
        return POFrameGrabber::create(m_timeline, width, height);
    }
    std::shared_ptr<AsyncFrameGrabber> createAsyncFrameGrabber(int width, int height) override {
        prepareDrawing();
        return POAsyncFrameGrabber::create(m_timeline, width, height);
    }
    // No prepareDrawing here, so asking for sound alone does not set off the GL set-up.
    std::shared_ptr<AudioGrabber> createAudioGrabber(AudioStreamBasicDescription const& format) override {
        return POAudioGrabber::create(m_timeline, format);
    }

private:
    // A deferred context is made and its shaders and framebuffer built before the first grabber, in
    // the order a context made at once has them.
    void prepareDrawing() {
        // Runs for each picture grabber, so prepare() is called again when a second one is made.
        ScopedCglContextLockAndMakeCurrent current(m_context->cglContextObj());
        m_shared->prepare();
    }

    // Declared first and so destroyed last: the context outlives the members made from it.
    std::shared_ptr<QTRenderDestination> m_context;
    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<POTimeline> m_timeline;
};

} // namespace

std::unique_ptr<ExportRenderGraph>
ExportRenderGraph::create(std::shared_ptr<VtMediaLib::Project const> const& project,
                          std::shared_ptr<QTRenderDestination> const& context) {
    Factory factory;
    {
        // The factory is copied under the lock and called outside it. The mutex is not recursive,
        // so a factory that itself called create or setFactory would otherwise deadlock.
        std::lock_guard<std::mutex> lock(factoryLock());
        factory = installedFactory();
    }
    // An empty function tests false, which is how a null factory leads to the timeline graph. A
    // null graph from an installed factory goes to the caller as it is.
    if (factory)
        return factory(project, context);
    return std::make_unique<TimelineExportRenderGraph>(project, context);
}

void ExportRenderGraph::setFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(factoryLock());
    installedFactory() = std::move(factory);
}

} // namespace VtRenderLib
