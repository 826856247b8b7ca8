// Puts a clip back to normal speed: the clip keeps its start and the first frame it shows, and lasts
// what its present stretch of material lasts at 100 % (a still, whose material has no end, at most
// 108,000 ticks). Undo gives back the speed, in-point and duration it had. The inspector's reset of
// the clip speed runs it through `DisplacingStretchCmd`. Held by shared pointer in a history; runs on
// the main thread inside the project's command execution.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {
class Media;
class MediaState;
} // namespace VtMediaLib

namespace VtEditor {

class Stretch100Cmd : public VtMediaLib::Command {
public:
    // The longest a clip of endless material (a still, a callout) comes back.
    static constexpr long long kMaxEndlessTicks = 108000;

    // The clip must lie on a track.
    explicit Stretch100Cmd(std::shared_ptr<VtMediaLib::Media const> media);
    // The copy shares the saved state.
    Stretch100Cmd(Stretch100Cmd const& other) = default;

    static std::shared_ptr<Stretch100Cmd> create(std::shared_ptr<VtMediaLib::Media const> media);

    // How long the clip lasts once this command has run: its duration at normal speed to the nearest
    // tick, capped for endless material. Read before execution, for a caller that must make room.
    static long long normalSpeedTicks(VtMediaLib::Media const& media);

    std::string description() const override;
    Stretch100Cmd* clone() const override;

    // A clip that cannot be put back on its track at its new length (the next clip is in the way) is
    // put back as it was and the model's exception passes on.
    bool execute(VtMediaLib::CommandHandler* handler) override;
    bool unexecute(VtMediaLib::CommandHandler* handler) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    // The clip's state before the last execution.
    std::shared_ptr<VtMediaLib::MediaState> m_savedState;
};

} // namespace VtEditor
