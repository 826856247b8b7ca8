// Makes one clip list another as linked (one direction only); undo removes that entry. The link
// commands that join and split link groups are built of these. Held by shared pointer in a history;
// runs on the executing thread, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/Command.h"

namespace VtMediaLib {

class Media;

class AddLinkCmd : public Command {
public:
    AddLinkCmd(std::shared_ptr<Media const> media, std::shared_ptr<Media const> mediaToAdd);
    // A copy holds no clips.
    AddLinkCmd(AddLinkCmd const& other);

    static std::shared_ptr<AddLinkCmd> create(std::shared_ptr<Media const> media,
                                              std::shared_ptr<Media const> mediaToAdd);

    std::string description() const override;
    AddLinkCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Media const> m_media;
    std::shared_ptr<Media const> m_mediaToAdd;
};

} // namespace VtMediaLib
