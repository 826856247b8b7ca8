#include "editor/core/timeline/RemoveClipSpeedCmd.h"

#include "editor/core/commands/DisplacingStretchCmd.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

RemoveClipSpeedCmd::RemoveClipSpeedCmd(std::shared_ptr<VtMediaLib::Media const> media)
    : m_media(std::move(media)) {}

std::shared_ptr<RemoveClipSpeedCmd>
RemoveClipSpeedCmd::create(std::shared_ptr<VtMediaLib::Media const> media) {
    return std::make_shared<RemoveClipSpeedCmd>(std::move(media));
}

std::string RemoveClipSpeedCmd::description() const {
    return "RemoveClipSpeedCmd";
}

RemoveClipSpeedCmd* RemoveClipSpeedCmd::clone() const {
    return new RemoveClipSpeedCmd(m_media);
}

void RemoveClipSpeedCmd::executeCommands(VtMediaLib::CommandHandler const*) {
    execute(VtMediaLib::SetAttributeValueCmd<bool>::create(ClipSpeedUtil::clipSpeedAttributeForMedia(m_media),
                                                           false));
    // Back at normal speed a sped-up clip is longer: when it would run into the next clip on its
    // track, it moves to a track of its own first. A clip on no track has no neighbour to make way for.
    if (m_media->parentTrack().expired())
        execute(VtMediaLib::StretchCmd::create(m_media, VtMediaLib::SafeRational(1, 1)));
    else
        execute(DisplacingStretchCmd::create(m_media, VtMediaLib::SafeRational(1, 1)));
}

void RemoveClipSpeedCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RemoveClipSpeedCmd";
}

void RemoveClipSpeedCmd::xmlAttributes(VtMediaLib::XMLOptions&) const {}

void RemoveClipSpeedCmd::xmlBody(VtMediaLib::XMLOptions&, int) const {}

} // namespace VtEditor
