/*
 * Gathers a project's markers, thumbnails, slide words and captions and hands them to an
 * interchange controller, which writes the metadata file. Each part is optional and stays empty
 * when its condition is not met, while a failure in drawing thumbnails or setting up the
 * controller stops the work before the file is written. Caption files take a separate path through
 * their own controller.
 */
#include "editor/core/exporter/MetaDataWriter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/captions/CaptionLibController.h"
#include "editor/core/exporter/ThumbnailHandler.h"
#include "editor/core/widgets/KryInterchangeLibController.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/graph/KeyFrameMapGenerator.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor {

// Both handlers are kept as plain pointers, so they must outlive the writer's last call.
MetaDataWriter::MetaDataWriter(std::shared_ptr<ZuMediaLib::ZuProject const> project, RTFHandler* rtfHandler,
                               ThumbnailHandler* thumbnailHandler, bool withTableOfContents)
    : m_project(std::move(project)), m_rtfHandler(rtfHandler), m_thumbnailHandler(thumbnailHandler),
      m_withTableOfContents(withTableOfContents) {}

bool MetaDataWriter::writeXMP(std::string const& mediaName, std::string const& metadataPath,
                              std::string const& thumbnailName, bool requireContent) {
    auto const mixer = Veltrano::unifiedMixer(m_project);
    auto const timeline = m_project->timeline();
    // A missing timeline counts as ending at 0, and the end > 1 test below then leaves the markers
    // out.
    long long const end = timeline ? timeline->endTime() : 0;
    VtMediaLib::Range<long long> const range(0, end - 1);

    KryInterchangeLibController::TocMap toc;
    if (m_withTableOfContents && end > 1) {
        VtMediaLib::KeyFrameMapGenerator markers(m_project, mixer, &range);
        markers.addTimelineParameterName("toc");
        markers.addMediaParameterName("toc");
        toc = markers.map();
    }

    std::vector<std::uint64_t> offsets;
    std::string thumbnails;
    // Without markers there is nothing to draw, so a writer made without a table of contents never
    // touches the handler. The ticks are collected in the map's order, which lets the offsets line
    // up with the entries: the third offset belongs to the third marker. The offsets are read only
    // after the file has been generated.
    if (m_thumbnailHandler && !toc.empty() && !thumbnailName.empty()) {
        if (!m_thumbnailHandler->setThumbnailSize(100, 100))
            return false;
        std::vector<std::int64_t> ticks;
        for (auto const& entry : toc)
            ticks.push_back(entry.first);
        if (!m_thumbnailHandler->generateThumbnailFile(ticks))
            return false;
        offsets = m_thumbnailHandler->thumbnailByteOffsets();
        thumbnails = thumbnailName;
    }

    KryInterchangeLibController::ScreenTextMap screenText;
    // The order of the names sets the order of the words. If a title "Intro" and a text "Welcome"
    // share tick 90, emplace keeps the title and the text is appended after a line break.
    for (char const* name : {"slideTitles", "slideTexts", "slideComments"}) {
        VtMediaLib::KeyFrameMapGenerator slides(m_project, mixer, &range);
        slides.addMediaParameterName(name);
        for (auto const& [tick, keyFrame] : slides.map()) {
            auto const [at, added] = screenText.emplace(tick, keyFrame->value());
            if (!added)
                at->second += "\n" + keyFrame->value();
        }
    }

    // Starts as an empty list rather than null, so the controller still receives a list when
    // captions are switched off.
    auto captions = std::make_shared<KryInterchangeLibController::CaptionList>();
    auto const settings = timeline ? timeline->captionAttributes() : nullptr;
    if (mixer && settings && settings->enabledAttr()->value()) {
        VtMediaLib::ActiveMediaCaptionRangeFinder finder(mixer, {});
        captions = finder.allActiveMediaCaptionKeyFrames();
    }

    KryInterchangeLibController controller(m_project, m_rtfHandler, thumbnails, captions, toc, offsets,
                                           screenText);
    // The controller must be initialized before it writes, and both its answer and its state have
    // to agree.
    if (!controller.initialize(mediaName) || !controller.isInitialized())
        return false;
    return controller.writeInterchageDataToFile(metadataPath, requireContent);
}

bool MetaDataWriter::writeSRT(std::string const& path) {
    CaptionLibController controller(m_project, m_rtfHandler, nullptr);
    return controller.writeCaptionsToFile(path);
}

} // namespace VtEditor
