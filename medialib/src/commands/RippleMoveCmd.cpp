/*
 * Gathers the given clip and those after it on the track, then issues one MoveCmd per clip with
 * the same offset. The sign of the offset picks the container, which fixes the order of the moves.
 * The clips are looked up when executeCommands runs, not at construction.
 */
#include "medialib/commands/RippleMoveCmd.h"

#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/StackOrQueue.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtMediaLib {

RippleMoveCmd::RippleMoveCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                             long long offset)
    : m_track(std::move(track)), m_media(std::move(media)), m_offset(offset) {}

RippleMoveCmd::RippleMoveCmd(RippleMoveCmd const& other)
    : MultiCommand(), m_track(other.m_track), m_media(other.m_media), m_offset(other.m_offset) {}

std::shared_ptr<RippleMoveCmd> RippleMoveCmd::create(std::shared_ptr<Track const> track,
                                                     std::shared_ptr<Media const> media, long long offset) {
    return std::make_shared<RippleMoveCmd>(std::move(track), std::move(media), offset);
}

std::string RippleMoveCmd::description() const {
    return std::string();
}

RippleMoveCmd* RippleMoveCmd::clone() const {
    return new RippleMoveCmd(*this);
}

void RippleMoveCmd::executeCommands(CommandHandler const*) {
    // With clips at 0 to 10 and 10 to 20 and an offset of 10, the stack yields the second first;
    // it goes to 20, and the first then finds 10 free. A zero offset takes the queue.
    StackOrQueue<std::shared_ptr<Media const>> order(m_offset > 0 ? Stack : Queue);
    Track const& track = *m_track;
    // From the clip on; its start tick finds it without walking the clips before it.
    auto it = track.lower_bound(m_media->trackRange().start());
    // If the clip isn't found, the iterator stops at the end and no move is made.
    while (it != track.mediaEnd() && it->second != m_media)
        ++it;
    // Collected in full before the first move, since the moves change the track being walked.
    for (; it != track.mediaEnd(); ++it)
        order.push(it->second);
    while (!order.empty()) {
        execute(MoveCmd::create(m_track, order.top(), m_offset));
        order.pop();
    }
}

void RippleMoveCmd::xmlName(XMLOptions& options) const {
    options << "RippleMoveCmd";
}

void RippleMoveCmd::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" media=\""
            << static_cast<void const*>(m_media.get()) << "\" offset=\"" << m_offset << '"';
}

void RippleMoveCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
