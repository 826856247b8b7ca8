/*
 * Reduces the chosen clips to a smaller set by their links, then removes each clip left by a step
 * of its own. The constructor only stores the timeline and the list. The work is done in
 * executeCommands, which reads links and parent tracks as they stand when it runs.
 */
#include "medialib/commands/RemoveSelectMediaCmd.h"

#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/LinkUtil.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtMediaLib {

RemoveSelectMediaCmd::RemoveSelectMediaCmd(std::shared_ptr<Timeline const> target,
                                           std::vector<std::shared_ptr<Media const>> medias)
    : m_target(std::move(target)), m_medias(std::move(medias)) {}

std::shared_ptr<RemoveSelectMediaCmd>
RemoveSelectMediaCmd::create(std::shared_ptr<Timeline const> target,
                             std::vector<std::shared_ptr<Media const>> medias) {
    return std::make_shared<RemoveSelectMediaCmd>(std::move(target), std::move(medias));
}

std::string RemoveSelectMediaCmd::description() const {
    return std::string();
}

RemoveSelectMediaCmd* RemoveSelectMediaCmd::clone() const {
    return new RemoveSelectMediaCmd(*this);
}

void RemoveSelectMediaCmd::executeCommands(CommandHandler const*) {
    LinkUtil::MediaSet const chosen(m_medias.begin(), m_medias.end());
    LinkUtil::MediaSet retained;
    // With A and B linked, C alone and all three chosen, retained ends up with C and one of the
    // pair, so two removals run and not three.
    LinkUtil::minimumSetOfLinkedMedia(chosen, &retained);
    // Each removal takes the clip's linked clips along, so each linked group is removed once.
    for (auto const& media : retained)
        execute(RemoveMediaCmd<Media>::create(media->parentTrack().lock(), media));
}

void RemoveSelectMediaCmd::xmlName(XMLOptions& options) const {
    options << "RemoveSelectMediaCmd";
}

void RemoveSelectMediaCmd::xmlAttributes(XMLOptions& options) const {
    // The timeline is used only here; the removals find their tracks through the clips.
    options << "target=\"" << static_cast<void const*>(m_target.get()) << '"';
}

void RemoveSelectMediaCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
