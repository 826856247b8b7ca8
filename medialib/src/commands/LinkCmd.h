// Joins the link groups of two clips into one, so that every member lists every other; built of
// AddLinkCmd steps. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

namespace VtMediaLib {

class Media;

class LinkCmd : public MultiCommand {
public:
    LinkCmd(std::shared_ptr<Media const> media1, std::shared_ptr<Media const> media2);
    // A copy holds no clips and no steps.
    LinkCmd(LinkCmd const& other);

    static std::shared_ptr<LinkCmd> create(std::shared_ptr<Media const> media1,
                                           std::shared_ptr<Media const> media2);

    std::string description() const override;
    LinkCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Media const> m_media1;
    std::shared_ptr<Media const> m_media2;
};

} // namespace VtMediaLib
