/*
 * Rebuilds a clip in another project from its file rather than copying the clip itself. The source
 * is looked up by file name in the target's bin, or loaded there; a fresh clip of it is then
 * trimmed at the start and after that at the end. Only the loading is a recorded step.
 */
#include "editor/core/commands/CloneMediaFromProjectCmd.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/MediaParameterTimeFinder.h"
#include "editor/core/util/SourceMediasCloner.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ParentlessMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

CloneMediaFromProjectCmd::CloneMediaFromProjectCmd(
    std::shared_ptr<ZuMediaLib::ZuProject const> const& fromProject, std::shared_ptr<Media const> media,
    std::shared_ptr<ZuMediaLib::ZuProject const> const& toProject)
    : EditorMultiCommand("CloneMediaFromProjectCmd"), m_fromProject(fromProject), m_media(std::move(media)),
      m_toProject(toProject) {}

std::shared_ptr<CloneMediaFromProjectCmd>
CloneMediaFromProjectCmd::create(std::shared_ptr<ZuMediaLib::ZuProject const> const& fromProject,
                                 std::shared_ptr<Media const> media,
                                 std::shared_ptr<ZuMediaLib::ZuProject const> const& toProject) {
    return std::make_shared<CloneMediaFromProjectCmd>(fromProject, std::move(media), toProject);
}

CloneMediaFromProjectCmd* CloneMediaFromProjectCmd::clone() const {
    // Built from the inputs instead of copied, so m_clonedMedia starts out empty. A project that
    // is already gone is passed on as null.
    return new CloneMediaFromProjectCmd(m_fromProject.lock(), m_media, m_toProject.lock());
}

void CloneMediaFromProjectCmd::executeCommands(CommandHandler const*) {
    SourceForMediaDispatcher sourceFinder;
    m_media->receiveDispatcher(&sourceFinder);
    std::shared_ptr<Source const> const source = sourceFinder.source();
    if (!source)
        return;
    auto const toProject = m_toProject.lock();
    std::string const fileName = source->mediaFileStats()->filename();
    std::shared_ptr<Source const> target = toProject->sourceBin()->sourceForFile(fileName);
    if (!target) {
        // Loading runs as a step, so undo covers it; the new source is asked for only once that
        // step has run.
        auto const load = LoadSourceCmd::create(fileName);
        execute(load);
        target = load->source();
    }
    // No clip is made when loading gave no source, and clonedMedia() stays empty.
    if (!target)
        return;
    m_clonedMedia = SourceMediasCloner::cloneSourceMedias(target, 1)->front();
    // Where the clip starts inside its media, in its parameters' time.
    MediaParameterTimeFinder start(0);
    m_media->receiveDispatcher(&start);
    ParentlessMedia edit(m_clonedMedia);
    // The cast drops any fraction: a start of 120.7 trims 120.
    edit.trimStart(static_cast<long long>(start.parameterTime.asDouble()));
    // Must follow trimStart, because it measures what that left. With a fresh clip of 1000, a
    // start of 100 and an original 300 long, 900 remain and 600 come off the end.
    edit.trimEnd(m_clonedMedia->trackRange().duration() - m_media->trackRange().duration());
}

} // namespace VtEditor
