// Removes one entry from a clip's link list (one direction only); undo puts the entry back at the
// place it had, so that the list and the written document come back exactly. Held by shared pointer
// in a history; runs on the executing thread, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/Command.h"

#include <vector>

namespace VtMediaLib {

class Media;

class RemoveLinkCmd : public Command {
public:
    RemoveLinkCmd(std::shared_ptr<Media const> media, std::shared_ptr<Media const> mediaToRemove);
    // A copy holds no clips.
    RemoveLinkCmd(RemoveLinkCmd const& other);

    static std::shared_ptr<RemoveLinkCmd> create(std::shared_ptr<Media const> media,
                                                 std::shared_ptr<Media const> mediaToRemove);

    std::string description() const override;
    RemoveLinkCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Media const> m_media;
    std::shared_ptr<Media const> m_mediaToRemove;
    // The entries that followed the removed one; undo takes them off and appends them again after it.
    std::vector<std::shared_ptr<Media const>> m_followingLinks;
};

} // namespace VtMediaLib
