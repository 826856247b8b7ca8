/*
 * Brings the asset's sources into the given bin and then copies the clips of each mapped asset
 * track to its target, all as steps of this command. The mappings are gathered beforehand and
 * visited in ascending index order, whatever order they were added in.
 */
#include "medialib/commands/MapProjectAssetToTracksCmd.h"

#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/SyncProjectAssetSourceBinCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtMediaLib {

MapProjectAssetToTracksCmd::MapProjectAssetToTracksCmd(std::shared_ptr<ProjectAsset const> asset,
                                                       long long time,
                                                       std::shared_ptr<SourceBin const> sourceBin)
    : m_asset(std::move(asset)), m_time(time), m_sourceBin(std::move(sourceBin)) {
    // Compares the bins by identity, not by content. The asset is dereferenced here, so it must
    // not be null.
    if (m_asset->sourceBin() == m_sourceBin)
        throw VtMediaLibException("The sourceBin parameter cannot be ProjectAsset's sourceBin");
}

void MapProjectAssetToTracksCmd::addTrackMapping(std::pair<int, std::shared_ptr<Track const>> mapping) {
    m_trackMappings.insert(std::move(mapping));
}

std::string MapProjectAssetToTracksCmd::description() const {
    return std::string();
}

MapProjectAssetToTracksCmd* MapProjectAssetToTracksCmd::clone() const {
    return new MapProjectAssetToTracksCmd(*this);
}

void MapProjectAssetToTracksCmd::executeCommands(CommandHandler const*) {
    // Refused before anything changes when the asset has no clips to offer.
    auto const sourceMixer = SyncProjectAssetSourceBinCmd::sourceMixerOf(*m_asset);
    // Runs before the copying so that the sources are loaded by the time clips are placed. It also
    // runs when no track is mapped.
    execute(SyncProjectAssetSourceBinCmd::create(m_asset, m_sourceBin));

    // A bad index met after good ones fails the whole command, which takes back what was placed.
    for (auto const& [index, target] : m_trackMappings) {
        // With 3 tracks index 2 is the last one accepted and 3 throws. Given mappings for 0 and 5,
        // track 0 is copied before 5 is refused.
        if (index >= sourceMixer->numTracks())
            throw VtMediaLibException("No track exists for track index");
        auto const from = sourceMixer->trackAtIndex(static_cast<unsigned>(index));
        // Passing *this lets the helper record its steps in this command. The same m_time goes to
        // every track, which keeps clips on different tracks in step with each other.
        SyncProjectAssetSourceBinCmd::copyTrackClips(*this, *from, target, m_time);
    }
}

void MapProjectAssetToTracksCmd::xmlName(XMLOptions& options) const {
    options << "MapProjectAssetToTracksCmd";
}

void MapProjectAssetToTracksCmd::xmlAttributes(XMLOptions&) const {}

void MapProjectAssetToTracksCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
