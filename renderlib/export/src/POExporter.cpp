/*
 * Renders a project into a QuickTime movie and, when the settings carry a post-process dictionary,
 * converts that movie before anything is moved to the output path. One export runs in a fixed
 * sequence: choose the render path, make the GL context and the render graph, create the grabbers,
 * add the tracks, start the movie writer, run the AV writer, then finalize and either rename or
 * convert. The movie writer, the render path and the post-process flag are members because
 * finalizing, converting and the destructor's cleanup use them after the main method has set them.
 * Progress comes back through this object to the handler given at construction.
 */
#include "export/POExporter.h"

#include "engine/grabbers/AudioGrabber.h"
#include "engine/grabbers/FrameGrabber.h"
#include "engine/graph/ProjectDimensions.h"
#include "export/ExportRenderGraph.h"
#include "export/ExportTempFile.h"
#include "export/H264AtomChecker.h"
#include "export/PassThroughPictures.h"
#include "export/QTAVWriter.h"
#include "export/QTExporterSettings.h"
#include "export/QTMoviePostProcessor.h"
#include "export/XmpMP4Injector.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "moviewriter/AACEncoder.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "vtbase/KryRect.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <unistd.h>

namespace VtRenderLib {

namespace {

// A value that holds something other than data gives an empty container, so a settings entry of
// the wrong type reads as one without atoms instead of raising an error.
QTAtomContainer containerFromValue(PlistValue const& value) {
    QTAtomContainer container;
    if (auto const* data = std::get_if<PlistData>(&value))
        container.bytes = *data;
    return container;
}

} // namespace

std::unique_ptr<Exporter> QTExporterSettings::createExporter(std::shared_ptr<VtMediaLib::Project> project,
                                                             ExporterProgressHandler* handler) const {
    return POExporter::create(std::move(project), handler);
}

std::unique_ptr<POExporter> POExporter::create(std::shared_ptr<VtMediaLib::Project> project,
                                               ExporterProgressHandler* handler) {
    return std::make_unique<POExporter>(std::move(project), handler);
}

// The handler is kept as a plain pointer and is not deleted here, so it must outlive the exports
// that report to it. Null is allowed and drops the progress reports.
POExporter::POExporter(std::shared_ptr<VtMediaLib::Project> project, ExporterProgressHandler* handler)
    : m_project(std::move(project)), m_state(std::make_shared<QTExporterState>()),
      m_progressHandler(handler) {}

// After an export that threw or was stopped the movie writer may still be held. It is let go
// before the intermediate movie is unlinked. After a completed export both steps find nothing left
// to do.
POExporter::~POExporter() {
    m_movieWriter.reset();
    cleanupTempFiles();
}

void POExporter::exporterProgressUpdate(bool done, double progress, std::string const& message) {
    if (m_progressHandler)
        m_progressHandler->exporterProgressUpdate(done, progress, message);
}

bool POExporter::containsH264(QTAtomContainer const& container) {
    H264AtomChecker checker;
    checker.parseAtom(container);
    return checker.found();
}

bool POExporter::doExportWithSettings(std::string const& outputPath, std::string const& tempOutputPath,
                                      std::shared_ptr<ExporterSettings const> settings) {
    // The cast gives null for another exporter's settings as well as for a null pointer, so both
    // are refused before a file is created.
    auto qtSettings = std::dynamic_pointer_cast<QTExporterSettings const>(settings);
    if (!qtSettings)
        throw VtRenderLibException("QuickTime export needs QuickTime settings");
    // The exact match on the QuickTime settings pointer wins over the conversion to the base
    // pointer, so this reaches the overload below and does not call itself.
    return doExportWithSettings(outputPath, tempOutputPath, qtSettings);
}

bool POExporter::doExportWithSettings(std::string const& outputPath, std::string const& tempOutputPath,
                                      std::shared_ptr<QTExporterSettings const> const& settings) {
    m_postProcess = settings->postProcessDictionary() != nullptr;
    // The movie is written beside the output and renamed there once complete; with a conversion to
    // follow it goes to the caller's temporary path or a private file of this user's.
    std::optional<ExportTempFile> directMovie;
    if (!m_postProcess) {
        directMovie.emplace(outputPath);
        m_renderPath = directMovie->path();
        m_renderPathIsOurs = false;
    } else if (!tempOutputPath.empty()) {
        // A path passed in by the caller counts as ours as well: it is overwritten with the
        // intermediate movie and unlinked after the conversion, so it must not name a file that is
        // to be kept.
        m_renderPath = tempOutputPath;
        m_renderPathIsOurs = true;
    } else {
        m_renderPath = VtBase::platform::PrivateTempFolder::makeFile(
            VtBase::platform::PrivateTempFolder::userFolder(), "tempXXXXXX");
        m_renderPathIsOurs = true;
    }

    if (m_postProcess) {
        // Find out now whether the output's folder takes files, before anything is rendered.
        ExportTempFile probe(outputPath, "probe");
    }

    std::shared_ptr<VtMediaLib::Project const> project = m_project;
    // The render graph names the pictures of canvas-sized frames only; the first of them is decoded
    // while the rest is set up, its file opened while the GL context and the graph are made.
    std::unique_ptr<ExportRenderGraph> graph;
    // The query captures the graph by reference while it is still null. That works because
    // openAhead does not ask the query; prepare is the first to do so, after the graph is
    // assigned. The graph is declared first so that it outlives the pictures that refer to it.
    std::optional<PassThroughPictures> pictures;
    // Decoded pictures are used only at the project's own size. A 1920x1080 project exported at
    // 1280x720 fails this test, leaves pictures empty and has each frame drawn.
    if (!m_drawsEveryFrame && settings->videoAtomContainer() &&
        settings->width() == static_cast<int>(ProjectDimensions::width(project)) &&
        settings->height() == static_cast<int>(ProjectDimensions::height(project))) {
        pictures.emplace([&graph](std::int64_t time) { return graph->filePictureAt(time); });
        pictures->openAhead(*project);
    }
    auto context = EmptyOpenGLContext::create();
    if (!context)
        throw VtRenderLibException("Can't create an off-screen OpenGL context");
    graph = ExportRenderGraph::create(project, context);
    // The size is checked again against the canvas the graph really has, as the query's answers
    // hold for that canvas. On a mismatch the head start is thrown away and the frames are drawn.
    if (pictures && settings->width() == graph->canvasWidth() && settings->height() == graph->canvasHeight())
        pictures->prepare(0);
    else
        pictures.reset();
    // A null grabber means an export without picture: the video track, the gamma and the key
    // frames below are then skipped, and the AV writer gets null for both grabber and track.
    std::shared_ptr<FrameGrabber> frameGrabber;
    if (settings->videoAtomContainer())
        frameGrabber = graph->createFrameGrabber(static_cast<unsigned>(settings->width()),
                                                 static_cast<unsigned>(settings->height()));
    std::shared_ptr<AudioGrabber> audioGrabber;
    AudioStreamBasicDescription graphFormat;
    if (settings->audioAtomContainer() && projectHasAudio(project)) {
        graphFormat = graph->outputASBD();
        // A copy is changed so that graphFormat keeps the graph's own rate and channel count for
        // the encoder check further down.
        AudioStreamBasicDescription format = graphFormat;
        format.mFormatID = kAudioFormatLinearPCM;
        format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
        format.mBitsPerChannel = 32;
        format.mFramesPerPacket = 1;
        // Packed float sound takes 4 bytes for each channel: with 2 channels a frame is 8 bytes,
        // and so is a packet, which holds one frame.
        format.mBytesPerPacket = format.mBytesPerFrame = 4 * format.mChannelsPerFrame;
        audioGrabber = graph->createAudioGrabber(format);
    }

    m_movieWriter = std::make_shared<QTWriter>(m_renderPath, static_cast<unsigned>(settings->width()),
                                               static_cast<unsigned>(settings->height()), false, nullptr);
    VtBase::tagKryRect frame = VtBase::KryRectCreate(0, 0, settings->width(), settings->height());

    QTICMVideoTrack* videoTrack = nullptr;
    if (frameGrabber) {
        // The track is handed to the movie writer, and this method keeps a plain pointer to
        // configure it and to pass to the AV writer. The pointer must not be used once the movie
        // writer is gone.
        videoTrack = new QTICMVideoTrack(0, frame, 0.0f, 0, 0, m_movieWriter->movie(),
                                         *settings->videoAtomContainer());
        m_movieWriter->addTrack(videoTrack);
        if (settings->doH264ColorCorrectionHack()) {
            // When a conversion follows, H.264 may be chosen in the component's export settings
            // while the intermediate track uses another codec. Either place is enough to set the
            // gamma.
            bool h264 = containsH264(*settings->videoAtomContainer());
            if (auto const& post = settings->postProcessDictionary())
                if (PlistValue const* exportSettings = post->find("exportSettings"))
                    h264 = containsH264(containerFromValue(*exportSettings)) || h264;
            if (h264)
                videoTrack->setInputCVPixelBufferGamma(2.2f);
        }
        if (settings->common().forceKeyframesAtTOCEntries()) {
            // Ticks are turned into media time by multiplying before dividing, so the fraction is
            // cut only once. At 30000/1001, tick 30 gives 30 * 1001 * scale / 30000, which is
            // 1.001 seconds in units of the scale.
            auto rate = m_project->editRate();
            for (std::int64_t tick : graph->tableOfContentsTimes())
                videoTrack->addTimeToForceKeyFrame(tick * std::int64_t(rate.denominator()) *
                                                   QTICMVideoTrack::kMediaTimeScale /
                                                   std::int64_t(rate.numerator()));
        }
        graph->setShouldRenderData(settings->common().shouldRenderData());
    }

    QTAudioTrack* audioTrack = nullptr;
    // Stays 0 when there is no sound or when no compression settings can be read from the atoms;
    // the AV writer is given that 0 as it is.
    std::uint32_t bitRate = 0;
    if (audioGrabber) {
        audioTrack = m_movieWriter->createAudioTrack(*settings->audioAtomContainer());
        // The track's encoder takes packed 16-bit sound of the graph's rate and channels: asking it
        // shows whether it can take the project's sound at all.
        AudioStreamBasicDescription const probe =
            packedInt16Format(graphFormat.mSampleRate, graphFormat.mChannelsPerFrame);
        if (audioTrack->setInputASBD(probe) != 0)
            throw VtRenderLibException("Error setting the input ASBD");
        if (audioTrack->setInputLayoutWithTag(graph->outputLayoutTag()) != 0)
            throw VtRenderLibException("Error setting the input layout");
        if (auto audioSettings = readAudioCompressionSettings(*settings->audioAtomContainer()))
            bitRate = audioSettings->bitRate;
    }

    // The tracks are added and configured by now. The shared state changes to running before the
    // AV writer that receives it is made.
    m_movieWriter->start();
    m_state->setState(QTExporterState::kQuickTimeRunning);

    bool result;
    {
        // The AV writer works with plain track pointers, so this block ends its life before
        // finalizing releases the movie writer.
        auto rate = m_project->editRate();
        QTAVWriter writer(frameGrabber, videoTrack, audioGrabber, audioTrack,
                          m_project->timeline()->endTime(),
                          QTAVWriter::Rate(rate.numerator(), rate.denominator()), this, m_state);
        writer.setAudioBitRate(bitRate);
        writer.setPassThrough(pictures ? &*pictures : nullptr);
        // Cleared before writing, so that a write that throws does not leave the count of an
        // earlier export behind.
        m_passThroughFrames = 0;
        result = writer.write();
        // A writer that failed (a full disk) says why; a stopped export has nothing to say.
        if (!result && !writer.failure().empty())
            throw VtRenderLibException("Could not write the movie: " + writer.failure());
        m_passThroughFrames = pictures ? pictures->count() : 0;
        if (frameGrabber)
            VtLog::info("Export: ", m_passThroughFrames,
                        " frames went to the track as decoded movie pictures");
    }
    // A stopped export gets here with a false result: nothing is finalized or committed, and the
    // writer and an intermediate movie are left to the destructor.
    if (result) {
        finalizeQTWriter();
        // directMovie was filled exactly when there is no post-processing, so it has a value in
        // the else branch.
        if (m_postProcess)
            startPostProcessing(outputPath, *settings);
        else
            directMovie->commitTo(outputPath);
    }
    return result;
}

// Runs only after a successful write. The track data must be on disk and the tracks closed before
// the movie itself is completed, and the writer is released before the file is renamed or read by
// the conversion.
void POExporter::finalizeQTWriter() {
    m_movieWriter->flushTrackDataToDisk();
    m_movieWriter->finalizeTracksWithTrackMediaDuration();
    m_movieWriter->finalizeMovie();
    m_movieWriter.reset();
}

// The data goes from the render path to the converted file, through the injected file if there is
// XMP data, and then to the output. The post-process dictionary must not be null, which the caller
// has checked through m_postProcess. An exception on the way skips the commit and leaves the
// intermediate movie to the destructor.
void POExporter::startPostProcessing(std::string const& outputPath, QTExporterSettings const& settings) {
    PlistDictionary attributes;
    attributes.set("QTMovieExport", true);
    auto const& post = *settings.postProcessDictionary();
    static char const* const kKeys[][2] = {{"subType", "QTMovieExportType"},
                                           {"manufacturer", "QTMovieExportManufacturer"},
                                           {"exportSettings", "QTMovieExportSettings"}};
    // The keys are copied in table order up to the first one that is absent. With subType and
    // exportSettings but no manufacturer, only the type is handed on.
    for (auto const& [from, to] : kKeys) {
        PlistValue const* value = post.find(from);
        if (!value)
            break;
        attributes.set(to, *value);
    }

    auto const& xmp = settings.common().xmpData();
    // With XMP data the converted file is one more intermediate step; without it, this is the file
    // that gets renamed to the output.
    ExportTempFile converted(outputPath, xmp ? "conv" : "part");
    QTMoviePostProcessor processor(m_renderPath, converted.path(), attributes, this);
    processor.doExport();
    if (xmp) {
        ExportTempFile injected(outputPath, "xmp");
        double progress = 0;
        if (XmpMP4Injector::AddXmpFromRawData(XmpMP4Injector::pathString(converted.path()),
                                              XmpMP4Injector::pathString(injected.path()), xmp->data(),
                                              static_cast<std::uint32_t>(xmp->size()), progress) != 0)
            throw VtRenderLibException("Error injecting XMP data into MP4");
        injected.commitTo(outputPath);
    } else {
        converted.commitTo(outputPath);
    }
    cleanupTempFiles();
}

void POExporter::cleanupTempFiles() {
    // The caller's temporary path and our private file are removed; a failed removal changes nothing.
    if (m_postProcess && m_renderPathIsOurs && !m_renderPath.empty()) {
        ::unlink(m_renderPath.c_str());
        // Clearing the path makes a second call do nothing, such as the destructor's after a
        // converted export.
        m_renderPath.clear();
    }
}

} // namespace VtRenderLib
