// Loads into the executing project every source of a nested project asset that the project's source
// bin does not hold yet (matched by identity), each as a recorded LoadSourceCmd step. Also the shared
// ground of the asset commands that place the asset's clips: the mixer they copy from and the copying
// of one track's clips. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>

namespace VtMediaLib {

class Mixer;
class ProjectAsset;
class SourceBin;
class Track;

class SyncProjectAssetSourceBinCmd : public MultiCommand {
public:
    // Throws VtMediaLibException when `sourceBin` is the asset's own bin: there is nothing to sync.
    SyncProjectAssetSourceBinCmd(std::shared_ptr<ProjectAsset const> asset,
                                 std::shared_ptr<SourceBin const> sourceBin);

    static std::shared_ptr<SyncProjectAssetSourceBinCmd> create(std::shared_ptr<ProjectAsset const> asset,
                                                                std::shared_ptr<SourceBin const> sourceBin);

    std::string description() const override;
    SyncProjectAssetSourceBinCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // --- shared by the commands that place an asset's clips ---
    // The asset's named mixer with the greatest name, the one whose clips are placed. Throws
    // VtMediaLibException when the asset's timeline has no named mixer.
    static std::shared_ptr<Mixer const> sourceMixerOf(ProjectAsset const& asset);
    // Runs, as steps of `command`, one AddMediaCmd per clip of `from` in start order: a copy of the
    // clip onto `to` at the clip's start plus `offset`.
    static void copyTrackClips(MultiCommand& command, Track const& from,
                               std::shared_ptr<Track const> const& to, long long offset);

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<ProjectAsset const> m_asset;
    std::shared_ptr<SourceBin const> m_sourceBin;
};

} // namespace VtMediaLib
