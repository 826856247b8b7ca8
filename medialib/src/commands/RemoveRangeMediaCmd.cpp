/*
 * Clears a range by cutting clips at its ends and removing the pieces inside, track by track. Each
 * cut and removal is a command of its own, run through the execute call inherited from
 * MultiCommand. Later steps use the results of earlier ones, so the steps cannot be listed ahead;
 * they arise while executeCommands runs.
 */
#include "medialib/commands/RemoveRangeMediaCmd.h"

#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackSubSection.h"

#include <utility>

namespace VtMediaLib {

RemoveRangeMediaCmd::RemoveRangeMediaCmd(std::shared_ptr<Timeline const> target,
                                         Range<long long> const& range)
    : m_range(range), m_target(std::move(target)) {}

std::shared_ptr<RemoveRangeMediaCmd> RemoveRangeMediaCmd::create(std::shared_ptr<Timeline const> target,
                                                                 Range<long long> const& range) {
    return std::make_shared<RemoveRangeMediaCmd>(std::move(target), range);
}

// Tracks are worked on in the order they were added.
void RemoveRangeMediaCmd::addTrack(std::shared_ptr<Track const> track) {
    m_tracks.push_back(std::move(track));
}

std::string RemoveRangeMediaCmd::description() const {
    return std::string();
}

RemoveRangeMediaCmd* RemoveRangeMediaCmd::clone() const {
    return new RemoveRangeMediaCmd(*this);
}

// For a clip at 0 to 100 and the range 40 to 60, the split at 60 leaves the clip 0 to 60, the
// split at 40 leaves it 0 to 40, and the new piece 40 to 60 is removed. A clip wholly inside needs
// no split and is removed itself.
void RemoveRangeMediaCmd::executeCommands(CommandHandler const*) {
    for (auto const& track : m_tracks) {
        // Taken only now: pieces already removed through links of an earlier track are not found again.
        auto const section = track->subSectionImpl<Media>(m_range);
        for (auto const& [media, part] : *section) {
            // Copied before any split, because the first split changes the clip's own range.
            Range<long long> const whole = media->trackRange();
            // The end first, so that the clip itself keeps the part before the range.
            if (part.end() < whole.end())
                execute(SplitCmd::create(track, part.end()));
            std::shared_ptr<Media const> toRemove = media;
            if (whole.start() < part.start()) {
                auto const split = SplitCmd::create(track, part.start());
                execute(split);
                // The created clips exist only once the split has run; the first is taken as the
                // piece that starts at the cut.
                toRemove = split->getCreatedMedias()->front();
            }
            execute(RemoveMediaCmd<Media>::create(toRemove->parentTrack().lock(), toRemove));
        }
    }
}

void RemoveRangeMediaCmd::xmlName(XMLOptions& options) const {
    options << "RemoveRangeMediaCmd";
}

// The timeline serves only to be named here; the work itself goes by the added tracks.
void RemoveRangeMediaCmd::xmlAttributes(XMLOptions& options) const {
    options << "target=\"" << static_cast<void const*>(m_target.get()) << "\" range=\"" << m_range << '"';
}

void RemoveRangeMediaCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
