/*
 * Brings a nested asset's sources into the project as undoable steps, and offers static helpers to
 * commands that place the asset's clips. Loading walks the asset's bin and skips what the
 * project's bin already has. The helpers keep no state: one picks the mixer to copy from, the
 * other adds its steps to whichever command the caller passes in.
 */
#include "medialib/commands/SyncProjectAssetSourceBinCmd.h"

#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <utility>

namespace VtMediaLib {

SyncProjectAssetSourceBinCmd::SyncProjectAssetSourceBinCmd(std::shared_ptr<ProjectAsset const> asset,
                                                           std::shared_ptr<SourceBin const> sourceBin)
    : m_asset(std::move(asset)), m_sourceBin(std::move(sourceBin)) {
    // The bins are compared by pointer, so two separate bins with equal contents are accepted. The
    // asset is dereferenced here and must not be null.
    if (m_asset->sourceBin() == m_sourceBin)
        throw VtMediaLibException("The sourceBin parameter cannot be ProjectAsset's sourceBin");
}

std::shared_ptr<SyncProjectAssetSourceBinCmd>
SyncProjectAssetSourceBinCmd::create(std::shared_ptr<ProjectAsset const> asset,
                                     std::shared_ptr<SourceBin const> sourceBin) {
    return std::make_shared<SyncProjectAssetSourceBinCmd>(std::move(asset), std::move(sourceBin));
}

std::string SyncProjectAssetSourceBinCmd::description() const {
    return std::string();
}

SyncProjectAssetSourceBinCmd* SyncProjectAssetSourceBinCmd::clone() const {
    return new SyncProjectAssetSourceBinCmd(*this);
}

void SyncProjectAssetSourceBinCmd::executeCommands(CommandHandler const*) {
    auto const assetBin = m_asset->sourceBin();
    // The very Source objects of the asset join the project, so its clips' sources are the project's.
    for (auto it = assetBin->begin(); it != assetBin->end(); ++it)
        if (!m_sourceBin->containsSource(*it))
            execute(LoadSourceCmd::create(std::shared_ptr<Source const>(*it)));
}

// Taking the first name yields the greatest one only because mixerNames() lists names in that
// order. The empty check must come first, since front() on an empty list is undefined.
std::shared_ptr<Mixer const> SyncProjectAssetSourceBinCmd::sourceMixerOf(ProjectAsset const& asset) {
    auto const timeline = asset.timeline();
    auto const names = timeline->mixerNames();
    if (names.empty())
        throw VtMediaLibException("ProjectAsset's timeline has no named mixer to take clips from");
    return timeline->mixer(names.front());
}

// The map key is the clip's start, so a clip at 40 with offset 1000 lands at 1040 and the gaps
// between clips are kept. Each clip is copied so that the asset's own track keeps its clip. The
// loop walks `from` while the steps add to `to`, so they should be different tracks.
void SyncProjectAssetSourceBinCmd::copyTrackClips(MultiCommand& command, Track const& from,
                                                  std::shared_ptr<Track const> const& to, long long offset) {
    for (auto it = from.mediaBegin(); it != from.mediaEnd(); ++it)
        command.execute(AddMediaCmd::create(to, TrackMediaOps::sharedCopy(*it->second), offset + it->first));
}

void SyncProjectAssetSourceBinCmd::xmlName(XMLOptions& options) const {
    options << "SyncProjectAssetSourceBinCmd";
}

void SyncProjectAssetSourceBinCmd::xmlAttributes(XMLOptions&) const {}

void SyncProjectAssetSourceBinCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
