/*
 * Picks the clearing steps by the clip's runtime type: a single removal step for a caption clip,
 * one key frame step per caption for other captionable clips. Each goes through execute, so it is
 * recorded.
 */
#include "editor/core/commands/ClearCaptionsOnMediaCmd.h"

#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

ClearCaptionsOnMediaCmd::ClearCaptionsOnMediaCmd(std::shared_ptr<Media const> clip)
    : EditorMultiCommand("ClearCaptionsOnMediaCmd"), m_clip(std::move(clip)) {}

std::shared_ptr<ClearCaptionsOnMediaCmd> ClearCaptionsOnMediaCmd::create(std::shared_ptr<Media const> clip) {
    return std::make_shared<ClearCaptionsOnMediaCmd>(std::move(clip));
}

ClearCaptionsOnMediaCmd* ClearCaptionsOnMediaCmd::clone() const {
    return new ClearCaptionsOnMediaCmd(*this);
}

void ClearCaptionsOnMediaCmd::executeCommands(CommandHandler const*) {
    // Tested first, so that a caption clip is taken off its track whole and never reaches the key
    // frame loop.
    if (std::dynamic_pointer_cast<Caption const>(m_clip)) {
        execute(RemoveMediaCmd<Media>::create(m_clip->parentTrack().lock(), m_clip));
        return;
    }
    auto const clip = std::dynamic_pointer_cast<CaptionableMedia const>(m_clip);
    // An empty m_clip ends here too, since both casts of it give null.
    if (!clip)
        return;
    auto const captions = clip->captions();
    // These times count in the parameter's own time, while the removal step takes a time of the
    // clip, hence the conversion for each one.
    auto const times = captions->keyframeTimes();
    for (RationalTime const& time : *times)
        execute(RemoveParameterKeyFrameCmd<CaptionParameter>::create(
            clip, captions, clip->fromParameterTime(captions, time)));
}

} // namespace VtEditor
