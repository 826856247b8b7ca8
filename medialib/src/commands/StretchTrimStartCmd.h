// Moves a clip's start by a number of ticks (a positive count shortens it) by changing its speed,
// moving the clip so that its end stays where it was. A move and a stretch step, ordered so that the
// clip stays within its old and new ranges. Held by shared pointer in a history; runs on the
// executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

namespace VtMediaLib {

class Media;

class StretchTrimStartCmd : public MultiCommand {
public:
    StretchTrimStartCmd(std::shared_ptr<Media const> media, long long ticks);
    // A copy holds no clip and no steps.
    StretchTrimStartCmd(StretchTrimStartCmd const& other);

    static std::shared_ptr<StretchTrimStartCmd> create(std::shared_ptr<Media const> media, long long ticks);

    std::string description() const override;
    StretchTrimStartCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Media const> m_media;
    long long m_ticks = 0;
};

} // namespace VtMediaLib
