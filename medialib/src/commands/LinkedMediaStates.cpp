/*
 * Collects media states through the handler and later hands them back in the same order.
 */
#include "medialib/commands/LinkedMediaStates.h"

#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib {

void LinkedMediaStates::save(CommandHandler* handler, std::shared_ptr<Media const> const& media,
                             bool withLinked) {
    // Filled aside and moved in last, so a throwing mediaState leaves the earlier snapshots
    // untouched.
    decltype(m_states) states;
    states.emplace_back(media, handler->mediaState(media));
    // A link whose clip is gone is skipped, not reported.
    if (withLinked)
        for (auto link = media->linkBegin(); link != media->linkEnd(); ++link)
            if (auto linked = link->lock())
                states.emplace_back(linked, handler->mediaState(linked));
    m_states = std::move(states);
}

void LinkedMediaStates::restore(CommandHandler* handler) const {
    for (auto const& [media, state] : m_states)
        handler->restoreMediaState(media, state);
}

} // namespace VtMediaLib
