/*
 * Calls the command handler's removal and addition directly, keeping the track and start in
 * between so that undo can reverse the step.
 */
#include "editor/core/commands/RemoveMediaAloneCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

RemoveMediaAloneCmd::RemoveMediaAloneCmd(std::shared_ptr<Media const> media) : m_media(std::move(media)) {}

std::shared_ptr<RemoveMediaAloneCmd> RemoveMediaAloneCmd::create(std::shared_ptr<Media const> media) {
    return std::make_shared<RemoveMediaAloneCmd>(std::move(media));
}

std::string RemoveMediaAloneCmd::description() const {
    return "RemoveMediaAloneCmd";
}

RemoveMediaAloneCmd* RemoveMediaAloneCmd::clone() const {
    return new RemoveMediaAloneCmd(*this);
}

bool RemoveMediaAloneCmd::execute(CommandHandler* handler) {
    // Both values are read here and not in the constructor, since earlier steps of a compound
    // command may have moved the clip. They must be read before the removal, while the clip still
    // has its track; undo depends on them, and a redo records them again.
    m_track = m_media->parentTrack().lock();
    m_start = m_media->trackRange().start();
    handler->removeMedia(m_track, m_media, m_start);
    return true;
}

bool RemoveMediaAloneCmd::unexecute(CommandHandler* handler) {
    handler->addMedia(m_track, m_media, m_start);
    return true;
}

void RemoveMediaAloneCmd::xmlName(XMLOptions& options) const {
    options << "RemoveMediaAloneCmd";
}
void RemoveMediaAloneCmd::xmlAttributes(XMLOptions&) const {}
void RemoveMediaAloneCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtEditor
