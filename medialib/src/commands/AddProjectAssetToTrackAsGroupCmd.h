// Brings a nested project asset into the project as one clip: loads the asset's missing sources,
// rebuilds the tracks of the asset's source mixer inside a new Group (copies of their clips at their
// own ticks) and puts the group on a project track at a given tick. Undo takes it all back; redo puts
// back the same group. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>

namespace VtMediaLib {

class Group;
class ProjectAsset;
class SourceBin;
class Track;

class AddProjectAssetToTrackAsGroupCmd : public MultiCommand {
public:
    // Throws VtMediaLibException when `sourceBin` is the asset's own bin.
    AddProjectAssetToTrackAsGroupCmd(std::shared_ptr<ProjectAsset const> asset,
                                     std::shared_ptr<Track const> track, long long time,
                                     std::shared_ptr<SourceBin const> sourceBin);

    // Empty until the first execute; the group stays set after undo.
    std::shared_ptr<Group const> group() const { return m_group; }

    std::string description() const override;
    // The same fields and the same group; shares the recorded steps.
    AddProjectAssetToTrackAsGroupCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<ProjectAsset const> m_asset;
    std::shared_ptr<Track const> m_track;
    long long m_time = 0;
    std::shared_ptr<SourceBin const> m_sourceBin;
    std::shared_ptr<Group const> m_group;
};

} // namespace VtMediaLib
