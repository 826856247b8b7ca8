// Takes one clip out of its link group; the other members stay linked with each other. Built of
// RemoveLinkCmd steps. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

namespace VtMediaLib {

class Media;

class UnlinkCmd : public MultiCommand {
public:
    explicit UnlinkCmd(std::shared_ptr<Media const> media);
    // A copy holds no clip and no steps.
    UnlinkCmd(UnlinkCmd const& other);

    static std::shared_ptr<UnlinkCmd> create(std::shared_ptr<Media const> media);

    std::string description() const override;
    UnlinkCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Media const> m_media;
};

} // namespace VtMediaLib
