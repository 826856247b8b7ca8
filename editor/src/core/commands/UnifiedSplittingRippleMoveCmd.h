// The editor's splitting ripple move: on each of the tracks added, the clip spanning a time is split
// there and everything after it moves by an offset, as one step of the model's own command. The
// deleting and region-cutting operations close a range with it. Held by shared pointer in the
// project's history; runs on the main thread inside the project's command execution.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>
#include <set>

namespace VtMediaLib {
class SplittingRippleMoveCmd;
class Timeline;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class UnifiedSplittingRippleMoveCmd : public VtMediaLib::MultiCommand {
public:
    UnifiedSplittingRippleMoveCmd(std::shared_ptr<VtMediaLib::Timeline const> timeline, long long time,
                                  long long offset);

    static std::shared_ptr<UnifiedSplittingRippleMoveCmd>
    create(std::shared_ptr<VtMediaLib::Timeline const> timeline, long long time, long long offset);

    // Before execution; a track added twice is handed on once.
    void addTrack(std::shared_ptr<VtMediaLib::Track const> const& track);

    std::string description() const override;
    UnifiedSplittingRippleMoveCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    // Without a track the model command fails ("can't perform a splitting ripple move without
    // tracks") and nothing is recorded.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    std::set<std::shared_ptr<VtMediaLib::Track const>> m_tracks;
    std::shared_ptr<VtMediaLib::SplittingRippleMoveCmd> m_move;
};

} // namespace VtEditor
