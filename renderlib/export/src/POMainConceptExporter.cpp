/*
 * Renders a project into an MP4 movie, overlapping the slow parts of the set-up and putting off GL
 * work until a frame must be drawn. The video encoder opens on another thread while the GL context
 * and the render graph are made, and the first movie picture may be opened in the same time. The
 * writer then takes frames and sound, using decoded pictures where it can, and the finished file
 * goes to the output, by way of XMP injection if there is such data. The picture query and the
 * grabber factory refer to the local graph, so neither may run before it is assigned.
 */
#include "export/POMainConceptExporter.h"

#include "engine/grabbers/AsyncFrameGrabber.h"
#include "engine/grabbers/AudioGrabber.h"
#include "engine/graph/ProjectDimensions.h"
#include "export/ExportRenderGraph.h"
#include "export/ExportTempFile.h"
#include "export/FirstUseFrameGrabber.h"
#include "export/MCExporterSettings.h"
#include "export/MainConceptAVWriter.h"
#include "export/PassThroughPictures.h"
#include "export/XmpMP4Injector.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <future>
#include <optional>

namespace VtRenderLib {

std::unique_ptr<Exporter> MCExporterSettings::createExporter(std::shared_ptr<VtMediaLib::Project> project,
                                                             ExporterProgressHandler* handler) const {
    return POMainConceptExporter::create(std::move(project), handler);
}

std::unique_ptr<POMainConceptExporter>
POMainConceptExporter::create(std::shared_ptr<VtMediaLib::Project> project,
                              ExporterProgressHandler* handler) {
    return std::make_unique<POMainConceptExporter>(std::move(project), handler);
}

// The outer handler is not owned and may be null. The writer reports to this object, which passes
// the reports on.
POMainConceptExporter::POMainConceptExporter(std::shared_ptr<VtMediaLib::Project> project,
                                             ExporterProgressHandler* handler)
    : m_project(std::move(project)), m_state(std::make_shared<QTExporterState>()), m_outerHandler(handler) {}

void POMainConceptExporter::exporterProgressUpdate(bool done, double progress, std::string const& message) {
    if (m_outerHandler)
        m_outerHandler->exporterProgressUpdate(done, progress, message);
}

// Looks through the media of the whole timeline and stops at the first sound clip with more than
// one channel. Clips of 1 and 6 channels give 2, so the sound is never wider than stereo; a
// timeline without sound clips gives 1.
int POMainConceptExporter::channelCount(VtMediaLib::Project const& project) {
    auto medias = project.timeline()->allMedias();
    for (auto const& media : *medias)
        if (auto audio = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(media);
            audio && audio->numChannels() > 1)
            return 2;
    return 1;
}

// One unsuitable clip is enough for false, and an empty timeline gives true. A clip that can't be
// asked for its effects counts as unsuitable, because a wrong true would have the graph built on a
// context that isn't made yet.
bool POMainConceptExporter::buildsWithoutGL(VtMediaLib::Project const& project) {
    auto const medias = project.timeline()->allMedias();
    for (auto const& media : *medias) {
        if (std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(media))
            continue;
        auto const effects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(media);
        if (!std::dynamic_pointer_cast<VtMediaLib::StandardVMFile const>(media) || !effects ||
            effects->numEffects() > 0)
            return false;
    }
    return true;
}

// The temporary path is ignored in this pipeline, as its intermediate files are placed next to the
// output.
bool POMainConceptExporter::doExportWithSettings(std::string const& outputPath, std::string const&,
                                                 std::shared_ptr<ExporterSettings const> settings) {
    auto mcSettings = std::dynamic_pointer_cast<MCExporterSettings const>(settings);
    if (!mcSettings)
        throw VtRenderLibException("MP4 export needs MP4 settings");
    m_outputPath = outputPath;
    // The movie is written beside the output and moved there only when complete, so an export that
    // fails or is stopped never leaves a partial file at the output path.
    ExportTempFile movie(outputPath);

    // The H.264 encoder opens while the GL context and the render graph are made.
    MainConceptAVWriter::OpenedVideo video;
    // Without a positive frame rate no encoder is opened here. The task holds the settings and its
    // own copy of the edit rate, so it uses neither this object nor the project from the other
    // thread.
    if (MainConceptAVWriter::framesPerSecond(*mcSettings, m_project->editRate()) > 0)
        video = std::async(std::launch::async, [mcSettings, editRate = m_project->editRate()] {
            return MainConceptAVWriter::openVideo(*mcSettings, editRate);
        });

    std::shared_ptr<VtMediaLib::Project const> project = m_project;
    // The first picture that passes through is decoded while the rest is set up, its file opened
    // while the GL context and the render graph are made. Only a movie of the canvas's size takes
    // the decoded pictures.
    std::unique_ptr<ExportRenderGraph> graph;
    std::optional<PassThroughPictures> pictures;
    if (!m_drawsEveryFrame) {
        // The graph is still null when the query captures it by reference; openAhead works from
        // the project alone, and the query is first asked after the graph is made.
        pictures.emplace([&graph](std::int64_t time) { return graph->filePictureAt(time); });
        // A different size only skips the head start. The pictures object is kept and still handed
        // to the writer.
        if (mcSettings->common.width() == static_cast<int>(ProjectDimensions::width(project)) &&
            mcSettings->common.height() == static_cast<int>(ProjectDimensions::height(project)))
            pictures->openAhead(*project);
    }
    // Where the render graph makes no GL object while it is built, the GL driver is loaded and the
    // context made only for the first frame drawn: an export of decoded pictures alone never loads it.
    auto context = !m_drawsEveryFrame && buildsWithoutGL(*project) ? EmptyOpenGLContext::createDeferred()
                                                                   : EmptyOpenGLContext::create();
    // For a deferred context this can't show whether GL is available: that failure appears when
    // the first frame is drawn, in the grabber factory below.
    if (!context)
        throw VtRenderLibException("Can't create an off-screen OpenGL context");
    graph = ExportRenderGraph::create(project, context);
    // The canvas of the finished graph decides here, since the query answers for frames of that
    // size.
    if (pictures && mcSettings->common.width() == graph->canvasWidth() &&
        mcSettings->common.height() == graph->canvasHeight())
        pictures->prepare(0);
    // The grabber and its GL set-up are made for the first frame drawn: none for decoded pictures alone.
    auto frameGrabber = std::make_shared<FirstUseFrameGrabber>(
        graph->canvasWidth(), graph->canvasHeight(), [&graph, context] {
            // A deferred context becomes a real one at this point, before the grabber's GL objects
            // are created. The factory holds its own reference to the context but refers to the
            // local graph, so the grabber must not be first used after this method ends.
            if (!context->make())
                throw VtRenderLibException("Can't create an off-screen OpenGL context");
            return graph->createAsyncFrameGrabber(graph->canvasWidth(), graph->canvasHeight());
        });

    std::shared_ptr<AudioGrabber> audioGrabber;
    if (projectHasAudio(project)) {
        // Rate and format ID are the graph's; the sample layout is replaced by packed 16-bit
        // integers. The channel count comes from the clips, so stereo takes 2 * 2 = 4 bytes per
        // frame and mono 2, with one frame per packet.
        AudioStreamBasicDescription format = graph->outputASBD();
        int const channels = channelCount(*project);
        format.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
        format.mBitsPerChannel = 16;
        format.mChannelsPerFrame = static_cast<std::uint32_t>(channels);
        format.mFramesPerPacket = 1;
        format.mBytesPerFrame = format.mBytesPerPacket = 2 * static_cast<std::uint32_t>(channels);
        VtLog::debug("Audio: ", format.mSampleRate, " Hz, ", format.mChannelsPerFrame, " channels, ",
                     format.mBitsPerChannel, " bits, flags ", format.mFormatFlags);
        audioGrabber = graph->createAudioGrabber(format);
    }

    m_state->setState(QTExporterState::kMP4Running);
    graph->setShouldRenderData(mcSettings->common.shouldRenderData());
    // Emptied first, so that an export without forced key frames does not inherit the times of an
    // earlier one.
    m_tocTimes.clear();
    if (mcSettings->common.forceKeyframesAtTOCEntries())
        m_tocTimes = graph->tableOfContentsTimes();

    auto writer =
        MainConceptAVWriter::create(frameGrabber, audioGrabber, project->timeline()->endTime(),
                                    project->editRate(), this, movie.path(), mcSettings, m_tocTimes);
    // The writer gets a plain pointer to a local, or null when each frame is to be drawn. It is
    // declared after the pictures and is therefore destroyed before them.
    writer->setPassThrough(pictures ? &*pictures : nullptr);
    m_passThroughFrames = 0;
    // The encoder opened in the background is handed over here, and writing is tried only if the
    // set-up succeeded. Either failure returns false with nothing committed and the count still 0.
    if (!writer->setupEncoder(&video) || !writer->write())
        return false;
    m_passThroughFrames = pictures ? pictures->count() : 0;
    VtLog::info("Export: ", m_passThroughFrames, " frames went to the encoder as decoded movie pictures");
    // The encoder is shut down and the writer released before the movie is read for injection or
    // moved to the output.
    writer->destroyEncoder();
    writer.reset();

    // With XMP data the encoded movie serves only as the source: the injected copy is committed in
    // its place, and an injection error throws before that.
    if (auto const& xmp = mcSettings->common.xmpData()) {
        ExportTempFile injected(outputPath, "xmp");
        double progress = 0;
        if (XmpMP4Injector::AddXmpFromRawData(XmpMP4Injector::pathString(movie.path()),
                                              XmpMP4Injector::pathString(injected.path()), xmp->data(),
                                              static_cast<std::uint32_t>(xmp->size()), progress) != 0)
            throw VtRenderLibException("Error injecting XMP data into MP4");
        injected.commitTo(outputPath);
    } else {
        movie.commitTo(outputPath);
    }
    return true;
}

} // namespace VtRenderLib
