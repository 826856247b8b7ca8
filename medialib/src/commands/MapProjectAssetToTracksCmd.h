// Copies the clips of chosen tracks of a nested project asset's source mixer onto chosen project
// tracks, shifted by one offset, after loading the asset's missing sources; one undoable edit.
// The caller names the tracks through addTrackMapping before execution. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through recorded steps.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <map>
#include <memory>
#include <utility>

namespace VtMediaLib {

class ProjectAsset;
class SourceBin;
class Track;

class MapProjectAssetToTracksCmd : public MultiCommand {
public:
    using TrackMappings = std::map<int, std::shared_ptr<Track const>>;

    // Throws VtMediaLibException when `sourceBin` is the asset's own bin.
    MapProjectAssetToTracksCmd(std::shared_ptr<ProjectAsset const> asset, long long time,
                               std::shared_ptr<SourceBin const> sourceBin);

    // The asset track at `index` goes to the given project track. The first target given for an
    // index stays; mappings added after the first execute change nothing.
    void addTrackMapping(std::pair<int, std::shared_ptr<Track const>> mapping);
    TrackMappings const& trackMappings() const { return m_trackMappings; }

    std::string description() const override;
    // The same fields and a copy of the mappings; shares the recorded steps.
    MapProjectAssetToTracksCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<ProjectAsset const> m_asset;
    long long m_time = 0;
    std::shared_ptr<SourceBin const> m_sourceBin;
    TrackMappings m_trackMappings;
};

} // namespace VtMediaLib
