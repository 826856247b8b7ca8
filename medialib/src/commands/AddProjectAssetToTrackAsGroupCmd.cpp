/*
 * Builds the nested clip from the bottom up in recorded steps: the bin is synced first, then each
 * track of the asset's source mixer is rebuilt and filled inside a fresh group, and the finished
 * group goes onto the project track last. The source mixer is fetched ahead of the first step and
 * read again once the sync has run.
 */
#include "medialib/commands/AddProjectAssetToTrackAsGroupCmd.h"

#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/SyncProjectAssetSourceBinCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtMediaLib {

AddProjectAssetToTrackAsGroupCmd::AddProjectAssetToTrackAsGroupCmd(std::shared_ptr<ProjectAsset const> asset,
                                                                   std::shared_ptr<Track const> track,
                                                                   long long time,
                                                                   std::shared_ptr<SourceBin const> sourceBin)
    : m_asset(std::move(asset)), m_track(std::move(track)), m_time(time), m_sourceBin(std::move(sourceBin)) {
    // Reads the members because the parameters have already been moved from. The asset is
    // dereferenced, so it must not be null.
    if (m_asset->sourceBin() == m_sourceBin)
        throw VtMediaLibException("The sourceBin parameter cannot be ProjectAsset's sourceBin");
}

std::string AddProjectAssetToTrackAsGroupCmd::description() const {
    return std::string();
}

AddProjectAssetToTrackAsGroupCmd* AddProjectAssetToTrackAsGroupCmd::clone() const {
    return new AddProjectAssetToTrackAsGroupCmd(*this);
}

void AddProjectAssetToTrackAsGroupCmd::executeCommands(CommandHandler const*) {
    // Refused before anything changes when the asset has no clips to offer.
    auto const sourceMixer = SyncProjectAssetSourceBinCmd::sourceMixerOf(*m_asset);
    execute(SyncProjectAssetSourceBinCmd::create(m_asset, m_sourceBin));

    // The group carries the project's lock, which is what lets the project give its mixer tracks.
    auto const group = Group::create(Range<long long>(0, m_asset->duration()), m_track->projectMutex());
    // A further run of this method makes a new group and replaces the one kept here.
    m_group = group;
    for (auto it = sourceMixer->trackBegin(); it != sourceMixer->trackEnd(); ++it) {
        auto const newTrack = NewTrackCmd<Mixer, Track>::create(group->mixer(), -1);
        // Runs before the copying, which takes the step's created track as its destination.
        execute(newTrack);
        // The 0 adds no shift: a clip at tick 40 of the source track starts at tick 40 of the
        // group.
        SyncProjectAssetSourceBinCmd::copyTrackClips(*this, **it, newTrack->createdTrack(), 0);
    }
    // The time places the group as a whole; the clips inside keep ticks counted from the group's
    // start.
    execute(AddMediaCmd::create(m_track, m_group, m_time));
}

void AddProjectAssetToTrackAsGroupCmd::xmlName(XMLOptions& options) const {
    options << "AddProjectAssetToTrackAsGroupCmd";
}

void AddProjectAssetToTrackAsGroupCmd::xmlAttributes(XMLOptions&) const {}

void AddProjectAssetToTrackAsGroupCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
