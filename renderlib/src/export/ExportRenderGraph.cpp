/*
 * Gives an export its render graph of a project. ExportRenderGraph::create uses the installed
 * factory if there is one and otherwise builds a graph on the playback timeline. That graph makes
 * the shared OpenGL data on the exporter's context, hands it to the timeline, and creates the
 * frame and audio grabbers on that same timeline, which also supplies the audio format and canvas
 * size.
 */
#include "renderlib/export/ExportRenderGraph.h"

#include "medialib/project/Project.h"
#include "renderlib/core/VtRenderLibException.h"
#include "renderlib/gl/QTRenderDestination.h"
#include "renderlib/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "renderlib/playback/POAsyncFrameGrabber.h"
#include "renderlib/playback/POAudioGrabber.h"
#include "renderlib/playback/POFrameGrabber.h"
#include "renderlib/playback/POTimeline.h"
#include "renderlib/playback/ProjectDimensions.h"
#include "renderlib/shaders/SharedCGLData.h"

#include <cstring>
#include <mutex>

namespace VtRenderLib {

namespace {

// A local static is built on first use, so setFactory works even from another file's static
// initialisers.
std::mutex& factoryLock() {
    static std::mutex lock;
    return lock;
}

// Read or assign through this reference only while holding factoryLock.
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
            // The shared data is made with the context locked and current; the block ends the lock
            // before the timeline is created.
            ScopedCglContextLockAndMakeCurrent current(m_context->cglContextObj());
            m_shared =
                std::make_shared<SharedCGLData>(m_context->cglContextObj(), m_context->cglPixelFormatObj());
        }
        // POTimeline::create returns a raw pointer, which the shared pointer takes over.
        m_timeline.reset(POTimeline::create(project, m_shared));
    }
    ~TimelineExportRenderGraph() override {
        // The graph lets go of the timeline before the shared data that the timeline was given,
        // and drops the latter with the context current. The context itself is the first member
        // declared, so it goes last.
        m_timeline.reset();
        ScopedCglContextLockAndMakeCurrent current(m_context->cglContextObj());
        m_shared.reset();
    }

    AudioStreamBasicDescription outputASBD() const override {
        AudioSiphon::AudioStreamBasicDescription graph = m_timeline->outputASBD();
        // The two format structs are separate types copied byte for byte. The build stops if their
        // sizes differ, but a changed field order would pass unnoticed.
        static_assert(sizeof graph == sizeof(AudioStreamBasicDescription));
        AudioStreamBasicDescription format;
        std::memcpy(&format, &graph, sizeof format);
        return format;
    }
    std::uint32_t outputLayoutTag() const override { return m_timeline->outputLayoutTag(); }
    void setShouldRenderData(bool render) override { m_timeline->setShouldRenderData(render); }
    int canvasWidth() const override {
        return static_cast<int>(ProjectDimensions::width(m_timeline->project()));
    }
    int canvasHeight() const override {
        return static_cast<int>(ProjectDimensions::height(m_timeline->project()));
    }
    // The keyframe map of table-of-contents markers is not part of this library yet: no forced frames.
    std::set<std::int64_t> tableOfContentsTimes() const override { return {}; }

    std::shared_ptr<FrameGrabber> createFrameGrabber(unsigned width, unsigned height) override {
        return POFrameGrabber::create(m_timeline, width, height);
    }
    std::shared_ptr<AsyncFrameGrabber> createAsyncFrameGrabber(int width, int height) override {
        return POAsyncFrameGrabber::create(m_timeline, width, height);
    }
    std::shared_ptr<AudioGrabber> createAudioGrabber(AudioStreamBasicDescription const& format) override {
        return POAudioGrabber::create(m_timeline, format);
    }

private:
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
        // The factory is copied under the lock and called without it, so a factory may itself call
        // setFactory without deadlocking on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(factoryLock());
        factory = installedFactory();
    }
    if (factory)
        return factory(project, context);
    return std::make_unique<TimelineExportRenderGraph>(project, context);
}

// An empty factory brings back the timeline graph.
void ExportRenderGraph::setFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(factoryLock());
    installedFactory() = std::move(factory);
}

} // namespace VtRenderLib
