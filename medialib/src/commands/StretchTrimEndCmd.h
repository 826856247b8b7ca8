// Moves a clip's end by a number of ticks (a positive count shortens it) by changing its speed
// instead of trimming it; the clip keeps its start. One StretchCmd step. Held by shared pointer in a
// history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

namespace VtMediaLib {

class Media;

class StretchTrimEndCmd : public MultiCommand {
public:
    StretchTrimEndCmd(std::shared_ptr<Media const> media, long long ticks);
    // A copy holds no clip and no steps.
    StretchTrimEndCmd(StretchTrimEndCmd const& other);

    static std::shared_ptr<StretchTrimEndCmd> create(std::shared_ptr<Media const> media, long long ticks);

    std::string description() const override;
    StretchTrimEndCmd* clone() const override;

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
