// What the export pipelines need of the playback engine for one project: the render graph's sound
// format and channel layout, its data-overlay switch, the grabbers that render its frames and mix
// its sound off-screen, the canvas size and the times of the table-of-contents keyframes.
// Built on the exporter's thread with the exporter's OpenGL context; used there and by the
// grabbers' threads.
#pragma once

#include "moviewriter/AudioTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class AsyncFrameGrabber;
class AudioGrabber;
class FrameGrabber;
class QTRenderDestination;

class ExportRenderGraph {
public:
    using Factory = std::function<std::unique_ptr<ExportRenderGraph>(
        std::shared_ptr<VtMediaLib::Project const> const&, std::shared_ptr<QTRenderDestination> const&)>;

    virtual ~ExportRenderGraph() = default;

    // Throw VtRenderLibException when the graph has no mixer.
    virtual AudioStreamBasicDescription outputASBD() const = 0;
    virtual std::uint32_t outputLayoutTag() const = 0;
    virtual void setShouldRenderData(bool render) = 0;
    // The project's canvas in whole pixels.
    virtual int canvasWidth() const = 0;
    virtual int canvasHeight() const = 0;
    // The ticks of the "toc" keyframes of the timeline and of every mixer's clips, each once.
    virtual std::set<std::int64_t> tableOfContentsTimes() const = 0;

    virtual std::shared_ptr<FrameGrabber> createFrameGrabber(unsigned width, unsigned height) = 0;
    virtual std::shared_ptr<AsyncFrameGrabber> createAsyncFrameGrabber(int width, int height) = 0;
    virtual std::shared_ptr<AudioGrabber> createAudioGrabber(AudioStreamBasicDescription const& format) = 0;

    // The render graph of the project over the context. Throws VtRenderLibException when the
    // project cannot be rendered.
    static std::unique_ptr<ExportRenderGraph>
    create(std::shared_ptr<VtMediaLib::Project const> const& project,
           std::shared_ptr<QTRenderDestination> const& context);
    // Replaces how graphs are made (null restores the library's own render timeline); for programs
    // that render projects their own way.
    static void setFactory(Factory factory);
};

} // namespace VtRenderLib
